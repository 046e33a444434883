// SNiP peak flows: the α tables (read from "Calculation\SNiP_Alpha.txt"), the persons of the usage
// units on the sections and the total, hot and cold peak flows of the sections.
#include "demand/SnipPeakFlow.h"

#include <netframework/vxReportUtil.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>

#include "ModuleText.h"
#include "demand/SnipDataFiles.h"
#include "demand/SnipGebaeude.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "sizing/PartialFlux.h"
#include "TwReportLevels.h"

namespace {

// SingleConsumerFlows uses this α without a table lookup; it makes the factor 5 · α equal to 1.
constexpr double kAlphaOneFixture = 0.2;  // α below N · P = 0.015
constexpr double kProductMax = 2000.0;    // last point of the N · P table
constexpr double kSecondsPerHour = 3600.0;
constexpr double kLitre = 0.001;    // m³/s per l/s
constexpr int32_t kConsumer = 107;  // component type codes
constexpr int32_t kWallPlate = 113;
constexpr int32_t kEndCap = 111;
constexpr int32_t kSpecialBuilding = TWPartialFluxFilter::Sondergebaeude;
// Masks of the partial flows: simultaneous and taken into account, warm / cold.
constexpr int32_t kConsidered = PF_GLEICHZEITIG | PF_BERUECKSICHTIGT;
constexpr int32_t kWarmConsidered = kConsidered | PF_WARM;
constexpr int32_t kColdConsidered = kConsidered | PF_KALT;

// The usage units registered by building type (rebuilt by AssignSnipPersons).
std::multimap<int32_t, int32_t>& UnitsByBuildType() {
  // Shared state between AssignSnipPersons, which refills it, and GetSectionPersons, which reads
  // it. The key is the building type and the value a unit index; a multimap, because several units
  // can have the same type.
  static std::multimap<int32_t, int32_t> units;
  return units;
}

bool Supported(const SnipPeakFlowRun& run, int32_t type, bool report) {
  // A callback in the run takes precedence over the fixed range. Without one, the report flag has
  // no effect and an unsupported type is passed over silently.
  return run.isSupported ? run.isSupported(type, report) : IsSnipBuildTypeSupported(type);
}

double SimultaneityFactor(const vxNetTeilstrecke& section) {
  const float percent = section.getSectionValues().simultaneity;
  // The section holds a percentage, so 60 gives 0.6. Zero or less counts as not set and gives 1.0;
  // otherwise such a section would lose its special-building flows.
  return percent > 0.0f ? percent / 100.0 : 1.0;
}

CString BuildingName(int32_t type) {
  CString name;
  GetBuildTypeName(name, type, false);
  return name;
}

// The consumer whose own flows replace the fixture flows: the section's last component, or the first
// consumer connected to a wall plate ending the section.
const TwVerbraucher* EndConsumer(const vxNetTeilstrecke& section) {
  const INT_PTR count = section.getBauteilCount();
  vxNetBauteil* last = count > 0 ? section.getBauteilAt(count - 1) : nullptr;
  if (!last) return nullptr;
  if (last->getTypeCode() == kConsumer) return dynamic_cast<const TwVerbraucher*>(last);
  if (last->getTypeCode() != kWallPlate) return nullptr;
  // The first connected component with the consumer code decides; further consumers on the same
  // wall plate are not looked at.
  for (int i = 0; i < last->getAnschlussCount(); ++i) {
    vxNetBauteil* other = nullptr;
    if (last->getConnectedBauteil(i, other) && other && other->getTypeCode() == kConsumer)
      return dynamic_cast<const TwVerbraucher*>(other);
  }
  return nullptr;
}

// Stores P and α of a section for the reports.
void KeepValues(vxNetTeilstrecke& section, const double p[3], const double alpha[3]) {
  double* values = section.getUsageUnitData().values;
  // Both arrays must come in the order total, hot, cold, because the loop index is added to the
  // first enum value of each group. The two peak-flow slots behind them are not written here.
  for (int i = 0; i < 3; ++i) {
    values[kSnipPTotal + i] = p[i];
    values[kSnipAlphaTotal + i] = alpha[i];
  }
}

// A section of one consumer: α 0.2 and the fixture flow of its building type for each medium it draws.
SnipPeakFlows SingleConsumerFlows(vxNetTeilstrecke& section) {
  const FluxContainer& flows = section.getPartialFlows();
  // The cold entry decides the building type; the warm one is used when the section has no cold
  // partial flow.
  const PartialFlux* entry = flows.findByFlags(PF_KALT);
  if (!entry) entry = flows.findByFlags(PF_WARM);
  SNiP_GebaudeDaten data;
  if (entry) GetSnipGebaeudeDaten(entry->buildType, data);
  const double p[3] = {0.0, 0.0, 0.0};
  const double alpha[3] = {kAlphaOneFixture, kAlphaOneFixture, kAlphaOneFixture};
  KeepValues(section, p, alpha);
  // With α = 0.2 the formula 5 · q0 · α gives q0 itself, so the fixture flow is just converted:
  // 0.2 l/s becomes 0.0002 m³/s. The total stays at one q even when both media are drawn.
  const double q = data.q0Single * kLitre;
  return {q, flows.hasFlags(kWarmConsidered) ? q : 0.0, flows.hasFlags(kColdConsidered) ? q : 0.0};
}

}  // namespace

