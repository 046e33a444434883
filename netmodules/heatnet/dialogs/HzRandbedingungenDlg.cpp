// The boundary conditions of sizing, thermostatic-valve design, minimum losses and balancing.
#include "netmodel/HzRandbedingungenDlg.h"

#include <cmath>

#include <afxwin.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzModule.h"

namespace {

// Serves as the base for the dialog's texts and also as its help topic.
constexpr int kTextBase = 0x1B830000;

bool Cooling() { return GetHzNetKind() == 1; }
CADWrapper::enModuletype Module() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }
// Only the cooling name has a prefix. OnInitDialog and OnOK both take the name from here, so
// reading and writing hit the same variable.
const wchar_t* BalanceVariable() { return Cooling() ? L"KA_HYDRAULISCHER_ABGLEICH" : L"HYDRAULISCHER_ABGLEICH"; }
// Rounds to the nearest whole percent instead of cutting off: 0.29 * 100 comes out just below 29
// in floating point and would otherwise show as 28. OnOK converts back with 0.01.
int Percent(double fraction) { return static_cast<int>(std::floor(fraction * 100.0 + 0.5)); }
void Warn(const wchar_t* text) { ShowModuleMessageBox(TranslateModuleText(text), MB_OK | MB_ICONWARNING); }

}  // namespace

// Leaving most edit fields triggers OnRefresh, so a bad value is reported at once. Fields without
// an entry, such as IDC_REAL_MIN, are read with the next UpdateData(TRUE), at the latest in OnOK.
BEGIN_MESSAGE_MAP(HzRandbedingungenDlg, CDialogExt)
ON_BN_CLICKED(HzRandbedingungenDlg::IDC_VMAX_ON, &HzRandbedingungenDlg::OnRefresh)
ON_BN_CLICKED(HzRandbedingungenDlg::IDC_R_ON, &HzRandbedingungenDlg::OnRefresh)
ON_BN_CLICKED(HzRandbedingungenDlg::IDC_RDN_ON, &HzRandbedingungenDlg::OnRefresh)
ON_BN_CLICKED(HzRandbedingungenDlg::IDC_BALANCE, &HzRandbedingungenDlg::OnRefresh)
ON_BN_CLICKED(HzRandbedingungenDlg::IDC_VALVES_OPEN, &HzRandbedingungenDlg::OnRefresh)
ON_BN_CLICKED(HzRandbedingungenDlg::IDC_VALVES_PRESET, &HzRandbedingungenDlg::OnRefresh)
ON_EN_KILLFOCUS(HzRandbedingungenDlg::IDC_VMAX, &HzRandbedingungenDlg::OnRefresh)
ON_EN_KILLFOCUS(HzRandbedingungenDlg::IDC_VMAX_CONN, &HzRandbedingungenDlg::OnRefresh)
ON_EN_KILLFOCUS(HzRandbedingungenDlg::IDC_R, &HzRandbedingungenDlg::OnRefresh)
ON_EN_KILLFOCUS(HzRandbedingungenDlg::IDC_RDN_MIN, &HzRandbedingungenDlg::OnRefresh)
ON_EN_KILLFOCUS(HzRandbedingungenDlg::IDC_RDN_MAX, &HzRandbedingungenDlg::OnRefresh)
ON_EN_KILLFOCUS(HzRandbedingungenDlg::IDC_DN_MIN, &HzRandbedingungenDlg::OnRefresh)
ON_EN_KILLFOCUS(HzRandbedingungenDlg::IDC_DN_MAX, &HzRandbedingungenDlg::OnRefresh)
ON_EN_KILLFOCUS(HzRandbedingungenDlg::IDC_SURCHARGE, &HzRandbedingungenDlg::OnRefresh)
ON_EN_KILLFOCUS(HzRandbedingungenDlg::IDC_AUT_MIN, &HzRandbedingungenDlg::OnRefresh)
ON_EN_KILLFOCUS(HzRandbedingungenDlg::IDC_AUT_MAX, &HzRandbedingungenDlg::OnRefresh)
ON_EN_KILLFOCUS(HzRandbedingungenDlg::IDC_DP_MIN, &HzRandbedingungenDlg::OnRefresh)
ON_EN_KILLFOCUS(HzRandbedingungenDlg::IDC_DP_MAX, &HzRandbedingungenDlg::OnRefresh)
ON_EN_KILLFOCUS(HzRandbedingungenDlg::IDC_DPMIN_STRV, &HzRandbedingungenDlg::OnRefresh)
ON_EN_KILLFOCUS(HzRandbedingungenDlg::IDC_DPMIN_DDR, &HzRandbedingungenDlg::OnRefresh)
ON_BN_CLICKED(HzRandbedingungenDlg::IDC_REAL, &HzRandbedingungenDlg::OnReal)
ON_BN_CLICKED(HzRandbedingungenDlg::IDC_CONVENTIONAL, &HzRandbedingungenDlg::OnConventional)
ON_BN_CLICKED(HzRandbedingungenDlg::IDC_AUTHORITY_ON, &HzRandbedingungenDlg::OnAuthority)
ON_BN_CLICKED(HzRandbedingungenDlg::IDC_DP_ON, &HzRandbedingungenDlg::OnPressureLoss)
ON_BN_CLICKED(HzRandbedingungenDlg::IDC_HILFE, &HzRandbedingungenDlg::OnHelp)
END_MESSAGE_MAP()

