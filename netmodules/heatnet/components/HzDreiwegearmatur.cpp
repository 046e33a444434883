// The three-way control valve (mixing, diverting, counterpart) and the two-way control valve: kind,
// authority, preparation from the circuit's sections, checks, texts, labels and bill.
#include <algorithm>
#include <cmath>

#include <afx/tchar.h>
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/LabelInfo.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxNetAnschluss.h>
#include <netframework/vxNetTecManager.h>
#include <vdiparts/HzArmaturContainer.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzNetLabel.h"
#include "heatnet/HzValveLimits.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/HzKatalogArmatur.h"
#include "netmodel/HzRegelarmatur.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "heatnet/HzReportLevels.h"

using namespace vxVDIArmaturen;

namespace {

// The label rows both control valves add: their design pair and kvs.
const HzLabelRow kRegelVorlauf{L"@Label@VL-Auslegungstemperatur", L"VX_HT_DESIGN_TEMPERATURE_SUPPLY", 42, 1};
const HzLabelRow kRegelRuecklauf{L"@Label@RL-Auslegungstemperatur", L"VX_HT_DESIGN_TEMPERATURE_RETURN", 43, 1};
const HzLabelRow kRegelKv{L"@Label@Kv-Wert", L"VX_HT_KV_VALUE", 47, 1};

// The record's flow (m³/h, single precision as the valve tables take it).
double RegelFlow(const CHzDruckverlustDaten& r) { return static_cast<float>(r.velocity * r.crossSection * 3600.0f); }

// Temperatures are kept in Kelvin and shown in °C with one decimal: 343.15 becomes 70.0.
CString RegelTemperatureText(const wchar_t* caption, double kelvin) {
  CString text;
  text.Format(L"%s=%.1f%s", TranslateModuleText(caption).GetString(), kelvin - 273.15,
              vxTranslation::TranslateUnits(L"°C").GetString());
  return text;
}

}  // namespace

// ---------------------------------------------------------------- three-way valve

HzDreiwegearmatur::HzDreiwegearmatur(const CString& id) : HzRegelarmatur(id, HZ_DREIWEGEARMATUR) {
  setSubType(kMischer);
}

vxNetBauteil* HzDreiwegearmatur::create(const CString& id) { return new (std::nothrow) HzDreiwegearmatur(id); }

int HzDreiwegearmatur::valveType() const {
  // Everything except the diverting kind counts as a mixing valve in the catalogue, the
  // counterpart included.
  return getSubType() == kVerteiler ? AT_DREIWEGE_VERTEILVENTIL : AT_DREIWEGE_MISCHVENTIL;
}

CString HzDreiwegearmatur::typeName() const { return GetDreiwegeArtName(getSubType()); }

// The authority sets the valve's loss against that of one circuit side. In arrangement 2 this is
// the primary side, in the others the secondary side. Without a circuit there is no side to
// measure against and the result is 0.
double HzDreiwegearmatur::getAuthority(double dpValve) const {
  if (!circuitNode) return 0.0;
  return authorityOver(circuitNode->getAnordnung() == 2 ? primaryPressureLoss : secondaryPressureLoss, dpValve);
}

bool HzDreiwegearmatur::getDesignTemperatures(CHzTemperaturPaar& pair) const {
  // The own design pair is used only if it is valid; the choice is left to ownOrSectionPair. The
  // return value tells whether the resulting pair is set at all, not whether it is valid, so
  // getSettingText tests isValid as well.
  pair = ownOrSectionPair(designPair().isValid());
  return pair.isSet();
}

void HzDreiwegearmatur::setDefaults() {
  HzRegelarmatur::setDefaults();
  // Set after the base class defaults, so the component starts as a mixer, as it does from the
  // constructor.
  setSubType(kMischer);
}