bool IsSnipBuildTypeSupported(int32_t t) { return t == 0 || (t >= 200 && t <= 419); }

// Needs AssignSnipPersons to have run for the same sections. Units of the type that do not lie on
// the section are skipped: with units 0 and 3 registered to the type and the section holding unit
// 0 with 4 persons and unit 2 with 5, the sum is 4. A result of 0 makes GetSnipSectionPeakFlows
// fall back to the tapping points.
int32_t GetSectionPersons(vxNetTeilstrecke& section, int32_t buildType) {
  const auto& persons = section.getUsageUnitData().counts;
  int32_t sum = 0;
  const auto range = UnitsByBuildType().equal_range(buildType);
  for (auto it = range.first; it != range.second; ++it) {
    const auto found = persons.find(it->second);
    if (found != persons.end()) sum += found->second;
  }
  return sum;
}

void AssignSnipPersons(const SnipPeakFlowRun& run) {
  for (vxNetTeilstrecke* section : run.sections)
    if (section) section->getUsageUnitData().counts.clear();
  UnitsByBuildType().clear();
  // One flag per unit keeps a unit from being registered again by its further flow paths; a second
  // entry would make GetSectionPersons add its persons twice. The first path with partial flows
  // fixes the unit's building type.
  std::vector<bool> registered(run.unitUsers.size(), false);
  for (vxNetFliessweg* path : run.paths) {
    if (!path || !path->getEndBauteil() || path->getEndBauteil()->getTypeCode() == kEndCap) continue;
    vxNetTeilstrecke* last = path->getTeilstreckenCount() > 0 ? path->lastTeilstrecke() : nullptr;
    if (!last) continue;
    const int32_t idx = last->getNutzungseinheitIndex();
    // The index comes from the section and may be negative or beyond the run's list; such a path
    // contributes no persons.
    if (idx < 0 || size_t(idx) >= run.unitUsers.size()) continue;
    const FluxContainer& flows = last->getPartialFlows();
    if (!registered[size_t(idx)] && !flows.isEmpty()) {
      UnitsByBuildType().emplace(flows.getAt(0)->buildType, idx);
      registered[size_t(idx)] = true;
    }
    // The persons are set by unit index, not added. Three taps of one unit with 4 persons that
    // share a section therefore leave 4 there, not 12, while different units on a shared section
    // keep separate entries.
    for (INT_PTR i = path->getTeilstreckenCount() - 1; i >= 0; --i)
      if (vxNetTeilstrecke* section = path->getTeilstreckeAt(i))
        section->getUsageUnitData().counts[idx] = run.unitUsers[size_t(idx)];
  }
}

