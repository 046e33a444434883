// Checks of a circulation installation before and after its calculation.
#include "demand/ZirkPruefungen.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <unordered_set>
#include <vector>

#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <netframework/NumericHelpers.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "ModuleText.h"
#include "demand/ZirkAbgleich.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwWasserbereiter.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/NetLookups.h"
#include "potablenet/Standards.h"
#include "sizing/RingLines.h"
#include "TwReportLevels.h"

namespace {

// Puts the limits for materials, flow and temperature of a circulation installation to the test
// and turns each breach into a report tied to the installation, a flow path, a section or a
// component. The construction and insulation checks also return a bool, while the checks of
// velocity, friction, pressure loss and temperature read stored results and only report. Results
// come in kelvin and the limits here are in °C, so values are converted, and mostly rounded,
// before they are compared. The temperature checks first walk the flow path loops, gathering
// dividers on the way, and then check the rings found from those dividers.
constexpr double kKelvin = 273.15;
constexpr double kDisinfectionMinimum = 70.0;  // °C
constexpr double kHeaterMaximum = 85.0;        // °C
constexpr double kColdMaximum = 20.0;          // °C
constexpr double kCoolerMinimum = 5.0;         // °C
constexpr double kFrostLimit = 5.0;            // °C

// Falls back to default settings when the module has none, so callers can read the reference
// without a null test. The lookup runs on every call, so changed settings take effect at the next
// check.
const C1988Config& Settings() {
  static const C1988Config defaults;
  const C1988Config* settings = GetModuleSettings();
  return settings ? *settings : defaults;
}

// Any nonzero setting counts as simulation. It selects the first remedy offered, and it decides
// whether missing insulation is a warning or an error that fails the check.
bool Simulation() { return Settings().circulationSimulation != 0; }
bool Disinfection() { return GetModuleProfile().thermalDisinfection != 0; }

// "%s %s" pairs of temperature texts: the display unit's number, then its label.
CString DegreesNumber(double celsius) { return vxUnits::base2TargetString(celsius, usTemperatur_DegC()); }
CString DegreesLabel() { return vxUnits::getUnitLabel(usTemperatur_DegC()); }

// Rounds after the conversion, so the value compared with a limit is the rounded one that goes
// into the text. With one decimal, 328.11 K is 54.96 °C and becomes 55.0, which meets a minimum of
// 55; 328.09 K becomes 54.9 and fails it.
double Celsius(double kelvin, int decimals) { return RoundToDecimals(kelvin - kKelvin, decimals); }

// A positive list: a component type that is not named here gets a warning when it lies on a
// circulation loop. A new type that may stand in circulation has to be added here.
bool AllowedInCirculation(int32_t type) {
  switch (type) {
    case BT_ROHR:
    case BT_STRANGVENTIL:
    case BT_PUMPE:
    case BT_FORMSTUECK:
    case BT_TSTUECK:
    case BT_VERTEILER:
    case BT_STRANGEINGANG:
    case BT_STRANGAUSGANG:
    case BT_WASSERERWAERMER:
    case BT_DOSE:
    case BT_RUECKFLUSSVERHINDERER:
    case BT_ABSPERRVENTIL:
    case BT_VENTURIDUESE:
    case BT_TSTUECKKREUZ:
    case BT_WASSERKUEHLER: return true;
    // The radiator is the one type whose permission depends on the calculation standard.
    case BT_RADIATOR: return Settings().calculationStandard == kStdSnip;
    default: return false;
  }
}

// Circulation sections with results, last to first.
template <class F>
void ForEachCirculationSection(vxZirkAnlage& installation, F f) {
  // The filter guarantees the callback a non-null section with a non-null result, so callbacks
  // read getZirkErgebnis() without testing it. The backward walk also sets the order in which
  // their reports are added.
  vxNetTeilstreckeArray& sections = installation.getZirkTeilstrecken();
  for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i)
    if (sections[i] && sections[i]->isCirculation() && sections[i]->getZirkErgebnis()) f(*sections[i]);
}

// The flag picks heater or cooler wording, and the simulation setting picks the first measure: a
// higher pump speed in simulation, a smaller permitted temperature difference in design. Both
// variants use the numbers 1 and 2, so appended remedies start at 3.
CString Remedy(bool warm) {
  if (warm)
    return Simulation() ? TranslateModuleText(
                              L" Abhilfe 1: Die Pumpendrehzahl höher einstellen.\n Abhilfe 2: Die "
                              L"Temperatur des Trinkwassererwärmers höher setzen.")
                        : TranslateModuleText(
                              L" Abhilfe 1: Die zulässige Temperaturdifferenz reduzieren.\n Abhilfe 2: "
                              L"Die Temperatur des Trinkwassererwärmers höher setzen.");
  // For cold water the second measure is reversed: the cooler is set lower, where the heater would
  // be set higher.
  return Simulation() ? TranslateModuleText(
                            L" Abhilfe 1: Die Pumpendrehzahl höher einstellen.\n Abhilfe 2: Die "
                            L"Temperatur des Trinkwasserkühlers niedriger setzen.")
                      : TranslateModuleText(
                            L" Abhilfe 1: Die zulässige Temperaturdifferenz reduzieren.\n Abhilfe 2: "
                            L"Die Temperatur des Trinkwasserkühlers niedriger setzen.");
}

