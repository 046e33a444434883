// Drawing services of the connecting tools and the scheme drawing: entities
// made, blocks and attributes found by name, connection points counted,
// lines found at a point, segments and curves cut; the connection routes.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cwctype>

#include "FittingGeometry.h"
#include "VexaroKDUI/App.h"
#include "afx/tchar.h"
#include "VexaroKDUI/ConnectTools.h"
#include "VexaroKDUI/DrawingUtils.h"
#include "arx/dbents.h"
#include "arx/dbsymtb.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Layers.h"
#include "cadcommon/VexaroVars.h"

namespace {

// Lengths up to this value count as zero: no line is drawn for them and they give no direction.
constexpr double kTiny = 1e-10;

AcDbObjectId AddToModelSpace(AcDbEntity* e) { return ObjektEinfuegen(e); }

CString Upper(CString s) {
  s.MakeUpper();
  return s;
}

// Distance of p to the segment a-b, and the nearest point of it.
double ToSegment(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b, AcGePoint3d* foot = nullptr) {
  // The foot is limited to the segment, so beyond an end the distance is that to the end point.
  const AcGePoint3d f = fitgeo::SegmentFoot(p, a, b);
  if (foot) *foot = f;
  return p.distanceTo(f);
}

// Vertex positions of a line, lightweight or 3D polyline (world coordinates).
bool CurveVertices(const AcDbObjectId& id, std::vector<AcGePoint3d>& points, bool linesToo) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk || !e) return false;
  points.clear();
  bool ok = true;
  if (const AcDbLine* line = AcDbLine::cast(e)) {
    // The points are filled in either way; callers that work with polylines learn from the result
    // that this was a line.
    ok = linesToo;
    points = {line->startPoint(), line->endPoint()};
  } else if (const AcDbPolyline* pl = AcDbPolyline::cast(e)) {
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
      AcGePoint3d p;
      if (pl->getPointAt(i, p) == Acad::eOk) points.push_back(p);
    }
  } else if (const AcDb3dPolyline* p3 = AcDb3dPolyline::cast(e)) {
    // The vertices of a 3D polyline are entities of their own and must be opened one by one. One
    // that does not open is left out.
    for (const AcDbObjectId& v : p3->vertexIds()) {
      AcDb3dPolylineVertex* vertex = nullptr;
      if (acdbOpenObject(vertex, v, AcDb::kForRead) != Acad::eOk || !vertex) continue;
      points.push_back(vertex->position());
      vertex->close();
    }
  } else {
    ok = false;
  }
  e->close();
  return ok;
}

}  // namespace

// A curve enters the run once and null ids are dropped. The side it is added on keeps the list in
// the order of the pipe, which FollowLineRun relies on when it walks backwards.
void tPipeRun::AddCurve(const AcDbObjectId& curve, bool atEnd) {
  if (curve.isNull() || std::find(curves.begin(), curves.end(), curve) != curves.end()) return;
  if (atEnd)
    curves.push_back(curve);
  else
    curves.insert(curves.begin(), curve);
}

// The model must be open while this runs, as its layer, colour and linetype are copied from it. A
// line without length is not drawn and out stays null.
void AddLineWithProperties(AcDbObjectId& out, const AcGePoint3d& start, const AcGePoint3d& end,
                           const AcDbEntity* model) {
  out = AcDbObjectId();
  if (start.distanceTo(end) <= kTiny) return;
  auto* line = new AcDbLine(start, end);
  if (model) line->setPropertiesFrom(model);
  out = AddToModelSpace(line);
}

void AddLineByLayer(AcDbObjectId& out, const AcGePoint3d& start, const AcGePoint3d& end, const AcDbObjectId& layer) {
  out = AcDbObjectId();
  if (start.distanceTo(end) <= kTiny) return;
  auto* line = new AcDbLine(start, end);
  if (!layer.isNull()) line->setLayer(layer);
  // Colour index 256 is BYLAYER, so the line follows the colour of its layer.
  line->setColorIndex(256);
  out = AddToModelSpace(line);
}

