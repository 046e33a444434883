// The captured heating or cooling network: its installations (owned), the component lists of the
// capture, the current installation, the report list and the numbering counters.
#pragma once

#include <cstdint>
#include <memory>

#include <afx/collections.h>
#include <afx/string.h>
#include <netcommon/vxBaseGeometry.h>

#include "netmodel/vxNetAnlage.h"

class CComboBox;
class vxReportUtil;
class vxNetLayerGruppe;
class vxNetBauteilPool;
class parentAndVirtuals;
class vxNetAnschluss;

class StListeClass;
class CHzRodevuze {
 public:
  CHzRodevuze();
  ~CHzRodevuze();
  CHzRodevuze(const CHzRodevuze&) = delete;
  CHzRodevuze& operator=(const CHzRodevuze&) = delete;

  // Deletes the installations and the report list, empties the component lists.
  void clear();
  // Created empty on first use.
  vxReportUtil* getReports();
  vxNetLayerGruppe* findLayerGruppe(const CString& name) const;
  bool findTeilstreckeOfBauteil(const CString& id, vxNetTeilstrecke*& section) const;
  // Every section assigns its components' dimensions and prepares its record; every flow path
  // sums its sections.
  bool prepareAllSections();
  void setAllVisited(bool visited);
  bool restoreColors(vxNetBauteilPool* pool);
  bool saveDataToBauteile();
  // Every installation's additional-material lines (its decentral-pump system first).
  void addMaterialOfAll(StListeClass& list);
  // Adds one entry per installation (sorted by display name with `sort`); the index of the
  // current installation's entry, -1 when it has none.
  int fillAnlagenCombo(CComboBox& box, bool sort);
  bool getExtents(vxBaseExtents& box) const;

  // Counters back to 1; flow paths put in calculation order and numbered, sections and components
  // numbered, each installation's sections sorted by number.
  void renumber();
  // Installations by their consumer paths, their independent sections by consumer end paths,
  // largest first (equal keys keep their order).
  void sortAnlagen();
  // The flow-side mark of every connection along the flow paths.
  void markFlowDirections();
  // Every independent section of every installation shows its balancing pairs' components in the
  // drawing, each with its control level (the pair's index + 1).
  void showControlLevels() const;

  // The capture: connection frames of the pipes, virtual pipes and tees of pipes with side
  // connections (false only when a station cannot be treated as one).
  bool setConnectionFrames();
  bool createVirtualBauteile();
  vxNetBauteil* createVirtualTStueck(vxNetBauteil* pipe, const vxBasePoint3d& a, const vxBasePoint3d& b,
                                     const vxBasePoint3d& c);
  vxNetBauteil* createVirtualTStueckKreuz(vxNetBauteil* pipe, const vxBasePoint3d& a, const vxBasePoint3d& b,
                                          const vxBasePoint3d& c, const vxBasePoint3d& d);
  // The floor-heating manifold of an apartment station: a virtual supply and return pipe from the
  // two manifold connections 200 units down and the station's heating outlet (30308) between
  // them, all in the pool; null without a pipe in the pool to take as model.
  vxNetBauteil* createFbhVerteiler(vxNetBauteil* station, vxNetAnschluss* supply, vxNetAnschluss* ret);

  // The network build of the captured pool with its plausibility checks: true when the network
  // holds an installation.
  bool build();
  bool classifyBauteile();
  // collectAnlagen, then buildAnlagenGraphs.
  bool captureAnlagen();
  // The roles, then the installations level by level and the report of unassigned components.
  bool collectAnlagen();
  // Every installation builds its graph and sections; false at the first that fails.
  bool buildAnlagenGraphs();
  bool checkWohnungsstationBetriebsart();
  bool checkDoubleThermostatValves();
  bool checkConsumersInFlowPaths();
  void computeMultiplicity();
  void markNetLinks();
  // The text layer group "Texte": the component text layer and the text layers of the network
  // kind as its defaults ("LAYER_HEIZUNG_TEXT" or "LAYER_KA_TEXT"); its layers asked again.
  void initTextLayerGruppe();
  bool addLayerGruppe(const CString& name, const CString& key, const CStringList& layers);
  void updateTextLayers();
  // The label attribute data of each installation's components written to their drawing
  // elements under one transaction and the wait window: those of the type code and subtype, or
  // all of them with type code 0 and subtype -1; the three values go to the label writer (the
  // module's own attribute writer while no label engine is set). False at the first element that
  // refuses its data (its identifier in `failed` when given); the rest is not written then.
  bool writeBauteilAttributes(int32_t typeCode, int32_t subType, bool markShown, int first, int second,
                              CString* failed = nullptr);
  bool writeAllBauteilAttributes(bool markShown, int first, int second, CString* failed = nullptr);
  // The identifier's component in the section that holds it; false when either is missing.
  bool findBauteil(const CString& id, vxNetBauteil*& component) const;