// Continues the numbering of Remedy() with 3 and brings its own line break. RemedyRing() also
// starts at 3, so a text takes one of the two, not both.
CString RemedyValves() {
  return TranslateModuleText(
      L"\n Abhilfe 3: Fügen Sie weitere Regulierventile hinzu damit ein Abgleich der "
      L"Zirkulationsleitung durchgeführt werden kann.");
}

// Appended for ring sections only, where more flow through the ring or a larger nominal size are
// the measures offered.
CString RemedyRing() {
  return TranslateModuleText(L"\n Abhilfe 3. Durchgangsmassenstrom erhöhen.\n Abhilfe 4. Nennweite im Ring erhöhen.");
}

// The format must hold exactly five %s in this order: value, unit, limit, unit, remedy. A
// translation of it has to keep them, since the arguments are passed unchecked. Both temperatures
// are expected in °C.
CString LimitText(const wchar_t* format, double t, double limit, const CString& remedy) {
  CString text;
  text.Format(TranslateModuleText(format), DegreesNumber(t).GetString(), DegreesLabel().GetString(),
              DegreesNumber(limit).GetString(), DegreesLabel().GetString(), remedy.GetString());
  return text;
}

// The dividers met on the flow paths' loops, each once, in the order met.
void CollectDividers(const std::vector<vxNetTeilstrecke*>& loop, std::vector<vxNetBauteil*>& dividers) {
  // The list is passed in and extended, so one list can serve all paths of an installation: a
  // divider shared by two loops is added at the first and skipped at the second. The linear search
  // keeps the order in which they were met.
  for (vxNetTeilstrecke* s : loop)
    for (INT_PTR i = 0; i < s->getBauteilCount(); ++i) {
      vxNetBauteil* c = s->getBauteilAt(i);
      if (c && c->getTypeCode() == BT_VENTURIDUESE && std::find(dividers.begin(), dividers.end(), c) == dividers.end())
        dividers.push_back(c);
    }
}

// The ring sections' outlet temperatures (°C, one decimal; set of the view switch) against the limit.
template <class Failing>
void CheckRings(vxZirkAnlage& installation, const std::vector<vxNetBauteil*>& dividers, Failing failing,
                const wchar_t* title, const wchar_t* format, double limit, const CString& remedy) {
  // Each divider is handled once even if the list passed in repeats it, so a ring is not reported
  // again for the same divider.
  std::unordered_set<const vxNetBauteil*> done;
  for (auto it = dividers.rbegin(); it != dividers.rend(); ++it) {
    if (!done.insert(*it).second) continue;
    // The dividers are only the way to the rings: the flow path is looked up from the divider, and
    // a divider without one is passed over.
    const vxNetFliessweg* ring = FindFliesswegByVenturiDuese(nullptr, *it);
    if (!ring) continue;
    vxNetTeilstreckeArray sections;
    GetRingTeilstreckenSortiert(ring, sections);
    for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i) {
      const CZirkErgebnis* r = sections[i] ? sections[i]->getZirkErgebnis() : nullptr;
      if (!r) continue;
      // The getter is used here, so the value follows the view switch, whereas the pipe checks
      // read the normal and disinfection sets by name.
      const double t = Celsius(r->getAustrittstemperatur(), 1);
      // The predicate decides and the limit is only printed, so the caller must pass a matching
      // pair. Each failing section gets its own report, unlike the pipe checks, which name one
      // pipe per loop.
      if (failing(t))
        AddZirkReport(kReportError, kLevelSecond, title, LimitText(format, t, limit, remedy), installation, nullptr,
                      sections[i], nullptr, true);
    }
  }
}

}  // namespace

// In °C: 60 under the SNiP standard, 55 under every other. The hot-water check uses it for pipes,
// for rings and for the heater's limit temperature.
double GetZirkMindesttemperatur() { return Settings().calculationStandard == kStdSnip ? 60.0 : 55.0; }

