// The siphonic hydraulics of a drainage section and its sizing loops.
#include <cmath>
#include <numbers>

#include <netframework/FrictionReport.h>
#include <netframework/vxReportUtil.h>
#include <pipeflow/Friction.h>
#include <pipeflow/Rules.h>

#include "PipeTab/DimTab.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/DrainageDriver.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/SiphonicHydraulics.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"

namespace {

// Computes the siphonic flow of a drainage section and searches for its nominal size.
// calculateSiphonic is the centre: it turns flow and inner diameter into velocity, dynamic
// pressure and friction, spreads them over the section's components and sums the losses in
// m_daten. The sizing loops put a size on the whole section, recalculate and compare velocity or
// friction gradient, so the section keeps the state last tried. g_lastRohrsystem outlives each
// calculation: a section without a reference of its own takes the pipe system left by an earlier
// one, so the calculation order matters until ResetLastRohrsystem clears it.
CRodeVuzeSystem* g_lastRohrsystem = nullptr;

// The nearest pipe or fitting upstream: each upstream section's own last one, else, recursively,
// its upstream sections; the walk keeps to sections not yet seen.
vxNetBauteil* FindUpstreamReference(const vxNetTeilstrecke* section,
                                    CArray<const vxNetTeilstrecke*, const vxNetTeilstrecke*>& seen) {
  // All direct neighbours are asked before any is descended into, so a pipe one section away wins
  // over a deeper one in an earlier branch. The shared `seen` list ends the recursion in a ring
  // and keeps a section reached by two ways from being descended into twice.
  const vxNetTeilstreckeArray& up = section->getUpstream();
  for (INT_PTR i = 0; i < up.GetSize(); ++i)
    if (up[i])
      if (vxNetBauteil* c = up[i]->getRohrOrFormteil()) return c;
  for (INT_PTR i = 0; i < up.GetSize(); ++i) {
    if (!up[i]) continue;
    bool known = false;
    for (INT_PTR j = 0; j < seen.GetSize() && !known; ++j) known = seen[j] == up[i];
    if (known) continue;
    seen.Add(up[i]);
    if (vxNetBauteil* c = FindUpstreamReference(up[i], seen)) return c;
  }
  return nullptr;
}

}  // namespace

CRodeVuzeSystem* GetLastRohrsystem() { return g_lastRohrsystem; }
void ResetLastRohrsystem() { g_lastRohrsystem = nullptr; }

// Returns the friction factor, or 0 without usable flow, diameter or viscosity. Roughness comes in
// millimetres, the diameter in metres: 0.25 mm in a 0.1 m pipe gives a relative roughness of
// 0.0025. At 1 m/s and a viscosity of 1e-6 m²/s the Reynolds number there is 100000.
double AwFrictionFactor(double velocity, double diameter, double viscosity, double roughnessMm, double combinedFlow,
                        double density, AwFriction* outcome) {
  AwFriction local;
  AwFriction& told = outcome ? *outcome : local;
  // The record is reset first, so after an early or laminar return the caller's `outcome` holds
  // the defaults and nothing from a previous call.
  told = AwFriction();
  if (density <= 0.0 || combinedFlow / density <= 1e-10 || diameter <= 0.0 || viscosity <= 0.0) return 0.0;
  const double re = std::fabs(velocity) * diameter / viscosity;
  if (re <= 0.0) return 0.0;
  constexpr const pipeflow::FrictionRule& kRule = pipeflow::rules::kSiphonicDrainage;
  if (pipeflow::InLaminarRange(re, kRule.laminar)) return pipeflow::LaminarFrictionFactor(re);
  const double relative = roughnessMm * 0.001 / diameter;
  const pipeflow::FrictionResult friction = pipeflow::ColebrookWhite(re, relative, kRule.colebrook);
  told = {friction.end, friction.steps, re, relative};
  // An iteration that did not converge also yields 0, the same value as no flow; `told.end` is
  // what tells them apart.
  return friction.end == pipeflow::FrictionEnd::Converged ? friction.lambda : 0.0;
}

