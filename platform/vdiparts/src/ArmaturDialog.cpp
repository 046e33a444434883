// The catalogue's selection dialog and the local choice of a valve through it.
#include "vdiparts/ArmaturDialog.h"

#include <afxwin.h>

#include "vdiparts/ArmaturContainer.h"

using namespace vxVDIArmaturen;

// Lets the user pick a valve model from a modal list and turns the pick into a concrete valve of a
// suitable size. selectLocalArmatur gathers the catalogue models of one kind, runs the dialog on
// them and writes the caller's reference only after a confirmed choice. Inside the dialog the row
// number doubles as index into m_models, so both must keep the same order.
BEGIN_MESSAGE_MAP(CArmaturAuswahlDlg, CDialogExt)
ON_LBN_SELCHANGE(CArmaturAuswahlDlg::IDC_MODELLE, &CArmaturAuswahlDlg::OnModellChanged)
END_MESSAGE_MAP()

CArmaturAuswahlDlg::CArmaturAuswahlDlg(const std::vector<vxArmaturenModell*>& models, const vxArmaturenModell* initial,
                                       CWnd* parent)
    : CDialogExt(IDD, parent), m_models(models), m_pInitial(initial) {
  CDialogTemplate t(IDD, L"Armaturenauswahl", 300, 200);
  // The list box style has no LBS_SORT, because a sorted list would break the match between row
  // and index. LBS_NOTIFY is what makes selection changes reach OnModellChanged.
  t.LText(IDC_STATIC, L"Modelle:", CRect(7, 7, 293, 17))
      .ListBox(IDC_MODELLE, CRect(7, 19, 293, 150), LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP)
      .LText(IDC_GROESSEN, L"", CRect(7, 153, 293, 173))
      .AutoCheckBox(IDC_ALLE, L"Alle Armaturen anbieten", CRect(7, 177, 170, 189), WS_TABSTOP)
      .DefPushButton(IDOK, L"OK", CRect(183, 177, 233, 191))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(243, 177, 293, 191));
  SetTemplate(t);
}

CString CArmaturAuswahlDlg::zeile(const vxArmaturenModell& m) {
  CString text = m.getManufacturer() + L" " + m.getModelType();
  const CString ausf = m.getAusfuehrung(L", ");
  if (!ausf.IsEmpty()) text += L" (" + ausf + L")";
  return text;
}

BOOL CArmaturAuswahlDlg::OnInitDialog() {
  // The base call comes first; the controls fetched below are needed from here on.
  CDialogExt::OnInitDialog();
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_MODELLE));
  // Without a matching initial model the first row is selected; with no models -1 leaves the list
  // unselected.
  int sel = m_models.empty() ? -1 : 0;
  for (size_t i = 0; i < m_models.size(); ++i) {
    list->AddString(zeile(*m_models[i]));
    if (m_models[i] == m_pInitial) sel = static_cast<int>(i);
  }
  list->SetCurSel(sel);
  if (CWnd* alle = GetDlgItem(IDC_ALLE)) {
    alle->ShowWindow(m_pAlle ? SW_SHOW : SW_HIDE);
    CheckDlgButton(IDC_ALLE, m_pAlle && *m_pAlle ? BST_CHECKED : BST_UNCHECKED);
  }
  // SetCurSel sends no LBN_SELCHANGE, so the size text and the OK button are brought up to date by
  // hand.
  OnModellChanged();
  return TRUE;
}

void CArmaturAuswahlDlg::OnModellChanged() {
  const int sel = static_cast<CListBox*>(GetDlgItem(IDC_MODELLE))->GetCurSel();
  CString text;
  if (sel >= 0 && sel < static_cast<int>(m_models.size())) {
    const vxArmaturenModell* m = m_models[static_cast<size_t>(sel)];
    text = L"DN";
    for (int i = 0; i < m->getArmaturCount(); ++i) {
      CString dn;
      // The comma precedes all but the first size: sizes 15 and 20 give "DN 15, 20".
      dn.Format(L"%s %d", i ? L"," : L"", m->getArmaturAt(i)->getDN());
      text += dn;
    }
    if (m_note) {
      ArmaturSelection entry;
      entry.nTyp = m->getArmaturenTyp();
      entry.sId = m->getKatalogId();
      text += m_note(entry);
    }
  }
  SetDlgItemText(IDC_GROESSEN, text);
  GetDlgItem(IDOK)->EnableWindow(sel >= 0);
}

void CArmaturAuswahlDlg::OnOK() {
  const int sel = static_cast<CListBox*>(GetDlgItem(IDC_MODELLE))->GetCurSel();
  // Returning without the base call keeps the dialog open.
  if (sel < 0 || sel >= static_cast<int>(m_models.size())) return;
  m_pGewaehlt = m_models[static_cast<size_t>(sel)];
  // The caller's flag is written only on OK, so cancelling leaves it unchanged.
  if (m_pAlle) *m_pAlle = IsDlgButtonChecked(IDC_ALLE) == BST_CHECKED ? 1 : 0;
  CDialogExt::OnOK();
}

bool RnArmaturContainer::selectLocalArmatur(CWnd* parent, int typ, ARMATUR& ref, bool,
                                            const std::function<void()>& saver) {
  std::vector<vxArmaturenModell*> models;
  for (auto* m : m_katalog)
    if (m->getArmaturenTyp() == typ) models.push_back(m);
  CArmaturAuswahlDlg dlg(models, getArmaturenModell(ref), parent);
  if (dlg.DoModal() != IDOK || !dlg.getModell()) return false;
  vxArmaturenModell* chosen = dlg.getModell();
  // The search works on a copy; ref stays untouched on the failing return below.
  ARMATUR r = ref;
  // The predicate accepts every valve, so only the search's own criteria decide.
  if (!findIn({chosen}, typ, r, false, [](const vxArmatur&, int&) { return true; })) {
    // No size as large as asked: the model's largest.
    const vxArmatur* last = chosen->getArmaturAt(chosen->getArmaturCount() - 1);
    if (!last) return false;
    r.nId = last->getId();
    r.nDN = last->getDN();
    r.nTyp = typ;
    r.nEinstellung = -1;
  }
  r.nLokal = 1;
  ref = r;
  // Runs after ref is assigned, so a saver that looks at ref finds the new choice.
  if (saver) saver();
  return true;
}
