// The corner wall: geometry from its sides or its body, checks, drawing.
#include "model/Eckwand.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "arx/dbtransparency.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "cadcommon/Handles.h"
#include "cadcommon/Layers.h"
#include "model/IwTolerance.h"
#include "shell/BathShell.h"

namespace {
constexpr double kTol = 1e-10;

// Angle in radians between the two adjacent sides. Adjacent 3 and 4 with opposite 5 give c = (9 +
// 16 - 25) / 24 = 0, so π/2. The clamp turns lengths that close no triangle into 0 or π instead of
// NaN: 1, 1 and 3 give -3.5, hence π.
double lawOfCosines(double adjacent1, double adjacent2, double opposite) {
  if (adjacent1 <= 0 || adjacent2 <= 0) return 0;
  const double c = (adjacent1 * adjacent1 + adjacent2 * adjacent2 - opposite * opposite) / (2 * adjacent1 * adjacent2);
  return std::acos(std::clamp(c, -1.0, 1.0));
}

// Measures to the infinite line through a and b, since the projection is not limited to the
// segment. Coinciding points would divide by zero, so they count as one point.
double lineDistance(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
  const AcGeVector3d d = b - a;
  const double len2 = d.dotProduct(d);
  if (len2 <= 0) return p.distanceTo(a);
  return p.distanceTo(a + d * ((p - a).dotProduct(d) / len2));
}
}  // namespace

CEckwand::CEckwand()
    : m_cornerPoint(DBL_MAX, DBL_MAX, DBL_MAX), m_dirB(0, 0, 0), m_dirA(0, 0, 0), m_dirBA(0, 0, 0), m_dirCB(0, 0, 0) {
  m_shape = 5;
  m_mounting = 4;
  m_net.setVertexCount(6);
  m_net.setFaceCount(4);
}

int CEckwand::nearestSide(const AcGePoint3d& p) const {
  if (m_net.vertexCount() < 6) return 0;
  const auto& v = m_net.vertices;
  const double da = lineDistance(p, v[0], v[2]), db = lineDistance(p, v[0], v[1]), dc = lineDistance(p, v[2], v[1]);
  // Ties go to side c, then a, then b: a point exactly on v[1] has db = dc = 0 and yields 2.
  if (isLessOrEqualTol(dc, std::min(db, da), kTol)) return 2;
  if (isLessOrEqualTol(da, std::min(dc, db), kTol)) return 0;
  return 1;
}

double CEckwand::getAngleAt(const AcGePoint3d& p) const {
  if (m_net.vertexCount() < 6) return 0;
  const auto& v = m_net.vertices;
  switch (nearestSide(p)) {
    case 0: return vxLine3d(v[0], v[2]).angle();
    case 2: return vxLine3d(v[2], v[1]).angle();
    // The sides are walked 0 to 2, 2 to 1 and 1 to 0, as in getEdgeAt, so both methods must change
    // together.
    default: return vxLine3d(v[1], v[0]).angle();
  }
}

void CEckwand::getEdgeAt(const AcGePoint3d& p, AcGeVector3d& edgeDir, AcGeVector3d& crossDir,
                         AcGeVector3d& sideDir) const {
  if (m_net.vertexCount() < 6) return;
  const auto& v = m_net.vertices;
  switch (nearestSide(p)) {
    case 0:
      edgeDir = (v[2] - v[0]).normal();
      sideDir = (v[3] - v[0]).normal();
      break;
    case 2:
      edgeDir = (v[1] - v[2]).normal();
      sideDir = (v[5] - v[2]).normal();
      break;
    default:
      edgeDir = (v[0] - v[1]).normal();
      sideDir = (v[4] - v[1]).normal();
      break;
  }
  // sideDir is the vertical edge, so this product is horizontal. For a body built by
  // computeGeometry(true) with a positive height it points from the side into the triangle.
  crossDir = sideDir.crossProduct(edgeDir);
}

bool CEckwand::setHeight(double height) {
  const double old = m_height;
  m_height = height;
  // The result is not tested because check looks at the same measures again and reports the
  // reason. A refused height is put back and the geometry rebuilt from the old one.
  computeGeometry(true);
  if (check()) return draw();
  m_height = old;
  computeGeometry(true);
  return false;
}

void CEckwand::getAngles(double& atP2, double& atP3, double& atP1) const {
  const double a = m_sideA, b = m_sideB, c = m_sideC;
  atP2 = lawOfCosines(b, c, a);
  atP3 = lawOfCosines(a, c, b);
  atP1 = lawOfCosines(a, b, c);
}

int CEckwand::isRoomHigh() const {
  double z1 = 0, z4 = 0;
  if (!getStoreyLevels(m_storeyId, &z1, nullptr, nullptr, &z4)) return 0;
  return isZeroTol(m_height - (z4 - z1), 1) ? 1 : 0;
}

