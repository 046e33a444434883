// The colour display of network values: the legend's texts, boxes and
// position, its painting read back from a PNG with PIL, and in the real host
// on the captured house the colouring by a small test collector, the
// messages, the colouring by key, the options in the drawing and the capture
// that clears the display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "StubCadWrapper.h"
#include "PageReaders.h"
#include "PotableHostFixture.h"
#include "afx/ui/drawbackend.h"
#include "draw2d/CairoBackend.h"
#include "corebase/Units.h"
#include "netcommon/UnitSettings.h"
#include "netframework/MaterialEintrag.h"
#include "netframework/NumericHelpers.h"
#include "netframework/model/ColorDialogs.h"
#include "netframework/model/DisplayColor.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netframework/ModuleFunctions.h"
#include "netmodel/vxNetBauteil.h"
#include "potablenet/PotableModule.h"
#include "potablenet/NetCapture.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxNetContainer.h"
#include "netframework/ChoiceMenus.h"
#include "potablenet/Standards.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/TwMaterialEintraegeDialog.h"
#include "potablenet/TwColorDataDlg.h"
#include "netmodel/SectionValues.h"
#include "dialogs/demand/SimDlg.h"
#include "netmodel/TwRohr.h"
#include "sizing/PartialFlux.h"

namespace {

// Builds a continuous entry whose scale runs from blue to red. A COLORREF keeps red in its lowest
// byte, so 0xFF0000 is blue and 0x0000FF is red. The precision of 1 is what gives the legend texts
// one decimal, as in "7.0". The key is a parameter because a test that adds a second ramp to the
// list must give it a key of its own.
SColorData Ramp(const wchar_t* key = L"CLR_TEST") {
  SColorData e;
  e.caption = L"Testwert";
  e.dataKey = key;
  e.unit = L"m/s";
  e.continuous = 1;
  e.lowColor = 0xFF0000;   // blue
  e.highColor = 0x0000FF;  // red
  e.precision = 1;
  return e;
}

// The text holds left, top, width and height, while the rectangle holds left, top, right and
// bottom: "100;50;300;400" becomes (100, 50, 100 + 300, 50 + 400). A position that shows too
// little on the 1920 by 1080 screen is moved to (20, 20) and keeps its size, so
// "-500;-500;300;400" ends at (320, 420). Too few numbers, a negative width, a letter or an empty
// text make the reading fail.
TEST(ColorLegend, StoredPositionIsCheckedAgainstTheVirtualScreen) {
  struct Case {
    const wchar_t* text;
    bool read;
    CRect rect;
  } cases[] = {
      {L"100;50;300;400", true, CRect(100, 50, 400, 450)},
      {L"-500;-500;300;400", true, CRect(20, 20, 320, 420)},   // off the screen
      {L"1910;10;300;400", true, CRect(20, 20, 320, 420)},     // only 10 pixels on it
      {L"1890;10;300;400", true, CRect(1890, 10, 2190, 410)},  // 30 pixels on it
      {L"100;50;300", false, CRect()},
      {L"100;50;-300;400", false, CRect()},
      {L"100;x;300;400", false, CRect()},
      {L"", false, CRect()},
  };
  for (const Case& c : cases) {
    // The start value equals none of the expected rectangles, so a call that answers true without
    // writing the result fails the comparison below. After a failed reading the rectangle is left
    // unchecked: these cases promise nothing about its content.
    CRect r(1, 2, 3, 4);
    EXPECT_EQ(vxColorDlg::RectFromCoordText(c.text, 1920, 1080, r), c.read) << CStringA(c.text).GetString();
    if (c.read) {
      EXPECT_EQ(r, c.rect) << CStringA(c.text).GetString();
    }
  }
}

// Takes the legend through its stages in one display: nothing, a box without value, one step, ten
// steps. The values added at one stage stay for the next, so the order of the blocks matters and
// the expected counts build on each other.
TEST(ColorLegend, TextsAndEntriesForZeroOneAndTenSteps) {
  SColorData entry = Ramp();
  CString caption, unit, maxLine, minLine;
  vxColorDlg::LegendTexts(entry, 1.25, 7.0, caption, unit, maxLine, minLine);
  EXPECT_EQ(unit, L"Einheit: m/s");
  EXPECT_EQ(maxLine, L"max. Wert: 7.0");
  // 1.25 can be held exactly in binary, so it is a true tie at one decimal; rounding to the even
  // digit gives 1.2 and not 1.3.
  EXPECT_EQ(minLine, L"min. Wert: 1.2");  // the C library's rounding of 1.25
  entry.unit.Empty();
  // A distinct entry has no scale, so its largest and smallest lines show a dash whatever numbers
  // are passed in, here 1.0 and 2.0. The emptied unit likewise becomes a dash instead of leaving
  // the line open.
  entry.continuous = 0;
  vxColorDlg::LegendTexts(entry, 1.0, 2.0, caption, unit, maxLine, minLine);
  EXPECT_EQ(unit, L"Einheit: -");
  EXPECT_EQ(maxLine, L"max. Wert: -");
  EXPECT_EQ(minLine, L"min. Wert: -");

  vxDisplayColor display;
  display.current = Ramp();
  vxColorDlg legend(nullptr, &display);
  CArray<clrInfo, const clrInfo&> entries;
  CStringArray texts;
  // With neither values nor components without value the function answers false and there is
  // nothing to paint. A single component without value is enough to change that, as the next lines
  // show.
  EXPECT_FALSE(legend.fillLegendEntries(entries, texts));  // no values: no steps
  display.addNonUsedData(nullptr, 0xA0A0A0);
  ASSERT_TRUE(legend.fillLegendEntries(entries, texts));
  ASSERT_EQ(entries.GetSize(), 1);
  EXPECT_EQ(entries[0].text, L"nicht verfügbar");
  // The texts have fixed places that both legend tests rely on: the line of the largest value is
  // at index 1 and the caption is at index 3.
  ASSERT_EQ(texts.GetSize(), 4);
  EXPECT_EQ(texts[3], L"Testwert");
  display.addDoubleData(nullptr, 4.0);
  // The same number twice gives a range of zero. A scale of ten steps would then have a step width
  // of 0, so the legend falls back to a single box for 4.0, followed by the box without value: two
  // entries.
  display.addDoubleData(nullptr, 4.0);
  ASSERT_TRUE(legend.fillLegendEntries(entries, texts));
  ASSERT_EQ(entries.GetSize(), 2);  // all values equal: one step in the high colour
  EXPECT_EQ(entries[0].color, 0x0000FFu);
  EXPECT_EQ(entries[0].text, L"4.0");
  display.addDoubleData(nullptr, 13.0);
  // NaN cannot take part in a smallest or largest value, so it goes to the components without
  // value. It must leave the range at 4 to 13, and it raises the count of that list to 2, together
  // with the one added at the start.
  display.addDoubleData(nullptr, std::numeric_limits<double>::quiet_NaN());  // counts as without value
  ASSERT_TRUE(legend.fillLegendEntries(entries, texts));
  // Ten steps and one box without value. Ten steps have nine gaps, so the step width is (13 - 4) /
  // 9 = 1 and the texts run 13.0, 12.0 and so on down to 4.0 at index 9.
  ASSERT_EQ(entries.GetSize(), 11);
  // Steps from 13 down to 4 by 1: step 3 is 10, a third of the way: red 170, blue 85.
  EXPECT_EQ(entries[0].text, L"13.0");
  EXPECT_EQ(entries[3].color, RGB(170, 0, 85));
  EXPECT_EQ(entries[3].text, L"10.0");
  EXPECT_EQ(entries[9].color, 0xFF0000u);
  EXPECT_EQ(display.getNonUsedData().GetCount(), 2);
}

// Checks how single values are gathered into classes by their text, how the classes are ordered
// and where their colours come from. A colour of 0 means that the class has none of its own and
// takes the palette colour of its place; C brings RGB(1, 2, 3) and keeps it.
TEST(ColorLegend, DistinctClassesByLargestValueWithThePaletteBeyondSixteen) {
  vxDisplayColor display;
  display.current.continuous = 0;
  display.addDiskreteData(nullptr, L"B", 2.0, 0);
  display.addDiskreteData(nullptr, L"A", 5.0, 0);
  // B was first added with 2.0. Were the later 9.0 taken over, B would come before A with its 5.0,
  // so the order A, B, C proves that the first value stays. It also leaves B and C level at 2.0,
  // which is what tests the stable order of equal values.
  display.addDiskreteData(nullptr, L"B", 9.0, 0);  // the class keeps its first value
  display.addDiskreteData(nullptr, L"C", 2.0, RGB(1, 2, 3));
  CArray<CDiskreteData*, CDiskreteData*> classes;
  display.getDistinctDiskreteData(classes);
  ASSERT_EQ(classes.GetSize(), 3);
  EXPECT_EQ(classes[0]->text, L"A");
  EXPECT_EQ(classes[1]->text, L"B");  // equal values keep their order
  EXPECT_EQ(classes[2]->text, L"C");
  vxColorDlg legend(nullptr, &display);
  CArray<clrInfo, const clrInfo&> entries;
  CStringArray texts;
  ASSERT_TRUE(legend.fillLegendEntries(entries, texts));
  // The palette goes by the place after sorting and not by the order of adding: A was added second
  // but stands first and gets red, and B gets the second colour, yellow.
  EXPECT_EQ(entries[0].color, 0x0000FFu);
  EXPECT_EQ(entries[1].color, 0x00FFFFu);
  EXPECT_EQ(entries[2].color, RGB(1, 2, 3));
  EXPECT_EQ(texts[1], L"max. Wert: -");
  for (int i = 0; i < 20; ++i) {
    CString t;
    t.Format(L"K%02d", i);
    // The values run from 0 down to -19 and lie below those of A, B and C, so the new classes line
    // up behind them. That gives 3 + 20 = 23 entries, and indices 16 to 22 lie beyond the first
    // sixteen colours.
    display.addDiskreteData(nullptr, t, -i, 0);
  }
  ASSERT_TRUE(legend.fillLegendEntries(entries, texts));
  CArray<clrInfo, const clrInfo&> again;
  // Fills a second list from the same display. Colours beyond the sixteenth place must come out
  // the same again, otherwise the legend would change its colours with each repaint and no longer
  // match the drawing.
  ASSERT_TRUE(legend.fillLegendEntries(again, texts));
  ASSERT_EQ(entries.GetSize(), 23);
  for (INT_PTR i = 16; i < 23; ++i) EXPECT_EQ(entries[i].color, again[i].color) << i;  // every repaint agrees
}

// The legend painted into a PNG: box colours and text colours read back by PIL.
class ColorLegendPicture : public ::testing::Test {
 protected:
  // Skips instead of failing where Python has no PIL, because the pictures can't be read back
  // without it. The folder name holds the process id, so test processes running at the same time
  // don't overwrite each other's pictures.
  void SetUp() override {
    if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-PIL";
    m_dir = std::filesystem::path(::testing::TempDir()) / ("colorlegend_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override {
    // GoogleTest runs TearDown after a skipped SetUp too, when the folder path is still empty. The
    // overload with an error code doesn't throw on file system errors, so a failed removal doesn't
    // fail a test.
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }

  // Paints the legend of the display; returns the client rectangle.
  CRect paint(vxDisplayColor& display, const std::string& name) {
    // The legend has to exist as a window because the layout is taken from its client rectangle.
    // The checks in this helper are EXPECT and not ASSERT, since GoogleTest's fatal checks can't
    // be used in a function that returns a value.
    vxColorDlg legend(nullptr, &display);
    EXPECT_TRUE(legend.Create(vxColorDlg::IDD, nullptr));
    // Fixes the outer size so that the layout doesn't depend on the stored position. The client
    // area may be smaller than 240 by 520, which is why the tests compute with the returned
    // rectangle and not with these numbers.
    legend.MoveWindow(0, 0, 240, 520);
    CRect client;
    legend.GetClientRect(&client);
    m_png = (m_dir / name).string();
    CDrawTarget t;
    t.kind = CDrawTargetKind::Png;
    t.path = CString(m_png.c_str());
    // The picture is as large as the client area, so one pixel of the PNG is one client unit and
    // the tests can use layout coordinates directly as pixel positions.
    t.width = client.Width();
    t.height = client.Height();
    CString why;
    CDC dc;
    dc.SetDrawBackend(draw2d::CreateBackend(t, why));
    EXPECT_NE(dc.GetDrawBackend(), nullptr) << CStringA(why).GetString();
    dc.StartDoc(L"legend");
    dc.StartPage();
    // Gives the picture a known white ground before the legend paints. The test with three boxes
    // reads a pixel below the last box and expects white there, so it depends on this fill.
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    legend.paintLegend(&dc);
    // The page and then the document are closed before the function returns, so that the picture
    // is finished before Python opens it.
    dc.EndPage();
    dc.EndDoc();
    legend.DestroyWindow();
    return client;
  }

  // "r g b" of pixels, and counts of white and black pixels inside boxes, by PIL.
  std::vector<std::string> pixels(const std::vector<std::pair<int, int>>& points) {
    std::ostringstream py;
    // The script first prints the picture's size and then one line for each point, so the result
    // of point i stands at index i + 1 of the returned lines. It is passed to Python inside double
    // quotes, so the script itself must use single quotes.
    py << "from PIL import Image; im=Image.open('" << m_png << "').convert('RGB'); print(im.size[0], im.size[1])";
    for (const auto& [x, y] : points) py << "; print(*im.getpixel((" << x << "," << y << ")))";
    std::string out;
    pagereaders::run(std::string(pagereaders::kPython) + " -c \"" + py.str() + "\"", out);
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::pair<int, int> lightAndDark(int x0, int y0, int x1, int y1) {
    std::ostringstream py;
    // Counts the pixels of the box from x0, y0 up to but not including x1, y1. A pixel is light if
    // its weakest channel is above 230 and dark if its strongest is below 40. A box colour such as
    // (99, 99, 255) is neither, with a weakest channel of 99 and a strongest of 255, so the counts
    // react to the text and not to the ground.
    py << "from PIL import Image; im=Image.open('" << m_png << "').convert('RGB'); "
       << "p=[im.getpixel((x,y)) for x in range(" << x0 << "," << x1 << ") for y in range(" << y0 << "," << y1
       << ")]; print(sum(1 for c in p if min(c)>230), sum(1 for c in p if max(c)<40))";
    std::string out;
    pagereaders::run(std::string(pagereaders::kPython) + " -c \"" + py.str() + "\"", out);
    // If Python prints nothing, both numbers stay -1. That fails the checks for more than 0 as
    // well as those for exactly 0, so a broken run can't pass as "no such pixels".
    int light = -1, dark = -1;
    std::istringstream(out) >> light >> dark;
    return {light, dark};
  }

  std::filesystem::path m_dir;
  // The picture painted last. Both reading helpers open this path, so a test has to call paint
  // first, and a second paint changes what they read.
  std::string m_png;
};

TEST_F(ColorLegendPicture, BoxesOfTenStepsAndTheBoxWithoutValue) {
  vxDisplayColor display;
  display.current = Ramp();
  // The values 0 to 9 give a step width of 9 / 9 = 1, so box i shows the value 9 - i. The
  // component without value adds the eleventh box at the bottom.
  for (int v = 0; v < 10; ++v) display.addDoubleData(nullptr, v);
  display.addNonUsedData(nullptr, 0xA0A0A0);
  const CRect client = paint(display, "steps.png");
  // The area is the client less 5 at the sides and the bottom and 80 at the
  // top; 11 boxes: a pitch of an eleventh.
  const int top = 80, height = client.Height() - 85;
  // The pitch is rounded once and then multiplied, as the expected positions require. With a
  // height of 435, for instance, 435 / 11 = 39.5 gives 40, and the middle of box 3 lies at 80 + 3
  // * 40 + 20 = 220.
  const int pitch = static_cast<int>(std::lround(height / 11.0));
  // The column 20 pixels in from the right edge is meant to hit the plain ground of a box; the
  // text stands at the left, where the next test looks for it.
  const int x = client.Width() - 20;
  const auto middle = [&](int i) { return top + i * pitch + pitch / 2; };
  const std::vector<std::string> got = pixels({{x, middle(0)}, {x, middle(3)}, {x, middle(9)}, {x, middle(10)}});
  // One line for the size and four for the points. A smaller number means that the script failed
  // or a point lay outside the picture, and the indices below would then be out of range.
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0], std::to_string(client.Width()) + " " + std::to_string(client.Height()));
  EXPECT_EQ(got[1], "255 0 0");   // 9: the high colour
  EXPECT_EQ(got[2], "170 0 85");  // 6: two thirds of the way up
  EXPECT_EQ(got[3], "0 0 255");   // 0: the low colour
  EXPECT_EQ(got[4], "160 160 160");
}

// With up to ten boxes the pitch stays at a tenth of the height, so few classes don't grow into
// huge boxes; beyond ten the height is shared out. With a height of 435, three boxes get
// lround(43.5) = 44 pixels each and twenty-five get lround(17.4) = 17.
TEST_F(ColorLegendPicture, PitchOfThreeAndTwentyFiveBoxesAndTheTextColour) {
  for (int boxes : {3, 25}) {
    vxDisplayColor display;
    display.current.continuous = 0;
    for (int i = 0; i < boxes; ++i) {
      CString t;
      t.Format(L"K%d", i);
      // The first class red 99, the second red 100; both green 99, blue 255.
      display.addDiskreteData(nullptr, t, boxes - i, i == 0 ? RGB(99, 99, 255) : i == 1 ? RGB(100, 99, 255) : 0);
    }
    const CRect client = paint(display, "classes" + std::to_string(boxes) + ".png");
    const int height = client.Height() - 85;
    // The same rule as in the legend: divide by ten up to ten boxes, by the number of boxes after
    // that. The divisor is a double because an integer division would cut off the fraction before
    // rounding.
    const int pitch = static_cast<int>(std::lround(height / (boxes > 10 ? double(boxes) : 10.0)));
    const int x = client.Width() - 20;
    const std::vector<std::string> got =
        pixels({{x, 80 + pitch / 2}, {x, 80 + (boxes - 1) * pitch + pitch / 2}, {x, 80 + boxes * pitch + pitch / 2}});
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[1], "99 99 255") << boxes;
    // The last class was added with colour 0, so it must show the palette colour of its place:
    // index 2 for three boxes and index 24 for twenty-five. The second is the case beyond the
    // first sixteen colours, compared here with the painted picture.
    const COLORREF last = GetIndexedColor(static_cast<unsigned>(boxes - 1));
    EXPECT_EQ(got[2], std::to_string(GetRValue(last)) + " " + std::to_string(GetGValue(last)) + " " +
                          std::to_string(GetBValue(last)))
        << boxes;
    // Below the last box the area stays white (3 boxes fill three tenths).
    if (boxes == 3) {
      EXPECT_EQ(got[3], "255 255 255");
    }
    // The text colour is checked with the tall boxes only, where there is room for the inset that
    // keeps the outline out of the counted area.
    if (boxes == 25) continue;
    // Text inside the first two boxes (inset from the outline): white on red 99, black on red 100.
    const auto [light0, dark0] = lightAndDark(6, 80 + 2, 60, 80 + pitch - 4);
    // The two grounds differ by a single step of red, 99 against 100, so the pair pins the exact
    // limit at which the text turns from white to black. The counts must be 0 for the opposite
    // colour, which also shows that no outline pixel got into the area.
    const auto [light1, dark1] = lightAndDark(6, 80 + pitch + 2, 60, 80 + 2 * pitch - 4);
    EXPECT_GT(light0, 0);
    EXPECT_EQ(dark0, 0);
    EXPECT_EQ(light1, 0);
    EXPECT_GT(dark1, 0);
  }
}

