// The flow regulator and the six-way valve with regulator: the catalogue search by flow, kv(Soll)
// from the balancing, kv(Ist) at the flow, the setting kv of the six-way valve's supply section,
// the reports, texts and labels.
#include "netmodel/HzDurchflussRegler.h"

#include <algorithm>
#include <cmath>

#include <afx/tchar.h>
#include <corebase/Translation.h>
#include <corebase/vxAttribute.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/LabelInfo.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetAnschluss.h>
#include <netframework/vxNetTecManager.h>
#include <vdiparts/HzArmaturContainer.h>

#include "heatnet/TypeCodes.h"

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzNetLabel.h"
#include "heatnet/HzValveLimits.h"
#include "heatnet/ValveHydraulics.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "heatnet/HzReportLevels.h"

using namespace vxVDIArmaturen;

namespace {

// Without a configuration the regulator behaves as if no balancing were running.
bool RegulatorBalancing() {
  const CHzKonfiguration* c = GetHzKonfiguration();
  return c && c->balancingInProgress;
}

}  // namespace

HzDurchflussRegler::HzDurchflussRegler(const CString& id) : HzKatalogArmatur(id, HZ_DURCHFLUSSREGLER) {}

vxNetBauteil* HzDurchflussRegler::create(const CString& id) { return new (std::nothrow) HzDurchflussRegler(id); }

// Six-way valve and plain regulator have separate catalogue types, so neither the search nor a
// manual choice can mix them up.
int HzDurchflussRegler::getValveType() const {
  return isSechswegeventil() ? AT_SECHSWEGEVENTIL_DFR : AT_DURCHFLUSSREGLER;
}

// The two-element design arrays hold one entry per net kind, addressed through HzNetKindIndex(),
// because a six-way valve serves two nets with different flows.
void HzDurchflussRegler::setDefaults() {
  armatur.clear();
  dimension.reset();
  setSubType(kDurchflussregler);
  designMassFlow[0] = designMassFlow[1] = 0.0;
  designDn[0] = designDn[1] = 0;
  additionalKv = 0.0;
  setLinked(true);
}

// The order of the fields must match writeBauteilXData: two mass flows, two nominal widths, then
// the additional kv. Filers of another type carry none of them, so reading ends successfully after
// the base class part.
bool HzDurchflussRegler::readXData(vxDbXDataFiler& filer) {
  if (!HzKatalogArmatur::readXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return true;
  double m[2] = {0, 0}, kv = 0;
  int32_t dn[2] = {0, 0};
  // Everything is read into local variables first, so a failure midway leaves the object's design
  // values as they were.
  if (!filer.readDouble(m[0]) || !filer.readDouble(m[1]) || !filer.readInt32(dn[0]) || !filer.readInt32(dn[1]) ||
      !filer.readDouble(kv))
    return false;
  for (int i = 0; i < 2; ++i) {
    // A stored NaN or infinity becomes 0; otherwise it would pass through std::max into the search
    // flow in checkArrangement.
    designMassFlow[i] = std::isfinite(m[i]) ? m[i] : 0.0;
    designDn[i] = dn[i];
  }
  additionalKv = std::isfinite(kv) ? kv : 0.0;
  return true;
}

// The single writes are not checked one by one; the filer's status at the end answers for all of
// them. A change of order or type here needs the same change in readXData.
bool HzDurchflussRegler::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!HzKatalogArmatur::writeBauteilXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftBauteil) {
    filer.writeDouble(designMassFlow[0]);
    filer.writeDouble(designMassFlow[1]);
    filer.writeInt32(designDn[0]);
    filer.writeInt32(designDn[1]);
    filer.writeDouble(additionalKv);
  }
  return filer.status();
}

bool HzDurchflussRegler::readParameterValues() {
  CString value;
  return GetElementAttributeText(getId(), MakeNetKindKey(L"VX_HT_ELEMENT_DN"), value) && !value.IsEmpty();
}

CString HzDurchflussRegler::getLabelElementKey() const { return MakeNetKindKey(L"VX_HT_VALVE_FLOWRATE_CONTROLLER"); }

