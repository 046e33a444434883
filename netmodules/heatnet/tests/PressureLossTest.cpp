// The pressure-loss record and the valve hydraulics against hand-worked values: kv and pressure
// loss, zeta losses with the sign of the flow, the surcharge mode, kv in series, sums of records,
// a section's volume flow, and the small records and text helpers of the heating components.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "heatnet/ValveHydraulics.h"
#include "netmodel/CHzDruckverlustDaten.h"
#include "netmodel/HzFlux.h"

// (2 / 1)² × 1000 × 100 = 400,000 Pa and back: 2 × sqrt(100000 / 400000 × 1) = 1.
TEST(ValveHydraulics, KvAndPressureLoss) {
  // NaN compares false with everything, so a guard that only asks for a value at or below the
  // limit would let it through; both conversions must give 0 for it.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    double flow, kv, density, loss;
  };
  // Loss is (flow / kv)² × density × 100, and the square drops the sign of the flow. The limit
  // 1e-10 itself already counts as no kv; dividing by it would give 4e25 Pa.
  const Case toLoss[] = {
      {"2 m³/h through kv 1", 2.0, 1.0, 1000.0, 400000.0},
      {"kv exactly 1e-10", 2.0, 1e-10, 1000.0, 0.0},
      {"negative flow loses its sign", -2.0, 1.0, 1000.0, 400000.0},
      {"kv not a number", 2.0, nan, 1000.0, 0.0},
  };
  for (const Case& c : toLoss) EXPECT_DOUBLE_EQ(CalcPressureLossFromKv(c.flow, c.kv, c.density), c.loss) << c.what;
  // Here kv is the expected result and loss the input. The root is multiplied by the signed flow,
  // -2 × sqrt(0.25) = -1, so a negative flow does not return to the positive kv it came from.
  const Case toKv[] = {
      {"400,000 Pa at 2 m³/h", 2.0, 1.0, 1000.0, 400000.0},
      {"negative flow keeps its sign", -2.0, -1.0, 1000.0, 400000.0},
      {"loss exactly 1e-10", 2.0, 0.0, 1000.0, 1e-10},
      {"loss not a number", 2.0, 0.0, 1000.0, nan},
  };
  for (const Case& c : toKv) EXPECT_DOUBLE_EQ(CalcKvFromPressureLoss(c.flow, c.loss, c.density), c.kv) << c.what;

  EXPECT_TRUE(IsWithinTolerance(1e-10, 1e-10));
  // The magnitude is compared: a signed test would accept -2e-10 as below the limit.
  EXPECT_FALSE(IsWithinTolerance(-2e-10, 1e-10));
  EXPECT_FALSE(IsWithinTolerance(nan, 1e-10));
}

// 0.5 kg/s × 3600 / 1000 kg/m³ = 1.8 m³/h; no density (not calculated) gives 0, not infinity.
TEST(ValveHydraulics, SectionVolumeFlowGuardsTheDensity) {
  HzFlux flux;
  HzFlux::HzPartialFlux part;
  part.kind = 0;
  part.massFlowGlz = 0.5;
  flux.addPartialFlux(part);
  EXPECT_DOUBLE_EQ(GetSectionVolumeFlow(flux, 1000.0), 1.8);
  // The limit is inclusive here too; dividing would give 1.8e13 m³/h.
  EXPECT_EQ(GetSectionVolumeFlow(flux, 1e-10), 0.0);
  EXPECT_EQ(GetSectionVolumeFlow(flux, 0.0), 0.0);
}

