// The balancing valve: kv(Soll) from the balancing, the search of a variable resistance and its
// setting, the reports, texts and labels.
#include "netmodel/HzStrangarmatur.h"

#include <cmath>
#include <vector>

#include <afx/tchar.h>
#include <corebase/Translation.h>
#include <corebase/vxAttribute.h>
#include <netframework/LabelInfo.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxDbXDataFiler.h>
#include <vdiparts/HzArmaturContainer.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzNetLabel.h"
#include "heatnet/HzValveLimits.h"
#include "heatnet/TypeCodes.h"
#include "heatnet/ValveHydraulics.h"
#include "netmodel/HzComponentHelpers.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/vxNetTeilstrecke.h"

// The qualified name pins the call to this class's version; a virtual call from a constructor
// would not reach a derived override either.
HzStrangarmatur::HzStrangarmatur(const CString& id) : HzKatalogArmatur(id, HZ_STRANGARMATUR) {
  HzStrangarmatur::setDefaults();
}

vxNetBauteil* HzStrangarmatur::create(const CString& id) { return new (std::nothrow) HzStrangarmatur(id); }

// Also sets the linked state, which setTecData leaves alone.
void HzStrangarmatur::setDefaults() {
  dimension.reset();
  armatur.clear();
  throttlePressure = kvSoll = kvIst = 0.0;
  setLinked(true);
}

// The valve's part of a component record is two integers, four texts and one integer. They are
// read only to move past them, and a record that ends within them returns false. Other filer types
// carry no such part.
bool HzStrangarmatur::readXData(vxDbXDataFiler& filer) {
  if (!HzKatalogArmatur::readXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return true;
  int32_t dropped = 0;
  CString text;
  bool ok = filer.readInt32(dropped) && filer.readInt32(dropped);
  for (int i = 0; ok && i < 4; ++i) ok = filer.readString(text);
  return ok && filer.readInt32(dropped);
}

// Writes zeros and empty texts in the order readXData expects; changing a count or type on one
// side only would shift whatever follows.
bool HzStrangarmatur::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!HzKatalogArmatur::writeBauteilXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftBauteil) {
    filer.writeInt32(0);
    filer.writeInt32(0);
    for (int i = 0; i < 4; ++i) filer.writeString(CString());
    filer.writeInt32(0);
  }
  return filer.status();
}

// Takes no values from the old record: it only accepts one whose length is among the three known
// sizes, and the members stay as they are.
bool HzStrangarmatur::readLegacyXData() {
  std::vector<unsigned char> bytes;
  if (!ReadHzLegacyBytes(getId(), bytes)) return false;
  return bytes.size() == 498 || bytes.size() == 254 || bytes.size() == 106;
}

CString HzStrangarmatur::getLabelElementKey() const { return MakeNetKindKey(L"VX_HT_VALVE_HYDRAULIC_BALANCE"); }

// One list serves all valves and is built when first needed. The tables object refers to the list,
// so the list has to be declared before it.
CLabelInfoArmaturList& HzStrangarmatur::getLabelInfos() {
  static CLabelInfoArmaturList list;
  static HzLabelTables tables{list};
  if (tables.needsBuild())
    AddHzLabelTable(list, L"@Label-Element@Strangregulierventil (Paar)", HZ_STRANGARMATUR, {}, HzDrosselLabelRows());
  return list;
}

// The kv label shows the reached kv once a valve is chosen and the required one before that.
bool HzStrangarmatur::fillLabelAttribute(vxAttribute& attribute) {
  PrepareHzLabelAttribute(*this, attribute);
  if (fillArmaturLabel(attribute, hasArmatur() ? kvIst : kvSoll, 1)) return true;
  return vxNetBauteil::fillLabelAttribute(attribute);
}

bool HzStrangarmatur::getArmaturDescription(CString& text) const {
  text = describeArmatur(L"ohne Ventil");
  return true;
}

