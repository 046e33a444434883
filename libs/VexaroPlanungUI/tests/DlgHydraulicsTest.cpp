// The hydraulic-circuit dialog through the scripted driver: the kinds listed
// with and without the feature switch, the controls per kind, the result
// tree, the settings kept on every way out, the minimum size, the repeat of
// the opening control, and the picture painted through the dialog.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PageReaders.h"
#include "TestEnv.h"
#include "VexaroPlanungUI/App.h"
#include "VexaroPlanungUI/hydraulics/DlgHydraulics.h"
#include "afx/registry.h"
#include "corebase/BetaCode.h"
#include "corebase/DataTree.h"
#include "corebase/FilePath.h"
#include "corebase/RegUtil.h"

namespace {

namespace fs = std::filesystem;

// Runs CDlgHydraulics modally under a script: a test queues its steps, installs them with
// CUserInteractionDriverScope, and DoModal or Show then plays them, while lambdas look into the
// live dialog. Two pieces of state are process-wide, the registry file named by an environment
// variable and the feature switch that lists the throttle circuit. SetUp points the first to a
// fresh temporary directory and turns the second off; TearDown undoes both, so settings stored by
// one test do not reach the next.
class DlgHydraulicsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartPlanungLibrary(); }
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so this has to be a writable array.
    char tmpl[] = "/tmp/dlghydXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    const char* v = std::getenv("VX_REGISTRY_FILE");
    // Copied because setenv below may invalidate the pointer from getenv; nullopt keeps "not set"
    // apart from an empty value.
    savedRegistry = v ? std::optional<std::string>(v) : std::nullopt;
    setenv("VX_REGISTRY_FILE", (dir / "registry.vxreg").c_str(), 1);
    AfxRegistryReset();
    BetaCode::Remove(L"PAMFIRKYWOLBENTQ");
  }
  void TearDown() override {
    BetaCode::Remove(L"PAMFIRKYWOLBENTQ");
    if (savedRegistry)
      setenv("VX_REGISTRY_FILE", savedRegistry->c_str(), 1);
    else
      unsetenv("VX_REGISTRY_FILE");
    // The variable is put back before the reset, and the directory with the test's registry file
    // goes last.
    AfxRegistryReset();
    fs::remove_all(dir);
  }

  static CString Key() { return planung::DialogsRegPath() ^ L"DlgHydraulics"; }
  static int Stored(const wchar_t* name) {
    // No test expects -99, so a read that leaves v alone cannot pass for a stored 0 or 1.
    int v = -99;
    CRegUtil::GetProfileIntCurUser(Key(), name, v);
    return v;
  }
  static std::vector<int> Kinds(CDlgHydraulics& d) {
    std::vector<int> kinds;
    // The kind is the item data, not the position, as the list is not in numeric order.
    for (int i = 0; i < d.m_cmbMode.GetCount(); ++i) kinds.push_back(static_cast<int>(d.m_cmbMode.GetItemData(i)));
    return kinds;
  }
  // An unchecked cast: valid only in steps where the current window is the hydraulics dialog
  // itself.
  static CDlgHydraulics& Dlg(CWnd& w) { return static_cast<CDlgHydraulics&>(w); }

  fs::path dir;
  std::optional<std::string> savedRegistry;
};

TEST_F(DlgHydraulicsTest, ListsTheKindsWithTheThrottleCircuitOnlyBehindItsSwitch) {
  // Off has to come first, since the switch stays on once added, until TearDown removes it.
  for (bool on : {false, true}) {
    if (on) BetaCode::Add(L"PAMFIRKYWOLBENTQ");
    std::vector<int> kinds;
    CString firstName;
    CScriptedDriver script;
    script
        .Do([&](CWnd& w) {
          kinds = Kinds(Dlg(w));
          Dlg(w).m_cmbMode.GetLBText(0, firstName);
        })
        .Press(IDCANCEL);
    CUserInteractionDriverScope use(script);
    CDlgHydraulics dlg;
    dlg.DoModal();
    // Kind 6 is inserted at position 3 and moves kinds 3, 5 and 4 back by one.
    const std::vector<int> expected = on ? std::vector<int>{0, 1, 2, 6, 3, 5, 4} : std::vector<int>{0, 1, 2, 3, 5, 4};
    EXPECT_EQ(kinds, expected) << "switch " << on;
    EXPECT_EQ(firstName, CString(L"Beimischschaltung"));
  }
}

