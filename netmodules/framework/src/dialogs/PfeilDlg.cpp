// The marker-arrow settings dialog; OK writes the three drawing variables.
#include "netframework/PfeilDlg.h"

#include <afxwin.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/NetModule.h"
#include "netframework/PfeilSettings.h"

// Edits the size, the delay and the zoom flag of the marker arrows. RunPfeilSettingsDialog copies
// the shared settings into the dialog's members, runs it modally and copies them back only after
// OK, so cancelling leaves the settings as they were. OnOK validates through the data exchange and
// stores the drawing variables before the dialog closes.
IMPLEMENT_DYNAMIC(CPfeilDlg, CDialogExt)

CPfeilDlg::CPfeilDlg(CWnd* parent)
    : CDialogExt(GetFrameworkDialogResources().arrow.templateId, parent), m_ids(GetFrameworkDialogResources().arrow) {
  CDialogTemplate t(m_ids.templateId, L"Anzeige-Einstellungen", 170, 80);
  // The delay stays hidden, its label where the module says.
  t.LText(m_ids.delayLabel, L"Verzögerung :", CRect(7, 9, 70, 17))
      .EditText(m_ids.delay, CRect(75, 7, 110, 19), ES_NUMBER | WS_TABSTOP)
      .Spin(m_ids.delaySpin, CRect(110, 7, 120, 19), UDS_ARROWKEYS | UDS_SETBUDDYINT)
      .LText(m_ids.delayUnit, L"s/10", CRect(125, 9, 160, 17))
      .LText(IDC_STATIC, L"Pfeilgröße :", CRect(7, 27, 70, 35))
      .EditText(m_ids.size, CRect(75, 25, 110, 37), ES_NUMBER | WS_TABSTOP)
      .Spin(m_ids.sizeSpin, CRect(110, 25, 120, 37), UDS_ARROWKEYS | UDS_SETBUDDYINT)
      .AutoCheckBox(m_ids.zoom, L"Bereich zoomen", CRect(7, 43, 160, 53))
      .DefPushButton(IDOK, L"OK", CRect(59, 59, 109, 73))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(113, 59, 163, 73));
  // The delay controls are hidden rather than left out, because DoDataExchange still binds
  // m_ids.delay and needs the control. This has to happen before the template is handed over.
  for (CDlgItemTemplate& item : t.items)
    if (item.nID == m_ids.delay || item.nID == m_ids.delaySpin || item.nID == m_ids.delayUnit ||
        (item.nID == m_ids.delayLabel && !m_ids.delayLabelShown))
      item.style &= ~WS_VISIBLE;
  SetTemplate(t);
}

void CPfeilDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Text(pDX, m_ids.delay, m_delay);
  DDV_MinMaxInt(pDX, m_delay, 0, 100);
  DDX_Text(pDX, m_ids.size, m_size);
  // A size of 60 fails here, which makes UpdateData(TRUE) return FALSE.
  DDV_MinMaxInt(pDX, m_size, 5, 50);
  DDX_Check(pDX, m_ids.zoom, m_zoom);
}

BOOL CPfeilDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, m_ids.help, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(m_ids.sizeSpin))) spin->SetRange(5, 50);
  if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(m_ids.delaySpin))) spin->SetRange(0, 50);
  // Values above the limit fall back to 20 before they are shown: a size of 80 becomes 20, one of
  // 50 stays.
  if (m_delay > 100) m_delay = 20;
  if (m_size > 50) m_size = 20;
  UpdateData(FALSE);
  return TRUE;
}

void CPfeilDlg::OnOK() {
  // On invalid input the dialog stays open and nothing is stored.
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
