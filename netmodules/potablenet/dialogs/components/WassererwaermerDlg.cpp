// The water heater's property dialogs: storage heater, fresh-water station and the lowered-operation
// stages; the values go back into the heater only on OK.
#include "netmodel/WassererwaermerDlg.h"

#include <cmath>

#include <corebase/BetaCode.h>
#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/UnitFactors.h>
#include <netframework/NetModule.h>

#include "ModuleText.h"
#include "dialogs/demand/BedarfsVolstromDlg.h"
#include "netmodel/TwWasserbereiter.h"
#include "netmodel/ZirkFliesswegErgebnis.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetFliessweg.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "potablenet/WaterProperties.h"
#include "sizing/Rounding.h"

namespace {
// Both limits are in kelvin, like the temperature members they are checked against: 30 °C is
// 303.15 K and 99 °C is 372.15 K.
constexpr double kMinTemperature = 30.0 + units::kKelvinAtZeroCelsius;  // K
constexpr double kMaxTemperature = 99.0 + units::kKelvinAtZeroCelsius;  // K
constexpr double kMaxValue = 1000000.0;                                 // the station's values
constexpr double kMaxPressure = 1e10;                                   // Pa
constexpr double kTiny = 1e-10;                                         // a value at or below it is none

void Show(CWnd& dlg, UINT id, bool on) {
  if (CWnd* w = dlg.GetDlgItem(id)) w->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

// Tells whether the standard in force is one of the two DIN 1988 parts for which the storage
// heater dialog shows the design-flow group and the storage button. Without settings, DIN 1988-300
// is assumed, so the answer is true.
bool StandardWithDesignFlow() {
  const C1988Config* s = GetModuleSettings();
  const int standard = s ? s->calculationStandard : kStdDin1988_300;
  return standard == kStdDin1988_300 || standard == kStdDin1988_3;
}

// A component connected to the heater has circulation results.
bool HasConnectedCirculation(const vxNetBauteil& heater) {
  // The search ends at the first neighbour with results. A heater without connections gives false,
  // which disables the circulation fields in both dialogs.
  for (int i = 0; i < heater.getAnschlussCount(); ++i) {
    vxNetBauteil* other = nullptr;
    if (heater.getConnectedBauteil(i, other) && other && other->getZirkErgebnis()) return true;
  }
  return false;
}

// A circulation pressure loss needs its reference flow; false (dialog stays open) without it.
bool CheckReferenceFlow(CDialog& dlg, double loss, double flow, UINT flowEdit) {
  // A loss of 5000 Pa with flow 0 is refused, while a loss of 0 passes with any flow. The focus
  // moves to the flow field after the message has been closed, so the user can type at once.
  if (loss > kTiny && flow < kTiny) {
    ShowModuleMessageBox(Translate(L"Bei einer Druckverlustangabe muss ein Bezugsvolumenstrom angegeben werden!"),
                         MB_ICONINFORMATION);
    if (CWnd* w = dlg.GetDlgItem(flowEdit)) w->SetFocus();
    return false;
  }
  return true;
}

}  // namespace

// ---- hot-water temperature

void CWarmwasserTemperatur::load() {
  // Works out the temperature to display. An own value of zero or more wins; a negative one means
  // "none", and the settings supply the cold circulation or the hot-water temperature, depending
  // on cold. Without settings, shown takes the negative own value.
  const C1988Config* s = GetModuleSettings();
  shown = own >= 0.0 ? own : (s ? (cold ? s->coldCirculationTemperature : s->hotWaterTemperature) : own);
}

// Takes an entry as own value only if it differs from what was shown by more than the display
// precision. With one decimal the tolerance is 0.1, so reading back a rounded number does not turn
// the settings' temperature into an own one.
void CWarmwasserTemperatur::store(double entered) {
  const double tolerance = std::pow(0.1, usTemperatur_K()->getPrecision());
  if (std::fabs(entered - shown) > tolerance) own = entered;
}

// ---- storage heater

BEGIN_MESSAGE_MAP(CWassererwaermerDlg, CBauteilDialog)
ON_EN_KILLFOCUS(CWassererwaermerDlg::IDC_TEMPERATUR, &CWassererwaermerDlg::onLeistungChanged)
ON_EN_KILLFOCUS(CWassererwaermerDlg::IDC_LEISTUNG, &CWassererwaermerDlg::onLeistungChanged)
ON_BN_CLICKED(CWassererwaermerDlg::IDC_BEGRENZEN, &CWassererwaermerDlg::onBemessungBegrenzen)
ON_BN_CLICKED(CWassererwaermerDlg::IDC_SPEICHER_BUTTON, &CWassererwaermerDlg::onSpeichervolumen)
ON_BN_CLICKED(CWassererwaermerDlg::IDC_TEMPERATUR_RESET, &CWassererwaermerDlg::onTemperaturReset)
END_MESSAGE_MAP()

CWassererwaermerDlg::CWassererwaermerDlg(TwWassererwaermer* heater, CWnd* parent)
    : CBauteilDialog(IDD, heater, 8018, parent), m_heater(heater) {
  // Lays out the dialog in dialog units. Windows takes the tab order from the order in which
  // controls are added, so a new field belongs at its place in this chain and not at the end.
  constexpr int w = 280;
  CDialogTemplate t(IDD, L"Technische Daten", w, 260);
  AddNameRow(t, 7, w);
  t.LText(IDC_STATIC, L"Druckverlust", CRect(7, 26, 120, 36))
      .EditText(IDC_DRUCKVERLUST, CRect(124, 24, 200, 36), WS_BORDER | WS_TABSTOP)
      .LText(IDC_DRUCKVERLUST_UNIT, L"", CRect(204, 26, w - 7, 36), SS_NOTIFY)
      .LText(IDC_STATIC, L"Speichervolumen", CRect(7, 42, 120, 52))
      .EditText(IDC_SPEICHERVOLUMEN, CRect(124, 40, 180, 52), WS_BORDER | WS_TABSTOP)
      .LText(IDC_SPEICHERVOLUMEN_UNIT, L"", CRect(184, 42, 206, 52), SS_NOTIFY)
      .PushButton(IDC_SPEICHER_BUTTON, L"Speichervolumen", CRect(208, 40, w - 7, 52))
      .LText(IDC_STATIC, L"Warmwassertemperatur", CRect(7, 58, 120, 68))
      .EditText(IDC_TEMPERATUR, CRect(124, 56, 200, 68), WS_BORDER | WS_TABSTOP)
      .LText(IDC_TEMPERATUR_UNIT, L"", CRect(204, 58, 230, 68), SS_NOTIFY)
      .PushButton(IDC_TEMPERATUR_RESET, L"", CRect(232, 56, 246, 68))
      .GroupBox(IDC_STATIC, L"Zirkulation", CRect(7, 74, w - 7, 128))
      .LText(IDC_ZIRKNAME_LABEL, L"Bezeichnung Zirkulationsanlage", CRect(14, 86, 124, 96))
      .EditText(IDC_ZIRKNAME, CRect(126, 84, w - 14, 96), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .LText(IDC_ZIRKDRUCKVERLUST_LABEL, L"Wärmetauscher-Druckverlust", CRect(14, 100, 120, 110))
      .EditText(IDC_ZIRKDRUCKVERLUST, CRect(124, 98, 200, 110), WS_BORDER | WS_TABSTOP)
      .LText(IDC_ZIRKDRUCKVERLUST_UNIT, L"", CRect(204, 100, w - 14, 110), SS_NOTIFY)
      .LText(IDC_BEZUGSSTROM_LABEL, L"bei Zirkulationsvolumenstrom", CRect(14, 114, 120, 124))
      .EditText(IDC_BEZUGSSTROM, CRect(124, 112, 200, 124), WS_BORDER | WS_TABSTOP)
      .LText(IDC_BEZUGSSTROM_UNIT, L"", CRect(204, 114, w - 14, 124), SS_NOTIFY)
      .GroupBox(IDC_BEMESSUNG_GROUP, L"Bemessungsdurchfluss", CRect(7, 132, w - 7, 226))
      .AutoCheckBox(IDC_BEGRENZEN, L"Bemessungsdurchfluss begrenzen", CRect(14, 144, w - 14, 154))
      .LText(IDC_LEISTUNG_LABEL, L"Wärmeleistung", CRect(14, 160, 120, 170))
      .EditText(IDC_LEISTUNG, CRect(124, 158, 200, 170), WS_BORDER | WS_TABSTOP)
      .LText(IDC_LEISTUNG_UNIT, L"", CRect(204, 160, w - 14, 170), SS_NOTIFY)
      .LText(IDC_MAXDURCHFLUSS_LABEL, L"Maximaler Bemessungsdurchfluss", CRect(14, 176, 130, 186))
      .EditText(IDC_MAXDURCHFLUSS, CRect(132, 174, 200, 186), WS_BORDER | ES_READONLY)
      .LText(IDC_MAXDURCHFLUSS_UNIT, L"", CRect(204, 176, w - 14, 186), SS_NOTIFY)
      .LText(IDC_HINWEIS,
             L"Für Durchlaufwasserheizer kann der Bemessungsdurchfluss begrenzt werden. Um den Durchfluss zu "
             L"begrenzen muss \"Bemessungsdurchfluss begrenzen\" aktiviert und eine Wärmeleistung eingetragen werden.",
             CRect(14, 190, w - 14, 222));
  AddButtons(t, w, 236, false);
  SetTemplate(t);
  setUnitLabels({IDC_DRUCKVERLUST_UNIT, IDC_SPEICHERVOLUMEN_UNIT, IDC_TEMPERATUR_UNIT, IDC_ZIRKDRUCKVERLUST_UNIT,
                 IDC_BEZUGSSTROM_UNIT, IDC_LEISTUNG_UNIT, IDC_MAXDURCHFLUSS_UNIT});
}

// Prepares the controls once the base class has set up the window. Without a heater, the dialog
// stays as the base class left it.
BOOL CWassererwaermerDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  if (!m_heater) return TRUE;
  // The heater may hand over a negative flow; the dialog shows its amount, as onLeistungChanged
  // computes it.
  m_maxDurchfluss = std::fabs(m_maxDurchfluss);
  // The controls must hold the current members before the next call, because onBemessungBegrenzen
  // starts by reading them back.
  refreshControls();
  onBemessungBegrenzen();
  return TRUE;
}

// Moves the values both ways. Members hold base units such as Pa, K and W; vxUnits::ddx converts
// to the unit set by the user and is given the permitted range.
void CWassererwaermerDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  vxUnits::ddx(pDX, IDC_DRUCKVERLUST, m_druckverlust, usDruckVerlust_Pa(), IDC_DRUCKVERLUST_UNIT, 0.0, kMaxPressure);
  vxUnits::ddx(pDX, IDC_SPEICHERVOLUMEN, m_speichervolumen, usSpeicherVolumen_l(), IDC_SPEICHERVOLUMEN_UNIT, 0.0,
               kMaxValue);
  // load belongs to showing and store to saving. Reloading during a save would replace the shown
  // value that the entry has to be compared with.
  if (!pDX->m_bSaveAndValidate) m_temperatur.load();
  // The exchange gets a copy, so shown keeps the value displayed earlier and store can recognise a
  // real change.
  double temperature = m_temperatur.shown;
  vxUnits::ddx(pDX, IDC_TEMPERATUR, temperature, usTemperatur_K(), IDC_TEMPERATUR_UNIT, kMinTemperature,
               kMaxTemperature);
  if (pDX->m_bSaveAndValidate) m_temperatur.store(temperature);
  DDX_Text(pDX, IDC_ZIRKNAME, m_zirkName);
  // MFC expects the length check directly after the exchange of the same field, because a failure
  // is reported for the control handled last.
  DDV_MaxChars(pDX, m_zirkName, 255);
  vxUnits::ddx(pDX, IDC_ZIRKDRUCKVERLUST, m_zirkDruckverlust, usDruckVerlust_Pa(), IDC_ZIRKDRUCKVERLUST_UNIT, 0.0,
               kMaxValue);
  vxUnits::ddx(pDX, IDC_BEZUGSSTROM, m_bezugsstrom, usVolumenStrom_ls(), IDC_BEZUGSSTROM_UNIT, 0.0, 1000.0);
  DDX_Check(pDX, IDC_BEGRENZEN, m_begrenzen);
  // The pressure limit serves here simply as a very large upper bound for the power.
  vxUnits::ddx(pDX, IDC_LEISTUNG, m_leistung, usLeistung_W(), IDC_LEISTUNG_UNIT, 0.0, kMaxPressure);
  // The maximum flow is computed from the power: shown, never read back (its shown digits would round it).
  if (!pDX->m_bSaveAndValidate)
    vxUnits::ddx(pDX, IDC_MAXDURCHFLUSS, m_maxDurchfluss, usVolumenStrom_m3s(), IDC_MAXDURCHFLUSS_UNIT, 0.0, kMaxValue);
}

