// The drainage capture: the connection stage's line kinds.
#pragma once

#include <functional>

#include <netframework/HookScope.h>

#include "netmodel/vxNetBauteil.h"

// Line kinds of components, the medium codes of their sections.
enum : int32_t {
  AW_LINE_NONE = 0,
  AW_LINE_RAIN = 2,
  AW_LINE_VENT = 4,
  AW_LINE_UNDETERMINED = 8,
  AW_LINE_WASTE = 16,
};

// Gives every component its line kind: a pipe the kind of its layer (`pipeKind`: 16, 4 or 0),
// then the other components from their neighbours, pass after pass until a pass determines
// nothing new. A pipe of no line kind is reported ("Rohr auf ungültigem Layer") and becomes a
// vent line; a component left undetermined becomes one too, with a warning naming it. The
// number of components left undetermined.
int AssignAwLineKinds(const vxNetBauteilArray& components, const std::function<int(const vxNetBauteil&)>& pipeKind);

// AW_SUCHRADIUS of the drawing (module 3); 1.0 when it is not set.
double GetSuchradius();

// A new component pool of the chosen drawing elements (every element on the network layers when
// the take-all flag is set or the user agrees), connected and given line kinds; true when at
// least one component was captured. Every failure leaves its report in the current list.
bool CollectNetworkComponents();

// The whole capture: the components collected and connected, the reports shown and handed to the
// host (stage 3), the network analysed, its reports shown and handed over (stage 4). False, with
// the network and its pool gone (outside host kind 1), when either part failed.
bool CaptureNetwork();

// The network calculation of a run: the module's own is the sizing of the calculation while the
// module's data are made, else the section loads. A test puts its own in place for a scope.
class AwCalculationStep {
 public:
  virtual ~AwCalculationStep() = default;
  // Whether it calculated.
  virtual bool calculate();
};
// Puts a step in place while it lasts; the one before comes back at its end.
class AwCalculationStepScope : public vxHookScope<AwCalculationStep> {
 public:
  explicit AwCalculationStepScope(AwCalculationStep& step);
};
// The calculation of the step in place.
bool RunAwNetworkCalculation();
// Each section's loads gathered from upstream and its design flows (vent sections: their DN
// limits); the network counts as calculated (netState 2). False without a captured network.
bool CalculateAwSectionLoads();

// Before a calculation, print or fixing command: the drawing's data version confirmed
// ("VERSION_12056" 17.0), the drawing type synchronised, the user asked whether components were
// added or removed when a network is captured; a new capture when needed, then the calculation
// when the network is captured but not calculated (its reports to the host, stage 5). True when
// the network is ready.
bool PrepareNetworkForCalculation();
// Runs the step as a batch run does: no report dialog, no question whether components were added
// (the network is the one just captured). The reports handed to the host meanwhile, as the error
// log's text; `reports` and `errors` (when given) take their numbers, and `sink` (when given)
// takes each report list as it is handed over (before the capture clears its list).
class vxReportUtil;
CString RunAwBatchStep(const std::function<void()>& step, int* reports, int* errors,
                       std::function<void(const vxReportUtil&)> sink = {});
// Whether a batch step runs now.
bool IsAwBatchStep();
// When no network is captured: asks whether to capture it now and on Yes captures it (and with
// `calculate` calculates it) while the window gives the drawing to the user.
class CWnd;
void OfferNetworkCapture(CWnd* window, bool calculate);
// "_UNITTEST_TEXTOUT_WW": a fresh capture and calculation written as the text export "AW"; no
// network is left behind. True when the network was calculated and exported.
bool RunTextOutputTest();

// The listing of the captured network: per installation its kind and outlet, its flow paths and
// vent flow paths (start, end, sections), its sections (medium, pipe type, vent kind, length,
// height, DN, loads and flows) with their components (block, position, neighbours).
CString AwNetListingText();
