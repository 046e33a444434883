// The design run: partial flows, circuit design pairs and water temperatures of every section,
// the circuits' mixing shares and the generators' shares, installation by installation from the
// deepest sub-network up.
#include "netmodel/CHzAuslegung.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>

#include <afxwin.h>
#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetApplication.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HzRunHooks.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/HzAuslTemperaturDlg.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/HzCircuits.h"
#include "netmodel/HzTopologyParts.h"
#include "heatnet/HzReportLevels.h"

namespace {

// Compared with a component's sub type: designCircuit skips one simultaneity check for it, and
// markBufferSections uses it to find the flow paths that end at such a decoupler.
constexpr int32_t kBufferStorage = 30102;
constexpr int kStationCounter = 10, kFreshWaterCounter = 11, kBufferCounter = 13;

CString T(const wchar_t* text) { return TranslateModuleText(text); }
bool Cooling() { return GetHzNetKind() == 1; }
// Heat rates go into CalcOutletTemperature with this factor, so in a cooling network (net kind 1)
// the same positive section heat is handed over as negative.
double Sign() { return Cooling() ? -1.0 : 1.0; }

void Report(ReportKind kind, ReportLevel level, const CString& title, const wchar_t* text, vxNetAnlage* installation,
            vxNetBauteil* component) {
  ReportTo(kind, level, title, T(text), {.installation = installation, .component = component});
}

vxNetBauteil* FirstOf(const vxNetTeilstrecke* s) {
  const vxNetBauteilArray& c = s->getBauteile();
  return c.IsEmpty() ? nullptr : c[0];
}

vxNetBauteil* LastOf(const vxNetTeilstrecke* s) {
  const vxNetBauteilArray& c = s->getBauteile();
  return c.IsEmpty() ? nullptr : c[c.GetSize() - 1];
}

bool IsStation(const vxNetBauteil* c) { return c && c->getTypeCode() == HZ_FLATSTATION; }

// The two counters together decide whether the hot-water steps run; with a sum of 0 the marking of
// consumers, the station flows and the second half of proposeSimultaneity are left out.
bool HasStations(vxNetAnlage* installation) {
  const CHzBauteilStatistik& s = installation->getStatistik();
  return s.get(kStationCounter) + s.get(kFreshWaterCounter) > 0;
}

void SetDesign(vxNetTeilstrecke* s, const CHzTemperaturPaar& pair, double water) {
  HzFlux& f = s->getFlux();
  f.waterTemperature = water;
  f.designSupplyTemperature = pair.supply;
  f.designReturnTemperature = pair.ret;
}

// A decoupling point hands its valid pair on; an invalid one is replaced by the current pair.
void HandOver(vxNetBauteil* c, const vxNetFliessweg* path, CHzTemperaturPaar& current) {
  // Without a circuit on this flow path the component leaves `current` as it is, so the pair
  // simply runs on to the next section of the caller's walk.
  if (!c || !c->hasSchaltung(path)) return;
  CHzTemperaturPaar own;
  if (!c->getSchaltungsValues(own)) return;
  if (own.isValid()) {
    current = own;
    return;
  }
  // The replacement is written back to the component's record, so the component then holds the
  // pair that reached it from the generator side.
  c->setSchaltungsValues(current);
  c->saveXData(ComponentRecordKinds());
}

// Water temperature after giving off the flux's heat, or `fallback`.
double Outlet(int fluid, double heat, double mass, double inlet, double fallback) {
  double out = 0.0;
  return CalcOutletTemperature(fluid, Sign() * heat, mass, inlet, out) ? out : fallback;
}

// For each part of the section, every part of `from` of the same kind: its 100% mass flow less
// from's plus to's, not below 0.
void ExchangeMassFlows(vxNetTeilstrecke* s, const HzFlux& from, const HzFlux& to) {
  // Parts of `from` and `to` are matched by index, so both must be copies of one flux, as in
  // designCircuit; the section's own parts are matched by kind. A part of 1000 with 350 in `from`
  // and 100 in `to` becomes 750. Heat flows stay untouched.
  const auto& mine = s->getFlux().getParts();
  const auto& a = from.getParts();
  const auto& b = to.getParts();
  for (HzFlux::HzPartialFlux* p : mine)
    for (INT_PTR k = 0; k < a.GetSize() && k < b.GetSize(); ++k)
      if (a[k]->kind == p->kind) p->massFlow100 = std::max(0.0, p->massFlow100 - a[k]->massFlow100 + b[k]->massFlow100);
}

int16_t SimultaneityPercent(const vxNetTeilstrecke* s) { return s->getStoredValues().shorts[0]; }

void ShowWait(bool show) {
  if (CWaitMessage* wait = GetWaitMessage()) {
    if (show)
      wait->Show();
    else
      wait->Hide();
  }
}

// The flows of another flux; the section keeps its design temperatures and water temperature.
void CopyFlowsKeepingTemperatures(HzFlux& f, const HzFlux& from) {
  // The assignment below overwrites the whole flux, so the three temperatures must be saved first
  // and put back afterwards.
  const double supplyT = f.designSupplyTemperature, returnT = f.designReturnTemperature, water = f.waterTemperature;
  f = from;
  f.designSupplyTemperature = supplyT;
  f.designReturnTemperature = returnT;
  f.waterTemperature = water;
}

}  // namespace

// ---- the run

