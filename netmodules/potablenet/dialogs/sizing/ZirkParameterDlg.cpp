// The circulation settings dialog and its fill and write-back by the calculation dialog.
#include "dialogs/sizing/ZirkParameterDlg.h"

#include <afx/ui/controls.h>
#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/NetModule.h>
#include <netframework/UnitFactors.h>

#include <cmath>
#include <cwchar>

#include "ModuleText.h"
#include "netmodel/TwWasserbereiter.h"
#include "netmodel/TwWasserkuehler.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/DialogFocus.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/Standards.h"

namespace {
// Edits the circulation settings of the potable-water module for one installation.
// RunZirkParameterDialog copies the settings into the dialog's members, converting units on the
// way, runs the dialog and writes the members back after OK. Within the dialog, DoDataExchange
// carries values between members and controls, OnTaken runs it when a field is left or one of
// several boxes is clicked, and updateStates then adjusts which controls can be used. The slider
// and the DN list have handlers of their own, which write their members directly.
constexpr double kZpMaxTemperature = 1000.0;
constexpr double kZpMaxVelocity = 1000.0;
constexpr double kZpMaxValveLoss = 100000.0;  // Pa
constexpr double kZpMaxRValue = 1000000.0;
// The choices of the DN list; OnInitDialog also stores them as item data, from which OnInlinerDn
// reads the number.
constexpr int kZpInlinerDns[] = {25, 32, 40, 50};

// Without a CAD connection the feature counts as switched off, which hides its controls in
// updateStates.
bool ZpBeta(const wchar_t* name) {
  CADWrapper* cad = CadInterface::Get();
  return cad && cad->isBetaFeatureEnabled(name) != 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(vxZirkParameter, CDialogExt)
ON_EN_KILLFOCUS(vxZirkParameter::IDC_VMAX, &vxZirkParameter::OnTaken)
ON_EN_KILLFOCUS(vxZirkParameter::IDC_MINDN, &vxZirkParameter::OnTaken)
ON_EN_KILLFOCUS(vxZirkParameter::IDC_DT_TH, &vxZirkParameter::OnTaken)
ON_EN_KILLFOCUS(vxZirkParameter::IDC_TEMP_TH, &vxZirkParameter::OnTaken)
ON_EN_KILLFOCUS(vxZirkParameter::IDC_DT, &vxZirkParameter::OnTaken)
ON_EN_KILLFOCUS(vxZirkParameter::IDC_TEMP, &vxZirkParameter::OnTaken)
ON_EN_KILLFOCUS(vxZirkParameter::IDC_RMAX, &vxZirkParameter::OnTaken)
ON_BN_CLICKED(vxZirkParameter::IDC_INLINER, &vxZirkParameter::OnTaken)
ON_BN_CLICKED(vxZirkParameter::IDC_AUTOFLOW, &vxZirkParameter::OnTaken)
ON_BN_CLICKED(vxZirkParameter::IDC_RMAX_CHECK, &vxZirkParameter::OnTaken)
ON_CBN_SELCHANGE(vxZirkParameter::IDC_INLINER_DN, &vxZirkParameter::OnInlinerDn)
ON_CONTROL_RANGE(STN_CLICKED, vxZirkParameter::IDC_VINLINER_UNIT, vxZirkParameter::IDC_VALVE_DP_UNIT,
                 &vxZirkParameter::OnUnitLabel)
ON_CONTROL_RANGE(STN_CLICKED, vxZirkParameter::IDC_TEMP_UNIT, vxZirkParameter::IDC_TEMP_UNIT,
                 &vxZirkParameter::OnUnitLabel)
ON_CONTROL_RANGE(STN_CLICKED, vxZirkParameter::IDC_DT_UNIT, vxZirkParameter::IDC_MINDN_UNIT,
                 &vxZirkParameter::OnUnitLabel)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

vxZirkParameter::vxZirkParameter(CWnd* parent) : CDialogExt(IDD, parent) {
  constexpr int w = 300;
  CDialogTemplate t(IDD, L"Zirkulationsparameter", w, 262);
  // Builds one line of label, input and unit text. SS_NOTIFY is what makes a static text report
  // clicks; without it OnUnitLabel would not be reached.
  const auto row = [&](int y, const wchar_t* label, UINT edit, UINT unit) {
    t.LText(0, label, CRect(7, y + 2, 150, y + 10))
        .EditText(edit, CRect(152, y, 212, y + 12))
        .LText(unit, L"", CRect(215, y + 2, 260, y + 10), SS_NOTIFY);
  };
  t.GroupBox(0, L"Normalbetrieb", CRect(4, 2, w - 4, 34));
  row(10, L"Temperatur", IDC_TEMP, IDC_TEMP_UNIT);
  row(22, L"Max. Temperaturdifferenz", IDC_DT, IDC_DT_UNIT);
  t.GroupBox(0, L"Thermische Desinfektion", CRect(4, 36, w - 4, 68));
  row(44, L"Temperatur", IDC_TEMP_TH, IDC_TEMP_TH_UNIT);
  row(56, L"Max. Temperaturdifferenz", IDC_DT_TH, IDC_DT_TH_UNIT);
  row(74, L"Mindestnennweite", IDC_MINDN, IDC_MINDN_UNIT);
  row(88, L"Max. Geschwindigkeit", IDC_VMAX, IDC_VMAX_UNIT);
  t.AutoCheckBox(IDC_AUTOFLOW, L"Volumenstrom automatisch erhöhen, wenn kv(min) nicht ausreicht",
                 CRect(7, 104, w - 7, 114))
      .AutoCheckBox(IDC_BALANCE, L"Hydraulisch abgleichen", CRect(7, 117, w - 7, 127));
  t.LText(0, L"Max. Ventildruckverlust im ungünstigsten Fließweg", CRect(7, 132, 180, 140))
      .EditText(IDC_VALVE_DP, CRect(182, 130, 236, 142))
      .LText(IDC_VALVE_DP_UNIT, L"", CRect(239, 132, w - 7, 140), SS_NOTIFY);
  t.LText(IDC_ETA_TEXT, L"", CRect(7, 148, 120, 156)).Slider(IDC_ETA, CRect(122, 146, w - 7, 158));
  t.GroupBox(IDC_INLINER_GROUP, L"Innenliegende Zirkulation", CRect(4, 162, w - 4, 208))
      .AutoCheckBox(IDC_INLINER, L"berücksichtigen", CRect(10, 172, 150, 182));
  row(186, L"Max. Geschwindigkeit", IDC_VINLINER, IDC_VINLINER_UNIT);
  t.LText(IDC_INLINER_DN_LABEL, L"Max. Nennweite", CRect(155, 173, 210, 181))
      .ComboBox(IDC_INLINER_DN, CRect(212, 171, 260, 230));
  // This row is written out because it starts with a check box, and its unit is fixed text without
  // SS_NOTIFY, so it cannot be switched by a click.
  t.AutoCheckBox(IDC_RMAX_CHECK, L"Max. R-Wert", CRect(7, 214, 150, 224))
      .EditText(IDC_RMAX, CRect(152, 212, 212, 224))
      .LText(IDC_RMAX_UNIT, L"Pa/m", CRect(215, 214, 260, 222));
  t.DefPushButton(IDOK, L"OK", CRect(w - 120, 238, w - 65, 252))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(w - 62, 238, w - 7, 252));
  SetTemplate(t);
}

BOOL vxZirkParameter::OnInitDialog() {
  DialogEx_OnInitDialog(this, IDD << 16, GetModuleTranslationModule());
  // The base class runs the first exchange, which fills the controls from the members set by
  // RunZirkParameterDialog.
  CDialogExt::OnInitDialog();
  auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_ETA));
  slider->SetTicFreq(5);
  slider->SetRange(0, 100);
  // Set after the range, as a slider limits its position to the range in force. showRatio then
  // reads the position back into beimischgrad, so a stored value above 100 would become 100.
  slider->SetPos(beimischgrad);
  showRatio();
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_INLINER_DN));
  for (int dn : kZpInlinerDns) {
    CString text;
    text.Format(L"%d", dn);
    const int at = combo->AddString(text);
    // The DN is stored with the entry, so reading it back does not depend on the position or the
    // text.
    combo->SetItemData(at, dn);
    // A stored DN that is not among the choices leaves the list without a selection, and the
    // member keeps its value until the user picks an entry.
    if (dn == innenliegendMaxDn) combo->SetCurSel(at);
  }
  updateStates();
  return TRUE;
}

