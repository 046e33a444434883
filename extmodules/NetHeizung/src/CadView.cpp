// The drawing preview of the scheme page: the module's scheme drawing in a view control, the
// full-paper switches of the page and the saving of the drawing.
#include <afx/ui/dialog.h>
#include <afx/ui/commdlg.h>
#include <calcbase/Printer.h>
#include <calcbase/calcbase.h>
#include <corebase/WaitCursor.h>

#include <cmath>
#include <vector>

#include "HostBridge/HostBridgeInterface.h"
#include "NetHeizung/CadView.h"
#include "NetHeizung/NetModule.h"
#include "NetHeizung/SchemeView.h"
#include "vxGsManager/vxGsCtrl.h"

// Shows the module's scheme drawing in a modeless dialog, describes the printer's paper in one
// line, and prints, saves or redraws from there. With a scheme page as parent, the full-paper
// switches are kept on the page and a change makes the page draw again; without one they go to the
// registry. The graphics control is made when the dialog opens and is fed on every refresh with
// the drawing that the host bridge holds under the module's name, so a refresh before the first
// drawing shows nothing.
bool ReadPrinterPaper(CPrinterPaper& paper) {
  // The desktop's printer is the PDF printer on A4 portrait; its set-up names it.
  const CHtPrinter chosen = htGetPrinter(0);
  paper.device = chosen.device.IsEmpty() ? CString(L"PDF") : chosen.device;
  paper.orientation = 1;
  paper.form = L"A4";
  const CSize a4 = CPrintDialog::GetA4Size();
  paper.width = a4.cx;
  paper.height = a4.cy;
  paper.dpiX = paper.dpiY = CPrintDialog::kUnitsPerInch;
  return true;
}

// Collects the parts that apply and joins them. At 300 dpi, 2480 x 3508 units on A4 portrait give
// "PDF, Hochformat, A4 (210 x 297 mm)" in German.
CString PaperText(const CPrinterPaper& paper) {
  std::vector<CString> parts;
  CString device = paper.device;
  const int bracket = device.Find(L'(');
  // Cuts a bracketed addition, so "Office (Copy 1)" becomes "Office". A bracket in first place is
  // kept, since cutting there would leave no name.
  if (bracket > 0) device = device.Left(bracket);
  device.TrimRight(L' ');
  if (device.Find(L'{') < 0) parts.push_back(device);
  if (paper.orientation == 1) parts.push_back(ModuleText(L"Hochformat"));
  if (paper.orientation == 2) parts.push_back(ModuleText(L"Querformat"));
  CString form = paper.form.IsEmpty() ? ModuleText(L"Benutzerdef.") : paper.form;
  // The resolutions are divisors below, so without them neither form nor size is shown.
  if (paper.dpiX > 0 && paper.dpiY > 0 && paper.height > 0) {
    const int w = static_cast<int>(std::floor(paper.width * 25.4 / paper.dpiX + 0.5));
    const int h = static_cast<int>(std::floor(paper.height * 25.4 / paper.dpiY + 0.5));
    auto within = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    // A sheet named A4 that measures about 420 x 297 mm, either way round, is shown as A3. The
    // ranges leave room for a printable area smaller than the sheet.
    if (form == L"A4" && ((within(w, 400, 420) && within(h, 280, 297)) || (within(h, 400, 420) && within(w, 280, 297))))
      form = L"A3";
    CString size;
    size.Format(L"%s (%d x %d mm)", form.GetString(), w, h);
    parts.push_back(size);
  }
  CString text;
  for (const CString& p : parts) text += p + L", ";
  if (!parts.empty()) text = text.Left(text.GetLength() - 2);
  return text;
}

