// The differential-pressure controller and sensor: the catalogue search by kv limit, set point and
// flow, the set point from the circuit behind it, kv(Soll) from the balancing, the checks after the
// calculation, texts, labels, bill and old records.
#include "netmodel/HzDiffDruckregler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <afx/tchar.h>
#include <corebase/Translation.h>
#include <corebase/vxAttribute.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/LabelInfo.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>
#include <vdiparts/HzArmaturContainer.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzNetLabel.h"
#include "heatnet/HzValveLimits.h"
#include "heatnet/TypeCodes.h"
#include "heatnet/ValveHydraulics.h"
#include "netmodel/HzComponentHelpers.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/HzRohr.h"
#include "netmodel/vxNetTeilstrecke.h"

using namespace vxVDIArmaturen;

namespace {

// Models a differential-pressure controller, with or without flow limiter, and the matching
// sensor. The subtype steers nearly everything: which catalogue is searched, which kv applies and
// which texts appear. The circuit's loss arrives through setDiffPressureValue and becomes the
// required set point; checkArrangement searches a valve for it and sets kvIst; prepareCalculation
// hands a kv to the pressure-loss record; setDesignPressureDifference derives kvSoll from the
// pressure to throttle; selectArmatur reports what does not fit. The shared state is armatur,
// kvSoll, kvIst and the two circuit losses, and resetCalculation clears the calculated part while
// keeping the chosen valve id.
const CHzKonfiguration& DdrSettings() {
  static const CHzKonfiguration defaults;
  const CHzKonfiguration* c = GetHzKonfiguration();
  return c ? *c : defaults;
}

// Rounds to whole numbers with halves going up: 2.5 gives 3, -2.5 gives -2.
double DdrWhole(double x) { return std::floor(x + 0.5); }

}  // namespace

HzDiffDruckregler::HzDiffDruckregler(const CString& id) : HzKatalogArmatur(id, HZ_DIFFDRUCKREGLER) {
  setSubType(kRegler);
}

vxNetBauteil* HzDiffDruckregler::create(const CString& id) { return new (std::nothrow) HzDiffDruckregler(id); }

int HzDiffDruckregler::getValveType() const {
  switch (getSubType()) {
    case kReglerDFR: return AT_DIFFDRUCKREGLER_DFR;
    case kGeber: return AT_DIFFDRUCKGEBER;
    // The default also serves kRegler, so an unexpected subtype behaves as a plain controller.
    default: return AT_DIFFDRUCKREGLER;
  }
}

void HzDiffDruckregler::setDefaults() {
  armatur.clear();
  throttlePressure = kvSoll = kvIst = 0.0;
  // A negative value means no set point was given. 0 cannot serve as that mark, because
  // getDiffPressureLoss takes values from 0 upwards as the user's own.
  setPointUser = -1.0f;
  pDeviation = kvMaxNeutral = 0.0f;
  setLinked(true);
  dimension.reset();
  setSubType(kRegler);
  circuitLossFirst = circuitLossLater = 0.0;
}

bool HzDiffDruckregler::readXData(vxDbXDataFiler& filer) {
  if (!HzKatalogArmatur::readXData(filer)) return false;
  // Other filer kinds carry the base class data alone, so reading ends here with success.
  if (filer.filerType() != Vexaro::ftBauteil) return true;
  double values[3] = {0, 0, 0};
  // The sequence must mirror writeBauteilXData: three doubles, four strings, one integer. The
  // strings and the integer are read only to move past them; leaving one out would shift whatever
  // follows in the record.
  for (double& v : values)
    if (!filer.readDouble(v)) return false;
  CString unused;
  int32_t spare = 0;
  for (int i = 0; i < 4; ++i)
    if (!filer.readString(unused)) return false;
  if (!filer.readInt32(spare)) return false;
  // A value not finite (or beyond a float) counts as not given.
  auto narrow = [](double v, float fallback) {
    return std::isfinite(v) && std::fabs(v) < 3e38 ? static_cast<float>(v) : fallback;
  };
  setPointUser = narrow(values[0], -1.0f);
  pDeviation = narrow(values[1], 0.0f);
  kvMaxNeutral = narrow(values[2], 0.0f);
  return true;
}

bool HzDiffDruckregler::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!HzKatalogArmatur::writeBauteilXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftBauteil) {
    filer.writeDouble(setPointUser);
    filer.writeDouble(pDeviation);
    filer.writeDouble(kvMaxNeutral);
    // Four empty strings and a zero fill the places that readXData skips, so both sides must be
    // changed together.
    for (int i = 0; i < 4; ++i) filer.writeString(CString());
    filer.writeInt32(0);
  }
  return filer.status();
}

