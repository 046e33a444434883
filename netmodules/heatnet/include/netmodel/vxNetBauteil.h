// The heating and cooling network component: base of every heating component class (pipes,
// valves, pumps, fittings, tees, manifolds, heat sources, consumers, stations, end parts), its
// connections, its records in the element's extended data, label values and the table of
// virtual operations with their defaults.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

#include <afx/collections.h>
#include <afx/string.h>
#include <matdb/ArtikelSet.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/vxBaseGeometry.h>
#include <netframework/LabelRefs.h>
#include <netframework/smallbuffer.h>
#include <netframework/vxNetAnschluss.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxResbufList.h>

#include "netmodel/CHzDruckverlustDaten.h"
#include "netmodel/HzFlux.h"

class CWnd;
class vxNetBauteil;
class vxNetTecData;
class vxNetTeilstrecke;
class vxNetFliessweg;
class vxNetAnlage;
class CRodeVuzeSystem;
class StListeClass;
class HzBypass;
class CHzTemperaturPaar;
struct ARMATUR;
struct SDim;
struct vxAttribute;

typedef CArray<vxNetBauteil*, vxNetBauteil*> vxNetBauteilArray;

// The shared values record of a pipe section that its components write in their TS record.
struct HzSectionValues {
  float values[8] = {};
  int16_t shorts[3] = {100, 0, 0};
};

// An object a component class keeps beside the base (deleted with the component).
class HzBauteilExtension {
 public:
  virtual ~HzBauteilExtension() = default;
};

class vxNetBauteil : public vxNetObject {
 public:
  // Record version written by this layout.
  static constexpr int32_t kRecordVersion = 5;

  vxNetBauteil(const CString& id, int32_t typeCode);
  ~vxNetBauteil() override;
  vxNetBauteil(const vxNetBauteil&) = delete;
  vxNetBauteil& operator=(const vxNetBauteil&) = delete;

  // Records (the vxNetObject slots the component overrides: 11, 13, 18).
  bool loadXData(const vxFilerTypeArray& kinds) override;
  bool saveXData(const vxFilerTypeArray& kinds) override;
  bool readXData(vxDbXDataFiler& filer) override;

