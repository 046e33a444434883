// The system separator's property dialog.
#include "netmodel/SystemTrennerDlg.h"

#include <cmath>

#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <netframework/DialogValues.h>

#include "ModuleText.h"
#include "netmodel/SicherungsArmatur.h"
#include "netmodel/TwSystemTrenner.h"
#include "sizing/Rounding.h"

namespace {
// Bounds the value ranges in DoDataExchange. The shown pressure loss also uses it negated, so a
// negative loss can be displayed, while flows and nominal values start at zero.
constexpr double kMaxValue = 1e10;
constexpr double kKvLoss = 100000.0;        // Pa at the kv flow
constexpr double kAutomaticLoss = 20000.0;  // Pa of the automatic nominal values

}  // namespace

// Leaving either nominal field or toggling the automatic box runs refresh, so the derived flow and
// the kv text follow the input while the dialog is still open.
BEGIN_MESSAGE_MAP(CSystemTrennerDlg, CKatalogArmaturDlg)
ON_EN_KILLFOCUS(CSystemTrennerDlg::IDC_NOMINAL_LOSS, &CSystemTrennerDlg::OnRefresh)
ON_EN_KILLFOCUS(CSystemTrennerDlg::IDC_NOMINAL_FLOW, &CSystemTrennerDlg::OnRefresh)
ON_BN_CLICKED(CSystemTrennerDlg::IDC_AUTO, &CSystemTrennerDlg::OnRefresh)
ON_BN_CLICKED(CKatalogArmaturDlg::IDC_FEST, &CSystemTrennerDlg::OnExchange)
END_MESSAGE_MAP()

CSystemTrennerDlg::CSystemTrennerDlg(TwSystemTrenner* component, CWnd* parent)
    : CKatalogArmaturDlg(IDD, component, 8093, parent) {
  constexpr int w = 300;
  CDialogTemplate t(IDD, L"Technische Daten", w, 230);
  AddNameRow(t, 7, w);
  // The base class block starts at 24 and AddArmaturControls returns the height it took. Every
  // position below is relative to y, so a taller block pushes the rest down.
  const int y = 24 + AddArmaturControls(t, 24, w);
  t.LText(IDC_STATIC, L"Volumenstrom", CRect(7, y, 60, y + 10))
      .RText(IDC_FLOW, L"", CRect(62, y, 110, y + 10))
      .LText(IDC_FLOW_UNIT, L"m³/h", CRect(114, y, 140, y + 10), SS_NOTIFY)
      .LText(IDC_STATIC, L"Druckverlust", CRect(150, y, 200, y + 10))
      .RText(IDC_DP, L"", CRect(202, y, 250, y + 10))
      .LText(IDC_DP_UNIT, L"Pa", CRect(254, y, w - 7, y + 10), SS_NOTIFY)
      .GroupBox(IDC_STATIC, L"Neutraler Systemtrenner", CRect(7, y + 14, w - 7, y + 82))
      .AutoCheckBox(IDC_AUTO, L"Automatische Ermittlung des Nennvolumenstroms", CRect(14, y + 26, w - 14, y + 36))
      .LText(IDC_NOMINAL_FLOW_LABEL, L"Nennvolumenstrom", CRect(14, y + 42, 100, y + 52))
      .EditText(IDC_NOMINAL_FLOW, CRect(110, y + 40, 170, y + 52), WS_BORDER | WS_TABSTOP)
      .LText(IDC_NOMINAL_FLOW_UNIT, L"m³/h", CRect(174, y + 42, 210, y + 52), SS_NOTIFY)
      .LText(IDC_NOMINAL_LOSS_LABEL, L"Nenndruckverlust", CRect(14, y + 56, 100, y + 66))
      .EditText(IDC_NOMINAL_LOSS, CRect(110, y + 54, 170, y + 66), WS_BORDER | WS_TABSTOP)
      .LText(IDC_NOMINAL_LOSS_UNIT, L"mbar", CRect(174, y + 56, 210, y + 66), SS_NOTIFY)
      .LText(IDC_KV_TEXT, L"Kv-Wert", CRect(14, y + 70, w - 14, y + 80));
  AddButtons(t, w, y + 88, false);
  SetTemplate(t);
  setUnitLabels({IDC_FLOW_UNIT, IDC_DP_UNIT, IDC_NOMINAL_FLOW_UNIT, IDC_NOMINAL_LOSS_UNIT});
}

// The cast is unchecked and holds because the constructor takes nothing but a TwSystemTrenner. A
// null component stays null, which OnInitDialog and DoDataExchange test for.
TwSystemTrenner* CSystemTrennerDlg::separator() const { return static_cast<TwSystemTrenner*>(armaturComponent()); }

// Controls that matter only while the component has no catalogue data. DoDataExchange enables or
// disables them as one group, so a new control of the neutral box belongs in this list too.
std::vector<UINT> CSystemTrennerDlg::neutralControls() const {
  return {IDC_NOMINAL_FLOW_LABEL, IDC_NOMINAL_FLOW, IDC_NOMINAL_FLOW_UNIT, IDC_AUTO,
          IDC_NOMINAL_LOSS_LABEL, IDC_NOMINAL_LOSS, IDC_NOMINAL_LOSS_UNIT, IDC_KV_TEXT};
}

BOOL CSystemTrennerDlg::OnInitDialog() {
  CKatalogArmaturDlg::OnInitDialog();
  TwSystemTrenner* owner = separator();
  if (!owner) return TRUE;
  // Has to come before refresh, which starts by reading the controls back and may then calculate
  // and show the values again.
  offerSizeVariants();
  refresh();
  return TRUE;
}

