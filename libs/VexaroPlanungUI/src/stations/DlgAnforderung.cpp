// The requirement dialogs: floor heating with its ranges, drinking water with
// its draw-off choices, the supply-temperature limit of the chosen station
// and the demand-flow calculator of the drinking-water module.
#include "VexaroPlanungUI/stations/DlgAnforderung.h"

#include <afxwin.h>

#include <cmath>

#include "KdNetTrinkw.h"
#include "MatCells.h"
#include "VexaroPlanungUI/App.h"
#include "corebase/DdxEx.h"
#include "corebase/VexaroVarsMgr.h"
#include "namedreg/NamedRegistry.h"

namespace {

// These rates, in l/min, are only suggestions: the box is of the CBS_DROPDOWN kind and also takes
// a typed rate from 0 to kMaxTw.
constexpr int kRates[] = {8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 25, 30};
constexpr double kMaxValue = 1000000.0;
constexpr double kMaxTw = 100000000.0;

// Rounds half up by shifting the wanted decimals in front of the point: RoundTo(12.346, 2) gives
// 1234.6 + 0.5, floored to 1235, so 12.35. Negative halves go upwards too: -2.5 becomes -2 with 0
// decimals.
double RoundTo(double x, int decimals) {
  const double f = std::pow(10.0, decimals);
  return std::floor(x * f + 0.5) / f;
}

}  // namespace

// ---------------------------------------------------------------- floor heating

IMPLEMENT_DYNAMIC(CDlgAnforderungHz, CDialogExt)

CDlgAnforderungHz::CDlgAnforderungHz(WoSt::tReqHz& rec, CWnd* pParent) : CDialogExt(IDD, pParent), m_rec(rec) {
  CDialogTemplate t(IDD, L"Anforderung Fußbodenheizung", 220, 150);
  t.GroupBox(IDC_GROUP, L"Sekundärseite", CRect(7, 7, 213, 118))
      .LText(IDC_STATIC, L"Vorlauftemperatur [°C]", CRect(14, 20, 120, 30))
      .EditText(IDC_TVL, CRect(130, 18, 200, 30))
      .LText(IDC_STATIC, L"Rücklauftemperatur [°C]", CRect(14, 35, 120, 45))
      .EditText(IDC_TRL, CRect(130, 33, 200, 45))
      .LText(IDC_STATIC, L"Anzahl FBH-Kreise", CRect(14, 50, 120, 60))
      .EditText(IDC_NFBH, CRect(130, 48, 200, 60))
      .LText(IDC_STATIC, L"Wenn Verteiler im Gerät enthalten:", CRect(14, 65, 200, 75))
      .LText(IDC_STATIC, L"Wärmeleistung [W]", CRect(14, 78, 120, 88))
      .EditText(IDC_Q, CRect(130, 76, 200, 88))
      .LText(IDC_STATIC, L"Druckverlust [Pa]", CRect(14, 91, 120, 101))
      .EditText(IDC_DP, CRect(130, 89, 200, 101))
      .LText(IDC_STATIC, L"Wasserinhalt [l]", CRect(14, 104, 120, 114))
      .EditText(IDC_VOL, CRect(130, 102, 200, 114))
      .DefPushButton(IDOK, L"OK", CRect(100, 128, 150, 142))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(160, 128, 210, 142));
  SetTemplate(t);
}

// The scope object lives until the base DoModal returns, so it spans the whole modal loop and not
// just the creation of the window.
INT_PTR CDlgAnforderungHz::DoModal() {
  planung::CModuleResourceScope scope;
  return CDialogExt::DoModal();
}

BOOL CDlgAnforderungHz::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x0CE70000, planung::GetTranslationModule());
  // The caption is read back from the control, after DialogEx::OnInitDialog was handed the
  // translation module, so the range is added to whatever text stands there by then. With limits
  // 25 and 45 it ends in ": 25-45 °C".
  CString group;
  GetDlgItemText(IDC_GROUP, group);
  CString range;
  range.Format(L": %i-%i °C", m_rec.tempMin, m_rec.tempMax);
  SetDlgItemText(IDC_GROUP, group + range);
  CDialogExt::OnInitDialog();
  return TRUE;
}

