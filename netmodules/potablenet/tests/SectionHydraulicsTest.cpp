// Pipe sections of copper tubes (the standard-pipe catalogue of the installation) drawn as lines in
// the real host: their loss parts, bends, heights and geodetic pressure, dimension limits, velocity
// limits, the sizing by R-value and bad input. Values worked by hand in the comments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <map>
#include <set>
#include <vector>

#include "NetworkParts.h"
#include "PotableHostFixture.h"
#include "TecStore.h"
#include "arx/arx.h"
#include "netframework/FrameworkUtils.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/GeometryScope.h"
#include "netmodel/TwHausanschluss.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwWasserbereiter.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/NetChecks.h"
#include "potablenet/PotableModule.h"
#include "potablenet/ProjectData.h"
#include "sizing/CalculationState.h"

namespace {

// Water at 10 °C after the module's formulas: rho = 1002.045 - 0.1029905*10 - 3.698162e-3*100
// + 3.991053e-6*1000 = 1000.64927 kg/m³.
constexpr double kRho10 = 1000.64927;
constexpr double kG = 9.81;  // m/s², as the module's hydrostatic formula

// A component of fixed loss data (a valve, a consumer ...), the dimension results its test gives,
// and an answer to the minimum-connection-DN query.
class FixedPart : public TestPart {
 public:
  explicit FixedPart(int32_t type) : TestPart(type) {}
  int16_t fitDimension() override { return fitResult; }
  int16_t increaseDimension() override {
    if (increaseResult >= 0) ++increased;
    return increaseResult;
  }
  int16_t assignDimension() override { return 0; }
  int queryValue(int key, void* value, int) override {
    if (key != 34 || minDn < 0) return 0;
    *static_cast<int32_t*>(value) = minDn;
    return 1;
  }
  int16_t fitResult = 0;
  int16_t increaseResult = 0;
  int increased = 0;
  int32_t minDn = -1;
};

// Reports whose title holds the text (the list puts the element's word before it).
int ReportsContaining(const wchar_t* title, int kind = -1) {
  vxReportUtil* reports = GetCurrentNetReports();
  if (!reports) return -1;
  int n = 0;
  for (INT_PTR i = 0; i < reports->GetSize(); ++i)
    if (reports->GetAt(i)->title.Find(title) >= 0 && (kind < 0 || reports->GetAt(i)->kind == kind)) ++n;
  return n;
}

bool AllFinite(const CDruckverlust& d) {
  for (float v : {d.velocity, d.zeta, d.apparatusLoss1, d.apparatusLoss2, d.zetaLoss, d.frictionLoss, d.pumpPressure})
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

class SectionHydraulicsTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(cad->storeStringVariable(kTW, L"HERSTELLER_KATALOG1988", L"NORMROHR", 0), 0);
    initialise();
    RenewNetContainer();
    settings().networkState = 1;
    settings().drawingType = 0;
    settings().heightFactorOn = 0;
    settings().calculationStandard = kStdDin1988_300;
    settings().lumpSumSharePercent = 0;
  }
  void TearDown() override {
    sections.clear();
    pipes.clear();
    parts.clear();
    EmptyDrawingFixture::TearDown();
  }

  // Drawing units of a length in metres.
  double units(double metres) { return metres * cad->getDrawingUnit(false) / 0.001; }

  // A copper pipe drawn as a line from a to b (metres), the flow entering at a, carrying the flow.
  TwRohr* pipe(const vxBasePoint3d& a, const vxBasePoint3d& b, double flow) {
    const AcGePoint3d pa(units(a.x), units(a.y), units(a.z)), pb(units(b.x), units(b.y), units(b.z));
    pipes.push_back(std::make_unique<TwRohr>(appendToModelSpace(new AcDbLine(pa, pb))));
    TwRohr* p = pipes.back().get();
    p->setMedium(MEDIUM_KALT);
    p->setTecData(nullptr);
    // The host gives the line's two ends as its connections (none for a line of no length); the
    // flow enters at the first.
    for (const AcGePoint3d& end : {pa, pb})
      if (p->getAnschlussCount() < 2) {
        auto* connection = new vxNetAnschluss;
        connection->position = vxBasePoint3d{end.x, end.y, end.z};
        p->addAnschluss(connection);
      }
    for (int i = 0; i < p->getAnschlussCount(); ++i) p->getAnschlussAt(i)->flowDirection = i;
    p->getDruckverlust().flow = flow;
    return p;
  }
  FixedPart* part(int32_t type) {
    parts.push_back(std::make_unique<FixedPart>(type));
    return parts.back().get();
  }
  vxNetTeilstrecke* section(std::initializer_list<vxNetBauteil*> components) {
    sections.push_back(std::make_unique<vxNetTeilstrecke>());
    vxNetTeilstrecke* s = sections.back().get();
    s->setNumber(static_cast<int32_t>(sections.size()));
    for (vxNetBauteil* c : components) {
      s->addBauteil(c);
      c->setOwner(s);
    }
    return s;
  }
  // A section of one copper pipe 4 m long along x carrying the flow (m³/s).
  vxNetTeilstrecke* straight(double flow) { return section({pipe({0.0, 0.0, 0.0}, {4.0, 0.0, 0.0}, flow)}); }

  std::vector<std::unique_ptr<TwRohr>> pipes;
  std::vector<std::unique_ptr<FixedPart>> parts;
  std::vector<std::unique_ptr<vxNetTeilstrecke>> sections;
};

// The drawing's deactivated pipes reach the sizing when the catalogue is loaded. A 0.5 l/s copper
// section sized for R 1200 Pa/m (hand-worked gradients: DN 15 4573, DN 20 1574.6, DN 25 543.4 Pa/m)
// takes DN 20 (|1574.6 - 1200| = 374.6 < |543.4 - 1200| = 656.6); with DN 20 switched off in the
// drawing it steps from DN 15 to DN 25 (656.6 < |4573 - 1200| = 3373) and takes DN 25.
TEST_F(SectionHydraulicsTest, DeactivatedPipesOfTheDrawingReachTheSizing) {
  const auto sizedDn = [&](const CString& deactivated) {
    settings().deactivatedPipeSystems = deactivated;
    sections.clear();  // the pipes point into the tables that the load replaces
    pipes.clear();
    EXPECT_TRUE(LoadCatalogueData(settings().catalogueKey));
    vxNetTeilstrecke* s = straight(5e-4);
    EXPECT_TRUE(s->sizeByRValue(0, 0, 1200.0, false));
    return s->getDimension().DN;
  };
  EXPECT_EQ(sizedDn(CString()), 20);

  // What the pipe-table dialog stores for the copper table with DN 20 switched off.
  DimTabClass* table = straight(5e-4)->getPipeTable();
  ASSERT_NE(table, nullptr);
  for (SDim* d = table->GetFirst(); d; d = d->next)
    if (d->DN == 20) d->flags &= ~0x2u;
  const CString off = EncodeDimensionSelection(*GetPipeTableBuffer(), 0x2);
  ASSERT_GE(off.Find(table->m_sName + L"#"), 0);
  EXPECT_EQ(sizedDn(off), 25);
  // An empty selection offers every dimension again.
  EXPECT_EQ(sizedDn(CString()), 20);
}