// The list is built once for all regulators. The six-way valve gets its own table with three more
// rows: design nominal width, design mass flow and additional kv.
CLabelInfoArmaturList& HzDurchflussRegler::getLabelInfos() {
  static CLabelInfoArmaturList list;
  static HzLabelTables tables{list};
  if (tables.needsBuild()) {
    using namespace HzValveLabelRows;
    const HzLabelRow kv{L"@Label@Kv-Wert", L"VX_HT_KV_VALUE", 52, 0};
    const HzLabelRow extraKv{L"@Label@Zusätzlicher Kv-Wert", L"VX_HT_ADDITIONAL_KV_VALUE", 52, 0};
    const HzLabelRow kvTarget{L"@Label@Ziel-Kv-Wert", L"VX_HT_KV_VALUE_TARGET", 51, 0};
    const HzLabelRow setting{L"@Label@Einstellung", L"VX_HT_ELEMENT_SETTING", 62, 0};
    AddHzLabelTable(list, L"@Label-Element@Durchflussregler (DFR)", HZ_DURCHFLUSSREGLER, {},
                    {kNennweite, kDruckverlust, kMassenstrom, kVolumenstrom, kDichte, kv, kvTarget, setting,
                     kHersteller, kModell, kTyp, kArtikelnummer});
    AddHzLabelTable(
        list, L"@Label-Element@Sechswegearmatur mit DFR", HZ_DURCHFLUSSREGLER, {kSechswegeventil},
        {kNennweite, kAuslegungsnennweite, kDruckverlust, kMassenstrom, kAuslegungsmassenstrom, kVolumenstrom, kDichte,
         kv, extraKv, kvTarget, setting, kHersteller, kModell, kTyp, kArtikelnummer});
  }
  return list;
}

bool HzDurchflussRegler::fillLabelAttribute(vxAttribute& attribute) {
  PrepareHzLabelAttribute(*this, attribute);
  auto is = [&](const wchar_t* key, const wchar_t* shortCode) { return HzIsLabelKey(attribute, key, shortCode); };
  auto number = [&](double value, int unit, int conversion, int decimals) {
    return HzSetLabelNumber(attribute, value, unit, conversion, decimals);
  };
  // The target kv is answered before fillArmaturLabel gets the attribute, so its own unit and
  // three decimals apply.
  if (is(L"VX_HT_KV_VALUE_TARGET", L"KVSOLL")) return number(kvSoll, 15001, 15001, 3);
  if (fillArmaturLabel(attribute, kvIst, 2)) return true;
  if (is(L"VX_HT_DESIGN_ELEMENT_DN", nullptr)) {
    CString dn;
    // Shows the width checkArrangement stored for the current net kind, not the one of the other
    // net.
    dn.Format(L"%d", designDn[HzNetKindIndex()]);
    attribute.setText(dn);
    return true;
  }
  if (is(L"VX_HT_DESIGN_MASSFLOWRATE", nullptr))
    return number(std::max(designMassFlow[0], designMassFlow[1]), 16001, 1000000, 1);
  if (is(L"VX_HT_ADDITIONAL_KV_VALUE", nullptr)) return number(additionalKv, 15001, 1000000, 3);
  if (is(L"VX_HT_PRESSURE_DIFFERENCE", nullptr)) {
    if (!isSechswegeventil()) return number(sectionRecord().settingLoss, 19001, 1000000, 1);
    // The six-way valve: the loss of its supply section's record, whether from a combined setting
    // kv or an additional kv alone, or of its own section's.
    vxNetTeilstrecke* supply = supplySection();
    // Where no supply section can be found, the record of the valve's own section stands in. The
    // two losses are added because prepareCalculation may enter the kv either as a setting or as a
    // plain kv.
    const CHzDruckverlustDaten& r = supply ? getDruckverlustDaten(supply) : sectionRecord();
    return number(r.settingLoss + r.kvLoss, 19001, 1000000, 1);
  }
  return vxNetBauteil::fillLabelAttribute(attribute);
}

const vxArmaturDFR* HzDurchflussRegler::getRegler() const { return RnArmaturContainer::getDFR(getKatalogArmatur()); }

bool HzDurchflussRegler::getArmaturDescription(CString& text) const {
  text = describeArmatur(L"Durchflussregler");
  return true;
}

