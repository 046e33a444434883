// The property dialog of the shut-off valve.
#include "netmodel/AbsperrVentilDlg.h"

#include <corebase/StringFormat.h>
#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <vdiparts/ArmaturContainer.h>
#include <netframework/UnitFactors.h>

#include "ModuleText.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/PrintDiagramBtn.h"
#include "potablenet/ValveHelpers.h"

BEGIN_MESSAGE_MAP(CAbsperrVentilDlg, CKatalogArmaturDlg)
ON_BN_CLICKED(CAbsperrVentilDlg::IDC_MODE_KV, &CAbsperrVentilDlg::OnModeKv)
ON_BN_CLICKED(CAbsperrVentilDlg::IDC_MODE_ZETA_AUTO, &CAbsperrVentilDlg::OnModeZetaAuto)
ON_BN_CLICKED(CAbsperrVentilDlg::IDC_MODE_ZETA_MANUELL, &CAbsperrVentilDlg::OnModeZetaManuell)
END_MESSAGE_MAP()

namespace {
constexpr double kMaxValue = 1e10;
constexpr double kZetaCurveFactor = 500.0;  // ρ/2 with ρ = 1000 kg/m³

}  // namespace

CAbsperrVentilDlg::CAbsperrVentilDlg(TwAbsperrventil* component, CWnd* parent)
    : CKatalogArmaturDlg(IDD, component, 8046, parent) {
  constexpr int w = 280;
  CDialogTemplate t(IDD, L"Technische Daten", w, 330);
  AddNameRow(t, 7, w);
  const int y = 24 + AddArmaturControls(t, 24, w);
  t.LText(IDC_STATIC, L"Volumenstrom", CRect(7, y + 2, 80, y + 12))
      .EditText(IDC_FLOW, CRect(84, y, 160, y + 12), WS_BORDER | ES_READONLY)
      .LText(IDC_FLOW_UNIT, L"", CRect(164, y + 2, 220, y + 12), SS_NOTIFY)
      .LText(IDC_STATIC, L"Druckverlust", CRect(7, y + 18, 80, y + 28))
      .EditText(IDC_LOSS, CRect(84, y + 16, 160, y + 28), WS_BORDER | ES_READONLY)
      .LText(IDC_LOSS_UNIT, L"", CRect(164, y + 18, 220, y + 28), SS_NOTIFY)
      .GroupBox(IDC_STATIC, L"Neutrale Armatur", CRect(7, y + 34, w - 7, y + 90))
      .AutoRadioButton(IDC_MODE_KV, L"kv-Wert", CRect(14, y + 46, 100, y + 56), WS_GROUP)
      .EditText(IDC_KV, CRect(104, y + 44, 170, y + 56), WS_BORDER | WS_TABSTOP)
      .LText(IDC_KV_UNIT, L"", CRect(174, y + 46, 230, y + 56), SS_NOTIFY)
      .AutoRadioButton(IDC_MODE_ZETA_AUTO, L"Zeta automatisch", CRect(14, y + 60, 100, y + 70))
      .AutoRadioButton(IDC_MODE_ZETA_MANUELL, L"Zeta manuell", CRect(14, y + 74, 100, y + 84))
      .EditText(IDC_ZETA, CRect(104, y + 72, 170, y + 84), WS_BORDER | WS_TABSTOP)
      .LText(IDC_CHART, L"", CRect(7, y + 94, w - 7, y + 190))
      .PushButton(IDC_PRINT, L"", CRect(w - 26, y + 194, w - 7, y + 206));
  AddButtons(t, w, y + 212, false);
  SetTemplate(t);
  setUnitLabels({IDC_FLOW_UNIT, IDC_LOSS_UNIT, IDC_KV_UNIT});
}

std::vector<UINT> CAbsperrVentilDlg::neutralControls() const {
  return {IDC_KV, IDC_MODE_KV, IDC_MODE_ZETA_AUTO, IDC_MODE_ZETA_MANUELL, IDC_ZETA, IDC_KV_UNIT};
}

