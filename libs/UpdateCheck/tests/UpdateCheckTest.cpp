// The weekly update check with its balloon, the data-set announcements with
// their page, and the installer start.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ServerFixture.h"
#include "TestEnv.h"
#include "UpdateCheck/UpdateCheck.h"
#include "afx/ui/driver.h"
#include "corebase/DataTree.h"

namespace {

using namespace uctest;

// Runs the update check and the announcements against a test server folder and reads the outcome
// where it lands: in the registry, in a posted window message, in the written page or in a file of
// arguments left by a script that plays the installer. Dialogs are answered by steps queued in a
// driver beforehand. Checks started with ExecAsync or InitNotification work on other threads, so
// those tests wait for the result and then for the workers before they destroy the window. Program
// names and announcements are static state, which is why some tests reset them between cases.
bool waitFor(const std::function<bool()>& cond) { return AfxWaitFor(cond, 600000) != FALSE; }

class UpdateCheckTest : public UcServerWorld {
 protected:
  // Closes and reopens the one shared m_key, so a returned reference follows the latest call. Use
  // it at once and don't keep it across a call for another product.
  CRegKey& CheckKey(const wchar_t* product = L"Planer") {
    m_key.Close();
    m_key.Create(HKEY_CURRENT_USER, UpdateCheck::GetUpdateCheckKey(product));
    return m_key;
  }
  CString UpdateVersion() {
    wchar_t buf[64] = L"";
    ULONG n = 64;
    return CheckKey().QueryStringValue(L"UpdateVersion", buf, &n) == ERROR_SUCCESS ? CString(buf) : CString(L"<none>");
  }
  CRegKey m_key;
};

// The limit is 7 * 24 = 168 hours: at 167 nothing runs, at 168 the check does. The row with -5
// stores a time five hours ahead.
TEST_F(UpdateCheckTest, OncePerWeekAndAFutureTimeIsStale) {
  const long long now = CTime::GetCurrentTime().GetTime();
  struct {
    long long hoursAgo;  // LLONG_MIN: no value
    bool checks;
  } cases[] = {{167, false}, {168, true}, {-5, true}, {LLONG_MIN, true}};
  for (const auto& c : cases) {
    // Removes the time left by the previous pass; otherwise the row without a value would find
    // one.
    CheckKey().DeleteValue(L"LastCheckTime");
    if (c.hoursAgo != LLONG_MIN) CheckKey().SetDWORDValue(L"LastCheckTime", DWORD(now - c.hoursAgo * 3600));
    // A marker: it survives if no check runs and is replaced by the server's version if one does.
    CheckKey().SetStringValue(L"UpdateVersion", L"old");
    CString version;
    EXPECT_EQ(UpdateCheck::RunUpdateCheck(L"Planer", version), c.checks) << c.hoursAgo;
    DWORD last = 0;
    CheckKey().QueryDWORDValue(L"LastCheckTime", last);
    if (c.checks) {
      EXPECT_EQ(version, L"19.0100");
      EXPECT_EQ(UpdateVersion(), L"19.0100");
      // The check stamps its own time, later than now was taken, so up to 60 seconds of difference
      // are accepted.
      EXPECT_LE(std::llabs((long long)last - (long long)DWORD(now)), 60) << c.hoursAgo;
    } else {
      EXPECT_EQ(UpdateVersion(), L"old");
      // A skipped check must leave the old time alone, or the week would start again at every
      // call.
      EXPECT_EQ(last, DWORD(now - c.hoursAgo * 3600));
    }
  }
}

TEST_F(UpdateCheckTest, ProductWithoutUpdateStillResetsTheWeek) {
  CheckKey(L"NotListed").SetStringValue(L"UpdateVersion", L"old");
  CString version;
  // False is also the answer when no check is due, so the stored time below is what proves that
  // this one ran.
  EXPECT_FALSE(UpdateCheck::RunUpdateCheck(L"NotListed", version));
  DWORD last = 0;
  EXPECT_EQ(CheckKey(L"NotListed").QueryDWORDValue(L"LastCheckTime", last), ERROR_SUCCESS);
  wchar_t buf[16];
  ULONG n = 16;
  // The buffer has room for "old", so the failed read means the outdated version was removed.
  EXPECT_NE(CheckKey(L"NotListed").QueryStringValue(L"UpdateVersion", buf, &n), ERROR_SUCCESS);
}

// Stands in for the desktop window: it records message 2303 with its parameters and then passes it
// on to CWnd. Only the pointer to the balloon data is kept, not a copy.
class CBalloonProbe : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == 2303) {
      got = true;
      // The parameter hides the member of the same name, hence this->.
      this->wParam = wParam;
      info = reinterpret_cast<VXTOOLTIPINFO*>(lParam);
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  bool got = false;
  // Starts at 1 so that the expected 0 can only come from the message.
  WPARAM wParam = 1;
  VXTOOLTIPINFO* info = nullptr;
};

