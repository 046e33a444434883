// The captured drinking-water network: sections, flow paths, installations
// and circulation installations with the component lists the capture sorts
// out, the network's layer groups and its report list. The components
// themselves belong to the component pool.
#pragma once

#include <cstdint>

#include <afx/collections.h>
#include <afx/string.h>
#include <netcommon/vxBaseGeometry.h>
#include <netframework/HookScope.h>

class CComboBox;
class vxNetBauteil;
class vxNetFliessweg;
class vxNetTeilstrecke;
class vxNetAnlage;
class vxZirkAnlage;
class vxNetLayerGruppe;
class vxReportUtil;

typedef CArray<vxNetBauteil*, vxNetBauteil*> vxNetBauteilArray;
typedef CArray<vxNetFliessweg*, vxNetFliessweg*> vxNetFliesswegArray;
typedef CArray<vxNetTeilstrecke*, vxNetTeilstrecke*> vxNetTeilstreckeArray;
typedef CArray<vxNetAnlage*, vxNetAnlage*> vxNetAnlageArray;
typedef CArray<vxZirkAnlage*, vxZirkAnlage*> vxZirkAnlageArray;

class vxNetContainer {
 public:
  // Empty, with the default layer group.
  vxNetContainer();
  ~vxNetContainer();
  vxNetContainer(const vxNetContainer&) = delete;
  vxNetContainer& operator=(const vxNetContainer&) = delete;

  // The report list, made empty on the first call.
  vxReportUtil& getReports();

  // Append a flow path (taken over); 1, 0 for null.
  int addFliessweg(vxNetFliessweg* path);
  int addZirkFliessweg(vxNetFliessweg* path);
  int addRingFliessweg(vxNetFliessweg* path);

  // Circulation, then ordinary flow paths: the first whose sections hold the component.
  bool findFliesswegByBauteilId(const CString& id, vxNetFliessweg*& path) const;
  // Through that flow path, else the ring-line sections.
  bool findTeilstreckeByBauteilId(const CString& id, vxNetTeilstrecke*& section) const;
  vxNetBauteil* findControllerById(const CString& id) const;
  // The component through its section, else among the controllers.
  bool lookupBauteil(const CString& id, vxNetBauteil*& component) const;
  // Ordinary, circulation, then ring-line sections; null when none holds it.
  vxNetTeilstrecke* findTeilstreckeOf(const vxNetBauteil* component) const;
  vxNetTeilstrecke* findTeilstreckeByBauteilName(const CString& id) const;

  vxNetLayerGruppe* findLayerGruppe(const CString& name) const;
  // A new group, appended; true when the groups are not empty then.
  bool addLayerGruppe(const CString& name, const CString& key, const CStringList& defaults);
  // "Texte" (key "LAYER_TW_TEXT") with the host's text layers as defaults.
  void createDefaultLayerGruppen();

  // Adds the extents of every installation, last to first; true.
  bool getExtents(vxBaseExtents& box) const;
  // Appends the installations, then the circulation installations, sorted
  // by name when asked; true when there are any.
  bool collectAnlagen(vxNetAnlageArray& installations, bool sorted) const;
  // One item per installation (its name, "Unbenannte Anlage %d" when empty)
  // with the installation as data; the current one selected. Its index or -1.
  int fillAnlagenCombo(CComboBox* combo, bool sorted) const;
  // The virtual components made for the pool's parent whose pipe has the
  // identifier; their count, 0 when none.
  INT_PTR getVirtualsOfParent(const CString& pipeId, vxNetBauteilArray& virtuals) const;
  // The pipes of all the pool's parents; their count.
  INT_PTR collectParentPipes(vxNetBauteilArray& pipes) const;
  // Deletes the circulation flow paths, sections and installations.
  void clearZirkulation();

  // Capture of the network geometry.
  // Sections, successor links, flow paths, circulation and installations from the
  // connected components of the pool; true when captured (capture state 1 then).
  bool captureNetwork();
  // A circulation installation for the water heater or cooler with the start
  // component, unless one exists for it; true when one was added.
  bool addZirkAnlage(vxNetBauteil* heater, vxNetBauteil* start);
  // The closing checks and derivations of a capture; true when all passed.
  bool finishCapture();
  // Every pool pipe with branches along it is replaced by virtual pipe
  // pieces, tees or crosses at the branches and end caps; the pipe stays the
  // parent of its pieces. True.
  bool createVirtualBauteile();
  // The makers of the virtual components: the pipe's identifier, storey and
  // the pipe as copy source; the new component is not added to the pool.
  vxNetBauteil* createVirtualRohr(vxNetBauteil* pipe, const vxBasePoint3d& from, const vxBasePoint3d& to);
  vxNetBauteil* createVirtualTStueck(vxNetBauteil* pipe, const vxBasePoint3d& before, const vxBasePoint3d& after,
                                     const vxBasePoint3d& branch);
  vxNetBauteil* createVirtualKreuz(vxNetBauteil* pipe, const vxBasePoint3d& before, const vxBasePoint3d& after,
                                   const vxBasePoint3d& branch1, const vxBasePoint3d& branch2);
  vxNetBauteil* createVirtualAbschluss(vxNetBauteil* pipe, const vxBasePoint3d& point);

  // Sub-network links and numbering (CaptureLinks.cpp).
  // Real roots, section depths, link multiplicities; false, reported, on a
  // circular or a multiply linked sub-network that links on.
  bool checkTeilnetzStarts(bool messageBox);
  // Orders the flow paths and numbers flow paths, sections and components (mode 0).
  void numberFliesswege(int mode);
  // A line on "REPORT" from every linked sub-network end to its start ("MARKIERUNG").
  void drawTeilnetzLinks();

