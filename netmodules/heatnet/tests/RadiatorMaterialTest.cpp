// The radiator's connection material: the side of a neighbour in both drawing modes, the parts
// next to the radiator that its connection set covers, the set filled from its stored strings, and
// the reports without a pipe system.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include <afx/ui/driver.h>
#include <matdb/ArtikelSet.h>
#include <netcommon/CadInterface.h>
#include <netframework/ArtikelSetStrings.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/CurrentReports.h>
#include <netframework/vxNetAnschluss.h>
#include <netframework/vxReportUtil.h>

#include "StubCadWrapper.h"
#include "CatalogueFolder.h"
#include "TopologyNet.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzBauteilFrame.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace fs = std::filesystem;

namespace {

// A CAD stub that knows one element's position; drawing unit 1.
class PositionCad : public StubCadWrapper {
 public:
  bool getObjectPosition(const CString& handle, vxBasePoint3d& point) override {
    if (handle != L"HK") return false;
    point = position;
    return true;
  }
  double getDrawingUnit(bool) override { return 1.0; }
  vxBasePoint3d position;
};

class PositionCadScope {
 public:
  PositionCadScope() : m_before(CadInterface::Get()) { CadInterface::Set(&cad); }
  ~PositionCadScope() { CadInterface::Set(m_before); }
  PositionCad cad;

 private:
  CADWrapper* m_before;
};

class MaterialReportsScope {
 public:
  vxReportUtil reports;

 private:
  vxReportListScope m_current{reports};  // the list as the current one while the object lives
};

// A part of the given type, subtype and length (m) with its midpoint given.
class Part : public HzBauteilFrame {
 public:
  Part(int32_t type, int32_t subtype, float length, vxBasePoint3d mid = {}) : HzBauteilFrame(L"P", type), mid(mid) {
    setSubType(subtype);
    getOwnDruckverlustDaten().length = length;
  }
  vxBasePoint3d getMidPoint() const override { return mid; }
  bool isRohr() const override { return getTypeCode() == HZ_ROHR; }
  vxBasePoint3d mid;
};

void AddConnection(vxNetBauteil& c, vxBasePoint3d at) {
  auto* connection = new vxNetAnschluss;
  connection->position = at;
  c.addAnschluss(connection);
}

}  // namespace

// Drawing mode 1 compares the supply connection's x with the neighbour's middle; modes 0 and 2 turn
// the points by the angle of C0 - C1 and look at the insertion point's offset g: a radiator from
// C1 (1000, 0) to C0 (0, 0) (180°) inserted at (500, 200) has g = -200 (below 1), so a neighbour
// whose turned x lies right of C0 is left. Coincident connections, or no position, decide nothing.
TEST(HeatRadiatorMaterial, SupplySideByDrawingMode) {
  topotest::ConfigScope config;
  PositionCadScope cad;
  cad.cad.position = {500, 200, 0};
  const struct {
    int mode;
    vxBasePoint3d c0, c1, neighbour;
    bool decided, left;
  } cases[] = {
      {1, {0, 0, 0}, {1000, 0, 0}, {-300, 0, 0}, true, true},
      {1, {0, 0, 0}, {1000, 0, 0}, {300, 0, 0}, true, false},
      {1, {0, 0, 0}, {1000, 0, 0}, {0, 50, 0}, false, false},
      {0, {0, 0, 0}, {1000, 0, 0}, {-300, 0, 0}, true, true},   // C0'.x 0 < M'.x 300
      {0, {0, 0, 0}, {1000, 0, 0}, {300, 0, 0}, true, false},   // M'.x -300
      {2, {1000, 0, 0}, {0, 0, 0}, {1300, 0, 0}, true, false},  // 0°, g = 200: C0'.x 1000 < 1300
      {0, {0, 0, 0}, {0.5, 0, 0}, {-300, 0, 0}, false, false},  // |C0 - C1| not above 1
  };
  for (const auto& c : cases) {
    config.config.drawingType = c.mode;
    HzHeizkoerper r(L"HK");
    AddConnection(r, c.c0);
    AddConnection(r, c.c1);
    Part neighbour(HZ_ROHR, -1, 1.0f, c.neighbour);
    bool left = false, right = false;
    EXPECT_EQ(r.getSupplySide(&neighbour, left, right), c.decided) << c.mode << " " << c.neighbour.x;
    EXPECT_EQ(left, c.decided && c.left) << c.mode << " " << c.neighbour.x;
    EXPECT_EQ(right, c.decided && !c.left) << c.mode << " " << c.neighbour.x;
  }
  HzHeizkoerper elsewhere(L"FEHLT");
  AddConnection(elsewhere, {0, 0, 0});
  AddConnection(elsewhere, {1000, 0, 0});
  Part neighbour(HZ_ROHR, -1, 1.0f);
  bool left = true, right = true;
  EXPECT_FALSE(elsewhere.getSupplySide(&neighbour, left, right));
  EXPECT_FALSE(left || right);
  EXPECT_FALSE(elsewhere.getSupplySide(nullptr, left, right));
}

