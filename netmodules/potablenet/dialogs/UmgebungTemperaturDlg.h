// The ambient-temperature dialogs: local ambient temperatures of cold and hot pipes (by value or by
// room type), assigned to or removed from the pipes of a window selection, the global raise or
// lowering; and the colour displays of the stagnant network.
#pragma once

#include <corebase/DialogExt.h>

#include <memory>

class CDesktopButton;

// Module-wide values of the temperature page; they outlive the dialog.
struct UmgebungTemperaturWerte {
  double cold = -100.0;  // °C; below -20 unset
  double hot = -100.0;
  CString coldRoom, hotRoom;  // the room type chosen with the proposal values
  int lastTab = 0;
  int pipeFilter = 0;  // 0 all, 1 cold, 2 hot pipes
};
UmgebungTemperaturWerte& GetUmgebungTemperaturWerte();

// The proposal values of the room types (°C), in the dialog's order.
struct UmgebungVorschlag {
  const wchar_t* room;
  double celsius;
};
const UmgebungVorschlag* GetUmgebungVorschlaege(int& count);

// The global ambient temperature (°C) a pipe of the medium takes without its own value (the raise
// or lowering not included).
double GetGlobalUmgebungstemperatur(bool cold);

class CUmgTemperaturDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 30050,
    IDC_COLD = 21092,
    IDC_HOT = 21093,
    IDC_COLD_ROOM = 21038,
    IDC_HOT_ROOM = 21039,
    IDC_COLD_PROPOSAL = 8596,
    IDC_HOT_PROPOSAL = 8599,
    IDC_ASSIGN = 21157,
    IDC_REMOVE = 8595,
    IDC_RAISE = 30073,
    IDC_MATERIAL = 21158,
    IDC_VISUALISATION = 8591,
    IDC_SHOW = 8590,
    IDC_COLD_LABEL = 30110,
    IDC_HOT_LABEL = 30111,
    IDC_RAISE_LABEL = 30457,
  };
  static constexpr DWORD kHelpTopic = 532545536;

  explicit CUmgTemperaturDlg(CWnd* parent);
  ~CUmgTemperaturDlg() override;
  BOOL CreatePage(CWnd* host);
  // The pipes the last assignment or removal changed.
  int changedCount() const { return m_changed; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  afx_msg void OnColdKillFocus();
  afx_msg void OnHotKillFocus();
  afx_msg void OnColdProposal();
  afx_msg void OnHotProposal();
  afx_msg void OnAssign();
  afx_msg void OnRemove();
  afx_msg void OnMaterial();
  afx_msg void OnVisualisation();
  afx_msg void OnShow();
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void refreshLabels();
  void proposal(bool cold);
  void takeValue(bool cold);
  // A value below -50 °C removes the pipes' own values.
  void assign(bool remove);

  double m_cold = 0.0, m_hot = 0.0;
  int m_changed = 0;
  std::unique_ptr<CDesktopButton> m_buttons[7];
};

class CUmgDisplayDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 30064,
    IDC_TIME = 30091,
    IDC_TIME_UNIT = 30092,
    IDC_TEMPERATURE = 30037,
    IDC_TEMPERATURE_UNIT = 30038,
    IDC_COURSE = 8589,
    IDC_AFTER_TIME = 8593,
    IDC_TIME_UNTIL = 21383,
    IDC_FILTER = 21152,
    IDC_RESET_COLOURS = 21055,
    IDC_KIND_AMBIENT = 8588,
    IDC_KIND_SYSTEM = 8591,
    IDC_KIND_THICKNESS = 8597,
    IDC_KIND_LAMBDA = 8598,
    IDC_KIND_PERCENT = 8601,
  };
  static constexpr DWORD kHelpTopic = 532676608;

  explicit CUmgDisplayDlg(CWnd* parent);
  ~CUmgDisplayDlg() override;
  BOOL CreatePage(CWnd* host);

  double hours = 0.0;
  double celsius = 25.0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnFilter();
  afx_msg void OnResetColours();
  afx_msg void OnAfterTime();
  afx_msg void OnTimeUntil();
  afx_msg void OnCourse();
  DECLARE_MESSAGE_MAP()

 private:
  bool captured();
  std::unique_ptr<CDesktopButton> m_buttons[3];
};

class CMainUmgebungDlg : public CDialogExt {
 public:
  enum : UINT { IDD = 30061, IDC_TABS = 30108 };
  static constexpr DWORD kHelpTopic = 532742144;

  explicit CMainUmgebungDlg(CWnd* parent, bool simulation = true);
  ~CMainUmgebungDlg() override;

  CUmgTemperaturDlg& temperaturePage() { return *m_temperature; }
  CUmgDisplayDlg& displayPage() { return *m_display; }
  int currentTab() const { return m_tab; }

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnTabChange(NMHDR* hdr, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void selectTab(int tab);

  std::unique_ptr<CUmgTemperaturDlg> m_temperature;
  std::unique_ptr<CUmgDisplayDlg> m_display;
  bool m_simulation = true;
  int m_tab = 0;
};

// The calculation dialog's ambient button.
INT_PTR RunMainUmgebungDialog(CWnd* parent, bool simulation);