void AddCircle(AcDbObjectId& out, const AcGePoint3d& centre, double radius, const AcDbObjectId& layer) {
  auto* circle = new AcDbCircle(centre, AcGeVector3d::kZAxis, radius);
  if (!layer.isNull()) circle->setLayer(layer);
  circle->setLineWeight(AcDb::kLnWt025);
  circle->setLinetype(L"CONTINUOUS");
  out = AddToModelSpace(circle);
}

// The line is returned still open, as appendAcDbEntity leaves it, and the caller has to close it.
AcDbLine* AddLineToBlock(AcDbBlockTableRecord* block, const AcGePoint3d& start, const AcGePoint3d& end,
                         const AcDbObjectId& layer) {
  if (!block || start.distanceTo(end) <= kTiny) return nullptr;
  auto* line = new AcDbLine(start, end);
  if (!layer.isNull()) line->setLayer(layer);
  if (block->appendAcDbEntity(line) != Acad::eOk) {
    // An entity that was not appended does not belong to the database and must be deleted here.
    delete line;
    return nullptr;
  }
  return line;
}

// Returned open like the line above. A null text gives an empty string, and the text style is left
// at the default by the null id.
AcDbText* AddTextToBlock(AcDbBlockTableRecord* block, const wchar_t* text, const AcGePoint3d& position, double height,
                         double widthFactor, const AcDbObjectId& layer) {
  if (!block) return nullptr;
  auto* t = new AcDbText(position, text ? text : L"", AcDbObjectId(), height);
  t->setWidthFactor(widthFactor);
  if (!layer.isNull()) t->setLayer(layer);
  if (block->appendAcDbEntity(t) != Acad::eOk) {
    delete t;
    return nullptr;
  }
  return t;
}

void FindBlockRefByName(AcDbObjectId& out, const AcDbObjectIdArray& ids, const wchar_t* name, bool contains) {
  out = AcDbObjectId();
  // An empty name is refused, as in a search by part of the name it would be found in every block.
  if (!name || !*name) return;
  const CString wanted = contains ? Upper(CString(name)) : CString(name);
  for (const AcDbObjectId& id : ids) {
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk || !ref) continue;
    // Opened just to make sure that the id is a block reference; the name is then fetched by id.
    ref->close();
    const CString block = Upper(getBlockname(id));
    if (contains ? block.Find(wanted) >= 0 : block == wanted) {
      out = id;
      return;
    }
  }
}

// The names are tried in order over the whole list, so a block with name1 wins even if one with
// name2 comes earlier in ids.
void FindBlockRefByNames(AcDbObjectId& out, const AcDbObjectIdArray& ids, const wchar_t* name1, const wchar_t* name2,
                         const wchar_t* name3) {
  out = AcDbObjectId();
  for (const wchar_t* name : {name1, name2, name3}) {
    if (!name) continue;
    FindBlockRefByName(out, ids, name, false);
    if (!out.isNull()) return;
  }
}

void FindAttributeByTag(AcDbObjectId& out, const AcDbObjectId& reference, const wchar_t* tag) {
  out = AcDbObjectId();
  AcDbBlockReference* ref = nullptr;
  if (!tag || acdbOpenObject(ref, reference, AcDb::kForRead) != Acad::eOk || !ref) return;
  // The ids are copied so that the reference can be closed before its attributes are opened.
  const AcDbObjectIdArray attributes = ref->attributeIds();
  ref->close();
  for (const AcDbObjectId& id : attributes) {
    AcDbAttribute* a = nullptr;
    if (acdbOpenObject(a, id, AcDb::kForRead) != Acad::eOk || !a) continue;
    const bool match = CString(a->tag().c_str()).CompareNoCase(tag) == 0;
    a->close();
    if (match) {
      out = id;
      return;
    }
  }
}

bool SetAttributeText(const AcDbObjectId& reference, const wchar_t* tag, const wchar_t* text) {
  AcDbObjectId id;
  FindAttributeByTag(id, reference, tag);
  AcDbAttribute* a = nullptr;
  if (id.isNull() || acdbOpenObject(a, id, AcDb::kForWrite) != Acad::eOk || !a) return false;
  const bool ok = a->setTextString(text ? text : L"") == Acad::eOk;
  a->close();
  return ok;
}

