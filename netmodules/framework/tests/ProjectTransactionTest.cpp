// Project transactions: only the outermost scope of each kind reaches the
// host, once; an inner roll back rolls the whole back; a refused start is
// visible. Named logs: by name, cut at the buffer size.
#include <gtest/gtest.h>

#include <afx/ui/driver.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "StubCadWrapper.h"
#include "netcommon/CadInterface.h"
#include "netframework/NamedLogs.h"
#include "netframework/NetModule.h"
#include "netframework/ProjectTransaction.h"

namespace {

class TransactionWrapper : public StubCadWrapper {
 public:
  int hostType = 1;
  bool answer = true;
  std::vector<CString> steps;
  int getHostType() override { return hostType; }
  bool runHostTransaction(const CString& step, int) override {
    // Recorded before the answer is given, so a refused start shows up in the list as well.
    steps.push_back(step);
    return answer;
  }
};

class ProjectTransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CadInterface::Set(&cad);
    // -1 discards the remembered host kind; otherwise a value from an earlier test could hide this
    // host's type.
    GetNetModuleState().revitCache = -1;
    AfxSetBatchLogSink([this](const CString& line) { log.push_back(line); });
  }
  void TearDown() override {
    // The sink captures this, so it must go before the fixture and its log vector are destroyed.
    AfxSetBatchLogSink({});
    CadInterface::Set(nullptr);
    GetNetModuleState().revitCache = -1;
  }
  TransactionWrapper cad;
  std::vector<CString> log;
};

// The scopes opened in run end when it returns, in reverse order of construction. The expected
// steps therefore include what the destructors send.
struct NestingCase {
  const char* name;
  int hostType;
  std::function<void()> run;
  std::vector<CString> steps;
};

TEST_F(ProjectTransactionTest, NestingTable) {
  const std::vector<NestingCase> cases = {
      {"plain scopes nested: outermost start and end only",
       1,
       [] {
         CProjectTransaction outer(0, false);
         // Destroyed first, but it is not the outermost scope, so its end sends nothing; the one
         // commit comes from outer.
         CProjectTransaction inner(0, false);
       },
       {L"startProjectTrans", L"commitProjectTrans"}},
      {"group and plain count apart",
       1,
       [] {
         CProjectTransaction group(0, true);
         CProjectTransaction plain(0, false);
       },
       {L"startProjectTransGroup", L"startProjectTrans", L"commitProjectTrans", L"commitProjectTransGroup"}},
      {"host kind 2: a group inside a plain transaction is a plain one",
       2,
       [] {
         CProjectTransaction plain(0, false);
         CProjectTransaction group(0, true);
         // The group joins the plain count here, so it is an inner scope and adds no steps: two in
         // all, against four for the same nesting on host kind 1 below.
         EXPECT_FALSE(group.isGroup());
       },
       {L"startProjectTrans", L"commitProjectTrans"}},
      {"host kind 1: a group inside a plain transaction is a group",
       1,
       [] {
         CProjectTransaction plain(0, false);
         CProjectTransaction group(0, true);
         EXPECT_TRUE(group.isGroup());
       },
       {L"startProjectTrans", L"startProjectTransGroup", L"commitProjectTransGroup", L"commitProjectTrans"}},
      {"double end: explicit, then the destructor",
       1,
       [] {
         CProjectTransaction t(0, false);
         t.end(1, 0);
         // The first end has already rolled back. Neither this commit request nor the destructor
         // may send a second step.
         t.end(0, 0);
       },
       {L"startProjectTrans", L"rollBackProjectTrans"}},
      {"mode 2 ends without a host call",
       1,
       [] {
         CProjectTransaction t(0, true);
         // Neither commit nor roll back follows, not even from the destructor, yet the depth
         // checked after the run must be back at 0.
         t.end(2, 1);
       },
       {L"startProjectTransGroup"}},
      {"an inner roll back makes the outermost end roll back",
       1,
       [] {
         CProjectTransaction outer(0, false);
         {
           CProjectTransaction inner(0, false);
           // Sends nothing itself, being an inner scope. It only marks the plain kind, so outer,
           // which would otherwise commit, rolls back when it is destroyed.
           inner.end(1, 1);
         }
       },
       {L"startProjectTrans", L"rollBackProjectTrans"}},
      {"an inner roll back of the other kind leaves this kind alone",
       1,
       [] {
         CProjectTransaction plain(0, false);
         {
           CProjectTransaction outerGroup(0, true);
           // The constructor's first argument is the mode the destructor ends with: 1 here means
           // roll back. This scope goes first, then outerGroup sends the group roll back, while
           // plain still commits.
           CProjectTransaction innerGroup(1, true);
         }
       },
       {L"startProjectTrans", L"startProjectTransGroup", L"rollBackProjectTransGroup", L"commitProjectTrans"}},
  };
  for (const NestingCase& c : cases) {
    SCOPED_TRACE(c.name);
    cad.steps.clear();
    cad.hostType = c.hostType;
    // The host type changes from case to case, so the remembered kind has to be dropped before
    // each run.
    GetNetModuleState().revitCache = -1;
    c.run();
    EXPECT_EQ(cad.steps, c.steps);
    // The depths outlive the scopes. One left above 0 would make the next case's outermost scope
    // look like an inner one.
    EXPECT_EQ(CProjectTransaction::groupDepth(), 0);
    EXPECT_EQ(CProjectTransaction::plainDepth(), 0);
  }
}

