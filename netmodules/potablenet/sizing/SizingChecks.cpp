// The checks that follow the sizing of an installation. Each walks flow paths or sections, compares
// one quantity with one limit and adds a report when the limit is broken; none changes the network.
#include "sizing/SizingChecks.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <optional>
#include <unordered_set>

#include <corebase/StringFormat.h>
#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <netcommon/Wasser.h>
#include <netframework/UnitFactors.h>

#include "ModuleText.h"
#include "demand/PartialFlows.h"
#include "netmodel/FittingServices.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "sizing/CalculationReport.h"
#include "sizing/Din4708.h"
#include "sizing/Rounding.h"
#include "TwReportLevels.h"

namespace {
constexpr double kSnipMaxHeight = 54.0;          // m, highest tapping point without pressure zones (SNiP)
constexpr double kHeightBand = 1.0;              // m, ends this close to the lowest/highest one count as such
constexpr double kSecondsPerMinute = 60.0;       // the heater's demand flow is given per minute
constexpr double kMaxSelfHelpDn = 25.0;          // DIN 1988-6: wall hydrants up to DN 25
constexpr int32_t kMinSvgwDn = 32;               // SVGW W3: hydrants from DN 32
constexpr double kMaxSelfHelpFlow = 0.8;         // l/s, DIN 1988-6: 2 × 24 l/min
constexpr double kMaxVewinFlow = 1.5;            // l/s, Vewin: 2 × 0.75 l/s
constexpr double kMinSvgwFlow = 0.27;            // l/s, SVGW W3
// Compared with the smallest minimum pressure after that is rounded to whole hPa: 1999.6 hPa
// becomes 2000 and passes, 1999.4 becomes 1999 and is reported.
constexpr double kMinSelfHelpPressure = 2000.0;  // hPa, DIN 1988-6
constexpr double kMinVewinPressure = 1500.0;     // hPa, Vewin
constexpr double kMinSvgwPressure = 3000.0;      // hPa, SVGW W3
constexpr double kReducerTolerance = 1.0;        // Pa an outlet pressure may lie above the inlet's

// The value must be in the unit that ends the setting's name: the callers pass Pa with
// usFliessDruck_Pa, litres with usSpeicherVolumen_l and l/s with usVolumenStrom_ls. The number
// comes back without its unit, which Label supplies.
CString Value(double value, const vxUnitSetting* unit) { return vxUnits::base2TargetString(value, unit); }
CString Label(const vxUnitSetting* unit) { return vxUnits::getUnitLabel(unit); }

// "<text with four %s>" filled with two values and their unit.
CString TwoValues(const wchar_t* format, double first, double second, const vxUnitSetting* unit) {
  CString text;
  // The arguments fill the format in the order value, unit, value, unit, so a translation has to
  // keep that order. The casts pass plain string pointers through the variadic call; the temporary
  // strings behind them live until the call has returned.
  text.Format(Translate(format), static_cast<const wchar_t*>(Value(first, unit)),
              static_cast<const wchar_t*>(Label(unit)), static_cast<const wchar_t*>(Value(second, unit)),
              static_cast<const wchar_t*>(Label(unit)));
  return text;
}

// A flow path with an end component whose first section lies in sub-network 0.
bool IsMainNetEndPath(const vxNetFliessweg* path) {
  // The count is tested before section 0 is read. The pressure checks rely on this filter: after
  // it they use the path and its end component without a null test, and EndStaticPressure finds at
  // least one section.
  return path && path->hasEndBauteil() && path->getTeilstreckenCount() > 0 &&
         path->getTeilstreckeAt(0)->getTeilnetzTiefe() == 0;
}

// Null for a path without sections; the path itself must not be null.
vxNetTeilstrecke* LastSection(const vxNetFliessweg* path) {
  const INT_PTR n = path->getTeilstreckenCount();
  return n > 0 ? path->getTeilstreckeAt(n - 1) : nullptr;
}

// Static pressure at the end of the flow path's last section (Pa).
double EndStaticPressure(const vxNetFliessweg* path) {
  const vxNetTeilstrecke* last = LastSection(path);
  return last ? last->getOutletPressureWithoutLosses() : 0.0;
}

// Some flow path of the installation passes a component that sets its own outlet pressure.
bool HasSeveralPressureStages(vxNetAnlage* installation) {
  // One flow path with a partial balance is enough. The SNiP height check and the check of tapping
  // points across pressure zones both depend on this answer.
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    if (paths[i] && paths[i]->getTeilbilanzCount() > 0) return true;
  return false;
}

// Tests for the ring flag among the section's media, so a section that carries other media besides
// it counts too. Comparing getMedium() for equality would miss those.
bool IsRingSection(const vxNetTeilstrecke* section) { return section->hasMedium(MEDIUM_RING); }

// A hot or mixed section that circulation keeps warm (a circulation or supply section of a
// circulation installation, or one with circulation results), or one with an inliner.
bool IsCirculated(const vxNetTeilstrecke* section, const CirculatedSectionSet& circulated) {
  // The inliner counts here but not in IsKeptWarm: it ends the volume walk of CheckWasserinhalt,
  // while callers of IsKeptWarm do not see it.
  return IsKeptWarm(*section, circulated) || section->getDimension().hasInliner();
}

// Flow area times length, in m³; callers convert the sum to litres. They fetch the length scale
// once per walk and hand it in for each section.
double SectionVolume(const vxNetTeilstrecke* section, const vxNetTeilstrecke::LengthScale& scale) {
  return section->getDimension().getFlowArea() * static_cast<double>(section->getLength(scale));
}

// False for null and for components that are no TwVerbraucher, because the cast then yields null.
// Flushing stations are left out of the hot and cold volume check and need no usage unit.
bool IsFlushingStation(const vxNetBauteil* component) {
  const auto* consumer = dynamic_cast<const TwVerbraucher*>(component);
  return consumer && (consumer->spuelart == 2 || consumer->spuelart == 3);
}

}  // namespace

