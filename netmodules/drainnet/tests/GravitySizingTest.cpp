// Sizing gravity drainage sections on small hand-built networks: the design limits by standard,
// pipe type and medium, the capacity sizing of collecting and ground pipes, stacks by the tables,
// the rain-water stack, the size assignment with its reports, and the passes in flow order with
// their failures; against values worked by hand (GravityHydraulicsTest.cpp holds the formulas).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

#include "DrainHostFixture.h"
#include "SizingNetwork.h"
#include "PipeTab/DimTab.h"
#include "corebase/StringFormat.h"
#include "drainnet/AWFormteil.h"
#include "drainnet/GravityChecks.h"
#include "drainnet/GravityDesign.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// A branch fitting that takes any size (its pipe system is not the test's concern).
class TestBranch : public Abzweig {
 public:
  TestBranch() : Abzweig(CString()) {}
  int16_t setDimension(int16_t dn) override { return dn; }
  int16_t assignDimension() override { return kDimNoTable; }
};

const vxReportUtilReport* FindReport(const vxReportUtil& reports, const CString& title) {
  for (INT_PTR i = 0; i < reports.GetSize(); ++i)
    if (reports[i]->title.Find(title) >= 0) return reports[i];
  return nullptr;
}

// The report's text with its line breaks as "\n" (the list writes "\r\n" outside host kind 1).
CString PlainText(CString text) {
  text.Replace(L"\r", L"");
  return text;
}

}  // namespace

// Least slope, effective slope and filling by standard, pipe type and medium.
TEST(DrainGravityLimits, SlopesAndFillings) {
  AwConfigScope settings;
  C12056Config& cfg = settings.config;
  SizingNet net;
  struct Case {
    const char* what;
    int standard, type, medium, dn;
    bool vented;
    double norm, fill;
  };
  for (const Case& c : {
           Case{"stack foul", 0, 3, AW_MED_SCHMUTZ, 100, true, 0.0, 0.0},
           Case{"stack foul EN", 1, 3, AW_MED_SCHMUTZ, 100, true, 0.0, 0.0},
           Case{"rain stack", 0, 3, AW_MED_REGEN, 100, false, 0.0, 0.33},
           Case{"DIN foul ground pipe DN 150", 0, 5, AW_MED_SCHMUTZ, 150, false, 1.0 / 150, 0.7},
           Case{"DIN rain ground pipe", 0, 5, AW_MED_REGEN, 150, false, 0.005, 0.7},
           Case{"DIN mixed collecting pipe", 0, 4, AW_MED_MISCH, 125, false, 1.0 / 125, 0.7},
           Case{"EN collecting pipe", 1, 4, AW_MED_SCHMUTZ, 125, false, 0.0, 0.7},
           Case{"DIN vented single", 0, 1, AW_MED_SCHMUTZ, 50, true, 0.005, 0.5},
           Case{"DIN unvented single", 0, 1, AW_MED_SCHMUTZ, 50, false, 0.01, 0.5},
           Case{"DIN rain collective", 0, 2, AW_MED_REGEN, 100, false, 0.005, 0.7},
           Case{"ÖNORM rain single DN 250", 2, 1, AW_MED_REGEN, 250, false, 0.008, 0.7},
           Case{"ÖNORM rain collecting pipe", 2, 4, AW_MED_REGEN, 150, false, 0.01, 0.8},
           Case{"SP rain", 3, 4, AW_MED_REGEN, 150, false, 0.005, 0.7},
           Case{"SP foul", 3, 4, AW_MED_SCHMUTZ, 125, false, 1.0 / 125, 0.7},
       }) {
    cfg.verfahren = c.standard;
    vxNetTeilstrecke* s = net.section(c.type, c.medium, 1.0);
    vxNetTeilstrecke vent;
    if (c.vented) s->setLueftungsLink(&vent);
    EXPECT_NEAR(GetNormMindestgefaelle(s, c.dn), c.norm, 1e-12) << c.what;
    EXPECT_NEAR(GetMaxFuellungsgrad(s), c.fill, 1e-9) << c.what;
    EXPECT_NEAR(s->getTsDaten().fillingDegree, c.fill, 1e-6) << c.what;
    s->setLueftungsLink(nullptr);
  }
  cfg.verfahren = 0;
  // DIN foul ground pipe DN 150: 1/150; with 1:DN allowed and 2 cm/m configured the larger of
  // 1/150 and min(0.02, 1/150).
  vxNetTeilstrecke* ground = net.section(5, AW_MED_SCHMUTZ, 1.0);
  ground->getTsDaten().dn = 150;
  cfg.gefMinGrund = 2.0;
  cfg.gef1DnErlaubt = 1;
  EXPECT_NEAR(GetMindestgefaelle(ground), 1.0 / 150, 1e-12);
  cfg.gef1DnErlaubt = 0;
  EXPECT_NEAR(GetMindestgefaelle(ground), 0.02, 1e-12);
  // A stack: slope 0 whatever is drawn, but an edited slope counts.
  cfg.gefIgnor = 0;
  vxNetTeilstrecke* stack = net.section(3, AW_MED_SCHMUTZ, 1.0, 3.0, 2.9);
  EXPECT_EQ(GetMindestgefaelle(stack), 0.0);
  stack->getSettings().slope = 0.02f;
  EXPECT_NEAR(GetMindestgefaelle(stack), 0.02, 1e-7);
  // A drawn slope of 0.3 cm/m (0.03 m over a 10 m run) replaces the 0.5 cm/m minimum unless the
  // minimum is kept.
  vxNetTeilstrecke* collecting = net.section(4, AW_MED_SCHMUTZ, 1.0, std::sqrt(100.0 + 0.03 * 0.03), 0.03);
  collecting->getTsDaten().dn = 100;
  cfg.setGefMin = 0;
  EXPECT_NEAR(GetMindestgefaelle(collecting), 0.003, 1e-9);
  cfg.setGefMin = 1;
  EXPECT_NEAR(GetMindestgefaelle(collecting), 0.005, 1e-12);
  cfg.gefIgnor = 1;
  // ÖNORM collecting pipe DN 250 with a grease separator upstream: 2/250 = 0.008 is raised to 0.02.
  cfg.verfahren = 2;
  vxNetTeilstrecke* below = net.section(4, AW_MED_SCHMUTZ, 1.0);
  vxNetTeilstrecke* separator = net.section(4, AW_MED_SCHMUTZ, 1.0);
  AwBauteilFrame grease(CString(), AW_APPARAT);
  grease.setSubType(AW_APP_FETTABSCHEIDER);
  separator->addBauteil(&grease);
  below->addUpstream(separator);
  EXPECT_NEAR(GetNormMindestgefaelle(below, 250), 0.02, 1e-12);
  EXPECT_NEAR(GetNormMindestgefaelle(net.section(4, AW_MED_SCHMUTZ, 1.0), 250), 0.008, 1e-12);
  // Velocities under DIN: foul ground pipe 0.7 to 2.5 m/s; pressure lines 0.7 to 2.3.
  cfg.verfahren = 0;
  EXPECT_EQ(GetMinFliessgeschwindigkeit(ground), 0.7);
  EXPECT_EQ(GetMaxFliessgeschwindigkeit(ground), 2.5);
  vxNetTeilstrecke* pressure = net.section(4, AW_MED_SCHMUTZ | AW_MED_DRUCKLEITUNG, 1.0);
  EXPECT_EQ(GetMinFliessgeschwindigkeit(pressure), 0.7);
  EXPECT_EQ(GetMaxFliessgeschwindigkeit(pressure), 2.3);
  EXPECT_EQ(GetMinFliessgeschwindigkeit(net.section(4, AW_MED_REGEN, 1.0)), 0.0);
}

