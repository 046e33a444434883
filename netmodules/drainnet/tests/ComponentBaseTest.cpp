// The drainage component base: module identity, edition profiles, the factory's type codes, the
// type table (open connections, label element keys), the connection-medium check with the
// section breaks of fixtures and elbows, the connected group and the label values.
#include <gtest/gtest.h>

#include <set>

#include "DrainHostFixture.h"
#include "drainnet/AWFormteil.h"
#include "drainnet/Apparat.h"
#include "drainnet/AwDruckablauf.h"
#include "drainnet/AwEndstuecke.h"
#include "drainnet/AwRohr.h"
#include "drainnet/AwAblauf.h"
#include "drainnet/AwStrangeingang.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/Hausanschluss.h"
#include "drainnet/Pumpe.h"
#include "drainnet/Schlauch.h"
#include "corebase/vxAttribute.h"
#include "drainnet/EditionProfile.h"
#include "drainnet/TypeCodes.h"
#include "drainnet/Verbraucher.h"
#include "netframework/NetModule.h"
#include "netframework/model/BauteilFactory.h"
#include "netframework/model/NetModel.h"
#include "netframework/vxNetTecManager.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Joins a to b through connection ia of a and ib of b.
void Join(vxNetBauteil& a, int ia, vxNetBauteil& b, int ib) {
  // The link is stored per connection of each component, so both directions are set, and a walk
  // can cross the joint from either side. The return values are dropped: an index outside the
  // component's connections makes the call answer false, so callers must pass indices below the
  // connection count.
  a.setConnectedBauteil(ia, &b);
  b.setConnectedBauteil(ib, &a);
}

}  // namespace

TEST(DrainIdentity, ModuleNumberNetCodesAndFiles) {
  EXPECT_EQ(GetNetModuleNumber(), 3);
  // The two codes are not interchangeable: the remembered-type variable below ends in WW, while
  // the standard file and the application names are looked up or built with AW.
  EXPECT_EQ(GetNetKey(), L"WW");
  EXPECT_EQ(GetModuleNetCode(), L"AW");
  // The framework fills "_1!%s" as its other modules do ("VX_LAST_TECTYPE_PW", "_HT").
  EXPECT_EQ(GetLastTecTypeVariable(), CString(L"VX_LAST_TECTYPE_WW"));
  EXPECT_EQ(vxNetTecManager::StandardFileName(GetModuleNetCode()), L"12056");
  const struct {
    Vexaro::FilerType kind;
    const wchar_t* name;
  } names[] = {{Vexaro::ftGeometry, L"VX_AW_GEO"},   {Vexaro::ftBauteil, L"VX_AW_BT"},
               {Vexaro::ftTeilstrecke, L"VX_AW_TS"}, {Vexaro::ftFliessweg, L"VX_AW_FW"},
               {Vexaro::ftAnlage, L"VX_AW_AN"},      {Vexaro::ftSD, L"VX_AW_SD"},
               {Vexaro::ftAnschluss, L"VX_AW_ANS"},  {Vexaro::ftMaterial, L"VX_AW_MAT"}};
  for (const auto& n : names) EXPECT_EQ(GetXDataAppName(n.kind), n.name) << n.name;
}

