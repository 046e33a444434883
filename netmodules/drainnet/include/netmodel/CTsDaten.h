// The plain records of a drainage pipe section (its data record, pump flows, SP 30.13330
// values) and the summaries of the gravity and ventilation networks.
#pragma once

#include <cstdint>
#include <map>

#include <afx/collections.h>

struct SDim;
class vxNetFliessweg;

// One pump or inlet flow that reaches a section.
struct QpPumpe {
  double flow = 0.0;    // l/s
  int32_t share = 100;  // per cent
  int16_t medium = 0;   // medium bits of the section the flow comes from
};

// The section data record: codes, loads, flows, geometry, dimension and hydraulic results.
struct CTsDaten {
  int16_t medium = 0;
  int16_t leitungstyp = 0;
  int16_t lage = 0;
  int16_t lueftungsart = 0;
  float abflusskennzahl = 0.0f;
  float du = 0.0f;
  float duMax = 0.0f;
  float qc = 0.0f;
  float qww = 0.0f;
  float qm = 0.0f;
  float qtot = 0.0f;
  float qCombined = 0.0f;
  int16_t kitchenSinks = 0;
  int16_t wcs = 0;
  float flushVolume = 0.0f;
  int16_t bends[5] = {};  // 15°, 30°, 45°, 67°, 87°
  int16_t apparatus[2] = {};
  float rainArea = 0.0f;
  float rainArea2 = 0.0f;
  float qr = 0.0f;
  float calcFlow = 0.0f;
  float qp = 0.0f;
  CArray<QpPumpe, const QpPumpe&> pumpFlows;
  float velocity = 0.0f;
  float fillingDegree = 0.0f;
  float length = 0.0f;
  float heightDifference = 0.0f;
  float slope = 0.0f;
  int32_t further32[3] = {};
  int16_t further16 = 0;
  int16_t dn = 0;
  int16_t minDn = 0;  // smallest DN allowed by hand, from the section's settings
  int16_t maxDn = 0;  // largest DN allowed by hand
  int16_t sizing16 = 0;
  float innerDiameter = 0.0f;  // mm
  float area = 0.0f;           // mm²
  int32_t further32b = 0;
  double zetaSum = 0.0;
  double furtherD1 = 0.0;
  double frictionGradient = 0.0;  // Pa/m
  double frictionLoss = 0.0;      // Pa
  double localLoss = 0.0;         // Pa
  double furtherD2 = 0.0;
  double totalLoss = 0.0;  // Pa
  double furtherD3[3] = {};
  double lossPerFlow = 0.0;
  double furtherD4 = 0.0;
  int32_t gravityPart = 0;
  int32_t processed = 0;
  int32_t consumers = 0;
  // The calculation roughness of the section's first component (mm).
  double roughness = 0.0;

  CTsDaten() = default;
  CTsDaten(const CTsDaten& other) { *this = other; }
  CTsDaten& operator=(const CTsDaten& other);

  // Codes to 0, then resetValues.
  void reset();
  // Every value but the medium bits and the pipe type to 0; the pump-flow list emptied.
  void resetValues();
  // DN, inner diameter (mm) and the area d² · π / 4.
  void setDimension(int dn, double innerDiameter);
  // setDimension from the record's DN and inner diameter; nothing without a record.
  void setFromDimensionRecord(const SDim* record);
  // Appends a pump flow (flow 0, 100 %, medium 0 unless given); its index.
  INT_PTR addPumpFlow(const QpPumpe& entry = QpPumpe());
};

// A section's SP 30.13330 values: persons per usage-unit index and three coefficients.
struct CSnipDaten {
  std::map<int, int> persons;
  double p = 0.0;
  double alpha = 0.0;
  double third = 0.0;
  double runLength = 0.0;  // L of the horizontal run the section belongs to (m)
};

void ClearSnipDaten(CSnipDaten& data);
// Sets the persons of the usage unit, making the entry when missing.
void SetUsageUnitCount(CSnipDaten& data, int usageUnit, int persons);
int SumListCounts(const CSnipDaten& data);
// The persons of the usage units the group lists; units the map lacks count 0.
int SumGroupCounts(const CSnipDaten& data, const CArray<int, int>& groupUnits);

// Summary of the gravity network.
struct CNetzDaten {
  int32_t foulPaths = 0;
  int32_t foulSections = 0;
  int32_t foulComponents = 0;
  int32_t rainPaths = 0;
  int32_t rainSections = 0;
  int32_t rainComponents = 0;
  int32_t mixedSections = 0;
  int32_t mixedComponents = 0;
  float totalLength = 0.0f;
  float totalHeight = 0.0f;
  int16_t largestDn = 0;
  int16_t smallestDn = 0;
  float smallestSlope = 0.0f;
  float largestSmallSlope = 0.0f;
  vxNetFliessweg* longestFoul = nullptr;
  vxNetFliessweg* longestRain = nullptr;
  float longestFoulLength = 0.0f;
  float longestRainLength = 0.0f;
  float longestFoulHeight = 0.0f;
  float longestRainHeight = 0.0f;

  void reset() { *this = CNetzDaten(); }
};

// Summary of the ventilation network.
struct CLuNetzDaten {
  int32_t paths = 0;
  int32_t sections = 0;
  int32_t components = 0;
  float totalLength = 0.0f;
  float totalHeight = 0.0f;
  int16_t largestDn = 0;
  int16_t smallestDn = 0;
  int32_t mainVent = 0;
  int32_t reliefVent = 0;
  int32_t directSecondary = 0;
  int32_t indirectSecondary = 0;
  int32_t secondary = 0;
  int32_t valveMain = 0;
  int32_t valveRelief = 0;
  int32_t valveDirect = 0;
  int32_t valveIndirect = 0;

  void reset() { *this = CLuNetzDaten(); }
};
