// Bar cutting: profile pieces distributed over 5 m rails by first fit
// decreasing, 1 mm per saw cut.
#pragma once

#include <cstdint>
#include <vector>

#include "interface/IfIwandRecords.h"

struct BATHDBX_API tStabStueck {
  int32_t length = 0;  // whole mm
  CString text;
};

struct BATHDBX_API t5mStab {
  std::vector<tStabStueck> pieces;  // longest first
};

class BATHDBX_API CStabVerschnitt {
 public:
  static constexpr int32_t kBarLength = 5000;
  // Lengths and piece numbers are 16-bit values.
  static constexpr int32_t kMaxLength = 65535;
  static constexpr size_t kMaxPieces = 65535;

  CStabVerschnitt() = default;

  // Appends one bar per rail used, in the order they were filled. False
  // (nothing appended) for no pieces, a piece longer than a bar, a length
  // of 0 or less, or more pieces than the cutter counts.
  bool cutBars(const std::vector<tStabStueck>& pieces, std::vector<t5mStab>& bars);
  // The rule on lengths alone: each bar as its 1-based piece numbers in
  // the order they joined.
  bool assignBars(const std::vector<int32_t>& lengths, std::vector<std::vector<uint16_t>>& result);

  int32_t kerf = 1;
};