// The fallback is used when the entity cannot be opened.
void GetEntityLayer(AcDbObjectId& out, const AcDbObjectId& entity, const AcDbObjectId& fallback) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, entity, AcDb::kForRead) != Acad::eOk || !e) {
    out = fallback;
    return;
  }
  out = e->layerId();
  e->close();
}

// Returns the number of matching points and puts the index of the last one in last. Without a
// match last is not touched, so the caller has to set it beforehand. A value of -1 for reserved
// accepts points in whatever state.
int FindConnectionPoints(const std::vector<ConnTypes::tAttrData>& points, int pipeType, int& last, int reserved) {
  int count = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    if (!MatchSymbolCategory(points[i].type, pipeType, 0)) continue;
    if (reserved != -1 && points[i].reserved != reserved) continue;
    ++count;
    last = static_cast<int>(i);
  }
  return count;
}

int CountConnectionPoints(const std::vector<ConnTypes::tAttrData>& points, int pipeType, int reserved) {
  int last = -1;
  return FindConnectionPoints(points, pipeType, last, reserved);
}

// Compares the ends of AcDbLine entities; polylines are not looked at. The first line with an end
// at p is taken, and excluded keeps a caller from finding the line it came from.
void FindLineEndingAt(AcDbObjectId& out, const AcGePoint3d& p, const AcDbObjectId& excluded) {
  out = AcDbObjectId();
  AcDbObjectIdArray lines;
  CollectObjectsOfClass(lines, AcDbLine::desc());
  for (const AcDbObjectId& id : lines) {
    if (id == excluded) continue;
    AcDbLine* l = nullptr;
    if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk || !l) continue;
    const bool at = l->startPoint().isEqualTo(p) || l->endPoint().isEqualTo(p);
    l->close();
    if (at) {
      out = id;
      return;
    }
  }
}

void ReversePoints(std::vector<AcGePoint3d>& points) { std::reverse(points.begin(), points.end()); }

bool NearestSegment(const AcDbObjectId& curve, const AcGePoint3d& p, tLineSeg& out) {
  std::vector<AcGePoint3d> v;
  AcDbLine* line = nullptr;
  if (acdbOpenObject(line, curve, AcDb::kForRead) == Acad::eOk && line) {
    // A line has just one segment, so it is returned whatever the distance of p.
    out = tLineSeg(line->startPoint(), line->endPoint(), curve);
    line->close();
    return true;
  }
  if (!CurveVertices(curve, v, false)) return false;
  double best = DBL_MAX;
  bool found = false;
  for (size_t i = 0; i + 1 < v.size(); ++i) {
    // Segments without length are passed over, since callers take a direction from the result.
    if (v[i].distanceTo(v[i + 1]) <= kTiny) continue;
    const double d = ToSegment(p, v[i], v[i + 1]);
    if (d < best) {
      best = d;
      out = tLineSeg(v[i], v[i + 1], curve);
      found = true;
      // Nothing can be nearer than a segment that p lies on.
      if (std::fabs(d) <= kTiny) break;
    }
  }
  return found;
}

bool IntersectPolylineWithPlaneX(const AcDbObjectId& polyline, const AcGePoint3d& p, AcGePoint3d& out) {
  AcDbPolyline* pl = nullptr;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, polyline, AcDb::kForRead) != Acad::eOk || !e) return false;
  pl = AcDbPolyline::cast(e);
  if (!pl) {
    e->close();
    return false;
  }
  // Crosses the polyline with the plane x = p.x; y and z of p play no part. The first crossing
  // from the start of the polyline is taken.
  std::vector<AcGePoint3d> v;
  for (unsigned i = 0; i < pl->numVerts(); ++i) {
    AcGePoint3d q;
    if (pl->getPointAt(i, q) == Acad::eOk) v.push_back(q);
  }
  e->close();
  const double tol = AcGeContext::gTol.equalPoint();
  for (size_t i = 0; i + 1 < v.size(); ++i) {
    const double a = v[i].x - p.x, b = v[i + 1].x - p.x;
    // A segment lying in the plane does not cross it.
    if (std::fabs(a) <= tol && std::fabs(b) <= tol) continue;
    // Both ends clearly on one side means no crossing. An end within the tolerance still counts as
    // touching the plane.
    if ((a > tol && b > tol) || (a < -tol && b < -tol)) continue;
    // The share of the segment up to the plane: with the ends at -30 and 70 from it, t is 30 / 100
    // = 0.3. An end accepted by the tolerance can give a value slightly outside 0 to 1, which the
    // clamp brings back to the end point.
    const double t = std::fabs(b - a) > 0.0 ? -a / (b - a) : 0.0;
    out = v[i] + (v[i + 1] - v[i]) * std::clamp(t, 0.0, 1.0);
    return true;
  }
  return false;
}

