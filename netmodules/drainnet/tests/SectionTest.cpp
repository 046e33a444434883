// The drainage pipe section: codes through the hand-set values, the section data record, the
// sizes its pipe system offers, spreading a requested length or height over its components, the
// material design table, and the SP 30.13330 values.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>
#include <utility>

#include "DrainHostFixture.h"
#include "SizingNetwork.h"
#include "PipeTab/DimTab.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// A component with lengths and heights of its own: a pipe's drawn length is what the drawing
// gives, its length the fixed one when set; any other component has a length of its own.
class Piece : public AwBauteilFrame {
 public:
  Piece(int32_t type, double drawn, double drawnHeight = 0.0)
      : AwBauteilFrame(CString(), type), m_drawn(drawn), m_drawnHeight(drawnHeight) {}
  double getLength() const override { return m_fixed > 0.0 ? m_fixed : m_drawn; }
  void setFixedLength(double length) override { m_fixed = length; }
  bool hasFixedLength() const override { return m_fixed > 0.0; }
  double calculateDrawnLength() override { return isRohr() ? m_drawn : 0.0; }
  double getHeightDifference() const override { return m_height > -FLT_MAX ? m_height : m_drawnHeight; }
  void setHeightDifference(double height) override { m_height = height; }
  bool isHeightDifferenceGiven() const override { return m_height > -FLT_MAX; }
  double calculateDrawnHeightDifference() override { return m_drawnHeight; }
  void prepareCalculation() override {
    getTsDaten().length = static_cast<float>(getLength());
    getTsDaten().roughness = roughness;
  }
  int16_t assignDimension() override { return assignResult; }
  int16_t fitDimension() override { return fitResult; }

  double roughness = 0.0;
  int16_t assignResult = 0;
  int16_t fitResult = 0;

 private:
  double m_drawn;
  double m_drawnHeight;
  double m_fixed = 0.0;
  double m_height = -FLT_MAX;
};

// A table with the sizes and first diameters; the flag 4 marks the sizes offered for drainage.
void Fill(DimTabClass& table, std::initializer_list<std::tuple<int, double, uint32_t>> sizes) {
  for (const auto& [dn, di, flags] : sizes) {
    auto* entry = new SDim;
    entry->DN = dn;
    entry->di = di;
    entry->flags = flags;
    table.Add(entry);
  }
}

}  // namespace

// 96.8² · π / 4 = 7359.37 mm² (worked by hand); reset and resetValues; the pump flows.
TEST(DrainSectionRecords, DataRecord) {
  CTsDaten d;
  d.setDimension(100, 96.8);
  EXPECT_EQ(d.dn, 100);
  EXPECT_NEAR(d.area, 7359.37, 0.01);
  EXPECT_FLOAT_EQ(d.innerDiameter, 96.8f);
  SDim record;
  record.DN = 125;
  record.di = 118.0;
  d.setFromDimensionRecord(&record);
  EXPECT_NEAR(d.area, 118.0 * 118.0 * std::numbers::pi / 4, 0.01);
  d.setFromDimensionRecord(nullptr);
  EXPECT_EQ(d.dn, 125);

  d.leitungstyp = 3;
  d.medium = 17;
  d.lage = 2;
  d.qww = 4.5f;
  d.totalLoss = 12.0;
  d.addPumpFlow();
  EXPECT_EQ(d.pumpFlows[0].share, 100);
  EXPECT_EQ(d.pumpFlows[0].flow, 0.0);
  CTsDaten copy = d;
  EXPECT_EQ(copy.pumpFlows.GetSize(), 1);
  d.resetValues();
  EXPECT_EQ(d.leitungstyp, 3);
  EXPECT_EQ(d.medium, 17);
  EXPECT_EQ(d.lage, 0);
  EXPECT_EQ(d.qww, 0.0f);
  EXPECT_EQ(d.totalLoss, 0.0);
  EXPECT_EQ(d.pumpFlows.GetSize(), 0);
  EXPECT_EQ(copy.qww, 4.5f);  // the copy keeps its values
  d.reset();
  EXPECT_EQ(d.leitungstyp, 0);
  EXPECT_EQ(d.medium, 0);

  CSnipDaten snip;
  SetUsageUnitCount(snip, 3, 12);
  SetUsageUnitCount(snip, 7, 4);
  snip.p = 0.2;
  EXPECT_EQ(SumListCounts(snip), 16);
  CArray<int, int> group;
  group.Add(7);
  group.Add(9);  // not in the map: counts 0
  EXPECT_EQ(SumGroupCounts(snip, group), 4);
  ClearSnipDaten(snip);
  EXPECT_EQ(SumListCounts(snip), 0);
  EXPECT_EQ(snip.p, 0.0);

  CNetzDaten net;
  net.foulPaths = 3;
  net.reset();
  EXPECT_EQ(net.foulPaths, 0);
  EXPECT_EQ(net.longestFoul, nullptr);
}

