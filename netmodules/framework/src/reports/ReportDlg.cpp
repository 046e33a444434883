// The report dialog: tree of the reports by kind, detail text, the element
// shown in the drawing or handed over to the host's report manager.
#include "netframework/ReportDlg.h"

#include <afxwin.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/DialogIcons.h"
#include "netframework/DrawingInteractionGuard.h"
#include "netframework/ModuleFunctions.h"
#include "netframework/TextHelpers.h"
#include "netframework/NetModule.h"
#include "netframework/NetModuleAccess.h"
#include "netframework/PfeilSettings.h"
#include "netframework/vxReportUtil.h"

// Shows a report list as a tree of three kinds and leads the user from a report to its place.
// Report items carry their index in m_reports as item data, while headings and the host hint carry
// -1. A selection change turns that number into m_selected, and UpdateData(FALSE) derives the
// detail text and the button states from it. The indexes are positions, so the list must not be
// sorted or changed while the dialog is open; the list, mode and installation are set before
// DoModal.
IMPLEMENT_DYNAMIC(CReportDlg, CDialogExt)

unsigned CReportDlg::s_helpContext = 0;

BEGIN_MESSAGE_MAP(CReportDlg, CDialogExt)
ON_NOTIFY(TVN_SELCHANGED, CReportDlg::IDC_TREE, &CReportDlg::OnSelChanged)
ON_BN_CLICKED(CReportDlg::IDC_SHOW, &CReportDlg::OnShowInDrawing)
ON_BN_CLICKED(CReportDlg::IDC_TEXTFILE, &CReportDlg::OnTextFile)
ON_BN_CLICKED(CReportDlg::IDC_FILTER, &CReportDlg::OnFilter)
END_MESSAGE_MAP()

namespace {

// Tree items show one line, so the breaks inside a report text become blanks.
CString ReplaceLineEnds(CString text) {
  text.Replace(L"\r\n", L" ");
  return text;
}

}  // namespace

CReportDlg::CReportDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  // The dialog is laid out in code and must be handed over here, before DoModal creates the window
  // from it.
  CDialogTemplate t(IDD, L"Report", 330, 260, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
  t.LText(IDC_STATIC, L"Übersicht", CRect(7, 7, 160, 16))
      .TreeView(IDC_TREE, CRect(7, 18, 160, 230),
                TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"Detaillierte Reportbeschreibung", CRect(167, 7, 323, 16))
      .EditText(IDC_DETAIL, CRect(167, 18, 323, 190), ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER)
      .AutoCheckBox(IDC_FILTER, L"Nur Reports dieser Anlage zeigen", CRect(7, 236, 160, 248))
      .LText(IDC_STATIC, L"Zeigen in...", CRect(167, 196, 323, 205))
      .PushButton(IDC_SHOW, L"Zeichnung", CRect(167, 208, 209, 222))
      .PushButton(IDC_TEXTFILE, L"Textdatei...", CRect(212, 208, 254, 222))
      .PushButton(IDC_CALCULATION, L"Berechnungsdialog", CRect(257, 208, 323, 222))
      .DefPushButton(IDOK, GetModuleReportCloseText(), CRect(273, 236, 323, 250));
  SetTemplate(t);
  EnableResizing(TRUE);
}

BOOL CReportDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, s_helpContext, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  LoadModuleDialogIcons(this);
  if (!m_caption.IsEmpty()) SetWindowText(m_caption);
  GetDlgItem(IDC_FILTER)->ShowWindow(m_installation ? SW_SHOW : SW_HIDE);
  // Needs the controls that CDialogExt::OnInitDialog has created above.
  FillTree();
  // With neither hint nor reports nothing gets selected and no selection message comes, so this
  // call sets the buttons and the empty detail text.
  UpdateData(FALSE);
  return TRUE;
}

