// Context menus and the unit menu through the scripted driver; the wait
// message, help topics and image window reporting to the batch log.
#include <unistd.h>

#include "afx/ui/mouse.h"
#include "corebase/DynContextMenu.h"
#include "corebase/HelpManager.h"
#include "corebase/ImageWnd.h"
#include "corebase/Units.h"
#include "corebase/Threading.h"
#include "corebase/WaitMessage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// A window that counts the unit-change notifications it gets.
class CUnitListener : public CWnd {
 public:
  CUnitListener() { CreateEx(0, WC_STATIC, L"Listener", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0); }
  ~CUnitListener() override { DestroyWindow(); }
  int m_changes = 0;
  LPARAM m_last = 0;

 protected:
  afx_msg LRESULT OnUnitsChanged(WPARAM, LPARAM lParam) {
    ++m_changes;
    m_last = lParam;
    return 1;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUnitListener, CWnd)
ON_MESSAGE(WM_VXUNITS_CHANGED, &CUnitListener::OnUnitsChanged)
END_MESSAGE_MAP()

TEST(DynContextMenu, BuiltFromTextAnsweredThroughTheDriver) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CDynContextMenu menu(true);
  ASSERT_TRUE(
      menu.init(L"|CMD|<T|Netzteil wählen><SEPARATOR><U0|... für ein Teilnetz|><U1|... für das gesamte Netz|>"
                L"<SEPARATOR><C10000|lokale Einstellung zurücksetzen><D2|Größe <DN> ändern>",
                true, nullptr));
  EXPECT_EQ(menu.GetItemCount(), 7);
  EXPECT_STREQ(menu.GetCaption(L"U1").GetString(), L"... für das gesamte Netz");
  EXPECT_STREQ(menu.GetCaption(L"D2").GetString(), L"Größe <DN> ändern");
  EXPECT_TRUE(menu.setMenuItemState(L"C10000", MF_CHECKED, 0));
  EXPECT_TRUE(menu.GetItemState(L"C10000") & MF_CHECKED);
  EXPECT_TRUE(menu.setMenuItemState(L"T", 0, 2));
  EXPECT_FALSE(menu.setMenuItemState(L"X9", 8, 0));

  driver.ChooseMenuItem(L"... für das gesamte Netz").DismissMenu().ChooseMenuItem(L"Größe <DN> ändern");
  EXPECT_STREQ(menu.getCommandFromContextMenu(1, CPoint(-1, -1)).GetString(), L"U1");
  EXPECT_TRUE(menu.getCommandFromContextMenu(1, CPoint(10, 10)).IsEmpty());
  EXPECT_STREQ(menu.getCommandFromContextMenu(3, CPoint(10, 10)).GetString(), L"D2");
  EXPECT_EQ(driver.Remaining(), 0u);

  for (const wchar_t* bad : {L"<U0|x>", L"|CMD|U0|x", L"|CMD|<U0|x", L"|CMD|<|x>"}) {
    CDynContextMenu m;
    EXPECT_FALSE(m.init(bad, false, nullptr)) << bad;
  }
}

