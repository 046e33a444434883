// Ejection time of hot and mixed-water flow paths: the pipe chains from the last circulated section
// to the tap (two through a ring line), their discretisation, the steady state with heat loss, the
// explicit simulation of the temperature field with the test flow, the permitted times and the
// reports of the flow paths that miss them.
#include "demand/Ausstosszeit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_set>

#include <corebase/Units.h>
#include <corebase/WaitMessage.h>
#include <netcommon/UnitSettings.h>
#include <netframework/NetApplication.h>
#include <netframework/NumericHelpers.h>

#include "ModuleText.h"
#include "demand/PartialFlows.h"
#include "demand/PeakFlow.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwMischer.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/TwWasserbereiter.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "potablenet/WaterProperties.h"
#include "sizing/CalculationReport.h"
#include "sizing/CalculationState.h"
#include "sizing/PipeHeat.h"
#include "sizing/RingLines.h"
#include "sizing/Rounding.h"
#include "sizing/SizingChecks.h"

namespace {

// Heater, mixer and material functions work in kelvin, while the fields, the steady state and the
// comparisons here use °C, so this offset is applied at every crossing between the two.
constexpr double kZeroCelsius = 273.15;
constexpr double kMinPipeLength = 0.01;       // m: shorter pipes are left out of the chains
constexpr double kMaxCell = 0.1;              // m, largest start cell
constexpr double kCellsPerChain = 50.0;       // the start cell is at most a fiftieth of the chain
constexpr int kMinPipeNodes = 5;              // a pipe of fewer than 4 cells gets 5 nodes
constexpr double kOuterAlpha = 10.0;          // W/(m² K), outer heat-transfer coefficient
constexpr double kMinTestFlow = 1e-10;        // m³/s
constexpr double kMinDiameter = 1e-10;        // m
constexpr double kLitresPerMinute = 60000.0;  // l/min per m³/s
constexpr double kSteadyBand = 0.005;         // (60 - |T - (T_ss - 60)|) / 60 below it: steady
constexpr int kVdi6003 = 3;                   // method of the settings

// Times and temperatures are compared as whole seconds or degrees, so a difference that vanishes
// in rounding does not count as a miss.
double Rounded(double value) { return RoundToDecimals(value, 0); }

const C1988Config* Settings() { return GetModuleSettings(); }
// Without module settings the helpers fall back to fixed defaults, here kStdDin1988_300, so
// callers need no null check of their own.
int Standard() { return Settings() ? Settings()->calculationStandard : kStdDin1988_300; }
int Method() { return Settings() ? Settings()->ejection.method : 0; }
int ComfortLevel() { return Settings() ? Settings()->comfortLevel : 1; }

// A section whose dimension has an inliner ends a chain just as a section kept warm by circulation
// does.
bool IsCirculatedSection(const vxNetTeilstrecke* s, const CirculatedSectionSet& circulated) {
  return IsKeptWarm(*s, circulated) || s->getDimension().hasInliner();
}

// The medium is a bit mask. Mixed water has to match exactly, while for other media it is enough
// that the warm bit is set among others.
bool CarriesMedium(const vxNetTeilstrecke* s, uint32_t medium) {
  return medium == MEDIUM_MISCH ? s->getMedium() == MEDIUM_MISCH : (s->getMedium() & MEDIUM_WARM) != 0;
}

// The pipes of the sections, components walked forward or backward.
void AppendPipes(const std::vector<vxNetTeilstrecke*>& sections, const std::vector<bool>& backward,
                 const std::unordered_set<const vxNetTeilstrecke*>& ringSections, std::vector<CPipe>& out) {
  // The flags in backward are read by the index of the section, so both vectors must have the same
  // length.
  for (size_t i = 0; i < sections.size(); ++i) {
    const vxNetTeilstrecke* s = sections[i];
    const INT_PTR n = s->getBauteilCount();
    for (INT_PTR j = 0; j < n; ++j) {
      vxNetBauteil* c = s->getBauteilAt(backward[i] ? n - 1 - j : j);
      auto* pipe = dynamic_cast<TwRohr*>(c);
      if (!pipe || !c->isRohr()) continue;
      const double length = pipe->getLength();
      // The negated comparison also drops a length that is not a number, which would otherwise
      // spoil the sums of the chain.
      if (!(length >= kMinPipeLength)) continue;
      CPipe p;
      p.pipe = pipe;
      p.length = length;
      // The ring mark decides later whether the pipe gets a share of the split flow or the full
      // test flow, and where the two chains are mixed.
      p.ring = ringSections.count(s) != 0;
      out.push_back(p);
    }
  }
}

double ChainLength(const std::vector<CPipe>& chain) {
  double sum = 0.0;
  for (const CPipe& p : chain) sum += p.length;
  return sum;
}

// Σ L / v; infinite when a pipe carries nothing.
double TransitTime(const std::vector<CPipe>& chain) {
  double sum = 0.0;
  for (const CPipe& p : chain) {
    // A velocity of zero or one that is not a number makes the whole chain infinite, which
    // calculate() turns into kNie.
    if (!(p.v > 0.0)) return std::numeric_limits<double>::infinity();
    sum += p.length / p.v;
  }
  return sum;
}

// Restores the single-tap distribution's flags and the normal flows of the installation.
class SingleTapFlows {
 public:
  // Construction changes nothing. The flows are touched by start(), so a flow path without a ring
  // can hold this object at no cost.
  SingleTapFlows(vxNetAnlage* installation, TwVerbraucher* consumer)
      : m_installation(installation), m_consumer(consumer) {}
  // The flag and both mode scopes must be undone before the redistribution, because it has to run
  // under the normal modes to bring the normal flows back. The scopes end in the reverse order of
  // their start.
  ~SingleTapFlows() {
    if (!m_active) return;
    m_consumer->einzelauswertung = false;
    m_hydraulic.reset();
    m_mode.reset();
    Redistribute(m_installation);
  }
  // A copy would undo the same change a second time in its own destructor.
  SingleTapFlows(const SingleTapFlows&) = delete;
  SingleTapFlows& operator=(const SingleTapFlows&) = delete;
  // The modes and the consumer's flag are set first, since the redistribution at the end is what
  // turns them into flows of the sections.
  void start() {
    m_mode.emplace(kFlowEjectionTest);
    m_hydraulic.emplace(kEvaluationEjectionTime);
    m_consumer->einzelauswertung = true;
    m_active = true;
    Redistribute(m_installation);
  }

