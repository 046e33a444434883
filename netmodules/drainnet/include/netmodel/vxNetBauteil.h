// The drainage network component: base of every drainage component class (pipes, fittings,
// drains, siphonic drains, fixtures, pumps, vents, house connections, hoses, roof areas and
// gutters), its connections, its records in the element's extended data, label values and its
// 83 virtual operations in slot order.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <set>

#include <afx/collections.h>
#include <afx/string.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/vxBaseGeometry.h>
#include <netframework/LabelRefs.h>
#include <netframework/RecordReading.h>
#include <netframework/smallbuffer.h>
#include <netframework/vxNetAnschluss.h>
#include <netframework/vxNetAnschlussList.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxResbufList.h>
#include <netcommon/StListe.h>

#include "netmodel/CTsDaten.h"

class CWnd;
class vxNetBauteil;
class vxNetTecData;
class vxNetTeilstrecke;
class CRodeVuzeSystem;
class FluxContainer;
struct SDim;
struct vxAttribute;
struct AwSectionSettings;

typedef CArray<vxNetBauteil*, vxNetBauteil*> vxNetBauteilArray;
typedef CArray<void*, void*> vxArticleArray;

class vxNetBauteil : public vxNetObject {
 public:
  // Three texts the host can supply for a component's drawing element; empty when made.
  struct ProjektProperties {
    CString first;
    CString second;
    CString third;
  };
  // Record version written by this layout.
  static constexpr int32_t kRecordVersion = 6;
  // Connection records of the element that a component takes.
  static constexpr const wchar_t* kConnectionPattern = L"P[1-9]*,SW_*,SWA*,RW*,LU*,DL*";

  vxNetBauteil(const CString& id, int32_t typeCode);
  ~vxNetBauteil() override;
  vxNetBauteil(const vxNetBauteil&) = delete;
  vxNetBauteil& operator=(const vxNetBauteil&) = delete;

  // Records (the vxNetObject slots the component overrides: 11, 13, 18).
  bool loadXData(const vxFilerTypeArray& kinds) override;
  bool saveXData(const vxFilerTypeArray& kinds) override;
  bool readXData(vxDbXDataFiler& filer) override;

  // Virtual operations 21 to 82, in slot order.
  virtual bool writeBauteilXData(vxDbXDataFiler& filer);
  virtual bool readParameterValues();
  virtual void showInDrawing();
  virtual void highlight();
  virtual void unhighlight();
  virtual void setName(const CString& name);
  virtual void setDataSetName(const CString& name);
  virtual void setDataSetNumber(const CString& number);
  virtual void setMmdFileName(const CString& name);
  virtual CString getInfoText() const = 0;
  virtual CString getDisplayName() const;
  virtual CString getDataSetName() const;
  virtual CString getDataSetNumber() const;
  virtual CString getMmdFileName() const;
  virtual int getPolylinePoints(vxBasePoint3dArray& points) const;
  virtual vxBasePoint3d getPosition() const;
  virtual bool updateLabels(const CString& labelKind);
  virtual bool fillLabelAttribute(vxAttribute& attribute);
  virtual CString getLabelElementKey() const = 0;
  virtual bool isRohr() const;
  virtual bool isPolyline() const;
  virtual void setPolyline(bool polyline);
  virtual bool isFormteil() const;
  virtual bool isNetStart() const;
  virtual bool isNetEnd() const;
  virtual bool isPressureJunction() const;
  virtual int getAngle() const;
  virtual bool setTecData(vxNetTecData* tecData);
  virtual bool isFullyConnected() const;
  virtual int32_t getExpectedOpenConnections(int connected) const;
  virtual int32_t getOpenConnectionCount() const;
  // A vent pipe whose one end is open to the air (a vent outlet): that end does not count as open.
  void setOpenVentEnd(bool open) { m_openVentEnd = open; }
  bool hasOpenVentEnd() const { return m_openVentEnd; }
  virtual void setDefaults() = 0;
  virtual INT_PTR showPropertiesDialog(CWnd* parent) = 0;
  virtual void calculateZeta();
  virtual bool readLegacyXData();
  virtual void prepareCalculation() = 0;
  virtual void initMedium();
  virtual SDim* getConnectionDimension(vxNetBauteil* neighbour) = 0;
  virtual int16_t fitDimension();
  virtual int16_t setDimension(int16_t dn);
  virtual int16_t assignDimension() = 0;
  virtual bool getMaterialArticles(vxArticleArray& articles, vxArticleArray& connectionArticles) = 0;
  virtual int32_t getDimensionText(CString& text) const = 0;
  virtual int32_t getDimensionName(CString& text) const;
  virtual int reservedQuery();
  virtual int queryValue(int key, void* buffer, int flag);
  // Rebuilds the component's bill-of-material lists from the catalogue; false without a pipe system.
  virtual bool determineMaterial();
  virtual bool getConnectionDimensions(CArray<int32_t, int32_t>& materials);
  virtual CRodeVuzeSystem* getRohrsystem() const;
  virtual INT_PTR showConnectionDialog(CWnd* parent);
  // Adds the component's own loads under the section's building type; the number of entries added.
  virtual int addPartialFlux(FluxContainer& flux, int32_t buildType);
  virtual double getLength() const;
  virtual void setFixedLength(double length);
  virtual bool hasFixedLength() const;
  virtual double calculateDrawnLength();
  virtual double getHeightDifference() const;
  virtual void setHeightDifference(double difference);
  virtual bool isHeightDifferenceGiven() const;
  virtual double calculateDrawnHeightDifference();
  virtual CString getAnlagenName() const;
  virtual vxBauteilTypeKey getTypeKey() const;
  virtual bool hasCopySource() const;

