// Ventilation sections sized by their kind on small hand-built networks: secondary vents from the
// stack beside them, collective main vents from their inlets' cross-sections, main and relief
// vents on connection pipes (with and without up-sizing), pump vents, indirect secondary vents
// from their inlets; against sizes worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "DrainHostFixture.h"
#include "SizingNetwork.h"
#include "drainnet/AwPumpDesign.h"
#include "drainnet/GravityDesign.h"
#include "drainnet/TypeCodes.h"

namespace ventsizing_test {

constexpr std::initializer_list<int> kVentSizes = {40, 50, 60, 70, 80, 100, 125, 150, 200};

class VentedPump : public AwBauteilFrame, public AwPumpDesign {
 public:
  explicit VentedPump(int vent) : AwBauteilFrame(CString(), AW_PUMPE), m_vent(vent) {}
  int getLueftungsNennweite() const override { return m_vent; }
  void checkPumpe() override {}

 private:
  int m_vent;
};

}  // namespace ventsizing_test

using namespace ventsizing_test;

// A direct secondary vent beside a stack takes its size from the main vent on the stack, which the
// rule sizes first from the stack: DN 80 without WCs 50, with a WC 60; DN 150 80; DN 200 100;
// DN 60 40. Run through the ventilation passes.
TEST(DrainVentSizing, DirectSecondaryVentByTheStack) {
  AwConfigScope settings;
  struct Case {
    int stack, wcs, mainVent, secondary;
  };
  for (const Case& c : {Case{80, 0, 80, 50}, Case{80, 1, 80, 60}, Case{150, 3, 150, 80}, Case{200, 0, 200, 100},
                        Case{60, 0, 60, 40}, Case{100, 2, 100, 60}, Case{125, 2, 125, 70}}) {
    CurrentReportsScope reports;
    SizingNet net(kVentSizes);
    vxNetTeilstrecke* stack = net.sized(kAwFallleitung, AW_MED_SCHMUTZ, c.stack, 2.0);
    stack->getTsDaten().wcs = static_cast<int16_t>(c.wcs);
    net.path({stack});
    vxNetTeilstrecke* main = net.vent(kAwSammelleitung, 1);
    main->setAnbindung(stack);
    vxNetTeilstrecke* secondary = net.vent(kAwSammelleitung, 3);
    secondary->setAnbindung(stack);
    main->addUpstream(secondary);
    net.ventPath({main, secondary});
    EXPECT_TRUE(DimensionVentSections(net.installation));
    EXPECT_EQ(main->getNennweite(), c.mainVent) << c.stack;
    EXPECT_EQ(secondary->getNennweite(), c.secondary) << c.stack << " " << c.wcs;
    EXPECT_EQ(reports.reports.GetSize(), 0);
  }
}

// A collective main vent over main vents DN 70, 70 and 100 needs half their cross-sections,
// π/4 · (70² + 70² + 100²) / 2 = 7775 mm² (DN 100 offers 7854), and one size above the largest
// inlet: 125; in building type 2 it may stay at 100. Four DN 100 inlets ask 15708 mm², more than
// DN 125 offers (12272): 150 in either building. Its calculated kind becomes 2.
TEST(DrainVentSizing, CollectiveMainVent) {
  AwConfigScope settings;
  struct Case {
    std::vector<int> inlets;
    int building, size;
  };
  for (const Case& c : {Case{{70, 70, 100}, 1, 125}, Case{{70, 70, 100}, 2, 100}, Case{{100, 100, 100, 100}, 1, 150},
                        Case{{100, 100, 100, 100}, 2, 150}}) {
    CurrentReportsScope reports;
    SizingNet net(kVentSizes);
    vxNetTeilstrecke* collective = net.vent(kAwSammelleitung, 0);
    collective->getSettings().buildingType = static_cast<int16_t>(c.building);
    for (const int dn : c.inlets) {
      vxNetTeilstrecke* inlet = net.vent(kAwSammelleitung, 1, dn);
      inlet->setMark(1);
      collective->addUpstream(inlet);
    }
    DimensionHauptlueftung(nullptr, collective);
    EXPECT_EQ(collective->getNennweite(), c.size) << c.inlets.size() << " " << c.building;
    EXPECT_EQ(collective->getLueftungsart(), 2);
    EXPECT_EQ(reports.reports.GetSize(), 0);
  }
  // Four DN 150 inlets ask 35343 mm², more than DN 200, the largest size, offers (31416): the
  // growth ends there with the report of the size asked for.
  {
    CurrentReportsScope reports;
    SizingNet net(kVentSizes);
    vxNetTeilstrecke* collective = net.vent(kAwSammelleitung, 0);
    for (int i = 0; i < 4; ++i) {
      vxNetTeilstrecke* inlet = net.vent(kAwSammelleitung, 1, 150);
      inlet->setMark(1);
      collective->addUpstream(inlet);
    }
    DimensionSammelhauptlueftung(collective);
    EXPECT_EQ(collective->getNennweite(), 200);
    EXPECT_GE(reports.reports.GetSize(), 1);
  }
  // An inlet not yet calculated: nothing is assigned.
  SizingNet net(kVentSizes);
  vxNetTeilstrecke* collective = net.vent(kAwSammelleitung, 2);
  vxNetTeilstrecke* done = net.vent(kAwSammelleitung, 1, 70);
  done->setMark(1);
  collective->addUpstream(done);
  collective->addUpstream(net.vent(kAwSammelleitung, 1, 100));
  DimensionSammelhauptlueftung(collective);
  EXPECT_EQ(collective->getNennweite(), 0);
  // One inlet: kind 1 is sized like a single main vent (40 with nothing below it), kind 2 takes
  // its first inlet of kind 2.
  vxNetTeilstrecke* single = net.vent(kAwSammelanschluss, 1);
  single->addUpstream(net.vent(kAwSammelleitung, 2, 80));
  single->getUpstream()[0]->setMark(1);
  DimensionSammelhauptlueftung(single);
  EXPECT_EQ(single->getNennweite(), 80);
  vxNetTeilstrecke* byKind = net.vent(kAwSammelanschluss, 2);
  vxNetTeilstrecke* mainInlet = net.vent(kAwSammelleitung, 2, 70);
  mainInlet->setMark(1);
  byKind->addUpstream(mainInlet);
  DimensionSammelhauptlueftung(byKind);
  EXPECT_EQ(byKind->getNennweite(), 70);
}

