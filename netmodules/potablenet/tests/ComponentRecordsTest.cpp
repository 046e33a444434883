// The records every component shares, checked against hand-worked values: pressure balances with
// and without SVGW W3, dimensions with and without inliner, zeta sources, fixture units, circulation
// results and the losses from zeta, kv and opening pressure.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "PotableHostFixture.h"
#include "corebase/RefusedValues.h"
#include "netmodel/BauteilRecords.h"
#include "netmodel/Druckverluste.h"
#include "netmodel/SectionValues.h"
#include "netmodel/ZirkErgebnis.h"
#include "potablenet/Standards.h"
#include "sizing/CalculationState.h"

class ComponentRecordsTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
  }
};

// Apparatus 300 + 200, zeta 1000, friction 2000, geodetic 5000, a booster's raise 400, supply 40000,
// minimum flow pressure 10000 Pa. SVGW W3 counts zeta and friction with 0.85 (850 and 1700).
// Required 3500 + 10000 + 5000 − 400 = 18100; surplus 40000 + 400 − 5000 − 3500 − 10000 = 21900, the
// raise counted once, so the remaining pressure is the surplus.
TEST_F(ComponentRecordsTest, PressureBalanceWithAndWithoutSvgwW3) {
  CDruckbilanz b;
  b.apparatusLoss1 = 300;
  b.apparatusLoss2 = 200;
  b.zetaLosses = 1000;
  b.frictionLosses = 2000;
  b.geodeticDifference = 5000;
  b.deductedLoss = 400;
  b.supplyPressure = 40000;
  b.minFlowPressure = 10000;
  b.furtherValue = 99999;  // read by none of the sums
  struct Case {
    int standard;
    float einzel, rohr, summe, erforderlich, ueberschuss, rest;
  };
  const Case cases[] = {
      {kStdDin1988_300, 1000, 2000, 3500, 18100, 21900, 21900},
      {kStdSvgwW3, 850, 1700, 3050, 17650, 22350, 22350},
  };
  for (const Case& c : cases) {
    settings().calculationStandard = c.standard;
    EXPECT_FLOAT_EQ(b.getEinzelwiderstaende(), c.einzel) << c.standard;
    EXPECT_FLOAT_EQ(b.getRohrreibung(), c.rohr) << c.standard;
    EXPECT_FLOAT_EQ(b.getSummeDruckverluste(), c.summe) << c.standard;
    EXPECT_FLOAT_EQ(b.getErforderlicherDruck(), c.erforderlich) << c.standard;
    EXPECT_FLOAT_EQ(b.getDruckueberschuss(), c.ueberschuss) << c.standard;
    EXPECT_FLOAT_EQ(b.getRestdruck(), c.rest) << c.standard;
  }
  b.deductedLoss = 0;
  EXPECT_FLOAT_EQ(b.getRestdruck(), b.getDruckueberschuss());
  b.reset();
  EXPECT_FLOAT_EQ(b.getRestdruck(), 0.0f);
}

// d = 50 mm around an inliner of 20 mm: dh = (d² − di²)/(d + di) = 0.0021/0.07 = 30 mm,
// A = π/4 · 0.0021 m². Inliners off, or an inliner not smaller than the pipe: d and π/4 · d².
TEST_F(ComponentRecordsTest, HydraulicDiameterAndFlowArea) {
  struct Case {
    const char* what;
    double d, di;
    int allowed;
    double dh, area;
  };
  const double q = std::numbers::pi / 4.0;
  const Case cases[] = {
      {"inliner allowed", 0.05, 0.02, 1, 0.03, q * 0.0021},
      {"inliners switched off", 0.05, 0.02, 0, 0.05, q * 0.0025},
      {"inliner as wide as the pipe", 0.015, 0.02, 1, 0.015, q * 0.000225},
  };
  for (const Case& c : cases) {
    settings().inlinerCirculation = c.allowed;
    CRohrDimension pipe;
    pipe.innerDiameter = c.d;
    CRohrDimension inliner;
    inliner.outerDiameter = c.di;
    pipe.setInliner(inliner);
    EXPECT_NEAR(pipe.getHydraulicDiameter(), c.dh, 1e-12) << c.what;
    EXPECT_NEAR(pipe.getFlowArea(), c.area, 1e-12) << c.what;
    EXPECT_EQ(pipe.hasInliner(), c.allowed != 0) << c.what;
  }
}