HzRandbedingungenDlg::HzRandbedingungenDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  // Labels that are greyed together with their fields carry their own numbers, because
  // enableControls looks them up one by one; those that never change share IDC_STATIC. The order
  // of the controls matters too: each WS_GROUP starts a radio group, and DDX_Radio counts the
  // buttons from there.
  CDialogTemplate t(IDD, L"Randbedingungen", 330, 372);
  t.GroupBox(IDC_STATIC, L"Bemessung", CRect(7, 7, 323, 112))
      .AutoCheckBox(IDC_VMAX_ON, L"Max. Geschwindigkeit", CRect(14, 19, 200, 29))
      .EditText(IDC_VMAX, CRect(230, 18, 280, 30), WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"m/s", CRect(284, 20, 316, 29))
      .LText(IDC_VMAX_CONN_LABEL, L"", CRect(24, 33, 226, 42))
      .EditText(IDC_VMAX_CONN, CRect(230, 32, 280, 44), WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"m/s", CRect(284, 34, 316, 43))
      .AutoRadioButton(IDC_R_ON, L"Max. Rohrreibungsdruckgef\u00e4lle", CRect(14, 48, 226, 58), WS_GROUP)
      .EditText(IDC_R, CRect(230, 47, 280, 59), WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"Pa/m", CRect(284, 49, 316, 58))
      .AutoRadioButton(IDC_RDN_ON, L"Max. Rohrreibungsdruckgef\u00e4lle abh\u00e4ngig von Nennweite",
                       CRect(14, 62, 316, 72))
      .LText(IDC_STATIC, L"von DN", CRect(24, 77, 60, 86))
      .EditText(IDC_DN_MIN, CRect(62, 76, 92, 88), WS_BORDER | WS_TABSTOP)
      .EditText(IDC_RDN_MIN, CRect(96, 76, 140, 88), WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"bis DN", CRect(150, 77, 186, 86))
      .EditText(IDC_DN_MAX, CRect(188, 76, 218, 88), WS_BORDER | WS_TABSTOP)
      .EditText(IDC_RDN_MAX, CRect(222, 76, 280, 88), WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"Pa/m", CRect(284, 77, 316, 86))
      .LText(IDC_SURCHARGE_LABEL, L"Pauschaler Druckverlustanteil f\u00fcr Form- und Verbindungsst\u00fccke",
             CRect(14, 94, 228, 106))
      .EditText(IDC_SURCHARGE, CRect(230, 93, 280, 105), WS_BORDER | WS_TABSTOP)
      .LText(IDC_SURCHARGE_UNIT, L"%", CRect(284, 95, 316, 104))
      .GroupBox(IDC_STATIC, L"Thermostatventile - Eigenschaften und Auslegung", CRect(7, 116, 323, 230))
      .AutoRadioButton(IDC_REAL, L"reale Ventilautorit\u00e4t", CRect(14, 128, 140, 138), WS_GROUP)
      .AutoRadioButton(IDC_CONVENTIONAL, L"herk\u00f6mmliche Ventilautorit\u00e4t", CRect(14, 156, 140, 166))
      .LText(30465, L"Pr\u00fcfbereich", CRect(150, 128, 230, 137))
      .LText(30462, L"min", CRect(150, 141, 166, 150))
      .EditText(IDC_REAL_MIN, CRect(168, 140, 198, 152), WS_BORDER | WS_TABSTOP)
      .LText(30463, L"max", CRect(204, 141, 220, 150))
      .EditText(IDC_REAL_MAX, CRect(222, 140, 252, 152), WS_BORDER | WS_TABSTOP)
      .LText(30464, L"%", CRect(256, 141, 270, 150))
      .LText(30457, L"Auslegungsbereich", CRect(150, 156, 230, 165))
      .AutoCheckBox(IDC_AUTHORITY_ON, L"Autorit\u00e4t", CRect(24, 170, 100, 180))
      .LText(30430, L"min", CRect(150, 170, 166, 179))
      .EditText(IDC_AUT_MIN, CRect(168, 169, 198, 181), WS_BORDER | WS_TABSTOP)
      .LText(30431, L"max", CRect(204, 170, 220, 179))
      .EditText(IDC_AUT_MAX, CRect(222, 169, 252, 181), WS_BORDER | WS_TABSTOP)
      .LText(30432, L"%", CRect(256, 170, 270, 179))
      .AutoCheckBox(IDC_DP_ON, L"Druckverlust", CRect(24, 184, 100, 194))
      .LText(30433, L"min", CRect(150, 184, 166, 193))
      .EditText(IDC_DP_MIN, CRect(168, 183, 198, 195), WS_BORDER | WS_TABSTOP)
      .LText(30434, L"max", CRect(204, 184, 220, 193))
      .EditText(IDC_DP_MAX, CRect(222, 183, 252, 195), WS_BORDER | WS_TABSTOP)
      .LText(30435, L"Pa", CRect(256, 184, 270, 193))
      .LText(IDC_PREFER_LABEL, L"vorrangig einzustellen:", CRect(14, 200, 100, 209))
      .AutoRadioButton(IDC_PREFER_THKV, L"Thermostatventile", CRect(24, 212, 94, 222), WS_GROUP)
      .AutoRadioButton(IDC_PREFER_RLV, L"R\u00fccklaufverschraubungen", CRect(96, 212, 192, 222))
      .AutoRadioButton(IDC_PREFER_BEST, L"bestm\u00f6gliche Kombination suchen", CRect(194, 212, 320, 222))
      .GroupBox(IDC_STATIC, L"Strangregulierventile - Auslegung", CRect(7, 234, 323, 256))
      .LText(30425, L"Mindestdruckverlust (z.B. f\u00fcr Differenzdruckmessung)", CRect(14, 243, 226, 252))
      .EditText(IDC_DPMIN_STRV, CRect(230, 242, 280, 254), WS_BORDER | WS_TABSTOP)
      .LText(30426, L"Pa", CRect(284, 243, 316, 252))
      .GroupBox(IDC_STATIC, L"Differenzdruckregler - Auslegung", CRect(7, 260, 323, 282))
      .LText(30427, L"Mindestdruckverlust (Hersteller-Empfehlung)", CRect(14, 269, 226, 278))
      .EditText(IDC_DPMIN_DDR, CRect(230, 268, 280, 280), WS_BORDER | WS_TABSTOP)
      .LText(30428, L"Pa", CRect(284, 269, 316, 278))
      .GroupBox(IDC_STATIC, L"Hydraulischer Abgleich", CRect(7, 286, 323, 344))
      .AutoCheckBox(IDC_BALANCE, L"nach der Berechnung hydraulisch abgleichen", CRect(14, 298, 316, 308))
      .AutoRadioButton(IDC_VALVES_OPEN, L"Ventile offen lassen", CRect(24, 312, 316, 322), WS_GROUP)
      .AutoRadioButton(IDC_VALVES_PRESET, L"Mindestdruckverluste voreinstellen", CRect(24, 326, 316, 336))
      .DefPushButton(IDOK, L"OK", CRect(161, 351, 211, 365))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(216, 351, 266, 365))
      .PushButton(IDC_HILFE, L"Hilfe", CRect(271, 351, 323, 365));
  SetTemplate(t);
}

