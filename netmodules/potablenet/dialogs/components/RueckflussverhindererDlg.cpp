// The backflow preventer's property dialog.
#include "netmodel/RueckflussverhindererDlg.h"

#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <vdiparts/ArmaturContainer.h>
#include <netframework/UnitFactors.h>
#include <netframework/DialogValues.h>

#include "ModuleText.h"
#include "netmodel/SicherungsArmatur.h"
#include "netmodel/TwRueckflussverhinderer.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/PrintDiagramBtn.h"
#include "potablenet/ValveHelpers.h"

using vxVDIArmaturen::vxArmaturSicherung;

namespace {
// Edits a backflow preventer either as a catalogue valve or as a neutral one described by a kv
// value or a zeta value, and draws its pressure loss curve. Nearly everything passes through
// DoDataExchange(): saving takes over the edits made under the mode last shown, showing works out
// the values for the current mode, sets the controls and redraws the chart. m_mode is the mode
// wanted and m_shownMode the one on screen; they differ between a click and the next display, and
// the code relies on that difference. getKennlinie() derives the curve from the same members.
constexpr double kMaxValue = 1e10;
constexpr double kKvLoss = 100000.0;      // Pa at the kv flow
constexpr double kZetaFlow = 1.0 / 3600;  // m³/s, the reference flow of a zeta curve

}  // namespace

// The edit fields react on losing the focus and not on each keystroke, so half-typed numbers are
// not exchanged.
BEGIN_MESSAGE_MAP(CRueckflussverhindererDlg, CKatalogArmaturDlg)
ON_EN_KILLFOCUS(CRueckflussverhindererDlg::IDC_OPENING, &CRueckflussverhindererDlg::OnExchange)
ON_EN_KILLFOCUS(CRueckflussverhindererDlg::IDC_ZETA, &CRueckflussverhindererDlg::OnExchange)
ON_EN_KILLFOCUS(CRueckflussverhindererDlg::IDC_KV, &CRueckflussverhindererDlg::OnExchange)
ON_BN_CLICKED(CRueckflussverhindererDlg::IDC_MODE_KV, &CRueckflussverhindererDlg::OnModeKv)
ON_BN_CLICKED(CRueckflussverhindererDlg::IDC_MODE_ZETA_AUTO, &CRueckflussverhindererDlg::OnModeZetaAuto)
ON_BN_CLICKED(CRueckflussverhindererDlg::IDC_MODE_ZETA, &CRueckflussverhindererDlg::OnModeZeta)
ON_BN_CLICKED(CKatalogArmaturDlg::IDC_FEST, &CRueckflussverhindererDlg::OnExchange)
END_MESSAGE_MAP()

CRueckflussverhindererDlg::CRueckflussverhindererDlg(TwRueckflussverhinderer* component, CWnd* parent)
    : CKatalogArmaturDlg(IDD, component, 8078, parent) {
  constexpr int w = 300;
  CDialogTemplate t(IDD, L"Technische Daten", w, 330);
  AddNameRow(t, 7, w);
  // AddArmaturControls() returns the height it used, and the rows below are placed relative to it.
  const int y = 24 + AddArmaturControls(t, 24, w);
  t.LText(IDC_STATIC, L"Volumenstrom", CRect(7, y, 60, y + 10))
      .RText(IDC_FLOW, L"", CRect(62, y, 110, y + 10))
      .LText(IDC_FLOW_UNIT, L"m³/h", CRect(114, y, 140, y + 10), SS_NOTIFY)
      .LText(IDC_STATIC, L"Druckverlust", CRect(150, y, 200, y + 10))
      .RText(IDC_DP, L"", CRect(202, y, 250, y + 10))
      .LText(IDC_DP_UNIT, L"Pa", CRect(254, y, w - 7, y + 10), SS_NOTIFY)
      .GroupBox(IDC_STATIC, L"Neutraler Rückflussverhinderer/ Ventil", CRect(7, y + 14, w - 7, y + 88))
      .AutoRadioButton(IDC_MODE_KV, L"kv-Wert", CRect(14, y + 26, 100, y + 36), WS_GROUP)
      .EditText(IDC_KV, CRect(110, y + 24, 170, y + 36), WS_BORDER | WS_TABSTOP)
      .LText(IDC_KV_UNIT, L"m³/h", CRect(174, y + 26, 210, y + 36), SS_NOTIFY)
      .AutoRadioButton(IDC_MODE_ZETA_AUTO, L"Zeta automatisch", CRect(14, y + 40, 100, y + 50))
      .AutoRadioButton(IDC_MODE_ZETA, L"Zeta manuell", CRect(14, y + 54, 100, y + 64))
      .EditText(IDC_ZETA, CRect(110, y + 52, 170, y + 64), WS_BORDER | WS_TABSTOP)
      .LText(IDC_OPENING_LABEL, L"Öffnungsdruckverlust", CRect(14, y + 70, 100, y + 80))
      .EditText(IDC_OPENING, CRect(110, y + 68, 170, y + 80), WS_BORDER | WS_TABSTOP)
      .LText(IDC_OPENING_UNIT, L"mbar", CRect(174, y + 70, 210, y + 80), SS_NOTIFY)
      .LText(IDC_CHART, L"", CRect(7, y + 92, w - 7, y + 180))
      .PushButton(IDC_PRINT, L"", CRect(7, y + 186, 27, y + 200));
  AddButtons(t, w, y + 186, false);
  SetTemplate(t);
  setUnitLabels({IDC_FLOW_UNIT, IDC_DP_UNIT, IDC_OPENING_UNIT, IDC_KV_UNIT});
}

