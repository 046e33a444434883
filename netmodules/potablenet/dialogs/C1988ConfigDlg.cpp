// The configuration dialog's controls and its standard switch.
#include "dialogs/C1988ConfigDlg.h"

#include <corebase/StringFormat.h>

#include "dialogs/demand/SnipFlowsDlg.h"
#include "demand/SnipGebaeude.h"
#include "dialogs/demand/FuMapDlg.h"
#include "dialogs/sizing/VxUnitsKonfigDlg.h"
#include "sizing/ZetaReferenz.h"

#include <cwchar>
#include <utility>
#include <vector>

#include <corebase/BetaCode.h>
#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/LayerDialog.h>
#include <netframework/UnitFactors.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/PfeilDlg.h>
#include <netframework/vxNetLayerGruppe.h>
#include <netframework/FormattedText.h>

#include "ModuleText.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/NetTexts.h"
#include "netmodel/vxNetContainer.h"

BEGIN_MESSAGE_MAP(C1988ConfigDlg, CDialogExt)
ON_CBN_SELCHANGE(C1988ConfigDlg::IDC_STANDARD, &C1988ConfigDlg::OnStandardChanged)
ON_CBN_SELCHANGE(C1988ConfigDlg::IDC_BUILDING_TYPE, &C1988ConfigDlg::OnBuildingTypeChanged)
ON_CBN_SELCHANGE(C1988ConfigDlg::IDC_TOTAL_USE, &C1988ConfigDlg::OnTotalUseChanged)
ON_CBN_SELCHANGE(C1988ConfigDlg::IDC_FRICTION_METHOD, &C1988ConfigDlg::OnFrictionMethodChanged)
ON_CBN_SELCHANGE(C1988ConfigDlg::IDC_EJECTION_METHOD, &C1988ConfigDlg::OnEjectionMethodChanged)
ON_BN_CLICKED(C1988ConfigDlg::IDC_RESET_VELOCITIES, &C1988ConfigDlg::ResetVelocities)
ON_BN_CLICKED(C1988ConfigDlg::IDC_EJECTION_ON, &C1988ConfigDlg::UpdateStandardControls)
ON_BN_CLICKED(C1988ConfigDlg::IDC_LENGTH_FACTOR_ON, &C1988ConfigDlg::OnFactorSwitched)
ON_BN_CLICKED(C1988ConfigDlg::IDC_HEIGHT_FACTOR_ON, &C1988ConfigDlg::OnFactorSwitched)
END_MESSAGE_MAP()

