// The isometric projection object: points, placements, the entities of the
// drawing database (lines, polylines, polyface meshes, points, arcs and circles as
// polylines, texts, block references) and the projected variants of block
// definitions.
#include "VexaroKDUI/IsoTransform.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "KdUiLibrary.h"
#include "arx/dbsymtb.h"
#include "arx/dxf.h"
#include "arx/rxmsg.h"
#include "cadcommon/Blocks.h"

namespace {

// Projects drawing entities by turning x distances from a base point into the plan direction, y
// distances into the depth direction and heights into an upward shift. A transform needs setPoints
// and setAngles, then prepare, which derives the values transformPoint reads. transformEntity
// picks the treatment by kind; where the kind can't hold the projected shape, the entity is
// exchanged and the caller's pointer changes. Block references take the way through
// makeBlockVariant, which projects copies of the block's entities with a second transform,
// recursively for nested references, and marks the result with a fingerprint for reuse.
constexpr double kIsoPi = 3.14159265358979323846;
constexpr double kIsoTol = 1e-10;
constexpr double kIsoTenDegrees = 0.17453292519943295;  // the step of circle and arc approximation

AcGePoint3d IsoRotateAboutZ(const AcGePoint3d& p, double angle, const AcGePoint3d& centre) {
  AcGePoint3d q = p;
  q.rotateBy(angle, AcGeVector3d::kZAxis, centre);
  return q;
}

double IsoDegrees(double radians) { return radians * 180.0 / kIsoPi; }

void IsoReport(const AcDbEntity* e) {
  const CString format =
      kdui::Tr(L"\nElement %s konnte nicht transformiert werden. Lösen Sie es ggf. vorher in Ursprung auf!");
  // A kind the drawing database keeps as a proxy (an ellipse, hatch, spline, trace or solid of a
  // drawing read) is named by its own DXF name.
  const std::wstring name = e ? e->dxfTypeName() : std::wstring(L"?");
  acutPrintf(format.GetString(), name.c_str());
}

bool IsoHasBulges(const AcDbPolyline* pl) {
  for (unsigned i = 0; i < pl->numVerts(); ++i) {
    double b = 0.0;
    if (pl->getBulgeAt(i, b) == Acad::eOk && b != 0.0) return true;
  }
  return false;
}

// The arc a polyline segment with a bulge describes (counter-clockwise).
AcDbArc* IsoBulgeArc(const AcGePoint2d& a, const AcGePoint2d& b, double bulge, double z) {
  const double dx = b.x - a.x, dy = b.y - a.y, c = std::hypot(dx, dy);
  // Points that coincide describe no arc. The callers skip such a segment; otherwise they own the
  // returned arc and delete it.
  if (c <= kIsoTol) return nullptr;
  // A bulge is the tangent of a quarter of the arc's angle: 1 gives pi, a semicircle, whose radius
  // below is half the chord.
  const double theta = 4.0 * std::atan(std::fabs(bulge));
  const double r = c / (2.0 * std::sin(theta / 2.0));
  // Bulge 1 gives 0, the centre on the chord; a quarter circle (0.4142) gives 0.5, half a chord
  // length away. The sign of the bulge chooses the side. A bulge of 0 would divide by zero, so the
  // callers handle straight segments before.
  const double k = (1.0 / bulge - bulge) / 2.0 * 0.5;  // distance of the centre over the chord, per chord length
  const AcGePoint3d centre((a.x + b.x) / 2 - dy * k, (a.y + b.y) / 2 + dx * k, z);
  double sa = std::atan2(a.y - centre.y, a.x - centre.x), ea = std::atan2(b.y - centre.y, b.x - centre.x);
  // The arc runs counter-clockwise, so a clockwise segment starts at b. The callers have to read
  // its points backwards.
  if (bulge < 0) std::swap(sa, ea);
  return new AcDbArc(centre, AcGeVector3d::kZAxis, r, sa, ea);
}

}  // namespace