// The construction checks of a circulation installation before it is designed.
bool CheckZirkKonstruktion(vxZirkAnlage* installation) {
  // False comes back in two cases: no installation, or a cold-water loop without the central
  // component. The other findings, errors included, are reported but leave the result true, so a
  // caller cannot read them from the return value.
  if (!installation) return false;
  vxZirkAnlage& z = *installation;
  const wchar_t* kTitle = L"Fehlerhafte Konstruktion Zirkulation";
  const wchar_t* kLineTitle = L"Fehlerhafte Konstruktion Zirkulationsleitung";
  vxNetBauteil* central = z.getGenerator();
  // The central component may itself be the circulation pump. It then counts as one pump for every
  // loop and also removes the need for a backflow preventer.
  const bool centralPump = central && central->isCirculationPump();
  bool result = true;
  vxNetFliesswegArray& paths = z.getZirkFliesswege();
  // The walk ends after the first path that sets the result to false, so later paths are not
  // examined in that run.
  for (INT_PTR p = 0; p < paths.GetSize() && result; ++p) {
    vxNetFliessweg* path = paths[p];
    // The loop consists of a path and its partner, so a path without a partner cannot be checked
    // and is skipped.
    if (!path || !path->getZirkPartner()) continue;
    // Counters and flags start afresh for each loop, because the rules on pumps, backflow
    // preventers and media hold per loop and not for the whole installation.
    int pumps = 0;
    bool hotSupply = false, coldSupply = false, circulation = false, backflow = false;
    for (vxNetTeilstrecke* s : ZirkLoopInFlowOrder(*path)) {
      // The section must carry at least one of four media: hot, cold, or the circulation of
      // either. A section with none is reported, and its components are still examined.
      if (!s->hasMedium(MEDIUM_WARM) && !s->hasMedium(MEDIUM_ZIRK) && !s->hasMedium(MEDIUM_KALT) &&
          !s->hasMedium(MEDIUM_KALTZIRK))
        AddZirkReport(kReportWarning, kLevelSecond, kTitle,
                      TranslateModuleText(L"Diese Teilstrecke hat kein Leitungstyp für zirkulationsdurchstömte "
                                          L"Teilstrecken.\n"),
                      z, nullptr, s, nullptr, true);
      if (!s->getZirkErgebnis())
        AddZirkReport(kReportError, kLevelThird, kTitle,
                      TranslateModuleText(L"Diese Teilstrecke hat keine Zirkulationsdaten.\n"), z, nullptr, s, nullptr,
                      true);
      // Supply sections and circulation sections follow opposite rules below: a pump, backflow
      // preventer or regulating valve draws a warning in the first and is accepted in the second.
      const bool supply = s->hasMedium(MEDIUM_WARM) || s->hasMedium(MEDIUM_KALT);
      for (INT_PTR i = 0; i < s->getBauteilCount(); ++i) {
        vxNetBauteil* c = s->getBauteilAt(i);
        if (!c) continue;
        const int32_t type = c->getTypeCode();
        // Reported per component, in addition to the section's own missing data, so one incomplete
        // section can lead to several reports.
        if (!c->getZirkErgebnis())
          AddZirkReport(kReportError, kLevelFirst, kTitle,
                        TranslateModuleText(L"Dieses Bauteil hat keine Zirkulationsdaten."), z, nullptr, nullptr, c,
                        true);
        if (!AllowedInCirculation(type))
          AddZirkReport(kReportWarning, kLevelFirst, L"Unzulässiges Bauteil in Zirkulationsleitung",
                        TranslateModuleText(L"Dieses Bauteil ist in einer zirkulationsdurchströmten Teilstrecke nicht "
                                            L"zulässig."),
                        z, nullptr, nullptr, c, true);
        // A pump or backflow preventer found here is only warned about and does not count for the
        // loop. A loop whose single pump sits in a hot-water section therefore gets this warning
        // and, without a central pump, the missing-pump error too.
        if (supply) {
          // A section that carries both hot and cold water counts as hot. The flags are set per
          // component, so a section without components sets neither.
          if (s->hasMedium(MEDIUM_WARM))
            hotSupply = true;
          else
            coldSupply = true;
          if (type == BT_PUMPE)
            AddZirkReport(kReportWarning, kLevelSecond, L"Unzulässige Pumpe in Zirkulationsleitung",
                          TranslateModuleText(L"Pumpen sind in einer zirkulationsdurchströmten Teilstrecke nicht "
                                              L"zulässig!"),
                          z, nullptr, nullptr, c, true);
          else if (type == BT_RUECKFLUSSVERHINDERER)
            AddZirkReport(kReportWarning, kLevelSecond, L"Unzulässiger Rückflussverhinderer in Zirkulationsleitung",
                          TranslateModuleText(L"Rückflussverhinderer sind in einer zirkulationsdurchströmten "
                                              L"Warmwasserteilstrecke nicht zulässig!"),
                          z, nullptr, nullptr, c, true);
          else if (type == BT_STRANGVENTIL)
            AddZirkReport(kReportWarning, kLevelSecond, L"Unzulässiges Strangregulierventil in Zirkulationleitung",
                          TranslateModuleText(L"Strangregulierventile sind in einer zirkulationsdurchströmten "
                                              L"Warmwasserteilstrecke nicht zulässig!"),
                          z, nullptr, nullptr, c, true);
        } else if (s->isCirculation()) {
          // Reached only by sections without hot or cold supply water. The pumps and backflow
          // preventers counted here are the ones that satisfy the loop's rules.
          circulation = true;
          if (type == BT_RUECKFLUSSVERHINDERER) backflow = true;
          if (type == BT_PUMPE) ++pumps;
        }
      }
    }
    // Added after the walk, so a central pump together with one pump in a circulation section
    // makes 2 and leads to the error on surplus pumps.
    if (centralPump) ++pumps;
    if (pumps > 1) {
      CString text;
      text.Format(TranslateModuleText(L"Es wurden %d Umwälzpumpen gefunden!\n Für die Berechnungen darf lediglich eine "
                                      L"Pumpe vorgesehen werden."),
                  pumps);
      AddZirkReport(kReportError, kLevelFirst, L"Überzählige Umwälzpumpen gefunden", text, z, path, nullptr, nullptr,
                    false);
    } else if (pumps == 0) {
      AddZirkReport(kReportError, kLevelFirst, L"Fehlende Umwälzpumpe",
                    TranslateModuleText(L"Es wurde keine Umwälzpumpe gefunden!\n Für die Berechnungen ist eine Pumpe "
                                        L"erforderlich."),
                    z, path, nullptr, nullptr, false);
    }
    // With a central pump this warning is left out even if the loop holds no backflow preventer.
    if (!backflow && !centralPump)
      AddZirkReport(kReportWarning, kLevelFirst, L"Fehlender Rückflussverhinderer",
                    TranslateModuleText(L"Es wurde kein Rückflussverhinderer gefunden!\n Um Fehlzirkulationen zu "
                                        L"vermeiden\n sollte ein Rückflussverhinderer vorgesehen werden."),
                    z, path, nullptr, nullptr, false);
    if (!circulation)
      AddZirkReport(kReportWarning, kLevelFirst, kLineTitle,
                    TranslateModuleText(L"Es wurden keine Zirkulations-Teilstrecken gefunden\n Das deutet auf eine "
                                        L"fehlerhafte Konstruktion hin."),
                    z, path, nullptr, nullptr, false);
    // A loop should have exactly one kind of supply water. Both kinds together and neither kind
    // are each reported as a sign of faulty construction.
    if (hotSupply && coldSupply)
      AddZirkReport(kReportWarning, kLevelFirst, kLineTitle,
                    TranslateModuleText(L"Es wurden Warmwasser- und Kaltwasser-Teilstrecken gefunden\n Das deutet auf "
                                        L"eine fehlerhafte Konstruktion hin."),
                    z, path, nullptr, nullptr, false);
    else if (!hotSupply && !coldSupply)
      AddZirkReport(kReportWarning, kLevelFirst, kLineTitle,
                    TranslateModuleText(L"Es wurden keine Kalt- oder Warmwasser-Teilstrecken gefunden\n Das deutet auf "
                                        L"eine fehlerhafte Konstruktion hin."),
                    z, path, nullptr, nullptr, false);
    // Only cold-water installations are tested. The central component may lie on either half of
    // the loop, so it is missing only if both the path and its partner lack it.
    if (!z.isWarmwasserZirkulation() && central && !path->containsBauteil(central) &&
        !path->getZirkPartner()->containsBauteil(central)) {
      AddZirkReport(kReportError, kLevelFirst, kLineTitle,
                    TranslateModuleText(L"Das zentrale Bauteil ist nicht in allen Zirkulations-Fließwegen enthalten."),
                    z, nullptr, nullptr, central, false);
      // The one finding that makes the whole check fail; it also ends the loop over the paths.
      result = false;
    }
  }
  return result;
}