namespace {
// The installation being processed while the scope lasts; the one before put back.
class ProcessedAnlage {
 public:
  // The destructor restores the earlier installation on every way out of run(), including the
  // early returns after a failed step.
  explicit ProcessedAnlage(CHzRodevuze* net) : m_net(net), m_before(net->getCurrentAnlage()) {}
  ~ProcessedAnlage() { m_net->setCurrentAnlage(m_before); }
  void set(vxNetAnlage* installation) { m_net->setCurrentAnlage(installation); }

 private:
  CHzRodevuze* m_net;
  vxNetAnlage* m_before;
};
}  // namespace

// The order matters: fluxes are cleared first because later steps add to them, and every
// installation has its section temperatures before consumers are changed, since series loops take
// their design pair from the sections.
bool CHzAuslegung::run() {
  CHzRodevuze* net = GetHzNetwork();
  if (!net) return false;
  ProcessedAnlage processed(net);
  presetSections();
  if (!ensureDesignTemperatures()) return false;
  for (vxNetAnlage* a : net->getAnlagen()) {
    processed.set(a);
    if (!assignCircuitTemperatures(a)) return false;
  }
  for (vxNetAnlage* a : net->getAnlagen()) {
    processed.set(a);
    applyTemperatureChanges(a);
  }
  // The mode has been applied to every installation by now. Clearing it here means that the second
  // applyTemperatureChanges below no longer lets it override the modes of circuits and generators.
  if (CHzKonfiguration* c = GetHzKonfiguration())
    if (c->designMode != 0) {
      c->designMode = 0;
      c->save();
    }
  // With levels 0, 1, 1 and 2 the loop handles 2, then both of level 1 in list order, then 0.
  // Starting from 0 keeps the loop valid for a network without sub-networks.
  int32_t highest = 0;
  for (vxNetAnlage* a : net->getAnlagen()) highest = std::max(highest, a->getLevel());
  for (int32_t level = highest; level >= 0; --level)
    for (vxNetAnlage* a : net->getAnlagen()) {
      if (a->getLevel() != level) continue;
      processed.set(a);
      applyTemperatureChanges(a);
      designAnlage(a);
    }
  return true;
}

bool DesignHzNetwork() {
  CHzAuslegung design;
  // A false result from run() brings up the message only when the user cancelled the temperature
  // dialog; other failures return false without a message from here.
  if (design.run()) return true;
  if (design.cancelled)
    ShowModuleMessageBox(T(L"Bemessung wurde durch den Benutzer abgebrochen!"), MB_OK | MB_ICONINFORMATION);
  return false;
}

bool CHzAuslegung::presetSections() {
  CHzRodevuze* net = GetHzNetwork();
  if (!net) return false;
  for (vxNetAnlage* a : net->getAnlagen())
    for (vxNetTeilstrecke* s : a->getTeilstrecken()) {
      s->getFlux().clear();
      // Sections on consumer flow paths get their water temperature overwritten by SetDesign; the
      // others hold this ambient value until a later step, such as assignBypassFlow, sets one.
      s->getFlux().waterTemperature = s->getAmbientTemperature();
    }
  return true;
}

bool CHzAuslegung::ensureDesignTemperatures() {
  CHzRodevuze* net = GetHzNetwork();
  if (!net) return false;
  // The loop looks at every installation before asking, so the dialog comes up at most once per
  // run however many pairs are missing.
  bool missing = false;
  for (vxNetAnlage* a : net->getAnlagen()) {
    CHzTemperaturPaar pair;
    if (!GetAnlageAuslegungstemperaturen(a, pair, false)) missing = true;
  }
  if (!missing) return true;
  CADWrapper* cad = CadInterface::Get();
  // The wait message is hidden while the dialog is open and shown again before the result is
  // looked at, so cancelling also brings it back.
  ShowWait(false);
  const bool ok = CurrentHzRunHooks().askDesignTemperatures(cad ? cad->getMainWindow() : nullptr);
  ShowWait(true);
  if (!ok) cancelled = 1;
  return ok;
}

// Both walks start at the generator with the installation's pair and change it at each decoupling
// point. With 70/55 and a component holding 45/35, the sections on the generator side of it,
// including the adjoining one, get 70/55 and those towards the consumer 45/35.
bool CHzAuslegung::assignCircuitTemperatures(vxNetAnlage* installation) {
  CHzTemperaturPaar pair;
  if (!GetAnlageAuslegungstemperaturen(installation, pair, true)) return false;
  for (vxNetFliessweg* path : installation->getFliesswege()) {
    if (!path->endsAtConsumer()) continue;
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(path, supply, ret);
    CHzTemperaturPaar current = pair;
    for (vxNetTeilstrecke* s : supply) {
      // The section is set before the handover because the component at its end still belongs to
      // the old pair; the new one applies from the next section on.
      SetDesign(s, current, current.supply);
      HandOver(LastOf(s), path, current);
    }
    // The supply walk may have left a circuit's pair in `current`, so the return walk has to begin
    // again with the installation's own.
    current = pair;
    for (INT_PTR i = ret.GetSize() - 1; i >= 0; --i) {
      SetDesign(ret[i], current, current.ret);
      HandOver(FirstOf(ret[i]), path, current);
    }
  }
  return true;
}