TEST_F(ComponentRecordsTest, InlinerIsCopiedDeepAndFollowsTheSource) {
  CRohrDimension withInliner;
  withInliner.DN = 40;
  CRohrDimension inliner;
  inliner.DN = 15;
  inliner.outerDiameter = 0.016;
  withInliner.setInliner(inliner);

  CRohrDimension copy(withInliner);
  ASSERT_NE(copy.getInliner(), nullptr);
  EXPECT_NE(copy.getInliner(), withInliner.getInliner());
  EXPECT_EQ(copy.getInliner()->DN, 15);
  withInliner.setInliner(CRohrDimension());  // the source's inliner changes, the copy's stays
  EXPECT_EQ(copy.getInliner()->DN, 15);

  CRohrDimension plain;
  plain.DN = 20;
  copy = plain;
  EXPECT_EQ(copy.getInliner(), nullptr);
  EXPECT_EQ(copy.DN, 20);

  copy.setInliner(inliner);
  copy.reset();  // cleared, kept
  ASSERT_NE(copy.getInliner(), nullptr);
  EXPECT_EQ(copy.getInliner()->DN, 0);
}

TEST(ZetaWert, SourcesDecideWhichValueCounts) {
  struct Case {
    const char* what;
    double entered;
    int source;
    double zeta;
    bool isEntered, isTable;
  };
  const Case cases[] = {
      {"new", -1.0, CZetaWert::kUnset, 0.7, false, false},
      {"entered", 1.5, CZetaWert::kEntered, 1.5, true, false},
      {"reference table wins over an old entry", 1.5, CZetaWert::kReference, 0.7, false, true},
      {"material table", 1.5, CZetaWert::kMaterial, 0.7, false, true},
      {"unset source with a value", 2.0, CZetaWert::kUnset, 2.0, false, false},
  };
  for (const Case& c : cases) {
    CZetaWert z;
    z.determined = 0.7;
    z.entered = c.entered;
    z.source = c.source;
    EXPECT_DOUBLE_EQ(z.getZeta(), c.zeta) << c.what;
    EXPECT_EQ(z.isEingegeben(), c.isEntered) << c.what;
    EXPECT_EQ(z.isTabellenwert(), c.isTable) << c.what;
  }
  CZetaWert z;
  z.determined = 0.7;
  z.setEingegeben(0.0);  // nothing entered: the table value applies
  EXPECT_DOUBLE_EQ(z.entered, -1.0);
  EXPECT_FALSE(z.isEingegeben());
  EXPECT_DOUBLE_EQ(z.getZeta(), 0.7);
}

TEST(FixtureUnits, SeriesSumsAndTexts) {
  CFUDataSeries s;
  s.addPair(1, 2.0);
  s.addPair(3, 1.0);
  struct Case {
    int n;
    double sum;
  };
  // n = 3: 2 + 2 + 1; n = 5: 2 + 2 + 1 + 1 + 1.
  for (const Case& c : {Case{3, 5.0}, Case{5, 7.0}, Case{1, 2.0}, Case{0, 0.0}, Case{-2, 0.0}})
    EXPECT_DOUBLE_EQ(s.sumValues(c.n), c.sum) << c.n;
  EXPECT_DOUBLE_EQ(CFUDataSeries().sumValues(3), 0.0);
  CFUDataSeries late;  // below the first count the first value counts
  late.addPair(3, 4.0);
  EXPECT_DOUBLE_EQ(late.sumValues(4), 16.0);
  EXPECT_DOUBLE_EQ(late.sumValues(2000000000), 8e9);  // summed by pair, not one by one

  CFUDataSeries shortText;
  shortText.addPair(1, 2.4);
  shortText.addPair(5, 3.6);
  EXPECT_EQ(shortText.getShortText(), L"1:2;5:4");

  s.setName(L"Wohnung: A");
  CFUDataSeries back;
  EXPECT_TRUE(back.readText(s.writeText(L';', true), true, L';', L"Reihe"));
  EXPECT_TRUE(back.isEqual(s));
  back.setName(L"Wohnung: B");
  EXPECT_FALSE(back.isEqual(s));
  CFUDataSeries near = s;
  EXPECT_TRUE(near.isEqual(s));
  near.addPair(9, 1.0);
  EXPECT_FALSE(near.isEqual(s));

  CFUData d;
  d.kind = 4;
  d.coldUnits = 1.5;
  d.hotUnits = 0.5;
  d.totalUnits = 2.0;
  d.further1 = 7.25;
  CFUData e;
  EXPECT_TRUE(e.readText(d.writeText(L':'), L':', L"Einheiten"));
  EXPECT_EQ(e.kind, 4);
  EXPECT_DOUBLE_EQ(e.coldUnits, 1.5);
  EXPECT_DOUBLE_EQ(e.totalUnits, 2.0);
  EXPECT_DOUBLE_EQ(e.further1, 7.25);
  EXPECT_DOUBLE_EQ(e.further2, 0.0);
}

