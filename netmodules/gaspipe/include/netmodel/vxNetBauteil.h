// The gas network component: base of every gas component class, its connections, label
// references, copy source, technical data and its records in the element's extended data; the
// intermediate classes of branches, entries, outlets and end components.
#pragma once

#include <cstdint>
#include <memory>

#include <afx/collections.h>
#include <afx/string.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/vxBaseGeometry.h>
#include <netframework/LabelRefs.h>
#include <netframework/smallbuffer.h>
#include <netframework/vxNetAnschluss.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxNetTecManager.h>

class CWnd;
class vxNetBauteil;
class vxNetTeilstrecke;
class vxNetFliessweg;
class vxNetAnlage;
class vxNetTecData;
class StListeClass;
struct vxAttribute;
struct GasArticleListPair;

typedef CArray<vxNetBauteil*, vxNetBauteil*> vxNetBauteilArray;

// The gas connection record is the framework's, its fields taken as: value (16 bits) `number`,
// first flag `sizeKnown`, first number `size1`, the two fixing marks `size1Fixed` and
// `size2Fixed`, second number `size2`, in-use flag `enabled`, second byte `generated`, index
// `kindNumber`, connection text `text`, connected component `connected`, points `position`,
// `xAxis`, `yAxis` and the direction `normal`.
namespace GasAnschluss {
// Connected component null, in use, second byte 0, text empty, index -1.
void Reset(vxNetAnschluss& connection);
// The connection of the other component that leads back to `owner`; null when none.
vxNetAnschluss* GetPartnerAnschluss(const vxNetAnschluss& connection, const vxNetBauteil* owner);
}  // namespace GasAnschluss

// An object a component class keeps beside the base (deleted with the component).
class vxNetBauteilAux {
 public:
  virtual ~vxNetBauteilAux() = default;
};

class vxNetBauteil : public vxNetObject {
  DECLARE_DYNCREATE(vxNetBauteil)

 public:
  // The record version this layout writes.
  static constexpr int32_t kRecordVersion = 7;

  vxNetBauteil();
  ~vxNetBauteil() override;
  vxNetBauteil(const vxNetBauteil&) = delete;
  vxNetBauteil& operator=(const vxNetBauteil&) = delete;

  // vxNetObject operations of the component.
  void setCalculated(bool calculated) override;
  int32_t transferConnectionData() override;
  bool loadXData(const vxFilerTypeArray& kinds) override;
  bool saveXData(const vxFilerTypeArray& kinds) override;
  bool removeXData(const vxFilerTypeArray& kinds, int reload = 0) override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeXData(vxDbXDataFiler& filer) override { return writeBauteilXData(filer); }

  // Component operations, in slot order.
  virtual INT_PTR showPropertiesDialog(CWnd* parent);
  virtual bool setBauteilTecData(const vxBauteilTecData& data);
  virtual bool getBauteilTecData(vxBauteilTecData& data) const;
  virtual void resetBauteilTecData();
  virtual bool setBauteilDaten(const vxBauteilTecData& data);
  virtual bool isNetStart() const;
  virtual bool isNetEnd() const;
  virtual bool hasCopySource() const;
  virtual int getAnschlussCount() const;
  virtual void setText(const CString& text);
  virtual CString getText() const;
  virtual CString getTecName() const;
  virtual CString getTecClassName() const;
  virtual CString getTecNumber() const;
  virtual void setTecName(const CString& name);
  virtual bool isRohr() const;
  virtual vxNetAnschluss* getAnschluss(int index) const;
  virtual double getDrawnLength();
  virtual bool allowsOpenEnds() const;
  virtual int getMissingConnections(int connected) const;
  virtual int checkOpenConnections() const;
  virtual void showInDrawing();
  virtual void highlight();
  virtual void unhighlight();
  virtual vxBasePoint3d getFirstConnectionPoint() const;
  virtual vxBasePoint3d getSecondConnectionPoint() const;
  virtual vxBasePoint3d getMidPoint() const;
  virtual bool writeBauteilXData(vxDbXDataFiler& filer);
  virtual bool readHostParameters();
  virtual bool isPolyline() const;
  virtual void setPolyline(bool polyline);
  virtual int getPolylinePoints(vxBasePoint3dArray& points) const;
  virtual bool updateLabels(const CString& labelKind);
  virtual bool fillLabelAttribute(vxAttribute& attribute);
  virtual CString getLabelElementKey() const;
  virtual bool addBillOfMaterials(StListeClass& list);
  // Copies the pressure-loss record (seven values) into the buffer; false without one.
  virtual bool getPressureLossResult(double* buffer) const;
  virtual bool listMaterialChoices(const CString& catalogue, CStringArray& keys, CStringArray& texts);
  virtual bool readParameterValues();
  virtual vxBauteilTypeKey getTypeKey() const;
  // The component's pipe-system part; null for a class without one.
  virtual class vxNetBauteilGasExt* getGasExt() { return nullptr; }
  // Fills the two article lists (own articles, connection articles) from the catalogue; false
  // (both lists empty) without material set.
  virtual bool determineMaterial();

