// The expandable window in a page's own part: the saved state against the
// record's, the registry key, title and arrow clicks, the client's place,
// the part laid out again, a create callback that makes nothing, and the
// condensed font of long titles.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "DeskUi/DesktopDesign.h"
#include "DeskUi/DesktopExpandWnd.h"
#include "DeskUi/DesktopPartWnd.h"
#include "afx/registry.h"
#include "afx/ui/mouse.h"
#include "corebase/DesktopButton.h"
#include "corebase/NewMenu.h"

namespace {

using namespace Design;

// Stands for the page window: the part window's parent over the page.
class CPageHolder : public CWndEx<CDesktopPage> {
 public:
  using CWndEx<CDesktopPage>::CWndEx;
};

constexpr const wchar_t* kKey = L"Software\\VxTest\\Desk";
// The design's key plus the page's name. The state is stored below it as a value named after the
// control, "Optionen".
constexpr const wchar_t* kPageKey = L"Software\\VxTest\\Desk\\Heating";

// A registry file of the test's own, the simple design with the key, a page
// "Heating" whose own part holds the expandable window "Optionen" (client
// 40 high) and a button below it.
class ExpandWndTest : public testing::Test {
 protected:
  // Builds host, holder and the two control records, but no part window and no control windows:
  // Show makes those, so a test can still change the records or the registry first.
  void SetUp() override {
    m_reg = std::filesystem::temp_directory_path() / ("vx_reg_expand_" + std::to_string(::getpid()) + ".vxreg");
    std::filesystem::remove(m_reg);
    setenv("VX_REGISTRY_FILE", m_reg.c_str(), 1);
    AfxRegistryReset();
    auto* d = new CDesktopDesignSimple;
    CDesktopDesignManager::GetInstance()->SetDesign(d);
    d->Initialize();
    d->SetPropertyStr(eRegistryKey, kKey);
    ASSERT_TRUE(m_host.CreateEx(0, nullptr, L"Host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 600), nullptr, 0));
    m_page.m_strName = L"Heating";
    ASSERT_TRUE(m_holder.Create(nullptr, L"DesktopPageWnd", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 500), &m_host, 1));
    _PlacementInfo place;
    m_page.m_pPart->m_controls.Add(L"Optionen", 1, place, {}, m_expand);
    m_expand->m_nType = eCtrlExpandWnd;
    m_expand->m_strText = L"Optionen";
    // The client comes without WS_VISIBLE, so showing it is left to the expandable window. The
    // callback returns 1 even when it makes nothing; only the untouched out pointer tells the
    // difference.
    m_expand->m_fnCreateWnd = [this](CWnd*& out, CWnd* parent) {
      ++m_nCreated;
      if (m_bCreateNothing) return 1;
      auto* client = new CStatic;
      client->Create(L"Inhalt", WS_CHILD, CRect(0, 0, 100, 40), parent);
      out = client;
      return 1;
    };
    m_page.m_pPart->m_controls.Add(L"Darunter", 1, place, {}, m_below);
    m_below->m_nType = eCtrlButton;
  }
  // The part goes first, while the design's key and the registry file are still there, because
  // destroying the expandable window writes its state. The file is removed last.
  void TearDown() override {
    DestroyPart();
    m_host.DestroyWindow();
    CDesktopDesignManager::Release();
    DesktopButton::ResetDefaults();
    CNewMenu::SetCustomColors(CLR_INVALID, CLR_INVALID, CLR_INVALID);
    unsetenv("VX_REGISTRY_FILE");
    AfxRegistryReset();
    std::filesystem::remove(m_reg);
  }
  // Refresh creates the control windows, so the record's window pointer is read only afterwards.
  // The result is null if no expandable window was made, and DestroyPart must come before another
  // Show.
  CDesktopExpandWnd* Show(int width = 200) {
    auto* w = new CDesktopPartWnd(m_page.m_pPart);
    EXPECT_TRUE(w->Create(nullptr, L"DesktopPartWnd", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, 400), &m_holder,
                          DeskUi::NextControlId()));
    m_page.m_pPart->AttachWnd(w, TRUE);
    m_page.m_pPart->Refresh();
    return dynamic_cast<CDesktopExpandWnd*>(m_expand->m_pWnd);
  }
  // Destroys the windows (the state is written then), keeps the records.
  void DestroyPart() {
    // Control windows go before the part window that contains them. The records and their
    // m_bExpanded stay, so Show can build everything anew.
    for (CDesktopControl* c : m_page.m_pPart->m_controls.m_arrItems) c->DestroyWnd();
    m_page.m_pPart->DestroyWnd();
  }
  void Save(DWORD type, const void* data, DWORD size) {
    HKEY h = nullptr;
    ASSERT_EQ(::RegCreateKeyEx(HKEY_CURRENT_USER, kPageKey, 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueEx(h, L"Optionen", 0, type, static_cast<const BYTE*>(data), size);
    ::RegCloseKey(h);
  }
  // False when the key or the value is missing, and also when the value is not a DWORD.
  bool Saved(DWORD& value) {
    HKEY h = nullptr;
    if (::RegOpenKeyEx(HKEY_CURRENT_USER, kPageKey, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    DWORD type = 0, size = sizeof(value);
    const bool ok =
        ::RegQueryValueEx(h, L"Optionen", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) == ERROR_SUCCESS &&
        type == REG_DWORD;
    ::RegCloseKey(h);
    return ok;
  }
  // The window's rectangle in its parent's client coordinates, so the expected numbers do not
  // depend on where the host lies.
  static CRect InParent(CWnd* w) {
    CRect r;
    w->GetWindowRect(&r);
    w->GetParent()->ScreenToClient(&r);
    return r;
  }

  std::filesystem::path m_reg;
  CWnd m_host;
  CDesktopPage m_page;
  // Takes the address of m_page, which is therefore declared before it and destroyed after it.
  CPageHolder m_holder{&m_page};
  CDesktopControl* m_expand = nullptr;
  CDesktopControl* m_below = nullptr;
  // Counts the calls of the create callback, including those that make no window.
  int m_nCreated = 0;
  bool m_bCreateNothing = false;
};

TEST_F(ExpandWndTest, TheSavedStateOverridesTheRecordsWhenItIsADword) {
  enum Stored { kNone, kZero, kOne, kText };
  struct Case {
    BOOL expanded;
    Stored stored;
    bool withKey;
    bool shownOpen;
  };
  const Case cases[] = {
      {TRUE, kNone, true, true},  {TRUE, kZero, true, false},
      {FALSE, kOne, true, true},  {TRUE, kText, true, true},  // a value of the wrong type is not read
      {TRUE, kZero, false, true},                             // no key in the design: nothing read
  };
  for (const Case& c : cases) {
    // DestroyPart at the end of each round writes the state, so the file is removed here to keep
    // it out of the next case.
    AfxRegistryReset();
    std::filesystem::remove(m_reg);
    const DWORD zero = 0, one = 1;
    if (c.stored == kZero) Save(REG_DWORD, &zero, sizeof(zero));
    if (c.stored == kOne) Save(REG_DWORD, &one, sizeof(one));
    // Four bytes, as long as a DWORD, so the type alone must rule this value out.
    if (c.stored == kText) Save(REG_SZ, L"0", 4);
    CDesktopDesignManager::GetInstance()->GetDesign(-1)->SetPropertyStr(eRegistryKey, c.withKey ? kKey : L"");
    m_expand->m_bExpanded = c.expanded;
    CDesktopExpandWnd* w = Show();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetRegistryKey(), c.withKey ? kPageKey : L"");
    EXPECT_EQ(w->IsExpanded(), c.shownOpen) << int(c.stored) << c.withKey;
    // The client is made on the first expansion: a window that starts collapsed has none.
    EXPECT_EQ(w->GetClientWnd() != nullptr, c.shownOpen);
    DestroyPart();
  }
}

TEST_F(ExpandWndTest, DestroyingAnOpenWindowSavesItsStateOnlyUnderAKey) {
  m_expand->m_bExpanded = TRUE;
  Show();
  DestroyPart();
  // Neither 0 nor 1, so a value left unread cannot pass for a saved state.
  DWORD value = 7;
  ASSERT_TRUE(Saved(value));
  EXPECT_EQ(value, 1u);
  // Collapsed by the arrow, then destroyed: 0.
  CDesktopExpandWnd* w = Show();
  ASSERT_TRUE(w->IsExpanded());
  EXPECT_TRUE(AfxUser::Press(w, w->m_btnArrow.GetDlgCtrlID()));
  EXPECT_FALSE(w->IsExpanded());
  DestroyPart();
  ASSERT_TRUE(Saved(value));
  EXPECT_EQ(value, 0u);
  // Without a key nothing is written.
  AfxRegistryReset();
  std::filesystem::remove(m_reg);
  // With an empty key in the design even the open state is not written: the last check finds that
  // the registry file was not created at all.
  CDesktopDesignManager::GetInstance()->GetDesign(-1)->SetPropertyStr(eRegistryKey, L"");
  m_expand->m_bExpanded = TRUE;
  Show();
  DestroyPart();
  EXPECT_FALSE(Saved(value));
  EXPECT_FALSE(std::filesystem::exists(m_reg));
}

TEST_F(ExpandWndTest, ExpandingPlacesTheClientAndLaysThePartOutAgain) {
  CDesktopExpandWnd* w = Show();
  ASSERT_FALSE(w->IsExpanded());
  // Simple design: header 16, arrow 15 wide at 200 - 15 - 3.
  EXPECT_EQ(InParent(&w->m_btnTitle), CRect(3, 0, 182, 16));
  EXPECT_EQ(InParent(&w->m_btnArrow), CRect(182, 0, 197, 16));
  EXPECT_EQ(InParent(m_below->m_pWnd).top, 16 + 2);
  EXPECT_TRUE(AfxUser::Press(w, w->m_btnArrow.GetDlgCtrlID()));
  ASSERT_TRUE(w->IsExpanded());
  EXPECT_TRUE(m_expand->m_bExpanded);
  // One pixel below the header, 16 + 1 = 17, with the client's own height of 40 kept; its width of
  // 100 is stretched to 192.
  EXPECT_EQ(InParent(w->GetClientWnd()), CRect(4, 17, 196, 57));
  // Header 16, gap 1, client 40, gap 1: 58 in all. The button below follows after the spacing of
  // 2, at 60.
  EXPECT_EQ(InParent(w), CRect(0, 0, 200, 58));
  EXPECT_EQ(InParent(m_below->m_pWnd).top, 58 + 2);
  EXPECT_EQ(CWnd::GetFocus(), w->GetClientWnd());
  EXPECT_TRUE(AfxUser::Press(w, w->m_btnArrow.GetDlgCtrlID()));
  EXPECT_EQ(InParent(w), CRect(0, 0, 200, 16));
  // Collapsing hides the client but keeps its window.
  EXPECT_FALSE(w->GetClientWnd()->GetStyle() & WS_VISIBLE);
  EXPECT_EQ(InParent(m_below->m_pWnd).top, 18);
  EXPECT_EQ(m_nCreated, 1);  // the client is made once
}

TEST_F(ExpandWndTest, TheTitleCallsItsCallbackOrElseADoubleClickToggles) {
  struct Case {
    bool callback;
    bool openAfterDoubleClick;
    int calls;
  };
  // With a callback a single click calls it once, and the double click neither toggles nor calls
  // again. Without one the double click expands.
  for (const Case& c : {Case{true, false, 1}, Case{false, true, 0}}) {
    int calls = 0;
    m_expand->m_fnClicked = nullptr;
    // The comparison adds 1 only if the control's name is passed, so a wrong name shows up as a
    // missing call.
    if (c.callback) m_expand->m_fnClicked = [&](CString name) { calls += name == L"Optionen"; };
    // The first round ends collapsed, so no saved 1 can open the window in the second.
    m_expand->m_bExpanded = FALSE;
    CDesktopExpandWnd* w = Show();
    EXPECT_TRUE(AfxUser::Press(w, w->m_btnTitle.GetDlgCtrlID()));
    EXPECT_FALSE(w->IsExpanded());  // a click on the title never expands
    CRect t;
    w->m_btnTitle.GetWindowRect(&t);
    EXPECT_TRUE(AfxUser::MouseButton(WM_LBUTTONDBLCLK, t.CenterPoint()));
    EXPECT_EQ(w->IsExpanded(), c.openAfterDoubleClick);
    EXPECT_EQ(calls, c.calls);
    DestroyPart();
  }
}

TEST_F(ExpandWndTest, ACreateCallbackThatMakesNoWindowLeavesItCollapsed) {
  m_bCreateNothing = true;
  CDesktopExpandWnd* w = Show();
  // The message returns 0 although the callback returned 1, since no window came out. Only the
  // header of 16 remains, and the count of 1 shows that the callback was not tried again.
  EXPECT_EQ(w->SendMessage(WM_EXPANDWND_EXPAND, 1), 0);
  EXPECT_FALSE(w->IsExpanded());
  EXPECT_EQ(w->GetClientWnd(), nullptr);
  EXPECT_EQ(InParent(w).Height(), 16);
  EXPECT_EQ(m_nCreated, 1);
}

TEST_F(ExpandWndTest, ALongTitleGetsTheCondensedFontUnlessChildrenAreSizedByMessage) {
  m_expand->m_strText = L"Einstellungen der Rohrleitungen im Keller";  // wider than 130 pixels
  // At 150 wide the title has 150 - 15 - 3 - 3 = 129 pixels. The round with 0 runs first and
  // brings the condensed font into being; in the second the font exists but the title must not use
  // it.
  for (int post : {0, 1}) {
    CDesktopDesignManager::GetInstance()->GetDesign(-1)->SetPropertyInt(ePostSizeToChildren, post);
    CDesktopExpandWnd* w = Show(150);
    CFont* condensed = CDesktopDesignBase::GetDesignFont(TRUE);
    const bool isCondensed =
        condensed && w->m_btnTitle.GetFont() && w->m_btnTitle.GetFont()->GetSafeHandle() == condensed->GetSafeHandle();
    EXPECT_EQ(isCondensed, post == 0);
    DestroyPart();
  }
  // A short title keeps the normal font.
  m_expand->m_strText = L"Optionen";
  // The loop left the property at 1, which alone would keep the condensed font away, so it is set
  // back to 0 to let the title's length decide.
  CDesktopDesignManager::GetInstance()->GetDesign(-1)->SetPropertyInt(ePostSizeToChildren, 0);
  CDesktopExpandWnd* w = Show(150);
  CFont* normal = CDesktopDesignBase::GetDesignFont(FALSE);
  ASSERT_TRUE(normal && w->m_btnTitle.GetFont());
  EXPECT_EQ(w->m_btnTitle.GetFont()->GetSafeHandle(), normal->GetSafeHandle());
}

}  // namespace
