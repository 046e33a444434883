// Conversion factors between the SI units the network modules compute in and the units of their
// catalogues, dialogs, records and drawings; one definition for every component and medium.
#pragma once

namespace units {

inline constexpr double kMetresPerMillimetre = 0.001;                      // pipe tables and connection sizes in mm
inline constexpr double kMillimetresPerMetre = 1000.0;                     //
inline constexpr double kCubicMetresPerLitre = 0.001;                      // m³ per l, m³/s per l/s
inline constexpr double kLitresPerCubicMetre = 1000.0;                     // l per m³, l/s per m³/s
inline constexpr double kSecondsPerHour = 3600.0;                          // m³/s → m³/h
inline constexpr double kLitresPerHourPerCubicMetrePerSecond = 3600000.0;  // m³/s → l/h
inline constexpr double kPaPerBar = 100000.0;
inline constexpr double kBarPerPa = 0.00001;
inline constexpr double kPaPerHpa = 100.0;
inline constexpr double kHpaPerPa = 0.01;
inline constexpr double kPaPerMbar = 100.0;
inline constexpr double kKelvinAtZeroCelsius = 273.15;  // K at 0 °C

}  // namespace units
