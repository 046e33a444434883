// The components that end a pipe run and carry the dimension of the pipe they sit on: the end
// piece, the vent outlet and the air admittance valve with its air flow and its dialog.
#pragma once

#include <cstdint>

#include <PipeTab/DimTab.h>
#include <corebase/DialogExt.h>

#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetBauteil.h"

class CLabelInfoArmaturList;

// What the three share.
class AwEndstueck : public vxNetBauteil {
 public:
  AwEndstueck(const CString& id, int32_t typeCode);

  bool readParameterValues() override { return false; }
  CString getInfoText() const override;
  // The type key the label engine prepared, then the base.
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  // "Keine einstellbaren Daten."; 2.
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  // The old record of 1 byte.
  bool readLegacyXData() override;
  void prepareCalculation() override {}
  SDim* getConnectionDimension(vxNetBauteil*) override { return &m_dim; }
  // -5 without a component at connection 0, 0 outside a section, -4 without a pipe in reach;
  // else the calculation DN taken from the nearest pipe.
  int16_t assignDimension() override;
  bool getMaterialArticles(vxArticleArray& articles, vxArticleArray& connectionArticles) override;
  // "DN %d" with the dimension's DN, also for 0.
  int32_t getDimensionText(CString& text) const override;

  const SDim& getDim() const { return m_dim; }
  uint8_t getLegacyByte() const { return m_legacyByte; }

 protected:
  uint8_t m_legacyByte = 0;
  SDim m_dim;
};

class Abschluss : public AwEndstueck {
 public:
  explicit Abschluss(const CString& id) : AwEndstueck(id, AW_ABSCHLUSS) {}
  // The base's name, a blank and the dimension label.
  CString getDisplayName() const override;
  static CLabelInfoArmaturList& getLabelInfoList();
};

class Entluefter : public AwEndstueck {
 public:
  explicit Entluefter(const CString& id) : AwEndstueck(id, AW_ENTLUEFTER) {}
  void initMedium() override;
  static CLabelInfoArmaturList& getLabelInfoList();
};

class Belueftungsventil : public AwEndstueck {
 public:
  explicit Belueftungsventil(const CString& id);
  // The element parameter "VX_WW_FLOWRATE_AIR"; true when it counted.
  bool readParameterValues() override;
  // "VX_WW_FLOWRATE_AIR"/"LM+", else the base.
  bool fillLabelAttribute(vxAttribute& attribute) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  // The air flow becomes 0.
  void prepareCalculation() override { m_airFlow = 0.0f; }
  void initMedium() override;
  static CLabelInfoArmaturList& getLabelInfoList();

  float getAirFlow() const { return m_airFlow; }
  void setAirFlow(float flow) { m_airFlow = flow; }

 private:
  float m_airFlow = 0.0f;
};

vxNetBauteil* CreateAbschluss(const CString& id);
vxNetBauteil* CreateEntluefter(const CString& id);
vxNetBauteil* CreateBelueftungsventil(const CString& id);

// "Technische Daten" of an air admittance valve: the name, the air flow and the DN shown.
class CBelueftungsventilDlg : public CDialogExt {
 public:
  enum { IDD = 3010, IDC_NAME = 1057, IDC_RENAME = 30423, IDC_AIR = 1269, IDC_DN = 1152, IDC_DN_LABEL = 1242 };
  static constexpr UINT kHelpContext = 0x274f0000;

  CBelueftungsventilDlg(Belueftungsventil* valve, CWnd* parent);

  CString m_name;
  double m_airFlow = 0.0;
  int m_dn = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void onRefresh();
  afx_msg void onRename();
  DECLARE_MESSAGE_MAP()

 private:
  Belueftungsventil* m_valve;
};