bool HzDiffDruckregler::readParameterValues() {
  double value = 0.0;
  // An attribute that is absent, not finite or practically 0 returns false and leaves the present
  // set point untouched.
  if (!ReadElementAttributeDouble(getId(), MakeNetKindKey(L"VX_HT_PRESSURE_DIFFERENCE_SETTING"), 19001, value) ||
      !std::isfinite(value) || std::fabs(value) <= 1e-10)
    return false;
  setPointUser = static_cast<float>(value);
  return true;
}

CString HzDiffDruckregler::getLabelElementKey() const {
  return MakeNetKindKey(isController() ? L"VX_HT_VALVE_PRESSURE_DIFFERENCE_CONTROLLER"
                                       : L"VX_HT_VALVE_PRESSURE_DIFFERENCE_PORT");
}

CLabelInfoArmaturList& HzDiffDruckregler::getLabelInfos() {
  static CLabelInfoArmaturList list;
  static HzLabelTables tables{list};
  // List and tables are static, so all instances share one set of label rows, and the rows are
  // added only when the tables ask for it.
  if (tables.needsBuild()) {
    using namespace HzValveLabelRows;
    const HzLabelRow maxSecondary{L"@Label@Max. Sekundär-Druckverlust", L"VX_HT_PRESSURE_DIFFERENCE_MAX_SECONDARY", 9,
                                  1};
    const HzLabelRow setting{L"@Label@Druckdifferenz Einstellung", L"VX_HT_PRESSURE_DIFFERENCE_SETTING", 7, 1};
    const HzLabelRow text{L"@Label@Einstellung", L"VX_HT_ELEMENT_SETTING", 62, 1};
    // The controller's kv(ist) row and the sensor's kv row use the same key, so one branch in
    // fillLabelAttribute answers both.
    const HzLabelRow kvActual{L"@Label@Kv-Wert(ist)", L"VX_HT_KV_VALUE", 52, 1};
    const HzLabelRow kvTarget{L"@Label@Kv-Wert(soll)", L"VX_HT_KV_VALUE_TARGET", 51, 1};
    const HzLabelRow kv{L"@Label@Kv-Wert", L"VX_HT_KV_VALUE", 47, 1};
    AddHzLabelTable(list, L"@Label-Element@Differenzdruckregler (DDR)", HZ_DIFFDRUCKREGLER, {kRegler, kReglerDFR},
                    {kNennweite, kDruckverlust, maxSecondary, kMassenstrom, kDichte, setting, text, kvActual, kvTarget,
                     kHersteller, kModell, kTyp, kArtikelnummer});
    AddHzLabelTable(list, L"@Label-Element@Differenzdruckgeber (DDG)", HZ_DIFFDRUCKREGLER, {kGeber},
                    {kNennweite, kDruckverlust, kMassenstrom, kDichte, kv, kHersteller, kModell, kTyp, kArtikelnummer});
  }
  return list;
}

bool HzDiffDruckregler::fillLabelAttribute(vxAttribute& attribute) {
  PrepareHzLabelAttribute(*this, attribute);
  auto is = [&](const wchar_t* key, const wchar_t* shortCode) { return HzIsLabelKey(attribute, key, shortCode); };
  auto number = [&](double value, int unit, int decimals) {
    return HzSetLabelNumber(attribute, value, unit, unit, decimals);
  };
  // The texts common to valves are tried first, then the keys of this class; a key matched by
  // neither falls through to vxNetBauteil at the end.
  if (FillHzArmaturTextLabel(attribute, armatur)) return true;
  // Without a catalogue valve the label shows "-". A sensor with a catalogue part matches neither
  // inner branch and gets an empty text.
  if (is(L"VX_HT_ELEMENT_SETTING", L"ES")) {
    CString text;
    if (!getKatalogArmatur())
      text = L"-";
    else if (getSubType() == kReglerDFR)
      text = Katalog().getEinstellungDDR_DFR(armatur, kvSoll, volumeFlow());
    else if (getSubType() == kRegler)
      text = Katalog().getEinstellungDDR(armatur, kvSoll);
    attribute.setText(text);
    return true;
  }
  if (is(L"VX_HT_PRESSURE_DIFFERENCE_SETTING", L"DPS")) return number(getDiffPressureLoss(), 19001, 0);
  if (is(L"VX_HT_PRESSURE_DIFFERENCE_MAX_SECONDARY", L"DPD")) return number(getDiffPressureSetpoint(false), 19001, 0);
  if (is(L"VX_HT_KV_VALUE_TARGET", L"KVSOLL")) return number(kvSoll, 15001, 2);
  if (is(L"VX_HT_KV_VALUE", L"KVIST")) return number(kvIst, 15001, 3);
  if (is(L"VX_HT_ELEMENT_DN", L"DN")) {
    CString dn;
    // The nominal width comes from the selected valve if it has one, then from the width given by
    // the user, and last from the pressure-loss record.
    dn.Format(L"%d", armatur.nDN >= 1
                         ? armatur.nDN
                         : (getGivenNennweite() != 0 ? getGivenNennweite() : getOwnDruckverlustDaten().DN));
    attribute.setText(dn);
    return true;
  }
  if (is(L"VX_HT_PRESSURE_DIFFERENCE", L"DP") || attribute.key.Compare(L"DPR") == 0)
    return number(getOwnDruckverlustDaten().getPressureLoss(), 19001, 0);
  return vxNetBauteil::fillLabelAttribute(attribute);
}

