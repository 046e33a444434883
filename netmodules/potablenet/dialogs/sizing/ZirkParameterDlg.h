// The circulation settings dialog "Zirkulationsparameter": temperatures and allowed drops of normal
// operation and thermal disinfection, the largest velocities, the smallest nominal diameter, the
// balancing options, the mixing ratio, the inside-lying circulation and a pipe-friction limit.
#pragma once

#include <corebase/DialogExt.h>

class vxZirkAnlage;

class vxZirkParameter : public CDialogExt {
 public:
  enum : UINT {
    IDD = 30049,
    IDC_TEMP = 21194,
    IDC_TEMP_UNIT = 30521,
    IDC_DT = 21221,
    IDC_DT_UNIT = 30539,
    IDC_TEMP_TH = 21195,
    IDC_TEMP_TH_UNIT = 30540,
    IDC_DT_TH = 21222,
    IDC_DT_TH_UNIT = 30541,
    IDC_MINDN = 21198,
    IDC_MINDN_UNIT = 30543,
    IDC_VMAX = 21256,
    IDC_VMAX_UNIT = 30542,
    IDC_AUTOFLOW = 21052,
    IDC_BALANCE = 30147,
    IDC_VALVE_DP = 21196,
    IDC_VALVE_DP_UNIT = 30036,
    IDC_ETA = 21258,
    IDC_ETA_TEXT = 30038,
    IDC_INLINER = 30033,
    IDC_INLINER_GROUP = 30034,
    IDC_VINLINER = 21257,
    IDC_VINLINER_UNIT = 30035,
    IDC_INLINER_DN_LABEL = 30037,
    IDC_INLINER_DN = 30143,
    IDC_RMAX_CHECK = 30148,
    IDC_RMAX = 21259,
    IDC_RMAX_UNIT = 30223,
  };

  explicit vxZirkParameter(CWnd* parent);

  double temperatur = 0.0;              // °C, normal operation
  double temperaturdifferenz = 0.0;     // K
  double temperaturDesinfektion = 0.0;  // °C
  double differenzDesinfektion = 0.0;   // K
  int mindestnennweite = 0;
  double maxGeschwindigkeit = 0.0;  // m/s
  BOOL autoVolumenstrom = FALSE;
  BOOL abgleich = TRUE;
  double maxVentilverlust = 20000.0;  // Pa
  int beimischgrad = 100;             // %
  BOOL innenliegend = FALSE;
  double innenliegendGeschwindigkeit = 0.0;  // m/s
  int innenliegendMaxDn = 32;
  BOOL rWertBeachten = FALSE;
  double maxRWert = 100.0;  // Pa/m

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnTaken();
  afx_msg void OnInlinerDn();
  afx_msg void OnUnitLabel(UINT id);
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  DECLARE_MESSAGE_MAP()

 private:
  void showRatio();
  void updateStates();
};

// The calculation dialog's "Einstellungen...": fills the dialog from the module settings and the
// installation's generator, and on OK writes it back, adjusts the network state and saves the
// settings to the drawing. Returns the dialog's result.
INT_PTR RunZirkParameterDialog(CWnd* parent, vxZirkAnlage& installation);