 private:
  // Both directions use this same sequence, and the result depends on the modes and the flag in
  // force at the time. Partial flows come before peak flows, and the rings are solved before the
  // sections are calculated.
  static void Redistribute(vxNetAnlage* installation) {
    AccumulatePartialFlows(installation);
    CalculatePeakFlows(installation);
    TWLoop::solveRings(installation);
    installation->calculateSections();
  }
  vxNetAnlage* m_installation;
  TwVerbraucher* m_consumer;
  bool m_active = false;
  // Held as optionals so that the destructor can end them before it redistributes. Plain members
  // would last until after the destructor's body.
  std::optional<CFlowDistributionModeScope> m_mode;
  std::optional<CHydraulicEvaluationModeScope> m_hydraulic;
};

}  // namespace

// ---- fields

int AusstosszeitBerechnung::discretise(std::vector<CPipe>& pipes, double dx0) {
  // Numbers the nodes through the chain and returns their count. With dx0 = 0.1, a first pipe of 1
  // m has 11 grid points and takes nodes 0 to 11, the start being doubled. A following pipe of 0.5
  // m has 6 points but takes nodes 12 to 16, because its first point is the last node of the pipe
  // before. The result is 17.
  int next = 0;  // the first index the next pipe takes
  for (size_t i = 0; i < pipes.size(); ++i) {
    CPipe& p = pipes[i];
    const double cells = dx0 > 0.0 ? std::round(p.length / dx0) : 0.0;
    const int d = cells >= 4.0 ? static_cast<int>(cells) + 1 : kMinPipeNodes;
    // The cell is stretched or shrunk so that a whole number of cells fills the pipe. A pipe of
    // 0.2 m with dx0 = 0.1 would have 2 cells, so it gets 5 nodes and a dx of 0.05 m.
    p.dx = p.length / (d - 1);
    if (i == 0) {
      p.firstNode = 0;
      p.lastNode = d;  // node 0 and node 1 both at the start
    } else {
      p.firstNode = next;
      p.lastNode = next + d - 2;
    }
    next = p.lastNode + 1;
    // The time the water needs to cross one cell. The smallest of these becomes the common time
    // step, so the velocity must be known before the chain is discretised.
    p.cellTime = p.v > 0.0 ? p.dx / p.v : std::numeric_limits<double>::infinity();
  }
  return next;
}

void AusstosszeitBerechnung::advance(std::vector<TEMPFIELD>& field, const std::vector<CPipe>& pipes, double dt,
                                     double start, double initial) {
  // One explicit time step. New values go to next and are computed from current alone, so the
  // order of the nodes does not influence the result.
  const size_t n = field.size();
  // The last node is extrapolated from two others, so with fewer than three nodes the index n - 3
  // would wrap around.
  if (n < 3 || pipes.empty()) return;
  // The pipe holding node i - 1: the pipes' last nodes rise along the chain.
  size_t pipe = 0;
  for (size_t i = 1; i + 1 < n; ++i) {
    while (pipe + 1 < pipes.size() && static_cast<int>(i) - 1 > pipes[pipe].lastNode) ++pipe;
    // If a pipe ends at node 11, node 12 is still computed with that pipe's values and node 13 is
    // the first to use those of the next.
    const CPipe& p = pipes[pipe];
    const double left = field[i - 1].current, here = field[i].current, right = field[i + 1].current;
    const double diffusion = p.dx > 0.0 ? p.a * (right - 2.0 * here + left) / (p.dx * p.dx) : 0.0;
    // The difference is taken towards the left neighbour because the water flows from the chain's
    // start to the tap. As the time step is the shortest cell time, the water moves at most one
    // cell in a step.
    const double advection = p.dx > 0.0 ? p.v * (left - here) / p.dx : 0.0;
    // The exchange with the surroundings uses the mean of the three nodes and is negative while
    // the water is warmer than the ambient air.
    const double loss = p.k * (p.ambient - (left + here + right) / 3.0);
    field[i].next = here + dt * (diffusion + advection + loss);
  }
  // The start node is held at the start temperature, as the supply does not cool down during the
  // test.
  field[0].next = start;
  // The end of the chain has no right neighbour, so it continues the line through the two new
  // values before it and must follow the loop. The limit stops overshoot: with 45 and 30 before it
  // the line gives 15, but with an initial temperature of 20 and a hotter start the node stays at
  // 20.
  double last = 2.0 * field[n - 2].next - field[n - 3].next;
  if (initial < start)
    last = std::max(last, initial);
  else
    last = std::min(last, initial);
  field[n - 1].next = last;
  for (TEMPFIELD& t : field) t.current = t.next;
}