namespace {

// The framework's fixture catalogue; a flow path whose first section runs pipe 0.3 m, bend 0.2 m,
// pipe 0.25 m to the radiator and whose second starts with a pipe of 0.5 m and a tee.
class HeatRadiatorConnectionParts : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.ok());
    ASSERT_EQ(matdbSelectCatalog(L"RVFIX"), MATDB_OK);
    MATHANDLE node = 0;
    ASSERT_EQ(matdbFindNode(0, L"RV.Systeme.FIX", node), MATDB_OK);
    system = GetRodeVuzeSystem(node, L"Heizung");
    ASSERT_NE(system, nullptr);
    SetHzNetwork(std::make_unique<CHzRodevuze>());
    auto* installation = new vxNetAnlage;
    auto* supply = new vxNetTeilstrecke;
    auto* ret = new vxNetTeilstrecke;
    for (vxNetBauteil* c : std::initializer_list<vxNetBauteil*>{&far, &bend, &near, &radiator}) supply->addBauteil(c);
    ret->addBauteil(&back);
    ret->addBauteil(&tee);
    ret->addBauteil(&afterTee);
    installation->addTeilstrecke(supply);
    installation->addTeilstrecke(ret);
    auto* path = new vxNetFliessweg;
    path->addTeilstrecke(supply);
    path->addTeilstrecke(ret);
    installation->addFliessweg(path);
    GetHzNetwork()->addAnlage(installation);
  }
  void TearDown() override { SetHzNetwork(nullptr); }
  static MATHANDLE Key(const wchar_t* text) { return CatalogueFolder::Key(L"RVFIX", text); }
  CatalogueFolder folder{"hzradmat", {fs::path(RV_FIXTURE_DIR) / "RVFIX.mmd"}};
  CRodeVuzeSystem* system = nullptr;
  Part far{HZ_ROHR, -1, 0.3f}, bend{HZ_FORMSTUECK, 30700, 0.2f}, near{HZ_ROHR, -1, 0.25f};
  Part back{HZ_ROHR, -1, 0.5f}, tee{HZ_TSTUECK, -1, 0.05f}, afterTee{HZ_ROHR, -1, 0.01f};
  HzHeizkoerper radiator{L"HK"};
};

}  // namespace

// A set with a bend fitting covers the pipe and the bend within 0.6 m (0.25 + 0.2), not the pipe
// beyond (0.75); behind the radiator the pipe (0.5) and the tee (0.55), where the walk ends. With a
// tee fitting as well, the pipes take the tee's mark. An empty set marks nothing.
TEST_F(HeatRadiatorConnectionParts, PartsWithinTheSetsReach) {
  const MATHANDLE bendFitting = Key(L"X1"), teeFitting = Key(L"T250");
  ASSERT_NE(bendFitting, 0u);
  ASSERT_NE(teeFitting, 0u);
  radiator.setRohrSystem(system);
  radiator.markConnectionParts();
  for (const Part* p : {&far, &bend, &near, &back, &tee}) EXPECT_EQ(p->getBillOfMaterialsMarker(), 0);

  radiator.getArtikelSet(0).Add(1.0f, bendFitting, 0x10);
  radiator.markConnectionParts();
  EXPECT_EQ(near.getBillOfMaterialsMarker(), static_cast<int32_t>(bendFitting));
  EXPECT_EQ(bend.getBillOfMaterialsMarker(), static_cast<int32_t>(bendFitting));
  EXPECT_EQ(far.getBillOfMaterialsMarker(), 0);
  EXPECT_EQ(back.getBillOfMaterialsMarker(), static_cast<int32_t>(bendFitting));
  EXPECT_EQ(tee.getBillOfMaterialsMarker(), 0);  // the tee takes the tee fitting's mark: none
  EXPECT_EQ(afterTee.getBillOfMaterialsMarker(), 0);

  radiator.getArtikelSet(0).Add(1.0f, teeFitting, 0x10);
  radiator.markConnectionParts();
  EXPECT_EQ(near.getBillOfMaterialsMarker(), static_cast<int32_t>(teeFitting));
  EXPECT_EQ(tee.getBillOfMaterialsMarker(), static_cast<int32_t>(teeFitting));
  EXPECT_EQ(afterTee.getBillOfMaterialsMarker(), 0);
}

