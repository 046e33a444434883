// The design temperatures of all installations in one grid: their sources, name, fluid and pair;
// OK only once every installation has a valid pair.
#include "netmodel/HzAuslTemperaturDlg.h"

#include <afxwin.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DialogIcons.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HeatModule.h"
#include "netmodel/CHzAuslegung.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/vxNetAnlage.h"

namespace {

constexpr int kMargin = 5;
constexpr int kInvalidColour = 2;

CString Celsius(const CHzTemperaturPaar& p) {
  CString t;
  t.Format(L"%g/%g", p.supply - 273.15, p.ret - 273.15);
  return t;
}

void Inform(const wchar_t* text) { ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION); }

}  // namespace

BEGIN_MESSAGE_MAP(HzAuslTemperaturDlg, CDialogExt)
ON_BN_CLICKED(HzAuslTemperaturDlg::IDC_HILFE, &HzAuslTemperaturDlg::OnHelp)
ON_BN_CLICKED(HzAuslTemperaturDlg::IDC_ZEIGEN, &HzAuslTemperaturDlg::OnShowSources)
ON_WM_WINDOWPOSCHANGING()
ON_WM_SIZING()
ON_WM_SIZE()
END_MESSAGE_MAP()

HzAuslTemperaturDlg::HzAuslTemperaturDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  CDialogTemplate t(IDD, L"Auslegungstemperaturen", 441, 261, WS_THICKFRAME);
  t.LText(IDC_GRID, L"", CRect(7, 7, 370, 230))
      .PushButton(IDC_ZEIGEN, L"Zeigen...", CRect(375, 7, 433, 21))
      .DefPushButton(IDOK, L"OK", CRect(267, 240, 317, 254))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(322, 240, 377, 254))
      .PushButton(IDC_HILFE, L"Hilfe", CRect(382, 240, 433, 254));
  SetTemplate(t);
}

vxNetAnlage* HzAuslTemperaturDlg::anlageAt(int row) const {
  CHzRodevuze* net = GetHzNetwork();
  if (!net || row < 0 || row >= net->getAnlagen().GetSize()) return nullptr;
  return net->getAnlagen()[row];
}

void HzAuslTemperaturDlg::fillTemperatureChoices() {
  m_temperatureChoices.Empty();
  if (GetHzNetKind() == 1)
    m_temperatureChoices = CString(L"|4/10|4/8|4/6") + L"|6/12|6/10|6/8" + L"|8/14|8/12|8/10" + L"|10/16|10/14|10/12";
  else
    m_temperatureChoices = BuildTemperaturePairList(90, 50, 5, 20, 5, 5);
}

void HzAuslTemperaturDlg::setupGrid() {
  m_grid.ClearColumns();
  m_grid.AddColumn(VXGT_TEXT, TranslateModuleText(L"Erzeuger"), nullptr, 30, 0x8000000);
  m_grid.AddColumn(VXGT_TEXT, TranslateModuleText(L"Anlagenbezeichnung"), nullptr, 40, 0);
  m_grid.AddColumn(VXGT_TEXT, TranslateModuleText(L"Medium"), nullptr, 30, 0xC000000);
  m_grid.AddColumn(VXGT_TEXT, TranslateModuleText(L"Temperaturen\n\u00b0C"), nullptr, 10, 0x2000);
  m_grid.EndColumnSetup();
  m_grid.SetRowColors({RGB(255, 255, 255), RGB(150, 140, 255), RGB(255, 150, 140), RGB(255, 255, 128)});
}

BOOL HzAuslTemperaturDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x1BA10000, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  LoadModuleDialogIcons(this);
  CADWrapper* cad = CadInterface::Get();
  m_showSources = !cad || cad->getHostKind() != HostKind::Editorless;
  if (CWnd* show = GetDlgItem(IDC_ZEIGEN)) show->ShowWindow(m_showSources ? SW_SHOW : SW_HIDE);
  setupGrid();
  CRect r;
  GetWindowRect(&r);
  m_minWidth = r.Width();
  m_minHeight = r.Height();
  arrangeControls();
  fillTemperatureChoices();
  m_grid.Redraw();
  UpdateData(FALSE);
  return TRUE;
}

