// Ring lines: queries over the ring flow paths, the construction check, the common ring size, the
// outflows at the nodes by calculation standard and the flow split around the loop by Newton's
// method (one loop equation, one node equation per node).
#include "sizing/RingLines.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>

#include <corebase/BetaCode.h>
#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>
#include <netframework/UnitFactors.h>
#include <netframework/ResultFiles.h>
#include <netframework/ShMatrix.h>

#include "ModuleText.h"
#include "demand/Nutzungseinheit.h"
#include "demand/PeakFlow.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwVenturiDuese.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetLookups.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "potablenet/WaterProperties.h"
#include "sizing/CalculationReport.h"
#include "sizing/CalculationState.h"
#include "sizing/PartialFlux.h"
#include "sizing/Rounding.h"
#include "sizing/UsageUnits.h"
#include "TwReportLevels.h"

namespace {
constexpr double kNoFlow = 1e-12;         // m³/s: a closure section below it adds no resistance
constexpr double kTestFlow = 1e-5;        // m³/s (0.01 l/s): a section without flow is measured at it
constexpr double kTolerance = 1e-4;       // norm of the residual (hPa and l/s) at convergence
constexpr double kVelocitySlack = 1.001;  // velocity test: |v| <= 1.001 v_max
constexpr int32_t kRingDn = 12;           // a ring's common size is the first table size of DN 12 or more
constexpr int32_t kRingKindPlain = 1;
constexpr int32_t kRingKindDivider = 2;

const wchar_t* const kConstructionTitle = L"Fehlerhafte Ringleitungskonstruktion";

bool IsClosure(const vxNetTeilstrecke* s) { return (s->getMedium() & MEDIUM_RING) != 0; }

vxNetBauteil* LastOf(const vxNetTeilstrecke* s) {
  return s && s->getBauteilCount() ? s->getBauteilAt(s->getBauteilCount() - 1) : nullptr;
}

vxNetBauteil* Neighbour(const vxNetBauteil* c, int index) {
  vxNetBauteil* n = nullptr;
  if (c && index < c->getAnschlussCount()) c->getConnectedBauteil(index, n);
  return n;
}

TwVenturiDuese* DividerOf(const vxNetFliessweg* ring) {
  return dynamic_cast<TwVenturiDuese*>(GetFliesswegVenturiDuese(ring));
}

const vxNetFliesswegArray* RingsOf(vxNetAnlage* installation) {
  if (installation) return &installation->getPartnerFliesswege();
  vxNetContainer* net = GetNetContainer();
  return net ? &net->getRingFliesswege() : nullptr;
}

// The flow path whose ring closure is the ring: its start decides the ring's pass.
vxNetBauteil* RingStart(vxNetAnlage* installation, const vxNetFliessweg* ring) {
  if (ring->getStartBauteil()) return ring->getStartBauteil();
  if (!installation) return nullptr;
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    if (paths[i] && paths[i]->getZirkPartner() == ring) return paths[i]->getStartBauteil();
  return nullptr;
}

// ---- nodes and branches

struct RingNode {
  vxNetTeilstrecke* section;  // the ring section holding the node
  vxNetBauteil* node;
  vxNetTeilstrecke* branch;  // null when no branch was found
};

// The ring's nodes in order; false when a non-closure section comes before any closure section.
bool CollectRingNodes(const vxNetFliessweg* ring, std::vector<RingNode>& nodes) {
  nodes.clear();
  const vxNetTeilstrecke* lastClosure = nullptr;
  const INT_PTR count = ring->getTeilstreckenCount();
  for (INT_PTR i = 0; i < count; ++i) {
    vxNetTeilstrecke* s = ring->getTeilstreckeAt(i);
    if (!s) return false;
    if (IsClosure(s)) {
      lastClosure = s;
      continue;
    }
    if (!lastClosure) return false;
    vxNetBauteil* node = FindRingKnotenBauteil(s);
    if (!node) continue;
    const vxNetTeilstrecke* following = i + 1 < count ? ring->getTeilstreckeAt(i + 1) : lastClosure;
    vxNetTeilstrecke* branch = nullptr;
    for (int k = 0; k < 3 && !branch; ++k) {
      vxNetBauteil* n = Neighbour(node, k);
      vxNetTeilstrecke* at = n ? n->getTeilstrecke() : nullptr;
      if (at && at != s && at != following) branch = at;
    }
    nodes.push_back({s, node, branch});
  }
  return true;
}

// The partial flows a branch hands to the ring: a lone consumer's own, else the branch section's.
void BranchFlows(const RingNode& n, FluxContainer& out) {
  out.clear();
  if (!n.branch) return;
  if (n.branch->getBauteilCount() == 1)
    if (auto* consumer = dynamic_cast<TwVerbraucher*>(n.branch->getBauteilAt(0))) {
      consumer->addTeildurchfluesse(out, static_cast<int32_t>(n.section->getMedium()));
      return;
    }
  out.copyFrom(n.branch->getPartialFlows());
}

// ---- resistances

double Resistance(double dpPa, double flow) {
  const double q = units::kLitresPerCubicMetre * flow;
  return std::fabs(dpPa * units::kHpaPerPa) / (q * q);
}

// A section's C at its flow; a section without flow is measured at a small test flow and put back.
double SectionResistance(vxNetTeilstrecke* s) {
  const double flow = s->getDruckverlust().flow;
  if (std::fabs(flow) > kNoFlow) return Resistance(s->getDruckverlust().getGesamtDruckverlust(), flow);
  std::vector<double> kept;
  for (INT_PTR i = 0; i < s->getBauteilCount(); ++i) {
    kept.push_back(s->getBauteilAt(i)->getDruckverlust().flow);
    s->getBauteilAt(i)->getDruckverlust().flow = kTestFlow;
  }
  s->getDruckverlust().flow = kTestFlow;
  s->calculateComponents();
  const double c = Resistance(s->getDruckverlust().getGesamtDruckverlust(), kTestFlow);
  s->getDruckverlust().flow = flow;
  for (INT_PTR i = 0; i < s->getBauteilCount(); ++i) s->getBauteilAt(i)->getDruckverlust().flow = kept[size_t(i)];
  s->calculateComponents();
  return std::isfinite(c) ? c : 0.0;
}

// One sum per segment (restarted after each node), the closure's last; false as CollectRingNodes.
bool CollectSegmentResistances(const vxNetFliessweg* ring, std::vector<double>& out) {
  out.clear();
  bool closureSeen = false;
  double sum = 0.0, closure = 0.0;
  for (INT_PTR i = 0; i < ring->getTeilstreckenCount(); ++i) {
    vxNetTeilstrecke* s = ring->getTeilstreckeAt(i);
    if (!s) return false;
    if (IsClosure(s)) {
      closureSeen = true;
      const double flow = s->getDruckverlust().flow;
      if (std::fabs(flow) > kNoFlow) closure += Resistance(s->getDruckverlust().getGesamtDruckverlust(), flow);
      continue;
    }
    if (!closureSeen) return false;
    sum += SectionResistance(s);
    if (FindRingKnotenBauteil(s)) {
      out.push_back(sum);
      sum = 0.0;
    }
  }
  out.push_back(closure);
  return true;
}

// ---- outflows

struct BranchValues {
  FluxContainer flows;
};

bool OutflowsDin1988_300(const std::vector<RingNode>& nodes, std::vector<double>& qab) {
  const size_t m = nodes.size();
  qab.assign(m, 0.0);
  std::vector<int32_t> units;
  FluxContainer flows;
  for (size_t i = 0; i < m; ++i) {
    if (!nodes[i].branch) continue;
    BranchFlows(nodes[i], flows);
    qab[i] = units::kLitresPerCubicMetre *
             (flows.sumColdFlow(PF_DAUER) + flows.sumWarmFlow(PF_DAUER) + flows.getLoeschwasserFlow());
    const int32_t unit = std::max<int32_t>(nodes[i].branch->getNutzungseinheitIndex(), -1);
    if (std::find(units.begin(), units.end(), unit) == units.end()) units.push_back(unit);
  }
  const CNutzungseinheitListe* list = GetNutzungseinheiten();
  constexpr int32_t kConsidered = PF_GLEICHZEITIG | PF_BERUECKSICHTIGT;
  for (int32_t unit : units) {
    int k = 2;  // without usage unit the two largest tapping points count
    if (unit >= 0) k = list && unit < list->GetSize() && (*list)[unit] ? GetUsageUnitCount(*(*list)[unit]) : 2;
    std::vector<std::pair<size_t, vxNetBauteilArray>> ends;
    for (size_t i = 0; i < m; ++i) {
      if (!nodes[i].branch || std::max<int32_t>(nodes[i].branch->getNutzungseinheitIndex(), -1) != unit) continue;
      ends.emplace_back(i, vxNetBauteilArray());
      CollectSubtreeEndComponents(nodes[i].branch, ends.back().second);
      for (INT_PTR e = 0; e < ends.back().second.GetSize(); ++e) ends.back().second[e]->setVisited(false);
    }
    for (int pick = 0; pick < k; ++pick) {
      vxNetBauteil* best = nullptr;
      size_t bestBranch = 0;
      double bestValue = -1.0;
      for (auto& [i, list] : ends)
        for (INT_PTR e = 0; e < list.GetSize(); ++e) {
          vxNetBauteil* end = list[e];
          if (end->isVisited()) continue;
          flows.clear();
          const auto art = static_cast<int32_t>(nodes[i].section->getMedium());
          if (auto* consumer = dynamic_cast<TwVerbraucher*>(end))
            consumer->addTeildurchfluesse(flows, art);
          else if (auto* outlet = dynamic_cast<TwStrangausgang*>(end))
            outlet->addTeildurchfluesse(flows, art);
          const double value =
              units::kLitresPerCubicMetre * (flows.sumColdFlow(kConsidered) + flows.sumWarmFlow(kConsidered));
          if (value > bestValue) {
            bestValue = value;
            best = end;
            bestBranch = i;
          }
        }
      if (!best) break;
      best->setVisited(true);
      qab[bestBranch] += std::isfinite(bestValue) ? bestValue : 0.0;
    }
  }
  return true;
}

bool OutflowsOther(const std::vector<RingNode>& nodes, std::vector<double>& qab) {
  const size_t m = nodes.size();
  if (m == 0) return false;
  constexpr int32_t kConsidered = PF_GLEICHZEITIG | PF_BERUECKSICHTIGT;
  std::vector<double> simultaneous(m, 0.0), continuous(m, 0.0);
  int tapping = 0;
  bool allPercentage = true;
  double candidate = 0.0;
  FluxContainer flows;
  for (size_t i = 0; i < m; ++i) {
    BranchFlows(nodes[i], flows);
    const double w = units::kLitresPerCubicMetre * flows.sumWarmFlow(kConsidered);
    const double c = units::kLitresPerCubicMetre * flows.sumColdFlow(kConsidered);
    continuous[i] = units::kLitresPerCubicMetre *
                    (flows.sumColdFlow(PF_DAUER) + flows.getLoeschwasserFlow() + flows.sumWarmFlow(PF_DAUER));
    simultaneous[i] = c + w;
    if (c > 0.0 || w > 0.0) ++tapping;
    if (nodes[i].branch && !flows.isEmpty() && flows.allOfBuildType(7))
      candidate = std::max(candidate, static_cast<double>(GetSimultaneityPercentFactor(nodes[i].branch)));
    else
      allPercentage = false;
  }
  double s = RingSimultaneityFactor(tapping);
  if (allPercentage && candidate > s) s = candidate;
  qab.assign(m, 0.0);
  for (size_t i = 0; i < m; ++i) qab[i] = s * simultaneous[i] + continuous[i];
  return true;
}

// ---- flows into the sections

void SetSectionFlow(vxNetTeilstrecke* s, double litres, const FluxContainer& flows, double total) {
  const double flow = std::isfinite(litres) ? litres / units::kLitresPerCubicMetre : 0.0;
  s->getDruckverlust().flow = flow;
  for (INT_PTR i = 0; i < s->getBauteilCount(); ++i) s->getBauteilAt(i)->getDruckverlust().flow = flow;
  FluxContainer& own = s->getPartialFlows();
  own.copyFrom(flows);
  const double share = total / units::kLitresPerCubicMetre > 0.0 ? flow / (total / units::kLitresPerCubicMetre) : 0.0;
  for (int i = 0; i < own.getCount(); ++i)
    if (PartialFlux* entry = own.getAt(i)) entry->flow *= share;
}

void RecalculateRing(vxNetFliessweg* ring) {
  for (INT_PTR i = 0; i < ring->getTeilstreckenCount(); ++i)
    if (vxNetTeilstrecke* s = ring->getTeilstreckeAt(i)) s->calculateComponents();
}

// ---- the beta log

class RingLog {
 public:
  explicit RingLog(const wchar_t* file) {
    if (!BetaCode::Check(L"PTARMOVELQUIND")) return;
    m_on = true;
    m_path = GetModuleDataFolder(GetModuleObject()) + file;
    m_text = L"\nAusgabe:\n";
    if (CADWrapper* cad = CadInterface::Get()) cad->printMessage(L"BetaCode PTARMOVELQUIND: starte Log in " + m_path);
  }
  ~RingLog() {
    if (m_on) WriteModuleTextFile(m_path, m_text);
  }
  RingLog(const RingLog&) = delete;
  RingLog& operator=(const RingLog&) = delete;
  bool on() const { return m_on; }
  void text(const CString& t) {
    if (m_on) m_text += t;
  }
  void matrix(const wchar_t* label, const ShMatrix& a) {
    if (!m_on) return;
    CString t = CString(L"\n") + label + L"\n";
    for (int32_t r = 0; r < a.rows(); ++r) {
      for (int32_t c = 0; c < a.columns(); ++c) {
        CString v;
        v.Format(L"%8.8f \t", a.get(r, c));
        t += v;
      }
      t += L"\n";
    }
    m_text += t;
  }
  void vector(const wchar_t* label, const std::vector<double>& v) {
    if (!m_on) return;
    ShMatrix a(static_cast<int32_t>(v.size()), 1);
    for (size_t i = 0; i < v.size(); ++i) a.set(static_cast<int32_t>(i), 0, v[i]);
    matrix(label, a);
  }

