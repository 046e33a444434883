// The balancing valve's technical-data dialog.
#include "dialogs/components/ZStrangventilVDIDlg.h"

#include <afx/library.h>
#include <afx/ui/controls.h>
#include <corebase/StringFormat.h>
#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/ChartSetup.h>
#include <netframework/UnitFactors.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <vdiparts/ArmaturContainer.h>
#include <vdiparts/vdipartsWrapper.h>

#include <cfloat>
#include <cmath>
#include <cwchar>

#include "ModuleText.h"
#include "commands/ModuleCommands.h"
#include "netmodel/BauteilDialog.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetTexts.h"
#include "potablenet/ValveHelpers.h"

using vxVDIArmaturen::CEinstellungKurve;
using vxVDIArmaturen::vxArmatur;
using vxVDIArmaturen::vxArmaturDross;
using vxVDIArmaturen::vxArmaturenModell;
using vxVDIArmaturen::vxArmaturThermoDross;

namespace {
// In m³/h. The pressure-loss chart treats a curve point as the setting in force when its kv is at
// most this far away: for 0.630, a point at 0.6305 is drawn and one at 0.632 is not.
constexpr double kSvKvTolerance = 0.001;  // m³/h, a setting's curve drawn for the kv in force
// Intervals per parabola, so a curve has 41 points with both ends included.
constexpr int kSvCurveSteps = 40;
// In mbar. A kv value is the flow in m³/h that causes a loss of 1 bar, which fixes the scale of
// the quadratic loss law in drawDruckverlustKennlinie.
constexpr double kSvMbarAtKv = 1000.0;  // Δp at Q = kv
constexpr COLORREF kSvBlue = RGB(0, 0, 255);
constexpr COLORREF kSvGreen = RGB(0, 128, 0);
constexpr COLORREF kSvOrange = RGB(255, 128, 0);
constexpr COLORREF kSvLightBlue = RGB(0, 128, 255);
constexpr COLORREF kSvRed = RGB(255, 0, 0);

TwArmaturContainer& SvContainer() { return TwArmaturContainer::instance(); }

// "%6.3f" of a value, as the kv fields are first written.
CString SvKvText(double kv) {
  // Rounds to three decimals and pads on the left to six characters, so 1.23456 becomes " 1.235".
  // fillValues reads such texts back with SvNumber before converting units, so the fields show the
  // rounded value.
  CString text;
  text.Format(L"%6.3f", kv);
  return text;
}

// A number from its text (an empty or foreign text reads 0).
double SvNumber(CString text) {
  // Trimming removes the padding that the "%6.3f" and "%6.1f" formats leave. wcstod stops at the
  // first character that does not belong to the number, so a trailing unit would be ignored rather
  // than rejected.
  text.Trim();
  return text.IsEmpty() ? 0.0 : std::wcstod(text.GetString(), nullptr);
}

CString SvLabel(vxUnitSetting* unit) { return vxUnits::getUnitLabel(unit); }
CString SvShown(double value, vxUnitSetting* unit) { return vxUnits::base2TargetString(value, unit); }

void SvPoint(CChartCtrl& chart, int series, double x, double y, COLORREF colour, const CString& label = CString()) {
  const CDataPoint point(x, y, colour, label);
  chart.addDataPoint(&point, series);
}

// The tool object of the valve library, whose module is loaded only from the installation.
vdipartsWrapper* SvValveTool() {
  // Null comes back both when the library is not loaded and when it lacks the export. OnInfo
  // handles the two alike, with one message.
  HMODULE library = ValveLibraryModule();
  if (!library) return nullptr;
  auto get = reinterpret_cast<GetVdipartsInstanceFn>(::GetProcAddress(library, "getvdipartsInstance"));
  return get ? get() : nullptr;
}

}  // namespace

// Most handlers follow one pattern: UpdateData(TRUE) pulls the controls into the members, the
// handler changes m_armatur, m_dimension or m_einstellung, and refresh() searches the valve again
// and redraws everything. A range entry covers every id between its two ends, so the ids from
// IDC_KVMIN_UNIT to IDC_KVIST_UNIT must stay consecutive and hold nothing but kv unit labels.
BEGIN_MESSAGE_MAP(CZStrangventilVDIDlg, CDialogExt)
ON_EN_KILLFOCUS(CZStrangventilVDIDlg::IDC_NAME, &CZStrangventilVDIDlg::OnNameKillFocus)
ON_BN_CLICKED(CZStrangventilVDIDlg::IDC_RENAME, &CZStrangventilVDIDlg::OnRename)
ON_BN_CLICKED(CZStrangventilVDIDlg::IDC_STATISCH, &CZStrangventilVDIDlg::OnModus)
ON_BN_CLICKED(CZStrangventilVDIDlg::IDC_THERMOSTATISCH, &CZStrangventilVDIDlg::OnModus)
ON_BN_CLICKED(CZStrangventilVDIDlg::IDC_WAEHLEN, &CZStrangventilVDIDlg::OnWaehlen)
ON_BN_CLICKED(CZStrangventilVDIDlg::IDC_RESET, &CZStrangventilVDIDlg::OnReset)
ON_BN_CLICKED(CZStrangventilVDIDlg::IDC_INFO, &CZStrangventilVDIDlg::OnInfo)
ON_BN_CLICKED(CZStrangventilVDIDlg::IDC_DN_FEST, &CZStrangventilVDIDlg::OnDnFest)
ON_BN_CLICKED(CZStrangventilVDIDlg::IDC_SETTING_FEST, &CZStrangventilVDIDlg::OnSettingFest)
ON_CBN_SELENDOK(CZStrangventilVDIDlg::IDC_DN, &CZStrangventilVDIDlg::OnDnSelEndOk)
ON_CBN_SELENDOK(CZStrangventilVDIDlg::IDC_SETTINGS, &CZStrangventilVDIDlg::OnSettingSelEndOk)
ON_STN_CLICKED(CZStrangventilVDIDlg::IDC_SETTING_UNIT, &CZStrangventilVDIDlg::OnSettingUnit)
ON_CONTROL_RANGE(STN_CLICKED, CZStrangventilVDIDlg::IDC_KVMIN_UNIT, CZStrangventilVDIDlg::IDC_KVIST_UNIT,
                 &CZStrangventilVDIDlg::OnUnitLabel)
