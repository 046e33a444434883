// Installation results of a circulation and its technical summary.
#include "demand/ZirkAnlageErgebnis.h"

#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <netframework/ResultFiles.h>
#include <netframework/TextHelpers.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

#include "netmodel/TwBauteile.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/NetLookups.h"
#include "potablenet/WaterProperties.h"
#include "sizing/CalculationState.h"

namespace {

// Gathers a circulation installation's results after a calculation and turns them into summary
// text lines. CollectZirkAnlageErgebnis walks the flow paths and both section lists, adds up
// losses, lengths, volumes and heat flows in the installation's own record, and in a stage run
// copies that record to the stage's. WriteZirkZusammenfassung reads the finished record, so it has
// to run after the collection. Both take the stage from ActiveStage, which depends on the current
// calculation case. The getters below select the record matching stage and operating mode, and the
// Find functions search the installations of the current network. Temperatures are kept in kelvin,
// so stage settings given in °C are shifted by this constant.
constexpr double kCelsiusZero = 273.15;

// The installation's active lowered-operation stage (1 or 2); 0 outside case 3 or without one.
int ActiveStage(const vxZirkAnlage& installation) {
  if (CurrentCalculationCase() != kCalcLoweredTemperature || !installation.hasUfcData()) return 0;
  int stage = 0;
  double temperature = 0.0, spread = 0.0;
  installation.getUfcSettings(stage, temperature, spread);
  // Any stage value other than 1 or 2 counts as no stage, so callers can treat a nonzero result as
  // a valid choice between the two stage records.
  return stage == 1 || stage == 2 ? stage : 0;
}

// The installation record of a stage (1, 2) when the installation has one, else its own.
const CZirkAnlageErgebnis& RecordOf(vxZirkAnlage& installation, int stage) {
  // Falls through to the installation's own record when no stage data exist, so the returned
  // reference is valid for every stage value.
  if (stage == 1 || stage == 2)
    if (vxZirkAnlage::UFCData* data = installation.getUFCData(false)) return stage == 1 ? data->stufe1 : data->stufe2;
  return installation.getErgebnis();
}

// The flow path's record; the stage's in a stage run.
const CZirkFliesswegErgebnis* PathRecord(vxNetFliessweg& path, int stage) {
  // Two things can be absent, the path's stage data and the record of this stage in them. Either
  // case falls back to the path's own record, which may itself be null, so callers check the
  // result.
  if (stage == 1 || stage == 2)
    if (vxNetFliessweg::UFCData* data = path.getUFCData(false))
      if (const CZirkFliesswegErgebnis* r =
              stage == 1 ? data->getStufe1Ergebnis(false) : data->getStufe2Ergebnis(false))
        return r;
  return path.getZirkErgebnis();
}

// One section with an inliner is enough to count the whole path. Sections without a circulation
// record are passed over.
bool PathHasInliner(const vxNetFliessweg& path) {
  for (INT_PTR i = 0; i < path.getTeilstreckenCount(); ++i) {
    const vxNetTeilstrecke* s = path.getTeilstreckeAt(i);
    if (s && s->getZirkErgebnis() && s->getZirkErgebnis()->inliner) return true;
  }
  return false;
}

// Adds a section's length, volume, heat losses and special components to the sums.
void AddSection(const vxNetTeilstrecke& section, double& length, double& volume, double& normalHeat,
                double& disinfectionHeat, CZirkAnlageErgebnis& r) {
  // Dereferenced without a check, so callers must skip sections that have no circulation record;
  // both loops in CollectZirkAnlageErgebnis do.
  const CZirkErgebnis& results = *section.getZirkErgebnis();
  const double l = section.getLength();
  length += l;
  // Length times flow area gives m³: 10 m of pipe with 0.0002 m² hold 0.002 m³, which the summary
  // shows as 2 l after its factor of 1000.
  volume += l * section.getDimension().getFlowArea();
  // Each loss is added twice on purpose: here to the installation's total, and below to the share
  // passed by the caller (supply or circulation). With 300 W of circulation and 500 W of supply
  // the total comes to 800 W, so the two shares add up to the total.
  r.normal.heatFlow += results.normal.heatLoss;
  r.disinfection.heatFlow += results.disinfection.heatLoss;
  normalHeat += results.normal.heatLoss;
  disinfectionHeat += results.disinfection.heatLoss;
  for (INT_PTR i = 0; i < section.getBauteilCount(); ++i) {
    const vxNetBauteil* c = section.getBauteilAt(i);
    if (!c) continue;
    if (c->getTypeCode() == BT_RUECKFLUSSVERHINDERER) ++r.backflowPreventers;
    if (c->getTypeCode() == BT_RADIATOR) ++r.radiators;
  }
}

// The installation's own figures as an ordinary installation's sizing keeps them for its report:
// the draw-off flow paths and circulated supply sections it serves, their length and volume as hot
// (cold for a cold-water circulation) water, the circulation's, and the DN range of both.
void KeepDesignSummary(vxZirkAnlage& installation) {
  // Lengths and volumes are taken from the installation's record and not summed again, so this
  // must run after CollectZirkAnlageErgebnis has filled them.
  const CZirkAnlageErgebnis& r = installation.getErgebnis();
  vxNetAnlage::CalculationSummary::DesignValues& d = installation.getCalculationSummary().design;
  // Starts from default values, so the hot or cold fields that are not written below keep no
  // figures from an earlier run.
  d = vxNetAnlage::CalculationSummary::DesignValues();
  // Several circulation paths can share one draw-off partner, which counts once. Three paths with
  // the partners 4, 4 and 7 give a flowPathCount of 2.
  std::vector<const vxNetFliessweg*> partners;
  vxNetFliesswegArray& paths = installation.getZirkFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    if (const vxNetFliessweg* partner = paths[i] ? paths[i]->getZirkPartner() : nullptr)
      if (std::find(partners.begin(), partners.end(), partner) == partners.end()) partners.push_back(partner);
  d.flowPathCount = static_cast<int32_t>(partners.size());
  int32_t minDn = INT_MAX, maxDn = INT_MIN;
  for (vxNetTeilstreckeArray* list : {&installation.getEntnahmeTeilstrecken(), &installation.getZirkTeilstrecken()})
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
      const vxNetTeilstrecke* s = (*list)[i];
      if (!s || !s->getZirkErgebnis()) continue;
      minDn = std::min(minDn, s->getDimension().DN);
      maxDn = std::max(maxDn, s->getDimension().DN);
      // Circulation sections contribute to the DN range only; the section and component counts
      // cover the supply side.
      if (list != &installation.getEntnahmeTeilstrecken()) continue;
      ++d.sectionCount;
      d.componentCount += static_cast<int32_t>(s->getBauteilCount());
    }
  // The references pick the hot or the cold pair of fields once, so the assignments below need no
  // further case distinction.
  float& length = installation.isWarmwasserZirkulation() ? d.hotLength : d.coldLength;
  float& volume = installation.isWarmwasserZirkulation() ? d.hotVolume : d.coldVolume;
  length = static_cast<float>(r.supplyLength);
  volume = static_cast<float>(r.supplyVolume);
  d.circulationLength = static_cast<float>(r.zirkLaenge);
  d.circulationVolume = static_cast<float>(r.zirkVolumen);
  // The limits are still at their start values when no section had a record. They become 0 before
  // the cast, because INT_MAX and INT_MIN do not fit into 16 bits.
  d.minDn = static_cast<int16_t>(minDn == INT_MAX ? 0 : minDn);
  d.maxDn = static_cast<int16_t>(maxDn == INT_MIN ? 0 : maxDn);
}

