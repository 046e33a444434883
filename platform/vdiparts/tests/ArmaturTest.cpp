// kv arithmetic worked by hand, curve edits, the flow limits read from the
// valves' curves, and models kept by a container.
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "vdiparts/ArmaturContainer.h"

using namespace vxVDIArmaturen;

namespace {

// kv = Q·sqrt(1 bar / Δp · ρ / 1000), worked out by hand.
TEST(KvTest, KvFromFlowAndPressureLossAndBack) {
  // Q in m³/h, dp in Pa, rho in kg/m³.
  struct Case {
    double Q, dp, rho, kv;
  };
  const Case cases[] = {
      {2.0, 10000, 1000, 6.324555320},   // 0.1 bar: 2 / sqrt(0.1)
      {3.6, 40000, 983.2, 5.644083628},  // 0.4 bar at 60 °C
      {0.8, 2500, 1000, 5.059644256},    // 25 mbar
      {1.0, 100000, 1000, 1.0},          // the definition of kv
  };
  // Each row is checked in both directions, so the two formulas must be inverse to each other. The
  // pressure gets the wider tolerance because it is a large number computed from a kv rounded to
  // nine decimals.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Q);
    EXPECT_NEAR(c.kv, RnArmaturContainer::_kvWert(c.Q, c.dp, c.rho), 1e-8);
    EXPECT_NEAR(c.dp, RnArmaturContainer::_dpWert(c.Q, c.kv, c.rho), 1e-4);
  }
  // (1.5 / 2.5)² · 970 · 100 = 34920 Pa
  EXPECT_NEAR(34920.0, RnArmaturContainer::_dpWert(1.5, 2.5, 970), 1e-9);
  // A pressure loss of zero or below has no kv, and a kv of zero has no pressure loss; both give 0
  // instead of a division by zero or the root of a negative number.
  EXPECT_EQ(0.0, RnArmaturContainer::_kvWert(2, 0, 1000));
  EXPECT_EQ(0.0, RnArmaturContainer::_kvWert(2, -5, 1000));
  EXPECT_EQ(0.0, RnArmaturContainer::_dpWert(2, 0, 1000));
  EXPECT_DOUBLE_EQ(1.5, RnArmaturContainer::Pa_mbar(150));
  EXPECT_DOUBLE_EQ(150, RnArmaturContainer::mbar_Pa(1.5));
  EXPECT_DOUBLE_EQ(6.25, RnArmaturContainer::_pwr2(2.5));
}