const vxArmaturDDR* HzDiffDruckregler::getKatalogRegler() const {
  return dynamic_cast<const vxArmaturDDR*>(getKatalogArmatur());
}

bool HzDiffDruckregler::canUseCatalogue() const {
  // A valve picked by the user (positive id, nLokal 1) is enough by itself; otherwise the global
  // preselection must hold a model of the fitting type.
  if (armatur.nId > 0 && armatur.nLokal == 1) return true;
  return Katalog().bHasGlobalArmaturenmodell(getSubType() == kReglerDFR ? AT_DIFFDRUCKREGLER_DFR : AT_DIFFDRUCKREGLER);
}

double HzDiffDruckregler::getPDeviation() const {
  if (!isController()) return 0.0;
  // A neutral controller uses the stored deviation; with a catalogue valve it is looked up from
  // that valve and kvSoll, so it changes with the balancing.
  if (!getKatalogArmatur()) return pDeviation;
  return Katalog().getPAbweichungDDR(armatur, kvSoll);
}

double HzDiffDruckregler::getIdealSetting() const {
  const double s = getDiffPressureLoss();
  // The deviation is taken off the set point: 20000 Pa with a deviation of 1500 Pa gives 18500 Pa.
  // Sensors and controllers without a positive set point give 0.
  return isController() && s > 0 ? s - getPDeviation() : 0.0;
}

// Returns the set point the valve can really be set to, found by index in its own list. The factor
// 100 turns the catalogue value into Pa, the reverse of the 0.01 in checkArrangement. A valve of
// another class, or one without a matching entry, gives 0.
double HzDiffDruckregler::getSettableSetpoint(const vxArmatur* valve, double required) {
  const auto* d = dynamic_cast<const vxArmaturDDR*>(valve);
  if (!d) return 0.0;
  const int i = d->findSollwert(required);
  return i >= 0 ? d->getSollwert(i) * 100.0 : 0.0;
}

bool HzDiffDruckregler::hasDiffPressureControl() const { return getSubType() == kRegler || getSubType() == kReglerDFR; }

void HzDiffDruckregler::setDiffPressureValue(double value) {
  // The first positive loss goes to circuitLossFirst and stays there until a reset; later calls
  // overwrite circuitLossLater. A first call with 0 leaves the first slot open for the next value.
  if (circuitLossFirst > 0)
    circuitLossLater = value;
  else
    circuitLossFirst = value;
}

double HzDiffDruckregler::getDiffPressureSetpoint(bool first) const {
  if (first) return circuitLossFirst;
  // The larger of both losses counts: 8000 first and 12000 later gives 12000, while 8000 first and
  // no later value gives 8000.
  return circuitLossLater >= circuitLossFirst ? circuitLossLater : circuitLossFirst;
}

double HzDiffDruckregler::getDiffPressureLoss() const {
  if (!isController()) return 0.0;
  // The order is a ranking: the user's set point wins, then the value the catalogue valve can be
  // set to, then the bare requirement of the circuit. The first two can differ from that
  // requirement, which is why selectArmatur compares them with it.
  if (setPointUser >= 0) return setPointUser;
  if (const vxArmatur* a = getKatalogArmatur()) return getSettableSetpoint(a, getDiffPressureSetpoint(false));
  return getDiffPressureSetpoint(false);
}

bool HzDiffDruckregler::getKvValues(double& dpSoll, double& kvTarget, double& kvActual) const {
  // For a sensor the three outputs stay as the caller left them.
  if (!isController()) return false;
  dpSoll = throttlePressure;
  kvTarget = kvSoll;
  kvActual = kvIst;
  return true;
}