// Writes the members into the controls and then sets what is visible, enabled and bold. Callers
// that want to keep typed input must read the controls beforehand.
void CWassererwaermerDlg::refreshControls() {
  UpdateData(FALSE);
  const bool designFlow = StandardWithDesignFlow();
  // Controls that do not apply to the standard are hidden, whereas the circulation fields below
  // stay visible and are merely disabled.
  Show(*this, IDC_SPEICHER_BUTTON, designFlow);
  // The name, pressure loss and reference flow of the circulation can be edited only if a
  // connected component has circulation results.
  const bool circulation = m_heater && HasConnectedCirculation(*m_heater);
  for (UINT id : {IDC_ZIRKNAME, IDC_ZIRKNAME_LABEL, IDC_ZIRKDRUCKVERLUST, IDC_ZIRKDRUCKVERLUST_UNIT,
                  IDC_ZIRKDRUCKVERLUST_LABEL, IDC_BEZUGSSTROM, IDC_BEZUGSSTROM_UNIT, IDC_BEZUGSSTROM_LABEL})
    EnableControls(*this, id, circulation);
  for (UINT id : {IDC_BEMESSUNG_GROUP, IDC_BEGRENZEN, IDC_LEISTUNG_LABEL, IDC_LEISTUNG, IDC_LEISTUNG_UNIT,
                  IDC_MAXDURCHFLUSS_LABEL, IDC_MAXDURCHFLUSS, IDC_MAXDURCHFLUSS_UNIT, IDC_HINWEIS})
    Show(*this, id, designFlow);
  // Bold type marks a temperature set for this heater; normal type means that it comes from the
  // settings.
  SetControlBold(*this, IDC_TEMPERATUR, m_temperatur.own >= 0.0);
}

