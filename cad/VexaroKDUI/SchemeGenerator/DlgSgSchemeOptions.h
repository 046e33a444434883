// The scheme's options: riser connection, spacing and labels of the plotted
// scheme, the pipe materials and catalogue through the network module, and per
// medium its own choices. One dialog per medium over a common base, modeless
// beside the editor or modal from the editor's options command.
#pragma once

#include <afxwin.h>

#include "VexaroKDUI/SgFiler.h"
#include "corebase/DialogExt.h"

enum : UINT {
  IDD_SG_OPTIONS_SANITARY_OR = 4014,
  IDD_SG_OPTIONS_HEATING = 4015,
  IDD_SG_OPTIONS_GAS = 4016,
  IDD_SG_CATALOGSELECTION = 4022,
  IDD_SG_OPTIONS_SEWERAGE = 4028,
  IDD_SG_OPTIONS_SANITARY_SMART = 4029,
  IDD_SG_OPTIONS_SANITARY = 4030,
  IDC_SGOP_CONN_COLLECTED = 2553,
  IDC_SGOP_CONN_SINGLE = 2554,
  IDC_SGOP_CONN_CROSS = 2555,
  IDC_SGOP_TOSUPPLYCHAIN = 2758,
  IDC_SGOP_SYMBOLLABELS = 2724,
  IDC_SGOP_LABELFLOOR = 2730,
  IDC_SGOP_SYMBOLDIST = 2717,
  IDC_SGOP_TEXTHEIGHT = 2718,
  IDC_SGOP_SHEET = 2723,
  IDC_SGOP_LOOP = 2673,
  IDC_SGOP_SEWER_SINGLE = 2559,
  IDC_SGOP_SEWER_DOUBLE = 2560,
  IDC_SGOP_SEWER_AUTO = 2562,
  IDC_SGOP_SEWER_NOBEVEL = 2552,
  IDC_SGOP_SEWERCONN_SLAB = 2538,
  IDC_SGOP_SEWERCONN_CEILING = 2537,
  IDC_SGOP_PIPEMATERIAL = 2561,
  IDC_SGOP_STRANGMATERIAL = 2557,
  IDC_SGOP_KELLERMATERIAL = 2558,
  IDC_SGOP_CONFIGURATION = 2697,
  IDC_SGOP_CATALOG = 2047,
  IDC_SGOP_VALVES = 2696,
  IDC_SGOP_CATALOGBOX = 2725,
  IDC_SGOP_STRANGCIRC_THERMO = 2547,
  IDC_SGOP_STRANGCIRC_STATIC = 2548,
  IDC_SGOP_STOREYCIRC_THERMO = 2705,
  IDC_SGOP_STOREYCIRC_STATIC = 2706,
  IDC_SGOP_EINBAUART = 2046
};

class CKdRnModuleExports;

class CDlgSgOptionsBase : public CModelessDialog {
 public:
  CDlgSgOptionsBase(CSgFiler* scheme, UINT templateId, CWnd* parent);
  // The template of the scheme's net type (the reduced drinking-water form for the editor).
  static CDialogTemplate Template(UINT templateId);
  // The document's settings into the working copy and the controls.
  void Reload();
  // The working copy into the document when anything changed; false when a field is refused.
  bool Apply();
  const SG::tSchemeSettings& Settings() const { return m_settings; }
  bool IsModified() const { return m_modified != 0; }

  enum : UINT { kMsgReload = 0x0937, kMsgApply = 0x0938 };

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnChanged();
  afx_msg void OnSymbolLabels();
  afx_msg void OnPipeMaterial();
  afx_msg void OnStrangMaterial();
  afx_msg void OnKellerMaterial();
  afx_msg void OnConfiguration();
  afx_msg void OnCatalog();
  afx_msg void OnValves();
  afx_msg void OnInstallationKind();
  afx_msg LRESULT OnReloadMessage(WPARAM, LPARAM);
  afx_msg LRESULT OnApplyMessage(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

  bool Has(UINT id) const { return GetDlgItem(id) != nullptr; }
  void RunSectionMaterial(int mode);
  CKdRnModuleExports* NetModule() const;

  CSgFiler* m_pScheme;
  UINT m_template;
  SG::tSchemeSettings m_settings;
  int m_modified = 0;

 private:
  // The installation-type combo (where the form has one) on the settings' type ("_NONE_" for none);
  // reload reads the types again and refills it first.
  void ShowInstallationType(bool reload);
};

// The manufacturer catalogue of the scheme from the network module's catalogues.
class CDlgSgCatalogSelection : public CDialogExt {
 public:
  CDlgSgCatalogSelection(SG::ENetType net, SG::tSchemeSettings& settings, CWnd* parent);
  static CDialogTemplate Template();
  int m_changed = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  SG::ENetType m_net;
  SG::tSchemeSettings& m_settings;
};

// The options dialog of the scheme's net type, run modally from the editor; IDOK when applied.
INT_PTR SgShowSchemeOptions(CSgFiler& scheme, CWnd* parent);