// The component's record, or its record of stage 1 or 2 when the installation has lowered-operation
// data (null when it has none). While a stage is calculated (case 3) the component's own record holds
// that stage's running values.
const CZirkErgebnis* StageRecordOf(const vxZirkAnlage& installation, vxNetBauteil* component, int stage) {
  if (!component) return nullptr;
  // Outside case 3 the stage results are read from the component's stored stage data. Within case
  // 3 the function goes on to the component's own record, which holds the values of the stage
  // being calculated.
  if ((stage == 1 || stage == 2) && installation.hasUfcData() && CurrentCalculationCase() != kCalcLoweredTemperature) {
    const vxNetBauteil::UFCData* data = component->getUFCData(false);
    return data ? data->zirk.get(stage) : nullptr;
  }
  return component->getZirkErgebnis();
}

// Chooses the component at which the returning water's temperature is read: the start component
// for hot water, the generator for cold water. GetZirkTemperaturdifferenz makes the matching
// choice between outlet and inlet, so the two must be changed together.
const CZirkErgebnis* ReferenceRecord(const vxZirkAnlage* installation, int stage) {
  if (!installation) return nullptr;
  vxNetBauteil* reference =
      installation->isWarmwasserZirkulation() ? installation->getStartBauteil() : installation->getGenerator();
  return StageRecordOf(*installation, reference, stage);
}

