// The consumer's flushing page, scripted: design flush volumes that stay design volumes, typed and
// chosen volumes stored as entered, the usage time from the volume and the cold design flow, Reset,
// the route end kind and the uncaptured network.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <afx/path.h>
#include <afx/ui/driver.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetTecManager.h>

#include "StubCadWrapper.h"
#include "DemandNetwork.h"
#include "netcommon/CadInterface.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "dialogs/demand/VerbraucherDlg.h"
#include "netmodel/TwVerbraucher.h"
#include "potablenet/TypeCodes.h"

namespace {

using SpPage = CVerbraucherSpEinstDlg;
using SpHost = CVerbraucherMainDlg;

CString SpText(CWnd& host, UINT id) {
  CString s;
  dynamic_cast<SpHost&>(host).flushPage().GetDlgItemText(static_cast<int>(id), s);
  return s;
}
bool SpVisible(CWnd& host, UINT id) {
  return dynamic_cast<SpHost&>(host).flushPage().GetDlgItem(static_cast<int>(id))->IsWindowVisible() != FALSE;
}

class ConsumerFlushDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() / ("potablenet_flushdlg_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir / "support");
    // 0.07 l/s cold and hot design flows.
    std::ofstream(m_dir / "support" / "1988.tec") << "#HER Test\n"
                                                     "#NUM 1\n#BEZ Waschtisch\n#TYP Verbraucher\n#STP WT\n#BLK V_*\n"
                                                     "#BDN 15\n#QKW 0.07\n#QWW 0.07\n#PMN 1000\n#END\n";
    vxNetTecManager::Setup setup;
    setup.supportFolder = AfxWindowsPath((m_dir / "support").string() + "/");
    setup.dataFolder = AfxWindowsPath((m_dir / "data").string() + "/");
    setup.netCode = L"TW";
    setup.typeFromName = GetBauteilTypeFromName;
    SetTecManager(std::make_unique<vxNetTecManager>(setup));
    c = std::make_unique<TwVerbraucher>(L"1A");
    c->setTecData(GetTecManager()->findTecDataInFile(L"1988", L"1"));
    c->anschluesseKalt = 1;
    c->anschluesseWarm = 1;
  }
  void TearDown() override {
    c.reset();
    SetTecManager(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  INT_PTR run() {
    CVerbraucherMainDlg dlg(nullptr, *c);
    const INT_PTR result = dlg.DoModal();
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    return result;
  }

  std::filesystem::path m_dir;
  std::unique_ptr<TwVerbraucher> c;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope{driver};
};

}  // namespace

// A flushing device (kind 2) opened and accepted: a design volume is shown as such and stays a design
// volume (negative), an entered one stays entered, none stays none.
TEST_F(ConsumerFlushDialogTest, VolumesLeftAloneKeepTheirKind) {
  struct Case {
    float held;
    const wchar_t* shownPart;
  };
  const Case cases[] = {{-12.5f, L"Auslegung <12.5"}, {8.0f, L"8.0"}, {0.0f, L"0.0"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.held);
    c->spuelart = 2;
    c->spuelmengeKalt = k.held;
    c->spuelmengeWarm = k.held;
    CString shown;
    driver.ExpectDialog(SpHost::IDD)
        .Choose(SpHost::IDC_TAB, 1)
        .Do([&](CWnd& dlg) { shown = SpText(dlg, SpPage::IDC_FLUSH_COLD); })
        .Press(IDOK);
    ASSERT_EQ(IDOK, run());
    EXPECT_GE(shown.Find(k.shownPart), 0) << shown.GetString();
    EXPECT_FLOAT_EQ(k.held, c->spuelmengeKalt);
    EXPECT_FLOAT_EQ(k.held, c->spuelmengeWarm);
    EXPECT_EQ(2, c->spuelart);
  }
}

// Typed into the combo: a design text is read back negative and stays a design volume; a number is
// an entered volume. Reset clears both volumes.
TEST_F(ConsumerFlushDialogTest, TypedVolumesAndReset) {
  c->spuelart = 3;
  c->spuelmengeKalt = 8.0f;
  c->spuelmengeWarm = 8.0f;
  driver.ExpectDialog(SpHost::IDD)
      .Choose(SpHost::IDC_TAB, 1)
      .SetText(SpPage::IDC_FLUSH_COLD, L"Auslegung <12.5>")
      .SetText(SpPage::IDC_FLUSH_HOT, L"6")
      .Press(IDOK);
  ASSERT_EQ(IDOK, run());
  EXPECT_FLOAT_EQ(-12.5f, c->spuelmengeKalt);
  EXPECT_FLOAT_EQ(6.0f, c->spuelmengeWarm);

  bool resetShown = false;
  driver.ExpectDialog(SpHost::IDD)
      .Choose(SpHost::IDC_TAB, 1)
      .Do([&](CWnd& dlg) { resetShown = SpVisible(dlg, SpPage::IDC_RESET); })
      .Press(SpPage::IDC_RESET)
      .Press(IDOK);
  ASSERT_EQ(IDOK, run());
  EXPECT_TRUE(resetShown);
  EXPECT_FLOAT_EQ(0.0f, c->spuelmengeKalt);
  EXPECT_FLOAT_EQ(0.0f, c->spuelmengeWarm);

  // Not a flushing device: Reset changes nothing.
  CVerbraucherSpuelEinstellung v;
  v.spuelart = 1;
  v.volumen[0] = 5.0f;
  v.reset();
  EXPECT_FLOAT_EQ(5.0f, v.volumen[0]);
}

// An entered flush volume is bold, a design volume normal; a right-click on a litre unit or the
// time unit offers the unit menu; Escape in a field hands the focus to the host.
TEST_F(ConsumerFlushDialogTest, BoldEnteredVolumesUnitMenusAndEscape) {
  c->spuelart = 3;
  c->spuelmengeKalt = 8.0f;
  c->spuelmengeWarm = -4.0f;
  bool bold[2] = {false, true};
  bool hostFocused = false;
  const auto isBold = [](CWnd& host, UINT id) {
    LOGFONT lf{};
    CFont* font = dynamic_cast<SpHost&>(host).flushPage().GetDlgItem(static_cast<int>(id))->GetFont();
    return font && font->GetLogFont(&lf) && lf.lfWeight == FW_BOLD;
  };
  driver.ExpectDialog(SpHost::IDD)
      .Choose(SpHost::IDC_TAB, 1)
      .Do([&](CWnd& host) {
        bold[0] = isBold(host, SpPage::IDC_FLUSH_COLD);
        bold[1] = isBold(host, SpPage::IDC_FLUSH_HOT);
      })
      .RightClick(SpPage::IDC_FLUSH_COLD_UNIT)
      .DismissMenu()
      .RightClick(SpPage::IDC_TIME_UNIT)
      .DismissMenu()
      .Do([&](CWnd& host) {
        CWnd& page = dynamic_cast<SpHost&>(host).flushPage();
        page.GetDlgItem(SpPage::IDC_VOLUME)->SetFocus();
        MSG msg{};
        msg.hwnd = page.GetDlgItem(SpPage::IDC_VOLUME)->GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_ESCAPE;
        EXPECT_TRUE(page.PreTranslateMessage(&msg));
        hostFocused = CWnd::GetFocus() == page.GetParent();
      })
      .Press(IDCANCEL);
  ASSERT_EQ(IDCANCEL, run());
  EXPECT_TRUE(bold[0]);
  EXPECT_FALSE(bold[1]);
  EXPECT_TRUE(hostFocused);
}

// Cistern flushing: the list offers the design value (the 3 l cistern for none) and the cistern
// sizes; choosing 6 l stores an entered 6 l. A kind-4 consumer is written back as kind 0.
TEST_F(ConsumerFlushDialogTest, CisternSizesAndKindFour) {
  c->spuelart = 1;
  c->spuelmengeKalt = 0.0f;
  CString first;
  driver.ExpectDialog(SpHost::IDD)
      .Choose(SpHost::IDC_TAB, 1)
      .Do([&](CWnd& dlg) {
        auto* combo =
            static_cast<CComboBox*>(dynamic_cast<SpHost&>(dlg).flushPage().GetDlgItem(SpPage::IDC_FLUSH_COLD));
        combo->GetLBText(0, first);
      })
      .Choose(SpPage::IDC_FLUSH_COLD, 4)  // design, 3, 4, 5, 6
      .Press(IDOK);
  ASSERT_EQ(IDOK, run());
  EXPECT_GE(first.Find(L"Auslegung <3"), 0) << first.GetString();
  EXPECT_FLOAT_EQ(6.0f, c->spuelmengeKalt);

  c->spuelart = 4;
  driver.ExpectDialog(SpHost::IDD).Press(IDOK);
  ASSERT_EQ(IDOK, run());
  EXPECT_EQ(0, c->spuelart);
}

// The usage time is the volume over the cold design flow: 6 l at 0.07 l/s are 85.7 s; 35 s typed give
// 35 × 0.07 = 2.45 l.
TEST_F(ConsumerFlushDialogTest, UsageTimeFromTheColdDesignFlow) {
  c->spuelart = 0;
  c->spuelmenge = 6.0f;
  CString time;
  driver.ExpectDialog(SpHost::IDD)
      .Choose(SpHost::IDC_TAB, 1)
      .Do([&](CWnd& dlg) { time = SpText(dlg, SpPage::IDC_TIME); })
      .SetText(SpPage::IDC_TIME, L"35")
      .Do([](CWnd& dlg) { dynamic_cast<SpHost&>(dlg).flushPage().GetDlgItem(SpPage::IDC_FREQUENCY)->SetFocus(); })
      .Press(IDOK);
  ASSERT_EQ(IDOK, run());
  EXPECT_NEAR(6.0 / 0.07, _wtof(time), 0.1) << time.GetString();
  EXPECT_NEAR(2.45, c->spuelmenge, 0.01);
}

// Route ends set but no sections counted: the notes say so; switching to "T-Stück" clears ends and
// counts. Choosing a component in an uncaptured network only shows the message.
TEST_F(ConsumerFlushDialogTest, RouteKindAndUncapturedNetwork) {
  c->spuelart = 2;
  c->spuelung.bisArt = 2;
  c->spuelung.bisKalt = L"A1";
  c->spuelung.bisWarm = L"B2";
  c->spuelung.anzahlKalt = c->spuelung.anzahlWarm = -1;
  CString notes;
  driver.ExpectDialog(SpHost::IDD)
      .Choose(SpHost::IDC_TAB, 1)
      .Do([&](CWnd& dlg) { notes = SpText(dlg, SpPage::IDC_NOTES); })
      .Press(SpPage::IDC_CHOOSE)
      .Answer(IDOK, L"Das Netz ist noch nicht erfasst")
      .Press(SpPage::IDC_ROUTE_TEE)
      .Press(IDOK);
  ASSERT_EQ(IDOK, run());
  EXPECT_GE(notes.Find(L"Es konnten keine Teilstrecken erfasst werden."), 0) << notes.GetString();
  EXPECT_EQ(1, c->spuelung.bisArt);
  EXPECT_TRUE(c->spuelung.bisKalt.IsEmpty());
  EXPECT_TRUE(c->spuelung.bisWarm.IsEmpty());
  EXPECT_EQ(0, c->spuelung.anzahlKalt);
  EXPECT_EQ(0, c->spuelung.anzahlWarm);
}

// ---- the flush route's sections

namespace {

class FlushRouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleaseModuleData();
    ASSERT_TRUE(CreateModuleObjects());
    n = std::make_unique<DemandNetwork>();
  }
  void TearDown() override {
    n.reset();
    ReleaseModuleData();
  }
  std::unique_ptr<DemandNetwork> n;
};

}  // namespace