TEST_F(ProjectTransactionTest, InnerRollBackIsLogged) {
  {
    CProjectTransaction outer(0, true);
    CProjectTransaction inner(1, true);
  }
  // Two scopes end but only one line is expected. ASSERT stops the test here, as log[0] must not
  // be read from an empty vector.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].Find(L"zurückgenommen"), -1);
}

TEST_F(ProjectTransactionTest, RefusedStartIsVisibleAndEndsWithoutHostCall) {
  cad.answer = false;
  CScriptedDriver user;
  // One answer is scripted for two failed scopes: only the refused outer start asks the user, the
  // inner scope just takes over the failure.
  user.Answer(IDOK, L"Transaction-Failure");
  CUserInteractionDriverScope scope(user);
  {
    CProjectTransaction outer(0, false);
    EXPECT_TRUE(outer.failed());
    CProjectTransaction inner(0, false);
    EXPECT_TRUE(inner.failed());  // the caller inside sees it too
  }
  // No commit or roll back follows, because the host never started anything.
  EXPECT_EQ(cad.steps, std::vector<CString>{L"startProjectTrans"});
  EXPECT_EQ(user.Remaining(), 0u);
  cad.answer = true;
  cad.steps.clear();
  {
    CProjectTransaction next(0, false);  // the next command starts afresh
    EXPECT_FALSE(next.failed());
  }
  EXPECT_EQ(cad.steps, (std::vector<CString>{L"startProjectTrans", L"commitProjectTrans"}));
}

// Gives an empty text if the file cannot be opened. Each line read gets a line feed, even a last
// line that has none in the file.
std::wstring ReadLog(const std::filesystem::path& path) {
  CStdioFile file;
  std::wstring all;
  if (!file.Open(CString(path.c_str()), CFile::modeRead | CFile::typeText)) return all;
  CString line;
  while (file.ReadString(line)) all += std::wstring(line.GetString()) + L"\n";
  return all;
}

TEST(NamedLogsTest, WritesByNameCutsLongTextAndKeepsTheFirstFile) {
  // The process id keeps test runs at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("vx_logs_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto first = dir / "ZSim_1.log";
  const auto second = dir / "ZSim_2.log";
  GetLogList().m_loggingEnabled = true;
  WriteToLogByName(GetLogList(), L"ZSim", L"%s\n", L"never opened");  // nothing happens
  OpenLogByName(L"ZSim", CString(first.c_str()));
  OpenLogByName(L"ZSim", CString(second.c_str()));  // open: keeps the first file
  WriteToLogByName(GetLogList(), L"ZSim", L"Ring %d: %.2f\n", 3, 1.5);
  WriteToLogByName(GetLogList(), L"zsim", L"other case\n");  // names compare exactly
  // Longer than the buffer: of these 5000 characters 4096 are expected in the file.
  const CString longText(L'x', 5000);
  WriteToLogByName(GetLogList(), L"ZSim", L"%s", longText.GetString());
  // Closed before the file is read back, and the name must then no longer be found in the list.
  CloseLogByName(L"ZSim");
  EXPECT_EQ(GetLogList().Find(L"ZSim"), nullptr);
  EXPECT_FALSE(std::filesystem::exists(second));
  const std::wstring text = ReadLog(first);
  // The ignored writes, before opening and under "zsim", must leave no trace here. The last line
  // feed is added by ReadLog and proves nothing about the file's end.
  EXPECT_EQ(text, L"Ring 3: 1.50\n" + std::wstring(4096, L'x') + L"\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
