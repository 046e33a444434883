// The label files page and the export-parameter page of the label dialog:
// one row per element class; where its left and right labels come from
// (generated, a block file, a new block), or which of its values are
// exported; two buttons open and save the ".labx" file.
#pragma once

#include <corebase/DesktopButton.h>
#include <corebase/ToolTipCtrl.h>
#include <gridlib/VxGridCtrl.h>
#include <netframework/ExpandingDialog.h>

class LabelInfoArmatur;
class LabelUserArmatur;
class vxLabelExDialog;

class vxLabelFileDialog : public CRollDlg {
  DECLARE_DYNAMIC(vxLabelFileDialog)
 public:
  enum {
    IDD_FILES = 30507,
    IDD_EXPORT = 30512,
    IDC_GRID = 1050,
    IDC_OPEN = 21231,
    IDC_SAVE = 21232,
  };
  enum Column { kClass, kExport, kLeft, kConfigureLeft, kRight, kConfigureRight };

  vxLabelFileDialog(UINT nDialogId, CWnd* pParent = nullptr);

  // The block file the engine computes for a class and side (base name with
  // extension), empty when there is none.
  CString computedFile(const LabelInfoArmatur& table, bool right);
  // The label-source text of a class and side, as the grid shows it.
  CString sourceText(const LabelInfoArmatur& table, bool right);
  int getHelpTopic() const { return m_helpTopic; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg void OnOpen();
  afx_msg void OnSave();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  LabelInfoArmatur* tableAt(int row) const;
  LabelUserArmatur* definitionOf(const LabelInfoArmatur& table) const;
  vxLabelExDialog* labelDialog() const;
  void cellValue(VXGRIDNOTIFY& nm);
  CString choices(const LabelInfoArmatur& table, bool right);
  void editEnd(VXGRIDNOTIFY& nm);
  int chooseBlockFile(const LabelInfoArmatur& table, bool right);
  void configure(LabelInfoArmatur& table, int side, int variant);
  void cellClicked(int row, int column);
  void headerMenu(int column);
  void classMenu(int row);
  bool filesPage() const { return m_dialogId == IDD_FILES; }

  UINT m_dialogId = IDD_FILES;
  int m_helpTopic = 0;
  CVxGridCtrl m_grid;
  vxToolTipCtrl m_tips;
  CDesktopButton m_open;
  CDesktopButton m_save;
};
