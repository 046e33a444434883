// The gas form of the network container: the calculation settings, the layer groups through
// which the capture finds the network, the gas pipe tables with the default pipe systems, the
// capture and copy settings, and the settings kept in the drawing's variables.
#pragma once

#include <afx/collections.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "netmodel/GasEinstellungen.h"
#include "netmodel/vxNetContainer.h"

class DimTabClass;
class vxNetBauteil;

// Which groups of component parameters the copy and reset commands work on.
struct GasBtParameterSettings {
  int32_t setAnschluss = 1;   // connection data
  int32_t setBerechnung = 1;  // calculation data
  int32_t setMaterial = 1;    // material data
  int32_t all = 1;            // the whole drawing

  // Reads the four integer variables (ALL, SETANSCHLUSS, SETBERECHNUNG, SETMATERIAL; save kind
  // 1); a missing one leaves its field. The answer of the last read.
  bool load();
  // Writes the four (same order and kind); the answer of the last write.
  bool store() const;
};

class vxGasNetContainer : public vxNetContainer {
  DECLARE_DYNCREATE(vxGasNetContainer)

 public:
  vxGasNetContainer();

  // "Leitungen" ("GAS_LAYER_G"), "Symbole" ("GAS_LAYER_SYM") and "Texte" ("GAS_LAYER_TEXT"), their
  // defaults from the CAD bridge's network layer sets 13 and 12 and the gas text layers, each
  // group's layers read from its variable.
  void createLayerGroups();
  // The same three default lists made the defaults of the existing groups.
  virtual void updateLayerDefaults();
  // The groups' layers read again from the drawing.
  void refreshLayerGruppen();
  void getNetworkLayers(CStringList& layers) override;
  void getTextLayers(CStringList& layers) override;
  virtual bool hasLayers() const;
  // After the connection search: the ambiguous strand links checked (finishLinks).
  bool finishLinks() override;
  virtual void checkStrandLinks();
  // The sections walked from every start; false when a walk failed or no start qualifies.
  virtual bool buildSections();
  // Walks the section from `current` (entered from `previous`), starting new sections at branches
  // and links; false at a forbidden end or a component met twice.
  virtual bool walkSection(vxNetTeilstrecke* section, vxNetBauteil* previous, vxNetBauteil* current);
  // A flow path from every end section back to its start; false when a network end lies in no
  // section.
  virtual bool buildFliesswege();
  // One installation per start of the flow paths; true.
  virtual bool buildAnlagen();

  // The network's records, then the module settings from the drawing's variables.
  bool loadFromDrawing() override;
  // The network's records, then the module settings into the drawing's variables.
  bool saveToDrawing() override;

  // A new pipe-table buffer for the catalogue with the gas tables; empty default names take the
  // pipe systems of the buffer's default tables. True.
  bool loadPipeTables();
  // The default rigid and flexible tables by name (else the buffer's defaults); true when one
  // was set.
  bool resolveDefaultTables();
  // Before a capture under Revit (host kind 2, asked once): cuts the connections of other kinds
  // than 5, 11, 12 and -1 of every component but pipes, bends, tees and crosses; false when one
  // is left without connections. True elsewhere.
  bool cleanComponents();
  // Every component with gas data resolves its pipe table and takes its material set; false (with
  // the message or the report) at the first that finds none.
  bool determinePipeMaterial();
  // The label data of the installations' components (of the class, else all).
  virtual void prepareLabelData(CRuntimeClass* filter, int a, int b, int c);
  virtual void prepareAllLabelData(int a, int b, int c) { prepareLabelData(nullptr, a, b, c); }

  GasEinstellungen& settings() { return m_settings; }
  const GasEinstellungen& settings() const { return m_settings; }
  GasBtParameterSettings& btParameter() { return m_btParameter; }