// The list is searched from its end, so the last node with arrangement 2 decides. The result -1
// means that the path has no such node and lets the caller fall back on the generator's mode,
// while 0 is a mode of its own.
int CHzAuslegung::getCircuitTemperatureMode(vxNetFliessweg* path) const {
  const auto& nodes = path->getBypasses();
  for (INT_PTR i = nodes.GetSize() - 1; i >= 0; --i)
    if (nodes[i]->getAnordnung() == 2) return nodes[i]->getTemperaturModus();
  return -1;
}

namespace {

// Radiators in series on one flow path (a loop that passes them one after the other, with or
// without single-pipe fittings): the loop carries the sum of their heat rates at the design pair
// of the section of the first, m = ΣQ / (cp × (tV − tR)), and each radiator that flow (a
// single-pipe one its share). Nothing is changed unless every end is a radiator with a heat rate.
int DesignSeriesLoop(const vxNetAnlage* installation, const vxNetBauteilArray& ends) {
  // This first pass only reads and sums, so a single unsuitable end returns 0 before a radiator
  // has been altered. Its type check is also what the cast in the second loop relies on. `ends`
  // must not be empty, which the caller ensures by passing two or more.
  double heat = 0.0;
  for (vxNetBauteil* c : ends) {
    HzFlux::HzPartialFlux part;
    if (c->getTypeCode() != HZ_HEIZKOERPER || !c->getPartialFlux(part) || part.heatFlow100 <= 0.0) return 0;
    heat += part.heatFlow100;
  }
  CHzTemperaturPaar pair;
  if (!GetOwnerDesignTemperatures(ends[0], pair)) return 0;
  // Example: radiators of 1000, 1500 and 500 W make 3000 W; at 70/50 and a cp of about 4190 J/(kg
  // K) the loop carries roughly 0.036 kg/s, and every radiator is given this total rather than a
  // flow from its own heat rate.
  const double loop = std::fabs(CalcMassFlowFromHeat(installation->getFluidIndex(), heat, pair.supply, pair.ret));
  int changed = 0;
  for (vxNetBauteil* c : ends)
    if (static_cast<HzHeizkoerper*>(c)->applySeriesLoopFlow(loop)) ++changed;
  return changed;
}

}  // namespace

// The mode of a flow path is chosen in three steps: the configuration's design mode if it is not
// 0, else that of the path's circuit, else that of the first generator with a mode. A circuit mode
// of 0 counts as found, so with circuit 0 and generator 2 the path gets 0.
void CHzAuslegung::applyTemperatureChanges(vxNetAnlage* installation) {
  // Changes go to the drawing inside one transaction; without a drawing there is none.
  std::unique_ptr<CProjectTransaction> transaction;
  if (CadInterface::Get()) transaction = std::make_unique<CProjectTransaction>(1, false);
  int changed = 0;
  int sourceMode = 0;
  for (vxNetBauteil* s : installation->getSources())
    if (s->getTemperaturModus() != 0) {
      sourceMode = s->getTemperaturModus();
      break;
    }
  const int designMode = GetHzKonfiguration() ? GetHzKonfiguration()->designMode : 0;
  vxNetFliesswegArray paths;
  collectMainFlowPaths(installation, paths);
  for (vxNetFliessweg* path : paths) {
    int mode = getCircuitTemperatureMode(path);
    if (mode < 0) mode = sourceMode;
    if (designMode != 0) mode = designMode;
    const vxNetBauteilArray& ends = path->getEndBauteile();
    // Paths with several ends are treated as one loop and never reach applyTemperaturModus, which
    // would set an end on its own. In mode 2 the loop keeps its flows.
    if (ends.GetSize() >= 2) {
      multipleConsumers = 1;
      if (mode != 2) changed += DesignSeriesLoop(installation, ends);
      continue;
    }
    if (ends.GetSize() == 1 && ends[0]->applyTemperaturModus(mode)) ++changed;
  }
  // The modes are reset only after the paths have used them. The count goes into `changed`, so a
  // pass that merely reset generators still ends the transaction as one with changes.
  changed += resetTemperatureModes(installation);
  if (transaction) transaction->end(changed > 0 ? 0 : 1, 1);
}

// Generators are saved and counted only if their mode was not 0; the nodes on consumer paths are
// set to 0 as well but do not enter the count.
int CHzAuslegung::resetTemperatureModes(vxNetAnlage* installation) {
  int reset = 0;
  for (vxNetBauteil* s : installation->getSources()) {
    if (s->getTemperaturModus() == 0) continue;
    s->setTemperaturModus(0);
    s->saveXData(ComponentRecordKinds());
    ++reset;
  }
  for (vxNetFliessweg* path : installation->getFliesswege()) {
    if (!path->endsAtConsumer()) continue;
    for (HzBypass* node : path->getBypasses()) node->setTemperaturModus(0);
  }
  return reset;
}

// Taking the paths of the first generator alone keeps a consumer from being counted again for each
// further generator. If two generators each have a path to ten consumers, ten of the twenty paths
// remain; the other generators get their flows in distributeGeneratorFlows.
void CHzAuslegung::collectMainFlowPaths(vxNetAnlage* installation, vxNetFliesswegArray& paths) const {
  paths.RemoveAll();
  if (installation->getSources().IsEmpty()) return;
  const vxNetBauteil* main = installation->getSources()[0];
  for (vxNetFliessweg* p : installation->getFliesswege())
    if (p->endsAtConsumer() && p->getSource() == main) paths.Add(p);
}

// ---- one installation

