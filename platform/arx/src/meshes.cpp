// Polyface and polygon meshes: POLYLINE entities whose vertices and face
// records are kept as read.
#include <algorithm>
#include <cmath>
#include "dbimpl.h"

ARX_DEFINE_CLASS(AcDbMeshVertex, AcDbVertex, L"")
ARX_DEFINE_ABSTRACT_CLASS(AcDbMeshPolyline, AcDbPolylineWithVertices)
ARX_DEFINE_CLASS(AcDbPolyFaceMesh, AcDbMeshPolyline, L"")
ARX_DEFINE_CLASS(AcDbPolygonMesh, AcDbMeshPolyline, L"")

namespace {

// Keeps a group of the object's own part; subclass markers are written anew.
bool keepGroup(AcDbEntity* e, AcDbDxfFiler* f, const AcDbDxfGroup& g, std::vector<AcDbDxfGroup>& kept) {
  if (g.code == 100) return true;
  if (e->AcDbEntity::dxfInGroup(f, g)) return true;
  kept.push_back(g);
  return true;
}

double number(const std::vector<AcDbDxfGroup>& gs, int code, double dflt) {
  for (const auto& g : gs)
    if (g.code == code) {
      AcDbDxfFiler f(nullptr);
      double v = f.toDouble(g);
      return f.hasError() ? dflt : v;
    }
  return dflt;
}

// A whole number of a group, bounded (0 for what is no number).
int countOf(const std::vector<AcDbDxfGroup>& gs, int code) {
  const double v = number(gs, code, 0);
  return std::isfinite(v) ? static_cast<int>(std::clamp(v, -1e9, 1e9)) : 0;
}

}  // namespace

AcGePoint3d AcDbMeshVertex::position() const {
  return AcGePoint3d(number(m_groups, 10, 0), number(m_groups, 20, 0), number(m_groups, 30, 0));
}

int AcDbMeshVertex::vertexFlags() const { return static_cast<int>(number(m_groups, 70, 0)); }
int AcDbMeshVertex::faceIndex(int corner) const {
  return corner >= 0 && corner < 4 ? countOf(m_groups, 71 + corner) : 0;
}
int AcDbMeshPolyline::meshCount(int which) const {
  return which == 0 || which == 1 ? countOf(m_groups, 71 + which) : 0;
}

void AcDbMeshVertex::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbVertex::dxfOutFields(f);
  int flags = vertexFlags();
  // A face record has flag 128 without 64; a polyface vertex both; a
  // polygon mesh vertex 64 alone.
  f->writeSubclassMarker(L"AcDbVertex");
  if ((flags & 128) && !(flags & 64))
    f->writeSubclassMarker(L"AcDbFaceRecord");
  else if (flags & 128)
    f->writeSubclassMarker(L"AcDbPolyFaceMeshVertex");
  else
    f->writeSubclassMarker(L"AcDbPolygonMeshVertex");
  for (const auto& g : m_groups) f->writeRaw(g);
}

bool AcDbMeshVertex::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) { return keepGroup(this, f, g, m_groups); }

AcGePoint3d AcDbMeshPolyline::worldPositionOf(const AcDbVertex* v) const {
  auto* mv = AcDbMeshVertex::cast(v);
  return mv ? mv->position() : AcGePoint3d();
}

bool AcDbMeshPolyline::acceptsVertex(const AcDbVertex* v) const { return AcDbMeshVertex::cast(v) != nullptr; }

Acad::ErrorStatus AcDbMeshPolyline::getStartPoint(AcGePoint3d& p) const {
  auto pts = vertexPoints();
  if (pts.empty()) return Acad::eDegenerateGeometry;
  p = pts.front();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMeshPolyline::getEndPoint(AcGePoint3d& p) const {
  auto pts = vertexPoints();
  if (pts.empty()) return Acad::eDegenerateGeometry;
  p = pts.back();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMeshPolyline::getGeomExtents(AcDbExtents& ext) const {
  auto pts = vertexPoints();
  if (pts.empty()) return Acad::eInvalidExtents;
  ext = AcDbExtents();
  for (const auto& p : pts) ext.addPoint(p);
  return Acad::eOk;
}

void AcDbMeshPolyline::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbPolylineWithVertices::dxfOutFields(f);
  f->writeSubclassMarker(meshSubclass());
  for (const auto& g : m_groups) f->writeRaw(g);
}

bool AcDbMeshPolyline::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  if (g.code == 70 && (f->subclass().empty() || f->subclass() == meshSubclass())) {
    int flags = f->toInt(g);
    if (!f->hasError()) m_flags = flags;
  }
  return keepGroup(this, f, g, m_groups);
}
