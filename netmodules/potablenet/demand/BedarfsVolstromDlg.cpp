// The hot-water demand dialog and its two pages.
#include "demand/BedarfsVolstromDlg.h"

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

namespace {
// Input limits for DoDataExchange(): the period is checked in minutes although CTWEDaten keeps it
// in hours, so 10 min is the smallest entry and reaches the record as about 0.167 h.
constexpr double kMaxN = 10000000.0;
constexpr double kMinPeriod = 10.0;  // min
constexpr double kMaxPeriod = 10000.0;
constexpr double k60C = 333.15;  // K
constexpr double k55C = 328.15;

CString Fixed(double v) {
  CString text;
  text.Format(L"%f", v);
  return text;
}
}  // namespace

// Evaluates a · sum^b − c with the building type's coefficients; types without a row, such as 7,
// return the sum unchanged. Small sums leave the curve's useful range, hence the clamp: type 2
// gives 0.53 l/s for 1 l/s, but a negative value for 0.01 l/s, which becomes 0. Type 9 gives about
// 0.153 for 0.15 l/s and is held to 0.15.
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
  // A sum of 0 or less skips the power, and the upper limit max(sum, 0) keeps the clamp's bounds
  // in order even for a negative sum.
  const double vs = sum > 0.0 ? k.a * std::pow(sum, k.b) - k.c : 0.0;
  return std::clamp(vs, 0.0, std::max(sum, 0.0));
}

// ---- DIN 4708 page

CTWEDatenDlg::CTWEDatenDlg(CTWEDaten& data, int helpId, bool allowVdi6003)
    : CDialogExt(IDD, nullptr), m_data(data), m_helpId(helpId), m_allowVdi6003(allowVdi6003) {}

BOOL CTWEDatenDlg::CreatePage(CWnd* frame) {
  CDialogTemplate t(IDD, L"", 260, 120, WS_CHILD);
  t.LText(0, L"Bedarfskennzahl N", CRect(7, 9, 100, 19))
      .EditText(IDC_N, CRect(102, 7, 170, 19))
      .LText(0, L"Bedarfszeitraum", CRect(7, 27, 100, 37))
      .EditText(IDC_PERIOD, CRect(102, 25, 170, 37))
      .LText(0, L"min", CRect(172, 27, 200, 37))
      .LText(0, L"Bedarfsvolumenstrom", CRect(7, 45, 100, 55))
      .LText(IDC_FLOW, L"", CRect(102, 45, 250, 55));
  return CreateIndirect(t, frame);
}

BOOL CTWEDatenDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  UpdateData(FALSE);
  return TRUE;
}

// Serves both directions: UpdateData(FALSE) fills the page from the record, UpdateData(TRUE)
// checks the entries and writes them back. N is shown with two decimals and the period in whole
// minutes.
void CTWEDatenDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  double n = std::round(m_data.getBedarfskennzahl() * 100.0) / 100.0;
  double period = std::round(m_data.bedarfszeitraum * 60.0);
  DDX_Text(pDX, IDC_N, n);
  // Each range check directly follows the exchange of its own field, as MFC needs it to put the
  // focus on the wrong entry. A failed check leaves the function by exception, so nothing below it
  // runs and the record stays as it was.
  DDV_MinMaxDouble(pDX, n, 0.0, kMaxN);
  DDX_Text(pDX, IDC_PERIOD, period);
  DDV_MinMaxDouble(pDX, period, kMinPeriod, kMaxPeriod);
  if (pDX->m_bSaveAndValidate) {
    bool changed = false;
    // Compared at display precision, so that OK without an edit does not replace the stored value
    // by its rounded one: a stored N of 1.234 shows as 1.23, both sides round to 123, and 1.234
    // stays.
    if (std::round(period) != std::round(m_data.bedarfszeitraum * 60.0)) {
      m_data.bedarfszeitraum = static_cast<float>(period / 60.0);
      changed = true;
    }
    if (std::round(n * 100.0) != std::round(m_data.getBedarfskennzahl() * 100.0)) {
      // An N of 0 is handed over as -1, so the setter receives either a positive number or -1.
      m_data.setBedarfskennzahl(n > 0.0 ? static_cast<float>(n) : -1.0f);
      changed = true;
    }
    // Runs once, after both values are in place, so the result never rests on a new period with an
    // old N.
    if (changed) m_data.recalculate();
  } else {
    // The record's flow is per minute, while the unit conversion starts from l/s.
    const double flowLs = m_data.getBedarfsvolumenstrom() / 60.0;
    SetDlgItemText(IDC_FLOW, L": " + vxUnits::base2TargetString(flowLs, usVolumenStrom_ls()) + L" " +
                                 vxUnits::getUnitLabel(usVolumenStrom_ls()));
  }
}