bool HzDurchflussRegler::getResultLine(CString& text) const {
  // The own record is enough here, since prepareCalculation copies the record it filled last into
  // it.
  const CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  const double V = r.getVolumeFlow();
  // Range, least pressure difference, marker and valve text from the regulator, also the part
  // of a six-way valve with regulator.
  const vxArmaturDFR* dfr = getRegler();
  const double lo = dfr ? HzRoundTo(dfr->getFlowRateMin(), 3) : 0.0,
               hi = dfr ? HzRoundTo(dfr->getFlowRateMax(), 3) : 0.0;
  const double v3 = HzRoundTo(V, 3);
  // Flow and limits are compared at three decimals, as they are printed: 0.8004 m³/h against an
  // upper limit of 0.800 gets no mark. Without a regulator there is no mark either.
  const bool outside = dfr && (v3 < lo || v3 > hi);
  double kvAtFlow = 0.0;
  // Calculated separately from kvIst, which during the balancing merely repeats kvSoll. The line
  // can thus show both the kv possible at this flow and the one used.
  Katalog().getKvMaxDFR(armatur, V, r.density, kvAtFlow);
  CString setting;
  getSettingText(setting);
  const CString m3h = HzUnit(L"m³/h"), pa = HzUnit(L"Pa");
  const CString valve = dfr ? shortArmaturText() : TranslateModuleText(L"ohne Herstellerangabe");
  // The catalogue's working pressure is multiplied by 100 for the Pa column, so 160 is printed as
  // 16000. Without a regulator, range and working pressure appear as zero.
  text.Format(L"%6ld  %s%6.3f %s %6.3f...%6.3f %s %8.0f %s %6.3f %s %8.0f %s %6.3f %s   %-9s %s",
              static_cast<long>(getNumber()), outside ? L"!" : L" ", V, m3h.GetString(), lo, hi, m3h.GetString(),
              dfr ? dfr->getWirkdruck() * 100.0 : 0.0, pa.GetString(), kvAtFlow, m3h.GetString(), r.settingLoss,
              pa.GetString(), kvIst, m3h.GetString(), setting.GetString(), valve.GetString());
  return true;
}

// Derives the wanted kv from the flow in the section's record, which must therefore be known
// already.
void HzDurchflussRegler::setDesignPressureDifference(double pressure) {
  CHzDruckverlustDaten& r = sectionRecord();
  throttlePressure = pressure;
  kvSoll = CalcKvFromPressureLoss(r.getVolumeFlow(), pressure, r.density);
  // The six-way valve works with two decimals, as prepareCalculation does when it combines the kv
  // values: 0.637 becomes 0.64. Rounding comes before storing, so member and record agree.
  if (isSechswegeventil()) kvSoll = HzRoundTo(kvSoll, 2);
  r.setKvEinstellung(kvSoll);
}

// A choice of the other kind is refused and leaves the stored valve untouched. An accepted one is
// marked local, which restricts checkArrangement to finding its setting.
bool HzDurchflussRegler::takeArmaturSelection(void* selection) {
  const auto* sel = static_cast<const ArmaturSelection*>(selection);
  if (!sel || sel->nTyp != getValveType()) return false;
  armatur.nId = _wtoi(sel->sId);
  armatur.nLokal = 1;
  return true;
}

// Without data, or with any other type text, the part becomes a plain regulator. The valve is
// cleared before resetCalculation, because that method on its own would keep the valve's id.
// Design flows, design widths and additional kv are not reset here.
bool HzDurchflussRegler::setTecData(vxNetTecData* tecData) {
  vxNetBauteil::setTecData(tecData);
  CString type = tecData ? tecData->getTypeText() : CString();
  type.Trim();
  setSubType(type.CompareNoCase(L"SECHSWEGEVENTIL") == 0 ? kSechswegeventil : kDurchflussregler);
  throttlePressure = kvSoll = kvIst = 0.0;
  armatur.clear();
  resetCalculation();
  return true;
}

// Losses are kept per section, because a six-way valve touches several sections with different
// flows. Without a section the valve's own record is returned, so callers get a usable reference
// in either case.
CHzDruckverlustDaten& HzDurchflussRegler::getDruckverlustDaten(const vxNetTeilstrecke* section) {
  if (!section) return getOwnDruckverlustDaten();
  return GetDruckverlustDaten(m_sectionLossData, section);
}

CHzDruckverlustDaten& HzDurchflussRegler::sectionRecord() { return getDruckverlustDaten(getTeilstrecke()); }

// Shares the lookup with the non-const version; const callers receive the record for reading only.
const CHzDruckverlustDaten& HzDurchflussRegler::sectionRecord() const {
  return const_cast<HzDurchflussRegler*>(this)->sectionRecord();
}

// The result can be null, and both callers, the label and prepareCalculation, test for it.
vxNetTeilstrecke* HzDurchflussRegler::supplySection() const { return FindHzSupplySection(*this); }