// The installation's copper table is the one these tests size along.
TEST_F(SectionHydraulicsTest, CopperTableOfTheInstallation) {
  vxNetTeilstrecke* s = straight(0.0);
  DimTabClass* table = s->getPipeTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->m_sName, CString(L"Cu-Rohr"));
  int32_t dn = 0;
  ASSERT_TRUE(s->getMinTableDn(dn));
  EXPECT_EQ(dn, 10);
  EXPECT_TRUE(s->getNextTableDn(dn));
  EXPECT_EQ(dn, 12);
  dn = 100;
  EXPECT_FALSE(s->getNextTableDn(dn));
  EXPECT_EQ(dn, 100);
  EXPECT_TRUE(s->isDimensionAvailable(65));
  EXPECT_FALSE(s->isDimensionAvailable(18));
  const CString list = s->getDnListText();
  EXPECT_EQ(list.Left(1), CString(L"|")) << list.GetString();
  EXPECT_NE(list.Find(L"10|"), -1) << list.GetString();
  EXPECT_EQ(list.Find(L"*"), -1);  // every size of the table is offered
}

// Loss parts of a rising copper pipe DN 20 (di 20 mm, 3 m up, 4 m along: L = 5 m) with a valve
// (zeta 2, 150 Pa), 100 Pa of apparatus entered, an extra zeta of 0.5 and one additional 90° bend.
// Q = 0.4 l/s: v = 4e-4 / (pi/4 * 0.02²) = 1.27324 m/s; rho v²/2 = 1000.64927 * 1.62114 / 2
// = 811.096 Pa. Colebrook, k = 0.0015 mm, nu(10 °C) = 1/766124.6 = 1.30527e-6 m²/s: Re = 19509,
// lambda = 0.026203, R = lambda/d * rho v²/2 = 1062.66 Pa/m, friction 5 * R = 5313.3 Pa.
// DIN 1988-300: 90° bend DN 20 of the metal table 1.0; zeta sum 2 + 0.5 + 1.0 = 3.5,
// single resistances 3.5 * 811.096 = 2838.8 Pa; apparatus 150 + 100 + the extra 20 = 270 Pa.
// With 20 % lump sum: zeta sum 0, single resistances 0.2 * 5313.3 = 1062.7 Pa, bend ignored.
// Geodetic: 1000.64927 * 9.81 * 3 = 29449.1 Pa.
TEST_F(SectionHydraulicsTest, LossPartsWithAndWithoutLumpSum) {
  TwRohr* rising = pipe({0.0, 0.0, 0.0}, {4.0, 0.0, 3.0}, 4e-4);
  rising->getDimension().DN = 20;
  rising->assignDimension();
  FixedPart* valve = part(BT_ABSPERRVENTIL);
  valve->getDruckverlust().zeta = 2.0f;
  valve->getDruckverlust().apparatusLoss1 = 150.0f;
  vxNetTeilstrecke* s = section({rising, valve});
  s->getSectionValues().apparatusLoss = 100.0f;
  s->getSectionValues().bends90 = 1;
  s->setExtraZeta(0.5f);
  s->setExtraApparatLossB(20.0f);

  struct Case {
    int lumpSum;
    double zeta, zetaLoss;
  };
  for (const Case& c : {Case{0, 3.5, 2838.8}, Case{20, 0.0, 1062.7}}) {
    settings().lumpSumSharePercent = c.lumpSum;
    s->calculateComponents();
    const CDruckverlust& d = s->getDruckverlust();
    EXPECT_NEAR(d.velocity, 1.27324, 1e-4) << c.lumpSum;
    EXPECT_NEAR(d.frictionLoss, 5313.3, 2.0) << c.lumpSum;
    EXPECT_NEAR(d.zeta, c.zeta, 1e-6) << c.lumpSum;
    EXPECT_NEAR(d.zetaLoss, c.zetaLoss, 1.0) << c.lumpSum;
    EXPECT_NEAR(d.apparatusLoss1, 270.0, 1e-3) << c.lumpSum;
    EXPECT_NEAR(d.getGesamtDruckverlust(), 5313.3 + c.zetaLoss + 270.0, 3.0) << c.lumpSum;
    EXPECT_NEAR(s->getGeodaetischerDruck(), kRho10 * kG * 3.0, 0.05) << c.lumpSum;
    // The valve's own single resistance: 2 * 811.096.
    EXPECT_NEAR(valve->getDruckverlust().zetaLoss, 1622.2, 0.5) << c.lumpSum;
    EXPECT_EQ(s->getDimension().DN, 20);
    EXPECT_EQ(valve->getDimension().DN, 20);  // the section's dimension reached the valve
  }
}

// Additional bends (two 45°, one 90°) of a DN 20 section under each standard: fixed values
// 0.3 and 0.7 (2 * 0.3 + 0.7 = 1.3), the metal reference table at DN 20 (45°: 1.6, 90°: 1.0;
// 2 * 1.6 + 1.0 = 4.2), nothing under SNiP, NF DTU and the US codes (which count the bends as
// equivalent lengths instead).
TEST_F(SectionHydraulicsTest, BendZetaByStandard) {
  TwRohr* p = pipe({0.0, 0.0, 0.0}, {4.0, 0.0, 0.0}, 4e-4);
  p->getDimension().DN = 20;
  vxNetTeilstrecke* s = section({p});
  s->assignDn(20, true);
  s->getSectionValues().bends45 = 2;
  s->getSectionValues().bends90 = 1;
  struct Case {
    int standard;
    float zeta;
  };
  const Case cases[] = {{kStdDin1988_3, 2 * 0.3f + 0.7f},
                        {kStdVewin, 2 * 0.3f + 0.7f},
                        {kStdSnip, 0.0f},
                        {kStdDin1988_300, 4.2f},
                        {kStdSvgwW3, 4.2f},
                        {kStdNfDtu, 0.0f},
                        {kStdUpc2015, 0.0f}};
  for (const Case& c : cases) {
    settings().calculationStandard = c.standard;
    EXPECT_FLOAT_EQ(s->getBogenZeta(), c.zeta) << c.standard;
  }
  // SNiP: the zeta sum of the section holds no bends.
  settings().calculationStandard = kStdSnip;
  s->calculateComponents();
  EXPECT_FLOAT_EQ(s->getDruckverlust().zeta, 0.0f);

  int32_t count45 = -1, count90 = -1;
  s->getBogenCounts(count45, count90);
  EXPECT_EQ(count45, 2);
  EXPECT_EQ(count90, 1);
  vxNetTeilstrecke* noPipe = section({part(BT_ABSPERRVENTIL)});
  noPipe->getSectionValues().bends45 = 2;
  noPipe->getBogenCounts(count45, count90);
  EXPECT_EQ(count45 + count90, 0);
  settings().calculationStandard = kStdDin1988_3;
  EXPECT_EQ(noPipe->getBogenZeta(), 0.0f);
}

// Under the US codes the additional bends count as equivalent lengths of the pipe system's set
// (here the threaded-fittings set of the standard pipes, feet): DN 20, two 45° bends of 1.5 ft and
// one 90° bend of 2.5 ft: 5.5 ft = 1.6764 m. At 0.4 l/s in DN 20, R = 1062.66 Pa/m (see above):
// 1.6764 * 1062.66 = 1781.4 Pa, with an extra value of 50 Pa the single resistances (no zeta):
// 1831.4 Pa. The equivalent-length sum adds the extra value as well: 1.6764 + 50.
TEST_F(SectionHydraulicsTest, UsEquivalentLengthsOfBends) {
  settings().calculationStandard = kStdUpc2015;
  TwRohr* p = pipe({0.0, 0.0, 0.0}, {4.0, 0.0, 0.0}, 4e-4);
  vxNetTeilstrecke* s = section({p});
  s->assignDn(20, true);
  s->getSectionValues().bends45 = 2;
  s->getSectionValues().bends90 = 1;
  DimTabClass* table = s->getPipeTable();
  ASSERT_NE(table, nullptr);
  // Without a set the report says so and the bends count nothing.
  const CString own = table->m_sRefTab2;
  table->m_sRefTab2.Empty();
  EXPECT_EQ(s->getBogenRefLaenge(), 0.0);
  EXPECT_GE(ReportsContaining(L"Fehlende Rohrlängenäquivalente", 0), 1);
  table->m_sRefTab2 = L"IPC_UPC_Gewinde";
  EXPECT_NEAR(s->getBogenRefLaenge(), 5.5 * 0.3048, 1e-9);
  s->setExtraUsValue(50.0);
  s->calculateComponents();
  EXPECT_NEAR(s->getBogenLaengenDruckverlust(), 1781.4, 2.0);
  EXPECT_NEAR(s->getDruckverlust().zetaLoss, 1831.4, 2.0);
  EXPECT_EQ(s->getDruckverlust().zeta, 0.0f);
  EXPECT_NEAR(s->getRefLaengeSumme(), 5.5 * 0.3048 + 50.0, 1e-4);
  table->m_sRefTab2 = own;
}

