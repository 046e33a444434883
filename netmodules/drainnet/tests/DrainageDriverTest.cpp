// The installation steps of the calculation driver on small hand-built networks: a failed sizing
// pass skips the checks and leaves the installation unsized; sizes fixed so that the cross-section
// narrows in the direction of flow are reported, a pressure line in between does not reset that;
// a fixture without values is reported.
#include <gtest/gtest.h>

#include "DrainHostFixture.h"
#include "SiphonicRoof.h"
#include "SizingNetwork.h"
#include "drainnet/AwVocabulary.h"
#include "drainnet/DrainageDriver.h"
#include "drainnet/GravityDesign.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

// A pipe type outside the rule table ends the passes with "Fehler": no check runs (no
// "Hinweis" about the missing ventilation, which the installation check would give).
TEST(DrainDriver, FailedPassSkipsTheChecks) {
  AwConfigScope settings;
  CurrentReportsScope reports;
  SizingNet net;
  vxNetTeilstrecke* odd = net.section(6, AW_MED_SCHMUTZ, 1.0);
  net.parts.push_back(std::make_unique<DischargePoint>());
  vxNetFliessweg* path = net.path({odd});
  path->setStartBauteil(net.parts.back().get());
  EXPECT_FALSE(DimensionGravityAnlage(net.installation));
  EXPECT_EQ(reports.count(L"Fehler"), 1);
  EXPECT_EQ(reports.count(L"Hinweis"), 0);
  // The check alone: a fixture start without any vent section, and without DU.
  CheckAnlage(net.installation);
  EXPECT_EQ(reports.count(L"Hinweis"), 1);
  EXPECT_EQ(reports.count(L"Fehlende Berechnungswerte"), 1);
}

// Outlet first: a DN 70 fixed by hand below a DN 100 narrows the flow (reported on the DN 70
// section, with its size); a pressure line between them keeps the test running; a free DN 70
// below a DN 100 is the sizing's own business and is not reported.
TEST(DrainDriver, FixedSizesThatNarrowTheFlow) {
  AwConfigScope settings;
  struct Case {
    const char* what;
    bool fixed, pressureBetween;
    int reports;
  };
  for (const Case& c : {Case{"fixed", true, false, 1}, Case{"fixed, pressure line between", true, true, 1},
                        Case{"free", false, false, 0}}) {
    CurrentReportsScope reports;
    SizingNet net;
    vxNetTeilstrecke* down = net.sized(4, AW_MED_SCHMUTZ, 70);
    if (c.fixed) down->setFixedNennweite(70, false);
    vxNetTeilstrecke* pressure = net.sized(4, AW_MED_SCHMUTZ | AW_MED_DRUCKLEITUNG, 100);
    vxNetTeilstrecke* up = net.sized(4, AW_MED_SCHMUTZ, 100);
    if (c.pressureBetween)
      net.path({down, pressure, up});
    else
      net.path({down, up});
    CheckAnlage(net.installation);
    EXPECT_EQ(reports.count(L"Fehlerhafte Dimensionierung"), c.reports) << c.what;
    if (c.reports) {
      EXPECT_NE(reports.reports[0]->text.Find(L"DN 70 festgesetzte"), -1) << c.what;
    }
  }
}

namespace {

CString Lines(vxNetAnlage& installation) {
  CString text;
  for (INT_PTR i = 0; i < installation.getSummaryLines().GetSize(); ++i) text += installation.getSummaryLines()[i];
  return text;
}

}  // namespace