// Fixture units read from a text: a field that is no number, or units below 0, is refused with
// its place; the place is made only then.
TEST(FixtureUnits, ARefusedFieldIsNamedWithItsPlaceMadeOnlyThen) {
  const std::vector<std::wstring> before = vxNumber::TakeRefused();
  const struct {
    const wchar_t* text;
    bool ok;
    double coldUnits;
    double hotUnits;
  } cases[] = {
      {L"4:1.5:0.5:2", true, 1.5, 0.5},
      {L"4:x:0.5:2", false, 0.0, 0.5},
      {L"4:1:-0.5:2", false, 1.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.text).ToUtf8());
    int made = 0;
    CFUData d;
    EXPECT_EQ(d.readText(c.text, L':',
                         [&made] {
                           ++made;
                           return CString(L"WC (1A), #FUN");
                         }),
              c.ok);
    EXPECT_EQ(made, c.ok ? 0 : 1);
    EXPECT_DOUBLE_EQ(d.coldUnits, c.coldUnits);
    EXPECT_DOUBLE_EQ(d.hotUnits, c.hotUnits);
    const std::vector<std::wstring> refused = vxNumber::TakeRefused();
    ASSERT_EQ(refused.size(), c.ok ? 0u : 1u);
    if (!c.ok) {
      EXPECT_NE(refused[0].find(L"WC (1A), #FUN"), std::wstring::npos) << CString(refused[0].c_str()).ToUtf8();
    }
  }
  for (const std::wstring& text : before) vxNumber::NoteRefused(text);
}

// ζ = 2, ρ = 1000 kg/m³, ṁ = 0.5 kg/s in d = 20 mm: w = 1.59155 m/s, ζ·ρ·w²/2 = 2533.03 Pa.
// kv = 3.6 m³/h at 1 kg/s (3.6 m³/h) gives 1 bar. The opening loss rises with 3.6e6 Pa per kg/s.
TEST(ComponentLosses, ZetaKvAndOpeningPressure) {
  CRohrDimension d20;
  d20.innerDiameter = 0.02;
  EXPECT_NEAR(GetZetaDruckverlust(2.0, 1000.0, 0.5, d20), 2533.03, 0.01);
  EXPECT_NEAR(GetZetaDruckverlust(2.0, 1000.0, -0.5, d20), -2533.03, 0.01);
  EXPECT_EQ(GetZetaDruckverlust(2.0, 0.0, 0.5, d20), 0.0);
  EXPECT_EQ(GetZetaDruckverlust(2.0, 1000.0, 0.5, CRohrDimension()), 0.0);

  EXPECT_NEAR(GetKvDruckverlust(3.6, 1000.0, 1.0), 100000.0, 1e-6);
  EXPECT_NEAR(GetKvDruckverlust(7.2, 1000.0, 1.0), 25000.0, 1e-6);
  EXPECT_EQ(GetKvDruckverlust(0.0, 1000.0, 1.0), 0.0);
  EXPECT_EQ(GetKvDruckverlust(3.6, -1.0, 1.0), 0.0);

  EXPECT_DOUBLE_EQ(GetOeffnungsDruckverlust(0.001, 5000.0), 3600.0);
  EXPECT_DOUBLE_EQ(GetOeffnungsDruckverlust(0.01, 5000.0), 5000.0);
  EXPECT_DOUBLE_EQ(GetOeffnungsDruckverlust(0.01, 0.0), 0.0);
}

