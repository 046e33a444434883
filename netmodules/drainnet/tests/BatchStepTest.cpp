// The batch step: its own log and counts while it runs, and the state before it afterwards.
#include <gtest/gtest.h>

#include <stdexcept>

#include <afx/string.h>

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

}  // namespace
