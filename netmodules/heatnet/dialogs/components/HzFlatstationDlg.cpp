// The apartment station's property dialog and the fresh-water station's (one form: defaults shown
// as not given, reset buttons, bold given values, the pump chosen on a copy), and the slots that
// run them.
#include "netmodel/HzFlatstationDlg.h"

#include <algorithm>
#include <cmath>

#include <afx/ui/dialog.h>
#include <afxwin.h>
#include <corebase/BetaCode.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/NumericHelpers.h>
#include <netframework/TextHelpers.h>
#include <netframework/UnitFactors.h>
#include <netframework/XDataPointReader.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/ValveHydraulics.h"
#include "netmodel/CHzTwwGleichzeitigkeit.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/HzFlatstation.h"
#include "netmodel/HzFlatstationDDRInfoDlg.h"
#include "netmodel/HzFriwaStationDlg.h"
#include "netmodel/HzStrangausgang.h"
#include "netmodel/HzPumpe.h"
#include "netmodel/HzStationCurves.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

using WostDlg = HzFlatstationDlg;
// Common style of the value fields in both station dialogs; single fields add ES_READONLY or
// WS_GROUP to it.
constexpr DWORD kWostEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// The reset buttons and the value each one clears.
constexpr UINT kWostResets[6] = {WostDlg::IDC_LEISTUNG_RESET, WostDlg::IDC_RUECKLAUF_RESET,
                                 WostDlg::IDC_VORLAUF_RESET,  WostDlg::IDC_VERLUST_RESET,
                                 WostDlg::IDC_VOLUMEN_RESET,  WostDlg::IDC_SOLLWERT_RESET};

// The rows both station dialogs share: the hot-water design data (group at `dhwTop`) and the
// technical data (group at `techTop`, `techHeight` high): set value, setting, loss mode with
// pressure loss and kv, water content, each with its reset button. The ids are the same in both.
void AddWostValueRows(CDialogTemplate& t, int dhwTop, int w, int techTop, int techHeight) {
  using F = HzFlatstationDlg;
  // Row positions are offsets from the two group tops, so a dialog moves a whole block by passing
  // another top edge.
  const int y = dhwTop, z = techTop;
  t.GroupBox(IDC_STATIC, L"Auslegungsdaten - Trinkwarmwasser", CRect(7, y, w - 7, y + 56))
      .LText(IDC_STATIC, L"Leistung", CRect(14, y + 13, 100, y + 23))
      .EditText(F::IDC_LEISTUNG, CRect(118, y + 11, 190, y + 23), kWostEdit)
      .LText(IDC_STATIC, L"W", CRect(194, y + 13, 222, y + 23))
      .PushButton(F::IDC_LEISTUNG_RESET, L"", CRect(226, y + 11, 242, y + 23))
      .LText(IDC_STATIC, L"Vorlauf", CRect(14, y + 27, 100, y + 37))
      .EditText(F::IDC_VORLAUF, CRect(118, y + 25, 190, y + 37), kWostEdit)
      .LText(IDC_STATIC, L"\u00b0C", CRect(194, y + 27, 222, y + 37))
      .PushButton(F::IDC_VORLAUF_RESET, L"", CRect(226, y + 25, 242, y + 37))
      .LText(IDC_STATIC, L"R\u00fccklauf", CRect(14, y + 41, 100, y + 51))
      .EditText(F::IDC_RUECKLAUF, CRect(118, y + 39, 190, y + 51), kWostEdit)
      .LText(IDC_STATIC, L"\u00b0C", CRect(194, y + 41, 222, y + 51))
      .PushButton(F::IDC_RUECKLAUF_RESET, L"", CRect(226, y + 39, 242, y + 51));
  // WS_GROUP on the first radio button and on the pressure loss field marks the two ends of the
  // radio group. DDX_Radio counts the buttons between them, so pressure loss is 0 and kv is 1, the
  // same numbers the loss mode uses.
  t.GroupBox(IDC_STATIC, L"Technische Daten", CRect(7, z, w - 7, z + techHeight))
      .LText(IDC_STATIC, L"Differenzdruckregler", CRect(14, z + 13, 116, z + 23))
      .EditText(F::IDC_SOLLWERT, CRect(118, z + 11, 190, z + 23), kWostEdit)
      .LText(IDC_STATIC, L"Pa", CRect(194, z + 13, 222, z + 23))
      .PushButton(F::IDC_SOLLWERT_RESET, L"", CRect(226, z + 11, 242, z + 23))
      .LText(F::IDC_EINSTELLUNG, L"", CRect(118, z + 26, w - 14, z + 36))
      .AutoRadioButton(F::IDC_MODUS_DRUCK, L"Druckverlust", CRect(14, z + 41, 100, z + 51), WS_GROUP | WS_TABSTOP)
      .AutoRadioButton(F::IDC_MODUS_KV, L"Kv-Wert", CRect(14, z + 55, 100, z + 65))
      .PushButton(F::IDC_VERLUST_RESET, L"", CRect(226, z + 46, 242, z + 58))
      .EditText(F::IDC_DRUCKVERLUST, CRect(118, z + 39, 190, z + 51), kWostEdit | WS_GROUP)
      .LText(IDC_STATIC, L"Pa", CRect(194, z + 41, 222, z + 51))
      .EditText(F::IDC_KV, CRect(118, z + 53, 190, z + 65), kWostEdit)
      .LText(IDC_STATIC, L"m\u00b3/h", CRect(194, z + 55, 222, z + 65))
      .LText(IDC_STATIC, L"Volumen", CRect(14, z + 69, 100, z + 79))
      .EditText(F::IDC_VOLUMEN, CRect(118, z + 67, 190, z + 79), kWostEdit)
      .LText(IDC_STATIC, L"Liter", CRect(194, z + 69, 222, z + 79))
      .PushButton(F::IDC_VOLUMEN_RESET, L"", CRect(226, z + 67, 242, z + 79));
}