// The sections that the installation's circulation installations keep warm: their circulation
// sections and the supply sections their circulation flow paths return from.
CirculatedSectionSet CollectCirculatedSections(vxNetAnlage* installation) {
  // The set holds plain pointers into the network and owns nothing, so it must not outlive the
  // sections. A section listed by several circulation installations is in it once. Without an
  // installation it is empty, and IsKeptWarm then decides by the section's own data alone.
  CirculatedSectionSet sections;
  if (!installation) return sections;
  const CArray<vxNetAnlage*, vxNetAnlage*>& circulations = installation->getZirkAnlagen();
  for (INT_PTR i = 0; i < circulations.GetSize(); ++i) {
    const auto* circulation = dynamic_cast<const vxZirkAnlage*>(circulations[i]);
    if (!circulation) continue;
    for (const vxNetTeilstreckeArray* list :
         {&circulation->getZirkTeilstrecken(), &circulation->getEntnahmeTeilstrecken()})
      for (INT_PTR k = 0; k < list->GetSize(); ++k) sections.insert((*list)[k]);
  }
  return sections;
}

bool IsKeptWarm(const vxNetTeilstrecke& section, const CirculatedSectionSet& circulated) {
  // Membership goes by address: the set has to come from the same network as the section, since a
  // copy of a section would not be found. The section's own marks are asked first, so the set is
  // searched only when they say nothing.
  return section.isCirculation() || section.getZirkErgebnis() != nullptr || circulated.count(&section) != 0;
}

double GetRingWasservolumen(vxNetAnlage* installation, const vxNetTeilstrecke* section) {
  if (!installation || !section) return 0.0;
  const vxNetFliesswegArray& rings = installation->getPartnerFliesswege();
  for (INT_PTR i = 0; i < rings.GetSize(); ++i) {
    const vxNetFliessweg* ring = rings[i];
    // The first ring in the installation's order that contains the section decides. For a section
    // shared by two rings the volume is therefore that of the earlier ring, not the sum of both.
    if (!ring || !ring->containsTeilstrecke(section)) continue;
    const vxNetTeilstrecke::LengthScale scale = vxNetTeilstrecke::getLengthScale();
    double volume = 0.0;
    for (INT_PTR k = 0; k < ring->getTeilstreckenCount(); ++k)
      volume += SectionVolume(ring->getTeilstreckeAt(k), scale);
    // The volume of all the ring's sections, in m³. A section that lies in no ring gives 0.
    return volume;
  }
  return 0.0;
}

CString LoweredOperationPrefix(vxNetAnlage* installation, const wchar_t* ending) {
  // The empty text lets callers put the prefix in front of their message without a test of their
  // own. It is returned outside calculation case 3, without UFC data and for a stage other than 1
  // or 2.
  if (!installation || GetCalculationCase() != 3 || !installation->hasUfcData()) return CString();
  int stage = 0;
  double temperature = 0.0, spread = 0.0;
  installation->getUfcSettings(stage, temperature, spread);
  if (stage != 1 && stage != 2) return CString();
  const vxUnitSetting* celsius = usTemperatur_DegC();
  const vxUnitSetting* difference = usTemperaturDifferenz_K();
  CString text;
  // The ending is joined on before the translation, so each ending used makes a text of its own to
  // look up. The first temperature is the sum of both settings: 50 °C with a spread of 5 K is
  // written as 55 °C and 5 K.
  text.Format(Translate(CString(L"Simulation abgesenkter Betrieb Stufe %d (PWH: %s %s, %s: %s %s)") + ending), stage,
              static_cast<const wchar_t*>(Value(temperature + spread, celsius)),
              static_cast<const wchar_t*>(Label(celsius)), L"\u0394T",
              static_cast<const wchar_t*>(Value(spread, difference)), static_cast<const wchar_t*>(Label(difference)));
  return text;
}

void CheckRuhedruck(vxNetAnlage* installation) {
  const C1988Config* settings = GetModuleSettings();
  // SNiP has its own band of static pressures, checked by CheckGebaeudehoeheSnip; running both
  // would judge the same paths by two sets of limits.
  if (!installation || !settings || settings->calculationStandard == kStdSnip) return;
  const vxUnitSetting* unit = usFliessDruck_Pa();
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    if (!IsMainNetEndPath(path)) continue;
    vxNetBauteil* end = path->getEndBauteil();
    const double own = end->getMaxRuhedruck();
    // A limit given at the end component goes before the general setting; 0 or less means that
    // none is given. With no own limit, a setting of 500000 Pa and 520000 Pa at the end, the
    // report names the limit 500000 Pa and the excess 20000 Pa.
    const double limit = own > 0.0 ? own : settings->maxStaticPressure;
    const double p = EndStaticPressure(path);
    if (limit < p)
      AddCalculationReport(
          kReportWarning, kLevelFourth, L"Überschreitung des Ruhedrucks",
          TwoValues(L"Maximaler Ruhedruck von %s %s wurde um %s %s überschritten.", limit, p - limit, unit),
          {.installation = installation, .flowPath = path, .component = end});
  }
}

