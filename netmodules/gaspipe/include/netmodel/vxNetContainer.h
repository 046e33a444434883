// The gas network container: one per drawing, with the module settings, the captured components,
// sections, flow paths and installations, the layer groups, the report list and the capture.
#pragma once

#include <memory>
#include <utility>

#include <afx/collections.h>
#include <netcommon/vxBaseGeometry.h>
#include <netframework/vxNetLayerGruppe.h>
#include <netframework/vxNetObject.h>

#include "netmodel/vxNetAnlage.h"

class CComboBox;
class vxReportUtil;
class DimTabBufferClass;

class vxNetContainer : public vxNetObject {
  DECLARE_DYNCREATE(vxNetContainer)

 public:
  vxNetContainer();
  ~vxNetContainer() override;
  vxNetContainer(const vxNetContainer&) = delete;
  vxNetContainer& operator=(const vxNetContainer&) = delete;

  // Virtual operations, in slot order.
  int32_t calculate() override;
  virtual bool loadFromDrawing();
  virtual int fillAnlagenCombo(CComboBox& combo, bool sorted);
  virtual bool numberNetwork();
  virtual bool reservedSlot();
  virtual void writeDataToComponentsAll(int a, int b);
  virtual void writeDataToComponents(CRuntimeClass* cls, int a, int b, int value);
  virtual bool saveToDrawing();
  // The capture layers and the closing of the links (the gas container answers).
  virtual void getNetworkLayers(CStringList& layers);
  virtual void getTextLayers(CStringList& layers);
  virtual bool finishLinks();
  virtual void onBauteilChanged(vxNetBauteil* component);

  // Reports.
  vxReportUtil* getReports();
  // Empties the report list (deleting its reports).
  void clearReports();
  void clear();

  bool getAnlagen(vxNetAnlageArray& installations, bool sorted) const;
  vxNetAnlage* getAnlage(int index) const;
  vxNetTeilstrecke* getTeilstrecke(int index) const;
  vxNetBauteil* getBauteil(int index) const;
  void addBauteil(vxNetBauteil* component) { m_bauteile.Add(component); }
  // The container owns the installation, its flow paths and sections.
  void addAnlage(vxNetAnlage* installation) { m_anlagen.Add(installation); }
  void addFliessweg(vxNetFliessweg* path) { m_fliesswege.Add(path); }
  void addTeilstrecke(vxNetTeilstrecke* section) { m_teilstrecken.Add(section); }
  bool findBauteil(const CString& id, vxNetBauteil*& component) const;
  bool findTeilstreckeOfBauteil(const CString& id, vxNetTeilstrecke*& section) const;
  vxNetLayerGruppe* findLayerGruppe(const CString& name) const;
  vxNetLayerGruppe* addLayerGruppe(const CString& name, const CString& key, const CStringList& defaults);
  bool getExtents(vxBaseExtents& extents) const;
  bool readBauteilDaten(vxBauteilTecData& data, const CString& handle, bool reset);
  vxNetBauteil* createBauteil(const CString& handle, const CString& className, const vxFilerTypeArray& kinds,
                              bool reset);
  bool collectHandles();
  bool captureBauteile();
  bool connectBauteile();

  int getNetState() const { return m_netState; }
  void setNetState(int state) { m_netState = state; }
  const vxNetAnlageArray& getAnlagenArray() const { return m_anlagen; }
  const vxNetFliesswegArray& getFliesswege() const { return m_fliesswege; }
  const vxNetTeilstreckeArray& getTeilstrecken() const { return m_teilstrecken; }
  const vxNetBauteilArray& getBauteile() const { return m_bauteile; }
  vxNetAnlage* getCurrentAnlage() const { return m_currentAnlage; }
  void setCurrentAnlage(vxNetAnlage* installation) { m_currentAnlage = installation; }
  CStringArray& getHandles() { return m_handles; }
  double getDistance() const { return m_distance; }
  void setDistance(double distance) { m_distance = distance; }
  bool isCaptureAll() const { return m_captureAll != 0; }
  void setCaptureAll(bool all) { m_captureAll = all ? 1 : 0; }
  double getLengthFactor() const { return m_lengthFactor; }
  bool usesLengthFactor() const { return m_lengthFactorOn; }
  void setLengthFactor(double factor, bool on) {
    m_lengthFactor = factor;
    m_lengthFactorOn = on;
  }
  CString& catalogueKey() { return m_catalogueKey; }
  CString& catalogueText() { return m_catalogueText; }
  CStringArray& pipeSystems() { return m_pipeSystems; }
  int getLayerGruppenCount() const { return static_cast<int>(m_layerGruppen.size()); }
  vxNetLayerGruppe* getLayerGruppe(int index) const;

  // True the first time after construction or clearing: the report of an unusable drawing-unit
  // factor is given once.
  bool takeUnitFactorReport() { return !std::exchange(m_unitFactorReported, true); }

  // The blocks of the last capture that the block-name mapping does not name ("name (handle)").
  const CStringArray& getUnmappedBlocks() const { return m_unmappedBlocks; }
  // Whether a capture may offer the mapping dialog for such blocks (not in a batch run).
  static void setMappingDialogAllowed(bool allowed);
  static bool isMappingDialogAllowed();

  static void setPointTolerance(double tolerance);
  static double getPointTolerance();

  // The framework's names.
  const vxNetAnlageArray& getAnlagen() const { return m_anlagen; }
  bool lookupBauteil(const CString& id, vxNetBauteil*& component) const { return findBauteil(id, component); }
  bool findTeilstreckeByBauteilId(const CString& id, vxNetTeilstrecke*& section) const {
    return findTeilstreckeOfBauteil(id, section);
  }

 protected:
  // The label manager writes the label data of the installations' components (of the class, else
  // all), under the wait text; an installation without name shows `unnamed` when given.
  void writeLabelData(CRuntimeClass* cls, int a, int b, int value, const wchar_t* text, const wchar_t* unnamed);

  int m_netState = 1;
  CString m_texts[4];
  vxNetAnlageArray m_anlagen;            // owned
  vxNetFliesswegArray m_fliesswege;      // owned
  vxNetTeilstreckeArray m_teilstrecken;  // owned
  vxNetBauteilArray m_bauteile;          // owned
  vxNetBauteilArray m_further;           // not owned
  std::vector<std::unique_ptr<vxNetLayerGruppe>> m_layerGruppen;
  vxNetAnlage* m_currentAnlage = nullptr;
  std::unique_ptr<vxReportUtil> m_reports;
  CString m_defaultRigid;
  CString m_defaultFlexible;
  CString m_deactivatedPipes;
  CStringArray m_pipeSystems;
  vxBaseExtents m_extents;
  CStringArray m_additionalPipeSystems;
  std::unique_ptr<DimTabBufferClass> m_dimTables;
  CString m_catalogueText;
  CString m_catalogueKey;
  CStringArray m_handles;
  CStringArray m_unmappedBlocks;
  double m_distance = 10.0;
  double m_lengthFactor = 1.0;
  bool m_lengthFactorOn = false;
  uint8_t m_captureAll = 1;
  int m_captureNesting = 0;
  bool m_unitFactorReported = false;
};

// The current drawing's container (null when none).
vxNetContainer* GetNetContainer();
vxNetContainer* GetCurrentNetContainer();
// The capture layers of the current container; their number.
int GetNetLayers(CStringList& layers);
