// The consumer's demand settings page and its tab host.
#include "dialogs/demand/VerbraucherDlg.h"

#include "dialogs/demand/VerbraucherUsDlg.h"

#include <algorithm>
#include <cmath>

#include <afx/ui/controls.h>
#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <netframework/NetModule.h>

#include "ModuleText.h"
#include "netmodel/FittingServices.h"
#include "netmodel/TwVerbraucher.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetTexts.h"
#include "potablenet/PipeTypeTexts.h"
#include "potablenet/ValveHelpers.h"
#include "potablenet/Standards.h"

namespace {
constexpr double kMaxPressure = 1000000.0;  // Pa
constexpr double kMaxFlow = 1000.0;         // l/s
// Equals 0.0001 l/s. A flow that went through the text field and back may differ by rounding, and
// this keeps such a difference from counting as an entry.
constexpr double kFlowTolerance = 1e-7;     // m³/s
constexpr int32_t kFixtureWashbasin = 50800;
constexpr int32_t kFixtureWc = 50807;

// Negative values become 0, so that the table and valve values can be compared with std::max. NaN
// gives 0 too.
double Positive(double v) { return v > 0.0 ? v : 0.0; }

}  // namespace

// Copies the consumer's values into the working set that the page edits. The consumer's own fields
// keep a negative number for "not entered", while the table and valve values are cut off at 0.
void CVerbraucherEinstellung::load(const TwVerbraucher& consumer) {
  name = consumer.getDisplayName();
  // druck alone does not tell an entry from a fall-back: with a stored -1 it receives the
  // inherited pressure, and the flag stays false. anyEntered and acceptDruck rely on the flag.
  druckEingegeben = consumer.mindestfliessdruck >= 0.0f;
  druck = druckEingegeben ? consumer.mindestfliessdruck : static_cast<float>(consumer.getMindestfliessdruck());
  durchfluss[kKalt] = consumer.durchflussKalt;
  durchfluss[kWarm] = consumer.durchflussWarm;
  dauerdurchfluss[kKalt] = consumer.dauerdurchflussKalt;
  dauerdurchfluss[kWarm] = consumer.dauerdurchflussWarm;
  nennweite = consumer.nennweite;
  spitze = consumer.spitzendurchfluss;
  automatik = consumer.spitzeAutomatikErgebnis;
  anschluesse[kKalt] = consumer.anschluesseKalt;
  anschluesse[kWarm] = consumer.anschluesseWarm;
  spuelart = consumer.spuelart;
  fixtureType = consumer.getSubType();
  const TwVerbraucher::TecDaten& tec = consumer.getTecDaten();
  tabDurchfluss[kKalt] = Positive(tec.qkw);
  tabDurchfluss[kWarm] = Positive(tec.qww);
  tabDauer[kKalt] = Positive(tec.qkd);
  tabDauer[kWarm] = Positive(tec.qwd);
  armatur[kKalt] = Positive(consumer.armaturBetriebspunkt.kalt);
  armatur[kWarm] = Positive(consumer.armaturBetriebspunkt.warm);
  tabDruck = Positive(tec.pmn);
  tabDn = tec.dn > 0 ? tec.dn : 0;
  // The valve's size counts only when a valve is assigned and its size is positive; 0 lets
  // effectiveDn go on to the table.
  armaturDn = consumer.armaturId > 0 && consumer.armaturDn > 0 ? consumer.armaturDn : 0;
}

// Writes the edited fields back. druck is written without looking at druckEingegeben, so
// acceptDruck must have run before: it turns an untouched inherited pressure back into -1. The
// host's OnOK ensures this through UpdateData.
void CVerbraucherEinstellung::store(TwVerbraucher& consumer) const {
  // A name equal to the displayed one is not written, so the consumer's own name, which may be
  // empty after OnRename, stays as it is.
  if (name != consumer.getDisplayName()) consumer.setName(name);
  consumer.nennweite = nennweite;
  consumer.mindestfliessdruck = druck;
  consumer.durchflussKalt = durchfluss[kKalt];
  consumer.durchflussWarm = durchfluss[kWarm];
  consumer.dauerdurchflussKalt = dauerdurchfluss[kKalt];
  consumer.dauerdurchflussWarm = dauerdurchfluss[kWarm];
  consumer.spitzendurchfluss = static_cast<signed char>(spitze);
}

