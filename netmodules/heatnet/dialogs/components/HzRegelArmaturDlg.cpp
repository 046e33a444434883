// The control valves' dialog form and the slots that run it for the three-way and two-way valves.
#include "netmodel/HzRegelArmaturDlg.h"

#include <cmath>
#include <vector>

#include <afx/ui/dialog.h>
#include <corebase/Translation.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/TextHelpers.h>
#include <vdiparts/HzArmaturContainer.h>
#include <netframework/FormattedText.h>

#include "heatnet/HzKonfiguration.h"
#include "heatnet/ValveHydraulics.h"
#include "netmodel/HzArmaturDlg.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/HzRegelarmatur.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Builds and runs the property form for control valves, working on copies of the valve's values
// that are written back after OK. Filling happens in the first lambda of RunRegelArmaturDlg,
// OnInitDialog then fills the combos, and the handlers change members and finish with
// refreshControls, which writes the members back into the controls. DoDataExchange handles the
// other direction, so a handler that depends on typed text calls UpdateData(TRUE) before it
// changes a member. m_kvsMode steers most of the form: automatic sizing, a user value, or an index
// into the valve's candidate list. The form shows temperatures in °C and hands them to the network
// in kelvin.
void RegelEnable(CWnd& dlg, UINT id, bool on) {
  if (CWnd* w = dlg.GetDlgItem(static_cast<int>(id))) w->EnableWindow(on ? TRUE : FALSE);
}

// The cast is not checked, so the id must belong to an edit control. An id that the current layout
// lacks is skipped.
void RegelReadOnly(CWnd& dlg, UINT id, bool readOnly) {
  if (auto* e = static_cast<CEdit*>(dlg.GetDlgItem(static_cast<int>(id)))) e->SetReadOnly(readOnly ? TRUE : FALSE);
}

}  // namespace