// Searches by flow instead of kv, as a regulator is set to a flow. It clears the old setting,
// fixes the nominal width, searches, and then derives kvIst and the design width. selectArmatur
// and prepareCalculation rely on these results.
bool HzDurchflussRegler::checkArrangement() {
  CHzDruckverlustDaten& r = sectionRecord();
  kvIst = 0.0;
  armatur.nEinstellung = armatur.nTyp = -1;
  const bool dnFixed = getGivenNennweite() != 0;
  armatur.nDN = dnFixed ? getGivenNennweite() : r.DN;
  // A locally chosen valve the catalogue no longer knows is dropped, so the branch below falls to
  // the global search instead of looking for a setting of a missing model.
  if (armatur.nId > 0 && armatur.nLokal == 1 && !Katalog().getArmaturenModell(armatur)) {
    armatur.nId = armatur.nLokal = 0;
    armatur.nEinstellung = armatur.nTyp = -1;
  }
  const double V = r.getVolumeFlow();
  // The six-way valve is sized for the larger of its two nets: 300 and 500 kg/h at 1000 kg/m³ give
  // 0.5 m³/h. These flows come from prepareCalculation or from the stored data, not from the
  // present section. A density of zero gives flow 0 instead of a division by zero.
  const double searchFlow =
      isSechswegeventil() ? (r.density > 0 ? std::max(designMassFlow[0], designMassFlow[1]) / r.density : 0.0) : V;
  HzArmaturContainer& c = Katalog();
  if (armatur.nId > 0 && armatur.nLokal == 1)
    c.findLocalDurchflussregler(searchFlow, armatur, getValveType(), dnFixed);
  else
    c.findGlobalDurchflussregler(searchFlow, armatur, getValveType(), dnFixed);
  // During the balancing the regulator is assumed to meet kvSoll. Otherwise its kv is determined
  // at the section's actual flow V, not at the search flow.
  if (RegulatorBalancing() && kvSoll > 0.00001)
    kvIst = kvSoll;
  else
    c.getKvMaxDFR(armatur, V, r.density, kvIst);
  // The given width comes first, then that of the valve found, and last the width from the
  // section's record.
  designDn[HzNetKindIndex()] =
      dnFixed ? getGivenNennweite() : (armatur.nId > 0 && armatur.nDN > 0 ? armatur.nDN : r.DN);
  return true;
}

// Enters the kv the network calculation is to use. A plain regulator puts it into the record of
// the section passed in; a six-way valve puts it into the record of its supply section, whichever
// section was passed.
void HzDurchflussRegler::prepareCalculation(vxNetTeilstrecke* section) {
  CHzDruckverlustDaten& own = getDruckverlustDaten(section);
  own.clearResults();
  const CHzDruckverlustDaten* last = &own;
  if (!isSechswegeventil()) {
    own.setKvEinstellung(RegulatorBalancing() && kvSoll > 0.00001 ? kvSoll : kvIst);
  } else if (vxNetTeilstrecke* supply = supplySection()) {
    CHzDruckverlustDaten& r = getDruckverlustDaten(supply);
    r.clearResults();
    const vxArmatur* a = getKatalogArmatur();
    const double catalogueKvs = a ? a->getKvs() : 0.0;
    // The fixed resistance is the catalogue kvs when a valve exists, and the additional kv only
    // when there is none.
    const double k = HzRoundTo(a ? catalogueKvs : additionalKv, 2);
    // Two resistances in series add up as 1/kv²: 4 and 3 give 1/16 + 1/9 = 25/144 and so a kv of
    // 2.4, smaller than either part. Neither value may be zero, hence the tests at the calls.
    auto series = [&](double second) {
      return static_cast<float>(std::sqrt(1.0 / (1.0 / (k * k) + 1.0 / (second * second))));
    };
    if (catalogueKvs > 0.00001 || additionalKv > 0.00001) {
      // The wanted kv applies during the balancing, the reached one afterwards. If neither can be
      // combined, the additional kv alone is entered as a plain kv, whose loss is then found in
      // kvLoss instead of settingLoss.
      if (RegulatorBalancing() && kvSoll > 0.00001 && k > 0)
        r.setKvEinstellung(series(HzRoundTo(kvSoll, 2)));
      else if (kvIst > 0.00001 && k > 0)
        r.setKvEinstellung(series(kvIst));
      else if (additionalKv > 0.00001)
        r.setKv(additionalKv);
    }
    // Remembers the flow for the current net kind only. The other entry keeps the value from its
    // own net, which is how checkArrangement can size for the larger of both.
    designMassFlow[HzNetKindIndex()] = static_cast<float>(r.getVolumeFlow() * r.density);
    last = &r;
  }
  // Code that reads only the own record, such as getResultLine, thereby sees the section
  // calculated last. The comparison skips the copy when that record already is the own one.
  if (last != &getOwnDruckverlustDaten()) getOwnDruckverlustDaten() = *last;
}

