// The flow divider in the real host: both fits against hand-solved systems, the connection order
// by role, the row search, the ring blending at, between and beyond the grid, rows from kv and the
// figure models, kinds and data-set codes, the row bytes, and the placement check's reports.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "NetworkParts.h"
#include "PotableHostFixture.h"
#include "netframework/vxReportUtil.h"
#include "afx/ui/driver.h"
#include "corebase/Units.h"
#include "corebase/vxAttribute.h"
#include "netframework/LabelInfo.h"
#include "netcommon/UnitSettings.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/VenturiDlg.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetLookups.h"
#include "potablenet/WaterProperties.h"
#include "sizing/DividerStep.h"
#include "vdiparts/ArmaturContainer.h"
#include "afx/path.h"
#include "netcommon/StListe.h"
#include "netframework/vxNetTecManager.h"
#include "matdb/matdb.h"
#include "netframework/RodeVuzeSystem.h"

namespace {

// A pipe neighbour of a DN in a section of its own that carries the flow (m³/s).
class DnPipe : public TestPart {
 public:
  explicit DnPipe(int dn) : TestPart(BT_ROHR) {
    own.DN = dn;
    m_dimension.DN = dn;
    addAnschluss(new vxNetAnschluss);
  }
  bool isRohr() const override { return true; }
  SDim* getConnectionDimension(vxNetBauteil* asker) override { return findAnschlussIndex(asker) < 0 ? nullptr : &own; }
  // The pipe's connection kind, as a pipe of a pipe system answers it; none unless set.
  int queryValue(int key, void* value, int extra) override {
    if (key != 21 || connectionKind == 0) return TestPart::queryValue(key, value, extra);
    if (value) *static_cast<int32_t*>(value) = static_cast<int32_t>(connectionKind);
    return 1;
  }
  SDim own;
  MATHANDLE connectionKind = 0;
};

}  // namespace

class FlowDividerTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    RenewNetContainer();
    savedCatalogue = GetModuleSettings()->catalogueCode;
    savedColdWater = GetModuleSettings()->coldWaterTemperature;
  }
  void TearDown() override {
    if (C1988Config* settings = GetModuleSettings()) {
      settings->catalogueCode = savedCatalogue;
      settings->coldWaterTemperature = savedColdWater;
    }
    sections.clear();
    pipes.clear();
    divider.reset();
    DeleteNetContainer();
    EmptyDrawingFixture::TearDown();
  }

  // A divider with four pipe neighbours (DNs at connections 0 to 3), roles of connections 0 and 1,
  // and the inlet section's flow in l/s.
  TwVenturiDuese& rig(std::array<int, 4> dns, int role0 = 0, int role1 = 1, double inletFlow = 0.0) {
    sections.clear();
    pipes.clear();
    divider = std::make_unique<TwVenturiDuese>(L"D1");
    divider->setDefaults();
    for (int i = 0; i < 4; ++i) {
      auto* c = new vxNetAnschluss;
      c->flowDirection = i == 0 ? role0 : i == 1 ? role1 : (i == 2 ? 1 : 0);
      divider->addAnschluss(c);
      pipes.push_back(std::make_unique<DnPipe>(dns[static_cast<size_t>(i)]));
      sections.push_back(std::make_unique<vxNetTeilstrecke>());
      sections.back()->addBauteil(pipes.back().get());
      pipes.back()->setOwner(sections.back().get());
      sections.back()->getDruckverlust().flow = inletFlow / 1000.0;
      divider->setConnectedBauteil(i, pipes.back().get());
      pipes.back()->setConnectedBauteil(0, divider.get());
    }
    return *divider;
  }
  static int Titled(const wchar_t* title, int* level = nullptr) {
    vxReportUtil* reports = GetCurrentNetReports();
    int n = 0;
    for (INT_PTR i = 0; reports && i < reports->GetSize(); ++i) {
      const CString& shown = reports->GetAt(i)->title;
      if (shown.Find(title) < 0) continue;
      ++n;
      if (level) *level = reports->GetAt(i)->level;
    }
    return n;
  }

  CString savedCatalogue;
  double savedColdWater = 0.0;
  std::unique_ptr<TwVenturiDuese> divider;
  std::vector<std::unique_ptr<DnPipe>> pipes;
  std::vector<std::unique_ptr<vxNetTeilstrecke>> sections;
};

// Least squares solved by hand. Quadratic: points (0,1), (1,6), (2,17) of 1 + 2x + 3x² give
// n=3, Σx=3, Σx²=5, Σx³=9, Σx⁴=17, Σy=24, Σxy=40, Σx²y=74. Through fit: y = 2x + 0.5x² at x = 1, 2
// gives S2=5, S3=9, S4=17, Sy=14.5, S2y=26.5 (det 4); y = 3x + 2x² at x = ±1 gives S2=2, S3=0,
// S4=2, Sy=6, S2y=4: sound although Σx³ = 0.
TEST_F(FlowDividerTest, FitsAgainstHandSolvedSystems) {
  struct Quad {
    double n, sx, sx2, sx3, sx4, sy, sxy, sx2y;
    bool ok;
    double c0, c1, c2;
  } const quads[] = {
      {3, 3, 5, 9, 17, 24, 40, 74, true, 1, 2, 3},
      {3, 3, 3, 3, 3, 6, 6, 6, false, 0, 0, 0},  // one x three times: singular
      {0, 0, 0, 0, 0, 0, 0, 0, false, 0, 0, 0},  // empty grid
  };
  for (const Quad& q : quads) {
    double c0 = 9, c1 = 9, c2 = 9;
    EXPECT_EQ(SolveQuadraticFit(q.n, q.sx, q.sx2, q.sx3, q.sx4, q.sy, q.sxy, q.sx2y, c0, c1, c2), q.ok);
    EXPECT_NEAR(c0, q.c0, 1e-9);
    EXPECT_NEAR(c1, q.c1, 1e-9);
    EXPECT_NEAR(c2, q.c2, 1e-9);
  }
  struct Through {
    double s2, s3, s4, sy, s2y;
    bool ok;
    double a1, a2;
  } const throughs[] = {
      {5, 9, 17, 14.5, 26.5, true, 2, 0.5},
      {2, 0, 2, 6, 4, true, 3, 2},   // Σx³ = 0
      {1, 1, 1, 2, 2, false, 0, 0},  // one point
      // y = 2x + 0.5x² at x = 0.01, 0.02: det = 4e-12, sound although below 1e-10
      {5e-4, 9e-6, 17e-8, 0.0010045, 1.8085e-5, true, 2, 0.5},
      {1e-4, 1e-6, 1e-8, 3e-4, 3e-6, false, 0, 0},  // x = 0.01 alone: singular
      {0, 0, 0, 0, 0, false, 0, 0},
  };
  for (const Through& t : throughs) {
    double a1 = 9, a2 = 9;
    EXPECT_EQ(SolveThroughFit(t.s2, t.s3, t.s4, t.sy, t.s2y, a1, a2), t.ok) << t.s2;
    EXPECT_NEAR(a1, t.a1, 1e-6) << t.s2;
    EXPECT_NEAR(a2, t.a2, 1e-6) << t.s2;
  }
}

