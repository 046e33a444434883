// Units: a table of conversions there and back, texts in the target unit,
// settings strings and files, and the catalogue's labels and names.
#include <unistd.h>

#include "corebase/Units.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct ConversionCase {
  int from;
  int to;
  double value;
  double expected;  // worked out by hand from the unit definitions
};

// Each case: value in `from` converts to `expected` in `to`, and back again.
const ConversionCase kCases[] = {
    {19001, 19006, 150000.0, 1.5},             // Pa -> bar
    {19001, 19002, 1234.0, 12.34},             // Pa -> hPa
    {19001, 19003, 2500.0, 2.5},               // Pa -> kPa
    {19001, 19004, 2500.0, 25.0},              // Pa -> mbar
    {19001, 19005, 98066.5, 10.0},             // Pa -> mWS (1 mWS = 9806.65 Pa)
    {19006, 19005, 1.0, 100000.0 / 9806.65},   // bar -> mWS = 10.1972
    {19001, 19008, 6894.757293168, 1.0},       // Pa -> psi
    {19006, 19007, 16.0, 1.6},                 // bar -> MPa
    {15003, 15001, 2.5, 9.0},                  // l/s -> m³/h
    {15003, 15005, 0.5, 1800.0},               // l/s -> l/h
    {15003, 15004, 2.5, 150.0},                // l/s -> l/min
    {15002, 15003, 0.0123, 12.3},              // m³/s -> l/s
    {15002, 15001, 1.0, 3600.0},               // m³/s -> m³/h
    {15003, 15006, 3.785411784 / 60.0, 1.0},   // l/s -> US gpm
    {16003, 16001, 0.1, 360.0},                // kg/s -> kg/h
    {16003, 16004, 0.45359237 / 3600.0, 1.0},  // kg/s -> lb/h
    {1001, 1004, 2.345, 2345.0},               // m -> mm
    {1001, 1003, 0.5, 50.0},                   // m -> cm
    {1004, 1001, 25.0, 0.025},                 // mm -> m
    {1001, 1006, 3.048, 10.0},                 // m -> ft
    {3001, 3003, 0.2, 200.0},                  // m³ -> l
    {3003, 3009, 3.785411784, 1.0},            // l -> US gallon
    {5001, 5002, 293.15, 20.0},                // K -> °C
    {5002, 5003, 100.0, 212.0},                // °C -> °F
    {5001, 5003, 273.15, 32.0},                // K -> °F
    {6001, 6003, 10.0, 18.0},                  // K difference -> °F difference
    {7001, 7002, 1500.0, 1.5},                 // W -> kW
    {7001, 7004, 1163.0, 1000.0},              // W -> kcal/h (1 kcal/h = 1.163 W)
    {7001, 7006, 1055.05585262, 3600.0},       // W -> Btu/h
    {27007, 27003, 1.0, 3.6},                  // kWh -> MJ
    {21001, 21002, 1.5, 5.4},                  // m/s -> km/h
    {18001, 18002, 250.0, 2.5},                // Pa/m -> hPa/m
    {12001, 12003, 5400.0, 1.5},               // s -> h
    {9001, 9003, 1.163, 1.0},                  // W/(m·K) -> kcal/(h·m·K)
    {81001, 81002, 25.0, 1.0},                 // DN 25 -> 1"
    {81001, 81002, 32.0, 1.25},                // DN 32 -> 1 1/4"
    {81001, 81002, 15.0, 0.5},                 // DN 15 -> 1/2"
};

TEST(UnitsConversion, TableOfQuantitiesThereAndBack) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " of " << c.value);
    double v = c.value;
    ASSERT_TRUE(vxUnits::unitTrans(v, c.from, c.to));
    EXPECT_NEAR(v, c.expected, 1e-9 * std::max(1.0, std::fabs(c.expected)));
    ASSERT_TRUE(vxUnits::unitTrans(v, c.to, c.from));
    EXPECT_NEAR(v, c.value, 1e-9 * std::max(1.0, std::fabs(c.value)));
  }
}

TEST(UnitsConversion, UnitsOfDifferentQuantitiesAreNotConverted) {
  double v = 5.0;
  EXPECT_FALSE(vxUnits::unitTrans(v, 19001, 1001));   // pressure into length
  EXPECT_FALSE(vxUnits::unitTrans(v, 19001, 19999));  // unknown unit
  EXPECT_FALSE(vxUnits::unitTrans(v, VXUNIT_TEXT, VXUNIT_FIXTURE_UNIT));
  EXPECT_EQ(v, 5.0);
}

