// A curve through a list of points: straight segments or a natural cubic
// spline, and the list's binary form.
#pragma once

#include "afx/collections.h"
#include "vxTemperCalc/vxTemperCalcExport.h"

class CArchive;

// One point of a curve; y2 is the spline's second derivative there (0 until
// computed).
class VXTC_API CFloP {
 public:
  CFloP() = default;
  CFloP(double px, double py, double py2 = 0.0) : x(px), y(py), y2(py2) {}
  double x = 0.0;
  double y = 0.0;
  double y2 = 0.0;
};

// Points in ascending x, added with AddTail. Mode 0: straight segments,
// 1: natural cubic spline; other modes are not computed. Outside the points
// the curve is 0 (no extrapolation).
class VXTC_API CSpline : public CList<CFloP, const CFloP&> {
 public:
  CSpline() : CList<CFloP, const CFloP&>(10) {}

  int GetInterpolation() const { return interpolation; }
  // Stores the mode; with at least one point the curve is computed.
  void SetInterpolation(int mode);
  // Mode 0: nothing to compute; mode 1: every y2; any other mode: false,
  // y2 left as it is.
  bool Interpolate();
  double GetOrdinateAt(double x) const;

  // The point count, then x, y and y2 of each point as 8-byte doubles.
  // Loading appends the points read. A short or bad file raises the
  // archive's end-of-file error.
  void Serialize(CArchive& ar) override;

  int interpolation = 0;
};
