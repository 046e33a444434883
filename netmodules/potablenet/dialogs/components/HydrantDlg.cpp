// The hydrant's property dialog.
#include "netmodel/HydrantDlg.h"

#include <cmath>

#include <corebase/Translation.h>
#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/UnitFactors.h>
#include <vdiparts/ArmaturContainer.h>

#include "ModuleText.h"
#include "netmodel/TwHydrant.h"
#include "netmodel/UsDlgs.h"
#include "potablenet/C1988Config.h"

namespace {

constexpr double kHydDlgMaxPressure = 1e10;  // Pa
constexpr double kHydDlgMaxFlow = 1000.0;    // l/s
constexpr int kHydDlgMaxDn = 1000;
// One tolerance serves pressure in Pa and flow in m³/s; for flow it equals 0.01 l/s, and smaller
// changes do not count as an entry.
constexpr double kHydDlgTolerance = 0.00001;

}  // namespace

// The dialog keeps two versions of each number: the entered one, negative when the user set
// nothing, and the shown one, which falls back to the table or connection value. DoDataExchange
// derives the shown values on filling and decides on saving which become entered;
// ShowHydrantDialog carries the entered ones between dialog and hydrant. The button handlers end
// with UpdateData(FALSE), which also renews the info text, read-only states and fonts.
BEGIN_MESSAGE_MAP(CHydrantDlg, CBauteilDialog)
ON_BN_CLICKED(CHydrantDlg::IDC_RESET, &CHydrantDlg::OnReset)
ON_BN_CLICKED(CHydrantDlg::IDC_ARMATUR_WAEHLEN, &CHydrantDlg::OnArmaturWaehlen)
ON_BN_CLICKED(CHydrantDlg::IDC_ZURUECKSETZEN, &CHydrantDlg::OnZuruecksetzen)
END_MESSAGE_MAP()

CHydrantDlg::CHydrantDlg(TwHydrant* hydrant, CWnd* parent) : CBauteilDialog(IDD, hydrant, 8007, parent) {
  constexpr int w = 250;
  CDialogTemplate t(IDD, L"Hydrant", w, 206);
  AddNameRow(t, 7, w);
  // The order of the radio buttons defines m_consideration: 0 pressure only, 1 pressure and flow,
  // 2 not considered. DDX_Radio counts up to the next WS_GROUP control, so the WS_GROUP on
  // IDC_ARMATUR_WAEHLEN has to stay.
  t.AutoRadioButton(IDC_MIT_MINDESTDRUCK, L"Berücksichtigung mit Mindestfließdruck", CRect(7, 26, w - 7, 36), WS_GROUP)
      .AutoRadioButton(IDC_MIT_FLOW, L"Berücksichtigung mit Mindestfließdruck und Löschwasserdurchfluss",
                       CRect(7, 39, w - 7, 49))
      .AutoRadioButton(IDC_NICHT, L"nicht berücksichtigen", CRect(7, 52, w - 7, 62))
      .PushButton(IDC_ARMATUR_WAEHLEN, L"Armatur wählen...", CRect(7, 68, 100, 82), WS_GROUP)
      .PushButton(IDC_ZURUECKSETZEN, L"Zurücksetzen", CRect(104, 68, 190, 82))
      .LText(IDC_INFO, L"Info", CRect(7, 86, w - 7, 120))
      .LText(IDC_PRESSURE_LABEL, L"Mindestfließdruck", CRect(7, 126, 118, 136))
      .EditText(IDC_PRESSURE, CRect(120, 124, 190, 136), WS_BORDER | WS_TABSTOP)
      .LText(IDC_PRESSURE_UNIT, L"", CRect(194, 126, w - 7, 136), SS_NOTIFY)
      .LText(IDC_FLOW_LABEL, L"Durchfluss Löschwasser", CRect(7, 141, 118, 151))
      .EditText(IDC_FLOW, CRect(120, 139, 190, 151), WS_BORDER | WS_TABSTOP)
      .LText(IDC_FLOW_UNIT, L"", CRect(194, 141, w - 7, 151), SS_NOTIFY)
      .LText(IDC_STATIC, L"Mindestnennweite", CRect(7, 156, 118, 166))
      .EditText(IDC_DN, CRect(120, 154, 190, 166), WS_BORDER | WS_TABSTOP)
      .PushButton(IDC_RESET, L"Reset", CRect(7, 174, 57, 188));
  AddButtons(t, w, 186, false);
  SetTemplate(t);
  setUnitLabels({IDC_PRESSURE_UNIT, IDC_FLOW_UNIT});
}

CHydrantDlg::~CHydrantDlg() = default;

TwHydrant* CHydrantDlg::hydrant() const { return dynamic_cast<TwHydrant*>(component()); }

