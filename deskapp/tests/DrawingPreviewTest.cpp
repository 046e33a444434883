// The print preview on a virtual display, as a person uses it: the window
// opens with page 1, the page forward button shows page 2, zoom enlarges,
// Escape closes it.
#include <corebase/PrintEngine.h>
#include <draw2d/CairoBackend.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "DrawingWnd.h"
#include "PreviewWnd.h"
#include "ScreenHands.h"

namespace {

xtest::VirtualDisplay& Display() {
  static xtest::VirtualDisplay display(1280, 1024);
  return display;
}

class PreviewOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Display().Ok()) GTEST_SKIP() << Display().why;
    if (!xtest::HasProgram("xdotool") || !xtest::HasProgram("xwd"))
      GTEST_SKIP() << "xdotool and xwd are not installed (scripts/setup.sh installs them)";
    draw2d::InstallBackend();
    CString why;
    m_driver = CScreenDriver::Open(CString(Display().name.c_str()), &why);
    ASSERT_TRUE(m_driver) << why.ToUtf8();
    m_scope.emplace(*m_driver);
    // The screen's drawing answers previews with the preview window.
    m_drawing.emplace(*m_driver, nullptr);
  }
  void TearDown() override {
    m_drawing.reset();
    m_scope.reset();
    m_driver.reset();
  }
  std::unique_ptr<CScreenDriver> m_driver;
  std::optional<CUserInteractionDriverScope> m_scope;
  std::optional<CScreenDrawing> m_drawing;
};

// Pages of plain colour, each filled whole: page 1 red, page 2 green, page 3 blue.
class CColourPagesView : public CPrintView {
 public:
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override {
    CPrintView::OnBeginPrinting(pDC, pInfo);
    pInfo->SetMinPage(1);
    pInfo->SetMaxPage(3);
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    pDC->FillSolidRect(CRect(-100000, -100000, 100000, 100000), colours[(pInfo->m_nCurPage - 1) % 3]);
  }
};

// A print preview on the screen opens its window with page 1; the page
// forward button shows page 2, zoom in enlarges it by 1.25, Escape closes
// the window and the job answers its three pages.
TEST_F(PreviewOnScreen, PrintPreviewShowsItsPages) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("deskpreview_" + std::to_string(::getpid()));
  xtest::Hands hands(*m_driver, Display());
  CString firstText, secondText;
  double zoom = 0;
  std::uint32_t firstColour = 0, secondColour = 0;
  hands.Start([&](xtest::Hands& h) {
    HWND wnd = h.WaitForWindow(L"Druckvorschau");
    if (!wnd) return;
    CPreviewWnd* preview = nullptr;
    const auto look = [&](CString& text, std::uint32_t& colour) {
      CPoint middle;
      h.OnUi([&] {
        preview = dynamic_cast<CPreviewWnd*>(CWnd::FromHandlePermanent(wnd));
        if (!preview) return;
        text = preview->PageText();
        CRect r;
        preview->GetClientRect(&r);
        middle = r.CenterPoint();
        middle.y += 15;  // below the button row
        preview->ClientToScreen(&middle);
      });
      std::vector<std::uint32_t> shot;
      int w = 0, ht = 0;
      if (Display().Screenshot(0, shot, w, ht) && middle.x < w && middle.y < ht)
        colour = shot[size_t(middle.y) * size_t(w) + size_t(middle.x)] & 0xFFFFFFu;
    };
    look(firstText, firstColour);
    if (!preview) return;
    h.ClickOn(wnd, CPreviewWnd::kForward);
    h.Settle();
    look(secondText, secondColour);
    h.ClickOn(wnd, CPreviewWnd::kZoomIn);
    h.OnUi([&] { zoom = preview->Zoom(); });
    h.Key("Escape");
  });
  CPrintFrame frame;
  frame.SetView(new CColourPagesView);
  frame.SetPreviewFolder(CString((folder.string() + "/").c_str()));
  const int pages = frame.StartPrinting(TRUE);
  hands.Finish();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  EXPECT_EQ(3, pages);
  EXPECT_EQ(CString(L"Seite 1 von 3"), firstText);
  EXPECT_EQ(0xFF0000u, firstColour) << std::hex << firstColour;
  EXPECT_EQ(CString(L"Seite 2 von 3"), secondText);
  EXPECT_EQ(0x00FF00u, secondColour) << std::hex << secondColour;
  EXPECT_DOUBLE_EQ(1.25, zoom);
}

}  // namespace