ON_CONTROL_RANGE(STN_CLICKED, CZStrangventilVDIDlg::IDC_FLOW_UNIT, CZStrangventilVDIDlg::IDC_FLOW_UNIT,
                 &CZStrangventilVDIDlg::OnUnitLabel)
ON_CONTROL_RANGE(STN_CLICKED, CZStrangventilVDIDlg::IDC_LOSS_UNIT, CZStrangventilVDIDlg::IDC_LOSS_UNIT,
                 &CZStrangventilVDIDlg::OnUnitLabel)
ON_CONTROL_RANGE(STN_CLICKED, CZStrangventilVDIDlg::IDC_TEMP_UNIT, CZStrangventilVDIDlg::IDC_TEMP_UNIT,
                 &CZStrangventilVDIDlg::OnUnitLabel)
ON_COMMAND(IDHELP, &CZStrangventilVDIDlg::OnHelp)
END_MESSAGE_MAP()

CZStrangventilVDIDlg::CZStrangventilVDIDlg(TwStrangventil* valve, CWnd* parent)
    : CDialogExt(IDD, parent), m_valve(valve) {
  // Dialog width in template units. The chart and the bottom buttons are placed from the right
  // edge by it, so widening the dialog stretches the chart and moves the buttons along.
  constexpr int w = 420;
  CDialogTemplate t(IDD, L"Technische Daten", w, 330);
  // Adds one row of caption, value and unit. The unit text needs SS_NOTIFY, because a static
  // control without it sends no STN_CLICKED and the unit menu would never open.
  const auto value = [&](int x, int y, const wchar_t* label, UINT id, UINT unit, const wchar_t* unitText) {
    t.LText(IDC_STATIC, label, CRect(x, y, x + 76, y + 10))
        .LText(id, L"-", CRect(x + 78, y, x + 124, y + 10))
        .LText(unit, unitText, CRect(x + 126, y, x + 160, y + 10), SS_NOTIFY);
  };
  t.LText(IDC_NAME_LABEL, L"Bezeichnung", CRect(7, 9, 60, 19))
      .EditText(IDC_NAME, CRect(62, 7, 180, 19), WS_BORDER | WS_TABSTOP)
      .PushButton(IDC_RENAME, L"", CRect(184, 7, 198, 19))
      .AutoRadioButton(IDC_STATISCH, L"statisches Strangregulierventil", CRect(7, 26, 200, 36), WS_GROUP)
      .AutoRadioButton(IDC_THERMOSTATISCH, L"thermostatisches Strangregulierventil", CRect(7, 38, 200, 48))
      .PushButton(IDC_WAEHLEN, L"Ventil wählen", CRect(7, 54, 67, 68))
      .PushButton(IDC_RESET, L"Zurücksetzen", CRect(70, 54, 130, 68))
      .PushButton(IDC_INFO, L"Info", CRect(133, 54, 193, 68))
      .LText(IDC_INFOTEXT, L"", CRect(7, 72, 200, 110));
  value(7, 114, L"Durchfluss:", IDC_FLOW, IDC_FLOW_UNIT, L"l/h");
  value(7, 126, L"Druckverlust:", IDC_LOSS, IDC_LOSS_UNIT, L"mbar");
  t.LText(IDC_STATIC, L"Dimension :", CRect(7, 140, 77, 150))
      .ComboBox(IDC_DN, CRect(79, 138, 140, 200))
      .AutoCheckBox(IDC_DN_FEST, L"fest", CRect(144, 140, 180, 150));
  value(7, 156, L"kv minimal :", IDC_KVMIN, IDC_KVMIN_UNIT, L"m³/h");
  value(7, 168, L"kv maximal :", IDC_KVMAX, IDC_KVMAX_UNIT, L"m³/h");
  value(7, 180, L"kv Soll :", IDC_KVSOLL, IDC_KVSOLL_UNIT, L"m³/h");
  value(7, 192, L"kv Ist :", IDC_KVIST, IDC_KVIST_UNIT, L"m³/h");
  value(7, 204, L"Einstellung :", IDC_SETTING, IDC_SETTING_UNIT, L"");
  value(7, 216, L"Temperatur am Ventil:", IDC_TEMP, IDC_TEMP_UNIT, L"°C");
  t.LText(IDC_SETTINGS_LABEL, L"Einstellung am Ventil:", CRect(7, 232, 90, 242))
      .ComboBox(IDC_SETTINGS, CRect(92, 230, 150, 300))
      .AutoCheckBox(IDC_SETTING_FEST, L"fest", CRect(154, 232, 190, 242))
      .LText(IDC_CHART, L"Static", CRect(206, 7, w - 7, 280))
      .PushButton(IDC_PRINT, L"", CRect(w - 26, 284, w - 7, 296))
      .DefPushButton(IDOK, L"OK", CRect(w - 120, 308, w - 65, 322))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(w - 62, 308, w - 7, 322));
  SetTemplate(t);
}