BOOL HzRandbedingungenDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, kTextBase, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  CHzKonfiguration* c = GetHzKonfiguration();
  if (c) {
    if (CADWrapper* cad = CadInterface::Get()) {
      // The value in the drawing wins over the one in the configuration. If it cannot be read, the
      // configuration keeps its own. This happens before the copy below, so m_work already
      // contains the result.
      int v = c->balanceAfterCalculation;
      if (cad->getIntVariable(Module(), BalanceVariable(), v, 2)) c->balanceAfterCalculation = v;
    }
    // From here on the fields work on this copy; the configuration gets the entries only in OnOK,
    // so cancelling discards them.
    m_work = *c;
  }
  SetDlgItemText(IDC_VMAX_CONN_LABEL,
                 TranslateModuleText(Cooling() ? L"Max. Geschwindigkeit in Konvektor-Anschlussleitungen"
                                               : L"Max. Geschwindigkeit in Heizk\u00f6rper-Anschlussleitungen"));
  // calcMode is a sum of bits: 1 for the friction gradient, 2 for the velocity, 4 for the gradient
  // by nominal width. A value of 3 ticks gradient and velocity. OnOK builds the sum again the same
  // way.
  m_gradient = (m_work.calcMode & 1) ? 1 : 0;
  m_velocity = (m_work.calcMode & 2) ? 1 : 0;
  m_gradientByDn = (m_work.calcMode & 4) ? 1 : 0;
  m_mode = m_work.thkvMode;
  // Splits the stored mode into radio button and check boxes: 0 is conventional with both ranges,
  // 1 with pressure loss only, 2 with authority only, 3 is real authority. Mode 3 leaves the two
  // check boxes as they were initialised.
  switch (m_mode) {
    case 0:
      m_authorityKind = 1;
      m_byAuthority = m_byPressureLoss = 1;
      break;
    case 1:
      m_authorityKind = 1;
      m_byAuthority = 0;
      m_byPressureLoss = 1;
      break;
    case 2:
      m_authorityKind = 1;
      m_byAuthority = 1;
      m_byPressureLoss = 0;
      break;
    case 3: m_authorityKind = 0; break;
    default: break;
  }
  // The configuration holds authorities as fractions, the fields show whole percent: 0.3 appears
  // as 30.
  m_realMin = Percent(m_work.thkvRealAuthorityMin);
  m_realMax = Percent(m_work.thkvRealAuthorityMax);
  m_autMin = Percent(m_work.thkvAuthorityMin);
  m_autMax = Percent(m_work.thkvAuthorityMax);
  m_dpMin = m_work.thkvDpMin;
  m_dpMax = m_work.thkvDpMax;
  // Two settings feed one radio group. The search for the best combination takes position 2 and
  // hides rlvOpen; otherwise rlvOpen itself is the position, 0 or 1.
  m_prefer = m_work.searchCombination ? 2 : m_work.rlvOpen;
  m_balance = m_work.balanceAfterCalculation ? 1 : 0;
  m_preset = m_work.valveSettingMode ? 1 : 0;
  // The base OnInitDialog has already filled the controls once, before these members were set, so
  // they have to be filled again.
  UpdateData(FALSE);
  return TRUE;
}