void CheckGebaeudehoeheSnip(vxNetAnlage* installation) {
  const C1988Config* settings = GetModuleSettings();
  // The counterpart of CheckRuhedruck: it runs under SNiP alone.
  if (!installation || !settings || settings->calculationStandard != kStdSnip) return;
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  // The heights are gathered over all main-network end paths first, because the second loop needs
  // the final lowest and highest end to decide which limit applies to a path.
  double hMax = 0.0, hMin = DBL_MAX;
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    if (!IsMainNetEndPath(paths[i])) continue;
    hMax = std::max(hMax, paths[i]->getSummedHeight());
    hMin = std::min(hMin, paths[i]->getSummedHeight());
  }
  // The zoning hint is dropped only when the installation has a booster and also a flow path with
  // a pressure stage of its own. A booster alone does not count as zoning. Exactly 54 m is still
  // accepted, and the hint comes once per installation.
  if (hMax > kSnipMaxHeight && (installation->getPumpen().GetSize() == 0 || !HasSeveralPressureStages(installation)))
    AddCalculationReport(kReportWarning, kTwLevelHeightCheck, L"Hinweis Höhen-Prüfung",
                         Translate(L"Gebäudehöhe von 54 m wurde überschritten. Eine Druckzonierung wird empfohlen."),
                         {.installation = installation});

  // The band in whole hPa.
  const double pMax = RoundToDecimals(settings->maxStaticPressure / units::kPaPerHpa, 0);
  // Limits and pressures are rounded alike, so a fraction of an hPa makes no report: 6000.4 hPa
  // against a limit of 6000 hPa passes, 6000.6 is rounded to 6001 and is reported as 1 hPa too
  // much. The values are turned back into Pa for the text, because the unit setting expects Pa.
  const double pMin = RoundToDecimals(settings->minStaticPressureSnip / units::kPaPerHpa, 0);
  const vxUnitSetting* unit = usDruckVerlust_Pa();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    if (!IsMainNetEndPath(path)) continue;
    const double p = RoundToDecimals(EndStaticPressure(path) / units::kPaPerHpa, 0);
    const double h = path->getSummedHeight();
    // Static pressure falls with height, so the upper limit matters at the lowest ends and the
    // lower limit at the highest. With the lowest end at 2.0 m, ends up to 3.0 m are held against
    // the maximum.
    if (std::fabs(h - hMin) <= kHeightBand && pMax < p)
      AddCalculationReport(kReportWarning, kLevelSixth, L"Überschreitung des Ruhedrucks",
                           TwoValues(L"Maximal zulässiger Ruhedruck von %s %s wurde um %s %s überschritten",
                                     pMax * units::kPaPerHpa, (p - pMax) * units::kPaPerHpa, unit),
                           {.installation = installation, .flowPath = path});
    // In a network whose ends all lie within 1 m of each other, a path falls into both bands and
    // is tested against both limits.
    if (std::fabs(h - hMax) <= kHeightBand && p < pMin)
      AddCalculationReport(kReportWarning, kTwLevelDesignRule, L"Unterschreitung des Ruhedrucks",
                           TwoValues(L"Minimal zulässiger Ruhedruck von %s %s wurde um %s %s unterschritten",
                                     pMin * units::kPaPerHpa, (pMin - p) * units::kPaPerHpa, unit),
                           {.installation = installation, .flowPath = path});
  }
}

void CheckDampfdruck(vxNetAnlage* installation) {
  const C1988Config* settings = GetModuleSettings();
  if (!installation || !settings) return;
  // The hot water of the first hot or mixed flow path that passes a heater, else the setting.
  double hot = settings->hotWaterTemperature;
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    if (!path || (path->getMedium() != MEDIUM_WARM && path->getMedium() != MEDIUM_MISCH)) continue;
    // Without a heater, or with a supply component of another type, the cast gives null and the
    // search goes on with the next path. The first heater found sets the hot temperature for the
    // whole installation, even when others run at another temperature.
    if (const auto* heater = dynamic_cast<const TwWassererwaermer*>(FindSupplyHeater(path, nullptr))) {
      hot = heater->getWarmwassertemperatur();
      break;
    }
  }
  // Outlet pressures are relative to the atmosphere; the table's vapour pressure is absolute.
  CWasser water;
  // Temperatures are kept in kelvin and the water table wants °C. The table's absolute pressure in
  // bar loses 1 bar to become a gauge pressure: water of 60 °C has about 0.2 bar, which gives -0.8
  // bar or -80000 Pa. The limit is thus normally negative, and a section breaks it only when its
  // pressure is far below that of the atmosphere.
  const double hotLimit = (water.Dampfdruck(hot - units::kKelvinAtZeroCelsius) - 1.0) * units::kPaPerBar;
  const double coldLimit =
      (water.Dampfdruck(settings->coldWaterTemperature - units::kKelvinAtZeroCelsius) - 1.0) * units::kPaPerBar;

  // Only one section is reported, the one with the lowest pressure among those below their limit;
  // the others usually share its cause.
  vxNetTeilstrecke* lowest = nullptr;
  double lowestPressure = DBL_MAX;
  vxNetTeilstreckenIterator sections(installation);
  for (vxNetTeilstrecke* section = sections.first(); section; section = sections.next()) {
    // A bit test, so a section with the warm flag besides other flags takes the hot limit too.
    // That limit is the stricter one, since vapour pressure rises with temperature: water of 10 °C
    // boils only at about -0.99 bar gauge.
    const double limit = (section->getMedium() & MEDIUM_WARM) ? hotLimit : coldLimit;
    const double p = section->getOutletPressure();
    // Each section must first break its own limit. A cold section at -85000 Pa is passed over,
    // while a hot one of 60 °C at -81000 Pa counts, although its pressure is higher. Among equal
    // pressures the first section stays.
    if (p < limit && p < lowestPressure) {
      lowest = section;
      lowestPressure = p;
    }
  }
  if (lowest)
    AddCalculationReport(kReportWarning, kLevelThird, L"Unterschreitung des Dampfdrucks",
                         Translate(L"Der Dampfdruck wurde unterschritten.\n Abhilfe: Einbau von DEA prüfen."),
                         {.installation = installation, .section = lowest});
}

void CheckNpsh(vxNetAnlage* installation) {
  if (!installation) return;
  const CArray<TwPumpe*, TwPumpe*>& boosters = installation->getPumpen();
  // The loop runs backwards, so reports come in the reverse order of the list. A value of exactly
  // 0 is reported as well.
  for (INT_PTR i = boosters.GetSize() - 1; i >= 0; --i)
    if (TwPumpe* booster = boosters[i]; booster && booster->npsh <= 0.0)
      AddCalculationReport(kReportError, kLevelThird, L"Berechnungsangaben Druckerhöhungsanlagen",
                           Translate(L"Der NPSH-Wert am Saugstutzen ist kleiner Null."),
                           {.installation = installation, .component = booster});
}

namespace {

// A pressure in bar with two decimals, a decimal point whatever the locale.
CString Bar(double pa) {
  CString text;
  text.Format(L"%.2f", pa / units::kPaPerBar);
  return text;
}

}  // namespace

