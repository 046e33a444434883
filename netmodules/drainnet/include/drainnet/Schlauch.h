// The flexible hose of a drainage network: its nominal size, inner diameter and zeta come from
// size variants of its technical data, one per DN; every size operation picks a DN a variant
// offers.
#pragma once

#include <cstdint>

#include <PipeTab/DimTab.h>
#include <corebase/DialogExt.h>
#include <netframework/TecArmatur.h>

#include "netmodel/vxNetBauteil.h"

class CLabelInfoArmaturList;

class Schlauch : public vxNetBauteil {
 public:
  // Added to the zeta where the hose changes the size of the pipe at its connection 1.
  static constexpr double kSizeChangeZeta = 0.3;

  explicit Schlauch(const CString& id);
  ~Schlauch() override;

  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  // "VX_WW_ELEMENT_DN", "VX_WW_HOSE_LENGTH" and "VX_WW_ZETA"; true when any counted.
  bool readParameterValues() override;
  CString getInfoText() const override;
  // The base's name, a blank and the dimension label.
  CString getDisplayName() const override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override { return L"VX_WW_HOSE"; }
  // The size variants and texts of the record; 1.
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  // The old record of 4 bytes: the hand-set DN.
  bool readLegacyXData() override;
  // DN, inner diameter and zeta of the variant into the calculation data; +0.3 when the pipe at
  // connection 1 has another DN.
  void prepareCalculation() override;
  // The dimension record towards a pipe connected to the hose; null for any other component.
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;
  int16_t assignDimension() override;
  bool getMaterialArticles(vxArticleArray& articles, vxArticleArray& connectionArticles) override;
  // The article of its size variant (a catalogue type's order number, else the pipe system's hose
  // table at a siphonic roof drain), else the generic line; the joint at connection 0.
  bool determineMaterial() override;
  // "DN a/DN b" of the two connection records; the larger DN.
  int32_t getDimensionText(CString& text) const override;

  // The variant of the hand-set DN (else of the hose's DN), else the last; null without variants.
  CArmatur* findVariant() const;
  // The DN of the record towards the component; 0 when none.
  int getConnectionDn(vxNetBauteil* component);
  // "|40|50|70": the variants' DNs in order; empty without variants.
  CString getDnListText() const;
  int setNextSmallerDn(int dn);
  int setNextLargerDn(int dn);
  bool setDnIfAvailable(int dn);
  static CLabelInfoArmaturList& getLabelInfo();

  int32_t getDn() const { return m_dn; }
  void setDn(int32_t dn) { m_dn = dn; }
  double getInnerDiameter() const { return m_innerDiameter; }
  double getZeta() const { return m_zeta; }
  double getLength() const override { return m_length; }
  int32_t getHandSetDn() const { return m_handSetDn; }
  void setHandSetDn(int32_t dn) { m_handSetDn = dn; }
  CTecArmatur& getVariants() { return m_variants; }
  const CTecArmatur& getVariants() const { return m_variants; }
  SDim& getConnectionRecord(int index) { return m_connection[index == 0 ? 0 : 1]; }

 private:
  int32_t m_dn = 0;
  double m_innerDiameter = 0.0;
  double m_zeta = 0.0;
  double m_length = 0.0;
  CTecArmatur m_variants;
  int32_t m_handSetDn = 0;
  SDim m_connection[2];
};

vxNetBauteil* CreateSchlauch(const CString& id);

// "Technische Daten" of a hose: every value shown, none editable.
class CSchlauchDlg : public CDialogExt {
 public:
  enum {
    IDD = 3017,
    IDC_NAME_LABEL = 30413,
    IDC_NAME = 1057,
    IDC_RENAME = 30423,
    IDC_ZETA = 1459,
    IDC_DIAMETER = 1149,
    IDC_DN = 1151,
  };
  static constexpr UINT kHelpContext = 0x27530000;

  explicit CSchlauchDlg(CWnd* parent);

  CString m_name;
  int m_dn = 0;
  double m_innerDiameter = 0.0;
  double m_zeta = 0.0;
  double m_length = 0.0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void onRefresh();
  DECLARE_MESSAGE_MAP()
};
