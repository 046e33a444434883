// The diagram report: one page with the picture a dialog's print button
// wrote (its chart, or an image of the drawing) and the module's two diagram
// texts. Module-wide state, user-interface thread only.
#pragma once

#include <afxwin.h>
#include <corebase/PrintEngine.h>

class CDataTree;
class CPrintInfo;
class CPrintEngine;

// The texts printed with a diagram: the information (the component's
// position) and the details.
void SetDiagramPositionText(const CString& text);
const CString& GetDiagramPositionText();
void SetDiagramDetailsText(const CString& text);
const CString& GetDiagramDetailsText();
// The picture to print: the chart's bitmap, else the drawing's.
void SetDiagramImages(const CString& chartImage, const CString& drawingImage);
const CString& GetDiagramChartImage();
const CString& GetDiagramDrawingImage();

// The report's operations in the print-theme registry.
void PrintDiagramm(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount);
void RenderDiagrammPage(CDC* pDC, CPrintInfo* pInfo, int pageInTheme, int absolutePage);
void ClearDiagrammReport(CDC* pDC, CPrintInfo* pInfo);
CPrintEngine* GetDiagrammEngine();
CDataTree& GetDiagrammData();
bool IsDiagrammAvailable();
