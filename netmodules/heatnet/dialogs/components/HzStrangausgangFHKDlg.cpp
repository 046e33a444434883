// The surface-heating outlet's dialog.
#include "netmodel/HzStrangausgangFHKDlg.h"

#include <cmath>
#include <numbers>

#include <afx/ui/dialog.h>
#include <afxwin.h>
#include <netframework/NumericHelpers.h>
#include <netframework/TextHelpers.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/HzStrangausgang.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

using FhkDlg = CStrangausgangFHKDlg;
// Edits the design values of a surface-heating outlet, where specific heat output, heat flow and
// mass flow describe the same load. One of the three is given, chosen by m_modus, and recompute
// derives the others from the area, the fluid and the two design temperatures. Typing triggers
// this at once: the text is read, the values are recalculated and the fields are filled again,
// with flags that keep this refill from starting another round. The function at the end copies the
// outlet's values in and hands over the function that copies them back.
constexpr DWORD kFhkEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

CDialogTemplate FhkTemplate() {
  constexpr int w = 250;
  CDialogTemplate t(FhkDlg::IDD, L"Fl\u00e4chenheizung", w, 188);
  CBauteilDialog::AddNameRow(t, 9, w);
  // The three radio buttons form one group, so their order defines m_modus: 0 for specific output,
  // 1 for heat flow, 2 for mass flow. The edit with WS_GROUP after them ends the group.
  t.EditText(FhkDlg::IDC_VERSTECKT, CRect(200, 9, 220, 21), kFhkEdit)
      .GroupBox(IDC_STATIC, L"Berechnungsdaten", CRect(7, 30, w - 7, 160))
      .AutoRadioButton(FhkDlg::IDC_SPEZIFISCH_MODUS, L"Spez. W\u00e4rmeleistung", CRect(14, 44, 110, 54),
                       WS_GROUP | WS_TABSTOP)
      .AutoRadioButton(FhkDlg::IDC_LEISTUNG_MODUS, L"W\u00e4rmeleistung", CRect(14, 58, 110, 68))
      .AutoRadioButton(FhkDlg::IDC_MASSENSTROM_MODUS, L"Massenstrom", CRect(14, 72, 110, 82))
      .EditText(FhkDlg::IDC_SPEZIFISCH, CRect(114, 43, 180, 55), kFhkEdit | WS_GROUP)
      .LText(FhkDlg::IDC_SPEZIFISCH_EINHEIT, L"W/m\u00b2", CRect(184, 45, w - 14, 55))
      .EditText(FhkDlg::IDC_LEISTUNG, CRect(114, 57, 180, 69), kFhkEdit)
      .LText(IDC_STATIC, L"W", CRect(184, 59, w - 14, 69))
      .EditText(FhkDlg::IDC_MASSENSTROM, CRect(114, 71, 180, 83), kFhkEdit)
      .LText(IDC_STATIC, L"kg/h", CRect(184, 73, w - 14, 83))
      .LText(FhkDlg::IDC_SPREIZUNG_TEXT, L"Spreizung", CRect(14, 88, 110, 98))
      .EditText(FhkDlg::IDC_SPREIZUNG, CRect(114, 86, 180, 98), kFhkEdit | ES_READONLY)
      .LText(FhkDlg::IDC_SPREIZUNG_EINHEIT, L"K", CRect(184, 88, w - 14, 98))
      .LText(IDC_STATIC, L"Druckverlust", CRect(14, 104, 110, 114))
      .EditText(FhkDlg::IDC_DRUCKVERLUST, CRect(114, 102, 180, 114), kFhkEdit)
      .LText(IDC_STATIC, L"Pa", CRect(184, 104, w - 14, 114))
      .LText(IDC_STATIC, L"Wasservolumen", CRect(14, 120, 110, 130))
      .EditText(FhkDlg::IDC_WASSERVOLUMEN, CRect(114, 118, 180, 130), kFhkEdit)
      .LText(IDC_STATIC, L"Liter", CRect(184, 120, w - 14, 130))
      .AutoCheckBox(FhkDlg::IDC_DYNAMISCH, L"Dynamisches Regulierventil enthalten", CRect(14, 140, w - 14, 150),
                    WS_TABSTOP);
  CBauteilDialog::AddButtons(t, w, 168, false);
  return t;
}