namespace {

constexpr double kHotWater = 333.15;                                          // K, after every switch
constexpr double kHotWaterSnip = 338.15;                                      // K
constexpr double kStaticPressure = 500000.0, kStaticPressureSnip = 450000.0;  // Pa
constexpr int kDarcyWeisbach = 0, kHazenWilliams = 1;
constexpr int kSnipNoFlowButtons = 7;      // the building type without the SP 30 flow buttons
constexpr int kSnipSpecialBuilding = 270;  // its values are the settings' own

UINT ResourceOfHost() {
  CADWrapper* cad = CadInterface::Get();
  return cad && cad->getHostKind() == HostKind::Editorless ? C1988ConfigDlg::IDD_HOST : C1988ConfigDlg::IDD_FULL;
}

// The controls of both resources; those of capture, layers, drawing kind, display settings and
// the group dimension only in the full one.
CDialogTemplate BuildTemplate(UINT resource) {
  using D = C1988ConfigDlg;
  const bool full = resource == D::IDD_FULL;
  // The host's form is 420 units wide; the full one has a column more on the right for its own
  // calculation switches.
  constexpr int w = 420;
  const int width = full ? 620 : w;
  CDialogTemplate t(resource, L"Konfiguration Trinkwasser", width, 390);
  int y = 7;
  if (full) {
    t.GroupBox(IDC_STATIC, L"Erfassung", CRect(7, y, width - 7, y + 74))
        .LText(IDC_STATIC, L"Suchradius", CRect(14, y + 12, 90, y + 22))
        .EditText(D::IDC_SEARCH_RADIUS, CRect(94, y + 10, 150, y + 22), WS_BORDER | WS_TABSTOP)
        .AutoCheckBox(D::IDC_CAPTURE_3D_LAYERS, L"Auch 3D-Layer erfassen", CRect(160, y + 12, 290, y + 22))
        .AutoCheckBox(D::IDC_CAPTURE_ALL, L"alle Bauteile erfassen", CRect(14, y + 26, 130, y + 36))
        .PushButton(D::IDC_CHOOSE_COMPONENTS, L"&Bauteile auswählen <", CRect(134, y + 24, 230, y + 36))
        .LText(D::IDC_COMPONENT_COUNT, L"Ausgabe Anz. Bauteile", CRect(234, y + 26, w - 14, y + 36))
        .AutoCheckBox(D::IDC_LENGTH_FACTOR_ON, L"Längenfaktor", CRect(14, y + 40, 90, y + 50))
        .EditText(D::IDC_LENGTH_FACTOR, CRect(94, y + 38, 150, y + 50), WS_BORDER | WS_TABSTOP)
        .AutoCheckBox(D::IDC_HEIGHT_FACTOR_ON, L"Höhenfaktor", CRect(160, y + 40, 236, y + 50))
        .EditText(D::IDC_HEIGHT_FACTOR, CRect(240, y + 38, 296, y + 50), WS_BORDER | WS_TABSTOP)
        .AutoCheckBox(D::IDC_MARK_WORST_PATH, L"ungünstigsten Fließweg markieren", CRect(14, y + 54, 160, y + 64))
        .AutoCheckBox(D::IDC_INNER_CIRCULATION, L"innenliegende Zirkulation berücksichtigen",
                      CRect(164, y + 54, w - 14, y + 64))
        .LText(IDC_STATIC, L"Zeichnungstyp", CRect(310, y + 12, 360, y + 22))
        .ComboBox(D::IDC_DRAWING_KIND, CRect(364, y + 10, w - 14, y + 60));
    y += 78;
    // The summaries ("<Automatische Auswahl>" or the layers chosen) in two lines under their buttons.
    t.GroupBox(IDC_STATIC, L"Layer", CRect(7, y, width - 7, y + 44))
        .PushButton(D::IDC_LAYERS_SYMBOLS, L"&Symbole...", CRect(14, y + 8, 70, y + 20))
        .PushButton(D::IDC_LAYERS_COLD, L"&Kaltwasser...", CRect(74, y + 8, 134, y + 20))
        .PushButton(D::IDC_LAYERS_HOT, L"&Warmwasser...", CRect(138, y + 8, 198, y + 20))
        .PushButton(D::IDC_LAYERS_MIXED, L"&Mischwasser...", CRect(202, y + 8, 262, y + 20))
        .PushButton(D::IDC_LAYERS_RING, L"&Ringleitungsschluss...", CRect(266, y + 8, 350, y + 20))
        .PushButton(D::IDC_LAYERS_CIRCULATION, L"&Zirkulation...", CRect(354, y + 8, 414, y + 20))
        .PushButton(D::IDC_LAYERS_TEXTS, L"&Texte...", CRect(418, y + 8, 468, y + 20))
        .PushButton(D::IDC_DISPLAY_SETTINGS, L"", CRect(472, y + 8, 484, y + 20))
        .LText(D::IDC_SUMMARY_SYMBOLS, L"", CRect(14, y + 22, 70, y + 40))
        .LText(D::IDC_SUMMARY_COLD, L"", CRect(74, y + 22, 134, y + 40))
        .LText(D::IDC_SUMMARY_HOT, L"", CRect(138, y + 22, 198, y + 40))
        .LText(D::IDC_SUMMARY_MIXED, L"", CRect(202, y + 22, 262, y + 40))
        .LText(D::IDC_SUMMARY_RING, L"", CRect(266, y + 22, 350, y + 40))
        .LText(D::IDC_SUMMARY_CIRCULATION, L"", CRect(354, y + 22, 414, y + 40))
        .LText(D::IDC_SUMMARY_TEXTS, L"", CRect(418, y + 22, 484, y + 40));
    y += 48;
  }
  t.GroupBox(IDC_STATIC, L"Berechnung", CRect(7, y, width - 7, y + 120))
      .LText(IDC_STATIC, L"Verfahren", CRect(14, y + 12, 90, y + 22))
      .ComboBox(D::IDC_STANDARD, CRect(94, y + 10, 230, y + 90))
      .LText(IDC_STATIC, L"Gebäudetyp", CRect(240, y + 12, 290, y + 22))
      .ComboBox(D::IDC_BUILDING_TYPE, CRect(294, y + 10, w - 14, y + 90))
      .PushButton(D::IDC_SNIP_FLOWS, L"...", CRect(w - 40, y + 24, w - 28, y + 36))
      .PushButton(D::IDC_SNIP_FLOW_TEMPLATES, L"+", CRect(w - 26, y + 24, w - 14, y + 36))
      .AutoCheckBox(D::IDC_SIZE_FALLING, L"Immer fallend dimensionieren", CRect(14, y + 26, 150, y + 36))
      .AutoCheckBox(D::IDC_CONSIDER_USAGE_UNITS, L"Nutzungseinheiten berücksichtigen", CRect(154, y + 26, 300, y + 36))
      .AutoCheckBox(D::IDC_MATERIAL_ALWAYS, L"Material bei jedem Rechnen ermitteln", CRect(14, y + 38, 150, y + 48))
      .AutoCheckBox(D::IDC_PIPE_BILL_PER_KIND, L"Rohrmaterial pro Leitungstyp ausgeben",
                    CRect(154, y + 38, 300, y + 48))
      .AutoCheckBox(D::IDC_SIZE_RING_LINES, L"Ringleitung dimensionieren", CRect(14, y + 50, 150, y + 60))
      .AutoCheckBox(D::IDC_MANUFACTURER_ZETA, L"", CRect(154, y + 50, 300, y + 60))
      .LText(IDC_STATIC, L"Temperatur (PWC)", CRect(14, y + 64, 120, y + 74))
      .EditText(D::IDC_COLD_TEMPERATURE, CRect(124, y + 62, 164, y + 74), WS_BORDER | WS_TABSTOP)
      .LText(D::IDC_COLD_TEMPERATURE_UNIT, L"", CRect(166, y + 64, 186, y + 74))
      .LText(IDC_STATIC, L"Mindestfließdruck-Toleranz", CRect(190, y + 64, 300, y + 74))
      .EditText(D::IDC_PMIN_TOLERANCE, CRect(304, y + 62, 360, y + 74), WS_BORDER | WS_TABSTOP)
      .LText(D::IDC_PMIN_TOLERANCE_UNIT, L"", CRect(364, y + 64, w - 14, y + 74))
      .LText(D::IDC_STATIC_PRESSURE_LABEL, L"Maximaler Ruhedruck", CRect(14, y + 78, 90, y + 88))
      .EditText(D::IDC_MAX_STATIC_PRESSURE, CRect(94, y + 76, 128, y + 88), WS_BORDER | WS_TABSTOP)
      .LText(D::IDC_MAX_STATIC_PRESSURE_UNIT, L"", CRect(130, y + 78, 152, y + 88))
      .LText(D::IDC_VOLUME_OR_PRESSURE_LABEL, L"Maximales Warmwasservolumen ohne Zirkulation",
             CRect(154, y + 78, 322, y + 88))
      .EditText(D::IDC_VOLUME_OR_PRESSURE, CRect(324, y + 76, 380, y + 88), WS_BORDER | WS_TABSTOP)
      .LText(D::IDC_VOLUME_OR_PRESSURE_UNIT, L"", CRect(384, y + 78, w - 14, y + 88))
      .LText(D::IDC_MAX_COLD_VOLUME_LABEL, L"Maximales Kaltwasservolumen für Einzelanschlussleitungen",
             CRect(14, y + 92, 240, y + 102))
      .EditText(D::IDC_MAX_COLD_VOLUME, CRect(244, y + 90, 300, y + 102), WS_BORDER | WS_TABSTOP)
      .LText(D::IDC_MAX_COLD_VOLUME_UNIT, L"", CRect(304, y + 92, 340, y + 102))
      .LText(D::IDC_FLAT_SURCHARGE_LABEL, L"Pauschaler Anteil für Form- und Verbindungsstücke",
             CRect(14, y + 106, 240, y + 116))
      .EditText(D::IDC_FLAT_SURCHARGE, CRect(244, y + 104, 300, y + 116), WS_BORDER | WS_TABSTOP)
      .LText(D::IDC_FLAT_SURCHARGE_UNIT, L"%", CRect(304, y + 106, 320, y + 116));
  if (full) {
    // The full form's own switches in the column on the right.
    constexpr int x = w;
    t.AutoCheckBox(D::IDC_APARTMENT_STATION_FLOW, L"Wohnungsstation: Auslegungsdurchfluss verwenden",
                   CRect(x, y + 12, width - 14, y + 22))
        .AutoCheckBox(D::IDC_ROOM_BOOK, L"Raumbuchdaten sammeln", CRect(x, y + 26, width - 14, y + 36))
        .AutoCheckBox(D::IDC_REVIT_GROUP_DIMENSION, L"Dimension einer Revitgruppe übernehmen",
                      CRect(x, y + 38, width - 14, y + 48))
        .LText(IDC_STATIC, L"Druckverlustberechnung\nnach", CRect(x, y + 52, x + 90, y + 70))
        .ComboBox(D::IDC_FRICTION_METHOD, CRect(x + 94, y + 54, width - 14, y + 110))
        .LText(D::IDC_TOTAL_USE_LABEL, L"Gesamtnutzung", CRect(x, y + 78, x + 90, y + 88))
        .ComboBox(D::IDC_TOTAL_USE, CRect(x + 94, y + 76, width - 14, y + 130));
  }
  y += 124;
  t.GroupBox(IDC_STATIC, L"Maximale Fließgeschwindigkeiten", CRect(7, y, width - 7, y + 80));
  const UINT velocity[] = {D::IDC_VMAX1, D::IDC_VMAX2, D::IDC_VMAX3, D::IDC_VMAXD, D::IDC_VMAXFLEX};
  for (int i = 0; i < 5; ++i)
    t.LText(D::IDC_GROUP_LABEL1 + static_cast<UINT>(i), L"", CRect(14, y + 12 + 12 * i, 200, y + 22 + 12 * i))
        .EditText(velocity[i], CRect(204, y + 10 + 12 * i, 260, y + 22 + 12 * i), WS_BORDER | WS_TABSTOP)
        .LText(D::IDC_VMAX_UNIT1 + static_cast<UINT>(i), L"", CRect(264, y + 12 + 12 * i, 294, y + 22 + 12 * i));
  t.PushButton(D::IDC_RESET_VELOCITIES, L"zurücksetzen", CRect(300, y + 10, 360, y + 22));
  y += 84;
  t.GroupBox(IDC_STATIC, L"Ausstoßzeit", CRect(7, y, width - 7, y + 40))
      .AutoCheckBox(D::IDC_EJECTION_ON, L"Ausstoßzeit berechnen", CRect(14, y + 12, 110, y + 22))
      .ComboBox(D::IDC_EJECTION_METHOD, CRect(114, y + 10, 300, y + 70))
      .LText(D::IDC_TEST_TEMPERATURE_LABEL, L"Prüftemperatur", CRect(14, y + 26, 70, y + 36))
      .EditText(D::IDC_TEST_TEMPERATURE, CRect(74, y + 24, 120, y + 36), WS_BORDER | WS_TABSTOP)
      .LText(D::IDC_TEST_TEMPERATURE_UNIT, L"°C", CRect(124, y + 26, 140, y + 36))
      .LText(D::IDC_TEST_TIME_LABEL, L"Prüfzeit", CRect(150, y + 26, 190, y + 36))
      .EditText(D::IDC_TEST_TIME, CRect(194, y + 24, 240, y + 36), WS_BORDER | WS_TABSTOP)
      .LText(D::IDC_TEST_TIME_UNIT, L"s", CRect(244, y + 26, 260, y + 36));
  y += 46;
  t.DefPushButton(IDOK, L"OK", CRect(width - 180, y, width - 130, y + 14))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(width - 124, y, width - 74, y + 14))
      .PushButton(D::IDC_HELP_BUTTON, L"Hilfe", CRect(width - 68, y, width - 14, y + 14))
      .PushButton(D::IDC_UNITS, L"Einheiten", CRect(7, y, 60, y + 14))
      .PushButton(D::IDC_FUNCTION_UNITS, L"FU...", CRect(64, y, 94, y + 14));
  t.rect.bottom = t.rect.top + y + 21;  // as high as its rows: the buttons inside, no space below
  return t;
}

