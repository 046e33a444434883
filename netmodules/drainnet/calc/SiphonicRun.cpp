// The run of the siphonic calculation: pipe types, sizing, fill time, balance and the checks
// after sizing.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <numbers>

#include <afx/string.h>
#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CurrentReports.h>
#include <netframework/NetApplication.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "DesignCommon.h"
#include "drainnet/AwAblaufEx.h"
#include "drainnet/AwRoofHydraulics.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/SiphonicChecks.h"
#include "drainnet/SiphonicSizing.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

const C3806Config& Water() { return awdesign::Config().siphonic; }

void ShowStep(const wchar_t* text) {
  if (CWaitMessage* wait = GetWaitMessage()) wait->SetText(TranslateModuleText(text));
}

// A negative subtype matches any subtype. The section must not be null, while null components in
// it are skipped.
bool Holds(const vxNetTeilstrecke* s, int32_t type, int32_t subType = -1) {
  for (INT_PTR i = 0; i < s->getBauteile().GetSize(); ++i) {
    const vxNetBauteil* c = s->getBauteile()[i];
    if (c && c->getTypeCode() == type && (subType < 0 || c->getSubType() == subType)) return true;
  }
  return false;
}

bool HoldsTransition(const vxNetTeilstrecke* s) {
  return Holds(s, AW_APPARAT, AW_APP_ENTSPANNUNG) || Holds(s, AW_APPARAT, AW_APP_DRUCKUEBERGANG);
}

// The count decides how SetzeDruckLeitungstypen works: a single siphonic path may have no branch
// to mark the end of the drain's connecting pipe.
int SiphonicPathCount(const vxNetAnlage* installation) {
  int n = 0;
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p)
    if (installation->getFliesswege()[p] && installation->getFliesswege()[p]->isDruckentwaesserung()) ++n;
  return n;
}

double Round1(double v) { return std::round(v * 10.0) / 10.0; }

}  // namespace

// A section counts as a downpipe if it falls by at least the given height and is inclined by 60
// degrees or more. Fall over pipe length is the sine of the slope, with a limit of 0.866: 3 m over
// 3.2 m gives 0.94 and counts, 3 m over 4 m gives 0.75 and does not.
bool IsSiphonicDownpipe(const vxNetTeilstrecke* s, double least) {
  if (!s) return false;
  const double fall = std::fabs(s->getHeightDifference());
  const double length = s->getLength();
  // A length of zero is turned away before the division; the small tolerance keeps a pipe exactly
  // at the limit from failing by rounding.
  if (length <= 0.0 || fall + 1e-9 < least) return false;
  return fall / length >= std::sin(60.0 * std::numbers::pi / 180.0) - 1e-9;
}

// Types the sections of each siphonic path in three passes that build on one another: 2 as the
// default, 1 from the drain up to the first branch, then 3 for downpipes and 4 for what follows
// them. The highest index is the drain's end, so the loops run with the flow.
// BerechneAnlaufdurchmesser, BerechneAnlaufzeit and PruefeGeschwindigkeiten read these types.
void SetzeDruckLeitungstypen(vxNetAnlage* installation) {
  if (!installation) return;
  const int n = SiphonicPathCount(installation);
  // A configured length below 0.5 m is raised to 0.5 m, so that short offsets are not taken for
  // downpipes.
  const double least = std::fmax(Water().downpipeLength, 0.5);
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    vxNetFliessweg* path = paths[p];
    if (!path || !path->isDruckentwaesserung()) continue;
    const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
    for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i)
      if (vxNetTeilstrecke* s = sections[i]) {
        // Clears the types of an earlier run, without which old downpipes would remain, and sets
        // the pipes to full flow. A section shared by several paths is typed anew with each of
        // them.
        s->getTsDaten().fillingDegree = 1.0f;
        s->setLeitungstyp(2);
      }
    for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i) {
      vxNetTeilstrecke* s = sections[i];
      if (!s) continue;
      // The test comes before the assignment, so the section with the branch keeps type 2. With a
      // single path the house connection ends the walk in the same way.
      if (Holds(s, AW_ABZWEIG) || (n == 1 && Holds(s, AW_HAUSANSCHLUSS))) break;
      s->setLeitungstyp(1);
      // Here the section with the transition still gets type 1 and the walk ends after it, unlike
      // at a branch.
      if (n == 1 && HoldsTransition(s)) break;
    }
    int walked = 0;
    bool downpipeMet = false;
    for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i) {
      vxNetTeilstrecke* s = sections[i];
      if (!s) continue;
      ++walked;
      // With several paths only type 2 can become a downpipe, so a steep connecting pipe at the
      // drain keeps type 1.
      if (n > 1 && s->getLeitungstyp() == 2 && IsSiphonicDownpipe(s, least)) s->setLeitungstyp(3);
      // With a single path the sections at the drain have type 1 throughout, so position decides
      // instead: the first two sections are left out, and a steep third one becomes type 3.
      if (n == 1 && walked >= 3 && IsSiphonicDownpipe(s, least)) s->setLeitungstyp(3);
      // Once a downpipe has been passed, each later section that is none gets type 4. A level pipe
      // between two downpipes is therefore 4, and the second downpipe stays 3.
      if (s->getLeitungstyp() == 3)
        downpipeMet = true;
      else if (downpipeMet)
        s->setLeitungstyp(4);
    }
  }
}

