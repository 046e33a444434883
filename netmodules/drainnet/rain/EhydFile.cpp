// Austrian design-rainfall files ("Bemessungsniederschlag" of a grid point): the depths of the
// design rows for 5, 10 and 15 minutes turned into intensities.
#include <afx/file.h>
#include <afx/path.h>
#include <afx/ui/commdlg.h>
#include <corebase/CheckedNumber.h>
#include <corebase/SubStr.h>
#include <netframework/TextHelpers.h>

#include <cwctype>
#include <vector>

#include "drainnet/RainTable.h"

namespace {

// Splits at runs of white space, so several blanks between two columns give no empty token and a
// blank line gives an empty vector. ReadEhydFile addresses the table columns by these token
// indexes.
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

// One millimetre on one hectare is 10000 litres, so the result is in l/(s·ha): 10 mm in 5 minutes
// gives 10 * 10000 / 300 = 333.3.
double DepthToIntensity(double depthMm, int minutes) {
  if (minutes <= 0) return 0.0;
  const double i = depthMm * 10000.0 / (minutes * 60.0);
  // NaN fails both comparisons and infinity the second one, so either comes out as 0 like a
  // negative depth.
  return i > 0.0 && i < 1e300 ? i : 0.0;
}

// On false the target is empty. The reason is written only when a number was refused; a missing
// path or a file of another kind leaves it untouched, which lets ReadEhydFolder pass over such
// files silently.
bool ReadEhydFile(const CString& path, RainItem& target, std::wstring* why) {
  target.clear();
  if (path.IsEmpty() || !PathFileExists(path) || PathIsDirectory(path)) return false;
  CStringArray lines;
  vxStrUtil::readStringlistFromFile(path, lines, 1252, 1);
  // The compared word is 22 characters long; anything may follow it on the first line.
  if (lines.GetSize() == 0 || lines[0].Left(22) != L"Bemessungsniederschlag") return false;
  constexpr double kMaxDepth = 10000.0;  // mm
  bool ok = true;
  for (INT_PTR k = 0; k < lines.GetSize(); ++k) {
    const CString& line = lines[k];
    // Tested before the first five lines are skipped, because the grid point may be named in one
    // of them.
    if (line.Find(L"Gitterpunkt") >= 0) {
      target.name = line + TranslateModuleText(L" (Bemessungsniederschlag)");
      continue;
    }
    if (k < 5) continue;
    const std::vector<CString> t = Tokens(line);
    // Token 2 holds the duration and token 3 the row kind. Rows of another kind are skipped before
    // their numbers are parsed.
    if (t.size() < 4 || t[3] != L"Bemessung") continue;
    double d = 0.0;
    int minutes = 0;
    std::wstring reason;
    const CString& where = path;  // empty lines are not counted, so no line number is given
    if (!vxNumber::Parse(t[2].GetString(), d, vxNumber::Rule::Positive(), &reason) ||
        !vxNumber::ToInteger(d, minutes, 1, 100000)) {
      if (why)
        *why = vxNumber::Refusal(where.GetString(), L"D", t[2].GetString(),
                                 reason.empty() ? L"not a whole number of minutes" : reason);
      target.clear();
      return false;
    }
    // Relies on durations in ascending order: the first design row above 15 minutes ends the
    // reading, and nothing after it is checked.
    if (minutes > 15) break;
    // Depths in mm of a used row, checked before any is stored.
    const auto depth = [&](size_t i, double& out) {
      // After the first refused depth the remaining calls do nothing, so the reported reason
      // belongs to the leftmost bad value.
      if (!ok) return;
      double h = 0.0;
      std::wstring r;
      if (vxNumber::Parse(std::wstring_view(t[i].GetString(), t[i].GetLength()), h,
                          vxNumber::Rule::NonNegative(kMaxDepth), &r)) {
        out = DepthToIntensity(h, minutes);
        return;
      }
      ok = false;
      if (why)
        *why = vxNumber::Refusal(where.GetString(),
                                 L"token " + std::to_wstring(i) + L" (D = " + std::to_wstring(minutes) + L")",
                                 std::wstring(t[i].GetString(), t[i].GetLength()), r);
    };
    // Short rows cannot be read by position and are left out.
    if (minutes == 5 && t.size() >= 15) {
      // The token positions stand for return periods: 5 is 2 years, 7 is 5 years, 11 is 30 years
      // and 14 is 100 years. Index 14 is why 15 tokens are required here, while the other rows
      // need only 12.
      depth(5, target.r5_2);
      depth(7, target.r5_5);
      depth(11, target.r5_30);
      depth(14, target.r5_100);
    } else if ((minutes == 10 || minutes == 15) && t.size() >= 12) {
      depth(5, minutes == 10 ? target.r10_2 : target.r15_2);
      depth(11, minutes == 10 ? target.r10_30 : target.r15_30);
    }
    if (!ok) {
      target.clear();
      return false;
    }
  }
  // A copy in the module data folder, so that the site is found again; never over an existing one.
  const CString folder = RainDataFolder();
  // A file that already lies in the data folder is not copied onto itself; the comparison ignores
  // case.
  if (!folder.IsEmpty() && afx::PathFolder(path).CompareNoCase(folder) != 0) {
    const CString copy = folder + afx::PathFileName(path);
    if (!PathFileExists(copy)) {
      AfxCreateDirectories(folder);
      CopyFile(path, copy, TRUE);
    }
  }
  return true;
}

void ReadEhydFolder(const CString& folder, RainItemArray& sites, std::vector<std::wstring>* refusals) {
  sites.RemoveAll();
  CFileFind find;
  BOOL more = find.FindFile(folder + L"*.txt");
  while (more) {
    // FindNextFile must run before the find object describes a file, and it returns zero already
    // for the last one. The result therefore ends the loop only after the current file has been
    // handled.
    more = find.FindNextFile();
    if (find.IsDirectory()) continue;
    RainItem site;
    std::wstring why;
    if (ReadEhydFile(find.GetFilePath(), site, &why))
      sites.Add(site);
    else if (!why.empty() && refusals)
      refusals->push_back(why);
  }
}

bool RainTable::importEhydFile(RainItem& target) {
  CFileDialog dialog(TRUE, L"txt", L"*.txt", 0x1004,
                     TranslateModuleText(L"eHYD Bemessungsregenspende-Datei (*.txt)|*.txt|Alle Dateien (*.*)|*.*|"));
  if (dialog.DoModal() != IDOK) return false;
  if (!ReadEhydFile(dialog.GetPathName(), target)) return false;
  // A site that is already listed is still a successful import: the caller gets the record, and
  // the list gets no duplicate.
  for (INT_PTR i = 0; i < ehydSites.GetSize(); ++i)
    if (ehydSites[i] == target) return true;
  ehydSites.Add(target);
  return true;
}
