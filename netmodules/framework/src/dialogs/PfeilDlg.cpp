// The marker-arrow settings dialog; OK writes the three drawing variables.
#include "netframework/PfeilDlg.h"

#include <afxwin.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/NetModule.h"
#include "netframework/PfeilSettings.h"

IMPLEMENT_DYNAMIC(CPfeilDlg, CDialogExt)

CPfeilDlg::CPfeilDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  CDialogTemplate t(IDD, L"Anzeige-Einstellungen", 170, 80);
  // The delay stays hidden but for its label.
  t.LText(IDC_DELAY_LABEL, L"Verzögerung :", CRect(7, 9, 70, 17))
      .EditText(IDC_DELAY, CRect(75, 7, 110, 19), ES_NUMBER | WS_TABSTOP)
      .Spin(IDC_DELAY_SPIN, CRect(110, 7, 120, 19), UDS_ARROWKEYS | UDS_SETBUDDYINT)
      .LText(IDC_DELAY_UNIT, L"s/10", CRect(125, 9, 160, 17))
      .LText(IDC_STATIC, L"Pfeilgröße :", CRect(7, 27, 70, 35))
      .EditText(IDC_SIZE, CRect(75, 25, 110, 37), ES_NUMBER | WS_TABSTOP)
      .Spin(IDC_SIZE_SPIN, CRect(110, 25, 120, 37), UDS_ARROWKEYS | UDS_SETBUDDYINT)
      .AutoCheckBox(IDC_ZOOM, L"Bereich zoomen", CRect(7, 43, 160, 53))
      .DefPushButton(IDOK, L"OK", CRect(59, 59, 109, 73))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(113, 59, 163, 73));
  for (CDlgItemTemplate& item : t.items)
    if (item.nID == IDC_DELAY || item.nID == IDC_DELAY_SPIN || item.nID == IDC_DELAY_UNIT) item.style &= ~WS_VISIBLE;
  SetTemplate(t);
}

void CPfeilDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_DELAY, m_delay);
  DDV_MinMaxInt(pDX, m_delay, 0, 100);
  DDX_Text(pDX, IDC_SIZE, m_size);
  DDV_MinMaxInt(pDX, m_size, 5, 50);
  DDX_Check(pDX, IDC_ZOOM, m_zoom);
}

BOOL CPfeilDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x1F830000, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SIZE_SPIN))) spin->SetRange(5, 50);
  if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_DELAY_SPIN))) spin->SetRange(0, 50);
  if (m_delay > 100) m_delay = 20;
  if (m_size > 50) m_size = 20;
  UpdateData(FALSE);
  return TRUE;
}

void CPfeilDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (CADWrapper* cad = CadInterface::Get()) {
    const auto module = static_cast<CADWrapper::enModuletype>(GetNetModuleNumber());
    cad->storeIntVariable(module, L"PFEILGROESSE", m_size, 1);
    cad->storeIntVariable(module, L"PFEILDELAY", m_delay, 1);
    cad->storeIntVariable(module, L"SHOWANDZOOM", m_zoom, 1);
  }
  EndDialog(IDOK);
}

bool RunPfeilSettingsDialog(CWnd* parent) {
  CPfeilSettings& arrows = GetPfeilSettings();
  CPfeilDlg dialog(parent);
  dialog.m_size = arrows.m_size;
  dialog.m_delay = arrows.m_delay;
  dialog.m_zoom = arrows.m_showAndZoom;
  if (dialog.DoModal() != IDOK) return false;
  arrows.m_size = dialog.m_size;
  arrows.m_delay = dialog.m_delay;
  arrows.m_showAndZoom = dialog.m_zoom;
  arrows.SaveToDrawing();
  return true;
}
