// The calculation driver: the network-wide run, the fixed step sequence of one installation, the
// pressure checks, the table of the steps a test may replace, the booster set-up and the
// closing steps per installation (report markers, tapping-point list).
#include "sizing/CalculationDriver.h"

#include <chrono>
#include <set>
#include <utility>
#include <vector>

#include <corebase/BetaCode.h>
#include <corebase/WaitMessage.h>
#include <matdb/MatCatalogueScope.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>

#include "ModuleText.h"
#include "demand/Ausstosszeit.h"
#include "demand/PartialFlows.h"
#include "demand/Spuelwege.h"
#include "demand/ZirkAuslegung.h"
#include "demand/ZirkBerechnung.h"
#include "demand/PeakFlow.h"
#include "netmodel/GeometryScope.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/FlowBalances.h"
#include "potablenet/InstallationSummary.h"
#include <netframework/NetApplication.h>
#include "potablenet/NetChecks.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "sizing/AbgesenkterBetrieb.h"
#include "sizing/CalculationReport.h"
#include "sizing/PipeSizing.h"
#include "sizing/PressureSetup.h"
#include "sizing/SizingChecks.h"
#include "sizing/SizingRun.h"
#include "sizing/DividerStep.h"
#include "sizing/RingLines.h"
#include "sizing/WalkAhead.h"

namespace {

constexpr int kSized = 2;  // network state after the sizing of all installations
constexpr int kDeterminingMaterials = 3;

// ---- the hook table

bool HasZirkAnlagen() {
  vxNetContainer* net = GetNetContainer();
  return net && net->getZirkAnlagen().GetSize() > 0;
}

// Every step has its body; a test may put another in its place.
CalculationHookFn g_hooks[static_cast<int>(CalculationHook::kCount)] = {
    TWLoop::ringBemessungStep, TWLoop::checkVenturiDuesen, AusstosszeitStep, SpuelvolumenStep,
    ZirkulationStep,           AbgesenkterBetriebStep,
};

// ---- step clock

std::map<CString, double>& Times() {
  static std::map<CString, double> times;
  return times;
}

// Runs one step and adds its stop-watch time to the step's entry.
template <class F>
void Timed(const wchar_t* step, F f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  Times()[step] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// ---- helpers

void Progress(vxNetAnlage* installation, const wchar_t* step, int percent) {
  CWaitMessage* wait = GetWaitMessage();
  if (!wait) return;
  wait->SetText(installation->getDisplayName() + L"\n" + Translate(step));
  wait->SetProzent(percent);
}

// "Fehlerhafte Dimensionsanpassung" for a component that cannot take its section's dimension.
void AdjustDimensions(vxNetAnlage* installation) { installation->checkDimensions(); }
// Every section, then every flow path's pressure balance.
void Recalculate(vxNetAnlage* installation) { installation->calculateSections(); }

// Rounds of the last enlargement for negative remaining pressures: each one that goes on has
// enlarged a section, so the DNs bound them; a flow path still short after them is reported by the
// minimum flow pressure check.
constexpr int kMaxNegativeRestRounds = 50;

// The DN of each section of the installation, in its order.
std::vector<int32_t> SectionSizes(vxNetAnlage& installation) {
  std::vector<int32_t> sizes;
  for (const vxNetTeilstreckeArray* sections : {&installation.getTeilstrecken(), &installation.getRingTeilstrecken()})
    for (INT_PTR i = 0; i < sections->GetSize(); ++i)
      if ((*sections)[i]) sizes.push_back((*sections)[i]->getDimension().DN);
  return sizes;
}

void AdjustAndRecalculate(vxNetAnlage* installation) {
  AdjustDimensions(installation);
  Recalculate(installation);
}

// The steps that run for each installation in turn, with the installation as the container's
// current one; the previous current installation is restored.
template <class F>
void ForEachAnlage(vxNetContainer& net, F f) {
  vxNetAnlage* current = net.getCurrentAnlage();
  vxNetAnlageArray& installations = net.getAnlagen();
  for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
    if (!installations[i]) continue;
    net.setCurrentAnlage(installations[i]);
    f(installations[i]);
  }
  net.setCurrentAnlage(current);
}

}  // namespace

CalculationHookFn SetCalculationHook(CalculationHook hook, CalculationHookFn body) {
  CalculationHookFn& entry = g_hooks[static_cast<int>(hook)];
  CalculationHookFn previous = entry;
  entry = body;
  return previous;
}