// The four profiles: switches 0 to 4 and the three keys; the pipe-systems firm's catalogue key by
// the region token in any case.
TEST(DrainIdentity, EditionProfiles) {
  struct Case {
    const char* what;
    // Pointer to the setter that fills the profile. It is called on a fresh object in each row, so
    // no switch carries over from the row before.
    void (EditionProfile::*set)();
    const wchar_t* region;
    // Same order as the array built in the loop: language choice, product data button, own
    // material key, calculation group, component group.
    bool switches[5];
    const wchar_t* bom;
    const wchar_t* manufacturer;
    const wchar_t* catalogue;
  };
  const Case cases[] = {
      {"neutral", &EditionProfile::setNeutral, L"DEU", {1, 1, 1, 1, 1}, L"12056STL", L"VEXARO", L"RN_USER"},
      {"first firm", &EditionProfile::setHarnek, L"DEU", {1, 1, 0, 1, 1}, L"12056STL", L"HARNEK", L"HARNEK_BER"},
      {"pipe firm", &EditionProfile::setKaldr, L"DEU", {1, 0, 0, 1, 0}, L"K12056STL", L"KALDR", L"KALDR_BER"},
      {"pipe firm ukr", &EditionProfile::setKaldr, L"ukr", {1, 0, 0, 1, 0}, L"K12056STL", L"KALDR", L"KALDR_BER_RUS"},
      {"pipe firm RUS", &EditionProfile::setKaldr, L"RUS", {1, 0, 0, 1, 0}, L"K12056STL", L"KALDR", L"KALDR_BER_RUS"},
      {"heating firm", &EditionProfile::setBrendal, L"DEU", {1, 0, 1, 1, 1}, L"12056STL", L"BRENDAL", L"BRND_BER"},
  };
  for (const Case& c : cases) {
    // The region must be in force before the setter runs, because the catalogue key depends on it.
    // The scope ends with the row, so "ukr" does not reach the next one.
    RegionScope region(c.region);
    EditionProfile p;
    // A new profile starts with the five switches off and no parts-list key, so the true values
    // found further down come from the setter.
    EXPECT_FALSE(p.languageChoice || p.productDataButton || p.ownMaterialKey || p.calculationGroup ||
                 p.componentGroup || !p.bomKey.IsEmpty());
    (p.*c.set)();
    const bool got[5] = {p.languageChoice, p.productDataButton, p.ownMaterialKey, p.calculationGroup, p.componentGroup};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(got[i], c.switches[i]) << c.what << " switch " << i;
    EXPECT_EQ(p.bomKey, c.bom) << c.what;
    EXPECT_EQ(p.manufacturerKey, c.manufacturer) << c.what;
    EXPECT_EQ(p.catalogueKey, c.catalogue) << c.what;
  }
}

// Every type code of the table makes a component of that code; 313 and the other modules' codes
// make none.
TEST(DrainFactory, EveryTypeCodeMakesItsComponent) {
  vxBauteilFactoryMap& map = GetBauteilFactoryMap();
  for (int32_t code : kAwTypeCodes) {
    // The table holds 32-bit codes while the factory takes 16-bit ones, hence the cast. The caller
    // owns the component made.
    std::unique_ptr<vxNetBauteil> made(CreateBauteilByType(map, static_cast<int16_t>(code), CString()));
    // Stops the test here, since the lines below dereference the pointer.
    ASSERT_NE(made, nullptr) << code;
    EXPECT_EQ(made->getTypeCode(), code);
    // A house connection is made with a subtype of its own, while the other codes start at -1, the
    // value for no subtype.
    EXPECT_EQ(made->getSubType(), code == AW_HAUSANSCHLUSS ? AW_HA_HAUSANSCHLUSS : -1);
    EXPECT_EQ(made->getSavedColor(), -1);
    EXPECT_EQ(made->getFixedNennweite(), 0);
    EXPECT_EQ(made->getMedium(), 0);
    if (code == AW_ROHR) {
      EXPECT_NE(dynamic_cast<AwRohr*>(made.get()), nullptr);
    } else if (code == AW_HAUSANSCHLUSS) {
      EXPECT_NE(dynamic_cast<Hausanschluss*>(made.get()), nullptr);
    } else if (code == AW_STRANGEINGANG) {
      EXPECT_NE(dynamic_cast<AwStrangeingang*>(made.get()), nullptr);
    } else if (code == AW_VERBRAUCHER) {
      EXPECT_NE(dynamic_cast<Verbraucher*>(made.get()), nullptr);
    } else if (code == AW_ABLAUF) {
      EXPECT_NE(dynamic_cast<AwAblauf*>(made.get()), nullptr);
    } else if (code == AW_DACHFLAECHE) {
      EXPECT_NE(dynamic_cast<CDachflaeche*>(made.get()), nullptr);
      // dynamic_cast also accepts derived classes, so the roof needs this second check to show
      // that it was not made as a gutter.
      EXPECT_EQ(dynamic_cast<CRinne*>(made.get()), nullptr);
    } else if (code == AW_RINNE) {
      EXPECT_NE(dynamic_cast<CRinne*>(made.get()), nullptr);
    } else if (made->isFormteil()) {
      // Fittings are recognised by the component's own answer, not by a list of codes, so a new
      // fitting in the table is covered here without another branch.
      EXPECT_NE(dynamic_cast<AWFormteil*>(made.get()), nullptr) << code;
    } else if (code == AW_PUMPE) {
      EXPECT_NE(dynamic_cast<Pumpe*>(made.get()), nullptr);
    } else if (code == AW_APPARAT) {
      EXPECT_NE(dynamic_cast<Apparat*>(made.get()), nullptr);
    } else if (code == AW_SCHLAUCH) {
      EXPECT_NE(dynamic_cast<Schlauch*>(made.get()), nullptr);
    } else if (code == AW_DRUCKABLAUF) {
      EXPECT_NE(dynamic_cast<AwDruckablauf*>(made.get()), nullptr);
    } else if (code == AW_ABSCHLUSS || code == AW_ENTLUEFTER || code == AW_BELUEFTUNGSVENTIL) {
      EXPECT_NE(dynamic_cast<AwEndstueck*>(made.get()), nullptr) << code;
    } else {
      // What is left has no class of its own in this chain and only has to share the common base.
      EXPECT_NE(dynamic_cast<AwBauteilFrame*>(made.get()), nullptr) << code;
    }
  }
  // Counts the registered makers. Registering another type changes the size, so this number has to
  // move with it.
  EXPECT_EQ(map.size(), 17u);
  for (int16_t other : {313, 0, 107, 209, 299, 317}) EXPECT_EQ(CreateBauteilByType(map, other, CString()), nullptr);
  // A name made of digits is read as the type code itself. 0 means no type, which is the answer
  // for 313, a code the factory does not make either.
  EXPECT_EQ(GetBauteilTypeFromName(L"305"), AW_ABLAUF);
  EXPECT_EQ(GetBauteilTypeFromName(L"313"), 0);
  // Names take their type by their beginning.
  EXPECT_EQ(GetBauteilTypeFromName(L"Bogen"), AW_BOGEN);
  // The pipe has a type code but is not found by its name.
  EXPECT_EQ(GetBauteilTypeFromName(L"Rohr"), 0);
}

