// The station design check on the test catalogues: the characteristic chosen
// by the temperatures, the operating point, the booster heater, the
// summary's pressure losses and the floor-heating findings, against values
// worked out by hand from the catalogue rows.
#include <afxwin.h>

#include "StationCatalogFixture.h"
#include "VexaroPlanungUI/stations/DesignCheck.h"

namespace {

using WoSt::tDesignResult;

class DesignCheckTest : public StationCatalogFixture {
 protected:
  void SetUp() override {
    StationCatalogFixture::SetUp();
    cat = Load(L"WOSTV2");
    ASSERT_TRUE(cat);
    hz.tVL = 35;
    hz.tRL = 28;
    hz.nFBH = 4;
    water = WoSt::tMeter{2.5, 100};
  }
  // Station at the selection path; the check with the requirement.
  tDesignResult Check(std::initializer_list<int> path, double tVL, double tW, double fr) {
    st = WoSt::tStation();
    EXPECT_TRUE(WoSt::BuildStation(st, *cat, *Child(cat->root, path)));
    WoSt::tReqTw req;
    req.tVL = tVL;
    req.tW = tW;
    req.SetDrawOffRate(fr);
    return WoSt::CheckStation(cat, st, req, hz, heat, water);
  }

  WoSt::tCatalog* cat = nullptr;
  WoSt::tStation st;
  WoSt::tReqHz hz;
  WoSt::tMeter heat, water;
};

// Station A, characteristic K_A60_55: points (5, 200, 25), (10, 400, 28), (20, 700, 35).
struct PointCase {
  double tVL, tW, fr;
  double entryVL, entryW;
  double tRL, primaryFlow, curveFlow;  // by hand
};

TEST_F(DesignCheckTest, OperatingPointInterpolatedOnTheChosenCharacteristic) {
  const PointCase cases[] = {
      // 60 °C asked, entries at 60 and 64: the 60 group; first hot-water entry >= 50 is 55.
      // F = 12 in (10, 20): t = 0.2, tRL = 28 + 7 * 0.2, primary = 400 + 300 * 0.2.
      {60, 50, 12, 60, 55, 29.4, 460, 20},
      // 58 °C: the 60 group lies less than 5 K above.
      {58, 50, 12, 60, 55, 29.4, 460, 20},
      // The last point is accepted: weight 1.
      {60, 50, 20, 60, 55, 35, 700, 20},
      // First segment: t = (7 - 5) / 5 = 0.4.
      {60, 50, 7, 60, 55, 26.2, 280, 20},
      // Hot water 45 °C: the first entry of the group, points (5, 150, 22), (20, 600, 30); t = 0.4667.
      {60, 45, 12, 60, 45, 22 + 8 * 7.0 / 15, 150 + 450 * 7.0 / 15, 20},
      // One point (15, 500, 30) at 64/60 °C: every F up to 15 takes the point.
      {64, 60, 12, 64, 60, 30, 500, 15},
      {62, 60, 15, 64, 60, 30, 500, 15},
  };
  for (const PointCase& c : cases) {
    const tDesignResult r = Check({0, 0}, c.tVL, c.tW, c.fr);
    const std::string at = std::to_string(c.tVL) + "/" + std::to_string(c.tW) + " F " + std::to_string(c.fr);
    EXPECT_TRUE(r.error.IsEmpty()) << at << ": " << r.error.ToUtf8();
    EXPECT_TRUE(r.canDraw) << at;
    EXPECT_EQ(r.design.tVL, c.entryVL) << at;
    EXPECT_EQ(r.design.tW, c.entryW) << at;
    EXPECT_NEAR(r.design.tRL, c.tRL, 1e-4) << at;
    EXPECT_NEAR(r.design.primaryFlow, c.primaryFlow, 1e-3) << at;
    EXPECT_NEAR(r.design.curveFlow, c.curveFlow, 1e-6) << at;
  }
}

TEST_F(DesignCheckTest, SummaryPressureLossesWorkedByHand) {
  // Vm = 12 * 60 / 1000 = 0.72 m³/h. TW: 50 + 30 + (0.72/2.0)² 1000 + (0.72/1.5)² 1000
  // + (0.72/2.5)² 100 (water meter) = 448.2944 mbar. HZ: max(100, (0.72/1.25)² 1000) = 331.776 mbar.
  const tDesignResult r = Check({0, 0}, 60, 50, 12);
  EXPECT_NEAR(r.pressureLossTw, 448.2944, 1e-6);
  EXPECT_NEAR(r.pressureLossHz, 331.776, 1e-6);
  EXPECT_EQ(r.heaterPower, 0);
  EXPECT_EQ(r.summary, CString(L"VL/RL-Temp.\t60/29 °C\r\nDruckverlust-TW\t448 mbar\r\nDruckverlust-HZ\t332 mbar\r\n"
                               L"Schaltung\t\tVorrang/Parallel"));
  EXPECT_EQ(r.status, r.summary);
  EXPECT_TRUE(r.showHeatMeter);
  EXPECT_TRUE(r.showWaterMeter);
  EXPECT_TRUE(r.fbhEnabled);
  EXPECT_EQ(hz.tempMin, 25);
  EXPECT_EQ(hz.tempMax, 50);
  EXPECT_EQ(r.fbhText, CString(L"VL/RL-Temp. 35/28 °C\r\nFBH-Kreise: 4 Stück"));
}

TEST_F(DesignCheckTest, BoosterHeaterCoversHotWaterAboveEveryEntry) {
  // 65 °C asked, no entry reaches it: the hottest entry of the 60 group (55 °C) with the heater.
  // F = 8: P = 10 K * c(65) 4185.5 * 8 / 60000 = 5.5807 kW < 6 kW. Segment (5, 10), t = 0.6.
  tDesignResult r = Check({0, 0}, 60, 65, 8);
  EXPECT_TRUE(r.error.IsEmpty()) << r.error.ToUtf8();
  EXPECT_NEAR(r.heaterPower, 5.580667, 1e-5);
  EXPECT_NEAR(r.design.tRL, 26.8, 1e-4);
  EXPECT_NEAR(r.design.primaryFlow, 320, 1e-3);
  // Vm = 0.48: TW 80 + 57.6 + 102.4 + 3.6864; HZ max(100, 147.456).
  EXPECT_NEAR(r.pressureLossTw, 243.6864, 1e-6);
  EXPECT_NEAR(r.pressureLossHz, 147.456, 1e-6);
  EXPECT_EQ(r.summary.Left(r.summary.Find(L"\r\n")), CString(L"VL/RL-Temp.\t60/27 °C, Heizstab 6 kW"));
  // F = 12: P = 8.371 kW above the heater's 6000 W.
  r = Check({0, 0}, 60, 65, 12);
  EXPECT_EQ(r.error, CString(L"Die maximale elektrische Leistung des Zusatzheizstabs reicht nicht aus. Erforderlich "
                             L"ist 8.4kW."));
  EXPECT_FALSE(r.canDraw);
  // Station B has no heater: the same request cannot be met.
  r = Check({0, 1}, 60, 65, 8);
  EXPECT_EQ(r.error, CString(L"Das gewählte Gerät kann für die angegebenen Temperaturen nicht ausgelegt werden."));
}

TEST_F(DesignCheckTest, FindingsThatKeepDrawingDisabled) {
  struct Case {
    std::initializer_list<int> path;
    double tVL, tW, fr;
    int nFBH;
    double fbhVL;
    const wchar_t* error;
  } cases[] = {
      {{0, 0}, 50, 50, 12, 4, 35, L"Das gewählte Gerät kann für die angegebenen Temperaturen nicht ausgelegt werden."},
      {{0, 0}, 75, 50, 12, 4, 35, L"Die Vorlauftemperatur reicht nicht aus. Der größtmögliche Wert beträgt 70 °C."},
      {{0, 0},
       60,
       50,
       20.01,
       4,
       35,
       L"Die Zapfrate von 20.01 l/min ist zu groß. Der größtmögliche Wert des gewählten Wärmetauschers beträgt 20.00 "
       L"l/min. Verringern Sie die Zapfrate oder wählen Sie einen größeren Wärmetauscher."},
      {{0, 0}, 60, 50, 4, 4, 35, L"Der Volumenstrom ist zu klein. Der kleinstmögliche Wert beträgt 5.00 l/min."},
      {{0, 0},
       64,
       60,
       16,
       4,
       35,
       L"Die Zapfrate von 16.00 l/min ist zu groß. Der größtmögliche Wert des gewählten Geräts beträgt 15.00 l/min "
       L"bei 60.0 °C. Verringern Sie die Zapfrate oder wählen Sie ein größeres Gerät."},
      {{0, 0},
       60,
       50,
       12,
       0,
       35,
       L"Die gewählte Station enthält einen Fußbodenheizungs-Verteiler. Bei Bedarf bitte Anzahl der FBH-Kreise "
       L"festlegen."},
      {{0, 0}, 60, 50, 12, 7, 35, L"Die gewählte Station kann maximal 6 Heizkreise am Verteiler aufnehmen."},
      {{0, 0}, 60, 50, 12, 4, 55, L"VL/RL-Temp. 55/28 °C"},
      {{0, 1},
       60,
       50,
       12,
       2,
       35,
       L"Die gewählte Station enthält keinen FBH-Verteiler. Bitte Anzahl der FBH-Kreise auf 0 setzen."},
      {{2}, 60, 50, 12, 0, 35, L"Heat exchanger dataset is not available!"},
  };
  for (const Case& c : cases) {
    hz.nFBH = c.nFBH;
    hz.tVL = c.fbhVL;
    const tDesignResult r = Check(c.path, c.tVL, c.tW, c.fr);
    EXPECT_EQ(r.error, CString(c.error)) << CStringA(c.error).GetString();
    EXPECT_EQ(r.status, CString(L"Fehler: ") + c.error);
    EXPECT_FALSE(r.canDraw) << CStringA(c.error).GetString();
  }
}

TEST_F(DesignCheckTest, ExternalManifoldNoteAndFreshWaterStation) {
  hz.nFBH = 0;
  tDesignResult r = Check({0, 1}, 60, 50, 12);
  EXPECT_TRUE(r.error.IsEmpty()) << r.error.ToUtf8();
  EXPECT_TRUE(r.canDraw);
  EXPECT_EQ(r.fbhText, CString(L"VL/RL-Temp. 35/28 °C"));
  EXPECT_EQ(r.status, r.note);
  EXPECT_EQ(r.note.Left(44), CString(L"An diese Wohnungsstation kann ein externer F"));
  EXPECT_FALSE(r.showHeatMeter);
  // The fresh-water station has no heating side.
  r = Check({1}, 60, 50, 12);
  EXPECT_FALSE(r.fbhEnabled);
  EXPECT_TRUE(r.fbhText.IsEmpty());
  EXPECT_TRUE(r.canDraw);
  EXPECT_NE(r.summary.Find(L"Schaltung\t\tParallel"), -1) << r.summary.ToUtf8();
}

TEST_F(DesignCheckTest, MissingCharacteristicTableIsReported) {
  WoSt::tCatalog* v1 = Load(L"WOSTV1");
  ASSERT_TRUE(v1);
  WoSt::tStation s1;
  ASSERT_TRUE(WoSt::BuildStation(s1, *v1, *Child(v1->root, {0})));
  CScriptedDriver script;
  script.Answer(IDOK, L"Tabelle Ansatz_Kennlinien.WT_NONE fehlt!");
  CUserInteractionDriverScope use(script);
  const tDesignResult r = WoSt::CheckStation(v1, s1, WoSt::tReqTw(), hz, heat, water);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_FALSE(r.canDraw);
  EXPECT_TRUE(r.status.IsEmpty());
  // No catalogue or an invalid station: nothing is checked.
  EXPECT_FALSE(WoSt::CheckStation(nullptr, s1, WoSt::tReqTw(), hz, heat, water).checked);
  WoSt::tStation invalid;
  EXPECT_FALSE(WoSt::CheckStation(v1, invalid, WoSt::tReqTw(), hz, heat, water).checked);
}

}  // namespace