TwRueckflussverhinderer* CRueckflussverhindererDlg::valve() const {
  return static_cast<TwRueckflussverhinderer*>(armaturComponent());
}

// The fields that describe a neutral valve. updateControls() enables them as a group, or disables
// them when catalogue kvs values apply.
std::vector<UINT> CRueckflussverhindererDlg::neutralControls() const {
  return {IDC_KV,      IDC_MODE_KV,       IDC_MODE_ZETA_AUTO, IDC_MODE_ZETA,   IDC_ZETA,
          IDC_KV_UNIT, IDC_OPENING_LABEL, IDC_OPENING,        IDC_OPENING_UNIT};
}

// Without any catalogue variant there is nothing to take a zeta from, so the manual mode is the
// starting point; otherwise the automatic one.
void CRueckflussverhindererDlg::resetNeutralMode() {
  m_mode = valve()->tecArmatur.getCount() == 0 ? TwRueckflussverhinderer::kModeZetaManuell
                                               : TwRueckflussverhinderer::kModeZetaAuto;
}

BOOL CRueckflussverhindererDlg::OnInitDialog() {
  CKatalogArmaturDlg::OnInitDialog();
  TwRueckflussverhinderer* owner = valve();
  if (!owner) return TRUE;
  offerSizeVariants();
  UpdateData(FALSE);
  SetupKennlinieDiagram(this, &m_chart);
  // The UpdateData(FALSE) above has already drawn once, but before the chart was set up, so the
  // curve is drawn again here.
  drawKennlinie();
  m_printButton.attach(this, &m_chart, IDC_PRINT, 0);
  // The section: the valve's own, else the one the network gives for it.
  const vxNetTeilstrecke* section = owner->getTeilstrecke();
  if (!section && GetNetContainer()) section = GetNetContainer()->findTeilstreckeOf(owner);
  SetDiagramPositionText(DiagramPositionText(*owner, section));
  return TRUE;
}

void CRueckflussverhindererDlg::drawKennlinie() {
  const SicherungsKennlinie k = getKennlinie();
  DruckverlustKennlinie curve;
  curve.name = Translate(L"Kennlinie");
  // Without valid data a default curve is passed on, so the chart is still refreshed and does not
  // keep an earlier curve.
  if (k.valid) {
    curve.p0 = k.offset;
    curve.qRef = k.qRef;
    curve.c = k.dpRef;
  }
  // The axis unit has to go with the curve: with kvAxis set, qRef and pointFlow are in m³/h,
  // otherwise in m³/s.
  DrawDruckverlustKennlinie(&m_chart, curve, DruckverlustKennlinie(), k.pointFlow, 0.0,
                            k.kvAxis ? usDurchflusskoeffizient_m3h() : usVolumenStrom_m3s(), usDruckVerlust_Pa());
}

// Prepares the zeta and opening values for display in a neutral mode. A valve with catalogue kvs
// values that is not user-defined keeps its members untouched.
void CRueckflussverhindererDlg::updateEditedValues() {
  const CTecArmatur& tec = valve()->tecArmatur;
  if (tec.hasKvsValues() && !tec.isUserDefined()) return;
  if (m_mode == TwRueckflussverhinderer::kModeKv) {
    m_zeta = 0.0;
  } else if (m_mode == TwRueckflussverhinderer::kModeZetaManuell) {
    // The stored zeta is fetched only on entering the manual mode. While that mode stays on
    // screen, m_zeta already holds the user's value.
    if (m_shownMode != m_mode) m_zeta = m_storedZeta;
  } else if (tec.getCount() > 0 && tec.hasZetaValues()) {
    const CArmatur* v = valve()->findTecVariant(0);
    m_zeta = v ? v->m_dZeta : 0.0;
    // The catalogue gives the opening loss in hPa and the dialog works in Pa, so 10 hPa become
    // 1000 Pa.
    if (v) m_openingLoss = v->m_dDpMin * units::kPaPerHpa;
  } else {
    m_zeta = 0.0;
  }
}

