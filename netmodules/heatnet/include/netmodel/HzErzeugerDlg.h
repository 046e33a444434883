// The generator's property dialog: installation name, design temperatures, share, water content,
// zeta or pressure loss, fluid and the connection values of the installation's demand.
#pragma once

#include <netframework/model/BauteilDialog.h>

#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/HzFlux.h"

class HzErzeuger;

class CKesselDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 27154,
    IDC_ANLAGENNAME = 1502,
    IDC_VORLAUF = 1506,
    IDC_RUECKLAUF = 1507,
    IDC_ANTEIL = 1505,
    IDC_ANTEIL_LABEL = 1553,
    IDC_ANTEIL_EINHEIT = 1557,
    IDC_TEMPERATUR_HINWEIS = 1552,
    IDC_WASSERVOLUMEN = 1221,
    IDC_ZETA_MODUS = 1184,
    IDC_DRUCK_MODUS = 1188,
    IDC_ZETA = 1185,
    IDC_DRUCKVERLUST = 1189,
    IDC_MEDIUM = 1548,
    IDC_MEDIUM_TEXT = 30403,
    IDC_ANSCHLUSS_HINWEIS = 1559,
  };
  CKesselDlg(HzErzeuger* generator, CWnd* parent);

  double m_vorlauf = 0.0;    // °C
  double m_ruecklauf = 0.0;  // °C
  int m_verlustModus = 0;
  int m_temperaturModus = 0;
  double m_druckverlust = 0.0;
  double m_zeta = 0.0;
  double m_wasservolumen = 0.0;
  CString m_anlagenName;
  double m_anteil = 100.0;
  int m_fluidIndex = -1;
  // The flows of the whole installation demand.
  HzFlux m_flux;
  // The pair as shown when the dialog opened (°C).
  CHzTemperaturPaar m_oldPair;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  HzErzeuger* m_generator;
};
