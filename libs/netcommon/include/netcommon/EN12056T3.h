// Roof drainage after EN 12056-3: run-off of roof areas, emergency run-off,
// gutter freeboard, roof-outlet capacity and the capacity of valley and
// parapet gutters of trapezoidal cross-section.
//
// Units: roof areas m², rain intensities l/(s·ha), run-offs and capacities
// l/s; gutter lengths, depths, widths and radii m; gradient as a fraction;
// angles in degrees (90 = vertical wall).
#pragma once

#include <afx/string.h>

#include "netcommon/NetcommonExport.h"

class CLinearInterpolation;
class CLinearInterpolation2D;

// The run-off and outlet formulas as static functions, and one gutter's analysis, kept from
// QRinneAnalyse for its getters.
class NETCOMMON_API CEN12056T3 {
 public:
  // Result of the gutter analysis when its input is out of range.
  static constexpr double kInvalid = -1.0;

  CEN12056T3();
  ~CEN12056T3();
  CEN12056T3(const CEN12056T3&) = delete;
  CEN12056T3& operator=(const CEN12056T3&) = delete;

  static double getQgesamt(int iZuschlag, double A1, double A2, double C, double r);
  static double getQgesamtNot(int iZuschlag, double A1, double A2, double C, double r, double r100, int iMode);
  static double getMinFreibord(double Z);
  static bool getAblaufKennlinie(const CString& sKennlinie, CLinearInterpolation& kennlinie);
  static double getMaxAblaufleistung(double& dStauhoehe, double& dNennleistung, const CString& sKennlinie, bool bFlag);

  // Analyses a gutter of length L, total depth Z, sole width S, gradient,
  // wall angle alpha (both walls), corner radius r and n reductions.
  // Angles outside 90..150, a negative radius, negative widths or lengths
  // and a depth at or below the freeboard give A = T = Q = kInvalid.
  void QRinneAnalyse(double L, double Z, double S, double gefaelle, double alpha, double r, int n);
  double getQRinne();
  // k(S/T)·W, or kInvalid after an invalid analysis.
  double getMinHoeheDachAblauf();

  bool isValid() const { return m_bValid; }
  double getFreibord() const { return m_dFreibord; }
  double getW() const { return m_dW; }
  double getA() const { return m_dA; }
  double getT() const { return m_dT; }

  // Top width and wetted area at depth h for the stored cross-section.
  double topWidth(double h) const;
  double area(double h) const;

 private:
  double m_dL = 0;
  double m_dZ = 0;
  double m_dS = 0;
  double m_dW = 0;
  double m_dAlpha1 = 0;
  double m_dAlpha2 = 0;
  double m_dR = 0;
  double m_dGefaelle = 0;
  double m_dFreibord = 0;
  double m_dA = 0;
  double m_dT = 0;
  int m_n = 0;
  double m_dQ = 0;
  CLinearInterpolation2D* m_pLangeRinne;
  bool m_bValid = false;
};