// Lets the power be edited only while the limit is ticked. OnInitDialog calls it too, so the
// fields start in the state that fits the heater.
void CWassererwaermerDlg::onBemessungBegrenzen() {
  // This read brings the new tick into m_begrenzen; without it the power field would follow the
  // previous state.
  if (!UpdateData(TRUE)) return;
  if (auto* e = static_cast<CEdit*>(GetDlgItem(IDC_LEISTUNG))) e->SetReadOnly(m_begrenzen ? FALSE : TRUE);
  if (auto* e = static_cast<CEdit*>(GetDlgItem(IDC_MAXDURCHFLUSS))) e->SetReadOnly(TRUE);
  refreshControls();
}

// Recomputes the maximum design flow when the temperature or the power field loses the focus. The
// result stays in m_maxDurchfluss and is stored on OK.
void CWassererwaermerDlg::onLeistungChanged() {
  if (!UpdateData(TRUE)) return;
  CString power, temperature;
  GetDlgItemText(IDC_LEISTUNG, power);
  GetDlgItemText(IDC_TEMPERATUR, temperature);
  // An emptied field gives no basis for a result, so the last computed flow is kept.
  if (power.IsEmpty() || temperature.IsEmpty()) return;
  const C1988Config* s = GetModuleSettings();
  const double t = m_temperatur.shown;
  // Without settings, cold water is taken as 10 °C.
  const double tc = s ? s->coldWaterTemperature : units::kKelvinAtZeroCelsius + 10.0;
  // Flow is power divided by density, heat capacity and temperature rise. With 20000 W, 1000
  // kg/m³, 4200 J/(kg·K) and 50 K this gives about 0.0000952 m³/s, or 0.095 l/s. Equal
  // temperatures give 0 and avoid a division by zero; fabs keeps the result positive if the
  // difference is negative.
  m_maxDurchfluss =
      t - tc == 0.0 ? 0.0 : std::fabs(m_leistung / (GetWasserDichte(t) * GetWasserWaermekapazitaet(t) * (t - tc)));
  refreshControls();
}

void CWassererwaermerDlg::onSpeichervolumen() {
  // Typed values are read first, because refreshControls at the end writes the members back over
  // the controls. Invalid input stops the button's action.
  if (!UpdateData(TRUE)) return;
  CTWEDaten demand;
  double flow = 0.0;
  demand.showDemandDialog(this, false, kHelpSpeichervolumen, flow);
  refreshControls();
}

void CWassererwaermerDlg::onTemperaturReset() {
  // A negative value means "no own temperature": the refresh then loads the value from the
  // settings and removes the bold type.
  m_temperatur.own = -1.0;
  refreshControls();
}

// Closes the dialog only with usable input. A failed exchange or a missing reference flow returns
// early, and the dialog stays open for correction.
void CWassererwaermerDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Negative values are raised to 0 before the check, so they count as "not given" there and do
  // not reach the heater.
  m_zirkDruckverlust = std::max(0.0, m_zirkDruckverlust);
  m_bezugsstrom = std::max(0.0, m_bezugsstrom);
  if (!CheckReferenceFlow(*this, m_zirkDruckverlust, m_bezugsstrom, IDC_BEZUGSSTROM)) return;
  EndDialog(IDOK);
}

// Hands the dialog and two functions to RunBauteilDialog: the first fills the dialog from the
// heater, the second writes it back. A new value needs a line in both, or it is shown without
// being saved.
INT_PTR ShowWassererwaermerDialog(TwWassererwaermer& heater, CWnd* parent) {
  CWassererwaermerDlg dlg(&heater, parent);
  return RunBauteilDialog(
      heater, dlg,
      [&] {
        dlg.m_druckverlust = heater.pwhDruckverlust;
        dlg.m_speichervolumen = heater.speichervolumen;
        // The own temperature is passed and not the displayed one, so a heater that follows the
        // settings still does so after OK.
        dlg.m_temperatur.own = heater.getEigeneWarmwassertemperatur();
        dlg.m_zirkName = heater.zirkAnlagenName;
        dlg.m_zirkDruckverlust = heater.zirkDruckverlust;
        dlg.m_bezugsstrom = heater.zirkBezugsvolumenstrom;
        dlg.m_begrenzen = heater.getDurchflussbegrenzung() != 0;
        dlg.m_leistung = heater.leistung;
        dlg.m_maxDurchfluss = heater.getMaxDurchfluss();
      },
      [&] {
        // The heater keeps this loss, the power and the maximum flow as float, while the dialog
        // computes in double; hence the casts.
        heater.pwhDruckverlust = static_cast<float>(dlg.m_druckverlust);
        heater.speichervolumen = dlg.m_speichervolumen;
        heater.setEigeneWarmwassertemperatur(dlg.m_temperatur.own);
        heater.zirkAnlagenName = dlg.m_zirkName;
        heater.zirkDruckverlust = dlg.m_zirkDruckverlust;
        heater.zirkBezugsvolumenstrom = dlg.m_bezugsstrom;
        heater.leistung = static_cast<float>(dlg.m_leistung);
        // Flag and flow go over together in one call, and the flow is passed even if the limit is
        // switched off.
        heater.setDurchflussbegrenzung(dlg.m_begrenzen ? 1 : 0, static_cast<float>(dlg.m_maxDurchfluss));
      });
}

// ---- fresh-water station