// A number typed with "," or "."; false for a text that is none.
bool FhkNumber(CWnd* dialog, UINT id, double& value) {
  CString text;
  dialog->GetDlgItemText(static_cast<int>(id), text);
  text.Replace(L',', L'.');
  text.Trim();
  // Text that cannot be read leaves the value as it was. The whole text must be a number, so "12
  // W" is refused, while "12," is read as 12.
  if (text.IsEmpty()) return false;
  wchar_t* end = nullptr;
  const double v = std::wcstod(text.GetString(), &end);
  if (!end || *end != L'\0' || !std::isfinite(v)) return false;
  value = v;
  return true;
}

}  // namespace

CStrangausgangFHKDlg::CStrangausgangFHKDlg(HzStrangausgang* outlet, CWnd* parent)
    : CBauteilDialog(IDD, outlet, IDD, parent), m_outlet(outlet) {
  SetTemplate(FhkTemplate());
}

// Tells whether typed text can be recalculated already. The refill would rewrite "12," or "12,0"
// as 12 and make it impossible to type 12,05, so both count as unfinished. "120" and "12,05" are
// complete.
bool CStrangausgangFHKDlg::IsCompleteNumber(const CString& text) {
  if (text.IsEmpty()) return false;
  const wchar_t last = text[text.GetLength() - 1];
  if (last == L'.' || last == L',') return false;
  const bool separated = text.Find(L'.') >= 0 || text.Find(L',') >= 0;
  return !(separated && last == L'0');
}

BOOL CStrangausgangFHKDlg::OnInitDialog() {
  m_anlage = FindAnlageOfConsumer(m_outlet);
  CBauteilDialog::OnInitDialog();
  // The dependent values are calculated before the first display, so they fit the given one from
  // the start.
  recompute();
  updateControls();
  UpdateData(FALSE);
  return TRUE;
}

void CStrangausgangFHKDlg::updateControls() {
  // Specific output and spread are shown for this one subtype; for the others these controls are
  // hidden.
  const bool module = m_outlet->getSubType() == HZ_AUSGANG_BK_MODUL;
  for (UINT id : {IDC_SPEZIFISCH, IDC_SPEZIFISCH_EINHEIT, IDC_SPEZIFISCH_MODUS, IDC_SPREIZUNG_TEXT,
                  IDC_SPREIZUNG_EINHEIT, IDC_SPREIZUNG})
    if (CWnd* c = GetDlgItem(static_cast<int>(id))) c->ShowWindow(module ? SW_SHOW : SW_HIDE);
  const auto readOnly = [this](UINT id, bool on) {
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(static_cast<int>(id)))) edit->SetReadOnly(on);
  };
  // Just the given quantity can be edited. A mode of -1 makes the three fields read-only.
  readOnly(IDC_SPEZIFISCH, m_modus != 0);
  readOnly(IDC_LEISTUNG, m_modus != 1);
  readOnly(IDC_MASSENSTROM, m_modus != 2);
  if (CWnd* c = GetDlgItem(IDC_VERSTECKT)) c->ShowWindow(SW_HIDE);
}