 private:
  bool m_on = false;
  CString m_path;
  CString m_text;
};

void LogPass(RingLog& log, int pass) {
  if (!log.on()) return;
  CString t;
  t.Format(L"\n%s\nIterationsschritt %d\n", static_cast<const wchar_t*>(CString(L'*', 42)), pass);
  log.text(t);
}

void LogEnd(RingLog& log, const RingSolveResult& r) {
  if (!log.on()) return;
  CString t;
  t.Format(L"\nErgebnis: Code %d nach %d Iterationsschritten, Norm %8.8f\n", static_cast<int>(r.code), r.passes,
           r.norm);
  log.text(t);
}

std::map<const vxNetFliessweg*, RingSolveResult>& Results() {
  static std::map<const vxNetFliessweg*, RingSolveResult> results;
  return results;
}

bool VelocitiesKept(const vxNetFliessweg* ring) {
  for (INT_PTR i = 0; i < ring->getTeilstreckenCount(); ++i) {
    const vxNetTeilstrecke* s = ring->getTeilstreckeAt(i);
    float limit = 0.0f;
    if (!s || !s->getDimensionLimits(nullptr, nullptr, &limit)) continue;
    if (std::fabs(s->getDruckverlust().velocity) > kVelocitySlack * limit) return false;
  }
  return true;
}

}  // namespace

// ---- queries

vxNetFliessweg* FindRingFliessweg(vxNetAnlage* installation, const vxNetTeilstrecke* section) {
  const vxNetFliesswegArray* rings = RingsOf(installation);
  if (!rings || !section) return nullptr;
  for (INT_PTR i = 0; i < rings->GetSize(); ++i)
    if ((*rings)[i] && (*rings)[i]->containsTeilstrecke(section)) return (*rings)[i];
  return nullptr;
}

void CollectRingTeilstrecken(vxNetAnlage* installation, const vxNetTeilstrecke* section, vxNetTeilstreckeArray& out) {
  const vxNetFliessweg* ring = FindRingFliessweg(installation, section);
  if (!ring) return;
  for (INT_PTR i = 0; i < ring->getTeilstreckenCount(); ++i) out.Add(ring->getTeilstreckeAt(i));
}

INT_PTR GetRingTeilstreckenSortiert(const vxNetFliessweg* ring, vxNetTeilstreckeArray& out) {
  out.RemoveAll();
  if (!ring) return 0;
  for (bool closure : {false, true})
    for (INT_PTR i = 0; i < ring->getTeilstreckenCount(); ++i) {
      vxNetTeilstrecke* s = ring->getTeilstreckeAt(i);
      if (s && IsClosure(s) == closure) out.Add(s);
    }
  return out.GetSize();
}

vxNetBauteil* FindRingKnotenBauteil(const vxNetTeilstrecke* section) {
  if (!section) return nullptr;
  if (vxNetBauteil* tee = section->findBauteilByType(BT_TSTUECK)) return tee;
  if (vxNetBauteil* cross = section->findBauteilByType(BT_TSTUECKKREUZ)) return cross;
  for (INT_PTR i = 0; i < section->getBauteilCount(); ++i) {
    vxNetBauteil* c = section->getBauteilAt(i);
    if (c && c->getTypeCode() == BT_DOSE && c->getAnschlussCount() > 2) return c;
  }
  return nullptr;
}

void CollectEndBauteile(const vxNetTeilstrecke* section, vxNetBauteilArray& out) {
  if (!section) return;
  const vxNetTeilstreckeArray& next = section->getNachfolger();
  if (next.GetSize() == 0) {
    if (vxNetBauteil* last = LastOf(section)) out.Add(last);
    return;
  }
  for (INT_PTR i = 0; i < next.GetSize(); ++i) CollectEndBauteile(next[i], out);
}

bool IsRingleitungBemessungAktiv() {
  const C1988Config* settings = GetModuleSettings();
  return !settings || settings->sizeRingLines != 0;
}

double RingSimultaneityFactor(int n) {
  if (n <= 0) return 1.0;
  return std::max(0.7, 1.0 - 0.1 * (n - 1));
}

// ---- the construction check

