// The drinking-water cooler: its cold-water temperatures, the heat-exchanger kv, its loss and
// circulation flow in the circulation calculation, technical data, records, element parameters,
// labels, material and bill of materials, the design check and the property dialog.
#include "netmodel/TwWasserkuehler.h"

#include <cmath>
#include <new>

#include <corebase/Units.h>
#include <corebase/vxAttribute.h>
#include <netcommon/UnitSettings.h>
#include <netframework/LabelInfo.h>
#include <netframework/UnitFactors.h>
#include <netframework/vxNetTecManager.h>

#include "ModuleText.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/Druckverluste.h"
#include "netmodel/TwRadiator.h"
#include "netmodel/TwWasserbereiter.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/WaterProperties.h"
#include "TwReportLevels.h"

namespace {

constexpr int kCalculated = 99;                                         // the answer of every calculate
constexpr double kKvDensity = 1000.0;                                   // kg/m³, the density of the kv formula
constexpr double kVariantLimit = 200.0;                                 // hPa, a size variant's loss at the design flow
constexpr double kMaxDialogValue = 1e10;                                // the dialog's upper bound of loss and flow
// Bounds of the dialog's temperature field, 0 to 90 °C, given in kelvin because the field's value
// is held in kelvin.
constexpr double kMinTemperature = units::kKelvinAtZeroCelsius;         // K, 0 °C
constexpr double kMaxTemperature = 90.0 + units::kKelvinAtZeroCelsius;  // K

}  // namespace

TwWasserkuehler::TwWasserkuehler(const CString& id, int32_t typeCode) : TwKatalogArmatur(id, typeCode, AT_KEIN) {}

vxNetBauteil* TwWasserkuehler::create(const CString& id) { return new (std::nothrow) TwWasserkuehler(id); }

// An own temperature applies to normal operation and disinfection alike. Without one the module
// settings supply a separate value for each case, and if there are no settings either, the
// negative "not set" mark itself is returned.
double TwWasserkuehler::getKaltwassertemperatur(bool disinfection) const {
  // Temperatures are in kelvin, so a real one is never negative and -1 can stand for "not set".
  if (m_kaltwassertemperatur >= 0.0) return m_kaltwassertemperatur;
  const C1988Config* settings = GetModuleSettings();
  if (!settings) return m_kaltwassertemperatur;
  return disinfection ? settings->coldCirculationTemperatureThermal : settings->coldCirculationTemperature;
}

// The kv is not stored but derived on each call from the entered pair, the loss in Pa at the
// reference flow in l/h, so it follows a change of either value. The flow goes in as m³/h: 720 l/h
// becomes 0.72.
double TwWasserkuehler::getKv() const {
  return KvAusDruckverlust(bezugsvolumenstrom * units::kCubicMetresPerLitre, waermetauscherDruckverlust, kKvDensity);
}

// Looks for the size variant by DN and by its loss at the design flow, which is turned from m³/s
// into m³/h here. getDimensionText and findMaterialProduct both ask this method, so the displayed
// DN and the product in the material come from the same choice.
CArmatur* TwWasserkuehler::findValveModel(int dn) const {
  return findVariant(dn, getLargerConnectionDn(), kVariantLimit, m_druckverlust.flow * units::kSecondsPerHour);
}

// With a circulation record the density belongs to the mean of inlet and outlet temperature: 20 °C
// in and 10 °C out gives the density at 15 °C. Without a record the cold-water temperature stands
// in.
double TwWasserkuehler::normalDensity() const {
  if (const CZirkErgebnis* record = getZirkErgebnis())
    return GetWasserDichte((record->normal.inletTemperature + record->normal.outletTemperature) / 2.0);
  return GetWasserDichte(getKaltwassertemperatur(false));
}

// ---- calculation

int32_t TwWasserkuehler::calculate() {
  // The loss is cleared first because the branch below is skipped when kv is zero; otherwise the
  // loss of the preceding run would remain.
  m_druckverlust.zeta = 0.0f;
  m_druckverlust.apparatusLoss1 = 0.0f;
  m_druckverlust.apparatusLoss2 = 0.0f;
  const double kv = getKv();
  if (kv > 0.0) {
    const double q = m_druckverlust.flow * units::kSecondsPerHour;
    // The product |q|·q instead of q² keeps the sign, so a reversed flow gives a negative loss.
    // With kv 2 and 1 m³/h the result is 1/4 bar, that is 25000 Pa.
    m_druckverlust.apparatusLoss1 = static_cast<float>(std::fabs(q) * q * units::kPaPerBar / (kv * kv));
  }
  calculatePressureLoss();
  return kCalculated;
}

