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
#include "netmodel/HzDrosselarmaturDlg.h"
#include "netmodel/vxNetTeilstrecke.h"

CAbsperrventilDlg::CAbsperrventilDlg(HzAbsperrarmatur* valve, CWnd* parent)
    : CBauteilDialog(IDD, valve, IDD, parent), m_valve(valve) {
  const int w = 245;
  CDialogTemplate t(IDD, kCaption, w, 250);
  AddNameRow(t, 7, w);
  const DWORD ro = ES_AUTOHSCROLL | ES_READONLY | WS_BORDER;
  const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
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

BEGIN_MESSAGE_MAP(CAbsperrventilDlg, CBauteilDialog)
ON_CBN_SELCHANGE(CAbsperrventilDlg::IDC_NENNWEITE, &CAbsperrventilDlg::OnNennweite)
ON_BN_CLICKED(CAbsperrventilDlg::IDC_WAEHLEN, &CAbsperrventilDlg::OnWaehlen)
ON_BN_CLICKED(CAbsperrventilDlg::IDC_ZURUECKSETZEN, &CAbsperrventilDlg::OnZuruecksetzen)
ON_BN_CLICKED(CAbsperrventilDlg::IDC_INFO, &CAbsperrventilDlg::OnInfo)
ON_BN_CLICKED(CAbsperrventilDlg::IDC_BETRIEBSPUNKT, &CAbsperrventilDlg::OnBetriebspunkt)
ON_BN_CLICKED(CAbsperrventilDlg::IDC_FEST, &CAbsperrventilDlg::OnTakeAndShow)
ON_BN_CLICKED(CAbsperrventilDlg::IDC_ZETA_MODUS, &CAbsperrventilDlg::OnTakeAndShow)
ON_BN_CLICKED(CAbsperrventilDlg::IDC_KV_MODUS, &CAbsperrventilDlg::OnTakeAndShow)
ON_EN_KILLFOCUS(CAbsperrventilDlg::IDC_AUSLEGUNGSMASSENSTROM, &CAbsperrventilDlg::OnTakeAndShow)
END_MESSAGE_MAP()

BOOL CAbsperrventilDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  fillFromArmatur();
  return TRUE;
}

void CAbsperrventilDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_MASSENSTROM, m_massFlow);
  DDX_Text(pDX, IDC_AUSLEGUNGSMASSENSTROM, m_designMassFlow);
  DDX_Text(pDX, IDC_AUSLEGUNGSNENNWEITE, m_designDn);
  DDX_Text(pDX, IDC_DRUCKVERLUST, m_pressureLoss);
  DDX_Check(pDX, IDC_FEST, m_fest);
  int kvMode = m_mode == 1 ? 1 : 0;
  BOOL zetaChecked = kvMode == 0, kvChecked = kvMode == 1;
  DDX_Check(pDX, IDC_ZETA_MODUS, zetaChecked);
  DDX_Check(pDX, IDC_KV_MODUS, kvChecked);
  if (pDX->m_bSaveAndValidate) m_mode = kvChecked ? 1 : 0;
  DDX_Text(pDX, IDC_ZETA, m_zeta);
  DDX_Text(pDX, IDC_KV, m_kv);
}

void CAbsperrventilDlg::refreshControls() {
  CBauteilDialog::refreshControls();
  fillFromArmatur();
}

