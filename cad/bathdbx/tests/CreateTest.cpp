// The planning call end to end: walls drawn, frames built, the bill of
// materials counted from the drawing and the cladding faces by hand.
#include <algorithm>
#include <cmath>
#include <string>

#include "FrameTestSupport.h"
#include "construction/CladdingFaces.h"
#include "interface/BillOfMaterials.h"
#include "catalogue/ModulVarianten.h"
#include "cadcommon/Groups.h"

namespace {

class Create : public FrameDrawing {
 protected:
  // The call loads the module variants once per process: forget them.
  void TearDown() override {
    releaseModulVarianten();
    resetModuleVariantsLoaded();
    FrameDrawing::TearDown();
  }
  struct Lists {
    CIfIwandStListe articles, frame, cladding;
    double area = -1;
  };

  bool run(Lists& out, const CIfIwandSettings& s, const CIfIwand& w1, const CIfIwand* w2 = nullptr,
           const CIfIwandEinbauvarianteList* elements = nullptr) {
    CIfIwandEinbauvarianteList none;
    return IfIwand::create(m_reports, out.articles, out.frame, out.cladding, out.area, &s, &w1, w2,
                           elements ? *elements : none, false);
  }

  static CIfIwandSettings settings(int railOut, int connOut, int boardOut) {
    CIfIwandSettings s;
    s.claddingThickness = 20;
    s.maxBarLength = 5000;
    s.railOutput = railOut;
    s.connectorOutput = connOut;
    s.boardOutput = boardOut;  // the caller's code: 0 area, 1 fraction, 2 whole boards
    return s;
  }

  static double quantityOf(const CIfIwandStListe& list, const wchar_t* unit) {
    double q = 0;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
      if (list[i].unit == unit) q += list[i].quantity;
    return q;
  }

