// The gas calculation dialog: calculates the captured network, shows the results of the current
// installation in the three lists (flow paths, sections, components) in the display units of the
// settings, takes edits of loads, heights, DNs and lengths, opens results, reports, labels and
// colours and hands the nominal sizes to a host's 3D pipes.
#pragma once

#include <netframework/model/NetStandardCalculationDlg.h>

#include <utility>
#include <vector>

class vxGasFliessweg;
class vxGasTeilstrecke;

class vxGasCalculationDlg : public vxNetStandardCalculationDlg {
 public:
  // Row colours of the section list: white, red, green, light blue.
  static constexpr COLORREF kSectionColors[4] = {RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 255, 0),
                                                 RGB(220, 220, 255)};

  explicit vxGasCalculationDlg(CWnd* parent);
  ~vxGasCalculationDlg() override;

  void LayoutControls() override;

  void OnCalculate() override;
  void OnShowResult() override;
  void OnShowReports() override;
  void OnLabel() override;
  void OnUpdateLabels() override;
  void OnAnlagenChanged() override;
  void SelectItems(vxNetAnlage* installation, vxNetFliessweg* path, vxNetTeilstrecke* section,
                   vxNetBauteil* component) override;
  bool GetFliesswegCell(VXGRIDNOTIFY& nm) override;
  bool SetFliesswegCell(VXGRIDNOTIFY& nm) override;
  void OnFliesswegSelected(int row) override;
  void OnFliesswegDblClick(int row) override;
  bool GetTeilstreckeCell(VXGRIDNOTIFY& nm) override;
  bool SetTeilstreckeCell(VXGRIDNOTIFY& nm) override;
  void OnTeilstreckeSelected(int row) override;
  void OnTeilstreckeDblClick(int row) override;
  void ToggleDimensionFix() override;
  bool GetBauteilCell(VXGRIDNOTIFY& nm) override;
  bool SetBauteilCell(VXGRIDNOTIFY& nm) override;
  void OnBauteilSelected(int row) override;
  void OnBauteilDblClick(int row) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnHelpButton();
  afx_msg void OnVisualize();
  afx_msg void OnEditFliessweg();
  afx_msg void OnEditTeilstrecke();
  afx_msg void OnEditBauteil();
  afx_msg void OnEditBauteilInDrawing();
  afx_msg void OnEditTeilstreckeInDrawing();
  afx_msg void OnHostFunctionButton() {
    m_hostFunctionPressed = true;
    OnOK();
    m_hostFunctionPressed = false;
  }
  DECLARE_MESSAGE_MAP()

 private:
  // Column set-up of the three lists (GasCalculationLists.cpp).
  void SetupColumns();
  // The rows of the lists now.
  vxGasFliessweg* PathAt(int row) const;
  vxGasTeilstrecke* SectionAt(int row) const;
  vxNetBauteil* ComponentAt(int row) const;
  // The section that follows the given one in the current flow path (none in list mode 3).
  vxGasTeilstrecke* NextSection(const vxGasTeilstrecke* section) const;
  void ClearGridSelections();
  void RefillAnlagenCombo();
  void MarkReportButton();
  // The host function of button 8578; true when the dialog may close.
  bool RunHostFunction();
  void StoreWindowState();

  CDesktopButton m_hostButton;
  CString m_textStroemungswege;
  std::vector<COLORREF> m_colorTable;
  std::vector<std::pair<vxGasTeilstrecke*, int>> m_fixedAtOpen;  // the fixed DN of each section
  bool m_hostBound = false;
  bool m_hostFunctionPressed = false;
};

// The current container saved into the drawing in one project transaction (its records, then the
// gas settings); true when it was saved.
bool SaveGasContainer();