void HzAuslTemperaturDlg::arrangeControls() {
  if (!m_grid.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  CWnd* help = GetDlgItem(IDC_HILFE);
  CWnd* show = GetDlgItem(IDC_ZEIGEN);
  CRect helpRect, showRect;
  if (help) help->GetWindowRect(&helpRect);
  if (show) show->GetWindowRect(&showRect);
  const int right = client.right - kMargin - (m_showSources ? showRect.Width() + 10 : 0);
  const int bottom = client.bottom - (helpRect.Height() + 10);
  m_grid.MoveWindow(kMargin, kMargin, right - kMargin, bottom - kMargin);
  int x = client.right - kMargin;
  for (UINT id : {static_cast<UINT>(IDC_HILFE), static_cast<UINT>(IDCANCEL), static_cast<UINT>(IDOK)}) {
    CWnd* b = GetDlgItem(id);
    if (!b) continue;
    CRect br;
    b->GetWindowRect(&br);
    b->MoveWindow(x - br.Width(), client.bottom - kMargin - br.Height(), br.Width(), br.Height());
    x -= br.Width() + kMargin;
  }
  if (show) show->MoveWindow(client.right - kMargin - showRect.Width(), kMargin, showRect.Width(), showRect.Height());
}

void HzAuslTemperaturDlg::OnWindowPosChanging(WINDOWPOS* pos) {
  if (pos && !(pos->flags & SWP_NOSIZE)) {
    if (pos->cx < m_minWidth) pos->cx = m_minWidth;
    if (pos->cy < m_minHeight) pos->cy = m_minHeight;
  }
  CDialogExt::OnWindowPosChanging(pos);
}

void HzAuslTemperaturDlg::OnSizing(UINT side, LPRECT rect) {
  CDialogExt::OnSizing(side, rect);
  arrangeControls();
}

// The headless host resizes without a sizing drag: the layout follows the new size as well.
void HzAuslTemperaturDlg::OnSize(UINT type, int cx, int cy) {
  CDialogExt::OnSize(type, cx, cy);
  arrangeControls();
}

void HzAuslTemperaturDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_GRID, m_grid);
  if (!pDX->m_bSaveAndValidate)
    if (CWnd* show = GetDlgItem(IDC_ZEIGEN)) show->EnableWindow(anlageAt(m_grid.GetCurrentRow()) ? TRUE : FALSE);
}

BOOL HzAuslTemperaturDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (wParam != IDC_GRID) return CDialogExt::OnNotify(wParam, lParam, pResult);
  auto& n = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  *pResult = 0;
  switch (VxGridCodeOf(&n.hdr)) {
    case VXGN_VALUE: OnCellValue(n); break;
    case VXGN_EDITEND: OnCellEdited(n); break;
    case VXGN_ROWSELECTED:
    case VXGN_ROWEDITABLE: OnRowSelected(n); break;
    case VXGN_DBLCLICK: OnRowDblClk(n); break;
    case VXGN_CELLACTION: OnFluidCellButton(n); break;
    case VXGN_CHOICES:
      if (n.nCol == kColTemperatures && anlageAt(n.nRow)) {
        CString rest = m_temperatureChoices;
        for (int at = rest.Find(L'|'); at >= 0; at = rest.Find(L'|')) {
          rest = rest.Mid(at + 1);
          const int next = rest.Find(L'|');
          n.pValue->AddChoice(next < 0 ? rest : rest.Left(next));
        }
        n.bHandled = 1;
      }
      break;
    default: break;
  }
  return TRUE;
}

void HzAuslTemperaturDlg::OnCellValue(VXGRIDNOTIFY& n) {
  vxNetAnlage* a = anlageAt(n.nRow);
  if (!a) return;
  CString text;
  CHzTemperaturPaar pair;
  const bool valid = GetAnlageAuslegungstemperaturen(a, pair, false);
  // The grid colours a row by its first cell's answer.
  if (!valid) n.nRowColor = kInvalidColour;
  switch (n.nCol) {
    case kColSources: {
      const vxNetBauteilArray& sources = a->getSources();
      for (INT_PTR i = 0; i < sources.GetSize(); ++i) {
        CString line;
        line.Format(L"%s (%d)", sources[i]->getDisplayName().GetString(), static_cast<int>(i + 1));
        text += (i ? L"\r\n" : L"") + line;
      }
      break;
    }
    case kColName: text = a->getDisplayName(); break;
    case kColMedium: text = CHzMediumManager::instance().getMediumDisplayName(a->getFluidIndex()); break;
    case kColTemperatures: text = valid ? Celsius(pair) : CString(L"--/--"); break;
    default: n.bHandled = 1; return;
  }
  n.pValue->SetText(text);
  n.bHandled = 1;
}

