// The designs after Initialize, property bounds, DPI scaling, the manager's
// kinds, the click sound and the desktop-button configuration.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "DeskUi/DesktopDesign.h"
#include "afx/registry.h"
#include "afx/ui/sound.h"
#include "corebase/DesktopButton.h"
#include "corebase/NewMenu.h"
#include "corebase/WndUtil.h"

namespace {

using namespace Design;

// A registry file of the test's own, the screen factor and the shared
// button look put back, and no current design left behind.
class DesignTest : public testing::Test {
 protected:
  // The process id in the file name keeps test processes that run at the same time apart. A file
  // left by an earlier process with the same id is removed first, so a test finds only the
  // registry values it writes itself.
  void SetUp() override {
    m_reg = std::filesystem::temp_directory_path() / ("vx_reg_deskui_" + std::to_string(::getpid()) + ".vxreg");
    std::filesystem::remove(m_reg);
    setenv("VX_REGISTRY_FILE", m_reg.c_str(), 1);
    AfxRegistryReset();
  }
  // Undoes every process-wide setting the tests here change. ControlHeightScalesWithTheScreen ends
  // with the factor at 1.25, which would turn the control height of 20 expected in
  // ComplexDarkAfterInitialize into 25. CLR_INVALID stands for no menu colours of one's own, the
  // state that the light scheme test expects to read back.
  void TearDown() override {
    CDesktopDesignManager::Release();
    WndUtil::SetDPIMult(1.0);
    DesktopButton::ResetDefaults();
    CNewMenu::SetCustomColors(CLR_INVALID, CLR_INVALID, CLR_INVALID);
    unsetenv("VX_REGISTRY_FILE");
    AfxRegistryReset();
    std::filesystem::remove(m_reg);
  }
  // Makes the design current with the scheme (and style version), then
  // initialises it, in the host's order.
  template <class D>
  D* MakeCurrent(int scheme, int styleVersion = 0) {
    // The scheme and style version go in before Initialize because it picks its colours from them.
    // After SetDesign the manager holds the design and no test deletes it; the returned pointer is
    // for use until the next Release. Kind -1 fetches the current design whether it is simple or
    // complex.
    auto* d = new D;
    d->SetPropertyInt(eColorScheme, scheme);
    d->SetPropertyInt(eStyleVersion, styleVersion);
    CDesktopDesignManager::GetInstance()->SetDesign(d);
    CDesktopDesignManager::GetInstance()->GetDesign(-1)->Initialize();
    return d;
  }
  // Writes the key's unnamed default value. The size is in bytes and includes the terminating
  // zero, so an empty string still stores one character. ASSERT_EQ leaves only this helper on
  // failure; the calling test runs on.
  void SetNavigatingSound(const wchar_t* value) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyEx(HKEY_CURRENT_USER, L"AppEvents\\Schemes\\Apps\\Explorer\\Navigating\\.Current", 0,
                               nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                    DWORD((wcslen(value) + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);
  }
  std::filesystem::path m_reg;
};

const int kFace = int(RGB(240, 240, 240));  // the system's button face here
const int kText = 0;                        // the system's button text

// One row of an expectation table. Colours are plain ints in COLORREF order, blue in the high
// byte: 0x53443B is red 0x3B, green 0x44, blue 0x53.
struct Expect {
  EPropertyInt prop;
  int value;
};

// Style version 0 gives the same three base colours as version 230 in the next test. The control
// height reads 20 because the screen factor is 1.0 here.
TEST_F(DesignTest, ComplexDarkAfterInitialize) {
  auto* d = MakeCurrent<CDesktopDesignComplex>(0);
  const Expect table[] = {
      {eColorWindow, 0x4B4B4B},
      {eColorEditBack, 0x3A3A3A},
      {eColorEditBackFocus, 0xFFFFFF},
      {eColorEditBackHot, 0x646464},
      {eColorText, 0xEBEBEB},
      {eColorTextFocus, 0x010101},
      {eColorTextStatic, 0xEBEBEB},
      {eColorButtonFace, 0x373737},
      {eColorMenuText, 0xEBEBEB},
      {eColorTopBack, 0x4B4B4B},
      {eFontSize, 8},
      {eRoundCorners, 1},
      {eGradientFill, 1},
      {eColorScheme, 0},
      {eControlHeight, 20},
      {eRowHeight, 24},
      {eOption16, 1},
      {eControlSpacing, 2},
      {eOption19, 4},
      {eTextBorderDist, 8},
      {eBitmapBorderDist, 4},
      {eComplex, 1},
  };
  // EXPECT rather than ASSERT, so that one wrong property does not hide the others; the message
  // names its number.
  for (const Expect& e : table) EXPECT_EQ(d->GetPropertyInt(e.prop), e.value) << "property " << e.prop;
  EXPECT_STREQ(d->GetPropertyStr(eFontFace), L"Lucida Sans Unicode");
  EXPECT_STREQ(d->GetPropertyStr(eRootName), L"_DeskUi_root_%&");
  // Brushes of colours 0 to 9, pens of 0, 7, 1, 2.
  ASSERT_NE(d->GetBrush(7), nullptr);
  // Brush 7 carries the button face colour from the table. Index 10 is the first one past the
  // brushes and gives null, not a default brush.
  EXPECT_EQ(d->GetBrush(7)->GetColor(), COLORREF(0x373737));
  EXPECT_EQ(d->GetBrush(10), nullptr);
  // Pens are looked up by colour number, not by the order they are listed in: pen 1 has the edit
  // background 0x3A3A3A, while the second in the list would be the button face 0x373737. Colour 3
  // has a brush but no pen, hence null.
  LOGPEN pen{};
  ASSERT_NE(d->GetPen(1), nullptr);
  d->GetPen(1)->GetLogPen(&pen);
  EXPECT_EQ(pen.lopnColor, COLORREF(0x3A3A3A));
  EXPECT_EQ(d->GetPen(3), nullptr);
  // The desktop buttons and the menus got the design's look.
  EXPECT_TRUE(DesktopButton::GetDrawRoundCorners());
  EXPECT_TRUE(DesktopButton::GetDrawGradientFill());
  EXPECT_EQ(DesktopButton::GetBitmapBorderDist(), 4);
  EXPECT_EQ(DesktopButton::GetTextBorderDist(), 8);
  EXPECT_EQ(DesktopButton::GetColorWindowBgr(), COLORREF(0x4B4B4B));
  EXPECT_EQ(DesktopButton::GetColorButtonFace(), COLORREF(0x373737));
  EXPECT_EQ(DesktopButton::GetColorText(), COLORREF(0xEBEBEB));
  COLORREF back, text, select;
  CNewMenu::GetCustomColors(back, text, select);
  EXPECT_EQ(back, COLORREF(0x4B4B4B));
  EXPECT_EQ(text, COLORREF(0xEBEBEB));
  EXPECT_EQ(select, COLORREF(0x474B30));
}

// Versions 230 and 231 sit on either side of the change. The third row shows that it concerns the
// dark scheme only: light with 231 gives the same colours as the light test below, which sets no
// version.
TEST_F(DesignTest, StyleVersionChangesThreeDarkColours) {
  struct Case {
    int scheme, version, window, editBack, face;
  } cases[] = {
      {0, 230, 0x4B4B4B, 0x3A3A3A, 0x373737},
      {0, 231, 0x53443B, 0x392E27, 0x332922},
      {1, 231, kFace, 0xFFFFFF, 0xF3F7F7},
  };
  for (const Case& c : cases) {
    auto* d = MakeCurrent<CDesktopDesignComplex>(c.scheme, c.version);
    EXPECT_EQ(d->GetPropertyInt(eColorWindow), c.window);
    EXPECT_EQ(d->GetPropertyInt(eColorEditBack), c.editBack);
    EXPECT_EQ(d->GetPropertyInt(eColorButtonFace), c.face);
    // The top background has no column of its own because it follows the window colour in all
    // three cases.
    EXPECT_EQ(d->GetPropertyInt(eColorTopBack), c.window);
    // Ends this round's design, so the next one starts without a current design; d must not be
    // used after this.
    CDesktopDesignManager::Release();
  }
}

// The three odd colours are markers set before Initialize. The dark scheme would replace them with
// 0xFFFFFF, 0x646464 and 0x010101; here they must come through unchanged. MakeCurrent cannot be
// used, since it initialises before a test could set them.
TEST_F(DesignTest, ComplexLightLeavesTheDarkOnlyValues) {
  auto* d = new CDesktopDesignComplex;
  d->SetPropertyInt(eColorScheme, 1);
  d->SetPropertyInt(eColorEditBackFocus, 0x123456);
  d->SetPropertyInt(eColorEditBackHot, 0x222222);
  d->SetPropertyInt(eColorTextFocus, 0x333333);
  CDesktopDesignManager::GetInstance()->SetDesign(d);
  d->Initialize();
  const Expect table[] = {
      {eColorWindow, kFace},         {eColorEditBack, 0xFFFFFF},   {eColorEditBackFocus, 0x123456},
      {eColorEditBackHot, 0x222222}, {eColorText, kText},          {eColorTextFocus, 0x333333},
      {eColorTextStatic, kText},     {eColorButtonFace, 0xF3F7F7}, {eColorMenuText, kText},
      {eColorTopBack, kFace},        {eRoundCorners, 0},           {eComplex, 1},
  };
  for (const Expect& e : table) EXPECT_EQ(d->GetPropertyInt(e.prop), e.value) << "property " << e.prop;
  COLORREF back, text, select;
  CNewMenu::GetCustomColors(back, text, select);
  EXPECT_EQ(back, CLR_INVALID);  // only the dark scheme colours the menus
}

// Again with markers: schemes 0 and 1 overwrite the top background, while scheme 2 leaves 0x13579B
// as the caller set it. The text colour 0x777777 survives under all three schemes.
TEST_F(DesignTest, SimpleAfterInitialize) {
  struct Case {
    int scheme, topBack;
  } cases[] = {{0, 0x686868}, {1, 0xBAB2B0}, {2, 0x13579B}};
  for (const Case& c : cases) {
    auto* d = new CDesktopDesignSimple;
    d->SetPropertyInt(eColorScheme, c.scheme);
    d->SetPropertyInt(eColorTopBack, 0x13579B);
    d->SetPropertyInt(eColorText, 0x777777);
    CDesktopDesignManager::GetInstance()->SetDesign(d);
    d->Initialize();
    const Expect table[] = {
        {eComplex, 0},
        {eControlHeight, 16},
        {eRowHeight, 24},
        {eColorWindow, kFace},
        {eColorButtonFace, kFace},
        {eRoundCorners, 0},
        {eGradientFill, 1},
        {eOption16, 1},
        {eControlSpacing, 2},
        {eOption19, 2},
        {eTextBorderDist, 2},
        {eBitmapBorderDist, 2},
        {eColorTopBack, c.topBack},
        {eColorText, 0x777777},
        {eFontSize, 0},
    };
    for (const Expect& e : table) EXPECT_EQ(d->GetPropertyInt(e.prop), e.value) << "property " << e.prop;
    // The simple design names no font: the size stays 0 and the empty face name yields the
    // caller's default.
    EXPECT_STREQ(d->GetPropertyStr(eFontFace, L"none"), L"none");
    EXPECT_FALSE(DesktopButton::GetDrawRoundCorners());
    CDesktopDesignManager::Release();
  }
}

// The factor is applied when the height is stored, so the getter returns the scaled number. Halves
// go up: 15 x 1.5 and 18 x 1.25 are both 22.5 and both give 23, which neither truncation nor
// rounding to the even neighbour would do.
TEST_F(DesignTest, ControlHeightScalesWithTheScreen) {
  struct Case {
    double factor;
    int value, stored;
  } cases[] = {{1.0, 20, 20}, {1.25, 20, 25}, {1.5, 15, 23}, {1.25, 18, 23}, {2.0, 16, 32}};
  for (const Case& c : cases) {
    WndUtil::SetDPIMult(c.factor);
    // A local design that never reaches the manager: setting and reading properties needs neither
    // SetDesign nor Initialize.
    CDesktopDesignSimple d;
    d.SetPropertyInt(eControlHeight, c.value);
    d.SetPropertyInt(eRowHeight, c.value);
    EXPECT_EQ(d.GetPropertyInt(eControlHeight), c.stored) << c.factor << " x " << c.value;
    EXPECT_EQ(d.GetPropertyInt(eRowHeight), c.value);  // others unscaled
  }
  // Initialize scales its own default too.
  WndUtil::SetDPIMult(1.25);
  // The factor has to be set before Initialize: its default of 20 becomes 20 x 1.25 = 25.
  auto* d = MakeCurrent<CDesktopDesignComplex>(0);
  EXPECT_EQ(d->GetPropertyInt(eControlHeight), 25);
}

// Writes with an index outside the table are dropped and reads give 0 or the caller's default. The
// loop over the whole int table shows that no stray 5 landed in a valid slot either.
TEST_F(DesignTest, PropertyIndexOutsideTheTables) {
  CDesktopDesignSimple d;
  d.SetPropertyInt(EPropertyInt(26), 5);
  d.SetPropertyInt(EPropertyInt(-1), 5);
  d.SetPropertyInt(EPropertyInt(1000000), 5);
  EXPECT_EQ(d.GetPropertyInt(EPropertyInt(26)), 0);
  EXPECT_EQ(d.GetPropertyInt(EPropertyInt(-1)), 0);
  for (int i = 0; i < eIntCount; ++i) EXPECT_EQ(d.GetPropertyInt(EPropertyInt(i)), 0);
  d.SetPropertyStr(EPropertyStr(7), L"x");
  d.SetPropertyStr(EPropertyStr(-3), L"x");
  EXPECT_STREQ(d.GetPropertyStr(EPropertyStr(7), L"dflt"), L"dflt");
  EXPECT_STREQ(d.GetPropertyStr(EPropertyStr(-3), L"dflt"), L"dflt");
  EXPECT_STREQ(d.GetPropertyStr(eImageFolder, L"dflt"), L"dflt");  // empty reads as the default
  d.SetPropertyStr(eImageFolder, L"C:\\img");
  EXPECT_STREQ(d.GetPropertyStr(eImageFolder, L"dflt"), L"C:\\img");
  // A null pointer clears the string, after which the default is returned again.
  d.SetPropertyStr(eImageFolder, nullptr);
  EXPECT_STREQ(d.GetPropertyStr(eImageFolder, L"dflt"), L"dflt");
}

// Kind -1 accepts any design, 0 only a simple one, and other values only a complex one, so 5 finds
// the complex design just as 1 does. Without a design every kind gives null.
TEST_F(DesignTest, ManagerKinds) {
  CDesktopDesignManager* m = CDesktopDesignManager::GetInstance();
  for (int kind : {-1, 0, 1, 2}) EXPECT_EQ(m->GetDesign(kind), nullptr);
  auto* complex = MakeCurrent<CDesktopDesignComplex>(0);
  struct Case {
    int kind;
    bool found;
  } complexCases[] = {{-1, true}, {0, false}, {1, true}, {5, true}};
  for (const Case& c : complexCases) EXPECT_EQ(m->GetDesign(c.kind) == complex, c.found) << c.kind;
  CDesktopDesignManager::Release();
  // The manager is fetched again after Release; the earlier pointer is not used any more.
  m = CDesktopDesignManager::GetInstance();
  auto* simple = MakeCurrent<CDesktopDesignSimple>(1);
  Case simpleCases[] = {{-1, true}, {0, true}, {1, false}};
  for (const Case& c : simpleCases) EXPECT_EQ(m->GetDesign(c.kind) == simple, c.found) << c.kind;
}

TEST_F(DesignTest, ClickSoundFromTheRegistry) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("deskui_snd_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path wav = dir / "click.wav";
  // The temporary stream closes at the end of the statement, so the file is on disk before any
  // design looks for it. Four bytes are enough, as the sound is only requested and not decoded.
  std::ofstream(wav) << "RIFF";
  const CString wavPath = AfxWindowsPath(wav.string());
  struct Case {
    CString value;
    // Points into wavPath's buffer in the first row, so wavPath has to outlive the table.
    const wchar_t* expected;  // property 5 afterwards
  } cases[] = {
      {wavPath, wavPath},         // an absolute file that exists
      {L"missing.wav", L"kept"},  // joined to the system's media folder: not there
      {AfxWindowsPath((dir / "none.wav").string()), L"kept"},
      {AfxWindowsPath(dir.string()), L"kept"},  // a folder is no sound
      {L"", L"kept"},
  };
  // The property holds "kept" before Initialize, so a refused registry value shows as "kept" and
  // an accepted one as the path. Each round writes the registry first, because Initialize is what
  // reads it.
  for (const Case& c : cases) {
    SetNavigatingSound(c.value);
    auto* d = new CDesktopDesignSimple;
    d->SetPropertyStr(eClickSoundFile, L"kept");
    CDesktopDesignManager::GetInstance()->SetDesign(d);
    d->Initialize();
    EXPECT_STREQ(d->GetPropertyStr(eClickSoundFile), c.expected) << CStringA(c.value).GetString();
    CDesktopDesignManager::Release();
  }
  // Played only as a request to the driver, and only when asked for.
  SetNavigatingSound(wavPath);
  // The driver collects the sound requests while the scope lives. The first call comes with the
  // click sound property still off and must leave the list empty; the second adds exactly one
  // entry.
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  auto* d = MakeCurrent<CDesktopDesignSimple>(0);
  CDesktopDesignManager::PlayClickSound();
  EXPECT_TRUE(driver.Sounds().empty());
  d->SetPropertyInt(eClickSound, 1);
  CDesktopDesignManager::PlayClickSound();
  // ASSERT, because the next line reads element 0.
  ASSERT_EQ(driver.Sounds().size(), 1u);
  EXPECT_EQ(driver.Sounds()[0], wavPath);
  std::filesystem::remove_all(dir);
}

TEST_F(DesignTest, DesignFontAndItsCondensedTwin) {
  MakeCurrent<CDesktopDesignComplex>(0);
  CWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"w", WS_POPUP, CRect(0, 0, 50, 20), nullptr, 0));
  // Kind 1 finds the design only because it is a complex one. SetFont must run before
  // GetDesignFont is asked, as the test expects the window's font to be that shared one.
  CDesktopDesignManager::GetInstance()->GetDesign(1)->SetFont(&wnd);
  CFont* font = CDesktopDesignBase::GetDesignFont();
  ASSERT_NE(font, nullptr);
  // Two CFont objects can stand for one font handle, so the handles are compared and not the
  // pointers.
  EXPECT_EQ(wnd.GetFont()->GetSafeHandle(), font->GetSafeHandle());
  LOGFONT lf{};
  font->GetLogFont(&lf);
  // 8 x 96 / 72 = 10.67, rounded to 11; the minus sign asks for the character height rather than
  // the cell height.
  EXPECT_EQ(lf.lfHeight, -11);  // 8 points at 96 dots per inch, rounded
  EXPECT_EQ(lf.lfWidth, 0);
  EXPECT_EQ(lf.lfWeight, FW_NORMAL);
  EXPECT_STREQ(lf.lfFaceName, L"Lucida Sans Unicode");
  CFont* condensed = CDesktopDesignBase::CreateDesignFont(&wnd, TRUE);
  condensed->GetLogFont(&lf);
  // Width 0 above leaves the choice to the font; a fixed width of 5 marks the condensed twin.
  EXPECT_EQ(lf.lfWidth, 5);
  // Made once: a second call hands out the same font.
  EXPECT_EQ(CDesktopDesignBase::CreateDesignFont(&wnd, FALSE), font);
  wnd.DestroyWindow();
}

}  // namespace