// The gravity summary: counts by medium (a mixed flow path counts as rain and as waste and is the
// longest of both), the first of two equally long paths stays the longest, the kind-9 valve is
// listed under kind 7's name, and ranges that no section gave show "-".
TEST(DrainDriver, GravitySummary) {
  AwConfigScope settings;
  {
    SizingNet net;
    vxNetTeilstrecke* ground = net.sized(5, AW_MED_SCHMUTZ | AW_MED_REGEN, 125, 0.0, 6.0);
    ground->getTsDaten().slope = 0.008f;
    vxNetTeilstrecke* foul = net.sized(4, AW_MED_SCHMUTZ, 100, 0.0, 2.0, 1.0);
    foul->getTsDaten().slope = 0.01f;
    vxNetTeilstrecke* mixed = net.sized(4, AW_MED_SCHMUTZ | AW_MED_REGEN, 100, 0.0, 3.0);
    net.path({ground, mixed});  // 9 m, mixed
    net.path({ground, foul});   // 8 m, waste
    vxNetTeilstrecke* valve = net.vent(4, 9, 50);
    net.ventPath({valve});
    net.installation->collectVentTeilstrecken();
    net.installation->buildFreispiegelSummary();
    const auto& st = net.installation->getFreispiegelStatistik();
    EXPECT_EQ(st.wastePaths, 2);
    EXPECT_EQ(st.rainPaths, 1);
    EXPECT_EQ(st.longestWaste, net.installation->getFliesswege()[0]);
    EXPECT_EQ(st.longestRain, net.installation->getFliesswege()[0]);
    EXPECT_FLOAT_EQ(st.longestWasteLength, 9.0f);
    EXPECT_EQ(st.mixedSections, 2);
    EXPECT_EQ(st.wasteSections, 1);
    EXPECT_EQ(st.minDn, 100);
    EXPECT_EQ(st.maxDn, 125);
    EXPECT_FLOAT_EQ(st.length, 11.0f);
    EXPECT_FLOAT_EQ(st.height, 1.0f);
    const CString text = Lines(*net.installation);
    EXPECT_NE(text.Find(L"- Abwasser von DN 100 bis DN 125\r\n"), -1) << text.GetString();
    EXPECT_NE(text.Find(L"- Von 0.8 cm/m bis 1.0 cm/m\r\n- Entspricht 1:125 bis 1:100\r\n"), -1) << text.GetString();
    EXPECT_NE(text.Find(L" - " + GetLueftungsartName(7) + L"\r\n"), -1) << text.GetString();
    EXPECT_NE(text.Find(L"- Lüftung  von DN 50 bis DN 50\r\n"), -1) << text.GetString();
  }
  {
    // Two equal paths, no sizes and no slopes.
    SizingNet net;
    vxNetTeilstrecke* a = net.section(4, AW_MED_SCHMUTZ, 0.0, 2.0);
    vxNetTeilstrecke* b = net.section(4, AW_MED_SCHMUTZ, 0.0, 2.0);
    net.path({a});
    net.path({b});
    net.installation->buildFreispiegelSummary();
    EXPECT_EQ(net.installation->getFreispiegelStatistik().longestWaste, net.installation->getFliesswege()[0]);
    const CString text = Lines(*net.installation);
    EXPECT_NE(text.Find(L"- Abwasser von DN - bis DN -\r\n"), -1) << text.GetString();
    EXPECT_NE(text.Find(L"- Von - cm/m bis - cm/m\r\n- Entspricht 1:- bis 1:-\r\n"), -1) << text.GetString();
    EXPECT_EQ(text.Find(L"Lüftung"), -1) << text.GetString();
  }
}

// Drawn slopes counted and no least slope set in: a foul collecting pipe drawn level carries
// nothing at any size, so its installation is not sized (it was counted as sized, with the size
// report as an error beside it). Drawn falling 40 mm over its 2 m (0.04 / √(2² − 0.04²) =
// 0.020004 over the horizontal run), ΣDU 4.0 give Qww = 0.5 · √4.0 = 1.0 l/s, which DN 50 (di
// 50 mm) carries: by Prandtl-Colebrook (kb 1 mm, ν 1.31e-6 m²/s) 1.034 l/s at h/d 0.7.
TEST(DrainDriver, CollectingPipeWithoutSlope) {
  AwConfigScope settings;
  settings.config.gefIgnor = 0;
  settings.config.setGefMin = 0;
  struct Case {
    double fall;
    bool sized;
  };
  for (const Case& c : {Case{0.0, false}, Case{0.04, true}}) {
    SCOPED_TRACE(c.fall);
    CurrentReportsScope reports;
    SizingNet net;
    vxNetTeilstrecke* s = net.section(4, AW_MED_SCHMUTZ, 0.0, 2.0, c.fall);
    s->getTsDaten().du = 4.0f;
    net.path({s});
    ResetAnlageResults(net.installation);
    CalculateDrainageAnlage(net.installation);
    EXPECT_EQ(IsAnlageDimensioned(net.installation), c.sized);
    EXPECT_EQ(reports.count(L"Fehlerhafte Dimensionierung"), c.sized ? 0 : 1);
    if (c.sized) {
      EXPECT_EQ(s->getNennweite(), 50);
      EXPECT_NEAR(s->getGefaelle(), 0.020004, 1e-6);
      EXPECT_NEAR(s->getTsDaten().qCombined, 1.0, 1e-6);
    }
    ResetAnlageResults(net.installation);
  }
}

// The gravity pipe behind a siphonic system: its flow path starts at the transition to partial
// filling, which the siphonic calculation (run after the network's loads were gathered) leaves
// with the system's 8.0 l/s. The rain-water collecting pipe carries them at 0.5 cm/m: di 100 mm
// takes 3.29 l/s and di 125 mm 5.97 l/s at h/d 0.7, di 150 mm 9.70 l/s, so DN 150 (h/d 0.611);
// before, it was sized for 0 l/s at the rain-water least DN 100.
TEST(DrainDriver, GravityPipeBehindASiphonicSystem) {
  AwConfigScope settings;
  CurrentReportsScope reports;
  SizingNet net;
  vxNetTeilstrecke* s = net.section(4, AW_MED_REGEN, 0.0, 1.0);
  net.parts.push_back(std::make_unique<SiphonicTransition>(1.5));
  vxNetBauteil* transition = net.parts.back().get();
  s->addBauteil(transition);
  net.path({s})->setStartBauteil(transition);
  transition->getTsDaten().qr = 8.0f;
  ResetAnlageResults(net.installation);
  CalculateDrainageAnlage(net.installation);
  EXPECT_TRUE(IsAnlageDimensioned(net.installation));
  EXPECT_NEAR(s->getTsDaten().qr, 8.0, 1e-6);
  EXPECT_EQ(s->getNennweite(), 150);
  EXPECT_NEAR(s->getGefaelle(), 0.005, 1e-7);
  EXPECT_NEAR(GetFuellungsgradAmDurchfluss(s), 0.611, 0.001);
  ResetAnlageResults(net.installation);
}
