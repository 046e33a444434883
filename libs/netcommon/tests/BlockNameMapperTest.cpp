// Block-name mapping: the order of the sources, the rows it records, and
// what it saves to the drawing and the user list.
#include <gtest/gtest.h>

#include "TecTestSupport.h"
#include "afx/ui/driver.h"
#include "corebase/SubStr.h"

using namespace tectest;

namespace {

const CADWrapper::enModuletype kTW = CADWrapper::MODULE_TRINKWASSER;

const char kShipped[] =
    "SHIPPED_ONLY;#1988.TEC:101\r\n"
    "BOTH;#1988.TEC:102\r\n"
    "LOWER;#1988.tec:103\r\n"
    "no separator here\r\n"
    ";#1988.TEC:1\r\n"
    "EMPTYVALUE;\r\n"
    "TWO;A;B\r\n";

class BlockNameMapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_install.Write("Support/netcommon/BlockNameMapper/ComponentNames_TW.csv", kShipped);
    m_install.Write("netcommon/BlockNameMapper/OldComponentNames_TW.csv", "BOTH;#OLD:1\r\nINPROJECT;#USER:9\r\n");
    m_install.Write("netcommon/BlockNameMapper/UserComponentNames_TW.csv", "BOTH;#USER:2\r\n");
    m_install.Write("netcommon/BlockNameMapper/ComponentNames_HZ.csv", "BOTH;#HEATING:1\r\n");  // other trade
    m_cad.storeStringVariable(kTW, L"VEXARO_BLOCKNAMEMAP_TW", L"INPROJECT;#PROJ:5|||STALE;#X:1|||", 0);
  }

  CString Resolve(const wchar_t* handle) { return CBlockNameMapper::getInsertNameOrTecId(kTW, handle); }
  CString UserFile() const {
    CString text;
    vxStrUtil::readStringBufferFromFile(
        CString((m_install.root() / "netcommon/BlockNameMapper/UserComponentNames_TW.csv").c_str()), text);
    return text;
  }

  TempInstall m_install{"mapper"};
  DrawingWrapper m_cad;
  CadScope m_scope{&m_cad};
};

}  // namespace

TEST_F(BlockNameMapperTest, ResolvesInTheOrderObjectProjectUserShipped) {
  m_cad.Block(L"1A", L"SHIPPED_ONLY");
  m_cad.Block(L"2B", L"BOTH");
  m_cad.Block(L"3C", L"INPROJECT");
  m_cad.Block(L"4D", L"BOTH");
  m_cad.storeObjectStringVariable(kTW, L"TEC_NUM_TW", L"#OWN:4", 4, L"4D");
  m_cad.Block(L"5E", L"MAP:SHIPPED_ONLY");
  m_cad.Block(L"6F", L"Nowhere");
  m_cad.Block(L"7A", L"LOWER");
  m_cad.Block(L"8B", L"TWO");
  m_cad.Block(L"9C", L"EMPTYVALUE");
  const struct {
    const wchar_t* handle;
    const wchar_t* value;
  } cases[] = {
      {L"1A", L"#1988.TEC:101"},  // shipped list only
      {L"2B", L"#USER:2"},        // user list before shipped list; the later user file wins
      {L"3C", L"#PROJ:5"},        // project map before the user list
      {L"4D", L"#OWN:4"},         // the object's own value first
      {L"5E", L"#1988.TEC:101"},  // "MAP:" is dropped
      {L"6F", L"Nowhere"},        // found nowhere: the name itself
      {L"7A", L"#1988.TEC:103"},  // values are read in upper case
      {L"8B", L"A;B"},            // only the first ";" separates
      {L"9C", L"EMPTYVALUE"},     // an entry without value is skipped
      {L"FF", L""},               // no block name: nothing
  };
  for (const auto& c : cases) EXPECT_EQ(S(Resolve(c.handle)), S(CString(c.value))) << CString(c.handle).ToUtf8();

  CBlockNameMapper* mapper = CBlockNameMapper::getMapper(kTW);
  const auto& handles = mapper->getRowHandles();
  EXPECT_EQ(S(handles.at(L"SHIPPED_ONLY|#1988.TEC:101")), S(CString(L";1A;5E")));
  EXPECT_EQ(S(handles.at(L"Nowhere|Nowhere")), S(CString(L";6F")));
  EXPECT_EQ(S(handles.at(L"BOTH|#OWN:4")), S(CString(L";4D")));
  EXPECT_EQ(mapper->getRowTecs().size(), 8u);
  EXPECT_EQ(S(mapper->getFirstHandle(L"SHIPPED_ONLY|#1988.TEC:101")), S(CString(L"1A")));
  EXPECT_EQ(S(mapper->getProjectMap().at(L"SHIPPED_ONLY")), S(CString(L"#1988.TEC:101")));  // copied in
  EXPECT_EQ(mapper->getShippedMap().count(L"no separator here"), 0u);
  EXPECT_EQ(mapper->getShippedMap().count(L""), 0u);

  // Saving the project keeps what differs from the shipped list.
  CBlockNameMapper::saveMappings(kTW, true, false);
  CString saved = m_cad.Var(L"VEXARO_BLOCKNAMEMAP_TW");
  EXPECT_EQ(saved.Find(L"SHIPPED_ONLY"), -1);
  EXPECT_NE(saved.Find(L"INPROJECT;#PROJ:5|||"), -1);
  EXPECT_NE(saved.Find(L"BOTH;#USER:2|||"), -1);
  EXPECT_NE(saved.Find(L"STALE;#X:1|||"), -1);

  CadInterface::Set(nullptr);
  EXPECT_EQ(S(Resolve(L"1A")), S(CString()));
}