// The template is assembled in code because one class serves two layouts. With design data the two
// upper groups are added; without them their controls do not exist, so code that touches them has
// to be guarded by m_withDesignData or m_temperatures.
CRegelArmaturDlg::CRegelArmaturDlg(UINT idd, const wchar_t* title, HzRegelarmatur* valve, bool withDesignData,
                                   CWnd* parent)
    : CBauteilDialog(idd, valve, idd, parent), m_valve(valve), m_withDesignData(withDesignData) {
  const int w = 320;
  // The valve group starts below the design data or directly below the name row. The form is thus
  // 118 + 214 = 332 units high with design data and 26 + 214 = 240 without.
  const int top = withDesignData ? 118 : 26;
  CDialogTemplate t(idd, title, w, top + 214);
  AddNameRow(t, 7, w);
  const DWORD ro = ES_AUTOHSCROLL | ES_READONLY | WS_BORDER;
  const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  auto row = [&](const wchar_t* label, UINT id, const wchar_t* unit, int x, int y, DWORD style) {
    AddHzValueRow(t, label, id, unit, x, y, 58, 44, 24, style);
  };
  if (withDesignData) {
    t.GroupBox(IDC_STATIC, L"Auslegungsdaten - Sekundärseite", CRect(7, 26, w / 2 - 2, 112));
    // Within the design data only the secondary supply and return can be typed in. The losses,
    // mass flows and the whole primary side are display fields.
    row(L"Vorlauf", IDC_VORLAUF, L"°C", 12, 38, edit);
    row(L"Rücklauf", IDC_RUECKLAUF, L"°C", 12, 52, edit);
    row(L"Druckverlust", IDC_SEK_DRUCKVERLUST, L"Pa", 12, 66, ro);
    row(L"Massenstrom", IDC_SEK_MASSENSTROM, L"kg/h", 12, 80, ro);
    t.LText(IDC_HINWEIS_TEMPERATUR, L"", CRect(12, 94, w / 2 - 6, 110));
    t.GroupBox(IDC_STATIC, L"Auslegungsdaten - Primärseite", CRect(w / 2 + 2, 26, w - 7, 112));
    row(L"Vorlauf", IDC_PRIM_VORLAUF, L"°C", w / 2 + 6, 38, ro);
    row(L"Rücklauf", IDC_PRIM_RUECKLAUF, L"°C", w / 2 + 6, 52, ro);
    row(L"Druckverlust", IDC_PRIM_DRUCKVERLUST, L"Pa", w / 2 + 6, 66, ro);
    row(L"Massenstrom", IDC_PRIM_MASSENSTROM, L"kg/h", w / 2 + 6, 80, ro);
  }
  const int y = top;
  // All rows hang on y, so the group moves as a block. A combo box's rectangle includes its
  // dropped-down list, which is why the combo rectangles reach over the rows beneath them.
  t.GroupBox(IDC_STATIC, withDesignData ? L"Regelarmatur" : L"Dreiwegeverteilarmatur", CRect(7, y, w - 7, y + 186))
      .LText(IDC_HINWEIS, L"", CRect(14, y + 10, w - 14, y + 50))
      .ComboBox(IDC_KVS_AUSWAHL, CRect(14, y + 52, w - 14, y + 130))
      .LText(1568, L"DN", CRect(14, y + 70, 60, y + 80))
      .EditText(IDC_DN, CRect(66, y + 68, 120, y + 80), edit)
      .LText(1567, L"kvs", CRect(130, y + 70, 160, y + 80))
      .EditText(IDC_KVS, CRect(162, y + 68, 214, y + 80), edit)
      .LText(IDC_STATIC, L"m³/h", CRect(218, y + 70, w - 14, y + 80))
      .AutoCheckBox(IDC_MINDESTAUTORITAET, L"Mindestautorität", CRect(14, y + 86, 120, y + 98))
      .EditText(IDC_AUTORITAET, CRect(124, y + 86, 170, y + 98), edit)
      .LText(IDC_STATIC, L"%", CRect(174, y + 88, 200, y + 98))
      .AutoCheckBox(IDC_MINDESTDRUCKVERLUST, L"Mindestdruckverlust", CRect(14, y + 102, 120, y + 114))
      .EditText(IDC_DRUCKVERLUST_MIN, CRect(124, y + 102, 170, y + 114), edit)
      .LText(IDC_STATIC, L"Pa", CRect(174, y + 104, 200, y + 114))
      .ComboBox(IDC_KENNLINIE, CRect(14, y + 118, 170, y + 180))
      .PushButton(IDC_WAEHLEN, L"Armatur wählen...", CRect(14, y + 136, 90, y + 150))
      .PushButton(IDC_ZURUECKSETZEN, L"Zurücksetzen", CRect(94, y + 136, 164, y + 150))
      .PushButton(IDC_INFO, L"Info...", CRect(168, y + 136, w - 14, y + 150))
      .LText(IDC_MODELL, L"", CRect(14, y + 154, w - 14, y + 182));
  AddButtons(t, w, y + 192, false);
  SetTemplate(t);
}

// Edit fields are taken when they lose the focus and not on each keystroke, so a half-typed number
// is not validated.
BEGIN_MESSAGE_MAP(CRegelArmaturDlg, CBauteilDialog)
ON_CBN_SELCHANGE(CRegelArmaturDlg::IDC_KVS_AUSWAHL, &CRegelArmaturDlg::OnKvsAuswahl)
ON_CBN_SELCHANGE(CRegelArmaturDlg::IDC_KENNLINIE, &CRegelArmaturDlg::OnKennlinie)
ON_BN_CLICKED(CRegelArmaturDlg::IDC_MINDESTAUTORITAET, &CRegelArmaturDlg::OnMindestautoritaet)
ON_BN_CLICKED(CRegelArmaturDlg::IDC_MINDESTDRUCKVERLUST, &CRegelArmaturDlg::OnMindestdruckverlust)
ON_BN_CLICKED(CRegelArmaturDlg::IDC_WAEHLEN, &CRegelArmaturDlg::OnWaehlen)
ON_BN_CLICKED(CRegelArmaturDlg::IDC_ZURUECKSETZEN, &CRegelArmaturDlg::OnZuruecksetzen)
ON_BN_CLICKED(CRegelArmaturDlg::IDC_INFO, &CRegelArmaturDlg::OnInfo)
ON_EN_KILLFOCUS(CRegelArmaturDlg::IDC_VORLAUF, &CRegelArmaturDlg::OnTakeAndShow)
ON_EN_KILLFOCUS(CRegelArmaturDlg::IDC_RUECKLAUF, &CRegelArmaturDlg::OnTakeAndShow)
ON_EN_KILLFOCUS(CRegelArmaturDlg::IDC_AUTORITAET, &CRegelArmaturDlg::OnTakeAndShow)
ON_EN_KILLFOCUS(CRegelArmaturDlg::IDC_KVS, &CRegelArmaturDlg::OnTakeAndShow)
ON_EN_KILLFOCUS(CRegelArmaturDlg::IDC_DRUCKVERLUST_MIN, &CRegelArmaturDlg::OnTakeAndShow)
END_MESSAGE_MAP()

