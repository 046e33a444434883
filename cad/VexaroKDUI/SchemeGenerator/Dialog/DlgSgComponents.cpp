// The component dialogs of the scheme editor: house connection and radiator.
#include "DlgSgComponents.h"

#include <cwchar>

#include "DlgSgOptions.h"
#include "KdUiLibrary.h"
#include "PipeTab/MediumTab.h"
#include "VexaroKDUI/App.h"

using namespace SG;

namespace {

// A pressure in Pa shown in kPa: "%f" without trailing zeros and point.
CString KiloPascal(double pa) {
  CString text;
  text.Format(L"%f", pa * 0.001);
  text.TrimRight(L'0');
  text.TrimRight(L'.');
  return text;
}

// A pressure field in kPa held in Pa.
void DdxKiloPascal(CDataExchange* pDX, int id, double& pa) {
  double kpa = pa * 0.001;
  if (!pDX->m_bSaveAndValidate) {
    pDX->m_pDlgWnd->SetDlgItemText(id, KiloPascal(pa));
    return;
  }
  DDX_Text(pDX, id, kpa);
  DDV_MinMaxDouble(pDX, kpa, 0.0, 1.0e6);
  pa = kpa * 1000.0;
}

}  // namespace

// ---- house connection

BEGIN_MESSAGE_MAP(CDlgSgHouseConnection, CDialogExt)
ON_BN_CLICKED(IDC_SGHC_TOLMEX, &CDlgSgHouseConnection::OnArrangement)
ON_BN_CLICKED(IDC_SGHC_SEPARATE, &CDlgSgHouseConnection::OnArrangement)
ON_BN_CLICKED(IDC_SGHC_NONE, &CDlgSgHouseConnection::OnArrangement)
ON_BN_CLICKED(IDC_SGHC_FILTER, &CDlgSgHouseConnection::OnFilter)
ON_BN_CLICKED(IDC_SGHC_REDUCER, &CDlgSgHouseConnection::OnArrangement)
ON_BN_CLICKED(IDC_SGHC_AT_SADDLE, &CDlgSgHouseConnection::OnReference)
ON_BN_CLICKED(IDC_SGHC_AT_METER, &CDlgSgHouseConnection::OnReference)
ON_BN_CLICKED(IDC_SGHC_BOOSTER, &CDlgSgHouseConnection::OnBooster)
END_MESSAGE_MAP()

CDialogTemplate CDlgSgHouseConnection::Template() {
  CDialogTemplate t(IDD_SG_HOUSECONNECTION, L"Hausanschluss mit Druckminderer", 280, 232);
  t.GroupBox(IDC_STATIC, L"Druckbedingungen", CRect(5, 5, 275, 92));
  t.AutoRadioButton(IDC_SGHC_AT_SADDLE, L"Mindestdruck Anbohrschelle", CRect(12, 16, 180, 26), WS_GROUP);
  t.AutoRadioButton(IDC_SGHC_AT_METER, L"Mindestdruck Wasserzähler", CRect(12, 28, 180, 38));
  t.EditText(IDC_SGHC_SUPPLY, CRect(190, 20, 240, 32), WS_GROUP);
  t.LText(IDC_STATIC, L"kPa", CRect(244, 22, 270, 32));
  t.LText(IDC_STATIC, L"Druckverlust Hausanschlussleitung", CRect(12, 44, 180, 54));
  t.EditText(IDC_SGHC_LINELOSS, CRect(190, 42, 240, 54));
  t.LText(IDC_STATIC, L"Druckverlust Wasserzähler", CRect(12, 58, 180, 68));
  t.EditText(IDC_SGHC_METERLOSS, CRect(190, 56, 240, 68));
  t.LText(IDC_STATIC, L"Betriebsdruck nach Wasserzähler", CRect(12, 72, 180, 82));
  t.EditText(IDC_SGHC_AFTERMETER, CRect(190, 70, 240, 82), ES_READONLY);
  t.GroupBox(IDC_STATIC, L"Filter / Druckminderer", CRect(5, 96, 275, 150));
  t.AutoRadioButton(IDC_SGHC_TOLMEX, L"Tolmex", CRect(12, 107, 80, 117), WS_GROUP);
  t.AutoRadioButton(IDC_SGHC_SEPARATE, L"Einzeln", CRect(85, 107, 150, 117));
  t.AutoRadioButton(IDC_SGHC_NONE, L"Ohne", CRect(155, 107, 220, 117));
  t.AutoCheckBox(IDC_SGHC_FILTER, L"Filter", CRect(85, 119, 150, 129), WS_GROUP);
  t.AutoCheckBox(IDC_SGHC_REDUCER, L"Druckminderer", CRect(155, 119, 260, 129));
  t.LText(IDC_STATIC, L"Einstellung Druckminderer", CRect(12, 134, 130, 144));
  t.EditText(IDC_SGHC_REDUCERSETTING, CRect(135, 132, 180, 144));
  t.LText(IDC_STATIC, L"Druckverlust Druckminderer/Filter", CRect(12, 154, 180, 164));
  t.EditText(IDC_SGHC_REDUCERLOSS, CRect(190, 152, 240, 164));
  t.AutoCheckBox(IDC_SGHC_BOOSTER, L"Druckerhöhungsanlage", CRect(12, 170, 130, 180));
  t.LText(IDC_STATIC, L"Einstellung Druckerhöhungsanlage", CRect(12, 184, 180, 194));
  t.EditText(IDC_SGHC_BOOSTERSETTING, CRect(190, 182, 240, 194));
  t.LText(IDC_STATIC, L"Distanz 5LU-Leitung zu Kellerdecke (m)", CRect(12, 198, 180, 208));
  t.EditText(IDC_SGHC_GARDENDIST, CRect(190, 196, 240, 208));
  t.DefPushButton(IDOK, L"OK", CRect(170, 214, 220, 228), WS_GROUP);
  t.PushButton(IDCANCEL, L"Abbrechen", CRect(225, 214, 275, 228));
  return t;
}