void MarkStationConsumers(vxNetAnlage* installation) {
  if (Cooling() || !HasStations(installation)) return;
  for (vxNetFliessweg* path : installation->getFliesswege()) {
    if (!path->endsAtConsumer()) continue;
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(path, supply, ret);
    // The search runs from the consumer towards the generator and stops at the first match, since
    // one station anywhere on the supply side is enough to mark the path's consumers.
    for (INT_PTR i = supply.GetSize() - 1; i >= 0; --i) {
      const vxNetBauteil* last = LastOf(supply[i]);
      if (!last) continue;
      // The two sub types count like a flat station here, whereas accumulateStationFlows looks for
      // flat stations alone.
      if (IsStation(last) || last->getSubType() == 30304 || last->getSubType() == 30308) {
        for (vxNetBauteil* c : path->getEndBauteile()) c->setConsumerKind(2);
        break;
      }
    }
  }
}

// Each step reads what the one before left in the sections: circuits need the summed flows and the
// level numbers, generators the flows already reduced by mixing, and the simultaneity step derives
// its values from the final 100% flows.
void CHzAuslegung::designAnlage(vxNetAnlage* installation) {
  MarkStationConsumers(installation);
  accumulateConsumerFlows(installation);
  accumulateStationFlows(installation);
  NumberCircuitLevels(installation);
  designCircuits(installation);
  distributeGeneratorFlows(installation);
  proposeSimultaneity(installation);
  checkMassenstromverteilung(installation);
  installation->prepareCalculation();
}

// A section ends up with the sum of the consumers whose paths run through it: three consumers of
// 0.1 give 0.3 in the common riser and 0.1 in each own branch. The flows are added, so the fluxes
// must have been cleared by presetSections and a second call would double them.
void CHzAuslegung::accumulateConsumerFlows(vxNetAnlage* installation) {
  vxNetFliesswegArray paths;
  collectMainFlowPaths(installation, paths);
  for (vxNetFliessweg* path : paths) {
    checkFliesswegVerbraucher(installation, path->getEndBauteile());
    HzFlux demand;
    HzFlux::HzPartialFlux part;
    path->getDemand(part);
    demand.addPartialFlux(part);
    for (vxNetTeilstrecke* s : path->getTeilstrecken()) s->getFlux().add(demand);
  }
}

void CHzAuslegung::accumulateStationFlows(vxNetAnlage* installation) {
  if (Cooling() || !HasStations(installation)) return;
  // The marks are kept on the components themselves, so old ones have to go first, or stations
  // would be passed over.
  for (vxNetBauteil* c : installation->getBauteile()) c->setVisited(false);
  vxNetFliesswegArray listed, paths;
  collectMainFlowPaths(installation, paths);
  for (vxNetFliessweg* path : paths) {
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(path, supply, ret);
    for (INT_PTR i = supply.GetSize() - 1; i >= 0; --i) {
      vxNetBauteil* last = LastOf(supply[i]);
      // A station shared by many flow paths is listed with the first path that meets it; the mark
      // keeps the later paths from adding its flow again.
      if (!IsStation(last) || last->isVisited()) continue;
      last->setVisited(true);
      listed.Add(path);
    }
  }
  addStationFlows(listed);
}

void CHzAuslegung::addStationFlows(const vxNetFliesswegArray& paths) {
  for (INT_PTR k = paths.GetSize() - 1; k >= 0; --k) {
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(paths[k], supply, ret);
    // Both walks lead from the consumer towards the generator. Adding begins with the section that
    // touches a station, so sections between the station and the consumers get nothing. Another
    // station further on replaces the current flow with its own, and one without a partial flux
    // stops the adding.
    const auto walk = [](vxNetTeilstrecke* s, vxNetBauteil* end, bool& adding, HzFlux& current) {
      if (IsStation(end)) {
        HzFlux::HzPartialFlux part;
        adding = end->getPartialFlux(part);
        current.clear();
        if (adding) current.addPartialFlux(part);
      }
      if (adding) s->getFlux().add(current);
    };
    bool adding = false;
    HzFlux current;
    for (INT_PTR i = supply.GetSize() - 1; i >= 0; --i) walk(supply[i], LastOf(supply[i]), adding, current);
    // The return walk starts at the consumer again, so it must wait for the station anew;
    // otherwise the sections in front of it would receive the flow too.
    adding = false;
    for (INT_PTR i = 0; i < ret.GetSize(); ++i) walk(ret[i], FirstOf(ret[i]), adding, current);
  }
}