// Estimates the fill time as the volume of the pipes behind the drains' connecting pipes, divided
// by the flow these can deliver. It needs the section types and the inner diameters, so it runs
// after sizing.
AnlaufzeitErgebnis BerechneAnlaufzeit(vxNetAnlage* installation) {
  AnlaufzeitErgebnis out;
  if (!installation) return out;
  double sum = 0.0;
  for (INT_PTR i = 0; i < installation->getTeilstrecken().GetSize(); ++i) {
    const vxNetTeilstrecke* s = installation->getTeilstrecken()[i];
    // Relief sections and connecting pipes do not count towards the volume to be filled.
    if (!s || s->isEntspannungsstrecke() || s->getLeitungstyp() == 1) continue;
    const double d = s->getTsDaten().innerDiameter * 0.001;
    sum += d * d * s->getLength();
  }
  // In litres: 20 m with an inner diameter of 100 mm give 0.1 * 0.1 * 20 = 0.2, times pi / 4 *
  // 1000 about 157 l.
  out.volume = std::numbers::pi / 4.0 * sum * 1000.0;
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
    const vxNetFliessweg* path = installation->getFliesswege()[p];
    if (!path || !path->isDruckentwaesserung()) continue;
    const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
    double flow = 0.0;
    double losses = 0.0;
    const vxNetTeilstrecke* last = nullptr;
    for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i) {
      const vxNetTeilstrecke* s = sections[i];
      if (!s) continue;
      // Tested ahead of the type, so that such a section is passed over and does not end the walk.
      if (s->isSingleSiphonicDrain()) continue;
      if (s->getLeitungstyp() != 1 || s->isEntspannungsstrecke()) break;
      // The flow comes from the first section counted, the losses add up over the whole connecting
      // pipe, and the last section gives the point where the static pressure is taken.
      if (!last) flow = s->getTsDaten().calcFlow;
      losses += s->getTotalLoss();
      last = s;
    }
    // Without a connecting pipe or without losses the quotient below would have no meaning, so the
    // path adds no flow.
    if (!last || losses <= 0.0) continue;
    const double h = last->getStaticPressure(path->getStartBauteil(), false);
    // Losses grow with the square of the flow, so the flow rises with the root of available
    // pressure over losses: 6 l/s with a loss of 100 and a pressure of 400 become 12 l/s.
    if (h > 0.0) out.flowSum += flow * std::sqrt(h / losses);
  }
  // Without any flow the time is 0, which PruefeAnlaufzeit lets pass. Whole seconds are kept, so
  // 60.4 s also stays within the limit.
  out.seconds = out.flowSum > 1e-10 ? std::round(out.factor * out.volume / out.flowSum) : 0.0;
  return out;
}

// The sizing run ignores the result, so a long fill time warns but does not fail the installation.
// The installation may be null; the report then has no component.
bool PruefeAnlaufzeit(vxNetAnlage* installation, const AnlaufzeitErgebnis& values) {
  if (values.seconds <= 60.0) return true;
  ReportTo(kReportWarning, kLevelFirst, TranslateModuleText(L"Überschreitung der Anlaufzeit von 60 Sekunden"),
           awdesign::Text(L"Die Anlaufzeit des Druckentwässerungssystems überschreitet 60 Sekunden (Anlaufzeit "
                          L"ca. %.0fs)\nAbhilfe 1: Eine Erhöhung der hydraulisch verfügbaren Höhe und/oder "
                          L"Reduzierung der Rohrstreckenlängen.\nAbhilfe 2: Eine Unterteilung des Systems in "
                          L"mehrere Druckentwässerungssysteme.",
                          {values.seconds}),
           {.installation = installation, .component = installation ? installation->getZentralBauteil() : nullptr},
           true);
  return false;
}