CZStrangventilVDIDlg::~CZStrangventilVDIDlg() = default;

CComboBox* CZStrangventilVDIDlg::dnCombo() { return static_cast<CComboBox*>(GetDlgItem(IDC_DN)); }

double CZStrangventilVDIDlg::meanTemperatureC() const {
  const CZirkErgebnis* results = m_valve ? m_valve->getZirkErgebnis() : nullptr;
  return results ? (results->normal.inletTemperature + results->normal.outletTemperature) / 2.0 -
                       units::kKelvinAtZeroCelsius
                 : 0.0;
}

BOOL CZStrangventilVDIDlg::OnInitDialog() {
  DialogEx_OnInitDialog(this, kHelpId, GetModuleTranslationModule());
  // The base class runs a first UpdateData(FALSE), so DoDataExchange, fillValues and updateDiagram
  // are entered before the settings combo is subclassed and before the chart exists. Their handle
  // and null checks are there for this pass.
  CDialogExt::OnInitDialog();
  if (!m_valve) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // From here on m_settingsCombo has a window handle, so the UpdateData(FALSE) further down is the
  // first pass that can fill the settings list.
  m_settingsCombo.SubclassDlgItem(IDC_SETTINGS, this);
  SetWindowText(Translate(L"Technische Daten"));
  m_toolTips = std::make_unique<vxToolTipCtrl>();  // an older one goes first
  if (m_toolTips->Create(this)) {
    const struct {
      UINT id;
      const wchar_t* title;
      const wchar_t* text;
    } tips[] = {
        {IDC_INFO, L"Armaturen Informationen", L"Kennlinien zu der ausgewählten Armaturenserie sichten"},
        {IDC_RESET, L"Armatur zurücksetzen",
         L"lokal festgesetzte Armaturenserie freigeben und\nwieder aus globaler Vorauswahl übernehmen"},
        {IDC_WAEHLEN, L"Armatur fest vorgeben", L"Armaturenserie an diesem Ventil fest vorgeben."},
    };
    for (const auto& tip : tips)
      m_toolTips->AddWindowToolEx(tip.id, VXTOOLTIPINFOEX(Translate(tip.title), Translate(tip.text)));
    m_toolTips->Activate(TRUE);
  }
  // The chart must be set up before updateDiagram, which returns without drawing while m_chart has
  // no window.
  SetupKennlinieDiagram(this, &m_chart);
  updateDiagram();
  m_printButton.attach(this, &m_chart, IDC_PRINT, 0);
  // The chart's caption names the valve's position: its section, else the network's for it.
  const vxNetTeilstrecke* section = m_valve->getTeilstrecke();
  if (!section && GetNetContainer()) section = GetNetContainer()->findTeilstreckeOf(m_valve);
  SetDiagramPositionText(DiagramPositionText(*m_valve, section));
  UpdateData(FALSE);
  // Runs after UpdateData(FALSE), since fillValues empties and refills the size list and would
  // drop an earlier selection. The first entry whose item data equals the stored size is selected,
  // and if none matches, the first entry of the list.
  CComboBox* dn = dnCombo();
  int at = -1;
  for (int i = 0; dn && i < dn->GetCount() && at < 0; ++i)
    if (static_cast<int>(dn->GetItemData(i)) == m_dimension.DN) at = i;
  if (dn && dn->GetCount() > 0) dn->SetCurSel(at >= 0 ? at : 0);
  return TRUE;
}

void CZStrangventilVDIDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  const bool save = pDX->m_bSaveAndValidate;
  // The fixed setting depends on the mode: a kv for the static valve, a temperature for the
  // thermostatic one. A value above 0 means "fixed", so the check box only mirrors it. It is not
  // read on saving; OnSettingFest changes the value instead.
  const double fest = m_modus == TwStrangventil::kModusKv ? m_einstellung.kvFest : m_einstellung.sollTemperatur2;
  if (!save) {
    CheckRadioButton(IDC_STATISCH, IDC_THERMOSTATISCH,
                     m_modus == TwStrangventil::kModusKv ? IDC_STATISCH : IDC_THERMOSTATISCH);
    CheckDlgButton(IDC_SETTING_FEST, fest > 0.0 ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_FLOW_UNIT, SvLabel(usVolumenStrom_ls()));
    SetDlgItemText(IDC_LOSS_UNIT, SvLabel(usDruckVerlust_Pa()));
    SetDlgItemText(IDC_TEMP_UNIT, SvLabel(usTemperatur_DegC()));
    for (UINT id : {IDC_KVMIN_UNIT, IDC_KVMAX_UNIT, IDC_KVSOLL_UNIT, IDC_KVIST_UNIT})
      SetDlgItemText(id, SvLabel(usDurchflusskoeffizient_m3h()));
    // Loading does more than copy members to controls: it repeats the valve search and redraws the
    // chart. Each UpdateData(FALSE) therefore may change m_armatur as well as the display.
    fillValues();
    updateDiagram();
  }
  DDX_Text(pDX, IDC_NAME, m_name);
  // On loading this sets the box; on saving DDX_Check overwrites it with the box's state, which is
  // copied to m_dimension.set below.
  int dnFest = m_dimension.set ? 1 : 0;
  DDX_Check(pDX, IDC_DN_FEST, dnFest);
  // A series fixed at this valve locks the mode and the choice of another valve until OnReset
  // releases it. The enabling runs in both directions of the exchange, so it is also brought up to
  // date when the controls are read.
  const bool local = m_armatur.nId >= 1 && m_armatur.nLokal != 0;
  EnableControls(*this, IDC_DN_FEST, m_armatur.nId >= 1 && m_armatur.nDN >= 1);
  EnableControls(*this, IDC_RESET, local);
  EnableControls(*this, {IDC_WAEHLEN, IDC_STATISCH, IDC_THERMOSTATISCH}, !local);
  if (save) {
    m_dimension.set = dnFest != 0;
    m_modus = IsDlgButtonChecked(IDC_STATISCH) == BST_CHECKED ? TwStrangventil::kModusKv
                                                              : TwStrangventil::kModusThermostatisch;
  }
}