// The seven values both station dialogs exchange: shown as they are, or taken with their ranges
// (the set value within setLo…setHi).
struct WostValues {
  double heat = 0.0, volume = 0.0, loss = 0.0, set = 0.0, ret = 0.0, supply = 0.0, kv = 0.0;
};
// Works on the caller's local WostValues and not on the dialog's members. A field that can't be
// read or lies out of range throws out of the exchange, so the members assigned after this call
// keep their old values.
void WostExchange(CDataExchange* pDX, WostValues& v, double setLo, double setHi) {
  using F = HzFlatstationDlg;
  const bool taking = pDX->m_bSaveAndValidate != FALSE;
  struct Row {
    UINT id;
    double* value;
    double lo, hi;
  };
  // Loss and kv are both exchanged whatever the loss mode is, so the disabled one of the two must
  // hold a readable number as well.
  const Row rows[] = {{F::IDC_VORLAUF, &v.supply, 0.0, 100.0},  {F::IDC_RUECKLAUF, &v.ret, 0.0, 100.0},
                      {F::IDC_LEISTUNG, &v.heat, 0.0, 1e7},     {F::IDC_SOLLWERT, &v.set, setLo, setHi},
                      {F::IDC_DRUCKVERLUST, &v.loss, 0.0, 1e7}, {F::IDC_KV, &v.kv, 0.0, 1e7},
                      {F::IDC_VOLUMEN, &v.volume, 0.0, 1e7}};
  for (const Row& r : rows) {
    DDX_Text(pDX, static_cast<int>(r.id), *r.value);
    // Checked when taking only, so a stored value outside the range can still be displayed.
    if (taking) DDV_MinMaxDouble(pDX, *r.value, r.lo, r.hi);
  }
}

// "Einstellung: %s" of the setting curve for the set value, with an adjustable range only.
void WostShowSetting(CWnd* dialog, bool adjustable, const vxVDIArmaturen::CKurve& settings, double set) {
  // Stays empty without an adjustable range, which wipes a setting text shown before.
  CString text;
  if (adjustable)
    text.Format(TranslateModuleText(L"Einstellung: %s").GetString(),
                GetDpSettingTextForPressure(settings, set).GetString());
  dialog->SetDlgItemText(HzFlatstationDlg::IDC_EINSTELLUNG, text);
}

CDialogTemplate WostTemplate() {
  constexpr int w = 300;
  CDialogTemplate t(WostDlg::IDD, L"Wohnungsstation", w, 352);
  CBauteilDialog::AddNameRow(t, 7, w);
  // The design temperatures.
  t.GroupBox(IDC_STATIC, L"Auslegungstemperaturen - Heizung/FBH", CRect(7, 24, w - 7, 68))
      .LText(IDC_STATIC, L"Heizung:", CRect(14, 37, 90, 47))
      .LText(IDC_STATIC, L"Vorlauf", CRect(92, 37, 124, 47))
      .EditText(WostDlg::IDC_PRIMAER_VL, CRect(126, 35, 158, 47), kWostEdit | ES_READONLY)
      .LText(IDC_STATIC, L"R\u00fccklauf", CRect(164, 37, 204, 47))
      .EditText(WostDlg::IDC_PRIMAER_RL, CRect(206, 35, 238, 47), kWostEdit | ES_READONLY)
      .LText(IDC_STATIC, L"\u00b0C", CRect(242, 37, 260, 47))
      .LText(30468, L"Fu\u00dfbodenheizung:", CRect(14, 53, 90, 63))
      .LText(30469, L"Vorlauf", CRect(92, 53, 124, 63))
      .EditText(WostDlg::IDC_EIGEN_VL, CRect(126, 51, 158, 63), kWostEdit)
      .LText(30470, L"R\u00fccklauf", CRect(164, 53, 204, 63))
      .EditText(WostDlg::IDC_EIGEN_RL, CRect(206, 51, 238, 63), kWostEdit)
      .LText(30471, L"\u00b0C", CRect(242, 53, 260, 63));
  // The technical group runs from 132 to 230. Its shared rows end at 132 + 79 = 211, which leaves
  // room for the circuit row at 213; the info button at 143 stands in the set value's row.
  AddWostValueRows(t, 72, w, 132, 98);
  t.PushButton(WostDlg::IDC_INFO, L"Info", CRect(246, 143, w - 14, 155))
      .LText(WostDlg::IDC_SCHALTUNG_TEXT, L"Schaltung", CRect(14, 215, 100, 225))
      .ComboBox(WostDlg::IDC_SCHALTUNG, CRect(118, 213, 242, 273),
                CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP);
  // The floor-heating manifold.
  t.GroupBox(IDC_STATIC, L"FBH-Verteilerdaten", CRect(7, 234, w - 7, 296))
      .LText(IDC_STATIC, L"Heizkreise", CRect(14, 247, 74, 257))
      .EditText(WostDlg::IDC_KREISE, CRect(76, 245, 110, 257), kWostEdit | ES_READONLY)
      .LText(IDC_STATIC, L"Leistung", CRect(150, 247, 204, 257))
      .EditText(WostDlg::IDC_FBH_LEISTUNG, CRect(206, 245, 250, 257), kWostEdit | ES_READONLY)
      .LText(IDC_STATIC, L"kW", CRect(254, 247, w - 14, 257))
      .LText(IDC_STATIC, L"Massenstrom", CRect(14, 263, 74, 273))
      .EditText(WostDlg::IDC_FBH_MASSENSTROM, CRect(76, 261, 110, 273), kWostEdit | ES_READONLY)
      .LText(IDC_STATIC, L"kg/h", CRect(114, 263, 146, 273))
      .LText(IDC_STATIC, L"Druckverlust", CRect(150, 263, 204, 273))
      .EditText(WostDlg::IDC_FBH_DRUCKVERLUST, CRect(206, 261, 250, 273), kWostEdit | ES_READONLY)
      .LText(IDC_STATIC, L"Pa", CRect(254, 263, w - 14, 273))
      .LText(IDC_STATIC, L"Wasserinhalt", CRect(14, 279, 74, 289))
      .EditText(WostDlg::IDC_FBH_VOLUMEN, CRect(76, 277, 110, 289), kWostEdit | ES_READONLY)
      .LText(IDC_STATIC, L"Liter", CRect(114, 279, 146, 289));
  t.PushButton(WostDlg::IDC_PUMPE, L"Pumpe", CRect(7, 302, 67, 316))
      .LText(IDC_STATIC, L"Hinweise", CRect(74, 302, 114, 312))
      .LText(WostDlg::IDC_HINWEIS, L"", CRect(116, 302, w - 7, 326));
  CBauteilDialog::AddButtons(t, w, 332, false);
  return t;
}