BEGIN_MESSAGE_MAP(CFrischwasserstationDlg, CBauteilDialog)
ON_BN_CLICKED(CFrischwasserstationDlg::IDC_TEMPERATUR_RESET, &CFrischwasserstationDlg::onTemperaturReset)
ON_BN_CLICKED(CFrischwasserstationDlg::IDC_PUMPE, &CFrischwasserstationDlg::onPumpe)
ON_BN_CLICKED(CFrischwasserstationDlg::IDC_UFC, &CFrischwasserstationDlg::onUFC)
ON_EN_KILLFOCUS(CFrischwasserstationDlg::IDC_TEMPERATUR, &CFrischwasserstationDlg::onRefresh)
ON_EN_KILLFOCUS(CFrischwasserstationDlg::IDC_ZIRKDRUCKVERLUST, &CFrischwasserstationDlg::onRefresh)
ON_EN_KILLFOCUS(CFrischwasserstationDlg::IDC_ZIRK_KV, &CFrischwasserstationDlg::onRefresh)
ON_EN_KILLFOCUS(CFrischwasserstationDlg::IDC_ZIRK_OEFFNUNG, &CFrischwasserstationDlg::onRefresh)
ON_EN_KILLFOCUS(CFrischwasserstationDlg::IDC_PWC_KV, &CFrischwasserstationDlg::onRefresh)
ON_EN_KILLFOCUS(CFrischwasserstationDlg::IDC_PWC_OEFFNUNG, &CFrischwasserstationDlg::onRefresh)
ON_EN_KILLFOCUS(CFrischwasserstationDlg::IDC_PWH_OEFFNUNG, &CFrischwasserstationDlg::onRefresh)
ON_EN_KILLFOCUS(CFrischwasserstationDlg::IDC_PWH_KV, &CFrischwasserstationDlg::onRefresh)
ON_EN_KILLFOCUS(CFrischwasserstationDlg::IDC_FOERDERHOEHE, &CFrischwasserstationDlg::onRefresh)
ON_EN_KILLFOCUS(CFrischwasserstationDlg::IDC_PWH_DRUCKVERLUST, &CFrischwasserstationDlg::onRefresh)
ON_EN_KILLFOCUS(CFrischwasserstationDlg::IDC_PWC_DRUCKVERLUST, &CFrischwasserstationDlg::onRefresh)
ON_EN_KILLFOCUS(CFrischwasserstationDlg::IDC_ZIRKNAME, &CFrischwasserstationDlg::onRefresh)
ON_EN_KILLFOCUS(CFrischwasserstationDlg::IDC_BEZUGSSTROM, &CFrischwasserstationDlg::onRefresh)
ON_BN_CLICKED(CFrischwasserstationDlg::IDC_PWH_DRUCKVERLUST_MODE, &CFrischwasserstationDlg::onRefresh)
ON_BN_CLICKED(CFrischwasserstationDlg::IDC_PWH_KV_MODE, &CFrischwasserstationDlg::onRefresh)
ON_BN_CLICKED(CFrischwasserstationDlg::IDC_PWC_DRUCKVERLUST_MODE, &CFrischwasserstationDlg::onRefresh)
ON_BN_CLICKED(CFrischwasserstationDlg::IDC_PWC_KV_MODE, &CFrischwasserstationDlg::onRefresh)
ON_BN_CLICKED(CFrischwasserstationDlg::IDC_ZIRK_DRUCKVERLUST_MODE, &CFrischwasserstationDlg::onRefresh)
ON_BN_CLICKED(CFrischwasserstationDlg::IDC_ZIRK_KV_MODE, &CFrischwasserstationDlg::onRefresh)
ON_BN_CLICKED(CFrischwasserstationDlg::IDC_BERECHNEN, &CFrischwasserstationDlg::onRefresh)
ON_BN_CLICKED(CFrischwasserstationDlg::IDC_PUMPE_ENTHALTEN, &CFrischwasserstationDlg::onRefresh)
END_MESSAGE_MAP()