int signum(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

bool isGreaterOrEqual(double a, double b, double tol) { return a > b || std::fabs(a - b) <= tol; }

// Takes off full turns but keeps the sign: 5 pi becomes pi, and -pi/2 stays. A value within the
// tolerance of 0 or of a full turn becomes exactly 0.0, which the later comparisons of m_skew with
// 0.0 depend on.
double normalizeAngle(double a) {
  while (isGreaterOrEqual(a, 2 * kIsoPi, kIsoTol)) a -= 2 * kIsoPi;
  while (a < -2 * kIsoPi || std::fabs(a + 2 * kIsoPi) <= kIsoTol) a += 2 * kIsoPi;
  if (std::fabs(a) <= kIsoTol) a = 0.0;
  return a;
}

void CIsoTransform::reset() {
  m_isPrepared = 0;
  m_planAngle = m_depthAngle = m_skew = 0.0;
  m_basePoint = m_targetPoint = AcGePoint3d();
  m_depthDirection = m_offset = AcGeVector3d(0, 0, 0);
}

// Takes effect with the next prepare, which computes the offset from the two points.
void CIsoTransform::setPoints(const AcGePoint3d& base, const AcGePoint3d& target) {
  m_basePoint = base;
  m_targetPoint = target;
}

// Both angles are in radians.
void CIsoTransform::setAngles(double planAngle, double depthAngle) {
  m_planAngle = planAngle;
  m_depthAngle = depthAngle;
}

void CIsoTransform::prepare() {
  // How far plan and depth direction are from a right angle. Plan 30 and depth 90 degrees give
  // -30; plan 0 and depth 90 give 0. At 0 the projection is a plain turn in the plane and circles
  // stay circles.
  m_skew = normalizeAngle(m_depthAngle - m_planAngle - kIsoPi / 2);
  m_depthDirection = AcGeVector3d(std::cos(m_depthAngle), std::sin(m_depthAngle), 0);
  m_offset = m_targetPoint - m_basePoint;
  m_isPrepared = 1;
}

// The point is split at the base's y: its x distance is turned by the plan angle, its y distance
// laid along the depth direction. Example with base and target at the origin, plan 30 and depth 90
// degrees: (10,5,2) goes to (8.66,5), then to (8.66,10), and with the height 2 to (8.66,12,0).
AcGePoint3d CIsoTransform::transformPoint(const AcGePoint3d& p) const {
  const double d = p.y - m_basePoint.y;
  AcGePoint3d q = IsoRotateAboutZ(AcGePoint3d(p.x, m_basePoint.y, p.z), m_planAngle, m_basePoint);
  q = q + d * m_depthDirection + m_offset;
  // The height above the base shows as an upward offset at the target's
  // elevation: q.z is the target's z plus that height.
  if (q.z != m_targetPoint.z) {
    q.y += q.z - m_targetPoint.z;
    q.z = m_targetPoint.z;
  }
  return q;
}

AcGePoint3d CIsoTransform::transformPlacement(const AcGePoint3d& p, const AcGeVector3d& normal,
                                              double& rotation) const {
  // The direction is projected as a second point beside p, and the new rotation is the angle
  // between the two results. Under a skewed projection this differs from simply adding the plan
  // angle.
  AcGeVector3d v = normal.perpVector();
  v.rotateBy(rotation, normal);
  const AcGePoint3d a = transformPoint(p), b = transformPoint(p + v);
  rotation = (b - a).angleOnPlane(AcGePlane(m_targetPoint, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis));
  return a;
}

// The returned polyline is new, belongs to the caller and has no bulges. A curve that is neither
// arc nor circle gives one without vertices.
AcDbPolyline* CIsoTransform::approximateCurve(const AcDbCurve* curve) const {
  auto* pl = new AcDbPolyline;
  if (const AcDbArc* arc = AcDbArc::cast(curve)) {
    const double s = arc->startAngle();
    double e = arc->endAngle();
    // An arc across the zero direction has its end below its start: 350 to 20 degrees becomes 350
    // to 380, a span of 30.
    if (e < s) e += 2 * kIsoPi;
    const double span = e - s;
    // Rounded down, so a step is at least ten degrees: a span of 95 degrees gives 9 steps of about
    // 10.6. Spans below twenty degrees become a single segment.
    const int n = int(std::floor(span / kIsoTenDegrees));
    const double step = n <= 1 ? span : span / n;
    const AcGePoint3d c = arc->center();
    unsigned i = 0;
    // The tolerance keeps the end point when the summed steps overshoot it slightly; the test of
    // step prevents an endless loop for an arc without span.
    for (double a = s; a < e + kIsoTol && step > 0; a += step)
      pl->addVertexAt(i++, AcGePoint2d(c.x + arc->radius() * std::cos(a), c.y + arc->radius() * std::sin(a)));
    if (step <= 0)
      pl->addVertexAt(0, AcGePoint2d(c.x + arc->radius() * std::cos(s), c.y + arc->radius() * std::sin(s)));
    pl->setElevation(c.z);
  } else if (const AcDbCircle* circle = AcDbCircle::cast(curve)) {
    const AcGePoint3d c = circle->center();
    // 35 vertices: the closing segment spans 20 degrees.
    for (unsigned i = 0; i < 35; ++i)
      pl->addVertexAt(i, AcGePoint2d(c.x + circle->radius() * std::cos(i * kIsoTenDegrees),
                                     c.y + circle->radius() * std::sin(i * kIsoTenDegrees)));
    pl->setClosed(true);
    pl->setElevation(c.z);
  }
  if (pl->numVerts() > 1) pl->setPropertiesFrom(curve);
  return pl;
}

// Puts the replacement in the place of the old entity: in the same owner when that is in a
// database, otherwise just in the caller's pointer. On success the old entity is gone and *old is
// null. On failure the replacement has been deleted and the old entity is still the caller's.
bool ReplaceEntity(AcDbEntity** old, AcDbEntity* replacement, AcDbEntity** out) {
  if (out) *out = nullptr;
  AcDbEntity* e = *old;
  if (e->database()) {
    AcDbBlockTableRecord* owner = nullptr;
    if (acdbOpenObject(owner, e->ownerId(), AcDb::kForWrite) != Acad::eOk || !owner) {
      delete replacement;
      return false;
    }
    const Acad::ErrorStatus es = owner->appendAcDbEntity(replacement);
    owner->close();
    if (es != Acad::eOk) {
      delete replacement;
      return false;
    }
    // Erased after the new entity has been accepted, so a failed append leaves the drawing as it
    // was.
    e->erase();
    e->close();
  } else {
    delete e;
  }
  *old = nullptr;
  if (out) *out = replacement;
  return true;
}

bool CIsoTransform::transformCurve(AcDbEntity** entity, AcDbEntity** replacement) {
  auto* curve = AcDbCurve::cast(*entity);
  const bool arc = AcDbArc::cast(curve) != nullptr;
  if (!arc && m_skew == 0.0) {
    // A conformal projection keeps circles: only the centre moves.
    auto* circle = AcDbCircle::cast(curve);
    circle->setCenter(transformPoint(circle->center()));
    return true;
  }
  // Arcs come here even without a skew, circles just with one.
  AcDbEntity* pl = approximateCurve(curve);
  // The approximation is straight and in no database, so its vertices are moved in place and the
  // pointer stays the same.
  if (!transformPolyline(&pl)) {
    delete pl;
    return false;
  }
  return ReplaceEntity(entity, pl, replacement);
}

bool CIsoTransform::transformPolyline(AcDbEntity** entity) {
  auto* pl = AcDbPolyline::cast(*entity);
  // Under a skew an arc becomes part of an ellipse, which a bulge can't express. Without a skew
  // the bulges stay right and moving the vertices is enough.
  if (m_skew != 0.0 && IsoHasBulges(pl)) {
    // Rebuilt without arcs: each arc segment as its approximation.
    auto* rebuilt = new AcDbPolyline;
    rebuilt->setPropertiesFrom(pl);
    // A closed polyline has one more segment, from the last vertex back to the first.
    const unsigned n = pl->numVerts(), segments = pl->isClosed() ? n : n - 1;
    AcGePoint2d last;
    // Gives the first segment something to compare with: when it is an arc, the direction of its
    // points is decided by last.
    pl->getPointAt(0, last);
    unsigned added = 0;
    auto add = [&](const AcGePoint2d& p) {
      rebuilt->addVertexAt(added++, p);
      last = p;
    };
    for (unsigned i = 0; i < segments; ++i) {
      AcGePoint2d a, b;
      double bulge = 0.0;
      pl->getPointAt(i, a);
      pl->getPointAt((i + 1) % n, b);
      pl->getBulgeAt(i, bulge);
      if (bulge == 0.0) {
        // The start point is normally the end of the previous segment; it is added for the first
        // segment or after a gap.
        if (added == 0 || !a.isEqualTo(last)) add(a);
        add(b);
        continue;
      }
      AcDbArc* arc = IsoBulgeArc(a, b, bulge, pl->elevation());
      if (!arc) continue;
      AcDbPolyline* piece = approximateCurve(arc);
      delete arc;
      AcGePoint2d first;
      piece->getPointAt(0, first);
      const unsigned m = piece->numVerts();
      for (unsigned k = 0; k < m; ++k) {
        AcGePoint2d p;
        // A piece that doesn't begin at the last point comes from a clockwise segment and is read
        // from its end: with 10 vertices, k = 0 takes number 9.
        piece->getPointAt(first.isEqualTo(last) ? k : m - 1 - k, p);
        if (added == 0 || !p.isEqualTo(last)) add(p);
      }
      delete piece;
    }
    // The closing segment has been added as vertices of its own, so the result stays open; closing
    // it would add a segment of length 0.
    rebuilt->setClosed(false);
    rebuilt->setElevation(pl->elevation());
    AcDbEntity* replaced = nullptr;
    if (!ReplaceEntity(entity, rebuilt, &replaced)) return false;
    *entity = replaced;
    // ReplaceEntity has erased or deleted the old polyline, so the code below must work on the new
    // one.
    pl = rebuilt;
  }
  // Read before the elevation changes. The points are projected from their old height, which
  // transformPoint turns into a shift in y, and the polyline then lies flat at the target's
  // elevation.
  const double z = pl->elevation();
  for (unsigned i = 0; i < pl->numVerts(); ++i) {
    AcGePoint2d p;
    pl->getPointAt(i, p);
    const AcGePoint3d q = transformPoint(AcGePoint3d(p.x, p.y, z));
    pl->setPointAt(i, AcGePoint2d(q.x, q.y));
  }
  pl->setElevation(m_targetPoint.z);
  return true;
}

bool CIsoTransform::transform2dPolyline(AcDbEntity** entity) {
  auto* pl = AcDb2dPolyline::cast(*entity);
  if (!pl->database()) return false;  // its vertices live in the database
  struct Vertex {
    AcGePoint3d at;
    double bulge;
  };
  std::vector<Vertex> vertices;
  for (const AcDbObjectId& id : pl->vertexIds()) {
    AcDb2dVertex* v = nullptr;
    if (acdbOpenObject(v, id, AcDb::kForRead) != Acad::eOk || !v) continue;
    // Values are copied because the vertices belong to a polyline that may be replaced below.
    vertices.push_back({v->position(), v->bulge()});
    v->close();
  }
  bool bulges = false;
  for (const Vertex& v : vertices) bulges = bulges || v.bulge != 0.0;
  if (m_skew != 0.0 && bulges && !vertices.empty()) {
    // Rebuilt without arcs: each arc segment as its approximation.
    std::vector<AcGePoint3d> points;
    AcGePoint3d last = vertices.front().at;
    const auto add = [&](const AcGePoint3d& p) {
      points.push_back(p);
      last = p;
    };
    // The list isn't empty here, so n - 1 can't wrap around.
    const size_t n = vertices.size(), segments = pl->isClosed() ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
      const AcGePoint3d a = vertices[i].at, b = vertices[(i + 1) % n].at;
      const double bulge = vertices[i].bulge;
      if (bulge == 0.0) {
        if (i == 0 || !a.isEqualTo(last)) add(a);
        add(b);
        continue;
      }
      AcDbArc* arc = IsoBulgeArc(AcGePoint2d(a.x, a.y), AcGePoint2d(b.x, b.y), bulge, a.z);
      if (!arc) continue;
      // As in transformPolyline, the arc becomes straight pieces, read backwards when it was
      // clockwise.
      AcDbPolyline* piece = approximateCurve(arc);
      delete arc;
      AcGePoint2d first;
      piece->getPointAt(0, first);
      const unsigned m = piece->numVerts();
      for (unsigned k = 0; k < m; ++k) {
        AcGePoint2d p;
        piece->getPointAt(AcGePoint3d(first.x, first.y, a.z).isEqualTo(last) ? k : m - 1 - k, p);
        const AcGePoint3d q(p.x, p.y, a.z);
        if (points.empty() || !q.isEqualTo(last)) add(q);
      }
      delete piece;
    }
    auto* rebuilt = new AcDb2dPolyline;
    rebuilt->setPropertiesFrom(pl);
    rebuilt->setElevation(pl->elevation());
    rebuilt->setNormal(pl->normal());
    AcDbEntity* replaced = nullptr;
    if (!ReplaceEntity(entity, rebuilt, &replaced)) return false;
    *entity = replaced;
    pl = rebuilt;
    // Appended after ReplaceEntity has put the polyline into the database. An accepted vertex is
    // closed; a refused one still belongs to this loop and is deleted.
    for (const AcGePoint3d& p : points) {
      AcDbObjectId id;
      auto* v = new AcDb2dVertex(p);
      if (pl->appendVertex(id, v) == Acad::eOk)
        v->close();
      else
        delete v;
    }
  }
  const double z = pl->elevation();
  // The ids are asked for again, so after a rebuild these are the new vertices. Projection happens
  // here for both cases; the rebuilding above works in unprojected coordinates.
  for (const AcDbObjectId& id : pl->vertexIds()) {
    AcDb2dVertex* v = nullptr;
    if (acdbOpenObject(v, id, AcDb::kForWrite) != Acad::eOk || !v) continue;
    const AcGePoint3d p = v->position();
    // The polyline's elevation counts as the height, not the z of the single vertex.
    const AcGePoint3d q = transformPoint(AcGePoint3d(p.x, p.y, z));
    v->setPosition(AcGePoint3d(q.x, q.y, m_targetPoint.z));
    v->close();
  }
  pl->setElevation(m_targetPoint.z);
  return true;
}