BEGIN_MESSAGE_MAP(CDlgCadView, CModelessDialog)
ON_BN_CLICKED(IDC_CADVIEW_PRINT, &CDlgCadView::OnPrint)
ON_BN_CLICKED(IDC_CADVIEW_PRINTSETUP, &CDlgCadView::OnPrinterSetup)
ON_BN_CLICKED(IDC_CADVIEW_SAVE, &CDlgCadView::OnSaveDrawing)
ON_BN_CLICKED(IDC_CADVIEW_FULLX, &CDlgCadView::OnPaperCheck)
ON_BN_CLICKED(IDC_CADVIEW_FULLY, &CDlgCadView::OnPaperCheck)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDialogTemplate CDlgCadView::Template() {
  CDialogTemplate t(IDD_CADVIEW, L"Schema", 400, 260, WS_THICKFRAME);
  t.LText(IDC_CADVIEW_VIEW, L"", CRect(5, 5, 395, 220));
  t.LText(IDC_CADVIEW_PAPER, L"Static", CRect(5, 224, 250, 234));
  t.AutoCheckBox(IDC_CADVIEW_FULLX, L"ganze Breite des Papiers nutzen", CRect(5, 238, 150, 248));
  t.AutoCheckBox(IDC_CADVIEW_FULLY, L"ganze Höhe des Papiers nutzen", CRect(155, 238, 300, 248));
  t.PushButton(IDC_CADVIEW_PRINT, L"&Drucken...", CRect(255, 222, 320, 234));
  t.PushButton(IDC_CADVIEW_PRINTSETUP, L"Druckereinrichtung...", CRect(325, 222, 395, 234));
  // Has to remain the last control added, because the line below hides it through items.back().
  t.PushButton(IDC_CADVIEW_SAVE, L"Speichern...", CRect(320, 236, 395, 250));
  // Saving is offered only where a caller shows it.
  t.items.back().style &= ~WS_VISIBLE;
  return t;
}

// The page stays null when the parent is some other window, and the handlers test for that.
CDlgCadView::CDlgCadView(CWnd* parent)
    : CModelessDialog(IDD_CADVIEW, parent), m_page(dynamic_cast<CSchemeView*>(parent)) {
  SetTemplate(Template());
  EnableResizing();
}

CDlgCadView::~CDlgCadView() { vxGsCtrl::destroyInstance(m_ctrl); }

BOOL CDlgCadView::OnInitDialog() {
  // Read before the base class call, whose data exchange puts the values into the check boxes.
  // False asks for the width, true for the height, each switched on by default.
  m_fullX = m_page ? m_page->m_fullPaperX != 0 : NetApp().GetFullPaper(false, 1) != 0;
  m_fullY = m_page ? m_page->m_fullPaperY != 0 : NetApp().GetFullPaper(true, 1) != 0;
  CModelessDialog::OnInitDialog();
  AdjustControlWidths({IDC_CADVIEW_FULLX, IDC_CADVIEW_FULLY});
  m_ctrl = vxGsCtrl::createInstance(IDC_CADVIEW_VIEW, this);
  SetRegistryPath(L"WindowPlacement", L"DlgCadView_WndPos");
  RestorePosition();
  // The view is set to a wireframe seen from the top before the first refresh draws it.
  if (m_ctrl) {
    m_ctrl->disableViewOptions(-1, 3, false);
    m_ctrl->setViewpoint(-1, vxGsCtrl::kTop, false);
    m_ctrl->setViewStyle(-1, vxGsCtrl::kWireframe, false);
  }
  RefreshView();
  return TRUE;
}

void CDlgCadView::DoDataExchange(CDataExchange* pDX) {
  CModelessDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_CADVIEW_PAPER, m_paper);
  // DDX_Check works on an int, so the bool members pass through locals. On saving, the page gets
  // the same values as 1 or 0.
  int x = m_fullX ? 1 : 0, y = m_fullY ? 1 : 0;
  DDX_Check(pDX, IDC_CADVIEW_FULLX, x);
  DDX_Check(pDX, IDC_CADVIEW_FULLY, y);
  if (pDX->m_bSaveAndValidate) {
    m_fullX = x != 0;
    m_fullY = y != 0;
    if (m_page) {
      m_page->m_fullPaperX = x != 0 ? 1 : 0;
      m_page->m_fullPaperY = y != 0 ? 1 : 0;
    }
  }
}

void CDlgCadView::UpdatePaperText() {
  CPrinterPaper paper;
  if (ReadPrinterPaper(paper)) m_paper = PaperText(paper);
  // Writes the members back over the check boxes, so a handler that needs a fresh click must call
  // UpdateData(TRUE) before it refreshes.
  if (GetSafeHwnd()) UpdateData(FALSE);
}

bool CDlgCadView::RefreshView() {
  if (!m_ctrl) return false;
  // The module's scheme drawing; none drawn yet: nothing to show.
  AcDbDatabase* db = HostBridgeInterface::getDb(NetMedium().moduleName);
  if (!db) return false;
  vxWaitCursor wait;
  // The control is told of the change before updateViews, so that it takes up the new contents of
  // the drawing.
  m_ctrl->setModelHasChanged(db, false);
  const bool shown = m_ctrl->updateViews();
  if (CWnd* view = m_ctrl->getInputWnd()) view->Invalidate(TRUE);
  UpdatePaperText();
  return shown;
}

