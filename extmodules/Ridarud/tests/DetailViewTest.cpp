// The detail view of a wall: its face tabs and button caption, a new element
// from its grid, the depth copy of shape 8 and refused measures; the 3D
// control made at the timer, the wall-type picture, the element named by the
// framework's record, copy and paste of an element; the wall-type and
// tool-bar pictures.
#include <memory>
#include <string>

#include "Ridarud/RidarudViews.h"
#include "RidarudTestSupport.h"
#include "afx/ui/driver.h"
#include "calcbase/ModuleNavigation.h"
#include "PageReaders.h"
#include "Ridarud/WandTypBilder.h"
#include "afx/ui/clipboard.h"
#include "calcbase/FrameBars.h"
#include "calcbase/WorkBenchInfo.h"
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
  // The first timer tick after the form is shown.
  void tick() { view->SendMessage(WM_TIMER, CRidarudView::kTimerCtrl, 0); }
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
    // The caption shows the mark once the 3D control exists.
    EXPECT_EQ(view->getCtrl(), nullptr);
    tick();
    EXPECT_NE(view->getCtrl(), nullptr);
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

// The framework's record names an element: its row is selected, on the
// back face's tab when it lies there; an element of another wall changes
// nothing.
TEST_F(RidarudDetailView, RecordSelectsTheElementsRowOnItsFace) {
  TestProject p;
  CRidarudProElement* w = p.wall(0, 1);
  w->setLage(0);
  TestProject::element(w, 0, 1, 0);
  TestProject::element(w, 0, 2, 1);
  CSaniElemElex* third = TestProject::element(w, 0, 3, 1);
  CRidarudProElement* other = p.wall(0, 2);
  CSaniElemElex* foreign = TestProject::element(other, 0, 4, 0);
  open(w);
  HistoryEntry record;
  record.elementId = third->getOwner()->GetId();
  view->SendMessage(0x05A2, 0, reinterpret_cast<LPARAM>(&record));
  EXPECT_EQ(view->seite(), 1);
  EXPECT_EQ(view->getGrid()->GetSelectedRow(), 1);
  record.elementId = foreign->getOwner()->GetId();
  view->SendMessage(0x05A2, 0, reinterpret_cast<LPARAM>(&record));
  EXPECT_EQ(view->seite(), 1);
  EXPECT_EQ(view->getGrid()->GetSelectedRow(), 1);
}

// Copy writes the row's element as text; paste loads it into the element of
// the row it lands on, which keeps its number; a foreign text changes nothing.
TEST_F(RidarudDetailView, CopyAndPasteAnElementAsText) {
  const CString clipboard = AfxGetClipboardText();
  TestProject p;
  CRidarudProElement* w = p.wall(0, 1);
  CSaniElemElex* first = TestProject::element(w, 0, 1, 0);
  CSaniElemElex* second = TestProject::element(w, 1, 2, 0);
  ASSERT_NE(first->getTypName(), second->getTypName());
  open(w);
  CVxGridCtrl* grid = view->getGrid();
  CString why;
  ASSERT_TRUE(grid->ApplyUserAction(VxGridAction::Click(0, 1), &why)) << Narrow(why);
  ASSERT_TRUE(grid->ApplyUserAction(VxGridAction::Copy(), &why)) << Narrow(why);
  EXPECT_NE(AfxGetClipboardText().Find(L"Element"), -1);
  EXPECT_EQ(AfxGetClipboardText().Find(L'\n'), -1);  // one line
  ASSERT_TRUE(grid->ApplyUserAction(VxGridAction::Click(1, 1), &why)) << Narrow(why);
  ASSERT_TRUE(grid->ApplyUserAction(VxGridAction::Paste(), &why)) << Narrow(why);
  EXPECT_EQ(second->getTypName(), first->getTypName());
  EXPECT_EQ(second->getOwner()->GetNumber(), 2);
  EXPECT_TRUE(w->isMarkedForRecalc());
  const CString before = second->getTypName();
  AfxSetClipboardText(L"kein Element");
  ASSERT_TRUE(grid->ApplyUserAction(VxGridAction::Paste(), &why)) << Narrow(why);
  EXPECT_EQ(second->getTypName(), before);
  AfxSetClipboardText(clipboard);
}

