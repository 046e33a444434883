// Each medium's friction rule, named once with the source its law follows. The law (Colebrook-
// White or Prandtl-Kármán) and the laminar limit are the standard's; start, stop and cap are
// the iteration's own, as each module has always solved it.
#pragma once

#include "pipeflow/Friction.h"

namespace pipeflow::rules {

inline constexpr double kInverseRootOf0025 = 6.324555320336759;  // 1/√0.025
// 1/√0.025 as 1.0 / std::sqrt(0.025) rounds it: one unit of the last place below the above.
inline constexpr double kInverseRootOf0025Computed = 6.324555320336758;
inline constexpr double kInverseRootOf002 = 7.0710678118654755;  // 1/√0.02

// Drinking water: DIN 1988-300, the pipe-friction pressure gradient R = λ/d · ρv²/2 with λ by
// Colebrook-White. From the explicit start until 1/√λ settles to 1e-6, at most 51 steps; up to
// and with Re 2320 the larger of the laminar and the turbulent gradient.
inline constexpr FrictionRule kDrinkingWater{{ColebrookStart::Explicit, 0.0, ColebrookStop::InverseRoot, 1e-6, 51},
                                             {kCriticalReynolds, LaminarBound::UpTo, LaminarTakes::Larger}};

// Heating circuits: Darcy-Weisbach with λ by Colebrook-White, as for drinking water (no standard
// of its own fixes the law). From 1/√0.025 until 1/√λ settles to 1e-6, at most 100 steps; 64 / Re
// below Re 2320.
inline constexpr FrictionRule kHeating{
    {ColebrookStart::Given, kInverseRootOf0025, ColebrookStop::InverseRoot, 1e-6, 100},
    {kCriticalReynolds, LaminarBound::Below, LaminarTakes::Laminar}};

// Surface heating circuits (the pipe loss of the EN 1264 circuit sizing): Colebrook-White from
// λ 0.01 (1/√λ = 10) until λ changes by at most 5 %, at most 50 rounds; 64 / Re below Re 2320.
inline constexpr FrictionRule kSurfaceHeating{{ColebrookStart::Given, 10.0, ColebrookStop::LambdaRelative, 0.05, 50},
                                              {kCriticalReynolds, LaminarBound::Below, LaminarTakes::Laminar}};

// Drainage pressure lines behind a lifting plant (EN 12056-4, DIN 1986-100): Colebrook-White
// from the rough-pipe limit −2 log10((k/d) / 3.71) until 1/√λ settles to 1e-10, at most 200
// steps after the start; 64 / Re up to and with Re 2320.
inline constexpr FrictionRule kDrainagePressureLine{
    {ColebrookStart::FullyRough, 0.0, ColebrookStop::InverseRoot, 1e-10, 200},
    {kCriticalReynolds, LaminarBound::UpTo, LaminarTakes::Laminar}};

// Siphonic roof drainage (DIN 1986-100, EN 12056-3 full-bore flow): Colebrook-White from λ 0.02
// until λ changes by less than 1e-12, at most 200 steps; 64 / Re below Re 2320.
inline constexpr FrictionRule kSiphonicDrainage{
    {ColebrookStart::Given, kInverseRootOf002, ColebrookStop::LambdaAbsolute, 1e-12, 200},
    {kCriticalReynolds, LaminarBound::Below, LaminarTakes::Laminar}};

// Gas, Prandtl-Colebrook (DVGW-TRGI / DVGW G 600 and TRF): Colebrook-White from the rough-pipe
// limit (a smooth wall, k = 0, from λ 0.02: see kGasSmoothWallStart) until 1/√λ settles to 1e-10,
// at most 151 steps; below Re 2320 (1200 under TRF 2012) λ raised to 64 / Re where that is larger.
inline constexpr FrictionRule kGasColebrook{{ColebrookStart::FullyRough, 0.0, ColebrookStop::InverseRoot, 1e-10, 151},
                                            {kCriticalReynolds, LaminarBound::Below, LaminarTakes::Larger}};
inline constexpr ColebrookRule kGasSmoothWallStart{ColebrookStart::Given, kInverseRootOf002, ColebrookStop::InverseRoot,
                                                   1e-10, 151};
inline constexpr LaminarRule kGasLaminarTrf2012{1200.0, LaminarBound::Below, LaminarTakes::Larger};

// Gas, Prandtl-Kármán smooth pipe (DVGW-TRGI): from 1/√0.025 until 1/√λ settles to 1e-10, at most
// 101 steps; below Re 2320 the module's laminar value 75 / Re.
inline constexpr FrictionRule kGasPrandtlKarman{
    {ColebrookStart::Given, kInverseRootOf0025Computed, ColebrookStop::InverseRoot, 1e-10, 101},
    {kCriticalReynolds, LaminarBound::Below, LaminarTakes::Laminar}};

}  // namespace pipeflow::rules