// Velocity is volume flow over the pipe's flow area, compared with the maximum that the section
// itself supplies.
void CheckZirkGeschwindigkeit(vxZirkAnlage& installation) {
  const vxUnitSetting* unit = usGeschwindigkeit_ms();
  const CString label = vxUnits::getUnitLabel(unit);
  ForEachCirculationSection(installation, [&](vxNetTeilstrecke& s) {
    const double area = s.getDimension().getFlowArea();
    // Without a flow area there is no velocity; leaving here avoids a division by zero.
    if (area <= 0.0) return;
    // Rounded to two decimals before the comparison. With 0.50 m/s allowed, 0.504 becomes 0.50 and
    // passes, while 0.506 becomes 0.51 and is reported.
    const double v = RoundToDecimals(s.getZirkErgebnis()->getVolumenstrom() / area, 2);
    const double allowed = s.getZirkMaxGeschwindigkeit();
    if (!(allowed < v)) return;
    CString text;
    text.Format(TranslateModuleText(L"Die Fließgeschwindigkeit in dieser Teilstrecke beträgt %s %s. Zulässige "
                                    L"Geschwindigkeit: %s %s"),
                vxUnits::base2TargetString(v, unit).GetString(), label.GetString(),
                vxUnits::base2TargetString(allowed, unit).GetString(), label.GetString());
    AddZirkReport(kReportWarning, kTwLevelHint, L"Überschreitung Maximalfließgeschwindigkeit", text, installation,
                  nullptr, &s, nullptr, true);
  });
}