// ---- VDI 6003 page

BEGIN_MESSAGE_MAP(VDI6003DatenDlg, CDialogExt)
ON_CBN_SELCHANGE(VDI6003DatenDlg::IDC_KOMFORT, &VDI6003DatenDlg::OnSelection)
ON_CBN_SELCHANGE(VDI6003DatenDlg::IDC_GEBAEUDE, &VDI6003DatenDlg::OnSelection)
END_MESSAGE_MAP()

VDI6003DatenDlg::VDI6003DatenDlg(int helpId) : CDialogExt(IDD, nullptr), m_helpId(helpId) {}

BOOL VDI6003DatenDlg::CreatePage(CWnd* frame) {
  CDialogTemplate t(IDD, L"", 260, 120, WS_CHILD);
  t.LText(0, L"Komfortstufe", CRect(7, 9, 100, 19))
      .ComboBox(IDC_KOMFORT, CRect(102, 7, 250, 60))
      .LText(0, L"Gebäudeart", CRect(7, 27, 100, 37))
      .ComboBox(IDC_GEBAEUDE, CRect(102, 25, 250, 90))
      .LText(0, L"Bedarfsvolumenstrom", CRect(7, 45, 100, 55))
      .EditText(IDC_FLOW, CRect(102, 43, 200, 55), ES_READONLY)
      .LText(0, L"Wärmebedarf", CRect(7, 63, 100, 73))
      .EditText(IDC_HEAT, CRect(102, 61, 200, 73), ES_READONLY);
  return CreateIndirect(t, frame);
}

BOOL VDI6003DatenDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  auto* comfort = static_cast<CComboBox*>(GetDlgItem(IDC_KOMFORT));
  // The levels must stay in ascending order, because the selection works by position: level 1 is
  // entry 0 here, and OnSelection() adds 1 to get back.
  for (int level = 1; level <= 3; ++level) comfort->SetItemData(comfort->AddString(GetKomfortstufeText(level)), level);
  comfort->SetCurSel(komfort - 1);
  auto* building = static_cast<CComboBox*>(GetDlgItem(IDC_GEBAEUDE));
  static const struct {
    int type;
    const wchar_t* name;
  } kTypes[] = {{2, L"Büro- und Verwaltungsgebäude"},
                {3, L"Hotelbetrieb"},
                {5, L"Krankenhaus (Bettenstation)"},
                {6, L"Schule"},
                {9, L"Seniorenheim"},
                {8, L"Sondergebäude"},
                {7, L"Sondergebäude (prozentuale Gleichzeitigkeit)"}};
  for (const auto& k : kTypes) {
    const int at = building->AddString(Translate(k.name));
    // The type codes do not follow the list order, so each entry carries its code as item data,
    // and OnSelection() reads that instead of the position.
    building->SetItemData(at, k.type);
    if (k.type == gebaeudetyp) building->SetCurSel(at);
  }
  recompute();
  return TRUE;
}

void VDI6003DatenDlg::OnSelection() {
  auto* comfort = static_cast<CComboBox*>(GetDlgItem(IDC_KOMFORT));
  auto* building = static_cast<CComboBox*>(GetDlgItem(IDC_GEBAEUDE));
  // A list without a selection reports a negative position; the previous level or type then stays
  // in force.
  if (comfort->GetCurSel() >= 0) komfort = comfort->GetCurSel() + 1;
  if (building->GetCurSel() >= 0) gebaeudetyp = static_cast<int>(building->GetItemData(building->GetCurSel()));
  recompute();
}

// Adds count times flow per minute at the chosen level and turns it into l/s: 3 taps of 6 l/min
// give 0.3 l/s, which building type 2 reduces to about 0.25 l/s. Negative counts add nothing, and
// a level outside 1 to 3 gives a sum of 0.
void VDI6003DatenDlg::recompute() {
  double sum = 0.0;
  for (const Zapfstelle& tap : m_data.getZapfstellen()) {
    const double perMinute = komfort == 1 ? tap.stufe1 : komfort == 2 ? tap.stufe2 : komfort == 3 ? tap.stufe3 : 0.0;
    sum += (tap.anzahl > 0 ? tap.anzahl : 0) * perMinute / 60.0;
  }
  m_flow = Vdi6003Spitzendurchfluss(sum, gebaeudetyp);
  show();
}

void VDI6003DatenDlg::show() {
  // Without a window only the display is skipped; recompute() has already stored the flow for
  // demandFlow().
  if (!m_hWnd) return;
  // The factor 0.001 turns l/s into m³/s; the heat is that of cooling this flow by 5 K, from 60 °C
  // to 55 °C.
  const double heat = GetWasserDichte(k60C) * GetWasserWaermekapazitaet(k60C) * (m_flow * 0.001) * (k60C - k55C);
  SetDlgItemText(IDC_FLOW, Fixed(m_flow));
  SetDlgItemText(IDC_HEAT, Fixed(heat));
}

