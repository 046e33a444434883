// The captured drainage network: it owns its sections, vent sections, flow paths, vent flow
// paths, installations, report list and layer groups, and leaves the components to their pool.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <afx/collections.h>
#include <netcommon/vxBaseGeometry.h>

#include "netmodel/CTsDaten.h"
#include "netmodel/vxNetAnlage.h"

class CComboBox;
class CDachflaeche;
class smallbuffer;
class vxNetLayerGruppe;
class vxReportUtil;

class vxNetContainer {
 public:
  // The newest container is the module's current one until it goes.
  vxNetContainer();
  ~vxNetContainer();
  vxNetContainer(const vxNetContainer&) = delete;
  vxNetContainer& operator=(const vxNetContainer&) = delete;

  // Everything owned deleted but the layer groups; the module's last pipe system forgotten.
  void reset();

  // The network's report list, made on the first call; never null.
  vxReportUtil* getReports();

  // Empty objects, appended and owned.
  vxNetTeilstrecke* createTeilstrecke();
  vxNetTeilstrecke* createLUTeilstrecke();
  vxNetFliessweg* createFliessweg();
  vxNetFliessweg* createLuFliessweg();
  vxNetAnlage* createAnlage();
  // A section of the listed components in list order, appended; false (nothing made) for an
  // empty list, a null first entry or a component the section refuses. createTeilstrecke
  // empties the list after.
  bool createTeilstrecke(vxNetBauteilArray& components);
  bool createLUTeilstrecke(vxNetBauteilArray& components);
  // Takes the section (false for null).
  bool addTeilstrecke(vxNetTeilstrecke* section);

  const vxNetTeilstreckeArray& getTeilstrecken() const { return m_sections; }
  const vxNetTeilstreckeArray& getLuTeilstrecken() const { return m_ventSections; }
  const vxNetFliesswegArray& getFliesswege() const { return m_paths; }
  const vxNetFliesswegArray& getLuFliesswege() const { return m_ventPaths; }
  const vxNetAnlageArray& getAnlagenArray() const { return m_installations; }
  // Null outside the arrays.
  vxNetTeilstrecke* getTeilstreckeAt(INT_PTR index) const;
  vxNetFliessweg* getFliesswegAt(INT_PTR index) const;
  vxNetAnlage* getAnlageAt(INT_PTR index) const;
  bool hasLueftung() const { return m_ventPaths.GetSize() > 0; }

  // Own cursors over the arrays: null when empty or past the end.
  vxNetTeilstrecke* firstTeilstrecke();
  vxNetTeilstrecke* nextTeilstrecke();
  vxNetTeilstrecke* firstLUTeilstrecke();
  vxNetTeilstrecke* nextLUTeilstrecke();
  vxNetFliessweg* firstFliessweg();
  vxNetFliessweg* nextFliessweg();
  vxNetFliessweg* firstLUFliessweg();
  vxNetFliessweg* nextLUFliessweg();

  // Section lookups: the first in array order; null when none.
  vxNetTeilstrecke* findTeilstreckeByBauteilId(const CString& id) const;
  vxNetTeilstrecke* findLUTeilstreckeByBauteilId(const CString& id) const;
  vxNetTeilstrecke* findTeilstreckeOf(const vxNetBauteil* component) const;
  vxNetTeilstrecke* findLUTeilstreckeOf(const vxNetBauteil* component) const;
  vxNetTeilstrecke* findLUTeilstreckeByNummer(int32_t number) const;
  // The component's own section, else the first section holding it.
  vxNetTeilstrecke* getTeilstreckeOf(const vxNetBauteil* component) const;
  // The label engine's names of the lookups: a component of the module's pool by handle, the
  // first section holding a component of that handle.
  bool lookupBauteil(const CString& id, vxNetBauteil*& component) const;
  bool findTeilstreckeByBauteilId(const CString& id, vxNetTeilstrecke*& section) const {
    section = findTeilstreckeByBauteilId(id);
    return section != nullptr;
  }

