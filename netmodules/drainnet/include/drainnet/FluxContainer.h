// Partial flows of the drainage network: one entry per building type and kind of load (sum,
// largest single value, count), and the container each pipe section and the gathering keep.
#pragma once

#include <cstdint>

#include <afx/collections.h>
#include <afx/object.h>
#include <afx/string.h>

// Kind bits of a drainage partial flow.
enum AwFluxKind : uint32_t {
  AW_FLUX_SCHMUTZWASSER = 1,
  AW_FLUX_REGENWASSER = 2,
  AW_FLUX_DRUCKENTWAESSERUNG = 4,  // siphonic roof drains
  AW_FLUX_DU = 8,                  // discharge units
  AW_FLUX_REGENABFLUSS = 16,       // rain-water flow of a drain
  AW_FLUX_DAUERABFLUSS = 32,       // continuous flow Qc
  AW_FLUX_PUMPE = 64,              // pumped flow of a lifting plant
};

// One partial flow (l/s, or discharge units for DU entries).
class PartialFlux : public CObject {
  DECLARE_DYNCREATE(PartialFlux)
 public:
  PartialFlux() { reset(); }
  PartialFlux(const PartialFlux& other) : CObject() { copyFrom(other); }
  PartialFlux& operator=(const PartialFlux& other) {
    copyFrom(other);
    return *this;
  }
  ~PartialFlux() override = default;

  // Flags, count and both values 0; the building type stays.
  virtual void reset();
  virtual void copyFrom(const PartialFlux& other);
  // Flags combined; sums, largest values and counts added.
  virtual void add(const PartialFlux& other);

  int32_t buildType = 0;  // 0 the building preset
  uint32_t flags = 0;
  double flow = 0.0;
  double maxFlow = 0.0;
  int32_t count = 0;
};

class FluxContainer {
 public:
  FluxContainer() = default;
  FluxContainer(const FluxContainer&) = delete;
  FluxContainer& operator=(const FluxContainer&) = delete;
  ~FluxContainer() { clear(); }

  // Kind 0 adds nothing (null). An entry of equal building type and kind adds the value to its
  // sum, raises its largest value to it and counts one more; else a new entry (sum value,
  // largest maximum, count 0) is appended.
  PartialFlux* addFlux(int32_t buildType, uint32_t kind, double value, double maximum);
  // Each entry of the other combined into every entry of equal building type and kind (sums and
  // counts added, the larger largest value kept); appended as a copy when none matched.
  void mergeFrom(const FluxContainer& other);
  // A copy of a PartialFlux appended; any other object ignored.
  void appendCopy(const CObject* object);
  // An empty entry (kind 0) appended; the caller sets its type and values.
  PartialFlux* appendNew();
  // The counts of the entries whose kind holds every bit of include (any when 0) and no bit of
  // exclude (none excluded when 0).
  int32_t sumPartialFlux(uint32_t include, uint32_t exclude) const;
  // The counts of the entries of the building type (any when 0) whose kind holds every bit of kind.
  int32_t sumCounts(int32_t buildType, uint32_t kind) const;
  // The sum and the largest value over the entries whose kind holds every bit of kind.
  double sumFlow(uint32_t kind) const;
  double maxFlow(uint32_t kind) const;
  // One entry: its building type's name; several: the distinct types ascending, the preset (0)
  // left out, their names joined by "/ ".
  CString getBuildTypeText() const;
  void clear();
  // An entry whose kind holds every bit of the flags.
  bool hasFlags(uint32_t flags) const;
  // The distinct building types (ascending) of the entries whose kind holds the bits (all with 0).
  void getBuildTypes(CArray<int32_t, int32_t>& types, uint32_t kind) const;

  INT_PTR GetSize() const { return m_entries.GetSize(); }
  PartialFlux* GetAt(INT_PTR index) const {
    return index >= 0 && index < m_entries.GetSize() ? m_entries[index] : nullptr;
  }
  // The first entry of that building type and kind; null without one.
  PartialFlux* find(int32_t buildType, uint32_t kind) const;

 private:
  CArray<PartialFlux*, PartialFlux*> m_entries;  // owned
};
