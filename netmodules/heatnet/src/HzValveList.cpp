// The valve list of the heating reports: the regulating valves of an installation's flow paths in
// eight groups (thermostatic valves with return or one-pipe fittings, balancing valves,
// differential-pressure controllers, flow regulators, throttles of constant admixture, three-way
// and two-way control valves), sorted by storey and room, with size, designation, kv, setting and
// location.
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <corebase/DataTree.h>
#include <corebase/StringFormat.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/TextHelpers.h>

#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzModule.h"
#include "heatnet/HzReports.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/HzCalculation.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetAnlage.h"

namespace {

CString HzVlT(const wchar_t* text) { return TranslateModuleText(text); }

// Sub-type of a throttle fitting that AddValveInfo lists with the thermostatic valves instead of
// the balancing valves.
constexpr int32_t kHzVlThermostaticBody = 30601;

// Groups are numbered from 1 here and stored from index 0, so the number must lie between 1 and
// kHzValveGroupCount. The names are looked up now because the later sort compares them; without a
// configuration or a section they stay empty and sort to the front.
void HzVlAdd(HzValveGroups& groups, int group, vxNetFliessweg* path, vxNetBauteil* component,
             vxNetTeilstrecke* section) {
  sVentilInfo info;
  info.component = component;
  info.section = section;
  info.path = path;
  if (const CHzKonfiguration* c = GetHzKonfiguration(); c && section) {
    info.storeyName = c->getStoreyName(section->getStoredValues().shorts[2]);
    info.strandName = c->getStrandName(section->getStoredValues().shorts[1]);
  }
  // Only radiators carry a room text. Other valves sort by an empty one within their storey.
  if (const auto* radiator = dynamic_cast<const HzHeizkoerper*>(component))
    info.nameText = radiator->radiatorData.getRoomText();
  groups[group - 1].push_back(info);
}

// The valve's (flag on) or its return or one-pipe fitting's (flag off) designation, setting text
// and kv at its setting.
bool HzVlDesignation(const vxNetBauteil* c, bool valve, CString& text) {
  // Cleared first, so the text is empty if the component sets none. Only a radiator can answer for
  // both flags; any other component has no second fitting and answers false with the flag off.
  text.Empty();
  if (const auto* radiator = dynamic_cast<const HzHeizkoerper*>(c)) return radiator->getValveDescription(text, valve);
  return valve && c->getArmaturDescription(text);
}
bool HzVlSetting(const vxNetBauteil* c, bool valve, CString& text) {
  text.Empty();
  if (const auto* radiator = dynamic_cast<const HzHeizkoerper*>(c)) return radiator->getValveSettingText(text, valve);
  return valve && c->getSettingText(text);
}
double HzVlKv(const vxNetBauteil* c, bool valve) {
  if (const auto* radiator = dynamic_cast<const HzHeizkoerper*>(c))
    return valve ? radiator->kvThermostatic : radiator->kvReturn;
  return valve ? c->getOwnDruckverlustDaten().kv : 0.0;
}

CString HzVlSizeText(const vxNetBauteil* c, const vxNetTeilstrecke* section) {
  return FormatText(HzVlT(L"DN %d"), c->getNennweite(section));
}

// Writes one row for either the valve or its second fitting, picked by the flag.
void HzVlAddRow(CDataTree* group, const sVentilInfo& info, bool valve, const CString& position, bool kvAlways) {
  const vxNetBauteil* c = info.component;
  CString designation, setting;
  HzVlDesignation(c, valve, designation);
  HzVlSetting(c, valve, setting);
  CDataTree* row = group->AddChild(L"ZEILE");
  row->AddValue(L"DN", HzVlSizeText(c, info.section).GetString());
  row->AddValue(L"POS", position.GetString());
  row->AddValue(L"BEZ", designation.GetString());
  const double kv = HzVlKv(c, valve);
  // A kv of zero is left out unless the caller insists; control valves then show "0.000".
  if (kvAlways || kv > 1e-10) row->AddValue(L"KV", kv, L"%.3f");
  // Only long settings are split, to keep the column narrow: "Voreinstellung = 4.5" has 20
  // characters and breaks after the equals sign.
  if (setting.GetLength() > 16) setting = InsertLineBreakAfter(setting, L"=");
  row->AddValue(L"ES", setting.GetString());
  // A radiator's valves or a balancing valve as built: the pressure wanted of them, the kv of their
  // settings, the pressure those throttle and the residual.
  double wanted = 0.0, settingKv = 0.0, built = 0.0;
  // Asked for the valve row only, so the row of a return or one-pipe fitting never carries these
  // four values.
  if (valve && GetHzBuiltValve(c, wanted, settingKv, built)) {
    const double residual = built - wanted;
    row->AddValue(L"DPS", wanted, L"%.0f");
    row->AddValue(L"KVE", settingKv, L"%.3f");
    row->AddValue(L"DPE", built, L"%.0f");
    // Positive if the setting throttles more than wanted: 5200 built against 5000 wanted gives
    // 200. Values under half a pascal are set to 0, as -0.3 would print as "-0".
    row->AddValue(L"REST", std::fabs(residual) < 0.5 ? 0.0 : residual, L"%.0f");
  }
  row->AddValue(L"LAGE", GetVentilInfoText(info).GetString());
}

}  // namespace