  static size_t entityCount() {
    AcDbObjectIdArray ids;
    CollectObjectsOfClass(ids, AcDbEntity::desc());
    return ids.size();
  }
};

TEST_F(Create, CladdingAreaOfSingleWallsByHand) {
  // 2000 x 1200, depth 150, cladding 20, below the ceiling.
  struct Case {
    int mounting, fixedLeft, fixedRight;
    double area;  // m²
  } cases[] = {
      // front 1980 x 1180, left end 0.15 x 1.2, top 0.15 x 2.0
      {1, 0, 1, 1.98 * 1.18 + 0.15 * 1.2 + 0.15 * 2.0},
      // both ends against walls: front 2000 x 1180 and the top
      {1, 1, 1, 2.0 * 1.18 + 0.15 * 2.0},
      // free-standing: the front twice
      {0, 1, 1, 2 * 2.0 * 1.18 + 0.15 * 2.0},
  };
  for (const Case& c : cases) {
    CIfIwand d = description(0, c.mounting, 2000, 150, 1200);
    d.fixedLeft = c.fixedLeft;
    d.fixedRight = c.fixedRight;
    Lists out;
    ASSERT_TRUE(run(out, settings(0, 0, 0), d))
        << (reports().empty() ? "" : std::string(reports()[0].begin(), reports()[0].end()));
    EXPECT_NEAR(out.area, c.area, 1e-6) << c.mounting << c.fixedLeft << c.fixedRight;
    EXPECT_NEAR(quantityOf(out.cladding, L"m²"), c.area, 1e-6);
  }
}

TEST(BillPackages, ConnectorPackagesByHand) {
  struct Case {
    int n, output, p10, p5, p3, p1, single;
  } cases[] = {
      {108, 1, 1, 0, 1, 1, 1},                           // 70 + 27 + 10, one left
      {9, 2, 0, 0, 0, 1, 0},                             // the rest as one more 1 m² package
      {9, 1, 0, 0, 0, 0, 9},   {150, 1, 2, 0, 0, 1, 0},  // 140 + 10
      {0, 2, 0, 0, 0, 0, 0},   {-3, 1, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const CIwConnectorPackages p = packConnectors(c.n, c.output);
    EXPECT_EQ(p.p10, c.p10) << c.n;
    EXPECT_EQ(p.p5, c.p5) << c.n;
    EXPECT_EQ(p.p3, c.p3) << c.n;
    EXPECT_EQ(p.p1, c.p1) << c.n;
    EXPECT_EQ(p.single, c.single) << c.n;
  }
}

TEST_F(Create, BillAgreesWithWhatEzdxfCountsInTheDrawing) {
  CIfIwand d = description(0, 1, 3000, 150, 1200);
  d.fixedRight = 1;
  // A second wall elsewhere in the drawing must not be counted.
  CRidarud* other = wallFrom(description(0, 1, 1500, 150, 1200), 0, AcGePoint3d(0, 5000, 0));
  ASSERT_TRUE(other->check());
  ASSERT_TRUE(other->draw());
  ASSERT_NE(makeWallKonstruktion(other), nullptr);
  const CString otherHandle = getHandleText(other->m_xdata);

  Lists out;
  ASSERT_TRUE(run(out, settings(0, 0, 0), d));
  TempFolder temp;
  const auto file = temp.path() / "bill.dxf";
  ASSERT_EQ(m_db.dxfOut(file.wstring().c_str()), Acad::eOk);
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const std::wstring wh(otherHandle.GetString());
  const std::string skip(wh.begin(), wh.end());
  const std::string got = runProgram(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "rail = 0.0; con = 0; par = 0\n"
      "for e in doc.modelspace().query('INSERT'):\n"
      "    x = e.get_xdata('VEXARO_IwEinricht') if e.has_xdata('VEXARO_IwEinricht') else []\n"
      "    h = [t.value for t in x if t.code == 1005]\n"
      "    if not h or h[0] == sys.argv[2]: continue\n"
      "    n = e.dxf.name.lstrip('_')\n"
      "    if n == 'Profil': rail += e.dxf.xscale\n"
      "    elif n.startswith('Parallelverbinder'): par += 1\n"
      "    elif n.startswith('Verbinder'): con += 1\n"
      "print('%.3f %d %d' % (rail / 1000, con, par))\n"
      "\" '" +
      file.string() + "' " + skip);
  double rail = 0;
  int con = 0, par = 0;
  ASSERT_EQ(std::sscanf(got.c_str(), "%lf %d %d", &rail, &con, &par), 3) << got;
  EXPECT_GT(rail, 5.0);
  EXPECT_NEAR(quantityOf(out.frame, L"m"), rail, 1e-3);
  double connectors = 0, parallels = 0;
  for (INT_PTR i = 0; i < out.frame.GetSize(); ++i) {
    if (out.frame[i].text == L"Quillon Verbinder") connectors = out.frame[i].quantity;
    if (out.frame[i].text == L"Quillon Parallelverbinder") parallels = out.frame[i].quantity;
  }
  EXPECT_EQ(connectors, con);
  EXPECT_EQ(parallels, par);
  // Screws and fixing sets by area with connector output 0.
  EXPECT_GT(out.area, 0);
  EXPECT_EQ(quantityOf(out.cladding, L"Stck"), std::ceil(out.area * 32));
}

TEST_F(Create, WholeBarsAndBoardsFromTheCutting) {
  CIfIwand d = description(0, 1, 2000, 150, 1200);
  d.fixedLeft = d.fixedRight = 1;
  CIfIwandStListe a, f, c;
  double area = 0;
  CIwBillDetails details;
  CIfIwandEinbauvarianteList none;
  const CIfIwandSettings s = settings(2, 2, 2);
  ASSERT_TRUE(IfIwand::createWithDetails(m_reports, a, f, c, area, &s, &d, nullptr, none, false, &details));
  ASSERT_FALSE(details.bars.empty());
  double bars = -1, boards = -1;
  for (INT_PTR i = 0; i < f.GetSize(); ++i)
    if (f[i].text == L"Quillon Schiene 5m") bars = f[i].quantity;
  for (INT_PTR i = 0; i < c.GetSize(); ++i)
    if (c[i].unit == L"Stck" && c[i].text.Find(L"Verkleidung") >= 0) boards = c[i].quantity;
  EXPECT_EQ(bars, static_cast<double>(details.bars.size()));
  EXPECT_EQ(boards, static_cast<double>(details.boards.size()));
  // Each bar holds at most 5000 mm of pieces and saw cuts.
  for (const t5mStab& b : details.bars) {
    int used = 0;
    for (const tStabStueck& p : b.pieces) used += p.length + 1;
    EXPECT_LE(used - 1, 5000);
  }
}

// The rails of the first frame (2000 x 1200 x 150, cladding 20, ends free), by hand in
// FrameTest: 1960 x 3, 1100 x 5 and 840 x 2, 13060 mm. Rail output 0 bills metres, 1 the
// fraction of 5 m rails (13060 / 5000 = 2.612, as the output kind is defined), 2 whole bars
// cut first fit decreasing, 1 mm a cut, a bar's pieces and cuts below 5000:
//   bar 1: 1960 + 1 + 1960 = 3921; a third 1960 or an 1100 is too long; + 1 + 840 = 4762;
//   bar 2: 1960 + 1 + 1100 + 1 + 1100 = 4162; the shortest left (840) would make 5003;
//   bar 3: 1100 + 1 + 1100 + 1 + 1100 + 1 + 840 = 4143. Three bars.
TEST_F(Create, RailsOfTheFirstFrameByHand) {
  const struct {
    int railOut;
    const wchar_t* unit;
    double quantity;
  } kCases[] = {{0, L"m", 13.06}, {1, L"Stck", 2.612}, {2, L"Stck", 3}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.railOut);
    CIfIwand d = description(0, 1, 2000, 150, 1200);
    CIfIwandStListe a, f, cl;
    double area = 0;
    CIwBillDetails details;
    CIfIwandEinbauvarianteList none;
    const CIfIwandSettings s = settings(c.railOut, 0, 0);
    ASSERT_TRUE(IfIwand::createWithDetails(m_reports, a, f, cl, area, &s, &d, nullptr, none, false, &details));
    double rails = -1;
    for (INT_PTR i = 0; i < f.GetSize(); ++i)
      if (f[i].text == L"Quillon Schiene 5m" && f[i].unit == c.unit) rails = f[i].quantity;
    EXPECT_NEAR(rails, c.quantity, 1e-9);
    if (c.railOut != 2) continue;
    std::vector<std::vector<int32_t>> bars;
    for (const t5mStab& b : details.bars) {
      bars.emplace_back();
      for (const tStabStueck& p : b.pieces) bars.back().push_back(p.length);
    }
    EXPECT_EQ(bars,
              (std::vector<std::vector<int32_t>>{{1960, 1960, 840}, {1960, 1100, 1100}, {1100, 1100, 1100, 840}}));
  }
}

TEST_F(Create, AFailedSecondWallLeavesTheDrawingUnchanged) {
  const size_t before = entityCount();
  CIfIwand w1 = description(0, 1, 2000, 150, 1200);
  CIfIwand w2 = description(0, 1, 0, 150, 1200);  // no length
  Lists out;
  EXPECT_FALSE(run(out, settings(0, 0, 0), w1, &w2));
  EXPECT_EQ(entityCount(), before);
  EXPECT_FALSE(reports().empty());
  EXPECT_EQ(out.frame.GetSize(), 0);
  // The same pair with a sound second wall draws both.
  w2.length1 = 1500;
  Lists ok;
  ASSERT_TRUE(run(ok, settings(0, 0, 0), w1, &w2));
  EXPECT_GT(entityCount(), before + 2);
}

TEST_F(Create, UnknownVariantsAreNamedInAWarning) {
  CIfIwandEinbauvariante v;
  v.elementKey = L"NOSUCHKEY";
  v.variantName = L"Nichts";
  v.position = 500;
  v.height = 800;
  CIfIwandEinbauvarianteList list;
  list.AddTail(&v);
  Lists out;
  CIfIwand d = description(0, 1, 2000, 150, 1200);
  ASSERT_TRUE(run(out, settings(0, 0, 0), d, nullptr, &list));
  bool named = false;
  for (const std::wstring& r : reports())
    if (r.rfind(L"1:", 0) == 0 && r.find(L"NOSUCHKEY") != std::wstring::npos && r.find(L"Nichts") != std::wstring::npos)
      named = true;
  EXPECT_TRUE(named);
}

TEST_F(Create, ModulesPlacedOnTheirFacesAndCountedOnce) {
  CatalogueScope catalogues(false);
  // A free-standing wall 2400 x 1200, depth 200, cladding 20; two WC
  // modules (Y offset minus the cladding, Z at the finished floor) on the
  // front and the back.
  CIfIwand d = description(0, 0, 2400, 200, 1200);
  d.fixedLeft = d.fixedRight = 1;
  std::vector<std::unique_ptr<CIfIwandEinbauvariante>> own;
  CIfIwandEinbauvarianteList list;
  struct Element {
    double position;
    int face;
  } elements[] = {{700, 0}, {1700, 1}};
  for (const Element& e : elements) {
    own.emplace_back(
        IfIwand::getEinbauVariante(L"3DBAD_KER\\wch35x55", normaliseVariantText(L"WC-Element 1120\nBauhöhe 1120 mm")));
    ASSERT_NE(own.back(), nullptr);
    own.back()->position = e.position;
    own.back()->face = e.face;
    own.back()->height = 400;
    own.back()->pin = 7;
    list.AddTail(own.back().get());
  }
  Lists out;
  ASSERT_TRUE(run(out, settings(0, 0, 0), d, nullptr, &list));
  std::vector<InsertSeen> modules;
  for (const InsertSeen& s : modelSpaceInserts())
    if (s.block == L"QUIL_WC1120") modules.push_back(s);
  ASSERT_EQ(modules.size(), 2u);
  std::sort(modules.begin(), modules.end(),
            [](const InsertSeen& a, const InsertSeen& b) { return a.position.x < b.position.x; });
  // Storey: raw floor 0, floor build-up 100.
  const AcGePoint3d expected[2] = {{700, -200 - 20, 100}, {1700, 0 + 20, 100}};
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(modules[i].position.distanceTo(expected[i]), 0, 1e-9) << i;
    EXPECT_FALSE(modules[i].handle.IsEmpty());
  }
  ASSERT_EQ(out.articles.GetSize(), 1);
  EXPECT_EQ(out.articles[0].articleNumber, L"712005");
  EXPECT_EQ(out.articles[0].quantity, 2);
  // The per-object pin of the element.
  AcDbObjectIdArray ids;
  CollectObjectsOfClass(ids, AcDbBlockReference::desc());
  int pins = 0;
  for (const AcDbObjectId& id : ids)
    if (getBlockname(id) == L"QUIL_WC1120" && bathVars()->getInt(L"GT_PIN", 4, -1, id) == 7) ++pins;
  EXPECT_EQ(pins, 2);
}

