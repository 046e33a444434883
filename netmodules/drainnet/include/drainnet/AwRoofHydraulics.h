// The rain values of the drawing as every rain-water calculation reads them, and the small
// hydraulic formulas of siphonic start-up and emergency overflows.
#pragma once

#include <afx/string.h>

// The four rain variables of the drainage module in l/(s·ha) and the regional exponent; a missing
// or not finite variable gives its default.
struct AwRainValues {
  double design = 300.0;      // "REGENSPENDE"
  double openArea = 250.0;    // "FREIFLREGENSPENDE"
  double century = 500.0;     // "JAHRHUNDERTREGEN"
  double regionExponent = 0;  // "REGIONNIEDERSCHLAG"
};
AwRainValues ReadAwRainValues();
// The design and century rain variables the drawing does not hold (or holds not finite), each with
// the default taken for it, one line each; empty when it holds both.
CString AwRainDefaultsTaken();

// The start-up flow term Q · sqrt(h / A) (l/s) of flow Q (l/s), static pressure h and available
// pressure A (Pa); 0 for Q <= 0, A <= 0 or a ratio h / A that is not above 0.
double BerechneAnlaufdurchfluss(double q, double h, double a);
// The start-up factor of the siphonic start-up checks.
double GetAnlaufFaktor();
// The largest downpipe inner diameter (mm) that still starts up: ln(term / 1.2 / 0.868) / 0.0188,
// 0 when that is not above 0.
double BerechneMaxAnlaufdurchmesser(double q, double h, double a);
// The overflow width b (mm) that carries Q (l/s) over the head hue (mm): 24000 · Q / hue^1.5;
// 1e10 for a head that is not above 0.
double BerechneNotueberlaufBreite(double q, double hue);
