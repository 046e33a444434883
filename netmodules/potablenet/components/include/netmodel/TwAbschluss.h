// The end part of a line: a plain end cap or a safety valve, whose nominal size follows the storage
// volume of the water heater it protects.
#pragma once

#include <netframework/TecArmatur.h>

#include "netmodel/BauteilDialog.h"
#include "netmodel/TwBauteile.h"

class CLabelInfoArmaturList;
class TwWassererwaermer;

class TwAbschluss : public TwBauteilFrame {
 public:
  static constexpr int32_t kSicherheitsventil = 50200;

  explicit TwAbschluss(const CString& id, int32_t typeCode = BT_ABSCHLUSS);
  static vxNetBauteil* create(const CString& id);

  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool isSchemaSymbol() const override { return schemaSymbol != 0; }
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  bool readLegacyXData() override;
  void prepareCalculation() override;
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;
  int16_t assignDimension() override;
  int32_t getDimensionText(CString& text) const override;
  bool addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) override;
  int queryValue(int key, void* value, int extra) override;
  bool isHeightDifferenceGiven() const override { return hoehenModus == 1; }
  void setHeightDifferenceMode(int16_t mode) override { hoehenModus = mode; }
  void setHeightDifference(double difference) override { hoehenDifferenz = static_cast<float>(difference); }
  double getHeightDifference() const override { return hoehenDifferenz; }

  bool isSicherheitsventil() const { return m_subType == kSicherheitsventil; }
  // The response pressure (bar) of a safety valve; 0 for other end parts.
  double getAnsprechdruck() const { return isSicherheitsventil() ? nennDruck : 0.0; }
  // The size variant of the DN: a safety valve has none beyond its DNs, another end part takes the last.
  CArmatur* findTecVariant(int dn) const;
  int32_t getEffectiveDn() const;
  TwWassererwaermer* getWassererwaermer() const { return m_wassererwaermer; }
  // Links the safety valve and the heater it protects (null clears the link).
  void setWassererwaermer(TwWassererwaermer* heater);

  static CLabelInfoArmaturList& getLabelElements();

  int32_t dn = 10;
  double nennDruck = 10.0;  // bar
  float hoehenDifferenz = 0.0f;
  int16_t hoehenModus = 0;
  SDim anschluss;
  CTecArmatur tecArmatur;
  int32_t schemaSymbol = 0;

 private:
  TwWassererwaermer* m_wassererwaermer = nullptr;  // not owned
};

class CAbschlussDlg : public CBauteilDialog {
 public:
  enum : UINT {
    IDD = 20105,
    IDC_HERSTELLER = 1000,
    IDC_BESTELLNUMMER = 1163,
    IDC_DN_LABEL = 30581,
    IDC_DN = 21102,
    IDC_DRUCK_LABEL = 30206,
    IDC_DRUCK = 21103,
  };

  CAbschlussDlg(TwAbschluss* endPart, CWnd* parent = nullptr);

  CString m_hersteller;
  CString m_bestellnummer;
  double m_dn = 0.0;
  double m_nennDruck = 0.0;  // bar
  bool m_sicherheitsventil = false;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  afx_msg void onDnChanged();
  afx_msg void onDruckChanged();
  afx_msg void onRefresh();
  DECLARE_MESSAGE_MAP()
};