// Under the US codes fittings (104) and tees (105) keep the single-resistance loss of their own
// calculation (from their equivalent lengths) and the section adds it as it is; other components get
// zeta * rho v|v|/2 from the section's velocity. DN 20 at 0.4 l/s: rho v²/2 = 811.096 Pa, the
// valve (zeta 2) 1622.2 Pa. US: 300 + 200 + 1622.2 = 2122.2 Pa. DIN 1988-300: the fitting and the
// tee (no zeta) are set to 0, the section 1622.2 Pa.
TEST_F(SectionHydraulicsTest, UsFittingsKeepTheirOwnLoss) {
  struct Case {
    int standard;
    float fitting, tee, section;
  };
  for (const Case& c : {Case{kStdUpc2015, 300.0f, 200.0f, 2122.2f}, Case{kStdDin1988_300, 0.0f, 0.0f, 1622.2f}}) {
    SCOPED_TRACE(c.standard);
    settings().calculationStandard = c.standard;
    FixedPart* fitting = part(BT_FORMSTUECK);
    fitting->getDruckverlust().zetaLoss = 300.0f;
    FixedPart* tee = part(BT_TSTUECK);
    tee->getDruckverlust().zetaLoss = 200.0f;
    FixedPart* valve = part(BT_ABSPERRVENTIL);
    valve->getDruckverlust().zeta = 2.0f;
    vxNetTeilstrecke* s = section({pipe({0.0, 0.0, 0.0}, {4.0, 0.0, 0.0}, 4e-4), fitting, tee, valve});
    s->assignDn(20, true);
    s->calculateComponents();
    EXPECT_FLOAT_EQ(fitting->getDruckverlust().zetaLoss, c.fitting);
    EXPECT_FLOAT_EQ(tee->getDruckverlust().zetaLoss, c.tee);
    EXPECT_NEAR(valve->getDruckverlust().zetaLoss, 1622.2, 0.5);
    EXPECT_NEAR(s->getDruckverlust().zetaLoss, c.section, 0.5);
  }
}

// The zeta table of the pipe table when it names one; else the metal table and a report (kind 0,
// level 2) each time the name is asked. The drawn bends: fittings whose text names a bend or an
// elbow with the angle; other components and other fittings count nothing.
TEST_F(SectionHydraulicsTest, ZetaTableNameAndDrawnBends) {
  vxNetTeilstrecke* s = straight(0.0);
  DimTabClass* table = s->getPipeTable();
  ASSERT_NE(table, nullptr);
  const CString own = table->m_sRefTab1;
  const wchar_t* kTitle = L"Fehlende Widerstandsbeiwerte";
  table->m_sRefTab1 = L"RefZeta_Kunststoff";
  EXPECT_EQ(s->getZetaTableName(), CString(L"RefZeta_Kunststoff"));
  EXPECT_EQ(ReportsContaining(kTitle), 0);
  table->m_sRefTab1.Empty();
  EXPECT_EQ(s->getZetaTableName(), CString(L"RefZeta_Metall"));
  EXPECT_EQ(ReportsContaining(kTitle, 0), 1);
  EXPECT_EQ(GetCurrentNetReports()->GetAt(0)->level, 2);
  EXPECT_EQ(GetCurrentNetReports()->GetAt(0)->section, s);
  table->m_sRefTab1 = own;

  InstallTecStore(tempDir(),
                  "#HER Test\n"
                  "#NUM 1\n#BEZ Bogen 90°\n#TYP Formstück\n#BLK B1\n#END\n"
                  "#NUM 2\n#BEZ Winkel 90°\n#TYP Formstück\n#BLK B2\n#END\n"
                  "#NUM 3\n#BEZ Bogen 45°\n#TYP Formstück\n#BLK B3\n#END\n"
                  "#NUM 4\n#BEZ Winkel 45°\n#TYP Formstück\n#BLK B4\n#END\n"
                  "#NUM 5\n#BEZ Reduzierung 90\n#TYP Formstück\n#BLK B5\n#END\n"
                  "#NUM 6\n#BEZ Bogen\n#TYP Formstück\n#BLK B6\n#END\n");
  struct Case {
    const char* what;
    int32_t type;
    const wchar_t* record;
    int count90, count45;
  };
  const Case cases[] = {
      {"bend 90", BT_FORMSTUECK, L"1", 1, 0},
      {"elbow 90", BT_FORMSTUECK, L"2", 1, 0},
      {"bend 45", BT_FORMSTUECK, L"3", 0, 1},
      {"elbow 45", BT_FORMSTUECK, L"4", 0, 1},
      {"reducer 90", BT_FORMSTUECK, L"5", 0, 0},
      {"bend of no angle", BT_FORMSTUECK, L"6", 0, 0},
      {"valve named as a bend", BT_ABSPERRVENTIL, L"1", 0, 0},
  };
  std::vector<vxNetBauteil*> all;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FixedPart* fitting = part(c.type);
    vxNetTecData* record = GetTecManager()->findTecDataInFile(L"1988", c.record);
    ASSERT_NE(record, nullptr);
    fitting->setTecData(record);
    vxNetTeilstrecke* one = section({fitting});
    EXPECT_EQ(one->countBoegen90(), c.count90);
    EXPECT_EQ(one->countBoegen45(), c.count45);
    all.push_back(fitting);
  }
  vxNetTeilstrecke* mixed = section({all[0], all[1], all[2], all[4], all[6]});
  EXPECT_EQ(mixed->countBoegen90(), 2);
  EXPECT_EQ(mixed->countBoegen45(), 1);
  for (vxNetBauteil* c : all) c->setTecData(nullptr);
  SetTecManager(nullptr);
}

