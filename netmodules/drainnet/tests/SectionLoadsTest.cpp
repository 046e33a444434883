// The loads and design flows of drainage sections and the losses of a pumped pressure line,
// against values worked by hand (discharge units of EN 12056-2 Table 2, System I).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <vector>

#include "StubCadWrapper.h"
#include "DrainHostFixture.h"
#include "drainnet/AWFormteil.h"
#include "drainnet/AwLoadSources.h"
#include "drainnet/CZetaReferenz.h"
#include "drainnet/TypeCodes.h"
#include "drainnet/Verbraucher.h"
#include "netframework/model/NetModel.h"
#include "netframework/vxNetTecManager.h"
#include "netmodel/vxNetContainer.h"

namespace {

class LoadPiece : public AwBauteilFrame {
 public:
  LoadPiece(int32_t type, int32_t subType) : AwBauteilFrame(CString(), type) { setSubType(subType); }
  double getLength() const override { return length; }
  int getAngle() const override { return angle; }
  double length = 0.0;
  int angle = 0;
};

class PumpPiece : public LoadPiece, public AwPumpLoad {
 public:
  PumpPiece(double flow, int share) : LoadPiece(AW_PUMPE, -1), m_flow(flow), m_share(share) {}
  double getPumpFlow() const override { return m_flow; }
  int getSimultaneity() const override { return m_share; }

 private:
  double m_flow;
  int m_share;
};

class LoadsBetaCad : public StubCadWrapper {
 public:
  int isBetaFeatureEnabled(const CString& name) override { return on && name == L"GRELVAK"; }
  bool on = false;
};

struct Net {
  vxNetContainer container;
  std::vector<std::unique_ptr<vxNetBauteil>> pieces;

  template <class T = LoadPiece, class... A>
  T* add(A... args) {
    pieces.push_back(std::make_unique<T>(args...));
    return static_cast<T*>(pieces.back().get());
  }
  LoadPiece* fixture(float du, int16_t wcs = 0) {
    LoadPiece* p = add(AW_VERBRAUCHER, -1);
    p->getTsDaten().du = du;
    p->getTsDaten().wcs = wcs;
    return p;
  }
  vxNetTeilstrecke* section(std::initializer_list<vxNetBauteil*> members, int16_t medium = AW_MED_SCHMUTZ) {
    vxNetTeilstrecke* s = container.createTeilstrecke();
    for (vxNetBauteil* p : members) s->addBauteil(p);
    s->setMedium(medium);
    return s;
  }
  // A flat's connection pipe with a bath group (WC 6 l, wash basin, shower, bath) and a kitchen
  // (sink, washing machine).
  vxNetTeilstrecke* flat() {
    return section({fixture(2.0f, 1), fixture(0.5f), fixture(0.6f), fixture(0.8f), fixture(0.8f), fixture(0.8f),
                    add(AW_ROHR, -1)});
  }
};

}  // namespace

