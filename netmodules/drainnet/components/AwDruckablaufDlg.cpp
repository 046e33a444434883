// The siphonic roof drain's property dialog.
#include <cmath>

#include <afx/ui/dialog.h>
#include <corebase/Interpolation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/DialogValues.h>

#include "drainnet/AwDruckablauf.h"
#include "drainnet/C12056Config.h"
#include "drainnet/CB1Dialog.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/DrainModule.h"
#include "drainnet/InlineParts.h"
#include "drainnet/RoofDialogs.h"

namespace {

// For display only: 12.346 becomes 12.35. The drain keeps its full value, which is why later
// comparisons allow a difference of 0.01.
double SiphonicDlgRound2(double v) { return std::round(v * 100.0) / 100.0; }

// The design flow is the user's while no captured network has roof areas to give it.
bool SiphonicDesignEditable() {
  // A single drain with a roof area locks the field for all drains, including those without a
  // roof. An empty network leaves it editable.
  const CArray<AwAblaufEx*, AwAblaufEx*> drains = CDachflaeche::NetworkDrains();
  for (INT_PTR i = 0; i < drains.GetSize(); ++i)
    if (drains[i]->getRoofArea()) return false;
  return true;
}

}  // namespace

// Leaving one of these fields or clicking the eccentric box refreshes the dialog. The steep roof
// box has no handler and is read with the next data exchange.
BEGIN_MESSAGE_MAP(CDruckablaufDlg, CDialogExt)
ON_EN_KILLFOCUS(CDruckablaufDlg::IDC_NAME, &CDruckablaufDlg::onRefresh)
ON_EN_KILLFOCUS(CDruckablaufDlg::IDC_MAX, &CDruckablaufDlg::onRefresh)
ON_EN_KILLFOCUS(CDruckablaufDlg::IDC_DESIGN, &CDruckablaufDlg::onRefresh)
ON_EN_KILLFOCUS(CDruckablaufDlg::IDC_ZETA, &CDruckablaufDlg::onRefresh)
ON_EN_KILLFOCUS(CDruckablaufDlg::IDC_DN, &CDruckablaufDlg::onRefresh)
ON_BN_CLICKED(CDruckablaufDlg::IDC_ECCENTRIC, &CDruckablaufDlg::onRefresh)
ON_BN_CLICKED(CDruckablaufDlg::IDC_RENAME, &CDruckablaufDlg::onRename)
ON_BN_CLICKED(CDruckablaufDlg::IDC_CURVE, &CDruckablaufDlg::onCurve)
END_MESSAGE_MAP()

CDruckablaufDlg::CDruckablaufDlg(AwDruckablauf* drain, CWnd* parent) : CDialogExt(IDD, parent), m_drain(drain) {
  // The layout is built in code. The edit rows from the area down to the size are 16 units apart
  // (41, 57, 73, 89, 105), so a further row also means moving the boxes and buttons and raising
  // the height of 184.
  CDialogTemplate t(IDD, L"Druckablauf", 290, 184);
  t.LText(IDC_STATIC, L"Bezeichnung", CRect(7, 9, 140, 17))
      .EditText(IDC_NAME, CRect(144, 7, 262, 19), ES_AUTOHSCROLL)
      .PushButton(IDC_RENAME, L"", CRect(266, 6, 283, 20))
      .LText(IDC_STATIC, L"Verbunden mit Dachfläche:", CRect(7, 27, 140, 35))
      .LText(IDC_ROOF, L"", CRect(144, 27, 283, 35))
      .LText(IDC_STATIC, L"Dachflächenanteil", CRect(7, 43, 140, 51))
      .EditText(IDC_AREA, CRect(144, 41, 210, 53), ES_READONLY)
      .LText(IDC_STATIC, L"m²", CRect(214, 43, 240, 51))
      .LText(IDC_STATIC, L"Max. Ablauf-Leistung (55 mm)", CRect(7, 59, 140, 67))
      .EditText(IDC_MAX, CRect(144, 57, 210, 69))
      .LText(IDC_STATIC, L"l/s", CRect(214, 59, 240, 67))
      .LText(IDC_STATIC, L"Auslegungs-Leistung", CRect(7, 75, 140, 83))
      .EditText(IDC_DESIGN, CRect(144, 73, 210, 85))
      .LText(IDC_STATIC, L"l/s", CRect(214, 75, 240, 83))
      .LText(IDC_STATIC, L"Zeta-Wert", CRect(7, 91, 140, 99))
      .EditText(IDC_ZETA, CRect(144, 89, 210, 101))
      .LText(IDC_STATIC, L"Anschlussnennweite", CRect(7, 107, 140, 115))
      .EditText(IDC_DN, CRect(144, 105, 210, 117))
      .AutoCheckBox(IDC_ECCENTRIC, L"Exzentrische Reduktion verwenden", CRect(7, 123, 283, 133))
      .AutoCheckBox(IDC_STEEP, L"Dachneigung größer als 1,5%", CRect(7, 137, 283, 147))
      .PushButton(IDC_CURVE, L"Kennlinie", CRect(7, 162, 57, 176))
      .DefPushButton(IDOK, L"OK", CRect(178, 162, 228, 176))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(233, 162, 283, 176));
  SetTemplate(t);
}

