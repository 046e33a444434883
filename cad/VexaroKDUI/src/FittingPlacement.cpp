// Placing the fitting blocks: legs cut back to the fitting size or re-aimed
// to the block's angle, the block loaded from the fittings folder, inserted,
// scaled and turned into the lines' plane; problem marks at the junctions
// that got none; the marker circles around fitting blocks.
#include <cfloat>
#include <climits>
#include <cmath>

#include "FittingGeometry.h"
#include "VexaroKDUI/App.h"
#include "VexaroKDUI/FittingInserter.h"
#include "arx/dbents.h"
#include "arx/dbsymtb.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/EditorServices.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Layers.h"
#include "cadcommon/Resbuf.h"
#include "cadcommon/VexaroVars.h"
#include "corebase/StringFormat.h"

using namespace fitgeo;

namespace {
// Radians in one degree: multiplying turns degrees into radians, dividing turns a stored angle
// such as f.angle into degrees.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// A block name is a bare file name of the fittings folder.
bool IsBareName(const CString& name) {
  // The name is later joined between the folder and ".dwg", so a separator, a drive colon or ".."
  // could lead out of that folder. "FIT_T45" passes; "..\X" and an empty name do not.
  const std::wstring& s = name.str();
  return !s.empty() && s.find_first_of(L"\\/:") == std::wstring::npos && s.find(L"..") == std::wstring::npos;
}
}  // namespace

// Points from the end named by the leg's code towards the line's other end, so away from the
// junction. It is not normalised: a line from (0,0) to (5,0) gives (5,0) for kStart and (-5,0)
// otherwise, and a line without length gives a zero vector.
AcGeVector3d CFittingInserter::LegVector(const Leg& leg) const {
  const Line& l = m_lines[leg.line];
  return leg.code == kStart ? l.end - l.start : l.start - l.end;
}

// Moves the leg's junction end to f.size from f.point along the leg's own direction; the far end
// stays. With the point at (0,0), size 2 and a line running to (10,0), the line then starts at
// (2,0).
void CFittingInserter::CutBack(const Fitting& f, const Leg& leg) {
  Line& l = m_lines[leg.line];
  ReadLine(l);
  const AcGeVector3d dir = Unit(LegVector(leg));
  // Without a direction there is nowhere to put the end, so the line is left unwritten.
  if (dir.isZeroLength()) return;
  (leg.code == kStart ? l.start : l.end) = f.point + dir * f.size;
  WriteLine(l);
}

// Puts the junction end of one leg at f.size from f.point, in the direction of another leg turned
// by angle (radians) about axis. The far end stays, so the line itself tilts a little. With the
// other leg along +x, axis +z, 45 degrees and size 2, the end lands at about (1.41, 1.41) from the
// point.
void CFittingInserter::ReAim(const Fitting& f, const Leg& from, const Leg& leg, double angle,
                             const AcGeVector3d& axis) {
  Line& l = m_lines[leg.line];
  ReadLine(l);
  AcGeVector3d dir = Unit(LegVector(from));
  if (dir.isZeroLength() || axis.isZeroLength()) return;
  dir.rotateBy(angle, Unit(axis));
  (leg.code == kStart ? l.start : l.end) = f.point + dir * f.size;
  WriteLine(l);
}

// A definition already in the drawing wins over the file in the fittings folder. The insert
// methods call this as a test before they change any line, and Insert calls it again for the ID it
// places.
AcDbObjectId CFittingInserter::loadFittingBlock(const wchar_t* name) {
  const CString block(name ? name : L"");
  if (!IsBareName(block)) return AcDbObjectId();
  const AcDbObjectId id = getBlockDefId(block, m_db);
  if (!id.isNull()) return id;
  return BlockDefLoad(m_fittingsFolder + block + L".dwg", CString(), m_db);
}

