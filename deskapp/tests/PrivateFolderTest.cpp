// Restore points and the crash backup go to the user's private folder, never
// into a shared temporary folder that another user made first; only the
// user's own restore points are offered.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DeskFixture.h"
#include "EnvScope.h"
#include "MainFrame.h"

namespace desktest {
namespace {

mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST_F(DeskTest, RestorePointsAndBackupGoToThePrivateFolder) {
  // The shared folder, where "another user" made AutoSave first and planted a
  // restore point (given to another user where this test may).
  const fs::path shared = dir / "shared";
  fs::create_directories(shared / "AutoSave");
  ::chmod(shared.c_str(), 01777);
  ::chmod((shared / "AutoSave").c_str(), 0777);
  WriteFile(shared / "AutoSave" / "1_Haus.pro", "planted");
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(0, ::chown((shared / "AutoSave").c_str(), 65534, 65534));
  }
  fs::create_directories(dir / "home");
  EnvScope env;
  env.Set("TMPDIR", shared.string());
  env.Set("HOME", (dir / "home").string());
  env.Set("XDG_CACHE_HOME", nullptr);
  CAutoSavePrj::instance().SetFolder(L"");
  const fs::path own = dir / "home" / ".cache" / "vexaro" / "Temp" / "AutoSave";

  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.Answer(IDOK, L"Adr-(Exc)  0x0040A1B2-(0xC0000005).\n");
  StartedApp s;
  ASSERT_TRUE(s.started);
  CVexaroHTDoc& doc = *s.app.Document();
  doc.Project().Root().AddChild(10, L"Eins");
  ASSERT_TRUE(doc.DoSave(Win(dir / "Haus.pro")));
  ASSERT_TRUE(doc.CreateRestorePoint());
  // The project's name once, readable by the user alone, in a 0700 folder.
  EXPECT_TRUE(fs::is_regular_file(own / "1_Haus.pro"));
  EXPECT_EQ(0600u, ModeOf(own / "1_Haus.pro"));
  EXPECT_EQ(0700u, ModeOf(own));
  EXPECT_EQ(0700u, ModeOf(own.parent_path()));
  EXPECT_EQ("planted", ReadFile(shared / "AutoSave" / "1_Haus.pro"));

  // Restore points in the private folder that are not the user's own files
  // (a link, another user's file) are not offered.
  fs::create_symlink(shared / "AutoSave" / "1_Haus.pro", own / "2_Link.pro");
  if (root) {
    WriteFile(own / "3_Fremd.pro", "planted");
    ASSERT_EQ(0, ::chown((own / "3_Fremd.pro").c_str(), 65534, 65534));
  }
  CAutoSavePrj::instance().rebuildChilds();
  ASSERT_EQ(1u, CAutoSavePrj::instance().GetSavedFiles().size());
  EXPECT_EQ(Win(own / "1_Haus.pro"), CAutoSavePrj::instance().GetSavedFiles()[0]);

  // The crash backup: beside the restore points, the user's alone.
  CMainFrame* frame = s.app.MainFrame();
  frame->SendMessage(kMsgExceptionReport, 0x0040A1B2, 0xC0000005);
  const CString backup = s.app.GetProfileString(L"Settings", L"ExceptionBackup", L"");
  EXPECT_EQ(Win(own / "Exception_Haus.pro"), backup);
  EXPECT_EQ(0600u, ModeOf(own / "Exception_Haus.pro"));
  EXPECT_EQ((std::vector<fs::path>{shared / "AutoSave" / "1_Haus.pro"}),
            std::vector<fs::path>(fs::directory_iterator(shared / "AutoSave"), fs::directory_iterator()));
  AfxRunTimers(1);
}

}  // namespace
}  // namespace desktest
