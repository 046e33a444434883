// Building systems and build-ups, shared by the interface and the key reader.
#pragma once

#include "afx/string.h"
#include "matdb/matdbtypes.h"
#include "vxTemperCalc/FhkSchichten.h"

#include <cmath>

namespace vxtc {
constexpr double kSpecHeat = 1.163888889;  // Wh/(kg K): kg/h = W / (c σ)
inline double FiniteOr0(double v) { return std::isfinite(v) ? v : 0.0; }
void BuildSystem(CFhkSchichtenSystem& s, enBauteilTyp bauteil, MATHANDLE table);
void BuildAufbau(CFhkSchichtenAufbau& a, const CFhkSchichtenSystem& s, const CString& rohrName, int fall, int variante);
}  // namespace vxtc