double CZStrangventilVDIDlg::valveKvIst() const {
  // The search may move the valve's reference; the dialog works on copies, so it is put back.
  const ARMATUR ref = m_valve->armatur;
  const CStrangventilEinstellung setting = m_valve->einstellung;
  const double kv = m_valve->getKvEinstellung(true);
  m_valve->armatur = ref;
  m_valve->einstellung = setting;
  return kv;
}

void CZStrangventilVDIDlg::fillValues() {
  if (!m_valve) return;
  TwArmaturContainer& c = SvContainer();
  CComboBox* dn = dnCombo();
  // Both lists are emptied even if no valve is found later, so no sizes or settings of an earlier
  // valve remain selectable. Handlers must therefore read their selection before they call
  // refresh().
  if (dn) dn->ResetContent();
  if (m_settingsCombo.GetSafeHwnd()) m_settingsCombo.ResetContent();
  // A fixed kv takes precedence over the calculated target. With kvFest at -1 and kvSoll at 0.8
  // the search uses 0.8; with kvFest at 0.63 it uses 0.63.
  const double kv = m_einstellung.kvFest > 0.0 ? m_einstellung.kvFest : m_einstellung.kvSoll;
  const bool local = m_armatur.nId > 0 && m_armatur.nLokal != 0;
  CString info, kvMin, kvMax, kvSoll, kvIst, setting;
  const vxArmaturenModell* series = nullptr;
  // Lists the nominal sizes offered for m_armatur and selects the wanted one by its item data, not
  // by its text or position.
  const auto fillDns = [&](int selected) {
    std::vector<int> dns;
    c.getNennweitenFromArmatur(m_armatur, dns);
    FillDnComboBox(dn, dns);
    for (int i = 0; dn && i < dn->GetCount(); ++i)
      if (static_cast<int>(dn->GetItemData(i)) == selected) dn->SetCurSel(i);
  };
  // A negative limit means that the valve states none. Its text then stays empty, which SvNumber
  // reads as 0 further down. The target kv is shown as calculated, even when a fixed kv drives the
  // search.
  const auto limits = [&](const vxArmatur& valve) {
    if (valve.getKvMax() >= 0.0) kvMax = SvKvText(valve.getKvMax());
    if (valve.getKvMin() >= 0.0) kvMin = SvKvText(valve.getKvMin());
    kvSoll = SvKvText(m_einstellung.kvSoll);
  };
  bool found = false;
  // The search has to come before the model and valve lookups, as all of them work on m_armatur. A
  // locally fixed series is searched within the local choice, otherwise the global preselection
  // decides.
  if (m_modus == TwStrangventil::kModusKv) {
    if (local)
      c.findArmaturenEinstellung(kv, TwStrangventil::kModusKv, false, m_armatur);
    else
      c.findGlobalVariablenWiderstand(kv, TwStrangventil::kModusKv, m_armatur, true, false);
    series = c.getArmaturenModell(m_armatur);
    // The cast checks that the valve suits the mode. A reference leading to a valve of another
    // kind gives null and counts as "no valve", just like a series without valves.
    const auto* valve = dynamic_cast<const vxArmaturDross*>(c.getArmatur(m_armatur));
    if (series && series->getArmaturCount() > 0 && valve) {
      found = true;
      info.Format(L"%s %s\n%s", series->getManufacturer().GetString(), series->getModelType().GetString(),
                  series->getAusfuehrung(L", ").GetString());
      limits(*valve);
      kvIst = SvKvText(valveKvIst());
      // The container returns the setting as text, so it is parsed first and then converted to the
      // unit chosen for kv values.
      setting = SvShown(SvNumber(c.getEinstellung(m_armatur)), usDurchflusskoeffizient_m3h());
      SetDlgItemText(IDC_SETTING_UNIT, SvLabel(usDurchflusskoeffizient_m3h()));
      fillDns(m_dimension.DN);
      if (m_settingsCombo.GetSafeHwnd()) c.fillEinstellungsCombo(&m_settingsCombo, m_armatur, 0.0);
    }
  } else {
    double soll2 = -1.0;
    // Unlike the static search, this one also takes the mean and target temperatures, and
    // m_dimension.set tells it whether the size is fixed.
    if (local)
      c.findLocalThermoDrossel(kv, m_einstellung.mittelTemperatur, m_einstellung.sollTemperatur, m_armatur,
                               m_dimension.set);
    else
      c.findGlobalThermoDrossel(kv, m_einstellung.mittelTemperatur, m_einstellung.sollTemperatur, soll2, m_armatur,
                                m_dimension.set);
    series = c.getArmaturenModell(m_armatur);
    const auto* valve = dynamic_cast<const vxArmaturThermoDross*>(c.getArmatur(m_armatur));
    if (series && series->getArmaturCount() > 0 && valve) {
      found = true;
      info.Format(L"%s %s\n%s", series->getManufacturer().GetString(), series->getModelType().GetString(),
                  c.getAusfuehrung(m_armatur).GetString());
      limits(*valve);
      // The user's fixed temperature wins over the calculated one. The text step rounds it to one
      // decimal, so 57.26 is shown as 57.3, while the settings list is filled with the unrounded
      // value.
      const double ts =
          m_einstellung.sollTemperatur2 > 0.0 ? m_einstellung.sollTemperatur2 : m_einstellung.sollTemperatur;
      CString text;
      text.Format(L"%6.1f", ts);
      setting = SvShown(SvNumber(text), usTemperatur_DegC());
      SetDlgItemText(IDC_SETTING_UNIT, SvLabel(usTemperatur_DegC()));
      kvIst = SvKvText(m_valve->getThermoKv(meanTemperatureC(), -1));
      fillDns(m_armatur.nDN);
      if (m_settingsCombo.GetSafeHwnd()) c.fillEinstellungsCombo(&m_settingsCombo, m_armatur, ts);
    }
  }
  // Without a matching valve the kv texts are still empty and appear as 0, and both lists stay
  // empty.
  if (!found) {
    info = Translate(L"Kein Ventil gewählt!");
    setting.Empty();
  }
  SetDlgItemText(IDC_KVSOLL, SvShown(SvNumber(kvSoll), usDurchflusskoeffizient_m3h()));
  SetDlgItemText(IDC_KVIST, SvShown(SvNumber(kvIst), usDurchflusskoeffizient_m3h()));
  SetDlgItemText(IDC_KVMAX, SvShown(SvNumber(kvMax), usDurchflusskoeffizient_m3h()));
  SetDlgItemText(IDC_KVMIN, SvShown(SvNumber(kvMin), usDurchflusskoeffizient_m3h()));
  SetDlgItemText(IDC_SETTING, setting);
  SetDlgItemText(IDC_INFOTEXT, info);
  // The circulation results at the valve, normal operation.
  const CZirkErgebnis* results = m_valve->getZirkErgebnis();
  // The mean is passed in kelvin here, hence the kelvin setting; meanTemperatureC() would already
  // have subtracted the zero offset. Without results the three result fields are left blank
  // instead of showing 0, so "not calculated" can be told from a real zero.
  SetDlgItemText(
      IDC_TEMP,
      results ? SvShown((results->normal.inletTemperature + results->normal.outletTemperature) / 2.0, usTemperatur_K())
              : CString());
  SetDlgItemText(IDC_FLOW, results ? SvShown(results->getVolumenstrom() * 1000.0, usVolumenStrom_ls()) : CString());
  SetDlgItemText(IDC_LOSS, results ? SvShown(results->normal.valveLoss, usDruckVerlust_Pa()) : CString());
  EnableControls(*this, IDC_RESET, local && m_armatur.nId > 0);
  EnableControls(*this, IDC_INFO, series && series->getArmaturCount() > 0);
}