// Converts from the base unit to the user's target unit and appends the label. The strings go into
// Format through GetString because a variadic call needs plain character pointers; the temporaries
// live until the call has returned.
CString Unit(double value, vxUnitSetting* unit) {
  CString text;
  text.Format(L"%s %s", vxUnits::base2TargetString(value, unit).GetString(), vxUnits::getUnitLabel(unit).GetString());
  return text;
}

// The converted value without a label, for lines that show the unit once after several numbers.
CString Number(double value, vxUnitSetting* unit) { return vxUnits::base2TargetString(value, unit); }

}  // namespace

// Rebuilds the installation's result record from its paths, sections and components. Every figure
// is reset before it is gathered, so the function can be called again after a new calculation
// without adding to old sums.
void CollectZirkAnlageErgebnis(vxZirkAnlage& installation) {
  const int stage = ActiveStage(installation);
  // A stage keeps the final state of its sections and components, temperatures passed on included.
  if (stage != 0)
    for (vxNetTeilstreckeArray* list : {&installation.getZirkTeilstrecken(), &installation.getEntnahmeTeilstrecken()})
      for (INT_PTR i = 0; i < list->GetSize(); ++i)
        if (vxNetTeilstrecke* s = (*list)[i]) s->keepCirculationStage();
  // The installation's own record is also the working record of a stage run. After such a run it
  // holds the stage's figures, and the copy at the end places them in the stage record as well.
  CZirkAnlageErgebnis& r = installation.getErgebnis();
  r.worstPath = r.worstPathDisinfection = nullptr;
  r.inlinerPaths = 0;
  // The maxima start at 0 and are compared strictly, so a path without any loss does not become
  // the worst path, and of equal losses the first path stays. Losses of 12000, 15000 and 15000 Pa
  // select the second path.
  double maxNormal = 0.0, maxDisinfection = 0.0;
  // Start values that the first real figure replaces; if they are still there after the loops,
  // nothing was found, and 0 is stored instead.
  double minNormal = DBL_MAX, minDisinfection = DBL_MAX;
  double shortest = FLT_MAX, longest = FLT_MIN;
  int32_t minDn = INT_MAX, maxDn = INT_MIN;

  vxNetFliesswegArray& paths = installation.getZirkFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    if (!path) continue;
    // Inliners and path lengths are evaluated before the record check, so a path without results
    // still counts in them but not in the pressure losses.
    if (PathHasInliner(*path)) ++r.inlinerPaths;
    const double length = path->getLength();
    shortest = std::min(shortest, length);
    longest = std::max(longest, length);
    const CZirkFliesswegErgebnis* p = PathRecord(*path, stage);
    if (!p) continue;
    if (p->normal.totalLoss > maxNormal) {
      maxNormal = p->normal.totalLoss;
      r.worstPath = path;
    }
    // Disinfection has its own worst path, since its mass flows can make a different path the
    // unfavourable one.
    if (p->disinfection.totalLoss > maxDisinfection) {
      maxDisinfection = p->disinfection.totalLoss;
      r.worstPathDisinfection = path;
    }
    minNormal = std::min(minNormal, p->normal.totalLoss);
    minDisinfection = std::min(minDisinfection, p->disinfection.totalLoss);
  }
  r.normal.maxLoss = maxNormal;
  r.disinfection.maxLoss = maxDisinfection;
  r.normal.minLoss = minNormal == DBL_MAX ? 0.0 : minNormal;
  r.disinfection.minLoss = minDisinfection == DBL_MAX ? 0.0 : minDisinfection;

  // AddSection only adds, so all its targets must be 0 before the two loops.
  r.zirkLaenge = r.supplyLength = r.zirkVolumen = r.supplyVolume = 0.0;
  r.backflowPreventers = r.radiators = 0;
  for (CZirkAnlageErgebnis::Set* set : {&r.normal, &r.disinfection})
    set->heatFlow = set->heatFlowSupply = set->heatFlowCirculation = 0.0;
  const vxNetTeilstreckeArray& circulation = installation.getZirkTeilstrecken();
  for (INT_PTR i = circulation.GetSize() - 1; i >= 0; --i) {
    const vxNetTeilstrecke* s = circulation[i];
    if (!s || !s->getZirkErgebnis()) continue;
    // The DN range of this record comes from the circulation sections alone. KeepDesignSummary
    // determines a separate range that includes the supply sections.
    minDn = std::min(minDn, s->getDimension().DN);
    maxDn = std::max(maxDn, s->getDimension().DN);
    AddSection(*s, r.zirkLaenge, r.zirkVolumen, r.normal.heatFlowCirculation, r.disinfection.heatFlowCirculation, r);
  }
  const vxNetTeilstreckeArray& supply = installation.getEntnahmeTeilstrecken();
  for (INT_PTR i = supply.GetSize() - 1; i >= 0; --i) {
    const vxNetTeilstrecke* s = supply[i];
    if (!s || !s->getZirkErgebnis()) continue;
    AddSection(*s, r.supplyLength, r.supplyVolume, r.normal.heatFlowSupply, r.disinfection.heatFlowSupply, r);
  }

  // Derived from component records and not from the sums above. A missing record gives 0.
  r.normal.temperatureDifference = GetZirkTemperaturdifferenz(&installation, stage, false);
  r.disinfection.temperatureDifference = GetZirkTemperaturdifferenz(&installation, stage, true);
  // The volume flow at the start component stands for the whole installation; without a record
  // both flows are 0.
  const CZirkErgebnis* startRecord = StageRecordOf(installation, installation.getStartBauteil(), stage);
  r.normal.volumeFlow = startRecord ? startRecord->getVolumenstrom() : 0.0;
  r.disinfection.volumeFlow = startRecord ? startRecord->getVolumenstromDesinfektion() : 0.0;
  // Without paths the limits are still at their start values, so 0 is stored.
  r.shortestPath = paths.GetSize() > 0 ? shortest : 0.0;
  r.longestPath = paths.GetSize() > 0 ? longest : 0.0;
  r.minDn = minDn == INT_MAX ? 0 : minDn;
  r.maxDn = maxDn == INT_MIN ? 0 : maxDn;
  // Only an ordinary run updates the design summary, so a lowered-operation stage does not replace
  // the figures of the sizing.
  if (stage == 0) KeepDesignSummary(installation);

  // Copied last, when all fields of the record are complete; anything set on r after this point
  // would be absent from the stage record.
  if (stage != 0)
    if (vxZirkAnlage::UFCData* data = installation.getUFCData(true)) (stage == 1 ? data->stufe1 : data->stufe2) = r;
}

