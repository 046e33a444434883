// The valve overview of the result summary: the regulating and control valves of an
// installation's flow paths sorted into their lists, each list with its title, header and rows.
#include <unordered_set>

#include <corebase/StringFormat.h>
#include <netframework/TextHelpers.h>

#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/HzCalculation.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetAnlage.h"

namespace {

// Sorts the valves of one installation into lists and prints each non-empty list as a block.
// WriteValveOverview drives the run: CollectArmaturen empties and fills the lists, ClassifyArmatur
// picks the list for a component from its type code and abilities, and WriteArmaturRows asks each
// component for its own result line. A row holds only pointers to a path and a component, so the
// installation must stay unchanged until the rows are written.
constexpr int32_t kPlainThermostaticValve = 30601;

void AddRow(BalanceArmaturList& list, vxNetFliessweg* path, vxNetBauteil* component) {
  list.push_back(BALANCEARMATUR{path, component});
}

}  // namespace

// Puts a component into at most one list; the order of the tests matters. One that reports both
// differential-pressure info and control goes to the balancing valves, because info is tested
// first. A null component or a type not named here is passed over silently.
void ClassifyArmatur(vxNetFliessweg* path, vxNetBauteil* c, HzArmaturListen& lists) {
  if (!c) return;
  const int32_t type = c->getTypeCode();
  if (type == HZ_HEIZKOERPER) {
    // The pump is tested first, so a one-pipe radiator with a decentral pump is listed among the
    // pumps.
    if (HasDezentralePumpe(c))
      AddRow(lists.decentralPumps, path, c);
    else if (c->isEinrohranschluss())
      AddRow(lists.onePipeFittings, path, c);
    else
      AddRow(lists.returnFittings, path, c);
  } else if (type == HZ_STRANGARMATUR || c->hasDiffPressureInfo()) {
    AddRow(lists.balancingValves, path, c);
  } else if (c->hasDiffPressureControl()) {
    AddRow(lists.controllers, path, c);
  } else if (type == HZ_DURCHFLUSSREGLER) {
    AddRow(lists.flowRegulators, path, c);
  } else if (type == HZ_DROSSELARMATUR) {
    // Only the subtype of the constant above counts as a thermostatic valve of its own; every
    // other throttle shares the list of the balancing valves.
    AddRow(c->getSubType() == kPlainThermostaticValve ? lists.thermostaticValves : lists.balancingValves, path, c);
  }
}

// Fills the lists and returns the number of rows in them. The two sets span all paths: a pair or
// circuit met again on a later path is skipped, so its rows carry the number of the first path
// that reached it.
int CollectArmaturen(vxNetAnlage* installation, HzArmaturListen& lists) {
  // Discards earlier content, so lists passed in a second time do not accumulate rows.
  lists = HzArmaturListen();
  std::unordered_set<const HzAbgleich*> pairsTaken;
  std::unordered_set<const HzBypass*> circuitsTaken;
  for (vxNetFliessweg* path : installation->getFliesswege()) {
    // One-pipe radiators are taken from the sections themselves, so they are listed even where no
    // balancing pair regulates on them.
    for (const vxNetTeilstrecke* s : path->getTeilstrecken())
      for (vxNetBauteil* c : s->getBauteile())
        if (c->isEinrohranschluss()) ClassifyArmatur(path, c, lists);
    auto& pairs = path->getAbgleiche();
    // Runs from the last entry to the first, which also sets the order of the rows. The test
    // happens before the decrement, so three entries give 2, 1, 0 and an empty array gives no
    // pass.
    for (INT_PTR i = pairs.GetSize(); i-- > 0;) {
      HzAbgleich* pair = pairs[i];
      // insert reports false in second when the pair is already in the set.
      if (!pair || !pairsTaken.insert(pair).second) continue;
      vxNetBauteil* valve = pair->getRegelBauteil();
      // A one-pipe radiator is listed with the path's components already.
      if (valve && !valve->isEinrohranschluss()) ClassifyArmatur(path, valve, lists);
      // The partner is the component on the other side of the pair: the return one if the valve
      // sits in the supply, otherwise the supply one. It gets a row only when the valve itself
      // controls a differential pressure.
      vxNetBauteil* partner = valve == pair->supplyComponent ? pair->returnComponent : pair->supplyComponent;
      if (valve && partner && partner != valve && valve->hasDiffPressureControl())
        AddRow(lists.partnerValves, path, partner);
    }
    auto& circuits = path->getBypasses();
    for (INT_PTR i = circuits.GetSize(); i-- > 0;) {
      HzBypass* circuit = circuits[i];
      if (!circuit || !circuitsTaken.insert(circuit).second) continue;
      // The bypass throttle is listed for this one circuit type only.
      if (circuit->getSchaltungsart() == HzBypass::kBeimischKonstant)
        if (vxNetBauteil* throttle = circuit->getBypassDrosselarmatur()) AddRow(lists.throttleValves, path, throttle);
      if (vxNetBauteil* control = circuit->control) {
        // The two type codes exclude each other, so a control valve gets one row at most, and none
        // if it has another type.
        if (control->getTypeCode() == HZ_DREIWEGEARMATUR) AddRow(lists.threeWayValves, path, control);
        if (control->getTypeCode() == HZ_ZWEIWEGEARMATUR) AddRow(lists.twoWayValves, path, control);
      }
    }
  }
  int total = 0;
  // The sum runs over all(), so a new list must be returned there too, or an installation with
  // nothing else in it would print no overview.
  for (const BalanceArmaturList* list : lists.all()) total += static_cast<int>(list->size());
  return total;
}