// Runs in both directions. The limits passed to vxUnits::ddx are the constants at the top, with
// zero as the lower bound throughout. The DN list is not part of the exchange; OnInlinerDn takes
// care of it.
void vxZirkParameter::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  vxUnits::ddx(pDX, IDC_TEMP, temperatur, usTemperatur_DegC(), IDC_TEMP_UNIT, 0.0, kZpMaxTemperature);
  vxUnits::ddx(pDX, IDC_DT, temperaturdifferenz, usTemperaturDifferenz_K(), IDC_DT_UNIT, 0.0, kZpMaxTemperature);
  vxUnits::ddx(pDX, IDC_TEMP_TH, temperaturDesinfektion, usTemperatur_DegC(), IDC_TEMP_TH_UNIT, 0.0, kZpMaxTemperature);
  vxUnits::ddx(pDX, IDC_DT_TH, differenzDesinfektion, usTemperaturDifferenz_K(), IDC_DT_TH_UNIT, 0.0,
               kZpMaxTemperature);
  // The smallest DN goes through its text: shown "%d", read back as a whole number.
  if (pDX->m_bSaveAndValidate) {
    CString text;
    GetDlgItemText(IDC_MINDN, text);
    text.Trim();
    wchar_t* end = nullptr;
    const long dn = std::wcstol(text.GetString(), &end, 10);
    // The number must make up the whole text: "32" is taken, "32 mm" and "2.5" stop at the first
    // other character and are refused, as is an empty field.
    if (text.IsEmpty() || (end && *end != L'\0')) {
      AfxMessageBox(::Translate(L"Bitte geben Sie eine ganze Zahl ein."), MB_ICONEXCLAMATION);
      // The field is named before Fail, so that the failed exchange can put the focus back on it.
      pDX->PrepareEditCtrl(IDC_MINDN);
      pDX->Fail();
      // On this path the fields further down are not read and keep their earlier values, while
      // those above have been taken already.
      return;
    }
    mindestnennweite = static_cast<int>(dn);
  } else {
    CString text;
    text.Format(L"%d", mindestnennweite);
    SetDlgItemText(IDC_MINDN, text);
    SetDlgItemText(IDC_MINDN_UNIT, vxUnits::getUnitLabel(usNormDurchmesser_DN()));
  }
  vxUnits::ddx(pDX, IDC_VMAX, maxGeschwindigkeit, usGeschwindigkeit_ms(), IDC_VMAX_UNIT, 0.0, kZpMaxVelocity);
  DDX_Check(pDX, IDC_AUTOFLOW, autoVolumenstrom);
  DDX_Check(pDX, IDC_BALANCE, abgleich);
  vxUnits::ddx(pDX, IDC_VALVE_DP, maxVentilverlust, usDruckVerlust_Pa(), IDC_VALVE_DP_UNIT, 0.0, kZpMaxValveLoss);
  DDX_Slider(pDX, IDC_ETA, beimischgrad);
  DDX_Check(pDX, IDC_INLINER, innenliegend);
  vxUnits::ddx(pDX, IDC_VINLINER, innenliegendGeschwindigkeit, usGeschwindigkeit_ms(), IDC_VINLINER_UNIT, 0.0,
               kZpMaxVelocity);
  DDX_Check(pDX, IDC_RMAX_CHECK, rWertBeachten);
  // Exchanged as a plain number without unit conversion, matching the fixed "Pa/m" beside the
  // field.
  DDX_Text(pDX, IDC_RMAX, maxRWert);
  // The range check has to follow its own DDX_Text directly, since it reports on the control
  // exchanged last.
  DDV_MinMaxDouble(pDX, maxRWert, 0.0, kZpMaxRValue);
}

