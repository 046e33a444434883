// Roof areas and internal box gutters of a rain-water network: their areas, runoff coefficient
// and ponding heights, the drains that lie in them, the design runoff and the century-rain runoff
// of the emergency drainage, and how these are spread over the drains.
#pragma once

#include <vector>

#include <afx/collections.h>
#include <netcommon/vxBaseGeometry.h>

#include "netmodel/vxNetBauteil.h"

class AwAblaufEx;
class CLabelInfoArmaturList;
class vxNetAnlage;
class vxResbufList;

// Geometry of outlines in x and y (z only where said).
// p on the segment a-b (direction and length); false for a segment shorter than 1e-10.
bool IsPointOnSegment(const vxBasePoint3d& a, const vxBasePoint3d& b, const vxBasePoint3d& p);
// p on an edge of the closed outline, heights ignored.
bool IsPointOnOutline(const vxBasePoint3dArray& outline, const vxBasePoint3d& p);
// Two different edges of the closed outline cross (at their ends too when inclusive).
bool HasCrossingEdges(const vxBasePoint3dArray& outline, bool inclusive);
// The first point with the largest coordinate of the axis (0 x, 1 y, 2 z); -1 when none.
int IndexOfMaxCoordinate(const vxBasePoint3dArray& points, int axis);
// Ray casting towards +x: an odd number of strict crossings.
bool IsPointInPolygon(const vxBasePoint3dArray& outline, const vxBasePoint3d& p);

// The drains of the network in a grid over their insertion points (x and y), made once for the
// assignment of every roof element: a roof asks only for the drains within its outline's box.
class RoofDrainIndex {
 public:
  explicit RoofDrainIndex(const CArray<AwAblaufEx*, AwAblaufEx*>& drains);
  // The drains whose insertion point lies in the box, in the order of the list made from.
  void query(double minX, double minY, double maxX, double maxY, std::vector<AwAblaufEx*>& out) const;
  size_t size() const { return m_drains.size(); }

 private:
  long cellX(double x) const;
  long cellY(double y) const;
  std::vector<AwAblaufEx*> m_drains;
  std::vector<size_t> m_order;      // drain indices by cell
  std::vector<size_t> m_cellStart;  // m_columns · m_rows + 1 offsets into m_order
  double m_minX = 0.0, m_minY = 0.0, m_cell = 1.0;
  long m_columns = 0, m_rows = 0;
};

class CDachflaeche : public vxNetBauteil {
 public:
  explicit CDachflaeche(const CString& id, int32_t typeCode = 315);
  ~CDachflaeche() override = default;

  bool readParameterValues() override;
  CString getInfoText() const override { return CString(); }
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override { return L"VX_WW_ROOF"; }
  void setDefaults() override {}
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  void prepareCalculation() override {}
  SDim* getConnectionDimension(vxNetBauteil*) override { return nullptr; }
  int16_t assignDimension() override { return 0; }
  bool getMaterialArticles(vxArticleArray&, vxArticleArray&) override { return false; }
  int32_t getDimensionText(CString&) const override { return 0; }

  // Own operations, in slot order.
  // Takes the drains of the network's flow paths that lie in the roof; their number.
  virtual int assignDrains();
  // The same with the drains of the index (the capture makes it once for every roof).
  virtual int assignDrains(const RoofDrainIndex& index);
  // Each normal drain (A + F) / n and Q / n, each emergency drain (A + F) / m and Qnot / m; the
  // drains store their records.
  virtual void distributeEvenly();
  // The area of the drains of the installation's flow paths that drain this roof.
  virtual double getConnectedArea(const vxNetAnlage* installation) const;
  virtual void setSteepRoof(int steep) { steepRoof = steep ? 1 : 0; }
  // Reads the element's record; false when it has none of this kind or its first items are
  // missing or of another kind (the values then stay).
  virtual bool readRoofXData();
  virtual bool writeRoofXData();