bool HzDreiwegearmatur::setTecData(vxNetTecData* tecData) {
  HzRegelarmatur::setTecData(tecData);
  CString kind = tecData ? tecData->getSubtypeText() : CString();
  kind.Trim();
  // Without a kind the designation decides: one containing "Mischventil" gives a mixer, anything
  // else the counterpart. A missing record also ends here and gives the counterpart. If a kind is
  // present, the type flag is tested before "DISTRIB", so a flagged record is a counterpart even
  // if its kind says diverting.
  if (kind.IsEmpty())
    setSubType(tecData && tecData->getBezeichnung().Find(L"Mischventil") >= 0 ? kMischer : kGegenbauteil);
  else if (tecData && tecData->getTypeFlag())
    setSubType(kGegenbauteil);
  else if (kind.CompareNoCase(L"DISTRIB") == 0)
    setSubType(kVerteiler);
  else
    setSubType(kMischer);
  return true;
}

bool HzDreiwegearmatur::readParameterValues() {
  double values[2] = {0, 0};
  bool counted = false;
  const wchar_t* keys[2] = {L"VX_HT_DESIGN_TEMPERATURE_SUPPLY", L"VX_HT_DESIGN_TEMPERATURE_RETURN"};
  for (int i = 0; i < 2; ++i) {
    double v = 0;
    // Values that are missing, not finite or practically 0 count as not given. One usable value is
    // enough to set the pair; the other side then enters it as 0.
    if (ReadElementAttributeDouble(getId(), MakeNetKindKey(keys[i]), 5001, v) && std::isfinite(v) &&
        std::fabs(v) > 1e-10) {
      values[i] = v;
      counted = true;
    }
  }
  // Without a usable value the present design pair stays untouched.
  if (!counted) return false;
  CHzTemperaturPaar pair;
  pair.supply = values[0];
  pair.ret = values[1];
  setDesignTemperaturePair(pair);
  return true;
}

CString HzDreiwegearmatur::getLabelElementKey() const {
  // The counterpart gets an empty key, since it has no label element of its own.
  return getSubType() == kMischer || getSubType() == kVerteiler ? MakeNetKindKey(L"VX_HT_VALVE_CONTROL_THREE_WAY")
                                                                : CString();
}

CLabelInfoArmaturList& HzDreiwegearmatur::getLabelInfos() {
  static CLabelInfoArmaturList list;
  static HzLabelTables tables{list};
  if (tables.needsBuild()) {
    using namespace HzValveLabelRows;
    AddHzLabelTable(list, L"@Label-Element@Dreiwege-Regelarmatur", HZ_DREIWEGEARMATUR, {},
                    {kNennweite, kDruckverlust, kRegelVorlauf, kRegelRuecklauf, kRegelKv, kHersteller, kModell, kTyp,
                     kArtikelnummer});
  }
  return list;
}

// Marks each connection by the section behind it: 0 for the first, 1 for the second. Connections
// leading to other sections keep their mark. prepareCalculation later compares these marks with
// the medium side of a section, so the order of the two arguments matters.
void HzDreiwegearmatur::assignSupplyReturnSides(vxNetTeilstrecke* first, vxNetTeilstrecke* second) {
  for (int i = 0; i < getAnschlussCount(); ++i) {
    vxNetAnschluss* c = getAnschlussAt(i);
    const vxNetTeilstrecke* s = c && c->connected ? c->connected->getTeilstrecke() : nullptr;
    if (s && s == first)
      c->flowDirection = 0;
    else if (s && s == second)
      c->flowDirection = 1;
  }
}

bool HzDreiwegearmatur::getArmaturDescription(CString& text) const {
  // The counterpart is described by nothing of its own, which also keeps it out of texts that
  // build on this method.
  if (getSubType() == kGegenbauteil) return false;
  if (hasCatalogueModel()) {
    HzArmaturContainer& c = HzArmaturContainer::instance();
    text = c.getManufacturer(armatur) + L", " + c.getModelType(armatur) + L", " + c.getAusfuehrung(armatur);
  } else {
    text = getDisplayName();
  }
  text += describeValues();
  return true;
}

