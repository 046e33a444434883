// The pre-wall's outline built from its parameters, its geometry derived
// from the body's vertices, drawing the body and reading it back.
#include <cfloat>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "arx/dbtransparency.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "cadcommon/Handles.h"
#include "cadcommon/Layers.h"
#include "cadcommon/VexaroVars.h"
#include "model/IwTolerance.h"
#include "model/Ridarud.h"
#include "shell/BathShell.h"

namespace {

// The order of the points fixes the plane's normal, (b - a) x (c - a), and the three must not lie
// on one line or no plane results.
AcGePlane planeThrough(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) {
  return AcGePlane(a, b - a, c - a);
}

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
double roundHalfUp(double x) { return std::floor(x + 0.5); }

// atan2 yields -pi to pi; negative results are moved up one full turn. The direction (0, -1) comes
// out of atan2 as -pi/2 and is returned as 3/2 pi.
double angleOf(const AcGeVector3d& v) {
  double a = std::atan2(v.y, v.x);
  return a < 0 ? a + 2 * std::numbers::pi : a;
}

// Slope of the segment a -> b along the wall: atan2 of z over y.
double sectionAngle(const AcGePoint3d& a, const AcGePoint3d& b) { return std::atan2(b.z - a.z, b.y - a.y); }

}  // namespace

// Four bottom and four top corners give 8. A ridge adds a back and a front point, hence 10 and 12;
// shape 3 adds the two points where its slope meets the flat top. Vertices above this number
// belong to openings and cuts.
int CRidarud::outlineCount() const {
  switch (m_shape) {
    case 1:
    case 3: return 10;
    case 2: return 12;
    default: return 8;
  }
}