// Derives the two dependent quantities from the one given by m_modus, then pressure loss and water
// volume from the pipe data. With a mode of -1 the three quantities stay as they are.
void CStrangausgangFHKDlg::recompute() {
  const double area = m_outlet->bkModul.flaeche;
  // An area of 0 gives a specific output of 0 instead of a division by zero.
  const auto perArea = [area](double heat) { return area > 0.0 ? heat / area : 0.0; };
  // The installation's fluid; without one the configuration's while no fluids are defined.
  const bool fluids = CHzMediumManager::instance().getMediumCount() > 0;
  // If fluids are defined but no installation is found, the fluid is unknown, and the derived heat
  // or mass flow becomes 0.
  const bool known = m_anlage || !fluids;
  const int fluid = m_anlage ? m_anlage->getFluidIndex() : -1;
  const bool temperatures = m_vorlauf > 0.0 && m_ruecklauf > 0.0;
  const auto massFor = [&](double heat) {
    if (!known) return 0.0;
    // Without both temperatures nothing can be calculated, so the present mass flow stays.
    if (!temperatures) return m_massenstrom;
    const double m = std::fabs(CalcMassFlowFromHeat(fluid, heat, m_vorlauf, m_ruecklauf) * 3600.0);
    // Equal supply and return temperatures can lead to a result that is not finite; 0 is used
    // then, so that it does not reach the fields.
    return std::isfinite(m) ? m : 0.0;
  };
  if (m_modus == 1) {
    m_spezifisch = perArea(m_leistung);
    m_massenstrom = massFor(m_leistung);
  } else if (m_modus == 2) {
    if (!known)
      m_leistung = 0.0;
    else if (temperatures) {
      const double q = std::fabs(CalcHeatFromMassFlow(fluid, m_massenstrom / 3600.0, m_vorlauf, m_ruecklauf));
      m_leistung = std::isfinite(q) ? q : 0.0;
    }
    m_spezifisch = perArea(m_leistung);
  } else if (m_modus == 0) {
    // 50 W/m² on 20 m² gives 1000 W, and the mass flow follows from that.
    m_leistung = m_spezifisch * area;
    m_massenstrom = massFor(m_leistung);
  }
  const CHzBkModulDaten& pipe = m_outlet->bkModul;
  // Comes last because the pressure loss needs the mass flow just derived. Without pipe data both
  // values stay as they were copied in or typed.
  if (pipe.innendurchmesser > 0.0 && pipe.rohrlaenge > 0.0) {
    if (known) m_druckverlust = CalcBkModulPressureLoss(fluid, m_massenstrom, m_vorlauf, m_ruecklauf, pipe);
    const double d = pipe.innendurchmesser * 0.001;
    // The diameter is in mm and the length in m: 16 mm and 100 m give 0.0201 m³, shown as 20.1
    // litres.
    m_wasservolumen = RoundToDecimals(d * d * std::numbers::pi / 4.0 * pipe.rohrlaenge * 1000.0, 1);
  }
}

void CStrangausgangFHKDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_DYNAMISCH, m_dynamisch);
  DDX_Radio(pDX, IDC_SPEZIFISCH_MODUS, m_modus);
  DDX_Text(pDX, IDC_DRUCKVERLUST, m_druckverlust);
  DDX_Text(pDX, IDC_WASSERVOLUMEN, m_wasservolumen);
  if (pDX->m_bSaveAndValidate) {
    // The three given values accept "," as the decimal separator.
    double v = 0.0;
    // These edits are parsed here and not by DDX_Text, so half-typed text neither raises a message
    // nor fails the exchange; the member just keeps its value.
    if (FhkNumber(this, IDC_MASSENSTROM, v)) m_massenstrom = v;
    if (FhkNumber(this, IDC_LEISTUNG, v)) m_leistung = v;
    if (FhkNumber(this, IDC_SPEZIFISCH, v)) m_spezifisch = v;
    return;
  }
  // Setting the text of an edit sends EN_CHANGE. The flag makes OnCommand ignore it, otherwise
  // each refill would start a new calculation.
  m_showing = true;
  // The members themselves are rounded, not just the text: a derived 1234.6 W is 1235 from here
  // on.
  m_leistung = RoundToDecimals(m_leistung, 0);
  m_massenstrom = RoundToDecimals(m_massenstrom, 2);
  m_spezifisch = RoundToDecimals(m_spezifisch, 1);
  DDX_Text(pDX, IDC_MASSENSTROM, m_massenstrom);
  DDX_Text(pDX, IDC_LEISTUNG, m_leistung);
  DDX_Text(pDX, IDC_SPEZIFISCH, m_spezifisch);
  CString spread;
  // The field stays empty unless both temperatures are known. The spread is display only and is
  // not read back.
  if (m_vorlauf > 0.0 && m_ruecklauf > 0.0)
    spread.Format(L"%g", RoundToDecimals(std::fabs(m_vorlauf - m_ruecklauf), 1));
  SetDlgItemText(IDC_SPREIZUNG, spread);
  m_showing = false;
}

BOOL CStrangausgangFHKDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED &&
      (id == IDC_SPEZIFISCH_MODUS || id == IDC_LEISTUNG_MODUS || id == IDC_MASSENSTROM_MODUS || id == IDC_DYNAMISCH)) {
    // Switching the mode changes which field can be edited and leaves the numbers alone; the
    // calculation waits for the next input.
    if (UpdateData(TRUE)) {
      updateControls();
      UpdateData(FALSE);
    }
    return TRUE;
  }
  // Recalculates while the user types, without waiting for the focus to leave. Changes made by the
  // refill or while the dialog is closing are skipped.
  if (code == EN_CHANGE && !m_showing && !m_closing &&
      (id == IDC_MASSENSTROM || id == IDC_LEISTUNG || id == IDC_SPEZIFISCH)) {
    CString text;
    GetDlgItemText(static_cast<int>(id), text);
    text.Trim();
    if (IsCompleteNumber(text) && UpdateData(TRUE)) {
      recompute();
      // Runs after the read, since UpdateData(TRUE) may have brought in a different mode.
      updateControls();
      UpdateData(FALSE);
    }
    return TRUE;
  }
  return CBauteilDialog::OnCommand(wParam, lParam);
}