void CheckZirkRWert(vxZirkAnlage& installation) {
  const C1988Config& settings = Settings();
  // The limit applies only if the design by pressure gradient is switched on; otherwise nothing is
  // checked.
  if (!settings.useCirculationPressureGradient) return;
  ForEachCirculationSection(installation, [&](vxNetTeilstrecke& s) {
    const double length = s.getLength();
    // Written as a negated comparison so that a length that is not a number is skipped along with
    // zero and negative ones.
    if (!(length > 0.0)) return;
    // Pipe friction of normal operation per metre of section. For example, 3000 Pa over 12 m gives
    // 250 Pa/m, which is reported against a limit of 200. The comparison uses the unrounded value,
    // although the text shows two decimals.
    const double r = s.getZirkErgebnis()->normal.pipeFriction / length;
    if (!(r > settings.circulationPressureGradient)) return;
    CString text;
    text.Format(TranslateModuleText(L"Der R-Wert in dieser Teilstrecke beträgt %.2f Pa/m. Maximaler R-Wert: %.2f Pa/m"),
                r, settings.circulationPressureGradient);
    AddZirkReport(kReportWarning, kTwLevelHint, L"Überschreitung maximales Rohrreibungsdruckgefälle", text,
                  installation, nullptr, &s, nullptr, true);
  });
}

void CheckZirkDruckverlustdifferenz(vxZirkAnlage& installation) {
  // Normal operation: a result view never changes the reports.
  const CZirkAnlageErgebnis::Set& set = installation.getErgebnis().normal;
  // The lower bound on the smallest loss keeps the division away from zero, as when no losses are
  // stored. Losses of 20000 and 22500 Pa give 1.125 and are reported; 20000 and 21500 Pa give
  // 1.075 and are not.
  if (set.minLoss > 1e-10 && set.maxLoss / set.minLoss > 1.1)
    AddZirkReport(
        kReportWarning, kTwLevelPipeMaterials, L"Druckverlustdifferenz zwischen Zirkulationsfließwegen",
        TranslateModuleText(L"Druckverluste in verschiedenen Zirkulationsfließwegen der Anlage unterscheiden sich "
                            L"um mehr als 10%"),
        installation, nullptr, nullptr, nullptr, false);
}

bool CheckZirkUmgebungUndDaemmung(vxZirkAnlage* installation) {
  // False means that the design lacks something it needs: the installation itself or, outside
  // simulation, the insulation of a pipe. Frost and thin insulation are reported without affecting
  // the result.
  if (!installation) return false;
  vxZirkAnlage& z = *installation;
  const C1988Config& settings = Settings();
  // A reminder that the ambient temperatures are shifted for the whole net; the setting's value is
  // printed directly as the shift in kelvin.
  if (settings.circulationDeltaMode != 0) {
    CString text;
    text.Format(TranslateModuleText(L"Die Umgebungstemperaturen werden um %d K global geändert."),
                settings.circulationDeltaMode);
    AddZirkReport(kReportWarning, kTwLevelHint, L"Hinweis Umgebungtemperaturen", text, z, nullptr, nullptr, nullptr,
                  false);
  }
  // Under a US standard the insulation tests are skipped, but the frost test still runs.
  const bool us = IsUsNorm(settings.calculationStandard);
  bool frost = false, missing = false;
  double frostTemperature = 0.0;
  const bool cold = !z.isWarmwasserZirkulation();
  // Both lists are walked by the same code. The circulation sections are all examined, the
  // draw-off sections only if they supply the circulation.
  for (vxNetTeilstreckeArray* list : {&z.getZirkTeilstrecken(), &z.getEntnahmeTeilstrecken()})
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
      vxNetTeilstrecke* s = (*list)[i];
      // The draw-off sections before the generator carry no circulation.
      if (s && list == &z.getEntnahmeTeilstrecken() && !IsZirkVersorgung(*s, cold)) continue;
      // The null test sits in the loop condition, so an empty list entry simply yields no
      // components.
      for (INT_PTR k = 0; s && k < s->getBauteilCount(); ++k) {
        auto* pipe = dynamic_cast<TwRohr*>(s->getBauteilAt(k));
        // The cast alone is not enough: the type code must also be that of a plain pipe.
        if (!pipe || pipe->getTypeCode() != BT_ROHR) continue;
        const double ambient = GetUmgebungstemperaturKelvin(*pipe) - kKelvin;
        // Frost is only noted here, so that many cold pipes lead to one report after the loop. The
        // temperature kept for it is that of the last pipe found below the limit.
        if (ambient < kFrostLimit) {
          frost = true;
          frostTemperature = ambient;
        }
        // Has to stay behind the frost test, otherwise US installations would lose that test as
        // well.
        if (us) continue;
        // A simulation can go on without insulation and only warns. The design needs it, so the
        // same finding is an error there and makes the function return false.
        if (!(pipe->getDaemmdicke(true) > 0.0)) {
          if (Simulation())
            AddZirkReport(kReportWarning, kTwLevelHint, L"Fehlende Dämmung",
                          TranslateModuleText(L"Dämmung am Rohr ist nicht vorhanden."), z, nullptr, nullptr, pipe,
                          false);
          else
            AddZirkReport(
                kReportError, kLevelFirst, L"Fehlende Dämmung",
                TranslateModuleText(L"Dämmung am Rohr ist nicht vorhanden.\n Für die Dimensionierung ist eine "
                                    L"zugewiesene Dämmung zwingend erforderlich."),
                z, nullptr, nullptr, pipe, false);
          // Set in both modes; the return statement then ignores it for a simulation.
          missing = true;
        } else if (const int32_t degree = pipe->getDaemmProzent(); degree < 100) {
          CString text;
          text.Format(TranslateModuleText(L"Dämmung am Rohr ist kleiner 100%% (%d %%).\n Abhilfe 1: Dämmstärke der "
                                          L"Standarddämmung (Dialog für Umgebungsdefinition) prüfen.\nAbhilfe 2: "
                                          L"Eingestellte und zugewiesene Dämmstärke in Dämmstoff- und "
                                          L"Leitungstypen-Tabelle prüfen."),
                      degree);
          AddZirkReport(kReportWarning, kTwLevelMissingData, L"Unterschreitung benötigter Dämmungsstärke", text, z,
                        nullptr, nullptr, pipe, false);
        }
      }
    }
  // Title and text are put together at run time, because both carry temperatures in the display
  // unit.
  if (frost) {
    CString title, text;
    title.Format(TranslateModuleText(L"Frostegfahr wegen Umgebungstemperatur %s %s kleiner %s %s"),
                 DegreesNumber(frostTemperature).GetString(), DegreesLabel().GetString(),
                 DegreesNumber(kFrostLimit).GetString(), DegreesLabel().GetString());
    text.Format(TranslateModuleText(L"Frostgefahr bei Umgebungstemperaturen kleiner %s %s\n Siehe "
                                    L"Umgebungstemperaturen im Netz.\n Abhilfe: Begleitheizung oder Rohrverlegung "
                                    L"ändern."),
                DegreesNumber(kFrostLimit).GetString(), DegreesLabel().GetString());
    // The reports are fetched only if a net container exists; without one, or without reports, the
    // frost message is dropped and the result stays as it is.
    if (vxReportUtil* reports = GetNetContainer() ? GetCurrentNetReports() : nullptr)
      ReportTo(reports, kReportWarning, kTwLevelPipeMaterials, title, text, {.installation = &z});
  }
  // Missing insulation fails the check in design mode only; a simulation always gets true here.
  return !(missing && !Simulation());
}

