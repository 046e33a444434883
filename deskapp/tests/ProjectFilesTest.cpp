// The project file dialog and the project folder.
#include <afx/ui/commdlg.h>
#include <unistd.h>

#include "DeskFixture.h"
#include "FrameCommands.h"
#include "MainFrame.h"
#include "ProjectFiles.h"

namespace desktest {
namespace {

// Keeps what the dialog asked and answers with a path or a cancel.
class FileDriver : public CScriptedDriver {
 public:
  // Records the dialog's settings before looking at the answer, so a cancelled prompt can be
  // checked as well; on a cancel the paths are left untouched.
  BOOL ChooseFile(CFileDialog& dlg, std::vector<CString>& paths) override {
    open = dlg.IsOpenDialog() != FALSE;
    folder = dlg.GetInitialFolder();
    name = dlg.GetInitialFileName();
    defExt = dlg.GetDefExt();
    filters = dlg.GetFilters();
    flags = dlg.m_ofn.Flags;
    if (answer.IsEmpty()) return FALSE;
    paths = {answer};
    return TRUE;
  }
  CString answer;
  bool open = false;
  CString folder, name, defExt;
  std::vector<std::pair<CString, CString>> filters;
  DWORD flags = 0;
};

// Runs the prompt once as an open dialog that is answered and once as a save dialog that is
// cancelled.
TEST_F(DeskTest, ProjectFileDialog) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  const CString savedData = htGlobalData.dataFolder;
  // The trailing backslash matters: the expected folder below is built by appending "HT\"
  // directly.
  htGlobalData.dataFolder = Win(dir / "daten") + L"\\";
  WriteFile(dir / "neu.vxp", "x");
  CString filterExt;
  s.app.Template()->GetDocString(filterExt, CSingleDocTemplate::filterExt);
  struct Case {
    CString proposed;
    bool open;
    DWORD extra;
    CString answer;  // empty: cancelled
    CString expectedName;
  };
  const Case cases[] = {
      {L"C:\\alt\\HT\\Haus.vxp", true, OFN_FILEMUSTEXIST, Win(dir / "neu.vxp"), L"Haus.vxp"},
      {L"Villa.vxp", false, 0, L"", L"Villa.vxp"},
  };
  for (const Case& c : cases) {
    // A new driver for each case, so nothing recorded in the first can satisfy the checks of the
    // second.
    FileDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.answer = c.answer;
    CString name = c.proposed;
    EXPECT_EQ(!c.answer.IsEmpty(), deskfiles::PromptProjectFileName(s.app, name, 61440, c.extra, c.open, nullptr));
    // The name goes in as the proposal and comes back as the chosen path; after a cancel it must
    // still be the proposal.
    EXPECT_EQ(c.answer.IsEmpty() ? c.proposed : c.answer, name);
    EXPECT_EQ(c.open, driver.open);
    // Only the file name of the proposal reaches the dialog: "C:\alt\HT\Haus.vxp" gives
    // "Haus.vxp", and its folder is not used.
    EXPECT_EQ(c.expectedName, driver.name);
    // No document path yet: the data folder's "HT\".
    EXPECT_EQ(htGlobalData.dataFolder + L"HT\\", driver.folder);
    EXPECT_EQ(filterExt, driver.defExt);
    ASSERT_FALSE(driver.filters.empty());
    EXPECT_EQ(CString(L"*.*"), driver.filters.back().second);
    if (!filterExt.IsEmpty()) {
      EXPECT_EQ(CString(L"*") + filterExt, driver.filters.front().second);
    }
    // The mask drops other flags the dialog may set but keeps OFN_FILEMUSTEXIST, so the case with
    // no extra flags also proves that it is absent.
    EXPECT_EQ(static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | c.extra),
              driver.flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST));
  }
  htGlobalData.dataFolder = savedData;
}

// The project folder: the document's folder, without its "HT\" folder.
TEST_F(DeskTest, ChangeToProjectFolder) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  const fs::path before = fs::current_path();
  fs::create_directories(dir / "proj" / "HT");
  struct Case {
    fs::path document;
    fs::path expected;
  };
  const Case cases[] = {{dir / "proj" / "HT" / "a.vxp", dir / "proj"}, {dir / "proj" / "b.vxp", dir / "proj"}};
  for (const Case& c : cases) {
    s.app.Document()->SetPathName(Win(c.document), FALSE);
    EXPECT_EQ(Win(c.expected) + L"\\", deskfiles::ActProjPath(s.app));
    ASSERT_TRUE(deskfiles::ChangeToProjectFolder(s.app));
    // Both sides are resolved because the current directory may be reported without the symbolic
    // links in the test folder's path.
    EXPECT_EQ(fs::canonical(c.expected), fs::canonical(fs::current_path()));
    // Both cases expect the same folder, so without this step back the second would pass even if
    // nothing changed the directory.
    fs::current_path(before);
  }
}

}  // namespace
}  // namespace desktest

namespace desktest {
namespace {

// 57601: a chosen project is opened; cancelling leaves the current project.
TEST_F(DeskTest, OpenProjectCommand) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  CVexaroHTDoc& doc = *s.app.Document();
  doc.Project().GetBuildingRoot().AddChild(3, L"Kellergeschoss");
  const CString saved = Win(dir / "proj" / "HT" / "haus.pro");
  fs::create_directories(dir / "proj" / "HT");
  ASSERT_TRUE(doc.DoSave(saved));
  // Added after the save, so the file holds one storey and the open project two; the count tells
  // which is loaded.
  doc.Project().GetBuildingRoot().AddChild(3, L"Dachgeschoss");
  doc.SetPathName(Win(dir / "anders.pro"), FALSE);
  struct Case {
    CString answer;  // empty: cancelled
    CString path;    // the document's path afterwards
    int storeys;
  };
  // The cancel comes first because it needs the unsaved second storey, which opening the file
  // discards.
  const Case cases[] = {{L"", Win(dir / "anders.pro"), 2}, {saved, saved, 1}};
  for (const Case& c : cases) {
    FileDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.answer = c.answer;
    s.app.MainFrame()->SendMessage(WM_COMMAND, deskcmd::kCmdFileOpen);
    // Path and count would also stay the same if the command did nothing; this shows that the
    // dialog was really asked.
    EXPECT_TRUE(driver.open);
    EXPECT_NE(0u, driver.flags & OFN_FILEMUSTEXIST);
    EXPECT_EQ(c.path, doc.GetPathName());
    EXPECT_EQ(c.storeys, s.app.Document()->Project().GetBuildingRoot().GetChildCount());
  }
}

}  // namespace
}  // namespace desktest
