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

Acad::ErrorStatus AcDbMeshVertex::setPosition(const AcGePoint3d& p) {
  CHECK_WRITE();
  if (isFaceRecord()) return Acad::eNotApplicable;
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return Acad::eInvalidInput;
  // The coordinate groups are replaced where they stand; missing ones are added after the others.
  AcDbDxfFiler f(nullptr);
  f.writePoint3d(10, p);
  for (const AcDbDxfGroup& g : f.groups()) {
    auto at = std::find_if(m_groups.begin(), m_groups.end(), [&](const AcDbDxfGroup& k) { return k.code == g.code; });
    if (at != m_groups.end())
      *at = g;
    else
      m_groups.push_back(g);
  }
  return Acad::eOk;
}

// A group's number as an int; 0 for one that is not finite or lies outside int (a file's value,
// whose cast would be undefined).
static int MeshGroupInt(double v) {
  return std::isfinite(v) && v >= -2147483648.0 && v <= 2147483647.0 ? static_cast<int>(v) : 0;
}

int AcDbMeshVertex::vertexFlags() const { return MeshGroupInt(number(m_groups, 70, 0)); }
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

// ---- meshes built from code ----

namespace {

std::vector<AcDbDxfGroup> pointGroups(const AcGePoint3d& p, int flags) {
  AcDbDxfFiler f(nullptr);
  f.writePoint3d(10, p);
  f.writeInt16(70, flags);
  return f.groups();
}

}  // namespace

AcDbMeshVertex* AcDbMeshVertex::newPolyFaceVertex(const AcGePoint3d& p) {
  auto* v = new AcDbMeshVertex;
  v->m_groups = pointGroups(p, 192);
  return v;
}

AcDbMeshVertex* AcDbMeshVertex::newFaceRecord(int v0, int v1, int v2, int v3) {
  auto* v = new AcDbMeshVertex;
  v->m_groups = pointGroups(AcGePoint3d(), 128);
  AcDbDxfFiler f(nullptr);
  const int n[4] = {v0, v1, v2, v3};
  for (int i = 0; i < 4; ++i)
    if (n[i] != 0) f.writeInt16(71 + i, n[i]);
  for (const auto& g : f.groups()) v->m_groups.push_back(g);
  return v;
}

bool AcDbMeshVertex::isFaceRecord() const {
  int flags = vertexFlags();
  return (flags & 128) && !(flags & 64);
}

int AcDbMeshVertex::faceVertexAt(int i) const {
  if (i < 0 || i > 3) return 0;
  return MeshGroupInt(number(m_groups, 71 + i, 0));
}

void AcDbMeshPolyline::setIntGroup(int code, int value) {
  if (std::none_of(m_groups.begin(), m_groups.end(), [](const AcDbDxfGroup& g) { return g.code == 70; })) {
    AcDbDxfFiler head(nullptr);
    head.writeInt16(66, 1);
    head.writePoint3d(10, AcGePoint3d());
    head.writeInt16(70, m_flags);
    m_groups.insert(m_groups.begin(), head.groups().begin(), head.groups().end());
  }
  AcDbDxfFiler f(nullptr);
  f.writeInt16(code, value);
  for (auto& g : m_groups)
    if (g.code == code) {
      g.value = f.groups().front().value;
      return;
    }
  m_groups.push_back(f.groups().front());
}

int AcDbMeshPolyline::intGroup(int code) const { return MeshGroupInt(number(m_groups, code, 0)); }

Acad::ErrorStatus AcDbPolyFaceMesh::appendPolyFaceVertex(const AcGePoint3d& p) {
  if (numFaces() > 0) return Acad::eInvalidInput;  // vertices come first
  if (numVertices() >= 32767) return Acad::eInvalidInput;
  auto* v = AcDbMeshVertex::newPolyFaceVertex(p);
  Acad::ErrorStatus es = appendVertex(v);
  if (es != Acad::eOk) {
    delete v;
    return es;
  }
  v->close();
  setIntGroup(71, numVertices() + 1);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendFaceRecord(int v0, int v1, int v2, int v3) {
  const int n[4] = {v0, v1, v2, v3};
  const int count = numVertices();
  for (int k : n)
    if (k < -count || k > count) return Acad::eInvalidInput;
  if (v0 == 0 || v1 == 0 || v2 == 0) return Acad::eInvalidInput;
  auto* v = AcDbMeshVertex::newFaceRecord(v0, v1, v2, v3);
  Acad::ErrorStatus es = appendVertex(v);
  if (es != Acad::eOk) {
    delete v;
    return es;
  }
  v->close();
  setIntGroup(72, numFaces() + 1);
  return Acad::eOk;
}

int AcDbPolyFaceMesh::numVertices() const { return intGroup(71); }
int AcDbPolyFaceMesh::numFaces() const { return intGroup(72); }

void AcDbPolyFaceMesh::getVertices(std::vector<AcGePoint3d>& out) const {
  out.clear();
  if (!database()) return;
  for (AcDbHandle h : m_vertices) {
    auto* v = database()->impl()->findAs<AcDbMeshVertex>(h);
    if (v && !v->isErased() && !v->isFaceRecord()) out.push_back(v->position());
  }
}

void AcDbPolyFaceMesh::getFaceRecords(std::vector<std::array<int, 4>>& out) const {
  out.clear();
  if (!database()) return;
  for (AcDbHandle h : m_vertices) {
    auto* v = database()->impl()->findAs<AcDbMeshVertex>(h);
    if (v && !v->isErased() && v->isFaceRecord())
      out.push_back({v->faceVertexAt(0), v->faceVertexAt(1), v->faceVertexAt(2), v->faceVertexAt(3)});
  }
}
