// Extended data and extension-dictionary records through the wrapper, kept
// by the drawing file.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BridgeFixture.h"
#include "base3d/objects/base3dObjects.h"
#include "netframework/vxResbufList.h"

namespace {

// One node of a list, as text, to compare lists item by item (values read
// as the host keeps a node of that group).
std::wstring describe(const vxResbuf* n) {
  std::wstring v;
  switch (acdbRbValueKind(n->restype)) {
    case RTSTR: v = n->resval.rstring ? n->resval.rstring : L"(null)"; break;
    case RTBINARY:
      for (short i = 0; i < n->resval.rbinary.clen; ++i) v += std::to_wstring(n->resval.rbinary.buf[i]) + L".";
      break;
    case RTSHORT: v = std::to_wstring(n->resval.rint); break;
    case RTLONG: v = std::to_wstring(n->resval.rlong); break;
    case RTREAL: v = std::to_wstring(n->resval.rreal); break;
    case RT3DPOINT:
      v = std::to_wstring(n->resval.rpoint[0]) + L"," + std::to_wstring(n->resval.rpoint[1]) + L"," +
          std::to_wstring(n->resval.rpoint[2]);
      break;
    default: v = L"?"; break;
  }
  return std::to_wstring(n->restype) + L"=" + v;
}

std::vector<std::wstring> describe(const vxResbufList& list) {
  std::vector<std::wstring> out;
  for (const vxResbuf* n = list.Head(); n; n = n->rbnext) out.push_back(describe(n));
  return out;
}

class ExtendedData : public BridgeFixture {
 protected:
  // The first entity of model space: a pipe of the fixture drawing.
  CString firstEntity() {
    AcDbObjectIdArray ids = modelSpaceIds();
    return ids.empty() ? CString() : handleOf(ids.front());
  }