bool vxNetTeilstrecke::isSingleSiphonicDrain() const {
  return m_bauteile.GetSize() == 1 && m_bauteile[0] && m_bauteile[0]->getTypeCode() == AW_DRUCKABLAUF;
}

vxNetBauteil* vxNetTeilstrecke::findBauteilByNumber(int32_t number) const {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (m_bauteile[i] && m_bauteile[i]->getNumber() == number) return m_bauteile[i];
  return nullptr;
}

void vxNetTeilstrecke::highlight() {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (m_bauteile[i]) m_bauteile[i]->highlight();
}

void vxNetTeilstrecke::unhighlight() {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (m_bauteile[i]) m_bauteile[i]->unhighlight();
}

// Searches in three stages: the section itself, the sections upstream, then the flow path from the
// section just before this one back to its first. If the path does not contain this section, `at`
// stays -1, the last loop does not run and the result is null.
vxNetBauteil* vxNetTeilstrecke::findRohrsystemReference() const {
  if (vxNetBauteil* own = getRohrOrFormteil()) return own;
  CArray<const vxNetTeilstrecke*, const vxNetTeilstrecke*> seen;
  seen.Add(this);
  if (vxNetBauteil* up = FindUpstreamReference(this, seen)) return up;
  if (!m_fliessweg) return nullptr;
  const vxNetTeilstreckeArray& path = m_fliessweg->getTeilstrecken();
  INT_PTR at = -1;
  for (INT_PTR i = 0; i < path.GetSize() && at < 0; ++i)
    if (path[i] == this) at = i;
  for (INT_PTR i = at - 1; i >= 0; --i)
    if (path[i])
      if (vxNetBauteil* c = path[i]->getRohrOrFormteil()) return c;
  return nullptr;
}