bool HzDreiwegearmatur::getSettingText(CString& text) const {
  text.Empty();
  // False means there is no circuit. With a circuit the result is true even if the text stays
  // empty, as happens without control or without a valid temperature pair.
  if (!circuitNode) return false;
  CHzTemperaturPaar pair;
  if (!circuitNode->hasRegelung() || !getDesignTemperatures(pair) || !pair.isValid()) return true;
  vxNetTeilstrecke *first = nullptr, *second = nullptr;
  circuitNode->getAdjacentTeilstrecken(this, first, second);
  // The section next to the valve decides which temperature is shown: on the return side the
  // return temperature, otherwise the supply temperature, also if no adjacent section was found.
  if (first && first->getMediumSide() == kHzSideReturn)
    text = RegelTemperatureText(L"@Vorlauftemperatur, geregelt@T(RL,Regel)", pair.ret);
  else
    text = RegelTemperatureText(L"@Vorlauftemperatur, geregelt@T(VL,Regel)", pair.supply);
  return true;
}

CHzDruckverlustDaten& HzDreiwegearmatur::getDruckverlustDaten(const vxNetTeilstrecke* section) {
  // A valve with more than two connections keeps one record per section, because flow and loss
  // differ from branch to branch. With two connections, or without a section, the own record
  // serves.
  if (getAnschlussCount() > 2 && section) return GetDruckverlustDaten(m_sectionRecords, section);
  return getOwnDruckverlustDaten();
}

// Called for each section the valve belongs to. It clears that section's record, works out which
// neighbours are primary and secondary, stores their temperatures and mass flows, and chooses the
// kvs for just one of the sections. The other calls leave a cleared record, so the valve's loss is
// not counted in several branches.
void HzDreiwegearmatur::prepareCalculation(vxNetTeilstrecke* section) {
  if (!section) return;
  CHzDruckverlustDaten& record = getDruckverlustDaten(section);
  record.clearResults();
  auto takeTemperatures = [&](const vxNetTeilstrecke* s) {
    sectionSupplyTemperature = s->getFlux().designSupplyTemperature;
    sectionReturnTemperature = s->getFlux().designReturnTemperature;
  };
  auto choose = [&](bool primary) {
    applySelection(selectKvs(record.DN, RegelFlow(record), record.density, primary), record);
    // The result is copied into the own record as well, because selectArmatur and the kv checks
    // read it there and not in the record of the section.
    getOwnDruckverlustDaten() = record;
  };
  if (!circuitNode) {
    // Without a circuit only a diverting valve with three connections can be prepared; here the
    // marks from the connections replace the knowledge of the circuit.
    if (getSubType() != kVerteiler || getAnschlussCount() != 3) return;
    vxNetTeilstrecke *primary = nullptr, *secondary = nullptr;
    for (int i = 0; i < getAnschlussCount(); ++i) {
      const vxNetAnschluss* c = getAnschlussAt(i);
      vxNetTeilstrecke* s = c && c->connected ? c->connected->getTeilstrecke() : nullptr;
      // A negative flow direction means the connection has no side assigned and cannot be sorted.
      if (!s || c->flowDirection < 0) continue;
      // A connection on the same medium side as the calculated section counts as secondary, one on
      // the other side as primary. If several fall on one side, the last one found is kept.
      if (c->flowDirection == section->getMediumSide())
        secondary = s;
      else
        primary = s;
    }
    if (!primary && !secondary) return;
    if (primary) {
      takeTemperatures(primary);
      primaryMassFlow = primary->getFlux().getMassFlowGlz(-1);
    }
    if (secondary) secondaryMassFlow = secondary->getFlux().getMassFlowGlz(-1);
    // The kvs is chosen only while the primary section itself is being calculated; for the other
    // sections only temperatures and flows are refreshed.
    if (section == primary) choose(false);
    return;
  }
  // The bypass takes no part in sizing the valve. Its record has already been cleared above, so no
  // old loss remains there.
  if (section->getKind() == kHzLineBypass) return;
  vxNetTeilstrecke *first = nullptr, *second = nullptr;
  if (!circuitNode->getAdjacentTeilstrecken(this, first, second) || !first || !second) return;
  const int arrangement = circuitNode->getAnordnung();
  // With two connections the first adjacent section is primary and the second secondary, whatever
  // the arrangement.
  if (getAnschlussCount() == 2) {
    takeTemperatures(first);
    primaryMassFlow = first->getFlux().getMassFlowGlz(-1);
    secondaryMassFlow = second->getFlux().getMassFlowGlz(-1);
    choose(true);
  } else if (getAnschlussCount() == 3) {
    // Arrangement 2 has the first section as primary; in the others the roles are exchanged.
    const vxNetTeilstrecke* p = arrangement == 2 ? first : second;
    const vxNetTeilstrecke* s = arrangement == 2 ? second : first;
    takeTemperatures(p);
    primaryMassFlow = p->getFlux().getMassFlowGlz(-1);
    secondaryMassFlow = s->getFlux().getMassFlowGlz(-1);
    // Whatever the arrangement, the choice is made on the second section, with its flow and
    // density. The flag only tells selectKvs whether to size against the primary side, which is
    // the same distinction getAuthority makes.
    if (section == second) choose(arrangement == 2);
  }
}

