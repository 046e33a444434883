// The heating reports' message numbers after the six first levels of the framework
// (vxReportUtil.h): a report's level orders it among the reports of its kind, lower first.
#pragma once

#include <netframework/vxReportUtil.h>

inline constexpr ReportLevel kHzLevelDesign =
    ReportLevel{7};  // "%s\n%s = %.3f %s\n%s = %.3f ... %.3f %s"; "Abdeckung Ausdehnungsgefäß"
inline constexpr ReportLevel kHzLevelBalancing = ReportLevel{
    8};  // "Die Teilstrecke hat eine grö\u00dfere Nennweite als die angrenzenden "; "Fehler hydraulischer Abgleich"
inline constexpr ReportLevel kHzLevelThrottling = ReportLevel{9};  // "Fehlende Kv-Wertangabe"; "Fehlende Drosselung"
inline constexpr ReportLevel kHzLevelRegulation =
    ReportLevel{10};  // "Fallende Dimensionierung fehlerhaft"; "Fehlende Teilstrecken"
inline constexpr ReportLevel kHzLevelExtraConnection = ReportLevel{11};  // "Ungeeignete Pumpenauswahl"
inline constexpr ReportLevel kHzLevelSupplyAndSize =
    ReportLevel{12};  // "Abweichende Vorlauftemperaturen"; "Fehlerhafte Baugrößenauswahl"
inline constexpr ReportLevel kHzLevelCircuitSize = ReportLevel{13};
inline constexpr ReportLevel kHzLevelPressureLossData = ReportLevel{14};  // "Fehlende Druckverlustangaben"
inline constexpr ReportLevel kHzLevelHydraulicScheme =
    ReportLevel{15};  // "Fehlende Pumpendaten"; "Fehlerhafte hydraulische Schaltung"
inline constexpr ReportLevel kHzLevelTemperatureLimit = ReportLevel{16};         // "Überschreitung Temperatur"
inline constexpr ReportLevel kHzLevelPressureDifferenceLimit = ReportLevel{17};  // "Überschreitung Differenzdruck"
inline constexpr ReportLevel kHzLevelWaterVolume = ReportLevel{18};              // "Fehlendes Wasservolumen"
inline constexpr ReportLevel kHzLevelMassFlows =
    ReportLevel{20};  // "Die Massenströme in Vor - und Rücklauf sind ungleich. Bitte prüfen!"
inline constexpr ReportLevel kHzLevelFluidAndMaterial =
    ReportLevel{33};  // "Dichte Medium"; "Ungleiche Rohrmaterialien"
inline constexpr ReportLevel kHzLevelJunctionConstruction = ReportLevel{44};  // "Fehler Konstruktion"
inline constexpr ReportLevel kHzLevelFlowPathConstruction = ReportLevel{45};  // "Fehlerhafte Konstruktion"
inline constexpr ReportLevel kHzLevelMaterialTrace = ReportLevel{50};         // "DEBUG Hinweis Material"
inline constexpr ReportLevel kHzLevelOpenEnds = ReportLevel{100000};          // "Offene Enden"