// Walks each siphonic path from the drain and checks pressure sections for a minimum velocity and
// relief sections for a maximum velocity and a larger nominal size. Only a relief section that is
// too small fails the check; the other findings are warnings.
bool PruefeGeschwindigkeiten(vxNetAnlage* installation) {
  if (!installation) return true;
  bool result = true;
  const C3806Config& water = Water();
  // The marks let a section shared by several paths be checked and reported once. They are shared
  // with other steps, hence the clearing before and after.
  installation->clearTeilstreckenMarks();
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
    vxNetFliessweg* path = installation->getFliesswege()[p];
    if (!path || !path->isDruckentwaesserung()) continue;
    const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
    bool relief = false;
    // Nominal size of the last pressure section passed; it is not changed among the relief
    // sections, so each of them is measured against the pipe that leads into the relief.
    int previousSize = 0;
    for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i) {
      vxNetTeilstrecke* s = sections[i];
      if (!s) continue;
      const bool stop = Holds(s, AW_APPARAT, AW_APP_DRUCKUEBERGANG);
      const bool reliefAfter = Holds(s, AW_APPARAT, AW_APP_ENTSPANNUNG);
      // A marked section skips the checks but not the two tests at the end of the loop, so a later
      // path still changes to relief and stops at the right place.
      if (s->getMark() == 0 && !s->isSingleSiphonicDrain()) {
        const double v = Round1(s->getVelocity());
        if (!relief) {
          // A downpipe must reach the larger of the two minimum velocities, other pressure
          // sections just the general one.
          const double least =
              s->getLeitungstyp() == 3 ? std::fmax(water.minVelocity, water.minDownpipeVelocity) : water.minVelocity;
          if (v < least - 1e-9)
            ReportTo(kReportWarning, kLevelThird, TranslateModuleText(L"Unterschreitung der Mindestgeschwindigkeit"),
                     awdesign::Text(L"Die Mindestgeschwindigkeit von %.1f m/s wird unterschritten!\n "
                                    L"Abhilfevorschlag 1: Erhöhen Sie den Volumenstrom dieser Teilstrecke ggf. "
                                    L"durch Verringerung der Ablaufanzahl\n Abhilfevorschlag 2: Setzen Sie die "
                                    L"Teilstrecke auf eine geringere Dimension fest",
                                    {least}),
                     {.installation = installation, .section = s}, true);
          previousSize = s->getNennweite();
        } else {
          if (v > water.maxReliefVelocity + 1e-9)
            ReportTo(kReportWarning, kLevelThird, TranslateModuleText(L"Überschreitung der zulässigen Geschwindigkeit"),
                     awdesign::Text(L"Die max. zul. Geschwindigkeit von %.1f m/s wird überschritten!",
                                    {water.maxReliefVelocity}),
                     {.installation = installation, .section = s}, true);
          // Equal sizes fail as well: behind a DN 100 pressure pipe a DN 100 relief section is
          // reported and a DN 125 one passes. The text depends on whether the user fixed the size.
          if (previousSize >= s->getNennweite()) {
            ReportTo(
                kReportError, kLevelSecond, TranslateModuleText(L"Zu geringe Nennweite"),
                s->hasFixedNennweite()
                    ? awdesign::Text(L"Festgesetzte Entspannungsteilstrecke %d ist in der Nennweite zu klein!\n Die "
                                     L"TS muss mindestens eine Nennweite größer als die einmündende "
                                     L"Druckentwässerungsleitung ausgeführt sein!",
                                     {s->getNumber()})
                    : awdesign::Text(L"Entspannungsteilstrecke %d ist in der Nennweite zu klein! Hier ist "
                                     L"möglicherweise keine größere Nennweite verfügbar!",
                                     {s->getNumber()}),
                {.installation = installation, .section = s}, true);
            result = false;
          }
        }
        // The inner diameter is rounded to whole millimetres first, so 31.6 mm passes as 32 and
        // 31.4 mm is reported.
        if (s->getNennweite() < 40 || std::round(s->getTsDaten().innerDiameter) < 32.0)
          ReportTo(kReportWarning, kLevelSecond, TranslateModuleText(L"Unterschreitung der Mindestdimension"),
                   awdesign::Text(L"Die Mindestdimension von DN %d (Mindestinnendurchmesser = %.0f mm) wurde "
                                  L"unterschritten!",
                                  {40, 32.0}),
                   {.installation = installation, .section = s}, true);
        s->setMark(1);
      }
      // Set after the checks, so the section that holds the relief component still counts as a
      // pressure section; relief begins with the next one. A pressure transition ends the path in
      // the same way, after its own section was checked.
      if (reliefAfter) relief = true;
      if (stop) break;
    }
  }
  installation->clearTeilstreckenMarks();
  return result;
}

