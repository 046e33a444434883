// The heating installation: its sources, components, sections and flow paths (owned), its
// hydraulically independent sections, graph and circuit nodes, and the operations of the
// calculation passes over them.
#pragma once

#include <cstdint>
#include <memory>

#include <afx/collections.h>
#include <afx/string.h>
#include <netcommon/vxBaseGeometry.h>

#include <netframework/AnlagenZubehoer.h>
#include "netmodel/HzCalcStatistics.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

class CHzRodevuze;
class StListeClass;
class vxNetAnlage;
typedef CArray<vxNetAnlage*, vxNetAnlage*> vxNetAnlageArray;

class vxNetAnlage {
 public:
  vxNetAnlage();
  virtual ~vxNetAnlage();
  vxNetAnlage(const vxNetAnlage&) = delete;
  vxNetAnlage& operator=(const vxNetAnlage&) = delete;

  // Slots 1 to 8.
  virtual bool findBauteil(int32_t number, vxNetBauteil*& component);
  virtual bool findBauteilById(const CString& id, vxNetBauteil*& component);
  virtual bool findTeilstreckeByBauteilId(const CString& id, vxNetTeilstrecke*& section);
  virtual bool findTeilstrecke(int32_t number, vxNetTeilstrecke*& section);
  // With `independent` the flow paths of all independent sections, else the installation's own;
  // consumer paths first.
  virtual bool findFliesswegByBauteilId(const CString& id, vxNetFliessweg*& path, bool independent);
  virtual bool findFliesswegByTeilstrecke(const vxNetTeilstrecke* section, vxNetFliessweg*& path, bool independent);
  virtual bool findFliesswegByBauteil(const vxNetBauteil* component, vxNetFliessweg*& path, bool independent);
  virtual bool findFliesswegBy(int32_t number, vxNetFliessweg*& path, bool independent);

  // The first name the sources give (the own name without sources).
  CString getDisplayName() const;
  void setDisplayName(const CString& name);
  int getFluidIndex() const;
  double getSupplyTemperature() const;
  double getReturnTemperature() const;
  double getSpread() const { return getSupplyTemperature() - getReturnTemperature(); }
  double getMaxHeatFlow() const;
  double getMaxMassFlow() const;
  bool getExtents(vxBaseExtents& box) const;
  vxNetFliessweg* getIndependentFliesswegAt(int32_t index) const;
  int32_t countIndependentFlowPaths() const;
  int32_t getConsumerPathCount() const;
  void collectBauteilIds(CStringArray& ids) const;
  std::shared_ptr<const CStringArray> getElementIds() const;
  void takeStoredSectionValues();
  bool resetDimensions();
  void runCheckPasses();
  void selectAllArmaturen();
  void prepareCalculation();
  // Clears every component's traversal mark, then balances every independent section: a
  // regulating component is throttled once per calculation, by the first group that reaches it.
  bool balanceIndependentSections();

  // Formation: the walk from a start (true when it found consumers), the build of graph,
  // sections, flow paths and independent sections in their fixed order, and its steps.
  bool collect(vxNetBauteil* start, int32_t number);
  bool collectFrom(vxNetBauteil* component);
  bool isFeedingHeatExchanger(const vxNetBauteil* exchanger) const;
  bool build();
  bool findCommonGeneratorSection(vxNetTeilstrecke*& section);
  bool checkGeneratorConnections();
  bool formIndependentSections();
  bool formIndependentSection(const vxNetFliesswegArray& paths, int32_t index);
  void linkChildSections();
  void countFlowsPerSection();
  void setBranchLevels();

  // Owned lists: each add takes ownership.
  void addTeilstrecke(vxNetTeilstrecke* section) { m_sections.Add(section); }
  void addFliessweg(vxNetFliessweg* path);
  void addIndependSection(vxHzIndependSection* part) { m_independent.Add(part); }
  void addBypass(HzBypass* node) { m_bypasses.Add(node); }
  const CArray<HzBypass*, HzBypass*>& getBypasses() const { return m_bypasses; }
  void deleteBypasses();
  CHzBauteilStatistik& getStatistik() { return m_statistics; }
  const CHzBauteilStatistik& getStatistik() const { return m_statistics; }
  const vxNetTeilstreckeArray& getTeilstrecken() const { return m_sections; }
  vxNetTeilstreckeArray& getTeilstrecken() { return m_sections; }
  const vxNetFliesswegArray& getFliesswege() const { return m_paths; }
  vxNetFliesswegArray& getFliesswege() { return m_paths; }
  const CArray<vxHzIndependSection*, vxHzIndependSection*>& getIndependSections() const { return m_independent; }
  CArray<vxHzIndependSection*, vxHzIndependSection*>& getIndependSections() { return m_independent; }
  vxNetBauteilArray& getSources() { return m_sources; }
  const vxNetBauteilArray& getSources() const { return m_sources; }
  vxNetBauteilArray& getBauteile() { return m_bauteile; }
  const vxNetBauteilArray& getBauteile() const { return m_bauteile; }
  vxNetBauteilArray& getConsumers() { return m_consumers; }
  vxNetBauteilArray& getDecouplers() { return m_decouplers; }
  vxNetBauteilArray& getHeatingCircuits() { return m_heatingCircuits; }
  vxNetFliesswegArray& getGeneratorFlowPaths() { return m_generatorPaths; }
  CHzAnlagenGraph& getGraph() { return m_graph; }

