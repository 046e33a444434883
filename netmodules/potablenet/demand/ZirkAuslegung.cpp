// The circulation calculation run, the design iteration of an installation, and the valve and pump
// operations of the design.
#include "demand/ZirkAuslegung.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include <corebase/Units.h>
#include <corebase/WaitMessage.h>
#include <netcommon/UnitSettings.h>
#include <netframework/NetApplication.h>
#include <netframework/NumericHelpers.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "ModuleText.h"
#include "demand/ZirkAbgleich.h"
#include "demand/ZirkAnlageErgebnis.h"
#include "demand/ZirkBerechnung.h"
#include "demand/ZirkInliner.h"
#include "demand/ZirkPruefungen.h"
#include "demand/ZirkSimulation.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwStrangventil.h"
#include "netmodel/TwVenturiDuese.h"
#include "netmodel/Druckverluste.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/NetLookups.h"
#include "potablenet/Standards.h"
#include "potablenet/WaterProperties.h"
#include "sizing/CalculationState.h"
#include "TwReportLevels.h"

namespace {

// Upper bound of the sizing loop in DimensionZirkAnlage. When it is reached, the design goes on
// with the dimensions and flows of the last pass.
constexpr int kMaxSizingPasses = 31;
constexpr int kMaxDnSteps = 64;  // table steps a section may be enlarged by

// Does nothing when no wait message exists. A null step keeps the text shown so far and moves the
// percentage alone, as the sizing loop does on each pass.
void Progress(vxZirkAnlage& installation, const wchar_t* step, int percent) {
  CWaitMessage* wait = GetWaitMessage();
  if (!wait) return;
  if (step) wait->SetText(installation.getDisplayName() + L"\n" + TranslateModuleText(step));
  wait->SetProzent(percent);
}

bool Disinfection() { return GetModuleProfile().thermalDisinfection != 0; }

// Passes the circulation sections first, then the supply sections. Sections without a circulation
// record are skipped, so f may dereference getZirkErgebnis() unchecked. There is no test for
// duplicates: sums built with it, such as the heat loss, count on a section standing in one of the
// two lists and only once.
template <class F>
void ForEachRecordSection(vxZirkAnlage& installation, F f) {
  for (vxNetTeilstreckeArray* list : {&installation.getZirkTeilstrecken(), &installation.getEntnahmeTeilstrecken()})
    for (INT_PTR i = 0; i < list->GetSize(); ++i)
      if ((*list)[i] && (*list)[i]->getZirkErgebnis()) f(*(*list)[i]);
}

// Sets the existing records of the section and its components back to the two start temperatures.
// It creates no records, so whoever needs them must attach them before this call.
void InitRecords(vxNetTeilstrecke& section, double normal, double disinfection) {
  for (INT_PTR i = 0; i < section.getBauteilCount(); ++i)
    if (CZirkErgebnis* r = section.getBauteilAt(i) ? section.getBauteilAt(i)->getZirkErgebnis() : nullptr)
      r->init(normal, disinfection);
  if (CZirkErgebnis* r = section.getZirkErgebnis()) r->init(normal, disinfection);
}

// Compares pointers, not contents. A null section would match a null entry, so the caller rules
// out null first.
bool ContainsSection(const vxNetTeilstreckeArray& sections, const vxNetTeilstrecke* section) {
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    if (sections[i] == section) return true;
  return false;
}

// The smallest DN a section of the circulation starts from in the design.
int StartDn(const vxNetTeilstrecke& section) {
  const C1988Config* settings = GetModuleSettings();
  const bool inliner = section.getZirkErgebnis() && section.getZirkErgebnis()->inliner;
  const int inlinerDn = settings ? settings->circulationCalculationDn : 10;
  // The calculation DN for inliners has a floor of 10: a setting of 8 gives 10, a setting of 15
  // gives 15. Zero or a negative setting falls through to the general minimum below.
  if (inliner && inlinerDn > 0) return std::max(inlinerDn, 10);
  return std::max(settings ? settings->minCirculationDn : 12, 10);
}

// Velocity of the normal set (m/s) in the section's dimension; 0 without flow area.
double NormalVelocity(const vxNetTeilstrecke& section) {
  // The absolute value lets a flow recorded against the section's direction count like one along
  // it when it is compared with the velocity limit.
  const double area = section.getDimension().getFlowArea();
  const CZirkErgebnis* r = section.getZirkErgebnis();
  return area > 0.0 && r ? std::fabs(r->getVolumenstrom()) / area : 0.0;
}

// One section: from the pipe system's smallest DN up, until its velocity and minimum DN are kept
// (and its R-value when asked); a section that cannot be enlarged keeps its largest DN.
void SizeCirculationSection(vxNetTeilstrecke& section) {
  const C1988Config* settings = GetModuleSettings();
  // Sizing restarts from the smallest table DN on each call instead of the present one, so a
  // section can also become smaller again when a later pass gives it less flow. The caller must
  // have checked that the section has a circulation record and that its dimension is not fixed.
  // Without a table DN the section stays as it is.
  int32_t dn = 0;
  if (!section.getMinTableDn(dn)) return;
  section.assignDn(dn, false);
  section.calculateCirculationDesign();
  // One step up the table. `next` goes in as the present DN and is replaced by the following one.
  // The design values are recalculated at once, because the loop below judges friction and
  // velocity by the record and these must belong to the new DN. False means a fixed dimension or
  // the end of the table.
  const auto enlarge = [&]() {
    int32_t next = section.getDimension().DN;
    if (section.getDimension().set || !section.getNextTableDn(next)) return false;
    section.assignDn(next, false);
    section.calculateCirculationDesign();
    return true;
  };
  for (int step = 0; step < kMaxDnSteps; ++step) {
    const double length = section.getLength();
    // The friction limit comes first: as long as it is exceeded, the velocity is not looked at. A
    // pipe friction of 600 over a length of 2 gives 300, which enlarges the section at a limit of
    // 200. A section of zero length skips this test, since it would divide by the length.
    if (settings && settings->useCirculationPressureGradient && length > 0.0 &&
        section.getZirkErgebnis()->normal.pipeFriction / length > settings->circulationPressureGradient) {
      if (!enlarge()) return;
      continue;
    }
    // The velocity is compared after rounding to two decimals, so at a limit of 0.50 a velocity of
    // 0.504 is accepted and 0.506 leads to the next DN. The minimum DN has to be met in the same
    // step.
    const double v = RoundToDecimals(NormalVelocity(section), 2);
    if (v <= section.getZirkMaxGeschwindigkeit() && section.getDimension().DN >= section.getZirkMinDn()) {
      section.calculateCirculationDesign();
      return;
    }
    if (!enlarge()) return;
  }
}

// Flows are spread before the temperatures are propagated. The sizing loop repeats the pair after
// the inliner adjustment and after the sizing of the sections, so that later steps read flows and
// temperatures of the same state.
void SpreadAndPropagate(vxZirkAnlage& installation) {
  DistributePathMassFlows(installation);
  PropagateCirculationTemperatures(installation);
}

// The cold-water test stands first, so a cold circulation keeps its own limit even in case 3. For
// hot water, case 3 takes the stage's spread and the other cases the configured drop. Without
// settings, both drops are 5.0.
double AllowedDifference(const vxZirkAnlage& installation, double stageSpread) {
  const C1988Config* settings = GetModuleSettings();
  if (!installation.isWarmwasserZirkulation()) return settings ? settings->coldCirculationDrop : 5.0;
  if (GetCalculationCase() == 3) return stageSpread;
  return settings ? settings->circulationDrop : 5.0;
}

// Sections of flow paths without circulation that end the network: their DN from the end cap.
void SizeEndSections(vxZirkAnlage& installation) {
  const C1988Config* settings = GetModuleSettings();
  const int minDn = std::max(settings ? settings->minCirculationDn : 12, 10);
  vxNetFliesswegArray& paths = installation.getZirkFliesswege();
  for (INT_PTR p = paths.GetSize() - 1; p >= 0; --p) {
    vxNetFliessweg* path = paths[p];
    if (!path || path->getZirkPartner()) continue;
    const vxNetBauteil* end = path->getEndBauteil();
    // Walks from the end of the path towards its start and stops at the first section with a
    // circulation record, because from there on the dimension belongs to the circulation design. A
    // fixed section is passed over without ending the walk.
    for (INT_PTR i = path->getTeilstreckenCount() - 1; i >= 0; --i) {
      vxNetTeilstrecke* s = path->getTeilstreckeAt(i);
      if (!s || s->getZirkErgebnis()) break;
      if (s->getDimension().set || !end || end->getTypeCode() != BT_ABSCHLUSS) continue;
      // The end cap's DN counts, but not below the minimum: with a minimum of 12, a cap of DN 15
      // asks for 15 and a cap of DN 10 for 12. If the section's pipe system lacks that DN, the
      // minimum is tried, then the smallest table DN. If none exists, the dimension stays
      // unchanged.
      const int32_t wanted = std::max<int32_t>(minDn, end->getDimension().DN);
      int32_t smallest = 0;
      if (s->isDimensionAvailable(wanted))
        s->assignDn(wanted, false);
      else if (s->isDimensionAvailable(minDn))
        s->assignDn(minDn, false);
      else if (s->getMinTableDn(smallest))
        s->assignDn(smallest, false);
      s->updateComponentDimensions();
    }
  }
}

// The margin of 0.5 percent keeps rounding from raising the report: an allowed 5 K is reported
// from above 5.025 K. For hot water the loop must also have reached its tenth pass, so a design
// that settled earlier raises none. For cold water the number of passes does not matter, but case
// 3 is left out.
void ReportTemperatureDifference(vxZirkAnlage& installation, int passes, double stageSpread) {
  const C1988Config* settings = GetModuleSettings();
  const double difference = installation.getErgebnis().normal.temperatureDifference;
  bool report = false;
  if (installation.isWarmwasserZirkulation())
    report = passes >= 10 && std::fabs(difference) > 1.005 * AllowedDifference(installation, stageSpread);
  else
    report =
        std::fabs(difference) > 1.005 * (settings ? settings->coldCirculationDrop : 5.0) && GetCalculationCase() != 3;
  if (report)
    AddZirkReport(
        kReportError, kLevelFirst, L"Überschreitung der zulässigen Temperaturdifferenz",
        TranslateModuleText(L"Die zulässige Temperaturdifferenz konnte nicht eingehalten werden.\n Das deutet "
                            L"auf fehlende Dämmung/ unzureichende Rohrdimensionen hin."),
        installation, nullptr, nullptr, nullptr, false);
}

double MeanNormal(const CZirkErgebnis& r) { return (r.normal.inletTemperature + r.normal.outletTemperature) / 2.0; }

}  // namespace