// ---- one flow path

// The ejection time of one flow path's tapping point, chain by chain, with its time steps.
bool AusstosszeitBerechnung::calculate(vxNetFliessweg* path, vxNetAnlage* installation,
                                       const CirculatedSectionSet& circulated) {
  // Returns false when the flow path cannot be evaluated, and the caller then discards the result.
  // A temperature that is never reached is a valid result with kNie. The chains are appended to
  // and m_circulatedEnd is set but not cleared here, so each flow path needs a fresh object.
  m_path = path;
  m_installation = installation;
  m_consumer = path ? dynamic_cast<TwVerbraucher*>(path->getEndBauteil()) : nullptr;
  if (!m_consumer || !installation) return false;
  const C1988Config* settings = Settings();
  const uint32_t medium = path->getMedium();
  const int standard = Standard();
  const bool vdi = Method() == kVdi6003;
  m_testTemperature =
      vdi ? m_consumer->vdi6003.prueftemperatur : (settings ? settings->ejection.getPruefTemperatur() : 45.0);

  // 1: the chains.
  std::vector<vxNetTeilstrecke*> passed;
  // The walk runs from the tap back towards the source. It ends at the first circulated section,
  // which is not part of the chain, or at a section of another medium, which leaves
  // m_circulatedEnd unset. Sections of unknown medium are skipped.
  for (INT_PTR i = path->getTeilstreckenCount() - 1; i >= 0; --i) {
    vxNetTeilstrecke* s = path->getTeilstreckeAt(i);
    if (!s || (s->getMedium() & MEDIUM_UNBEKANNT)) continue;
    if (IsCirculatedSection(s, circulated)) {
      m_circulatedEnd = true;
      break;
    }
    if (!CarriesMedium(s, medium)) break;
    // Inserting at the front turns the backward walk into flow order, which the chains, the node
    // numbering and the steady state rely on.
    passed.insert(passed.begin(), s);
  }
  std::unordered_set<const vxNetTeilstrecke*> ringSections;
  vxNetFliessweg* ring = nullptr;
  for (vxNetTeilstrecke* s : passed)
    if (vxNetFliessweg* r = FindRingFliessweg(installation, s)) {
      // The first ring met in flow order counts. Sections of a further ring stay unmarked and are
      // treated like tree pipes.
      ring = ring ? ring : r;
      if (r == ring) ringSections.insert(s);
    }
  AppendPipes(passed, std::vector<bool>(passed.size(), false), ringSections, m_chain1);
  if (ring) {
    // The other way round the ring, walked from the ring's entry: the ring's sections not on the
    // flow path, the sorted list (closure last) taken backwards.
    vxNetTeilstreckeArray sorted;
    GetRingTeilstreckenSortiert(ring, sorted);
    // Chain 2 shares the stretches before and behind the ring with chain 1 and differs in between.
    // For a path S1 R1 R2 S2 and a sorted ring R1 R2 R3 R4 it becomes S1 R4 R3 S2.
    std::vector<vxNetTeilstrecke*> before, other, behind;
    size_t firstRing = passed.size(), lastRing = 0;
    for (size_t i = 0; i < passed.size(); ++i)
      if (ringSections.count(passed[i])) {
        firstRing = std::min(firstRing, i);
        lastRing = i;
      }
    for (size_t i = 0; i < firstRing; ++i) before.push_back(passed[i]);
    for (INT_PTR i = sorted.GetSize() - 1; i >= 0; --i)
      if (!ringSections.count(sorted[i])) other.push_back(sorted[i]);
    for (size_t i = lastRing + 1; i < passed.size(); ++i) behind.push_back(passed[i]);
    // The sections of the other way are not in ringSections, which holds those on the flow path.
    // Without a set of their own their pipes would lack the ring mark and get the full test flow.
    std::unordered_set<const vxNetTeilstrecke*> otherRing(other.begin(), other.end());
    AppendPipes(before, std::vector<bool>(before.size(), false), ringSections, m_chain2);
    AppendPipes(other, std::vector<bool>(other.size(), true), otherRing, m_chain2);
    AppendPipes(behind, std::vector<bool>(behind.size(), false), ringSections, m_chain2);
  }

  // 2: the permitted time.
  if (standard == kStdDin1988_300 && vdi)
    m_permitted = m_consumer->getPruefzeit(ComfortLevel());
  else if (standard == kStdSvgwW3)
    m_permitted = m_circulatedEnd ? 10.0 : 15.0;
  else
    m_permitted = settings ? settings->ejection.testTime : 10.0;

  // 3: the start temperature.
  if (medium == MEDIUM_WARM) {
    const auto* heater = dynamic_cast<const TwWassererwaermer*>(FindSupplyHeater(path, nullptr));
    m_start = (heater ? heater->getWarmwassertemperatur() : (settings ? settings->hotWaterTemperature : 333.15)) -
              kZeroCelsius;
    if (m_circulatedEnd) {
      // If the chain begins at a circulated section, the water there is already cooler than at the
      // heater. With 60 °C and a drop of 5 K the start is 57.5 °C, or 55 °C under kStdSvgwW3,
      // which takes the full drop.
      const double drop = settings ? settings->circulationDrop : 5.0;
      m_start -= standard == kStdSvgwW3 ? drop : drop / 2.0;
    }
  } else {
    // Mixed water starts at 35 °C unless the section of the chain's first pipe contains a mixer,
    // whose set temperature then applies.
    m_start = 35.0;
    if (!m_chain1.empty())
      if (vxNetTeilstrecke* s = m_chain1.front().pipe->getTeilstrecke())
        if (auto* mixer = dynamic_cast<TwMischer*>(s->findBauteilByType(BT_MISCHER)))
          m_start = mixer->mischtemperatur - kZeroCelsius;
  }

  // 4, 5: the test flow.
  m_testFlow =
      vdi ? m_consumer->getPruefdurchfluss(ComfortLevel()) / kLitresPerMinute : m_consumer->getDurchflussWarm();
  // A flow that is not finite is treated as none and caught by the minimum below.
  if (!std::isfinite(m_testFlow)) m_testFlow = 0.0;
  // No pipe lies between the circulated section and the tap, so the water arrives at once. The
  // time is zero, or kNie if the start temperature is itself too low. This needs no test flow and
  // therefore comes before that check.
  if (m_chain1.empty()) {
    m_ejection = Rounded(m_start) < Rounded(m_testTemperature) ? kNie : 0.0;
    m_steady = m_start;
    return true;
  }
  if (m_testFlow < kMinTestFlow) {
    m_ejection = kNie;
    return false;
  }
  // The areas are divisors further on, so a pipe without a usable diameter ends the calculation
  // before any flow is redistributed.
  for (const std::vector<CPipe>* chain : {&m_chain1, &m_chain2})
    for (const CPipe& p : *chain)
      if (!(p.pipe->getDimension().innerDiameter >= kMinDiameter)) return false;

  // 6: the test flow's velocities: in a tree every pipe carries the test flow; through a ring the
  // single-tap distribution gives the split, scaled to the test flow.
  {
    // The block limits the time in which the installation carries the single tap's flows. The
    // velocities have to be read inside it, because leaving it recalculates the normal flows.
    SingleTapFlows singleTap(installation, m_consumer);
    double scale = 0.0;
    if (ring) {
      singleTap.start();
      const double end = std::fabs(path->lastTeilstrecke() ? path->lastTeilstrecke()->getDruckverlust().flow : 0.0);
      // The split found for the single tap is kept and its size adapted. If the last section
      // carries 0.2 l/s and the test flow is 0.1 l/s, the factor is 0.5, and a ring pipe with 0.12
      // l/s counts as 0.06 l/s.
      scale = end > 0.0 ? m_testFlow / end : 0.0;
    }
    for (std::vector<CPipe>* chain : {&m_chain1, &m_chain2})
      for (CPipe& p : *chain) {
        const double d = p.pipe->getDimension().innerDiameter;
        p.area = M_PI * d * d / 4.0;
        const vxNetTeilstrecke* s = p.pipe->getTeilstrecke();
        if (ring && p.ring && s)
          p.v = std::fabs(s->getDruckverlust().flow) * scale / p.area;
        else
          p.v = m_testFlow / p.area;
        if (!std::isfinite(p.v)) p.v = 0.0;
      }
    // 10: the flags and flows are put back when the scope ends.
  }

  // 7: cells and the properties of each pipe at the start temperature.
  const double total = ChainLength(m_chain1);
  // Chain 1 sets the start cell for both chains. A chain of 3 m gives 0.06 m, while 8 m would give
  // 0.16 m and is held at 0.1 m.
  const double dx0 = std::min(total / kCellsPerChain, kMaxCell);
  // The properties of the water are taken once at the start temperature and stay constant while it
  // cools.
  const double tK = m_start + kZeroCelsius;
  const double rho = GetWasserDichte(tK), cp = GetWasserWaermekapazitaet(tK);
  const double lambda = GetWasserWaermeleitfaehigkeit(tK);
  // One time step serves both chains, since their fields advance together and are mixed at equal
  // times. It is therefore the minimum over the pipes of both.
  m_dt = std::numeric_limits<double>::infinity();
  double ambientSum = 0.0, lengthSum = 0.0;
  for (std::vector<CPipe>* chain : {&m_chain1, &m_chain2}) {
    if (chain->empty()) continue;
    discretise(*chain, dx0);
    for (CPipe& p : *chain) {
      TwRohr& pipe = *p.pipe;
      const double di = pipe.getDimension().innerDiameter;
      // An outer diameter below the inner one and a negative insulation thickness are raised to
      // the nearest meaningful value, so the layers cannot turn inside out.
      const double da = std::max(pipe.getDimension().outerDiameter, di);
      const double insulation = std::max(pipe.getDaemmdicke(true), 0.0);
      p.loss = CalcPipeHeatTransmission(di, da, da + 2.0 * insulation, 0.0, pipe.getWaermeleitfaehigkeit(true), 0.0,
                                        kOuterAlpha);
      if (!std::isfinite(p.loss) || p.loss < 0.0) p.loss = 0.0;
      // The thermal diffusivity of the water in m²/s, which drives the conduction along the pipe.
      p.a = lambda / (rho * cp);
      // The heat transmission of a metre of pipe divided by the heat capacity of its water gives a
      // rate in 1/s. Multiplied by the temperature difference it is the cooling in K/s.
      p.k = p.loss / (rho * cp * p.area);
      p.ambient = GetUmgebungstemperaturKelvin(pipe) - kZeroCelsius;
      m_dt = std::min(m_dt, p.cellTime);
      ambientSum += p.ambient * p.length;
      lengthSum += p.length;
    }
  }
  // 8: the initial field.
  m_initial = lengthSum > 0.0 ? ambientSum / lengthSum : m_start;
  steadyState();
  // 11, 12
  const double transit = std::max(TransitTime(m_chain1), m_chain2.empty() ? 0.0 : TransitTime(m_chain2));
  if (!std::isfinite(transit) || !std::isfinite(m_dt) || !(m_dt > 0.0)) {
    // A pipe without velocity: the test temperature is never reached.
    m_ejection = kNie;
    return true;
  }
  // This standard needs no simulation: the time is twice the transit time, so 6 s become 12 s. A
  // start temperature that rounds to less than 40 °C gives kNie.
  if (standard == kStdSvgwW3) {
    m_ejection = Rounded(m_start) < 40.0 ? kNie : 2.0 * transit;
    return true;
  }
  simulate(transit);
  // 13
  return true;
}