// The circulation installation's summary lines of the active stage.
void WriteZirkZusammenfassung(vxZirkAnlage& installation) {
  const int stage = ActiveStage(installation);
  // Each stage has its own list of lines. It is emptied first, so a repeated call replaces the
  // text and does not append to it.
  CStringArray& lines = installation.getSummaryLines(stage);
  lines.RemoveAll();
  const CZirkAnlageErgebnis& r = RecordOf(installation, stage);
  // The module profile decides whether disinfection figures appear at all; the heat flow, pump and
  // worst path blocks below all depend on this flag.
  const bool disinfection = GetModuleProfile().thermalDisinfection != 0;
  const CString hyphens = L"-----------------------------------";
  // The installation keeps kelvin; the temperature setting shows them in its unit (°C).
  const CString degrees = vxUnits::getUnitLabel(usTemperatur_K());
  const auto add = [&lines](const CString& text) { AppendLineToArray(lines, text); };
  const auto tr = [](const wchar_t* text) { return TranslateModuleText(text); };
  CString line;

  add(installation.getDisplayName());
  add(L"");
  add(tr(L"Technische Daten:"));
  add(hyphens);
  add(L"");
  add(tr(L"Netzaufbau") + L": " + tr(installation.isSymmetrisch() ? L"Symmetrisches Netz" : L"Unsymmetrisches Netz"));
  add(L"");

  // The supply temperature follows the stage, so the heading of a lowered-operation summary shows
  // that stage's temperature. The same value is used again in the pump blocks.
  const double supplyT = GetZirkVorlauftemperatur(&installation, stage, false);
  const double limitT = installation.getGrenztemperatur(-1);
  line.Format(tr(L"Wärmestrom über Rohrwandung im regulären Betrieb mit %s/%s%s: Q = %s %s"),
              Number(supplyT, usTemperatur_K()).GetString(), Number(limitT, usTemperatur_K()).GetString(),
              degrees.GetString(), Number(r.normal.heatFlow, usLeistung_W()).GetString(),
              vxUnits::getUnitLabel(usLeistung_W()).GetString());
  add(line);
  add(tr(L"Anteil Warmwasser: Q = ") + Unit(r.normal.heatFlowSupply, usLeistung_W()));
  add(tr(L"Anteil Zirkulation: Q = ") + Unit(r.normal.heatFlowCirculation, usLeistung_W()));
  add(L"");
  if (disinfection) {
    line.Format(tr(L"Wärmestrom über Rohrwandung für thermische Desinfektion mit %s/%s%s: Q = %s %s"),
                Number(installation.getGeneratorTemperatur(), usTemperatur_K()).GetString(),
                Number(installation.getGrenztemperaturEinstellung(), usTemperatur_K()).GetString(), degrees.GetString(),
                Number(r.disinfection.heatFlow, usLeistung_W()).GetString(),
                vxUnits::getUnitLabel(usLeistung_W()).GetString());
    add(line);
    add(tr(L"Anteil Warmwasser: Q = ") + Unit(r.disinfection.heatFlowSupply, usLeistung_W()));
    add(tr(L"Anteil Zirkulation: Q = ") + Unit(r.disinfection.heatFlowCirculation, usLeistung_W()));
    add(L"");
  }

  // The simulated run: steps and the final norm of each simulated set.
  for (const bool dis : {false, true}) {
    const CZirkAnlageErgebnis::Set& set = dis ? r.disinfection : r.normal;
    // A step count of 0 means that this set was not simulated, and its line is left out. The two
    // sets are tested separately, so one line can appear without the other.
    if (set.simulationSteps <= 0) continue;
    line.Format(tr(dis ? L"Zirkulationssimulation für thermische Desinfektion: %d Schritte, max. Restdruckverlust %s "
                         L"(%s)"
                       : L"Zirkulationssimulation im regulären Betrieb: %d Schritte, max. Restdruckverlust %s (%s)"),
                static_cast<int>(set.simulationSteps), Unit(set.simulationNorm, usDruckVerlust_Pa()).GetString(),
                tr(set.simulationBalanced ? L"gefunden" : L"nicht gefunden").GetString());
    add(line);
    add(L"");
  }

  const vxNetBauteil* start = installation.getStartBauteil();
  // Read directly from the component and not through StageRecordOf: a stage is active here only in
  // case 3, when the component's own record already holds the stage's values.
  const CZirkErgebnis* startRecord = start ? start->getZirkErgebnis() : nullptr;
  vxNetBauteilArray& pumps = installation.getZirkPumpen();
  for (INT_PTR i = 0; i < pumps.GetSize(); ++i) {
    vxNetBauteil* pump = pumps[i];
    // The list can contain entries that do not act as circulation pumps; they get no block.
    if (!pump || !pump->isCirculationPump()) continue;
    const int type = pump->getTypeCode();
    // A water heater or cooler can itself be listed as the circulation pump. Its volume flow is
    // then taken from the start component's record, while other pumps use their own.
    const CZirkErgebnis* flowRecord =
        type == BT_WASSERERWAERMER || type == BT_WASSERKUEHLER ? startRecord : pump->getZirkErgebnis();
    // Writes flow and head for one operating mode and is called once or twice per pump. The
    // required head is the total loss of the path that the pump is designed for in that mode,
    // which can differ between normal operation and disinfection. A missing record or design path
    // prints 0 instead of dropping the line.
    const auto block = [&](bool dis) {
      const double volumeFlow =
          flowRecord ? (dis ? flowRecord->getVolumenstromDesinfektion() : flowRecord->getVolumenstrom()) : 0.0;
      const vxNetFliessweg* design = pump->getDesignFliessweg(dis);
      const CZirkFliesswegErgebnis* p = design ? design->getZirkErgebnis() : nullptr;
      const double head = p ? (dis ? p->disinfection.totalLoss : p->normal.totalLoss) : 0.0;
      add(tr(L"Pumpenförderstrom: ") + Unit(volumeFlow, usVolumenStrom_m3s()));
      add(tr(L"Pumpendruck:       ") + Unit(head, usDruckVerlust_Pa()));
    };
    add(L"");
    line.Format(tr(L"Zirkulationspumpe Nr. %ld:"), static_cast<long>(pump->getNumber()));
    add(line);
    add(L"");
    line.Format(tr(L"Ergebnisse im regulären Betrieb mit %s/%s %s:"), Number(supplyT, usTemperatur_K()).GetString(),
                Number(limitT, usTemperatur_K()).GetString(), degrees.GetString());
    add(line);
    block(false);
    if (disinfection) {
      add(L"");
      line.Format(tr(L"Ergebnisse für thermische Desinfektion mit %s/%s %s:"),
                  Number(installation.getGeneratorTemperatur(), usTemperatur_K()).GetString(),
                  Number(installation.getGrenztemperaturEinstellung(), usTemperatur_K()).GetString(),
                  degrees.GetString());
      add(line);
      block(true);
    }
  }

  add(L"");
  add(tr(L"Die Zirkulationsanlage enthält insgesamt:"));
  add(hyphens);
  // These counts are the sizes of the circulation lists, so they include entries without results,
  // unlike the sums of lengths and volumes.
  line.Format(tr(L" - %d Fließwege"), static_cast<int>(installation.getZirkFliesswege().GetSize()));
  add(line);
  line.Format(tr(L" - %d Teilstrecken"), static_cast<int>(installation.getZirkTeilstrecken().GetSize()));
  add(line);
  line.Format(tr(L" - %d Bauteile"), static_cast<int>(installation.getZirkBauteile().GetSize()));
  add(line);
  add(L"");
  add(tr(L"Summe der Rohrlängen:"));
  add(hyphens);
  // The first line covers supply and circulation together and the second the circulation part of
  // it, so the two must not be added. With 40 m of supply and 25 m of circulation they read 65 m
  // and 25 m.
  add(tr(L" - WW und Zirkulation: ") + Unit(r.supplyLength + r.zirkLaenge, usLeitungslaenge_m()));
  add(tr(L" - Zirkulation: ") + Unit(r.zirkLaenge, usLeitungslaenge_m()));
  add(L"");
  add(tr(L"min./max. Fließweglängen :"));
  add(hyphens);
  line.Format(tr(L" - von %s bis %s %s"), Number(r.shortestPath, usLeitungslaenge_m()).GetString(),
              Number(r.longestPath, usLeitungslaenge_m()).GetString(),
              vxUnits::getUnitLabel(usLeitungslaenge_m()).GetString());
  add(line);
  add(L"");
  add(tr(L"min. und max. Nennweiten:"));
  add(hyphens);
  line.Format(tr(L" - von %s bis %s"), Unit(r.minDn, usNormDurchmesser_DN()).GetString(),
              Unit(r.maxDn, usNormDurchmesser_DN()).GetString());
  add(line);
  add(L"");
  add(tr(L"Anzahl spezieller Bauteile"));
  add(hyphens);
  line.Format(tr(L" - Anzahl Pumpen: %d "), installation.countZirkulationspumpen());
  add(line);
  line.Format(tr(L" - Anzahl Strangregulierventile: %d"), static_cast<int>(installation.getStrangventile().GetSize()));
  add(line);
  line.Format(tr(L" - Anzahl Rückflussvehinderer: %d"), r.backflowPreventers);
  add(line);
  // Radiators and pipe-in-pipe systems are listed only when there are some; the other component
  // counts are printed even when they are 0.
  if (r.radiators > 0) {
    line.Format(tr(L" - Anzahl Heizkörper: %d"), r.radiators);
    add(line);
  }
  if (r.inlinerPaths > 0 && GetModuleProfile().inlinerCirculation) {
    line.Format(tr(L" - Anzahl Rohr-in-Rohr Systeme: %d"), r.inlinerPaths);
    add(line);
  }
  add(L"");
  add(tr(L"Anlagenvolumen (Rohrleitungen)"));
  add(hyphens);
  // The record holds m³ and the unit setting expects litres, hence the factor of 1000.
  add(tr(L" - Volumen (WW/Z): ") + Unit(1000.0 * (r.zirkVolumen + r.supplyVolume), usSpeicherVolumen_l()) + L" ");
  add(tr(L" - Volumen (Z): ") + Unit(1000.0 * r.zirkVolumen, usSpeicherVolumen_l()) + L" ");
  add(L"");
  // Null when no path had a loss above 0; the whole block is then left out. The disinfection line
  // is nested here, so it appears only along with the normal one.
  if (r.worstPath) {
    add(tr(L"Ungünstigster Fließweg:"));
    add(hyphens);
    line.Format(tr(L" - Fließweg Nr. %d"), static_cast<int>(r.worstPath->getNumber()));
    add(line);
    if (r.worstPathDisinfection && disinfection) {
      line.Format(tr(L" - Fließweg Nr. %d (th. Desinfektion)"), static_cast<int>(r.worstPathDisinfection->getNumber()));
      add(line);
    }
  }
}

