// The shared part of the catalogue valves' dialogs.
#include "netmodel/HzArmaturDlg.h"

#include <vector>

#include <afx/ui/dialog.h>
#include <vdiparts/HzArmaturContainer.h>
#include <vdiparts/vdipartsWrapper.h>

#include "heatnet/HzKonfiguration.h"

// Gives the dialogs of catalogue valves their common behaviour: choosing a valve, resetting it,
// showing its curves and picking a nominal width. The state they share is m_armatur, the dialog's
// working reference into the catalogue. Handlers that change it first save the typed input with
// UpdateData(TRUE), stop if that fails, and finish with refreshControls, which redraws everything
// that depends on the reference. Derived dialogs provide the valve type and the reset, and add
// their own fields in fillFromArmatur.
void FillHzNennweiteCombo(CComboBox* combo, const ARMATUR& ref) {
  if (!combo) return;
  combo->ResetContent();
  std::vector<int> dns;
  HzArmaturContainer::instance().getNennweitenFromArmatur(ref, dns);
  for (int dn : dns) {
    CString text;
    text.Format(L"DN %d", dn);
    const int i = combo->AddString(text);
    // The bare number is kept as item data so that OnNennweite need not parse "DN 50". The index
    // comes from AddString because a sorting combo box may insert the entry anywhere.
    combo->SetItemData(i, static_cast<DWORD_PTR>(dn));
    if (dn == ref.nDN) combo->SetCurSel(i);
  }
}

void ShowHzArmaturInfo(CWnd* parent, const ARMATUR& ref) {
  const vxVDIArmaturen::vxArmaturenModell* m = HzArmaturContainer::instance().getArmaturenModell(ref);
  // Without a model, or with a model that has no valves, there are no curves to show and the call
  // ends silently.
  if (!m || m->getArmaturCount() == 0) return;
  if (vdipartsWrapper* tool = getvdipartsInstance()) tool->showArmaturKennlinien(parent, m, ref.nDN, 0, 0);
}

// A key of 0 stands for the dialog id itself. Dialogs that need a different key pass their own.
CHzArmaturDlg::CHzArmaturDlg(UINT idd, vxNetBauteil* component, CWnd* parent, UINT key)
    : CBauteilDialog(idd, component, key != 0 ? key : idd, parent) {}

BEGIN_MESSAGE_MAP(CHzArmaturDlg, CBauteilDialog)
ON_CBN_SELCHANGE(CHzArmaturDlg::IDC_NENNWEITE, &CHzArmaturDlg::OnNennweite)
ON_BN_CLICKED(CHzArmaturDlg::IDC_WAEHLEN, &CHzArmaturDlg::OnWaehlen)
ON_BN_CLICKED(CHzArmaturDlg::IDC_ZURUECKSETZEN, &CHzArmaturDlg::OnZuruecksetzen)
ON_BN_CLICKED(CHzArmaturDlg::IDC_INFO, &CHzArmaturDlg::OnInfo)
ON_BN_CLICKED(CHzArmaturDlg::IDC_FEST, &CHzArmaturDlg::OnTakeAndShow)
END_MESSAGE_MAP()

BOOL CHzArmaturDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  fillFromArmatur();
  return TRUE;
}

void CHzArmaturDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_FEST, m_fest);
}

void CHzArmaturDlg::refreshControls() {
  CBauteilDialog::refreshControls();
  fillFromArmatur();
}

bool CHzArmaturDlg::hasModelValves() const {
  const vxVDIArmaturen::vxArmaturenModell* m = HzArmaturContainer::instance().getArmaturenModell(m_armatur);
  return m && m->getArmaturCount() > 0;
}

// An id that is absent from the template is ignored, so a derived dialog may leave out controls
// that the shared code addresses.
void CHzArmaturDlg::enableControl(UINT id, bool on) {
  if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(on ? TRUE : FALSE);
}

void CHzArmaturDlg::fillFromArmatur() {
  HzArmaturContainer& c = HzArmaturContainer::instance();
  // Stays empty when the reference leads to no model with valves, which clears the name of a
  // previously shown valve.
  CString model;
  if (hasModelValves())
    model.Format(L"%s %s %s", c.getManufacturer(m_armatur).GetString(), c.getModelType(m_armatur).GetString(),
                 c.getAusfuehrung(m_armatur).GetString());
  SetDlgItemText(IDC_MODELL, model);
  FillHzNennweiteCombo(static_cast<CComboBox*>(GetDlgItem(IDC_NENNWEITE)), m_armatur);
  enableControl(IDC_NENNWEITE, m_armatur.nId > 0 && m_armatur.nDN > 0);
  // Exactly one of the two buttons is enabled: with nLokal at 1 the choice can only be reset, with
  // any other value only a new valve can be chosen.
  enableControl(IDC_ZURUECKSETZEN, m_armatur.nLokal == 1);
  enableControl(IDC_WAEHLEN, m_armatur.nLokal != 1);
  enableControl(IDC_INFO, hasModelValves());
}

void CHzArmaturDlg::OnNennweite() {
  if (!UpdateData(TRUE)) return;
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_NENNWEITE));
  const int i = combo ? combo->GetCurSel() : -1;
  // An index of -1 means that nothing is selected. A width picked by hand is also marked as fixed,
  // so the checkbox turns on without a click.
  if (i >= 0 && static_cast<int>(combo->GetItemData(i)) >= 0) {
    m_armatur.nDN = static_cast<int>(combo->GetItemData(i));
    m_fest = TRUE;
  }
  refreshControls();
}

bool ChooseHzLocalArmatur(CWnd* parent, int typ, ARMATUR& ref) {
  const CHzKonfiguration* config = GetHzKonfiguration();
  // The selection runs on a copy, so a cancelled or invalid choice leaves the caller's reference
  // untouched. Picking the id that is already set counts as no change and returns false too.
  ARMATUR copy = ref;
  if (!HzArmaturContainer::instance().selectLocalArmatur(parent, typ, copy, config && config->useAllValves) ||
      copy.nId <= 0 || copy.nId == ref.nId)
    return false;
  ref = copy;
  return true;
}

void AddHzValueRow(CDialogTemplate& t, const wchar_t* label, UINT id, const wchar_t* unit, int x, int y, int labelWidth,
                   int editWidth, int unitWidth, DWORD style) {
  // The columns follow from the widths with gaps of 4: x 14, label 96 and edit 66 put the edit
  // field at 114 to 180 and the unit at 184.
  const int edit = x + labelWidth + 4;
  t.LText(IDC_STATIC, label, CRect(x, y + 2, x + labelWidth, y + 12))
      .EditText(id, CRect(edit, y, edit + editWidth, y + 12), style);
  if (unit) t.LText(IDC_STATIC, unit, CRect(edit + editWidth + 4, y + 2, edit + editWidth + 4 + unitWidth, y + 12));
}

void CHzArmaturDlg::OnWaehlen() {
  if (!UpdateData(TRUE)) return;
  ChooseHzLocalArmatur(this, valveType(), m_armatur);
  refreshControls();
}

void CHzArmaturDlg::OnZuruecksetzen() {
  if (!UpdateData(TRUE)) return;
  resetArmatur();
  refreshControls();
}

void CHzArmaturDlg::OnInfo() {
  if (!UpdateData(TRUE)) return;
  ShowHzArmaturInfo(this, m_armatur);
  refreshControls();
}

void CHzArmaturDlg::OnTakeAndShow() { takeAndRefresh(); }