// The wall's body: from its parameters (depth, length, heights, slants, shape) the vertices of its net,
// then corners, planes and heights derived from the vertices; false for a body that cannot be built.
bool CRidarud::buildGeometry(bool fromParameters) {
  // Both modes end in the same derivation, so the parameters used here are overwritten below by
  // values measured on the vertices. A false return may leave members partly updated.
  if (fromParameters) {
    // Wall coordinates: x across the depth, y along the length, z up, with the origin at the start
    // point.
    m_toWorld.setCoordSystem(m_startPoint, m_depthDir, m_lengthDir, m_upDir);
    m_toWall = m_toWorld.inverse();
    const double D = m_depth, L = m_length, s0 = m_slantStart, s1 = m_slantEnd;
    const double h0 = m_height[0], h1 = m_height[1], r1 = m_height[2], r2 = m_height[3];
    const AcGeVector3d X = AcGeVector3d::kXAxis, Y = AcGeVector3d::kYAxis, Z = AcGeVector3d::kZAxis;
    // Index 0 stays unused so that v[i] matches the 1-based numbers of m_net.vertex(i). Odd
    // numbers 1 to 7 lie on the back, even ones 2 to 8 on the front.
    AcGePoint3d v[13];
    v[1] = AcGePoint3d::kOrigin;
    // A positive start slant moves the front corner out beyond the wall's start: depth 200 and
    // slant 50 give (200, -50, 0).
    v[2] = v[1] + X * D - Y * s0;
    v[3] = v[1] + Y * L;
    v[4] = v[3] + X * D + Y * s1;
    double Q = D * std::tan(m_inclination);
    m_slopeRise = Q;
    switch (m_shape) {
      // With ridges, front and back tops are equally high, so Q does not enter the vertices. The
      // derivation then finds a rise of 0 and sets the inclination to 0.
      case 1:
      case 2:
        v[5] = v[1] + Z * h0;
        v[6] = v[2] + Z * h0;
        v[7] = v[3] + Z * h1;
        v[8] = v[4] + Z * h1;
        v[9] = v[1] + Y * m_posRidge1 + Z * r1;
        v[10] = v[9] + X * D;
        if (m_shape == 2) {
          v[11] = v[1] + Y * m_posRidge2 + Z * r2;
          v[12] = v[11] + X * D;
        }
        break;
      case 3: {
        // The front 130 of the depth stays flat and the slope covers the rest. Depth 330 gives W =
        // 200, and a tangent of 0.5 a rise V of 100.
        const double W = D - 130, V = W * std::tan(m_inclination);
        m_slopeRise = V;
        m_flatTopDepth = 130;
        v[5] = v[1] + Z * h0;
        v[6] = v[2] + Z * (h0 + V);
        v[7] = v[3] + Z * h1;
        v[8] = v[4] + Z * (h1 + V);
        // The slant is scaled by W / D so that, seen from above, the point stays on the line from
        // vertex 1 to 2. With W = 200, D = 330 and slant 33 it shifts by 20. Here 9 is the start
        // side and 10 the end side, whereas with ridges 9 is back and 10 front.
        v[9] = v[5] + X * W - Y * (W / D * s0) + Z * V;
        v[10] = v[7] + X * W + Y * (W / D * s1) + Z * V;
        break;
      }
      default:
        v[5] = v[1] + Z * h0;
        v[6] = v[2] + Z * (h0 + Q);
        v[7] = v[3] + Z * h1;
        v[8] = v[4] + Z * (h1 + Q);
        break;
    }
    m_net.clear();
    for (int i = 1; i <= outlineCount(); ++i) {
      AcGePoint3d p = v[i];
      m_net.vertices.push_back(p.transformBy(m_toWorld));
    }
  }

  // Derivation from the vertices.
  const int n = outlineCount();
  // More vertices than the outline are fine: a body read from the drawing also carries those of
  // its openings.
  if (m_net.vertexCount() < n) return false;
  for (const auto& p : m_net.vertices)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  auto V = [&](int i) { return m_net.vertex(i); };
  m_startPoint = V(1);
  m_endPoint = V(3);
  const AcGeVector3d along = V(3) - V(1);
  // A length of zero has no direction to normalise, so the body is rejected first; the depth gets
  // the same test below.
  if (along.length() <= 1e-10) return false;
  m_directionAngle = angleOf(along);
  m_lengthDir = along.normal();
  // With a slanted start, vertex 2 is not square to vertex 1. Projecting it onto the length axis
  // removes the slant: for (200, -50) the foot is (0, -50) and the depth direction comes from
  // (200, 0).
  const AcGePoint3d foot = V(1) + m_lengthDir * (V(2) - V(1)).dotProduct(m_lengthDir);
  const AcGeVector3d across = V(2) - foot;
  if (across.length() <= 1e-10) return false;
  m_depthDir = across.normal();
  m_upDir = AcGeVector3d::kZAxis;
  m_toWorld.setCoordSystem(m_startPoint, m_depthDir, m_lengthDir, m_upDir);
  m_toWall = m_toWorld.inverse();
  // Entries beyond the outline are reset so that a change of shape leaves no old corners behind.
  for (int i = 0; i < 12; ++i) m_corners[i] = AcGePoint3d::kOrigin;
  for (int i = 1; i <= n; ++i) {
    AcGePoint3d p = V(i);
    m_corners[i - 1] = p.transformBy(m_toWall);
  }
  auto C = [&](int i) -> const AcGePoint3d& { return m_corners[i - 1]; };
  // The length is kept as a whole number, 1999.6 becoming 2000, and a later build from parameters
  // starts from that. m_posEnd below keeps the unrounded distance.
  m_length = roundHalfUp(V(1).distanceTo(V(3)));
  m_slopeRise = C(6).z - C(5).z;
  m_bottomPlane = planeThrough(C(1), C(2), C(4));
  m_frontPlane = planeThrough(C(4), C(2), C(6));
  m_backPlane = planeThrough(C(1), C(3), C(7));
  m_startPlane = planeThrough(C(2), C(1), C(5));
  m_endPlane = planeThrough(C(8), C(7), C(3));
  m_depth = roundHalfUp(m_frontPlane.distanceTo(C(1)));
  // The depth is already rounded here, so a wall thinner than 0.5 is rejected too.
  if (m_depth <= 0) return false;

  AcDbObjectId actStorey, actInstallation;
  vxGeschossManager::instance()->getActSelection(actStorey, actInstallation);
  // The current selection only fills gaps; ids that are already set, such as those readFromEntity
  // takes from the layer name, win.
  if (m_storeyId.isNull()) m_storeyId = actStorey;
  if (m_installationId.isNull()) m_installationId = vxAnlagenManager::instance()->getActSelection();
  double z1 = 0, z4 = 0;
  if (!vxGeschossManager::instance()->getGeschossPunkteZ(m_storeyId, &z1, nullptr, nullptr, &z4)) return false;
  m_roomHeight = z4 - z1;
  const double z0 = m_startPoint.z, R = m_roomHeight;
  auto height = [&](int i) { return m_bottomPlane.distanceTo(C(i)); };
  // A vertical plane through the ridge, its third point being C(b) lowered to the wall's base. Its
  // distance from C(1) is the ridge position: a ridge at y = 800 gives 800.
  auto ridgePlane = [&](int a, int b) {
    AcGePoint3d foot = C(b);
    foot.z = C(1).z;
    return planeThrough(C(a), C(b), foot);
  };
  auto notZero = [](double a) { return std::fabs(a) > 1e-10; };
  m_height[0] = height(5);
  m_height[1] = height(7);
  switch (m_shape) {
    case 1:
      m_topPlane[0] = planeThrough(C(6), C(5), C(9));
      // One ridge makes two top sections, but the arrays have three places, so the last section
      // fills the third as well.
      m_topPlane[1] = m_topPlane[2] = planeThrough(C(10), C(9), C(7));
      m_ridgePlane[0] = ridgePlane(10, 9);
      m_height[2] = m_height[3] = height(9);
      m_posRidge1 = m_ridgePlane[0].distanceTo(C(1));
      m_sectionAngle[0] = sectionAngle(C(5), C(9));
      m_sectionAngle[1] = m_sectionAngle[2] = sectionAngle(C(9), C(7));
      m_inclination = std::atan2(m_slopeRise, m_depth);
      // A section counts as room-high when it slopes, or when its level top reaches R.
      m_roomHigh[0] = notZero(m_sectionAngle[0]) || isEqualTol(z0 + m_height[0], R, 1e-10);
      m_roomHigh[1] = m_roomHigh[2] = notZero(m_sectionAngle[1]) || isEqualTol(z0 + m_height[1], R, 1e-10);
      break;
    case 2:
      m_topPlane[0] = planeThrough(C(6), C(5), C(9));
      m_topPlane[1] = planeThrough(C(10), C(9), C(11));
      m_topPlane[2] = planeThrough(C(12), C(11), C(7));
      m_ridgePlane[0] = ridgePlane(10, 9);
      m_ridgePlane[1] = ridgePlane(12, 11);
      m_height[2] = height(9);
      m_height[3] = height(11);
      m_posRidge1 = m_ridgePlane[0].distanceTo(C(1));
      m_posRidge2 = m_ridgePlane[1].distanceTo(C(1));
      m_sectionAngle[0] = sectionAngle(C(5), C(9));
      m_sectionAngle[1] = sectionAngle(C(9), C(11));
      m_sectionAngle[2] = sectionAngle(C(11), C(7));
      m_inclination = std::atan2(m_slopeRise, m_depth);
      m_roomHigh[0] = notZero(m_sectionAngle[0]) || isEqualTol(z0 + m_height[0], R, 1e-10);
      // A level middle section has both ridges at the same height, so the first ridge's height can
      // stand for it.
      m_roomHigh[1] = notZero(m_sectionAngle[1]) || isEqualTol(z0 + m_height[2], R, 1e-10);
      m_roomHigh[2] = notZero(m_sectionAngle[2]) || isEqualTol(z0 + m_height[1], R, 1e-10);
      break;
    case 3:
      m_topPlane[0] = planeThrough(C(9), C(5), C(7));
      m_topPlane[1] = planeThrough(C(6), C(9), C(10));
      m_height[2] = m_height[3] = m_height[1];
      m_flatTopDepth = C(9).distanceTo(C(6));
      for (double& a : m_sectionAngle) a = 0;
      // The slope ends at point 9, so the angle is measured to there and not over the full depth.
      // A rise of 100 over 200 gives about 26.6 degrees; over a depth of 330 it would come out as
      // about 16.9.
      m_inclination = std::atan2(C(9).z - C(5).z, C(9).x - C(5).x);
      m_roomHigh[0] = 1;
      m_roomHigh[1] = 0;
      m_roomHigh[2] = 1;
      break;
    default: {
      m_topPlane[0] = m_topPlane[1] = m_topPlane[2] = planeThrough(C(6), C(5), C(7));
      m_height[2] = m_height[3] = m_height[1];
      const double a = sectionAngle(C(5), C(7));
      for (double& s : m_sectionAngle) s = a;
      m_inclination = std::atan2(m_slopeRise, m_depth);
      // Heights may miss R by up to 1 here, unlike the 1e-10 of the ridged shapes, and either the
      // height alone or the top's z may match. A slope along or across the wall also counts.
      const int high = std::fabs(m_height[0] - R) <= 1 || std::fabs(z0 + m_height[0] - R) <= 1 || notZero(a) ||
                       notZero(m_inclination);
      for (int& f : m_roomHigh) f = high;
      break;
    }
  }
  m_posStart = 0;
  m_posEnd = V(1).distanceTo(V(3));
  // Reverses the placing of vertices 2 and 4, so a built body gives its slants back: C(2).y = -50
  // yields 50.
  m_slantStart = C(1).y - C(2).y;
  m_slantEnd = C(4).y - C(3).y;
  m_slantAngle[0] = std::atan2(m_slantStart, m_depth);
  m_slantAngle[1] = std::atan2(m_slantEnd, m_depth);
  return true;
}