// The kind of water decides the direction of the check: hot water must not fall below a minimum,
// cold water must not rise above a maximum.
void CheckZirkTemperaturen(vxZirkAnlage& installation) {
  if (installation.isWarmwasserZirkulation())
    CheckZirkWarmwasserTemperaturen(installation);
  else
    CheckZirkKaltwasserTemperaturen(installation);
}

void CheckZirkWarmwasserTemperaturen(vxZirkAnlage& installation) {
  // Fetched once, so the pipes, the rings and the heater's limit temperature are measured against
  // the same minimum.
  const double minimum = GetZirkMindesttemperatur();
  const CString remedy = Remedy(true);
  const wchar_t* kFormat = L"In dieser Ringleitung (%s %s) wird die Mindesttemperatur von %s %s unterschritten\n%s";
  // Suppresses both pipe reports below, for normal operation and for disinfection. The ring checks
  // and the checks of the set temperatures run regardless.
  const bool lowered = installation.hasUfcData();
  // Filled across all paths and used after the walk, so a ring reached from several loops is
  // checked once.
  std::vector<vxNetBauteil*> dividers;
  ForEachZirkPath(installation, [&](vxNetFliessweg& path) {
    const std::vector<vxNetTeilstrecke*> loop = ZirkLoopInFlowOrder(path);
    bool valves = false;
    TwRohr* coldest = nullptr;
    TwRohr* coldestD = nullptr;
    // Starting at the largest double lets the first pipe with a result take the place. The two
    // operating cases are tracked apart, since the coldest pipe may differ between them.
    double lowest = DBL_MAX, lowestD = DBL_MAX;
    for (vxNetTeilstrecke* s : loop)
      for (INT_PTR i = 0; i < s->getBauteilCount(); ++i) {
        vxNetBauteil* c = s->getBauteilAt(i);
        if (!c) continue;
        if (c->getTypeCode() == BT_STRANGVENTIL) valves = true;
        auto* pipe = dynamic_cast<TwRohr*>(c);
        const CZirkErgebnis* r = pipe ? pipe->getZirkErgebnis() : nullptr;
        // The result is non-null only if the cast gave a pipe, so the test order allows the pipe
        // to be used in the second condition.
        if (!r || pipe->getTypeCode() != BT_ROHR) continue;
        // The colder end counts, so the result does not depend on which end of the pipe is the
        // inlet.
        const double t = std::min(r->normal.inletTemperature, r->normal.outletTemperature);
        const double tD = std::min(r->disinfection.inletTemperature, r->disinfection.outletTemperature);
        // The strict comparison keeps the first pipe in flow order when several are equally cold.
        if (t < lowest) {
          lowest = t;
          coldest = pipe;
        }
        if (tD < lowestD) {
          lowestD = tD;
          coldestD = pipe;
        }
      }
    CollectDividers(loop, dividers);
    // The remedy about regulating valves is added only if the loop already contains one.
    const CString pipeRemedy = valves ? remedy + RemedyValves() : remedy;
    // One report per loop, placed on its coldest pipe. A lowest value of 327.95 K is 54.8 °C and
    // fails a minimum of 55.
    if (coldest && !lowered) {
      const double t = Celsius(lowest, 1);
      if (minimum > t)
        AddZirkReport(kReportError, kLevelSecond, L"Unterschreitung der Mindesttemperatur in Ringleitung",
                      LimitText(kFormat, t, minimum, pipeRemedy), installation, nullptr, nullptr, coldest, true);
    }
    // Checked only if the module profile has thermal disinfection switched on, against 70 °C and
    // as a warning, where the same finding in normal operation is an error.
    if (coldestD && Disinfection() && !lowered) {
      const double t = Celsius(lowestD, 1);
      if (t < kDisinfectionMinimum)
        AddZirkReport(kReportWarning, kLevelFirst,
                      L"Unterschreitung der Mindesttemperatur in Ringleitung bei thermischer Desinfektion",
                      LimitText(kFormat, t, kDisinfectionMinimum, pipeRemedy), installation, nullptr, nullptr, coldestD,
                      true);
    }
  });
  // Runs after all loops have delivered their dividers. The predicate repeats the comparison used
  // for the pipes, so rings and pipes are held to the same minimum.
  CheckRings(
      installation, dividers, [&](double t) { return minimum > t; },
      L"Unterschreitung der Mindesttemperatur in Ringleitung", kFormat, minimum, remedy + RemedyRing());

  const double supply = installation.getVorlauftemperatur(-1) - kKelvin;
  const double limit = installation.getGrenztemperatur(-1) - kKelvin;
  const auto* heater = dynamic_cast<const TwWassererwaermer*>(installation.getGenerator());
  // This compares the set temperatures, not calculated ones, in whole degrees: with a minimum of
  // 55, a limit of 54.6 becomes 55 and passes, while 54.4 becomes 54 and is reported. Nothing is
  // reported if the generator is not a water heater or if it has a setback mode.
  if (minimum > RoundToDecimals(limit, 0) && heater && !heater->hasAbsenkbetrieb()) {
    CString text;
    // The permitted difference is worked out from the two temperatures and printed without
    // decimals: a supply of 60 °C and a limit of 54 °C give 6 K.
    text.Format(TranslateModuleText(L"Die Temperaturvorgabe am Trinkwassererwärmer (%s %s) und die max. zul. "
                                    L"Temperaturdifferenz (%.f K)\n führen zu einer unzulässigen Temperatur < %s %s "
                                    L"(%s %s)"),
                DegreesNumber(supply).GetString(), DegreesLabel().GetString(), std::fabs(supply - limit),
                DegreesNumber(minimum).GetString(), DegreesLabel().GetString(), DegreesNumber(limit).GetString(),
                DegreesLabel().GetString());
    AddZirkReport(kReportWarning, kLevelFirst, L"Unzulässige Temperatur", text, installation, nullptr, nullptr, nullptr,
                  true);
  }
  if (Disinfection()) {
    // Disinfection has its own pair of temperatures, read through other getters than the supply
    // and limit of normal operation above.
    const double generator = installation.getGeneratorTemperatur() - kKelvin;
    const double disinfectionLimit = installation.getGrenztemperaturEinstellung() - kKelvin;
    // In whole degrees, so 85.4 °C still passes as 85 and 85.6 °C is reported as 86.
    if (RoundToDecimals(generator, 0) > kHeaterMaximum) {
      CString text;
      text.Format(TranslateModuleText(L"Im Betriebsfall \"thermische Desinfektion\" ist eine Vorlauftemperatur größer "
                                      L"als %s %s (%s %s) nicht zulässig!"),
                  DegreesNumber(kHeaterMaximum).GetString(), DegreesLabel().GetString(),
                  DegreesNumber(generator).GetString(), DegreesLabel().GetString());
      AddZirkReport(kReportWarning, kLevelFirst, L"Unzulässige Temperaturangabe im Erzeuger", text, installation,
                    nullptr, nullptr, nullptr, true);
    }
    // The same rounding applies to the lower bound: 69.6 °C counts as 70 and passes, 69.4 °C
    // counts as 69 and is reported.
    if (RoundToDecimals(disinfectionLimit, 0) < kDisinfectionMinimum) {
      CString text;
      text.Format(TranslateModuleText(L"Die Temperaturvorgabe am Trinkwassererwärmer (%s %s) und die max. zul. "
                                      L"Temperaturdifferenz (%.f K)\n führen im Betriebsfall \"thermische "
                                      L"Desinfektion\" zu einer unzulässigen Temperatur < %s %s (%s %s)"),
                  DegreesNumber(generator).GetString(), DegreesLabel().GetString(),
                  std::fabs(generator - disinfectionLimit), DegreesNumber(kDisinfectionMinimum).GetString(),
                  DegreesLabel().GetString(), DegreesNumber(disinfectionLimit).GetString(), DegreesLabel().GetString());
      AddZirkReport(kReportWarning, kLevelFirst, L"Unzulässige Temperaturangabe im Erzeuger", text, installation,
                    nullptr, nullptr, nullptr, true);
    }
  }
  // Tests the supply temperature of normal operation and therefore stands outside the disinfection
  // block; with disinfection on, both temperatures are checked against the same 85 °C.
  if (RoundToDecimals(supply, 0) > kHeaterMaximum) {
    CString text;
    text.Format(TranslateModuleText(L"Eine Betriebstemperatur des Trinkwassererwärmers größer als %s %s (%s %s) ist "
                                    L"nicht zulässig!"),
                DegreesNumber(kHeaterMaximum).GetString(), DegreesLabel().GetString(),
                DegreesNumber(supply).GetString(), DegreesLabel().GetString());
    AddZirkReport(kReportWarning, kLevelSecond, L"Unzulässige Betriebstemperatur", text, installation, nullptr, nullptr,
                  nullptr, false);
  }
}

