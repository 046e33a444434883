// The base every medium's calculation dialog stands on: its template and its three list groups
// (flow paths, sections, a third list) given by the medium, the four current objects, the list
// modes with their maximise buttons, the pictures and tips of the buttons, the grids' requests
// handed to the medium's list operations, the search keys and the change of the current
// installation. What a medium's lists show, its calculation, layout and searches are its own.
// Compiled into a module against its own model (vx_use_netframework_calcdialog).
#pragma once

#include <netframework/CalcDialogFrame.h>

#include <array>
#include <vector>

class vxNetAnlage;
class vxNetBauteil;
class vxNetFliessweg;
class vxNetTeilstrecke;

// One list group: the list mode that shows it alone, its box, grid, search button, number field,
// show, edit and maximise buttons, and every control shown and hidden with it.
struct vxNetCalcListGroup {
  int mode;
  UINT box, grid, search, field, show, edit, max;
  std::vector<UINT> controls;
};

// A button with a picture: its image and style, its tip's title and the text under it (none: the
// title alone).
struct vxNetCalcPicture {
  UINT id, image, style;
  const wchar_t* title;
  const wchar_t* text;
};

// The controls of the six result buttons (calculate, results, reports, label, update the labels,
// show the network's data), each medium's own numbers.
struct vxNetCalcResultButtons {
  UINT calculate, results, reports, label, updateLabels, visualise;
};
// Those six buttons with the pictures and tips (a title with a text under it) that the drainage and
// drinking-water dialogs show, in this order.
std::vector<vxNetCalcPicture> CalcResultPictures(const vxNetCalcResultButtons& ids);

// What a medium's dialog gives the base: its template number, the margin mark of its layout, its
// list groups, its picture buttons and the plain buttons bound beside them.
struct vxNetCalcDialogShape {
  UINT idd;
  UINT marginMark;
  std::array<vxNetCalcListGroup, 3> groups;
  std::vector<vxNetCalcPicture> pictures;
  std::vector<UINT> plainButtons;
  // With no list shown the maximise buttons stay, so that a press brings the lists back.
  bool togglesWithoutLists = false;
  // At opening the texts are translated through the module and the help number is set from
  // TextNumberBase.
  bool textsAtOpening = true;
};

class vxNetCalculationDlg : public vxCalcDialogFrame {
 public:
  // List modes: all three lists, none, or one alone.
  enum ListMode : int { kAllLists = 0, kNoList = 1, kPathsOnly = 2, kSectionsOnly = 3, kComponentsOnly = 4 };

  vxNetCalculationDlg(vxNetCalcDialogShape shape, CWnd* parent);
  ~vxNetCalculationDlg() override;

  int getListMode() const { return m_listMode; }
  vxNetAnlage* getCurrentAnlage() const { return m_anlage; }
  vxNetFliessweg* getCurrentFliessweg() const { return m_fliessweg; }
  vxNetTeilstrecke* getCurrentTeilstrecke() const { return m_teilstrecke; }
  vxNetBauteil* getCurrentBauteil() const { return m_bauteil; }

  // The text number base of the dialog's translations (by the host).
  virtual UINT TextNumberBase() const { return 0; }
  // The group's controls shown or hidden, its maximise button's image by the list mode.
  virtual void ShowFliesswegGroup(int show);
  virtual void ShowTeilstreckeGroup(int show);
  virtual void ShowBauteilGroup(int show);
  // The groups of the list mode shown, the others hidden, the shown lists drawn anew.
  void ApplyListMode();