// Water temperatures come first for consumers in series, then for the circuits from the innermost
// level outwards. This order is needed because designCircuit reads the return temperature of the
// inner side and changes the mass flows further out.
void CHzAuslegung::designCircuits(vxNetAnlage* installation) {
  for (vxNetTeilstrecke* s : installation->getTeilstrecken()) s->setMarked(false);
  vxNetFliesswegArray paths;
  collectMainFlowPaths(installation, paths);
  const int fluid = installation->getFluidIndex();
  for (vxNetFliessweg* path : paths) {
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(path, supply, ret);
    if (supply.IsEmpty()) continue;
    HzFlux::HzPartialFlux p;
    path->getDemand(p);
    double t = supply[supply.GetSize() - 1]->getFlux().designSupplyTemperature;
    for (vxNetTeilstrecke* s : ret) {
      if (s->getKind() != kHzLineConsumerGroup) break;
      // The outlet of one consumer is the inlet of the next: with 70 at the start and 5 K taken by
      // each of three radiators, the sections behind them get 65, 60 and 55.
      t = Outlet(fluid, p.heatFlow100, p.massFlow100, t, t);
      s->getFlux().waterTemperature = t;
      if (vxNetBauteil* last = LastOf(s)) {
        HzFlux::HzPartialFlux next;
        p = last->getPartialFlux(next) ? next : HzFlux::HzPartialFlux();
      }
    }
  }
  for (int32_t level = installation->getMaxCircuitLevel(); level >= 0; --level)
    for (vxNetFliessweg* path : paths) {
      vxNetTeilstreckeArray supply, ret;
      SplitFlowPath(path, supply, ret);
      // The first return section lies at the consumer, so its level is the innermost of the path;
      // a path that does not reach this level has nothing to do in this round.
      if (ret.IsEmpty() || ret[0]->getCircuitLevel() < level) continue;
      vxNetTeilstrecke* ended = nullptr;
      for (vxNetTeilstrecke* s : ret) {
        // Deeper sections were handled in an earlier round. The first one of a lower level lies
        // outside the circuit, and the component at its start is where the circuit is designed. At
        // level 0 none is found, so only temperatures are set.
        if (s->getCircuitLevel() > level) continue;
        if (s->getCircuitLevel() < level) {
          ended = s;
          break;
        }
        if (s->getKind() == kHzLineConsumerGroup) continue;
        HzFlux& f = s->getFlux();
        f.waterTemperature = Outlet(fluid, f.getHeatFlow100(-1), f.getMassFlow100(-1), f.designSupplyTemperature,
                                    f.designReturnTemperature);
      }
      // Many flow paths share one circuit, and its mass flow exchange must happen once only. The
      // mark is set whatever designCircuit returns, so its messages are not repeated for each
      // consumer either.
      if (!ended || ended->isMarked()) continue;
      vxNetBauteil* first = FirstOf(ended);
      if (!first || !first->hasSchaltung(path)) continue;
      designCircuit(installation, path, first);
      ended->setMarked(true);
    }
}

