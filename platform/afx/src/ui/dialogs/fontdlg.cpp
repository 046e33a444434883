// The font dialog, a dialog of its own through the interaction driver.
#include "afx/ui/fontdlg.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "afx/ui/controls.h"

IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

namespace {
constexpr int kScreenDpi = 96;
const wchar_t* const kStyles[4] = {L"Standard", L"Kursiv", L"Fett", L"Fett Kursiv"};
}  // namespace

CFontDialog::CFontDialog(const LOGFONT* lplfInitial, DWORD dwFlags, CDC*, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd) {
  if (lplfInitial) m_lf = *lplfInitial;
  if (!m_lf.lfFaceName[0]) std::wcsncpy(m_lf.lfFaceName, L"Arial", LF_FACESIZE - 1);
  if (!m_lf.lfHeight) m_lf.lfHeight = -13;
  if (!m_lf.lfWeight) m_lf.lfWeight = FW_NORMAL;
  m_cf.lpLogFont = &m_lf;
  m_cf.Flags = dwFlags;
  CDialogTemplate t(IDD, L"Schriftart", 220, 100);
  t.LText(IDC_STATIC, L"Schriftart:", CRect(7, 7, 70, 17))
      .EditText(IDC_FACE, CRect(72, 5, 213, 17), WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"Schriftschnitt:", CRect(7, 23, 70, 33))
      .ComboBox(IDC_STYLE, CRect(72, 21, 213, 80), CBS_DROPDOWNLIST | WS_TABSTOP)
      .LText(IDC_STATIC, L"Größe:", CRect(7, 39, 70, 49))
      .EditText(IDC_SIZE, CRect(72, 37, 213, 49), WS_BORDER | WS_TABSTOP);
  if (dwFlags & CF_EFFECTS)
    t.LText(IDC_STATIC, L"Farbe (R G B):", CRect(7, 55, 70, 65))
        .EditText(IDC_COLOR, CRect(72, 53, 213, 65), WS_BORDER | WS_TABSTOP);
  t.DefPushButton(IDOK, L"OK", CRect(109, 79, 159, 93)).PushButton(IDCANCEL, L"Abbrechen", CRect(163, 79, 213, 93));
  SetTemplate(t);
}

BOOL CFontDialog::OnInitDialog() {
  CCommonDialog::OnInitDialog();
  SetDlgItemText(IDC_FACE, m_lf.lfFaceName);
  auto* style = static_cast<CComboBox*>(GetDlgItem(IDC_STYLE));
  for (const wchar_t* s : kStyles) style->AddString(s);
  style->SetCurSel((m_lf.lfItalic ? 1 : 0) + (m_lf.lfWeight >= 600 ? 2 : 0));
  CString size;
  size.Format(L"%i", (std::abs(int(m_lf.lfHeight)) * 72 + kScreenDpi / 2) / kScreenDpi);
  SetDlgItemText(IDC_SIZE, size);
  if (GetDlgItem(IDC_COLOR)) {
    CString c;
    c.Format(L"%u %u %u", GetRValue(m_cf.rgbColors), GetGValue(m_cf.rgbColors), GetBValue(m_cf.rgbColors));
    SetDlgItemText(IDC_COLOR, c);
  }
  return TRUE;
}

void CFontDialog::OnOK() {
  CString face, size, color;
  GetDlgItemText(IDC_FACE, face);
  GetDlgItemText(IDC_SIZE, size);
  face.Trim();
  wchar_t* end = nullptr;
  const long points = std::wcstol(size.GetString(), &end, 10);
  if (face.IsEmpty() || face.GetLength() >= LF_FACESIZE || !end || *end || points < 1 || points > 1638) {
    AfxMessageBox(L"Geben Sie eine Schriftart und eine Größe von 1 bis 1638 Punkt an.", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (GetDlgItem(IDC_COLOR)) {
    GetDlgItemText(IDC_COLOR, color);
    unsigned r = 0, g = 0, b = 0;
    char extra = 0;
    if (std::swscanf(color.GetString(), L"%u %u %u %c", &r, &g, &b, &extra) != 3 || r > 255 || g > 255 || b > 255) {
      AfxMessageBox(L"Geben Sie die Farbe als drei Zahlen von 0 bis 255 an.", MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    m_cf.rgbColors = RGB(r, g, b);
  }
  std::wcsncpy(m_lf.lfFaceName, face.GetString(), LF_FACESIZE - 1);
  m_lf.lfFaceName[LF_FACESIZE - 1] = 0;
  const int style = static_cast<CComboBox*>(GetDlgItem(IDC_STYLE))->GetCurSel();
  m_lf.lfItalic = (style == 1 || style == 3) ? 255 : 0;
  m_lf.lfWeight = style >= 2 ? FW_BOLD : FW_NORMAL;
  m_lf.lfHeight = -static_cast<LONG>((points * kScreenDpi + 36) / 72);
  m_cf.iPointSize = static_cast<INT>(points * 10);
  CCommonDialog::OnOK();
}

BOOL ChooseFontW(LPCHOOSEFONT cf) {
  if (!cf || !cf->lpLogFont) return FALSE;
  CFontDialog dlg((cf->Flags & CF_INITTOLOGFONTSTRUCT) ? cf->lpLogFont : nullptr, cf->Flags, nullptr,
                  CWnd::FromHandle(cf->hwndOwner));
  dlg.m_cf.rgbColors = cf->rgbColors;
  if (dlg.DoModal() != IDOK) return FALSE;
  dlg.GetCurrentFont(cf->lpLogFont);
  cf->rgbColors = dlg.m_cf.rgbColors;
  cf->iPointSize = dlg.m_cf.iPointSize;
  return TRUE;
}