// Roles of connections 0 and 1: (0, 1) the default order, (1, 0) the exchanged one, others none.
TEST_F(FlowDividerTest, ConnectionOrderByRole) {
  struct Case {
    int r0, r1;
    bool ok;
    int inlet, outlet, ringA, ringB;
  } const cases[] = {
      {0, 1, true, 0, 1, 3, 2},
      {1, 0, true, 1, 0, 2, 3},
      {0, 0, false, 0, 1, 3, 2},
      {-1, 1, false, 0, 1, 3, 2},
  };
  for (const Case& c : cases) {
    TwVenturiDuese& d = rig({20, 20, 15, 15}, c.r0, c.r1);
    int inlet = -9, outlet = -9, ringA = -9, ringB = -9;
    EXPECT_EQ(d.getConnectionOrder(inlet, outlet, ringA, ringB), c.ok) << c.r0 << c.r1;
    EXPECT_EQ(inlet, c.inlet);
    EXPECT_EQ(outlet, c.outlet);
    EXPECT_EQ(ringA, c.ringA);
    EXPECT_EQ(ringB, c.ringB);
  }
  TwVenturiDuese bare(L"D0");
  int a, b, c, e;
  EXPECT_FALSE(bare.getConnectionOrder(a, b, c, e));
}

// The exact row for (inlet, ring, ring, outlet), else the first whose inlet or outlet DN is the
// larger main DN; a circulation neighbour counts as 0 and takes its partner's DN.
TEST_F(FlowDividerTest, RowSearchByNeighbourDns) {
  const auto row = [](int a, int b, int c, int d) {
    VenturiArm r;
    r.dn = {a, b, c, d};
    return r;
  };
  struct Case {
    std::array<int, 4> dns;  // at connections 0..3 (ring B is connection 2, ring A connection 3)
    bool circulationAt1;
    bool found;
    std::array<int32_t, 4> expected;
  } const cases[] = {
      {{20, 20, 15, 15}, false, true, {20, 15, 15, 20}},
      {{25, 20, 15, 15}, false, true, {25, 15, 15, 32}},  // first row with DN 25 at inlet or outlet
      {{20, 32, 15, 15}, true, true, {20, 15, 15, 20}},   // outlet in circulation: takes 20
      {{40, 40, 15, 15}, false, false, {}},
  };
  for (const Case& c : cases) {
    TwVenturiDuese& d = rig(c.dns);
    d.rows = {row(25, 15, 15, 32), row(20, 15, 15, 20), row(32, 20, 20, 25)};
    if (c.circulationAt1) sections[1]->setMedium(MEDIUM_ZIRK);
    VenturiArm found;
    ASSERT_EQ(d.findDataRow(found), c.found) << c.dns[0];
    if (c.found) {
      EXPECT_EQ(found.dn, c.expected);
    }
  }
}

// Ring curves over ring flows 0, 0.1, 0.2 l/s at main flows 1 and 2 l/s: {10, 8, 4} and {20, 16, 8}.
// A quadratic through three points is exact: m = a + b·x + c·x² from m(0), m(0.1), m(0.2):
// {20,16,8}: a=20, b=-20, c=-200; the blend at 1.5 {15,12,6}: 15, -15, -150; at 0.5 (below the grid,
// blended with zero) {5,4,2}: 5, -5, -50; at 1.0 {10,8,4}: 10, -10, -100. The answers are negated.
// A curve short of its grid counts the missing value as 0: {20,16,0}: a=20, b=20, c=-600.
TEST_F(FlowDividerTest, RingBlendingAtBetweenAndBeyondTheGrid) {
  struct Case {
    double q;  // l/s
    bool shortCurve;
    bool ok;
    double c0, c1, c2;
  } const cases[] = {
      {2.0, false, true, -20, 20, 200}, {1.5, false, true, -15, 15, 150}, {0.5, false, true, -5, 5, 50},
      {1.0, false, true, -10, 10, 100}, {2.5, false, false, 0, 0, 0},     {0.0, false, false, 0, 0, 0},
      {2.0, true, true, -20, -20, 600},
  };
  for (const Case& c : cases) {
    TwVenturiDuese& d = rig({20, 20, 15, 15}, 0, 1, c.q);
    VenturiArm r;
    r.dn = {20, 15, 15, 20};
    r.mainGrid = {1.0, 2.0};
    r.ringGrid = {0.0, 0.1, 0.2};
    r.ringCurves = {{10, 8, 4}, {20, 16, 8}};
    if (c.shortCurve) r.ringCurves[1] = {20, 16};
    d.rows = {r};
    double c0 = 9, c1 = 9, c2 = 9;
    EXPECT_EQ(d.getRingCoefficients(c0, c1, c2, 0), c.ok) << c.q;
    EXPECT_NEAR(c0, c.c0, 1e-6) << c.q;
    EXPECT_NEAR(c1, c.c1, 1e-6) << c.q;
    EXPECT_NEAR(c2, c.c2, 1e-4) << c.q;
  }
}

// The through curve y = 2x + 0.5x² (hPa over l/s) at 1 and 2 l/s: at 4 l/s the loss is 8 + 8 = 16.
// A curve whose flows sum to Σx³ = 0 (x = ±1, y = 3x + 2x²) keeps its fit: 3·2 + 2·4 = 14 at 2 l/s.
TEST_F(FlowDividerTest, ThroughLossFromTheFit) {
  struct Case {
    std::vector<double> x, y;
    double q, loss;
  } const cases[] = {
      {{1, 2}, {2.5, 6}, 4.0, 16.0}, {{-1, 1}, {-1, 5}, 2.0, 14.0}, {{1, 2}, {2.5, 6}, 0.0, 0.0},  // no flow, no loss
  };
  for (const Case& c : cases) {
    TwVenturiDuese& d = rig({20, 20, 15, 15}, 0, 1, c.q);
    VenturiArm r;
    r.dn = {20, 15, 15, 20};
    r.throughFlow = c.x;
    r.throughDp = c.y;
    d.rows = {r};
    EXPECT_NEAR(d.getThroughPressureLoss(0), c.loss, 1e-9);
  }
}

// The catalogue's divider data set, worked from the formulas stated in it:
// STM-VD22 p = 5000·Q² − 50000·x² Pa at ring flows 0 … 0.2 l/s, through loss 20000·Q² Pa;
// STM-VD28 p = 2000·Q² − 20000·x², through 8000·Q². At Q = 0.2 (VD22): 200, 75, −300, … Pa
// → 2, 0.75, 0, 0, 0 hPa. At Q = 0.8 the ring values 32 − 500·x² hPa lie on a parabola (all above
// 0), so the ring fit gives −32, 0, 500 (negated); the through fit gives 200·Q² hPa: 50 at 0.5 l/s.
TEST_F(FlowDividerTest, RowsFromTheProductDataSet) {
  ASSERT_EQ(matdbSetFolders(CString(MATDB_BUILT_DIR), CString(MATDB_BUILT_DIR)), MATDB_OK);
  ASSERT_EQ(matdbSelectCatalog(L"STAHLMANN"), MATDB_OK);
  const MATHANDLE article = matdbGetKeyHandle(L"STM-VD22");
  ASSERT_NE(article, 0u);
  const auto keyOf = [](int32_t handle) {
    CString text;
    matdbGetKeyText(static_cast<MATHANDLE>(handle), text);
    return text;
  };

  TwVenturiDuese& d = rig({20, 20, 20, 20}, 0, 1, 0.8);
  ASSERT_TRUE(d.loadDataRows(article, L"STAHLMANN"));
  ASSERT_EQ(d.rows.size(), 2u);
  const VenturiArm& small = d.rows[0];
  EXPECT_EQ(keyOf(small.article), CString(L"STM-VD22"));
  EXPECT_EQ(small.dn, (std::array<int32_t, 4>{20, 20, 20, 20}));
  EXPECT_EQ(keyOf(small.articles[0]), CString(L"EP22"));
  EXPECT_FLOAT_EQ(small.zetaThrough, 4.0f);
  EXPECT_FLOAT_EQ(small.zetaRing, 1.5f);
  EXPECT_EQ(small.ringGrid, (std::vector<double>{0, 0.05, 0.10, 0.15, 0.20}));
  EXPECT_EQ(small.mainGrid, (std::vector<double>{0.2, 0.4, 0.6, 0.8}));
  ASSERT_EQ(small.ringCurves.size(), 4u);
  const std::vector<double> first{2, 0.75, 0, 0, 0};
  for (size_t j = 0; j < first.size(); ++j) EXPECT_NEAR(small.ringCurves[0][j], first[j], 1e-9) << j;
  ASSERT_EQ(small.throughDp.size(), 4u);
  EXPECT_NEAR(small.throughDp[3], 128.0, 1e-9);
  const VenturiArm& large = d.rows[1];
  EXPECT_EQ(large.dn, (std::array<int32_t, 4>{25, 20, 20, 25}));
  ASSERT_EQ(large.ringCurves.size(), 4u);
  EXPECT_NEAR(large.ringCurves[0][4], 0.0, 1e-9);   // 500 − 800 Pa
  EXPECT_NEAR(large.ringCurves[3][4], 72.0, 1e-9);  // 8000 − 800 Pa

  double c0 = 9, c1 = 9, c2 = 9;
  ASSERT_TRUE(d.getRingCoefficients(c0, c1, c2, 0));
  EXPECT_NEAR(c0, -32.0, 1e-6);
  EXPECT_NEAR(c1, 0.0, 1e-6);
  EXPECT_NEAR(c2, 500.0, 1e-4);
  EXPECT_NEAR(d.getThroughPressureLossAt(0.5), 50.0, 1e-6);

  // "USER" reads the settings' default catalogue; no article or a catalogue without the data set
  // gives no rows.
  GetModuleSettings()->catalogueCode = L"STAHLMANN";
  EXPECT_TRUE(d.loadDataRows(article, L"USER"));
  EXPECT_FALSE(d.loadDataRows(0, L"STAHLMANN"));
  EXPECT_TRUE(d.rows.empty());
  EXPECT_FALSE(d.loadDataRows(article, L"AQUAVIA"));
  EXPECT_TRUE(d.rows.empty());
}

