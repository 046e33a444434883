// The standstill and insulation themes.
#include "dialogs/demand/SimDlg.h"

#include <cwchar>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/DisplayColor.h>

#include "ModuleText.h"
#include "demand/Stillstand.h"
#include "potablenet/TwColorDataDlg.h"

namespace {

// The index is the theme number: the radio button ids and the keys in GetTemperaturThemeKey follow
// the same order, so all three must change together.
const wchar_t* const kSimDlgThemes[] = {L"Wassertemperatur als Funktion der Zeit",
                                        L"Umgebungstemperatur",
                                        L"Dämmsystem",
                                        L"Dämmdicke",
                                        L"Lambda Wert",
                                        L"EnEV Prozent"};
// The message in OnOK repeats this limit as text.
constexpr double kSimDlgMaxHours = 100000.0;

}  // namespace

// A theme outside 0 to 5 becomes 0, and a negative or NaN time becomes 0, so m_theme can index the
// radio buttons.
CSimDlg::CSimDlg(CWnd* parent, int theme, double hours)
    : CDialogExt(IDD, parent), m_theme(theme >= 0 && theme <= 5 ? theme : 0), m_hours(hours > 0.0 ? hours : 0.0) {
  CDialogTemplate t(IDD, L"Zeitlicher Temperaturverlauf", 200, 130);
  // WS_GROUP on the first button alone makes the six one group, and the time field's WS_GROUP ends
  // it.
  for (int i = 0; i < 6; ++i)
    t.AutoRadioButton(IDC_THEME_FIRST + i, TranslateModuleText(kSimDlgThemes[i]),
                      CRect(7, 7 + 14 * i, 190, 19 + 14 * i), i == 0 ? WS_GROUP | WS_TABSTOP : 0);
  t.LText(0xFFFF, TranslateModuleText(L"Zeit"), CRect(7, 94, 40, 104))
      .EditText(IDC_TIME, CRect(42, 92, 100, 104), WS_GROUP | WS_TABSTOP)
      .LText(0xFFFF, L"h", CRect(104, 94, 120, 104))
      .DefPushButton(IDOK, TranslateModuleText(L"Zeigen"), CRect(86, 110, 136, 124))
      .PushButton(IDCANCEL, TranslateModuleText(L"Abbrechen"), CRect(143, 110, 193, 124));
  SetTemplate(t);
}

int CSimDlg::checkedTheme() const {
  for (int i = 0; i < 6; ++i)
    if (IsDlgButtonChecked(IDC_THEME_FIRST + i) == BST_CHECKED) return i;
  return m_theme;
}

// The time matters for theme 0 only, so the field is disabled for the others.
void CSimDlg::updateTimeField() {
  if (CWnd* time = GetDlgItem(IDC_TIME)) time->EnableWindow(checkedTheme() == 0);
}

BOOL CSimDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  CheckRadioButton(IDC_THEME_FIRST, IDC_THEME_FIRST + 5, IDC_THEME_FIRST + m_theme);
  CString text;
  text.Format(L"%g", m_hours);
  SetDlgItemText(IDC_TIME, text);
  updateTimeField();
  return TRUE;
}

BOOL CSimDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if ((id >= IDC_THEME_FIRST && id < IDC_THEME_FIRST + 6) || (id == IDC_TIME && HIWORD(wParam) == EN_CHANGE)) {
    // The base class handles the command first; the field's state then follows the button that is
    // checked by now.
    const BOOL handled = CDialogExt::OnCommand(wParam, lParam);
    updateTimeField();
    return handled;
  }
  return CDialogExt::OnCommand(wParam, lParam);
}

void CSimDlg::OnOK() {
  const int theme = checkedTheme();
  // For themes other than 0 the field is not read, and the earlier time is kept.
  double hours = m_hours;
  if (theme == 0) {
    CString text;
    GetDlgItemText(IDC_TIME, text);
    // A decimal comma is accepted as well: "2,5" is read as 2.5.
    text.Replace(L',', L'.');
    wchar_t* end = nullptr;
    const double value = std::wcstod(text.GetString(), &end);
    // The negated comparison also rejects NaN, which wcstod can return for typed text.
    if (text.Trim().IsEmpty() || !end || *end != L'\0' || !(value >= 0.0) || value > kSimDlgMaxHours) {
      ShowModuleMessageBox(TranslateModuleText(L"Bitte geben Sie eine Zeit zwischen 0 und 100000 h ein."),
                           MB_OK | MB_ICONEXCLAMATION);
      if (CWnd* time = GetDlgItem(IDC_TIME)) time->SetFocus();
      return;
    }
    hours = value;
  }
  // Members change after validation has passed, so a rejected entry leaves both as they were.
  m_theme = theme;
  m_hours = hours;
  CDialogExt::OnOK();
}

const wchar_t* GetTemperaturThemeKey(int theme) {
  static const wchar_t* const keys[] = {L"CLR_AQLOP_TRANSIENT_TEMPERATUR",
                                        L"CLR_UMGTEMP",
                                        L"CLR_ISOSYSTEM",
                                        L"CLR_ISODICKE",
                                        L"CLR_ISOLAMBDA",
                                        L"CLR_ISOPROZENT"};
  return theme >= 0 && theme <= 5 ? keys[theme] : L"";
}

// In dialog mode the loop ends by cancelling; theme and seconds keep the last choice, so the
// dialog reopens with it. The dialog works in hours: 7200 s is shown as 2 and comes back as 7200.
bool ShowTemperaturThemes(bool showDialog, int theme, double seconds) {
  for (;;) {
    if (showDialog) {
      CADWrapper* cad = CadInterface::Get();
      CSimDlg dialog(cad ? cad->getMainWindow() : nullptr, theme, seconds > 0.0 ? seconds / 3600.0 : 0.0);
      if (dialog.DoModal() != IDOK) return false;
      theme = dialog.theme();
      seconds = dialog.hours() * 3600.0;
    }
    if (theme < 0 || theme > 5) return false;
    // Theme 0 depends on the time, so its temperatures are calculated before the colours are
    // shown. It also takes the reset flag from the display colour settings, where the other themes
    // pass 1.
    if (theme == 0) CalculateStillstandTemperaturen(seconds);
    ShowColorDataDialog(nullptr, GetTemperaturThemeKey(theme), theme == 0 ? GetDisplayColor().resetColors : 1);
    if (!showDialog) return false;
  }
}