void RunCalculationHook(CalculationHook hook, vxNetAnlage* installation, int pass) {
  if (CalculationHookFn body = g_hooks[static_cast<int>(hook)]) body(installation, pass);
}

const std::map<CString, double>& GetCalculationTimes() { return Times(); }

bool CalculateAllAnlagen() {
  vxNetContainer* net = GetNetContainer();
  C1988Config* settings = GetModuleSettings();
  if (!net || (settings && settings->networkState < 1)) return false;
  const MatReadScope catalogueReads;  // the same tables are looked up for every section
  const FixedGeometryScope geometry;  // the drawing stays while the network is calculated
  Times().clear();
  net->getReports().removeReports(nullptr);
  ApplyStandardRestrictions();
  net->prepareFlowDirections();

  // The circulation records exist before the installations are calculated: their steps (the flow
  // dividers' checks among them) find the circulated sections.
  if (HasZirkAnlagen()) CreateCirculationRecords(net);
  ForEachAnlage(*net, [](vxNetAnlage* installation) { CalculateAnlage(installation, true); });
  RunCalculationHook(CalculationHook::kSpuelvolumen, nullptr, 0);

  if (settings) settings->networkState = kSized;
  if (HasZirkAnlagen()) {
    CWaitMessage* wait = GetWaitMessage();
    if (wait) wait->Hide();
    Timed(L"circulation", [] { RunCalculationHook(CalculationHook::kZirkulation, nullptr, 0); });
    if (wait) wait->Show();
  }
  ForEachAnlage(*net, [](vxNetAnlage* installation) {
    RunCalculationHook(CalculationHook::kAbgesenkterBetrieb, installation, 0);
  });
  ForEachAnlage(*net, [](vxNetAnlage* installation) { BuildInstallationSummary(installation); });

  if (settings) settings->networkState = kDeterminingMaterials;
  Timed(L"materials", [] { DetermineMaterials(); });
  ForEachAnlage(*net, [](vxNetAnlage* installation) { CollectVerbraucherListe(installation); });
  return true;
}