CFrischwasserstationDlg::CFrischwasserstationDlg(TwWassererwaermer* heater, CWnd* parent)
    : CBauteilDialog(IDD, heater, 8152, parent), m_heater(heater) {
  // Builds the layout in dialog units. The three pairs of radio buttons choose between a pressure
  // loss and a Kv value, for the PWH outlet, the PWC inlet and the circulation.
  constexpr int w = 300;
  CDialogTemplate t(IDD, L"Technische Daten", w, 330);
  AddNameRow(t, 7, w);
  // Adds one row of caption, input field and unit at height y. The texts sit 2 units lower than
  // the field so that they line up with its content: y 86 puts the field at 86 and the caption at
  // 88.
  const auto valueRow = [&t](int y, UINT label, const wchar_t* text, UINT edit, UINT unit) {
    t.LText(label, text, CRect(24, y + 2, 130, y + 12))
        .EditText(edit, CRect(134, y, 210, y + 12), WS_BORDER | WS_TABSTOP)
        .LText(unit, L"", CRect(214, y + 2, 270, y + 12), SS_NOTIFY);
  };
  // WS_GROUP on the first radio button opens a group, and DDX_Radio numbers the buttons from
  // there: 0 is the pressure loss, 1 the Kv value. Swapping the two buttons would swap the meaning
  // of the stored modes.
  t.LText(IDC_STATIC, L"Warmwassertemperatur", CRect(7, 26, 130, 36))
      .EditText(IDC_TEMPERATUR, CRect(134, 24, 210, 36), WS_BORDER | WS_TABSTOP)
      .LText(IDC_TEMPERATUR_UNIT, L"", CRect(214, 26, 250, 36), SS_NOTIFY)
      .PushButton(IDC_TEMPERATUR_RESET, L"", CRect(254, 24, 268, 36))
      .LText(IDC_STATIC, L"Druckverlust PWH-Ausgang (Wärmetauscher):", CRect(7, 42, w - 7, 52))
      .AutoRadioButton(IDC_PWH_DRUCKVERLUST_MODE, L"Druckverlust", CRect(14, 56, 80, 66), WS_GROUP)
      .AutoRadioButton(IDC_PWH_KV_MODE, L"Kv-Wert", CRect(14, 72, 80, 82));
  t.EditText(IDC_PWH_DRUCKVERLUST, CRect(134, 54, 210, 66), WS_BORDER | WS_TABSTOP)
      .LText(IDC_PWH_DRUCKVERLUST_UNIT, L"", CRect(214, 56, 270, 66), SS_NOTIFY)
      .EditText(IDC_PWH_KV, CRect(134, 70, 210, 82), WS_BORDER | WS_TABSTOP)
      .LText(IDC_PWH_KV_UNIT, L"", CRect(214, 72, 270, 82), SS_NOTIFY);
  valueRow(86, IDC_PWH_OEFFNUNG_LABEL, L"Öffnungsdruckverlust", IDC_PWH_OEFFNUNG, IDC_PWH_OEFFNUNG_UNIT);
  // A new WS_GROUP starts here, so choosing a mode for the PWC inlet does not clear the one for
  // the PWH outlet.
  t.LText(IDC_STATIC, L"Druckverlust PWC-Eingang (Wasserzähler):", CRect(7, 102, w - 7, 112))
      .AutoRadioButton(IDC_PWC_DRUCKVERLUST_MODE, L"Druckverlust", CRect(14, 116, 80, 126), WS_GROUP)
      .AutoRadioButton(IDC_PWC_KV_MODE, L"Kv-Wert", CRect(14, 132, 80, 142))
      .EditText(IDC_PWC_DRUCKVERLUST, CRect(134, 114, 210, 126), WS_BORDER | WS_TABSTOP)
      .LText(IDC_PWC_DRUCKVERLUST_UNIT, L"", CRect(214, 116, 270, 126), SS_NOTIFY)
      .EditText(IDC_PWC_KV, CRect(134, 130, 210, 142), WS_BORDER | WS_TABSTOP)
      .LText(IDC_PWC_KV_UNIT, L"", CRect(214, 132, 270, 142), SS_NOTIFY);
  valueRow(146, IDC_PWC_OEFFNUNG_LABEL, L"Öffnungsdruckverlust", IDC_PWC_OEFFNUNG, IDC_PWC_OEFFNUNG_UNIT);
  // The circulation group has its own pair of buttons. The reference flow row sits under the
  // pressure loss because it belongs to that mode; the Kv mode uses the opening pressure instead.
  t.GroupBox(IDC_STATIC, L"Zirkulation", CRect(7, 162, w - 7, 290))
      .LText(IDC_STATIC, L"Bezeichnung Zirkulationsanlage", CRect(14, 174, 130, 184))
      .EditText(IDC_ZIRKNAME, CRect(134, 172, w - 14, 184), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .AutoRadioButton(IDC_ZIRK_DRUCKVERLUST_MODE, L"Druckverlust", CRect(14, 190, 80, 200), WS_GROUP)
      .AutoRadioButton(IDC_ZIRK_KV_MODE, L"Kv-Wert", CRect(14, 222, 80, 232))
      .EditText(IDC_ZIRKDRUCKVERLUST, CRect(134, 188, 210, 200), WS_BORDER | WS_TABSTOP)
      .LText(IDC_ZIRKDRUCKVERLUST_UNIT, L"", CRect(214, 190, 270, 200), SS_NOTIFY);
  valueRow(204, IDC_BEZUGSSTROM_LABEL, L"bei", IDC_BEZUGSSTROM, IDC_BEZUGSSTROM_UNIT);
  t.EditText(IDC_ZIRK_KV, CRect(134, 220, 210, 232), WS_BORDER | WS_TABSTOP)
      .LText(IDC_ZIRK_KV_UNIT, L"", CRect(214, 222, 270, 232), SS_NOTIFY);
  valueRow(236, IDC_ZIRK_OEFFNUNG_LABEL, L"Öffnungsdruckverlust", IDC_ZIRK_OEFFNUNG, IDC_ZIRK_OEFFNUNG_UNIT);
  t.AutoCheckBox(IDC_PUMPE_ENTHALTEN, L"Pumpe im Gerät enthalten", CRect(14, 254, 150, 264))
      .AutoCheckBox(IDC_BERECHNEN, L"berechnen", CRect(154, 254, w - 14, 264));
  valueRow(270, IDC_FOERDERHOEHE_LABEL, L"Förderhöhe", IDC_FOERDERHOEHE, IDC_FOERDERHOEHE_UNIT);
  t.PushButton(IDC_PUMPE, L"Pumpe", CRect(7, 296, 57, 310)).PushButton(IDC_UFC, L"UFC", CRect(60, 296, 110, 310));
  AddButtons(t, w, 312, false);
  SetTemplate(t);
  setUnitLabels({IDC_TEMPERATUR_UNIT, IDC_PWH_DRUCKVERLUST_UNIT, IDC_PWH_KV_UNIT, IDC_PWH_OEFFNUNG_UNIT,
                 IDC_PWC_DRUCKVERLUST_UNIT, IDC_PWC_KV_UNIT, IDC_PWC_OEFFNUNG_UNIT, IDC_ZIRKDRUCKVERLUST_UNIT,
                 IDC_BEZUGSSTROM_UNIT, IDC_ZIRK_KV_UNIT, IDC_ZIRK_OEFFNUNG_UNIT, IDC_FOERDERHOEHE_UNIT});
}

BOOL CFrischwasserstationDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  if (m_heater) refreshControls();
  return TRUE;
}

