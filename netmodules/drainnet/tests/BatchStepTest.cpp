// The batch step: its own log and counts while it runs, and the state before it afterwards.
#include <gtest/gtest.h>

#include <stdexcept>

#include <afx/string.h>

#include "drainnet/AwBatchRun.h"
#include "drainnet/AwCapture.h"

namespace {

TEST(AwBatchStep, RunsInBatchModeAndEndsIt) {
  ASSERT_FALSE(IsAwBatchStep());
  bool inside = false;
  int reports = -1, errors = -1;
  const CString log = RunAwBatchStep([&] { inside = IsAwBatchStep(); }, &reports, &errors);
  EXPECT_TRUE(inside);
  EXPECT_FALSE(IsAwBatchStep());
  // Nothing was handed to the host: an empty log and no reports.
  EXPECT_TRUE(log.IsEmpty());
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(errors, 0);
}

TEST(AwBatchStep, AFailingStepIsLoggedAndEnded) {
  int reports = -1, errors = -1;
  const CString log = RunAwBatchStep([] { throw std::runtime_error("step"); }, &reports, &errors);
  EXPECT_EQ(std::wstring(log.GetString()), L"Unerwarteter Fehler bei der Berechnung\r\n\r\n");
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(errors, 0);
  EXPECT_FALSE(IsAwBatchStep());
}

TEST(AwBatchStep, AStepWithinAStepLeavesTheOuterOneRunning) {
  bool afterInner = false;
  RunAwBatchStep(
      [&] {
        RunAwBatchStep([] {}, nullptr, nullptr);
        afterInner = IsAwBatchStep();
      },
      nullptr, nullptr);
  EXPECT_TRUE(afterInner);
  EXPECT_FALSE(IsAwBatchStep());
}

// Within one run a report (text, element, point) is kept once: in the log and counts of the step
// that met it first and in the run's summary lines; the same text at another point is another
// report. A new run's record starts afresh while its step goes on; the lines put ahead come first.
TEST(AwBatchRun, KeepsEachReportOnceARun) {
  vxReportUtilReport open;
  open.title = L"Offenes Ende";
  open.text = L"Offenes Ende am Rohr\r\n";
  open.kind = kReportError;
  open.elementLine = L"Element 2A bei 1, 2, 0";
  open.setPoint({1.0, 2.0, 0.0});
  vxReportUtilReport elsewhere = open;
  elsewhere.elementLine = L"Element 3F bei 5, 2, 0";
  elsewhere.setPoint({5.0, 2.0, 0.0});
  vxReportUtilReport note;
  note.text = L"Gefälle angenommen\r\n";
  note.kind = kReportNote;

  AwBatchRun run;
  AwBatchStep capture, sizing;
  {
    const AwBatchRun::StepScope current(run, capture);
    run.keep(open);
    run.keep(note);
    run.keep(open);
    {
      const AwBatchRun::StepScope inner(run, sizing);
      run.keep(open);
      run.keep(elsewhere);
    }
    EXPECT_EQ(run.step(), &capture);
  }
  EXPECT_EQ(run.step(), nullptr);
  EXPECT_EQ(std::wstring(capture.log.GetString()),
            L"Offenes Ende am Rohr\r\nElement 2A bei 1, 2, 0\r\n\r\nGefälle angenommen\r\n\r\n\r\n");
  EXPECT_EQ(capture.reports, 2);
  EXPECT_EQ(capture.errors, 1);
  EXPECT_EQ(std::wstring(sizing.log.GetString()), L"Offenes Ende am Rohr\r\nElement 3F bei 5, 2, 0\r\n\r\n");
  EXPECT_EQ(sizing.reports, 1);
  EXPECT_EQ(sizing.errors, 1);
  const std::vector<AwBatchRun::Line> lines = {{kReportError, L"Offenes Ende am Rohr – Element 2A bei 1, 2, 0"},
                                               {kReportNote, L"Gefälle angenommen"},
                                               {kReportError, L"Offenes Ende am Rohr – Element 3F bei 5, 2, 0"}};
  EXPECT_EQ(run.lines(), lines);

  AwBatchStep again;
  const AwBatchRun::StepScope current(run, again);
  run.restart();
  EXPECT_EQ(run.step(), &again);
  EXPECT_TRUE(run.lines().empty());
  run.keep(open);
  run.putAhead({{kReportError, L"Technische Daten: 12056.tec"}});
  EXPECT_EQ(again.reports, 1);
  const std::vector<AwBatchRun::Line> fresh = {{kReportError, L"Technische Daten: 12056.tec"},
                                               {kReportError, L"Offenes Ende am Rohr – Element 2A bei 1, 2, 0"}};
  EXPECT_EQ(run.lines(), fresh);
}

}  // namespace