// Foul-water Grundleitung under DIN 1986-100 (least slope 1/DN, h/d 0.7): DN 100 at 1 % carries
// 4.673 l/s at 0.796 m/s, so 2.345 l/s stay DN 100; 4.690 l/s go to DN 125 (1/125 = 0.8 %:
// 7.573 l/s, 0.825 m/s). The rain-water Sammelleitung of a 240 m² roof (5.76 l/s, least slope
// 0.5 %, h/d 0.7): di 100 carries 3.288 l/s, di 125 5.968 l/s at 0.650 m/s.
TEST(DrainGravitySizing, CollectingPipesByCapacity) {
  AwConfigScope settings;
  CurrentReportsScope reports;
  struct Case {
    int type, medium;
    double flow;
    int dn;
    double slope, fill, velocity;
  };
  // The foul-water cases start at DN 100 (the size from upstream).
  for (const Case& c :
       {Case{5, AW_MED_SCHMUTZ, 2.345, 100, 0.01, 0.7, 0.796}, Case{5, AW_MED_SCHMUTZ, 4.690, 125, 0.008, 0.7, 0.825},
        Case{4, AW_MED_REGEN, 5.76, 125, 0.005, 0.7, 0.650}, Case{4, AW_MED_REGEN, 3.2, 100, 0.005, 0.7, 0.560}}) {
    SizingNet net;
    vxNetTeilstrecke* s = net.section(c.type, c.medium, c.flow);
    s->getTsDaten().minDn = 100;
    net.path({s});
    EXPECT_TRUE(DimensionGravitySections(net.installation)) << c.flow;
    EXPECT_EQ(s->getNennweite(), c.dn) << c.flow;
    EXPECT_NEAR(s->getGefaelle(), c.slope, 1e-7) << c.flow;
    EXPECT_NEAR(s->getTsDaten().fillingDegree, c.fill, 1e-6) << c.flow;
    EXPECT_NEAR(s->getTsDaten().velocity, c.velocity, 0.0006) << c.flow;
  }
  EXPECT_EQ(reports.reports.GetSize(), 0);
}

// A flow that no size of the system carries: the sizes are tried up to the largest, which is
// reported; the passes still end (the rule has assigned a size).
TEST(DrainGravitySizing, FlowBeyondEverySize) {
  AwConfigScope settings;
  CurrentReportsScope reports;
  SizingNet net;
  vxNetTeilstrecke* s = net.section(5, AW_MED_SCHMUTZ, 100.0);
  net.path({s});
  EXPECT_TRUE(DimensionGravitySections(net.installation));
  EXPECT_EQ(s->getNennweite(), 150);
  EXPECT_EQ(reports.count(L"Fehlerhafte Dimensionierung"), 1);
}

// Foul-water stacks under DIN 1986-100 by Table 8 (four flats, 6-l WCs: Qtot 2.345 → 81, which the
// system gives as DN 90; swept entries → 75, DN 80; 9-l WCs → 96, DN 100); a stack carries no
// slope; a mixed stack is never below 100; 16.06 l/s are beyond the table and reported.
TEST(DrainGravitySizing, StacksByTheTable) {
  AwConfigScope settings;
  CurrentReportsScope reports;
  struct Case {
    int medium;
    double qtot, flush;
    int radius, dn;
  };
  for (const Case& c :
       {Case{AW_MED_SCHMUTZ, 0.5 * std::sqrt(22.0), 6.0, 0, 90},
        Case{AW_MED_SCHMUTZ, 0.5 * std::sqrt(22.0), 6.0, 1, 80},
        Case{AW_MED_SCHMUTZ, 0.5 * std::sqrt(24.0), 9.0, 0, 100}, Case{AW_MED_MISCH, 0.5, 6.0, 0, 100}}) {
    SizingNet net;
    vxNetTeilstrecke* s = net.section(3, c.medium, c.qtot, 3.0, 3.0);
    TestBranch branch;
    branch.setInnenradius(static_cast<int16_t>(c.radius));
    s->addBauteil(&branch);
    vxNetTeilstrecke vent;
    s->setLueftungsLink(&vent);
    s->getTsDaten().wcs = 4;
    s->getTsDaten().flushVolume = static_cast<float>(c.flush);
    net.path({s});
    EXPECT_TRUE(DimensionGravitySections(net.installation));
    EXPECT_EQ(s->getNennweite(), c.dn) << c.qtot << " " << c.radius;
    EXPECT_EQ(s->getTsDaten().slope, FLT_MAX);
  }
  EXPECT_EQ(reports.reports.GetSize(), 0);
  SizingNet net;
  vxNetTeilstrecke* s = net.section(3, AW_MED_SCHMUTZ, 16.06, 3.0, 3.0);
  net.path({s});
  DimensionGravitySections(net.installation);
  const vxReportUtilReport* r = FindReport(reports.reports, L"Überschreitung des zulässigen Gesamtvolumenstroms");
  ASSERT_NE(r, nullptr);
  EXPECT_GE(PlainText(r->text).Find(L"Ein Qtot von 16.1l/s überschreitet die Anwendungsgrenze von 16.0l/s."), 0);
  EXPECT_GE(PlainText(r->text).Find(L"(DIN 1986-100:2016, Tabelle 8)"), 0);
  EXPECT_EQ(s->getNennweite(), 150);  // 207 is above the system: its largest size, reported
  EXPECT_EQ(reports.count(L"Fehlerhafte Dimensionierung"), 1);
}

