// Remote support, project management, online update and context help:
// programs only from found files with an argument vector, addresses to the
// driver, anything else refused.
#include <afx/registry.h>
#include <afx/ui/driver.h>
#include <calcbase/calcbase.h>
#include <corebase/RegUtil.h>
#include <namedreg/NamedRegistry.h>

#include "DeskFixture.h"
#include "HintWnd.h"
#include "ToolsCommands.h"

namespace desktest {
namespace {

// Runs the tool commands against a throwaway installation: SetUp points the program and data
// folders into the test directory and swaps the process launcher for one that records each
// argument vector and reports success, so nothing is started. Tests register programs through
// Installation, call a command, then compare the recorded vectors and what the scripted driver was
// handed. Folders, launcher and the remote support name are state outside the fixture, so SetUp
// saves them before changing them and TearDown puts them back.
class ToolsTest : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    oldProgram = htGlobalData.programFolder;
    oldData = htGlobalData.dataFolder;
    CString v;
    // Whether the name existed is kept apart from its text, so TearDown can tell a missing name
    // from an empty one and passes nullptr for the former.
    hadName = namedreg::GetNamedString(kName, v);
    oldName = v;
    fs::create_directories(dir / "inst" / "bin");
    fs::create_directories(dir / "inst" / "data");
    htGlobalData.programFolder = Win(dir / "inst" / "bin") + L"\\";
    htGlobalData.dataFolder = Win(dir / "inst" / "data") + L"\\";
    old = tools::SetLauncher([this](const std::vector<CString>& argv) {
      started.push_back(argv);
      return TRUE;
    });
  }
  void TearDown() override {
    // The recording launcher captures this fixture, so it must be gone before the fixture is
    // destroyed.
    tools::SetLauncher(old);
    namedreg::SetNamedString(kName, hadName ? oldName.GetString() : nullptr);
    htGlobalData.programFolder = oldProgram;
    htGlobalData.dataFolder = oldData;
    DeskTest::TearDown();
  }
  void Installation(const wchar_t* program, const wchar_t* name, const CString& value) {
    HKEY key = nullptr;
    const CString path = L"Software\\" + CRegUtil::getRegCompany() + L"\\Installations\\" + program;
    // A failed ASSERT here leaves only this helper; the calling test carries on.
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyEx(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
    // The size is in bytes and counts the terminating null: a four-character value is passed as 5
    // * sizeof(wchar_t).
    RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()),
                  static_cast<DWORD>((value.GetLength() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }
  static constexpr const wchar_t* kName = L"FTR_REMOTE_SUPPORT_FILENAME";
  CString oldProgram, oldData, oldName;
  bool hadName = false;
  tools::Launcher old;
  std::vector<std::vector<CString>> started;
};

TEST_F(ToolsTest, RemoteSupportStartsOnlyFoundPrograms) {
  WriteFile(dir / "inst" / "bin" / "Hilfe.exe", "x");
  fs::create_directories(dir / "admin" / "Support");
  WriteFile(dir / "admin" / "Support" / "Admin.exe", "x");
  // The registered directory is the parent; Admin.exe lies in its Support subfolder, so the second
  // case passes only if that subfolder is searched.
  Installation(L"Vexaro Admin", L"Directory", Win(dir / "admin"));
  struct Case {
    const wchar_t* name;
    CString program;  // started, empty: none
    CString opened;   // handed to the driver
  };
  const Case cases[] = {
      {L"Hilfe.exe", Win(dir / "inst" / "bin" / "Hilfe.exe"), L""},
      {L"Admin.exe", Win(dir / "admin" / "Support" / "Admin.exe"), L""},
      {L"https://support.example/sitzung", L"", L"https://support.example/sitzung"},
      {L"sh", L"", L""},  // on the search path only: refused
      {L"Hilfe.exe; rm -rf x", L"", L""},
      {L"ftp://support.example/", L"", L""},
      {L"", L"", L""},
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so an earlier start would otherwise count against a later
    // refusal.
    started.clear();
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    namedreg::SetNamedString(kName, c.name);
    // Success is expected exactly when a case names a program or an address; a refusal must return
    // false.
    EXPECT_EQ(!c.program.IsEmpty() || !c.opened.IsEmpty(), tools::RunRemoteSupport()) << CStringA(c.name).GetString();
    if (c.program.IsEmpty()) {
      EXPECT_TRUE(started.empty()) << CStringA(c.name).GetString();
    } else {
      ASSERT_EQ(1u, started.size());
      EXPECT_EQ(std::vector<CString>{c.program}, started[0]);
    }
    EXPECT_EQ(c.opened.IsEmpty() ? 0u : 1u, driver.OpenedFiles().size());
    // The count check above does not stop the test, so the emptiness test guards the index.
    if (!c.opened.IsEmpty() && !driver.OpenedFiles().empty()) {
      EXPECT_EQ(c.opened, driver.OpenedFiles()[0].path);
    }
  }
}

TEST_F(ToolsTest, ProjectManagementGetsThePathAsOneArgument) {
  // The blank and the semicolon would split or end a command in a shell; the path must arrive
  // whole as the second element.
  const CString document = Win(dir / "Mein Projekt; echo x.pro");
  EXPECT_FALSE(tools::RunProjectManagement(document));  // none registered
  Installation(L"Projektverwaltung", L"Program", Win(dir / "pv.exe"));
  EXPECT_FALSE(tools::RunProjectManagement(document));  // registered but missing
  WriteFile(dir / "pv.exe", "x");
  EXPECT_TRUE(tools::RunProjectManagement(document));
  // The list is never cleared here, so one entry also proves that both refused calls started
  // nothing.
  ASSERT_EQ(1u, started.size());
  EXPECT_EQ((std::vector<CString>{Win(dir / "pv.exe"), document}), started[0]);
}

TEST_F(ToolsTest, OnlineUpdate) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  EXPECT_FALSE(tools::RunOnlineUpdate());  // nothing registered: nothing shown
  EXPECT_TRUE(driver.Messages().empty());
  Installation(L"OnlineUpdate", L"Program", Win(dir / "update.exe"));
  // The answer must be queued before the call that shows the message.
  driver.Answer(IDOK, L"Online-Update konnte nicht gestartet werden.");
  EXPECT_FALSE(tools::RunOnlineUpdate());  // registered, not there
  EXPECT_EQ(1u, driver.Messages().size());
  WriteFile(dir / "update.exe", "x");
  EXPECT_TRUE(tools::RunOnlineUpdate());
  ASSERT_EQ(1u, started.size());
  // Program, switch and one further argument, whose value is not checked.
  EXPECT_EQ(3u, started[0].size());
  EXPECT_EQ(CString(L"/Manufacturer"), started[0][1]);
}

// Without a topic and a default topic, F1 opens the page that says that no
// help is available; the address goes to the driver.
TEST_F(ToolsTest, ContextHelpWithoutTopic) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  ProgramHelpAliases().Clear();
  tools::ShowContextHelp(CPoint(5, 5), L"C:\\Hilfe\\");
  ASSERT_EQ(1u, driver.OpenedFiles().size());
  EXPECT_EQ(CString(L"mk:@MSITStore:C:\\Hilfe\\VexaroHT.chm::html\\HilfeNichtVorhanden.htm"),
            driver.OpenedFiles()[0].path);
}

// The help's start page: the topic "start.htm" of the help folder's
// "1_Basics.chm", handed to the driver.
TEST_F(ToolsTest, HelpStartPage) {
  // The trailing backslash belongs to the folder, as the expected address appends the file name
  // directly.
  const CString folder = Win(dir / "hilfe") + L"\\";
  EXPECT_EQ(folder + L"1_Basics.chm::html\\start.htm", tools::HelpStartAddress(folder));
  // SetUp does not save the help folder, so this test keeps and restores it itself.
  const CString saved = tools::HelpFolder();
  tools::SetHelpFolder(folder);
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  EXPECT_TRUE(tools::RunCommand(57671, CString()));
  ASSERT_EQ(1u, driver.OpenedFiles().size());
  EXPECT_EQ(folder + L"1_Basics.chm::html\\start.htm", driver.OpenedFiles()[0].path);
  tools::SetHelpFolder(saved);
}

}  // namespace
}  // namespace desktest