namespace ventsizing_test {

// A stack DN 100 and three connection pipes leading to it (DN 70, 60, 50, the last at the top); a
// vent joins the last one.
struct ConnectionLine {
  SizingNet net{kVentSizes};
  vxNetTeilstrecke* stack = net.sized(kAwFallleitung, AW_MED_SCHMUTZ, 100, 2.0);
  vxNetTeilstrecke* c1 = net.sized(kAwSammelanschluss, AW_MED_SCHMUTZ, 70, 1.0);
  vxNetTeilstrecke* c2 = net.sized(kAwSammelanschluss, AW_MED_SCHMUTZ, 60, 1.0);
  vxNetTeilstrecke* c3 = net.sized(kAwEinzelanschluss, AW_MED_SCHMUTZ, 50, 0.5);
  vxNetTeilstrecke* vent;
  explicit ConnectionLine(int kind) : vent(net.vent(kAwEinzelanschluss, kind)) {
    net.path({stack, c1, c2, c3});
    vent->setAnbindung(c3);
    net.ventPath({vent});
  }
};

}  // namespace ventsizing_test

// A main vent on a connection pipe: with up-sizing the vent and the three connection pipes take
// the stack's DN 100; without, the vent takes the pipe it joins (50) and the pipes keep theirs.
// An Umlüftung on the same line takes the last pipe before the stack, at most 70: 70, and the
// pipes below 70 from its connection on are raised to 70 (up to the first that is not smaller).
TEST(DrainVentSizing, VentsOnAConnectionLine) {
  AwConfigScope settings;
  CurrentReportsScope reports;
  {
    ConnectionLine line(1);
    DimensionHauptlueftung(nullptr, line.vent);
    EXPECT_EQ(line.vent->getNennweite(), 100);
    for (const vxNetTeilstrecke* s : {line.c1, line.c2, line.c3}) EXPECT_EQ(s->getNennweite(), 100);
  }
  {
    AwNoUpsizingScope off(true);
    ConnectionLine line(1);
    DimensionHauptlueftung(nullptr, line.vent);
    EXPECT_EQ(line.vent->getNennweite(), 50);
    EXPECT_EQ(line.c1->getNennweite(), 70);
    EXPECT_EQ(line.c2->getNennweite(), 60);
    EXPECT_EQ(line.c3->getNennweite(), 50);
  }
  {
    ConnectionLine line(5);
    line.c1->getTsDaten().setDimension(100, 100);
    EXPECT_TRUE(DimensionVentSection(line.net.installation->getLuFliesswege()[0], line.vent));
    EXPECT_EQ(line.vent->getNennweite(), 70);
    EXPECT_EQ(line.c3->getNennweite(), 70);
    EXPECT_EQ(line.c2->getNennweite(), 70);
    EXPECT_EQ(line.c1->getNennweite(), 100);
  }
  {
    AwNoUpsizingScope off(true);
    ConnectionLine line(10);
    line.c1->getTsDaten().setDimension(100, 100);
    DimensionUmlueftung(nullptr, line.vent, 30);
    EXPECT_EQ(line.vent->getNennweite(), 70);
    EXPECT_EQ(line.c3->getNennweite(), 50);
    EXPECT_EQ(line.c2->getNennweite(), 60);
  }
  EXPECT_EQ(reports.reports.GetSize(), 0);
}

