// An exception that escapes a command ends in the report, the backup and the
// end of the program; the next start offers the restore page and opens the
// backup, the one after that is a plain start.
#include <gtest/gtest.h>

#include <stdexcept>

#include "DeskFixture.h"
#include "MainFrame.h"

namespace desktest {
namespace {

constexpr UINT kThrowingCommand = 40500;

// A module whose command handler throws.
struct ThrowingModule : CHtExtensionModule {
  ThrowingModule() : CHtExtensionModule(L"Werfer", 0) {}
  bool OnCommand(UINT id) override {
    if (id == kThrowingCommand) throw std::runtime_error("kaputt");
    return false;
  }
};

CString Setting(CVexaroHTApp& app, const wchar_t* name) { return app.GetProfileString(L"Settings", name, L""); }

TEST_F(DeskTest, ThrowingCommandEndsInReportBackupAndRestore) {
  const fs::path projectFile = dir / "Haus.pro";
  CString backup;
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.Answer(IDOK, L"Adr-(Exc)  0x00000000-(0xE06D7363).\n");
    StartedApp s;
    ASSERT_TRUE(s.started);
    CVexaroHTDoc& doc = *s.app.Document();
    doc.Project().GetBuildingRoot().AddChild(3, L"Erdgeschoss");
    ASSERT_TRUE(doc.DoSave(Win(projectFile)));
    const std::string saved = ReadFile(projectFile);
    doc.Project().GetBuildingRoot().AddChild(3, L"Obergeschoss");  // not saved by the user
    ThrowingModule module;
    doc.Project().RegisterModule(&module);
    CMainFrame* frame = s.app.MainFrame();
    frame->SendMessage(WM_COMMAND, kThrowingCommand);
    doc.Project().RemoveModuleAt(doc.Project().GetModuleCount() - 1);
    ASSERT_EQ(1u, driver.Messages().size());
    const CScriptedDriver::MessageRecord& report = driver.Messages()[0];
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), report.nType & MB_ICONMASK);
    EXPECT_GE(report.text.Find(L"unerwarteter Programmfehler"), 0);
    EXPECT_GE(report.text.Find(L"Das Projekt wurde automatisch gesichert"), 0);
    // The flag, the backup's path and the backup, never over the project.
    EXPECT_EQ(0xE06D7363u, s.app.GetProfileInt(L"Settings", L"lastException", 0));
    backup = Setting(s.app, L"ExceptionBackup");
    ASSERT_FALSE(backup.IsEmpty());
    EXPECT_NE(Win(projectFile), backup);
    EXPECT_EQ(saved, ReadFile(projectFile));
    CString why;
    std::unique_ptr<CProjekt> read = CProjekt::ReadFile(backup, why);
    ASSERT_TRUE(read) << CStringA(why).GetString();
    EXPECT_EQ(2, read->GetBuildingRoot().GetChildCount());
    // The program ends: the posted close takes the frame down.
    EXPECT_TRUE(::IsWindow(frame->GetSafeHwnd()));
    AfxRunTimers(1);
    EXPECT_FALSE(::IsWindow(frame->GetSafeHwnd()));
    s.Stop();
  }
  {
    // The next start: the restore page active with the backup listed, the
    // backup opened in place of the file named, the flag reset.
    StartedApp s({Win(projectFile)});
    ASSERT_TRUE(s.started);
    CWorkBenchBar& bench = s.app.MainFrame()->Workbench();
    EXPECT_EQ(bench.FindTabInfoIndex(0x8000), bench.Tabs().GetActiveTab());
    CHtElementTree* restore = bench.GetTreeOfElement(CAutoSavePrj::instance().GetRoot());
    ASSERT_NE(nullptr, restore);
    bool listed = false;
    for (HTREEITEM i = restore->GetChildItem(restore->GetRootItem()); i; i = restore->GetNextSiblingItem(i))
      listed = listed || restore->GetItemText(i).CompareNoCase(backup) == 0;
    EXPECT_TRUE(listed);
    EXPECT_EQ(backup, s.app.Document()->GetPathName());
    EXPECT_EQ(2, s.app.Document()->Project().GetBuildingRoot().GetChildCount());
    EXPECT_EQ(0u, s.app.GetProfileInt(L"Settings", L"lastException", 7));
    EXPECT_TRUE(Setting(s.app, L"ExceptionBackup").IsEmpty());
  }
  {
    StartedApp s({Win(projectFile)});
    ASSERT_TRUE(s.started);
    EXPECT_EQ(0, s.app.MainFrame()->Workbench().Tabs().GetActiveTab());
    EXPECT_EQ(Win(projectFile), s.app.Document()->GetPathName());
  }
}

// A backup that cannot be written: the report says nothing of a backup and
// no path is stored; the program still ends.
TEST_F(DeskTest, FailedBackupIsNotReportedAsSaved) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.Answer(IDOK, L"Adr-(Exc)  0x0040A1B2-(0xC0000005).\n");
  StartedApp s;
  ASSERT_TRUE(s.started);
  CMainFrame* frame = s.app.MainFrame();
  frame->m_saveExceptionBackup = [](CString&) { return false; };
  frame->SendMessage(kMsgExceptionReport, 0x0040A1B2, 0xC0000005);
  ASSERT_EQ(1u, driver.Messages().size());
  EXPECT_LT(driver.Messages()[0].text.Find(L"gesichert"), 0);
  EXPECT_TRUE(Setting(s.app, L"ExceptionBackup").IsEmpty());
  EXPECT_EQ(0xC0000005u, s.app.GetProfileInt(L"Settings", L"lastException", 0));
  AfxRunTimers(1);
  EXPECT_FALSE(::IsWindow(frame->GetSafeHwnd()));
}

}  // namespace
}  // namespace desktest
