// The property dialog of the pressure reducer.
#include "netmodel/DruckmindererDlg.h"

#include <cmath>

#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/UnitFactors.h>
#include <vdiparts/ArmaturContainer.h>

#include "ModuleText.h"
#include "netmodel/TwDruckminderer.h"
#include "sizing/Rounding.h"

// Edits the outlet pressure, the pressure loss and the selected valve of a pressure reducer. Radio
// buttons and edits travel through DoDataExchange(), while the valve texts and the size combo are
// filled by refreshArmatur() from m_armatur, m_dn and m_fest. The handlers therefore read the
// controls first where they depend on them, then change the members, then refresh.
// m_outletPressure is the value the valve searches use, and the outlet mode decides whether it
// comes from the preset or from the section.
BEGIN_MESSAGE_MAP(CDruckmindererDlg, CBauteilDialog)
ON_BN_CLICKED(CDruckmindererDlg::IDC_UNGEREGELT, &CDruckmindererDlg::OnOutletMode)
ON_BN_CLICKED(CDruckmindererDlg::IDC_DRUCKVORGABE, &CDruckmindererDlg::OnOutletMode)
ON_BN_CLICKED(CDruckmindererDlg::IDC_VERSTECKT, &CDruckmindererDlg::OnOutletMode)
ON_BN_CLICKED(CDruckmindererDlg::IDC_MODUS_ZETA, &CDruckmindererDlg::OnLossMode)
ON_BN_CLICKED(CDruckmindererDlg::IDC_MODUS_DRUCKVERLUST, &CDruckmindererDlg::OnLossMode)
ON_EN_KILLFOCUS(CDruckmindererDlg::IDC_VORGABE, &CDruckmindererDlg::OnPresetKillFocus)
ON_BN_CLICKED(CDruckmindererDlg::IDC_WAEHLEN, &CDruckmindererDlg::OnWaehlen)
ON_BN_CLICKED(CDruckmindererDlg::IDC_ZURUECK, &CDruckmindererDlg::OnZurueck)
ON_CBN_SELCHANGE(CDruckmindererDlg::IDC_DN, &CDruckmindererDlg::OnDnChange)
ON_BN_CLICKED(CDruckmindererDlg::IDC_FEST, &CDruckmindererDlg::OnFest)
END_MESSAGE_MAP()

namespace {
constexpr double kReducerEditLimit = 1e10;  // Pa, m³/h: upper limit of the edits
// m_flow is in m³/h and the valve searches are given l/h: 1.2 m³/h is passed as 1200.
constexpr double kLitresPerHourPerCubicMetrePerHour = 1000.0;
}  // namespace

