// The station design data dialog (the given one of heat flow and flow in bold) and the
// buffer-storage settings dialog with its opener.
#include "netmodel/HzWostSettingsDlg.h"

#include <cmath>

#include <afxwin.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/NumericHelpers.h>
#include <netframework/TextHelpers.h>
#include <netframework/DialogValues.h>

namespace {

struct Field {
  UINT id;
  double CHzTwwDaten::*value;
  int decimals;
  double lo, hi;
};

constexpr Field kFields[] = {
    {HzWostGlobalSettingsDlg::IDC_COLD, &CHzTwwDaten::coldTemperature, 0, 0.0, 20.0},
    {HzWostGlobalSettingsDlg::IDC_HOT, &CHzTwwDaten::hotTemperature, 0, 25.0, 100.0},
    {HzWostGlobalSettingsDlg::IDC_SUPPLY, &CHzTwwDaten::supplyTemperature, 0, 0.0, 100.0},
    {HzWostGlobalSettingsDlg::IDC_RETURN, &CHzTwwDaten::returnTemperature, 0, 0.0, 100.0},
    {HzWostGlobalSettingsDlg::IDC_DPSEK, &CHzTwwDaten::dpSecondary, 0, 0.0, 1000000.0},
    {HzWostGlobalSettingsDlg::IDC_DP, &CHzTwwDaten::dp, 0, 0.0, 1000000.0},
    {HzWostGlobalSettingsDlg::IDC_KV, &CHzTwwDaten::kv, 3, 0.0, 1000000.0},
    {HzWostGlobalSettingsDlg::IDC_VOLUME, &CHzTwwDaten::volume, 1, 0.0, 1000000.0},
};

CString Shown(double v, int decimals) {
  CString t;
  t.Format(L"%.*f", decimals, RoundToDecimals(v, decimals));
  return t;
}

// The entered value when it differs from the current one in the shown decimals.
bool Differs(double entered, double current, int decimals) {
  return RoundToDecimals(entered, decimals) != RoundToDecimals(current, decimals);
}

}  // namespace

// ---- station design data

BEGIN_MESSAGE_MAP(HzWostGlobalSettingsDlg, CDialogExt)
ON_EN_KILLFOCUS(HzWostGlobalSettingsDlg::IDC_COLD, &HzWostGlobalSettingsDlg::OnRefresh)
ON_EN_KILLFOCUS(HzWostGlobalSettingsDlg::IDC_HOT, &HzWostGlobalSettingsDlg::OnRefresh)
ON_CBN_KILLFOCUS(HzWostGlobalSettingsDlg::IDC_FLOW, &HzWostGlobalSettingsDlg::OnRefresh)
ON_EN_KILLFOCUS(HzWostGlobalSettingsDlg::IDC_HEAT, &HzWostGlobalSettingsDlg::OnRefresh)
ON_EN_KILLFOCUS(HzWostGlobalSettingsDlg::IDC_SUPPLY, &HzWostGlobalSettingsDlg::OnRefresh)
ON_EN_KILLFOCUS(HzWostGlobalSettingsDlg::IDC_RETURN, &HzWostGlobalSettingsDlg::OnRefresh)
ON_EN_KILLFOCUS(HzWostGlobalSettingsDlg::IDC_DPSEK, &HzWostGlobalSettingsDlg::OnRefresh)
ON_EN_KILLFOCUS(HzWostGlobalSettingsDlg::IDC_DP, &HzWostGlobalSettingsDlg::OnRefresh)
ON_EN_KILLFOCUS(HzWostGlobalSettingsDlg::IDC_VOLUME, &HzWostGlobalSettingsDlg::OnRefresh)
ON_BN_CLICKED(HzWostGlobalSettingsDlg::IDC_BY_DP, &HzWostGlobalSettingsDlg::OnRefresh)
ON_BN_CLICKED(HzWostGlobalSettingsDlg::IDC_BY_KV, &HzWostGlobalSettingsDlg::OnRefresh)
ON_CBN_SELCHANGE(HzWostGlobalSettingsDlg::IDC_FLOW, &HzWostGlobalSettingsDlg::OnFlowChosen)
END_MESSAGE_MAP()