// Without a catalogue valve there is no range to miss, so the answer is false. With an upper end
// of 1.600, a kv(Soll) of 1.6003 still counts as inside, while 1.601 is outside.
bool HzStrangarmatur::kvSollOutsideRange() const {
  const vxVDIArmaturen::vxArmatur* a = getKatalogArmatur();
  if (!a || RnArmaturContainer::isInKvRange(a, kvSoll)) return false;
  // A kv(Soll) at an end of the range as printed (three decimals) is reached: the valve fully open
  // (or fully closed) at its required kv.
  const double k = HzRoundTo(kvSoll, 3);
  return !(k >= HzRoundTo(a->getKvMin(), 3) && k <= HzRoundTo(a->getKvMax(), 3));
}

// Gives the loss the chosen valve causes at the current flow with its reached kv, not with the
// required one. It needs a valve with a setting, both kv values above their thresholds and a
// kv(Soll) in range; otherwise loss is 0 and the result false.
bool HzStrangarmatur::getBuiltThrottle(double& loss) const {
  loss = 0.0;
  if (!hasArmatur() || armatur.nEinstellung < 0 || !(kvIst > 1e-5) || !(kvSoll > 1e-10) || kvSollOutsideRange())
    return false;
  loss = CalcPressureLossFromKv(volumeFlow(), kvIst, density());
  return true;
}

bool HzStrangarmatur::getResultLine(CString& text) const {
  CString setting;
  getSettingText(setting);
  const CString m3h = HzUnit(L"m³/h");
  text.Format(L"%6ld  %6.0f %s  %s%6.3f %s  %6.3f %s  %-16s%-80s", static_cast<long>(getNumber()), throttlePressure,
              HzUnit(L"Pa").GetString(), kvSollOutsideRange() ? L"!" : L" ", kvSoll, m3h.GetString(), kvIst,
              m3h.GetString(), setting.GetString(), shortArmaturText().GetString());
  return true;
}

// Turns the pressure to throttle into kv(Soll). The loss calculation gets that value unless the
// valve cannot reach it and kv(Ist) differs by more than 0.001. With a range from 1.0, kv(Soll)
// 0.8 and kv(Ist) 1.2 it calculates with 1.2.
void HzStrangarmatur::setDesignPressureDifference(double pressure) {
  throttlePressure = pressure;
  kvSoll = CalcKvFromPressureLoss(volumeFlow(), pressure, density());
  const bool useIst = std::fabs(HzRoundTo(kvSoll, 3) - HzRoundTo(kvIst, 3)) > 0.001 && kvSollOutsideRange();
  getOwnDruckverlustDaten().setKvEinstellung(useIst ? kvIst : kvSoll);
}

// The pointer must be null or point to an ArmaturSelection, since the cast cannot check it. A
// selection of another type is refused and leaves the current valve as it was.
bool HzStrangarmatur::takeArmaturSelection(void* selection) {
  const auto* sel = static_cast<const ArmaturSelection*>(selection);
  if (!sel || sel->nTyp != AT_VARIABLER_WIDERSTAND) return false;
  armatur.nId = _wtoi(sel->sId);
  // This mark sends checkArrangement to the search for a setting of the given valve instead of the
  // catalogue-wide one.
  armatur.nLokal = 1;
  return true;
}

// New technical data discards the dimension, the kv values and the chosen valve, so the design
// starts afresh.
bool HzStrangarmatur::setTecData(vxNetTecData* tecData) {
  vxNetBauteil::setTecData(tecData);
  dimension.reset();
  throttlePressure = kvSoll = kvIst = 0.0;
  armatur.clear();
  return true;
}