// Riser s1 (pipe, tee t, pipe), branch s2 (pipe, valve v, pipe, consumer): up to the valve one
// section, up to the tee both, and a pipe met twice in one section counts its section once; an end
// the flow path does not hold and no flow path give -1; the tapping point itself gives its own
// section.
TEST_F(FlushRouteTest, SectionsUpToTheEnd) {
  TestPart* p1 = n->pipe();
  TestPart* t = n->part(105);
  TestPart* p2 = n->pipe();
  TestPart* p3 = n->pipe();
  TestPart* v = n->part(BT_ABSPERRVENTIL);
  TestPart* p4 = n->pipe();
  TwVerbraucher* c = n->consumer(L"C", 0, 0.1, 0.0);
  TestPart* elsewhere = n->pipe();
  vxNetTeilstrecke* s1 = n->section(1, {p1, t, p2});
  vxNetTeilstrecke* s2 = n->section(1, {p3, v, p4, c});
  n->section(1, {elsewhere});
  s1->setNumber(1);
  s2->setNumber(2);
  vxNetFliessweg* path = n->path(1, {s1, s2});
  struct Case {
    const vxNetFliessweg* path;
    const vxNetBauteil* end;
    int count;
    std::vector<vxNetTeilstrecke*> route;
  };
  const Case cases[] = {{path, v, 1, {s2}}, {path, t, 2, {s2, s1}},    {path, p1, 2, {s2, s1}},
                        {path, c, 1, {s2}}, {path, elsewhere, -1, {}}, {nullptr, v, -1, {}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.count);
    std::vector<vxNetTeilstrecke*> route;
    EXPECT_EQ(k.count, CollectSpuelTeilstrecken(k.path, k.end, route));
    EXPECT_EQ(k.route, route);
  }
}