// Open connections by type and joined connections, with the type's label element key.
TEST(DrainComponentBase, TypeTable) {
  struct Case {
    int32_t type;
    int32_t subType;
    int connections;
    // This many connections are joined, counted from index 0; the rest stay open.
    int joined;
    // Can fall below zero, when more is joined than the type expects or when the type has no
    // connections at all, as with roof and gutter.
    int open;
    const wchar_t* labelKey;
  };
  // Pumps and drains do not simply count free connections. A pump with three connections has 1
  // open when one is joined and 0 when two are; the third may be joined or not, but four joined of
  // four give -2. A drain with a single connection counts that one, while with three connections
  // two joined are enough and the third gives -1.
  const Case cases[] = {
      {AW_ROHR, -1, 2, 1, 1, L""},
      {AW_HAUSANSCHLUSS, -1, 1, 1, 0, L"VX_WW_HOUSE_CONNECTION"},
      {AW_HAUSANSCHLUSS, AW_NOTUEBERLAUF, 1, 0, 1, L"VX_WW_EMERGENCY_OVERFLOW"},
      {AW_PUMPE, -1, 3, 2, 0, L"VX_WW_PUMP"},
      {AW_PUMPE, -1, 3, 3, 0, L"VX_WW_PUMP"},
      {AW_PUMPE, -1, 3, 1, 1, L"VX_WW_PUMP"},
      {AW_PUMPE, -1, 4, 4, -2, L"VX_WW_PUMP"},
      {AW_VERBRAUCHER, -1, 1, 0, 1, L"VX_WW_TAP"},
      {AW_STRANGEINGANG, -1, 1, 1, 0, L"VX_WW_INLET"},
      {AW_ABSCHLUSS, -1, 1, 1, 0, L"VX_WW_PIPE_END_PIECE"},
      {AW_ABLAUF, -1, 1, 0, 1, L"VX_WW_DRAINAGE"},
      {AW_ABLAUF, -1, 1, 1, 0, L"VX_WW_DRAINAGE"},
      {AW_ABLAUF, -1, 3, 2, 0, L"VX_WW_DRAINAGE"},
      {AW_ABLAUF, -1, 3, 3, -1, L"VX_WW_DRAINAGE"},
      {AW_BOGEN, -1, 2, 1, 1, L"VX_WW_FITTING_ELBOW"},
      {AW_ABZWEIG, -1, 3, 1, 2, L"VX_WW_FITTING_TEE"},
      {AW_DOPPELABZWEIG, -1, 4, 4, 0, L"VX_WW_FITTING_CROSS"},
      {AW_APPARAT, -1, 2, 2, 0, L"VX_WW_APPARATUS"},
      {AW_APPARAT, AW_APP_DRUCKUEBERGANG, 2, 1, 1, L"VX_WW_APPARATUS_PRESSURE_JUNCTION"},
      {AW_ENTLUEFTER, -1, 1, 1, 0, L"VX_WW_VENTILATION_EXHAUST"},
      {AW_BELUEFTUNGSVENTIL, -1, 1, 0, 1, L"VX_WW_VENTILATION_VALVE"},
      {AW_DRUCKABLAUF, -1, 1, 1, 0, L"VX_WW_DRAINAGE_SIPHONIC"},
      {AW_SCHLAUCH, -1, 2, 2, 0, L"VX_WW_HOSE"},
      {AW_DACHFLAECHE, -1, 0, 0, -1, L"VX_WW_ROOF"},
      {AW_RINNE, -1, 0, 0, -1, L"VX_WW_RAINGUTTER"},
  };
  // One neighbour serves all rows. It is linked from the tested part's side only, so the counts
  // rest on that part's own connections.
  auto neighbour = Part(AW_ROHR, 2);
  for (const Case& c : cases) {
    auto part = Part(c.type, c.connections);
    part->setSubType(c.subType);
    for (int i = 0; i < c.joined; ++i) part->setConnectedBauteil(i, neighbour.get());
    EXPECT_EQ(part->getOpenConnectionCount(), c.open) << c.type << "/" << c.subType << " joined " << c.joined;
    // Fully connected means fewer than one open connection, so the negative counts pass as well.
    EXPECT_EQ(part->isFullyConnected(), c.open < 1) << c.type;
    EXPECT_EQ(part->getLabelElementKey(), c.labelKey) << c.type << "/" << c.subType;
  }
  EXPECT_EQ(AwBauteilFrame(CString(), 150).getExpectedOpenConnections(0), -1);
  EXPECT_EQ(AwApparatKindName(AW_APP_SCHACHT_OFFEN), L"Schacht (offen)");
  EXPECT_EQ(AwApparatKindName(AW_APP_FETTABSCHEIDER), L"Fettabscheider");
  // A kind without a name gives an empty text.
  EXPECT_EQ(AwApparatKindName(10111), L"");

  // Ends and starts of the network; a drain ends it only with exactly one connection.
  EXPECT_TRUE(Part(AW_ABLAUF, 1)->isNetEnd());
  EXPECT_FALSE(Part(AW_ABLAUF, 2)->isNetEnd());
  EXPECT_TRUE(Part(AW_DRUCKABLAUF, 1)->isNetEnd());
  EXPECT_FALSE(Part(AW_BOGEN, 2)->isNetEnd());
  EXPECT_TRUE(Part(AW_HAUSANSCHLUSS, 1)->isNetStart());
  EXPECT_TRUE(Part(AW_ABZWEIG, 3)->isFormteil());
  EXPECT_FALSE(Part(AW_APPARAT, 2)->isFormteil());
  auto junction = Part(AW_APPARAT, 2);
  junction->setSubType(AW_APP_DRUCKUEBERGANG);
  EXPECT_TRUE(junction->isPressureJunction());
  // The junction differs from other apparatuses only by its subtype, so the key has to carry both
  // values.
  const vxBauteilTypeKey key = junction->getTypeKey();
  EXPECT_EQ(key.type, AW_APPARAT);
  EXPECT_EQ(key.subType, AW_APP_DRUCKUEBERGANG);
}