CDlgSgHouseConnection::CDlgSgHouseConnection(tHouseConnectionData& data, CWnd* parent)
    : CDialogExt(IDD_SG_HOUSECONNECTION, parent), m_data(data), m_copy(data) {
  SetTemplate(Template());
}

bool CDlgSgHouseConnection::HasReducer() const {
  return m_copy.FilterReducerForm == 0 || (m_copy.FilterReducerForm == 1 && m_copy.SeparateReducer);
}

BOOL CDlgSgHouseConnection::OnInitDialog() {
  DialogEx::OnInitDialog(this, 3143u << 16, kdui::TranslationModule());
  CDialogExt::OnInitDialog();
  AdjustControlWidths(
      {IDC_SGHC_TOLMEX, IDC_SGHC_SEPARATE, IDC_SGHC_NONE, IDC_SGHC_FILTER, IDC_SGHC_REDUCER, IDC_SGHC_BOOSTER});
  Arrange(false);
  return TRUE;
}

void CDlgSgHouseConnection::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_SGHC_AT_SADDLE, m_copy.Mode);
  DdxKiloPascal(pDX, IDC_SGHC_SUPPLY, m_copy.SupplyPressure);
  DdxKiloPascal(pDX, IDC_SGHC_LINELOSS, m_copy.LineLoss);
  DdxKiloPascal(pDX, IDC_SGHC_METERLOSS, m_copy.MeterLoss);
  DDX_Radio(pDX, IDC_SGHC_TOLMEX, m_copy.FilterReducerForm);
  DDX_Check(pDX, IDC_SGHC_FILTER, m_copy.SeparateFilter);
  DDX_Check(pDX, IDC_SGHC_REDUCER, m_copy.SeparateReducer);
  DDX_Check(pDX, IDC_SGHC_BOOSTER, m_copy.Booster);
  DdxKiloPascal(pDX, IDC_SGHC_BOOSTERSETTING, m_copy.BoosterSetting);
  DdxKiloPascal(pDX, IDC_SGHC_REDUCERSETTING, m_copy.ReducerSetting);
  DdxKiloPascal(pDX, IDC_SGHC_REDUCERLOSS, m_copy.ReducerFilterLoss);
  // The distance: empty is 0, the text "0" a distance just above 0.
  CString distance;
  if (!pDX->m_bSaveAndValidate) {
    if (m_copy.GardenLineDist == 0.0)
      distance.Empty();
    else if (m_copy.GardenLineDist < 0.01)
      distance = L"0";
    else
      distance.Format(L"%g", m_copy.GardenLineDist);
  }
  DDX_Text(pDX, IDC_SGHC_GARDENDIST, distance);
  if (pDX->m_bSaveAndValidate) {
    distance.Trim();
    if (distance.IsEmpty()) {
      m_copy.GardenLineDist = 0.0;
    } else if (distance == L"0") {
      m_copy.GardenLineDist = 0.0001;
    } else {
      double value = 0.0;
      DDX_Text(pDX, IDC_SGHC_GARDENDIST, value);
      DDV_MinMaxDouble(pDX, value, 0.0, 1000.0);
      m_copy.GardenLineDist = value;
    }
  } else {
    SetDlgItemText(IDC_SGHC_AFTERMETER, KiloPascal(m_copy.GetPressureAfterMeter()));
  }
}