// The mirror image of the hot-water check: it looks for the warmest pipe and a maximum. Only
// normal operation is examined, as disinfection has no part here.
void CheckZirkKaltwasserTemperaturen(vxZirkAnlage& installation) {
  const CString remedy = Remedy(false);
  const wchar_t* kTitle = L"Überschreitung der Maximaltemperatur in Ringleitung";
  const wchar_t* kFormat = L"In dieser Ringleitung (%s %s) wird die Maximaltemperatur von %s %s überschritten.\n%s";
  std::vector<vxNetBauteil*> dividers;
  ForEachZirkPath(installation, [&](vxNetFliessweg& path) {
    const std::vector<vxNetTeilstrecke*> loop = ZirkLoopInFlowOrder(path);
    TwRohr* warmest = nullptr;
    // Starts at the lowest double so that the first pipe with a result is taken; DBL_MIN would be
    // a tiny positive number instead.
    double highest = -DBL_MAX;
    for (vxNetTeilstrecke* s : loop)
      for (INT_PTR i = 0; i < s->getBauteilCount(); ++i) {
        auto* pipe = dynamic_cast<TwRohr*>(s->getBauteilAt(i));
        const CZirkErgebnis* r = pipe ? pipe->getZirkErgebnis() : nullptr;
        if (!r || pipe->getTypeCode() != BT_ROHR) continue;
        // The warmer end counts here, in contrast to the colder one for hot water.
        const double t = std::max(r->normal.inletTemperature, r->normal.outletTemperature);
        if (t > highest) {
          highest = t;
          warmest = pipe;
        }
      }
    CollectDividers(loop, dividers);
    if (warmest) {
      const double t = Celsius(highest, 1);
      // Compared with one decimal: 20.04 °C becomes 20.0 and passes, 20.06 °C becomes 20.1 and is
      // reported.
      if (t > kColdMaximum)
        AddZirkReport(kReportError, kLevelSecond, kTitle, LimitText(kFormat, t, kColdMaximum, remedy), installation,
                      nullptr, nullptr, warmest, false);
    }
  });
  // The predicate needs no capture, as the maximum for cold water is a constant and does not
  // depend on the standard.
  CheckRings(
      installation, dividers, [](double t) { return t > kColdMaximum; }, kTitle, kFormat, kColdMaximum,
      remedy + RemedyRing());

  const double supply = installation.getVorlauftemperatur(-1) - kKelvin;
  const double limit = installation.getGrenztemperatur(-1) - kKelvin;
  // Whole degrees again: a limit of 20.4 °C passes as 20, while 20.6 °C is reported as 21. The
  // type of the generator is not asked for, unlike in the hot-water check.
  if (RoundToDecimals(limit, 0) > kColdMaximum) {
    CString text;
    text.Format(TranslateModuleText(L"Die Temperaturvorgabe am Trinkwasserkühler (%s %s) und die max. zul. "
                                    L"Temperaturdifferenz (%.f K)\n führen zu einer unzulässigen Temperatur > %s %s "
                                    L"(%s %s)"),
                DegreesNumber(supply).GetString(), DegreesLabel().GetString(), std::fabs(supply - limit),
                DegreesNumber(kColdMaximum).GetString(), DegreesLabel().GetString(), DegreesNumber(limit).GetString(),
                DegreesLabel().GetString());
    AddZirkReport(kReportWarning, kLevelFirst, L"Unzulässige Temperatur", text, installation, nullptr, nullptr, nullptr,
                  false);
  }
  // The lower bound for the cooler's own supply temperature: 4.6 °C rounds to 5 and passes, 4.4 °C
  // rounds to 4 and is reported.
  if (RoundToDecimals(supply, 0) < kCoolerMinimum) {
    CString text;
    text.Format(TranslateModuleText(L"Eine Betriebstemperatur des Trinkwasserkühlers kleiner als %s %s (%s %s) ist "
                                    L"nicht zulässig!"),
                DegreesNumber(kCoolerMinimum).GetString(), DegreesLabel().GetString(),
                DegreesNumber(supply).GetString(), DegreesLabel().GetString());
    AddZirkReport(kReportWarning, kLevelSecond, L"Unzulässige Vorlauftemperatur am Erzeuger", text, installation,
                  nullptr, nullptr, nullptr, false);
  }
}