BOOL CRegelArmaturDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  // True only if the layout has the temperature fields and UpdateTemperatureControls agrees. The
  // flag decides whether DoDataExchange reads the two fields and whether OnOK asks about a change.
  m_temperatures = m_withDesignData && UpdateTemperatureControls(this, m_valve);
  if (m_withDesignData) {
    // The validity test works in kelvin while the members hold °C, hence the offset. An invalid
    // network pair leaves both primary fields blank.
    const bool valid = CHzTemperaturPaar{m_networkPair.supply + 273.15, m_networkPair.ret + 273.15}.isValid();
    SetDlgItemText(IDC_PRIM_VORLAUF, valid ? FormattedNumber(L"%.0f", m_networkPair.supply) : CString());
    SetDlgItemText(IDC_PRIM_RUECKLAUF, valid ? FormattedNumber(L"%.0f", m_networkPair.ret) : CString());
  }
  // Kept as the reference for OnOK, which compares the edited pair with it and returns to it if
  // the change is declined.
  m_openedPair = m_designPair;
  fillCharacteristicCombo();
  fillKvsCombo();
  refreshControls();
  return TRUE;
}

void CRegelArmaturDlg::fillCharacteristicCombo() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_KENNLINIE));
  if (!combo) return;
  combo->ResetContent();
  // The code travels as item data, so the selection does not depend on the entry's position. For
  // -1 the cast to DWORD_PTR sets all bits, and the cast back to int in OnKennlinie gives -1
  // again. A characteristic outside these three leaves the combo without a selection.
  for (int code : {-1, 1, 2}) {
    const int i = combo->AddString(GetKennlinienName(code));
    combo->SetItemData(i, static_cast<DWORD_PTR>(code));
    if (code == m_characteristic) combo->SetCurSel(i);
  }
}

// Rebuilds the list from the current m_armatur and selects the entry whose data equals m_kvsMode.
// It has to run again after m_armatur changes, because the sizes offered may then differ.
void CRegelArmaturDlg::fillKvsCombo() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_KVS_AUSWAHL));
  if (!combo) return;
  combo->ResetContent();
  auto add = [&](const CString& text, int data) {
    const int i = combo->AddString(text);
    combo->SetItemData(i, static_cast<DWORD_PTR>(data));
    if (data == m_kvsMode) combo->SetCurSel(i);
  };
  add(TranslateModuleText(L"Automatische Auslegung"), HzRegelarmatur::kAutomatisch);
  add(TranslateModuleText(L"Benutzerdefinierte Vorgabe"), HzRegelarmatur::kBenutzer);
  const ARMATUR saved = m_valve->armatur;
  // candidates() takes no argument and belongs to the valve, so the dialog's pending choice is put
  // into the valve for the call and the valve's own one is restored right after. Without the
  // restore a cancelled dialog would leave the valve changed.
  m_valve->armatur = m_armatur;
  const std::vector<KVS_NENNWEITE> list = m_valve->candidates();
  m_valve->armatur = saved;
  for (size_t i = 0; i < list.size(); ++i) {
    CString text;
    text.Format(L"%s%d, %s = %g %s", TranslateModuleText(L"DN").GetString(), list[i].dn,
                TranslateModuleText(L"@Durchflussbeiwert@kvs").GetString(), list[i].kvs,
                vxTranslation::TranslateUnits(L"m³/h").GetString());
    // The position in the candidate list becomes the mode: picking the third size gives m_kvsMode
    // 2. OnKvsAuswahl builds the list the same way and indexes it with this number.
    add(text, static_cast<int>(i));
  }
}

