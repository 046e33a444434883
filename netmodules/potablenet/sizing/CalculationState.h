// The module-wide calculation state: calculation case, flow-distribution mode and hydraulic evaluation
// mode. Each is read anywhere and changed only through its scope object, which puts the previous value
// back when it ends, also when an exception leaves the scope.
#pragma once

#include <cstdint>

#include "netmodel/CalculationCodes.h"

// 0 design, 1 circulation simulation of normal operation, 2 circulation simulation of thermal
// disinfection, 3 a lowered-temperature stage.
int32_t CurrentCalculationCase();
// 0 normal, 1 flushing, 2 ejection test flow.
int32_t CurrentFlowDistributionMode();
// 0 normal, 1 circulation temperature evaluation, 2 ejection-time evaluation.
int32_t HydraulicEvaluationMode();

// Sets one of the three values for its lifetime. A value outside its range throws the invalid-argument
// exception (CInvalidArgException*) and changes nothing. Scopes nest; each restores what it found.
template <int Which>
class CCalculationStateScope {
 public:
  explicit CCalculationStateScope(int32_t value);
  ~CCalculationStateScope();
  CCalculationStateScope(const CCalculationStateScope&) = delete;
  CCalculationStateScope& operator=(const CCalculationStateScope&) = delete;

  // The value in force before this scope began.
  int32_t previous() const { return m_previous; }

 private:
  int32_t m_previous;
};

using CCalculationCaseScope = CCalculationStateScope<0>;
using CFlowDistributionModeScope = CCalculationStateScope<1>;
using CHydraulicEvaluationModeScope = CCalculationStateScope<2>;

extern template class CCalculationStateScope<0>;
extern template class CCalculationStateScope<1>;
extern template class CCalculationStateScope<2>;
