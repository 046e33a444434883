// The network lookups on a small hand-built network: two installations and a circulation
// installation, their flow paths, sections and components; the search order of the installation
// family, the component with its path, flow paths by their end, and the collections.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "NetworkParts.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/NetLookups.h"
#include "potablenet/PotableModule.h"

#include <netframework/model/vxNetBauteilPool.h>

namespace {

// A1: path P1 (S1: c10, tee 11) and P2 (S2: tee 11, c12); P1's circulation partner PZ (S4: c14).
// A2: path P3 (S3: c20). Z1: component c30. Paths and sections belong to the test, installations to
// the container.
class NetLookupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleaseModuleData();
    ASSERT_TRUE(CreateModuleObjects());
    container = RenewNetContainer();
    a1 = new vxNetAnlage;
    a2 = new vxNetAnlage;
    z1 = new vxZirkAnlage;
    container->getAnlagen().Add(a1);
    container->getAnlagen().Add(a2);
    container->getZirkAnlagen().Add(z1);

    c10 = part(10, L"C10"), t11 = part(11, L"T11"), c12 = part(12, L"C12"), c14 = part(14, L"C14");
    c20 = part(20, L"C20"), c30 = part(30, L"C30");
    s1 = net.section({c10, t11});
    s2 = net.section({t11, c12});
    s3 = net.section({c20});
    s4 = net.section({c14});
    p1 = path(a1, {s1}), p2 = path(a1, {s2}), p3 = path(a2, {s3});
    pz = net.path({s4});
    p1->setZirkPartner(pz);
    for (vxNetBauteil* c : {c10, t11, c12}) a1->getBauteile().Add(c);
    a2->getBauteile().Add(c20);
    z1->addBauteil(c30);  // a circulation component
    // Owners: component → its first section → flow path → installation.
    for (auto [c, s] : {std::pair{c10, s1}, {t11, s1}, {c12, s2}, {c20, s3}, {c14, s4}}) c->setOwner(s);
  }
  void TearDown() override {
    container->getFliesswege().RemoveAll();  // the test's own
    DeleteNetContainer();
    ReleaseModuleData();
  }

  TestPart* part(int32_t number, const wchar_t* id) {
    TestPart* p = net.part(BT_FORMSTUECK, id);
    p->setNumber(number);
    return p;
  }
  vxNetFliessweg* path(vxNetAnlage* installation, std::initializer_list<vxNetTeilstrecke*> sections) {
    vxNetFliessweg* p = net.path(sections);
    installation->getFliesswege().Add(p);
    p->setOwner(installation);
    for (vxNetTeilstrecke* s : sections) {
      installation->getTeilstrecken().Add(s);
      if (!s->getOwner()) s->setOwner(p);
    }
    return p;
  }

  TestNet net;
  vxNetContainer* container = nullptr;
  vxNetAnlage *a1 = nullptr, *a2 = nullptr;
  vxZirkAnlage* z1 = nullptr;
  TestPart *c10, *t11, *c12, *c14, *c20, *c30;
  vxNetTeilstrecke *s1, *s2, *s3, *s4;
  vxNetFliessweg *p1, *p2, *p3, *pz;
};

TEST_F(NetLookupsTest, SortByNumberPutsMinusOneLastAndKeepsEqualOrder) {
  TestPart five(1, L"5a"), minus(1, L"m"), three(1, L"3"), fiveAgain(1, L"5b"), zero(1, L"0");
  five.setNumber(5), minus.setNumber(-1), three.setNumber(3), fiveAgain.setNumber(5), zero.setNumber(0);
  vxNetBauteilArray items;
  for (vxNetBauteil* c : {&five, &minus, &three, &fiveAgain, &zero}) items.Add(c);
  EXPECT_EQ(SortByNumber(items), 5);
  std::vector<vxNetBauteil*> order(items.GetData(), items.GetData() + items.GetSize());
  EXPECT_EQ(order, (std::vector<vxNetBauteil*>{&zero, &three, &five, &fiveAgain, &minus}));
}