TEST_F(UpdateCheckTest, ExecAsyncPostsTheBalloon) {
  CBalloonProbe wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"Desktop", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  UpdateCheck::ExecAsync(L"", &wnd);  // nothing
  UpdateCheck::ExecAsync(L"Planer", &wnd);
  ASSERT_TRUE(waitFor([&] { return wnd.got; }));
  EXPECT_EQ(wnd.wParam, WPARAM(0));
  // Must hold before the next lines read through the pointer.
  ASSERT_EQ(wnd.info, UpdateCheck::GetBalloonInfo());
  EXPECT_EQ(wnd.info->strTitle, L"Ein Online-Update ist vorhanden.");
  // The registry form "19.0100" is shown to the user as 19.1.0.
  EXPECT_EQ(wnd.info->strText, L"Version 19.1.0\n\nKlicken Sie hier, um Online-Updater zu öffnen.");
  EXPECT_EQ(wnd.info->dwStyle, 386561u);
  EXPECT_EQ(wnd.info->nThird, 0);
  // The worker was given the address of wnd, so it has to end before the window goes.
  UpdateCheck::WaitForWorkers(600000);
  wnd.DestroyWindow();
}

// The desktop scans the catalogues before the check starts; the check's
// worker reads them and rebuilds nothing the desktop holds.
TEST_F(UpdateCheckTest, TheWorkerKeepsTheCataloguesTheDesktopHolds) {
  vxCatalogManager::release();
  vxCatalogInfo* acme = vxCatalogManager::getInstance()->findCatalogInfo(L"ACME");
  ASSERT_NE(acme, nullptr);
  CBalloonProbe wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"Desktop", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  UpdateCheck::ExecAsync(L"Planer", &wnd);
  ASSERT_TRUE(waitFor([&] { return wnd.got; }));
  ASSERT_TRUE(UpdateCheck::WaitForWorkers(600000));
  // Reads through the pointer taken before the check; had the worker rebuilt the catalogues, it
  // would no longer be valid.
  EXPECT_EQ(acme->getStrID(), L"ACME");
  EXPECT_EQ(vxCatalogManager::getInstance()->findCatalogInfo(L"ACME"), acme);
  wnd.DestroyWindow();
}

// ---------------------------------------------------------------------------

class AnnouncementTest : public UcServerWorld {
 protected:
  // Flattens each entry to "name version", with " before" if it was announced earlier, so one
  // comparison covers content and order.
  static std::vector<std::string> list() {
    std::vector<std::string> out;
    for (const auto& e : LiveAnnouncement::GetAnnouncements())
      out.push_back(CStringA(e->displayName).GetString() + std::string(" ") + CStringA(e->version).GetString() +
                    (e->announcedBefore ? " before" : ""));
    return out;
  }
  // Shows the dialog through a script; returns the filled page.
  std::string ShowPage(bool bClose, bool bClick = false) {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    // Stays empty if the dialog never gets to the script.
    m_url.Empty();
    driver.Do([this, bClick](CWnd& w) {
      auto& dlg = static_cast<CDHtmlDialog&>(w);
      m_url = dlg.GetCurrentUrl();
      if (bClick) {
        EXPECT_TRUE(dlg.ClickElement(L"id_ansehen"));
      }
    });
    // With a click no cancel is queued: the click itself has to end the dialog.
    if (!bClick) driver.Press(IDCANCEL);
    LiveAnnouncement::ShowDialog(nullptr, bClose);
    // Steps left over show how far the dialog got. Two are queued without a click, one with it.
    m_remaining = driver.Remaining();
    fs::path page = AfxNativePath(CNewCatalogsDlg::GetTranslatedPagePath());
    return fs::exists(page) ? readText(page) : std::string();
  }
  CString m_url;
  size_t m_remaining = 0;
};