bool CutCurveBetween(const AcDbObjectId& curve, const AcGePoint3d& a, const AcGePoint3d& b, AcDbObjectId& added) {
  // Removes the part between a and b. The points may come in either order but must both lie on the
  // curve within the tolerance; otherwise the result is false and the curve is unchanged.
  added = AcDbObjectId();
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, curve, AcDb::kForWrite) != Acad::eOk || !e) return false;
  const double tol = AcGeContext::gTol.equalPoint();
  // Parameters along the curve: segment index plus the share of the segment.
  std::vector<AcGePoint3d> v;
  AcDbLine* line = AcDbLine::cast(e);
  AcDbPolyline* pl = AcDbPolyline::cast(e);
  if (line) {
    v = {line->startPoint(), line->endPoint()};
  } else if (pl) {
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
      AcGePoint3d q;
      pl->getPointAt(i, q);
      v.push_back(q);
    }
  } else {
    e->close();
    return false;
  }
  auto param = [&](const AcGePoint3d& p, double& t) {
    for (size_t i = 0; i + 1 < v.size(); ++i) {
      AcGePoint3d foot;
      if (ToSegment(p, v[i], v[i + 1], &foot) > tol) continue;
      const double len = v[i].distanceTo(v[i + 1]);
      // On a polyline with vertices at x 0, 100 and 200, a point at 150 gets the parameter 1.5.
      t = static_cast<double>(i) + (len > 0.0 ? v[i].distanceTo(foot) / len : 0.0);
      return true;
    }
    return false;
  };
  double ta = 0.0, tb = 0.0;
  if (v.size() < 2 || !param(a, ta) || !param(b, tb)) {
    e->close();
    return false;
  }
  AcGePoint3d first = a, second = b;
  // Points and parameters are swapped together, so that first lies before second in the direction
  // of the curve.
  if (ta > tb) {
    std::swap(ta, tb);
    std::swap(first, second);
  }
  const double last = static_cast<double>(v.size() - 1);
  // The piece before the first point stays in the curve; the piece after the
  // second is added.
  std::vector<AcGePoint3d> before, after;
  // For a cut from 50 to 150 on vertices 0, 100 and 200, ta is 0.5 and tb 1.5: before becomes 0
  // and 50, after becomes 150 and 200. The strict comparison and the floor plus one keep a vertex
  // at the cut itself from being entered twice.
  for (size_t i = 0; static_cast<double>(i) < ta; ++i) before.push_back(v[i]);
  before.push_back(first);
  after.push_back(second);
  for (size_t i = static_cast<size_t>(std::floor(tb)) + 1; i < v.size(); ++i) after.push_back(v[i]);
  const bool keepBefore = ta > 0.0 && before.front().distanceTo(first) > tol;
  const bool keepAfter = tb < last && after.back().distanceTo(second) > tol;
  // The cut covers the whole curve. Nothing would be left to keep, so the curve is not changed and
  // the caller gets false.
  if (!keepBefore && !keepAfter) {
    e->close();
    return false;
  }
  // If a single piece remains, the original takes it whichever side it is on. added then stays
  // null although the result is true, so callers must go by the result and not by added.
  const std::vector<AcGePoint3d>& kept = keepBefore ? before : after;
  AcDbEntity* piece = nullptr;
  if (keepBefore && keepAfter) {
    if (line) {
      piece = new AcDbLine(after.front(), after.back());
    } else {
      auto* p = new AcDbPolyline;
      for (size_t i = 0; i < after.size(); ++i) p->addVertexAt(static_cast<unsigned>(i), after[i].convert2d());
      // The vertices are added in 2D, so the height and the plane have to be taken over
      // separately.
      p->setElevation(pl->elevation());
      p->setNormal(pl->normal());
      piece = p;
    }
    // Must happen before the curve is closed, as it is the model for the new piece.
    piece->setPropertiesFrom(e);
  }
  if (line) {
    line->setStartPoint(kept.front());
    line->setEndPoint(kept.back());
  } else {
    while (pl->numVerts() > 0) pl->removeVertexAt(pl->numVerts() - 1);
    for (size_t i = 0; i < kept.size(); ++i) pl->addVertexAt(static_cast<unsigned>(i), kept[i].convert2d());
  }
  e->close();
  if (piece) added = AddToModelSpace(piece);
  return true;
}