// Follows one branch from partly joined to empty. Connection 1 is left open on purpose: the
// searches must pass over it, and the removal further down has something to drop.
TEST(DrainComponentBase, ConnectionsAndPoints) {
  auto part = Part(AW_ABZWEIG, 3);
  auto a = Part(AW_ROHR, 2);
  auto b = Part(AW_ROHR, 2);
  // Valid indices here are 0 to 2. An index equal to the count is refused, as is the -1 below, and
  // the answer is false.
  EXPECT_FALSE(part->setConnectedBauteil(3, a.get()));
  vxNetBauteil* got = nullptr;
  EXPECT_FALSE(part->getConnectedBauteil(-1, got));
  part->setConnectedBauteil(0, a.get());
  part->setConnectedBauteil(2, b.get());
  EXPECT_EQ(part->findAnschlussTo(b.get()), 2);
  // Searching for null does not find the open connection 1; it means not found.
  EXPECT_EQ(part->findAnschlussTo(nullptr), -1);
  part->getAnschlussAt(1)->flowDirection = 1;
  EXPECT_EQ(part->findAnschlussBySide(1), 1);
  // The two connections whose direction was not set do not count as side 0.
  EXPECT_EQ(part->findAnschlussBySide(0), -1);
  // Midpoint of the three points (0, 1, 2 on x), middle of connections 0 and 1.
  EXPECT_DOUBLE_EQ(part->getMidPoint().x, 1.0);
  // Uses the first two connections only: (0 + 1) / 2 = 0.5, where the mean of all three is (0 + 1
  // + 2) / 3 = 1.
  EXPECT_DOUBLE_EQ(part->getConnectionMidPoint().x, 0.5);
  EXPECT_FALSE(part->areAllConnected());
  // Removal shifts the later connections down: b moves from index 2 to 1. Indices taken before
  // this call no longer hold.
  part->removeOpenAnschluesse();
  ASSERT_EQ(part->getAnschlussCount(), 2);
  EXPECT_EQ(part->getAnschlussAt(1)->connected, b.get());  // order kept
  // The second point is now that of the former connection 2, at x = 2.
  EXPECT_DOUBLE_EQ(part->getSecondConnectionPoint().x, 2.0);
  part->clearAnschluesse();
  EXPECT_EQ(part->getAnschlussCount(), 0);
  // Without connections the midpoint is the origin, so a caller cannot tell it from a real point
  // at zero.
  EXPECT_EQ(part->getConnectionMidPoint(), (vxBasePoint3d{0.0, 0.0, 0.0}));
}

