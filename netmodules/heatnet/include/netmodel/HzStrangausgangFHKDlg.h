// The surface-heating outlet's dialog (concrete-core module, floor-heating manifold module and
// floor-heating circuit): the specific heat output, the heat rate or the mass flow given, the other
// two computed with the holding section's temperatures, the pressure loss and water content of
// the module's pipe, the dynamic balancing valve.
#pragma once

#include <netframework/model/BauteilDialog.h>

class HzStrangausgang;
class vxNetAnlage;

class CStrangausgangFHKDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 30033,
    IDC_VERSTECKT = 1052,
    IDC_SPEZIFISCH_MODUS = 1266,
    IDC_LEISTUNG_MODUS = 1265,
    IDC_MASSENSTROM_MODUS = 1223,
    IDC_SPEZIFISCH = 1479,
    IDC_SPEZIFISCH_EINHEIT = 1480,
    IDC_LEISTUNG = 1263,
    IDC_MASSENSTROM = 1206,
    IDC_SPREIZUNG_TEXT = 1483,
    IDC_SPREIZUNG = 1264,
    IDC_SPREIZUNG_EINHEIT = 1482,
    IDC_DRUCKVERLUST = 1189,
    IDC_WASSERVOLUMEN = 1221,
    IDC_DYNAMISCH = 30416,
  };
  CStrangausgangFHKDlg(HzStrangausgang* outlet, CWnd* parent);

  int m_modus = -1;              // 0 specific output, 1 heat rate, 2 mass flow given
  double m_druckverlust = 0.0;   // Pa
  double m_massenstrom = 0.0;    // kg/h
  double m_leistung = 0.0;       // W
  double m_spezifisch = 0.0;     // W/m²
  double m_wasservolumen = 0.0;  // l
  double m_vorlauf = 0.0;        // K
  double m_ruecklauf = 0.0;      // K
  int m_dynamisch = 0;

  // A typed number is complete: not empty, not ending in "." or ",", and not ending in "0" after a
  // separator.
  static bool IsCompleteNumber(const CString& text);
  // The other values from the given one, then the module pipe's loss and water content.
  void recompute();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnCancel() override;
  void OnOK() override;

 private:
  void updateControls();
  HzStrangausgang* m_outlet;
  vxNetAnlage* m_anlage = nullptr;
  bool m_showing = false;  // texts set by the dialog itself are no typing
  bool m_closing = false;
};

// The outlet's dialog for the subtypes 30305 to 30307; its result. On OK each value is taken only
// when it differs after the rounding it was shown with.
INT_PTR ShowStrangausgangFHKDialog(HzStrangausgang& outlet, CWnd* parent);