// Water at 60 °C: 983.2 kg/m³ (steam tables), so 0.1 kg/s are 1.0171e-4 m³/s.
TEST_F(ComponentRecordsTest, CirculationResultsBySetAndCase) {
  CZirkErgebnis r;
  EXPECT_DOUBLE_EQ(r.getMitteltemperatur(), 333.15);
  EXPECT_DOUBLE_EQ(r.getTemperaturdifferenz(), 0.0);
  r.normal.massFlow = 0.1;
  EXPECT_NEAR(r.getVolumenstrom(), 0.1 / 983.2, 0.1 / 983.2 * 1e-3);
  r.disinfection.massFlow = 0.2;
  r.disinfection.totalLoss = 700;
  r.normal.totalLoss = 500;
  EXPECT_DOUBLE_EQ(r.getGesamtDruckverlust(), 500);
  SetZirkDesinfektionView(true);
  EXPECT_DOUBLE_EQ(r.getGesamtDruckverlust(), 700);
  EXPECT_DOUBLE_EQ(r.getMitteltemperatur(), 348.15);
  SetZirkDesinfektionView(false);

  EXPECT_NEAR(CombineKvInSeries(2.0, 2.0), 1.41421356, 1e-8);
  EXPECT_DOUBLE_EQ(CombineKvInSeries(0.0, 3.0), 3.0);
  EXPECT_DOUBLE_EQ(CombineKvInSeries(3.0, 0.0), 3.0);

  {
    CCalculationCaseScope scope(2);  // disinfection: only its pressures are cleared and summed
    EXPECT_DOUBLE_EQ(r.current().massFlow, 0.2);
    CZirkErgebnis other;
    other.disinfection.totalLoss = 50;
    other.normal.totalLoss = 50;
    other.openingPressure = 10;
    r.add(other);
    EXPECT_DOUBLE_EQ(r.disinfection.totalLoss, 750);
    EXPECT_DOUBLE_EQ(r.normal.totalLoss, 500);
    EXPECT_DOUBLE_EQ(r.openingPressure, 10);
    r.resetForCalculationCase(CurrentCalculationCase());
    EXPECT_DOUBLE_EQ(r.disinfection.totalLoss, 0);
    EXPECT_DOUBLE_EQ(r.normal.totalLoss, 500);
    EXPECT_DOUBLE_EQ(r.openingPressure, 0);
    EXPECT_DOUBLE_EQ(r.disinfection.massFlow, 0.2);  // flows are not pressure values
  }
  {
    CCalculationCaseScope scope(1);
    EXPECT_DOUBLE_EQ(r.current().massFlow, 0.1);
    r.resetForCalculationCase(CurrentCalculationCase());
    EXPECT_DOUBLE_EQ(r.normal.totalLoss, 0);
  }
}

TEST(LocationRecord, SurroundingIndexByKind) {
  SectionValues v;
  SetSurroundingIndex(v, 0, 3);
  SetSurroundingIndex(v, 1, 2);
  SetSurroundingIndex(v, 2, 5);
  SetSurroundingIndex(v, 3, 9);  // no such kind
  SetSurroundingIndex(v, -1, 9);
  EXPECT_EQ(v.pipeRunIndex, 3);
  EXPECT_EQ(v.storeyIndex, 2);
  EXPECT_EQ(v.roomIndex, 5);
  EXPECT_TRUE(IsNearZero(-1e-7, 1e-6));
  EXPECT_TRUE(IsNearZero(1e-6, 1e-6));
  EXPECT_FALSE(IsNearZero(2e-6, 1e-6));
}