// The caller's block name stands for the wrapper's: the same answers and rows. A name or value
// holding the rows' '|' gives keys that two rows can share: the row's value is the last one.
TEST_F(BlockNameMapperTest, AGivenBlockNameResolvesAndRecordsRowsAsTheWrappersOwn) {
  m_cad.Block(L"1A", L"BOTH");
  m_cad.Block(L"2B", L"BOTH");
  m_cad.Block(L"3C", L"MAP:SHIPPED_ONLY");
  m_cad.Block(L"4D", L"A|B");
  m_cad.Block(L"5E", L"A");
  m_cad.storeObjectStringVariable(kTW, L"TEC_NUM_TW", L"B|A|B", 4, L"5E");
  m_cad.Block(L"6F", L"A");
  m_cad.storeObjectStringVariable(kTW, L"TEC_NUM_TW", L"#OWN:6", 4, L"6F");
  const struct {
    const wchar_t* handle;
    bool given;
    const wchar_t* value;
  } cases[] = {
      {L"1A", true, L"#USER:2"}, {L"2B", false, L"#USER:2"}, {L"3C", true, L"#1988.TEC:101"},
      {L"4D", true, L"A|B"},     {L"5E", true, L"B|A|B"},    {L"6F", true, L"#OWN:6"},
      {L"FF", true, L""},
  };
  for (const auto& c : cases) {
    const CString value = c.given ? CBlockNameMapper::getInsertNameOrTecId(kTW, c.handle, m_cad.getBlockName(c.handle))
                                  : Resolve(c.handle);
    EXPECT_EQ(S(value), S(CString(c.value))) << CString(c.handle).ToUtf8();
  }
  const CBlockNameMapper* mapper = CBlockNameMapper::getMapper(kTW);
  const struct {
    const wchar_t* row;
    const wchar_t* handles;
    const wchar_t* value;
  } rows[] = {
      {L"BOTH|#USER:2", L";1A;2B", L"#USER:2"},
      {L"SHIPPED_ONLY|#1988.TEC:101", L";3C", L"#1988.TEC:101"},
      {L"A|B|A|B", L";4D;5E", L"B|A|B"},  // "A|B" by name, then "A" with its own "B|A|B"
      {L"A|#OWN:6", L";6F", L"#OWN:6"},
  };
  ASSERT_EQ(mapper->getRowHandles().size(), std::size(rows));
  ASSERT_EQ(mapper->getRowTecs().size(), std::size(rows));
  for (const auto& r : rows) {
    EXPECT_EQ(S(mapper->getRowHandles().at(r.row)), S(CString(r.handles))) << CString(r.row).ToUtf8();
    EXPECT_EQ(S(mapper->getRowTecs().at(r.row)), S(CString(r.value))) << CString(r.row).ToUtf8();
  }
}

TEST_F(BlockNameMapperTest, ResetReadsTheDrawingAgainButNotTheUserList) {
  m_cad.Block(L"1A", L"INPROJECT");
  m_cad.Block(L"2B", L"BOTH");
  EXPECT_EQ(S(Resolve(L"1A")), S(CString(L"#PROJ:5")));
  CBlockNameMapper::addFailure(kTW, L"INPROJECT");
  CBlockNameMapper::addFailure(kTW, L"INPROJECT");
  EXPECT_EQ(CBlockNameMapper::getFailureCount(kTW), 2);

  m_cad.storeStringVariable(kTW, L"VEXARO_BLOCKNAMEMAP_TW", L"INPROJECT;#PROJ:6", 0);  // no trailing "|||"
  m_install.Write("netcommon/BlockNameMapper/UserComponentNames_TW.csv", "BOTH;#CHANGED:1\r\n");
  CBlockNameMapper::resetProject(kTW);
  EXPECT_EQ(CBlockNameMapper::getFailureCount(kTW), 0);
  EXPECT_TRUE(CBlockNameMapper::getMapper(kTW)->getRowTecs().empty());
  EXPECT_EQ(S(Resolve(L"1A")), S(CString(L"#PROJ:6")));
  EXPECT_EQ(S(Resolve(L"2B")), S(CString(L"#USER:2")));
}