// Besides the valve's id, the design flows and widths stay, since they must outlast the
// calculation of one net until the other is calculated.
void HzDurchflussRegler::resetCalculation() {
  vxNetBauteil::resetCalculation();
  armatur.nDN = 0;
  armatur.nEinstellung = armatur.nTyp = -1;
  throttlePressure = kvSoll = kvIst = 0.0;
}

// With a given width the common rule for fittings decides. Otherwise the valve takes the larger of
// the two connections facing it, and the result is -4 if a side has no neighbour or the neighbour
// has no dimension.
int16_t HzDurchflussRegler::assignDimension() {
  vxNetBauteil* neighbours[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) getConnectedBauteil(i, neighbours[i]);
  if (getGivenNennweite() != 0) return assignDimensionFromNeighbours();
  const SDim* facing[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    facing[i] = neighbours[i] ? neighbours[i]->getConnectionDimension(this) : nullptr;
    if (!facing[i]) return -4;
  }
  // Between DN 20 and DN 25 the 25 is taken; at equal width it is the second side.
  const SDim& larger = facing[0]->DN > facing[1]->DN ? *facing[0] : *facing[1];
  if (larger.DN != dimension.DN) {
    // A connection may name a separate width for fittings, which then goes before its pipe width:
    // DN 25 with fitting width 20 makes a DN 20 valve, while the inner diameter stays that of the
    // connection.
    dimension.DN = dimension.armatur = larger.armatur > 0 ? larger.armatur : larger.DN;
    dimension.di = larger.di;
    dimension.name.Format(TranslateModuleText(L"DN %d"), dimension.DN);
  }
  return static_cast<int16_t>(dimension.DN);
}

// Reports on what checkArrangement found. A missing valve or setting ends the method; the two
// checks after that are independent, so both reports can appear for one valve.
void HzDurchflussRegler::selectArmatur() {
  const vxArmatur* a = getKatalogArmatur();
  const CHzDruckverlustDaten& r = sectionRecord();
  const double V = r.getVolumeFlow();
  if (a) CheckVdi3805Limits(this, GetOwnerFluidTemperature(this), r.getPressureLoss(), a);
  const CString m3h = HzUnit(L"m³/h");
  const wchar_t* unsuitable = L"Ungeeignete Ventilauswahl";
  if (armatur.nId < 1 || armatur.nDN < 1) {
    // Counted by the code of its own kind.
    CString extra;
    extra.Format(L"Der gesuchte Durchflussregler erfordert eine Einstellung von %.3f %s", V, m3h.GetString());
    reportNoValveFound(getValveType(), extra);
    return;
  }
  if (armatur.nEinstellung < 0) {
    report(kReportError, kLevelFifth, unsuitable,
           TranslateModuleText(L"Zu dieser Armatur konnte keine passende Einstellung gefunden werden!"));
    return;
  }
  CString text;
  // During the balancing kvIst was set equal to a usable kvSoll, so this report then stays out.
  if (HzRoundTo(kvSoll, 3) > HzRoundTo(kvIst, 3)) {
    text.Format(TranslateModuleText(L"Der gesuchte kv(Soll) %.3f %s (kv(Ist) %.3f %s) kann nicht erreicht werden. Es "
                                    L"müsste eine durchlässigere Armatur gewählt werden."),
                kvSoll, m3h.GetString(), kvIst, m3h.GetString());
    report(kReportError, kLevelSixth, unsuitable, text);
  }
  if (const auto* dfr = dynamic_cast<const vxArmaturDFR*>(a); dfr && V > 0.001) {
    const float m = static_cast<float>(HzRoundTo(dfr->getFlowRateMin(), 2));
    // The flow may lie up to about ten percent below the smallest setting: with 0.15 m³/h as the
    // smallest, a flow of 0.10 gives 0.11 and is reported. Flows up to 0.001 m³/h count as none
    // and are not checked.
    if (HzRoundTo(V * 1.1, 2) < m) {
      text.Format(TranslateModuleText(L"Die gefundene Einstellung (%.3f %s) unterschreitet den kleinsten Einstellwert "
                                      L"(%.3f %s).\nEs sollte eine Armatur mit passendem Einstellbereich eingesetzt "
                                      L"werden."),
                  V, m3h.GetString(), dfr->getFlowRateMin(), m3h.GetString());
      report(kReportError, kHzLevelDesign, L"Unterschreitung kleinster Einstellwert", text);
    }
  }
}