// Compares what the installation should drain with what it does drain, in l/s. With a null
// installation both stay at their initial values.
Volumenstrombilanz BerechneVolumenstrombilanz(const vxNetAnlage* installation) {
  Volumenstrombilanz out;
  if (!installation) return out;
  // The test covers the network: as soon as one roof element exists anywhere, an installation
  // without any gets no flows from its drains either.
  if (!RoofElementsOf(nullptr).empty()) {
    // The roof elements' runoff, in the share of their area the installation's drains take.
    const bool emergency = installation->isNotentwaesserung();
    double total = 0.0, effective = 0.0;
    for (const CDachflaeche* roof : RoofElementsOf(installation)) {
      out.soll += emergency ? roof->getNotentwaesserungAbfluss() : roof->getRegenwasserabfluss();
      out.ist +=
          emergency ? roof->getNotentwaesserungsleistung(installation) : roof->getEntwaesserungsleistung(installation);
      total += roof->area + roof->facadeArea;
    }
    for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p)
      if (const vxNetFliessweg* path = installation->getFliesswege()[p]; path && path->isDruckentwaesserung())
        if (const auto* drain = dynamic_cast<const AwAblaufEx*>(path->getStartBauteil()))
          effective += drain->getConnectedArea();
    // The runoff was summed for whole elements: 10 l/s from 400 m², of which the drains take 200
    // m², leave 5 l/s required. A total area of zero leaves the sum unscaled.
    if (total > 0.0) out.soll *= effective / total;
    return out;
  }
  // Without roof elements the drains speak for themselves: the balanced flow is what they deliver,
  // the design flow what is required.
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
    const vxNetFliessweg* path = installation->getFliesswege()[p];
    if (!path || !path->isDruckentwaesserung()) continue;
    if (const auto* drain = dynamic_cast<const AwAblaufEx*>(path->getStartBauteil())) {
      out.ist += drain->getBalancedFlow();
      out.soll += drain->getDesignFlow();
    }
  }
  return out;
}

// Rounded to whole per cent: 18.95 of 20 l/s is 94.75 and becomes 95. With nothing required it
// returns 0, which would look like a failure, so callers must test the required flow as well.
int Leistungsanteil(double delivered, double required) {
  if (required <= 1e-10) return 0;
  return static_cast<int>(std::lround(delivered / required * 100.0));
}