void CheckSnipBuildingData(vxNetAnlage* anlage, const SnipPeakFlowRun& run) {
  std::vector<int32_t> types;
  // Keeps each type once, so that a type used by many paths is reported once.
  const auto add = [&types](int32_t t) {
    if (std::find(types.begin(), types.end(), t) == types.end()) types.push_back(t);
  };
  if (const C1988Config* settings = GetModuleSettings()) add(settings->buildingType);
  for (vxNetFliessweg* path : run.paths) {
    if (!path || !path->getEndBauteil() || path->getTeilstreckenCount() == 0) continue;
    if (const vxNetTeilstrecke* last = path->getTeilstreckeAt(path->getTeilstreckenCount() - 1))
      add(last->getSectionValues().buildingType);
  }
  // Runs backwards, so the type from the settings, which was added first, is reported last.
  for (auto it = types.rbegin(); it != types.rend(); ++it) {
    SNiP_GebaudeDaten data;
    if (!GetSnipGebaeudeDaten(*it, data)) {
      CString text;
      text.Format(Translate(L"Unter dem Gebäudetyp \"%s\" sind nicht alle notwendigen Daten für die Ermittlung der "
                            L"Spitzendurchflüsse vorhanden."),
                  BuildingName(*it).GetString());
      ReportTo(kReportError, kLevelFirst, Translate(L"Spitzendurchflüsse in Gebäudetyp nicht verfügbar"), text,
               {.installation = anlage});
    }
    // The result is not needed; the call is made so that the run's callback can report an
    // unsupported type.
    Supported(run, *it, true);
  }
}