bool HzDiffDruckregler::takeArmaturSelection(void* selection) {
  const auto* sel = static_cast<const ArmaturSelection*>(selection);
  if (!sel) return false;
  // The picked type has to fit the present subtype; a selection of another type is refused before
  // armatur is touched.
  const bool ok = (getSubType() == kRegler && sel->nTyp == AT_DIFFDRUCKREGLER) ||
                  (getSubType() == kReglerDFR && sel->nTyp == AT_DIFFDRUCKREGLER_DFR) ||
                  (getSubType() == kGeber && sel->nTyp == AT_DIFFDRUCKGEBER);
  if (!ok) return false;
  armatur.nId = _wtoi(sel->sId);
  // nId above 0 together with nLokal 1 is the mark by which checkArrangement and canUseCatalogue
  // recognise a user's choice. An id text that is no number becomes 0 and so does not count as
  // chosen.
  armatur.nLokal = 1;
  return true;
}

bool HzDiffDruckregler::setTecData(vxNetTecData* tecData) {
  vxNetBauteil::setTecData(tecData);
  pDeviation = kvMaxNeutral = 0.0f;
  setPointUser = -1.0f;
  // The reset comes after the per-record values are cleared, so nothing calculated for the earlier
  // record is carried into the new one.
  resetCalculation();
  setSubType(kRegler);
  // The type flag makes the component a sensor; the "DFR" test that follows runs later and can
  // override it.
  if (tecData && tecData->getTypeFlag()) setSubType(kGeber);
  // "DFR" as the record's kind ("#STP") or type text: a controller with flow limiter, whatever the
  // sensor mark says.
  for (CString type : {tecData ? tecData->getSubtypeText() : CString(), tecData ? tecData->getTypeText() : CString()})
    if (type.Trim().CompareNoCase(L"DFR") == 0) setSubType(kReglerDFR);
  if (tecData) {
    // Names already present are kept. The record only fills gaps, with "USER" standing in for a
    // missing file name.
    if (getDataSetName().IsEmpty()) setDataSetName(tecData->getBezeichnung());
    if (getMmdFileName().IsEmpty())
      setMmdFileName(tecData->getFileName().IsEmpty() ? CString(L"USER") : tecData->getFileName());
  }
  return true;
}

// Gives the upper kv bound for the catalogue search, with kHzKvOffen standing for no bound.
// Setting mode 0 imposes none. Otherwise the smaller of two values counts: kvSoll, if kv targets
// are in force, and the kv at which flow V just produces the configured minimum loss. With kvSoll
// 4.0 and a minimum-loss kv of 2.5 the bound is 2.5; with 6.3 it stays 4.0.
double HzDiffDruckregler::getKvLimit(double V, double rho) const {
  const CHzKonfiguration& c = DdrSettings();
  if (c.valveSettingMode == 0) return kHzKvOffen;
  double L = c.kvTargetsInForce && kvSoll > 0 ? kvSoll : kHzKvOffen;
  const double t = CalcKvFromPressureLoss(V, c.minLossDiffPressureController, rho);
  // A kv of practically 0, as may come from a section without flow, is ignored, since it would
  // otherwise rule out every valve.
  if (t > 1e-10 && t < L) L = t;
  return L;
}

