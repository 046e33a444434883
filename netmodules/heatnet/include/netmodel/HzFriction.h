// The pipe friction factor of the heating calculation.
#pragma once

#include <pipeflow/Rules.h>

// Darcy friction factor of a pipe: 0 for Re ≤ 1e-10 or not a number, for d ≤ 0 or k/d not
// finite; 64 / Re below Re 2320; else Colebrook-White solved by fixed-point iteration on 1/√λ
// from 1/√0.025 until two iterates differ by at most 1e-6. d and k in the same length unit.
// `steps` (when given) receives the number of Colebrook steps taken; a loop that has not
// settled after kMaxColebrookSteps answers its last iterate; an iterate without a finite value
// (k above 3.71 d), a Re or a k/d not finite answer 0. `friction` (when given) takes how the
// law ended, its steps and the λ answered: an end other than Converged is the caller's to report;
// without it such an end is logged.
double CalcHzFrictionFactor(double Re, double d, double k, int* steps = nullptr,
                            pipeflow::FrictionResult* friction = nullptr);

inline constexpr int kMaxColebrookSteps = pipeflow::rules::kHeating.colebrook.maxSteps;