// A consumer behind a wall plate: the plate before it is its end, its identifier the consumer's; a
// shut-off valve is its own end for the medium whose path holds it; another element (a tee) sets
// nothing.
// Up to the plate the route is the consumer's own section.
TEST_F(FlushRouteTest, RouteEndsOfAPickedElement) {
  TestPart* p1 = n->pipe();
  TestPart* v = n->part(BT_ABSPERRVENTIL);
  TestPart* plate = n->part(BT_DOSE);
  TestPart* p2 = n->pipe();
  TwVerbraucher* c = n->consumer(L"C7", 0, 0.1, 0.0);
  vxNetTeilstrecke* s1 = n->section(1, {p1, v, plate});
  vxNetTeilstrecke* s2 = n->section(1, {p2, c});
  s1->setNumber(1);
  s2->setNumber(2);
  vxNetFliessweg* cold = n->path(1, {s1, s2});

  CString ids[2];
  vxNetBauteil* ends[2] = {nullptr, nullptr};
  SpuelEndenVon(c, ids, ends);
  EXPECT_EQ(CString(L"C7"), ids[0]);
  EXPECT_EQ(plate, ends[0]);
  EXPECT_TRUE(ids[1].IsEmpty());
  EXPECT_EQ(nullptr, ends[1]);
  std::vector<vxNetTeilstrecke*> route;
  EXPECT_EQ(1, CollectSpuelTeilstrecken(cold, ends[0], route));
  EXPECT_EQ(std::vector<vxNetTeilstrecke*>{s2}, route);

  CString valveIds[2];
  vxNetBauteil* valveEnds[2] = {nullptr, nullptr};
  SpuelEndenVon(v, valveIds, valveEnds);
  EXPECT_EQ(v, valveEnds[0]);
  EXPECT_EQ(v->getId(), valveIds[0]);
  EXPECT_EQ(nullptr, valveEnds[1]);

  CString otherIds[2];
  vxNetBauteil* otherEnds[2] = {nullptr, nullptr};
  SpuelEndenVon(n->part(105), otherIds, otherEnds);
  EXPECT_TRUE(otherIds[0].IsEmpty());
  EXPECT_EQ(nullptr, otherEnds[0]);
}