CString ValueText(double base, vxUnitSetting* unit) { return vxUnits::base2TargetString(base, unit); }

// The layer buttons: their summary, drawing variable and the network's layer set (0: the
// network's group "Texte").
struct LayerButton {
  UINT button, summary;
  const wchar_t* variable;
  int layerSet;
};
const LayerButton kLayerButtons[] = {
    {C1988ConfigDlg::IDC_LAYERS_SYMBOLS, C1988ConfigDlg::IDC_SUMMARY_SYMBOLS, L"LAYER_TW_SYM", 3},
    {C1988ConfigDlg::IDC_LAYERS_COLD, C1988ConfigDlg::IDC_SUMMARY_COLD, L"LAYER_TW_TWK", 4},
    {C1988ConfigDlg::IDC_LAYERS_HOT, C1988ConfigDlg::IDC_SUMMARY_HOT, L"LAYER_TW_TWW", 5},
    {C1988ConfigDlg::IDC_LAYERS_MIXED, C1988ConfigDlg::IDC_SUMMARY_MIXED, L"LAYER_TW_TWM", 6},
    {C1988ConfigDlg::IDC_LAYERS_CIRCULATION, C1988ConfigDlg::IDC_SUMMARY_CIRCULATION, L"LAYER_TW_TWZ", 7},
    {C1988ConfigDlg::IDC_LAYERS_RING, C1988ConfigDlg::IDC_SUMMARY_RING, L"LAYER_TW_TWR", 8},
    {C1988ConfigDlg::IDC_LAYERS_TEXTS, C1988ConfigDlg::IDC_SUMMARY_TEXTS, L"LAYER_TW_TEXT", 0},
};

bool ParseFactor(const CString& text, double& value) {
  CString t = text;
  t.Trim();
  t.Replace(L',', L'.');
  if (t.IsEmpty()) return false;
  wchar_t* end = nullptr;
  value = std::wcstod(t.GetString(), &end);
  return end && *end == 0;
}

}  // namespace

C1988ConfigDlg::C1988ConfigDlg(CWnd* parent) : CDialogExt(ResourceOfHost(), parent), m_resource(ResourceOfHost()) {
  SetTemplate(BuildTemplate(m_resource));
}

int C1988ConfigDlg::selectedData(UINT id) const {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(static_cast<int>(id)));
  if (!combo || combo->GetCurSel() < 0) return -1;
  return static_cast<int>(static_cast<intptr_t>(combo->GetItemData(combo->GetCurSel())));
}

BOOL C1988ConfigDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  if (C1988Config* s = GetModuleSettings()) {
    m_standard = s->calculationStandard;
    m_buildingType = s->buildingType;
    m_hunterCurve = s->hunterCurve;
    m_occupancy = s->occupancy;
    m_comfortLevel = s->comfortLevel;
    m_flatSurcharge = s->lumpSumSharePercent;
    m_circulationVelocity = s->circulationVelocity;
    m_considerUsageUnits = s->considerUsageUnits;
    m_manufacturerZeta = s->manufacturerZeta;
    m_maxStaticPressure = s->maxStaticPressure;
    m_minStaticPressureSnip = s->minStaticPressureSnip;
    m_maxHotVolume = s->maxHotVolumeWithoutCirculation;
    const double v[5] = {s->vmaxHouseConnection, s->vmaxConsumerLowZeta, s->vmaxConsumerHighZeta, s->vmaxContinuousFlow,
                         s->vmaxFlexible};
    std::copy(v, v + 5, m_velocities);
    m_ejection = s->ejection;
    m_coldWaterTemperature = s->coldWaterTemperature;
    m_minFlowPressureTolerance = s->minFlowPressureTolerance;
    m_maxColdVolume = s->maxColdVolume;
    m_sizeFalling = s->alwaysSizeFalling;
    m_materialAlways = s->alwaysDetermineMaterial;
    m_pipeBillPerKind = s->pipeBillPerPipeType;
    m_sizeRingLines = s->sizeRingLines;
    m_capture3dLayers = s->capture3dLayers;
    m_captureAll = s->captureAllComponents;
    m_lengthFactorOn = s->lengthFactorOn;
    m_lengthFactor = s->lengthFactorOn ? s->lengthFactor : 1.0;
    m_heightFactorOn = s->heightFactorOn;
    m_heightFactor = s->heightFactorOn ? s->heightFactor : 1.0;
    m_innerCirculation = s->inlinerCirculation;
    m_apartmentStationFlow = s->useApartmentStationFlow;
    m_roomBook = s->collectRoomBook;
    m_groupDimension = s->groupDimension;
    m_openStandard = s->calculationStandard;
    m_openFrictionMethod = s->pressureLossMethod;
    m_openHotWaterTemperature = s->hotWaterTemperature;
    m_openSimultaneityMode = s->peakFlowLargestBuildingType;
  }
  if (CADWrapper* cad = CadInterface::Get()) {
    double radius = 1.0;
    if (cad->getDoubleVariable(CADWrapper::MODULE_TRINKWASSER, L"TW_SUCHRADIUS", radius, 0)) m_searchRadius = radius;
    int mark = 0;
    if (cad->getIntVariable(CADWrapper::MODULE_TRINKWASSER, L"MARKIEREN_1988", mark, 1))
      m_markWorstPath = mark;
    else
      cad->defineIntVariable(CADWrapper::MODULE_TRINKWASSER, L"MARKIEREN_1988", 0, 1);
  }
  SetDlgItemText(IDC_EJECTION_ON, Translate(L"Ausstoßzeit berechnen"));
  SetManufacturerZetaText();
  UpdateApartmentStationTip();
  ShowLayerSummaries();
  ShowComponentCount();
  FillStandardList();
  FillBuildingTypeList();
  FillTotalUseList();
  FillFrictionMethodList();
  SetPipeGroupLabels();
  FillEjectionMethods();
  ShowValues();
  return TRUE;
}