CDruckmindererDlg::CDruckmindererDlg(vxNetBauteil* component, CWnd* parent)
    : CBauteilDialog(IDD, component, 8007, parent) {
  constexpr int w = 270;
  CDialogTemplate t(IDD, L"Technische Daten", w, 262);
  AddNameRow(t, 7, w);
  t.GroupBox(IDC_STATIC, L"Ausgangsdruck", CRect(7, 24, w - 7, 66))
      .AutoRadioButton(IDC_UNGEREGELT, L"Ungeregelt", CRect(14, 36, 110, 46), WS_GROUP)
      .AutoRadioButton(IDC_DRUCKVORGABE, L"Druckvorgabe", CRect(14, 50, 110, 60))
      .AutoRadioButton(IDC_VERSTECKT, L"Versteckte Option", CRect(120, 36, 200, 46))
      .EditText(IDC_VORGABE, CRect(124, 48, 200, 60), WS_BORDER | WS_TABSTOP)
      .LText(IDC_VORGABE_UNIT, L"", CRect(204, 50, w - 14, 60), SS_NOTIFY)
      .GroupBox(IDC_STATIC, L"Druckverlust - Einstellungen", CRect(7, 70, w - 7, 112))
      .AutoRadioButton(IDC_MODUS_ZETA, L"Zeta-Wert", CRect(14, 82, 110, 92), WS_GROUP)
      .EditText(IDC_ZETA, CRect(124, 80, 200, 92), WS_BORDER | WS_TABSTOP)
      .AutoRadioButton(IDC_MODUS_DRUCKVERLUST, L"Druckverlust", CRect(14, 98, 110, 108))
      .EditText(IDC_DRUCKVERLUST, CRect(124, 96, 200, 108), WS_BORDER | WS_TABSTOP)
      .LText(IDC_DRUCKVERLUST_UNIT, L"", CRect(204, 98, w - 14, 108), SS_NOTIFY)
      .GroupBox(IDC_STATIC, L"Einstellungen", CRect(7, 116, w - 7, 200))
      .LText(IDC_HERSTELLER, L"Hersteller", CRect(14, 128, w - 14, 138))
      .LText(IDC_TYP, L"Typ", CRect(14, 140, w - 14, 150))
      .LText(IDC_DATEN, L"Daten", CRect(14, 152, w - 14, 162))
      .PushButton(IDC_WAEHLEN, L"Armatur wählen...", CRect(14, 180, 110, 194))
      .PushButton(IDC_ZURUECK, L"Zurücksetzen", CRect(120, 180, 200, 194))
      .LText(IDC_STATIC, L"Nennweite", CRect(14, 166, 60, 176))
      .ComboBox(IDC_DN, CRect(64, 164, 140, 230))
      .AutoCheckBox(IDC_FEST, L"fest", CRect(150, 166, 200, 176))
      .LText(IDC_STATIC, L"Volumenstrom", CRect(14, 208, 110, 218))
      .EditText(IDC_VOLUMENSTROM, CRect(124, 206, 200, 218), WS_BORDER | ES_READONLY)
      .LText(IDC_VOLUMENSTROM_UNIT, L"", CRect(204, 208, w - 14, 218), SS_NOTIFY);
  AddButtons(t, w, 237, false);
  SetTemplate(t);
  // These labels are created empty; their ids are the ones DoDataExchange() passes along with the
  // matching edits.
  setUnitLabels({IDC_VORGABE_UNIT, IDC_DRUCKVERLUST_UNIT, IDC_VOLUMENSTROM_UNIT});
}

BOOL CDruckmindererDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  // The button is hidden but still exists, so it keeps its check mark. An outlet mode of 2
  // therefore survives a read and write of the controls instead of falling back to 0.
  if (CWnd* hidden = GetDlgItem(IDC_VERSTECKT)) hidden->ShowWindow(SW_HIDE);
  if (m_toolTips.Create(this)) {
    m_toolTips.AddWindowToolEx(IDC_UNGEREGELT,
                               VXTOOLTIPINFOEX(Translate(L"Ausgangsdruck ungeregelt"),
                                               Translate(L"Der Druckminderer ist vollständig offen bzw. verhält sich "
                                                         L"passiv")));
    m_toolTips.AddWindowToolEx(IDC_DRUCKVORGABE,
                               VXTOOLTIPINFOEX(Translate(L"Voreingestellter Ausgangsdruck"),
                                               Translate(L"Eingegebener Wert wird als Ausgangsdruck des "
                                                         L"Druckminderers für Folgeberechnung angenommen")));
  }
  // Runs before refreshControls() and may replace m_dn with the size of the selected valve.
  refreshArmatur();
  refreshControls();
  return TRUE;
}

void CDruckmindererDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  if (pDX->m_bSaveAndValidate) {
    // Mode 1 is the preset, 2 the hidden option, and 0 the unregulated outlet, which is also the
    // result when neither of the other two buttons is checked.
    m_outletMode = IsDlgButtonChecked(IDC_DRUCKVORGABE) == BST_CHECKED ? 1
                   : IsDlgButtonChecked(IDC_VERSTECKT) == BST_CHECKED  ? 2
                                                                       : 0;
    m_lossMode = IsDlgButtonChecked(IDC_MODUS_DRUCKVERLUST) == BST_CHECKED ? 1 : 0;
  } else {
    CheckDlgButton(IDC_UNGEREGELT, m_outletMode == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_DRUCKVORGABE, m_outletMode == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_VERSTECKT, m_outletMode == 2 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_MODUS_ZETA, m_lossMode == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_MODUS_DRUCKVERLUST, m_lossMode == 1 ? BST_CHECKED : BST_UNCHECKED);
    // Enabling happens only when the members are written to the controls. A handler that changes a
    // mode has to end in a write, or the edits keep the state of the previous mode.
    const auto enable = [this](UINT id, bool on) {
      if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
    };
    enable(IDC_DRUCKVERLUST, m_lossMode == 1);
    enable(IDC_ZETA, m_lossMode == 0);
    // The preset can be typed only in mode 1, the one mode in which m_outletPressure is taken from
    // it.
    enable(IDC_VORGABE, m_outletMode == 1);
  }
  vxUnits::ddx(pDX, IDC_VORGABE, m_preset, usVersorgungsDruck_Pa(), IDC_VORGABE_UNIT, 0.0, kReducerEditLimit);
  DDX_Text(pDX, IDC_ZETA, m_zeta);
  vxUnits::ddx(pDX, IDC_DRUCKVERLUST, m_pressureLoss, usDruckVerlust_Pa(), IDC_DRUCKVERLUST_UNIT, 0.0,
               kReducerEditLimit);
  DDX_Check(pDX, IDC_FEST, m_fest);
  vxUnits::ddx(pDX, IDC_VOLUMENSTROM, m_flow, usVolumenStrom_m3h2(), IDC_VOLUMENSTROM_UNIT, 0.0, kReducerEditLimit);
}