  CHzRodevuze* getNetwork() const { return m_network; }
  void setNetwork(CHzRodevuze* network) { m_network = network; }
  int32_t getLevel() const { return m_level; }
  void setLevel(int32_t level) { m_level = level; }
  int32_t getMaxCircuitLevel() const { return m_maxCircuitLevel; }
  void setMaxCircuitLevel(int32_t level) { m_maxCircuitLevel = level; }
  int32_t getNumber() const { return m_number; }
  void setNumber(int32_t number) { m_number = number; }
  const CString& getName() const { return m_name; }
  CStringArray* getResultLines() const { return m_resultLines.get(); }
  void setResultLines(std::unique_ptr<CStringArray> lines) { m_resultLines = std::move(lines); }
  // The statistics of the last calculation (volumes, heat-loss record, heights, counts).
  HzBerechnungsStatistik& getCalculationStatistics() { return m_calcStatistics; }
  const HzBerechnungsStatistik& getCalculationStatistics() const { return m_calcStatistics; }
  bool isDimensioning() const { return m_dimensioning != 0; }
  void setDimensioning(bool on) { m_dimensioning = on ? 1 : 0; }

  // The calculation dialog base's names. Its flow-path rows run over the independent sections; the
  // lookups by handle and number are those above (flow paths over the independent sections).
  vxNetFliessweg* getFliessweg(INT_PTR row) const { return getIndependentFliesswegAt(static_cast<int32_t>(row)); }
  int indexOfFliessweg(const vxNetFliessweg* path) const;
  int indexOfTeilstrecke(const vxNetTeilstrecke* section) const;
  int indexOfBauteil(const vxNetBauteil* component) const;
  bool findFliesswegByHandle(const CString& id, vxNetFliessweg*& path) {
    return findFliesswegByBauteilId(id, path, true);
  }
  bool findTeilstreckeByHandle(const CString& id, vxNetTeilstrecke*& section) {
    return findTeilstreckeByBauteilId(id, section);
  }
  bool findBauteilByHandle(const CString& id, vxNetBauteil*& component) { return findBauteilById(id, component); }
  bool findFliesswegByNumber(int32_t number, vxNetFliessweg*& path) { return findFliesswegBy(number, path, true); }
  bool findTeilstreckeByNumber(int32_t number, vxNetTeilstrecke*& section) { return findTeilstrecke(number, section); }
  bool findBauteilByNumber(int32_t number, vxNetBauteil*& component) { return findBauteil(number, component); }
  // The central component's (first source's) properties dialog over the window; on OK its records
  // of the kinds 2, 8 and 9 are written. "Kein Zentralbauteil vorhanden!" and 0 without one.
  INT_PTR showSettingsDialog(CWnd* parent);

  // The installation's additional material, kept with its first heat source's drawing element
  // ("HZ_ZUSATZMATERIAL", in cooling "KA_ZUSATZMATERIAL"). Load empties the list and reads it;
  // both do nothing without a heat source. Store is true when the text was stored.
  AnlagenZubehoerListe& getAdditionalMaterial() { return m_additionalMaterial; }
  void loadAdditionalMaterial();
  bool storeAdditionalMaterial() const;
  // The list's articles as bill lines, one catalogue after the other; the number of lines.
  int addAdditionalMaterialLines(StListeClass& list) const;
  // The decentral-pump system's lines, then the additional material; true.
  bool addAdditionalMaterial(StListeClass& list);

 private:
  void reportDimensionFailure(vxNetBauteil* component, int16_t result);
  // Deletes the independent sections, flow paths and sections of a previous build.
  void deleteBuild();

  CHzRodevuze* m_network = nullptr;
  CHzAnlagenGraph m_graph;
  CArray<HzBypass*, HzBypass*> m_bypasses;  // owned
  CHzBauteilStatistik m_statistics;
  CArray<vxHzIndependSection*, vxHzIndependSection*> m_independent;  // owned
  int32_t m_level = 0;
  int32_t m_maxCircuitLevel = 0;
  int32_t m_number = 0;
  vxNetBauteilArray m_heatingCircuits;
  vxNetBauteilArray m_consumers;
  vxNetBauteilArray m_decouplers;
  vxNetBauteilArray m_sources;
  CString m_name;
  vxNetBauteilArray m_bauteile;
  vxNetFliesswegArray m_paths;  // owned
  vxNetFliesswegArray m_generatorPaths;
  vxNetTeilstreckeArray m_sections;  // owned
  std::unique_ptr<CStringArray> m_resultLines;
  uint8_t m_dimensioning = 0;
  HzBerechnungsStatistik m_calcStatistics;
  AnlagenZubehoerListe m_additionalMaterial;
  mutable std::shared_ptr<const CStringArray> m_elementIds;
};