  // The article lists the material determination filled (made on first use).
  StListeClass& ownArticles();
  StListeClass& connectionArticles();
  // Appends the own articles to `own` and the connection articles to `connections`, each quantity
  // times `factor`; the number of lines appended.
  int addMaterialArticles(StListeClass& own, StListeClass& connections, double factor);

  // Connections.
  bool getAnschlussAt(int index, vxNetAnschluss*& connection) const;
  vxNetAnschluss* getAnschlussAt(int index) const { return getAnschluss(index); }
  bool setAnschluss(int index, vxNetAnschluss* connection);
  // Appends a connection (ignored when null); the component owns it.
  void addAnschluss(vxNetAnschluss* connection);
  bool getConnectedBauteil(int index, vxNetBauteil*& component) const;
  bool setConnectedBauteil(int index, vxNetBauteil* component);
  bool getOtherConnectedBauteil(const vxNetBauteil* component, vxNetBauteil*& other) const;
  int indexOfConnectedBauteil(const vxNetBauteil* component) const;
  // Appends the element's connection records (index -1 with the flag), ordered by number.
  int readAnschluesse(bool markIndex);
  // Not for pipes: drops (and deletes) the unconnected connections unless `keepOpen`.
  void rebuildAnschluesse(bool keepOpen);
  void resetAnschluesse();
  void getConnectionExtents(vxBaseExtents& extents) const;
  int getOpenConnectionPoints(vxBasePoint3dArray& points) const;
  bool isFullyConnected() const;
  bool isUnconnected() const;
  // 0 not connected, 1 a pipe-end fitting and its pipe, 2 a shared point with connections
  // leading to each other.
  int connectsTo(const vxNetBauteil* other) const;
  // Whether this one-connection fitting belongs to the pipe (the gas classes answer).
  virtual bool belongsToPipe(const vxNetBauteil* pipe) const;
  bool getArticleNumbers(CStringArray& numbers) const;

  // Label references (forwarded to the copy source when there is one).
  void addLabelRef(const CString& handle, const CString& kind);
  void removeLabelRefs(const CString& kind);
  void removeLabelRef(const CString& handle, const CString& kind);
  CString getLabelRef(const CString& kind) const;
  bool getLabelRefs(labelIDArray& refs, const CString& kind) const;
  const labelIDArray& getLabelRefs() const { return labelOwner()->m_labelRefs; }

  vxNetTeilstrecke* getOwnerTeilstrecke() const;

  // Colours.
  void showResultColor(int color);
  void restoreColor();
  int getSavedColor() const { return m_savedColor; }
  void setSavedColor(int color) { m_savedColor = color; }

  // Plain accessors.
  bool isNetworkObject() const { return m_networkObject != 0; }
  void setNetworkObject(bool networkObject) { m_networkObject = networkObject ? 1 : 0; }
  int getIndex() const { return m_index; }
  void setIndex(int index) { m_index = index; }
  vxNetBauteil* getCopySource() const { return m_copySource; }
  void setCopySource(vxNetBauteil* source) { m_copySource = source; }
  const vxBauteilTecData& tecData() const { return m_tecData; }
  bool isDataChanged() const { return m_dataChanged != 0; }
  int32_t getReadVersion() const { return m_readVersion; }
  vxNetBauteilAux* getAux() const { return m_aux.get(); }
  void setAux(std::unique_ptr<vxNetBauteilAux> aux) { m_aux = std::move(aux); }
  const CString& getInsertName() const { return m_insertName; }
  void setInsertName(const CString& name) { m_insertName = name; }

