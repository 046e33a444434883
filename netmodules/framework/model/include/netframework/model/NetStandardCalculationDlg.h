// The calculation dialog of template 129 that heating and gas stand on: its controls and layout by
// window size and list mode, the installation's settings, the show buttons, and the selection of a
// flow path, section or component by number or by a picked drawing object across installations.
// Filling the lists, the calculation, results, reports and labels are the derived dialog's.
// Compiled into a module whose installations find flow paths, sections and components by handle
// and number (vx_use_netframework_calcdialog).
#pragma once

#include <netframework/model/NetCalculationDlg.h>

class vxNetStandardCalculationDlg : public vxNetCalculationDlg {
 public:
  enum : UINT {
    IDD = 129,
    IDC_RECHNEN = 1003,
    IDC_MARK_MARGIN = 1053,
    IDC_ANLAGE_SETTINGS = 1501,
    IDC_HOST_FUNCTION = 8578,
  };

  explicit vxNetStandardCalculationDlg(CWnd* parent);
  ~vxNetStandardCalculationDlg() override;

  // Places every control for the window size and the list mode.
  void LayoutControls() override;
  UINT TextNumberBase() const override;

  // ---- the derived dialog's operations
  virtual void OnCalculate() = 0;
  virtual void OnShowResult() = 0;
  virtual void OnShowReports() = 0;
  virtual void OnLabel() = 0;
  virtual void OnUpdateLabels() = 0;
  // After a change of the current installation's data (edits, dialogs, settings).
  virtual void OnAnlagenChanged() = 0;

  // ---- shared by the derived dialog
  void SelectBauteilByNumber(int number);
  void SelectTeilstreckeByNumber(int number);
  void SelectFliesswegByNumber(int number);
  // Search step 1 to 6 (group 0 flow path, 1 section, 2 component).
  void SearchInList(int group) override;

  // The four current items from a drawing handle: the first section of the current container's
  // installations and flow paths that holds a component with the handle; the current section and
  // flow path stay when they hold the find. False, nothing changed, when none does.
  static bool ResolveSelectionFromHandle(const CString& handle, vxNetBauteil*& component, vxNetTeilstrecke*& section,
                                         vxNetFliessweg*& path, vxNetAnlage*& installation);

 protected:
  BOOL OnInitDialog() override;
  void OnListToggled(int ownMode) override;

  // The calculation, result, report, label and label-update buttons.
  afx_msg void OnCalculateButton() { OnCalculate(); }
  afx_msg void OnShowReportsButton() { OnShowReports(); }
  afx_msg void OnShowResultButton() { OnShowResult(); }
  afx_msg void OnUpdateLabelsButton() { OnUpdateLabels(); }
  afx_msg void OnLabelButton() { OnLabel(); }
  afx_msg void OnAnlageChanged();
  afx_msg void OnShowFliessweg();
  afx_msg void OnShowTeilstrecke();
  afx_msg void OnReselectFliessweg() { SelectCurrentRows(); }
  afx_msg void OnReselectTeilstrecke() { SelectCurrentRows(); }
  afx_msg void OnReselectBauteil() { SelectCurrentRows(); }
  afx_msg void OnAnlageSettings();
  DECLARE_MESSAGE_MAP()

  // The current container's network state (0 without one).
  static int NetState();
  // The current items set to the installation and the first of each owner.
  void TakeFirstItemsOf(vxNetAnlage* installation);
  // The row of the current item in its grid selected (nothing for a negative row).
  void SelectCurrentRows();

  CString m_textAnlagen;
  CString m_textFliesswege;
  // A search by a number that no flow path, section or component has says so (else it is silent).
  bool m_reportUnknownNumbers = false;

 private:
  int m_initialHeight = 0;
};
