// The drinking-water expansion vessel at a water heater: its zeta and the sizing of its nominal
// volume from the heater's storage volume, the water temperatures and the pressures.
#pragma once

#include <vector>

#include <corebase/ImageWnd.h>

#include "netmodel/BauteilDialog.h"
#include "netmodel/TwBauteile.h"

class CLabelInfoArmaturList;
class CComboBox;
class TwWassererwaermer;

// The expansion coefficient of water heated from the module's cold-water temperature to T (K).
double GetAusdehnungskoeffizient(double temperature);

// The vessel sizing: pressures in bar, volumes in l.
struct CGefaessBemessung {
  static constexpr double kAnsprechdruck = 10.0;  // bar, psv without a safety valve
  double safetyValvePressure = kAnsprechdruck;
  double nominalVolume = 0.0;
  double storageVolume = 0.0;
  double initialPressure = 0.0;
  int32_t determineVolume = 1;  // 1 determine the minimum nominal volume, 0 check the chosen one

  // The pre-pressure p0 = pa - 0.2 bar.
  double vordruck() const;
  // Determines or checks the nominal volume at the warm-water temperature T (K); the message says
  // the result or why there is none. True when the sizing succeeded.
  bool bemessen(double temperature, CString& message);
};

class TwAusdehnungsgefaess : public TwBauteilFrame {
 public:
  // Standard sizes offered by the dialog (l).
  static const std::vector<int>& standardGroessen();

  explicit TwAusdehnungsgefaess(const CString& id, int32_t typeCode = BT_AUSDEHNUNGSGEFAESS);
  static vxNetBauteil* create(const CString& id);

  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readParameterValues() override;
  CString getDisplayName() const override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  bool readLegacyXData() override { return false; }
  int32_t getDimensionText(CString& text) const override;
  bool addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) override;
  // The connection articles of its connections only, no sleeves.
  void determineMaterial(int unused) override;

  // The first water heater on the vessel's flow path, walked from its end; null before the capture.
  TwWassererwaermer* findWassererwaermer() const;

  static CLabelInfoArmaturList& getLabelElements();

  CGefaessBemessung bemessung;
  double zetaValue = 0.0;
};

class CAusdehnungsgefaessDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 9003,
    IDC_ZETA = 21185,
    IDC_BILD = 8556,
    IDC_PSV_TEXT = 8558,
    IDC_PE_TEXT = 8560,
    IDC_PA_TEXT = 8562,
    IDC_P0_TEXT = 8564,
    IDC_PSV = 8528,
    IDC_PSV_UNIT = 30527,
    IDC_SPEICHER = 8519,
    IDC_SPEICHER_UNIT = 30528,
    IDC_TKALT = 8525,
    IDC_TKALT_UNIT = 30529,
    IDC_TWARM = 8567,
    IDC_TWARM_UNIT = 30530,
    IDC_EXPANSION = 8568,
    IDC_EXPANSION_UNIT = 30533,
    IDC_NENNVOLUMEN_CHECK = 21052,
    IDC_GROESSEN = 8575,
    IDC_GROESSEN_UNIT = 30534,
    IDC_HINWEIS = 209,
    IDC_ANFANGSDRUCK = 8574,
    IDC_ANFANGSDRUCK_UNIT = 30531,
    IDC_VORDRUCK = 8572,
    IDC_VORDRUCK_UNIT = 30532,
  };

  CAusdehnungsgefaessDlg(TwAusdehnungsgefaess* vessel, TwWassererwaermer* heater, CWnd* parent = nullptr);

  CGefaessBemessung m_bemessung;
  double m_zeta = 0.0;
  double m_warmwasser = 298.15;  // K

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  afx_msg void onGroesse();
  afx_msg void onRefresh();
  DECLARE_MESSAGE_MAP()

 public:
  // The vessel picture ("Mag.bmp" of the module's picture folder) behind the four pressures.
  const CvxImageWnd& getBild() const { return m_bild; }

 private:
  TwWassererwaermer* m_heater;
  CvxImageWnd m_bild;
};