// Gives the station defaults of the current configuration, or a default-constructed set when there
// is none, so callers need no null check. The configuration is asked on each call, so a changed
// default takes effect at the next exchange.
const CHzTwwDaten& WostDefaults() {
  static const CHzTwwDaten defaults;
  const CHzKonfiguration* c = GetHzKonfiguration();
  return c ? c->dhwSimultaneity.station : defaults;
}

// The shown value: the given one, else the default; rounded to the decimals.
double WostShown(double given, double fallback, int decimals) {
  // A given 0 counts as given; a negative value brings in the fallback. With given = -1, fallback
  // = 12.34 and one decimal, 12.3 is shown.
  return RoundToDecimals(given >= 0.0 ? given : fallback, decimals);
}

// The taken value: "not given" (-1) when it equals the default after the rounding.
double WostTaken(double entered, double fallback, int decimals) {
  // Both sides are rounded because the field showed the rounded default. With a default of 12.34
  // and one decimal the field holds 12.3, and an unrounded comparison would take the untouched
  // field as a given value. An entry that differs is returned unrounded.
  return RoundToDecimals(entered, decimals) == RoundToDecimals(fallback, decimals) ? -1.0 : entered;
}

// A control that the dialog doesn't have is passed over, here and in WostShow.
void WostEnable(CWnd* dialog, UINT id, bool on) {
  if (CWnd* c = dialog->GetDlgItem(static_cast<int>(id))) c->EnableWindow(on ? TRUE : FALSE);
}

void WostShow(CWnd* dialog, UINT id, bool on) {
  if (CWnd* c = dialog->GetDlgItem(static_cast<int>(id))) c->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

// The normal and the bold form of the dialog's font.
void WostFonts(CWnd* dialog, CFont& normal, CFont& bold) {
  // The fonts are created once per dialog, from OnInitDialog, and must live as long as the
  // controls, since SetFont doesn't take them over. That is why the dialogs keep them as members.
  LOGFONT lf{};
  if (CFont* font = dialog->GetFont(); !font || !font->GetLogFont(&lf)) {
    lf.lfHeight = -11;
    // Copies at most LF_FACESIZE - 1 characters into the zeroed structure, so the name stays
    // terminated.
    wcsncpy(lf.lfFaceName, L"MS Shell Dlg", LF_FACESIZE - 1);
  }
  lf.lfWeight = FW_NORMAL;
  normal.CreateFontIndirect(&lf);
  lf.lfWeight = FW_BOLD;
  bold.CreateFontIndirect(&lf);
}

// The six reset buttons with the drawing's calculator picture.
void WostResetPictures(CWnd* dialog, CDesktopButton (&buttons)[6], const UINT (&ids)[6]) {
  // Subclassing comes first and doesn't depend on the picture: without a picture file the buttons
  // still work but stay blank. The array parameters fix the count of six for the buttons and the
  // ids, and the two must be in matching order.
  const CString picture = GetCalculatorImageFile();
  for (int i = 0; i < 6; ++i)
    if (buttons[i].SubclassDlgItem(ids[i], dialog) && !picture.IsEmpty()) buttons[i].SetBitmapFile(picture, 3840);
}

// The catalogue choice of "PMP_HZ" for the pump section's operating point (its flow, and the head
// in metres as the catalogue's pressure by the section's density) into the copy; true when chosen.
bool WostChoosePump(CWnd* dialog, const vxNetTeilstrecke* section, double head, vxPumpenManager& copy) {
  // Stays zero when there is no pump section, and the catalogue then opens without an operating
  // point.
  Netzpunkt point;
  if (section) {
    const double rho = section->getDruckverlustDaten().density;
    // The volume flow per hour is divided by 3600 to give the flow per second: 1.8 becomes 0.0005.
    point.dQ = GetSectionVolumeFlow(section->getFlux(), rho) / 3600.0;
    // A density of practically zero is replaced by 1000 for the head, so the pressure doesn't
    // collapse to 0.
    point.dH = CalcPressureFromHead(head, rho > 1e-10 ? rho : 1000.0);
  }
  vxPumpenManager* catalogue = vxPumpenManager::instance();
  if (!catalogue) return false;
  catalogue->readAllPumpData(L"PMP_HZ");
  const vxPumpe* chosen = nullptr;
  // The selection counts when the catalogue returns 1 and also hands out a pump; in the other
  // cases the copy stays untouched.
  const bool taken = catalogue->katalogauswahl(dialog, {point, Netzpunkt{}}, false, chosen) == 1 && chosen;
  // The pump must be copied before removeInstance, because chosen points to a pump that came from
  // the catalogue.
  if (taken) copy.assign(*chosen);
  vxPumpenManager::removeInstance();
  return taken;
}

}  // namespace

// These defaults serve the fresh-water dialog as well. The heat rate comes from HzFlatstation, the
// other values from WostDefaults.
double HzFlatstationDlg::DefaultHeat() { return HzFlatstation::DefaultDhwHeat(); }
double HzFlatstationDlg::DefaultVolume() { return WostDefaults().volume; }
double HzFlatstationDlg::DefaultPressureLoss() { return WostDefaults().dp; }
double HzFlatstationDlg::DefaultSetValue() { return WostDefaults().dpSecondary; }
double HzFlatstationDlg::DefaultSupply() { return WostDefaults().supplyTemperature; }
double HzFlatstationDlg::DefaultReturn() { return WostDefaults().returnTemperature; }
double HzFlatstationDlg::DefaultKv() { return WostDefaults().kv; }
// The stored kv marker doubles as the loss mode: 0 selects the pressure loss, another value the
// kv.
int HzFlatstationDlg::DefaultLossMode() { return WostDefaults().kvGiven; }

// The dialog edits its own members and leaves the station's values alone until
// showPropertiesDialog copies them back. Values are kept as given numbers or as -1 for not given;
// DoDataExchange turns -1 into the displayed default and a displayed default back into -1. Each
// display also runs showStates, so fonts and enabled fields follow the members.
HzFlatstationDlg::HzFlatstationDlg(HzFlatstation* station, CWnd* parent)
    : CBauteilDialog(IDD, station, IDD, parent), m_station(station) {
  SetTemplate(WostTemplate());
}

// True implies that the station data exists; DoDataExchange relies on this when it reads
// hzDpSekMin and hzDpSekMax without a check of its own.
bool HzFlatstationDlg::hasAdjustableRange() const {
  return m_station && m_station->getStationsDaten() && m_station->hasAdjustableControllerRange();
}