void C1988ConfigDlg::ShowValues() {
  vxUnitSetting* speed = usGeschwindigkeit_ms();
  const UINT velocity[] = {IDC_VMAX1, IDC_VMAX2, IDC_VMAX3, IDC_VMAXD, IDC_VMAXFLEX};
  for (int i = 0; i < 5; ++i) {
    SetDlgItemText(static_cast<int>(velocity[i]), ValueText(m_velocities[i], speed));
    SetDlgItemText(static_cast<int>(IDC_VMAX_UNIT1) + i, vxUnits::getUnitLabel(speed));
  }
  SetDlgItemText(IDC_MAX_STATIC_PRESSURE, ValueText(m_maxStaticPressure, usVersorgungsDruck_Pa()));
  SetDlgItemText(IDC_MAX_STATIC_PRESSURE_UNIT, vxUnits::getUnitLabel(usVersorgungsDruck_Pa()));
  SetDlgItemText(IDC_COLD_TEMPERATURE_UNIT, vxUnits::getUnitLabel(usTemperatur_DegC()));
  SetDlgItemText(IDC_PMIN_TOLERANCE_UNIT, vxUnits::getUnitLabel(usFliessDruck_Pa()));
  const bool snip = m_standard == kStdSnip;
  vxUnitSetting* second = snip ? usOeffnungsdruck_Pa() : usSpeicherVolumen_l();
  SetDlgItemText(IDC_VOLUME_OR_PRESSURE, ValueText(snip ? m_minStaticPressureSnip : m_maxHotVolume, second));
  SetDlgItemText(IDC_VOLUME_OR_PRESSURE_UNIT, vxUnits::getUnitLabel(second));
  SetDlgItemInt(IDC_FLAT_SURCHARGE, static_cast<UINT>(m_flatSurcharge));
  CheckDlgButton(IDC_CONSIDER_USAGE_UNITS, m_considerUsageUnits ? BST_CHECKED : BST_UNCHECKED);
  // The cold-water temperature in °C with the unit's decimals.
  m_coldWaterShown = ValueText(m_coldWaterTemperature - units::kKelvinAtZeroCelsius, usTemperatur_DegC());
  SetDlgItemText(IDC_COLD_TEMPERATURE, m_coldWaterShown);
  SetDlgItemText(IDC_PMIN_TOLERANCE, ValueText(m_minFlowPressureTolerance, usFliessDruck_Pa()));
  SetDlgItemText(IDC_MAX_COLD_VOLUME, ValueText(m_maxColdVolume, usSpeicherVolumen_l()));
  SetDlgItemText(IDC_MAX_COLD_VOLUME_UNIT, vxUnits::getUnitLabel(usSpeicherVolumen_l()));
  const std::pair<UINT, int> checks[] = {{IDC_SIZE_FALLING, m_sizeFalling},
                                         {IDC_MATERIAL_ALWAYS, m_materialAlways},
                                         {IDC_PIPE_BILL_PER_KIND, m_pipeBillPerKind},
                                         {IDC_SIZE_RING_LINES, m_sizeRingLines}};
  for (const auto& [id, on] : checks) CheckDlgButton(static_cast<int>(id), on ? BST_CHECKED : BST_UNCHECKED);
  if (full()) {
    SetDlgItemText(IDC_SEARCH_RADIUS, ValueText(m_searchRadius, usSuchradius_mm()));
    SetDlgItemText(IDC_LENGTH_FACTOR, FormattedNumber(L"%g", m_lengthFactorOn ? m_lengthFactor : 1.0));
    SetDlgItemText(IDC_HEIGHT_FACTOR, FormattedNumber(L"%g", m_heightFactorOn ? m_heightFactor : 1.0));
    const std::pair<UINT, int> fullChecks[] = {{IDC_CAPTURE_3D_LAYERS, m_capture3dLayers},
                                               {IDC_CAPTURE_ALL, m_captureAll},
                                               {IDC_LENGTH_FACTOR_ON, m_lengthFactorOn},
                                               {IDC_HEIGHT_FACTOR_ON, m_heightFactorOn},
                                               {IDC_MARK_WORST_PATH, m_markWorstPath},
                                               {IDC_INNER_CIRCULATION, m_innerCirculation},
                                               {IDC_APARTMENT_STATION_FLOW, m_apartmentStationFlow},
                                               {IDC_ROOM_BOOK, m_roomBook},
                                               {IDC_REVIT_GROUP_DIMENSION, m_groupDimension}};
    for (const auto& [id, on] : fullChecks) CheckDlgButton(static_cast<int>(id), on ? BST_CHECKED : BST_UNCHECKED);
    EnableWindows({IDC_LENGTH_FACTOR}, m_lengthFactorOn != 0);
    EnableWindows({IDC_HEIGHT_FACTOR}, m_heightFactorOn != 0);
  }
  CheckDlgButton(IDC_MANUFACTURER_ZETA, m_manufacturerZeta ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_EJECTION_ON, m_ejection.active ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemText(IDC_TEST_TEMPERATURE, ValueText(m_ejection.testTemperature, usTemperatur_DegC()));
  SetDlgItemText(IDC_TEST_TIME, ValueText(m_ejection.testTime, usAusstosszeit_s()));
  SetDlgItemText(IDC_STATIC_PRESSURE_LABEL,
                 Translate(snip ? L"Maximaler Ruhedruck an unteren Verbrauchern" : L"Maximaler Ruhedruck"));
  SetDlgItemText(IDC_VOLUME_OR_PRESSURE_LABEL, Translate(snip ? L"Minimaler Ruhedruck an oberen Verbrauchern"
                                                              : L"Maximales Warmwasservolumen ohne Zirkulation"));
  UpdateStandardControls();
}

void C1988ConfigDlg::TakeValues() {
  auto take = [this](UINT id, vxUnitSetting* unit, double& value) {
    CString text;
    GetDlgItemText(static_cast<int>(id), text);
    double base = 0.0;
    if (vxUnits::targetString2Base(text, unit, base)) value = base;
  };
  const UINT velocity[] = {IDC_VMAX1, IDC_VMAX2, IDC_VMAX3, IDC_VMAXD, IDC_VMAXFLEX};
  for (int i = 0; i < 5; ++i) take(velocity[i], usGeschwindigkeit_ms(), m_velocities[i]);
  take(IDC_MAX_STATIC_PRESSURE, usVersorgungsDruck_Pa(), m_maxStaticPressure);
  if (m_standard == kStdSnip)
    take(IDC_VOLUME_OR_PRESSURE, usOeffnungsdruck_Pa(), m_minStaticPressureSnip);
  else
    take(IDC_VOLUME_OR_PRESSURE, usSpeicherVolumen_l(), m_maxHotVolume);
  BOOL ok = FALSE;
  const UINT surcharge = GetDlgItemInt(IDC_FLAT_SURCHARGE, &ok, FALSE);
  if (ok) m_flatSurcharge = static_cast<int>(surcharge);
  m_considerUsageUnits = IsDlgButtonChecked(IDC_CONSIDER_USAGE_UNITS) == BST_CHECKED ? 1 : 0;
  m_manufacturerZeta = IsDlgButtonChecked(IDC_MANUFACTURER_ZETA) == BST_CHECKED ? 1 : 0;
  m_ejection.active = IsDlgButtonChecked(IDC_EJECTION_ON) == BST_CHECKED ? 1 : 0;
  take(IDC_TEST_TEMPERATURE, usTemperatur_DegC(), m_ejection.testTemperature);
  take(IDC_TEST_TIME, usAusstosszeit_s(), m_ejection.testTime);
  // Only an edited temperature is taken: the shown text may be rounded.
  CString cold;
  GetDlgItemText(IDC_COLD_TEMPERATURE, cold);
  if (cold != m_coldWaterShown) {
    double celsius = 0.0;
    if (vxUnits::targetString2Base(cold, usTemperatur_DegC(), celsius))
      m_coldWaterTemperature = celsius + units::kKelvinAtZeroCelsius;
  }
  take(IDC_PMIN_TOLERANCE, usFliessDruck_Pa(), m_minFlowPressureTolerance);
  take(IDC_MAX_COLD_VOLUME, usSpeicherVolumen_l(), m_maxColdVolume);
  auto checked = [this](UINT id) { return IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED ? 1 : 0; };
  m_sizeFalling = checked(IDC_SIZE_FALLING);
  m_materialAlways = checked(IDC_MATERIAL_ALWAYS);
  m_pipeBillPerKind = checked(IDC_PIPE_BILL_PER_KIND);
  m_sizeRingLines = checked(IDC_SIZE_RING_LINES);
  if (!full()) return;
  take(IDC_SEARCH_RADIUS, usSuchradius_mm(), m_searchRadius);
  auto factor = [this](UINT id, double& value) {
    CString text;
    GetDlgItemText(static_cast<int>(id), text);
    double v = 0.0;
    if (ParseFactor(text, v)) value = v;
  };
  m_lengthFactorOn = checked(IDC_LENGTH_FACTOR_ON);
  m_heightFactorOn = checked(IDC_HEIGHT_FACTOR_ON);
  factor(IDC_LENGTH_FACTOR, m_lengthFactor);
  factor(IDC_HEIGHT_FACTOR, m_heightFactor);
  if (!m_lengthFactorOn) m_lengthFactor = 1.0;
  if (!m_heightFactorOn) m_heightFactor = 1.0;
  m_capture3dLayers = checked(IDC_CAPTURE_3D_LAYERS);
  m_captureAll = checked(IDC_CAPTURE_ALL);
  m_markWorstPath = checked(IDC_MARK_WORST_PATH);
  m_innerCirculation = checked(IDC_INNER_CIRCULATION);
  m_apartmentStationFlow = checked(IDC_APARTMENT_STATION_FLOW);
  m_roomBook = checked(IDC_ROOM_BOOK);
  m_groupDimension = checked(IDC_REVIT_GROUP_DIMENSION);
  UpdateApartmentStationTip();
}

void C1988ConfigDlg::UpdateApartmentStationTip() {
  SetTooltip(IDC_APARTMENT_STATION_FLOW,
             Translate(m_apartmentStationFlow
                           ? L"Der Druckverlust wird anhand der Trinkwasserzapfrate der Wohnungsstation berechnet."
                           : L"Der Druckverlust wird anhand des verfahrensspezifischen Durchflusses der Verbaucher "
                             L"berechnet."));
}

void C1988ConfigDlg::SetManufacturerZetaText() {
  const C1988Config* s = GetModuleSettings();
  const bool user = !s || s->catalogueKey == L"USER";
  CString text = FormatText(Translate(L"@Zeta-Werte@1!%s-Werte"), GetFormelzeichen(8, nullptr, 0, false));
  if (!user && !s->catalogueName.IsEmpty()) text += L" (" + s->catalogueName + L")";
  SetDlgItemText(IDC_MANUFACTURER_ZETA, text);
  if (CWnd* box = GetDlgItem(IDC_MANUFACTURER_ZETA)) {
    box->EnableWindow(user ? FALSE : TRUE);
    box->ShowWindow(GetModuleProfile().manufacturerZeta ? SW_SHOW : SW_HIDE);
  }
}

// A factor switched off shows 1 and its edit is disabled.
void C1988ConfigDlg::OnFactorSwitched() {
  TakeValues();
  ShowValues();
}

// "<Automatische Auswahl>" for an empty variable, "<Variiert>" for several layers, else the layer.
static CString LayerSummary(const CString& value) {
  if (value.IsEmpty()) return Translate(L"<Automatische Auswahl>");
  if (value.Find(L';') >= 0) return Translate(L"<Variiert>");
  return value;
}

void C1988ConfigDlg::ShowLayerSummaries() {
  if (!full()) return;
  CADWrapper* cad = CadInterface::Get();
  for (const LayerButton& b : kLayerButtons) {
    CString value;
    if (!cad || !cad->getStringVariable(CADWrapper::MODULE_TRINKWASSER, b.variable, value, 2)) value.Empty();
    SetDlgItemText(static_cast<int>(b.summary), LayerSummary(value));
  }
}

void C1988ConfigDlg::RunLayerDialog(UINT button) {
  CADWrapper* cad = CadInterface::Get();
  for (const LayerButton& b : kLayerButtons) {
    if (b.button != button) continue;
    CStringList layers;
    if (b.layerSet > 0) {
      if (cad) cad->getNetworkLayerNames(b.layerSet, layers, true);
    } else if (vxNetContainer* net = GetNetContainer()) {
      if (const vxNetLayerGruppe* group = net->findLayerGruppe(L"Texte")) group->getLayers(layers, true);
    }
    CLayerDialogTiergrid dialog(this);
    dialog.m_variable = b.variable;
    dialog.SetLayers(layers);
    if (dialog.DoModal() != IDOK) return;
    ShowLayerSummaries();
    ShowValues();
    if (C1988Config* s = GetModuleSettings()) s->networkState = 0;
    return;
  }
}

void C1988ConfigDlg::RunDisplaySettings() { RunPfeilSettingsDialog(this); }

void C1988ConfigDlg::ShowComponentCount() {
  if (!full()) return;
  C1988Config* s = GetModuleSettings();
  CADWrapper* cad = CadInterface::Get();
  if (!s || !cad) return;
  CString text;
  if (m_captureAll) {
    CStringList layers;
    s->getNetLayers(layers);
    CStringArray handles;
    BeginWaitCursor();
    cad->getModelSpaceObjectsOnLayers(layers, handles);
    EndWaitCursor();
    text.Format(Translate(L"%ld Elemente"), static_cast<long>(handles.GetSize()));
  } else if (s->chosenComponents.GetSize() > 0) {
    text.Format(Translate(L"%ld Elemente"), static_cast<long>(s->chosenComponents.GetSize()));
  } else {
    text = Translate(L"Keine Bauteile");
  }
  SetDlgItemText(IDC_COMPONENT_COUNT, text);
}

void C1988ConfigDlg::ChooseComponents() {
  TakeValues();
  C1988Config* s = GetModuleSettings();
  CADWrapper* cad = CadInterface::Get();
  if (!s || !cad) return;
  m_captureAll = 0;
  s->captureAllComponents = 0;
  CheckDlgButton(IDC_CAPTURE_ALL, BST_UNCHECKED);
  cad->beginDrawingInteraction(this, 1);
  const CString prompt = Translate(L"Bauteile mit Fenster wählen:");
  cad->printMessage(prompt);
  CStringList layers;
  s->getNetLayers(layers);
  CStringArray handles;
  if (cad->selectObjectsOnLayers(CString(), handles, layers, prompt) && handles.GetSize() > 0)
    s->chosenComponents.Copy(handles);
  cad->endDrawingInteraction(this, 1);
  s->networkState = 0;
  ShowComponentCount();
}

void C1988ConfigDlg::OnCaptureAllClicked() {
  m_captureAll = IsDlgButtonChecked(IDC_CAPTURE_ALL) == BST_CHECKED ? 1 : 0;
  C1988Config* s = GetModuleSettings();
  if (s && !m_captureAll) s->captureAllComponents = 0;
  if (s) s->networkState = 0;
  ShowComponentCount();
}

BOOL C1988ConfigDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CDialogExt::OnCommand(wParam, lParam);
  const UINT id = LOWORD(wParam);
  switch (id) {
    case IDC_SNIP_FLOWS: RunSnipFlows(); return TRUE;
    case IDC_SNIP_FLOW_TEMPLATES: RunSnipFlowTemplates(); return TRUE;
    case IDC_UNITS: {
      // The unit settings, with the module's folder of its unit-settings files.
      TakeValues();
      CVxUnitsKonfigDlg units(this, GetModuleDataFolder(GetModuleObject()));
      units.DoModal();
      ShowValues();
      return TRUE;
    }
    case IDC_FUNCTION_UNITS: {
      TakeValues();
      CFuMapDlg map(this);
      map.DoModal();
      ShowValues();
      return TRUE;
    }
    default: break;
  }
  // The buttons of the full resource only.
  if (full()) {
    switch (id) {
      case IDC_CHOOSE_COMPONENTS: ChooseComponents(); return TRUE;
      case IDC_CAPTURE_ALL: OnCaptureAllClicked(); return TRUE;
      case IDC_DISPLAY_SETTINGS: RunDisplaySettings(); return TRUE;
      default: break;
    }
    for (const LayerButton& b : kLayerButtons)
      if (b.button == id) {
        TakeValues();
        RunLayerDialog(id);
        return TRUE;
      }
  }
  return CDialogExt::OnCommand(wParam, lParam);
}