// Heights of a section of two pipes: along z in plan drawings (types 0 and 2), along y otherwise,
// the isometric type 4 less the change along x; the height factor; nothing before a capture.
TEST_F(SectionHydraulicsTest, HeightsByDrawingTypeAndFactor) {
  struct Case {
    const char* what;
    int drawingType;
    bool schematic;
    bool factorOn;
    int state;
    double metres;
  };
  // Pipes: (0,0,0)-(1,1.5,2) and (1,1.5,2)-(1,1.5,3); z rises 2 + 1 = 3 m, y 1.5 m, x 1 m
  // (isometric: 1.5 - 1 = 0.5 m).
  const Case cases[] = {
      {"plan, z", 0, false, false, 1, 3.0},      {"type 2, z", 2, false, false, 1, 3.0},
      {"elevation, y", 1, false, false, 1, 1.5}, {"schematic: z", 1, true, false, 1, 3.0},
      {"isometric", 4, false, false, 1, 0.5},    {"factor 2", 0, false, true, 1, 6.0},
      {"not captured", 0, false, false, 0, 0.0},
  };
  settings().heightFactor = 2.0;
  for (const Case& c : cases) {
    settings().drawingType = c.drawingType;
    settings().heightFactorOn = c.factorOn;
    settings().networkState = c.state;
    vxNetTeilstrecke* s =
        section({pipe({0.0, 0.0, 0.0}, {1.0, 1.5, 2.0}, 0.0), pipe({1.0, 1.5, 2.0}, {1.0, 1.5, 3.0}, 0.0)});
    s->setSchematic(c.schematic);
    EXPECT_NEAR(s->getHoehendifferenz(), c.metres, 1e-9) << c.what;
    s->calculateComponents();
    EXPECT_NEAR(s->getGeodaetischerDruck(), kRho10 * kG * c.metres, 1e-3 * std::max(1.0, c.metres)) << c.what;
  }
  // The value is kept once computed; the correction is added to it.
  settings().drawingType = 0;
  settings().heightFactorOn = 0;
  settings().networkState = 1;
  vxNetTeilstrecke* s = section({pipe({0.0, 0.0, 0.0}, {0.0, 0.0, 2.0}, 0.0)});
  EXPECT_NEAR(s->getHoehendifferenz(), 2.0, 1e-9);
  settings().drawingType = 1;
  s->setHoehenkorrektur(0.25);
  EXPECT_NEAR(s->getHoehendifferenz(), 2.25, 1e-9);

  // A pipe whose flow enters at its second end falls; a branch upstream adds its own rise from
  // its inlet to the outlet that feeds the section (0.5 m).
  settings().drawingType = 0;
  TwRohr* falling = pipe({0.0, 0.0, 2.0}, {0.0, 0.0, 0.0}, 0.0);
  falling->getAnschlussAt(0)->flowDirection = 1;
  falling->getAnschlussAt(1)->flowDirection = 0;
  FixedPart* tee = part(BT_TSTUECK);
  for (double z : {0.0, 0.2, 0.5}) {
    auto* connection = new vxNetAnschluss;
    connection->position = vxBasePoint3d{0.0, 0.0, units(z)};
    connection->flowDirection = z == 0.0 ? 0 : 1;
    tee->addAnschluss(connection);
  }
  tee->getAnschlussAt(2)->connected = falling;
  falling->getAnschlussAt(1)->connected = tee;
  EXPECT_NEAR(section({falling})->getHoehendifferenz(), 2.0 + 0.5, 1e-9);
}

