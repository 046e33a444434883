// The sub-network inlet's dialog and the inlet's slot that runs it.
#include "netmodel/HzStrangeingangDlg.h"

#include <memory>

#include <corebase/Translation.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/PfeilSettings.h>
#include <netframework/TextHelpers.h>
#include <netframework/UnitFactors.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/SubnetLink.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/KdNetHeizung2.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/HzStrangausgang.h"
#include "netmodel/HzStrangeingang.h"
#include "netmodel/vxNetAnlage.h"

namespace {

constexpr DWORD kInletEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

CDialogTemplate UnlinkedTemplate() {
  using D = CHeizungsstrangeingangDlg;
  constexpr int w = 260;
  CDialogTemplate t(D::IDD_UNLINKED, CBauteilDialogIds::kCaption, w, 262);
  CBauteilDialog::AddNameRow(t, 7, w);
  t.GroupBox(IDC_STATIC, L"Anlagenname", CRect(7, 24, w - 7, 46))
      .EditText(D::IDC_ANLAGENNAME, CRect(14, 32, w - 14, 44), kInletEdit)
      .GroupBox(IDC_STATIC, L"Auslegung", CRect(7, 50, w - 7, 132))
      .LText(IDC_STATIC, L"Vorlauftemperatur", CRect(14, 62, 110, 72))
      .EditText(D::IDC_VORLAUF, CRect(114, 60, 170, 72), kInletEdit)
      .LText(IDC_STATIC, L"\u00b0C", CRect(174, 62, 200, 72))
      .LText(IDC_STATIC, L"R\u00fccklauftemperatur", CRect(14, 76, 110, 86))
      .EditText(D::IDC_RUECKLAUF, CRect(114, 74, 170, 86), kInletEdit)
      .LText(IDC_STATIC, L"\u00b0C", CRect(174, 76, 200, 86))
      .LText(D::IDC_ANTEIL_LABEL, L"Anteil Erzeuger", CRect(14, 90, 110, 100))
      .EditText(D::IDC_ANTEIL, CRect(114, 88, 170, 100), kInletEdit)
      .LText(D::IDC_ANTEIL_EINHEIT, L"%", CRect(174, 90, 200, 100))
      .LText(D::IDC_TEMPERATUR_HINWEIS, L"", CRect(14, 104, w - 14, 128))
      .GroupBox(IDC_STATIC, L"Teilnetzstart", CRect(7, 136, w - 7, 206))
      .LText(D::IDC_WASSERVOLUMEN_LABEL, L"Wasservolumen", CRect(14, 148, 110, 158))
      .EditText(D::IDC_WASSERVOLUMEN, CRect(114, 146, 170, 158), kInletEdit)
      .LText(D::IDC_WASSERVOLUMEN_EINHEIT, L"Liter", CRect(174, 148, 200, 158))
      .LText(D::IDC_ZETA_LABEL, L"Zeta", CRect(14, 162, 110, 172))
      .EditText(D::IDC_ZETA, CRect(114, 160, 170, 172), kInletEdit)
      .LText(D::IDC_DRUCKVERLUST_LABEL, L"Druckverlust", CRect(14, 176, 110, 186))
      .EditText(D::IDC_DRUCKVERLUST, CRect(114, 174, 170, 186), kInletEdit)
      .LText(IDC_STATIC, L"Pa", CRect(174, 176, 200, 186))
      .PushButton(D::IDC_MEDIUM, L"Medium", CRect(14, 190, 70, 202))
      .LText(D::IDC_MEDIUM_TEXT, L"", CRect(74, 192, w - 14, 202))
      .LText(D::IDC_ANSCHLUSS_HINWEIS, L"", CRect(14, 210, w - 14, 236));
  CBauteilDialog::AddButtons(t, w, 242, false);
  return t;
}

CDialogTemplate LinkedTemplate() {
  using D = CHeizungsstrangeingangDlg;
  constexpr int w = 260;
  CDialogTemplate t(D::IDD_LINKED, CBauteilDialogIds::kCaption, w, 112);
  t.GroupBox(IDC_STATIC, L"Anbindung", CRect(7, 7, w - 7, 86))
      .EditText(D::IDC_ANBINDUNG_NAME, CRect(14, 20, w - 70, 32), kInletEdit)
      .PushButton(D::IDC_LOESEN, L"L\u00f6sen <", CRect(w - 64, 19, w - 14, 33))
      .LText(D::IDC_ANBINDUNG_TEXT,
             L"Dieser Teilnetzstart ist verkn\u00fcpft, und dadurch nicht mehr als Bauteil mit eigenen Daten im "
             L"Rodevuze enthalten.",
             CRect(14, 40, w - 14, 66))
      .LText(D::IDC_ANBINDUNG_STATUS, L"", CRect(14, 68, w - 14, 80));
  CBauteilDialog::AddButtons(t, w, 92, false);
  return t;
}

void ShowMarkerAt(const vxNetBauteil* component) {
  if (component) GetPfeilSettings().ShowAt(component->getMidPoint(), 0, -1);
}

}  // namespace