bool C1988ConfigDlg::CheckRanges() {
  struct Range {
    UINT id;
    vxUnitSetting* unit;  // null: a plain factor
    double low, high;
  };
  std::vector<Range> ranges = {{IDC_COLD_TEMPERATURE, usTemperatur_DegC(), 0.0, 1000000.0},
                               {IDC_PMIN_TOLERANCE, usFliessDruck_Pa(), 0.0, 1e10},
                               {IDC_MAX_COLD_VOLUME, usSpeicherVolumen_l(), 0.1, 3.0}};
  if (full()) {
    ranges.push_back({IDC_SEARCH_RADIUS, usSuchradius_mm(), 0.0, 1000.0});
    if (m_lengthFactorOn) ranges.push_back({IDC_LENGTH_FACTOR, nullptr, 0.001, 1000.0});
    if (m_heightFactorOn) ranges.push_back({IDC_HEIGHT_FACTOR, nullptr, 0.001, 1000.0});
  }
  for (const Range& r : ranges) {
    CString text;
    GetDlgItemText(static_cast<int>(r.id), text);
    double value = 0.0;
    const bool read = r.unit ? vxUnits::targetString2Base(text, r.unit, value) : ParseFactor(text, value);
    if (read && value >= r.low - 1e-12 && value <= r.high + 1e-12) continue;
    CString message;
    message.Format(Translate(L"Bitte geben Sie einen Wert zwischen %s und %s ein."),
                   (r.unit ? ValueText(r.low, r.unit) : FormattedNumber(L"%g", r.low)).GetString(),
                   (r.unit ? ValueText(r.high, r.unit) : FormattedNumber(L"%g", r.high)).GetString());
    ShowModuleMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    if (CWnd* edit = GetDlgItem(static_cast<int>(r.id))) edit->SetFocus();
    return false;
  }
  return true;
}

