// The shut-off valve's dialog and the slot that runs it.
#include "netmodel/HzAbsperrventilDlg.h"

#include <algorithm>
#include <cmath>

#include <afx/ui/dialog.h>
#include <netframework/NumericHelpers.h>
#include <vdiparts/HzArmaturContainer.h>

#include "heatnet/HzKonfiguration.h"
#include "heatnet/ValveHydraulics.h"
#include "netmodel/HzAbsperrarmatur.h"
#include "netmodel/HzBetriebspunktDlg.h"
#include "netmodel/vxNetTeilstrecke.h"

// Builds and runs the property dialog of a shut-off valve. The layout is assembled in memory,
// showPropertiesDialog fills the dialog's members from the valve through one callback, and a
// second callback writes them back. In between, the handlers work on the dialog's own copies and
// redraw the controls through fillFromArmatur. A catalogue valve dictates the kvs and locks the
// hydraulic inputs, while a valve without a catalogue entry takes either zeta or kvs from the
// user.
CAbsperrventilDlg::CAbsperrventilDlg(HzAbsperrarmatur* valve, CWnd* parent)
    : CHzArmaturDlg(IDD, valve, parent), m_valve(valve) {
  const int w = 245;
  CDialogTemplate t(IDD, kCaption, w, 250);
  AddNameRow(t, 7, w);
  const DWORD ro = ES_AUTOHSCROLL | ES_READONLY | WS_BORDER;
  const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  // WS_GROUP on the Zeta radio button starts the group that the kvs button belongs to, so that
  // checking one clears the other.
  t.GroupBox(IDC_STATIC, L"Auslegungsdaten", CRect(7, 26, w - 7, 76))
      .LText(IDC_STATIC, L"Massenstrom", CRect(14, 38, 100, 48))
      .EditText(IDC_MASSENSTROM, CRect(104, 36, 170, 48), ro)
      .LText(IDC_STATIC, L"kg/h", CRect(174, 38, 210, 48))
      .LText(IDC_STATIC, L"Auslegungsmassenstrom", CRect(14, 50, 100, 60))
      .EditText(IDC_AUSLEGUNGSMASSENSTROM, CRect(104, 48, 170, 60), ro)
      .LText(IDC_STATIC, L"kg/h", CRect(174, 50, 210, 60))
      .LText(IDC_STATIC, L"Auslegungsnennweite", CRect(14, 62, 100, 72))
      .EditText(IDC_AUSLEGUNGSNENNWEITE, CRect(104, 60, 170, 72), ro)
      .LText(IDC_STATIC, L"DN", CRect(174, 62, 210, 72))
      .GroupBox(IDC_STATIC, L"Armaturdaten", CRect(7, 80, w - 7, 216))
      .PushButton(IDC_WAEHLEN, L"Armatur wählen...", CRect(14, 92, 90, 106))
      .PushButton(IDC_ZURUECKSETZEN, L"Zurücksetzen", CRect(94, 92, 160, 106))
      .PushButton(IDC_INFO, L"Info...", CRect(164, 92, 230, 106))
      .LText(IDC_MODELL, L"", CRect(14, 110, 230, 128))
      .LText(IDC_STATIC, L"Nennweite", CRect(14, 134, 90, 144))
      .ComboBox(IDC_NENNWEITE, CRect(94, 132, 160, 190))
      .AutoCheckBox(IDC_FEST, L"fest", CRect(166, 132, 210, 144))
      .AutoRadioButton(IDC_ZETA_MODUS, L"Zeta", CRect(14, 150, 60, 160), WS_GROUP)
      .EditText(IDC_ZETA, CRect(94, 148, 160, 160), edit)
      .AutoRadioButton(IDC_KV_MODUS, L"kvs", CRect(14, 166, 60, 176))
      .PushButton(IDC_BETRIEBSPUNKT, L"...", CRect(70, 164, 90, 178))
      .EditText(IDC_KV, CRect(94, 166, 160, 178), edit)
      .LText(IDC_STATIC, L"m³/h", CRect(164, 168, 200, 178))
      .LText(IDC_STATIC, L"Druckverlust Armatur", CRect(14, 190, 90, 200))
      .EditText(IDC_DRUCKVERLUST, CRect(94, 188, 160, 200), ro)
      .LText(IDC_STATIC, L"Pa", CRect(164, 190, 200, 200));
  AddButtons(t, w, 226, false);
  SetTemplate(t);
}