TEST_F(Create, ModulePlacementRulesByHand) {
  CatalogueScope catalogues(false);
  // 2400 x 1400 before a solid wall, both ends fixed, cladding 20: the
  // module zone runs from 0 to 2400. The WC module is 225 + 225 wide, holds
  // left and right (105 mm clearance), needs a frame depth of 120 and its
  // holding profiles stand 40 mm beside it. It stands on the finished floor
  // (build-up 100 unless a case says otherwise), 1120 up and 20 down.
  // Heights: top rail H - 20 - 40, usable 65 below it; the module needs
  // 105 mm above the raw floor for the floor rail.
  struct Case {
    std::vector<double> positions;
    double depth;
    std::vector<std::wstring> messages;  // in order
    double height = 1400;
    double floor = 100;
  } cases[] = {
      {{265}, 200, {}},  // gap 0 at the left
      {{263.5}, 200, {L"2:Das Modul liegt 2 mm außerhalb der Installationswand."}},
      {{315}, 200, {L"2:Das Modul liegt 50 mm zu nah am linken Eckprofil."}},
      {{370}, 200, {}},   // exactly the clearance
      {{2135}, 200, {}},  // gap 0 at the right
      {{2105}, 200, {L"2:Das Modul liegt 30 mm zu nah am rechten Eckprofil."}},
      {{2140}, 200, {L"2:Das Modul liegt 5 mm außerhalb der Installationswand."}},
      {{700, 1100}, 200, {L"2:Das Modul überschneidet sich mit einem anderen Modul."}},
      {{700, 1300}, 200, {}},
      // frame depth 130 - 20 = 110 < 120: 120 + 20 with the cladding
      {{700},
       130,
       {L"2:Die Installationswand erreicht nicht die erforderliche\nTiefe von 140 mm (inkl. Beplankung).\nBitte "
        L"korrigieren Sie die Tiefe der Installationswand."}},
      // top 1220 against 1300 - 60 - 65 = 1175: 45 too high, and the bottom
      // (120 - 45 = 75) cannot go below 105
      {{700},
       200,
       {L"2:Die Ridarudhöhe ist für dieses Modul 45 mm zu niedrig.\nDas Modul lässt sich auch nicht tief genug "
        L"versetzen.\nBitte korrigieren Sie die Ridarudgeometrie."},
       1300},
      {{700}, 200, {}, 1345},  // 1345 - 125 = 1220 exactly
      // build-up 50: bottom at 70, 35 below 105, with 1275 - 1170 = 105 free above
      {{700}, 200, {L"2:Das Modul sitzt 35 mm zu niedrig in der Installationswand."}, 1400, 50},
      {{700}, 200, {}, 1400, 85},  // bottom exactly at 105
      // build-up 0 and 1245 high: 85 too low, nothing free above
      {{700},
       200,
       {L"2:Das Modul sitzt 85 mm zu niedrig in der Installationswand.\nEs lässt sich auch nicht hoch genug "
        L"versetzen.\nBitte korrigieren Sie die Ridarudgeometrie."},
       1245,
       0},
  };
  for (const Case& c : cases) {
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    for (const wchar_t* app : kBathAppNames) RegisterApplicationName(app);
    auto* storey = new vxGeschossRecord;
    storey->set(L"Erdgeschoss", L"EG", 2800, c.floor, 0, 200, 1);
    ASSERT_EQ(vxGeschossManager::instance()->appendRec(L"00", storey, -1), Acad::eOk);
    while (!m_reports.IsEmpty()) delete m_reports.RemoveHead();
    CIfIwand d = description(0, 1, 2400, c.depth, c.height);
    d.fixedLeft = d.fixedRight = 1;
    std::vector<std::unique_ptr<CIfIwandEinbauvariante>> own;
    CIfIwandEinbauvarianteList list;
    for (double x : c.positions) {
      own.emplace_back(IfIwand::getEinbauVariante(L"3DBAD_KER\\wch35x55",
                                                  normaliseVariantText(L"WC-Element 1120\nBauhöhe 1120 mm")));
      ASSERT_NE(own.back(), nullptr);
      own.back()->position = x;
      own.back()->height = 400;
      list.AddTail(own.back().get());
    }
    Lists out;
    const bool ok = run(out, settings(0, 0, 0), d, nullptr, &list);
    acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    ASSERT_TRUE(ok);
    EXPECT_EQ(reports(), c.messages) << c.positions[0] << " " << c.height << " " << c.floor;
  }
}