void C1988ConfigDlg::FillStandardList() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_STANDARD));
  if (!combo) return;
  combo->ResetContent();
  std::vector<int> offered{kStdDin1988_3, kStdDin1988_300};
  if (GetModuleProfile().dutchStandard) offered.push_back(kStdVewin);
  offered.push_back(kStdSvgwW3);
  offered.push_back(kStdSnip);
  if (GetModuleProfile().frenchStandard) offered.push_back(kStdNfDtu);
  if (BetaCode::Check(kUsVariantSwitch))
    for (int us : {kStdUpc2015, kStdIpc2015, kStdUpc2018, kStdIpc2018}) offered.push_back(us);
  for (int standard : offered) {
    const int index = combo->AddString(GetNormName(standard));
    combo->SetItemData(index, static_cast<DWORD_PTR>(standard));
    if (standard == m_standard) combo->SetCurSel(index);
  }
  combo->EnableWindow(combo->GetCount() > 1);
}

void C1988ConfigDlg::OnStandardChanged() {
  const int chosen = selectedData(IDC_STANDARD);
  if (chosen < 0) return;
  TakeValues();
  m_standard = chosen;
  C1988Config* settings = GetModuleSettings();
  if (settings) settings->calculationStandard = m_standard;

  CString text = Translate(L"Bei der Umstellung des Verfahrens werden angepasst:");
  for (const wchar_t* item : {L"Gebäudetyp und Druckeinheit", L"Gleichzeitigkeitsansätze", L"Geschwindigkeiten"})
    text += L"\n- " + Translate(item);
  if (GetModuleProfile().lumpSumShare) text += L"\n- " + Translate(L"pauschaler Druckverlustzuschlag");
  for (const wchar_t* item : {L"Warmwassertemperatur", L"maximaler Ruhedruck"}) text += L"\n- " + Translate(item);
  ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION);

  double hotWater = kHotWater;
  m_maxStaticPressure = kStaticPressure;
  m_flatSurcharge = 0;
  m_circulationVelocity = 0.5;
  const bool us = IsUsNorm(m_standard);
  switch (m_standard) {
    case kStdDin1988_3:
      m_buildingType = 1;
      m_considerUsageUnits = 0;
      break;
    case kStdVewin:
      m_buildingType = 1;
      m_flatSurcharge = 20;
      m_circulationVelocity = 0.7;
      m_considerUsageUnits = 0;
      break;
    case kStdSnip:
      m_buildingType = 305;
      m_circulationVelocity = 1.5;
      m_considerUsageUnits = 1;
      if (settings) settings->peakFlowLargestBuildingType = 0;
      hotWater = kHotWaterSnip;
      m_maxStaticPressure = kStaticPressureSnip;
      break;
    case kStdDin1988_300:
      m_buildingType = 1;
      m_considerUsageUnits = 1;
      if (GetModuleProfile().catalogueKey == L"HARNEK") m_manufacturerZeta = 1;
      break;
    case kStdSvgwW3:
      m_buildingType = 10;
      m_considerUsageUnits = 0;
      m_manufacturerZeta = 1;
      break;
    case kStdNfDtu:
      m_buildingType = 1;
      m_considerUsageUnits = 0;
      break;
    default:  // the US codes keep the building type
      m_considerUsageUnits = 1;
      break;
  }
  if (settings) {
    settings->hotWaterTemperature = hotWater;
    settings->pressureLossMethod = us ? kHazenWilliams : kDarcyWeisbach;
  }
  FillBuildingTypeList();
  // The total use follows too: its entries are the scopes under the US codes, else comfort levels.
  FillTotalUseList();
  SetPipeGroupLabels();
  FillFrictionMethodList();
  FillEjectionMethods();
  ResetVelocities();
}

