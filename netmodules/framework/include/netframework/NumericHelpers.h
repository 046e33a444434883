// Numeric helpers of the network modules: the colour-index palette and its
// RGB values, the heat transmission of an insulated pipe and a bisection
// root finder.
#pragma once

#include <afx/wintypes.h>

// floor(value · 10ⁿ + 0.5) / 10ⁿ: halves go towards plus infinity.
double RoundToDecimals(double value, int decimals);

// The RGB value (red in the lowest byte) of a colour index 0 to 255; false
// for any other index.
bool AciToRgb(const int& index, COLORREF& rgb);
// The palette index nearest to the colour (squared distance; ties keep the
// lower index); always true.
bool RgbToNearestAci(BYTE red, BYTE green, BYTE blue, int& index);

// Heat transmission per metre of an insulated pipe, W/(m K): inner and outer
// pipe diameter and the insulation's outer diameter in m, conductivities of
// pipe and insulation in W/(m K), inner and outer heat transfer coefficients
// in W/(m² K). A term whose values do not make sense is left out; 0 when
// nothing is left.
double CalcPipeHeatTransmission(double innerDiameter, double outerDiameter, double insulationDiameter,
                                double lambdaPipe, double lambdaInsulation, double alphaInner, double alphaOuter);

// The function of a bisection: f(context, x, extra).
typedef double (*BisectFunction)(void* context, double x, void* extra);

// Bisects [lower, upper] for the root of f, positive at the lower bound and
// negative beyond the root. True when the bounds came within the tolerance,
// or when f is exactly 0 at a middle point (both bounds are then that
// point); false when the steps ran out. The bounds hold the last interval.
bool BisectRoot(void* context, double& lower, double& upper, BisectFunction f, void* extra, double tolerance);