TEST_F(DlgHydraulicsTest, ControlsFollowTheKind) {
  // With the switch on all seven kinds are listed, so each can be chosen by its index.
  BetaCode::Add(L"PAMFIRKYWOLBENTQ");
  struct Case {
    int index;  // in the list with the switch on: 0, 1, 2, 6, 3, 5, 4
    int kind;
    bool valve, option;
    const wchar_t* optionText;
    const wchar_t* radio;
  } cases[] = {
      {0, 0, true, false, nullptr, L"Dreiwege-Armatur"},
      {1, 1, true, true, L"mit Drosselventil", L"Dreiwege-Armatur"},
      {2, 2, true, false, nullptr, L"Dreiwege-Armatur"},
      {3, 6, true, false, nullptr, L"Zweiwege-Armatur"},
      {4, 3, true, true, L"mit Rückflussverhinderer", L"Dreiwege-Armatur"},
      {5, 5, true, false, nullptr, L"Zweiwege-Armatur"},
      {6, 4, false, false, nullptr, L"Dreiwege-Armatur"},
  };
  for (const Case& c : cases) {
    CScriptedDriver script;
    script.Choose(CDlgHydraulics::IDC_MODE, c.index).Do([&](CWnd& w) {
      CDlgHydraulics& d = Dlg(w);
      EXPECT_EQ(d.m_picture.eHydMode, c.kind);
      // These five controls appear and disappear together; only kind 4 hides them.
      for (int id : {CDlgHydraulics::IDC_VORLAUF, CDlgHydraulics::IDC_STELLMOTOR, CDlgHydraulics::IDC_VENTIL_1,
                     CDlgHydraulics::IDC_VENTIL_2, CDlgHydraulics::IDC_VENTIL_3})
        EXPECT_EQ(d.GetDlgItem(id)->IsWindowVisible() != 0, c.valve) << "kind " << c.kind << " control " << id;
      EXPECT_EQ(d.GetDlgItem(CDlgHydraulics::IDC_RUECKFL)->IsWindowVisible() != 0, c.option) << "kind " << c.kind;
      CString text;
      // The caption matters only where the box is visible; the other kinds have a null text here.
      if (c.optionText) {
        d.GetDlgItemText(CDlgHydraulics::IDC_RUECKFL, text);
        EXPECT_EQ(text, CString(c.optionText));
      }
      // The first radio button's caption is compared for kind 4 too, although the button is hidden
      // there.
      d.GetDlgItemText(CDlgHydraulics::IDC_VENTIL_1, text);
      EXPECT_EQ(text, CString(c.radio)) << "kind " << c.kind;
    });
    script.Press(IDCANCEL);
    CUserInteractionDriverScope use(script);
    CDlgHydraulics dlg;
    dlg.DoModal();
  }
}

