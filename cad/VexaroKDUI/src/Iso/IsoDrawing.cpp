// The isometric drawing mode: whether the drawing is isometric and to which
// side it is drawn, the variant file of a symbol, and the conversion of
// inserted block definitions and references into their isometric form.
#include <cmath>

#include "KdUiLibrary.h"
#include "SgEditorSupport.h"
#include "VexaroKDUI/App.h"
#include "VexaroKDUI/IsoTransform.h"
#include "arx/dbsymtb.h"
#include "arx/dxf.h"
#include "arx/resbuf.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/EditorServices.h"
#include "corebase/FilePath.h"

// Works out from the drawing type and the chosen side how blocks are to be drawn isometrically,
// and converts them. Types from 3 up count as isometric; 3 works with 30 degrees to either side, 4
// with 45 degrees to the right. isIsoLeft supplies the side, from the snap settings or from a
// fixed value, to both the variant names and the plan angle. The conversions set up a
// CIsoTransform with points and angles, prepare it and hand it the opened entities, closing what
// it leaves open.
int g_isoSideFromSnap = 1;
// Counts just while g_isoSideFromSnap is 0.
int g_isoLeftFixed = 0;

int& IsoSideFromSnap() { return g_isoSideFromSnap; }
int& IsoLeftFixed() { return g_isoLeftFixed; }

namespace {

constexpr double kIsoModePi = 3.14159265358979323846;

// The drawing type; a drawing without the setting reads as the plan (1).
int IsoModeDrawingType() { return ToolInt(L"VX3D_ZEICHNUNGSTYP"); }

// The plan angle of a conversion in degrees (0: none).
double IsoModePlanAngleDegrees(int type) {
  if (type == 3) return isIsoLeft() ? -30.0 : 30.0;
  // Left in the 45-degree type gives 0, which convertDefinitionToIso takes as nothing to do.
  if (type == 4) return isIsoLeft() ? 0.0 : 45.0;
  return 0.0;
}

bool IsoModeSegmentCrossesBox(const AcGePoint3d& a, const AcGePoint3d& b, double x0, double y0, double x1, double y1) {
  // Liang-Barsky clipping in plan.
  double t0 = 0.0, t1 = 1.0;
  const double dx = b.x - a.x, dy = b.y - a.y;
  // One p and q pair for each box edge; q / p is the place on the segment where it meets that
  // edge. Example: from (-2,0) to (2,0) with a box from -1 to 1, the segment enters at 1/4 and
  // leaves at 3/4, so it crosses.
  const double p[4] = {-dx, dx, -dy, dy}, q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this edge: outside it there can be no crossing, inside it the
    // edge sets no limit. A segment of length 0 is thus tested as a point.
    if (p[i] == 0.0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

bool isIsoDrawing() { return IsoModeDrawingType() >= 3; }

bool isIsoLeft() {
  if (g_isoSideFromSnap == 0) return g_isoLeftFixed != 0;
  const int type = IsoModeDrawingType();
  // There is no editor in this plug-in: the snap settings read 0.
  if (type == 3) return EditorVariable(L"SNAPISOPAIR", 5003, 0).getInt() <= 1;
  // A snap setting of 0 means left here as well as for type 3.
  if (type == 4) return EditorVariable(L"SNAPANG", 5001, 0).getReal() == 0.0;
  return false;
}

// Name and path stay as they are when there is no variant, so the caller goes on with the plan
// symbol.
void getIsoVariant(CString& blockName, CString& filePath) {
  const int type = IsoModeDrawingType();
  // Variant names are made from block names of the drawing: a bare name
  // only, its file beside the plan symbol's.
  if ((type != 3 && type != 4) || !kdui::IsBareFileName(blockName)) return;
  CString variant;
  if (type == 3) {
    // Example: "Pumpe" becomes "Pumpe_ISO30L" or "Pumpe_ISO30R".
    variant.Format(L"%s_ISO30%c", blockName.GetString(), isIsoLeft() ? L'L' : L'R');
  } else {
    if (isIsoLeft()) return;
    variant.Format(L"%s_ISO45", blockName.GetString());
  }
  // Without a path there is no file to look for, so the variant name is returned unchecked. With a
  // path, name and path change together and just when the file exists.
  if (filePath.IsEmpty()) {
    blockName = variant;
    return;
  }
  CFilePath path(filePath);
  path.SetShortFileName(variant);
  const CString variantPath = path;
  // A drawing named ".dwg" is kept as the DXF of that name.
  if (kdui::FileExists(variantPath) || kdui::FileExists(acdbDrawingFileName(variantPath.GetString()).c_str())) {
    blockName = variant;
    filePath = variantPath;
  }
}

bool isIso45Block(const AcDbObjectId& reference) {
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, reference, AcDb::kForRead) != Acad::eOk || !ref) return false;
  const AcDbObjectId block = ref->blockTableRecord();
  ref->close();
  AcDbBlockTableRecord* def = nullptr;
  if (acdbOpenObject(def, block, AcDb::kForRead) != Acad::eOk || !def) return false;
  const CString name = def->getName().c_str();
  def->close();
  // Greater than 0, so the mark must follow at least one character of a name.
  return name.Find(L"_ISO45") > 0;
}

void convertDefinitionToIso(const wchar_t* blockName) {
  const double degrees = IsoModePlanAngleDegrees(IsoModeDrawingType());
  if (degrees == 0.0 || !blockName) return;
  const double angle = degrees / 180.0 * kIsoModePi;
  const AcDbObjectId defId = getBlockDefId(blockName);
  AcDbBlockTableRecord* def = nullptr;
  if (defId.isNull() || acdbOpenObject(def, defId, AcDb::kForWrite) != Acad::eOk || !def) return;
  const AcGePoint3d o = def->origin();
  const AcDbObjectIdArray ids = def->entityIds();
  // Closed before its entities are opened; the loops work on the copied list of ids.
  def->close();
  CIsoTransform iso;
  // A depth angle of 90 degrees keeps the plan's y direction upright, while the x direction turns
  // by the plan angle.
  iso.setAngles(angle, kIsoModePi / 2);
  iso.prepare();
  AcDbObjectIdArray references;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk || !e) continue;
    AcDbEntity* replacement = nullptr;
    if (auto* line = AcDbLine::cast(e)) {
      const AcGePoint3d s = line->startPoint(), t = line->endPoint();
      // The pivot lies at the height of the start point, so the turn acts on the distance from the
      // origin in x. Example: 30 degrees, origin (0,0), start (10,5): it goes to about (8.66, 10).
      const AcGePoint3d pivot(o.x, s.y, 0);
      if (std::fabs(s.x - t.x) <= 1e-10) {
        // Vertical in plan: keeps its direction and length.
        AcGePoint3d start = s;
        start.rotateBy(angle, AcGeVector3d::kZAxis, pivot);
        line->setStartPoint(start);
        line->setEndPoint(start + (t - s));
      } else {
        line->transformBy(AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, pivot));
      }
    } else if (auto* att = AcDbAttributeDefinition::cast(e)) {
      att->transformBy(AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, AcGePoint3d(o.x, att->position().y, 0)));
    } else if (AcDbBlockReference::cast(e)) {
      // References are set aside for the second loop, where they get a transform based at their
      // own position.
      references.push_back(id);
    } else {
      // transformEntity can set the pointer to null or to a new entity, so what it leaves is
      // closed below, not the pointer opened above.
      AcDbEntity* entity = e;
      iso.transformEntity(&entity, &replacement);
      e = entity;
    }
    if (replacement) replacement->close();
    if (e) e->close();
  }
  for (const AcDbObjectId& id : references) {
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, id, AcDb::kForWrite) != Acad::eOk || !ref) continue;
    AcGePoint3d p = ref->position();
    p.rotateBy(angle, AcGeVector3d::kZAxis, AcGePoint3d(0, p.y, 0));
    ref->setPosition(p);
    CIsoTransform nested;
    // Base and target are both the new position, which therefore maps to itself: the reference
    // stays where it was just put and exchanges its block for the projected variant.
    nested.setPoints(p, p);
    nested.setAngles(angle, kIsoModePi / 2);
    nested.prepare();
    AcDbEntity* entity = ref;
    AcDbEntity* replacement = nullptr;
    // On success the old reference has already been closed and the pointer is null; after a
    // failure it is still open.
    if (!nested.transformEntity(&entity, &replacement) && entity) entity->close();
    if (replacement) replacement->close();
  }
}