HzWostGlobalSettingsDlg::HzWostGlobalSettingsDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  CDialogTemplate t(IDD, L"Globale Vorgaben f\u00fcr herstellerneutrale Wohnungsstationen", 240, 230);
  const auto row = [&t](int y, const wchar_t* label, UINT id, const wchar_t* unit) {
    t.LText(IDC_STATIC, label, CRect(14, y + 2, 110, y + 11))
        .EditText(id, CRect(114, y, 180, y + 12), WS_BORDER | WS_TABSTOP)
        .LText(IDC_STATIC, unit, CRect(184, y + 2, 226, y + 11));
  };
  t.GroupBox(IDC_STATIC, L"Anforderung Trinkwasser", CRect(7, 7, 233, 80));
  row(18, L"Temperatur (kalt)", IDC_COLD, L"\u00b0C");
  row(32, L"Temperatur (warm)", IDC_HOT, L"\u00b0C");
  t.LText(IDC_STATIC, L"Zapfrate", CRect(14, 48, 110, 57))
      .ComboBox(IDC_FLOW, CRect(114, 46, 180, 120), CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP)
      .LText(IDC_STATIC, L"l/min", CRect(184, 48, 226, 57));
  row(60, L"W\u00e4rmeleistung", IDC_HEAT, L"W");
  t.GroupBox(IDC_STATIC, L"Technische Daten", CRect(7, 84, 233, 200));
  row(96, L"Vorlauftemperatur", IDC_SUPPLY, L"\u00b0C");
  row(110, L"R\u00fccklauftemperatur", IDC_RETURN, L"\u00b0C");
  row(124, L"Differenzdruckregler", IDC_DPSEK, L"Pa");
  t.AutoRadioButton(IDC_BY_DP, L"Druckverlust", CRect(14, 140, 110, 150), WS_GROUP)
      .AutoRadioButton(IDC_BY_KV, L"Kv-Wert", CRect(14, 154, 110, 164))
      .EditText(IDC_DP, CRect(114, 139, 180, 151), WS_BORDER | WS_TABSTOP | WS_GROUP)
      .LText(IDC_STATIC, L"Pa", CRect(184, 141, 226, 150))
      .EditText(IDC_KV, CRect(114, 153, 180, 165), WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"m\u00b3/h", CRect(184, 155, 226, 164));
  row(170, L"Volumen", IDC_VOLUME, L"Liter");
  t.DefPushButton(IDOK, L"OK", CRect(127, 209, 177, 223)).PushButton(IDCANCEL, L"Abbrechen", CRect(183, 209, 233, 223));
  SetTemplate(t);
}

BOOL HzWostGlobalSettingsDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x1BDE0000, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  LOGFONT lf = {};
  if (CFont* font = GetFont()) font->GetLogFont(&lf);
  lf.lfWeight = FW_NORMAL;
  m_normal.CreateFontIndirect(&lf);
  lf.lfWeight = FW_BOLD;
  m_bold.CreateFontIndirect(&lf);
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_FLOW)))
    for (int n = 10; n <= 20; ++n) {
      CString text;
      text.Format(L"%d", n);
      combo->SetItemData(combo->AddString(text), static_cast<DWORD_PTR>(n));
    }
  UpdateData(FALSE);
  return TRUE;
}

void HzWostGlobalSettingsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  CHzTwwDaten& d = m_data.station;
  if (!pDX->m_bSaveAndValidate) {
    for (const Field& f : kFields) SetDlgItemText(f.id, Shown(d.*f.value, f.decimals));
    SetDlgItemText(IDC_FLOW, Shown(d.getFlow(), 2));
    SetDlgItemText(IDC_HEAT, Shown(d.getHeat(), 0));
    const bool heatGiven = d.heat >= 0.0;
    if (CWnd* w = GetDlgItem(IDC_HEAT)) w->SetFont(heatGiven ? &m_bold : &m_normal);
    if (CWnd* w = GetDlgItem(IDC_FLOW)) w->SetFont(heatGiven ? &m_normal : &m_bold);
  }
  DDX_Radio(pDX, IDC_BY_DP, d.kvGiven);
  if (!pDX->m_bSaveAndValidate) {
    if (CWnd* w = GetDlgItem(IDC_DP)) w->EnableWindow(d.kvGiven == 0);
    if (CWnd* w = GetDlgItem(IDC_KV)) w->EnableWindow(d.kvGiven == 1);
    return;
  }
  // Every field first, then only the values that differ in the shown decimals are taken.
  double entered[sizeof kFields / sizeof kFields[0]];
  for (size_t k = 0; k < sizeof kFields / sizeof kFields[0]; ++k) {
    const Field& f = kFields[k];
    entered[k] = d.*f.value;
    DDX_Text(pDX, static_cast<int>(f.id), entered[k]);
    DDV_MinMaxDouble(pDX, entered[k], f.lo, f.hi);
  }
  double flow = d.getFlow(), heat = d.getHeat();
  DDX_Text(pDX, IDC_FLOW, flow);
  DDV_MinMaxDouble(pDX, flow, 0.0, 100000000.0);
  DDX_Text(pDX, IDC_HEAT, heat);
  DDV_MinMaxDouble(pDX, heat, 0.0, 100000000.0);
  for (size_t k = 0; k < sizeof kFields / sizeof kFields[0]; ++k)
    if (Differs(entered[k], d.*kFields[k].value, kFields[k].decimals)) d.*kFields[k].value = entered[k];
  if (Differs(heat, d.getHeat(), 0))
    d.setHeat(heat);
  else if (Differs(flow, d.getFlow(), 2))
    d.setFlow(flow);
}

void HzWostGlobalSettingsDlg::OnRefresh() { TakeAndShowAgain(*this); }

void HzWostGlobalSettingsDlg::OnFlowChosen() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_FLOW));
  const int chosen = combo ? combo->GetCurSel() : -1;
  if (chosen < 0) return;
  const double flow = static_cast<double>(combo->GetItemData(chosen));
  CString text;
  combo->GetLBText(chosen, text);
  combo->SetWindowText(text);
  if (!UpdateData(TRUE)) return;
  m_data.station.setFlow(flow);
  UpdateData(FALSE);
}

void HzWostGlobalSettingsDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  const CHzTwwDaten& d = m_data.station;
  const auto refuse = [this](const wchar_t* text, UINT focus) {
    ShowModuleMessageBox(TranslateModuleText(text), MB_OK | MB_ICONINFORMATION);
    if (CWnd* w = GetDlgItem(focus)) w->SetFocus();
  };
  if (d.coldTemperature >= d.returnTemperature)
    return refuse(L"Die Auslegungs-R\u00fccklauftemperatur muss gr\u00f6\u00dfer als die Kaltwasser-Temperatur sein.",
                  IDC_RETURN);
  if (d.hotTemperature >= d.supplyTemperature)
    return refuse(L"Die Auslegungs-Vorlauftemperatur muss gr\u00f6\u00dfer als die Warmwasser-Temperatur sein.",
                  IDC_SUPPLY);
  if (d.returnTemperature >= d.supplyTemperature)
    return refuse(L"Die Auslegungs-Vorlauftemperatur muss gr\u00f6\u00dfer als die R\u00fccklauf-Temperatur sein.",
                  IDC_SUPPLY);
  EndDialog(IDOK);
}

// ---- buffer storage