void CRueckflussverhindererDlg::DoDataExchange(CDataExchange* pDX) {
  CKatalogArmaturDlg::DoDataExchange(pDX);
  TwRueckflussverhinderer* owner = valve();
  if (!owner) return;
  const bool save = pDX->m_bSaveAndValidate;
  bool withValves = false;
  if (!save) {
    withValves = refreshArmaturLines();
    // Starts from the user's own value; in the automatic mode updateEditedValues() may replace it
    // with the catalogue's. The order matters, because the reverse would hide the catalogue value.
    m_openingLoss = m_storedOpeningLoss;
    if (!withValves) updateEditedValues();
    FollowDnSuffix(m_name, m_armatur.nDN);
    // The base class has exchanged the name before FollowDnSuffix() ran on it, so the control is
    // written once more.
    if (CWnd* name = GetDlgItem(IDC_NAME)) name->SetWindowText(m_name);
    double flow = m_flow;
    vxUnits::ddx(pDX, IDC_FLOW, flow, usVolumenStrom_m3s(), IDC_FLOW_UNIT, 0.0, kMaxValue);
    vxUnits::ddx(pDX, IDC_DP, m_pressureLoss, usDruckVerlust_Pa(), IDC_DP_UNIT, -kMaxValue, kMaxValue);
  }
  vxUnits::ddx(pDX, IDC_KV, m_kv, usDurchflusskoeffizient_m3h(), IDC_KV_UNIT, 0.0, kMaxValue);
  vxUnits::ddx(pDX, IDC_OPENING, m_openingLoss, usOeffnungsdruck_Pa(), IDC_OPENING_UNIT, 0.0, kMaxValue);
  DDX_Text(pDX, IDC_ZETA, m_zeta);
  static const UINT kRadios[] = {IDC_MODE_KV, IDC_MODE_ZETA_AUTO, IDC_MODE_ZETA};  // the modes 0, 1, 2
  if (save) {
    // Only a button other than the shown mode's counts as a new choice. With mode 2 on screen and
    // a click on kv, button 0 is checked and m_mode becomes 0; if button 2 is still checked, an
    // m_mode set in code is left alone.
    for (int i = 0; i < 3; ++i)
      if (IsDlgButtonChecked(kRadios[i]) == BST_CHECKED && i != m_shownMode) m_mode = i;
    // What was edited under the shown mode is kept.
    const bool names = m_armatur.nId > 0 && m_armatur.nDN > 0;
    // The opening loss is kept only if the user could have typed it. In the automatic mode the
    // field holds a catalogue value, which must not overwrite the stored one.
    const bool ownValues =
        !owner->tecArmatur.hasKvsValues() &&
        (m_shownMode == TwRueckflussverhinderer::kModeKv || m_shownMode == TwRueckflussverhinderer::kModeZetaManuell);
    if ((names || ownValues) && m_openingLoss != m_storedOpeningLoss) m_storedOpeningLoss = m_openingLoss;
    // Tests the shown mode and not the new one: on leaving the manual mode, the field still holds
    // the zeta to be remembered.
    if (m_shownMode == TwRueckflussverhinderer::kModeZetaManuell) m_storedZeta = m_zeta;
    return;
  }
  for (int i = 0; i < 3; ++i) CheckDlgButton(kRadios[i], i == m_mode ? BST_CHECKED : BST_UNCHECKED);
  // Must come after updateEditedValues(), which recognises a change of mode by comparing with the
  // previous m_shownMode.
  m_shownMode = m_mode;
  if (!withValves) updateControls();
  drawKennlinie();
}