void CheckAusgangsdruckAngaben(vxNetAnlage* installation) {
  if (!installation) return;
  const CString text = Translate(L"Es ist kein Ausgangsdruck vorgegeben.");
  const CArray<TwPumpe*, TwPumpe*>& boosters = installation->getPumpen();
  // A booster can be defined by its outlet pressure, by pump data or by a given head. It is
  // reported only when all three are absent, as any one of them is enough to calculate with.
  for (INT_PTR i = boosters.GetSize() - 1; i >= 0; --i)
    if (TwPumpe* booster = boosters[i];
        booster && booster->getOutletPressure() == 0.0 && !booster->hasPumpData() && !booster->hasGivenHead())
      AddCalculationReport(kReportWarning, kLevelThird, L"Fehlende Druckangabe Druckerhöhungsanlage", text,
                           {.installation = installation, .component = booster});
  const CArray<TwDruckminderer*, TwDruckminderer*>& reducers = installation->getDruckminderer();
  // For a reducer the outlet pressure is the only accepted input, so a missing value and one of 0
  // or less are treated alike.
  for (INT_PTR i = reducers.GetSize() - 1; i >= 0; --i)
    if (TwDruckminderer* reducer = reducers[i];
        reducer && (!reducer->hasOutletPressure() || reducer->getOutletPressure() <= 0.0))
      AddCalculationReport(kReportWarning, kLevelThird, L"Fehlende Druckangabe Druckminderer", text,
                           {.installation = installation, .component = reducer});
  // A reducer lowers the pressure: an outlet pressure above what arrives at it is no result.
  for (INT_PTR i = reducers.GetSize() - 1; i >= 0; --i) {
    TwDruckminderer* reducer = reducers[i];
    vxNetTeilstrecke* section = reducer ? reducer->getTeilstrecke() : nullptr;
    // Reducers without a usable outlet pressure were already reported by the loop above and are
    // passed over here, so that one gap does not produce two messages.
    if (!section || !reducer->hasOutletPressure() || !(reducer->getOutletPressure() > 0.0)) continue;
    // The pressure arriving at the reducer is taken as the start pressure of its section less the
    // section's height difference and its total loss. With 400000 Pa at the start, 30000 Pa for
    // the height and 20000 Pa of losses, 350000 Pa arrive.
    const double inlet = section->getStartPressure() - section->getGeodaetischerDruck() -
                         section->getDruckverlust().getGesamtDruckverlust();
    // The tolerance absorbs rounding in the pressure sum. With 350000 Pa arriving, an outlet
    // pressure of 350001 Pa passes, while 360000 Pa is reported as 3.60 bar above 3.50 bar.
    if (reducer->getOutletPressure() <= inlet + kReducerTolerance) continue;
    CString message;
    message.Format(
        Translate(L"Der Ausgangsdruck des Druckminderers (%s bar) liegt über dem Druck vor ihm (%s bar): ein "
                  L"Druckminderer erhöht den Druck nicht."),
        Bar(reducer->getOutletPressure()).GetString(), Bar(inlet).GetString());
    AddCalculationReport(kReportError, kLevelSecond, L"Ausgangsdruck über dem Eingangsdruck", message,
                         {.installation = installation, .section = section, .component = reducer});
  }
}