// A damaged data set in a catalogue of its own: a ring curve short of its grid, a "nan" value, rows
// out of order, an article with three connections, no through table; and an article whose own
// table holds its data, which comes before the data set's. Expected: VD1 only from the data set,
// main flows 1, 2 with {5, 0, 3} and {10, 8, 0} hPa; VD3 from its own table with DN 25.
TEST_F(FlowDividerTest, DamagedDataSetAndTheArticlesOwnTable) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("divider_data_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "cat");
  std::ofstream(folder / "VDTEST.mmd.txt") << "readonly\t0\n"
                                              "table\tArtikel\tT,T,T\ta\n"
                                              "row\tArtikel\tVD1\tN1\tTeiler 1\n"
                                              "row\tArtikel\tVD2\tN2\tTeiler 2\n"
                                              "row\tArtikel\tVD3\tN3\tTeiler 3\n"
                                              "table\tDimensionen\tI\td\n"
                                              "row\tDimensionen\tC20\t20\n"
                                              "table\tAnschluesse\tH,H,H,H\tc\n"
                                              "row\tAnschluesse\tVD1\tC20\tC20\tC20\tC20\n"
                                              "row\tAnschluesse\tVD2\tC20\tC20\tC20\n"
                                              "table\tDIN1988.Venturi\tD,D,T\tv\n"
                                              "row\tDIN1988.Venturi\tVD1\t2\t1\tK1\n"
                                              "row\tDIN1988.Venturi\tVD2\t2\t1\tK1\n"
                                              "table\tDIN1988.Venturi.Druckdifferenz_Venturi\tD,D,D\tg\n"
                                              "row\tDIN1988.Venturi.Druckdifferenz_Venturi\tR\t0\t0.1\t0.2\n"
                                              "table\tDIN1988.Venturi.Druckdifferenz_Venturi.K1\tD,D,D,D\tk\n"
                                              "row\tDIN1988.Venturi.Druckdifferenz_Venturi.K1\tA\t2.0\t1000\t800\n"
                                              "row\tDIN1988.Venturi.Druckdifferenz_Venturi.K1\tB\t1.0\t500\tnan\t300\n"
                                              "table\tArtikel.VD3.Venturi\tD,D,T\tv\n"
                                              "row\tArtikel.VD3.Venturi\tVD3\t1.5\t0.5\tK3\n"
                                              "table\tArtikel.VD3.Venturi.Druckdifferenz_Venturi\tD\tg\n"
                                              "row\tArtikel.VD3.Venturi.Druckdifferenz_Venturi\tR\t0\n"
                                              "table\tArtikel.VD3.Venturi.Druckdifferenz_Venturi.K3\tD,D\tk\n"
                                              "row\tArtikel.VD3.Venturi.Druckdifferenz_Venturi.K3\tA\t1.0\t100\n"
                                              "table\tArtikel.VD3.Anschluesse\tH,H,H,H\tc\n"
                                              "row\tArtikel.VD3.Anschluesse\tVD3\tC25\tC25\tC25\tC25\n"
                                              "table\tArtikel.VD3.Dimensionen\tI\td\n"
                                              "row\tArtikel.VD3.Dimensionen\tC25\t25\n";
  const auto generator = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "matdbgen";
  const std::string command = generator.string() + " '" + (folder / "VDTEST.mmd.txt").string() + "' '" +
                              (folder / "cat" / "VDTEST.mmd").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ASSERT_EQ(matdbSetFolders(CString((folder / "cat").c_str()), CString((folder / "cat").c_str())), MATDB_OK);
  ASSERT_EQ(matdbSelectCatalog(L"VDTEST"), MATDB_OK);

  TwVenturiDuese& d = rig({20, 20, 20, 20});
  ASSERT_TRUE(d.loadDataRows(matdbGetKeyHandle(L"VD1"), L"VDTEST"));
  ASSERT_EQ(d.rows.size(), 1u);
  const VenturiArm& row = d.rows[0];
  EXPECT_EQ(row.dn, (std::array<int32_t, 4>{20, 20, 20, 20}));
  EXPECT_EQ(row.ringGrid, (std::vector<double>{0, 0.1, 0.2}));
  EXPECT_EQ(row.mainGrid, (std::vector<double>{1.0, 2.0}));
  ASSERT_EQ(row.ringCurves.size(), 2u);
  const std::vector<std::vector<double>> curves{{5, 0, 3}, {10, 8, 0}};
  for (size_t k = 0; k < 2; ++k)
    for (size_t j = 0; j < 3; ++j) EXPECT_NEAR(row.ringCurves[k][j], curves[k][j], 1e-9) << k << j;
  EXPECT_TRUE(row.throughFlow.empty());

  ASSERT_TRUE(d.loadDataRows(matdbGetKeyHandle(L"VD3"), L"VDTEST"));
  ASSERT_EQ(d.rows.size(), 1u);
  EXPECT_EQ(d.rows[0].dn, (std::array<int32_t, 4>{25, 25, 25, 25}));
  EXPECT_FLOAT_EQ(d.rows[0].zetaThrough, 1.5f);

  matdbRelease();
  matdbSetFolders(CString(MATDB_BUILT_DIR), CString(MATDB_BUILT_DIR));
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

// A divider in product-data mode lists its data row's article (key, catalogue number) in the first
// list and its four connection articles in the material list: without a pipe system to join them
// each connection article stands for itself. Quantity 2 × 1 piece; the catalogue is the data set's.
TEST_F(FlowDividerTest, ArticleLinesOfTheDataRow) {
  ASSERT_EQ(matdbSetFolders(CString(MATDB_BUILT_DIR), CString(MATDB_BUILT_DIR)), MATDB_OK);
  ASSERT_EQ(matdbSelectCatalog(L"STAHLMANN"), MATDB_OK);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("divider_bom_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "divider.tec") << "#HER Firma\r\n#MMD STAHLMANN\r\n#NUM 5\r\n#BEZ Teiler\r\n"
                                        << "#TYP S_Stroemungsteiler\r\n#BLK VD*\r\n#STL 1\r\n#END\r\n";
  vxNetTecFile file(L"divider", AfxWindowsPath((folder / "divider.tec").string()),
                    [](const CString&) { return static_cast<int>(BT_VENTURIDUESE); });
  ASSERT_TRUE(file.readFile());
  ASSERT_GT(file.getTecDataCount(), 0);

  TwVenturiDuese& d = rig({20, 20, 20, 20});
  ASSERT_TRUE(d.setTecData(file.getTecData(0)));
  d.setMmdFileName(L"STAHLMANN");
  d.article = matdbGetKeyHandle(L"STM-VD22");
  ASSERT_TRUE(d.loadDataRows(d.article, L"STAHLMANN"));
  d.mode = TwVenturiDuese::kModeProductData;
  VenturiArm row;
  ASSERT_TRUE(d.findDataRow(row));
  d.addDataRowArticles(row);

  StListeClass list, material;
  ASSERT_TRUE(d.addBillOfMaterials(list, &material, 2.0));
  ASSERT_EQ(list.GetSize(), 1);
  EXPECT_FLOAT_EQ(list[0]->quantity, 2.0f);
  EXPECT_EQ(list[0]->catalog, CString(L"STAHLMANN"));
  EXPECT_EQ(list[0]->articleNumber, CString(L"STM-VD22"));
  EXPECT_EQ(list[0]->shortText, CString(L"ST-22700"));
  EXPECT_EQ(list[0]->articleKey, CString(L"STM-VD22_1"));
  // The list joins equal articles: four connections of EP22, 4 × 2.
  ASSERT_EQ(material.GetSize(), 1);
  EXPECT_EQ(material[0]->articleNumber, CString(L"EP22"));
  EXPECT_FLOAT_EQ(material[0]->quantity, 8.0f);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

// The connection articles of a data row joined to the pipes of a shipped press system (catalogue
// AQUAVIA, system AQUAVIA_MV), row connections all PRESS20, in the order inlet, ring A, ring B,
// outlet. From the system's reducer list: 26 -> 20 is AQV-U2620, 16 -> 20 AQV-U2016, 40 -> 20 the
// chain AQV-U4032, AQV-U3226, AQV-U2620; an equal size needs nothing; PRESS75 has no reducer down
// to 20, so the connection article itself stands for that connection.
TEST_F(FlowDividerTest, ConnectionArticlesJoinedByThePipeSystemsReducers) {
  ASSERT_EQ(matdbSetFolders(CString(MATDB_BUILT_DIR), CString(MATDB_BUILT_DIR)), MATDB_OK);
  ASSERT_EQ(matdbSelectCatalog(L"AQUAVIA"), MATDB_OK);
  MATHANDLE systemNode = 0;
  ASSERT_EQ(matdbFindNode(0, L"DIN1988.Systeme.AQUAVIA_MV", systemNode), MATDB_OK);
  CRodeVuzeSystem* system = GetRodeVuzeSystem(systemNode, L"DIN1988");
  ASSERT_NE(system, nullptr);
  const auto key = [](const wchar_t* text) {
    matdbSelectCatalog(L"AQUAVIA");
    return matdbGetKeyHandle(text);
  };
  struct Case {
    std::array<const wchar_t*, 4> pipes;  // connections 0 (inlet), 1 (outlet), 2 (ring B), 3 (ring A)
    std::vector<CString> expected;
  } const cases[] = {
      {{L"PRESS26", L"PRESS40", L"PRESS16", L"PRESS16"},
       {L"AQV-U2620", L"AQV-U2016", L"AQV-U2016", L"AQV-U4032", L"AQV-U3226", L"AQV-U2620"}},
      {{L"PRESS20", L"PRESS75", L"PRESS20", L"PRESS20"}, {L"PRESS20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.pipes[0]).ToUtf8() + " " + CString(c.pipes[1]).ToUtf8());
    TwVenturiDuese& d = rig({20, 20, 20, 20});
    for (size_t i = 0; i < 4; ++i) {
      pipes[i]->connectionKind = key(c.pipes[i]);
      ASSERT_NE(pipes[i]->connectionKind, 0u) << CString(c.pipes[i]).ToUtf8();
    }
    d.setRohrSystem(system);
    VenturiArm row;
    row.articles.fill(static_cast<decltype(row.articles)::value_type>(key(L"PRESS20")));
    d.addDataRowArticles(row);
    EXPECT_TRUE(d.getArtikelSet(0).IsEmpty());
    std::vector<CString> listed;
    POSITION pos = d.getArtikelSet(1).GetHeadPosition();
    while (pos) {
      const CArtikelSetItem* item = d.getArtikelSet(1).GetNext(pos);
      CString text;
      matdbGetKeyText(item->m_hArtikel, text);
      listed.push_back(text);
      EXPECT_FLOAT_EQ(item->m_fMenge, 1.0f) << text.ToUtf8();
    }
    EXPECT_EQ(listed, c.expected);
    d.setRohrSystem(nullptr);
  }
  ReleaseRodeVuzeSystem(nullptr);
  matdbRelease();
  matdbSetFolders(CString(MATDB_BUILT_DIR), CString(MATDB_BUILT_DIR));
}

// A data-set code from the drawing that could name another catalogue or path is not read, and
// the divider says so; a plain unknown code is no fault of the drawing and says nothing.
TEST_F(FlowDividerTest, DataSetCodesThatCouldNameAPathAreRefused) {
  ASSERT_EQ(matdbSetFolders(CString(MATDB_BUILT_DIR), CString(MATDB_BUILT_DIR)), MATDB_OK);
  ASSERT_EQ(matdbSelectCatalog(L"STAHLMANN"), MATDB_OK);
  const MATHANDLE article = matdbGetKeyHandle(L"STM-VD22");
  ASSERT_NE(article, 0u);
  const auto reported = [](const CString& code) {
    vxReportUtil* reports = GetCurrentNetReports();
    for (INT_PTR i = 0; reports && i < reports->GetSize(); ++i)
      if (reports->GetAt(i)->text.Find(L"\"" + code + L"\"") >= 0) return reports->GetAt(i)->level;
    return -1;
  };
  struct Case {
    const wchar_t* code;
    bool refused;
  } const cases[] = {
      {L"STAHLMANN.DIN1988", true}, {L"..\\STAHLMANN", true}, {L"STAHLMANN/x", true},
      {L"AQUAVIA.STAHLMANN", true}, {L"NOSUCH", false},
  };
  TwVenturiDuese& d = rig({20, 20, 20, 20});
  for (const Case& c : cases) {
    d.rows.assign(1, VenturiArm());
    EXPECT_FALSE(d.loadDataRows(article, c.code)) << CString(c.code).ToUtf8();
    EXPECT_TRUE(d.rows.empty());
    EXPECT_EQ(reported(c.code), c.refused ? 4 : -1) << CString(c.code).ToUtf8();
  }
}

// A row from kv 10 m³/h at 0.5 l/s (q = 1.8 m³/h): points m = 2.0 down to 0 in steps of 0.2 (11),
// stored ascending; the largest z = 1000·(2.0/10)²·ρ/1000 hPa with ρ(10 °C) = 999.70 kg/m³ = 39.988;
// an opening pressure of 20 hPa lifts the small values to 20. The ring fit then answers at 0.5 l/s.
TEST_F(FlowDividerTest, RowFromKvAscending) {
  struct Case {
    double openingPa;
    double first, last;  // z at the smallest and the largest flow
  } const cases[] = {{0.0, 0.0, 39.988}, {2000.0, 20.0, 39.988}};
  for (const Case& c : cases) {
    TwVenturiDuese& d = rig({20, 20, 15, 15}, 0, 1, 0.5);
    GetModuleSettings()->coldWaterTemperature = 283.15;
    d.enteredKv = 10.0;
    d.enteredOpeningPressure = c.openingPa;
    d.addRowFromKv(0.0, nullptr);
    ASSERT_EQ(d.rows.size(), 1u);
    const VenturiArm& r = d.rows[0];
    ASSERT_EQ(r.mainGrid.size(), 11u);
    EXPECT_TRUE(std::is_sorted(r.mainGrid.begin(), r.mainGrid.end()));
    EXPECT_NEAR(r.mainGrid.front(), 0.0, 1e-6);
    EXPECT_NEAR(r.mainGrid.back(), 2.0 / 3.6, 1e-6);
    EXPECT_NEAR(r.throughDp.front(), c.first, 1e-3) << c.openingPa;
    // the module's density polynomial gives 1000.65 kg/m³ at 10 °C: within 0.2 % of the reference
    EXPECT_NEAR(r.throughDp.back(), c.last, 0.002 * c.last);
    double c0, c1, c2;
    EXPECT_TRUE(d.getRingCoefficients(c0, c1, c2, 0));
  }
}

// Bad flows give no row from kv: none, negative, not a number, infinite, beyond 1 m³/s.
TEST_F(FlowDividerTest, RowFromKvRefusesBadFlows) {
  for (double q : {0.0, -0.5, std::nan(""), HUGE_VAL, 2000.0}) {
    TwVenturiDuese& d = rig({20, 20, 15, 15}, 0, 1, 0.0);
    d.enteredKv = 10.0;
    d.addRowFromKv(q, nullptr);
    EXPECT_TRUE(d.rows.empty()) << q;
  }
}

// Figure models: 640 four kv variants, no opening pressures, no rows; 650 six variants with 20 hPa
// at DN 15 and 18 hPa from DN 20 to 50, one row per variant whose DNs are its connection entry.
TEST_F(FlowDividerTest, FigureModels) {
  TwVenturiDuese& d = rig({20, 20, 20, 20});
  d.applyFigureModel(640);
  EXPECT_EQ(d.tecArmatur.getCount(), 4);
  EXPECT_FALSE(d.tecArmatur.hasDpMinValues());
  EXPECT_TRUE(d.rows.empty());
  ASSERT_NE(d.tecArmatur.findByDn(20), nullptr);
  EXPECT_DOUBLE_EQ(d.tecArmatur.findByDn(20)->m_dKvs, 10.30);
  d.applyFigureModel(650);
  ASSERT_EQ(d.tecArmatur.getCount(), 6);
  EXPECT_DOUBLE_EQ(d.tecArmatur.findByDn(15)->m_dDpMin, 20.0);
  for (int dn : {20, 25, 32, 40, 50}) EXPECT_DOUBLE_EQ(d.tecArmatur.findByDn(dn)->m_dDpMin, 18.0) << dn;
  ASSERT_EQ(d.rows.size(), 6u);
  EXPECT_EQ(d.rows[4].dn, (std::array<int32_t, 4>{40, 25, 25, 40}));
  d.applyFigureModel(700);
  EXPECT_EQ(d.tecArmatur.getCount(), 0);
  EXPECT_EQ(d.figures.model, 0);
}

// Kinds from the data-set code, model text, article code, default catalogue, rows and variants.
TEST_F(FlowDividerTest, KindsAndProductNames) {
  struct Case {
    const char* what;
    const wchar_t* code;
    const wchar_t* model;
    const wchar_t* articleCode;
    const wchar_t* defaultCode;
    int modeValue;
    const wchar_t* zetaEntry;  // a variant with zeta
    const wchar_t* dpEntry;    // a variant with dp(min)
    bool row;
    int kind;  // -1: none
    const wchar_t* name;
  } const cases[] = {
      {"figure 650", L"KEMP", L"650", L"", L"", -1, nullptr, L"20:18", false, 2, L"Strömungsteiler Figur 650"},
      {"figure 640", L"KEMP", L"640", L"", L"", -1, nullptr, nullptr, false, 2, L"Strömungsteiler Figur 640"},
      {"KALD without rows", L"", L"", L"KALD", L"", -1, nullptr, nullptr, false, 0, L"Strömungsteiler"},
      {"KALD with a row", L"", L"", L"KD07", L"", -1, nullptr, nullptr, true, 3, L"Strömungstrenner"},
      {"HRNK with zeta", L"", L"", L"HRNK", L"", -1, L"20:2.5", nullptr, false, 1, L"Aqualoop+ Einpressdüse"},
      {"default HRNK", L"", L"", L"", L"HRNK", -1, L"20:2.5", nullptr, false, 1, L"Aqualoop+ Einpressdüse"},
      {"FRRW", L"", L"", L"FRRW", L"", 1, nullptr, nullptr, false, 5, L"Strömungsverteiler"},
      {"GFJG manual takes its code", L"GFJG", L"", L"FRRW", L"", 2, nullptr, nullptr, false, 0, L"Strömungsteiler"},
      {"default GFJG", L"", L"", L"", L"GFJG", -1, nullptr, nullptr, false, 4, L"Strömungsteiler JRGUFLOW"},
      {"kv variant only", L"", L"", L"", L"", -1, nullptr, L"20:18", false, -1, L"Strömungsteiler"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TwVenturiDuese& d = rig({20, 20, 15, 15});
    GetModuleSettings()->catalogueCode = c.defaultCode;
    d.setMmdFileName(c.code);
    d.modelText = c.model;
    d.articleCode = c.articleCode;
    if (*c.articleCode) d.article = 1;
    d.mode = c.modeValue;
    if (c.zetaEntry) d.tecArmatur.setZetaFromEntry(c.zetaEntry);
    if (c.dpEntry) d.tecArmatur.setDpMinFromEntry(c.dpEntry);
    if (c.row) d.rows.push_back(VenturiArm());
    int held = -1, count = 0;
    for (int k = 0; k <= 5; ++k)
      if (d.isBauart(k)) {
        held = k;
        ++count;
      }
    EXPECT_LE(count, 1);
    EXPECT_EQ(held, c.kind);
    EXPECT_EQ(d.getProductName(), CString(c.name));
  }
}

// A stored code stays from run to run (only manual mode turns GFJG into "USER"); "USER" and an empty
// code are derived from the article or the default catalogue.
TEST_F(FlowDividerTest, DataSetCodesAreStable) {
  struct Case {
    const wchar_t* own;
    int modeValue;
    const wchar_t* articleCode;
    const wchar_t* defaultCode;
    const wchar_t* expected;
  } const cases[] = {
      {L"HRNK", -1, L"", L"", L"HRNK"},     {L"GFJG", 2, L"", L"", L"USER"},  {L"GFJG", 1, L"", L"", L"GFJG"},
      {L"USER", -1, L"KD07", L"", L"KALD"}, {L"", -1, L"", L"HRNK", L"HRNK"}, {L"", -1, L"XYZ", L"HRNK", L"USER"},
      {L"", -1, L"FRRW", L"", L"FRRW"},
  };
  for (const Case& c : cases) {
    TwVenturiDuese& d = rig({20, 20, 15, 15});
    GetModuleSettings()->catalogueCode = c.defaultCode;
    d.setMmdFileName(c.own);
    d.mode = c.modeValue;
    d.articleCode = c.articleCode;
    const CString first = d.determineMmdCode();
    EXPECT_EQ(first, CString(c.expected))
        << static_cast<const wchar_t*>(c.own) << " got " << static_cast<const wchar_t*>(first);
    d.setMmdFileName(first);
    EXPECT_EQ(d.determineMmdCode(), first) << "second run";
  }
}

// Rows through bytes: every field back; cut data or a count beyond the data is refused, rows kept.
TEST_F(FlowDividerTest, RowBytesRoundTripAndDamagedData) {
  VenturiArm r;
  r.dn = {20, 15, 15, 20};
  r.articles = {1, 2, 3, -4};
  r.zetaRing = 1.25f;
  r.zetaThrough = 4.5f;
  r.article = 77;
  r.throughDp = {0.0, 12.5};
  r.throughFlow = {0.0, 0.4};
  r.mainGrid = {0.2, 0.4};
  r.ringGrid = {0.0, 0.05, 0.1};
  r.ringCurves = {{3, 2, 1}, {6, 4}};
  const std::vector<uint8_t> bytes = WriteVenturiArms({r, VenturiArm()});
  std::vector<VenturiArm> back;
  ASSERT_TRUE(ReadVenturiArms(bytes, back));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].dn, r.dn);
  EXPECT_EQ(back[0].articles, r.articles);
  EXPECT_EQ(back[0].zetaRing, r.zetaRing);
  EXPECT_EQ(back[0].article, 77);
  EXPECT_EQ(back[0].ringCurves, r.ringCurves);
  EXPECT_EQ(back[0].throughDp, r.throughDp);
  EXPECT_EQ(bytes[4], 20);  // little-endian: the first DN's low byte first
  EXPECT_EQ(bytes[5], 0);
  std::vector<VenturiArm> kept = {r};
  for (size_t cut : {size_t(0), size_t(3), size_t(40), bytes.size() - 1}) {
    EXPECT_FALSE(ReadVenturiArms(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)), kept));
    EXPECT_EQ(kept.size(), 1u);
  }
  std::vector<uint8_t> huge = bytes;
  huge[0] = huge[1] = huge[2] = huge[3] = 0xff;  // row count far beyond the data
  EXPECT_FALSE(ReadVenturiArms(huge, kept));
  EXPECT_EQ(kept.size(), 1u);
}

// Placement: a divider drawn against the flow gets one order report of level 5; a neutral divider
// the neutral hint; the step of the calculation reaches the divider of a ring flow path.
TEST_F(FlowDividerTest, PlacementReportsAndTheCalculationStep) {
  TwVenturiDuese& against = rig({20, 20, 15, 15}, 0, 0);
  against.checkPlacement();
  int level = 0;
  EXPECT_EQ(Titled(L"Unzulässige Bauteilanordnung Venturidüse", &level), 1);
  EXPECT_EQ(level, 5);
  EXPECT_EQ(Titled(L"Hinweis neutrale Strömungsteiler"), 1);  // no variants: kind 0

  RenewNetContainer();
  TwVenturiDuese& d = rig({20, 20, 15, 15});
  vxNetContainer* net = GetNetContainer();
  auto* installation = new vxNetAnlage;
  net->getAnlagen().Add(installation);
  net->setCurrentAnlage(installation);
  auto* ring = new vxNetFliessweg;
  ring->appendTeilstrecke(sections[3].get());
  installation->getPartnerFliesswege().Add(ring);
  EXPECT_EQ(FindFliesswegByVenturiDuese(installation, &d), ring);
  EXPECT_EQ(CountDuesenRinge(installation, &d), 1);
  TWLoop::checkVenturiDuesen(installation, 0);
  EXPECT_EQ(Titled(L"Hinweis neutrale Strömungsteiler"), 1);
  EXPECT_EQ(Titled(L"Unzulässige Bauteilanordnung Venturidüse"), 0);
  installation->getPartnerFliesswege().RemoveAll();
  delete ring;
}

// Checks of a divider with catalogue data (figure 650, DN 20: opening pressure 18 hPa = 1800 Pa):
// ring losses 1500 + 1000 = 2500 Pa exceed it and are summed once though the network lists the ring
// twice; a shut-off valve in only one ring pipe gives the hint of level 11, in both none; ring pipes
// of DN 15 and 20 give the dimension report, equal DNs none.
TEST_F(FlowDividerTest, RingChecksOfADividerWithCatalogueData) {
  struct Case {
    const char* what;
    int valves;  // ring pipes with a shut-off valve
    int ringB;   // DN of the pipe at ring B (ring A has 15)
    float friction, zeta;
    int shutOff, dimension, opening;
  } const cases[] = {
      {"one valve, DNs differ, losses above", 1, 20, 1500.0f, 1000.0f, 1, 1, 1},
      {"two valves, equal DNs, losses below", 2, 15, 1000.0f, 700.0f, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RenewNetContainer();
    TwVenturiDuese& d = rig({20, 20, c.ringB, 15});
    d.setMmdFileName(L"KEMP");
    d.modelText = L"650";
    d.applyFigureModel(650);
    d.getDimension().DN = 20;
    ASSERT_TRUE(d.isBauart(2));
    std::vector<std::unique_ptr<TestPart>> valves;
    for (int i = 0; i < c.valves; ++i) {
      valves.push_back(std::make_unique<TestPart>(BT_ABSPERRVENTIL));
      sections[static_cast<size_t>(3 - i)]->addBauteil(valves.back().get());
    }
    sections[3]->getDruckverlust().frictionLoss = c.friction;
    sections[3]->getDruckverlust().zetaLoss = c.zeta;
    auto ring = std::make_unique<vxNetFliessweg>();
    ring->appendTeilstrecke(sections[3].get());
    GetNetContainer()->getRingFliesswege().Add(ring.get());
    GetNetContainer()->getRingFliesswege().Add(ring.get());
    d.checkRingShutOffValves();
    d.checkRingDimension();
    d.checkOpeningPressureRing();
    int level = 0;
    EXPECT_EQ(Titled(L"Fehlende Absperrarmaturen am Strömungsteiler", &level), c.shutOff);
    if (c.shutOff) {
      EXPECT_EQ(level, 11);
    }
    EXPECT_EQ(Titled(L"Ringleitung muss einheitlich dimensioniert werden"), c.dimension);
    EXPECT_EQ(Titled(L"Überschreitung des Öffnungsdrucks"), c.opening);
    if (c.opening) {
      vxReportUtil* reports = GetCurrentNetReports();
      CString text;
      for (INT_PTR i = 0; i < reports->GetSize(); ++i)
        if (reports->GetAt(i)->title.Find(L"Öffnungsdrucks") >= 0) text = reports->GetAt(i)->text;
      // in the default display unit hPa: 2500 Pa and 1800 Pa
      EXPECT_GE(text.Find(L"(25 hPa)"), 0) << static_cast<const wchar_t*>(text);
      EXPECT_GE(text.Find(L"(18 hPa)"), 0) << static_cast<const wchar_t*>(text);
    }
    GetNetContainer()->getRingFliesswege().RemoveAll();
    for (auto& v : valves) {
      for (auto& s : sections) {
        vxNetBauteilArray& list = const_cast<vxNetBauteilArray&>(s->getBauteile());
        for (INT_PTR k = list.GetSize() - 1; k >= 0; --k)
          if (list[k] == v.get()) list.RemoveAt(k);
      }
    }
  }
}

// The shipped neutral dividers SD-VT preselected: the divider takes the smallest one whose QMAX
// (1118, 2012, 3130 l/h) reaches its inlet flow, and the curve's loss nearest to that flow (points of
// dp = (Q / kv)² bar) as apparatus loss 2, the model holding three sizes.
TEST_F(FlowDividerTest, CatalogueDividerByInletFlow) {
  TwArmaturContainer& valves = TwArmaturContainer::instance();
  ASSERT_EQ(valves.getGlobalCount(), 0);
  auto* preselected = new vxVDIArmaturen::vxArmaturenModell;
  preselected->setKatalogId(L"SD-VT");
  valves.addGlobal(preselected);
  const struct Case {
    const char* what;
    double flow;  // l/s
    int dn;       // 0: none
    double loss;  // Pa
  } cases[] = {
      {"0.3 l/s = 1080 l/h: DN 15, nearest point 1118 l/h", 0.3, 15, 20000.0},
      {"0.4 l/s = 1440 l/h: DN 20, nearest point 1509 l/h", 0.4, 20, 11240.0},
      {"1.4 l/s = 5040 l/h: none", 1.4, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TwVenturiDuese& d = rig({20, 20, 15, 15}, 0, 1, c.flow);
    d.getDimension().DN = 15;
    d.getDruckverlust().apparatusLoss1 = d.getDruckverlust().apparatusLoss2 = 0.0f;
    EXPECT_EQ(d.loadArmatur(), c.dn != 0);
    if (!c.dn) continue;
    EXPECT_EQ(d.armatur.nDN, c.dn);
    EXPECT_EQ(d.mode, TwVenturiDuese::kModeCatalogue);
    EXPECT_EQ(d.rows.size(), 1u);
    EXPECT_EQ(d.getDruckverlust().apparatusLoss1, 0.0f);
    EXPECT_NEAR(d.getDruckverlust().apparatusLoss2, c.loss, 0.001 * c.loss);
  }
  valves.removeAll();
}

// Label values: the through loss without curve data is ζ · ρ · w² / 2 = 5 · 999.7 · 1² / 2 = 2499 Pa
// (ρ of water at 10 °C, IAPWS) at the section's 1 m/s; with a row the curve's loss; the ring zeta.
TEST_F(FlowDividerTest, LabelValues) {
  TwVenturiDuese& d = rig({20, 20, 15, 15});
  const auto value = [&d](const wchar_t* key) {
    vxAttribute a;
    a.key = key;
    EXPECT_TRUE(d.fillLabelAttribute(a)) << key;
    return a;
  };
  EXPECT_EQ(value(L"VX_PW_PRESSURE_DIFFERENCE_TRANSIT").dblValue, 0.0);  // no own section yet
  vxNetTeilstrecke own;
  own.setMedium(MEDIUM_KALT);
  own.addBauteil(&d);
  d.setOwner(&own);
  own.getDruckverlust().velocity = 1.0f;
  d.zetaThrough = 5.0f;
  d.zetaRing = 1.25f;
  d.rows.clear();
  EXPECT_NEAR(value(L"VX_PW_PRESSURE_DIFFERENCE_TRANSIT").dblValue, 2499.25, 0.002 * 2499.25);
  EXPECT_DOUBLE_EQ(value(L"ZETA_AB").dblValue, 1.25);
  EXPECT_EQ(value(L"VX_PW_ELEMENT_DN_X4").text, d.getDnText());
  EXPECT_FALSE(value(L"NAME").text.IsEmpty());
  const CLabelInfoArmaturList& tables = TwVenturiDuese::getLabelElements();
  ASSERT_EQ(tables.GetSize(), 1);
  EXPECT_EQ(tables.GetAt(0)->classType, BT_VENTURIDUESE);
  d.setOwner(nullptr);
  const_cast<vxNetBauteilArray&>(own.getBauteile()).RemoveAll();
}

// Dividers on a flow path counted once each, however many components touch them.
TEST_F(FlowDividerTest, DividersOnAFlowPathCountedOnce) {
  TwVenturiDuese& d = rig({20, 20, 15, 15});
  TestNet net;
  vxNetTeilstrecke* s = net.section({pipes[0].get(), pipes[1].get()});
  vxNetFliessweg* path = net.path({s, s});
  EXPECT_EQ(TwVenturiDuese::countDividersOnFlowPath(path), 1);
  EXPECT_EQ(TwVenturiDuese::countDividersOnFlowPath(nullptr), 0);
  (void)d;
}

// The capture hands each divider the flushing consumers of the flow paths through its section:
// once each, though the consumer's section lies on two of them; a consumer without flushing kind
// and a divider on another flow path get nothing.
TEST_F(FlowDividerTest, CaptureAssignsFlushingConsumersOnce) {
  vxNetContainer* net = GetNetContainer();
  auto* installation = new vxNetAnlage;
  net->getAnlagen().Add(installation);
  TwVerbraucher flushing(L"V1"), plain(L"V2");
  flushing.spuelart = 1;
  TwVenturiDuese onPath(L"D1"), elsewhere(L"D2");
  TestNet parts;
  vxNetTeilstrecke* consumerSection = parts.section({&flushing, &plain});
  vxNetTeilstrecke* dividerSection = parts.section({&onPath});
  vxNetTeilstrecke* otherSection = parts.section({&elsewhere});
  vxNetFliessweg* p1 = parts.path({dividerSection, consumerSection});
  vxNetFliessweg* p2 = parts.path({dividerSection, consumerSection});
  vxNetFliessweg* p3 = parts.path({otherSection});
  for (vxNetFliessweg* p : {p1, p2}) {
    consumerSection->addFliessweg(p);
    dividerSection->addFliessweg(p);
  }
  otherSection->addFliessweg(p3);
  flushing.setOwner(consumerSection);
  plain.setOwner(consumerSection);
  onPath.setOwner(dividerSection);
  elsewhere.setOwner(otherSection);
  for (vxNetBauteil* c : std::initializer_list<vxNetBauteil*>{&flushing, &plain, &onPath, &elsewhere})
    installation->getBauteile().Add(c);
  net->assignVenturiVerbraucher();
  net->assignVenturiVerbraucher();  // a second capture does not list it again
  EXPECT_EQ(onPath.getFlushingConsumerCount(), 1);
  EXPECT_EQ(onPath.getFlushingConsumer(0), &flushing);
  EXPECT_EQ(onPath.getFlushingConsumer(1), nullptr);
  EXPECT_EQ(elsewhere.getFlushingConsumerCount(), 0);
  installation->getBauteile().RemoveAll();
}

// A circulation installation lists the sections of its dividers' ring flow paths, in flow order.
TEST_F(FlowDividerTest, CirculationListsTheDividerRingSections) {
  TwVenturiDuese& d = rig({20, 20, 15, 15});
  vxNetContainer* net = GetNetContainer();
  vxNetFliessweg ring;
  ring.appendTeilstrecke(sections[3].get());
  ring.appendTeilstrecke(sections[2].get());
  net->getRingFliesswege().Add(&ring);
  vxZirkAnlage circulation;
  circulation.getVenturiDuesen().Add(&d);
  TwVenturiDuese lonely(L"D9");  // no ring flow path: nothing
  circulation.getVenturiDuesen().Add(&lonely);
  vxNetTeilstreckeArray found;
  circulation.collectTeilstrecken(found);
  ASSERT_EQ(found.GetSize(), 2);
  EXPECT_EQ(found[0], sections[3].get());
  EXPECT_EQ(found[1], sections[2].get());
  circulation.getVenturiDuesen().RemoveAll();
  net->getRingFliesswege().RemoveAll();
}

namespace {
VenturiMainDlg& Main(CWnd& dlg) { return static_cast<VenturiMainDlg&>(dlg); }
CString TextOf(CWnd& wnd, UINT id) {
  CString text;
  wnd.GetDlgItemText(id, text);
  return text;
}
}  // namespace

// "Manuell" shows the data page under "Manuelle Eingabe" with both figure models; 20 hPa entered on
// the page (2000 Pa in the unit setting) reach the divider as an entered opening pressure of 2000 Pa.
TEST_F(FlowDividerTest, DialogManualModeStoresTheOpeningPressure) {
  TwVenturiDuese& d = rig({20, 20, 20, 20});
  d.setName(L"ST 1");
  using M = VenturiMainDlg;
  using P = CVenturiMMDDlg;
  driver.ExpectDialog(M::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(TextOf(dlg, M::IDC_GROUP), CString(L"Armatur aus VDI 3805 Blatt 17"));
        EXPECT_TRUE(Main(dlg).cataloguePage().IsWindowVisible());
        EXPECT_FALSE(Main(dlg).dataPage().IsWindowVisible());
        EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(M::IDC_MODE))->GetCurSel(), -1);
      })
      .Choose(M::IDC_MODE, 2)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(TextOf(dlg, M::IDC_GROUP), CString(L"Manuelle Eingabe"));
        CVenturiMMDDlg& page = Main(dlg).dataPage();
        EXPECT_TRUE(page.IsWindowVisible());
        EXPECT_FALSE(Main(dlg).cataloguePage().IsWindowVisible());
        auto* models = static_cast<CComboBox*>(page.GetDlgItem(P::IDC_MODEL));
        ASSERT_NE(models, nullptr);
        std::vector<CString> items;
        for (int i = 0; i < models->GetCount(); ++i) {
          CString t;
          models->GetLBText(i, t);
          items.push_back(t);
        }
        EXPECT_NE(std::find(items.begin(), items.end(), CString(L"Strömungsteiler Figur 640")), items.end());
        EXPECT_NE(std::find(items.begin(), items.end(), CString(L"Strömungsteiler Figur 650")), items.end());
        EXPECT_TRUE(AfxUser::SetText(&page, P::IDC_OPENING, vxUnits::base2TargetString(2000.0, usDruckVerlust_Pa())));
        EXPECT_TRUE(AfxUser::SetText(&page, P::IDC_KV, L"4.5"));
      })
      .Press(IDOK);
  ASSERT_EQ(d.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(d.mode, 2);
  EXPECT_NEAR(d.enteredOpeningPressure, 2000.0, 1e-3);
  EXPECT_NEAR(d.enteredKv, 4.5, 1e-6);
  EXPECT_EQ(d.getName(), CString(L"ST 1"));
}

