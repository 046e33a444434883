// The parts of an installation's topology that the network model owns: the graph, the hydraulic
// circuit nodes, the hydraulically independent sections with their balancing pairs and the
// component statistics.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <afx/string.h>

#include "netmodel/CHzAnlagenGraph.h"
#include "netmodel/vxNetFliessweg.h"

class vxNetAnlage;
class CHzTemperaturPaar;

// One hydraulic circuit: where a bypass, a three-way valve, an apartment station or a two-way
// valve joins or throttles supply and return. The components and sections are not owned.
class HzBypass {
 public:
  // Kinds of getSchaltungsart.
  enum {
    kKeine = 0,
    kBeimisch = 1,
    kBeimischKonstant = 2,
    kVerteil = 3,
    kEinspritzDreiweg = 4,
    kEinspritzZweiweg = 5,
    kDrossel = 6
  };

  HzBypass* upstream = nullptr;
  HzBypass* downstream = nullptr;
  vxNetBauteil* supplyEnd = nullptr;
  vxNetBauteil* returnEnd = nullptr;
  vxNetBauteil* control = nullptr;
  uint8_t flag = 0;

  vxNetTeilstreckeArray& getTeilstrecken() { return m_sections; }
  const vxNetTeilstreckeArray& getTeilstrecken() const { return m_sections; }

  // -1 control component only, 0 none, 1 diverting, 2 admixture.
  int32_t getAnordnung() const;
  int32_t getSchaltungsart() const;
  CString getSchaltungsartName() const;
  bool isWohnungsstationKnoten() const;
  bool containsBauteil(const vxNetBauteil* component) const;
  vxNetBauteil* getRegelbauteil(bool searchPartner) const;
  int getTemperaturModus() const;
  void setTemperaturModus(int mode);
  bool hasRegelung() const;
  bool isTrennstelle() const;
  bool isBeimischRegelung() const;
  bool isVerteilRegelung() const;
  bool getAuslegungstemperaturen(CHzTemperaturPaar& pair) const;
  bool applyToControlValve(const CHzTemperaturPaar& pair) const;
  bool getAdjacentTeilstrecken(const vxNetBauteil* end, vxNetTeilstrecke*& first, vxNetTeilstrecke*& second) const;
  void markAnschluesse() const;
  bool checkBypass() const;
  vxNetBauteil* findDrosselarmatur() const;
  vxNetBauteil* getBypassDrosselarmatur() const;
  bool checkDimensionierung(vxNetAnlage* installation) const;
  bool checkFallendeDimensionierung(vxNetAnlage* installation) const;

 private:
  vxNetTeilstreckeArray m_sections;
};

// A balancing pair: the regulating component on a flow path and its counterpart on the other side
// of the consumer (or one component paired with itself).
class HzAbgleich {
 public:
  vxNetBauteil* supplyComponent = nullptr;
  vxNetBauteil* returnComponent = nullptr;
  vxNetTeilstrecke* supplySection = nullptr;
  vxNetTeilstrecke* returnSection = nullptr;
  uint8_t flag = 0;
  int32_t index = -1;

  vxNetBauteil* getRegelBauteil() const;
  vxNetTeilstrecke* getRegelTeilstrecke() const;
  int32_t getControlLevel() const;
};

// Which of the two components of a pair is set by balancing (null: none); the rule set of the
// balancing pairs and of the partner pairs of the components.
vxNetBauteil* GetPairController(const vxNetBauteil* supply, const vxNetBauteil* ret);

// Two partner components (linked by the partner command or paired on flow paths) and the flow
// path of each (either may be null).
struct CHzPartnerPaar {
  vxNetBauteil* first = nullptr;
  vxNetBauteil* second = nullptr;
  vxNetFliessweg* firstPath = nullptr;
  vxNetFliessweg* secondPath = nullptr;
  int32_t index = -1;
  bool flag = false;

