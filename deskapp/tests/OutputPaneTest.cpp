// The output pane: its tabs from the modules' flags, the output commands,
// the help tab's browser buttons and the remarks.
#include <calcbase/ModuleViews.h>

#include "DeskFixture.h"
#include "MainFrame.h"
#include "Views.h"

namespace desktest {
namespace {

class PaneTest : public DeskTest {
 protected:
  void TearDown() override {
    s.reset();
    DeskTest::TearDown();
  }
  // Starts the program with modules 16 and 64 of these output flags and
  // builds the pane as calcbase does once the modules are known.
  void Start(unsigned flags16, unsigned flags64) {
    s = std::make_unique<StartedApp>();
    ASSERT_TRUE(s->started);
    f = s->app.MainFrame();
    project = &s->app.Document()->Project();
    for (unsigned key : {16u, 64u}) {
      CHtModuleItem item;
      item.caption.Format(L"Modul %u", key);
      item.key = key;
      item.root = &project->GetBuildingRoot();
      f->SendMessage(kMsgAddModuleItem, 0, reinterpret_cast<LPARAM>(&item));
    }
    htSetOutputFlags(16, flags16);
    htSetOutputFlags(64, flags64);
    htRunCallback(kHtCallbackBuildOutput);
    pane = &f->OutputPane();
  }
  std::vector<CString> Captions() {
    std::vector<CString> c;
    for (int i = 0; i < pane->Tabs().GetTabsNum(); ++i) c.push_back(pane->Tabs().GetTabLabel(i));
    return c;
  }
  LRESULT Command(UINT code, const void* argument = nullptr) {
    return pane->SendMessage(kMsgOutputCommand, code, reinterpret_cast<LPARAM>(argument));
  }
  std::unique_ptr<StartedApp> s;
  CMainFrame* f = nullptr;
  CProjekt* project = nullptr;
  COutputPane* pane = nullptr;
};

// The union of the modules' flags gives the tabs, in the fixed order; no
// flag gives no pane window.
TEST_F(PaneTest, ModuleFlagsGiveTheTabs) {
  struct Case {
    unsigned a, b;
    std::vector<CString> tabs;
  };
  const Case cases[] = {
      {0, 0, {}},
      {kHtOutputProtocol, 0, {L"Protokoll"}},
      {kHtOutputRemarks, kHtOutputResults, {L"Ergebnisse", L"Bemerkungen"}},
      {kHtOutputHelp | kHtOutputProtocol,
       kHtOutputResults | kHtOutputRemarks,
       {L"Protokoll", L"Ergebnisse", L"Bemerkungen", L"Hilfe"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a * 16 + c.b);
    Start(c.a, c.b);
    EXPECT_EQ(!c.tabs.empty(), pane->GetSafeHwnd() != nullptr);
    if (pane->GetSafeHwnd()) {
      EXPECT_EQ(c.tabs, Captions());
      EXPECT_EQ(CBRS_ALIGN_BOTTOM, pane->GetDockSide());
    }
    s.reset();
    htClearModuleViews();
  }
}

// Each output command reaches its tab; a command for a tab that was not made
// does nothing.
TEST_F(PaneTest, EachOutputCommand) {
  Start(kHtOutputProtocol, 0);
  CStringList lines;
  lines.AddTail(L"Zeile");
  EXPECT_EQ(0, Command(2, &lines));  // no results tab: nothing
  EXPECT_EQ(nullptr, pane->Results());
  s.reset();
  htClearModuleViews();

  Start(kHtOutputProtocol | kHtOutputResults, kHtOutputHelp);
  CProtokollView& protocol = *pane->Protocol();
  pane->SendMessage(kMsgProtocolText, 0, reinterpret_cast<LPARAM>(L"Fehler 1"));
  pane->SendMessage(kMsgProtocolText, 0, reinterpret_cast<LPARAM>(L"Fehler 1"));
  pane->SendMessage(kMsgProtocolText, 1, reinterpret_cast<LPARAM>(L"Warnung 1"));
  pane->SendMessage(kMsgProtocolText, 7, reinterpret_cast<LPARAM>(L"Hinweis 1"));
  auto* entry = new CAusgabePageHelper;
  entry->text = L"Fehler 2";
  entry->kind = 0;
  pane->SendMessage(kMsgProtocolEntry, 0, reinterpret_cast<LPARAM>(entry));
  int errors = -1, warnings = -1, hints = -1;
  Command(11, &errors);
  Command(12, &warnings);
  Command(13, &hints);
  EXPECT_EQ(3, errors);  // the repeated error counts too
  EXPECT_EQ(1, warnings);
  EXPECT_EQ(0, hints);
  EXPECT_EQ(4u, protocol.Log().Entries().size());
  Command(0);
  EXPECT_TRUE(protocol.Log().Entries().empty());
  Command(11, &errors);
  EXPECT_EQ(3, errors);  // the counts stay
  Command(1, reinterpret_cast<void*>(42));
  EXPECT_EQ(42, protocol.keptValue);
  Command(3, reinterpret_cast<void*>(1));
  EXPECT_EQ(1, pane->Tabs().GetActiveTab());
  Command(4);
  EXPECT_EQ(0, pane->Tabs().GetActiveTab());
  ASSERT_EQ(1u, protocol.Log().Entries().size());
  EXPECT_EQ(CString(L"Projekt wird geprüft..."), protocol.Log().Entries().back()->text);
  EXPECT_EQ(2, protocol.Log().Entries().back()->kind);
  Command(5, L"Fertig");
  EXPECT_EQ(CString(L"Fertig"), protocol.Log().Entries().back()->text);
  EXPECT_EQ(-1, protocol.Log().Entries().back()->kind);
  Command(5);
  EXPECT_EQ(CString(L"Prüfung beendet"), protocol.Log().Entries().back()->text);
  Command(2, &lines);
  EXPECT_EQ(CErgebnissView::Mode::Text, pane->Results()->GetMode());
  CStringList left;
  ResultTableRecord table{&left, nullptr};
  Command(9, &table);
  EXPECT_EQ(CErgebnissView::Mode::Table, pane->Results()->GetMode());
  ResultColumnRecord columns{0, 0, {0.3, 0.4, 0.8, 0.9}};
  Command(10, &columns);
  EXPECT_EQ(0.4, pane->Results()->Fractions()[1]);
  WriteFile(dir / "r.prx", "Bericht\n");
  ResultReportRecord report{Win(dir / "r.prx"), nullptr};
  Command(7, &report);
  EXPECT_EQ(CErgebnissView::Mode::Report, pane->Results()->GetMode());
  for (UINT unknown : {6u, 8u, 14u, 99u}) EXPECT_EQ(0, Command(unknown, &errors));
}

// The help tab enables both browser buttons; another tab disables them.
TEST_F(PaneTest, HelpTabEnablesTheBrowserButtons) {
  Start(kHtOutputProtocol | kHtOutputHelp, 0);
  CReittabCtrl& tabs = pane->Tabs();
  EXPECT_FALSE(tabs.Back().IsWindowEnabled());
  EXPECT_FALSE(tabs.Forward().IsWindowEnabled());
  EXPECT_EQ(27, tabs.Back().GetStdImage());
  EXPECT_EQ(28, tabs.Forward().GetStdImage());
  tabs.SetActiveTab(1);
  EXPECT_TRUE(tabs.Back().IsWindowEnabled());
  EXPECT_TRUE(tabs.Forward().IsWindowEnabled());
  // The buttons drive the help page's browser.
  WriteFile(dir / "a.htm", "<title>A</title>");
  WriteFile(dir / "b.htm", "<title>B</title>");
  pane->Help()->Navigate2(L"file://" + Win(dir / "a.htm"));
  pane->Help()->Navigate2(L"file://" + Win(dir / "b.htm"));
  tabs.Back().Click();
  EXPECT_EQ(CString(L"A"), pane->Help()->GetLocationName());
  tabs.Forward().Click();
  EXPECT_EQ(CString(L"B"), pane->Help()->GetLocationName());
  tabs.SetActiveTab(0);
  EXPECT_FALSE(tabs.Back().IsWindowEnabled());
  EXPECT_FALSE(tabs.Forward().IsWindowEnabled());
}

// Remarks are bound to the element, to the project for the project's own
// element types, or to a module data node; a typed remark is saved at the
// next binding and marks the project modified.
TEST_F(PaneTest, RemarksBoundAndSaved) {
  Start(kHtOutputRemarks, 0);
  CBemerkungView& view = *pane->Remarks();
  EXPECT_FALSE(view.IsBound());
  CProElement* storey = project->GetBuildingRoot().AddChild(3, L"EG");
  CProElement* other = project->GetBuildingRoot().AddChild(3, L"OG");
  CProElement* standIn = project->GetBuildingRoot().AddChild(4500, L"Projektdaten");
  htSetRemark(other, L"alt");
  htAddModuleData(other, 64).remark = L"vom Modul";
  view.Bind(storey, 16);
  EXPECT_TRUE(view.IsBound());
  EXPECT_EQ(storey, view.BoundObject());
  EXPECT_FALSE(view.Box().IsWindowVisible());
  // A click opens the empty box; typed text is saved at the next binding.
  view.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(view.Box().IsWindowVisible());
  s->app.Document()->SetModifiedFlag(FALSE);
  view.Box().SetWindowText(L"Neue\r\nBemerkung");
  view.Box().SetModify(TRUE);
  view.Bind(other, 16);
  EXPECT_EQ(CString(L"Neue\r\nBemerkung"), htGetRemark(storey));
  EXPECT_TRUE(s->app.Document()->IsModified());
  CString shown;
  view.Box().GetWindowText(shown);
  EXPECT_EQ(CString(L"alt"), shown);
  // The module's data node has its own remark.
  view.Bind(other, 64);
  view.Box().GetWindowText(shown);
  EXPECT_EQ(CString(L"vom Modul"), shown);
  view.Box().SetWindowText(L"geändert");
  view.Box().SetModify(TRUE);
  view.Bind(nullptr, 16);
  EXPECT_EQ(CString(L"geändert"), htGetModuleData(other, 64)->remark);
  EXPECT_EQ(CString(L"alt"), htGetRemark(other));
  EXPECT_EQ(&project->Root(), view.BoundObject());
  // A stand-in type binds the project; an unmodified box saves nothing.
  view.Bind(standIn, 16);
  EXPECT_EQ(&project->Root(), view.BoundObject());
  s->app.Document()->SetModifiedFlag(FALSE);
  view.Bind(storey, 16);
  EXPECT_FALSE(s->app.Document()->IsModified());
  // A long remark with control characters is kept as typed.
  CString longText;
  for (int i = 0; i < 30000; ++i) longText += static_cast<wchar_t>(i % 40 == 0 ? L'\t' : L'a' + i % 26);
  view.Box().SetWindowText(longText);
  view.Box().SetModify(TRUE);
  view.Bind(other, 16);
  EXPECT_EQ(longText, htGetRemark(storey));
}

// A view switch binds the remarks to the element shown.
TEST_F(PaneTest, SwitchBindsTheRemarks) {
  Start(kHtOutputRemarks, 0);
  CProElement* storey = project->GetBuildingRoot().AddChild(3, L"EG");
  f->ModuleTabs().ShowView(RUNTIME_CLASS(CNoView), storey);
  EXPECT_EQ(storey, pane->Remarks()->BoundObject());
}

}  // namespace
}  // namespace desktest
