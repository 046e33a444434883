// The coupling's property dialog: the heat exchanger's template with both sides' temperatures,
// losses, volumes, heat rate, share and fluid; the template of separator, buffer storage and
// manifold of the heating centre with zeta values, volume (given or computed), supplement, design
// velocity and the separator's required cross sections.
#pragma once

#include <afx/ui/atlimage.h>
#include <afx/ui/gdi.h>
#include <netframework/model/BauteilDialog.h>

#include "netmodel/CHzTemperaturPaar.h"

class HzEnthalpieuebertrager;

class HzEnthalpieuebertragerDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD_UEBERTRAGER = 30075,
    IDD_ENTKOPPLUNG = 30083,
    // The buffer storage's own help topic (the other kinds open their template's).
    HELP_PUFFERSPEICHER = 30084,
    IDC_ANLAGENNAME = 1502,
    IDC_PRIMAER = 1519,
    IDC_SEKUNDAER = 1520,
    IDC_PRIMAER_VORLAUF = 1247,
    IDC_PRIMAER_RUECKLAUF = 1248,
    IDC_VORLAUF = 1506,
    IDC_RUECKLAUF = 1507,
    IDC_LEISTUNG_AUS_VERBRAUCHERN = 1571,
    IDC_LEISTUNG_VORGABE = 1264,
    IDC_LEISTUNG_BERECHNET = 1263,
    IDC_ANTEIL = 1505,
    IDC_ANTEIL_LABEL = 1553,
    IDC_ANTEIL_EINHEIT = 1557,
    IDC_TEMPERATUR_HINWEIS = 1552,
    IDC_MODUS_ZETA = 1508,
    IDC_MODUS_DP = 1509,
    IDC_MODUS_KV = 1510,
    IDC_ZETA_EIN = 1511,
    IDC_ZETA_AUS = 1512,
    IDC_DP_PRIMAER = 1513,
    IDC_DP_SEKUNDAER = 1514,
    IDC_KV_PRIMAER = 1515,
    IDC_KV_SEKUNDAER = 1516,
    IDC_VOLUMEN_PRIMAER = 1517,
    IDC_VOLUMEN_SEKUNDAER = 1518,
    IDC_MEDIUM = 1548,
    IDC_MEDIUM_TEXT = 30403,
    IDC_VOLUMEN_BERECHNET = 1261,
    IDC_ZUSCHLAG = 1572,
    IDC_ZUSCHLAG_LABEL = 1573,
    IDC_ZUSCHLAG_EINHEIT = 1465,
    IDC_GESCHWINDIGKEIT = 1574,
    IDC_GESCHWINDIGKEIT_LABEL = 1576,
    IDC_GESCHWINDIGKEIT_EINHEIT = 1466,
    IDC_QUERSCHNITT = 1575,
  };
  HzEnthalpieuebertragerDlg(HzEnthalpieuebertrager* coupling, CWnd* parent);

  UINT templateId() const { return m_idd; }

  CString m_anlagenName;
  CHzTemperaturPaar m_secondary;  // °C
  CHzTemperaturPaar m_oldPair;    // °C, as the dialog opened
  CHzTemperaturPaar m_primary;    // °C
  int m_temperaturModus = 0;
  double m_anteil = 100.0;
  int m_verlustModus = 1;
  double m_volumenPrimaer = 0.0, m_volumenSekundaer = 0.0;
  double m_kvPrimaer = 0.0, m_kvSekundaer = 0.0;
  double m_zetaEin = 0.0, m_zetaAus = 0.0;
  double m_dpPrimaer = 0.0, m_dpSekundaer = 0.0;
  double m_vorgabeLeistung = -1.0;
  double m_geschwindigkeit = 0.2;
  int m_zuschlag = 0;
  int m_fluidIndex = -1;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  bool isBuffer() const;
  void updateStates();
  CString crossSectionText() const;
  HzEnthalpieuebertrager* m_coupling;
  UINT m_idd;
  CFont m_normal;
  CFont m_bold;
  CImage m_volumePicture;  // the picture of button 1261, empty when the file did not read
};

// A plain 24-bit uncompressed BMP (bottom-up or top-down, 1 to 1024 pixels a side) read into the
// image; false, the image left empty, for anything else, a file cut short or one above 4 MB.
bool LoadHzButtonPicture(const CString& path, CImage& image);

// The separator's required cross sections for a design flow (m³/s) at a velocity (m/s): the
// inner diameter and the edge of a square section, whole millimetres; false when either is not
// above 1e-10.
bool HzSeparatorCrossSection(double volumeFlow, double velocity, int& diameter, int& edge);