// Branch fittings with and without swept entry up a stack: both found and reported once.
TEST(DrainGravitySizing, MixedBranchFittingsOnAStack) {
  AwConfigScope settings;
  CurrentReportsScope reports;
  SizingNet net;
  vxNetTeilstrecke* lower = net.section(3, AW_MED_SCHMUTZ, 1.0, 3.0, 3.0);
  vxNetTeilstrecke* upper = net.section(3, AW_MED_SCHMUTZ, 1.0, 3.0, 3.0);
  lower->addUpstream(upper);
  Abzweig swept{CString()}, plain{CString()};
  swept.setInnenradius(1);
  lower->addBauteil(&plain);
  upper->addBauteil(&swept);
  bool with = false, without = false;
  FindAbzweigInnenradien(upper, with, without);
  EXPECT_TRUE(with);
  EXPECT_FALSE(without);
  EXPECT_EQ(reports.reports.GetSize(), 0);
  FindAbzweigInnenradien(lower, with, without);
  EXPECT_TRUE(with && without);
  EXPECT_EQ(reports.count(L"Fehlende Bauteilgeometrieangaben"), 1);
}

// Rain-water stacks by Wyly-Eaton at f 0.33: 5.76 l/s need 79.2 mm (DN 80), 10 l/s 97.5 mm
// (DN 100); a fixed DN 80 for 10 l/s is reported with the numbers.
TEST(DrainGravitySizing, RainStackByWylyEaton) {
  AwConfigScope settings;
  CurrentReportsScope reports;
  for (const auto& [flow, dn] : {std::pair{5.76, 80}, std::pair{10.0, 100}}) {
    SizingNet net;
    vxNetTeilstrecke* s = net.section(3, AW_MED_REGEN, flow, 3.0, 3.0);
    net.path({s});
    EXPECT_TRUE(DimensionGravitySections(net.installation));
    EXPECT_EQ(s->getNennweite(), dn) << flow;
  }
  EXPECT_EQ(reports.reports.GetSize(), 0);
  SizingNet net;
  vxNetTeilstrecke* s = net.section(3, AW_MED_REGEN, 10.0, 3.0, 3.0);
  s->setFixedNennweite(80, false);
  net.path({s});
  EXPECT_TRUE(DimensionGravitySections(net.installation));
  EXPECT_EQ(s->getNennweite(), 80);
  const vxReportUtilReport* r = FindReport(reports.reports, L"Zu geringer Innendurchmesser");
  ASSERT_NE(r, nullptr);
  EXPECT_GE(PlainText(r->text).Find(L"Der Rohrinnendurchmesser von 80.0mm reicht nicht aus."), 0);
  EXPECT_GE(PlainText(r->text).Find(L"Füllgrad von 33% wird für den ermittelten Regenwasserabfluss von 10.0l/s ein "
                                    L"Innendurchmesser von mindestens 97.5mm"),
            0);
}

// Size assignment: a fixed size equal to the request passes silently; below it, the report; an
// upper limit DN 100 for a request of 125 sets 125 first, reports 100, the number and 125, ends
// at 100 and answers false.
TEST(DrainGravitySizing, AssignmentLimits) {
  AwConfigScope settings;
  CurrentReportsScope reports;
  SizingNet net;
  vxNetTeilstrecke* fixed = net.section(4, AW_MED_SCHMUTZ, 1.0);
  fixed->setFixedNennweite(100, false);
  EXPECT_TRUE(AssignSectionNennweite(fixed, 100, false));
  EXPECT_EQ(reports.reports.GetSize(), 0);
  EXPECT_FALSE(AssignSectionNennweite(fixed, 125, false));
  const vxReportUtilReport* r = FindReport(reports.reports, L"Ungeeignete Rohrsystemeinstellung");
  ASSERT_NE(r, nullptr);
  EXPECT_GE(PlainText(r->text).Find(L"Die vorgegebene Nennweite von DN100"), 0);
  EXPECT_GE(PlainText(r->text).Find(L"beträgt DN125."), 0);
  EXPECT_FALSE(AssignSectionNennweite(fixed, 125, true));  // silent
  EXPECT_EQ(reports.reports.GetSize(), 1);

  vxNetTeilstrecke* limited = net.section(4, AW_MED_SCHMUTZ, 1.0);
  limited->getTsDaten().maxDn = 100;
  EXPECT_FALSE(AssignSectionNennweite(limited, 125, false));
  EXPECT_EQ(limited->getNennweite(), 100);
  ASSERT_EQ(reports.reports.GetSize(), 2);
  const CString text = PlainText(reports.reports[1]->text);
  EXPECT_GE(text.Find(L"Die maximale Nennweite von DN100 der Teilstrecke Nr.2 reicht nicht aus."), 0);
  EXPECT_GE(text.Find(L"Die ermittelte Nennweite beträgt DN125."), 0);
  EXPECT_GE(text.Find(L"Abhilfe2:"), 0);
  // The lower limit raises a request.
  vxNetTeilstrecke* lower = net.section(4, AW_MED_SCHMUTZ, 1.0);
  lower->getTsDaten().minDn = 80;
  EXPECT_TRUE(AssignSectionNennweite(lower, 50, true));
  EXPECT_EQ(lower->getNennweite(), 80);
  // A section of a pipe whose system offers nothing.
  SizingNet small({20});
  vxNetTeilstrecke* bare = small.section(4, AW_MED_SCHMUTZ, 1.0);
  EXPECT_FALSE(AssignSectionNennweite(bare, 100, false));
  EXPECT_EQ(reports.count(L"Fehlerhafte Dimensionierung"), 1);
}