void CheckWasserinhalt(vxNetAnlage* installation) {
  const C1988Config* settings = GetModuleSettings();
  if (!installation || !settings) return;
  const int standard = settings->calculationStandard;
  if (standard != kStdDin1988_3 && standard != kStdDin1988_300) return;
  const vxUnitSetting* unit = usSpeicherVolumen_l();
  // TwoValues with the unit's label, each text translated and its limit written once, at the first
  // report that needs it; a volume is written again only when it differs from the last one.
  struct Text {
    // One Text belongs to one message format. The format and the limit are kept from the first
    // use, so a Text must not be shared between formats or limits: the second would appear with
    // the words or the limit of the first.
    std::optional<CString> format, limit;
    LastValueText shown;
  };
  std::optional<CString> label;
  Text coldText, mixedText, hotText;
  // The arguments fill the format in the order value, unit, limit, unit. The value goes through
  // the Text's own last value, which is why the Text is taken by reference.
  const auto twoValues = [&](Text& t, const wchar_t* format, double first, double limit) {
    if (!label) label = Label(unit);
    if (!t.format) t.format = Translate(format);
    if (!t.limit) t.limit = Value(limit, unit);
    CString text;
    text.Format(*t.format, t.shown.of(first, unit).GetString(), label->GetString(), t.limit->GetString(),
                label->GetString());
    return text;
  };
  const vxNetTeilstrecke::LengthScale scale = vxNetTeilstrecke::getLengthScale();
  // Collected once before the loop, because the walk asks about every hot section of every path.
  const CirculatedSectionSet circulated = CollectCirculatedSections(installation);
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    vxNetFliessweg* path = paths[p];
    vxNetBauteil* end = path ? path->getEndBauteil() : nullptr;
    if (!end) continue;
    const bool consumer = end->getTypeCode() == BT_VERBRAUCHER;
    // Two kinds of ends are examined: consumers that are no flushing station, and riser outlets
    // (BT_STRANGAUSGANG). Paths with other ends are skipped.
    if (consumer ? IsFlushingStation(end) : end->getTypeCode() != BT_STRANGAUSGANG) continue;

    INT_PTR start = path->getTeilstreckenCount() - 1;
    if (start < 0) continue;
    const vxNetTeilstrecke* last = path->getTeilstreckeAt(start);
    // A last section that holds nothing but the end component has no pipe to measure. The walk and
    // the choice of medium start one section earlier, and a path that consists of that section
    // alone is dropped.
    if (last->getBauteilCount() == 1 && last->getBauteilAt(0) == end) --start;
    if (start < 0) continue;
    const uint32_t flags = path->getTeilstreckeAt(start)->getMedium();
    uint32_t medium = 0;
    // The flags are compared as a whole, not bit by bit: a starting section with a further flag,
    // such as the ring's, matches none of the cases and its path is left out. Cold water is
    // examined only for consumers and only under DIN 1988-300.
    if (flags == MEDIUM_WARM)
      medium = MEDIUM_WARM;
    else if (flags == MEDIUM_KALT && consumer && standard == kStdDin1988_300)
      medium = MEDIUM_KALT;
    else if (flags == MEDIUM_MISCH)
      medium = MEDIUM_MISCH;
    else
      continue;

    double volume = 0.0;  // m³
    bool inCountedRing = false;
    // The walk goes from the tapping point back towards the supply and adds up the water that
    // stands in the pipes between two draws. It stops at the first section where the water is
    // renewed by other means, so what lies upstream is not counted.
    for (INT_PTR k = start; k >= 0; --k) {
      vxNetTeilstrecke* section = path->getTeilstreckeAt(k);
      // Such a section adds no volume but does not end the walk either.
      if (section->isSingleConsumer()) continue;
      if (medium == MEDIUM_KALT) {
        // A cold single connection line ends where the water is shared: at a ring, or at a section
        // that serves more than one unit. That section itself is not counted.
        if (IsRingSection(section) || section->sumUnitCount(0) > 1) break;
        volume += SectionVolume(section, scale);
        continue;
      }
      // Water that circulation or an inliner keeps warm is available at once, so the volume counts
      // only up to that section. A section without the warm flag ends the walk as well.
      if (!section->hasMedium(MEDIUM_WARM) || IsCirculated(section, circulated)) break;
      // For a mixed path the count stops where the medium is no longer exactly mixed water, which
      // is at the mixing valve. The hot pipe before the valve belongs to the hot water paths.
      if (medium == MEDIUM_MISCH && section->getMedium() != MEDIUM_MISCH) break;
      if (IsRingSection(section)) {
        // The whole ring once; its further sections on the way are in it.
        if (!inCountedRing) volume += GetRingWasservolumen(installation, section);
        inCountedRing = true;
        continue;
      }
      // Cleared at each section outside a ring, so that a second ring further upstream is counted
      // too. Without this only the first ring on the way would enter the sum.
      inCountedRing = false;
      volume += SectionVolume(section, scale);
    }

    // Rounded to a tenth of a litre before the comparison, so that the report never shows a value
    // equal to its limit at that precision. A pipe of 0.0002 m² and 16 m holds 0.0032 m³ or 3.2 l
    // and breaks a limit of 3 l; 3.04 l becomes 3.0 l and passes.
    const double litres = RoundToDecimals(volume * units::kLitresPerCubicMetre, 1);
    if (medium == MEDIUM_KALT) {
      if (litres > settings->maxColdVolume)
        AddCalculationReport(
            kReportWarning, kTwLevelColdWaterVolume, L"Hinweis Kaltwasservolumen",
            twoValues(coldText,
                      L"Kaltwasser-Einzelanschlussleitung mit Wasservolumen von %s %s gefunden.\n Maximal "
                      L"zulässig: %s %s Wasservolumen.",
                      litres, settings->maxColdVolume),
            {.installation = installation, .flowPath = path});
    } else if (litres > settings->maxHotVolumeWithoutCirculation) {
      // Mixed and hot paths share the limit but not the wording, hence a separate Text for each.
      const bool mixed = medium == MEDIUM_MISCH;
      const wchar_t* format = mixed
                                  ? L"Mischwasserleitungen (bis Mischarmatur) mit Wasserinhalt von %s %s gefunden.\n "
                                    L"Maximal zulässig: %s %s Wasserinhalt."
                                  : L"Warmwasserleitungen mit Wasserinhalt von %s %s gefunden.\n Maximal zulässig: %s "
                                    L"%s Wasserinhalt.";
      AddCalculationReport(
          kReportWarning, kTwLevelDesignRule, L"Nichteinhaltung der 3-Liter-Regelung",
          twoValues(mixed ? mixedText : hotText, format, litres, settings->maxHotVolumeWithoutCirculation),
          {.installation = installation, .flowPath = path});
    }
  }
}

void CheckWassererwaermerGroesse(vxNetAnlage* installation) {
  const C1988Config* settings = GetModuleSettings();
  if (!installation || !settings) return;
  // Only the heater that the search by type returns is examined, and it is held against the hot
  // water demand of the whole installation.
  auto* heater = dynamic_cast<TwWassererwaermer*>(installation->findBauteilByType(BT_WASSERERWAERMER));
  // The design flow comes from the demand data stored with the heater as text. When there is none,
  // or it cannot be read, there is nothing to compare with and the check ends without a report.
  if (!heater || heater->bedarfsDaten.IsEmpty()) return;
  CTWEDaten demandData;
  if (!demandData.fromText(heater->bedarfsDaten)) return;
  // Both in l/s: the demand from m³/s, the heater's design flow from l/min.
  const double demand = GetInstallationHotWaterDemand(installation) * units::kLitresPerCubicMetre;
  // A design flow of 60 l/min becomes 1.0 l/s. A demand of 0.0012 m³/s is 1.2 l/s, and the report
  // then names an excess of 0.2 l/s.
  const double design = demandData.getBedarfsvolumenstrom() / kSecondsPerMinute;
  // A design flow of 0 means no usable design and gives no report. Written as a negation, the
  // condition also returns when one of the values is not a number.
  if (!(demand > design && design > 0.0)) return;

  const vxUnitSetting* unit = usVolumenStrom_ls();
  CString text;
  text.Format(Translate(L"Der ermittelte Bedarfsvolumenstrom von %s %s überschreitet den für \"%s\" ausgelegten "
                        L"Volumenstrom von %s %s um %s %s.\nBitte überprüfen Sie gegebenenfalls ob ein größerer "
                        L"Erzeuger gewählt werden muss."),
              static_cast<const wchar_t*>(Value(demand, unit)), static_cast<const wchar_t*>(Label(unit)),
              static_cast<const wchar_t*>(heater->getDisplayName()), static_cast<const wchar_t*>(Value(design, unit)),
              static_cast<const wchar_t*>(Label(unit)), static_cast<const wchar_t*>(Value(demand - design, unit)),
              static_cast<const wchar_t*>(Label(unit)));
  // Goes in front of the finished message, and is empty unless the lowered operation is being
  // simulated.
  text = LoweredOperationPrefix(installation, L":\n\n") + text;
  if (settings->comfortLevel > 1)
    text +=
        L"\n" + FormatText(Translate(L"Hinweis 1: Verringern Sie, wenn möglich, die Komfortstufe um in den "
                                     L"Auslegungsbereich zu kommen. Die aktuell eingestellte Komfortstufe ist 1!%s."),
                           settings->getComfortText());
  AddCalculationReport(kReportError, kLevelFirst, L"Ungeeignete Größe/Wahl des Trinkwarmwassererwärmers", text,
                       {.installation = installation, .component = heater});
}