BOOL CAbsperrVentilDlg::OnInitDialog() {
  CKatalogArmaturDlg::OnInitDialog();
  TwAbsperrventil* owner = valve();
  if (!owner) return TRUE;
  offerSizeVariants();
  refreshControls();
  SetupKennlinieDiagram(this, &m_chart);
  drawKennlinie();
  m_printButton.attach(this, &m_chart, IDC_PRINT, 0);
  SetDiagramPositionText(DiagramPositionText(*owner, owner->getTeilstrecke()));
  return TRUE;
}

void CAbsperrVentilDlg::DoDataExchange(CDataExchange* pDX) {
  CKatalogArmaturDlg::DoDataExchange(pDX);
  const UINT modes[] = {IDC_MODE_KV, IDC_MODE_ZETA_AUTO, IDC_MODE_ZETA_MANUELL};  // by mode
  for (int mode = 0; mode < 3; ++mode) {
    if (!pDX->m_bSaveAndValidate)
      CheckDlgButton(modes[mode], m_lossMode == mode ? BST_CHECKED : BST_UNCHECKED);
    else if (IsDlgButtonChecked(modes[mode]) == BST_CHECKED)
      m_lossMode = mode;
  }
  DDX_Text(pDX, IDC_ZETA, m_zetaEdit);
  vxUnits::ddx(pDX, IDC_KV, m_kvValue, usDurchflusskoeffizient_m3h(), IDC_KV_UNIT, 0.0, kMaxValue);
  if (!pDX->m_bSaveAndValidate) {
    vxUnits::ddx(pDX, IDC_FLOW, m_flow, usVolumenStrom_m3s(), IDC_FLOW_UNIT, 0.0, kMaxValue);
    vxUnits::ddx(pDX, IDC_LOSS, m_pressureLoss, usDruckVerlust_Pa(), IDC_LOSS_UNIT, 0.0, kMaxValue);
  }
}

void CAbsperrVentilDlg::prepareNeutral() {
  const TwAbsperrventil* owner = valve();
  if (!owner || (m_armatur.nId > 0 && m_armatur.nDN > 0)) return;
  const CTecArmatur& type = owner->tecArmatur;
  if (type.hasKvsValues() && !type.isUserDefined()) return;
  if (m_lossMode == TwAbsperrventil::kModeKv) {
    m_zetaEdit = 0.0;
  } else if (m_lossMode == TwAbsperrventil::kModeZetaManuell) {
    m_zetaManuell = m_zetaEdit;
  } else {
    const CArmatur* variant = type.hasZetaValues() ? owner->findTecVariant(0) : nullptr;
    m_zetaEdit = variant ? variant->m_dZeta : 0.0;
  }
}

void CAbsperrVentilDlg::enableNeutral() {
  const TwAbsperrventil* owner = valve();
  if (!owner) return;
  const bool names = m_armatur.nId > 0 && m_armatur.nDN > 0;
  const CTecArmatur& type = owner->tecArmatur;
  if (names) {
    for (UINT id : {IDC_NENNWEITE, IDC_HERSTELLER, IDC_TYP, IDC_DATEN}) EnableControls(*this, id, true);
    return;
  }
  if (!type.hasKvsValues() || type.isUserDefined()) {
    for (UINT id : {IDC_NENNWEITE, IDC_HERSTELLER, IDC_TYP, IDC_DATEN}) EnableControls(*this, id, false);
    SetControlReadOnly(*this, IDC_KV, m_lossMode != TwAbsperrventil::kModeKv);
    SetControlReadOnly(*this, IDC_ZETA, m_lossMode != TwAbsperrventil::kModeZetaManuell);
    return;
  }
  SetDlgItemText(IDC_TYP, Translate(L"Typ:") + L" " + owner->getDisplayName());
  SetDlgItemText(IDC_HERSTELLER, Translate(L"Hersteller:") + L" " + type.m_sHersteller);
  for (UINT id : neutralControls()) EnableControls(*this, id, false);
  CString data;
  if (m_shownDn > 0) {
    data = Translate(L"Manuell gewählt");
  } else if (const CArmatur* variant = owner->findTecVariant(0)) {
    data.Format(L"%s %s, kvs = %s %s", vxUnits::base2TargetString(variant->m_nDN, usNormDurchmesser_DN()).GetString(),
                vxUnits::getUnitLabel(usNormDurchmesser_DN()).GetString(),
                vxUnits::base2TargetString(variant->m_dKvs, usDurchflusskoeffizient_m3h()).GetString(),
                vxUnits::getUnitLabel(usDurchflusskoeffizient_m3h()).GetString());
  } else {
    data = Translate(L"Auslegung nicht möglich");
  }
  SetDlgItemText(IDC_DATEN, data);
}