void AusstosszeitBerechnung::steadyState() {
  // Follows the water from pipe to pipe with its heat loss, storing tIn and tOut on the way. It
  // must run before the simulation, which needs m_steady to stop and the two ring flows to mix the
  // tap temperature.
  const double rho = GetWasserDichte(m_start + kZeroCelsius);
  // Each chain up to its last ring pipe, the mix there, then on to the tap.
  const auto lastRing = [](const std::vector<CPipe>& chain) {
    // Stays at -1 if the chain has no ring pipe. The end index is then 0 and the whole chain is
    // run after the mix.
    int last = -1;
    for (size_t i = 0; i < chain.size(); ++i)
      if (chain[i].ring) last = static_cast<int>(i);
    return last;
  };
  const auto run = [&](std::vector<CPipe>& chain, size_t from, size_t to, double t) {
    for (size_t i = from; i < to && i < chain.size(); ++i) {
      CPipe& p = chain[i];
      p.tIn = t;
      const double m = rho * p.area * p.v;
      p.tOut = GetAustrittstemperatur(p.loss, p.ambient + kZeroCelsius, t + kZeroCelsius, m, p.length) - kZeroCelsius;
      t = p.tOut;
    }
    return t;
  };
  if (m_chain2.empty()) {
    m_steady = run(m_chain1, 0, m_chain1.size(), m_start);
    return;
  }
  const int r1 = lastRing(m_chain1), r2 = lastRing(m_chain2);
  const size_t end1 = static_cast<size_t>(r1 + 1), end2 = static_cast<size_t>(r2 + 1);
  const double t1 = run(m_chain1, 0, end1, m_start);
  const double t2 = run(m_chain2, 0, end2, m_start);
  // Despite the name this is the mass flow of the last ring pipe. The heat capacity is the same on
  // both sides and would cancel in the weighted mean.
  m_capacity1 = r1 >= 0 ? rho * m_chain1[size_t(r1)].area * m_chain1[size_t(r1)].v : 0.0;
  m_capacity2 = r2 >= 0 ? rho * m_chain2[size_t(r2)].area * m_chain2[size_t(r2)].v : 0.0;
  const double sum = m_capacity1 + m_capacity2;
  // With 0.06 kg/s at 54 °C and 0.04 kg/s at 52 °C the mix has 53.2 °C. Without any flow the plain
  // mean avoids a division by zero.
  const double mixed = sum > 0.0 ? (m_capacity1 * t1 + m_capacity2 * t2) / sum : (t1 + t2) / 2.0;
  m_steady = run(m_chain1, end1, m_chain1.size(), mixed);
  // This run fills in the temperatures of chain 2 behind the ring. Its result is not needed,
  // because those pipes are the ones chain 1 ends with.
  run(m_chain2, end2, m_chain2.size(), mixed);
}

