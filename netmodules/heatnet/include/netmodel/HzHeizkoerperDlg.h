// The radiator's property dialog: room, body and design values (heat rate or mass flow through the
// spread), zeta or given loss, single-pipe share, connection set, and the valve part (thermostatic
// valve or decentral pump on the supply, return or single-pipe fitting), which collapses. It works
// on copies that the radiator fills and takes back after OK.
#pragma once

#include <corebase/DialogExt.h>
#include <vdiparts/Armatur.h>
#include <vdiparts/Pumpe.h>

#include "netmodel/HzHeizkoerper.h"

class CHeizkoerperDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 30045,
    kHelpKey = 7011,
    IDC_RAUM_NR = 1212,
    IDC_RAUM_NAME = 1193,
    IDC_RAUM_TEMPERATUR = 1194,
    IDC_HERSTELLER = 1195,
    IDC_MODELL = 1196,
    IDC_TYP = 1197,
    IDC_HOEHE = 1200,
    IDC_TIEFE = 1201,
    IDC_LAENGE = 1202,
    IDC_GLIEDER = 1203,
    IDC_INFO = 1433,
    IDC_GEGEBEN_LEISTUNG = 1222,
    IDC_GEGEBEN_MASSENSTROM = 1223,
    IDC_LEISTUNG = 1205,
    IDC_MASSENSTROM = 1206,
    IDC_SPREIZUNG = 30419,
    IDC_VERLUST_ZETA = 1184,
    IDC_VERLUST_DRUCK = 1188,
    IDC_ZETA = 1185,
    IDC_DRUCKVERLUST = 1189,
    IDC_EINROHR = 30404,
    IDC_WASSERVOLUMEN = 1221,
    IDC_ANTEIL_LABEL = 30406,
    IDC_ANTEIL = 1209,
    IDC_ANTEIL_EINHEIT = 30405,
    IDC_ANSCHLUSSSET = 1400,
    IDC_MATERIAL = 8579,
    IDC_ARMATUREN = 30441,
    IDC_AUFKLAPPEN = 1548,
    IDC_RAHMEN = 30442,
    IDC_VENTIL = 1487,
    IDC_PUMPE = 1488,
    IDC_VORLAUF_TEXT = 1213,
    IDC_VORLAUF_WAEHLEN = 1207,
    IDC_VORLAUF_RESET = 1255,
    IDC_KVMIN_LABEL = 1495,
    IDC_KVMIN = 1224,
    IDC_KVMIN_EINHEIT = 1496,
    IDC_KVMAX_LABEL = 1489,
    IDC_KVMAX = 1214,
    IDC_KVMAX_EINHEIT = 1491,
    IDC_KVSOLL_LABEL = 1490,
    IDC_KVSOLL = 1215,
    IDC_KVSOLL_EINHEIT = 1492,
    IDC_EINSTELLUNG_LABEL = 1493,
    IDC_EINSTELLUNG = 1216,
    IDC_EINSTELLUNG_EINHEIT = 1494,
    IDC_RUECKLAUF_RAHMEN = 30407,
    IDC_RLV = 1211,
    IDC_RUECKLAUF_TEXT = 1217,
    IDC_RUECKLAUF_WAEHLEN = 1208,
    IDC_RUECKLAUF_RESET = 1256,
    IDC_RKVMIN = 1225,
    IDC_RKVMAX = 1218,
    IDC_RKVSOLL = 1219,
    IDC_REINSTELLUNG = 1220,
    IDC_HILFE = 9,
  };

  explicit CHeizkoerperDlg(HzHeizkoerper* radiator, CWnd* parent = nullptr);

  // The copies: filled by the radiator, taken back after OK.
  HzHeizkoerper* m_radiator;
  bool m_hasInstallation = false;
  int m_fluid = -1;
  double m_supply = 0;  // K, 0 without an owner section
  double m_spread = 0;  // K, signed: supply minus return
  HkDesignValues m_design;
  HkRadiatorData m_data;
  CHzAnbindesystem m_connectionSet;
  ARMATUR m_thermostatic, m_return, m_singlePipe;
  CString m_manufacturer;
  vxPumpenManager m_pumps;
  int m_lossChoice = 0;    // 0 zeta, 1 given loss
  int m_given = 1;         // 0 heat rate, 1 mass flow, -1 none
  int m_supplyDevice = 0;  // 0 valve, 1 pump
  BOOL m_returnFitting = TRUE;
  BOOL m_integrated = TRUE;
  BOOL m_singlePipeCheck = FALSE;
  // Whether the valve part shows (module-wide) and the height it takes when it does.
  static bool s_expanded;
  static int s_collapseDistance;

  // The spread from the design values (see the start) and the heat rate or mass flow that follows
  // from the other one; exposed for the start and the edits.
  void computeSpread();
  void otherQuantity(bool massFlowGiven);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  void showValues();
  void updateControls();
  void collapse(bool expand);
  void onQuantityText(UINT id);
  bool m_showing = false;
  bool m_collapsed = false;
};
