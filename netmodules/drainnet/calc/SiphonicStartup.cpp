// The start-up condition of siphonic downpipes and the checks of a siphonic installation before
// it is sized.
#include <cmath>
#include <set>

#include <afx/string.h>
#include <netframework/CurrentReports.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "DesignCommon.h"
#include "drainnet/AwRoofHydraulics.h"
#include "drainnet/C12056Config.h"
#include "drainnet/SiphonicChecks.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

// Named, so that the helpers meet no others of the same name in a unity batch.
namespace siphonic_startup {

const C3806Config& Settings() { return awdesign::Config().siphonic; }

// The component `steps` two-connection components away at most, along connection `connection`
// of `start`, of the type (and subtype, any for -1); null when the chain branches or ends first.
vxNetBauteil* FindeBauteilInKette(vxNetBauteil* start, int connection, int steps, int32_t type, int32_t subType) {
  if (!start) return nullptr;
  vxNetBauteil* previous = start;
  vxNetBauteil* current = nullptr;
  // A component with a single connection has its neighbour at index 0, whatever index was asked
  // for.
  if ((!start->getConnectedBauteil(connection, current) || !current) && start->getAnschlussCount() == 1)
    start->getConnectedBauteil(0, current);
  // The start itself is not tested; with 5 steps up to five components behind it are looked at.
  for (int step = 0; current && step < steps; ++step) {
    // Comes before the comparison of the type, so a component of the wanted type is found only if
    // it has exactly two connections.
    if (current->getAnschlussCount() != 2) return nullptr;
    if (current->getTypeCode() == type && (subType < 0 || current->getSubType() == subType)) return current;
    vxNetBauteil* next = nullptr;
    for (int i = 0; i < 2 && !next; ++i) {
      vxNetBauteil* other = nullptr;
      // The neighbour the walk came from is passed over, otherwise the search would turn back
      // towards the start.
      if (current->getConnectedBauteil(i, other) && other && other != previous) next = other;
    }
    previous = current;
    current = next;
  }
  return nullptr;
}

// The least of the drain's heights over the section's two ends, as pressure (Pa).
double InletPressure(const vxNetTeilstrecke* s, const vxNetBauteil* drain) {
  return std::fmin(s->getStaticPressure(drain, true), s->getStaticPressure(drain, false));
}

}  // namespace siphonic_startup

namespace sst = siphonic_startup;

