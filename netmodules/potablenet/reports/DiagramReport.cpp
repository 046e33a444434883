/*
 * Carries two texts and two image strings from the setters to a one-page report through a single
 * module-wide state. The setters only store. PrintDiagramm copies the stored values into the
 * report's data tree and has the engine write its pages from it, so they must be set before it
 * runs. RenderDiagrammPage then draws from the same engine, and ClearDiagrammReport empties the
 * tree but not the stored values, which therefore carry over into the next print until they are
 * set again.
 */
#include "reports/DiagramReport.h"

#include <corebase/DataTree.h>
#include <corebase/PrintEngine.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>
#include <netframework/PrintThemes.h>

#include <memory>

#include "potablenet/ModuleProfile.h"
#include "reports/ReportFrame.h"

namespace {

struct DiagramState {
  CString position, details, chartImage, drawingImage;
};

// The local static is built on first use and lives until the program ends, so the references the
// getters return stay valid but show later changes.
DiagramState& State() {
  static DiagramState state;
  return state;
}

}  // namespace

void SetDiagramPositionText(const CString& text) { State().position = text; }
const CString& GetDiagramPositionText() { return State().position; }
void SetDiagramDetailsText(const CString& text) { State().details = text; }
const CString& GetDiagramDetailsText() { return State().details; }

void SetDiagramImages(const CString& chartImage, const CString& drawingImage) {
  State().chartImage = chartImage;
  State().drawingImage = drawingImage;
}
const CString& GetDiagramChartImage() { return State().chartImage; }
const CString& GetDiagramDrawingImage() { return State().drawingImage; }

CPrintEngine* GetDiagrammEngine() { return ModuleReportEngine(L"Diagramm"); }

CDataTree& GetDiagrammData() { return ModuleReportData(L"Diagramm"); }

bool IsDiagrammAvailable() { return true; }

void PrintDiagramm(CDC* pDC, CPrintInfo* pInfo, const CStringArray&, int& pageCount) {
  CPrintEngine* engine = GetDiagrammEngine();
  CDataTree& data = GetDiagrammData();
  // Emptied before the layout check, so a failed print leaves no data of an earlier one.
  data.cleanUp();
  // A missing or malformed layout is named in the batch log; no page then.
  if (!engine || !UseModulePrintLayout(engine, L"Diagramm.prx")) return;
  CDataTree* page = data.AddChild(L"");
  engine->SetDataPtr(page);
  if (CADWrapper* cad = CadInterface::Get()) cad->addProgramName(*page, GetModuleTitle());
  const DiagramState& s = State();
  // The chart wins when both are set; with neither, the page carries the texts alone.
  const CString& image = !s.chartImage.IsEmpty() ? s.chartImage : s.drawingImage;
  if (!image.IsEmpty()) page->AddValue(L"DIAGRAMM", image);
  page->AddValue(L"TEXTINFO", s.position);
  page->AddValue(L"DETAILS", s.details);
  if (pDC && pInfo) {
    engine->SetCurPage(0);
    engine->SetEngineDC(pDC);
  }
  engine->WriteTempFile(-1);
  pageCount = engine->GetPageCount();
}

void RenderDiagrammPage(CDC* pDC, CPrintInfo*, int pageInTheme, int absolutePage) {
  RenderReportPage(GetDiagrammEngine(), pDC, pageInTheme, absolutePage);
}

void ClearDiagrammReport(CDC*, CPrintInfo*) { GetDiagrammData().cleanUp(); }
