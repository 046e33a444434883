// The measurements of a calculation dialog's three lists that the drainage benchmark and its
// drinking-water reference share: one screen of each list asked, the switch to the list of all
// sections, and a scroll through that list with each screen's visible cells asked.
#pragma once

#include <chrono>
#include <cstdio>

#include "afx/string.h"
#include "afxwin.h"
#include "gridlib/VxGridCtrl.h"

namespace benchlists {

using Clock = std::chrono::steady_clock;
inline double Ms(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// The list controls' identifiers (the same in both dialogs).
inline constexpr int kGrids[3] = {1011, 1021, 1031};

struct Figures {
  double screenMs[3] = {};
  long long screenRequests[3] = {};
  Clock::time_point toggleStart;
  double toggleMs = 0.0;
  double scrollMs = 0.0;
  long long scrollRequests = 0;
  int rows = 0;
  int screens = 0;
};

inline CVxGridCtrl* Grid(CWnd& w, int id) { return dynamic_cast<CVxGridCtrl*>(w.GetDlgItem(id)); }

// The visible cells of the screen that starts at `top`.
inline void AskScreen(CVxGridCtrl& grid, int top, int rows) {
  CString text;
  const int end = std::min(rows, top + std::max(1, grid.GetRowsInView()));
  for (int r = top; r < end; ++r)
    for (int c = 0; c < grid.GetColumnCount(); ++c)
      if (grid.IsColVisible(c)) grid.GetCellText(r, c, text);
}

inline void MeasureScreens(CWnd& w, Figures& f) {
  for (int i = 0; i < 3; ++i) {
    CVxGridCtrl* grid = Grid(w, kGrids[i]);
    if (!grid) continue;
    grid->ResetRequestCount();
    const auto t = Clock::now();
    grid->Redraw();
    AskScreen(*grid, 0, grid->GetRowCount());
    f.screenMs[i] = Ms(t);
    f.screenRequests[i] = grid->GetRequestCount();
  }
}

// After the switch to the list of all sections: its time, then the scroll.
inline void MeasureScroll(CWnd& w, Figures& f) {
  f.toggleMs = Ms(f.toggleStart);
  CVxGridCtrl* grid = Grid(w, kGrids[1]);
  if (!grid) return;
  grid->ResetRequestCount();
  const auto t = Clock::now();
  f.rows = grid->GetRowCount();
  const int step = std::max(1, grid->GetRowsInView());
  for (int top = 0; top < f.rows; top += step) {
    grid->EnsureVisible(std::min(f.rows - 1, top + step - 1));
    AskScreen(*grid, top, f.rows);
    ++f.screens;
  }
  f.scrollMs = Ms(t);
  f.scrollRequests = grid->GetRequestCount();
}

inline void PrintHead() {
  std::printf("%-15s %9s | %28s | %28s | %28s | %10s | %9s %7s %10s %12s\n", "network", "sections",
              "flow paths: ms (requests)", "sections: ms (requests)", "third list: ms (requests)", "toggle ms", "rows",
              "screens", "scroll ms", "requests");
}

inline void Print(const char* network, int sections, const Figures& f) {
  std::printf("%-15s %9d |", network, sections);
  for (int i = 0; i < 3; ++i) std::printf(" %12.3f (%12lld) |", f.screenMs[i], f.screenRequests[i]);
  std::printf(" %10.1f | %9d %7d %10.1f %12lld\n", f.toggleMs, f.rows, f.screens, f.scrollMs, f.scrollRequests);
  std::fflush(stdout);
}

}  // namespace benchlists