// Selects the valve and sets kvIst, the kv later handed to the pressure loss. The old setting and
// type are cleared first so that a failed search cannot leave them standing. A user's choice is
// searched within its own model (findLocal...), anything else across the preselection
// (findGlobal...), and a given nominal width is passed on as binding through dnGiven. Each run
// relies on the flow, density and DN already being in the record.
bool HzDiffDruckregler::checkArrangement() {
  const CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  kvIst = 0.0;
  armatur.nEinstellung = armatur.nTyp = -1;
  const bool dnGiven = getGivenNennweite() != 0;
  // The search starts from the user's nominal width, or from the record's DN if none is given.
  armatur.nDN = dnGiven ? getGivenNennweite() : r.DN;
  const double V = r.getVolumeFlow(), rho = r.density;
  HzArmaturContainer& c = Katalog();
  // reset empties the whole selection for the neutral case, whereas drop removes id, setting and
  // type but keeps nDN, which the global search after it still needs.
  auto reset = [&] {
    armatur.clear();
    armatur.nLokal = 0;
  };
  auto chosen = [&] { return armatur.nId > 0 && armatur.nLokal == 1; };
  auto drop = [&] {
    armatur.nId = armatur.nLokal = 0;
    armatur.nEinstellung = armatur.nTyp = -1;
  };
  // The search works with the raw requirement, not with getDiffPressureLoss, whose result would
  // already depend on the valve selected before. S is in Pa and goes to the catalogue times 0.01:
  // 15000 becomes 150.
  const double S = setPointUser >= 0 ? setPointUser : getDiffPressureSetpoint(false);
  if (getSubType() == kReglerDFR) {
    // A chosen valve that is not of the class this subtype needs is dropped, for instance after
    // the subtype was changed; the search then goes on globally.
    if (chosen() && !dynamic_cast<const vxArmaturDDRDFR*>(getKatalogArmatur())) drop();
    const double L = getKvLimit(V, rho);
    if (!canUseCatalogue()) {
      reset();
      return true;
    }
    if (chosen())
      c.findLocalDiffdruckreglerDFR(L, S * 0.01, V, armatur, dnGiven);
    else
      c.findGlobalDiffdruckreglerDFR(L, S * 0.01, V, armatur, dnGiven);
    if (const auto* d = dynamic_cast<const vxArmaturDDRDFR*>(getKatalogArmatur())) {
      // With a bound in force the controller is taken as throttled to exactly that kv. Without one
      // it stands open, and the valve's kv(max) is combined with the kv of the flow limiter for
      // this flow.
      if (L < kHzKvOffen) {
        kvIst = L;
      } else {
        const double k1 = std::max(d->getKvMax(), 0.0);
        double k2 = 0.0;
        c.getKvMaxDFR(armatur, V, rho, k2);
        kvIst = RnArmaturContainer::_kvSerie(k1, k2);
      }
    }
  } else if (getSubType() == kRegler) {
    if (chosen() && !dynamic_cast<const vxArmaturDDR*>(getKatalogArmatur())) drop();
    const double L = getKvLimit(V, rho);
    if (!canUseCatalogue()) {
      reset();
      // Without a catalogue the bound is used if there is one, otherwise the kv(max) stored with
      // the neutral controller, which is 0 if none was entered.
      kvIst = L < kHzKvOffen ? L : kvMaxNeutral;
      return true;
    }
    if (chosen())
      c.findLocalDiffdruckregler(L, S * 0.01, armatur, dnGiven);
    else
      c.findGlobalDiffdruckregler(L, S * 0.01, armatur, dnGiven);
    if (const vxArmaturDDR* d = getKatalogRegler()) kvIst = L < kHzKvOffen ? L : std::max(d->getKvMax(), 0.0);
  } else {
    // For a sensor the check is reversed: a choice that turns out to be a controller, or cannot be
    // found, is dropped. A valid choice is kept without a search.
    if (chosen() && (!getKatalogArmatur() || getKatalogRegler())) drop();
    if (!chosen()) c.findGlobalFestwiderstand(CString(), AT_DIFFDRUCKGEBER, armatur);
    if (const vxArmatur* a = getKatalogArmatur()) kvIst = a->getKvs();
  }
  return true;
}

// Called with the pressure the controller has to throttle. It stores that pressure and derives
// kvSoll from it and the record's flow and density, so the record must hold both beforehand.
void HzDiffDruckregler::setDesignPressureDifference(double pressure) {
  CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  throttlePressure = pressure;
  kvSoll = CalcKvFromPressureLoss(r.getVolumeFlow(), pressure, r.density);
  double kv = kvSoll;
  const vxArmatur* a = getKatalogArmatur();
  // The target kv goes into the record unless a catalogue valve cannot reach it; then kvIst is
  // used. Both are compared after rounding to three decimals, so that a mere rounding difference
  // does not cause the switch.
  if (a && std::fabs(HzRoundTo(kvSoll, 3) - HzRoundTo(kvIst, 3)) > 0.001 && !RnArmaturContainer::isInKvRange(a, kvSoll))
    kv = kvIst;
  r.setKvEinstellung(kv);
}

void HzDiffDruckregler::prepareCalculation(vxNetTeilstrecke*) {
  CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  // Old results go first; the kv set below is then the starting value for the new calculation.
  r.clearResults();
  const vxArmatur* a = getKatalogArmatur();
  if (isController()) {
    // kvSoll counts only if targets are in force, it is set, and a catalogue valve covers it. In
    // all other cases the kv from checkArrangement is used.
    const bool target =
        DdrSettings().kvTargetsInForce && kvSoll > 0.00001 && a && RnArmaturContainer::isInKvRange(a, kvSoll);
    r.setKvEinstellung(target ? kvSoll : kvIst);
  } else if (hasArmatur()) {
    r.setKv(kvIst);
  }
}