void CDruckmindererDlg::refreshControls() { UpdateData(FALSE); }

// Shows m_armatur in the text lines, sets which valve buttons can be used and rebuilds the size
// combo. It reads m_fest from the member, not from the check box, so callers that react to the box
// must call UpdateData(TRUE) first.
void CDruckmindererDlg::refreshArmatur() {
  const TwArmaturContainer& container = TwArmaturContainer::instance();
  const vxVDIArmaturen::vxArmaturenModell* model = container.getArmaturenModell(m_armatur);
  const vxVDIArmaturen::vxArmatur* valve = container.getArmatur(m_armatur);
  if (model && model->getArmaturCount() > 0) {
    CString typ;
    typ.Format(Translate(L"@Armaturtyp@Typ: %s"), static_cast<const wchar_t*>(Translate(model->getModelType())));
    SetDlgItemText(IDC_TYP, typ + L" " + model->getAusfuehrung(L", "));
    CString hersteller;
    hersteller.Format(Translate(L"Hersteller: %s"), static_cast<const wchar_t*>(model->getManufacturer()));
    SetDlgItemText(IDC_HERSTELLER, hersteller);
  }
  CString daten;
  // The order matters: a fixed choice wins over the valve's own data and leaves m_dn as it is.
  // Otherwise m_dn follows the valve, giving a line such as "DN 20, kvs = 6.3 m³/h".
  if (m_fest) {
    daten = Translate(L"Manuell gewählt");
  } else if (valve) {
    m_dn = valve->getDN();
    CString kvs;
    daten.Format(L"DN %d", m_dn);
    kvs.Format(L", kvs = %.1f %s", valve->getKvs(), static_cast<const wchar_t*>(Translate(L"m³/h")));
    daten += kvs;
  } else {
    daten = Translate(L"Auslegung nicht möglich");
  }
  SetDlgItemText(IDC_DATEN, daten);
  // The size can be chosen or fixed only when m_armatur has both an id and a nominal size of at
  // least 1.
  const bool withValve = m_armatur.nId >= 1 && m_armatur.nDN >= 1;
  const auto enable = [this](UINT id, bool on) {
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
  };
  enable(IDC_FEST, withValve);
  enable(IDC_DN, withValve);
  // Choosing and resetting exclude each other: with nLokal at 1 only the reset button works,
  // otherwise only the choose button.
  enable(IDC_ZURUECK, m_armatur.nLokal == 1);
  enable(IDC_WAEHLEN, m_armatur.nLokal != 1);
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_DN));
  if (!combo) return;
  combo->ResetContent();
  // m_dns is filled in the same order as the combo, because OnDnChange() uses the combo's index to
  // look up the size in it.
  container.getNennweitenFromArmatur(m_armatur, m_dns);
  int sel = -1;
  for (size_t i = 0; i < m_dns.size(); ++i) {
    CString text;
    text.Format(L"DN %d", m_dns[i]);
    combo->AddString(text);
    if (m_dns[i] == m_dn) sel = static_cast<int>(i);
  }
  // A size missing from the list selects the last entry: with 15, 20 and 25 in m_dns, an m_dn of
  // 20 gives index 1 and an m_dn of 32 gives index 2. An empty list gives -1, which SetCurSel()
  // takes as no selection.
  if (sel < 0) sel = static_cast<int>(m_dns.size()) - 1;
  combo->SetCurSel(sel);
}

