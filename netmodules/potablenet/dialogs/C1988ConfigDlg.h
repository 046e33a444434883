// The drinking-water configuration dialog: its controls, and the switch of
// the calculation standard with the values and lists that depend on it.
#pragma once

#include <afxwin.h>
#include <corebase/DialogExt.h>

#include <vector>

#include "potablenet/Standards.h"

class C1988ConfigDlg : public CDialogExt {
 public:
  // The resource of a host with an editor, and the smaller one of the host of kind 1.
  enum : UINT { IDD_FULL = 26127, IDD_HOST = 30077 };
  enum : UINT {
    IDC_HELP_BUTTON = 9,
    IDC_SUMMARY_SYMBOLS = 21000,
    IDC_SUMMARY_COLD = 21001,
    IDC_SUMMARY_HOT = 21002,
    IDC_SUMMARY_MIXED = 21003,
    IDC_SUMMARY_RING = 21004,
    IDC_SUMMARY_CIRCULATION = 21005,
    IDC_SUMMARY_TEXTS = 21038,
    IDC_UNITS = 10,
    IDC_FUNCTION_UNITS = 11,
    IDC_DRAWING_KIND = 1136,
    IDC_BUILDING_TYPE = 21006,
    IDC_PMIN_TOLERANCE = 21007,
    IDC_SIZE_FALLING = 21008,
    IDC_VMAX1 = 21009,
    IDC_VMAX2 = 21010,
    IDC_VMAX3 = 21011,
    IDC_VMAXD = 21012,
    IDC_COLD_TEMPERATURE = 21013,
    IDC_VMAXFLEX = 21014,
    IDC_MAX_STATIC_PRESSURE = 21015,
    IDC_VOLUME_OR_PRESSURE = 21016,
    IDC_MANUFACTURER_ZETA = 21017,
    IDC_LAYERS_SYMBOLS = 21018,
    IDC_CAPTURE_ALL = 21019,
    IDC_COMPONENT_COUNT = 21020,
    IDC_LAYERS_COLD = 21021,
    IDC_CHOOSE_COMPONENTS = 21022,
    IDC_SEARCH_RADIUS = 21023,
    IDC_LAYERS_HOT = 21024,
    IDC_LENGTH_FACTOR_ON = 21025,
    IDC_HEIGHT_FACTOR_ON = 21026,
    IDC_LENGTH_FACTOR = 21027,
    IDC_HEIGHT_FACTOR = 21028,
    IDC_LAYERS_MIXED = 21029,
    IDC_SIZE_RING_LINES = 21030,
    IDC_EJECTION_ON = 21032,
    IDC_LAYERS_RING = 21033,
    IDC_LAYERS_CIRCULATION = 21034,
    IDC_FLAT_SURCHARGE = 21035,
    IDC_TEST_TEMPERATURE = 21036,
    IDC_LAYERS_TEXTS = 21037,
    IDC_STANDARD = 21039,
    IDC_TEST_TIME = 21040,
    IDC_CONSIDER_USAGE_UNITS = 21041,
    IDC_MAX_COLD_VOLUME = 21042,
    IDC_MATERIAL_ALWAYS = 21052,
    IDC_MARK_WORST_PATH = 21053,
    IDC_PIPE_BILL_PER_KIND = 21054,
    IDC_ROOM_BOOK = 21055,
    IDC_APARTMENT_STATION_FLOW = 21056,
    IDC_FLAT_SURCHARGE_LABEL = 30022,
    IDC_FLAT_SURCHARGE_UNIT = 30023,
    // The units of the values beside their fields.
    IDC_COLD_TEMPERATURE_UNIT = 30740,
    IDC_PMIN_TOLERANCE_UNIT = 30741,
    IDC_MAX_STATIC_PRESSURE_UNIT = 30742,
    IDC_VMAX_UNIT1 = 30743,  // to 30747, beside the five maximum velocities
    IDC_TEST_TEMPERATURE_UNIT = 30032,
    IDC_INNER_CIRCULATION = 30033,
    IDC_TEST_TIME_UNIT = 30034,
    IDC_RESET_VELOCITIES = 30045,
    IDC_EJECTION_METHOD = 30070,
    IDC_TEST_TEMPERATURE_LABEL = 30139,
    IDC_TEST_TIME_LABEL = 30140,
    IDC_VOLUME_OR_PRESSURE_LABEL = 30168,
    IDC_MAX_COLD_VOLUME_LABEL = 30169,
    IDC_MAX_COLD_VOLUME_UNIT = 30170,
    IDC_VOLUME_OR_PRESSURE_UNIT = 30171,
    IDC_GROUP_LABEL1 = 30172,  // to 30176, the rows of the maximum velocities
    IDC_GROUP_LABEL5 = 30176,
    IDC_TOTAL_USE_LABEL = 30214,
    IDC_DISPLAY_SETTINGS = 30368,
    IDC_CAPTURE_3D_LAYERS = 30400,
    IDC_STATIC_PRESSURE_LABEL = 30415,
    IDC_SNIP_FLOWS = 30423,
    IDC_SNIP_FLOW_TEMPLATES = 30424,
    IDC_TOTAL_USE = 30580,
    IDC_FRICTION_METHOD = 30581,
    IDC_REVIT_GROUP_DIMENSION = 30623,
  };

