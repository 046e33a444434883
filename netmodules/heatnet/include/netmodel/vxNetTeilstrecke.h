// The heating pipe section: a run of components with one flow between two section breaks, with its
// flow summary, pressure-loss record, the values the user gave for it (stored with its pipes),
// its elbows, its dimension steps and its hydraulics.
#pragma once

#include <cstdint>
#include <memory>

#include <afx/collections.h>
#include <afx/string.h>
#include <matdb/ArtikelSet.h>
#include <netcommon/vxBaseGeometry.h>

#include "netmodel/CHzDruckverlustDaten.h"
#include "netmodel/HzFlux.h"
#include "netmodel/vxNetBauteil.h"
#include <netframework/vxReportUtil.h>

class HzAbgleich;
class StListeClass;
class CLabelInfoArmaturList;
struct vxAttribute;
class vxNetTeilstrecke;
typedef CArray<vxNetTeilstrecke*, vxNetTeilstrecke*> vxNetTeilstreckeArray;

// A section's line kind: which edge of the installation graph it lies on (stored with the section).
enum HzLineKind : int32_t {
  kHzLineMain = 0,           // supply or return main line
  kHzLineBranch = 1,         // branch line (Stichleitung)
  kHzLineConsumerGroup = 2,  // supply and return joined through a consumer
  kHzLineBypass = 3,
  kHzLineGenerator = 4,  // connection line of one of several generators
};

// A section's medium side, taken from its first pipe's layer.
enum HzMediumSide : int32_t {
  kHzSideUnknown = -1,
  kHzSideReturn = 0,
  kHzSideSupply = 1,
};

// The packed elbow word: 0x55AA0000 + (N90 << 8) + N45.
inline constexpr uint32_t kHzElbowWordMark = 0x55AA0000u;

class vxNetTeilstrecke {
 public:
  vxNetTeilstrecke();
  virtual ~vxNetTeilstrecke();
  vxNetTeilstrecke(const vxNetTeilstrecke&) = delete;
  vxNetTeilstrecke& operator=(const vxNetTeilstrecke&) = delete;

  // {1, -1, 0}: type 1, no subtype.
  virtual vxBauteilTypeKey getTypeKey() const;

  // Components (not owned), in flow order.
  vxNetBauteil* firstBauteil();
  vxNetBauteil* nextBauteil();
  vxNetBauteil* lastBauteil();
  bool addBauteil(vxNetBauteil* component);
  bool removeBauteil(vxNetBauteil* component);
  // Puts the component in front of the others; false when null or already held.
  bool insertBauteilFirst(vxNetBauteil* component);
  bool containsBauteil(const vxNetBauteil* component) const;
  bool findBauteil(const CString& id, vxNetBauteil*& component) const;
  bool findBauteilByNumber(int32_t number, vxNetBauteil*& component) const;
  vxNetBauteil* findBauteilByType(int32_t typeCode) const;
  vxNetBauteil* findLastBauteilByType(int32_t typeCode) const;
  // The section's pipe: its last component of type code 1; null without.
  vxNetBauteil* getRohr() const { return findLastBauteilByType(1); }
  vxNetBauteil* findPumpFor() const;
  void reverseBauteile();
  // Appends the identifiers of the components, last to first.
  void collectIdentifiers(CStringArray& ids) const;
  const vxNetBauteilArray& getBauteile() const { return m_bauteile; }
  INT_PTR getBauteilCount() const { return m_bauteile.GetSize(); }
  // Null outside the components.
  vxNetBauteil* getBauteilAt(INT_PTR index) const {
    return index >= 0 && index < m_bauteile.GetSize() ? m_bauteile[index] : nullptr;
  }
  // The framework's name of findBauteil.
  bool findBauteilById(const CString& id, vxNetBauteil*& component) const { return findBauteil(id, component); }
  // The calculation dialog base's names.
  bool findBauteilByHandle(const CString& id, vxNetBauteil*& component) const { return findBauteil(id, component); }
  int indexOfBauteil(const vxNetBauteil* component) const {
    for (INT_PTR i = 0; component && i < m_bauteile.GetSize(); ++i)
      if (m_bauteile[i] == component) return static_cast<int>(i);
    return -1;
  }
  void showInDrawing() { selectInView(); }