// Writes straight into m_rec while it reads the fields, so a failed check can leave part of the
// new values there; the caller therefore passes a copy and takes it over only on IDOK. Each range
// check must directly follow the exchange of its own field, because MFC puts the focus back on the
// control exchanged last.
void CDlgAnforderungHz::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_TextEx(pDX, IDC_TVL, m_rec.tVL);
  DDV_MinMaxDouble(pDX, m_rec.tVL, m_rec.tempMin, m_rec.tempMax);
  DDX_TextEx(pDX, IDC_TRL, m_rec.tRL);
  // The upper limit comes from the supply temperature read just before, so tVL has to be exchanged
  // first: 35 °C supply allows a return of 0 to 34 °C.
  DDV_MinMaxDouble(pDX, m_rec.tRL, 0, m_rec.tVL - 1);
  DDX_Text(pDX, IDC_NFBH, m_rec.nFBH);
  DDV_MinMaxInt(pDX, m_rec.nFBH, 0, 100);
  DDX_TextEx(pDX, IDC_Q, m_rec.Q);
  DDV_MinMaxDouble(pDX, m_rec.Q, 0, kMaxValue);
  DDX_TextEx(pDX, IDC_DP, m_rec.DP);
  DDV_MinMaxDouble(pDX, m_rec.DP, 0, kMaxValue);
  DDX_TextEx(pDX, IDC_VOL, m_rec.VOL);
  DDV_MinMaxDouble(pDX, m_rec.VOL, 0, kMaxValue);
  // A record without circuits opens with heat output, pressure loss and water content greyed out,
  // as they only mean something with at least one circuit.
  EnableWindows({IDC_Q, IDC_DP, IDC_VOL}, m_rec.nFBH >= 1);
}

void CDlgAnforderungHz::OnOK() {
  // UpdateData returns FALSE after a failed check, and the dialog then stays open on the offending
  // field.
  if (UpdateData(TRUE)) EndDialog(IDOK);
}

// ---------------------------------------------------------------- drinking water

IMPLEMENT_DYNAMIC(CDlgAnforderungTw, CDialogExt)

BEGIN_MESSAGE_MAP(CDlgAnforderungTw, CDialogExt)
ON_CBN_SELCHANGE(CDlgAnforderungTw::IDC_RATE, &CDlgAnforderungTw::OnSelchangeRate)
ON_BN_CLICKED(CDlgAnforderungTw::IDC_CALC, &CDlgAnforderungTw::OnCalculator)
ON_EN_KILLFOCUS(CDlgAnforderungTw::IDC_TK, &CDlgAnforderungTw::OnKillFocusTk)
ON_EN_KILLFOCUS(CDlgAnforderungTw::IDC_TW, &CDlgAnforderungTw::OnKillFocusTw)
ON_EN_KILLFOCUS(CDlgAnforderungTw::IDC_HEAT, &CDlgAnforderungTw::OnKillFocusHeat)
ON_EN_KILLFOCUS(CDlgAnforderungTw::IDC_TVL, &CDlgAnforderungTw::OnKillFocusTvl)
ON_CBN_KILLFOCUS(CDlgAnforderungTw::IDC_RATE, &CDlgAnforderungTw::OnKillFocusRate)
ON_CBN_EDITCHANGE(CDlgAnforderungTw::IDC_RATE, &CDlgAnforderungTw::OnEditChangeRate)
END_MESSAGE_MAP()

CDlgAnforderungTw::CDlgAnforderungTw(WoSt::tReqTw& rec, CWnd* pParent, const WoSt::tCatalog* cat,
                                     const WoSt::tStation* station)
    : CDialogExt(IDD, pParent), m_req(rec), m_rec(rec), m_cat(cat), m_station(station) {
  // m_req is the working copy that all handlers change; m_rec gets it only in OnOK. cat and
  // station may be null, and the supply temperature then has no limits. The combo box rectangle
  // reaches down to 120 because its height includes the opened list.
  CDialogTemplate t(IDD, L"Anforderung Trinkwasser", 220, 120);
  t.GroupBox(IDC_STATIC, L"Trinkwassererwärmer Auslegung", CRect(7, 7, 213, 90))
      .LText(IDC_STATIC, L"Temperatur (kalt) [°C]", CRect(14, 20, 120, 30))
      .EditText(IDC_TK, CRect(130, 18, 180, 30))
      .LText(IDC_STATIC, L"Temperatur (warm) [°C]", CRect(14, 34, 120, 44))
      .EditText(IDC_TW, CRect(130, 32, 180, 44))
      .LText(IDC_STATIC, L"Wärmeleistung [W]", CRect(14, 48, 120, 58))
      .EditText(IDC_HEAT, CRect(130, 46, 180, 58))
      .LText(IDC_STATIC, L"Zapfrate [l/min]", CRect(14, 62, 120, 72))
      .ComboBox(IDC_RATE, CRect(130, 60, 180, 120), CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP)
      .PushButton(IDC_CALC, L"", CRect(185, 60, 205, 72))
      .LText(IDC_STATIC, L"Temperatur, Vorlauf [°C]", CRect(14, 76, 120, 86))
      .EditText(IDC_TVL, CRect(130, 74, 180, 86))
      .DefPushButton(IDOK, L"OK", CRect(100, 98, 150, 112))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(160, 98, 210, 112));
  SetTemplate(t);
}

