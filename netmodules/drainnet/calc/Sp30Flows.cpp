// SP 30.13330 flows of a drainage section: the probability P of the fixtures by building type, the
// coefficient α (the drinking-water module's tables), the peak flows per second and per hour, and
// K_s of collecting and ground pipes by run length and number of fixtures (a grid of the
// calculation data).
#include <corebase/Interpolation.h>
#include <corebase/Translation.h>
#include <netframework/CalculationTables.h>
#include <netframework/CurrentReports.h>
#include <netframework/PeakFlowAlpha.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/Nutzungseinheit.h>
#include <netframework/vxReportUtil.h>
#include <netframework/model/SnipGebaeude.h>

#include <cfloat>
#include <cmath>
#include <map>
#include <vector>

#include "drainnet/AwVocabulary.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/Sp30Flows.h"
#include "drainnet/TypeCodes.h"
#include "drainnet/Verbraucher.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include <netframework/vxNetAnschluss.h>
#include "netmodel/vxNetTeilstrecke.h"
#include "drainnet/AwReportLevels.h"

namespace {

// Turns the fixtures of a drainage section into its design flows. PrepareSp30Anlage has to run
// first: it clears old values, writes the persons of the usage units into the sections and stores
// the length of each run. The flow functions then collect one load per building type and pass them
// to ComputeSp30Flow, whose probability and α are kept in the section's SNiP data. The map from
// building type to usage units is static and rebuilt for one installation at a time, so the flows
// must be computed before another installation is prepared.
constexpr double kSp30ProductMax = 2000.0;  // the last point of the α table of N · P

// One grid for the whole process, created empty on first use and filled by BuildSp30KsTable when
// GetSp30Ks needs it.
CLinearInterpolation2D& Sp30KsTable() {
  static CLinearInterpolation2D table;
  return table;
}

// The grid of "Calculation\SP30_Ks.txt"; the table stays empty when the file is missing or damaged.
void BuildSp30KsTable() {
  CalculationTable file;
  if (!ReadCalculationTable(L"SP30_Ks.txt", file)) return;
  const auto* grid = file.find(L"KS");
  if (!grid || grid->size() < 2) return;
  const size_t columns = grid->front().size();
  // A single row of another length rejects the whole grid, since SetAt below fills a full
  // rectangle.
  for (const auto& row : *grid)
    if (row.size() != columns || columns < 2) return;
  // Filled as a local table and assigned only when complete, so a rejected file never leaves a
  // half-filled grid behind.
  CLinearInterpolation2D table(static_cast<int>(grid->size()), static_cast<int>(columns));
  for (size_t r = 0; r < grid->size(); ++r)
    for (size_t c = 0; c < columns; ++c) table.SetAt(static_cast<int>(r), static_cast<int>(c), (*grid)[r][c]);
  Sp30KsTable() = table;
}

// The building types of the section's fixtures with their numbers and the persons of their usage
// units (the fixtures' number where no unit gives persons).
std::vector<Sp30TypeLoad> SectionLoads(const vxNetTeilstrecke& section, int32_t& fixtures) {
  const FluxContainer& flux = section.getFluxContainer();
  CArray<int32_t, int32_t> types;
  flux.getBuildTypes(types, AW_FLUX_DU);
  fixtures = flux.sumCounts(0, AW_FLUX_DU);
  // Without a configuration the building types are judged under method 3.
  const int standard = GetAwConfig() ? GetAwConfig()->verfahren : 3;
  std::vector<Sp30TypeLoad> loads;
  for (INT_PTR i = 0; i < types.GetSize(); ++i) {
    Sp30TypeLoad load;
    load.buildType = types[i];
    // A type that is not allowed stays in the list; ComputeSp30Flow passes over it.
    load.allowed = IsGebaeudetypAllowed(types[i], standard);
    load.fixtures = flux.sumCounts(types[i], AW_FLUX_DU);
    load.persons = SumSp30UnitPersons(section, types[i]);
    // Six fixtures without any unit persons count as six persons, which makes the ratio of persons
    // to fixtures 1.
    if (load.persons <= 0) load.persons = load.fixtures;
    // The result is not looked at: ComputeSp30Flow lets a type with a zero q0 contribute nothing.
    GetSp30WaterData(types[i], load.water);
    loads.push_back(load);
  }
  return loads;
}

// The second and the hourly calculation both write here, so the section holds p and α of whichever
// ran last.
void StoreSp30(vxNetTeilstrecke& section, const Sp30Flow& flow) {
  CSnipDaten& snip = section.getSnipDaten();
  snip.p = flow.p;
  snip.alpha = flow.alpha;
}

}  // namespace