// One flat: ΣDU 5.5, Qww = 0.5 · √5.5 = 1.173 l/s, raised to the largest single load 2.0; four
// flats on one stack: ΣDU 22 and Qww = K · √22 for K 0.5, 0.7 and 1.0 (building types 1, 8, 13).
TEST(DrainSectionLoads, FlatsOnAStackWorkedByHand) {
  AwConfigScope settings;
  Net net;
  vxNetTeilstrecke* one = net.flat();
  one->accumulateLoads();
  one->calculateDesignFlow();
  const CTsDaten& d = one->getTsDaten();
  EXPECT_NEAR(d.du, 5.5, 1e-5);
  EXPECT_NEAR(d.duMax, 2.0, 1e-6);
  EXPECT_EQ(d.consumers, 6);
  EXPECT_EQ(d.wcs, 1);
  EXPECT_NEAR(d.qww, 1.173, 0.0005);
  EXPECT_NEAR(d.qtot, 2.0, 1e-6);
  EXPECT_NEAR(d.qCombined, 2.0, 1e-6);

  vxNetTeilstrecke* foot = net.section({net.add(AW_ROHR, -1)});
  for (int i = 0; i < 4; ++i) foot->addUpstream(net.flat());
  struct Case {
    int buildingType;
    double qww;
  };
  for (const Case& c : {Case{1, 2.345}, Case{8, 3.283}, Case{13, 4.690}}) {
    SCOPED_TRACE(c.buildingType);
    settings.config.gebaeude = c.buildingType;
    foot->accumulateLoads();
    foot->calculateDesignFlow();
    EXPECT_NEAR(foot->getTsDaten().du, 22.0, 1e-4);
    EXPECT_EQ(foot->getTsDaten().consumers, 24);
    EXPECT_EQ(foot->getTsDaten().wcs, 4);
    EXPECT_NEAR(foot->getTsDaten().qww, c.qww, 0.0005);
    EXPECT_NEAR(foot->getTsDaten().qtot, c.qww, 0.0005);
  }
  // A pressure line carries no gravity flow; a siphonic section gathers nothing.
  foot->setMedium(AW_MED_SCHMUTZ | AW_MED_DRUCKLEITUNG);
  foot->calculateDesignFlow();
  EXPECT_EQ(foot->getTsDaten().qww, 0.0f);
  EXPECT_NEAR(foot->getTsDaten().qtot, 2.0, 1e-6);
  vxNetTeilstrecke* siphonic = net.section({net.fixture(3.0f)}, AW_MED_REGEN | AW_MED_DRUCKENTWAESSERUNG);
  siphonic->accumulateLoads();
  EXPECT_EQ(siphonic->getTsDaten().du, 0.0f);
}

// Pumped inflows: each flow by its share, at least the largest single flow unless the beta
// switch holds it back; a pump of a rain-water line does not count.
TEST(DrainSectionLoads, PumpFlows) {
  AwConfigScope settings;
  LoadsBetaCad cad;
  CADWrapper* before = CadInterface::Get();
  CadInterface::Set(&cad);
  struct Case {
    double flowA;
    int shareA;
    double flowB;
    int shareB;
    bool beta;
    double qp;
  };
  for (const Case& c :
       {Case{3.0, 50, 2.0, 100, false, 3.5}, Case{5.0, 50, 1.0, 100, false, 5.0}, Case{5.0, 50, 1.0, 100, true, 3.5}}) {
    SCOPED_TRACE(c.qp);
    cad.on = c.beta;
    Net net;
    vxNetTeilstrecke* a = net.section({net.add<PumpPiece>(c.flowA, c.shareA)});
    vxNetTeilstrecke* b = net.section({net.add<PumpPiece>(c.flowB, c.shareB)});
    vxNetTeilstrecke* rain = net.section({net.add<PumpPiece>(9.0, 100)}, AW_MED_REGEN);
    vxNetTeilstrecke* foot = net.section({net.add(AW_ROHR, -1)});
    for (vxNetTeilstrecke* up : {a, b, rain}) foot->addUpstream(up);
    foot->accumulateLoads();
    foot->calculateDesignFlow();
    EXPECT_EQ(foot->getTsDaten().pumpFlows.GetSize(), 3);
    EXPECT_NEAR(foot->getTsDaten().qp, c.qp, 1e-6);
    EXPECT_NEAR(foot->getTsDaten().qtot, c.qp, 1e-6);
    EXPECT_NEAR(rain->getTsDaten().qr, 9.0, 1e-6);
  }
  CadInterface::Set(before);
}

// The smallest DN of a Sammelanschlussleitung (type 2) by its WCs unless one is set by hand; the
// largest DN 70 of an indirect secondary vent joining an Einzelanschlussleitung.
TEST(DrainSectionLoads, DnLimits) {
  AwConfigScope settings;
  struct Case {
    int16_t wcs;
    int16_t handMin;
    int16_t minDn;
  };
  for (const Case& c : {Case{2, 0, 80}, Case{0, 0, 50}, Case{2, 70, 70}}) {
    Net net;
    vxNetTeilstrecke* s = net.section({net.fixture(2.0f, c.wcs), net.add(AW_ROHR, -1)});
    s->setFixedLeitungstyp(2);
    s->getSettings().minDn = c.handMin;
    s->accumulateLoads();
    s->calculateDesignFlow();
    EXPECT_EQ(s->getTsDaten().minDn, c.minDn) << c.wcs << " " << c.handMin;
  }
  for (const auto& [joinedType, maxDn] : {std::pair{1, 70}, std::pair{3, 0}}) {
    Net net;
    vxNetTeilstrecke* joined = net.section({net.add(AW_ROHR, -1)});
    joined->setFixedLeitungstyp(joinedType);
    vxNetTeilstrecke* vent = net.section({net.add(AW_ROHR, -1)}, AW_MED_LUEFTUNG);
    vent->setLueftungsart(4);
    vent->setAnbindung(joined);
    vent->calculateDesignFlow();
    EXPECT_EQ(vent->getTsDaten().maxDn, maxDn) << joinedType;
  }
}