// The passes (the flow order itself: TheDrainageHouseSized below): a pipe type outside the table,
// and a cycle of upstream links, end the passes with "Fehler" once; an installation without flow
// paths is done; a siphonic section upstream is not waited for.
TEST(DrainGravitySizing, PassesThatEndEarly) {
  AwConfigScope settings;
  {
    CurrentReportsScope reports;
    SizingNet net;
    vxNetTeilstrecke* odd = net.section(6, AW_MED_SCHMUTZ, 1.0);
    vxNetTeilstrecke* above = net.section(4, AW_MED_SCHMUTZ, 1.0);
    odd->addUpstream(above);
    net.path({odd, above});
    EXPECT_FALSE(DimensionGravitySections(net.installation));
    EXPECT_EQ(reports.count(L"Fehler"), 1);
    EXPECT_EQ(above->getMark(), 1);  // what could be sized was
  }
  {
    CurrentReportsScope reports;
    SizingNet net;
    vxNetTeilstrecke* a = net.section(4, AW_MED_SCHMUTZ, 1.0);
    vxNetTeilstrecke* b = net.section(4, AW_MED_SCHMUTZ, 1.0);
    a->addUpstream(b);
    b->addUpstream(a);
    net.path({a, b});
    EXPECT_FALSE(DimensionGravitySections(net.installation));
    EXPECT_EQ(reports.count(L"Fehler"), 1);
  }
  {
    CurrentReportsScope reports;
    SizingNet net;
    EXPECT_TRUE(DimensionGravitySections(net.installation));
    vxNetTeilstrecke* below = net.section(4, AW_MED_SCHMUTZ, 1.0);
    vxNetTeilstrecke* siphonic = net.section(4, AW_MED_REGEN | AW_MED_DRUCKENTWAESSERUNG, 1.0);
    below->addUpstream(siphonic);
    net.path({below, siphonic});
    EXPECT_TRUE(DimensionGravitySections(net.installation));
    EXPECT_EQ(below->getMark(), 1);
    EXPECT_EQ(siphonic->getMark(), 0);
    EXPECT_EQ(reports.reports.GetSize(), 0);
  }
}

// Ventilation passes: two main vents on no line are sized at the least vent size, DN 50 of the test
// table (40 asked); a section of kind 0 never counts as done, and the passes end with "Fehler Lüftung".
TEST(DrainGravitySizing, VentPasses) {
  AwConfigScope settings;
  CurrentReportsScope reports;
  SizingNet net;
  vxNetTeilstrecke* main = net.section(4, AW_MED_LUEFTUNG, 0.0);
  vxNetTeilstrecke* main2 = net.section(4, AW_MED_LUEFTUNG, 0.0);
  main->setLueftungsart(1);
  main2->setLueftungsart(1);
  for (vxNetTeilstrecke* s : {main, main2}) {
    vxNetFliessweg* p = net.container.createLuFliessweg();
    p->addTeilstrecke(s);
    s->setFliessweg(p);
    p->setAnlage(net.installation);
    net.installation->addLuFliessweg(p);
  }
  EXPECT_TRUE(DimensionVentSections(net.installation));
  EXPECT_EQ(main->getNennweite(), 50);
  EXPECT_EQ(main2->getNennweite(), 50);
  EXPECT_EQ(reports.reports.GetSize(), 0);
  main2->setLueftungsart(0);
  EXPECT_FALSE(DimensionVentSections(net.installation));
  EXPECT_EQ(reports.count(L"Fehler Lüftung"), 1);
}

namespace {

// A collective connection pipe of length 0 fed by single connection pipes of the given lengths,
// each ending at a fixture, each on its own flow path (numbered 1, 2, …).
struct CollectiveNet {
  SizingNet net;
  vxNetTeilstrecke* pipe = nullptr;
  std::vector<vxNetTeilstrecke*> singles;
  CollectiveNet(std::initializer_list<double> lengths, double sumDu, bool vented, float k) {
    pipe = net.section(2, AW_MED_SCHMUTZ, 0.0, 0.0);
    pipe->getTsDaten().du = static_cast<float>(sumDu);
    pipe->getSettings().buildingType = 12;
    pipe->getSettings().abflusskennzahl = k;
    if (vented) pipe->setLueftungsLink(&vent);
    int number = 0;
    for (const double length : lengths) {
      vxNetTeilstrecke* single = net.section(1, AW_MED_SCHMUTZ, 0.5, length);
      net.parts.push_back(std::make_unique<DischargePoint>());
      single->addBauteil(net.parts.back().get());
      pipe->addUpstream(single);
      net.path({pipe, single})->setNumber(++number);
      singles.push_back(single);
    }
  }
  vxNetTeilstrecke vent;
};

}  // namespace

// DIN 1986-100 collective connection pipes, vented: K 1.0 and ΣDU 6.46 (6.5 at one decimal) pass
// the limit 6.4: the warning with the ΣDU line, sized by capacity; 6.44 goes to the table (100).
// Single connection pipes of 4.04 m (4.0) pass; of 4.06 m the warning names the length and the
// first of two equal lines as decisive. Unvented lines always take the table: K 0.5, ΣDU 9.0, no
// WC: 70.
TEST(DrainGravitySizing, CollectiveConnectionPipes) {
  AwConfigScope settings;
  const auto warning = [](const vxReportUtil& list) { return FindReport(list, L"Dimensionierung der Sammelleitung"); };
  {
    CurrentReportsScope reports;
    CollectiveNet over({1.0}, 6.46, true, 1.0f);
    DimensionSchmutzwasserSammelanschluss(over.pipe);
    const vxReportUtilReport* r = warning(reports.reports);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->kind, 1);
    EXPECT_GE(PlainText(r->text).Find(
                  L"Belüftete Sammelanschlussleitung wird nach Sammelleitungsregeln dimensioniert.\nGrund:\n"
                  L"Die Summe der Anschlusswerte in Höhe von 6.5 l/s überschreitet die Anwendungsgrenze von "
                  L"6.4 l/s.\n"),
              0);
    EXPECT_LT(PlainText(r->text).Find(L"Ausschlaggebend"), 0);
    EXPECT_GT(over.pipe->getTsDaten().fillingDegree, 0.0f);  // by capacity
  }
  {
    CurrentReportsScope reports;
    CollectiveNet within({1.0}, 6.44, true, 1.0f);
    DimensionSchmutzwasserSammelanschluss(within.pipe);
    EXPECT_EQ(reports.reports.GetSize(), 0);
    EXPECT_EQ(within.pipe->getNennweite(), 100);
    EXPECT_EQ(within.pipe->getTsDaten().fillingDegree, 0.0f);  // by the table
  }
  {
    CurrentReportsScope reports;
    CollectiveNet short4({4.04, 4.04}, 2.0, true, 0.5f);
    DimensionSchmutzwasserSammelanschluss(short4.pipe);
    EXPECT_EQ(reports.reports.GetSize(), 0);
    EXPECT_EQ(short4.pipe->getNennweite(), 60);  // 56 of the table: S ≤ 2.0 without WC
    CollectiveNet long4({4.06, 4.06}, 2.0, true, 0.5f);
    DimensionSchmutzwasserSammelanschluss(long4.pipe);
    const vxReportUtilReport* r = warning(reports.reports);
    ASSERT_NE(r, nullptr);
    const CString decisive =
        FormatText(L"Ausschlaggebend: Einzelanschlussleitung Nr.%d (Fließweg Nr.1)\n", long4.singles[0]->getNumber());
    EXPECT_GE(PlainText(r->text).Find(L"Der größte Abstand zwischen einem angeschlossenen Verbraucher und der "
                                      L"Fall-/Sammelleitung überschreitet mit 4.1 m die Anwendungsgrenze von 4.0 m.\n" +
                                      decisive),
              0);
    EXPECT_GE(PlainText(r->text).Find(
                  L"Die Leitungslänge einer angeschlossenen Einzelanschlussleitung überschreitet mit 4.1 m "
                  L"die Anwendungsgrenze von 4.0 m.\n" +
                  decisive),
              0);
    EXPECT_LT(PlainText(r->text).Find(L"Summe der Anschlusswerte"), 0);
  }
  {
    CurrentReportsScope reports;
    CollectiveNet unvented({6.0}, 9.0, false, 0.5f);
    DimensionSchmutzwasserSammelanschluss(unvented.pipe);
    EXPECT_EQ(reports.reports.GetSize(), 0);
    EXPECT_EQ(unvented.pipe->getNennweite(), 70);
    unvented.pipe->getTsDaten().wcs = 1;
    DimensionSchmutzwasserSammelanschluss(unvented.pipe);
    EXPECT_EQ(unvented.pipe->getNennweite(), 80);
  }
}