// The hand-set pipe type, location and ventilation kind win over the captured ones; K by
// building type; the type key of the labelling engine.
TEST(DrainSection, CodesThroughHandSetValues) {
  AwConfigScope settings;
  settings.config.gebaeudeFaktor = 0.9;
  settings.config.gebaeude = 3;
  vxNetTeilstrecke s;
  s.setLeitungstyp(4);
  EXPECT_EQ(s.getLeitungstyp(), 4);
  s.setFixedLeitungstyp(7);
  EXPECT_EQ(s.getLeitungstyp(), 7);
  EXPECT_TRUE(s.hasFixedLeitungstyp());
  s.getTsDaten().lage = 1;
  EXPECT_EQ(s.getLage(), 1);
  s.getSettings().lage = 3;
  EXPECT_EQ(s.getLage(), 3);
  struct Case {
    int16_t type;
    float k;
    float expected;
  };
  for (const Case& c :
       {Case{12, 0.7f, 0.7f}, Case{12, 0.0f, 0.9f}, Case{3, 1.1f, 0.7f}, Case{0, 0.0f, 0.7f}, Case{11, 0.0f, 1.2f}}) {
    s.setGebaeudetyp(c.type, c.k);
    EXPECT_FLOAT_EQ(s.getAbflusskennzahl(), c.expected) << c.type;
    EXPECT_EQ(s.getSettings().abflusskennzahl, c.type == 12 ? c.k : 0.0f);
  }
  EXPECT_EQ(s.getGebaeudetyp(), 11);
  s.setGebaeudetyp(0, 0.0f);
  EXPECT_EQ(s.getGebaeudetyp(), 3);
  s.setMedium(64);
  s.getSettings().eccentricReducers = 1;
  EXPECT_TRUE(s.hasExzentrischeReduzierungen());
  s.setMedium(1);
  EXPECT_FALSE(s.hasExzentrischeReduzierungen());
  const vxBauteilTypeKey key = s.getTypeKey();
  EXPECT_EQ(key.type, 1);
  EXPECT_EQ(key.subType, -1);

  Piece a(AW_ROHR, 1.0), b(AW_BOGEN, 0.0), c(AW_ROHR, 1.0);
  for (vxNetBauteil* p :
       {static_cast<vxNetBauteil*>(&a), static_cast<vxNetBauteil*>(&b), static_cast<vxNetBauteil*>(&c)})
    s.addBauteil(p);
  EXPECT_TRUE(s.addBauteil(&a));  // held once
  EXPECT_FALSE(s.addBauteil(nullptr));
  a.setId(L"A");
  b.setId(L"B");
  c.setId(L"C");
  CStringArray ids;
  s.getBauteilIds(ids);
  ASSERT_EQ(ids.GetSize(), 3);
  EXPECT_EQ(ids[0], L"C");
  EXPECT_EQ(ids[2], L"A");
  EXPECT_EQ(s.getRohrOrFormteil(), &c);  // the last pipe
  EXPECT_EQ(s.firstBauteil(), &a);
  EXPECT_EQ(s.nextBauteil(), &b);
  EXPECT_EQ(s.lastBauteil(), &c);
  EXPECT_EQ(s.nextBauteil(), nullptr);
}