// Moves the values and, when showing, also sets which controls can be used. As the rules sit here,
// each UpdateData(FALSE) keeps them in step with the members.
void CFrischwasserstationDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate) m_temperatur.load();
  double temperature = m_temperatur.shown;
  vxUnits::ddx(pDX, IDC_TEMPERATUR, temperature, usTemperatur_K(), IDC_TEMPERATUR_UNIT, kMinTemperature,
               kMaxTemperature);
  // As in the storage heater dialog, the entry becomes an own temperature only if it differs
  // noticeably from the one shown.
  if (pDX->m_bSaveAndValidate) m_temperatur.store(temperature);
  // The three calls name the first button of each group. They must receive 0 or 1, which the
  // loading function in ShowFrischwasserstationDialog ensures.
  DDX_Radio(pDX, IDC_PWH_DRUCKVERLUST_MODE, m_pwhModus);
  DDX_Radio(pDX, IDC_PWC_DRUCKVERLUST_MODE, m_pwcModus);
  DDX_Radio(pDX, IDC_ZIRK_DRUCKVERLUST_MODE, m_zirkModus);
  vxUnits::ddx(pDX, IDC_PWH_DRUCKVERLUST, m_pwhDruckverlust, usDruckVerlust_Pa(), IDC_PWH_DRUCKVERLUST_UNIT, 0.0,
               kMaxValue);
  vxUnits::ddx(pDX, IDC_PWH_KV, m_pwhKv, usDurchflusskoeffizient_m3h(), IDC_PWH_KV_UNIT, 0.0, kMaxValue);
  vxUnits::ddx(pDX, IDC_PWH_OEFFNUNG, m_pwhOeffnung, usOeffnungsdruck_Pa(), IDC_PWH_OEFFNUNG_UNIT, 0.0, kMaxValue);
  vxUnits::ddx(pDX, IDC_PWC_DRUCKVERLUST, m_pwcDruckverlust, usDruckVerlust_Pa(), IDC_PWC_DRUCKVERLUST_UNIT, 0.0,
               kMaxValue);
  vxUnits::ddx(pDX, IDC_PWC_KV, m_pwcKv, usDurchflusskoeffizient_m3h(), IDC_PWC_KV_UNIT, 0.0, kMaxValue);
  vxUnits::ddx(pDX, IDC_PWC_OEFFNUNG, m_pwcOeffnung, usOeffnungsdruck_Pa(), IDC_PWC_OEFFNUNG_UNIT, 0.0, kMaxValue);
  DDX_Text(pDX, IDC_ZIRKNAME, m_zirkName);
  DDV_MaxChars(pDX, m_zirkName, 255);
  vxUnits::ddx(pDX, IDC_ZIRKDRUCKVERLUST, m_zirkDruckverlust, usDruckVerlust_Pa(), IDC_ZIRKDRUCKVERLUST_UNIT, 0.0,
               kMaxValue);
  vxUnits::ddx(pDX, IDC_BEZUGSSTROM, m_bezugsstrom, usVolumenStrom_ls(), IDC_BEZUGSSTROM_UNIT, 0.0, kMaxValue);
  vxUnits::ddx(pDX, IDC_ZIRK_KV, m_zirkKv, usDurchflusskoeffizient_m3h(), IDC_ZIRK_KV_UNIT, 0.0, kMaxValue);
  vxUnits::ddx(pDX, IDC_ZIRK_OEFFNUNG, m_zirkOeffnung, usOeffnungsdruck_Pa(), IDC_ZIRK_OEFFNUNG_UNIT, 0.0, kMaxValue);
  DDX_Check(pDX, IDC_PUMPE_ENTHALTEN, m_pumpeEnthalten);
  DDX_Check(pDX, IDC_BERECHNEN, m_berechnen);
  vxUnits::ddx(pDX, IDC_FOERDERHOEHE, m_foerderhoehe, usPumpenFoerderHoehe_m(), IDC_FOERDERHOEHE_UNIT, 0.0, kMaxValue);
  if (!pDX->m_bSaveAndValidate) {
    // The enabling rules follow the values shown.
    const bool c = m_heater && HasConnectedCirculation(*m_heater);
    // Station data on the heater locks the modes and the hydraulic fields, since free is a
    // condition for all of them. The temperature and the circulation name do not depend on it.
    const bool w = m_heater && m_heater->getStationsDaten();
    const bool free = !w;
    for (UINT id : {IDC_PWH_DRUCKVERLUST_MODE, IDC_PWH_KV_MODE, IDC_PWC_DRUCKVERLUST_MODE, IDC_PWC_KV_MODE})
      EnableControls(*this, id, free);
    // The circulation modes need two things: circulation results at a connected component and no
    // station data.
    EnableControls(*this, IDC_ZIRK_DRUCKVERLUST_MODE, c && free);
    EnableControls(*this, IDC_ZIRK_KV_MODE, c && free);
    // Only the field of the chosen mode is open. With m_pwhModus 0 that is the pressure loss; with
    // 1 it is the Kv value together with its opening pressure. The PWC inlet follows the same
    // pattern.
    EnableControls(*this, IDC_PWH_DRUCKVERLUST, m_pwhModus == 0 && free);
    for (UINT id : {IDC_PWH_KV, IDC_PWH_OEFFNUNG, IDC_PWH_OEFFNUNG_LABEL})
      EnableControls(*this, id, m_pwhModus == 1 && free);
    EnableControls(*this, IDC_PWC_DRUCKVERLUST, m_pwcModus == 0 && free);
    for (UINT id : {IDC_PWC_KV, IDC_PWC_OEFFNUNG, IDC_PWC_OEFFNUNG_LABEL})
      EnableControls(*this, id, m_pwcModus == 1 && free);
    // The name needs circulation only, so it can still be changed when station data fixes the
    // other circulation values.
    EnableControls(*this, IDC_ZIRKNAME, c);
    for (UINT id : {IDC_ZIRKDRUCKVERLUST, IDC_BEZUGSSTROM_LABEL, IDC_BEZUGSSTROM})
      EnableControls(*this, id, c && m_zirkModus == 0 && free);
    for (UINT id : {IDC_ZIRK_KV, IDC_ZIRK_OEFFNUNG, IDC_ZIRK_OEFFNUNG_LABEL})
      EnableControls(*this, id, c && m_zirkModus == 1 && free);
    EnableControls(*this, IDC_PUMPE_ENTHALTEN, c && free);
    // The delivery head can be typed only if the pump is part of the unit and its head is not
    // computed. With both boxes ticked the field is locked, yet the compute box stays usable so
    // that the user can undo it.
    EnableControls(*this, IDC_FOERDERHOEHE, m_pumpeEnthalten && !m_berechnen && c && free);
    EnableControls(*this, IDC_FOERDERHOEHE_LABEL, m_pumpeEnthalten && !m_berechnen && c && free);
    EnableControls(*this, IDC_BERECHNEN, m_pumpeEnthalten && c && free);
    EnableControls(*this, IDC_PUMPE, m_heater && m_heater->hasPumpData());
    // The button is hidden, not greyed, unless all conditions hold. The heater is tested before
    // its data is read, and the beta code is checked last.
    Show(*this, IDC_UFC, c && m_heater && m_heater->getUFCData().enabled && BetaCode::Check(L"QOXHUNDRY"));
    SetControlBold(*this, IDC_TEMPERATUR, m_temperatur.own >= 0.0);
  }
}

// A plain exchange is enough here, as DoDataExchange sets the control states itself; the storage
// heater's counterpart has to do that separately.
void CFrischwasserstationDlg::refreshControls() { UpdateData(FALSE); }

void CFrischwasserstationDlg::onRefresh() { RefreshDialogControls(*this); }

void CFrischwasserstationDlg::onTemperaturReset() {
  // Marks the own temperature as not set, so the load in the following exchange falls back to the
  // settings.
  m_temperatur.own = -1.0;
  refreshControls();
}

// Lets the user pick a pump from the catalogue for the heater's operating point. Input is read
// first, because the refresh at the end rewrites the fields.
void CFrischwasserstationDlg::onPumpe() {
  if (!UpdateData(TRUE) || !m_heater) return;
  // The operating point of the case the thermal-disinfection view shows: circulation flow and the
  // design flow path's opening pressure and total loss.
  const bool disinfection = IsZirkDesinfektionView();
  // The point starts with its default values. If there is no design flow path or no summary for
  // it, the head keeps its default and the selection opens all the same.
  Netzpunkt point;
  point.dQ = m_heater->getZirkulationsVolumenstrom(disinfection);
  // The head is the opening pressure plus the total loss of the chosen case: 2000 and 15000 make
  // 17000. The opening pressure is shared by both cases; the loss is taken from the disinfection
  // or the normal result.
  if (vxNetFliessweg* path = m_heater->getDesignFliessweg(disinfection))
    if (const CZirkFliesswegErgebnis* summary = path->getSummary())
      point.dH = summary->openingPressure + (disinfection ? summary->disinfection : summary->normal).totalLoss;
  vxPumpenManager* catalogue = vxPumpenManager::instance();
  // The catalogue manager is shared, so the pump data is read only if no catalogue has been loaded
  // yet.
  if (catalogue->getKatalogCount() == 0) catalogue->readAllPumpData(L"PMP_TW");
  // A null result means that no pump was chosen; the heater then keeps the one it has.
  if (const vxPumpe* chosen = catalogue->katalogauswahl(this, {point, Netzpunkt()}))
    m_heater->getPumpenManager().assign(*chosen);
  refreshControls();
}