// Places the block unrotated at p with one scale for all axes, then turns it so that its own axes
// fall on x, y and z. The caller must pass unit axes at right angles, since the matrix would
// otherwise distort the block.
bool CFittingInserter::Insert(AcDbObjectId& out, const wchar_t* blockName, const std::wstring& layer,
                              const AcGePoint3d& p, double scale, const AcGeVector3d& x, const AcGeVector3d& y,
                              const AcGeVector3d& z, const Leg* first) {
  // Cleared first because the callers ignore the bool and return this ID: after a failure it has
  // to be null.
  out = AcDbObjectId();
  const AcDbObjectId block = loadFittingBlock(blockName);
  if (block.isNull() || !m_modelSpace) return false;
  const AcDbObjectId layerId = vxLayerUtil::getLayerId(layer.c_str(), m_db, 7);
  if (VexaroInsert(out, block, layerId, p, 0.0, AcGeScale3d(scale), AcGeVector3d::kZAxis, m_modelSpace) != Acad::eOk ||
      out.isNull())
    return false;
  AcDbBlockReference* ref = nullptr;
  // The reference is in the drawing by now, so the answer is true even when it cannot be opened
  // for turning.
  if (acdbOpenObject(ref, out, AcDb::kForWrite) != Acad::eOk || !ref) return true;
  AcGeMatrix3d m;
  // Both coordinate systems have their origin in p, so the turn leaves the insertion point where
  // it is.
  m.setToAlignCoordSys(p, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, p, x, y, z);
  ref->transformBy(m);
  // With a leg given, the block takes over its line's linetype and weight; an empty linetype name
  // leaves the one the reference has.
  if (first) {
    const Line& l = m_lines[first->line];
    if (!l.linetype.empty()) ref->setLinetype(l.linetype.c_str());
    ref->setLineWeight(l.lineWeight);
  }
  ref->close();
  return true;
}

namespace {
// The axes are usable: finite, of unit length and at right angles.
bool UsableAxes(const AcGeVector3d& x, const AcGeVector3d& y, const AcGeVector3d& z) {
  // Legs that are parallel or have no length yield a cross product without direction, which fails
  // the length test here.
  for (const AcGeVector3d* v : {&x, &y, &z})
    if (!std::isfinite(v->x) || !std::isfinite(v->y) || !std::isfinite(v->z) || std::fabs(v->length() - 1.0) > 1e-6)
      return false;
  // Handedness is not tested; the callers obtain it by building the axes from cross products.
  return std::fabs(x.dotProduct(y)) < 1e-6 && std::fabs(y.dotProduct(z)) < 1e-6 && std::fabs(x.dotProduct(z)) < 1e-6;
}
}  // namespace

// Picks a block by the angle between run and branch and bends the branch to that block's exact
// angle. legs[0] and legs[1] are the run, legs[2] is the branch. An angle outside the three ranges
// returns null without a problem mark; unusable axes or a missing block add one.
AcDbObjectId CFittingInserter::insertTee(Fitting& f) {
  const double deg = f.angle / kDegree;
  const wchar_t* name = nullptr;
  double angle = 0.0;
  // Upper bounds belong to the lower range: 52.5 degrees takes FIT_T45, 52.6 takes FIT_T60, and
  // 97.6 takes no block.
  if (deg > 1e-10 && deg <= 52.5) {
    name = L"FIT_T45";
    angle = 45.0;
  } else if (deg > 52.5 && deg <= 75.0) {
    name = L"FIT_T60";
    angle = 60.0;
  } else if (deg > 75.0 && deg <= 97.5) {
    name = L"FIT_T";
    angle = 90.0;
  } else {
    return AcDbObjectId();
  }
  const Leg& run1 = f.legs[0];
  const Leg& run2 = f.legs[1];
  const Leg& branch = f.legs[2];
  const AcGeVector3d b0 = LegVector(branch), r1 = LegVector(run1), r2 = LegVector(run2);
  // Turning the first run leg about this axis by a positive angle leads towards the branch. ReAim
  // gets the same axis, so line and block agree.
  const AcGeVector3d axis = Unit(r1.crossProduct(b0));
  // x follows the run leg that the branch leans away from. With r1 along +x and the branch at 45
  // degrees, x is r2, along -x.
  const AcGeVector3d x = Unit(r1.angleTo(b0) <= 90.0 * kDegree ? r2 : r1);
  // The branch as it will be: the block's angle from the first run leg.
  AcGeVector3d b = Unit(r1);
  b.rotateBy(angle * kDegree, axis);
  // Here b only fixes the plane, and y comes out on the branch's side of the run. In the example
  // above z becomes (0,0,-1) and y (0,1,0), so the block is turned over rather than pointing away
  // from the branch.
  const AcGeVector3d z = Unit(x.crossProduct(b));
  const AcGeVector3d y = Unit(z.crossProduct(x));
  // Nothing changes where no block can be placed.
  if (!UsableAxes(x, y, z) || loadFittingBlock(name).isNull()) {
    addProblemPoint(f.point, true);
    return AcDbObjectId();
  }
  // Stored before ReAim, which reads it: a branch found at 50 degrees is re-aimed to 45.
  f.angle = angle * kDegree;
  CutBack(f, run1);
  CutBack(f, run2);
  ReAim(f, run1, branch, f.angle, axis);
  AcDbObjectId id;
  Insert(id, name, f.layer, f.point, f.size, x, y, z, &run1);
  return id;
}