SnipPeakFlows GetSnipSectionPeakFlows(vxNetAnlage* anlage, vxNetTeilstrecke& section, const SnipPeakFlowRun& run) {
  const FluxContainer& flows = section.getPartialFlows();
  // A section with nothing but a fire-fighting entry has no SNiP flow. CalculatePeakFlowsSnip adds
  // the fire-fighting flow afterwards, and the P and α values of the section are left as they are.
  if (flows.getCount() == 1 && flows.sumLoeschwasserCount() > 0) return {};
  if (section.getBauteilCount() == 1 && section.getBauteilAt(0) && section.getBauteilAt(0)->getTypeCode() == kConsumer)
    return SingleConsumerFlows(section);

  const int32_t nCold = flows.sumUnitCount(kColdConsidered);
  const int32_t nHot = flows.sumUnitCount(kWarmConsidered);
  // The larger count, not the sum, because a tapping point with both media would otherwise count
  // twice: 10 cold and 6 hot give 10.
  const int32_t nTotal = std::max(nCold, nHot);
  CArray<int32_t, int32_t> types;
  flows.collectBuildTypes(types, kConsidered);

  // The end consumer's own flows (m³/s; -1 not set).
  double qColdOwn = -1.0, qHotOwn = -1.0;
  if (const TwVerbraucher* consumer = EndConsumer(section)) {
    const auto& tec = consumer->getTecDaten();
    if (section.getMedium() == 1)
      qColdOwn = consumer->durchflussKalt > 0.0f ? consumer->durchflussKalt : (tec.qkw > 0.0f ? tec.qkw : -1.0);
    else
      qHotOwn = consumer->durchflussWarm > 0.0f ? consumer->durchflussWarm : (tec.qww > 0.0f ? tec.qww : -1.0);
  }

  // For each medium, np sums N · P over the building types and w sums N · P · q0. The mean P and
  // the mean q0 of the section are formed from them after the loop.
  double npCold = 0.0, npHot = 0.0, npTotal = 0.0, wCold = 0.0, wHot = 0.0, wTotal = 0.0;
  for (INT_PTR i = 0; i < types.GetSize(); ++i) {
    const int32_t t = types[i];
    if (!Supported(run, t, false)) continue;
    const int32_t nc = flows.sumCountOfType(t, kColdConsidered);
    const int32_t nh = flows.sumCountOfType(t, kWarmConsidered);
    const int32_t nt = std::max(nc, nh);
    int32_t persons = GetSectionPersons(section, t);
    // Without persons from usage units, one person per tapping point is assumed, as the note in
    // CalculatePeakFlowsSnip tells the user.
    if (persons <= 0) persons = nt;
    SNiP_GebaudeDaten data;
    GetSnipGebaeudeDaten(t, data);
    if (flows.hasFlags(kWarmConsidered) && data.quHrHot <= 0.0) {
      CString text;
      text.Format(Translate(L"Das Netz enthält Warmwasser-Leitungen obwohl ein Gebäudetyp (%s) ohne Warmwasser "
                            L"vereinbart wurde."),
                  BuildingName(t).GetString());
      ReportTo(kReportError, kLevelFirst, Translate(L"Gebäudetyp ohne Warmwasser vereinbart"), text,
               {.installation = anlage});
    }
    const double hrHot = data.quHrHot;
    // The cold hourly use is the total less the hot one, held at 0 when the hot value is the
    // larger.
    const double hrCold = data.quHrTot - data.quHrHot > 0.0 ? data.quHrTot - data.quHrHot : 0.0;
    const double hrTotal = nc > 0 && nh > 0 ? hrHot + hrCold : nc > 0 ? hrCold : nh > 0 ? hrHot : 0.0;
    // The consumer's own flow is in m³/s and q0Single in l/s; the division brings both to l/s
    // before they enter the probability.
    const double q0Hot = qHotOwn > 0.0 ? qHotOwn / kLitre : data.q0Single;
    const double q0Cold = qColdOwn > 0.0 ? qColdOwn / kLitre : data.q0Single;
    const double q0Total = nc > 0 && nh > 0 ? data.q0Tot : nh > 0 ? q0Hot : nc > 0 ? q0Cold : 0.0;
    // P = persons · hourly use / (3600 · q0 · N). 20 persons with 10 l/h on 10 fixtures of 0.2 l/s
    // give 200 / 7200 = 0.028. The test avoids a division by zero when a medium has no fixtures or
    // no q0.
    const auto probability = [persons](double hourly, double q0, int32_t n) {
      return n * q0 > 0.0 ? persons * hourly / (kSecondsPerHour * q0 * n) : 0.0;
    };
    const double pc = probability(hrCold, q0Cold, nc);
    const double ph = probability(hrHot, q0Hot, nh);
    const double pt = probability(hrTotal, q0Total, nt);
    npCold += nc * pc;
    npHot += nh * ph;
    npTotal += nt * pt;
    wCold += nc * pc * q0Cold;
    wHot += nh * ph * q0Hot;
    wTotal += nt * pt * q0Total;
  }

  const double p[3] = {nTotal > 0 ? npTotal / nTotal : 0.0, nHot > 0 ? npHot / nHot : 0.0,
                       nCold > 0 ? npCold / nCold : 0.0};
  CPeakFlowTable& table = GetPeakFlowTable();
  const double alpha[3] = {GetSnipAlpha(table, nTotal, p[0]), GetSnipAlpha(table, nHot, p[1]),
                           GetSnipAlpha(table, nCold, p[2])};
  // The block reports and changes no value; hot and cold are not tested separately.
  if (nTotal * p[0] > kProductMax) {
    CString text;
    text.Format(Translate(L"Der maximale Tabellenwert zur Berechnug des Spitzendurchflusses von %.1f wurde bei der "
                          L"Berechnung der Alpha-Werte überschritten. \nEs wird mit dem Maximalwert gerechnet."),
                kProductMax);
    ReportTo(kReportWarning, kTwLevelHint, Translate(L"Maximaler Tabellenwert überschritten"), text,
             {.installation = anlage});
  }
  // The mean q0 is weighted with N · P, so types in heavier use count more: N · P of 1 at 0.2 l/s
  // and 3 at 0.3 l/s give 1.1 / 4 = 0.275 l/s.
  const double q0Total = npTotal > 0.0 ? wTotal / npTotal : 0.0;
  const double q0Hot = npHot > 0.0 ? wHot / npHot : 0.0;
  const double q0Cold = npCold > 0.0 ? wCold / npCold : 0.0;
  KeepValues(section, p, alpha);
  SnipPeakFlows result;
  result.total = 5.0 * q0Total * alpha[0] * kLitre;
  // An own flow of the end consumer replaces the result for its medium; the total is still taken
  // from the formula.
  result.hot = qHotOwn > 0.0 ? qHotOwn : 5.0 * q0Hot * alpha[1] * kLitre;
  result.cold = qColdOwn > 0.0 ? qColdOwn : 5.0 * q0Cold * alpha[2] * kLitre;
  return result;
}