BEGIN_MESSAGE_MAP(CAbsperrventilDlg, CHzArmaturDlg)
ON_BN_CLICKED(CAbsperrventilDlg::IDC_BETRIEBSPUNKT, &CAbsperrventilDlg::OnBetriebspunkt)
ON_BN_CLICKED(CAbsperrventilDlg::IDC_ZETA_MODUS, &CAbsperrventilDlg::OnTakeAndShow)
ON_BN_CLICKED(CAbsperrventilDlg::IDC_KV_MODUS, &CAbsperrventilDlg::OnTakeAndShow)
ON_EN_KILLFOCUS(CAbsperrventilDlg::IDC_AUSLEGUNGSMASSENSTROM, &CAbsperrventilDlg::OnTakeAndShow)
END_MESSAGE_MAP()

int CAbsperrventilDlg::valveType() const { return m_valve->getValveType(); }

void CAbsperrventilDlg::DoDataExchange(CDataExchange* pDX) {
  CHzArmaturDlg::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_MASSENSTROM, m_massFlow);
  DDX_Text(pDX, IDC_AUSLEGUNGSMASSENSTROM, m_designMassFlow);
  DDX_Text(pDX, IDC_AUSLEGUNGSNENNWEITE, m_designDn);
  DDX_Text(pDX, IDC_DRUCKVERLUST, m_pressureLoss);
  // Mode 1 means kvs and every other value is shown as zeta, so exactly one button is checked. On
  // loading, the flags carry the mode to the buttons. On saving, DDX_Check overwrites them and the
  // mode is read back from the kvs button alone.
  int kvMode = m_mode == 1 ? 1 : 0;
  BOOL zetaChecked = kvMode == 0, kvChecked = kvMode == 1;
  DDX_Check(pDX, IDC_ZETA_MODUS, zetaChecked);
  DDX_Check(pDX, IDC_KV_MODUS, kvChecked);
  if (pDX->m_bSaveAndValidate) m_mode = kvChecked ? 1 : 0;
  DDX_Text(pDX, IDC_ZETA, m_zeta);
  DDX_Text(pDX, IDC_KV, m_kv);
}

void CAbsperrventilDlg::fillFromArmatur() {
  CHzArmaturDlg::fillFromArmatur();
  HzArmaturContainer& c = HzArmaturContainer::instance();
  // The catalogue kvs is written to the edit field only, for example 6.3 as "6.300". m_kv takes it
  // over when the next UpdateData(TRUE) reads the field.
  if (hasModelValves())
    if (const vxVDIArmaturen::vxArmatur* a = c.getArmatur(m_armatur)) {
      CString kv;
      kv.Format(L"%.3f", a->getKvs());
      SetDlgItemText(IDC_KV, kv);
    }
  // Both an id and a nominal width are needed before the reference counts as a catalogue valve.
  // With either missing, the user's own values apply.
  const bool catalogue = m_armatur.nId > 0 && m_armatur.nDN > 0;
  if (!catalogue) {
    // A six-way valve is described by kvs only. The button is set by hand because m_mode otherwise
    // reaches it only in a data exchange.
    if (m_valve->isSechswegeventil() && m_mode != 1) {
      m_mode = 1;
      CheckRadioButton(IDC_ZETA_MODUS, IDC_KV_MODUS, IDC_KV_MODUS);
    }
    enableControl(IDC_ZETA, m_mode == 0);
    enableControl(IDC_KV, m_mode == 1);
    // The user may switch between zeta and kvs only on user-defined valve types. On the others the
    // mode stays as it is, but the field belonging to that mode remains enabled.
    const bool user = IsUserDefinedValveType(m_valve->tecArmatur);
    enableControl(IDC_KV_MODUS, user);
    enableControl(IDC_BETRIEBSPUNKT, user);
    enableControl(IDC_ZETA_MODUS, user && !m_valve->isSechswegeventil());
  } else {
    m_mode = 1;
    for (UINT id : {IDC_ZETA, IDC_KV, IDC_KV_MODUS, IDC_ZETA_MODUS, IDC_BETRIEBSPUNKT}) enableControl(id, false);
  }
  // Both texts are whole kg/h, so the comparison works on the rounded figures: 1199.8 and 1200.3
  // both read "1200" and leave the field disabled.
  enableControl(IDC_AUSLEGUNGSMASSENSTROM, m_designMassFlow != m_massFlow);
}