  // Installations. Adding appends once (false for null). getAnlagen appends them to `out`, by
  // name when asked (case ignored; unnamed ones as "Unbenannte Anlage", equal names in capture
  // order); true when `out` is not empty.
  bool addAnlage(vxNetAnlage* installation);
  bool getAnlagen(vxNetAnlageArray& out, bool sorted) const;
  // One item per installation ("Unbenannte Anlage %d" counting the unnamed ones), its data the
  // installation; the current one selected. The selected index, -1 when none.
  int fillAnlagenCombo(CComboBox* combo, bool sorted) const;
  // The installation of the flow path's central component, made when there is none (siphonic
  // ones as C3806Anlage; the first one made becomes current when none is); the flow path added
  // to it. Null, with an error report, without a central component.
  vxNetAnlage* getAnlageForFliessweg(vxNetFliessweg* path);
  vxNetAnlage* addFliesswegToAnlage(vxNetFliessweg* path) { return getAnlageForFliessweg(path); }
  // The last installation holding it; null when none.
  vxNetAnlage* findAnlageOfTeilstrecke(const vxNetTeilstrecke* section) const;
  vxNetAnlage* findAnlageOfFliessweg(const vxNetFliessweg* path) const;
  // The installation whose components hold it; null when none.
  vxNetAnlage* findAnlageOfBauteil(const vxNetBauteil* component) const;
  bool getExtents(vxBaseExtents& box) const;
  // Every installation's calculation preparation, in array order; true.
  bool prepareAnlagen();
  vxNetAnlage* getCurrentAnlage() const { return m_current; }
  void setCurrentAnlage(vxNetAnlage* installation) { m_current = installation; }

  // Roof areas and box gutters. collectDachflaechen finds the roof elements of the drawing (roof
  // layers and "S____ZEICHNEN_RD"), keeps those that take drains of the flow paths (a warning
  // at each one without) and spreads their runoff anew where the drains' stored shares do not add
  // up; their number. The last one of the identifier, null when none. getDachflaechen with type 0
  // appends all to `out` and gives their number, with 315 or 316 only counts that type.
  int collectDachflaechen();
  CDachflaeche* findDachflaeche(const CString& id) const;
  int getDachflaechen(CArray<CDachflaeche*, CDachflaeche*>& out, int type) const;
  const CArray<CDachflaeche*, CDachflaeche*>& getDachflaechenArray() const { return m_roofs; }
  // Takes the roof area (false for null or one it holds).
  bool addDachflaeche(CDachflaeche* roof);

  // Gravity and siphonic flow paths counted anew.
  void countFliesswege();
  int getFreispiegelCount() const { return m_gravityCount; }
  int getDruckCount() const { return m_siphonicCount; }

  // Layer groups: the group "Texte" always exists.
  bool addLayerGruppe(const CString& name, const CString& key, const CStringList& defaults);
  vxNetLayerGruppe* findLayerGruppe(const CString& name) const;
  void createTextLayerGruppe();
  void updateTextLayers();

  // The summaries of the gravity and the vent network.
  void calculateNetzDaten();
  const CNetzDaten& getNetzDaten() const { return m_netzDaten; }
  const CLuNetzDaten& getLuNetzDaten() const { return m_luNetzDaten; }
  // False when an outlet serves gravity and siphonic flow paths and not every siphonic one holds
  // a pressure transition.
  bool checkDruckuebergaenge() const;
  // The same with the error report "Kein Druckübergangsbauteil gefunden" and the network state
  // lowered to 0 when it fails.
  bool checkMixedNetworks();
  // Level counters 0; every component's medium set again, its share counter 0, its mark cleared.
  void resetTeilstreckenLevels();
  // The saved colours of the installations' components given back; true when any component was met.
  bool restoreColors();

