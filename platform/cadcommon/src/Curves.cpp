// Segments and polylines read from the drawing, their edges, written back or
// drawn as new lines; rotating a point.
#include "cadcommon/Curves.h"

#include <cmath>

namespace LineUtils {
ELineEdge GetOppLineEdge(ELineEdge edge) {
  switch (edge) {
    case eStart: return eEnd;
    case eEnd: return eStart;
    default: return eNoEdge;
  }
}
}  // namespace LineUtils

namespace {

bool isPlan(const AcGeVector3d& normal) { return normal.isEqualTo(AcGeVector3d::kZAxis); }

LineUtils::ELineEdge edgeAt(const AcGePoint3d& s, const AcGePoint3d& e, const AcGePoint3d& p, double tol) {
  if (s.distanceTo(p) <= tol) return LineUtils::eStart;
  if (e.distanceTo(p) <= tol) return LineUtils::eEnd;
  return LineUtils::eNoEdge;
}

}  // namespace

bool tLineSeg::IsValid() const { return !start.isEqualTo(end); }

bool tLineSeg::Read(const AcDbObjectId& entity) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, entity, AcDb::kForRead) != Acad::eOk) return false;
  bool ok = false;
  AcGePoint3d s, t;
  if (auto* line = AcDbLine::cast(e)) {
    s = line->startPoint();
    t = line->endPoint();
    ok = true;
  } else if (auto* pl = AcDbPolyline::cast(e)) {
    double bulge = 0.0;
    ok = pl->numVerts() == 2 && !pl->isClosed() && pl->getBulgeAt(0, bulge) == Acad::eOk && bulge == 0.0 &&
         pl->getPointAt(0, s) == Acad::eOk && pl->getPointAt(1, t) == Acad::eOk;
  }
  e->close();
  if (!ok) return false;
  start = s;
  end = t;
  id = entity;
  return true;
}

bool tLineSeg::Write() const {
  AcDbLine* line = nullptr;
  if (acdbOpenObject(line, id, AcDb::kForWrite) != Acad::eOk) return false;
  line->setStartPoint(start);
  line->setEndPoint(end);
  line->close();
  return true;
}

bool tLineSeg::Draw(const AcDbObjectId& layer, const AcDbObjectId& space) {
  AcDbObjectId target = space;
  if (target.isNull()) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return false;
    target = db->modelSpaceId();
  }
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, target, AcDb::kForWrite) != Acad::eOk) return false;
  auto* line = new AcDbLine(start, end);
  if (!layer.isNull()) line->setLayer(layer);
  AcDbObjectId newId;
  bool ok = rec->appendAcDbEntity(newId, line) == Acad::eOk;
  if (ok)
    line->close();
  else
    delete line;
  rec->close();
  if (ok) id = newId;
  return ok;
}

void tLineSeg::Reverse() { std::swap(start, end); }

LineUtils::ELineEdge tLineSeg::GetEdgeAtPoint(const AcGePoint3d& p, double tol) const {
  return edgeAt(start, end, p, tol);
}

LineUtils::ELineEdge tLineSeg::GetNearestEdge(const AcGePoint3d& p) const {
  return end.distanceTo(p) < start.distanceTo(p) ? LineUtils::eEnd : LineUtils::eStart;
}

bool tCurve::Read(const AcDbObjectId& entity) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, entity, AcDb::kForRead) != Acad::eOk) return false;
  std::vector<AcGePoint3d> pts;
  std::vector<double> bul;
  bool isClosed = false, ok = true;
  if (auto* line = AcDbLine::cast(e)) {
    pts = {line->startPoint(), line->endPoint()};
    bul = {0.0, 0.0};
  } else if (auto* pl = AcDbPolyline::cast(e)) {
    for (unsigned int i = 0; i < pl->numVerts(); ++i) {
      AcGePoint3d p;
      double b = 0.0;
      pl->getPointAt(i, p);
      pl->getBulgeAt(i, b);
      pts.push_back(p);
      bul.push_back(b);
    }
    isClosed = pl->isClosed();
  } else if (auto* p2 = AcDb2dPolyline::cast(e)) {
    for (const auto& vid : p2->vertexIds()) {
      AcDb2dVertex* v = nullptr;
      if (acdbOpenObject(v, vid, AcDb::kForRead) != Acad::eOk) continue;
      pts.push_back(p2->vertexPosition(*v));
      bul.push_back(v->bulge());
      v->close();
    }
    isClosed = p2->isClosed();
  } else if (auto* p3 = AcDb3dPolyline::cast(e)) {
    for (const auto& vid : p3->vertexIds()) {
      AcDb3dPolylineVertex* v = nullptr;
      if (acdbOpenObject(v, vid, AcDb::kForRead) != Acad::eOk) continue;
      pts.push_back(v->position());
      bul.push_back(0.0);
      v->close();
    }
    isClosed = p3->isClosed();
  } else {
    ok = false;
  }
  e->close();
  if (!ok || pts.size() < 2) return false;
  points = std::move(pts);
  bulges = std::move(bul);
  closed = isClosed;
  id = entity;
  return true;
}

bool tCurve::Write() const {
  AcDbEntity* e = nullptr;
  if (points.size() < 2 || acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) return false;
  bool ok = false;
  if (auto* line = AcDbLine::cast(e)) {
    ok = points.size() == 2;
    if (ok) {
      line->setStartPoint(points[0]);
      line->setEndPoint(points[1]);
    }
  } else if (auto* pl = AcDbPolyline::cast(e)) {
    ok = pl->numVerts() == points.size() && isPlan(pl->normal());
    for (unsigned int i = 0; ok && i < points.size(); ++i) pl->setPointAt(i, AcGePoint2d(points[i].x, points[i].y));
  } else if (auto* p2 = AcDb2dPolyline::cast(e)) {
    AcDbObjectIdArray ids = p2->vertexIds();
    ok = ids.size() == points.size() && isPlan(p2->normal());
    for (size_t i = 0; ok && i < ids.size(); ++i) {
      AcDb2dVertex* v = nullptr;
      if (acdbOpenObject(v, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
      v->setPosition(AcGePoint3d(points[i].x, points[i].y, v->position().z));
      v->close();
    }
  } else if (auto* p3 = AcDb3dPolyline::cast(e)) {
    AcDbObjectIdArray ids = p3->vertexIds();
    ok = ids.size() == points.size();
    for (size_t i = 0; ok && i < ids.size(); ++i) {
      AcDb3dPolylineVertex* v = nullptr;
      if (acdbOpenObject(v, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
      v->setPosition(points[i]);
      v->close();
    }
  }
  e->close();
  return ok;
}

AcGePoint3d tCurve::GetEdgePoint(LineUtils::ELineEdge edge) const {
  if (points.empty()) return AcGePoint3d();
  return edge == LineUtils::eEnd ? points.back() : points.front();
}

LineUtils::ELineEdge tCurve::GetEdgeAtPoint(const AcGePoint3d& p, double tol) const {
  if (points.empty()) return LineUtils::eNoEdge;
  return edgeAt(points.front(), points.back(), p, tol);
}

AcGePoint3d VxRot1Point(const AcGePoint3d& point, const AcGePoint3d& center, double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  double dx = point.x - center.x, dy = point.y - center.y;
  return AcGePoint3d(center.x + c * dx - s * dy, center.y + s * dx + c * dy, point.z);
}