// Every check of the ring before it is sized; false after its report.
bool TWLoop::checkRingKonstruktion(vxNetAnlage* installation, vxNetFliessweg* ring) {
  if (!ring) return false;
  int32_t kind = 0;
  int closures = 0, cold = 0, warm = 0;
  for (INT_PTR i = 0; i < ring->getTeilstreckenCount() && kind == 0; ++i)
    if (ring->getTeilstreckeAt(i)) kind = ring->getTeilstreckeAt(i)->getRingFlag();
  static const int32_t kAllowed[] = {BT_ROHR, BT_FORMSTUECK,    BT_TSTUECK,      BT_VERTEILER,
                                     BT_DOSE, BT_ABSPERRVENTIL, BT_VENTURIDUESE, BT_TSTUECKKREUZ};
  for (INT_PTR i = 0; i < ring->getTeilstreckenCount(); ++i) {
    vxNetTeilstrecke* s = ring->getTeilstreckeAt(i);
    if (!s) continue;
    const uint32_t medium = s->getMedium();
    if (medium & MEDIUM_RING)
      ++closures;
    else if (medium & MEDIUM_KALT)
      ++cold;
    else if (medium & MEDIUM_WARM)
      ++warm;
    else {
      AddCalculationReport(kReportError, kLevelFirst, kConstructionTitle,
                           Translate(L"Eine Ringleitung darf nur in Kalt- oder Warmwasserleitungen vorgesehen werden."),
                           {.installation = installation, .flowPath = ring});
      return false;
    }
    if (kind != kRingKindPlain) continue;
    const FluxContainer& flows = s->getPartialFlows();
    if (flows.sumLoeschwasserCount() > 0 && flows.sumUnitCount(0) > 0) {
      AddCalculationReport(
          kReportError, kLevelFirst, kConstructionTitle,
          Translate(L"An einer Ringleitung dürfen Löschwasser- und Trinkwasser-Zapfstellen nicht gemeinsam "
                    L"angeschlossen werden.\n Das wird nicht unterstützt."),
          {.installation = installation, .flowPath = ring});
      return false;
    }
    for (INT_PTR k = 0; k < s->getBauteilCount(); ++k) {
      vxNetBauteil* c = s->getBauteilAt(k);
      if (!c || std::find(std::begin(kAllowed), std::end(kAllowed), c->getTypeCode()) != std::end(kAllowed)) continue;
      AddCalculationReport(
          kReportError, kTwLevelHint, L"Unzulässiges Bauteil in Ringleitung",
          Translate(L"Dieses Bauteil ist für den Einsatz innerhalb einer Ringleitung nicht vorgesehen."),
          {.installation = installation, .flowPath = ring, .component = c});
      return false;
    }
  }
  if (closures == 0) {
    AddCalculationReport(kReportError, kLevelFirst, kConstructionTitle,
                         Translate(L"In einer Ringleitung muss es einen Ringleitungsschluss geben.\n Die restlichen "
                                   L"Teilstrecken müssen auf Kalt- oder Warmwasserlayern gezeichnet werden."),
                         {.installation = installation, .flowPath = ring});
    return false;
  }
  if (cold > 0 && warm > 0) {
    AddCalculationReport(
        kReportError, kLevelFirst, kConstructionTitle,
        Translate(L"In einer Ringleitung dürfen Kalt- und Warmwasserleitungen nicht gemischt eingesetzt "
                  L"werden."),
        {.installation = installation, .flowPath = ring});
    return false;
  }
  if (cold == 0 && warm == 0) {
    AddCalculationReport(
        kReportError, kLevelFirst, kConstructionTitle,
        Translate(L"Ringleitung konnte nicht erfasst werden.\n Der Ringleitungslayer darf lediglich zum "
                  L"Schließen des Rings verwendet werden.\n Der Ringschluss muss ausgehend einem Fließweg "
                  L"(Verbraucher) in den selben Fließweg wieder einmünden.\n Armaturen die eine "
                  L"Teilstreckentrennung verursachen, sind im Ringleitungsschluss nicht möglich."),
        {.installation = installation, .flowPath = ring});
    return false;
  }
  // The closure takes the ring's medium.
  const uint32_t add = cold > 0 ? MEDIUM_KALT : MEDIUM_WARM;
  for (INT_PTR i = 0; i < ring->getTeilstreckenCount(); ++i) {
    vxNetTeilstrecke* s = ring->getTeilstreckeAt(i);
    if (!s || !IsClosure(s)) continue;
    s->setMedium(s->getMedium() | add);
    for (INT_PTR k = 0; k < s->getBauteilCount(); ++k)
      if (s->getBauteilAt(k)) s->getBauteilAt(k)->setMedium(static_cast<uint16_t>(s->getMedium()));
  }
  // Usage-unit advice under DIN 1988-300.
  const C1988Config* settings = GetModuleSettings();
  const TwVenturiDuese* divider = DividerOf(ring);
  if (settings && settings->calculationStandard == kStdDin1988_300 &&
      (kind == kRingKindPlain || (divider && divider->hasCurveData()))) {
    std::vector<RingNode> nodes;
    CollectRingNodes(ring, nodes);
    int with = 0, without = 0;
    for (const RingNode& n : nodes) {
      if (!n.branch) continue;
      const int32_t c = n.branch->sumUnitCount(26), w = n.branch->sumUnitCount(25);
      (n.branch->getNutzungseinheitIndex() >= 0 ? with : without) += c > w ? c : w;
    }
    if (without >= 6 && with == 0) {
      CString text;
      text.Format(Translate(L"Ringleitung hat mehr als 5 (%d) berücksichtigte Entnahmestellen:\nEs wird empfohlen "
                            L"eine Nutzungseinheit für die Entnahmestellen an der Ringleitung zu definieren.\nOhne "
                            L"Nutzungseinheit werden max. 2 Entnahmestellen gleichzeitig berücksichtigt.\nAlternativ "
                            L"kann man auch an ausgesuchten Entnahmestellen den Spitzendurchfluss manuell "
                            L"deaktivieren"),
                  without);
      if (without < 8)
        AddCalculationReport(kReportWarning, kLevelFirst, L"Nutzungseinheit kann definiert werden", text,
                             {.installation = installation, .flowPath = ring});
      else
        AddCalculationReport(kReportError, kLevelFirst, L"Nutzungseinheit definieren", text,
                             {.installation = installation, .flowPath = ring});
    }
  }
  return true;
}

// ---- the system, its solution and the flows

bool TWLoop::buildRingSystem(vxNetFliessweg* ring, std::vector<double>& qab, std::vector<double>& c, int& n,
                             FluxContainer& flows) {
  flows.clear();
  qab.clear();
  c.clear();
  n = 0;
  if (!ring) return false;
  std::vector<RingNode> nodes;
  if (!CollectRingNodes(ring, nodes)) return false;
  n = static_cast<int>(nodes.size()) + 1;
  FluxContainer branch;
  for (const RingNode& node : nodes) {
    BranchFlows(node, branch);
    flows.mergeFrom(branch);
  }
  const C1988Config* settings = GetModuleSettings();
  const int standard = settings ? settings->calculationStandard : kStdDin1988_300;
  bool ok = false;
  if (standard == kStdDin1988_300)
    ok = OutflowsDin1988_300(nodes, qab);
  else if (standard >= 0 && standard <= 9)
    ok = OutflowsOther(nodes, qab);
  if (!ok) return false;
  if (!CollectSegmentResistances(ring, c)) return false;
  return static_cast<int>(c.size()) == n && n > 1 && static_cast<int>(qab.size()) == n - 1;
}

void TWLoop::distributeRingFlows(vxNetFliessweg* ring, const std::vector<double>& qab, const std::vector<double>& q,
                                 int n, const FluxContainer& flows, bool dividerFlag) {
  if (!ring || n < 2 || static_cast<int>(q.size()) < n) return;
  double total = 0.0;
  for (int k = 0; k < n - 1 && k < static_cast<int>(qab.size()); ++k) total += qab[static_cast<size_t>(k)];
  const int closure = dividerFlag ? n - 2 : n - 1;  // also the number of segments before the closure
  int j = 0;
  for (INT_PTR i = 0; i < ring->getTeilstreckenCount(); ++i) {
    vxNetTeilstrecke* s = ring->getTeilstreckeAt(i);
    if (!s) continue;
    if (IsClosure(s)) {
      SetSectionFlow(s, q[static_cast<size_t>(closure)], flows, total);
      continue;
    }
    if (j >= closure) break;
    SetSectionFlow(s, q[static_cast<size_t>(j)], flows, total);
    if (FindRingKnotenBauteil(s)) ++j;
  }
  RecalculateRing(ring);
}