  // The framework's names of the operations above.
  vxNetTeilstrecke* getTeilstrecke() const { return getOwnerTeilstrecke(); }
  int findAnschlussIndex(const vxNetBauteil* component) const { return indexOfConnectedBauteil(component); }
  // Exchanges two connection records (indices in range).
  void swapAnschluesse(int a, int b) {
    vxNetAnschluss* held = m_anschluesse[a];
    m_anschluesse[a] = m_anschluesse[b];
    m_anschluesse[b] = held;
  }
  bool getNeighbour(int index, vxNetBauteil*& component) const { return getConnectedBauteil(index, component); }
  int getConnectedCount() const;
  int getOpenConnectionCount() const;
  int getExpectedOpenConnections(int connected) const { return getMissingConnections(connected); }
  bool isFullyJoined() const { return isFullyConnected(); }
  void dropUnlinkedConnections() { rebuildAnschluesse(false); }
  bool collectConnectedGroup(smallbuffer& group);
  vxBasePoint3d getAxisMidPoint() const { return getMidPoint(); }
  bool addToExtents(vxBaseExtents& box) const;
  CString getDisplayName() const { return getText(); }
  // The designation with the size the calculation chose, where the element is sized.
  virtual CString getSizedName() const { return getText(); }
  CString getName() const { return getText(); }
  void setName(const CString& name) { setText(name); }
  CString getDataSetName() const { return m_tecData.m_texts[5]; }
  CString getDataSetNumber() const { return m_tecData.m_texts[0]; }
  int32_t getTypeCode() const { return getTypeKey().type; }
  int32_t getSubType() const { return getTypeKey().subType; }
  bool setTecData(vxNetTecData* record);
  void setDefaults() {}
  int16_t assignDimension() { return 0; }
  void reloadPipeData() {}
  void setRohrSystem(void*) {}
  bool getLabelIds(labelIDArray& ids, const CString& kind) const { return getLabelRefs(ids, kind); }
  void setLabelIds(const labelIDArray& ids);
  void setElementColor(int& color) { showResultColor(color); }
  void restoreElementColor() { restoreColor(); }
  bool loadAnlageXData(const vxFilerTypeArray& kinds) { return loadXData(kinds); }
  bool saveAnlageXData(const vxFilerTypeArray& kinds) { return saveXData(kinds); }

 protected:
  // Saves the records of kinds 2, 8 and 9.
  void saveMainRecords();
  // A component's reading of kind 2 after the base's: the subclasses append their own values.
  virtual bool readOwnBauteilValues(vxDbXDataFiler& filer);
  virtual bool writeOwnBauteilValues(vxDbXDataFiler& filer);
  // The record's version was read (kind 2, 3, 8 or 9): reports a newer one once.
  void noteReadVersion(int32_t version, Vexaro::FilerType kind);
  vxNetBauteil* labelOwner() { return m_copySource ? m_copySource : this; }
  const vxNetBauteil* labelOwner() const { return m_copySource ? m_copySource : this; }

  CArray<vxNetAnschluss*, vxNetAnschluss*> m_anschluesse;  // owned
  uint8_t m_networkObject = 0;
  int32_t m_index = -1;
  vxNetBauteil* m_copySource = nullptr;  // not owned
  vxBauteilTecData m_tecData;
  uint8_t m_dataChanged = 0;
  CString m_text;
  labelIDArray m_labelRefs;
  int32_t m_savedColor = -1;
  std::unique_ptr<vxNetBauteilAux> m_aux;
  std::unique_ptr<GasArticleListPair> m_articleLists;  // made on first use
  CString m_insertName;
  // Kinds read from a record newer than this layout: saving leaves them untouched.
  uint32_t m_newerKinds = 0;
  bool m_newerReported = false;
};

class vxNetAbzweig : public vxNetBauteil {
  DECLARE_DYNCREATE(vxNetAbzweig)

 public:
  bool setBauteilTecData(const vxBauteilTecData& data) override;
};

class vxNetDoppelabzweig : public vxNetBauteil {
  DECLARE_DYNCREATE(vxNetDoppelabzweig)

 public:
  bool setBauteilTecData(const vxBauteilTecData& data) override;
};

class vxNetEingang : public vxNetBauteil {
  DECLARE_DYNCREATE(vxNetEingang)

 public:
  bool isNetStart() const override { return true; }
  void setSource(vxNetBauteil* source);
  vxNetBauteil* getSource() const { return m_source; }
  const CString& getSourceId() const { return m_sourceId; }
  const CString& getSecondText() const { return m_secondText; }
  void setSecondText(const CString& text) { m_secondText = text; }

 protected:
  bool readOwnBauteilValues(vxDbXDataFiler& filer) override;
  bool writeOwnBauteilValues(vxDbXDataFiler& filer) override;

 private:
  vxNetBauteil* m_source = nullptr;  // not owned
  CString m_sourceId;
  CString m_secondText;
};

class vxNetAusgang : public vxNetBauteil {
  DECLARE_DYNCREATE(vxNetAusgang)

 public:
  bool isNetEnd() const override { return true; }
  bool hasTargets() const { return !m_targets.IsEmpty(); }
  CStringArray& getTargetHandles() { return m_targetHandles; }
  vxNetBauteilArray& getTargets() { return m_targets; }

 protected:
  bool readOwnBauteilValues(vxDbXDataFiler& filer) override;
  bool writeOwnBauteilValues(vxDbXDataFiler& filer) override;

 private:
  CStringArray m_targetHandles;
  vxNetBauteilArray m_targets;  // not owned
};

class vxNetEndbauteil : public vxNetBauteil {
  DECLARE_DYNCREATE(vxNetEndbauteil)

 public:
  bool isNetEnd() const override { return true; }
};
