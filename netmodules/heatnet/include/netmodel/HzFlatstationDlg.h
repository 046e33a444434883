// The apartment station's property dialog: its design temperatures, the hot-water design data and
// the technical data (controller set value, primary loss or kv, water content) where no station
// data set fixes them, the floor-heating manifold and the operation mode of the data set, the
// mixing pump's catalogue choice and the controller information ("Info", behind a beta switch).
// A value equal to the configuration's default is "not given" (-1).
#pragma once

#include <corebase/DesktopButton.h>
#include <netframework/model/BauteilDialog.h>
#include <vdiparts/Pumpe.h>

#include "netmodel/CHzTemperaturPaar.h"

class HzFlatstation;

class HzFlatstationDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 30090,
    IDC_PRIMAER_VL = 1247,
    IDC_PRIMAER_RL = 1248,
    IDC_EIGEN_VL = 1506,
    IDC_EIGEN_RL = 1507,
    IDC_HINWEIS = 1556,
    IDC_LEISTUNG = 1512,
    IDC_LEISTUNG_RESET = 1486,
    IDC_VORLAUF = 1508,
    IDC_VORLAUF_RESET = 1490,
    IDC_RUECKLAUF = 1509,
    IDC_RUECKLAUF_RESET = 1487,
    IDC_SOLLWERT = 1518,
    IDC_SOLLWERT_RESET = 1602,
    IDC_INFO = 1611,
    IDC_EINSTELLUNG = 30478,
    IDC_MODUS_DRUCK = 21045,
    IDC_MODUS_KV = 21046,
    IDC_VERLUST_RESET = 1488,
    IDC_DRUCKVERLUST = 1513,
    IDC_KV = 1515,
    IDC_VOLUMEN = 1517,
    IDC_VOLUMEN_RESET = 1489,
    IDC_SCHALTUNG_TEXT = 30476,
    IDC_SCHALTUNG = 30475,
    IDC_KREISE = 1520,
    IDC_FBH_LEISTUNG = 1522,
    IDC_FBH_MASSENSTROM = 1521,
    IDC_FBH_DRUCKVERLUST = 1519,
    IDC_FBH_VOLUMEN = 1523,
    IDC_PUMPE = 1548,
  };
  // The beta switch that shows the "Info" button.
  static constexpr const wchar_t* kInfoSwitch = L"QAPNKLUBERZ";

  HzFlatstationDlg(HzFlatstation* station, CWnd* parent);

  // Values in the station's sense: below 0 (the set value: below 0 too) not given.
  CHzTemperaturPaar m_eigene;       // °C, as edited
  CHzTemperaturPaar m_eigeneOffen;  // °C, as shown at opening
  CHzTemperaturPaar m_primaer;      // °C
  int m_temperaturModus = 0;
  double m_sollwert = -1.0;      // Pa
  double m_volumen = -1.0;       // l
  double m_druckverlust = -1.0;  // Pa
  double m_kv = -1.0;            // m³/h
  double m_leistung = -1.0;      // W
  double m_vorlauf = -1.0;       // °C
  double m_ruecklauf = -1.0;     // °C
  int m_verlustModus = -1;
  int m_betriebsart = -1;
  int m_kreise = 0;
  double m_fbhLeistung = 0.0;      // W
  double m_fbhMassenstrom = 0.0;   // kg/h
  double m_fbhDruckverlust = 0.0;  // Pa
  double m_fbhVolumen = 0.0;       // l
  bool m_eigeneTemperaturen = true;
  // The pump chosen in the dialog: a copy of the station's, taken on OK.
  vxPumpenManager m_pumpe;
  bool m_pumpeGewaehlt = false;

  // The configuration's defaults shown for values not given.
  static double DefaultHeat();
  static double DefaultVolume();
  static double DefaultPressureLoss();
  static double DefaultSetValue();
  static double DefaultSupply();
  static double DefaultReturn();
  static double DefaultKv();
  static int DefaultLossMode();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void fillOperationModes();
  void showStates();
  void onPump();
  void onInfo();
  bool hasAdjustableRange() const;

  HzFlatstation* m_station;
  CFont m_normal, m_bold;
  CDesktopButton m_resets[6];
  bool m_closing = false;  // an edit left while the dialog closes takes nothing
};
