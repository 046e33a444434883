// The common base of the drains with a performance curve (gully and roof drain, siphonic roof
// drain): the roof area they drain, their insertion point and the drain operations through which
// roof areas, calculations, labels and dialogs reach them.
#pragma once

#include <netcommon/vxBaseGeometry.h>

#include "netmodel/vxNetBauteil.h"

class CDachflaeche;
class CLinearInterpolation;
class CRodeVuzeSystem;

class AwAblaufEx : public vxNetBauteil {
 public:
  AwAblaufEx(const CString& id, int32_t typeCode) : vxNetBauteil(id, typeCode) {}

  // The base's display name with every line break as a blank.
  CString getDisplayName() const override;
  // No roof area; the insertion point from the element (zero when the host does not know it).
  void setDefaults() override;

  // The drain operations, in slot order.
  virtual bool readProductXData() = 0;
  virtual CRodeVuzeSystem* getConnectionPipeSystem() const = 0;
  virtual void updateNameFromCatalogue() = 0;
  // The water level (mm) at a drain of a roof area: 55 on a gutter; on a flat roof the maximum
  // accumulation height less the height to the overflow edge for an emergency drain, else that
  // height.
  virtual double getWaterLevel(bool flatRoof, double maxHeight, double overflowHeight) const;
  // The level of its roof area; without one 55 for a siphonic drain, else 35.
  virtual double getDesignWaterLevel() const;
  virtual bool isEmergencyDrain() const = 0;
  virtual void setConnectedArea(double area) = 0;
  virtual double getConnectedArea() const = 0;
  // The capacity (l/s) at water level h (mm); DBL_MAX asks for the stored maximum.
  virtual double getCapacity(double h) const = 0;
  virtual void setDesignFlow(double flow) = 0;
  virtual double getDesignFlow() const = 0;
  virtual void setBalancedFlow(double flow) = 0;
  virtual double getBalancedFlow() const = 0;
  // Fills the table with the chosen curve (points x = h in mm, y = Q in l/s); true with points.
  virtual bool getPerformanceCurve(CLinearInterpolation& curve) const = 0;
  virtual void setSteepRoof(int steep) = 0;
  virtual bool isSteepRoof() const = 0;

  // The element carries no "Vexaro_DRE" record.
  bool hasNoProductData() const;
  // "drain - roof" with a roof area, else the display name.
  CString getNameWithRoofArea() const;

  CDachflaeche* getRoofArea() const { return m_roof; }
  void setRoofArea(CDachflaeche* roof) { m_roof = roof; }
  const vxBasePoint3d& getInsertionPoint() const { return m_insertion; }
  void setInsertionPoint(const vxBasePoint3d& point) { m_insertion = point; }

  // Curve 2 when the setting "DRUCKROHR_LEISTUNGSKURVE2" is on and curve 2 is not empty, else
  // curve 1.
  static const CString& ChooseCurve(const CString& curve1, const CString& curve2);

 protected:
  CDachflaeche* m_roof = nullptr;  // not owned
  vxBasePoint3d m_insertion{0.0, 0.0, 0.0};
};