BOOL HzFlatstationDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  WostFonts(this, m_normal, m_bold);
  // Keeps the temperatures as they were at opening, for the comparison that OnOK puts to the user.
  m_eigeneOffen = m_eigene;
  // The result decides whether the own supply and return fields are exchanged; if not, they are
  // shown empty and m_eigene stays as copied in.
  m_eigeneTemperaturen = UpdateTemperatureControls(this, m_station);
  // The dialog keeps temperatures in degrees Celsius, while CHzTemperaturPaar's check is made on
  // kelvin. An invalid pair leaves both fields empty.
  CHzTemperaturPaar primary{m_primaer.supply + units::kKelvinAtZeroCelsius,
                            m_primaer.ret + units::kKelvinAtZeroCelsius};
  CString text;
  if (primary.isSpreadValid()) text.Format(L"%.0f", m_primaer.ret);
  SetDlgItemText(IDC_PRIMAER_RL, text);
  text.Empty();
  if (primary.isSpreadValid()) text.Format(L"%.0f", m_primaer.supply);
  SetDlgItemText(IDC_PRIMAER_VL, text);
  WostResetPictures(this, m_resets, kWostResets);
  fillOperationModes();
  WostShow(this, IDC_PUMPE, m_station->hasMixingPump() && m_station->beimischMarke == 0);
  // The controller information stays behind its beta switch until it is released.
  WostShow(this, IDC_INFO,
           BetaCode::Check(kInfoSwitch) != 0 && m_station->getStationsDaten() && m_station->hasControllerCurves());
  // Has to come last: showStates assigns the fonts created above, and the exchange asks
  // m_eigeneTemperaturen.
  UpdateData(FALSE);
  return TRUE;
}

// With station data the list offers that station's mode alone, and nothing when it lies outside 0
// to 2; without data it offers priority, parallel and undefined.
void HzFlatstationDlg::fillOperationModes() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SCHALTUNG));
  if (!combo) return;
  combo->ResetContent();
  static const wchar_t* const kModes[3] = {L"@Betriebsart Wohnungsstation@Vorrang",
                                           L"@Betriebsart Wohnungsstation@Parallel",
                                           L"@Betriebsart Wohnungsstation@Vorrang/Parallel"};
  const auto add = [combo](const wchar_t* key, int mode) {
    const int at = combo->AddString(TranslateModuleText(key));
    // The combo box sorts its texts, so a position says nothing about the mode. The mode travels
    // as item data, and the cast through intptr_t brings -1 back intact in OnOK.
    combo->SetItemData(at, static_cast<DWORD_PTR>(static_cast<intptr_t>(mode)));
  };
  if (m_station->getStationsDaten()) {
    if (m_betriebsart >= 0 && m_betriebsart <= 2) add(kModes[m_betriebsart], m_betriebsart);
    combo->SetCurSel(0);
  } else {
    add(kModes[0], 0);
    add(kModes[1], 1);
    add(L"@Betriebsart Wohnungsstation@undefiniert", -1);
    combo->SetCurSel(1);
  }
}

void HzFlatstationDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  const WOHNUNGSSTATION_DATEN* data = m_station->getStationsDaten();
  const bool adjustable = hasAdjustableRange();
  // An adjustable controller limits the set value to its own range; otherwise 0 to 1e7 applies.
  const double setLo = adjustable ? data->hzDpSekMin : 0.0, setHi = adjustable ? data->hzDpSekMax : 1e7;
  const int mode = m_verlustModus >= 0 ? m_verlustModus : DefaultLossMode();
  if (!pDX->m_bSaveAndValidate) {
    WostValues v;
    v.heat = WostShown(m_leistung, DefaultHeat(), 0);
    v.volume = WostShown(m_volumen, DefaultVolume(), 1);
    v.loss = WostShown(m_druckverlust, DefaultPressureLoss(), 0);
    v.set = WostShown(m_sollwert, DefaultSetValue(), 0);
    v.ret = WostShown(m_ruecklauf, DefaultReturn(), 0);
    v.supply = WostShown(m_vorlauf, DefaultSupply(), 0);
    v.kv = WostShown(m_kv, DefaultKv(), 3);
    WostExchange(pDX, v, setLo, setHi);
    // The radio buttons are set here but not read back when taking: OnCommand has already stored a
    // click in m_verlustModus. A mode that isn't given shows the default's button without becoming
    // a given one.
    int radio = mode;
    DDX_Radio(pDX, IDC_MODUS_DRUCK, radio);
    DDX_Text(pDX, IDC_KREISE, m_kreise);
    DDX_Text(pDX, IDC_FBH_MASSENSTROM, m_fbhMassenstrom);
    // Held in W and shown in kW: 12500 appears as 12.5. The manifold fields are read-only and are
    // not taken back.
    double kw = m_fbhLeistung * 0.001;
    DDX_Text(pDX, IDC_FBH_LEISTUNG, kw);
    DDX_Text(pDX, IDC_FBH_DRUCKVERLUST, m_fbhDruckverlust);
    DDX_Text(pDX, IDC_FBH_VOLUMEN, m_fbhVolumen);
    if (m_eigeneTemperaturen) {
      DDX_Text(pDX, IDC_EIGEN_RL, m_eigene.ret);
      DDX_Text(pDX, IDC_EIGEN_VL, m_eigene.supply);
      SetDlgItemText(IDC_HINWEIS, CString());
    } else {
      SetDlgItemText(IDC_EIGEN_RL, CString());
      SetDlgItemText(IDC_EIGEN_VL, CString());
    }
    WostShowSetting(this, adjustable, m_station->einstellKurven[0], v.set);
    showStates();
    return;
  }
  // Taking: each value checked against its range, then "not given" when equal to the default.
  WostValues v;
  WostExchange(pDX, v, setLo, setHi);
  // Read after the shared values have passed their ranges; m_eigene stays in degrees Celsius.
  if (m_eigeneTemperaturen) {
    DDX_Text(pDX, IDC_EIGEN_RL, m_eigene.ret);
    DDX_Text(pDX, IDC_EIGEN_VL, m_eigene.supply);
  }
  // The decimals must be those used for showing the same value above (three for kv, one for the
  // volume, none for the rest). With other decimals an untouched default could come back as a
  // given value.
  m_vorlauf = WostTaken(v.supply, DefaultSupply(), 0);
  m_ruecklauf = WostTaken(v.ret, DefaultReturn(), 0);
  m_leistung = WostTaken(v.heat, DefaultHeat(), 0);
  m_sollwert = WostTaken(v.set, DefaultSetValue(), 0);
  m_druckverlust = WostTaken(v.loss, DefaultPressureLoss(), 0);
  m_kv = WostTaken(v.kv, DefaultKv(), 3);
  m_volumen = WostTaken(v.volume, DefaultVolume(), 1);
}

