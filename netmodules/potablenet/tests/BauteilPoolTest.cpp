// The component pool in the real host on the house drawing: filled from the
// elements' handles, searched for connections, results written back in one
// transaction and read back after reopening; bad handles make nothing.
#include <set>

#include <base3d/objects/base3dObjects.h>
#include <cadcommon/Handles.h>
#include <netcommon/FamilyToTecMapperDlg.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/ConnectionSearch.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "PotableHostFixture.h"

namespace {

class BauteilPoolTest : public PotableHostFixture {
 protected:
  CStringArray networkHandles() {
    CStringList layers, types;
    layers.AddTail(L"*_ROHRE_TW*");
    layers.AddTail(L"*_SYMBOLE_TW*");
    for (const wchar_t* t : {L"LINE", L"LWPOLYLINE", L"POLYLINE", L"INSERT"}) types.AddTail(t);
    CStringArray handles;
    EXPECT_TRUE(cad->selectObjects(L"_X", handles, layers, types, L""));
    return handles;
  }
  vxNetBauteilPool& pool() {
    vxNetBauteilPool* p = ModuleComponentPool();
    if (!p) throw std::runtime_error("the module has no pool");
    return *p;
  }
};

TEST_F(BauteilPoolTest, FilledFromTheHouseDrawingAndLinked) {
  initialise();
  CStringArray handles = networkHandles();
  ASSERT_EQ(handles.GetSize(), 44);  // 26 pipes (3 of them circulation), 18 components
  ASSERT_EQ(pool().fillFromDrawing(handles), 1);
  ASSERT_EQ(pool().getCount(), 44);
  for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
    ASSERT_EQ(pool().getBauteile()[i]->getId(), handles[i]) << i;  // list order
    EXPECT_EQ(pool().findBauteil(handles[i]), pool().getBauteile()[i]);
  }
  int pipes = 0;
  for (vxNetBauteil* c = pool().firstBauteil(); c; c = pool().nextBauteil()) pipes += c->isRohr();
  EXPECT_EQ(pipes, 26);

  // Every pipe end meets a connection point or another pipe end: 52 ends and
  // 42 connection points (the heater's circulation inlet, the tee T8 and the
  // two valves of the cold main added), all linked in pairs (47 links).
  ASSERT_TRUE(FindBauteilConnections(pool().getBauteile(), cad->getDrawingUnit(false), 1.0, pool().getExtents()));
  int linked = 0, open = 0;
  for (INT_PTR i = 0; i < pool().getCount(); ++i) {
    vxNetBauteil* c = pool().getBauteile()[i];
    for (int j = 0; j < c->getAnschlussCount(); ++j) {
      vxNetBauteil* partner = c->getAnschlussAt(j)->connected;
      ++(partner ? linked : open);
      if (partner) {
        EXPECT_GE(partner->findAnschlussIndex(c), 0) << c->getId().GetString();
      }
    }
    EXPECT_TRUE(c->isVisited());
  }
  EXPECT_EQ(linked, 94);
  EXPECT_EQ(open, 0);

  // The first of two equal identifiers goes; an unknown one changes nothing.
  vxNetBauteil* first = pool().getBauteile()[0];
  EXPECT_FALSE(pool().removeBauteilById(L"FFFFFF"));
  EXPECT_TRUE(pool().removeBauteil(first));
  EXPECT_EQ(pool().getCount(), 43);
  EXPECT_EQ(pool().findBauteil(handles[0]), nullptr);
}

