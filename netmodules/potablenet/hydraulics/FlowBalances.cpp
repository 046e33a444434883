// The flat pressure balance of a flow path by kind of apparatus, and the booster pumps' design flow
// paths and heads.
#include "potablenet/FlowBalances.h"

#include <algorithm>
#include <cmath>

#include "ModuleText.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/WaterProperties.h"

namespace {

constexpr int32_t kSubtypeOwnMeters = 50600;  // house connection whose first meter is the main meter
constexpr double kNoSettingsColdK = 283.15;   // K, the settings' default cold-water temperature

// A part that is not a finite number adds nothing to a line of the balance.
float Part(double value) { return std::isfinite(value) ? static_cast<float>(value) : 0.0f; }

// The name is searched as a substring, so a second component of the same kind, or a name already
// contained in a longer one, is not added again. With two different names A and B the text reads
// A/B.
void AddKurzname(CString& text, const wchar_t* key) {
  const CString name = Translate(key);
  if (text.Find(name) >= 0) return;
  if (!text.IsEmpty()) text += L"/";
  text += name;
}

double ColdWaterTemperature() {
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->coldWaterTemperature : kNoSettingsColdK;
}

// Adds one component's pressure-loss record to the line of its kind.
void AddBauteil(CString& text, vxNetBauteil& component, const vxNetTeilstrecke& section, CFliesswegBilanz& r,
                int& meters) {
  const CDruckverlust& loss = component.getDruckverlust();
  // Each case below books a loss either whole, as total, or split into single (zetaLoss plus
  // apparatusLoss2) and apparatusLoss1. A case must not mix the two ways, or a share would be
  // counted twice.
  const float total = Part(loss.getGesamtDruckverlust());
  const float single = Part(static_cast<double>(loss.zetaLoss) + loss.apparatusLoss2);
  switch (component.getTypeCode()) {
    case BT_ROHR: r.rohrbauteile += total; break;
    case BT_ZAEHLER:
      // The count rises for each meter, as the increment stands first in the condition. The first
      // meter fills hauptzaehler, which is why plain assignment is enough there. Later ones go to
      // the apparatus line, and so does the first when zaehlerAlsApparat is set.
      if (++meters == 1 && !r.zaehlerAlsApparat) {
        r.hauptzaehler = total;
      } else {
        r.apparate += total;
        AddKurzname(text, L"@Wohnungswasserzähler@WWZ");
      }
      break;
    case BT_DRUCKMINDERER:
      // The surplus comes from the section, not from the component's record, so it is added to the
      // reducer's own loss here.
      r.druckminderer += Part(static_cast<double>(section.getOutletPressureSurplus()) + loss.apparatusLoss1);
      // With several reducers on the path, the last one visited that has an outlet pressure sets
      // this value.
      if (component.hasOutletPressure()) r.dmAusgangsdruck = Part(component.getOutletPressure());
      r.einzelwiderstaende += single;
      break;
    case BT_WASSERERWAERMER: r.wassererwaermer += total; break;
    case BT_FILTER: r.filter += total; break;
    case BT_ENTHAERTUNG: r.enthaertung += total; break;
    case BT_DOSIERUNG: r.dosierung += total; break;
    case BT_PUMPE:
      // The pump's raise has a line of its own; its resistances are booked separately so that they
      // do not reduce the raise shown.
      r.pumpe += Part(loss.pumpPressure);
      r.einzelwiderstaende += single;
      r.apparate += Part(loss.apparatusLoss1);
      break;
    case BT_SYSTEMTRENNER:
      r.apparate += total;
      AddKurzname(text, L"@Rohrtrenner@RT");
      break;
    default:
      r.apparate += Part(loss.apparatusLoss1);
      r.einzelwiderstaende += single;
      // The short name appears only if such a part has a loss of its own; one with a bend-like
      // zeta loss alone stays unnamed.
      if (loss.apparatusLoss1 != 0.0f) AddKurzname(text, L"@SonstigeApparate@SO");
      break;
  }
}

// The pressure at the pump: its section's start pressure less the section's geodetic difference and
// total loss, plus the water column of the pump's height difference.
double DruckAnPumpe(const vxNetBauteil& pump) {
  vxNetTeilstrecke* section = pump.getTeilstrecke();
  // A pump outside a section yields 0, which GetFliesswegBilanz then stores as the end pressure.
  if (!section) return 0.0;
  const double density = GetWasserDichte(section->getTemperature());
  return section->getStartPressure() - section->getGeodaetischerDruck() -
         section->getDruckverlust().getGesamtDruckverlust() +
         GetHydrostatischerDruck(pump.getHeightDifference(), density);
}

}  // namespace

