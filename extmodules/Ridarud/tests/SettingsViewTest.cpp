// The project settings and print options views on the project data.
#include <memory>
#include <string>

#include "Ridarud/RidarudViews.h"
#include "RidarudTestSupport.h"
#include "afx/ui/driver.h"
#include "calcbase/ModuleNavigation.h"

namespace {

// Drives the views as a user would: a test builds a project, opens a real view as a child of the
// frame window, changes a control, sends the matching notification and then compares the project
// data and the walls. Message boxes are answered by a scripted driver, which has to be installed
// before the notification goes out. The scope is a fixture member, so it is set up before SetUp()
// and undone after TearDown() has destroyed the frame. The last test opens no window and compares
// the view registrations only.
class RidarudSettingsViews : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_main.Create(nullptr, L"Haupt", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 700))); }
  void TearDown() override { m_main.DestroyWindow(); }
  // The view belongs to the test; destroying its window does not delete it.
  template <class View>
  std::unique_ptr<View> open() {
    auto view = std::make_unique<View>();
    EXPECT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &m_main, 4711, nullptr));
    return view;
  }
  // Setting a text or a check mark from code does not raise the notification a user's action
  // would, so it is sent by hand, packed as a control packs it: id and code in one parameter, the
  // window handle in the other. SendMessage returns after the view has handled it, so results can
  // be checked at once.
  static void send(CWnd* view, UINT id, UINT code) {
    CWnd* control = view->GetDlgItem(static_cast<int>(id));
    ASSERT_NE(control, nullptr) << id;
    view->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
  }
  CFrameWnd m_main;
  RidarudScope scope{false};
};

TEST_F(RidarudSettingsViews, FloorBuildUpToAllWalls) {
  struct Case {
    int answer;
    const wchar_t* typed;
    double walls;  // floor build-up of the walls afterwards
    double standard;
  };
  // Yes: every wall takes 120; No: they keep 100 and only the standard
  // changes; 300 is above the limit of 250 and refused.
  const Case cases[] = {{IDYES, L"120", 120, 120}, {IDNO, L"120", 100, 120}, {0, L"300", 100, 100}};
  for (const Case& c : cases) {
    TestProject p;
    std::vector<CRidarudProElement*> walls;
    for (int n = 1; n <= 3; ++n) {
      walls.push_back(p.wall(0, n));
      walls.back()->setFussbodenaufbau(Mm(100));
    }
    // Settles what building the walls left pending, so that the marks checked below come from the
    // edit.
    htGlobalData.calcPending(false);
    auto view = open<CProjektSettingsView>();
    EXPECT_EQ(view->GetTemplateID(), static_cast<UINT>(CProjektSettingsView::IDD_QUILLON));
    CString shown;
    view->GetDlgItemText(1246, shown);
    EXPECT_EQ(shown, L"100");
    CScriptedDriver driver;
    // An answer of 0 stands for the refused entry: no question about the walls is scripted, just a
    // message closed with OK.
    if (c.answer)
      driver.Answer(c.answer, L"auf alle Vorwände");
    else
      driver.Answer(IDOK);
    CUserInteractionDriverScope scope(driver);
    view->SetDlgItemText(1246, c.typed);
    send(view.get(), 1246, EN_KILLFOCUS);
    // One message in each case, either the question or the refusal. With 300 typed, the question
    // must not follow the refusal.
    EXPECT_EQ(driver.Messages().size(), 1u) << Narrow(c.typed);
    EXPECT_EQ(p.data()->getStdFussbodenaufbau(), c.standard);
    for (CRidarudProElement* w : walls) {
      EXPECT_EQ(w->getFussbodenaufbau().getValue(), c.walls);
      // Only Yes changes the walls (100 to 120), so only there is a recalculation mark required;
      // the other cases leave the mark unchecked.
      if (c.answer == IDYES) {
        EXPECT_TRUE(w->isMarkedForRecalc());
      }
    }
    view->DestroyWindow();
  }
}

TEST_F(RidarudSettingsViews, CladdingButtonsByLine) {
  for (const bool solvane : {false, true}) {
    // Switches the flag alone; the catalogues stay those the fixture's scope loaded. The scope's
    // destructor puts the saved flag back.
    isSolvaneLine = solvane;
    TestProject p;
    auto view = open<CProjektSettingsView>();
    CString first, second;
    view->GetDlgItemText(1174, first);
    view->GetDlgItemText(1175, second);
    EXPECT_EQ(first, solvane ? L"GKV-Platte" : L"Quillon-GKFI-Verkleidung");
    EXPECT_EQ(second, solvane ? L"GKV-Platte (hochnässe.)" : L"Quillon-Aqua-KS-Verkleidung");
    CScriptedDriver driver;
    if (!solvane) driver.Answer(IDOK, L"Hydropanel-Schrauben");
    CUserInteractionDriverScope scope(driver);
    // Both buttons are set by hand, because the notification sent below does not move the check
    // mark from one to the other.
    view->CheckDlgButton(1174, BST_UNCHECKED);
    view->CheckDlgButton(1175, BST_CHECKED);
    send(view.get(), 1175, BN_CLICKED);
    EXPECT_EQ(p.data()->getVerkleidungsplatteTyp(), 1);
    EXPECT_EQ(driver.Messages().size(), solvane ? 0u : 1u);
    view->DestroyWindow();
  }
}

