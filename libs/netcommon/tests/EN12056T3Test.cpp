// Roof drainage: run-off, emergency run-off, freeboard, outlet curves and capacities, and gutter
// capacities worked out by hand, with invalid gutters giving the error result.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <corebase/Interpolation.h>
#include <corebase/Logger.h>

#include "netcommon/EN12056T3.h"

namespace {

TEST(EN12056T3Test, RunOff) {
  // (100·0.8 + 0)·300/10000 = 2.4 l/s, plus 10 % = 2.64
  EXPECT_NEAR(2.64, CEN12056T3::getQgesamt(10, 100, 0, 0.8, 300), 1e-12);
  // (250·0.5 + 40)·400/10000 = 6.6 l/s
  EXPECT_NEAR(6.6, CEN12056T3::getQgesamt(0, 250, 40, 0.5, 400), 1e-12);
}

TEST(EN12056T3Test, EmergencyRunOff) {
  struct Case {
    int zuschlag;
    double A1, A2, C, r, r100;
    int mode;
    double q;
  };
  const Case cases[] = {
      // mode 0: (r100 − C·r)·A1 + (r100 − r)·A2 = (500 − 240)·100 + 200·20 = 30000
      {0, 100, 20, 0.8, 300, 500, 0, 3.0},
      {20, 100, 20, 0.8, 300, 500, 0, 3.6},
      // mode 1: (A1 + A2)·r100 = 120·500
      {0, 100, 20, 0.8, 300, 500, 1, 6.0},
      // r100 below C·r and no A2: negative, held at 0
      {10, 100, 0, 0.8, 300, 200, 0, 0.0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(c.q, CEN12056T3::getQgesamtNot(c.zuschlag, c.A1, c.A2, c.C, c.r, c.r100, c.mode), 1e-12);
}

TEST(EN12056T3Test, FreeboardAtItsBreakpoints) {
  const double cases[][2] = {
      {-1, 0},         {0, 0},      {0.001, 0.025}, {0.08, 0.025},   {0.0849, 0.025},
      {0.085, 0.0255}, {0.2, 0.06}, {0.25, 0.075},  {0.2501, 0.075}, {0.4, 0.075},
  };
  for (const auto& c : cases) EXPECT_NEAR(c[1], CEN12056T3::getMinFreibord(c[0]), 1e-12) << c[0];
}

TEST(EN12056T3Test, OutletCharacteristic) {
  CLinearInterpolation k;
  EXPECT_TRUE(CEN12056T3::getAblaufKennlinie(L"5;20;10;40", k));
  ASSERT_EQ(2, k.getSize());
  EXPECT_DOUBLE_EQ(7.5, k.GetY(30));
  EXPECT_TRUE(CEN12056T3::getAblaufKennlinie(L"5;20;10", k));
  EXPECT_EQ(1, k.getSize());
  EXPECT_DOUBLE_EQ(20, k.GetX(0));
  // Reading stops at two separators in a row.
  EXPECT_TRUE(CEN12056T3::getAblaufKennlinie(L"1;10;;2;20", k));
  EXPECT_EQ(1, k.getSize());
  EXPECT_FALSE(CEN12056T3::getAblaufKennlinie(L"", k));
  EXPECT_FALSE(CEN12056T3::getAblaufKennlinie(L"7", k));
  EXPECT_EQ(0, k.getSize());
}

// A pair that is no two finite numbers is named in the log and left out, the rest read; before,
// "abc" was a point at 0 and "10x" read as 10.
TEST(EN12056T3Test, OutletCharacteristicRefusesBadPairs) {
  const CString folder = CLogger::GetLogDirectory();
  const bool started = CLogger::IsStarted();
  CLogger::Stop();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("en12056t3_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  CLogger::SetLogDirectory(CString(dir.c_str()));
  ASSERT_TRUE(CLogger::Start(L"curve"));
  CLinearInterpolation k;
  const bool read = CEN12056T3::getAblaufKennlinie(L"5;20;abc;30;10;40x;12;nan;15;60", k);
  std::string file = CLogger::GetLogFile().ToUtf8();
  CLogger::Stop();
  CLogger::SetLogDirectory(folder);
  if (started) CLogger::Start();
  for (char& c : file)
    if (c == '\\') c = '/';
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove_all(dir);
  EXPECT_TRUE(read);
  ASSERT_EQ(2, k.getSize());
  EXPECT_DOUBLE_EQ(20, k.GetX(0));
  EXPECT_DOUBLE_EQ(60, k.GetX(1));
  for (const char* line : {": q = \"abc\" refused (not a number)", ": h = \"40x\" refused (not a number)",
                           ": h = \"nan\" refused (not a finite number)"})
    EXPECT_NE(text.str().find(line), std::string::npos) << line << "\n" << text.str();
  EXPECT_NE(text.str().find("Ablaufkennlinie \"5;20;abc;30;10;40x;12;nan;15;60\""), std::string::npos);
}

TEST(EN12056T3Test, OutletCapacity) {
  struct Case {
    double head, nominal;
    const wchar_t* text;
    bool flag;
    double q;
  };
  const Case cases[] = {
      {17.5, 10, L"", false, 5},  // 17.5/35 of 10
      {70, 10, L"", false, 10},   // ratio held at 1
      {-3, 10, L"", false, 0},    // ratio held at 0
      {27.5, 10, L"", true, 5},   // 27.5/55 of 10
      {30, 99, L"5;20;10;40", false, 7.5},
      {40, 99, L"5;20;10;40", false, 10},
      // beyond the characteristic: the linear fallback
      {50, 14, L"5;20;10;40", false, 14},
      {7, 14, L"5;20;10;40", false, 2.8},
      // a negative capacity from the characteristic is not used
      {20, 7, L"-1;20;3;40", false, 4},
      // a head that is not a number gives nothing
      {NAN, 7, L"5;20;10;40", false, 0},
  };
  for (const auto& c : cases) {
    double h = c.head, n = c.nominal;
    EXPECT_NEAR(c.q, CEN12056T3::getMaxAblaufleistung(h, n, c.text, c.flag), 1e-12)
        << c.head << " " << static_cast<const wchar_t*>(c.text);
  }
}

// Expected values worked out separately from the formulas of EN 12056-3
// (trapezoid area S·W + ½·W²·tan(α−90°) per wall, fillet
// r²·tan((180°−α)/2) − π·r²·(180−α)/360 per rounded corner).
TEST(EN12056T3Test, GutterCapacities) {
  struct Case {
    double L, Z, S, grad, alpha, r;
    int n;
    double W, A, T, Q, hMin;
  };
  const Case cases[] = {
      // rectangular, short: F_L = 1
      {5, 0.15, 0.3, 0.005, 90, 0, 0, 0.105, 0.0315, 0.3, 11.299361, 0.469 * 0.105},
      // 120° walls, L/W = 85.71 at 0.006: F_L = 1.057143, one bend
      {12, 0.2, 0.2, 0.006, 120, 0, 1, 0.14, 0.03931607, 0.361658, 13.402065, 0.507049 * 0.14},  // S/T = 0.5530
      // 110° walls with 20 mm fillets, L/W = 133.3 at 0.004: F_L = 1.036667, two bends
      {30, 0.3, 0.25, 0.004, 110, 0.02, 2, 0.225, 0.07460452, 0.413787, 27.201359, 0.499499 * 0.225},  // S/T = 0.6042
      // L/W = 476.2 between gradients 0.004 (1.10) and 0.006 (1.25): F_L = 1.175
      {40, 0.12, 0.15, 0.005, 90, 0, 0, 0.084, 0.0126, 0.15, 4.750034, 0.469 * 0.084},
      // L/W beyond the table: F_L held at 500 → 0.60; n = −1 gives 1/0.85
      {60, 0.1, 0.1, 0.003, 135, 0, -1, 0.07, 0.0119, 0.24, 2.172124, 0.529167 * 0.07},  // S/T = 0.4167
  };
  CEN12056T3 g;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Q);
    g.QRinneAnalyse(c.L, c.Z, c.S, c.grad, c.alpha, c.r, c.n);
    ASSERT_TRUE(g.isValid());
    EXPECT_NEAR(c.W, g.getW(), 1e-12);
    EXPECT_NEAR(c.A, g.getA(), 1e-8);
    EXPECT_NEAR(c.T, g.getT(), 1e-6);
    EXPECT_NEAR(c.Q, g.getQRinne(), 1e-4 * c.Q);
    EXPECT_NEAR(c.hMin, g.getMinHoeheDachAblauf(), 1e-5);
  }
}

TEST(EN12056T3Test, InvalidGutterGivesErrorResultNotNaN) {
  struct Case {
    double L, Z, S, alpha, r;
  };
  const Case cases[] = {
      {5, 0.15, 0.3, 89.9, 0},    // angle below 90
      {5, 0.15, 0.3, 151, 0},     // angle above 150
      {5, 0.15, 0.3, 90, -0.01},  // negative radius
      {5, 0.02, 0.3, 90, 0},      // depth below the freeboard
      {5, 0, 0.3, 90, 0},         // no depth
      {5, 0.15, -0.1, 90, 0},     // negative width
      {5, 0.15, 0.3, NAN, 0},    {5, NAN, 0.3, 90, 0},
  };
  CEN12056T3 g;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alpha);
    g.QRinneAnalyse(c.L, c.Z, c.S, 0.005, c.alpha, c.r, 0);
    EXPECT_FALSE(g.isValid());
    EXPECT_EQ(CEN12056T3::kInvalid, g.getQRinne());
    EXPECT_EQ(CEN12056T3::kInvalid, g.getA());
    EXPECT_EQ(CEN12056T3::kInvalid, g.getT());
    EXPECT_EQ(CEN12056T3::kInvalid, g.getMinHoeheDachAblauf());
  }
}

}  // namespace