TEST_F(AnnouncementTest, ProgramNamesFilterTheDataSets) {
  struct {
    std::vector<const wchar_t*> names;
    int count;
    std::vector<std::string> listed;
  } cases[] = {
      {{L"Lueftung"}, 1, {"Beta Armaturen 2020.0100"}},
      {{L"Lueftung", L"Sanitaer"}, 2, {"Beta Armaturen 2020.0100", "Acme Heizkörper 2019.0300"}},
      {{}, 1, {"Beta Armaturen 2020.0100"}},
  };
  for (const auto& c : cases) {
    // The names are static and would add up from case to case.
    LiveAnnouncement::ResetProgNames();
    for (const wchar_t* n : c.names) LiveAnnouncement::AddProgName(n);
    std::error_code ec;
    // Versions recorded in this file no longer count as new, so each case starts without it.
    fs::remove(AfxNativePath(LiveAnnouncement::GetAnnouncedFile()), ec);
    EXPECT_EQ(LiveAnnouncement::CheckAnnouncements(), c.count);
    EXPECT_EQ(list(), c.listed);
    EXPECT_TRUE(LiveAnnouncement::HasInfo());
  }
}

TEST_F(AnnouncementTest, ShownOnceThenMarkedAnnouncedBefore) {
  LiveAnnouncement::AddProgName(L"Sanitaer");
  LiveAnnouncement::AddProgName(L"Sanitaer");
  // Adding the same name twice keeps one entry.
  EXPECT_EQ(LiveAnnouncement::GetProgNames().size(), 1u);
  EXPECT_EQ(LiveAnnouncement::CheckAnnouncements(), 2);
  std::string page = ShowPage(false);
  EXPECT_NE(page.find("<li>Beta Armaturen</li>"), std::string::npos) << page;
  EXPECT_NE(page.find("<li>Acme Heizkörper</li>"), std::string::npos);
  EXPECT_EQ(page.find("-HST"), std::string::npos);
  EXPECT_EQ(m_url, L"file://" + CNewCatalogsDlg::GetTranslatedPagePath());
  // The announced file now holds both, read by the data-tree reader.
  std::unique_ptr<CNode> tree(TreeItems::ReadFromFile(LiveAnnouncement::GetAnnouncedFile(), 1));
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->GetName(), L"Root");
  EXPECT_EQ(tree->GetStrLeafValue(nullptr, L"ACME"), L"2019.0300");
  EXPECT_EQ(tree->GetStrLeafValue(nullptr, L"BETA"), L"2020.0100");

  // Next start: still not installed, so still listed, but nothing new; with
  // the close flag the dialog ends at once.
  EXPECT_EQ(LiveAnnouncement::CheckAnnouncements(), 0);
  // The count covers new entries only, while the list still holds the known ones.
  EXPECT_EQ(list(), (std::vector<std::string>{"Beta Armaturen 2020.0100 before", "Acme Heizkörper 2019.0300 before"}));
  // Removed so that a page found after the next call could only have been written by it.
  fs::remove(AfxNativePath(CNewCatalogsDlg::GetTranslatedPagePath()));
  ShowPage(true);
  EXPECT_EQ(m_remaining, 2u);  // the dialog never got to the script
  EXPECT_FALSE(fs::exists(AfxNativePath(CNewCatalogsDlg::GetTranslatedPagePath())));

  // A newer version on the server is new again.
  writeDatasets(m_serverRoot, datasetNode("Acme Heizkörper", "ACME", "20190400", "Sanitaer"));
  // 2019.0400 is greater than the recorded 2019.0300, so ACME counts again. BETA is gone from the
  // list because the server no longer offers it.
  EXPECT_EQ(LiveAnnouncement::CheckAnnouncements(), 1);
  EXPECT_EQ(list(), (std::vector<std::string>{"Acme Heizkörper 2019.0400"}));
}