  CString getName() const { return name; }
  // Q = (A · C + F) · r / 10000 · (1 + s / 100) l/s, under SP 30.13330 on a steep roof · 4^n.
  double getRegenwasserabfluss() const;
  // Qnot of the century rain after the siphonic settings' flag, l/s.
  double getNotentwaesserungAbfluss() const;
  // The balanced flows of the normal (emergency) drains of the installation's flow paths, or of
  // the whole network without one; without one the emergency sum is at least Qnot when overflows
  // are provided.
  double getEntwaesserungsleistung(const vxNetAnlage* installation) const;
  double getNotentwaesserungsleistung(const vxNetAnlage* installation) const;
  // The drains of the list found in the component pool whose emergency flag equals the flag.
  int countDrains(bool emergency) const;
  // Each drain its share of Q or Qnot by its area; false (nothing changed) when the shares of a
  // kind do not add up to A + F within 1 m².
  bool assignDesignFlows();
  // p inside the outline or on it, every vertex within 100 mm in height; crossing edges are
  // reported (once per roof).
  bool containsPoint(const vxBasePoint3dArray& outline, const vxBasePoint3d& p);
  // "\n<count> x <name>" per drain name of the installation's flow paths.
  CString getDrainListText(const vxNetAnlage* installation) const;
  static CLabelInfoArmaturList& getLabelInfo();
  // The drains of the list that the component pool holds.
  CArray<AwAblaufEx*, AwAblaufEx*> findDrains() const;
  // Takes the drain: its roof area becomes this one and its identifier joins the list.
  void takeDrain(AwAblaufEx* drain);
  // Removes the identifier from the list (a gutter took the drain).
  void dropDrain(const CString& id);
  // The drains from each flow path's start that drain roof areas (gravity and siphonic).
  static CArray<AwAblaufEx*, AwAblaufEx*> NetworkDrains();

  int32_t overflowPresent = 0;
  CString name;
  double area = 0.0;            // A, m²
  double c = 0.0;               // runoff coefficient
  double maxHeight = 0.0;       // hmax, mm
  double facadeArea = 0.0;      // F, m²
  double overflowHeight = 0.0;  // hDA, mm
  int32_t overflowCount = 0;
  int32_t steepRoof = 0;
  CStringArray drainIds;

 protected:
  // The label values the roof area and the gutter share; false for another key.
  bool fillRoofLabel(vxAttribute& attribute) const;
  // Takes the stored label handle when the current reference is no drawing object.
  void takeLabelHandle(const CString& handle);
  // Reports a record it cannot read, once per roof.
  void reportBadRecord();
  // The crossing-edge report of containsPoint, once per roof.
  void reportCrossingEdges(const vxBasePoint3dArray& outline);
  // A drain in this roof's outline that the roof `first` took before: a warning naming both.
  void reportSharedDrain(const AwAblaufEx& drain, const CDachflaeche& first);
  // Every vertex within 100 mm in height of p.
  static bool WithinHeight(const vxBasePoint3dArray& outline, const vxBasePoint3d& p);
  bool m_crossingReported = false;
  bool m_badRecordReported = false;
};

class CRinne : public CDachflaeche {
 public:
  explicit CRinne(const CString& id);

  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override { return L"VX_WW_RAINGUTTER"; }
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  // The drains on its axis, also those a roof area took before (they leave that roof's list).
  int assignDrains() override;
  int assignDrains(const RoofDrainIndex& index) override;
  bool readRoofXData() override;
  bool writeRoofXData() override;

  // EN 12056-3 in mm: depth below 85 mm 25, 85 to 250 mm 0.3 · depth, above 75; 0 without depth.
  double getMinFreeboard() const;
  double getUsableHeight() const;
  static CLabelInfoArmaturList& getLabelInfo();

  vxBasePoint3d axisStart{0, 0, 0};
  vxBasePoint3d axisEnd{0, 0, 0};
  vxBasePoint3d position{0, 0, 0};
  double length = 0.0;  // L, mm
  double width = 0.0;   // B, mm
  double height = 0.0;  // H, mm
  double tilt = 0.0;    // web angle, degrees
  double slope = 0.0;   // I
};

// The element's "Vexaro_DRE" record starts with the text "FLACHDACH" ("KASTENRINNE"), any case.
bool IsFlatRoofElement(const CString& id);
bool IsBoxGutterElement(const CString& id);

vxNetBauteil* CreateDachflaeche(const CString& id);
vxNetBauteil* CreateRinne(const CString& id);
