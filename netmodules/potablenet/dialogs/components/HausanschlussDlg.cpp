// The property dialog of the house connection.
#include "netmodel/HausanschlussDlg.h"

#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <netframework/ModuleFunctions.h>

#include "ModuleText.h"
#include "netmodel/TwHausanschluss.h"

// Radio clicks go through takeAndRefresh, so the enabled fields follow the chosen pressure
// reference and loss mode. The members are the working state: DoDataExchange moves them to and
// from the controls, refreshControls shows them and sets what is enabled, and OnOK closes only
// after a full read and a plausibility check of the supply pressure.
BEGIN_MESSAGE_MAP(CHausanschlussDlg, CBauteilDialog)
ON_BN_CLICKED(CHausanschlussDlg::IDC_BEZUG_ANBOHRSCHELLE, &CHausanschlussDlg::OnRadio)
ON_BN_CLICKED(CHausanschlussDlg::IDC_BEZUG_ZAEHLER, &CHausanschlussDlg::OnRadio)
ON_BN_CLICKED(CHausanschlussDlg::IDC_MODUS_ZETA, &CHausanschlussDlg::OnRadio)
ON_BN_CLICKED(CHausanschlussDlg::IDC_MODUS_DRUCKVERLUST, &CHausanschlussDlg::OnRadio)
ON_EN_CHANGE(CHausanschlussDlg::IDC_SYSTEMNAME, &CHausanschlussDlg::OnSystemNameChange)
END_MESSAGE_MAP()

namespace {
constexpr double kMaxPressure = 1e10;          // Pa
constexpr double kMinSupplyPressure = 1000.0;  // Pa; below it the value was entered in the wrong unit
constexpr int kMaxSystemName = 127;
}  // namespace

CHausanschlussDlg::CHausanschlussDlg(vxNetBauteil* component, CWnd* parent)
    : CBauteilDialog(IDD, component, 8006, parent) {
  constexpr int w = 260;
  CDialogTemplate t(IDD, L"Technische Daten", w, 230);
  AddNameRow(t, 7, w);
  // WS_GROUP on the first button of each pair starts a new radio group. Without it on
  // IDC_MODUS_ZETA, choosing a loss mode would clear the pressure reference.
  t.GroupBox(IDC_STATIC, L"Mindestversorgungsdruck vom WVU", CRect(7, 24, w - 7, 108))
      .AutoRadioButton(IDC_BEZUG_ANBOHRSCHELLE, L"Mindestdruck Anbohrschelle", CRect(14, 36, 130, 46), WS_GROUP)
      .AutoRadioButton(IDC_BEZUG_ZAEHLER, L"Mindestdruck Wasserzähler", CRect(134, 36, w - 14, 46))
      .LText(IDC_STATIC, L"Versorgungsdruck", CRect(14, 52, 132, 62))
      .EditText(IDC_VERSORGUNGSDRUCK, CRect(134, 50, 200, 62), WS_BORDER | WS_TABSTOP)
      .LText(IDC_VERSORGUNGSDRUCK_UNIT, L"", CRect(204, 52, w - 14, 62), SS_NOTIFY)
      .LText(IDC_STATIC, L"Druckverlust Hausanschlussleitung", CRect(14, 68, 132, 78))
      .EditText(IDC_LEITUNGSVERLUST, CRect(134, 66, 200, 78), WS_BORDER | WS_TABSTOP)
      .LText(IDC_LEITUNGSVERLUST_UNIT, L"", CRect(204, 68, w - 14, 78), SS_NOTIFY)
      .LText(IDC_STATIC, L"Druckverlust Wasserzähler", CRect(14, 84, 132, 94))
      .EditText(IDC_ZAEHLERVERLUST, CRect(134, 82, 200, 94), WS_BORDER | WS_TABSTOP)
      .LText(IDC_ZAEHLERVERLUST_UNIT, L"", CRect(204, 84, w - 14, 94), SS_NOTIFY)
      .LText(IDC_HOEHE_LABEL, L"Höhe", CRect(14, 98, 132, 106))
      .EditText(IDC_HOEHE, CRect(134, 96, 200, 106), WS_BORDER)
      .LText(IDC_HOEHE_UNIT, L"m", CRect(204, 98, w - 14, 106))
      .GroupBox(IDC_STATIC, L"Einstellungen", CRect(7, 112, w - 7, 160))
      .AutoRadioButton(IDC_MODUS_ZETA, L"Zeta-Wert", CRect(14, 124, 110, 134), WS_GROUP)
      .EditText(IDC_ZETA, CRect(124, 122, 200, 134), WS_BORDER | WS_TABSTOP)
      .AutoRadioButton(IDC_MODUS_DRUCKVERLUST, L"Druckverlust", CRect(14, 142, 110, 152))
      .EditText(IDC_DRUCKVERLUST, CRect(124, 140, 200, 152), WS_BORDER | WS_TABSTOP)
      .LText(IDC_DRUCKVERLUST_UNIT, L"", CRect(204, 142, w - 14, 152), SS_NOTIFY)
      .GroupBox(IDC_STATIC, L"Anlagenname", CRect(7, 164, w - 7, 190))
      .EditText(IDC_SYSTEMNAME, CRect(14, 174, w - 14, 186), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
  AddButtons(t, w, 205, false);
  SetTemplate(t);
  // These labels start blank and carry SS_NOTIFY so that a click on them reaches the dialog. The
  // height's unit is the fixed text m and stays out of the list.
  setUnitLabels({IDC_VERSORGUNGSDRUCK_UNIT, IDC_LEITUNGSVERLUST_UNIT, IDC_ZAEHLERVERLUST_UNIT, IDC_DRUCKVERLUST_UNIT});
}

BOOL CHausanschlussDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  for (UINT id : {IDC_HOEHE_LABEL, IDC_HOEHE, IDC_HOEHE_UNIT})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  // With a pressure reducer, value 1 of m_druckbezug stands for the reducer's outlet pressure;
  // only the caption changes, the stored value does not.
  if (m_subType == TwHausanschluss::kMitDruckminderer)
    SetDlgItemText(IDC_BEZUG_ZAEHLER, Translate(L"Ausgangsdruck Druckminderer"));
  refreshControls();
  return TRUE;
}

void CHausanschlussDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  // The radio pairs are exchanged by hand as 0 or 1. If neither button of a pair is checked,
  // reading gives 0.
  if (pDX->m_bSaveAndValidate) {
    m_druckbezug = IsDlgButtonChecked(IDC_BEZUG_ZAEHLER) == BST_CHECKED ? 1 : 0;
    m_modus = IsDlgButtonChecked(IDC_MODUS_DRUCKVERLUST) == BST_CHECKED ? 1 : 0;
  } else {
    CheckDlgButton(IDC_BEZUG_ANBOHRSCHELLE, m_druckbezug == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BEZUG_ZAEHLER, m_druckbezug == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_MODUS_ZETA, m_modus == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_MODUS_DRUCKVERLUST, m_modus == 1 ? BST_CHECKED : BST_UNCHECKED);
  }
  vxUnits::ddx(pDX, IDC_VERSORGUNGSDRUCK, m_versorgungsdruck, usVersorgungsDruck_Pa(), IDC_VERSORGUNGSDRUCK_UNIT, 0.0,
               kMaxPressure);
  vxUnits::ddx(pDX, IDC_LEITUNGSVERLUST, m_leitungsverlust, usDruckVerlust_Pa(), IDC_LEITUNGSVERLUST_UNIT, 0.0,
               kMaxPressure);
  vxUnits::ddx(pDX, IDC_ZAEHLERVERLUST, m_zaehlerverlust, usDruckVerlust_Pa(), IDC_ZAEHLERVERLUST_UNIT, 0.0,
               kMaxPressure);
  DDX_Text(pDX, IDC_ZETA, m_zeta);
  vxUnits::ddx(pDX, IDC_DRUCKVERLUST, m_druckverlust, usDruckVerlust_Pa(), IDC_DRUCKVERLUST_UNIT, 0.0, kMaxPressure);
  DDX_Text(pDX, IDC_SYSTEMNAME, m_systemName);
  // MFC ties this check to the control of the DDX call just before it, so the two lines must stay
  // together. A longer name makes UpdateData return FALSE; on filling, the edit field is limited
  // to 127 characters.
  DDV_MaxChars(pDX, m_systemName, kMaxSystemName);
}

// Fills the controls from the members first, which overwrites anything typed but not yet read.
// Callers that want to keep input must run UpdateData(TRUE) before.
void CHausanschlussDlg::refreshControls() {
  UpdateData(FALSE);
  const bool withMeter = m_subType != TwHausanschluss::kOhneZaehler;
  // The two loss fields are open only for a pressure given at the Anbohrschelle on a connection
  // with a meter: m_druckbezug 0 enables them, 1 or subtype kOhneZaehler disables them.
  const bool losses = withMeter && m_druckbezug == 0;
  const auto enable = [this](UINT id, bool on) {
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
  };
  // Disabling a field does not take it out of DoDataExchange, so the value of the mode not chosen
  // survives a switch back and forth.
  enable(IDC_ZETA, m_modus == 0);
  enable(IDC_DRUCKVERLUST, m_modus == 1);
  enable(IDC_BEZUG_ZAEHLER, withMeter);
  for (UINT id : {IDC_LEITUNGSVERLUST, IDC_LEITUNGSVERLUST_UNIT, IDC_ZAEHLERVERLUST, IDC_ZAEHLERVERLUST_UNIT})
    enable(id, losses);
}

void CHausanschlussDlg::OnRadio() { takeAndRefresh(); }

void CHausanschlussDlg::OnSystemNameChange() {
  // Filling the controls again sets the name's text, whose change notice comes back here.
  if (m_inNameChange) return;
  m_inNameChange = true;
  // On failure the fields exchanged before the failing one have already reached their members;
  // refreshControls then shows the members again, so the rejected text disappears.
  if (!UpdateData(TRUE)) refreshControls();
  m_inNameChange = false;
}

void CHausanschlussDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The comparison is in Pa whatever unit is displayed: 4 entered as hPa is 400 Pa and is refused,
  // 4 entered as bar is 400000 Pa and passes. Zero, which the field's own range allows, is refused
  // here as well.
  if (m_versorgungsdruck < kMinSupplyPressure) {
    MessageBeep(MB_OK);
    CString text;
    text.Format(Translate(L"Versorgungsdruck bitte in %s angeben !"),
                static_cast<const wchar_t*>(vxUnits::getUnitLabel(usVersorgungsDruck_Pa())));
    ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION);
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_VERSORGUNGSDRUCK))) {
      edit->SetFocus();
      edit->SetSel(0, -1);
    }
    return;
  }
  EndDialog(IDOK);
}
