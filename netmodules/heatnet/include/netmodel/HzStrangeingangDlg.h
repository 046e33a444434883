// The sub-network inlet's dialog: its own data while unlinked (27168), the link and "Lösen <"
// while linked (30007).
#pragma once

#include <netframework/model/BauteilDialog.h>

#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/HzFlux.h"

class HzStrangeingang;

class CHeizungsstrangeingangDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD_UNLINKED = 27168,
    IDD_LINKED = 30007,
    IDC_ANLAGENNAME = 1502,
    IDC_VORLAUF = 1506,
    IDC_RUECKLAUF = 1507,
    IDC_ANTEIL = 1505,
    IDC_ANTEIL_LABEL = 1553,
    IDC_ANTEIL_EINHEIT = 1557,
    IDC_TEMPERATUR_HINWEIS = 1552,
    IDC_ZETA = 1223,
    IDC_ZETA_LABEL = 1465,
    IDC_DRUCKVERLUST = 1189,
    IDC_DRUCKVERLUST_LABEL = 1464,
    IDC_WASSERVOLUMEN = 1221,
    IDC_WASSERVOLUMEN_LABEL = 1462,
    IDC_WASSERVOLUMEN_EINHEIT = 1463,
    IDC_MEDIUM = 1548,
    IDC_MEDIUM_TEXT = 30403,
    IDC_ANSCHLUSS_HINWEIS = 1559,
    IDC_ANBINDUNG_NAME = 1391,
    IDC_ANBINDUNG_TEXT = 1436,
    IDC_LOESEN = 1062,
    IDC_ANBINDUNG_STATUS = 1437,  // the link's status (no control of the resources)
  };
  // The template: 30007 for a linked inlet, else 27168.
  CHeizungsstrangeingangDlg(HzStrangeingang* inlet, UINT idd, CWnd* parent);

  UINT idd() const { return m_idd; }
  // The status of the link the dialog found when it opened (empty for none or a sound link).
  const CString& linkStatus() const { return m_status; }
  // Whether "Lösen <" ended the link in this showing.
  bool linkChanged() const { return m_linkChanged; }

  CString m_anlagenName;
  double m_vorlauf = 0.0;    // °C
  double m_ruecklauf = 0.0;  // °C
  int m_temperaturModus = 0;
  double m_wasservolumen = 0.0;  // l
  double m_anteil = 100.0;       // %
  double m_druckverlust = 0.0;   // Pa
  double m_zeta = 0.0;
  int m_fluidIndex = -1;
  // The flows of the inlet's whole installation demand (at 100 %).
  HzFlux m_flux;
  CString m_linkKey;
  CHzTemperaturPaar m_oldPair;  // °C, as shown when the dialog opened

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  void checkLink();
  void onUnlink();

  HzStrangeingang* m_inlet;
  UINT m_idd;
  vxNetBauteil* m_linkedOutlet = nullptr;  // in the captured pool, not owned
  CString m_status;
  bool m_linkChanged = false;
  bool m_filling = false;
};