// Checks on each siphonic path the first downpipe from the drain that no earlier path has checked:
// its inner diameter must not exceed the largest one at which the siphonic flow still starts.
// Section flows and path balances are only read here, so they have to be calculated beforehand.
void PruefeAnlaufbedingung(vxNetAnlage* installation) {
  if (!installation) return;
  auto* siphonic = dynamic_cast<C3806Anlage*>(installation);
  // Path marks end the search on a path, section marks keep a shared downpipe from being reported
  // twice. Both start from zero.
  installation->clearFliesswegMarks();
  installation->clearTeilstreckenMarks();
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    vxNetFliessweg* path = paths[p];
    if (!path || !path->isDruckentwaesserung()) continue;
    const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
    for (INT_PTR i = sections.GetSize() - 1; i >= 0 && path->getMark() == 0; --i) {
      vxNetTeilstrecke* s = sections[i];
      if (!s) continue;
      // Behind the relief section the pressure part has ended, so downpipes further down are not
      // checked.
      if (s->isEntspannungsstrecke()) break;
      // Type 3 is the downpipe. If it was already checked for another path, the search goes on
      // downstream and may find a second downpipe on this path.
      if (s->getMark() != 0 || s->getLeitungstyp() != 3) continue;
      // The inlet: the top of the downpipe and the bottom of the section above it.
      const vxNetTeilstrecke* above = i + 1 < sections.GetSize() ? sections[i + 1] : nullptr;
      // Components are ordered against the flow like the sections: the last one is the upper end
      // of the downpipe, the first one of the section above is the end that meets it.
      const vxNetBauteil* top =
          s->getBauteile().GetSize() > 0 ? s->getBauteile()[s->getBauteile().GetSize() - 1] : nullptr;
      const vxNetBauteil* bottom = above && above->getBauteile().GetSize() > 0 ? above->getBauteile()[0] : nullptr;
      // Kind of inlet, stored in the record only and without influence on the diameter check; 0
      // stands for any arrangement not recognised below.
      int inlet = 0;
      if (top && bottom) {
        // A bend of at most 60 degrees above a pipe. The length is in metres: 0.05 m is 50 mm and
        // gives 2, 0.025 m gives 1.
        if (top->isRohr() && bottom->getTypeCode() == AW_BOGEN && bottom->getAngle() <= 60)
          inlet = top->getLength() * 1000.0 > 30.0 ? 2 : 1;
        else if (top->getTypeCode() == AW_ABZWEIG && top->getAngle() <= 60 && bottom->isRohr())
          inlet = 1;
      }
      // Only the amount of the flow matters for the start-up, so the sign is dropped.
      const double q = std::fabs(s->getTsDaten().calcFlow);
      const double di = s->getTsDaten().innerDiameter;
      const double a = path->getAvailablePressure();
      const double h = sst::InletPressure(s, path->getStartBauteil());
      // Rounded down to whole millimetres, so the limit is never set too high: 69.8 becomes 69.
      // The inner diameter is rounded to the nearest millimetre for the comparison, so 69.4 passes
      // and 70.1 is an error.
      const double dmax = std::floor(BerechneMaxAnlaufdurchmesser(q, h, a));
      // After rounding down this means less than 1 mm. That is no usable limit, so a note with the
      // static pressure is given in place of a diameter error.
      if (dmax < 0.001) {
        ReportTo(kReportNote, kLevelThird, TranslateModuleText(L"Anlaufbedingung"),
                 awdesign::Text(L"Es konnte kein sinnvoller Falleitungs-Durchmesser für die Anlaufbedingung ermittelt "
                                L"werden.\nHinweis: Der statische Ruhedruck zwischen Einfluss- und Anschlusspunkt des "
                                L"Ablaufs beträgt %.0f Pa.",
                                {h}),
                 {.installation = installation, .section = s});
      } else if (std::lround(dmax) < std::lround(di)) {
        ReportTo(
            kReportError, kLevelThird, TranslateModuleText(L"Unzulässiger Fallleitungsdurchmesser"),
            awdesign::Text(L"Fallleitungsinnendurchmesser von %d mm erfüllt nicht die Anlaufbedingung!\n Der maximal "
                           L"zulässige Innendurchmesser beträgt %d mm\n Abhilfevorschlag 1: Erhöhung der hydraulischen "
                           L"Anlaufhöhe (Höhendifferenz Ablauf - Einmündung Fallleitung)\n Abhilfevorschlag 2: "
                           L"Erhöhung des Volumenstroms der Fallleitung\n Abhilfevorschlag 3: Nennweiten festsetzen",
                           {static_cast<int>(std::lround(di)), static_cast<int>(std::lround(dmax))}),
            {.installation = installation, .section = s});
      }
      // The record is kept for passed and failed checks alike, but only a C3806Anlage has a list
      // to hold it.
      if (siphonic) {
        CAnlaufbedingung record;
        record.kind = 0;
        record.section = s;
        record.maxDiameter = dmax;
        record.staticPressure = h;
        record.availablePressure = a;
        record.startFlow = BerechneAnlaufdurchfluss(q, h, a);
        record.startFlowReduced = record.startFlow / GetAnlaufFaktor();
        record.inlet = inlet;
        siphonic->getAnlaufbedingungen().push_back(record);
      }
      // Ends the loop over this path's sections, so one downpipe is checked per path.
      path->setMark(1);
      s->setMark(1);
    }
  }
  // DimensioniereNachRWert and the functions it calls read the same marks as finished, so none may
  // be left behind.
  installation->clearFliesswegMarks();
  installation->clearTeilstreckenMarks();
}

