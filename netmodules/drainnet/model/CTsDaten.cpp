// The section data record, the pump flows and the SP 30.13330 values.
#include "netmodel/CTsDaten.h"

#include <numbers>

#include <PipeTab/DimTab.h>

// Copies member by member, because the MFC array in pumpFlows has no assignment of its own. A new
// member has to be added here as well; otherwise it keeps its old value on each assignment and
// also through resetValues, which works by assignment.
CTsDaten& CTsDaten::operator=(const CTsDaten& other) {
  if (this == &other) return *this;
  // Copied into a local first: if memory runs out here, the target is still unchanged.
  CArray<QpPumpe, const QpPumpe&> flows;
  flows.Copy(other.pumpFlows);
  // Every member but the list is a plain value.
  medium = other.medium;
  leitungstyp = other.leitungstyp;
  lage = other.lage;
  lueftungsart = other.lueftungsart;
  abflusskennzahl = other.abflusskennzahl;
  du = other.du;
  duMax = other.duMax;
  qc = other.qc;
  qww = other.qww;
  qm = other.qm;
  qtot = other.qtot;
  qCombined = other.qCombined;
  kitchenSinks = other.kitchenSinks;
  wcs = other.wcs;
  flushVolume = other.flushVolume;
  for (int i = 0; i < 5; ++i) bends[i] = other.bends[i];
  apparatus[0] = other.apparatus[0];
  apparatus[1] = other.apparatus[1];
  rainArea = other.rainArea;
  rainArea2 = other.rainArea2;
  qr = other.qr;
  calcFlow = other.calcFlow;
  qp = other.qp;
  velocity = other.velocity;
  fillingDegree = other.fillingDegree;
  length = other.length;
  heightDifference = other.heightDifference;
  slope = other.slope;
  for (int i = 0; i < 3; ++i) further32[i] = other.further32[i];
  further16 = other.further16;
  dn = other.dn;
  minDn = other.minDn;
  maxDn = other.maxDn;
  sizing16 = other.sizing16;
  innerDiameter = other.innerDiameter;
  area = other.area;
  further32b = other.further32b;
  zetaSum = other.zetaSum;
  furtherD1 = other.furtherD1;
  frictionGradient = other.frictionGradient;
  frictionLoss = other.frictionLoss;
  localLoss = other.localLoss;
  furtherD2 = other.furtherD2;
  totalLoss = other.totalLoss;
  for (int i = 0; i < 3; ++i) furtherD3[i] = other.furtherD3[i];
  lossPerFlow = other.lossPerFlow;
  furtherD4 = other.furtherD4;
  gravityPart = other.gravityPart;
  processed = other.processed;
  consumers = other.consumers;
  roughness = other.roughness;
  pumpFlows.Copy(flows);
  return *this;
}

// medium and leitungstyp have to be cleared before the call, since resetValues carries these two
// over.
void CTsDaten::reset() {
  medium = 0;
  leitungstyp = 0;
  lage = 0;
  lueftungsart = 0;
  resetValues();
}

// Sets the record back to a new object's values except for two members. With medium 4, leitungstyp
// 3 and lage 1, the first two stay and lage takes its initial value.
void CTsDaten::resetValues() {
  const int16_t keptMedium = medium;
  const int16_t keptType = leitungstyp;
  *this = CTsDaten();
  pumpFlows.RemoveAll();
  medium = keptMedium;
  leitungstyp = keptType;
}

void CTsDaten::setDimension(int nominal, double diameter) {
  dn = static_cast<int16_t>(nominal);
  innerDiameter = static_cast<float>(diameter);
  // Circle area from the diameter, reckoned in double and narrowed at the end: a diameter of 100
  // gives about 7853.98, in the square of the diameter's unit.
  area = static_cast<float>(diameter * diameter * std::numbers::pi * 0.25);
}

void CTsDaten::setFromDimensionRecord(const SDim* record) {
  // Without a record the previous dimension stays.
  if (record) setDimension(record->DN, record->di);
}

// Returns the index of the new entry.
INT_PTR CTsDaten::addPumpFlow(const QpPumpe& entry) { return pumpFlows.Add(entry); }

void ClearSnipDaten(CSnipDaten& data) {
  data.persons.clear();
  data.p = data.alpha = data.third = data.runLength = 0.0;
}

// Replaces an earlier count of the same unit rather than adding to it. A count of 0 stays as an
// entry.
void SetUsageUnitCount(CSnipDaten& data, int usageUnit, int persons) { data.persons[usageUnit] = persons; }

int SumListCounts(const CSnipDaten& data) {
  int sum = 0;
  for (const auto& [unit, persons] : data.persons) sum += persons;
  return sum;
}

// A unit without an entry adds nothing, and one listed twice counts twice. With 4 persons in unit
// 1 and 6 in unit 2, the group {1, 3} gives 4 and {1, 1} gives 8.
int SumGroupCounts(const CSnipDaten& data, const CArray<int, int>& groupUnits) {
  int sum = 0;
  for (INT_PTR i = 0; i < groupUnits.GetSize(); ++i) {
    const auto it = data.persons.find(groupUnits[i]);
    if (it != data.persons.end()) sum += it->second;
  }
  return sum;
}
