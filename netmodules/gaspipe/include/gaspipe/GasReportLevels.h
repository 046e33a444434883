// The gas reports' message numbers after the six first levels of the framework
// (vxReportUtil.h): a report's level orders it among the reports of its kind, lower first.
#pragma once

#include <netframework/vxReportUtil.h>

inline constexpr ReportLevel kGasLevelDesignCheck =
    ReportLevel{10};  // "Belastung gleich Null"; "Fehlende Thermische Absperreinrichtung"
inline constexpr ReportLevel kGasLevelMonitorType =
    ReportLevel{20};  // "Unzulässige Typenzuweisung Gasströmungswächter"
inline constexpr ReportLevel kGasLevelUncaptured = ReportLevel{100};  // "Unerfasstes Bauteil"