// "Zurücksetzen" on the catalogue page leaves the local valve for the global preselection's divider
// of the flow (0.4 l/s = 1440 l/h: DN 20 of SD-VT); without a preselection it says so.
TEST_F(FlowDividerTest, DialogResetToTheGlobalDivider) {
  TwArmaturContainer& valves = TwArmaturContainer::instance();
  ASSERT_EQ(valves.getGlobalCount(), 0);
  for (bool preselected : {true, false}) {
    SCOPED_TRACE(preselected ? "preselected" : "no preselection");
    if (preselected) {
      auto* model = new vxVDIArmaturen::vxArmaturenModell;
      model->setKatalogId(L"SD-VT");
      valves.addGlobal(model);
    }
    TwVenturiDuese& d = rig({20, 20, 15, 15}, 0, 1, 0.4);
    d.getDimension().DN = 15;
    d.armatur.nId = 55720101;
    d.armatur.nDN = 15;
    d.armatur.nLokal = 1;
    driver.ExpectDialog(VenturiMainDlg::IDD)
        .Do([preselected](CWnd& dlg) {
          CVenturiVDIDlg& page = Main(dlg).cataloguePage();
          ASSERT_TRUE(AfxUser::Press(&page, CVenturiVDIDlg::IDC_RESET_GLOBAL));
          const CString info = TextOf(page, CVenturiVDIDlg::IDC_INFO);
          EXPECT_EQ(page.armatur.nLokal, 0);
          if (preselected) {
            EXPECT_EQ(page.armatur.nId, 55720102);
            EXPECT_EQ(page.armatur.nDN, 20);
            EXPECT_GE(info.Find(L"Aus globaler Vorauswahl"), 0) << info.GetString();
          } else {
            EXPECT_EQ(page.armatur.nId, 0);
            EXPECT_GE(info.Find(L"Es konnte auf keine globale Armatur zurückgesetzt werden."), 0) << info.GetString();
          }
        })
        .Press(IDCANCEL);
    d.showPropertiesDialog(nullptr);
    valves.removeAll();
  }
}