void CAbsperrventilDlg::resetArmatur() {
  // The valve's own reference is restored after the search: OK takes the working copy.
  const ARMATUR own = m_valve->armatur;
  // The search works on the valve object itself, so the dialog's reference is lent to it for the
  // call and the result is fetched back before the saved one returns.
  m_valve->armatur = m_armatur;
  m_valve->setGlobalFestwiderstand();
  m_armatur = m_valve->armatur;
  m_valve->armatur = own;
  // Zeta mode is only the starting point here. If the search yields a catalogue valve, the refresh
  // in OnZuruecksetzen passes through fillFromArmatur, which sets the mode to kvs again.
  m_kv = 0.0;
  m_mode = 0;
}

void CAbsperrventilDlg::OnBetriebspunkt() {
  if (!UpdateData(TRUE)) return;
  const vxNetTeilstrecke* s = m_valve->getTeilstrecke();
  // Converts kg/s to m³/h with a density of 1000 kg/m³: 0.5 kg/s gives 1800 kg/h and thus 1.8
  // m³/h. A valve without a section starts with 0.
  const double V = s ? s->getFlux().getMassFlowGlz(-1) * 3600.0 / 1000.0 : 0.0;
  HzBetriebspunktDlg point(this);
  point.m_volumeFlow = static_cast<float>(V);
  point.m_pressureLoss = static_cast<float>(CalcPressureLossFromKv(V, m_kv, 1000.0));
  if (point.DoModal() == IDOK) {
    m_mode = 1;
    // The kv value divides by the root of the pressure loss, so a loss of zero or less keeps the
    // old m_kv, although the mode has already changed to kvs. By the usual definition, 1.8 m³/h at
    // 10000 Pa (0.1 bar) gives 5.6921 after rounding to four decimals.
    if (point.m_pressureLoss > 0)
      m_kv = RoundToDecimals(CalcKvFromPressureLoss(point.m_volumeFlow, point.m_pressureLoss, 1000.0), 4);
  }
  refreshControls();
}

INT_PTR HzAbsperrarmatur::showPropertiesDialog(CWnd* parent) {
  CAbsperrventilDlg dialog(this, parent);
  return RunBauteilDialog(
      *this, dialog,
      [&] {
        const vxNetTeilstrecke* s = getTeilstrecke();
        dialog.m_massFlow.Format(L"%.0f", s ? s->getFlux().getMassFlowGlz(-1) * 3600.0 : 0.0);
        // Of the two stored design values the larger one is shown, and the same goes for the
        // nominal width: 25 and 32 appear as 32.
        dialog.m_designMassFlow.Format(L"%.0f", std::max(designMassFlow[0], designMassFlow[1]));
        dialog.m_designDn.Format(L"%d", std::max(designDn[0], designDn[1]));
        dialog.m_pressureLoss.Format(L"%.0f", getDruckverlustDaten(s).getPressureLoss());
        dialog.m_armatur = armatur;
        dialog.m_mode = pressureLossMode;
        dialog.m_zeta = zeta;
        dialog.m_kv = kv;
        dialog.m_fest = getGivenNennweite() != 0;
      },
      [&] {
        armatur = dialog.m_armatur;
        pressureLossMode = dialog.m_mode;
        zeta = dialog.m_zeta;
        kv = dialog.m_kv;
        // A given width of 0 means "not fixed", which is how the load callback reads it. The width
        // comes from the valve's own armatur, so that must be assigned first.
        setGivenNennweite(dialog.m_fest ? static_cast<uint16_t>(armatur.nDN) : 0);
      });
}
