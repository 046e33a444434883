// The zeta value of a fitting or valve, shared by the network modules: entered (-1 none),
// determined from the tables, and its source.
#pragma once

#include <cstdint>

struct CZetaWert {
  enum Source : int32_t { kUnset = -1, kReference = 0, kMaterial = 1, kEntered = 2 };

  double entered = -1.0;
  double determined = 0.0;
  int32_t source = kUnset;

  // Source becomes "entered"; a value of 0 or less enters nothing (-1).
  void setEingegeben(double value) {
    source = kEntered;
    entered = value > 0.0 ? value : -1.0;
  }
  // The entered value unless a table gave the value; else the determined one.
  double getZeta() const {
    if (source != kReference && source != kMaterial && entered >= 0.0) return entered;
    return determined;
  }
  bool isEingegeben() const { return entered >= 0.0 && source == kEntered; }
  bool isTabellenwert() const { return source != kUnset && source != kEntered; }
};
