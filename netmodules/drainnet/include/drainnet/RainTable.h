// The sites offered to the user: the site list file (".tab", default "Regen.tab"), the KOSTRA-DWD
// XML files and the Austrian design-rainfall files of the module data folder.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

#include "drainnet/RainSettings.h"

class CComboBox;

using RainItemArray = CArray<RainItem, const RainItem&>;

struct RainTable {
  CString tableFileName;      // the site list file last read with success
  RainItemArray sites;        // of the site list file, in file order
  RainItemArray kostraSites;  // one per readable "*.xml" of the module data folder
  RainItemArray ehydSites;    // one per readable "*.txt" of the module data folder

  // Renews the XML and Austrian sites, then reads the site list file `name` (a bare name lies in
  // the module data folder); false (name and file sites kept) when that file cannot be read.
  bool load(const CString& name);
  // Writes `sites` to the site list file `name`.
  bool save(const CString& name) const;
  // Asks for a design-rainfall file, reads it and adds it to the Austrian sites (once).
  bool importEhydFile(RainItem& target);
  // One entry per site, its address as item data (valid until the next load).
  void FillSiteCombo(CComboBox& combo) const;
};

// True when the file could be read and held a line; `sites` unchanged otherwise.
bool ReadSiteListFile(const CString& path, RainItemArray& sites);
// Version 3 in UTF-8, sites without values left out; written beside and renamed when complete.
bool WriteSiteListFile(const CString& path, const RainItemArray& sites);

// A KOSTRA-DWD XML file; true when a named site with values was read.
bool ReadKostraXmlFile(const CString& path, RainItem& target);
// Every readable "*.xml" of the folder (which ends with a separator).
void ReadKostraXmlFolder(const CString& folder, RainItemArray& sites);

// i = h · 10000 / (D · 60) l/(s·ha) of a depth h (mm) over D minutes; 0 at least.
double DepthToIntensity(double depthMm, int minutes);
// An Austrian design-rainfall file; true when it exists and carries the mark. A copy is left in the
// module data folder when none of that name lies there.
bool ReadEhydFile(const CString& path, RainItem& target);
// Every readable "*.txt" of the folder (which ends with a separator).
void ReadEhydFolder(const CString& folder, RainItemArray& sites);