// The mesh's vertices projected, no more of them than the mesh counts; face records stay.
bool CIsoTransform::transformPolyFaceMesh(AcDbPolyFaceMesh* mesh) {
  if (!mesh->database()) return false;  // its vertices live in the database
  const int count = mesh->numVertices();
  int done = 0;
  for (const AcDbObjectId& id : mesh->vertexIds()) {
    if (done >= count) break;
    AcDbMeshVertex* v = nullptr;
    if (acdbOpenObject(v, id, AcDb::kForWrite) != Acad::eOk || !v) continue;
    // Face records refer to vertices by number and have no place of their own to project, so they
    // are passed over and not counted.
    if (!v->isFaceRecord()) {
      v->setPosition(transformPoint(v->position()));
      ++done;
    }
    v->close();
  }
  return true;
}

bool CIsoTransform::transformText(AcDbText* text) {
  double r = text->rotation();
  // Position, rotation and alignment point are all read and projected before the first setter, so
  // no setter can disturb a value still needed.
  const AcGePoint3d p = transformPlacement(text->position(), text->normal(), r);
  const AcGePoint3d alignment = transformPoint(text->alignmentPoint());
  // The new rotation was measured in the XY plane, so it holds for a normal along Z.
  text->setNormal(AcGeVector3d::kZAxis);
  text->setRotation(r);
  text->setPosition(p);
  text->setAlignmentPoint(alignment);
  return true;
}

