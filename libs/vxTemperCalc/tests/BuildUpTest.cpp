// Systems and build-ups read from the test catalogue, against the layers added
// up by hand (R = Σ d/λ).
#include <stdexcept>

#include "FhkCatalogFixture.h"
#include "vxTemperCalc/FhkBerechnung.h"

TEST_F(FhkCatalogTest, SystemRowsBecomeLayersPipesAndSpacings) {
  const CFhkSchichtenSystem* s = System(L"SYS_A");
  EXPECT_EQ(s->name, CString(L"SYS_A"));
  EXPECT_EQ(s->systemTyp, 1);  // 'A' 65 − 64
  // ESTRICH, DAEMMUNG G1, G2, N1, BETON; "BILD_1" left out.
  ASSERT_EQ(s->schichten.size(), 5u);
  const CFhkSchicht& g2 = s->schichten[2];
  EXPECT_EQ(g2.name, CString(L"DAEMMUNG"));
  EXPECT_EQ(g2.daemmFall, 1);
  EXPECT_EQ(g2.variante, 2);
  EXPECT_EQ(s->schichten[3].daemmFall, 2);
  EXPECT_EQ(s->schichten[4].daemmFall, 0);
  EXPECT_EQ(s->rohrSchicht, 0);
  ASSERT_EQ(s->rohre.size(), 2u);
  const CFhkRohr& r16 = s->rohre[0];
  EXPECT_EQ(r16.name, CString(L"R16"));
  EXPECT_DOUBLE_EQ(r16.aussenDurchmesser, 16.0);  // dᵢ 12 + 2 · wall 2
  EXPECT_DOUBLE_EQ(r16.oben, 0.016);
  ASSERT_EQ(r16.raster.size(), 5u);
  EXPECT_EQ(r16.raster[1].abstand, 75);  // 7.5 cm
  EXPECT_EQ(r16.raster[1].exponent[0], 1.0);
  // The entry nearest to a spacing; with equal distances the earlier one.
  struct Near {
    double t;
    int abstand;
  } near[] = {{50, 50}, {62.5, 50}, {63, 75}, {120, 100}, {130, 150}, {1000, 200}, {-5, 50}};
  for (const Near& n : near) EXPECT_EQ(r16.nearestRaster(n.t)->abstand, n.abstand) << n.t;
  // R20 has no spacing entries: the default entry stands in.
  ASSERT_EQ(s->rohre[1].raster.size(), 1u);
  EXPECT_EQ(s->rohre[1].raster[0].abstand, 0);
  EXPECT_EQ(s->rohre[1].raster[0].exponent[1], 1.0);
}

TEST_F(FhkCatalogTest, BuildUpResistancesByInsulationCase) {
  // SYS_A: screed 0.061 / 1.2 with the pipe D 16 at its bottom: above 0.061 − 0.016 = 0.045,
  // R_above = 0.045/1.2 = 0.0375; below 0, pipe layer's share below
  // (0.061 (0.1 − 0.016) + 0 · 0.016)/0.1/1.2 = 0.0427. Slab 0.16/2.0 = 0.08.
  // rOberflaeche = 0.0375 + 0.089 / + 0.111. rRueck (floor, cases 1 to 3) + 0.17 heating, + 0.10 cooling.
  struct Case {
    int code;
    double rBelow;  // pipe share + insulation + slab
    double daemm;
  } cases[] = {
      {101, 0.0427 + 0.03 / 0.035 + 0.08, 0.03},
      {102, 0.0427 + 0.02 / 0.04 + 0.08, 0.02},
      {201, 0.0427 + 0.05 / 0.035 + 0.08, 0.05},
  };
  for (const Case& c : cases) {
    const CFhkSchichtenAufbau* a = Aufbau(L"SYS_A", c.code);
    EXPECT_NEAR(a->rOben, 0.0375, 1e-12) << c.code;
    EXPECT_NEAR(a->dickeOben, 0.045, 1e-12);
    EXPECT_NEAR(a->lambdaOben, 1.2, 1e-12);
    EXPECT_NEAR(a->daemmDicke, c.daemm, 1e-12);
    EXPECT_NEAR(a->rOberflaeche[0], 0.1265, 1e-12);
    EXPECT_NEAR(a->rOberflaeche[1], 0.1485, 1e-12);
    EXPECT_NEAR(a->rRueck[0], c.rBelow + 0.17, 1e-12) << c.code;
    EXPECT_NEAR(a->rRueck[1], c.rBelow + 0.10, 1e-12) << c.code;
    EXPECT_EQ(a->schichten.size(), 3u);  // screed, one insulation, slab
    EXPECT_DOUBLE_EQ(a->tempMax, 55.0);
    EXPECT_DOUBLE_EQ(a->tempMin, 5.0);
  }
  // Back-side flux for q 80, R 0.05, θ_i 20, θ_u 10, case 1:
  // (R_o q + θ_i − θ_u)/R_u = ((0.05 + 0.1265) 80 + 10)/1.1498429 = 24.12/1.1498429 = 20.9768.
  EXPECT_NEAR(vxtc::BackSideFlux(*Aufbau(L"SYS_A", 101), 80, 0.05, 20, 10, 0), 20.9768, 1e-4);

  // The pipe by name; an empty name the first, an unknown one the last.
  EXPECT_EQ(Aufbau(L"SYS_A", 101, L"R20")->rohr->name, CString(L"R20"));
  EXPECT_EQ(Aufbau(L"SYS_A", 101, L"")->rohr->name, CString(L"R16"));
  EXPECT_EQ(Aufbau(L"SYS_A", 101, L"NONE")->rohr->name, CString(L"R20"));
}