bool CRidarud::draw() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return false;
  const AcDbObjectId oldLayer = db->clayer();
  // The destructor puts the former current layer back on every return path below.
  struct Restore {
    AcDbDatabase* db;
    AcDbObjectId layer;
    ~Restore() { db->setClayer(layer); }
  } restore{db, oldLayer};
  const CString layer = getLayerName(L"A", L"VWÄNDE", 1, nullptr);
  AcDbObjectId layerId;
  // Without a layer name the current layer stays in use, and the null layerId later skips the
  // transparency step.
  if (!layer.IsEmpty()) {
    layerId = vxLayerUtil::getLayerId(layer, 7);
    if (layerId.isNull()) {
      reportError(bathFormat(L"Der Layer %s kann nicht angelegt werden.", static_cast<const wchar_t*>(layer)));
      return false;
    }
    db->setClayer(layerId);
  }
  // The geometry first, so that the openings see the wall's end point and
  // positions; then again after them, as the body is built.
  try {
    if (!buildGeometry(true)) return false;
  } catch (const std::exception&) {
    reportError(bathTranslate(L"Interner Fehler beim Aufbau des Wandkörpers."));
    return false;
  }
  collectOpenings();
  checkOpenings();
  try {
    if (!buildGeometry(true)) return false;
    // Shape 3 gets its faces without the opening nets. For the others the order is binding, as
    // each step works on the points, links or numbers left by the one before; the first false ends
    // the chain.
    if (m_shape == 3) {
      setPrewallNetFaces(m_net);
    } else if (!buildNets() || !addOpeningsToNets() || !cutNets() || !openOpeningSides() || !buildVertexList() ||
               !buildFaceFaces() || !buildRevealFaces() || !buildBandFaces()) {
      return false;
    }
  } catch (const std::exception&) {
    reportError(bathTranslate(L"Interner Fehler beim Aufbau des Wandkörpers."));
    return false;
  }
  // A wall that already has an entity keeps it, and just its extended data is written again.
  if (m_entityId.isNull()) {
    m_entityId = makePNet(m_net, layer, 256);
    if (m_entityId.isNull()) {
      reportError(bathTranslate(L"Der Wandkörper kann nicht gezeichnet werden."));
      return false;
    }
  }
  // The application name (1001) has to precede its data, and the handle can be formed only once
  // the entity exists.
  m_xdata.Empty();
  m_xdata.Add(1001, kWallObjectApp);
  m_xdata.Add(1005, handleStringFromObjId(m_entityId));
  if (!writeXData()) return false;
  if (!layerId.isNull()) {
    AcDbLayerTableRecord* rec = nullptr;
    // If the layer record cannot be opened, the transparency is left as it is and the drawing
    // still succeeds.
    if (acdbOpenObject(rec, layerId, AcDb::kForWrite) == Acad::eOk) {
      acdbSetLayerTransparency(rec, 0.2);
      rec->close();
    }
  }
  return true;
}