// The selection filters by section kind, with the hand-set type and location winning: stacks with
// their offsets (3), collecting pipes above ground (4), Grundleitungen and collecting pipes below
// ground (5: locations 2 and 3), connection pipes (8), ventilation sections (9: medium 4 only).
TEST(DrainSection, PipeTypeFilter) {
  struct Case {
    int16_t type, fixedType, lage, fixedLage, medium;
    bool f3, f4, f5, f8, f9;
  };
  const Case cases[] = {
      {3, 0, 0, 0, 1, true, false, false, false, false}, {7, 0, 0, 0, 1, true, false, false, false, false},
      {4, 0, 0, 0, 1, false, true, false, false, false}, {4, 0, 1, 0, 1, false, true, false, false, false},
      {4, 0, 2, 0, 1, false, false, true, false, false}, {4, 0, 0, 3, 1, false, false, true, false, false},
      {5, 0, 0, 0, 1, false, false, true, false, false}, {1, 0, 0, 0, 1, false, false, false, true, false},
      {2, 0, 0, 0, 3, false, false, false, true, false}, {3, 4, 0, 0, 1, false, true, false, false, false},
      {0, 0, 0, 0, 4, false, false, false, false, true}, {0, 0, 0, 0, 16, false, false, false, false, false},
      {3, 0, 0, 0, 5, true, false, false, false, true},
  };
  for (const Case& c : cases) {
    vxNetTeilstrecke s;
    s.setLeitungstyp(c.type);
    if (c.fixedType) s.setFixedLeitungstyp(c.fixedType);
    s.getTsDaten().lage = c.lage;
    s.getSettings().lage = c.fixedLage;
    s.setMedium(c.medium);
    const std::pair<int, bool> expected[] = {{3, c.f3}, {4, c.f4}, {5, c.f5}, {8, c.f8}, {9, c.f9}};
    for (const auto& [filter, match] : expected)
      EXPECT_EQ(s.matchesLeitungstypFilter(filter), match)
          << "type " << c.type << "/" << c.fixedType << " lage " << c.lage << "/" << c.fixedLage << " medium "
          << c.medium << " filter " << filter;
    for (int other : {-1, 0, 1, 2, 6, 7, 10}) EXPECT_FALSE(s.matchesLeitungstypFilter(other)) << other;
  }
}

// Offered sizes 50, 70, 100, 125 (and a 90 without the drainage flag): the steps and the list.
TEST(DrainSection, OfferedSizes) {
  DimTabClass table;
  Fill(table, {{50, 44.0, 4}, {70, 66.0, 5}, {90, 84.0, 1}, {100, 96.8, 4}, {125, 118.0, 4}});
  vxNetTeilstrecke s;
  s.setDimTab(&table);
  struct Step {
    int dn;
    int next;
    int previous;
  };
  for (const Step& c : {Step{70, 100, 50}, Step{125, 125, 100}, Step{100, 125, 70}, Step{50, 70, 50}, Step{90, 100, 70},
                        Step{20, 50, 20}}) {
    EXPECT_EQ(s.getNextDn(c.dn), c.next) << c.dn;
    EXPECT_EQ(s.getPreviousDn(c.dn), c.previous) << c.dn;
  }
  EXPECT_EQ(s.getDnListText(), L"|50|70|100|125");
  EXPECT_TRUE(s.isDimensionAvailable(100));
  EXPECT_FALSE(s.isDimensionAvailable(90));
  Piece pipe(AW_ROHR, 1.0);
  s.addBauteil(&pipe);
  EXPECT_FALSE(s.setFixedNennweite(90, true));
  EXPECT_TRUE(s.setFixedNennweite(100, true));
  EXPECT_EQ(pipe.getFixedNennweite(), 100);
  EXPECT_EQ(s.getNennweite(), 100);
  s.clearFixedNennweite();
  EXPECT_EQ(pipe.getFixedNennweite(), 0);

  // The greatest siphonic size: the size before the first whose diameter is too large.
  s.setMedium(64);
  s.setMaxDiameter(80.0);
  EXPECT_EQ(s.getMaxSiphonicDn(), 70);
  s.setMaxDiameter(10.0);
  EXPECT_EQ(s.getMaxSiphonicDn(), 50);
  s.setMaxDiameter(500.0);
  EXPECT_EQ(s.getMaxSiphonicDn(), 125);
  s.setMedium(1);
  EXPECT_EQ(s.getMaxSiphonicDn(), -1);

  vxNetTeilstrecke none;
  EXPECT_EQ(none.getNextDn(70), 70);
  EXPECT_EQ(none.getDnListText(), L"");
}