// Volume flow divided by flow area, with the operating mode taken from the current view and not
// from a parameter. A flow of 0.0001 m³/s through 0.0002 m² gives 0.5 m/s. A dimension without
// area gives 0, which avoids the division.
double GetZirkFliessgeschwindigkeit(const CZirkErgebnis& results, const CRohrDimension& dimension) {
  const double area = dimension.getFlowArea();
  if (area <= 0.0) return 0.0;
  return (IsZirkDesinfektionView() ? results.getVolumenstromDesinfektion() : results.getVolumenstrom()) / area;
}

// Supply temperature in kelvin from one of three sources: the generator's temperature for
// disinfection whatever the stage, the installation's setting for normal operation, or the stage's
// option set.
double GetZirkVorlauftemperatur(const vxZirkAnlage* installation, int stage, bool disinfection) {
  if (!installation) return 0.0;
  if (disinfection) return installation->getGeneratorTemperatur();
  if (!installation->hasUfcData() || stage <= 0) return installation->getVorlauftemperatur(-1);
  bool on = false;
  double temperature = 0.0, spread = 0.0;
  installation->getUfcOptionSet(stage, on, temperature, spread);
  // The stage stores a temperature in °C and a spread, and their sum is the supply temperature: 50
  // °C with a spread of 5 K gives 50 + 273.15 + 5 = 328.15 K. The spread is a difference and needs
  // no shift of its own. The on flag does not influence the result.
  return temperature + kCelsiusZero + spread;
}

