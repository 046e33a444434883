// The property dialog of the flow divider: the name, the data source (catalogue product, product
// data, manual values) and two pages over one group box, the catalogue page and the data page.
#pragma once

#include <corebase/DialogExt.h>
#include <vdiparts/Armatur.h>

class TwVenturiDuese;

// The catalogue product: the valve reference, the nominal size and whether it is fixed.
class CVenturiVDIDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 26246,
    IDC_CHOOSE = 21207,
    IDC_RESET_GLOBAL = 21258,
    IDC_INFO = 21213,
    IDC_DN = 30066,
    IDC_FEST = 21209,
    IDC_FLOW = 21206,
    IDC_FLOW_UNIT = 30402,
    IDC_LOSS = 21189,
    IDC_LOSS_UNIT = 30403,
  };
  explicit CVenturiVDIDlg(CWnd* parent = nullptr);
  BOOL createPage(CWnd* parent, const CRect& area);

  TwVenturiDuese* component = nullptr;
  ARMATUR armatur{};
  int fest = 0;
  int fixedDn = 0;
  double designFlow = 0.0;   // l/s
  double throughLoss = 0.0;  // Pa

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnDn();
  afx_msg void OnFest();
  afx_msg void OnResetGlobal();
  afx_msg void OnChoose();
  DECLARE_MESSAGE_MAP()

 private:
  void refreshInfo();
};

// Product data or manual values: zetas, kv and opening pressure, the figure model.
class CVenturiMMDDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 26248,
    IDC_MODEL = 30601,
    IDC_ZETA_RING = 21221,
    IDC_ZETA_THROUGH = 21097,
    IDC_KV = 21098,
    IDC_KV_LABEL = 210,
    IDC_KV_UNIT = 30122,
    IDC_KV_GROUP = 30165,
    IDC_OPENING = 21099,
    IDC_OPENING_LABEL = 30040,
    IDC_OPENING_UNIT = 30042,
    IDC_INFO = 21084,
    IDC_RESET = 21255,
  };
  explicit CVenturiMMDDlg(CWnd* parent = nullptr);
  BOOL createPage(CWnd* parent, const CRect& area);
  // The model combo, refilled for the page mode.
  void fillModels();

  TwVenturiDuese* component = nullptr;
  float zetaRing = 0.0f;
  float zetaThrough = 0.0f;
  float kv = 0.0f;       // m³/h
  float opening = 0.0f;  // hPa
  CString code;
  CString modelText;
  int pageMode = 1;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnModel();
  afx_msg void OnReset();
  afx_msg void OnLeave();
  DECLARE_MESSAGE_MAP()

 private:
  void refreshInfo();
  void applyReadOnly();
};

class VenturiMainDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 26244,
    IDC_NAME_LABEL = 30413,
    IDC_NAME = 30202,
    IDC_RENAME = 30590,
    IDC_MODE = 30420,
    IDC_GROUP = 30115,
  };
  VenturiMainDlg(TwVenturiDuese* component, CWnd* parent = nullptr);
  ~VenturiMainDlg() override;

  void loadFromComponent(TwVenturiDuese& component);
  void storeToComponent(TwVenturiDuese& component);
  void showPage(int mode);

  CVenturiVDIDlg& cataloguePage() { return *m_vdi; }
  CVenturiMMDDlg& dataPage() { return *m_mmd; }

  int mode = -1;
  CString name;
  bool nameReset = false;  // the rename button dropped the user-given name
  CString resetName;       // the name it showed

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnMode();
  afx_msg void OnRename();
  afx_msg void OnNameLeave();
  DECLARE_MESSAGE_MAP()

 private:
  TwVenturiDuese* m_component;
  CVenturiVDIDlg* m_vdi;
  CVenturiMMDDlg* m_mmd;
};
