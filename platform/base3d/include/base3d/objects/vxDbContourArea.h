// Contour area: a closed outline in the drawing (a room, a roof area) with
// the room label that belongs to it.
#pragma once

#include <vector>

#include "base3d/objects/vxDbBaseObject.h"

class vxDbContourArea : public vxDbBaseObject {
 public:
  ARX_DECLARE_DBCLASS(vxDbContourArea)
  vxDbContourArea() = default;

  // Outline points in world coordinates, in order; the outline is closed
  // (the last point is not repeated).
  const std::vector<AcGePoint3d>& getKontur() const { return m_kontur; }
  int numKonturPoints() const { return static_cast<int>(m_kontur.size()); }
  // Point of the outline with that index (0 is the first); false when out of range.
  bool getKonturPoint(int index, AcGePoint3d& p) const;
  Acad::ErrorStatus setKontur(const std::vector<AcGePoint3d>& points);
  // Enclosed area in the xy plane, in square drawing units (not negative).
  double getArea() const;
  // Whether the point lies inside the outline (xy plane); a point on the
  // outline counts as inside when onBorderIsInside is set.
  bool isPointInside(const AcGePoint3d& p, bool onBorderIsInside = true) const;

  // The room label (a block reference) that belongs to the area; null when none.
  AcDbObjectId getRaumstempelId() const { return m_raumstempel; }
  Acad::ErrorStatus setRaumstempelId(const AcDbObjectId& id);

  void getTypeInfo(CStringArray& types) const override;
  // Box of the outline points as they lie (not flattened).
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& m) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;
  Acad::ErrorStatus dxfInEnd(AcDbDxfFiler* filer) override;

 private:
  std::vector<AcGePoint3d> m_kontur;
  AcDbObjectId m_raumstempel;
  SubclassGroups m_dxfIn;
};