// OK in a captured network loads the catalogue valve for the divider's flow at once (0.4 l/s:
// DN 20 of SD-VT); before the capture the reference stays as the dialog left it.
TEST_F(FlowDividerTest, DialogOkLoadsTheValveOnceCaptured) {
  TwArmaturContainer& valves = TwArmaturContainer::instance();
  ASSERT_EQ(valves.getGlobalCount(), 0);
  auto* model = new vxVDIArmaturen::vxArmaturenModell;
  model->setKatalogId(L"SD-VT");
  valves.addGlobal(model);
  const int savedState = GetModuleSettings()->networkState;
  for (int state : {1, 0}) {
    SCOPED_TRACE(state);
    GetModuleSettings()->networkState = state;
    TwVenturiDuese& d = rig({20, 20, 15, 15}, 0, 1, 0.4);
    d.getDimension().DN = 15;
    driver.ExpectDialog(VenturiMainDlg::IDD).Press(IDOK);
    ASSERT_EQ(d.showPropertiesDialog(nullptr), IDOK);
    EXPECT_EQ(d.armatur.nId, state ? 55720102 : 0);
    EXPECT_EQ(d.armatur.nDN, state ? 20 : 0);
  }
  GetModuleSettings()->networkState = savedState;
  valves.removeAll();
}

