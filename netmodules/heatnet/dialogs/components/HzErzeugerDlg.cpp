// The generator's dialog and the generator's slot that runs it.
#include "netmodel/HzErzeugerDlg.h"

#include <corebase/Translation.h>
#include <netframework/TextHelpers.h>
#include <netframework/UnitFactors.h>

#include "heatnet/HzKonfiguration.h"
#include "heatnet/KdNetHeizung2.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/HzErzeuger.h"
#include "netmodel/vxNetAnlage.h"

namespace {
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
}  // namespace

CKesselDlg::CKesselDlg(HzErzeuger* generator, CWnd* parent)
    : CBauteilDialog(IDD, generator, IDD, parent), m_generator(generator) {
  constexpr int kWidth = 260;
  CDialogTemplate t(IDD, kCaption, kWidth, 262);
  AddNameRow(t, 7, kWidth);
  t.GroupBox(IDC_STATIC, L"Anlagenname", CRect(7, 24, kWidth - 7, 46))
      .EditText(IDC_ANLAGENNAME, CRect(14, 32, kWidth - 14, 44), kEdit)
      .GroupBox(IDC_STATIC, L"Auslegung", CRect(7, 50, kWidth - 7, 132))
      .LText(IDC_STATIC, L"Vorlauftemperatur", CRect(14, 62, 110, 72))
      .EditText(IDC_VORLAUF, CRect(114, 60, 170, 72), kEdit)
      .LText(IDC_STATIC, L"\u00b0C", CRect(174, 62, 200, 72))
      .LText(IDC_STATIC, L"R\u00fccklauftemperatur", CRect(14, 76, 110, 86))
      .EditText(IDC_RUECKLAUF, CRect(114, 74, 170, 86), kEdit)
      .LText(IDC_STATIC, L"\u00b0C", CRect(174, 76, 200, 86))
      .LText(IDC_ANTEIL_LABEL, L"Anteil Erzeuger", CRect(14, 90, 110, 100))
      .EditText(IDC_ANTEIL, CRect(114, 88, 170, 100), kEdit)
      .LText(IDC_ANTEIL_EINHEIT, L"%", CRect(174, 90, 200, 100))
      .LText(IDC_TEMPERATUR_HINWEIS, L"", CRect(14, 104, kWidth - 14, 128))
      .GroupBox(IDC_STATIC, L"Erzeuger", CRect(7, 136, kWidth - 7, 206))
      .LText(IDC_STATIC, L"Wasservolumen", CRect(14, 148, 110, 158))
      .EditText(IDC_WASSERVOLUMEN, CRect(114, 146, 170, 158), kEdit)
      .LText(IDC_STATIC, L"Liter", CRect(174, 148, 200, 158))
      .AutoRadioButton(IDC_ZETA_MODUS, L"Zeta-Wert", CRect(14, 162, 110, 172), WS_GROUP | WS_TABSTOP)
      .AutoRadioButton(IDC_DRUCK_MODUS, L"Druckverlust", CRect(14, 176, 110, 186))
      .EditText(IDC_ZETA, CRect(114, 160, 170, 172), kEdit | WS_GROUP)
      .EditText(IDC_DRUCKVERLUST, CRect(114, 174, 170, 186), kEdit)
      .LText(IDC_STATIC, L"Pa", CRect(174, 176, 200, 186))
      .PushButton(IDC_MEDIUM, L"Medium", CRect(14, 190, 70, 202))
      .LText(IDC_MEDIUM_TEXT, L"", CRect(74, 192, kWidth - 14, 202))
      .LText(IDC_ANSCHLUSS_HINWEIS, L"", CRect(14, 210, kWidth - 14, 236));
  AddButtons(t, kWidth, 242, false);
  SetTemplate(t);
}

BOOL CKesselDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  UpdateTemperatureControls(this, m_generator);
  UpdateMediumControls(this, m_generator);
  // The share is the user's only with more than one source.
  const vxNetAnlage* installation = FindAnlageOfSource(m_generator);
  const bool several = installation && installation->getSources().GetSize() > 1;
  if (auto* share = static_cast<CEdit*>(GetDlgItem(IDC_ANTEIL))) share->SetReadOnly(!several);
  if (installation && !several) {
    m_anteil = 100.0;
    UpdateData(FALSE);
  }
  m_oldPair.supply = m_vorlauf;
  m_oldPair.ret = m_ruecklauf;
  return TRUE;
}

void CKesselDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_ANLAGENNAME, m_anlagenName);
  DDX_Text(pDX, IDC_VORLAUF, m_vorlauf);
  DDX_Text(pDX, IDC_RUECKLAUF, m_ruecklauf);
  DDX_Text(pDX, IDC_ANTEIL, m_anteil);
  DDV_MinMaxDouble(pDX, m_anteil, 0.1, 100.0);
  DDX_Text(pDX, IDC_WASSERVOLUMEN, m_wasservolumen);
  DDX_Radio(pDX, IDC_ZETA_MODUS, m_verlustModus);
  DDX_Text(pDX, IDC_ZETA, m_zeta);
  DDX_Text(pDX, IDC_DRUCKVERLUST, m_druckverlust);
  if (pDX->m_bSaveAndValidate) return;
  if (auto* zeta = static_cast<CEdit*>(GetDlgItem(IDC_ZETA))) zeta->SetReadOnly(m_verlustModus != 0);
  if (auto* loss = static_cast<CEdit*>(GetDlgItem(IDC_DRUCKVERLUST))) loss->SetReadOnly(m_verlustModus != 1);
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

BOOL CKesselDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED && id == IDC_MEDIUM) {
    if (!UpdateData(TRUE)) return TRUE;
    CHzMediumManager::instance().editInstallationMedium(this, m_fluidIndex);
    UpdateData(FALSE);
    return TRUE;
  }
  if (code == BN_CLICKED && (id == IDC_ZETA_MODUS || id == IDC_DRUCK_MODUS)) {
    if (UpdateData(TRUE)) UpdateData(FALSE);
    return TRUE;
  }
  if (code == EN_KILLFOCUS && id == IDC_ANTEIL) {
    if (UpdateData(TRUE)) UpdateData(FALSE);
    return TRUE;
  }
  return CBauteilDialog::OnCommand(wParam, lParam);
}

void CKesselDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (GetTemperatureEditState(m_generator) == 1 && !isInSchemeGenerator()) {
    const CHzTemperaturPaar oldPair{m_oldPair.supply + units::kKelvinAtZeroCelsius,
                                    m_oldPair.ret + units::kKelvinAtZeroCelsius};
    CHzTemperaturPaar newPair{m_vorlauf + units::kKelvinAtZeroCelsius, m_ruecklauf + units::kKelvinAtZeroCelsius};
    int mode = m_temperaturModus;
    if (!ConfirmDesignTemperatureChange(this, oldPair, newPair, mode)) {
      // Refused: the old pair shown again, the dialog stays open.
      m_vorlauf = newPair.supply - units::kKelvinAtZeroCelsius;
      m_ruecklauf = newPair.ret - units::kKelvinAtZeroCelsius;
      UpdateData(FALSE);
      return;
    }
    m_temperaturModus = mode;
  }
  EndDialog(IDOK);
}

INT_PTR HzErzeuger::showPropertiesDialog(CWnd* parent) {
  CKesselDlg dialog(this, parent);
  const INT_PTR result = RunBauteilDialog(
      *this, dialog,
      [&] {
        dialog.m_vorlauf = vorlauftemperatur - units::kKelvinAtZeroCelsius;
        dialog.m_ruecklauf = ruecklauftemperatur - units::kKelvinAtZeroCelsius;
        dialog.m_verlustModus = verlustModus;
        dialog.m_temperaturModus = temperaturAenderungsModus;
        dialog.m_druckverlust = druckverlust;
        dialog.m_zeta = zeta;
        dialog.m_wasservolumen = wasservolumen;
        dialog.m_anlagenName = anlagenName;
        dialog.m_anteil = erzeugerAnteil;
        dialog.m_fluidIndex = fluidIndex;
        dialog.m_flux = durchfluss;
        if (erzeugerAnteil > 0.0) dialog.m_flux.scale(100.0 / erzeugerAnteil);
      },
      [&] {
        if (GetTemperatureEditState(this) == 1) {
          temperaturAenderungsModus = dialog.m_temperaturModus;
          vorlauftemperatur = dialog.m_vorlauf + units::kKelvinAtZeroCelsius;
          ruecklauftemperatur = dialog.m_ruecklauf + units::kKelvinAtZeroCelsius;
          SyncSourceTemperatures(this);
        }
        if (dialog.m_fluidIndex != fluidIndex) {
          fluidIndex = dialog.m_fluidIndex;
          SyncSourceFluidIndex(this);
        }
        erzeugerAnteil = dialog.m_anteil;
        verlustModus = dialog.m_verlustModus;
        druckverlust = dialog.m_druckverlust;
        zeta = dialog.m_zeta;
        wasservolumen = dialog.m_wasservolumen;
        if (dialog.m_anlagenName != anlagenName) {
          anlagenName = dialog.m_anlagenName;
          if (vxNetAnlage* installation = FindAnlageOfSource(this)) installation->setDisplayName(anlagenName);
        }
      });
  if (result == IDOK) {
    if (const CHzKonfiguration* config = GetHzKonfiguration()) {
      if (config->netState > 1) {
        updateLabels(CString());
      } else if (config->netState == 1) {
        if (vxNetAnlage* installation = FindAnlageOfSource(this)) installation->runCheckPasses();
      }
    }
  }
  return result;
}