TEST_F(Create, HoldingProfilesOfAModuleByItsFlags) {
  // A module 300 wide (x 1000 to 1300, z 200 to 1000) on the front of a
  // 2400 x 1200 wall, depth 200, cladding 20, both ends fixed.
  struct Case {
    int flags;
    std::vector<double> studs;  // axis x of the studs beside it
    std::vector<double> rails;  // z of its rails
  } cases[] = {
      {CIwBlocker::HOLD_LEFT | CIwBlocker::HOLD_TOP, {980}, {1040}},
      {CIwBlocker::HOLD_RIGHT | CIwBlocker::HOLD_BOTTOM, {1320}, {160}},
      {0, {}, {}},
  };
  for (const Case& c : cases) {
    CIfIwand d = description(0, 1, 2400, 200, 1200);
    d.fixedLeft = d.fixedRight = 1;
    CRidarud* w = wallFrom(d);
    ASSERT_TRUE(w->buildGeometry(true));
    CVwKonstruktion k(w);
    k.prepare(false);
    CIwBlocker m;
    m.xLeft = 1000;
    m.xRight = 1300;
    m.zBottom = 200;
    m.zTop = 1000;
    m.holdFlags = c.flags;
    k.m_moduleBlockers[0].Add(m);
    const size_t before = k.m_vProfiles[0].size();
    k.calcElementProfiles();
    std::vector<double> studs, rails;
    for (size_t i = before; i < k.m_vProfiles[0].size(); ++i)
      studs.push_back(k.m_vProfiles[0][i]->getAxisStartPoint().x);
    for (const CIwKonsProfil* r : k.m_elementProfiles[0]) {
      rails.push_back(r->getStartPoint().z);
      EXPECT_NEAR(r->getStartPoint().x, 1000, 1e-9);
      EXPECT_NEAR(r->getEndPoint().x, 1300, 1e-9);
      EXPECT_EQ(std::count_if(std::begin(r->attached), std::end(r->attached), [](auto* a) { return a != nullptr; }),
                2);  // a connector at each end
    }
    EXPECT_EQ(studs, c.studs) << c.flags;
    EXPECT_EQ(rails, c.rails) << c.flags;
  }
}