  // The framework's names of the lookups above (label engine and colour display).
  bool lookupBauteil(const CString& id, vxNetBauteil*& component) const { return findBauteil(id, component); }
  bool findTeilstreckeByBauteilId(const CString& id, vxNetTeilstrecke*& section) const {
    return findTeilstreckeOfBauteil(id, section);
  }
  // Every installation's sections in installation order, gathered anew at each call.
  const vxNetTeilstreckeArray& getTeilstrecken() const;
  // The calculation dialog base's names: every installation's flow paths in installation order
  // (gathered anew at each call) and the configuration's network state (0 without one).
  const vxNetFliesswegArray& getFliesswege() const;
  int getNetState() const;

  // Records of components replaced in the calculation and their virtual components (owned).
  void addVirtualRecord(parentAndVirtuals* record);
  // The parents of all records; their count.
  int getParents(vxNetBauteilArray& parents) const;
  const CArray<parentAndVirtuals*, parentAndVirtuals*>& getVirtualRecords() const { return m_virtualRecords; }
  void deleteVirtualRecords();

  // Takes ownership.
  void addAnlage(vxNetAnlage* installation);
  void addLayerGruppe(vxNetLayerGruppe* group);
  const vxNetAnlageArray& getAnlagen() const { return m_anlagen; }
  vxNetAnlage* getCurrentAnlage() const { return m_current; }
  void setCurrentAnlage(vxNetAnlage* installation) { m_current = installation; }
  vxNetBauteilArray& getConsumers() { return m_consumers; }
  vxNetBauteilArray& getStartBauteile() { return m_starts; }
  vxNetBauteilArray& getHeatExchangers() { return m_heatExchangers; }
  vxNetBauteilArray& getDecouplers() { return m_decouplers; }
  int32_t getLevelCounter() const { return m_levelCounter; }
  void setLevelCounter(int32_t level) { m_levelCounter = level; }
  int32_t nextBauteilNumber() { return m_nextBauteil++; }
  int32_t nextTeilstreckeNumber() { return m_nextSection++; }
  int32_t nextFliesswegNumber() { return m_nextPath++; }
  int32_t nextIndependentFliesswegNumber() { return m_nextIndependentPath++; }

 private:
  int32_t m_levelCounter = 0;
  vxNetAnlageArray m_anlagen;  // owned
  vxNetBauteilArray m_consumers;
  vxNetBauteilArray m_starts;
  vxNetBauteilArray m_heatExchangers;
  vxNetBauteilArray m_decouplers;
  vxNetAnlage* m_current = nullptr;
  std::unique_ptr<vxReportUtil> m_reports;
  int32_t m_nextBauteil = 1;
  int32_t m_nextSection = 1;
  int32_t m_nextPath = 1;
  int32_t m_nextIndependentPath = 1;
  CArray<parentAndVirtuals*, parentAndVirtuals*> m_virtualRecords;  // owned
  CArray<vxNetLayerGruppe*, vxNetLayerGruppe*> m_layerGroups;       // owned
  mutable vxNetTeilstreckeArray m_allSections;                      // getTeilstrecken
  mutable vxNetFliesswegArray m_allPaths;                           // getFliesswege
};

// Counts the neighbours of the component in the installation and those in none.
void CountConnectionsToAnlage(const vxNetBauteil* component, int32_t number, int& inInstallation, int& unassigned);

// The module's network: null while nothing is captured. Setting a network makes its report list
// the current one; the old network is deleted.
CHzRodevuze* GetHzNetwork();
void SetHzNetwork(std::unique_ptr<CHzRodevuze> network);
// The installation the calculation works on: the network's current one, or null.
vxNetAnlage* GetHzCurrentAnlage();

// The drawing scale "MASSSTAB" of module number 0, shared by all modules (1 when not set).
double GetDrawingScale();
void SetDrawingScale(double scale);
// "HZ_SUCHRADIUS" or "KA_SUCHRADIUS" (1 when not set).
double GetSearchRadius();
// The configuration's network layers (the cooling layers in cooling); empty without a configuration.
void GetNetLayerList(CStringList& list);
