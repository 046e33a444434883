// The standstill and insulation themes: the choice dialog and the command that colours the network
// by the chosen theme.
#pragma once

#include <corebase/DialogExt.h>

class CSimDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 26133,
    IDC_THEME_FIRST = 1001,  // six radio buttons, theme 0 to 5
    IDC_TIME = 1010,
  };
  // Theme 0..5 and the standstill time in hours (0 to 100000).
  CSimDlg(CWnd* parent, int theme, double hours);

  int theme() const { return m_theme; }
  double hours() const { return m_hours; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  void updateTimeField();
  int checkedTheme() const;
  int m_theme = 0;
  double m_hours = 0.0;
};

// With the dialog: asked again after every display until cancelled (false); without it the theme
// (0 standstill temperature after the time in s, 1 ambient temperature, 2 insulation system, 3
// thickness, 4 conductivity, 5 percent of the requirement) is shown once, false.
bool ShowTemperaturThemes(bool showDialog, int theme, double seconds);
// The colour key of a theme; empty outside 0..5.
const wchar_t* GetTemperaturThemeKey(int theme);