// Above 99 % nothing is reported, from 95 to 99 % a warning follows and the check still passes,
// below 95 % it is an error and the check fails.
bool PruefeLeistungsbilanz(vxNetAnlage* installation) {
  if (!installation) return true;
  const bool emergency = installation->isNotentwaesserung();
  const wchar_t* title =
      emergency ? L"Fehlerhafte Not-Druckentwässerungskonstruktion" : L"Fehlerhafte Druckentwässerungskonstruktion";
  if (!RoofElementsOf(nullptr).empty()) {
    bool result = true;
    for (CDachflaeche* roof : RoofElementsOf(installation)) {
      // Asked for with null instead of this installation and set against the full runoff of the
      // roof element, because several systems may share it; BerechneVolumenstrombilanz looks at
      // the installation's share instead.
      const double capacity =
          emergency ? roof->getNotentwaesserungsleistung(nullptr) : roof->getEntwaesserungsleistung(nullptr);
      const double required = emergency ? roof->getNotentwaesserungAbfluss() : roof->getRegenwasserabfluss();
      const int p = Leistungsanteil(capacity, required);
      if (required <= 1e-10 || p > 99) continue;
      const bool insufficient = p < 95;
      if (insufficient) result = false;
      const CString text =
          insufficient ? awdesign::Text(
                             L"Die Entwässerungssysteme an der Dachfläche (%s)\n leisten nur %d%% (%.1f l/s) der "
                             L"erforderlichen Regenspende (%.1f l/s)\n Abhilfe: Vergrößern Sie die Nennweiten oder "
                             L"die geodätische Höhe wenn möglich",
                             {roof->name, p, capacity, required})
                       : awdesign::Text(
                             L"Die Entwässerungssysteme an der Dachfläche (%s)\n leisten nur %d%% (%.1f l/s) der "
                             L"erforderlichen Regenspende (%.1f l/s)\n Hinweis: Bei der Analyse von Bestandsnetzen "
                             L"darf die Leistung zwischen %.0f%%...100%% liegen",
                             {roof->name, p, capacity, required, 95.0});
      // The result was set above, so a shortfall counts even without a report list.
      if (vxReportUtil* reports = GetCurrentNetReports())
        ReportTo(reports, insufficient ? kReportError : kReportWarning, kLevelThird, TranslateModuleText(title), text,
                 {.installation = installation, .point = roof->getPosition()});
    }
    return result;
  }
  // Without roof elements there is one balance for the whole installation, reported at its central
  // component.
  const Volumenstrombilanz b = BerechneVolumenstrombilanz(installation);
  const int p = Leistungsanteil(b.ist, b.soll);
  if (b.soll <= 1e-10 || p > 99) return true;
  const bool insufficient = p < 95;
  const CString text =
      insufficient ? awdesign::Text(
                         L"Das Druckentwässerungssystem leistet nur %d%% (%.1f l/s) der erforderlichen Regenspende "
                         L"(%.1f l/s)\n Abhilfe: Vergrößern Sie die Dimensionen oder die geod. Höhe wenn möglich",
                         {p, b.ist, b.soll})
                   : awdesign::Text(
                         L"Das Druckentwässerungssystem leistet nur %d%% (%.1f l/s) der erforderlichen Regenspende "
                         L"(%.1f l/s)\n Hinweis: Bei der Analyse von Bestandsnetzen darf die Leistung zwischen "
                         L"%.0f%%...100%% liegen",
                         {p, b.ist, b.soll, 95.0});
  ReportTo(insufficient ? kReportError : kReportWarning, kLevelThird, TranslateModuleText(title), text,
           {.installation = installation, .component = installation->getZentralBauteil()}, true);
  return !insufficient;
}

// Sizes one siphonic installation; the order matters, since types and flows come before the
// diameters, and the checks read the finished sizes. False stands for a construction fault, a
// failed sizing or balance, or a failed check.
bool DruckentwaesserungDimensionieren(vxNetAnlage* installation) {
  if (!installation) return false;
  auto* siphonic = dynamic_cast<C3806Anlage*>(installation);
  // Records of an earlier run would otherwise pile up beside the new ones.
  if (siphonic) siphonic->getAnlaufbedingungen().clear();
  // The fittings find their sections (their zetas depend on them).
  installation->assignOwnership();
  MarkReliefSections(installation);
  SetzeDruckLeitungstypen(installation);
  // This check returns true for a fault; the run then ends before a section is sized.
  if (PruefeDruckKonstruktion(installation)) return false;
  FindCriticalFliessweg(installation);
  installation->clearTeilstreckenMarks();
  PruefeDachflaechen(installation);
  AccumulateSiphonicFlows(installation, true);
  RecalculateSiphonicFlows(installation);
  // Needs the downpipe types and the calculated flows from the steps above, and sets the largest
  // diameters before the sizing starts.
  BerechneAnlaufdurchmesser(installation);
  ShowStep(L"Dimensionierung des Rodevuzees...");
  CADWrapper* cad = CadInterface::Get();
  // The bisection runs only with a CAD wrapper that has the feature enabled; without a wrapper the
  // sizing by R value is used.
  bool result = cad && cad->isBetaFeatureEnabled(L"GLORPTANMUB") != 0 ? DimensioniereBisektion(installation)
                                                                      : DimensioniereNachRWert(installation);
  // Follows the pressure sections, because a relief section must be larger than the pipe that
  // leads into it.
  DimensionReliefSections(installation);
  // Method 2 judges the start by the fill time, methods 0 and 1 by the start condition further
  // down. The figures are kept on the installation even when the time is within the limit.
  if (Water().method == 2) {
    const AnlaufzeitErgebnis fill = BerechneAnlaufzeit(installation);
    PruefeAnlaufzeit(installation, fill);
    if (siphonic) {
      CAnlaufbedingung record;
      record.kind = 2;
      record.flowSum = fill.flowSum;
      record.volume = fill.volume;
      record.factor = fill.factor;
      record.seconds = fill.seconds;
      siphonic->getAnlaufbedingungen().push_back(record);
    }
  }
  if (installation->isFullBalance()) {
    ShowStep(L"Vollständiger Abgleich...");
    // A failed balance is remembered, but the checks still run, so the user sees their findings as
    // well.
    if (!HydraulischerAbgleich(installation).success) result = false;
  }
  ShowStep(L"Prüfung der Ergebnisse...");
  // Taken after the optional balance, as it reads the drains' balanced flows.
  const Volumenstrombilanz balance = BerechneVolumenstrombilanz(installation);
  if (siphonic) {
    siphonic->qSoll = balance.soll;
    siphonic->qIst = balance.ist;
  }
  if (Water().method == 0 || Water().method == 1) PruefeAnlaufbedingung(installation);
  // The pressures along the paths are worked out again with the final sizes and flows before
  // PruefeDruecke judges them.
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p)
    if (vxNetFliessweg* path = installation->getFliesswege()[p]; path && path->isDruckentwaesserung())
      path->calculateStaticFlowPressures();
  // Each check is called whatever the earlier ones found. Reductions and the length of the drain
  // connections do not influence the result.
  if (!PruefeDruecke(installation)) result = false;
  if (!PruefeGeschwindigkeiten(installation)) result = false;
  CheckReductions(installation);
  if (!CheckStackWidening(installation)) result = false;
  if (!CheckStackInletWidening(installation)) result = false;
  CheckDrainConnectionLength(installation);
  BerechneAnlagenkennwerte(installation);
  return result;
}

