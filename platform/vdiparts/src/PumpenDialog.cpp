// The pump catalogue's selection dialog and the selection through it.
#include "vdiparts/PumpenDialog.h"

#include <afxwin.h>

// Lets the user pick one catalogue pump and hands it back by pointer. katalogauswahl gathers the
// pumps, runs the dialog and reads the choice after OK. Row number i in the list box stands for
// m_pumpen[i], and the optional row for no pump comes right after the last one, so filling,
// display and OnOK must keep the same order. Each change of selection runs through OnPumpeChanged,
// which refreshes the data line and the OK button.
BEGIN_MESSAGE_MAP(CPumpenAuswahlDlg, CDialogExt)
ON_LBN_SELCHANGE(CPumpenAuswahlDlg::IDC_PUMPEN, &CPumpenAuswahlDlg::OnPumpeChanged)
END_MESSAGE_MAP()

CPumpenAuswahlDlg::CPumpenAuswahlDlg(const std::vector<const vxPumpe*>& pumpen, const std::vector<Netzpunkt>& punkte,
                                     CWnd* parent)
    : CDialogExt(IDD, parent), m_pumpen(pumpen), m_punkte(punkte) {
  CDialogTemplate t(IDD, L"Pumpenauswahl", 300, 214);
  // The list style has LBS_NOTIFY, without which LBN_SELCHANGE would not arrive, and leaves out
  // LBS_SORT, which would break the match between row and pump index.
  t.LText(IDC_PUNKTE, L"", CRect(7, 7, 293, 17))
      .ListBox(IDC_PUMPEN, CRect(7, 21, 293, 160), LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP)
      .LText(IDC_DATEN, L"", CRect(7, 165, 293, 185))
      .DefPushButton(IDOK, L"OK", CRect(183, 191, 233, 205))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(243, 191, 293, 205));
  SetTemplate(t);
}

// True for an empty list of points as well, so callers that need a real match must check for that
// themselves.
bool CPumpenAuswahlDlg::erreichtAlle(const vxPumpe& p, const std::vector<Netzpunkt>& punkte) {
  for (const Netzpunkt& n : punkte)
    if (!p.erreicht(n)) return false;
  return true;
}

CString CPumpenAuswahlDlg::zeile(const vxPumpe& p, const std::vector<Netzpunkt>& punkte) {
  CString text = p.getHersteller() + L" " + p.getSerie().getName() + L" " + p.getName();
  // The star marks a pump that reaches every point; without points no row gets one.
  if (!punkte.empty() && erreichtAlle(p, punkte)) text += L" *";
  return text;
}

BOOL CPumpenAuswahlDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  CString punkte;
  for (const Netzpunkt& n : m_punkte) {
    // Flow is scaled from m³/s: 0.001 is shown as 3.60 m³/h.
    CString t;
    // m³/h and m, as the catalogue shows its curves.
    t.Format(L"%sQ = %.2f m³/h, H = %.2f m", punkte.IsEmpty() ? L"" : L"; ", n.dQ * 3600.0,
             n.dH / vxPumpenKennlinie::kPaProMeter);
    punkte += t;
  }
  SetDlgItemText(IDC_PUNKTE, punkte);
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_PUMPEN));
  int sel = -1;
  for (size_t i = 0; i < m_pumpen.size(); ++i) {
    list->AddString(zeile(*m_pumpen[i], m_punkte));
    // Preselects the first pump that reaches all points; with no points that is simply the first
    // pump.
    if (sel < 0 && erreichtAlle(*m_pumpen[i], m_punkte)) sel = static_cast<int>(i);
  }
  if (m_bOhnePumpe) list->AddString(L"(keine Pumpe)");
  // If no pump suits, sel is still -1, which clears the selection.
  list->SetCurSel(sel);
  // SetCurSel sends no LBN_SELCHANGE, so the data line and the OK button are set by hand here.
  OnPumpeChanged();
  return TRUE;
}

void CPumpenAuswahlDlg::OnPumpeChanged() {
  const int sel = static_cast<CListBox*>(GetDlgItem(IDC_PUMPEN))->GetCurSel();
  CString text;
  if (sel >= 0 && sel < static_cast<int>(m_pumpen.size())) {
    const vxPumpe* p = m_pumpen[static_cast<size_t>(sel)];
    text.Format(L"%s, DN %d", p->getRegelungTyp().GetString(), p->getDN());
  }
  SetDlgItemText(IDC_DATEN, text);
  const int count = static_cast<int>(m_pumpen.size()) + (m_bOhnePumpe ? 1 : 0);
  GetDlgItem(IDOK)->EnableWindow(sel >= 0 && sel < count);
}

void CPumpenAuswahlDlg::OnOK() {
  const int sel = static_cast<CListBox*>(GetDlgItem(IDC_PUMPEN))->GetCurSel();
  const bool none = m_bOhnePumpe && sel == static_cast<int>(m_pumpen.size());
  // Returning without the base call keeps the dialog open when no valid row is selected.
  if (!none && (sel < 0 || sel >= static_cast<int>(m_pumpen.size()))) return;
  m_pGewaehlt = none ? nullptr : m_pumpen[static_cast<size_t>(sel)];
  CDialogExt::OnOK();
}

const vxPumpe* vxPumpenManager::katalogauswahl(CWnd* parent, const std::vector<Netzpunkt>& punkte) {
  const vxPumpe* chosen = nullptr;
  katalogauswahl(parent, punkte, false, chosen);
  return chosen;
}

// Returns 1 after OK and 2 otherwise. A null chosen with result 1 means the row for no pump was
// taken, a difference the shorter overload cannot report.
int vxPumpenManager::katalogauswahl(CWnd* parent, const std::vector<Netzpunkt>& punkte, bool ohnePumpe,
                                    const vxPumpe*& chosen, bool bearbeiten) {
  chosen = nullptr;
  std::vector<const vxPumpe*> pumpen;
  for (const auto& p : m_katalog) pumpen.push_back(p.get());
  CPumpenAuswahlDlg dlg(pumpen, punkte, parent);
  dlg.setOhnePumpe(ohnePumpe);
  dlg.setBearbeiten(bearbeiten);
  if (dlg.DoModal() != IDOK) return 2;
  chosen = dlg.getPumpe();
  return 1;
}