// Plain values go straight into m_work; those that need converting use members of their own. Every
// DDV call must directly follow the DDX call of its field, because MFC puts the focus on the
// control exchanged last when a range check fails. UpdateData then returns FALSE and the handlers
// stop.
void HzRandbedingungenDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_VMAX_ON, m_velocity);
  DDX_Text(pDX, IDC_VMAX, m_work.wMax);
  DDV_MinMaxDouble(pDX, m_work.wMax, 0.0, 1000.0);
  DDX_Text(pDX, IDC_VMAX_CONN, m_work.wMaxConnection);
  DDV_MinMaxDouble(pDX, m_work.wMaxConnection, 0.0, 1000.0);
  // This radio button and IDC_RDN_ON are exchanged as two separate flags, not as one position, so
  // both can be off when only the velocity is used.
  DDX_Check(pDX, IDC_R_ON, m_gradient);
  DDX_Text(pDX, IDC_R, m_work.rMax);
  DDV_MinMaxDouble(pDX, m_work.rMax, 0.0, 1000000.0);
  DDX_Check(pDX, IDC_RDN_ON, m_gradientByDn);
  DDX_Text(pDX, IDC_RDN_MIN, m_work.optRMin);
  DDV_MinMaxDouble(pDX, m_work.optRMin, 0.0, 1000000.0);
  DDX_Text(pDX, IDC_RDN_MAX, m_work.optRMax);
  DDV_MinMaxDouble(pDX, m_work.optRMax, 0.0, 1000000.0);
  DDX_Text(pDX, IDC_DN_MIN, m_work.optDnMin);
  DDV_MinMaxInt(pDX, m_work.optDnMin, 0, 1000000);
  DDX_Text(pDX, IDC_DN_MAX, m_work.optDnMax);
  DDV_MinMaxInt(pDX, m_work.optDnMax, 0, 1000000);
  DDX_Text(pDX, IDC_SURCHARGE, m_work.fittingLossShare);
  DDV_MinMaxInt(pDX, m_work.fittingLossShare, 0, 10000);
  // 0 is the real authority, 1 the conventional one.
  DDX_Radio(pDX, IDC_REAL, m_authorityKind);
  DDX_Text(pDX, IDC_REAL_MIN, m_realMin);
  DDV_MinMaxInt(pDX, m_realMin, 0, 100);
  DDX_Text(pDX, IDC_REAL_MAX, m_realMax);
  DDV_MinMaxInt(pDX, m_realMax, 0, 100);
  DDX_Check(pDX, IDC_AUTHORITY_ON, m_byAuthority);
  DDX_Text(pDX, IDC_AUT_MIN, m_autMin);
  DDV_MinMaxInt(pDX, m_autMin, 0, 100);
  DDX_Text(pDX, IDC_AUT_MAX, m_autMax);
  DDV_MinMaxInt(pDX, m_autMax, 0, 100);
  DDX_Check(pDX, IDC_DP_ON, m_byPressureLoss);
  DDX_Text(pDX, IDC_DP_MIN, m_dpMin);
  DDV_MinMaxInt(pDX, m_dpMin, 0, 5000000);
  DDX_Text(pDX, IDC_DP_MAX, m_dpMax);
  DDV_MinMaxInt(pDX, m_dpMax, 0, 5000000);
  // 0 is thermostatic valves, 1 return valves, 2 the best combination.
  DDX_Radio(pDX, IDC_PREFER_THKV, m_prefer);
  DDX_Text(pDX, IDC_DPMIN_STRV, m_work.minLossBalancingValve);
  DDV_MinMaxDouble(pDX, m_work.minLossBalancingValve, 0.0, 1000000.0);
  DDX_Text(pDX, IDC_DPMIN_DDR, m_work.minLossDiffPressureController);
  DDV_MinMaxDouble(pDX, m_work.minLossDiffPressureController, 0.0, 1000000.0);
  DDX_Check(pDX, IDC_BALANCE, m_balance);
  // 0 leaves the valves open, 1 presets the minimum losses.
  DDX_Radio(pDX, IDC_VALVES_OPEN, m_preset);
  // Runs only when the members are written to the controls. Any handler that ends with
  // UpdateData(FALSE) thereby also brings the enabled state up to date.
  if (!pDX->m_bSaveAndValidate) enableControls();
}