// The 26 steps of one installation's calculation; with clearReports its reports go first.
bool CalculateAnlage(vxNetAnlage* installation, bool clearReports) {
  vxNetContainer* net = GetNetContainer();
  if (!installation || !net) return true;
  const C1988Config* settings = GetModuleSettings();
  const int standard = settings ? settings->calculationStandard : kStdDin1988_300;
  const FixedGeometryScope geometry;
  // What the steps share while the installation is calculated.
  SizingRun run(*installation);

  // 1, 2: a clean start, so that a repeated run gives the same result.
  installation->getCalculationSummary().clear();
  if (clearReports) net->getReports().removeReports(installation);
  Progress(installation, L"Vorbereitungen...", 5);
  installation->setCalculationPhase(0);
  int16_t deepestSubnet = 0;
  // The sections of unequal pipe systems, counted while the sections are reset (the reset leaves
  // the pipes' tables) and reported in step 7; up to the first missing section, as its walk goes.
  std::vector<std::pair<vxNetTeilstrecke*, int>> unequalMaterials;
  bool materialsWalked = true;

  Timed(L"preparation", [&] {
    // 3-5
    SetupFliesswegDruckstufen(installation);
    vxNetFliesswegArray& paths = installation->getFliesswege();
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
      if (i + kWalkAhead < paths.GetSize() && paths[i + kWalkAhead])
        __builtin_prefetch(&paths[i + kWalkAhead]->getDruckbilanz());
      if (i + kWalkAhead / 2 < paths.GetSize() && paths[i + kWalkAhead / 2] &&
          paths[i + kWalkAhead / 2]->getEndBauteil())
        paths[i + kWalkAhead / 2]->getEndBauteil()->prefetchCalculation(false);
      if (!paths[i]) continue;
      paths[i]->getDruckbilanz().reset();
      // The sizing of the flushing devices sets these again.
      if (auto* consumer = dynamic_cast<TwVerbraucher*>(paths[i]->getEndBauteil()))
        consumer->spueldurchflussKalt = consumer->spueldurchflussWarm = 0.0f;
    }
    for (vxNetTeilstreckeArray* sections : {&installation->getTeilstrecken(), &installation->getRingTeilstrecken()})
      for (INT_PTR i = 0; i < sections->GetSize(); ++i) {
        PrefetchSectionsAhead(sections->GetData(), sections->GetSize(), i);
        vxNetTeilstrecke* section = (*sections)[i];
        materialsWalked = materialsWalked && section;
        if (!section) continue;
        section->resetDimensions();
        section->setUnguenstig(false);
        section->getDruckverlust().reset();
        deepestSubnet = std::max(deepestSubnet, section->getTeilnetzTiefe());
        if (!materialsWalked) continue;
        if (const int count = CountUngleicheRohrmaterialien(*section)) unequalMaterials.emplace_back(section, count);
      }
  });

  // 6: chained sub-networks are calculated all the same.
  if (deepestSubnet > 1)
    AddCalculationReport(
        kReportWarning, kLevelFirst, L"Fehlerhafte Anbindung von Teilnetzen",
        Translate(L"Es sind mehr als 2 Teilnetze zwischen Netzanfang und Verbraucher vorhanden.\nDie Strangverknüpfung "
                  L"ist nur für die Anbindung vom Strang an die Wohnung/Etage vorgesehen.\nDurch die Berechnung des "
                  L"Eingangsdrucks am jeweils verknüpften Teilnetz\nkann es gegenüber dem direkten Leitungsverbund zu "
                  L"abweichenden Bemessungsergebnissen kommen."),
        {.installation = installation});

  Timed(L"preparation", [&] {
    // 7-10
    ReportUngleicheRohrmaterialien(installation, unequalMaterials);
    AssignInlinerDimensions(installation);
    vxNetBauteilArray& components = installation->getBauteile();
    for (INT_PTR i = 0; i < components.GetSize(); ++i) {
      PrefetchComponentsAhead(components.GetData(), components.GetSize(), i);
      if (components[i]) {
        components[i]->getDruckverlust().reset();
        components[i]->prepareCalculation();
      }
    }
    run.orderPressures();
    AdjustAndRecalculate(installation);
    setupStatischeDruecke(installation, run.pressureOrder());
    if (InitDEAs(installation)) {
      Recalculate(installation);
      AdjustDimensions(installation);
    }
  });

  // 11
  Progress(installation, L"Durchflüsse verteilen...", 10);
  Timed(L"flows", [&] {
    AccumulatePartialFlows(installation);
    CalculatePeakFlows(installation);
    initializeSafetyValves(installation);
  });

  // 12-20
  const auto recalc = [installation] { Timed(L"recalculate", [installation] { Recalculate(installation); }); };
  const auto adjustAndRecalc = [installation, &recalc] {
    Timed(L"adjustDimensions", [installation] { AdjustDimensions(installation); });
    recalc();
  };
  const auto pressures = [installation, &run] {
    Timed(L"setupStatischeDruecke", [installation, &run] { setupStatischeDruecke(installation, run.pressureOrder()); });
  };
  Timed(L"ring lines", [installation] { RunCalculationHook(CalculationHook::kRingBemessung, installation, 1); });
  Timed(L"sizing Wmax", [&run] { rodevuzeDimensionierungWmax(run); });
  Timed(L"sizing Rwert", [&run] { rodevuzeDimensionierungRwert(run); });
  pressures();
  Timed(L"UnifyVirtualPipeDimensions", [installation] { UnifyVirtualPipeDimensions(installation); });
  Timed(L"sizing falling", [&run] { rodevuzeDimensioniereFallend(run); });
  Timed(L"ring lines", [installation] { RunCalculationHook(CalculationHook::kRingBemessung, installation, 2); });
  recalc();
  pressures();
  adjustAndRecalc();
  bool again = false;
  // The balances are those of the calculation just before.
  Timed(L"sizing negative rest", [&] { again = ResizeForNegativeRestPressure(run, true); });
  if (again) {
    pressures();
    adjustAndRecalc();
  }
  Timed(L"sizing flushing", [&] { again = dimensioniereSpuelEinrichtungen(installation); });
  if (again) {
    Timed(L"flows", [installation] {
      AccumulatePartialFlows(installation);
      CalculatePeakFlows(installation);
    });
    adjustAndRecalc();
  }
  Timed(L"UpdateSubnetInletPressures", [installation] { UpdateSubnetInletPressures(installation); });
  if (installation->getCalculationPhase() == 2) adjustAndRecalc();
  installation->setCalculationPhase(0);
  // 20: a tee hands its loss to a neighbouring section for that section's next calculation, so
  // the losses after an adjustment hold only from the second calculation on: the remaining
  // pressures are judged on those, and again after each enlargement, while a flow path is short
  // and a section could still grow.
  pressures();
  recalc();
  for (int round = 0; round < kMaxNegativeRestRounds; ++round) {
    const std::vector<int32_t> before = SectionSizes(*installation);
    Timed(L"sizing negative rest", [&] { again = ResizeForNegativeRestPressure(run, true); });
    if (!again) break;
    pressures();
    adjustAndRecalc();
    pressures();
    recalc();
    if (SectionSizes(*installation) == before) break;
  }

  Timed(L"checks", [&] {
    // 21, 22
    Timed(L"dividers", [installation] { RunCalculationHook(CalculationHook::kVenturiDuesen, installation, 0); });
    checkHydranten(installation);
    setupErgebnisse(installation);
    CheckWasserinhalt(installation);
    Timed(L"ejection times", [installation] { RunCalculationHook(CalculationHook::kAusstosszeiten, installation, 0); });
    CheckNominalWidthsAndVelocities(installation);
    if (TwUtils::setupDEAs(installation)) {
      setupStatischeDruecke(installation, run.pressureOrder());
      Recalculate(installation);
    }
    // 23, 24
    CheckPressures(run);
    CheckAusgangsdruckAngaben(installation);
    MarkReportsInDrawing(installation);
    CollectRaumbuchDaten(installation);
    MarkUnguenstigsteFliesswege(installation);
    installation->selectArmaturen();
    // 25, 26
    if (standard == kStdDin1988_3 || standard == kStdDin1988_300) CheckEntnahmearmaturDruckzonen(installation);
    if (standard == kStdSnip) CheckNutzungseinheitZuweisung(installation);
    CheckWassererwaermerGroesse(installation);
  });
  return true;
}