namespace {

// Picks the handles in turn (then cancels), each on the layer "Fremd".
class FlushPickHost : public StubCadWrapper {
 public:
  std::vector<CString> picks;
  std::vector<CString> prompts;
  bool pickObject(const CString& prompt, CString& handle) override {
    prompts.push_back(prompt);
    if (picks.empty()) return false;
    handle = picks.front();
    picks.erase(picks.begin());
    return true;
  }
  CString getObjectLayer(const CString&) override { return L"Fremd"; }
};

}  // namespace

// In a captured network an element on no network layer is refused with the layer's name and the
// pick repeats; the cancelled pick leaves no route ends and no counts.
TEST_F(ConsumerFlushDialogTest, PickOutsideTheNetworkLayers) {
  ReleaseModuleData();
  ASSERT_TRUE(CreateModuleObjects());
  GetModuleSettings()->networkState = 2;
  FlushPickHost host;
  host.picks = {L"2F"};
  CADWrapper* before = CadInterface::Get();
  CadInterface::Set(&host);
  c->spuelart = 2;
  c->spuelung.bisArt = 2;
  c->spuelung.bisKalt = L"A1";
  c->spuelung.anzahlKalt = 3;
  driver.ExpectDialog(SpHost::IDD)
      .Choose(SpHost::IDC_TAB, 1)
      .Press(SpPage::IDC_CHOOSE)
      .Answer(IDOK, L"Element liegt auf keinem zulässigen Layer!\nFremd")
      .Press(IDOK);
  const INT_PTR result = run();
  CadInterface::Set(before);
  ReleaseModuleData();
  ASSERT_EQ(IDOK, result);
  ASSERT_EQ(2u, host.prompts.size());
  EXPECT_EQ(CString(L"Bauteil/ Teilstrecke wählen"), host.prompts[0]);
  EXPECT_TRUE(c->spuelung.bisKalt.IsEmpty());
  EXPECT_EQ(0, c->spuelung.anzahlKalt);
}

