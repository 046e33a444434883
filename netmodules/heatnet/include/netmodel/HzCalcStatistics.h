// What the calculation keeps of an installation: its water volumes, its pipe heat-loss record and
// the counts of the result summary.
#pragma once

#include <cfloat>
#include <cstdint>

#include <afx/string.h>

// The installation's water volumes (m³): Σ A·L of its sections, the surcharge of HZ_VOLZUSCHLAG
// on it, and the components' contents (with vessels a component without content is reported).
struct HzWasserVolumen {
  double pipes = 0.0;
  double surcharge = 0.0;
  double components = 0.0;
  double total() const { return pipes + surcharge + components; }
};
// Pipe heat losses of an installation: ranges of ambient and operating temperature (K) and of the
// loss per metre (W/m), the total loss (W) and length (m), the insulated share (percent).
class CHzWaermeverlustStatistik {
 public:
  void clear() { *this = CHzWaermeverlustStatistik(); }
  // A section of length L at ambient Ta with water at T losing q W/m; a bypass counts for the
  // totals and the ambient range only.
  void addSection(double length, double ambient, double operating, double lossPerMetre, bool insulated, bool bypass);
  // The insulated share from the lengths added.
  void finish();
  // "min/ max" with one decimal, or "-" with nothing counted; temperatures in °C.
  CString formatAmbient() const;
  CString formatOperating() const;
  CString formatLossPerMetre() const;
  // Total heat loss over total length (W/m); 0 without length.
  double getMeanSpecificHeatLoss() const { return totalLength > 0.0 ? totalLoss / totalLength : 0.0; }

  double minAmbient = DBL_MAX, maxAmbient = -DBL_MAX;
  double minOperating = DBL_MAX, maxOperating = -DBL_MAX;
  double minLoss = DBL_MAX, maxLoss = -DBL_MAX;
  double totalLoss = 0.0;
  double totalLength = 0.0;
  int32_t insulatedShare = 0;

 private:
  double m_insulatedLength = 0.0;
  int m_ambientCount = 0;
  int m_operatingCount = 0;
};

// The counts of the summary.
struct HzBerechnungsStatistik {
  int validPaths = 0;
  int bypassPaths = 0;
  int branchPaths = 0;
  int sections = 0;
  int components = 0;
  double pipeLength = 0.0;
  HzWasserVolumen volume;
  // The installation's highest and lowest pipe point (drawing units).
  double highestPoint = 0.0;
  double lowestPoint = 0.0;
  CHzWaermeverlustStatistik heatLosses;
};
