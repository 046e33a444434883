// The installation steps of the calculation driver on small hand-built networks: a failed sizing
// pass skips the checks and leaves the installation unsized; sizes fixed so that the cross-section
// narrows in the direction of flow are reported, a pressure line in between does not reset that;
// a fixture without values is reported.
#include <gtest/gtest.h>

#include "DrainHostFixture.h"
#include "SizingNetwork.h"
#include "drainnet/DrainageDriver.h"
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