void CDlgSgHouseConnection::EnableFields() {
  const bool separate = m_copy.FilterReducerForm == 1, reducer = HasReducer();
  GetDlgItem(IDC_SGHC_FILTER)->EnableWindow(separate);
  GetDlgItem(IDC_SGHC_REDUCER)->EnableWindow(separate);
  GetDlgItem(IDC_SGHC_REDUCERSETTING)->EnableWindow(reducer);
  GetDlgItem(IDC_SGHC_REDUCERLOSS)->EnableWindow(reducer);
  GetDlgItem(IDC_SGHC_LINELOSS)->EnableWindow(m_copy.Mode == 0);
  GetDlgItem(IDC_SGHC_METERLOSS)->EnableWindow(m_copy.Mode == 0);
  GetDlgItem(IDC_SGHC_BOOSTERSETTING)->EnableWindow(m_copy.Booster != 0);
}

// The pressure reducer's setting and loss follow the arrangement: the record's defaults when a
// reducer comes (after a click), none without one.
void CDlgSgHouseConnection::Arrange(bool defaults) {
  if (HasReducer()) {
    if (defaults && m_copy.ReducerSetting == 0.0) m_copy.ReducerSetting = 400000.0;
    if (defaults && m_copy.ReducerFilterLoss == 0.0) m_copy.ReducerFilterLoss = 40000.0;
  } else {
    m_copy.ReducerSetting = 0.0;
    m_copy.ReducerFilterLoss = 0.0;
  }
  UpdateData(FALSE);
  EnableFields();
}

void CDlgSgHouseConnection::OnArrangement() {
  if (UpdateData(TRUE)) Arrange(true);
}

void CDlgSgHouseConnection::OnFilter() {
  if (UpdateData(TRUE)) Arrange(false);
}

void CDlgSgHouseConnection::OnReference() {
  if (!UpdateData(TRUE)) return;
  UpdateData(FALSE);
  EnableFields();
}

void CDlgSgHouseConnection::OnBooster() {
  if (!UpdateData(TRUE)) return;
  EnableFields();
}

void CDlgSgHouseConnection::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_data = m_copy;
  EndDialog(IDOK);
}

// ---- radiator

tRadiatorData& CDlgRadiatorOr::ModuleRadiator() {
  static tRadiatorData record;
  return record;
}

CDialogTemplate CDlgRadiatorOr::Template() {
  CDialogTemplate t(IDD_SG_RADIATOR, L"Heizkörper", 200, 100);
  const struct {
    UINT id;
    const wchar_t* text;
  } rows[] = {{IDC_SGRA_HEIGHT, L"Bauhöhe (mm)"},
              {IDC_SGRA_DEPTH, L"Bautiefe (mm)"},
              {IDC_SGRA_LENGTH, L"Baulänge (mm)"},
              {IDC_SGRA_OUTPUT, L"Leistung (W)"}};
  int y = 7;
  for (const auto& r : rows) {
    t.LText(IDC_STATIC, r.text, CRect(7, y + 2, 100, y + 12));
    t.EditText(r.id, CRect(110, y, 190, y + 12));
    y += 16;
  }
  t.DefPushButton(IDOK, L"OK", CRect(90, 80, 140, 94), WS_GROUP);
  t.PushButton(IDCANCEL, L"Abbrechen", CRect(145, 80, 195, 94));
  return t;
}