// zeta 2 at -0.5 m/s and 1000 kg/m³: 2 × 0.5 × (-0.5) × 1000 / 2 = -250 Pa.
TEST(PressureLossRecord, ZetaLossesKeepTheSignOfTheFlow) {
  // A named object, so the mode holds beyond this statement; a temporary would end at once.
  const HzFittingSurchargeScope none(0.0);
  CHzDruckverlustDaten d;
  // Velocity and density come before the zeta, because the setter works out the loss from them at
  // the call.
  d.velocity = -0.5f;
  d.density = 1000.0f;
  d.setZeta(2.0);
  EXPECT_FLOAT_EQ(d.componentZetaLoss, -250.0f);
  d.velocity = 1.0f;
  d.setFittingZeta(1.0);  // 1 × 1 × 1 × 1000 / 2
  d.addFittingZeta(0.5);  // + 250
  EXPECT_FLOAT_EQ(d.fittingZeta, 1.5f);
  EXPECT_FLOAT_EQ(d.fittingZetaLoss, 750.0f);

  const HzFittingSurchargeScope surcharge(30.0);
  // In surcharge mode the call does more than ignore the new zeta: it also clears the 1.5 and 750
  // Pa gathered before.
  d.addFittingZeta(1.0);
  EXPECT_EQ(d.fittingZeta, 0.0f);
  EXPECT_EQ(d.fittingZetaLoss, 0.0f);
  // A loss given directly in Pa is still stored in this mode.
  d.setFittingLoss(120.0);
  EXPECT_FLOAT_EQ(d.fittingZetaLoss, 120.0f);
}

// w 1 m/s, A 1/3600 m² -> 1 m³/h; kv 0.5 at 1000 kg/m³: (1 / 0.5)² × 100,000 = 400,000 Pa.
TEST(PressureLossRecord, KvSettersWriteOnlyTheirOwnLoss) {
  CHzDruckverlustDaten d;
  d.velocity = 1.0f;
  d.crossSection = static_cast<float>(1.0 / 3600.0);
  d.density = 1000.0f;
  d.setKvEinstellung(0.5);
  d.setKv(0.5);
  d.setKvRegelventil(0.5);
  // 1/3600 is not exact as a float and the flow is squared, hence the tolerance of 1 Pa.
  EXPECT_NEAR(d.settingLoss, 400000.0f, 1.0f);
  EXPECT_NEAR(d.kvLoss, 400000.0f, 1.0f);
  EXPECT_NEAR(d.controlValveLoss, 400000.0f, 1.0f);
  // Zero removes the valve: its loss becomes 0 instead of a division by zero.
  d.setKvRegelventil(0.0);
  EXPECT_EQ(d.kv, 0.0f);
  EXPECT_EQ(d.controlValveLoss, 0.0f);
  EXPECT_NEAR(d.settingLoss, 400000.0f, 1.0f);
  EXPECT_NEAR(d.kvLoss, 400000.0f, 1.0f);
}

// kv 3 and 4 in series: 1 / sqrt(1/9 + 1/16) = 12 / 5 = 2.4.
TEST(PressureLossRecord, AddCombinesKvInSeriesAndSumsTheLosses) {
  CHzDruckverlustDaten section;
  section.kv = 3.0f;
  section.DN = 20;
  section.velocity = 0.7f;
  section.pipeFrictionLoss = 100.0f;
  CHzDruckverlustDaten component;
  component.kv = 4.0f;
  component.DN = 50;
  component.length = 2.0f;
  component.pipeFrictionLoss = 20.0f;
  component.fixedLoss = 5.0f;
  component.pressureGain = 1000.0f;
  section.add(component);
  EXPECT_FLOAT_EQ(section.kv, 2.4f);
  EXPECT_FLOAT_EQ(section.pipeFrictionLoss, 120.0f);
  // 120 friction + 5 fixed; the pressure gain of 1000 is kept apart and not subtracted.
  EXPECT_FLOAT_EQ(section.getPressureLoss(), 125.0);
  EXPECT_FLOAT_EQ(section.pressureGain, 1000.0f);
  EXPECT_FLOAT_EQ(section.length, 2.0f);
  EXPECT_EQ(section.DN, 20);  // flow data stay
  EXPECT_FLOAT_EQ(section.velocity, 0.7f);

  CHzDruckverlustDaten empty;
  // A kv of 0 means no resistance yet, so the first value is taken as it is.
  empty.addKvInSeries(4.0);
  EXPECT_FLOAT_EQ(empty.kv, 4.0f);
  // A kv this small is skipped; the series formula would pull the total down to about 1e-5.
  empty.addKvInSeries(1e-5);
  EXPECT_FLOAT_EQ(empty.kv, 4.0f);

  // Only kv and the losses are cleared; length and pressure gain survive.
  section.clearResults();
  EXPECT_EQ(section.kv, 0.0f);
  EXPECT_EQ(section.getPressureLoss(), 0.0);
  EXPECT_FLOAT_EQ(section.pressureGain, 1000.0f);
  EXPECT_FLOAT_EQ(section.length, 2.0f);
}

