// The gas pipe section: its components in flow order, or sub-sections that it forwards to; its
// flow paths, installations and neighbour sections; lengths, label point and its record.
#pragma once

#include <afx/collections.h>
#include <netcommon/vxBaseGeometry.h>
#include <netframework/LabelRefs.h>
#include <netframework/vxNetObject.h>

#include "netmodel/vxNetBauteil.h"

class vxNetTeilstrecke;
class vxNetFliessweg;
class vxNetAnlage;
class vxNetRohr;
typedef CArray<vxNetTeilstrecke*, vxNetTeilstrecke*> vxNetTeilstreckeArray;

class vxNetTeilstrecke : public vxNetObject {
  DECLARE_DYNCREATE(vxNetTeilstrecke)

 public:
  vxNetTeilstrecke() = default;
  explicit vxNetTeilstrecke(vxNetObject* owner) { m_owner = owner; }
  ~vxNetTeilstrecke() override;

  void setVisited(bool visited) override;
  void setCalculated(bool calculated) override;
  int32_t transferConnectionData() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeXData(vxDbXDataFiler& filer) override;

  virtual double getLength() const;
  virtual double getCalculatedLength() const;
  virtual void setLength(double metres);
  virtual void clearFixedLengths();
  virtual bool hasFixedLength() const;
  virtual bool getLabelPoint(vxBasePoint3d& point) const;
  virtual bool loadXData(const CString& text, bool withComponents);
  virtual bool saveXData(const CString& text, bool withComponents);
  virtual void showInDrawing();
  virtual void highlightComponents();
  virtual void unhighlightComponents();
  virtual bool getStartPoint(vxBasePoint3d& point) const;
  virtual bool getEndPoint(vxBasePoint3d& point) const;
  virtual vxBauteilTypeKey getTypeKey() const { return {0, -1, 0}; }
  using vxNetObject::loadXData;
  using vxNetObject::saveXData;

  vxNetBauteil* getBauteilAt(INT_PTR index) const;
  INT_PTR getBauteilCount() const { return m_bauteile.GetSize(); }
  vxNetBauteil* getLastBauteil() const;
  const vxNetBauteilArray& getBauteile() const { return m_bauteile; }
  bool getNeighbour(int index, vxNetTeilstrecke*& section) const;
  INT_PTR getNeighbourCount() const { return m_neighbours.GetSize(); }
  vxNetTeilstrecke* getSubSection(int index) const;
  INT_PTR getSubSectionCount() const { return m_subSections.GetSize(); }
  void addSubSection(vxNetTeilstrecke* section) { m_subSections.Add(section); }
  bool containsBauteil(const vxNetBauteil* component) const;
  int indexOfBauteil(const vxNetBauteil* component) const;
  bool removeBauteil(const vxNetBauteil* component);
  bool removeSubSection(const vxNetTeilstrecke* section);
  vxNetBauteil* findBauteilOfClass(CRuntimeClass* cls) const;
  bool hasNetStart() const { return findNetStart() != nullptr; }
  bool hasNetEnd() const { return findNetEnd() != nullptr; }
  vxNetBauteil* findNetStart() const;
  vxNetBauteil* findNetEnd() const;
  bool findBauteilByHandle(const CString& handle, vxNetBauteil*& component) const;
  bool findBauteilByNumber(int32_t number, vxNetBauteil*& component) const;
  void getComponentHandles(CStringArray& handles) const;
  void getComponentHandlesReversed(CStringArray& handles) const;
  bool getExtents(vxBaseExtents& extents) const;
  vxNetFliessweg* getFliessweg() const;
  void addBauteil(vxNetBauteil* component, bool setOwner);
  bool addNeighbour(vxNetTeilstrecke* section);
  int linkNeighbour(vxNetTeilstrecke* other);
  CArray<vxNetFliessweg*, vxNetFliessweg*>& getFliesswege() { return m_fliesswege; }
  CArray<vxNetAnlage*, vxNetAnlage*>& getAnlagen() { return m_anlagen; }

  // The framework's names.
  bool addToExtents(vxBaseExtents& box) const { return getExtents(box); }
  // The handles of getComponentHandles as one run for the reports; the run made last serves
  // while the handles are the same, so the reports through a section share it.
  const std::shared_ptr<const CStringArray>& getElementIds() const;
  virtual bool fillLabelAttribute(vxAttribute&) { return false; }
  bool findBauteilById(const CString& id, vxNetBauteil*& component) const { return findBauteilByHandle(id, component); }
  bool getMidPoint(vxBasePoint3d& point) const { return getLabelPoint(point); }
  // The values of the section's labels (of the kind; every label when empty) written again.
  void updateLabels(const CString& kind);

 private:
  template <class F>
  void eachPipe(F&& f) const;

  CArray<vxNetFliessweg*, vxNetFliessweg*> m_fliesswege;  // not owned
  CArray<vxNetAnlage*, vxNetAnlage*> m_anlagen;           // not owned
  vxNetTeilstreckeArray m_subSections;
  int32_t m_count = 0;
  vxNetBauteilArray m_bauteile;                              // not owned
  vxNetTeilstreckeArray m_neighbours;                        // not owned
  mutable std::shared_ptr<const CStringArray> m_elementIds;  // getElementIds: the run made last
};