TEST_F(Create, BoardsAsAFractionOfTheBoardArea) {
  // 1200 x 1170, depth 150, cladding 20, both ends fixed: the front
  // 1.2 x 1.15 and the top 0.15 x 1.2 make A = 1.56 m².
  struct Case {
    bool harnek;
    double boards;
    const wchar_t* format;
  } cases[] = {{true, 1.56 / (1.3 * 0.6), L" 1300x600"}, {false, 1.56 / (1.0 * 1.5), L" 1500x1000"}};
  for (const Case& c : cases) {
    EditionScope edition(c.harnek);
    CIfIwand d = description(0, 1, 1200, 150, 1170);
    d.fixedLeft = d.fixedRight = 1;
    Lists out;
    ASSERT_TRUE(run(out, settings(0, 0, 1), d)) << c.harnek;
    EXPECT_NEAR(out.area, 1.56, 1e-9);
    ASSERT_GE(out.cladding.GetSize(), 1);
    EXPECT_NEAR(out.cladding[0].quantity, c.boards, 1e-9) << c.harnek;
    EXPECT_EQ(out.cladding[0].unit, L"Stck");
    EXPECT_EQ(out.cladding[0].text.Right(static_cast<int>(wcslen(c.format))), c.format);
  }
}

// A corner wall in a corner (sides a = b = 900 against walls, c = 1200 free,
// 1200 high, not room-high, t = 20): the WC and the frame are billed; the
// cladding is the free side 1200 x 1200 plus the triangular top, base 1200
// and height sqrt(900^2 - 600^2) = 670.8, cut to whole mm: 670, so
// 1.44 + 0.5 * 1.2 * 0.670 = 1.842 m2.
TEST_F(Create, ACornerWallBillsItsModulesFrameAndCladding) {
  CatalogueScope catalogues(false);
  CIfIwand d = description(4, 1, 1200, 200, 1200);
  d.length2 = d.length3 = 900;
  std::unique_ptr<CIfIwandEinbauvariante> wc(
      IfIwand::getEinbauVariante(L"3DBAD_KER\\wch35x55", normaliseVariantText(L"WC-Element 1120\nBauhöhe 1120 mm")));
  ASSERT_NE(wc, nullptr);
  CIfIwandEinbauvarianteList list;
  list.AddTail(wc.get());
  Lists out;
  ASSERT_TRUE(run(out, settings(0, 0, 0), d, nullptr, &list)) << (reports().empty() ? "" : "report");
  ASSERT_EQ(out.articles.GetSize(), 1);
  EXPECT_EQ(out.articles[0].articleNumber, L"712005");
  EXPECT_GT(quantityOf(out.frame, L"Stck"), 0);
  EXPECT_NEAR(out.area, 1.842, 1e-9);
}

