// Fluid property tables (".mdd"): any file is read or refused; the values
// between and beyond the rows are defined; a table that was read is written,
// and its text form reads again into the same table.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "PipeTab/MediumTab.h"
#include "afx/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring text;
  if (!afx::DecodeText(fuzz::Bytes(data, size), afx::TextEncoding::Auto, text)) return 0;
  MediumTabClass medium;
  if (!medium.readFromString(CString(text.c_str()))) return 0;
  FUZZ_CHECK(medium.GetTablen() > 0, "a table that was read has rows");
  for (int i = 1; i < medium.GetTablen(); ++i)
    FUZZ_CHECK(medium.GetTemp(i - 1) <= medium.GetTemp(i), "rows are sorted by temperature");
  // Between, at and beyond every row (kelvin); between two rows of finite
  // values the value lies between theirs.
  for (int i = 0; i < medium.GetTablen(); ++i) {
    const double t = medium.GetTemp(i) + 273.15;
    for (double T : {t - 0.5, t, t + 0.5}) medium.Rho(T), medium.Cp(T), medium.Ny(T);
    if (i + 1 == medium.GetTablen() || medium.GetTemp(i) == medium.GetTemp(i + 1)) continue;
    const double a = medium.GetRho(i), b = medium.GetRho(i + 1);
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(b - a)) continue;
    const double mid = medium.Rho((static_cast<double>(medium.GetTemp(i)) + medium.GetTemp(i + 1)) / 2 + 273.15);
    const double slack = 1e-9 * (std::fabs(a) + std::fabs(b));
    FUZZ_CHECK(mid >= std::min(a, b) - slack && mid <= std::max(a, b) + slack, "interpolation stays between rows");
  }
  medium.Alpha(293.15, 283.15);

  // The first write normalises the numbers ("%f"); from then on the text
  // form is a fixed point.
  CString first;
  FUZZ_CHECK(medium.writeToString(first), "a table that was read can be written");
  MediumTabClass again;
  FUZZ_CHECK(again.readFromString(first) == 1, "the written table reads again");
  CString second;
  FUZZ_CHECK(again.writeToString(second), "the table read again can be written");
  MediumTabClass third;
  FUZZ_CHECK(third.readFromString(second) == 1, "the table written twice reads again");
  CString thirdText;
  third.writeToString(thirdText);
  FUZZ_CHECK(second == thirdText, "read, written and read again is the same");
  return 0;
}
