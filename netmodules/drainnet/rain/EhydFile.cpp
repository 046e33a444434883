// Austrian design-rainfall files ("Bemessungsniederschlag" of a grid point): the depths of the
// design rows for 5, 10 and 15 minutes turned into intensities.
#include <afx/file.h>
#include <afx/path.h>
#include <afx/ui/commdlg.h>
#include <corebase/SubStr.h>
#include <netframework/TextHelpers.h>

#include <cstdlib>
#include <cwctype>
#include <vector>

#include "drainnet/RainTable.h"

namespace {

std::vector<CString> Tokens(const CString& line) {
  std::vector<CString> tokens;
  const wchar_t* p = line.GetString();
  while (*p) {
    while (*p && std::iswspace(*p)) ++p;
    const wchar_t* start = p;
    while (*p && !std::iswspace(*p)) ++p;
    if (p > start) tokens.emplace_back(start, static_cast<int>(p - start));
  }
  return tokens;
}

}  // namespace

double DepthToIntensity(double depthMm, int minutes) {
  if (minutes <= 0) return 0.0;
  const double i = depthMm * 10000.0 / (minutes * 60.0);
  return i > 0.0 && i < 1e300 ? i : 0.0;
}

bool ReadEhydFile(const CString& path, RainItem& target) {
  target.clear();
  if (path.IsEmpty() || !PathFileExists(path) || PathIsDirectory(path)) return false;
  CStringArray lines;
  vxStrUtil::readStringlistFromFile(path, lines, 1252, 1);
  if (lines.GetSize() == 0 || lines[0].Left(22) != L"Bemessungsniederschlag") return false;
  for (INT_PTR k = 0; k < lines.GetSize(); ++k) {
    const CString& line = lines[k];
    if (line.Find(L"Gitterpunkt") >= 0) {
      target.name = line + TranslateModuleText(L" (Bemessungsniederschlag)");
      continue;
    }
    if (k < 5) continue;
    const std::vector<CString> t = Tokens(line);
    if (t.size() < 4 || t[3] != L"Bemessung") continue;
    const int minutes = std::wcstol(t[2].GetString(), nullptr, 10);
    if (minutes > 15) break;
    // Short rows cannot be read by position and are left out.
    if (minutes == 5 && t.size() >= 15) {
      target.r5_2 = DepthToIntensity(ReadRainNumber(t[5]), 5);
      target.r5_5 = DepthToIntensity(ReadRainNumber(t[7]), 5);
      target.r5_30 = DepthToIntensity(ReadRainNumber(t[11]), 5);
      target.r5_100 = DepthToIntensity(ReadRainNumber(t[14]), 5);
    } else if ((minutes == 10 || minutes == 15) && t.size() >= 12) {
      (minutes == 10 ? target.r10_2 : target.r15_2) = DepthToIntensity(ReadRainNumber(t[5]), minutes);
      (minutes == 10 ? target.r10_30 : target.r15_30) = DepthToIntensity(ReadRainNumber(t[11]), minutes);
    }
  }
  // A copy in the module data folder, so that the site is found again; never over an existing one.
  const CString folder = RainDataFolder();
  if (!folder.IsEmpty() && afx::PathFolder(path).CompareNoCase(folder) != 0) {
    const CString copy = folder + afx::PathFileName(path);
    if (!PathFileExists(copy)) {
      AfxCreateDirectories(folder);
      CopyFile(path, copy, TRUE);
    }
  }
  return true;
}

void ReadEhydFolder(const CString& folder, RainItemArray& sites) {
  sites.RemoveAll();
  CFileFind find;
  BOOL more = find.FindFile(folder + L"*.txt");
  while (more) {
    more = find.FindNextFile();
    if (find.IsDirectory()) continue;
    RainItem site;
    if (ReadEhydFile(find.GetFilePath(), site)) sites.Add(site);
  }
}

bool RainTable::importEhydFile(RainItem& target) {
  CFileDialog dialog(TRUE, L"txt", L"*.txt", 0x1004,
                     TranslateModuleText(L"eHYD Bemessungsregenspende-Datei (*.txt)|*.txt|Alle Dateien (*.*)|*.*|"));
  if (dialog.DoModal() != IDOK) return false;
  if (!ReadEhydFile(dialog.GetPathName(), target)) return false;
  for (INT_PTR i = 0; i < ehydSites.GetSize(); ++i)
    if (ehydSites[i] == target) return true;
  ehydSites.Add(target);
  return true;
}
