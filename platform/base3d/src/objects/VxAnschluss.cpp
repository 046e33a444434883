// Connection points: the kind of joint, the normal and its axes, moving with
// the object, and their DXF form.
#include "base3d/objects/VxAnschluss.h"

#include "arx/dxf.h"
#include "base3d/objects/vxDxfSequence.h"

bool vxIsKanalVerbindung(int typ) { return (typ >= 13 && typ <= 15) || (typ >= 28 && typ <= 33); }

bool VxAnschlussBauteilData::istRechteckig() const {
  return m_typ == kVtKanalEckig || m_typ == kVtKanalEckigMuffe || m_typ == kVtKanalEckigFlansch;
}

bool VxAnschlussBauteilData::istOval() const {
  return m_typ == kVtKanalOval || m_typ == kVtKanalOvalMuffe || m_typ == kVtKanalOvalFlansch;
}

void VxAnschluss::setNormal(const AcGeVector3d& n, const AcGeVector3d& xVec, const AcGeVector3d& yVec) {
  m_normal = n.isZeroLength() ? AcGeVector3d(1, 0, 0) : n.normal();
  if (!xVec.isZeroLength() && !yVec.isZeroLength()) {
    m_xVec = xVec.normal();
    m_yVec = yVec.normal();
    return;
  }
  // x perpendicular to the normal, y completing a right-handed system
  // (x, y, normal).
  m_xVec = m_normal.perpVector().normal();
  m_yVec = m_normal.crossProduct(m_xVec).normal();
}

void VxAnschluss::transformBy(const AcGeMatrix3d& m) {
  m_position.transformBy(m);
  auto turn = [&](AcGeVector3d& v) {
    v.transformBy(m);
    if (!v.isZeroLength()) v.normalize();
  };
  turn(m_normal);
  turn(m_xVec);
  turn(m_yVec);
  double s = m.scale();
  if (s > 0.0 && s != 1.0) {
    m_durchmesser *= s;
    m_breite *= s;
    m_hoehe *= s;
  }
}

void VxAnschluss::dxfOut(AcDbDxfFiler* f) const {
  f->writeString(1, L"ANS");
  f->writePoint3d(10, m_position);
  f->writeVector3d(11, m_normal);
  f->writeVector3d(12, m_xVec);
  f->writeVector3d(13, m_yVec);
  f->writeInt16(70, m_typ);
  f->writeDouble(40, m_durchmesser);
  f->writeDouble(41, m_breite);
  f->writeDouble(42, m_hoehe);
  f->writeDouble(43, m_dn);
  f->writeDouble(44, m_toleranz);
  f->writeInt32(91, m_swpNr);
  vxDxfSequence::writeText(f, 2, m_verwendung);
  vxDxfSequence::writeText(f, 3, m_berechnungsTyp);
  f->writeObjectId(340, m_conId);
  f->writeInt32(92, m_conNr);
  f->writeInt16(290, m_belegt ? 1 : 0);
  f->writeInt16(291, m_zusatz ? 1 : 0);
  f->writeInt32(93, static_cast<std::int32_t>(m_status));
}

bool VxAnschluss::dxfIn(vxDxfSequence& s) {
  if (s.text(1) != L"ANS") return false;
  m_position = s.point(10);
  m_normal = s.vector(11);
  m_xVec = s.vector(12);
  m_yVec = s.vector(13);
  m_typ = static_cast<eVerbindungsTyp>(s.integer(70));
  m_durchmesser = s.real(40);
  m_breite = s.real(41);
  m_hoehe = s.real(42);
  m_dn = s.real(43);
  m_toleranz = s.real(44);
  m_swpNr = s.integer(91);
  m_verwendung = s.text(2);
  m_berechnungsTyp = s.text(3);
  m_conId = s.id(340);
  m_conNr = s.integer(92);
  m_belegt = s.flag(290);
  m_zusatz = s.flag(291);
  m_status = static_cast<std::uint32_t>(s.integer(93));
  return s.ok();
}