  // Every section's data stored at its components in one project transaction: true when all
  // were written; at the first failure the transaction is rolled back, so that no element is
  // left half written, and a report names the section's elements.
  bool saveTeilstreckenDaten();
  // The label attribute data of one component in a transaction of its own; of a list's components
  // of the type and subtype (type 0 and subtype -1: all); of every installation's components and
  // its vent sections' components, in one transaction. An element that refuses its data is kept
  // for WriteAwResultsToDrawing.
  void writeBauteilAttributeData(vxNetBauteil* component, int option, int flag1, int flag2);
  void writeAttributeDataOfList(const vxNetBauteilArray& components, int type, int subtype, int option, int flag1,
                                int flag2);
  void writeAttributeDataByAnlage(int type, int subtype, int option, int flag1, int flag2);

  // Pipe types of the sections and vent sections (a type set by hand is kept apart and wins
  // when read), then the ventilation kinds and links.
  void classifyLeitungstypen();
  // For each section the indices of the flow paths that hold it, ascending.
  using SectionPathIndex = std::unordered_map<const vxNetTeilstrecke*, std::vector<INT_PTR>>;
  static SectionPathIndex indexPathsBySection(const vxNetFliesswegArray& paths);
  // The sections' media and pipe types from their components and flow paths, then the
  // ventilation kinds; the components keep their line kinds.
  void setTeilstreckenMedien();
  void refineLeitungstypen();
  void markFallleitungsverziehungen();
  void markPumpenstrecken();
  void classifyLueftung();
  // Clear the processed marks; the number of entries.
  INT_PTR resetTeilstreckenMarks();
  INT_PTR resetLUTeilstreckenMarks();
  INT_PTR resetFliesswegMarks();
  INT_PTR resetLUFliesswegMarks();

  // Each start component that is no unique start reported with a symbol; true at once for an
  // empty list. Without asking false; else the user's choice: true to go on with the capture.
  bool reportMehrdeutigeAnfaenge(const vxNetBauteilArray& starts, bool ask);
  // The gravity sections walked from the starts: each component taken leaves the drain set; a
  // section ends at a pump, branch, appliance, drain of two connections, component of one
  // connection, pressure transition, section break and where a rigid pipe meets a flexible one;
  // the branches' neighbours wait in the work list in connection order.
  void buildDrainSections(smallbuffer& drainSet, const smallbuffer& starts);
  // The parts behind siphonic roof drains: gathered from each drain up to a pressure transition
  // or house connection, cut into chains from those ends and the chains into sections (stack
  // foot and bend rules); taken out of the drain set, the pressure transitions left in it.
  void buildPressureSections(smallbuffer& drainSet);
  // The vent sections walked from the vent starts: a branch ends its section and queues its
  // neighbours, a component of one connection ends it, a section break starts the next one first.
  // When no start is left, the highest vent component beside a drain section ending in a branch
  // becomes one (and joins `ventStarts`); the walk ends when there is none.
  void buildVentSections(smallbuffer& ventSet, smallbuffer& ventStarts);
  // The component with the highest connection point (the first of equal ones); null for none.
  vxNetBauteil* findHighestBauteil(const vxNetBauteilArray& components) const;

