// The drinking-water network component: base of every component class (pipe,
// house connection, valves, tees, consumers ...), its connections, records,
// label references and the working set of the network walks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <iterator>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include <afx/collections.h>
#include <afx/string.h>
#include <matdb/ArtikelSet.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/vxBaseGeometry.h>
#include <netframework/CurrentReports.h>
#include <netframework/LabelRefs.h>
#include <netframework/smallbuffer.h>
#include <netframework/vxNetAnschluss.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxResbufList.h>

#include "netmodel/BauteilRecords.h"
#include "netmodel/ZirkErgebnis.h"

class CWnd;
class vxNetBauteil;
class vxNetTecData;
class vxBauteilTecData;
class vxNetTeilstrecke;
class vxNetFliessweg;
class vxNetAnlage;
class CRodeVuzeSystem;
class StListeClass;
struct ARMATUR;
struct SectionValues;
struct SDim;
struct vxAttribute;

// Component type codes.
enum enBauteilTyp : int32_t {
  BT_ROHR = 1,
  BT_HAUSANSCHLUSS = 100,
  BT_DRUCKMINDERER = 101,
  BT_STRANGVENTIL = 102,
  BT_PUMPE = 103,
  BT_FORMSTUECK = 104,
  BT_TSTUECK = 105,
  BT_VERTEILER = 106,
  BT_VERBRAUCHER = 107,
  BT_STRANGEINGANG = 108,
  BT_STRANGAUSGANG = 109,
  BT_WASSERERWAERMER = 110,
  BT_ABSCHLUSS = 111,
  BT_ZAEHLER = 112,
  BT_DOSE = 113,
  BT_FILTER = 114,
  BT_ENTHAERTUNG = 115,
  BT_DOSIERUNG = 116,
  BT_MISCHER = 117,
  BT_HYDRANT = 118,
  BT_SYSTEMTRENNER = 119,
  BT_RUECKFLUSSVERHINDERER = 120,
  BT_ABSPERRVENTIL = 121,
  BT_AUSDEHNUNGSGEFAESS = 122,
  BT_VENTURIDUESE = 123,
  BT_TSTUECKKREUZ = 124,
  BT_WASSERKUEHLER = 125,
  BT_RADIATOR = 126,
  BT_TWMSCONTROLLER = 127,
};

// Medium codes of components and sections.
enum enMedium : uint16_t {
  MEDIUM_NONE = 0,
  MEDIUM_KALT = 1,        // cold water (TWK)
  MEDIUM_WARM = 2,        // hot water (TWW)
  MEDIUM_MISCH = 3,       // mixed water (TWM)
  MEDIUM_ZIRK = 8,        // hot-water circulation (TWZ)
  MEDIUM_UNBEKANNT = 16,  // not yet known
  MEDIUM_RING = 32,       // ring-line closure bit (TWR)
  MEDIUM_KALTZIRK = 64,   // cold-water circulation
};

// Operating point handed to a pump: disinfection flag, mass flow (kg/s), mean of inlet and outlet
// temperature (K), a flag and the calculation case (-1 for none).
struct vxPumpOperatingPoint {
  bool disinfection = false;
  double massFlow = 0.0;
  double meanTemperature = 0.0;
  bool flag = false;
  int32_t calculationCase = -1;
};

// The keys of vxNetBauteil::queryValue (stored in no file; the answer is 0 where a class has none).
enum TwQueryKey : int {
  kQueryLumpSum = 9,               // a hydrant counted as a lump sum
  kQueryArticleKey = 21,           // int32_t: the pipe's article key
  kQueryDnShort = 22,              // int16_t: the pipe's DN
  kQueryMinDnArticleKey = 23,      // int32_t: the article key of the smallest DN the settings allow
  kQueryProtectiveTube = 24,       // the pipe's table has a protective tube
  kQueryDn = 34,                   // int32_t: the DN an end component asks for
  kQueryPressureCalculated = 35,   // a network inlet whose pressure is calculated
  kQueryPeakFlow = 36,             // an end component counted in the peak flow
  kQueryAmbientTemperature = 39,   // float in: the pipe's ambient temperature
  kQueryInliner = 80,              // int32_t in: inliner on or off
  kQueryHasInliner = 82,           // the pipe's dimension has an inliner
  kQueryOwnFlows = 106,            // the user gave the component's flows
  kQueryOwnMinFlowPressure = 107,  // the user gave the component's minimum flow pressure
};