// Exchanges the reference for one to the projected variant. On success the old one is erased or
// deleted and *entity is null; on failure it is untouched and still the caller's.
bool CIsoTransform::transformBlockReference(AcDbEntity** entity, AcDbEntity** replacement) {
  auto* old = AcDbBlockReference::cast(*entity);
  AcDbObjectId variant;
  if (!makeBlockVariant(old, variant)) return false;
  auto* ref = new AcDbBlockReference(transformPoint(old->position()), variant);
  ref->setPropertiesFrom(old);
  const AcGeScale3d s = old->scaleFactors();
  // Rotation, normal and mirroring are already built into the variant, so the new reference takes
  // just the sizes. Example: scales (-2,1,1) lead to a variant ending in "S-111" and the new
  // scales (2,1,1).
  ref->setScaleFactors(AcGeScale3d(std::fabs(s.sx), std::fabs(s.sy), std::fabs(s.sz)));
  if (old->database()) {
    AcDbBlockTableRecord* owner = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(owner, old->ownerId(), AcDb::kForWrite);
    if (es != Acad::eOk || !owner) {
      AcDbDatabase* db = old->database();
      // Model space takes the reference when its own owner can't be opened.
      es = acdbOpenObject(owner, db->modelSpaceId(), AcDb::kForWrite);
    }
    if (es != Acad::eOk || !owner || owner->appendAcDbEntity(ref) != Acad::eOk) {
      if (owner) owner->close();
      delete ref;
      return false;
    }
    owner->close();
    AttributeEinfuegen(ref);
    old->erase();
    old->close();
  } else {
    // A copy on its way into a variant: it joins that block with the rest.
    delete old;
  }
  *entity = nullptr;
  if (replacement) *replacement = ref;
  return true;
}

