// The spline curve, its binary form (read back by Python's struct module) and
// the two table lookups.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "afx/document.h"
#include "afx/file.h"
#include "vxTemperCalc/FhkLookup.h"
#include "vxTemperCalc/Spline.h"

namespace {

// The points go in before the mode, so the mode is set on a complete curve. No test calls
// Interpolate after this helper, yet they find y2 already filled in.
CSpline Curve(std::initializer_list<CFloP> points, int mode) {
  CSpline s;
  for (const CFloP& p : points) s.AddTail(p);
  s.SetInterpolation(mode);
  return s;
}

}  // namespace

TEST(Spline, OrdinatesOfTheTwoModes) {
  // (0,0) (1,1) (2,0), natural: d1 = 2·2 = 4, r1 = 6·((0−1) − (1−0)) = −12, y2₁ = −3;
  // at 0.5: b = c = 0.5, (−3)(0.125 − 0.5)/6 + 0.5 = 0.6875.
  const CSpline cubic = Curve({{0, 0}, {1, 1}, {2, 0}}, 1);
  // Straight mode takes only the two neighbours: at 1.75 between (1,1) and (2,0) that is 0.25 · 1
  // + 0.75 · 0 = 0.25.
  const CSpline straight = Curve({{0, 0}, {1, 1}, {2, 0}}, 0);
  const CSpline flat = Curve({{0, 3}, {4, 3}}, 0);
  struct Case {
    const CSpline* s;
    double x, y;
  } cases[] = {
      {&cubic, 0.5, 0.6875}, {&cubic, 1.0, 1.0},    {&cubic, 1.5, 0.6875},   {&cubic, 0.0, 0.0}, {&cubic, -0.1, 0.0},
      {&cubic, 2.1, 0.0},    {&straight, 0.5, 0.5}, {&straight, 1.75, 0.25}, {&flat, 2.7, 3.0},  {&straight, 2.0, 0.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.s->GetOrdinateAt(c.x), c.y, 1e-12) << c.x;
  // A natural cubic has no curvature at its ends, so both outer y2 are 0 and only the middle point
  // carries a value.
  EXPECT_DOUBLE_EQ(cubic.GetHead().y2, 0.0);
  EXPECT_DOUBLE_EQ(cubic.GetTail().y2, 0.0);

  // Without two points there is no segment to evaluate. The answer is then 0 everywhere, even at x
  // = 1, where the single point itself has the ordinate 5.
  const CSpline none = Curve({}, 1);
  const CSpline one = Curve({{1, 5}}, 1);
  for (double x : {-1.0, 0.0, 1.0, 2.0}) {
    EXPECT_EQ(none.GetOrdinateAt(x), 0.0);
    EXPECT_EQ(one.GetOrdinateAt(x), 0.0);
  }
}

// SetInterpolation stores even a mode it doesn't know; the refusal shows in Interpolate's result
// and in an ordinate of 0. Choosing a known mode afterwards makes the same points usable again.
TEST(Spline, AnUnknownModeIsRefusedAndLeavesTheCurve) {
  CSpline s = Curve({{0, 0}, {1, 1}, {2, 0}}, 1);
  s.SetInterpolation(2);
  EXPECT_FALSE(s.Interpolate());
  EXPECT_EQ(s.GetInterpolation(), 2);
  // GetNext returns the element at pos and then advances pos, so the first call skips the head and
  // the second reads the middle point.
  POSITION pos = s.GetHeadPosition();
  s.GetNext(pos);
  EXPECT_DOUBLE_EQ(s.GetNext(pos).y2, -3.0);  // the cubic's value stays
  EXPECT_EQ(s.GetOrdinateAt(0.5), 0.0);
  s.SetInterpolation(0);
  EXPECT_TRUE(s.Interpolate());
}

TEST(Spline, BinaryFormRoundTripAndIndependentReader) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test processes running side by side from writing to the same
  // file.
  const fs::path path = fs::temp_directory_path() / ("vxtc_spline_" + std::to_string(::getpid()) + ".bin");
  const CSpline s = Curve({{0, 0}, {1, 1}, {2, 0}}, 1);
  {
    // The block ends the archive before the file, in reverse order of declaration: the archive
    // flushes its buffer into the still open file. The size below is right only after both are
    // gone.
    CFile f;
    ASSERT_TRUE(f.Open(CString(path.c_str()), CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&f, CArchive::store);
    // The same Serialize also loads, so it is not const; the archive's mode picks the direction.
    const_cast<CSpline&>(s).Serialize(ar);
  }
  // A 2-byte count, then x, y and y2 of 8 bytes each for three points: 2 + 72 = 74 bytes.
  EXPECT_EQ(fs::file_size(path), 2u + 3u * 24u);
  // Python reads the count and the 9 doubles on its own.
  const std::string cmd =
      "python3 -c \"import struct,sys; b=open(sys.argv[1],'rb').read(); n=struct.unpack('<H',b[:2])[0];"
      " v=struct.unpack('<%dd'%(3*n),b[2:]); print(n, ' '.join('%g'%x for x in v))\" " +
      path.string();
  FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char line[256] = {};
  // Nothing is read if the interpreter can't run or fails, and the test stops here instead of
  // comparing an empty line.
  ASSERT_NE(std::fgets(line, sizeof line, p), nullptr);
  ::pclose(p);
  EXPECT_EQ(std::string(line), "3 0 0 0 1 1 -3 2 0 0\n");

  CSpline back;
  back.AddTail(CFloP(-5, 7));  // loading appends
  {
    CFile f;
    ASSERT_TRUE(f.Open(CString(path.c_str()), CFile::modeRead));
    CArchive ar(&f, CArchive::load);
    back.Serialize(ar);
  }
  ASSERT_EQ(back.GetCount(), 4);
  POSITION pos = back.GetHeadPosition();
  // Steps over the curve's own point (-5,7), so that pos and q run over matching points.
  back.GetNext(pos);
  for (POSITION q = s.GetHeadPosition(); q;) {
    const CFloP& a = s.GetNext(q);
    const CFloP& b = back.GetNext(pos);
    // Exact comparison, because the doubles are stored in binary and no digits may be lost.
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.y2, b.y2);
  }

  // A file cut short raises the archive's end-of-file error.
  fs::resize_file(path, 2 + 24 + 10);
  // The count still promises three points, but the 36 bytes left hold the first one, the second's
  // x and 2 bytes of its y.
  CSpline cut;
  CFile f;
  ASSERT_TRUE(f.Open(CString(path.c_str()), CFile::modeRead));
  CArchive ar(&f, CArchive::load);
  bool thrown = false;
  try {
    cut.Serialize(ar);
  } catch (CArchiveException* e) {
    thrown = e->m_cause == CArchiveException::endOfFile;
    // MFC exceptions are thrown as pointers, and the handler that ends them must release them with
    // Delete.
    e->Delete();
  }
  EXPECT_TRUE(thrown);
  f.Close();
  fs::remove(path);
}