TEST_F(AnnouncementTest, FourSlotsThenDotsAndEscapedNames) {
  std::string six;
  const char* keys[] = {"K1", "K2", "K3", "K4", "K5", "K6"};
  // Gives versions 20200100 to 20200105, so K6 is the greatest.
  for (int i = 0; i < 6; ++i) six += datasetNode(std::string("Set ") + keys[i], keys[i], "2020010" + std::to_string(i));
  writeDatasets(m_serverRoot, six);
  // All six count, although the page has room for four names.
  EXPECT_EQ(LiveAnnouncement::CheckAnnouncements(), 6);
  std::string page = ShowPage(false);
  // Greater version first: K6 .. K3 in the slots, then "...".
  EXPECT_NE(page.find("<li>Set K6</li>\n<li>Set K5</li>\n<li>Set K4</li>\n<li>Set K3</li>\n<li>...</li>"),
            std::string::npos)
      << page;

  writeDatasets(m_serverRoot, datasetNode("<script>alert(\"x\")</script> & Co", "EVIL", "20200100") +
                                  datasetNode("Zweiter", "ZWEI", "20200100"));
  EXPECT_EQ(LiveAnnouncement::CheckAnnouncements(), 2);
  page = ShowPage(false);
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  // The page always has five list items here: two names leave two empty slots and an empty item in
  // place of the dots.
  EXPECT_NE(page.find("<li>&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; Co</li>\n<li>Zweiter</li>\n"
                      "<li></li>\n<li></li>\n<li></li>"),
            std::string::npos)
      << page;
}

// ---------------------------------------------------------------------------

class InstallerTest : public UcWorld {
 protected:
  // A test installer that writes its arguments, one a line.
  fs::path MakeInstaller(const fs::path& path) {
    fs::path out = m_root / "installer-args.txt";
    // The redirection creates the file even when there are no arguments, so an empty file still
    // proves a start.
    writeText(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out.string() + "'\n");
    fs::permissions(path, fs::perms::owner_all);
    return out;
  }
  void Register(const fs::path& program, const char* tail) {
    CRegKey k;
    k.Create(HKEY_CLASSES_ROOT, L"Vexaro.Updater.Package\\shell\\open\\command");
    // Builds a command such as "program" "%1" -Silent, with the program quoted in case its path
    // has spaces.
    k.SetStringValue(nullptr, L"\"" + win(program) + L"\" \"%1\"" + CString(tail));
  }
  static std::string waitForFile(const fs::path& p) {
    // Waits at most 500 * 10 ms = 5 seconds for the started process.
    for (int i = 0; i < 500 && !fs::exists(p); ++i) usleep(10000);
    // The file exists as soon as the shell opens it, so the script gets a moment to write its
    // lines.
    usleep(50000);
    return fs::exists(p) ? readText(p) : std::string();
  }
};