// False means the kind isn't handled or the work failed, and the entity remains the caller's. On
// true there are three outcomes: changed in place, a new pointer in *entity (rebuilt polylines),
// or *entity null and the new entity in *replacement (curves and block references). Callers must
// go by the pointers afterwards, not by the one they passed in.
bool CIsoTransform::transformEntity(AcDbEntity** entity, AcDbEntity** replacement) {
  if (replacement) *replacement = nullptr;
  AcDbEntity* e = entity ? *entity : nullptr;
  if (!e) return false;
  if (auto* line = AcDbLine::cast(e)) {
    line->setStartPoint(transformPoint(line->startPoint()));
    line->setEndPoint(transformPoint(line->endPoint()));
    return true;
  }
  if (AcDbBlockReference::cast(e)) return transformBlockReference(entity, replacement);
  if (AcDbPolyline::cast(e)) return transformPolyline(entity);
  if (AcDb2dPolyline::cast(e)) return transform2dPolyline(entity);
  if (auto* pl3 = AcDb3dPolyline::cast(e)) {
    if (!pl3->database()) return false;  // its vertices live in the database
    for (const AcDbObjectId& id : pl3->vertexIds()) {
      AcDb3dPolylineVertex* v = nullptr;
      if (acdbOpenObject(v, id, AcDb::kForWrite) != Acad::eOk || !v) continue;
      v->setPosition(transformPoint(v->position()));
      v->close();
    }
    return true;
  }
  if (auto* v = AcDb3dPolylineVertex::cast(e)) {
    v->setPosition(transformPoint(v->position()));
    return true;
  }
  if (auto* mesh = AcDbPolyFaceMesh::cast(e)) return transformPolyFaceMesh(mesh);
  if (auto* v = AcDb2dVertex::cast(e)) {
    v->setPosition(transformPoint(v->position()));
    return true;
  }
  if (auto* point = AcDbPoint::cast(e)) {
    point->setPosition(transformPoint(point->position()));
    return true;
  }
  if (AcDbCircle::cast(e)) return transformCurve(entity, replacement);
  if (auto* text = AcDbText::cast(e)) return transformText(text);
  if (auto* mtext = AcDbMText::cast(e)) {
    double r = mtext->rotation();
    const double before = r;
    const AcGePoint3d location = mtext->location();
    const AcGePoint3d p = transformPlacement(location, mtext->normal(), r);
    // Turned by the difference between new and old rotation about its own location, and moved
    // after that, so the turn doesn't shift the text.
    mtext->transformBy(AcGeMatrix3d::rotation(r - before, AcGeVector3d::kZAxis, location));
    mtext->setLocation(p);
    return true;
  }
  return false;
}

