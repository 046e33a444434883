// The sites offered to the user: the site list file (".tab", default "Regen.tab"), the KOSTRA-DWD
// XML files and the Austrian design-rainfall files of the module data folder.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

#include <string>
#include <vector>

#include "drainnet/RainSettings.h"

class CComboBox;

using RainItemArray = CArray<RainItem, const RainItem&>;

struct RainTable {
  CString tableFileName;      // the site list file last read with success
  RainItemArray sites;        // of the site list file, in file order
  RainItemArray kostraSites;  // one per readable "*.xml" of the module data folder
  RainItemArray ehydSites;    // one per readable "*.txt" of the module data folder
  // What the last load refused (lines of the site list file, rain files), and why the last save
  // wrote nothing; each names the file, the line or field and the text found.
  std::vector<std::wstring> refusals;

  // Renews the XML and Austrian sites, then reads the site list file `name` (a bare name lies in
  // the module data folder); false (name and file sites kept) when that file cannot be read.
  bool load(const CString& name);
  // Writes `sites` to the site list file `name`; false, with the reason in `refusals`, when a
  // site's name could not be read back (see SiteNameFault) or the file cannot be written.
  bool save(const CString& name);
  // Asks for a design-rainfall file, reads it and adds it to the Austrian sites (once).
  bool importEhydFile(RainItem& target);
  // One entry per site, its address as item data (valid until the next load).
  void FillSiteCombo(CComboBox& combo) const;
};

// True when the file could be read and held a line; `sites` unchanged otherwise. A site line
// with a value that is refused is left out and named in `refusals` (file, line, field, text).
bool ReadSiteListFile(const CString& path, RainItemArray& sites, std::vector<std::wstring>* refusals = nullptr);
// Version 3 in UTF-8, sites without values left out; written beside and renamed when complete.
// Nothing is written when a site with values has a name the reader would not give back as it is
// (a comment mark, a ';', a line break, a NUL, white space around it): false, `why` naming it.
bool WriteSiteListFile(const CString& path, const RainItemArray& sites, std::wstring* why = nullptr);

// A KOSTRA-DWD XML file; true when a named site with values was read. A value that is no number
// within its range refuses the file, `why` naming file, field and text.
bool ReadKostraXmlFile(const CString& path, RainItem& target, std::wstring* why = nullptr);
// Every readable "*.xml" of the folder (which ends with a separator); files refused for a value
// are named in `refusals`.
void ReadKostraXmlFolder(const CString& folder, RainItemArray& sites, std::vector<std::wstring>* refusals = nullptr);

// i = h · 10000 / (D · 60) l/(s·ha) of a depth h (mm) over D minutes; 0 at least.
double DepthToIntensity(double depthMm, int minutes);
// An Austrian design-rainfall file; true when it exists and carries the mark. A copy is left in the
// module data folder when none of that name lies there.
// A depth of a design row that is no number of 0 to 10000 mm refuses the file (false, `why`).
bool ReadEhydFile(const CString& path, RainItem& target, std::wstring* why = nullptr);
// Every readable "*.txt" of the folder (which ends with a separator); files refused for a value
// are named in `refusals`.
void ReadEhydFolder(const CString& folder, RainItemArray& sites, std::vector<std::wstring>* refusals = nullptr);