BEGIN_MESSAGE_MAP(HzWostBufferStorageSettingsDlg, CDialogExt)
ON_EN_KILLFOCUS(HzWostBufferStorageSettingsDlg::IDC_MINUTES, &HzWostBufferStorageSettingsDlg::OnRefresh)
ON_EN_KILLFOCUS(HzWostBufferStorageSettingsDlg::IDC_PERCENT, &HzWostBufferStorageSettingsDlg::OnRefresh)
ON_BN_CLICKED(HzWostBufferStorageSettingsDlg::IDC_CAPACITY, &HzWostBufferStorageSettingsDlg::OnRefresh)
ON_BN_CLICKED(HzWostBufferStorageSettingsDlg::IDC_HEATLOSS, &HzWostBufferStorageSettingsDlg::OnRefresh)
ON_BN_CLICKED(HzWostBufferStorageSettingsDlg::IDC_ONLY_DHW, &HzWostBufferStorageSettingsDlg::OnRefresh)
END_MESSAGE_MAP()

HzWostBufferStorageSettingsDlg::HzWostBufferStorageSettingsDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  CDialogTemplate t(IDD, L"Globale Vorgaben f\u00fcr Pufferspeicher-Auslegung", 250, 120);
  t.GroupBox(IDC_STATIC, L"Technische Daten", CRect(7, 7, 243, 92))
      .LText(IDC_STATIC, L"Spitzenentnahmezeit", CRect(14, 20, 120, 29))
      .EditText(IDC_MINUTES, CRect(124, 18, 180, 30), WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"min", CRect(184, 20, 236, 29))
      .LText(IDC_STATIC, L"Nutzbares Volumen", CRect(14, 34, 120, 43))
      .EditText(IDC_PERCENT, CRect(124, 32, 180, 44), WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"%", CRect(184, 34, 236, 43))
      .AutoCheckBox(IDC_CAPACITY, L"Vorlauf-Verteilleitungen als Pufferkapazit\u00e4t ber\u00fccksichtigen",
                    CRect(14, 50, 236, 60))
      .AutoCheckBox(IDC_HEATLOSS, L"W\u00e4rmeverluste der Verteilleitungen ber\u00fccksichtigen",
                    CRect(14, 63, 236, 73))
      .AutoCheckBox(IDC_ONLY_DHW, L"nur die Trinkwasserleistung bevorraten", CRect(14, 76, 236, 86))
      .DefPushButton(IDOK, L"OK", CRect(137, 99, 187, 113))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(193, 99, 243, 113));
  SetTemplate(t);
}

BOOL HzWostBufferStorageSettingsDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x1BE00000, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  UpdateData(FALSE);
  return TRUE;
}

void HzWostBufferStorageSettingsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_CAPACITY, m_capacity);
  DDX_Check(pDX, IDC_HEATLOSS, m_heatLoss);
  DDX_Check(pDX, IDC_ONLY_DHW, m_onlyDhw);
  DDX_Text(pDX, IDC_PERCENT, m_percent);
  DDV_MinMaxInt(pDX, m_percent, 1, 100);
  DDX_Text(pDX, IDC_MINUTES, m_minutes);
  DDV_MinMaxDouble(pDX, m_minutes, 1.0, 100.0);
}

void HzWostBufferStorageSettingsDlg::OnRefresh() { TakeAndShowAgain(*this); }

bool EditHzBufferSettings(CWnd* parent, CHzTwwBufferDaten& record) {
  CModuleResourceScope scope;
  HzWostBufferStorageSettingsDlg dialog(parent);
  dialog.m_minutes = record.usageTime / 60.0;
  dialog.m_percent = static_cast<int>(std::floor(record.eta * 100.0 + 0.5));
  dialog.m_capacity = record.pipeCapacitance;
  dialog.m_heatLoss = record.pipeHeatLoss;
  dialog.m_onlyDhw = record.onlyDhw;
  if (dialog.DoModal() != IDOK) return false;
  record.usageTime = dialog.m_minutes * 60.0;
  record.eta = dialog.m_percent * 0.01;
  record.pipeCapacitance = dialog.m_capacity;
  record.pipeHeatLoss = dialog.m_heatLoss;
  record.onlyDhw = dialog.m_onlyDhw;
  record.write();
  return true;
}