// ---- in the host

// A small collector: every pipe gets its position in the pool as its value,
// every other component is without a value.
class TestCollector : public vxColorDataDlg {
 public:
  // An empty key means the entry selected in the display, a given key is looked up in the list.
  // Values are cleared before the search, so a key that isn't found leaves the display without
  // values. On success the entry is copied to the display's current one, which the colouring and
  // the legend use afterwards.
  bool collectColorData(const CString& key) override {
    vxDisplayColor& display = GetDisplayColor();
    display.clearObjectData();
    SColorData* entry = key.IsEmpty() ? display.getColorData(display.selectedIndex) : display.findColorData(key);
    if (!entry) {
      ShowModuleMessageBox(L"Keine Daten gefunden!", 0x40);
      return false;
    }
    const vxNetBauteilArray& all = ModuleComponentPool()->getBauteile();
    for (INT_PTR i = 0; i < all.GetSize(); ++i) fillColorDataEntries(entry, nullptr, all[i]);
    display.current = *entry;
    return true;
  }
  void fillColorDataEntries(SColorData*, vxNetTeilstrecke*, vxNetBauteil* component) override {
    // The counter goes up after use, so the pipes get 0, 1, 2 and so on in pool order. The first
    // pipe therefore has the smallest value and the last one pipes - 1, which the colouring test
    // uses to tell which pipe must be blue and which red.
    if (component->isRohr())
      GetDisplayColor().addDoubleData(component, static_cast<double>(pipes++));
    else
      GetDisplayColor().addNonUsedData(component, 0xA0A0A0);
  }
  // Is not set back by a collection. A second run with the same object would go on counting where
  // the first ended, so a test that relies on the values starting at 0 creates a new collector.
  int pipes = 0;
};

// Runs in the host on a copied drawing root. The display is one object shared by the whole
// process, so its values, entries and options would carry over from test to test; the fixture
// therefore resets it before and after each one.
class ColorDisplayTest : public CopiedRootFixture {
 protected:
  void SetUp() override {
    CopiedRootFixture::SetUp();
    // A fatal failure in the base class only leaves the base's own SetUp. Without this query the
    // code would go on with a host that isn't ready.
    if (HasFatalFailure()) return;
    resetDisplay();
  }
  void TearDown() override {
    resetDisplay();
    CopiedRootFixture::TearDown();
  }
  // Puts back the state the tests start from: no values, no entries, the four option flags at 1
  // and no selection (-1). The test of the saved options uses different values throughout, so that
  // what it loads can't be mistaken for these.
  static void resetDisplay() {
    vxDisplayColor& d = GetDisplayColor();
    d.clearObjectData();
    d.clearColorData();
    d.zoom = d.lineWeight = d.currentInstallationOnly = d.resetColors = 1;
    d.selectedIndex = -1;
    d.netKind.Empty();
    d.current = SColorData();
  }
  bool captureInBatch() {
    // The batch driver answers for the user while the capture runs. Thanks to the scope, messages
    // of the capture don't use up answers that a test has queued in the fixture's own driver, and
    // that driver is back in place when the function returns.
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    return CaptureNetwork();
  }
  int colorOf(const vxNetBauteil* b) {
    // Stays -1 if the host writes no colour index for the component. The number is an AutoCAD
    // colour index, in which 1 is red and 5 is blue, and not an RGB value.
    int index = -1;
    cad->getColorIndex(b->getId(), index);
    return index;
  }
};