// Components sharing an identifier: the first in list order is found, also
// after sorting by number; removing one finds the next.
TEST_F(BauteilPoolTest, SharedIdentifiersFollowTheListOrder) {
  initialise();
  CStringArray handles = networkHandles();
  CStringArray twice;
  for (const CString& h : {handles[0], handles[1], handles[0]}) twice.Add(h);
  ASSERT_EQ(pool().fillFromDrawing(twice), 1);
  ASSERT_EQ(pool().getCount(), 3);
  vxNetBauteil* a = pool().getBauteile()[0];
  vxNetBauteil* other = pool().getBauteile()[1];
  vxNetBauteil* b = pool().getBauteile()[2];
  EXPECT_EQ(pool().findBauteil(handles[0]), a);
  a->setNumber(3);
  other->setNumber(1);
  b->setNumber(2);
  pool().sortByNumber();
  EXPECT_EQ(pool().getBauteile()[0], other);
  EXPECT_EQ(pool().getBauteile()[1], b);
  EXPECT_EQ(pool().findBauteil(handles[0]), b);
  EXPECT_EQ(pool().findBauteil(handles[1]), other);
  EXPECT_TRUE(pool().removeBauteilById(handles[0]));
  EXPECT_EQ(pool().findBauteil(handles[0]), a);
  EXPECT_TRUE(pool().removeBauteilById(handles[0]));
  EXPECT_EQ(pool().findBauteil(handles[0]), nullptr);
  EXPECT_FALSE(pool().removeBauteilById(handles[0]));
  EXPECT_EQ(pool().getCount(), 1);
}

TEST_F(BauteilPoolTest, OtherSpellingsOfOneNumberAreOtherIdentifiers) {
  initialise();
  pool().clear();
  // Only "1A" and "FFFFFFFFFFFFFFFF" are written as handles; the others are texts of their own,
  // also where they read as the same number.
  const wchar_t* ids[] = {L"1A", L"1a", L"01A", L"0", L"X1", L"10000000000000001A", L"FFFFFFFFFFFFFFFF", L""};
  for (const wchar_t* id : ids)
    ASSERT_TRUE(pool().addBauteil(CreateBauteilByType(GetBauteilFactoryMap(), BT_TSTUECK, id)));
  for (INT_PTR i = 0; i < pool().getCount(); ++i)
    EXPECT_EQ(pool().findBauteil(ids[i]), pool().getBauteile()[i]) << "identifier " << i;
  EXPECT_EQ(pool().findBauteil(L"1B"), nullptr);
  EXPECT_TRUE(pool().removeBauteilById(L"1A"));
  EXPECT_EQ(pool().findBauteil(L"1A"), nullptr);
  EXPECT_NE(pool().findBauteil(L"1a"), nullptr);
  EXPECT_NE(pool().findBauteil(L"01A"), nullptr);
  EXPECT_EQ(pool().getCount(), 7);
}

TEST_F(BauteilPoolTest, ErasedAndOtherHandlesMakeNoComponent) {
  initialise();
  CStringArray handles = networkHandles();
  const CString erased = handles[0];
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenObject(entity, objIdFromHandleString(erased), AcDb::kForWrite), Acad::eOk);
  entity->erase();
  entity->close();
  AcDbDatabase* db = HostBridgeInterface::curDb();
  const CString layerTable = handleStringFromObjId(db->layerTableId());
  ASSERT_FALSE(layerTable.IsEmpty());
  CStringArray bad;
  for (const CString& h : {erased, CString(L""), CString(L"FFFFFF"), CString(L"XYZ"), layerTable}) bad.Add(h);
  EXPECT_EQ(pool().fillFromDrawing(bad), 0);
  EXPECT_EQ(pool().getCount(), 0);
  bad.Add(handles[1]);
  EXPECT_EQ(pool().fillFromDrawing(bad), 1);
  EXPECT_EQ(pool().getCount(), 1);
  EXPECT_EQ(pool().fillFromDrawing(CStringArray()), 0);
  EXPECT_FALSE(pool().saveResults());  // empty
}