// ---- connection routes ----

AcDbObjectId& LastBranchTeeId() {
  // One id for the whole process, returned by reference: InsertBranchTee overwrites it on each
  // call that gets as far as the tee.
  static AcDbObjectId id;
  return id;
}

namespace {

double DrawingUnit() {
  VEXAROVARS* vars = KdUiVars();
  // DBL_MAX is the default that stands for a missing setting.
  const double u = vars ? vars->getDouble(L"ZEICHNUNGSEINHEIT", VST_ANY, DBL_MAX) : DBL_MAX;
  // A drawing without the unit draws in millimetres.
  return u > 0.0 && u < DBL_MAX && std::isfinite(u) ? u : 1.0;
}

// The position is relative to the start of the route. The bulge belongs to the segment that begins
// at this vertex, so an arc is set on its first point.
struct Vertex {
  AcGeVector3d at;
  double bulge = 0.0;
};

// The polyline is not in the database yet and belongs to the caller. It is flat, at the height of
// the start point.
AcDbPolyline* MakeRoute(const std::vector<Vertex>& vertices, const AcGePoint3d& p, const AcDbObjectId* layer) {
  auto* pl = new AcDbPolyline;
  unsigned n = 0;
  for (const Vertex& v : vertices) pl->addVertexAt(n++, AcGePoint2d(p.x + v.at.x, p.y + v.at.y), v.bulge);
  pl->setElevation(p.z);
  if (layer && !layer->isNull()) pl->setLayer(*layer);
  return pl;
}

}  // namespace

AcDbPolyline* BuildConnectionRoute(const AcGePoint3d& p, const AcGePoint3d& q, double level,
                                   const AcDbObjectId* layer) {
  // The route has three legs: along y to the level, along x, and along y to q. From (0, 0) to
  // (400, 100) with level 300 and a unit of 1 the corners are (0, 300) and (400, 300), and with
  // radius 50 the vertices are (0, 0), (0, 250), (50, 300), (350, 300), (400, 250) and (400, 100).
  if (p.distanceTo(q) <= kTiny) return nullptr;
  const double u = DrawingUnit(), R = 50.0 * u, smallest = 10.0 * u;
  const AcGeVector3d A(0, level - p.y, 0), B(q.x - p.x, 0, 0), C(0, q.y - level, 0);
  auto radius = [&](const AcGeVector3d& x, const AcGeVector3d& y, bool& rounded) {
    double r = R;
    rounded = true;
    if (x.length() < R || y.length() < R) {
      // The shorter leg limits the radius. In a drawing with unit 1 a leg of 30 gives radius 30,
      // while a leg of 8 gives a square corner. A leg of length 0 is thus never rounded, so no
      // direction is asked of it below.
      r = std::min(x.length(), y.length());
      rounded = r > smallest;
    }
    return r;
  };
  bool round1 = false, round2 = false;
  double r1 = radius(A, B, round1), r2 = radius(B, C, round2);
  // Both bends share the middle leg: together they take no more than it,
  // or the route would double back on itself.
  if (round1 && round2 && r1 + r2 > B.length()) {
    // With a middle leg of 60 two radii of 50 become 30 each and stay rounded. With one of 18 each
    // gets 9, which is below the smallest radius, and both corners turn square.
    r1 = std::min(r1, B.length() / 2.0);
    r2 = std::min(r2, B.length() / 2.0);
    round1 = r1 > smallest;
    round2 = r2 > smallest;
  }
  // The bulge is the tangent of a quarter of the arc's angle; for a right angle that is tan 22.5
  // degrees, or the root of 2 minus 1.
  const double bulge = std::sqrt(2.0) - 1.0;
  double b1 = bulge, b2 = bulge;
  // A negative bulge bends clockwise. Going up and then right, or down and then left, is such a
  // turn; the other two cases keep the positive sign.
  if ((A.y < 0 && B.x < 0) || (A.y > 0 && B.x > 0)) b1 = -b1;
  if ((B.x < 0 && C.y > 0) || (B.x > 0 && C.y < 0)) b2 = -b2;
  // The two corners relative to p. An arc begins one radius before its corner and ends one radius
  // after it.
  const AcGeVector3d K1 = A, K2 = A + B;
  std::vector<Vertex> v{{AcGeVector3d()}};
  if (round1) {
    v.push_back({K1 - fitgeo::Unit(A) * r1, b1});
    v.push_back({K1 + fitgeo::Unit(B) * r1});
  } else {
    v.push_back({K1});
  }
  if (round2) {
    v.push_back({K2 - fitgeo::Unit(B) * r2, b2});
    v.push_back({K2 + fitgeo::Unit(C) * r2});
  } else {
    v.push_back({K2});
  }
  v.push_back({K2 + C});
  return MakeRoute(v, p, layer);
}

