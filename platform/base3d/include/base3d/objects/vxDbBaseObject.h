// Base of the 3D objects of the drawing: an entity with its own coordinate
// system, drawing-unit factor, designation, size keyword and a table of
// numbered values.
#pragma once

#include <map>
#include <variant>
#include <vector>

#include "afx/collections.h"
#include "afx/string.h"
#include "arx/dbents.h"
#include "arx/dxf.h"

class vxDbBaseObject : public AcDbEntity {
 public:
  ARX_DECLARE_CLASS(vxDbBaseObject)

  // Entity coordinate system: object coordinates to world coordinates.
  AcGeMatrix3d getEcs() const { return m_ecs; }
  void getEcs(AcGeMatrix3d& m) const { m = m_ecs; }
  Acad::ErrorStatus setEcs(const AcGeMatrix3d& m);

  // Drawing units per millimetre of the object (1.0 for millimetres,
  // 0.001 for metres ...).
  double objZeinh() const { return m_zeinh; }
  Acad::ErrorStatus setObjZeinh(double f);

  // Designation and size keyword (the word that introduces the size in the
  // designation, such as "Kreise" or "DN").
  CString getBezeichnung() const { return m_bezeichnung; }
  Acad::ErrorStatus setBezeichnung(const CString& s);
  CString getGroessenKeyword() const { return m_keyword; }
  Acad::ErrorStatus setGroessenKeyword(const CString& s);

  // Numbered values. A query fills the place and answers non-zero when
  // the object knows the number; numbers and texts convert into each other
  // where they can (an integer asked as a double, a number asked as text),
  // a text asked as a number answers 0. The place is left as it was when
  // the object does not know the number.
  int getWert(int nr, CString& value) const;
  int getWert(int nr, double& value) const;
  int getWert(int nr, int& value) const;
  int kenntWert(int nr) const { return m_werte.count(nr) ? 1 : 0; }
  Acad::ErrorStatus setWert(int nr, const CString& value);
  Acad::ErrorStatus setWert(int nr, const wchar_t* value) { return setWert(nr, CString(value)); }
  Acad::ErrorStatus setWert(int nr, double value);
  Acad::ErrorStatus setWert(int nr, int value);
  Acad::ErrorStatus removeWert(int nr);

  // Change of an object opened for reading: answers 0 (eOk) when the
  // object may now be changed (it is then open for write until
  // endChange); any other answer leaves it open for read.
  Acad::ErrorStatus beginChange() { return upgradeOpen(); }
  Acad::ErrorStatus endChange() { return downgradeOpen(); }

  // Seven texts that classify the object: trade, group, kind, cross-
  // section, class DXF name, designation, size keyword
  // (see vxBauteilKlassifizierung).
  virtual void getTypeInfo(CStringArray& types) const;

  Acad::ErrorStatus transformBy(const AcGeMatrix3d& m) override;
  // Drawn as the three axes of its coordinate system, 100 mm long.
  bool worldDraw(AcGiWorldDraw* wd) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;
  Acad::ErrorStatus dxfInEnd(AcDbDxfFiler* filer) override;

 protected:
  vxDbBaseObject() = default;
  vxDbBaseObject(const vxDbBaseObject&) = default;
  vxDbBaseObject& operator=(const vxDbBaseObject&) = default;

  // Groups of one subclass collected while reading, parsed at the end.
  struct SubclassGroups {
    std::vector<AcDbDxfGroup> groups;
    bool seen = false;
  };
  // Collects the group when the filer is in the subclass; true then.
  static bool collect(AcDbDxfFiler* filer, const AcDbDxfGroup& group, const wchar_t* subclass, SubclassGroups& into);

  using Wert = std::variant<CString, double, int>;
  AcGeMatrix3d m_ecs;
  double m_zeinh = 1.0;
  CString m_bezeichnung, m_keyword;
  std::map<int, Wert> m_werte;

 private:
  SubclassGroups m_dxfIn;
};