// The circulation side of the calculation: it fills the normal and the disinfection set of the
// record. A cooler without a record leaves here unchanged, so calculate can call it
// unconditionally.
void TwWasserkuehler::calculatePressureLoss() {
  CZirkErgebnis* record = getZirkErgebnis();
  if (!record) return;
  // The reset stands before the first write, so that it cannot touch the kv, mass flows and losses
  // entered below.
  record->resetForCalculationCase(GetCalculationCase());
  const double rhoN = normalDensity();
  const double rhoD =
      GetWasserDichte((record->disinfection.inletTemperature + record->disinfection.outletTemperature) / 2.0);
  const double kv = getKv();
  // The reference flow imposes the circulation flow, in both sets at the normal-operation density.
  const double massFlow = bezugsvolumenstrom * units::kCubicMetresPerLitre / units::kSecondsPerHour * rhoN;
  record->normal.kv = record->disinfection.kv = kv;
  record->normal.massFlow = record->disinfection.massFlow = massFlow;
  // Both sets share kv and mass flow; only the density differs, and through it the two losses.
  record->normal.apparatusLoss = GetKvDruckverlust(kv, rhoN, massFlow);
  record->disinfection.apparatusLoss = GetKvDruckverlust(kv, rhoD, massFlow);
}

// The base class computes first, then its outlet temperatures are replaced: the water leaves the
// cooler at the cold-water temperature, whatever the heat exchange along the component gave. The
// order matters, since the base call would otherwise have the last word.
CZirkErgebnis* TwWasserkuehler::calculateHeatLoss() {
  CZirkErgebnis* record = vxNetBauteil::calculateHeatLoss();
  if (!record) return nullptr;
  record->normal.outletTemperature = getKaltwassertemperatur(false);
  record->disinfection.outletTemperature = getKaltwassertemperatur(true);
  return record;
}

// The three checks are independent of each other. A cooler fresh from setDefaults has neither flow
// nor loss and therefore gets both errors at once; the wrong kind of line is only a warning.
void TwWasserkuehler::selectArmatur() {
  // The texts stand as given; the titles are translated.
  if (bezugsvolumenstrom <= 0.0)
    addValveReport(kReportError, kLevelFifth, Translate(L"Fehlende Zirkulationsvolumenstromangabe"),
                   L"Das Bauteil hat noch keine Zirkulationsvolumenstrom-Angaben. Eine Berechnung des Bauteils ohne "
                   L"diese Angabe führt zu einem falschen Ergebnis.",
                   true);
  if (waermetauscherDruckverlust <= 0.0)
    addValveReport(kReportError, kLevelFifth, Translate(L"Fehlende Druckverlustangabe"),
                   L"Das Bauteil hat noch keine Druckverlust-Angaben. Eine Berechnung des Bauteils ohne diese Angabe "
                   L"führt zu einem falschen Ergebnis.",
                   true);
  if (!isColdWaterCirculation())
    addValveReport(kReportWarning, kTwLevelDesignRule, Translate(L"Unzulässige Bauteilanordnung Wasserkühler"),
                   L"Das Bauteil ist für den Einsatz in Zirkulationsleitungen (kalt) vorgesehen.", true);
}

// ---- records, technical data, element parameters

bool TwWasserkuehler::readXData(vxDbXDataFiler& filer) {
  if (!TwKatalogArmatur::readXData(filer)) return false;
  BauteilValueReader own(filer);
  // A record without the cooler's values (written before they were kept) leaves the defaults.
  if (own.active()) own(zirkAnlagenName)(waermetauscherDruckverlust)(bezugsvolumenstrom)(m_kaltwassertemperatur);
  return true;
}

bool TwWasserkuehler::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!TwKatalogArmatur::writeBauteilXData(filer)) return false;
  BauteilValueWriter own(filer);
  if (!own.active()) return true;
  // The order must equal that in readXData. The last three values are plain numbers, so a swap
  // would not be noticed on reading but would exchange loss, flow and temperature.
  return own(zirkAnlagenName)(waermetauscherDruckverlust)(bezugsvolumenstrom)(m_kaltwassertemperatur).ok();
}