// ---- the frame

BEGIN_MESSAGE_MAP(BedarfsVolstromMainDlg, CDialogExt)
ON_BN_CLICKED(BedarfsVolstromMainDlg::IDC_HELP_BUTTON, &BedarfsVolstromMainDlg::OnHelpButton)
ON_NOTIFY(TCN_SELCHANGE, BedarfsVolstromMainDlg::IDC_TAB, &BedarfsVolstromMainDlg::OnTabChange)
END_MESSAGE_MAP()

int& BedarfsVolstromMainDlg::SelectedTab() {
  // One value shared by all instances. It outlives the dialog, which lets showDemandDialog() ask
  // for the tab after the windows are gone; opening a dialog sets it back to 0.
  static int tab = 0;
  return tab;
}

// Only the page objects exist after construction; their windows are created in OnInitDialog(),
// when the frame can be their parent. The template has to be set before DoModal().
BedarfsVolstromMainDlg::BedarfsVolstromMainDlg(CWnd* parent, CTWEDaten& data, int helpId, bool allowVdi6003)
    : CDialogExt(IDD, parent),
      m_helpId(helpId),
      m_allowVdi6003(allowVdi6003),
      m_din(data, helpId, allowVdi6003),
      m_vdi(helpId) {
  constexpr int w = 290;
  CDialogTemplate t(IDD, L"Speichervolumen-/Bedarfsvolumenstromermittlung nach", w, 170);
  t.Tab(IDC_TAB, CRect(7, 7, w - 7, 142))
      .PushButton(IDC_HELP_BUTTON, L"Hilfe", CRect(7, 148, 60, 162))
      .DefPushButton(IDOK, L"OK", CRect(w - 120, 148, w - 65, 162))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(w - 62, 148, w - 7, 162));
  SetTemplate(t);
}

BOOL BedarfsVolstromMainDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  // The help topic also selects the wording: the demand-flow topic gives the demand-flow titles,
  // any other the storage titles.
  const bool demand = m_helpId == kHelpBedarfsvolumenstrom;
  SetWindowText(Translate(demand ? L"Bedarfsvolumenstromermittlung nach" : L"Speichervolumenermittlung nach"));
  auto* tab = static_cast<CTabCtrl*>(GetDlgItem(IDC_TAB));
  tab->InsertItem(0, Translate(demand ? L"DIN 4708 (Wohngebäude)" : L"DIN 4708"));
  if (m_allowVdi6003) tab->InsertItem(1, Translate(L"VDI 6003 (andere Gebäude)"));
  CRect r;
  // The tab control's rectangle comes in screen coordinates, but the pages are children of the
  // frame, so it is converted first. AdjustRect(FALSE) then cuts it down to the area below the
  // tabs, which both pages share.
  tab->GetWindowRect(&r);
  ScreenToClient(&r);
  tab->AdjustRect(FALSE, &r);
  m_din.CreatePage(this);
  m_din.MoveWindow(&r);
  // This page is created even when VDI 6003 is not allowed; it then stays hidden, as there is no
  // tab for it and OnTabChange() falls back to page 0.
  m_vdi.CreatePage(this);
  m_vdi.MoveWindow(&r);
  tab->SetCurSel(0);
  // SetCurSel() sends no TCN_SELCHANGE, so the first page has to be shown explicitly.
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
  // Only the DIN page needs checking, and only when it is in front; a rejected entry keeps the
  // dialog open. With the VDI page in front, edits on the DIN page are not written to the record.
  if (SelectedTab() == 0 && !m_din.UpdateData(TRUE)) return;
  CDialogExt::OnOK();
}

// Writes demandFlow, in l/min, only after OK; on any other result the caller's value stays
// untouched.
INT_PTR CTWEDaten::showDemandDialog(CWnd* parent, bool allowVdi6003, int helpId, double& demandFlow) {
  BedarfsVolstromMainDlg dlg(parent, *this, helpId, allowVdi6003);
  const INT_PTR result = dlg.DoModal();
  if (result != IDOK) return result;
  // The VDI data are saved after every OK where that page is allowed, also when the DIN tab
  // supplies the flow.
  if (allowVdi6003) dlg.vdiPage().data().save();
  if (BedarfsVolstromMainDlg::SelectedTab() == 1) {
    // The page works in l/s; times 60 brings it to the per-minute unit of
    // getBedarfsvolumenstrom(), so 0.25 l/s becomes 15 l/min.
    demandFlow = dlg.vdiPage().demandFlow() * 60.0;
  } else {
    demandFlow = getBedarfsvolumenstrom();
  }
  return result;
}