  // Pipe operations: the slope H / sqrt(L^2 - H^2) of the calculation length L and height
  // difference H of a pipe lying more horizontal than vertical, else 0; whether the bill of
  // materials takes a pipe article for the component (a short pipe between a fitting and an
  // elbow does not); whether it is the short stub between a house connection and a drain.
  double getRohrGefaelle() const;
  bool needsRohrArticle() const;
  bool isHausanschlussStub() const;
  // Between the second and the first connection point, the distance across the height axis
  // exceeds the one along it (both rounded to 10 decimals).
  bool isMoreHorizontal() const;
  // The calculation values that prepareCalculation sets.
  double getCalcLength() const { return m_calcLength; }
  double getCalcHeightDifference() const { return m_calcHeight; }
  double getCalcRoughness() const { return m_calcRoughness; }
  int16_t getShownDN() const { return m_shownDN; }
  void setShownDN(int16_t dn) { m_shownDN = dn; }

  // Connections and neighbours.
  bool getAnschluss(int index, vxNetAnschluss*& connection) const {
    connection = m_anschluesse.at(index);
    return connection != nullptr;
  }
  vxNetAnschluss* getAnschlussAt(int index) const { return m_anschluesse.at(index); }
  bool setAnschluss(int index, vxNetAnschluss* connection) { return m_anschluesse.set(index, connection); }
  // Appends a connection record (ignored when null); the component owns it.
  void addAnschluss(vxNetAnschluss* connection) { m_anschluesse.add(connection); }
  int getAnschlussCount() const { return m_anschluesse.count(); }
  bool getConnectedBauteil(int index, vxNetBauteil*& component) const {
    return m_anschluesse.connected(index, component);
  }
  bool setConnectedBauteil(int index, vxNetBauteil* component) { return m_anschluesse.setConnected(index, component); }
  // Index of the connection joined to the component; -1 when none.
  int findAnschlussTo(const vxNetBauteil* component) const { return m_anschluesse.findTo(component); }
  int findAnschlussIndex(const vxNetBauteil* component) const { return m_anschluesse.findTo(component); }
  // The first of the first two connections on that flow side; -1 when none.
  int findAnschlussBySide(int side) const;
  int getConnectedCount() const { return m_anschluesse.connectedCount(); }
  bool areAllConnected() const { return getConnectedCount() == getAnschlussCount(); }
  // Deletes every connection joined to nothing; the others keep their order.
  void removeOpenAnschluesse() { m_anschluesse.removeOpen(); }
  void dropUnlinkedConnections() { m_anschluesse.removeOpen(); }
  void clearAnschluesse() { m_anschluesse.clear(); }