// Works in two directions: with fromSides the vertices follow from the corner, m_dirB, the three
// sides and the height; without it the existing vertices stand. Either way the fields are then
// measured back from the vertices, so after true both agree.
bool CEckwand::computeGeometry(bool fromSides) {
  m_net.setVertexCount(6);
  auto& v = m_net.vertices;
  if (fromSides) {
    // Negative or missing measures would give a mirrored or broken body;
    // the sides stay as given so that check names them.
    for (double m : {m_sideA, m_sideB, m_sideC, m_height})
      if (!std::isfinite(m) || m < 0) return false;
    const double gamma0 = lawOfCosines(m_sideA, m_sideB, m_sideC);
    // A zero m_dirB means that no direction is set yet; side b then runs along the X axis.
    m_dirB = m_dirB.length() > 0 ? m_dirB.normal() : AcGeVector3d::kXAxis;
    AcGeVector3d r = m_dirB;
    // The negative angle puts side a clockwise of side b seen from above. With b along X, a = b =
    // 1000 and c = 1414.2 the angle is about 90°, v[1] lies at (1000, 0) and v[2] at about (0,
    // -1000) from the corner.
    r.transformBy(AcGeMatrix3d::rotation(-gamma0, AcGeVector3d::kZAxis));
    v[0] = m_cornerPoint;
    v[1] = v[0] + m_dirB * m_sideB;
    v[2] = v[0] + r * m_sideA;
    for (int i = 0; i < 3; ++i)
      v[static_cast<size_t>(i) + 3] = v[static_cast<size_t>(i)] + AcGeVector3d::kZAxis * m_height;
  }
  for (const auto& p : v)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  m_cornerPoint = v[0];
  m_dirB = (v[1] - v[0]).normal();
  m_dirA = (v[2] - v[0]).normal();
  m_dirBA = (v[0] - v[1]).normal();
  m_dirCB = (v[1] - v[2]).normal();
  // Sides that close no triangle stay detectable: a = b = 1000 and c = 3000 give a clamped angle
  // of π, c is measured as 2000, and check still finds a + b not greater than c.
  m_sideA = v[0].distanceTo(v[2]);
  m_sideB = v[0].distanceTo(v[1]);
  m_sideC = v[1].distanceTo(v[2]);
  m_height = v[0].distanceTo(v[3]);
  m_gamma = m_sideA > 0 && m_sideB > 0 ? lawOfCosines(m_sideB, m_sideA, m_sideC) : 0;
  AcDbObjectId storey, installation;
  vxGeschossManager::instance()->getActSelection(storey, installation);
  // Ids already taken from the body's layer win; the active selection only fills gaps.
  if (m_storeyId.isNull()) m_storeyId = storey;
  if (m_installationId.isNull()) m_installationId = vxAnlagenManager::instance()->getActSelection();
  m_roomHigh = isRoomHigh();
  return true;
}