// Automatic mode shows the kvs designed for the valve. The other modes share m_userKvs, which
// holds either the typed value or the one copied from the picked size; shownDn follows the same
// split.
double CRegelArmaturDlg::shownKvs() const {
  if (m_kvsMode == HzRegelarmatur::kAutomatisch) return m_valve->designKvs;
  return m_userKvs;
}

int CRegelArmaturDlg::shownDn() const {
  if (m_kvsMode == HzRegelarmatur::kAutomatisch) return m_valve->designDn;
  return m_dn;
}

void CRegelArmaturDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_MINDESTAUTORITAET, m_checkAuthority);
  DDX_Check(pDX, IDC_MINDESTDRUCKVERLUST, m_checkMinLoss);
  // Only the two check boxes are exchanged in both directions. The text fields are written by
  // refreshControls, which uses its own number formats and blanks.
  if (!pDX->m_bSaveAndValidate) return;
  // A failed conversion or range check throws out of this function, so the value goes through a
  // local and m_minPressureLoss keeps its last accepted value.
  double loss = m_minPressureLoss;
  DDX_Text(pDX, IDC_DRUCKVERLUST_MIN, loss);
  DDV_MinMaxDouble(pDX, loss, 0.0, 1e10);
  m_minPressureLoss = loss;
  // The authority is stored as a fraction and edited as whole percent. Adding 0.5 before floor
  // rounds: 0.29 * 100 can come out just under 29, and plain truncation would turn it into 28.
  int percent = static_cast<int>(std::floor(m_minAuthority * 100.0 + 0.5));
  DDX_Text(pDX, IDC_AUTORITAET, percent);
  DDV_MinMaxInt(pDX, percent, 0, 100);
  m_minAuthority = percent * 0.01;
  // Outside user mode these fields display the designed or picked size, so reading them would
  // overwrite the user's values with it.
  if (m_kvsMode == HzRegelarmatur::kBenutzer) {
    CString kvs, dn;
    DDX_Text(pDX, IDC_KVS, kvs);
    DDX_Text(pDX, IDC_DN, dn);
    kvs.Trim();
    m_userKvs = kvs.IsEmpty() ? 0.0 : _wtof(kvs);
    // Text without a leading number, zero and negative input all become 0; "25" gives 25.
    m_dn = _wtoi(dn) < 1 ? 0 : _wtoi(dn);
  }
  // Otherwise the fields are blank or absent, and the numeric exchange would fail and block each
  // UpdateData(TRUE).
  if (m_temperatures) {
    DDX_Text(pDX, IDC_VORLAUF, m_designPair.supply);
    DDX_Text(pDX, IDC_RUECKLAUF, m_designPair.ret);
  }
}