// Makes the controls follow the members: bold marks a given value, normal a default. With station
// data the value fields and the reset buttons are locked; without it a reset button is enabled
// while there is something to reset, and of loss and kv the one chosen by the mode can be edited.
void HzFlatstationDlg::showStates() {
  const bool data = m_station->getStationsDaten() != nullptr;
  const int mode = m_verlustModus >= 0 ? m_verlustModus : DefaultLossMode();
  const auto font = [this](UINT id, bool given) {
    if (CWnd* c = GetDlgItem(static_cast<int>(id))) c->SetFont(given ? &m_bold : &m_normal);
  };
  // Loss, kv and mode count as one entry with one reset button, so giving any of them makes both
  // fields bold.
  const bool lossGiven = m_druckverlust >= 0.0 || m_verlustModus >= 0 || m_kv >= 0.0;
  font(IDC_LEISTUNG, m_leistung >= 0.0);
  font(IDC_RUECKLAUF, m_ruecklauf >= 0.0);
  font(IDC_VORLAUF, m_vorlauf >= 0.0);
  font(IDC_SOLLWERT, m_sollwert > 0.0);
  font(IDC_DRUCKVERLUST, lossGiven);
  font(IDC_KV, lossGiven);
  font(IDC_VOLUMEN, m_volumen >= 0.0);
  if (data) {
    for (UINT id : kWostResets) WostEnable(this, id, false);
    for (UINT id : {IDC_LEISTUNG, IDC_RUECKLAUF, IDC_VORLAUF, IDC_SOLLWERT, IDC_DRUCKVERLUST, IDC_KV, IDC_VOLUMEN,
                    IDC_MODUS_DRUCK, IDC_MODUS_KV})
      WostEnable(this, id, false);
    WostEnable(this, IDC_PUMPE, m_station->hasMixingCircuit());
  } else {
    WostEnable(this, IDC_DRUCKVERLUST, mode == 0);
    WostEnable(this, IDC_KV, mode != 0);
    WostEnable(this, IDC_LEISTUNG_RESET, m_leistung >= 0.0);
    WostEnable(this, IDC_RUECKLAUF_RESET, m_ruecklauf >= 0.0);
    WostEnable(this, IDC_VORLAUF_RESET, m_vorlauf >= 0.0);
    WostEnable(this, IDC_VOLUMEN_RESET, m_volumen >= 0.0);
    WostEnable(this, IDC_SOLLWERT_RESET, m_sollwert >= 0.0);
    WostEnable(this, IDC_VERLUST_RESET, lossGiven);
  }
  WostEnable(this, IDC_SCHALTUNG, false);
  // Comes after the loop that locked the set value, and opens it again when the controller has an
  // adjustable range. Moved before the loop, it would have no effect with station data.
  WostEnable(this, IDC_SOLLWERT, !data || hasAdjustableRange());
}

BOOL HzFlatstationDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    // Takes the other fields first, so entries made before the click survive the redisplay. If a
    // field is invalid, nothing is cleared. The second exchange then shows the default for the
    // cleared value.
    const auto reset = [this](auto&& clear) {
      if (!UpdateData(TRUE)) return TRUE;
      clear();
      UpdateData(FALSE);
      return TRUE;
    };
    switch (id) {
      case IDC_LEISTUNG_RESET: return reset([this] { m_leistung = -1.0; });
      case IDC_RUECKLAUF_RESET: return reset([this] { m_ruecklauf = -1.0; });
      case IDC_VORLAUF_RESET: return reset([this] { m_vorlauf = -1.0; });
      case IDC_VOLUMEN_RESET: return reset([this] { m_volumen = -1.0; });
      case IDC_SOLLWERT_RESET: return reset([this] { m_sollwert = -1.0; });
      case IDC_VERLUST_RESET:
        return reset([this] {
          m_verlustModus = -1;
          m_druckverlust = m_kv = -1.0;
        });
      case IDC_MODUS_DRUCK:
      case IDC_MODUS_KV:
        // Stores the mode as a given one, even if it equals the default; the redisplay then
        // enables the matching field and locks the other.
        m_verlustModus = id == IDC_MODUS_DRUCK ? 0 : 1;
        UpdateData(FALSE);
        return TRUE;
      case IDC_PUMPE: onPump(); return TRUE;
      case IDC_INFO: onInfo(); return TRUE;
      default: break;
    }
  }
  // Takes an edited field as soon as it loses the focus and shows everything again, so rounding,
  // bold type, reset buttons and setting text are up to date. Retyping the default turns the field
  // back to normal type. m_closing keeps a loss of focus during closing from starting another
  // check.
  if (code == EN_KILLFOCUS && !m_closing) {
    switch (id) {
      case IDC_VORLAUF:
      case IDC_RUECKLAUF:
      case IDC_LEISTUNG:
      case IDC_DRUCKVERLUST:
      case IDC_KV:
      case IDC_VOLUMEN:
      case IDC_SOLLWERT:
        if (UpdateData(TRUE)) UpdateData(FALSE);
        return TRUE;
      default: break;
    }
  }
  return CBauteilDialog::OnCommand(wParam, lParam);
}

// The choice goes into the dialog's copy, so Cancel still drops it. The flag is set on a
// successful choice and is not cleared when a later catalogue visit is cancelled, so the earlier
// pump stays chosen.
void HzFlatstationDlg::onPump() {
  if (!UpdateData(TRUE) || m_station->beimischMarke != 0) return;
  if (WostChoosePump(this, m_station->getPumpSection(), m_station->pumpeFoerderhoehe, m_pumpe)) m_pumpeGewaehlt = true;
  UpdateData(FALSE);
}

void HzFlatstationDlg::onInfo() {
  if (!UpdateData(TRUE)) return;
  HzFlatstationDDRInfoDlg info(this, m_station);
  info.DoModal();
  UpdateData(FALSE);
}

