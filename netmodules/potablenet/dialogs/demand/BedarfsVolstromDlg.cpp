// The hot-water demand dialog and its two pages.
#include "dialogs/demand/BedarfsVolstromDlg.h"

#include <algorithm>
#include <cmath>

#include <afx/ui/controls.h>
#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/NetModule.h>

#include "ModuleText.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "potablenet/WaterProperties.h"

// Runs the tab frame around the two demand pages and hands back the demand flow they determine.
// Both pages are created as children of the frame and overlap in the tab's area, and showTab makes
// one visible and records it in SelectedTab. That function-local static is shared by all frames,
// so showDemandDialog can read it after the modal loop to choose which page supplies the flow.
double Vdi6003Spitzendurchfluss(double sum, int buildingType) {
  struct Coefficients {
    double a, b, c;
  };
  Coefficients k{0, 0, 0};
  switch (buildingType) {
    case 2:
    case 6: k = {0.91, 0.31, 0.38}; break;
    case 3: k = {0.70, 0.48, 0.13}; break;
    case 5: k = {0.75, 0.44, 0.18}; break;
    case 8: k = {1.48, 0.19, 0.94}; break;
    case 9: k = {1.40, 0.14, 0.92}; break;
    default: return sum;
  }
  // For type 2 and a total of 2.0 l/s this gives 0.91 * 2^0.31 - 0.38, about 0.75 l/s.
  const double vs = sum > 0.0 ? k.a * std::pow(sum, k.b) - k.c : 0.0;
  // Small totals leave the useful part of the curve: type 3 at 0.1 l/s yields about 0.102 and is
  // cut to 0.1. The inner max keeps the upper bound from falling below the lower one, which
  // std::clamp requires.
  return std::clamp(vs, 0.0, std::max(sum, 0.0));
}

// ---- the frame

BEGIN_MESSAGE_MAP(BedarfsVolstromMainDlg, CDialogExt)
ON_BN_CLICKED(BedarfsVolstromMainDlg::IDC_HELP_BUTTON, &BedarfsVolstromMainDlg::OnHelpButton)
ON_NOTIFY(TCN_SELCHANGE, BedarfsVolstromMainDlg::IDC_TAB, &BedarfsVolstromMainDlg::OnTabChange)
END_MESSAGE_MAP()

int& BedarfsVolstromMainDlg::SelectedTab() {
  static int tab = 0;
  return tab;
}

BedarfsVolstromMainDlg::BedarfsVolstromMainDlg(CWnd* parent, CTWEDaten& data, int helpId, bool allowVdi6003)
    : CDialogExt(IDD, parent),
      m_helpId(helpId),
      m_allowVdi6003(allowVdi6003),
      m_din(&data, helpId, allowVdi6003),
      m_vdi(helpId) {
  constexpr int w = 290;
  CDialogTemplate t(IDD, L"Speichervolumen-/Bedarfsvolumenstromermittlung nach", w, 170);
  t.Tab(IDC_TAB, CRect(7, 7, w - 7, 142))
      .PushButton(IDC_HELP_BUTTON, L"Hilfe", CRect(7, 148, 60, 162))
      .DefPushButton(IDOK, L"OK", CRect(w - 120, 148, w - 65, 162))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(w - 62, 148, w - 7, 162));
  SetTemplate(t);
  m_din.showDemandFlow(helpId == kHelpBedarfsvolumenstrom);
}

BOOL BedarfsVolstromMainDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  const bool demand = m_helpId == kHelpBedarfsvolumenstrom;
  SetWindowText(Translate(demand ? L"Bedarfsvolumenstromermittlung nach" : L"Speichervolumenermittlung nach"));
  auto* tab = static_cast<CTabCtrl*>(GetDlgItem(IDC_TAB));
  tab->InsertItem(0, Translate(demand ? L"DIN 4708 (Wohngebäude)" : L"DIN 4708"));
  if (m_allowVdi6003) tab->InsertItem(1, Translate(L"VDI 6003 (andere Gebäude)"));
  CRect r;
  tab->GetWindowRect(&r);
  ScreenToClient(&r);
  // The rectangle is already in frame coordinates, since the pages are children of the frame and
  // not of the tab control.
  tab->AdjustRect(FALSE, &r);
  m_din.CreatePage(this);
  m_din.MoveWindow(&r);
  m_vdi.CreatePage(this);
  m_vdi.MoveWindow(&r);
  tab->SetCurSel(0);
  showTab(0);
  return TRUE;
}

void BedarfsVolstromMainDlg::showTab(int tab) {
  SelectedTab() = tab;
  m_din.ShowWindow(tab == 0 ? SW_SHOW : SW_HIDE);
  m_vdi.ShowWindow(tab == 1 ? SW_SHOW : SW_HIDE);
}

void BedarfsVolstromMainDlg::OnTabChange(NMHDR*, LRESULT* result) {
  const int tab = static_cast<CTabCtrl*>(GetDlgItem(IDC_TAB))->GetCurSel();
  showTab(tab == 1 && m_allowVdi6003 ? 1 : 0);
  *result = 0;
}

void BedarfsVolstromMainDlg::OnHelpButton() {
  if (CADWrapper* cad = CadInterface::Get()) cad->openHelpTopic(m_helpId);
}

void BedarfsVolstromMainDlg::OnOK() {
  // A value that fails the page's range check keeps the dialog open.
  if (SelectedTab() == 0 && !m_din.UpdateData(TRUE)) return;
  CDialogExt::OnOK();
}

INT_PTR CTWEDaten::showDemandDialog(CWnd* parent, bool allowVdi6003, int helpId, double& demandFlow) {
  BedarfsVolstromMainDlg dlg(parent, *this, helpId, allowVdi6003);
  const INT_PTR result = dlg.DoModal();
  if (result != IDOK) return result;
  // The tapping point counts are saved even when the DIN tab supplies the result.
  if (allowVdi6003) dlg.vdiPage().data().save();
  if (BedarfsVolstromMainDlg::SelectedTab() == 1) {
    // The caller gets l/min from either page, so 0.75 l/s becomes 45.
    demandFlow = dlg.vdiPage().demandFlow() * 60.0;
  } else {
    demandFlow = getBedarfsvolumenstrom();
  }
  return result;
}