void vxNetTeilstrecke::calculateSiphonic() {
  const C12056Config* config = GetAwConfig();
  const C3806Config defaults;
  const C3806Config& water = config ? config->siphonic : defaults;
  const double rho = water.density > 0.0 ? water.density : defaults.density;

  if (vxNetBauteil* drain = findBauteilByType(AW_DRUCKABLAUF)) {
    // A section with a siphonic drain but no size yet takes its DN from the drain's connection, or
    // from the drain's own data if the connection has none. The DN also serves as the inner
    // diameter in millimetres, so DN 70 calculates with 0.07 m.
    if (m_daten.innerDiameter <= 0.0f || getNennweite() <= 0) {
      const SDim* dim = drain->getConnectionDimension(nullptr);
      // A drain's connection size is taken from its record once it was assigned.
      if (dim && dim->DN <= 0 && drain->assignDimension() > 0) dim = drain->getConnectionDimension(nullptr);
      const int dn = dim && dim->DN > 0 ? dim->DN : drain->getTsDaten().dn;
      if (dn > 0) {
        m_daten.dn = static_cast<int16_t>(dn);
        m_daten.innerDiameter = static_cast<float>(dn);
      }
    }
  }
  const double d = m_daten.innerDiameter * 0.001;
  const double area = std::numbers::pi * 0.25 * d * d;
  const double q = m_daten.calcFlow;
  double v = 0.0;
  // Below a diameter of about 1.1 mm the velocity stays 0, which avoids dividing by a vanishing
  // area. For 12 l/s in 100 mm the area is 0.00785 m² and the velocity about 1.53 m/s.
  if (area > 1e-6) v = q * 0.001 / area;  // l/s over m²
  m_daten.velocity = static_cast<float>(v);
  // Multiplying by the absolute value keeps the sign of a negative flow. At 1.53 m/s and 1000
  // kg/m³ this gives about 1170 Pa.
  m_dynamicPressure = rho * 0.5 * v * std::fabs(v);
  AwFriction friction;
  const double lambda = AwFrictionFactor(v, d, water.viscosity, water.roughness, m_daten.qCombined, rho, &friction);
  // After a failure the calculation goes on with a factor of 0, so the friction loss becomes 0
  // too; the report and the unsized mark are what distinguish such a result.
  if (friction.end != pipeflow::FrictionEnd::Converged)
    if (vxNetContainer* network = GetNetContainer()) {
      ReportTo(network->getReports(), kReportError, kLevelFirst, FrictionFailureTitle(),
               FrictionFailureText(friction.end, friction.steps, friction.re, friction.relativeRoughness, lambda),
               {.section = this, .point = getStartPoint()}, true);
      MarkAnlageUnsized(network->findAnlageOfTeilstrecke(this));
    }

  vxNetBauteil* reference = findRohrsystemReference();
  m_daten.zetaSum = 0.0;
  m_daten.frictionLoss = 0.0;
  m_daten.localLoss = 0.0;
  m_daten.totalLoss = 0.0;
  // Pressure loss per metre of pipe: a factor of 0.025, 1170 Pa and 0.1 m give about 292 Pa/m.
  const double gradient = d > 0.0 ? lambda * m_dynamicPressure / d : 0.0;
  m_daten.frictionGradient = gradient;

  for (INT_PTR i = m_bauteile.GetSize() - 1; i >= 0; --i) {
    vxNetBauteil* c = m_bauteile[i];
    if (!c) continue;
    if (reference) {
      g_lastRohrsystem = reference->getRohrsystem();
      c->setRohrSystem(g_lastRohrsystem);
    } else if (g_lastRohrsystem) {
      c->setRohrSystem(g_lastRohrsystem);
    }
    // The pipe system is set before this call, and r.zetaSum is read only after it, for the local
    // loss below.
    c->calculateZeta();
    CTsDaten& r = c->getTsDaten();
    r.qr = m_daten.qr;
    r.calcFlow = m_daten.calcFlow;
    r.qCombined = m_daten.qCombined;
    r.velocity = m_daten.velocity;
    if (c->isRohr()) {
      r.frictionGradient = gradient;
      r.frictionLoss = c->getLength() * gradient;
      r.zetaSum = 0.0;
      r.localLoss = 0.0;
    } else {
      r.localLoss = r.zetaSum * m_dynamicPressure;
      r.frictionGradient = 0.0;
      r.frictionLoss = 0.0;
    }
    r.totalLoss = r.localLoss + r.frictionLoss;
    r.gravityPart = m_daten.gravityPart;
    m_daten.zetaSum += r.zetaSum;
    m_daten.frictionLoss += r.frictionLoss;
  }
  // A neighbour with more than two connections at the section's start is recalculated once this
  // section's velocity stands and before m_branchZeta enters the sum.
  if (m_bauteile.GetSize() > 0 && m_bauteile[0]) {
    vxNetBauteil* branch = nullptr;
    if (m_bauteile[0]->getConnectedBauteil(0, branch) && branch && branch->getAnschlussCount() > 2)
      branch->calculateZeta();
  }
  // The coefficients handed to the section: its own extra one, the branch's at its end (the
  // branch way's or the passage's) and those of the size changes at its ends.
  m_daten.zetaSum += m_extraZeta + m_branchZeta + getTransitionZeta();
  // Formed anew from the complete sum, because the components' own local losses lack the extra,
  // branch and transition parts. A sum of 1.5 at 1170 Pa gives 1755 Pa.
  m_daten.localLoss = m_daten.zetaSum * m_dynamicPressure;
  m_daten.totalLoss = m_daten.localLoss + m_daten.frictionLoss;
  m_daten.lossPerFlow = q != 0.0 ? m_daten.totalLoss / q : 0.0;
}