// Takes the fields, has changed temperatures confirmed and then closes. An invalid field or a
// refused confirmation returns early and leaves the dialog open with its entries.
void HzFlatstationDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The confirmation applies to edit state 1. It compares the pair from opening with the entered
  // one, both in kelvin, and its answer goes to the station through m_temperaturModus.
  if (GetTemperatureEditState(m_station) == 1) {
    CHzTemperaturPaar oldPair{m_eigeneOffen.supply + units::kKelvinAtZeroCelsius,
                              m_eigeneOffen.ret + units::kKelvinAtZeroCelsius};
    CHzTemperaturPaar newPair{m_eigene.supply + units::kKelvinAtZeroCelsius,
                              m_eigene.ret + units::kKelvinAtZeroCelsius};
    int mode = 0;
    if (!ConfirmDesignTemperatureChange(this, oldPair, newPair, mode)) return;
    m_temperaturModus = mode;
  }
  // Without a selection GetCurSel gives -1, and m_betriebsart then keeps the value copied in.
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SCHALTUNG)); combo && combo->GetCurSel() >= 0)
    m_betriebsart = static_cast<int>(static_cast<intptr_t>(combo->GetItemData(combo->GetCurSel())));
  // Set before EndDialog, so focus messages sent while the window closes are no longer handled as
  // edits.
  m_closing = true;
  EndDialog(IDOK);
}

void HzFlatstationDlg::OnCancel() {
  m_closing = true;
  CBauteilDialog::OnCancel();
}

// Runs the dialog on copies: copyIn fills it from the station in the dialog's units, copyBack
// returns the result. Both lambdas hold references to the station and the dialog, so they are
// valid during this call only.
INT_PTR HzFlatstation::showPropertiesDialog(CWnd* parent) {
  HzFlatstationDlg d(this, parent);
  // A station without valid temperatures of its own shows the primary pair as the starting point.
  const CHzTemperaturPaar& own = eigeneTemperaturen.isValid() ? eigeneTemperaturen : primaerTemperaturen;
  const auto copyIn = [&] {
    d.m_eigene = CHzTemperaturPaar{own.supply - units::kKelvinAtZeroCelsius, own.ret - units::kKelvinAtZeroCelsius};
    d.m_primaer = CHzTemperaturPaar{primaerTemperaturen.supply - units::kKelvinAtZeroCelsius,
                                    primaerTemperaturen.ret - units::kKelvinAtZeroCelsius};
    d.m_volumen = wasserinhalt;
    d.m_druckverlust = druckverlustStation;
    // Uses the getter for the set value, while copyBack writes sollDifferenzdruck directly.
    d.m_sollwert = getDiffPressureLoss();
    d.m_verlustModus = verlustModus;
    d.m_leistung = twwLeistung;
    d.m_kv = kvStation;
    d.m_vorlauf = twwVorlauftemperatur;
    d.m_ruecklauf = twwRuecklauftemperatur;
    if (stationsDaten) d.m_betriebsart = stationsDaten->schaltung;
    // Manifold data exists for the two floor-heating subtypes only. Negative catalogue values are
    // shown as 0; the mass flow comes from the station itself and needs no station data.
    if (getSubType() == HZ_WOST_FBH_ZWEI_KREISE || getSubType() == HZ_WOST_FBH) {
      if (stationsDaten) {
        d.m_kreise = stationsDaten->fbhKreise > 0 ? stationsDaten->fbhKreise : 0;
        d.m_fbhLeistung = stationsDaten->fbhQ > 0.0 ? stationsDaten->fbhQ : 0.0;
        d.m_fbhDruckverlust = stationsDaten->fbhDp > 0.0 ? stationsDaten->fbhDp : 0.0;
        d.m_fbhVolumen = stationsDaten->fbhVol > 0.0 ? stationsDaten->fbhVol : 0.0;
      }
      d.m_fbhMassenstrom = fbhMassenstrom;
    }
    d.m_pumpe = pumpe;
  };
  const auto copyBack = [&] {
    // The same condition as in OnOK, so the mode and the pair are written in the case where the
    // confirmation was asked for. The pair goes back to kelvin.
    if (GetTemperatureEditState(this) == 1) {
      temperaturAenderungsModus = d.m_temperaturModus;
      eigeneTemperaturen = CHzTemperaturPaar{d.m_eigene.supply + units::kKelvinAtZeroCelsius,
                                             d.m_eigene.ret + units::kKelvinAtZeroCelsius};
    }
    // The values go back as the dialog holds them, so a -1 is stored as not given and the station
    // keeps following a changed default.
    wasserinhalt = d.m_volumen;
    druckverlustStation = d.m_druckverlust;
    sollDifferenzdruck = d.m_sollwert;
    twwLeistung = d.m_leistung;
    kvStation = d.m_kv;
    twwVorlauftemperatur = d.m_vorlauf;
    twwRuecklauftemperatur = d.m_ruecklauf;
    verlustModus = d.m_verlustModus;
    // Station data is written through the pointer here, so the mode reaches that record and not
    // just this station.
    if (stationsDaten) stationsDaten->schaltung = d.m_betriebsart;
    if (getSubType() == HZ_WOST_FBH_ZWEI_KREISE || getSubType() == HZ_WOST_FBH) {
      auslegungswerte.anzahl = d.m_kreise;
      auslegungswerte.auslegungsleistung = d.m_fbhLeistung;
      auslegungswerte.massenstrom = d.m_fbhMassenstrom;
      auslegungswerte.druckverlust = d.m_fbhDruckverlust;
      auslegungswerte.reserve = d.m_fbhVolumen;
    }
    // Without a new choice the pump, its curve and its set points stay untouched.
    if (d.m_pumpeGewaehlt) {
      // Another pump: the design's curves and set points mean nothing for it.
      pumpe = d.m_pumpe;
      pumpeKennlinie = pumpeKennlinieVorgabe = -1;
      pumpeSollwert = pumpeVorgabeSollwert = -1.0;
      pumpeKennlinieVorgegeben = pumpeRegelArt = 0;
      // Must follow the assignment, since it writes out the new pump. Without an id there is no
      // element to store it under, and the step is left out.
      if (!getId().IsEmpty()) StoreElementStringVariable(getId(), L"PUMPENDATEN_WOST_HZ", pumpe.write(true));
    }
  };
  const INT_PTR result = RunBauteilDialog(*this, d, copyIn, copyBack);
  // Labels are refreshed after OK and only once the configuration's netState is above 1; a missing
  // configuration skips it.
  if (result == IDOK)
    if (const CHzKonfiguration* config = GetHzKonfiguration(); config && config->netState > 1) updateLabels(CString());
  return result;
}