TEST(Lookup, ClampsAndInterpolatesInOneAndTwoDimensions) {
  const std::vector<double> axis = {0, 1, 2};
  const std::vector<double> vals = {0, 1, 0};
  // Starts as true so that the first lookup, which lies inside the axis, has to reset it.
  bool clamped = true;
  EXPECT_NEAR(vxtc::Lookup1D(axis, vals, 0.5, clamped), 0.6875, 1e-12);
  EXPECT_FALSE(clamped);
  EXPECT_DOUBLE_EQ(vxtc::Lookup1D(axis, vals, -3, clamped), 0.0);
  EXPECT_TRUE(clamped);
  const std::vector<double> v2 = {4, 5, 6};
  EXPECT_DOUBLE_EQ(vxtc::Lookup1D(axis, v2, -3, clamped), 4.0);  // the first value
  EXPECT_TRUE(clamped);
  // NaN fails every ordered comparison, so it needs a defined outcome: the first value, reported
  // as clamped.
  EXPECT_DOUBLE_EQ(vxtc::Lookup1D(axis, v2, std::nan(""), clamped), 4.0);
  EXPECT_TRUE(clamped);

  // Rows 0, 1, 2 of (0,1,0) scaled by 1, 2, 3; at column 0.5 every row gives
  // 0.6875 · scale; over the rows (straight in the scale) at 1.5: 0.6875 · 2.5.
  // 20 rows: more than any fixed scratch buffer of 15 would hold.
  std::vector<double> rows, table;
  // The table is stored row after row, three values each; row r holds 0, r + 1, 0.
  for (int r = 0; r < 20; ++r) {
    rows.push_back(r);
    for (double v : vals) table.push_back(v * (r + 1));
  }
  EXPECT_NEAR(vxtc::Lookup2D(axis, rows, table, 0.5, 1.5, clamped), 0.6875 * 2.5, 1e-12);
  EXPECT_FALSE(clamped);
  // Row 25 lies past the last row, 19, whose scale is 20; its middle value is therefore 1 · 20.
  EXPECT_NEAR(vxtc::Lookup2D(axis, rows, table, 1.0, 25.0, clamped), 20.0, 1e-12);
  EXPECT_TRUE(clamped);
  EXPECT_EQ(vxtc::Lookup2D(axis, {}, {}, 1.0, 1.0, clamped), 0.0);
  EXPECT_TRUE(clamped);
}