  // The one of the two that regulates, by the rules of the balancing pairs; null.
  vxNetBauteil* getController() const;
  // Of two differential-pressure controllers: the one without control when exactly one has it.
  vxNetBauteil* getCounterpart() const;
  // The controller's flow path and its stored number (-1 without one).
  vxNetFliessweg* getControllerPath() const;
  int32_t getControllerPathIndex() const;
};

// The regulating component of a section (its last, then its first component): a radiator with
// valves that is not single-pipe, a balancing valve, differential-pressure controller, flow
// regulator or throttle valve; an apartment station with control or a balancing valve as the last
// component of a section of kind 1; a sub-network outlet with control or a balancing valve. Null.
vxNetBauteil* FindSectionController(vxNetTeilstrecke* section);

// Component counts of an installation or an independent section.
class CHzBauteilStatistik {
 public:
  enum { kCounters = 14 };
  void reset();
  void count(const vxNetBauteil* component);
  // Counter 1 to 14.
  int32_t get(int counter) const { return counter >= 1 && counter <= kCounters ? m_counts[counter - 1] : 0; }

 private:
  int32_t m_counts[kCounters] = {};
};

// A hydraulically independent part of an installation: its flow paths and pairs (owned), its
// circuits, sections, pumps, components and sources (not owned).
class vxHzIndependSection {
 public:
  explicit vxHzIndependSection(vxNetAnlage* installation = nullptr) : m_anlage(installation) {}
  vxHzIndependSection(const vxHzIndependSection&) = delete;
  vxHzIndependSection& operator=(const vxHzIndependSection&) = delete;
  ~vxHzIndependSection();

  void clear();
  // Takes ownership.
  void addFliessweg(vxNetFliessweg* path) { m_paths.Add(path); }
  const vxNetFliesswegArray& getFliesswege() const { return m_paths; }
  vxNetFliesswegArray& getFliesswege() { return m_paths; }
  vxNetFliesswegArray& getGeneratorPaths() { return m_generatorPaths; }
  vxNetTeilstreckeArray& getTeilstrecken() { return m_sections; }
  const vxNetTeilstreckeArray& getTeilstrecken() const { return m_sections; }
  int32_t getConsumerPathCount() const;
  // The pressure loss (Pa) of the least favourable flow path: its seven loss parts added in extended
  // precision, rounded to single precision; 0 without such a path.
  double getMaxPressureLoss() const;
  vxNetAnlage* getAnlage() const { return m_anlage; }
  int32_t getIndex() const { return m_index; }
  void setIndex(int32_t index) { m_index = index; }
  int32_t getHighestPairIndex() const { return m_highestPair; }
  uint32_t getMostPumps() const { return m_mostPumps; }
  const CArray<HzBypass*, HzBypass*>& getBypasses() const { return m_bypasses; }
  const CArray<HzAbgleich*, HzAbgleich*>& getAbgleiche() const { return m_pairs; }
  const vxNetBauteilArray& getPumps() const { return m_pumps; }
  vxNetBauteilArray& getBauteile() { return m_components; }
  vxNetBauteilArray& getSources() { return m_sources; }
  CHzBauteilStatistik& getStatistik() { return m_statistics; }

  bool prepareAbgleiche();
  bool collectAbgleiche();
  HzAbgleich* createAbgleich(vxNetFliessweg* path, vxNetBauteil* candidate, bool supplyFlag);
  bool preparePumps();
  void numberControlLevels();
  bool checkPumps();
  bool checkCircuitPumps(vxNetFliessweg* path, HzBypass* circuit);
  void collectBypasses();
  void recalculate();
  int32_t countConsumerEndPaths() const;
  void markControlLevels() const;

