// The operating-point dialog: pressure loss and volume flow, each shown in its rounding.
#include "netmodel/HzBetriebspunktDlg.h"

#include <cmath>

#include <afx/ui/dialog.h>
#include <netframework/NumericHelpers.h>
#include <netframework/DialogValues.h>

// Asks for a pressure loss and a volume flow, from which the calling valve dialog derives a kv
// value. The caller sets both members before DoModal and reads them after OK. Leaving either field
// triggers TakeAndShowAgain, while DoDataExchange keeps the rounding of the display apart from the
// stored values.
HzBetriebspunktDlg::HzBetriebspunktDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  CDialogTemplate t(IDD, L"kv-Wert aus Druckverlust", 162, 78);
  t.LText(IDC_STATIC, L"Druckverlust", CRect(7, 9, 70, 19))
      .EditText(IDC_DRUCKVERLUST, CRect(74, 7, 130, 19), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"Pa", CRect(134, 9, 155, 19))
      .LText(IDC_STATIC, L"Volumenstrom", CRect(7, 27, 70, 37))
      .EditText(IDC_VOLUMENSTROM, CRect(74, 25, 130, 37), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"m³/h", CRect(134, 27, 155, 37))
      .DefPushButton(IDOK, L"OK", CRect(51, 57, 101, 71))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(105, 57, 155, 71));
  SetTemplate(t);
}

BEGIN_MESSAGE_MAP(HzBetriebspunktDlg, CDialogExt)
ON_EN_KILLFOCUS(HzBetriebspunktDlg::IDC_DRUCKVERLUST, &HzBetriebspunktDlg::OnValueKillFocus)
ON_EN_KILLFOCUS(HzBetriebspunktDlg::IDC_VOLUMENSTROM, &HzBetriebspunktDlg::OnValueKillFocus)
END_MESSAGE_MAP()

BOOL HzBetriebspunktDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  return TRUE;
}

void HzBetriebspunktDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  // The rounded values live in locals, so showing them never shortens the members. A loss of
  // 1234.567 appears as 1234.57, and reading that back differs by only 0.003, below the limit of
  // 0.01.
  float loss = static_cast<float>(RoundToDecimals(m_pressureLoss, 2));
  float flow = static_cast<float>(RoundToDecimals(m_volumeFlow, 4));
  DDX_Text(pDX, IDC_DRUCKVERLUST, loss);
  DDX_Text(pDX, IDC_VOLUMENSTROM, flow);
  if (!pDX->m_bSaveAndValidate) return;
  // A rounded display read back leaves the member as it was.
  if (std::fabs(loss - m_pressureLoss) > 0.01) m_pressureLoss = loss;
  // Each limit is twice the largest rounding error of its display, here 0.00005. A stored 1.80004
  // shown as 1.8 is kept, while typing 1.81 replaces it.
  if (std::fabs(flow - m_volumeFlow) > 0.0001) m_volumeFlow = flow;
}

void HzBetriebspunktDlg::OnValueKillFocus() { TakeAndShowAgain(*this); }