  // Writes a record below "VexaroObjectDict" of the object's extension
  // dictionary.
  void writeRecord(const CString& handle, const wchar_t* name, const AcDbTypedValueArray& data) {
    AcDbObjectId id = objectId(handle);
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite), Acad::eOk);
    obj->createExtensionDictionary();
    AcDbObjectId extId = obj->extensionDictionary();
    obj->close();
    AcDbDictionary* ext = nullptr;
    ASSERT_EQ(acdbOpenObject(ext, extId, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId subId;
    if (ext->getAt(L"VexaroObjectDict", subId) != Acad::eOk) {
      auto* sub = new AcDbDictionary;
      ASSERT_EQ(ext->setAt(L"VexaroObjectDict", sub, subId), Acad::eOk);
      sub->close();
    }
    ext->close();
    AcDbDictionary* sub = nullptr;
    ASSERT_EQ(acdbOpenObject(sub, subId, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbXrecord;
    AcDbObjectId recId;
    ASSERT_EQ(sub->setAt(name, rec, recId), Acad::eOk);
    rec->setData(data);
    rec->close();
    sub->close();
  }

  AcDbObjectId objectId(const CString& handle) {
    AcDbObjectId id;
    AcDbHandle h;
    EXPECT_TRUE(AcDbHandle::parse(handle.str(), h));
    EXPECT_EQ(db()->getAcDbObjectId(id, false, h), Acad::eOk);
    return id;
  }
};

TEST_F(ExtendedData, DataAndRecordsAreKeptByTheDrawingFile) {
  CString pipe = firstEntity();
  ASSERT_FALSE(pipe.IsEmpty());
  ASSERT_TRUE(cad->registerAppName(L"Vexaro_1988"));

  vxResbufList data;
  const unsigned char bytes[] = {1, 2, 3, 255};
  data.AddString(1001, L"Vexaro_1988");
  data.AddString(1000, L"Rohr DN 20 – Kupfer");
  data.AddBinary(1004, bytes, 4);
  data.AddLong(1071, 70000);
  data.AddShort(1070, 12);
  data.AddDouble(1040, 2.5);
  data.AddPoint(1010, 1.0, 2.0, 3.0);
  const std::vector<std::wstring> written = describe(data);
  ASSERT_TRUE(cad->setXData(pipe, data));

  writeRecord(
      pipe, L"TW_DATA",
      {AcDbTypedValue::integer(90, 40000), AcDbTypedValue::text(1, L"Kaltwasser"),
       AcDbTypedValue::text(300, L"Teilstrecke 4"), AcDbTypedValue::real(40, 1.5), AcDbTypedValue::integer(70, 3)});
  writeRecord(pipe, L"NUR_VERSION", {AcDbTypedValue::integer(90, 5)});
  writeRecord(pipe, L"TEXT_ZUERST", {AcDbTypedValue::text(1, L"7"), AcDbTypedValue::integer(90, 7)});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(saveAndReopen());
  EXPECT_EQ(db()->numOpenObjects(), 0);

  vxResbufList read;
  ASSERT_TRUE(cad->getXData(pipe, read, L"Vexaro_1988"));
  EXPECT_EQ(describe(read), written);
  EXPECT_EQ(read.Current(), read.Head());

  int version = -1;
  ASSERT_TRUE(cad->getObjectDictRecord(pipe, L"TW_DATA", read, version));
  EXPECT_EQ(version, 40000);  // above 32767: the full 32-bit value
  EXPECT_EQ(describe(read),
            (std::vector<std::wstring>{L"1=Kaltwasser", L"300=Teilstrecke 4", L"40=" + std::to_wstring(1.5), L"70=3"}));
  EXPECT_EQ(read.Current(), read.Head());

  // A record of the version alone: true with an empty list.
  ASSERT_TRUE(cad->getObjectDictRecord(pipe, L"NUR_VERSION", read, version));
  EXPECT_EQ(version, 5);
  EXPECT_TRUE(read.IsEmpty());

  // A record whose first item is not the version is refused.
  read.AddString(1000, L"alt");
  EXPECT_FALSE(cad->getObjectDictRecord(pipe, L"TEXT_ZUERST", read, version));
  EXPECT_EQ(version, 5);
  EXPECT_TRUE(read.IsEmpty());
  EXPECT_FALSE(cad->getObjectDictRecord(pipe, L"FEHLT", read, version));
  EXPECT_EQ(db()->numOpenObjects(), 0);
}

// Writes one after another (the wrapper fills one array for all of them): each object keeps the
// items written to it last, a shorter write after a longer one none of the longer's, and a refused
// write (an application the drawing does not know) leaves the data as it was.
TEST_F(ExtendedData, EachWriteKeepsItsOwnItems) {
  AcDbObjectIdArray ids = modelSpaceIds();
  ASSERT_GE(ids.size(), 2u);
  const CString first = handleOf(ids[0]), second = handleOf(ids[1]);
  ASSERT_TRUE(cad->registerAppName(L"Vexaro_1988"));
  using Items = std::vector<std::wstring>;
  const Items firstLong{L"1001=Vexaro_1988", L"1000=a", L"1000=b", L"1000=c", L"1000=d"};
  const Items firstShort{L"1001=Vexaro_1988", L"1000=e", L"1000=f"};
  const Items secondShort{L"1001=Vexaro_1988", L"1000=x"};
  const struct {
    const char* what;
    const CString* handle;
    const wchar_t* app;
    std::vector<const wchar_t*> texts;
    bool written;
    Items firstHolds, secondHolds;
  } steps[] = {
      {"long on the first", &first, L"Vexaro_1988", {L"a", L"b", L"c", L"d"}, true, firstLong, {}},
      {"short on the second", &second, L"Vexaro_1988", {L"x"}, true, firstLong, secondShort},
      {"shorter on the first", &first, L"Vexaro_1988", {L"e", L"f"}, true, firstShort, secondShort},
      {"unknown application on the second",
       &second,
       L"NOT_REGISTERED",
       {L"y", L"z", L"w"},
       false,
       firstShort,
       secondShort},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    vxResbufList data;
    data.AddString(1001, s.app);
    for (const wchar_t* t : s.texts) data.AddString(1000, t);
    EXPECT_EQ(cad->setXData(*s.handle, data), s.written);
    const std::pair<const CString*, const Items*> objects[] = {{&first, &s.firstHolds}, {&second, &s.secondHolds}};
    for (const auto& [handle, holds] : objects) {
      vxResbufList read;
      EXPECT_EQ(cad->getXData(*handle, read, L"Vexaro_1988"), !holds->empty());
      EXPECT_EQ(describe(read), *holds);
    }
  }
  EXPECT_EQ(db()->numOpenObjects(), 0);
}

// Writes of other kinds in turn (the wrapper takes each into the values of the one before): each
// object reads back exactly the items written to it, none of a value the write before had at that
// place.
TEST_F(ExtendedData, EachWriteKeepsItsOwnKindsOfItems) {
  AcDbObjectIdArray ids = modelSpaceIds();
  ASSERT_GE(ids.size(), 3u);
  ASSERT_TRUE(cad->registerAppName(L"Vexaro_1988"));
  const unsigned char bytes[] = {1, 2, 250};
  const struct {
    const char* what;
    std::function<void(vxResbufList&)> items;
    std::vector<std::wstring> holds;
  } steps[] = {
      {"texts, a binary chunk and a point",
       [&](vxResbufList& l) {
         l.AddString(1000, L"DN 20 / 1,25 m");
         l.AddBinary(1004, bytes, 3);
         l.AddPoint(1010, 1, 2, 3);
         l.AddString(1000, L"long text of the first write");
       },
       {L"1001=Vexaro_1988", L"1000=DN 20 / 1,25 m", L"1004=1.2.250.", L"1010=1.000000,2.000000,3.000000",
        L"1000=long text of the first write"}},
      {"numbers where the texts were",
       [](vxResbufList& l) {
         l.AddShort(1070, 7);
         l.AddLong(1071, -9);
         l.AddDouble(1040, 0.25);
         l.AddShort(1070, 0);
       },
       {L"1001=Vexaro_1988", L"1070=7", L"1071=-9", L"1040=0.250000", L"1070=0"}},
      {"an empty text and a text where the numbers were",
       [](vxResbufList& l) {
         l.AddString(1000, L"");
         l.AddString(1000, L"x");
       },
       {L"1001=Vexaro_1988", L"1000=", L"1000=x"}},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].what);
    const CString handle = handleOf(ids[i]);
    vxResbufList data;
    data.AddString(1001, L"Vexaro_1988");
    steps[i].items(data);
    ASSERT_TRUE(cad->setXData(handle, data));
    for (size_t k = 0; k <= i; ++k) {
      vxResbufList read;
      ASSERT_TRUE(cad->getXData(handleOf(ids[k]), read, L"Vexaro_1988"));
      EXPECT_EQ(describe(read), steps[k].holds) << k;
    }
  }
  EXPECT_EQ(db()->numOpenObjects(), 0);
}

TEST_F(ExtendedData, MissingDataAndMissingObjects) {
  AcDbObjectIdArray ids = modelSpaceIds();
  ASSERT_GE(ids.size(), 2u);
  CString first = handleOf(ids[0]), second = handleOf(ids[1]);
  ASSERT_TRUE(cad->registerAppName(L"Vexaro_1988"));

  vxResbufList list;
  int version = 9;
  const CString noObject[] = {L"", L"0", L"ZZ", L"FFFFFF"};
  for (const CString& h : noObject) {
    list.AddString(1000, L"alt");
    EXPECT_FALSE(cad->getXData(h, list, L"Vexaro_1988")) << CStringA(h).GetString();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(cad->getObjectDictRecord(h, L"TW_DATA", list, version));
    EXPECT_FALSE(cad->askConnectedObjectFirst(h, 1, 0));
    EXPECT_FALSE(cad->askConnectedObjectSecond(h, 1, 0));
  }
  EXPECT_EQ(version, 9);

  // No data under that name, no extension dictionary.
  list.AddString(1000, L"alt");
  EXPECT_FALSE(cad->getXData(first, list, L"Vexaro_1988"));
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_FALSE(cad->getObjectDictRecord(first, L"TW_DATA", list, version));

  // An empty list writes nothing; the host refuses an application that is
  // not registered and groups that extended data cannot hold.
  vxResbufList empty;
  EXPECT_FALSE(cad->setXData(first, empty));
  vxResbufList unregistered;
  unregistered.AddString(1001, L"NICHT_REGISTRIERT");
  unregistered.AddString(1000, L"x");
  EXPECT_FALSE(cad->setXData(first, unregistered));
  EXPECT_FALSE(cad->getXData(first, list, L"NICHT_REGISTRIERT"));
  vxResbufList badGroup;
  badGroup.AddString(1001, L"Vexaro_1988");
  badGroup.AddString(300, L"x");
  EXPECT_FALSE(cad->setXData(first, badGroup));
  EXPECT_FALSE(cad->getXData(first, list, L"Vexaro_1988"));

  // Data of another object is not found on this one; an erased object has none.
  vxResbufList data;
  data.AddString(1001, L"Vexaro_1988");
  data.AddLong(1071, 1);
  ASSERT_TRUE(cad->setXData(second, data));
  EXPECT_FALSE(cad->getXData(first, list, L"Vexaro_1988"));
  EXPECT_TRUE(cad->getXData(second, list, L"Vexaro_1988"));
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenObject(obj, ids[1], AcDb::kForWrite), Acad::eOk);
  obj->erase();
  obj->close();
  EXPECT_FALSE(cad->getXData(second, list, L"Vexaro_1988"));
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_FALSE(cad->setXData(second, data));
  EXPECT_EQ(db()->numOpenObjects(), 0);
}

