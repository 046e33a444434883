// Monitors of the headless model: the primary one of the screen's size and
// those a test or review run adds, found by the point nearest to them.
#include "afx/ui/monitor.h"

#include <algorithm>
#include <climits>
#include <mutex>
#include <vector>

namespace {

// Holds the monitors in a list whose first entry is the primary one, built from the screen metrics
// on first use. A handle is the position in that list plus one, so lookups by point hand out
// handles that the info call turns back into entries. One non-recursive mutex guards the list and
// the failure switch; the public functions take it, while the helpers expect it to be held.
struct Monitor {
  RECT whole;
  RECT work;
};

std::mutex& Lock() {
  static std::mutex m;
  return m;
}

std::vector<Monitor> Primary() {
  const int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
  return {Monitor{{0, 0, cx, cy}, {0, 0, cx, cy - 40}}};
}

std::vector<Monitor>& Monitors() {
  static std::vector<Monitor> list = Primary();
  return list;
}

bool g_failing = false;

// The offset of one keeps the first monitor's handle from being null, which means no monitor.
HMONITOR Handle(size_t i) { return reinterpret_cast<HMONITOR>(i + 1); }

// The distance of a point from a rectangle (0 inside).
long long Distance(const RECT& r, POINT p) {
  // The right and bottom edges lie outside: with right at 100, x = 99 gives 0 and x = 100 gives 1.
  const long long dx = p.x < r.left ? r.left - p.x : (p.x >= r.right ? p.x - r.right + 1 : 0);
  const long long dy = p.y < r.top ? r.top - p.y : (p.y >= r.bottom ? p.y - r.bottom + 1 : 0);
  // The squared distance is enough for comparing and needs no root.
  return dx * dx + dy * dy;
}

}  // namespace

HMONITOR AfxAddMonitor(const RECT& rcMonitor, const RECT& rcWork) {
  std::lock_guard<std::mutex> lock(Lock());
  Monitors().push_back(Monitor{rcMonitor, rcWork});
  return Handle(Monitors().size() - 1);
}

void AfxResetMonitors() {
  std::lock_guard<std::mutex> lock(Lock());
  // Handles of added monitors stop being valid here, until as many monitors are added again.
  Monitors() = Primary();
  g_failing = false;
}

int AfxVirtualScreenMetric(int index) {
  std::lock_guard<std::mutex> lock(Lock());
  // The list is never empty: it starts with the primary monitor and is otherwise appended to or
  // reset to it.
  RECT box = Monitors().front().whole;
  for (const Monitor& m : Monitors()) {
    box.left = std::min(box.left, m.whole.left);
    box.top = std::min(box.top, m.whole.top);
    box.right = std::max(box.right, m.whole.right);
    box.bottom = std::max(box.bottom, m.whole.bottom);
  }
  switch (index) {
    case SM_XVIRTUALSCREEN: return box.left;
    case SM_YVIRTUALSCREEN: return box.top;
    // With a primary monitor from 0 to 1920 and another from -1280 to 0, the box starts at -1280
    // and is 3200 wide.
    case SM_CXVIRTUALSCREEN: return box.right - box.left;
    case SM_CYVIRTUALSCREEN: return box.bottom - box.top;
    default: return 0;
  }
}

void AfxSetMonitorsFailing(bool failing) {
  std::lock_guard<std::mutex> lock(Lock());
  g_failing = failing;
}

HMONITOR MonitorFromPoint(POINT pt, DWORD dwFlags) {
  std::lock_guard<std::mutex> lock(Lock());
  if (g_failing) return nullptr;
  const std::vector<Monitor>& list = Monitors();
  size_t best = 0;
  long long bestDistance = LLONG_MAX;
  for (size_t i = 0; i < list.size(); ++i) {
    const long long d = Distance(list[i].whole, pt);
    // Where monitors overlap, the one added first wins.
    if (d == 0) return Handle(i);
    // The strict comparison keeps the earlier monitor when two are equally near.
    if (d < bestDistance) bestDistance = d, best = i;
  }
  // Reached when the point lies on no monitor; the flags have no influence on a point inside one.
  if (dwFlags == MONITOR_DEFAULTTONULL) return nullptr;
  return dwFlags == MONITOR_DEFAULTTOPRIMARY ? Handle(0) : Handle(best);
}

BOOL GetMonitorInfo(HMONITOR hMonitor, LPMONITORINFO lpmi) {
  std::lock_guard<std::mutex> lock(Lock());
  const size_t i = reinterpret_cast<size_t>(hMonitor);
  // Handles run from 1 to the list's size, so null and stale larger values are refused before the
  // list is indexed.
  if (g_failing || !lpmi || i == 0 || i > Monitors().size()) return FALSE;
  lpmi->rcMonitor = Monitors()[i - 1].whole;
  lpmi->rcWork = Monitors()[i - 1].work;
  lpmi->dwFlags = i == 1 ? MONITORINFOF_PRIMARY : 0;
  return TRUE;
}

BOOL SystemParametersInfo(UINT uiAction, UINT, void* pvParam, UINT) {
  if (uiAction != SPI_GETWORKAREA || !pvParam) return FALSE;
  std::lock_guard<std::mutex> lock(Lock());
  *static_cast<RECT*>(pvParam) = Monitors()[0].work;
  return TRUE;
}