// Tells whether medium m uses the continuous flow instead of the design flow. With nothing entered
// (-1 and -1) it is the design flow; -1 and 0 gives continuous, since a continuous 0 counts as
// entered there; 0.00007 and 0 gives design, since beside a design flow the continuous one must be
// above 0.
bool CVerbraucherEinstellung::isDauerModus(int m) const {
  const bool designMode =
      (durchfluss[m] < 0 && dauerdurchfluss[m] < 0) || (durchfluss[m] >= 0 && dauerdurchfluss[m] <= 0);
  return !designMode;
}

// The flow in m³/s to show for the current mode: the entry if there is one, otherwise the
// fall-back. For the design flow that is the larger of table and valve: 0.00007 and 0.0001 give
// 0.0001.
double CVerbraucherEinstellung::shownFlow(int m) const {
  if (isDauerModus(m)) return dauerdurchfluss[m] >= 0 ? dauerdurchfluss[m] : tabDauer[m];
  return durchfluss[m] >= 0 ? durchfluss[m] : std::max(tabDurchfluss[m], armatur[m]);
}

// The first positive size wins: entry, then valve, then table. The result is 0 when none is known.
int CVerbraucherEinstellung::effectiveDn() const {
  if (nennweite > 0) return nennweite;
  if (armaturDn > 0) return armaturDn;
  return tabDn;
}

// Switches medium m between the two modes. Leaving continuous mode clears both flows, so an
// earlier design entry does not come back and the fall-back is shown.
void CVerbraucherEinstellung::toggleHundertProzent(int m) {
  if (isDauerModus(m)) {
    durchfluss[m] = dauerdurchfluss[m] = -1.0f;
    return;
  }
  // The continuous flow starts from the entered design flow, then the table's continuous flow,
  // then the table's design flow. With -1 entered, 0 continuous and 0.00007 design in the table it
  // becomes 0.00007. If all are 0 it becomes 0, which together with durchfluss -1 still means
  // continuous mode.
  double flow = durchfluss[m] > 0 ? durchfluss[m] : tabDauer[m];
  if (flow <= 0) flow = tabDurchfluss[m];
  dauerdurchfluss[m] = static_cast<float>(flow);
  durchfluss[m] = -1.0f;
}

// Returns pressure, flows and size to "not entered"; the name and the peak-flow choice are left
// alone.
void CVerbraucherEinstellung::reset() {
  druck = -1.0f;
  druckEingegeben = false;
  durchfluss[kKalt] = durchfluss[kWarm] = -1.0f;
  dauerdurchfluss[kKalt] = dauerdurchfluss[kWarm] = -1.0f;
  nennweite = -1;
}

// Enables the reset button. The pressure needs its flag as well, because after load an inherited
// value of 0 or more can stand in druck.
bool CVerbraucherEinstellung::anyEntered() const {
  return druck >= 0 && druckEingegeben
             ? true
             : durchfluss[kKalt] >= 0 || durchfluss[kWarm] >= 0 || dauerdurchfluss[kKalt] >= 0 ||
                   dauerdurchfluss[kWarm] >= 0 || nennweite >= 0;
}

// Takes a flow in l/s from the page into the field of the current mode. A fall-back left unchanged
// stays unset and so keeps following table and valve: with 0.07 l/s in the table, 0.07 stays -1
// and 0.1 is stored as 0.0001 m³/s. Once a flow is entered, each value is stored, even one equal
// to the table's.
void CVerbraucherEinstellung::acceptFlow(int m, double fieldLs) {
  const double flow = fieldLs * 0.001;
  if (isDauerModus(m)) {
    if (dauerdurchfluss[m] >= 0 || std::fabs(flow - tabDauer[m]) > kFlowTolerance)
      dauerdurchfluss[m] = static_cast<float>(flow);
  } else if (durchfluss[m] >= 0 || std::fabs(flow - std::max(tabDurchfluss[m], armatur[m])) > kFlowTolerance) {
    durchfluss[m] = static_cast<float>(flow);
  }
}

