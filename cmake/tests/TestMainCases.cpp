// Cases for the test main's runs each in a child (cmake/VxTestMain.cpp),
// several of them failing on purpose: check_test_main.py runs them and reads
// the outcome. They are never listed as tests of the tree.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {
int g_state = 0;
}  // namespace

// The second passes only after the first in the same process.
TEST(Order, SetsState) { g_state = 1; }
TEST(Order, NeedsTheFirstOnesState) { EXPECT_EQ(1, g_state); }

TEST(Crash, Aborts) { std::abort(); }
TEST(Crash, Passes) { EXPECT_EQ(0, g_state); }

TEST(Skip, First) { GTEST_SKIP() << "skipped on purpose"; }
TEST(Skip, Second) { GTEST_SKIP() << "skipped on purpose"; }

TEST(SkipAndFail, Skips) { GTEST_SKIP() << "skipped on purpose"; }
TEST(SkipAndFail, Fails) { FAIL() << "failed on purpose"; }

TEST(SkipAndPass, Skips) { GTEST_SKIP() << "skipped on purpose"; }
TEST(SkipAndPass, Passes) {}

TEST(Disabled, DISABLED_Fails) { FAIL() << "runs only when disabled tests are asked for"; }
TEST(Disabled, Passes) {}

// The exit of the child is the exit of a program: its static destructors run.
TEST(Exit, DestructorOfAStaticFails) {
  struct AtExit {
    ~AtExit() { std::_Exit(3); }
  };
  static AtExit atExit;
}
