// The siphonic drainage page "Druckentwässerung" of the configuration sheet: the method and its
// water data, velocity limits and flags, and the display of nominal-size changes.
#pragma once

#include "drainnet/C3806Config.h"
#include "drainnet/ConfigSheet.h"

// The colour text of the page: "RGB(r,g,b)" in a Revit host, else the index; then the name of
// the colour indexes 1 to 7 after a blank.
CString SiphonicColorText(int colorIndex, bool revitHost);

class C3806ConfigDlg : public CHelpPropertyPage {
  DECLARE_DYNAMIC(C3806ConfigDlg)
 public:
  enum {
    IDD = 3033,
    IDC_METHOD = 1299,
    IDC_CENTURY_LESS = 1346,
    IDC_CENTURY_FULL = 1347,
    IDC_QMAX = 1348,
    IDC_QSOLL = 1349,
    IDC_DOWNPIPE = 1480,
    IDC_VISCOSITY = 1481,
    IDC_DENSITY = 1482,
    IDC_ROUGHNESS = 1483,
    IDC_VMIN = 1484,
    IDC_VMIN_DOWNPIPE = 1485,
    IDC_VMAX_RELIEF = 1486,
    IDC_SURCHARGE = 1487,
    IDC_POSITIVE = 1374,
    IDC_ALTERNATIVE = 1373,
    IDC_MANUFACTURER_ZETA = 1375,
    IDC_SHOW_REDUCTION = 1372,
    IDC_COLOR = 1132,
    IDC_COLOR_TEXT = 1135,
    IDC_FACTOR = 1479,
    IDC_FACTOR_LABEL = 1493,
  };
  C3806ConfigDlg();

  C3806Config record;
  int manufacturerZeta = 0;
  int showReduction = 0;
  int reductionColor = 104;
  double reductionFactor = 1.0;

  BOOL OnApply() override;
  void updateControls();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void onMethod();
  afx_msg void onColor();
  afx_msg void onShowReduction();
  DECLARE_MESSAGE_MAP()

 private:
  double m_viscosityShown = 1.31;
};