INT_PTR CDlgAnforderungTw::DoModal() {
  planung::CModuleResourceScope scope;
  return CDialogExt::DoModal();
}

// The base call has to come before the list is filled, since m_cmbRate and m_btnCalc are attached
// in its data exchange. The closing UpdateData(FALSE) shows the values again with the list in
// place.
BOOL CDlgAnforderungTw::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x0CE50000, planung::GetTranslationModule());
  CDialogExt::OnInitDialog();  // binds the controls
  for (int rate : kRates) {
    CString s;
    s.Format(L"%i", rate);
    const int index = m_cmbRate.AddString(s);
    // The number is kept as item data so that OnSelchangeRate can use it without parsing the text.
    m_cmbRate.SetItemData(index, static_cast<DWORD_PTR>(rate));
  }
  CString image;
  if (CVexaroVarsMgr::get(L"CALCULATOR_IMAGE_FILE", image, 1)) m_btnCalc.SetBitmapFile(image, 3840);
  m_btnCalc.SetNoDefaultButton(TRUE);
  UpdateData(FALSE);
  return TRUE;
}

// Loading shows rounded values. Saving reads into locals first and changes m_req only below the
// last check: a failed check throws out of the function and leaves m_req as it was.
void CDlgAnforderungTw::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_RATE, m_cmbRate);
  DDX_Control(pDX, IDC_CALC, m_btnCalc);
  if (!pDX->m_bSaveAndValidate) {
    double tK = RoundTo(m_req.tK, 0), tW = RoundTo(m_req.tW, 0);
    double heat = RoundTo(m_req.GetHeatOutput(), 0), rate = RoundTo(m_req.GetDrawOffRate(), 2);
    DDX_TextEx(pDX, IDC_TK, tK);
    DDX_TextEx(pDX, IDC_TW, tW);
    DDX_TextEx(pDX, IDC_HEAT, heat);
    DDX_TextEx(pDX, IDC_RATE, rate);
    DDX_TextEx(pDX, IDC_TVL, m_req.tVL);
    return;
  }
  double tK = 0, tW = 0, heat = 0, rate = 0, tVL = 0;
  DDX_TextEx(pDX, IDC_TK, tK);
  DDV_MinMaxDouble(pDX, tK, 0, 20);
  DDX_TextEx(pDX, IDC_TW, tW);
  DDV_MinMaxDouble(pDX, tW, 25, 100);
  DDX_TextEx(pDX, IDC_HEAT, heat);
  DDV_MinMaxDouble(pDX, heat, 0, kMaxTw);
  DDX_TextEx(pDX, IDC_RATE, rate);
  DDV_MinMaxDouble(pDX, rate, 0, kMaxTw);
  DDX_TextEx(pDX, IDC_TVL, tVL);
  if (m_cat && m_station && m_station->valid) {
    // A missing data table or a failed read gives 0 and so counts as a station without an electric
    // heater.
    const int heater =
        m_cat->data ? WoSt::cells::Int(m_cat->data, static_cast<WoSt::TableHandle>(m_station->dataRow), 25) : 0;
    double lower = 20.0;
    // Without a heater the supply must be at least as hot as the drinking water: with tW 50 and
    // tVL 45 the message appears, and the check against 50 to 100 then rejects the entry. With a
    // heater 20 °C is enough.
    if (heater < 1) {
      lower = tW;
      if (tW > tVL)
        AfxMessageBox(planung::Tr("Das aktuell gewählte Gerät enthält keine zusätzliche elektrische Heizung."),
                      MB_ICONWARNING);
    }
    DDV_MinMaxDouble(pDX, tVL, lower, 100);
  }
  m_req.tVL = tVL;
  // Each field is compared with what was shown: a changed heat output is not
  // undone by the draw-off rate still showing its old value.
  const double shownRate = RoundTo(m_req.GetDrawOffRate(), 2);
  // Comparing at the displayed precision keeps the exact values of untouched fields: a rate of
  // 12.3456 is shown as 12.35, and reading 12.35 back changes nothing. If both heat output and
  // rate were edited, the rate is set last.
  if (RoundTo(heat, 0) != RoundTo(m_req.GetHeatOutput(), 0)) m_req.SetHeatOutput(heat);
  if (RoundTo(rate, 2) != shownRate) m_req.SetDrawOffRate(rate);
  if (RoundTo(tK, 0) != RoundTo(m_req.tK, 0)) m_req.tK = tK;
  if (RoundTo(tW, 0) != RoundTo(m_req.tW, 0)) m_req.tW = tW;
}

