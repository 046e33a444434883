// The calculation standards of the drinking-water module: numbers, keys and
// names, their velocity limits and the small rules that depend on them.
#pragma once

#include <afx/string.h>

enum TwStandard {
  kStdDin1988_3 = 0,
  kStdVewin = 1,
  kStdSnip = 2,
  kStdDin1988_300 = 3,
  kStdSvgwW3 = 4,
  kStdNfDtu = 5,
  kStdUpc2015 = 6,
  kStdIpc2015 = 7,
  kStdUpc2018 = 8,
  kStdIpc2018 = 9,
};

// Switch of the US plumbing codes.
inline constexpr const wchar_t* kUsVariantSwitch = L"PLORMBEK";

CString GetNormKey(int standard);
CString GetNormName(int standard);  // translated
bool IsUsNorm(int standard);
bool IsKnownNorm(int standard);

// The five maximum velocities (m/s) of a standard: house connection,
// consumer pipes with zeta below 2.5 and from 2.5, continuous flow, flexible
// pipes. False (values untouched) for an unknown standard.
bool GetVelocityLimits(int standard, double limits[5]);

// The ejection-time check as the settings hold it (methods 0 user-defined,
// 1 DIN 1988-200, 2 court ruling, 3 VDI 6003).
class CAusstosszeitEinstellung {
 public:
  int active = 1;
  CString name;
  double testTime = 0.0;         // s
  double testTemperature = 0.0;  // °C
  int method = 0;

  double getPruefTemperatur() const;
  double getPruefzeit(bool lowerBound) const;
  CString getMethodText() const;
  void getPruefzeitText(CString& text, bool withUnit) const;
};

bool IsAusstosszeitAktiv(int standard);
CString GetDauerdurchflussKuerzel();
// Before a calculation: standards the edition does not offer fall back to
// DIN 1988-300; outside the US codes the pressure-loss method is 0.
void ApplyStandardRestrictions();
CString GetScopeText(int occupancy);
CString GetKomfortstufeText(int comfortLevel);