// A pressure line of di 96.8 mm at Qp 5 l/s: v = 0.6794 m/s, Re = 50,203, λ = 0.02409 (Colebrook,
// k 0.1 mm), p = 500 · v² = 230.8 Pa, R = λ · p / d = 57.44 Pa/m; a 45° elbow and a non-return
// valve add 0.3 + 2.2 to Σζ. Laminar Re 2000 gives 64 / 2000.
TEST(DrainSectionLoads, PressureLineWorkedByHand) {
  AwConfigScope settings;
  Net net;
  LoadPiece* pipe = net.add(AW_ROHR, -1);
  pipe->length = 10.0;
  LoadPiece* elbow = net.add(AW_BOGEN, -1);
  elbow->angle = 45;
  LoadPiece* valve = net.add(AW_APPARAT, AW_APP_RUECKFLUSS);
  vxNetTeilstrecke* s =
      net.section({net.add<PumpPiece>(5.0, 100), pipe, elbow, valve}, AW_MED_SCHMUTZ | AW_MED_DRUCKLEITUNG);
  s->getTsDaten().setDimension(100, 96.8);
  s->accumulateLoads();
  s->calculateDesignFlow();
  ASSERT_NEAR(s->getTsDaten().qp, 5.0, 1e-6);
  s->calculatePressureLineLosses();
  const CTsDaten& d = s->getTsDaten();
  EXPECT_NEAR(d.velocity, 0.6794, 0.00005);
  EXPECT_NEAR(d.velocity * 0.0968 / 1.31e-6, 50203, 2);
  EXPECT_NEAR(s->getFrictionFactor(1000.0, 1.31e-6, 0.1), 0.02409, 0.000005);
  EXPECT_NEAR(d.frictionGradient, 57.44, 0.01);
  EXPECT_NEAR(d.zetaSum, 2.5, 1e-9);
  EXPECT_NEAR(d.localLoss, 2.5 * 230.8, 0.1);
  EXPECT_NEAR(d.frictionLoss, 574.4, 0.1);
  EXPECT_NEAR(pipe->getTsDaten().frictionLoss, 574.4, 0.1);
  EXPECT_NEAR(valve->getTsDaten().zetaSum, 2.2, 1e-9);
  EXPECT_NEAR(d.totalLoss, d.localLoss + d.frictionLoss, 1e-9);

  // Re 2000: v = 2000 · ν / d.
  s->getTsDaten().velocity = static_cast<float>(2000.0 * 1.31e-6 / 0.0968);
  EXPECT_NEAR(s->getFrictionFactor(1000.0, 1.31e-6, 0.1), 0.032, 1e-6);
  // No flow, no friction.
  s->getTsDaten().qCombined = 0.0f;
  EXPECT_EQ(s->getFrictionFactor(1000.0, 1.31e-6, 0.1), 0.0);
}