// ---- the fresh-water station

namespace {

// Six entries, as WostResetPictures requires; position i here belongs to m_resets[i].
constexpr UINT kFriwaResets[6] = {HzFriwaStationDlg::IDC_LEISTUNG_RESET, HzFriwaStationDlg::IDC_RUECKLAUF_RESET,
                                  HzFriwaStationDlg::IDC_VORLAUF_RESET,  HzFriwaStationDlg::IDC_VERLUST_RESET,
                                  HzFriwaStationDlg::IDC_VOLUMEN_RESET,  HzFriwaStationDlg::IDC_SOLLWERT_RESET};

CDialogTemplate FriwaTemplate() {
  using F = HzFriwaStationDlg;
  constexpr int w = 270;
  CDialogTemplate t(F::IDD, L"Dezentrale Frischwasserstation", w, 206);
  CBauteilDialog::AddNameRow(t, 7, w);
  // The technical group runs from 84 to 166. Its rows end at 84 + 79 = 163, so 82 units are enough
  // here, where no circuit row follows.
  AddWostValueRows(t, 24, w, 84, 82);
  t.PushButton(F::IDC_PUMPE, L"Pumpe", CRect(7, 172, 67, 186));
  CBauteilDialog::AddButtons(t, w, 186, false);
  return t;
}

}  // namespace

// Holds a plain pointer to the outlet, which must outlive the dialog; the methods below use it
// without a null check.
HzFriwaStationDlg::HzFriwaStationDlg(HzStrangausgang* outlet, CWnd* parent)
    : CBauteilDialog(IDD, outlet, IDD, parent), m_outlet(outlet) {
  SetTemplate(FriwaTemplate());
}

bool HzFriwaStationDlg::hasAdjustableRange() const {
  return HasStationAdjustableControllerRange(m_outlet->getStationsDaten());
}

BOOL HzFriwaStationDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  WostFonts(this, m_normal, m_bold);
  WostResetPictures(this, m_resets, kFriwaResets);
  // The pump button appears only when the outlet has station data and a pump already, so the
  // dialog can replace a pump but not add one.
  WostShow(this, IDC_PUMPE, m_outlet->getStationsDaten() && m_outlet->pumpe.hasPumpe());
  UpdateData(FALSE);
  return TRUE;
}

// Works like the apartment station's exchange with the same rows and defaults, but marks a value
// as not given in two ways: 0 for heat rate, water content and loss, -1 for the temperatures, kv
// and set value.
void HzFriwaStationDlg::DoDataExchange(CDataExchange* pDX) {
  using D = HzFlatstationDlg;
  CBauteilDialog::DoDataExchange(pDX);
  const WOHNUNGSSTATION_DATEN* data = m_outlet->getStationsDaten();
  const bool adjustable = hasAdjustableRange();
  const double setLo = adjustable ? data->hzDpSekMin : 0.0, setHi = adjustable ? data->hzDpSekMax : 1e7;
  if (!pDX->m_bSaveAndValidate) {
    WostValues v;
    // The heat rate, water content and loss count as given above 0.
    v.heat = RoundToDecimals(m_leistung > 0.0 ? m_leistung : D::DefaultHeat(), 0);
    v.volume = RoundToDecimals(m_volumen > 0.0 ? m_volumen : D::DefaultVolume(), 1);
    v.loss = RoundToDecimals(m_druckverlust > 0.0 ? m_druckverlust : D::DefaultPressureLoss(), 0);
    v.ret = WostShown(m_ruecklauf, D::DefaultReturn(), 0);
    v.supply = WostShown(m_vorlauf, D::DefaultSupply(), 0);
    v.kv = WostShown(m_kv, D::DefaultKv(), 3);
    v.set = WostShown(m_sollwert, D::DefaultSetValue(), 0);
    int radio = m_verlustModus >= 0 ? m_verlustModus : D::DefaultLossMode();
    DDX_Radio(pDX, IDC_MODUS_DRUCK, radio);
    WostExchange(pDX, v, setLo, setHi);
    WostShowSetting(this, adjustable, m_outlet->einstellKurven[0], v.set);
    showStates();
    return;
  }
  WostValues v;
  WostExchange(pDX, v, setLo, setHi);
  // A value equal to the default is not given (0 for the heat rate, water content and loss).
  m_leistung = std::max(WostTaken(v.heat, D::DefaultHeat(), 0), 0.0);
  m_druckverlust = std::max(WostTaken(v.loss, D::DefaultPressureLoss(), 0), 0.0);
  m_volumen = std::max(WostTaken(v.volume, D::DefaultVolume(), 1), 0.0);
  m_sollwert = WostTaken(v.set, D::DefaultSetValue(), 0);
  m_kv = WostTaken(v.kv, D::DefaultKv(), 3);
  m_vorlauf = WostTaken(v.supply, D::DefaultSupply(), 0);
  m_ruecklauf = WostTaken(v.ret, D::DefaultReturn(), 0);
}

// Mirrors the apartment station's states with this dialog's marks, so heat rate, water content and
// loss are bold from above 0 and not from 0.
void HzFriwaStationDlg::showStates() {
  const bool data = m_outlet->getStationsDaten() != nullptr;
  const int mode = m_verlustModus >= 0 ? m_verlustModus : HzFlatstationDlg::DefaultLossMode();
  const auto font = [this](UINT id, bool given) {
    if (CWnd* c = GetDlgItem(static_cast<int>(id))) c->SetFont(given ? &m_bold : &m_normal);
  };
  const bool lossGiven = m_druckverlust > 0.0 || m_kv > 0.0 || m_verlustModus >= 0;
  font(IDC_LEISTUNG, m_leistung > 0.0);
  font(IDC_RUECKLAUF, m_ruecklauf >= 0.0);
  font(IDC_VORLAUF, m_vorlauf >= 0.0);
  font(IDC_DRUCKVERLUST, lossGiven);
  font(IDC_KV, lossGiven);
  font(IDC_VOLUMEN, m_volumen > 0.0);
  font(IDC_SOLLWERT, m_sollwert >= 0.0);
  if (data) {
    for (UINT id : kFriwaResets) WostEnable(this, id, false);
    for (UINT id : {IDC_LEISTUNG, IDC_RUECKLAUF, IDC_VORLAUF, IDC_DRUCKVERLUST, IDC_KV, IDC_VOLUMEN, IDC_MODUS_DRUCK,
                    IDC_MODUS_KV})
      WostEnable(this, id, false);
  } else {
    WostEnable(this, IDC_DRUCKVERLUST, mode == 0);
    WostEnable(this, IDC_KV, mode == 1);
    WostEnable(this, IDC_LEISTUNG_RESET, m_leistung > 0.0);
    WostEnable(this, IDC_RUECKLAUF_RESET, m_ruecklauf > 0.0);
    WostEnable(this, IDC_VORLAUF_RESET, m_vorlauf > 0.0);
    WostEnable(this, IDC_VOLUMEN_RESET, m_volumen > 0.0);
    WostEnable(this, IDC_VERLUST_RESET, m_druckverlust > 0.0 || m_verlustModus >= 0 || m_kv >= 0.0);
    WostEnable(this, IDC_SOLLWERT_RESET, m_sollwert >= 0.0);
  }
  // The set value is not in the list locked above, so this line alone decides: it can be edited
  // without station data or with an adjustable controller range.
  WostEnable(this, IDC_SOLLWERT, !data || hasAdjustableRange());
}