AcDbObjectId CFittingInserter::insertCrossTee(Fitting& f) {
  const double deg = f.angle / kDegree;
  if ((deg > 37.5 && deg <= 52.5) || (deg > 127.5 && deg <= 142.5)) return insertDoubleBranch(f);
  if (!(deg > 82.5 && deg <= 97.5)) return AcDbObjectId();
  const AcGeVector3d x = Unit(LegVector(f.legs[0]));
  AcGeVector3d y;
  // The second leg may lie on the same straight as the first, so the search goes on to a leg with
  // another direction. If there is none, y stays without direction and the axis test fails.
  for (int i = 1; i < 4; ++i) {
    const AcGeVector3d v = LegVector(f.legs[i]);
    if (!v.isZeroLength() && !v.isParallelTo(x)) {
      y = Unit(v);
      break;
    }
  }
  const AcGeVector3d z = Unit(x.crossProduct(y));
  // Squares y to x within the plane of the legs: with a leg at 85 degrees to x, y is moved to 90.
  y = Unit(z.crossProduct(x));
  if (!UsableAxes(x, y, z) || loadFittingBlock(L"FIT_KT").isNull()) {
    addProblemPoint(f.point, true);
    return AcDbObjectId();
  }
  f.angle = 90.0 * kDegree;
  // The legs are shortened but not re-aimed, so each keeps its own direction; only the stored
  // angle becomes 90.
  for (const Leg& leg : f.legs) CutBack(f, leg);
  AcDbObjectId id;
  Insert(id, L"FIT_KT", f.layer, f.point, f.size, x, y, z, &f.legs[0]);
  return id;
}

// Far stricter than the range that leads here: both branches must stand at 45 or both at 135
// degrees to legs[0], within 1e-10 radians, and the run must be straight. Otherwise the result is
// null and neither lines nor problem points change.
AcDbObjectId CFittingInserter::insertDoubleBranch(Fitting& f) {
  const AcGeVector3d r1 = LegVector(f.legs[0]), r2 = LegVector(f.legs[1]);
  const AcGeVector3d b1 = LegVector(f.legs[2]), b2 = LegVector(f.legs[3]);
  if (r1.isZeroLength() || r2.isZeroLength() || b1.isZeroLength() || b2.isZeroLength()) return AcDbObjectId();
  if (!r1.isParallelTo(r2)) return AcDbObjectId();
  // angleTo has no sign, so branches on opposite sides of the run, at +45 and -45 degrees, compare
  // as equal.
  const double a1 = r1.angleTo(b1), a2 = r1.angleTo(b2);
  if (std::fabs(a1 - a2) > 1e-10) return AcDbObjectId();
  const bool at45 = std::fabs(a1 - 45.0 * kDegree) <= 1e-10;
  if (!at45 && std::fabs(a1 - 135.0 * kDegree) > 1e-10) return AcDbObjectId();
  // As in insertTee, x follows the run leg facing away from the branches: r2 at 45 degrees, r1 at
  // 135.
  const AcGeVector3d x = Unit(at45 ? r2 : r1);
  AcGeVector3d y = x;
  // The turn is about the world Z axis, so a run rising out of the XY plane fails the test below:
  // x = (0.6, 0, 0.8) gives y = (0, 0.6, 0.8), whose dot product with x is 0.64.
  y.rotateBy(90.0 * kDegree, AcGeVector3d::kZAxis);
  const AcGeVector3d z = Unit(x.crossProduct(y));
  const std::wstring layer = m_lines[f.legs[2].line].layer;
  if (!UsableAxes(x, y, z) || loadFittingBlock(L"FIT_DA45").isNull()) {
    addProblemPoint(f.point, true);
    return AcDbObjectId();
  }
  for (const Leg& leg : f.legs) CutBack(f, leg);
  AcDbObjectId id;
  Insert(id, L"FIT_DA45", layer, f.point, f.size, x, y, z, &f.legs[0]);
  return id;
}