double GetZirkTemperaturdifferenz(const vxZirkAnlage* installation, int stage, bool disinfection) {
  // Also null for a null installation, so the check below covers the later use of the pointer.
  const CZirkErgebnis* record = ReferenceRecord(installation, stage);
  if (!record) return 0.0;
  const bool warm = installation->isWarmwasserZirkulation();
  const CZirkErgebnis::Set& set = disinfection ? record->disinfection : record->normal;
  // Must match the component chosen in ReferenceRecord: hot water is read at the outlet of the
  // start component, cold water at the inlet of the generator.
  const double returnT = warm ? set.outletTemperature : set.inletTemperature;
  return GetZirkVorlauftemperatur(installation, stage, disinfection) - returnT;
}

double GetZirkAnlageMassenstrom(const vxZirkAnlage* installation, int stage, bool disinfection) {
  // The mass flow at the start component is taken as that of the installation. Without an
  // installation, a start component or a stage record the result is 0.
  const CZirkErgebnis* record =
      installation ? StageRecordOf(*installation, installation->getStartBauteil(), stage) : nullptr;
  if (!record) return 0.0;
  return disinfection ? record->disinfection.massFlow : record->normal.massFlow;
}

double GetZirkMaxDruckverlust(vxZirkAnlage* installation, int stage, bool disinfection) {
  if (!installation) return 0.0;
  // Without lowered-operation data the stage is forced to 0, so the installation's own record is
  // read whatever stage the caller asks for.
  const CZirkAnlageErgebnis& r = RecordOf(*installation, installation->hasUfcData() ? stage : 0);
  return disinfection ? r.disinfection.maxLoss : r.normal.maxLoss;
}