void HzRandbedingungenDlg::enableControls() {
  // Numbers without a control are skipped, so the lists may name controls that are not there.
  const auto enable = [this](std::initializer_list<UINT> ids, bool on) {
    for (UINT id : ids)
      if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
  };
  // The surcharge is hidden, not removed: its field is still exchanged and range-checked while
  // invisible, and its value is stored unchanged.
  const bool surcharge = GetHzEditionProfile().offerFittingSurcharge;
  for (UINT id : {IDC_SURCHARGE_LABEL, IDC_SURCHARGE, IDC_SURCHARGE_UNIT})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(surcharge ? SW_SHOW : SW_HIDE);
  // Presetting is the master switch for the valve part. While the valves are left open, everything
  // on authority, pressure loss, preference and minimum losses is greyed.
  const bool p = m_preset == 1;
  enable({IDC_RDN_MIN, IDC_RDN_MAX, IDC_DN_MIN, IDC_DN_MAX}, m_gradientByDn != 0);
  enable({IDC_RDN_ON}, true);
  enable({IDC_R}, m_gradient != 0);
  enable({IDC_VMAX, IDC_VMAX_CONN}, m_velocity != 0);
  enable({IDC_REAL, IDC_CONVENTIONAL}, p);
  // Mode 3 opens the check range of the real authority; the other modes open the design range
  // below, where each pair of limits also needs its own check box.
  enable({30465, IDC_REAL_MIN, IDC_REAL_MAX, 30462, 30463, 30464}, m_mode == 3 && p);
  enable({30457, IDC_AUTHORITY_ON, IDC_DP_ON}, m_mode != 3 && p);
  enable({IDC_AUT_MIN, IDC_AUT_MAX, 30430, 30431, 30432}, m_mode != 3 && p && m_byAuthority);
  enable({IDC_DP_MIN, IDC_DP_MAX, 30433, 30434, 30435}, m_mode != 3 && p && m_byPressureLoss);
  enable({IDC_PREFER_LABEL, IDC_PREFER_THKV, IDC_PREFER_RLV, IDC_PREFER_BEST, 30425, 30426, IDC_DPMIN_STRV, 30427,
          30428, IDC_DPMIN_DDR},
         p);
  // Free choice only while balancing is off. With balancing on, OnRefresh has already set the
  // choice to presetting.
  enable({IDC_VALVES_OPEN, IDC_VALVES_PRESET}, m_balance == 0);
}