TEST_F(DlgHydraulicsTest, ZeichnenReturnsTheSettingsShownAndTheOptionBindsByKind) {
  // The switch is off, so indexes 0 to 3 equal the kinds. One check box serves two settings:
  // unticking it in kind 1 clears bKonstBeimDross, while bRueckflVerh is still 1 when kind 3 shows
  // the box again. The two choices by text leave kind 3 and return to it, which must not lose
  // anything.
  CScriptedDriver script;
  // Kind 1: the option box is the throttle valve of the constant admixture.
  script.Choose(CDlgHydraulics::IDC_MODE, 1)
      .Uncheck(CDlgHydraulics::IDC_RUECKFL)
      .Check(CDlgHydraulics::IDC_VENTIL_3)
      // Kind 3: the same box is the non-return valve, still ticked.
      .Choose(CDlgHydraulics::IDC_MODE, 3)
      .Uncheck(CDlgHydraulics::IDC_STELLMOTOR)
      .Do([](CWnd& w) { EXPECT_EQ(Dlg(w).m_picture.bRueckflVerh, 1); })
      .Choose(CDlgHydraulics::IDC_MODE, "Hydraulische Weiche")
      .Choose(CDlgHydraulics::IDC_MODE, "Einspritzschaltung mit Dreiwege-Armatur")
      .Press(CDlgHydraulics::IDC_ZEICHNEN);
  CUserInteractionDriverScope use(script);
  // The caller owns the returned tree, so the unique_ptr frees it.
  std::unique_ptr<CNode> node(CDlgHydraulics::Show(nullptr));
  ASSERT_TRUE(node);
  EXPECT_EQ(node->GetName(), CString(L"HydData"));
  const wchar_t* names[] = {L"eHydMode", L"eVentilType",  L"bStellmotor",
                            L"bVorlauf", L"bRueckflVerh", L"bKonstBeimDross"};
  // In the order of the names: kind 3, third valve button counted from 0, actuator unticked,
  // supply untouched at 1, non-return valve 1, throttle valve 0.
  const int values[] = {3, 2, 0, 1, 1, 0};
  // Asserted first, because the loop indexes six leaves.
  ASSERT_EQ(node->NrOfLeaves(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(node->GetLeaf(i)->GetName(), CString(names[i]));
    EXPECT_EQ(node->GetLeaf(i)->GetIntLeafValue(-1), values[i]) << CStringA(names[i]).GetString();
  }
  EXPECT_EQ(Stored(L"HydMode"), 3);
  EXPECT_EQ(Stored(L"KonstBeimDross"), 0);
}

TEST_F(DlgHydraulicsTest, EveryOtherWayOutReturnsNullAndStillKeepsTheSettings) {
  enum Way { Schliessen, Escape, CloseBox };
  for (Way way : {Schliessen, Escape, CloseBox}) {
    AfxRegistryReset();
    CScriptedDriver script;
    // Two settings are changed and the actuator is left alone; all three are looked up afterwards,
    // so an untouched value has to be stored as well.
    script.Choose(CDlgHydraulics::IDC_MODE, 2).Uncheck(CDlgHydraulics::IDC_VORLAUF);
    if (way == Schliessen) script.Press(IDCANCEL);
    if (way == Escape) script.Key(VK_ESCAPE);
    if (way == CloseBox) script.Close();
    CUserInteractionDriverScope use(script);
    std::unique_ptr<CNode> node(CDlgHydraulics::Show(nullptr));
    EXPECT_FALSE(node) << way;
    EXPECT_EQ(Stored(L"HydMode"), 2) << way;
    EXPECT_EQ(Stored(L"Vorlauf"), 0) << way;
    EXPECT_EQ(Stored(L"Stellmotor"), 1) << way;
  }
}

TEST_F(DlgHydraulicsTest, StoredSettingsAreShownAndAnUnlistedKindFallsBackToTheFirst) {
  // Without the switch the list is 0, 1, 2, 3, 5, 4, so stored kind 5 is selected at position 4.
  // Kind 6 is found at position 3 only with the switch; otherwise it falls back to position 0, as
  // does 17, which no list contains.
  struct Case {
    int stored;
    bool throttle;
    int selected;
    int kind;
  } cases[] = {{5, false, 4, 5}, {6, false, 0, 0}, {6, true, 3, 6}, {17, false, 0, 0}};
  for (const Case& c : cases) {
    if (c.throttle)
      BetaCode::Add(L"PAMFIRKYWOLBENTQ");
    else
      BetaCode::Remove(L"PAMFIRKYWOLBENTQ");
    // Written anew in each round, because closing the dialog stores the settings it shows and so
    // replaces the values of the round before.
    CRegUtil::WriteProfileIntCurUser(Key(), L"HydMode", c.stored);
    // The stored valve type counts from 0, so 1 ticks the second radio button.
    CRegUtil::WriteProfileIntCurUser(Key(), L"VentilType", 1);
    CRegUtil::WriteProfileIntCurUser(Key(), L"Rueckfl", 0);
    CScriptedDriver script;
    script.Do([&](CWnd& w) {
      CDlgHydraulics& d = Dlg(w);
      EXPECT_EQ(d.m_cmbMode.GetCurSel(), c.selected) << c.stored;
      EXPECT_EQ(d.m_picture.eHydMode, c.kind) << c.stored;
      EXPECT_EQ(d.IsDlgButtonChecked(CDlgHydraulics::IDC_VENTIL_2), BST_CHECKED);
      EXPECT_EQ(d.m_picture.bRueckflVerh, 0);
      EXPECT_EQ(d.m_picture.bKonstBeimDross, 1);  // missing: the default
    });
    script.Press(IDCANCEL);
    CUserInteractionDriverScope use(script);
    CDlgHydraulics dlg;
    dlg.DoModal();
  }
}

TEST_F(DlgHydraulicsTest, CannotShrinkBelowItsFirstSizeAndButtonsKeepToTheCorners) {
  CRect first, shrunk, grown, close, draw, client;
  CScriptedDriver script;
  script.Do([&](CWnd& w) { w.GetWindowRect(&first); })
      .Resize(200, 100)
      .Do([&](CWnd& w) { w.GetWindowRect(&shrunk); })
      .Do([&](CWnd& w) {
        // Done inside a lambda because the size depends on first, which an earlier step fills. An
        // argument to the script's own Resize would be evaluated while the script is being built,
        // before anything was measured.
        EXPECT_TRUE(AfxUser::Resize(&w, first.Width() + 300, first.Height() + 200));
        w.GetWindowRect(&grown);
        w.GetClientRect(&client);
        w.GetDlgItem(IDCANCEL)->GetWindowRect(&close);
        // Window rectangles are in screen coordinates; the distances below are measured against
        // the client area.
        w.ScreenToClient(&close);
        w.GetDlgItem(CDlgHydraulics::IDC_ZEICHNEN)->GetWindowRect(&draw);
        w.ScreenToClient(&draw);
      })
      .Press(IDCANCEL);
  CUserInteractionDriverScope use(script);
  CDlgHydraulics dlg;
  dlg.DoModal();
  // The script asked for 200 by 100, and the dialog must hold its first size instead.
  EXPECT_EQ(shrunk.Width(), first.Width());
  EXPECT_EQ(shrunk.Height(), first.Height());
  EXPECT_EQ(grown.Width(), first.Width() + 300);
  EXPECT_EQ(grown.Height(), first.Height() + 200);
  // Both buttons keep 8 pixels to their corner after growing: Close at the bottom right, the draw
  // button at the bottom left.
  EXPECT_EQ(client.right - close.right, 8);
  EXPECT_EQ(client.bottom - close.bottom, 8);
  EXPECT_EQ(draw.left - client.left, 8);
  EXPECT_EQ(client.bottom - draw.bottom, 8);
}

TEST_F(DlgHydraulicsTest, HoldingTheButtonOnAnArrowRepeatsEvery50Ms) {
  const std::string png = (dir / "dialog.png").string();
  // -2 is neither the unset opening, -1, nor a value expected below, so a step that did not run
  // shows up.
  int afterDown = -2, after50 = -2, after120 = -2, afterUp = -2;
  // Both flags start at the opposite of what is expected.
  bool hand = false, handOutside = true;
  CScriptedDriver script;
  script
      .Do([&](CWnd& w) {
        // The first paint lays out the opening control.
        CString why;
        EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &why)) << CStringA(why).GetString();
        const CHydRectF up = Dlg(w).m_picture.rcUp;
        // The centre of the arrow in client coordinates, packed the way mouse messages carry a
        // position.
        const LPARAM at = MAKELPARAM(int(up.x + up.w / 2), int(up.y + up.h / 2));
        w.SendMessage(WM_MOUSEMOVE, 0, at);
        w.SendMessage(WM_SETCURSOR, 0, 0);
        hand = Dlg(w).m_bHandCursor;
        w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        afterDown = Dlg(w).m_picture.nOpening;
      })
      .RunTimers(50)
      .Do([&](CWnd& w) { after50 = Dlg(w).m_picture.nOpening; })
      .RunTimers(70)
      .Do([&](CWnd& w) {
        after120 = Dlg(w).m_picture.nOpening;
        w.SendMessage(WM_LBUTTONUP, 0, 0);
        // Releasing the button must end the repeat at once, not at the next tick.
        EXPECT_EQ(Dlg(w).m_nTimer, 0u);
        w.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
        w.SendMessage(WM_SETCURSOR, 0, 0);
        handOutside = Dlg(w).m_bHandCursor;
      })
      .RunTimers(200)
      .Do([&](CWnd& w) { afterUp = Dlg(w).m_picture.nOpening; })
      // A kind change clears the opening.
      .Choose(CDlgHydraulics::IDC_MODE, 2)
      .Do([&](CWnd& w) { EXPECT_EQ(Dlg(w).m_picture.nOpening, -1); })
      .Press(IDCANCEL);
  CUserInteractionDriverScope use(script);
  CDlgHydraulics dlg;
  dlg.DoModal();
  EXPECT_TRUE(hand);
  EXPECT_FALSE(handOutside);
  EXPECT_EQ(afterDown, 0);  // the first click sets 0
  EXPECT_EQ(after50, 1);
  // 50 and 70 ms add up to 120 ms, which covers the ticks at 50 and 100 but not the one at 150: 0,
  // then 1, then 2.
  EXPECT_EQ(after120, 2);
  // The 200 ms after the release would have brought four more ticks had the timer gone on.
  EXPECT_EQ(afterUp, 2);
}