// Fills the data in either case; the return value tells whether the building's record was
// complete.
bool GetSp30WaterData(int32_t buildType, Sp30WaterData& data) {
  SNiP_GebaudeDaten building;
  const bool complete = GetSnipGebaeudeDaten(buildType, building);
  data = Sp30WaterData{building.q0Tot, building.q0hrTot, building.quHrTot};
  return complete;
}

// Maps a building type to indexes in the drawing's list of usage units. The indexes fit only the
// list that AssignNutzungseinheiten loaded last.
std::multimap<int32_t, int32_t>& Sp30UnitsByBuildType() {
  static std::multimap<int32_t, int32_t> units;
  return units;
}

int32_t SumSp30UnitPersons(const vxNetTeilstrecke& section, int32_t buildType) {
  // The cast is needed only because getSnipDaten is not const; the data is just read here.
  const CSnipDaten& snip = const_cast<vxNetTeilstrecke&>(section).getSnipDaten();
  int32_t sum = 0;
  const auto range = Sp30UnitsByBuildType().equal_range(buildType);
  for (auto it = range.first; it != range.second; ++it) {
    // A unit with no entry in this section's persons adds nothing, so the sum covers only units
    // whose water passes through the section.
    const auto found = snip.persons.find(it->second);
    if (found != snip.persons.end()) sum += found->second;
  }
  return sum;
}

// Combines the building types into one probability and one fixture flow, each a weighted mean, and
// reads α once for the total. Types that are not allowed add nothing to the sums, but the divisor
// stays the fixture number the caller passed in.
Sp30Flow ComputeSp30Flow(const std::vector<Sp30TypeLoad>& loads, int32_t fixtures, bool hourly) {
  Sp30Flow flow;
  double sum1 = 0.0, sum2 = 0.0;
  for (const Sp30TypeLoad& b : loads) {
    if (!b.allowed) continue;
    const Sp30WaterData& w = b.water;
    const double nb = b.fixtures;
    // The probability is persons · qhru / (q0 · 3600 · fixtures), where 3600 brings the hourly use
    // to seconds. With 20 persons, 10 l/h, 0.2 l/s and 10 fixtures it is 200 / 7200 = 0.028. The
    // condition guards against dividing by zero.
    const double pb = nb * w.q0 > 0.0 ? b.persons * w.qhru / (w.q0 * 3600.0 * nb) : 0.0;
    if (!hourly) {
      sum1 += nb * pb;
      sum2 += w.q0 * nb * pb;
    } else {
      // Converts the probability to the hourly fixture flow. Continuing the example with q0hr =
      // 200 l/h gives 3600 · 0.028 · 0.2 / 200 = 0.1.
      const double phr = w.q0hr > 0.0 ? 3600.0 * pb * w.q0 / w.q0hr : 0.0;
      sum1 += nb * phr;
      sum2 += w.q0hr * nb * phr;
    }
  }
  // Since sum1 adds fixtures times probability, this is the mean probability weighted by fixture
  // numbers.
  flow.p = fixtures > 0 ? sum1 / fixtures : 0.0;
  flow.alpha = GetPeakFlowAlpha(fixtures, flow.p);
  // Only flagged here; the caller decides whether to report it, and the flow is still calculated.
  flow.exceeded = fixtures * flow.p > kSp30ProductMax;
  // The mean weighted by fixtures times probability. With a single building type it is that type's
  // own value.
  const double q0 = sum1 > 0.0 ? sum2 / sum1 : 0.0;
  // The second flow is 5 · q0 · α in l/s, the hourly one 0.005 · q0hr · α in m³/h, the factor
  // containing the step from litres to cubic metres. With α = 1, 0.2 l/s gives 1 l/s and 200 l/h
  // gives 1 m³/h.
  flow.q = static_cast<float>(hourly ? 0.005 * q0 * flow.alpha : 5.0 * q0 * flow.alpha);
  return flow;
}

