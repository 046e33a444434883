// The property dialog of the filter.
#include "netmodel/FilterDlg.h"

#include <cmath>

#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <netframework/UnitFactors.h>

#include "ModuleText.h"
#include "netmodel/FittingServices.h"
#include "potablenet/Standards.h"

// Edits the nominal data of a neutral filter, or shows a manufacturer's filter and lets its size
// be chosen. Which of the two applies depends on whether the filter's tecArmatur holds any
// variants, and the controls of the other group are disabled. Nearly every change runs through
// refresh(), which reads the controls if asked, derives the missing values, writes the members
// back and then sets the texts that are no part of the data exchange. Pressure loss follows the
// square of the flow throughout.
BEGIN_MESSAGE_MAP(CFilterDlg, CBauteilDialog)
ON_BN_CLICKED(CFilterDlg::IDC_AUTO, &CFilterDlg::OnChange)
ON_BN_CLICKED(CFilterDlg::IDC_KV_ENTRY, &CFilterDlg::OnChange)
ON_EN_KILLFOCUS(CFilterDlg::IDC_NOMINAL_FLOW, &CFilterDlg::OnChange)
ON_EN_KILLFOCUS(CFilterDlg::IDC_NOMINAL_LOSS, &CFilterDlg::OnChange)
ON_CBN_SELCHANGE(CFilterDlg::IDC_NENNWEITE, &CFilterDlg::OnNennweite)
END_MESSAGE_MAP()

namespace {
constexpr double kMaxValue = 1e10;
constexpr double kNominalLossOther = 20000.0;  // Pa

double Round2(double v) { return std::floor(v * 100.0 + 0.5) / 100.0; }

}  // namespace

CFilterDlg::CFilterDlg(TwFilter* component, CWnd* parent) : CBauteilDialog(IDD, component, 8043, parent) {
  constexpr int w = 260;
  CDialogTemplate t(IDD, L"Technische Daten", w, 240);
  AddNameRow(t, 7, w);
  t.GroupBox(IDC_STATIC, L"Neutraler Filter", CRect(7, 24, w - 7, 108))
      .AutoCheckBox(IDC_AUTO, L"Automatische Ermittlung des Nennvolumenstroms", CRect(14, 36, w - 14, 46))
      .LText(IDC_NOMINAL_FLOW_LABEL, L"Nennvolumenstrom", CRect(14, 52, 110, 62))
      .EditText(IDC_NOMINAL_FLOW, CRect(114, 50, 180, 62), WS_BORDER | WS_TABSTOP)
      .LText(IDC_NOMINAL_FLOW_UNIT, L"", CRect(184, 52, w - 14, 62), SS_NOTIFY)
      .AutoCheckBox(IDC_KV_ENTRY, L"kv eingeben", CRect(14, 66, 110, 76))
      .LText(IDC_NOMINAL_LOSS_LABEL, L"Nenndruckverlust", CRect(14, 82, 110, 92))
      .EditText(IDC_NOMINAL_LOSS, CRect(114, 80, 180, 92), WS_BORDER | WS_TABSTOP)
      .LText(IDC_NOMINAL_LOSS_UNIT, L"", CRect(184, 82, w - 14, 92), SS_NOTIFY)
      .LText(IDC_KV_LINE, L"Kv-Wert", CRect(14, 95, w - 14, 105))
      .GroupBox(IDC_STATIC, L"Hersteller Filter", CRect(7, 112, w - 7, 174))
      .LText(IDC_HERSTELLER, L"Hersteller", CRect(14, 124, w - 14, 134))
      .LText(IDC_TYP, L"Typ", CRect(14, 136, w - 14, 146))
      .ComboBox(IDC_NENNWEITE, CRect(14, 148, 140, 200), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .LText(IDC_DATEN, L"Daten", CRect(144, 150, w - 14, 160))
      .LText(IDC_CURRENT, L"Aktueller Durchfluss/ Druckverlust", CRect(7, 180, w - 7, 190));
  AddButtons(t, w, 215, false);
  SetTemplate(t);
  setUnitLabels({IDC_NOMINAL_FLOW_UNIT, IDC_NOMINAL_LOSS_UNIT});
}

BOOL CFilterDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  TwFilter* owner = filter();
  if (!owner) return TRUE;
  if (owner->tecArmatur.getCount() > 0) {
    // 0 stands for the automatic design. A negative size, or one that has no variant in this
    // filter, falls back to it, so the combo below always has a matching entry.
    if (m_shownDn < 0 || (m_shownDn > 0 && !owner->findTecVariant(m_shownDn))) m_shownDn = 0;
    if (auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_NENNWEITE))) {
      // The size is stored as item data and the design entry gets 0, so OnNennweite() needs no
      // parsing of the displayed text.
      box->SetItemData(box->AddString(Translate(L"Auslegung")), 0);
      owner->tecArmatur.fillSizeCombo(box);
      int chosen = 0;
      for (int i = 0; i < box->GetCount(); ++i)
        if (static_cast<int>(box->GetItemData(i)) == m_shownDn) chosen = i;
      box->SetCurSel(chosen);
    }
  }
  refresh(false);
  return TRUE;
}

void CFilterDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  vxUnits::ddx(pDX, IDC_NOMINAL_FLOW, m_nominalFlow, usVolumenStrom_m3h2(), IDC_NOMINAL_FLOW_UNIT, 0.0, kMaxValue);
  vxUnits::ddx(pDX, IDC_NOMINAL_LOSS, m_nominalPressureLoss, usDruckVerlust_Pa(), IDC_NOMINAL_LOSS_UNIT, 0.0,
               kMaxValue);
  DDX_Check(pDX, IDC_AUTO, m_autoNominalFlow);
  DDX_Check(pDX, IDC_KV_ENTRY, m_kvEntry);
}

// With read set, the controls are taken into the members first, and a rejected entry stops the
// refresh before anything is overwritten. OnInitDialog() passes false because the members are the
// source at that point.
void CFilterDlg::refresh(bool read) {
  TwFilter* owner = filter();
  if (!owner || (read && !UpdateData(TRUE))) return;
  const double shown = Round2(m_flow);
  const bool sp30 = GetCalculationStandard() == kStdSnip;
  double dp = 0.0;
  CString current;
  if (owner->tecArmatur.getCount() == 0) {
    for (UINT id : {IDC_NENNWEITE, IDC_HERSTELLER, IDC_TYP, IDC_DATEN}) EnableControls(*this, id, false);
    bool flowReadOnly = false, lossReadOnly = false;
    // In automatic mode the nominal point is the current flow itself, so dp equals the nominal
    // loss without scaling. The members are overwritten, so switching automatic off continues from
    // these values and not from those typed earlier.
    if (m_autoNominalFlow) {
      flowReadOnly = lossReadOnly = true;
      m_kvEntry = 0;
      m_nominalPressureLoss = sp30 ? owner->getNormMaxPressureLoss() : kNominalLossOther;
      m_nominalFlow = shown;
      dp = m_nominalPressureLoss;
    } else {
      dp = m_nominalPressureLoss;
      if (m_kvEntry) {
        // The value in the flow edit acts as a kv value: its flow at 1 bar.
        lossReadOnly = true;
        // A kv value is the flow in m³/h at a loss of 1 bar, so the nominal loss is fixed at that.
        // With kv 4 and a flow of 2, dp is (2 / 4)² bar, or 25000 Pa.
        m_nominalPressureLoss = units::kPaPerBar;
        dp = m_nominalPressureLoss;
      }
      // Scales the nominal loss to the current flow: 20000 Pa at 4 m³/h becomes 5000 Pa at 2 m³/h.
      // The test avoids a division by zero.
      if (m_nominalFlow > 0.0) dp = (shown / m_nominalFlow) * (shown / m_nominalFlow) * dp;
    }
    SetDlgItemText(IDC_NOMINAL_FLOW_LABEL, Translate(m_kvEntry ? L"kv-Wert" : L"Nennvolumenstrom"));
    m_nominalFlow = Round2(m_nominalFlow);
    CString kvLine;
    if (dp > 0.0) {
      // Converts the operating point to the flow at 1 bar: 2 m³/h at 20000 Pa gives 2 * sqrt(5),
      // about 4.47. In manual mode the nominal point is used instead, so the result does not
      // change with the current flow.
      const double kv = m_autoNominalFlow ? shown * std::sqrt(units::kPaPerBar / dp)
                        : m_nominalPressureLoss > 0.0
                            ? m_nominalFlow * std::sqrt(units::kPaPerBar / m_nominalPressureLoss)
                            : 0.0;
      CString value;
      value.Format(L" %.2f", kv);
      kvLine = Translate(L"Entspricht einem Kv-Wert von") + L" " + value + Translate(L"@Einheit@ m³/h");
    }
    // Writes the derived nominal values to the edits. It has to follow the rounding above, or the
    // edits would show the unrounded flow.
    UpdateData(FALSE);
    SetDlgItemText(IDC_KV_LINE, kvLine);
    SetControlReadOnly(*this, IDC_NOMINAL_FLOW, flowReadOnly);
    SetControlReadOnly(*this, IDC_NOMINAL_LOSS, lossReadOnly);
    EnableControls(*this, IDC_KV_ENTRY, !m_autoNominalFlow);
  } else {
    m_kvEntry = 0;
    for (UINT id : {IDC_NOMINAL_FLOW, IDC_NOMINAL_LOSS, IDC_AUTO, IDC_NOMINAL_FLOW_LABEL, IDC_NOMINAL_LOSS_LABEL,
                    IDC_NOMINAL_FLOW_UNIT, IDC_NOMINAL_LOSS_UNIT, IDC_KV_LINE, IDC_KV_ENTRY})
      EnableControls(*this, id, false);
    // The lookup is also made with 0, the design entry; a variant found that way supplies the DN
    // and kvs shown in the data line.
    const CArmatur* variant = owner->findTecVariant(m_shownDn);
    CString data;
    if (m_shownDn > 0) {
      data = Translate(L"Manuell gewählt");
    } else if (variant) {
      CString dn, kvs;
      dn.Format(Translate(L"DN %d"), variant->m_nDN);
      kvs.Format(L"kvs = %.1f %s", variant->m_dKvs, Translate(L"m³/h").GetString());
      data = dn + L", " + kvs;
    } else {
      data = Translate(L"Auslegung nicht möglich");
    }
    UpdateData(FALSE);
    SetDlgItemText(IDC_TYP, Translate(L"Typ:") + L" " + owner->getDisplayName());
    SetDlgItemText(IDC_HERSTELLER, Translate(L"Hersteller:") + L" " + owner->tecArmatur.m_sHersteller);
    SetDlgItemText(IDC_DATEN, data);
    // Without a positive kvs there is nothing to divide by, so the line is emptied to remove a
    // value left from the previously chosen size.
    if (!variant || !(variant->m_dKvs > 0.0)) {
      SetDlgItemText(IDC_CURRENT, CString());
      return;
    }
    // The kvs is the flow at 1 bar: 2 m³/h through a kvs of 10 gives 0.04 bar, or 4000 Pa.
    dp = (shown / variant->m_dKvs) * (shown / variant->m_dKvs) * units::kPaPerBar;
  }
  // Without flow or loss, current stays empty and the line below clears the old text.
  if (dp > 0.0 && shown > 0.0) {
    current.Format(L"Q = %s %s, dp = %s %s", vxUnits::base2TargetString(shown, usVolumenStrom_m3h2()).GetString(),
                   vxUnits::getUnitLabel(usVolumenStrom_m3h2()).GetString(),
                   vxUnits::base2TargetString(dp, usDruckVerlust_Pa()).GetString(),
                   vxUnits::getUnitLabel(usDruckVerlust_Pa()).GetString());
    current = Translate(L"Akt. Durchfluss/Druckverlust:") + L" " + current + L" ";
  }
  SetDlgItemText(IDC_CURRENT, current);
}

void CFilterDlg::OnChange() { refresh(true); }

void CFilterDlg::OnNennweite() {
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_NENNWEITE));
  if (!box || box->GetCurSel() < 0) return;
  // The combo is not part of DoDataExchange(), so its choice is stored here before refresh() looks
  // up the variant.
  m_shownDn = static_cast<int>(box->GetItemData(box->GetCurSel()));
  refresh(true);
}
