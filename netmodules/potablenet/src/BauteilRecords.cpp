// Dimension and pressure-loss records of the components, and the circulation result record.
#include "netmodel/BauteilRecords.h"

#include <numbers>

#include "netmodel/ZirkErgebnis.h"
#include "potablenet/C1988Config.h"

// Keeps pipe dimensions, with an optional inner pipe owned by the outer one, and clears
// circulation results by calculation case. An inner pipe counts in the hydraulic diameter and the
// flow area while the module settings allow it; otherwise both figures fall back to the plain
// bore, and the stored inner pipe stays.
bool AreInlinerPipesAllowed() {
  const C1988Config* settings = GetModuleSettings();
  return settings && settings->inlinerCirculation != 0;
}

CRohrDimension::~CRohrDimension() {
  delete m_inliner;
  m_inliner = nullptr;
}

void CRohrDimension::reset() {
  set = false;
  DN = 0;
  innerDiameter = outerDiameter = roughness = 0.0;
  if (m_inliner) m_inliner->reset();
}

void CRohrDimension::assign(const CRohrDimension& other) {
  if (this == &other) return;
  set = other.set;
  DN = other.DN;
  innerDiameter = other.innerDiameter;
  outerDiameter = other.outerDiameter;
  roughness = other.roughness;
  if (other.m_inliner) {
    setInliner(*other.m_inliner);
  } else {
    delete m_inliner;
    m_inliner = nullptr;
  }
}

void CRohrDimension::setInliner(const CRohrDimension& inliner) {
  if (&inliner == m_inliner) return;
  if (!m_inliner) m_inliner = new CRohrDimension;
  m_inliner->assign(inliner);
}

bool CRohrDimension::hasInliner() const { return m_inliner && AreInlinerPipesAllowed(); }

double CRohrDimension::getHydraulicDiameter() const {
  const double d = innerDiameter;
  if (!hasInliner()) return d;
  const double di = m_inliner->outerDiameter;
  // The fraction comes to d - di: a bore of 26 with an inner pipe of 16 outside gives 420 / 42 =
  // 10. An inner pipe as wide as the bore or wider is ignored.
  return d > di ? (d * d - di * di) / (d + di) : d;
}

double CRohrDimension::getFlowArea() const {
  const double d = innerDiameter;
  if (hasInliner()) {
    const double di = m_inliner->outerDiameter;
    if (d > di) return std::numbers::pi / 4.0 * (d * d - di * di);
  }
  return std::numbers::pi / 4.0 * d * d;
}

void CZirkErgebnis::resetForCalculationCase(int32_t calculationCase) {
  // Case 0 clears both sets, 2 the disinfection set alone, another value the normal set alone.
  if (calculationCase != 2) normal = Set();
  if (calculationCase == 0 || calculationCase == 2) disinfection = Set();
}