// Worked by hand: 10 m requested on pipes drawn 3 m and 1 m gives 7.5 m and 2.5 m; with a further
// 0.2 m of a fitting's own the factor is 9.8 / 4: 7.35 m and 2.45 m. Lengths of the other
// components that leave nothing for the pipes refuse the request with a report.
TEST(DrainSection, RequestedLengthIsSpreadOverThePipes) {
  CurrentReportsScope reports;
  struct Case {
    const char* what;
    double requested;
    double fitting;  // a fitting's own length; 0 none
    double first;
    double second;
    bool applied;
  };
  const Case cases[] = {
      {"two pipes", 10.0, 0.0, 7.5, 2.5, true},
      {"with a fitting", 10.0, 0.2, 7.35, 2.45, true},
      {"fitting as long as the request", 0.2, 0.2, 3.0, 1.0, false},
      {"fitting longer than the request", 0.1, 0.2, 3.0, 1.0, false},
      {"cleared", 0.0, 0.0, 3.0, 1.0, true},
  };
  for (const Case& c : cases) {
    reports.reports.removeReports(nullptr);
    vxNetTeilstrecke s;
    Piece p1(AW_ROHR, 3.0), p2(AW_ROHR, 1.0), fitting(AW_BOGEN, c.fitting);
    s.addBauteil(&p1);
    if (c.fitting > 0.0) s.addBauteil(&fitting);
    s.addBauteil(&p2);
    EXPECT_EQ(s.setSectionLength(c.requested), c.applied) << c.what;
    EXPECT_NEAR(p1.getLength(), c.first, 1e-9) << c.what;
    EXPECT_NEAR(p2.getLength(), c.second, 1e-9) << c.what;
    EXPECT_EQ(reports.reports.GetSize(), c.applied ? 0 : 1) << c.what;
    EXPECT_NEAR(s.getTsDaten().length, c.first + c.second + c.fitting, 1e-5) << c.what;
  }
  // A section without pipes keeps its lengths.
  vxNetTeilstrecke fittingsOnly;
  Piece elbow(AW_BOGEN, 0.3);
  fittingsOnly.addBauteil(&elbow);
  EXPECT_TRUE(fittingsOnly.setSectionLength(5.0));
  EXPECT_DOUBLE_EQ(elbow.getLength(), 0.3);
  reports.reports.removeReports(nullptr);
}

// 2 m on two pipes with no drawn height: 1 m each; on drawn heights 1 m and 3 m: in proportion;
// the lowest float clears the given heights.
TEST(DrainSection, RequestedHeightIsSpread) {
  vxNetTeilstrecke flat;
  Piece a(AW_ROHR, 2.0), b(AW_ROHR, 2.0);
  flat.addBauteil(&a);
  flat.addBauteil(&b);
  flat.setSectionHeightDifference(2.0);
  EXPECT_DOUBLE_EQ(a.getHeightDifference(), 1.0);
  EXPECT_DOUBLE_EQ(b.getHeightDifference(), 1.0);
  EXPECT_FLOAT_EQ(flat.getTsDaten().heightDifference, 2.0f);
  flat.setSectionHeightDifference(-FLT_MAX);
  EXPECT_FALSE(a.isHeightDifferenceGiven());

  vxNetTeilstrecke rising;
  Piece c(AW_ROHR, 1.0, 1.0), d(AW_ROHR, 1.0, 3.0), e(AW_BOGEN, 0.0, 0.0);
  rising.addBauteil(&c);
  rising.addBauteil(&e);
  rising.addBauteil(&d);
  rising.setSectionHeightDifference(2.0);
  EXPECT_DOUBLE_EQ(c.getHeightDifference(), 0.5);
  EXPECT_DOUBLE_EQ(d.getHeightDifference(), 1.5);
  EXPECT_FALSE(e.isHeightDifferenceGiven());
}

// Sums over the components; the roughness of the first component; drawn values with the bends.
TEST(DrainSection, SumsAndDrawnValues) {
  vxNetTeilstrecke s;
  Piece a(AW_ROHR, 2.0, 0.5), b(AW_BOGEN, 0.25), c(AW_ROHR, 1.0);
  a.roughness = 0.1;
  c.roughness = 0.25;
  for (Piece* p : {&a, &b, &c}) s.addBauteil(p);
  s.updateSums();
  EXPECT_NEAR(s.getTsDaten().length, 3.25, 1e-6);
  EXPECT_NEAR(s.getTsDaten().heightDifference, 0.5, 1e-6);
  EXPECT_DOUBLE_EQ(s.getTsDaten().roughness, 0.1);
  b.getTsDaten().bends[4] = 2;
  a.getTsDaten().bends[4] = 1;
  CTsDaten drawn;
  s.sumDrawnValues(drawn);
  EXPECT_NEAR(drawn.length, 3.25, 1e-6);
  EXPECT_EQ(drawn.bends[4], 3);
  EXPECT_NEAR(s.getLength(), 3.25, 1e-9);
  EXPECT_FALSE(s.hasFixedLength());
}