// Enlarges the section from `start` until the friction gradient is no longer above `target`, then
// checks the velocity. A section with a fixed size or a siphonic drain is only recalculated and
// returns 0, as does a size that cannot be set.
int vxNetTeilstrecke::sizeByGradient(int start, double target, double leastVelocity, bool keepLarger) {
  if (hasFixedNennweite() || findBauteilByType(AW_DRUCKABLAUF)) {
    calculateSiphonic();
    return 0;
  }
  const int max = getMaxSiphonicDn();
  if (max > 0 && max < start) start = max;
  // The three steps belong together: velocity and gradient are valid only after the components
  // have taken their dimensions and the section is recalculated. The loops then read the size back
  // with getNennweite instead of relying on `dn`.
  const auto trySize = [this](int dn) {
    if (!setDimensionAll(static_cast<int16_t>(dn))) return false;
    assignDimensions();
    calculateSiphonic();
    return true;
  };
  if (target > 0.0) {
    int previous = 0;
    int dn = start;
    for (;;) {
      if (!trySize(dn)) return 0;
      const int current = getNennweite();
      if (getFrictionGradient() <= target) {
        int chosen = current;
        // The last size above the target may lie nearer to it than the first one within it. With a
        // target of 100 Pa/m, 120 at the previous size and 60 at the current one, the gaps are 20
        // and 40, so the previous size is chosen; a tie also goes to it.
        if (!keepLarger && previous > 0) {
          const double currentGap = std::fabs(getFrictionGradient() - target);
          if (!trySize(previous)) return 0;
          if (std::fabs(getFrictionGradient() - target) <= currentGap) chosen = previous;
        }
        // The comparison leaves the previous size in place, so the chosen one has to be set and
        // calculated again.
        if (!trySize(chosen)) return 0;
        break;
      }
      const int nextDn = getNextDn(current);
      if (nextDn <= current || (max > 0 && current == max)) break;
      previous = current;
      dn = nextDn;
    }
    if (getVelocity() >= leastVelocity) return 1;
  }
  int dn = start;
  for (;;) {
    if (!trySize(dn)) return 0;
    const int current = getNennweite();
    if (getVelocity() < leastVelocity) {
      trySize(current);
      return 1;
    }
    if (max > 0 && current == max) return 1;
    const int nextDn = getNextDn(current);
    if (nextDn <= current) return 0;
    dn = nextDn;
  }
}

// Enlarges until the velocity falls below `w` or the size passes the limit, then steps back to the
// size before. With `w` at 1.0 and velocities of 1.6, 1.1 and 0.7 at three successive sizes, the
// second is kept. If the first size already fails, it stays, and the result is still 1.
int vxNetTeilstrecke::sizeByLeastVelocity(int start, int reference, double w) {
  if (hasFixedNennweite() || findBauteilByType(AW_DRUCKABLAUF)) {
    calculateSiphonic();
    return 0;
  }
  // The limit lies up to two sizes above `reference`; a next size that is not larger marks the end
  // of the series.
  int limit = getNextDn(reference);
  if (limit > reference) limit = getNextDn(limit);
  int dn = start;
  int previous = 0;
  for (;;) {
    if (!setDimensionAll(static_cast<int16_t>(dn))) return 0;
    assignDimensions();
    const int current = getNennweite();
    calculateSiphonic();
    if (getVelocity() < w || current > limit) {
      if (!setDimensionAll(static_cast<int16_t>(previous > 0 ? previous : current))) return 0;
      assignDimensions();
      calculateSiphonic();
      return 1;
    }
    const int nextDn = getNextDn(current);
    if (nextDn <= current) return 0;
    previous = current;
    dn = nextDn;
  }
}

int vxNetTeilstrecke::sizeFromDn40(double x, int a) {
  if (!hasFixedNennweite()) {
    if (!setDimensionAll(40)) return 0;
    assignDimensions();
  }
  for (;;) {
    calculateSiphonic();
    const int current = getNennweite();
    // Both conditions are strict: with `a` at 50, DN 50 is passed over even if its velocity is low
    // enough. A fixed size gets this one test and is never enlarged.
    if (x > getVelocity() && a < current) return 1;
    if (hasFixedNennweite()) return 0;
    const int nextDn = getNextDn(current);
    if (nextDn <= current || !setDimensionAll(static_cast<int16_t>(nextDn))) return 0;
    assignDimensions();
  }
}

