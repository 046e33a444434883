// The drainage configuration sheet: the general page, the rain page, the EN 12056 page, and the
// frame the own pages share.
#pragma once

#include <afx/collections.h>
#include <afx/ui/controls.h>
#include <afx/ui/dialog.h>

#include <memory>

#include "drainnet/RainDialogs.h"
#include "drainnet/Verbraucher.h"

class C3806ConfigDlg;
class CMaterialConfigDlg;

// A settings page with a Help button (command 9) that opens the page's help topic; the tab title
// is translated at construction. Edits that lose the focus are read and shown again formatted.
class CHelpPropertyPage : public CPropertyPage {
  DECLARE_DYNAMIC(CHelpPropertyPage)
 public:
  CHelpPropertyPage(UINT nIDTemplate, int helpTopic);
  int helpTopic() const { return m_helpTopic; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The page-level hook: marks the page modified.
  virtual void pageChanged() { SetModified(TRUE); }
  // Reads the controls and, when that succeeds, shows the values again.
  bool refresh();
  int m_helpTopic;
};

// One WC preset: flush volume (l), DU (l/s), a third value this page leaves 0, DN.
using WcPreset = Verbraucher::verbrData;

// The buildings of combo box `combo` for the standard (item data the building number); the entry
// of `building` selected, else the first.
void FillGebaeudeCombo(CComboBox& combo, int standard, int building);
// The slopes (collector, collecting, RW connection, RW downpipe offset) after switching to the
// standard, from the current ones.
void ResetSlopesForStandard(int standard, double slopes[4]);

class C12056ConfigDlg : public CHelpPropertyPage {
  DECLARE_DYNAMIC(C12056ConfigDlg)
 public:
  enum { IDD = 3032, IDC_STANDARD = 1410, IDC_BUILDING = 1190, IDC_K = 1238, IDC_K_LABEL = 30411 };
  enum { IDC_BRANCH = 1010, IDC_FILL_PLUS = 1188, IDC_FILL_SHAFT = 1191, IDC_IGNORE = 1193, IDC_SET_MIN = 1194 };
  enum { IDC_1DN = 1198, IDC_GRUND = 1195, IDC_SAMMEL = 1196, IDC_RW_CONN = 1197, IDC_RW_OFFSET = 1199 };
  enum { IDC_FILLING = 1189, IDC_WC_PRESET = 1561, IDC_WC_FLUSH = 1560, IDC_WC_DN = 1559, IDC_WC_DU = 1513 };
  enum { IDC_WC_ASSIGN = 1562, IDC_SNIP = 30423, IDC_SNIP_TEMPLATES = 30424, IDC_SYSTEM = 1409 };
  C12056ConfigDlg();

  int standard = 0;
  int building = 1;
  double k = 0.5;
  double wcFlush = 9.0, wcDu = 0.0;
  int wcDn = 0, wcAssign = 0;
  int branch = 0, fillPlus = 0, fillShaft = 1, ignoreSlopes = 1, setMin = 1, allow1Dn = 1;
  double filling = 0.33;
  double slopes[4] = {0.5, 0.5, 0.5, 0.5};
  CArray<WcPreset> presets;

  BOOL OnApply() override;
  void updateControls(int standard);
  void fillBuildingCombo();
  void buildWcPresets();
  void fillWcPresetCombo();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnStandardChanged();
  afx_msg void OnBuildingChanged();
  afx_msg void OnPresetChosen();
  afx_msg void OnIgnoreClicked();
  afx_msg void OnCheckClicked();
  afx_msg void OnBranchClicked();
  // The chosen preset into the captured WCs, with the report; false when nothing was asked.
  void updateWcs(const WcPreset& chosen);
  afx_msg void OnEditLeft();
  // "..." opens the SNiP flows of the page's building (not 12); "+" the user buildings' templates.
  afx_msg void OnSnipFlows();
  afx_msg void OnSnipTemplates();
  DECLARE_MESSAGE_MAP()

 private:
  CComboBox m_standardCombo, m_buildingCombo, m_presetCombo, m_systemCombo;
};

class CCommonConfigDlg : public CHelpPropertyPage {
  DECLARE_DYNAMIC(CCommonConfigDlg)
 public:
  enum { IDD = 3035, IDC_LAYER_FRAME = 1552, IDC_SYM_BUTTON = 1254, IDC_SW_BUTTON = 1252, IDC_SWL_BUTTON = 1253 };
  enum { IDC_TEXT_BUTTON = 1255, IDC_SYM = 1251, IDC_SW = 1249, IDC_SWL = 1250, IDC_TEXT = 1248 };
  enum { IDC_KIND = 1027, IDC_KIND_LABEL = 1028, IDC_HEIGHTS = 1199, IDC_HFACTOR = 1170, IDC_LENGTHS = 1200 };
  enum { IDC_LFACTOR = 1171, IDC_RADIUS = 1404, IDC_ALL = 1029, IDC_PICK = 1047, IDC_COUNT = 1021 };
  enum { IDC_RECALC_MAT = 1013, IDC_LABELS = 1014, IDC_3D = 30400, IDC_ARROW = 1305 };
  CCommonConfigDlg();

  int takeAll = 1;
  float searchRadius = 1.0f;
  int heights = 1, lengths = 1;
  float hFactor = 1.0f, lFactor = 1.0f;
  int recalcMaterial = 1, updateLabels = 1, layers3d = 1;
  CString countText, layerTexts[4];

  BOOL OnApply() override;
  void refreshLayerTexts();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnAllClicked();
  // "Bauteile auswählen <": the component selection picked on the network layers.
  afx_msg void OnPickClicked();
  // The marker-arrow settings of the drawing through their dialog.
  afx_msg void OnArrowClicked();
  afx_msg void OnLayerButton(UINT id);
  afx_msg void OnFactorClicked();
  afx_msg void OnEditLeft();
  DECLARE_MESSAGE_MAP()

 private:
  void countNetworkElements();
  void countSelection();
  CComboBox m_kindCombo;
};

// The sheet: the general page, the EN 12056 page, the rain page, the siphonic page and the
// material page (the general and rain pages not in host type 1). Enter in a single-line edit
// moves to the next field.
class CConfigMainDlg : public CPropertySheet {
  DECLARE_DYNAMIC(CConfigMainDlg)
 public:
  CConfigMainDlg(const CString& caption, CWnd* parent, int startPage);
  ~CConfigMainDlg() override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The page active when the sheet closed.
  int activePage = 0;

  CCommonConfigDlg commonPage;
  CRainConfigDlg rainPage{false};
  C12056ConfigDlg en12056Page;
  C3806ConfigDlg& siphonicPage() { return *m_siphonic; }
  CMaterialConfigDlg& materialPage() { return *m_material; }

 protected:
  std::unique_ptr<C3806ConfigDlg> m_siphonic;
  std::unique_ptr<CMaterialConfigDlg> m_material;
  afx_msg void OnDestroy();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()
};

// The page the configuration sheet opens on next (0 at first).
int& AwConfigStartPage();
// Opens the configuration sheet; on OK remembers its active page and stores the settings.
int OpenAwConfiguration(CWnd* parent);
