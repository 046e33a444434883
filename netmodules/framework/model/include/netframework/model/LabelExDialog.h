// The label dialog: an expanding dialog whose pages choose the label files,
// the exported values and the labelling options, and whose buttons label the
// network, delete and move labels, and save or open the ".labx" file.
#pragma once

#include <vector>

#include <corebase/DesktopButton.h>
#include <corebase/ToolTipCtrl.h>
#include <netframework/ExpandingDialog.h>

#include "netframework/model/NetLabel.h"

class vxLabelExDialog : public CExpandingDialog {
  DECLARE_DYNAMIC(vxLabelExDialog)
 public:
  enum {
    IDD = 30506,
    IDC_ROLL_FILES = 30340,
    IDC_ROLL_EXPORT = 30346,
    IDC_ROLL_OPTIONS = 30341,
    IDC_LABEL = 1016,
    IDC_UPDATE = 30343,
    IDC_DELETE = 30342,
    IDC_CONNECT = 30344,
    IDC_MOVE = 30345,
    IDC_CREATE_PARAMETERS = 1548,
    IDC_HELP_BUTTON = 9,
    WM_CREATE_SAMPLE = 49020,  // wParam: subtype high, type low; lParam: vxNetBauteil** for the new one
    WM_CREATE_PARAMETERS = 49021,
  };

  explicit vxLabelExDialog(CWnd* pParent = nullptr);
  ~vxLabelExDialog() override;

  // Pages not given leave their roll buttons disabled; the dialog owns the
  // pages given.
  void attachRollPages(CRollDlg* pFiles, CRollDlg* pExport, CRollDlg* pOptions);
  // The network the drawing commands work on (not owned).
  void setNetwork(const vxNetTeilstreckeArray* sections, const vxNetBauteilArray* components);
  INT_PTR DoModal() override;
  CString getLabelFileName() const { return m_labelFile; }
  BOOL updateAllData(BOOL bSave);
  // A component of a type for the sample of a page; the caller deletes it.
  virtual vxNetBauteil* createSampleBauteil(int type, int subtype) = 0;

  // The buttons of the label file pages.
  void saveLabelFileAs();
  void openLabelFileFromDisk();

  vxLabelOptions m_options;
  bool m_modified = false;

  CRollDlgButton m_rollFiles;
  CRollDlgButton m_rollExport;
  CRollDlgButton m_rollOptions;

  // The place of the label dialog at its last OK (all -1 before).
  static CRect GetLastOkPlace();
  static void SetLastOkPlace(const CRect& place);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnLabel();
  afx_msg void OnDeleteLabels();
  afx_msg void OnMoveLabels();
  afx_msg void OnCreateParameters();
  afx_msg void OnHelpButton();
  afx_msg LRESULT OnCreateSample(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  // Runs fn inside a drawing interaction and a committed project transaction.
  template <class Fn>
  void inDrawing(Fn fn, bool hostResource);

  CDesktopButton m_buttons[6];
  vxToolTipCtrl m_tips;
  CString m_labelFile;
  HINSTANCE m_hostResource = nullptr;
  HINSTANCE m_moduleResource = nullptr;
  const vxNetTeilstreckeArray* m_sections = nullptr;
  const vxNetBauteilArray* m_components = nullptr;

 private:
  CString labelFileFilter() const;
  CString initialLabelFile() const;
};

// The part of a chosen file name that the label folder takes: the name
// without folder and extension.
CString LabelFileBaseName(const CString& path);
// The entries of a "|"-separated choice list, empty entries left out.
std::vector<CString> SplitLabelChoices(const CString& list);