// Records are found by the address of their key, and a first lookup creates an empty one.
TEST(PressureLossRecord, MapNamesAndRotation) {
  CHzDruckverlustMap map;
  int keyA = 0, keyB = 0;
  // The reference leads into the map, so setting kv changes the stored record.
  CHzDruckverlustDaten& a = GetDruckverlustDaten(map, &keyA);
  a.kv = 7.0f;
  EXPECT_EQ(&GetDruckverlustDaten(map, &keyA), &a);
  EXPECT_EQ(GetDruckverlustDaten(map, &keyB).kv, 0.0f);

  EXPECT_EQ(GetKennlinienName(1), L"Lineare Kennlinie");
  EXPECT_EQ(GetKennlinienName(3), L"?");
  EXPECT_EQ(GetDreiwegeArtName(30501), L"Dreiwege-Mischarmatur");
  EXPECT_EQ(GetDreiwegeArtName(1), L"?");

  int x = 1, y = 2, z = 3;
  void* items[] = {&x, &y, &z};
  // True moves the last item to the front, x y z to z x y; false undoes it.
  EXPECT_TRUE(RotatePointerArray(items, 3, true));
  EXPECT_EQ(items[0], &z);
  EXPECT_EQ(items[1], &x);
  EXPECT_TRUE(RotatePointerArray(items, 3, false));
  EXPECT_EQ(items[0], &x);
  EXPECT_EQ(items[2], &z);
  // A single item cannot rotate, which is reported as false.
  EXPECT_FALSE(RotatePointerArray(items, 1, true));
}

TEST(HeatingTextRecords, ValueRecordAndTextHelpers) {
  CHzWertesatz w;
  // The text order is not the order of the names: d2 comes before d1, and int3 before d3.
  ASSERT_TRUE(w.parse(L"1;2;0.5;1.5;4;5;6;3;2.25", L';'));
  EXPECT_EQ(w.int1, 1);
  EXPECT_EQ(w.int2, 2);
  EXPECT_DOUBLE_EQ(w.d2, 0.5);
  EXPECT_DOUBLE_EQ(w.d1, 1.5);
  EXPECT_DOUBLE_EQ(w.d4, 4.0);
  EXPECT_EQ(w.int3, 3);
  EXPECT_DOUBLE_EQ(w.d3, 2.25);
  CHzWertesatz back;
  ASSERT_TRUE(back.parse(w.format(L'|'), L'|'));
  EXPECT_DOUBLE_EQ(back.d1, 1.5);
  EXPECT_DOUBLE_EQ(back.d3, 2.25);
  // Too few fields or a field that is no number makes parse fail.
  EXPECT_FALSE(back.parse(L"1;2;3", L';'));
  EXPECT_FALSE(back.parse(L"1;x;0.5;1.5;4;5;6;3;2.25", L';'));

  CHzAnbindesystem system;
  // The blank before the quantity is accepted, and format writes it without one.
  system.parse(L"Kompaktset VL;R; 3");
  EXPECT_EQ(system.name, L"Kompaktset VL");
  EXPECT_TRUE(system.isRight());
  EXPECT_EQ(system.quantity, 3);
  EXPECT_EQ(system.format(), L"Kompaktset VL;R;3");
  system.setSide(true, true);
  EXPECT_TRUE(system.isLeft());
  // The quantity goes back to 1, not 0.
  system.reset();
  EXPECT_EQ(system.format(), L";;1");

  EXPECT_EQ(GetFirstPathPart(L"Heizung\\Ventile\\A"), L"Heizung");
  EXPECT_EQ(GetHashPart5(L"a#b#c#d#e#f"), L"e");
  // Fewer than five parts give an empty text.
  EXPECT_EQ(GetHashPart5(L"a#b"), L"");
  EXPECT_EQ(GetHashDotPart(L"x.y.z#rest"), L"z");
}
