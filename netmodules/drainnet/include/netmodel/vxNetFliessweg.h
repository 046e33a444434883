// A drainage flow path: its sections from the network start (index 0, the house connection or
// the pressure junction) to its inlet (last), its value sums and its siphonic balance.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>

#include <afx/collections.h>
#include <netcommon/vxBaseGeometry.h>
#include <netframework/ReportElementIds.h>

#include "netmodel/vxNetTeilstrecke.h"

class vxNetAnlage;

// The value record of a flow path, cleared as a whole (72 bytes).
struct AwFliesswegWerte {
  float length = 0.0f;            // m
  float heightDifference = 0.0f;  // m
  double zetaSum = 0.0;
  double frictionLoss = 0.0;       // Pa
  double localLoss = 0.0;          // Pa
  double totalLoss = 0.0;          // Pa
  double fixedLoss = 0.0;          // Pa, in sections whose size is settled
  double availablePressure = 0.0;  // Pa
  double reserve = 0.0;            // Pa
  double lossPerFlowSum = 0.0;
};
static_assert(sizeof(AwFliesswegWerte) == 72, "the flow path's value record is 72 bytes");

class vxNetFliessweg {
 public:
  vxNetFliessweg() = default;
  ~vxNetFliessweg() = default;
  vxNetFliessweg(const vxNetFliessweg&) = delete;
  vxNetFliessweg& operator=(const vxNetFliessweg&) = delete;

  // Sections (not owned). Adding ignores null and a section already held.
  bool addTeilstrecke(vxNetTeilstrecke* section);
  bool removeTeilstrecke(vxNetTeilstrecke* section);
  // Copies the other's sections into this empty flow path; false when either is not so.
  bool copyTeilstreckenFrom(const vxNetFliessweg* other);
  void reverseTeilstrecken();
  bool containsTeilstrecke(const vxNetTeilstrecke* section) const;
  bool containsBauteil(const vxNetBauteil* component) const;
  const vxNetTeilstreckeArray& getTeilstrecken() const { return m_sections; }
  vxNetTeilstrecke* getTeilstreckeAt(INT_PTR index) const {
    return index >= 0 && index < m_sections.GetSize() ? m_sections[index] : nullptr;
  }
  vxNetTeilstrecke* firstTeilstrecke();
  vxNetTeilstrecke* nextTeilstrecke();
  vxNetTeilstrecke* lastTeilstrecke() const;

  // Searches. A subtype of -1 matches any.
  vxNetBauteil* findBauteilByType(int32_t type, int32_t subType) const;
  bool findBauteilByNumber(int32_t number, vxNetBauteil*& component) const;
  bool findTeilstreckeByBauteilId(const CString& id, vxNetTeilstrecke*& section) const;
  // The pressure junction of a siphonic flow path, else its house connection (normal before
  // emergency overflow); null without one.
  vxNetBauteil* getZentralBauteil() const;
  int getStartMedium() const { return m_start ? m_start->getMedium() : 0; }
  // Starts at a siphonic roof drain.
  bool isDruckentwaesserung() const;
  // Starts at a drain (gravity or siphonic).
  bool startsAtAblauf() const;

  // Sums.
  void updateSums();
  // Each section's length and height difference taken once for the flow paths that share it
  // (while the sections do not change).
  class SectionSums {
   public:
    const std::pair<double, double>& of(const vxNetTeilstrecke& section);

   private:
    std::unordered_map<const vxNetTeilstrecke*, std::pair<double, double>> m_known;
  };
  // The same sums, the sections' values through `sums`.
  void updateSums(SectionSums& sums);
  void resetWerte() { m_werte = AwFliesswegWerte(); }
  const AwFliesswegWerte& getWerte() const { return m_werte; }
  float getLength() const { return m_werte.length; }
  float getHeightDifference() const { return m_werte.heightDifference; }
  double getTotalLoss() const { return m_werte.totalLoss; }
  double getFixedLoss() const { return m_werte.fixedLoss; }
  double getAvailablePressure() const { return m_werte.availablePressure; }
  double getReserve() const { return m_werte.reserve; }
  double getLossPerFlowSum() const { return m_werte.lossPerFlowSum; }
  double getUsablePressure() const;

  // Siphonic part. Lengths in m from the inlet up to and including the section with the
  // transition to the relief section.
  double getLengthToTransition() const;
  double getAdjustableLengthToTransition() const;
  // Height of the drain over the transition (else junction, else house connection), m.
  double getSiphonicHeight() const;
  void calculateSiphonicBalance();
  // For a siphonic flow path, each section from the inlet to the relief section: the static
  // pressure from the drain to its start, less its dynamic pressure and the losses so far.
  void calculateStaticFlowPressures();

  // Drawing.
  void getBauteilIds(CStringArray& ids) const;
  void selectInDrawing() const;
  void highlight();
  void unhighlight();
  bool addToExtents(vxBaseExtents& box) const;
  // The connection points of every component of its sections.
  bool getExtents(vxBaseExtents& box) const;
  // The identifiers of its sections' components, section by section.
  void collectElementIds(ReportElementIds& ids) const;

  // Plain accessors.
  int32_t getNumber() const { return m_number; }
  void setNumber(int32_t number) { m_number = number; }
  vxNetAnlage* getAnlage() const { return m_anlage; }
  void setAnlage(vxNetAnlage* installation) { m_anlage = installation; }
  vxNetBauteil* getStartBauteil() const { return m_start; }
  void setStartBauteil(vxNetBauteil* component) { m_start = component; }
  vxNetBauteil* getDruckuebergang() const { return m_junction; }
  void setDruckuebergang(vxNetBauteil* component) { m_junction = component; }
  vxNetBauteil* getEndBauteil() const { return m_end; }
  void setEndBauteil(vxNetBauteil* component) { m_end = component; }
  // The processed mark of the walks over flow paths.
  int32_t getMark() const { return m_mark; }
  void setMark(int32_t mark) { m_mark = mark; }

 private:
  int32_t m_number = 0;
  AwFliesswegWerte m_werte;
  int32_t m_cursor = 0;
  vxNetTeilstreckeArray m_sections;    // not owned
  vxNetAnlage* m_anlage = nullptr;     // not owned
  vxNetBauteil* m_start = nullptr;     // not owned
  vxNetBauteil* m_junction = nullptr;  // not owned
  vxNetBauteil* m_end = nullptr;       // not owned
  int32_t m_mark = 0;
};
typedef CArray<vxNetFliessweg*, vxNetFliessweg*> vxNetFliesswegArray;