// Returns 2 if the siphonic sections of the network are partly eccentric and partly concentric, 1
// if only eccentric and 0 if only concentric or if there are none. Sections with a siphonic drain
// are left out.
int GetDruckstreckenMix() {
  const vxNetContainer* net = GetNetContainer();
  bool eccentric = false, concentric = false;
  for (INT_PTR i = 0; net && i < net->getTeilstrecken().GetSize(); ++i)
    if (const vxNetTeilstrecke* s = net->getTeilstrecken()[i];
        s && (s->getMedium() & AW_MED_DRUCKENTWAESSERUNG) != 0 && !s->findBauteilByType(AW_DRUCKABLAUF))
      (s->getExzentrischFlag() ? eccentric : concentric) = true;
  return eccentric && concentric ? 2 : eccentric ? 1 : 0;
}

// Sizes the siphonic installations first and compares their output with the rainfall only
// afterwards. A network without any of them returns true before something is changed.
bool DruckentwaesserungBerechnen() {
  vxNetContainer* net = GetNetContainer();
  if (!net) return true;
  bool siphonicNetwork = false;
  for (INT_PTR a = 0; a < net->getAnlagenArray().GetSize() && !siphonicNetwork; ++a)
    siphonicNetwork = net->getAnlagenArray()[a] && net->getAnlagenArray()[a]->isDruckentwaesserung();
  if (!siphonicNetwork) return true;
  // The value 2, the same number GetDruckstreckenMix returns for a mixture, leaves the sections as
  // they are; other values are set for the sections before sizing.
  if (awdesign::Config().excentReduction != 2) SetSiphonicSectionFlag(awdesign::Config().excentReduction, nullptr);
  // Both loops change the current installation, so it is remembered here and restored at the end,
  // whether the run succeeded or not.
  vxNetAnlage* current = net->getCurrentAnlage();
  bool result = true;
  for (INT_PTR a = 0; a < net->getAnlagenArray().GetSize(); ++a) {
    vxNetAnlage* installation = net->getAnlagenArray()[a];
    if (!installation || !installation->isDruckentwaesserung()) continue;
    net->setCurrentAnlage(installation);
    if (!DruckentwaesserungDimensionieren(installation)) result = false;
  }
  // A separate loop, because a roof element can be drained by several installations and its
  // capacity is complete only when they have all been sized. After a failed sizing the comparison
  // is left out.
  if (result)
    for (INT_PTR a = 0; a < net->getAnlagenArray().GetSize(); ++a) {
      vxNetAnlage* installation = net->getAnlagenArray()[a];
      if (!installation || !installation->isDruckentwaesserung()) continue;
      net->setCurrentAnlage(installation);
      if (!PruefeLeistungsbilanz(installation)) result = false;
    }
  net->setCurrentAnlage(current);
  return result;
}