  // Virtual operations 21 to 137, in slot order.
  virtual void setTeilstrecke(vxNetTeilstrecke* section);
  virtual vxNetTeilstrecke* getTeilstrecke() const;
  // The calculation dialog base's name of the above.
  vxNetTeilstrecke* getOwnerTeilstrecke() const { return getTeilstrecke(); }
  virtual bool writeBauteilXData(vxDbXDataFiler& filer);
  virtual bool readParameterValues();
  virtual void highlight();
  virtual void unhighlight();
  virtual void showInDrawing();
  virtual void setName(const CString& name);
  virtual void setDataSetName(const CString& name);
  virtual void setDataSetNumber(const CString& number);
  virtual void setMmdFileName(const CString& name);
  virtual CString getDisplayName() const;
  virtual CString getDataSetName() const;
  virtual CString getDataSetNumber() const;
  virtual CString getMmdFileName() const;
  virtual vxBasePoint3d getMidPoint() const;
  virtual int getPolylinePoints(vxBasePoint3dArray& points) const;
  virtual bool updateLabels(const CString& labelKind);
  virtual bool fillLabelAttribute(vxAttribute& attribute);
  virtual CString getLabelElementKey() const = 0;
  virtual bool isRohr() const;
  virtual bool isPolyline() const;
  virtual void setPolyline(bool polyline);
  virtual bool isMirrored() const;
  virtual void setMirrored(bool mirrored);
  virtual bool hasCopySource() const;
  virtual bool isNetStart() const;
  virtual bool isNetEnd() const;
  virtual bool isHeatExchanger() const;
  virtual bool isHydraulicDecoupler() const;
  virtual bool actsAsPumpFor(const vxNetTeilstrecke* section) const;
  virtual CString getLinkedHandle() const;
  virtual void setLinkedHandle(const CString& handle);
  virtual void setFluidIndex(int index);
  virtual int getFluidIndex() const;
  virtual HzBypass* getControlSchaltungsKnoten() const;
  virtual HzBypass* getSchaltungsKnoten() const;
  virtual void setSchaltungsKnoten(HzBypass* node);
  virtual bool hasSchaltung(const vxNetFliessweg* path) const;
  virtual bool getMassenstromVerhaeltnis(double& ratio) const;
  virtual CString getAnlagenName() const;
  virtual void setAnlagenName(const CString& name);
  virtual void assignSupplyReturnSides(vxNetTeilstrecke* first, vxNetTeilstrecke* second);
  virtual double getLeistungsanteil() const;
  virtual void setConsumerKind(int kind);
  virtual bool isEinrohranschluss() const;
  virtual double getEinrohrAnteil() const;
  virtual bool isInTeilstrecke(const vxNetTeilstrecke* section) const;
  virtual bool getArmaturDescription(CString& text) const;
  virtual bool getSettingText(CString& text) const;
  virtual bool getResultLine(CString& text) const;
  virtual bool getArmaturKey(ARMATUR& key) const;
  virtual void setDesignPressureDifference(double value);
  virtual void prepareArmaturTeilstrecken();
  virtual vxNetTeilstrecke* getArmaturTeilstrecke() const;
  virtual bool takeArmaturSelection(void* selection);
  virtual int getNennweite(const vxNetTeilstrecke* section) const;
  virtual bool setTecData(vxNetTecData* tecData);
  virtual bool hasName() const;
  virtual CHzDruckverlustDaten& getDruckverlustDaten(const vxNetTeilstrecke* section);
  virtual bool checkArrangement();
  virtual void selectArmatur();
  virtual bool getPartialFlux(HzFlux::HzPartialFlux& part) const;
  virtual bool applyTemperaturModus(int mode);
  virtual int getTemperaturModus() const;
  virtual bool setTemperaturModus(int mode);
  virtual bool getSchaltungsValues(CHzTemperaturPaar& pair) const;
  virtual void setSchaltungsValues(const CHzTemperaturPaar& pair);
  virtual bool getTemperatures(CHzTemperaturPaar& pair) const;
  virtual bool setTemperatures(const CHzTemperaturPaar& pair);
  virtual bool getVerbraucherTemperaturen(CHzTemperaturPaar& pair) const;
  virtual void setVerbraucherTemperaturen(const CHzTemperaturPaar& pair);
  virtual bool getWaterVolume(double& volume, bool otherSide) const;
  // Flag 1 the value downstream of a circuit (or a radiator's available pressure), 0 upstream.
  virtual void setPresetValue(double value, int flag);
  virtual void resetPumpSetting();
  virtual double getPumpHead() const;
  virtual void setPumpHead(double head);
  virtual bool hasOperatingSetting() const;
  virtual vxNetTeilstrecke* getPumpTeilstrecke() const;
  virtual bool hasDiffPressureControl() const;
  virtual bool isDiffPressureControlActive() const;
  virtual void setDiffPressureValue(double value);
  virtual double getDiffPressureSetpoint(bool flag) const;
  virtual double getDiffPressureLoss() const;
  virtual bool hasDiffPressureInfo() const;
  virtual bool isFullyConnected() const;
  virtual int32_t getExpectedOpenConnections(int connected) const;
  virtual int32_t getOpenConnectionCount() const;
  virtual void setDefaults() = 0;
  virtual INT_PTR showPropertiesDialog(CWnd* parent);
  virtual bool readLegacyXData();
  virtual void prepareCalculation(vxNetTeilstrecke* section) = 0;
  virtual void resetCalculation();
  virtual SDim* getConnectionDimension(vxNetBauteil* neighbour) = 0;
  virtual int16_t fitDimension();
  virtual int16_t increaseDimension();
  virtual int16_t decreaseDimension();
  virtual int16_t assignDimension() = 0;
  virtual bool addBillOfMaterials(StListeClass& list);
  virtual int32_t getDimensionText(CString& text) const = 0;
  virtual int32_t getDimensionName(CString& text) const;
  virtual bool reservedSlot122();
  virtual bool reservedSlot123();
  virtual int queryValue(int key, void* buffer, int flag);
  virtual void determineMaterial();
  virtual void applyMaterialArticle(MATHANDLE article);
  virtual bool getConnectionDimensions(CArray<int32_t, int32_t>& keys);
  virtual INT_PTR showConnectionDialog(CWnd* parent);
  virtual double getLength() const;
  virtual void setFixedLength(double length);
  virtual bool hasFixedLength() const;
  virtual double calculateDrawnLength();
  virtual double getHeightDifference() const;
  virtual void setHeightDifference(double difference);
  virtual bool isHeightDifferenceGiven() const;
  virtual double calculateHeightDifference();
  virtual vxBauteilTypeKey getTypeKey() const;