// The design of one hydraulic circuit at its component: flows, temperatures and valve.
bool CHzAuslegung::designCircuit(vxNetAnlage* installation, vxNetFliessweg* path, vxNetBauteil* k) {
  if (!k || !k->hasSchaltung(path)) return false;
  const CString title = T(L"Auslegung hydraulische Schaltungen");
  // The two cases differ in where the factor `m` comes from. A decoupler supplies its own mass
  // flow ratio and marks both the supply and the return side; a mixing circuit has `m` worked out
  // from temperatures and uses the node's supply end to find the supply side.
  const bool decoupler = k->isHydraulicDecoupler();
  double m = 1.0;
  CHzTemperaturPaar o;
  HzBypass* node = k->getSchaltungsKnoten();
  const vxNetBauteil* anchor = nullptr;
  if (decoupler) {
    double ratio = m;
    if (k->getMassenstromVerhaeltnis(ratio)) m = ratio;
    anchor = k;
  } else {
    k->getSchaltungsValues(o);
    anchor = node ? node->supplyEnd : nullptr;
  }
  vxNetTeilstreckeArray supply, ret;
  SplitFlowPath(path, supply, ret);
  INT_PTR ps = -1, pr = -1;
  for (INT_PTR i = 0; i < supply.GetSize(); ++i)
    if (anchor && LastOf(supply[i]) == anchor) ps = i;
  for (INT_PTR i = ret.GetSize() - 1; i >= 0; --i)
    if (FirstOf(ret[i]) == k) {
      pr = i;
      break;
    }
  // A section is needed on both sides of the circuit in supply and return, so the anchor may not
  // end the last supply section and the component may not start the first return section.
  if (ps < 0 || ps + 1 >= supply.GetSize() || pr < 1) {
    Report(kReportError, kHzLevelRegulation, T(L"Fehlende Teilstrecken"),
           L"Es konnten keine Teilstrecken ermittelt werden.\n\u00dcberpr\u00fcfen Sie die Zeichnung.", installation,
           k);
    return false;
  }
  // Return sections are listed from the consumer on, so the secondary side has the higher index in
  // the supply but the lower one in the return.
  vxNetTeilstrecke* PS = supply[ps];
  vxNetTeilstrecke* SS = supply[ps + 1];
  vxNetTeilstrecke* PR = ret[pr];
  vxNetTeilstrecke* SR = ret[pr - 1];
  const int fluid = installation->getFluidIndex();
  const bool cooling = Cooling();
  const double tr = SR->getFlux().waterTemperature;
  if (!decoupler) {
    const double tp = PR->getFlux().designSupplyTemperature;
    // With less than 0.1 K between the two supply temperatures there is nothing to mix; the
    // circuit counts as designed and the flows stay as they are.
    if (std::fabs(o.supply - tp) < 0.1) {
      if (node && node->getSchaltungsart() == HzBypass::kBeimischKonstant)
        Report(
            kReportWarning, kLevelFirst, title + L" " + node->getSchaltungsartName(),
            L"Die Vorlauftemperatur auf der Sekund\u00e4rseite\nist identisch mit der Prim\u00e4rseite. Die Schaltung "
            L"ist f\u00fcr diesen Fall nicht geeignet.\nDer Bypass muss abgesperrt werden.",
            installation, node->getRegelbauteil(false) ? k : nullptr);
      return true;
    }
    if (!o.isSet()) {
      Report(kReportWarning, kLevelFirst, title,
             L"Die Auslegungstemperatur ist\nnoch nicht eingestellt und wird daher nicht ber\u00fccksichtigt.",
             installation, k);
      return false;
    }
    if (!o.isValid()) {
      Report(kReportError, kLevelFourth, title,
             L"Die Auslegungstemperatur ist\nfehlerhaft und wird daher nicht ber\u00fccksichtigt.", installation, k);
      return false;
    }
    // A mixed supply temperature has to lie between the return and the primary supply. In heating,
    // 45 is refused with a return of 50 here and with a primary supply of 40 in the next check; in
    // cooling the comparisons are reversed.
    if (cooling ? tr < o.supply : tr > o.supply) {
      Report(kReportError, kLevelFourth, title,
             L"Die R\u00fccklauftemperatur ist\n nicht plausibel und wird daher nicht ber\u00fccksichtigt.",
             installation, k);
      return false;
    }
    if (cooling ? tp > o.supply : tp < o.supply) {
      vxNetBauteil* control = node ? node->getRegelbauteil(true) : nullptr;
      Report(kReportError, kLevelFifth, title,
             cooling ? L"Die Vorlauftemperatur auf der Sekund\u00e4rseite muss gr\u00f6\u00dfer sein als auf der "
                       L"Prim\u00e4rseite."
                     : L"Die Vorlauftemperatur auf der Sekund\u00e4rseite muss niedriger sein als auf der "
                       L"Prim\u00e4rseite.",
             installation, control ? control : k);
      return false;
    }
    // The 1000 is only a reference heat that cancels in the quotient. With a primary supply of 70,
    // a secondary of 45 and a return of 35, the spreads are 35 and 10 K, so m is about 10/35 =
    // 0.286: that share comes from the primary side and the rest through the bypass.
    const double ms = std::fabs(CalcMassFlowFromHeat(fluid, 1000.0, o.supply, tr));
    const double mp = std::fabs(CalcMassFlowFromHeat(fluid, 1000.0, tp, tr));
    // A secondary flow of 0 would divide by zero; the -1 is turned into 0 two steps below and then
    // reported as a primary flow of zero.
    m = ms == 0.0 ? -1.0 : mp / ms;
    if (m >= 1.0) m = 1.0;
    if (m < 0.0) m = 0.0;
  } else if (m < 1.0) {
    // A decoupler's ratio below 1 is raised to 1, so a decoupler can increase the primary flow but
    // not lower it: 0.8 becomes 1, 1.2 stays.
    m = 1.0;
  }
  // The factor is rounded to whole percent, so 0.004 already counts as zero. This report and the
  // comparisons after it do not stop the design.
  if (std::floor(m * 100.0 + 0.5) <= 0.0)
    Report(kReportError, kHzLevelDesign, title,
           L"Die vereinbarten Temperaturen\noder fehlende Massenstr\u00f6me auf der Sekund\u00e4rseite\n f\u00fchren "
           L"auf der Prim\u00e4rseite zu einem Massenstrom von Null.",
           installation, k);
  const auto differ = [](double a, double b, double tolerance) { return std::fabs(a - b) > tolerance; };
  if (k->getSubType() != kBufferStorage && (differ(PS->getSimultaneityFactor(), SS->getSimultaneityFactor(), 1e-10) ||
                                            differ(PR->getSimultaneityFactor(), SR->getSimultaneityFactor(), 1e-10)))
    Report(kReportWarning, kLevelThird, title,
           L"Die Gleichzeitigkeiten auf der Prim\u00e4r- und Sekund\u00e4rseite sollten identisch sein.", installation,
           k);
  if (differ(PS->getSimultaneityFactor(), PR->getSimultaneityFactor(), 1e-10) ||
      differ(SS->getSimultaneityFactor(), SR->getSimultaneityFactor(), 1e-10))
    Report(kReportWarning, kLevelFourth, title,
           L"Die vereinbarten Gleichzeitigkeiten sollten im Vor- und R\u00fccklauf identisch sein.", installation, k);
  if (differ(PS->getFlux().getMassFlow100(-1), PR->getFlux().getMassFlow100(-1), 0.0001) ||
      differ(SS->getFlux().getMassFlow100(-1), SR->getFlux().getMassFlow100(-1), 0.0001))
    Report(kReportError, kHzLevelMassFlows, title,
           L"Die Massenstr\u00f6me in Vor - und R\u00fccklauf sind ungleich. Bitte pr\u00fcfen!", installation, k);
  // The bypass takes the remaining share, 0.714 in the example above. It must be taken before the
  // exchange below, which lowers the flow of the primary section it is copied from.
  if (!decoupler && node && !node->getTeilstrecken().IsEmpty()) {
    HzFlux bypass = PS->getFlux();
    bypass.scale(1.0 - m);
    assignBypassFlow(node, bypass, tr, SimultaneityPercent(PS));
  }
  if (decoupler && m == 1.0) return true;
  HzFlux a = SS->getFlux(), a2 = SS->getFlux(), b = SR->getFlux(), b2 = SR->getFlux();
  a2.scale(m);
  b2.scale(m);
  // Every section up to the generator is corrected, not just the neighbouring one, and only by
  // this circuit's share: a main line with 1000, of which 350 belong to the circuit, drops to 750
  // when m turns 350 into 100.
  for (INT_PTR i = 0; i <= ps; ++i) ExchangeMassFlows(supply[i], a, a2);
  for (INT_PTR i = pr; i < ret.GetSize(); ++i) ExchangeMassFlows(ret[i], b, b2);
  return true;
}