void CheckEntnahmearmaturDruckzonen(vxNetAnlage* installation) {
  // With a single pressure stage no tapping point can lie between two zones, so the walk over the
  // connections is spared.
  if (!installation || !HasSeveralPressureStages(installation)) return;
  const CString text = Translate(L"Die Entnahmearmatur befindet sich in unterschiedlichen Druckzonen.") + L"\n" +
                       Translate(
                           L"Die Einbindung in unterschiedliche Druckzonen kann zu starken "
                           L"Temperaturschwankungen an der Entnahmearmatur führen.");
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    vxNetFliessweg* path = paths[p];
    vxNetBauteil* consumer = path ? path->getEndBauteil() : nullptr;
    // A conflict needs two supplies, so consumers with one connection are skipped, as are paths
    // that pass no pressure stage. The consumer is seen from each path that ends at it, and each
    // of these is judged by its own number of stages.
    if (!consumer || consumer->getTypeCode() != BT_VERBRAUCHER || consumer->getAnschlussCount() <= 1 ||
        path->getTeilbilanzCount() <= 0)
      continue;
    for (int c = 0; c < consumer->getAnschlussCount(); ++c) {
      vxNetBauteil* neighbour = nullptr;
      if (!consumer->getConnectedBauteil(c, neighbour) || !neighbour) continue;
      vxNetTeilstrecke* section = neighbour->getTeilstrecke();
      // A negative zone means that the section has none assigned, so there is nothing to compare.
      if (!section || section->getDruckzone() < 0) continue;
      const int32_t stage = section->getDruckzone();
      // Starts as a conflict and is withdrawn below. For a hot path with one stage, a cold
      // neighbour section in zone 0 matches neither the stage nor the medium, so the conflict
      // stands and is reported.
      bool differs = true;
      if (stage == path->getTeilbilanzCount() || section->getMedium() == path->getMedium()) {
        differs = false;
        // A section on the path itself belongs to the path's own supply and cannot conflict with
        // it. For others an equal stage number proves nothing yet: two components on different
        // branches can each begin a stage 1.
        if (!path->containsTeilstrecke(section)) {
          // The stage's start on the other flow path through the section.
          vxNetFliessweg* other = nullptr;
          for (INT_PTR k = 0; k < section->getFliesswegCount() && !other; ++k)
            if (section->getFliesswegAt(k) != path) other = section->getFliesswegAt(k);
          // The zones are the same only when the same component begins the stage on both paths.
          // The pointers start as null, so they compare equal when neither path names a component
          // for the stage.
          vxNetBauteil *ownStart = nullptr, *otherStart = nullptr, *unused = nullptr;
          path->getBauteilPair(stage, ownStart, unused);
          if (other) other->getBauteilPair(stage, otherStart, unused);
          // Without another flow path through the section there is no second start to compare, and
          // no conflict is reported.
          differs = other && ownStart != otherStart;
        }
      }
      if (differs)
        AddCalculationReport(kReportWarning, kTwLevelHint, L"Fehlerhafte Verwendung von Entnahmearmaturen", text,
                             {.installation = installation, .component = consumer});
    }
  }
}

void CheckRohrmaterialien(vxNetAnlage* installation) {
  if (!installation) return;
  // Counting and reporting are separate steps: sections with a count of 0 are left out here, and
  // the reports follow in the order in which the iterator met the sections.
  std::vector<std::pair<vxNetTeilstrecke*, int>> counts;
  vxNetTeilstreckenIterator sections(installation);
  for (vxNetTeilstrecke* section = sections.first(); section; section = sections.next())
    if (const int count = CountUngleicheRohrmaterialien(*section)) counts.emplace_back(section, count);
  ReportUngleicheRohrmaterialien(installation, counts);
}

int CountUngleicheRohrmaterialien(const vxNetTeilstrecke& section) {
  // The first pipe is the reference. A section without one, or whose first pipe is no TwRohr, has
  // nothing to compare and counts 0.
  const auto* first = dynamic_cast<const TwRohr*>(section.findBauteilByType(BT_ROHR));
  if (!first) return 0;
  // A pipe of the first pipe's table has its name; the names are looked up only for other tables.
  CString reference;
  bool referenceKnown = false;
  int count = 0;
  for (INT_PTR k = 0; k < section.getBauteilCount(); ++k) {
    const auto* pipe = dynamic_cast<const TwRohr*>(section.getBauteilAt(k));
    // Pipes without a pipe system are not judged. Sharing the dimension table settles the common
    // case by a pointer comparison, without building any name.
    if (!pipe || !pipe->getRohrSystem() || pipe->getDimTab() == first->getDimTab()) continue;
    if (!referenceKnown) {
      reference = first->getRohrsystemName();
      referenceKnown = true;
    }
    // Different tables can still belong to the same system, so the name decides. Each pipe is
    // compared with the first one, not with its neighbour: the systems A, B, B, A give 2, and A,
    // B, A gives 1.
    if (pipe->getRohrsystemName() != reference) ++count;
  }
  return count;
}

void ReportUngleicheRohrmaterialien(vxNetAnlage* installation,
                                    const std::vector<std::pair<vxNetTeilstrecke*, int>>& counts) {
  // Returns before the text is translated, since most calls of a sound network have nothing to
  // report.
  if (counts.empty()) return;
  const CString text = Translate(L"Diese Teilstrecke enthält ungleiche Rohrmaterialien!");
  // One report is added per deviating pipe, so a section with a count of 2 appears twice with the
  // same text.
  for (const auto& [section, count] : counts)
    for (int i = 0; i < count; ++i)
      AddCalculationReport(kReportWarning, kTwLevelPipeMaterials, L"Ungleiche Rohrmaterialien", text,
                           {.installation = installation, .section = section});
}

