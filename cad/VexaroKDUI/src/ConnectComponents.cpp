// Connecting components through the connection table: sockets at socket
// points, routes between the nearest free points, branch tees onto pipes,
// components fitted into lines and manifolds grown by an outlet.
#include <cfloat>
#include <climits>
#include <cmath>

#include "VexaroKDUI/App.h"
#include "VexaroKDUI/FittingInserter.h"
#include "VexaroKDUI/MediaKeyTable.h"
#include "arx/dbents.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Curves.h"
#include "cadcommon/Entities.h"
#include "cadcommon/VexaroVars.h"

// Keeps one socket per socket point: m_sockets maps the attribute id to the block inserted for it,
// and a later call returns that block. Rotation and layer therefore count on the call that inserts
// and are ignored afterwards. When out stays null nothing is stored, so the next call tries again.
AcDbObjectId& CMediaKeyTable::GetSocket(AcDbObjectId& out, const ConnTypes::tAttrData& point, double rotation,
                                        const AcDbObjectId& layer) {
  const auto known = m_sockets.find(point.id);
  if (known != m_sockets.end()) {
    out = known->second;
    return out;
  }
  InsertSocket(out, point.position, rotation, m_socketScale, layer);
  if (!out.isNull()) {
    RememberInserted(out);
    m_sockets[point.id] = out;
  }
  return out;
}

// Each end becomes a list of candidates: a socket point gives the points of its socket, another
// point stands for itself. The closest pair across both lists is routed and marked occupied. With
// an empty list or no route, out stays null and nothing is marked.
void CMediaKeyTable::ConnectPoints(AcDbObjectId& out, const ConnTypes::tAttrData& a, const ConnTypes::tAttrData& b,
                                   double level, const AcDbObjectId& layer, double x, double level2) {
  out = AcDbObjectId();
  // Points of 3D connections carry no attribute id, so two null ids do not mean the same point.
  if (a.id == b.id && !a.id.isNull()) return;
  PointList sides[2];
  const ConnTypes::tAttrData* points[2] = {&a, &b};
  for (int s = 0; s < 2; ++s) {
    const ConnTypes::tAttrData& p = *points[s];
    if (p.isSocketPoint) {
      double r = 0.0;
      if (!GetOwnerRotation(p.id, r)) r = 0.0;
      AcDbObjectId socket;
      GetSocket(socket, p, r, layer);
      // A socket that could not be placed leaves this side empty; the pair search below then fails
      // and nothing is drawn.
      if (!socket.isNull()) GetConnectionPoints(socket, ConnTypes::kWaterGroup, 0, sides[s]);
    } else {
      sides[s].push_back(p);
    }
  }
  int i = -1, j = -1;
  if (!FindClosestPair(sides[0], sides[1], i, j)) return;
  const ConnTypes::tAttrData& p = sides[0][i];
  const ConnTypes::tAttrData& q = sides[1][j];
  // Zero for both x and level2 selects the route with a single level; if either is set, the route
  // steps at x from level to level2.
  if (x == 0.0 && level2 == 0.0)
    DrawConnectionRoute(out, p.position, q.position, level, &layer);
  else
    DrawSteppedConnectionRoute(out, p.position, q.position, level, x, level2, &layer);
  if (!out.isNull()) {
    // The marks go on the points where the route ends. For a socket point that is a point of the
    // socket, not the attribute the socket sits on.
    SetOccupied(p, 1);
    SetOccupied(q, 1);
  }
}

// The point, or the points of its socket, compete for the smallest distance to the line.
// InsertBranchTee starts the branch at the winner and finds the junction from that position.
void CMediaKeyTable::ConnectPointToLine(AcDbObjectId& out, const ConnTypes::tAttrData& point, const AcDbObjectId& line,
                                        const AcDbObjectId& layer) {
  out = AcDbObjectId();
  PointList candidates;
  if (point.isSocketPoint) {
    AcDbObjectId socket;
    GetSocket(socket, point, 3.14159265358979323846 / 2.0, layer);
    if (!socket.isNull()) GetConnectionPoints(socket, ConnTypes::kWaterGroup, 0, candidates);
  } else {
    candidates.push_back(point);
  }
  int index = -1;
  AcGePoint3d on;
  if (!NearestPointOnCurve(candidates, line, index, on)) return;
  InsertBranchTee(out, candidates[index], line, &layer);
}

