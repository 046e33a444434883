// The gas installation: its flow paths, sections and components, its name and record.
#pragma once

#include <memory>

#include <afx/collections.h>
#include <netframework/vxNetObject.h>

#include "netmodel/vxNetFliessweg.h"

// Groups the flow paths, sections and components of one gas installation in three pointer arrays
// and gives them a name and a stored record version. The arrays refer to objects owned elsewhere,
// so whoever deletes such an object must also see that no installation still lists it. The
// membership tests rest on the index searches, and the array getters hand out the live arrays, not
// copies.
class CWnd;
class vxNetAnlage;
typedef CArray<vxNetAnlage*, vxNetAnlage*> vxNetAnlageArray;

class vxNetAnlage : public vxNetObject {
  DECLARE_DYNCREATE(vxNetAnlage)

 public:
  // Run-time creation through DECLARE_DYNCREATE needs a constructor without arguments.
  vxNetAnlage() = default;
  // Destroying the arrays frees just their pointer storage; the listed objects live on.
  ~vxNetAnlage() override = default;

  void setVisited(bool visited) override;
  int32_t transferConnectionData() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeXData(vxDbXDataFiler& filer) override;

  virtual INT_PTR showSettingsDialog(CWnd* parent);
  virtual CString getDisplayName() const { return m_name; }
  virtual bool loadAnlageXData(const vxFilerTypeArray& kinds, bool withPaths);
  virtual bool saveAnlageXData(const vxFilerTypeArray& kinds, bool withPaths);
  virtual void highlight();
  virtual void unhighlight();

  void setName(const CString& name) { m_name = name; }
  void addFliessweg(vxNetFliessweg* path);
  vxNetFliessweg* getFliessweg(int index) const;
  vxNetTeilstrecke* getTeilstrecke(int index) const;
  int indexOfFliessweg(const vxNetFliessweg* path) const;
  int indexOfTeilstrecke(const vxNetTeilstrecke* section) const;
  int indexOfBauteil(const vxNetBauteil* component) const;
  // Index 0 is a hit, so the test is >= 0: a section in first place gives 0 and counts as
  // contained, while a negative index means absent.
  bool containsTeilstrecke(const vxNetTeilstrecke* section) const { return indexOfTeilstrecke(section) >= 0; }
  bool containsBauteil(const vxNetBauteil* component) const { return indexOfBauteil(component) >= 0; }
  // Appends without checking for null or duplicates, and leaves the path and component lists as
  // they are.
  void addTeilstrecke(vxNetTeilstrecke* section) { m_sections.Add(section); }
  void addBauteil(vxNetBauteil* component) { m_components.Add(component); }
  bool findFliesswegByHandle(const CString& handle, vxNetFliessweg*& path) const;
  bool findTeilstreckeByHandle(const CString& handle, vxNetTeilstrecke*& section) const;
  bool findFliesswegByNumber(int32_t number, vxNetFliessweg*& path) const;
  bool findTeilstreckeByNumber(int32_t number, vxNetTeilstrecke*& section) const;
  bool findBauteilByHandle(const CString& handle, vxNetBauteil*& component) const;
  bool findBauteilByNumber(int32_t number, vxNetBauteil*& component) const;
  void collectTeilstrecken();
  void collectBauteile();
  bool getExtents(vxBaseExtents& extents) const;
  void getComponentHandlesReversed(CStringArray& handles) const;
  void sortFliesswege();
  void sortTeilstrecken();
  void sortBauteile();
  // The reference follows later changes to the list, so adding or sorting while iterating over it
  // can shift the elements.
  const vxNetFliesswegArray& getFliesswege() const { return m_paths; }
  const vxNetTeilstreckeArray& getTeilstrecken() const { return m_sections; }
  const vxNetBauteilArray& getBauteile() const { return m_components; }
  int32_t getStoredVersion() const { return m_storedVersion; }

  // The framework's names.
  std::shared_ptr<const CStringArray> getElementIds() const;

 private:
  // Stays 0 until a version is stored here.
  int32_t m_storedVersion = 0;
  vxNetFliesswegArray m_paths;       // not owned
  vxNetTeilstreckeArray m_sections;  // not owned
  vxNetBauteilArray m_components;    // not owned
  CString m_name;
  CStringArray m_texts;
};