double CZStrangventilVDIDlg::sollTemperatur(const vxArmaturThermoDross& valve) {
  // A fixed temperature is limited to the regulator's range, and the limited value is written back
  // to m_einstellung. With a range of 50 to 60, a fixed 65 becomes 60 and stays so. Drawing the
  // chart or opening the info window can thus change the dialog's setting.
  if (m_einstellung.sollTemperatur2 > 0.0) {
    if (m_einstellung.sollTemperatur2 > valve.getReglerTempMax())
      m_einstellung.sollTemperatur2 = valve.getReglerTempMax();
    else if (m_einstellung.sollTemperatur2 < valve.getReglerTempMin())
      m_einstellung.sollTemperatur2 = valve.getReglerTempMin();
    return m_einstellung.sollTemperatur2;
  }
  // With no fixed value the valve looks up the temperature for the target kv and mean temperature.
  // If it sets nothing, -1 is returned, and the chart then draws no target curve because it asks
  // for ts > 0.
  double ts = -1.0;
  int next = -1;
  valve.findEinstelltemperatur(m_einstellung.kvSoll, m_einstellung.mittelTemperatur, ts, m_armatur.nEinstellung, next,
                               false);
  return ts;
}

void CZStrangventilVDIDlg::updateDiagram() {
  if (!m_valve || !m_chart.GetSafeHwnd()) return;
  const vxArmatur* valve = SvContainer().getArmatur(m_armatur);
  if (m_modus == TwStrangventil::kModusThermostatisch) {
    const auto* thermo = dynamic_cast<const vxArmaturThermoDross*>(valve);
    if (!thermo) return;
    const double ts = sollTemperatur(*thermo);
    drawRegelkennlinie(*thermo, ts, meanTemperatureC());
    return;
  }
  const auto* dross = dynamic_cast<const vxArmaturDross*>(valve);
  // Stays 0 if there is no valve or the index found lies outside the curve.
  // drawDruckverlustKennlinie then draws every setting instead of one.
  double kvs = 0.0;
  if (dross) {
    // The kv in force is replaced by the kv of the setting it maps to, so the chart shows a
    // setting the valve really has rather than the calculated value.
    const int i = RnArmaturContainer::findEinstellung(dross, m_valve->getKvEinstellung(false), false);
    if (i >= 0 && i < dross->m_kurveDross.getSize()) kvs = dross->m_kurveDross.getAt(i).y;
  }
  // Also called without a valve: the old drawing is then cleared and titled axes remain.
  drawDruckverlustKennlinie(dross, kvs);
}

