// The protocol tab of the output pane: the messages of a check, filtered by
// kind, with the check's start and end lines, clickable and savable.
#pragma once

#include <afx/ui/bars.h>
#include <afx/ui/scrollbar.h>
#include <afx/ui/controls.h>
#include <afxwin.h>
#include <calcbase/ModuleViews.h>

#include <memory>
#include <vector>

constexpr UINT kCmdSaveProtocol = 32850;
constexpr UINT kProtocolErrorsBox = 1550, kProtocolWarningsBox = 1551, kProtocolHintsBox = 1552;
constexpr UINT kProtocolHBar = 59904, kProtocolVBar = 59920;

// The entries and counts of a protocol, without a window.
class ProtocolLog {
 public:
  // At most this many texts are kept; one more drops the oldest.
  static constexpr size_t kMaxEntries = 513;

  // Adds a text as a hint; false when the same text is already listed.
  bool AddText(const CString& text);
  // A message of a kind (0 error, 1 warning, else hint): listed once, counted
  // every time it comes in the current check. True when it was listed.
  bool AddMessage(int kind, const CString& text);
  // Takes over a ready-made entry; false (the entry freed) when one with the
  // same text and object is listed. Errors and warnings are counted.
  bool AddEntry(std::unique_ptr<CAusgabePageHelper> entry);
  // The start line (the given text or the standard one); the counts go to 0.
  void CheckStarted(const CString* text);
  // The end line with the counts; the counts go to 0. The line written.
  CString CheckFinished(const CString* text);
  void Clear() { m_entries.clear(); }

  int Errors() const { return m_errors; }
  int Warnings() const { return m_warnings; }
  int Hints() const { return m_hints; }
  const std::vector<std::unique_ptr<CAusgabePageHelper>>& Entries() const { return m_entries; }

  // Which kinds show (0, 1, 2); other kinds always show.
  void SetShown(int kind, bool shown);
  bool IsShown(int kind) const;
  bool IsVisible(const CAusgabePageHelper& entry) const;
  // The lines of all visible entries.
  int VisibleLines() const;
  // The visible entry whose band holds y (first line of the list at y0);
  // null when none. Every other visible entry is deselected.
  CAusgabePageHelper* Select(int y, int y0, int lineHeight);
  // The visible texts, one after the other, as UTF-8 into the file; false
  // with the reason (the file is left as it was).
  bool Save(const CString& path, CString& error) const;

  // Whether a finished check plays the information sound.
  static bool s_soundOnErrors;

 private:
  bool Listed(const CString& text) const;
  std::vector<std::unique_ptr<CAusgabePageHelper>> m_entries;
  int m_errors = 0, m_warnings = 0, m_hints = 0;
  bool m_shown[3] = {true, true, true};
};

// The lines of a text as drawn: tabs to the next multiple of four, every
// line after the first indented by four blanks.
std::vector<CString> ProtocolDrawnLines(const CString& text);

// A network module's report text as the protocol shows it: "\r\n" as
// "\n", a line break fewer than 32 characters after the previous one and the
// one after the first ",\n" as a blank, runs of blanks as one, no trailing
// blanks or line breaks.
CString PublishedReportText(const CString& report);
// Hands reports (kind 1 error, 2 warning; others are left out) to the
// protocol as one check: the start line, one line per report, the end line
// with the counts.
struct ProtocolReport {
  int kind;
  CString text;
};
void PublishReports(ProtocolLog& log, const std::vector<ProtocolReport>& reports);

class CProtokollView : public CWnd {
  DECLARE_DYNCREATE(CProtokollView)
 public:
  CProtokollView();
  ~CProtokollView() override;
  ProtocolLog& Log() { return m_log; }
  // The pane's calls: texts, entries, the check's start and end.
  bool AddText(const CString& text);
  // A message of a kind (as ProtocolLog::AddMessage).
  bool AddMessage(int kind, const CString& text);
  void AddEntry(std::unique_ptr<CAusgabePageHelper> entry);
  void CheckStarted(const CString* text);
  void CheckFinished(const CString* text);
  void DeleteAll();
  LPARAM keptValue = 0;  // output command 1's value

  int VerticalPosition() const { return m_vpos; }
  int VerticalRange() const { return m_vmax; }
  int HorizontalOffset() const { return m_hoffset; }
  int LineHeight() const { return m_lineHeight; }
  CButton& Box(int kind) { return m_boxes[kind]; }
  CScrollBarCtrl& VerticalBar() { return m_vbar; }
  // The texts drawn, with their positions, in order (for a reviewer).
  struct DrawnLine {
    CString text;
    int x, y;
  };
  std::vector<DrawnLine> DrawnLines() const;
  // Saves the visible entries to a chosen file (the save dialog first).
  void SaveAs();
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg int OnMouseActivate(CWnd*, UINT, UINT) { return 3; }  // MA_NOACTIVATE
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg LRESULT OnProtocolText(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnNothing(WPARAM, LPARAM) { return 0; }
  afx_msg void OnClear() { DeleteAll(); }
  afx_msg void OnSaveAs() { SaveAs(); }
  afx_msg void OnBox(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  void Layout(int cx, int cy);
  void UpdateScrollRange();
  // The bars show the view's range, page and position.
  void SyncBars();
  int ListHeight() const;
  void Scroll(bool vertical, UINT code, UINT pos);

  ProtocolLog m_log;
  CButton m_boxes[3];
  CScrollBarCtrl m_hbar, m_vbar;
  CToolTipCtrl m_tips;
  CFont m_font;
  int m_lineHeight = 1, m_charWidth = 1;
  int m_hoffset = 0, m_hmax = 128;
  int m_vpos = 0, m_vmax = 128;
  int m_page = 8;
  bool m_hover = false;
  int m_cx = 0, m_cy = 0;

 public:
  // The width of the vertical and the height of the horizontal scroll bar.
  static constexpr int kBar = 16;
};
