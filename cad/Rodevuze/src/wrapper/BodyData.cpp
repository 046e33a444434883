// Duct and component body data.
#include <algorithm>
#include <cmath>

#include "RodevuzeCADWrapper.h"
#include "base3d/objects/vxDbConnectedObject.h"
#include "duct3d/vxDbDuct.h"
#include "wrapper/NetObjectAccess.h"

using netobj::Opened;

namespace {

constexpr double kPi = 3.141592653589793;
double Degrees(double rad) { return rad * 180.0 / kPi; }

// Half of v rounded to a whole number, halves rounded up.
double HalfRounded(double v) { return std::floor(v / 2.0 + 0.5); }

}  // namespace

// Fails for a missing or different piece, leaving the outputs untouched, and also when all three
// values read are negative, with the outputs already written. One value of zero or more is enough
// for success; value4 is set to -1.
bool RodevuzeCADWrapper::getDuctBendData(const CString& handle, double& value1, double& value2, int& value3,
                                         int& value4) {
  Opened<vxDbDuct> duct(netobj::resolve(handle), AcDb::kForRead);
  if (!duct || !duct->isRichtungsaenderung()) return false;
  value2 = duct->getD(7);
  value1 = duct->getD(6);
  value3 = duct->getN1();
  value4 = -1;
  return !(value2 < 0.0 && value1 < 0.0 && value3 < 0);
}

// Serves single and double branches alike. Dimension 3 is passed over, so value3 to value5 hold
// dimensions 4 to 6.
bool RodevuzeCADWrapper::getDuctBranchData(const CString& handle, double& value1, double& value2, double& value3,
                                           double& value4, double& value5) {
  Opened<vxDbDuct> duct(netobj::resolve(handle), AcDb::kForRead);
  if (!duct || !(duct->isAbzweig() || duct->isDoppelabzweig())) return false;
  value1 = duct->getD(1);
  value2 = duct->getD(2);
  value3 = duct->getD(4);
  value4 = duct->getD(5);
  value5 = duct->getD(6);
  return true;
}

bool RodevuzeCADWrapper::getDuctTransitionData(const CString& handle, double& length, double& offset1, double& offset2,
                                               double& angle) {
  Opened<vxDbDuct> duct(netobj::resolve(handle), AcDb::kForRead);
  // Exactly two connections are required before numbers 0 and 1 are dereferenced below.
  if (!duct || !duct->isUebergang() || duct->getAnschlussCount(0) != 2) return false;
  const VxAnschluss& c0 = *duct->getAnschluss(0);
  const VxAnschluss& c1 = *duct->getAnschluss(1);
  AcGePoint3d p0 = c0.getPosition(), p1 = c1.getPosition();

  // Round pieces leave both offsets as the caller passed them, and the length too unless the piece
  // is eccentric, so callers should initialise them.
  if (duct->isRund()) {
    if (!duct->isExzentrisch()) {
      AcGeVector3d v = duct->getHauptrichtung();
      // Each centre is moved by its own radius in the same direction, giving two points on one
      // edge of the shell. The angle between that edge and the normal, doubled, is the opening
      // angle: diameters 200 and 100 at a distance of 100 give about 53 degrees.
      AcGePoint3d a = p0 + v * (c0.getDurchmesser() / 2.0);
      AcGePoint3d b = p1 + v * (c1.getDurchmesser() / 2.0);
      AcGeVector3d dir = b - a;
      if (!dir.isZeroLength()) dir.normalize();
      angle = 2.0 * Degrees(c1.getNormal().angleTo(dir));
    } else {
      AcGeVector3d axis = c0.getNormal();
      if (!axis.isZeroLength()) axis.normalize();
      // Projecting the second centre onto the axis of the first removes the sideways shift, so
      // length is measured along the axis only.
      AcGePoint3d q = p0 + axis * (p1 - p0).dotProduct(axis);
      length = p0.distanceTo(q);
      angle = 2.0 * Degrees(std::atan2(std::fabs(c0.getDurchmesser() - c1.getDurchmesser()), length));
    }
    return true;
  }

  double e = duct->isRechteck() ? duct->getD(8) : duct->isOval() ? duct->getD(10) : duct->getD(9);
  offset1 = std::fabs(duct->getD(2));
  offset2 = std::fabs(duct->getD(3));
  length = std::fabs(duct->getD(1));
  // The part e is taken off at both ends: a length of 300 with e = 50 leaves 200 for the slope.
  double sloped = length - 2.0 * std::fabs(e);
  double dW, dH;
  bool box0 = c0.istRechteckig() || c0.istOval();
  bool box1 = c1.istRechteckig() || c1.istOval();
  if (box0 && box1) {
    dW = std::fabs(c0.getBreite() - c1.getBreite());
    dH = std::fabs(c0.getHoehe() - c1.getHoehe());
  } else if (box0 && c1.istRund()) {
    dW = std::fabs(c0.getBreite() - c1.getDurchmesser());
    dH = std::fabs(c0.getHoehe() - c1.getDurchmesser());
  } else {
    dW = std::fabs(c0.getDurchmesser() - c1.getBreite());
    dH = std::fabs(c0.getDurchmesser() - c1.getHoehe());
  }
  // These angles need the offsets as read, before the steps below overwrite them. atan2 also copes
  // with a sloped length of zero.
  double a1 = std::atan2(offset1, sloped), a2 = std::atan2(offset2, sloped);
  double b1 = 0.0, b2 = 0.0;
  // The opposite side takes the rest of the size difference. With dW = 100, offset1 = 30 and a
  // sloped length of 200, offset1 becomes 70 and the angles are about 8.5 and 19.3 degrees, 27.8
  // together.
  if (offset1 < dW) {
    offset1 = dW - offset1;
    b1 = std::atan2(offset1, sloped);
  }
  if (offset2 < dH) {
    offset2 = dH - offset2;
    b2 = std::atan2(offset2, sloped);
  }
  angle = Degrees(std::max(a1 + b1, a2 + b2));
  // An offset of half the difference means a centred piece and is reported as 0. With dW = 75 the
  // half rounds to 38, so a remainder of 38 counts as centred.
  if (std::fabs(offset1 - HalfRounded(dW)) < 1e-9) offset1 = 0.0;
  if (std::fabs(offset2 - HalfRounded(dH)) < 1e-9) offset2 = 0.0;
  return true;
}

// The object's own value wins; the block record of its body is asked only when that read fails. An
// empty result may also be a stored empty text.
CString RodevuzeCADWrapper::getComponentBodyData(int module, const CString& handle, const CString& name) {
  CString value;
  auto type = static_cast<enModuletype>(module);
  if (getObjectStringVariable(type, name, value, 4, handle)) return value;
  AcDbObjectId body;
  {
    // The scope closes the component before the second read; only the id of its body is carried
    // out.
    Opened<vxDbNetComponent> comp(netobj::resolve(handle), AcDb::kForRead);
    if (!comp) return CString();
    body = comp->getKoerperDetailBtrId();
  }
  if (body.isNull()) return CString();
  value.Empty();
  if (getObjectStringVariable(type, name, value, 4, handleStringFromObjId(body))) return value;
  return CString();
}
