// Start-up and exit in order, the switches, the editions and the module queries.
#include <afx/ui/driver.h>

#include <algorithm>
#include <thread>
#include <corebase/BetaCode.h>
#include <corebase/Edition.h>

#include "DeskFixture.h"
#include "MainFrame.h"

namespace desktest {
namespace {

// The numbers of the "Start n:" and "Ende n:" lines, in the order logged.
std::vector<int> StepNumbers(const wchar_t* prefix) {
  std::vector<int> numbers;
  const CString p(prefix);
  // _wtoi stops at the first character after the digits, so "Start 46: ..." gives 46. A line with
  // the prefix but no number gives 0 and spoils the comparison instead of being passed over.
  for (const CString& line : CDeskLog::Lines())
    if (line.Left(p.GetLength()) == p) numbers.push_back(_wtoi(line.Mid(p.GetLength())));
  return numbers;
}

TEST_F(DeskTest, StartAndExitStepsInOrder) {
  // Added before the start because step 46 looks for it and closes the project; the last check
  // finds the line it logs.
  BetaCode::Add(L"QUIMBRAT");
  {
    // The block ends the program before the log is compared, since the exit writes the "Ende"
    // lines.
    StartedApp s;
    ASSERT_TRUE(s.started);
    EXPECT_EQ(CString(L"VexaroBU"), CLocalizer::instance()->GetEditionName());
    EXPECT_FALSE(htGlobalData.initiating);
    ASSERT_NE(nullptr, s.app.MainFrame());
    // QUIMBRAT closed the project at once.
    EXPECT_TRUE(s.app.Document()->GetPathName().IsEmpty());
    // The help folder is the help path while the program runs.
    ASSERT_NE(nullptr, s.app.m_pszHelpFilePath);
    EXPECT_EQ(CString(L"Help\\"), CString(s.app.m_pszHelpFilePath).Right(5));
  }
  // Whole lists are compared, so a missing, doubled or swapped step fails. Adding a step means
  // raising 47 or 11 here.
  std::vector<int> start(47), end(11);
  for (int i = 0; i < 47; ++i) start[static_cast<size_t>(i)] = i + 1;
  for (int i = 0; i < 11; ++i) end[static_cast<size_t>(i)] = i + 1;
  EXPECT_EQ(start, StepNumbers(L"Start "));
  EXPECT_EQ(end, StepNumbers(L"Ende "));
  const auto& lines = CDeskLog::Lines();
  EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), CString(L"Start 46: QUIMBRAT: Dokument geschlossen")));
}

TEST(DeskSwitchesTable, EachKind) {
  struct Case {
    std::vector<CString> args;
    bool debug, a, b;
    std::vector<CString> codes;
    size_t rest;
  };
  // Case is ignored for DEB but counts for QUOMPELAR, and a word that only resembles a switch sets
  // nothing, as /Dxyz and /WOXBUDAM show. An empty beta code ends the list, so A::B gives A alone.
  // Arguments with / or - are dropped even when unknown; what stays in rest is text without such a
  // mark and a path that exists, which is why the last row needs /tmp on the machine.
  const Case cases[] = {
      {{L"/DEB"}, true, false, false, {}, 0},
      {{L"-deb"}, true, false, false, {}, 0},
      {{L"/Dxyz"}, false, false, false, {}, 0},
      {{L"/QUOMPELAR"}, false, true, false, {}, 0},
      {{L"/quompelar"}, false, false, false, {}, 0},
      {{L"/WOXBUDAMFLOC"}, false, true, true, {}, 0},
      {{L"/WOXBUDAM"}, false, false, false, {}, 0},
      {{L"/BETACODE:"}, false, false, false, {}, 0},
      {{L"/BETACODE:ALPHA:BETA"}, false, false, false, {L"ALPHA", L"BETA"}, 0},
      {{L"-X:BETACODE:A::B"}, false, false, false, {L"A"}, 0},
      {{L"BETACODE:ALPHA"}, false, false, false, {}, 1},
      {{L"/unknown"}, false, false, false, {}, 0},
      {{L"/tmp"}, false, false, false, {}, 1},  // an existing path is never a switch
  };
  for (const Case& c : cases) {
    const DeskSwitches s = ParseDeskSwitches(c.args);
    EXPECT_EQ(c.debug, s.debug) << CStringA(c.args[0]).GetString();
    EXPECT_EQ(c.a, s.internalA) << CStringA(c.args[0]).GetString();
    EXPECT_EQ(c.b, s.internalB) << CStringA(c.args[0]).GetString();
    EXPECT_EQ(c.codes, s.betaCodes) << CStringA(c.args[0]).GetString();
    EXPECT_EQ(c.rest, s.rest.size()) << CStringA(c.args[0]).GetString();
  }
}