// The medium check across the connections: what is reported, what is marked, and the media the
// pumps and vent branches take.
TEST(DrainComponentBase, ConnectionMediaCheck) {
  CurrentReportsScope reports;
  const CString title = L"Leitungsanbindung fehlerhaft";
  struct Case {
    const char* what;
    int32_t type;
    int32_t own;
    int32_t neighbourType;
    int32_t neighbourMedium;
    int connections;
    // 1 when the connections are accepted, 0 when a mismatch is reported; the report count is
    // checked against it.
    int result;
    // The check can change the component's own medium, so this is read after the call.
    int32_t ownAfter;
  };
  // A pipe reports a differing pipe, but not a differing branch or pump. The pump ends at 16 in
  // both of its rows, even where the connection is reported. The vent branch starts at 4 and turns
  // to 16 when its neighbours carry 17, but keeps 4 among neighbours of 4.
  const Case cases[] = {
      {"siphonic drain, other medium", AW_DRUCKABLAUF, 64, AW_ROHR, 2, 1, 1, 64},
      {"fixture, other medium", AW_VERBRAUCHER, 1, AW_ROHR, 2, 1, 0, 1},
      {"fixture, same medium", AW_VERBRAUCHER, 1, AW_ROHR, 1, 1, 1, 1},
      {"hose never", AW_SCHLAUCH, 1, AW_ROHR, 2, 2, 1, 1},
      {"pipe beside a branch", AW_ROHR, 1, AW_ABZWEIG, 2, 2, 1, 1},
      {"pipe beside a pump", AW_ROHR, 1, AW_PUMPE, 16, 2, 1, 1},
      {"pipe beside a pipe", AW_ROHR, 1, AW_ROHR, 2, 2, 0, 1},
      {"pump to a pressure line", AW_PUMPE, 1, AW_ROHR, 32, 2, 1, 16},
      {"pump to rain water", AW_PUMPE, 1, AW_ROHR, 2, 2, 0, 16},
      {"vent branch meets waste water", AW_ABZWEIG, 4, AW_ROHR, 17, 3, 1, 16},
      {"vent branch among vents", AW_ABZWEIG, 4, AW_ROHR, 4, 3, 1, 4},
  };
  for (const Case& c : cases) {
    // Without this a report from an earlier row would still be counted in the rows that expect
    // none.
    reports.reports.removeReports(nullptr);
    auto part = Part(c.type, c.connections);
    part->setMedium(c.own);
    // Owns the neighbours until the row's checks are done, as the connections hold plain pointers
    // to them.
    std::vector<std::unique_ptr<AwBauteilFrame>> neighbours;
    for (int i = 0; i < c.connections; ++i) {
      neighbours.push_back(Part(c.neighbourType, 2));
      neighbours.back()->setMedium(c.neighbourMedium);
      Join(*part, i, *neighbours.back(), 0);
    }
    EXPECT_EQ(part->checkConnectionMedia(), c.result) << c.what;
    EXPECT_EQ(reports.count(title) > 0, c.result == 0) << c.what;
    EXPECT_EQ(part->getMedium(), c.ownAfter) << c.what;
  }
  // A pump with three connections: two besides its vent connection is right, three are not.
  for (int vents : {1, 0}) {
    // With one vent the neighbours carry 4, 16 and 16, which leaves two that count; with none they
    // carry 16 three times, one too many.
    reports.reports.removeReports(nullptr);
    auto pump = Part(AW_PUMPE, 3);
    std::vector<std::unique_ptr<AwBauteilFrame>> n;
    for (int i = 0; i < 3; ++i) {
      n.push_back(Part(AW_ROHR, 2));
      n.back()->setMedium(i < vents ? 4 : 16);
      Join(*pump, i, *n.back(), 0);
    }
    EXPECT_EQ(pump->checkConnectionMedia(), vents == 1 ? 1 : 0) << vents;
    EXPECT_EQ(pump->getMedium(), 16);
  }
  // A fixture with two connections always ends its section.
  auto fixture = Part(AW_VERBRAUCHER, 2);
  // Called for its side effect, the section break. Nothing is joined to the fixture, so the break
  // does not depend on a neighbour or its medium.
  fixture->checkConnectionMedia();
  EXPECT_TRUE(fixture->hasSectionBreak());
}