// A picked pipe ends its own medium's route; the other medium's section is picked with the prompt
// of that medium ("kalte Teilstrecke wählen" for a hot pipe, "warme ..." for a cold one), unless
// its identifier is set. A pipe on no flow path sets nothing and asks nothing.
TEST_F(FlushRouteTest, PickedPipeAndTheOtherMediumsSection) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  ASSERT_NE(nullptr, pool);
  auto* coldPipe = new TestPart(BT_ROHR, L"K1");
  auto* hotPipe = new TestPart(BT_ROHR, L"W1");
  auto* loose = new TestPart(BT_ROHR, L"L1");
  for (TestPart* p : {coldPipe, hotPipe, loose}) pool->addBauteil(p);
  TwVerbraucher* c = n->consumer(L"C", 0, 0.1, 0.1);
  vxNetTeilstrecke* sk = n->section(MEDIUM_KALT, {coldPipe});
  vxNetTeilstrecke* sc = n->section(MEDIUM_KALT, {n->pipe(), c});
  vxNetTeilstrecke* sw = n->section(MEDIUM_WARM, {hotPipe, n->pipe()});
  n->section(MEDIUM_KALT, {loose});
  n->path(1, {sk, sc});
  n->path(2, {sw});
  std::vector<CString> prompts;
  const auto pick = [&](const CString& prompt) {
    prompts.push_back(prompt);
    return CString(L"K1");
  };
  CString ids[2];
  vxNetBauteil* ends[2] = {nullptr, nullptr};
  SpuelEndenVon(hotPipe, ids, ends, pick);
  ASSERT_EQ(1u, prompts.size());
  EXPECT_EQ(CString(L"kalte Teilstrecke wählen"), prompts[0]);
  EXPECT_EQ(CString(L"K1"), ids[0]);
  EXPECT_EQ(CString(L"W1"), ids[1]);
  EXPECT_EQ(coldPipe, ends[0]);
  EXPECT_EQ(hotPipe, ends[1]);

  CString coldIds[2] = {CString(), CString(L"W1")};
  vxNetBauteil* coldEnds[2] = {nullptr, nullptr};
  SpuelEndenVon(coldPipe, coldIds, coldEnds, pick);
  EXPECT_EQ(1u, prompts.size());  // the hot identifier was set
  EXPECT_EQ(CString(L"K1"), coldIds[0]);
  EXPECT_EQ(coldPipe, coldEnds[0]);
  EXPECT_EQ(hotPipe, coldEnds[1]);

  CString none[2];
  vxNetBauteil* noEnds[2] = {nullptr, nullptr};
  SpuelEndenVon(loose, none, noEnds, pick);
  EXPECT_EQ(1u, prompts.size());
  EXPECT_TRUE(none[0].IsEmpty() && none[1].IsEmpty());
  EXPECT_EQ(nullptr, noEnds[0]);
}