// Every combination is written; PIL reads them: 120 x 150, 24-bit; the back
// face is the front mirrored; a fastened end shows its side wall, a wall
// before a solid wall the wall behind, a room-high wall reaches the ceiling.
TEST_F(RidarudDetailView, WallTypePicturesReadByPil) {
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-pil";
  TempDir tmp;
  const std::wstring folder = tmp.path.wstring();
  ASSERT_EQ(ridarudWandTypBilder(folder), 256);
  ASSERT_TRUE(ridarudToolbarBild(folder + L"/RidarudToolbar.bmp"));
  const std::string program =
      "import sys\n"
      "from PIL import Image, ImageOps\n"
      "d = sys.argv[1]\n"
      "def im(n): return Image.open(d + '/WandTyp_' + n + '.bmp')\n"
      "a = im('6_0_1_0_0_0')\n"
      "print(a.size, a.mode, a.format)\n"
      "print(ImageOps.mirror(a.convert('RGB')).tobytes() == im('6_0_1_0_0_1').convert('RGB').tobytes())\n"
      "def side(n): return sum(1 for p in im(n).convert('RGB').getdata() if p == (90, 90, 90))\n"
      "print(side('0_0_0_0_0_0'), side('0_0_1_0_0_0') > 0, side('0_0_0_1_0_0') > 0)\n"
      "print(im('0_1_0_0_0_0').convert('RGB').getpixel((10, 100)), im('0_0_0_0_0_0').convert('RGB').getpixel((10, "
      "100)))\n"
      "print(im('0_0_0_0_1_0').convert('RGB').getpixel((60, 20)), im('0_0_0_0_0_0').convert('RGB').getpixel((60, "
      "20)))\n"
      "print(Image.open(d + '/RidarudToolbar.bmp').size)\n";
  std::string out;
  ASSERT_TRUE(pagereaders::run(std::string(pagereaders::kPython) + " -c " + pagereaders::quote(program) + " " +
                                   pagereaders::quote(tmp.path.string()) + " 2>&1",
                               out))
      << out;
  EXPECT_EQ(out,
            "(120, 150) RGB BMP\nTrue\n0 True True\n(215, 215, 215) (255, 255, 255)\n"
            "(200, 220, 255) (255, 255, 255)\n(20, 20)\n");
}

// The view shows the picture of its wall from the installation root, and
// none when the file is missing; the module's tool-bar picture gives command
// 30500 its image.
TEST_F(RidarudDetailView, PictureFromTheInstallationRootAndTheToolbarImage) {
  const CString root = htGlobalData.getDataRoot();
  TempDir tmp;
  ASSERT_EQ(ridarudWandTypBilder((tmp.path / "Ridarud" / "Support").wstring()), 256);
  ASSERT_TRUE(ridarudToolbarBild((tmp.path / "Ridarud" / "Support" / "RidarudToolbar.bmp").wstring()));
  htSetDataRoot(CString((tmp.path.string() + "/").c_str()));
  CHtMainToolBar::ResetCommandImages();
  ridarudApp().loadToolbarImage();
  EXPECT_GE(CHtMainToolBar::GetCommandImage(kCmdNeueWand), 0);
  TestProject p;
  CRidarudProElement* w = p.wall(6, 1);
  w->setLinks(1);
  open(w);
  EXPECT_TRUE(view->bildFenster().HasImage());
  EXPECT_EQ(view->bildFenster().GetImageSize(), CSize(120, 150));
  EXPECT_NE(view->bildFenster().GetImagePath().Find(L"WandTyp_6_"), -1);
  htSetDataRoot(CString((tmp.path.string() + "/leer/").c_str()));
  view->ExchangeData(false);
  EXPECT_FALSE(view->bildFenster().HasImage());
  htSetDataRoot(root);
  CHtMainToolBar::ResetCommandImages();
}

}  // namespace