void CRegelArmaturDlg::refreshControls() {
  CBauteilDialog::refreshControls();
  const bool automatic = m_kvsMode == HzRegelarmatur::kAutomatisch, user = m_kvsMode == HzRegelarmatur::kBenutzer;
  // Both criteria apply to automatic sizing only. Their value fields additionally need their own
  // check box.
  RegelEnable(*this, IDC_MINDESTAUTORITAET, automatic);
  RegelEnable(*this, IDC_MINDESTDRUCKVERLUST, automatic);
  RegelEnable(*this, IDC_AUTORITAET, automatic && m_checkAuthority);
  RegelEnable(*this, IDC_DRUCKVERLUST_MIN, automatic && m_checkMinLoss);
  RegelReadOnly(*this, IDC_KVS, !user);
  RegelReadOnly(*this, IDC_DN, !user);
  SetDlgItemText(IDC_AUTORITAET, FormattedNumber(L"%.0f", std::floor(m_minAuthority * 100.0 + 0.5)));
  SetDlgItemText(IDC_DRUCKVERLUST_MIN, FormattedNumber(L"%g", m_minPressureLoss));
  SetDlgItemText(IDC_KVS, FormattedNumber(L"%.2f", shownKvs()));
  SetDlgItemText(IDC_DN, FormattedNumber(L"%.0f", shownDn()));
  if (m_withDesignData) {
    SetDlgItemText(IDC_SEK_MASSENSTROM,
                   m_secondaryMassFlow > 0 ? FormattedNumber(L"%.0f", m_secondaryMassFlow) : CString());
    SetDlgItemText(IDC_PRIM_MASSENSTROM,
                   m_primaryMassFlow > 0 ? FormattedNumber(L"%.0f", m_primaryMassFlow) : CString());
    SetDlgItemText(IDC_SEK_DRUCKVERLUST, m_secondaryLoss);
    SetDlgItemText(IDC_PRIM_DRUCKVERLUST, m_primaryLoss);
    SetDlgItemText(IDC_VORLAUF, m_temperatures ? FormattedNumber(L"%g", m_designPair.supply) : CString());
    SetDlgItemText(IDC_RUECKLAUF, m_temperatures ? FormattedNumber(L"%g", m_designPair.ret) : CString());
  }
  // The circuit, the kind and, for a loss above 0 at the shown kvs, loss and authority.
  CString hint;
  const CHzKonfiguration* config = GetHzKonfiguration();
  if (HzBypass* node = m_valve->circuitNode) {
    hint = TranslateModuleText(L"Hydraulische Schaltung") + L": " + node->getSchaltungsartName() + L"\n" +
           TranslateModuleText(L"Armaturentyp") + L": " + m_valve->typeName();
    const CHzDruckverlustDaten& r = m_valve->getOwnDruckverlustDaten();
    // The loss is computed at the kvs on display, so the hint follows an edited or newly picked
    // size before OK. The authority is derived from this same loss.
    const double dp = CalcPressureLossFromKv(r.getVolumeFlow(), shownKvs(), r.density);
    if (dp > 0) {
      CString values;
      values.Format(L"%s: %.0f %s, %s: %.0f %s", TranslateModuleText(L"Druckverlust").GetString(), dp,
                    vxTranslation::TranslateUnits(L"Pa").GetString(), TranslateModuleText(L"Autorität").GetString(),
                    m_valve->getAuthority(dp) * 100.0, L"%");
      hint += L"\n\n" + values;
    }
  } else if (!(config && config->netState > 1)) {
    hint =
        TranslateModuleText(L"Hydraulische Schaltung") + L": " + TranslateModuleText(L"Netz ist noch nicht erfasst.");
  }
  SetDlgItemText(IDC_HINWEIS, hint);
  const vxVDIArmaturen::vxArmaturenModell* m = HzArmaturContainer::instance().getArmaturenModell(m_armatur);
  // A model counts as chosen when the container knows it and it has at least one valve. Choosing
  // is then disabled while reset and info are enabled, so a model has to be reset before another
  // can be picked.
  const bool model = m && m->getArmaturCount() > 0;
  HzArmaturContainer& c = HzArmaturContainer::instance();
  CString text;
  if (model)
    text.Format(L"%s %s %s", c.getManufacturer(m_armatur).GetString(), c.getModelType(m_armatur).GetString(),
                c.getAusfuehrung(m_armatur).GetString());
  SetDlgItemText(IDC_MODELL, text);
  RegelEnable(*this, IDC_ZURUECKSETZEN, model);
  RegelEnable(*this, IDC_WAEHLEN, !model);
  RegelEnable(*this, IDC_INFO, model);
}

void CRegelArmaturDlg::OnTakeAndShow() { takeAndRefresh(); }

void CRegelArmaturDlg::OnKvsAuswahl() {
  // Runs before m_kvsMode changes, so a kvs and DN typed in user mode are still read under that
  // mode.
  if (!UpdateData(TRUE)) return;
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_KVS_AUSWAHL));
  const int sel = combo ? combo->GetCurSel() : -1;
  if (sel < 0) return;
  m_kvsMode = static_cast<int>(combo->GetItemData(sel));
  // Modes from 0 up are list indices. The picked kvs and DN are copied into the user members, so
  // they are shown now and remain as the starting values if the user then switches to his own
  // input.
  if (m_kvsMode >= 0) {
    const ARMATUR saved = m_valve->armatur;
    m_valve->armatur = m_armatur;
    const std::vector<KVS_NENNWEITE> list = m_valve->candidates();
    m_valve->armatur = saved;
    if (m_kvsMode < static_cast<int>(list.size())) {
      m_userKvs = list[static_cast<size_t>(m_kvsMode)].kvs;
      m_dn = list[static_cast<size_t>(m_kvsMode)].dn;
    }
  }
  refreshControls();
}

