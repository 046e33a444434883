// The coupling's dialog and the coupling's slot that runs it.
#include "netmodel/HzEnthalpieuebertragerDlg.h"

#include <cmath>
#include <cwchar>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <string>

#include <afx/path.h>
#include <corebase/Localizer.h>
#include <corebase/Translation.h>
#include <netframework/ModuleImages.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NumericHelpers.h>
#include <netframework/TextHelpers.h>
#include <netframework/UnitFactors.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/HzEnthalpieuebertrager.h"
#include "netmodel/vxNetAnlage.h"

namespace {

constexpr DWORD kCouplingEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

CDialogTemplate ExchangerTemplate() {
  using D = HzEnthalpieuebertragerDlg;
  constexpr int w = 300;
  CDialogTemplate t(D::IDD_UEBERTRAGER, CBauteilDialogIds::kCaption, w, 292);
  CBauteilDialog::AddNameRow(t, 7, w);
  t.GroupBox(IDC_STATIC, L"Anlagenname", CRect(7, 24, w - 7, 46))
      .EditText(D::IDC_ANLAGENNAME, CRect(14, 32, w - 14, 44), kCouplingEdit)
      .LText(D::IDC_PRIMAER, L"Prim\u00e4rseite", CRect(120, 52, 180, 62))
      .LText(D::IDC_SEKUNDAER, L"Sekund\u00e4rseite", CRect(190, 52, 250, 62))
      .LText(IDC_STATIC, L"Vorlauftemperatur", CRect(14, 68, 116, 78))
      .EditText(D::IDC_PRIMAER_VORLAUF, CRect(120, 66, 180, 78), kCouplingEdit | ES_READONLY)
      .EditText(D::IDC_VORLAUF, CRect(190, 66, 250, 78), kCouplingEdit)
      .LText(IDC_STATIC, L"\u00b0C", CRect(254, 68, 280, 78))
      .LText(IDC_STATIC, L"R\u00fccklauftemperatur", CRect(14, 82, 116, 92))
      .EditText(D::IDC_PRIMAER_RUECKLAUF, CRect(120, 80, 180, 92), kCouplingEdit | ES_READONLY)
      .EditText(D::IDC_RUECKLAUF, CRect(190, 80, 250, 92), kCouplingEdit)
      .LText(IDC_STATIC, L"\u00b0C", CRect(254, 82, 280, 92))
      .AutoCheckBox(D::IDC_LEISTUNG_AUS_VERBRAUCHERN, L"W\u00e4rmeleistung", CRect(14, 96, 116, 106))
      .EditText(D::IDC_LEISTUNG_VORGABE, CRect(120, 94, 180, 106), kCouplingEdit)
      .EditText(D::IDC_LEISTUNG_BERECHNET, CRect(190, 94, 250, 106), kCouplingEdit | ES_READONLY)
      .LText(IDC_STATIC, L"W", CRect(254, 96, 280, 106))
      .LText(D::IDC_ANTEIL_LABEL, L"Anteil Erzeuger", CRect(14, 110, 116, 120))
      .EditText(D::IDC_ANTEIL, CRect(190, 108, 250, 120), kCouplingEdit)
      .LText(D::IDC_ANTEIL_EINHEIT, L"%", CRect(254, 110, 280, 120))
      .LText(D::IDC_TEMPERATUR_HINWEIS, L"", CRect(14, 124, w - 14, 144))
      .AutoRadioButton(D::IDC_MODUS_ZETA, L"Zeta", CRect(14, 150, 60, 160), WS_GROUP | WS_TABSTOP)
      .AutoRadioButton(D::IDC_MODUS_DP, L"dp", CRect(14, 164, 60, 174))
      .AutoRadioButton(D::IDC_MODUS_KV, L"kv", CRect(14, 178, 60, 188))
      .EditText(D::IDC_ZETA_EIN, CRect(120, 148, 180, 160), kCouplingEdit | WS_GROUP)
      .EditText(D::IDC_ZETA_AUS, CRect(190, 148, 250, 160), kCouplingEdit)
      .EditText(D::IDC_DP_PRIMAER, CRect(120, 162, 180, 174), kCouplingEdit)
      .EditText(D::IDC_DP_SEKUNDAER, CRect(190, 162, 250, 174), kCouplingEdit)
      .LText(1523, L"Pa", CRect(254, 164, 280, 174))
      .EditText(D::IDC_KV_PRIMAER, CRect(120, 176, 180, 188), kCouplingEdit)
      .EditText(D::IDC_KV_SEKUNDAER, CRect(190, 176, 250, 188), kCouplingEdit)
      .LText(1524, L"m\u00b3/h", CRect(254, 178, 290, 188))
      .LText(IDC_STATIC, L"Volumen", CRect(14, 192, 116, 202))
      .EditText(D::IDC_VOLUMEN_PRIMAER, CRect(120, 190, 164, 202), kCouplingEdit)
      .LText(1464, L"Liter", CRect(166, 192, 188, 202))
      .EditText(D::IDC_VOLUMEN_SEKUNDAER, CRect(190, 190, 250, 202), kCouplingEdit)
      .LText(1525, L"Liter", CRect(254, 192, 290, 202))
      .PushButton(D::IDC_MEDIUM, L"Medium", CRect(14, 208, 70, 220))
      .LText(D::IDC_MEDIUM_TEXT, L"", CRect(74, 210, w - 14, 220));
  CBauteilDialog::AddButtons(t, w, 272, false);
  return t;
}

CDialogTemplate DecouplerTemplate() {
  using D = HzEnthalpieuebertragerDlg;
  constexpr int w = 260;
  CDialogTemplate t(D::IDD_ENTKOPPLUNG, CBauteilDialogIds::kCaption, w, 196);
  CBauteilDialog::AddNameRow(t, 7, w);
  t.LText(IDC_STATIC, L"Zeta Eintritt", CRect(14, 30, 120, 40))
      .EditText(D::IDC_ZETA_EIN, CRect(124, 28, 180, 40), kCouplingEdit)
      .LText(IDC_STATIC, L"Zeta Austritt", CRect(14, 44, 120, 54))
      .EditText(D::IDC_ZETA_AUS, CRect(124, 42, 180, 54), kCouplingEdit)
      .LText(IDC_STATIC, L"Volumen", CRect(14, 58, 120, 68))
      .EditText(D::IDC_VOLUMEN_PRIMAER, CRect(124, 56, 180, 68), kCouplingEdit)
      .LText(1464, L"Liter", CRect(184, 58, 210, 68))
      .PushButton(D::IDC_VOLUMEN_BERECHNET, L"<", CRect(214, 56, 228, 68))
      .LText(D::IDC_ZUSCHLAG_LABEL, L"Zuschlag Massenstrom", CRect(14, 72, 120, 82))
      .EditText(D::IDC_ZUSCHLAG, CRect(124, 70, 180, 82), kCouplingEdit)
      .LText(D::IDC_ZUSCHLAG_EINHEIT, L"%", CRect(184, 72, 210, 82))
      .LText(D::IDC_GESCHWINDIGKEIT_LABEL, L"Auslegungsgeschwindigkeit", CRect(14, 86, 120, 96))
      .EditText(D::IDC_GESCHWINDIGKEIT, CRect(124, 84, 180, 96), kCouplingEdit)
      .LText(D::IDC_GESCHWINDIGKEIT_EINHEIT, L"m/s", CRect(184, 86, 210, 96))
      .LText(D::IDC_QUERSCHNITT, L"Hydraulische Weiche", CRect(14, 102, w - 14, 150));
  CBauteilDialog::AddButtons(t, w, 176, false);
  return t;
}

void SetEditReadOnly(CWnd* dialog, UINT id, bool readOnly) {
  if (auto* edit = static_cast<CEdit*>(dialog->GetDlgItem(static_cast<int>(id)))) edit->SetReadOnly(readOnly);
}

void ShowControl(CWnd* dialog, UINT id, bool shown) {
  if (CWnd* c = dialog->GetDlgItem(static_cast<int>(id))) c->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

}  // namespace

bool HzSeparatorCrossSection(double volumeFlow, double velocity, int& diameter, int& edge) {
  if (!(velocity > 1e-10) || !(volumeFlow > 1e-10)) return false;
  const double area = volumeFlow / velocity;
  diameter = static_cast<int>(RoundToDecimals(std::sqrt(4.0 * area / std::numbers::pi) * 1000.0, 0));
  edge = static_cast<int>(RoundToDecimals(std::sqrt(area) * 1000.0, 0));
  return true;
}

HzEnthalpieuebertragerDlg::HzEnthalpieuebertragerDlg(HzEnthalpieuebertrager* coupling, CWnd* parent)
    : CBauteilDialog(coupling && coupling->isHeatExchanger() ? IDD_UEBERTRAGER : IDD_ENTKOPPLUNG, coupling,
                     coupling && coupling->isHeatExchanger()                            ? IDD_UEBERTRAGER
                     : coupling && coupling->getSubType() == HZ_KOPPLUNG_PUFFERSPEICHER ? HELP_PUFFERSPEICHER
                                                                                        : IDD_ENTKOPPLUNG,
                     parent),
      m_coupling(coupling),
      m_idd(coupling && coupling->isHeatExchanger() ? IDD_UEBERTRAGER : IDD_ENTKOPPLUNG) {
  SetTemplate(m_idd == IDD_UEBERTRAGER ? ExchangerTemplate() : DecouplerTemplate());
}

bool HzEnthalpieuebertragerDlg::isBuffer() const {
  return m_coupling && m_coupling->getSubType() == HZ_KOPPLUNG_PUFFERSPEICHER;
}

bool LoadHzButtonPicture(const CString& path, CImage& image) {
  image.Destroy();
  std::ifstream in(AfxNativePath(path.GetString()), std::ios::binary);
  if (!in) return false;
  constexpr size_t kMaxBytes = 4u << 20;
  std::string bytes(kMaxBytes + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (bytes.size() < 54 || bytes.size() > kMaxBytes || bytes[0] != 'B' || bytes[1] != 'M') return false;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  auto u16 = [&](size_t at) { return static_cast<uint32_t>(p[at] | (p[at + 1] << 8)); };
  auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
  const uint32_t offset = u32(10);
  const auto width = static_cast<int32_t>(u32(18));
  const auto rawHeight = static_cast<int32_t>(u32(22));
  if (u32(14) < 40 || u16(26) != 1 || u16(28) != 24 || u32(30) != 0) return false;
  if (width < 1 || width > 1024 || rawHeight == 0 || rawHeight < -1024 || rawHeight > 1024) return false;
  const int height = rawHeight < 0 ? -rawHeight : rawHeight;
  const size_t row = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
  if (offset < 54 || offset > bytes.size() || (bytes.size() - offset) / row < static_cast<size_t>(height)) return false;
  if (!image.Create(width, height, 24)) return false;
  for (int y = 0; y < height; ++y) {
    const unsigned char* line = p + offset + row * static_cast<size_t>(rawHeight < 0 ? y : height - 1 - y);
    for (int x = 0; x < width; ++x) image.SetPixel(x, y, RGB(line[x * 3 + 2], line[x * 3 + 1], line[x * 3]));
  }
  return true;
}

BOOL HzEnthalpieuebertragerDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  if (auto* reset = static_cast<CButton*>(GetDlgItem(IDC_VOLUMEN_BERECHNET));
      reset && LoadHzButtonPicture(CLocalizer::instance()->GetLocalizedFile(GetModuleImageFolder() + L"Volumen.bmp", 1),
                                   m_volumePicture)) {
    reset->ModifyStyle(0, BS_BITMAP);
    reset->SetBitmap(static_cast<HBITMAP>(m_volumePicture));
  }
  LOGFONT lf{};
  if (CFont* font = GetFont(); !font || !font->GetLogFont(&lf)) {
    lf.lfHeight = -11;
    wcsncpy(lf.lfFaceName, L"MS Shell Dlg", LF_FACESIZE - 1);
  }
  lf.lfWeight = FW_NORMAL;
  m_normal.CreateFontIndirect(&lf);
  lf.lfWeight = FW_BOLD;
  m_bold.CreateFontIndirect(&lf);
  if (m_idd == IDD_UEBERTRAGER) {
    UpdateTemperatureControls(this, m_coupling);
    UpdateMediumControls(this, m_coupling);
    const vxNetAnlage* installation = FindAnlageOfSource(m_coupling);
    const bool several = installation && installation->getSources().GetSize() > 1;
    SetEditReadOnly(this, IDC_ANTEIL, !several);
    if (installation && !several) m_anteil = 100.0;
    CHzTemperaturPaar kelvin{m_primary.supply + units::kKelvinAtZeroCelsius,
                             m_primary.ret + units::kKelvinAtZeroCelsius};
    if (kelvin.isSpreadValid()) {
      CString text;
      text.Format(L"%.0f", m_primary.supply);
      SetDlgItemText(IDC_PRIMAER_VORLAUF, text);
      text.Format(L"%.0f", m_primary.ret);
      SetDlgItemText(IDC_PRIMAER_RUECKLAUF, text);
    }
  }
  m_oldPair = m_secondary;
  updateStates();
  UpdateData(FALSE);
  return TRUE;
}

void HzEnthalpieuebertragerDlg::updateStates() {
  if (m_idd == IDD_UEBERTRAGER) {
    SetEditReadOnly(this, IDC_DP_PRIMAER, m_verlustModus != 1);
    SetEditReadOnly(this, IDC_DP_SEKUNDAER, m_verlustModus != 1);
    SetEditReadOnly(this, IDC_KV_PRIMAER, m_verlustModus != 2);
    SetEditReadOnly(this, IDC_KV_SEKUNDAER, m_verlustModus != 2);
    SetEditReadOnly(this, IDC_ZETA_EIN, m_verlustModus != 0);
    SetEditReadOnly(this, IDC_ZETA_AUS, m_verlustModus != 0);
    SetEditReadOnly(this, IDC_LEISTUNG_VORGABE, m_vorgabeLeistung < 0.0);
    SetEditReadOnly(this, IDC_LEISTUNG_BERECHNET, true);
    return;
  }
  const int32_t kind = m_coupling ? m_coupling->getSubType() : 0;
  const bool decoupling = kind == HZ_KOPPLUNG_WEICHE || kind == HZ_KOPPLUNG_PUFFERSPEICHER;
  for (UINT id : {IDC_ZUSCHLAG, IDC_ZUSCHLAG_LABEL, IDC_ZUSCHLAG_EINHEIT}) ShowControl(this, id, decoupling);
  for (UINT id : {IDC_GESCHWINDIGKEIT, IDC_GESCHWINDIGKEIT_LABEL, IDC_GESCHWINDIGKEIT_EINHEIT})
    ShowControl(this, id, kind == HZ_KOPPLUNG_WEICHE);
  ShowControl(this, IDC_VOLUMEN_BERECHNET, kind == HZ_KOPPLUNG_PUFFERSPEICHER);
}

CString HzEnthalpieuebertragerDlg::crossSectionText() const {
  int d = 0, a = 0;
  if (!m_coupling || m_coupling->getSubType() != HZ_KOPPLUNG_WEICHE ||
      !HzSeparatorCrossSection(m_coupling->getDesignVolumeFlow(), m_geschwindigkeit, d, a))
    return CString();
  const CString mm = vxTranslation::TranslateUnits(L"mm");
  CString text = TranslateModuleText(L"Erforderliche Mindestquerschnitte:") + L"\n";
  text.AppendFormat(L"%s: %s %d %s\n", TranslateModuleText(L"Innendurchmesser").GetString(), L"\u00d8", d,
                    mm.GetString());
  text.AppendFormat(L"%s: %s %d x %d %s", TranslateModuleText(L"Kantenabmessung").GetString(), L"\u2610", a, a,
                    mm.GetString());
  return text;
}

void HzEnthalpieuebertragerDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  const bool save = pDX->m_bSaveAndValidate;
  DDX_Text(pDX, IDC_ZETA_EIN, m_zetaEin);
  DDX_Text(pDX, IDC_ZETA_AUS, m_zetaAus);
  if (m_idd == IDD_UEBERTRAGER) {
    DDX_Radio(pDX, IDC_MODUS_ZETA, m_verlustModus);
    DDX_Text(pDX, IDC_VORLAUF, m_secondary.supply);
    DDX_Text(pDX, IDC_RUECKLAUF, m_secondary.ret);
    DDX_Text(pDX, IDC_ANTEIL, m_anteil);
    DDV_MinMaxDouble(pDX, m_anteil, 0.1, 100.0);
    DDX_Text(pDX, IDC_DP_PRIMAER, m_dpPrimaer);
    DDX_Text(pDX, IDC_DP_SEKUNDAER, m_dpSekundaer);
    DDX_Text(pDX, IDC_KV_PRIMAER, m_kvPrimaer);
    DDX_Text(pDX, IDC_KV_SEKUNDAER, m_kvSekundaer);
    DDX_Text(pDX, IDC_VOLUMEN_PRIMAER, m_volumenPrimaer);
    DDX_Text(pDX, IDC_VOLUMEN_SEKUNDAER, m_volumenSekundaer);
    DDX_Text(pDX, IDC_ANLAGENNAME, m_anlagenName);
    if (m_vorgabeLeistung >= 0.0) DDX_Text(pDX, IDC_LEISTUNG_VORGABE, m_vorgabeLeistung);
    if (!save) {
      HzFlux::HzPartialFlux own;
      if (m_coupling && m_coupling->getPartialFlux(own)) {
        CString text;
        text.Format(L"%.0f", own.heatFlow100);
        SetDlgItemText(IDC_LEISTUNG_BERECHNET, text);
        if (m_vorgabeLeistung < 0.0) SetDlgItemText(IDC_LEISTUNG_VORGABE, text);
      }
      CheckDlgButton(IDC_LEISTUNG_AUS_VERBRAUCHERN, m_vorgabeLeistung < 0.0 ? BST_CHECKED : BST_UNCHECKED);
      SetDlgItemText(IDC_MEDIUM_TEXT, CHzMediumManager::instance().getMediumDisplayName(m_fluidIndex));
    }
    return;
  }
  if (m_coupling && m_coupling->isHydraulicDecoupler()) {
    DDX_Text(pDX, IDC_ZUSCHLAG, m_zuschlag);
    DDV_MinMaxInt(pDX, m_zuschlag, 0, 100);
    DDX_Text(pDX, IDC_GESCHWINDIGKEIT, m_geschwindigkeit);
    DDV_MinMaxDouble(pDX, m_geschwindigkeit, 0.0, 10.0);
  }
  if (!isBuffer()) {
    DDX_Text(pDX, IDC_VOLUMEN_PRIMAER, m_volumenPrimaer);
  } else {
    // A buffer shows its given volume (bold) or the computed one (normal weight); a typed value
    // equal to the computed one after rounding stays computed.
    const double computed = std::round(m_coupling->pufferVolumenBerechnet);
    double shown = m_volumenPrimaer > 0.0 ? m_volumenPrimaer : computed;
    DDX_Text(pDX, IDC_VOLUMEN_PRIMAER, shown);
    if (save) m_volumenPrimaer = std::round(shown) == computed ? 0.0 : shown;
    if (!save && m_normal.GetSafeHandle())
      if (CWnd* edit = GetDlgItem(IDC_VOLUMEN_PRIMAER)) edit->SetFont(m_volumenPrimaer > 0.0 ? &m_bold : &m_normal);
  }
  if (!save) SetDlgItemText(IDC_QUERSCHNITT, crossSectionText());
}

BOOL HzEnthalpieuebertragerDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  auto retake = [&] {
    if (UpdateData(TRUE)) {
      updateStates();
      UpdateData(FALSE);
    }
    return TRUE;
  };
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_MODUS_ZETA:
      case IDC_MODUS_DP:
      case IDC_MODUS_KV: return retake();
      case IDC_LEISTUNG_AUS_VERBRAUCHERN:
        if (!UpdateData(TRUE)) return TRUE;
        m_vorgabeLeistung = m_vorgabeLeistung >= 0.0 ? -1.0 : 0.0;
        updateStates();
        UpdateData(FALSE);
        if (m_vorgabeLeistung >= 0.0)
          if (CWnd* edit = GetDlgItem(IDC_LEISTUNG_VORGABE)) edit->SetFocus();
        return TRUE;
      case IDC_VOLUMEN_BERECHNET:
        if (!UpdateData(TRUE)) return TRUE;
        m_volumenPrimaer = 0.0;
        UpdateData(FALSE);
        return TRUE;
      case IDC_MEDIUM:
        if (!UpdateData(TRUE)) return TRUE;
        CHzMediumManager::instance().editInstallationMedium(this, m_fluidIndex);
        UpdateData(FALSE);
        return TRUE;
      default: break;
    }
  }
  if (code == EN_KILLFOCUS &&
      ((id >= IDC_ZETA_EIN && id <= IDC_VOLUMEN_SEKUNDAER) || id == IDC_LEISTUNG_VORGABE || id == IDC_GESCHWINDIGKEIT))
    return retake();
  return CBauteilDialog::OnCommand(wParam, lParam);
}

void HzEnthalpieuebertragerDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_idd != IDD_UEBERTRAGER) {
    EndDialog(IDOK);
    return;
  }
  // A negative heat rate comes from the consumers; a given one must not round to 0 W.
  if (m_vorgabeLeistung >= 0.0 && std::round(m_vorgabeLeistung) == 0.0) {
    ShowModuleMessageBox(TranslateModuleText(L"Bitte eine g\u00fcltige W\u00e4rmeleistung angeben!"),
                         MB_OK | MB_ICONINFORMATION);
    if (CWnd* edit = GetDlgItem(IDC_LEISTUNG_VORGABE)) edit->SetFocus();
    return;
  }
  const CHzTemperaturPaar secondary{m_secondary.supply + units::kKelvinAtZeroCelsius,
                                    m_secondary.ret + units::kKelvinAtZeroCelsius};
  const CHzTemperaturPaar primary{m_primary.supply + units::kKelvinAtZeroCelsius,
                                  m_primary.ret + units::kKelvinAtZeroCelsius};
  if (secondary.isValid() && primary.isValid()) {
    const bool cooling = GetHzNetKind() == 1;
    const bool wrong = cooling ? secondary.supply <= primary.supply : secondary.supply >= primary.supply;
    if (wrong) {
      const CString question =
          TranslateModuleText(cooling ? L"Die Sekund\u00e4r-Vorlauftemperatur sollte gr\u00f6\u00dfer als die "
                                        L"Prim\u00e4r-Vorlauftemperatur sein!"
                                      : L"Die Sekund\u00e4r-Vorlauftemperatur sollte niedriger als die "
                                        L"Prim\u00e4r-Vorlauftemperatur sein!") +
          L"\n" + TranslateModuleText(L"M\u00f6chten Sie die Temperatur dennoch \u00fcbernehmen?");
      if (ShowModuleMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        if (CWnd* edit = GetDlgItem(IDC_VORLAUF)) edit->SetFocus();
        return;
      }
    }
  }
  if (GetTemperatureEditState(m_coupling) == 1) {
    const CHzTemperaturPaar oldPair{m_oldPair.supply + units::kKelvinAtZeroCelsius,
                                    m_oldPair.ret + units::kKelvinAtZeroCelsius};
    CHzTemperaturPaar newPair = secondary;
    int mode = m_temperaturModus;
    if (!ConfirmDesignTemperatureChange(this, oldPair, newPair, mode)) {
      m_secondary.supply = newPair.supply - units::kKelvinAtZeroCelsius;
      m_secondary.ret = newPair.ret - units::kKelvinAtZeroCelsius;
      UpdateData(FALSE);
      return;
    }
    m_temperaturModus = mode;
  }
  EndDialog(IDOK);
}