// "Reset" touches only editable values: a neutral divider gets all four defaults, a kind-1 divider
// (zeta and kv from its product) only the ring zeta.
TEST_F(FlowDividerTest, DialogResetLeavesReadOnlyValues) {
  struct Case {
    const char* what;
    const wchar_t* articleCode;
    const wchar_t* zetaEntry;
    float ring, through, kv, opening;  // after "Reset"
  } const cases[] = {
      {"neutral", L"", nullptr, 1.3f, 5.0f, 0.0f, 0.0f},
      {"kind 1", L"HRNK", L"20:2.5", 1.3f, 2.5f, 7.0f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TwVenturiDuese& d = rig({20, 20, 20, 20});
    d.articleCode = c.articleCode;
    if (*c.articleCode) d.article = 1;
    if (c.zetaEntry) d.tecArmatur.setZetaFromEntry(c.zetaEntry);
    d.zetaRing = 2.0f;
    d.zetaThrough = 2.5f;
    d.enteredKv = 7.0;
    d.enteredOpeningPressure = 300.0;
    d.mode = 2;
    using P = CVenturiMMDDlg;
    float ring = -1, through = -1, kv = -1, opening = -1;
    driver.ExpectDialog(VenturiMainDlg::IDD)
        .Do([&](CWnd& dlg) {
          CVenturiMMDDlg& page = Main(dlg).dataPage();
          EXPECT_TRUE(page.IsWindowVisible());
          EXPECT_TRUE(AfxUser::Press(&page, P::IDC_RESET));
          ring = page.zetaRing;
          through = page.zetaThrough;
          kv = page.kv;
          opening = page.opening;
        })
        .Press(IDCANCEL);
    EXPECT_EQ(d.showPropertiesDialog(nullptr), IDCANCEL);
    EXPECT_FLOAT_EQ(ring, c.ring);
    EXPECT_FLOAT_EQ(through, c.through);
    EXPECT_FLOAT_EQ(kv, c.kv);
    EXPECT_FLOAT_EQ(opening, c.opening);
    EXPECT_FLOAT_EQ(d.zetaRing, 2.0f);  // nothing reaches the divider on cancel
  }
}