// The slider leads and the member follows, so text and value agree after each scroll. A position
// of 45 gives a number padded to three places, " 45%".
void vxZirkParameter::showRatio() {
  auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_ETA));
  if (slider) beimischgrad = slider->GetPos();
  CString text;
  text.Format(::Translate(L"%s: %3d%%"), ::Translate(L"Beimischgrad").GetString(), beimischgrad);
  SetDlgItemText(IDC_ETA_TEXT, text);
}

// Works from the module profile, the calculation standard, the beta features and the check boxes,
// and can be repeated at will. OnInitDialog and OnTaken call it after the controls have been
// filled.
void vxZirkParameter::updateStates() {
  const bool disinfection = GetModuleProfile().thermalDisinfection != 0;
  // Read-only rather than disabled or hidden, so the disinfection values stay legible in a module
  // without that function.
  for (UINT id : {IDC_TEMP_TH, IDC_DT_TH}) static_cast<CEdit*>(GetDlgItem(id))->SetReadOnly(!disinfection);
  const C1988Config* settings = GetModuleSettings();
  // Without settings, or under another standard, the mixing ratio cannot be changed;
  // RunZirkParameterDialog leaves its setting alone in that case.
  const bool din300 = settings && settings->calculationStandard == kStdDin1988_300;
  GetDlgItem(IDC_ETA)->EnableWindow(din300);
  GetDlgItem(IDC_ETA_TEXT)->EnableWindow(din300);
  const bool inliner = GetModuleProfile().inlinerCirculation != 0;
  // The largest DN needs both the inliner function of the profile and its own beta feature; the
  // other inliner controls need the profile alone.
  const bool maxDn = inliner && ZpBeta(L"PAWSETO_QK");
  ShowWindows({IDC_INLINER, IDC_VINLINER, IDC_INLINER_GROUP, IDC_VINLINER_UNIT}, inliner ? SW_SHOW : SW_HIDE);
  ShowWindows({IDC_INLINER_DN_LABEL, IDC_INLINER_DN}, maxDn ? SW_SHOW : SW_HIDE);
  // Asks the control itself, so the result is right regardless of whether the box has been copied
  // to its member yet.
  const bool ticked = IsDlgButtonChecked(IDC_INLINER) == BST_CHECKED;
  GetDlgItem(IDC_VINLINER)->EnableWindow(ticked);
  GetDlgItem(IDC_INLINER_DN)->EnableWindow(ticked);
  const bool rValue = ZpBeta(L"GOMBLAFUST");
  ShowWindows({IDC_RMAX_CHECK, IDC_RMAX, IDC_RMAX_UNIT}, rValue ? SW_SHOW : SW_HIDE);
  GetDlgItem(IDC_RMAX)->EnableWindow(IsDlgButtonChecked(IDC_RMAX_CHECK) == BST_CHECKED);
}

