// The stop-watch of long runs: named laps on a monotonic clock.
#include "corebase/StopWatch.h"

#include <algorithm>
#include <chrono>

vxStopWatch::vxStopWatch(Clock clock) : m_clock(std::move(clock)) {
  if (!m_clock)
    m_clock = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
}

void vxStopWatch::start() {
  m_laps.clear();
  m_start = m_lastLap = m_clock();
  m_stop = m_start;
  m_running = true;
}

double vxStopWatch::stop() {
  if (m_running) {
    m_stop = m_clock();
    m_running = false;
  }
  return m_stop - m_start;
}

double vxStopWatch::elapsed() const { return (m_running ? m_clock() : m_stop) - m_start; }

double vxStopWatch::lap(const CString& name) {
  if (!m_running) return 0.0;
  const double now = m_clock();
  const double seconds = now - m_lastLap;
  m_lastLap = now;
  auto it = std::find_if(m_laps.begin(), m_laps.end(), [&](const Lap& l) { return l.name == name; });
  if (it != m_laps.end())
    it->seconds += seconds;
  else
    m_laps.push_back({name, seconds});
  return seconds;
}

CString vxStopWatch::getLapName(int index) const {
  return index >= 0 && index < getLapCount() ? m_laps[size_t(index)].name : CString();
}

double vxStopWatch::getLapTime(int index) const {
  return index >= 0 && index < getLapCount() ? m_laps[size_t(index)].seconds : 0.0;
}

void vxStopWatch::appendLines(CStringArray& lines) const {
  CString line;
  for (const Lap& l : m_laps) {
    line.Format(L"%s: %.3f s", l.name.GetString(), l.seconds);
    lines.Add(line);
  }
  line.Format(L"Gesamt: %.3f s", elapsed());
  lines.Add(line);
}