BOOL CHydrantDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  SetWindowText(Translate(L"Technische Daten"));
  // The fonts must exist before the UpdateData below, since updateControls leaves out the bold
  // marking while either is missing.
  m_normalFont = WeightedDialogFont(*this, FW_NORMAL);
  m_boldFont = WeightedDialogFont(*this, FW_BOLD);
  UpdateData(FALSE);
  return TRUE;
}

void CHydrantDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  const TwHydrant* h = hydrant();
  const double tablePressure = h ? h->getTabellenMindestdruck() : 0.0;
  const double tableFlow = h ? h->getTabellenDurchfluss() : 0.0;
  // The DN in effect without an entered one: the chosen valve's, else the hydrant's connection DN.
  const int connectionDn = m_armatur.nId > 0 && m_armatur.nDN > 0 ? m_armatur.nDN : h ? h->getAnschlussDN() : 0;
  if (!pDX->m_bSaveAndValidate) {
    // Entered flow is kept in m³/s but shown in l/s: 0.02 appears as 20, and -1 brings up the
    // table flow.
    m_shownFlow = units::kLitresPerCubicMetre * (m_enteredFlow >= 0.0f ? m_enteredFlow : tableFlow);
    m_shownPressure = m_enteredPressure >= 0.0f ? m_enteredPressure : tablePressure;
    // A chosen valve's DN wins over an entered one: with valve DN 80 and an entered 100 the field
    // shows 80.
    m_shownDn = m_armatur.nId > 0 && m_armatur.nDN > 0 ? m_armatur.nDN : m_enteredDn > 0 ? m_enteredDn : connectionDn;
    updateArmaturInfo();
    updateControls();
  }
  DDX_Radio(pDX, IDC_MIT_MINDESTDRUCK, m_consideration);
  vxUnits::ddx(pDX, IDC_PRESSURE, m_shownPressure, usFliessDruck_Pa(), IDC_PRESSURE_UNIT, 0.0, kHydDlgMaxPressure);
  vxUnits::ddx(pDX, IDC_FLOW, m_shownFlow, usVolumenStrom_ls(), IDC_FLOW_UNIT, 0.0, kHydDlgMaxFlow);
  DDX_Text(pDX, IDC_DN, m_shownDn);
  DDV_MinMaxInt(pDX, m_shownDn, 0, kHydDlgMaxDn);
  // A failed DDX or DDV check throws before this point, so a rejected DN leaves the entered values
  // untouched. Pressure is rounded to whole Pa before the comparison, so 149999.7 from a unit
  // conversion still matches a table value of 150000.
  if (!pDX->m_bSaveAndValidate) return;

  // A value becomes entered only when the user moved it away from its table value.
  if (m_enteredPressure >= 0.0f || std::fabs(std::round(m_shownPressure) - tablePressure) > kHydDlgTolerance)
    m_enteredPressure = static_cast<float>(m_shownPressure);
  const double flow = m_shownFlow / units::kLitresPerCubicMetre;
  // Once entered, a value stays entered even when typed back to the table value, until OnReset
  // clears it. With a table flow of 0.02, 20 l/s leaves -1 in place, while 25 l/s gives 0.025 and
  // is taken over.
  if (m_enteredFlow >= 0.0f || std::fabs(flow - tableFlow) > kHydDlgTolerance) m_enteredFlow = static_cast<float>(flow);
  if (m_enteredDn >= 0 || m_shownDn != connectionDn) m_enteredDn = m_shownDn;
}

void CHydrantDlg::updateControls() {
  // With no radio button chosen the value is -1 and the fields keep their state. At 0 only the
  // pressure can be edited, at 1 both, at 2 neither.
  if (m_consideration >= 0 && m_consideration <= 2) {
    SetControlReadOnly(*this, IDC_PRESSURE, m_consideration == 2);
    SetControlReadOnly(*this, IDC_FLOW, m_consideration != 1);
  }
  EnableControls(*this, IDC_RESET, m_enteredFlow >= 0.0f || m_enteredPressure >= 0.0f || m_enteredDn >= 0);
  if (!m_normalFont || !m_boldFont) return;
  const auto font = [this](UINT id, bool bold) {
    // SetFont does not hand over ownership of the font, so both font members must outlive the
    // controls that use them.
    if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->SetFont(bold ? m_boldFont.get() : m_normalFont.get());
  };
  font(IDC_FLOW, m_enteredFlow >= 0.0f);
  font(IDC_PRESSURE, m_enteredPressure >= 0.0f);
  font(IDC_DN, m_enteredDn >= 0);
}