// If the focus is on a closing button, nothing is read here, so leaving a half-filled field that
// way brings no message from this handler. A failed exchange also stops here, which keeps the
// typed text for correction.
void vxZirkParameter::OnTaken() {
  if (IsFocusOnCloseButton(this) || !UpdateData(TRUE)) return;
  // Writing the values back shows them as they were understood: "032" in the DN field becomes
  // "32".
  UpdateData(FALSE);
  updateStates();
}

void vxZirkParameter::OnInlinerDn() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_INLINER_DN));
  // GetCurSel is negative when nothing is selected; the member then stays as it is.
  if (combo->GetCurSel() >= 0) innenliegendMaxDn = static_cast<int>(combo->GetItemData(combo->GetCurSel()));
}

// The message map routes clicks here by ranges of ids, so the unit labels must keep ids within
// those ranges.
void vxZirkParameter::OnUnitLabel(UINT id) { CUnitDummyDialog::changeSettingOnLabelClick(this, id); }

void vxZirkParameter::OnHScroll(UINT, UINT, CScrollBar*) { showRatio(); }

// Returns the dialog's result, or IDCANCEL without opening it when there are no settings. Anything
// other than OK leaves settings, generator and drawing untouched.
INT_PTR RunZirkParameterDialog(CWnd* parent, vxZirkAnlage& installation) {
  C1988Config* settings = GetModuleSettings();
  if (!settings) return IDCANCEL;
  const bool hot = installation.isWarmwasserZirkulation();
  // A cast gives null when there is no generator or it is of the other kind; the temperature is
  // then taken from the settings.
  auto* heater = dynamic_cast<TwWassererwaermer*>(installation.getGenerator());
  auto* cooler = dynamic_cast<TwWasserkuehler*>(installation.getGenerator());
  const bool din300 = settings->calculationStandard == kStdDin1988_300;
  vxZirkParameter dlg(parent);
  // Hot and cold circulation have separate settings for drops and temperatures; `hot` picks the
  // set here and must pick the same one on the way back.
  dlg.temperaturdifferenz = hot ? settings->circulationDrop : settings->coldCirculationDrop;
  dlg.differenzDesinfektion = hot ? settings->circulationDropThermal : settings->coldCirculationDropThermal;
  double generator = hot ? (heater ? heater->getWarmwassertemperatur() : settings->hotWaterTemperature)
                         : (cooler ? cooler->getKaltwassertemperatur() : settings->coldCirculationTemperature);
  // Temperatures are kept in kelvin and edited in °C: 333.15 K appears as 60 °C. The differences
  // above need no shift, as a kelvin and a degree Celsius are the same step.
  dlg.temperatur = generator - units::kKelvinAtZeroCelsius;
  dlg.temperaturDesinfektion =
      (hot ? settings->hotWaterTemperatureThermal : settings->coldCirculationTemperatureThermal) -
      units::kKelvinAtZeroCelsius;
  dlg.mindestnennweite = settings->minCirculationDn;
  dlg.maxGeschwindigkeit = settings->circulationVelocity;
  // Outside DIN 1988-300 the ratio is shown as 0.
  dlg.beimischgrad = din300 ? settings->circulationEfficiency : 0;
  dlg.innenliegendGeschwindigkeit = settings->inlinerCirculationVelocity;
  dlg.innenliegend = settings->inlinerCirculation != 0;
  dlg.autoVolumenstrom = settings->autoCirculationFlow != 0;
  dlg.abgleich = settings->circulationBalancing != 0;
  // The setting is in hPa and the dialog works in Pa: 200 hPa becomes 20000 Pa, and the write-back
  // divides by the same factor.
  dlg.maxVentilverlust = settings->maxCirculationValveLoss * units::kPaPerHpa;
  dlg.innenliegendMaxDn = settings->inlinerMaxDn;
  dlg.rWertBeachten = settings->useCirculationPressureGradient != 0;
  dlg.maxRWert = settings->circulationPressureGradient;
  const INT_PTR result = dlg.DoModal();
  if (result != IDOK) return result;
  // The variable is reused for the edited temperature, now back in kelvin.
  generator = dlg.temperatur + units::kKelvinAtZeroCelsius;
  if (hot) {
    settings->circulationDrop = dlg.temperaturdifferenz;
    settings->circulationDropThermal = dlg.differenzDesinfektion;
    settings->hotWaterTemperatureThermal = dlg.temperaturDesinfektion + units::kKelvinAtZeroCelsius;
    if (heater) heater->setWarmwassertemperatur(generator);
  } else {
    settings->coldCirculationDrop = dlg.temperaturdifferenz;
    settings->coldCirculationDropThermal = dlg.differenzDesinfektion;
    settings->coldCirculationTemperatureThermal = dlg.temperaturDesinfektion + units::kKelvinAtZeroCelsius;
    settings->coldCirculationTemperature = generator;
  }
  settings->minCirculationDn = dlg.mindestnennweite;
  settings->circulationVelocity = dlg.maxGeschwindigkeit;
  // The mixing ratio is edited only under DIN 1988-300; elsewhere the dialog showed 0 and the
  // setting keeps its own value.
  if (din300) settings->circulationEfficiency = dlg.beimischgrad;
  settings->inlinerCirculationVelocity = dlg.innenliegendGeschwindigkeit;
  // Kept before the overwrite, because the network state below depends on whether the inliner
  // setting has changed.
  const int inlinerBefore = settings->inlinerCirculation;
  settings->inlinerCirculation = dlg.innenliegend ? 1 : 0;
  settings->autoCirculationFlow = dlg.autoVolumenstrom ? 1 : 0;
  settings->circulationBalancing = dlg.abgleich ? 1 : 0;
  settings->maxCirculationValveLoss = dlg.maxVentilverlust / units::kPaPerHpa;
  settings->inlinerMaxDn = dlg.innenliegendMaxDn;
  settings->useCirculationPressureGradient = dlg.rWertBeachten ? 1 : 0;
  settings->circulationPressureGradient = dlg.maxRWert;
  // Changing the inliner setting puts the network state to 1. Otherwise the state is lowered to 2
  // at most: 4 becomes 2, while 1 and 2 stay, so a state that is already lower is not raised by
  // this dialog.
  if (settings->inlinerCirculation != inlinerBefore)
    settings->networkState = 1;
  else if (settings->networkState > 2)
    settings->networkState = 2;
  // Comes last, so that the new network state is saved together with the settings.
  settings->saveToDrawing();
  return result;
}
