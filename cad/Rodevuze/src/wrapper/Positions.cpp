// Points, positions and orientation.
#include "RodevuzeCADWrapper.h"
#include "base3d/objects/vxDbConnectedObject.h"
#include "cadcommon/Curves.h"
#include "duct3d/vxDbDuct.h"
#include "wrapper/NetObjectAccess.h"

using netobj::Opened;
using netobj::toVx;

namespace {

// Positions of connections 0 and 1 (those that exist).
void appendEnds(const vxDbConnectedObject* obj, vxBasePoint3dArray& points) {
  // A missing connection is skipped, so this adds two, one or no points; when connection 0 is
  // missing, the only point added is that of connection 1.
  for (int i = 0; i < 2; ++i)
    if (const VxAnschluss* a = obj->getAnschluss(i)) points.Add(toVx(a->getPosition()));
}

}  // namespace

// Takes the point of getInsertionPoint and drops the rotation, so it accepts the same classes and
// resets the point to the origin for others.
bool RodevuzeCADWrapper::getObjectPosition(const CString& handle, vxBasePoint3d& point) {
  double rotation = 0.0;
  return getInsertionPoint(handle, point, rotation);
}

// Tries the supported classes in turn; the holder closes the object on every return. When the
// handle opens nothing, both outputs keep the caller's values, while an opened object of another
// class sets them to zero before false is returned.
bool RodevuzeCADWrapper::getInsertionPoint(const CString& handle, vxBasePoint3d& point, double& rotation) {
  Opened<AcDbEntity> ent(netobj::resolve(handle), AcDb::kForRead);
  if (!ent) return false;
  if (auto* ref = ent.as<AcDbBlockReference>()) {
    point = toVx(ref->position());
    rotation = ref->rotation();
    return true;
  }
  if (auto* net = ent.as<vxDbConnectedObject>()) {
    // Moving (0,0,0) by the object's coordinate system leaves just its translation, that is, the
    // system's origin in world coordinates.
    AcGePoint3d o = AcGePoint3d::kOrigin;
    point = toVx(o.transformBy(net->getEcs()));
    rotation = 0.0;
    return true;
  }
  if (auto* pt = ent.as<AcDbPoint>()) {
    point = toVx(pt->position());
    rotation = 0.0;
    return true;
  }
  point = vxBasePoint3d();
  rotation = 0.0;
  return false;
}

// The length along the curve, the same measure as the network listing's.
double RodevuzeCADWrapper::getCurveLength(const CString& handle) {
  tCurve curve;
  // The negative value tells an unreadable object from a curve of length 0.
  if (!curve.Read(netobj::resolve(handle))) return -1.0;
  return curve.Length();
}