void CRegelArmaturDlg::OnKennlinie() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_KENNLINIE));
  const int sel = combo ? combo->GetCurSel() : -1;
  if (sel >= 0) m_characteristic = static_cast<int>(combo->GetItemData(sel));
  refreshControls();
}

void CRegelArmaturDlg::OnMindestautoritaet() {
  if (!UpdateData(TRUE)) return;
  // One criterion has to stay active: clearing the last ticked box ticks the other one.
  // OnMindestdruckverlust mirrors this.
  if (!m_checkAuthority && !m_checkMinLoss) m_checkMinLoss = 1;
  refreshControls();
}

void CRegelArmaturDlg::OnMindestdruckverlust() {
  if (!UpdateData(TRUE)) return;
  if (!m_checkAuthority && !m_checkMinLoss) m_checkAuthority = 1;
  refreshControls();
}

void CRegelArmaturDlg::OnWaehlen() {
  if (!UpdateData(TRUE)) return;
  if (ChooseHzLocalArmatur(this, m_valve->valveType(), m_armatur)) {
    // An index chosen earlier refers to the former candidate list and could mean another size in
    // the new one, so the mode falls back to automatic before the combo is refilled.
    m_kvsMode = HzRegelarmatur::kAutomatisch;
    fillKvsCombo();
  }
  refreshControls();
}

void CRegelArmaturDlg::OnZuruecksetzen() {
  if (!UpdateData(TRUE)) return;
  m_armatur.clear();
  m_armatur.nLokal = 0;
  m_kvsMode = HzRegelarmatur::kAutomatisch;
  fillKvsCombo();
  refreshControls();
}

void CRegelArmaturDlg::OnInfo() {
  if (!UpdateData(TRUE)) return;
  ShowHzArmaturInfo(this, m_armatur);
  refreshControls();
}

void CRegelArmaturDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Shows the message and moves the focus to the field concerned. Returning through it skips the
  // base OnOK, so the dialog stays open.
  auto refuse = [&](const wchar_t* text, UINT focus) {
    ShowModuleMessageBox(TranslateModuleText(text), MB_OK | MB_ICONINFORMATION);
    if (CWnd* w = GetDlgItem(static_cast<int>(focus))) w->SetFocus();
  };
  const bool automatic = m_kvsMode == HzRegelarmatur::kAutomatisch;
  // Written as "not greater than 0" so that NaN is refused along with zero and negative values. A
  // size picked from the list is not tested here.
  if (m_kvsMode == HzRegelarmatur::kBenutzer && !(m_userKvs > 0))
    return refuse(L"Es muss ein gültiger kv-Wert angegeben werden.", IDC_KVS);
  if (automatic && m_checkMinLoss && !(m_minPressureLoss > 0))
    return refuse(L"Es muss ein gültiger Mindest-Druckverlust angegeben werden.", IDC_DRUCKVERLUST_MIN);
  // The exchange accepts 0 to 100 percent, but sizing by authority needs 1 to 99. The small
  // tolerance keeps rounding in percent * 0.01 from refusing the two limits themselves.
  if (automatic && m_checkAuthority && (m_minAuthority < 0.01 - 1e-12 || m_minAuthority > 0.99 + 1e-12))
    return refuse(L"Es muss eine gültige Autorität angegeben werden.", IDC_AUTORITAET);
  if (m_temperatures) {
    CHzTemperaturPaar before{m_openedPair.supply + 273.15, m_openedPair.ret + 273.15};
    CHzTemperaturPaar after{m_designPair.supply + 273.15, m_designPair.ret + 273.15};
    int mode = 0;
    if (!ConfirmDesignTemperatureChange(this, before, after, mode)) {
      // Declining brings back the temperatures from the opening and keeps the dialog open; the
      // other edits stay.
      m_designPair = m_openedPair;
      refreshControls();
      return;
    }
    m_temperatureMode = mode;
  }
  CBauteilDialog::OnOK();
}