// The determination without a pipe system reports "Fehlendes Rohrmaterial" and empties both sets;
// with the supply pipe's system the first set comes from the stored strings and marks the parts.
TEST_F(HeatRadiatorConnectionParts, DeterminationFromTheStoredSet) {
  MaterialReportsScope scope;
  radiator.getArtikelSet(1).Add(1.0f, Key(L"T250"), 0);
  radiator.determineMaterial();
  ASSERT_EQ(scope.reports.GetSize(), 1);
  EXPECT_EQ(scope.reports.GetAt(0)->title, L"Fehlendes Rohrmaterial");
  EXPECT_TRUE(radiator.getArtikelSet(1).IsEmpty());

  CArtikelSet stored;
  stored.Add(1.0f, Key(L"X1"), 0x10);
  CStringArray strings;
  ASSERT_GT(SaveArtikelSetToStrings(stored, strings), 0);
  radiator.getMaterialStrings().Copy(strings);
  AddConnection(radiator, {0, 0, 0});
  AddConnection(radiator, {1000, 0, 0});
  AddConnection(near, {0, 0, 0});
  near.setConnectedBauteil(0, &radiator);
  radiator.setConnectedBauteil(0, &near);
  near.setRohrSystem(system);
  radiator.determineMaterial();
  EXPECT_EQ(radiator.getRohrSystem(), system);
  EXPECT_EQ(radiator.getArtikelSet(0).GetCount(), 1);
  EXPECT_EQ(near.getBillOfMaterialsMarker(), static_cast<int32_t>(Key(L"X1")));
  EXPECT_EQ(scope.reports.GetSize(), 1);
}

// The connection-set dialog without a pipe system says so and answers 2.
TEST(HeatRadiatorMaterial, ConnectionDialogWithoutPipeSystem) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.SetStrict().Answer(IDOK, L"Kein Rohrsystem gefunden !");
  HzHeizkoerper r(L"HK");
  EXPECT_EQ(r.showConnectionDialog(nullptr), 2);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// A whole connection-set reference is kept as its text form and read back with side and flag word
// from the material record; a plain key with its side at the end still reads; no article is made
// of either.
TEST(HeatRadiatorMaterial, ConnectionSetReferenceSurvivesTheMaterialRecord) {
  const struct {
    const wchar_t* entry;  // null: through setConnectionSet
    const wchar_t* name;
    const wchar_t* side;
    int32_t flags;
  } cases[] = {
      {nullptr, L"Heizung.Systeme.NORM_CU##R01#C08#", L"#AR", 1},
      {L"Heizung.Systeme.NORM_CU##R01#C08##AL", L"Heizung.Systeme.NORM_CU##R01#C08#", L"#AL", 1},
  };
  for (const auto& c : cases) {
    HzHeizkoerper r(L"");
    if (c.entry) {
      r.getMaterialStrings().Add(c.entry);
    } else {
      CHzAnbindesystem reference;
      reference.name = c.name;
      reference.side = c.side;
      reference.quantity = c.flags;
      r.setConnectionSet(reference);
      ASSERT_EQ(r.getMaterialStrings().GetSize(), 1);
    }
    vxResbufList list;
    list.AddString(kXdAppName, GetXDataAppName(Vexaro::ftMaterial));
    vxDbXDataFiler w(Vexaro::ftMaterial, &list);
    ASSERT_TRUE(r.writeBauteilXData(w));
    vxDbXDataFiler rd(Vexaro::ftMaterial, &list);
    HzHeizkoerper back(L"");
    ASSERT_TRUE(back.readXData(rd));
    EXPECT_EQ(back.connectionSet.name, c.name);
    EXPECT_EQ(back.connectionSet.side, c.side);
    EXPECT_EQ(back.connectionSet.quantity, c.flags);
    CArtikelSet set;
    EXPECT_EQ(LoadArtikelSetFromStrings(back.getMaterialStrings(), set), 0);
  }
}