// The installation search: the given one, circulation installations first when it is one, then the
// installations, then the circulation installations; the one asked last is handed back.
TEST_F(NetLookupsTest, InstallationSearchOrder) {
  struct Case {
    int32_t number;
    vxNetAnlage* given;
    vxNetBauteil* found;
    vxNetAnlage* asked;
  };
  const Case cases[] = {
      {30, nullptr, c30, z1},  // only in the circulation installation, asked last
      {99, nullptr, nullptr, z1}, {20, a1, c20, a2},
      {10, z1, c10, a1},          {99, z1, nullptr, a2},  // circulation installations asked first, so the last is A2
      {12, a2, c12, a1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    vxNetAnlage* asked = nullptr;
    vxNetBauteil* component = nullptr;
    EXPECT_EQ(FindBauteilByNumber(c.number, c.given, asked, component), c.found != nullptr);
    if (c.found) {
      EXPECT_EQ(component, c.found);
    }
    EXPECT_EQ(asked, c.asked);
  }
  vxNetAnlage* asked = nullptr;
  vxNetTeilstrecke* section = nullptr;
  EXPECT_TRUE(FindTeilstreckeByBauteilId(L"C20", nullptr, asked, section));
  EXPECT_EQ(section, s3);
  vxNetFliessweg* path = nullptr;
  EXPECT_TRUE(FindFliesswegByBauteilId(L"C14", nullptr, asked, path));  // through the partner
  EXPECT_EQ(path, p1);
  vxNetBauteil* component = nullptr;
  EXPECT_TRUE(FindBauteilById(L"C30", a2, asked, component));
  EXPECT_EQ(component, c30);
  p3->setNumber(7);
  EXPECT_TRUE(FindFliesswegByNumber(7, nullptr, asked, path));
  EXPECT_EQ(path, p3);
  s2->setNumber(4);
  EXPECT_TRUE(FindTeilstreckeByNumber(4, nullptr, asked, section));
  EXPECT_EQ(section, s2);
}

TEST_F(NetLookupsTest, ComponentWithItsPath) {
  // By identifier: the first section holding it decides; a given section and path that already hold
  // it stay.
  vxNetBauteil* component = nullptr;
  vxNetTeilstrecke* section = nullptr;
  vxNetFliessweg* path = nullptr;
  vxNetAnlage* installation = nullptr;
  ASSERT_TRUE(FindBauteilWithPathById(L"T11", component, section, path, installation));
  EXPECT_EQ(component, t11);
  EXPECT_EQ(section, s1);
  EXPECT_EQ(path, p1);
  EXPECT_EQ(installation, a1);
  section = s2;
  path = p2;
  ASSERT_TRUE(FindBauteilWithPathById(L"T11", component, section, path, installation));
  EXPECT_EQ(section, s2);
  EXPECT_EQ(path, p2);
  section = s2;
  path = p3;  // does not hold S2: replaced
  ASSERT_TRUE(FindBauteilWithPathById(L"T11", component, section, path, installation));
  EXPECT_EQ(path, p1);
  // In the circulation partner's sections: the flow path is the partner's owner path.
  section = nullptr, path = nullptr;
  ASSERT_TRUE(FindBauteilWithPathById(L"C14", component, section, path, installation));
  EXPECT_EQ(section, s4);
  EXPECT_EQ(path, p1);
  EXPECT_FALSE(FindBauteilWithPathById(L"C99", component, section, path, installation));

  // By number: the component's own section and that section's flow path.
  section = nullptr, path = nullptr, installation = nullptr;
  ASSERT_TRUE(FindBauteilWithPathByNumber(12, component, section, path, installation));
  EXPECT_EQ(component, c12);
  EXPECT_EQ(section, s2);
  EXPECT_EQ(path, p2);
  EXPECT_EQ(installation, a1);
  ASSERT_TRUE(FindBauteilWithPathByNumber(20, component, section, path, installation));
  EXPECT_EQ(section, s3);
  EXPECT_EQ(path, p3);
  EXPECT_EQ(installation, a2);
  EXPECT_FALSE(FindBauteilWithPathByNumber(99, component, section, path, installation));

  EXPECT_EQ(GetAnlageOfBauteil(c20), a2);
  EXPECT_EQ(GetAnlageOfBauteil(c30), nullptr);  // in no section
}

// Cold-water flow paths: the first with the first-match flag, the second without it.
TEST_F(NetLookupsTest, FlowPathEndingAtComponent) {
  vxNetFliessweg* coldA = net.path({s1});
  vxNetFliessweg* hot = net.path({s2});
  vxNetFliessweg* coldB = net.path({s3});
  coldA->setMedium(MEDIUM_KALT), hot->setMedium(MEDIUM_WARM), coldB->setMedium(MEDIUM_KALT);
  for (vxNetFliessweg* p : {coldA, hot, coldB}) {
    p->setEndBauteil(c12);
    container->getFliesswege().Add(p);
  }
  EXPECT_EQ(FindFliesswegEndingAt(true, true, c12), coldA);
  EXPECT_EQ(FindFliesswegEndingAt(true, false, c12), coldB);
  EXPECT_EQ(FindFliesswegEndingAt(false, true, c12), hot);
  EXPECT_EQ(FindFliesswegEndingAt(false, false, c12), hot);
  EXPECT_EQ(FindFliesswegWithBauteil(true, false, t11), nullptr);  // only one cold path holds it
  EXPECT_EQ(FindFliesswegWithBauteil(true, true, t11), coldA);
  EXPECT_EQ(FindFliesswegWithBauteil(false, true, t11), hot);
  container->getFliesswege().RemoveAll();
  container->getFliesswege().Add(coldB);
  EXPECT_EQ(FindFliesswegEndingAt(true, false, c12), nullptr);
}

TEST_F(NetLookupsTest, CollectionsOfConsumersAndSamplingValves) {
  TwVerbraucher station(L"V1"), cistern(L"V2"), plain(L"V3");
  station.spuelart = 2, cistern.spuelart = 1;
  station.setNumber(9), cistern.setNumber(3), plain.setNumber(1);
  vxNetAnlage* a3 = new vxNetAnlage;
  container->getAnlagen().Add(a3);
  for (vxNetBauteil* c : std::initializer_list<vxNetBauteil*>{&station, &cistern, &plain, c10})
    a3->getBauteile().Add(c);
  vxNetBauteilArray found;
  EXPECT_EQ(CollectVerbraucherBySpuelart(a3, found, true, -1), 2);
  EXPECT_EQ(found[0], &cistern);
  EXPECT_EQ(found[1], &station);
  found.RemoveAll();
  EXPECT_EQ(CollectVerbraucherBySpuelart(a3, found, false, 2), 1);
  EXPECT_EQ(found[0], &station);

  found.RemoveAll();
  c12->setSamplingValve(true);
  c10->setSamplingValve(true);
  EXPECT_EQ(CollectProbenahmeBauteile(a1, found, true), 2);
  EXPECT_EQ(found[0], c10);
  EXPECT_EQ(found[1], c12);
  a3->getBauteile().RemoveAll();
}

// A pipe of the pool that refers to the material entry keeps it in use.
TEST_F(NetLookupsTest, MaterialEntryInUse) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  ASSERT_NE(pool, nullptr);
  EXPECT_FALSE(IsMaterialEintragUsed(5));
  auto* pipe = new TwRohr(L"R1");
  pipe->setMaterialEintragId(5);
  auto* tee = new TestPart(BT_TSTUECK, L"T1");
  ASSERT_TRUE(pool->addBauteil(tee));
  EXPECT_FALSE(IsMaterialEintragUsed(5));
  ASSERT_TRUE(pool->addBauteil(pipe));
  EXPECT_TRUE(IsMaterialEintragUsed(5));
  EXPECT_FALSE(IsMaterialEintragUsed(6));
}