CString InsertLineBreakAfter(const CString& text, const CString& search) {
  // An empty or absent search text returns the input unchanged. Only the first hit is split:
  // "A=3=4" searched for "=" breaks once, before the 3.
  const int at = search.IsEmpty() ? -1 : text.Find(search);
  if (at < 0) return text;
  return text.Left(at + 1) + L"\n" + text.Mid(at + 1);
}

// Strict order as the sort requires: equal entries answer false both ways. The names are compared
// as text, so "Raum 10" comes before "Raum 2".
bool CompareVentilInfo(const sVentilInfo& a, const sVentilInfo& b) {
  const int storey = a.storeyName.Compare(b.storeyName);
  if (storey != 0) return storey < 0;
  return a.nameText.Compare(b.nameText) < 0;
}

CString GetVentilInfoText(const sVentilInfo& info) {
  CString text;
  // Empty names leave no blank line. The three numbers below are printed in any case, with 0 for a
  // missing path, section or component.
  for (const CString* part : {&info.storeyName, &info.nameText, &info.strandName})
    if (!part->IsEmpty()) text += *part + L"\n";
  text += FormatText(L"%s %d", HzVlT(L"Fließweg"), info.path ? info.path->getNumber() : 0) + L"\n";
  text += FormatText(L"%s %d", HzVlT(L"Teilstrecke"), info.section ? info.section->getNumber() : 0) + L"\n";
  text += FormatText(L"%s %d", HzVlT(L"Bauteil"), info.component ? info.component->getNumber() : 0);
  return text;
}

void AddValveInfo(vxNetFliessweg* path, vxNetBauteil* component, HzValveGroups& groups) {
  if (!component) return;
  vxNetTeilstrecke* section = component->getTeilstrecke();
  const int32_t type = component->getTypeCode();
  int group = 0;
  // The order of the tests matters. A component with differential pressure control lands in group
  // 4 before the balancing valve test can claim it for group 3. Group 6 is not assigned here but
  // by CollectValveInfos, and a type that matches nothing is not listed.
  if (type == HZ_HEIZKOERPER)
    group = component->isEinrohranschluss() ? 2 : 1;
  else if (type == HZ_DREIWEGEARMATUR)
    group = 7;
  else if (type == HZ_ZWEIWEGEARMATUR)
    group = 8;
  else if (component->hasDiffPressureControl() ||
           (type == HZ_DIFFDRUCKREGLER && (component->getSubType() == 30400 || component->getSubType() == 30401)))
    group = 4;
  else if (type == HZ_STRANGARMATUR || component->hasDiffPressureInfo())
    group = 3;
  else if (type == HZ_DROSSELARMATUR)
    group = component->getSubType() == kHzVlThermostaticBody ? 1 : 3;
  else if (type == HZ_DURCHFLUSSREGLER)
    group = 5;
  if (group > 0) HzVlAdd(groups, group, path, component, section);
}