  // The whole analysis of the module pool's connected components: sections, flow paths, vent
  // joins, numbering and installations; true when the network was built (netState above 0).
  bool analyzeNetwork();
  // A component of the section ends the network (fixture, stack inlet, cap, drain of one connection).
  static bool hasNetEnd(const vxNetTeilstrecke* section);
  // Every section without a network end gets as children (upstream) the later sections holding a
  // neighbour of its last component; starts are never crossed.
  void linkDrainSections(const smallbuffer& starts);
  void linkVentSections(const smallbuffer& ventStarts);
  // One flow path per section that is nobody's child, then one per route to a section without
  // children (drain flow paths numbered in the order made).
  void createDrainFliesswege();
  void expandDrainFliesswege();
  void createVentFliesswege();
  void expandVentFliesswege();
  // Start (upstream inlet), end (outlet) and pressure transition of every drain flow path.
  void assignFliesswegEnds();
  // Flow paths without start or end marked; the user asked whether to go on. False on abort.
  bool checkFliesswegEnds();
  // The vent flow path's last section joined to the drain section beside its last component;
  // true when there is one.
  bool attachVentFliessweg(vxNetFliessweg* path);
  void attachVentFliesswege();
  // Vent flow paths joining nothing marked; the user asked whether to go on. False on abort.
  bool checkVentAttachments();
  // Flow paths ordered (preset numbers, then the longest branch first) and numbered with their
  // sections and components.
  void numberFliesswege();
  // Every drain flow path with a start cut into its gravity and its siphonic part (gravity parts
  // first), each put into its installation; those without start dropped.
  void splitAtPressureTransition();
  // Each gravity installation takes the vent flow paths joining its sections.
  void assignVentFliesswegeToAnlagen();
  // Vent flow paths without a vent outlet or valve whose far end lies higher than their first
  // end turned (with those sharing a section), their sections' children rebuilt along them.
  void orientCirculationVents();
  // Each lifting plant beside a vent flow path from an outlet or valve: that flow path's last
  // section ventilates the plant's section and those below it up to a branch.
  void attachPumpVents();
  // Circulation vents joining an unvented section marked, the user told; the capture goes on.
  void checkCirculationVents();
  // A lifting plant's section and the pressure pipe below it (up to a branch, a pressure relief
  // or a manhole) get the pressure-pipe bit, their components too.
  void markPumpPressurePipes();
  // Along each vent flow path that ventilates a drain section: after an indirect secondary vent,
  // direct secondary vents become indirect ones (9 with an air admittance valve, else 4).
  void propagateIndirectVenting();
  // Stack offsets that collect stacks or follow a collecting pipe become collecting pipes, and
  // then the stacks that only feed such pipes.
  void refineStackTypes();

 private:
  void writeOneAttributeData(vxNetBauteil& component, int option, int flag1, int flag2);
  int m_sectionCursor = 0;
  int m_ventSectionCursor = 0;
  int m_pathCursor = 0;
  int m_ventPathCursor = 0;
  std::unique_ptr<vxReportUtil> m_reports;
  vxNetTeilstreckeArray m_sections;
  vxNetTeilstreckeArray m_ventSections;
  vxNetFliesswegArray m_paths;
  vxNetFliesswegArray m_ventPaths;
  vxNetAnlageArray m_installations;
  CArray<CDachflaeche*, CDachflaeche*> m_roofs;
  vxNetAnlage* m_current = nullptr;
  int m_gravityCount = 0;
  int m_siphonicCount = 0;
  CArray<vxNetLayerGruppe*, vxNetLayerGruppe*> m_layerGroups;
  CNetzDaten m_netzDaten;
  CLuNetzDaten m_luNetzDaten;
};

// The connections along the flow marked (0 where the flow enters, 1 where it leaves) and the
// records of two-connection components turned: on vent lines connection 0 is the inflow side,
// on an installation's drain lines connection 1.
void OrientVentConnections();
void OrientAnlageConnections(vxNetAnlage* installation);

// The module's current network; null without one.
vxNetContainer* GetNetContainer();
// The current network's report list as the framework's (null without a network).
void UseNetContainerReports();

// Capture helpers. The pool's components split into vent ones (medium bit 4 or an air
// admittance valve) and the others; true when there are others.
bool SplitLueftungsBauteile(vxNetBauteilArray& others, vxNetBauteilArray& vent);
// Appends those of the type (and subtype unless -1); true when `out` is not empty.
bool CollectBauteileOfType(const vxNetBauteilArray& in, vxNetBauteilArray& out, int32_t type, int32_t subType);
// Start components that reach each other move from `starts` to `out`.
void FindConnectedStartBauteile(vxNetBauteilArray& starts, vxNetBauteilArray& out);
// The pool's component of the identifier; its own section.
bool LookupBauteil(const CString& id, vxNetBauteil*& component);
bool LookupTeilstreckeOfBauteil(const CString& id, vxNetTeilstrecke*& section);
// The network's layers of the module settings; their number.
int GetNetLayers(CStringList& layers);