TEST_F(ExtendedData, QuestionsGoToConnectedNetworkObjects) {
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId aId, bId;
  vxDbRohr* a = vxDbRohr::create(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), 22.0, 20.0);
  vxDbRohr* b = vxDbRohr::create(AcGePoint3d(1000, 0, 0), AcGePoint3d(2000, 0, 0), 22.0, 20.0);
  ASSERT_EQ(ms->appendAcDbEntity(aId, a), Acad::eOk);
  ASSERT_EQ(ms->appendAcDbEntity(bId, b), Acad::eOk);
  ms->close();
  ASSERT_EQ(a->connectTo(1, bId, 0), Acad::eOk);
  a->anschlussForWrite(0)->setVerbindungsTyp(kVtKanalEckigMuffe);
  a->close();
  b->close();

  CString pipe = handleOf(aId);
  // First question: connection 1 is joined, connection 0 is not; two connections.
  EXPECT_TRUE(cad->askConnectedObjectFirst(pipe, 1, 1));
  EXPECT_FALSE(cad->askConnectedObjectFirst(pipe, 1, 0));
  EXPECT_TRUE(cad->askConnectedObjectFirst(pipe, 3, 2));
  EXPECT_FALSE(cad->askConnectedObjectFirst(pipe, 3, 3));
  // Second question: a connection with the joint kind.
  EXPECT_TRUE(cad->askConnectedObjectSecond(pipe, 2, kVtKanalEckigMuffe));
  EXPECT_FALSE(cad->askConnectedObjectSecond(pipe, 2, kVtKanalRundMuffe));

  // Any other class is refused.
  CString line = handleOf(modelSpaceIds().front());
  EXPECT_FALSE(cad->askConnectedObjectFirst(line, 3, 0));
  EXPECT_FALSE(cad->askConnectedObjectSecond(line, 2, 0));
  EXPECT_EQ(db()->numOpenObjects(), 0);
}