// A wall plate whose connection dimension keys the test gives.
class KeyedDose : public TestPart {
 public:
  explicit KeyedDose(std::initializer_list<int32_t> keys) : TestPart(BT_DOSE, L"D"), m_keys(keys) {}
  // Fills the slots it is given, as the components do.
  bool getConnectionDimensions(CArray<int32_t, int32_t>& keys) override {
    if (keys.GetSize() < static_cast<INT_PTR>(m_keys.size())) keys.SetSize(static_cast<INT_PTR>(m_keys.size()));
    for (size_t i = 0; i < m_keys.size(); ++i) keys[static_cast<INT_PTR>(i)] = m_keys[i];
    return true;
  }

 private:
  std::vector<int32_t> m_keys;
};

// A pipe of a medium that answers whether its system has protective tubes.
class MediumPipe : public TwRohr {
 public:
  MediumPipe(uint16_t medium, bool tubes) : TwRohr(L"R"), m_tubes(tubes) { setMedium(medium); }
  int queryValue(int key, void* value, int extra) override {
    return key == 24 ? (m_tubes ? 1 : 0) : TwRohr::queryValue(key, value, extra);
  }

 private:
  bool m_tubes;
};

void Link(vxNetBauteil& a, int ia, vxNetBauteil& b, int ib) {
  a.setConnectedBauteil(ia, &b);
  b.setConnectedBauteil(ib, &a);
}