// A pressure line behind a pump with outlet DN 80 carrying 3.0 l/s runs at 3.0 / 5.0265 = 0.597 m/s
// (< 0.7) and keeps DN 80; without a pump the sizes rise while the velocity stays at 0.7 m/s or
// more: DN 70 (0.780 m/s; DN 80 would give 0.597). Both run full.
TEST(DrainGravitySizing, PressureLine) {
  AwConfigScope settings;
  CurrentReportsScope reports;
  for (const bool pumped : {true, false}) {
    SizingNet net;
    vxNetTeilstrecke* s = net.section(4, AW_MED_SCHMUTZ | AW_MED_DRUCKLEITUNG, 0.0);
    s->getTsDaten().qp = 3.0f;
    AwBauteilFrame pump(CString(), AW_PUMPE);
    for (int i = 0; i < 2; ++i) pump.addAnschluss(new vxNetAnschluss);
    pump.getAnschlussAt(1)->nominalSize = 80;
    if (pumped) s->addBauteil(&pump);
    net.path({s});
    EXPECT_TRUE(DimensionGravitySections(net.installation));
    EXPECT_EQ(s->getNennweite(), pumped ? 80 : 70);
    EXPECT_NEAR(s->getTsDaten().velocity, pumped ? 0.597 : 0.780, 0.0005);
    EXPECT_EQ(s->getTsDaten().fillingDegree, 1.0f);
  }
  EXPECT_EQ(reports.reports.GetSize(), 0);
}

// The ÖNORM step of a single connection pipe (a run falling 0.5 m): DN 50 → 57, DN 70 with ΣDU
// 1.5 stays, ΣDU 2.0 at DN 100 stays, DN 70 with ΣDU 1.0 → 71 (the next size); falling only 0.1 m
// with no bends the size stays.
TEST(DrainGravitySizing, OenormSingleConnectionStep) {
  AwConfigScope settings;
  settings.config.verfahren = 2;
  SizingNet net;
  vxNetTeilstrecke* falling = net.section(1, AW_MED_SCHMUTZ, 1.0, 1.0, 0.5);
  vxNetTeilstrecke* level = net.section(1, AW_MED_SCHMUTZ, 1.0, 1.0, 0.1);
  for (vxNetTeilstrecke* s : {falling, level}) {
    net.parts.push_back(std::make_unique<DischargePoint>());
    s->addBauteil(net.parts.back().get());
    net.path({s});
  }
  struct Case {
    vxNetTeilstrecke* s;
    int dn;
    double sumDu;
    int result;
  };
  for (const Case& c : {Case{falling, 50, 1.0, 57}, Case{falling, 70, 1.5, 70}, Case{falling, 100, 2.0, 100},
                        Case{falling, 70, 1.0, 71}, Case{level, 70, 1.0, 70}})
    EXPECT_EQ(GetOenormEALNennweite(c.s, c.dn, c.sumDu), c.result) << c.dn << " " << c.sumDu;
}

// Stacks under SP 30.13330 (vented PE-LD, a DN 50 branch of 87° at the top): 3.2 l/s → 79 (DN 80),
// 3.3 → 96 (DN 100); 5.3 l/s is beyond Table 6 and reported with the table and the branch.
TEST(DrainGravitySizing, Sp30Stack) {
  AwConfigScope settings;
  settings.config.verfahren = 3;
  CurrentReportsScope reports;
  for (const auto& [q, dn] : {std::pair{3.2, 80}, std::pair{3.3, 100}, std::pair{5.3, 0}}) {
    SizingNet net;
    net.table.m_sRefTab1 = L"RefMaterial_PE_LD";
    vxNetTeilstrecke* stack = net.section(3, AW_MED_SCHMUTZ, q, 3.0, 3.0);
    vxNetTeilstrecke vent;
    stack->setLueftungsLink(&vent);
    vxNetTeilstrecke* floor = net.section(1, AW_MED_SCHMUTZ, 0.5, 1.0);
    floor->getTsDaten().dn = 50;
    TestBranch branch;
    for (int i = 0; i < 3; ++i) branch.addAnschluss(new vxNetAnschluss);
    branch.setConnectedBauteil(1, floor->getBauteile()[0]);
    stack->addBauteil(&branch);
    stack->addUpstream(floor);
    int size = 0, angle = 0;
    EXPECT_TRUE(FindStackBranch(stack, size, angle));
    EXPECT_EQ(size, 50);
    EXPECT_EQ(angle, 87);
    EXPECT_TRUE(DimensionSchmutzwasserFallleitung(stack) || dn == 0);
    if (dn > 0) {
      EXPECT_EQ(stack->getNennweite(), dn) << q;
    }
  }
  const vxReportUtilReport* r = FindReport(reports.reports, L"Überschreitung des zulässigen Gesamtvolumenstroms");
  ASSERT_NE(r, nullptr);
  EXPECT_GE(PlainText(r->text).Find(
                L"Ein Qtot von 5.30 l/s überschreitet die Anwendungsgrenze.(SP 30.13330.2016 Tabelle 6)\nfür "
                L"Abzweigwinkel 87°, Abzweignennweite 50.0."),
            0);
  EXPECT_EQ(reports.reports.GetSize(), 1);
}