void DrawConnectionRoute(AcDbObjectId& out, const AcGePoint3d& p, const AcGePoint3d& q, double level,
                         const AcDbObjectId* layer) {
  out = AcDbObjectId();
  // Coinciding points give no polyline, and out stays null.
  if (AcDbPolyline* pl = BuildConnectionRoute(p, q, level, layer)) out = ObjektEinfuegen(pl);
}

void DrawSteppedConnectionRoute(AcDbObjectId& out, const AcGePoint3d& p, const AcGePoint3d& q, double level1,
                                double stepX, double level2, const AcDbObjectId* layer) {
  out = AcDbObjectId();
  if (p.distanceTo(q) <= kTiny) return;
  const double R = 50.0 * DrawingUnit();
  // The legs run to level1, across to stepX, on to level2, across to q.x and finally to q.y. Their
  // sum is the offset from p to q, whatever the levels and the step.
  const AcGeVector3d legs[5] = {AcGeVector3d(0, level1 - p.y, 0), AcGeVector3d(stepX - p.x, 0, 0),
                                AcGeVector3d(0, level2 - level1, 0), AcGeVector3d(q.x - stepX, 0, 0),
                                AcGeVector3d(0, q.y - level2, 0)};
  double b = std::sqrt(2.0) - 1.0;
  if (q.x < p.x) b = -b;
  // One sign for each bend. They belong to a route that goes down, right, up, right and down; with
  // q to the left of p the picture is mirrored and the signs change.
  const double bulges[4] = {b, b, -b, -b};
  // Legs of length 0 have no direction: they are dropped with the bends
  // beside them. The first three bends keep their radius, the fourth takes
  // no more than the last leg.
  std::vector<AcGeVector3d> kept;
  std::vector<int> index;
  for (int i = 0; i < 5; ++i)
    if (legs[i].length() > kTiny) {
      kept.push_back(legs[i]);
      // The original number of the leg is kept, because the choice of bulge and the rule for the
      // last leg depend on it once others have been dropped.
      index.push_back(i);
    }
  std::vector<Vertex> v{{AcGeVector3d()}};
  AcGeVector3d corner;
  for (size_t i = 0; i + 1 < kept.size(); ++i) {
    corner += kept[i];
    // Two kept legs in one direction meet without a bend.
    const AcGeVector3d d1 = fitgeo::Unit(kept[i]), d2 = fitgeo::Unit(kept[i + 1]);
    // The legs are parallel to an axis, so the product is 0 at a bend and 1 or -1 otherwise. With
    // level1 equal to level2 the third leg is dropped, the two legs along x meet, and a plain
    // vertex is enough.
    if (std::fabs(d1.dotProduct(d2)) > 0.5) {
      v.push_back({corner});
      continue;
    }
    const double r = index[i + 1] == 4 ? std::min(R, kept[i + 1].length()) : R;
    v.push_back({corner - d1 * r, bulges[std::min(index[i], 3)]});
    v.push_back({corner + d2 * r});
  }
  if (!kept.empty()) v.push_back({corner + kept.back()});
  out = ObjektEinfuegen(MakeRoute(v, p, layer));
}