CHeizungsstrangeingangDlg::CHeizungsstrangeingangDlg(HzStrangeingang* inlet, UINT idd, CWnd* parent)
    : CBauteilDialog(idd, inlet, idd, parent), m_inlet(inlet), m_idd(idd) {
  SetTemplate(idd == IDD_LINKED ? LinkedTemplate() : UnlinkedTemplate());
}

void CHeizungsstrangeingangDlg::checkLink() {
  m_linkedOutlet = nullptr;
  m_status.Empty();
  if (m_linkKey.IsEmpty()) {
    m_oldPair = {m_vorlauf, m_ruecklauf};
    return;
  }
  if (!LinkKeyNamesElement(m_linkKey)) {
    m_status = TranslateModuleText(L"Fehler: Teilnetzende nicht in dieser Zeichnung.");
    return;
  }
  if (vxNetBauteilPool* pool = ModuleComponentPool()) {
    vxNetBauteil* outlet = pool->findBauteil(m_linkKey);
    if (!outlet) return;
    if (outlet->getTypeCode() != HZ_STRANGAUSGANG)
      m_status = TranslateModuleText(L"Fehler: Anbindebauteil ist kein Teilnetzende.");
    else if (InOwnSubnet(outlet, m_inlet))
      m_status = TranslateModuleText(L"Fehler: Teilnetzende ist im gleichen Teilnetz.");
    else if (outlet->getAnschlussCount() > 0 && m_inlet->getAnschlussCount() > 0) {
      m_linkedOutlet = outlet;
      ShowMarkerAt(outlet);
    }
    return;
  }
  m_status.Format(TranslateModuleText(L"Netz ist noch nicht erfasst. Anbindung an: %s"), m_linkKey.GetString());
  std::unique_ptr<vxNetBauteil> made(CreateBauteilFromElement(GetBauteilFactoryMap(), m_linkKey, true));
  if (made && made->getTypeCode() == HZ_STRANGAUSGANG) ShowMarkerAt(made.get());
}

BOOL CHeizungsstrangeingangDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  if (m_idd == IDD_UNLINKED) {
    UpdateTemperatureControls(this, m_inlet);
    UpdateMediumControls(this, m_inlet);
    // The share is the user's only with more than one source.
    const vxNetAnlage* installation = FindAnlageOfSource(m_inlet);
    const bool several = installation && installation->getSources().GetSize() > 1;
    if (auto* share = static_cast<CEdit*>(GetDlgItem(IDC_ANTEIL))) share->SetReadOnly(!several);
    if (installation && !several) m_anteil = 100.0;
  }
  checkLink();
  UpdateData(FALSE);
  return TRUE;
}

void CHeizungsstrangeingangDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  if (m_idd == IDD_LINKED) {
    DDX_Text(pDX, IDC_ANBINDUNG_NAME, m_anlagenName);
    if (!pDX->m_bSaveAndValidate) SetDlgItemText(IDC_ANBINDUNG_STATUS, m_status);
    return;
  }
  DDX_Text(pDX, IDC_RUECKLAUF, m_ruecklauf);
  DDX_Text(pDX, IDC_VORLAUF, m_vorlauf);
  DDX_Text(pDX, IDC_ANTEIL, m_anteil);
  DDV_MinMaxDouble(pDX, m_anteil, 0.1, 100.0);
  DDX_Text(pDX, IDC_WASSERVOLUMEN, m_wasservolumen);
  DDX_Text(pDX, IDC_ANLAGENNAME, m_anlagenName);
  DDX_Text(pDX, IDC_DRUCKVERLUST, m_druckverlust);
  DDX_Text(pDX, IDC_ZETA, m_zeta);
  if (pDX->m_bSaveAndValidate) return;
  SetDlgItemText(IDC_MEDIUM_TEXT, CHzMediumManager::instance().getMediumDisplayName(m_fluidIndex));
  const double share = m_anteil / 100.0;
  const double heat = m_flux.getHeatFlowGlz(-1) * share;
  CString hint;
  hint.Format(L"%s\n%s: %.0f %s\n%s: %.0f %s (%.1f %s)",
              TranslateModuleText(L"Anschlussleistungen (Spitzenwerte):").GetString(),
              TranslateModuleText(L"Massenstrom").GetString(), m_flux.getMassFlowGlz(-1) * share * 3600.0,
              vxTranslation::TranslateUnits(L"kg/h").GetString(), TranslateModuleText(L"W\u00e4rmestrom").GetString(),
              heat, vxTranslation::TranslateUnits(L"W").GetString(), heat / 1000.0,
              vxTranslation::TranslateUnits(L"kW").GetString());
  SetDlgItemText(IDC_ANSCHLUSS_HINWEIS, hint);
}

BOOL CHeizungsstrangeingangDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED && id == IDC_MEDIUM) {
    if (!UpdateData(TRUE)) return TRUE;
    CHzMediumManager::instance().editInstallationMedium(this, m_fluidIndex);
    UpdateData(FALSE);
    return TRUE;
  }
  if (code == BN_CLICKED && id == IDC_LOESEN) {
    onUnlink();
    return TRUE;
  }
  if ((code == EN_CHANGE && id == IDC_ANBINDUNG_NAME) || (code == EN_KILLFOCUS && id == IDC_ANTEIL)) {
    // Filling the controls changes the name edit again: taken once per change.
    if (m_filling) return TRUE;
    m_filling = true;
    if (UpdateData(TRUE)) UpdateData(FALSE);
    m_filling = false;
    return TRUE;
  }
  return CBauteilDialog::OnCommand(wParam, lParam);
}

void CHeizungsstrangeingangDlg::onUnlink() {
  if (m_linkKey.IsEmpty()) return;
  if (ShowModuleMessageBox(TranslateModuleText(L"Wollen Sie die bestehende Anbindung wirklich trennen?"),
                           MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return;
  // The outlet's place, marked once the link is ended on both sides.
  vxBasePoint3d outletPoint{};
  bool marked = false;
  {
    const LinkPartner outlet(m_linkKey, m_linkedOutlet, [](const CString& id) {
      return CreateBauteilFromElement(GetBauteilFactoryMap(), id, true);
    });
    if (outlet.get() && outlet.get()->getTypeCode() == HZ_STRANGAUSGANG) {
      outletPoint = outlet.get()->getMidPoint();
      marked = true;
    }
  }
  m_linkChanged = true;
  m_inlet->trennungAusstehend = 1;
  m_inlet->unlink();
  if (marked) GetPfeilSettings().ShowAt(outletPoint, 0, -1);
  m_linkKey.Empty();
  m_linkedOutlet = nullptr;
  m_status.Empty();
  UpdateData(FALSE);
  EndDialog(IDOK);
}

void CHeizungsstrangeingangDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_druckverlust < 0.0) m_druckverlust = 0.0;
  if (m_zeta < 0.0) m_zeta = 0.0;
  if (m_idd == IDD_UNLINKED && GetTemperatureEditState(m_inlet) == 1 && !isInSchemeGenerator()) {
    const CHzTemperaturPaar oldPair{m_oldPair.supply + units::kKelvinAtZeroCelsius,
                                    m_oldPair.ret + units::kKelvinAtZeroCelsius};
    CHzTemperaturPaar newPair{m_vorlauf + units::kKelvinAtZeroCelsius, m_ruecklauf + units::kKelvinAtZeroCelsius};
    int mode = m_temperaturModus;
    if (!ConfirmDesignTemperatureChange(this, oldPair, newPair, mode)) {
      m_vorlauf = newPair.supply - units::kKelvinAtZeroCelsius;
      m_ruecklauf = newPair.ret - units::kKelvinAtZeroCelsius;
      UpdateData(FALSE);
      return;
    }
    m_temperaturModus = mode;
  }
  EndDialog(IDOK);
}