// Warns once for each section that climbs in the direction of flow. The result is only a report;
// nothing is returned to stop the sizing.
void PruefeGegengefaelle(vxNetAnlage* installation) {
  if (!installation) return;
  // Affects the text only. The message names the height axis in use because the heights depend on
  // that setting.
  const bool plan = awdesign::Config().drawingType == 0 || awdesign::Config().drawingType == 2;
  // Paths share their downstream sections; the set keeps such a section from being reported once
  // per drain. It is used here in place of the marks, which stay untouched.
  std::set<const vxNetTeilstrecke*> seen;
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    if (!paths[p] || !paths[p]->isDruckentwaesserung()) continue;
    const vxNetTeilstreckeArray& sections = paths[p]->getTeilstrecken();
    for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i) {
      // Heights are in metres: -0.015 m is -15 mm and is reported, -0.005 m lies within the
      // tolerance.
      vxNetTeilstrecke* s = sections[i];
      // The height difference rises from the downstream end; below -10 mm the pipe climbs in the flow.
      if (!s || !seen.insert(s).second || s->getHeightDifference() * 1000.0 >= -10.0) continue;
      ReportTo(kReportWarning, kLevelThird, TranslateModuleText(L"Gegengefälle ermittelt"),
               awdesign::Text(L"Die Teilstrecke hat Gegengefälle! Aktuell eingestellte Höhenachse: %s",
                              {plan ? L"Z-Achse, Erfassungstyp: Grundriss" : L"Y-Achse, Erfassungstyp: Schema"}),
               {.installation = installation, .section = s});
    }
  }
}

