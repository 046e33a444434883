// The common look of the network modules' curve charts: the chart control put in the place of a
// placeholder control of a dialog and styled.
#pragma once

#include <afxwin.h>

class CChartCtrl;

// Hides the placeholder and creates the chart as a visible child of the dialog with the given
// control id in the placeholder's rectangle, on top; then chart type, black axes of weight 2, grey
// grid of weight 1, plot and window in the tool-tip background colour, frame style, automatic axes,
// Tahoma header (11 pt, shown) and footer (10 pt, hidden), the legend on the right when asked for,
// Tahoma 8 pt italic axis titles and 8 pt labels. Nothing without dialog, placeholder or chart.
void SetupDiagramCtrl(CWnd* dialog, CWnd* placeholder, CChartCtrl* chart, int chartType, bool legend,
                      UINT controlId = 1015);
