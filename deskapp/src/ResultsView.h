// The results tab of the output pane: a list of text lines, a table of
// labels and values with units, or a report of the print engine; the table's
// column separators can be dragged.
#pragma once

#include <afx/ui/scrollbar.h>
#include <afxwin.h>
#include <calcbase/ModuleViews.h>

#include <memory>
#include <vector>

class CPrintEngine;
class CDataTree;

// The record a module gives for its columns: the view writes its height + 7
// and the four fractions.
struct ResultColumnRecord {
  int unused;
  int height;
  double fractions[4];
};
struct ResultTableRecord {
  const CStringList* left;
  const CStringList* right;
};
struct ResultReportRecord {
  CString layout;
  CDataTree* data;
};

constexpr UINT kMsgProtocolText = 0x04C9;
constexpr UINT kMsgProtocolEntry = 0x04CB;
constexpr UINT kMsgProtocolNothing = 0x04CA;
constexpr UINT kCmdClearProtocol = 12144;

// Protocol entries as a view keeps them: each text once, at most 512 (the
// oldest dropped), errors and warnings counted.
struct ProtocolEntries {
  std::vector<std::unique_ptr<CAusgabePageHelper>> entries;
  int errors = 0, warnings = 0;
  // False (the entry freed) when its text is already kept.
  bool Add(std::unique_ptr<CAusgabePageHelper> entry);
  void Clear() { entries.clear(); }
};

class CErgebnissView : public CWnd {
  DECLARE_DYNCREATE(CErgebnissView)
 public:
  CErgebnissView();
  ~CErgebnissView() override;
  void ShowTextList(const CStringList* list);
  void ShowTable(const ResultTableRecord& table);
  void SetColumnRecord(ResultColumnRecord* record);
  void ShowReport(const ResultReportRecord& report);

  enum class Mode { Empty, Text, Table, Report };
  Mode GetMode() const;
  const double* Fractions() const { return m_f; }
  // A drawn piece of text: its text, where it stands and how (DT_ flags).
  struct Piece {
    CString text;
    CRect rect;
    UINT format;
  };
  // The pieces of a table row at y (client width W, scroll offset h).
  std::vector<Piece> TableRow(CDC& dc, const CString& left, const CString& right, int y) const;
  // The x positions of the separators as drawn: f1, f2 - 1, f2 + 1, f3.
  std::vector<int> SeparatorLines() const;
  // The rows drawn, in order, with their y (text list and table).
  struct Row {
    int index;
    int y;
  };
  std::vector<Row> VisibleRows() const;
  int LineHeight() const { return m_lineHeight; }
  CFont& Font() { return m_font; }
  int VerticalPosition() const { return m_vpos; }
  // The separator's tracker shown now (empty: none).
  const CRect& Tracker() const { return m_tracker; }
  int VerticalRange() const { return m_vmax; }
  void SetVerticalPosition(int pos);
  // The report's rectangle: the width at most 900, A4 proportions.
  CRect ReportRect() const;
  int ErrorCount() const { return m_protocol.errors; }
  int WarningCount() const { return m_protocol.warnings; }
  const std::vector<std::unique_ptr<CAusgabePageHelper>>& Entries() const { return m_protocol.entries; }
  // The text shortened with "..." until it fits the width.
  static CString Shorten(CDC& dc, const CString& text, int width);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg LRESULT OnProtocolText(WPARAM, LPARAM lParam);
  afx_msg LRESULT OnProtocolEntry(WPARAM, LPARAM lParam);
  afx_msg LRESULT OnNothing(WPARAM, LPARAM) { return 0; }
  afx_msg void OnClearProtocol();
  DECLARE_MESSAGE_MAP()

 private:
  int HitSeparator(int x) const;
  int RowCount() const;
  int BottomEdge() const;
  void UpdateScrollBars();
  void Draw(CDC& dc);
  void MeasureLine(CDC& dc);
  void DrawTracker(int x);

  const CStringList* m_text = nullptr;
  const CStringList* m_left = nullptr;
  const CStringList* m_right = nullptr;
  std::unique_ptr<CPrintEngine> m_engine;
  ResultColumnRecord* m_record = nullptr;
  double m_f[4] = {0.35, 0.5, 0.85, 1.0};
  CFont m_font;
  int m_lineHeight = 1;
  int m_hoffset = 0, m_hmax = 0;
  int m_vpos = 0, m_vmax = 128;
  int m_dragging = 0;
  int m_dragX = 0;
  CRect m_tracker;
  ProtocolEntries m_protocol;
  CScrollBarCtrl m_vbar, m_hbar;

 public:
  // The width of the vertical and the height of the horizontal scroll bar.
  static constexpr int kBar = 16;
  static constexpr UINT kVBar = 59920, kHBar = 59904;
  CScrollBarCtrl& VerticalBar() { return m_vbar; }
  CScrollBarCtrl& HorizontalBar() { return m_hbar; }
  // Places the bars: the vertical one at the right edge, the horizontal one
  // at the foot in text mode only.
  void PlaceScrollBars();
};