  // Points.
  vxBasePoint3d getFirstConnectionPoint() const { return m_anschluesse.firstPoint(); }
  vxBasePoint3d getSecondConnectionPoint() const { return m_anschluesse.secondPoint(); }
  vxBasePoint3d getMidPoint() const { return m_anschluesse.meanPoint(); }
  vxBasePoint3d getAxisMidPoint() const { return m_anschluesse.middleOfFirstTwo(); }
  vxBasePoint3d getConnectionMidPoint() const { return m_anschluesse.middleOfFirstTwo(); }
  bool addToExtents(vxBaseExtents& box) const {
    m_anschluesse.addToExtents(box);
    return true;
  }

  // The component and every one joined to it, breadth-first, into the set; true when each of
  // them has exactly 0 open connections.
  bool collectConnected(std::set<vxNetBauteil*>& reached);
  bool collectConnectedGroup(smallbuffer& group);
  // Checks the media across the connections (1 consistent, 0 after a fault report) and decides
  // the section breaks of fixtures and elbows.
  int checkConnectionMedia();

  // Colours of the drawing element.
  bool getColor(int& color) const;
  void setColor(int color);
  void restoreColor();
  void setElementColor(int& color) { setColor(color); }
  void restoreElementColor() { restoreColor(); }

  // Label references.
  CString getLabelRef(const CString& kind) const;
  bool getLabelIds(labelIDArray& ids, const CString& kind) const;
  void addLabelRef(const CString& handle, const CString& kind);
  // Removes every reference of the kind; when any went, saves BT, ANS and MAT.
  void removeLabelRefs(const CString& kind);
  // Removes the last reference equal to the pair; when one went, saves BT.
  void removeLabelRef(const CString& handle, const CString& kind);
  const labelIDArray& getLabelRefs() const { return m_labelIds; }
  // Replaces the references and saves BT, ANS and MAT.
  void setLabelIds(const labelIDArray& ids);
  // No drainage component has a copy source.
  vxNetBauteil* getCopySource() const { return nullptr; }

  // The old records ("Vexaro", "Vexaro_12056" and the settings' material record), taken over
  // and removed; true when anything was converted.
  bool convertLegacyXData();
  // Takes the values of an old "Vexaro" record (application name first).
  void readLegacyRecord(const vxResbufList& list);
  // The binary chunks of the old "Vexaro_12056" record, each with its size, in order.
  struct LegacyChunk {
    const uint8_t* data = nullptr;
    size_t size = 0;
  };
  CArray<LegacyChunk, const LegacyChunk&> getLegacyChunks() const;
  // The total size of those chunks; their bytes copied into `buffer` only when the total equals
  // `size` (a class's known layout); nothing is read past a chunk.
  size_t getLegacySize() const;
  bool readLegacyBlock(void* buffer, size_t size) const;
  vxResbufList& getLegacyList() { return m_legacy; }

  // The bill-of-material lines of the last material determination: the component's own articles
  // and those that join it to its neighbours; clearMaterial empties both and the settled marks.
  StListeClass& getStueckliste() { return m_stueckliste; }
  const StListeClass& getStueckliste() const { return m_stueckliste; }
  StListeClass& getAnschlussStueckliste() { return m_anschlussStueckliste; }
  const StListeClass& getAnschlussStueckliste() const { return m_anschlussStueckliste; }
  void clearMaterial();
  // The settled mark of a connection: its joint needs no further work.
  bool isAnschlussErledigt(int index) const { return index >= 0 && index < 32 && (m_settled >> index) & 1u; }
  void setAnschlussErledigt(int index, bool settled) {
    if (index < 0 || index >= 32) return;
    m_settled = settled ? (m_settled | (1u << index)) : (m_settled & ~(1u << index));
  }

  // The framework's names.
  vxNetTeilstrecke* getTeilstrecke() const;
  void setTeilstrecke(vxNetTeilstrecke* section);
  // The pipe-system record the section hands a component (the material table below).
  void setRohrSystem(CRodeVuzeSystem* system) { m_materialTable = system; }
  void reloadPipeData() {}

  // The component's project properties; made (empty) on the first request with `create`, null
  // before that.
  ProjektProperties* getProjektProperties(bool create);