// Fixed texts as printf's "%.*f" writes them (halves of the last digit to even where the double is
// exact), a value that rounds to zero without its sign; precisions above 12 write 12 digits.
TEST(UnitsSetting, FixedTextsRoundAsPrintfDoes) {
  const struct {
    double value;
    int format;
    int precision;
    const wchar_t* text;
  } cases[] = {
      {0.125, VXUNIT_FORMAT_FIXED, 2, L"0.12"},
      {0.375, VXUNIT_FORMAT_FIXED, 2, L"0.38"},
      {1.005, VXUNIT_FORMAT_FIXED, 2, L"1.00"},  // 1.00499999999999989...
      {-0.004, VXUNIT_FORMAT_FIXED, 2, L"0.00"},
      {-0.005, VXUNIT_FORMAT_FIXED, 2, L"-0.01"},
      {2.5, VXUNIT_FORMAT_FIXED, 0, L"2"},
      {123456789.125, VXUNIT_FORMAT_FIXED, 2, L"123456789.12"},
      {1e15, VXUNIT_FORMAT_FIXED, 2, L"1000000000000000.00"},
      {0.1, VXUNIT_FORMAT_FIXED, 12, L"0.100000000000"},
      {1.0, VXUNIT_FORMAT_FIXED, 20, L"1.000000000000"},
      {std::nan(""), VXUNIT_FORMAT_FIXED, 2, L"-"},
      {12345.678, VXUNIT_FORMAT_SCIENTIFIC, 2, L"1.23e+04"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_STREQ(vxUnits::formatValue(c.value, 0, c.format, c.precision).GetString(), c.text);
  }
}

TEST(UnitsSetting, TextsInTheTargetUnitAndBack) {
  vxUnitSetting pressure(L"t_Druck_Pa", L"Druck", 19001, 19002, 0, 1);
  vxUnitSetting flow(L"t_Strom_m3s", L"Strom", 15002, 15003, 0, 2);
  vxUnitSetting temp(L"t_Temp_K", L"Temperatur", 5001, 5002, 0, 1);
  vxUnitSetting dn(L"t_DN", L"Nennweite", 81001, 81002, 0, 0);

  struct TextCase {
    const vxUnitSetting* setting;
    double base;
    const wchar_t* text;
    const wchar_t* labeled;
  } cases[] = {
      {&pressure, 123456.0, L"1234.6", L"1234.6 hPa"},
      {&pressure, -4.0, L"0.0", L"0.0 hPa"},  // rounds to zero: no sign
      {&flow, 0.00125, L"1.25", L"1.25 l/s"},
      {&temp, 333.15, L"60.0", L"60.0 °C"},
      {&dn, 40.0, L"1 1/2", L"1 1/2 NPS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_STREQ(vxUnits::base2TargetString(c.base, c.setting).GetString(), c.text);
    EXPECT_STREQ(vxUnits::base2TargetStringLabeled(c.base, c.setting).GetString(), c.labeled);
  }

  EXPECT_STREQ(vxUnits::base2TargetString(0, &pressure).GetString(), L"0.0");
  EXPECT_STREQ(vxUnits::base2TargetString(L"0", &pressure).GetString(), L"0.0");
  // A huge value still gets its digits (1e298 hPa: 299 digits and one decimal).
  EXPECT_EQ(vxUnits::base2TargetString(1e300, &pressure).GetLength(), 301);

  double base = 0;
  ASSERT_TRUE(vxUnits::targetString2Base(L" 12,5 ", &pressure, base));  // decimal comma
  EXPECT_DOUBLE_EQ(base, 1250.0);
  ASSERT_TRUE(vxUnits::targetString2Base(L"1 1/4", &dn, base));
  EXPECT_DOUBLE_EQ(base, 32.0);
  ASSERT_TRUE(vxUnits::targetString2Base(L"20", &temp, base));
  EXPECT_NEAR(base, 293.15, 1e-9);
  for (const wchar_t* bad : {L"", L"abc", L"12x", L"1.2.3"}) {
    base = -1;
    EXPECT_FALSE(vxUnits::targetString2Base(bad, &pressure, base)) << bad;
    EXPECT_EQ(base, -1);
  }
  // A labelled text in another unit of the group is read in that unit.
  ASSERT_TRUE(vxUnits::targetStringLabeled2Base(L"1,5 bar", &pressure, base));
  EXPECT_DOUBLE_EQ(base, 150000.0);
  ASSERT_TRUE(vxUnits::targetStringLabeled2Base(L"25 hPa", &pressure, base));
  EXPECT_DOUBLE_EQ(base, 2500.0);

  EXPECT_TRUE(vxUnits::isEqual(1000.0, 1004.0, &pressure));   // both "10.0"
  EXPECT_FALSE(vxUnits::isEqual(1000.0, 1006.0, &pressure));  // "10.0" / "10.1"
}

TEST(UnitsSetting, KeywordCallbacksGiveTheValue) {
  struct Keyword {
    static bool check(CString& text) {
      if (text.CompareNoCase(L"h7") != 0) return false;
      text = L"H07";
      return true;
    }
    static double value(LPCTSTR) { return 2550.0; }
  };
  vxUnitSetting masse(L"t_Masse", L"Maße", 1004, 1004, 0, 0, &Keyword::check, &Keyword::value, true);
  double base = 0;
  ASSERT_TRUE(vxUnits::targetString2Base(L"h7", &masse, base));
  EXPECT_EQ(base, 2550.0);
  ASSERT_TRUE(vxUnits::targetString2Base(L"100", &masse, base));
  EXPECT_EQ(base, 100.0);
}

TEST(UnitsSetting, SettingsStringKeepsTheUsersChoiceAndRefusesGarbage) {
  vxUnitSetting a(L"t_A_Pa", L"A", 19001, 19002, 0, 1);
  vxUnitSetting b(L"t_B_m3s", L"B", 15002, 15003, 0, 2);
  vxUnitSetting fixed(L"t_Fixed", L"F", 1001, 1001, 0, 2, nullptr, nullptr, false);
  a.setTargetUnit(19006);
  a.setPrecision(3);
  EXPECT_FALSE(b.setTargetUnit(19006));  // not a flow unit
  EXPECT_EQ(b.getTargetUnit(), 15003);
  const CString saved = vxUnits::saveSettingsString();
  EXPECT_EQ(saved.Find(L"t_Fixed"), -1);

  a.resetTargetSettings();
  EXPECT_EQ(a.getTargetUnit(), 19002);
  EXPECT_EQ(a.getPrecision(), 1);
  ASSERT_TRUE(vxUnits::loadSettingsString(saved));
  EXPECT_EQ(a.getTargetUnit(), 19006);
  EXPECT_EQ(a.getPrecision(), 3);

  for (const wchar_t* bad : {L"t_A_Pa=19002;", L"t_A_Pa=19002,0", L"=19002,0,1;", L"t_A_Pa=x,0,1;"}) {
    EXPECT_FALSE(vxUnits::loadSettingsString(bad)) << bad;
    EXPECT_EQ(a.getTargetUnit(), 19006);
  }
  // A unit of another quantity is skipped, the rest is applied.
  ASSERT_TRUE(vxUnits::loadSettingsString(L"t_A_Pa=1001,0,1;t_B_m3s=15001,0,4;"));
  EXPECT_EQ(a.getTargetUnit(), 19006);
  EXPECT_EQ(b.getTargetUnit(), 15001);
  EXPECT_EQ(b.getPrecision(), 4);
}

TEST(UnitsCatalogue, LabelsNamesAndLookups) {
  EXPECT_STREQ(vxUnits::getUnitLabel(19005).GetString(), L"mWS");
  EXPECT_STREQ(vxUnits::getUnitLabel(15001).GetString(), L"m³/h");
  EXPECT_STREQ(vxUnits::getUnitLabel(22003).GetString(), L"-");
  EXPECT_EQ(vxUnits::getEnumValueByUnitLabelCaseInsensitive(L"KPA"), 19003);
  EXPECT_EQ(vxUnits::getEnumValueByNameCaseInsensitive(vxUnits::getUnitEnumName(15005)), 15005);
  EXPECT_EQ(vxUnits::getEnumValueByNameCaseInsensitive(L"nothing"), 0);
  EXPECT_STREQ(vxUnits::getUnitPrecName(0, 2).GetString(), L"0.00");
  const auto pressures = vxUnits::getUnitsOfGroup(19001);
  EXPECT_EQ(pressures.front(), 19001);
  EXPECT_EQ(pressures.size(), 8u);
}

// The codes of the product data sets: sound levels, frequency and the damper
// positions in degrees, found again by their names and labels.
TEST(UnitsCatalogue, ProductDataCodes) {
  const struct {
    int code;
    const wchar_t* label;
  } cases[] = {{24001, L"°"}, {25001, L"dB"}, {25002, L"dB(A)"}, {26008, L"Hz"}};
  for (const auto& c : cases) {
    EXPECT_STREQ(vxUnits::getUnitLabel(c.code).GetString(), c.label);
    EXPECT_EQ(vxUnits::getEnumValueByUnitLabelCaseInsensitive(c.label), c.code);
    EXPECT_EQ(vxUnits::getEnumValueByNameCaseInsensitive(vxUnits::getUnitEnumName(c.code)), c.code);
  }
  EXPECT_EQ(vxUnits::getEnumValueByUnitLabelCaseInsensitive(L"°C"), 5002);
  EXPECT_EQ(vxUnits::getEnumValueByNameCaseInsensitive(vxUnits::getUnitEnumName(VXUNIT_NONE)), VXUNIT_NONE);
  EXPECT_FALSE(vxUnits::getUnitEnumName(VXUNIT_NONE).IsEmpty());
  EXPECT_FALSE(vxUnits::isKnownUnit(VXUNIT_NONE));
}

// Slopes: a ratio (m/m), the same in percent, and the angle in degrees whose tangent is the ratio
// (1 m/m = 100 % = 45°).
TEST(UnitsConversion, SlopesAsRatioPercentAndAngle) {
  const struct {
    double value;
    int from, to;
    double expected;
  } cases[] = {{0.01, 24003, 24002, 1.0},   {0.5, 24002, 24003, 0.005},  {1.0, 24003, 24001, 45.0},
               {100.0, 24002, 24001, 45.0}, {45.0, 24001, 24002, 100.0}, {0.0, 24001, 24003, 0.0}};
  for (const auto& c : cases) {
    double v = c.value;
    ASSERT_TRUE(vxUnits::unitTrans(v, c.from, c.to)) << c.from << " " << c.to;
    EXPECT_NEAR(v, c.expected, 1e-9) << c.value << " " << c.from << " " << c.to;
  }
  EXPECT_STREQ(vxUnits::getUnitLabel(24002).GetString(), L"%");
  EXPECT_STREQ(vxUnits::getUnitLabel(24003).GetString(), L"m/m");
}

}  // namespace

#include <filesystem>
#include <fstream>

namespace {

TEST(UnitsSetting, SettingsFileRoundTripAndBadFilesChangeNothing) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("vx_unit_settings_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  vxUnitSetting p(L"t_File_Pa", L"Druck", 19001, 19002, 0, 1);
  vxUnitSetting q(L"t_File_ls", L"Durchfluss", 15003, 15003, 0, 2);
  p.setTargetUnit(19005);
  p.setPrecision(3);
  q.setTargetUnit(15001);
  const std::wstring file = dir.wstring() + L"/lastUserSet.unitSettings";
  ASSERT_TRUE(vxUnits::saveSettings(file.c_str()));

  p.resetTargetSettings();
  q.resetTargetSettings();
  ASSERT_TRUE(vxUnits::loadSettings(file.c_str()));
  EXPECT_EQ(p.getTargetUnit(), 19005);
  EXPECT_EQ(p.getPrecision(), 3);
  EXPECT_EQ(q.getTargetUnit(), 15001);

  p.resetTargetSettings();
  for (const char* bad : {"UnitSettings { t_File_Pa { TARGET = \"19006\"; FORMAT = \"0\"; } }",
                          "UnitSettings { t_File_Pa { TARGET = \"19006\"; FORMAT = \"0\"; PRECISION = \"x\"; } }",
                          "Other { }", "UnitSettings { t_File_Pa { TARGET = \"19006\";"}) {
    const fs::path badFile = dir / "bad.unitSettings";
    std::ofstream(badFile) << bad;
    EXPECT_FALSE(vxUnits::loadSettings(badFile.wstring().c_str())) << bad;
    EXPECT_EQ(p.getTargetUnit(), 19002);
  }
  EXPECT_FALSE(vxUnits::loadSettings((dir.wstring() + L"/missing.unitSettings").c_str()));
  fs::remove_all(dir);
}

}  // namespace