namespace {

// The balancing divider's part of a ring system: valve characteristic dp(q) = a q|q| + b q + c (hPa,
// q the closure flow in l/s), target pressure P (hPa) and its through flow Q_D (l/s).
struct DividerTerms {
  TwVenturiDuese* divider = nullptr;
  double a = 0.0, b = 0.0, c = 0.0;
  double target = 0.0;   // P
  double entered = 0.0;  // P_0, the through loss at the design flow
  double through = 0.0;  // Q_D
  double valve(double q) const { return a * q * std::fabs(q) + b * q + c; }
};

// The residual of the ring system at q: the loop equation, one equation per node and, with a
// divider, the split of its through flow. n counts the segments and the closure.
void RingResidual(const std::vector<double>& q, const std::vector<double>& qab, const std::vector<double>& c, size_t n,
                  const DividerTerms* d, std::vector<double>& f) {
  f.assign(q.size(), 0.0);
  for (size_t k = 0; k < n; ++k) f[0] += c[k] * std::fabs(q[k]) * q[k];
  if (d) f[0] += d->valve(q[n - 1]) - d->target;
  for (size_t j = 1; j < n; ++j) f[j] = q[j - 1] - qab[j - 1] - q[j];
  if (d) f[n] = q[n - 1] - d->through + q[n];
}

// Newton's method on the ring system (qab holds the divider's through flow last when d is given);
// the flows of the last pass stay in the ring.
RingSolveResult SolveRingSystem(vxNetFliessweg* ring, RingLog& log, const std::vector<double>& qab,
                                std::vector<double> c, int n, const FluxContainer& flows, DividerTerms* d) {
  RingSolveResult result;
  const size_t un = static_cast<size_t>(n);
  const size_t unknowns = d ? un + 1 : un;
  const int32_t size = static_cast<int32_t>(unknowns);
  log.vector(L"Volumenstromvektor Qab", qab);
  log.vector(L"Widerstandsvektor C", c);
  double mean = 0.0;
  for (double v : qab) mean += v;
  mean /= static_cast<double>(unknowns);
  if (!(mean > 0.0)) mean = 0.1;
  std::vector<double> q(unknowns);
  for (size_t k = 0; k < unknowns; ++k) q[k] = static_cast<double>(k) < unknowns / 2.0 ? mean : -mean;

  result.code = RingSolveEnd::kNotConverged;
  std::vector<double> f;
  for (int pass = 1; pass <= TWLoop::kMaxPasses; ++pass) {
    result.passes = pass;
    LogPass(log, pass);
    TWLoop::distributeRingFlows(ring, qab, q, size, flows, d != nullptr);
    // Without a target at the design flow, the target is the through loss at the closure's flow.
    const bool followsClosure = d && HydraulicEvaluationMode() == kEvaluationNormal && !(d->entered > 0.0);
    if (followsClosure) d->target = d->divider->getThroughPressureLossAt(std::fabs(q[un - 1]));
    std::vector<double> rebuilt;
    if (CollectSegmentResistances(ring, rebuilt) && rebuilt.size() == un) c = rebuilt;
    log.vector(L"Vektor C", c);
    ShMatrix a(size, size), rhs(size, 1), dq(size, 1);
    for (size_t k = 0; k < un; ++k) a.set(0, int32_t(k), 2.0 * c[k] * std::fabs(q[k]));
    if (d) a.set(0, n - 1, a.get(0, n - 1) + 2.0 * d->a * std::fabs(q[un - 1]) + d->b);
    for (int32_t j = 1; j < n; ++j) {
      a.set(j, j, -1.0);
      a.set(j, j - 1, 1.0);
    }
    if (d) {
      a.set(n, n, 1.0);
      a.set(n, n - 1, 1.0);
    }
    RingResidual(q, qab, c, un, d, f);
    for (size_t k = 0; k < unknowns; ++k) rhs.set(int32_t(k), 0, f[k]);
    log.vector(L"Vektor Qn", q);
    log.matrix(L"Matrix A", a);
    log.matrix(L"Vektor Rhs", rhs);
    if (!SolveEquationSystem(a, rhs, dq)) break;
    log.matrix(L"Vektor dQ", dq);
    log.text(L"\nRelaxation = 1.00000000\n");
    std::vector<double> next(unknowns);
    bool finite = true;
    for (size_t k = 0; k < unknowns; ++k) {
      next[k] = q[k] - dq.get(int32_t(k), 0);
      finite = finite && std::isfinite(next[k]);
    }
    if (!finite) break;
    // A target that follows the closure is taken at the new flows too, so that a pass stops only
    // where flows and target agree.
    if (followsClosure) d->target = d->divider->getThroughPressureLossAt(std::fabs(next[un - 1]));
    RingResidual(next, qab, c, un, d, f);
    double squares = 0.0;
    for (double r : f) squares += r * r;
    result.norm = std::sqrt(squares);
    q = next;
    CString line;
    line.Format(L"\nEuklidische Norm ||F(Xn+1)|| = %8.8f\n", result.norm);
    log.text(line);
    if (result.norm < kTolerance) {
      TWLoop::distributeRingFlows(ring, qab, q, size, flows, d != nullptr);
      result.code = RingSolveEnd::kConverged;
      break;
    }
  }
  return result;
}

}  // namespace

namespace {

// The flow (l/s) of the section that feeds the ring: the one holding the component before the
// ring's first section that is no closure; -1 when there is none.
double RingFeedFlow(const vxNetFliessweg* ring) {
  const vxNetTeilstrecke* first = nullptr;
  for (INT_PTR i = 0; i < ring->getTeilstreckenCount() && !first; ++i)
    if (ring->getTeilstreckeAt(i) && !IsClosure(ring->getTeilstreckeAt(i))) first = ring->getTeilstreckeAt(i);
  vxNetBauteil* entry = first && first->getBauteilCount() > 0 ? first->getBauteilAt(0) : nullptr;
  for (int i = 0; entry && i < entry->getAnschlussCount(); ++i) {
    vxNetBauteil* neighbour = nullptr;
    if (!entry->getConnectedBauteil(i, neighbour) || !neighbour) continue;
    const vxNetTeilstrecke* feed = neighbour->getTeilstrecke();
    if (feed && feed != first && !IsClosure(feed) && !ring->containsTeilstrecke(feed))
      return feed->getDruckverlust().flow * 1000.0;
  }
  return -1.0;
}

}  // namespace

RingSolveResult TWLoop::solveRing(vxNetFliessweg* ring) {
  RingSolveResult result;
  if (!ring) return result;
  RingLog log(L"GLS.txt");
  std::vector<double> qab, c;
  int n = 0;
  FluxContainer flows;
  if (buildRingSystem(ring, qab, c, n, flows)) {
    result = SolveRingSystem(ring, log, qab, c, n, flows, nullptr);
    for (double q : qab) result.inflow += q;
    result.feed = RingFeedFlow(ring);
  }
  LogEnd(log, result);
  Results()[ring] = result;
  return result;
}

RingSolveResult TWLoop::solveRingMitVentil(vxNetFliessweg* ring, TwVenturiDuese* divider) {
  RingSolveResult result;
  if (!ring) return result;
  RingLog log(L"GLS_JRG.txt");
  std::vector<double> qab, c;
  int n = 0;
  FluxContainer flows;
  if (!divider || !buildRingSystem(ring, qab, c, n, flows)) {
    LogEnd(log, result);
    Results()[ring] = result;
    return result;
  }
  // What leaves the divider's main outlet is part of the ring's partial flows; the outlet by the
  // divider's connection order, so that a divider drawn against the flow merges its outlet too.
  int in = 0, out = 1, ringA = 3, ringB = 2;
  divider->getConnectionOrder(in, out, ringA, ringB);
  vxNetBauteil* outlet = Neighbour(divider, out);
  if (const vxNetTeilstrecke* at = outlet ? outlet->getTeilstrecke() : nullptr) flows.mergeFrom(at->getPartialFlows());
  DividerTerms d;
  d.divider = divider;
  d.through = divider->getInletFlow(0);
  qab.push_back(d.through);
  divider->getRingCoefficients(d.c, d.b, d.a, 0);
  d.entered = d.target = divider->getThroughPressureLoss(0);
  VenturiArm row;
  if (!divider->findDataRow(row)) {
    result.code = RingSolveEnd::kNotConverged;
    LogEnd(log, result);
    Results()[ring] = result;
    return result;
  }
  d.target = row.throughLossAt(d.through, d.target);
  result = SolveRingSystem(ring, log, qab, c, n, flows, &d);
  LogEnd(log, result);
  Results()[ring] = result;
  return result;
}

// ---- rings sharing sections: one looped network