void CheckPressures(SizingRun& run) {
  vxNetAnlage* installation = &run.installation();
  const C1988Config* settings = GetModuleSettings();
  CheckMindestfliessdruck(run);
  if (settings && settings->calculationStandard == kStdSnip)
    CheckGebaeudehoeheSnip(installation);
  else
    CheckRuhedruck(installation);
  CheckDampfdruck(installation);
  CheckNpsh(installation);
}

bool InitDEAs(vxNetAnlage* installation) {
  if (!installation) return false;
  bool changed = false;
  bool missingClass = false;
  vxNetBauteilArray& components = installation->getBauteile();
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    vxNetBauteil* component = components[i];
    if (!component || component->getTypeCode() != BT_PUMPE || component->isCirculationPump()) continue;
    auto* pump = dynamic_cast<TwPumpe*>(component);
    if (!pump) {
      missingClass = true;
      continue;
    }
    pump->setDesignFliessweg(nullptr, false);
    if (pump->outletPressureMode == 1 && pump->presetOutletPressure > 0.0 &&
        pump->outletPressure != pump->presetOutletPressure) {
      pump->outletPressure = pump->presetOutletPressure;
      changed = true;
    }
    if (!pump->hasPumpData() && !pump->hasGivenHead() &&
        (pump->head != 0.0 || pump->getDruckverlust().pumpPressure != 0.0f)) {
      pump->head = 0.0;
      pump->getDruckverlust().pumpPressure = 0.0f;
      changed = true;
    }
  }
  if (missingClass)
    AddCalculationReport(kReportError, kLevelFirst, L"Druckerhöhungsanlage nicht berechnet",
                         Translate(L"Die Druckerhöhungsanlagen dieser Anlage können in dieser Version nicht berechnet "
                                   L"werden."),
                         {.installation = installation}, true);
  return changed;
}

bool TwUtils::setupDEAs(vxNetAnlage* installation) { return SelectAnlagePumpen(installation, true); }

void MarkReportsInDrawing(vxNetAnlage* installation) {
  CADWrapper* cad = CadInterface::Get();
  vxNetContainer* net = GetNetContainer();
  if (!cad || !net || !installation) return;
  vxReportUtil& reports = net->getReports();
  for (INT_PTR i = 0; i < reports.GetSize(); ++i) {
    const vxReportUtil::report* report = reports[i];
    if (report->kind != 0 || report->installation != installation || !reports.hasLocation(i, true)) continue;
    vxNetBauteil* component = nullptr;
    vxNetTeilstrecke* section = nullptr;
    vxNetFliessweg* path = nullptr;
    vxBasePoint3d point = kUnsetReportPoint;
    reports.getLocation(i, component, section, path, point);
    if (!report->IsPointUnset()) {
      point = report->getPoint();
    } else if (component) {
      point = component->getAxisMidPoint();
    } else if (section) {
      if (!section->getMidPoint(point)) continue;
    } else {
      continue;
    }
    cad->insertReportSymbol(point, L"error");
  }
}

void CollectVerbraucherListe(vxNetAnlage* installation) {
  if (!installation) return;
  installation->collectEntnahmestellen();
  installation->sortEntnahmestellen();
}