void C1988ConfigDlg::FillBuildingTypeList() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_BUILDING_TYPE));
  if (!combo) return;
  FillBuildTypeComboBox(combo, m_standard, m_hunterCurve, m_buildingType, false, false);
  combo->EnableWindow(combo->GetCount() > 1);
  UpdateStandardControls();
}

void C1988ConfigDlg::OnBuildingTypeChanged() {
  const int chosen = selectedData(IDC_BUILDING_TYPE);
  if (chosen < 0) return;
  (IsUsNorm(m_standard) ? m_hunterCurve : m_buildingType) = chosen;
  UpdateStandardControls();
}

void C1988ConfigDlg::FillTotalUseList() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_TOTAL_USE));
  if (!combo) return;
  combo->ResetContent();
  const bool us = IsUsNorm(m_standard);
  const int current = us ? m_occupancy : m_comfortLevel;
  const std::vector<int> entries = us ? std::vector<int>{0, 1} : std::vector<int>{1, 2, 3};
  for (int value : entries) {
    const int index = combo->AddString(us ? GetScopeText(value) : GetKomfortstufeText(value));
    combo->SetItemData(index, static_cast<DWORD_PTR>(value));
    if (value == current) combo->SetCurSel(index);
  }
}

void C1988ConfigDlg::OnTotalUseChanged() {
  const int chosen = selectedData(IDC_TOTAL_USE);
  if (chosen < 0) return;
  (IsUsNorm(m_standard) ? m_occupancy : m_comfortLevel) = chosen;
}

void C1988ConfigDlg::FillFrictionMethodList() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_FRICTION_METHOD));
  if (!combo) return;
  combo->ResetContent();
  const bool us = IsUsNorm(m_standard);
  combo->SetItemData(combo->AddString(Translate(L"Darcy-Weisbach")), kDarcyWeisbach);
  if (us) combo->SetItemData(combo->AddString(Translate(L"Hazen-Williams")), kHazenWilliams);
  const C1988Config* settings = GetModuleSettings();
  const int method = settings ? settings->pressureLossMethod : kDarcyWeisbach;
  combo->SetCurSel(us && method == kHazenWilliams ? 1 : 0);
  combo->EnableWindow(us);
}

void C1988ConfigDlg::OnFrictionMethodChanged() {
  const int chosen = selectedData(IDC_FRICTION_METHOD);
  if (chosen < 0) return;
  if (C1988Config* settings = GetModuleSettings()) settings->pressureLossMethod = chosen;
}

void C1988ConfigDlg::SetPipeGroupLabels() {
  std::vector<CString> labels;
  if (m_standard == kStdSvgwW3) {
    for (const wchar_t* text : {L"Hausanschlussleitung", L"Hausanschlussleitung (LW)", L"Verteilleitungen",
                                L"Stockwerkverteilung", L"@Einzelanschlussleitung@Ausstoßleitung"})
      labels.push_back(Translate(text));
  } else {
    CString low;
    low.Format(L" %s<2.5", GetFormelzeichen(8, nullptr, 0, false).GetString());
    labels = {Translate(L"Hausanschlussleitung"), Translate(L"Verbrauchsleitungen") + low,
              Translate(L"Verbrauchsleitungen"), Translate(L"Dauerverbrauchsleitungen"),
              Translate(L"Flexible Leitungen ")};
  }
  for (size_t i = 0; i < labels.size(); ++i) SetDlgItemText(static_cast<int>(IDC_GROUP_LABEL1 + i), labels[i]);
}

void C1988ConfigDlg::ResetVelocities() {
  // "zurücksetzen" gives the first row's values under the US codes too.
  const int standard = IsUsNorm(m_standard) ? kStdDin1988_300 : m_standard;
  double limits[5] = {2.0, 5.0, 2.5, 2.0, 5.0};
  GetVelocityLimits(standard, limits);
  std::copy(limits, limits + 5, m_velocities);
  ShowValues();
}

void C1988ConfigDlg::FillEjectionMethods() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_EJECTION_METHOD));
  m_methods.clear();
  struct Row {
    const wchar_t* name;
    double time, temperature;
    int method;
  };
  const Row rows[] = {{L"@Ausstoßzeit nach@Benutzerdefiniert", 30, 55, 0},
                      {L"@Ausstoßzeit nach@DIN 1988-200", 30, 55, 1},
                      {L"@Ausstoßzeit nach@Urteil AG Schöneberg (102 C 55/94)", 10, 45, 2},
                      {L"@Ausstoßzeit nach@VDI6003", 30, 55, 3}};
  const C1988Config* settings = GetModuleSettings();
  const bool vdi = settings && settings->calculationStandard == kStdDin1988_300;
  for (const Row& r : rows) {
    if (r.method == 3 && !vdi) continue;
    CAusstosszeitEinstellung e;
    e.name = Translate(r.name);
    e.testTime = r.time;
    e.testTemperature = r.temperature;
    e.method = r.method;
    m_methods.push_back(e);
  }
  if (!combo) return;
  combo->ResetContent();
  int selected = 0;
  for (size_t i = 0; i < m_methods.size(); ++i) {
    combo->AddString(m_methods[i].name);
    if (m_methods[i].method == m_ejection.method) selected = static_cast<int>(i);
  }
  combo->SetCurSel(selected);
}

void C1988ConfigDlg::OnEjectionMethodChanged() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_EJECTION_METHOD));
  const int index = combo ? combo->GetCurSel() : -1;
  if (index < 0 || static_cast<size_t>(index) >= m_methods.size()) return;
  const int active = IsDlgButtonChecked(IDC_EJECTION_ON) == BST_CHECKED ? 1 : 0;
  m_ejection = m_methods[static_cast<size_t>(index)];
  m_ejection.active = active;
  ShowValues();
}

void C1988ConfigDlg::RunSnipFlows() {
  if (m_buildingType == kSnipNoFlowButtons) return;
  TakeValues();
  SNiP_GebaudeDaten record;
  GetSnipGebaeudeDaten(m_buildingType, record);
  CSnipFlowsDlg dlg(this, record);
  C1988Config* settings = GetModuleSettings();
  // The built-in types keep their values; the user's buildings take the edited record.
  if (dlg.DoModal() == IDOK && settings) {
    if (m_buildingType == kSnipSpecialBuilding) {
      settings->snipValuesText = record.toText();
    } else if (IsSnipUserBuilding(m_buildingType)) {
      CSnipGebaeudeListe project{CString()};
      project.readFromString(settings->snipUserBuildingsText);
      record.number = m_buildingType;
      if (project.replaceByNumber(record)) settings->snipUserBuildingsText = project.writeToString();
    }
  }
  FillBuildingTypeList();
  ShowValues();
}