// Works with 45 degrees whatever the drawing type. On success the old reference is erased and the
// parameter holds the id of its replacement; otherwise the parameter is unchanged.
bool convertReferenceToIso45(AcDbObjectId& reference) {
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, reference, AcDb::kForWrite) != Acad::eOk || !ref) return false;
  CIsoTransform iso;
  iso.setPoints(ref->position(), ref->position());
  iso.setAngles(kIsoModePi / 4, kIsoModePi / 2);
  iso.prepare();
  AcDbEntity* entity = ref;
  AcDbEntity* replacement = nullptr;
  if (!iso.transformEntity(&entity, &replacement) || !replacement) {
    if (entity) entity->close();
    return false;
  }
  reference = replacement->objectId();
  replacement->close();
  return true;
}

// True when the angles differ by a multiple of 180 degrees, within the tolerance. The smaller
// angle is raised by pi until it passes the larger: 0 and 2 pi match on the second step.
bool isParallelAngle(double a, double b, double tol) {
  if (std::fabs(a - b) <= tol) return true;
  double lo = std::min(a, b);
  const double hi = std::max(a, b);
  do {
    lo += kIsoModePi;
    if (std::fabs(lo - hi) <= tol) return true;
  } while (lo < hi);
  return false;
}

bool getLineAngleAt(const AcGePoint3d& p, double& angle) {
  double u = ToolDouble(L"ZEICHNUNGSEINHEIT");
  // A unit that is zero, negative or not finite would give an empty or unusable search square.
  if (!(u > 0.0) || !std::isfinite(u)) u = 1.0;
  const ads_point none = {0, 0, 0};
  resbuf* filter = acutBuildList(0, L"LINE", 0);
  AcDbObjectIdArray all;
  const int rc = SelectModelSpaceObjects(L"_X", none, none, filter, all);
  // Released before the result is looked at, so an early return doesn't leak the filter.
  acutRelRb(filter);
  if (rc != RTNORM) return false;
  // The lines that cross the square of one drawing unit about the point.
  AcDbObjectIdArray crossing;
  AcGeVector3d d;
  for (const AcDbObjectId& id : all) {
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk || !line) continue;
    if (IsoModeSegmentCrossesBox(line->startPoint(), line->endPoint(), p.x - u, p.y - u, p.x + u, p.y + u)) {
      crossing.push_back(id);
      // Holds the direction of the last line found, which is the right one because exactly one
      // crossing line is accepted below.
      d = line->endPoint() - line->startPoint();
    }
    line->close();
  }
  if (crossing.size() != 1) return false;
  // Measured against the x axis on the line's own side, so the angle lies between 0 and 90 degrees
  // and doesn't depend on which end is the start. Example: (-1,1) and (1,-1) both give 45 degrees.
  const double s = d.x > 0 ? 1.0 : -1.0;
  angle = d.angleTo(s * AcGeVector3d::kXAxis);
  return true;
}