namespace {

// What the hydrant walk gathers over the cold-water hydrants.
struct HydrantSummary {
  // Set by a hydrant of any medium, also by one on hot water that is reported and then left out of
  // the figures below.
  bool hydrants = false;
  bool consumers = false;
  // The minima start at the largest value and the maxima at 0. With no hydrant counted, the checks
  // for too small a DN or too large a flow then find nothing.
  int32_t minDn = INT_MAX;
  int32_t maxDn = 0;
  bool pressureSeen = false;  // a hydrant of mode 1
  double minPressure = DBL_MAX, maxPressure = 0.0;
  TwHydrant* weakest = nullptr;  // with the smallest minimum pressure
  double minFlow = DBL_MAX, maxFlow = 0.0, flowSum = 0.0;
  int32_t otherModes = 0;
  TwHydrant* lastOtherMode = nullptr;
};

void TakeHydrant(vxNetAnlage* installation, vxNetFliessweg* path, TwHydrant& hydrant, HydrantSummary& s) {
  // Set before the medium is looked at, so an installation whose only hydrants are on hot water
  // still goes on to the evaluation in checkHydranten.
  s.hydrants = true;
  if (hydrant.getMedium() == MEDIUM_WARM || hydrant.getMedium() == MEDIUM_MISCH) {
    AddCalculationReport(kReportError, kTwLevelDesignRule, L"Unzulässige Bauteilanordnung Hydrant",
                         Translate(L"Hydranten im Warmwasserfließweg gefunden!"),
                         {.installation = installation, .flowPath = path, .component = &hydrant});
    return;
  }
  // Hydrants with any other medium are neither reported nor counted.
  if (hydrant.getMedium() != MEDIUM_KALT) return;
  // Reported, but not left out: the hydrant's DN, pressure and flow still enter the summary.
  if (hydrant.queryValue(kQueryLumpSum, nullptr, 0))
    AddCalculationReport(kReportError, kTwLevelDesignRule, L"Nichtunterstüzung des Berechnungsverfahrens",
                         Translate(L"Pauschales Berechnungsverfahren gefunden.\n Diese Funktion wird beim aktuellen "
                                   L"Bemessungsverfahren nicht unterstützt!"),
                         {.installation = installation, .component = &hydrant});
  int32_t dn = 0;
  hydrant.queryValue(kQueryDn, &dn, 0);
  // The DN counts for hydrants of every mode, whereas pressures and flows are taken only from
  // those that consider both.
  s.minDn = std::min(s.minDn, dn);
  s.maxDn = std::max(s.maxDn, dn);
  if (hydrant.beruecksichtigung == TwHydrant::kMitMindestdruckUndFlow) {
    s.pressureSeen = true;
    const double pressure = hydrant.getMindestdruck();
    s.maxPressure = std::max(s.maxPressure, pressure);
    // The strict comparison keeps the first hydrant when several have the same smallest pressure;
    // the pressure warnings point to it.
    if (pressure < s.minPressure) {
      s.minPressure = pressure;
      s.weakest = &hydrant;
    }
    const double flow = hydrant.getBerechnungsdurchfluss();
    s.maxFlow = std::max(s.maxFlow, flow);
    s.minFlow = std::min(s.minFlow, flow);
    s.flowSum += flow;
  } else {
    ++s.otherModes;
    s.lastOtherMode = &hydrant;
  }
}

void InstallationWarning(vxNetAnlage* installation, const wchar_t* title, const wchar_t* text,
                         vxNetBauteil* component = nullptr) {
  AddCalculationReport(kReportWarning, kLevelFirst, title, Translate(text),
                       {.installation = installation, .component = component});
}

void ReportFireWaterNote(vxNetAnlage* installation) {
  InstallationWarning(installation, L"Hinweis Löschwasserleitungen",
                      L"Die Bemessungsregeln für Löschwasserleitungen sind bisher nicht berücksichtigt.\n Daher "
                      L"werden die Löschwasservolumenströme zu 100% angerechnet.");
}

}  // namespace