// Judges the fields as computeGeometry left them, m_gamma included, so that has to run first.
// Within each of the two groups of tests a later message replaces an earlier one, and one text is
// reported: a = 400, b = 500, c = 900 breaks the sum rule, but the user reads about the 500 mm
// minimum.
bool CEckwand::check() {
  const double a = m_sideA, b = m_sideB, c = m_sideC;
  auto report = [&](const CString& text) {
    addIwandReport(text, 2, getDescriptionNumber(), 0, 0, 0);
    return false;
  };
  // A negative measure cannot be drawn: it fails and names the measure.
  const wchar_t* names[3] = {L"a", L"b", L"c"};
  const double sides[3] = {a, b, c};
  for (int i = 0; i < 3; ++i)
    if (sides[i] < 0) return report(bathFormat(L"Die Seite '%s' des Dreiecks darf nicht negativ sein.", names[i]));
  // Non-finite measures, and a triangle whose sides are all zero, fail without a message.
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || !std::isfinite(m_height)) return false;
  if (isZeroTol(a, kTol) && isZeroTol(b, kTol) && isZeroTol(c, kTol)) return false;
  CString message;
  if (isGreaterTol(m_gamma, 2.0943951023931953, kTol))
    message = bathTranslate(L"Der Winkel Gamma darf nicht größer als 120° werden!");
  if (isLessOrEqualTol(a + b, c, kTol))
    message = bathTranslate(L"Die Seiten 'a' und 'b' eines Rechtecks müssen in der Summe größer als Seite 'c' sein.");
  if (isLessOrEqualTol(c + a, b, kTol))
    message = bathTranslate(L"Die Seiten 'a' und 'c' eines Rechtecks müssen in der Summe größer als Seite 'b' sein.");
  if (isLessOrEqualTol(c + b, a, kTol))
    message = bathTranslate(L"Die Seiten 'b' und 'c' eines Rechtecks müssen in der Summe größer als Seite 'a' sein.");
  if (isLessTol(a, 500, kTol) || isLessTol(b, 500, kTol) || isLessTol(c, 500, kTol))
    message = bathFormat(L"Keine der Seiten des Dreiecks darf kleiner als %.0f mm sein.", 500.0);
  if (isGreaterTol(a, 2500, kTol) || isGreaterTol(b, 2500, kTol) || isGreaterTol(c, 2500, kTol))
    message = bathFormat(L"Keine der Seiten des Dreiecks darf größer als %.0f mm sein.", 2500.0);
  if (!message.IsEmpty()) return report(message);
  double atP2 = 0, atP3 = 0, atP1 = 0;
  getAngles(atP2, atP3, atP1);
  // Here the sides already lie between 500 and 2500. Sides of 1000, 1000 and 500 pass the tests
  // above, yet the angle opposite 500 is acos(0.875), about 29.0°, and is refused.
  const double smallest = std::min({atP2, atP3, atP1});
  if (isLessTol(smallest, std::numbers::pi / 6, kTol))
    message = bathFormat(
        L"Aus den Seitenlängen des Dreiecks ergibt sich ein zu spitzer Winkel von %.1f°.\nDer "
        L"minimale Winkel beträgt %.1f°.",
        smallest * 180 / std::numbers::pi, 30.0);
  if (isLessTol(m_height, 0, kTol)) return report(bathTranslate(L"Die Höhe des Dreiecks darf nicht negativ sein."));
  if (m_height < 200) message = bathFormat(L"Die Höhe des Dreiecks muss mindestens %.0f mm betragen.", 200.0);
  if (isGreaterTol(m_height, 5080, kTol))
    message = bathTranslate(L"Die maximale Höhe des Dreiecks von 5080 mm ist überschritten.");
  if (!message.IsEmpty()) return report(message);
  return true;
}

bool CEckwand::draw() {
  const CString layer = getLayerName(L"A", L"VWÄNDE", 1, nullptr);
  m_net.setVertexCount(6);
  // Corners count from 1: the faces of sides a, b and c, then the top, which repeats vertex 4 to
  // fill its fourth corner. The underside gets no face.
  m_net.faces = {{1, 3, 6, 4}, {2, 1, 4, 5}, {3, 2, 5, 6}, {4, 6, 5, 4}};
  if (m_entityId.isNull()) {
    m_entityId = makePNet(m_net, layer, 256);
    if (m_entityId.isNull()) {
      addIwandReport(bathTranslate(L"Der Wandkörper kann nicht gezeichnet werden."), 2, getDescriptionNumber(), 0, 0,
                     0);
      return false;
    }
  }
  m_xdata.Empty();
  m_xdata.Add(1001, kWallObjectApp);
  // m_xdata holds the body's own handle, which exists only once makePNet has created it.
  // collectModuleBlockers compares this text with the owner handle of the block references.
  m_xdata.Add(1005, handleStringFromObjId(m_entityId));
  if (!writeXData()) return false;
  if (!layer.IsEmpty()) {
    AcDbLayerTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, vxLayerUtil::getLayerId(layer, 7), AcDb::kForWrite) == Acad::eOk) {
      acdbSetLayerTransparency(rec, 0.2);
      rec->close();
    }
  }
  return true;
}

bool CEckwand::afterRead() {
  for (int& k : m_faceWallKind) k = 0;
  return true;
}

bool CEckwand::readFromEntity(bool redraw) {
  RESBUFCLASS list;
  resbuf* tail = nullptr;
  if (!readXData(m_entityId, list, tail)) return false;
  setNumber(getWallNumberOfEntity(m_entityId));
  if (m_shape != 5 && m_shape != 6) return false;
  tNetGeometry net;
  if (!getPNet(m_entityId, net) || net.vertexCount() < 6) return false;
  m_net = net;
  m_xdata.Empty();
  m_xdata.Add(1001, kWallObjectApp);
  m_xdata.Add(1005, handleStringFromObjId(m_entityId));
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, m_entityId, AcDb::kForRead) == Acad::eOk) {
    const CString layer = ent->layer();
    ent->close();
    m_storeyId = FrameworkHelpers::DecomposeLayerPart(layer, 0);
    m_installationId = FrameworkHelpers::DecomposeLayerPart(layer, 1);
    m_planTypeId = FrameworkHelpers::DecomposeLayerPart(layer, 3);
  }
  m_net.setVertexCount(6);
  // The drawn mesh decides: sides, angle and height are measured from it. The layer ids must be
  // set by now, or the active selection would take their place.
  if (!computeGeometry(false)) return false;
  return redraw ? afterRead() : true;
}
