// The look of every curve chart of the heating module.
#pragma once

#include <afxwin.h>

class CChartCtrl;

// The chart control (id 1495) created over the dialog's placeholder with the modules' common chart
// look (netframework's SetupDiagramCtrl), of the given chart type, with a series legend when asked.
void SetupHzChartStyle(CWnd* dialog, CWnd* placeholder, CChartCtrl* chart, int chartType, bool legend);