// Caps the loss in proportion to the mass flow. A flow of 0.01 gives a cap of 36000, so a loss of
// 50000 becomes 36000 while 20000 stays. Zero flow gives 0, and so does a loss that is zero or
// negative.
double LimitApparatDruckverlust(double massFlow, double loss) {
  if (loss <= 0.0) return 0.0;
  return std::min(loss, 3600000.0 * massFlow);
}

// Brings the installation into a defined start state before checks, design or simulation. The
// order matters: supply records are created before the flow-divider rings are looked up, because
// that lookup tests for them, and the inliner flags are set before the design reads them for its
// start dimensions.
void PrepareCirculationInstallation(vxZirkAnlage& installation) {
  installation.getErgebnis().reset();
  const double normal = installation.getVorlauftemperatur(-1);
  const double disinfection = installation.getGeneratorTemperatur();
  ForEachZirkPath(installation, [](vxNetFliessweg& path) { *path.getSummary() = CZirkFliesswegErgebnis(); });
  // The circulated supply carries circulation results for the design (made once, kept).
  const bool cold = !installation.isWarmwasserZirkulation();
  vxNetTeilstreckeArray& supply = installation.getEntnahmeTeilstrecken();
  for (INT_PTR i = 0; i < supply.GetSize(); ++i) {
    vxNetTeilstrecke* s = supply[i];
    if (!s || !IsZirkVersorgung(*s, cold)) continue;
    // The section's own record is the marker for whether this was done before. Only when it is
    // absent are records attached to the section and to those of its components that have none.
    // The values are reset further down in either case.
    if (!s->getZirkErgebnis()) {
      s->setZirkErgebnis(new CZirkErgebnis);
      for (INT_PTR k = 0; k < s->getBauteilCount(); ++k)
        if (s->getBauteilAt(k) && !s->getBauteilAt(k)->getZirkErgebnis())
          s->getBauteilAt(k)->setZirkErgebnis(new CZirkErgebnis);
    }
    // Calculated by the circulation: part of its flow paths' loops.
    s->setCalculated(true);
    InitRecords(*s, normal, disinfection);
  }
  // The rings of the circulated supply's flow dividers.
  MarkDuesenRingeFuerZirkulation();
  // Rings are held by the network, not by the installation, so each ring is matched through the
  // section its divider sits in. That section must have a record and be part of this
  // installation's supply. Rings of other installations are left alone here.
  if (vxNetContainer* net = GetNetContainer()) {
    vxNetFliesswegArray& rings = net->getRingFliesswege();
    for (INT_PTR p = 0; p < rings.GetSize(); ++p) {
      const vxNetBauteil* divider = GetFliesswegVenturiDuese(rings[p]);
      const vxNetTeilstrecke* own = divider ? divider->getTeilstrecke() : nullptr;
      if (!own || !own->getZirkErgebnis() || !ContainsSection(supply, own)) continue;
      for (INT_PTR i = 0; i < rings[p]->getTeilstreckenCount(); ++i)
        if (vxNetTeilstrecke* s = rings[p]->getTeilstreckeAt(i); s && s->getZirkErgebnis())
          InitRecords(*s, normal, disinfection);
    }
  }
  vxNetTeilstreckeArray& circulation = installation.getZirkTeilstrecken();
  for (INT_PTR i = 0; i < circulation.GetSize(); ++i) {
    vxNetTeilstrecke* s = circulation[i];
    if (!s) continue;
    // Component dimensions are refreshed and old pressure losses cleared before each component
    // prepares itself, so that no loss from an earlier run stays in the sums. The temperatures are
    // set last, once the components are ready.
    s->updateComponentDimensions();
    s->getDruckverlust().reset();
    for (INT_PTR k = 0; k < s->getBauteilCount(); ++k)
      if (vxNetBauteil* c = s->getBauteilAt(k)) {
        c->getDruckverlust().reset();
        c->assignDimension();
        c->prepareCalculation();
      }
    InitRecords(*s, normal, disinfection);
  }
  // Initialised directly, so that both records start from the same two temperatures even if none
  // of the section loops above reached these components.
  for (vxNetBauteil* c : {installation.getStartBauteil(), installation.getGenerator()})
    if (c && c->getZirkErgebnis()) c->getZirkErgebnis()->init(normal, disinfection);
  CheckZirkRohrmaterialien(installation);
  // The condition guards just the progress text. Marking the inliner sections and building their
  // models run regardless, with marking first.
  if (IsInlinerActive()) Progress(installation, L"Zirkulation: Inliner prüfen...", 20);
  MarkInlinerTeilstrecken(installation);
  BuildInlinerModels(installation);
}