double GetZirkMinimaltemperatur(const vxZirkAnlage& installation, bool disinfection) {
  // Stays at DBL_MAX when no component has a record, so callers must be ready for that value as
  // the sign that there is no temperature.
  double lowest = DBL_MAX;
  for (const vxNetBauteilArray* list : {&installation.getZirkBauteile(), &installation.getEntnahmeBauteile()})
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
      const CZirkErgebnis* r = (*list)[i] ? (*list)[i]->getZirkErgebnis() : nullptr;
      if (!r) continue;
      const CZirkErgebnis::Set& set = disinfection ? r->disinfection : r->normal;
      // Inlet and outlet are both compared, because the colder end of a component depends on
      // whether the water loses or gains heat in it.
      lowest = std::min({lowest, set.inletTemperature, set.outletTemperature});
    }
  return lowest;
}

namespace {

// Asks each circulation installation of the current network in order; the first that answers wins.
template <class T, class Ask>
bool FindInZirkAnlagen(T*& found, vxZirkAnlage*& installation, Ask ask) {
  vxNetContainer* net = GetNetContainer();
  if (!net) return false;
  vxZirkAnlageArray& installations = net->getZirkAnlagen();
  for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
    vxZirkAnlage* z = installations[i];
    // The search writes to a local pointer, and the caller's variables are set only after a hit.
    // When nothing is found, or no network is loaded, they keep their earlier values, so callers
    // must check the return value.
    T* hit = nullptr;
    if (z && ask(*z, hit)) {
      found = hit;
      installation = z;
      return true;
    }
  }
  return false;
}

}  // namespace

