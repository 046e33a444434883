// The drainage pipe section: an unbranched run of components with its data record, the settings
// block the user sets for it (stored in its components' TS records), its sizes and lengths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include <afx/collections.h>
#include <afx/string.h>
#include <netcommon/vxBaseGeometry.h>
#include <netframework/LabelRefs.h>

#include "netmodel/CTsDaten.h"
#include "netmodel/vxNetBauteil.h"

class vxNetFliessweg;
class vxNetTeilstrecke;
class FluxContainer;
class DimTabClass;
typedef CArray<vxNetTeilstrecke*, vxNetTeilstrecke*> vxNetTeilstreckeArray;

// The values the user sets for a section, as its components' TS record holds them.
struct AwSectionSettings {
  float requestedLength = 0.0f;  // m; applied to the pipes, then 0
  float requestedHeight = 0.0f;  // m; applied likewise
  float slope = 0.0f;            // used instead of the calculated slope above 0.00001
  int32_t eccentricReducers = 0;
  int16_t buildingType = 0;      // 0 the settings' building type
  float abflusskennzahl = 0.0f;  // K, only with building type 12
  int16_t bends[5] = {};         // additional bends of 15°, 30°, 45°, 67° and 87°
  int16_t lage = 0;              // location bits set by hand
  int16_t minDn = 0;
  int16_t maxDn = 0;
  int16_t strang = 0;    // pipe-run list entry
  int16_t geschoss = 0;  // storey list entry
  int16_t raum = 0;      // room list entry
  int32_t numbering = 0;
  int32_t leitungstyp = 0;  // pipe type set by hand; 0 none
  int32_t spare = 0;
  int16_t lueftungsart = 0;  // ventilation kind set by hand; 0 none
};
static_assert(sizeof(AwSectionSettings) == 64, "the section settings block is 64 bytes");
static_assert(offsetof(AwSectionSettings, eccentricReducers) == 12);
static_assert(offsetof(AwSectionSettings, abflusskennzahl) == 20);
static_assert(offsetof(AwSectionSettings, bends) == 24);
static_assert(offsetof(AwSectionSettings, raum) == 44);
static_assert(offsetof(AwSectionSettings, numbering) == 48);
static_assert(offsetof(AwSectionSettings, lueftungsart) == 60);

// Writes the block into a TS record and reads it back (the reserved real between K and the bends
// is written as 0 and skipped); false, with the fields read so far kept, when the record ends
// early, holds a value of another group or a real that is not finite.
bool WriteSectionSettings(vxDbXDataFiler& filer, const AwSectionSettings& block);
bool ReadSectionSettings(vxDbXDataFiler& filer, AwSectionSettings& block);

// Dimension error codes of the components' dimension operations.
enum : int {
  kDimNoTable = -1,
  kDimInvalidTable = -2,
  kDimTooLarge = -3,
  kDimNoPipe = -4,
  kDimNothingConnected = -5,
};
// "Keine Dimensionstabelle.", "Ungültige Dimensionstabelle", "Angeforderte Dimension zu groß."
// or "Unerwarteter Fehler!" (translated).
CString GetDimensionErrorText(int code);

class vxNetTeilstrecke {
 public:
  vxNetTeilstrecke();
  virtual ~vxNetTeilstrecke();
  vxNetTeilstrecke(const vxNetTeilstrecke&) = delete;
  vxNetTeilstrecke& operator=(const vxNetTeilstrecke&) = delete;
  // {1, -1, 0}.
  virtual vxBauteilTypeKey getTypeKey() const;
  // The value of a label key or short code; false for a key the section does not answer.
  bool fillLabelAttribute(vxAttribute& attribute);
  // The slope a label shows: 0 for a vent section, a stack (types 3 and 7) and no slope.
  double getLabelSlope() const;

