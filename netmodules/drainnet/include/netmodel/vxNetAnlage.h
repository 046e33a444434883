// A drainage installation: what drains into one outlet component (a house connection, or the
// pressure transition for the gravity part behind a siphonic system).
#pragma once

#include <cmath>

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_set>
#include <vector>

#include <afx/collections.h>
#include <afx/string.h>
#include <netcommon/vxBaseGeometry.h>
#include <netframework/vxNetObject.h>

#include "drainnet/Zusatzmaterial.h"
#include "netmodel/CAnlaufbedingung.h"
#include "netmodel/vxNetFliessweg.h"

class StListeClass;
class vxNetAnlage;
typedef CArray<vxNetAnlage*, vxNetAnlage*> vxNetAnlageArray;

class vxNetAnlage : public vxNetObject {
 public:
  vxNetAnlage() = default;
  ~vxNetAnlage() override = default;

  // Slot 1: the summary lines emptied.
  virtual void reset();
  // Slot 2: the installation name its outlet component holds ("Unbenannte Anlage" for an unnamed
  // house connection); empty without one.
  virtual CString getDisplayName() const;

  // A drain flow path with its sections and their components (each once); 1, 0 for null.
  int addFliessweg(vxNetFliessweg* path);
  void addLuFliessweg(vxNetFliessweg* path);
  // The vent flow paths and vent sections forgotten (not owned).
  void clearLuFliesswege() {
    m_ventPaths.RemoveAll();
    m_ventSections.RemoveAll();
  }
  // A component of the drain part, once; 1, 0 for null or one held already.
  bool addBauteil(vxNetBauteil* component);

  // Membership and lookups, in array order; a lookup that finds nothing sets its out value to null.
  bool containsBauteil(const vxNetBauteil* component) const;
  bool containsFliessweg(const vxNetFliessweg* path) const;
  bool containsTeilstrecke(const vxNetTeilstrecke* section) const;
  bool containsVentTeilstrecke(const vxNetTeilstrecke* section) const;
  bool findBauteil(int32_t number, vxNetBauteil*& component) const;
  bool findTeilstrecke(int32_t number, vxNetTeilstrecke*& section) const;
  bool findFliessweg(int32_t number, vxNetFliessweg*& path) const;
  bool findBauteilById(const CString& id, vxNetBauteil*& component) const;
  bool findTeilstreckeById(const CString& id, vxNetTeilstrecke*& section) const;
  bool findFliesswegById(const CString& id, vxNetFliessweg*& path) const;
  vxNetFliessweg* findFliesswegOf(const vxNetBauteil* component) const;
  // The identifiers of the components, last first, appended.
  void collectBauteilIds(CStringArray& ids) const;
  // Widened by every drain section; true.
  bool getExtents(vxBaseExtents& box) const;

  const vxNetFliesswegArray& getFliesswege() const { return m_paths; }
  const vxNetFliesswegArray& getLuFliesswege() const { return m_ventPaths; }
  const vxNetTeilstreckeArray& getTeilstrecken() const { return m_sections; }
  const vxNetTeilstreckeArray& getLuTeilstrecken() const { return m_ventSections; }
  const vxNetBauteilArray& getBauteile() const { return m_bauteile; }
  vxNetFliessweg* getFliesswegAt(INT_PTR index) const {
    return index >= 0 && index < m_paths.GetSize() ? m_paths[index] : nullptr;
  }
  vxNetBauteil* getZentralBauteil() const { return m_outlet; }
  void setZentralBauteil(vxNetBauteil* outlet) { m_outlet = outlet; }

  // Kind of installation: its first drain flow path decides.
  bool isDruckentwaesserung() const;
  bool isFreispiegelentwaesserung() const;
  bool hasLueftung() const { return m_ventPaths.GetSize() > 0; }
  // Its first drain or pressure transition that answers; a transition asks the installation of
  // the network that holds it, each installation asked once (a loop answers false).
  bool isNotentwaesserung() const;

  // The vent sections of the vent flow paths, each once, in the order first met.
  void collectVentTeilstrecken();
  // Each flow path, section and component told whom it belongs to; a flow path or section on
  // several flow paths belongs to the last one. A pressure transition belongs only to a
  // siphonic section.
  void assignOwnership();
  // The drain flow paths by their length to the pressure relief, the longest first; equal
  // lengths keep their order.
  void sortFliesswegeByReliefLength();
  // The flow paths in the order of their numbers (the capture's numbering; equal ones keep theirs).
  void sortFliesswegeByNumber();

  // The calculation mode (1: full hydraulic balance of a siphonic installation), kept at the outlet
  // component: a house connection or a pressure transition. Get: 0 without a drain flow path or
  // such an outlet. Store: into the outlet's field, its records saved (kinds 2, 8 and 9); nothing
  // without such an outlet. Set: kept here and stored. Full balance: the mode read again, 1.
  int32_t getCalculationMode() const;
  void storeCalculationMode(int32_t mode);
  void setCalculationMode(int32_t mode);
  bool isFullBalance() const;

  // Marks and resets, each array walked from its last entry.
  void clearTeilstreckenMarks();
  void clearVentTeilstreckenMarks();
  void clearBauteilMarks();
  void clearFliesswegMarks();
  void clearSp30Values();