// Sections first, then paths, because the paths add up what their sections hold. In the opposite
// order the path results would lag one calculation behind.
void RecomputeZirkAnlage(vxZirkAnlage& installation) {
  ForEachRecordSection(installation, [](vxNetTeilstrecke& s) { s.calculateCirculationDesign(); });
  ForEachZirkPath(installation, [](vxNetFliessweg& path) { path.accumulateSectionResults(); });
}

// The design of one circulation installation for the design case or a lowered stage.
void DimensionZirkAnlage(vxZirkAnlage* installation, int stage) {
  if (!installation) return;
  vxZirkAnlage& z = *installation;
  const C1988Config* settings = GetModuleSettings();
  Progress(z, L"Zirkulation: Vorbereitungen...", 10);

  // 1: valve depth, start dimensions, the branch-factor flag.
  int valveLevels = 0;
  // Counts sections that contain a balancing valve, not the valves themselves: two valves in one
  // section count once. The largest count found on a path goes to the balancing, and 0 later
  // suppresses the report on an unbalanced circulation.
  ForEachZirkPath(z, [&](vxNetFliessweg& path) {
    int count = 0;
    for (INT_PTR i = 0; i < path.getTeilstreckenCount(); ++i)
      if (path.getTeilstreckeAt(i) && path.getTeilstreckeAt(i)->findBauteilByType(BT_STRANGVENTIL)) ++count;
    valveLevels = std::max(valveLevels, count);
  });
  vxNetTeilstreckeArray& circulation = z.getZirkTeilstrecken();
  // Fixed dimensions are left alone. StartDn reads the inliner flag in the section's record, so
  // PrepareCirculationInstallation must have run before.
  for (INT_PTR i = 0; i < circulation.GetSize(); ++i)
    if (circulation[i] && !circulation[i]->getDimension().set) circulation[i]->setStartDn(StartDn(*circulation[i]));
  // The start dimensions need fresh section and path results before the installation is tested for
  // the branch-factor method. The answer is stored once and holds for all sizing passes.
  RecomputeZirkAnlage(z);
  z.setSymmetrisch(IsBranchFactorMethodApplicable(z));

  // 2: the sizing loop.
  Progress(z, L"Zirkulation: Bemessung der Leitungsanlage...", 0);
  bool stageOn = false;
  double stageTemperature = 0.0, stageSpread = 0.0;
  z.getUfcOptionSet(stage, stageOn, stageTemperature, stageSpread);
  // DBL_MAX stands for "no earlier pass", so the loop can end in the second pass at the earliest.
  double previous = DBL_MAX;
  int percent = 0, passes = 0;
  for (int pass = 1; pass <= kMaxSizingPasses; ++pass) {
    passes = pass;
    percent = std::min(percent + 3, 100);
    Progress(z, nullptr, percent);
    // The previous pass may have changed dimensions, and the heat loss summed below must belong to
    // the present ones.
    RecomputeZirkAnlage(z);
    double heat = 0.0, heatDisinfection = 0.0;
    // Adds up the heat loss of both operating sets and, in the same walk, clears the visited flags
    // and cumulative heats. These have to start empty in each pass, or values of the previous pass
    // would reach the distribution that follows.
    ForEachRecordSection(z, [&](vxNetTeilstrecke& s) {
      CZirkErgebnis& r = *s.getZirkErgebnis();
      heat += r.normal.heatLoss;
      heatDisinfection += r.disinfection.heatLoss;
      s.setVisited(false);
      r.visited = false;
      r.normal.cumulativeHeat = r.disinfection.cumulativeHeat = 0.0;
    });
    z.getErgebnis().normal.heatFlow = heat;
    z.getErgebnis().disinfection.heatFlow = heatDisinfection;
    double massFlow = 0.0, massFlowDisinfection = 0.0;
    CalculateCirculationMassFlow(z, heat, heatDisinfection, massFlow, massFlowDisinfection);
    // Branch factors are used only under DIN 1988-300 and only if the installation passed the test
    // before the loop. In all other cases, and without settings, the flow is distributed by heat
    // loss.
    if (settings && settings->calculationStandard == kStdDin1988_300 && z.isSymmetrisch())
      DistributeByBranchFactors(z, massFlow, massFlowDisinfection);
    else
      DistributeByHeatLoss(z, massFlow, massFlowDisinfection);
    // The last section of the path takes over both mass flows from the last section of its
    // partner, so the two halves of the loop carry the same flow where they meet. The partner is
    // used unchecked, which relies on ForEachZirkPath passing paths that have one. Without a
    // record on both sides nothing is copied.
    ForEachZirkPath(z, [](vxNetFliessweg& path) {
      vxNetFliessweg* partner = path.getZirkPartner();
      vxNetTeilstrecke* from = partner->getTeilstreckenCount() > 0 ? partner->lastTeilstrecke() : nullptr;
      vxNetTeilstrecke* to = path.getTeilstreckenCount() > 0 ? path.lastTeilstrecke() : nullptr;
      if (!from || !to || !from->getZirkErgebnis() || !to->getZirkErgebnis()) return;
      to->getZirkErgebnis()->normal.massFlow = from->getZirkErgebnis()->normal.massFlow;
      to->getZirkErgebnis()->disinfection.massFlow = from->getZirkErgebnis()->disinfection.massFlow;
    });
    // The inliner adjustment works on spread flows and propagated temperatures, hence the extra
    // run before it. Because it changes flows, the run after this block is needed as well. The
    // disinfection set is adjusted only if the module profile has thermal disinfection.
    if (IsInlinerActive()) {
      SpreadAndPropagate(z);
      AdjustInlinerFlows(z, false);
      if (Disinfection()) AdjustInlinerFlows(z, true);
    }
    SpreadAndPropagate(z);
    // Sections with a fixed dimension or without a record are left out here, since
    // SizeCirculationSection dereferences the record unchecked.
    for (INT_PTR i = circulation.GetSize() - 1; i >= 0; --i) {
      vxNetTeilstrecke* s = circulation[i];
      if (s && !s->getDimension().set && s->getZirkErgebnis()) SizeCirculationSection(*s);
    }
    // The new dimensions change the temperatures, so they are propagated once more. Otherwise the
    // difference read next would belong to the dimensions of the previous pass.
    SpreadAndPropagate(z);
    const double difference = GetZirkTemperaturdifferenz(&z, stage, false);
    z.getErgebnis().normal.temperatureDifference = difference;
    z.getErgebnis().disinfection.temperatureDifference = GetZirkTemperaturdifferenz(&z, stage, true);
    // The loop ends early only if the difference has settled and is also within the limit. With 5
    // K allowed, hot water passes at 4.9 K, and cold water, whose difference is negative, at -4.9
    // K but not at -5.3 K. A settled but too large difference keeps the loop running up to the
    // pass limit.
    if (previous != DBL_MAX && std::fabs(difference - previous) < 1e-6) {
      const double allowed = AllowedDifference(z, stageSpread);
      const bool within = z.isWarmwasserZirkulation() ? difference <= allowed : difference >= -allowed;
      if (within) break;
    }
    previous = difference;
  }

  // 3: balancing, and once more with the valves' reserve taken up.
  Progress(z, nullptr, 100);
  RecomputeZirkAnlage(z);
  Progress(z, L"Zirkulation: Hydraulischer Abgleich...", 80);
  BalanceCirculation(z, valveLevels);
  // The flows are raised only if both settings are on, as the call stands last in the condition.
  // After a raise just the temperatures are propagated, because path, section and component flows
  // were already written by the raise. Balancing and the stored differences then have to be redone
  // for the new flows.
  if (settings && settings->autoCirculationFlow && settings->circulationBalancing && RaiseZirkMassenstroeme(z)) {
    PropagateCirculationTemperatures(z);
    BalanceCirculation(z, valveLevels);
    z.getErgebnis().normal.temperatureDifference = GetZirkTemperaturdifferenz(&z, stage, false);
    z.getErgebnis().disinfection.temperatureDifference = GetZirkTemperaturdifferenz(&z, stage, true);
  }
  if (valveLevels > 0) ReportUnbalancedCirculation(z);

  // 4, 5: the pump data (the dividers are checked by their own step of the sizing).
  RecomputeZirkAnlage(z);
  Progress(z, L"Zirkulation: Pumpendaten ermitteln...", 90);
  DetermineZirkPumpendaten(z, true);
  RecomputeZirkAnlage(z);

  // 6-8
  ReportTemperatureDifference(z, passes, stageSpread);
  SizeEndSections(z);
  // States 0 and 1 stay as they are; any higher state becomes 3.
  if (C1988Config* s = GetModuleSettings(); s && s->networkState > 1) s->networkState = 3;
  if (CWaitMessage* wait = GetWaitMessage()) wait->Hide();
}

