// The print-diagram button: placed over its placeholder with a tool tip; a click tells that
// diagram printing comes with a later version.
#include "potablenet/PrintDiagramBtn.h"

#include <corebase/ToolTipCtrl.h>
#include <netframework/ModuleFunctions.h>

#include "ModuleText.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetTeilstrecke.h"

// Implements a button that takes the place of a placeholder control, and keeps the text describing
// a diagram's position. attach creates the window and its tool tip; WindowProc then sends a click
// to the chart or the drawing-image handler. The position text is one value shared by the whole
// module.
CPrintDiagramBtn::CPrintDiagramBtn() = default;

CPrintDiagramBtn::~CPrintDiagramBtn() = default;

void CPrintDiagramBtn::attach(CWnd* dialog, CChartCtrl* chart, UINT placeholderId, int drawingImage) {
  if (!dialog) return;
  m_chart = chart;
  m_drawingImage = drawingImage;
  CRect rect;
  if (CWnd* placeholder = dialog->GetDlgItem(placeholderId)) {
    placeholder->GetWindowRect(&rect);
    placeholder->ShowWindow(SW_HIDE);
    // GetWindowRect gives screen coordinates, but a child window is created in its parent's client
    // coordinates. Without the conversion the button would be displaced by the dialog's position
    // on the screen.
    dialog->ScreenToClient(&rect);
  }
  Create(L"", WS_CHILD | WS_VISIBLE, rect, dialog, kId);
  m_toolTip = std::make_unique<vxToolTipCtrl>();
  m_toolTip->Create(dialog);
  m_toolTip->AddWindowTool(this, Translate(L"Diagramm ausdrucken"));
}

LRESULT CPrintDiagramBtn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The base class handles the message first, so the button has finished its own release handling
  // before a message box can open.
  const LRESULT result = CButton::WindowProc(message, wParam, lParam);
  if (message == WM_LBUTTONUP) {
    // A chart takes precedence over a drawing image; with neither set, a click has no further
    // effect.
    if (m_chart)
      printChart(nullptr, m_chart);
    else if (m_drawingImage)
      printDrawingImage(nullptr);
  }
  return result;
}

namespace {

void SayNotAvailable() {
  ShowModuleMessageBox(Translate(L"Der Ausdruck von Diagrammen ist in dieser Version noch nicht verfügbar."),
                       MB_OK | MB_ICONINFORMATION);
}

}  // namespace

void CPrintDiagramBtn::printChart(CWnd*, CChartCtrl*) { SayNotAvailable(); }

void CPrintDiagramBtn::printDrawingImage(CWnd*) { SayNotAvailable(); }

namespace {

CString& DiagramPosition() {
  static CString text;
  return text;
}

}  // namespace

void SetDiagramPositionText(const CString& text) { DiagramPosition() = text; }

// The reference is to the shared text itself, so it shows later changes; copy it to keep a value.
const CString& GetDiagramPositionText() { return DiagramPosition(); }

CString DiagramPositionText(const vxNetBauteil& component, const vxNetTeilstrecke* section) {
  CString location = component.getDisplayName();
  // The location starts with the component's display name and the section appends to it. If there
  // is no section or it reports false, the name is dropped as well and the fixed "Nicht benannt"
  // text is returned.
  if (!section || !section->appendLocationText(false, location))
    return Translate(L"Position des Bauteils: Nicht benannt");
  return Translate(L"Position des Bauteils:") + L" " + location;
}