// The cooler's own values are emptied before the data set is read, so that nothing of a preceding
// one survives. No tag handler is passed, as the cooler has no tags of its own.
bool TwWasserkuehler::setTecData(vxNetTecData* tecData) {
  zirkAnlagenName.Empty();
  waermetauscherDruckverlust = bezugsvolumenstrom = 0.0;
  m_kaltwassertemperatur = -1.0;
  readTecArmatur(tecData, nullptr, false);
  return true;
}

// The base defaults come first, so that the permission to change the diameter, set afterwards,
// stays in force.
void TwWasserkuehler::setDefaults() {
  TwKatalogArmatur::setDefaults();
  setDiameterChange(true);
  zirkAnlagenName.Empty();
  waermetauscherDruckverlust = bezugsvolumenstrom = 0.0;
  m_kaltwassertemperatur = -1.0;
}

bool TwWasserkuehler::readParameterValues() {
  constexpr int kPressureCode = 19001;  // Pa
  constexpr int kCelsiusCode = 5002;    // °C
  constexpr int kMassFlowCode = 16001;  // kg/s
  // Zero means "not delivered" for these two, so a parameter of exactly 0 °C or 0 kg/s leaves the
  // stored value as it is. They need local variables because they arrive in other units than the
  // members hold.
  double celsius = 0.0, massFlow = 0.0;
  const bool taken =
      ReadParameterValues(getId(), {{L"VX_PW_PRESSURE_DIFFERENCE", kPressureCode, &waermetauscherDruckverlust},
                                    {L"VX_PW_TEMPERATURE_CIRC", kCelsiusCode, &celsius},
                                    {L"VX_PW_MASSFLOWRATE_PWH_C", kMassFlowCode, &massFlow}});
  // 10 °C is stored as 283.15 K. This has to precede the flow conversion below, because
  // normalDensity falls back on this temperature when there is no circulation record.
  if (celsius != 0.0) m_kaltwassertemperatur = celsius + units::kKelvinAtZeroCelsius;
  // The circulation mass flow is the reference flow (l/h) at the density of normal operation.
  if (massFlow != 0.0)
    bezugsvolumenstrom = massFlow / normalDensity() / units::kCubicMetresPerLitre * units::kSecondsPerHour;
  return taken;
}

// ---- names, dimension, material

CString TwWasserkuehler::getDisplayName() const { return vxNetBauteil::getDisplayName(); }

int32_t TwWasserkuehler::getDimensionText(CString& text) const {
  // Without articles in the data set no variant can be chosen: the base class supplies the text,
  // its returned number is dropped, and the DN of the first connection is the answer.
  if (tecArmatur.getCount() == 0) {
    TwKatalogArmatur::getDimensionText(text);  // the connection texts
    return connectionDims[0].DN;
  }
  text.Empty();
  const vxNetTeilstrecke* section = getTeilstrecke();
  // Without a section the search runs with DN 0. If no variant is found the method returns 0, and
  // the text stays empty in either case.
  const CArmatur* variant = findValveModel(section ? section->getDimension().DN : 0);
  return variant ? variant->m_nDN : 0;
}

CArmatur* TwWasserkuehler::findMaterialProduct() const {
  const vxNetTeilstrecke* section = getTeilstrecke();
  return findValveModel(section ? section->getDimension().DN : 0);
}

void TwWasserkuehler::determineMaterial(int) { determineValveMaterial(); }

bool TwWasserkuehler::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  // Without articles the neutral line ("1988") stands for the cooler; its own data-set name stays.
  return addValveBillOfMaterials(list, materialList, quantity, false);
}

// ---- labels

CString TwWasserkuehler::getLabelElementKey() const { return L"VX_PW_WATER_COOLER"; }

