// DIN 4708 demand against hand calculations: N of apartment types, the heat demands, period, storage
// volume and charging power of N = 1 with a long demand period (exact erf beyond the table), the flow,
// and the "TWE" block: round trip, version 1, and damaged texts refused whole.
#include <gtest/gtest.h>

#include <cmath>

#include "potablenet/PotableModule.h"
#include "sizing/Din4708.h"

namespace {

class Din4708Test : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(CreateModuleObjects()); }
  void TearDown() override { ReleaseModuleData(); }
};

TEST_F(Din4708Test, DemandCharacteristicOfApartments) {
  CTWEDaten data;
  Wohnungstyp& flat = data.addWohnungstyp();
  flat.setValues(10, L"4 Zimmer", 4.0f, 0.0f, 0.0f);
  flat.setZapfstellenAnzahl(1, 1);  // NB 1, 5820 Wh
  flat.setZapfstellenAnzahl(8, 1);  // WT, 700 Wh
  EXPECT_FLOAT_EQ(flat.getBelegungszahl(), 3.5f);
  EXPECT_EQ(flat.getZapfstellenSumme(data), 2);
  data.recalculate();
  // 3.5 · (5820 + 700) / 20370 · 10
  EXPECT_NEAR(data.getBedarfskennzahl(), 3.5 * 6520.0 / 20370.0 * 10.0, 1e-4);
  EXPECT_NEAR(data.bedarfsvolumenstrom, 10.0 * std::pow(3.5 * 6520.0 / 2037.0, 0.43), 1e-3);
  // The standard apartment gives N = 1; an entered N ignores the apartment types.
  flat.setZapfstellenAnzahl(8, 0);
  flat.anzahl = 1;
  data.recalculate();
  EXPECT_NEAR(data.getBedarfskennzahl(), 1.0, 1e-6);
  data.setBedarfskennzahl(5.0f);
  data.recalculate();
  EXPECT_EQ(data.bedarfskennzahlBerechnet, 0.0f);
  EXPECT_EQ(data.getBedarfskennzahl(), 5.0f);

  const struct {
    float rooms;
    float occupancy;
  } rooms[] = {{0.0f, 0.0f}, {2.0f, 2.0f}, {2.5f, 2.3f}, {3.2f, 3.1f}, {6.5f, 5.4f}, {8.0f, 5.6f}};
  for (const auto& r : rooms) {
    Wohnungstyp t;
    t.raumzahl = r.rooms;
    EXPECT_FLOAT_EQ(t.getBelegungszahl(), r.occupancy) << r.rooms;
  }
}

// N = 1, z = 10 h: c = 2, 2T_N = 3.71 h. W_Z with the old z: the erf arguments 4.88 and 71.98 lie beyond the
// table, where erf is 1 (holding 0.99 gave 11523.6 Wh): W_Z = 5820 · 2 = 11640 Wh.
// W_zB = 5820 · (erf(0.081333) + erf(1.199667)), read from the table: 0.091575 + 0.910219 -> 5830.44 Wh.
// W_1,0 = 5820 · (1 + erf(0.488)) = 5820 · 1.509696 = 8786.43 Wh; W_2TN = 5820 · 2 = 11640 Wh.
// Storage: 11640 / (50 K · 1.162) = 200.34 kg at 983.2 kg/m³ (60 °C) = 203.8 l; charging 11640 / 3.71 W.
TEST_F(Din4708Test, HeatDemandsOfOneStandardApartment) {
  CTWEDaten data;
  data.setBedarfskennzahl(1.0f);
  data.bedarfszeitraum = 10.0f;
  data.recalculate();
  EXPECT_NEAR(data.periode2TN, 3.71, 1e-5);
  EXPECT_NEAR(data.bedarfszeitraum, 3.71, 1e-5);
  EXPECT_NEAR(data.waermebedarfZ, 11640.0, 0.01);
  EXPECT_NEAR(data.waermebedarf10, 5830.44, 0.05);
  EXPECT_NEAR(data.waermebedarf60, 8786.43, 0.05);
  EXPECT_NEAR(data.waermebedarf2TN, 11640.0, 0.01);
  EXPECT_NEAR(data.speichervolumen, 203.8, 0.2);
  EXPECT_NEAR(data.ladeleistung, 11640.0 / 3.71, 0.01);
  EXPECT_NEAR(data.bedarfsvolumenstrom, 10.0, 1e-5);
  // erf: the table's points inside, the exact function beyond 1.81.
  EXPECT_NEAR(data.erf(0.5), 0.5205, 1e-6);
  EXPECT_NEAR(data.erf(1.0), 0.8427, 1e-4);
  EXPECT_NEAR(data.erf(2.0), 0.995322, 1e-6);

  // Hot water not above cold: no storage, no charging power.
  data.setTemperaturen(60.0f, 55.0f);
  data.recalculate();
  EXPECT_EQ(data.speichervolumen, 0.0f);
  EXPECT_EQ(data.ladeleistung, 0.0f);
  // N = 0: all results 0, the flow keeps its value.
  data.setBedarfskennzahl(0.0f);
  data.recalculate();
  EXPECT_EQ(data.waermebedarfZ, 0.0f);
  EXPECT_EQ(data.periode2TN, 0.0f);
  EXPECT_NEAR(data.bedarfsvolumenstrom, 10.0, 1e-5);
}

