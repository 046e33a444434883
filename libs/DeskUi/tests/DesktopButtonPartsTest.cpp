// The desktop button's own colour parts seen by PIL in a window picture:
// the face, the pressed face, the hot face under the pointer and the frame;
// a button without parts keeps the shared look.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "PageReaders.h"
#include "afx/ui/mouse.h"
#include "corebase/DesktopButton.h"
#include "corebase/DialogExt.h"
#include "draw2d/CairoBackend.h"

namespace {

enum : UINT { IDD_PARTS = 6450, IDC_FIRST = 6451 };

void RegisterPartsTemplates(HINSTANCE h) {
  AfxRegisterDialogTemplate(h, CDialogTemplate(IDD_PARTS, L"Parts", 200, 120));
}
AFX_UI_RESOURCES(RegisterPartsTemplates);

class DesktopButtonPartsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The look from the start: the design tests leave theirs (gradients) behind.
    DesktopButton::ResetDefaults();
    draw2d::InstallBackend();
    std::string tmpl = (std::filesystem::temp_directory_path() / "deskuipartsXXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    ::GetCursorPos(&cursor);
  }
  void TearDown() override {
    ::SetCursorPos(cursor.x, cursor.y);
    if (dlg.GetSafeHwnd()) dlg.DestroyWindow();
    DesktopButton::ResetDefaults();
    std::filesystem::remove_all(dir);
  }
  // The colours PIL finds at the points of the dialog picture, "r g b" each.
  std::vector<std::string> Colours(const std::vector<CPoint>& points) {
    const std::string png = (dir / "parts.png").string();
    CString why;
    EXPECT_TRUE(AfxSaveWindowPicture(&dlg, CString(png.c_str()), &why)) << CStringA(why).GetString();
    const std::string out = pagereaders::pixelColours(png, points);
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  CPoint At(CWnd& w, int x, int y) {
    CRect wr, dr;
    w.GetWindowRect(&wr);
    dlg.GetWindowRect(&dr);
    return CPoint(wr.left - dr.left + x, wr.top - dr.top + y);
  }

  std::filesystem::path dir;
  POINT cursor{0, 0};
  CModelessDialog dlg{IDD_PARTS};
  CDesktopButton buttons[4];
};

TEST_F(DesktopButtonPartsTest, PartsInThePicture) {
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-PIL missing";
  DesktopButton::SetColorButtonFace(RGB(200, 200, 200));
  DesktopButton::InitDefaultColors(false, 1);
  ASSERT_TRUE(dlg.Create());
  const COLORREF face = RGB(155, 155, 155), pressed = RGB(56, 193, 200), hot = RGB(254, 254, 254), frame = RGB(0, 0, 1);
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(buttons[i].Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10 + 45 * i, 10, 50 + 45 * i, 50),
                                  &dlg, IDC_FIRST + i));
    if (i == 3) break;  // the last one has no parts of its own
    buttons[i].SetGradientColor(CDesktopButton::kPartFace, face, RGB(192, 192, 192));
    buttons[i].SetGradientColor(CDesktopButton::kPartPressed, pressed, RGB(19, 156, 163));
    buttons[i].SetGradientColor(CDesktopButton::kPartHot, hot, RGB(215, 215, 215));
    buttons[i].SetColor(CDesktopButton::kPartFrame, frame);
  }
  // the single forms are part 0; colour 0 is none
  EXPECT_EQ(buttons[0].GetColor(), face);
  EXPECT_EQ(buttons[0].GetGradientColor(), RGB(192, 192, 192));
  EXPECT_EQ(buttons[0].GetGradientColor(CDesktopButton::kPartPressed), RGB(19, 156, 163));
  buttons[3].SetColor(CDesktopButton::kPartFace, 0);
  EXPECT_EQ(buttons[3].GetColor(CDesktopButton::kPartFace), CLR_INVALID);

  buttons[1].SetState(TRUE);  // held down
  CRect r;
  buttons[2].GetWindowRect(&r);
  ::SetCursorPos(r.left + 5, r.top + 5);  // the pointer over the third

  // the face's middle and a point of the top frame line of every button
  std::vector<CPoint> points;
  for (auto& b : buttons) {
    points.push_back(At(b, 20, 20));
    points.push_back(At(b, 20, 0));
  }
  // The frame line sits on the pixel edge and covers half of the top row:
  // there PIL sees the mean of frame and face. The plain button has the
  // shared look: face 200, frame 200 x 0.65 = 130, so 165 on the top row.
  auto mean = [](COLORREF a, COLORREF b) {
    return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2, (GetBValue(a) + GetBValue(b)) / 2);
  };
  const COLORREF plain = RGB(200, 200, 200);
  const std::vector<COLORREF> expected = {face, mean(face, frame), pressed, mean(pressed, frame),
                                          hot,  mean(hot, frame),  plain,   RGB(165, 165, 165)};
  const std::vector<std::string> seen = Colours(points);
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    int r = -1, g = -1, b = -1;
    ASSERT_EQ(std::sscanf(seen[i].c_str(), "%d %d %d", &r, &g, &b), 3) << seen[i];
    const int tolerance = i % 2 ? 2 : 0;  // the blend of a line is rounded
    EXPECT_NEAR(r, GetRValue(expected[i]), tolerance) << i;
    EXPECT_NEAR(g, GetGValue(expected[i]), tolerance) << i;
    EXPECT_NEAR(b, GetBValue(expected[i]), tolerance) << i;
  }

  // released and the pointer gone: the face again; a switch that is on
  // takes its pressed part
  buttons[1].SetState(FALSE);
  ::SetCursorPos(-1000, -1000);
  buttons[0].SetActAsSwitch(TRUE);
  buttons[0].SetSwitchStatus(TRUE);
  EXPECT_EQ(buttons[0].GetFaceColor(), pressed);
  EXPECT_EQ(buttons[0].GetGradientTopColor(), RGB(19, 156, 163));
  EXPECT_EQ(buttons[1].GetFaceColor(), face);
  EXPECT_EQ(buttons[2].GetFaceColor(), face);
  EXPECT_EQ(buttons[1].GetFrameColor(), frame);
}

}  // namespace