namespace {

template <class T>
void TakeLarger(T& into, T value) {
  if (value > into) into = value;
}

// Takes the maximum field by field, so the result can combine values from several components and
// does not depend on their order.
void MergeLarger(AwSectionSettings& into, const AwSectionSettings& from) {
  TakeLarger(into.requestedLength, from.requestedLength);
  TakeLarger(into.requestedHeight, from.requestedHeight);
  TakeLarger(into.slope, from.slope);
  TakeLarger(into.eccentricReducers, from.eccentricReducers);
  TakeLarger(into.buildingType, from.buildingType);
  TakeLarger(into.abflusskennzahl, from.abflusskennzahl);
  for (int i = 0; i < 5; ++i) TakeLarger(into.bends[i], from.bends[i]);
  TakeLarger(into.lage, from.lage);
  TakeLarger(into.minDn, from.minDn);
  TakeLarger(into.maxDn, from.maxDn);
  TakeLarger(into.strang, from.strang);
  TakeLarger(into.geschoss, from.geschoss);
  TakeLarger(into.raum, from.raum);
  TakeLarger(into.numbering, from.numbering);
  TakeLarger(into.leitungstyp, from.leitungstyp);
  TakeLarger(into.spare, from.spare);
  TakeLarger(into.lueftungsart, from.lueftungsart);
}

}  // namespace

bool vxNetTeilstrecke::mergeStoredValues() {
  m_settings = AwSectionSettings();
  vxFilerTypeArray section;
  section.Add(Vexaro::ftTeilstrecke);
  vxFilerTypeArray connections;
  connections.Add(Vexaro::ftAnschluss);
  for (INT_PTR i = m_bauteile.GetSize() - 1; i >= 0; --i) {
    vxNetBauteil* c = m_bauteile[i];
    if (!c) continue;
    AwSectionSettings buffer;
    // The component holds a pointer to this local buffer only while it loads. It is detached
    // before the failure check, as the buffer ends with each pass, and before the connections are
    // loaded.
    c->setSectionSettings(&buffer);
    const bool read = c->loadXData(section);
    c->setSectionSettings(nullptr);
    if (!read) continue;
    c->loadXData(connections);
    MergeLarger(m_settings, buffer);
  }
  applyRequestedLengthAndHeight();
  return true;
}

// Walks from the first component to the last: pipes and fittings keep their pipe system and hand
// it on, other components receive the nearest one before them. Those ahead of the first pipe or
// fitting get the reference's system.
bool vxNetTeilstrecke::passRohrsystem() {
  const vxNetBauteil* reference = findRohrsystemReference();
  CRodeVuzeSystem* current = reference ? reference->getRohrsystem() : nullptr;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    vxNetBauteil* c = m_bauteile[i];
    if (!c) continue;
    if (c->isRohr() || c->isFormteil())
      current = c->getRohrsystem();
    else if (current)
      c->setRohrSystem(current);
    c->determineMaterial();
  }
  return true;
}

double vxNetTeilstrecke::getDynamicPressure() const {
  const double v = m_daten.velocity;
  return AwSiphonicDensity() * v * v * 0.5;
}

vxBasePoint3d vxNetTeilstrecke::getStartPoint() const {
  const vxNetBauteil* first = m_bauteile.GetSize() > 0 ? m_bauteile[0] : nullptr;
  const vxNetAnschluss* c = first ? first->getAnschlussAt(0) : nullptr;
  return c ? c->position : vxBasePoint3d{0.0, 0.0, 0.0};
}

// A last component without a second connection ends the section at its first one; without either,
// the origin is returned.
vxBasePoint3d vxNetTeilstrecke::getEndPoint() const {
  const vxNetBauteil* last = m_bauteile.GetSize() > 0 ? m_bauteile[m_bauteile.GetSize() - 1] : nullptr;
  const vxNetAnschluss* c = last ? last->getAnschlussAt(1) : nullptr;
  if (!c && last) c = last->getAnschlussAt(0);
  return c ? c->position : vxBasePoint3d{0.0, 0.0, 0.0};
}

// Height difference between the drain and the chosen end, as pressure in Pa: 5 m at 1000 kg/m³
// give 49050 Pa. Without a drain the result is 0.
double vxNetTeilstrecke::getStaticPressure(const vxNetBauteil* drain, bool atStart) const {
  if (!drain) return 0.0;
  const double height = AwHeightInMetres(drain->getPosition(), atStart ? getStartPoint() : getEndPoint());
  return height * AwSiphonicDensity() * 9.81;
}