  // Codes: the hand-set value where one is set, else the captured one.
  int getLeitungstyp() const;
  bool hasFixedLeitungstyp() const { return m_settings.leitungstyp > 0; }
  void setLeitungstyp(int16_t type) { m_daten.leitungstyp = type; }
  void setFixedLeitungstyp(int32_t type) { m_settings.leitungstyp = static_cast<uint16_t>(type); }
  // The type set by hand from a line-type abbreviation, with its position and its medium (vent
  // for the vent line, else waste-water line); empty, "-" and "frei" the automatic type. False
  // (nothing changed) for a text no table knows.
  bool setLeitungstyp(const CString& text);
  int getLage() const { return m_settings.lage != 0 ? m_settings.lage : m_daten.lage; }
  int getLueftungsart() const { return m_settings.lueftungsart != 0 ? m_settings.lueftungsart : m_daten.lueftungsart; }
  bool hasFixedLueftungsart() const { return m_settings.lueftungsart != 0; }
  int getMedium() const { return m_daten.medium; }
  void setMedium(int16_t medium) { m_daten.medium = medium; }
  // The block's building type, else the settings' default one.
  int getGebaeudetyp() const;
  // Type 12: the block's K above 0.00001; else the settings' K for the building type.
  float getAbflusskennzahl() const;
  // Stores the type (K only with type 12, else 0) and writes the block to the components.
  bool setGebaeudetyp(int16_t type, float k);
  bool hasExzentrischeReduzierungen() const { return (m_daten.medium & 64) != 0 && m_settings.eccentricReducers != 0; }
  // The eccentric-reducer flag of the section values (siphonic sections).
  bool getExzentrischFlag() const { return m_settings.eccentricReducers != 0; }
  void setExzentrischFlag(bool on) { m_settings.eccentricReducers = on ? 1 : 0; }
  bool isEntspannungsstrecke() const { return m_relief != 0; }
  void setEntspannungsstrecke(bool on) { m_relief = on ? 1 : 0; }
  double getInnerDiameter() const { return m_daten.innerDiameter; }
  double getZetaSum() const { return m_daten.zetaSum; }
  double getTotalLoss() const { return m_daten.totalLoss; }
  double getFrictionLoss() const { return m_daten.frictionLoss; }
  double getLocalLoss() const { return m_daten.localLoss; }
  double getLossPerFlow() const { return m_daten.lossPerFlow; }

  // Components (not owned).
  bool addBauteil(vxNetBauteil* component);
  bool containsBauteil(const vxNetBauteil* component) const;
  // A component with that drawing identifier.
  bool holdsBauteilId(const CString& id) const {
    for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
      if (m_bauteile[i] && m_bauteile[i]->getId() == id) return true;
    return false;
  }
  const vxNetBauteilArray& getBauteile() const { return m_bauteile; }
  // Where the label engine draws its linkage lines: the axis middle of the first pipe (else of the
  // first component); false without components.
  bool getMidPoint(vxBasePoint3d& point) const;
  // The label engine's access to the components and the refresh of the section's labels.
  INT_PTR getBauteilCount() const { return m_bauteile.GetSize(); }
  vxNetBauteil* getBauteilAt(INT_PTR index) const {
    return index >= 0 && index < m_bauteile.GetSize() ? m_bauteile[index] : nullptr;
  }
  bool findBauteilById(const CString& id, vxNetBauteil*& component) const;
  void updateLabels(const CString& kind);
  vxNetBauteil* firstBauteil();
  vxNetBauteil* nextBauteil();
  vxNetBauteil* lastBauteil();
  vxNetBauteil* findBauteilByType(int32_t type) const;
  // The identifiers of the components, last first.
  void getBauteilIds(CStringArray& ids) const;
  // The framework's form of the identifiers, in the same order (made once per change).
  const std::shared_ptr<const CStringArray>& getElementIds() const;
  bool addToExtents(vxBaseExtents& box) const;
  // The section's pipe, else its fitting; null without either.
  vxNetBauteil* getRohrOrFormteil() const;

  // Writes BT, TS and ANS of every component (last to first) with the block as their section values;
  // false when one refused, which `failed` (when given) names, the first met.
  bool saveToBauteile(CString* failed = nullptr);

  // Sizes (the section's dimension table is its pipe's, else its fitting's; offered sizes carry the flag 4).
  int getNennweite() const;
  bool hasFixedNennweite() const { return m_fixedDN != 0; }
  bool setFixedNennweite(int16_t dn, bool check);
  void clearFixedNennweite();
  bool isDimensionAvailable(int dn) const;
  CString getDnListText() const;
  int getNextDn(int dn) const;
  int getPreviousDn(int dn) const;
  int getMaxSiphonicDn() const;
  double getPipeDiameter() const;
  double getPipeSecondDiameter() const;
  bool setDimensionAll(int16_t dn);
  bool assignDimensions();
  bool resetDimensions();
  // The material design table of the pipe system; "RefMaterial_GUSS" with a report when it names none.
  CString getMaterialTableName();
  // The dimension table the sizes come from; a test or a later stage may set one directly.
  DimTabClass* getDimTab() const;
  void setDimTab(DimTabClass* table) { m_dimTab = table; }