void checkHydranten(vxNetAnlage* installation) {
  if (!installation) return;
  HydrantSummary s;
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    vxNetFliessweg* path = paths[p];
    vxNetBauteil* end = path ? path->getEndBauteil() : nullptr;
    if (!end) continue;
    if (end->getTypeCode() == BT_HYDRANT) {
      // The type code and the class must both fit. An end with the hydrant code but another class
      // is ignored, and is not taken for a consumer either.
      if (auto* hydrant = dynamic_cast<TwHydrant*>(end)) TakeHydrant(installation, path, *hydrant, s);
    } else if (end->getTypeCode() != BT_STRANGAUSGANG) {
      s.consumers = true;
    }
  }
  if (!s.hydrants) return;
  const int standard = GetCalculationStandard();
  // Hydrants without any consumer make a pure fire water network, to which the limits for hydrants
  // on drinking water do not apply. Under SVGW W3 the note on the flows is still given.
  if (!s.consumers) {
    if (standard == kStdSvgwW3) ReportFireWaterNote(installation);
    return;
  }
  // One report for all such hydrants together; it points to the last one met.
  if (s.otherModes > 0)
    AddCalculationReport(
        kReportWarning, kLevelFirst, L"Falscher Berechungsmodus Hydrant",
        Translate(L"Im Trinkwassersystem wurden Hydranten mit dem Berechnungsmodus \"nicht berücksichtigt\" bzw. "
                  L"\"nur Mindestfließdruck berücksichtigt\" gefunden.\n Es sollte die Einstellung "
                  L"\"Mindestfließdruck und Volumenstrom berücksichtigen\" zur korrekten Bewertung verwendet "
                  L"werden."),
        {.installation = installation, .component = s.lastOtherMode});

  // Pressures in whole hPa, flows in l/s.
  const double minPressure = RoundToDecimals(s.minPressure / units::kPaPerHpa, 0);
  // Rounded to 0.1 l/s before the comparison with the limits: a sum of 0.84 l/s becomes 0.8 and
  // passes the DIN limit of 0.8, 0.86 becomes 0.9 and is reported.
  const double flowSum = RoundToDecimals(s.flowSum * units::kLitresPerCubicMetre, 1);
  // The SVGW check of the flow does not ask whether a flow was seen at all. The huge value stands
  // for that case and keeps the warning away.
  const double minFlow = s.pressureSeen ? RoundToDecimals(s.minFlow * units::kLitresPerCubicMetre, 2) : DBL_MAX;
  const wchar_t* const kPressureTitle = L"Unterschreitung Mindestfließdruck Hydranten als Selbsthilfeeinrichtung";
  const wchar_t* const kFlowTitle = L"Unzulässige Zuweisung Hydranten als Selbsthilfeeinrichtung";
  const wchar_t* const kDnTitle = L"Unzulässige Anschlussdimension Hydranten als Selbsthilfeeinrichtung";
  switch (standard) {
    case kStdDin1988_3:
    case kStdSnip:
    case kStdDin1988_300:
      // Two hydrants of 24 l/min take 0.4 l/s each and just reach 0.8 l/s. A third raises the sum
      // to 1.2 l/s and brings the warning.
      if (flowSum > kMaxSelfHelpFlow)
        InstallationWarning(installation, kFlowTitle,
                            L"Im Trinkwassersystem wurden Hydranten mit mehr als 2 * 24 l/min vorgesehen\n Nach DIN "
                            L"1988-6 (2002) sind nur noch 2 Wandhydranten als Selbsthilfeeinrichtung (max. 24 l/min, "
                            L"aus Hygienegründen) zugelassen.");
      if (s.maxDn > kMaxSelfHelpDn)
        InstallationWarning(installation, kDnTitle,
                            L"Im Trinkwassersystem wurden Hydranten mit Vorgabedimensionen > DN 25 gefunden\n Nach "
                            L"DIN 1988-6 (2002) dürfen nur Wandhydranten als Selbsthilfeeinrichtung (max. DN 25)\n "
                            L"unmittelbar an Trinkwassersysteme angeschlossen werden.");
      // The smallest pressure means something only after a hydrant that considers both values has
      // been seen, hence the first condition.
      if (s.pressureSeen && minPressure < kMinSelfHelpPressure)
        InstallationWarning(installation, kPressureTitle,
                            L"Im Trinkwassersystem wurden Hydranten mit einem Mindestfließdruck < 2 bar gefunden.\n "
                            L"Das ist nach DIN 1988-6 (2002) für Wandhydranten als Selbsthilfeeinrichtung nicht "
                            L"zugelassen.",
                            s.weakest);
      break;
    case kStdVewin:
      if (flowSum > kMaxVewinFlow)
        InstallationWarning(installation, kFlowTitle,
                            L"Im Trinkwassersystem wurden Hydranten mit mehr als 2 * 0.75 l/s vorgesehen\n Nach den "
                            L"Vewin Werkbladen sind nur 2 Wandhydranten anrechenbar.");
      if (s.pressureSeen && minPressure < kMinVewinPressure)
        InstallationWarning(installation, kPressureTitle,
                            L"Im Trinkwassersystem wurden Hydranten mit einem Mindestfließdruck < 1,5 bar gefunden.\n "
                            L"Das ist nach Vewin Werkbladen nicht zulässig.",
                            s.weakest);
      break;
    case kStdSvgwW3:
      if (s.pressureSeen && minPressure < kMinSvgwPressure)
        InstallationWarning(installation, kPressureTitle,
                            L"Im Trinkwassersystem wurden Hydranten mit einem Mindestfließdruck < 300 kPa gefunden.\n "
                            L"Nach SVGW W3 ist der Mindestfließdruck 300 kPa.",
                            s.weakest);
      // One hydrant below DN 32 is enough, whatever its mode. The DIN case looks at the other end
      // of the range, the largest DN.
      if (s.minDn < kMinSvgwDn)
        InstallationWarning(installation, kDnTitle,
                            L"Es wurden Hydranten mit Vorgabedimension < DN 32 gefunden.\n Nach SVGW W3 müssen "
                            L"Hydranten mit mindestens DN 32 angeschlossen werden.");
      if (minFlow < kMinSvgwFlow)
        InstallationWarning(installation, L"Unterschreitung Mindestvolumenstrom Hydranten als Selsthilfeeinrichtung",
                            L"Es wurden Hydranten mit einem Durchfluss < 0,27 l/s gefunden.\n Nach SVGW W3 müssen "
                            L"Hydranten mit mindestens 0,27 l/s betrieben werden.");
      ReportFireWaterNote(installation);
      break;
    // Other standards have no limits here; the reports made earlier in the walk remain.
    default: break;
  }
}

void CheckNutzungseinheitZuweisung(vxNetAnlage* installation) {
  // Only the SNiP calculation needs the assignment to usage units.
  if (!installation || GetCalculationStandard() != kStdSnip) return;
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    vxNetFliessweg* path = paths[p];
    vxNetBauteil* end = path ? path->getEndBauteil() : nullptr;
    // An index of 0 or more means that the end component belongs to a usage unit.
    if (!end || end->getNutzungseinheitIndex() >= 0) continue;
    bool missing = false;
    if (const auto* consumer = dynamic_cast<const TwVerbraucher*>(end);
        consumer && end->getTypeCode() == BT_VERBRAUCHER) {
      // A consumer is missing its unit only when a side with connections has no design flow of its
      // own: with one cold connection at 0.07 l/s and one warm connection at 0, the warm side
      // alone causes the report. A consumer with flows on all its connected sides passes without a
      // unit.
      missing =
          !IsFlushingStation(end) && ((consumer->anschluesseKalt > 0 && !(consumer->getNormdurchflussKalt() > 0.0)) ||
                                      (consumer->anschluesseWarm > 0 && !(consumer->getNormdurchflussWarm() > 0.0)));
    } else if (const auto* outlet = dynamic_cast<const TwStrangausgang*>(end)) {
      // A riser outlet stands for tapping points behind it, so any cold or warm count above 0
      // requires a unit; an outlet with both counts at 0 does not.
      missing = outlet->anzahlKalt > 0 || outlet->anzahlWarm > 0;
    }
    if (missing)
      AddCalculationReport(kReportWarning, kTwLevelHint, L"Zuweisung einer Nutzungseinheit",
                           Translate(L"Diese Entnahmearmatur befindet sich in keiner Nutzungseinheit."),
                           {.installation = installation, .flowPath = path, .component = end});
  }
}