// Stack rules: an unvented foul stack is an error; under DIN a vented DN 70 stack with six kitchen
// outlets is warned, DN 100 or EN 12056 not; a mixed stack with 1.0 l/s of rain passes, 1.01 is
// warned.
TEST(DrainGravityRules, Stacks) {
  AwConfigScope settings;
  SizingNet net;
  vxNetTeilstrecke vent;
  struct Case {
    int standard, dn, kitchens;
    bool vented;
    float rain;
    int missingVent, kitchen, rainWarning;
  };
  for (const Case& c : {Case{0, 70, 6, true, 0.0f, 0, 1, 0}, Case{0, 100, 6, true, 0.0f, 0, 0, 0},
                        Case{1, 70, 6, true, 0.0f, 0, 0, 0}, Case{0, 100, 0, false, 0.0f, 1, 0, 0},
                        Case{0, 100, 0, true, 1.0f, 0, 0, 0}, Case{0, 100, 0, true, 1.01f, 0, 0, 1}}) {
    CurrentReportsScope reports;
    settings.config.verfahren = c.standard;
    vxNetTeilstrecke* s = net.section(3, AW_MED_MISCH, 2.0);
    s->getTsDaten().dn = static_cast<int16_t>(c.dn);
    s->getTsDaten().kitchenSinks = static_cast<int16_t>(c.kitchens);
    s->getTsDaten().qr = c.rain;
    if (c.vented) s->setLueftungsLink(&vent);
    CheckMischwasserFallleitung(s);
    EXPECT_EQ(reports.count(L"Fehlende Belüftung Schmutzwasserfallleitung"), c.missingVent) << c.dn;
    EXPECT_EQ(reports.count(L"Unzulässige Bauteilanordnung"), c.kitchen) << c.dn << " " << c.standard;
    EXPECT_EQ(reports.count(L"Zuleitungsmenge von Regenwasser"), c.rainWarning) << c.rain;
  }
}

// Ventilation rules: an air admittance valve on a stack of a single-family house (type 2) passes
// when another stack is vented over the roof, is a warning without it and an error in any other
// building; a vent run DN 100, DN 70 (not fixed), DN 100 reports the DN 70 section with 100.
TEST(DrainGravityRules, Ventilation) {
  AwConfigScope settings;
  struct Case {
    int building;
    bool overRoof;
    int error, warning;
  };
  for (const Case& c : {Case{2, true, 0, 0}, Case{2, false, 0, 1}, Case{1, true, 1, 0}}) {
    CurrentReportsScope reports;
    SizingNet net;
    AwBauteilFrame valve(CString(), AW_BELUEFTUNGSVENTIL), outlet(CString(), AW_ENTLUEFTER);
    const auto ventOn = [&](vxNetBauteil* top) {
      vxNetTeilstrecke* stack = net.section(3, AW_MED_SCHMUTZ, 1.0);
      vxNetTeilstrecke* vent = net.section(4, AW_MED_LUEFTUNG, 0.0);
      vent->addBauteil(top);
      vent->setAnbindung(stack);
      vent->getSettings().buildingType = static_cast<int16_t>(c.building);
      vxNetFliessweg* p = net.container.createLuFliessweg();
      p->addTeilstrecke(vent);
      net.installation->addLuFliessweg(p);
      return vent;
    };
    vxNetTeilstrecke* withValve = ventOn(&valve);
    if (c.overRoof) ventOn(&outlet);
    EXPECT_TRUE(CheckLueftung(net.installation));
    EXPECT_EQ(reports.count(L"Unzulässige Bauteilanordnung Belüftungsventil"), c.error) << c.building;
    EXPECT_EQ(reports.count(L"Andere Bauteilanordnung zulässig"), c.warning) << c.building << " " << c.overRoof;
    if (c.warning) {
      EXPECT_EQ(reports.reports[0]->section, withValve);
    }
  }
  CurrentReportsScope reports;
  SizingNet net;
  vxNetFliessweg* p = net.container.createLuFliessweg();
  std::vector<vxNetTeilstrecke*> run;
  for (const int dn : {100, 70, 100}) {
    vxNetTeilstrecke* s = net.section(4, AW_MED_LUEFTUNG, 0.0);
    s->getTsDaten().dn = static_cast<int16_t>(dn);
    p->addTeilstrecke(s);
    run.push_back(s);
  }
  net.installation->addLuFliessweg(p);
  CheckLueftung(net.installation);
  ASSERT_EQ(reports.reports.GetSize(), 1);
  EXPECT_EQ(reports.reports[0]->section, run[1]);
  EXPECT_GE(PlainText(reports.reports[0]->text).Find(L"lässt keine Nennweite der Größe 100 zu."), 0);
}

namespace {

class SizingBend : public AwBauteilFrame {
 public:
  explicit SizingBend(int angle) : AwBauteilFrame(CString(), AW_BOGEN), m_angle(angle) {}
  int getAngle() const override { return m_angle; }

 private:
  int m_angle;
};

}  // namespace

// The run of a single connection pipe: two single connection pipes of 2.5 m feeding a collective
// connection pipe of 3 m give L1 = 5 m and L = 8 m; the fall height sums the components' height
// differences; three 90° bends give B = 270 (within the unvented DIN limit), a further 15° bend
// set by hand 285. A section without the network end has no run.
TEST(DrainGravityLimits, RunOfASingleConnectionPipe) {
  AwConfigScope settings;
  SizingNet net;
  vxNetTeilstrecke* stack = net.section(3, AW_MED_SCHMUTZ, 1.0, 3.0, 3.0);
  vxNetTeilstrecke* collective = net.section(2, AW_MED_SCHMUTZ, 1.0, 3.0, 0.0);
  vxNetTeilstrecke* middle = net.section(1, AW_MED_SCHMUTZ, 1.0, 2.5, 0.0);
  vxNetTeilstrecke* end = net.section(1, AW_MED_SCHMUTZ, 1.0, 2.5, 0.3);
  SizingBend b1(90), b2(87), b3(88);
  for (SizingBend* b : {&b1, &b2, &b3}) middle->addBauteil(b);
  net.parts.push_back(std::make_unique<DischargePoint>());
  end->addBauteil(net.parts.back().get());
  net.path({stack, collective, middle, end});
  AwAnschlussWerte w = GetAnschlussleitungsWerte(end);
  EXPECT_NEAR(w.singleLength, 5.0, 1e-12);
  EXPECT_NEAR(w.runLength, 8.0, 1e-12);
  EXPECT_NEAR(w.fallHeight, 0.3, 1e-12);
  EXPECT_EQ(w.bends, 270.0);
  const AwAnwendungsgrenzen limits = GetAnwendungsgrenzen(end);
  EXPECT_LE(w.bends, limits.bMax);
  EXPECT_EQ(limits.lMax, 4.0);
  EXPECT_EQ(limits.hMax, 1.0);
  end->getSettings().bends[0] = 1;
  w = GetAnschlussleitungsWerte(end);
  EXPECT_EQ(w.bends, 285.0);
  EXPECT_GT(w.bends, limits.bMax);
  w = GetAnschlussleitungsWerte(middle);
  EXPECT_EQ(w.runLength, 0.0);
  // A vented DIN collective connection pipe takes its ΣDU limit by K (0.5: 16 l/s).
  collective->getSettings().buildingType = 12;
  collective->getSettings().abflusskennzahl = 0.5f;
  EXPECT_EQ(GetAnwendungsgrenzen(collective).q1, 16.0);
}