CDlgRadiatorOr::CDlgRadiatorOr(CWnd* parent) : CDialogExt(IDD_SG_RADIATOR, parent) {
  SetTemplate(Template());
  std::wcsncpy(ModuleRadiator().Text14, L"MNU", 4);
}

BOOL CDlgRadiatorOr::OnInitDialog() {
  DialogEx::OnInitDialog(this, 3137u << 16, kdui::TranslationModule());
  return CDialogExt::OnInitDialog();
}

void CDlgRadiatorOr::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  tRadiatorData& r = ModuleRadiator();
  DDX_Text(pDX, IDC_SGRA_HEIGHT, r.Int8);
  DDV_MinMaxInt(pDX, r.Int8, 1, 10000);
  DDX_Text(pDX, IDC_SGRA_DEPTH, r.Int9);
  DDV_MinMaxInt(pDX, r.Int9, 1, 500);
  DDX_Text(pDX, IDC_SGRA_LENGTH, r.Int10);
  DDV_MinMaxInt(pDX, r.Int10, 1, 10000);
  DDX_Text(pDX, IDC_SGRA_OUTPUT, r.Int4);
}

void CDlgRadiatorOr::OnOK() {
  if (!UpdateData(TRUE)) return;
  tRadiatorData& r = ModuleRadiator();
  MediumTabClass water;
  const CString path = KdUiApp() ? KdUiApp()->Get(9) + L"Calculation\\Wasser.mdd" : CString();
  if (!path.IsEmpty() && water.LoadMedium(path) == 1) {
    const double dt = m_supply - m_return;
    // The table is read by the absolute temperature; the riser's temperatures are in °C.
    const double c = water.Cp(m_supply - dt * 0.5 + 273.15);
    if (c * dt != 0.0) r.Dbl12 = r.Int4 / (c * dt) * 3600.0;
    r.Int3 = 20;
    const double excess = (m_supply + m_return) * 0.5 - 20.0;
    if (excess > 0.0) r.Dbl13 = r.Int4 * 50.0 / excess * 0.0132;
  }
  EndDialog(IDOK);
}

// ---- hot-water tank

CDialogTemplate CDlgSgHotWaterTank::Template() {
  CDialogTemplate t(IDD_SG_HOTWATERTANK, L"Warmwasserspeicher", 200, 92);
  t.GroupBox(IDC_STATIC, L"Regelventil", CRect(5, 5, 195, 32));
  t.ComboBox(IDC_SGHW_CONTROLVALVE, CRect(12, 15, 188, 80));
  t.GroupBox(IDC_STATIC, L"Pumpe", CRect(5, 36, 195, 63));
  t.ComboBox(IDC_SGHW_PUMP, CRect(12, 46, 188, 110));
  t.DefPushButton(IDOK, L"OK", CRect(90, 72, 140, 86), WS_GROUP);
  t.PushButton(IDCANCEL, L"Abbrechen", CRect(145, 72, 195, 86));
  return t;
}

CDlgSgHotWaterTank::CDlgSgHotWaterTank(tHotWaterTankData& data, CWnd* parent)
    : CDialogExt(IDD_SG_HOTWATERTANK, parent), m_data(data), m_copy(data) {
  SetTemplate(Template());
}

BOOL CDlgSgHotWaterTank::OnInitDialog() {
  DialogEx::OnInitDialog(this, 3111u << 16, kdui::TranslationModule());
  for (int i = 0; i < 3; ++i) {
    static_cast<CComboBox*>(GetDlgItem(IDC_SGHW_CONTROLVALVE))->AddString(SgControlValveText(i));
    static_cast<CComboBox*>(GetDlgItem(IDC_SGHW_PUMP))->AddString(SgPumpText(i));
  }
  return CDialogExt::OnInitDialog();
}

void CDlgSgHotWaterTank::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_SGHW_CONTROLVALVE, m_copy.ControlValveType);
  DDX_CBIndex(pDX, IDC_SGHW_PUMP, m_copy.PumpMedium);
}

void CDlgSgHotWaterTank::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_data = m_copy;
  EndDialog(IDOK);
}

// ---- gas meter

