// The site lists: the site list file, the table of the module data folder and the site combo box.
#include "drainnet/RainTable.h"

#include <afx/path.h>
#include <afx/ui/controls.h>
#include <corebase/Logger.h>
#include <corebase/SubStr.h>

// Fills three site arrays, one from the chosen list file and two from the data folder, writes the
// list file back and offers the sites in a combo box. Reading goes line by line: a refused number
// drops its line and adds a reason while the rest still load, and an unreadable list file leaves
// its array as it was. Writing checks the names first, so one bad name stops it before the file is
// touched. The combo box points into the arrays and must be refilled after they change.
bool ReadSiteListFile(const CString& path, RainItemArray& sites, std::vector<std::wstring>* refusals) {
  // UTF-8 with or without a mark, else code page 1252 (files of earlier versions).
  CStringArray lines;
  if (!vxStrUtil::readStringlistFromFile(path, lines, 1252, 0) || lines.GetSize() == 0) return false;
  sites.RemoveAll();
  const int version = SiteListVersion(lines[0]);
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    const CString& line = lines[i];
    // Needed for the column heading, which contains ';' and would otherwise be parsed and refused
    // as numbers.
    if (!line.IsEmpty() && line[0] == L'#') continue;
    RainItem site;
    std::wstring why;
    if (site.parseLine(line, version, &why)) {
      sites.Add(site);
    } else if (!why.empty() && refusals) {
      CString where;
      where.Format(L"%s line %d: ", path.GetString(), static_cast<int>(i + 1));
      refusals->push_back(std::wstring(where.GetString()) + why);
    }
  }
  return true;
}

bool WriteSiteListFile(const CString& path, const RainItemArray& sites, std::wstring* why) {
  for (INT_PTR i = 0; i < sites.GetSize(); ++i) {
    if (!sites[i].hasValues()) continue;
    const std::wstring fault = SiteNameFault(sites[i].name);
    if (fault.empty()) continue;
    if (why) {
      CString shown = sites[i].name;
      // The message is joined from a C string, which would end at an embedded NUL.
      shown.Replace(L'\0', L'?');
      *why = std::wstring(path.GetString()) + L": site \"" + shown.GetString() + L"\" not written (" + fault + L")";
    }
    return false;
  }
  CStringArray lines;
  lines.Add(L"Version 3");
  lines.Add(L"# = Kommentar");
  lines.Add(L"# Ortsname;r5_5;r5_100;r5_2;r5_30;r10_2;r10_30;r15_2;r15_30;r1_20;n");
  for (INT_PTR i = 0; i < sites.GetSize(); ++i)
    if (sites[i].hasValues()) lines.Add(sites[i].formatLine());
  // The writer puts the text beside the file and renames it when complete.
  if (vxStrUtil::writeStringlistToFile(lines, path, 65001)) return true;
  if (why) *why = std::wstring(path.GetString()) + L": could not be written";
  return false;
}

bool RainTable::load(const CString& name) {
  const CString folder = RainDataFolder();
  refusals.clear();
  ReadKostraXmlFolder(folder, kostraSites, &refusals);
  ReadEhydFolder(folder, ehydSites, &refusals);
  // The two folder lists are read first, whatever becomes of this file; on failure tableFileName
  // keeps the earlier name.
  const bool read = ReadSiteListFile(RainFilePath(name), sites, &refusals);
  for (const std::wstring& line : refusals) CLogger::Log(CString(line.c_str()));
  if (!read) return false;
  tableFileName = name;
  return true;
}

bool RainTable::save(const CString& name) {
  refusals.clear();
  std::wstring why;
  if (WriteSiteListFile(RainFilePath(name), sites, &why)) return true;
  refusals.push_back(why);
  return false;
}

void RainTable::FillSiteCombo(CComboBox& combo) const {
  const auto add = [&combo](const CString& text, const RainItem& site) {
    const int index = combo.AddString(text);
    // A sorted box may insert the text anywhere, so the pointer is attached at the index AddString
    // returned, not at a running count.
    if (index >= 0) combo.SetItemDataPtr(index, const_cast<RainItem*>(&site));
  };
  for (INT_PTR i = 0; i < sites.GetSize(); ++i) add(sites[i].name, sites[i]);
  for (INT_PTR i = 0; i < kostraSites.GetSize(); ++i) add(L"KOSTRA-XML: " + kostraSites[i].name, kostraSites[i]);
  for (INT_PTR i = 0; i < ehydSites.GetSize(); ++i) add(L"\u00d6KOSTRA/eHYD: " + ehydSites[i].name, ehydSites[i]);
}