TEST_F(FhkCatalogTest, ResistanceMethodBuildUpAndOutput) {
  // SYS_E (type 5 floor): screed 0.06 / 1.2 with the pipe at the bottom (top 0.016):
  // above = 0.06 − 0.016 − 0.008 = 0.036 (R 0.03), below = 0.024;
  // R_below = (0.06 · 0.084 + 0.024 · 0.016)/0.1/1.2 + 0.04/0.04 + 0.2/2.0 = 0.0452 + 1 + 0.1 = 1.1452.
  // Type 5 floor: rOberflaeche 0.03 + 1/10.8 = 0.1225926 and 0.03 + 1/7 = 0.1728571; case 1:
  // rRueck 1.1452 + 1/6 = 1.3118667 and + 1/10.8 = 1.2377926. Case 2 is not case 1: + 0.17 / + 0.10.
  const CFhkSchichtenAufbau* a = Aufbau(L"SYS_E", 101);
  EXPECT_EQ(a->systemTyp, 5);
  EXPECT_NEAR(a->rOben, 0.03, 1e-12);
  EXPECT_NEAR(a->rOberflaeche[0], 0.1225926, 1e-7);
  EXPECT_NEAR(a->rOberflaeche[1], 0.1728571, 1e-7);
  EXPECT_NEAR(a->rRueck[0], 1.3118667, 1e-7);
  EXPECT_NEAR(a->rRueck[1], 1.2377926, 1e-7);
  const CFhkSchichtenAufbau* n = Aufbau(L"SYS_E", 201);
  EXPECT_NEAR(n->rRueck[0], 0.0452 + 0.06 / 0.04 + 0.1 + 0.17, 1e-12);
  // With the wall thickness: R_w 0.0017929, R_r 0.0130817, R_x 0.0091229 (sum 0.0239975);
  // K up = 1/(0.0239975 + 0.1225926) = 6.82174, q = 6.82174 · 17.3803 = 118.564 W/m² at 40/35/20;
  // K back = 1/(0.0239975 + 1.3118667) = 0.748579.
  double q = 0, thetaF = 0;
  vxTemperCalcInterface::calcSpezifischeLeistungsDaten(q, thetaF, *a, false, 0.0, 100, 40, 5, 20);
  EXPECT_NEAR(q, 118.564, 2e-3);
  EXPECT_NEAR(vxtc::KH(*a, 100, 0.0, 0, false), 0.748579, 1e-5);
}

TEST_F(FhkCatalogTest, AirLayers) {
  // Floor, unventilated 0.03 m above the pipe (up): 0.177 + (0.184 − 0.177)/2 = 0.1805, λ = 0.03/0.1805 = 0.1662.
  // Below the pipe the direction turns (down): 0.22 + (0.248 − 0.22)/2 = 0.234, λ = 0.128205.
  // Slightly ventilated 0.1 m below: 0.27/2 = 0.135 (≤ 0.15), λ = 0.740741.
  const CFhkSchichtenSystem* s = System(L"SYS_L");
  ASSERT_EQ(s->schichten.size(), 4u);
  EXPECT_NEAR(s->schichten[0].dicke / s->schichten[0].lambda, 0.1805, 1e-12);
  EXPECT_NEAR(s->schichten[0].lambda, 0.1662, 1e-4);
  EXPECT_NEAR(s->schichten[2].lambda, 0.128205, 1e-6);
  EXPECT_NEAR(s->schichten[3].lambda, 0.740741, 1e-6);
  struct Case {
    double d;
    int dir;
    double r;
  } cases[] = {{0.0, 1, 0.0}, {0.0025, 0, 0.058}, {0.2, -1, 0.278}, {0.3, 1, 0.194}, {0.25, 0, 0.170}};
  for (const Case& c : cases) EXPECT_NEAR(vxtc::AirLayerResistance(c.d, c.dir), c.r, 1e-12) << c.d;
}

