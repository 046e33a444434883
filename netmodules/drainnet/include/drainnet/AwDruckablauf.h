// The siphonic roof drain: its rain area and runoff, the runoff of the siphonic simulation, its
// capacity and zeta, connection size, emergency and eccentric-reduction and steep-roof flags, the
// texts of a maker's product with two performance curves, and its property dialog.
#pragma once

#include <cstdint>
#include <memory>

#include <PipeTab/DimTab.h>
#include <afxwin.h>
#include <corebase/DialogExt.h>

#include "drainnet/AwAblaufEx.h"

class CLabelInfoArmaturList;

class AwDruckablauf : public AwAblaufEx {
 public:
  // The widths of the text fields of the old record (and the cut of the product texts).
  static constexpr int kMaterialBytes = 10, kArticleBytes = 100, kProductBytes = 100, kCurve1Bytes = 256,
                       kCurve2Bytes = 136;
  // The connection DN of a record without "#DIM".
  static constexpr int16_t kDefaultDn = 75;

  explicit AwDruckablauf(const CString& id);
  ~AwDruckablauf() override = default;

  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readParameterValues() override;
  CString getInfoText() const override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override { return L"VX_WW_DRAINAGE_SIPHONIC"; }
  // "#DAQ", "#ZTA", "#DIM" (75 without), "#NOT"; under the design method 2 the zeta of the
  // record of the same number in "BS_8490"; 1.
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  // The old record of 748, 492, 236 or 196 bytes.
  bool readLegacyXData() override;
  void prepareCalculation() override;
  // The drain's zeta (of its record, under method 2 the reference one) as its loss coefficient.
  void calculateZeta() override { m_tsDaten.zetaSum = m_zeta; }
  // Medium 64; the product article names the data set and gives the connection kinds.
  void initMedium() override;
  SDim* getConnectionDimension(vxNetBauteil*) override { return &m_dim; }
  int16_t assignDimension() override;
  bool getMaterialArticles(vxArticleArray& articles, vxArticleArray& connectionArticles) override;
  // The product article of its catalogue (else "ff"), its product text's article and the joints
  // (connection piece first) with their clamps.
  bool determineMaterial() override;
  int32_t getDimensionText(CString& text) const override;
  bool getConnectionDimensions(CArray<int32_t, int32_t>& dns) override;
  // The design flow as a partial flow of kind 22.
  int addPartialFlux(FluxContainer& flux, int32_t buildType) override;

  bool readProductXData() override;
  CRodeVuzeSystem* getConnectionPipeSystem() const override;
  void updateNameFromCatalogue() override;
  bool isEmergencyDrain() const override { return m_emergencyFlag != 0; }
  void setConnectedArea(double area) override { m_area = static_cast<float>(area); }
  double getConnectedArea() const override { return m_area; }
  double getCapacity(double h) const override;
  void setDesignFlow(double flow) override { m_designFlow = static_cast<float>(flow); }
  double getDesignFlow() const override { return m_designFlow; }
  // The record values refused at the last read (not finite or below 0: area, design flow,
  // capacity, zeta), one line each naming value and element; empty when none.
  const CString& getRecordRefusal() const { return m_recordRefusal; }
  void setBalancedFlow(double flow) override { m_tsDaten.calcFlow = static_cast<float>(flow); }
  double getBalancedFlow() const override { return m_tsDaten.calcFlow; }
  bool getPerformanceCurve(CLinearInterpolation& curve) const override;
  void setSteepRoof(int steep) override { m_steepRoof = steep ? 1 : 0; }
  bool isSteepRoof() const override { return m_steepRoof != 0; }

  // The design flow above 0.0001 l/s added to the container (kind 22, the capacity as maximum).
  bool addDrainFlux(int32_t key, FluxContainer& flux);
  // The balanced flow in per cent of the design flow; 0 without design flow.
  double getFlowRatio() const;
  // The roof area's runoff coefficient; `none` without roof area.
  double getRoofCoefficient(double none) const;
  static CLabelInfoArmaturList& getLabelInfo();

  double getMaxCapacity() const { return m_maxCapacity; }
  void setMaxCapacity(double q) { m_maxCapacity = static_cast<float>(q); }
  double getZeta() const { return m_zeta; }
  void setZeta(double zeta) { m_zeta = static_cast<float>(zeta); }
  int16_t getConnectionDn() const { return m_connectionDn; }
  void setConnectionDn(int16_t dn) { m_connectionDn = dn; }
  bool usesEccentricReduction() const { return m_eccentric != 0; }
  void setEccentricReduction(bool on) { m_eccentric = on ? 1 : 0; }
  void setEmergency(bool on) { m_emergencyFlag = on ? 1 : 0; }
  const CString& getMaterialFile() const { return m_materialFile; }
  const CString& getArticleNumber() const { return m_articleNumber; }
  const CString& getProductText() const { return m_productText; }
  const CString& getCurve1() const { return m_curve1; }
  const CString& getCurve2() const { return m_curve2; }
  void setCurves(const CString& curve1, const CString& curve2);

 private:
  CString m_recordRefusal;
  float m_area = 0.0f;
  float m_designFlow = 0.0f;
  float m_maxCapacity = 0.0f;
  float m_zeta = 0.0f;
  int16_t m_connectionDn = 0;
  int32_t m_emergencyFlag = 0;
  CString m_materialFile;
  CString m_articleNumber;
  CString m_productText;
  CString m_curve1;
  CString m_curve2;
  int32_t m_eccentric = 1;
  SDim m_dim;
  int32_t m_steepRoof = 0;
};

vxNetBauteil* CreateAwDruckablauf(const CString& id);
// The name of a maker's drain: the row of the logic table that lists the article in any column
// gives the text of that row in column 0 of "DIN1986.Texte"; empty when a table, the article or the
// row is missing.
CString AwDrainNameFromCatalogue(const CString& materialFile, const CString& article, const wchar_t* logicTable);

// "Technische Daten" of a siphonic roof drain.
class CDruckablaufDlg : public CDialogExt {
 public:
  enum {
    IDD = 3011,
    IDC_NAME = 1057,
    IDC_RENAME = 30423,
    IDC_ROOF = 1417,
    IDC_AREA = 1007,
    IDC_MAX = 1336,
    IDC_DESIGN = 1335,
    IDC_ZETA = 1459,
    IDC_DN = 1149,
    IDC_ECCENTRIC = 1127,
    IDC_STEEP = 1555,
    IDC_CURVE = 1553,
  };
  static constexpr UINT kHelpContext = 0x27500000;

  CDruckablaufDlg(AwDruckablauf* drain, CWnd* parent);

  CString m_name;
  bool m_noProduct = true;
  double m_designFlow = 0.0;
  bool m_designEditable = true;
  double m_maxCapacity = 0.0;
  double m_zeta = 0.0;
  double m_connectionDn = 0.0;
  int m_eccentric = 1;
  int m_steep = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void onRefresh();
  afx_msg void onRename();
  afx_msg void onCurve();
  DECLARE_MESSAGE_MAP()

 private:
  AwDruckablauf* m_drain;
};