// Joins the two sides of one component through their sockets. It needs exactly two matching
// points, both of them socket points: one of another kind is skipped, its list stays empty and the
// pair search fails.
void CMediaKeyTable::ConnectThroughComponent(AcDbObjectId& out, const AcDbObjectId& component, int wanted, double level,
                                             const AcDbObjectId& layer) {
  out = AcDbObjectId();
  PointList points;
  GetConnectionPoints(component, wanted, 0, points);
  if (points.size() != 2) return;
  PointList lists[2];
  for (int s = 0; s < 2; ++s) {
    if (!points[s].isSocketPoint) continue;
    AcDbObjectId socket;
    GetSocket(socket, points[s], 0.0, layer);
    if (!socket.isNull()) GetConnectionPoints(socket, ConnTypes::kWaterGroup, 0, lists[s]);
  }
  int i = -1, j = -1;
  if (!FindClosestPair(lists[0], lists[1], i, j)) return;
  const ConnTypes::tAttrData p = lists[0][i], q = lists[1][j];
  ConnectPoints(out, p, q, level, layer, 0.0, 0.0);
  if (!out.isNull()) {
    SetOccupied(p, 1);
    SetOccupied(q, 1);
  }
}

// The id a is a copy because ExtendManifold may replace the block and store the new id in it; the
// id held by the caller then names an erased reference. out is set at the very end, so a null
// result means no route.
void CMediaKeyTable::ConnectEntities(AcDbObjectId& out, AcDbObjectId a, const AcDbObjectId& b, bool aFirst, int wanted,
                                     double level, const AcDbObjectId& layer) {
  out = AcDbObjectId();
  if (a == b) return;
  if ((PipeTypeOfEntity(a) & wanted) == 0 || (PipeTypeOfEntity(b) & wanted) == 0) return;
  PointList fa, fb;
  GetFreeConnectionPoints(a, wanted, IsPortOnlyEntity(a), fa);
  GetFreeConnectionPoints(b, wanted, IsPortOnlyEntity(b), fb);
  // A manifold without a free point is grown by one outlet. Its points must be read again, since
  // the new block brings its own attributes.
  if (fa.empty() && ExtendManifold(a)) GetFreeConnectionPoints(a, wanted, IsPortOnlyEntity(a), fa);
  PointList& first = aFirst ? fa : fb;
  PointList& second = aFirst ? fb : fa;
  int i = -1, j = -1;
  if (!FindClosestPair(first, second, i, j)) return;
  AcDbObjectId r;
  ConnectPoints(r, first[i], second[j], level, layer, 0.0, 0.0);
  if (r.isNull()) return;
  // fb was read before the route was drawn, so a size of 2 means both points of b were free until
  // now. The second one is then reached through the component.
  if (fb.size() == 2 && getBlockname(b) == L"S_63") {
    AcDbObjectId through;
    ConnectThroughComponent(through, b, wanted, level, layer);
  }
  out = r;
}

void CMediaKeyTable::ConnectComponents(AcDbObjectId& out, const AcDbObjectId& a, const AcDbObjectId& b, int wanted,
                                       double level, const AcDbObjectId& layer) {
  out = AcDbObjectId();
  if (a == b) return;
  for (const AcDbObjectId& side : {a, b}) {
    const int t = PipeTypeOfEntity(side);
    // An entity whose type is exactly kPort names no medium and is accepted for whatever is
    // wanted; other types must share a bit with it.
    if ((t & wanted) == 0 && t != ConnTypes::kPort) return;
  }
  PointList fa, fb;
  GetFreeConnectionPoints(a, wanted, IsPortOnlyEntity(a), fa);
  if (fa.empty() && IsManifoldBlock(a)) return ConnectEntities(out, a, b, true, wanted, level, layer);
  GetFreeConnectionPoints(b, wanted, IsPortOnlyEntity(b), fb);
  // ConnectEntities grows its first entity, so b goes there when b is the full manifold. Passing
  // false for aFirst keeps the points of a at the start of the route.
  if (fb.empty() && IsManifoldBlock(b)) return ConnectEntities(out, b, a, false, wanted, level, layer);
  int i = -1, j = -1;
  if (!FindClosestPair(fa, fb, i, j)) return;
  AcDbObjectId r;
  ConnectPoints(r, fa[i], fb[j], level, layer, 0.0, 0.0);
  if (r.isNull()) return;
  AcDbObjectId through;
  if (fa.size() == 2 && getBlockname(a) == L"S_63") ConnectThroughComponent(through, a, wanted, level, layer);
  if (fb.size() == 2 && getBlockname(b) == L"S_63") ConnectThroughComponent(through, b, wanted, level, layer);
  out = r;
}