// With copies false, the list's entities are replaced by clones and the originals closed, so the
// drawing keeps its own. With copies true, the list already holds entities of the caller's.
void CIsoTransform::transformEntities(std::vector<AcDbEntity*>& list, bool copies) {
  // Without prepare, depth direction and offset would not match the points and angles.
  if (!m_isPrepared) return;
  if (!copies)
    for (AcDbEntity*& e : list) {
      AcDbEntity* copy = cloneEntity(e);
      if (!copy) continue;
      if (e->database()) e->close();
      e = copy;
    }
  for (AcDbEntity*& e : list) {
    AcDbEntity* entity = e;
    AcDbEntity* replacement = nullptr;
    if (!transformEntity(&entity, &replacement)) {
      // A failed transform leaves the entity alive, so it can still be named here; it stays in the
      // list unprojected.
      IsoReport(e);
      continue;
    }
    // The old pointer may have been deleted, so the list must take over the new one.
    e = replacement ? replacement : entity;
  }
}

CString CIsoTransform::variantName(const CString& blockName, const AcDbBlockReference* ref) const {
  const AcGeScale3d s = ref->scaleFactors();
  const AcGeVector3d n = ref->normal();
  // The product is infinite or not a number as soon as one factor is, so a single test covers the
  // three. The empty name returned makes makeBlockVariant give up.
  if (s.sx == 0.0 || s.sy == 0.0 || s.sz == 0.0 || !std::isfinite(s.sx * s.sy * s.sz) || n.isZeroLength()) {
    CString text;
    text.Format(kdui::Tr(L"\nBlock %s: Maßstab 0 oder Normale der Länge 0, keine isometrische Variante.").GetString(),
                blockName.GetString());
    acutPrintf(L"%s", text.GetString());
    return CString();
  }
  CString iso, suffix, part;
  iso.Format(L"ISO%.0f", IsoDegrees(m_planAngle));
  if (ref->rotation() != 0.0) {
    part.Format(L"R%.0f", IsoDegrees(ref->rotation()));
    suffix += part;
  }
  if (!n.isEqualTo(AcGeVector3d::kZAxis)) {
    part.Format(L"N%.2f%.2f%.2f", n.x, n.y, n.z);
    // Example: the normal (0,0,-1) is first written as "N0.000.00-1.00" and shortened to "N00-1".
    part.Replace(L".00", L"");
    suffix += part;
  }
  if (s.sx < 0 || s.sy < 0 || s.sz < 0) {
    part.Format(L"S%0.f%0.f%0.f", double(signum(s.sx)), double(signum(s.sy)), double(signum(s.sz)));
    suffix += part;
  }
  CString name;
  // Example: "Pumpe" with plan angle 30, rotated by 90 degrees and mirrored in x, gives
  // "Pumpe_ISO30R90S-111". An unrotated, unmirrored reference gives "Pumpe_ISO30".
  name.Format(L"%s_%s%s", blockName.GetString(), iso.GetString(), suffix.GetString());
  return name;
}

