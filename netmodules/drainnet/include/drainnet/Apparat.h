// The in-line apparatus of a drainage network (subtypes 10100 to 10110): fire collars, cleaning
// openings, sliding sleeves, section separations, the two transitions out of a siphonic system,
// manholes, gate valves, backflow preventers and grease separators; its zeta, size variants and
// installation name, and its property dialog.
#pragma once

#include <cstdint>
#include <memory>

#include <afxwin.h>
#include <corebase/DialogExt.h>
#include <netframework/TecArmatur.h>
#include <netframework/ZetaWert.h>

#include "netmodel/vxNetBauteil.h"

class CLabelInfoArmaturList;

class Apparat : public vxNetBauteil {
 public:
  // The texts of the old binary record: 80 bytes each, zero-terminated.
  static constexpr int kTextBytes = 80;

  explicit Apparat(const CString& id);
  ~Apparat() override;

  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  // The element parameter "VX_WW_ZETA" as the entered zeta; true when it counted.
  bool readParameterValues() override;
  CString getInfoText() const override;
  // "VX_WW_SYSTEM_NAME"/"BEZ" and "VX_WW_ZETA", else the base.
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  // The subtype by identifier or short code, the tags of the record; 1.
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  void calculateZeta() override;
  // The old "Vexaro_12056" record of 168, 4 or 1 bytes.
  bool readLegacyXData() override;
  void prepareCalculation() override;
  // The pressure transition carries rain water.
  void initMedium() override;
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;
  // The section's first pipe's dimension (else the section's own) into the calculation data; the
  // calculation DN, 0 outside a section.
  int16_t assignDimension() override;
  bool getMaterialArticles(vxArticleArray& articles, vxArticleArray& connectionArticles) override;
  // None for an apparatus that carries no material ("RABZ"); the reducer of a transition between
  // two pipes; the article of the size variant's order number; else the generic line; then the
  // joints.
  bool determineMaterial() override;
  // "DN %d" when both connections see the same size, else "DN %d/%d"; the size at connection 0.
  int32_t getDimensionText(CString& text) const override;
  CString getAnlagenName() const override { return m_anlagenName; }

  // The label-element tables: the apparatus, then one per subtype; made once.
  static CLabelInfoArmaturList& getLabelInfoList();

  CZetaWert& getZeta() { return m_zeta; }
  const CZetaWert& getZeta() const { return m_zeta; }
  CTecArmatur& getArmatur() { return m_armatur; }
  const CTecArmatur& getArmatur() const { return m_armatur; }
  bool hasNoMaterial() const { return m_noMaterial != 0; }
  float getLegacyZeta() const { return m_legacyZeta; }
  int32_t getStoredValue() const { return m_storedValue; }
  // A pressure transition's calculation mode of the installation it ends (1: full hydraulic
  // balance), kept in its component record.
  int32_t getCalculationMode() const { return m_storedValue; }
  void setCalculationMode(int32_t mode) { m_storedValue = mode; }
  const CString& getReservedText() const { return m_reservedText; }
  // The installation name, cut to 79 characters.
  void setAnlagenName(const CString& name);

 private:
  float m_legacyZeta = 0.0f;
  CString m_reservedText;
  CString m_anlagenName;
  int32_t m_storedValue = 0;
  int32_t m_noMaterial = 0;
  CTecArmatur m_armatur;
  CZetaWert m_zeta;
};

vxNetBauteil* CreateApparat(const CString& id);
// The subtype an identifier of the technical data names; 0 when none.
int32_t ApparatSubtypeFromIdentifier(const CString& identifier);
// The subtype a short code names (case ignored); 0 when none.
int32_t ApparatSubtypeFromShortCode(const CString& code);

// "Technische Daten" of an apparatus: name, installation name (pressure transition only) and zeta
// (0 to 100) with the button that returns to the determined value.
class CApparatDlg : public CDialogExt {
 public:
  enum {
    IDD = 3008,
    IDC_NAME = 1294,
    IDC_NAME_LABEL = 30401,
    IDC_RENAME = 30423,
    IDC_ANLAGE = 1295,
    IDC_ANLAGE_LABEL = 1506,
    IDC_ZETA = 1459,
    IDC_ZETA_LABEL = 1480,
    IDC_RESET = 1358,
  };
  static constexpr UINT kHelpContext = 0x274d0000;

  CApparatDlg(Apparat* apparatus, CWnd* parent);

  CString m_name;
  CString m_anlagenName;
  CZetaWert m_zeta;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void onRefresh();
  afx_msg void onReset();
  afx_msg void onRename();
  DECLARE_MESSAGE_MAP()

 private:
  void show();

  Apparat* m_apparatus;
  std::unique_ptr<CFont> m_normal;
  std::unique_ptr<CFont> m_bold;
};
