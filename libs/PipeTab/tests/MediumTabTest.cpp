// Fluid property tables: interpolation in kelvin, row access, the text and file forms, files without
// rows, and the shipped media files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "PipeTab/MediumTab.h"
#include "corebase/RefusedValues.h"

namespace {

namespace fs = std::filesystem;

class MediumTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("pipetab_medium_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  CString Path(const char* name) const { return CString((dir / name).wstring().c_str()); }
  void WriteText(const char* name, const char* text) const { std::ofstream(dir / name) << text; }
  fs::path dir;
};

MediumTabClass TwoRows() {
  MediumTabClass m;
  m.InsertRow(-1, {10, 999.7, 4192, 1306});
  m.InsertRow(-1, {20, 998.2, 4182, 1004});
  return m;
}

// T in kelvin; worked out by hand: at 15 °C halfway, ends held.
TEST_F(MediumTabTest, InterpolatesInKelvinAndHoldsTheEnds) {
  MediumTabClass m = TwoRows();
  struct Case {
    double T, rho, cp, ny;
  };
  const Case cases[] = {
      {288.15, 998.95, 4187, 1155e-9},       // 15 °C
      {285.65, 999.325, 4189.5, 1230.5e-9},  // 12.5 °C
      {283.15, 999.7, 4192, 1306e-9},        // at a row
      {263.15, 999.7, 4192, 1306e-9},        // below: first row
      {313.15, 998.2, 4182, 1004e-9},        // above: last row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.T);
    EXPECT_NEAR(c.rho, m.Rho(c.T), 1e-9);
    EXPECT_NEAR(c.cp, m.Cp(c.T), 1e-9);
    EXPECT_NEAR(c.ny, m.Ny(c.T), 1e-15);
  }
  EXPECT_DOUBLE_EQ(0.0, m.Alpha(300, 300));
  // 10 °C to 20 °C: 999.7 / 998.2 − 1
  EXPECT_NEAR(999.7 / 998.2 - 1, m.Alpha(283.15, 293.15), 1e-15);
  MediumTabClass empty;
  EXPECT_EQ(0.0, empty.Rho(293.15));
}

// SetTemp leaves the rows as they stand (the editor shows them so); every lookup still finds the
// neighbours by temperature. Rows 10/20/30 °C (999.70, 998.20, 995.70 kg/m³), the first set to
// 40 °C: at 25 °C halfway between 20 and 30 °C, (998.20 + 995.70) / 2 = 996.95.
TEST_F(MediumTabTest, LookupIgnoresTheStoredOrder) {
  MediumTabClass m;
  m.InsertRow(-1, {10, 999.70, 4192, 1306});
  m.InsertRow(-1, {20, 998.20, 4182, 1004});
  m.InsertRow(-1, {30, 995.70, 4179, 801});
  m.SetTemp(0, 40);
  struct Case {
    double T, rho, cp;
  };
  const Case cases[] = {
      {298.15, 996.95, 4180.5},  // 25 °C: between the stored rows 1 and 2
      {308.15, 997.70, 4185.5},  // 35 °C: between 30 °C and the moved row at 40 °C
      {293.15, 998.20, 4182},    // at a row
      {283.15, 998.20, 4182},    // below the lowest row, now 20 °C
      {333.15, 999.70, 4192},    // above the highest, the moved row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.T);
    EXPECT_NEAR(c.rho, m.Rho(c.T), 1e-9);
    EXPECT_NEAR(c.cp, m.Cp(c.T), 1e-9);
  }
  EXPECT_NEAR((1004 + 801) / 2.0 * 1e-9, m.Ny(298.15), 1e-15);
  // The lookups keep the order the user sees.
  EXPECT_EQ(40, m.GetTemp(0));
  EXPECT_EQ(20, m.GetTemp(1));
}

TEST_F(MediumTabTest, RowAccessOutsideTheRowsThrows) {
  MediumTabClass m = TwoRows();
  EXPECT_THROW(m.GetRho(2), std::invalid_argument);
  EXPECT_THROW(m.SetTemp(-1, 5), std::invalid_argument);
  EXPECT_NO_THROW(m.GetNy(1));
}

TEST_F(MediumTabTest, TextFormRoundTripSortsRows) {
  MediumTabClass m = TwoRows();
  m.SetName(L"Testfluid");
  m.SetFileName(L"test.mdd");
  m.SetID(7);
  m.InsertRow(-1, {0, 0, 0, 0});  // empty row: never written
  m.SetTemp(0, 30);               // rows now out of order
  CString text;
  ASSERT_NE(0, m.writeToString(text));
  MediumTabClass r;
  ASSERT_EQ(1, r.readFromString(text));
  ASSERT_EQ(2, r.GetTablen());
  EXPECT_EQ(20, r.GetTemp(0));
  EXPECT_EQ(30, r.GetTemp(1));
  EXPECT_DOUBLE_EQ(999.7, r.GetRho(1));
  EXPECT_DOUBLE_EQ(4182, r.GetCp(0));
  EXPECT_STREQ(L"Testfluid", r.GetName());
  EXPECT_EQ(CString(L"test.mdd"), r.GetFileName());
  EXPECT_EQ(7, r.GetID());
  EXPECT_EQ(0, r.readFromString(L""));
  EXPECT_EQ(0, r.readFromString(L"not a tree {"));
}

TEST_F(MediumTabTest, FileRoundTripKeepsNoId) {
  MediumTabClass m = TwoRows();
  m.SetName(L"Wasser");
  m.SetID(3);
  ASSERT_NE(0, m.SaveMedium(Path("a.mdd")));
  MediumTabClass r;
  ASSERT_EQ(1, r.LoadMedium(Path("a.mdd")));
  EXPECT_EQ(2, r.GetTablen());
  EXPECT_DOUBLE_EQ(1004, r.GetNy(1));
  EXPECT_STREQ(L"Wasser", r.GetName());
  EXPECT_EQ(-1, r.GetID());
  EXPECT_EQ(Path("a.mdd"), r.GetFileName());
  // A missing file leaves the table as it was.
  EXPECT_EQ(0, r.LoadMedium(Path("missing.mdd")));
  EXPECT_EQ(2, r.GetTablen());
}

TEST_F(MediumTabTest, FilesThatGiveNoRows) {
  WriteText("zero.mdd", "FLUIDDATEN { VERSION = \"2\"; DISPLAYNAME = \"Z\"; FLUIDDATA { FD = \"0:0:0:0\"; } }");
  WriteText("v1.mdd",
            "FLUIDDATEN { VERSION = \"1\"; DISPLAYNAME = \"Alt\"; FLUIDDATA {"
            " DATA { TEMP = \"10\"; RHO = \"999.7\"; NY = \"1306\"; }"
            " DATA { TEMP = \"20\"; RHO = \"998.2\"; CP = \"4182\"; NY = \"1004\"; } } }");
  WriteText("v3.mdd", "FLUIDDATEN { VERSION = \"3\"; DISPLAYNAME = \"X\"; FLUIDDATA { FD = \"10:1:1:1\"; } }");
  WriteText("root.mdd", "MEDIUM { VERSION = \"2\"; DISPLAYNAME = \"X\"; FLUIDDATA { FD = \"10:1:1:1\"; } }");
  MediumTabClass m;
  EXPECT_EQ(0, m.LoadMedium(Path("zero.mdd")));
  EXPECT_EQ(0, m.GetTablen());
  ASSERT_EQ(1, m.LoadMedium(Path("v1.mdd")));  // the node without CP is skipped
  ASSERT_EQ(1, m.GetTablen());
  EXPECT_EQ(20, m.GetTemp(0));
  EXPECT_EQ(0, m.LoadMedium(Path("v3.mdd")));
  EXPECT_EQ(0, m.GetTablen());
  EXPECT_EQ(0, m.LoadMedium(Path("root.mdd")));
}

// A field that is no finite number refuses the whole text: no rows, named once among the refused
// values; the good rows before it are not kept half read.
TEST_F(MediumTabTest, AFieldThatIsNoNumberRefusesTheText) {
  for (const wchar_t* bad : {L"abc", L"0.5abc", L"1,5", L"nan", L"inf"}) {
    vxNumber::TakeRefused();
    MediumTabClass m;
    const CString text = CString(
                             L"FLUIDDATEN { VERSION = \"2\"; DISPLAYNAME = \"X\"; FLUIDDATA {"
                             L" FD = \"10:999.7:4192:1306\"; FD = \"20:") +
                         bad + L":4182:1004\"; } }";
    EXPECT_EQ(0, m.readFromString(text)) << CStringA(bad).GetString();
    EXPECT_EQ(0, m.GetTablen());
    const std::vector<std::wstring> refused = vxNumber::TakeRefused();
    ASSERT_EQ(refused.size(), 1u) << CStringA(bad).GetString();
    EXPECT_NE(refused[0].find(L"RHO"), std::wstring::npos);
    EXPECT_NE(refused[0].find(bad), std::wstring::npos);
  }
}

// Temperatures are read into int, clamped at its range; rows that far apart
// still interpolate (their difference does not fit an int).
TEST_F(MediumTabTest, RowsTheWholeIntRangeApart) {
  MediumTabClass m;
  ASSERT_EQ(1, m.readFromString(L"FLUIDDATEN { VERSION = \"2\"; DISPLAYNAME = \"X\"; FLUIDDATA {"
                                L" FD = \"-99999999999:1:1:1\"; FD = \"99999999999:3:3:3\"; } }"));
  ASSERT_EQ(2, m.GetTablen());
  EXPECT_EQ(INT_MIN, m.GetTemp(0));
  EXPECT_EQ(INT_MAX, m.GetTemp(1));
  // 0 °C lies 2^31 above the first row of a span of 2^32 − 1.
  const double rho = 1 + 2 * 2147483648.0 / 4294967295.0;
  EXPECT_NEAR(rho, m.Rho(273.15), 1e-9);
  EXPECT_NEAR(rho, m.Cp(273.15), 1e-9);
}

// Values near the end of the double range interpolate between their rows (a fuzz finding: the step
// was multiplied out first and overflowed). Rows -10 °C: 1e308 and 6 °C: 1000, at -2 °C halfway:
// 1e308 + (1000 - 1e308) / 2 = 5e307 (the 1000 is lost in the rounding).
TEST_F(MediumTabTest, ValuesNearTheEndOfTheDoubleRangeInterpolate) {
  MediumTabClass m;
  ASSERT_EQ(1, m.readFromString(L"FLUIDDATEN { VERSION = \"2\"; DISPLAYNAME = \"X\"; FLUIDDATA {"
                                L" FD = \"-10:1e308:3880:3300\"; FD = \"6:1000:3900:2437\"; } }"));
  EXPECT_DOUBLE_EQ(5e307, m.Rho(271.15));
  // Ordinary rows as before: cp halfway 3890.
  EXPECT_DOUBLE_EQ(3890.0, m.Cp(271.15));
}

// The shipped media files, checked against published values at points
// between their rows (values from IAPWS-95 / IAPWS 2008 for water).
TEST_F(MediumTabTest, ShippedMediaFiles) {
  MediumTabClass w;
  ASSERT_EQ(1, w.LoadMedium(CString((std::string(VX_DATA_DIR) + "/Calculation/Wasser.mdd").c_str())));
  EXPECT_STREQ(L"Wasser", w.GetName());
  EXPECT_NEAR(997.05, w.Rho(298.15), 0.3);  // 25 °C
  EXPECT_NEAR(4181.3, w.Cp(298.15), 2.0);
  EXPECT_NEAR(0.893e-6, w.Ny(298.15), 0.02e-6);  // 25 °C: 0.890 mPa s / 997.05
  EXPECT_NEAR(974.85, w.Rho(348.15), 0.3);       // 75 °C
  for (const char* name : {"Ethylenglykol30.mdd", "Propylenglykol30.mdd"}) {
    SCOPED_TRACE(name);
    MediumTabClass g;
    ASSERT_EQ(1, g.LoadMedium(CString((std::string(VX_DATA_DIR) + "/Calculation/" + name).c_str())));
    EXPECT_EQ(12, g.GetTablen());
    EXPECT_EQ(-10, g.GetTemp(0));
    // Glycol mixtures are denser, more viscous and hold less heat than water.
    for (double T = 263.15; T <= 373.15; T += 10) {
      EXPECT_GT(g.Rho(T), w.Rho(T < 273.15 ? 273.15 : T));
      EXPECT_LT(g.Cp(T), w.Cp(T < 273.15 ? 273.15 : T));
      EXPECT_GT(g.Ny(T), w.Ny(T < 273.15 ? 273.15 : T));
    }
  }
}

}  // namespace