TEST_F(BlockNameMapperTest, AUserClassificationIsWrittenAndFoundAfterAReload) {
  m_cad.Block(L"1A", L"NEWBLOCK");
  m_cad.Block(L"2B", L"NEWBLOCK");
  m_cad.Block(L"3C", L"OTHERBLOCK");
  m_cad.storeObjectStringVariable(kTW, L"TEC_NUM_TW", L"#OLD:1", 4, L"3C");
  EXPECT_EQ(S(Resolve(L"1A")), S(CString(L"NEWBLOCK")));
  EXPECT_EQ(S(Resolve(L"2B")), S(CString(L"NEWBLOCK")));
  EXPECT_EQ(S(Resolve(L"3C")), S(CString(L"#OLD:1")));

  CBlockNameMapper* mapper = CBlockNameMapper::getMapper(kTW);
  // Scope 0: the objects only. Scope 1 clears an object's own value and
  // maps the name in the project. Scope 2 also in the user list.
  mapper->applyMapping(L"NEWBLOCK|NEWBLOCK", L"#1988.TEC:401", 0);
  EXPECT_EQ(S(m_cad.ObjectVar(L"1A", L"TEC_NUM_TW")), S(CString(L"#1988.TEC:401")));
  EXPECT_EQ(S(m_cad.ObjectVar(L"2B", L"TEC_NUM_TW")), S(CString(L"#1988.TEC:401")));
  EXPECT_EQ(mapper->getProjectMap().count(L"NEWBLOCK"), 0u);
  mapper->applyMapping(L"OTHERBLOCK|#OLD:1", L"#1988.TEC:402", 1);
  EXPECT_EQ(S(m_cad.ObjectVar(L"3C", L"TEC_NUM_TW")), S(CString(L"")));
  EXPECT_EQ(S(mapper->getProjectMap().at(L"OTHERBLOCK")), S(CString(L"#1988.TEC:402")));
  EXPECT_EQ(mapper->getUserMap().count(L"OTHERBLOCK"), 0u);
  mapper->applyMapping(L"NEWBLOCK|NEWBLOCK", L"#1988.TEC:403", 2);
  EXPECT_EQ(S(m_cad.ObjectVar(L"1A", L"TEC_NUM_TW")), S(CString(L"")));

  CBlockNameMapper::saveMappings(kTW, true, true);
  const CString user = UserFile();
  EXPECT_NE(user.Find(L"NEWBLOCK;#1988.TEC:403"), -1);
  EXPECT_NE(user.Find(L"BOTH;#USER:2"), -1);
  EXPECT_EQ(user.Find(L"OTHERBLOCK"), -1);

  // A new process with a new drawing: the user list knows the name.
  TempInstall::Reset();
  DrawingWrapper fresh;
  CadScope scope(&fresh);
  fresh.Block(L"10", L"NEWBLOCK");
  fresh.Block(L"11", L"OTHERBLOCK");
  EXPECT_EQ(S(Resolve(L"10")), S(CString(L"#1988.TEC:403")));
  EXPECT_EQ(S(Resolve(L"11")), S(CString(L"OTHERBLOCK")));
}

TEST_F(BlockNameMapperTest, SavingWithNothingToWrite) {
  // Nothing resolved: an empty project text is stored; an empty user map
  // leaves the user file alone.
  m_install.Write("netcommon/BlockNameMapper/UserComponentNames_TW.csv", "");
  const CString before = UserFile();
  CBlockNameMapper::saveMappings(kTW, true, true);
  EXPECT_EQ(S(m_cad.Var(L"VEXARO_BLOCKNAMEMAP_TW")), S(CString(L"")));
  EXPECT_EQ(UserFile(), before);
}

TEST_F(BlockNameMapperTest, HostKindPicksTheListsAndTheDialog) {
  CBlockNameMapper* mapper = CBlockNameMapper::getMapper(kTW);
  EXPECT_EQ(GetHostKindCode(), 3);
  EXPECT_NE(mapper->getShippedListPath().Find(L"Support\\netcommon\\BlockNameMapper\\ComponentNames_TW.csv"), -1);
  CBlockNameMapper::addFailure(kTW, L"X");
  // Not the Revit host and not forced: no dialog (an empty script fails on any).
  CScriptedDriver driver;
  CUserInteractionDriverScope driverScope(driver);
  EXPECT_FALSE(CBlockNameMapper::showMapDialog(kTW, false));

  DrawingWrapper revit;
  revit.host = 2;
  CadScope scope(&revit);
  EXPECT_EQ(GetHostKindCode(), 2);
  EXPECT_NE(mapper->getShippedListPath().Find(L"BlockNameMapper\\FamilyNames_TW.csv"), -1);
  EXPECT_NE(mapper->getWrittenUserListPath().Find(L"BlockNameMapper\\UserFamilyNames_TW.csv"), -1);
  CBlockNameMapper::resetProject(kTW);
  EXPECT_FALSE(CBlockNameMapper::showMapDialog(kTW, false));  // no failures
  EXPECT_TRUE(driver.Messages().empty());
}
