// SNiP 2.04.01-85 / SP 30.13330.2016 peak flows: q = 5 · q0 · α with α from the tables of α by the
// number of tapping points N and their probability of use P, the persons of the usage units on the
// sections, and the check of the building types in use.
#pragma once

#include <netframework/PeakFlowAlpha.h>

#include <cstdint>
#include <functional>
#include <vector>

class vxNetAnlage;
class vxNetFliessweg;
class vxNetTeilstrecke;

// Index of the SNiP values a section keeps in its usage-unit data for the reports: P and α, then the hot
// and the cold peak flow (m³/s).
enum SnipSectionValue {
  kSnipPTotal = 0,
  kSnipPHot,
  kSnipPCold,
  kSnipAlphaTotal,
  kSnipAlphaHot,
  kSnipAlphaCold,
  kSnipPeakHot,
  kSnipPeakCold
};

// Peak flows of a section (m³/s).
struct SnipPeakFlows {
  double total = 0.0;
  double hot = 0.0;
  double cold = 0.0;
};

// What the SNiP step takes from the peak-flow run.
struct SnipPeakFlowRun {
  // Sections in visiting order (levels from the highest to 0).
  std::vector<vxNetTeilstrecke*> sections;
  // Flow paths in visiting order (by the level of their first section, highest first).
  std::vector<vxNetFliessweg*> paths;
  // Users (persons) of each usage unit of the settings' list, by index.
  std::vector<int32_t> unitUsers;
  // Whether a building type is supported under SNiP, reporting it when asked; empty: 0 and 200 to 419.
  std::function<bool(int32_t buildType, bool report)> isSupported;
};

// 0 and 200 to 419.
bool IsSnipBuildTypeSupported(int32_t buildType);

// The SNiP peak flows of the run's sections, in the same order; the fire-fighting flow is in the
// total, and each section keeps its P and α values.
void CalculatePeakFlowsSnip(vxNetAnlage* anlage, const SnipPeakFlowRun& run, std::vector<SnipPeakFlows>& results);
// The SNiP peak flows of one section without continuous, special-building and fire-fighting flows.
SnipPeakFlows GetSnipSectionPeakFlows(vxNetAnlage* anlage, vxNetTeilstrecke& section, const SnipPeakFlowRun& run);
// The persons of the usage units on the sections of the run's paths, and the registration of the
// units by building type.
void AssignSnipPersons(const SnipPeakFlowRun& run);
// Reports building types in use without complete data and unsupported ones.
void CheckSnipBuildingData(vxNetAnlage* anlage, const SnipPeakFlowRun& run);
// Σ of the persons on the section of the usage units registered to the building type.
int32_t GetSectionPersons(vxNetTeilstrecke& section, int32_t buildType);
