// Circulation result record and the pressure losses from zeta, kv and opening pressure.
#include "netmodel/ZirkErgebnis.h"

#include <algorithm>
#include <cmath>

#include "netmodel/BauteilRecords.h"
#include "netmodel/Druckverluste.h"
#include "netmodel/GeometryScope.h"
#include "netmodel/vxNetBauteil.h"
#include "potablenet/WaterProperties.h"
#include "sizing/CalculationState.h"
#include "netmodel/CalculationCodes.h"

namespace {

// Keeps circulation results in two parallel sets, normal and disinfection, and turns flows into
// pressure losses. The calculation case decides which set is cleared, added to or handed out as
// current, while this flag only decides which one is shown, so display and calculation can point
// at different sets. Along a path losses add up, but kv values combine as resistances in series.
// Stage records hold copies of whole results for stages 1 and 2.
bool g_disinfectionView = false;

// The design case passes this test and IsNormalCase, so a design run clears and adds both sets.
bool IsDisinfectionCase(int32_t calculationCase) {
  return calculationCase == kCalcDesign || calculationCase == kCalcCirculationDisinfection;
}
bool IsNormalCase(int32_t calculationCase) { return calculationCase != kCalcCirculationDisinfection; }

// Mass flow and temperatures are left as they are; only the losses and the kv start again.
void ClearPressures(CZirkErgebnis::Set& s) {
  s.apparatusLoss = s.singleResistances = s.pipeFriction = s.valveLoss = s.totalLoss = s.kv = 0.0;
}

void AddPressures(CZirkErgebnis::Set& s, const CZirkErgebnis::Set& o) {
  s.apparatusLoss += o.apparatusLoss;
  s.singleResistances += o.singleResistances;
  s.pipeFriction += o.pipeFriction;
  s.valveLoss += o.valveLoss;
  s.totalLoss += o.totalLoss;
  s.kv = CombineKvInSeries(s.kv, o.kv);
}

// The density is that of the mean temperature: 60 at the inlet and 56 at the outlet ask for 58.
// Without a positive density the flow is 0 rather than a division by zero.
double VolumeFlow(const CZirkErgebnis::Set& s) {
  const double density = GetWasserDichte((s.inletTemperature + s.outletTemperature) / 2.0);
  return density > 0.0 ? s.massFlow / density : 0.0;
}

}  // namespace

bool IsZirkDesinfektionView() { return g_disinfectionView; }
void SetZirkDesinfektionView(bool disinfection) { g_disinfectionView = disinfection; }

// In series 1/kv² adds up, so the result is below both values: 3 and 4 give 12 / 5 = 2.4. A value
// of kTiny or less counts as no resistance and leaves the other unchanged, which lets a cleared
// record with kv 0 start a sum.
double CombineKvInSeries(double kv1, double kv2) {
  constexpr double kTiny = 1e-10;
  if (kv1 > kTiny && kv2 > kTiny) return kv1 * kv2 / std::sqrt(kv1 * kv1 + kv2 * kv2);
  if (kv2 > kTiny) return kv2;
  return kv1;
}

void CZirkErgebnis::init(double normalTemperature, double disinfectionTemperature) {
  if (inliner) FixedGeometryScope::forgetKept();  // a pipe's length is read by its connections again
  inliner = false;
  visited = false;
  openingPressure = 0.0;
  normal = Set();
  disinfection = Set();
  normal.inletTemperature = normal.outletTemperature = normalTemperature;
  disinfection.inletTemperature = disinfection.outletTemperature = disinfectionTemperature;
}

void CZirkErgebnis::resetForCalculationCase(int32_t calculationCase) {
  openingPressure = 0.0;
  if (IsNormalCase(calculationCase)) ClearPressures(normal);
  if (IsDisinfectionCase(calculationCase)) ClearPressures(disinfection);
}

void CZirkErgebnis::add(const CZirkErgebnis& other) {
  const int32_t calculationCase = CurrentCalculationCase();
  openingPressure += other.openingPressure;
  if (IsNormalCase(calculationCase)) AddPressures(normal, other.normal);
  if (IsDisinfectionCase(calculationCase)) AddPressures(disinfection, other.disinfection);
}

double CZirkErgebnis::getVolumenstrom() const { return VolumeFlow(normal); }
double CZirkErgebnis::getVolumenstromDesinfektion() const { return VolumeFlow(disinfection); }

const CZirkErgebnis::Set& CZirkErgebnis::shown() const { return g_disinfectionView ? disinfection : normal; }

// Exactly one set is handed out, unlike in add and resetForCalculationCase, which can touch both:
// every case except the two named here gets the disinfection set.
CZirkErgebnis::Set& CZirkErgebnis::current() {
  const int32_t c = CurrentCalculationCase();
  return c == kCalcCirculationNormal || c == kCalcLoweredTemperature ? normal : disinfection;
}

const CZirkErgebnis::Set& CZirkErgebnis::current() const { return const_cast<CZirkErgebnis*>(this)->current(); }

// ---- stage records

CZirkErgebnis* CZirkStufenErgebnisse::get(int stage, bool create) {
  // Stages count from 1 while the array counts from 0; any other stage gives null before the array
  // is touched.
  if (stage != 1 && stage != 2) return nullptr;
  std::unique_ptr<CZirkErgebnis>& record = m_stufen[stage - 1];
  if (!record && create) record = std::make_unique<CZirkErgebnis>();
  return record.get();
}

const CZirkErgebnis* CZirkStufenErgebnisse::get(int stage) const {
  return stage == 1 || stage == 2 ? m_stufen[stage - 1].get() : nullptr;
}

void CZirkStufenErgebnisse::copyFrom(const CZirkErgebnis& record, int stage, bool create) {
  // Without `create`, a stage that has no record yet stays without one and the copy is skipped.
  if (CZirkErgebnis* target = get(stage, create)) *target = record;
}

// ---- pressure losses

double GetZetaDruckverlust(double zeta, double density, double massFlow, const CRohrDimension& dimension) {
  const double area = dimension.getFlowArea();
  if (area <= 0.0 || density <= 0.0) return 0.0;
  // The product with the absolute value keeps the sign, so reversed flow gives a negative loss.
  // Zeta 2, density 1000, 1 kg/s and 0.001 m² give 2 / 0.002 = 1000 Pa.
  return zeta * massFlow * std::fabs(massFlow) / (2.0 * density * area * area);
}

double GetKvDruckverlust(double kv, double density, double massFlow) {
  if (kv <= 0.0 || density <= 0.0) return 0.0;
  // A kv is the flow in m³/h at 1 bar (100000 Pa) with water of 1000 kg/m³, hence the 3600 and the
  // two constants below. Kv 3.6 is 0.001 m³/s; with density 1000 and 1 kg/s the loss is 100000 Pa.
  const double kvPerSecond = kv / 3600.0;
  return 100000.0 * massFlow * std::fabs(massFlow) / (1000.0 * density * kvPerSecond * kvPerSecond);
}

double GetOeffnungsDruckverlust(double massFlow, double loss) {
  constexpr double kOpeningSlope = 3600000.0;  // Pa per kg/s below full opening
  if (loss <= 0.0) return 0.0;
  // The loss rises with the flow until it reaches the full value: with a loss of 5000 Pa, 0.001
  // kg/s gives 3600 Pa, and 0.01 kg/s is capped at 5000 Pa.
  return std::min(loss, massFlow * kOpeningSlope);
}