  // Checks and closing derivations (CaptureChecks.cpp).
  // 1 when every consumer and wall plate lies in a section, else 0 (reported).
  int checkBauteileOhneFliessweg();
  // 1 when no plan-view consumer lies in a schematic part, else 0 (reported).
  int checkSchemaSymbols();
  void accumulateResults();
  void markAfterVerteiler();
  void assignVenturiVerbraucher();

  // Saving, label data and preparation for calculation (CaptureSave.cpp).
  // Every section writes its components' records; false when a write failed.
  bool saveAllTeilstrecken();
  // Label attribute data of the components of type and subtype (0 and -1: all).
  void writeLabelAttributes(int32_t typeCode, int32_t subType, bool showMarked, int first, int second);
  void writeAllLabelAttributes(bool showMarked, int first, int second);
  void writeLabelAttributesOf(vxNetBauteil* component, bool showMarked, int first, int second);
  // Flow direction of every connection from the flow paths.
  void prepareFlowDirections();
  // The network calculation: wait message, material zeta tables, CalculateAllAnlagen.
  void runCalculation();
  void setAllBauteileVisited(bool visited);
  // Every pool component sets its saved colour back; true when the pool holds one.
  bool restoreAllColors();

  vxNetTeilstreckeArray& getTeilstrecken() { return m_teilstrecken; }
  vxNetFliesswegArray& getFliesswege() { return m_fliesswege; }
  vxNetTeilstreckeArray& getRingTeilstrecken() { return m_ringTeilstrecken; }
  vxNetFliesswegArray& getRingFliesswege() { return m_ringFliesswege; }
  vxNetTeilstreckeArray& getZirkTeilstrecken() { return m_zirkTeilstrecken; }
  vxNetFliesswegArray& getZirkFliesswege() { return m_zirkFliesswege; }
  CArray<vxNetLayerGruppe*, vxNetLayerGruppe*>& getLayerGruppen() { return m_layerGruppen; }
  vxNetAnlage* getCurrentAnlage() const { return m_currentAnlage; }
  void setCurrentAnlage(vxNetAnlage* installation) { m_currentAnlage = installation; }
  vxZirkAnlage* getCurrentZirkAnlage() const { return m_currentZirkAnlage; }
  void setCurrentZirkAnlage(vxZirkAnlage* installation) { m_currentZirkAnlage = installation; }
  vxNetBauteilArray& getNetStarts() { return m_netStarts; }
  vxNetBauteilArray& getNetEnds() { return m_netEnds; }
  vxNetBauteilArray& getRegler() { return m_regler; }
  vxNetBauteilArray& getTeilnetzEnden() { return m_teilnetzEnden; }
  vxNetBauteilArray& getTeilnetzStarts() { return m_teilnetzStarts; }
  vxNetAnlageArray& getAnlagen() { return m_anlagen; }
  vxZirkAnlageArray& getZirkAnlagen() { return m_zirkAnlagen; }

 private:
  vxNetTeilstreckeArray m_teilstrecken;                         // owned
  vxNetFliesswegArray m_fliesswege;                             // owned
  vxNetTeilstreckeArray m_ringTeilstrecken;                     // owned
  vxNetFliesswegArray m_ringFliesswege;                         // owned
  vxNetTeilstreckeArray m_zirkTeilstrecken;                     // owned
  vxNetFliesswegArray m_zirkFliesswege;                         // owned
  CArray<vxNetLayerGruppe*, vxNetLayerGruppe*> m_layerGruppen;  // owned
  vxNetAnlage* m_currentAnlage = nullptr;
  vxZirkAnlage* m_currentZirkAnlage = nullptr;
  vxReportUtil* m_reports = nullptr;  // owned
  vxNetBauteilArray m_netStarts;
  vxNetBauteilArray m_netEnds;
  vxNetBauteilArray m_regler;
  vxNetBauteilArray m_teilnetzEnden;
  vxNetBauteilArray m_teilnetzStarts;
  vxNetAnlageArray m_anlagen;       // owned
  vxZirkAnlageArray m_zirkAnlagen;  // owned
};

// The writer of one component's label attribute data (component, mark-shown flag, two values →
// attributes written): the labelling manager's (its own source, beside the labels), unless a scope
// puts another in place (a test).
class LabelAttributeWriter {
 public:
  virtual ~LabelAttributeWriter() = default;
  virtual int write(vxNetBauteil* component, bool showMarked, int first, int second);
};
class LabelAttributeWriterScope : public vxHookScope<LabelAttributeWriter> {
 public:
  explicit LabelAttributeWriterScope(LabelAttributeWriter& writer);
};
// Medium name of a pipe-type code: "Kaltwasser", "Warmwasser" ... (translated), else "-".
CString GetMediumText(int medium);

// Ring closures of the current network (CaptureRings.cpp). The closure chains
// on the ring-closure layer at the ends of the sections become ring sections
// and ring flow paths; false, reported, on a faulty closure.
bool CaptureRingschluesse();
// Each ring flow path takes the sections of the first flow path that holds
// both ends of its closure, which keeps it as its partner; false, reported,
// when the closure does not fit one flow path.
bool CreateRingFliesswege();

// The module's current network container: null before the module made one.
vxNetContainer* GetNetContainer();
// Deletes the current container and makes a new, empty one; it is the
// source of the report list of the current network.
vxNetContainer* RenewNetContainer();
// Deletes the current container; none is current then.
void DeleteNetContainer();
// The current container's "Texte" group takes the host's text layers again.
void RefreshTextLayerGruppe();
// The network's layer names of the module settings; their count.
int GetNetLayers(CStringList& layers);
