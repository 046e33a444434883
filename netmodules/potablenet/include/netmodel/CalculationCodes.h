// The codes of the module-wide calculation state (see sizing/CalculationState.h), named.
#pragma once

#include <cstdint>

// What the hydraulic run computes.
enum CalculationCase : int32_t {
  kCalcDesign = 0,                   // sizing
  kCalcCirculationNormal = 1,        // circulation simulation of normal operation
  kCalcCirculationDisinfection = 2,  // circulation simulation of thermal disinfection
  kCalcLoweredTemperature = 3,       // a lowered-temperature stage
};

// How the flows are distributed over the consumers.
enum FlowDistributionMode : int32_t {
  kFlowNormal = 0,
  kFlowFlushing = 1,
  kFlowEjectionTest = 2,  // the ejection-time test flow
};

// What the hydraulic evaluation serves.
enum HydraulicEvaluation : int32_t {
  kEvaluationNormal = 0,
  kEvaluationCirculationTemperature = 1,
  kEvaluationEjectionTime = 2,
};