TEST_F(BauteilPoolTest, ResultsWrittenBackAreReadAfterReopening) {
  initialise();
  CStringArray handles = networkHandles();
  ASSERT_EQ(pool().fillFromDrawing(handles), 1);
  for (INT_PTR i = 0; i < pool().getCount(); ++i) pool().getBauteile()[i]->setName(L"Bauteil " + handles[i]);
  ASSERT_TRUE(pool().saveResults());
  EXPECT_EQ(CProjectTransaction::plainDepth(), 0);
  EXPECT_TRUE(logHas(L"Ergebnisse in Bauteilen speichern"));

  ASSERT_TRUE(saveAndReopen());
  // A new drawing: the module throws its network away and starts anew.
  initialise();
  ASSERT_EQ(pool().fillFromDrawing(handles), 1);
  ASSERT_EQ(pool().getCount(), handles.GetSize());
  // The house names its project catalogue: its pipes find their pipe tables
  // and keep their names like every other component.
  for (INT_PTR i = 0; i < pool().getCount(); ++i)
    EXPECT_EQ(pool().getBauteile()[i]->getName(), L"Bauteil " + handles[i]) << handles[i].GetString();
}

}  // namespace

namespace {

// With the Ctrl key down the block-name mapping dialog comes after the
// elements are made: confirmed, the whole fill runs again (and shows the
// dialog again while the key stays down); cancelled, the fill goes on.
TEST_F(BauteilPoolTest, MappingDialogConfirmedRefillsCancelledGoesOn) {
  initialise();
  CStringArray handles = networkHandles();
  AfxSetKeyState(VK_CONTROL, true);
  driver.ExpectDialog(CFamilyToTecMapperDlg::IDD).Press(IDCANCEL);
  EXPECT_EQ(pool().fillFromDrawing(handles), 1);
  EXPECT_EQ(driver.Remaining(), 0u);
  EXPECT_EQ(pool().getCount(), 44);

  driver.ExpectDialog(CFamilyToTecMapperDlg::IDD).Press(IDOK).ExpectDialog(CFamilyToTecMapperDlg::IDD).Press(IDCANCEL);
  EXPECT_EQ(pool().fillFromDrawing(handles), 1);
  AfxSetKeyState(VK_CONTROL, false);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(pool().getCount(), 44);  // the refill's components, not both
}

}  // namespace

namespace {

// A surface-heating element (named "FLHKV" by its values) gets its
// connection data only when the host prepares its capture: the fill asks
// the host for every element before the factory looks at it, also for an
// element of which no component is made.
TEST_F(BauteilPoolTest, HostPreparesEveryElementBeforeTheFactory) {
  initialise();
  auto* obj = new vxDbNetComponent;
  for (auto [nr, value] : {std::pair{200, 12.5}, std::pair{202, 35.0}}) obj->setWert(nr, value);
  obj->setWert(400, 3);
  obj->setWert(401, 4);
  obj->appendAnschluss(VxAnschluss(AcGePoint3d(0, 0, 0), AcGeVector3d(-1, 0, 0)));
  obj->appendAnschluss(VxAnschluss(AcGePoint3d(100, 0, 0), AcGeVector3d(1, 0, 0)));
  AcDbDatabase* db = HostBridgeInterface::curDb();
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId oid;
  ASSERT_EQ(ms->appendAcDbEntity(oid, obj), Acad::eOk);
  obj->close();
  ms->close();
  const auto use = [&oid](int index) {
    vxDbConnectedObject* o = nullptr;
    EXPECT_EQ(acdbOpenObject(o, oid, AcDb::kForRead), Acad::eOk);
    const VxAnschluss* a = o ? o->getAnschluss(index) : nullptr;
    const CString text = a ? a->getVerwendung() : CString(L"<none>");
    if (o) o->close();
    return text;
  };
  EXPECT_EQ(cad->getBlockName(handleStringFromObjId(oid)), L"FLHKV");
  EXPECT_TRUE(use(0).IsEmpty());

  CStringArray handles = networkHandles();
  handles.Add(handleStringFromObjId(oid));
  ASSERT_EQ(pool().fillFromDrawing(handles), 1);
  EXPECT_EQ(use(0), L"Eingang");
  EXPECT_EQ(use(1), L"Ausgang");
}

}  // namespace
