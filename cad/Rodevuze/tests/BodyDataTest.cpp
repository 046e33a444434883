// Duct and component body data.
#include <cmath>

#include "NetObjectsTestDrawing.h"

using nettest::NetDrawing;

namespace {

// Builds duct pieces and net components in a drawing and checks what the wrapper reads from them:
// bend, branch and transition values and the body text. duct() covers pieces described by their
// shape values alone; transition() adds two connections and a main direction, from which angles
// and offsets are worked out. Outputs are mostly filled beforehand with markers such as 9 or -1,
// which tell a written value from one left alone. kDeg turns the radians of atan() into the
// degrees the wrapper answers.
constexpr double kDeg = 180.0 / M_PI;

struct BodyData : NetDrawing {
  // A duct piece of the kind with the shape values D1..D10 and N1.
  AcDbObjectId duct(vxDbDuct::Art art, std::vector<double> d = {}, int n1 = 0) {
    auto* p = new vxDbDuct;
    p->setArt(art);
    // setD() counts from 1, so d[0] becomes D1.
    for (size_t i = 0; i < d.size(); ++i) p->setD(static_cast<int>(i) + 1, d[i]);
    p->setN1(n1);
    return append(p);
  }
  // A transition between two ends.
  AcDbObjectId transition(vxDbDuct::Querschnitt q, bool eccentric, const VxAnschluss& a, const VxAnschluss& b,
                          std::vector<double> d = {}, const AcGeVector3d& main = AcGeVector3d::kXAxis) {
    auto* p = new vxDbDuct;
    p->setArt(vxDbDuct::kUebergang);
    p->setQuerschnitt(q);
    p->setExzentrisch(eccentric);
    for (size_t i = 0; i < d.size(); ++i) p->setD(static_cast<int>(i) + 1, d[i]);
    AcGeMatrix3d ecs;
    // The main direction becomes the x axis of the piece's coordinate system. perpVector()
    // supplies some perpendicular y and the cross product the z that completes a right-handed
    // system, so only x is under the caller's control.
    AcGeVector3d y = main.perpVector();
    ecs.setCoordSystem(AcGePoint3d::kOrigin, main, y, main.crossProduct(y));
    p->setEcs(ecs);
    p->appendAnschluss(a);
    p->appendAnschluss(b);
    return append(p);
  }
  static VxAnschluss round(const AcGePoint3d& p, const AcGeVector3d& n, double d) {
    return conn(p, n, kVtKanalRund, d);
  }
  static VxAnschluss box(const AcGePoint3d& p, const AcGeVector3d& n, double w, double h,
                         eVerbindungsTyp t = kVtKanalEckig) {
    VxAnschluss a = conn(p, n, t, 0);
    a.setBreite(w);
    a.setHoehe(h);
    return a;
  }
};

}  // namespace

TEST_F(BodyData, Bends) {
  struct Case {
    const char* what;
    double d6, d7;
    int n1;
    bool ok;
  } cases[] = {
      {"nothing given", -1, -1, -1, false},
      {"segments given", -1, -1, 0, true},
      {"radius given", 250, -1, -1, true},
  };
  for (const auto& c : cases) {
    // Five leading zeros put the case's values at D6 and D7. -1 stands for not given, while N1 = 0
    // already counts as given and makes the answer true.
    AcDbObjectId id = duct(vxDbDuct::kBogen, {0, 0, 0, 0, 0, c.d6, c.d7}, c.n1);
    double v1 = 9, v2 = 9;
    int v3 = 9, v4 = 9;
    EXPECT_EQ(cad->getDuctBendData(handle(id), v1, v2, v3, v4), c.ok) << c.what;
    EXPECT_EQ(v1, c.d6) << c.what;  // written also when the answer is false
    EXPECT_EQ(v2, c.d7) << c.what;
    EXPECT_EQ(v3, c.n1) << c.what;
    EXPECT_EQ(v4, -1) << c.what;
  }
  // Not a bend, not a duct: false, outputs unchanged.
  for (AcDbObjectId id : {duct(vxDbDuct::kUebergang), append(new AcDbLine({0, 0, 0}, {1, 0, 0}))}) {
    double v1 = 9, v2 = 9;
    int v3 = 9, v4 = 9;
    EXPECT_FALSE(cad->getDuctBendData(handle(id), v1, v2, v3, v4));
    EXPECT_EQ(v1, 9);
    EXPECT_EQ(v4, 9);
  }
}

