// The rain block of the drainage settings: the keys of the three rain intensities, the site list
// file and the chosen site, and the four derived drawing variables the calculations read.
#pragma once

#include <afx/string.h>

// The rain data of one site (l/(s·ha); n the SP 30.13330 exponent).
struct RainItem {
  CString name;
  double r5_2 = 0, r5_5 = 0, r5_30 = 0, r5_100 = 0, r10_2 = 0, r10_30 = 0, r15_2 = 0, r15_30 = 0, r1_20 = 0, n = 0;

  void clear() { *this = RainItem(); }
  // The site line of format version 3.
  CString formatLine() const;
  // Reads a site line of version 1, 2 or 3; false for an empty name, a line without ';' or
  // another version (which clears the record).
  bool parseLine(const CString& line, int version);
};

struct RainSettings {
  CString designKey = L"300";
  CString openAreaKey = L"250";
  CString centuryKey = L"500";
  CString tableFileName;
  RainItem site;

  void reset() { *this = RainSettings(); }
  // The intensity a key stands for: a column of the site, else the number (',' or '.'); 0 at least.
  double resolve(const CString& key) const;
  // "REGENSPENDE", "FREIFLREGENSPENDE", "JAHRHUNDERTREGEN" and "REGIONNIEDERSCHLAG".
  void writeDerivedVariables() const;
  void saveToDrawing() const;
  // The keys and the site line; the derived variables are written when a site was read.
  void loadFromDrawing();
};