// Rounds to steps of 15 degrees from 15 to 165, a half step going down: 52.5 gives ceil(60 / 15) -
// 1 = 3 and so 45, while 53 gives 60. The clamp catches the ends, so 5 becomes 15 and 179 becomes
// 165. 0 means no elbow.
int CFittingInserter::ElbowBlockAngle(double deg, bool french) {
  if (!(deg > 1e-10 && deg < 180.0)) return 0;
  // The two special angles must be tried before the rounding, which would turn 169 and 158 into
  // 165.
  if (french && deg > 168.0 && deg < 170.0) return 169;
  if (french && deg > 157.0 && deg < 159.0) return 158;
  const int k = std::clamp(static_cast<int>(std::ceil((deg + 7.5) / 15.0)) - 1, 1, 11);
  return 15 * k;
}

// The first leg keeps its direction and sets the block's x axis; the second is bent to the block's
// angle. A 50 degree corner takes FIT_R45, and its second leg is re-aimed to 45.
AcDbObjectId CFittingInserter::insertElbow(Fitting& f) {
  const int v = ElbowBlockAngle(f.angle / kDegree, frenchElbowAngles != 0);
  if (!v) return AcDbObjectId();
  const CStringFormat name(L"FIT_R%.0f", static_cast<double>(v));
  const Leg& first = f.legs[0];
  const Leg& second = f.legs[1];
  const AcGeVector3d l1 = LegVector(first), l2 = LegVector(second);
  const AcGeVector3d x = Unit(l1);
  const AcGeVector3d z = Unit(l1.crossProduct(l2));
  const AcGeVector3d y = Unit(z.crossProduct(x));
  if (!UsableAxes(x, y, z) || loadFittingBlock(name.GetString()).isNull()) {
    addProblemPoint(f.point, true);
    return AcDbObjectId();
  }
  f.angle = v * kDegree;
  CutBack(f, first);
  ReAim(f, first, second, f.angle, z);
  AcDbObjectId id;
  Insert(id, name.GetString(), f.layer, f.point, f.size, x, y, z, &first);
  return id;
}

// Replaces a connection circle by FIT_R90K at the circle's centre, scaled by its radius. These
// values are copied out first, because the circle is closed at once and erased before the
// insertion.
AcDbObjectId CFittingInserter::insertConnectionElbow(ConnectionCircle& c) {
  Circle& circle = m_circles[c.circle];
  AcDbCircle* entity = nullptr;
  if (acdbOpenObject(entity, circle.id, AcDb::kForRead) != Acad::eOk || !entity) return AcDbObjectId();
  const AcGeVector3d normal = Unit(entity->normal());
  const double radius = entity->radius();
  const AcGePoint3d centre = entity->center();
  entity->close();
  Line& l = m_lines[c.leg.line];
  ReadLine(l);
  const AcGeVector3d leg = LegVector(c.leg);
  const bool inPlane = leg.isPerpendicularTo(normal);
  // A leg in the circle's plane gives the x axis itself. For another leg the direction from the
  // centre to its junction end is used.
  const AcGeVector3d x = Unit(inPlane ? leg : l.At(c.leg.code) - centre);
  const AcGeVector3d y = Unit(normal.crossProduct(x));
  const AcGeVector3d z = Unit(x.crossProduct(y));
  if (!(radius > 0.0) || !UsableAxes(x, y, z) || loadFittingBlock(L"FIT_R90K").isNull()) {
    addProblemPoint(c.point, true);
    return AcDbObjectId();
  }
  // An in-plane leg is ended on the circle: centre (0,0), radius 5 and a leg along +x put its end
  // at (5,0).
  if (inPlane) {
    (c.leg.code == kStart ? l.start : l.end) = centre + x * radius;
    WriteLine(l);
  }
  // Erased only after the axes and the block passed their tests, so a failed elbow leaves the
  // circle in the drawing.
  EraseEntity(circle.id);
  circle.deleted = true;
  AcDbObjectId id;
  Insert(id, L"FIT_R90K", c.layer, centre, radius, x, y, z, &c.leg);
  return id;
}

