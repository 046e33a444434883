// The wait message: text and percentage, reported to the batch log.
#include "corebase/WaitMessage.h"

#include "CoreUiSupport.h"
#include "corebase/WaitProgress.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CWaitMessage, CWnd)

namespace {

WaitProgressSink& Sink() {
  static WaitProgressSink sink;
  return sink;
}

bool Tell(const CString& text, int percent, bool shown) {
  // A copy: the sink may be replaced while it runs.
  const WaitProgressSink sink = Sink();
  return sink && sink(text, percent, shown);
}

}  // namespace

WaitProgressSink SetWaitProgressSink(WaitProgressSink sink) {
  std::swap(Sink(), sink);
  return sink;
}

CWaitMessage::CWaitMessage(CWnd* pParent) : m_pParent(pParent) {}

CWaitMessage::~CWaitMessage() {
  if (m_hWnd) DestroyWindow();
}

BOOL CWaitMessage::Create(CWnd* pParent) {
  if (m_hWnd) return TRUE;
  if (pParent) m_pParent = pParent;
  const DWORD style = m_pParent && m_pParent->GetSafeHwnd() ? WS_CHILD : WS_POPUP;
  return CreateEx(0, WC_STATIC, L"", style, CRect(0, 0, 320, 80),
                  m_pParent && m_pParent->GetSafeHwnd() ? m_pParent : nullptr, 0);
}

void CWaitMessage::Show(LPCTSTR lpszText, int nPercent) {
  if (!m_hWnd) Create(m_pParent);
  const bool wasShown = m_bShown;
  m_bShown = true;
  if (lpszText) {
    SetText(lpszText);
  } else if (!wasShown) {
    LogText();
  }
  if (nPercent >= 0) SetProzent(nPercent);
  // A driver that shows the progress itself (a screen) leaves the window hidden.
  const bool driven = Tell(m_strText, m_nPercent, true);
  if (m_hWnd && !driven) ShowWindow(SW_SHOW);
}

void CWaitMessage::Hide() {
  if (m_hWnd) ShowWindow(SW_HIDE);
  if (m_bShown) {
    coreui::logLine(L"Warten: beendet");
    Tell(m_strText, m_nPercent, false);
  }
  m_bShown = false;
  m_nLogged = -1;
}

void CWaitMessage::SetText(LPCTSTR lpszText) {
  const CString text = lpszText ? lpszText : L"";
  if (text == m_strText && m_nLogged >= 0) return;
  m_strText = text;
  if (m_hWnd) SetWindowText(m_strText);
  LogText();
  if (m_bShown) Tell(m_strText, m_nPercent, true);
}

void CWaitMessage::SetProzent(int nPercent) {
  const int before = m_nPercent;
  m_nPercent = std::clamp(nPercent, 0, 100);
  LogPercent(false);
  if (m_bShown && m_nPercent != before) Tell(m_strText, m_nPercent, true);
}

void CWaitMessage::SetRange(int nLower, int nUpper) {
  m_nLower = nLower;
  m_nUpper = nUpper > nLower ? nUpper : nLower + 1;
}

void CWaitMessage::SetPos(int nPos) {
  const double share = double(nPos - m_nLower) / double(m_nUpper - m_nLower);
  SetProzent(static_cast<int>(share * 100.0 + 0.5));
}

LRESULT CWaitMessage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VX_WAITPROZENT) {
    SetProzent(static_cast<int>(lParam));
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CWaitMessage::LogText() {
  std::wstring text = m_strText.GetString();
  for (wchar_t& c : text)
    if (c == L'\n' || c == L'\r') c = L' ';
  coreui::logLine(L"Warten: " + coreui::trim(text));
  LogPercent(true);
}

void CWaitMessage::LogPercent(bool force) {
  if (!force) {
    if (m_nPercent == m_nLogged) return;
    const bool bigStep = m_nLogged < 0 || std::abs(m_nPercent - m_nLogged) >= 10;
    if (!bigStep && m_nPercent != 100) return;
  }
  m_nLogged = m_nPercent;
  coreui::logLine(L"Warten: " + std::to_wstring(m_nPercent) + L" %");
}