BOOL HzFriwaStationDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    // A reset first takes the other fields, and an invalid one stops it before anything is
    // cleared.
    const auto reset = [this](auto&& clear) {
      if (!UpdateData(TRUE)) return TRUE;
      clear();
      UpdateData(FALSE);
      return TRUE;
    };
    switch (id) {
      case IDC_LEISTUNG_RESET: return reset([this] { m_leistung = -1.0; });
      case IDC_RUECKLAUF_RESET: return reset([this] { m_ruecklauf = -1.0; });
      case IDC_VORLAUF_RESET: return reset([this] { m_vorlauf = -1.0; });
      // The water content is cleared to 0, the mark for not given that its display tests.
      case IDC_VOLUMEN_RESET: return reset([this] { m_volumen = 0.0; });
      case IDC_SOLLWERT_RESET: return reset([this] { m_sollwert = -1.0; });
      case IDC_VERLUST_RESET:
        return reset([this] {
          m_verlustModus = -1;
          m_druckverlust = m_kv = -1.0;
        });
      case IDC_MODUS_DRUCK:
      case IDC_MODUS_KV:
        m_verlustModus = id == IDC_MODUS_DRUCK ? 0 : 1;
        UpdateData(FALSE);
        return TRUE;
      case IDC_PUMPE: onPump(); return TRUE;
      default: break;
    }
  }
  return CBauteilDialog::OnCommand(wParam, lParam);
}

void HzFriwaStationDlg::onPump() {
  if (!UpdateData(TRUE)) return;
  // Uses the outlet's own section and pump head as the operating point and writes to the dialog's
  // copy; the outlet gets the pump in copyBack.
  if (WostChoosePump(this, m_outlet->getTeilstrecke(), m_outlet->pumpeFoerderhoehe, m_pumpe)) m_pumpeGewaehlt = true;
  UpdateData(FALSE);
}

void HzFriwaStationDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_closing = true;
  EndDialog(IDOK);
}

void HzFriwaStationDlg::OnCancel() {
  m_closing = true;
  CBauteilDialog::OnCancel();
}

// Opens the dialog for an outlet and copies in and back as the apartment station does, but without
// a temperature confirmation. The values come from three places: the outlet's heizwerte, its fws
// members and its own pressure loss data.
INT_PTR ShowFriwaStationDialog(HzStrangausgang& outlet, CWnd* parent) {
  HzFriwaStationDlg d(&outlet, parent);
  const auto copyIn = [&] {
    d.m_leistung = outlet.heizwerte.auslegungsleistung;
    d.m_vorlauf = outlet.fwsVorlauftemperatur;
    d.m_ruecklauf = outlet.fwsRuecklauftemperatur;
    d.m_kv = outlet.fwsKvWert;
    d.m_verlustModus = outlet.fwsVerlustModus;
    d.m_sollwert = outlet.getDiffPressureLoss();
    const double rho = outlet.getOwnDruckverlustDaten().density;
    // Mass flow divided by density gives the volume flow: 500 at a density of 1000 is 0.5. A
    // density of 0 or less gives a flow of 0 instead of a division by zero.
    const double v = rho > 0.0 ? outlet.getStationMassFlow() / rho : 0.0;
    // With a given kv the loss shown is calculated from it and the present flow; otherwise the
    // stored loss is shown.
    d.m_druckverlust =
        outlet.fwsKvWert > 0.0 ? CalcPressureLossFromKv(v, outlet.fwsKvWert, rho) : outlet.heizwerte.druckverlust;
    d.m_volumen = outlet.wasservolumen;
    d.m_pumpe = outlet.pumpe;
  };
  const auto copyBack = [&] {
    outlet.heizwerte.auslegungsleistung = d.m_leistung;
    outlet.wasservolumen = d.m_volumen;
    outlet.fwsVorlauftemperatur = d.m_vorlauf;
    outlet.fwsRuecklauftemperatur = d.m_ruecklauf;
    outlet.fwsKvWert = d.m_kv;
    outlet.fwsSollDifferenzdruck = d.m_sollwert;
    outlet.fwsVerlustModus = d.m_verlustModus;
    // Writes the dialog's loss, which may be the one calculated from the kv in copyIn, or 0 if it
    // equals the default.
    outlet.heizwerte.druckverlust = d.m_druckverlust;
    if (d.m_pumpeGewaehlt) {
      // Another pump: the design's curves and set points mean nothing for it.
      outlet.pumpe = d.m_pumpe;
      outlet.pumpeKennlinie = outlet.pumpeKennlinieVorgabe = -1;
      outlet.pumpeSollwert = outlet.pumpeVorgabeSollwert = -1.0;
      outlet.pumpeKennlinieVorgegeben = outlet.pumpeRegelArt = 0;
      // Written after the new pump has been assigned; an outlet without an id keeps the pump in
      // memory alone.
      if (!outlet.getId().IsEmpty())
        StoreElementStringVariable(outlet.getId(), L"PUMPENDATEN_WOST_HZ", outlet.pumpe.write(true));
    }
  };
  const INT_PTR result = RunBauteilDialog(outlet, d, copyIn, copyBack);
  if (result == IDOK)
    if (const CHzKonfiguration* config = GetHzKonfiguration(); config && config->netState > 1)
      outlet.updateLabels(CString());
  return result;
}
