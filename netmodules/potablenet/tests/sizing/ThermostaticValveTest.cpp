// The example house with a thermostatic circulation valve (fixturegen --house-variant
// thermostatic): the valve's kind and set temperature come from its block attributes, the
// thermostatic catalogue "TZV" is the preselection; the valve is chosen from it and its kv and
// loss follow its 57 °C curve, worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "SizedDrawingFixture.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/TwStrangventil.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/vxZirkAnlage.h"
#include "vdiparts/ArmaturContainer.h"

namespace {

class ThermostaticValveTest : public SizedDrawingFixture {
 protected:
  std::string fixtureDrawing() const override { return "house_thermostatic.dxf"; }
};

// TZV-15 (DN 15) on its 57 °C curve: kv 1.5 m³/h at 47 °C, 0.75 at 52 °C, 0.15 from 57 °C on; between
// 52 and 57 °C kv = 0.75 − (t − 52) · 0.6 / 5. At the valve's mean water temperature t its loss is
// Δp = 10⁵ · ṁ² / (1000 · ρ · (kv / 3600)²) Pa (kv in m³/h at 1 bar), ρ = 1002.045 − 0.1029905·t −
// 0.003698162·t² + 0.000003991053·t³ kg/m³.
TEST_F(ThermostaticValveTest, ChosenFromItsCatalogueOnItsSetTemperature) {
  ASSERT_EQ(net->getZirkAnlagen().GetSize(), 1);
  vxZirkAnlage* zirk = net->getZirkAnlagen()[0];
  ASSERT_EQ(zirk->getStrangventile().GetSize(), 1);
  auto* valve = dynamic_cast<TwStrangventil*>(zirk->getStrangventile()[0]);
  ASSERT_NE(valve, nullptr);
  EXPECT_TRUE(valve->isThermostatisch());
  EXPECT_DOUBLE_EQ(valve->designSetTemperature, 57.0);
  ASSERT_TRUE(valve->hasArmatur());
  EXPECT_TRUE(valve->hasPassendeArmatur());
  EXPECT_EQ(valve->getArtikelNr(), CString(L"TZV-15"));
  EXPECT_DOUBLE_EQ(valve->einstellung.getSollTemperatur(), 57.0);
  for (INT_PTR i = 0; i < net->getReports().GetSize(); ++i) {
    EXPECT_NE(net->getReports().GetAt(i)->text, CString(L"Kein passendes Ventil gefunden!"));
    EXPECT_NE(net->getReports().GetAt(i)->title, CString(L"Ungeeignete Ventilauswahl"))
        << net->getReports().GetAt(i)->text.ToUtf8();
  }
  const CZirkErgebnis* r = valve->getZirkErgebnis();
  ASSERT_NE(r, nullptr);
  const double t = (r->normal.inletTemperature + r->normal.outletTemperature) / 2.0 - 273.15;
  ASSERT_GT(t, 52.0);
  ASSERT_LT(t, 57.0);
  const double kv = 0.75 - (t - 52.0) * 0.6 / 5.0;
  EXPECT_NEAR(r->normal.kv, kv, 1e-6);
  const double rho = 1002.045 - 0.1029905 * t - 0.003698162 * t * t + 0.000003991053 * t * t * t;
  const double m = r->normal.massFlow;
  ASSERT_GT(m, 0.0);
  const double loss = 1e5 * m * m / (1000.0 * rho * (kv / 3600.0) * (kv / 3600.0));
  EXPECT_NEAR(r->normal.apparatusLoss, loss, 1e-6 * loss + 0.01);
}

}  // namespace
