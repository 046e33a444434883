// Extents and block contours.
#include <vector>

#include "RodevuzeCADWrapper.h"
#include "base3d/objects/vxDbContourArea.h"
#include "wrapper/NetObjectAccess.h"

using netobj::Opened;
using netobj::toVx;

namespace {

// Measures drawing objects as boxes and reads the outline points of a block. For extents, a handle
// is opened for read and its type picks the path: the three kinds of polyline yield one box per
// segment, other entities at most one box, and Add puts each box into both the list and the
// running total. Boxes lie on z = 0, except those of a contour area, which keep their heights. The
// outline path copies transform and definition id from the reference, then reads points from the
// definition's first entity.
vxBaseExtents Flat(const AcDbExtents& e) {
  vxBaseExtents b(toVx(e.minPoint()), toVx(e.maxPoint()));
  b.minPoint.z = 0.0;
  b.maxPoint.z = 0.0;
  return b;
}

vxBaseExtents FlatSegment(const AcGePoint3d& a, const AcGePoint3d& b) {
  AcDbExtents e;
  e.addPoint(a);
  e.addPoint(b);
  return Flat(e);
}

// The distance is taken in space, before flattening: a line from (1,2,0) to (1,2,3) has length 3
// and still gets a box, though that box is flattened to a single point.
bool IsDegenerate(const AcDbExtents& e) { return e.minPoint().distanceTo(e.maxPoint()) <= 1e-10; }

void Add(vxBaseExtents& total, vxBaseExtentsArray& boxes, const vxBaseExtents& box) {
  boxes.Add(box);
  total.addExt(box);
}

// One flat box per segment between consecutive points.
void AddSegments(vxBaseExtents& total, vxBaseExtentsArray& boxes, const std::vector<AcGePoint3d>& pts) {
  // The test i + 1 < size keeps an empty list out, where size() - 1 would wrap around; n points
  // give n - 1 boxes, one point gives none.
  for (size_t i = 0; i + 1 < pts.size(); ++i) Add(total, boxes, FlatSegment(pts[i], pts[i + 1]));
}

}  // namespace

// Neither total nor boxes is cleared, so calls for several objects add up. True says that the
// handle opened, not that a box was added: a point also answers true.
bool RodevuzeCADWrapper::getObjectExtents(const CString& handle, vxBaseExtents& total, vxBaseExtentsArray& boxes,
                                          bool plainExtentsFirst) {
  Opened<AcDbEntity> ent(netobj::resolve(handle), AcDb::kForRead);
  if (!ent) return false;
  AcDbExtents ext;
  if (auto* ref = ent.as<AcDbBlockReference>()) {
    Acad::ErrorStatus es = plainExtentsFirst ? ref->getGeomExtents(ext) : ref->geomExtentsBestFit(ext);
    if (es != Acad::eOk) es = plainExtentsFirst ? ref->geomExtentsBestFit(ext) : ref->getGeomExtents(ext);
    if (es == Acad::eOk) Add(total, boxes, Flat(ext));
  } else if (auto* line = ent.as<AcDbLine>()) {
    if (line->getGeomExtents(ext) == Acad::eOk && !IsDegenerate(ext)) Add(total, boxes, Flat(ext));
  } else if (ent.as<AcDbPoint>()) {
    // a point takes no space
  } else if (auto* lw = ent.as<AcDbPolyline>()) {
    std::vector<AcGePoint3d> pts;
    for (unsigned i = 0; i < lw->numVerts(); ++i) {
      AcGePoint3d p;
      if (lw->getPointAt(i, p) == Acad::eOk) pts.push_back(p);
    }
    AddSegments(total, boxes, pts);
  } else if (auto* p2 = ent.as<AcDb2dPolyline>()) {
    std::vector<AcGePoint3d> pts;
    for (const auto& vid : p2->vertexIds(false)) {
      Opened<AcDb2dVertex> v(vid, AcDb::kForRead);
      if (v) pts.push_back(p2->vertexPosition(*v.get()));
    }
    AddSegments(total, boxes, pts);
  } else if (auto* p3 = ent.as<AcDb3dPolyline>()) {
    std::vector<AcGePoint3d> pts;
    for (const auto& vid : p3->vertexIds(false)) {
      Opened<AcDb3dPolylineVertex> v(vid, AcDb::kForRead);
      if (v) pts.push_back(v->position());
    }
    AddSegments(total, boxes, pts);
  } else if (auto* area = ent.as<vxDbContourArea>()) {
    if (area->getGeomExtents(ext) == Acad::eOk)
      Add(total, boxes, vxBaseExtents(toVx(ext.minPoint()), toVx(ext.maxPoint())));
  } else {
    if (ent->getGeomExtents(ext) == Acad::eOk && !IsDegenerate(ext)) Add(total, boxes, Flat(ext));
  }
  return true;
}

// The outline of the block comes from the first entity of its definition,
// placed by the reference's block transform. That transform already takes
// the definition's base point into account, so the points are not moved by
// it a second time.
bool RodevuzeCADWrapper::getBlockContours(const CString& handle, vxBasePoint3dArray& points, bool offsetMode,
                                          double depth, double length) {
  points.RemoveAll();
  AcGeMatrix3d xf;
  AcDbObjectId defId;
  {
    Opened<AcDbBlockReference> ref(netobj::resolve(handle), AcDb::kForRead);
    if (!ref) return false;
    xf = ref->blockTransform();
    defId = ref->blockTableRecord();
  }
  // Both points start in block coordinates: depth 50 and length 1000 make (0,0,-50) and
  // (1000,0,-50), then xf places them. The definition is not opened for this.
  if (offsetMode) {
    AcGePoint3d a(0, 0, -depth), b(length, 0, -depth);
    points.Add(toVx(a.transformBy(xf)));
    points.Add(toVx(b.transformBy(xf)));
    return true;
  }
  AcDbObjectId first;
  {
    Opened<AcDbBlockTableRecord> def(defId, AcDb::kForRead);
    if (!def) return false;
    AcDbObjectIdArray ids = def->entityIds(true);
    if (ids.empty()) return false;
    first = ids.front();
  }
  Opened<AcDbEntity> ent(first, AcDb::kForRead);
  if (!ent) return false;
  // Stays empty for an entity that is no polyline, and the function then answers false.
  std::vector<AcGePoint3d> raw;
  if (auto* p3 = ent.as<AcDb3dPolyline>()) {
    for (const auto& vid : p3->vertexIds(false)) {
      Opened<AcDb3dPolylineVertex> v(vid, AcDb::kForRead);
      if (v) raw.push_back(v->position());
    }
  } else if (auto* lw = ent.as<AcDbPolyline>()) {
    for (unsigned i = 0; i < lw->numVerts(); ++i) {
      AcGePoint3d p;
      if (lw->getPointAt(i, p) == Acad::eOk) raw.push_back(p);
    }
  } else if (auto* p2 = ent.as<AcDb2dPolyline>()) {
    for (const auto& vid : p2->vertexIds(false)) {
      Opened<AcDb2dVertex> v(vid, AcDb::kForRead);
      if (v) raw.push_back(v->position());
    }
  }
  std::vector<AcGePoint3d> kept;
  for (AcGePoint3d p : raw) {
    p.transformBy(xf);
    bool seen = false;
    // Compared after the transform, within the library's default tolerance. A square whose fifth
    // vertex repeats the first yields four points, in vertex order.
    for (const auto& k : kept) seen = seen || k.isEqualTo(p);
    if (!seen) kept.push_back(p);
  }
  for (const auto& p : kept) points.Add(toVx(p));
  return points.GetSize() > 0;
}
