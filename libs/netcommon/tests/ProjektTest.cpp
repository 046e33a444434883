// The project header: the date of a new project, the dialog with its length checks, and the remarks.
#include <gtest/gtest.h>

#include <ctime>

#include "VariableStoreWrapper.h"
#include "afx/ui/driver.h"
#include "corebase/DlgRemarks.h"
#include "netcommon/CadInterface.h"
#include "netcommon/Projekt.h"

namespace {

// Runs the project header and its dialog against a variable store owned by the fixture. SetUp
// registers that store with CadInterface, through which Load, Save and ShowProjektdaten reach it,
// and TearDown takes it out again before the store is destroyed. The tests look into the store
// directly through Var, so they see what was really written and not what a ProjektClass object
// holds. Dialog input is queued before ShowProjektdaten is called.
class ProjektTest : public ::testing::Test {
 protected:
  void SetUp() override { CadInterface::Set(&m_cad); }
  void TearDown() override { CadInterface::Set(nullptr); }

  // The preset text survives when the store has no such key, which tells a value never written
  // from one written empty.
  CString Var(const wchar_t* key) {
    CString v = L"<none>";
    m_cad.getStringVariable(CADWrapper::enModuletype(0), key, v, 0);
    return v;
  }

  VariableStoreWrapper m_cad;
};

// Uses UTC because Load does; around midnight the local date could be a different day.
CString TodayUtc() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%d.%m.%Y", &tm);
  return CString(buf);
}

const int kPlzField = 3100 + 5;      // PR_PLZ
const int kProjectField = 3100 + 1;  // PR_1

}  // namespace

TEST_F(ProjektTest, LoadGivesTheDateOfTodayOnlyWhenNoneIsStored) {
  ProjektClass p;
  p.Load();
  EXPECT_TRUE(p.PR_NR.IsEmpty());
  EXPECT_TRUE(p.GEP_DAT.IsEmpty());
  EXPECT_EQ(p.GEZ_DAT, TodayUtc());
  EXPECT_EQ(Var(L"GEZ_DAT"), CString(L"<none>"));  // the default is not written back
  p.PR_1 = L"Haus: Süd";
  p.Save();
  EXPECT_EQ(Var(L"GEZ_DAT"), TodayUtc());
  EXPECT_EQ(Var(L"PR_1"), CString(L"Haus: Süd"));
  EXPECT_EQ(Var(L"PL_EMAIL"), CString(L""));  // every value is written

  m_cad.storeStringVariable(CADWrapper::enModuletype(0), L"GEZ_DAT", L"irgendwann", 0);
  ProjektClass q;
  q.Load();
  // A stored date is taken as it stands, even if it is no date at all.
  EXPECT_EQ(q.GEZ_DAT, CString(L"irgendwann"));
  EXPECT_EQ(q.PR_1, CString(L"Haus: Süd"));

  CadInterface::Set(nullptr);
  ProjektClass none;
  none.Load();
  // Without a registered interface Load does not fill in the default date either.
  EXPECT_TRUE(none.GEZ_DAT.IsEmpty());
}

TEST_F(ProjektTest, DialogChecksLengthsAndSavesOnOk) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  // The field takes no more than six characters: a seventh cannot be entered.
  driver.ExpectDialog(3040).SetText(kPlzField, L"1234567").SetText(kProjectField, L"Großmann").Press(IDOK);
  ShowProjektdaten(nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
  EXPECT_EQ(Var(L"PR_PLZ"), CString(L"123456"));
  EXPECT_EQ(Var(L"PR_1").ToUtf8(), "Großmann");
  EXPECT_EQ(Var(L"GEZ_DAT"), TodayUtc());
}

TEST_F(ProjektTest, RemarksAreWrittenAtOnceAndCancelWritesNoProjectValue) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  // The steps nest: button 3041 opens the remarks dialog, the first IDOK closes that one, and the
  // final IDCANCEL goes to the project dialog.
  driver.ExpectDialog(3040)
      .SetText(kProjectField, L"verworfen")
      .Press(3041)
      .ExpectDialog(CDlgRemarks::IDD)
      .SetText(CDlgRemarks::IDC_REMARKS_TEXT, L"Zeile 1: ß\r\nZeile 2")
      .Press(IDOK)
      .Press(IDCANCEL);
  ShowProjektdaten(nullptr);
  EXPECT_EQ(driver.Remaining(), 0u);
  // The remarks reach the store with the OK of their own dialog, so cancelling the outer one does
  // not take them back.
  EXPECT_EQ(Var(L"PR_VORBEM"), CString(L"Zeile 1: ß\r\nZeile 2"));
  EXPECT_EQ(Var(L"PR_1"), CString(L"<none>"));
}

TEST_F(ProjektTest, TheRemarksFileOffersItsBlocks) {
  std::vector<CDlgRemarks::Block> blocks;
  ASSERT_TRUE(CDlgRemarks::ReadBlocks(CString(VX_DATA_DIR) + L"/netcommon/Remarks.infx", blocks));
  // Fatal, because blocks[0] is read next.
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].title, CString(L"Allgemeines"));
  EXPECT_NE(blocks[0].text.Find(L"einschließlich"), -1);
}