// Edits the stages of lowered operation in a dialog of their own. That dialog works on copies, so
// cancelling it leaves the heater's data unchanged.
void CFrischwasserstationDlg::onUFC() {
  if (!UpdateData(TRUE) || !m_heater) return;
  CMechanischeFilterungsDlg dlg(this);
  dlg.load(m_heater->getUFCData());
  if (dlg.DoModal() == IDOK) dlg.store(m_heater->getUFCData());
  refreshControls();
}

// Closes the dialog once the input is valid and a circulation loss has its reference flow.
// Otherwise it stays open, with the focus on the flow field if that value is the missing one.
void CFrischwasserstationDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (!CheckReferenceFlow(*this, m_zirkDruckverlust, m_bezugsstrom, IDC_BEZUGSSTROM)) return;
  EndDialog(IDOK);
}

// Couples heater and dialog through a loading and a storing function, like the storage heater's
// counterpart. Both lists have to be kept in step when a field is added.
INT_PTR ShowFrischwasserstationDialog(TwWassererwaermer& heater, CWnd* parent) {
  CFrischwasserstationDlg dlg(&heater, parent);
  // The view is asked once, before the dialog opens. Loading and storing therefore use the same
  // delivery head, the disinfection or the normal one, and the other is left untouched.
  const bool disinfectionView = IsZirkDesinfektionView();
  return RunBauteilDialog(
      heater, dlg,
      [&] {
        dlg.m_temperatur.own = heater.getEigeneWarmwassertemperatur();
        // Any stored mode other than 1 becomes 0, so DDX_Radio gets a valid button index: a stored
        // -1 opens as pressure loss. The other two modes are treated alike.
        dlg.m_pwhModus = heater.pwhModus == 1 ? 1 : 0;
        dlg.m_pwhDruckverlust = heater.pwhDruckverlust;
        dlg.m_pwhKv = heater.pwhKv;
        dlg.m_pwhOeffnung = heater.pwhOeffnungsdruck;
        dlg.m_pwcModus = heater.pwcModus == 1 ? 1 : 0;
        dlg.m_pwcDruckverlust = heater.pwcDruckverlust;
        dlg.m_pwcKv = heater.pwcKv;
        dlg.m_pwcOeffnung = heater.pwcOeffnungsdruck;
        dlg.m_zirkName = heater.zirkAnlagenName;
        dlg.m_zirkModus = heater.zirkModus == 1 ? 1 : 0;
        dlg.m_zirkDruckverlust = heater.zirkDruckverlust;
        dlg.m_bezugsstrom = heater.zirkBezugsvolumenstrom;
        dlg.m_zirkKv = heater.zirkKv;
        dlg.m_zirkOeffnung = heater.zirkOeffnungsdruck;
        dlg.m_pumpeEnthalten = heater.pumpeEnthalten != 0;
        dlg.m_berechnen = heater.foerderhoeheBerechnet != 0;
        // The head is cut to two decimals for the dialog, so 1.2345 is shown as 1.23, and OK
        // writes the rounded value back.
        dlg.m_foerderhoehe =
            RoundToDecimals(disinfectionView ? heater.foerderhoeheDesinfektion : heater.foerderhoehe, 2);
      },
      [&] {
        heater.setEigeneWarmwassertemperatur(dlg.m_temperatur.own);
        heater.pwhModus = dlg.m_pwhModus;
        heater.pwhDruckverlust = static_cast<float>(dlg.m_pwhDruckverlust);
        heater.pwhKv = dlg.m_pwhKv;
        heater.pwhOeffnungsdruck = dlg.m_pwhOeffnung;
        heater.pwcModus = dlg.m_pwcModus;
        heater.pwcDruckverlust = dlg.m_pwcDruckverlust;
        heater.pwcKv = dlg.m_pwcKv;
        heater.pwcOeffnungsdruck = dlg.m_pwcOeffnung;
        heater.zirkAnlagenName = dlg.m_zirkName;
        heater.zirkModus = dlg.m_zirkModus;
        heater.zirkDruckverlust = dlg.m_zirkDruckverlust;
        heater.zirkBezugsvolumenstrom = dlg.m_bezugsstrom;
        heater.zirkKv = dlg.m_zirkKv;
        heater.zirkOeffnungsdruck = dlg.m_zirkOeffnung;
        heater.pumpeEnthalten = dlg.m_pumpeEnthalten ? 1 : 0;
        heater.foerderhoeheBerechnet = dlg.m_berechnen ? 1 : 0;
        (disinfectionView ? heater.foerderhoeheDesinfektion : heater.foerderhoehe) = dlg.m_foerderhoehe;
      });
}

// ---- lowered-operation stages

BEGIN_MESSAGE_MAP(CMechanischeFilterungsDlg, CDialogExt)
ON_BN_CLICKED(CMechanischeFilterungsDlg::IDC_STUFE1_RESET, &CMechanischeFilterungsDlg::onResetStufe1)
ON_BN_CLICKED(CMechanischeFilterungsDlg::IDC_STUFE2_RESET, &CMechanischeFilterungsDlg::onResetStufe2)
ON_BN_CLICKED(CMechanischeFilterungsDlg::IDC_STUFE1, &CMechanischeFilterungsDlg::onRefresh)
ON_BN_CLICKED(CMechanischeFilterungsDlg::IDC_STUFE2, &CMechanischeFilterungsDlg::onRefresh)
ON_BN_CLICKED(CMechanischeFilterungsDlg::IDC_DRUCK, &CMechanischeFilterungsDlg::onRefresh)
ON_EN_KILLFOCUS(CMechanischeFilterungsDlg::IDC_STUFE1_TEMPERATUR, &CMechanischeFilterungsDlg::onRefresh)
ON_EN_KILLFOCUS(CMechanischeFilterungsDlg::IDC_STUFE1_SPREIZUNG, &CMechanischeFilterungsDlg::onRefresh)
ON_EN_KILLFOCUS(CMechanischeFilterungsDlg::IDC_STUFE2_TEMPERATUR, &CMechanischeFilterungsDlg::onRefresh)
ON_EN_KILLFOCUS(CMechanischeFilterungsDlg::IDC_STUFE2_SPREIZUNG, &CMechanischeFilterungsDlg::onRefresh)
END_MESSAGE_MAP()