void HzAuslTemperaturDlg::OnCellEdited(VXGRIDNOTIFY& n) {
  vxNetAnlage* a = anlageAt(n.nRow);
  if (!a) return;
  const CString entered = n.pValue ? n.pValue->GetText() : CString();
  if (n.nCol == kColName) {
    a->setDisplayName(entered);
  } else if (n.nCol == kColTemperatures) {
    CHzTemperaturPaar pair;
    CString message;
    if (!ParseTemperaturePairText(entered, pair, message)) {
      Inform(message);
      m_grid.SetFocus();
      n.bHandled = 0;
      return;
    }
    int mode = 0;
    CHzTemperaturPaar old;
    if (GetAnlageAuslegungstemperaturen(a, old, false)) ConfirmDesignTemperatureChange(this, old, pair, mode);
    SetInstallationDesignTemperatures(a, pair, mode);
  }
  m_grid.Redraw();
  n.bHandled = 1;
}

void HzAuslTemperaturDlg::OnRowSelected(VXGRIDNOTIFY& n) {
  if (!anlageAt(n.nRow)) return;
  if (m_grid.GetCurrentRow() != n.nRow) m_grid.SelectRow(n.nRow);
  n.bHandled = 1;
  UpdateData(FALSE);
}

void HzAuslTemperaturDlg::OnRowDblClk(VXGRIDNOTIFY& n) {
  if (n.nCol == kColMedium) {
    OnFluidCellButton(n);
    return;
  }
  vxNetAnlage* a = anlageAt(n.nRow);
  if (!a || a->getSources().IsEmpty()) return;
  vxNetBauteil* first = a->getSources()[0];
  if (first->showPropertiesDialog(this) != 0) {
    first->saveXData(ComponentRecordKinds());
    UpdateData(FALSE);
    m_grid.Redraw();
    n.bHandled = 1;
  }
}

void HzAuslTemperaturDlg::OnFluidCellButton(VXGRIDNOTIFY& n) {
  vxNetAnlage* a = anlageAt(n.nRow);
  if (n.nCol != kColMedium || !a || a->getSources().IsEmpty()) return;
  const int before = a->getFluidIndex();
  int fluid = before;
  CHzMediumManager::instance().editInstallationMedium(this, fluid);
  if (fluid != before) {
    vxNetBauteilArray& sources = a->getSources();
    for (INT_PTR i = sources.GetSize() - 1; i >= 0; --i) {
      sources[i]->setFluidIndex(fluid);
      sources[i]->saveXData(ComponentRecordKinds());
    }
    m_grid.Redraw();
  }
  n.bHandled = 1;
}

void HzAuslTemperaturDlg::OnShowSources() {
  vxNetAnlage* a = anlageAt(m_grid.GetCurrentRow());
  CADWrapper* cad = CadInterface::Get();
  if (!a || a->getSources().IsEmpty() || !cad) return;
  vxBaseExtents box;
  vxBaseExtentsArray boxes;
  for (vxNetBauteil* s : a->getSources()) cad->getObjectExtents(s->getId(), box, boxes, false);
  WidenZoomExtents(box);
  CDrawingInteractionGuard guard(this);
  cad->zoomToExtents(box);
  for (vxNetBauteil* s : a->getSources()) s->highlight();
  cad->updateDisplay();
  cad->refreshView();
  for (vxNetBauteil* s : a->getSources()) s->unhighlight();
  cad->updateDisplay();
}

void HzAuslTemperaturDlg::OnHelp() {
  if (CADWrapper* cad = CadInterface::Get()) cad->openHelpTopic(0x1BA10000);
}

void HzAuslTemperaturDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  CHzRodevuze* net = GetHzNetwork();
  const INT_PTR count = net ? net->getAnlagen().GetSize() : 0;
  for (INT_PTR i = 0; i < count; ++i) {
    CHzTemperaturPaar pair;
    if (GetAnlageAuslegungstemperaturen(net->getAnlagen()[i], pair, false)) continue;
    Inform(L"Erzeuger hat ung\u00fcltige Auslegungs-Temperaturen!");
    m_grid.SelectRow(static_cast<int>(i));
    m_grid.EnsureVisible(static_cast<int>(i));
    return;
  }
  EndDialog(IDOK);
}

bool ShowHzAuslTemperaturDlg(CWnd* parent) {
  CModuleResourceScope scope;
  HzAuslTemperaturDlg dialog(parent);
  return dialog.DoModal() == IDOK;
}
