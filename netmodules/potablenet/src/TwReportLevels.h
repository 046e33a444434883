// The drinking-water reports' message numbers after the six first levels of the framework
// (vxReportUtil.h): a report's level orders it among the reports of its kind, lower first.
#pragma once

#include <netframework/vxReportUtil.h>

inline constexpr ReportLevel kTwLevelDesignRule =
    ReportLevel{7};  // "Nichteinhaltung der 3-Liter-Regelung"; "Nichtunterstüzung des Berechnungsverfahrens"
inline constexpr ReportLevel kTwLevelColdWaterVolume = ReportLevel{8};  // "Hinweis Kaltwasservolumen"
inline constexpr ReportLevel kTwLevelDesignValues =
    ReportLevel{9};  // "Unterschreitung der Volumenstromgrenzen"; "Fehlende Kvs-Wertangabe"
inline constexpr ReportLevel kTwLevelHint = ReportLevel{10};  // "Tipp Energieeinsparung"; "Fehlende Dämmung"
inline constexpr ReportLevel kTwLevelMissingData =
    ReportLevel{11};  // "Fehlende Absperrarmaturen am Strömungsteiler"; "Fehlende Auslegungsdaten"
inline constexpr ReportLevel kTwLevelValveSetting =
    ReportLevel{12};  // "Ungeeignete Ventilauswahl"; "Unzulässige Bauteileinstellung"
inline constexpr ReportLevel kTwLevelHeightCheck = ReportLevel{14};  // "Hinweis Höhen-Prüfung"
inline constexpr ReportLevel kTwLevelTemperatureLimit =
    ReportLevel{16};  // "Überschreitung der maximal zulässigen Temperatur (VDI 3805)"
inline constexpr ReportLevel kTwLevelPressureDifferenceLimit =
    ReportLevel{17};  // "Überschreitung des maximal zulässigen Differenzdrucks (VDI 3805)"
inline constexpr ReportLevel kTwLevelPipeMaterials =
    ReportLevel{20};  // "Druckverlustdifferenz zwischen Zirkulationsfließwegen"; "Ungleiche Rohrmaterialien"
inline constexpr ReportLevel kTwLevelMaterialChoice =
    ReportLevel{23};  // "Fehlerhafte Materialermittlung"; "Fehlerhaftes Rohrmaterial"
inline constexpr ReportLevel kTwLevelMaterialCatalogue = ReportLevel{100};  // "Fehlendes Material (Ridazomode)"