void CDruckmindererDlg::OnOutletMode() {
  if (!UpdateData(TRUE)) return;
  // Only mode 1 uses the preset; both other modes go back to the pressure of the section.
  m_outletPressure = m_outletMode == 1 ? m_preset : m_sectionOutletPressure;
  refreshControls();
}

void CDruckmindererDlg::OnLossMode() { takeAndRefresh(); }

void CDruckmindererDlg::OnPresetKillFocus() {
  if (!UpdateData(TRUE)) return;
  // In the other modes the outlet pressure does not depend on this edit, so leaving it must not
  // change the pressure.
  if (m_outletMode == 1) m_outletPressure = m_preset;
  refreshControls();
}

void CDruckmindererDlg::OnWaehlen() {
  // The selection works on a copy, so a cancelled choice leaves m_armatur unchanged. Choosing the
  // valve already set also keeps the present record.
  ARMATUR chosen = m_armatur;
  if (TwArmaturContainer::instance().selectLocalArmatur(this, AT_DRUCKMINDERER, chosen, false) && chosen.nId > 0 &&
      chosen.nId != m_armatur.nId)
    m_armatur = chosen;
  refreshArmatur();
}

void CDruckmindererDlg::OnZurueck() {
  // Takes over what is still only in the edits, because refreshControls() at the end writes the
  // members back over them.
  if (!UpdateData(TRUE)) return;
  m_armatur.nLokal = 0;
  // m_fest has to be cleared before refreshArmatur(), which would otherwise keep m_dn at 0 instead
  // of taking the size of the valve found.
  m_fest = FALSE;
  m_dn = 0;
  m_armatur.nDN = 0;
  // The search gets the pressure in bar, rounded to two decimals: 350400 Pa becomes 3.504 and is
  // passed as 3.5.
  TwArmaturContainer::instance().findGlobalDM(RoundToDecimals(m_outletPressure / units::kPaPerBar, 2),
                                              m_flow * kLitresPerHourPerCubicMetrePerHour, m_armatur, false);
  refreshArmatur();
  refreshControls();
}

void CDruckmindererDlg::OnDnChange() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_DN));
  const int sel = combo ? combo->GetCurSel() : -1;
  // CB_ERR is -1 and fails the first test. While m_dn is not positive, a change in the combo is
  // ignored as well.
  if (sel < 0 || sel >= static_cast<int>(m_dns.size()) || m_dn <= 0) return;
  m_dn = m_dns[static_cast<size_t>(sel)];
  // The new size goes into m_armatur before the search, which receives that record. Unless m_fest
  // is set, refreshArmatur() then takes m_dn from the resulting valve, so the combo shows the size
  // actually found.
  m_armatur.nDN = m_dn;
  TwArmaturContainer::instance().findLocalDM(RoundToDecimals(m_outletPressure / units::kPaPerBar, 2),
                                             m_flow * kLitresPerHourPerCubicMetrePerHour, m_armatur, true);
  refreshArmatur();
}

void CDruckmindererDlg::OnFest() {
  // refreshArmatur() chooses its text by m_fest, so the check box is read into the member first. A
  // failed read leaves the display as it was.
  if (UpdateData(TRUE)) refreshArmatur();
}

void CDruckmindererDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_outletMode == 1) m_outletPressure = m_preset;  // the edit's value, as leaving it would set
  // The unregulated mode is exempt from the sign check, since its pressure is not one the user
  // sets here.
  if (m_outletMode != 0 && m_outletPressure < 0.0) {
    CString text;
    text.Format(Translate(L"Versorgungsdruck kleiner 0 %s nicht zulässig !"),
                static_cast<const wchar_t*>(vxUnits::getUnitLabel(usVersorgungsDruck_Pa())));
    ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION);
    // Puts the cursor in the preset edit with its whole text selected, so that typing replaces it.
    // The dialog stays open.
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_VORGABE))) {
      edit->SetFocus();
      edit->SetSel(0, -1);
    }
    return;
  }
  EndDialog(IDOK);
}