  // The slope set by hand above 0.00001, else the calculated one.
  double getGefaelle() const { return m_settings.slope > 0.00001f ? m_settings.slope : m_daten.slope; }

  // Lengths and heights.
  double getLength() const;
  double getHeightDifference() const;
  float getDrawnLength() const;
  float getDrawnHeightDifference() const;
  bool hasFixedLength() const;
  bool isHeightDifferenceGiven() const;
  void updateSums();
  void sumDrawnValues(CTsDaten& record) const;
  // Spreads a requested length over the pipes; false (lengths kept, a report) when the other
  // components' own lengths leave no length for them.
  bool setSectionLength(double length);
  void setSectionHeightDifference(double height);
  // The requested length and height of the settings applied (when they differ from what the
  // components have), then both set to 0.
  void applyRequestedLengthAndHeight();
  // The sums; for a section that is no ventilation section the location made consistent, K and
  // the smallest and largest DN of the settings taken into the data record.
  void applyHandSetValues();
  // The loads, flows and hydraulic results of the data record to 0 (codes, geometry and size
  // kept); a siphonic section keeps its results.
  void resetCalculation();
  // A collecting pipe below ground is a Grundleitung, and a Grundleitung lies below ground.
  void normalizeLage();
  // Whether the section is of the kind a selection filter names (effective type and location):
  // 3 stacks and their offsets, 4 collecting pipes above ground, 5 Grundleitungen and collecting
  // pipes below ground, 8 connection pipes, 9 ventilation sections; any other filter none.
  bool matchesLeitungstypFilter(int filter) const;

  // The values set by hand, merged back from the components' stored section records (each
  // field the largest of them); the requested length and height then applied. True.
  bool mergeStoredValues();
  // Hands the pipe system of the pipes and fittings on to the other components in list order and
  // has every component determine its material. True.
  bool passRohrsystem();

  // Siphonic hydraulics of the section and of each of its components, with the module's
  // siphonic water data; the sizing loops answer 1 when a size was set.
  void calculateSiphonic();
  int sizeByGradient(int startDn, double targetGradient, double leastVelocity, bool keepLarger);
  int sizeByLeastVelocity(int startDn, int referenceDn, double leastVelocity);
  int sizeFromDn40(double velocityLimit, int dnLimit);
  double getVelocity() const { return m_daten.velocity; }
  double getFrictionGradient() const { return m_daten.frictionGradient; }
  // The siphonic density × v² / 2 of the record's velocity (Pa).
  double getDynamicPressure() const;
  // The connection-0 point of the first component; the connection-1 point of the last one (its
  // connection 0 without one); the zero point for an empty section.
  vxBasePoint3d getStartPoint() const;
  vxBasePoint3d getEndPoint() const;
  // The drain's height over the section's start (else end) point as pressure (Pa); 0 without drain.
  double getStaticPressure(const vxNetBauteil* drain, bool atStart) const;
  double getStaticFlowPressure() const { return m_staticFlowPressure; }
  void setStaticFlowPressure(double pressure) { m_staticFlowPressure = pressure; }
  float getExtraZeta() const { return m_extraZeta; }
  void setExtraZeta(float zeta) { m_extraZeta = zeta; }
  // The pipe, else the fitting, whose pipe system the section's other components take: its own
  // last one, else the nearest upstream, else the nearest towards the outlet.
  vxNetBauteil* findRohrsystemReference() const;
  bool isSingleSiphonicDrain() const;
  vxNetBauteil* findBauteilByNumber(int32_t number) const;
  void highlight();
  void unhighlight();
  // The processed mark of the sizing walks.
  int32_t getMark() const { return m_daten.processed; }
  void setMark(int32_t mark) { m_daten.processed = mark; }

  // Loads and design flows: the loads of the components and of the upstream sections gathered
  // into the data record (recursively; a siphonic section is left alone), then Qww, Qtot, the
  // combined flow and the DN limits under the module's calculation standard.
  void accumulateLoads();
  void calculateDesignFlow();
  // Darcy's λ of the record's velocity and inner diameter: 64/Re up to Re 2320, else
  // Colebrook-White; 0 without flow. When the iteration does not settle the section gets a
  // report and the last iterate is taken.
  double getFrictionFactor(double density, double viscosity, double roughnessMm);
  // The losses of a lifting plant's pressure line through the section (water 1000 kg/m³,
  // ν 1.31e-6 m²/s, k 0.1 mm) into the record and its components.
  void calculatePressureLineLosses();
  // The calculation flow × 1000 / the siphonic density.
  double getVolumenstrom() const;
  // The pressures the section's pipe system allows (Pa), from its last pipe's row of the pipe
  // table: columns 11 and 10 in hPa above 1000 hPa; a system without values is not meant for
  // siphonic drainage (the largest double). Without a pipe 100000 Pa and the siphonic settings'
  // negative-pressure limit.
  double getPmax() const;
  double getPmin() const;
  // The zeta of the size changes at the ends: "DIF" where the section upstream of the first
  // component is larger, "RED" where the one after the last component is larger; 0 when neither.
  double getTransitionZeta() const;
  float getSmallestPipeDiameter() const { return m_smallestDiameter; }