// In series 1/kv² = 1/kv1² + 1/kv2², so 4 and 3 give 12 / 5 = 2.4. A kv of 0 stands for a valve
// that is not there: the other value comes back unchanged, and two zeros give 0.
TEST(KvTest, TwoValvesInSeries) {
  struct Case {
    double kv1, kv2, kv;
  };
  const Case cases[] = {
      {4, 3, 2.4}, {6, 8, 4.8}, {1, 1, 0.7071067812}, {0, 3, 3}, {5, 0, 5}, {0, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(c.kv, RnArmaturContainer::_kvSerie(c.kv1, c.kv2), 1e-9) << c.kv1 << " " << c.kv2;
  // In series the pressure losses add up.
  const double kv = RnArmaturContainer::_kvSerie(2.5, 4.0);
  // With 1.2 m³/h and 998 kg/m³ the single losses are about 22994 Pa and 8982 Pa, together 31976
  // Pa, which the combined kv of about 2.12 must give as well.
  EXPECT_NEAR(RnArmaturContainer::_dpWert(1.2, 2.5, 998) + RnArmaturContainer::_dpWert(1.2, 4.0, 998),
              RnArmaturContainer::_dpWert(1.2, kv, 998), 1e-6);
}

TEST(KurveTest, PointAccessAndEdits) {
  CKurve k;
  EXPECT_TRUE(k.isEmpty());
  EXPECT_EQ(-1, k.getUpperBound());
  // Reading a point that does not exist throws, here on an empty curve and below for index 4 of
  // four points.
  EXPECT_THROW(k.getFirst(), std::invalid_argument);
  k.add(curveNode(1, L"", 10));
  k.add(curveNode(3, L"", 30));
  // The values follow the index as x, text, y, z; the points behind it move up by one.
  k.insertAt(1, 2, L"II", 20, 0.5f);
  k.insertAt(9, 4, L"", 40, 0);  // past the end: appended
  ASSERT_EQ(4, k.getSize());
  EXPECT_EQ(2.0f, k.getAt(1).x);
  EXPECT_EQ(CString(L"II"), k.getAt(1).text);
  EXPECT_EQ(0.5f, k.getAt(1).z);
  EXPECT_EQ(40.0f, k.getLast().y);
  EXPECT_THROW(k.getAt(4), std::invalid_argument);
  // Unlike getAt, setAt reports a bad index by returning false, and it does not lengthen the
  // curve.
  EXPECT_FALSE(k.setAt(4, curveNode(9, L"", 9)));
  EXPECT_EQ(4, k.getSize());
  EXPECT_TRUE(k.setAt(0, curveNode(0.5f, L"", 5)));
  // The comparisons return -1 when the first point sorts before the second. Point 0 now has x =
  // 0.5 against 2, so it comes first ascending and last descending.
  EXPECT_EQ(-1, compareXAsc(k.getAt(0), k.getAt(1)));
  EXPECT_EQ(1, compareXDesc(k.getAt(0), k.getAt(1)));
  EXPECT_EQ(0, compareYAsc(k.getAt(0), k.getAt(0)));
  EXPECT_EQ(-1, compareYDesc(k.getAt(3), k.getAt(0)));
  k.setUnitX(L"kPa");
  k.setUnitY(L"l/h");
  // removeData clears the units along with the points, so they must be set again before the curve
  // is reused.
  k.removeData();
  EXPECT_TRUE(k.isEmpty());
  EXPECT_TRUE(k.getUnitX().IsEmpty());
  EXPECT_TRUE(k.getUnitY().IsEmpty());
}

TEST(ArmaturTest, FlowLimitsFromCurves) {
  vxArmaturDFR dfr;
  // Without points the flow limits are 0, while a kv limit that is not known is -1.
  EXPECT_EQ(0.0f, dfr.getDurchflussMax());
  EXPECT_EQ(0.0f, dfr.getDurchflussMin());
  EXPECT_EQ(-1.0, dfr.getKvMin());
  dfr.m_kurveDurchfluss.add(curveNode(1, L"1", 900));
  dfr.m_kurveDurchfluss.add(curveNode(5, L"5", 150));
  EXPECT_EQ(900.0f, dfr.getDurchflussMax());
  EXPECT_EQ(150.0f, dfr.getDurchflussMin());

  vxArmaturSicherung s;
  s.m_kurveDpQ.add(curveNode(10, L"", 2.0f));
  s.m_kurveDpQ.add(curveNode(30, L"", 0.5f));
  EXPECT_EQ(2.0f, s.getQmax());
  EXPECT_EQ(0.5f, s.getQmin());
  // The opening pressure is the x of the last point, but only if the curve ends at flow 0. Here it
  // ends at 0.5, hence 0; once (45, 0) is added it is 45.
  EXPECT_EQ(0.0f, s.getOeffnungsDruck());  // last y is not 0
  s.m_kurveDpQ.add(curveNode(45, L"", 0.0f));
  EXPECT_EQ(45.0f, s.getOeffnungsDruck());

  vxArmaturSechsWegeRegelarmatur six;
  six.m_kurveHeizen.add(curveNode(0, L"", 800));
  six.m_kurveKuehlen.add(curveNode(0, L"", 1200));
  six.m_kurveKuehlen.add(curveNode(1, L"", 300));
  // The argument selects the curve: true for cooling, false for heating.
  EXPECT_EQ(800.0f, six.getDurchflussMax(false));
  EXPECT_EQ(1200.0f, six.getDurchflussMax(true));
  EXPECT_EQ(300.0f, six.getDurchflussMin(true));

  vxArmaturTHKVDFR thkv;
  curveNode14 n;
  // For this kind the flow is taken from y4 of the 14-value points.
  n.y4 = 250;
  thkv.m_kurve14.add(n);
  n.y4 = 60;
  thkv.m_kurve14.add(n);
  EXPECT_EQ(250.0f, thkv.getDurchflussMax());
  EXPECT_EQ(60.0f, thkv.getDurchflussMin());
  vxArmatur plain;
  EXPECT_EQ(-1.0, plain.getKvMax());
}

TEST(ArmaturTest, ModelsAndContainers) {
  auto* m = new vxArmaturenModell;
  auto* a = new vxArmaturDross;
  a->setArtikelNr(L"TV-15");
  a->setDN(15);
  a->setKvs(1.8);
  m->addArmatur(a);
  EXPECT_EQ(m, a->getParent());
  EXPECT_EQ(CString(L"TV-15"), m->getArtikelNrAt(0));
  // An index past the end gives an empty text or a null pointer here, whereas getAnschlussKeyAt
  // and getGlobalAt throw.
  EXPECT_TRUE(m->getArtikelNrAt(1).IsEmpty());
  EXPECT_EQ(nullptr, m->getArmaturAt(1));
  vxArmaturDross copy;
  // Assigning through the base type copies just the vxArmaturObject part. The parent pointer
  // belongs to it, so the copy names m as its parent although it was never added there.
  static_cast<vxArmaturObject&>(copy) = *a;
  EXPECT_EQ(m, copy.getParent());
  EXPECT_THROW(a->getAnschlussKeyAt(0), std::invalid_argument);
  a->addAnschluss({L"IG 1/2", 15, L""});
  EXPECT_EQ(CString(L"IG 1/2"), a->getAnschlussKeyAt(0));
  EXPECT_EQ(0, a->addZubehoer(vxArmaturZubehoer{L"Z1", L"Kappe"}));

  TwArmaturContainer c;
  c.addLocal(m);
  c.addGlobal(new vxArmaturenModell);
  c.addGlobal(new vxArmaturenModell);
  // Local and global models are counted together, 1 + 2, but each group has its own index starting
  // at 0.
  EXPECT_EQ(3, c.getCount());
  EXPECT_EQ(m, c.getLocalAt(0));
  EXPECT_THROW(c.getGlobalAt(2), std::invalid_argument);

  vxPumpenSerie serie;
  serie.setEinsatzbereich(0x5);
  EXPECT_TRUE(serie.bIsForEinsatzbereich(0x4));
  // All the bits asked for must be set: 0x5 and 0x6 share 0x4, but 0x2 is missing, so the answer
  // is no.
  EXPECT_FALSE(serie.bIsForEinsatzbereich(0x6));
  vxPumpe p;
  p.setHersteller(L"PELMO");
  EXPECT_TRUE(p.isHerstMitKennlinienFeld());
  // The manufacturer's name is compared with regard to upper and lower case.
  p.setHersteller(L"Pelmo");
  EXPECT_FALSE(p.isHerstMitKennlinienFeld());
}

}  // namespace

// A tapping valve's flow limits are the largest and smallest flow of its points, however they are
// stored; its loss is linear between the points around the flow: between (100 mbar, 360 l/h) and
// (400 mbar, 720 l/h), 540 l/h lies half way, 250 mbar; outside the curve it gives none.
TEST(ArmaturTest, TappingValveCurve) {
  const struct {
    std::vector<std::pair<float, float>> points;  // (loss mbar, flow l/h)
    float qmax, qmin;
    // Flow asked for and the loss expected. At 900 l/h, half way between 720 and 1080, that is 650
    // mbar; a flow exactly on an end point, 360, still counts as inside and gives 100. A loss of 0
    // stands for none.
    double q, dp;
  } cases[] = {
      {{{400, 720}, {100, 360}, {900, 1080}}, 1080, 360, 540, 250},
      {{{100, 360}, {400, 720}, {900, 1080}}, 1080, 360, 900, 650},
      {{{900, 1080}, {400, 720}, {100, 360}}, 1080, 360, 360, 100},
      {{{100, 360}, {400, 720}}, 720, 360, 1000, 0},
      {{{100, 360}, {400, 720}}, 720, 360, 100, 0},
      {{}, 0, 0, 500, 0},
  };
  for (const auto& c : cases) {
    vxVDIArmaturen::vxArmaturEA valve;
    // The loss goes in as x and the flow as the fourth value, with y left at 0; a flow stored in y
    // would not be the one these limits are read from.
    for (const auto& [loss, flow] : c.points) valve.m_kurveEA.add(curveNode(loss, CString(), 0.0f, flow));
    EXPECT_FLOAT_EQ(valve.getQmax(), c.qmax);
    EXPECT_FLOAT_EQ(valve.getQmin(), c.qmin);
    EXPECT_NEAR(valve.getDp(c.q), c.dp, 1e-4) << c.q;
  }
}