// Runs each circulation installation in turn: prepare, check, design or simulate, then check the
// results and write them. The installation being worked on is made the network's current one for
// that time, and the former one is restored at the end, also when installations were skipped.
void CalculateZirkulation() {
  vxNetContainer* net = GetNetContainer();
  if (!net) return;
  const C1988Config* settings = GetModuleSettings();
  vxNetAnlage* current = net->getCurrentAnlage();
  vxZirkAnlageArray& installations = net->getZirkAnlagen();
  for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
    vxZirkAnlage* z = installations[i];
    if (!z) continue;
    net->setCurrentAnlage(z);
    // Earlier reports of this installation go before the first check runs, so that what is listed
    // afterwards comes from this run alone.
    net->getReports().removeReports(z);
    CCalculationCaseScope design(kCalcDesign);
    PrepareCirculationInstallation(*z);
    Progress(*z, nullptr, 5);
    // A skipped installation keeps its lengths and volumes all the same.
    if (!CheckZirkKonstruktion(z) || !CheckZirkUmgebungUndDaemmung(z)) {
      CollectZirkAnlageErgebnis(*z);
      continue;
    }
    // -1 stands for the design case without a lowered stage. With the simulation setting on, the
    // simulation cases are run instead of this direct call.
    if (settings && settings->circulationSimulation)
      RunZirkSimulationCases(*z);
    else
      DimensionZirkAnlage(z, -1);
    CheckZirkGeschwindigkeit(*z);
    CheckZirkRWert(*z);
    CheckZirkVentile(*z);
    CheckZirkTemperaturen(*z);
    SelectZirkArmaturen(*z);
    CollectZirkAnlageErgebnis(*z);
    WriteZirkZusammenfassung(*z);
    if (settings && settings->calculationStandard == kStdSnip) CheckZirkDruckverlustdifferenz(*z);
  }
  net->setCurrentAnlage(current);
}

