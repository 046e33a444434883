// The heating module's chart look: the framework's chart set-up on control 1495.
#include "heatnet/HzChartStyle.h"

#include <netframework/ChartSetup.h>

namespace {

constexpr UINT kHzChartId = 1495;

}  // namespace

void SetupHzChartStyle(CWnd* dialog, CWnd* placeholder, CChartCtrl* chart, int chartType, bool legend) {
  SetupDiagramCtrl(dialog, placeholder, chart, chartType, legend, kHzChartId);
}
