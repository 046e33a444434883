// The drainage reports' message numbers after the six first levels of the framework
// (vxReportUtil.h): a report's level orders it among the reports of its kind, lower first.
#pragma once

#include <netframework/vxReportUtil.h>

inline constexpr ReportLevel kAwLevelStackConnection = ReportLevel{7};  // "Fehlerhafte Konstruktion Anschlussstrecke"
inline constexpr ReportLevel kAwLevelSecondaryVent =
    ReportLevel{8};  // "Fehlende Nebenlüftung"; "Fehlerhafte Konstruktion"
inline constexpr ReportLevel kAwLevelMainVent =
    ReportLevel{9};  // "Fehlende Hauptlüftung"; "Fehlerhafte Konstruktion Fallleitungsverziehung"
inline constexpr ReportLevel kAwLevelDesignData =
    ReportLevel{10};  // "Dimensionierung der Sammelleitung"; "Ungültige Angabe am Ablauf"
inline constexpr ReportLevel kAwLevelPipeSystemSetting = ReportLevel{15};  // "Ungeeignete Rohrsystemeinstellung"
inline constexpr ReportLevel kAwLevelSectionLoad =
    ReportLevel{19};  // "Teilstrecke überlastet"; "Unterschreitung des zulässigen Minimalfüllgrads"
inline constexpr ReportLevel kAwLevelSlopeAndFlow =
    ReportLevel{20};  // "Gefälle nicht ermittelt"; "Automatische Erhöhung des Leitungsgefälles"
inline constexpr ReportLevel kAwLevelCollectorPipe = ReportLevel{21};  // "Fehlerhafte Sammelleitungskonstruktion"
inline constexpr ReportLevel kAwLevelVentDistance =
    ReportLevel{22};  // "Überschreitung des maximal zulässigen Abstands"
inline constexpr ReportLevel kAwLevelSlopeChange = ReportLevel{23};  // "Gefälleänderung zwischen Teilstrecken"
inline constexpr ReportLevel kAwLevelToCheck = ReportLevel{25};      // "Zu prüfen"
