// Unit settings: conversions worked out by hand, the shared objects, and the default units per family.
#include <gtest/gtest.h>

#include <cmath>

#include <corebase/Units.h>

#include "netcommon/UnitSettings.h"

namespace {

// Base value and its value in the default target unit, worked out by hand.
struct Conversion {
  const char* name;
  vxUnitSetting* (*getter)();
  double base;
  double target;
};

const Conversion kConversions[] = {
    {"flow pressure Pa -> hPa", usFliessDruck_Pa, 250000.0, 2500.0},
    {"pressure loss Pa -> hPa", usDruckVerlust_Pa, 1234.0, 12.34},
    {"pressure bar -> bar", usDruck_bar, 3.5, 3.5},
    {"consumer flow m3/s -> l/s", usVolumenStrom_m3s, 0.00125, 1.25},
    {"valve flow m3/h -> l/h", usVolumenStrom_m3h2, 1.8, 1800.0},
    {"mass flow kg/s -> kg/h", usMassenstrom_kgs, 0.05, 180.0},
    {"pipe volume m3 -> l", usLeitungsVolumen_m3, 0.0025, 2.5},
    {"temperature K -> degC", usTemperatur_K, 333.15, 60.0},
    {"energy kWh -> kWh", usEnergie_kWh, 12.5, 12.5},
    {"label diameter m -> mm", usBesDurchmesser_m, 0.0281, 28.1},
    {"label flow m3/s -> m3/h", usBesVolumenstrom_m3s, 0.001, 3.6},
    {"label cold flow m3/s -> l/s", usBesVolumenstromKalt_m3s, 0.0004, 0.4},
    {"label pump flow m3/s -> m3/h", usBesVolumenstromPumpe_m3s, 0.0025, 9.0},
    {"label mass flow kg/s -> kg/h", usBesMassenstrom_kgs, 0.1, 360.0},
    {"label temperature K -> degC", usBesTemperatur_K, 283.15, 10.0},
    {"label volume m3 -> m3", usBesVolumen_m3, 0.75, 0.75},
};

TEST(UnitSettings, ConvertBaseToTargetAndBack) {
  for (const Conversion& c : kConversions) {
    const vxUnitSetting* s = c.getter();
    const double target = vxUnits::unitTransB2T(c.base, s);
    EXPECT_NEAR(c.target, target, 1e-9 * std::max(1.0, std::fabs(c.target))) << c.name;
    EXPECT_NEAR(c.base, vxUnits::unitTransT2B(target, s), 1e-12 * std::max(1.0, std::fabs(c.base))) << c.name;
  }
}

TEST(UnitSettings, GetterReturnsTheSameObjectAndSeesChanges) {
  vxUnitSetting* first = usDruckVerlust_Pa();
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(first, usDruckVerlust_Pa());
  ASSERT_TRUE(first->setTargetUnit(19006));
  EXPECT_EQ(19006, usDruckVerlust_Pa()->getTargetUnit());
  EXPECT_NEAR(0.5, vxUnits::unitTransB2T(50000.0, usDruckVerlust_Pa()), 1e-12);
  first->resetTargetSettings();
  EXPECT_EQ(19002, usDruckVerlust_Pa()->getTargetUnit());
}

TEST(UnitSettings, FamiliesKeepTheirDefaults) {
  struct Row {
    vxUnitSetting* (*getter)();
    const wchar_t* key;
    int base;
    int target;
    int precision;
  };
  const Row rows[] = {
      {usFliessDruck_Pa, L"usFliessDruck_Pa", 19001, 19002, 1},
      {usVersorgungsDruck_Pa, L"usVersorgungsDruck_Pa", 19001, 19002, 1},
      {usBesDiffDruck_Pa, L"usBesDiffDruck_Pa", 19001, 19001, 0},
      {usBesVersorgungsdruck_Pa, L"usBesVersorgungsdruck_Pa", 19001, 19001, 0},
      {usRohrdurchmesser_mm, L"usRohrdurchmesser_mm", 1004, 1004, 1},
      {usBesDurchmesser_m, L"usBesDurchmesser_m", 1001, 1004, 1},
      {usGeschosshoehe_mm, L"usGeschosshoehe_mm", 1004, 1004, 0},
      {usRohrrauigkeit_mm, L"usRohrrauigkeit_mm", 1004, 1004, 4},
      {usBesFixtureUnit_eins, L"usBesFixtureUnit_eins", 1000003, 1000003, 1},
  };
  for (const Row& r : rows) {
    const vxUnitSetting* s = r.getter();
    EXPECT_EQ(CString(r.key), s->getKey());
    EXPECT_EQ(r.base, s->getBaseUnit()) << CStringA(r.key).GetString();
    EXPECT_EQ(r.target, s->getTargetUnit()) << CStringA(r.key).GetString();
    EXPECT_EQ(r.precision, s->getPrecision()) << CStringA(r.key).GetString();
    EXPECT_EQ(0, s->getFormat());
    // corebase finds the setting by its key when it loads the user's choice.
    EXPECT_EQ(s, vxUnits::findSetting(r.key));
  }
  EXPECT_EQ(CString(L"Durchfl\u00fcsse (Verbraucher, ...)"), usVolumenStrom_m3s()->getDisplayName());
  EXPECT_EQ(CString(L"Beschrifter: Druckverlust durchgang"), usBesDruckVerlustTrans_Pa()->getDisplayName());
}

}  // namespace
