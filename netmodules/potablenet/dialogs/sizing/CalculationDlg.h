// The calculation dialog: runs the drinking-water calculation of one installation at a time and shows
// its results in three grids (flow paths, sections, components), in sizing mode for a drinking-water
// installation and in circulation mode for a circulation installation. Edits in the grids change the
// network and lower the network state; closing through button 8580 hands the sized diameters to the
// CAD host's 3D pipes.
#pragma once

#include <afx/collections.h>
#include <netframework/model/NetCalculationDlg.h>

#include <memory>
#include <vector>

#include <netcommon/CADWrapper.h>

class CStringArray;
class vxUnitSetting;
class vxZirkAnlage;

// The private message on which the dialog rebuilds its columns and layout.
inline constexpr UINT WM_TWZ_REBUILD = 0x10E5;

// The row lists of the three grids, as the view state and the mode choose them.
struct CalculationLists {
  std::vector<vxNetFliessweg*> paths;
  std::vector<vxNetTeilstrecke*> sections;
  std::vector<vxNetBauteil*> components;
};

class vxTWZCalculationDlg : public vxNetCalculationDlg {
 public:
  enum : UINT {
    IDD = 30105,
    IDC_TS_SETTINGS = 1029,
    IDC_RECHNEN = 21065,
    IDC_ZIRK_SETTINGS = 21066,
    IDC_UMGEBUNG = 21067,
    IDC_SIMULATION = 21068,
    IDC_FW_DATEN = 21069,
    IDC_ZENTRAL = 21070,
    IDC_MASSENSTROM = 21195,
    IDC_DRUCKVERLUST = 21196,
    IDC_TEMPDIFF = 21197,
    IDC_TEMPERATUR = 21198,
    IDC_DESINFEKTION = 30036,
    IDC_DRUCK_LABEL = 30042,
    IDC_MASSE_TEXT = 30043,
    IDC_DRUCK_TEXT = 30044,
    IDC_TEMPDIFF_TEXT = 30085,
    IDC_SPITZE = 30097,
    IDC_ZAPFVORGANG = 30098,
    IDC_AUSSTOSS = 30099,
    IDC_HYGIENE = 30101,
    IDC_HYGIENE_GROUP = 30128,
    IDC_TEMPERATUREN = 30146,
    IDC_TEMP_TEXT = 30190,
    IDC_TEMP_LABEL = 30191,
    IDC_TEMPDIFF_LABEL = 30192,
    IDC_MASSE_LABEL = 30193,
    IDC_STUFE = 30621,
    IDC_STUFE_TEXT = 30622,
    IDC_3D = 8580,
  };
  // Row colours of the grids (index 0 the normal row).
  static constexpr COLORREF kRowColors[4] = {0xFFFFFF, 0x8CFF96, 0x8C96FF, 0x80FFFF};
  static constexpr COLORREF kReportRed = 0x0000FF;
  static constexpr COLORREF kReportOrange = 0x0082FF;

  explicit vxTWZCalculationDlg(CWnd* parent);
  ~vxTWZCalculationDlg() override;

  INT_PTR DoModal() override;

  // ---- state, read by tests and the module
  vxNetAnlage* currentAnlage() const { return m_anlage; }
  vxNetFliessweg* currentFliessweg() const { return m_fliessweg; }
  vxNetTeilstrecke* currentTeilstrecke() const { return m_teilstrecke; }
  vxNetBauteil* currentBauteil() const { return m_bauteil; }
  int viewState() const { return m_listMode; }
  int stage() const { return m_stage; }
  bool isCirculationMode() const;
  COLORREF reportButtonColor() const { return m_reportColor; }
  CSize minimumSize() const { return CSize(m_minWidth, m_minHeight); }
  // The rows of the three grids now.
  const CalculationLists& lists() const { return m_lists; }

  // ---- operations the dialog's parts share
  void RebuildDialog();
  void UpdateModeTexts();
  void UpdateTitle();
  void ShowSelection(vxNetAnlage* installation, vxNetFliessweg* path, vxNetTeilstrecke* section,
                     vxNetBauteil* component);
  void RefreshAll(bool wait);
  void ArrangeControls();
  void LayoutControls() override { ArrangeControls(); }
  void PlaceSearchFields(int searchButtonWidth);
  void FillFliesswegColumns();
  void FillTeilstreckenColumns();
  void FillBauteilColumns();
  void FixOrReleaseTeilstrecken();