void CRidarud::appendXData(RESBUFCLASS& list) const {
  // Opening corners are the four points after the outline and the earlier
  // openings in the front net's numbering.
  const int count = static_cast<int>(m_openings.size());
  // The order written here, a count and then per opening four corner numbers, the side flag and
  // the niche depth, is the one readOpeningTail expects.
  list.Add(1070, count);
  for (int i = 0; i < count; ++i) {
    for (int k = 0; k < 4; ++k) {
      int number = 0;
      const int index = m_firstOpeningPoint + 4 * i + k;
      // A corner outside the net is stored as 0, which readFromEntity rejects because vertex
      // numbers start at 1.
      if (index < m_frontNet.count()) number = vertexNumberOf(m_frontNet.at(index));
      list.Add(1071, number);
    }
    list.Add(1071, static_cast<int>(m_openings[static_cast<size_t>(i)].nicheFromFront));
    list.Add(1040, m_openings[static_cast<size_t>(i)].niche);
  }
}

bool CRidarud::readOpeningTail(const resbuf* rb) {
  m_readOpeningVertices.clear();
  std::vector<std::pair<int, double>> niches;
  long groups = -1;  // unknown count (version 0): read while 1071 follow
  // This version returns with no corner numbers, leaving m_openings as it was.
  if (m_dataVersion == 1) return true;
  if (m_dataVersion >= 2) {
    if (!rb || rb->restype != 1070) return true;
    groups = rb->resval.rint;
    rb = rb->rbnext;
    // A negative count would mean "unknown" to the loop below and make it read on, so it is taken
    // as none.
    if (groups < 0) groups = 0;
  }
  while (rb && rb->restype == 1071 && (groups < 0 || static_cast<long>(m_readOpeningVertices.size()) < groups)) {
    std::array<int, 4> numbers{};
    int k = 0;
    while (k < 4 && rb && rb->restype == 1071) {
      numbers[static_cast<size_t>(k++)] = rb->resval.rlong;
      rb = rb->rbnext;
    }
    if (k < 4) break;  // an opening without its four corners is skipped
    int fromFront = 0;
    double niche = 0;
    // Flag and depth are both optional and default to 0.
    if (rb && rb->restype == 1071) {
      fromFront = rb->resval.rlong;
      rb = rb->rbnext;
    }
    if (rb && rb->restype == 1040) {
      niche = rb->resval.rreal;
      rb = rb->rbnext;
    }
    m_readOpeningVertices.push_back(numbers);
    // Grows in step with m_readOpeningVertices, so that index i means the same opening in both and
    // later in m_openings.
    niches.emplace_back(fromFront, std::isfinite(niche) ? niche : 0.0);
  }
  m_openings.clear();
  for (size_t i = 0; i < niches.size(); ++i) {
    tOpening o;
    o.nicheFromFront = niches[i].first;
    o.niche = niches[i].second;
    m_openings.push_back(o);
  }
  return true;
}