// Draws kv over temperature. The valve's stored curves are thin and blue, each with a green line
// at its own setting. The curve for the target ts follows in thick orange, with a light blue line
// at ts and a red one at the actual temperature ta. Both temperatures arrive in °C and are
// converted just before plotting.
void CZStrangventilVDIDlg::drawRegelkennlinie(const vxArmaturThermoDross& valve, double ts, double ta) {
  vxUnitSetting* tUnit = usTemperatur_DegC();
  vxUnitSetting* kvUnit = usDurchflusskoeffizient_m3h();
  const CString tLabel = SvLabel(tUnit), kvLabel = SvLabel(kvUnit);
  const auto shown = [](double v, vxUnitSetting* unit) { return vxUnits::base2TargetVal(v, unit); };
  m_chart.purge();
  m_chart.setHeaderText(CHART_WINDOW_CENTER, Translate(L"Regelventil-Kennlinie"));
  m_chart.m_wndChart.setAxisText(X_AXIS, FormatText(Translate(L"Temperatur [1!%s]"), tLabel));
  m_chart.m_wndChart.setAxisText(Y_AXIS, FormatText(Translate(L"kv-Wert [1!%s]"), kvLabel));
  m_chart.setAxisFormatString(X_AXIS, L"%.1f");
  m_chart.setAxisFormatString(Y_AXIS, L"%.2f");
  // Converts each point to the chosen units before plotting, so that coordinates, labels and axis
  // titles agree.
  const auto curvePoints = [&](int series, const CEinstellungKurve& k, COLORREF colour) {
    for (int i = 0; i < k.getSize(); ++i) {
      const double t = shown(k.getAt(i).x, tUnit), kv = shown(k.getAt(i).y, kvUnit);
      CString label;
      label.Format(L"t = %.1f %s, kv = %.1f %s", t, tLabel.GetString(), kv, kvLabel.GetString());
      SvPoint(m_chart, series, t, kv, colour, label);
    }
  };
  // Draws a vertical line from the temperature axis up to the curve at t. getKv reports a
  // temperature without a kv as DBL_MAX; the line then shrinks to a point at 0 instead of blowing
  // up the scale.
  const auto mark = [&](int series, const CEinstellungKurve& k, double t, COLORREF colour) {
    const double kv = vxArmaturThermoDross::getKv(k, t);
    SvPoint(m_chart, series, shown(t, tUnit), 0.0, colour);
    SvPoint(m_chart, series, shown(t, tUnit), kv == DBL_MAX ? 0.0 : shown(kv, kvUnit), colour);
  };
  for (const CEinstellungKurve& k : valve.m_kurven) {
    // A curve carries its setting as text, here the temperature it is made for. The curve equal to
    // the target is skipped, as it is drawn after the loop in its own colours; the small tolerance
    // absorbs rounding in the parsed number.
    const double tc = _wtof(k.getEinstellung());
    if (ts > 0.0 && std::fabs(tc - ts) < 1e-6) continue;
    curvePoints(m_chart.addDataSeries(CString(), kSvBlue, 1, 0), k, kSvBlue);
    mark(m_chart.addDataSeries(CString(), kSvGreen, 1, 0), k, tc, kSvGreen);
  }
  const CEinstellungKurve* at = ts > 0.0 ? valve.getFunktion(ts, true) : nullptr;
  if (at) {
    const CString name = FormatText(Translate(L"Soll 1!%s 2!%s"), SvShown(ts, tUnit), tLabel);
    curvePoints(m_chart.addDataSeries(name, kSvOrange, 2, 0), *at, kSvOrange);
    mark(m_chart.addDataSeries(name, kSvLightBlue, 1, 0), *at, ts, kSvLightBlue);
    // Needs a known actual temperature: meanTemperatureC() gives 0 without results, and no red
    // line is drawn then.
    if (ta > 0.0)
      mark(m_chart.addDataSeries(FormatText(Translate(L"Ist 1!%s 2!%s"), SvShown(ta, tUnit), tLabel), kSvRed, 1, 0),
           *at, ta, kSvRed);
  }
  m_chart.refresh(TRUE);
  m_chart.updateAllWindows();
}