// Searches a valve and its setting for a target kv, then reads the kv reached. kv(Ist) and the
// setting are cleared first, so a search without result leaves no old values behind.
bool HzStrangarmatur::checkArrangement() {
  const CHzKonfiguration* config = GetHzKonfiguration();
  kvIst = 0.0;
  armatur.nEinstellung = armatur.nTyp = -1;
  // A given nominal width goes before the one in the loss data.
  armatur.nDN = getGivenNennweite() != 0 ? getGivenNennweite() : getOwnDruckverlustDaten().DN;
  // Has to run before the search, because armatur.nId decides below which of the two searches is
  // used.
  dropUnknownArmatur();
  const double V = volumeFlow(), rho = density();
  // The balanced kv(Soll) counts only while balancing is in progress; otherwise the valve is
  // sought as open.
  double target = config && config->balancingInProgress && kvSoll > 0.0 ? kvSoll : kHzKvOffen;
  const double kvMin = CalcKvFromPressureLoss(V, config ? config->minLossBalancingValve : 0.0, rho);
  // A smaller kv means a larger loss, so this cap keeps at least the configured minimum loss: with
  // kv(Soll) 2.5 and a minimum-loss kv of 1.8 the target is 1.8, while a kv(Soll) of 1.2 stays.
  if (kvMin > 1e-10 && kvMin < target) target = kvMin;
  HzArmaturContainer& c = Katalog();
  if (armatur.nId > 0 && armatur.nLokal == 1)
    c.findArmaturenEinstellung(target, AT_VARIABLER_WIDERSTAND, false, armatur);
  else
    c.findGlobalVariablenWiderstand(target, AT_VARIABLER_WIDERSTAND, armatur, false, false);
  // Valves left open take their most open setting; a valve without settings keeps none.
  if (config && config->valveSettingMode == 0 && hasArmatur()) {
    const int n = RnArmaturContainer::getSettingCount(getKatalogArmatur());
    armatur.nEinstellung = n > 0 ? n - 1 : -1;
  }
  // Comes last, since the setting may just have been changed to the most open one.
  c.getKvIst(armatur, kvIst);
  return true;
}

void HzStrangarmatur::prepareCalculation(vxNetTeilstrecke*) {
  CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  r.clearResults();
  // Set after clearResults, so the kv belongs to the new run. An unreachable kv(Soll) gives way to
  // kv(Ist), provided a valve has supplied one.
  r.setKvEinstellung(kvIst > 0.00001 && kvSollOutsideRange() ? kvIst : kvSoll);
}

// Clears the calculated values but keeps the chosen valve and its setting.
void HzStrangarmatur::resetCalculation() {
  vxNetBauteil::resetCalculation();
  throttlePressure = kvSoll = kvIst = 0.0;
}

int16_t HzStrangarmatur::assignDimension() { return assignDimensionFromNeighbours(); }

// Reports at most one of three findings, from the coarsest down: no valve, no setting, required kv
// out of reach. The limit check before them runs whenever a catalogue valve is known.
void HzStrangarmatur::selectArmatur() {
  const vxVDIArmaturen::vxArmatur* a = getKatalogArmatur();
  if (a) {
    CheckVdi3805Limits(this, GetOwnerFluidTemperature(this), getOwnDruckverlustDaten().getPressureLoss(), a);
  }
  if (armatur.nId < 1 || armatur.nDN < 1) {
    reportNoValveFound(AT_VARIABLER_WIDERSTAND);
    return;
  }
  if (armatur.nEinstellung < 0) {
    report(kReportError, kLevelFifth, L"Ungeeignete Ventilauswahl",
           TranslateModuleText(L"Zu dieser Armatur konnte keine passende Einstellung gefunden werden!"));
    return;
  }
  // A kv(Soll) of 0 asks for nothing to throttle.
  if (kvSoll > 1e-10 && kvSollOutsideRange()) {
    const CString m3h = HzUnit(L"m³/h");
    CString text;
    text.Format(TranslateModuleText(L"Der gesuchte kv(Soll) %.3f %s (kv(Ist) %.3f %s) kann nicht erreicht werden. Es "
                                    L"müsste eine andere Armatur gewählt werden."),
                kvSoll, m3h.GetString(), kvIst, m3h.GetString());
    report(kReportError, kLevelSixth, L"Ungeeignete Ventilauswahl", text);
  }
}
