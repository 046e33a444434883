// A design temperature pair of the heating network (supply and return, K; 0 means not set).
#pragma once

#include <afx/string.h>

class CHzTemperaturPaar {
 public:
  double supply = 0.0;
  double ret = 0.0;

  // Both temperatures above 0.1 K.
  bool isSet() const;
  // Heating: supply − return ≥ 0.01 K; cooling: return − supply ≥ 0.01 K.
  bool isSpreadValid() const;
  bool isValid() const { return isSet() && isSpreadValid(); }
  bool equals(const CHzTemperaturPaar& other, double tolerance) const;
};

// A pair typed in °C ("90/70", "90 70", "90,5 / 70,5"): the first two pieces at "/" (or else at a
// blank), "," read as ".". False with the message to show when the text has no separator, a piece
// is empty or the pair is not valid; the pair is then unchanged.
bool ParseTemperaturePairText(const CString& text, CHzTemperaturPaar& pair, CString& message);

// "|t/r" entries: supply t from `first` down to `last` by `supplyStep`, for each the spreads from
// `largestSpread` down to `smallestSpread` by `spreadStep`. Empty when first < last or a step is
// not positive.
CString BuildTemperaturePairList(int first, int last, int supplyStep, int largestSpread, int smallestSpread,
                                 int spreadStep);