// Once entered, a pressure stays an entry, even if it is set back to the inherited value; reset
// undoes that.
void CVerbraucherEinstellung::acceptDruck(double fieldPa) {
  if (druckEingegeben) {
    druck = static_cast<float>(fieldPa);
    return;
  }
  // The shown fall-back (table or valve) left alone stays unset.
  const double inherited = druck >= 0 ? druck : tabDruck;
  // Both sides are compared in whole Pa: an inherited 100000.4 shown as 100000 counts as
  // unchanged, while 100001 becomes an entry.
  if (std::fabs(std::round(fieldPa) - std::round(inherited)) > 0.1) {
    druck = static_cast<float>(fieldPa);
    druckEingegeben = true;
  } else {
    druck = -1.0f;
  }
}

// A size equal to the effective one is not stored, so an inherited size stays inherited. After 20
// was entered over a table size of 15, typing 15 stores 15 as an entry.
void CVerbraucherEinstellung::acceptDn(int dn) {
  if (dn != effectiveDn()) nennweite = static_cast<int16_t>(dn);
}

bool CVerbraucherEinstellung::specialFlushing() const {
  return anschluesse[kWarm] >= 1 &&
         ((fixtureType == kFixtureWc && spuelart == 1) || (fixtureType == kFixtureWashbasin && spuelart == 4));
}

// A medium without connections is disabled if the other one has some; with no connections on
// either side both stay enabled. Special flushing disables the hot row but not the cold one.
bool CVerbraucherEinstellung::mediumEnabled(int m) const {
  const int other = 1 - m;
  if (anschluesse[m] == 0 && anschluesse[other] > 0) return false;
  return m == kKalt || !specialFlushing();
}

// ---- the page

BEGIN_MESSAGE_MAP(CVerbraucherEinstDlg, CDialogExt)
ON_BN_CLICKED(CVerbraucherEinstDlg::IDC_RENAME, &CVerbraucherEinstDlg::OnRename)
ON_BN_CLICKED(CVerbraucherEinstDlg::IDC_COLD_100, &CVerbraucherEinstDlg::OnColdHundred)
ON_BN_CLICKED(CVerbraucherEinstDlg::IDC_HOT_100, &CVerbraucherEinstDlg::OnHotHundred)
ON_BN_CLICKED(CVerbraucherEinstDlg::IDC_RESET, &CVerbraucherEinstDlg::OnReset)
ON_BN_CLICKED(CVerbraucherEinstDlg::IDC_NOT_CONSIDERED, &CVerbraucherEinstDlg::OnRadio)
ON_BN_CLICKED(CVerbraucherEinstDlg::IDC_CONSIDERED, &CVerbraucherEinstDlg::OnRadio)
ON_BN_CLICKED(CVerbraucherEinstDlg::IDC_AUTOMATIC, &CVerbraucherEinstDlg::OnRadio)
END_MESSAGE_MAP()

CVerbraucherEinstDlg::CVerbraucherEinstDlg(TwVerbraucher& consumer, CVerbraucherEinstellung& values)
    : CDialogExt(IDD, nullptr), m_consumer(consumer), m_values(values) {}

