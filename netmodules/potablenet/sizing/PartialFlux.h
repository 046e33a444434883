// Partial flows: the sums of design flows of one building type, medium, kind and consideration that
// reach a network object, their national variants, and the container every water-carrying object holds.
#pragma once

#include <afx/collections.h>
#include <afx/object.h>
#include <afx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "netmodel/BauteilRecords.h"

class vxNetBauteil;

namespace TWPartialFluxFilter {
// Building type of a partial flow; the SNiP building numbers 200-270, 300-349 and 400-419 follow.
enum enBuildType : int32_t {
  BuildPreset = -1,  // the building's preset; also every US entry
  Loeschwasser = 0,  // fire-fighting water
  Wohngebaeude = 1,
  Buero = 2,
  Hotel = 3,
  Kaufhaus = 4,
  Krankenhaus = 5,
  Schule = 6,
  Sondergebaeude = 7,  // percentage simultaneity
  Seniorenheim = 8,
  Pflegeheim = 9,
  SvgwDiagramm1 = 10,
};
}  // namespace TWPartialFluxFilter

// Flag bits of a partial flow: one each of medium, kind and consideration; 64 and 128 on US entries.
enum PartialFluxFlag : int32_t {
  PF_WARM = 1,
  PF_KALT = 2,
  PF_DAUER = 4,         // continuous flow, no simultaneity
  PF_GLEICHZEITIG = 8,  // simultaneous flow
  PF_BERUECKSICHTIGT = 16,
  PF_NICHT_BERUECKSICHTIGT = 32,
  PF_US_GESAMT = 64,      // counts for the total fixture units
  PF_US_ERWAERMER = 128,  // set by the US accumulation between a water heater and the source
};

// One partial flow (flows in m³/s).
class PartialFlux : public CObject {
  DECLARE_DYNCREATE(PartialFlux)
 public:
  PartialFlux();
  virtual void reset();
  // Copies the seven common fields of any partial flow.
  virtual void copyFrom(const PartialFlux& other);

  int32_t buildType;
  int32_t flags;
  double flow;
  double maxFlow;
  int32_t count;
  double flow2;
  double peakFlowBound;
};

// Vewin: the tapping-point units of the Dutch peak flow.
class PartialFlux_NL : public PartialFlux {
  DECLARE_DYNCREATE(PartialFlux_NL)
 public:
  PartialFlux_NL();
  void reset() override;
  void copyFromVariant(const PartialFlux& other);

  double tapUnits2;  // Σ (q / 0.083 l/s)²
  double tapUnits4;  // Σ (q / 0.417 l/s)⁴, flush valves
};

// NF DTU: flush valves and washing machines.
class PartialFlux_FR : public PartialFlux {
  DECLARE_DYNCREATE(PartialFlux_FR)
 public:
  PartialFlux_FR();
  void reset() override;
  void copyFromVariant(const PartialFlux& other);
  // A flush valve counts and raises the first maximum; a washing machine raises the second.
  void updateMaxima(double q, bool flushValve, bool washingMachine);

  int32_t frCount;
  double frMax1;
  double frMax2;
};

// SNiP: no fields of its own.
class PartialFlux_GUS : public PartialFlux {
  DECLARE_DYNCREATE(PartialFlux_GUS)
 public:
  PartialFlux_GUS();
  void reset() override;
  void copyFromVariant(const PartialFlux& other);
};

// The US codes: fixture units, by series or by the fixture's own data.
class PartialFlux_US : public PartialFlux {
  DECLARE_DYNCREATE(PartialFlux_US)
 public:
  PartialFlux_US();
  ~PartialFlux_US() override;
  void reset() override;
  void copyFromVariant(const PartialFlux& other);

  CFUData fixtureData;      // kind 4 and zeros after reset
  int32_t fixtureSeriesId;  // a series of the module settings; -1 none
  int32_t fixtureType;      // fixture type code of the component; -1 none
  int32_t fixtureFlag;      // flush-valve flag of the component
};

// (q · 1000 / 0.083)² and (q · 1000 / 0.417)⁴ of a flow q in m³/s.
double GetNlQuadraticUnits(double q);
double GetNlQuarticUnits(double q);

// The list of partial flows of one network object, in insertion order; it owns its entries. At most one
// entry per building type and flags, except US entries (keyed by series, fixture type and flag).
// Building type -1 in a query means any type; a mask selects the entries whose flags hold all its bits,
// and a mask of 0 or below selects all (the exceptions are noted).
class FluxContainer {
 public:
  FluxContainer() = default;
  FluxContainer(const FluxContainer& other);
  FluxContainer& operator=(const FluxContainer& other);
  virtual ~FluxContainer();