BEGIN_MESSAGE_MAP(CDlgSgGasMeterOptions, CDialogExt)
ON_BN_CLICKED(IDC_SGGM_SINGLEPIPE, &CDlgSgGasMeterOptions::OnKindOrForm)
ON_BN_CLICKED(IDC_SGGM_TWOPIPE, &CDlgSgGasMeterOptions::OnKindOrForm)
ON_BN_CLICKED(IDC_SGGM_CORNER, &CDlgSgGasMeterOptions::OnKindOrForm)
ON_BN_CLICKED(IDC_SGGM_STRAIGHT, &CDlgSgGasMeterOptions::OnKindOrForm)
END_MESSAGE_MAP()

CDialogTemplate CDlgSgGasMeterOptions::Template() {
  CDialogTemplate t(IDD_SG_GASMETER, L"Gaszähler", 220, 150);
  t.AutoRadioButton(IDC_SGGM_SINGLEPIPE, L"Einrohrzähler", CRect(7, 7, 100, 17), WS_GROUP);
  t.AutoRadioButton(IDC_SGGM_TWOPIPE, L"Zweirohrzähler", CRect(110, 7, 210, 17));
  t.GroupBox(IDC_STATIC, L"Absperrhahn", CRect(5, 22, 215, 62), WS_GROUP);
  t.AutoRadioButton(IDC_SGGM_NOSHUTOFF, L"ohne TAE/GS", CRect(12, 32, 120, 42), WS_GROUP);
  t.AutoRadioButton(IDC_SGGM_TAE, L"mit TAE", CRect(12, 42, 120, 52));
  t.AutoRadioButton(IDC_SGGM_GS, L"mit GS", CRect(12, 52, 120, 62));
  t.AutoRadioButton(IDC_SGGM_CORNER, L"Eckform", CRect(7, 70, 100, 80), WS_GROUP);
  t.AutoRadioButton(IDC_SGGM_STRAIGHT, L"Durchgangsform", CRect(110, 70, 210, 80));
  t.AutoCheckBox(IDC_SGGM_OUTLETTAP, L"mit Ausgangsabsperrhahn", CRect(7, 86, 200, 96), WS_GROUP);
  t.AutoCheckBox(IDC_SGGM_REGULATOR, L"Gasdruckregler", CRect(7, 100, 100, 110));
  t.AutoCheckBox(IDC_SGGM_REGULATORGS, L"mit GS", CRect(110, 100, 200, 110));
  t.DefPushButton(IDOK, L"OK", CRect(110, 130, 160, 144), WS_GROUP);
  t.PushButton(IDCANCEL, L"Abbrechen", CRect(165, 130, 215, 144));
  return t;
}

CDlgSgGasMeterOptions::CDlgSgGasMeterOptions(tGasMeterData& data, bool multi, CWnd* parent)
    : CDialogExt(IDD_SG_GASMETER, parent), m_data(data), m_copy(data), m_multi(multi) {
  SetTemplate(Template());
}

bool CDlgSgGasMeterOptions::OutletTapAllowed() const {
  return !m_multi && m_copy.Values[0] == 1 && (m_copy.Values[2] == 0 || m_copy.Values[2] == 1);
}

BOOL CDlgSgGasMeterOptions::OnInitDialog() {
  DialogEx::OnInitDialog(this, 3083u << 16, kdui::TranslationModule());
  CDialogExt::OnInitDialog();
  if (m_multi)
    for (UINT id : {IDC_SGGM_STRAIGHT, IDC_SGGM_REGULATOR, IDC_SGGM_REGULATORGS}) GetDlgItem(id)->EnableWindow(FALSE);
  AdjustControlWidths({IDC_SGGM_SINGLEPIPE, IDC_SGGM_TWOPIPE, IDC_SGGM_CORNER, IDC_SGGM_STRAIGHT, IDC_SGGM_NOSHUTOFF,
                       IDC_SGGM_TAE, IDC_SGGM_GS, IDC_SGGM_REGULATOR, IDC_SGGM_REGULATORGS, IDC_SGGM_OUTLETTAP});
  GetDlgItem(IDC_SGGM_OUTLETTAP)->EnableWindow(OutletTapAllowed());
  return TRUE;
}