TEST_F(DeskTest, HiddenSwitchesAreLogged) {
  StartedApp s({L"/WOXBUDAMFLOC", L"/BETACODE:ALPHA"});
  ASSERT_TRUE(s.started);
  // The return value is the answer to a query sent through the command route; 1727 and 1733 say
  // yes under the first switch.
  EXPECT_TRUE(s.app.OnCmdMsg(1727, 0, nullptr, nullptr));
  EXPECT_TRUE(s.app.OnCmdMsg(1733, 0, nullptr, nullptr));
  EXPECT_TRUE(BetaCode::Check(L"ALPHA"));
  int logged = 0;
  for (const CString& line : CDeskLog::Lines())
    if (line.Left(9) == L"Schalter:") ++logged;
  EXPECT_EQ(3, logged);
}

TEST(EditionVersions, AcceptedNumbers) {
  struct Case {
    const wchar_t* edition;
    int number;
    bool starts;
  };
  // The accepted numbers hang on the edition: 20 is enough for VexaroCADBrowser but refused for
  // VexaroBU, and VexaroCBStudents refuses even 22 while taking 0.
  const Case cases[] = {{L"VexaroBU", 21, true},          {L"VexaroBU", 0, true},
                        {L"VexaroBU", 20, false},         {L"VexaroCADBrowser", 20, true},
                        {L"VexaroCADBrowser", 19, false}, {L"VexaroCBStudents", 0, true},
                        {L"VexaroCBStudents", 22, false}};
  for (const Case& c : cases)
    EXPECT_EQ(c.starts, EditionVersionAccepted(c.edition, L"VexaroCB", c.number)) << c.edition << " " << c.number;
}

TEST_F(DeskTest, EditionFromFileVariantOrCommandLine) {
  // The driver answers message boxes in place of a user and has to be in force before the first
  // start.
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  // The "_RealDwg" variant wins over the plain file.
  WriteEdition("VexaroCADBrowser", "VexaroCB", "20", "Edition_RealDwg.ppx");
  {
    StartedApp s;
    EXPECT_TRUE(s.started);
    EXPECT_TRUE(Edition::Is(L"VexaroCADBrowser"));
  }
  // 19 ends the start without a message.
  WriteEdition("VexaroCADBrowser", "VexaroCB", "19", "Edition_RealDwg.ppx");
  {
    StartedApp s;
    EXPECT_FALSE(s.started);
  }
  // The command line's edition; a bad one ends with the message.
  {
    // The edition file with 19 still lies in the folder and would end the start; that it succeeds
    // shows that the command line goes first.
    StartedApp s({L"Edition=VexaroQuintar:VexaroOT:21"});
    EXPECT_TRUE(s.started);
    EXPECT_TRUE(Edition::Is(L"VexaroQuintar"));
    EXPECT_TRUE(s.app.QueryEditionFeature(0x2, 0));
  }
  driver.Answer(IDOK, L"Fehler beim Initialisieren");
  {
    StartedApp s({L"Edition=VexaroBU:VexaroOT:zwei"});
    EXPECT_FALSE(s.started);
  }
  // Counts for all four starts: only the bad command line gave a message, the refused 19 did not.
  EXPECT_EQ(1u, driver.Messages().size());
}