  // Connections and neighbours.
  bool getAnschluss(int index, vxNetAnschluss*& connection) const;
  vxNetAnschluss* getAnschlussAt(int index) const;
  bool setAnschluss(int index, vxNetAnschluss* connection);
  // Appends a connection record (ignored when null); the component owns it.
  void addAnschluss(vxNetAnschluss* connection);
  int getAnschlussCount() const { return static_cast<int>(m_anschluesse.GetSize()); }
  bool getConnectedBauteil(int index, vxNetBauteil*& component) const;
  bool setConnectedBauteil(int index, vxNetBauteil* component);
  // Index of the connection joined to the component; -1 when none.
  int findAnschlussIndex(const vxNetBauteil* component) const;
  int getConnectedCount() const;
  bool isFullyJoined() const;
  // Deletes every connection joined to nothing; the others keep their order.
  void dropOpenConnections();
  // The framework's name of dropOpenConnections.
  void dropUnlinkedConnections() { dropOpenConnections(); }
  bool hasReturnPipeConnected() const;
  vxBasePoint3d getFirstConnectionPoint() const;
  vxBasePoint3d getAxisMidPoint() const;
  bool addToExtents(vxBaseExtents& box) const;
  // The component and every one joined to it, directly or through others; true when none of
  // them has an open connection.
  bool collectConnectedGroup(smallbuffer& group);
  // Reads the connection records of the element (the flag marks their flow side undetermined).
  void loadConnections(bool markUndetermined);
  // "Vorlauf", "Rücklauf" or "Undefiniert" (translated) for medium side 1, 0, -1; else empty.
  CString getMediumSideText() const;
  // Marker 1 when `own` is false, 0 when it is true.
  void setBillOfMaterialsMarker(bool own) { m_bomMarker = own ? 0 : 1; }
  // The covered mark: the article (or 1) of another component's line that covers this one.
  void setBillOfMaterialsMark(int32_t mark) { m_bomMarker = mark; }

  // Bill of materials. Own lines: not when the technical data say "#STL" 0, else while the marker
  // is 0.
  bool hasOwnBillOfMaterials() const;
  // The type's (and subtype's) prefix "ZZnn" and the DN as six digits.
  CString getPlaceholderArtikelNr(int dn) const;
  // "Ggf. weiteres Material für Verbindung(en):" with the joined pipes' texts (and the connection
  // types they meet); empty for a radiator and when no joined component is a pipe.
  CString getConnectionMaterialHint();
  // One line per item of both article sets (items flagged 0x1000 left out), quantity × factor, from
  // the catalogue; the number of lines.
  int addArtikelSetLines(StListeClass& list, const CString& catalogueKey, const CString& catalogueName, double factor);
  // The lines of the catalogue valve of the key: the connection material its connection keys need
  // from the pipe system, its own line and its accessories. False (nothing written) when the valve
  // catalogue does not know the key.
  bool addArmaturBillOfMaterials(const ARMATUR& ref, StListeClass& list);