// Compares the new points with the Error blocks in model space and with the marks set in this run,
// so repeated points get one mark.
void CFittingInserter::drawProblemMarks() {
  if (!m_modelSpace) return;
  // A point marked by an earlier run keeps its one mark.
  std::vector<AcGePoint3d> marked;
  AcDbObjectIdArray refs;
  CollectOfType(refs, L"INSERT");
  for (const AcDbObjectId& id : refs) {
    AcGePoint3d at;
    if (getBlockname(id).CompareNoCase(L"Error") == 0 && GetBlockRefPos(id, at)) marked.push_back(at);
  }
  auto mark = [&](const AcGePoint3d& p, bool error) {
    for (const AcGePoint3d& q : marked)
      if (q.isEqualTo(p)) return;
    markProblem(p, error);
    marked.push_back(p);
  };
  // Warnings go first, so a point in both lists gets the smaller warning mark.
  for (const AcGePoint3d& p : m_warningPoints) mark(p, false);
  for (const AcGePoint3d& p : m_errorPoints) mark(p, true);
}

void CFittingInserter::markProblem(const AcGePoint3d& p, bool error) {
  if (!m_modelSpace) return;
  AcDbObjectId layer = vxLayerUtil::addLayer(L"Report", nullptr, -3, 7, 0, 0, m_db);
  vxLayerUtil::ensureLayerVisibility(1, layer, AcDbObjectId(), false);
  CApp* app = KdUiApp();
  if (!app) return;
  const AcDbObjectId block = BlockDefLoad(app->GetSymbolFolder() + L"Error.dwg", CString(), m_db);
  if (block.isNull()) return;
  // Without an editor the view height is 0: the height of the net drawn
  // stands in, so that marks keep a size that can be seen.
  double view = EditorVariable(L"VIEWSIZE", 5001, 0).getReal();
  if (!(view > 0.0) || !std::isfinite(view)) {
    AcDbExtents ext;
    for (const Line& l : m_lines)
      if (!l.deleted) {
        ext.addPoint(l.start);
        ext.addPoint(l.end);
      }
    // The larger side counts, since a net of one horizontal line has no height: from (0,0) to
    // (100,0) it gives 100.
    view = ext.isEmpty() ? 0.0 : std::max(ext.maxPoint().y - ext.minPoint().y, ext.maxPoint().x - ext.minPoint().x);
    // Chosen to cancel against the scale below: an error mark then has the scale fittingSize, a
    // warning three quarters of it.
    if (!(view > 0.0) || !std::isfinite(view)) view = fittingSize * 1024.0 / 20.0;
  }
  // The last factor is 1/1024, so a view height of 1024 gives scale 20 for an error and 15 for a
  // warning.
  const double scale = view * (error ? 20.0 : 15.0) * 0.0009765625;
  AcDbObjectId mark;
  if (VexaroInsert(mark, block, layer, p, 0.0, AcGeScale3d(scale), AcGeVector3d::kZAxis, m_modelSpace) == Acad::eOk &&
      !mark.isNull())
    m_marks.push_back(mark);
}

// ---- marker circles ----

void CFittingInserter::CollectOfType(AcDbObjectIdArray& ids, const wchar_t* dxfName) const {
  if (!m_modelSpace) return;
  RESBUFCLASS filter;
  // Group code 0 is the DXF entity type; block references are INSERT there.
  filter.Add(0, dxfName);
  // The record is held open: it is searched through the pointer.
  CollectObjectsOfClass(ids, filter.Head(), m_modelSpace);
}