// The inner function handles only the cooler's own keys; its false reports that a key is not among
// them.
bool TwWasserkuehler::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    const CZirkErgebnis* record = getZirkErgebnis();
    if (IsLabelKey(a, L"VX_PW_PRESSURE_DIFFERENCE")) {
      // In a circulation line the loss at the imposed reference flow is shown, elsewhere the total
      // loss at the design flow. The two differ as soon as the flows do.
      const double loss =
          record && isCirculation() ? record->normal.apparatusLoss : m_druckverlust.getGesamtDruckverlust();
      SetLabelReal(a, loss, 19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_TEMPERATURE_CIRC")) {
      SetLabelReal(a, getKaltwassertemperatur(false) - units::kKelvinAtZeroCelsius, 5002, 1);
    } else if (IsLabelKey(a, L"VX_PW_DESIGN_HEATRATE")) {
      // The heat the cooler takes from its circulation: the water's heat flow from inlet to outlet.
      const bool inInstallation = record && FindZirkAnlageOfBauteil(*this);
      // The heat flow runs from the warmer inlet to the colder outlet, so its sign depends on the
      // direction; the label shows the amount. Outside a circulation installation it is 0.
      a.dblValue = inInstallation
                       ? std::fabs(GetWasserWaermestrom(record->normal.inletTemperature,
                                                        record->normal.outletTemperature, record->normal.massFlow))
                       : 0.0;
      a.valueType = 1;
    } else if (IsLabelKey(a, L"VX_PW_MASSFLOWRATE_PWH_C")) {
      SetLabelReal(a, record ? record->normal.massFlow : 0.0, 16001, 1);
    } else {
      return false;
    }
    return true;
  });
}

CLabelInfoArmaturList& TwWasserkuehler::getLabelElements() {
  static CLabelInfoArmaturList list;
  FillLabelTable(list, L"@Label-Element@Trinkwasserkühler (PWC-C)", BT_WASSERKUEHLER, {},
                 {{1, 4, L"VX_PW_PRESSURE_DIFFERENCE", L"@Label@Druckverlust"},
                  {1, 47, L"VX_PW_TEMPERATURE_CIRC", L"@Label@Temperatur"},
                  {1, 59, L"VX_PW_DESIGN_HEATRATE", L"@Label@Wärmestrom"},
                  {0, 44, L"VX_PW_MASSFLOWRATE_PWH_C", L"@Label@Massenstrom"}});
  return list;
}

// ---- dialog

INT_PTR TwWasserkuehler::showPropertiesDialog(CWnd* parent) {
  calculate();
  CWaermeuebertragerDlg dlg(this, parent);
  // The first function copies the cooler's values into the dialog, the second copies them back.
  // Both capture by reference and so may only run during this call.
  return RunBauteilDialog(
      *this, dlg,
      [&] {
        dlg.m_zirkName = zirkAnlagenName;
        dlg.m_druckverlust = waermetauscherDruckverlust;
        // The dialog works in l/s, the cooler in l/h: 720 l/h is shown as 0.2 l/s and multiplied
        // by 3600 again on the way back.
        dlg.m_bezugsstrom = bezugsvolumenstrom / units::kSecondsPerHour;
        // The raw member is passed, not the result of getKaltwassertemperatur, so that "not set"
        // stays distinguishable from a value that happens to equal the setting.
        dlg.m_temperatur.own = m_kaltwassertemperatur;
      },
      [&] {
        zirkAnlagenName = dlg.m_zirkName;
        waermetauscherDruckverlust = dlg.m_druckverlust;
        bezugsvolumenstrom = dlg.m_bezugsstrom * units::kSecondsPerHour;
        m_kaltwassertemperatur = dlg.m_temperatur.own;
      });
}

BEGIN_MESSAGE_MAP(CWaermeuebertragerDlg, CBauteilDialog)
ON_BN_CLICKED(CWaermeuebertragerDlg::IDC_TEMPERATUR_RESET, &CWaermeuebertragerDlg::onTemperaturReset)
ON_EN_KILLFOCUS(CWaermeuebertragerDlg::IDC_TEMPERATUR, &CWaermeuebertragerDlg::onRefresh)
ON_EN_KILLFOCUS(CWaermeuebertragerDlg::IDC_DRUCKVERLUST, &CWaermeuebertragerDlg::onRefresh)
ON_EN_KILLFOCUS(CWaermeuebertragerDlg::IDC_ZIRKNAME, &CWaermeuebertragerDlg::onRefresh)
ON_EN_KILLFOCUS(CWaermeuebertragerDlg::IDC_BEZUGSSTROM, &CWaermeuebertragerDlg::onRefresh)
END_MESSAGE_MAP()