void CHzAuslegung::assignBypassFlow(HzBypass* node, const HzFlux& flux, double returnTemperature,
                                    int16_t simultaneity) {
  for (vxNetTeilstrecke* s : node->getTeilstrecken()) {
    if (s->getKind() != kHzLineBypass) continue;
    HzFlux& f = s->getFlux();
    CopyFlowsKeepingTemperatures(f, flux);
    for (HzFlux::HzPartialFlux* p : f.getParts()) {
      // A bypass passes water without delivering heat, so only the mass flows of the copied flux
      // are kept.
      p->heatFlowGlz = 0.0;
      p->heatFlow100 = 0.0;
    }
    s->getStoredValues().shorts[0] = simultaneity;
    // Without a simultaneous mass flow the section keeps its earlier water temperature.
    if (flux.getMassFlowGlz(-1) > 1e-10) f.waterTemperature = returnTemperature;
  }
}

void CHzAuslegung::distributeGeneratorFlows(vxNetAnlage* installation) {
  if (installation->getSources().GetSize() <= 1) return;
  vxNetFliesswegArray& generators = installation->getGeneratorFlowPaths();
  if (generators.IsEmpty()) return;
  const int fluid = installation->getFluidIndex();
  HzFlux supplyTotal, returnTotal;
  {
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(generators[0], supply, ret);
    // The loops overwrite their result until they end, so each total comes from the section
    // outside the generator lines that lies farthest from the generator.
    for (vxNetTeilstrecke* s : supply)
      if (s->getKind() != kHzLineGenerator) supplyTotal = s->getFlux();
    for (INT_PTR i = ret.GetSize() - 1; i >= 0; --i)
      if (ret[i]->getKind() != kHzLineGenerator) returnTotal = ret[i]->getFlux();
  }
  for (vxNetFliessweg* g : generators) {
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(g, supply, ret);
    for (vxNetTeilstrecke* s : supply) {
      if (s->getKind() != kHzLineGenerator) break;
      CopyFlowsKeepingTemperatures(s->getFlux(), supplyTotal);
    }
    for (INT_PTR i = ret.GetSize() - 1; i >= 0 && ret[i]->getKind() == kHzLineGenerator; --i)
      CopyFlowsKeepingTemperatures(ret[i]->getFlux(), returnTotal);
  }
  // Each generator's path before a shared section carries its share of it, limited to the section.
  const auto share = [](const vxNetTeilstreckeArray& run, double g) {
    // Sections before X get their share of X added, but never more than X itself carries. With X
    // at 10 and a share of 0.4, a section holding 3 rises to 7, while one holding 8 would reach 12
    // and is held at 10.
    for (INT_PTR x = 0; x < run.GetSize(); ++x) {
      vxNetTeilstrecke* X = run[x];
      if (X->getKind() == kHzLineGenerator) continue;
      HzFlux part = X->getFlux();
      part.scale(g);
      for (INT_PTR y = 0; y < x; ++y) {
        HzFlux& f = run[y]->getFlux();
        f.add(part);
        const auto& mine = f.getParts();
        const auto& limit = X->getFlux().getParts();
        for (INT_PTR k = 0; k < mine.GetSize() && k < limit.GetSize(); ++k) {
          mine[k]->massFlow100 = std::min(mine[k]->massFlow100, limit[k]->massFlow100);
          mine[k]->heatFlow100 = std::min(mine[k]->heatFlow100, limit[k]->heatFlow100);
          mine[k]->massFlowGlz = std::min(mine[k]->massFlowGlz, limit[k]->massFlowGlz);
          mine[k]->heatFlowGlz = std::min(mine[k]->heatFlowGlz, limit[k]->heatFlowGlz);
          // The consumer count is taken over whole instead of by share, since every generator
          // serves the same consumers.
          mine[k]->consumerCount = limit[k]->consumerCount;
        }
      }
    }
  };
  for (vxNetFliessweg* g : generators) {
    const double part = g->getSource() ? g->getSource()->getLeistungsanteil() : 1.0;
    vxNetTeilstreckeArray supply, ret, reversed;
    SplitFlowPath(g, supply, ret);
    share(supply, part);
    // `share` expects the generator at index 0, so the return sections are turned round for it.
    for (INT_PTR i = ret.GetSize() - 1; i >= 0; --i) reversed.Add(ret[i]);
    share(reversed, part);
  }
  // A separate loop, because a later generator may still add to sections of an earlier one;
  // temperatures are worked out once the flows are final.
  for (vxNetFliessweg* g : generators) {
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(g, supply, ret);
    for (INT_PTR i = ret.GetSize() - 1; i >= 0 && ret[i]->getKind() == kHzLineGenerator; --i) {
      HzFlux& f = ret[i]->getFlux();
      f.waterTemperature = Outlet(fluid, f.getHeatFlow100(-1), f.getMassFlow100(-1), f.designSupplyTemperature,
                                  f.designReturnTemperature);
    }
  }
}

// ---- hot-water simultaneity