// The caller's record is written only here, so Cancel also drops what the focus handlers and the
// calculator have put into m_req.
void CDlgAnforderungTw::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_rec = m_req;
  EndDialog(IDOK);
}

void CDlgAnforderungTw::OnSelchangeRate() {
  // When CBN_SELCHANGE arrives, the edit part still holds the old text. The chosen entry is
  // written there first, because UpdateData reads the text and not the selection.
  const int sel = m_cmbRate.GetCurSel();
  if (sel >= 0) {
    CString text;
    m_cmbRate.GetLBText(sel, text);
    m_cmbRate.SetWindowText(text);
  }
  if (!UpdateData(TRUE)) return;
  // Set once more from the item data, since the exchange skips a rate that looks unchanged: with
  // 12.001 stored and 12 chosen, only this line makes it exactly 12.
  if (sel >= 0) m_req.SetDrawOffRate(static_cast<double>(m_cmbRate.GetItemData(sel)));
  UpdateData(FALSE);
}

// Takes over an edited field as soon as it is left, then shows all values again because heat
// output and draw-off rate depend on each other. Moving to Cancel reads nothing, so a wrong entry
// cannot keep the user in the dialog. After a failed check the modified mark stays, and the next
// loss of focus tries again.
void CDlgAnforderungTw::ReadOnFocusLost(int id) {
  CWnd* focus = CWnd::GetFocus();
  if (focus && focus == GetDlgItem(IDCANCEL)) return;
  bool modified = false;
  if (id == IDC_RATE) {
    // A combo box has no modify flag of its own like an edit control, so OnEditChangeRate records
    // the typing.
    modified = m_bRateModified;
  } else if (auto* edit = static_cast<CEdit*>(GetDlgItem(id))) {
    modified = edit->GetModify() != 0;
  }
  if (!modified) return;
  if (!UpdateData(TRUE)) return;
  if (id == IDC_RATE)
    m_bRateModified = false;
  else if (auto* edit = static_cast<CEdit*>(GetDlgItem(id)))
    edit->SetModify(FALSE);
  UpdateData(FALSE);
}

void CDlgAnforderungTw::OnKillFocusTk() { ReadOnFocusLost(IDC_TK); }
void CDlgAnforderungTw::OnKillFocusTw() { ReadOnFocusLost(IDC_TW); }
void CDlgAnforderungTw::OnKillFocusHeat() { ReadOnFocusLost(IDC_HEAT); }
void CDlgAnforderungTw::OnKillFocusTvl() { ReadOnFocusLost(IDC_TVL); }
void CDlgAnforderungTw::OnKillFocusRate() { ReadOnFocusLost(IDC_RATE); }
void CDlgAnforderungTw::OnEditChangeRate() { m_bRateModified = true; }

// The module's type information lives in the module, which is not linked: no
// dynamic type check of the call.
__attribute__((no_sanitize("vptr"))) void CDlgAnforderungTw::OnCalculator() {
  // Looked up at each click: the module may have been unloaded since the last one.
  auto* module = static_cast<CKdNetTrinkw*>(namedreg::GetNamedPtr(L"KDNETTRINKW_PTR"));
  // Without the module the button does nothing; the rate is changed only when the calculation
  // reports success.
  if (!module) return;
  double value = 0;
  if (module->calculateBedarfsVolumenstrom(this, value)) {
    m_req.SetDrawOffRate(value);
    UpdateData(FALSE);
  }
}