// Condenses the entities' kinds and DXF values, in block order, into "VXISO:" and 16 hex digits. A
// changed value or order gives another text, by which makeBlockVariant notices that a variant is
// out of date. An unreadable definition gives an empty text.
CString BlockDefFingerprint(const AcDbObjectId& blockDef) {
  AcDbBlockTableRecord* def = nullptr;
  if (acdbOpenObject(def, blockDef, AcDb::kForRead) != Acad::eOk || !def) return CString();
  const AcDbObjectIdArray ids = def->entityIds();
  AcDbDatabase* db = def->database();
  def->close();
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a, 64 bits
  auto mix = [&h](const std::wstring& s) {
    for (wchar_t c : s) {
      h ^= std::uint64_t(c);
      h *= 1099511628211ull;
    }
  };
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk || !e) continue;
    AcDbDxfFiler f(db);
    e->dxfOutFields(&f);
    mix(e->isA()->name());
    for (const AcDbDxfGroup& g : f.groups()) {
      // Left out so that the fingerprint depends on the content and not on the identities the
      // database has assigned.
      if (g.code == 5 || g.code == 330 || g.code == 360) continue;  // handles and owners
      // The separators keep neighbouring groups from running together into the same characters.
      mix(std::to_wstring(g.code) + L"=" + g.value + L";");
    }
    e->close();
  }
  CString text;
  text.Format(L"VXISO:%016llx", static_cast<unsigned long long>(h));
  return text;
}

