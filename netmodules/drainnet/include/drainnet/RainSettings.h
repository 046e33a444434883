// The rain block of the drainage settings: the keys of the three rain intensities, the site list
// file and the chosen site, and the four derived drawing variables the calculations read.
#pragma once

#include <afx/string.h>

#include <string>
#include <vector>

// The rain data of one site (l/(s·ha); n the SP 30.13330 exponent).
struct RainItem {
  CString name;
  double r5_2 = 0, r5_5 = 0, r5_30 = 0, r5_100 = 0, r10_2 = 0, r10_30 = 0, r15_2 = 0, r15_30 = 0, r1_20 = 0, n = 0;

  void clear() { *this = RainItem(); }
  // Same name (exact) and every value within 1e-10.
  bool operator==(const RainItem& other) const;
  bool operator!=(const RainItem& other) const { return !(*this == other); }
  // A name and a value other than r10_2 and r10_30.
  bool hasValues() const;
  // 0 nothing, 1 a name only, 2 values only, 3 both.
  int completeness() const;
  // r1_20 · 4^n, the shown "r1,5" of SP 30.13330.
  double r1_5() const;
  // The site line of format version 3.
  CString formatLine() const;
  // Reads a site line of version 1, 2 or 3; false for an empty name, a line without ';' or
  // another version (which clears the record), and for a field that holds no number within its
  // range (intensities 0 to 10000, n 0 to 2; an empty field is 0): `why` then names the field
  // and its text, and the record is left as it was.
  bool parseLine(const CString& line, int version, std::wstring* why = nullptr);
};

// One of "r5,2", "r5,5", "r15,2", "r5,30", "r15,30", "r5,100", "r1,20" (trimmed, any case).
bool IsRainColumnKey(const CString& text);
// A column key or a number above 0 (',' or '.').
bool IsValidRainEntry(const CString& text);
// The format version of a site list file from its first line: the number after "Version", else 1.
int SiteListVersion(const CString& firstLine);

struct RainSettings {
  CString designKey = L"300";
  CString openAreaKey = L"250";
  CString centuryKey = L"500";
  CString tableFileName;
  RainItem site;
  // The rain values the drawing held that loadFromDrawing refused (a refusal text each).
  std::vector<std::wstring> refused;

  void reset() { *this = RainSettings(); }
  // The intensity a key stands for: a column of the site, else the number (',' or '.'); 0 at least.
  double resolve(const CString& key) const;
  // "REGENSPENDE", "FREIFLREGENSPENDE", "JAHRHUNDERTREGEN" and "REGIONNIEDERSCHLAG"; a key that
  // is neither a column nor a number is logged and, when given, added to `refusals`.
  void writeDerivedVariables(std::vector<std::wstring>* refusals = nullptr) const;
  void saveToDrawing() const;
  // The keys and the site; a bare site name is looked up in the site list files. The derived
  // variables are written when a site was read.
  void loadFromDrawing();
  // The site named `name` from <module data folder><tableFileName>, else from the language
  // variant of "Regen.tab" there; false (site unchanged) when neither holds it.
  bool findSiteInFile(const CString& name);
};

// A number as wcstod reads it in the "C" locale, text after it ignored; 0 for none or no finite one.
// For what the user types in the rain dialogs; files and drawings go through ReadRainValue.
double ReadRainNumber(CString text);
// A rain value of a file or drawing: empty (white space only) is 0, else the whole text is a
// number with a decimal point within [0, hi]; false (out unchanged) with the reason otherwise.
bool ReadRainValue(const CString& text, double& out, double hi, std::wstring* why);
// A site name that a site line or the site list file cannot give back as it is: empty, with white
// space around it, beginning with '#', or holding ';', a line break or a NUL. The reason, or empty.
std::wstring SiteNameFault(const CString& name);
// The module data folder the rain files lie in (ends with a backslash).
CString RainDataFolder();
// A site list file's path: a bare name lies in the module data folder, a full path stands as given.
CString RainFilePath(const CString& name);
// The name a site list file is kept under: its bare name inside the module data folder, else its path.
CString RainFileName(const CString& path);