float CalcSp30PeakFlow(vxNetAnlage* installation, vxNetTeilstrecke* section) {
  // A section without fixture flow returns 0 and keeps the p and α it already had.
  if (!section || !section->getFluxContainer().hasFlags(AW_FLUX_DU)) return 0.0f;
  int32_t fixtures = 0;
  const std::vector<Sp30TypeLoad> loads = SectionLoads(*section, fixtures);
  const Sp30Flow flow = ComputeSp30Flow(loads, fixtures, false);
  // The report needs a current report list; without one the flow is calculated and stored just the
  // same.
  if (flow.exceeded)
    if (vxReportUtil* reports = GetCurrentNetReports()) {
      CString text;
      text.Format(TranslateModuleText(L"Der maximale Tabellenwert von %.1f wurde bei der Berechnung der Alpha-Werte "
                                      L"überschritten. \nEs wird mit dem Maximalwert gerechnet.")
                      .GetString(),
                  kSp30ProductMax);
      ReportTo(reports, kReportWarning, kAwLevelDesignData,
               TranslateModuleText(L"Überschreitung der maximalen Tabellenwerte"), text, {.installation = installation},
               true);
    }
  StoreSp30(*section, flow);
  return flow.q;
}

// Same course as the second flow with the hourly formulas, but it files no report when the table's
// range is exceeded.
float CalcSp30HourlyFlow(vxNetAnlage*, vxNetTeilstrecke* section) {
  if (!section || !section->getFluxContainer().hasFlags(AW_FLUX_DU)) return 0.0f;
  int32_t fixtures = 0;
  const std::vector<Sp30TypeLoad> loads = SectionLoads(*section, fixtures);
  const Sp30Flow flow = ComputeSp30Flow(loads, fixtures, true);
  StoreSp30(*section, flow);
  return flow.q;
}

double GetSp30Ks(double length, double fixtures) {
  if (length <= 0.0 || fixtures <= 0.0) return 0.0;
  // The grid is read on first need. While it has fewer than two rows or columns, each call tries
  // the file again.
  if (Sp30KsTable().GetRowCount() < 2 || Sp30KsTable().GetColCount() < 2) BuildSp30KsTable();
  const double ks = Sp30KsTable().GetZ(length, fixtures, false);
  // DBL_MAX is the table's answer for no value and becomes 0, so a caller sees the same result as
  // for a length or fixture number of zero.
  return ks == DBL_MAX ? 0.0 : static_cast<float>(ks);
}

