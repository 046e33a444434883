// The wait message: a small window with a text and a progress percentage
// shown during long work. Without a screen it reports to the batch log: the
// text when it is shown or changed, the percentage in steps of at least 10
// points and when it reaches 100, and the end when it is hidden. Worker
// threads tell it their progress by posting WM_VX_WAITPROZENT (lParam the
// percentage) to its window, never by calling it: the window takes the
// message on the thread that delivers its messages.
#pragma once

#include <afxwin.h>

#define WM_VX_WAITPROZENT 0x0B09

class CWaitMessage : public CWnd {
  DECLARE_DYNAMIC(CWaitMessage)
 public:
  explicit CWaitMessage(CWnd* pParent = nullptr);
  ~CWaitMessage() override;

  // Creates the window (hidden); Show creates it when needed.
  BOOL Create(CWnd* pParent = nullptr);
  // Shows the window, with a new text and percentage when given (-1: keep).
  void Show(LPCTSTR lpszText = nullptr, int nPercent = -1);
  void Hide();
  BOOL IsShown() const { return m_bShown; }
  void SetText(LPCTSTR lpszText);
  const CString& GetText() const { return m_strText; }
  // Percentage 0 to 100 (clamped).
  void SetProzent(int nPercent);
  int GetProzent() const { return m_nPercent; }
  // SetPos maps a position in this range onto the percentage.
  void SetRange(int nLower, int nUpper);
  void SetPos(int nPos);
  // Takes WM_VX_WAITPROZENT as SetProzent.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void LogText();
  void LogPercent(bool force);
  CWnd* m_pParent;
  CString m_strText;
  int m_nPercent = 0;
  int m_nLogged = -1;
  int m_nLower = 0;
  int m_nUpper = 100;
  bool m_bShown = false;
};
