// The decentral fresh-water station's dialog (sub-network outlet 30302): its hot-water design data
// and technical data, each falling back to the configuration's default when not given (a value
// equal to the default is not given), and the catalogue choice of its pump (on a copy, taken on OK).
#pragma once

#include <corebase/DesktopButton.h>
#include <netframework/model/BauteilDialog.h>
#include <vdiparts/Pumpe.h>

class HzStrangausgang;

class HzFriwaStationDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 30091,
    IDC_LEISTUNG = 1512,
    IDC_LEISTUNG_RESET = 1486,
    IDC_VORLAUF = 1508,
    IDC_VORLAUF_RESET = 1490,
    IDC_RUECKLAUF = 1509,
    IDC_RUECKLAUF_RESET = 1487,
    IDC_SOLLWERT = 1518,
    IDC_SOLLWERT_RESET = 1602,
    IDC_EINSTELLUNG = 30478,
    IDC_MODUS_DRUCK = 21045,
    IDC_MODUS_KV = 21046,
    IDC_VERLUST_RESET = 1488,
    IDC_DRUCKVERLUST = 1513,
    IDC_KV = 1515,
    IDC_PUMPE = 1548,
    IDC_VOLUMEN = 1517,
    IDC_VOLUMEN_RESET = 1489,
  };
  HzFriwaStationDlg(HzStrangausgang* outlet, CWnd* parent);

  // Not given: below 0, or (heat rate, water content, pressure loss) not above 0.
  double m_vorlauf = -1.0;    // °C
  double m_ruecklauf = -1.0;  // °C
  double m_kv = -1.0;         // m³/h
  double m_sollwert = -1.0;   // Pa
  int m_verlustModus = -1;
  double m_volumen = 0.0;       // l
  double m_druckverlust = 0.0;  // Pa
  double m_leistung = 0.0;      // W
  vxPumpenManager m_pumpe;
  bool m_pumpeGewaehlt = false;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void showStates();
  void onPump();
  bool hasAdjustableRange() const;

  HzStrangausgang* m_outlet;
  CFont m_normal, m_bold;
  CDesktopButton m_resets[6];
  bool m_closing = false;
};

// The outlet's dialog for the subtype 30302; its result.
INT_PTR ShowFriwaStationDialog(HzStrangausgang& outlet, CWnd* parent);