// The replacement has new attribute ids, so the occupied marks cannot be carried over by id. The
// positions of the marked points are noted before the old block is erased, and points of the new
// block at the same positions are marked again.
bool CMediaKeyTable::ExtendManifold(AcDbObjectId& manifold) {
  PointList points;
  GetConnectionPoints(manifold, ConnTypes::kWaterGroup, 1, points);
  std::vector<AcGePoint3d> occupied;
  for (const ConnTypes::tAttrData& p : points)
    if (m_occupied.count(p.id)) occupied.push_back(p.position);
  if (!ReplaceManifoldBlock(manifold, 1)) return false;
  GetConnectionPoints(manifold, ConnTypes::kWaterGroup, 1, points);
  for (const ConnTypes::tAttrData& p : points)
    for (const AcGePoint3d& q : occupied)
      if (p.position.isEqualTo(q)) SetOccupied(p, 1);
  return true;
}

// Opens a gap in the curve between the two connection points of the component. The points nearest
// to the start and end of the affected segment become the edges of the gap; the curve keeps one
// piece and newLine takes the other, if there is one.
bool CMediaKeyTable::InsertIntoLine(const AcDbObjectId& component, const AcDbObjectId& curveId, AcDbObjectId& newLine) {
  newLine = AcDbObjectId();
  tCurve curve;
  if (!curve.Read(curveId)) return false;
  PointList points;
  GetConnectionPoints(component, ConnTypes::kAny, 1, points);
  if (points.size() < 2) return false;
  AcGePoint3d s = curve.points.front(), e = curve.points.back();
  AcGePoint3d at;
  if (!GetBlockRefPos(component, at)) return false;
  AcDbEntity* ent = nullptr;
  bool polyline = false;
  if (acdbOpenObject(ent, curveId, AcDb::kForRead) == Acad::eOk && ent) {
    polyline = AcDbPolyline::cast(ent) != nullptr;
    ent->close();
  }
  tLineSeg nearest;
  // In a polyline just the segment nearest to the insertion point counts, so that the size check
  // and the choice of points use that segment and not the whole run.
  if (polyline && NearestSegment(curveId, at, nearest)) {
    s = nearest.start;
    e = nearest.end;
  }
  int i = FindNearestPoint(points, s), j = FindNearestPoint(points, e);
  // One point nearest to both ends is accepted if the component covers an end of the segment;
  // otherwise it does not lie across the line.
  if (i == j) {
    AcDbEntity* c = nullptr;
    AcDbExtents ext;
    if (acdbOpenObject(c, component, AcDb::kForRead) != Acad::eOk || !c) return false;
    c->getGeomExtents(ext);
    c->close();
    if (!IsPointInExtents(ext, s) && !IsPointInExtents(ext, e)) return false;
  }
  AcGePoint3d a = points[i].position, b = points[j].position;
  const double dp = a.distanceTo(b), dl = s.distanceTo(e);
  // A component nearly as long as the segment is shrunk until its points span 65 percent of it.
  // With a segment of 100 and points 90 apart the ratio is 1.11, the factor 0.72 and the new span
  // 65. The test on dp also prevents a division by zero when both points coincide.
  if (dp > 0.0 && dl / dp < 1.25) {
    AcDbEntity* c = nullptr;
    if (acdbOpenObject(c, component, AcDb::kForWrite) == Acad::eOk && c) {
      c->transformBy(AcGeMatrix3d::scaling(0.65 * dl / dp, at));
      c->close();
    }
    // Scaling changed the block, so the positions read earlier no longer hold.
    GetConnectionPoints(component, ConnTypes::kAny, 1, points);
    if (points.size() < 2) return false;
    i = FindNearestPoint(points, s);
    j = FindNearestPoint(points, e);
    a = points[i].position;
    b = points[j].position;
  }
  AcDbLine* line = nullptr;
  if (acdbOpenObject(line, curveId, AcDb::kForRead) == Acad::eOk && line) {
    // The rest beyond b is added while the original is still open as the model for its properties.
    // If b lies at or past the end there is no rest, and the line is merely shortened to a.
    if (s.distanceTo(b) < dl) AddLineLike(newLine, b, e, line);
    line->close();
    curve.points.back() = a;
    return curve.Write();
  }
  return CutCurveBetween(curveId, a, b, newLine);
}

// ---- branch tee ----

