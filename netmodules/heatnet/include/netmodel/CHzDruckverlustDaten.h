// The pressure-loss record of a heating component or pipe section (flow data of the last
// calculation and the losses by friction, zeta, kv, fixed loss, and a pressure gain), with the
// small shared records and helpers of the heating components.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include <afx/collections.h>
#include <afx/string.h>
#include <netframework/HookScope.h>

class CHzDruckverlustDaten {
 public:
  CHzDruckverlustDaten() = default;

  void setPipeFrictionLoss(double loss) { pipeFrictionLoss = static_cast<float>(loss); }
  void setFixedPressureLoss(double loss) { fixedLoss = static_cast<float>(loss); }
  void setPressureGain(double gain) { pressureGain = static_cast<float>(gain); }
  // Component zeta and its loss zeta × |w| × w × ρ / 2 (the loss keeps the sign of the flow).
  void setZeta(double zeta);
  // In surcharge mode (a surcharge percentage above 0) both set the fitting zeta and its loss to 0;
  // otherwise they set, respectively add, the zeta and its loss.
  void setFittingZeta(double zeta);
  void addFittingZeta(double zeta);
  // Fitting zeta 0, fitting zeta loss as given.
  void setFittingLoss(double loss);
  // kv and the setter's own loss from the volume flow; a kv of 1e-5 or less clears both.
  void setKvEinstellung(double kv);
  void setKv(double kv);
  void setKvRegelventil(double kv);
  // Combines a kv in series: 1 / sqrt(1/kv₁² + 1/kv₂²); nothing for a kv of 1e-5 or less.
  void addKvInSeries(double kv);
  // Adds a component's record into its section's (flow data other than length and height stay).
  void add(const CHzDruckverlustDaten& other);
  // kv, both zeta values and the seven losses to 0; flow data and pressure gain stay.
  void clearResults();

  // w × A × 3600 (m³/h).
  double getVolumeFlow() const;
  // The seven losses summed (Pa).
  double getPressureLoss() const;

  float length = 0.0f;            // m
  float heightDifference = 0.0f;  // m
  int16_t DN = 0;
  int16_t connectionDN = 0;       // storey manifolds: their largest connection's DN
  float innerDiameter = 0.0f;     // mm
  float crossSection = 0.0f;      // m²
  float density = 0.0f;           // kg/m³
  float velocity = 0.0f;          // m/s, signed
  float roughness = 0.0f;         // mm
  float pressureGradient = 0.0f;  // Pa/m
  float kv = 0.0f;                // m³/h
  float fittingZeta = 0.0f;
  float componentZeta = 0.0f;
  float pipeFrictionLoss = 0.0f;   // Pa
  float componentZetaLoss = 0.0f;  // Pa
  float fittingZetaLoss = 0.0f;    // Pa
  float settingLoss = 0.0f;        // Pa
  float kvLoss = 0.0f;             // Pa
  float controlValveLoss = 0.0f;   // Pa
  float fixedLoss = 0.0f;          // Pa
  float pressureGain = 0.0f;       // Pa

 private:
  double zetaLoss(double zeta) const;
  void setKvLoss(double value, float& loss);
};

// The surcharge percentage for single resistances of the configuration; 0 until it is set.
double GetHzFittingSurchargePercent();
void SetHzFittingSurchargePercent(double percent);
// The percentage for a scope (or kept: set inside), as it was again after it.
using HzFittingSurchargeScope = vxSettingScope<double, GetHzFittingSurchargePercent, SetHzFittingSurchargePercent>;

// Records per key (a section of a manifold, tee or station); the map owns them.
typedef std::map<const void*, std::unique_ptr<CHzDruckverlustDaten>> CHzDruckverlustMap;
// The key's record, made zeroed on first use.
CHzDruckverlustDaten& GetDruckverlustDaten(CHzDruckverlustMap& map, const void* key);

// Translated name of a valve characteristic (-1 to 2), "?" for other codes.
CString GetKennlinienName(int code);
// Translated name of a three-way valve kind (30500 to 30502), "?" for other kinds.
CString GetDreiwegeArtName(int kind);
// With `lastToFront` the last entry moves to the front, else the first to the end; false for
// fewer than two entries.
bool RotatePointerArray(void** items, INT_PTR count, bool lastToFront);

// A radiator's connection system: name, side code ("#AL", "#AR" or empty) and quantity.
class CHzAnbindesystem {
 public:
  CHzAnbindesystem() { reset(); }
  void reset();
  // Three fields separated by ';': name (or a short index into "HERSTELLER_ANBINDESYSTEME"),
  // side letter and quantity; empty fields keep the reset values.
  void parse(const CString& text);
  CString format() const;
  void setSide(bool left, bool right);
  bool isLeft() const { return side == L"#AL"; }
  bool isRight() const { return side == L"#AR"; }

  CString name;
  CString side;
  int32_t quantity = 1;
};

// A fixed-order value record of the heating components.
struct CHzWertesatz {
  int32_t int1 = 0;
  int32_t int2 = 0;
  double d1 = 0.0, d2 = 0.0, d3 = 0.0, d4 = 0.0, d5 = 0.0, d6 = 0.0;
  int32_t int3 = 0;
  // One line in the order int1, int2, d2, d1, d4, d5, d6, int3, d3; false for fewer fields or a
  // field that is no number (the values read before it are kept).
  bool parse(const CString& text, wchar_t separator);
  CString format(wchar_t separator) const;
};

// The first part of a text split at "\".
CString GetFirstPathPart(const CString& text);
// The fifth part of a text split at "#"; empty when there are fewer.
CString GetHashPart5(const CString& text);
// The third part, split at ".", of the first part split at "#"; empty when there are fewer.
CString GetHashDotPart(const CString& text);
