// The module host: each entry case of an extension module, the CAD-side base
// folder, the list of calculation modules.
#include <afx/ui/driver.h>
#include <deskhost/ModuleHost.h>

#include "DeskFixture.h"

namespace desktest {
namespace {

// Drives the deskhost functions with module files from a test folder, with temporary folders and
// with plain name lists. The loading test watches three channels at once: the return value with
// the project's module count, the lines caught by the log and splash callbacks, and the message
// boxes taken by a scripted driver. Its steps build on one project, so the initialisation at the
// end relies on the one module registered by the case table. The folder and name list tests share
// no state with it.
CString TestModule(const wchar_t* name) { return CString(AfxWindowsPath(DESKAPP_TEST_MODULES)) + L"\\" + name; }

TEST_F(DeskTest, ExtensionModuleEntryCases) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  std::vector<CString> log;
  deskhost::SetLog([&log](const CString& line) { log.push_back(line); });
  // The start-up picture's line comes once the entry is found.
  std::vector<CString> splash;
  deskhost::SetSplashText([&splash](const CString& text, const CString& name) { splash.push_back(text + name); });
  CProjekt project;
  struct Case {
    const wchar_t* file;
    bool registered;
    const wchar_t* logged;
    bool splashed;
  };
  const Case cases[] = {
      {L"ExtPlain.dll", true, L"Modul geladen: ExtPlain.dll", true},
      {L"ExtNull.dll", false, L"Modul ohne Modulobjekt: ExtNull.dll", true},
      {L"ExtThrows.dll", false, L"Modul fehlgeschlagen: ExtThrows.dll (kaputt)", true},
      {L"ExtNoEntry.dll", false, L"Modul ohne Einsprung: ExtNoEntry.dll", false},
      {L"ExtAbsent.dll", false, L"Modul fehlt: ExtAbsent.dll", false},
  };
  // Running total over the table: ExtPlain.dll raises it to 1 and the four failing cases must
  // leave it there, so a failed load may not leave a module behind.
  int registered = 0;
  for (const Case& c : cases) {
    log.clear();
    splash.clear();
    EXPECT_EQ(c.registered, deskhost::LoadExtensionModule(TestModule(c.file), project)) << c.file;
    registered += c.registered ? 1 : 0;
    EXPECT_EQ(registered, project.GetModuleCount()) << c.file;
    ASSERT_FALSE(log.empty()) << c.file;
    EXPECT_EQ(CString(c.logged), log.back()) << c.file;
    // The whole list is compared, so an entry that is never found must produce no splash line at
    // all.
    EXPECT_EQ(
        c.splashed ? std::vector<CString>{CString(L"Module werden geladen ...") + c.file} : std::vector<CString>{},
        splash)
        << c.file;
  }
  // A file that exists but does not load: the message names it.
  const fs::path broken = fs::path(DESKAPP_TEST_MODULES) / "libExtBroken.so";
  WriteFile(broken, "not a library");
  // The answer is queued before the load, because the message box comes up inside the call.
  driver.Answer(IDOK, L"ExtBroken");
  EXPECT_FALSE(deskhost::LoadExtensionModule(TestModule(L"ExtBroken.dll"), project));
  fs::remove(broken);
  // The driver has been in place since the start, so a count of 1 also shows that none of the five
  // table cases opened a message box.
  ASSERT_EQ(1u, driver.Messages().size());
  EXPECT_GE(driver.Messages()[0].text.Find(L"Error Loading File:"), 0);
  EXPECT_EQ(CString(L"Error"), driver.Messages()[0].caption);

  // Initialisation: the default module joins, the flags are ORed.
  splash.clear();
  deskhost::InitModules(project);
  EXPECT_EQ(2, project.GetModuleCount());
  EXPECT_EQ(0x10u, project.m_flags);
  ASSERT_EQ(2u, splash.size());
  EXPECT_EQ(CString(L"Module werden initialisiert ...") + project.GetModule(1)->GetName(), splash[1]);
  // Both callbacks hold references to local vectors, so they are taken out before those vectors
  // go.
  deskhost::SetSplashText(nullptr);
  deskhost::SetLog(nullptr);
}

TEST_F(DeskTest, CadSideBaseFolder) {
  const fs::path program = dir / "inst" / "bin";
  fs::create_directories(program);
  const CString folder = Win(program) + L"\\";
  // Neither "..\CAD\" nor "CAD\": "..\ProgTX\".
  EXPECT_EQ(Win(dir / "inst" / "ProgTX") + L"\\", deskhost::CadSideBaseFolder(folder));
  fs::create_directories(program / "CAD");
  EXPECT_EQ(Win(program / "CAD") + L"\\", deskhost::CadSideBaseFolder(folder));
  // Folders are added from lowest to highest precedence: with "CAD\" still present, "..\CAD\" now
  // wins.
  fs::create_directories(dir / "inst" / "CAD");
  EXPECT_EQ(Win(dir / "inst" / "CAD") + L"\\", deskhost::CadSideBaseFolder(folder));
  const CString base = Win(program / "CAD") + L"\\";
  EXPECT_EQ(base + L"Rodevuze Trinkwasser\\potablenet_100x32.dll",
            deskhost::CadSidePath(base, deskhost::CadSideModules()[9]));
  EXPECT_EQ(base + L"Rodevuze Arx\\Rodevuze_2k3x32.dbx", deskhost::CadSidePath(base, deskhost::CadSideModules()[13]));
}

TEST(CalculationModules, OwnModulesKeepTheirPositions) {
  std::vector<CString> configured;
  for (int i = 1; i <= 12; ++i) {
    CString n;
    n.Format(L"Fremd%d", i);
    configured.push_back(n);
  }
  const std::vector<CString> names = deskhost::CalculationModuleNames(configured);
  // 12 configured names plus 7 own ones. The own block fills positions 10 to 16, so Fremd11 moves
  // to 17 and Fremd12 to 18.
  ASSERT_EQ(19u, names.size());
  EXPECT_EQ(CString(L"NetHeizung"), names[10]);
  EXPECT_EQ(CString(L"NetTrinkw"), names[11]);
  EXPECT_EQ(CString(L"Ridarud"), names[14]);
  EXPECT_EQ(CString(L"tablestore_100x32.dll"), names[15]);
  EXPECT_EQ(CString(L"ItemViewer"), names[16]);
  EXPECT_EQ(CString(L"Fremd11"), names[17]);
  // With nothing configured the list is not padded up to position 10.
  EXPECT_EQ(7u, deskhost::CalculationModuleNames().size());
}

}  // namespace
}  // namespace desktest