TEST_F(Create, WithoutAWallTheCallRefuses) {
  CIfIwandStListe a, f, c;
  double area = -1;
  CIfIwandEinbauvarianteList none;
  const CIfIwandSettings s = settings(0, 0, 0);
  EXPECT_FALSE(IfIwand::create(m_reports, a, f, c, area, &s, nullptr, nullptr, none, false));
  EXPECT_EQ(area, -1);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].substr(0, 2), L"2:");
}

}  // namespace

// The Harnek WC with support grips inserts three modules: one anonymous
// group of all three, read back by ezdxf; a one-module element makes none.
TEST_F(Create, AnElementOfSeveralObjectsIsGrouped) {
  CatalogueScope catalogues(true);
  CIfIwand d = description(0, 0, 2400, 200, 1200);
  d.fixedLeft = d.fixedRight = 1;
  std::vector<std::unique_ptr<CIfIwandEinbauvariante>> own;
  CIfIwandEinbauvarianteList list;
  for (const auto& [name, position] : {std::pair<const wchar_t*, double>{L"WC-Element 1120 mit Stützgriffen", 700},
                                       {L"WC-Element 1120\nBauhöhe 1120 mm", 1700}}) {
    own.emplace_back(IfIwand::getEinbauVariante(L"3DBAD_KER\\wch35x55", normaliseVariantText(name)));
    ASSERT_NE(own.back(), nullptr);
    own.back()->position = position;
    own.back()->height = 400;
    list.AddTail(own.back().get());
  }
  Lists out;
  ASSERT_TRUE(run(out, settings(0, 0, 0), d, nullptr, &list)) << ::testing::PrintToString(reports());
  AcDbObjectIdArray refs;
  CollectObjectsOfClass(refs, AcDbBlockReference::desc());
  AcDbObjectIdArray modules;  // the module references, in insertion order
  for (const AcDbObjectId& id : refs) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
    if (resbuf* rb = e->xData(L"VEXARO_PRODUCT")) {
      modules.push_back(id);
      acutRelRb(rb);
    }
    e->close();
  }
  ASSERT_EQ(modules.size(), 4u);
  const AcDbObjectId group = GetFirstGroupOfEntity(modules[0]);
  ASSERT_FALSE(group.isNull());
  AcDbObjectIdArray members;
  GetGroupObjects(group, members);
  EXPECT_EQ(members, AcDbObjectIdArray(modules.begin(), modules.begin() + 3));
  EXPECT_TRUE(GetFirstGroupOfEntity(modules[3]).isNull());

  TempFolder temp;
  const auto file = temp.path() / "groups.dxf";
  ASSERT_EQ(m_db.dxfOut(file.wstring().c_str()), Acad::eOk);
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const std::string got = runProgram(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "for n, g in doc.groups:\n"
      "    print(n, g.dxf.unnamed, sorted(e.dxf.name for e in g), all(e.has_xdata('VEXARO_PRODUCT') for e in g))\n"
      "\" '" +
      file.string() + "'");
  EXPECT_EQ(got.substr(0, 4), "*A1 ");
  EXPECT_NE(got.find(" 1 ["), std::string::npos) << got;
  EXPECT_NE(got.find("] True\n"), std::string::npos) << got;
  EXPECT_EQ(std::count(got.begin(), got.end(), '\n'), 1) << got;
  EXPECT_EQ(std::count(got.begin(), got.end(), ','), 2) << got;  // three members
}

