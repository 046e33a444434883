// The legacy valve records of "TW_STRV" and "TW_TSTRV", read from the
// drawing of the real host.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "IsoHostFixture.h"
#include "corebase/DataTree.h"
#include "corebase/Logger.h"
#include "netframework/LegacyValves.h"

namespace {

class LegacyValvesTest : public IsoHostFixture {
 protected:
  bool load(const wchar_t* text, const wchar_t* name = L"TW_STRV") {
    cad->storeStringVariable(CADWrapper::MODULE_TRINKWASSER, name, text, 0);
    return container().load(name);
  }
  vxArmaturenContainer& container() { return GetLegacyStrvContainer(); }
  vxArmaturenAusf* version() {
    vxArmaturObjectOld* h = container().getChild(0);
    vxArmaturObjectOld* m = h ? h->getChild(0) : nullptr;
    return m ? static_cast<vxArmaturenAusf*>(m->getChild(0)) : nullptr;
  }
};

// A manufacturer, a model and a version around the given valves.
CString Tree(const wchar_t* valves) {
  return CString(
             L"CON { VER = \"1\"; HER { NAM = \"Hersteller A\"; MMD = \"HA\"; MOD { X = \"Modell:3\"; AUS { X = "
             L"\"Standard\"; ") +
         valves + L" } } } }";
}

TEST_F(LegacyValvesTest, BalancingValvePairsCountWhereEitherListGoesOn) {
  ASSERT_TRUE(load(Tree(L"DRO { X = \"A-15:t:15:90.0:0:1.5:0:2.5\"; KVW = \"0.5;1.0;1.6\"; KVE = \"1;2\"; }")));
  ASSERT_NE(version(), nullptr);
  auto* v = dynamic_cast<vxArmaturSTRV*>(version()->getChild(0));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->m_articleNumber, CString(L"A-15"));
  EXPECT_EQ(v->m_dn, 15);
  EXPECT_DOUBLE_EQ(v->m_maxTemperature, 90.0);
  EXPECT_DOUBLE_EQ(v->m_maxDeltaP, 1.5);
  EXPECT_DOUBLE_EQ(v->m_kvs, 2.5);
  ASSERT_EQ(v->getPairCount(), 3);
  double kv = 0;
  CString setting;
  ASSERT_TRUE(v->getPair(2, kv, setting));
  EXPECT_DOUBLE_EQ(kv, 1.6);
  EXPECT_EQ(setting, CString());
  EXPECT_FALSE(v->getPair(3, kv, setting));
  EXPECT_EQ(static_cast<vxARMATURENModell*>(container().getChild(0)->getChild(0))->m_value, 3);
}

// A stored value that is no finite number is logged with its valve and field and taken as 0;
// before, "90.0abc" was read as 90 and "nan" kept.
TEST_F(LegacyValvesTest, RefusedValuesAreLogged) {
  const CString folder = CLogger::GetLogDirectory();
  const bool started = CLogger::IsStarted();
  CLogger::Stop();
  CLogger::SetLogDirectory(tempFile("log"));
  ASSERT_TRUE(CLogger::Start(L"valves"));
  ASSERT_TRUE(load(Tree(L"DRO { X = \"A-15:t:15:90.0abc:0:1.5:nan:2.5\"; KVW = \"0.5;1,6\"; KVE = \"1;2\"; }")));
  auto* v = version() ? dynamic_cast<vxArmaturSTRV*>(version()->getChild(0)) : nullptr;
  double kv = -1;
  CString setting;
  if (v) v->getPair(1, kv, setting);
  std::string file = CLogger::GetLogFile().ToUtf8();
  for (char& c : file)
    if (c == '\\') c = '/';
  CLogger::Stop();
  CLogger::SetLogDirectory(folder);
  if (started) CLogger::Start();
  ASSERT_NE(v, nullptr);
  EXPECT_DOUBLE_EQ(v->m_maxTemperature, 0.0);
  EXPECT_DOUBLE_EQ(v->m_value7, 0.0);
  EXPECT_DOUBLE_EQ(v->m_maxDeltaP, 1.5);
  EXPECT_DOUBLE_EQ(v->m_kvs, 2.5);
  EXPECT_DOUBLE_EQ(kv, 0.0);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  for (const char* line : {"Armatur A-15: X4 = \"90.0abc\" refused (not a number)",
                           "Armatur A-15: X7 = \"nan\" refused (not a finite number)",
                           "Armatur A-15: KVW = \"1,6\" refused (a decimal comma"})
    EXPECT_NE(text.str().find(line), std::string::npos) << line << "\n" << text.str();
}

