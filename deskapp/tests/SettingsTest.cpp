// The settings: defaults, values out of range, the mended gross-values
// choice, the exception backup read once, and the style in use.
#include <algorithm>

#include <calcbase/VisualManager.h>

#include "DeskFixture.h"

namespace desktest {
namespace {

// Stores values after a start and its exit (which writes the settings), for
// the next start to read.
template <class Store>
void Stored(Store store) {
  StartedApp s;
  s.Stop();
  // Must come after Stop: the exit writes the settings itself, so values stored earlier could be
  // overwritten before the next start reads them.
  store(s.app);
}

TEST_F(DeskTest, SettingsDefaults) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  EXPECT_EQ(0, s.app.m_autoSaveInterval);
  EXPECT_EQ(1, s.app.m_beepAtError);
  CProjekt& p = s.app.Document()->Project();
  EXPECT_EQ(1, p.m_grossFirst);
  EXPECT_EQ(3, p.m_uValueDecimals);
  EXPECT_EQ(CString(L"HeadLogo.bmp"), p.m_headLogo);
  const CNode& cad = htGlobalData.cadSettings;
  EXPECT_EQ(1, cad.GetIntLeafValue(nullptr, L"valid"));
  EXPECT_EQ(100, cad.GetIntLeafValue(nullptr, L"acHoeheuefb"));
  EXPECT_EQ(CString(L"A____ZEICHNEN"), cad.GetStrLeafValue(nullptr, L"acLayerRahmen"));
  EXPECT_DOUBLE_EQ(3.5, cad.GetDblLeafValue(nullptr, L"acSsTextHoehe"));
  EXPECT_EQ(1, cad.GetIntLeafValue(nullptr, L"acUseAcad2k"));
}

// Mixes the ways a stored value can be bad: a number beyond its range, text where a number
// belongs, an empty text and names of files that do not exist. Bruttozuerst is the one valid
// entry; its 0 differs from the default 1 and so proves that stored values were read.
TEST_F(DeskTest, SettingsOutOfRangeAndStored) {
  Stored([](CVexaroHTApp& app) {
    app.WriteProfileInt(L"Settings", L"BACKUP", 600);
    app.WriteProfileInt(L"Settings", L"Bruttozuerst", 0);
    // One past the 10 that ValidValuesAreApplied accepts, so the two tests together fix the upper
    // limit.
    app.WriteProfileInt(L"Settings", L"iUwertNks", 11);
    app.WriteProfileString(L"Settings", L"acSsTextHoehe", L"abc");
    app.WriteProfileString(L"Settings", L"acRatextg", L"");
    app.WriteProfileString(L"Settings", L"HeadLogo", L"fehlt.bmp");
    app.WriteProfileString(L"Settings", L"ExceptionBackup", L"/nirgends/weg.pro");
  });
  {
    StartedApp s;
    ASSERT_TRUE(s.started);
    EXPECT_EQ(0, s.app.m_autoSaveInterval);
    CProjekt& p = s.app.Document()->Project();
    EXPECT_EQ(0, p.m_grossFirst);  // the stored choice is applied
    EXPECT_EQ(3, p.m_uValueDecimals);
    EXPECT_DOUBLE_EQ(3.5, htGlobalData.cadSettings.GetDblLeafValue(nullptr, L"acSsTextHoehe"));
    EXPECT_EQ(CString(L"RA_TEXTG_COMPLETE"), htGlobalData.cadSettings.GetStrLeafValue(nullptr, L"acRatextg"));
    EXPECT_EQ(CString(L"HeadLogo.bmp"), p.m_headLogo);
    EXPECT_EQ(CString(L"/nirgends/weg.pro"), s.app.m_exceptionBackup);  // missing: a new project instead
    EXPECT_TRUE(s.app.Document()->GetPathName().IsEmpty());
  }
  {
    StartedApp s;
    ASSERT_TRUE(s.started);
    EXPECT_TRUE(s.app.m_exceptionBackup.IsEmpty());          // read once
    EXPECT_EQ(0, s.app.Document()->Project().m_grossFirst);  // written back as it was
  }
}

// Of the decimals, 2 and 10 are kept, while 1 lies below the range and gives the default 3. As 1
// follows 10, a value left over from the round before would show as 10.
TEST_F(DeskTest, ValidValuesAreApplied) {
  for (int decimals : {2, 10, 1}) {
    Stored([decimals](CVexaroHTApp& app) {
      app.WriteProfileInt(L"Settings", L"BACKUP", 300);
      app.WriteProfileInt(L"Settings", L"iUwertNks", decimals);
    });
    StartedApp s;
    EXPECT_EQ(300, s.app.m_autoSaveInterval);
    EXPECT_EQ(decimals == 1 ? 3 : decimals, s.app.Document()->Project().m_uValueDecimals);
  }
}

TEST_F(DeskTest, StyleOfTheEditionWins) {
  const fs::path styles = dir / "root" / "Styles";
  WriteFile(styles / "Vexaro_Blue_Style.xml", "<STYLE><DESCRIPTION><NAME>Blau</NAME></DESCRIPTION></STYLE>");
  WriteFile(styles / "VexaroBU_Style.xml", "<STYLE><DESCRIPTION><NAME>Gebäude</NAME></DESCRIPTION></STYLE>");
  WriteFile(styles / "Broken_Style.xml", "<STYLE><DESCRIPTION>");
  WriteFile(styles / "Plain_Style.xml", "<STYLE/>");
  // The stored choice names a style that exists and can be read, so the edition's style is taken
  // in spite of it, not for want of another.
  Stored([](CVexaroHTApp& app) { app.WriteProfileString(L"Settings", L"AppLookStyle", L"Vexaro_Blue_Style.xml"); });
  WriteFile(dir / "root" / "ProgrammLogo.png", "logo");
  StartedApp s;
  ASSERT_TRUE(s.started);
  // Four files were written; the one with unclosed XML and the one without a name do not count.
  EXPECT_EQ(2u, s.app.StyleFiles().size());
  EXPECT_EQ(CString(L"VexaroBU_Style.xml"), s.app.m_styleFile);
  // The visual manager has the style applied and the program logo.
  CHtVisualManager* look = CHtVisualManager::Get();
  ASSERT_NE(nullptr, look);
  EXPECT_EQ(Win(styles / "VexaroBU_Style.xml"), look->GetStyleFile());
  EXPECT_EQ(CString(L"Gebäude"), look->GetStyleName());
  EXPECT_EQ(Win(dir / "root" / "ProgrammLogo.png"), look->GetProgramLogo());
  // A file that cannot be read leaves the style in use.
  EXPECT_FALSE(look->LoadStyle(Win(styles / "Broken_Style.xml")));
  EXPECT_FALSE(look->LoadStyle(Win(styles / "Absent_Style.xml")));
  EXPECT_EQ(CString(L"Gebäude"), look->GetStyleName());
  // The pointer look must not be used after this: the exit destroys the visual manager.
  s.Stop();
  EXPECT_EQ(nullptr, CMFCVisualManager::GetInstance());
}

// A style's band colours are "R,G,B"; a colour it lacks or gives wrongly
// follows the system, and a change of system colours keeps the style's own.
TEST_F(DeskTest, StyleColoursOfTheTopBand) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // Halfway from the button face to white in each channel, rounded down: 240 gives (240 + 255) / 2
  // = 247. Taken from the system's colour at run time, so the test does not depend on one colour
  // scheme.
  const COLORREF light = RGB((GetRValue(face) + 255) / 2, (GetGValue(face) + 255) / 2, (GetBValue(face) + 255) / 2);
  struct Case {
    const char* top;
    const char* bottom;
    COLORREF wantTop, wantBottom;
  };
  // Blanks around a number are allowed. Refused are a value over 255, two or four numbers, a word,
  // a minus sign and four digits, even where the value would fit, as in 0001. The last row shows
  // that each colour falls back by itself and that black counts as a colour, not as a missing one.
  const Case cases[] = {
      {"10,20,30", "200, 100 ,0", RGB(10, 20, 30), RGB(200, 100, 0)},
      {"256,0,0", "1,2", light, face},
      {"rot", "1,2,3,4", light, face},
      {"0001,0,0", "-1,0,0", light, face},
      {nullptr, "0,0,0", light, RGB(0, 0, 0)},
  };
  // No program runs here, so the test installs the manager itself and has to destroy it at the
  // end. The same one loads each row's style, so a colour kept from the row before would be
  // noticed.
  CHtVisualManager* look = CHtVisualManager::Install();
  const fs::path file = dir / "Test_Style.xml";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top ? c.top : "none");
    std::string xml = "<STYLE><DESCRIPTION><NAME>T</NAME></DESCRIPTION><COLORS>";
    if (c.top) xml += std::string("<TOPBAND_TOP>") + c.top + "</TOPBAND_TOP>";
    xml += std::string("<TOPBAND_BOTTOM>") + c.bottom + "</TOPBAND_BOTTOM></COLORS></STYLE>";
    WriteFile(file, xml);
    ASSERT_TRUE(look->LoadStyle(Win(file)));
    look->OnUpdateSystemColors();
    EXPECT_EQ(c.wantTop, look->TopBandTopColor());
    EXPECT_EQ(c.wantBottom, look->TopBandBottomColor());
  }
  // A style without colours: the system's.
  WriteFile(file, "<STYLE><DESCRIPTION><NAME>T</NAME></DESCRIPTION></STYLE>");
  // The last row left a black bottom; getting the face colour now shows that loading a style drops
  // the colours of the one before.
  ASSERT_TRUE(look->LoadStyle(Win(file)));
  EXPECT_EQ(light, look->TopBandTopColor());
  EXPECT_EQ(face, look->TopBandBottomColor());
  CMFCVisualManager::DestroyInstance();
}

}  // namespace
}  // namespace desktest

namespace desktest {
namespace {

TEST_F(DeskTest, RefusedRegistryFileIsLoggedAndChangesNothing) {
  WriteFile(dir / "registry.vxreg", std::string("\x01\x02 kein Register", 16));
  StartedApp s;
  ASSERT_TRUE(s.started);
  const auto& lines = CDeskLog::Lines();
  EXPECT_NE(lines.end(),
            std::find(lines.begin(), lines.end(), CString(L"Einstellungen: die Registrierdatei wurde abgelehnt")));
  EXPECT_EQ(0, s.app.m_autoSaveInterval);
  EXPECT_EQ(1, s.app.Document()->Project().m_grossFirst);
}

}  // namespace
}  // namespace desktest