// Both parameters are ignored: the step covers all circulation installations of the network.
void ZirkulationStep(vxNetAnlage*, int) { CalculateZirkulation(); }

// ---- valves and pumps

namespace {

// The reserve of a flow path (kg/s): the valve with the smallest kvs that is not fully open, limited
// by the velocities of the loop's sections; `cap` limits it first when positive.
double ValveReserve(vxZirkAnlage& installation, const std::vector<vxNetTeilstrecke*>& loop, double cap, bool capped) {
  const double rhoSupply = GetWasserDichte(installation.getVorlauftemperatur(-1));
  TwStrangventil* chosen = nullptr;
  double smallest = DBL_MAX;
  for (vxNetTeilstrecke* s : loop)
    for (INT_PTR i = 0; i < s->getBauteilCount(); ++i) {
      auto* v = dynamic_cast<TwStrangventil*>(s->getBauteilAt(i));
      if (!v || !v->getZirkErgebnis()) continue;
      const double kvs = v->getKvMax();
      // A valve whose required kv has reached its largest kv has nothing left to open and is
      // passed over. Among equal kvs the first one in flow order is kept.
      if (kvs > v->getKvSoll(-1) && kvs < smallest) {
        smallest = kvs;
        chosen = v;
      }
    }
  if (!chosen) return 0.0;
  const CZirkErgebnis& r = *chosen->getZirkErgebnis();
  // First the loss at the present setting and flow, then the flow the fully open valve would pass
  // at that same loss. Example with a density of 1000: a required kv of 0.5, a kvs of 1.0 and 4000
  // Pa give a root of 0.2, hence 0.0556 kg/s open against 0.0278 kg/s now. Nine tenths of the
  // gain, 0.025 kg/s, is the reserve.
  const double dp = GetKvDruckverlust(chosen->getKvSoll(-1), GetWasserDichte(MeanNormal(r)), r.normal.massFlow);
  const double open = std::sqrt(std::max(dp, 0.0) / 100000.0) * rhoSupply * smallest / 3600.0;
  double u = 0.9 * (open - r.normal.massFlow);
  if (u <= 0.0) return 0.0;
  // The flag decides whether the cap applies, not the cap's value.
  if (capped) u = std::min(cap, u);
  for (vxNetTeilstrecke* s : loop) {
    const CZirkErgebnis* sr = s->getZirkErgebnis();
    if (!sr) continue;
    // The largest mass flow the section may carry at its velocity limit. With a limit of 0.05 and
    // a present flow of 0.04, the reserve shrinks to 0.01. Each section can narrow it further, and
    // one already above its limit makes it negative, so callers must test for a value above zero.
    const double limit = s->getZirkMaxGeschwindigkeit() * s->getDimension().getFlowArea() * rhoSupply;
    if (u + sr->normal.massFlow > limit) u = limit - sr->normal.massFlow;
  }
  return u;
}

// The assigned catalogue valve is not of the class the valve's mode needs (a valve the user fixed
// counts as suitable).
void ReportUnsuitableValve(vxZirkAnlage& installation, TwStrangventil& valve) {
  const vxUnitSetting* dnUnit = usNormDurchmesser_DN();
  const vxUnitSetting* kvUnit = usDurchflusskoeffizient_m3h();
  CString text;
  text.Format(TranslateModuleText(L"Es wurde kein geeignetes Regelventil in der Nennweite %s %s für den kv-Wert %s "
                                  L"%s gefunden.\n Erweitern Sie die Ventilvorauswahl oder wählen Sie ein Ventil "
                                  L"passender Nennweite als fest aus."),
              vxUnits::base2TargetString(valve.getDimension().DN, dnUnit).GetString(),
              vxUnits::getUnitLabel(dnUnit).GetString(),
              vxUnits::base2TargetString(valve.getKvSoll(-1), kvUnit).GetString(),
              vxUnits::getUnitLabel(kvUnit).GetString());
  AddZirkReport(kReportError, kLevelFirst, L"Ungeeignete Ventilauswahl", text, installation, nullptr, nullptr, &valve,
                false);
}

}  // namespace

