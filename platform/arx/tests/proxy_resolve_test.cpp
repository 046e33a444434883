// Objects read while their class was not registered are kept as proxies; once
// the class is there, opening them gives objects of that class, read from the
// kept groups, with handle, owner, extension dictionary and extended data.
#include "testutil.h"

namespace {

// Custom classes as a library loaded after the drawing declares them. Their
// descriptors are first asked for after the drawing is read, which is when
// they register. The duct's fields and groups, shared by two classes that
// register apart (a class registers its parent class with it).
class DuctFields : public AcDbEntity {
 public:
  double diameter = 0.0;
  std::wstring system;
  void dxfOutFields(AcDbDxfFiler* f) const override {
    AcDbEntity::dxfOutFields(f);
    f->writeSubclassMarker(L"LateDuct");
    f->writeDouble(40, diameter);
    f->writeString(1, system);
  }
  bool dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) override {
    if (f->subclass() != L"LateDuct") return AcDbEntity::dxfInGroup(f, g);
    if (g.code == 40)
      diameter = f->toDouble(g);
    else if (g.code == 1)
      system = g.value;
    return true;
  }
};

class LateDuct : public DuctFields {
 public:
  ARX_DECLARE_DBCLASS(LateDuct)
};
ARX_DEFINE_CLASS_EX(
    LateDuct, AcDbEntity, []() -> AcRxObject* { return new LateDuct; }, L"LATEDUCT", L"LateApp", 1, true)

class LateRecord : public AcDbObject {
 public:
  ARX_DECLARE_DBCLASS(LateRecord)
  int count = 0;
  std::wstring name;
  void dxfOutFields(AcDbDxfFiler* f) const override {
    AcDbObject::dxfOutFields(f);
    f->writeSubclassMarker(L"LateRecord");
    f->writeInt32(90, count);
    f->writeString(1, name);
  }
  bool dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) override {
    if (f->subclass() != L"LateRecord") return AcDbObject::dxfInGroup(f, g);
    if (g.code == 90)
      count = f->toInt(g);
    else if (g.code == 1)
      name = g.value;
    return true;
  }
};
ARX_DEFINE_CLASS_EX(
    LateRecord, AcDbObject, []() -> AcRxObject* { return new LateRecord; }, L"LATERECORD", L"LateApp", 1, true)

// Same as LateDuct, for the drawing whose groups the class refuses; its own class, so that its
// registration leaves LateDuct unregistered whichever test runs first.
class LateFitting : public DuctFields {
 public:
  ARX_DECLARE_DBCLASS(LateFitting)
};
ARX_DEFINE_CLASS_EX(
    LateFitting, AcDbEntity, []() -> AcRxObject* { return new LateFitting; }, L"LATEFITTING", L"LateApp", 1, true)

// A drawing with an entity and a named object of the type given, handles A0
// (entity), B0 (object, with extension dictionary B1 and extended data).
std::string drawingText(const std::string& entityType, const std::string& diameter) {
  std::string t;
  auto g = [&](int code, const std::string& v) { t += std::to_string(code) + "\n" + v + "\n"; };
  g(0, "SECTION"), g(2, "TABLES");
  g(0, "TABLE"), g(2, "APPID"), g(5, "9");
  g(0, "APPID"), g(5, "12"), g(330, "9"), g(100, "AcDbSymbolTableRecord"), g(100, "AcDbRegAppTableRecord"),
      g(2, "ACAD"), g(70, "0");
  g(0, "APPID"), g(5, "13"), g(330, "9"), g(100, "AcDbSymbolTableRecord"), g(100, "AcDbRegAppTableRecord"),
      g(2, "LATEAPP"), g(70, "0");
  g(0, "ENDTAB"), g(0, "ENDSEC");
  g(0, "SECTION"), g(2, "ENTITIES");
  g(0, entityType), g(5, "A0"), g(100, "AcDbEntity"), g(8, "DUCTS"), g(62, "3"), g(100, "LateDuct"), g(40, diameter),
      g(1, "Zuluft"), g(1001, "LATEAPP"), g(1000, "duct note"), g(1040, "2.5");
  g(0, "ENDSEC");
  g(0, "SECTION"), g(2, "OBJECTS");
  g(0, "DICTIONARY"), g(5, "C"), g(330, "0"), g(100, "AcDbDictionary"), g(281, "1"), g(3, "LATE"), g(350, "B0");
  g(0, "LATERECORD"), g(5, "B0"), g(102, "{ACAD_XDICTIONARY"), g(360, "B1"), g(102, "}"), g(330, "C"),
      g(100, "LateRecord"), g(90, "7"), g(1, "Nord"), g(1001, "LATEAPP"), g(1000, "record note");
  g(0, "DICTIONARY"), g(5, "B1"), g(330, "B0"), g(100, "AcDbDictionary"), g(280, "1"), g(281, "1");
  g(0, "ENDSEC");
  g(0, "EOF");
  return t;
}

