// The gas class registry, the capture of the gas network from the drawing and the checks that
// look at the captured network before and after a calculation.
#pragma once

#include <netcommon/BlockNameMapper.h>
#include <netframework/HookScope.h>

class vxNetAnlage;
class vxGasNetContainer;

// Enters one prototype of every gas class (those built into the module) into the class registry
// with the block-name pattern and the class names the capture creates, and gives the block-name
// mapper of the gas module the plausibility check. Nothing when the registry is filled; true.
bool RegisterGasClasses();
// Non-zero when the drawn object offers the connections its class needs; else the class's full
// connection count goes into `out`.
int GasPlausibilityCheck(const plausibilityFuncParams& in, plausibilityFuncParamsOut& out);
// The capture of the current container's network, its steps in order up to the first that fails
// (reports in the container's report list); true when captured.
bool CaptureGasNetwork();
// Told after each step of a capture with the step's name and whether it succeeded, and at the end
// of the calculation's stages (the benchmark times them, a test counts them): none unless a scope
// puts one in place.
class GasStepObserver {
 public:
  virtual ~GasStepObserver() = default;
  virtual void stepDone(const char* step, bool done) = 0;
};
class GasCaptureStepScope : public vxHookScope<GasStepObserver> {
 public:
  explicit GasCaptureStepScope(GasStepObserver& observer);
};

// For each consumer, main shut-off device and pressure regulator without the module's records,
// the block attributes "LEISTUNG" (nominal load, kW), "DRUCK" (supply pressure, mbar) and
// "AUSGANGSDRUCK" (outlet pressure, mbar), stored into its records; a text that is no number above 0
// (with a decimal point, at most 100000) is reported as an error naming element, attribute and
// text. Answers how many components took a value.
int TakeGasDesignAttributes(vxGasNetContainer& container);

// Whether the current container's network is captured (state above 5 with an installation).
bool CheckGasCaptureComplete();

// Before a calculation, on the installation (the current one when null): a scheme higher than
// 2 m, pipes not longer than the search radius, regulators in series, consumers before the
// regulator, the ÖVGW resistance-table reminder. 1 when the calculation must not run, else 0.
int CheckGasNetwork(vxNetAnlage* installation = nullptr);
// The structural part of CheckGasNetwork; the same answer.
int CheckGasNetworkStructure(vxNetAnlage* installation = nullptr);
// Every flow path must end at a consumer within its load limit. 1 when no error was reported.
int CheckGasConsumerLoads(vxNetAnlage* installation = nullptr);