  explicit C1988ConfigDlg(CWnd* parent = nullptr);
  UINT GetResourceId() const { return m_resource; }

  void FillStandardList();
  void OnStandardChanged();
  void FillBuildingTypeList();
  void OnBuildingTypeChanged();
  void FillTotalUseList();
  void OnTotalUseChanged();
  void FillFrictionMethodList();
  void OnFrictionMethodChanged();
  void SetPipeGroupLabels();
  void ResetVelocities();
  void FillEjectionMethods();
  void OnEjectionMethodChanged();
  void UpdateStandardControls();
  // "..." under SP 30: the building type's demand values; "+": the user's buildings.
  void RunSnipFlows();
  void RunSnipFlowTemplates();

  // The dialog's values of the standard and what depends on it (bases: Pa, m/s, °C, s).
  int m_standard = kStdDin1988_300;
  int m_buildingType = 1;
  int m_hunterCurve = 0;
  int m_occupancy = 0;
  int m_comfortLevel = 1;
  int m_flatSurcharge = 0;
  double m_circulationVelocity = 0.5;
  int m_considerUsageUnits = 1;
  int m_manufacturerZeta = 0;
  double m_maxStaticPressure = 500000.0;
  double m_minStaticPressureSnip = 200000.0;
  double m_maxHotVolume = 3.0;
  double m_velocities[5] = {2.0, 5.0, 2.5, 2.0, 5.0};
  CAusstosszeitEinstellung m_ejection;
  std::vector<CAusstosszeitEinstellung> m_methods;

  // The values of the remaining controls (bases: K, Pa, l, mm); those of
  // capture and drawing only in the full resource.
  double m_coldWaterTemperature = 283.15;
  double m_minFlowPressureTolerance = 0.0;
  double m_maxColdVolume = 3.0;
  int m_sizeFalling = 1;
  int m_materialAlways = 1;
  int m_pipeBillPerKind = 0;
  int m_sizeRingLines = 1;
  double m_searchRadius = 1.0;
  int m_capture3dLayers = 1;
  int m_captureAll = 1;
  int m_lengthFactorOn = 1;
  double m_lengthFactor = 1.0;
  int m_heightFactorOn = 1;
  double m_heightFactor = 1.0;
  int m_markWorstPath = 0;
  int m_innerCirculation = 0;
  int m_apartmentStationFlow = 0;
  int m_roomBook = 0;
  int m_groupDimension = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void ShowValues();
  void TakeValues();
  // The tool tip of the apartment-station option by its state.
  void UpdateApartmentStationTip();
  // The manufacturer-zeta box: its text with the zeta symbol and manufacturer, enabled and shown.
  void SetManufacturerZetaText();
  // False (with a message) when an edit holds a value outside its range.
  bool CheckRanges();
  void OnFactorSwitched();
  // The seven layer summaries of the full resource.
  void ShowLayerSummaries();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void RunLayerDialog(UINT button);
  void RunDisplaySettings();
  // "%ld Elemente" of the network layers' elements (all components) or of the chosen ones.
  void ShowComponentCount();
  void ChooseComponents();
  void OnCaptureAllClicked();
  DECLARE_MESSAGE_MAP()

 private:
  bool full() const { return m_resource == IDD_FULL; }
  int selectedData(UINT id) const;

  UINT m_resource;
  // What the switch writes into the settings at once, as the dialog found it: Cancel puts it back.
  int m_openStandard = 0;
  int m_openFrictionMethod = 0;
  double m_openHotWaterTemperature = 0.0;
  // The cold-water temperature as shown: an unedited text keeps the stored value.
  CString m_coldWaterShown;
  int m_openSimultaneityMode = 0;
};