  DimTabBufferClass* getPipeTables() const { return m_dimTables.get(); }
  DimTabClass* getDefaultRigidTable() const { return m_defaultRigidTable; }
  DimTabClass* getDefaultFlexibleTable() const { return m_defaultFlexibleTable; }
  // Copies of the pipe-system texts.
  CString getDefaultStarr() const { return m_defaultRigid; }
  CString getDefaultFlexibel() const { return m_defaultFlexible; }
  CString getDeaktivierteRohre() const { return m_deactivatedPipes; }
  void setDefaultStarr(const CString& name) { m_defaultRigid = name; }
  void setDefaultFlexibel(const CString& name) { m_defaultFlexible = name; }
  void setDeaktivierteRohre(const CString& text) { m_deactivatedPipes = text; }
  CStringArray& additionalPipeSystems() { return m_additionalPipeSystems; }
  // The material-database catalogue of the pipe tables ("NORMGAS", "USER").
  CString& catalogueFolder() { return m_catalogueFolder; }
  CString& materialChoices() { return m_materialChoices; }
  CString& zetaToSystem() { return m_zetaToSystem; }

  int getDrawingType() const { return m_drawingType; }
  void setDrawingType(int kind) { m_drawingType = kind; }
  double getHeightFactor() const { return m_heightFactor; }
  bool usesHeightFactor() const { return m_heightFactorOn; }
  void setHeightFactor(double factor, bool on) {
    m_heightFactor = factor;
    m_heightFactorOn = on;
  }
  int get3dKonsLayer() const { return m_3dKonsLayer; }
  void set3dKonsLayer(int value) { m_3dKonsLayer = value; }
  int getFlowMode() const { return m_fixedFlowOn; }
  double getFixedFlow() const { return m_fixedFlow; }
  // 0 normal; 1 closing-flow calculation; 2 the same while enlarging. The preset flow in m³/s.
  void setFlowMode(int mode) { m_fixedFlowOn = mode; }
  void setFixedFlow(double flow) { m_fixedFlow = flow; }

  // Where a consumer's load, a supply pressure or a regulator's outlet came from, by the element's
  // handle: kept from the element's first capture, so that a value the module stored into its
  // records still reads as given by the attribute.
  enum class ValueSource { kTechnicalData, kRecord, kAttribute };
  std::map<std::wstring, ValueSource>& valueSources() { return m_valueSources; }
  const std::map<std::wstring, ValueSource>& valueSources() const { return m_valueSources; }
  // The gas settings the drawing held before the module first wrote its settings into it; the
  // others are the procedure's defaults.
  std::set<std::wstring>& settingsGivenByDrawing() { return m_givenSettings; }
  const std::set<std::wstring>& settingsGivenByDrawing() const { return m_givenSettings; }
  bool settingsWritten() const { return m_settingsWritten; }
  void setSettingsWritten() { m_settingsWritten = true; }

 private:
  // The default layers of the three groups, in their order.
  void layerDefaults(CStringList& lines, CStringList& symbols, CStringList& texts) const;

  GasEinstellungen m_settings;
  GasBtParameterSettings m_btParameter;
  DimTabClass* m_defaultRigidTable = nullptr;     // not owned
  DimTabClass* m_defaultFlexibleTable = nullptr;  // not owned
  CString m_catalogueFolder;
  CString m_materialChoices;
  CString m_zetaToSystem;
  int m_drawingType = -1;
  double m_heightFactor = 1.0;
  bool m_heightFactorOn = false;
  // As the CAD bridge reads a drawing without the variable: the 3D layers are captured too.
  int m_3dKonsLayer = 1;
  int m_fixedFlowOn = 0;
  double m_fixedFlow = 0.0;
  std::optional<bool> m_familiesHost;  // a building-model host (HostKind::Families), asked once
  std::map<std::wstring, ValueSource> m_valueSources;
  std::set<std::wstring> m_givenSettings;
  bool m_settingsWritten = false;
};

// The current container as the gas container; null when there is none.
vxGasNetContainer* GetGasNetContainer();
