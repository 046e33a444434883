// The drinking-water cooler: the generator of a cold-water circulation. It keeps the circulating
// water at its cold-water temperature and is a resistance given by a heat-exchanger loss at a
// reference circulation flow; a valve type of its technical data gives its size and material.
#pragma once

#include "netmodel/BauteilDialog.h"
#include "netmodel/TwKatalogArmatur.h"

class CLabelInfoArmaturList;

class TwWasserkuehler : public TwKatalogArmatur {
 public:
  explicit TwWasserkuehler(const CString& id, int32_t typeCode = BT_WASSERKUEHLER);
  static vxNetBauteil* create(const CString& id);

  // Cold-water temperature (K): the cooler's own value when set (≥ 0), else the module setting
  // TW_TEMPERATUR_KW, or TW_TEMPERATUR_KTH for thermal disinfection.
  double getKaltwassertemperatur(bool disinfection = false) const;
  double getEigeneKaltwassertemperatur() const { return m_kaltwassertemperatur; }
  void setEigeneKaltwassertemperatur(double kelvin) { m_kaltwassertemperatur = kelvin; }

  // kv (m³/h) of the heat exchanger: the reference flow at its loss, at 1000 kg/m³; 0 without a loss.
  double getKv() const;
  // The size variant for a DN: null without variants or without a connection DN above 0; the
  // variant of the DN; else the first within 200 hPa at the design flow from the larger connection
  // DN on; else the last.
  CArmatur* findValveModel(int dn) const;
  CArmatur* findTecVariant(int dn) const override { return findValveModel(dn); }
  // By the DN of its pipe section.
  CArmatur* findMaterialProduct() const override;

  // ---- slots
  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  // VX_PW_PRESSURE_DIFFERENCE the loss, VX_PW_TEMPERATURE_CIRC (°C) the own temperature,
  // VX_PW_MASSFLOWRATE_PWH_C (kg/s) the reference flow at the normal-operation density.
  bool readParameterValues() override;
  CString getDisplayName() const override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  // With size variants the DN of the variant for the section's DN and an empty text; without them
  // the connection texts and connection 0's DN.
  int32_t getDimensionText(CString& text) const override;
  void determineMaterial(int unused) override;
  bool addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) override;
  void calculatePressureLoss() override;
  CZirkErgebnis* calculateHeatLoss() override;
  // The design check after the sizing: missing flow or loss, a cooler outside a cold-water
  // circulation.
  void selectArmatur() override;

  static CLabelInfoArmaturList& getLabelElements();

  CString zirkAnlagenName;                  // "Bezeichnung Zirkulationsanlage"
  double waermetauscherDruckverlust = 0.0;  // Pa
  double bezugsvolumenstrom = 0.0;          // l/h, the circulation flow at which the loss applies

 private:
  // The water density of the normal operation set (kg/m³): at the mean of the results' normal
  // temperatures, without results at the cold-water temperature.
  double normalDensity() const;

  double m_kaltwassertemperatur = -1.0;  // K, -1 not set
};

// "Technische Daten" of the cooler: name, circulation installation, cold-water temperature, the
// heat-exchanger loss and its reference flow (l/s in the dialog).
class CWaermeuebertragerDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 30116,
    IDC_ZIRKNAME = 30148,
    IDC_ZIRKNAME_LABEL = 30149,
    IDC_TEMPERATUR = 21013,
    IDC_TEMPERATUR_UNIT = 30467,
    IDC_TEMPERATUR_RESET = 30219,
    IDC_DRUCKVERLUST = 21014,
    IDC_DRUCKVERLUST_LABEL = 30181,
    IDC_DRUCKVERLUST_UNIT = 30180,
    IDC_BEZUGSSTROM = 30177,
    IDC_BEZUGSSTROM_LABEL = 30179,
    IDC_BEZUGSSTROM_UNIT = 30178,
  };

  CWaermeuebertragerDlg(TwWasserkuehler* cooler, CWnd* parent = nullptr);

  CString m_zirkName;
  CWarmwasserTemperatur m_temperatur;  // the own value (K, -1 not set) and the value shown
  double m_druckverlust = 0.0;         // Pa
  double m_bezugsstrom = 0.0;          // l/s

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // The circulation name enabled only with circulation results; the temperature bold while set.
  void updateControls();

  afx_msg void onTemperaturReset();
  afx_msg void onRefresh();
  DECLARE_MESSAGE_MAP()

 private:
  TwWasserkuehler* m_cooler;
};