TEST_F(DeskTest, MalformedEditionFileEndsTheStart) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  WriteFile(dir / "root" / "Edition.ppx", "Edition { Name = \"VexaroBU\"");
  driver.Answer(IDOK, L"Programm wird beendet");
  StartedApp s;
  EXPECT_FALSE(s.started);
  EXPECT_EQ(1u, driver.Messages().size());
}

TEST_F(DeskTest, ModuleQueries) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  // 0x81: the alias table's state replaces what 0x1 gave.
  s.app.m_helpAliases = false;
  // The mask travels as a number in the pointer argument and points to nothing. 0x81 is 0x80 with
  // 0x1; 0x1 alone gives yes below, so a no here shows that 0x80 replaces that answer instead of
  // being combined with it.
  EXPECT_FALSE(s.app.OnCmdMsg(1724, 0, reinterpret_cast<void*>(uintptr_t{0x81}), nullptr));
  s.app.m_helpAliases = true;
  EXPECT_TRUE(s.app.OnCmdMsg(1724, 0, reinterpret_cast<void*>(uintptr_t{0x81}), nullptr));
  EXPECT_TRUE(s.app.OnCmdMsg(1724, 0x1, nullptr, nullptr));  // VexaroOT
  EXPECT_FALSE(s.app.OnCmdMsg(1724, 0x4, nullptr, nullptr));

  // 1726 removes exactly the module at each position.
  CProjekt& project = s.app.Document()->Project();
  while (project.GetModuleCount() > 0) project.RemoveModuleAt(0);
  CHtExtensionModule a(L"A", 1), b(L"B", 2), c(L"C", 4);
  // Takes out the first, middle and last module in turn, so an index that is off by one shows; the
  // two left must keep their order.
  for (CHtExtensionModule* gone : {&a, &b, &c}) {
    for (CHtExtensionModule* m : {&a, &b, &c}) project.RegisterModule(m);
    EXPECT_TRUE(s.app.OnCmdMsg(1726, 0, gone, nullptr));
    ASSERT_EQ(2, project.GetModuleCount());
    std::vector<CHtExtensionModule*> left;
    for (CHtExtensionModule* m : {&a, &b, &c})
      if (m != gone) left.push_back(m);
    EXPECT_EQ(left[0], project.GetModule(0));
    EXPECT_EQ(left[1], project.GetModule(1));
    while (project.GetModuleCount() > 0) project.RemoveModuleAt(0);
  }
  CHtExtensionModule stranger(L"X", 0);
  project.RegisterModule(&a);
  // Yes is answered for a module that is not registered too, but the count must stay.
  EXPECT_TRUE(s.app.OnCmdMsg(1726, 0, &stranger, nullptr));
  EXPECT_EQ(1, project.GetModuleCount());
  // The project holds only the address, and the module is destroyed before s at the end of the
  // test.
  project.RemoveModuleAt(0);
}

TEST_F(DeskTest, CrashFlagIsReadOnceAndReset) {
  {
    StartedApp s;
    // Set once the program is up, since a start resets the flag; the next start then finds 1.
    s.app.WriteProfileInt(L"Settings", L"lastException", 1);
  }
  {
    StartedApp s;
    ASSERT_TRUE(s.started);
    // The 7 would come back if the entry were missing, so 0 shows that it was written and not
    // deleted.
    EXPECT_EQ(0u, s.app.GetProfileInt(L"Settings", L"lastException", 7));
    CWorkBenchBar& bench = s.app.MainFrame()->Workbench();
    EXPECT_EQ(bench.FindTabInfoIndex(0x8000), bench.Tabs().GetActiveTab());
    EXPECT_TRUE(bench.IsTabInfoShown(0x8000));
  }
  {
    StartedApp s;
    CWorkBenchBar& bench = s.app.MainFrame()->Workbench();
    EXPECT_EQ(0, bench.Tabs().GetActiveTab());
    EXPECT_FALSE(bench.IsTabInfoShown(0x8000));
  }
}