// Works in two walks. The first finds the mean reserve of the paths that have one, the second
// raises each path by half of its reserve, capped at that mean. Reserves of 0.02 and 0.04 have a
// mean of 0.03 and give raises of 0.01 and 0.015, if the paths share no sections. Only the normal
// set is changed. Returns whether a path was raised, which tells the caller to balance again.
bool RaiseZirkMassenstroeme(vxZirkAnlage& installation) {
  int count = 0;
  double sum = 0.0;
  ForEachZirkPath(installation, [&](vxNetFliessweg& path) {
    const double u = ValveReserve(installation, ZirkLoopInFlowOrder(path), 0.0, false);
    if (u > 0.0) {
      ++count;
      sum += u;
    }
  });
  if (count == 0 || sum <= 0.0) return false;
  bool raised = false;
  ForEachZirkPath(installation, [&](vxNetFliessweg& path) {
    const std::vector<vxNetTeilstrecke*> loop = ZirkLoopInFlowOrder(path);
    // The reserve is determined anew, because sections shared with a path treated earlier already
    // carry that path's raise and may now be closer to their velocity limit.
    const double u = ValveReserve(installation, loop, sum / count, true);
    if (!(u > 0.0)) return;
    path.getSummary()->normal.massFlow += u / 2.0;
    // A shared section collects the raise of each path through it, so its flow stays in step with
    // the paths it serves. The components follow their section, and the pressure loss is renewed
    // at once, since the next path and the balancing build on it.
    for (vxNetTeilstrecke* s : loop) {
      if (!s->getZirkErgebnis()) continue;
      s->getZirkErgebnis()->normal.massFlow += u / 2.0;
      for (INT_PTR i = 0; i < s->getBauteilCount(); ++i)
        if (CZirkErgebnis* c = s->getBauteilAt(i) ? s->getBauteilAt(i)->getZirkErgebnis() : nullptr)
          c->normal.massFlow += u / 2.0;
      s->calculatePressureLoss();
    }
    raised = true;
  });
  return raised;
}

// A null pump means that all paths compete. The two operating sets are searched independently, so
// the results may be different paths. Of equal losses the first path wins. Both pointers are
// cleared at the start, and false means the caller must not use them.
bool FindUnguenstigsteFliesswege(vxZirkAnlage& installation, const vxNetBauteil* pump, vxNetFliessweg*& normal,
                                 vxNetFliessweg*& disinfection) {
  normal = disinfection = nullptr;
  double largest = -DBL_MAX, largestD = -DBL_MAX;
  ForEachZirkPath(installation, [&](vxNetFliessweg& path) {
    if (pump && !path.isServedByPump(pump)) return;
    const CZirkFliesswegErgebnis* r = path.getZirkErgebnis();
    if (!r) return;
    if (r->normal.totalLoss > largest) {
      largest = r->normal.totalLoss;
      normal = &path;
    }
    if (r->disinfection.totalLoss > largestD) {
      largestD = r->disinfection.totalLoss;
      disinfection = &path;
    }
  });
  return normal && disinfection;
}

void DetermineZirkPumpendaten(vxZirkAnlage& installation, bool selectPumps) {
  // The search below compares the total losses held by the paths, so these are summed up from the
  // sections first.
  ForEachZirkPath(installation, [](vxNetFliessweg& path) { path.accumulateSectionResults(); });
  CZirkAnlageErgebnis& result = installation.getErgebnis();
  result.worstPath = result.worstPathDisinfection = nullptr;
  vxNetFliessweg* worst = nullptr;
  vxNetFliessweg* worstD = nullptr;
  if (FindUnguenstigsteFliesswege(installation, nullptr, worst, worstD)) {
    result.worstPath = worst;
    result.worstPathDisinfection = worstD;
    result.normal.maxLoss = worst->getZirkErgebnis()->normal.totalLoss;
    result.disinfection.maxLoss = worstD->getZirkErgebnis()->disinfection.totalLoss;
  }
  bool anyPump = false;
  vxNetBauteilArray& pumps = installation.getZirkPumpen();
  for (INT_PTR i = pumps.GetSize() - 1; i >= 0; --i) {
    vxNetBauteil* pump = pumps[i];
    if (!pump || !pump->isCirculationPump()) continue;
    anyPump = true;
    // Cleared before the search, so that a pump without a path of its own ends up with no design
    // path instead of one from an earlier run. CheckZirkVentile tests for this null.
    pump->setDesignFliessweg(nullptr, false);
    pump->setDesignFliessweg(nullptr, true);
    vxNetFliessweg* n = nullptr;
    vxNetFliessweg* d = nullptr;
    if (!FindUnguenstigsteFliesswege(installation, pump, n, d)) continue;
    pump->setDesignFliessweg(n, false);
    pump->setDesignFliessweg(d, true);
    if (!selectPumps) continue;
    // A pump that already has an operating setting keeps it. Otherwise the selection is checked
    // against the total loss of the worst path this pump serves, not that of the whole
    // installation.
    if (!pump->hasOperatingSetting(false))
      pump->checkPumpSelection(&installation, n->getZirkErgebnis()->normal.totalLoss, false);
    if (Disinfection() && !pump->hasOperatingSetting(true))
      pump->checkPumpSelection(&installation, d->getZirkErgebnis()->disinfection.totalLoss, true);
  }
  if (!anyPump)
    AddZirkReport(kReportWarning, kLevelFifth, L"Fehlende Pumpe",
                  TranslateModuleText(L"Es befindet sich keine Zirkulationspumpe im Netz!"), installation, nullptr,
                  nullptr, nullptr, false);
}