// An elbow between a horizontal and a vertical waste-water pipe ends its section, unless one
// side leads to a source before any branch; between two horizontal pipes it never does.
TEST(DrainComponentBase, ElbowSectionBreak) {
  AwConfigScope settings;
  settings.config.drawingType = 0;  // plan: heights along z
  struct Case {
    const char* what;
    // True runs the second pipe from the elbow 3 up along z, false 3 along y, which keeps it
    // horizontal.
    bool secondVertical;
    int32_t beyond;  // the component behind the vertical pipe; 0 none
    bool brk;
  };
  const Case cases[] = {
      {"horizontal to vertical", true, 0, true},
      {"horizontal to horizontal", false, 0, false},
      {"vertical pipe leads to a fixture", true, AW_VERBRAUCHER, false},
      {"vertical pipe leads to an inlet", true, AW_STRANGEINGANG, false},
      {"a branch before the fixture", true, AW_ABZWEIG, true},
  };
  for (const Case& c : cases) {
    auto elbow = Part(AW_BOGEN, 2);
    elbow->setMedium(17);
    auto flat = Part(AW_ROHR, 2);
    auto other = Part(AW_ROHR, 2);
    // The first pipe comes along x and ends at the origin, where the second one starts. The joins
    // below match this: its connection 1 and the other's connection 0 meet at the elbow.
    flat->getAnschlussAt(0)->position = {-2, 0, 0};
    flat->getAnschlussAt(1)->position = {0, 0, 0};
    other->getAnschlussAt(0)->position = {0, 0, 0};
    other->getAnschlussAt(1)->position = c.secondVertical ? vxBasePoint3d{0, 0, 3} : vxBasePoint3d{0, 3, 0};
    Join(*elbow, 0, *flat, 1);
    Join(*elbow, 1, *other, 0);
    // Declared outside the condition because the check below still walks through these components.
    std::unique_ptr<AwBauteilFrame> beyond, fixtureBehindBranch;
    if (c.beyond) {
      beyond = Part(c.beyond, c.beyond == AW_ABZWEIG ? 3 : 1);
      Join(*other, 1, *beyond, 0);
      if (c.beyond == AW_ABZWEIG) {
        // The fixture is really there behind the branch. A search that went on past the branch
        // would find it and leave out the break this row expects.
        fixtureBehindBranch = Part(AW_VERBRAUCHER, 1);
        Join(*beyond, 1, *fixtureBehindBranch, 0);
      }
    }
    // Sets the section break as a side effect; the returned result does not matter here.
    elbow->checkConnectionMedia();
    EXPECT_EQ(elbow->hasSectionBreak(), c.brk) << c.what;
  }
}