void HzRandbedingungenDlg::OnRefresh() {
  // The old values have to be saved before UpdateData overwrites them; comparing old and new is
  // the only way to tell which control was changed, as many controls share this handler.
  const int balance = m_balance, gradient = m_gradient, byDn = m_gradientByDn;
  if (!UpdateData(TRUE)) return;
  // Only the plain gradient changed. Starting from velocity alone and choosing the gradient, this
  // keeps the velocity ticked as well.
  if (m_gradientByDn == byDn && m_gradient != gradient) {
    if (m_gradient) m_velocity = 1;
    m_gradientByDn = m_gradient ? 0 : 1;
  }
  // Tested after the block above, which may itself have changed m_gradientByDn. Switching from the
  // plain gradient to the one by nominal width changes both flags, so only this block runs: the
  // velocity is unticked and the plain gradient stays off. Switching back sets the gradient and
  // leaves the velocity as it is.
  if (m_gradientByDn != byDn) {
    if (m_gradientByDn) m_velocity = 0;
    m_gradient = m_gradientByDn ? 0 : 1;
  }
  // Presetting follows the check box only when that box changed: ticking it gives 1, unticking it
  // 0. Leaving an edit field does not disturb a choice made by hand.
  if (m_balance != balance) m_preset = m_balance ? 1 : 0;
  UpdateData(FALSE);
}

void HzRandbedingungenDlg::OnReal() {
  // Reading first saves what was typed so far, as the closing UpdateData(FALSE) rewrites every
  // field.
  if (!UpdateData(TRUE)) return;
  // Set before the controls are written, since enableControls decides by m_mode which range is
  // open.
  m_mode = 3;
  UpdateData(FALSE);
}

void HzRandbedingungenDlg::OnConventional() {
  if (!UpdateData(TRUE)) return;
  // The mode follows from the two check boxes: both give 0, authority alone 2, pressure loss alone
  // 1, the same numbers OnInitDialog takes apart.
  if (m_byAuthority && m_byPressureLoss)
    m_mode = 0;
  else if (m_byAuthority)
    m_mode = 2;
  else if (m_byPressureLoss)
    m_mode = 1;
  UpdateData(FALSE);
}

void HzRandbedingungenDlg::OnAuthority() {
  if (!UpdateData(TRUE)) return;
  // At least one of the two criteria must remain: unticking the authority while the pressure loss
  // is off ticks the pressure loss.
  if (!m_byAuthority && !m_byPressureLoss) m_byPressureLoss = 1;
  UpdateData(FALSE);
}

void HzRandbedingungenDlg::OnPressureLoss() {
  if (!UpdateData(TRUE)) return;
  // The counterpart of OnAuthority: unticking the last criterion here turns the authority on.
  if (!m_byAuthority && !m_byPressureLoss) m_byAuthority = 1;
  UpdateData(FALSE);
}