TEST_F(RidarudSettingsViews, PrintOptionsMarkOnlyQuantityOptions) {
  TestProject p;
  p.wall(0, 1);
  auto view = open<CDruckOptionenView>();
  // The defaults shown: form 0, short texts (1), rails in pieces (1).
  EXPECT_TRUE(view->IsDlgButtonChecked(1225));
  EXPECT_TRUE(view->IsDlgButtonChecked(1172));
  EXPECT_TRUE(view->IsDlgButtonChecked(1221));
  // In each pair the first button is the one checked at the start, the second the one to be
  // chosen.
  const std::pair<UINT, UINT> texts{1172, 1171}, rails{1221, 1222}, form{1225, 1227};
  struct Step {
    std::pair<UINT, UINT> buttons;
    bool marks;
  };
  // The steps run on one view and add up. Only the rail choice marks the wall for recalculation;
  // the text and form choices leave it unmarked.
  const Step steps[] = {{texts, false}, {form, false}, {rails, true}};
  for (const Step& s : steps) {
    htGlobalData.calcPending(false);
    // The counter is read before each step, so that exactly one update per click is required
    // whatever was counted earlier.
    const int updates = htViewUpdates();
    view->CheckDlgButton(static_cast<int>(s.buttons.first), BST_UNCHECKED);
    view->CheckDlgButton(static_cast<int>(s.buttons.second), BST_CHECKED);
    send(view.get(), s.buttons.second, BN_CLICKED);
    EXPECT_EQ(htViewUpdates(), updates + 1);
    EXPECT_EQ(dynamic_cast<CRidarudProElement*>(p.room->GetChild(0))->isMarkedForRecalc(), s.marks) << s.buttons.second;
  }
  // All three choices must have lasted to the end: texts from 1 to 0, form from 0 to 6, rails from
  // 1 to 2. The stored value does not follow from the button id, as 1227 stores 6.
  EXPECT_EQ(p.data()->getStlLangtext(), 0);
  EXPECT_EQ(p.data()->getStlListenForm(), 6);
  EXPECT_EQ(p.data()->getStlSchieneTyp(), 2);
  view->DestroyWindow();
}

TEST_F(RidarudSettingsViews, RegisteredForTheirTypes) {
  struct Case {
    int type;
    std::vector<std::string> titles;
  };
  const Case cases[] = {{kTypProjekt, {"Schnelleingabe", "Projekteinstellungen", "Druckoptionen"}},
                        {kTypGeschoss, {"Schnelleingabe", "Druckoptionen"}},
                        {kTypVorwand, {"Schnelleingabe", "Detailerfassung", "3D Ansicht", "Druckoptionen"}},
                        {1, {}}};
  // The titles are compared as whole lists, so their order counts too; type 1 must have no views
  // at all.
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (const CHtViewRegistration& v : htRegisteredViews(kRidarudModul, c.type)) got.push_back(Narrow(v.title));
    EXPECT_EQ(got, c.titles) << c.type;
  }
  const auto project = htRegisteredViews(kRidarudModul, kTypProjekt);
  // Stops the test here if the count is wrong, before the first entry is accessed.
  ASSERT_EQ(project.size(), 3u);
  EXPECT_TRUE(project[0].viewClass->IsDerivedFrom(RUNTIME_CLASS(CVxformView)));

  // The desktop's project takes them as view entries; a second adoption
  // adds nothing.
  CProjekt desk;
  htAdoptRegisteredViews(desk);
  htAdoptRegisteredViews(desk);
  for (const Case& c : cases) {
    CProEleViewParam* entry = desk.getFirstproEleViewParam(c.type, kRidarudModul);
    // A type without registered views must get no entry at all, not an entry with an empty page
    // list.
    if (c.titles.empty()) {
      EXPECT_EQ(entry, nullptr);
      continue;
    }
    ASSERT_NE(entry, nullptr) << c.type;
    std::vector<std::string> got;
    for (const CProEleSubPage& page : entry->subPages) got.push_back(Narrow(page.label));
    EXPECT_EQ(got, c.titles) << c.type;
    // The entry names no view class of its own; its titles are found on the sub-pages.
    EXPECT_EQ(entry->viewClass, nullptr);
  }
}

}  // namespace