void AssignNutzungseinheiten(vxNetAnlage* installation) {
  // Cleared before anything can return, so units of a previous installation never leak into this
  // one.
  Sp30UnitsByBuildType().clear();
  if (!installation) return;
  // The units of the drawing, shared with the drinking-water module; a damaged list counts as none.
  CNutzungseinheitListe units;
  units.loadFromDrawing();
  vxReportUtil* reports = GetCurrentNetReports();
  for (vxNetFliessweg* path : installation->getFliesswege()) {
    const auto* fixture = dynamic_cast<const Verbraucher*>(path ? path->getStartBauteil() : nullptr);
    // A fixture with continuous flow needs no usage unit and is not reported. A negative index
    // means that no unit holds the fixture.
    if (!fixture || units.findByBauteil(fixture->getId()) >= 0 || fixture->hasContinuousFlow()) continue;
    if (reports)
      ReportTo(reports, kReportWarning, kAwLevelDesignData, TranslateModuleText(L"Fehlende Nutzungseinheitzuweisung"),
               TranslateModuleText(L"Der Entwässerungsgegenstand befindet sich in keiner Nutzungseinheit."),
               {.installation = installation, .component = const_cast<Verbraucher*>(fixture)});
  }
  if (units.IsEmpty()) {
    // Persons then count as fixtures.
    if (reports)
      ReportTo(reports, kReportWarning, kLevelSecond, TranslateModuleText(L"Fehlende Nutzungseinheitenzuweisung"),
               TranslateModuleText(L"Es wurden keine Nutzungseinheiten definiert. \nDie Berechnung erfolgt "
                                   L"unter der Annahme Anzahl Personen = Anzahl Entwässerungsgegenstände"),
               {.installation = installation});
    // No persons are entered on this way out, so SectionLoads falls back to the number of
    // fixtures.
    return;
  }
  // One flag per unit. A unit with several fixtures must enter the map once, or SumSp30UnitPersons
  // would add its persons once per fixture.
  std::vector<bool> counted(static_cast<size_t>(units.GetSize()), false);
  for (vxNetFliessweg* path : installation->getFliesswege()) {
    const vxNetBauteil* start = path ? path->getStartBauteil() : nullptr;
    if (!start || start->getTypeCode() != AW_VERBRAUCHER) continue;
    // The flow path runs from its end to its start: the start section is the last.
    const vxNetTeilstreckeArray& walk = path->getTeilstrecken();
    vxNetTeilstrecke* first = walk.IsEmpty() ? nullptr : walk[walk.GetSize() - 1];
    const int unit = units.findByBauteil(start->getId());
    if (!first || unit < 0) continue;
    if (!counted[static_cast<size_t>(unit)]) {
      counted[static_cast<size_t>(unit)] = true;
      // The first fixture met in a unit decides the building type under which the unit is listed.
      if (const PartialFlux* flux = first->getFluxContainer().GetAt(0))
        Sp30UnitsByBuildType().emplace(flux->buildType, unit);
    }
    SetUsageUnitCount(first->getSnipDaten(), unit, units[unit]->nutzerAnzahl);
    const int persons = SumListCounts(first->getSnipDaten());
    // Carries the persons downstream to the outlet, so each section on the way knows the unit.
    // Counts are kept per unit, which lets a collecting pipe hold several units side by side.
    for (INT_PTR i = walk.GetSize() - 2; i >= 0; --i)
      if (walk[i] && walk[i] != first) SetUsageUnitCount(walk[i]->getSnipDaten(), unit, persons);
  }
}

bool BreaksSp30Run(const vxNetTeilstrecke* section) {
  const int type = section->getLeitungstyp();
  if (type == 1 || type == 2 || type == 3 || type == 7) return true;
  // The medium is a bit mask; one of the two pressure flags is enough to interrupt the run.
  return (section->getMedium() & (AW_MED_DRUCKLEITUNG | AW_MED_DRUCKENTWAESSERUNG)) != 0;
}

namespace {

bool IsManhole(const vxNetBauteil* c) {
  return c && (c->getSubType() == AW_APP_SCHACHT_OFFEN || c->getSubType() == AW_APP_SCHACHT_GESCHLOSSEN);
}

// Whether the component at the connection belongs to a section with a vent section attached.
bool VentedAt(const vxNetBauteil* c, int index) {
  vxNetBauteil* other = nullptr;
  // An index outside the component's connections, or a connection with nothing attached, counts as
  // not vented.
  if (index < 0 || index >= c->getAnschlussCount() || !c->getConnectedBauteil(index, other) || !other) return false;
  const vxNetContainer* net = GetNetContainer();
  // The net container's assignment is preferred; the component's own section is used only when
  // there is no container.
  const vxNetTeilstrecke* section = net ? net->getTeilstreckeOf(other) : other->getTeilstrecke();
  return section && section->getLueftungsLink() != nullptr;
}

}  // namespace