// The first reportable error of the components is reported once; -1 and -5 are never reported;
// the section takes the DN of its last pipe with one; a siphonic drain gives its size, 75 without.
TEST(DrainSection, DimensionsAssignedAndReset) {
  CurrentReportsScope reports;
  const CString title = L"Fehlerhafte Anpassung der Dimensionen";
  struct Case {
    int16_t first;
    int16_t second;
    int reported;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{-1, -5, 0}, Case{-3, -2, 1}}) {
    reports.reports.removeReports(nullptr);
    vxNetTeilstrecke s;
    Piece a(AW_ROHR, 1.0), b(AW_ROHR, 1.0);
    a.assignResult = c.first;
    b.assignResult = c.second;
    a.getTsDaten().setDimension(100, 96.8);
    b.getTsDaten().setDimension(70, 66.0);
    s.addBauteil(&a);
    s.addBauteil(&b);
    EXPECT_EQ(s.assignDimensions(), c.reported == 0);
    EXPECT_EQ(reports.count(title), c.reported);
    if (c.reported == 0) {
      EXPECT_EQ(s.getTsDaten().dn, 70);
    }
  }
  vxNetTeilstrecke siphonic;
  Piece pipe(AW_ROHR, 1.0), drain(AW_DRUCKABLAUF, 0.0);
  siphonic.addBauteil(&pipe);
  siphonic.addBauteil(&drain);
  siphonic.assignDimensions();
  EXPECT_EQ(siphonic.getTsDaten().dn, 75);
  EXPECT_EQ(drain.getTsDaten().dn, 75);

  // Reset: every pipe takes the largest fixed size.
  vxNetTeilstrecke fixed;
  Piece p1(AW_ROHR, 1.0), p2(AW_ROHR, 1.0), elbow(AW_BOGEN, 0.0);
  p1.setFixedNennweite(100);
  p2.setFixedNennweite(70);
  for (Piece* p : {&p1, &elbow, &p2}) fixed.addBauteil(p);
  elbow.fitResult = -4;
  reports.reports.removeReports(nullptr);
  EXPECT_FALSE(fixed.resetDimensions());
  EXPECT_EQ(reports.count(L"Zurücksetzen der Dimensionen"), 1);
  for (Piece* p : {&p1, &elbow, &p2}) EXPECT_EQ(p->getFixedNennweite(), 100);
  EXPECT_EQ(fixed.getTsDaten().dn, 0);
  EXPECT_EQ(GetDimensionErrorText(-3), L"Angeforderte Dimension zu groß.");
  EXPECT_EQ(GetDimensionErrorText(-9), L"Unerwarteter Fehler!");
  reports.reports.removeReports(nullptr);
}

// The material design table of the pipe system, else "RefMaterial_GUSS" with a report.
TEST(DrainSection, MaterialTableName) {
  CurrentReportsScope reports;
  DimTabClass table;
  vxNetTeilstrecke s;
  Piece pipe(AW_ROHR, 1.0);
  s.addBauteil(&pipe);
  s.setDimTab(&table);
  EXPECT_EQ(s.getMaterialTableName(), L"RefMaterial_GUSS");
  EXPECT_EQ(reports.count(L"Fehlerhaftes Rohrsystem"), 1);
  table.m_sRefTab1 = L"RefMaterial_PE";
  EXPECT_EQ(s.getMaterialTableName(), L"RefMaterial_PE");
  EXPECT_EQ(reports.count(L"Fehlerhaftes Rohrsystem"), 1);
  reports.reports.removeReports(nullptr);
}

class DrainSectionInHost : public DrainHostFixture {};

