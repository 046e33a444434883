// The design values of a consumer (sub-network outlet) or of an apartment station's floor-heating
// manifold: heat rate, mass flow, pressure loss, zeta and the mode that says which are given.
#pragma once

#include <cstdint>

#include <afx/string.h>

struct CHzAuslegungswerte {
  // Bits of wertModus.
  enum : int32_t { kDruckverlust = 1, kMassenstrom = 2, kLeistung = 4, kSpezifisch = 8 };

  int32_t aktiv = 1;
  int32_t anzahl = 0;
  double auslegungsleistung = 0.0;   // W
  double massenstrom = 0.0;          // kg/h
  double spezifischeLeistung = 0.0;  // W/m²
  double druckverlust = 0.0;         // Pa
  double reserve = 0.0;              // the station keeps its manifold's water content here (l)
  double zeta = 0.0;
  int32_t wertModus = kDruckverlust | kLeistung;

  void reset() { *this = CHzAuslegungswerte(); }
  // The nine values separated by ':' in the order aktiv, anzahl, massenstrom, auslegungsleistung,
  // druckverlust, reserve, zeta, wertModus, spezifischeLeistung.
  CString toText() const;
  // Reads that text; false (values unchanged) unless it holds nine finite numbers, the three
  // integers among them within their range.
  bool fromText(const CString& text);
};