  // ---- the medium's operations
  // Makes the four current and selects them in the lists.
  virtual void SelectItems(vxNetAnlage* installation, vxNetFliessweg* path, vxNetTeilstrecke* section,
                           vxNetBauteil* component) = 0;
  // The grid requests of the three lists: a cell's value, an edited value, a cell's tip, a selected
  // row, a double click; true when answered (or taken).
  virtual bool GetFliesswegCell(VXGRIDNOTIFY& nm) = 0;
  virtual bool SetFliesswegCell(VXGRIDNOTIFY& nm) = 0;
  virtual bool GetFliesswegTip(VXGRIDNOTIFY&) { return false; }
  virtual void OnFliesswegSelected(int row) = 0;
  virtual void OnFliesswegDblClick(int row) = 0;
  virtual bool GetTeilstreckeCell(VXGRIDNOTIFY& nm) = 0;
  virtual bool SetTeilstreckeCell(VXGRIDNOTIFY& nm) = 0;
  virtual bool GetTeilstreckeTip(VXGRIDNOTIFY&) { return false; }
  virtual void OnTeilstreckeSelected(int row) = 0;
  virtual void OnTeilstreckeDblClick(int row) = 0;
  virtual void ToggleDimensionFix() = 0;
  virtual bool GetBauteilCell(VXGRIDNOTIFY& nm) = 0;
  virtual bool SetBauteilCell(VXGRIDNOTIFY& nm) = 0;
  virtual bool GetBauteilTip(VXGRIDNOTIFY&) { return false; }
  virtual void OnBauteilSelected(int row) = 0;
  virtual void OnBauteilDblClick(int row) = 0;
  // The search of a group (0 flow paths, 1 sections, 2 the third list): by the number in its field,
  // else by a pick in the drawing.
  virtual void SearchInList(int group) = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // The grids on their places, the pictures and tips, the marks hidden, the least size.
  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // Return in a group's number field searches that group.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  afx_msg void OnSearchFliessweg() { SearchInList(0); }
  afx_msg void OnSearchTeilstrecke() { SearchInList(1); }
  afx_msg void OnSearchBauteil() { SearchInList(2); }
  afx_msg void OnToggleFliesswegList() { ToggleList(kPathsOnly); }
  afx_msg void OnToggleTeilstreckeList() { ToggleList(kSectionsOnly); }
  afx_msg void OnToggleBauteilList() { ToggleList(kComponentsOnly); }
  afx_msg void OnToggleDimensionFix() { ToggleDimensionFix(); }
  // The current component in the drawing (the source of a copy in its place).
  afx_msg void OnShowBauteil();
  DECLARE_MESSAGE_MAP()

  const vxNetCalcListGroup& Group(int index) const { return m_shape.groups[index]; }
  // A message box with the translated text.
  static int Say(const wchar_t* text, UINT type = MB_OK | MB_ICONINFORMATION);
  // The question before the host's 3D pipes are made or their sizes adjusted, with the caption of
  // the button that asks; true for Yes.
  bool ConfirmHostPipes(UINT button);
  // The installation made the dialog's and the container's current one.
  void SwitchAnlage(vxNetAnlage* installation);
  // A layout's placing of a list group: its box, its grid inside it at `inset` from the box's top
  // left, `listWidth` wide and `gap` above the box's bottom, and its search, show and edit buttons
  // one under another at `buttonsX` from the grid's top, each `button` large.
  void PlaceListGroup(int index, const CRect& box, CPoint inset, int listWidth, int gap, int buttonsX, CSize button);
  // The group's search button narrowed to 70 % of the search row's width at the dialog's first
  // layout (`firstWidth`), its number field beside it with the rest less a pixel.
  void PlaceSearchField(int index, int firstWidth);
  // After ApplyListMode (the dialog's data shown).
  virtual void OnListModeApplied();
  // After a maximise button changed the list mode, the groups shown and laid out.
  virtual void OnListToggled(int /*ownMode*/) {}

  int m_listMode = kAllLists;
  vxNetBauteil* m_bauteil = nullptr;          // not owned
  vxNetTeilstrecke* m_teilstrecke = nullptr;  // not owned
  vxNetFliessweg* m_fliessweg = nullptr;      // not owned
  vxNetAnlage* m_anlage = nullptr;            // not owned

 private:
  void ShowGroup(int index, int show);
  void ToggleList(int ownMode);

  vxNetCalcDialogShape m_shape;
  int m_searchRowWidth = 0;
};