void CAbsperrventilDlg::fillFromArmatur() {
  HzArmaturContainer& c = HzArmaturContainer::instance();
  const vxVDIArmaturen::vxArmaturenModell* m = c.getArmaturenModell(m_armatur);
  const bool hasValves = m && m->getArmaturCount() > 0;
  CString model;
  if (hasValves) {
    model.Format(L"%s %s %s", c.getManufacturer(m_armatur).GetString(), c.getModelType(m_armatur).GetString(),
                 c.getAusfuehrung(m_armatur).GetString());
    if (const vxVDIArmaturen::vxArmatur* a = c.getArmatur(m_armatur)) {
      CString kv;
      kv.Format(L"%.3f", a->getKvs());
      SetDlgItemText(IDC_KV, kv);
    }
  }
  SetDlgItemText(IDC_MODELL, model);
  FillHzNennweiteCombo(static_cast<CComboBox*>(GetDlgItem(IDC_NENNWEITE)), m_armatur);
  auto enable = [&](UINT id, bool on) {
    if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(on ? TRUE : FALSE);
  };
  const bool catalogue = m_armatur.nId > 0 && m_armatur.nDN > 0;
  if (!catalogue) {
    if (m_valve->isSechswegeventil() && m_mode != 1) {
      m_mode = 1;
      CheckRadioButton(IDC_ZETA_MODUS, IDC_KV_MODUS, IDC_KV_MODUS);
    }
    enable(IDC_ZETA, m_mode == 0);
    enable(IDC_KV, m_mode == 1);
    const bool user = IsUserDefinedValveType(m_valve->tecArmatur);
    enable(IDC_KV_MODUS, user);
    enable(IDC_BETRIEBSPUNKT, user);
    enable(IDC_ZETA_MODUS, user && !m_valve->isSechswegeventil());
  } else {
    m_mode = 1;
    for (UINT id : {IDC_ZETA, IDC_KV, IDC_KV_MODUS, IDC_ZETA_MODUS, IDC_BETRIEBSPUNKT}) enable(id, false);
  }
  enable(IDC_AUSLEGUNGSMASSENSTROM, m_designMassFlow != m_massFlow);
  enable(IDC_NENNWEITE, catalogue);
  enable(IDC_ZURUECKSETZEN, m_armatur.nLokal == 1);
  enable(IDC_WAEHLEN, m_armatur.nLokal != 1);
  enable(IDC_INFO, hasValves);
}

void CAbsperrventilDlg::OnNennweite() {
  if (!UpdateData(TRUE)) return;
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_NENNWEITE));
  const int i = combo ? combo->GetCurSel() : -1;
  if (i >= 0 && static_cast<int>(combo->GetItemData(i)) >= 0) {
    m_armatur.nDN = static_cast<int>(combo->GetItemData(i));
    m_fest = TRUE;
  }
  refreshControls();
}

void CAbsperrventilDlg::OnWaehlen() {
  if (!UpdateData(TRUE)) return;
  const CHzKonfiguration* config = GetHzKonfiguration();
  ARMATUR copy = m_armatur;
  if (HzArmaturContainer::instance().selectLocalArmatur(this, m_valve->getValveType(), copy,
                                                        config && config->useAllValves) &&
      copy.nId > 0 && copy.nId != m_armatur.nId)
    m_armatur = copy;
  refreshControls();
}

void CAbsperrventilDlg::OnZuruecksetzen() {
  if (!UpdateData(TRUE)) return;
  // The valve's own reference is restored after the search: OK takes the working copy.
  const ARMATUR own = m_valve->armatur;
  m_valve->armatur = m_armatur;
  m_valve->setGlobalFestwiderstand();
  m_armatur = m_valve->armatur;
  m_valve->armatur = own;
  m_kv = 0.0;
  m_mode = 0;
  refreshControls();
}

void CAbsperrventilDlg::OnInfo() {
  if (!UpdateData(TRUE)) return;
  ShowHzArmaturInfo(this, m_armatur);
  refreshControls();
}

void CAbsperrventilDlg::OnBetriebspunkt() {
  if (!UpdateData(TRUE)) return;
  const vxNetTeilstrecke* s = m_valve->getTeilstrecke();
  const double V = s ? s->getFlux().getMassFlowGlz(-1) * 3600.0 / 1000.0 : 0.0;
  HzBetriebspunktDlg point(this);
  point.m_volumeFlow = static_cast<float>(V);
  point.m_pressureLoss = static_cast<float>(CalcPressureLossFromKv(V, m_kv, 1000.0));
  if (point.DoModal() == IDOK) {
    m_mode = 1;
    if (point.m_pressureLoss > 0)
      m_kv = RoundToDecimals(CalcKvFromPressureLoss(point.m_volumeFlow, point.m_pressureLoss, 1000.0), 4);
  }
  refreshControls();
}

void CAbsperrventilDlg::OnTakeAndShow() {
  if (UpdateData(TRUE)) refreshControls();
}

INT_PTR HzAbsperrarmatur::showPropertiesDialog(CWnd* parent) {
  CAbsperrventilDlg dialog(this, parent);
  return RunBauteilDialog(
      *this, dialog,
      [&] {
        const vxNetTeilstrecke* s = getTeilstrecke();
        dialog.m_massFlow.Format(L"%.0f", s ? s->getFlux().getMassFlowGlz(-1) * 3600.0 : 0.0);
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
        setGivenNennweite(dialog.m_fest ? static_cast<uint16_t>(armatur.nDN) : 0);
      });
}