// The projected variant of the reference's block definition (named after the plan angle, rotation,
// normal and mirroring), built once and reused.
bool CIsoTransform::makeBlockVariant(const AcDbBlockReference* ref, AcDbObjectId& id) {
  id = AcDbObjectId();
  const AcDbObjectId sourceId = ref->blockTableRecord();
  AcDbBlockTableRecord* source = nullptr;
  if (acdbOpenObject(source, sourceId, AcDb::kForRead) != Acad::eOk || !source) return false;
  const CString sourceName = source->getName().c_str();
  const AcGePoint3d origin = source->origin();
  const AcDbObjectIdArray entities = source->entityIds();
  AcDbDatabase* db = source->database();
  // Closed once its values are copied out, since BlockDefFingerprint opens the same definition
  // again.
  source->close();
  const CString name = variantName(sourceName, ref);
  if (name.IsEmpty()) return false;
  const CString fingerprint = BlockDefFingerprint(sourceId);

  AcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk || !table) return false;
  AcDbObjectId existing;
  table->getAt(name.GetString(), existing);
  table->close();
  if (!existing.isNull()) {
    AcDbBlockTableRecord* known = nullptr;
    if (acdbOpenObject(known, existing, AcDb::kForRead) != Acad::eOk || !known) return false;
    // The variant's comment field holds the fingerprint of the source it was built from. If it
    // still matches, the variant is reused; otherwise it is rebuilt below.
    const bool current = CString(known->comments().c_str()) == fingerprint;
    known->close();
    if (current) {
      id = existing;
      return true;
    }
  }

  // The entities, copied: as the plain reference shows them (nested
  // references exploded), or placed by the reference's rotation and mirroring.
  const AcGeScale3d scale = ref->scaleFactors();
  // The size of the scales doesn't matter here, because it stays on the new reference; just their
  // signs go into the variant.
  const bool plain = ref->rotation() == 0.0 && ref->normal().isEqualTo(AcGeVector3d::kZAxis) && scale.sx > 0 &&
                     scale.sy > 0 && scale.sz > 0;
  AcGeMatrix3d placement;
  if (!plain) {
    double rotation = ref->rotation();
    AcGeScale3d signs(signum(scale.sx), signum(scale.sy), signum(scale.sz));
    // Seen from above, a turn about a downward normal runs the other way and x is mirrored:
    // rotation 30 with signs (1,1,1) becomes -30 with (-1,1,1).
    if (ref->normal().z < 0) {
      rotation = -rotation;
      signs.sx = -signs.sx;
    }
    AcGeMatrix3d scaling;
    scaling.setToScaling(signs, origin);
    // The right-hand matrix acts first: mirroring, then rotation, both about the block's origin.
    placement = AcGeMatrix3d::rotation(rotation, AcGeVector3d::kZAxis, origin) * scaling;
  }
  std::vector<AcDbEntity*> list;
  for (const AcDbObjectId& eid : entities) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, eid, AcDb::kForRead) != Acad::eOk || !e) continue;
    const AcDbBlockReference* nested = AcDbBlockReference::cast(e);
    // One level is dissolved: the parts are copied and moved to where the nested reference shows
    // them. References among those parts remain references and get variants of their own.
    if (plain && nested) {
      AcDbBlockTableRecord* inner = nullptr;
      const AcGeMatrix3d m = nested->blockTransform();
      if (acdbOpenObject(inner, nested->blockTableRecord(), AcDb::kForRead) == Acad::eOk && inner) {
        const AcDbObjectIdArray parts = inner->entityIds();
        inner->close();
        for (const AcDbObjectId& pid : parts) {
          AcDbEntity* part = nullptr;
          if (acdbOpenObject(part, pid, AcDb::kForRead) != Acad::eOk || !part) continue;
          if (AcDbEntity* copy = cloneEntity(part)) {
            copy->transformBy(m);
            list.push_back(copy);
          }
          part->close();
        }
      }
    } else if (AcDbEntity* copy = cloneEntity(e)) {
      // A copied reference keeps naming its block while no database holds it.
      if (nested) AcDbBlockReference::cast(copy)->setBlockTableRecord(nested->blockTableRecord());
      if (!plain) copy->transformBy(placement);
      list.push_back(copy);
    }
    e->close();
  }
  CIsoTransform inner;
  // Base and target are the block's origin, so the origin stays fixed. Where the block stands is
  // projected separately, in transformBlockReference.
  inner.setPoints(origin, origin);
  inner.setAngles(m_planAngle, m_depthAngle);
  inner.prepare();
  // Must run before the block table is opened for writing, because nested references call
  // makeBlockVariant, which opens that table itself.
  inner.transformEntities(list, true);

  AcDbBlockTableRecord* record = nullptr;
  if (existing.isNull()) {
    record = new AcDbBlockTableRecord;
    record->setName(name.GetString());
    record->setOrigin(origin);
    // Until the table accepts the record, record and copies belong to this function, so the
    // failure path deletes them.
    if (db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk || !table || table->add(id, record) != Acad::eOk) {
      if (table) table->close();
      delete record;
      for (AcDbEntity* e : list) delete e;
      return false;
    }
    table->close();
  } else {
    // Built from another state of the source block: rebuilt in place, so
    // that references to it show the current one.
    if (acdbOpenObject(record, existing, AcDb::kForWrite) != Acad::eOk || !record) {
      for (AcDbEntity* e : list) delete e;
      return false;
    }
    // The old content is erased but the record and its id remain, so existing references keep
    // pointing to it.
    for (const AcDbObjectId& old : record->entityIds()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, old, AcDb::kForWrite) != Acad::eOk || !e) continue;
      e->erase();
      e->close();
    }
    id = existing;
  }
  // The record takes over the copies; one it refuses is deleted here, as nobody else holds it.
  for (AcDbEntity* e : list) {
    if (record->appendAcDbEntity(e) == Acad::eOk)
      e->close();
    else
      delete e;
  }
  // Without this mark the next call would find no match and build the variant again.
  record->setComments(fingerprint.GetString());
  record->close();
  return true;
}