// Adds up the heads of the pumps that lie in series in the path's loop, each at the flow and mean
// temperature of its own record. A missing path or partner gives 0.
double GetVerfuegbarerPumpendruck(vxZirkAnlage& installation, int stage, bool disinfection, vxNetFliessweg* path,
                                  bool refresh) {
  if (!path || !path->getZirkPartner()) return 0.0;
  const auto pointOf = [&](const CZirkErgebnis& r) {
    vxPumpOperatingPoint op;
    op.disinfection = disinfection;
    const CZirkErgebnis::Set& set = disinfection ? r.disinfection : r.normal;
    op.massFlow = set.massFlow;
    op.meanTemperature = (set.inletTemperature + set.outletTemperature) / 2.0;
    op.flag = refresh;
    // The stage reaches the pump only as 1 or 2 and only if the installation has stage data.
    // Everything else is calculated as -1.
    op.calculationCase = installation.hasUfcData() && (stage == 1 || stage == 2) ? stage : -1;
    return op;
  };
  double sum = 0.0;
  for (vxNetTeilstrecke* s : ZirkLoopInFlowOrder(*path))
    for (INT_PTR i = 0; i < s->getBauteilCount(); ++i) {
      vxNetBauteil* c = s->getBauteilAt(i);
      if (c && c->getTypeCode() == BT_PUMPE && c->getZirkErgebnis())
        sum += c->getPumpHead(pointOf(*c->getZirkErgebnis()));
    }
  // A generator that acts as circulation pump is added separately. It works at the flow and
  // temperature of the start component's record, and without that record it contributes nothing.
  // Its case is always -1, whatever stage was asked for.
  vxNetBauteil* central = installation.getGenerator();
  const vxNetBauteil* start = installation.getStartBauteil();
  if (central && central->isCirculationPump() && start && start->getZirkErgebnis()) {
    vxPumpOperatingPoint op = pointOf(*start->getZirkErgebnis());
    op.calculationCase = -1;
    sum += central->getPumpHead(op);
  }
  return sum;
}

// Goes through all pumps even after the first change, and saves only those whose setting was
// really changed. The result tells the caller whether there is a reason to calculate again.
bool SetZirkPumpenMaximal(vxZirkAnlage& installation, int calculationCase) {
  bool changed = false;
  vxNetBauteilArray& pumps = installation.getZirkPumpen();
  for (INT_PTR i = pumps.GetSize() - 1; i >= 0; --i)
    if (pumps[i] && pumps[i]->isCirculationPump() && pumps[i]->setMaxPumpSetting(calculationCase == 1)) {
      pumps[i]->saveXData(ComponentRecordKinds());
      changed = true;
    }
  return changed;
}

void SelectZirkArmaturen(vxZirkAnlage& installation) {
  for (vxNetBauteilArray* list : {&installation.getZirkBauteile(), &installation.getEntnahmeBauteile()})
    for (INT_PTR i = 0; i < list->GetSize(); ++i)
      if ((*list)[i]) (*list)[i]->selectArmatur();
}