// Sets the largest diameter at which a downpipe still starts to run siphonically; -1 means no
// limit. One value, found at the first section of a downpipe, applies to the whole run of it.
void BerechneAnlaufdurchmesser(vxNetAnlage* installation) {
  if (!installation) return;
  const C3806Config& water = Water();
  installation->clearTeilstreckenMarks();
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
    vxNetFliessweg* path = installation->getFliesswege()[p];
    if (!path) continue;
    const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
    for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i) {
      vxNetTeilstrecke* s = sections[i];
      if (!s || s->getMark() != 0) continue;
      // Such sections get no limit, which also removes one left from an earlier run.
      if (s->isEntspannungsstrecke() || s->getLeitungstyp() != 3) {
        s->setMaxDiameter(-1.0);
        continue;
      }
      const double q = std::fabs(s->getTsDaten().calcFlow);
      double d = -1.0;
      if (water.method == 1 || water.method == 2) {
        const double v = std::fmax(water.minVelocity, water.minDownpipeVelocity);
        // Diameter in millimetres at which the flow just reaches the minimum velocity, rounded
        // down so that the velocity does not drop below it: 10 l/s at 2.2 m/s give 76.07, so 76.
        if (v > 1e-10) d = std::floor(std::sqrt(q * 0.001 / v * 4.0 / std::numbers::pi) * 1000.0);
      }
      if (water.method == 0 || water.method == 1) {
        const double h = s->getStaticPressure(path->getStartBauteil(), true);
        const double d0 = std::floor(BerechneMaxAnlaufdurchmesser(q, h, path->getAvailablePressure()));
        // Method 0 takes this value alone, method 1 the smaller of the two: 76 and 70 give 70. A
        // negative value is passed over and leaves the limit as it was.
        if (d0 >= 0.0 && (d <= 0.0 || d0 <= d)) d = d0;
      }
      // The run below takes the same diameter; the first other section ends it.
      for (; i >= 0; --i) {
        vxNetTeilstrecke* t = sections[i];
        if (!t) continue;
        if (t->getLeitungstyp() != 3 || t->isEntspannungsstrecke()) {
          t->setMaxDiameter(-1.0);
          t->setMark(1);
          break;
        }
        t->setMaxDiameter(d);
        t->setMark(1);
      }
    }
  }
  installation->clearTeilstreckenMarks();
}

// Collects the extremes of path length, height and nominal size and the total pipe length; other
// classes of installation are left alone.
void BerechneAnlagenkennwerte(vxNetAnlage* installation) {
  auto* siphonic = dynamic_cast<C3806Anlage*>(installation);
  if (!siphonic) return;
  C3806Anlage::Kennwerte k;
  // Start values for the comparisons; without a siphonic path they are stored as they are, so a
  // reader of the figures must expect them.
  k.longest = k.highest = DBL_MIN;
  k.shortest = k.lowest = DBL_MAX;
  k.largestDn = INT_MIN;
  k.smallestDn = INT_MAX;
  installation->clearTeilstreckenMarks();
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
    const vxNetFliessweg* path = installation->getFliesswege()[p];
    if (!path || !path->isDruckentwaesserung()) continue;
    const double length = path->getLength();
    const double height = path->getSiphonicHeight();
    k.longest = std::fmax(k.longest, length);
    k.shortest = std::fmin(k.shortest, length);
    k.highest = std::fmax(k.highest, height);
    k.lowest = std::fmin(k.lowest, height);
    const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
    for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i) {
      vxNetTeilstrecke* s = sections[i];
      // The marks count a shared section once: two paths with 3 m and 4 m of their own and 10 m in
      // common have lengths of 13 m and 14 m, but 17 m of pipe.
      if (!s || s->getMark() != 0) continue;
      k.largestDn = std::max(k.largestDn, s->getNennweite());
      k.smallestDn = std::min(k.smallestDn, s->getNennweite());
      k.pipeLength += s->getLength();
      s->setMark(1);
    }
  }
  installation->clearTeilstreckenMarks();
  siphonic->kennwerte = k;
}