CWaermeuebertragerDlg::CWaermeuebertragerDlg(TwWasserkuehler* cooler, CWnd* parent)
    : CBauteilDialog(IDD, cooler, 8156, parent), m_cooler(cooler) {
  m_temperatur.cold = true;
  constexpr int w = 280;
  // The template is built in code, and the right edge of the layout hangs on w: with 280 the OK
  // button spans 170 to 220 and the cancel button 223 to 273.
  CDialogTemplate t(IDD, L"Technische Daten", w, 124);
  AddNameRow(t, 7, w);
  t.LText(IDC_ZIRKNAME_LABEL, L"Bezeichnung Zirkulationsanlage", CRect(7, 26, 120, 36))
      .EditText(IDC_ZIRKNAME, CRect(124, 24, w - 7, 36), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"Kaltwassertemperatur", CRect(7, 44, 120, 54))
      .EditText(IDC_TEMPERATUR, CRect(124, 42, 200, 54), WS_BORDER | WS_TABSTOP)
      .LText(IDC_TEMPERATUR_UNIT, L"", CRect(204, 44, 230, 54), SS_NOTIFY)
      .PushButton(IDC_TEMPERATUR_RESET, L"", CRect(232, 42, 246, 54))
      .LText(IDC_DRUCKVERLUST_LABEL, L"Wärmetauscher-Druckverlust", CRect(7, 62, 120, 72))
      .EditText(IDC_DRUCKVERLUST, CRect(124, 60, 200, 72), WS_BORDER | WS_TABSTOP)
      .LText(IDC_DRUCKVERLUST_UNIT, L"", CRect(204, 62, w - 7, 72), SS_NOTIFY)
      .LText(IDC_BEZUGSSTROM_LABEL, L"bei Zirkulationsvolumenstrom", CRect(7, 80, 120, 90))
      .EditText(IDC_BEZUGSSTROM, CRect(124, 78, 200, 90), WS_BORDER | WS_TABSTOP)
      .LText(IDC_BEZUGSSTROM_UNIT, L"", CRect(204, 80, w - 7, 90), SS_NOTIFY)
      .DefPushButton(IDOK, L"OK", CRect(w - 110, 102, w - 60, 116))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(w - 57, 102, w - 7, 116));
  SetTemplate(t);
  setUnitLabels({IDC_TEMPERATUR_UNIT, IDC_DRUCKVERLUST_UNIT, IDC_BEZUGSSTROM_UNIT});
}

void CWaermeuebertragerDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_ZIRKNAME, m_zirkName);
  DDV_MaxChars(pDX, m_zirkName, 255);
  // The shown temperature is refreshed before it goes to the field, otherwise a reset would still
  // display the old number. When saving, the local copy receives the input and is handed to store
  // afterwards.
  if (!pDX->m_bSaveAndValidate) m_temperatur.load();
  double temperature = m_temperatur.shown;
  vxUnits::ddx(pDX, IDC_TEMPERATUR, temperature, usTemperatur_K(), IDC_TEMPERATUR_UNIT, kMinTemperature,
               kMaxTemperature);
  if (pDX->m_bSaveAndValidate) m_temperatur.store(temperature);
  vxUnits::ddx(pDX, IDC_DRUCKVERLUST, m_druckverlust, usFliessDruck_Pa(), IDC_DRUCKVERLUST_UNIT, 0.0, kMaxDialogValue);
  vxUnits::ddx(pDX, IDC_BEZUGSSTROM, m_bezugsstrom, usVolumenStrom_ls(), IDC_BEZUGSSTROM_UNIT, 0.0, kMaxDialogValue);
  if (!pDX->m_bSaveAndValidate) updateControls();
}

// The name of the circulation installation can be edited only where a circulation record exists.
// Bold type tells an own temperature from one taken from the settings.
void CWaermeuebertragerDlg::updateControls() {
  EnableControls(*this, IDC_ZIRKNAME, m_cooler && m_cooler->getZirkErgebnis());
  SetControlBold(*this, IDC_TEMPERATUR, m_temperatur.own >= 0.0);
}

// Only the mark is set here; UpdateData(FALSE) then runs DoDataExchange in the loading direction,
// which fetches the temperature to show and removes the bold type.
void CWaermeuebertragerDlg::onTemperaturReset() {
  m_temperatur.own = -1.0;
  UpdateData(FALSE);
}

void CWaermeuebertragerDlg::onRefresh() { RefreshDialogControls(*this); }