// Fills the record for one pressure zone g, or for the whole path when g is negative. The path's
// own balance is first summed for that zone, its totals are copied, and then the sections are
// walked to split the losses by kind. Short names are appended to the text as the caller passes
// it; it is not cleared here. A null path leaves a reset record.
void GetFliesswegBilanz(CString& text, vxNetFliessweg* path, CFliesswegBilanz& record, int g) {
  record.reset();
  if (!path) return;
  vxNetBauteil* first = nullptr;
  vxNetBauteil* second = nullptr;
  path->getBauteilPair(g, first, second);
  // Must be set before the section loop, since AddBauteil reads it to decide where the first meter
  // goes.
  record.zaehlerAlsApparat =
      first && first->getTypeCode() == BT_HAUSANSCHLUSS && first->getSubType() != kSubtypeOwnMeters;
  // This changes the path's stored balance, so it has to run before the totals are read below.
  path->accumulateSections(false, g);
  const CDruckbilanz& balance = path->getDruckbilanz();
  record.verfuegbarerDruck = Part(balance.supplyPressure);
  // If the second component of the pair is a pump, the balance ends at the pressure there instead
  // of at the minimum flow pressure.
  if (second && second->getTypeCode() == BT_PUMPE)
    record.endDruck = Part(DruckAnPumpe(*second));
  else
    record.endDruck = Part(balance.minFlowPressure);
  record.geodaetischerDruck = Part(balance.getGeodaetischerDruck());
  record.laenge = Part(path->getSummedLength());
  record.refLaenge = Part(path->getRefLaengeSumme());

  int meters = 0;
  const double coldK = ColdWaterTemperature();
  vxNetTeilstreckenIterator sections(path, false);
  for (vxNetTeilstrecke* section = sections.first(); section; section = sections.next()) {
    if (g >= 0 && section->getDruckzone() != g) continue;
    for (INT_PTR i = 0; i < section->getBauteilCount(); ++i)
      if (vxNetBauteil* component = section->getBauteilAt(i)) AddBauteil(text, *component, *section, record, meters);
    // Only warm-water sections use their own temperature; the others are calculated with the
    // configured cold-water temperature.
    const double temperature = section->hasMedium(MEDIUM_WARM) ? section->getTemperature() : coldK;
    // Bends and extra zeta belong to the section, not to a component, so the component loop has
    // not counted them.
    const float zeta = section->getBogenZeta() + section->getExtraZeta();
    record.einzelwiderstaende +=
        Part(GetZetaVerlust(zeta, static_cast<float>(temperature), section->getDruckverlust()));
    record.wassererwaermer += Part(section->getExtraApparatLossB());
    record.apparate += Part(section->getExtraApparatLossA());
  }
  // Puts the path's balance back to the sum over all zones, as the call above may have left it
  // limited to zone g. The record already holds copies, so it is not affected.
  if (path->getTeilbilanzCount() >= 1) path->accumulateSections(false, -1);
}