// The six lookups from here on differ only in the installation method they pass on. They return
// the installation along with the object, because the object alone does not tell which circulation
// it was found in.
bool FindZirkFliesswegByBauteilId(const CString& id, vxNetFliessweg*& path, vxZirkAnlage*& installation) {
  return FindInZirkAnlagen(path, installation,
                           [&](vxZirkAnlage& z, vxNetFliessweg*& hit) { return z.findFliesswegByBauteilId(id, hit); });
}

// If a number occurs in more than one installation, the first in network order answers; a caller
// who means a particular installation has to ask that one directly.
bool FindZirkFliessweg(int32_t number, vxNetFliessweg*& path, vxZirkAnlage*& installation) {
  return FindInZirkAnlagen(path, installation,
                           [&](vxZirkAnlage& z, vxNetFliessweg*& hit) { return z.findFliessweg(number, hit); });
}

bool FindZirkTeilstreckeByBauteilId(const CString& id, vxNetTeilstrecke*& section, vxZirkAnlage*& installation) {
  return FindInZirkAnlagen(section, installation, [&](vxZirkAnlage& z, vxNetTeilstrecke*& hit) {
    return z.findTeilstreckeByBauteilId(id, hit);
  });
}

bool FindZirkTeilstrecke(int32_t number, vxNetTeilstrecke*& section, vxZirkAnlage*& installation) {
  return FindInZirkAnlagen(section, installation,
                           [&](vxZirkAnlage& z, vxNetTeilstrecke*& hit) { return z.findTeilstrecke(number, hit); });
}

bool FindZirkBauteilById(const CString& id, vxNetBauteil*& component, vxZirkAnlage*& installation) {
  return FindInZirkAnlagen(component, installation,
                           [&](vxZirkAnlage& z, vxNetBauteil*& hit) { return z.findBauteilById(id, hit); });
}

bool FindZirkBauteil(int32_t number, vxNetBauteil*& component, vxZirkAnlage*& installation) {
  return FindInZirkAnlagen(component, installation,
                           [&](vxZirkAnlage& z, vxNetBauteil*& hit) { return z.findBauteil(number, hit); });
}

// Finds the owner by comparing pointers, so a copy of a section is not recognised. Circulation and
// supply sections are both searched. The installations are visited from last to first, so for a
// section listed in several of them the last one is returned, contrary to the order of the lookups
// above.
vxZirkAnlage* FindZirkAnlageOfTeilstrecke(const vxNetTeilstrecke* section) {
  vxNetContainer* net = GetNetContainer();
  if (!net || !section) return nullptr;
  vxZirkAnlageArray& installations = net->getZirkAnlagen();
  for (INT_PTR i = installations.GetSize() - 1; i >= 0; --i) {
    vxZirkAnlage* z = installations[i];
    if (!z) continue;
    for (const vxNetTeilstreckeArray* list : {&z->getZirkTeilstrecken(), &z->getEntnahmeTeilstrecken()})
      for (INT_PTR j = 0; j < list->GetSize(); ++j)
        if ((*list)[j] == section) return z;
  }
  return nullptr;
}

// A null section or path gives false, so callers can pass on the result of a failed lookup without
// checking it.
bool IsTeilstreckeInFliessweg(const vxNetTeilstrecke* section, const vxNetFliessweg* path) {
  return section && path && path->containsTeilstrecke(section);
}
