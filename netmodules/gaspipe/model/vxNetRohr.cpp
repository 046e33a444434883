// The gas pipe: its calculated and fixed length and the single resistances stored with it; the
// direction change and the transition.
#include "netmodel/vxNetRohr.h"

#include <cmath>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/vxReportUtil.h>

#include "netmodel/vxNetContainer.h"

// Works out a pipe's length from the drawing and stores a fixed length and the zeta packs in its
// record. A fixed length takes precedence over the drawn one, which is measured once and cached.
IMPLEMENT_DYNCREATE(vxNetRohr, vxNetBauteil)
IMPLEMENT_DYNCREATE(vxNetRichtungsaenderung, vxNetBauteil)
IMPLEMENT_DYNCREATE(vxNetUebergang, vxNetBauteil)

namespace {
// Zeta packs beyond this are refused before anything is allocated.
constexpr int32_t kMaxZetaPacks = 10000;
}  // namespace

// Without a CAD host the factor is 1.0. A host factor of 0 or a non-finite one gives 0, and the
// container decides through takeUnitFactorReport whether it is reported.
double GasDrawingUnitFactor() {
  CADWrapper* cad = CadInterface::Get();
  const double factor = cad ? cad->getDrawingUnit(false) : 1.0;
  if (factor != 0.0 && std::isfinite(factor)) return factor;
  if (vxNetContainer* container = GetCurrentNetContainer(); container && container->takeUnitFactorReport())
    ReportTo(kReportError, kLevelFirst, L"Ung\u00fcltige Zeichnungseinheit", L"Die L\u00e4ngen werden mit 0 gerechnet.",
             {});
  return 0.0;
}

vxNetRohr::vxNetRohr() = default;

vxNetRohr::~vxNetRohr() {
  for (INT_PTR i = 0; i < m_zetaPacks.GetSize(); ++i) delete m_zetaPacks[i];
  m_zetaPacks.RemoveAll();
}

bool vxNetRohr::isPolyline() const {
  // A negative m_polyline means not yet decided; then more than two points make a polyline.
  if (m_polyline >= 0) return m_polyline != 0;
  vxBasePoint3dArray points;
  return getPolylinePoints(points) > 2;
}

double vxNetRohr::getDrawnLength() { return hasFixedLength() ? m_fixedLength : getCalculatedLength(); }

double vxNetRohr::getCalculatedLength() {
  if (m_lengthCache == 0.0 && getAnschlussCount() == 2) {
    const double factor = GasDrawingUnitFactor();
    // A polyline counts along its vertices (its bulges left out), a line from end to end.
    vxBasePoint3dArray points;
    double drawn = 0.0;
    if (isPolyline() && getPolylinePoints(points) > 2)
      for (INT_PTR i = 1; i < points.GetSize(); ++i) drawn += distance(points[i - 1], points[i]);
    else
      drawn = distance(m_anschluesse[0]->position, m_anschluesse[1]->position);
    // With no valid factor the cache stays 0, which also means not measured, so the next call
    // tries again.
    if (factor != 0.0) m_lengthCache = DrawnLength(drawn, {factor});
  }
  const vxNetContainer* container = GetCurrentNetContainer();
  // The length factor is applied on the way out and never cached, so changing it takes effect at
  // once.
  if (container && container->usesLengthFactor()) return m_lengthCache * container->getLengthFactor();
  return m_lengthCache;
}

bool vxNetRohr::readOwnBauteilValues(vxDbXDataFiler& filer) {
  double fixed = 0.0;
  if (!filer.readDouble(fixed) || !std::isfinite(fixed)) return false;
  m_fixedLength = fixed;
  // Records before version 6 end here for the pipe.
  if (m_readVersion < 6) return true;
  int32_t count = 0;
  // The count is checked before the loop: 3 packs need at least 21 remaining values.
  if (!filer.readInt32(count) || count < 0 || count > kMaxZetaPacks ||
      static_cast<size_t>(count) * 7 > filer.remainingValues())
    return false;
  // Packs already held are kept, but the stored ones are still read so that the filer moves past
  // them.
  const bool take = m_zetaPacks.IsEmpty();
  for (int32_t i = 0; i < count; ++i) {
    vxZetaPack pack;
    for (double& v : pack.values)
      if (!filer.readDouble(v) || !std::isfinite(v)) return false;
    for (CString& t : pack.texts)
      if (!filer.readString(t)) return false;
    if (take) addZetaPack(pack);
  }
  return true;
}

bool vxNetRohr::writeOwnBauteilValues(vxDbXDataFiler& filer) {
  filer.writeDouble(m_fixedLength);
  filer.writeInt32(static_cast<int32_t>(m_zetaPacks.GetSize()));
  for (INT_PTR i = 0; i < m_zetaPacks.GetSize(); ++i) {
    for (double v : m_zetaPacks[i]->values) filer.writeDouble(v);
    for (const CString& t : m_zetaPacks[i]->texts) filer.writeString(t);
  }
  return filer.status();
}