  // Plain accessors.
  int32_t getNumber() const { return m_number; }
  void setNumber(int32_t number) { m_number = number; }
  CTsDaten& getTsDaten() { return m_daten; }
  const CTsDaten& getTsDaten() const { return m_daten; }
  AwSectionSettings& getSettings() { return m_settings; }
  const AwSectionSettings& getSettings() const { return m_settings; }
  uint16_t getFixedDnValue() const { return m_fixedDN; }
  CSnipDaten& getSnipDaten() { return m_snip; }
  vxNetFliessweg* getFliessweg() const { return m_fliessweg; }
  void setFliessweg(vxNetFliessweg* path) { m_fliessweg = path; }
  double getMaxDiameter() const { return m_maxDiameter; }
  void setMaxDiameter(double diameter) { m_maxDiameter = diameter; }
  float getBranchZeta() const { return m_branchZeta; }
  void setBranchZeta(float zeta) { m_branchZeta = zeta; }
  int32_t getLevel() const { return m_level; }
  void setLevel(int32_t level) { m_level = level; }
  // The partial flows of everything upstream, filled by the gathering.
  FluxContainer& getFluxContainer() { return *m_flux; }
  const FluxContainer& getFluxContainer() const { return *m_flux; }
  // The vent section that ventilates this one; for a vent section the waste-water section its
  // flow path joins.
  vxNetTeilstrecke* getLueftungsLink() const { return m_ventilation; }
  void setLueftungsLink(vxNetTeilstrecke* vent) { m_ventilation = vent; }
  vxNetTeilstrecke* getAnbindung() const { return m_joined; }
  void setAnbindung(vxNetTeilstrecke* section) { m_joined = section; }
  vxNetTeilstrecke* getUpstreamAt(INT_PTR index) const {
    return index >= 0 && index < m_upstream.GetSize() ? m_upstream[index] : nullptr;
  }
  bool holdsType(int32_t type) const { return findBauteilByType(type) != nullptr; }
  // A vent outlet among its components: the outlet block, or a vent pipe open at its top.
  bool holdsVentOutlet() const;
  void setLueftungsart(int16_t kind) { m_daten.lueftungsart = kind; }
  void addUpstream(vxNetTeilstrecke* section) { m_upstream.Add(section); }
  const vxNetTeilstreckeArray& getUpstream() const { return m_upstream; }
  void clearUpstream() { m_upstream.RemoveAll(); }
  // The components in the opposite order.
  void reverseBauteile() {
    for (INT_PTR i = 0, j = m_bauteile.GetSize() - 1; i < j; ++i, --j) std::swap(m_bauteile[i], m_bauteile[j]);
  }

 private:
  int32_t m_cursor = 0;
  vxNetBauteilArray m_bauteile;
  int32_t m_number = 0;
  CTsDaten m_daten;
  AwSectionSettings m_settings;
  uint16_t m_fixedDN = 0;
  vxNetFliessweg* m_fliessweg = nullptr;
  CSnipDaten m_snip;
  float m_smallestDiameter = 0.0f;
  int16_t m_passCounter = 0;
  float m_branchZeta = 0.0f;
  vxNetTeilstreckeArray m_upstream;
  vxNetTeilstrecke* m_joined = nullptr;
  vxNetTeilstrecke* m_ventilation = nullptr;
  double m_maxDiameter = -1.0;
  int32_t m_level = 0;
  std::unique_ptr<FluxContainer> m_flux;
  int32_t m_relief = 0;
  double m_dynamicPressure = 0.0;     // Pa, of the last siphonic calculation
  double m_staticFlowPressure = 0.0;  // Pa
  float m_extraZeta = 0.0f;
  DimTabClass* m_dimTab = nullptr;  // not owned
  mutable std::shared_ptr<const CStringArray> m_elementIds;
};