  // Plain accessors.
  int32_t getTypeCode() const { return m_typeCode; }
  int32_t getSubType() const { return m_subType; }
  void setSubType(int32_t subType) { m_subType = subType; }
  CString getName() const { return m_name; }
  int32_t getSavedColor() const { return m_savedColor; }
  int32_t getReadVersion() const { return m_readVersion; }
  vxNetTecData* getTecData() const { return m_tecData; }
  int32_t getMedium() const { return m_medium; }
  void setMedium(int32_t medium) { m_medium = medium; }
  uint16_t getFixedNennweite() const { return m_fixedDN; }
  void setFixedNennweite(uint16_t dn) { m_fixedDN = dn; }
  int16_t getGroupShare() const { return m_groupShare; }
  void setGroupShare(int16_t share) { m_groupShare = share; }
  bool hasSectionBreak() const { return m_sectionBreak != 0; }
  void setSectionBreak(bool on) { m_sectionBreak = on ? 1 : 0; }
  CTsDaten& getTsDaten() { return m_tsDaten; }
  const CTsDaten& getTsDaten() const { return m_tsDaten; }
  CRodeVuzeSystem* getMaterialTable() const { return m_materialTable; }
  void setMaterialTable(CRodeVuzeSystem* table) { m_materialTable = table; }
  AwSectionSettings* getSectionSettings() const { return m_sectionSettings; }
  void setSectionSettings(AwSectionSettings* settings) { m_sectionSettings = settings; }
  CStringArray& getArticleTexts() { return m_articleTexts; }
  const CStringArray& getArticleTexts() const { return m_articleTexts; }
  // A drain of an emergency system.
  bool isNotablauf() const { return m_emergency; }
  void setNotablauf(bool emergency) { m_emergency = emergency; }
  bool isNetworkObject() const { return m_networkObject != 0; }
  void setNetworkObject(bool networkObject) { m_networkObject = networkObject ? 1 : 0; }
  // Kinds read from a record newer than this layout: saving leaves them untouched.
  bool keepsNewerRecord(Vexaro::FilerType kind) const;

 protected:
  bool m_openVentEnd = false;
  // Saves the records BT, ANS and MAT.
  void saveMainRecords();

  int32_t m_savedColor = -1;
  CString m_name;
  CString m_dataSetName;
  CString m_mmdFileName;
  CString m_dataSetNumber;
  vxNetAnschlussList m_anschluesse;
  vxResbufList m_legacy;
  CStringArray m_articleTexts;
  labelIDArray m_labelIds;
  vxArticleArray m_articles;
  vxArticleArray m_connectionArticles;
  StListeClass m_stueckliste;
  StListeClass m_anschlussStueckliste;
  uint32_t m_settled = 0;
  vxNetTecData* m_tecData = nullptr;               // not owned
  AwSectionSettings* m_sectionSettings = nullptr;  // not owned; set while the section's records go
  int32_t m_typeCode = 0;
  int32_t m_subType = -1;
  uint8_t m_networkObject = 0;
  int32_t m_medium = 0;
  uint16_t m_fixedDN = 0;
  int16_t m_groupShare = 0;
  uint8_t m_sectionBreak = 0;
  CTsDaten m_tsDaten;
  CRodeVuzeSystem* m_materialTable = nullptr;  // the pipe system's material table; not owned
  std::unique_ptr<ProjektProperties> m_projectProperties;
  NewerRecordKinds m_newer;
  bool m_polyline = false;
  bool m_emergency = false;
  double m_calcLength = 0.0;
  double m_calcHeight = 0.0;
  double m_calcRoughness = 0.0;
  int16_t m_shownDN = 0;
};

// The label items every drainage component offers first: name, number, storey, room, pipe run.
class LabelInfoArmatur;
class CLabelInfoArmaturList;
void AddBauteilLabelInfo(LabelInfoArmatur& labels);
// One label item of a component's own: caption, key, shown by default.
struct AwLabelRow {
  const wchar_t* caption;
  const wchar_t* key;
  int shown;
};
// Appends a table to the list: caption (translated), type code, the common items, then the rows.
LabelInfoArmatur* AddAwLabelTable(CLabelInfoArmaturList& list, const wchar_t* caption, int typeCode,
                                  std::initializer_list<AwLabelRow> rows);