  // Colours of the drawing element.
  bool getColorIndex(int& color) const;
  void setResultColor(int color);
  void restoreColor();
  // The colour display's names of the two above.
  void setElementColor(int& color) { setResultColor(color); }
  void restoreElementColor() { restoreColor(); }

  // Label references; every change saves the records BT, ANS and MAT (removing one pair only BT).
  CString getLabelRef(const CString& kind) const;
  void addLabelId(const CString& handle, const CString& kind);
  void removeLabelIds(const CString& kind);
  void removeLabelId(const CString& handle, const CString& kind);
  bool getLabelIdsByName(const CString& kind, labelIDArray& ids) const;
  const labelIDArray& getLabelRefs() const { return m_labelIds; }
  // The label engine's forms: appends the references of the kind (last to first); adds a
  // reference to a valid drawing object once; replaces all; removes those of the kind (records
  // saved only when one was removed).
  bool getLabelIds(labelIDArray& ids, const CString& kind) const;
  void addLabelRef(const CString& handle, const CString& kind);
  void setLabelIds(const labelIDArray& ids);
  void removeLabelRefs(const CString& kind);
  // One reference, of the copy source when there is one.
  void removeLabelRef(const CString& handle, const CString& kind);

  // The old record format "Vexaro" (and the configuration's old material record), converted
  // into the current records; true when anything was converted.
  bool convertOldXData();
  // Takes the values of an old "Vexaro" record (application name first).
  void readOldRecord(const vxResbufList& list);
  // Pipes read their records again (the framework's reloadPipeData).
  void reloadPipeData();
  // A pipe gives up its technical data record, so that it resolves its pipe system and
  // dimension anew; other components stay as they are. Nothing is read from the drawing.
  void refreshPipeSystem();

  // Plain accessors.
  int32_t getTypeCode() const { return m_typeCode; }
  int32_t getSubType() const { return m_subType; }
  void setSubType(int32_t subType) { m_subType = subType; }
  CString getName() const { return m_name; }
  int32_t getSavedColor() const { return m_savedColor; }
  int32_t getReadVersion() const { return m_readVersion; }
  vxNetTecData* getTecData() const { return m_tecData; }
  vxNetBauteil* getCopySource() const { return m_copySource; }
  void setCopySource(vxNetBauteil* source) { m_copySource = source; }
  int32_t getMediumSide() const { return m_mediumSide; }
  void setMediumSide(int32_t side) { m_mediumSide = side; }
  uint16_t getGivenNennweite() const { return m_givenDN; }
  void setGivenNennweite(uint16_t dn) { m_givenDN = dn; }
  uint16_t getMultiplicity() const { return m_multiplicity; }
  void setMultiplicity(uint16_t count) { m_multiplicity = count; }
  bool isLinked() const { return m_linked != 0; }
  void setLinked(bool linked) { m_linked = linked ? 1 : 0; }
  int32_t getBillOfMaterialsMarker() const { return m_bomMarker; }
  CHzDruckverlustDaten& getOwnDruckverlustDaten() { return m_druckverlust; }
  const CHzDruckverlustDaten& getOwnDruckverlustDaten() const { return m_druckverlust; }
  CRodeVuzeSystem* getRohrSystem() const { return m_rohrSystem; }
  void setRohrSystem(CRodeVuzeSystem* system) { m_rohrSystem = system; }
  HzSectionValues* getSectionValues() const { return m_sectionValues; }
  void setSectionValues(HzSectionValues* values) { m_sectionValues = values; }
  int32_t getAnlagenNummer() const { return m_installationNumber; }
  void setAnlagenNummer(int32_t number) { m_installationNumber = number; }
  HzBauteilExtension* getExtension() const { return m_extension.get(); }
  void setExtension(std::unique_ptr<HzBauteilExtension> extension) { m_extension = std::move(extension); }
  CStringArray& getMaterialStrings() { return m_materialStrings; }
  const CStringArray& getMaterialStrings() const { return m_materialStrings; }
  CArtikelSet& getArtikelSet(int index) { return index == 0 ? m_artikelSet1 : m_artikelSet2; }
  const CString& getConnectionText(int index) const;
  bool isNetworkObject() const { return m_networkObject; }
  void setNetworkObject(bool networkObject) { m_networkObject = networkObject; }