// The vertices of lines and polylines; a closed polyline ends with its
// first vertex again, so that the points hold its closing segment too.
int RodevuzeCADWrapper::getObjectPoints(const CString& handle, vxBasePoint3dArray& points) {
  // Emptied before the object is opened, so a failed call leaves no points of an earlier one and
  // the count covers this object alone.
  points.RemoveAll();
  Opened<AcDbEntity> ent(netobj::resolve(handle), AcDb::kForRead);
  if (!ent) return 0;
  auto close = [&points](const AcDbCurve* curve) {
    // A closed square stored with 4 vertices gives 5 points; if its last vertex already repeats
    // the first, nothing is added. The point is copied first because Add may move the array's
    // storage while it grows.
    if (curve->isClosed() && points.GetSize() > 1 && !(points[0] == points[points.GetSize() - 1]))
      points.Add(vxBasePoint3d(points[0]));
  };
  if (auto* line = ent.as<AcDbLine>()) {
    points.Add(toVx(line->startPoint()));
    points.Add(toVx(line->endPoint()));
  } else if (auto* lw = ent.as<AcDbPolyline>()) {
    for (unsigned i = 0; i < lw->numVerts(); ++i) {
      AcGePoint3d p;
      if (lw->getPointAt(i, p) == Acad::eOk) points.Add(toVx(p));
    }
    close(lw);
  } else if (auto* p2 = ent.as<AcDb2dPolyline>()) {
    for (const auto& vid : p2->vertexIds(false)) {
      Opened<AcDb2dVertex> v(vid, AcDb::kForRead);
      // A 2D vertex is stored in the polyline's own coordinate system, so the polyline has to
      // convert it; the 3D vertices below are already in world coordinates.
      if (v) points.Add(toVx(p2->vertexPosition(*v.get())));
    }
    close(p2);
  } else if (auto* p3 = ent.as<AcDb3dPolyline>()) {
    for (const auto& vid : p3->vertexIds(false)) {
      Opened<AcDb3dPolylineVertex> v(vid, AcDb::kForRead);
      if (v) points.Add(toVx(v->position()));
    }
    close(p3);
  } else if (auto* net = ent.as<vxDbConnectedObject>()) {
    // Only pipes and ducts that are no fittings have points here, and just their two ends: a
    // flexible pipe's course between them is not given. Other network objects return 0.
    std::wstring cls = netobj::dxfName(net);
    if (cls == L"vxDbRohr" || cls == L"vxDbFlexRohr")
      appendEnds(net, points);
    else if (cls == L"VXDBDUCT" && !net->isFitting())
      appendEnds(net, points);
  }
  return static_cast<int>(points.GetSize());
}

// The value is written only when a property of that name is found; on false it stays as the caller
// set it.
bool RodevuzeCADWrapper::getDynamicBlockValue(const CString& handle, const CString& name, double& value) {
  AcDbDynBlockReference dyn(netobj::resolve(handle));
  if (!dyn.isDynamicBlock()) return false;
  AcDbDynBlockReferencePropertyArray props;
  if (dyn.getBlockProperties(props) != Acad::eOk) return false;
  for (const auto& p : props) {
    if (p.propertyName() == name.GetString()) {
      value = p.value();
      return true;
    }
  }
  return false;
}

void RodevuzeCADWrapper::getWorldAndUcsPlanes(vxBasePlane3d& world, vxBasePlane3d& user) {
  world = vxBasePlane3d(vxBasePoint3d(0, 0, 0), vxBaseVector3d(1, 0, 0), vxBaseVector3d(0, 1, 0));
  user = world;
}

bool RodevuzeCADWrapper::getObjectOrientation(CString handle, vxBasePoint3d& position, vxBaseVector3d& normal,
                                              double& rotation) {
  AcDbObjectId id = objIdFromHandleString(handle, acdbHostApplicationServices()->workingDatabase());
  {
    // Opening as a block reference fails for other classes, which leads on to the network object
    // below. The inner block ends this holder before the id is opened again.
    Opened<AcDbBlockReference> ref(id, AcDb::kForRead);
    if (ref) {
      position = toVx(ref->position());
      normal = toVx(ref->normal());
      rotation = ref->rotation();
      return true;
    }
  }
  Opened<vxDbConnectedObject> net(id, AcDb::kForRead);
  if (!net) return false;
  position = toVx(net->getBezugspunkt());
  normal = toVx(net->getHauptrichtung());
  rotation = 0.0;
  return true;
}

bool RodevuzeCADWrapper::rotatePointOnPlane(const vxBasePoint3d& origin, const vxBaseVector3d& normal,
                                            const double* angle, vxBaseVector3d& result) {
  // The result is a direction, not a point: the plane's x axis turned about its normal by the
  // angle in radians. With normal (0,0,1), x axis (1,0,0) and an angle of pi/2 it is (0,1,0); a
  // null angle gives the x axis itself.
  AcGePlane plane(netobj::toGe(origin), netobj::toGe(normal));
  AcGePoint3d o;
  AcGeVector3d x, y;
  plane.getCoordSystem(o, x, y);
  AcGePoint3d p = o + x;
  p.rotateBy(angle ? *angle : 0.0, plane.normal(), o);
  result = toVx(p - netobj::toGe(origin));
  return true;
}