void C1988ConfigDlg::RunSnipFlowTemplates() {
  TakeValues();
  if (RunSnipBuildingsDialog(this) != IDOK) return;
  FillBuildingTypeList();
  ShowValues();
}

void C1988ConfigDlg::UpdateStandardControls() {
  const bool snip = m_standard == kStdSnip;
  const bool us = IsUsNorm(m_standard);
  const bool din300 = m_standard == kStdDin1988_300;
  const int snipButtons = snip && m_buildingType != kSnipNoFlowButtons ? SW_SHOW : SW_HIDE;
  ShowWindows({IDC_SNIP_FLOWS, IDC_SNIP_FLOW_TEMPLATES}, snipButtons);
  ShowWindows({IDC_EJECTION_ON}, snip ? SW_HIDE : SW_SHOW);
  const bool ejectionFields = !snip && m_standard != kStdSvgwW3;
  ShowWindows({IDC_TEST_TEMPERATURE_LABEL, IDC_TEST_TEMPERATURE_UNIT, IDC_TEST_TEMPERATURE, IDC_TEST_TIME_LABEL,
               IDC_TEST_TIME_UNIT, IDC_TEST_TIME, IDC_EJECTION_METHOD},
              ejectionFields ? SW_SHOW : SW_HIDE);
  if (ejectionFields) {
    const bool on = IsDlgButtonChecked(IDC_EJECTION_ON) == BST_CHECKED;
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_EJECTION_METHOD));
    const int index = combo ? combo->GetCurSel() : -1;
    const int method = index >= 0 && static_cast<size_t>(index) < m_methods.size()
                           ? m_methods[static_cast<size_t>(index)].method
                           : m_ejection.method;
    const bool writable = on && (method == 0 || method == 3);
    for (UINT id : {IDC_TEST_TEMPERATURE, IDC_TEST_TIME})
      if (auto* edit = static_cast<CEdit*>(GetDlgItem(static_cast<int>(id)))) edit->SetReadOnly(!writable);
    EnableWindows({IDC_EJECTION_METHOD}, on);
  }
  if (full()) ShowWindows({IDC_ROOM_BOOK}, GetModuleProfile().roomBook && !snip ? SW_SHOW : SW_HIDE);
  const bool volume = m_standard == kStdDin1988_3 || din300 || snip;
  EnableWindows({IDC_VOLUME_OR_PRESSURE, IDC_VOLUME_OR_PRESSURE_LABEL, IDC_VOLUME_OR_PRESSURE_UNIT}, volume);
  EnableWindows({IDC_MAX_COLD_VOLUME, IDC_MAX_COLD_VOLUME_LABEL, IDC_MAX_COLD_VOLUME_UNIT, IDC_CONSIDER_USAGE_UNITS},
                din300);
  EnableWindows({IDC_FLAT_SURCHARGE, IDC_FLAT_SURCHARGE_LABEL, IDC_FLAT_SURCHARGE_UNIT}, m_standard == kStdDin1988_3);
  if (full()) {
    const bool totalUse = us || din300 || BetaCode::Check(L"QOXHUNDRY");
    ShowWindows({IDC_TOTAL_USE, IDC_TOTAL_USE_LABEL}, totalUse ? SW_SHOW : SW_HIDE);
  }
}

void C1988ConfigDlg::OnOK() {
  TakeValues();
  if (!CheckRanges()) return;
  CADWrapper* cad = CadInterface::Get();
  constexpr auto kTW = CADWrapper::MODULE_TRINKWASSER;
  if (C1988Config* s = GetModuleSettings()) {
    double radius = 1.0;
    if (cad) cad->getDoubleVariable(kTW, L"TW_SUCHRADIUS", radius, 0);
    if (full() && (radius != m_searchRadius || s->capture3dLayers != m_capture3dLayers ||
                   s->captureAllComponents != m_captureAll))
      s->networkState = 0;
    if (m_openStandard != m_standard) s->networkState = 0;
    s->coldWaterTemperature = m_coldWaterTemperature;
    s->minFlowPressureTolerance = m_minFlowPressureTolerance;
    s->maxColdVolume = m_maxColdVolume;
    s->alwaysSizeFalling = m_sizeFalling;
    s->alwaysDetermineMaterial = m_materialAlways;
    s->pipeBillPerPipeType = m_pipeBillPerKind;
    s->sizeRingLines = m_sizeRingLines;
    if (full()) {
      s->capture3dLayers = m_capture3dLayers;
      s->captureAllComponents = m_captureAll;
      s->lengthFactorOn = m_lengthFactorOn;
      s->lengthFactor = m_lengthFactor;
      s->heightFactorOn = m_heightFactorOn;
      s->heightFactor = m_heightFactor;
      s->inlinerCirculation = m_innerCirculation;
      s->useApartmentStationFlow = m_apartmentStationFlow;
      s->collectRoomBook = m_roomBook;
      s->groupDimension = m_groupDimension;
      if (m_captureAll) s->chosenComponents.RemoveAll();
      if (cad) {
        int marked = 0;
        if (cad->getIntVariable(kTW, L"MARKIEREN_1988", marked, 1) && marked && !m_markWorstPath)
          cad->eraseReportSymbols();
        cad->setIntVariable(kTW, L"MARKIEREN_1988", m_markWorstPath, 1);
        cad->storeDoubleVariable(kTW, L"TW_SUCHRADIUS", m_searchRadius, 0);
      }
    }
    s->lowerNetworkState(1);
    s->calculationStandard = m_standard;
    s->buildingType = m_buildingType;
    s->hunterCurve = m_hunterCurve;
    s->occupancy = m_occupancy;
    s->comfortLevel = m_comfortLevel;
    s->lumpSumSharePercent = m_flatSurcharge;
    s->circulationVelocity = m_circulationVelocity;
    s->considerUsageUnits = m_considerUsageUnits;
    s->manufacturerZeta = m_manufacturerZeta;
    if (!m_manufacturerZeta) s->comparisonZeta = 0;
    if (CMaterialZetaTabellen* tables = GetMaterialZetaTabellen()) {
      tables->forget();
      tables->takeSettings();
    }
    s->maxStaticPressure = m_maxStaticPressure;
    s->minStaticPressureSnip = m_minStaticPressureSnip;
    s->maxHotVolumeWithoutCirculation = m_maxHotVolume;
    s->vmaxHouseConnection = m_velocities[0];
    s->vmaxConsumerLowZeta = m_velocities[1];
    s->vmaxConsumerHighZeta = m_velocities[2];
    s->vmaxContinuousFlow = m_velocities[3];
    s->vmaxFlexible = m_velocities[4];
    s->ejection = m_ejection;
  }
  CDialogExt::OnOK();
}

// The switch wrote four values into the settings at once: a cancelled dialog leaves them as it found them.
void C1988ConfigDlg::OnCancel() {
  if (C1988Config* s = GetModuleSettings()) {
    s->calculationStandard = m_openStandard;
    s->pressureLossMethod = m_openFrictionMethod;
    s->hotWaterTemperature = m_openHotWaterTemperature;
    s->peakFlowLargestBuildingType = m_openSimultaneityMode;
  }
  CDialogExt::OnCancel();
}