// A fixed DN 100 that has to carry 20 l/s at h/d 0.7: no slope up to 10 % does (14.8 l/s there),
// so the search ends at the bound and says so; a fixed size with an edited slope keeps both.
TEST(DrainGravitySizing, SlopeThatIsNotFound) {
  AwConfigScope settings;
  CurrentReportsScope reports;
  SizingNet net;
  vxNetTeilstrecke* s = net.section(4, AW_MED_SCHMUTZ, 20.0);
  s->setFixedNennweite(100, false);
  net.path({s});
  EXPECT_TRUE(DimensionGravitySections(net.installation));
  EXPECT_EQ(s->getNennweite(), 100);
  EXPECT_NEAR(s->getGefaelle(), 0.1, 1e-7);
  EXPECT_EQ(reports.count(L"Gefälle nicht ermittelt"), 1);
  s->getSettings().slope = 0.02f;
  EXPECT_TRUE(DimensionGravitySections(net.installation));
  EXPECT_NEAR(s->getGefaelle(), 0.02, 1e-7);
  EXPECT_NEAR(s->getTsDaten().slope, 0.02, 1e-7);
  EXPECT_EQ(reports.count(L"Gefälle nicht ermittelt"), 1);
}

// The drainage house of the capture fixture (drainage_house.dxf), its sections typed as the
// capture will type them, its loads gathered from the discharge points (WC 6 l: DU 2.0; wash
// basin: DU 0.5; K 0.5) and sized under DIN 1986-100 with the test table. Worked by hand:
//   WC pipes (0.95 m, unvented, Qtot 2.0, one 6-l WC): size value 75 → DN 80, slope 1 %;
//   basin pipes (0.85 / 0.75 m, Qtot 0.5): 34 → DN 50, slope 1 %;
//   branches (0.9 m, ΣDU 2.5, one WC, unvented): the DIN table's 80 → DN 80, slope 1 %;
//   stack upper (3.0 m, ΣDU 2.5, Qtot max(0.5 √2.5 = 0.79, 2.0) = 2.0) and lower (1.0 m, ΣDU 5.0,
//   Qtot max(1.118, 2.0) = 2.0, two WCs): 75 of Table 8, raised to the branches' DN 80;
//   ground pipe (3.85 m, Qtot 2.0): DN 80 at 1/80 = 1.25 %, h/d 0.7: 2.880 l/s at 0.766 m/s.
// Then checked as the driver checks it.
TEST(DrainGravitySizing, TheDrainageHouseSized) {
  AwConfigScope settings;
  CurrentReportsScope reports;
  SizingNet net;
  vxNetTeilstrecke* ground = net.section(5, AW_MED_SCHMUTZ, 0.0, 3.85, 0.0);
  vxNetTeilstrecke* lower = net.section(3, AW_MED_SCHMUTZ, 0.0, 1.0, 1.0);
  vxNetTeilstrecke* upper = net.section(3, AW_MED_SCHMUTZ, 0.0, 3.0, 3.0);
  ground->addUpstream(lower);
  lower->addUpstream(upper);
  struct Floor {
    vxNetTeilstrecke *branch, *wc, *basin;
  };
  std::vector<Floor> floors;
  for (const auto& [stack, basinLength] : {std::pair{lower, 0.85}, std::pair{upper, 0.75}}) {
    Floor f{net.section(2, AW_MED_SCHMUTZ, 0.0, 0.9), net.section(1, AW_MED_SCHMUTZ, 0.0, 0.95),
            net.section(1, AW_MED_SCHMUTZ, 0.0, basinLength)};
    for (const auto& [pipe, du, wcs] : {std::tuple{f.wc, 2.0f, 1}, std::tuple{f.basin, 0.5f, 0}}) {
      net.parts.push_back(std::make_unique<DischargePoint>());
      CTsDaten& d = net.parts.back()->getTsDaten();
      d.du = du;
      d.wcs = static_cast<int16_t>(wcs);
      d.flushVolume = wcs ? 6.0f : 0.0f;
      pipe->addBauteil(net.parts.back().get());
      f.branch->addUpstream(pipe);
    }
    stack->addUpstream(f.branch);
    const std::vector<vxNetTeilstrecke*> down =
        stack == lower ? std::vector{ground, lower} : std::vector{ground, lower, upper};
    for (vxNetTeilstrecke* end : {f.wc, f.basin}) {
      std::vector<vxNetTeilstrecke*> run = down;
      run.push_back(f.branch);
      run.push_back(end);
      net.path(run);
    }
    floors.push_back(f);
  }
  ground->accumulateLoads();
  for (INT_PTR i = 0; i < net.installation->getTeilstrecken().GetSize(); ++i)
    net.installation->getTeilstrecken()[i]->calculateDesignFlow();
  EXPECT_NEAR(lower->getTsDaten().du, 5.0, 1e-6);
  EXPECT_NEAR(lower->getTsDaten().qtot, 2.0, 1e-6);
  EXPECT_EQ(lower->getTsDaten().wcs, 2);

  ASSERT_TRUE(DimensionGravitySections(net.installation));
  struct Expected {
    vxNetTeilstrecke* s;
    int dn;
    double slope, fill, velocity;
  };
  std::vector<Expected> expected{
      {ground, 80, 1.0 / 80, 0.7, 0.766}, {lower, 80, FLT_MAX, 0.0, 0.0}, {upper, 80, FLT_MAX, 0.0, 0.0}};
  for (const Floor& f : floors) {
    expected.push_back({f.branch, 80, 0.01, 0.0, 0.0});
    expected.push_back({f.wc, 80, 0.01, 0.0, 0.0});
    expected.push_back({f.basin, 50, 0.01, 0.0, 0.0});
  }
  for (const Expected& e : expected) {
    EXPECT_EQ(e.s->getNennweite(), e.dn) << e.s->getNumber();
    if (e.slope == FLT_MAX) {
      EXPECT_EQ(e.s->getGefaelle(), FLT_MAX) << e.s->getNumber();
    } else {
      EXPECT_NEAR(e.s->getGefaelle(), e.slope, 1e-7) << e.s->getNumber();
    }
    EXPECT_NEAR(e.s->getTsDaten().fillingDegree, e.fill, 1e-6) << e.s->getNumber();
    EXPECT_NEAR(e.s->getTsDaten().velocity, e.velocity, 0.0006) << e.s->getNumber();
  }
  EXPECT_NEAR(GetTeilfuellungsDurchfluss(0.08, 0.7, 1.0 / 80) * 1000, 2.880, 0.0006);
  EXPECT_EQ(reports.reports.GetSize(), 0);

  // Checked after sizing, the house has one fault: its two stacks are not vented. The connection
  // pipes keep within their limits (runs of 1.85 m at most, no fall, no bends, ΣDU 2.5 of 16), the
  // ground pipe carries 2.0 of its 2.880 l/s at 0.766 m/s (0.7 to 2.5) on its least slope, the stack
  // is 4 m high. The checks change no size.
  CheckSections(net.installation);
  EXPECT_EQ(CheckFallleitungen(net.installation), 0);
  CheckLueftung(net.installation);
  ASSERT_EQ(reports.reports.GetSize(), 2);
  for (INT_PTR i = 0; i < 2; ++i) {
    const vxReportUtilReport* r = reports.reports[i];
    EXPECT_GE(r->title.Find(L"Fehlende Belüftung Schmutzwasserfallleitung"), 0);
    EXPECT_EQ(r->kind, 0);
    EXPECT_EQ(r->level, 5);
    EXPECT_EQ(r->section, i == 0 ? lower : upper);  // the first flow path runs through the lower floor
  }
  for (const Expected& e : expected) EXPECT_EQ(e.s->getNennweite(), e.dn) << e.s->getNumber();
}