// Builds both fields anew from the last discretisation, so stepping can be repeated after
// calculate() has cleared them. The return value tells whether stepping is possible at all.
bool AusstosszeitBerechnung::startSteps() {
  const auto fill = [this](std::vector<TEMPFIELD>& field, const std::vector<CPipe>& chain) {
    field.assign(chain.empty() ? 0 : static_cast<size_t>(chain.back().lastNode + 1), TEMPFIELD{m_initial, m_initial});
    // The start node is hot from the first moment, so the front can enter the chain in the first
    // step.
    if (!field.empty()) field[0] = TEMPFIELD{m_start, m_start};
  };
  fill(m_field1, m_chain1);
  fill(m_field2, m_chain2);
  return !m_field1.empty() && std::isfinite(m_dt) && m_dt > 0.0 && std::isfinite(getAustauschzeit());
}

// Both chains advance by the same time step, which keeps their ends comparable for the mix at the
// tap. An empty field is left alone.
void AusstosszeitBerechnung::step() {
  advance(m_field1, m_chain1, m_dt, m_start, m_initial);
  advance(m_field2, m_chain2, m_dt, m_start, m_initial);
}

bool AusstosszeitBerechnung::isStationaer() const {
  // Works as a one-sided band of 0.3 K below the steady temperature. For 55 °C, a tap at 54.6 °C
  // gives 0.0067 and is not steady, while 54.8 °C gives 0.0033 and is. A tap slightly above the
  // steady value gives a negative number and counts as steady too.
  return (60.0 - std::fabs(getZapftemperatur() - (m_steady - 60.0))) / 60.0 < kSteadyBand;
}

double AusstosszeitBerechnung::getAustauschzeit() const {
  return std::max(TransitTime(m_chain1), m_chain2.empty() ? 0.0 : TransitTime(m_chain2));
}