void HzDreiwegearmatur::selectArmatur() {
  if (const vxArmatur* a = HzArmaturContainer::instance().getArmatur(armatur))
    CheckVdi3805Limits(this, GetOwnerFluidTemperature(this), getOwnDruckverlustDaten().getPressureLoss(), a);
  // Written as a negated comparison so that a kv that is not a number is reported too. The
  // counterpart is exempt from this warning.
  if (getSubType() != kGegenbauteil && !(getOwnDruckverlustDaten().kv > 0))
    report(kReportWarning, kHzLevelThrottling, L"Fehlende Kv-Wertangabe",
           L"Die Armatur hat keinen Kvs-Wert. Es kann kein Druckverlust ermittelt werden.", false);
}

int16_t HzDreiwegearmatur::assignDimension() {
  // The neighbours are only checked for presence and a dimension; one gap gives -4. The size
  // returned is the design DN and is not derived from them.
  for (int i = 0; i < getAnschlussCount(); ++i) {
    vxNetBauteil* joined = nullptr;
    if (!getConnectedBauteil(i, joined) || !joined || !joined->getConnectionDimension(this)) return -4;
  }
  return static_cast<int16_t>(designDn);
}

bool HzDreiwegearmatur::addBillOfMaterials(StListeClass& list) {
  // The counterpart adds no line of its own to the bill.
  if (!hasOwnBillOfMaterials() || getSubType() == kGegenbauteil) return false;
  CString description;
  getArmaturDescription(description);
  return addRegelBill(list, description);
}

// ---------------------------------------------------------------- two-way valve

HzZweiwegearmatur::HzZweiwegearmatur(const CString& id) : HzRegelarmatur(id, HZ_ZWEIWEGEARMATUR) {}

vxNetBauteil* HzZweiwegearmatur::create(const CString& id) { return new (std::nothrow) HzZweiwegearmatur(id); }

CString HzZweiwegearmatur::typeName() const { return TranslateModuleText(L"Zweiwege-Regelarmatur"); }

// The two-way valve is measured against the primary side in every case, so it needs no circuit for
// this, unlike the three-way valve.
double HzZweiwegearmatur::getAuthority(double dpValve) const { return authorityOver(primaryPressureLoss, dpValve); }

bool HzZweiwegearmatur::getDesignTemperatures(CHzTemperaturPaar& pair) const {
  // Here the spread of the own pair must be valid for it to be used. The method returns true even
  // for an unset pair, so callers have to test the pair themselves, as getSettingText does.
  pair = ownOrSectionPair(designPair().isSpreadValid());
  return true;
}

CString HzZweiwegearmatur::getLabelElementKey() const { return MakeNetKindKey(L"VX_HT_VALVE_CONTROL"); }

CLabelInfoArmaturList& HzZweiwegearmatur::getLabelInfos() {
  static CLabelInfoArmaturList list;
  static HzLabelTables tables{list};
  if (tables.needsBuild()) {
    using namespace HzValveLabelRows;
    AddHzLabelTable(list, L"@Label-Element@Zweiwege-Regelarmatur", HZ_ZWEIWEGEARMATUR, {},
                    {kNennweite, kDruckverlust, kMassenstrom, kVolumenstrom, kDichte, kRegelVorlauf, kRegelRuecklauf,
                     kRegelKv, kHersteller, kModell, kTyp, kArtikelnummer});
  }
  return list;
}