// The shipped fixtures carry the discharge units of EN 12056-2 Table 2 (System I): WC with 6-l
// cistern 2.0, with 9-l cistern 2.5, urinal with cistern 0.8. As discharge points their values
// reach the calculation data, and the flat of the bath group with the 6-l WC and the kitchen
// gathers ΣDU 5.5, one WC, one kitchen sink, the 6-l flush and the WC's DN 100 first in the section.
TEST(DrainSectionLoads, ShippedDischargeUnits) {
  const char* root = std::getenv("VX_INSTALL_ROOT");
  ASSERT_NE(root, nullptr);
  AwConfigScope settings;
  settings.config.verfahren = 1;
  vxNetTecFile file(L"12056", CString((std::string(root) + "/Support/drainnet/12056.tec").c_str()),
                    GetBauteilTypeFromName);
  ASSERT_TRUE(file.readFile());
  Net net;
  const auto point = [&](const wchar_t* number) {
    Verbraucher* v = net.add<Verbraucher>(CString());
    EXPECT_TRUE(v->setTecData(file.findNumber(number))) << CStringA(number).GetString();
    v->prepareCalculation();
    return v;
  };
  struct Case {
    const wchar_t* number;
    float du;
    int16_t dn, wcs, kitchen;
    float flush;
  };
  for (const Case& c :
       {Case{L"111", 2.0f, 100, 1, 0, 6.0f}, Case{L"102", 2.5f, 100, 1, 0, 9.0f}, Case{L"108", 0.8f, 50, 0, 0, 0.0f},
        Case{L"101", 0.5f, 40, 0, 0, 0.0f}, Case{L"103", 0.6f, 50, 0, 0, 0.0f}, Case{L"104", 0.8f, 50, 0, 0, 0.0f},
        Case{L"105", 0.8f, 50, 0, 1, 0.0f}, Case{L"107", 0.8f, 50, 0, 0, 0.0f}}) {
    SCOPED_TRACE(CStringA(c.number).GetString());
    const CTsDaten& d = point(c.number)->getTsDaten();
    EXPECT_FLOAT_EQ(d.du, c.du);
    EXPECT_EQ(d.minDn, c.dn);
    EXPECT_EQ(d.wcs, c.wcs);
    EXPECT_EQ(d.kitchenSinks, c.kitchen);
    EXPECT_FLOAT_EQ(d.flushVolume, c.flush);
    EXPECT_EQ(d.qc, 0.0f);
  }
  // An entered DU wins over the record's.
  Verbraucher* entered = point(L"101");
  entered->setEnteredDU(1.25f);
  entered->prepareCalculation();
  EXPECT_FLOAT_EQ(entered->getTsDaten().du, 1.25f);

  vxNetTeilstrecke* flat = net.section(
      {point(L"111"), point(L"101"), point(L"103"), point(L"104"), point(L"105"), point(L"107"), net.add(AW_ROHR, -1)});
  flat->accumulateLoads();
  const CTsDaten& d = flat->getTsDaten();
  EXPECT_EQ(d.minDn, 100);
  flat->calculateDesignFlow();
  EXPECT_NEAR(d.du, 5.5, 1e-5);
  EXPECT_FLOAT_EQ(d.duMax, 2.0f);
  EXPECT_EQ(d.wcs, 1);
  EXPECT_EQ(d.kitchenSinks, 1);
  EXPECT_EQ(d.consumers, 6);
  EXPECT_FLOAT_EQ(d.flushVolume, 6.0f);
  EXPECT_NEAR(d.qww, 1.173, 0.0005);
  EXPECT_FLOAT_EQ(d.qtot, 2.0f);
}

// Size changes at the section ends with the reference zetas ("DIF" 0.3, "RED" 0.3): a DN 70
// section between two DN 100 sections takes both, a DN 100 one neither; a pressure transition at
// the start takes no "DIF"; a section of one component looks only upstream.
TEST(DrainSectionLoads, TransitionZetaAtTheEnds) {
  AwConfigScope settings;
  struct Case {
    int16_t dn;
    bool transitionFirst;
    bool single;
    double zeta;
  };
  for (const Case& c : {Case{70, false, false, 0.6}, Case{100, false, false, 0.0}, Case{70, true, false, 0.3},
                        Case{70, false, true, 0.3}}) {
    Net net;
    LoadPiece* up = net.add(AW_ROHR, -1);
    LoadPiece* first =
        net.add(c.transitionFirst ? AW_APPARAT : AW_ROHR, c.transitionFirst ? AW_APP_DRUCKUEBERGANG : -1);
    LoadPiece* last = net.add(AW_ROHR, -1);
    LoadPiece* down = net.add(AW_ROHR, -1);
    for (LoadPiece* p : {up, first, last, down})
      for (int i = 0; i < 2; ++i) p->addAnschluss(new vxNetAnschluss);
    first->setConnectedBauteil(0, up);
    (c.single ? first : last)->setConnectedBauteil(1, down);
    vxNetTeilstrecke* upper = net.section({up});
    vxNetTeilstrecke* own = c.single ? net.section({first}) : net.section({first, last});
    vxNetTeilstrecke* lower = net.section({down});
    upper->getTsDaten().dn = lower->getTsDaten().dn = 100;
    own->getTsDaten().dn = c.dn;
    up->setTeilstrecke(upper);
    down->setTeilstrecke(lower);
    EXPECT_NEAR(own->getTransitionZeta(), c.zeta, 1e-6) << c.dn << c.transitionFirst << c.single;
  }
  // The lookup made the module's reference object: freed again, as before the test.
  ReleaseZetaReferenz();
}