BOOL CDruckablaufDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpContext, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  SetWindowText(AwTr(L"Technische Daten"));
  const bool roof = m_drain && m_drain->getRoofArea();
  SetDlgItemText(IDC_ROOF, roof ? m_drain->getNameWithRoofArea() : AwTr(L"Keine Verbindung"));
  CString area = L"-";
  if (roof) area.Format(L"%.1f", m_drain->getConnectedArea());
  SetDlgItemText(IDC_AREA, area);
  SendDlgItemMessage(IDC_DESIGN, EM_SETREADONLY, m_designEditable ? FALSE : TRUE);
  // Name, capacity, zeta and size belong to the product and can be edited only when the drain has
  // no product data.
  for (const int id : {IDC_MAX, IDC_ZETA, IDC_DN, IDC_NAME})
    SendDlgItemMessage(id, EM_SETREADONLY, m_noProduct ? FALSE : TRUE);
  CADWrapper* cad = CadInterface::Get();
  if (CWnd* curve = GetDlgItem(IDC_CURVE)) curve->EnableWindow(cad && cad->isBetaFeatureEnabled(L"QUORTZIMPELVARD"));
  if (CWnd* steep = GetDlgItem(IDC_STEEP)) steep->EnableWindow(m_designEditable);
  const C12056Config* config = GetAwConfig();
  AwShowControl(*this, IDC_STEEP, config && config->verfahren == 3);
  // Fills the fields from the members, which the caller must have set before DoModal.
  UpdateData(FALSE);
  return TRUE;
}

void CDruckablaufDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_NAME, m_name);
  DDX_Text(pDX, IDC_MAX, m_maxCapacity);
  // The exchange works on a copy, so the text in the field doesn't replace the member directly.
  double design = m_designFlow;
  DDX_Text(pDX, IDC_DESIGN, design);
  if (pDX->m_bSaveAndValidate) {
    // The range check has to follow its field's exchange directly, because a failed check puts the
    // focus on the field exchanged last.
    DDV_MinMaxDouble(pDX, design, 0.0, 1000.0);
    // A value shown rounded is taken over only when the user changed it.
    if (m_designEditable && std::fabs(design - m_designFlow) > 0.01) m_designFlow = design;
  }
  DDX_Text(pDX, IDC_ZETA, m_zeta);
  DDX_Text(pDX, IDC_DN, m_connectionDn);
  DDX_Check(pDX, IDC_ECCENTRIC, m_eccentric);
  DDX_Check(pDX, IDC_STEEP, m_steep);
}

void CDruckablaufDlg::onRefresh() { TakeAndShowAgain(*this); }

void CDruckablaufDlg::onRename() {
  if (!m_drain) return;
  // The empty name goes to the drain itself at the click. The name it then reports is put into
  // both m_name and the field, so the next exchange finds them equal.
  m_drain->setName(CString());
  m_name = m_drain->getDisplayName();
  SetDlgItemText(IDC_NAME, m_name);
}

void CDruckablaufDlg::onCurve() {
  // Invalid input keeps the chart from opening. The curve comes from the drain's stored texts, so
  // unsaved entries don't alter it.
  if (!m_drain || !UpdateData(TRUE)) return;
  CAwChartsDlg chart(this);
  m_drain->getPerformanceCurve(chart.curve);
  chart.DoModal();
}

INT_PTR AwDruckablauf::showPropertiesDialog(CWnd* parent) {
  AwTakeDialogParent(parent);
  CDruckablaufDlg dialog(this, parent);
  dialog.m_name = getDisplayName();
  dialog.m_noProduct = hasNoProductData();
  dialog.m_designFlow = SiphonicDlgRound2(m_designFlow);
  dialog.m_designEditable = SiphonicDesignEditable();
  // With product data the field shows the capacity at 55, taken from the curve and rounded. It is
  // then read-only and isn't written back below, so the rounded number can't replace the stored
  // one.
  dialog.m_maxCapacity = dialog.m_noProduct ? m_maxCapacity : SiphonicDlgRound2(getCapacity(55.0));
  dialog.m_zeta = m_zeta;
  dialog.m_connectionDn = m_connectionDn;
  dialog.m_eccentric = m_eccentric != 0;
  dialog.m_steep = m_steepRoof != 0;
  const INT_PTR result = dialog.DoModal();
  // Up to here the dialog has worked on copies of these values; leaving by anything but OK drops
  // them.
  if (result != IDOK) return result;
  if (dialog.m_noProduct) {
    m_maxCapacity = static_cast<float>(dialog.m_maxCapacity);
    if (dialog.m_name != getDisplayName()) setName(dialog.m_name);
  }
  m_zeta = static_cast<float>(dialog.m_zeta);
  // Rounds to the nearest whole size, so 99.6 becomes 100.
  m_connectionDn = static_cast<int16_t>(std::lround(dialog.m_connectionDn));
  // m_fixedDN is unsigned, so a negative size is turned into 0 and can't wrap to a large number.
  m_fixedDN = static_cast<uint16_t>(m_connectionDn > 0 ? m_connectionDn : 0);
  m_eccentric = dialog.m_eccentric ? 1 : 0;
  m_steepRoof = dialog.m_steep ? 1 : 0;
  // A stored 3.456 is shown as 3.46. The difference of 0.004 counts as unchanged and the exact
  // value stays, whereas an entry of 3.50 differs by 0.044 and is taken.
  if (dialog.m_designEditable && std::fabs(dialog.m_designFlow - m_designFlow) > 0.01)
    m_designFlow = static_cast<float>(dialog.m_designFlow);
  return result;
}