void CDlgSgGasMeterOptions::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  int* v = m_copy.Values;
  DDX_Radio(pDX, IDC_SGGM_SINGLEPIPE, v[0]);
  DDX_Radio(pDX, IDC_SGGM_NOSHUTOFF, v[1]);
  DDX_Radio(pDX, IDC_SGGM_CORNER, v[2]);
  DDX_Check(pDX, IDC_SGGM_OUTLETTAP, v[3]);
  DDX_Check(pDX, IDC_SGGM_REGULATOR, v[4]);
  DDX_Check(pDX, IDC_SGGM_REGULATORGS, v[5]);
  if (CWnd* tap = GetDlgItem(IDC_SGGM_OUTLETTAP)) tap->EnableWindow(OutletTapAllowed());
}

void CDlgSgGasMeterOptions::OnKindOrForm() {
  if (!UpdateData(TRUE)) return;
  if (m_copy.Values[3] && !OutletTapAllowed()) {
    m_copy.Values[3] = 0;
    UpdateData(FALSE);
  }
}

void CDlgSgGasMeterOptions::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_data = m_copy;
  EndDialog(IDOK);
}

// ---- valve of a heating consumer

CDialogTemplate CDlgConsumerArmaturesHeating::Template() {
  CDialogTemplate t(IDD_SG_CONSUMERVALVE, L"Armaturen wählen", 200, 62);
  t.GroupBox(IDC_STATIC, L"Ventil", CRect(5, 5, 195, 32));
  t.ComboBox(IDC_SGCV_VALVE, CRect(12, 15, 188, 90));
  t.DefPushButton(IDOK, L"OK", CRect(90, 42, 140, 56), WS_GROUP);
  t.PushButton(IDCANCEL, L"Abbrechen", CRect(145, 42, 195, 56));
  return t;
}

CDlgConsumerArmaturesHeating::CDlgConsumerArmaturesHeating(int& valveType, CWnd* parent)
    : CDialogExt(IDD_SG_CONSUMERVALVE, parent), m_valve(valveType), m_choice(valveType) {
  SetTemplate(Template());
}

BOOL CDlgConsumerArmaturesHeating::OnInitDialog() {
  SetRegistryPath(L"Dialogs", L"DlgConsumerArmaturesHeating_WndPos");
  DialogEx::OnInitDialog(this, 3148u << 16, kdui::TranslationModule());
  for (int i = 0; i < 4; ++i) static_cast<CComboBox*>(GetDlgItem(IDC_SGCV_VALVE))->AddString(SgValveTypeText(i));
  return CDialogExt::OnInitDialog();
}

void CDlgConsumerArmaturesHeating::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_SGCV_VALVE, m_choice);
}

void CDlgConsumerArmaturesHeating::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_changed = m_choice != m_valve ? 1 : 0;
  m_valve = m_choice;
  EndDialog(IDOK);
}

// ---- water heater

CDialogTemplate CDlgSgWaterHeater::Template() {
  CDialogTemplate t(IDD_SG_WATERHEATER, L"Wassererwärmer", 220, 110, WS_THICKFRAME);
  t.LText(IDC_STATIC, L"Beschriftung", CRect(5, 5, 100, 15));
  t.EditText(IDC_SGWH_TEXT, CRect(5, 17, 215, 86), ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL);
  t.DefPushButton(IDOK, L"OK", CRect(110, 91, 160, 105), WS_GROUP);
  t.PushButton(IDCANCEL, L"Abbrechen", CRect(165, 91, 215, 105));
  return t;
}

CDlgSgWaterHeater::CDlgSgWaterHeater(CString& text, CWnd* parent)
    : CDialogExt(IDD_SG_WATERHEATER, parent), m_text(text), m_copy(text) {
  SetTemplate(Template());
  EnableResizing();
}

BOOL CDlgSgWaterHeater::OnInitDialog() {
  SetRegistryPath(L"Dialogs", L"DlgSgWaterHeater_WndPos");
  DialogEx::OnInitDialog(this, 3154u << 16, kdui::TranslationModule());
  SetAligning(IDC_SGWH_TEXT, 16);
  SetAligning(IDOK, 10);
  SetAligning(IDCANCEL, 10);
  CDialogExt::OnInitDialog();
  // The caret after the last character.
  auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_SGWH_TEXT));
  edit->SetFocus();
  edit->SetSel(m_copy.GetLength(), m_copy.GetLength());
  return FALSE;
}

void CDlgSgWaterHeater::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_SGWH_TEXT, m_copy);
}

void CDlgSgWaterHeater::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_text = m_copy;
  EndDialog(IDOK);
}