TEST_F(LegacyValvesTest, RecordsThatLackALeafOrComeOutOfOrder) {
  // "DRO" without "KVE": fails to read but stays with what it read.
  ASSERT_TRUE(load(Tree(L"DRO { X = \"B-20:t:20:0:0:0:0:4.0\"; KVW = \"1\"; }")));
  ASSERT_EQ(version()->getChildCount(), 1);
  EXPECT_EQ(static_cast<vxArmaturSTRV*>(version()->getChild(0))->m_articleNumber, CString(L"B-20"));
  // "TST" before the first "DRO" is lost; "TST" after the "DRO"s is read.
  ASSERT_TRUE(
      load(Tree(L"TST { X = \"T-1:t:15:0:0:0:0:1\"; } DRO { X = \"D-1:t:15:0:0:0:0:1\"; KVW = \"1\"; KVE = "
                L"\"1\"; } TST { X = \"T-2:t:15:0:0:0:0:1\"; EIN { X = \"1.0:2.0\"; KVW = \"0.1;0.2\"; TZW = "
                L"\"40;50\"; } }")));
  ASSERT_EQ(version()->getChildCount(), 2);
  EXPECT_EQ(static_cast<vxARMATUR*>(version()->getChild(0))->m_articleNumber, CString(L"D-1"));
  auto* t = dynamic_cast<vxArmaturTSTRV*>(version()->getChild(1));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->m_articleNumber, CString(L"T-2"));
  ASSERT_EQ(t->getChildCount(), 1);
  double kv = 0, temperature = 0;
  EXPECT_EQ(t->getSetting(0)->getPairCount(), 2);
  ASSERT_TRUE(t->getSetting(0)->getPair(1, kv, temperature));
  EXPECT_DOUBLE_EQ(temperature, 50.0);
}

TEST_F(LegacyValvesTest, TextsThatAreNotContainersLeaveItEmpty) {
  const struct {
    const wchar_t* text;
    bool result;
  } cases[] = {
      {L"CON { HER { NAM = \"A\"; MMD = \"B\"; } }", false},  // no "VER"
      {L"XYZ { VER = \"1\"; }", false},
      {L"CON { VER = \"1\"; HER { NAM = ", false},  // truncated
      {L"kein Baum", false},
      {L"", true},  // nothing stored: nothing to load
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(load(Tree(L"")));
    ASSERT_EQ(container().getChildCount(), 1);
    EXPECT_EQ(load(c.text), c.result) << CStringA(c.text).GetString();
    EXPECT_EQ(container().getChildCount(), 0) << CStringA(c.text).GetString();
  }
  EXPECT_TRUE(GetLegacyTstrvContainer().load(L"TW_TSTRV"));  // not in the drawing
  EXPECT_FALSE(GetLegacyTstrvContainer().load(L""));
}

TEST_F(LegacyValvesTest, WrittenRecordsReadBackAfterSavingTheDrawing) {
  ASSERT_TRUE(
      load(Tree(L"DRO { X = \"A-15:t:15:90:0:1.5:0:2.5\"; KVW = \"0.5;1\"; KVE = \"1;2\"; } TST { X = "
                L"\"T-2:t:20:0:0:0:0:1\"; EIN { X = \"1:2\"; KVW = \"0.1\"; TZW = \"40\"; } }")));
  // Names with the value separator and backslashes survive.
  const CString name = L"Müller: Söhne \\ Armaturen\\";
  static_cast<vxArmaturenHersteller*>(container().getChild(0))->m_name = name;
  CNode root;
  ASSERT_TRUE(container().write(&root));
  CString text;
  ASSERT_TRUE(root.WriteToString(text));
  cad->storeStringVariable(CADWrapper::MODULE_TRINKWASSER, L"TW_TSTRV", text, 0);
  ASSERT_TRUE(saveAndReopen());
  vxArmaturenContainer& back = GetLegacyTstrvContainer();
  ASSERT_TRUE(back.load(L"TW_TSTRV"));
  CNode again;
  ASSERT_TRUE(back.write(&again));
  CString text2;
  ASSERT_TRUE(again.WriteToString(text2));
  EXPECT_EQ(text2, text);
  EXPECT_EQ(static_cast<vxArmaturenHersteller*>(back.getChild(0))->m_name, name);
  back.deleteChildren();
}

}  // namespace