void CalculatePeakFlowsSnip(vxNetAnlage* anlage, const SnipPeakFlowRun& run, std::vector<SnipPeakFlows>& results) {
  // One entry per section, in the run's order. A null section keeps its zeros, so the caller can
  // match results to sections by index.
  results.assign(run.sections.size(), SnipPeakFlows());
  if (run.unitUsers.empty() && GetNetContainer())
    ReportTo(kReportNote, kLevelSecond, Translate(L"Keine Nutzungseinheiten definiert"),
             Translate(L"Es wurden keine Nutzungseinheiten definiert. \nDie Berechnung erfolgt unter der Annahme "
                       L"Anzahl Personen = Anzahl Entnahmestellen"),
             {.installation = anlage});
  // Must come before the section loop, which reads the persons and the unit registration through
  // GetSectionPersons.
  AssignSnipPersons(run);
  CheckSnipBuildingData(anlage, run);
  const C1988Config* settings = GetModuleSettings();
  const bool largestType = settings && settings->peakFlowLargestBuildingType != 0;
  for (size_t i = 0; i < run.sections.size(); ++i) {
    vxNetTeilstrecke* section = run.sections[i];
    if (!section) continue;
    SnipPeakFlows q = GetSnipSectionPeakFlows(anlage, *section, run);
    const FluxContainer& flows = section->getPartialFlows();
    const double e = SimultaneityFactor(*section);
    double special = 0.0, specialHot = 0.0, specialCold = 0.0;
    if (largestType) {
      specialHot = flows.sumWarmFlow(PF_GLEICHZEITIG | PF_BERUECKSICHTIGT);
      specialCold = flows.sumColdFlow(PF_GLEICHZEITIG | PF_BERUECKSICHTIGT);
      special = specialHot + specialCold;
    } else {
      special = flows.sumSpecialFlow2(kConsidered);
      specialHot = flows.sumSpecialFlow2(kWarmConsidered);
      specialCold = flows.sumSpecialFlow2(kColdConsidered);
    }
    // A section with special buildings alone takes their flow instead of the SNiP result; a mixed
    // section adds it. At 50 % simultaneity a special flow of 0.002 m³/s counts as 0.001.
    if (flows.allOfBuildType(kSpecialBuilding)) {
      q = {e * special, e * specialHot, e * specialCold};
    } else if (flows.hasBuildType(kSpecialBuilding)) {
      q.total += e * special;
      q.hot += e * specialHot;
      q.cold += e * specialCold;
    }
    // Continuous flows are added after the simultaneity factor, so it does not reduce them.
    q.total += flows.sumContinuousFlow(0);
    q.hot += flows.sumContinuousFlow(1);
    q.cold += flows.sumContinuousFlow(2);
    results[i] = {flows.getLoeschwasserFlow() + q.total, q.hot, q.cold};
  }
}