// True means that the design must not go on, which is the reverse of PruefeRegenspenden; a missing
// installation counts as such a case. The first three checks end the function at once, so later
// reports appear only when those have passed.
bool PruefeDruckKonstruktion(vxNetAnlage* installation) {
  if (!installation) return true;
  vxNetBauteil* outlet = installation->getZentralBauteil();
  if (PruefeRinnenUndDachflaechen(installation)) return true;
  if (CheckNegativeHeights(installation)) {
    ReportTo(
        kReportError, kLevelFirst, TranslateModuleText(L"Konstruktionsfehler Druckentwässerung"),
        awdesign::Text(L"Ein oder mehrere Abläufe ist/ sind niedriger als der Übergang auf Teilfüllung/ Entspannung"),
        {.installation = installation, .component = outlet});
    return true;
  }
  if (CheckSiphonicComponents(installation)) return true;
  PruefeGegengefaelle(installation);
  // Each component counted once along the siphonic flow paths.
  std::set<const vxNetBauteil*> seen;
  int relief = 0, transitions = 0, cleaning = 0;
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    if (!paths[p] || !paths[p]->isDruckentwaesserung()) continue;
    for (INT_PTR i = 0; i < paths[p]->getTeilstrecken().GetSize(); ++i) {
      const vxNetTeilstrecke* s = paths[p]->getTeilstrecken()[i];
      for (INT_PTR c = 0; s && c < s->getBauteile().GetSize(); ++c) {
        const vxNetBauteil* b = s->getBauteile()[c];
        // The insertion stands last in the condition, so only apparatus enter the set. Without it,
        // a single transition behind two drains would be counted twice and reported as one too
        // many.
        if (!b || b->getTypeCode() != AW_APPARAT || !seen.insert(b).second) continue;
        if (b->getSubType() == AW_APP_ENTSPANNUNG) ++relief;
        if (b->getSubType() == AW_APP_DRUCKUEBERGANG) ++transitions;
        if (b->getSubType() == AW_APP_REINIGUNG) ++cleaning;
      }
    }
  }
  // Emergency drainage is spared the warnings about a missing relief section and a missing
  // cleaning opening; the limits on the number of transitions and relief sections apply to it as
  // well.
  const bool emergency = installation->isNotentwaesserung();
  const int method = sst::Settings().method;
  // Only method 0 asks for a relief section to take up the energy at the transition.
  if (!emergency && relief == 0 && method == 0)
    ReportTo(kReportWarning, kLevelSecond, TranslateModuleText(L"Hohe kinetische Energie beachten"),
             awdesign::Text(L"Die hohe kinetische Energie beim Übergang von Druckentwässerung auf Teilfüllung ist zu "
                            L"beachten.\n Abhilfe: Entspannungssymbol z.B. in die Fallleitung einsetzen."),
             {.installation = installation, .component = outlet});
  if (transitions > 1)
    ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Konstruktionsfehler Druckentwässerung"),
             awdesign::Text(L"Es ist nur ein Übergang auf Teilfüllung im Druckentwässerungssystem zulässig!"),
             {.installation = installation, .component = outlet});
  if (relief > 1)
    ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Konstruktionsfehler Druckentwässerung"),
             awdesign::Text(L"Es ist nur ein Entspannungsübergang im Druckentwässerungssystem zulässig!"),
             {.installation = installation, .component = outlet});
  // A cleaning opening just behind the transition to partial filling counts too.
  if (method != 2 && outlet && outlet->getTypeCode() == AW_APPARAT && outlet->getSubType() == AW_APP_DRUCKUEBERGANG &&
      sst::FindeBauteilInKette(outlet, 0, 5, AW_APPARAT, AW_APP_REINIGUNG))
    ++cleaning;
  // Method 2 wants no cleaning opening, the other methods want at least one. A count of 1
  // therefore warns under method 2 and satisfies method 0, while a count of 0 does the opposite.
  if (method == 2 && cleaning > 0)
    ReportTo(kReportWarning, kLevelThird, TranslateModuleText(L"Reiningungsöffnung vorsehen"),
             awdesign::Text(L"Es sollte keine Reinigungsöffnung im System vorgesehen werden."),
             {.installation = installation, .component = outlet});
  else if (method != 2 && cleaning == 0 && !emergency)
    ReportTo(kReportWarning, kLevelThird, TranslateModuleText(L"Fehlende Reinigungsöffnung"),
             awdesign::Text(L"Es ist keine Reinigungsöffnung im System vorgesehen."),
             {.installation = installation, .component = outlet});
  // CheckReliefSections returns true when all is well, so its result is turned round to fit the
  // meaning of this function.
  return !CheckReliefSections(installation);
}

void PruefeDachflaechen(vxNetAnlage* installation) {
  CheckDrainHeightDifferences(installation);
  PruefeDachflaechenDerAnlage(installation);
}

// True means that the rainfall values allow the calculation to go on; each false has been reported
// as an error before. Which values are needed depends on whether the installation is an emergency
// drainage.
bool PruefeRegenspenden(vxNetAnlage* installation) {
  if (!installation) return true;
  const AwRainValues rain = ReadAwRainValues();
  const CString name = installation->getDisplayName() + L": ";
  if (!installation->isNotentwaesserung()) {
    // The small bound treats zero as not entered. The ordinary installation needs only the design
    // value, so the century value is not looked at.
    if (rain.design > 1e-10) return true;
    ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Fehlende Bemessungsspendenangabe"),
             name + awdesign::Text(L"Es ist keine Bemessungsregenspende angegeben!"), {.installation = installation});
    return false;
  }
  if (rain.century <= 1e-10) {
    ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Fehlende Jahrhundertspendenangabe"),
             name + awdesign::Text(L"Es ist keine Jahrhundertregenspende angegeben!"), {.installation = installation});
    return false;
  }
  // Compared only after the century value is known to be present, so that a missing value is not
  // reported as one that is too small. Design 300 with century 500 passes, equal values pass too,
  // 500 with 300 fails.
  if (rain.design > rain.century) {
    ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Jahrhundertspende kleiner als Bemessungsspende"),
             name + awdesign::Text(L"Die Jahrhundertregenspende ist kleiner als die Bemessungsregenspende!"),
             {.installation = installation});
    return false;
  }
  return true;
}
