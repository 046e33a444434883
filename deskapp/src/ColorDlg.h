// The colour dialog: the colours of the style in use in a property grid,
// changed at once, saved into the style or dropped again.
#pragma once

#include <afx/ui/propgrid.h>
#include <corebase/DialogExt.h>

class CColorPropertyDlg : public CDialogExt {
 public:
  enum { IDD = 4032 };
  // The grid has an id of its own: 2 is the Cancel button's.
  static constexpr UINT kPlaceholder = 1007, kSave = 1014, kGrid = 1008;
  explicit CColorPropertyDlg(CWnd* pParent = nullptr);
  CMFCPropertyGridCtrl& Grid() { return m_grid; }
  // The settings value of a top-level property's open state.
  static CString ExpandValueName(const CString& property);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnCancel() override;
  afx_msg LRESULT OnPropertyChanged(WPARAM, LPARAM lParam);
  afx_msg void OnSave();
  DECLARE_MESSAGE_MAP()

 private:
  void LoadExpandedStates();
  void SaveExpandedStates();
  CMFCPropertyGridCtrl m_grid;
};