// ---- helpers of connecting components ----

bool FindClosestPair(const std::vector<ConnTypes::tAttrData>& a, const std::vector<ConnTypes::tAttrData>& b, int& i,
                     int& j) {
  // Both indexes stay -1 if one of the lists is empty, and the result is then false. Of pairs at
  // the same distance the first one found is kept.
  i = j = -1;
  double best = DBL_MAX;
  for (size_t x = 0; x < a.size(); ++x)
    for (size_t y = 0; y < b.size(); ++y) {
      const double d = a[x].position.distanceTo(b[y].position);
      if (d < best) {
        best = d;
        i = static_cast<int>(x);
        j = static_cast<int>(y);
      }
    }
  return i >= 0;
}

// An empty list gives -1, so a caller that uses the result as an index must check the list first,
// as InsertIntoLine does by asking for two points.
int FindNearestPoint(const std::vector<ConnTypes::tAttrData>& points, const AcGePoint3d& p) {
  if (points.empty()) return -1;
  int best = 0;
  for (size_t i = 1; i < points.size(); ++i)
    if (points[i].position.distanceTo(p) < points[best].position.distanceTo(p)) best = static_cast<int>(i);
  return best;
}

bool NearestPointOnCurve(const std::vector<ConnTypes::tAttrData>& points, const AcDbObjectId& curve, int& index,
                         AcGePoint3d& onCurve) {
  std::vector<AcGePoint3d> v;
  // Unlike NearestSegment this accepts lines as well. A curve with a single vertex has no segment,
  // so index stays -1 and the result is false.
  if (!CurveVertices(curve, v, true) || v.empty()) return false;
  double best = DBL_MAX;
  index = -1;
  for (size_t i = 0; i < points.size(); ++i)
    for (size_t s = 0; s + 1 < v.size(); ++s) {
      AcGePoint3d foot;
      const double d = ToSegment(points[i].position, v[s], v[s + 1], &foot);
      if (d < best) {
        best = d;
        index = static_cast<int>(i);
        onCurve = foot;
      }
    }
  return index >= 0;
}

// In x and y the bounds themselves are outside: for a box from 0 to 10 a point at 10 is not in it.
bool IsPointInExtents(const AcDbExtents& ext, const AcGePoint3d& p) {
  const AcGePoint3d& lo = ext.minPoint();
  const AcGePoint3d& hi = ext.maxPoint();
  // Flat geometry has equal z bounds: a point on them counts as inside.
  return lo.x < p.x && p.x < hi.x && lo.y < p.y && p.y < hi.y && lo.z <= p.z && p.z <= hi.z;
}

bool IsManifoldBlockName(const wchar_t* name) {
  // The first letter is a quick test that rules out most names before the string is copied; it
  // asks for a capital V.
  if (!name || name[0] != L'V') return false;
  const CString n = Upper(CString(name));
  for (const wchar_t* prefix : {L"VV_", L"V3_", L"VDV_", L"VDVH_"})
    if (n.Find(prefix) == 0) return true;
  return false;
}

bool IsManifoldBlock(const AcDbObjectId& reference) {
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, reference, AcDb::kForRead) != Acad::eOk || !ref) return false;
  ref->close();
  return IsManifoldBlockName(getBlockname(reference).GetString());
}

// Without the application object the folder is relative to the current directory.
CString FittingsFolder() {
  CApp* app = KdUiApp();
  return app ? app->GetImageFolder() + L"Fittings\\" : CString(L"Fittings\\");
}

