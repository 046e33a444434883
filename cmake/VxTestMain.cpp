// The main of every GoogleTest executable. Without options of its own it is
// GoogleTest's usual main. With --vx_each_in_child it runs each test that the
// filter selects in a child process of its own, forked before any test ran,
// so that a test meets the state of a fresh process (as when it runs alone)
// while the program is started, its libraries loaded and relocated, once.
#include <gtest/gtest.h>

#include <dirent.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kEachInChild = "--vx_each_in_child";
// A child whose tests all skipped ends with this status (the parent tells
// skipped from passed; ctest's skip expression matches the summary line).
constexpr int kSkippedStatus = 77;

// GoogleTest's wildcard match: '*' any run of characters, '?' one.
bool wildcardMatch(const char* pattern, const char* name) {
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    if (*pattern == '?' || (*pattern && *pattern != '*' && *pattern == *name)) {
      ++pattern;
      ++name;
    } else if (*pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (star) {
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*') {
    ++pattern;
  }
  return *pattern == '\0';
}

bool anyMatches(const std::string& patterns, const std::string& name) {
  size_t begin = 0;
  while (begin <= patterns.size()) {
    size_t end = patterns.find(':', begin);
    if (end == std::string::npos) {
      end = patterns.size();
    }
    if (end > begin && wildcardMatch(patterns.substr(begin, end - begin).c_str(), name.c_str())) {
      return true;
    }
    begin = end + 1;
  }
  return false;
}

// Whether GoogleTest's filter ("positive[-negative]", patterns separated by
// ':') selects the full name "Suite.Test".
bool filterSelects(const std::string& filter, const std::string& name) {
  const size_t dash = filter.find('-');
  std::string positive = filter.substr(0, dash);
  if (positive.empty()) {
    positive = "*";
  }
  if (!anyMatches(positive, name)) {
    return false;
  }
  return dash == std::string::npos || !anyMatches(filter.substr(dash + 1), name);
}

// The tests the filter selects, in the program's order, disabled ones left
// out unless asked for (as GoogleTest does).
std::vector<std::string> selectedTests() {
  const std::string filter = GTEST_FLAG_GET(filter);
  const bool disabledToo = GTEST_FLAG_GET(also_run_disabled_tests);
  std::vector<std::string> names;
  const testing::UnitTest& all = *testing::UnitTest::GetInstance();
  for (int i = 0; i < all.total_test_suite_count(); ++i) {
    const testing::TestSuite& suite = *all.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j) {
      const testing::TestInfo& test = *suite.GetTestInfo(j);
      const std::string name = std::string(suite.name()) + "." + test.name();
      const bool disabled =
          std::strncmp(suite.name(), "DISABLED_", 9) == 0 || std::strncmp(test.name(), "DISABLED_", 9) == 0;
      if ((disabledToo || !disabled) && filterSelects(filter, name)) {
        names.push_back(name);
      }
    }
  }
  return names;
}

// Threads other than this one: a forked child would lack them.
bool otherThreads() {
  DIR* dir = opendir("/proc/self/task");
  if (!dir) {
    return true;
  }
  int count = 0;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] != '.') {
      ++count;
    }
  }
  closedir(dir);
  return count != 1;
}

// Runs the one test in a forked child; the child ends as a program that ran
// it alone would (static destructors, exit handlers, the leak check).
pid_t forkTest(const std::string& name) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    GTEST_FLAG_SET(filter, name);
    const int rc = RUN_ALL_TESTS();
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    const bool skipped = rc == 0 && all.skipped_test_count() > 0 && all.successful_test_count() == 0;
    std::exit(skipped ? kSkippedStatus : rc);
  }
  return pid;
}

// The program started anew for the one test, where a fork is not safe.
pid_t spawnTest(const std::vector<std::string>& args, const std::string& name) {
  std::vector<std::string> argv;
  for (const std::string& arg : args) {
    if (arg != kEachInChild && arg.rfind("--gtest_filter=", 0) != 0) {
      argv.push_back(arg);
    }
  }
  argv.push_back("--gtest_filter=" + name);
  std::vector<char*> raw;
  for (std::string& arg : argv) {
    raw.push_back(arg.data());
  }
  raw.push_back(nullptr);
  std::fflush(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, raw.data(), environ) != 0) {
    return -1;
  }
  return pid;
}

int runEachInChild(const std::vector<std::string>& args) {
  const std::vector<std::string> names = selectedTests();
  std::vector<std::string> failed;
  size_t skipped = 0;
  for (const std::string& name : names) {
    const pid_t pid = otherThreads() ? spawnTest(args, name) : forkTest(name);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
      failed.push_back(name + " (not started: " + std::strerror(errno) + ")");
    } else if (WIFSIGNALED(status)) {
      failed.push_back(name + " (signal " + std::to_string(WTERMSIG(status)) + ")");
    } else if (WEXITSTATUS(status) == kSkippedStatus) {
      ++skipped;
    } else if (WEXITSTATUS(status) != 0) {
      failed.push_back(name + " (exit status " + std::to_string(WEXITSTATUS(status)) + ")");
    }
  }
  std::printf("[ each in a child ] %zu tests, %zu failed, %zu skipped\n", names.size(), failed.size(), skipped);
  for (const std::string& name : failed) {
    std::printf("[ each in a child ] FAILED %s\n", name.c_str());
  }
  if (failed.empty() && !names.empty() && skipped == names.size()) {
    std::printf("[ each in a child ] every test skipped\n");
  }
  std::fflush(stdout);
  return failed.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  // Our own option out of the way before GoogleTest reads the rest.
  bool eachInChild = false;
  int kept = 0;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], kEachInChild) == 0) {
      eachInChild = true;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  argv[argc] = nullptr;
  testing::InitGoogleTest(&argc, argv);
  if (!eachInChild || GTEST_FLAG_GET(list_tests)) {
    return RUN_ALL_TESTS();
  }
  // No test ran here: each child ended as a program does (static destructors,
  // the leak check), which this process need not repeat.
  const int rc = runEachInChild(args);
  std::fflush(nullptr);
  std::_Exit(rc);
}