// A menu asked at (-1, -1) opens at the pointer (400, 300); after a choice the pointer's x from
// the menu's left edge is told: 30 where the user clicked 30 right of it, -1 after a dismissal
// or when the menu stood by another corner.
TEST(DynContextMenu, TheChoiceTellsWhereTheMenuWasClicked) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CPoint pointer;
  ::GetCursorPos(&pointer);
  ::SetCursorPos(400, 300);
  CDynContextMenu menu(true);
  ASSERT_TRUE(menu.init(L"|CMD|<A|Erster><B|Zweiter>", true, nullptr));
  driver.ChooseMenuItemAt(L"Zweiter", 30).DismissMenu().ChooseMenuItem(L"Erster").ChooseMenuItem(L"Erster");
  EXPECT_STREQ(menu.getCommandFromContextMenu(1, CPoint(-1, -1)).GetString(), L"B");
  EXPECT_EQ(menu.getChoiceOffset(), 30);
  CPoint at;
  ::GetCursorPos(&at);
  EXPECT_EQ(at, CPoint(430, 300));
  EXPECT_TRUE(menu.getCommandFromContextMenu(1, CPoint(-1, -1)).IsEmpty());
  EXPECT_EQ(menu.getChoiceOffset(), -1);
  // At a point of its own: the pointer stayed at 430.
  EXPECT_STREQ(menu.getCommandFromContextMenu(1, CPoint(410, 100)).GetString(), L"A");
  EXPECT_EQ(menu.getChoiceOffset(), 20);
  EXPECT_STREQ(menu.getCommandFromContextMenu(3, CPoint(410, 100)).GetString(), L"A");
  EXPECT_EQ(menu.getChoiceOffset(), -1);
  EXPECT_EQ(driver.Remaining(), 0u);
  ::SetCursorPos(pointer.x, pointer.y);
}

TEST(UnitsMenu, UserPicksUnitAndPrecision) {
  vxUnitSetting pressure(L"t_Menu_Pa", L"Druckverlust", 19001, 19002, 0, 1);
  CUnitListener wnd;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);

  driver.ChooseMenuItem(L"bar (Bar)");
  EXPECT_TRUE(vxUnits::doVxUnitContextMenu(&pressure, &wnd, CPoint(5, 5), 1));
  EXPECT_EQ(pressure.getTargetUnit(), 19006);
  EXPECT_EQ(pressure.getPrecision(), 2);  // the standard precision of bar
  EXPECT_STREQ(vxUnits::base2TargetStringLabeled(250000.0, &pressure).GetString(), L"2.50 bar");
  EXPECT_EQ(wnd.m_changes, 1);
  EXPECT_EQ(wnd.m_last, reinterpret_cast<LPARAM>(&pressure));

  driver.ChooseMenuItem(L"0.000");
  EXPECT_TRUE(vxUnits::doVxUnitContextMenu(&pressure, &wnd, CPoint(5, 5), 1));
  EXPECT_EQ(pressure.getPrecision(), 3);
  EXPECT_STREQ(vxUnits::base2TargetString(250000.0, &pressure).GetString(), L"2.500");

  // The checked entry again, or no choice: nothing changes, no notification.
  driver.ChooseMenuItem(L"bar (Bar)").DismissMenu();
  EXPECT_FALSE(vxUnits::doVxUnitContextMenu(&pressure, &wnd, CPoint(5, 5), 1));
  EXPECT_FALSE(vxUnits::doVxUnitContextMenu(&pressure, &wnd, CPoint(5, 5), 1));
  EXPECT_EQ(wnd.m_changes, 2);
  EXPECT_EQ(driver.Remaining(), 0u);

  // A fixed setting offers no menu.
  vxUnitSetting fixed(L"t_Menu_Fixed", L"Fest", 1001, 1001, 0, 2, nullptr, nullptr, false);
  EXPECT_FALSE(vxUnits::doVxUnitContextMenu(&fixed, &wnd, CPoint(5, 5), 1));
}

class BatchLogTest : public testing::Test {
 protected:
  void SetUp() override {
    AfxSetBatchLogSink([this](const CString& line) { lines.push_back(line.GetString()); });
  }
  void TearDown() override { AfxSetBatchLogSink({}); }
  std::vector<std::wstring> lines;
};