  // Sums over the components (last to first).
  float getLength() const;
  float getDrawnLength() const;
  float getHeightDifference() const;
  float getDrawnHeightDifference() const;
  bool hasFixedLength() const;
  // The pipe's inner diameter (mm) from its pressure-loss record; 0 without pipe.
  float getPipeInsideDiameter() const;
  bool addToExtents(vxBaseExtents& box) const;
  bool getExtents(vxBaseExtents& box) const { return addToExtents(box); }
  // The identifiers of the components in order, collected once and shared by the reports.
  const std::shared_ptr<const CStringArray>& getElementIds() const;

  // Stored values.
  bool hasSimultaneitySetting() const;
  double getSimultaneityFactor() const;
  void getElbowCounts(int32_t& n45, int32_t& n90);
  double getElbowZeta();
  // Counts above 255 are kept at 255 and reported for the section.
  void setElbowCounts(int32_t n45, int32_t n90);
  int32_t getElbowCountSum();
  // The stored ambient temperature above 1e-5 K, else the configuration's.
  double getAmbientTemperature() const;
  double getHeatLossPerMetre() const;
  void getLineName(CString& text, bool shortForm) const;
  // 1 supply, 2 return, 3 branch lines, 4 consumer edges; any other value matches every section.
  bool matchesFilter(int filter) const;
  bool getLabelPoint(vxBasePoint3d& point) const;
  // The framework's name of getLabelPoint (where the label engine places the section's label).
  bool getMidPoint(vxBasePoint3d& point) const { return getLabelPoint(point); }
  // The section's label values by key or short code, after the labelling manager prepared the
  // attribute for the section's class; false for a key it does not answer.
  bool fillLabelAttribute(vxAttribute& attribute);
  // The values of the section's labels of the kind, held on its pipes, refreshed.
  void updateLabels(const CString& kind);

  // Drawing.
  void highlight();
  void unhighlight();
  void selectInView();
  // Every pipe (last to first) writes its records 3, 2 and 8 with this section's stored values.
  bool saveValuesToPipes();

  // Calculation: the surcharge percentage.
  double calculatePressureLoss();
  // The section's hydraulic values, copied into its components' records. `colebrookSteps` (when
  // given) receives the friction factor's steps.
  void calculateFlow(int* colebrookSteps = nullptr);

  // Stored values and dimensions.
  bool takeStoredValues();
  void setGivenLength(double length);
  void setGivenHeightDifference(double height);
  bool setFixedNennweite(int16_t dn);
  bool resetDimensions();
  bool increaseDimensions();
  bool adjustDimensions();
  // Elbows among the section's fittings (`HzFormstueck::isElbowOfAngle`).
  int32_t countElbows90() const;
  int32_t countElbows45() const;
  // "|" and the size of each available entry of its pipe's dimension table; empty without pipe.
  CString getAllowedDnList() const;