// Velocity limits by standard (the settings' five limits set apart to tell them).
TEST_F(SectionHydraulicsTest, VelocityLimitByStandard) {
  settings().vmaxHouseConnection = 1.1;
  settings().vmaxConsumerLowZeta = 2.2;
  settings().vmaxConsumerHighZeta = 3.3;
  settings().vmaxContinuousFlow = 4.4;
  settings().vmaxFlexible = 5.5;
  enum Setup { kPlain, kHouse, kFlexible, kContinuous, kZeta25, kZeta24, kFireWater, kBehindManifold, kOwn };
  struct Case {
    const char* what;
    int standard;
    Setup setup;
    float limit;
  };
  const Case cases[] = {
      {"no valve", kStdDin1988_300, kPlain, 2.2f},
      {"house connection line", kStdDin1988_300, kHouse, 1.1f},
      {"polyline pipe", kStdDin1988_3, kFlexible, 5.5f},
      {"continuous flow", kStdSnip, kContinuous, 4.4f},
      {"valve zeta exactly 2.5", kStdDin1988_300, kZeta25, 3.3f},
      {"valve zeta 2.4", kStdVewin, kZeta24, 2.2f},
      {"SVGW house connection", kStdSvgwW3, kHouse, 1.1f},
      {"SVGW house connection with fire water", kStdSvgwW3, kFireWater, 2.2f},
      {"US behind a manifold", kStdUpc2018, kBehindManifold, 5.5f},
      {"US otherwise", kStdIpc2015, kPlain, 3.3f},
      {"NF DTU: none", kStdNfDtu, kPlain, 100000.0f},
      {"the section's own", kStdDin1988_300, kOwn, 1.7f},
  };
  for (const Case& c : cases) {
    settings().calculationStandard = c.standard;
    TwRohr* p = pipe({0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, 0.0);
    FixedPart* first = part(c.setup == kHouse || c.setup == kFireWater ? BT_HAUSANSCHLUSS : BT_ABSPERRVENTIL);
    first->setSubType(TwHausanschluss::kOhneZaehler);
    first->getDruckverlust().zeta = c.setup == kZeta25 ? 2.5f : c.setup == kZeta24 ? 2.4f : 0.0f;
    vxNetTeilstrecke* s = section({first, p});
    if (c.setup == kFlexible) p->setPolyline(true);
    if (c.setup == kContinuous) s->getPartialFlows().addFlux(1, 1e-4, 2, 4, 16, 0.0);
    if (c.setup == kFireWater) s->getPartialFlows().addLoeschwasserFlow(1e-3);
    if (c.setup == kBehindManifold) s->setBehindVerteiler(true);
    if (c.setup == kOwn) s->getSectionValues().maxVelocity = 1.7f;
    float limit = 0.0f;
    EXPECT_TRUE(s->getVelocityLimit(limit)) << c.what;
    EXPECT_FLOAT_EQ(limit, c.limit) << c.what;
    float viaLimits = 0.0f;
    EXPECT_TRUE(s->getDimensionLimits(nullptr, nullptr, &viaLimits));
    EXPECT_FLOAT_EQ(viaLimits, c.limit) << c.what;
  }
  float limit = 0.0f;
  EXPECT_FALSE(section({part(BT_ABSPERRVENTIL)})->getVelocityLimit(limit));
  EXPECT_FLOAT_EQ(limit, 100000.0f);
}

// The velocity check on a real DN 20 copper pipe (di 20 mm, A = pi/4 * 0.02² m²) against the
// DIN 1988-300 limit TW_VMAX2 = 2.0 m/s: Q = v * A for v = 2.04 m/s rounds to 2.0 and passes,
// v = 2.05 m/s rounds to 2.1 and gives the error; so does 2.05 m/s against the drawn direction.
TEST_F(SectionHydraulicsTest, VelocityCheckRoundsTheShortestDecimal) {
  settings().vmaxConsumerLowZeta = 2.0;
  vxNetContainer* net = GetNetContainer();
  ASSERT_NE(net, nullptr);
  auto installation = std::make_unique<vxNetAnlage>();
  const double area = 3.14159265358979 / 4.0 * 0.02 * 0.02;
  const wchar_t* kTitle = L"Zulässige Fließgeschwindigkeit überschritten";
  struct Case {
    double velocity;
    int errors;
  };
  for (const Case& c : {Case{2.04, 0}, Case{2.05, 1}, Case{-2.05, 1}, Case{1.0, 0}}) {
    SCOPED_TRACE(c.velocity);
    net->getReports().removeReports(nullptr);
    vxNetTeilstrecke* s = straight(c.velocity * area);
    ASSERT_TRUE(s->assignDn(20, true));
    s->calculateComponents();
    EXPECT_FLOAT_EQ(s->getDruckverlust().velocity, static_cast<float>(c.velocity));
    installation->getTeilstrecken().RemoveAll();
    installation->getTeilstrecken().Add(s);
    CheckNominalWidthsAndVelocities(installation.get());
    EXPECT_EQ(ReportsContaining(kTitle, 0), c.errors);
  }
  installation->getTeilstrecken().RemoveAll();
}

// In the lowered operation (calculation case 3) the section's results of the installation's active
// stage go to that stage's data: its loss record, values and partial flows, and each component's
// record to the stage's slot; outside that case, or with no active stage, no stage data are made.
TEST_F(SectionHydraulicsTest, LoweredOperationKeepsTheStageResults) {
  TwWassererwaermer heater{CString()};
  TwWassererwaermer::UFCData& ufc = heater.getUFCData();
  ufc.enabled = true;
  ufc.stufe1.on = true;
  ufc.stufe2.on = true;
  vxNetAnlage installation;
  installation.getBauteile().Add(&heater);

  struct Case {
    const char* what;
    int calculationCase;
    int stage;
    bool stageData;
  };
  const Case cases[] = {
      {"stage 1", 3, 1, true}, {"stage 2", 3, 2, true}, {"no active stage", 3, 0, false}, {"sizing", 0, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ufc.activeStage = c.stage;
    TwRohr* p = pipe({0.0, 0.0, 0.0}, {4.0, 0.0, 0.0}, 4e-4);
    FixedPart* valve = part(BT_ABSPERRVENTIL);
    valve->getDruckverlust().zeta = 2.0f;
    vxNetTeilstrecke* s = section({p, valve});
    s->setOwner(&installation);
    s->assignDn(20, true);
    s->getSectionValues().bends90 = 3;
    s->getPartialFlows().addFlux(1, 4e-4, 1, 4, 16, 0.0);
    {
      CCalculationCaseScope scope(c.calculationCase);
      s->calculateComponents();
    }
    const CDruckverlust& own = s->getDruckverlust();
    EXPECT_NEAR(own.velocity, 1.27324, 1e-4);  // 0.4 l/s in di 20 mm
    vxNetTeilstrecke::UFCData* data = s->getUFCData(false);
    if (!c.stageData) {
      EXPECT_EQ(data, nullptr);
      EXPECT_EQ(valve->getUFCData(false), nullptr);
      continue;
    }
    ASSERT_NE(data, nullptr);
    const int i = c.stage - 1;
    EXPECT_EQ(data->druckverlust[i].velocity, own.velocity);
    EXPECT_EQ(data->druckverlust[i].zetaLoss, own.zetaLoss);
    EXPECT_EQ(data->druckverlust[i].frictionLoss, own.frictionLoss);
    EXPECT_EQ(data->values[i].bends90, 3);
    EXPECT_EQ(data->flows[i].getCount(), 1);
    EXPECT_EQ(data->druckverlust[1 - i].frictionLoss, 0.0f);  // the other stage untouched
    EXPECT_EQ(data->values[1 - i].bends90, 0);
    vxNetBauteil::UFCData* valveData = valve->getUFCData(false);
    ASSERT_NE(valveData, nullptr);
    const CDruckverlust& stageRecord = c.stage == 1 ? valveData->first : valveData->second;
    EXPECT_EQ(stageRecord.zetaLoss, valve->getDruckverlust().zetaLoss);
    EXPECT_NEAR(stageRecord.zetaLoss, 1622.2, 0.5);  // 2 * rho v²/2, as above
  }
  installation.getBauteile().RemoveAll();
}

// Sizing of a 4 m copper pipe by R-value. Q = 0.5 l/s, Colebrook at 10 °C (k = 0.0015 mm):
//   DN 10 (di 10): v 6.366, R 43656  DN 12 (13): v 3.767, R 12367  DN 15 (16): v 2.487, R 4573
//   DN 20 (20): v 1.592, R 1574.6    DN 25 (25): v 1.019, R 543.4  DN 32 (32): v 0.622, R 167.9
// Velocity limit (DIN 1988-300, line pipe, no valve): TW_VMAX2 = 5 m/s.
TEST_F(SectionHydraulicsTest, SizingByRValue) {
  struct Case {
    const char* what;
    double flow;
    int32_t start, maxDn;
    double target;
    bool keepFirst;
    bool result;
    int32_t dn;
  };
  const Case cases[] = {
      // 1000 lies between DN 20 and 25: |543.4 - 1000| = 456.6 < |1574.6 - 1000| = 574.6.
      {"nearer the smaller gradient", 5e-4, 0, 0, 1000.0, false, true, 25},
      // 1200: |543.4 - 1200| = 656.6 > 374.6: the previous DN wins though it exceeds the target.
      {"nearer the previous DN", 5e-4, 0, 0, 1200.0, false, true, 20},
      {"keep the first DN that meets it", 5e-4, 0, 0, 1200.0, true, true, 25},
      {"start DN above the table's first", 5e-4, 32, 0, 1000.0, false, true, 32},
      {"maximum DN stops the loop", 5e-4, 0, 15, 100.0, false, true, 15},
      // DN 10 meets 1e9 but runs at 6.37 m/s: the velocity check goes on to DN 12 (3.77 m/s).
      {"velocity check after the target", 5e-4, 0, 0, 1e9, false, true, 12},
      // Only the velocity: DN 12 for a flow against the drawn direction as well.
      {"velocity only", 5e-4, 0, 0, -1.0, false, true, 12},
      {"velocity only, reversed flow", -5e-4, 0, 0, -1.0, false, true, 12},
      // 50 l/s in DN 100 (di 103 mm): 6.0 m/s, still above 5 m/s.
      {"the limit cannot be met", 5e-2, 0, 0, 100.0, false, false, 100},
  };
  for (const Case& c : cases) {
    vxNetTeilstrecke* s = straight(c.flow);
    EXPECT_EQ(s->sizeByRValue(c.start, c.maxDn, c.target, c.keepFirst), c.result) << c.what;
    EXPECT_EQ(s->getDimension().DN, c.dn) << c.what;
    EXPECT_EQ(s->getBauteilAt(0)->getDimension().DN, c.dn) << c.what;
  }

  // The same cases with the points of earlier sizings known (one section per flow, sized for every
  // case in turn, as a flow path is sized again and again): the same DN, and the section left
  // calculated at it.
  std::map<double, std::pair<vxNetTeilstrecke*, vxNetTeilstrecke::RValuePoints>> byFlow;
  for (const Case& c : cases) {
    auto& [s, known] = byFlow[c.flow];
    if (!s) s = straight(c.flow);
    EXPECT_EQ(s->sizeByRValue(c.start, c.maxDn, c.target, c.keepFirst, &known), c.result) << c.what;
    EXPECT_EQ(s->getDimension().DN, c.dn) << c.what;
    EXPECT_EQ(s->getBauteilAt(0)->getDimension().DN, c.dn) << c.what;
    const CDruckverlust kept = s->getDruckverlust();
    s->calculateComponents();
    EXPECT_EQ(kept.frictionLoss, s->getDruckverlust().frictionLoss) << c.what;
    EXPECT_EQ(kept.velocity, s->getDruckverlust().velocity) << c.what;
  }
  // Each offered DN was calculated for the points once.
  for (const auto& [flow, entry] : byFlow) {
    std::set<int32_t> dns;
    for (const vxNetTeilstrecke::RValuePoint& point : entry.second) EXPECT_TRUE(dns.insert(point.dn).second) << flow;
    EXPECT_FALSE(dns.empty()) << flow;
  }
  // A section with a component whose calculation may depend on the one before (a valve) keeps no
  // points and sizes as without them.
  {
    vxNetTeilstrecke* withValve = section({pipe({0.0, 0.0, 0.0}, {4.0, 0.0, 0.0}, 5e-4), part(BT_ABSPERRVENTIL)});
    vxNetTeilstrecke::RValuePoints known;
    EXPECT_TRUE(withValve->sizeByRValue(0, 0, 1000.0, false, &known));
    EXPECT_EQ(withValve->getDimension().DN, 25);
    EXPECT_TRUE(known.empty());
  }

  // Gradients against the hand-worked ones.
  vxNetTeilstrecke* s = straight(5e-4);
  for (const auto& [dn, r] : std::vector<std::pair<int, double>>{{20, 1574.6}, {25, 543.4}, {32, 167.9}}) {
    s->assignDn(dn, true);
    s->calculateComponents();
    EXPECT_NEAR(s->getDruckverlust().frictionLoss / 4.0, r, r * 1e-3) << dn;
  }

  // Target met exactly by DN 25: that DN. Exactly halfway between DN 20 and 25 (a 4 m pipe keeps
  // both gradients exact in double): the tie keeps the previous DN.
  const auto gradient = [&](int dn) {
    s->assignDn(dn, true);
    s->calculateComponents();
    return static_cast<double>(s->getDruckverlust().frictionLoss) / 4.0;
  };
  const double r20 = gradient(20), r25 = gradient(25);
  EXPECT_TRUE(s->sizeByRValue(0, 0, r25, false));
  EXPECT_EQ(s->getDimension().DN, 25);
  EXPECT_TRUE(s->sizeByRValue(0, 0, (r20 + r25) / 2.0, false));
  EXPECT_EQ(s->getDimension().DN, 20);

  // DN 20 in the table but not offered: the sizing steps from DN 15 (R 4573) to DN 25 (R 543.4)
  // and, for 1200, takes DN 25 (|543.4 - 1200| = 656.6 < |4573 - 1200| = 3373), never DN 20.
  DimTabClass* table = s->getPipeTable();
  ASSERT_NE(table, nullptr);
  SDim* dn20 = table->GetFirst();
  while (dn20 && dn20->DN != 20) dn20 = dn20->next;
  ASSERT_NE(dn20, nullptr);
  const uint32_t flags = dn20->flags;
  dn20->flags &= ~0x2u;
  EXPECT_TRUE(s->isDimensionAvailable(20));
  EXPECT_TRUE(s->sizeByRValue(0, 0, 1200.0, false));
  EXPECT_EQ(s->getDimension().DN, 25);
  dn20->flags = flags;

  // A DN fixed by the user is not sized.
  vxNetTeilstrecke* fixed = straight(5e-4);
  ASSERT_TRUE(fixed->setDimension(40, true));
  EXPECT_FALSE(fixed->sizeByRValue(0, 0, 1000.0, false));
  EXPECT_EQ(fixed->getDimension().DN, 40);
  EXPECT_EQ(fixed->getBauteilAt(0)->getDimension().DN, 40);
}

// With points known, the sizing tries a DN by asking the pipes, without calculating the section:
// the points it keeps are what calculating the section at their DNs gives, bit for bit. A section
// of two pipes (4 m and 2 m, the last one's velocity counts) and a fitting carrying a friction of
// its own (12.5 Pa, added in the components' order), sized for falling targets; a section that is
// not calculated at a DN keeps what it was calculated with.
TEST_F(SectionHydraulicsTest, TriedPointsAreTheCalculatedOnes) {
  FixedPart* fitting = part(BT_FORMSTUECK);
  fitting->getDruckverlust().frictionLoss = 12.5f;
  vxNetTeilstrecke* s =
      section({pipe({0.0, 0.0, 0.0}, {4.0, 0.0, 0.0}, 5e-4), fitting, pipe({4.0, 0.0, 0.0}, {6.0, 0.0, 0.0}, 4e-4)});
  s->calculateComponents();
  vxNetTeilstrecke::RValuePoints known;
  for (const double target : {1e9, 5000.0, 1000.0, 200.0, 50.0}) {
    EXPECT_TRUE(s->sizeByRValue(0, 0, target, false, &known)) << target;
    const int32_t kept = s->getDimension().DN;
    const CDruckverlust left = s->getDruckverlust();
    s->calculateComponents();
    EXPECT_EQ(left.frictionLoss, s->getDruckverlust().frictionLoss) << target;
    EXPECT_EQ(left.velocity, s->getDruckverlust().velocity) << target;
    EXPECT_EQ(s->getDimension().DN, kept) << target;
  }
  // DN 10 to 40 at least: the targets reach down to DN 40's gradient (about 40 Pa/m).
  ASSERT_GE(known.size(), 6u);
  const double length = s->getLength();
  for (const vxNetTeilstrecke::RValuePoint& point : known) {
    s->assignDn(point.dn, true);
    s->calculateComponents();
    EXPECT_EQ(point.r, s->getDruckverlust().frictionLoss / length) << point.dn;
    EXPECT_EQ(point.velocity, s->getDruckverlust().velocity) << point.dn;
    EXPECT_EQ(point.velocity, s->getBauteilAt(2)->getDruckverlust().velocity) << point.dn;
  }
}

// Sized one after the other with its points known, a section gives for each target what a fresh
// section sized for it alone gives: a sizing within the bounds of the last one, for a target that
// walks the same way over the points known then, leaves the section as it is, and every other one
// sizes it anew. Targets about the gradients of DN 20 and 25 (their exact tie, the nearest rule,
// the first DN kept), the maximum DN, the velocity check and the velocity alone, forwards and
// backwards.
TEST_F(SectionHydraulicsTest, SizingAgainForATargetThatWalksTheSameWay) {
  vxNetTeilstrecke* probe = straight(5e-4);
  const auto gradient = [&](int dn) {
    probe->assignDn(dn, true);
    probe->calculateComponents();
    return static_cast<double>(probe->getDruckverlust().frictionLoss) / 4.0;
  };
  const double r20 = gradient(20), r25 = gradient(25), r32 = gradient(32);
  const double tie = (r20 + r25) / 2.0;
  struct Step {
    int32_t start, maxDn;
    double target;
    bool keepFirst;
  };
  std::vector<Step> steps = {
      {0, 0, 1000.0, false},
      {0, 0, 1000.0, false},
      {0, 0, r25, false},
      {0, 0, std::nextafter(r25, 0.0), false},
      {0, 0, tie, false},
      {0, 0, std::nextafter(tie, HUGE_VAL), false},
      {0, 0, std::nextafter(tie, 0.0), false},
      {0, 0, tie, true},
      {0, 0, 1200.0, true},
      {0, 0, 1200.0, false},
      {0, 0, r20, false},
      {0, 0, std::nextafter(r20, HUGE_VAL), false},
      {0, 15, 100.0, false},
      {0, 15, 1.0, false},
      {0, 20, 1.0, false},
      {0, 0, r32, false},
      {0, 0, 1.0, false},
      {0, 0, 0.0, false},
      {0, 0, 1e9, false},
      {0, 0, 1e8, false},
      {32, 0, 1000.0, false},
      {0, 0, -1.0, false},
      {0, 0, 1000.0, false},
  };
  for (int order = 0; order < 2; ++order) {
    vxNetTeilstrecke* s = straight(5e-4);
    vxNetTeilstrecke::RValuePoints known;
    for (const Step& step : steps) {
      vxNetTeilstrecke* alone = straight(5e-4);
      const bool result = alone->sizeByRValue(step.start, step.maxDn, step.target, step.keepFirst);
      EXPECT_EQ(s->sizeByRValue(step.start, step.maxDn, step.target, step.keepFirst, &known), result) << step.target;
      EXPECT_EQ(s->getDimension().DN, alone->getDimension().DN) << step.target;
      EXPECT_EQ(s->getDruckverlust().frictionLoss, alone->getDruckverlust().frictionLoss) << step.target;
      EXPECT_EQ(s->getDruckverlust().velocity, alone->getDruckverlust().velocity) << step.target;
    }
    std::reverse(steps.begin(), steps.end());
  }
}

// With its points known, a section sized again at the DN it keeps is calculated again only when
// what its calculation reads has changed: a zeta handed to it (by a neighbouring tee) or its height
// correction. Q = 0.5 l/s at DN 25 (di 25 mm): v = 0.0005 / 4.909e-4 = 1.0186 m/s,
// rho v²/2 = 999.7 · 1.0375 / 2 = 518.6 Pa; a handed zeta of 2: zeta loss 1037 Pa. A height
// correction of 1 m: geodetic pressure rho g h = 999.7 · 9.81 · 1 = 9807 Pa.
TEST_F(SectionHydraulicsTest, SizingByRValueCalculatesAgainAfterAChange) {
  vxNetTeilstrecke* s = straight(5e-4);
  vxNetTeilstrecke::RValuePoints known;
  ASSERT_TRUE(s->sizeByRValue(0, 0, 1000.0, false, &known));
  ASSERT_EQ(s->getDimension().DN, 25);
  EXPECT_EQ(s->getDruckverlust().zetaLoss, 0.0f);

  s->setExtraZeta(2.0f);
  EXPECT_TRUE(s->sizeByRValue(0, 0, 1000.0, false, &known));
  EXPECT_NEAR(s->getDruckverlust().zetaLoss, 1037.0, 2.0);

  s->setHoehenkorrektur(1.0);
  EXPECT_TRUE(s->sizeByRValue(0, 0, 1000.0, false, &known));
  EXPECT_NEAR(std::fabs(s->getGeodaetischerDruck()), 9807.0, 10.0);

  // Nothing changed: the same figures.
  const CDruckverlust kept = s->getDruckverlust();
  EXPECT_TRUE(s->sizeByRValue(0, 0, 1000.0, false, &known));
  EXPECT_EQ(s->getDruckverlust().zetaLoss, kept.zetaLoss);
  EXPECT_EQ(s->getDruckverlust().frictionLoss, kept.frictionLoss);
}

// The same for what the section's calculation reads of a neighbouring section: the dimension of the
// component its pipe is connected to, and the values handed to that component's section. A loss
// part overwritten by hand shows whether the section was calculated again.
TEST_F(SectionHydraulicsTest, SizingByRValueCalculatesAgainAfterANeighbourChanged) {
  vxNetTeilstrecke* s = straight(5e-4);
  FixedPart* joint = part(BT_FORMSTUECK);
  joint->addAnschluss(new vxNetAnschluss);
  vxNetTeilstrecke* next = section({joint});
  s->getBauteilAt(0)->getAnschlussAt(1)->connected = joint;
  joint->getAnschlussAt(0)->connected = s->getBauteilAt(0);

  vxNetTeilstrecke::RValuePoints known;
  ASSERT_TRUE(s->sizeByRValue(0, 0, 1000.0, false, &known));
  ASSERT_EQ(s->getDimension().DN, 25);
  const float friction = s->getDruckverlust().frictionLoss;
  ASSERT_GT(friction, 0.0f);

  const auto sizedAgain = [&](const char* what) {
    s->getDruckverlust().frictionLoss = -1.0f;
    EXPECT_TRUE(s->sizeByRValue(0, 0, 1000.0, false, &known)) << what;
    return s->getDruckverlust().frictionLoss == friction;
  };
  EXPECT_FALSE(sizedAgain("nothing changed"));
  next->setExtraZeta(2.0f);
  EXPECT_TRUE(sizedAgain("a zeta handed to the neighbour"));
  EXPECT_FALSE(sizedAgain("nothing changed since"));
  joint->getDimension().DN = 40;
  EXPECT_TRUE(sizedAgain("the neighbour's dimension"));
}

// Within a calculation's geometry scope the components asked for the minimum DN are found once, their
// answers read each time; a successor or a component added to the section is asked.
TEST_F(SectionHydraulicsTest, MinimumDnAskedComponentsKeptForAScope) {
  FixedPart* consumer = part(BT_VERBRAUCHER);
  consumer->minDn = 20;
  vxNetTeilstrecke* s = section({pipe({0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, 0.0)});
  s->addNachfolger(section({consumer}));
  FixedPart* later = part(BT_VERBRAUCHER);
  later->minDn = 32;
  FixedPart* end = part(BT_HYDRANT);
  end->minDn = 40;
  int32_t minDn = 0;
  {
    const FixedGeometryScope scope;
    s->getDimensionLimits(&minDn, nullptr, nullptr);
    EXPECT_EQ(minDn, 20);
    consumer->minDn = 25;  // an answer changed: read again
    s->getDimensionLimits(&minDn, nullptr, nullptr);
    EXPECT_EQ(minDn, 25);
    s->addNachfolger(section({later}));
    s->getDimensionLimits(&minDn, nullptr, nullptr);
    EXPECT_EQ(minDn, 32);
    s->addBauteil(end);
    s->getDimensionLimits(&minDn, nullptr, nullptr);
    EXPECT_EQ(minDn, 40);
  }
  end->minDn = 10;
  s->getDimensionLimits(&minDn, nullptr, nullptr);
  EXPECT_EQ(minDn, 32);
}

// Minimum DN from the consumers downstream and the section's own end; the user's DN refused below
// it with the section's number; reset, enlarge and their reports.
TEST_F(SectionHydraulicsTest, LimitsResetAndEnlarge) {
  FixedPart* consumer = part(BT_VERBRAUCHER);
  consumer->minDn = 20;
  vxNetTeilstrecke* next = section({consumer});
  FixedPart* end = part(BT_HYDRANT);
  end->minDn = 25;
  vxNetTeilstrecke* s = section({pipe({0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, 0.0), end});
  s->addNachfolger(next);
  int32_t minDn = 0, maxDn = 0;
  EXPECT_TRUE(s->getDimensionLimits(&minDn, &maxDn, nullptr));
  EXPECT_EQ(minDn, 25);  // the larger of the successor's consumer (20) and the section's end (25)
  EXPECT_EQ(maxDn, -1);
  s->setRingFlag(1);  // ring sections skip the consumers' rule
  s->getDimensionLimits(&minDn, nullptr, nullptr);
  EXPECT_EQ(minDn, -1);
  s->setRingFlag(0);

  driver.Answer(IDOK, L"Teilstrecke 2:\nDie gewünschte Dimension ist nicht zulässig\n(z.B. wegen");
  s->assignDn(32, true);
  EXPECT_FALSE(s->setDimension(20, true));
  EXPECT_EQ(s->getDimension().DN, 32);
  EXPECT_FALSE(s->setDimension(18, true));  // not in the table
  EXPECT_TRUE(s->setDimension(25, true));
  EXPECT_TRUE(s->getDimension().set);
  EXPECT_TRUE(s->getBauteilAt(0)->getDimension().set);
  EXPECT_EQ(s->clearDimensionFlag(), 2);
  EXPECT_FALSE(s->getBauteilAt(0)->getDimension().set);

  // The first three successors count: a third one's consumer asking DN 32 raises the minimum, a
  // fourth one's asking DN 40 does not.
  FixedPart* third = part(BT_VERBRAUCHER);
  third->minDn = 32;
  FixedPart* fourth = part(BT_VERBRAUCHER);
  fourth->minDn = 40;
  s->addNachfolger(section({part(BT_ABSPERRVENTIL)}));
  s->addNachfolger(section({part(BT_ABSPERRVENTIL), third}));
  s->addNachfolger(section({fourth}));
  EXPECT_TRUE(s->getDimensionLimits(&minDn, nullptr, nullptr));
  EXPECT_EQ(minDn, 32);

  // Reset: -1 and -5 count as success; -4 gives one error report.
  const wchar_t* kTitle = L"Fehlerhafte Dimensionierung";
  FixedPart* a = part(BT_ABSPERRVENTIL);
  FixedPart* b = part(BT_FILTER);
  vxNetTeilstrecke* r = section({a, b});
  a->fitResult = -1;
  b->fitResult = -5;
  EXPECT_EQ(r->resetDimensions(), 1);
  EXPECT_EQ(ReportsContaining(kTitle), 0);
  b->fitResult = -4;
  EXPECT_EQ(r->resetDimensions(), 0);
  EXPECT_EQ(ReportsContaining(kTitle, 0), 1);

  // Enlarge: the second of three answers "too large": the first is asked, the third not, and one
  // warning for the section however often it is tried.
  FixedPart* c1 = part(BT_ABSPERRVENTIL);
  FixedPart* c2 = part(BT_ABSPERRVENTIL);
  FixedPart* c3 = part(BT_ABSPERRVENTIL);
  c2->increaseResult = -3;
  vxNetTeilstrecke* e = section({c1, c2, c3});
  EXPECT_EQ(e->increaseDimension(), 0);
  EXPECT_EQ(e->increaseDimension(), 0);
  EXPECT_EQ(c1->increased, 2);
  EXPECT_EQ(c3->increased, 0);
  EXPECT_EQ(ReportsContaining(kTitle, 1), 1);
  EXPECT_EQ(ReportsContaining(kTitle, 0), 1);  // the reset's error only

  // A real pipe at the largest copper size: the same single warning for its section.
  vxNetTeilstrecke* largest = straight(0.0);
  largest->assignDn(100, true);
  EXPECT_EQ(largest->increaseDimension(), 0);
  EXPECT_EQ(ReportsContaining(kTitle, 1), 2);
  EXPECT_EQ(largest->increaseDimension(), 0);
  EXPECT_EQ(ReportsContaining(kTitle, 1), 2);
  vxNetTeilstrecke* small = straight(0.0);
  small->assignDn(20, true);
  EXPECT_EQ(small->increaseDimension(), 1);
  EXPECT_EQ(small->getBauteilAt(0)->getDimension().DN, 25);
}

// A section grows as a whole or not at all. Copper (lines) runs to DN 100, multilayer (polylines)
// ends at DN 50, 63 x 4.5: a section of a copper pipe and a multilayer pipe, both at DN 50, cannot
// grow. The copper pipe, asked first, keeps 54 x 2 (d_i 50 mm, d_a 54 mm) and its table entry instead
// of running up its table on every try while the other pipe stays.
TEST_F(SectionHydraulicsTest, EnlargeIsAllOrNothing) {
  TwRohr* copper = pipe({0.0, 0.0, 0.0}, {2.0, 0.0, 0.0}, 0.0);
  pipes.push_back(std::make_unique<TwRohr>(CString()));
  TwRohr* multilayer = pipes.back().get();
  multilayer->setPolyline(true);
  multilayer->setTecData(nullptr);
  ASSERT_NE(copper->getDimTabName(), multilayer->getDimTabName());
  vxNetTeilstrecke* s = section({copper, multilayer});
  ASSERT_TRUE(s->assignDn(50, true));
  CString before;
  copper->getDimensionText(before);
  for (int attempt = 0; attempt < 3; ++attempt) {
    EXPECT_EQ(s->increaseDimension(), 0);
    EXPECT_EQ(copper->getDimension().DN, 50);
    EXPECT_DOUBLE_EQ(copper->getDimension().innerDiameter, 0.050);
    EXPECT_DOUBLE_EQ(copper->getDimension().outerDiameter, 0.054);
    EXPECT_EQ(copper->getTabellenEintrag().DN, 50);
    CString text;
    copper->getDimensionText(text);
    EXPECT_EQ(text, before);
    EXPECT_EQ(multilayer->getDimension().DN, 50);
  }
  EXPECT_EQ(ReportsContaining(L"Fehlerhafte Dimensionierung", 1), 1);

  // In the other order the multilayer pipe refuses first and nothing moves either.
  vxNetTeilstrecke* reversed = section({multilayer, copper});
  EXPECT_EQ(reversed->increaseDimension(), 0);
  EXPECT_EQ(copper->getDimension().DN, 50);
}

// Bad input: no pipe, no table, a table that offers no DN, a pipe of no length, flows that are no
// numbers, a DN the table lacks. Nothing becomes NaN and the sizing ends.
TEST_F(SectionHydraulicsTest, BadInputGivesNoNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();

  // Flows that are no numbers: velocity 0, every part finite.
  for (double flow : {nan, inf, -inf}) {
    vxNetTeilstrecke* s = straight(flow);
    EXPECT_TRUE(s->sizeByRValue(0, 0, 100.0, false)) << flow;
    EXPECT_TRUE(AllFinite(s->getDruckverlust())) << flow;
    EXPECT_EQ(s->getDruckverlust().velocity, 0.0f) << flow;
  }

  // No pipe: not sized, parts 0.
  FixedPart* valve = part(BT_ABSPERRVENTIL);
  valve->getDruckverlust().zeta = 2.0f;
  vxNetTeilstrecke* noPipe = section({valve});
  EXPECT_FALSE(noPipe->sizeByRValue(0, 0, 100.0, false));
  EXPECT_TRUE(AllFinite(noPipe->getDruckverlust()));
  EXPECT_EQ(noPipe->getDruckverlust().zetaLoss, 0.0f);
  EXPECT_EQ(noPipe->getPipeTable(), nullptr);
  int32_t dn = 7;
  EXPECT_FALSE(noPipe->getMinTableDn(dn));
  EXPECT_EQ(noPipe->getDnListText(), CString());
  EXPECT_FALSE(noPipe->isDimensionAvailable(20));

  // A pipe of no length: gradient 0, the first DN meets any target.
  vxNetTeilstrecke* point = section({pipe({1.0, 1.0, 0.0}, {1.0, 1.0, 0.0}, 5e-4)});
  EXPECT_TRUE(point->sizeByRValue(0, 0, 0.0, false));
  EXPECT_EQ(point->getDimension().DN, 12);  // DN 10 runs at 6.37 m/s
  EXPECT_TRUE(AllFinite(point->getDruckverlust()));

  // A DN the table lacks: refused with the check, the next size without.
  vxNetTeilstrecke* s = straight(5e-4);
  EXPECT_FALSE(s->assignDn(18, true));
  EXPECT_TRUE(s->assignDn(18, false));
  EXPECT_EQ(s->getBauteilAt(0)->getDimension().DN, 20);

  // A table that offers no DN: sizing never steps and keeps the start DN.
  DimTabClass* table = s->getPipeTable();
  ASSERT_NE(table, nullptr);
  std::vector<uint32_t> flags;
  for (SDim* entry = table->GetFirst(); entry; entry = entry->next) {
    flags.push_back(entry->flags);
    entry->flags &= ~0x2u;
  }
  vxNetTeilstrecke* unoffered = straight(5e-4);
  EXPECT_FALSE(unoffered->getMinTableDn(dn));
  unoffered->sizeByRValue(0, 0, 100.0, false);
  EXPECT_EQ(unoffered->getDimension().DN, 0);
  EXPECT_TRUE(AllFinite(unoffered->getDruckverlust()));
  EXPECT_TRUE(unoffered->isDimensionAvailable(20));  // present, though not offered
  EXPECT_NE(unoffered->getDnListText().Find(L"*"), -1);
  size_t i = 0;
  for (SDim* entry = table->GetFirst(); entry; entry = entry->next) entry->flags = flags[i++];

  // A pipe without table: its dimension slots fail, reported, and nothing is NaN.
  settings().defaultRigidPipeSystem.Empty();
  settings().defaultFlexiblePipeSystem.Empty();
  vxNetTeilstrecke* bare = straight(5e-4);
  EXPECT_EQ(bare->getPipeTable(), nullptr);
  bare->sizeByRValue(0, 0, 100.0, false);
  EXPECT_TRUE(AllFinite(bare->getDruckverlust()));
  EXPECT_GE(ReportsContaining(L"Fehlerhafte Dimensionierung", 0), 1);
}