void HzDiffDruckregler::resetCalculation() {
  vxNetBauteil::resetCalculation();
  throttlePressure = kvSoll = kvIst = 0.0;
  // Id and local mark are left alone, so the user's choice of valve survives a reset and is found
  // again by checkArrangement.
  armatur.nDN = 0;
  armatur.nEinstellung = armatur.nTyp = -1;
  circuitLossFirst = circuitLossLater = 0.0;
}

int16_t HzDiffDruckregler::assignDimension() {
  // With a nominal width given by the user the larger-neighbour rule below does not apply.
  if (getGivenNennweite() != 0) return assignDimensionFromNeighbours();
  vxNetBauteil* neighbours[2] = {nullptr, nullptr};
  const SDim* facing[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    // The result of the call is not tested because an open connection leaves the pointer at null,
    // which the next two lines turn into -4.
    getConnectedBauteil(i, neighbours[i]);
    facing[i] = neighbours[i] ? neighbours[i]->getConnectionDimension(this) : nullptr;
    if (!facing[i]) return -4;
  }
  // The larger neighbour decides: DN 25 on one side and DN 32 on the other give DN 32. With equal
  // sizes the second one is taken.
  const SDim& larger = facing[0]->DN > facing[1]->DN ? *facing[0] : *facing[1];
  // An unchanged size leaves inner diameter and name as they are.
  if (larger.DN != dimension.DN) {
    dimension.DN = dimension.armatur = larger.armatur;
    dimension.di = larger.di;
    dimension.name.Format(TranslateModuleText(L"DN %d"), dimension.DN);
  }
  return static_cast<int16_t>(dimension.DN);
}

// Runs after the calculation and only reports; it changes neither the valve nor the kv values. The
// limit check covers sensors too, while the rest concerns controllers.
void HzDiffDruckregler::selectArmatur() {
  const vxArmatur* a = getKatalogArmatur();
  const CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  if (a) CheckVdi3805Limits(this, GetOwnerFluidTemperature(this), r.getPressureLoss(), a);
  if (!isController()) return;
  const CHzKonfiguration& config = DdrSettings();
  const wchar_t* overTitle = L"Überschreitung Soll-Differenzdruck";
  if (config.balanceAfterCalculation) {
    // u is the set point in effect, t the loss the circuit needs, both in whole Pa, so the
    // messages print the very numbers that were compared.
    const double u = DdrWhole(getDiffPressureLoss()), t = DdrWhole(getDiffPressureSetpoint(false));
    // A surplus up to 1000 Pa is accepted without regard to percentage. Beyond it the share of the
    // need decides: u = 20000 and t = 15000 give 33 %, which is reported if the configured maximum
    // is lower. The divisor is held at 1 or more, so a circuit without loss does not divide by
    // zero.
    if (t + 1000 < u) {
      const double e = DdrWhole((u - t) / std::max(t, 1.0) * 100.0);
      if (config.maxDiffPressureSurplus < e) {
        CString text;
        text.Format(
            TranslateModuleText(
                L"Der Solldruck überschreitet den Druckverlust des nachfolgenden Regelkreises.\nSolldruck des "
                L"Differenzdruckreglers %.0f Pa. Druckverlust im Regelkreis: %.0f Pa\nDer nachfolgende "
                L"Regelkreis lässt sich nicht weiter hydraulisch eindrosseln.\nDer überschüssige Druck führt zu "
                L"einem höheren Massenstrom durch den Verbraucher evtl. zu Strömungsrauschen.\nAbhilfe 1: "
                L"Auswahl eines Differenzdruckreglers mit geeigneten Einstellwerten.\nAbhilfe 2: Erhöhung des "
                L"Druckverlusts im nachfolgenden Regelkreis."),
            u, t);
        report(kReportWarning, kLevelSecond, overTitle, text);
      }
    } else if (DdrWhole(t * 0.01) > DdrWhole(u * 0.01)) {
      report(kReportError, kLevelSecond, overTitle,
             TranslateModuleText(L"Der Sollwert ist kleiner als der Druckverlust im nachfolgenden Regelkreis!"));
    }
  }
  if (a && kvSoll > 1e-10) {
    // Both sides are rounded to three decimals, so a kv lying on the limit of the valve is not
    // reported because of digits beyond that.
    if (HzRoundTo(a->getKvMax(), 3) < HzRoundTo(kvSoll, 3))
      report(kReportError, kLevelSecond, L"Überschreitung Kv(max)-Wert",
             TranslateModuleText(L"Der gesuchte kv-Wert ist größer als der Kv(Max)-Wert dieser Armatur."));
    else if (HzRoundTo(a->getKvMin(), 3) > HzRoundTo(kvSoll, 3))
      report(kReportError, kLevelThird, L"Unterschreitung Kv(min)-Wert",
             TranslateModuleText(L"Der gesuchte kv-Wert ist kleiner als der Kv(Min)-Wert dieser Armatur."));
  }
  const wchar_t* unsuitable = L"Ungeeignete Ventilauswahl";
  if (getSubType() == kReglerDFR && (armatur.nId < 1 || armatur.nDN < 1)) {
    CString extra;
    extra.Format(TranslateModuleText(L"Der gesuchte Differenzdruck- und Durchflussregler erfordert eine Einstellung "
                                     L"von %.3f %s"),
                 volumeFlow(), HzUnit(L"m³/h").GetString());
    reportNoValveFound(AT_DIFFDRUCKREGLER_DFR, extra);
  }
  // checkArrangement sets nEinstellung to -1 before the search, so a negative value here means
  // that a valve was found but no setting for it.
  if (a && armatur.nEinstellung < 0)
    report(kReportError, kLevelFifth, unsuitable,
           TranslateModuleText(L"Es konnte kein passende Einstellung für den Differenzdruckregler gefunden "
                               L"werden.\nAbhilfe: Vorauswahl um passende Armaturenreihen erweitern."));
  const bool catalogue = canUseCatalogue();
  // Only reported if the catalogue had something to offer; a neutral controller is covered by the
  // kv(max) check below.
  if (catalogue && !a)
    report(kReportError, kLevelFourth, unsuitable,
           TranslateModuleText(L"Es konnte kein passender Differenzdruckregler gefunden werden.\nAbhilfe: Vorauswahl "
                               L"um passende Armaturenreihen erweitern."));
  if (!catalogue && kvMaxNeutral < 1e-10)
    report(kReportWarning, kLevelSecond, L"Fehlende Kv-Wertangabe",
           TranslateModuleText(L"Neutraler Differenzdruckregler hat keine Angabe zu kv(Max)."));
}