// Follows one colouring through: note the colours, collect, apply, compare, restore. Each
// component must carry its former colour index while it is coloured, since that is what the
// restoring at the end goes back to.
TEST_F(ColorDisplayTest, ColoursAreSetAndRestoredAndThePreviousColourKept) {
  ASSERT_TRUE(captureInBatch());
  vxDisplayColor& display = GetDisplayColor();
  EXPECT_EQ(display.getColorDataCount(), 0);  // the capture cleared the display
  // The entry has to be added after the capture, because the capture empties the list. The
  // selected index 0 then makes the empty key below find this entry.
  display.addColorData(Ramp());
  display.selectedIndex = 0;
  const vxNetBauteilArray& all = ModuleComponentPool()->getBauteile();
  std::vector<int> before;
  for (INT_PTR i = 0; i < all.GetSize(); ++i) before.push_back(colorOf(all[i]));
  {
    TestCollector collector;
    ASSERT_TRUE(collector.collectColorData(L""));
    // Two pipes are the least that give a smallest and a largest value that differ; with one pipe
    // the blue and the red check would be made on the same pipe and contradict each other.
    ASSERT_GE(collector.pipes, 2);
    display.applyColors();
    int gray = 0;
    // The host knows indices and not RGB values, so the grey of the components without value is
    // first translated to its nearest index by the same kind of mapping before it is compared.
    RgbToNearestAci(160, 160, 160, gray);
    int pipe = 0;
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
      if (all[i]->isRohr()) {
        if (pipe == 0) {
          EXPECT_EQ(colorOf(all[i]), 5) << "the smallest value: blue";
        }
        if (pipe == collector.pipes - 1) {
          EXPECT_EQ(colorOf(all[i]), 1) << "the largest value: red";
        }
        ++pipe;
      } else {
        EXPECT_EQ(colorOf(all[i]), gray);
      }
      EXPECT_EQ(all[i]->getPreviousColor(), before[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(display.smallest, 0.0);
    EXPECT_EQ(display.largest, collector.pipes - 1.0);
  }
  // The legend kept its place in the drawing.
  CString coord;
  // Applying the colours also stored the legend's position in the drawing. The test doesn't expect
  // particular numbers, only a text that the legend's own reader accepts on a screen of 1920 by
  // 1080.
  EXPECT_TRUE(cad->getStringVariable(kTW, L"COLOR_KOORD", coord, 1));
  CRect kept;
  EXPECT_TRUE(vxColorDlg::RectFromCoordText(coord, 1920, 1080, kept)) << CStringA(coord).GetString();
  // Restores the whole pool before comparing, so the second loop sees the final state. Restoring
  // also sets the kept colour to -1, the mark for "nothing kept", so that a later colouring notes
  // the colour afresh.
  for (INT_PTR i = 0; i < all.GetSize(); ++i) all[i]->restoreElementColor();
  for (INT_PTR i = 0; i < all.GetSize(); ++i) {
    EXPECT_EQ(colorOf(all[i]), before[static_cast<size_t>(i)]);
    EXPECT_EQ(all[i]->getPreviousColor(), -1);
  }
}

// A display by key borrows the shared display for a moment. The call passes a reset of 1 and the
// kind "Z" while the display holds 0 and an empty kind, so the checks below show that the
// arguments applied to the call alone and that the members came back unchanged.
TEST_F(ColorDisplayTest, ByKeyRestoresTheFlagsAndWithResetTheColours) {
  ASSERT_TRUE(captureInBatch());
  vxDisplayColor& display = GetDisplayColor();
  display.addColorData(Ramp());
  display.netKind = L"";
  display.zoom = 1;
  display.lineWeight = 0;
  display.currentInstallationOnly = 1;
  // Lies outside the list of one entry on purpose. The entry must be found by its key, and the odd
  // index must still be there afterwards.
  display.selectedIndex = 7;
  display.resetColors = 0;
  const vxNetBauteilArray& all = ModuleComponentPool()->getBauteile();
  std::vector<int> before;
  for (INT_PTR i = 0; i < all.GetSize(); ++i) before.push_back(colorOf(all[i]));
  TestCollector collector;
  ShowColorDataByKey(&collector, all, L"CLR_TEST", 1, L"Z");
  EXPECT_GE(collector.pipes, 2);
  // With the reset the drawing gets its colours back, but the collected values stay in the
  // display. Colours and values are thus cleared independently of each other.
  EXPECT_FALSE(display.isEmpty());
  EXPECT_EQ(display.netKind, L"");
  EXPECT_EQ(display.zoom, 1);
  EXPECT_EQ(display.lineWeight, 0);
  EXPECT_EQ(display.currentInstallationOnly, 1);
  EXPECT_EQ(display.selectedIndex, 7);
  EXPECT_EQ(display.resetColors, 0);
  for (INT_PTR i = 0; i < all.GetSize(); ++i) EXPECT_EQ(colorOf(all[i]), before[static_cast<size_t>(i)]);
  ShowColorDataByKey(nullptr, all, L"CLR_TEST", 1, L"Z");  // no collector: nothing
}

// Checks the two refusals of the colouring one after the other. The driver is given the expected
// message text first and the action follows; that no answer remains at the end proves that both
// messages came.
TEST_F(ColorDisplayTest, NoModelViewAndNoDataAreSaidAndChangeNothing) {
  ASSERT_TRUE(captureInBatch());
  vxDisplayColor& display = GetDisplayColor();
  display.current = Ramp();
  driver.Answer(IDOK, L"keine Daten zum Anzeigen");
  // The capture left no values and only the entry has been set, so this call meets an empty
  // display and takes the first refusal.
  display.applyColors();
  const vxNetBauteilArray& all = ModuleComponentPool()->getBauteile();
  // One value is needed here, otherwise the next call would again stop at the missing data and not
  // reach the question about the model view.
  display.addDoubleData(all[0], 1.0);
  StubCadWrapper stub;  // answers false to canZoom: no model view
  CADWrapper* host = CadInterface::Get();
  CadInterface::Set(&stub);
  driver.Answer(IDOK, L"Modellansicht");
  display.applyColors();
  // The real host goes back in before any check is made, because the fixture's teardown and the
  // following tests work with it. The kept colour of -1 then shows that the refused call changed
  // no component.
  CadInterface::Set(host);
  EXPECT_EQ(all[0]->getPreviousColor(), -1);
  EXPECT_EQ(driver.Remaining(), 0u);
}

// Each option gets a value that differs from the one the reset sets: 3 against -1 and 0 against 1.
// Between saving and loading the display is reset, so the numbers compared at the end can only
// come from the reopened drawing.
TEST_F(ColorDisplayTest, OptionsSurviveASavedAndReopenedDrawing) {
  vxDisplayColor& display = GetDisplayColor();
  display.selectedIndex = 3;
  display.zoom = 0;
  display.lineWeight = 0;
  display.currentInstallationOnly = 0;
  display.resetColors = 0;
  display.saveOptions(L"TW");
  ASSERT_TRUE(saveAndReopen());
  resetDisplay();
  display.loadOptions(L"TW");
  EXPECT_EQ(display.selectedIndex, 3);
  EXPECT_EQ(display.zoom, 0);
  EXPECT_EQ(display.lineWeight, 0);
  EXPECT_EQ(display.currentInstallationOnly, 0);
  EXPECT_EQ(display.resetColors, 0);
  // Variables of another prefix do not exist: the members stay.
  display.loadOptions(L"XX");
  EXPECT_EQ(display.selectedIndex, 3);
}

// Puts in both an entry and a component without value, since the list of entries and the collected
// values are cleared by separate functions and a capture has to empty both.
TEST_F(ColorDisplayTest, ACaptureClearsTheDisplay) {
  vxDisplayColor& display = GetDisplayColor();
  display.addColorData(Ramp());
  display.addNonUsedData(nullptr, 0xA0A0A0);
  ASSERT_TRUE(captureInBatch());
  EXPECT_EQ(display.getColorDataCount(), 0);
  EXPECT_TRUE(display.isEmpty());
}

}  // namespace

namespace {

// The choice dialog over the captured house: rows, the corrected choice, the
// colour buttons of a continuous entry, a chosen colour and the options.
TEST_F(ColorDisplayTest, ChoiceDialogListsEntriesAndCollectsTheChosenOne) {
  ASSERT_TRUE(captureInBatch());
  vxDisplayColor& display = GetDisplayColor();
  display.addColorData(Ramp());
  // No kind is set here, so the entry counts as distinct: the grid shows it as "diskret" and its
  // colour buttons must be disabled.
  SColorData classes;
  classes.caption = L"Rohrsystem";
  classes.dataKey = L"CLR_MATERIAL";
  display.addColorData(classes);
  SColorData hidden = Ramp(L"CLR_HIDDEN");
  hidden.caption = L"Verborgen";
  hidden.hidden = 1;
  display.addColorData(hidden);
  // Three entries give the indices 0 to 2, so 5 points at nothing. The dialog must correct this
  // when it opens; the first step checks that the display itself, and not just the grid, then
  // holds 0.
  display.selectedIndex = 5;  // outside the list: the first entry
  // Makes the dialog work on the whole network, which the window title checked below confirms with
  // "gesamtes Netz".
  display.currentInstallationOnly = 0;
  constexpr int kGrid = vxColorDataDlg::IDC_GRID;
  TestCollector dlg;
  driver
      .Do(
          [&](CWnd& w) {
            const CString grid = AfxSnapshot(&w, kGrid);
            EXPECT_NE(grid.Find(L"Testwert"), -1) << grid.GetString();
            EXPECT_NE(grid.Find(L"stetig"), -1) << grid.GetString();
            EXPECT_NE(grid.Find(L"diskret"), -1) << grid.GetString();
            // A hidden entry stays in the display's list, where it can still be found by its key,
            // but it must not appear as a row of the grid.
            EXPECT_EQ(grid.Find(L"Verborgen"), -1) << grid.GetString();
            EXPECT_EQ(display.selectedIndex, 0);
            EXPECT_TRUE(w.GetDlgItem(vxColorDataDlg::IDC_LOW_COLOR)->IsWindowEnabled());
            CString title;
            w.GetWindowText(title);
            EXPECT_EQ(title, L"gesamtes Netz");
          },
          L"opened")
      .Click(kGrid, 1, 0)
      .Do(
          [&](CWnd& w) {
            EXPECT_EQ(display.selectedIndex, 1);
            // Colours can be chosen for a scale alone, so the button is off in the distinct row.
            // The confirmation must remain possible there, which the next line checks.
            EXPECT_FALSE(w.GetDlgItem(vxColorDataDlg::IDC_HIGH_COLOR)->IsWindowEnabled());
            EXPECT_TRUE(w.GetDlgItem(IDOK)->IsWindowEnabled());
          },
          L"distinct entry")
      .Click(kGrid, 0, 0)
      .Press(vxColorDataDlg::IDC_HIGH_COLOR)
      .PickColor(RGB(1, 2, 3))
      .Check(vxColorDataDlg::IDC_ZOOM, BST_UNCHECKED)
      .Press(IDOK);
  // The last steps go back to row 0 because the high colour can be pressed only there; pressing it
  // opens the colour choice, which is answered with RGB(1, 2, 3). The confirmation then collects
  // with the test collector.
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u);
  // The chosen colour is written into the entry of the list and not just into the current one,
  // which is a copy. Both are checked, because a later choice of the same row starts from the
  // list.
  EXPECT_EQ(display.getColorData(0)->highColor, RGB(1, 2, 3));
  EXPECT_EQ(display.zoom, 0);
  EXPECT_EQ(display.current.dataKey, L"CLR_TEST");
  EXPECT_EQ(display.current.highColor, RGB(1, 2, 3));
  EXPECT_GE(dlg.pipes, 2);
  EXPECT_FALSE(display.isEmpty());
}

// ---- the module's entries and collector

std::vector<std::wstring> KeysOf(const vxDisplayColor& display) {
  // Gives the keys in list order as standard strings, so that a whole list can be compared at once
  // and a failure prints both sequences.
  std::vector<std::wstring> keys;
  for (INT_PTR i = 0; i < display.getColorDataCount(); ++i)
    keys.emplace_back(display.getColorData(i)->dataKey.GetString());
  return keys;
}

// The list depends on two inputs, the calculation standard and the kind of network shown. The
// comparison includes the order, since that is the order of the rows in the choice dialog. The
// circulation list starts with its own keys and shares the tail of common ones with the others.
TEST_F(ColorDisplayTest, EntryListsOfTheNetworkTheCirculationAndUnderSnip) {
  const std::vector<std::wstring> common = {L"CLR_ISOPROZENT",
                                            L"CLR_ISODICKE",
                                            L"CLR_ISOLAMBDA",
                                            L"CLR_ISOSYSTEM",
                                            L"CLR_UMGTEMP",
                                            L"CLR_MATERIAL",
                                            L"CLR_MATEINSTELLUNG",
                                            L"CLR_DAxS",
                                            L"CLR_DN",
                                            L"CLR_DNFIX",
                                            L"CLR_DINNEN",
                                            L"CLR_EDITLAENGE",
                                            L"CLR_ZUSATZBOGEN",
                                            L"CLR_HPLUS_TRANSIENT_TEMPERATUR",
                                            L"CLR_HPLUS_ZEIT",
                                            L"CLR_AQLOP_TRANSIENT_TEMPERATUR",
                                            L"CLR_AQLOP_ZEIT",
                                            L"CLR_HYGIENE_STATUS",
                                            L"CLR_HYGIENE_SPUELUNG",
                                            L"CLR_HYGIENE_SPUELUNG2",
                                            L"CLR_HYGIENE_SPUELUNG3"};
  const std::vector<std::wstring> head = {L"CLR_GESCHW", L"CLR_QKW_QWW", L"CLR_QKD_QWD", L"CLR_QLW", L"CLR_QS"};
  const std::vector<std::wstring> tail = {L"CLR_DPGES", L"CLR_TSPRESSLEVEL", L"CLR_RWERT",
                                          L"CLR_PREST", L"CLR_PRUHEREST",    L"CLR_UFLTS"};
  // Puts the parts one after the other in the order given. The cases can so name just what differs
  // between the standards, such as the usage units under DIN 1988-300, and keep the shared parts
  // in one place.
  const auto join = [](std::initializer_list<std::vector<std::wstring>> parts) {
    std::vector<std::wstring> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  struct Case {
    int standard;
    const wchar_t* kind;
    std::vector<std::wstring> keys;
  } const cases[] = {
      {kStdDin1988_300, L"",
       join({head, {L"CLR_GLEICHZEITIGKEIT", L"CLR_SONDER_GLZ", L"CLR_GEBTYP", L"CLR_NUTZEINH"}, tail, common})},
      {kStdDin1988_3, L"", join({head, {L"CLR_GLEICHZEITIGKEIT", L"CLR_SONDER_GLZ", L"CLR_GEBTYP"}, tail, common})},
      {kStdSnip, L"", join({head, {L"CLR_GEBTYP", L"CLR_PERSONEN", L"CLR_NUMBERSINKS"}, tail, common})},
      {kStdDin1988_300, L"Z",
       join({{L"CLR_ZDPGES", L"CLR_ZRWERT", L"CLR_ZMASSSTROM", L"CLR_ZGESCHW", L"CLR_ZTEMP", L"CLR_ZTEMPDIFF",
              L"CLR_ZQSPEZ"},
             common})},
  };
  C1988Config* settings = GetModuleSettings();
  ASSERT_NE(settings, nullptr);
  const int kept = settings->calculationStandard;
  vxDisplayColor& display = GetDisplayColor();
  for (const Case& c : cases) {
    settings->calculationStandard = c.standard;
    display.netKind = c.kind;
    // Builds the list anew on each call. The loop runs it repeatedly on the same display, so
    // entries left from the round before would show up both as a wrong list and as keys that are
    // no longer unique.
    display.initColorData();
    EXPECT_EQ(KeysOf(display), c.keys) << c.standard << CStringA(c.kind).GetString();
    EXPECT_TRUE(display.hasUniqueDataKeys());
  }
  // The settings belong to the module and not to this test, so the former standard is put back
  // before the entries are built for the remaining checks.
  settings->calculationStandard = kept;
  // Kinds, colours and the hygiene entries (no texts in the choice grid).
  display.netKind.Empty();
  display.initColorData();
  const SColorData* v = display.findColorData(L"CLR_GESCHW");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->continuous, 1);
  EXPECT_EQ(v->lowColor, RGB(0, 0, 255));
  EXPECT_EQ(v->highColor, RGB(255, 0, 0));
  EXPECT_EQ(v->unit, L"m/s");
  // The hygiene entries are hidden, so the choice grid doesn't offer them, yet they can be looked
  // up by key. Their scale runs from red for a low value to green for a high one, unlike the usual
  // blue to red.
  const SColorData* flush = display.findColorData(L"CLR_HYGIENE_SPUELUNG");
  ASSERT_NE(flush, nullptr);
  EXPECT_EQ(flush->hidden, 1);
  EXPECT_EQ(flush->lowColor, RGB(255, 0, 0));
  EXPECT_EQ(flush->highColor, RGB(0, 255, 0));
  // The Reynolds number's scale starts at blue in one edition, else at orange.
  ModuleProfile& profile = GetModuleProfile();
  const CString keptFirm = profile.firmKey;
  for (const auto& [firm, low] : {std::pair<const wchar_t*, COLORREF>{L"HARNEK", RGB(0, 0, 255)},
                                  std::pair<const wchar_t*, COLORREF>{L"ANDERE", RGB(255, 100, 0)}}) {
    profile.firmKey = firm;
    // The firm key is read while the entries are built, so it must be set before this call;
    // changing it later has no effect on an entry that exists already.
    display.initColorData();
    const SColorData* re = display.findColorData(L"CLR_HYGIENE_SPUELUNG3");
    ASSERT_NE(re, nullptr);
    EXPECT_EQ(re->lowColor, low) << CStringA(firm).GetString();
    EXPECT_EQ(re->highColor, RGB(0, 255, 0));
  }
  profile.firmKey = keptFirm;
  // Rebuilds the list once more after the key was put back, so the checks below and the display
  // left behind belong to the original profile.
  display.initColorData();
  const SColorData* dn = display.findColorData(L"CLR_DN");
  ASSERT_NE(dn, nullptr);
  EXPECT_EQ(dn->continuous, 0);
  EXPECT_EQ(dn->hidden, 0);
}

// The collector that also notes every component it is handed.
class NotingCollector : public vxTwColorDataDlg {
 public:
  void fillColorDataEntries(SColorData* entry, vxNetTeilstrecke* section, vxNetBauteil* component) override {
    // Notes the component first and then lets the module's own collector do its work, so the
    // collection runs as usual. Components are appended each time they arrive, which allows the
    // test to count how often one was handed over.
    handed.push_back(component);
    vxTwColorDataDlg::fillColorDataEntries(entry, section, component);
  }
  std::vector<vxNetBauteil*> handed;
};

// The tests built on this need a calculated network: captured, sized and with the module's entries
// loaded. The preparation is done anew for each test, so what one test changes in the components
// doesn't reach the next.
class SizedColorTest : public ColorDisplayTest {
 protected:
  void SetUp() override {
    ColorDisplayTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(captureInBatch());
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    // Runs under a batch driver of its own, as the one used for the capture has ended with that
    // call. The state checked next must have reached 3, otherwise the flows and sizes that the
    // keys read would not be there.
    GetNetContainer()->runCalculation();
    ASSERT_GE(GetModuleSettings()->networkState, 3);
    // Has to follow the capture, which clears the list of entries; called earlier, the entries
    // would be lost and lookups by key would return null.
    GetDisplayColor().initColorData();
    for (vxNetBauteil* b : ModuleComponentPool()->getBauteile())
      if (b->isRohr()) pipes.push_back(b);
    // The tests address pipes[0] to pipes[2] directly, so fewer than three pipes must stop the
    // test here.
    ASSERT_GE(pipes.size(), 3u);
  }
  std::vector<vxNetBauteil*> pipes;
};

TEST_F(SizedColorTest, PipesWithoutFlowAreGreyAndACopyIsCollectedOnceThroughItsSource) {
  vxDisplayColor& display = GetDisplayColor();
  // A section whose flow data were taken away: its pipes have no velocity.
  vxNetTeilstrecke* dry = nullptr;
  for (vxNetTeilstrecke* s : GetNetContainer()->getTeilstrecken())
    if (s->findBauteilByType(BT_ROHR) && !s->getPartialFlows().isEmpty()) dry = s;
  ASSERT_NE(dry, nullptr);
  const FluxContainer keptFlows = dry->getPartialFlows();
  dry->getPartialFlows().clear();
  NotingCollector collector;
  ASSERT_TRUE(collector.collectColorData(L"CLR_GESCHW"));
  // The flows can go back before the checks, because the collection has already sorted the
  // components into the display's lists and the checks read nothing else.
  dry->getPartialFlows().copyFrom(keptFlows);
  EXPECT_EQ(display.current.dataKey, L"CLR_GESCHW");
  std::set<vxNetBauteil*> grey;
  for (POSITION p = display.getNonUsedData().GetHeadPosition(); p;) {
    // GetNext returns the element at the position and moves the position on, so it must be called
    // exactly once in each round; the loop ends when the position becomes null.
    const CNonUsedData* d = display.getNonUsedData().GetNext(p);
    EXPECT_EQ(d->color, RGB(160, 160, 160));
    grey.insert(d->object);
  }
  for (vxNetBauteil* b : dry->getBauteile()) {
    if (b->isRohr()) {
      EXPECT_EQ(grey.count(b), 1u) << CStringA(b->getId()).GetString();
    }
  }
  EXPECT_GT(display.getDoubleDataCount(), 0);
  double smallest = 0, largest = 0;
  display.getValueRange(smallest, largest);
  // A pipe without flow must not enter the scale as 0, which would pull the blue end down to 0. A
  // smallest value above 0 shows that such pipes went to the grey list instead.
  EXPECT_GT(smallest, 0.0);
  EXPECT_LT(largest, 5.0);  // velocities of a house: well below 5 m/s

  // Two pipes that take their data from a third: the source is handed over once, the copies never.
  vxNetBauteil* source = pipes[0];
  pipes[1]->setCopySource(source);
  pipes[2]->setCopySource(source);
  // Drops what the velocity collection above noted, so that the counts below belong to this one
  // collection.
  collector.handed.clear();
  ASSERT_TRUE(collector.collectColorData(L"CLR_DN"));
  // The links are removed again before the checks, since a later collection over the same pipes
  // would otherwise still treat them as copies.
  pipes[1]->setCopySource(nullptr);
  pipes[2]->setCopySource(nullptr);
  EXPECT_EQ(std::count(collector.handed.begin(), collector.handed.end(), source), 1);
  EXPECT_EQ(std::count(collector.handed.begin(), collector.handed.end(), pipes[1]), 0);
  EXPECT_EQ(std::count(collector.handed.begin(), collector.handed.end(), pipes[2]), 0);
  // The visited marks are shared by whoever walks the network. The collection must leave them
  // cleared, or the next walk would skip these components.
  for (vxNetBauteil* b : ModuleComponentPool()->getBauteile()) EXPECT_FALSE(b->isVisited());
}

// The hygiene keys read the sections' hygiene value (a flushing velocity or
// a Reynolds number): classes by the Reynolds limits 1 and 2320, grey
// without a value.
TEST_F(SizedColorTest, HygieneValuesGiveTheirClassesAndGreyWithoutValue) {
  vxDisplayColor& display = GetDisplayColor();
  std::vector<vxNetTeilstrecke*> sections;
  std::map<vxNetTeilstrecke*, double> kept;
  for (vxNetTeilstrecke* s : GetNetContainer()->getTeilstrecken()) {
    kept[s] = s->getHygieneValue();
    // Sets the whole network to 0 first, so that the classes found below can come only from the
    // two sections given a value. The former values are kept for each section and put back at the
    // end.
    s->setHygieneValue(0.0);
    if (s->findBauteilByType(BT_ROHR)) sections.push_back(s);
  }
  ASSERT_GE(sections.size(), 3u);
  // 5 lies between 1 and 2320 and counts as laminar, 3000 lies above 2320 and counts as turbulent,
  // and the remaining 0 is no flow. One value for each class is enough to check the texts and
  // colours.
  sections[1]->setHygieneValue(5.0);
  sections[2]->setHygieneValue(3000.0);
  auto classes = [&] {
    CArray<CDiskreteData*, CDiskreteData*> distinct;
    display.getDistinctDiskreteData(distinct);
    std::map<std::string, COLORREF> out;
    for (INT_PTR i = 0; i < distinct.GetSize(); ++i)
      out[std::string(CW2A(distinct[i]->text.GetString(), CP_UTF8))] = distinct[i]->color;
    return out;
  };
  auto greyOnes = [&] {
    std::set<vxNetBauteil*> grey;
    for (POSITION p = display.getNonUsedData().GetHeadPosition(); p;)
      grey.insert(display.getNonUsedData().GetNext(p)->object);
    return grey;
  };
  vxTwColorDataDlg collector;
  ASSERT_TRUE(collector.collectColorData(L"CLR_HYGIENE_SPUELUNG2"));
  // For this key "no flow" is a class with a text of its own. Its colour equals the grey of the
  // components without value, but it is listed in the legend as a class.
  EXPECT_EQ(classes(), (std::map<std::string, COLORREF>{{"keine Str\xC3\xB6mung", RGB(160, 160, 160)},
                                                        {"laminare Str\xC3\xB6mung", RGB(255, 130, 0)},
                                                        {"turbulente Str\xC3\xB6mung", RGB(0, 255, 0)}}));
  ASSERT_TRUE(collector.collectColorData(L"CLR_HYGIENE_STATUS"));
  EXPECT_EQ(classes(), (std::map<std::string, COLORREF>{{"Leitung gesp\xC3\xBClt", RGB(0, 255, 0)}}));
  // For the status key a section without a value is not a class but goes to the grey list. Its
  // pipes must be found there, while those of the section with 5.0 must not.
  const std::set<vxNetBauteil*> grey = greyOnes();
  for (vxNetBauteil* b : sections[0]->getBauteile()) {
    if (b->isRohr()) {
      EXPECT_EQ(grey.count(b), 1u);
    }
  }
  for (vxNetBauteil* b : sections[1]->getBauteile()) {
    if (b->isRohr()) {
      EXPECT_EQ(grey.count(b), 0u);
    }
  }
  ASSERT_TRUE(collector.collectColorData(L"CLR_HYGIENE_SPUELUNG3"));  // Reynolds numbers above 1 only
  double smallest = 0, largest = 0;
  display.getValueRange(smallest, largest);
  // Were the sections at 0 part of the scale, the smallest value would be 0. That it is 5 shows
  // the limit at work.
  EXPECT_EQ(smallest, 5.0);
  EXPECT_EQ(largest, 3000.0);
  for (auto& [s, value] : kept) s->setHygieneValue(value);
}

// Classes of the most unfavourable path by medium and of usage units by
// their index modulo 5; sections without a mark are grey.
TEST_F(SizedColorTest, UnfavourablePathsAndUsageUnitsAreClassesOfTheirMarkedSections) {
  vxDisplayColor& display = GetDisplayColor();
  vxNetTeilstrecke* cold = nullptr;
  for (vxNetTeilstrecke* s : GetNetContainer()->getTeilstrecken())
    if (s->findBauteilByType(BT_ROHR) && s->getMedium() == 1 && !s->isUnguenstig()) cold = s;
  ASSERT_NE(cold, nullptr);
  struct Kept {
    vxNetTeilstrecke* s;
    bool worst;
    int32_t unit;
  };
  std::vector<Kept> kept;
  for (vxNetTeilstrecke* s : GetNetContainer()->getTeilstrecken()) {
    kept.push_back({s, s->isUnguenstig(), s->getNutzungseinheitIndex()});
    s->setUnguenstig(s == cold);
    // Index 7 falls into the class 7 % 5 = 2. The remainder is the value of the class and also the
    // number of blanks behind its text, which keeps the five classes apart although they read
    // alike. The index -1 stands for no usage unit.
    s->setNutzungseinheitIndex(s == cold ? 7 : -1);
  }
  const struct {
    const wchar_t* key;
    const char* text;
    double value;
    COLORREF color;
  } cases[] = {{L"CLR_UFLTS", "Kaltwasser", 2.0, RGB(0, 255, 0)}, {L"CLR_NUTZEINH", "Nutzungseinheit  ", 2.0, 0}};
  vxTwColorDataDlg collector;
  for (const auto& c : cases) {
    ASSERT_TRUE(collector.collectColorData(c.key));
    CArray<CDiskreteData*, CDiskreteData*> distinct;
    display.getDistinctDiskreteData(distinct);
    // Exactly one class must come out, since a single section is marked; the next checks may then
    // read index 0. The count of grey components shows that the rest of the network didn't vanish
    // but went without value.
    ASSERT_EQ(distinct.GetSize(), 1) << CStringA(c.key).GetString();
    EXPECT_EQ(std::string(CW2A(distinct[0]->text.GetString(), CP_UTF8)), c.text);
    EXPECT_EQ(distinct[0]->value, c.value);
    EXPECT_EQ(distinct[0]->color, c.color);
    EXPECT_GT(display.getNonUsedData().GetCount(), 0);
  }
  // Puts both marks back section by section from the noted values, as the loop above overwrote
  // them in the whole network.
  for (const Kept& k : kept) {
    k.s->setUnguenstig(k.worst);
    k.s->setNutzungseinheitIndex(k.unit);
  }
}

// Ambient temperatures as classes of one decimal; in the circulation
// display a pipe without circulation results has no insulation class.
TEST_F(SizedColorTest, AmbientTemperatureClassesAndInsulationNeedsCirculationResultsThere) {
  vxDisplayColor& display = GetDisplayColor();
  std::vector<std::pair<TwRohr*, float>> kept;
  const float temperatures[] = {12.3f, 20.0f, 12.3f};
  for (size_t i = 0; i < pipes.size(); ++i) {
    auto* pipe = dynamic_cast<TwRohr*>(pipes[i]);
    ASSERT_NE(pipe, nullptr);
    kept.push_back({pipe, pipe->getUmgebungstemperatur()});
    // Hands the three temperatures out in turn. The first and the third are equal, so with three
    // or more pipes there are still exactly two classes, which shows that equal texts are
    // gathered.
    pipe->setUmgebungstemperatur(temperatures[i % 3]);
  }
  vxTwColorDataDlg collector;
  ASSERT_TRUE(collector.collectColorData(L"CLR_UMGTEMP"));
  CArray<CDiskreteData*, CDiskreteData*> distinct;
  display.getDistinctDiskreteData(distinct);
  std::set<std::string> texts;
  for (INT_PTR i = 0; i < distinct.GetSize(); ++i) texts.insert(std::string(CW2A(distinct[i]->text.GetString())));
  EXPECT_EQ(texts, (std::set<std::string>{"12.3", "20.0"}));
  for (auto& [pipe, celsius] : kept) pipe->setUmgebungstemperatur(celsius);

  const CString keptKind = display.netKind;
  // The same insulation key behaves differently by the kind of network: with "Z" a pipe counts
  // only if it has circulation results. The kind must therefore be set before the entry is filled
  // and be put back afterwards.
  display.netKind = L"Z";
  vxNetTeilstrecke* section = nullptr;
  for (vxNetTeilstrecke* s : GetNetContainer()->getTeilstrecken())
    if (s->findBauteilByType(BT_ROHR) && !s->getZirkErgebnis()) section = s;
  ASSERT_NE(section, nullptr);
  display.clearObjectData();
  // Calls the filling for a single component instead of collecting the network, so the counts are
  // exact: one grey component and no class.
  collector.fillColorDataEntries(display.findColorData(L"CLR_ISOPROZENT"), section,
                                 section->findBauteilByType(BT_ROHR));
  display.netKind = keptKind;
  EXPECT_EQ(display.getNonUsedData().GetCount(), 1);
  // The array still holds the two temperature classes from above. That it is empty afterwards
  // shows that the function fills the array anew and doesn't append.
  display.getDistinctDiskreteData(distinct);
  EXPECT_EQ(distinct.GetSize(), 0);
}

// The standstill keys read the pipe values the standstill calculation leaves: a pipe at 23.5 °C and
// one reaching its target after 2043.6 s = 34.06 min; one pipe without a value is grey.
TEST_F(SizedColorTest, StandstillKeysReadThePipesValues) {
  vxDisplayColor& display = GetDisplayColor();
  auto* first = dynamic_cast<TwRohr*>(pipes[0]);
  auto* second = dynamic_cast<TwRohr*>(pipes[1]);
  ASSERT_TRUE(first && second);
  for (vxNetBauteil* b : pipes) {
    auto* pipe = dynamic_cast<TwRohr*>(b);
    // 0 K and -1 s are the marks for "not calculated". They are set on the whole list of pipes, so
    // that the calculated values of the house can't mix with the two set below.
    pipe->setStillstandTemperatur(0.0);
    pipe->setStillstandZeit(-1.0);
  }
  first->setStillstandTemperatur(296.65);
  second->setStillstandTemperatur(300.15);
  first->setStillstandZeit(2043.6);
  vxTwColorDataDlg collector;
  ASSERT_TRUE(collector.collectColorData(L"CLR_HPLUS_TRANSIENT_TEMPERATUR"));
  double smallest = 0, largest = 0;
  display.getValueRange(smallest, largest);
  // The pipes store kelvin and the display shows degrees Celsius: 296.65 - 273.15 = 23.5 and
  // 300.15 - 273.15 = 27.0. If the pipes left at 0 K took part, the smallest value would be
  // -273.15.
  EXPECT_NEAR(smallest, 23.5, 1e-9);
  EXPECT_NEAR(largest, 27.0, 1e-9);
  for (const wchar_t* key : {L"CLR_HPLUS_ZEIT", L"CLR_AQLOP_ZEIT"}) {
    ASSERT_TRUE(collector.collectColorData(key)) << CStringA(key).GetString();
    display.getValueRange(smallest, largest);
    EXPECT_NEAR(largest, 34.06, 1e-9);
    // The second pipe has a temperature but no time, so a single number remains. Temperature and
    // time are thus judged separately for each pipe.
    EXPECT_EQ(display.getDoubleDataCount(), 1);
    EXPECT_GE(display.getNonUsedData().GetCount(), 1);
  }
  // The theme command: a standstill of one hour from the pipes' water temperatures, shown by its key.
  ShowTemperaturThemes(false, 0, 3600.0);
  // Collects again because the standstill calculation just called writes new values into the
  // pipes; the numbers in the display still come from the key before.
  ASSERT_TRUE(collector.collectColorData(L"CLR_AQLOP_TRANSIENT_TEMPERATUR"));
  EXPECT_GE(display.getDoubleDataCount(), 3);
  display.getValueRange(smallest, largest);
  EXPECT_GT(smallest, 0.0);  // between the surroundings' and the water's temperatures (°C)
  EXPECT_LE(largest, 60.0);
}

// The drawing kind and the number of following sections of a pipe's section.
TEST_F(SizedColorTest, DrawingKindAndFollowingSectionsAreTheSectionsClasses) {
  vxDisplayColor& display = GetDisplayColor();
  vxNetTeilstrecke* branch = nullptr;  // a section that divides into two
  vxNetTeilstrecke* end = nullptr;     // a section at an outlet
  for (vxNetTeilstrecke* s : GetNetContainer()->getTeilstrecken()) {
    if (!s->findBauteilByType(BT_ROHR)) continue;
    if (s->getNachfolger().GetSize() == 2) branch = s;
    if (s->getNachfolger().GetSize() == 0) end = s;
  }
  ASSERT_TRUE(branch && end);
  // Fills the display with one pipe of the section and returns its class text, or "(none)" unless
  // there is exactly one class. The two keys used here aren't in the list of entries, so the
  // lookup gives null and the current entry is used, which must have been given the key
  // beforehand.
  auto classOf = [&](vxNetTeilstrecke* section, const wchar_t* key) {
    display.clearObjectData();
    vxTwColorDataDlg collector;
    // The current entry can be changed freely because a copy was taken before, and clearing the
    // object values inside this function doesn't touch it.
    collector.fillColorDataEntries(display.findColorData(key) ? display.findColorData(key) : &display.current, section,
                                   section->findBauteilByType(BT_ROHR));
    CArray<CDiskreteData*, CDiskreteData*> distinct;
    display.getDistinctDiskreteData(distinct);
    return distinct.GetSize() == 1 ? distinct[0]->text : CString(L"(none)");
  };
  const SColorData keptEntry = display.current;  // these keys are no entries of the list
  display.current.dataKey = L"CLR_ANBINDUNG";
  EXPECT_EQ(classOf(branch, L"CLR_ANBINDUNG"), L"2");
  EXPECT_EQ(classOf(end, L"CLR_ANBINDUNG"), L"0");
  display.current.dataKey = L"CLR_TSG3D";
  const bool kept = branch->isSchematic();
  // Sets both states by hand, so the two texts are checked whatever kind the captured section has;
  // the former state is put back after the second check.
  branch->setSchematic(false);
  EXPECT_EQ(classOf(branch, L"CLR_TSG3D"), L"Grundriss/3D");
  branch->setSchematic(true);
  EXPECT_EQ(classOf(branch, L"CLR_TSG3D"), L"Schema");
  branch->setSchematic(kept);
  display.current = keptEntry;
  display.clearObjectData();
}

// What one key gives one component of a section: a number, a class text or
// "grey" (several forms at once show as "mixed").
class SizedKeyTest : public SizedColorTest {
 protected:
  // Asks one key for one component on a cleared display and turns the answer into a text that can
  // be compared. The entry is built from the key alone, so keys missing from the current list can
  // be asked too. The number is written only if the answer is a single number; otherwise the
  // caller's start value stays.
  std::string valueOf(vxNetTeilstrecke* section, vxNetBauteil* component, const wchar_t* key,
                      double* number = nullptr) {
    vxDisplayColor& display = GetDisplayColor();
    display.clearObjectData();
    SColorData entry;
    entry.dataKey = key;
    vxTwColorDataDlg collector;
    collector.fillColorDataEntries(&entry, section, component);
    CArray<CDiskreteData*, CDiskreteData*> distinct;
    display.getDistinctDiskreteData(distinct);
    // Counts how many of the three lists received something. A component should end up in at most
    // one of them, so "mixed" makes a key that adds both a value and a grey entry visible as a
    // failure.
    const int forms =
        (display.getDoubleDataCount() > 0) + (distinct.GetSize() > 0) + (display.getNonUsedData().GetCount() > 0);
    std::string out = forms == 0 ? "none" : forms > 1 ? "mixed" : "";
    if (forms == 1 && display.getNonUsedData().GetCount() > 0) out = "grey";
    if (forms == 1 && distinct.GetSize() == 1) out = std::string(CW2A(distinct[0]->text.GetString(), CP_UTF8));
    if (forms == 1 && display.getDoubleDataCount() == 1) {
      double low = 0, high = 0;
      display.getValueRange(low, high);
      // With a single number the smallest and the largest value are equal, so either of them is
      // the value itself.
      if (number) *number = low;
      out = "number";
    }
    display.clearObjectData();
    return out;
  }
  // A pipe section with a pipe whose last component keeps no outlet pressure of its own.
  vxNetTeilstrecke* plainSection(uint32_t medium) {
    // Takes the first section that leaves room for the values set by the tests: no circulation
    // results yet, and a last component without an outlet pressure that would replace the
    // section's. The size is queried before the last component is read, as size - 1 would be -1 in
    // an empty section. Returns null if nothing fits, so callers have to check.
    for (vxNetTeilstrecke* s : GetNetContainer()->getTeilstrecken())
      if (s->findBauteilByType(BT_ROHR) && s->getMedium() == medium && s->getBauteile().GetSize() > 0 &&
          !s->getBauteile()[s->getBauteile().GetSize() - 1]->hasOutletPressure() && !s->getZirkErgebnis() &&
          !s->isCirculation())
        return s;
    return nullptr;
  }
};

// Flows of a section with known partial flows, in l/s: the sums leave out
// what is not taken into account and the fire-fighting water; the
// simultaneity is the peak over the sum in percent, one decimal.
TEST_F(SizedKeyTest, FlowKeysOfKnownPartialFlows) {
  vxNetTeilstrecke* section = plainSection(1);
  ASSERT_NE(section, nullptr);
  vxNetBauteil* pipe = section->findBauteilByType(BT_ROHR);
  // The container and the pressure loss are copied by value, while the working names below are
  // references into the section. The copies must be made before the clearing, or they would keep
  // the emptied state.
  const FluxContainer keptFlows = section->getPartialFlows();
  const CDruckverlust keptLoss = section->getDruckverlust();
  FluxContainer& flows = section->getPartialFlows();
  flows.clear();
  flows.addColdFlux(1, 0.0004, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.0);
  flows.addWarmFlux(1, 0.0002, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.0);
  flows.addColdFlux(1, 0.0001, PF_DAUER, PF_BERUECKSICHTIGT, 0.0);
  flows.addColdFlux(1, 0.0005, PF_GLEICHZEITIG, PF_NICHT_BERUECKSICHTIGT, 0.0);
  flows.addLoeschwasserFlow(0.002);
  // The bound belongs to the first partial flow, which exists because flows were just added; on an
  // empty container there would be nothing at index 0. It gives CLR_NEVOL its 0.30 l/s.
  flows.getAt(0)->peakFlowBound = 0.0003;
  section->getDruckverlust().flow = 0.00023f;
  // Summed 0.4 + 0.2 + 0.1 = 0.7 l/s (not the 0.5 left out of account); continuous 0.1;
  // simultaneity 0.23 / 0.7 = 32.857 % -> 32.9.
  const struct {
    const wchar_t* key;
    double expected;
  } cases[] = {{L"CLR_QKW_QWW", 0.70}, {L"CLR_QKD_QWD", 0.10}, {L"CLR_QLW", 2.00},
               {L"CLR_NEVOL", 0.30},   {L"CLR_QS", 0.23},      {L"CLR_GLEICHZEITIGKEIT", 32.9}};
  for (const auto& c : cases) {
    double value = -1;
    EXPECT_EQ(valueOf(section, pipe, c.key, &value), "number") << CStringA(c.key).GetString();
    // The flows are stored in cubic metres per second and shown in litres per second, so 0.00023
    // becomes 0.23.
    EXPECT_NEAR(value, c.expected, 1e-6) << CStringA(c.key).GetString();
  }
  {
    // With the flow setting discrete the flows are classes of their texts; the percentage stays a number.
    struct Discrete {
      // Switches the shared unit setting for this block and back in the destructor, so the setting
      // is restored however the block is left. As classes the flows appear with the two decimals
      // of their unit.
      Discrete() { usVolumenStrom_m3s()->setDiscrete(true); }
      ~Discrete() { usVolumenStrom_m3s()->setDiscrete(false); }
    } discrete;
    EXPECT_EQ(valueOf(section, pipe, L"CLR_QKW_QWW"), "0.70");
    EXPECT_EQ(valueOf(section, pipe, L"CLR_QLW"), "2.00");
    EXPECT_EQ(valueOf(section, pipe, L"CLR_GLEICHZEITIGKEIT"), "number");
  }
  flows.clear();
  // The peak flow CLR_QS is left out of this list, because it comes from the section's pressure
  // loss record and not from the partial flows: emptying the container doesn't make it grey. The
  // simultaneity divides by the summed flow, so without flows it has no value.
  for (const wchar_t* key : {L"CLR_QKW_QWW", L"CLR_QKD_QWD", L"CLR_QLW", L"CLR_NEVOL", L"CLR_GLEICHZEITIGKEIT"})
    EXPECT_EQ(valueOf(section, pipe, key), "grey") << CStringA(key).GetString();
  flows.copyFrom(keptFlows);
  section->getDruckverlust() = keptLoss;
}

// Static pressure classes of 1000 hPa from the pressure at the section's
// start less its height, plus the outlet surplus; the flow pressure left.
TEST_F(SizedKeyTest, PressureKeysOfKnownPressures) {
  vxNetTeilstrecke* section = plainSection(1);
  ASSERT_NE(section, nullptr);
  vxNetBauteil* pipe = section->findBauteilByType(BT_ROHR);
  const double keptStatic = section->getStaticStartPressure(), keptStart = section->getStartPressure();
  const double keptHeight = section->getGeodaetischerDruck();
  const float keptSurplus = section->getOutletPressureSurplus();
  // Height and surplus are fixed so that the classes can be worked out by hand; together they take
  // 11500 Pa off the start pressure. The 211500 Pa of the second case so become exactly 200000 Pa,
  // which shows that the upper limit belongs to the lower class.
  section->setGeodaetischerDruck(12000.0);
  section->setOutletPressureSurplus(500.0f);
  const struct {
    double staticStart;
    const char* text;
  } cases[] = {
      {352000.0, "3000 - 4000"},  // (352000 - 12000 + 500) Pa = 3405 hPa
      {211500.0, "1000 - 2000"},  // exactly 2000 hPa
      {532000.0, "> 5000"},       // 5205 hPa above the 5000 hPa maximum
      {10000.0, "< 0"},           // -15 hPa
  };
  for (const auto& c : cases) {
    section->setStaticStartPressure(c.staticStart);
    EXPECT_EQ(valueOf(section, pipe, L"CLR_PRUHEREST"), c.text) << c.staticStart;
  }
  section->setStartPressure(300000.0);
  double value = 0;
  ASSERT_EQ(valueOf(section, pipe, L"CLR_PREST", &value), "number");
  // The flow pressure also subtracts the section's pressure loss, which the static pressure
  // doesn't. The loss is read from the sized section, because its amount depends on the
  // calculation.
  const double loss = section->getDruckverlust().getGesamtDruckverlust();
  EXPECT_NEAR(value, (300000.0 - loss - 12000.0 + 500.0) / 100.0, 1e-3);
  section->setStaticStartPressure(keptStatic);
  section->setStartPressure(keptStart);
  section->setGeodaetischerDruck(keptHeight);
  section->setOutletPressureSurplus(keptSurplus);
}

// The section's sub-network level, pressure zone and usage-unit mark and the
// component's repeat factor as classes; the pressures only for a section of
// a pressure zone and a component that stands for one element.
TEST_F(SizedKeyTest, LevelsMarksAndRepeatFactor) {
  vxNetTeilstrecke* section = plainSection(1);
  ASSERT_NE(section, nullptr);
  vxNetBauteil* pipe = section->findBauteilByType(BT_ROHR);
  const int16_t keptDepth = section->getTeilnetzTiefe();
  const int32_t keptZone = section->getDruckzone();
  const bool keptMark = section->isUsageUnitMarked();
  const uint16_t keptCount = pipe->getPieceCount();
  const struct {
    int16_t depth;
    int32_t zone;
    bool mark;
    uint16_t count;
    const char *level, *pressureLevel, *usageUnit, *factor, *flowPressure, *staticPressure;
  } cases[] = {
      {0, 0, false, 0, "Level: 0", "Level: 0", "0", "grey", "number", "3000 - 4000"},
      {2, 1, true, 1, "Level: 2", "Level: 1", "1", "grey", "number", "3000 - 4000"},
      {1, -1, false, 2, "Level: 1", "Level: -1", "0", "Faktor: 2", "grey", "grey"},
      {0, 3, true, 12, "Level: 0", "Level: 3", "1", "Faktor: 12", "grey", "grey"},
  };
  const double keptStatic = section->getStaticStartPressure();
  // Adds the height and takes off the surplus in advance, so the two cancel out in the
  // calculation: the static pressure is 352000 Pa = 3520 hPa and its class "3000 - 4000", whatever
  // values the section has from the capture.
  section->setStaticStartPressure(352000.0 + section->getGeodaetischerDruck() - section->getOutletPressureSurplus());
  for (const auto& c : cases) {
    section->setTeilnetzTiefe(c.depth);
    section->setDruckzone(c.zone);
    section->setUsageUnitMark(c.mark);
    pipe->setPieceCount(c.count);
    EXPECT_EQ(valueOf(section, pipe, L"CLR_TSLEVEL"), c.level);
    EXPECT_EQ(valueOf(section, pipe, L"CLR_TSPRESSLEVEL"), c.pressureLevel);
    EXPECT_EQ(valueOf(section, pipe, L"CLR_NE_REK"), c.usageUnit);
    EXPECT_EQ(valueOf(section, pipe, L"CLR_ANZSTL"), c.factor);
    EXPECT_EQ(valueOf(section, pipe, L"CLR_PREST"), c.flowPressure) << c.zone << " " << c.count;
    EXPECT_EQ(valueOf(section, pipe, L"CLR_PRUHEREST"), c.staticPressure) << c.count;
  }
  section->setStaticStartPressure(keptStatic);
  section->setTeilnetzTiefe(keptDepth);
  section->setDruckzone(keptZone);
  section->setUsageUnitMark(keptMark);
  pipe->setPieceCount(keptCount);
}

// A tapping point is coloured only by its VDI 6003 data: green with a read record that holds a test
// time, a test flow and a temperature, red otherwise; a pipe gives nothing for that key. The pipe
// system's class takes the table's palette colour (index 1 is red, 255, 0, 0).
TEST_F(SizedKeyTest, Vdi6003DataOfTappingPointsAndThePipeSystemsColour) {
  vxNetTeilstrecke* consumerSection = nullptr;
  TwVerbraucher* tap = nullptr;
  for (vxNetTeilstrecke* s : GetNetContainer()->getTeilstrecken())
    for (INT_PTR i = 0; s && !tap && i < s->getBauteile().GetSize(); ++i)
      if ((tap = dynamic_cast<TwVerbraucher*>(s->getBauteile()[i]))) consumerSection = s;
  ASSERT_NE(tap, nullptr);
  const TwVerbraucher::Vdi6003Werte kept = tap->vdi6003;
  vxDisplayColor& display = GetDisplayColor();
  const auto colourOf = [&](vxNetTeilstrecke* section, vxNetBauteil* component, const wchar_t* key, CString& text) {
    display.clearObjectData();
    SColorData entry;
    entry.dataKey = key;
    vxTwColorDataDlg collector;
    collector.fillColorDataEntries(&entry, section, component);
    CArray<CDiskreteData*, CDiskreteData*> distinct;
    display.getDistinctDiskreteData(distinct);
    // 0xFFFFFFFF can't come from RGB(), whose top byte is 0. It therefore marks "no single class"
    // and can't be confused with colour 0, which a class without a colour of its own has.
    const COLORREF colour = distinct.GetSize() == 1 ? distinct[0]->color : COLORREF(0xFFFFFFFF);
    text = distinct.GetSize() == 1 ? distinct[0]->text : CString();
    display.clearObjectData();
    return colour;
  };
  struct Case {
    const char* what;
    bool read;
    float temperature, time, flow;
    const wchar_t* text;
    COLORREF colour;
  };
  const Case cases[] = {
      {"complete", true, 45.0f, 10.0f, 5.4f, L"VDI 6003 Daten", RGB(0, 255, 0)},
      {"no record", false, 45.0f, 10.0f, 5.4f, L"keine Daten vorhanden", RGB(255, 0, 0)},
      {"no temperature", true, -1.0f, 10.0f, 5.4f, L"keine Daten vorhanden", RGB(255, 0, 0)},
      {"no test flow", true, 45.0f, 10.0f, -1.0f, L"keine Daten vorhanden", RGB(255, 0, 0)},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty record, so that a value set in the case before can't make an
    // incomplete one look complete. Only one comfort level is filled in, and that is enough for
    // "complete".
    tap->vdi6003 = TwVerbraucher::Vdi6003Werte();
    tap->vdi6003.gelesen = c.read;
    tap->vdi6003.prueftemperatur = c.temperature;
    tap->vdi6003.kst[4] = c.time;  // comfort level 3
    tap->vdi6003.kst[5] = c.flow;
    CString text;
    EXPECT_EQ(colourOf(consumerSection, tap, L"CLR_VDI6003Daten_BT", text), c.colour) << c.what;
    EXPECT_EQ(text, c.text) << c.what;
  }
  tap->vdi6003 = kept;

  vxNetTeilstrecke* section = plainSection(MEDIUM_KALT);
  ASSERT_NE(section, nullptr);
  vxNetBauteil* pipe = section->findBauteilByType(BT_ROHR);
  // The answer is "none" and not "grey": a pipe isn't entered in the display at all under this
  // key, so it keeps its colour in the drawing.
  EXPECT_EQ(valueOf(section, pipe, L"CLR_VDI6003Daten_BT"), "none");
  auto* table = dynamic_cast<TwRohr*>(pipe) ? dynamic_cast<TwRohr*>(pipe)->findDimTab() : nullptr;
  ASSERT_NE(table, nullptr);
  // The colour belongs to the table and not to the pipe, so it has to be put back, while the pipe
  // itself is left as it was.
  const int32_t keptColour = table->m_nFarbe;
  CString text;
  table->m_nFarbe = 1;
  EXPECT_EQ(colourOf(section, pipe, L"CLR_MATERIAL", text), RGB(255, 0, 0));
  table->m_nFarbe = 0;  // no colour of its own: the class's palette place
  EXPECT_EQ(colourOf(section, pipe, L"CLR_MATERIAL", text), COLORREF(0));
  table->m_nFarbe = keptColour;
}

// Circulation results put on a cold pipe: 0.05 kg/s at 60 °C is
// 0.05 / 983.2 = 5.0854e-5 m³/s; Reynolds number with the cold section's
// viscosity at 10 °C, 1.306e-6 m²/s (IAPWS).
TEST_F(SizedKeyTest, CirculationVelocityReynoldsNumberAndAccumulatedHeat) {
  vxNetTeilstrecke* section = plainSection(1);
  ASSERT_NE(section, nullptr);
  vxNetBauteil* pipe = section->findBauteilByType(BT_ROHR);
  // The test attaches results of its own and sets the pointers to null at the end. That leaves the
  // network as it was only if there was nothing there before.
  ASSERT_EQ(pipe->getZirkErgebnis(), nullptr);
  for (const wchar_t* key : {L"CLR_ZGESCHW", L"CLR_REYZZIRK", L"CLR_KUMQ"})
    EXPECT_EQ(valueOf(section, pipe, key), "grey") << CStringA(key).GetString();
  section->setZirkErgebnis(new CZirkErgebnis());
  pipe->setZirkErgebnis(new CZirkErgebnis());
  pipe->getZirkErgebnis()->normal.massFlow = 0.05;
  // The diameter is in metres and is divided by, so the next line makes sure that it is a
  // plausible one. With an inner diameter of 0.0196 m the area is 3.017e-4 m², the velocity 0.1686
  // m/s and the Reynolds number about 2530.
  const double d = pipe->getDimension().innerDiameter;
  ASSERT_GT(d, 0.005);
  const double v = 0.05 / 983.2 / (M_PI / 4.0 * d * d);
  double value = 0;
  EXPECT_EQ(valueOf(section, pipe, L"CLR_ZGESCHW", &value), "number");
  EXPECT_NEAR(value, v, v * 1e-3);
  EXPECT_EQ(valueOf(section, pipe, L"CLR_REYZZIRK", &value), "number");
  // Allows one percent here against one per thousand for the velocity, because the expected
  // viscosity is itself a rounded number.
  EXPECT_NEAR(value, v * d / 1.306e-6, v * d / 1.306e-6 * 0.01);
  EXPECT_EQ(valueOf(section, pipe, L"CLR_KUMQ"), "grey");  // nothing accumulated
  // The accumulated heat is read from the section's results, while mass flow and velocity come
  // from the pipe's. Both records must therefore exist, and a heat of 0 counts as no value.
  section->getZirkErgebnis()->normal.cumulativeHeat = 123.4;
  EXPECT_EQ(valueOf(section, pipe, L"CLR_KUMQ", &value), "number");
  EXPECT_DOUBLE_EQ(value, 123.4);
  pipe->setZirkErgebnis(nullptr);
  section->setZirkErgebnis(nullptr);
}

// Pipe and section properties as classes.
TEST_F(SizedKeyTest, RoughnessVelocityLimitBuildingTypeAndLineType) {
  vxNetTeilstrecke* section = plainSection(1);
  ASSERT_NE(section, nullptr);
  vxNetBauteil* pipe = section->findBauteilByType(BT_ROHR);
  const double keptRoughness = pipe->getDimension().roughness;
  pipe->getDimension().roughness = 0.0000015;  // 1.5 µm
  EXPECT_EQ(valueOf(section, pipe, L"CLR_RAUHIGKEIT"), "1.50 10^-6 mm");
  pipe->getDimension().roughness = keptRoughness;
  const float keptLimit = section->getSectionValues().maxVelocity;
  // As a float 1.755 lies slightly below the decimal number, so two decimals give 1.75 and not
  // 1.76. The very large limit stands for none and gets a text instead of a number.
  for (const auto& [limit, text] :
       {std::pair{1.755f, "1.75"}, std::pair{2.0f, "2.00"}, std::pair{100000.0f, "Kein Limit"}}) {
    section->getSectionValues().maxVelocity = limit;  // the section's own limit
    EXPECT_EQ(valueOf(section, pipe, L"CLR_WMAX"), text) << limit;
  }
  section->getSectionValues().maxVelocity = keptLimit;
  EXPECT_EQ(valueOf(section, pipe, L"CLR_LEITUNGSTYP_TS"), "PWC");  // cold, without circulation results
  EXPECT_EQ(valueOf(section, pipe, L"CLR_LEITUNGSTYP_BT"), "Kaltwasser");
  const int32_t ring = section->getRingFlag();
  // The ring mark goes before the building types, so it must be set back to 0 before the types can
  // be checked.
  section->setRingFlag(1);
  EXPECT_EQ(valueOf(section, pipe, L"CLR_GEBTYP"), "Ringleitung");
  section->setRingFlag(0);
  const FluxContainer keptFlows = section->getPartialFlows();
  section->getPartialFlows().clear();
  // Type 3 is added before type 1, yet the text names the dwelling first: the types are listed by
  // their number and not in the order of the flows. Both the cold and the hot flow contribute.
  section->getPartialFlows().addColdFlux(3, 0.0001, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.0);
  section->getPartialFlows().addWarmFlux(1, 0.0001, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.0);
  EXPECT_EQ(valueOf(section, pipe, L"CLR_GEBTYP"), "Wohngeb\xC3\xA4ude/ Hotelbetrieb");
  section->getPartialFlows().copyFrom(keptFlows);
  section->setRingFlag(ring);
}

// Counts and building classes of a section, and the pipe's material entry.
TEST_F(SizedKeyTest, PersonsDrawOffPointsSpecialBuildingAndMaterialEntry) {
  vxNetTeilstrecke* section = plainSection(1);
  ASSERT_NE(section, nullptr);
  auto* pipe = dynamic_cast<TwRohr*>(section->findBauteilByType(BT_ROHR));
  ASSERT_NE(pipe, nullptr);
  const auto keptCounts = section->getUsageUnitData().counts;
  // Pairs of a kind and a number of persons; the class is the sum of the second numbers, 3 + 4 =
  // 7.
  section->getUsageUnitData().counts = {{0, 3}, {2, 4}};
  EXPECT_EQ(valueOf(section, pipe, L"CLR_PERSONEN"), "7");
  section->getUsageUnitData().counts = keptCounts;

  const FluxContainer keptFlows = section->getPartialFlows();
  FluxContainer& flows = section->getPartialFlows();
  flows.clear();
  for (int i = 0; i < 3; ++i) flows.addColdFlux(1, 0.0001, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.0);
  for (int i = 0; i < 2; ++i) flows.addWarmFlux(1, 0.0001, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.0);
  // These four hot draw-off points aren't taken into account. If they were counted, the hot side
  // would have 2 + 4 = 6 and win over the 3 cold ones, so the expected "3" shows both the
  // exclusion and the choice of the larger side.
  for (int i = 0; i < 4; ++i) flows.addWarmFlux(1, 0.0001, PF_GLEICHZEITIG, PF_NICHT_BERUECKSICHTIGT, 0.0);
  EXPECT_EQ(valueOf(section, pipe, L"CLR_NUMBERSINKS"), "3");  // 3 cold against 2 hot taken into account
  flows.copyFrom(keptFlows);

  const SectionValues keptValues = section->getSectionValues();
  const struct {
    int32_t type;
    float percent;
    const char* text;
  } buildings[] = {{7, 40.0f, "Sondergeb\xC3\xA4ude (40%)"}, {1, 40.0f, "Wohngeb\xC3\xA4ude"}};
  for (const auto& b : buildings) {
    // The percentage is the same in both rows and appears for the special building alone; for the
    // dwelling it is set but must not be shown.
    section->getSectionValues().buildingType = b.type;
    section->getSectionValues().simultaneity = b.percent;
    EXPECT_EQ(valueOf(section, pipe, L"CLR_SONDER_GLZ"), b.text) << b.type;
  }
  section->getSectionValues() = keptValues;

  MaterialEintragsManager& entries = GetMaterialEintragsManager();
  const int32_t keptId = pipe->getMaterialEintragId();
  LeitungsMaterialEintrag entry;
  // The next free id is taken before the entry goes in, so it belongs to no existing entry. One
  // more than that isn't in use either and serves as the id that can't be found.
  entry.m_id = entries.nextFreeId();
  entry.m_name = L"Steigleitungen Haus A";
  entries.insertEntry(entry, entries.GetSize());
  const struct {
    int32_t id;
    const char* text;
  } settings[] = {{-1, "keine Zuweisung"},
                  {entry.m_id, "Steigleitungen Haus A"},
                  {entry.m_id + 1, "Unbekannte Material-Einstellung"}};
  for (const auto& c : settings) {
    pipe->setMaterialEintragId(c.id);
    EXPECT_EQ(valueOf(section, pipe, L"CLR_MATEINSTELLUNG"), c.text) << c.id;
  }
  // Removes the last entry, which is the test's own because it was inserted at the end. An entry
  // left in the shared list would be visible to later tests.
  entries.removeAt(entries.GetSize() - 1);
  pipe->setMaterialEintragId(keptId);
  // The sized pipe's system is the table it was sized in.
  const std::string system(CW2A(pipe->getRohrsystemName().GetString(), CP_UTF8));
  ASSERT_FALSE(system.empty());
  EXPECT_EQ(valueOf(section, pipe, L"CLR_MATERIAL"), system);
}

// The message is queued with its text before the collection. An unknown key has to be reported and
// answered with false, so a caller can tell it from a key whose components are all without value.
TEST_F(SizedColorTest, AKeyWithoutEntryIsSaid) {
  vxTwColorDataDlg collector;
  driver.Answer(IDOK, L"Keine Daten gefunden!");
  EXPECT_FALSE(collector.collectColorData(L"CLR_GIBTSNICHT"));
  EXPECT_EQ(driver.Remaining(), 0u);
}

// Runs the visualisation twice, first with the colours left in the drawing and then with the
// reset. The flag belongs to the shared menu settings, so its former value is put back at the end.
TEST_F(SizedColorTest, VisualisationInThePipeMaterialDialogColoursByTheChosenKey) {
  colorDisplayEintragManager& menu = GetColorDisplayEintragManager();
  const int keptReset = menu.m_resetColors;
  std::map<vxNetBauteil*, int> before;
  for (vxNetBauteil* b : pipes) before[b] = colorOf(b);
  TWLeitungsMaterialEinträgeDialog dialog(nullptr);
  menu.m_resetColors = 0;
  dialog.showVisualisation(L"CLR_DN");
  // One colour per nominal size, the same within a size, each former colour kept in the record.
  std::map<int, std::set<int>> colorsOfDn;
  // One map from size to colours and one from colour to sizes. The first would still be satisfied
  // if all sizes shared a colour, the second if a size had many colours; together they show that
  // sizes and colours match one to one.
  std::map<int, std::set<int>> dnsOfColor;
  for (vxNetBauteil* b : pipes) {
    colorsOfDn[b->getDimension().DN].insert(colorOf(b));
    dnsOfColor[colorOf(b)].insert(b->getDimension().DN);
    EXPECT_EQ(b->getPreviousColor(), before[b]);
  }
  // With a single nominal size in the house the two checks below would be fulfilled without
  // proving a difference in colour.
  EXPECT_GE(colorsOfDn.size(), 2u);
  for (const auto& [dn, colors] : colorsOfDn) EXPECT_EQ(colors.size(), 1u) << dn;
  for (const auto& [color, dns] : dnsOfColor) EXPECT_EQ(dns.size(), 1u) << color;
  // The former colours must be back before the second run, otherwise that run would start from
  // coloured pipes and the comparison with the noted colours would fail.
  for (vxNetBauteil* b : pipes) b->restoreElementColor();
  // With the reset flag the drawing keeps its colours.
  menu.m_resetColors = 1;
  dialog.showVisualisation(L"CLR_DN");
  for (vxNetBauteil* b : pipes) EXPECT_EQ(colorOf(b), before[b]);
  menu.m_resetColors = keptReset;
}

}  // namespace