BOOL CVerbraucherEinstDlg::CreatePage(CWnd* host) {
  constexpr int w = 280;
  CDialogTemplate t(IDD, L"", w, 150, WS_CHILD);
  // The three radio buttons must stay consecutive and in this order, with WS_GROUP on the first:
  // DDX_Radio turns their position into spitze, 0 to 2, and ShowState takes 2 as automatic.
  t.LText(0, L"Bezeichnung", CRect(7, 7, 60, 17))
      .EditText(IDC_NAME, CRect(62, 5, w - 30, 17))
      .PushButton(IDC_RENAME, L"", CRect(w - 26, 5, w - 7, 17))
      .AutoRadioButton(IDC_NOT_CONSIDERED, L"nicht berücksichtigen", CRect(7, 22, 90, 32), WS_GROUP)
      .AutoRadioButton(IDC_CONSIDERED, L"berücksichtigen", CRect(92, 22, 170, 32))
      .AutoRadioButton(IDC_AUTOMATIC, L"automatisch", CRect(172, 22, w - 7, 32))
      .LText(0, L"Mindestfließdruck", CRect(7, 40, 100, 50))
      .EditText(IDC_PRESSURE, CRect(102, 38, 170, 50))
      .LText(IDC_PRESSURE_UNIT, L"", CRect(172, 40, 200, 50))
      .LText(IDC_COLD_LABEL, L"", CRect(7, 58, 100, 68))
      .ComboBox(IDC_COLD, CRect(102, 56, 170, 120), CBS_DROPDOWN)
      .LText(IDC_COLD_UNIT, L"", CRect(172, 58, 200, 68))
      .PushButton(IDC_COLD_100, L"100%", CRect(202, 56, 240, 68))
      .LText(IDC_HOT_LABEL, L"", CRect(7, 76, 100, 86))
      .ComboBox(IDC_HOT, CRect(102, 74, 170, 140), CBS_DROPDOWN)
      .LText(IDC_HOT_UNIT, L"", CRect(172, 76, 200, 86))
      .PushButton(IDC_HOT_100, L"100%", CRect(202, 74, 240, 86))
      .LText(0, L"Mindestanschluss", CRect(7, 94, 100, 104))
      .ComboBox(IDC_DN, CRect(102, 92, 170, 150), CBS_DROPDOWN)
      .PushButton(IDC_RESET, L"Reset", CRect(7, 128, 60, 142));
  return CreateIndirect(t, host);
}

BOOL CVerbraucherEinstDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  // The size list is filled before UpdateData(FALSE) writes the effective size into the same combo
  // box.
  FillDnComboBoxAllSystems(static_cast<CComboBox*>(GetDlgItem(IDC_DN)));
  UpdateData(FALSE);
  return TRUE;
}

void CVerbraucherEinstDlg::FillFlows() {
  FillDurchflussComboBox(static_cast<CComboBox*>(GetDlgItem(IDC_COLD)),
                         m_values.shownFlow(CVerbraucherEinstellung::kKalt) * 1000.0);
  FillDurchflussComboBox(static_cast<CComboBox*>(GetDlgItem(IDC_HOT)),
                         m_values.shownFlow(CVerbraucherEinstellung::kWarm) * 1000.0);
}

// Brings the enabling, labels and button states in line with m_values. It reads nothing from the
// controls, so a caller has to update m_values first.
void CVerbraucherEinstDlg::ShowState() {
  const int standard = GetCalculationStandard();
  const C1988Config* c = GetModuleSettings();
  static const UINT kRows[2][4] = {{IDC_COLD, IDC_COLD_100, IDC_COLD_UNIT, IDC_COLD_LABEL},
                                   {IDC_HOT, IDC_HOT_100, IDC_HOT_UNIT, IDC_HOT_LABEL}};
  for (int m = 0; m < 2; ++m) {
    for (UINT id : kRows[m]) GetDlgItem(id)->EnableWindow(m_values.mediumEnabled(m));
    CString label;
    if (!m_values.isDauerModus(m))
      label = Translate(L"Durchfluss");
    else
      label = Translate(standard == kStdSvgwW3 ? L"Spitzendurchfluss" : L"Dauerdurchfluss");
    CString medium;
    // The number of connections is shown from two upwards. The pipe type is m + 1, as the media
    // count from 0 here.
    if (m_values.anschluesse[m] >= 2)
      medium.Format(L" (%d x %s)", m_values.anschluesse[m], GetLeitungstypText(m + 1).GetString());
    else
      medium.Format(L" (%s)", GetLeitungstypText(m + 1).GetString());
    GetDlgItem(kRows[m][3])->SetWindowText(label + medium);
    // The 100% button is drawn as pressed while continuous mode is on; it is a plain push button
    // and holds no mode of its own.
    static_cast<CButton*>(GetDlgItem(kRows[m][1]))->SetState(m_values.isDauerModus(m));
  }
  CString automatic = Translate(L"@Spitzendurchfluss@automatisch");
  // The automatic decision is added only while that choice is selected and the network state is at
  // least 2.
  if (c && c->networkState >= 2 && m_values.spitze == 2) {
    CString decision;
    decision.Format(L" (%s)", Translate(m_values.automatik == 1 ? L"@Spitzendurchfluss@berücksichtigt"
                                                                : L"@Spitzendurchfluss@nicht berücksichtigt")
                                  .GetString());
    automatic += decision;
  }
  GetDlgItem(IDC_AUTOMATIC)->SetWindowText(automatic);
  GetDlgItem(IDC_RESET)->EnableWindow(m_values.anyEntered());
}

void CVerbraucherEinstDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_NAME, m_values.name);
  int radio = m_values.spitze;
  DDX_Radio(pDX, IDC_NOT_CONSIDERED, radio);
  // Pressure, flows and size go through local variables because the fields may show inherited
  // values. The accept methods then decide whether a value becomes an entry; binding the members
  // directly would store each fall-back.
  double pressure = m_values.druck >= 0 ? m_values.druck : m_values.tabDruck;
  vxUnits::ddx(pDX, IDC_PRESSURE, pressure, usFliessDruck_Pa(), IDC_PRESSURE_UNIT, 0.0, kMaxPressure);
  // The working set holds m³/s and the fields are based on l/s; acceptFlow converts back.
  double flows[2] = {m_values.shownFlow(0) * 1000.0, m_values.shownFlow(1) * 1000.0};
  vxUnits::ddx(pDX, IDC_COLD, flows[0], usVolumenStrom_ls(), IDC_COLD_UNIT, 0.0, kMaxFlow);
  vxUnits::ddx(pDX, IDC_HOT, flows[1], usVolumenStrom_ls(), IDC_HOT_UNIT, 0.0, kMaxFlow);
  CString dnText;
  if (!pDX->m_bSaveAndValidate) dnText = vxUnits::base2TargetString(m_values.effectiveDn(), usNormDurchmesser_DN());
  DDX_Text(pDX, IDC_DN, dnText);
  if (pDX->m_bSaveAndValidate) {
    m_values.spitze = radio;
    m_values.acceptDruck(pressure);
    m_values.acceptFlow(0, flows[0]);
    m_values.acceptFlow(1, flows[1]);
    double dn = 0;
    // Text that can't be converted leaves the size as it was. Rounding takes up conversion errors,
    // so 14.9999 becomes 15.
    if (vxUnits::targetString2Base(dnText, usNormDurchmesser_DN(), dn))
      m_values.acceptDn(static_cast<int>(std::lround(dn)));
  } else {
    ShowState();
  }
}

void CVerbraucherEinstDlg::OnRename() {
  // With the name cleared, getDisplayName gives the text for a consumer without a name of its own,
  // and the field shows that.
  m_consumer.setName(CString());
  m_values.name = m_consumer.getDisplayName();
  SetDlgItemText(IDC_NAME, m_values.name);
}

void CVerbraucherEinstDlg::Hundred(int medium) {
  // The fields must be read before the switch, since acceptFlow stores a flow under the mode that
  // is valid at that moment. If validation fails, the mode stays unchanged.
  if (!UpdateData(TRUE)) return;
  m_values.toggleHundertProzent(medium);
  FillFlows();
  UpdateData(FALSE);
}

void CVerbraucherEinstDlg::OnColdHundred() { Hundred(CVerbraucherEinstellung::kKalt); }
void CVerbraucherEinstDlg::OnHotHundred() { Hundred(CVerbraucherEinstellung::kWarm); }

void CVerbraucherEinstDlg::OnReset() {
  // The fields are not read first, because the pressure, flows and size typed there are discarded.
  m_values.reset();
  FillFlows();
  UpdateData(FALSE);
}