void CStrangausgangFHKDlg::OnCancel() {
  m_closing = true;
  CBauteilDialog::OnCancel();
}

void CStrangausgangFHKDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Set only after the fields were read successfully; if that fails the dialog stays open and must
  // go on reacting to input.
  m_closing = true;
  EndDialog(IDOK);
}

INT_PTR ShowStrangausgangFHKDialog(HzStrangausgang& outlet, CWnd* parent) {
  CStrangausgangFHKDlg d(&outlet, parent);
  const auto copyIn = [&] {
    const vxNetTeilstrecke* s = outlet.getTeilstrecke();
    d.m_vorlauf = s ? s->getFlux().designSupplyTemperature : 0.0;
    d.m_ruecklauf = s ? s->getFlux().designReturnTemperature : 0.0;
    d.m_druckverlust = RoundToDecimals(outlet.getDesignPressureLoss(), 0);
    d.m_wasservolumen = RoundToDecimals(outlet.wasservolumen, 1);
    d.m_massenstrom = RoundToDecimals(std::fabs(outlet.getMassFlow()), 2);
    d.m_spezifisch = RoundToDecimals(outlet.getSpecificHeatOutput(), 1);
    d.m_leistung = RoundToDecimals(outlet.getDesignHeatRate(), 0);
    d.m_dynamisch = outlet.dynamischesRegulierventil;
    const int32_t mode = outlet.getValueMode();
    // The mass flow bit comes first. Heat flow alone gives 1, and the specific bit gives 0 with or
    // without the heat bit, which matches the pair of bits that copyBack stores for mode 0.
    d.m_modus = (mode & CHzAuslegungswerte::kMassenstrom) != 0                                                 ? 2
                : (mode & CHzAuslegungswerte::kLeistung) != 0 && (mode & CHzAuslegungswerte::kSpezifisch) == 0 ? 1
                : (mode & CHzAuslegungswerte::kSpezifisch) != 0                                                ? 0
                                                                                                               : -1;
  };
  // Each number is written only if it differs at the precision shown, so opening and confirming
  // does not replace exact stored values by rounded ones.
  const auto copyBack = [&] {
    if (RoundToDecimals(d.m_massenstrom, 2) != RoundToDecimals(std::fabs(outlet.getMassFlow()), 2))
      outlet.setMassFlow(std::fabs(d.m_massenstrom));
    if (RoundToDecimals(d.m_leistung, 0) != RoundToDecimals(outlet.getDesignHeatRate(), 0))
      outlet.setDesignHeatRate(d.m_leistung);
    if (RoundToDecimals(d.m_wasservolumen, 1) != RoundToDecimals(outlet.wasservolumen, 1))
      outlet.wasservolumen = d.m_wasservolumen;
    if (RoundToDecimals(d.m_druckverlust, 0) != RoundToDecimals(outlet.getDesignPressureLoss(), 0))
      outlet.setDesignPressureLoss(d.m_druckverlust);
    if (RoundToDecimals(d.m_spezifisch, 1) != RoundToDecimals(outlet.getSpecificHeatOutput(), 1))
      outlet.setSpecificHeatOutput(d.m_spezifisch);
    // A mode of -1 matches none of these lines and leaves the stored mode untouched.
    if (d.m_modus == 2) outlet.setValueMode(CHzAuslegungswerte::kMassenstrom);
    if (d.m_modus == 1) outlet.setValueMode(CHzAuslegungswerte::kLeistung);
    if (d.m_modus == 0) outlet.setValueMode(CHzAuslegungswerte::kLeistung | CHzAuslegungswerte::kSpezifisch);
    outlet.dynamischesRegulierventil = d.m_dynamisch;
  };
  const INT_PTR result = RunBauteilDialog(outlet, d, copyIn, copyBack);
  // The labels are updated after OK, and just when the configuration's netState is above 1.
  if (result == IDOK)
    if (const CHzKonfiguration* config = GetHzKonfiguration(); config && config->netState > 1)
      outlet.updateLabels(CString());
  return result;
}