  // Pumps prepared, unmarked gravity sections' results reset, hand-set values taken and the
  // flow paths summed, the drain part first, then the vent part. 1.
  int prepareCalculation();

  // The additional material, kept in the outlet component's object variable "AW_ZUSATZMATERIAL"
  // in the text form the heating installations use. Loading empties the list first; both do
  // nothing without an outlet component. Load: true when a readable text was there. Save: true
  // when the host took it.
  AnlagenZubehoerListe& getZusatzmaterial() { return m_zusatzmaterial; }
  const AnlagenZubehoerListe& getZusatzmaterial() const { return m_zusatzmaterial; }
  bool loadZusatzmaterial();
  bool saveZusatzmaterial() const;
  // Its articles as bill-of-material lines (the catalogue's unit and number texts); true.
  bool addZusatzmaterialLines(StListeClass& list) const;

  // The highest level of its sections (the level numbering sets it).
  int32_t getMaxLevel() const { return m_maxLevel; }
  void setMaxLevel(int32_t level) { m_maxLevel = level; }

  // Filled by the gravity summary; made on first use.
  CStringArray& getSummaryLines();

  // What the gravity summary counts (kept after it); sizes and slopes that no section gave stay
  // at their start values and are shown as "-".
  struct FreispiegelStatistik {
    int wastePaths = 0, rainPaths = 0;
    const vxNetFliessweg* longestWaste = nullptr;
    const vxNetFliessweg* longestRain = nullptr;
    float longestWasteLength = 0.0f, longestWasteHeight = 0.0f, longestRainLength = 0.0f, longestRainHeight = 0.0f;
    int wasteSections = 0, wasteComponents = 0, rainSections = 0, rainComponents = 0, mixedSections = 0,
        mixedComponents = 0;
    int16_t maxDn = 0, minDn = 10000;
    double minSlope = HUGE_VAL, maxSlope = 0.0;
    float length = 0.0f, height = 0.0f;
    int ventPaths = 0, ventSections = 0, ventComponents = 0;
    int16_t maxVentDn = 0, minVentDn = 10000;
    float ventLength = 0.0f, ventHeight = 0.0f;
    unsigned ventKinds = 0;  // bit per group: 1 kinds 1-2, then 3 … 10 at bits 3 … 10
  };
  // Counts the installation's gravity part and writes the summary lines.
  void buildFreispiegelSummary();
  const FreispiegelStatistik& getFreispiegelStatistik() const { return m_statistik; }

  // The identifiers of its sections' components.
  std::shared_ptr<const CStringArray> getElementIds() const;

 private:
  bool isNotentwaesserung(std::set<const vxNetAnlage*>& asked) const;

  vxNetFliesswegArray m_paths;           // not owned
  vxNetTeilstreckeArray m_sections;      // not owned
  vxNetBauteilArray m_bauteile;          // not owned
  vxNetFliesswegArray m_ventPaths;       // not owned
  vxNetTeilstreckeArray m_ventSections;  // not owned
  AnlagenZubehoerListe m_zusatzmaterial;
  vxNetBauteil* m_outlet = nullptr;  // not owned
  mutable int32_t m_calculationMode = 0;
  int32_t m_maxLevel = 0;
  std::unique_ptr<CStringArray> m_summary;
  FreispiegelStatistik m_statistik;
  // What the arrays hold, for the membership tests of large installations.
  std::unordered_set<const void*> m_held;
};

// The installation of a siphonic system, with the results of the siphonic calculation.
class C3806Anlage : public vxNetAnlage {
 public:
  struct Ergebnis {
    double first[3] = {};
    double second[3] = {};
    double pressure = 0.0;  // Pa
    double flow = 0.0;      // l/s
    double factor = 1.0;
    double closing[2] = {};
  };

  C3806Anlage() { reset(); }
  // The base reset, every result 0 but the factor (1.0), the component set emptied.
  void reset() override;

  Ergebnis& getErgebnis() { return m_ergebnis; }
  const Ergebnis& getErgebnis() const { return m_ergebnis; }
  std::set<vxNetBauteil*>& getBauteilSet() { return m_bauteilSet; }
  // The start-up records, appended by the start-up checks; emptied by the reset.
  std::vector<CAnlaufbedingung>& getAnlaufbedingungen() { return m_anlauf; }
  const std::vector<CAnlaufbedingung>& getAnlaufbedingungen() const { return m_anlauf; }
  // The flow balance (l/s) and the sections of highest and lowest static flow pressure.
  double qSoll = 0.0, qIst = 0.0;
  // The key figures of the siphonic flow paths and of their sections, each section counted once.
  struct Kennwerte {
    double longest = 0.0, shortest = 0.0;  // m
    double highest = 0.0, lowest = 0.0;    // m
    int largestDn = 0, smallestDn = 0;
    double pipeLength = 0.0;  // m
  };
  Kennwerte kennwerte;
  // The roof and facade areas of its roof elements and the areas of its siphonic drains (m²).
  double connectedArea = 0.0, effectiveArea = 0.0;
  vxNetTeilstrecke* highestPressure = nullptr;  // not owned
  vxNetTeilstrecke* lowestPressure = nullptr;   // not owned

 private:
  Ergebnis m_ergebnis;
  std::set<vxNetBauteil*> m_bauteilSet;  // not owned
  std::vector<CAnlaufbedingung> m_anlauf;
};