TEST_F(BatchLogTest, WaitMessageProgressReachesTheBatchLog) {
  CWaitMessage wait;
  wait.Show(L"Teilstrecken werden erfasst...\nBitte warten", 0);
  EXPECT_TRUE(wait.IsShown());
  for (int i = 1; i <= 200; ++i) wait.SetProzent(i / 2);  // every percentage twice
  wait.SetText(L"Bauteile erfassen...");
  wait.SetRange(0, 4);
  wait.SetPos(1);
  wait.Hide();
  EXPECT_FALSE(wait.IsShown());
  const std::vector<std::wstring> expected = {L"Warten: Teilstrecken werden erfasst... Bitte warten",
                                              L"Warten: 0 %",
                                              L"Warten: 10 %",
                                              L"Warten: 20 %",
                                              L"Warten: 30 %",
                                              L"Warten: 40 %",
                                              L"Warten: 50 %",
                                              L"Warten: 60 %",
                                              L"Warten: 70 %",
                                              L"Warten: 80 %",
                                              L"Warten: 90 %",
                                              L"Warten: 100 %",
                                              L"Warten: Bauteile erfassen...",
                                              L"Warten: 100 %",
                                              L"Warten: 25 %",
                                              L"Warten: beendet"};
  EXPECT_EQ(lines, expected);
}

TEST_F(BatchLogTest, HelpTopicsAreRecordedAndLogged) {
  CHelpManager* help = CHelpManager::instance();
  help->ClearOpenedTopics();
  EXPECT_TRUE(help->OpenHelpTopic(0x1F820000));
  EXPECT_FALSE(help->OpenHelpTopic(0));
  ASSERT_EQ(help->GetOpenedTopics().size(), 1u);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], L"Hilfe: Thema 0x1F820000");
}

TEST(ImageWnd, PictureSizesFromTheirHeaders) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("vx_imagewnd_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // A PNG header of 3 x 2 pixels and a BMP header of 5 x 4 (bottom-up).
  const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                               'R',  0,   0,   0,   3,    0,    0,    0,    2, 8, 6, 0,  0,   0};
  unsigned char bmp[54] = {'B', 'M'};
  bmp[18] = 5;
  bmp[22] = 4;
  std::ofstream(dir / "logo.png", std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
  std::ofstream(dir / "Logo.bmp", std::ios::binary).write(reinterpret_cast<const char*>(bmp), sizeof bmp);
  std::ofstream(dir / "text.png") << "not a picture";

  CvxImageWnd img;
  img.SetAlignment(8);
  img.SetEraseMode(2);
  img.SetStretchMode(4);
  ASSERT_TRUE(img.LoadImage((dir.wstring() + L"/logo.png").c_str()));
  EXPECT_EQ(img.GetImageSize(), CSize(3, 2));
  ASSERT_TRUE(img.LoadImage((dir.wstring() + L"/Logo.bmp").c_str()));
  EXPECT_EQ(img.GetImageSize(), CSize(5, 4));
  EXPECT_FALSE(img.LoadImage((dir.wstring() + L"/text.png").c_str()));
  EXPECT_FALSE(img.HasImage());
  EXPECT_FALSE(img.LoadImage((dir.wstring() + L"/missing.png").c_str()));
  fs::remove_all(dir);
}

}  // namespace

namespace {
UINT PostHalf(LPVOID param) {
  auto* wait = static_cast<CWaitMessage*>(param);
  ::PostMessage(wait->GetSafeHwnd(), WM_VX_WAITPROZENT, 0, 50);
  return 0;
}
}  // namespace

TEST(WaitMessageThreads, ProgressPostedFromJobsIsShownOnTheWaitingThread) {
  CWaitMessage wait;
  wait.Show(L"Suchen", 0);
  // A thread only posts; the percentage changes when this thread delivers.
  std::thread worker(PostHalf, &wait);
  worker.join();
  EXPECT_EQ(wait.GetProzent(), 0);
  AfxPumpWaitingMessages();
  EXPECT_EQ(wait.GetProzent(), 50);
  // Parallel jobs in mode 2: delivered before doParallelJobs returns.
  wait.SetProzent(0);
  EXPECT_EQ(vxThreading::doParallelJobs(PostHalf, &wait, 8, 2), 8);
  EXPECT_EQ(wait.GetProzent(), 50);
  wait.Hide();
}