TEST_F(FhkCatalogTest, FinSystemAndModulesAreRead) {
  const CFhkSchichtenAufbau* b = Aufbau(L"SYS_B", 101);
  EXPECT_EQ(b->systemTyp, 2);
  EXPECT_DOUBLE_EQ(b->lamelleDicke, 0.0005);
  EXPECT_DOUBLE_EQ(b->lamelleBreite, 0.15);
  EXPECT_DOUBLE_EQ(b->lamelleLambda, 100.0);
  // Screed 0.045/1.2 above; the pipe lies at the top of the laying plate, so nothing of it above.
  EXPECT_NEAR(b->rOben, 0.0375, 1e-12);
  // Type B at T 0.15: a_T(0.0375) = 1.093868 (natural spline of the a_T table), m_T = −1;
  // a_B' = 0.137593/(0.0375 + 1/10.8) = 1.057651; b_u 0.7, a_K 0.95;
  // K_WL = (0.7 · 0.045 · 1.2 + 0.0005 · 100)/0.125 = 0.7024: (K_WL, T) table, rows T 0.05 and 0.45 give
  // 1.000020 and 0.900764, at T 0.15: 0.975206; fins as wide as the spacing: a_WL = A₁.
  // Pipe term 0 (λ_R 0.35), so B stays 6.5; f_R = 1 + 0.44 √0.15 = 1.170411.
  // R 0: K = 6.5 · 1.057651 · 0.95 · 0.975206 / 1.093868 = 5.82252;
  // R 0.1: X = 0.895772, K = 5.82252/(1 + 6.5 · 0.895770 · 0.1 · 1.170411) = 3.46275.
  EXPECT_NEAR(vxtc::KH(*b, 150, 0.0, 0, true), 5.82252, 1e-4);
  EXPECT_NEAR(vxtc::KH(*b, 150, 0.1, 0, true), 3.46275, 1e-4);

  const CFhkSchichtenSystem* m = System(L"SYS_M");
  ASSERT_EQ(m->modulListen.size(), 1u);  // "ANDERES_SYSTEM" is another system's
  const CFhkModulListe& list = m->modulListen.at(L"SYS_MR16");
  const CFhkModul& mod = list.module.at(L"MOD_1000");
  EXPECT_DOUBLE_EQ(mod.aktivAnteil, 0.9);  // 0.45 / 0.5
  EXPECT_DOUBLE_EQ(mod.flaeche, 0.45);
  EXPECT_EQ(mod.kennlinie, 1);
  EXPECT_DOUBLE_EQ(list.module.at(L"MOD_ROHR").flaeche, 0.5);  // share capped at 1
  EXPECT_EQ(Aufbau(L"SYS_M", 101)->plattenArt, 3);
}

TEST_F(FhkCatalogTest, InsulationChoices) {
  CStringArray texts;
  CArray<int, int> codes;
  texts.Add(L"kept");
  vxTemperCalcInterface::getDaemmungsAuswahl(texts, codes, System(L"SYS_A"), L"R16");
  ASSERT_EQ(codes.GetSize(), 3);
  EXPECT_EQ(codes[0], 101);
  EXPECT_EQ(codes[1], 102);
  EXPECT_EQ(codes[2], 201);
  ASSERT_EQ(texts.GetSize(), 4);
  EXPECT_EQ(texts[0], CString(L"kept"));
  EXPECT_EQ(texts[1], CString(L"gleichartige Nutzung d=3.0cm R=1.15/1.08"));
  EXPECT_EQ(texts[3], CString(L"nicht gleichartige Nutzung d=5.0cm R=1.72/1.65"));
}

TEST_F(FhkCatalogTest, BadTablesAndSystemsWithoutPipes) {
  // No table: an empty system; a build-up of it is refused.
  CFhkSchichtenSystem* empty = System(L"NO_SUCH_SYSTEM");
  EXPECT_TRUE(empty->schichten.empty());
  EXPECT_THROW(vxTemperCalcInterface::getFhkSchichtenAufbau(empty, L"R16", 101), std::invalid_argument);
  // Built from a table that is not a system (the pipe table): layers without a pipe.
  m_systems.push_back(vxTemperCalcInterface::getFhkSchichtenSystem(FHK_BODEN, CMatTable(Table(L"Rohrdaten"))));
  EXPECT_TRUE(m_systems.back()->rohre.empty());
  // Columns that cannot be read as numbers (the article table's texts) count as 0.
  MATHANDLE articles = 0;
  ASSERT_EQ(matdbFindNode(0, L"Artikel", articles), MATDB_OK);
  m_systems.push_back(vxTemperCalcInterface::getFhkSchichtenSystem(FHK_BODEN, CMatTable(articles)));
  ASSERT_EQ(m_systems.back()->schichten.size(), 3u);
  for (const CFhkSchicht& l : m_systems.back()->schichten) {
    EXPECT_EQ(l.dicke, 0.0);
    EXPECT_EQ(l.lambda, 0.0);
    EXPECT_EQ(l.iWert8, 0);
  }
  CFhkSchichtenSystem* s = nullptr;
  vxTemperCalcInterface::sureDel(s);  // nothing for null
  EXPECT_EQ(s, nullptr);
}