void CHydrantDlg::updateArmaturInfo() {
  constexpr double kHpaPerBar = 100000.0 * 0.01;
  // Converts litres per hour to litres per second, a factor of 1/3600: 720 l/h becomes 0.20 l/s.
  constexpr double kLitresPerSecondPerLitreHour = 0.001 * 0.27777777777;
  const TwArmaturContainer& catalogue = TwArmaturContainer::instance();
  CString info;
  if (catalogue.getArmaturenModell(m_armatur)) {
    info.Format(L"%s %s %s", static_cast<const wchar_t*>(catalogue.getManufacturer(m_armatur)),
                static_cast<const wchar_t*>(catalogue.getModelType(m_armatur)),
                static_cast<const wchar_t*>(catalogue.getAusfuehrung(m_armatur, L", ")));
    // A missing valve and one of another type both give null here, and the values line is left
    // out.
    if (const auto* tap = dynamic_cast<const vxVDIArmaturen::vxArmaturEA*>(catalogue.getArmatur(m_armatur))) {
      CString values;
      values.Format(L"PWC: %.0f %s, %.2f %s", tap->m_dPMinKalt * kHpaPerBar,
                    static_cast<const wchar_t*>(vxTranslation::TranslateUnits(L"hPa")),
                    tap->m_dQKalt * kLitresPerSecondPerLitreHour,
                    static_cast<const wchar_t*>(vxTranslation::TranslateUnits(L"l/s")));
      info += L"\n\n" + values;
    }
  } else {
    info = Translate(L"");
  }
  SetDlgItemText(IDC_INFO, info);
  ShowWindows({IDC_ARMATUR_WAEHLEN, IDC_ZURUECKSETZEN}, SW_HIDE);
  EnableWindows({IDC_ZURUECKSETZEN}, m_armatur.nLokal != 0);
  EnableWindows({IDC_ARMATUR_WAEHLEN}, m_armatur.nLokal == 0);
}

// Works without reading the controls, so typing and a radio choice not yet read are dropped. The
// chosen valve stays.
void CHydrantDlg::OnReset() {
  m_enteredDn = -1;
  m_enteredPressure = m_enteredFlow = -1.0f;
  UpdateData(FALSE);
}

void CHydrantDlg::OnArmaturWaehlen() {
  if (!UpdateData(TRUE)) return;
  // The selection works on a copy, so a cancelled choice leaves m_armatur as it was.
  ARMATUR chosen = m_armatur;
  bool taken = false;
  {
    CDrawingInteractionGuard guard(this);
    CADWrapper* cad = CadInterface::Get();
    taken = TwArmaturContainer::instance().selectLocalArmatur(cad ? cad->getMainWindow() : nullptr, AT_ENTNAHMEARMATUR,
                                                              chosen, false, [] {
                                                                if (C1988Config* settings = GetModuleSettings())
                                                                  settings->saveValves();
                                                              });
  }
  if (taken && chosen.nId > 0 && chosen.nId != m_armatur.nId) m_armatur = chosen;
  UpdateData(FALSE);
}

void CHydrantDlg::OnZuruecksetzen() {
  if (!UpdateData(TRUE)) return;
  m_armatur.clear();
  // These values go to the hydrant at once, whereas the dialog's own members wait for the second
  // lambda of ShowHydrantDialog.
  if (TwHydrant* h = hydrant()) h->armaturDurchfluss = h->armaturReserve = h->armaturDruckverlust = -1.0f;
  UpdateData(FALSE);
}

INT_PTR ShowHydrantDialog(TwHydrant& hydrant, CWnd* parent) {
  CHydrantDlg dlg(&hydrant, parent);
  // The first lambda loads the dialog, the second writes it back. Both refer to the local dlg and
  // must not run after this function returns.
  return RunBauteilDialog(
      hydrant, dlg,
      [&] {
        dlg.m_consideration = hydrant.beruecksichtigung;
        dlg.m_enteredPressure = hydrant.mindestfliessdruck;
        dlg.m_enteredFlow = hydrant.loeschwasserdurchfluss;
        // A stored 0 becomes -1, because DoDataExchange and updateControls treat 0 as an entered
        // DN.
        dlg.m_enteredDn = hydrant.mindestnennweite > 0 ? hydrant.mindestnennweite : -1;
        dlg.m_armatur = hydrant.getArmaturAuswahl();
      },
      [&] {
        hydrant.mindestfliessdruck = dlg.m_enteredPressure;
        hydrant.mindestnennweite = static_cast<int16_t>(dlg.m_enteredDn);
        hydrant.loeschwasserdurchfluss = dlg.m_enteredFlow;
        hydrant.beruecksichtigung = static_cast<unsigned char>(dlg.m_consideration);
        hydrant.setArmaturAuswahl(dlg.m_armatur);
      });
}