bool HzDiffDruckregler::getSettingText(CString& text) const {
  // A neutral component has no setting scale, so the ideal pressure in Pa is shown instead. For a
  // sensor that value is 0.
  if (!getKatalogArmatur()) {
    text.Format(L"%.0f %s", getIdealSetting(), HzUnit(L"Pa").GetString());
  } else if (getSubType() == kReglerDFR) {
    text = Katalog().getEinstellungDDR_DFR(armatur, kvSoll, volumeFlow());
  } else if (getSubType() == kRegler) {
    text = Katalog().getEinstellungDDR(armatur, kvSoll);
  } else {
    text = Katalog().getEinstellung(armatur);
  }
  return true;
}

bool HzDiffDruckregler::getArmaturDescription(CString& text) const {
  if (!isController()) return false;
  const CString m3h = HzUnit(L"m³/h"), pa = HzUnit(L"Pa");
  CString values;
  // With a catalogue controller the text lists the set point, the kv range and kv(Soll); otherwise
  // the stored kv(max) and the set point have to do.
  if (const vxArmaturDDR* d = getKatalogRegler()) {
    text = Katalog().getManufacturer(armatur) + L", " + Katalog().getModelType(armatur) + L", " +
           Katalog().getAusfuehrung(armatur, L", ") + L" ";
    if (hasArmatur()) {
      CString dn;
      dn.Format(TranslateModuleText(L"DN %d"), armatur.nDN);
      text += dn;
    }
    values.Format(L"%.0f %s\n%s: %.2f %s\n%s: %.2f %s\n%s: %.2f %s", getDiffPressureLoss(), pa.GetString(),
                  TranslateModuleText(L"kv(Min)").GetString(), d->getKvMin(), m3h.GetString(),
                  TranslateModuleText(L"kv(Max)").GetString(), d->getKvMax(), m3h.GetString(),
                  TranslateModuleText(L"kv(Soll)").GetString(), kvSoll, m3h.GetString());
  } else {
    text = getDisplayName();
    values.Format(L"%s: %.3f %s\n%s: %.0f %s", TranslateModuleText(L"kv(Max)").GetString(),
                  static_cast<double>(kvMaxNeutral), m3h.GetString(), TranslateModuleText(L"dp(Soll)").GetString(),
                  getDiffPressureLoss(), pa.GetString());
  }
  text += L"\n" + values;
  return true;
}