// The block written to every component of the section through their TS records and read back.
TEST_F(DrainSectionInHost, SettingsBlockIsStoredAtTheComponents) {
  vxNetTeilstrecke s;
  auto first = Part(AW_ROHR, 2, addLine(0.0));
  auto second = Part(AW_ROHR, 2, addLine(2.0));
  s.addBauteil(first.get());
  s.addBauteil(second.get());
  s.getSettings().strang = 3;
  s.getSettings().bends[2] = 2;
  s.getSettings().leitungstyp = 5;
  ASSERT_TRUE(s.setGebaeudetyp(12, 0.8f));
  for (vxNetBauteil* c : {first.get(), second.get()}) {
    EXPECT_EQ(c->getSectionSettings(), nullptr);  // only while written
    AwSectionSettings read;
    c->setSectionSettings(&read);
    vxFilerTypeArray ts;
    ts.Add(Vexaro::ftTeilstrecke);
    ASSERT_TRUE(c->loadXData(ts));
    c->setSectionSettings(nullptr);
    EXPECT_EQ(read.strang, 3);
    EXPECT_EQ(read.bends[2], 2);
    EXPECT_EQ(read.leitungstyp, 5);
    EXPECT_EQ(read.buildingType, 12);
    EXPECT_FLOAT_EQ(read.abflusskennzahl, 0.8f);
  }
}

// The requested values of the stored settings applied once; a Sammelleitung below ground reads
// as Grundleitung, a Grundleitung always lies below ground; K and the DN limits taken over.
TEST(DrainSection, RequestedValuesAndHandSetValues) {
  vxNetTeilstrecke s;
  Piece p1(AW_ROHR, 3.0), p2(AW_ROHR, 1.0);
  s.addBauteil(&p1);
  s.addBauteil(&p2);
  s.getSettings().requestedLength = 10.0f;
  s.getSettings().requestedHeight = 2.0f;
  s.applyRequestedLengthAndHeight();
  EXPECT_NEAR(p1.getLength(), 7.5, 1e-6);
  EXPECT_NEAR(p2.getHeightDifference(), 1.0, 1e-6);
  EXPECT_EQ(s.getSettings().requestedLength, 0.0f);
  EXPECT_EQ(s.getSettings().requestedHeight, 0.0f);

  struct Case {
    const char* what;
    int16_t capturedType, capturedLage;
    int32_t fixedType;
    int16_t fixedLage;
    int type, lage, fixedLageAfter;
  };
  const Case cases[] = {
      {"Sammelleitung below ground", 4, 2, 0, 0, 5, 2, 0},
      {"hand-set Sammelleitung below ground", 2, 0, 4, 2, 5, 2, 2},
      {"Grundleitung outside by hand", 5, 0, 0, 1, 5, 3, 3},
      {"Grundleitung captured outside", 5, 1, 0, 0, 5, 2, 2},
      {"Sammelleitung inside", 4, 0, 0, 0, 4, 0, 0},
  };
  for (const Case& c : cases) {
    vxNetTeilstrecke t;
    t.setLeitungstyp(c.capturedType);
    t.getTsDaten().lage = c.capturedLage;
    t.setFixedLeitungstyp(c.fixedType);
    t.getSettings().lage = c.fixedLage;
    t.getSettings().abflusskennzahl = 0.6f;
    t.getSettings().minDn = 70;
    t.getSettings().maxDn = 150;
    t.applyHandSetValues();
    EXPECT_EQ(t.getLeitungstyp(), c.type) << c.what;
    EXPECT_EQ(t.getLage(), c.lage) << c.what;
    EXPECT_EQ(t.getSettings().lage, c.fixedLageAfter) << c.what;
    EXPECT_FLOAT_EQ(t.getTsDaten().abflusskennzahl, 0.6f);
    EXPECT_EQ(t.getTsDaten().minDn, 70);
    EXPECT_EQ(t.getTsDaten().maxDn, 150);
  }
}