void CSystemTrennerDlg::DoDataExchange(CDataExchange* pDX) {
  CKatalogArmaturDlg::DoDataExchange(pDX);
  TwSystemTrenner* owner = separator();
  if (!owner) return;
  const bool save = pDX->m_bSaveAndValidate;
  bool withValves = false;
  // Design flow and pressure loss are display only. Reading them back on save would replace the
  // members with the text shown in the user's unit.
  if (!save) {
    withValves = refreshArmaturLines();
    FollowDnSuffix(m_name, m_armatur.nDN);
    // The base exchange has already run, so the name is written to its control again after
    // FollowDnSuffix has worked on it.
    if (CWnd* name = GetDlgItem(IDC_NAME)) name->SetWindowText(m_name);
    vxUnits::ddx(pDX, IDC_DP, m_pressureLoss, usDruckVerlust_Pa(), IDC_DP_UNIT, -kMaxValue, kMaxValue);
    vxUnits::ddx(pDX, IDC_FLOW, m_designFlow, usVolumenStrom_m3h2(), IDC_FLOW_UNIT, 0.0, kMaxValue);
  }
  vxUnits::ddx(pDX, IDC_NOMINAL_FLOW, m_nominalFlow, usVolumenStrom_m3h2(), IDC_NOMINAL_FLOW_UNIT, 0.0, kMaxValue);
  vxUnits::ddx(pDX, IDC_NOMINAL_LOSS, m_nominalLoss, usDruckVerlust_Pa(), IDC_NOMINAL_LOSS_UNIT, 0.0, kMaxValue);
  DDX_Check(pDX, IDC_AUTO, m_auto);
  // On save the work ends with the three inputs above. When refreshArmaturLines returned true, the
  // separator's own texts and enabling are skipped as well.
  if (save || withValves) return;
  const CTecArmatur& tec = owner->tecArmatur;
  const std::initializer_list<UINT> info = {IDC_NENNWEITE, IDC_HERSTELLER, IDC_TYP, IDC_DATEN};
  if (tec.getCount() == 0) {
    EnableControls(*this, info, false);
    for (UINT id : neutralControls()) EnableControls(*this, {id}, true);
    // In automatic mode refresh calculates the nominal flow and would overwrite an entry.
    // Read-only still lets the value be seen and copied.
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_NOMINAL_FLOW))) edit->SetReadOnly(m_auto ? TRUE : FALSE);
    SetDlgItemText(IDC_KV_TEXT, m_kvText);
    return;
  }
  SetDlgItemText(IDC_TYP, Translate(L"Typ:") + L" " + owner->getDisplayName());
  SetDlgItemText(IDC_HERSTELLER, Translate(L"Hersteller:") + L" " + tec.m_sHersteller);
  for (UINT id : neutralControls()) EnableControls(*this, {id}, false);
  EnableControls(*this, info, true);
  // Stands unless a case below replaces it: a positive m_shownDn gives the manual text, otherwise
  // a variant that is found supplies its DN and kvs.
  CString data = Translate(L"Auslegung nicht möglich");
  if (m_shownDn > 0) {
    data = Translate(L"Manuell gewählt");
  } else if (const CArmatur* v = owner->findTecVariant(m_shownDn)) {
    CString rest;
    rest.Format(L"kvs = %.1f %s", v->m_dKvs, Translate(L"m³/h").GetString());
    data.Format(Translate(L"DN %d"), v->m_nDN);
    data += L", " + rest;
  }
  SetDlgItemText(IDC_DATEN, data);
}

// Reads the controls, calculates and writes back. If reading fails, it stops and leaves the input
// as typed.
void CSystemTrennerDlg::refresh() {
  if (!UpdateData(TRUE)) return;
  m_designFlow = RoundToDecimals(m_designFlow, 2);
  // With a fitting set, both id and DN positive, there is nothing to calculate. The controls are
  // not rewritten either.
  if (m_armatur.nId > 0 && m_armatur.nDN > 0) return;
  if (separator()->tecArmatur.getCount() == 0) {
    double current = 0.0;
    if (m_auto) {
      current = kAutomaticLoss;
      // Loss grows with the square of the flow, so this finds the nominal flow at which the design
      // flow loses exactly 20000 Pa. With 80000 Pa nominal loss and a design flow of 3, sqrt(4) *
      // 3 = 6.
      m_nominalFlow = std::sqrt(m_nominalLoss / kAutomaticLoss) * m_designFlow;
    } else if (m_nominalFlow > 0.0) {
      // The same square law the other way round: design flow 2, nominal flow 4 and nominal loss
      // 10000 Pa give 0.25 * 10000 = 2500 Pa. A zero nominal flow skips the division and leaves
      // current at 0.
      current = (m_designFlow / m_nominalFlow) * (m_designFlow / m_nominalFlow) * m_nominalLoss;
    }
    m_nominalFlow = RoundToDecimals(m_nominalFlow, 2);
    m_kvText.Empty();
    // A zero loss would divide by zero in the kv formula, so the text then stays empty.
    if (current > 0.0) {
      double kv = 0.0;
      // Both ways describe one curve. In the example above, sqrt(100000 / 20000) * 3 and
      // sqrt(100000 / 80000) * 6 both give about 6.71.
      if (m_auto)
        kv = std::sqrt(kKvLoss / current) * m_designFlow;
      else if (m_nominalLoss > 0.0)
        kv = std::sqrt(kKvLoss / m_nominalLoss) * m_nominalFlow;
      CString value;
      value.Format(L" %.2f", kv);
      m_kvText = Translate(L"Entspricht einem Kv-Wert von") + L" " + value + Translate(L"@Einheit@ m³/h");
    }
  }
  UpdateData(FALSE);
}

void CSystemTrennerDlg::OnRefresh() { refresh(); }

void CSystemTrennerDlg::OnExchange() { TakeAndShowAgain(*this); }