double AusstosszeitBerechnung::getVolumen(int chain) const {
  double volume = 0.0;
  for (const CPipe& p : getKette(chain)) {
    // Pipes that chain 1 already contains are left out for chain 2, so the two volumes can be
    // added without counting the shared stretches twice.
    if (chain == 2 && std::any_of(m_chain1.begin(), m_chain1.end(), [&](const CPipe& q) { return q.pipe == p.pipe; }))
      continue;
    const double d = p.pipe ? p.pipe->getDimension().innerDiameter : 0.0;
    volume += M_PI / 4.0 * d * d * p.length;
  }
  return volume;
}

bool AusstosszeitBerechnung::simulate(double transit) {
  startSteps();
  // The simulation covers at most two exchanges of the water. If the test temperature has not been
  // reached by then, kNie remains.
  const double tMax = 2.0 * transit;
  m_ejection = kNie;
  m_timeToSteady = 0.0;
  // The small addition keeps a quotient that should be whole from being cut to one step less by
  // rounding.
  const long steps = static_cast<long>(std::floor(tMax / m_dt + 1e-9));
  for (long step = 0; step <= steps; ++step) {
    const double t = step * m_dt;
    this->step();
    // kNie doubles as the mark for not yet reached, so later steps cannot overwrite the first hit.
    if (m_ejection >= kNie && isPrueftemperaturErreicht()) m_ejection = t;
    // Once the tap has settled it will not warm any further, so the remaining steps are skipped.
    // The check follows the test temperature so that a hit in the same step is still recorded.
    if (isStationaer()) {
      m_timeToSteady = t;
      break;
    }
  }
  // The fields exist only while the flow path is calculated.
  m_field1.clear();
  m_field2.clear();
  return true;
}

double AusstosszeitBerechnung::getZapftemperatur() const {
  // Without fields, as after a finished calculation, the tap temperature is the steady one.
  if (m_field1.empty()) return m_steady;
  // With two chains the ends are mixed by the ring's mass flows, using the same weights as the
  // steady state, so that the simulation approaches m_steady.
  const double t1 = m_field1.back().current;
  if (m_field2.empty()) return t1;
  const double sum = m_capacity1 + m_capacity2;
  const double t2 = m_field2.back().current;
  return sum > 0.0 ? (m_capacity1 * t1 + m_capacity2 * t2) / sum : (t1 + t2) / 2.0;
}

int AusstosszeitBerechnung::getKnotenAnzahl(int chain) const {
  const std::vector<CPipe>& c = getKette(chain);
  return c.empty() ? 0 : c.back().lastNode + 1;
}

double AusstosszeitBerechnung::getKnotenTemperatur(int chain, int node) const {
  const std::vector<TEMPFIELD>& f = chain == 2 ? m_field2 : m_field1;
  // Returns 0 for a node outside the field, and therefore for every node once the fields are
  // cleared.
  return node >= 0 && static_cast<size_t>(node) < f.size() ? f[size_t(node)].current : 0.0;
}

double AusstosszeitBerechnung::getLaenge(int chain) const { return ChainLength(getKette(chain)); }

double AusstosszeitBerechnung::getKnotenAbstand(int chain, int node) const {
  const std::vector<CPipe>& c = getKette(chain);
  if (c.empty() || node <= 0) return 0.0;
  double before = 0.0;
  for (size_t i = 0; i < c.size(); ++i) {
    const CPipe& p = c[i];
    if (node <= p.lastNode) {
      // In the first pipe nodes 0 and 1 both lie at the start, so node n is n - 1 cells in. In
      // later pipes the first own node is already one cell in. With 1 m before it, first node 12
      // and dx = 0.1, node 14 is 3 cells in and lies at 1.3 m.
      const int position = i == 0 ? node - 1 : node - p.firstNode + 1;
      // The limit keeps rounding in dx from placing the last node beyond the pipe's end.
      return before + std::min(p.length, position * p.dx);
    }
    before += p.length;
  }
  return before;
}

int32_t AusstosszeitBerechnung::getMinDn() const {
  int32_t dn = 0;
  for (const std::vector<CPipe>* chain : {&m_chain1, &m_chain2})
    for (const CPipe& p : *chain) {
      const int32_t own = p.pipe->getDimension().DN;
      // A nominal size of 0 or less is ignored, and the result 0 means that no pipe has one.
      if (own > 0 && (dn == 0 || own < dn)) dn = own;
    }
  return dn;
}

int32_t AusstosszeitBerechnung::getMaxDn() const {
  int32_t dn = 0;
  for (const std::vector<CPipe>* chain : {&m_chain1, &m_chain2})
    for (const CPipe& p : *chain) dn = std::max(dn, p.pipe->getDimension().DN);
  return dn;
}

// ---- the installation

AusstosszeitBerechnung* GetAusstosszeitErgebnis(const vxNetFliessweg* path) {
  return path ? dynamic_cast<AusstosszeitBerechnung*>(path->getAusstosszeitErgebnis()) : nullptr;
}

bool HasAusstosszeitErgebnisse(vxNetAnlage* installation) {
  vxNetContainer* net = GetNetContainer();
  const C1988Config* settings = Settings();
  // Results still attached to flow paths do not count while the network state or the chosen
  // standard does not support them.
  if (!net || !settings || settings->networkState <= 0 || !IsAusstosszeitAktiv(settings->calculationStandard))
    return false;
  const auto holds = [](vxNetAnlage* a) {
    vxNetFliesswegArray& paths = a->getFliesswege();
    for (INT_PTR i = 0; i < paths.GetSize(); ++i)
      if (GetAusstosszeitErgebnis(paths[i])) return true;
    return false;
  };
  // A null installation means the whole network is searched, up to the first result found.
  if (installation) return holds(installation);
  vxNetAnlageArray& all = net->getAnlagen();
  for (INT_PTR a = 0; a < all.GetSize(); ++a)
    if (all[a] && holds(all[a])) return true;
  return false;
}

