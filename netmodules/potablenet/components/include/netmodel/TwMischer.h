// The mixing valve: joins cold and hot water into mixed water of its mixing temperature; its loss
// is the zeta of the inlets that are connected.
#pragma once

#include "netmodel/BauteilDialog.h"
#include "netmodel/TwBauteile.h"

class CLabelInfoArmaturList;

class TwMischer : public TwBauteilFrame {
 public:
  static constexpr float kMischtemperatur = 308.15f;  // K, 35 °C

  explicit TwMischer(const CString& id, int32_t typeCode = BT_MISCHER);
  static vxNetBauteil* create(const CString& id);

  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readParameterValues() override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  bool readLegacyXData() override;
  void prepareCalculation() override;
  // The connections' DNs from the neighbours; the mixer takes the DN and diameters of its largest
  // connection.
  int16_t assignDimension() override;
  int32_t getDimensionText(CString& text) const override;

  static CLabelInfoArmaturList& getLabelElements();

  float mischtemperatur = kMischtemperatur;  // K
  float zetaWarm = 0.0f;                     // hot-water inlet (PWH)
  float zetaKalt = 0.0f;                     // cold-water inlet (PWC)
  int16_t kaltAnschluesse = 0;               // counted by prepareCalculation
  int16_t warmAnschluesse = 0;
};

class CMischerDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 20167,
    IDC_TEMPERATUR = 21013,
    IDC_TEMPERATUR_UNIT = 30467,
    IDC_ERGEBNIS = 209,
    IDC_ZETA_KALT = 21139,
    IDC_ZETA_WARM = 21140,
  };

  CMischerDlg(TwMischer* mixer, CWnd* parent = nullptr);

  double m_temperatur = 0.0;  // °C
  double m_zetaKalt = 0.0;
  double m_zetaWarm = 0.0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // Checks the mixing temperature against the cold and hot water and shows the split of the flow.
  afx_msg void checkTemperatur();
  DECLARE_MESSAGE_MAP()

 private:
  TwMischer* m_mixer;
};