void AddLinks(vxNetBauteil& c, int n) {
  for (int i = 0; i < n; ++i) c.addAnschluss(new vxNetAnschluss);
}

// A tap fed through two wall plates: hot on side 0 with one pipe, cold on side 1 with two pipes (one
// with protective tubes). The cold side comes first: media 1 and 2, counts 2 and 1, the key pairs
// exchanged, the zeros moved behind: kind 6 (cold two pipes, hot one).
TEST_F(NetLookupsTest, ConsumerConnectionThroughWallPlates) {
  TwVerbraucher tap(L"V");
  KeyedDose hotPlate({0, 7, 8, 9}), coldPlate({4, 0, 5, 6});
  MediumPipe hot(MEDIUM_WARM, false), cold1(MEDIUM_KALT, false), cold2(MEDIUM_KALTZIRK, true);
  AddLinks(tap, 2);
  AddLinks(hotPlate, 2);
  AddLinks(coldPlate, 3);
  for (vxNetBauteil* p : std::initializer_list<vxNetBauteil*>{&hot, &cold1, &cold2}) AddLinks(*p, 2);
  Link(tap, 0, hotPlate, 0);
  Link(hotPlate, 1, hot, 0);
  Link(tap, 1, coldPlate, 0);
  Link(coldPlate, 1, cold1, 0);
  Link(coldPlate, 2, cold2, 0);

  int32_t kind = -9;
  int16_t doseWert = -9;
  VerbraucherAnschluss r;
  ClassifyVerbraucherAnschluss(tap, kind, doseWert, r);
  EXPECT_EQ(kind, 6);
  EXPECT_EQ(doseWert, -9);  // test plates are no TwDose: no value of their own
  EXPECT_EQ(r.medium[0], 1);
  EXPECT_EQ(r.medium[1], 2);
  EXPECT_EQ(r.count[0], 2);
  EXPECT_EQ(r.count[1], 1);
  EXPECT_TRUE(r.dose);
  EXPECT_TRUE(r.schutzrohr);
  EXPECT_EQ(std::vector<int32_t>(r.keys, r.keys + 4), (std::vector<int32_t>{4, 5, 7, 8}));

  // Directly on pipes: no wall plate, counts 0, the kind unchanged, the tap's own keys.
  TwVerbraucher direct(L"W");
  MediumPipe a(MEDIUM_KALT, false), b(MEDIUM_WARM, false);
  AddLinks(direct, 2);
  AddLinks(a, 2);
  AddLinks(b, 2);
  Link(direct, 0, a, 1);
  Link(direct, 1, b, 1);
  kind = 42;
  doseWert = 7;
  VerbraucherAnschluss d;
  ClassifyVerbraucherAnschluss(direct, kind, doseWert, d);
  EXPECT_EQ(kind, 42);
  EXPECT_EQ(doseWert, 7);
  EXPECT_FALSE(d.dose);
  EXPECT_EQ(d.count[0] + d.count[1], 0);
}

