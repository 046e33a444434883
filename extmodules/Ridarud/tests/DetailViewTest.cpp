// The detail view of a wall: its face tabs and button caption, a new element
// from its grid, the depth copy of shape 8 and refused measures.
#include <memory>
#include <string>

#include "Ridarud/RidarudViews.h"
#include "RidarudTestSupport.h"
#include "afx/ui/driver.h"
#include "calcbase/ModuleNavigation.h"
#include "gridlib/VxGridCtrl.h"

namespace {

class RidarudDetailView : public ::testing::Test {
 protected:
  void SetUp() override {
    CHtViewHost host;
    host.postCommand = [](unsigned) {};
    m_oldHost = htSetViewHost(host);
    ASSERT_TRUE(m_main.Create(nullptr, L"Haupt", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 700)));
  }
  void TearDown() override {
    if (view) view->DestroyWindow();
    view.reset();
    m_main.DestroyWindow();
    selectElement(nullptr);
    htSetViewHost(m_oldHost);
  }
  void open(CRidarudProElement* w) {
    selectElement(w);
    view = std::make_unique<CRidarudView>();
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &m_main, 4713, nullptr));
  }
  void send(UINT id, UINT code) {
    CWnd* control = view->GetDlgItem(static_cast<int>(id));
    ASSERT_NE(control, nullptr) << id;
    view->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
  }
  CTabCtrl* tabs() const { return dynamic_cast<CTabCtrl*>(view->GetDlgItem(CRidarudView::IDC_TAB)); }
  RidarudScope scope{false};
  CFrameWnd m_main;
  std::unique_ptr<CRidarudView> view;
  CHtViewHost m_oldHost;
};

TEST_F(RidarudDetailView, TabsFollowTheMountingAndTheCaptionItsMark) {
  struct Case {
    int lage;
    bool shown;
    std::string tab0, tab1;
  };
  const Case cases[] = {{1, false, "Vorderseite (1)", "-"}, {0, true, "Vorderseite (1)", "Rückseite (2)"}};
  for (const Case& c : cases) {
    TestProject p;
    CRidarudProElement* w = p.wall(0, 1);
    w->setLage(c.lage);
    TestProject::element(w, 0, 1, 0);
    TestProject::element(w, 0, 2, 1);
    TestProject::element(w, 0, 3, 1);
    w->markForRecalc();
    open(w);
    ASSERT_NE(tabs(), nullptr);
    EXPECT_EQ(tabs()->IsWindowVisible() != FALSE, c.shown) << c.lage;
    EXPECT_EQ(Narrow(tabs()->GetItemText(0)), c.tab0);
    EXPECT_EQ(Narrow(tabs()->GetItemText(1)), c.tab1);
    CString caption;
    view->GetDlgItemText(kCmdNeuBerechnen, caption);
    EXPECT_EQ(Narrow(caption), "*" + Narrow(rdText(L"Konstruktion neu berechnen")) + "*");
    // The grid lists the face of the tab.
    if (c.shown) {
      view->setSeite(1);
      EXPECT_EQ(view->getGrid()->GetRowCount(), 2);
      // F5 on the face's first row: the new element goes before element 2.
      CString why;
      view->getGrid()->ApplyUserAction(VxGridAction::Click(0, 2), &why);
      view->getGrid()->ApplyUserAction(VxGridAction::Key(VK_F5), &why);
      std::vector<int> order;
      for (CProElement* e = nextChild(w, kTypSaniElement, nullptr); e; e = nextChild(w, kTypSaniElement, e))
        order.push_back(e->GetNumber());
      EXPECT_EQ(order, (std::vector<int>{1, 4, 2, 3}));
      EXPECT_EQ(Narrow(tabs()->GetItemText(1)), "Rückseite (3)");
    }
    view->DestroyWindow();
    view.reset();
    selectElement(nullptr);
  }
}

TEST_F(RidarudDetailView, DepthCopyOfShape8AndRefusedMeasures) {
  TestProject p;
  CRidarudProElement* w = p.wall(8, 1);
  open(w);
  auto* tiefe2 = dynamic_cast<CComboBox*>(view->GetDlgItem(14219));
  ASSERT_NE(tiefe2, nullptr);
  ASSERT_GT(tiefe2->GetCount(), 1);
  tiefe2->SetCurSel(1);
  CString chosen;
  tiefe2->GetLBText(1, chosen);
  send(14219, CBN_SELCHANGE);
  EXPECT_EQ(w->getTiefe2().getValue(), std::wcstod(chosen, nullptr));
  EXPECT_EQ(w->getTiefe1().getValue(), std::wcstod(chosen, nullptr));

  // A width that is no number and a floor build-up above 250 are refused
  // with a message; the wall keeps its values.
  struct Case {
    UINT id;
    const wchar_t* text;
  };
  const double breite = w->getBreite1().getValue(), boden = w->getFussbodenaufbau().getValue();
  const Case cases[] = {{14210, L"abc"}, {14220, L"300"}, {14210, L"-5"}};
  for (const Case& c : cases) {
    CScriptedDriver driver;
    driver.Answer(IDOK);
    CUserInteractionDriverScope ds(driver);
    view->SetDlgItemText(static_cast<int>(c.id), c.text);
    EXPECT_NE(view->ExchangeData(true), 1) << Narrow(c.text);
    EXPECT_EQ(driver.Remaining(), 0u) << Narrow(c.text);
    EXPECT_EQ(w->getBreite1().getValue(), breite);
    EXPECT_EQ(w->getFussbodenaufbau().getValue(), boden);
    view->ExchangeData(false);
  }
}

}  // namespace