void CHzAuslegung::markBufferSections(vxNetAnlage* installation) {
  // Old marks are removed from every section first, so only paths that now end at a buffer
  // decoupler count.
  for (vxNetTeilstrecke* s : installation->getTeilstrecken()) s->getFlux().bufferMark = 0;
  for (vxNetFliessweg* p : installation->getFliesswege()) {
    if (!p->isConsumerPath() || p->getEndBauteile().IsEmpty()) continue;
    const vxNetBauteil* end = p->getEndBauteile()[0];
    if (!end->isHydraulicDecoupler() || end->getSubType() != kBufferStorage) continue;
    for (vxNetTeilstrecke* s : p->getTeilstrecken()) s->getFlux().bufferMark = 1;
  }
}

// The first loop gives each section, branches excepted, its plain factor. The second then replaces
// the values of sections with hot-water stations, unless they have a setting of their own.
void CHzAuslegung::proposeSimultaneity(vxNetAnlage* installation) {
  for (vxNetTeilstrecke* s : installation->getTeilstrecken()) {
    if (s->getKind() == kHzLineBranch) continue;
    const double factor = s->getSimultaneityFactor();
    for (HzFlux::HzPartialFlux* p : s->getFlux().getParts()) {
      p->heatFlowGlz = p->heatFlow100 * factor;
      p->massFlowGlz = p->massFlow100 * factor;
    }
  }
  if (Cooling() || !HasStations(installation)) return;
  const CHzKonfiguration* config = GetHzKonfiguration();
  const CHzTwwGleichzeitigkeit sim = config ? config->dhwSimultaneity : CHzTwwGleichzeitigkeit();
  if (installation->getStatistik().get(kBufferCounter) > 0 &&
      sim.coincidenceGeneratorBuffer == CHzTwwGleichzeitigkeit::kDefaultCoincidence)
    Report(kReportWarning, kLevelFirst, T(L"Gleichzeitigkeitsangaben nicht eindeutig"),
           L"Die vorgeschlagene Gleichzeitigkeit f\u00fcr die Trinkwasserleistung zwischen Erzeuger und "
           L"Pufferspeicher\n ist bez\u00fcglich der Anwendung im Projekt zu \u00fcberpr\u00fcfen und ggf. anzupassen.",
           installation, nullptr);
  markBufferSections(installation);
  const int fluid = installation->getFluidIndex();
  // The return sections: those behind the consumer on some flow path.
  std::unordered_set<const vxNetTeilstrecke*> returns;
  for (vxNetFliessweg* p : installation->getFliesswege()) {
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(p, supply, ret);
    for (const vxNetTeilstrecke* r : ret) returns.insert(r);
  }
  for (vxNetTeilstrecke* s : installation->getTeilstrecken()) {
    if (s->getKind() == kHzLineBranch || s->hasSimultaneitySetting()) continue;
    HzFlux& f = s->getFlux();
    const int32_t n = f.getConsumerCount(1);
    if (n < 1) continue;
    // Example: ten stations with a factor of 0.25 give 2.5 running at once, or 3 when rounded up.
    // The small subtraction stops a product such as 3.0000000001 from becoming 4.
    double stations = sim.getFactor(n) * n;
    if (sim.roundUp && sim.model != CHzTwwGleichzeitigkeit::kVdi) stations = std::ceil(stations - 1e-9);
    HzFlux::PartialFluxArray heating, hotWater;
    f.splitStationParts(heating, hotWater);
    // The running stations are handed out in the order of the parts: with 3 to give and parts of
    // 2, 2 and 6 stations, the shares are 1, 0.5 and 0.
    double left = stations, glz = 0.0, full = 0.0;
    for (HzFlux::HzPartialFlux* p : hotWater) {
      const double count = p->consumerCount;
      double share = 0.0;
      if (count <= left) {
        share = 1.0;
        left -= count;
      } else if (left > 0.0 && count > 0.0) {
        share = left / count;
        left = 0.0;
      }
      p->heatFlowGlz = p->heatFlow100 * share;
      p->massFlowGlz = p->massFlow100 * share;
      glz += p->massFlowGlz;
      full += p->massFlow100;
    }
    // The running share of the hot-water mass flow is taken before the buffer factor is applied,
    // so that factor does not change how far heating is cut back.
    const double h = full > 0.0 ? glz / full : 0.0;
    if (f.bufferMark)
      for (HzFlux::HzPartialFlux* p : hotWater) {
        p->heatFlowGlz *= sim.coincidenceGeneratorBuffer;
        p->massFlowGlz *= sim.coincidenceGeneratorBuffer;
      }
    // Without parallel operation, heating gives way to hot water: with h = 0.25 it keeps 75% of
    // its full flow. In parallel operation the values of the first loop stand.
    if (!sim.parallel)
      for (HzFlux::HzPartialFlux* p : heating) {
        p->heatFlowGlz = p->heatFlow100 * (1.0 - h);
        p->massFlowGlz = p->massFlow100 * (1.0 - h);
      }
    // The changed flows give return sections another outlet temperature. Bypasses keep the one
    // from assignBypassFlow, and a failed calculation leaves the earlier value in place.
    if (returns.count(s) && s->getKind() != kHzLineBypass) {
      double out = 0.0;
      if (CalcOutletTemperature(fluid, Sign() * f.getHeatFlowGlz(-1), f.getMassFlowGlz(-1), f.designSupplyTemperature,
                                out))
        f.waterTemperature = out;
    }
  }
}