// A vent on a pump's pressure line takes the pump's vent size; a pump without one leaves the vent
// as it was, as does a pressure line without pump. An Umlüftung on a calculated vent line takes the
// larger of its start size and that line's size.
TEST(DrainVentSizing, PumpVentsAndVentLines) {
  AwConfigScope settings;
  CurrentReportsScope reports;
  SizingNet net(kVentSizes);
  struct Case {
    int pumpVent;
    bool pump;
    int expected;
  };
  for (const Case& c : {Case{70, true, 70}, Case{0, true, 0}, Case{70, false, 0}}) {
    vxNetTeilstrecke* line = net.sized(kAwSammelleitung, AW_MED_SCHMUTZ | AW_MED_DRUCKLEITUNG, 80, 1.0);
    net.parts.push_back(std::make_unique<VentedPump>(c.pumpVent));
    if (c.pump) line->addBauteil(net.parts.back().get());
    for (const int kind : {1, 5}) {
      vxNetTeilstrecke* vent = net.vent(kAwEinzelanschluss, kind);
      vent->setAnbindung(line);
      DimensionVentSection(nullptr, vent);
      EXPECT_EQ(vent->getNennweite(), c.expected) << c.pumpVent << " " << kind;
    }
  }
  vxNetTeilstrecke* ventLine = net.vent(kAwSammelleitung, 1, 60);
  vxNetTeilstrecke* relief = net.vent(kAwEinzelanschluss, 5);
  relief->setAnbindung(ventLine);
  DimensionUmlueftung(nullptr, relief, 30);
  EXPECT_EQ(relief->getNennweite(), 0);  // the line is not calculated yet
  ventLine->setMark(1);
  DimensionUmlueftung(nullptr, relief, 30);
  EXPECT_EQ(relief->getNennweite(), 60);
  DimensionUmlueftung(nullptr, relief, 70);
  EXPECT_EQ(relief->getNennweite(), 70);
  EXPECT_EQ(reports.reports.GetSize(), 0);
}

// An indirect secondary vent line takes its largest inlet (70): with up-sizing the indirect vents
// upstream that are smaller are raised with it (DN 50 → 70), without they keep their size; an air
// admittance valve of that kind takes the largest inlet either way. An inlet not yet calculated
// leaves the line unsized.
TEST(DrainVentSizing, IndirectSecondaryVentsFromTheirInlets) {
  AwConfigScope settings;
  CurrentReportsScope reports;
  for (const bool noUpsizing : {false, true}) {
    for (const int kind : {4, 9}) {
      AwNoUpsizingScope flag(noUpsizing);
      SizingNet net(kVentSizes);
      vxNetTeilstrecke* line = net.vent(kAwSammelanschluss, kind);
      vxNetTeilstrecke* large = net.vent(kAwSammelanschluss, 4, 70);
      vxNetTeilstrecke* small = net.vent(kAwSammelanschluss, 4, 50);
      for (vxNetTeilstrecke* u : {large, small}) {
        u->setMark(1);
        line->addUpstream(u);
      }
      EXPECT_TRUE(DimensionVentSection(nullptr, line));
      EXPECT_EQ(line->getNennweite(), 70) << noUpsizing << " " << kind;
      EXPECT_EQ(small->getNennweite(), noUpsizing || kind == 9 ? 50 : 70) << noUpsizing << " " << kind;
      EXPECT_EQ(large->getNennweite(), 70);
      small->setMark(0);
      vxNetTeilstrecke* later = net.vent(kAwSammelanschluss, kind);
      later->addUpstream(small);
      DimensionIndirekteNebenlueftung(nullptr, later);
      EXPECT_EQ(later->getNennweite(), 0);
    }
  }
  // Secondary ventilation on a collecting vent pipe continues the main vent it sits on and takes
  // the indirect vents it passes: max(40, 70, 100) = 100.
  SizingNet net(kVentSizes);
  vxNetTeilstrecke* secondary = net.vent(kAwSammelleitung, 6);
  vxNetTeilstrecke* indirect = net.vent(kAwSammelleitung, 4, 70);
  vxNetTeilstrecke* main = net.vent(kAwSammelleitung, 1, 100);
  secondary->addUpstream(indirect);
  secondary->addUpstream(main);
  DimensionSekundaerlueftung(nullptr, secondary);
  EXPECT_EQ(secondary->getNennweite(), 100);
  EXPECT_EQ(reports.reports.GetSize(), 0);
}