void WriteArmaturRows(const BalanceArmaturList& rows, CStringArray& out) {
  for (const BALANCEARMATUR& row : rows) {
    CString line;
    // A component may decline a result line; its row is then dropped while the heading of the
    // block remains.
    if (!row.component || !row.component->getResultLine(line)) continue;
    // Path 7 is written as "   7 "; a row without a path shows 0.
    out.Add(FormatText(L"%4d", row.path ? row.path->getNumber() : 0) + L" " + line);
  }
}

void WriteValveOverview(vxNetAnlage* installation, CStringArray& out) {
  HzArmaturListen lists;
  // With nothing collected the output is left untouched, without even the separator line.
  if (CollectArmaturen(installation, lists) == 0) return;
  const CHzKonfiguration* c = GetHzKonfiguration();
  out.Add(CString());
  out.Add(CString(L'-', 84));
  out.Add(TranslateModuleText(L"Übersicht über die Regulier- und Regelarmaturen"));
  const wchar_t* const controlHeader =
      L"Fl-Nr:  Bt-Nr.:  Nennweite:  Autorität:  dp(Ist):  kv(Ist):    Armaturentyp:          Charakteristik:         "
      L"Regeltemperatur:        Herstellermodell:";
  // The order of this table is the order of printing. The rows member has to stay a reference: the
  // loop below recognises the radiator block by the address of its list, which a copy would not
  // share.
  const struct {
    const BalanceArmaturList& rows;
    const wchar_t* title;
    int dashes;
    const wchar_t* header;
  } blocks[] = {
      {lists.decentralPumps, L"Dezentrale Heizungspumpen:", 103,
       L"Fl-Nr:  Bt-Nr:   Massenstrom: dp(Pmp,Soll): dp(Pmp,Ist): dp(Pmp,Max): Drehzahl:  Hersteller:      Modell:"},
      {lists.returnFittings, L"Thermostatventile und Rücklaufverschraubungen:", 202,
       L"Fl-Nr: Bt-Nr: Massenstrom: Aut:   dp(Soll):   dp(Ist):    dp(THKV,Gesamt):  dp(THKV,Kegel):  dp(RLV): "
       L"kv(Soll): kv(Ist): kv(THV): kv(RLV):    VE(THKV):      VE(RLV):       THKV-Modell:       RLV-Modell:"},
      {lists.onePipeFittings, L"Thermostatventile und Einrohranschlussverschraubungen:", 218,
       L"Fl-Nr: Bt-Nr: HK-Massenstrom:  HK-Anteil (Soll):   HK-Anteil (Ist):  kv(EAV,B)      kv(EAV,D)     kv(THKV)  "
       L"     kv(HK)        kv(D,Ges)         Aut:        VE(THKV):      VE(EAV):       THKV-Modell:       "
       L"EAV-Modell:"},
      {lists.thermostaticValves, L"Thermostatventile:", 119,
       L"Fl-Nr:  Bt-Nr:   Aut:  dp(THKV,Gesamt):  dp(THKV,Kegel):  kv(Soll):    kv(Ist):    XP:    VE:       "
       L"Thermostatventil:"},
      {lists.balancingValves, L"Strangregulierventile:", 81,
       L"Fl-Nr:  Bt-Nr:  dp(Soll):   kv(Soll):  kv(Ist):    VE:     Strangregulierventil:"},
      {lists.throttleValves, L"Drosselventile (Konstantbeimischung):", 82,
       L"Fl-Nr:  Bt-Nr:  dp(Soll):   kv(Soll):  kv(Ist):    VE:             Drosselventil:"},
      {lists.controllers, L"Differenzdruckregler:", 104,
       L"Fl-Nr:  Bt-Nr: dp(Sollwert): P-Abweichung: dp(Regler): kv(Regler): VE:             Differenzdruckregler:"},
      {lists.partnerValves, L"Differenzdruckregler Partnerventile:", 69,
       L"Fl-Nr:  Bt-Nr:    dp:        kvs:      VE:             Partnerventil:"},
      {lists.flowRegulators, L"Durchflussregler:", 124,
       L"Fl-Nr:  Bt-Nr: Q(Soll):    Sollwert(Min...Max)    dp(Min)    kv(Max)     dp(Ist)    kv(Ist):     VE:       "
       L"Durchflussregler:"},
      {lists.threeWayValves, L"Dreiwegearmaturen:", 152, controlHeader},
      {lists.twoWayValves, L"Zweiwegearmaturen:", 152, controlHeader},
  };
  for (const auto& block : blocks) {
    if (block.rows.empty()) continue;
    out.Add(CString());
    out.Add(TranslateModuleText(block.title));
    out.Add(CString(L'-', block.dashes));
    if (&block.rows == &lists.returnFittings) {
      out.Add(
          c && c->thkvMode == 3
              ? TranslateModuleText(L"Autoritätsbewertung für Thermostatventile exclusive Vordrossel")
              : TranslateModuleText(L"Autoritätsbewertung für Thermostatventile inclusive Voreinstellung/Vordrossel"));
      const bool balancing = c && c->balanceAfterCalculation != 0;
      // Without a configuration the setting counts as 1 and balancing as off, which leads to the
      // text for minimum authorities without balancing.
      const int setting = c ? c->valveSettingMode : 1;
      const wchar_t* mode = L"Einstellmodus: Thermostatventil vorrangig einstellen";
      // The first match wins: open valves, then minimum values without balancing, then the
      // combination search, then the return fitting first. With setting 1, balancing on and both
      // flags set, the combination search is named.
      if (setting == 0)
        mode = L"Einstellmodus: Ventile offen lassen";
      else if (setting == 1 && !balancing)
        mode = L"Einstellmodus: Mindestautoritäten/Mindestdruckverluste einstellen (ohne Abgleich)";
      else if (c && c->searchCombination)
        mode = L"Einstellmodus: beste Kombination suchen";
      else if (c && c->rlvOpen)
        mode = L"Einstellmodus: Rücklaufverschraubung vorrangig einstellen";
      out.Add(TranslateModuleText(mode));
    }
    out.Add(TranslateModuleText(block.header));
    out.Add(CString());
    WriteArmaturRows(block.rows, out);
  }
  out.Add(CString());
  out.Add(TranslateModuleText(L"Legende: !"));
  auto legend = [&](const wchar_t* text) { out.Add(L" - " + TranslateModuleText(text)); };
  legend(L"kv-Wert ist außerhalb des zulässigen Wertebereichs der Armatur");
  // From here on a legend entry is written only when a list it applies to has rows; the kv entry
  // above is unconditional.
  if (!lists.threeWayValves.empty() || !lists.returnFittings.empty() || !lists.onePipeFittings.empty() ||
      !lists.thermostaticValves.empty())
    legend(L"Autorität des Ventilkegels außerhalb des angegebenen Bereichs");
  if (!lists.thermostaticValves.empty() || !lists.returnFittings.empty())
    legend(L"Druckdifferenz des Ventilkegels außerhalb des angegebenen Bereichs");
  if (!lists.flowRegulators.empty())
    legend(L"Volumenstrom ist außerhalb des zulässigen Arbeitsbereichs des Volumenstromreglers");
  if (!lists.controllers.empty())
    legend(L"Druckdifferenz ist außerhalb des zulässigen Arbeitsbereichs des Differenzdruckreglers");
}