TEST_F(BodyData, Branches) {
  std::vector<double> d = {1, 2, 3, 4, 5, 6, 7};
  for (auto art : {vxDbDuct::kAbzweig, vxDbDuct::kDoppelabzweig}) {
    double v[5] = {0, 0, 0, 0, 0};
    // D1 to D7 hold their own numbers, so the answer shows which were read: D1, D2, D4, D5 and D6,
    // with D3 and D7 passed over.
    ASSERT_TRUE(cad->getDuctBranchData(handle(duct(art, d)), v[0], v[1], v[2], v[3], v[4]));
    const double expected[] = {1, 2, 4, 5, 6};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(v[i], expected[i]) << i;
  }
  double v[5] = {9, 9, 9, 9, 9};
  EXPECT_FALSE(cad->getDuctBranchData(handle(duct(vxDbDuct::kBogen, d)), v[0], v[1], v[2], v[3], v[4]));
  EXPECT_EQ(v[0], 9);
}

TEST_F(BodyData, RoundTransitions) {
  // Concentric, 200 to 100 over 100 along x, main direction across (y):
  // 2 x atan(50 / 100).
  AcDbObjectId concentric = transition(vxDbDuct::kRund, false, round({0, 0, 0}, {-1, 0, 0}, 200),
                                       round({100, 0, 0}, {1, 0, 0}, 100), {}, AcGeVector3d::kYAxis);
  double len = -1, o1 = -1, o2 = -1, angle = -1;
  ASSERT_TRUE(cad->getDuctTransitionData(handle(concentric), len, o1, o2, angle));
  EXPECT_NEAR(angle, 53.13010235415598, 1e-9);
  EXPECT_EQ(len, -1);  // only the angle is given
  EXPECT_EQ(o1, -1);

  // Eccentric: the second end 300 along the axis and 50 aside; the length
  // is measured along the axis, the angle from the diameter difference.
  AcDbObjectId eccentric =
      transition(vxDbDuct::kRund, true, round({0, 0, 0}, {-1, 0, 0}, 200), round({-300, 50, 0}, {-1, 0, 0}, 100));
  len = o1 = o2 = angle = -1;
  ASSERT_TRUE(cad->getDuctTransitionData(handle(eccentric), len, o1, o2, angle));
  // The sideways shift of 50 does not count: the straight distance between the end points would be
  // about 304.1.
  EXPECT_NEAR(len, 300.0, 1e-9);
  EXPECT_NEAR(angle, 2 * std::atan(100.0 / 300.0) * kDeg, 1e-9);  // 36.87 degrees
  EXPECT_EQ(o1, -1);
}

