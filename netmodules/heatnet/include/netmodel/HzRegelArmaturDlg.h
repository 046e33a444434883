// The property dialogs of the control valves: the three-way valve of a circuit (30002), the
// diverting valve without circuit (278) and the two-way valve (30087) share one form: how kvs and
// DN are found (automatic for a least authority and/or loss, the user's kvs and DN, or an entry of
// the kvs list), the catalogue model, the characteristic and, except 278, the design data of both
// sides with the editable secondary design pair.
#pragma once

#include <netframework/model/BauteilDialog.h>
#include <vdiparts/Armatur.h>

#include "netmodel/CHzTemperaturPaar.h"

class HzRegelarmatur;

class CRegelArmaturDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDC_KENNLINIE = 1571,
    IDC_KVS_AUSWAHL = 1565,
    IDC_DN = 1527,
    IDC_MINDESTAUTORITAET = 1566,
    IDC_AUTORITAET = 1397,
    IDC_KVS = 1404,
    IDC_MINDESTDRUCKVERLUST = 1539,
    IDC_DRUCKVERLUST_MIN = 1189,
    IDC_WAEHLEN = 1207,
    IDC_ZURUECKSETZEN = 1255,
    IDC_INFO = 1084,
    IDC_MODELL = 1213,
    IDC_HINWEIS_TEMPERATUR = 1552,
    IDC_HINWEIS = 1554,
    IDC_VORLAUF = 1506,
    IDC_RUECKLAUF = 1507,
    IDC_SEK_DRUCKVERLUST = 1396,
    IDC_SEK_MASSENSTROM = 1393,
    IDC_PRIM_VORLAUF = 1247,
    IDC_PRIM_RUECKLAUF = 1248,
    IDC_PRIM_DRUCKVERLUST = 1395,
    IDC_PRIM_MASSENSTROM = 1251,
  };

  // withDesignData: the groups of the secondary and primary design data (not in 278).
  CRegelArmaturDlg(UINT idd, const wchar_t* title, HzRegelarmatur* valve, bool withDesignData, CWnd* parent);

  int m_kvsMode = -2;
  int m_characteristic = -1;
  int m_checkAuthority = 0, m_checkMinLoss = 0;
  double m_minAuthority = 0.3;  // fraction
  double m_minPressureLoss = 3000.0;
  double m_userKvs = 0.0;
  int m_dn = 0;
  double m_primaryMassFlow = 0.0, m_secondaryMassFlow = 0.0;  // kg/h
  CString m_primaryLoss = L"-", m_secondaryLoss = L"-";
  CHzTemperaturPaar m_designPair;   // °C
  CHzTemperaturPaar m_networkPair;  // °C
  int m_temperatureMode = 0;
  ARMATUR m_armatur;
  // The design temperatures may be edited (and are shown).
  bool temperaturesShown() const { return m_temperatures; }

  // The kvs and DN shown: the design values in automatic mode, the user's, or the entry's.
  double shownKvs() const;
  int shownDn() const;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void refreshControls() override;
  void OnOK() override;
  afx_msg void OnKvsAuswahl();
  afx_msg void OnKennlinie();
  afx_msg void OnMindestautoritaet();
  afx_msg void OnMindestdruckverlust();
  afx_msg void OnWaehlen();
  afx_msg void OnZuruecksetzen();
  afx_msg void OnInfo();
  afx_msg void OnTakeAndShow();
  DECLARE_MESSAGE_MAP()

 private:
  void fillKvsCombo();
  void fillCharacteristicCombo();
  HzRegelarmatur* m_valve;
  bool m_withDesignData;
  bool m_temperatures = false;
  CHzTemperaturPaar m_openedPair;  // °C
};