CMechanischeFilterungsDlg::CMechanischeFilterungsDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  // Builds a small dialog with two equal rows, one per stage, and a check box for printing the
  // results.
  constexpr int w = 220;
  CDialogTemplate t(IDD, L"Zirkulationsbetrieb mit abgesenkten Temperaturen", w, 130);
  // Lays out one stage at height y: check box, temperature, spread and reset button. The unit
  // texts are fixed here because the exchange passes no label id for these fields.
  const auto stage = [&t](int y, UINT check, const wchar_t* caption, UINT temp, UINT tempUnit, UINT spreadLabel,
                          UINT spread, UINT spreadUnit, UINT reset) {
    t.AutoCheckBox(check, caption, CRect(7, y, 60, y + 10))
        .EditText(temp, CRect(64, y, 104, y + 12), WS_BORDER | WS_TABSTOP)
        .LText(tempUnit, L"°C", CRect(106, y + 2, 120, y + 12))
        .LText(spreadLabel, L"ΔT", CRect(124, y + 2, 136, y + 12))
        .EditText(spread, CRect(138, y, 172, y + 12), WS_BORDER | WS_TABSTOP)
        .LText(spreadUnit, L"K", CRect(174, y + 2, 186, y + 12))
        .PushButton(reset, L"", CRect(190, y, 204, y + 12));
  };
  stage(10, IDC_STUFE1, L"Stufe 1", IDC_STUFE1_TEMPERATUR, IDC_STUFE1_TEMPERATUR_UNIT, IDC_STUFE1_SPREIZUNG_LABEL,
        IDC_STUFE1_SPREIZUNG, IDC_STUFE1_SPREIZUNG_UNIT, IDC_STUFE1_RESET);
  stage(30, IDC_STUFE2, L"Stufe 2", IDC_STUFE2_TEMPERATUR, IDC_STUFE2_TEMPERATUR_UNIT, IDC_STUFE2_SPREIZUNG_LABEL,
        IDC_STUFE2_SPREIZUNG, IDC_STUFE2_SPREIZUNG_UNIT, IDC_STUFE2_RESET);
  t.AutoCheckBox(IDC_DRUCK, L"Print Ergebnisse", CRect(7, 52, 120, 62))
      .DefPushButton(IDOK, L"OK", CRect(w - 110, 106, w - 60, 120))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(w - 57, 106, w - 7, 120));
  SetTemplate(t);
}

// Copies both stages and the print flag into the dialog's members. It has to run before DoModal,
// as OnInitDialog shows these members.
void CMechanischeFilterungsDlg::load(const TwWassererwaermer::UFCData& data) {
  const TwWassererwaermer::UFCStufe s1 = data.getStufe1(), s2 = data.getStufe2();
  m_stufe1 = s1.on;
  m_temperatur1 = s1.temperature;
  m_spreizung1 = s1.spread;
  m_stufe2 = s2.on;
  m_temperatur2 = s2.temperature;
  m_spreizung2 = s2.spread;
  m_druck = data.printFlag != 0;
}

// Writes the dialog back; onUFC calls it only after OK. The switches are stored in any case, the
// numbers only for a stage that is switched on.
void CMechanischeFilterungsDlg::store(TwWassererwaermer::UFCData& data) const {
  data.stufe1.on = m_stufe1 != FALSE;
  data.stufe2.on = m_stufe2 != FALSE;
  data.printFlag = m_druck ? 1 : 0;
  // A stage that is switched off keeps its stored temperature and spread. If stage 2 is unticked
  // after 48 was typed, the 48 is dropped and the earlier value is there when the stage is
  // switched on again.
  if (m_stufe1) {
    data.stufe1.temperature = m_temperatur1;
    data.stufe1.spread = m_spreizung1;
  }
  if (m_stufe2) {
    data.stufe2.temperature = m_temperatur2;
    data.stufe2.spread = m_spreizung2;
  }
}

BOOL CMechanischeFilterungsDlg::OnInitDialog() {
  DialogEx_OnInitDialog(this, 0, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  UpdateData(FALSE);
  return TRUE;
}

void CMechanischeFilterungsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_STUFE1, m_stufe1);
  DDX_Check(pDX, IDC_STUFE2, m_stufe2);
  DDX_Check(pDX, IDC_DRUCK, m_druck);
  // Temperatures are handled in °C here, unlike the kelvin values of the heater dialogs. The 0 in
  // place of a label id goes with the fixed unit texts of the template.
  vxUnits::ddx(pDX, IDC_STUFE1_TEMPERATUR, m_temperatur1, usTemperatur_DegC(), 0, 0.0, kMaxValue);
  vxUnits::ddx(pDX, IDC_STUFE1_SPREIZUNG, m_spreizung1, usTemperaturDifferenz_K(), 0, 0.0, kMaxValue);
  vxUnits::ddx(pDX, IDC_STUFE2_TEMPERATUR, m_temperatur2, usTemperatur_DegC(), 0, 0.0, kMaxValue);
  vxUnits::ddx(pDX, IDC_STUFE2_SPREIZUNG, m_spreizung2, usTemperaturDifferenz_K(), 0, 0.0, kMaxValue);
  if (!pDX->m_bSaveAndValidate) {
    // Stage 1 governs its own fields and also the check box of stage 2, so stage 2 cannot be
    // switched on while stage 1 is off.
    for (UINT id : {IDC_STUFE2, IDC_STUFE1_TEMPERATUR, IDC_STUFE1_SPREIZUNG, IDC_STUFE1_TEMPERATUR_UNIT,
                    IDC_STUFE1_SPREIZUNG_LABEL, IDC_STUFE1_SPREIZUNG_UNIT, IDC_STUFE1_RESET})
      EnableControls(*this, id, m_stufe1 != FALSE);
    // The fields of stage 2 follow the tick of stage 2 itself.
    for (UINT id : {IDC_STUFE2_TEMPERATUR, IDC_STUFE2_SPREIZUNG, IDC_STUFE2_TEMPERATUR_UNIT, IDC_STUFE2_SPREIZUNG_LABEL,
                    IDC_STUFE2_SPREIZUNG_UNIT, IDC_STUFE2_RESET})
      EnableControls(*this, id, m_stufe2 != FALSE);
  }
}

void CMechanischeFilterungsDlg::onRefresh() { RefreshDialogControls(*this); }

// Puts back the starting values of stage 1, 50 °C with a spread of 5 K. The tick is not changed,
// and the heater gets the values only through store.
void CMechanischeFilterungsDlg::onResetStufe1() {
  m_temperatur1 = 50.0;
  m_spreizung1 = 5.0;
  UpdateData(FALSE);
}

// Stage 2 returns to 45 °C and 3 K, which is 5 °C below stage 1 with a smaller spread.
void CMechanischeFilterungsDlg::onResetStufe2() {
  m_temperatur2 = 45.0;
  m_spreizung2 = 3.0;
  UpdateData(FALSE);
}