void CReportDlg::FillTree() {
  auto* tree = static_cast<CTreeCtrl*>(GetDlgItem(IDC_TREE));
  if (!m_reports || !tree) return;
  tree->DeleteAllItems();
  CString hint;
  if (IsRevitHost())
    hint = TranslateModuleText(
        L"Sie können jederzeit alle Reports auch unter \"Reports und Aufgaben\" im Controlboard einsehen.");
  else if (IsArxHost())
    hint = TranslateModuleText(L"Sie können jederzeit alle Reports auch im \"Report-Manager\" einsehen.");
  // The check box counts only together with an installation; without one the whole list is shown.
  const bool filter = m_filterCheck && m_installation;
  HTREEITEM toSelect = nullptr;
  if (!hint.IsEmpty()) {
    HTREEITEM root = tree->InsertItem(TranslateModuleText(L"Allgemeiner Programmhinweis"), 2, 2);
    tree->SetItemData(root, static_cast<DWORD_PTR>(-1));
    // The hint is an item below a heading, which lets DoDataExchange and OnShowInDrawing tell it
    // from a heading although both carry -1.
    toSelect = tree->InsertItem(hint, 3, 3, root);
    tree->SetItemData(toSelect, static_cast<DWORD_PTR>(-1));
    tree->Expand(root, TVE_EXPAND);
  }
  const wchar_t* groups[] = {L"Fehler-Reports", L"Warnungs-Reports", L"Hinweis-Reports"};
  for (int kind = 0; kind < 3; ++kind) {
    CString text;
    text.Format(L"%s (%d %s)", TranslateModuleText(groups[kind]).GetString(),
                m_reports->countReports(kind, filter ? m_installation : nullptr),
                TranslateModuleText(L"@Anzahl Reports@Stück").GetString());
    HTREEITEM root = tree->InsertItem(text, kind, kind);
    tree->SetItemData(root, static_cast<DWORD_PTR>(-1));
    for (INT_PTR i = 0; i < m_reports->GetSize(); ++i) {
      const vxReportUtil::report* r = m_reports->GetAt(i);
      if (r->kind != kind) continue;
      if (filter && r->installation && r->installation != m_installation) continue;
      // When the text begins with the title, the title alone keeps the item short; otherwise
      // getFullText puts the title in front of the text.
      const CString itemText = r->text.Find(r->title) == 0 ? r->title.str() : r->getFullText();
      HTREEITEM item = tree->InsertItem(ReplaceLineEnds(itemText), 3, 3, root);
      tree->SetItemData(item, static_cast<DWORD_PTR>(i));
      // Without a hint the first report listed is selected.
      if (!toSelect) toSelect = item;
    }
    tree->Expand(root, TVE_EXPAND);
  }
  // The old index may belong to an item that is no longer shown. SelectItem then sets the new one
  // through OnSelChanged.
  m_selected = -1;
  if (toSelect) tree->SelectItem(toSelect);
}

void CReportDlg::OnSelChanged(NMHDR*, LRESULT* pResult) {
  auto* tree = static_cast<CTreeCtrl*>(GetDlgItem(IDC_TREE));
  HTREEITEM item = tree ? tree->GetSelectedItem() : nullptr;
  const auto data = item ? static_cast<INT_PTR>(tree->GetItemData(item)) : -1;
  // Headings, the hint and an index beyond the list all become -1, so later code needs to test for
  // that value alone.
  m_selected = m_reports && data >= 0 && data < m_reports->GetSize() ? static_cast<int>(data) : -1;
  UpdateData(FALSE);
  if (pResult) *pResult = 0;
}

// Uses the same location test as OnShowInDrawing, so the caption names what a click will do: show
// the place in the drawing or hand over to the host's report list.
CString CReportDlg::showButtonText() const {
  if (m_selected >= 0 && m_reports->hasLocation(m_selected, true)) return TranslateModuleText(L"Zeichnung");
  if (IsArxHost()) return TranslateModuleText(L"Report-Manager");
  if (IsRevitHost()) return TranslateModuleText(L"Reports u. Aufgaben");
  return TranslateModuleText(L"Zeigen");
}

void CReportDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  const bool valid = m_reports && m_selected >= 0 && m_selected < m_reports->GetSize();
  if (!pDX->m_bSaveAndValidate) {
    auto* tree = static_cast<CTreeCtrl*>(GetDlgItem(IDC_TREE));
    HTREEITEM caret = tree ? tree->GetSelectedItem() : nullptr;
    HTREEITEM parent = caret ? tree->GetParentItem(caret) : nullptr;
    if (!valid) {
      // A child item without a report is the hint: its own text is the detail, and the button
      // stays enabled for the hand-over to the host.
      if (parent) {
        m_detail = tree->GetItemText(caret);
        GetDlgItem(IDC_SHOW)->EnableWindow(TRUE);
      } else {
        m_detail.Empty();
        GetDlgItem(IDC_SHOW)->EnableWindow(FALSE);
      }
      GetDlgItem(IDC_CALCULATION)->EnableWindow(FALSE);
    } else {
      GetDlgItem(IDC_SHOW)->EnableWindow(m_reports->hasLocation(m_selected, true));
      // The calculation dialog needs an element, so a report with nothing but a point does not
      // enable it, and neither does a mode of 1 or less.
      GetDlgItem(IDC_CALCULATION)->EnableWindow(m_reports->hasLocation(m_selected, false) && m_mode > 1);
      m_detail = m_reports->GetAt(m_selected)->text;
    }
    SetDlgItemText(IDC_SHOW, showButtonText());
    SetDlgItemText(IDC_DETAIL, m_detail);
  }
  // Runs in both directions; OnFilter relies on it to read the check box.
  if (GetDlgItem(IDC_FILTER)) DDX_Check(pDX, IDC_FILTER, m_filterCheck);
}

void CReportDlg::OnOK() {
  // Ends with IDCANCEL so that closing is not taken for the IDOK answer, which editReports turns
  // into 5001 and a location.
  if (UpdateData(TRUE)) EndDialog(IDCANCEL);
}

void CReportDlg::OnTextFile() {
  if (m_reports) m_reports->writeErrorLog(m_filterCheck ? m_installation : nullptr);
}

void CReportDlg::OnFilter() {
  // The new check state must be read before FillTree, both because FillTree filters by it and
  // because the selection change it causes writes m_filterCheck back to the box.
  UpdateData(TRUE);
  FillTree();
  UpdateData(FALSE);
}

void CReportDlg::OnShowInDrawing() {
  CADWrapper* cad = CadInterface::Get();
  if (!m_reports || !cad) return;
  if (!cad->canZoom()) {
    ShowModuleMessageBox(TranslateModuleText(L"Das Element kann nur in der Modellansicht gezeigt werden!"),
                         MB_OK | MB_ICONINFORMATION);
    return;
  }
  auto* tree = static_cast<CTreeCtrl*>(GetDlgItem(IDC_TREE));
  if (m_selected >= 0 && m_reports->hasLocation(m_selected, true)) {
    CDrawingInteractionGuard guard(this);
    vxNetBauteil* component = nullptr;
    vxNetTeilstrecke* section = nullptr;
    vxNetFliessweg* flowPath = nullptr;
    vxBasePoint3d point = kUnsetReportPoint;
    // Sets the point or one of the three elements, not several; this decides between the two ways
    // of showing below.
    m_reports->getLocation(m_selected, component, section, flowPath, point);
    vxBaseExtents box;
    CNetModuleAccess* access = GetNetModuleAccess();
    if (access) access->reportLocationExtents(flowPath, section, component, point, box);
    // The box stays invalid when no extents were found, and the view is then left as it is.
    if (box.isValid()) cad->zoomToExtents(box);
    CPfeilSettings& arrow = GetPfeilSettings();
    // The arrow settings are shared, so the user's value is put back once the place is shown.
    const int saved = arrow.m_showAndZoom;
    arrow.m_showAndZoom = 1;  // the arrow shows for this display
    if (component || section || flowPath) {
      if (access) access->showInDrawing(component, section, flowPath);
    } else if (!vxReportUtilReport::IsPointUnset(m_reports->GetAt(m_selected)->point)) {
      arrow.ShowAt(point, 0, -1);
      cad->refreshView();
    }
    arrow.m_showAndZoom = saved;
    cad->updateDisplay();
    if (tree) tree->SetFocus();
    return;
  }
  if (!IsRevitHost() && !IsArxHost()) return;
  HTREEITEM caret = tree ? tree->GetSelectedItem() : nullptr;
  if (caret && tree->GetParentItem(caret)) {
    // EndDialog only marks the modal loop for ending: the rest of this handler still runs before
    // DoModal returns.
    EndDialog(kHandOver);
    CWnd* parent = GetParent();
    if (parent && parent != cad->getMainWindow()) parent->ShowWindow(SW_MINIMIZE);
    cad->afterReportDialogClosed();
  } else if (!caret) {
    // Shown when nothing is selected; a selected heading is passed over without a message.
    ShowModuleMessageBox(TranslateModuleText(L"Es ist nicht möglich diesen Ort anzeigen."), MB_OK | MB_ICONINFORMATION);
  }
}