void CMediaKeyTable::InsertBranchTee(AcDbObjectId& out, const ConnTypes::tAttrData& branchEnd,
                                     const AcDbObjectId& mainPipe, const AcDbObjectId* layer) {
  out = AcDbObjectId();
  AcGePoint3d junction;
  // The junction has the same x as the branch end, so the branch runs parallel to the y axis in
  // plan.
  if (!IntersectPolylineWithPlaneX(mainPipe, branchEnd.position, junction)) return;
  VEXAROVARS* vars = KdUiVars();
  const int type = vars ? vars->getInt(L"VX3D_ZEICHNUNGSTYP", VST_ANY, INT_MAX) : INT_MAX;
  // Without the setting type is INT_MAX, which ends the call here before anything is drawn.
  if (type != 1 && type != 4) return;
  const AcDbObjectId branchLayer = layer ? *layer : AcDbObjectId();
  const bool iso = type == 4;
  AcDbObjectId branch;
  if (iso) {
    AddLineOnLayer(branch, branchEnd.position, junction, layer);
  } else {
    auto* pl = new AcDbPolyline;
    pl->addVertexAt(0, branchEnd.position.convert2d());
    pl->addVertexAt(1, junction.convert2d());
    pl->setElevation(branchEnd.position.z);
    if (!branchLayer.isNull()) pl->setLayer(branchLayer);
    branch = ObjektEinfuegen(pl);
  }
  if (branch.isNull()) return;
  SetOccupied(branchEnd, 1);
  const CString file = FittingsFolder() + (iso ? L"FIT_TF_ISO45.dwg" : L"FIT_TF.dwg");
  double fitScale = vars ? vars->getDouble(L"FITSCALE", VST_ANY, DBL_MAX) : DBL_MAX;
  // A drawing without the setting takes the plug-in's default size.
  if (!(fitScale > 0.0) || fitScale == DBL_MAX || !std::isfinite(fitScale)) fitScale = ToolDouble(L"FITSCALE");
  const double scale = fitScale * m_drawingUnit;
  AcDbObjectId teeLayer;
  GetEntityLayer(teeLayer, mainPipe, branchLayer);
  const AcDbObjectId block = BlockDefLoad(file, CString());
  AcDbObjectId tee;
  if (!block.isNull()) {
    AcDbBlockTableRecord* ms = nullptr;
    if (GetSpaceRecord(ms) == Acad::eOk) {
      VexaroInsert(tee, block, teeLayer, junction, 0.0, AcGeScale3d(scale), AcGeVector3d::kZAxis, ms);
      ms->close();
    }
  }
  // Stored even when null, so that a failed insertion does not leave the tee of an earlier call
  // behind.
  LastBranchTeeId() = tee;
  if (!tee.isNull()) {
    tLineSeg seg;
    if (!iso && NearestSegment(branch, junction, seg)) {
      AcDbBlockReference* ref = nullptr;
      const AcGeVector3d b = seg.end - seg.start;
      if (!b.isZeroLength() && acdbOpenObject(ref, tee, AcDb::kForWrite) == Acad::eOk && ref) {
        const AcGeVector3d x = AcGeVector3d::kXAxis;
        AcGeVector3d y = x;
        y.rotateBy(3.14159265358979323846 / 2.0, AcGeVector3d::kZAxis);
        // The vector -b points from the junction to the branch end. For an end at y 50 and a
        // junction at y 20 it is (0, 30), the cross product has a positive z and y stays; for an
        // end at y -5 z is negative and y is turned over, which keeps the axes right-handed.
        AcGeVector3d z = x.crossProduct(-b).normal();
        // The branch along y from the junction: the tee is mirrored in plan
        // for a branch below the main pipe.
        if (z.z < 0) y = -y;
        AcGeMatrix3d m;
        m.setToAlignCoordSys(junction, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, junction, x, y,
                             z);
        ref->transformBy(m);
        ref->close();
      }
    }
    PointList points;
    GetConnectionPoints(tee, ConnTypes::kPort, 1, points);
    // The branch was drawn up to the junction in the middle of the tee. Its last point is pulled
    // back to port P2 so that it ends at the fitting.
    const int p2 = FindAttrDataByTag(points, L"P2");
    if (p2 >= 0) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, branch, AcDb::kForWrite) == Acad::eOk && e) {
        if (AcDbPolyline* pl = AcDbPolyline::cast(e))
          pl->setPointAt(pl->numVerts() - 1, points[p2].position.convert2d());
        else if (AcDbLine* l = AcDbLine::cast(e))
          l->setEndPoint(points[p2].position);
        e->close();
      }
      SetOccupied(points[p2], 1);
    }
    RefreshFittingMarkers(tee);
    RememberInserted(tee);
  }
  // The branch is returned even if the tee could not be inserted.
  out = branch;
}

void CMediaKeyTable::AddLineOnLayer(AcDbObjectId& out, const AcGePoint3d& from, const AcGePoint3d& to,
                                    const AcDbObjectId* layer) {
  AddLineByLayer(out, from, to, layer ? *layer : AcDbObjectId());
  if (!out.isNull()) RememberInserted(out);
}

void CMediaKeyTable::AddLineLike(AcDbObjectId& out, const AcGePoint3d& from, const AcGePoint3d& to,
                                 const AcDbEntity* model) {
  AddLineWithProperties(out, from, to, model);
  if (!out.isNull()) RememberInserted(out);
}
