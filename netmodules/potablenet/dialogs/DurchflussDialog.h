// The peak flow of one pipe section: its partial flows by building type and medium, the sums by the
// standard, the building type of the section and everything it feeds, the simultaneity of special
// buildings, and the colour displays of building type, simultaneity and persons.
#pragma once

#include <corebase/DialogExt.h>
#include <gridlib/VxGridCtrl.h>

#include <memory>

class CDesktopButton;
class vxNetBauteil;
class vxNetTeilstrecke;

// Confirms a building-type change of a section and what follows it; with the field shown, the
// simultaneity (%) of a special building.
class CGebaeudeChangeDialog : public CDialogExt {
 public:
  enum : UINT {
    IDD = 20179,
    IDC_FROM = 21191,
    IDC_TO = 21192,
    IDC_SIMULTANEITY = 21183,
    IDC_SIMULTANEITY_LABEL = 21180,
    IDC_SIMULTANEITY_UNIT = 21181,
  };
  static constexpr DWORD kHelpTopic = 0x1F5F0000;

  explicit CGebaeudeChangeDialog(CWnd* parent);

  CString fromText, toText;
  double simultaneity = 100.0;  // percent
  bool showSimultaneity = false;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
};

// The simultaneity (%) of the sections chosen for a special building.
class CSondergebaeudeCoincidenceDlg : public CDialogExt {
 public:
  enum : UINT { IDD = 30112, IDC_SIMULTANEITY = 21183 };
  static constexpr DWORD kHelpTopic = 0x1FDA0000;

  explicit CSondergebaeudeCoincidenceDlg(CWnd* parent);

  double simultaneity = 100.0;  // percent, 0.1 to 100

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
};

class CDurchflussDialog : public CDialogExt {
 public:
  enum : UINT {
    IDD = 26128,
    IDC_GRID = 1050,
    IDC_BUILD_TYPE = 21178,
    IDC_NET_START = 21175,
    IDC_FIND_SECTION = 21055,
    IDC_SHOW_BUILD_TYPE = 8590,
    IDC_SHOW_SIMULTANEITY = 8592,
    IDC_SHOW_PERSONS = 8594,
    IDC_SHOW_SPECIAL = 8595,
    IDC_ASSIGN_SPECIAL = 8596,
    IDC_PER_PARTIAL_FLOW = 21043,
    IDC_MOST_UNFAVOURABLE = 21044,
    IDC_SECTION_TEXT = 30150,
    IDC_FLOW_LABELS = 21179,
    IDC_FLOW_VALUES = 21182,
    IDC_HELP_BUTTON = 9,
  };
  static constexpr DWORD kHelpTopic = 0x1F890000;

  explicit CDurchflussDialog(CWnd* parent);
  ~CDurchflussDialog() override;

  // Set before the dialog is shown: the section, and the component that leads to the first one.
  vxNetTeilstrecke* section = nullptr;
  vxNetBauteil* firstElement = nullptr;

  CVxGridCtrl& grid() { return m_grid; }
  double currentSimultaneity() const { return m_simultaneity; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg void OnBuildTypeChanged();
  afx_msg void OnNetStart();
  afx_msg void OnFindSection();
  afx_msg void OnMode();
  afx_msg void OnFlowValuesClicked();
  afx_msg void OnShowBuildType();
  afx_msg void OnShowSimultaneity();
  afx_msg void OnShowPersons();
  afx_msg void OnShowSpecial();
  afx_msg void OnAssignSpecial();
  afx_msg void OnHelpButton();
  afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void setupGrid();
  void showSection();
  void onValue(VXGRIDNOTIFY& nm);
  void recalculate();
  void showColours(const wchar_t* key);

  CVxGridCtrl m_grid;
  double m_simultaneity = 100.0;
  int m_mode = 1;  // 0 per partial flow, 1 most unfavourable
  std::unique_ptr<CDesktopButton> m_buttons[5];
};

// The calculation dialog's button: the dialog for the section (or the network's first one).
INT_PTR RunDurchflussDialog(CWnd* parent, vxNetTeilstrecke* section, vxNetBauteil* firstElement);
