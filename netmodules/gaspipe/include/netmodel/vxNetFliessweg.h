// The gas flow path: its top-level sections in flow order and, on request, the flat list of
// sections and sub-sections; its length, ends and record.
#pragma once

#include <afx/collections.h>
#include <netcommon/vxBaseGeometry.h>
#include <netframework/ReportElementIds.h>
#include <netframework/vxNetObject.h>

#include "netmodel/vxNetTeilstrecke.h"

class vxNetFliessweg;
typedef CArray<vxNetFliessweg*, vxNetFliessweg*> vxNetFliesswegArray;

class vxNetFliessweg : public vxNetObject {
  DECLARE_DYNCREATE(vxNetFliessweg)

 public:
  vxNetFliessweg() = default;
  explicit vxNetFliessweg(vxNetObject* owner) { m_owner = owner; }
  ~vxNetFliessweg() override;

  void setVisited(bool visited) override;
  void setCalculated(bool calculated) override;
  int32_t transferConnectionData() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeXData(vxDbXDataFiler& filer) override;

  virtual double getLength();
  virtual bool loadFliesswegXData(const CString& text, bool withSections);
  virtual bool saveFliesswegXData(const CString& text, bool withSections);
  virtual void showInDrawing();
  virtual void highlight();
  virtual void unhighlight();
  virtual bool getStartPoint(vxBasePoint3d& point) const;
  virtual bool getEndPoint(vxBasePoint3d& point) const;

  vxNetTeilstrecke* getTeilstrecke(int index) const;
  const vxNetTeilstreckeArray& getTeilstrecken() const { return m_sections; }
  bool containsTeilstrecke(const vxNetTeilstrecke* section) const;
  void addTeilstrecke(vxNetTeilstrecke* section, bool setOwner);
  bool removeTeilstrecke(vxNetTeilstrecke* section);
  void reverseTeilstrecken();
  bool containsBauteil(const vxNetBauteil* component) const;
  bool getExtents(vxBaseExtents& extents) const;
  bool findBauteilByHandle(const CString& handle, vxNetBauteil*& component) const;
  bool findTeilstreckeByHandle(const CString& handle, vxNetTeilstrecke*& section) const;
  bool findBauteilByNumber(int32_t number, vxNetBauteil*& component) const;
  vxNetBauteil* findBauteilOfClass(CRuntimeClass* cls, bool forwards) const;
  int countTeilstrecken() const;
  bool buildFlatList(bool leavesOnly);
  vxNetTeilstrecke* getFlatTeilstrecke(int index, bool leavesOnly);
  int indexOfFlatTeilstrecke(const vxNetTeilstrecke* section) const;
  const vxNetTeilstreckeArray& getFlatList() const { return m_flat; }
  void getComponentHandlesReversed(CStringArray& handles) const;
  int32_t getStoredVersion() const { return m_storedVersion; }

  // The framework's names. The sections' runs in their order; the list made last serves while
  // the sections hand the same runs, so the reports on a path share it.
  void collectElementIds(ReportElementIds& ids) const;

 private:
  int32_t m_storedVersion = 0;
  vxNetTeilstreckeArray m_sections;       // not owned
  vxNetTeilstreckeArray m_flat;           // not owned
  mutable ReportElementIds m_elementIds;  // collectElementIds: the runs taken last
};