TEST_F(Din4708Test, TweBlock) {
  CTWEDaten empty;
  empty.setBedarfskennzahl(0.0f);
  EXPECT_TRUE(empty.toText().IsEmpty());

  CTWEDaten data;
  Wohnungstyp& a = data.addWohnungstyp();
  a.setValues(3, L"Typ: A", 3.0f, 2.5f, -1.0f);
  a.setZapfstellenAnzahl(1, 1);
  a.setZapfstellenAnzahl(11, 2);
  Wohnungstyp& b = data.addWohnungstyp();
  b.setValues(2, L"Typ B", 5.0f, 0.0f, 1.5f);
  data.bedarfszeitraum = 2.0f;
  data.recalculate();
  const CString text = data.toText();
  EXPECT_EQ(text.Right(10), L"[ENDE_TWE]");

  CTWEDaten back;
  ASSERT_TRUE(back.fromText(L"  " + text + L"\r\n"));
  ASSERT_EQ(back.getWohnungstypen().size(), 2u);
  const Wohnungstyp& a2 = *back.getWohnungstypen()[0];
  EXPECT_EQ(a2.name, L"Typ: A");
  EXPECT_EQ(a2.anzahl, 3);
  EXPECT_FLOAT_EQ(a2.belegungszahl, 2.5f);
  EXPECT_EQ(a2.getZapfstellenAnzahl(11), 2);
  EXPECT_FLOAT_EQ(back.getWohnungstypen()[1]->bedarfskennzahl, 1.5f);
  EXPECT_FLOAT_EQ(back.bedarfszeitraum, data.bedarfszeitraum);
  EXPECT_NEAR(back.bedarfsvolumenstrom, data.bedarfsvolumenstrom, 1e-5);
  back.recalculate();
  EXPECT_NEAR(back.getBedarfskennzahl(), data.getBedarfskennzahl(), 1e-5);

  // Version 1 leaves the flow; a "ZPF" before any "WHG" is ignored.
  CTWEDaten v1;
  v1.bedarfsvolumenstrom = 7.0f;
  ASSERT_TRUE(
      v1.fromText(L"TWE { VER = \"1\"; DAT = \"-1:1\"; ZPF = \"1:1\"; WHG = \"1:-1:-1:4:X\"; ZPF = \"1:1\"; "
                  L"BDV = \"99\"; }[ENDE_TWE]"));
  EXPECT_EQ(v1.bedarfsvolumenstrom, 7.0f);
  ASSERT_EQ(v1.getWohnungstypen().size(), 1u);
  EXPECT_EQ(v1.getWohnungstypen()[0]->getZapfstellenAnzahl(1), 1);

  const wchar_t* damaged[] = {
      L"",
      L"TWE { VER = \"2\"; DAT = \"-1:1\"; WHG = \"1:-1:-1:4:X\"; }",                           // no end marker
      L"TWE { VER = \"2\"; DAT = \"-1:1\"; WHG = \"1:-1:-1:4:X\"; [ENDE_TWE]",                  // truncated tree
      L"TWX { VER = \"2\"; DAT = \"-1:1\"; WHG = \"1:-1:-1:4:X\"; }[ENDE_TWE]",                 // wrong root
      L"TWE { VER = \"2\"; WHG = \"1:-1:-1:4:X\"; }[ENDE_TWE]",                                 // no DAT
      L"TWE { VER = \"2\"; DAT = \"-1:1\"; WHG = \"1:-1:-1:4:X\"; WHG = \"x:1\"; }[ENDE_TWE]",  // garbled
      L"TWE { VER = \"2\"; DAT = \"-1:1\"; WHG = \"1:-1:-1:4:X\"; ZPF = \"1\"; }[ENDE_TWE]",    // short
  };
  for (const wchar_t* t : damaged) {
    CTWEDaten d;
    d.addWohnungstyp();
    d.bedarfszeitraum = 3.0f;
    EXPECT_FALSE(d.fromText(t)) << CStringA(t).GetString();
    EXPECT_TRUE(d.getWohnungstypen().empty());
    EXPECT_EQ(d.bedarfszeitraum, 3.0f);
  }
}

}  // namespace
