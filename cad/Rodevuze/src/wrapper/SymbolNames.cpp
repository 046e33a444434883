// Symbol names: bends and tees by the angle between their connections snapped to the known angles,
// components by their designation without DN, PN and keyword numbers.
#include "SymbolNames.h"

#include <cmath>
#include <map>
#include <string>

#include "afx/format.h"

namespace rdv {

// With no candidates the angle comes back unchanged and the array is not read. Between 45 and 60,
// an angle of 52.5 gives 45.
double SnapAngle(double degrees, const double* candidates, int count) {
  if (count <= 0) return degrees;
  double best = candidates[0];
  for (int i = 1; i < count; ++i)
    if (std::fabs(degrees - candidates[i]) < std::fabs(degrees - best)) best = candidates[i];
  return best;
}

double ConnectionAngle(const AcGeVector3d& from, const AcGeVector3d& to) {
  double lf = from.length(), lt = to.length();
  // A vector without length has no direction, and dividing by it would spoil the cosine.
  if (lf == 0.0 || lt == 0.0) return 0.0;
  double c = from.dotProduct(to) / (lf * lt);
  // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
  c = std::max(-1.0, std::min(1.0, c));
  return std::acos(c) * 180.0 / M_PI;
}

namespace {
CString angleName(const wchar_t* prefix, double angle) {
  CString s;
  s.Format(L"%s%.0f", prefix, angle);
  return s;
}
}  // namespace

// The first normal is reversed so that opposite normals, a straight run, count as 0 degrees.
// Normals (-1,0,0) and (0,1,0) give 90 and FIT_R90.
CString BendSymbolName(const AcGeVector3d& normal0, const AcGeVector3d& normal1) {
  static const double kAngles[] = {15, 30, 45, 60, 90};
  return angleName(L"FIT_R", SnapAngle(ConnectionAngle(-normal0, normal1), kAngles, 5));
}

// An angle of 60 is 7 away from 67 and 15 away from 45, so it gives FIT_T67.
CString TeeSymbolName(const AcGeVector3d& normal0, const AcGeVector3d& normal2) {
  static const double kAngles[] = {15, 45, 67, 90};
  double a = ConnectionAngle(-normal0, normal2);
  if (a > 90.0) a -= 90.0;
  return angleName(L"FIT_T", SnapAngle(a, kAngles, 4));
}

namespace {

bool inNumberRun(wchar_t c) { return c == L' ' || c == L',' || c == L'.' || (c >= L'0' && c <= L'9'); }

// Removes [start, end of the number run after `after`).
void removeWithNumberRun(std::wstring& s, size_t start, size_t after) {
  size_t end = after;
  while (end < s.size() && inNumberRun(s[end])) ++end;
  s.erase(start, end - start);
}

// The search goes on behind the inserted text, so a replacement is never replaced again in the
// same pass. The text searched for must not be empty, or the loop would not end.
void replaceAll(std::wstring& s, const std::wstring& from, const std::wstring& to) {
  size_t pos = 0;
  while ((pos = s.find(from, pos)) != std::wstring::npos) {
    s.replace(pos, from.size(), to);
    pos += to.size();
  }
}

}  // namespace

CString NormalizeDesignation(const CString& designation, const CString& keyword) {
  if (designation.IsEmpty()) return keyword;
  static std::map<std::wstring, CString> cache;
  std::wstring key(designation.GetString());
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  std::wstring s = key;
  replaceAll(s, L"\r\n", L" ");
  // The run after DN takes in blanks, commas and points: "Ventil DN 25, PN 16 Messing" becomes
  // "Ventil PN 16 Messing" here and "Ventil Messing" after the next step.
  if (size_t p = s.find(L"DN"); p != std::wstring::npos) removeWithNumberRun(s, p, p + 2);
  if (size_t p = s.find(L"PN"); p != std::wstring::npos && p >= 1) removeWithNumberRun(s, p, p + 2);
  std::wstring kw(keyword.GetString());
  if (!kw.empty()) {
    if (size_t p = s.find(kw); p != std::wstring::npos && p >= 1) {
      // One blank or colon before the keyword goes with it: "Bogen:NW 20" with keyword NW leaves
      // "Bogen".
      size_t start = (s[p - 1] == L' ' || s[p - 1] == L':') ? p - 1 : p;
      removeWithNumberRun(s, start, p + kw.size());
    }
  }
  replaceAll(s, L"   ", L" ");
  replaceAll(s, L"  ", L" ");
  size_t first = s.find_first_not_of(L' ');
  s = first == std::wstring::npos ? std::wstring() : s.substr(first, s.find_last_not_of(L' ') - first + 1);
  // Trimming comes first so that a closing mark is really the last character; one such mark is
  // dropped.
  if (!s.empty() && (s.back() == L',' || s.back() == L'.' || s.back() == L':')) s.pop_back();

  CString result(s.c_str());
  cache.emplace(key, result);
  return result;
}

}  // namespace rdv
