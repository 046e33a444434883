// Connected network objects of the 3D base: pipes, fittings, components and
// pipe areas drawn in 3D, each with its connection points.
#pragma once

#include <vector>

#include "base3d/objects/VxAnschluss.h"
#include "base3d/objects/vxDbBaseObject.h"

class vxDbConnectedObject : public vxDbBaseObject {
 public:
  ARX_DECLARE_CLASS(vxDbConnectedObject)

  // Number of connections: with flag 0 all of them, with flag 1 only the
  // main connections (without the additional ones, which come last).
  int getAnschlussCount(int flag = 0) const;
  // The connection with that index; null when there is none.
  const VxAnschluss* getAnschluss(int index) const;
  // The same for changing it; null also when the object is not open for write.
  VxAnschluss* anschlussForWrite(int index);
  Acad::ErrorStatus appendAnschluss(const VxAnschluss& a);
  Acad::ErrorStatus setAnschluss(int index, const VxAnschluss& a);
  Acad::ErrorStatus removeAllAnschluesse();
  const std::vector<VxAnschluss>& anschluesse() const { return m_anschluesse; }

  // Whether the object is a fitting (a shaped piece) rather than a
  // straight piece or a component.
  virtual bool isFitting() const { return m_fitting; }
  Acad::ErrorStatus setFitting(bool f);

  // Reference point and main direction: the origin and the x axis of the
  // entity coordinate system unless the class knows better (a pipe runs
  // from its first to its second connection).
  virtual AcGePoint3d getBezugspunkt() const;
  virtual AcGeVector3d getHauptrichtung() const;

  // Two questions with a variable argument list, answered non-zero for yes.
  // askFirst(what, index): what 1 - connection index is joined to an
  //   object; what 2 - connection index is in use; what 3 - the object
  //   has at least index connections.
  // askSecond(what, nr): what 1 - the object knows value nr; what 2 -
  //   some connection has the joint kind nr.
  int askFirst(int what, ...) const;
  int askSecond(int what, ...) const;

  // Joins connection a of this object (open for write) to connection b of
  // another one; only this side is changed.
  Acad::ErrorStatus connectTo(int a, const AcDbObjectId& other, int b);

  void getTypeInfo(CStringArray& types) const override;
  // Box of the connection points and the origin, widened at each
  // connection by half its size.
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& m) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;
  Acad::ErrorStatus dxfInEnd(AcDbDxfFiler* filer) override;

 protected:
  vxDbConnectedObject() = default;
  vxDbConnectedObject(const vxDbConnectedObject&) = default;
  vxDbConnectedObject& operator=(const vxDbConnectedObject&) = default;
  // Group (trade), group and kind texts of the class for getTypeInfo.
  virtual void typeTexts(CString& gewerk, CString& gruppe, CString& art) const;

  std::vector<VxAnschluss> m_anschluesse;
  bool m_fitting = false;

 private:
  SubclassGroups m_dxfIn;
};

// Declares a connected object class without data of its own.
#define VX_DECLARE_NET_CLASS(T, BASE)                                              \
  class T : public BASE {                                                          \
   public:                                                                         \
    ARX_DECLARE_DBCLASS(T)                                                         \
    T();                                                                           \
    void dxfOutFields(AcDbDxfFiler* filer) const override;                         \
                                                                                   \
   protected:                                                                      \
    void typeTexts(CString& gewerk, CString& gruppe, CString& art) const override; \
  };

// Straight pipe (DXF "vxDbRohr"): connections 0 and 1 are its ends.
class vxDbRohr : public vxDbConnectedObject {
 public:
  ARX_DECLARE_DBCLASS(vxDbRohr)
  vxDbRohr() = default;
  // A pipe from start to end with the outer diameter; the normals point out.
  static vxDbRohr* create(const AcGePoint3d& start, const AcGePoint3d& end, double durchmesser, double dn);
  AcGePoint3d getBezugspunkt() const override;
  AcGeVector3d getHauptrichtung() const override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  void typeTexts(CString& gewerk, CString& gruppe, CString& art) const override;
};

// Flexible pipe (DXF "vxDbFlexRohr").
class vxDbFlexRohr : public vxDbRohr {
 public:
  ARX_DECLARE_DBCLASS(vxDbFlexRohr)
  vxDbFlexRohr() = default;
  void dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  void typeTexts(CString& gewerk, CString& gruppe, CString& art) const override;
};

// Bend (DXF "vxDbBogen"), tee ("vxDbTStueck", connection 2 is the branch),
// transition ("VXDBUEBERGANG"), flange ("VXDBFlansch") and end part
// ("VXDBENDBAUTEIL"). Bends, tees and transitions are fittings by default.
VX_DECLARE_NET_CLASS(vxDbBogen, vxDbConnectedObject)
VX_DECLARE_NET_CLASS(vxDbTStueck, vxDbConnectedObject)
VX_DECLARE_NET_CLASS(vxDbUebergang, vxDbConnectedObject)
VX_DECLARE_NET_CLASS(vxDbFlansch, vxDbConnectedObject)
VX_DECLARE_NET_CLASS(vxDbEndBauteil, vxDbConnectedObject)
// Pipe area (DXF "VXDBPIPEAREA"), such as an underfloor heating circuit.
VX_DECLARE_NET_CLASS(vxDbPipeArea, vxDbConnectedObject)

// Network component (DXF "VXDBNETCOMPONENT"): valves, manifolds, stations,
// with the block definition that draws its body in detail.
class vxDbNetComponent : public vxDbConnectedObject {
 public:
  ARX_DECLARE_DBCLASS(vxDbNetComponent)
  vxDbNetComponent() = default;
  AcDbObjectId getKoerperDetailBtrId() const { return m_koerperDetail; }
  Acad::ErrorStatus setKoerperDetailBtrId(const AcDbObjectId& id);
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;
  Acad::ErrorStatus dxfInEnd(AcDbDxfFiler* filer) override;

 protected:
  void typeTexts(CString& gewerk, CString& gruppe, CString& art) const override;

 private:
  AcDbObjectId m_koerperDetail;
  SubclassGroups m_dxfIn;
};