// Full-bore sizing of a 2 m section carrying 6 l/s (rho 1000, nu 1.31e-6, k 0.1 mm), the values
// worked apart from the module by a short script (Colebrook with 2.51 and 3.71):
//   DN   di mm   v m/s    R Pa/m
//   50   44.0    3.94599  4498.37
//   70   66.0    1.75377   559.10
//   100  96.8    0.81529    80.79
//   125  118.0   0.54865    30.14
//   150  144.0   0.36841    11.29
// By gradient: target 100 takes 100 (the first at or below it; 70 is 459 away, 100 only 19);
// target 400 takes 70 unless the larger is kept (70 is 159 away, 100 is 319). Without a target
// the first size below the least velocity 1 m/s is 100; no size below 0.3 m/s: the sizes run out.
// A largest siphonic diameter of 100 mm caps the start at DN 100. By least velocity 1 m/s the
// last size at or above it is 70; with 0.3 m/s and reference DN 50 the walk stops at 100, two
// sizes above the reference. From DN 40: the first size above DN a whose velocity is below x.
TEST(DrainSiphonicSizing, SizesWorkedByHand) {
  DimTabClass table;
  Fill(table, {{50, 44.0, 4}, {70, 66.0, 4}, {100, 96.8, 4}, {125, 118.0, 4}, {150, 144.0, 4}});
  const auto section = [&table](vxNetTeilstrecke& s, SizedPipe& pipe) {
    s.addBauteil(&pipe);
    s.setDimTab(&table);
    s.getTsDaten().calcFlow = s.getTsDaten().qCombined = 6.0f;
    s.setMedium(AW_MED_DRUCKENTWAESSERUNG);
  };
  struct Gradient {
    int start;
    double target, leastVelocity;
    bool keepLarger;
    int answer, dn;
  };
  for (const Gradient& c : {Gradient{50, 100.0, 0.0, false, 1, 100}, Gradient{50, 400.0, 0.0, false, 1, 70},
                            Gradient{50, 400.0, 0.0, true, 1, 100}, Gradient{50, 0.0, 1.0, true, 1, 100},
                            Gradient{50, 0.0, 0.3, true, 0, 150}}) {
    SizedPipe pipe(table, 2.0);
    vxNetTeilstrecke s;
    section(s, pipe);
    EXPECT_EQ(s.sizeByGradient(c.start, c.target, c.leastVelocity, c.keepLarger), c.answer) << c.target;
    EXPECT_EQ(s.getNennweite(), c.dn) << c.target << " " << c.keepLarger;
  }
  {
    SizedPipe pipe(table, 2.0);
    vxNetTeilstrecke s;
    section(s, pipe);
    s.setMaxDiameter(100.0);
    EXPECT_EQ(s.getMaxSiphonicDn(), 100);
    EXPECT_EQ(s.sizeByGradient(125, 20.0, 0.5, true), 1);
    EXPECT_EQ(s.getNennweite(), 100);
    EXPECT_NEAR(s.getFrictionGradient(), 80.785, 0.01);
    EXPECT_NEAR(s.getVelocity(), 0.81529, 1e-4);
    EXPECT_NEAR(s.getTsDaten().frictionLoss, 2 * 80.785, 0.02);
  }
  struct Least {
    int reference;
    double w;
    int dn;
  };
  for (const Least& c : {Least{150, 1.0, 70}, Least{50, 0.3, 100}}) {
    SizedPipe pipe(table, 2.0);
    vxNetTeilstrecke s;
    section(s, pipe);
    EXPECT_EQ(s.sizeByLeastVelocity(50, c.reference, c.w), 1) << c.w;
    EXPECT_EQ(s.getNennweite(), c.dn) << c.w;
  }
  struct From40 {
    double x;
    int a, answer, dn;
  };
  for (const From40& c : {From40{2.0, 50, 1, 70}, From40{2.0, 70, 1, 100}, From40{0.1, 0, 0, 150}}) {
    SizedPipe pipe(table, 2.0);
    vxNetTeilstrecke s;
    section(s, pipe);
    EXPECT_EQ(s.sizeFromDn40(c.x, c.a), c.answer) << c.x << " " << c.a;
    EXPECT_EQ(s.getNennweite(), c.dn) << c.x << " " << c.a;
  }
  // A size fixed by hand: calculated once, nothing sized.
  SizedPipe pipe(table, 2.0);
  vxNetTeilstrecke s;
  section(s, pipe);
  s.getTsDaten().setDimension(70, 66.0);
  ASSERT_TRUE(s.setFixedNennweite(70, false));
  EXPECT_EQ(s.sizeByGradient(50, 100.0, 0.0, false), 0);
  EXPECT_EQ(s.sizeByLeastVelocity(50, 50, 1.0), 0);
  EXPECT_EQ(s.getNennweite(), 70);
  EXPECT_NEAR(s.getVelocity(), 1.75377, 1e-4);
}
