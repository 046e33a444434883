// SNiP peak flows: the α tables, the persons of the usage units and the peak flows of the sections.
#include "demand/SnipPeakFlow.h"

CPeakFlowTable& GetPeakFlowTable() {
  static CPeakFlowTable table;
  return table;
}

bool BuildSnipAlphaTables(CPeakFlowTable&) { return false; }

double GetSnipAlpha(CPeakFlowTable&, int32_t n, double) { return n <= 0 ? 0.0 : 0.2; }

bool IsSnipBuildTypeSupported(int32_t t) { return t == 0 || (t >= 200 && t <= 419); }

void CalculatePeakFlowsSnip(vxNetAnlage*, const SnipPeakFlowRun& run, std::vector<SnipPeakFlows>& results) {
  results.assign(run.sections.size(), SnipPeakFlows());
}

SnipPeakFlows GetSnipSectionPeakFlows(vxNetAnlage*, vxNetTeilstrecke&, const SnipPeakFlowRun&) { return {}; }

void AssignSnipPersons(const SnipPeakFlowRun&) {}

void CheckSnipBuildingData(vxNetAnlage*, const SnipPeakFlowRun&) {}

int32_t GetSectionPersons(vxNetTeilstrecke&, int32_t) { return 0; }
