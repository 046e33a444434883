// The plot scale of a drawing and what labels and report markers take from it: the drawing
// variable MASSSTAB holds the scale's denominator (50 for 1:50). A text of h mm on paper is
// h × scale mm in the drawing, in the drawing's units h × scale × units per mm.
#pragma once

#include "netcommon/NetcommonExport.h"

class CADWrapper;

constexpr double kDefaultPlotScale = 50.0;  // 1:50
// A report marker's radius on paper, as tall as a label's text by default.
constexpr double kReportMarkerPaperMm = 2.5;

// The drawing's plot scale: MASSSTAB when it is a scale (finite, from 1 to 10000), else 1:50 (also
// without a wrapper or without the variable). `refused` (when given) tells whether
// MASSSTAB held something else, `stored` takes what it held.
NETCOMMON_API double ReadPlotScale(CADWrapper* cad, bool* refused = nullptr, double* stored = nullptr);
// A label text height on paper the labelling takes: mm, finite, above 0, at most 100.
constexpr double kLargestLabelTextHeight = 100.0;
NETCOMMON_API bool IsLabelTextHeight(double mm);
// True for a plot scale the system uses as it is.
NETCOMMON_API bool IsPlotScale(double scale);
// The size in drawing units of `paperMm` millimetres on paper at that scale; units per mm that are
// not positive and finite are taken as 1 (millimetres).
NETCOMMON_API double PaperToDrawing(double paperMm, double plotScale, double unitsPerMm);