// The siphonic losses of the two sections that join at a branch (in the DN 100 section below it):
// the passage, one DN 70 pipe carrying 4.0 l/s (di 70 mm), takes the branch's passage zeta 0.3 and
// the widening into the DN 100 section 0.3; the branch way, one DN 100 pipe with 2.0 l/s (di
// 100 mm), the branch zeta 0.6 and no size change (the reference zetas). Local losses Σζ · ρv²/2:
// v = 0.004 / (π/4 · 0.07²) = 1.0394 m/s, 0.6 · 540.2 = 324.1 Pa; v = 0.002 / (π/4 · 0.1²) =
// 0.2546 m/s, 0.6 · 32.42 = 19.45 Pa. Before, the sections computed neither and lost nothing.
TEST(DrainSectionLoads, SiphonicSectionsTakeTheirBranchAndSizeChangeZetas) {
  AwConfigScope settings;
  settings.config.siphonic.density = 1000.0;
  Net net;
  LoadPiece* down = net.add(AW_ROHR, -1);
  Abzweig* branch = net.add<Abzweig>(CString());
  LoadPiece* passage = net.add(AW_ROHR, -1);
  LoadPiece* way = net.add(AW_ROHR, -1);
  for (vxNetBauteil* p : std::initializer_list<vxNetBauteil*>{down, passage, way})
    for (int i = 0; i < 2; ++i) p->addAnschluss(new vxNetAnschluss);
  for (int i = 0; i < 3; ++i) branch->addAnschluss(new vxNetAnschluss);
  branch->setConnectedBauteil(0, down);
  branch->setConnectedBauteil(1, way);
  branch->setConnectedBauteil(2, passage);
  down->setConnectedBauteil(1, branch);
  passage->setConnectedBauteil(0, branch);
  way->setConnectedBauteil(0, branch);
  vxNetTeilstrecke* lower = net.section({down, branch}, AW_MED_DRUCKENTWAESSERUNG);
  vxNetTeilstrecke* pass = net.section({passage}, AW_MED_DRUCKENTWAESSERUNG);
  vxNetTeilstrecke* side = net.section({way}, AW_MED_DRUCKENTWAESSERUNG);
  struct Case {
    vxNetTeilstrecke* section;
    int16_t dn;
    float flow;
    double zeta, local;
  };
  const Case cases[] = {{lower, 100, 6.0f, 0.0, 0.0}, {pass, 70, 4.0f, 0.6, 324.1}, {side, 100, 2.0f, 0.6, 19.45}};
  for (const Case& c : cases) {
    c.section->getTsDaten().setDimension(c.dn, c.dn);
    c.section->getTsDaten().calcFlow = c.section->getTsDaten().qCombined = c.flow;
    for (INT_PTR i = 0; i < c.section->getBauteile().GetSize(); ++i)
      c.section->getBauteile()[i]->setTeilstrecke(c.section);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dn);
    c.section->calculateSiphonic();
    EXPECT_NEAR(c.section->getTsDaten().zetaSum, c.zeta, 1e-6);
    EXPECT_NEAR(c.section->getTsDaten().localLoss, c.local, 0.05);
  }
  ReleaseZetaReferenz();
}