void InsertSocket(AcDbObjectId& out, const AcGePoint3d& position, double rotation, double scale,
                  const AcDbObjectId& layer) {
  const double s = scale / 26.25;
  AcDbBlockTableRecord* ms = nullptr;
  out = AcDbObjectId();
  const AcDbObjectId block = BlockDefLoad(FittingsFolder() + L"Dose.dwg", CString());
  if (block.isNull() || GetSpaceRecord(ms) != Acad::eOk) return;
  // Inserted without rotation and turned afterwards, since SetBlockRotation moves the attributes
  // along with the block.
  VexaroInsert(out, block, layer, position, 0.0, AcGeScale3d(s), AcGeVector3d::kZAxis, ms);
  ms->close();
  double turned = 0.0;
  if (!out.isNull() && rotation != 0.0) SetBlockRotation(out, rotation, position, turned);
}

// Attributes are entities with their own position and do not follow when the rotation of the
// reference is set. They are turned about base by the difference to the present angle, from 30 to
// 90 degrees by 60. ReadAttrData takes connection points from these positions, so without this
// step routes would end at the old places.
bool SetBlockRotation(const AcDbObjectId& reference, double rotation, const AcGePoint3d& base, double& turnedBy) {
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, reference, AcDb::kForWrite) != Acad::eOk || !ref) return false;
  turnedBy = rotation - ref->rotation();
  for (const AcDbObjectId& id : ref->attributeIds()) {
    AcDbAttribute* a = nullptr;
    if (acdbOpenObject(a, id, AcDb::kForWrite) != Acad::eOk || !a) continue;
    // The attribute "TYP" keeps its position.
    if (a->tag() != L"TYP") a->setPosition(VxRot1Point(a->position(), base, turnedBy));
    a->close();
  }
  ref->setRotation(rotation);
  ref->close();
  return true;
}

// The attribute belongs to its block reference, whose rotation is read. If either cannot be
// opened, rotation is left as it was.
bool GetOwnerRotation(const AcDbObjectId& attribute, double& rotation) {
  AcDbObject* a = nullptr;
  if (acdbOpenObject(a, attribute, AcDb::kForRead) != Acad::eOk || !a) return false;
  const AcDbObjectId owner = a->ownerId();
  a->close();
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, owner, AcDb::kForRead) != Acad::eOk || !ref) return false;
  rotation = ref->rotation();
  ref->close();
  return true;
}

// Swaps the block for the one with add more outlets, found by counting up the number in its name.
// The old reference is erased after the new one has been inserted, so on failure the drawing keeps
// the old manifold and reference its id.
bool ReplaceManifoldBlock(AcDbObjectId& reference, int add) {
  if (add < 1) return false;
  const CString name = getBlockname(reference);
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, reference, AcDb::kForWrite) != Acad::eOk || !ref) return false;
  const int k = name.Find(L'_');
  if (k < 0 || name.GetLength() < k + 2) {
    ref->close();
    return false;
  }
  // The prefix reaches one character past the underscore and the rest is the number: "VV_H03"
  // splits into "VV_H" and 3, and with add 1 the file is "VV_H04.dwg". A name that ends with the
  // prefix counts from 0.
  const CString prefix = name.Left(k + 2);
  // A bare prefix only: the file stays in the fittings folder.
  if (prefix.Find(L'\\') >= 0 || prefix.Find(L'/') >= 0 || prefix.Find(L"..") >= 0) {
    ref->close();
    return false;
  }
  const int n = _wtoi(name.Mid(k + 2).GetString()) + add;
  CString file;
  file.Format(L"%s%02d.dwg", prefix.GetString(), n);
  const AcDbObjectId block = BlockDefLoad(FittingsFolder() + file, CString());
  AcDbObjectId added;
  if (!block.isNull()) {
    AcDbBlockTableRecord* ms = nullptr;
    if (GetSpaceRecord(ms) == Acad::eOk) {
      // Layer, position, rotation, scale and normal come from the old block, so outlets at the
      // same place in both blocks keep their position. ExtendManifold needs this to find the
      // occupied ones again.
      VexaroInsert(added, block, ref->layerId(), ref->position(), ref->rotation(), ref->scaleFactors(), ref->normal(),
                   ms);
      ms->close();
    }
  }
  if (added.isNull()) {
    ref->close();
    return false;
  }
  ref->erase();
  ref->close();
  // The caller's id now names the new block; other copies of the old id point to an erased entity.
  reference = added;
  return true;
}
