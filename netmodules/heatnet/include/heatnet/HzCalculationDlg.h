// The heating and cooling calculation dialog: the installation choice, the calculation, the three
// linked lists (flow paths over the independent sections, sections, components) with their
// values, tips, edits and searches, results, reports, colour display, labels, boundary conditions,
// and the hand-over of the nominal sizes to the 3D pipes of the host.
#pragma once

#include <corebase/ToolTipCtrl.h>
#include <netframework/model/NetStandardCalculationDlg.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "heatnet/HzComponentIndex.h"

class vxHzCalculationDlg : public vxNetStandardCalculationDlg {
 public:
  enum : UINT {
    IDC_HZ_RECHNEN = 1065,
    IDC_HZ_BESCHRIFTEN = 1151,
    IDC_RANDBEDINGUNGEN = 1009,
    IDC_FW_DRUCKVERLUST = 1016,
    IDC_TS_GLOBAL = 1029,
  };
  // The row colours of the three lists (red in the low byte): white, the cooling and the heating
  // colour of a worst flow path, light yellow.
  static constexpr COLORREF kRowColors[8] = {0xFFFFFF, 0xFF8C96, 0x8C96FF, 0x80FFFF, 0, 0, 0, 0};

  explicit vxHzCalculationDlg(CWnd* parent);
  ~vxHzCalculationDlg() override;

  UINT TextNumberBase() const override;
  // arrangeControls: the base layout, then the upper rows, the heating buttons and button 8578.
  void LayoutControls() override;
  void ShowFliesswegGroup(int show) override;
  void ShowTeilstreckeGroup(int show) override;

  void OnCalculate() override;
  void OnShowResult() override;
  void OnShowReports() override;
  void OnLabel() override;
  void OnUpdateLabels() override;
  void OnAnlagenChanged() override;
  // selectAndShow.
  void SelectItems(vxNetAnlage* installation, vxNetFliessweg* path, vxNetTeilstrecke* section,
                   vxNetBauteil* component) override;
  bool GetFliesswegCell(VXGRIDNOTIFY& nm) override;
  bool SetFliesswegCell(VXGRIDNOTIFY&) override { return false; }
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

  // Row bookkeeping of the three lists.
  int getFlowPathCount() const;
  vxNetFliessweg* getFlowPathAt(int row) const;
  int getFlowPathRow() const;
  int getSectionRow() const;
  int getComponentRow() const;
  vxNetTeilstrecke* getSectionAt(int row) const;
  vxNetBauteil* getComponentAt(int row) const;
  // The section whose values a component row shows (view state 4: its own, else the first
  // section of the installation holding its identifier; otherwise the current section).
  vxNetTeilstrecke* getRowSection(vxNetBauteil* component) const;

  void refreshLists();
  void refreshListsWaiting();
  void fillInstallationCombo();
  void initSelection();
  // The hand-over of button 8578; true when the dialog may close.
  bool runPipeAdjustment();
  // The scope menu at the window: 0 a part, 1 the whole network; unchanged without a choice.
  static void chooseAdjustmentScope(CWnd* window, int& choice);

  // The stored view state and window rectangle keys of the network kind.
  static CString ViewStateKey();
  static CString KoordPrefix();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnHelpButton();
  afx_msg void OnVisualize();
  afx_msg void OnBoundaryConditions();
  afx_msg void OnEditFlowPathConsumer();
  afx_msg void OnFlowPathPressureLoss();
  afx_msg void OnEditSection();
  afx_msg void OnEditSectionsInDrawing();
  afx_msg void OnGlobalSectionData();
  afx_msg void OnEditComponent();
  afx_msg void OnEditComponentsInDrawing();
  afx_msg void OnToggleFlowPathList();
  afx_msg void OnToggleSectionList();
  afx_msg void OnToggleComponentList();
  afx_msg void OnAdjustSizesButton();
  afx_msg void OnInstallationKillFocus();
  DECLARE_MESSAGE_MAP()

 private:
  // Lowers a network state of 2 or more to 1 (an edit that the results no longer show).
  static void LowerNetState();
  void SetupColumns();
  bool GetFliesswegTip(VXGRIDNOTIFY& nm);
  bool GetTeilstreckeTip(VXGRIDNOTIFY& nm);
  bool GetBauteilTip(VXGRIDNOTIFY& nm);
  bool GetTeilstreckeChoices(VXGRIDNOTIFY& nm);
  void MarkReportButton();
  // The toggles' shared tail: the current installation's items repaired and shown.
  void AfterToggle(bool resolveComponent);
  // F6 / U: the next worst flow path after the current one (wrapping); false without one.
  bool NextWorstFlowPath();
  // A component dialog's tail: "neu erfasst" and the dialog ended with Cancel when the network
  // must be captured again; true then.
  bool EndForRecapture();
  void RestoreStoredWindowRect();

  // What Cancel gives back of the list edits, taken when the dialog opens: each section's fixed
  // size and each pipe's fixed length (0: none).
  struct AtOpen {
    vxNetTeilstrecke* section;
    int16_t fixedDn;
    std::vector<std::pair<vxNetBauteil*, double>> lengths;
  };
  void TakeEditsAtOpen();
  void RestoreEditsAtOpen();
  std::vector<AtOpen> m_atOpen;
  std::vector<std::unique_ptr<CDesktopButton>> m_hzButtons;
  std::unique_ptr<vxToolTipCtrl> m_toolTip;
  std::vector<COLORREF> m_rowColors;
  bool m_hzBound = false;
  bool m_adjustPressed = false;
  // The maximised lists' sections, flow paths and identifiers, built on first use.
  mutable HzComponentIndex m_componentIndex;
};

// The insulation text of a component for the 3D pipes ("INS" with one "BT"); empty for null.
CString BuildInsulationText(const vxNetBauteil* component);
// The network tree "NET" of the host without drawing: each component of the network's sections
// once, with its connections, joined components, nominal sizes and insulation.
CString BuildHzNetTreeText();
// The calculation dialog's run: over the parent (the host's main window without one); the
// dialog's answer.
INT_PTR RunHzCalculationDialog(CWnd* parent);