  // --- adding. A group (medium, kind, consideration) of 0 adds nothing; so does a flow that is
  // negative, infinite or not a number. True when something was added.
  bool addFlux(int32_t buildType, double q, int32_t medium, int32_t kind, int32_t consideration, double q2);
  bool addWarmFlux(int32_t buildType, double q, int32_t kind, int32_t consideration, double q2);
  bool addColdFlux(int32_t buildType, double q, int32_t kind, int32_t consideration, double q2);
  // Fire-fighting water of a hydrant: type 0, cold, continuous, taken into account.
  bool addLoeschwasserFlow(double q);
  // As addFlux, searching from the last entry; a new entry is of the standard's national class and is
  // handed back in `created` (not appended); the merged or new entry is answered (null: nothing added).
  PartialFlux* addNationalFlux(std::unique_ptr<PartialFlux>& created, int32_t buildType, double q, int32_t medium,
                               int32_t kind, int32_t consideration, double q2);
  bool appendNationalFlux(int32_t buildType, double q, int32_t medium, int32_t kind, int32_t consideration, double q2);
  // Vewin: a simultaneous flow of building type 1 adds its tapping-point units.
  bool appendNlFlux(int32_t buildType, double q, int32_t medium, int32_t kind, int32_t consideration, double q2,
                    bool flushValve);
  // NF DTU: the flush-valve count and the two maxima (not for fire-fighting water).
  bool appendFrFlux(int32_t buildType, double q, int32_t medium, int32_t kind, int32_t consideration, double q2,
                    bool flushValve, bool washingMachine);
  // One more fixture of a fixture-unit series (flags 66).
  bool addUsSeriesFlux(int32_t seriesId, int32_t fixtureType, int32_t fixtureFlag);
  // A fixture's own fixture units under the given flags. Flags of 0 or fixture units that are negative,
  // infinite or not a number add nothing.
  bool addUsFixtureFlux(const CFUData& fixtureData, int32_t flags, int32_t fixtureType, int32_t fixtureFlag);

  // --- copying and merging
  // A new object of the entry's own class; an entry of another class is ignored.
  void appendCopyOf(const PartialFlux* entry);
  void copyFrom(const FluxContainer& other);
  // Sums the other container's entries into this one (peak-flow bounds stay); a US entry is added
  // again with its whole count.
  void mergeFrom(const FluxContainer& other);
  // Adds the other's peak-flow bounds into the entries of equal building type and flags; never appends.
  virtual void addPeakFlowBounds(const FluxContainer& other);
  void clear();
  // Asks the memory ahead for what a walk reads: the container (`step` 0), its entry list (1), its
  // entries (2).
  void prefetch(int step) const {
    if (step == 0) {
      __builtin_prefetch(&m_entries);
    } else if (step == 1) {
      __builtin_prefetch(m_entries.data());
    } else {
      for (const auto& e : m_entries) __builtin_prefetch(e.get());
    }
  }
  int getCount() const { return int(m_entries.size()); }
  bool isEmpty() const { return m_entries.empty(); }
  // The entry at the index; out of range throws CInvalidArgException*.
  PartialFlux* getAt(int index) const;

  // --- queries
  double sumFlow(int32_t buildType, int32_t mask) const;
  double getLoeschwasserFlow() const;
  double sumColdFlow(int32_t mask) const;
  double sumWarmFlow(int32_t mask) const;
  double sumContinuousFlow(int32_t mask) const;
  double sumFlowExceptLoeschwasser() const;
  double sumFlowOfType(int32_t buildType) const;
  double maxSingleFlow(int32_t mask) const;
  double maxSingleFlowOfType(int32_t buildType, int32_t mask) const;
  double sumSpecialFlow2(int32_t mask) const;
  double sumPeakFlowBound() const;
  // Only a mask of 0 selects all here; any other mask is tested bitwise.
  int32_t sumUnitCount(int32_t mask) const;
  int32_t sumCountOfType(int32_t buildType, int32_t mask) const;
  int32_t sumLoeschwasserCount() const;
  bool hasBuildType(int32_t buildType) const;
  bool allOfBuildType(int32_t buildType) const;
  bool hasFlags(int32_t mask) const;
  PartialFlux* findByFlags(int32_t mask) const;
  bool hasContinuousFlow() const;
  // The distinct building types, from the last entry to the first (mask 0 selects all).
  void collectBuildTypes(CArray<int32_t, int32_t>& types, int32_t mask) const;
  double sumNlQuadraticUnits(int32_t mask) const;
  double sumNlQuarticUnits() const;
  // Fixture units of the US entries whose flags hold the mask (bitwise, 0 selects all): by series from
  // the module settings for the entry's count, else the cold, hot or total value as the mask asks.
  double sumFixtureUnits(int32_t mask) const;
  double sumColdFixtureUnits() const;
  double sumHotFixtureUnits() const;
  double sumTotalFixtureUnits() const;
  // Over the French entries of the type whose flags hold the mask: the largest maxima and the count sum.
  void getFrMaxima(double& max1, double& max2, int32_t& count, int32_t buildType, int32_t mask) const;
  // The names of the distinct building types in ascending order, joined by "/ ".
  CString getBuildTypeText() const;
  // The fixture-unit step value at the first tee for a consumer that adds its partial flows under the
  // series `seriesId`, on a pipe section with the medium flags `sectionMedium` (1 cold, 2 hot, 3 mixed);
  // -1 when none is found.
  double getUsFixtureStepValue(int32_t seriesId, int32_t sectionMedium) const;
  // The same for a component: -1 unless it is a consumer (type 107).
  double getUsFixtureStepValue(const vxNetBauteil* consumer, int32_t seriesId, int32_t sectionMedium) const;

 private:
  template <class Fn>
  void forEach(Fn fn) const {
    for (const auto& e : m_entries) fn(*e);
  }
  PartialFlux* findUsSeriesEntry(int32_t seriesId, int32_t fixtureType, int32_t fixtureFlag) const;
  bool addUsSeriesCount(int32_t seriesId, int32_t fixtureType, int32_t fixtureFlag, int32_t count);
  bool addUsFixtureCount(const CFUData& fixtureData, int32_t flags, int32_t fixtureType, int32_t fixtureFlag,
                         int32_t count);

  std::vector<std::unique_ptr<PartialFlux>> m_entries;
};

// The translated name of a building type; a type outside -1 to 10 is named by the SNiP building source
// in place (demand/SnipGebaeude.h).
// With shorten a name over 40 characters is broken into lines of at most 40.
void GetBuildTypeName(CString& text, int32_t buildType, bool shorten);