TEST_F(InstallerTest, StartsOnlyTheInstallerOfTheInstallation) {
  fs::path outside = m_root / "elsewhere/vxInstaller";
  fs::path args = MakeInstaller(outside);
  Register(outside, " -Silent");
  EXPECT_FALSE(LiveAnnouncement::StartInstaller(true));
  // Both installers write to this same file; its absence shows that the refused one did not run.
  EXPECT_FALSE(fs::exists(args));

  fs::path inside = m_install / "Tools/vxInstaller";
  MakeInstaller(inside);
  fs::path other = m_install / "Tools/setup";
  MakeInstaller(other);
  Register(other, "");
  EXPECT_FALSE(LiveAnnouncement::StartInstaller(true));  // not the installer

  Register(inside, " -Silent");
  LiveAnnouncement::AddProgName(L"X");
  LiveAnnouncement::AddProgName(L"Y");
  ASSERT_TRUE(LiveAnnouncement::StartInstaller(true));
  // The registered options come first, then the names joined by a colon, then the switch asked for
  // by true. The "%1" placeholder is not passed on.
  EXPECT_EQ(waitForFile(args), "-Silent\n-ProgNamesFilter:\"X:Y\"\n-ShowDatasets\n");

  // No registered command: the installation's installer is asked for.
  fs::remove(args);
  RegDeleteTree(HKEY_CLASSES_ROOT, L"Vexaro.Updater.Package");
  EXPECT_FALSE(LiveAnnouncement::StartInstaller(false));
  SetMachineValue(GetInstallationsRegKey() + L"vxInstaller", L"Program", win(inside));
  LiveAnnouncement::ResetProgNames();
  ASSERT_TRUE(LiveAnnouncement::StartInstaller(false));
  EXPECT_EQ(waitForFile(args), "");
  // waitForFile also returns an empty text for a missing file, so this line proves the start.
  EXPECT_TRUE(fs::exists(args));
}

class AnnouncementClickTest : public AnnouncementTest {};

TEST_F(AnnouncementClickTest, ViewButtonStartsTheDataSetView) {
  fs::path inside = m_install / "Tools/vxInstaller";
  fs::path out = m_root / "installer-args.txt";
  writeText(inside, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out.string() + "'\n");
  fs::permissions(inside, fs::perms::owner_all);
  CRegKey k;
  k.Create(HKEY_CLASSES_ROOT, L"Vexaro.Updater.Package\\shell\\open\\command");
  k.SetStringValue(nullptr, L"\"" + win(inside) + L"\" \"%1\"");
  EXPECT_EQ(LiveAnnouncement::CheckAnnouncements(), 1);
  ShowPage(false, true);
  // The single click step was used up.
  EXPECT_EQ(m_remaining, 0u);
  for (int i = 0; i < 500 && !fs::exists(out); ++i) usleep(10000);
  usleep(50000);
  // No program names were added, so there is no filter argument.
  EXPECT_EQ(readText(out), "-ShowDatasets\n");
}

}  // namespace

namespace {

using namespace uctest;

// Atomic because the announcement thread counts while the test thread reads.
std::atomic<int> g_notified{0};
void showFromWorker() {
  g_notified.fetch_add(1);
  LiveAnnouncement::ShowDialog(nullptr, true);  // on the announcement thread
}

class NotificationTest : public AnnouncementTest {};

TEST_F(NotificationTest, BothChecksAtOnceAndTheDialogOnTheUiThread) {
  g_notified = 0;
  CBalloonProbe wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"Desktop", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CString url;
  // Queued before either thread starts, since the dialog may appear at any time after that.
  driver.Do([&](CWnd& w) { url = static_cast<CDHtmlDialog&>(w).GetCurrentUrl(); }).Press(IDCANCEL);
  // The two retrievals share the store: one waits for the other.
  UpdateCheck::ExecAsync(L"Planer", &wnd);
  LiveAnnouncement::InitNotification(showFromWorker);
  ASSERT_TRUE(waitFor([&] { return wnd.got && driver.Remaining() == 0; }));
  ASSERT_TRUE(UpdateCheck::WaitForWorkers(600000));
  EXPECT_EQ(g_notified.load(), 1);
  // The 15 characters are "Version 19.1.0" and the line break.
  EXPECT_EQ(wnd.info->strText.Left(15), L"Version 19.1.0\n");
  EXPECT_EQ(url, L"file://" + CNewCatalogsDlg::GetTranslatedPagePath());
  EXPECT_EQ(LiveAnnouncement::GetAnnouncements().size(), 1u);
  wnd.DestroyWindow();
}

}  // namespace
