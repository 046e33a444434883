// The label configuration: for one element class and side, which values a
// label shows and how (unit, decimals, prefix, postfix, alignment, text
// height and width, colour, layer), or which values are exported; and the
// choice of how far a change applies.
#pragma once

#include <corebase/DesktopButton.h>
#include <corebase/DialogExt.h>
#include <corebase/ToolTipCtrl.h>
#include <gridlib/VxGridCtrl.h>

class LabelInfoArmatur;
class LabelInfoItem;
class LabelUserArmatur;

// "Einstellungen übernehmen": up to five choices; empty texts hide theirs.
class CLabelEditOptionsDlg : public CDialogExt {
  DECLARE_DYNAMIC(CLabelEditOptionsDlg)
 public:
  enum { IDD = 30115, IDC_OPTION_FIRST = 21043 };
  explicit CLabelEditOptionsDlg(CWnd* pParent = nullptr);
  CString m_texts[5];
  int m_choice = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
};

class vxLabelKonfigDlg : public CDialogExt {
  DECLARE_DYNAMIC(vxLabelKonfigDlg)
 public:
  enum {
    IDD = 30510,
    IDC_GRID = 1050,
    IDC_UP = 21172,
    IDC_DOWN = 21173,
    IDC_HELP_BUTTON = 9,
    WM_SHOW_AGAIN = 0x10E5,
  };
  enum Column {
    kShown,
    kName,
    kUnit,
    kUnitShown,
    kDecimals,
    kPrefix,
    kPostfix,
    kAlignment,
    kHeight,
    kWidth,
    kColor,
    kLayer,
  };
  // side: 1 left label, 0 right; variant: 0 label values, 1 create a label
  // block, 2 export values.
  vxLabelKonfigDlg(CWnd* pParent, LabelInfoArmatur* table, int side, int variant);

  // 0 this row only, 1 every item of the class, 2 every class; -1 cancelled.
  int askChangeScope();
  void createLabelBlock();

  bool m_changed = false;
  int m_selectedRow = -1;
  int getHelpTopic() const { return m_helpTopic; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnUp();
  afx_msg void OnDown();
  afx_msg void OnHelpButton();
  afx_msg LRESULT OnShowAgain(WPARAM, LPARAM);
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  DECLARE_MESSAGE_MAP()

 private:
  int rowCount() const;
  const LabelInfoItem* itemAt(int row) const;
  void cellValue(VXGRIDNOTIFY& nm);
  void editEnd(VXGRIDNOTIFY& nm);
  void headerClicked(int column);
  void cellClicked(int row, int column);
  void moveRow(int delta);
  void refuse(const wchar_t* text);
  void setEnabledStates();
  bool labelFromBlockFile() const;

  int m_variant = 0;
  LabelInfoArmatur* m_table = nullptr;
  LabelUserArmatur* m_user = nullptr;
  int m_side = 1;
  int m_helpTopic = 0;
  CVxGridCtrl m_grid;
  CString m_layerChoices;
  vxToolTipCtrl m_tips;
  CDesktopButton m_up;
  CDesktopButton m_down;
};
