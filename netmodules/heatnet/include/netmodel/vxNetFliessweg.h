// The heating flow path: the sections from a source through a consumer and back, its sums of
// lengths and pressure losses, its demand and its pumps in control order.
#pragma once

#include <cstdint>

#include <afx/collections.h>
#include <netcommon/vxBaseGeometry.h>
#include <netframework/ReportElementIds.h>

#include "netmodel/HzFlux.h"
#include "netmodel/vxNetTeilstrecke.h"

class vxNetAnlage;
class HzBypass;
class HzAbgleich;
class vxNetFliessweg;
typedef CArray<vxNetFliessweg*, vxNetFliessweg*> vxNetFliesswegArray;

class vxNetFliessweg {
 public:
  // Places of the summary: length, then the eight pressure-loss sums.
  enum { kLength = 0, kSumCount = 9 };

  vxNetFliessweg() = default;
  ~vxNetFliessweg();
  vxNetFliessweg(const vxNetFliessweg&) = delete;
  vxNetFliessweg& operator=(const vxNetFliessweg&) = delete;

  vxNetTeilstrecke* firstTeilstrecke();
  vxNetTeilstrecke* nextTeilstrecke();
  vxNetTeilstrecke* lastTeilstrecke();
  void addTeilstrecke(vxNetTeilstrecke* section) { m_sections.Add(section); }
  const vxNetTeilstreckeArray& getTeilstrecken() const { return m_sections; }
  // The section at the index; null outside the list.
  vxNetTeilstrecke* getTeilstrecke(INT_PTR index) const {
    return index >= 0 && index < m_sections.GetSize() ? m_sections[index] : nullptr;
  }

  bool containsTeilstrecke(const vxNetTeilstrecke* section) const;
  bool containsBauteil(const vxNetBauteil* component) const;
  // The component of that type in the last section (searching backward) that holds one.
  vxNetBauteil* findBauteilByType(int32_t typeCode) const;
  // The first section's pump (searching forward).
  vxNetBauteil* findPump() const;
  bool findBauteilByNumber(int32_t number, vxNetBauteil*& component) const;
  int32_t countPumps() const;

  // Radiator, sub-network outlet, heat exchanger, hydraulic decoupler or subtype 30308 as first end.
  bool isConsumerPath() const;
  // The same without the hydraulic decoupler.
  bool endsAtConsumer() const;
  // Sub-network outlet 30301/30302 with a three-way valve, no coupling and no storey manifold.
  bool isMixingOutletPath() const;

  // Length and the eight pressure-loss sums over the sections (of that control level unless the
  // key is negative); the consumer-path flag.
  bool sumSections(int32_t key);
  void getDemand(HzFlux::HzPartialFlux& demand) const;
  void collectPumps();
  vxNetBauteil* firstPumpWithoutSetting() const;
  void selectInDrawing();
  // The calculation dialog base's name of the above.
  void showInDrawing() { selectInDrawing(); }
  bool getExtents(vxBaseExtents& box) const;
  // The sections' identifier runs.
  void collectElementIds(ReportElementIds& ids) const;

  int32_t getNumber() const { return m_number; }
  void setNumber(int32_t number) { m_number = number; }
  float getSum(int place) const { return m_sums[place]; }
  float getLength() const { return m_sums[kLength]; }
  CArray<float, float>& getValueList() { return m_values; }
  vxNetAnlage* getAnlage() const { return m_anlage; }
  void setAnlage(vxNetAnlage* installation) { m_anlage = installation; }
  bool isMarked() const { return m_mark != 0; }
  void setMarked(bool mark) { m_mark = mark ? 1 : 0; }
  bool isWorst() const { return m_worst != 0; }
  void setWorst(bool worst) { m_worst = worst ? 1 : 0; }
  vxNetBauteil* getSource() const { return m_source; }
  void setSource(vxNetBauteil* source) { m_source = source; }
  vxNetBauteilArray& getEndBauteile() { return m_ends; }
  const vxNetBauteilArray& getEndBauteile() const { return m_ends; }
  vxNetBauteilArray& getDecouplers() { return m_decouplers; }
  CArray<HzBypass*, HzBypass*>& getBypasses() { return m_bypasses; }
  CArray<HzAbgleich*, HzAbgleich*>& getAbgleiche() { return m_abgleiche; }
  const vxNetBauteilArray& getPumps() const { return m_pumps; }

 private:
  bool firstEndIs(bool withDecoupler) const;

  int32_t m_cursor = -1;
  vxNetTeilstreckeArray m_sections;  // not owned
  int32_t m_number = 0;
  float m_sums[kSumCount] = {};
  CArray<float, float> m_values;
  vxNetAnlage* m_anlage = nullptr;
  uint8_t m_mark = 0;
  uint8_t m_worst = 0;
  vxNetBauteil* m_source = nullptr;
  vxNetBauteilArray m_ends;
  vxNetBauteilArray m_decouplers;
  CArray<HzBypass*, HzBypass*> m_bypasses;
  CArray<HzAbgleich*, HzAbgleich*> m_abgleiche;
  vxNetBauteilArray m_pumps;
  mutable ReportElementIds m_elementIds;
};