TEST(Lookup, CoefficientFileIsReadAndIncompleteTablesAreMarked) {
  const auto& tables = vxtc::CoefficientTables();
  ASSERT_FALSE(tables.empty());
  EXPECT_DOUBLE_EQ(vxtc::Coefficients("aT_AC").lookup(0.10), 1.156);
  EXPECT_FALSE(vxtc::Coefficients("aT_AC").incomplete);
  // The mark doesn't block a lookup: aU_AC is listed here and still interpolates below.
  for (const char* name : {"aU_AC", "aD_AC", "aWL_B_K0", "aWL_B_K0.1", "aWL_B_K0.5", "aWL_B_K"})
    EXPECT_TRUE(vxtc::Coefficients(name).incomplete) << name;
  bool clamped = false;
  // a_u at R 0 between its two rows T 0.05 (1.069) and 0.375 (1.03): straight, half way 1.0495.
  EXPECT_NEAR(vxtc::Coefficients("aU_AC").lookup(0.0, 0.2125, clamped), 1.0495, 1e-12);

  std::map<std::string, vxtc::CoefficientTable> parsed;
  // In turn: columns before any section, descending columns, a row with too few values, a value
  // that is no number, descending rows, an unclosed section name.
  struct Bad {
    const char* text;
  } bad[] = {{"cols 1 2\n"},
             {"[X]\ncols 2 1\n"},
             {"[X]\ncols 1 2\nrow 0.1 5\n"},
             {"[X]\ncols 1 2\nvalues 1 x\n"},
             {"[X]\ncols 1 2\nrow 0.2 1 2\nrow 0.1 1 2\n"},
             {"[X\n"}};
  for (const Bad& b : bad) {
    EXPECT_FALSE(vxtc::ParseCoefficientText(b.text, parsed)) << b.text;
    // Some of these texts begin with a valid section, so this also checks that a failed parse
    // hands over nothing of what it had read.
    EXPECT_TRUE(parsed.empty());
  }
}

TEST(Lookup, TwoThreadsLookUpAtOnce) {
  // Each thread's table is its own row scale (1 to 4): at (0.5, row 1.5) the result is 0.6875 · 2.5 · scale.
  const std::vector<double> axis = {0, 1, 2};
  std::vector<double> rows;
  for (int r = 0; r < 20; ++r) rows.push_back(r);
  // One counter per thread: each thread writes only its own slot, so no lock is needed, and the
  // slots are read after the join.
  int wrong[4] = {0, 0, 0, 0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      std::vector<double> table;
      for (int r = 0; r < 20; ++r)
        for (double v : {0.0, 1.0, 0.0}) table.push_back(v * (r + 1) * (t + 1));
      for (int i = 0; i < 2000; ++i) {
        bool clamped = false;
        const double v = vxtc::Lookup2D(axis, rows, table, 0.5, 1.5, clamped);
        if (std::fabs(v - 0.6875 * 2.5 * (t + 1)) > 1e-12) ++wrong[t];
      }
    });
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(wrong[t], 0) << t;
}