TEST_F(BodyData, RectangularTransitions) {
  // Length 500 with straight ends of 50 (D8): sloped length 400. Widths
  // 400 -> 300 and heights 300 -> 200: both differences 100.
  struct Case {
    const char* what;
    double d2, d3;
    double offset1, offset2, angle;  // worked out by hand
  } cases[] = {
      {"centred: offsets half the differences", 50, 50, 0, 0, 2 * std::atan(50.0 / 400) * kDeg},
      {"flush on one side", 0, 50, 100, 0, 2 * std::atan(50.0 / 400) * kDeg},
      {"offset beyond the difference", 150, -50, 150, 0, std::atan(150.0 / 400) * kDeg},
  };
  // In the first two rows the angle is 2 * atan(50 / 400), about 14.25 degrees, from half the
  // difference. In the third the offset of 150 exceeds the difference of 100, and the angle is
  // atan(150 / 400), about 20.56 degrees, from the offset itself and not doubled.
  for (const auto& c : cases) {
    AcDbObjectId id = transition(vxDbDuct::kRechteck, false, box({0, 0, 0}, {-1, 0, 0}, 400, 300),
                                 box({500, 0, 0}, {1, 0, 0}, 300, 200), {500, c.d2, c.d3, 0, 0, 0, 0, 50, 0, 0});
    double len = -1, o1 = -1, o2 = -1, angle = -1;
    ASSERT_TRUE(cad->getDuctTransitionData(handle(id), len, o1, o2, angle)) << c.what;
    EXPECT_EQ(len, 500.0) << c.what;
    EXPECT_NEAR(o1, c.offset1, 1e-9) << c.what;
    EXPECT_NEAR(o2, c.offset2, 1e-9) << c.what;
    EXPECT_NEAR(angle, c.angle, 1e-9) << c.what;
  }

  // Rectangular to round (D9 is not used for a rectangular piece; the oval
  // piece takes D10): 400 x 300 to diameter 250 gives differences 150 and 50.
  AcDbObjectId toRound = transition(vxDbDuct::kOval, false, box({0, 0, 0}, {-1, 0, 0}, 400, 300, kVtKanalOval),
                                    round({600, 0, 0}, {1, 0, 0}, 250), {600, 75, 25, 0, 0, 0, 0, 0, 999, 100});
  // D10 = 100 leaves 600 - 2 * 100 = 400 of sloped length; the 999 in D9 would spoil the angle if
  // it were read. Of the half differences 75 and 25 the larger sets the angle: 2 * atan(75 / 400),
  // about 21.24 degrees.
  double len = -1, o1 = -1, o2 = -1, angle = -1;
  ASSERT_TRUE(cad->getDuctTransitionData(handle(toRound), len, o1, o2, angle));
  EXPECT_NEAR(o1, 0, 1e-9);  // 75 = 150 / 2
  EXPECT_NEAR(o2, 0, 1e-9);  // 25 = 50 / 2
  EXPECT_NEAR(angle, 2 * std::atan(75.0 / 400) * kDeg, 1e-9);

  // Three connections: no transition data.
  auto* three = new vxDbDuct;
  three->setArt(vxDbDuct::kUebergang);
  for (int i = 0; i < 3; ++i) three->appendAnschluss(round({i * 10.0, 0, 0}, {1, 0, 0}, 100));
  AcDbObjectId t3 = append(three);
  len = -1;
  EXPECT_FALSE(cad->getDuctTransitionData(handle(t3), len, o1, o2, angle));
  // Only len was reset before the call, so it is the one output that can show that a refused call
  // writes nothing.
  EXPECT_EQ(len, -1);
}

TEST_F(BodyData, ComponentBodyText) {
  AcDbObjectId bodyBlock = newBlock(L"KOERPER");
  // The components made here share one body block, so a text stored on the block reaches each of
  // them unless the component has its own.
  auto make = [&]() {
    auto* c = new vxDbNetComponent;
    c->setKoerperDetailBtrId(bodyBlock);
    return append(c);
  };
  AcDbObjectId onBlock = make();
  AcDbObjectId onBoth = make();
  AcDbObjectId line = append(new AcDbLine({0, 0, 0}, {1, 0, 0}));
  auto m = CADWrapper::MODULE_HEIZUNG;
  ASSERT_TRUE(cad->storeObjectStringVariable(m, L"TEC_BODY", L"from the block", 4, handle(bodyBlock)));
  ASSERT_TRUE(cad->storeObjectStringVariable(m, L"TEC_BODY", L"from the component", 4, handle(onBoth)));
  struct Case {
    const char* what;
    CString handle;
    const wchar_t* name;
    const wchar_t* text;
  } cases[] = {
      {"set on the body block only", handle(onBlock), L"TEC_BODY", L"from the block"},
      {"set on both: the component's", handle(onBoth), L"TEC_BODY", L"from the component"},
      {"set on neither", handle(onBlock), L"TEC_OTHER", L""},
      {"no component", handle(line), L"TEC_BODY", L""},
      {"no object", CString(L"0"), L"TEC_BODY", L""},
  };
  // A missing text, an object of another class and the null handle all give an empty string, so a
  // caller cannot tell them apart.
  for (const auto& c : cases) EXPECT_EQ(cad->getComponentBodyData(1, c.handle, c.name), c.text) << c.what;
}
