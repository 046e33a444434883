// The base of a network calculation dialog: the installation choice, the three result lists (flow
// paths, sections, components) with their search, show, edit and maximise buttons, the layout by
// window size and list mode, and the selection of a flow path, section or component by number or
// by a picked drawing object. Filling the lists, the calculation, results, reports and labels are
// the derived dialog's. Compiled into a module against its own model
// (vx_use_netframework_calcdialog).
#pragma once

#include <netframework/CalcDialogFrame.h>

class vxNetAnlage;
class vxNetBauteil;
class vxNetFliessweg;
class vxNetTeilstrecke;

class vxNetCalculationDlg : public vxCalcDialogFrame {
 public:
  enum : UINT {
    IDD = 129,
    IDC_RECHNEN = 1003,
    IDC_MARK_MARGIN = 1053,
    IDC_ANLAGE_SETTINGS = 1501,
    IDC_HOST_FUNCTION = 8578,
  };
  // List modes: all three lists, none, or one alone.
  enum ListMode : int { kAllLists = 0, kNoList = 1, kPathsOnly = 2, kSectionsOnly = 3, kComponentsOnly = 4 };

  explicit vxNetCalculationDlg(CWnd* parent);
  ~vxNetCalculationDlg() override;

  int getListMode() const { return m_listMode; }
  vxNetAnlage* getCurrentAnlage() const { return m_anlage; }
  vxNetFliessweg* getCurrentFliessweg() const { return m_fliessweg; }
  vxNetTeilstrecke* getCurrentTeilstrecke() const { return m_teilstrecke; }
  vxNetBauteil* getCurrentBauteil() const { return m_bauteil; }

  // Places every control for the window size and the list mode.
  void LayoutControls() override;
  // The text number base of the dialog's translations (by the host).
  virtual UINT TextNumberBase() const;
  // The group's controls shown or hidden, its maximise button's image by the list mode.
  virtual void ShowFliesswegGroup(int show);
  virtual void ShowTeilstreckeGroup(int show);
  virtual void ShowBauteilGroup(int show);

  // ---- the derived dialog's operations
  virtual void OnCalculate() = 0;
  virtual void OnShowResult() = 0;
  virtual void OnShowReports() = 0;
  virtual void OnLabel() = 0;
  virtual void OnUpdateLabels() = 0;
  // After a change of the current installation's data (edits, dialogs, settings).
  virtual void OnAnlagenChanged() = 0;
  // Makes the four current and selects them in the lists.
  virtual void SelectItems(vxNetAnlage* installation, vxNetFliessweg* path, vxNetTeilstrecke* section,
                           vxNetBauteil* component) = 0;
  // The grid requests of the three lists: a cell's value, an edited value, a selected row, a
  // double click; true when answered (or taken).
  virtual bool GetFliesswegCell(VXGRIDNOTIFY& nm) = 0;
  virtual bool SetFliesswegCell(VXGRIDNOTIFY& nm) = 0;
  virtual void OnFliesswegSelected(int row) = 0;
  virtual void OnFliesswegDblClick(int row) = 0;
  virtual bool GetTeilstreckeCell(VXGRIDNOTIFY& nm) = 0;
  virtual bool SetTeilstreckeCell(VXGRIDNOTIFY& nm) = 0;
  virtual void OnTeilstreckeSelected(int row) = 0;
  virtual void OnTeilstreckeDblClick(int row) = 0;
  virtual void ToggleDimensionFix() = 0;
  virtual bool GetBauteilCell(VXGRIDNOTIFY& nm) = 0;
  virtual bool SetBauteilCell(VXGRIDNOTIFY& nm) = 0;
  virtual void OnBauteilSelected(int row) = 0;
  virtual void OnBauteilDblClick(int row) = 0;

  // ---- shared by the derived dialog
  void ApplyListMode();
  void SelectBauteilByNumber(int number);
  void SelectTeilstreckeByNumber(int number);
  void SelectFliesswegByNumber(int number);
  afx_msg void OnSearchFliessweg();
  afx_msg void OnSearchTeilstrecke();
  afx_msg void OnSearchBauteil();

  // The four current items from a drawing handle: the first section of the current container's
  // installations and flow paths that holds a component with the handle; the current section and
  // flow path stay when they hold the find. False, nothing changed, when none does.
  static bool ResolveSelectionFromHandle(const CString& handle, vxNetBauteil*& component, vxNetTeilstrecke*& section,
                                         vxNetFliessweg*& path, vxNetAnlage*& installation);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  afx_msg void OnAnlageChanged();
  afx_msg void OnShowFliessweg();
  afx_msg void OnShowTeilstrecke();
  afx_msg void OnShowBauteil();
  afx_msg void OnReselectFliessweg();
  afx_msg void OnReselectTeilstrecke();
  afx_msg void OnReselectBauteil();
  afx_msg void OnToggleFliesswegList();
  afx_msg void OnToggleTeilstreckeList();
  afx_msg void OnToggleBauteilList();
  afx_msg void OnToggleDimensionFix() { ToggleDimensionFix(); }
  afx_msg void OnAnlageSettings();
  DECLARE_MESSAGE_MAP()

  // The current container's network state (0 without one).
  static int NetState();
  // The current items set to the installation and the first of each owner.
  void TakeFirstItemsOf(vxNetAnlage* installation);
  // The installation made the dialog's and the container's current one.
  void SwitchAnlage(vxNetAnlage* installation);
  // The row of the current item in its grid selected (nothing for a negative row).
  void SelectCurrentRows();

  int m_listMode = kAllLists;
  CString m_textAnlagen;
  CString m_textFliesswege;
  // A search by a number that no flow path, section or component has says so (else it is silent).
  bool m_reportUnknownNumbers = false;
  vxNetBauteil* m_bauteil = nullptr;          // not owned
  vxNetTeilstrecke* m_teilstrecke = nullptr;  // not owned
  vxNetFliessweg* m_fliessweg = nullptr;      // not owned
  vxNetAnlage* m_anlage = nullptr;            // not owned

 private:
  void ToggleList(int ownMode);
  // Search step 1 to 6 of the three handlers (kind 0 flow path, 1 section, 2 component).
  void Search(int kind);
  int m_initialHeight = 0;
};