INT_PTR HzEnthalpieuebertrager::showPropertiesDialog(CWnd* parent) {
  if (getSubType() == HZ_KOPPLUNG_DIFFNULL) {
    ShowModuleMessageBox(TranslateModuleText(L"Bauteil hat keine einstellbaren Daten."), MB_OK | MB_ICONINFORMATION);
    return 2;
  }
  HzEnthalpieuebertragerDlg dialog(this, parent);
  const INT_PTR result = RunBauteilDialog(
      *this, dialog,
      [&] {
        dialog.m_anlagenName = anlagenName;
        dialog.m_secondary = {sekundaerTemperaturen.supply - units::kKelvinAtZeroCelsius,
                              sekundaerTemperaturen.ret - units::kKelvinAtZeroCelsius};
        dialog.m_primary = {primaerTemperaturen.supply - units::kKelvinAtZeroCelsius,
                            primaerTemperaturen.ret - units::kKelvinAtZeroCelsius};
        dialog.m_temperaturModus = temperaturAenderungsModus;
        dialog.m_anteil = erzeugerAnteil;
        dialog.m_verlustModus = verlustModus;
        dialog.m_volumenPrimaer = volumenPrimaer;
        dialog.m_volumenSekundaer = volumenSekundaer;
        dialog.m_kvPrimaer = kvPrimaer;
        dialog.m_kvSekundaer = kvSekundaer;
        dialog.m_zetaEin = zetaEin;
        dialog.m_zetaAus = zetaAus;
        dialog.m_dpPrimaer = druckverlustPrimaer;
        dialog.m_dpSekundaer = druckverlustSekundaer;
        dialog.m_vorgabeLeistung = vorgabeLeistung;
        dialog.m_geschwindigkeit = maxGeschwindigkeit;
        dialog.m_zuschlag = massenstromZuschlag;
        dialog.m_fluidIndex = fluidIndex;
      },
      [&] {
        if (GetTemperatureEditState(this) == 1 && isHeatExchanger()) {
          temperaturAenderungsModus = dialog.m_temperaturModus;
          sekundaerTemperaturen = {dialog.m_secondary.supply + units::kKelvinAtZeroCelsius,
                                   dialog.m_secondary.ret + units::kKelvinAtZeroCelsius};
          SyncSourceTemperatures(this);
        }
        if (dialog.m_fluidIndex != fluidIndex) {
          fluidIndex = dialog.m_fluidIndex;
          SyncSourceFluidIndex(this);
        }
        erzeugerAnteil = dialog.m_anteil;
        verlustModus = dialog.m_verlustModus;
        massenstromZuschlag = dialog.m_zuschlag;
        volumenPrimaer = std::fabs(dialog.m_volumenPrimaer);
        volumenSekundaer = std::fabs(dialog.m_volumenSekundaer);
        kvPrimaer = std::fabs(dialog.m_kvPrimaer);
        kvSekundaer = std::fabs(dialog.m_kvSekundaer);
        zetaEin = std::fabs(dialog.m_zetaEin);
        zetaAus = std::fabs(dialog.m_zetaAus);
        druckverlustPrimaer = std::fabs(dialog.m_dpPrimaer);
        druckverlustSekundaer = std::fabs(dialog.m_dpSekundaer);
        vorgabeLeistung = dialog.m_vorgabeLeistung;
        maxGeschwindigkeit = dialog.m_geschwindigkeit;
        if (dialog.m_anlagenName != anlagenName) {
          anlagenName = dialog.m_anlagenName;
          if (vxNetAnlage* installation = FindAnlageOfSource(this)) installation->setDisplayName(anlagenName);
        }
      });
  if (result == IDOK)
    if (const CHzKonfiguration* config = GetHzKonfiguration(); config && config->netState > 1) updateLabels(CString());
  return result;
}