// Judges the last component, which lies at the upstream end. A branch ends the run where its side
// connection is vented, a manhole ends it by itself, and another component with two connections
// ends it when a manhole follows at the connection with flow direction 0.
bool EndsSp30Run(const vxNetTeilstrecke* section) {
  const vxNetBauteilArray& parts = section->getBauteile();
  const vxNetBauteil* last = parts.IsEmpty() ? nullptr : parts[parts.GetSize() - 1];
  if (!last) return false;
  const int count = last->getAnschlussCount();
  if (last->getTypeCode() == AW_ABZWEIG) return VentedAt(last, 1);
  if (last->getTypeCode() == AW_DOPPELABZWEIG) {
    for (int i = 0; i < count; ++i) {
      const vxNetAnschluss* a = last->getAnschlussAt(i);
      if (!a || a->flowDirection != 1) continue;
      // The neighbours on both sides of the connection with flow direction 1 are the side
      // branches; the modulo wraps round. With four connections, index 0 has neighbours 1 and 3,
      // index 3 has 0 and 2.
      return VentedAt(last, (i + 1) % count) || VentedAt(last, (i + count - 1) % count);
    }
    return false;
  }
  if (IsManhole(last)) return true;
  if (count != 2) return false;
  for (int i = 0; i < count; ++i) {
    const vxNetAnschluss* a = last->getAnschlussAt(i);
    vxNetBauteil* other = nullptr;
    if (a && a->flowDirection == 0 && last->getConnectedBauteil(i, other) && IsManhole(other)) return true;
  }
  return false;
}

// Expects the cursor on a section that belongs to a run and leaves it on the run's last section,
// so the caller's own increment moves on to the next one.
void SetSp30RunLength(const CArray<vxNetTeilstrecke*, vxNetTeilstrecke*>& walk, INT_PTR& cursor) {
  std::vector<vxNetTeilstrecke*> run;
  double length = 0.0;
  for (;; ++cursor) {
    vxNetTeilstrecke* s = walk[cursor];
    run.push_back(s);
    for (INT_PTR c = 0; c < s->getBauteile().GetSize(); ++c) length += s->getBauteile()[c]->getLength();
    // The section that ends a run still belongs to it, whereas a breaking section is left for the
    // caller. The bounds test must precede the look at the next section.
    if (EndsSp30Run(s) || cursor + 1 >= walk.GetSize() || BreaksSp30Run(walk[cursor + 1])) break;
  }
  for (vxNetTeilstrecke* s : run) {
    // Each section gets the length of the whole run: sections of 3, 4 and 5 m all store 12 m.
    s->getSnipDaten().runLength = length;
    s->setMark(1);
  }
}

void PrepareSp30Anlage(vxNetAnlage* installation) {
  if (!installation) return;
  // Happens before the type of drainage is tested, so an installation that is not a gravity one
  // loses its old values too.
  installation->clearSp30Values();
  if (!installation->isFreispiegelentwaesserung()) return;
  AssignNutzungseinheiten(installation);
  installation->clearTeilstreckenMarks();
  for (vxNetFliessweg* path : installation->getFliesswege()) {
    const vxNetBauteil* start = path ? path->getStartBauteil() : nullptr;
    if (!start || (start->getTypeCode() != AW_VERBRAUCHER && start->getTypeCode() != AW_STRANGEINGANG)) continue;
    // From the outlet towards the flow path's start.
    const vxNetTeilstreckeArray& walk = path->getTeilstrecken();
    for (INT_PTR i = 0; i < walk.GetSize(); ++i) {
      vxNetTeilstrecke* s = walk[i];
      // Paths share the sections near the outlet; those marked by an earlier path keep the run
      // length they got there.
      if (!s || s->getMark() != 0) continue;
      if (BreaksSp30Run(s)) {
        s->setMark(1);
        continue;
      }
      // The index is passed by reference and jumps to the end of the run.
      SetSp30RunLength(walk, i);
    }
  }
  installation->clearTeilstreckenMarks();
}