bool CDlgCadView::SavePicture(const CString& path, int width, int height) {
  // RefreshView returns true only with a control in place, so the second call needs no test of its
  // own.
  return RefreshView() && m_ctrl->createBMP(-1, path, width, height, true, 96, false);
}

// The page draws again with its label choice and shows the new drawing.
void CDlgCadView::Redraw() {
  if (m_page && m_page->DrawWithLabels(m_page->LabelKey().IsEmpty() ? CString(L"NOLABEL") : m_page->LabelKey()))
    m_page->ShowPreview();
}

void CDlgCadView::OnPaperCheck() {
  // This also copies the switches to the page, so the redraw below already uses them.
  if (!UpdateData(TRUE)) return;
  if (!m_page) {
    NetApp().SetFullPaper(m_fullX ? 1 : 0, m_fullY ? 1 : 0);
    return;
  }
  Redraw();
}

void CDlgCadView::OnPrint() {
  if (!m_page) return;
  UpdateData(TRUE);
  CKdUiModule* ui = CKdUiModule::GetImplPtr();
  // The lines are erased for the duration of the print, and the page's print flag is set around
  // the job. Both are undone before the refresh, so the preview shows the full scheme again.
  ui->SetSchemeLinesErased(&NetApp().Scheme(), true);
  m_page->m_printFlag = true;
  m_page->PrintScheme();
  m_page->m_printFlag = false;
  ui->SetSchemeLinesErased(&NetApp().Scheme(), false);
  RefreshView();
}

bool CDlgCadView::PrintPoster(CDC* dc, UINT minPage, UINT maxPage, UINT page) {
  if (!m_ctrl) return false;
  CPrintInfo info;
  info.SetMinPage(minPage);
  info.SetMaxPage(maxPage);
  info.m_nCurPage = page;
  return m_ctrl->printPoster(-1, dc, &info, vxGsCtrl::kPrintExtents, 2048.0, 96.0);
}

void CDlgCadView::OnPrinterSetup() {
  // The desktop's main window runs its printer set-up.
  CWnd* main = static_cast<CWnd*>(htGlobalData.mainWindow);
  // Draws again only when the printer set-up answers with something other than 0.
  if (main && main->SendMessage(kMsgDeskPrinterSetup, 0, 0) != 0) Redraw();
}

bool CDlgCadView::SaveDrawing(const CString& path, CString& why) {
  // Tested separately so that a scheme not yet drawn gets its own reason; a failed save reports
  // the host bridge's error.
  if (!HostBridgeInterface::getDb(NetMedium().moduleName)) {
    why = L"no scheme drawing";
    return false;
  }
  if (!HostBridgeInterface::saveDbToDwg(NetMedium().moduleName, path)) {
    why = HostBridgeInterface::lastError();
    return false;
  }
  return true;
}

void CDlgCadView::OnSaveDrawing() {
  // The generator stores its scheme before the file name and the drawing are taken.
  if (m_page && m_page->Generator()) m_page->Generator()->SendMessage(kMsgSaveScheme, 1, 0);
  const CString file = CApp::NetFileStem(ProjectPath(), NetApp().Scheme().GetNetType(), true);
  CFileDialog dlg(FALSE, L"dwg", file, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  ModuleText(L"Zeichnungsdateien|*.dwg;*.dwt|"), this);
  // Kept in a named variable because m_ofn holds only the pointer; a temporary string would be
  // gone before DoModal reads it.
  const CString title = ModuleText(L"Zeichnung speichern");
  dlg.m_ofn.lpstrTitle = title.GetString();
  if (dlg.DoModal() != IDOK) return;
  CString why;
  if (!SaveDrawing(dlg.GetPathName(), why))
    MessageBox(ModuleText(L"Ein Fehler ist aufgetreten!") + L"\n" + why, nullptr, MB_OK | MB_ICONERROR);
}

void CDlgCadView::OnDestroy() {
  // The last moment at which the switches can be read, as the check boxes go with the window.
  UpdateData(TRUE);
  CModelessDialog::OnDestroy();
}