// A dimensioned pre-wall (2000 x 1200 x 150, both ends free, cladding 20):
// the front end profiles stand with their axes at 40 and 1960 and the
// intermediate studs (spacing 500) at 540, 1040 and 1500 (the last gap of
// 920 halved), so the front chain runs 20, 40, 540, 1040, 1500, 1960, 1980
// (segments 20, 500, 500, 460, 460, 20) with the overall 1960 below it;
// ezdxf reads the dimensions on the dimension layer.
TEST_F(Create, DimensionsOfThePreWallReadByEzdxf) {
  CIfIwand d = description(0, 1, 2000, 150, 1200);
  Lists out;
  CIfIwandEinbauvarianteList none;
  const CIfIwandSettings s = settings(0, 0, 0);
  ASSERT_TRUE(IfIwand::create(m_reports, out.articles, out.frame, out.cladding, out.area, &s, &d, nullptr, none, true));
  TempFolder temp;
  const auto file = temp.path() / "dims.dxf";
  ASSERT_EQ(m_db.dxfOut(file.wstring().c_str()), Acad::eOk);
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const std::string got = runProgram(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "dims = [e for e in doc.modelspace().query('DIMENSION') if 'BEMASSEN' in e.dxf.layer]\n"
      "along = sorted((round(e.get_measurement()), e.dxf.text) for e in dims\n"
      "               if abs(e.dxf.defpoint2.z - e.dxf.defpoint3.z) < 1e-6 and abs(e.dxf.defpoint2.y - "
      "e.dxf.defpoint3.y) < 1e-6)\n"
      "print(along)\n"
      "L = lambda e: (e.dxf.defpoint3 - e.dxf.defpoint2).magnitude\n"
      "flat = [e.dxf.text for e in dims if abs(e.dxf.extrusion.dot(e.dxf.defpoint3 - e.dxf.defpoint2)) > 1e-6]\n"
      "print([e.dxf.text for e in dims if e.dxf.text != '%.0f' % L(e)], flat, len(dims) > 4)\n"
      "\" '" +
      file.string() + "'");
  // Every text is the measured length, and no dimension runs along its own
  // normal.
  EXPECT_EQ(got,
            "[(20, '20'), (20, '20'), (460, '460'), (460, '460'), (500, '500'), (500, '500'), (1960, '1960')]\n[] [] "
            "True\n");
}