INT_PTR HzStrangeingang::showPropertiesDialog(CWnd* parent) {
  UINT idd = isLinked() ? CHeizungsstrangeingangDlg::IDD_LINKED : CHeizungsstrangeingangDlg::IDD_UNLINKED;
  std::unique_ptr<CHeizungsstrangeingangDlg> dialog;
  for (;;) {
    dialog = std::make_unique<CHeizungsstrangeingangDlg>(this, idd, parent);
    CHeizungsstrangeingangDlg& d = *dialog;
    const INT_PTR result = RunBauteilDialog(
        *this, d,
        [&] {
          d.m_anlagenName = anlagenName;
          d.m_vorlauf = vorlauftemperatur - units::kKelvinAtZeroCelsius;
          d.m_ruecklauf = ruecklauftemperatur - units::kKelvinAtZeroCelsius;
          d.m_temperaturModus = temperaturAenderungsModus;
          d.m_wasservolumen = wasservolumen;
          d.m_anteil = erzeugerAnteil;
          d.m_druckverlust = druckverlust;
          d.m_zeta = zeta;
          d.m_fluidIndex = fluidIndex;
          d.m_flux = durchfluss;
          if (erzeugerAnteil > 0.0) d.m_flux.scale(100.0 / erzeugerAnteil);
          d.m_linkKey = getLinkedOutletKey();
        },
        [] {});
    if (result != IDOK) return result;
    if (!d.linkChanged()) break;
    // The link changed: the network must be captured again; shown again in the other template.
    if (CHzKonfiguration* config = GetHzKonfiguration()) config->netState = 0;
    const UINT next = isLinked() ? CHeizungsstrangeingangDlg::IDD_LINKED : CHeizungsstrangeingangDlg::IDD_UNLINKED;
    if (next == idd) break;
    idd = next;
  }
  const CHeizungsstrangeingangDlg& d = *dialog;
  if (GetTemperatureEditState(this) == 1 && d.idd() == CHeizungsstrangeingangDlg::IDD_UNLINKED) {
    temperaturAenderungsModus = d.m_temperaturModus;
    vorlauftemperatur = d.m_vorlauf + units::kKelvinAtZeroCelsius;
    ruecklauftemperatur = d.m_ruecklauf + units::kKelvinAtZeroCelsius;
    SyncSourceTemperatures(this);
  }
  if (d.m_fluidIndex != fluidIndex) {
    fluidIndex = d.m_fluidIndex;
    SyncSourceFluidIndex(this);
  }
  erzeugerAnteil = d.m_anteil;
  wasservolumen = d.m_wasservolumen;
  druckverlust = d.m_druckverlust;
  zeta = d.m_zeta;
  if (d.m_anlagenName != anlagenName) {
    anlagenName = d.m_anlagenName;
    if (vxNetAnlage* installation = FindAnlageOfSource(this)) installation->setDisplayName(anlagenName);
  }
  if (const CHzKonfiguration* config = GetHzKonfiguration(); config && config->netState > 1) updateLabels(CString());
  return IDOK;
}