  // ---- the base's list operations, by grid
  void SelectItems(vxNetAnlage* installation, vxNetFliessweg* path, vxNetTeilstrecke* section,
                   vxNetBauteil* component) override {
    ShowSelection(installation, path, section, component);
  }
  bool GetFliesswegCell(VXGRIDNOTIFY& nm) override { return AnswerValue(IDC_FW_GRID, nm); }
  bool SetFliesswegCell(VXGRIDNOTIFY& nm) override { return AnswerEdit(IDC_FW_GRID, nm); }
  bool GetFliesswegTip(VXGRIDNOTIFY& nm) override { return AnswerToolTip(IDC_FW_GRID, nm); }
  void OnFliesswegSelected(int row) override { OnRowSelected(IDC_FW_GRID, row); }
  void OnFliesswegDblClick(int row) override { OnRowDoubleClicked(IDC_FW_GRID, row); }
  bool GetTeilstreckeCell(VXGRIDNOTIFY& nm) override { return AnswerValue(IDC_TS_GRID, nm); }
  bool SetTeilstreckeCell(VXGRIDNOTIFY& nm) override { return AnswerEdit(IDC_TS_GRID, nm); }
  bool GetTeilstreckeTip(VXGRIDNOTIFY& nm) override { return AnswerToolTip(IDC_TS_GRID, nm); }
  void OnTeilstreckeSelected(int row) override { OnRowSelected(IDC_TS_GRID, row); }
  void OnTeilstreckeDblClick(int row) override { OnRowDoubleClicked(IDC_TS_GRID, row); }
  void ToggleDimensionFix() override { FixOrReleaseTeilstrecken(); }
  bool GetBauteilCell(VXGRIDNOTIFY& nm) override { return AnswerValue(IDC_BT_GRID, nm); }
  bool SetBauteilCell(VXGRIDNOTIFY& nm) override { return AnswerEdit(IDC_BT_GRID, nm); }
  bool GetBauteilTip(VXGRIDNOTIFY& nm) override { return AnswerToolTip(IDC_BT_GRID, nm); }
  void OnBauteilSelected(int row) override { OnRowSelected(IDC_BT_GRID, row); }
  void OnBauteilDblClick(int row) override { OnRowDoubleClicked(IDC_BT_GRID, row); }
  void SearchInList(int group) override;
  // The 3D pipe generation or DN transfer; true when it ran (the dialog is then closed).
  bool TransferPipesTo3d();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  UINT TextNumberBase() const override { return 0; }
  // The dialog's own layout after the groups of the list mode were shown.
  void OnListModeApplied() override;

  afx_msg void OnHelpButton();
  afx_msg void OnRechnen();
  afx_msg void OnErgebnis();
  afx_msg void OnReport();
  afx_msg void OnBeschriften();
  afx_msg void OnColorDisplay();
  afx_msg void OnAktualisieren();
  afx_msg void OnZapfvorgang();
  // The section settings: the current section, one picked in the drawing, many at once.
  afx_msg void OnTsEdit();
  afx_msg void OnTsEditDrawing();
  afx_msg void OnTsSettings();
  afx_msg void OnAusstoss();
  afx_msg void OnSpitze();
  afx_msg void OnUmgebung();
  afx_msg void OnHygiene();
  afx_msg void OnFliesswegDaten();
  afx_msg void OnZirkSettings();
  afx_msg void OnSimulation();
  afx_msg void OnTemperaturen();
  afx_msg void OnDesinfektion();
  afx_msg void OnZentralbauteil();
  afx_msg void On3d();
  afx_msg void OnAnlageChange();
  afx_msg void OnStufeChange();
  afx_msg void OnShowFliessweg();
  afx_msg void OnShowTeilstrecke();
  afx_msg void OnEditFliessweg();
  afx_msg void OnEditBauteil();
  afx_msg void OnEditBauteilInDrawing();
  afx_msg void OnMaxFliesswege();
  afx_msg void OnMaxTeilstrecken();
  afx_msg void OnMaxBauteile();
  // The installation combo takes the focus and the controls are placed again.
  void OnRestoredFromMinimised() override;
  afx_msg LRESULT OnRebuild(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // Grid answers (CalculationGrids.cpp).
  bool AnswerValue(UINT grid, VXGRIDNOTIFY& nm);
  bool AnswerEdit(UINT grid, VXGRIDNOTIFY& nm);
  bool AnswerToolTip(UINT grid, VXGRIDNOTIFY& nm);
  void AnswerUnitMenu(UINT grid, int column);
  vxUnitSetting* UnitOfColumn(UINT grid, int column) const;

  // Selection (CalculationSelection.cpp).
  void SetCurrentAnlage(vxNetAnlage* installation);
  void FillAnlagenCombo();
  void FillLists();
  void ShowFliessweg(vxNetFliessweg* path);
  void ShowTeilstrecke(vxNetTeilstrecke* section);
  void ShowBauteil(vxNetBauteil* component);
  void OnRowSelected(UINT grid, int row);
  void OnRowDoubleClicked(UINT grid, int row);
  void Search(UINT button);
  void JumpToBauteil(int number);
  void JumpToTeilstrecke(int number);
  void JumpToFliessweg(int number);
  void WalkUnguenstigste();
  void EditBauteil(vxNetBauteil* component, bool checkRecapture, bool reselect);
  void EditFliesswegEnd(bool reselect);
  void SelectRowOf(UINT grid);
  void ToggleMaximised(int state);
  void FillStufeCombo();
  void MarkReportButton();
  void SetupToolTips();
  bool IsRevitHost() const;
  bool IsAutoCadHost() const;

  CalculationLists m_lists;
  int m_zirkDatenKind = 0;  // the flow-path chart's kind, kept while the dialog lives
  int m_stage = 0;
  BOOL m_simulation = FALSE;
  BOOL m_desinfektion = FALSE;
  bool m_savedDesinfektionView = false;
  COLORREF m_reportColor = 0;
  CSize m_minClient{0, 0};
  std::vector<std::pair<UINT, CRect>> m_templateRects;
  int m_searchButtonWidth = 0;
  bool m_arranging = false;
};

// ---- the 3D transfer's data, built apart from the dialog so that the host's lists can be checked
// The tree "NET" of every component of the pool, as text (separator ':').
CString BuildNet3dTree();
// Per pipe of the pool (in the selection when it is not empty) whose section has a DN: its identifier,
// that DN and the "INS" tree of its insulation as text.
void BuildPipeDnLists(const CStringArray& selection, CStringArray& ids, vxIntArray& dns, CStringArray& insulation);
// The menu "part of the network" (0) or "whole network" (1); false when closed without a choice.
bool AskNetworkPart(CWnd* parent, int& part);