  // Fields.
  int32_t getNumber() const { return m_number; }
  void setNumber(int32_t number) { m_number = number; }
  int16_t getFixedNennweite() const { return m_fixedDN; }
  int32_t getHydraulicSectionIndex() const { return m_hydraulicSection; }
  void setHydraulicSectionIndex(int32_t index) { m_hydraulicSection = index; }
  int32_t getCircuitLevel() const { return m_circuitLevel; }
  void setCircuitLevel(int32_t level) { m_circuitLevel = level; }
  int32_t getControlLevel() const { return m_controlLevel; }
  void setControlLevel(int32_t level) { m_controlLevel = level; }
  int32_t getBranchLevel() const { return m_branchLevel; }
  void setBranchLevel(int32_t level) { m_branchLevel = level; }
  int32_t getFlowCount() const { return m_flowCount; }
  void setFlowCount(int32_t count) { m_flowCount = count; }
  int32_t getKind() const { return m_kind; }
  void setKind(int32_t kind) { m_kind = kind; }
  bool isMarked() const { return m_mark != 0; }
  void setMarked(bool mark) { m_mark = mark ? 1 : 0; }
  int32_t getMediumSide() const { return m_mediumSide; }
  void setMediumSide(int32_t side) { m_mediumSide = side; }
  HzFlux& getFlux() { return m_flux; }
  const HzFlux& getFlux() const { return m_flux; }
  CHzDruckverlustDaten& getDruckverlustDaten() { return m_druckverlust; }
  const CHzDruckverlustDaten& getDruckverlustDaten() const { return m_druckverlust; }
  HzSectionValues& getStoredValues() { return m_storedValues; }
  const HzSectionValues& getStoredValues() const { return m_storedValues; }
  int16_t getReferenceCount() const { return m_referenceCount; }
  void setReferenceCount(int16_t count) { m_referenceCount = count; }
  vxNetTeilstreckeArray& getRelatedSections() { return m_related; }
  // The entered elbows as articles of the pipe system (with their connection material and, on the
  // pipe's sleeve option, two sleeves each); a count turned into articles goes to 0.
  void determineElbowMaterial();
  // The elbow articles, then a generic line ("ZZ53"/"ZZ54" and the DN) for each count that found no
  // article, from the technical data "FIT_R90"/"FIT_R135".
  bool addBillOfMaterials(StListeClass& list);
  CArtikelSet& getFittingArticles() { return m_fittingArticles; }
  CArtikelSet& getFurtherArticles() { return m_furtherArticles; }
  HzAbgleich* getAbgleich() const { return m_abgleich; }
  void setAbgleich(HzAbgleich* pair) { m_abgleich = pair; }
  bool isOnWorstPath() const { return m_onWorstPath != 0; }
  void setOnWorstPath(bool on) { m_onWorstPath = on ? 1 : 0; }
  int32_t m_elbows90 = 0;  // while the elbow material is determined
  int32_t m_elbows45 = 0;

 private:
  // Adds an error or warning about this section to the network's report list.
  void report(ReportKind kind, ReportLevel level, const CString& title, const CString& text) const;
  // Fails with one error per call (text) for a result below 0 other than -1 and -5.
  bool runDimensionStep(int16_t (vxNetBauteil::*step)(), const wchar_t* errorText);
  uint32_t elbowWord() const;
  void setElbowWord(uint32_t word);

  int32_t m_cursor = -1;
  vxNetBauteilArray m_bauteile;
  int32_t m_number = 0;
  int16_t m_fixedDN = 0;
  int32_t m_hydraulicSection = 0;
  int32_t m_circuitLevel = -1;
  int32_t m_controlLevel = 0;
  int32_t m_branchLevel = -1;
  int32_t m_flowCount = 0;
  int32_t m_kind = -1;
  uint8_t m_mark = 0;
  int32_t m_mediumSide = -1;
  HzFlux m_flux;
  CHzDruckverlustDaten m_druckverlust;
  HzSectionValues m_storedValues;
  int16_t m_referenceCount = 0;
  vxNetTeilstreckeArray m_related;
  CArtikelSet m_fittingArticles;
  CArtikelSet m_furtherArticles;
  HzAbgleich* m_abgleich = nullptr;
  uint8_t m_onWorstPath = 0;
  mutable std::shared_ptr<const CStringArray> m_elementIds;  // getElementIds; null until asked
};

// The label table "@Label-Element@Teilstrecke" (class type 1), built once per network kind.
CLabelInfoArmaturList& GetTeilstreckeLabelInfo();
