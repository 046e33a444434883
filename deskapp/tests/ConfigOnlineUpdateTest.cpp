// The online-update page: the system proxy text, the enabling of the four
// check boxes, and the password that never reaches the registry in clear;
// the configuration sheet's pages from calcbase's list of page classes.
#include <afx/ui/driver.h>
#include <calcbase/calcbase.h>
#include <corebase/CurlManager.h>
#include <corebase/RegUtil.h>
#include <sys/stat.h>

#include "App.h"
#include "ConfigOnlineUpdate.h"
#include "DeskFixture.h"

namespace desktest {
namespace {

TEST(SystemProxy, AddressAndPort) {
  struct Case {
    const wchar_t *text, *address, *port;
  };
  const Case cases[] = {
      {L"http=proxy,corp:8080;https=x", L"proxy.corp", L"8080"},
      {L"proxy:3128", L"proxy", L"3128"},
      {L"proxy", L"proxy", L""},
      {L":80", L":80", L""},  // a ":" only at the first character: all address
      {L"http=a:1;http=b:2", L"a", L"1"},
      {L"https=x:1;http=y:2", L"y", L"2"},
      {L"[::1]:8080", L"[::1]", L"8080"},
      {L"", L"", L""},
  };
  for (const Case& c : cases) {
    CString address = L"alt", port = L"alt";
    ParseSystemProxy(c.text, address, port);
    EXPECT_EQ(CString(c.address), address) << CStringA(c.text).GetString();
    EXPECT_EQ(CString(c.port), port) << CStringA(c.text).GetString();
  }
}

TEST(OnlineUpdatePage, EnablingOfTheFourBoxes) {
  struct Case {
    bool online, proxy, system, credentials;
    OnlineUpdateEnabling e;  // proxy box, system box, credentials box, address, port, exceptions, user, password
  };
  const Case cases[] = {
      {false, true, false, false, {false, false, false, false, false, false, false, false}},
      {true, false, false, false, {true, true, false, false, false, false, false, false}},
      {true, true, false, false, {true, true, true, true, true, true, true, true}},
      {true, true, false, true, {true, true, true, true, true, true, false, false}},
      {true, true, true, false, {false, true, false, false, false, false, false, false}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.e, EnablingFor(c.online, c.proxy, c.system, c.credentials))
        << c.online << c.proxy << c.system << c.credentials;
}

class OnlinePageTest : public DeskTest {
 protected:
  CString Key() { return GetConnectivityRegKey(); }
  CString Value(const wchar_t* name) {
    CString v;
    CRegUtil::GetProfileStringCurUser(Key(), name, v);
    return v;
  }
  // The registry file's bytes hold the text in no encoding.
  bool RegistryHolds(const std::string& utf8) {
    const std::string bytes = ReadFile(dir / "registry.vxreg");
    std::string wide;
    for (char c : utf8) wide += std::string{c, '\0'};
    return bytes.find(utf8) != std::string::npos || bytes.find(wide) != std::string::npos;
  }
  CString SavedPassword() {
    tConnectionSettings c;
    c.Init();
    return c.GetProxyPassword();
  }
  // Runs the sheet with these steps, then OK.
  void Run(const std::function<void(CScriptedDriver&)>& steps, CString* snapshot = nullptr) {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    steps(driver);
    if (snapshot) driver.Do([snapshot](CWnd& w) { *snapshot = AfxSnapshot(&w); }, L"snapshot");
    driver.Press(IDOK);
    CKonfiguration sheet;
    EXPECT_EQ(IDOK, sheet.DoModal());
  }
};

TEST_F(OnlinePageTest, PasswordNeverInTheRegistryAndReadsBack) {
  CRegUtil::WriteProfileIntCurUser(Key(), L"USEIESETTINGS", 0);
  CString snapshot;
  Run(
      [](CScriptedDriver& d) {
        d.Check(CConfigOnlineUpdate::kOnline)
            .Check(CConfigOnlineUpdate::kProxy)
            .SetText(CConfigOnlineUpdate::kAddress, L"proxy.firma")
            .SetText(CConfigOnlineUpdate::kPort, L"3128")
            .SetText(CConfigOnlineUpdate::kUser, L"meier")
            .SetText(CConfigOnlineUpdate::kPassword, L"Geheim#42");
      },
      &snapshot);
  EXPECT_EQ(-1, snapshot.Find(L"Geheim#42"));
  EXPECT_NE(-1, snapshot.Find(L"\"*********\""));  // one star per character
  EXPECT_EQ(CString(L"proxy.firma"), Value(L"PROXYADRESSE"));
  EXPECT_EQ(CString(L"meier"), Value(L"PROXYUSER"));
  EXPECT_FALSE(RegistryHolds("Geheim#42"));
  EXPECT_EQ(CString(L"Geheim#42"), SavedPassword());
  struct stat st {};
  ASSERT_EQ(0, ::stat((dir / "connection.secret").c_str(), &st));
  EXPECT_EQ(0600u, st.st_mode & 0777);
  // Opened again, the page shows the kept password.
  CString shown;
  Run([&](CScriptedDriver& d) {
    d.Do([&](CWnd& w) {
      CWnd* box = nullptr;
      for (CWnd* page = w.GetWindow(GW_CHILD); page && !box; page = page->GetWindow(GW_HWNDNEXT))
        box = page->GetDlgItem(CConfigOnlineUpdate::kPassword);
      if (box) box->GetWindowText(shown);
    });
  });
  EXPECT_EQ(CString(L"Geheim#42"), shown);
}

// A plain password an older installation left in the registry is read, and
// written protected at the next apply.
TEST_F(OnlinePageTest, OlderPlainPasswordMovesOut) {
  CRegUtil::WriteProfileIntCurUser(Key(), L"USEIESETTINGS", 0);
  CRegUtil::WriteProfileIntCurUser(Key(), L"USEPROXY", 1);
  CRegUtil::WriteProfileStringCurUser(Key(), L"PROXYPASSWORD", L"AltesKennwort");
  Run([](CScriptedDriver&) {});
  EXPECT_EQ(CString(), Value(L"PROXYPASSWORD"));
  EXPECT_FALSE(RegistryHolds("AltesKennwort"));
  EXPECT_EQ(CString(L"AltesKennwort"), SavedPassword());
}

// With the system's options the proxy comes from them, and user and password
// are written empty.
TEST_F(OnlinePageTest, SystemOptionsWriteTheirProxy) {
  const CString system = L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
  CRegUtil::WriteProfileStringCurUser(system, L"ProxyServer", L"http=proxy,corp:8080;https=x");
  CRegUtil::WriteProfileIntCurUser(system, L"ProxyEnable", 1);
  CRegUtil::WriteProfileStringCurUser(Key(), L"PROXYUSER", L"alt");
  Run([](CScriptedDriver& d) { d.Check(CConfigOnlineUpdate::kOnline); });
  EXPECT_EQ(CString(L"proxy.corp"), Value(L"PROXYADRESSE"));
  EXPECT_EQ(CString(L"8080"), Value(L"PROXYPORT"));
  EXPECT_EQ(CString(), Value(L"PROXYUSER"));
  int useProxy = -1;
  CRegUtil::GetProfileIntCurUser(Key(), L"USEPROXY", useProxy);
  EXPECT_EQ(1, useProxy);
  EXPECT_EQ(CString(), SavedPassword());
}

// A calculation module's page of the configuration sheet, with a dialog of
// its own; it counts its objects and the times it was applied.
constexpr UINT kModulePage = 64901, kModuleBox = 64902;
class CModulePage : public CPropertyPage {
  DECLARE_DYNCREATE(CModulePage)

 public:
  CModulePage() : CPropertyPage(kModulePage) { ++alive; }
  ~CModulePage() override { --alive; }
  BOOL OnApply() override {
    ++applied;
    return TRUE;
  }
  static int alive, applied;
};
int CModulePage::alive = 0, CModulePage::applied = 0;
IMPLEMENT_DYNCREATE(CModulePage, CPropertyPage)

// A creatable class that is no page.
class CNotAPage : public CObject {
  DECLARE_DYNCREATE(CNotAPage)
};
IMPLEMENT_DYNCREATE(CNotAPage, CObject)

class ConfigSheetPagesTest : public OnlinePageTest {
 protected:
  void SetUp() override {
    OnlinePageTest::SetUp();
    saved = htConfigPages();
    htSetConfigPages({});
    CDialogTemplate t(kModulePage, L"Testmodul", 200, 100, WS_CHILD | WS_CAPTION);
    t.AutoCheckBox(kModuleBox, L"Testwert", CRect(5, 5, 120, 15));
    AfxRegisterDialogTemplate(Resources(), t);
    CModulePage::alive = CModulePage::applied = 0;
  }
  void TearDown() override {
    AfxUnregisterUiResources(Resources());
    htSetConfigPages(saved);
    OnlinePageTest::TearDown();
  }
  static HINSTANCE Resources() {
    static int handle = 0;
    return reinterpret_cast<HINSTANCE>(&handle);
  }
  std::vector<CHtConfigPageClass> saved;
};

// The sheet makes one page of each class of the list, in list order (a
// module that registered before the first sheet comes before the online
// page, which the sheet registers), for each sheet afresh, and deletes them
// with the sheet; a class registered twice is one page, a class that is no
// page is left out and named in the log. OK applies the page shown.
TEST_F(ConfigSheetPagesTest, OnePageOfEachRegisteredClass) {
  htRegisterConfigPage(RUNTIME_CLASS(CModulePage), 0);
  htRegisterConfigPage(RUNTIME_CLASS(CNotAPage), 0);
  htRegisterConfigPage(RUNTIME_CLASS(CModulePage), 2);
  for (int round = 0; round < 2; ++round) {
    CString snapshot;
    int aliveWhileShown = -1;
    Run([&](CScriptedDriver& d) { d.Do([&](CWnd&) { aliveWhileShown = CModulePage::alive; }, L"count"); }, &snapshot);
    EXPECT_EQ(1, aliveWhileShown);
    EXPECT_EQ(0, CModulePage::alive) << "deleted with the sheet";
    EXPECT_EQ(round + 1, CModulePage::applied);
    // The page list at the left: the module's page (shown), then the online page.
    EXPECT_NE(-1, snapshot.Find(L"ListBox 12336 \"\"\n    * Testmodul\n    - Online Aktualisierung\n  Dialog"))
        << CStringA(snapshot).GetString();
  }
  ASSERT_EQ(3u, htConfigPages().size());
  EXPECT_EQ(2, htConfigPages()[0].flags) << "the latest flags";
  EXPECT_EQ(RUNTIME_CLASS(CConfigOnlineUpdate), htConfigPages()[2].pageClass);
  EXPECT_EQ(1, htConfigPages()[2].flags);
  const std::vector<CString>& log = CDeskLog::Lines();
  EXPECT_NE(log.end(), std::find(log.begin(), log.end(), CString(L"Konfigurationsseite nicht erzeugt: CNotAPage")));
}

}  // namespace
}  // namespace desktest