// The circulation installation's valves checked after the design: place, assignment, fit.
void CheckZirkVentile(vxZirkAnlage& installation) {
  const C1988Config* settings = GetModuleSettings();
  const vxUnitSetting* pressureUnit = usOeffnungsdruck_Pa();
  const CString pressureLabel = vxUnits::getUnitLabel(pressureUnit);
  ForEachZirkPath(installation, [&](vxNetFliessweg& path) {
    int thermostatic = 0;
    for (vxNetTeilstrecke* s : ZirkLoopInFlowOrder(path))
      for (INT_PTR i = 0; i < s->getBauteilCount(); ++i) {
        auto* v = dynamic_cast<TwStrangventil*>(s->getBauteilAt(i));
        if (!v) continue;
        if (!s->isCirculation())
          AddZirkReport(kReportError, kLevelThird, L"Unzulässiger Strangregulierventileinsatz",
                        TranslateModuleText(L"Strangregulierventile dürfen nur in Zirkulationsteilstrecken eingesetzt "
                                            L"werden!"),
                        installation, nullptr, nullptr, v, false);
        if (v->isThermostatisch()) ++thermostatic;
        // Missing assignment and poor fit exclude each other, so a valve gets at most one of these
        // two reports per path.
        if (!v->hasArmatur())
          AddZirkReport(kReportError, kLevelFirst, L"Fehlende Ventilzuweisung",
                        TranslateModuleText(L"Kein passendes Ventil gefunden!"), installation, nullptr, nullptr, v,
                        false);
        else if (!v->hasPassendeArmatur())
          ReportUnsuitableValve(installation, *v);
      }
    // Exactly one thermostatic valve is tested against a flow divider in the same path, and a
    // divider of type 2 is exempt. Several such valves get their own error below instead of this
    // hint.
    if (thermostatic == 1)
      if (const auto* divider = dynamic_cast<const TwVenturiDuese*>(GetFliesswegVenturiDuese(&path));
          divider && !divider->isBauart(2))
        AddZirkReport(kReportWarning, kTwLevelHint, L"Unzulässige Bauteilkombination",
                      TranslateModuleText(L"Der Einsatz eines thermostatischen Regelventils und eines "
                                          L"Strömungsteilers in einem Zirkulations-Fließweg wird nicht empfohlen."),
                      installation, &path, nullptr, nullptr, false);
    if (thermostatic > 1)
      AddZirkReport(kReportError, kLevelFirst, L"Überzählige Regelventile gefunden",
                    TranslateModuleText(L"Es wurde mehr als 1 thermostatisches Regelventil in diesem Fließweg "
                                        L"gefunden!\n Das kann zu Problemen im Zirkulationskreis führen."),
                    installation, &path, nullptr, nullptr, false);
    const double opening = path.getSummary()->openingPressure;
    // Exactly 6000 Pa is still accepted. The same value is used for the limit shown in the text,
    // so both places have to change together.
    if (opening > 6000.0) {
      CString text;
      const CString limit = vxUnits::base2TargetString(6000.0, pressureUnit);
      text.Format(TranslateModuleText(L"Es befinden sich ein Rückflussverhinderer mit Feder-Öffnungsdruck > %s %s "
                                      L"(%s %s) in diesem Fließweg.\n Empfehlung: Verwendung von "
                                      L"Rückflussverhinderern mit einem Öffnungsdruck von wesentlich kleiner %s %s\n "
                                      L"reduziert den Hilfsenergieaufwand."),
                  limit.GetString(), pressureLabel.GetString(),
                  vxUnits::base2TargetString(opening, pressureUnit).GetString(), pressureLabel.GetString(),
                  limit.GetString(), pressureLabel.GetString());
      AddZirkReport(kReportWarning, kTwLevelHint, L"Tipp Energieeinsparung", text, installation, &path, nullptr,
                    nullptr, true);
    }
  });
  // These hints on the pumps and their valves are left out when the simulation is switched on.
  if (!(settings && settings->circulationSimulation)) {
    const vxUnitSetting* lossUnit = usDruckVerlust_Pa();
    const CString lossLabel = vxUnits::getUnitLabel(lossUnit);
    vxNetBauteilArray& pumps = installation.getZirkPumpen();
    for (INT_PTR i = 0; i < pumps.GetSize(); ++i) {
      vxNetBauteil* pump = pumps[i];
      if (!pump || !pump->isCirculationPump()) continue;
      // n counts the paths the pump serves, m those of them with at least one valve; the break
      // makes several valves in one loop count once. With n = 1 and m = 1 the valve is called
      // unnecessary, with n = 4 and m = 3 the balancing is called incomplete, and n = 1 with m = 0
      // stays silent.
      int n = 0, m = 0;
      vxNetFliessweg* single = nullptr;
      ForEachZirkPath(installation, [&](vxNetFliessweg& path) {
        if (!path.isServedByPump(pump)) return;
        ++n;
        single = &path;
        for (vxNetTeilstrecke* s : ZirkLoopInFlowOrder(path))
          if (s->findBauteilByType(BT_STRANGVENTIL)) {
            ++m;
            break;
          }
      });
      if (n == 1 && m == 1)
        AddZirkReport(kReportWarning, kTwLevelHint, L"Tipp Energieeinsparung",
                      TranslateModuleText(L"Die Zirkulationspumpe versorgt lediglich diesen Fließweg.\n Ein "
                                          L"Zirkulationsventil ist daher nicht notwendig"),
                      installation, single, nullptr, nullptr, true);
      if (n > 1 && m != n) {
        CString text;
        text.Format(TranslateModuleText(L"Die Zirkulationspumpe versorgt mehrere Fließwege. Die Anzahl der Fließwege "
                                        L"(%d) entspricht nicht der Anzahl Zirkulationsventile (%d).\n Der "
                                        L"hydraulische Abgleich kann hier nicht vollständig durchgeführt werden.\n Die "
                                        L"planmässige Funktion kann nur mittels Zirkulations-Simulation festgestellt "
                                        L"werden."),
                    n, m);
        AddZirkReport(kReportWarning, kTwLevelHint, L"Ungleiche Anzahl Zirkulationsfließwege zu Zirkulationsventile",
                      text, installation, nullptr, nullptr, pump, true);
      }
      // Set by DetermineZirkPumpendaten, which therefore has to run before this check. Without a
      // design path the pump is done.
      vxNetFliessweg* design = pump->getDesignFliessweg(false);
      const double limit = settings ? settings->maxCirculationValveLoss : 200.0;
      if (!design) continue;
      for (vxNetTeilstrecke* s : ZirkLoopInFlowOrder(*design))
        for (INT_PTR k = 0; k < s->getBauteilCount(); ++k) {
          auto* v = dynamic_cast<TwStrangventil*>(s->getBauteilAt(k));
          const CZirkErgebnis* r = v ? v->getZirkErgebnis() : nullptr;
          if (!r) continue;
          const double loss = r->normal.valveLoss + r->normal.apparatusLoss;
          // The limit is held in hundreds of pascals, so the loss is divided by 100 and both are
          // rounded to whole numbers. At a limit of 200, a loss of 20049 Pa is accepted and 20050
          // Pa is reported.
          if (std::round(loss / 100.0) <= std::round(limit)) continue;
          CString text;
          text.Format(TranslateModuleText(L"Im ungünstigen Fließweg befindet sich ein Zirkulationsventil mit einem "
                                          L"Druckverlust > %s %s (%s %s).\n Empfehlung: Verwendung von Ventilen mit "
                                          L"größerem kv-Werten reduziert den Hilfsenergieaufwand."),
                      vxUnits::base2TargetString(limit * 100.0, lossUnit).GetString(), lossLabel.GetString(),
                      vxUnits::base2TargetString(loss, lossUnit).GetString(), lossLabel.GetString());
          AddZirkReport(kReportWarning, kTwLevelHint, L"Tipp Energieeinsparung", text, installation, nullptr, nullptr,
                        v, true);
        }
    }
  }
  // One report is enough for the installation: the loop ends at the first thermostatic valve
  // without disinfection function, and that valve is named as the example.
  if (Disinfection()) {
    vxNetBauteilArray& valves = installation.getStrangventile();
    for (INT_PTR i = 0; i < valves.GetSize(); ++i) {
      auto* v = dynamic_cast<TwStrangventil*>(valves[i]);
      if (!v || !v->isThermostatisch() || v->hasDesinfektion()) continue;
      AddZirkReport(kReportWarning, kLevelThird, L"Ventilauswahl prüfen",
                    TranslateModuleText(L"Es werden thermostatische Zirkulationsventile eingesetzt, die für den "
                                        L"thermischen Desinfektionsfall nur bedingt oder nicht geeignet sind.\n Unter "
                                        L"Umständen können daher hohe Druckverluste beim Erreichen der "
                                        L"Desinfektionstemperaturen erzeugt werden.") +
                        L"\n" +
                        TranslateModuleText(L"Hinweis 1: Bitte wenden Sie sich für weitere Informationen an den "
                                            L"Hersteller."),
                    installation, nullptr, nullptr, v, true);
      break;
    }
  }
}