// Every key of the list on one cold pipe whose section and pipe values are set by hand (or, where
// named, read from what the pipe stores), first without and then with circulation results; the list
// holds exactly the keys named here.
TEST_F(SizedKeyTest, EveryKeyOfTheListOnAPipeOfKnownValues) {
  vxNetTeilstrecke* section = plainSection(1);
  ASSERT_NE(section, nullptr);
  auto* pipe = dynamic_cast<TwRohr*>(section->findBauteilByType(BT_ROHR));
  ASSERT_NE(pipe, nullptr);
  // The friction loss is divided by this length to get the R value, so a section without length
  // would have no expected number.
  ASSERT_GT(section->getLength(), 0.0);
  vxDisplayColor& display = GetDisplayColor();
  const CString keptKind = display.netKind;
  // Under the circulation kind the insulation keys need circulation results, which are attached
  // only further down. The first round therefore runs with the empty kind.
  display.netKind.Empty();

  const FluxContainer keptFlows = section->getPartialFlows();
  const CDruckverlust keptLoss = section->getDruckverlust();
  const SectionValues keptValues = section->getSectionValues();
  const double keptHygiene = section->getHygieneValue();
  const int32_t keptUnit = section->getNutzungseinheitIndex(), keptZone = section->getDruckzone();
  const int32_t keptRing = section->getRingFlag();
  const int16_t keptDepth = section->getTeilnetzTiefe();
  const bool keptWorst = section->isUnguenstig(), keptMark = section->isUsageUnitMarked();
  const bool keptSchematic = section->isSchematic();
  const double keptStatic = section->getStaticStartPressure(), keptStart = section->getStartPressure();
  const double keptHeight = section->getGeodaetischerDruck();
  const float keptSurplus = section->getOutletPressureSurplus();
  const auto keptCounts = section->getUsageUnitData().counts;
  // A copy of the dimension, whereas the name d below is a reference to the pipe's own. Assigning
  // this copy to d at the end is what restores the pipe.
  const CRohrDimension keptDimension = pipe->getDimension();
  const float keptSurroundings = pipe->getUmgebungstemperatur();
  const double keptStandstillT = pipe->getStillstandTemperatur(), keptStandstillTime = pipe->getStillstandZeit();
  const int32_t keptEntry = pipe->getMaterialEintragId();
  const uint16_t keptCount = pipe->getPieceCount();

  FluxContainer& flows = section->getPartialFlows();
  flows.clear();
  flows.addColdFlux(1, 0.0004, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.0);
  flows.addWarmFlux(1, 0.0002, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.0);
  flows.addColdFlux(1, 0.0001, PF_DAUER, PF_BERUECKSICHTIGT, 0.0);
  flows.addLoeschwasserFlow(0.002);
  flows.getAt(0)->peakFlowBound = 0.0003;
  CDruckverlust& loss = section->getDruckverlust();
  // Starts from an empty record, so no loss left by the sizing adds to the total: it is then 600 +
  // 150 = 750 Pa.
  loss = CDruckverlust();
  loss.flow = 0.00023;
  loss.velocity = 1.25f;
  loss.frictionLoss = 600.0f;
  loss.zetaLoss = 150.0f;
  section->setHygieneValue(0.5);
  section->setNutzungseinheitIndex(7);
  section->setDruckzone(4);
  // The section gets a ring mark and building types at once; the expected "Ringleitung" shows that
  // the ring mark wins here as well.
  section->setRingFlag(1);
  section->setTeilnetzTiefe(2);
  section->setUnguenstig(true);
  section->setUsageUnitMark(true);
  section->setSchematic(true);
  section->setStartPressure(300000.0);
  section->setStaticStartPressure(352000.0);
  section->setGeodaetischerDruck(12000.0);
  section->setOutletPressureSurplus(500.0f);
  section->getSectionValues().maxVelocity = 2.0f;
  section->getSectionValues().buildingType = 7;
  section->getSectionValues().simultaneity = 40.0f;
  section->getSectionValues().bends45 = 2;
  section->getSectionValues().bends90 = 1;
  section->getUsageUnitData().counts = {{0, 3}, {2, 4}};
  CRohrDimension& d = pipe->getDimension();
  d.roughness = 0.0000015;
  d.outerDiameter = 0.022;
  d.innerDiameter = 0.0196;
  d.set = true;
  pipe->setUmgebungstemperatur(21.5f);
  pipe->setStillstandTemperatur(296.65);
  pipe->setStillstandZeit(2043.6);
  pipe->setMaterialEintragId(-1);
  pipe->setPieceCount(1);

  // Read from what the pipe and its section store: its nominal size, its system, its insulation,
  // its following sections.
  const std::string dn = "DN " + std::to_string(d.DN);
  const std::string system(CW2A(pipe->getRohrsystemName().GetString(), CP_UTF8));
  ASSERT_FALSE(system.empty());
  char thickness[32], lambda[32];
  std::snprintf(thickness, sizeof thickness, "%.0f mm", pipe->getDaemmdicke(false) * 1000.0);
  std::snprintf(lambda, sizeof lambda, "%.3f", pipe->getWaermeleitfaehigkeit(false));
  CString insulation;
  // A pipe without an insulation text isn't grey but forms a class of its own, so the same text is
  // expected here.
  if (!pipe->getDaemmungText(insulation, false, false) || insulation.IsEmpty()) insulation = L"keine Dämmung";
  const int32_t percent = pipe->getDaemmProzent();
  // Five classes by lower limits, which belong to the upper class: 49 gives "<50%", 50 and 99 give
  // "50%", 100 gives "100%", and 200 or more gives "200%".
  const char* percentClass = percent < 1     ? "0%"
                             : percent < 50  ? "<50%"
                             : percent < 100 ? "50%"
                             : percent < 200 ? "100%"
                                             : "200%";
  const std::string following = std::to_string(section->getNachfolger().GetSize());
  const double length = section->getLength();

  struct Case {
    const wchar_t* key;
    std::string text;     // "number", a class text, "grey" or "none"
    double number = 0.0;  // for "number"
  };
  const std::vector<Case> plain = {
      {L"CLR_GESCHW", "number", 1.25},
      // Taken into account 0.4 + 0.2 + 0.1 = 0.7 l/s; continuous 0.1; fire-fighting 2.0; bound 0.3;
      // peak 0.23 l/s, 0.23 / 0.7 = 32.857 % -> 32.9.
      {L"CLR_QKW_QWW", "number", 0.70},
      {L"CLR_QKD_QWD", "number", 0.10},
      {L"CLR_QLW", "number", 2.00},
      {L"CLR_NEVOL", "number", 0.30},
      {L"CLR_QS", "number", 0.23},
      {L"CLR_GLEICHZEITIGKEIT", "number", 32.9},
      // Loss 600 + 150 = 750 Pa = 7.5 hPa; R = 600 Pa / l = 6 / l hPa/m.
      {L"CLR_DPGES", "number", 7.5},
      {L"CLR_RWERT", "number", 6.0 / length},
      // Flow pressure (300000 - 750 - 12000 + 500) Pa = 2877.5 hPa; static (352000 - 12000 + 500) Pa
      // = 3405 hPa in the class 3000 - 4000.
      {L"CLR_PREST", "number", 2877.5},
      {L"CLR_PRUHEREST", "3000 - 4000"},
      {L"CLR_RAUHIGKEIT", "1.50 10^-6 mm"},
      {L"CLR_WMAX", "2.00"},
      {L"CLR_GEBTYP", "Ringleitung"},
      {L"CLR_LEITUNGSTYP_TS", "PWC"},
      {L"CLR_LEITUNGSTYP_BT", "Kaltwasser"},
      {L"CLR_SONDER_GLZ", "Sondergeb\xC3\xA4ude (40%)"},
      {L"CLR_PERSONEN", "7"},     // 3 + 4
      {L"CLR_NUMBERSINKS", "2"},  // two cold against one hot
      {L"CLR_MATEINSTELLUNG", "keine Zuweisung"},
      {L"CLR_MATERIAL", system},
      {L"CLR_DN", dn},
      {L"CLR_DAxS", "22x1.2"},  // 22 mm, (22 - 19.6) / 2 mm
      {L"CLR_DINNEN", "19.6"},
      {L"CLR_DNFIX", "Nennweite fest"},
      {L"CLR_EDITLAENGE", "Nicht editiert"},
      {L"CLR_ZUSATZBOGEN", "2 Stck. 45\xC2\xB0, 1 Stck. 90\xC2\xB0"},
      {L"CLR_ZDATEN", "OHNE ZDATEN"},
      {L"CLR_HYGIENE_SPUELUNG", "number", 0.5},  // above 0.0001
      {L"CLR_HYGIENE_SPUELUNG3", "grey"},        // a Reynolds number of 0.5 is none
      {L"CLR_HYGIENE_STATUS", "Leitung gesp\xC3\xBClt"},
      {L"CLR_HYGIENE_SPUELUNG2", "keine Str\xC3\xB6mung"},
      {L"CLR_UFLTS", "Kaltwasser"},
      {L"CLR_NUTZEINH", "Nutzungseinheit  "},  // 7 % 5 = 2 blanks
      {L"CLR_ANBINDUNG", following},
      // 296.65 K = 23.5 °C; 2043.6 s = 34.06 min.
      {L"CLR_HPLUS_TRANSIENT_TEMPERATUR", "number", 23.5},
      {L"CLR_AQLOP_TRANSIENT_TEMPERATUR", "number", 23.5},
      {L"CLR_HPLUS_ZEIT", "number", 34.06},
      {L"CLR_AQLOP_ZEIT", "number", 34.06},
      {L"CLR_ISOPROZENT", percentClass},
      {L"CLR_ISODICKE", thickness},
      {L"CLR_ISOLAMBDA", lambda},
      {L"CLR_ISOSYSTEM", std::string(CW2A(insulation.GetString(), CP_UTF8))},
      {L"CLR_UMGTEMP", "21.5"},
      {L"CLR_ANZSTL", "grey"},  // the pipe stands for one element
      {L"CLR_TSLEVEL", "Level: 2"},
      {L"CLR_TSPRESSLEVEL", "Level: 4"},
      {L"CLR_NE_REK", "1"},
      {L"CLR_TSG3D", "Schema"},
      {L"CLR_VDI6003Daten_BT", "none"},  // the consumers' key
      // Without circulation results.
      {L"CLR_ZDPGES", "grey"},
      {L"CLR_ZRWERT", "grey"},
      {L"CLR_ZMASSSTROM", "grey"},
      {L"CLR_ZTEMP", "grey"},
      {L"CLR_ZTEMPDIFF", "grey"},
      {L"CLR_ZQSPEZ", "grey"},
      {L"CLR_ZGESCHW", "grey"},
      {L"CLR_REYZZIRK", "grey"},
      {L"CLR_KUMQ", "grey"},
  };
  const auto check = [&](const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      const std::string key(CW2A(c.key));
      // Starts at -1, which none of the expected numbers is. If the key gives no number, the value
      // stays there and the number check fails along with the text.
      double value = -1.0;
      EXPECT_EQ(valueOf(section, pipe, c.key, &value), c.text) << key;
      if (c.text == "number") {
        // The tolerance grows with the number but doesn't fall below 1e-6: for 2877.5 it is about
        // 0.003, for 0.1 it is 1e-6. Several of the values pass through float, so an absolute
        // limit of 1e-6 would be too strict for the large ones.
        EXPECT_NEAR(value, c.number, 1e-6 * std::max(1.0, std::fabs(c.number))) << key;
      }
    }
  };
  check(plain);

  std::set<std::wstring> named, listed;
  for (const Case& c : plain) named.insert(c.key);
  for (const CString& key : vxTwColorDataDlg::ColorKeys()) listed.insert(key.GetString());
  // Compares the keys in both directions. A key added to the collector's list without a case in
  // the table above fails here, and so does a case whose key is no longer in the list. Whoever
  // adds a key has to add its expected value.
  EXPECT_EQ(named, listed);

  // Circulation results: section loss 2500 Pa = 25 hPa; the pipe 0.05 kg/s = 180 kg/h from
  // 60 °C to 58 °C (mean 59 °C, 2 K), friction 300 Pa and 12 W over its length l.
  const double pipeLength = pipe->getLength();
  ASSERT_GT(pipeLength, 0.0);
  // Attaches one record to the section and one to the pipe. Total loss and accumulated heat are
  // read from the first, mass flow, temperatures, friction and heat loss from the second, so a
  // mix-up would show in the numbers.
  section->setZirkErgebnis(new CZirkErgebnis());
  pipe->setZirkErgebnis(new CZirkErgebnis());
  section->getZirkErgebnis()->normal.totalLoss = 2500.0;
  section->getZirkErgebnis()->normal.cumulativeHeat = 123.4;
  // A reference into the pipe's record, valid only until the record is taken away below; the
  // values set through it are the ones the keys read.
  CZirkErgebnis::Set& r = pipe->getZirkErgebnis()->normal;
  r.massFlow = 0.05;
  r.inletTemperature = 333.15;
  r.outletTemperature = 331.15;
  r.pipeFriction = 300.0;
  r.heatLoss = 12.0;
  // Asks just the keys whose answer changes with the circulation results. The mean temperature is
  // (333.15 + 331.15) / 2 = 332.15 K = 59 °C, the mass flow 0.05 * 3600 = 180 kg/h, and the
  // friction 300 Pa = 3 hPa over the pipe's length.
  check({
      {L"CLR_ZDATEN", "MIT ZDATEN"},
      {L"CLR_ZDPGES", "number", 25.0},
      {L"CLR_ZRWERT", "number", 3.0 / pipeLength},
      {L"CLR_ZMASSSTROM", "number", 180.0},
      {L"CLR_ZTEMP", "number", 59.0},
      {L"CLR_ZTEMPDIFF", "number", 2.0 / pipeLength},
      {L"CLR_ZQSPEZ", "number", 12.0 / pipeLength},
      {L"CLR_KUMQ", "number", 123.4},
      {L"CLR_LEITUNGSTYP_TS", "Kaltwasser"},  // the medium's name once circulation results are there
  });
  // Takes the results away first, so the section and the pipe are again without them, as the
  // section was chosen.
  pipe->setZirkErgebnis(nullptr);
  section->setZirkErgebnis(nullptr);

  // The names flows, loss and d are references into the section and the pipe, so these assignments
  // put the kept copies straight back into the network.
  flows.copyFrom(keptFlows);
  loss = keptLoss;
  section->getSectionValues() = keptValues;
  section->setHygieneValue(keptHygiene);
  section->setNutzungseinheitIndex(keptUnit);
  section->setDruckzone(keptZone);
  section->setRingFlag(keptRing);
  section->setTeilnetzTiefe(keptDepth);
  section->setUnguenstig(keptWorst);
  section->setUsageUnitMark(keptMark);
  section->setSchematic(keptSchematic);
  section->setStartPressure(keptStart);
  section->setStaticStartPressure(keptStatic);
  section->setGeodaetischerDruck(keptHeight);
  section->setOutletPressureSurplus(keptSurplus);
  section->getUsageUnitData().counts = keptCounts;
  d = keptDimension;
  pipe->setUmgebungstemperatur(keptSurroundings);
  pipe->setStillstandTemperatur(keptStandstillT);
  pipe->setStillstandZeit(keptStandstillTime);
  pipe->setMaterialEintragId(keptEntry);
  pipe->setPieceCount(keptCount);
  display.netKind = keptKind;
}