// The drawing as this program writes it, read into db.
std::string readDrawing(AcDbDatabase& db, const std::string& entityType, const std::string& diameter) {
  AcDbDatabase first(false);
  EXPECT_EQ(first.dxfInFromString(drawingText(entityType, diameter)), Acad::eOk);
  std::string text = first.dxfOutToString();
  EXPECT_EQ(db.dxfInFromString(text), Acad::eOk);
  return text;
}

std::wstring xdataText(const AcDbObject* o) {
  const AcDbTypedValueArray items = o->xDataItems(L"LATEAPP");
  return items.empty() ? std::wstring() : items.front().str;
}

}  // namespace

TEST(ProxyResolve, ObjectsBecomeTheirClassOnceItIsRegistered) {
  AcDbDatabase db(false);
  std::string text = readDrawing(db, "LATEDUCT", "22.5");
  AcDbObjectId ductId(&db, AcDbHandle(0xA0)), recId(&db, AcDbHandle(0xB0));
  // Not registered yet: proxies, written back unchanged.
  AcDbObject* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, ductId, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(AcDbProxyEntity::cast(o) != nullptr);
  o->close();
  ASSERT_EQ(acdbOpenObject(o, recId, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(AcDbProxyObject::cast(o) != nullptr);
  o->close();
  EXPECT_EQ(db.dxfOutToString(), text);

  // The library loads.
  ASSERT_NE(LateDuct::desc(), nullptr);
  ASSERT_NE(LateRecord::desc(), nullptr);
  EXPECT_EQ(ductId.objectClass(), LateDuct::desc());

  LateDuct* duct = nullptr;
  ASSERT_EQ(acdbOpenObject(duct, ductId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(duct->diameter, 22.5);
  EXPECT_EQ(duct->system, L"Zuluft");
  EXPECT_EQ(duct->layer(), L"DUCTS");
  EXPECT_EQ(duct->colorIndex(), 3);
  EXPECT_EQ(duct->handle(), AcDbHandle(0xA0));
  EXPECT_EQ(duct->ownerId(), db.modelSpaceId());
  EXPECT_EQ(xdataText(duct), L"duct note");
  duct->close();

  // Through a transaction, as the 3D libraries open their objects.
  AcDbTransactionManager* tm = db.transactionManager();
  tm->startTransaction();
  LateRecord* rec = nullptr;
  ASSERT_EQ(tm->getObject(rec, recId, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(rec->count, 7);
  EXPECT_EQ(rec->name, L"Nord");
  EXPECT_EQ(rec->extensionDictionary(), AcDbObjectId(&db, AcDbHandle(0xB1)));
  EXPECT_EQ(rec->ownerId(), AcDbObjectId(&db, AcDbHandle(0xC)));
  EXPECT_EQ(xdataText(rec), L"record note");
  rec->count = 8;
  tm->endTransaction();
  EXPECT_EQ(db.numOpenObjects(), 0);

  // The model space still lists the entity; the dictionary still names the record.
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(ms->entityIds(), AcDbObjectIdArray{ductId});
  ms->close();

  // Written by the classes now, and read back as them.
  AcDbDatabase back(false);
  ASSERT_EQ(back.dxfInFromString(db.dxfOutToString()), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(rec, AcDbObjectId(&back, recId.handle()), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(rec->count, 8);
  EXPECT_EQ(rec->extensionDictionary(), AcDbObjectId(&back, AcDbHandle(0xB1)));
  rec->close();
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(back.getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
  AcDbObjectId entry;
  EXPECT_EQ(nod->getAt(L"LATE", entry), Acad::eOk);
  EXPECT_EQ(entry, AcDbObjectId(&back, recId.handle()));
  nod->close();
}

TEST(ProxyResolve, RefusedGroupsKeepTheProxy) {
  AcDbDatabase db(false);
  std::string text = readDrawing(db, "LATEFITTING", "not a number");
  AcDbObjectId id(&db, AcDbHandle(0xA0));
  ASSERT_NE(LateFitting::desc(), nullptr);

  LateFitting* fitting = nullptr;
  EXPECT_EQ(acdbOpenObject(fitting, id, AcDb::kForRead), Acad::eNotThatKindOfClass);
  AcDbProxyEntity* proxy = nullptr;
  ASSERT_EQ(acdbOpenObject(proxy, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(proxy->originalDxfName(), L"LATEFITTING");
  EXPECT_EQ(xdataText(proxy), L"duct note");
  proxy->close();
  EXPECT_EQ(db.numOpenObjects(), 0);
  EXPECT_EQ(db.dxfOutToString(), text);
}