void HzRandbedingungenDlg::OnHelp() {
  if (CADWrapper* cad = CadInterface::Get()) cad->openHelpTopic(kTextBase);
}

void HzRandbedingungenDlg::focusAndSelect(UINT id) {
  if (auto* edit = static_cast<CEdit*>(GetDlgItem(id))) {
    edit->SetFocus();
    // The range 0 to -1 selects the whole text, so typing replaces the rejected value.
    edit->SetSel(0, -1);
  }
}

// All checks come before the first write, so a refused entry leaves the configuration untouched
// and the dialog open.
void HzRandbedingungenDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Checked only if the gradient depends on the nominal width. Equal values are refused too: from
  // DN 50 to DN 50 is no range.
  if (m_gradientByDn && m_work.optDnMin >= m_work.optDnMax) {
    Warn(L"Die Nennweite sollte in diesem Editierfeld h\u00f6her sein!");
    focusAndSelect(IDC_DN_MAX);
    return;
  }
  // Reached for example when the velocity was the only criterion and has been unticked.
  if (!m_gradient && !m_velocity && !m_gradientByDn) {
    Warn(L"Es muss mindestens eine der Bemessungsoptionen gew\u00e4hlt werden!");
    return;
  }
  // The limits must differ, so a minimum of 5000 with a maximum of 5000 is refused.
  if ((m_mode == 0 || m_mode == 1) && m_dpMin >= m_dpMax) {
    Warn(L"Eingabefehler: Minimale Druckverlustgrenze muss kleiner sein als die maximale Druckverlustgrenze.");
    focusAndSelect(IDC_DP_MIN);
    return;
  }
  const wchar_t* authority =
      L"Eingabefehler: Minimale Authorit\u00e4t muss kleiner sein als die maximale Authorit\u00e4t.";
  if ((m_mode == 0 || m_mode == 2) && m_autMin >= m_autMax) {
    Warn(authority);
    focusAndSelect(IDC_AUT_MIN);
    return;
  }
  if (m_mode == 3 && m_realMin >= m_realMax) {
    Warn(authority);
    focusAndSelect(IDC_REAL_MIN);
    return;
  }
  // Without a configuration there is nowhere to store the entries; the dialog still closes with
  // IDOK.
  CHzKonfiguration* c = GetHzKonfiguration();
  if (!c) {
    EndDialog(IDOK);
    return;
  }
  *c = m_work;
  // The whole copy has just been assigned; the lines from here on replace the values that were
  // edited in separate members. Gradient and velocity together give 1 + 2 = 3.
  c->setSizingCriteria((m_gradient ? 1 : 0) + 2 * (m_velocity ? 1 : 0) + 4 * (m_gradientByDn ? 1 : 0));
  c->thkvRealAuthorityMin = m_realMin * 0.01;
  c->thkvRealAuthorityMax = m_realMax * 0.01;
  c->thkvAuthorityMin = m_autMin * 0.01;
  c->thkvAuthorityMax = m_autMax * 0.01;
  c->thkvDpMin = m_dpMin;
  c->thkvDpMax = m_dpMax;
  // Builds the stored mode from the controls: 3 for real authority, otherwise 0 for both criteria,
  // 2 for authority alone and 1 for the rest.
  c->thkvMode = m_authorityKind == 0 ? 3 : (m_byAuthority && m_byPressureLoss ? 0 : (m_byAuthority ? 2 : 1));
  c->balanceAfterCalculation = m_balance;
  c->valveSettingMode = m_preset;
  // The drawing must get the value as well, because OnInitDialog prefers it and would otherwise
  // bring back the old setting.
  if (CADWrapper* cad = CadInterface::Get()) cad->setIntVariable(Module(), BalanceVariable(), m_balance, 2);
  if (m_prefer == 2) {
    c->searchCombination = 1;
  } else {
    // rlvOpen is written only for positions 0 and 1. With the combination search chosen it keeps
    // its previous value, so 2 never gets into it.
    c->rlvOpen = m_prefer;
    c->searchCombination = 0;
  }
  // Changed conditions put a network of state 2 or higher back to 1; states 0 and 1 stay.
  // HzLabelDialog refuses to write attribute data at state 1. The reset comes before save so that
  // it is stored too.
  if (c->netState >= 2) c->netState = 1;
  c->save();
  EndDialog(IDOK);
}