void CRueckflussverhindererDlg::updateControls() {
  const CTecArmatur& tec = valve()->tecArmatur;
  const std::initializer_list<UINT> info = {IDC_NENNWEITE, IDC_HERSTELLER, IDC_TYP, IDC_DATEN};
  if (!tec.hasKvsValues() || tec.isUserDefined()) {
    EnableControls(*this, info, false);
    for (UINT id : neutralControls()) EnableControls(*this, {id}, true);
    // Each value can be edited only in its own mode: kv in the kv mode, zeta in the manual mode.
    // The opening loss is open in both and locked in the automatic one.
    SetControlReadOnly(*this, IDC_KV, m_mode != TwRueckflussverhinderer::kModeKv);
    SetControlReadOnly(*this, IDC_ZETA, m_mode != TwRueckflussverhinderer::kModeZetaManuell);
    SetControlReadOnly(*this, IDC_OPENING, m_mode == TwRueckflussverhinderer::kModeZetaAuto);
    return;
  }
  SetDlgItemText(IDC_TYP, Translate(L"Typ:") + L" " + valve()->getDisplayName());
  SetDlgItemText(IDC_HERSTELLER, Translate(L"Hersteller:") + L" " + tec.m_sHersteller);
  for (UINT id : neutralControls()) EnableControls(*this, {id}, false);
  EnableControls(*this, info, true);
  CString data = Translate(L"Auslegung nicht möglich");
  // A positive m_shownDn is a size chosen by hand. Otherwise the variant found supplies the data
  // line, and if none is found the text set above remains.
  if (m_shownDn > 0) {
    data = Translate(L"Manuell gewählt");
  } else if (const CArmatur* v = valve()->findTecVariant(m_shownDn)) {
    CString rest;
    rest.Format(L"kvs = %.1f %s, dp(min) = %.1f %s", v->m_dKvs, Translate(L"m³/h").GetString(), v->m_dDpMin,
                Translate(L"hPa").GetString());
    // The translated text serves as the format string, so every translation has to keep its %d.
    data.Format(Translate(L"DN %d"), v->m_nDN);
    data += L", " + rest;
  }
  SetDlgItemText(IDC_DATEN, data);
}

// Tries the sources in a fixed order: the catalogue valve named by m_armatur, the component's kvs
// variant, the values edited here, and last the zeta of variant 0. If the chosen source yields no
// data, the result stays as default constructed, and drawKennlinie() checks its valid flag.
SicherungsKennlinie CRueckflussverhindererDlg::getKennlinie() const {
  SicherungsKennlinie k;
  const TwRueckflussverhinderer* component = valve();
  if (!component) return k;
  const CTecArmatur& tec = component->tecArmatur;
  const double area = m_dimension.getFlowArea();
  const auto zetaCurve = [&](double zeta, double offset) {
    k.valid = true;
    k.qRef = kZetaFlow;
    k.offset = offset;
    // Pressure loss is zeta times half the density times velocity squared, where 500 is half of
    // water's 1000 kg/m³. With zeta 2 and an area of 1/3600 m² the velocity is 1 m/s and the loss
    // 1000 Pa. An area of zero gives no loss instead of a division by zero.
    k.dpRef = area > 0.0 ? zeta * 500.0 * (kZetaFlow / area) * (kZetaFlow / area) : 0.0;
  };
  if (m_armatur.nId > 0 && m_armatur.nDN > 0) {
    if (const auto* s = dynamic_cast<const vxArmaturSicherung*>(TwArmaturContainer::instance().getArmatur(m_armatur))) {
      k.valid = true;
      k.qRef = m_flow;
      // getDp() is fed litres per hour and its result is converted from hPa to Pa; a flow of 0.001
      // m³/s is passed as 3600 l/h. The reference point is thus the operating point itself.
      k.dpRef = s->getDp(m_flow * units::kLitresPerHourPerCubicMetrePerSecond) * units::kPaPerHpa;
      k.offset = m_openingLoss;
    }
  } else if (!tec.isUserDefined() && tec.hasKvsValues()) {
    if (const CArmatur* v = component->findTecVariant(m_shownDn)) {
      k.valid = k.kvAxis = true;
      // By definition of the kv value, 1 bar is lost at that flow: a kvs of 10 puts the reference
      // at 10 m³/h and 100000 Pa.
      k.qRef = v->m_dKvs;
      k.dpRef = kKvLoss;
      k.offset = v->m_dDpMin * units::kPaPerHpa;
    }
  } else if (tec.getCount() == 0 || !tec.hasZetaValues() || tec.isUserDefined()) {
    if (m_mode == TwRueckflussverhinderer::kModeKv) {
      k.valid = k.kvAxis = true;
      k.qRef = m_kv;
      k.dpRef = kKvLoss;
      k.offset = m_openingLoss;
    } else {
      zetaCurve(m_zeta, m_openingLoss);
    }
  } else if (const CArmatur* v = component->findTecVariant(0)) {
    zetaCurve(v->m_dZeta, v->m_dDpMin * units::kPaPerHpa);
  }
  // Brings the operating point to the unit of the axis: 0.001 m³/s becomes 3.6 on a kv axis.
  k.pointFlow = k.kvAxis ? m_flow * 3600.0 : m_flow;
  return k;
}

// Saves first, while m_shownMode still names the old mode, so that its edits are kept; only then
// is the new mode set and shown. If the input is not valid, the mode stays as it was.
void CRueckflussverhindererDlg::OnMode(int mode) {
  if (!UpdateData(TRUE)) return;
  m_mode = mode;
  UpdateData(FALSE);
}

void CRueckflussverhindererDlg::OnExchange() { TakeAndShowAgain(*this); }