namespace {

// The dialog filled from the valve, run, and its values taken after OK.
INT_PTR RunRegelArmaturDlg(HzRegelarmatur& valve, CRegelArmaturDlg& dialog, bool designTemperatures) {
  return RunBauteilDialog(
      valve, dialog,
      [&] {
        CHzTemperaturPaar pair;
        valve.getDesignTemperatures(pair);
        // Kelvin becomes °C, for example 343.15 to 70. The mass flows below go from kg/s to kg/h,
        // so 0.5 is shown as 1800.
        dialog.m_designPair = {pair.supply - 273.15, pair.ret - 273.15};
        dialog.m_networkPair = {valve.sectionSupplyTemperature - 273.15, valve.sectionReturnTemperature - 273.15};
        dialog.m_characteristic = valve.characteristic;
        dialog.m_kvsMode = valve.kvsMode;
        dialog.m_dn = valve.getGivenNennweite();
        dialog.m_primaryMassFlow = valve.primaryMassFlow * 3600.0;
        dialog.m_secondaryMassFlow = valve.secondaryMassFlow * 3600.0;
        dialog.m_minAuthority = valve.minAuthority;
        dialog.m_minPressureLoss = valve.minPressureLoss;
        dialog.m_userKvs = valve.userKvs;
        dialog.m_checkAuthority = valve.checkAuthority;
        dialog.m_checkMinLoss = valve.checkMinPressureLoss;
        dialog.m_armatur = valve.armatur;
        // A loss of 0 leaves the string empty, which shows a blank field instead of a zero.
        if (valve.primaryPressureLoss > 0) dialog.m_primaryLoss.Format(L"%.0f", valve.primaryPressureLoss);
        if (valve.secondaryPressureLoss > 0) dialog.m_secondaryLoss.Format(L"%.0f", valve.secondaryPressureLoss);
      },
      [&] {
        // Temperatures go back only for a form that has them and while the valve's edit state is
        // 1. Other valves keep their pair and mode.
        if (designTemperatures && GetTemperatureEditState(&valve) == 1) {
          valve.temperatureMode = dialog.m_temperatureMode;
          valve.setDesignTemperaturePair({dialog.m_designPair.supply + 273.15, dialog.m_designPair.ret + 273.15});
        }
        valve.minAuthority = dialog.m_minAuthority;
        // Clamped before narrowing, as -1 would wrap to 65535 in a uint16_t.
        valve.setGivenNennweite(static_cast<uint16_t>(std::max(dialog.m_dn, 0)));
        valve.minPressureLoss = dialog.m_minPressureLoss;
        valve.characteristic = dialog.m_characteristic;
        valve.userKvs = dialog.m_userKvs;
        valve.kvsMode = dialog.m_kvsMode;
        valve.checkMinPressureLoss = dialog.m_checkMinLoss;
        valve.armatur = dialog.m_armatur;
        valve.checkAuthority = dialog.m_checkAuthority;
        // Comes last so that the fields assigned above are in place when the valve is saved.
        valve.saveXData(ComponentRecordKinds());
      });
}

}  // namespace

// A counterpart has nothing to set and returns 2, the value of IDCANCEL, so callers see no
// accepted change. A valve with a circuit node, or a mixer, gets the form with design data; the
// rest get the short one.
INT_PTR HzDreiwegearmatur::showPropertiesDialog(CWnd* parent) {
  if (getSubType() == kGegenbauteil) {
    ShowModuleMessageBox(TranslateModuleText(L"Bauteil hat keine einstellbaren Daten."), MB_OK | MB_ICONINFORMATION);
    return 2;
  }
  if (circuitNode || getSubType() == kMischer) {
    CRegelArmaturDlg dialog(30002, L"Dreiwegearmatur", this, true, parent);
    return RunRegelArmaturDlg(*this, dialog, true);
  }
  CRegelArmaturDlg dialog(278, L"Dreiwegeverteilarmatur", this, false, parent);
  return RunRegelArmaturDlg(*this, dialog, false);
}

INT_PTR HzZweiwegearmatur::showPropertiesDialog(CWnd* parent) {
  CRegelArmaturDlg dialog(30087, L"Zweiwegearmatur", this, true, parent);
  const INT_PTR result = RunRegelArmaturDlg(*this, dialog, true);
  if (result == IDOK)
    if (CHzKonfiguration* c = GetHzKonfiguration(); c && c->netState > 1) c->netState = 1;
  return result;
}
