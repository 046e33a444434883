// Project transactions: only the outermost scope of each kind reaches the
// host, once.
#include <gtest/gtest.h>

#include <vector>

#include "../../../libs/netcommon/tests/StubCadWrapper.h"
#include "netcommon/CadInterface.h"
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
    steps.push_back(step);
    return answer;
  }
};

class ProjectTransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CadInterface::Set(&cad);
    GetNetModuleState().revitCache = -1;
  }
  void TearDown() override {
    CadInterface::Set(nullptr);
    GetNetModuleState().revitCache = -1;
  }
  TransactionWrapper cad;
};

TEST_F(ProjectTransactionTest, OnlyTheOutermostScopeOfEachKindReachesTheHost) {
  {
    CProjectTransaction group(0, true);
    {
      CProjectTransaction inner(1, true);  // an inner roll-back rolls nothing back
      CProjectTransaction plain(0, false);
      plain.end(1, 0);
      plain.end(0, 0);  // ended once only
    }
  }
  const std::vector<CString> expected = {L"startProjectTransGroup", L"startProjectTrans", L"rollBackProjectTrans",
                                         L"commitProjectTransGroup"};
  EXPECT_EQ(cad.steps, expected);
  EXPECT_EQ(CProjectTransaction::groupDepth(), 0);
  EXPECT_EQ(CProjectTransaction::plainDepth(), 0);
}

TEST_F(ProjectTransactionTest, OtherEndModesAndRevitGroupsInsidePlainTransactions) {
  {
    CProjectTransaction t(0, true);
    t.end(7, 1);  // counted down, no host call
  }
  EXPECT_EQ(cad.steps, std::vector<CString>{L"startProjectTransGroup"});
  cad.steps.clear();
  cad.hostType = 2;  // Revit: a group inside a plain transaction is a plain one
  {
    CProjectTransaction plain(0, false);
    CProjectTransaction group(0, true);
    EXPECT_FALSE(group.isGroup());
  }
  EXPECT_EQ(cad.steps, (std::vector<CString>{L"startProjectTrans", L"commitProjectTrans"}));
}

}  // namespace