bool HzZweiwegearmatur::getArmaturDescription(CString& text) const {
  // The display name leads and the catalogue data follow it, whereas the three-way valve shows the
  // catalogue data in place of the name.
  text = getDisplayName();
  if (hasCatalogueModel()) {
    HzArmaturContainer& c = HzArmaturContainer::instance();
    text += L", " + c.getManufacturer(armatur) + L", " + c.getModelType(armatur) + L", " + c.getAusfuehrung(armatur);
  }
  text += describeValues();
  return true;
}

bool HzZweiwegearmatur::getSettingText(CString& text) const {
  text.Empty();
  CHzTemperaturPaar pair;
  // Without a controlled circuit or a valid pair the text stays empty, yet the result is true. The
  // supply temperature is shown whichever side the valve sits on.
  if (circuitNode && circuitNode->hasRegelung() && getDesignTemperatures(pair) && pair.isValid())
    text = RegelTemperatureText(L"@Vorlauftemperatur, geregelt@T(VL,Regel)", pair.supply);
  return true;
}

void HzZweiwegearmatur::selectArmatur() {
  if (const vxArmatur* a = HzArmaturContainer::instance().getArmatur(armatur))
    CheckVdi3805Limits(this, GetOwnerFluidTemperature(this), getOwnDruckverlustDaten().getPressureLoss(), a);
  // The beta switch "PAMFIRKYWOLBENTQ" lets the valve stand without an injection circuit.
  CADWrapper* cad = CadInterface::Get();
  // Without a CAD host the switch counts as off, so a missing circuit is then reported.
  const bool beta = cad && cad->isBetaFeatureEnabled(L"PAMFIRKYWOLBENTQ") != 0;
  if (!circuitNode && !beta)
    report(kReportError, kLevelFirst, L"Fehlerhafte hydraulische Schaltung",
           L"Die Armatur ist nur im Zusammenhang mit einer Einspritzschaltung möglich.\nBitte die hydraulische "
           L"Schaltung überprüfen.",
           true);
  // Without a positive kv no loss can be calculated; the negated form also catches a value that is
  // not a number.
  if (!(getOwnDruckverlustDaten().kv > 0))
    report(kReportWarning, kHzLevelThrottling, L"Fehlende Kv-Wertangabe",
           L"Die Armatur hat keinen kvs-Wert. Es kann kein Druckverlust ermittelt werden.", true);
}

void HzZweiwegearmatur::prepareCalculation(vxNetTeilstrecke* section) {
  CHzDruckverlustDaten& record = getOwnDruckverlustDaten();
  // Clearing comes before the section test, so a call without a section still removes old results.
  record.clearResults();
  if (!section) return;
  sectionSupplyTemperature = section->getFlux().designSupplyTemperature;
  sectionReturnTemperature = section->getFlux().designReturnTemperature;
  // Both flows start from the calculated section. If the circuit names a second adjacent section,
  // its flow replaces the secondary one: 500 here and 800 there give primary 500 and secondary
  // 800. Without a circuit both stay equal.
  primaryMassFlow = secondaryMassFlow = section->getFlux().getMassFlowGlz(-1);
  vxNetTeilstrecke *first = nullptr, *second = nullptr;
  if (circuitNode && circuitNode->getAdjacentTeilstrecken(this, first, second) && second)
    secondaryMassFlow = second->getFlux().getMassFlowGlz(-1);
  // One record is enough, as both connections carry the same flow; the kvs is chosen on every call
  // with a section and sized against the primary side.
  applySelection(selectKvs(record.DN, RegelFlow(record), record.density, true), record);
}

bool HzZweiwegearmatur::addBillOfMaterials(StListeClass& list) {
  if (!hasOwnBillOfMaterials()) return false;
  CString description;
  // The bill uses the same description as the other texts, so a change in getArmaturDescription
  // changes the bill as well.
  getArmaturDescription(description);
  return addRegelBill(list, description);
}