// Closed means that no component reached has an open connection. House connection, pipe and
// fixture use up their 1, 2 and 1 connections, while the lone pipe has both ends free.
TEST(DrainComponentBase, ConnectedGroupTellsWhetherItIsClosed) {
  auto house = Part(AW_HAUSANSCHLUSS, 1);
  auto pipe = Part(AW_ROHR, 2);
  auto fixture = Part(AW_VERBRAUCHER, 1);
  auto lonely = Part(AW_ROHR, 2);
  Join(*house, 0, *pipe, 0);
  Join(*pipe, 1, *fixture, 0);
  std::set<vxNetBauteil*> reached;
  // Starting from the middle piece makes the walk go both ways. The starting component belongs to
  // the result.
  EXPECT_TRUE(pipe->collectConnected(reached));
  EXPECT_EQ(reached, (std::set<vxNetBauteil*>{house.get(), pipe.get(), fixture.get()}));
  std::set<vxNetBauteil*> open;
  EXPECT_FALSE(lonely->collectConnected(open));
  // The set is filled even when the answer is false, here with the pipe itself.
  EXPECT_EQ(open.size(), 1u);
}

// Name and number for every component; the two characters backslash-n of a drain's name become
// a blank; storey, room and pipe run from the naming lists through the owner section.
TEST(DrainComponentBase, LabelValues) {
  AwConfigScope settings;
  // The first number picks the list, 1 for storeys and 2 for rooms; the last one is the entry
  // number a section refers to.
  AddBenennungEntry(settings.config.namingLists, 1, L"EG", 4);
  AddBenennungEntry(settings.config.namingLists, 2, L"Bad", 2);
  const struct {
    int32_t type;
    const wchar_t* name;
    const wchar_t* label;
  } names[] = {{AW_ABLAUF, L"DA\\n100", L"DA 100"}, {AW_DRUCKABLAUF, L"D\\nA", L"D A"}, {AW_ROHR, L"R\\n1", L"R\\n1"}};
  // The pipe keeps its backslash and n unchanged, which shows that the replacement is tied to the
  // drain types and not done for names in general.
  for (const auto& n : names) {
    auto part = Part(n.type, 1);
    part->setName(n.name);
    vxAttribute a;
    a.key = L"VX_WW_ELEMENT_NAME";
    ASSERT_TRUE(part->fillLabelAttribute(a));
    EXPECT_EQ(a.text, n.label);
  }
  auto part = Part(AW_ABLAUF, 1);
  part->setNumber(12);
  vxAttribute number;
  number.key = L"NUM";
  ASSERT_TRUE(part->fillLabelAttribute(number));
  EXPECT_EQ(number.intValue, 12);
  EXPECT_EQ(number.unit, 1000002);

  vxAttribute storey;
  storey.key = L"VX_WW_SURROUNDING_STOREYNAME";
  // True says that the key belongs to this component, not that a value was written; callers have
  // to look at the value type as well.
  EXPECT_TRUE(part->fillLabelAttribute(storey));
  EXPECT_EQ(storey.valueType, -1);  // no owner section: nothing set
  vxNetTeilstrecke section;
  section.addBauteil(part.get());
  // The labels go from the part to its section, so the part needs this pointer besides being
  // listed in the section.
  part->setTeilstrecke(&section);
  section.getSettings().geschoss = 4;
  section.getSettings().raum = 3;  // no entry 3
  EXPECT_TRUE(part->fillLabelAttribute(storey));
  EXPECT_EQ(storey.text, L"EG");
  vxAttribute room;
  room.key = L"VX_WW_SURROUNDING_ROOMNR";
  EXPECT_TRUE(part->fillLabelAttribute(room));
  // The room list holds only entry 2, so number 3 gives an empty text, and the key still counts as
  // handled.
  EXPECT_EQ(room.text, L"");
  vxAttribute other;
  other.key = L"VX_WW_DN";
  // False marks a key that is not filled here, unlike the missing room entry above, which answers
  // true.
  EXPECT_FALSE(part->fillLabelAttribute(other));
  // The section is declared after the part and destroyed before it, so the pointer is cleared
  // while both still exist.
  part->setTeilstrecke(nullptr);
}
