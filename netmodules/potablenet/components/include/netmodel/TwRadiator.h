// The radiator on the hot-water circulation: a resistance coefficient and a heat output, given by
// hand or computed from its rated output at 75/65/20 °C, that cools the share of the circulation
// flow passing it; the plain functions of its heat output; its property dialog.
#pragma once

#include "netmodel/BauteilDialog.h"
#include "netmodel/TwBauteilFrame.h"

class CLabelInfoArmaturList;

// Heat flow (W) of water cooled from T1 to T2 (K) at the mass flow (kg/s): c_p at the mean times
// mass flow times (T1 - T2).
double GetWasserWaermestrom(double t1, double t2, double massFlow);
// Logarithmic mean temperature difference (K) of water from T1 to T2 in a room at Tr: 0 when either
// end difference is below 1e-16, the first when both are equal.
double GetLogMittelTemperaturDifferenz(double t1, double t2, double tr);
// Output (W) of a radiator of rated output phiN at the rated difference dtN and exponent n.
double GetHeizkoerperLeistung(double t1, double t2, double tr, double phiN, double dtN, double n);

// How the search for a radiator's outlet temperature ended.
struct HeizkoerperLoesung {
  enum Ende {
    kGeloest,        // converged (or nothing to search: no flow, no output, a room not below the water)
    kKeinIntervall,  // no change of sign in the start interval: T2 = T1
    kSchrittgrenze,  // the step limit reached: T2 is the last estimate
  };
  Ende ende = kGeloest;
  double austrittstemperatur = 0.0;  // K
  int schritte = 0;
  double residuum = 0.0;  // W, the heat balance's last difference
  // A temperature to use: converged or capped.
  bool brauchbar() const { return ende != kKeinIntervall; }
};
// The outlet temperature at which the water's heat flow equals the radiator's output (false
// position, at most kMaxSchritte steps).
HeizkoerperLoesung SolveHeizkoerperAustrittstemperatur(double t1, double tr, double massFlow, double phiN, double dtN,
                                                       double n);

class TwRadiator : public TwBauteilFrame {
 public:
  static constexpr int kMaxSchritte = 100;         // steps of the outlet-temperature search
  static constexpr double kRaumtemperatur = 24.0;  // °C
  static constexpr double kExponent = 1.25;
  static constexpr double kMassenstromanteil = 50.0;  // %
  static constexpr double kZeta = 2.5;
  // The rated temperature difference: the logarithmic mean of 75/65/20 °C (about 49.83 K).
  static double getNormTemperaturdifferenz();

  explicit TwRadiator(const CString& id, int32_t typeCode = BT_RADIATOR);
  static vxNetBauteil* create(const CString& id);

  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  // Different DNs: "DN a/DN b" (each part only when above 0); equal DNs above 0: connection 0's
  // name. Returns the larger DN.
  int32_t getDimensionText(CString& text) const override;
  bool addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) override;
  void calculatePressureLoss() override;
  CZirkErgebnis* calculateHeatLoss() override;
  // The plausibility check after the calculation.
  void selectArmatur() override;
  // The connection articles of its connections only, no sleeves.
  void determineMaterial(int unused) override;

  // Ambient temperature (K): that of the first pipe along connection 0, else 297.15 K.
  double getUmgebungstemperatur() const;
  // The heat output shown as computed: in mode 1 the normal set's heat flux, rounded to watts; else 0.
  double getBerechneteLeistung() const;

  static CLabelInfoArmaturList& getLabelElements();

  int32_t leistungsModus = 0;               // 0 given by hand, 1 computed
  double angenommeneLeistung = 0.0;         // W
  double normLeistung = 0.0;                // W at 75/65/20 °C
  double raumtemperatur = kRaumtemperatur;  // °C
  double exponent = kExponent;
  double massenstromanteil = kMassenstromanteil;  // %
  double zeta = kZeta;

 private:
  void resetValues();
  // One result set in its calculation case: inlet temperature, mass flow and c_p in; outlet
  // temperature and heat flux out. Returns how the outlet-temperature search ended.
  HeizkoerperLoesung::Ende calculateSet(CZirkErgebnis::Set& set, double cp, double ambient);
};

class CRadiatorDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 30117,
    IDC_NAME_EDIT = 21161,
    IDC_MANUELL = 30450,
    IDC_BERECHNEN = 30451,
    IDC_ANGENOMMEN = 21190,
    IDC_ANGENOMMEN_UNIT = 30452,
    IDC_NORMLEISTUNG = 21186,
    IDC_NORMLEISTUNG_UNIT = 30453,
    IDC_RAUMTEMPERATUR = 21188,
    IDC_RAUMTEMPERATUR_UNIT = 30454,
    IDC_EXPONENT = 21187,
    IDC_BERECHNET = 21191,
    IDC_BERECHNET_UNIT = 30455,
    IDC_ANTEIL = 21189,
    IDC_ZETA = 21185,
  };

  CRadiatorDlg(TwRadiator* radiator, CWnd* parent = nullptr);

  int m_modus = 0;
  double m_angenommen = 0.0;      // W
  double m_normLeistung = 0.0;    // W
  double m_raumtemperatur = 0.0;  // °C
  double m_exponent = TwRadiator::kExponent;
  double m_berechnet = 0.0;  // W, shown only
  double m_anteil = 0.0;     // %
  double m_zeta = 0.0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

  afx_msg void onRefresh();
  DECLARE_MESSAGE_MAP()
};