namespace {

CString Value(double value, const vxUnitSetting* unit) { return vxUnits::base2TargetString(value, unit); }
CString Label(const vxUnitSetting* unit) { return vxUnits::getUnitLabel(unit); }

}  // namespace

// The ejection times of the installation's hot and mixed flow paths, their reports and advice.
void CalculateAusstosszeiten(vxNetAnlage* installation) {
  if (!installation) return;
  vxNetFliesswegArray& paths = installation->getFliesswege();
  // 1
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    if (paths[i]) paths[i]->setAusstosszeitErgebnis(nullptr);
  // 2
  const C1988Config* settings = Settings();
  // The old results are already gone at this point, so changing to a standard without ejection
  // times leaves none behind.
  if (!settings || !IsAusstosszeitAktiv(settings->calculationStandard)) return;
  const bool vdi = Method() == kVdi6003;
  const vxUnitSetting* celsius = usTemperatur_DegC();
  const vxUnitSetting* seconds = usAusstosszeit_s();
  // 3
  CString plain;
  CString groups[4];
  const double groupTemperatures[4] = {40.0, 42.0, 45.0, 50.0};
  const CirculatedSectionSet circulated = CollectCirculatedSections(installation);
  // Points into a result owned by its flow path, which stays alive because nothing replaces it
  // during the rest of this function.
  AusstosszeitBerechnung* longest = nullptr;
  CWaitMessage* wait = GetWaitMessage();
  bool shown = false;
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    auto* consumer = path ? dynamic_cast<TwVerbraucher*>(path->getEndBauteil()) : nullptr;
    // Tapping points with a flushing type or without a hot connection have no ejection time and
    // keep no result.
    if (!consumer || consumer->spuelart != 0 || consumer->anschluesseWarm <= 0) continue;
    if (path->getMedium() != MEDIUM_WARM && path->getMedium() != MEDIUM_MISCH) continue;
    if (wait) {
      if (!shown) wait->SetText(installation->getDisplayName() + L"\n" + Translate(L"Ausstoßzeitberechnung"));
      shown = true;
      wait->SetProzent(static_cast<int>(100 * i / std::max<INT_PTR>(paths.GetSize(), 1)));
    }
    auto result = std::make_unique<AusstosszeitBerechnung>();
    // A flow path that cannot be evaluated stays without a result and does not appear in the
    // reports.
    if (!result->calculate(path, installation, circulated)) continue;
    // The plain pointer is taken before ownership moves to the flow path, since result is empty
    // afterwards.
    AusstosszeitBerechnung* r = result.get();
    path->setAusstosszeitErgebnis(std::move(result));
    // Whole seconds are compared: with 10 s permitted, 10.4 s passes and 10.6 s is reported.
    if (!(Rounded(r->getErlaubteZeit()) < Rounded(r->getAusstosszeit()))) continue;
    if (!longest || r->getAusstosszeit() > longest->getAusstosszeit()) longest = r;
    if (vdi) {
      const double t = consumer->vdi6003.prueftemperatur;
      // A test temperature of -1 marks a consumer without one, so its flow path goes to the plain
      // list instead of a temperature group.
      if (t == -1.0f) {
        CString entry;
        entry.Format(L" %d", path->getNumber());
        plain += (plain.IsEmpty() ? Translate(L"Fließweg Nr.") : CString(L",")) + entry;
        continue;
      }
      for (int g = 0; g < 4; ++g) {
        // The exact comparison works because the four group temperatures are whole numbers that
        // floating point represents exactly.
        if (t != groupTemperatures[g]) continue;
        // The first flow path of a group supplies the heading with temperature and permitted time,
        // and later ones add their number and excess.
        if (groups[g].IsEmpty()) {
          groups[g].Format(Translate(L"Fließwege mit 1!%s 2!%s Prüftemperatur und 3!%s 4!%s Prüfzeit\nNr."),
                           static_cast<const wchar_t*>(Value(t, celsius)), static_cast<const wchar_t*>(Label(celsius)),
                           static_cast<const wchar_t*>(Value(r->getErlaubteZeit(), seconds)),
                           static_cast<const wchar_t*>(Label(seconds)));
        } else {
          groups[g] += L",";
        }
        CString entry;
        entry.Format(L" %d(+%s %s)", path->getNumber(),
                     static_cast<const wchar_t*>(Value(r->getAusstosszeit() - r->getErlaubteZeit(), seconds)),
                     static_cast<const wchar_t*>(Label(seconds)));
        groups[g] += entry;
      }
    } else {
      CString entry;
      entry.Format(L" %d", path->getNumber());
      plain += (plain.IsEmpty() ? Translate(L"Fließweg Nr.") : CString(L",")) + entry;
    }
  }
  // 4
  CString lists;
  // The last group is appended separately so that the list does not gain a line break after it.
  for (const CString* part : {&plain, &groups[0], &groups[1], &groups[2]})
    if (!part->IsEmpty()) lists += *part + L"\n";
  lists += groups[3];
  // 5
  if (longest) {
    const CString remedy1 =
        Translate(L"Abhilfe 1: Verringern Sie, wenn möglich, die Dimensionen der Anschlussleitungen der Verbraucher.");
    CString text;
    // Since kNie exceeds the reachable times, one flow path that never gets there makes it the
    // longest. The report then uses this text for the whole list, including paths that are merely
    // late.
    if (longest->getAusstosszeit() >= AusstosszeitBerechnung::kNie) {
      text.Format(Translate(L"Die Prüftemperatur kann niemals erreicht werden (Prüfbedingung: %.f %s nach %.1f "
                            L"%s).\n Folgende Fließwege sind betroffen:%s"),
                  longest->getPrueftemperatur(), static_cast<const wchar_t*>(Label(celsius)),
                  longest->getErlaubteZeit(), static_cast<const wchar_t*>(Label(seconds)),
                  static_cast<const wchar_t*>(L"\n " + lists));
      AddCalculationReport(kReportWarning, kLevelFifth, L"Prüftemperatur wird nicht erreicht", text,
                           {.installation = installation});
    } else if (vdi) {
      CString level;
      level.Format(Translate(L"Abhilfe 2: Stellen Sie, wenn möglich, eine niedrigere Komfortstufe ein. Aktuelle "
                             L"Komfortstufe: 1!%s"),
                   static_cast<const wchar_t*>(GetKomfortstufeText(ComfortLevel())));
      text.Format(Translate(L"Die Prüfzeit wird in folgenden Fließwegen überschritten:\n%s"),
                  static_cast<const wchar_t*>(lists));
      text += L"\n" + remedy1 + L"\n" + level;
      AddCalculationReport(kReportWarning, kLevelFifth, L"Prüfzeit wird überschritten", text,
                           {.installation = installation});
    } else {
      text.Format(Translate(L"Die Prüfzeit wird in folgenden Fließwegen um max. %.f %s überschritten (Prüfbedingung: "
                            L"%.1f %s nach %.1f %s).\n Folgende Fließwege sind betroffen:%s"),
                  longest->getAusstosszeit() - longest->getErlaubteZeit(), static_cast<const wchar_t*>(Label(seconds)),
                  longest->getPrueftemperatur(), static_cast<const wchar_t*>(Label(celsius)),
                  longest->getErlaubteZeit(), static_cast<const wchar_t*>(Label(seconds)),
                  static_cast<const wchar_t*>(L"\n " + lists));
      text += L"\n" + remedy1;
      AddCalculationReport(kReportWarning, kLevelFifth, L"Prüfzeit wird überschritten", text,
                           {.installation = installation});
    }
  }
  // 6, 7: the water heater of the first hot or mixed flow path that has one.
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    if (!path || (path->getMedium() != MEDIUM_WARM && path->getMedium() != MEDIUM_MISCH)) continue;
    auto* heater = dynamic_cast<TwWassererwaermer*>(FindSupplyHeater(path, nullptr));
    if (!heater) continue;
    const double hot = heater->getWarmwassertemperatur() - kZeroCelsius;
    const double test = settings->ejection.getPruefTemperatur();
    // The heater must be hotter by a whole rounded degree. For a test temperature of 45 °C, 45.4
    // °C is reported and 45.6 °C is not.
    if (!(Rounded(hot) > Rounded(test))) {
      CString text;
      text.Format(Translate(L"Die Temperatur des Trinkwassererwärmers (%s %s) muss größer als die Prüftemperatur (%s "
                            L"%s) sein."),
                  static_cast<const wchar_t*>(Value(hot, celsius)), static_cast<const wchar_t*>(Label(celsius)),
                  static_cast<const wchar_t*>(Value(test, celsius)), static_cast<const wchar_t*>(Label(celsius)));
      AddCalculationReport(kReportWarning, kLevelSixth,
                           L"Temperatur des Trinkwassererwärmers geringer als Prüftemperatur", text,
                           {.installation = installation, .component = heater});
    }
    // Under this standard the time is a fixed multiple of the transit time, hence the note on the
    // factor. It appears at 59.4 °C but not at 59.6 °C, which rounds to 60.
    if (Standard() == kStdSvgwW3 && Rounded(hot) < 60.0) {
      CString title, text;
      title.Format(Translate(L"Ausgangstemperatur am Wassererwärmer unter %s %s"),
                   static_cast<const wchar_t*>(Value(60.0, celsius)), static_cast<const wchar_t*>(Label(celsius)));
      text.Format(Translate(L"Der Berechnungsfaktor 2 für die Berechnung der Ausstoßzeit nach SIA 385/2 ist unter "
                            L"anderem\nabhängig von der Temperatur im Wassererwärmer. Bei einer Ausgangstemperatur "
                            L"am\nWassererwärmer von weniger als %s %s (%s %s) stimmt der Berechnungsfaktor unter "
                            L"Umständen nicht mehr und die Ausstoßzeit kann sich erhöhen."),
                  static_cast<const wchar_t*>(Value(60.0, celsius)), static_cast<const wchar_t*>(Label(celsius)),
                  static_cast<const wchar_t*>(Value(hot, celsius)), static_cast<const wchar_t*>(Label(celsius)));
      AddCalculationReport(kReportNote, kLevelFourth, static_cast<const wchar_t*>(title), text,
                           {.installation = installation, .component = heater});
    }
    // One heater is checked per installation, so several flow paths fed by it do not repeat the
    // same report.
    break;
  }
}

// Adapts the calculation to a signature with a second parameter, which is ignored.
void AusstosszeitStep(vxNetAnlage* installation, int) { CalculateAusstosszeiten(installation); }