// Draws the loss over the flow for one setting if kvs is above 0, else for all settings of the
// valve. Only a single setting gets names for its curve and marker, so the full set is drawn
// unnamed.
void CZStrangventilVDIDlg::drawDruckverlustKennlinie(const vxArmaturDross* valve, double kvs) {
  vxUnitSetting* kvUnit = usDurchflusskoeffizient_m3h();
  vxUnitSetting* dpUnit = usDruckVerlust_Pa();
  const CString kvLabel = SvLabel(kvUnit), dpLabel = SvLabel(dpUnit);
  const CString qSymbol = GetFormelzeichen(3, nullptr, 0, false);
  const CString dpSymbol = GetFormelzeichen(2, nullptr, 2, false);
  m_chart.purge();
  m_chart.setHeaderText(CHART_WINDOW_CENTER, Translate(L"Druckverlust-Kennlinie"));
  m_chart.m_wndChart.setAxisText(X_AXIS, qSymbol + FormatText(L" [1!%s]", kvLabel));
  m_chart.m_wndChart.setAxisText(Y_AXIS, dpSymbol + FormatText(L" [1!%s]", dpLabel));
  m_chart.setAxisFormatString(X_AXIS, L"%.2f");
  m_chart.setAxisFormatString(Y_AXIS, L"%.1f");
  m_chart.m_wndChart.setUnitSetting(kvUnit, dpUnit);
  if (valve) {
    const CString settingText = SvShown(SvNumber(SvContainer().getEinstellung(m_armatur)), kvUnit);
    for (int i = 0; i < valve->m_kurveDross.getSize(); ++i) {
      const double kv = valve->m_kurveDross.getAt(i).y;
      if (kvs > 0.0 && std::fabs(kvs - kv) > kSvKvTolerance) continue;
      CString name;
      if (kvs > 0.0) {
        name = L"kv (Einst.) = " + settingText + L" " + kvLabel;
        // Compared exactly, which works when the maximum is one of the curve's own kv values; the
        // fully open setting is then named as such.
        if (kv == valve->getKvMax()) name += L" = " + Translate(L"offen");
      }
      const int series = m_chart.addDataSeries(name, kSvBlue, 1, 0);
      // The loss grows with the square of the flow, so ending at √1.5 times kv puts the top of
      // each curve at 1500 mbar. For kv = 2 the flow runs to about 2.45 in steps of about 0.061;
      // at a flow of 1 the loss is 250 mbar, at 2 it is 1000.
      const double qMax = std::sqrt(1.5) * kv;
      const double step = qMax / kSvCurveSteps;
      for (int s = 0; s <= kSvCurveSteps; ++s) {
        const double q = s * step;
        const double dp = kSvMbarAtKv * (q / kv) * (q / kv);
        CString label;
        label.Format(L"%s = %.2f %s, %s = %.1f %s", qSymbol.GetString(), q, kvLabel.GetString(), dpSymbol.GetString(),
                     dp, dpLabel.GetString());
        SvPoint(m_chart, series, q, dp, kSvBlue, label);
        if (step <= 0.0) break;
      }
      CString marker;
      if (kvs > 0.0) marker.Format(L"kv (minimal) = %s %s", SvShown(kv, kvUnit).GetString(), kvLabel.GetString());
      const int m = m_chart.addDataSeries(marker, kSvRed, 1, 0);
      // The vertical line at a flow equal to kv ends at 1000 mbar, exactly where the parabola
      // passes, so the kv can be read off the flow axis.
      SvPoint(m_chart, m, kv, 0.0, kSvRed);
      SvPoint(m_chart, m, kv, kSvMbarAtKv, kSvRed);
    }
  }
  m_chart.refresh(TRUE);
  m_chart.updateAllWindows();
}

// The order matters: fillValues settles which valve m_armatur refers to, updateDiagram draws that
// valve and may limit a fixed temperature, and UpdateData(FALSE) comes last so that the fields,
// check boxes and enabled buttons reflect the final state.
void CZStrangventilVDIDlg::refresh() {
  fillValues();
  updateDiagram();
  UpdateData(FALSE);
}

void CZStrangventilVDIDlg::OnNameKillFocus() { RefreshDialogControls(*this); }

void CZStrangventilVDIDlg::OnRename() {
  // Clears the name on the valve itself, not on a copy, then shows the display name the valve
  // reports without one. Text typed into the name field is overwritten.
  m_valve->setName(CString());
  m_name = m_valve->getDisplayName();
  UpdateData(FALSE);
}

void CZStrangventilVDIDlg::OnModus() {
  // Reads the newly chosen mode into m_modus; refresh then searches a valve of the other kind and
  // switches the chart type.
  UpdateData(TRUE);
  refresh();
}

void CZStrangventilVDIDlg::OnWaehlen() {
  if (!UpdateData(TRUE)) return;
  {
    // The guard lives only in this block, so it is released before refresh() runs.
    CDrawingInteractionGuard guard(this);
    // The selection works on a copy. m_armatur is replaced only if the choice was taken and names
    // a valid valve with a different id, so cancelling leaves it untouched.
    ARMATUR chosen = m_armatur;
    CADWrapper* cad = CadInterface::Get();
    const bool taken =
        SvContainer().selectLocalArmatur(cad ? cad->getMainWindow() : nullptr, m_modus, chosen, false, [] {
          if (C1988Config* settings = GetModuleSettings()) settings->saveValves();
        });
    if (taken && chosen.nId > 0 && chosen.nId != m_armatur.nId) m_armatur = chosen;
  }
  refresh();
}

void CZStrangventilVDIDlg::OnReset() {
  // Reading the controls comes first to keep other pending input. Clearing the id and the local
  // flag sends the next search back to the global preselection, and refresh unlocks the mode and
  // selection buttons.
  UpdateData(TRUE);
  m_armatur.nId = 0;
  m_armatur.nEinstellung = -1;
  m_armatur.nLokal = 0;
  refresh();
}

void CZStrangventilVDIDlg::OnDnSelEndOk() {
  if (!UpdateData(TRUE)) return;
  CComboBox* dn = dnCombo();
  const int sel = dn ? dn->GetCurSel() : -1;
  if (sel < 0) return;
  const int value = static_cast<int>(dn->GetItemData(sel));
  // Picking a size also fixes it, so the check box turns on by itself with the refresh. The size
  // goes into both members because fillValues preselects it from m_dimension in static mode and
  // from m_armatur in thermostatic mode.
  if (value >= 0) {
    m_dimension.DN = value;
    m_armatur.nDN = value;
    m_dimension.set = true;
  }
  refresh();
}