// Asked again and again about an element without data (as the module asks for each of its
// applications and variables in turn), the wrapper answers what the drawing holds after each change:
// written through the wrapper, by the host with the object open, and on another object.
TEST_F(ExtendedData, AnObjectWithoutDataIsAskedAfreshOnceTheDrawingChanges) {
  AcDbObjectIdArray ids = modelSpaceIds();
  ASSERT_GE(ids.size(), 2u);
  const CString first = handleOf(ids[0]), second = handleOf(ids[1]);
  ASSERT_TRUE(cad->registerAppName(L"Vexaro_1988"));
  ASSERT_TRUE(cad->registerAppName(L"Vexaro"));
  const auto kTW = CADWrapper::MODULE_TRINKWASSER;
  vxResbufList list;
  CString text;
  for (const CString& h : {first, second}) {
    EXPECT_FALSE(cad->getObjectType(h).IsEmpty());
    EXPECT_FALSE(cad->getXData(h, list, L"Vexaro_1988"));
    EXPECT_FALSE(cad->getXData(h, list, L"Vexaro"));
    EXPECT_EQ(cad->getObjectStringVariable(kTW, L"VX_LAST_TECTYPE", text, 4, h), 0);
  }

  // Through the wrapper.
  vxResbufList data;
  data.AddString(1001, L"Vexaro_1988");
  data.AddLong(1071, 7);
  ASSERT_TRUE(cad->setXData(first, data));
  ASSERT_TRUE(cad->getXData(first, list, L"Vexaro_1988"));
  EXPECT_EQ(describe(list), (std::vector<std::wstring>{L"1001=Vexaro_1988", L"1071=7"}));
  EXPECT_FALSE(cad->getXData(first, list, L"Vexaro"));
  ASSERT_NE(cad->storeObjectStringVariable(kTW, L"VX_LAST_TECTYPE", L"Verbraucher", 4, first), 0);
  EXPECT_NE(cad->getObjectStringVariable(kTW, L"VX_LAST_TECTYPE", text, 4, first), 0);
  EXPECT_EQ(text, L"Verbraucher");

  // By the host, the object found without data just before.
  EXPECT_FALSE(cad->getXData(second, list, L"Vexaro"));
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenObject(obj, ids[1], AcDb::kForWrite), Acad::eOk);
  resbuf* chain = acutBuildList(1001, L"Vexaro", 1000, L"vom Host", 0);
  EXPECT_EQ(obj->setXData(chain), Acad::eOk);
  acutRelRb(chain);
  obj->close();
  ASSERT_TRUE(cad->getXData(second, list, L"Vexaro"));
  EXPECT_EQ(describe(list), (std::vector<std::wstring>{L"1001=Vexaro", L"1000=vom Host"}));

  // The first object's data are its own.
  EXPECT_FALSE(cad->getXData(second, list, L"Vexaro_1988"));
  EXPECT_TRUE(cad->getXData(first, list, L"Vexaro_1988"));
  EXPECT_EQ(cad->getObjectStringVariable(kTW, L"VX_LAST_TECTYPE", text, 4, second), 0);
  EXPECT_EQ(db()->numOpenObjects(), 0);
}

}  // namespace