TEST_F(DeskTest, MissingCommandLineFileGivesANewProject) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.Answer(IDOK, L"ist nicht vorhanden");
  StartedApp s({Win(dir / "fehlt.pro")});
  EXPECT_TRUE(s.started);
  EXPECT_TRUE(s.app.Document()->GetPathName().IsEmpty());
}

namespace desktest {
namespace {

// What the announcement worker finds reaches the main window as a posted
// message; nothing runs on the worker's thread.
TEST_F(DeskTest, AnnouncementIsPostedToTheMainWindow) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  // A second main frame that catches the announcement and notes the thread it arrives on. It
  // returns without calling the base class, so the frame's own handling does not run.
  struct Probe : CMainFrame {
    using CMainFrame::CMainFrame;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == kMsgAnnouncements) {
        ++seen;
        thread = std::this_thread::get_id();
        return 0;
      }
      return CMainFrame::WindowProc(message, wParam, lParam);
    }
    int seen = 0;
    std::thread::id thread;
  } probe(s.app);
  ASSERT_TRUE(probe.CreateFrame());
  SetAnnouncementWindow(probe.GetSafeHwnd());
  std::thread worker([] { PostAnnouncement(); });
  worker.join();
  // Still 0 although the worker has finished: the message waits in the queue until this thread
  // handles it in AfxRunTimers.
  EXPECT_EQ(0, probe.seen);
  AfxRunTimers(1);
  EXPECT_EQ(1, probe.seen);
  EXPECT_EQ(std::this_thread::get_id(), probe.thread);
  // Clears the shared target before probe goes, so no later announcement is posted to a destroyed
  // window.
  SetAnnouncementWindow(nullptr);
}

}  // namespace
}  // namespace desktest

// The start-up picture: the bitmap before the PNG, shown with the module
// lines, its text emptied and the window gone once start-up is done; no
// window at all without an image.
TEST_F(DeskTest, SplashWindowShowsTheModuleLinesUntilStartUpEnds) {
  struct Case {
    std::vector<const char*> files;
    const char* image;  // expected, empty: none shown
  };
  const Case cases[] = {{{}, ""}, {{"Splash.png"}, "Splash.png"}, {{"Splash.bmp", "Splash.png"}, "Splash.bmp"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    // Clears away the images of the row before; removing a file that is not there is no error.
    for (const char* f : {"Splash.bmp", "Splash.png"}) fs::remove(dir / "root" / f);
    for (const char* f : c.files) WriteFile(dir / "root" / f, "image");
    // Without this the line for step 24 from an earlier row could satisfy the search below.
    CDeskLog::Clear();
    StartedApp s;
    ASSERT_TRUE(s.started);
    // The splash object belongs to the app and keeps its image and texts after its window has
    // gone, so they can be read here.
    const CDynSplashWnd& splash = s.app.m_splash;
    EXPECT_EQ(nullptr, splash.GetSafeHwnd());
    const auto& lines = CDeskLog::Lines();
    if (!*c.image) {
      EXPECT_TRUE(splash.GetImage().IsEmpty());
      EXPECT_TRUE(splash.Texts().empty());
      EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), CString(L"Start 24: Logo, kein Startbild")));
      continue;
    }
    EXPECT_EQ(Win(dir / "root" / c.image), splash.GetImage());
    EXPECT_EQ(0, splash.GetMinShowTime());
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), CString(L"Start 24: Logo und Startbild")));
    // Step 30's line, then one per registered module (here the default one),
    // then the empty text of step 43.
    const std::vector<CString>& texts = splash.Texts();
    ASSERT_EQ(3u, texts.size());
    EXPECT_EQ(CString(L"Module werden initialisiert ..."), texts[0]);
    EXPECT_EQ(CString(L"Module werden initialisiert ...") + s.app.Document()->Project().GetDefaultModule()->GetName(),
              texts[1]);
    EXPECT_TRUE(texts[2].IsEmpty());
  }
}

}  // namespace
}  // namespace desktest