// Bad input ends with the reports and no endless loop: a pipe system whose sizes have inner
// diameter 0 carries nothing and no slope can be found for it (reported; the least slope kept); a
// drawn slope of 0 taken as it is gives no capacity at any size (the largest is reported); a
// negative slope set by hand counts as none; a pipe whose system answers with DN 0 is reported.
TEST(DrainGravitySizing, BadInput) {
  AwConfigScope settings;
  {
    CurrentReportsScope reports;
    SizingNet net;
    for (SDim* e = net.table.AnfangDim(); e; e = net.table.NextDim()) e->di = 0.0;
    vxNetTeilstrecke* s = net.section(5, AW_MED_SCHMUTZ, 1.0);
    net.path({s});
    EXPECT_TRUE(DimensionGravitySections(net.installation));
    EXPECT_EQ(s->getNennweite(), 50);
    EXPECT_NEAR(s->getGefaelle(), 0.02, 1e-7);  // 1/DN
    EXPECT_EQ(reports.count(L"Gefälle nicht ermittelt"), 1);
    EXPECT_EQ(reports.reports.GetSize(), 1);
  }
  {
    CurrentReportsScope reports;
    settings.config.gefIgnor = 0;
    settings.config.setGefMin = 0;
    SizingNet net;
    vxNetTeilstrecke* s = net.section(4, AW_MED_SCHMUTZ, 1.0, 2.0, 0.0);  // drawn level
    s->getSettings().slope = -0.01f;
    net.path({s});
    EXPECT_TRUE(DimensionGravitySections(net.installation));
    EXPECT_EQ(s->getGefaelle(), 0.0);
    EXPECT_EQ(reports.count(L"Fehlerhafte Dimensionierung"), 1);
    settings.config.gefIgnor = 1;
    settings.config.setGefMin = 1;
  }
  {
    CurrentReportsScope reports;
    SizingNet net;
    vxNetTeilstrecke* bare = net.container.createTeilstrecke();
    bare->setLeitungstyp(4);
    bare->setMedium(AW_MED_SCHMUTZ);
    net.parts.push_back(std::make_unique<AwBauteilFrame>(CString(), AW_ROHR));
    bare->addBauteil(net.parts.back().get());
    net.path({bare});
    EXPECT_TRUE(DimensionGravitySections(net.installation));
    EXPECT_EQ(bare->getNennweite(), 0);
    EXPECT_GE(reports.count(L"Fehlerhafte Dimensionierung"), 1);
  }
}

// The filling of a section at its flow: DN 100 (di 100) at 1 % carrying 4.6732 l/s runs at 0.700;
// 5.8 l/s (above the full pipe's 5.573, below the largest 6.0035) at about 0.85; 6.1 l/s is more
// than any filling carries: 1 and the report, instead of the empty pipe (0) the full-pipe
// bracket gave.
TEST(DrainGravityLimits, FillingOfASection) {
  AwConfigScope settings;
  CurrentReportsScope reports;
  SizingNet net;
  vxNetTeilstrecke* s = net.section(5, AW_MED_SCHMUTZ, 4.6732);
  s->getTsDaten().setDimension(100, 100.0);
  s->getTsDaten().slope = 0.01f;
  EXPECT_NEAR(GetTeilstreckenFuellungsgrad(s), 0.700, 5e-4);
  s->getTsDaten().qCombined = 5.8f;
  const double high = GetTeilstreckenFuellungsgrad(s);
  EXPECT_GT(high, 0.8);
  EXPECT_LT(high, 0.94);
  EXPECT_EQ(reports.reports.GetSize(), 0);
  s->getTsDaten().qCombined = 6.1f;
  EXPECT_EQ(GetTeilstreckenFuellungsgrad(s), 1.0);
  const vxReportUtilReport* r = FindReport(reports.reports, L"Teilstrecke überlastet");
  ASSERT_NE(r, nullptr);
  EXPECT_GE(PlainText(r->text).Find(L"Der Durchfluss von 6.10l/s übersteigt die größte Abflussleistung der Leitung "
                                    L"von 6.00l/s (Innendurchmesser 100.0mm, Gefälle 1.00cm/m)."),
            0);
}
