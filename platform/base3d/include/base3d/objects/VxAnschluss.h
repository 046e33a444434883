// Connection points of the 3D network objects: where a pipe, fitting,
// component or duct piece joins its neighbour, with the data of the
// connection (kind of joint, sizes, use).
#pragma once

#include <cstdint>

#include "afx/string.h"
#include "arx/db.h"
#include "arx/ge.h"

class AcDbDxfFiler;
class vxDxfSequence;

// Kind of joint of a connection. Pipe joints are circular; the duct joints
// come in three cross-sections (round, rectangular, oval), each as a plain
// end, a socket and a flange.
enum eVerbindungsTyp : int {
  kVtUndefiniert = 0,
  kVtRohr = 1,  // plain pipe end, circular
  kVtMuffe = 2,
  kVtGewinde = 3,
  kVtFlansch = 4,
  kVtPress = 5,    // press joint, circular
  kVtElektro = 6,  // electrical connection, no pipe
  kVtKanalOval = 13,
  kVtKanalRund = 14,
  kVtKanalEckig = 15,
  kVtKanalOvalMuffe = 28,
  kVtKanalEckigMuffe = 29,
  kVtKanalRundMuffe = 30,
  kVtKanalOvalFlansch = 31,
  kVtKanalEckigFlansch = 32,
  kVtKanalRundFlansch = 33,
};

// True for the joints of air ducts (13, 14, 15, 28 to 33).
bool vxIsKanalVerbindung(int typ);

// What a connection says about the component side of the joint.
class VxAnschlussBauteilData {
 public:
  VxAnschlussBauteilData() = default;

  eVerbindungsTyp getVerbindungsTyp() const { return m_typ; }
  void setVerbindungsTyp(eVerbindungsTyp t) { m_typ = t; }
  // Cross-section by the kind of joint: rectangular (15, 29, 32), oval
  // (13, 28, 31), round otherwise.
  bool istRund() const { return !istRechteckig() && !istOval(); }
  bool istRechteckig() const;
  bool istOval() const;

  double getDurchmesser() const { return m_durchmesser; }
  void setDurchmesser(double d) { m_durchmesser = d; }
  double getBreite() const { return m_breite; }
  void setBreite(double b) { m_breite = b; }
  double getHoehe() const { return m_hoehe; }
  void setHoehe(double h) { m_hoehe = h; }
  // Nominal size (DN); 0 when none.
  double getDn() const { return m_dn; }
  void setDn(double dn) { m_dn = dn; }
  // Number of the connection in the maker's data; negative for a
  // connection that takes no part in the network.
  int getSwpNr() const { return m_swpNr; }
  void setSwpNr(int nr) { m_swpNr = nr; }
  // Use of the connection ("Eingang", "Ausgang", "SWP" ...).
  CString getVerwendung() const { return m_verwendung; }
  void setVerwendung(const CString& s) { m_verwendung = s; }
  // Calculation type ("VL", "RL", "KW", "WW", "ZUL", "ABL" ...).
  CString getBerechnungsTyp() const { return m_berechnungsTyp; }
  void setBerechnungsTyp(const CString& s) { m_berechnungsTyp = s; }
  // Distance within which the connection counts as joined to its partner;
  // 0.0 when the positions must meet.
  double getConnectionDistanceTolerance() const { return m_toleranz; }
  void setConnectionDistanceTolerance(double t) { m_toleranz = t; }

  bool operator==(const VxAnschlussBauteilData&) const = default;

 protected:
  eVerbindungsTyp m_typ = kVtRohr;
  double m_durchmesser = 0.0, m_breite = 0.0, m_hoehe = 0.0, m_dn = 0.0;
  int m_swpNr = 0;
  CString m_verwendung, m_berechnungsTyp;
  double m_toleranz = 0.0;
};

// One connection point of a connected network object: position and axes in
// world coordinates (the normal points out of the object), the object joined
// there and the number of its connection.
class VxAnschluss : public VxAnschlussBauteilData {
 public:
  // Status bits.
  enum : std::uint32_t {
    kStatusVerschlossen = 1u,  // closed end (a duct end with a cap)
  };

  VxAnschluss() = default;
  VxAnschluss(const AcGePoint3d& position, const AcGeVector3d& normal) : m_position(position) { setNormal(normal); }

  AcGePoint3d getPosition() const { return m_position; }
  void setPosition(const AcGePoint3d& p) { m_position = p; }
  AcGeVector3d getNormal() const { return m_normal; }
  AcGeVector3d getXVec() const { return m_xVec; }
  AcGeVector3d getYVec() const { return m_yVec; }
  // Sets the normal and, when the given axes are zero, an x and y axis
  // perpendicular to it (right-handed with the normal).
  void setNormal(const AcGeVector3d& n, const AcGeVector3d& xVec = AcGeVector3d(),
                 const AcGeVector3d& yVec = AcGeVector3d());

  // The object joined here (null when open) and the number of its
  // connection; -1 when open, -3 for a connection that is to be ignored.
  AcDbObjectId getConBauteilId() const { return m_conId; }
  int getConAnsNr() const { return m_conNr; }
  void setConnection(const AcDbObjectId& id, int conNr) {
    m_conId = id;
    m_conNr = conNr;
  }
  void clearConnection() {
    m_conId = AcDbObjectId();
    m_conNr = -1;
  }
  void setConAnsNr(int nr) { m_conNr = nr; }

  // Whether the connection is in use (a component may carry connections
  // that the chosen variant leaves unused).
  bool istBelegt() const { return m_belegt; }
  void setBelegt(bool b) { m_belegt = b; }
  std::uint32_t getStatus() const { return m_status; }
  void setStatus(std::uint32_t s) { m_status = s; }
  bool isStatusBit(std::uint32_t bit) const { return (m_status & bit) != 0; }
  // Additional connections (tappings) come after the main connections and
  // are left out of the count with flag 1.
  bool istZusatz() const { return m_zusatz; }
  void setZusatz(bool z) { m_zusatz = z; }

  void transformBy(const AcGeMatrix3d& m);

  bool operator==(const VxAnschluss&) const = default;

  // DXF form: the groups of one connection, starting with group 1 "ANS".
  void dxfOut(AcDbDxfFiler* filer) const;
  // Reads one connection from the sequence; false when it does not hold one.
  bool dxfIn(vxDxfSequence& in);

 private:
  AcGePoint3d m_position;
  AcGeVector3d m_normal{1, 0, 0}, m_xVec{0, 1, 0}, m_yVec{0, 0, 1};
  AcDbObjectId m_conId;
  int m_conNr = -1;
  bool m_belegt = true;
  bool m_zusatz = false;
  std::uint32_t m_status = 0;
};
