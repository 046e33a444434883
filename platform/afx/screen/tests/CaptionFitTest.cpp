// Captions broken between words as labels draw them, and the caption check of dialog templates,
// measured with the face the windows are drawn with.
#include <gtest/gtest.h>

#include <afx/ui/captionfit.h>
#include <afx/ui/driver.h>
#include <afxwin.h>
#include <draw2d/CairoBackend.h>

#include "native.h"

namespace {

class CaptionFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    draw2d::InstallBackend();
    ASSERT_TRUE(dc.CreateTargetDC(afxui::ScreenMeasureTarget(), nullptr));
    base = AfxMeasureDialogBaseUnits();
    ASSERT_GT(base.cx, 0);
  }
  int Width(const wchar_t* text) { return int(dc.GetTextExtent(CString(text)).cx); }
  int Line() { return int(dc.GetTextExtent(CString(L"X")).cy); }
  // Dialog units for at least that many pixels across.
  int Units(int pixels) { return (pixels * 4 + base.cx - 1) / base.cx; }
  CDC dc;
  CSize base;
};

TEST_F(CaptionFitTest, WordBreakKeepsWordsWholeAndLinesSplit) {
  const int two = Width(L"Druckverlust der");
  struct Case {
    const wchar_t* text;
    int width;
    int lines;
    int wider;  // the width measured, when a word is wider than the room
  } cases[] = {
      {L"Druckverlust der Leitung", two + 2, 2, 0},
      {L"Druckverlust der Leitung", Width(L"Druckverlust der Leitung") + 2, 1, 0},
      {L"Druckverlust  der\nLeitung", two + Width(L" ") + 2, 2, 0},  // two spaces, one break
      {L"Hausanschlussleitung ab", Width(L"Haus"), 2, Width(L"Hausanschlussleitung")},
      {L"", 50, 1, 0},
  };
  for (const Case& c : cases) {
    CRect r(10, 0, 10 + c.width, 0);
    dc.DrawText(CString(c.text), &r, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(int(r.Height()), c.lines * Line()) << CStringA(c.text).GetString();
    if (c.wider)
      EXPECT_EQ(int(r.Width()), c.wider) << CStringA(c.text).GetString();
    else
      EXPECT_LE(int(r.Width()), c.width) << CStringA(c.text).GetString();
  }
  // Without the flag a line stays whole.
  CRect r(0, 0, two + 2, 0);
  dc.DrawText(CString(L"Druckverlust der Leitung"), &r, DT_CALCRECT);
  EXPECT_EQ(int(r.Height()), Line());
}

TEST_F(CaptionFitTest, FindsCutCaptionsAndLetsBrokenOnesPass) {
  const int name = Units(Width(L"Benutzername")) + 1;
  const int twoLines = (2 * Line() * 8 + base.cy - 1) / base.cy + 1;  // units for two lines
  const int wide = Units(Width(L"Gleichzeitigkeit")) + 4;
  CDialogTemplate t(100, L"Prüfung", 300, 200);
  t.LText(1, L"Benutzername", CRect(0, 0, name, 10))                                            // fits
      .LText(2, L"Benutzername", CRect(0, 12, name - 4, 22))                                    // cut
      .LText(3, L"Sondergebäude Gleichzeitigkeit", CRect(0, 24, wide, 24 + twoLines))           // two lines
      .LText(4, L"Sondergebäude Gleichzeitigkeit anzeigen", CRect(0, 60, wide, 60 + twoLines))  // three
      .PushButton(5, L"Sondergebäude\nGleichzeitigkeit", CRect(0, 100, wide + 2, 100 + twoLines))
      .PushButton(6, L"Standard Dämmung", CRect(0, 130, 10, 140), BS_BITMAP)  // a picture
      .PushButton(7, L"&Abbrechen", CRect(0, 150, Units(Width(L"Abbrechen") + 4) + 1, 164))
      .AutoCheckBox(8, L"Ansicht", CRect(0, 170, Units(Width(L"Ansicht")), 180));  // no room for the box
  std::vector<CString> cut = AfxCutCaptions(t);
  ASSERT_EQ(cut.size(), 3u);
  EXPECT_EQ(cut[0].Find(L"100 2: \"Benutzername\""), 0) << CStringA(cut[0]).GetString();
  EXPECT_EQ(cut[1].Find(L"100 4: "), 0) << CStringA(cut[1]).GetString();
  EXPECT_GE(cut[1].Find(L"x 3 lines of text"), 0) << CStringA(cut[1]).GetString();
  EXPECT_EQ(cut[2].Find(L"100 8: "), 0) << CStringA(cut[2]).GetString();
}

TEST_F(CaptionFitTest, CollectsTheTemplatesGivenWhileItLives) {
  CDialogTemplate first(200, L"Eins", 100, 50), second(201, L"Zwei", 100, 50);
  CDialog before(200);
  before.SetTemplate(first);
  std::vector<CDialogTemplate> seen;
  {
    CDialogTemplatesGiven given;
    CDialog a(200), b(200), c(201);
    a.SetTemplate(first);
    b.SetTemplate(first);  // the same again
    c.SetTemplate(second);
    seen = given.Templates();
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].nID, 200u);
  EXPECT_EQ(seen[1].caption, CString(L"Zwei"));
  CDialog after(201);
  after.SetTemplate(second);  // nobody collects: nothing happens
}

}  // namespace