bool CRidarud::readFromEntity(bool redraw) {
  resbuf* tail = nullptr;
  if (!readXData(m_entityId, m_xdata, tail)) return false;
  // The result can be ignored, since readOpeningTail returns true on every path.
  readOpeningTail(tail);
  m_xdata.Empty();
  setNumber(getWallNumberOfEntity(m_entityId));
  if (!asRidarud()) return false;
  if (!getPNet(m_entityId, m_net)) {
    reportError(bathTranslate(L"Der Wandkörper kann nicht gelesen werden."));
    return false;
  }
  m_xdata.Add(1001, kWallObjectApp);
  m_xdata.Add(1005, handleStringFromObjId(m_entityId));
  const CString layer = [&] {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, m_entityId, AcDb::kForRead) != Acad::eOk) return CString();
    CString name = ent->layer();
    ent->close();
    return name;
  }();
  // The storey must be set before buildGeometry, which looks up the room height with it. Without a
  // layer name, ids still null are filled there from the current selection.
  if (!layer.IsEmpty()) {
    m_storeyId = FrameworkHelpers::DecomposeLayerPart(layer, 0);
    m_installationId = FrameworkHelpers::DecomposeLayerPart(layer, 1);
    m_planTypeId = FrameworkHelpers::DecomposeLayerPart(layer, 3);
  }
  try {
    // Derives everything from the vertices just read, including m_toWall, which the opening
    // corners need below.
    if (!buildGeometry(false)) return false;
    std::vector<tOpening> openings;
    const int count = m_net.vertexCount();
    for (size_t i = 0; i < m_readOpeningVertices.size(); ++i) {
      const auto& nums = m_readOpeningVertices[i];
      bool valid = true;
      for (int n : nums) valid = valid && n >= 1 && n <= count;
      AcGePoint3d p[4];
      for (int k = 0; valid && k < 4; ++k) {
        p[k] = m_net.vertex(nums[static_cast<size_t>(k)]);
        p[k].transformBy(m_toWall);
      }
      if (!valid) {
        addIwandReport(
            bathTranslate(L"Eine Öffnung der Wand verweist auf einen fehlenden Eckpunkt und wird ignoriert."), 1,
            getDescriptionNumber(), 0, 0, 0);
        continue;
      }
      // Takes the niche data by the same index; the corners supply position and size. Rejected
      // openings are left out, so indices may shift in the new list.
      tOpening o = m_openings[i];
      o.x = p[0].y;
      o.bottom = p[0].z;
      // Corners run bottom start, top start, top end, bottom end, as in addOpeningsToNets. With
      // p[0] at y 500, z 900, p[3] at y 1400 and p[1] at z 2100, the opening is 900 wide and 1200
      // high.
      o.width = p[3].y - p[0].y;
      o.height = p[1].z - p[0].z;
      openings.push_back(o);
    }
    m_openings = std::move(openings);
    checkOpenings();
  } catch (const std::exception&) {
    reportError(bathTranslate(L"Interner Fehler beim Lesen des Wandkörpers."));
    return false;
  }
  if (m_shaft.IsEmpty()) bathVars()->get(L"IW_Schacht", m_shaft, 4, m_entityId);
  if (redraw) afterRead();
  return true;
}