// A consumer fed cold through a wall plate on a flow path that ends at the plate, and hot directly:
// the cold route comes from the path holding the plate (up to the valve v: the plate's section,
// count 1), the hot one from the path ending at the consumer (it misses v: -1). The path of a medium
// met again through another connection is not collected twice.
TEST_F(FlushRouteTest, WallPlateConnectionsCountFromTheConsumer) {
  TestPart* v = n->part(BT_ABSPERRVENTIL);
  TestPart* plate = n->part(BT_DOSE);
  TestPart* hot = n->pipe();
  TwVerbraucher* c = n->consumer(L"C", 0, 0.1, 0.1);
  vxNetTeilstrecke* s1 = n->section(MEDIUM_KALT, {n->pipe(), v, n->pipe(), plate});
  vxNetTeilstrecke* s2 = n->section(MEDIUM_WARM, {n->pipe(), hot, c});
  n->path(1, {s1});
  n->path(2, {s2});
  for (int i = 0; i < 2; ++i) c->addAnschluss(new vxNetAnschluss);
  c->setConnectedBauteil(0, plate);
  c->setConnectedBauteil(1, hot);
  vxNetBauteil* const ends[2] = {v, nullptr};
  std::vector<vxNetTeilstrecke*> route;
  int32_t counts[2] = {0, 0};
  EXPECT_TRUE(CollectVerbraucherSpuelwege(*c, ends, v, route, counts));
  EXPECT_EQ(1, counts[0]);
  EXPECT_EQ(-1, counts[1]);
  EXPECT_EQ(std::vector<vxNetTeilstrecke*>{s1}, route);
}

// The page opened on stored route ends (a consumer in the pool picked before, its plate on the cold
// path): the route is found again, so "Detailansicht" shows, and the notes name the chosen consumer
// and the flushed sections; the stored counts stay. Kind 1 names its found component.
TEST_F(FlushRouteTest, StoredEndsRebuildTheRouteAndNameTheChoice) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  ASSERT_NE(nullptr, pool);
  auto* owner = new TwVerbraucher(L"C9");
  pool->addBauteil(owner);
  TestPart* plate = n->part(BT_DOSE);
  vxNetTeilstrecke* s1 = n->section(MEDIUM_KALT, {n->pipe(), plate});
  vxNetTeilstrecke* s2 = n->section(MEDIUM_KALT, {n->pipe(), owner});
  s1->setNumber(1);
  s2->setNumber(2);
  n->path(1, {s1, s2});
  owner->spuelart = 2;
  owner->anschluesseKalt = 1;
  owner->spuelung.bisArt = 2;
  owner->spuelung.bisKalt = L"C9";
  owner->spuelung.anzahlKalt = 3;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CString notes;
  bool detail = false;
  driver.ExpectDialog(SpHost::IDD)
      .Choose(SpHost::IDC_TAB, 1)
      .Do([&](CWnd& dlg) {
        notes = SpText(dlg, SpPage::IDC_NOTES);
        detail = SpVisible(dlg, SpPage::IDC_DETAIL);
      })
      .Press(IDCANCEL);
  {
    CVerbraucherMainDlg dlg(nullptr, *owner);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
  }
  EXPECT_TRUE(detail);
  EXPECT_EQ(0, notes.Find(L"Gewählter Verbraucher: " + owner->getDisplayName() + L" Nr. ")) << notes.GetString();
  EXPECT_GE(notes.Find(L"): 3\n"), 0) << notes.GetString();
  EXPECT_EQ(3, owner->spuelung.anzahlKalt);

  owner->spuelung.bisArt = 1;
  driver.ExpectDialog(SpHost::IDD)
      .Choose(SpHost::IDC_TAB, 1)
      .Do([&](CWnd& dlg) { notes = SpText(dlg, SpPage::IDC_NOTES); })
      .Press(IDCANCEL);
  {
    CVerbraucherMainDlg dlg(nullptr, *owner);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
  }
  EXPECT_EQ(0, notes.Find(L"Ermitteltes Bauteil (")) << notes.GetString();
  EXPECT_EQ(0u, driver.Remaining()) << driver.RemainingDescription().GetString();
}