namespace {

constexpr double kLoopFlowTolerance = 1e-6;     // l/s: the largest flow change of a converged pass
constexpr double kLoopResidualTolerance = 0.1;  // Pa: the largest loop residual of a converged pass
constexpr double kFlowFloor = 1e-4;             // l/s: a section without flow enters the Jacobian at it
constexpr int kHalvings = 12;                   // step halvings while the residual grows

bool IsNodeComponent(const vxNetBauteil* c) {
  if (!c) return false;
  const int32_t type = c->getTypeCode();
  return type == BT_TSTUECK || type == BT_TSTUECKKREUZ || (type == BT_DOSE && c->getAnschlussCount() > 2);
}

// The component where two sections that follow each other in a ring meet: a node component among
// the touching ones, else the touching component of the first; null when they do not touch.
const vxNetBauteil* Joint(const vxNetTeilstrecke* x, const vxNetTeilstrecke* y) {
  const vxNetBauteil* plain = nullptr;
  for (INT_PTR i = 0; i < x->getBauteilCount(); ++i) {
    const vxNetBauteil* a = x->getBauteilAt(i);
    for (int k = 0; a && k < a->getAnschlussCount(); ++k) {
      const vxNetBauteil* b = Neighbour(a, k);
      if (!b || b->getTeilstrecke() == x) continue;
      if (b->getTeilstrecke() == y) {
        if (IsNodeComponent(a)) return a;
        if (IsNodeComponent(b)) return b;
        if (!plain) plain = a;
        continue;
      }
      // Both touch a component of a third section (a tee of another ring, a feeding tee).
      for (int m = 0; m < b->getAnschlussCount(); ++m) {
        const vxNetBauteil* c = Neighbour(b, m);
        if (c && c->getTeilstrecke() == y) return b;
      }
    }
  }
  return plain;
}

struct NetEdge {
  vxNetTeilstrecke* section;
  int from, to;
};

// A group of rings as a graph: sections are edges between the joints of the rings.
struct RingNet {
  std::vector<NetEdge> edges;
  std::vector<int> feeds;  // per ring, its feeding joint
  int nodes = 0;
  std::vector<RingNode> taps;  // the rings' nodes, each once, a branch only when it leaves the rings
  std::vector<int> tapNode;    // the graph node of each
  std::vector<std::pair<const vxNetBauteil*, int>> joints;  // the components where sections meet, in ring order
};

bool BuildRingNet(const std::vector<vxNetFliessweg*>& rings, RingNet& net) {
  std::map<const void*, int> ids;
  auto id = [&](const void* key) {
    auto [it, added] = ids.emplace(key, static_cast<int>(ids.size()));
    return it->second;
  };
  std::map<const vxNetTeilstrecke*, size_t> edgeOf;
  std::vector<const vxNetTeilstrecke*> inRings;
  for (vxNetFliessweg* ring : rings)
    for (INT_PTR i = 0; i < ring->getTeilstreckenCount(); ++i) inRings.push_back(ring->getTeilstreckeAt(i));
  auto isRingSection = [&](const vxNetTeilstrecke* s) {
    return std::find(inRings.begin(), inRings.end(), s) != inRings.end();
  };
  std::map<const vxNetBauteil*, int> nodeOfJoint;
  for (size_t r = 0; r < rings.size(); ++r) {
    vxNetTeilstreckeArray order;
    const INT_PTR m = GetRingTeilstreckenSortiert(rings[r], order);
    if (m < 2) return false;
    std::vector<int> joints(static_cast<size_t>(m));  // joints[i]: between order[i] and order[i + 1]
    for (INT_PTR i = 0; i < m; ++i) {
      const vxNetBauteil* at = Joint(order[i], order[(i + 1) % m]);
      // Sections that do not touch meet at a point of this ring only.
      joints[size_t(i)] = at ? id(at) : id(&order[i]);
      if (at && nodeOfJoint.emplace(at, joints[size_t(i)]).second) net.joints.emplace_back(at, joints[size_t(i)]);
    }
    net.feeds.push_back(joints[size_t(m - 1)]);
    for (INT_PTR i = 0; i < m; ++i) {
      const int from = joints[size_t((i + m - 1) % m)], to = joints[size_t(i)];
      auto known = edgeOf.find(order[i]);
      if (known == edgeOf.end()) {
        edgeOf.emplace(order[i], net.edges.size());
        net.edges.push_back({order[i], from, to});
        continue;
      }
      const NetEdge& e = net.edges[known->second];
      if (!((e.from == from && e.to == to) || (e.from == to && e.to == from))) return false;
    }
    std::vector<RingNode> nodes;
    if (!CollectRingNodes(rings[r], nodes)) return false;
    // A closure's node component joins the rings here too (a closure of one ring may hold the
    // junction of others).
    for (INT_PTR i = 0; i < m; ++i)
      if (IsClosure(order[i]))
        if (vxNetBauteil* node = FindRingKnotenBauteil(order[i])) nodes.push_back({order[i], node, nullptr});
    for (RingNode& n : nodes) {
      bool seen = false;
      for (const RingNode& t : net.taps) seen = seen || t.node == n.node;
      if (seen) continue;
      // The branch: the first section at the node outside the rings, at any of its connections.
      n.branch = nullptr;
      for (int k = 0; k < n.node->getAnschlussCount() && !n.branch; ++k) {
        vxNetBauteil* next = Neighbour(n.node, k);
        vxNetTeilstrecke* at = next ? next->getTeilstrecke() : nullptr;
        if (at && at != n.section && !isRingSection(at)) n.branch = at;
      }
      // The node component is a joint of the graph; a tee inside a section is taken at its end.
      auto found = nodeOfJoint.find(n.node);
      int node = -1;
      if (found != nodeOfJoint.end()) {
        node = found->second;
      } else {
        const auto e = edgeOf.find(n.section);
        if (e == edgeOf.end()) return false;
        node = net.edges[e->second].to;
      }
      net.taps.push_back(n);
      net.tapNode.push_back(node);
    }
  }
  net.nodes = static_cast<int>(ids.size());
  return true;
}

// Where the supply enters: the first joint held by or touching a section outside the rings that
// is no tapping branch; else the first ring's feeding joint that joins only its own two sections;
// else the first ring's feeding joint.
int SupplyNode(const std::vector<vxNetFliessweg*>& rings, const RingNet& net,
               const std::vector<std::vector<size_t>>& at) {
  auto outside = [&](const vxNetTeilstrecke* s) {
    if (!s) return false;
    for (const vxNetFliessweg* r : rings)
      if (r->containsTeilstrecke(s)) return false;
    for (const RingNode& t : net.taps)
      if (t.branch == s) return false;
    return true;
  };
  for (const auto& [component, node] : net.joints) {
    bool feeds = outside(component->getTeilstrecke());
    for (int k = 0; k < component->getAnschlussCount() && !feeds; ++k) {
      const vxNetBauteil* n = Neighbour(component, k);
      feeds = n && outside(n->getTeilstrecke());
    }
    if (feeds) return node;
  }
  for (int f : net.feeds)
    if (at[size_t(f)].size() == 2) return f;
  return net.feeds.front();
}

// The flow (l/s) of the section that feeds the rings at the supply joint: the joint's own section
// or the first neighbour's outside the rings that is no tapping branch; -1 when there is none.
double GroupFeedFlow(const std::vector<vxNetFliessweg*>& rings, const RingNet& net, int supply) {
  auto outside = [&](const vxNetTeilstrecke* s) {
    if (!s || IsClosure(s)) return false;
    for (const vxNetFliessweg* r : rings)
      if (r->containsTeilstrecke(s)) return false;
    for (const RingNode& t : net.taps)
      if (t.branch == s) return false;
    return true;
  };
  for (const auto& [component, node] : net.joints) {
    if (node != supply) continue;
    if (outside(component->getTeilstrecke())) return component->getTeilstrecke()->getDruckverlust().flow * 1000.0;
    for (int k = 0; k < component->getAnschlussCount(); ++k) {
      const vxNetBauteil* n = Neighbour(component, k);
      if (n && outside(n->getTeilstrecke())) return n->getTeilstrecke()->getDruckverlust().flow * 1000.0;
    }
  }
  return -1.0;
}

// Gaussian elimination with partial pivoting on a dense n × n system; false when singular.
bool SolveDense(std::vector<double>& a, std::vector<double>& b, size_t n) {
  double scale = 0.0;
  for (double v : a) scale = std::max(scale, std::fabs(v));
  if (!(scale > 0.0)) return false;
  for (size_t col = 0; col < n; ++col) {
    size_t pivot = col;
    for (size_t r = col + 1; r < n; ++r)
      if (std::fabs(a[r * n + col]) > std::fabs(a[pivot * n + col])) pivot = r;
    if (!(std::fabs(a[pivot * n + col]) > 1e-14 * scale)) return false;
    if (pivot != col) {
      for (size_t k = 0; k < n; ++k) std::swap(a[col * n + k], a[pivot * n + k]);
      std::swap(b[col], b[pivot]);
    }
    for (size_t r = col + 1; r < n; ++r) {
      const double f = a[r * n + col] / a[col * n + col];
      if (f == 0.0) continue;
      for (size_t k = col; k < n; ++k) a[r * n + k] -= f * a[col * n + k];
      b[r] -= f * b[col];
    }
  }
  for (size_t r = n; r-- > 0;) {
    double v = b[r];
    for (size_t k = r + 1; k < n; ++k) v -= a[r * n + k] * b[k];
    b[r] = v / a[r * n + r];
  }
  for (double v : b)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

std::vector<vxNetFliessweg*> TWLoop::ringVerbund(vxNetAnlage* installation, vxNetFliessweg* ring) {
  std::vector<vxNetFliessweg*> group;
  if (!ring) return group;
  group.push_back(ring);
  const vxNetFliesswegArray* rings = RingsOf(installation);
  if (!rings || DividerOf(ring)) return group;
  // The rings without a divider in the installation's order and, per section, the rings holding it:
  // each ring is asked for its divider once, each section looked at once.
  std::vector<vxNetFliessweg*> candidates;
  std::map<const vxNetTeilstrecke*, std::vector<size_t>> holders;
  auto add = [&](vxNetFliessweg* r) {
    for (INT_PTR k = 0; k < r->getTeilstreckenCount(); ++k)
      holders[r->getTeilstreckeAt(k)].push_back(candidates.size());
    candidates.push_back(r);
  };
  for (INT_PTR i = 0; i < rings->GetSize(); ++i)
    if (vxNetFliessweg* other = (*rings)[i]; other && (other == ring || !DividerOf(other))) add(other);
  const bool listed = std::find(candidates.begin(), candidates.end(), ring) != candidates.end();
  if (!listed) add(ring);
  std::vector<bool> taken(candidates.size(), false);
  taken[size_t(std::find(candidates.begin(), candidates.end(), ring) - candidates.begin())] = true;
  // Grows until no further ring shares a section with one of the group.
  for (size_t g = 0; g < group.size(); ++g)
    for (INT_PTR k = 0; k < group[g]->getTeilstreckenCount(); ++k)
      for (size_t other : holders[group[g]->getTeilstreckeAt(k)])
        if (!taken[other]) {
          taken[other] = true;
          group.push_back(candidates[other]);
        }
  if (!listed) return group;
  // In the installation's order, so that a shared section's direction does not hang on the caller.
  std::vector<vxNetFliessweg*> ordered;
  for (size_t i = 0; i < candidates.size(); ++i)
    if (taken[i]) ordered.push_back(candidates[i]);
  return ordered;
}

// The flows of a group of rings that share sections, solved together.
RingSolveResult TWLoop::solveRingNetz(vxNetAnlage* installation, vxNetFliessweg* ring) {
  const std::vector<vxNetFliessweg*> group = ringVerbund(installation, ring);
  if (group.size() < 2) return solveRing(ring);
  RingSolveResult result;
  RingLog log(L"GLS_Netz.txt");
  auto finish = [&]() {
    LogEnd(log, result);
    for (vxNetFliessweg* r : group) Results()[r] = result;
    return result;
  };
  RingNet net;
  if (!BuildRingNet(group, net)) return finish();
  // Outflows by calculation standard over all nodes of the group; the partial flows they carry.
  const C1988Config* settings = GetModuleSettings();
  const int standard = settings ? settings->calculationStandard : kStdDin1988_300;
  std::vector<double> qab;
  bool ok = false;
  if (standard == kStdDin1988_300)
    ok = OutflowsDin1988_300(net.taps, qab);
  else if (standard >= 0 && standard <= 9)
    ok = OutflowsOther(net.taps, qab);
  if (!ok) return finish();
  FluxContainer flows, branch;
  for (const RingNode& n : net.taps) {
    BranchFlows(n, branch);
    flows.mergeFrom(branch);
  }
  const size_t nodes = static_cast<size_t>(net.nodes), edges = net.edges.size();
  std::vector<double> demand(nodes, 0.0);
  double total = 0.0;
  for (size_t i = 0; i < qab.size(); ++i) {
    demand[size_t(net.tapNode[i])] += qab[i];
    total += qab[i];
  }
  std::vector<std::vector<size_t>> at(nodes);
  for (size_t e = 0; e < edges; ++e) {
    at[size_t(net.edges[e].from)].push_back(e);
    at[size_t(net.edges[e].to)].push_back(e);
  }
  const int supply = SupplyNode(group, net, at);
  demand[size_t(supply)] -= total;
  // What the group's nodes take against the flow of the section feeding it.
  result.inflow = total;
  result.feed = GroupFeedFlow(group, net, supply);
  // A spanning tree from the supply carries the outflows; each other section closes one loop.
  std::vector<int> parent(nodes, -1), depth(nodes, -1);
  std::vector<size_t> parentEdge(nodes, 0), order;
  std::vector<bool> tree(edges, false);
  depth[size_t(supply)] = 0;
  order.push_back(size_t(supply));
  for (size_t i = 0; i < order.size(); ++i)
    for (size_t e : at[order[i]]) {
      const size_t other = size_t(net.edges[e].from) == order[i] ? size_t(net.edges[e].to) : size_t(net.edges[e].from);
      if (depth[other] >= 0) continue;
      depth[other] = depth[order[i]] + 1;
      parent[other] = int(order[i]);
      parentEdge[other] = e;
      tree[e] = true;
      order.push_back(other);
    }
  if (order.size() != nodes) return finish();
  std::vector<double> q(edges, 0.0), sub(demand);
  for (size_t i = order.size(); i-- > 1;) {
    const size_t w = order[i];
    const NetEdge& e = net.edges[parentEdge[w]];
    q[parentEdge[w]] = size_t(e.to) == w ? sub[w] : -sub[w];  // the subtree's outflow runs to it
    sub[size_t(parent[w])] += sub[w];
  }
  // Loop l: its closing section forward, then the tree path back; coefficients ±1 per section.
  std::vector<std::vector<std::pair<size_t, double>>> loops;
  auto sign = [&](size_t e, size_t a, size_t b) {
    return size_t(net.edges[e].from) == a && size_t(net.edges[e].to) == b ? 1.0 : -1.0;
  };
  for (size_t e = 0; e < edges; ++e) {
    if (tree[e]) continue;
    std::vector<std::pair<size_t, double>> loop{{e, 1.0}};
    size_t u = size_t(net.edges[e].to), v = size_t(net.edges[e].from);  // from the end back to the start
    std::vector<std::pair<size_t, double>> down;
    while (u != v) {
      if (depth[u] >= depth[v]) {
        const size_t p = size_t(parent[u]);
        loop.emplace_back(parentEdge[u], sign(parentEdge[u], u, p));
        u = p;
      } else {
        const size_t p = size_t(parent[v]);
        down.emplace_back(parentEdge[v], sign(parentEdge[v], p, v));
        v = p;
      }
    }
    loop.insert(loop.end(), down.rbegin(), down.rend());
    loops.push_back(std::move(loop));
  }
  const size_t n = loops.size();
  result.loops = static_cast<int>(n);
  std::vector<std::vector<std::pair<size_t, double>>> byEdge(edges);  // the loops through each section
  for (size_t l = 0; l < n; ++l)
    for (auto [e, s] : loops[l]) byEdge[e].emplace_back(l, s);
  auto apply = [&](const std::vector<double>& flow) {
    for (size_t e = 0; e < edges; ++e) SetSectionFlow(net.edges[e].section, flow[e], flows, total);
    for (size_t e = 0; e < edges; ++e) net.edges[e].section->calculateComponents();
  };
  auto loss = [&](size_t e, double flow) {  // Pa in the section's direction
    return std::copysign(std::fabs(net.edges[e].section->getDruckverlust().getGesamtDruckverlust()), flow);
  };
  std::vector<double> c(edges), residual(n);
  result.code = RingSolveEnd::kNotConverged;
  for (int pass = 1; pass <= kMaxPasses; ++pass) {
    result.passes = pass;
    LogPass(log, pass);
    apply(q);
    double worst = 0.0;
    for (size_t l = 0; l < n; ++l) {
      residual[l] = 0.0;
      for (auto [e, s] : loops[l]) residual[l] += s * loss(e, q[e]);
      worst = std::max(worst, std::fabs(residual[l]));
    }
    result.loopResidual = worst;
    result.norm = worst;
    if (pass > 1 && result.flowChange < kLoopFlowTolerance && worst < kLoopResidualTolerance) {
      result.code = RingSolveEnd::kConverged;
      break;
    }
    for (size_t e = 0; e < edges; ++e) c[e] = SectionResistance(net.edges[e].section) / units::kHpaPerPa;
    // J = Bᵀ diag(2 C |q|) B, the loops' Newton system in Pa per l/s.
    std::vector<double> j(n * n, 0.0), dx(residual);
    for (size_t e = 0; e < edges; ++e) {
      const double g = 2.0 * c[e] * std::max(std::fabs(q[e]), kFlowFloor);
      for (auto [a, sa] : byEdge[e])
        for (auto [b, sb] : byEdge[e]) j[a * n + b] += sa * sb * g;
    }
    for (double& v : dx) v = -v;
    if (n > 0 && !SolveDense(j, dx, n)) {
      result.singular = true;
      break;
    }
    // The step, halved while the loops' residual of the quadratic law grows.
    auto model = [&](const std::vector<double>& flow) {
      double sum = 0.0;
      for (size_t l = 0; l < n; ++l) {
        double r = 0.0;
        for (auto [e, s] : loops[l]) r += s * c[e] * flow[e] * std::fabs(flow[e]);
        sum += r * r;
      }
      return sum;
    };
    const double before = model(q);
    std::vector<double> next(q);
    double step = 1.0;
    for (int h = 0; h <= kHalvings; ++h, step *= 0.5) {
      next = q;
      for (size_t l = 0; l < n; ++l)
        for (auto [e, s] : loops[l]) next[e] += step * s * dx[l];
      if (model(next) <= before) break;
    }
    result.flowChange = 0.0;
    for (size_t e = 0; e < edges; ++e) result.flowChange = std::max(result.flowChange, std::fabs(next[e] - q[e]));
    q = next;
    CString line;
    line.Format(L"\nSchleifen %d, Flussänderung %.3e l/s, Schleifenrest %.3e Pa\n", static_cast<int>(n),
                result.flowChange, worst);
    log.text(line);
  }
  return finish();
}

RingSolveResult TWLoop::lastRingResult(const vxNetFliessweg* ring) {
  auto found = Results().find(ring);
  return found == Results().end() ? RingSolveResult() : found->second;
}

void TWLoop::solveRings(vxNetAnlage* installation) {
  if (!installation || !IsRingleitungBemessungAktiv()) return;
  vxNetFliesswegArray& rings = installation->getPartnerFliesswege();
  std::vector<vxNetFliessweg*> solved;  // rings solved with an earlier one they share sections with
  for (INT_PTR i = 0; i < rings.GetSize(); ++i) {
    vxNetFliessweg* ring = rings[i];
    if (!ring || std::find(solved.begin(), solved.end(), ring) != solved.end()) continue;
    TwVenturiDuese* divider = DividerOf(ring);
    if (!divider) {
      for (vxNetFliessweg* r : ringVerbund(installation, ring)) solved.push_back(r);
      solveRingNetz(installation, ring);
    } else if (divider->hasCurveData()) {
      solveRingMitVentil(ring, divider);
    }
  }
}

bool TWLoop::checkRestdruecke(const vxNetFliesswegArray& paths) {
  for (INT_PTR i = paths.GetSize() - 1; i >= 0; --i) {
    vxNetFliessweg* path = paths[i];
    if (!path) continue;
    path->accumulateSections(false, -1);
    if (!(path->getDruckbilanz().getRestdruck() >= 0.0f)) return false;
  }
  return true;
}

bool TWLoop::collectDownstreamFliesswege(vxNetAnlage* installation, vxNetFliessweg* ring, vxNetFliesswegArray& out) {
  if (!installation || !ring) return false;
  std::vector<vxNetTeilstrecke*> children;
  for (INT_PTR i = 0; i < ring->getTeilstreckenCount(); ++i) {
    const vxNetTeilstrecke* s = ring->getTeilstreckeAt(i);
    if (!s || IsClosure(s) || !FindRingKnotenBauteil(s)) continue;
    const vxNetTeilstreckeArray& next = s->getNachfolger();
    for (INT_PTR k = 0; k < next.GetSize(); ++k)
      if (next[k] && next[k]->getRingFlag() == 0) children.push_back(next[k]);
  }
  if (children.empty()) return false;
  std::unordered_multimap<const vxNetBauteil*, vxNetFliessweg*> byEnd;
  vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    if (paths[i] && paths[i]->getEndBauteil()) byEnd.emplace(paths[i]->getEndBauteil(), paths[i]);
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    vxNetBauteilArray ends;
    CollectEndBauteile(*child, ends);
    for (INT_PTR e = ends.GetSize() - 1; e >= 0; --e) {
      auto [from, to] = byEnd.equal_range(ends[e]);
      for (auto it = from; it != to; ++it) {
        vxNetFliessweg* path = it->second;
        bool through = false;
        for (INT_PTR k = path->getTeilstreckenCount() - 1; k >= 0 && !through; --k) {
          const vxNetTeilstrecke* s = path->getTeilstreckeAt(k);
          through = s && s->getRingFlag() != 0 && FindRingFliessweg(installation, s) == ring;
        }
        if (through) {
          out.Add(path);
          break;
        }
      }
    }
  }
  return true;
}

// ---- sizing

RingSizingEnd TWLoop::dimensioniereRing(vxNetAnlage* installation, vxNetFliessweg* ring, bool passFlag,
                                        TwVenturiDuese* divider) {
  if (!ring) return RingSizingEnd::kNotSolvable;
  const INT_PTR count = ring->getTeilstreckenCount();
  // 1, 2: the closure starts with the flow of the first ring section.
  for (INT_PTR i = 0; i < count; ++i) {
    const vxNetTeilstrecke* s = ring->getTeilstreckeAt(i);
    if (!s || IsClosure(s)) continue;
    const double flow = s->getDruckverlust().flow;
    for (INT_PTR k = 0; k < count; ++k) {
      vxNetTeilstrecke* closure = ring->getTeilstreckeAt(k);
      if (!closure || !IsClosure(closure)) continue;
      closure->getDruckverlust().flow = flow;
      for (INT_PTR b = 0; b < closure->getBauteilCount(); ++b) closure->getBauteilAt(b)->getDruckverlust().flow = flow;
    }
    break;
  }
  for (INT_PTR k = 0; k < count; ++k) {
    vxNetTeilstrecke* closure = ring->getTeilstreckeAt(k);
    if (!closure || !IsClosure(closure)) continue;
    closure->updateComponentDimensions();
    closure->calculateComponents();
  }
  // 3
  vxNetFliesswegArray downstream;
  if (!passFlag) collectDownstreamFliesswege(installation, ring, downstream);
  // 4: the common size, from the first free section.
  for (INT_PTR i = 0; i < count; ++i) {
    vxNetTeilstrecke* first = ring->getTeilstreckeAt(i);
    if (!first || first->getDimension().set) continue;
    int32_t dn = 0;
    if (!first->getMinTableDn(dn)) return RingSizingEnd::kNoUsableSize;
    first->assignDn(dn, false);
    for (;;) {
      first->updateComponentDimensions();
      first->calculateComponents();
      if (first->getDimension().DN >= kRingDn) break;
      if (!first->increaseDimension()) return RingSizingEnd::kCannotEnlarge;
    }
    const int32_t ringDn = first->getDimension().DN;
    for (INT_PTR k = 0; k < count; ++k) {
      vxNetTeilstrecke* s = ring->getTeilstreckeAt(k);
      if (!s) continue;
      if (s->getDimension().set && s->getDimension().DN != ringDn) {
        AddCalculationReport(
            kReportWarning, kLevelFourth, L"Ringleitungsdimension nicht einheitlich",
            Translate(L"Die Ringleitungsdimension muss einheitlich sein. Bitte lösen Sie die festgesetzten "
                      L"Dimension oder setzen die Ringleitungsdimensionen auf eine einheitliche Dimension "
                      L"fest."),
            {.installation = installation, .flowPath = ring, .component = divider});
        continue;
      }
      if (!s->getDimension().set) s->assignDn(ringDn, false);
      s->calculateComponents();
    }
    break;
  }
  // 5: split, test, enlarge; bounded by the table sizes.
  for (;;) {
    const RingSolveResult solved = divider ? solveRingMitVentil(ring, divider) : solveRingNetz(installation, ring);
    if (solved.code != RingSolveEnd::kConverged) return SizingEndOf(solved.code);
    RecalculateRing(ring);
    const bool pressures = passFlag || checkRestdruecke(downstream);
    if (pressures && VelocitiesKept(ring)) return RingSizingEnd::kDone;
    bool enlargeable = false;
    for (INT_PTR k = 0; k < count; ++k) {
      vxNetTeilstrecke* s = ring->getTeilstreckeAt(k);
      if (!s || s->getDimension().set) continue;
      enlargeable = true;
      if (!s->increaseDimension()) return RingSizingEnd::kCannotEnlarge;
      s->updateComponentDimensions();
    }
    RecalculateRing(ring);
    if (!enlargeable) return RingSizingEnd::kDone;
  }
}

namespace {

CString DnText(int32_t dn) { return vxUnits::base2TargetStringLabeled(dn, usNormDurchmesser_DN()); }

CString LengthLine(double metres) {
  CString value;
  value.Format(L" %.f %s", vxUnits::base2TargetVal(metres, usLeitungslaenge_m()),
               static_cast<const wchar_t*>(vxUnits::getUnitLabel(usLeitungslaenge_m())));
  return L"\n -" + Translate(L"Maximale zulässige Länge der Ringleitung:") + value;
}

CString BranchLine() {
  CString count;
  count.Format(L" %d", 2);
  return L"\n -" + Translate(L"Anzahl der maximal zulässigen Entnahmepunkte:") + count;
}

// The text after the first sentence when the kind's limits are exceeded; false when they are kept.
bool DividerLimitLines(const TwVenturiDuese& d, const RingKennwerte& k, CString& lines) {
  constexpr int kMaxBranches = 2;
  const double length = RoundToDecimals(k.length, 1);
  if (d.isBauart(1)) {
    const bool exceeded =
        RoundToDecimals(k.volume, 1) > 4.0 || k.maxDn > 12 || k.vMin < 0.1 || k.branches > kMaxBranches;
    if (!exceeded) return false;
    if (k.maxDn > 12) {
      CString t;
      t.Format(Translate(L"Größte Nennweite im Ring %s (Maximal zulässig %s)"),
               static_cast<const wchar_t*>(DnText(k.maxDn)), static_cast<const wchar_t*>(DnText(12)));
      lines += L"\n -" + t;
    }
    if (k.branches > kMaxBranches) {
      CString t;
      t.Format(Translate(L"Anzahl Entnahmestellen am Ring: %d (Maximal zulässig %d)"), k.branches, kMaxBranches);
      lines += L"\n -" + t;
    }
    if (k.vMin < 0.1)
      lines += L"\n " +
               Translate(
                   L"-Der Druckverlust in der Ringleitung verhindert die Ausbildung eines hygienischen "
                   L"Mindestvolumenstroms.") +
               L"\n  " +
               Translate(L"Abhilfe: Z.B. Reduzierung der Leitungslänge führt zur Wirksamkeit der Einpressdüse.");
    return true;
  }
  if (d.isBauart(3)) {
    const bool exceeded = (length > 15.0 && k.maxDn == 12) || (length > 20.0 && k.maxDn == 15) || k.maxDn < 12 ||
                          k.maxDn > 15 || k.branches > kMaxBranches;
    if (!exceeded) return false;
    lines += L"\n";
    if (k.branches > kMaxBranches) lines += BranchLine();
    if (length > 15.0 && k.maxDn == 12)
      lines += LengthLine(15.0);
    else if (length > 20.0 && k.maxDn == 15)
      lines += LengthLine(20.0);
    else if (k.maxDn >= 16)
      lines += L"\n -" + Translate(L"Ringleitung oberhalb der Maximalnennweite") + L" " + DnText(15);
    else if (k.maxDn < 12)
      lines += L"\n -" + Translate(L"Ringleitung unterhalb der Mindestnennweite") + L" " + DnText(12);
    return true;
  }
  if (d.isBauart(5)) {
    if (!(length > 15.0) && k.branches <= kMaxBranches) return false;
    lines += L"\n";
    if (k.branches > kMaxBranches) lines += BranchLine();
    if (length > 15.0) lines += LengthLine(15.0);
    return true;
  }
  return false;
}

}  // namespace

RingSizingEnd TWLoop::dimensioniereDuesenRing(vxNetAnlage* installation, vxNetFliessweg* ring, bool passFlag) {
  if (!ring) return RingSizingEnd::kNotSolvable;
  TwVenturiDuese* divider = DividerOf(ring);
  const INT_PTR count = ring->getTeilstreckenCount();
  // 1: the closure carries nothing.
  for (INT_PTR i = 0; i < count; ++i) {
    vxNetTeilstrecke* s = ring->getTeilstreckeAt(i);
    if (!s || !IsClosure(s)) continue;
    s->getDruckverlust().flow = 0.0;
    for (INT_PTR k = 0; k < s->getBauteilCount(); ++k) s->getBauteilAt(k)->getDruckverlust().flow = 0.0;
  }
  vxNetFliesswegArray paths;
  if (installation) paths.Copy(installation->getFliesswege());
  // 2: each free section grows until both tests pass; the ring follows its largest size.
  int32_t largest = 0;
  for (INT_PTR i = 0; i < count; ++i) {
    vxNetTeilstrecke* s = ring->getTeilstreckeAt(i);
    if (!s || s->getDimension().set) continue;
    int32_t dn = 0;
    if (!s->getMinTableDn(dn)) return RingSizingEnd::kNoUsableSize;
    s->assignDn(dn, false);
    s->calculateComponents();
    bool pressures = false, velocities = false;
    for (;;) {
      if (divider && divider->isBauart(1) && s->getDimension().DN > 11) break;
      if (pressures && velocities) break;
      if (!s->increaseDimension()) return RingSizingEnd::kCannotEnlarge;
      s->updateComponentDimensions();
      s->calculateComponents();
      largest = std::max(largest, s->getDimension().DN);
      for (INT_PTR k = 0; k < count; ++k) {
        vxNetTeilstrecke* other = ring->getTeilstreckeAt(k);
        if (!other || other->getDimension().set) continue;
        if (other->getDimension().DN != largest) other->assignDn(largest, false);
        other->calculateComponents();
      }
      // With the pass flag set the pressure test passes (as for the other rings).
      pressures = passFlag || checkRestdruecke(paths);
      velocities = VelocitiesKept(ring);
    }
  }
  // 3, 4
  RecalculateRing(ring);
  RingKennwerte figures;
  GetRingKennwerte(ring, figures);
  CString lines;
  if (divider && DividerLimitLines(*divider, figures, lines))
    AddCalculationReport(
        kReportError, kLevelFourth, divider->getReportTitle(true),
        Translate(L"Die Einsatzgrenzen des Bauteils innerhalb der Ringleitung wurden überschritten.") + lines,
        {.installation = installation, .flowPath = ring, .component = divider});
  return RingSizingEnd::kDone;
}

namespace {

// The ring's nodes take their outflows by the ring's own simultaneity, the feed its peak flow: where
// the two differ by more than 1 %, the entry's continuity cannot hold, and the hint says why.
void ReportRingEntry(vxNetAnlage* installation, vxNetFliessweg* ring) {
  // Rings solved together share their entry: it is reported with the first of them.
  if (TWLoop::ringVerbund(installation, ring).front() != ring) return;
  const RingSolveResult r = TWLoop::lastRingResult(ring);
  if (r.code != RingSolveEnd::kConverged || r.feed < 0.0 ||
      std::fabs(r.inflow - r.feed) <= 0.01 * std::max(r.inflow, r.feed) + 1e-6)
    return;
  CString text;
  text.Format(Translate(L"Die Knoten der Ringleitung entnehmen %.3f l/s, die Zuleitung führt %.3f l/s.\n Die "
                        L"Entnahmen der Ringknoten gelten nach der Gleichzeitigkeit der Ringleitung (DIN 1988-300: "
                        L"Dauerentnahmen und die größten Entnahmestellen je Nutzungseinheit zugleich, sonst der "
                        L"Ringfaktor), die Zuleitung führt den Spitzendurchfluss ihres Summendurchflusses."),
              r.inflow, r.feed);
  AddCalculationReport(kReportNote, kTwLevelHint, L"Ringzufluss und Zuleitung verschieden", text,
                       {.installation = installation, .flowPath = ring});
}

}  // namespace

void TWLoop::bemessung(vxNetAnlage* installation, bool passFlag) {
  if (!installation) return;
  vxNetFliesswegArray& rings = installation->getPartnerFliesswege();
  for (INT_PTR i = 0; i < rings.GetSize(); ++i) {
    vxNetFliessweg* ring = rings[i];
    if (!ring) continue;
    // A result kept for a ring of an earlier capture at the same address does not count.
    if (passFlag) Results().erase(ring);
    const int32_t kind = DividerOf(ring) ? kRingKindDivider : kRingKindPlain;
    for (INT_PTR k = 0; k < ring->getTeilstreckenCount(); ++k)
      if (ring->getTeilstreckeAt(k)) ring->getTeilstreckeAt(k)->setRingFlag(kind);
  }
  if (!IsRingleitungBemessungAktiv()) {
    if (rings.GetSize() > 0 && !passFlag) {
      CString text;
      text.Format(Translate(L"Die Ringleitungsdimensionierung ist abgeschaltet.\n Info: Es befinden sich %d "
                            L"Ringmaschen in der Anlage."),
                  static_cast<int>(rings.GetSize()));
      AddCalculationReport(kReportNote, kTwLevelHint, L"Ringleitungsdimensionierung ist abgeschaltet", text,
                           {.installation = installation});
    }
    return;
  }
  for (INT_PTR i = 0; i < rings.GetSize(); ++i) {
    vxNetFliessweg* ring = rings[i];
    if (!ring) continue;
    // Each ring is checked in its own pass only, so that its reports stand once.
    const vxNetBauteil* start = RingStart(installation, ring);
    const bool startFlag =
        start && const_cast<vxNetBauteil*>(start)->queryValue(kQueryPressureCalculated, nullptr, 0) != 0;
    if (startFlag != passFlag || !checkRingKonstruktion(installation, ring)) continue;
    TwVenturiDuese* divider = DividerOf(ring);
    // A divider without valve data is first preset for its own through flow.
    if (divider && !divider->hasCurveData()) divider->addRowFromKv(divider->getInletFlow(0), nullptr);
    RingSizingEnd code = RingSizingEnd::kDone;
    if (divider && divider->hasCurveData())
      code = dimensioniereRing(installation, ring, passFlag, divider);
    else if (divider)
      code = dimensioniereDuesenRing(installation, ring, passFlag);
    else
      code = dimensioniereRing(installation, ring, passFlag, nullptr);
    if (code == RingSizingEnd::kDone && !divider) ReportRingEntry(installation, ring);
    const wchar_t* text = nullptr;
    switch (code) {
      case RingSizingEnd::kNoBalance:
        text =
            L"Es konnte kein Gleichgewicht innerhalb der Masche eingestellt werden.\n Abhilfe: Prüfung der "
            L"abgehenden Volumenströme der Masche.";
        break;
      case RingSizingEnd::kNotSolvable:
        text = L"Die Ringleitung weist konstruktive Fehler auf.\n Bitte überprüfen";
        break;
      case RingSizingEnd::kNoUsableSize:
      case RingSizingEnd::kCannotEnlarge:
        text = L"Die Teilstrecken-Nennweiten konnten nicht erhöht werden.\n Bitte überprüfen.";
        break;
      case RingSizingEnd::kNoPressureDifference:
        text = L"Es ist keine Druckdifferenz über der Masche verfügbar.\n Bitte überprüfen.";
        break;
      case RingSizingEnd::kDone: break;
    }
    if (!text) continue;
    CString full = Translate(text);
    const RingSolveResult last = lastRingResult(ring);
    if (code == RingSizingEnd::kNoBalance) {
      CString figures;
      figures.Format(Translate(L"\n Iterationsschritte: %d, Norm: %.6g"), last.passes, last.norm);
      full += figures;
      if (last.loops > 0) {
        CString state;
        state.Format(Translate(L"\n Maschen: %d, %s, letzte Flussänderung %.3g l/s, größter Maschenrest %.3g Pa"),
                     last.loops,
                     static_cast<const wchar_t*>(
                         Translate(last.singular ? L"Gleichungssystem singulär" : L"Iterationsgrenze erreicht")),
                     last.flowChange, last.loopResidual);
        full += state;
      }
    }
    AddCalculationReport(kReportError, kLevelFirst, L"Fehlerhafte Ringleitungsbemessung", full,
                         {.installation = installation, .flowPath = ring});
  }
  if (rings.GetSize() > 0) installation->calculateSections();
}

void TWLoop::ringBemessungStep(vxNetAnlage* installation, int pass) { bemessung(installation, pass == 1); }

bool GetRingKennwerte(vxNetFliessweg* ring, RingKennwerte& out) {
  out = RingKennwerte();
  if (!ring) return false;
  const C1988Config* settings = GetModuleSettings();
  const double cold = settings ? settings->coldWaterTemperature : 283.15;
  const double rho = GetWasserDichte(cold);
  const double nu = GetWasserViskositaet(cold);
  constexpr double kProbeVelocity = 0.1;  // m/s
  const double dynamic = rho * 0.5 * kProbeVelocity * kProbeVelocity;
  const vxNetTeilstrecke::LengthScale scale = vxNetTeilstrecke::getLengthScale();
  double z = 0.0;
  int bends90 = 0, bends45 = 0;
  for (INT_PTR i = 0; i < ring->getTeilstreckenCount(); ++i) {
    vxNetTeilstrecke* s = ring->getTeilstreckeAt(i);
    if (!s) continue;
    s->calculateComponents();
    const double length = s->getLength(scale);
    out.length += length;
    out.maxDn = std::max(out.maxDn, s->getDimension().DN);
    out.volume += s->getDimension().getFlowArea() * length * units::kLitresPerCubicMetre;
    int32_t c45 = 0, c90 = 0;
    s->getBogenCounts(c45, c90);
    bends45 += c45;
    bends90 += c90;
    double hazen = 0.0;
    for (INT_PTR k = 0; k < s->getBauteilCount(); ++k) {
      vxNetBauteil* c = s->getBauteilAt(k);
      if (!c) continue;
      if (c->getAnschlussCount() >= 3) ++out.branches;
      if (c->getAnschlussCount() < 3 && c->getSubType() == 50400) ++bends90;
      if (c->getAnschlussCount() < 3 && c->getSubType() == 50401) ++bends45;
      if (auto* pipe = dynamic_cast<TwRohr*>(c); pipe && hazen == 0.0) hazen = pipe->getHazenWilliamsC();
    }
    const double r = CalculatePressureGradient(kProbeVelocity, nu, rho, s->getDimension(), hazen);
    z += r * length / dynamic + s->getDruckverlust().zeta;
  }
  out.bends = bends90 + bends45 / 2;
  out.vMin = z > 0.0 ? std::sqrt(462.0 / (500.0 * z)) : 0.0;
  if (TwVenturiDuese* d = DividerOf(ring)) {
    for (int k = 0; k < 2 && k < d->getAnschlussCount(); ++k) {
      vxNetBauteil* n = Neighbour(d, k);
      vxNetAnschluss* connection = nullptr;
      d->getAnschluss(k, connection);
      const int32_t dn = n ? n->getDimension().DN : 0;
      if (connection && connection->flowDirection == 0)
        out.dnRole0 = dn;
      else
        out.dnRole1 = dn;
    }
  }
  return true;
}