 protected:
  // Saves the records BT, ANS and MAT.
  void saveMainRecords();
  // The component's own line as the base writes it, with the description given: only with
  // technical data; quantity the multiplicity (at least 1), the placeholder article number of the
  // DN, the manufacturer from the data-set name (none for the records of "heizung"), the
  // configuration's catalogue, the record's "#NUM"; the article number followed by numberSuffix.
  // True when a line was written.
  bool addOwnBillLine(StListeClass& list, const CString& description, const CString& dimensionText, int dn,
                      const CString& numberSuffix = CString());

  vxNetTeilstrecke* m_section = nullptr;  // the owner section, not owned
  int32_t m_savedColor = -1;
  CString m_name;
  CString m_dataSetName;
  CString m_mmdFileName;
  CString m_dataSetNumber;
  CArray<vxNetAnschluss*, vxNetAnschluss*> m_anschluesse;  // owned
  vxResbufList m_scratch;
  CStringArray m_materialStrings;
  labelIDArray m_labelIds;
  CString m_linkedHandle;
  vxNetTecData* m_tecData = nullptr;  // not owned
  int32_t m_typeCode = 0;
  int32_t m_subType = -1;
  uint8_t m_mirrored = 0;
  vxNetBauteil* m_copySource = nullptr;  // not owned
  int32_t m_mediumSide = -1;
  uint16_t m_givenDN = 0;
  uint16_t m_multiplicity = 0;
  CArtikelSet m_artikelSet1;
  CArtikelSet m_artikelSet2;
  uint8_t m_linked = 0;
  CHzDruckverlustDaten m_druckverlust;
  int32_t m_bomMarker = 0;
  CRodeVuzeSystem* m_rohrSystem = nullptr;     // not owned
  HzSectionValues* m_sectionValues = nullptr;  // not owned
  int32_t m_installationNumber = 0;
  std::unique_ptr<HzBauteilExtension> m_extension;
  // Kinds read from a record newer than this layout: saving leaves them untouched.
  uint32_t m_newerKinds = 0;
  bool m_newerVersionReported = false;
  bool m_networkObject = false;
};

// The labelling items every heating component's label description begins with.
class LabelInfoArmatur;
class CLabelInfoArmaturList;
void AddCommonLabelInfos(LabelInfoArmatur& labels);

// One item of a class's label table: caption (translated), key (in the network kind's form), label
// value kind and whether it is shown by default.
struct HzLabelRow {
  const wchar_t* caption;
  const wchar_t* key;
  int kind;
  int shown;
};
// A class's label tables, built once per network kind.
struct HzLabelTables {
  CLabelInfoArmaturList& list;
  int netKind = -1;
  // True when the tables must be built (first use, or the network kind changed): the list is
  // emptied and the kind noted.
  bool needsBuild();
};
// Appends a table for the class type and its subtypes: the common items, then the rows.
LabelInfoArmatur& AddHzLabelTable(CLabelInfoArmaturList& list, const wchar_t* caption, int32_t classType,
                                  std::initializer_list<int32_t> subTypes, std::initializer_list<HzLabelRow> rows);

// Whether the technical data come from the file "heizung" (compared without case): such records
// name no manufacturer.
bool IsHzHeatingRecord(const vxNetTecData* tec);