class vxNetBauteil : public vxNetObject {
 public:
  // Three texts the host supplies for the element's host group.
  struct ProjektProperties {
    CString number;
    CString name;
    CString dn;
  };
  // Results of the lowered-operation stage of the calculation.
  struct UFCData {
    CDruckverlust first;
    CDruckverlust second;
    CZirkStufenErgebnisse zirk;
  };

  vxNetBauteil(const CString& id, int32_t typeCode);
  ~vxNetBauteil() override;
  vxNetBauteil(const vxNetBauteil&) = delete;
  vxNetBauteil& operator=(const vxNetBauteil&) = delete;

  // Components live in the model's block storage (NetModelBlocks).
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* block, std::size_t size) noexcept;

  // Records (the vxNetObject slots the component overrides).
  bool loadXData(const vxFilerTypeArray& kinds) override;
  // True when the component holds records of its element as it read or wrote them.
  bool holdsStoredRecords() const { return m_storedKinds != 0; }
  bool saveXData(const vxFilerTypeArray& kinds) override;
  bool readXData(vxDbXDataFiler& filer) override;

  // Virtual operations, in slot order.
  virtual bool writeBauteilXData(vxDbXDataFiler& filer);
  virtual bool readParameterValues();
  virtual void showInDrawing();
  virtual void highlight();
  virtual void unhighlight();
  virtual void setName(const CString& name);
  virtual void setDataSetName(const CString& name);
  virtual void setDataSetNumber(const CString& number);
  virtual void setMmdFileName(const CString& name);
  virtual CString getDisplayName() const;
  virtual CString getDataSetName() const;
  virtual CString getDataSetNumber() const;
  virtual CString getMmdFileName() const;
  virtual double getMinFlowPressure() const;
  // The component's own maximum static pressure (Pa), -1 for none: the value of the slot above (a
  // consumer's "#MPR", a linked sub-network outlet's pressure).
  double getMaxRuhedruck() const { return getMinFlowPressure(); }
  virtual vxBasePoint3d getMidPoint() const;
  virtual int getPolylinePoints(vxBasePoint3dArray& points) const;
  virtual bool updateLabels(const CString& labelKind);
  virtual bool fillLabelAttribute(vxAttribute& attribute);
  virtual CString getLabelElementKey() const = 0;
  virtual bool isRohr() const;
  virtual bool isPolyline() const;
  virtual void setPolyline(bool polyline);
  virtual bool isNetStart() const;
  virtual bool isNetEnd() const;
  virtual bool isSchemaSymbol() const;
  virtual bool isCirculation() const;
  virtual bool isHotWaterCirculation() const;
  virtual bool isColdWaterCirculation() const;
  virtual bool setTecData(vxNetTecData* tecData);
  virtual bool setBauteilTecData(const vxBauteilTecData& tecData);
  virtual bool hasName() const;
  virtual bool isFullyConnected() const;
  virtual int32_t getExpectedOpenConnections(int linked) const;
  virtual int32_t getOpenConnectionCount() const;
  virtual void setDefaults() = 0;
  virtual INT_PTR showPropertiesDialog(CWnd* parent) = 0;
  virtual bool readLegacyXData();
  virtual void prepareCalculation();
  virtual SDim* getConnectionDimension(vxNetBauteil* neighbour) = 0;
  virtual int16_t fitDimension();
  virtual int16_t increaseDimension();
  virtual int16_t decreaseDimension();
  virtual int16_t assignDimension() = 0;
  virtual int32_t getDimensionText(CString& text) const = 0;
  virtual int32_t getDimensionName(CString& text) const;
  virtual void determineMaterial(int unused);
  // The generic line of the component (material list optional).
  virtual bool addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity);
  virtual int addMaterialArticles(StListeClass& list, StListeClass& materialList, double quantity);
  virtual int listMaterialArticles(const CString& catalogue, StListeClass& list, int unused, double quantity);
  virtual void applyMaterialArticle(MATHANDLE article);
  virtual bool getConnectionDimensions(CArray<int32_t, int32_t>& keys);
  virtual INT_PTR showConnectionDialog(CWnd* parent);
  virtual int queryValue(int key, void* value, int extra);
  virtual double getLength() const;
  virtual void setFixedLength(double length);
  virtual bool hasFixedLength() const;
  virtual double calculateDrawnLength();
  virtual void calculatePressureLoss();
  virtual CZirkErgebnis* calculateHeatLoss();
  virtual double getPumpHead(vxPumpOperatingPoint point);
  virtual bool isCirculationPump() const;
  virtual bool hasPumpData() const;
  virtual bool hasOperatingSetting(bool disinfection) const;
  virtual bool setMaxPumpSetting(bool disinfection);
  virtual void checkPumpSelection(vxNetAnlage* installation, double head, bool disinfection);
  virtual vxNetFliessweg* getDesignFliessweg(bool disinfection) const;
  virtual void setDesignFliessweg(vxNetFliessweg* path, bool disinfection);
  virtual void setManualHead();
  virtual void clearManualHead();
  virtual bool isHeightDifferenceGiven() const;
  virtual void setHeightDifferenceMode(int16_t mode);
  virtual void setHeightDifference(double difference);
  virtual double getHeightDifference() const;
  virtual bool hasOutletPressure() const;
  virtual double getOutletPressure() const;
  virtual double getSetOutletPressure() const;
  virtual double getFlowPressure() const;
  virtual void setOutletPressure(double pressure);
  virtual bool takeArmaturSelection(void* selection);
  virtual bool loadArmatur();
  virtual void selectArmatur();
  virtual vxBauteilTypeKey getTypeKey() const;
  virtual int32_t getNutzungseinheitIndex() const;
  virtual void setNutzungseinheitIndex(int32_t index);
  virtual bool hasCopySource() const;

  // Connections and neighbours.
  vxNetTeilstrecke* getTeilstrecke() const;
  bool getAnschluss(int index, vxNetAnschluss*& connection) const;
  vxNetAnschluss* getAnschlussAt(int index) const;
  bool setAnschluss(int index, vxNetAnschluss* connection);
  void addAnschluss(vxNetAnschluss* connection);
  int getAnschlussCount() const { return static_cast<int>(m_anschluesse.GetSize()); }
  // Connection index + 2 (the connections between the two ends); null beyond them.
  vxNetAnschluss* getIntermediateAnschluss(int index) const;
  bool getConnectedBauteil(int index, vxNetBauteil*& component) const;
  bool setConnectedBauteil(int index, vxNetBauteil* component);
  int findAnschlussIndex(const vxNetBauteil* component) const;
  int getConnectedCount() const;
  bool areAllConnectionsLinked() const;
  bool getOtherConnected(const vxNetBauteil* component, vxNetBauteil*& other) const;
  void dropUnlinkedConnections();
  vxBasePoint3d getFirstConnectionPoint() const;
  vxBasePoint3d getSecondConnectionPoint() const;
  vxBasePoint3d getAxisMidPoint() const;
  bool addToExtents(vxBaseExtents& box) const;

  // Dimension, media, group walk.
  int32_t setDimensionDN(int32_t dn);
  bool checkConnectionMedia();
  bool getConnectionDimensionText(const vxNetBauteil* asker, CString& text) const;

  // Material: for each connection with a connection text, the reducers from the pipe's dimension
  // key (`pipeKeys`, per connection) to that article, else the article itself, into the second
  // article set; true when a connection had a text.
  bool addConnectionArticles(const CArray<int32_t, int32_t>& pipeKeys);
  // "Ggf. weiteres Material für Verbindung(en):" and the dimension texts of the connected
  // neighbours (one line when they are uniform); empty without connected neighbours.
  CString getConnectionMaterialHint();
  // The lines of a valve of the valve catalogue: its connection keys become the connection texts,
  // then the reducers to the pipes, the valve's own line and its accessories; false when the
  // catalogue does not hold the valve.
  bool determineArmaturMaterial(const ARMATUR& ref, StListeClass& list);
  bool collectConnectedGroup(smallbuffer& group);

  // Tees, cross tees and manifolds: each connection whose neighbour lies in `upstream` becomes
  // entering (0), in `downstream` leaving (1); others keep theirs. Nothing without a network.
  void setFlowDirections(const vxNetTeilstrecke* upstream, const vxNetTeilstrecke* downstream);
  // The section at connection 0, 1 or 2 (in this order) that is neither of the two; null when none.
  vxNetTeilstrecke* getThirdTeilstrecke(const vxNetTeilstrecke* first, const vxNetTeilstrecke* second) const;

  // Colours of the drawing element.
  void getElementColor(int& color) const;
  void setElementColor(int& color);
  void restoreElementColor();

  ProjektProperties* getProjektProperties(bool create);
  bool hasProjektNumber() const;
  UFCData* getUFCData(bool create);

  // Label references.
  CString getLabelRef(const CString& kind) const;
  bool getLabelIds(labelIDArray& ids, const CString& kind) const;
  void addLabelRef(const CString& handle, const CString& kind);
  void removeLabelRefs(const CString& kind);
  void removeLabelRef(const CString& handle, const CString& kind);
  const labelIDArray& getLabelRefs() const { return m_labelIds; }
  // The references become exactly these; the main records are saved.
  void setLabelIds(const labelIDArray& ids);

  // Old records under earlier application names.
  bool convertLegacyXData();
  void reloadPipeData();

  // Plain accessors of the base fields.
  int32_t getTypeCode() const { return m_typeCode; }
  int32_t getSubType() const { return m_subType; }
  void setSubType(int32_t subType) { m_subType = subType; }
  CString getName() const { return m_name; }
  uint16_t getMedium() const { return m_medium; }
  void setMedium(uint16_t medium) { m_medium = medium; }
  int32_t getPreviousColor() const { return m_previousColor; }
  void setPreviousColor(int32_t color) { m_previousColor = color; }
  bool isNetworkObject() const { return m_networkObject; }
  void setNetworkObject(bool networkObject) { m_networkObject = networkObject; }
  vxNetBauteil* getCopySource() const { return m_copySource; }
  // The drawn pipe a virtual component was made for (null for drawn ones). Virtual components
  // share its element and write no records of their own.
  vxNetBauteil* getVirtualOrigin() const { return m_virtualOrigin; }
  void setVirtualOrigin(vxNetBauteil* origin) { m_virtualOrigin = origin; }
  void setCopySource(vxNetBauteil* source) { m_copySource = source; }
  uint16_t getPieceCount() const { return m_pieceCount; }
  void setPieceCount(uint16_t count) { m_pieceCount = count; }
  CRohrDimension& getDimension() { return m_dimension; }
  const CRohrDimension& getDimension() const { return m_dimension; }
  CDruckverlust& getDruckverlust() { return m_druckverlust; }
  // Asks the memory ahead for what a section's calculation reads of the component: its own
  // figures and the record of its connection list, or (`connections`) the list once those are in.
  void prefetchCalculation(bool connections) const {
    if (connections) {
      __builtin_prefetch(m_anschluesse.GetData());
      return;
    }
    __builtin_prefetch(this);
    __builtin_prefetch(&m_medium);
    __builtin_prefetch(&m_anschluesse);
    __builtin_prefetch(&m_druckverlust);
  }
  bool hasSamplingValve() const { return m_samplingValve; }
  void setSamplingValve(bool value) { m_samplingValve = value; }
  bool hasDiameterChange() const { return m_diameterChange; }
  void setDiameterChange(bool value) { m_diameterChange = value; }
  SectionValues* getSectionValues() const { return m_sectionValues; }
  void setSectionValues(SectionValues* values) { m_sectionValues = values; }
  CRodeVuzeSystem* getRohrSystem() const { return m_rohrSystem; }
  void setRohrSystem(CRodeVuzeSystem* system) { m_rohrSystem = system; }
  CZirkErgebnis* getZirkErgebnis() const { return m_zirkErgebnis; }
  // Takes ownership; the previous result is deleted.
  void setZirkErgebnis(CZirkErgebnis* result);
  vxNetTecData* getTecData() const { return m_tecData; }
  const vxBauteilTecData* getBauteilTecData() const { return m_bauteilTecData; }
  CStringArray& getPartsListTexts() { return extras().partsListTexts; }
  const CStringArray& getPartsListTexts() const { return readExtras().partsListTexts; }
  vxResbufList& getLegacyData() { return extras().legacyData; }
  const vxResbufList& getLegacyData() const { return readExtras().legacyData; }
  CArtikelSet& getArtikelSet(int index) { return index == 0 ? extras().artikelSet1 : extras().artikelSet2; }
  int32_t getReadVersion() const { return m_readVersion; }
  // Sub-network ends linking into the component's sub-network; 0 when not multiply linked.
  int16_t getLinkMultiplicity() const { return m_linkMultiplicity; }
  void setLinkMultiplicity(int16_t count) { m_linkMultiplicity = count; }

  // Record version the component writes.
  static constexpr int32_t kRecordVersion = 7;
  // Names of the connection sub-blocks of a component's block.
  static constexpr const wchar_t* kConnectionFilter = L"P[1-9]*,X*,K*,W*,Z*,M*";

 protected:
  // Appends the record of the kind (its application name, then its values) to the list; false
  // when the record has nothing to keep and its name alone removes it.
  bool appendRecord(Vexaro::FilerType kind, vxResbufList& list);

  // The members few components use: data-set texts, old records, parts-list texts and the
  // article sets of the bill of material. Made on the first write; until then reads see the
  // empty values.
  struct Extras {
    CString dataSetName;
    CString mmdFileName;
    CString dataSetNumber;
    vxResbufList legacyData;
    CStringArray partsListTexts;
    CArtikelSet artikelSet1;
    MATHANDLE preTextTable1 = 0;
    CArtikelSet artikelSet2;
    MATHANDLE preTextTable2 = 0;
  };
  Extras& extras();
  const Extras& readExtras() const;
  // Sets a text of the extras; an empty text leaves them unmade (reads see it empty all the same).
  void setExtraText(CString Extras::*field, const CString& text);

  // Saves the records of kinds 2, 8 and 9.
  void saveMainRecords();
  // The component record alone where the element holds every main record, else all of them.
  void saveLabelRecord();
  void readConnectionsFromElement();

  // The small fields first, packed together.
  int32_t m_previousColor = -1;
  int32_t m_typeCode = 0;
  int32_t m_subType = -1;
  // Kinds read from a record newer than this layout: saving leaves them untouched.
  uint32_t m_newerKinds = 0;
  // The kinds of record the element holds as this component wrote or read them.
  uint32_t m_storedKinds = 0;
  uint16_t m_medium = MEDIUM_UNBEKANNT;
  uint16_t m_pieceCount = 0;
  int16_t m_linkMultiplicity = 0;
  bool m_networkObject = false;
  bool m_samplingValve = false;
  bool m_diameterChange = false;
  bool m_newerVersionReported = false;
  CString m_name;
  CArray<vxNetAnschluss*, vxNetAnschluss*> m_anschluesse;  // owned
  labelIDArray m_labelIds;
  vxNetTecData* m_tecData = nullptr;             // not owned
  vxBauteilTecData* m_bauteilTecData = nullptr;  // owned; copied in by setBauteilTecData
  vxNetBauteil* m_copySource = nullptr;
  vxNetBauteil* m_virtualOrigin = nullptr;  // not owned
  CRohrDimension m_dimension;
  SectionValues* m_sectionValues = nullptr;  // not owned
  CRodeVuzeSystem* m_rohrSystem = nullptr;   // not owned
  CDruckverlust m_druckverlust;
  CZirkErgebnis* m_zirkErgebnis = nullptr;  // owned
  std::unique_ptr<Extras> m_extras;
  std::unique_ptr<ProjektProperties> m_projektProperties;
  std::unique_ptr<UFCData> m_ufcData;
};

typedef CArray<vxNetBauteil*, vxNetBauteil*> vxNetBauteilArray;

// The block storage of the model's components, sections and flow paths.
class vxBlockStorage;
vxBlockStorage& NetModelBlocks();

// Medium code of a layer (1 cold, 2 hot, 3 mixed, 32 ring line, 8 circulation, 0 none) from the
// medium layer lists of the drawing; the reload flag reads the lists again.
uint16_t GetMediumFromLayer(const CString& layer, bool reload);
// Medium code of the pipe the component belongs to: the component itself when it is a pipe, else
// the first pipe along its chain of connections; 0 when none is reached.
uint16_t GetElementMedium(const vxNetBauteil* component);
// Both components' medium codes are equal.
bool HaveSameMedium(const vxNetBauteil* first, const vxNetBauteil* second);

// The calculation case (CurrentCalculationCase; set through CCalculationCaseScope), a
// `CalculationCase` of netmodel/CalculationCodes.h.
int32_t GetCalculationCase();
