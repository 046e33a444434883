// The print-diagram button: placed over its placeholder with a tool tip; a
// click prints the chart or the drawing image alone through the print frame.
#include "potablenet/PrintDiagramBtn.h"

#include <VexaroCharts/ChartCtrl.h>
#include <corebase/PrintEngine.h>
#include <corebase/ToolTipCtrl.h>
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/PrintThemes.h>

#include "ModuleText.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "reports/DiagramReport.h"
#include "reports/ReportFrame.h"

namespace {

constexpr const wchar_t* kTheme = L"Diagramm";

// The registry's first sub-theme record (of any main theme) and the one after it.
std::pair<PRINTINFO_DATA*, PRINTINFO_DATA*> FirstTwoThemes() {
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  POSITION pos = nullptr;
  PRINTINFO_DATA* first = registry.GetFirstSubTheme(pos, CString());
  PRINTINFO_DATA* second = first ? registry.GetNextSubTheme(pos) : nullptr;
  return {first, second};
}

}  // namespace

CPrintDiagramBtn::CPrintDiagramBtn() {
  SetDiagramPositionText(CString());
  SetDiagramDetailsText(CString());
}

CPrintDiagramBtn::~CPrintDiagramBtn() {
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  registry.RemoveSubTheme(kTheme, kTheme);
  registry.RemoveMainTheme(kTheme);
  const auto [first, second] = FirstTwoThemes();
  if (first && m_savedFirstTick != -1) first->ticked = m_savedFirstTick;
  if (second && m_savedSecondTick != -1) second->ticked = m_savedSecondTick;
  SetDiagramPositionText(CString());
  SetDiagramDetailsText(CString());
}

void CPrintDiagramBtn::attach(CWnd* dialog, CChartCtrl* chart, UINT placeholderId, int drawingImage) {
  SetDiagramPositionText(CString());
  if (!dialog) return;
  m_chart = chart;
  m_drawingImage = drawingImage;
  CRect rect;
  if (CWnd* placeholder = dialog->GetDlgItem(placeholderId)) {
    placeholder->GetWindowRect(&rect);
    placeholder->ShowWindow(SW_HIDE);
    dialog->ScreenToClient(&rect);
  }
  Create(L"", WS_CHILD | WS_VISIBLE, rect, dialog, kId);
  m_toolTip = std::make_unique<vxToolTipCtrl>();
  m_toolTip->Create(dialog);
  m_toolTip->AddWindowTool(this, Translate(L"Diagramm ausdrucken"));
  SetBitmapId(kBitmapId, nullptr, 3840);
}

LRESULT CPrintDiagramBtn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CDesktopButton::WindowProc(message, wParam, lParam);
  if (message != WM_LBUTTONUP) return result;
  // A release outside the button is no click.
  CRect client;
  GetClientRect(&client);
  if (!client.PtInRect(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))))) return result;
  if (m_chart)
    printChart(nullptr, m_chart);
  else if (m_drawingImage)
    printDrawingImage(nullptr);
  return result;
}

void CPrintDiagramBtn::printChart(CWnd* parent, CChartCtrl* chart) {
  // Without the module's data folder there is no place for the bitmap.
  const CString folder = GetModuleDataFolder(GetModuleObject());
  const CString image = folder.IsEmpty() ? CString() : folder + L"Chart.bmp";
  SetDiagramImages(image, CString());
  if (chart && !image.IsEmpty()) chart->exportBMPToFile(&image);
  if (image.IsEmpty() || ::GetFileAttributes(image) == INVALID_FILE_ATTRIBUTES) {
    ShowModuleMessageBox(Translate(L"Diagramm konnte nicht erzeugt werden!"), MB_ICONINFORMATION);
    return;
  }
  startPrintJob(parent);
  // The chart's bitmap was only for this print.
  ::DeleteFile(image);
}

void CPrintDiagramBtn::printDrawingImage(CWnd* parent) {
  SetDiagramImages(CString(), GetModuleDataFolder(GetModuleObject()) + L"DWG.bmp");
  startPrintJob(parent);
}

void CPrintDiagramBtn::startPrintJob(CWnd* parent) {
  SetDiagramMode(true);
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  registry.AddMainTheme(kTheme);
  PRINTINFO_DATA record;
  record.mainThemeKey = kTheme;
  record.mainThemeTitle = kTheme;
  record.name = kTheme;
  record.ticked = 1;
  record.begin = PrintDiagramm;
  record.page = RenderDiagrammPage;
  record.end = ClearDiagrammReport;
  record.test = IsDiagrammAvailable;
  registry.AddSubTheme(record);

  // The front page and the remarks (registered first) stay out of the diagram's print.
  if (const auto [first, second] = FirstTwoThemes(); first && second && (first->ticked || second->ticked)) {
    m_savedFirstTick = first->ticked;
    m_savedSecondTick = second->ticked;
    first->ticked = 0;
    second->ticked = 0;
  }

  CTranslationManager& translation = CTranslationManager::GetInstance();
  translation.SetLanguage(translation.GetActualPrintLanguage());
  // Printed at once from the first page: the print dialog asks for the output.
  registry.m_firstPage = 1;
  registry.m_printMode = 0;
  CPrintFrame frame;
  CADWrapper* cad = CadInterface::Get();
  frame.m_pOwnerWnd = parent ? parent : cad ? cad->getMainWindow() : nullptr;
  frame.SetView(new CCommonPrintView);
  frame.StartPrinting(FALSE);
  translation.ResetLanguage();
}

CString DiagramPositionText(const vxNetBauteil& component, const vxNetTeilstrecke* section) {
  CString location = component.getDisplayName();
  if (!section || !section->appendLocationText(false, location))
    return Translate(L"Position des Bauteils: Nicht benannt");
  return Translate(L"Position des Bauteils:") + L" " + location;
}