void CVerbraucherEinstDlg::OnRadio() {
  int radio = m_values.spitze;
  // Only the radio group is read. A full UpdateData(TRUE) would also validate the other fields and
  // could stop the click at a half-typed number.
  CDataExchange dx(this, TRUE);
  DDX_Radio(&dx, IDC_NOT_CONSIDERED, radio);
  m_values.spitze = radio;
  ShowState();
}

// ---- the host

BEGIN_MESSAGE_MAP(CVerbraucherMainDlg, CDialogExt)
ON_NOTIFY(TCN_SELCHANGE, CVerbraucherMainDlg::IDC_TAB, &CVerbraucherMainDlg::OnTabChange)
END_MESSAGE_MAP()

CVerbraucherMainDlg::CVerbraucherMainDlg(CWnd* parent, TwVerbraucher& consumer)
    : CDialogExt(IDD, parent), m_consumer(consumer), m_page(consumer, m_values), m_spPage(consumer, m_spValues) {
  m_values.load(consumer);
  m_spValues.load(consumer);
  // The flushing page's design flows: the settings page's flows of the current mode, in l/s.
  for (int m = 0; m < 2; ++m) m_spValues.designFlowLs[m] = m_values.shownFlow(m) * 1000.0;
  constexpr int w = 300;
  CDialogTemplate t(IDD, L"Technische Daten", w, 200);
  t.Tab(IDC_TAB, CRect(7, 7, w - 7, 172))
      .DefPushButton(IDOK, L"OK", CRect(w - 120, 178, w - 65, 192))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(w - 62, 178, w - 7, 192));
  SetTemplate(t);
}

BOOL CVerbraucherMainDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  SetWindowText(Translate(L"Technische Daten"));
  auto* tab = static_cast<CTabCtrl*>(GetDlgItem(IDC_TAB));
  tab->InsertItem(0, Translate(L"Einstellung dieser Entnahmestelle"));
  tab->InsertItem(1, Translate(L"Spüleinstellungen"));
  tab->SetCurSel(0);
  // Both pages are created at once and later just shown or hidden, so entries survive a tab change
  // and OnOK can read both.
  m_page.CreatePage(this);
  m_spPage.CreatePage(this);
  CRect r;
  // The tab's rectangle comes in screen coordinates and is converted to the host's, because the
  // pages are the host's children. AdjustRect then reduces it to the area below the tabs.
  tab->GetWindowRect(&r);
  ScreenToClient(&r);
  tab->AdjustRect(FALSE, &r);
  m_page.MoveWindow(&r);
  m_spPage.MoveWindow(&r);
  m_page.ShowWindow(SW_SHOW);
  m_spPage.ShowWindow(SW_HIDE);
  return TRUE;
}

void CVerbraucherMainDlg::OnTabChange(NMHDR* /*hdr*/, LRESULT* result) {
  const bool flushing = static_cast<CTabCtrl*>(GetDlgItem(IDC_TAB))->GetCurSel() == 1;
  m_page.ShowWindow(flushing ? SW_HIDE : SW_SHOW);
  m_spPage.ShowWindow(flushing ? SW_SHOW : SW_HIDE);
  if (flushing) m_spPage.ShowData();
  *result = 0;
}

void CVerbraucherMainDlg::OnOK() {
  // Both pages have to pass before either is stored, so a rejected field on one page does not
  // leave the consumer with the other page's values.
  if (!m_page.UpdateData(TRUE) || !m_spPage.UpdateData(TRUE)) return;
  m_values.store(m_consumer);
  m_spValues.store(m_consumer);
  CDialogExt::OnOK();
}

// US standards use their own dialog, so the tab host and its pages serve the remaining standards.
INT_PTR ShowVerbraucherDialog(CWnd* parent, TwVerbraucher& consumer) {
  if (IsUsNorm(GetCalculationStandard())) return ShowVerbraucherUsDialog(parent, consumer);
  CVerbraucherMainDlg dlg(parent, consumer);
  return dlg.DoModal();
}