TEST_F(DlgHydraulicsTest, PictureOfTheDialogShowsTheCircuitInItsClientArea) {
  // The pixels are read by a Python script, so without its imaging package the test is skipped
  // rather than failed.
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-PIL missing";
  const std::string png = (dir / "dialog.png").string();
  CRect client, window;
  CPoint origin(0, 0);
  CScriptedDriver script;
  script
      .Do([&](CWnd& w) {
        w.GetClientRect(&client);
        w.GetWindowRect(&window);
        // The client origin in screen coordinates, needed later to find the client area within the
        // picture.
        w.ClientToScreen(&origin);
        CString why;
        EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &why)) << CStringA(why).GetString();
      })
      .Press(IDCANCEL);
  CUserInteractionDriverScope use(script);
  CDlgHydraulics dlg;
  dlg.DoModal();
  // Kind 0, opening unset: on the row at 10 % of the client height (from
  // the bottom) the source supply (X(40)) is hot and the return (X(60)) cold.
  const std::string script_py = (dir / "probe.py").string();
  FILE* f = std::fopen(script_py.c_str(), "w");
  std::fputs(
      "import sys\n"
      "from PIL import Image\n"
      "im = Image.open(sys.argv[1]).convert('RGB')\n"
      "y = int(sys.argv[2])\n"
      "blue = [x for x in range(im.width) if im.getpixel((x, y)) == (0, 0, 255)]\n"
      "red = [x for x in range(im.width) if im.getpixel((x, y)) == (255, 0, 0)]\n"
      "print(len(blue), len(red), (min(blue) - min(red)) if blue and red else -1)\n",
      f);
  // Closing flushes the script to disk, which has to happen before Python is started on it.
  std::fclose(f);
  std::string out;
  // The picture begins at the window's top edge, so the height above the client area is added.
  // With 30 pixels above and a client height of 400 the row is 30 + 400 - 40 = 390.
  const int row = (origin.y - window.top) + client.Height() - client.Height() / 10;
  // Error output is merged into out, so a Python failure appears in the message of the assertion
  // below.
  pagereaders::run(std::string(pagereaders::kPython) + " " + pagereaders::quote(script_py) + " " +
                       pagereaders::quote(png) + " " + std::to_string(row) + " 2>&1",
                   out);
  // Both pipes at least 3 pixels wide (a client wider than 400 pixels gives lw > 1.5) and 20 % of the width apart.
  int blue = 0, red = 0, apart = 0;
  ASSERT_EQ(std::sscanf(out.c_str(), "%d %d %d", &blue, &red, &apart), 3) << out;
  EXPECT_GE(blue, 3) << out;
  EXPECT_GE(red, 3) << out;
  // The script prints the distance between the left edges of the two colours. X(60) - X(40) is a
  // fifth of the width, 100 pixels for a client 500 wide, with 2 pixels allowed for rounding.
  EXPECT_NEAR(apart, client.Width() * 0.2, 2) << out;
}

}  // namespace