// One side through a wall plate: the kind follows the medium and pipe count of that side alone, and
// the wall-plate value is the plate's installation type.
TEST_F(NetLookupsTest, ConsumerOnOneWallPlateTakesItsValue) {
  const struct {
    uint16_t medium;
    int pipes;
    int32_t kind;
  } cases[] = {
      {MEDIUM_KALT, 1, 0},
      {MEDIUM_KALT, 2, 1},
      {MEDIUM_WARM, 1, 2},
      {MEDIUM_ZIRK, 2, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    TwVerbraucher tap(L"V");
    TwDose plate(L"D");
    plate.einbauartIndex = 3;
    MediumPipe a(c.medium, false), b(c.medium, false);
    AddLinks(tap, 2);
    AddLinks(plate, 3);
    AddLinks(a, 2);
    AddLinks(b, 2);
    Link(tap, 0, plate, 0);
    Link(plate, 1, a, 0);
    if (c.pipes == 2) Link(plate, 2, b, 0);
    int32_t kind = -1;
    int16_t doseWert = 0;
    VerbraucherAnschluss r;
    ClassifyVerbraucherAnschluss(tap, kind, doseWert, r);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(doseWert, 3);
    EXPECT_EQ(r.count[0], c.pipes);
    EXPECT_EQ(r.count[1], 0);
  }
}

// A divider that the test gives a kind.
class KindDivider : public TwVenturiDuese {
 public:
  KindDivider(const wchar_t* id, int kind) : TwVenturiDuese(id), m_kind(kind) {}
  bool isBauart(int kind) const override { return kind == m_kind; }

 private:
  int m_kind;
};

// Ring flow paths (first section with ring flag 2) give their first connected divider of kind 1 or 3.
TEST_F(NetLookupsTest, RingDividersOfKindOneOrThree) {
  KindDivider nozzle(L"D1", 1), separator(L"D3", 3), plain(L"D2", 2);
  struct Ring {
    TwVenturiDuese* divider;
    int32_t ringFlag;
  };
  const Ring rings[] = {{&nozzle, 2}, {&plain, 2}, {&separator, 1}, {&separator, 2}, {&nozzle, 2}};
  vxNetFliesswegArray& ringPaths = container->getRingFliesswege();
  for (const Ring& r : rings) {
    TestPart* pipe = net.part(BT_ROHR);
    AddLinks(*pipe, 2);
    AddLinks(*r.divider, 2);
    Link(*pipe, 1, *r.divider, 0);
    vxNetTeilstrecke* s = net.section({pipe});
    s->setRingFlag(r.ringFlag);
    vxNetFliessweg* p = net.path({s});
    ringPaths.Add(p);
    a2->getPartnerFliesswege().Add(p);
    EXPECT_EQ(GetFliesswegVenturiDuese(p), r.divider);
  }
  vxNetBauteilArray found;
  EXPECT_EQ(CollectRingStroemungsteiler(nullptr, found), 3);  // duplicates kept
  EXPECT_EQ(found[0], &nozzle);
  EXPECT_EQ(found[1], &separator);
  EXPECT_EQ(found[2], &nozzle);
  found.RemoveAll();
  EXPECT_EQ(CollectRingStroemungsteiler(a1, found), 0);
  EXPECT_EQ(CollectRingStroemungsteiler(a2, found), 3);
  ringPaths.RemoveAll();
  a2->getPartnerFliesswege().RemoveAll();
}

}  // namespace
