// The sub-network outlet's dialog: its heat rate or mass flow, zeta or pressure loss, water
// content, heating circuits and dynamic balancing valve, the installation's spread, and for a
// sub-network end the link with an inlet ("Zuweisen <", "Lösen").
#pragma once

#include <corebase/DesktopButton.h>
#include <netframework/model/BauteilDialog.h>
#include <netcommon/vxBaseGeometry.h>

class HzStrangausgang;
class vxNetAnlage;

class CHeizungsstrangausgangDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD_TEILNETZENDE = 27167,  // a sub-network end without link
    IDD_VERBRAUCHER = 30006,   // every other kind
    IDD_VERKNUEPFT = 30013,    // a sub-network end with link
    IDC_SPREIZUNG_TEXT = 1433,
    IDC_LEISTUNG_MODUS = 1265,
    IDC_MASSENSTROM_MODUS = 1223,
    IDC_LEISTUNG = 1263,
    IDC_LEISTUNG_EINHEIT = 1434,
    IDC_MASSENSTROM = 1206,
    IDC_SPREIZUNG = 30419,
    IDC_ZETA_MODUS = 1269,
    IDC_DRUCK_MODUS = 1268,
    IDC_ZETA = 1185,
    IDC_DRUCKVERLUST = 1189,
    IDC_WASSERVOLUMEN = 1221,
    IDC_HEIZKREISE = 1222,
    IDC_DYNAMISCH = 30416,
    IDC_LOESEN = 1062,
    IDC_VERSTECKT = 1052,
    IDC_ANBINDUNG_GRUPPE = 1528,
    IDC_ZUWEISEN = 1063,
    IDC_BESCHRIFTEN = 1061,
    IDC_ANBINDUNG_TEXT = 1045,
    IDC_VERKNUEPFT_TEXT = 1436,
  };
  CHeizungsstrangausgangDlg(HzStrangausgang* outlet, UINT idd, CWnd* parent);

  UINT idd() const { return m_idd; }
  // Closed by linking or unlinking: shown again in the other template.
  bool closedByLink() const { return m_closedByLink; }

  CString m_linkKey;
  bool m_linked = false;
  // The inlet chosen or found linked: its identifier, and the captured component when the pool
  // holds it (never one made for a pick).
  CString m_chosenInletId;
  vxNetBauteil* m_chosenInlet = nullptr;
  int m_leistungsModus = -1;    // 0 heat rate given, 1 mass flow given
  int m_verlustModus = 0;       // 0 zeta, 1 pressure loss
  double m_druckverlust = 0.0;  // Pa
  double m_massenstrom = 0.0;   // kg/h
  double m_leistung = 0.0;      // W
  double m_zeta = 0.0;
  double m_wasservolumen = 0.0;  // l
  CString m_linkText;
  int m_heizkreise = 0;
  int m_dynamisch = 0;
  double m_vorlauf = 0.0;    // K, of the holding section
  double m_spreizung = 0.0;  // K, signed by the network kind

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  void checkLink();
  void computeSpread();
  // The heat rate (W) for the mass flow (kg/h), and the reverse, at the spread; 0 without one.
  double heatFor(double massFlow) const;
  double massFor(double heat) const;
  // The edit's text as a number: ',' read as '.'; false for a text ending in '.'.
  bool readEdit(UINT id, double& value) const;
  // Leaving an edit; on OK (`onlyChanged`) only a value other than the one shown counts.
  void takeMassFlowEdit(bool onlyChanged);
  void takeHeatEdit(bool onlyChanged);
  void onSpread();
  void onAssign();
  void onUnlink();
  void showMarker(const vxBasePoint3d& point);
  void removeMarker();

  HzStrangausgang* m_outlet;
  UINT m_idd;
  vxNetAnlage* m_anlage = nullptr;
  vxBasePoint3d m_marker{};
  bool m_markerShown = false;
  bool m_closedByLink = false;
  CDesktopButton m_spreadButton;
};