void CAbsperrVentilDlg::refreshControls() {
  refreshArmaturLines();
  // The name keeps its DN suffix in step with the reference.
  const int dnAt = m_name.Find(L"DN");
  const int npsAt = dnAt > 0 ? -1 : m_name.Find(L"NPS");
  const int at = dnAt > 0 ? dnAt : npsAt;
  if (at > 0) {
    m_name = m_name.Left(at);
    if (m_armatur.nDN > 0)
      m_name += FormatText(Translate(dnAt > 0 ? L"DN 1!%s" : L"NPS 1!%s"),
                           vxUnits::base2TargetString(m_armatur.nDN, usNormDurchmesser_DN()));
  }
  prepareNeutral();
  UpdateData(FALSE);
  enableNeutral();
  drawKennlinie();
}

void CAbsperrVentilDlg::drawKennlinie() {
  const ArmaturKennlinie k = getKennlinie();
  DruckverlustKennlinie curve;
  curve.name = Translate(L"Kennlinie");
  curve.qRef = k.qRef;
  curve.c = k.dpRef;
  DrawDruckverlustKennlinie(&m_chart, curve, DruckverlustKennlinie(), k.pointFlow, 0.0,
                            k.kvAxis ? usDurchflusskoeffizient_m3h() : usVolumenStrom_m3s(), usDruckVerlust_Pa());
}

void CAbsperrVentilDlg::resetNeutralMode() {
  const TwAbsperrventil* owner = valve();
  m_lossMode =
      owner && owner->tecArmatur.getCount() > 0 ? TwAbsperrventil::kModeZetaAuto : TwAbsperrventil::kModeZetaManuell;
}

void CAbsperrVentilDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // A value typed just before OK counts, not only one the controls were filled with.
  if (m_lossMode == TwAbsperrventil::kModeZetaManuell) m_zetaManuell = m_zetaEdit;
  EndDialog(IDOK);
}

void CAbsperrVentilDlg::onMode(int mode) {
  if (!UpdateData(TRUE)) return;
  m_lossMode = mode;  // the button clicked, whatever the group shows before the refresh
  refreshControls();
}

ArmaturKennlinie CAbsperrVentilDlg::getKennlinie() const {
  ArmaturKennlinie k;
  const TwAbsperrventil* owner = valve();
  if (!owner) return k;
  const double area = m_dimension.getFlowArea();
  const auto zetaCurve = [&](double zeta) {
    k.qRef = 1.0 / units::kSecondsPerHour;
    k.dpRef = area > 0.0 ? kZetaCurveFactor * zeta * (k.qRef / area) * (k.qRef / area) : 0.0;
    k.kvAxis = false;
  };
  const auto kvCurve = [&](double kv) {
    k.qRef = kv;
    k.dpRef = kv > 0.0 ? units::kPaPerBar : 0.0;
    k.kvAxis = true;
  };
  const CTecArmatur& type = owner->tecArmatur;
  if (const vxVDIArmaturen::vxArmatur* valveData =
          m_armatur.nId > 0 ? TwArmaturContainer::instance().getArmatur(m_armatur) : nullptr) {
    if (valveData->getKvs() > TwKatalogArmatur::kNotGiven)
      kvCurve(valveData->getKvs());
    else
      zetaCurve(valveData->getZeta());
  } else if (type.hasKvsValues() && !type.isUserDefined()) {
    const CArmatur* variant = owner->findTecVariant(m_shownDn);
    kvCurve(variant ? variant->m_dKvs : 0.0);
  } else if (type.getCount() == 0 || !type.hasZetaValues() || type.isUserDefined()) {
    if (m_lossMode == TwAbsperrventil::kModeKv)
      kvCurve(m_kvValue);
    else
      zetaCurve(m_zetaEdit);
  } else {
    const CArmatur* variant = owner->findTecVariant(0);
    zetaCurve(variant ? variant->m_dZeta : 0.0);
  }
  k.pointFlow = k.kvAxis ? m_flow * units::kSecondsPerHour : m_flow;
  return k;
}
