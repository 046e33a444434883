// The component dialogs of the scheme editor: house connection and radiator.
#include "DlgSgComponents.h"

#include <cwchar>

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