// Picks the path through the pump that has the largest sum of losses and geodetic pressure. For
// example 80000 + 50000 = 130000 Pa wins over 95000 + 20000 = 115000 Pa. On a tie the first path
// stays, and a path whose demand is not above 0 is never chosen. On failure the path is null.
bool FindPumpenFliessweg(vxNetAnlage* installation, TwPumpe* pump, vxNetFliessweg*& path) {
  path = nullptr;
  if (!pump || pump->isCirculationPump() || !installation) return false;
  double largest = 0.0;
  vxNetFliesswegIterator paths(installation, 0);
  for (vxNetFliessweg* candidate = paths.first(); candidate; candidate = paths.next()) {
    if (!candidate->containsBauteil(pump)) continue;
    const CDruckbilanz& balance = candidate->getDruckbilanz();
    const double demand = static_cast<double>(balance.getSummeDruckverluste()) + balance.getGeodaetischerDruck();
    if (demand > largest) {
      largest = demand;
      path = candidate;
    }
  }
  return path != nullptr;
}

bool SelectAnlagePumpen(vxNetAnlage* installation, bool) {
  if (!installation) return false;
  bool result = false;
  CString message;  // the first pump's note on a too low outlet pressure, once per run
  const CArray<TwPumpe*, TwPumpe*>& pumps = installation->getPumpen();
  for (INT_PTR i = pumps.GetSize() - 1; i >= 0; --i) {
    TwPumpe* pump = pumps[i];
    if (!pump || pump->isCirculationPump()) continue;
    // Cleared first, so that a pump for which no path is found does not keep the one from an
    // earlier run.
    pump->setDesignFliessweg(nullptr, false);
    vxNetFliessweg* path = nullptr;
    if (!FindPumpenFliessweg(installation, pump, path)) continue;
    pump->setDesignFliessweg(path, false);
    // A pump with a user's setpoint keeps the design path just set, but no head is worked out for
    // it.
    if (pump->hasUserSetpoint()) continue;

    vxNetTeilstrecke* own = pump->getTeilstrecke();
    double surplusBefore = 0.0;
    for (INT_PTR s = 0; s < path->getTeilstreckenCount(); ++s) {
      const vxNetTeilstrecke* section = path->getTeilstreckeAt(s);
      // Only sections ahead of the pump's own count, so the order of sections in the path matters.
      if (section == own) break;
      if (section) surplusBefore += section->getOutletPressureSurplus();
    }
    // The surplus without this booster's own raise: the raise it must add to the path.
    const double ownRaise = pump->getDruckverlust().pumpPressure;
    pump->calculate();
    const double temperature = own ? own->getTemperature() : ColdWaterTemperature();
    const double density = GetWasserDichte(temperature);
    const double inlet = std::max(pump->getFlowPressure(), pump->getInletPressure());
    const double singleLoss = own ? own->getDruckverlust().zetaLoss : 0.0;
    // The pressure available at the pump. With an inlet of 300000 Pa, a single loss of 10000 Pa
    // and a water column of 5000 Pa, d is 295000 Pa; a target outlet pressure of 500000 Pa then
    // asks for a head of 205000 Pa.
    const double d = inlet - (singleLoss - GetHydrostatischerDruck(pump->getHeightDifference(), density));
    const double head = pump->hasOutletPressure()
                            ? pump->getTargetOutletPressure() - d
                            : d - (path->getDruckbilanz().getDruckueberschuss() - ownRaise - surplusBefore);
    // Once a check has returned true it is not called for the pumps that follow in the loop,
    // though these still get their design path.
    if (!result) result = pump->checkBoosterSelection(installation, head, message);
  }
  return result;
}

bool SelectAllePumpen(vxNetAnlage* installation) {
  if (!installation) return false;
  bool result = false;
  const CArray<TwPumpe*, TwPumpe*>& pumps = installation->getPumpen();
  // Each round covers the whole installation again, and the last round decides the result. Without
  // a pump other than circulation pumps it stays false.
  for (INT_PTR i = pumps.GetSize() - 1; i >= 0; --i)
    if (pumps[i] && !pumps[i]->isCirculationPump()) result = SelectAnlagePumpen(installation, true);
  return result;
}
