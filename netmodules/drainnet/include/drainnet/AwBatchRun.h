// A batch run of the drainage module (the runner's capture, sizing and labels): the reports handed
// to the host, each kept once, and the step that runs now.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <afx/string.h>
#include <netframework/HookScope.h>
#include <netframework/vxReportUtil.h>

// One batch step (the capture, the sizing, the labels): no report dialog is shown; the reports
// handed to the host are kept in its log and counts and handed to its sink.
struct AwBatchStep {
  CString log;
  int reports = 0;
  int errors = 0;
  std::function<void(const vxReportUtil&)> sink;
};

// A batch run captures again for the sizing and the labels: each report (text, element and
// point) is kept once for errlog.txt and the run's summary lines (kind, line). The runner's
// capture starts the record afresh; the runner reads the lines after the last step.
class AwBatchRun {
 public:
  using Line = std::pair<int, CString>;

  // The step that runs now, null between steps.
  AwBatchStep* step() const { return m_step; }
  // A report not kept before in this run: into the current step's log and counts and the
  // summary lines. Needs a current step.
  void keep(const vxReportUtil::report& r);
  // Lines put before those kept so far (the errors found before the capture's reports).
  void putAhead(const std::vector<Line>& lines) { m_lines.insert(m_lines.begin(), lines.begin(), lines.end()); }
  const std::vector<Line>& lines() const { return m_lines; }
  // The record emptied for a new run; a step that runs now goes on.
  void restart() {
    m_seen.clear();
    m_lines.clear();
  }

  // Makes the step the run's current one while it lives, then the one before it again.
  class StepScope : public vxHookScope<AwBatchStep> {
   public:
    StepScope(AwBatchRun& run, AwBatchStep& step) : vxHookScope(run.m_step, step) {}
  };

 private:
  std::set<std::wstring> m_seen;
  std::vector<Line> m_lines;
  AwBatchStep* m_step = nullptr;
};

// The module's batch run: the one the runner's capture started last, null before any.
AwBatchRun* GetAwBatchRun();
// The module's batch run, made when there is none yet.
AwBatchRun& HeldAwBatchRun();