  // Hydraulic balancing: every pump pair level by pair level, then the generator pumps; pumps
  // without a fixed setting get the head the worst path needs.
  bool balance();
  // The pumps in balancing order (highest control level first); false without pumps.
  bool orderPumps(vxNetBauteilArray& pumps);
  bool balanceLevels(vxNetBauteil* pump);
  void balanceGroup(const vxNetFliesswegArray& paths, vxNetBauteil* key, vxNetBauteil* pump, vxNetFliessweg* worst,
                    int32_t pairIndex, int32_t lowestPairIndex, int32_t controlLevel, bool generatorOnly);
  void balanceGenerators();
  void checkPumpHead(vxNetBauteil* pump);
  void checkGeneratorPumps();
  void setDiffPressureControllers(const vxNetFliesswegArray& paths, int32_t pairIndex, int32_t controlLevel,
                                  bool generatorOnly);
  void applyThrottle(vxNetBauteil* component, double pressure);
  void setRadiatorPressures();
  bool collectPumpPaths(vxNetBauteil* pump, vxNetBauteil* source, vxNetFliesswegArray& paths);
  bool collectGeneratorPaths(vxNetBauteil* pump, vxNetFliesswegArray& paths);
  // One flow path per source of the section to a common consumer.
  bool findGeneratorFlowPaths();
  // Circuits: constant-admixture bypasses and bypass throttle valves balanced; the losses of
  // variable-flow circuits handed to their components.
  void balanceCircuits();
  void balanceConstantAdmixture(HzBypass* circuit, vxNetFliessweg* bypassPath);
  void balanceBypassThrottle(HzBypass* circuit, vxNetFliessweg* path);
  void setVariableCircuitLosses();
  double getVariableCircuitLoss(bool downstream, HzBypass* circuit);

 private:
  void deletePairs();

  vxNetAnlage* m_anlage;
  int32_t m_index = -1;
  int32_t m_highestPair = -1;
  uint32_t m_mostPumps = 0;
  CArray<HzBypass*, HzBypass*> m_bypasses;
  CArray<HzAbgleich*, HzAbgleich*> m_pairs;  // owned
  vxNetFliesswegArray m_paths;               // owned
  vxNetFliesswegArray m_generatorPaths;
  vxNetTeilstreckeArray m_sections;
  vxNetBauteilArray m_pumps;
  vxNetBauteilArray m_components;
  vxNetBauteilArray m_sources;
  CHzBauteilStatistik m_statistics;
};

// The regulating component of the path's pair at that position, when the pair stands there, has
// one and is of the control level (with `generatorOnly` only on a generator-path section).
vxNetBauteil* GetRegelBauteilAtIndex(vxNetFliessweg* path, int32_t index, int32_t controlLevel, bool generatorOnly);
// The component of a section that balancing sets (the last, then the first component); null.
vxNetBauteil* GetAbgleichKandidat(vxNetTeilstrecke* section, bool supplySide);

// Pressure losses of a flow path's sections of one control level (all with -1), summed afresh:
// the seven losses and the pressure gain (Pa).
double GetPathLoss(vxNetFliessweg* path, int32_t controlLevel);
double GetPathGain(vxNetFliessweg* path, int32_t controlLevel);
// The path of largest loss at the control level (the first on ties); null for none.
vxNetFliessweg* FindMaxLossFliesswegAtLevel(const vxNetFliesswegArray& paths, int32_t controlLevel);
// The highest and lowest pair index among the paths' pairs of that control level; false (both -1)
// when there is none.
bool GetAbgleichRange(const vxNetFliesswegArray& paths, int32_t controlLevel, int32_t& highest, int32_t& lowest);
// The controlled pressure of a differential-pressure controller from the losses behind it.
bool SetDiffPressureFromPath(vxNetFliessweg* path, vxNetBauteil* component, int32_t controlLevel);
double GetDiffPressureExcess(vxNetFliessweg* path, vxNetBauteil* component, int32_t controlLevel);
bool HasOtherDiffPressureController(const vxNetBauteil* component, const vxNetFliessweg* path);