// Removes the old marker circles before new ones are drawn, so repeated calls do not pile them up.
// With addMarkers false it only removes.
void CFittingInserter::refreshMarkers(bool addMarkers, bool teesOnly) {
  if (!openModelSpace()) return;
  AcDbObjectIdArray circles;
  CollectOfType(circles, L"CIRCLE");
  // Only the circles this tool made go; other circles on the layer stay.
  for (const AcDbObjectId& id : circles) {
    int marker = 0;
    if (m_vars && m_vars->get(L"Marker", marker, VST_OBJECT, id)) ElementLoeschen(id);
  }
  if (!addMarkers) return;
  AcDbObjectIdArray blocks;
  CollectOfType(blocks, L"INSERT");
  FilterBlockRefsByName(blocks, L"FIT_*");
  // Narrows the list already filtered: FIT_T, FIT_T45 and FIT_T60 remain, FIT_KT and FIT_DA45 drop
  // out.
  if (teesOnly) FilterBlockRefsByName(blocks, L"FIT_T*");
  addMarkerCircles(blocks);
}

// Draws a circle around each reference on a visible layer, with the x scale as radius. Fittings
// are inserted with their size as scale, so the circle runs through the cut-back line ends.
void CFittingInserter::addMarkerCircles(const AcDbObjectIdArray& references) {
  if (!m_modelSpace || !m_vars) return;
  const AcDbObjectId continuous = vxLineTypeUtil::getTypeId(L"Continuous", m_db, 0, L"acadiso.lin");
  // Remembers each layer's visibility for this call, so a layer shared by many fittings is opened
  // once. A layer that cannot be read counts as hidden.
  std::map<AcDbObjectId, bool> visible;
  for (size_t i = 0; i < references.size(); ++i) {
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, references[i], AcDb::kForRead) != Acad::eOk || !ref) continue;
    const AcGePoint3d centre = ref->position();
    // A mirrored reference has a negative scale; a radius needs its absolute value.
    const double radius = std::fabs(ref->scaleFactors().sx);
    const AcGeVector3d normal = ref->normal();
    const AcDbObjectId layer = ref->layerId();
    ref->close();
    const CString name = getBlockname(references[i]);
    if (name == L"FIT_R90K" || name.CompareNoCase(L"DOSE") == 0) continue;
    auto seen = visible.find(layer);
    if (seen == visible.end()) {
      bool shown = false;
      AcDbLayerTableRecord* record = nullptr;
      if (acdbOpenObject(record, layer, AcDb::kForRead) == Acad::eOk && record) {
        shown = !record->isFrozen() && !record->isOff();
        record->close();
      }
      seen = visible.emplace(layer, shown).first;
    }
    if (!seen->second || !(radius > 0.0)) continue;
    auto* circle = new AcDbCircle(centre, normal, radius);
    circle->setLayer(layer);
    circle->setColorIndex(7);
    if (!continuous.isNull()) circle->setLinetype(continuous);
    AcDbObjectId id;
    // Until it is appended the circle belongs to this code and must be deleted on failure;
    // afterwards the database owns it and it is closed instead.
    if (m_modelSpace->appendAcDbEntity(id, circle) != Acad::eOk) {
      delete circle;
      continue;
    }
    circle->close();
    // Tags the circle for refreshMarkers, which tests whether the variable can be read and not its
    // value, so index 0 marks a circle too.
    m_vars->make(L"Marker", static_cast<int>(i), VST_OBJECT, id);
  }
}

// Adds a marker for one reference without removing others. openModelSpace has to come first,
// because addMarkerCircles returns at once without a model space.
void RefreshFittingMarkers(const AcDbObjectId& reference) {
  VEXAROVARS* vars = KdUiVars();
  if (!vars || vars->getInt(L"FITSTATE", VST_ANY, INT_MAX) == 0) return;
  CFittingInserter inserter;
  if (!inserter.openModelSpace()) return;
  inserter.addMarkerCircles(AcDbObjectIdArray{reference});
}