bool HzDiffDruckregler::getResultLine(CString& text) const {
  CString valve;
  if (getKatalogArmatur()) {
    CString dn;
    dn.Format(TranslateModuleText(L"DN %d"), armatur.nDN);
    valve = Katalog().getModelType(armatur) + L" " + dn;
  } else {
    // The line is still produced without a valve, so a neutral component also appears in the
    // result table.
    valve = TranslateModuleText(L"ohne Herstellerangabe");
  }
  CString setting;
  getSettingText(setting);
  const CString pa = HzUnit(L"Pa");
  const CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  if (isController()) {
    // The fixed widths form the table columns, and sensors have fewer of them than controllers. A
    // change in width must be matched wherever the column heads are written.
    text.Format(L"%6ld   %8.0f %s   %6.0f %s   %8.0f %s   %8.3f     %-16s%-80s", static_cast<long>(getNumber()),
                getDiffPressureLoss(), pa.GetString(), getPDeviation(), pa.GetString(),
                static_cast<double>(r.settingLoss), pa.GetString(), kvIst, setting.GetString(), valve.GetString());
  } else {
    const vxArmatur* a = getKatalogArmatur();
    text.Format(L"%6ld   %6.0f %s   %8.3f     %-16s%-80s", static_cast<long>(getNumber()), r.getPressureLoss(),
                pa.GetString(), a ? a->getKvs() : 0.0, setting.GetString(), valve.GetString());
  }
  return true;
}

bool HzDiffDruckregler::addBillOfMaterials(StListeClass& list) {
  if (!hasOwnBillOfMaterials()) return false;
  // A catalogue valve brings its own bill entry. The lines below are for neutral components:
  // description with set point and kv(Soll), connection hint, dimension, and then the lines of the
  // configured article set.
  if (getKatalogArmatur()) return addArmaturBillOfMaterials(armatur, list);
  CString dimensionText;
  const int dn = getDimensionText(dimensionText);
  CString description = getDisplayName();
  const double s = getDiffPressureLoss();
  if (isController() && s > 0) {
    CString values;
    values.Format(L"\n%s %.0f %s\n%s %.1f %s", TranslateModuleText(L"Sollwert").GetString(), s,
                  HzUnit(L"Pa").GetString(), TranslateModuleText(L"kv(Soll)").GetString(), kvSoll,
                  HzUnit(L"m³/h").GetString());
    description += values;
  }
  addOwnBillLine(list, description + L"\n" + getConnectionMaterialHint(), dimensionText, dn);
  const CHzKonfiguration& config = DdrSettings();
  addArtikelSetLines(list, config.catalogueKey, config.catalogueName, 1.0);
  return true;
}

bool HzDiffDruckregler::readLegacyXData() {
  // The fields return to "not given" before reading, so a missing or unknown record leaves no
  // values from earlier.
  setPointUser = -1.0f;
  pDeviation = kvMaxNeutral = 0.0f;
  std::vector<unsigned char> bytes;
  if (!ReadHzLegacyBytes(getId(), bytes)) return false;
  // Little-endian floats at fixed offsets; bytes a short record does not hold count as 0.
  auto floats = [&](size_t offset) {
    unsigned char block[12] = {};
    std::memcpy(block, bytes.data() + offset, std::min<size_t>(sizeof block, bytes.size() - offset));
    float v[3];
    std::memcpy(v, block, sizeof v);
    setPointUser = v[0];
    pDeviation = v[1];
    kvMaxNeutral = v[2];
  };
  // The record's size identifies its layout. In the two long layouts the three floats are the last
  // 12 bytes: 504 - 12 = 492 and 260 - 12 = 248. Sizes that fit no layout return false with the
  // defaults kept.
  if (bytes.size() == 504) {
    floats(492);
  } else if (bytes.size() == 260) {
    floats(248);
  } else if (bytes.size() <= 12) {
    floats(0);
  } else if (bytes.size() <= 16) {
    // Records of 13 to 16 bytes hold the set point as one double in the first 8 bytes; the two
    // other values keep their default of 0.
    unsigned char block[8] = {};
    std::memcpy(block, bytes.data(), sizeof block);
    double d = 0;
    std::memcpy(&d, block, sizeof d);
    // The range is tested before narrowing, because a double beyond the range of float has no
    // defined result in the conversion.
    setPointUser = std::isfinite(d) && std::fabs(d) < 3e38 ? static_cast<float>(d) : -1.0f;
  } else {
    return false;
  }
  // Bytes that are no number leave the value not given.
  if (!std::isfinite(setPointUser)) setPointUser = -1.0f;
  if (!std::isfinite(pDeviation)) pDeviation = 0.0f;
  if (!std::isfinite(kvMaxNeutral)) kvMaxNeutral = 0.0f;
  return true;
}
