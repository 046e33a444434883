// Contour area: outline points, area, point-inside test, room label, moving
// and its DXF form.
#include "base3d/objects/vxDbContourArea.h"

#include <cmath>

#include "base3d/objects/vxDxfSequence.h"

// Keeps a contour outline as an open list of points and answers area and point-inside questions on
// its x and y alone. The edge loops join the last point to the first themselves, so setKontur
// strips a repeated closing point. For DXF, dxfOutFields fixes the group order; on reading,
// dxfInGroup only collects the groups and dxfInEnd turns them into fields.
ARX_DEFINE_CLASS_EX(
    vxDbContourArea, vxDbBaseObject, []() -> AcRxObject* { return new vxDbContourArea; }, L"vxDbContourArea", L"base3d",
    0, true)

bool vxDbContourArea::getKonturPoint(int index, AcGePoint3d& p) const {
  if (index < 0 || index >= numKonturPoints()) return false;
  p = m_kontur[static_cast<size_t>(index)];
  return true;
}

Acad::ErrorStatus vxDbContourArea::setKontur(const std::vector<AcGePoint3d>& points) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  m_kontur = points;
  // A closing point that repeats the first is dropped.
  if (m_kontur.size() > 1 && m_kontur.back().isEqualTo(m_kontur.front())) m_kontur.pop_back();
  return Acad::eOk;
}

// Cross products of neighbouring points are summed, then halved; fabs makes the direction of
// travel irrelevant. A 4 by 3 rectangle from the origin sums 0 + 12 + 12 + 0 = 24, giving 12.
double vxDbContourArea::getArea() const {
  double a = 0.0;
  size_t n = m_kontur.size();
  for (size_t i = 0; i < n; ++i) {
    const AcGePoint3d& p = m_kontur[i];
    const AcGePoint3d& q = m_kontur[(i + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return std::fabs(a) / 2.0;
}

bool vxDbContourArea::isPointInside(const AcGePoint3d& p, bool onBorderIsInside) const {
  size_t n = m_kontur.size();
  if (n < 3) return false;
  const double tol = AcGeContext::gTol.equalPoint();
  // The border is settled first, because the crossing count below gives no dependable answer for
  // points on an edge. Dividing cross by len gives the distance from the edge's line, and dot
  // limits the hit to its length.
  for (size_t i = 0; i < n; ++i) {
    const AcGePoint3d& a = m_kontur[i];
    const AcGePoint3d& b = m_kontur[(i + 1) % n];
    double abx = b.x - a.x, aby = b.y - a.y;
    double len = std::hypot(abx, aby);
    double cross = abx * (p.y - a.y) - aby * (p.x - a.x);
    double dot = abx * (p.x - a.x) + aby * (p.y - a.y);
    bool onSegment = len > 0.0 ? std::fabs(cross) / len <= tol && dot >= -tol * len && dot <= len * len + tol * len
                               : std::hypot(p.x - a.x, p.y - a.y) <= tol;
    if (onSegment) return onBorderIsInside;
  }
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const AcGePoint3d& a = m_kontur[i];
    const AcGePoint3d& b = m_kontur[j];
    // Counting an end only when strictly above p makes a shared corner count once and skips
    // horizontal edges, so the division never meets b.y == a.y.
    if ((a.y > p.y) != (b.y > p.y)) {
      double x = (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x;
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

Acad::ErrorStatus vxDbContourArea::setRaumstempelId(const AcDbObjectId& id) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  m_raumstempel = id;
  return Acad::eOk;
}

void vxDbContourArea::getTypeInfo(CStringArray& types) const {
  vxDbBaseObject::getTypeInfo(types);
  types[1] = L"Kontur";
  types[2] = L"Konturflaeche";
}

Acad::ErrorStatus vxDbContourArea::getGeomExtents(AcDbExtents& ext) const {
  ext = AcDbExtents();
  if (m_kontur.empty()) return Acad::eInvalidExtents;
  for (const auto& p : m_kontur) ext.addPoint(p);
  return Acad::eOk;
}

Acad::ErrorStatus vxDbContourArea::transformBy(const AcGeMatrix3d& m) {
  if (Acad::ErrorStatus es = vxDbBaseObject::transformBy(m); es != Acad::eOk) return es;
  for (auto& p : m_kontur) p.transformBy(m);
  return Acad::eOk;
}

void vxDbContourArea::dxfOutFields(AcDbDxfFiler* f) const {
  vxDbBaseObject::dxfOutFields(f);
  f->writeSubclassMarker(L"vxDbContourArea");
  f->writeObjectId(340, m_raumstempel);
  f->writeInt32(90, static_cast<std::int32_t>(m_kontur.size()));
  for (const auto& p : m_kontur) f->writePoint3d(10, p);
}

bool vxDbContourArea::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  if (collect(f, g, L"vxDbContourArea", m_dxfIn)) return true;
  return vxDbBaseObject::dxfInGroup(f, g);
}

Acad::ErrorStatus vxDbContourArea::dxfInEnd(AcDbDxfFiler* f) {
  if (m_dxfIn.seen) {
    // Reads must follow the order of dxfOutFields, 340, 90, then the points, since the sequence
    // accepts only the expected code next.
    vxDxfSequence s(f, m_dxfIn.groups);
    m_raumstempel = s.id(340);
    int n = s.integer(90);
    m_kontur.clear();
    for (int k = 0; k < n && s.ok(); ++k) m_kontur.push_back(s.point(10));
    m_dxfIn = SubclassGroups();
  }
  return vxDbBaseObject::dxfInEnd(f);
}
