// The pump or lifting plant of a drainage network: the flow it delivers (from the network or
// given), its pumping head (given, or the total head of its pressure pipe), the static head of the
// pressure pipe, its checks after EN 12056-4, its partial flow and its property dialog.
#pragma once

#include <cstdint>
#include <memory>

#include <afxwin.h>
#include <corebase/DialogExt.h>

#include "drainnet/AwLoadSources.h"
#include "drainnet/AwPumpDesign.h"
#include "netmodel/vxNetBauteil.h"

class CLabelInfoArmaturList;

class Pumpe : public vxNetBauteil, public AwPumpLoad, public AwPumpDesign {
 public:
  explicit Pumpe(const CString& id);
  ~Pumpe() override = default;

  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readParameterValues() override;
  CString getInfoText() const override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override { return L"VX_WW_PUMP"; }
  // "#FHO" pumping head, "#QFO" given flow, "#BDN" minimum DN; 1.
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  // The old record of 24 or 16 bytes.
  bool readLegacyXData() override;
  // Medium bit 32, the flow arriving from the first incoming section, Htot = Hgeo + Hr + Ha.
  void prepareCalculation() override;
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;
  int16_t assignDimension() override;
  bool getMaterialArticles(vxArticleArray& articles, vxArticleArray& connectionArticles) override;
  int32_t getDimensionText(CString& text) const override;
  // One entry: the incoming flows, kind 64 with their media bits; 1.
  int addPartialFlux(FluxContainer& flux, int32_t buildType) override;

  // Hgeo: the height differences of the pressure pipe's pipes from the pump up to its highest
  // point; false outside a section or flow path.
  bool calculateStaticHead();
  // The EN 12056-4 checks: flow, heads and ventilation as one error, the minimum connection size
  // as a warning; the error text (empty when none).
  CString checkPumpData();
  static CLabelInfoArmaturList& getLabelInfoArmatur();

  // AwPumpLoad and AwPumpDesign.
  double getPumpFlow() const override { return getFlow(); }
  int getSimultaneity() const override { return m_simultaneity; }
  int getLueftungsNennweite() const override { return m_ventDn; }
  void checkPumpe() override { checkPumpData(); }

  // The flow of the flow mode: the determined one (mode 1) or the given one.
  double getFlow() const { return m_flowMode == 1 ? m_determinedFlow : m_givenFlow; }
  double getHead() const { return m_head; }
  void setHead(double head) { m_head = head; }
  int32_t getHeadMode() const { return m_headMode; }
  void setHeadMode(int32_t mode) { m_headMode = mode; }
  int16_t getFlowMode() const { return m_flowMode; }
  void setFlowMode(int16_t mode) { m_flowMode = mode; }
  double getGivenFlow() const { return m_givenFlow; }
  void setGivenFlow(double flow) { m_givenFlow = flow; }
  double getDeterminedFlow() const { return m_determinedFlow; }
  void setDeterminedFlow(double flow) { m_determinedFlow = flow; }
  void setSimultaneity(int16_t share) { m_simultaneity = share; }
  int16_t getPressureDn() const { return m_pressureDn; }
  void setPressureDn(int16_t dn) { m_pressureDn = dn; }
  int16_t getVentDn() const { return m_ventDn; }
  void setVentDn(int16_t dn) { m_ventDn = dn; }
  int16_t getMinDn() const { return m_minDn; }
  double getHtot() const { return m_htot; }
  double getHgeo() const { return m_hgeo; }
  void setHgeo(double h) { m_hgeo = h; }
  double getHr() const { return m_hr; }
  double getHa() const { return m_ha; }
  // The pressure pipe's friction and local heads (m) and velocity (m/s).
  void setPressurePipeHeads(double hr, double ha, double velocity);

 private:
  double m_head = 0.0;
  double m_givenFlow = 0.0;
  int16_t m_flowMode = 1;
  int16_t m_simultaneity = 100;
  int16_t m_pressureDn = -1;
  int16_t m_ventDn = -1;
  int16_t m_minDn = 0;
  double m_determinedFlow = 0.0;
  int32_t m_headMode = 1;
  double m_htot = 0.0;
  double m_hgeo = 0.0;
  double m_hr = 0.0;
  double m_ha = 0.0;
};

vxNetBauteil* CreatePumpe(const CString& id);
// The pressure pipe of a lifting plant's section: the static head, the friction and local heads
// of the section's pressure-line losses (ρ g = 9810 N/m³) and the velocity, then the pump's
// preparation.
void CalculatePressurePipe(vxNetTeilstrecke* section);

// "Technische Daten" of a pump: name, the heads, the pumping head and the flow (each with the
// button that takes the determined value), the simultaneity and the preset sizes of pressure pipe
// and ventilation.
class CPumpeDlg : public CDialogExt {
 public:
  enum {
    IDD = 30063,
    IDC_NAME_LABEL = 30413,
    IDC_NAME = 1057,
    IDC_RENAME = 30423,
    IDC_HGEO = 1523,
    IDC_HR = 1524,
    IDC_HA = 1525,
    IDC_HTOT = 1526,
    IDC_HEAD_LABEL = 1522,
    IDC_HEAD = 1177,
    IDC_HEAD_TAKE = 1527,
    IDC_FLOW = 1334,
    IDC_FLOW_TAKE = 1486,
    IDC_SIMULTANEITY = 1203,
    IDC_PRESSURE_LABEL = 1242,
    IDC_PRESSURE = 1156,
    IDC_VENT_LABEL = 1241,
    IDC_VENT = 1268,
  };

  CPumpeDlg(Pumpe* pump, CWnd* parent);

  CString m_name;
  double m_head = 0.0;
  int32_t m_headMode = 1;
  double m_flow = 0.0;
  int16_t m_flowMode = 1;
  int m_simultaneity = 100;
  int m_minDn = 0;
  int m_pressureDn = 0;
  int m_ventDn = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void onHeadLeft();
  afx_msg void onFlowLeft();
  afx_msg void onTakeHead();
  afx_msg void onTakeFlow();
  afx_msg void onPressure();
  afx_msg void onVent();
  afx_msg void onRename();
  DECLARE_MESSAGE_MAP()

 private:
  void show();
  void takeEdits();
  void fillSizes(UINT id, bool withFree, int selected);
  double editValue(UINT id) const;

  Pumpe* m_pump;
  std::unique_ptr<CFont> m_normal;
  std::unique_ptr<CFont> m_bold;
};