void CZStrangventilVDIDlg::OnDnFest() {
  UpdateData(TRUE);
  // Ticking the box fixes the size now selected in the list. On unticking, UpdateData has already
  // cleared m_dimension.set, and size 0 removes the size from the reference before the new search.
  if (IsDlgButtonChecked(IDC_DN_FEST) == BST_CHECKED) {
    CComboBox* dn = dnCombo();
    const int sel = dn ? dn->GetCurSel() : -1;
    if (sel < 0) return;
    m_dimension.DN = static_cast<int>(dn->GetItemData(sel));
    m_armatur.nDN = m_dimension.DN;
    m_dimension.set = true;
  } else {
    m_valve->festeDimension.set = false;  // the valve's own size is released at once
    m_armatur.nDN = 0;
  }
  refresh();
}

void CZStrangventilVDIDlg::OnSettingSelEndOk() {
  UpdateData(TRUE);
  double value = 0.0;
  const int sel = m_settingsCombo.GetCurSel();
  // Leaves everything unchanged without a selection or without a number behind the entry.
  if (sel < 0 || !m_settingsCombo.GetValue(sel, value)) return;
  if (m_modus == TwStrangventil::kModusThermostatisch) {
    m_einstellung.sollTemperatur2 = value;
  } else {
    m_einstellung.kvFest = value;
    // The list runs opposite to the valve's setting index: with 10 entries, the first one (0) is
    // setting 9 and the last one (9) is setting 0. Changing the list's order means changing this
    // here and in OnSettingFest.
    m_armatur.nEinstellung = m_settingsCombo.GetCount() - 1 - sel;
  }
  refresh();
}

void CZStrangventilVDIDlg::OnSettingFest() {
  UpdateData(TRUE);
  // A reference to the member that belongs to the current mode, so it must be bound after
  // UpdateData has read the mode. The toggle goes by the stored value, not by the box: a fixed
  // value is released with -1, otherwise the selected entry becomes fixed. With nothing selected
  // the value stays unfixed, and refresh unticks the box again.
  double& fest = m_modus == TwStrangventil::kModusThermostatisch ? m_einstellung.sollTemperatur2 : m_einstellung.kvFest;
  if (fest > 0.0) {
    fest = -1.0;
  } else {
    double value = 0.0;
    const int sel = m_settingsCombo.GetCurSel();
    if (sel >= 0 && m_settingsCombo.GetValue(sel, value)) {
      fest = value;
      if (m_modus == TwStrangventil::kModusKv) m_armatur.nEinstellung = m_settingsCombo.GetCount() - 1 - sel;
    }
  }
  refresh();
}

void CZStrangventilVDIDlg::OnSettingUnit() {
  // This field shows a kv or a temperature depending on the mode, so its menu must offer the
  // matching unit. A mode that is neither opens no menu.
  vxUnitSetting* unit = m_modus == TwStrangventil::kModusKv               ? usDurchflusskoeffizient_m3h()
                        : m_modus == TwStrangventil::kModusThermostatisch ? usTemperatur_DegC()
                                                                          : nullptr;
  if (!unit) return;
  CRect rect;
  if (CWnd* label = GetDlgItem(IDC_SETTING_UNIT)) label->GetWindowRect(&rect);
  if (vxUnits::doVxUnitContextMenu(unit, this, rect.CenterPoint(), 1)) refresh();
}

void CZStrangventilVDIDlg::OnUnitLabel(UINT id) {
  // The ids not tested by name are the four kv labels, which share one unit. A change made at one
  // of them therefore shows at all four after the refresh.
  vxUnitSetting* unit = id == IDC_FLOW_UNIT   ? usVolumenStrom_ls()
                        : id == IDC_LOSS_UNIT ? usDruckVerlust_Pa()
                        : id == IDC_TEMP_UNIT ? usTemperatur_DegC()
                                              : usDurchflusskoeffizient_m3h();
  CRect rect;
  if (CWnd* label = GetDlgItem(id)) label->GetWindowRect(&rect);
  if (vxUnits::doVxUnitContextMenu(unit, this, rect.CenterPoint(), 1)) refresh();
}

void CZStrangventilVDIDlg::OnInfo() {
  if (!UpdateData(TRUE)) return;
  vdipartsWrapper* tool = SvValveTool();
  if (!tool) {
    ShowModuleMessageBox(Translate(L"VDI-Modul konnte nicht geladen werden!"), MB_ICONINFORMATION, CString());
    return;
  }
  const vxArmaturenModell* series = SvContainer().getArmaturenModell(m_armatur);
  if (!series || series->getArmaturCount() <= 0) return;
  CDrawingInteractionGuard guard(this);
  const double mean = meanTemperatureC();
  // Stays 0 for a static valve, which has no target temperature. For a thermostatic one it comes
  // from sollTemperatur, the same source the chart uses, so both show the same target.
  double soll = 0.0;
  if (series->getArmaturenTyp() == AT_THERMOSTRANGVENTIL) {
    const auto* thermo = dynamic_cast<const vxArmaturThermoDross*>(SvContainer().getArmatur(m_armatur));
    if (!thermo) return;
    soll = sollTemperatur(*thermo);
  }
  CComboBox* dn = dnCombo();
  const int sel = dn ? dn->GetCurSel() : -1;
  // The size selected in the list has priority; without a selection the reference's own size is
  // used.
  const int size = sel >= 0 ? static_cast<int>(dn->GetItemData(sel)) : m_armatur.nDN;
  tool->showArmaturKennlinien(this, series, size, mean, soll);
  // Brings the fields up to date, since sollTemperatur may have limited the fixed temperature
  // above.
  UpdateData(FALSE);
}

void CZStrangventilVDIDlg::OnHelp() {
  if (CADWrapper* cad = CadInterface::Get()) cad->openHelpTopic(static_cast<int>(kHelpId));
}