int CollectValveInfos(vxNetAnlage* installation, HzValveGroups& groups) {
  // Cleared before the null check, so a caller who reuses the groups never sees entries of an
  // earlier installation.
  for (auto& group : groups) group.clear();
  if (!installation) return 0;
  // Each pair and circuit once, however many flow paths pass it; kept per collection.
  std::unordered_set<const HzAbgleich*> pairsListed;
  std::unordered_set<const HzBypass*> circuitsListed;
  // A one-pipe radiator lies on every flow path through its ring: listed with the first.
  std::unordered_set<const vxNetBauteil*> onePipeListed;
  for (vxHzIndependSection* part : installation->getIndependSections())
    for (vxNetFliessweg* path : part->getFliesswege()) {
      for (const vxNetTeilstrecke* s : path->getTeilstrecken())
        for (vxNetBauteil* c : s->getBauteile())
          if (c->getTypeCode() == HZ_HEIZKOERPER && c->isEinrohranschluss() && onePipeListed.insert(c).second)
            AddValveInfo(path, c, groups);
      auto& pairs = path->getAbgleiche();
      // Walks from the last entry to the first; with three entries the index takes 2, 1 and 0, and
      // an empty array is skipped. The order still shows later, since the stable sort keeps it
      // among equal entries.
      for (INT_PTR i = pairs.GetSize(); i-- > 0;) {
        const HzAbgleich* pair = pairs[i];
        // The pair is marked on its first path, which thereby becomes the path named in the
        // valve's location text.
        if (!pair || !pairsListed.insert(pair).second) continue;
        if (vxNetBauteil* controller = pair->getRegelBauteil()) AddValveInfo(path, controller, groups);
      }
      auto& circuits = path->getBypasses();
      for (INT_PTR i = circuits.GetSize(); i-- > 0;) {
        const HzBypass* circuit = circuits[i];
        if (!circuit || !circuitsListed.insert(circuit).second) continue;
        // Added directly to group 6, because AddValveInfo would sort a throttle by its type and
        // not by its role in the circuit.
        if (circuit->getSchaltungsart() == HzBypass::kBeimischKonstant)
          if (vxNetBauteil* throttle = circuit->getBypassDrosselarmatur())
            HzVlAdd(groups, 6, path, throttle, throttle->getTeilstrecke());
        vxNetBauteil* control = circuit->getRegelbauteil(false);
        if (!control) continue;
        vxNetTeilstrecke *first = nullptr, *second = nullptr;
        circuit->getAdjacentTeilstrecken(control, first, second);
        // The second neighbouring section is preferred, the valve's own is the fallback. It
        // determines both the printed size and the location text.
        vxNetTeilstrecke* section = second ? second : control->getTeilstrecke();
        if (control->getTypeCode() == HZ_DREIWEGEARMATUR) HzVlAdd(groups, 7, path, control, section);
        if (control->getTypeCode() == HZ_ZWEIWEGEARMATUR) HzVlAdd(groups, 8, path, control, section);
      }
    }
  int total = 0;
  for (auto& group : groups) {
    // The position numbers follow this order, so it must be settled before the rows are written.
    std::stable_sort(group.begin(), group.end(), CompareVentilInfo);
    total += static_cast<int>(group.size());
  }
  return total;
}

bool HasValveListEntries(vxNetAnlage* installation) {
  HzValveGroups groups;
  // Runs the whole collection and drops the result, so its answer follows the same rules as the
  // list itself.
  return CollectValveInfos(installation, groups) > 0;
}

void AddValveListData(vxNetAnlage* installation, CDataTree* node) {
  HzValveGroups groups;
  CollectValveInfos(installation, groups);
  CDataTree* report = node->AddChild(L"BERICHT");
  CString name = installation ? installation->getDisplayName() : CString();
  if (name.IsEmpty()) name = HzVlT(L"Unbenannte Anlage");
  report->AddValue(L"ANLAGE", name.GetString());
  if (CADWrapper* cad = CadInterface::Get()) cad->addProgramName(*report, GetModuleTitle());
  // Indexed like the groups, from 0: heading 0 belongs to group number 1. Both orders have to
  // change together.
  const wchar_t* const headings[kHzValveGroupCount] = {L"Thermostatventile/ Rücklaufverschraubungen",
                                                       L"Thermostatventile/ Einrohranschlussverschraubungen",
                                                       L"Strangregulierventile",
                                                       L"Differenzdruckregler",
                                                       L"Durchflussregler",
                                                       L"Drosselventile (Konstantbeimischung)",
                                                       L"Dreiwege-Regelarmatur",
                                                       L"Zweiwege-Regelarmaturen"};
  for (int g = 0; g < kHzValveGroupCount; ++g) {
    if (groups[g].empty()) continue;
    CDataTree* group = report->AddChild(L"GRUPPE");
    group->AddValue(L"TEXT", HzVlT(headings[g]).GetString());
    if (g == 0)
      group->AddValue(L"LEGENDE", (HzVlT(L"Legende: R - Rücklaufverschraubung") + L"\n" +
                                   HzVlT(L"Hinweis: Die Sortierung erfolgt in der Reihenfolge Geschoss, "
                                         L"Raumbezeichnung + Nummer"))
                                      .GetString());
    if (g == 1) group->AddValue(L"LEGENDE", HzVlT(L"Legende: R - Einrohranschlussverschraubung").GetString());
    int position = 0;
    for (const sVentilInfo& info : groups[g]) {
      ++position;
      CString designation;
      if (g < 2) {
        HzVlAddRow(group, info, true, FormatText(L"%d", position), false);
        // Valve and fitting share one position, such as "3" and "3R". The fitting's row appears
        // only if it has a designation, the valve's row in any case.
        if (HzVlDesignation(info.component, false, designation))
          HzVlAddRow(group, info, false, FormatText(L"%dR", position), false);
        continue;
      }
      // A valve without designation keeps its position: gaps may follow.
      if (!HzVlDesignation(info.component, true, designation)) continue;
      // Only the three-way and two-way control valves, indices 6 and 7, print their kv even when
      // it is zero.
      HzVlAddRow(group, info, true, FormatText(L"%d", position), g >= 6);
    }
  }
}
