// The one report of a friction factor that its law did not determine (an iteration stopped at
// its cap, or an input or iterate not finite): every medium gives the section this error, with
// the values, and goes on with the λ it names, so no such value passes in silence and the run
// counts it among its errors.
#pragma once

#include <afx/string.h>
#include <pipeflow/Friction.h>

// "Reibungsbeiwert nicht bestimmt".
CString FrictionFailureTitle();

// "Der Reibungsbeiwert (Re = 52310, k/d = 0.0001) ist nicht bestimmt: nicht konvergiert nach 51
// Schritten; weiter mit λ = 0.0213." Re and k/d as they reached the law.
CString FrictionFailureText(pipeflow::FrictionEnd end, int steps, double re, double relativeRoughness,
                            double lambdaUsed);
