// Database core: handles, ids, opening, erasing, tables, dictionaries,
// extended data and transactions.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <functional>
#include <limits>
#include "testutil.h"
#include "../src/dbimpl.h"

#include <iterator>
#include <memory>
#include <set>

TEST(Handle, HexadecimalText) {
  // Upper-case digits without leading zeros; a buffer too short keeps the leading digits.
  const struct {
    std::uint64_t value;
    const wchar_t* text;
  } cases[] = {{0, L"0"}, {0xA, L"A"}, {0x2AF, L"2AF"}, {0x10000, L"10000"}, {~0ull, L"FFFFFFFFFFFFFFFF"}};
  for (const auto& c : cases) {
    EXPECT_EQ(AcDbHandle(c.value).ascii(), c.text);
    wchar_t buf[24] = L"x";
    AcDbHandle(c.value).getIntoAsciiBuffer(buf, 24);
    EXPECT_EQ(std::wstring(buf), c.text);
  }
  wchar_t shortBuf[4];
  AcDbHandle(0x12345ull).getIntoAsciiBuffer(shortBuf, 4);
  EXPECT_EQ(std::wstring(shortBuf), L"123");
  EXPECT_EQ(AcDbHandle(L"2af").value(), 0x2AFu);
  AcDbHandle h;
  EXPECT_FALSE(AcDbHandle::parse(L"", h));
  EXPECT_FALSE(AcDbHandle::parse(L"12G", h));
  EXPECT_FALSE(AcDbHandle::parse(L"11112222333344445", h));  // 17 digits
  EXPECT_TRUE(AcDbHandle(L"0").isNull());
}

TEST(Database, DefaultDrawingHoldsTheStandardRecords) {
  AcDbDatabase db;
  EXPECT_TRUE(db.layerZero().isValid());
  EXPECT_TRUE(db.continuousLinetype().isValid());
  EXPECT_TRUE(db.byLayerLinetype().isValid());
  EXPECT_TRUE(db.modelSpaceId().isValid());
  EXPECT_TRUE(db.paperSpaceId().isValid());
  EXPECT_TRUE(db.namedObjectsDictionaryId().isValid());
  AcDbBlockTable* bt = nullptr;
  ASSERT_EQ(db.getBlockTable(bt, AcDb::kForRead), Acad::eOk);
  AcDbObjectId ms;
  EXPECT_EQ(bt->getAt(L"*MODEL_SPACE", ms), Acad::eOk);  // names without regard to case
  EXPECT_EQ(ms, db.modelSpaceId());
  bt->close();
  EXPECT_EQ(db.numOpenObjects(), 0);
}

TEST(Database, OpenCloseRules) {
  AcDbDatabase db;
  AcDbObjectId id = addEntity(db, new AcDbLine({0, 0, 0}, {1, 0, 0}));
  AcDbLine *r1 = nullptr, *r2 = nullptr, *w = nullptr;
  ASSERT_EQ(acdbOpenObject(r1, id, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(r2, id, AcDb::kForRead), Acad::eOk);  // readers share
  EXPECT_EQ(acdbOpenObject(w, id, AcDb::kForWrite), Acad::eWasOpenForRead);
  EXPECT_EQ(r1->setStartPoint({5, 5, 5}), Acad::eNotOpenForWrite);  // read access changes nothing
  EXPECT_EQ(r1->startPoint(), AcGePoint3d(0, 0, 0));
  r1->close();
  r2->close();
  ASSERT_EQ(acdbOpenObject(w, id, AcDb::kForWrite), Acad::eOk);
  AcDbLine* r3 = nullptr;
  EXPECT_EQ(acdbOpenObject(r3, id, AcDb::kForRead), Acad::eWasOpenForWrite);
  w->close();
  AcDbCircle* c = nullptr;
  EXPECT_EQ(acdbOpenObject(c, id, AcDb::kForRead), Acad::eNotThatKindOfClass);
  EXPECT_EQ(db.numOpenObjects(), 0);
}

TEST(Database, ErasedObjectFailsToOpenAndIsNotWritten) {
  AcDbDatabase db;
  AcDbObjectId id = addEntity(db, new AcDbLine({0, 0, 0}, {1, 0, 0}));
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(e->erase(), Acad::eOk);
  e->close();
  EXPECT_TRUE(id.isValid());
  EXPECT_TRUE(id.isErased());
  EXPECT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eWasErased);
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead, true), Acad::eOk);
  e->close();
  AcDbDatabase back(false);
  roundTrip(db, back);
  AcDbObjectId again;
  EXPECT_EQ(back.getAcDbObjectId(again, false, id.handle()), Acad::eUnknownHandle);
}

// A drawing without its tables, model space, layer "0" or the standard
// linetypes is damaged: erasing them is refused and the drawing stays whole.
TEST(Database, FixedObjectsCannotBeErased) {
  AcDbDatabase db;
  const AcDbObjectId fixed[] = {db.blockTableId(),
                                db.layerTableId(),
                                db.linetypeTableId(),
                                db.regAppTableId(),
                                db.namedObjectsDictionaryId(),
                                db.modelSpaceId(),
                                db.paperSpaceId(),
                                db.layerZero(),
                                db.continuousLinetype(),
                                db.byLayerLinetype(),
                                db.symbolTableId(L"VPORT")};
  for (const AcDbObjectId& id : fixed) {
    AcDbObject* o = nullptr;
    ASSERT_EQ(acdbOpenObject(o, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(o->erase(), Acad::eNotApplicable) << id.handle().ascii();
    o->close();
    EXPECT_FALSE(id.isErased());
  }
  EXPECT_EQ(db.numOpenObjects(), 0);
  // An ordinary layer can still go.
  AcDbLayerTable* lt = nullptr;
  ASSERT_EQ(db.getLayerTable(lt, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbLayerTableRecord;
  rec->setName(L"WEG");
  AcDbObjectId layer;
  ASSERT_EQ(lt->add(layer, rec), Acad::eOk);
  EXPECT_EQ(rec->erase(), Acad::eOk);
  rec->close();
  lt->close();
}

TEST(Database, ErasingABlockReferenceErasesItsAttributesAndExtensionDictionary) {
  AcDbDatabase db;
  AcDbObjectId blk = addBlock(db, L"B");
  AcDbObjectId ref = addEntity(db, new AcDbBlockReference({0, 0, 0}, blk));
  AcDbBlockReference* br = nullptr;
  ASSERT_EQ(acdbOpenObject(br, ref, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId att;
  auto* a = new AcDbAttribute({1, 1, 0}, L"x", L"TAG");
  ASSERT_EQ(br->appendAttribute(att, a), Acad::eOk);
  a->close();
  ASSERT_EQ(br->createExtensionDictionary(), Acad::eOk);
  AcDbObjectId xd = br->extensionDictionary();
  ASSERT_EQ(br->erase(), Acad::eOk);
  br->close();
  EXPECT_TRUE(att.isErased());
  EXPECT_TRUE(xd.isErased());
}

TEST(Database, SymbolTableRefusesDuplicateNames) {
  AcDbDatabase db;
  addLayer(db, L"Rohre");
  AcDbLayerTable* lt = nullptr;
  ASSERT_EQ(db.getLayerTable(lt, AcDb::kForWrite), Acad::eOk);
  auto* r = new AcDbLayerTableRecord;
  r->setName(L"ROHRE");
  EXPECT_EQ(lt->add(r), Acad::eDuplicateRecordName);
  delete r;
  lt->close();
}

TEST(Database, EntityLayerColourAndLinetype) {
  AcDbDatabase db;
  addLayer(db, L"TWK", 3);
  auto* l = new AcDbLine({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(l->setLayer(L"missing"), Acad::eOk);  // a new entity resolves its layer when added
  ASSERT_EQ(l->setLayer(L"twk"), Acad::eOk);
  EXPECT_EQ(l->colorIndex(), 256);
  EXPECT_EQ(l->layer(), L"twk");
  // A copy of the new entity keeps the name given, apart from the original's.
  std::unique_ptr<AcDbLine> copy(static_cast<AcDbLine*>(l->cloneObject()));
  ASSERT_EQ(l->setLinetype(L"Continuous"), Acad::eOk);
  EXPECT_EQ(copy->layer(), L"twk");
  EXPECT_EQ(copy->linetype(), L"ByLayer");
  copy->copyStateFrom(*l);
  EXPECT_EQ(copy->linetype(), L"Continuous");
  AcDbObjectId id = addEntity(db, l);
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(e->layer(), L"TWK");
  EXPECT_EQ(e->linetype(), L"Continuous");
  ASSERT_EQ(e->setLinetype(L"ByLayer"), Acad::eOk);
  EXPECT_EQ(e->setLayer(L"nowhere"), Acad::eKeyNotFound);
  EXPECT_EQ(e->linetype(), L"ByLayer");
  EXPECT_EQ(e->setColorIndex(0), Acad::eOk);
  EXPECT_TRUE(e->color().isByBlock());
  EXPECT_EQ(e->setColorIndex(300), Acad::eOutOfRange);
  e->close();
}

// A record found once is found again by name, without regard to case; renamed, it goes by its new
// name only, and erased, by none, until a new record takes the name.
TEST(Database, RecordsAreFoundByTheirNameAsItIsNow) {
  AcDbDatabase db;
  const AcDbObjectId a = addLayer(db, L"A");
  const AcDbObjectId b = addLayer(db, L"B");
  const AcDbObjectId id = addEntity(db, new AcDbLine({0, 0, 0}, {1, 0, 0}));
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
  const auto layerOf = [&](const wchar_t* name) {
    return e->setLayer(name) == Acad::eOk ? e->layerId() : AcDbObjectId();
  };
  EXPECT_EQ(layerOf(L"a"), a);
  EXPECT_EQ(layerOf(L"A"), a);
  EXPECT_EQ(layerOf(L"b"), b);

  AcDbLayerTableRecord* r = nullptr;
  ASSERT_EQ(acdbOpenObject(r, a, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(r->setName(L"C"), Acad::eOk);
  r->close();
  EXPECT_TRUE(layerOf(L"a").isNull());
  EXPECT_EQ(layerOf(L"c"), a);

  ASSERT_EQ(acdbOpenObject(r, b, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(r->erase(), Acad::eOk);
  r->close();
  EXPECT_TRUE(layerOf(L"B").isNull());
  const AcDbObjectId again = addLayer(db, L"b");
  EXPECT_NE(again, b);
  EXPECT_EQ(layerOf(L"B"), again);
  // The renamed record takes its old name back; the name it had is free again.
  ASSERT_EQ(acdbOpenObject(r, a, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(r->setName(L"A"), Acad::eOk);
  r->close();
  EXPECT_EQ(layerOf(L"a"), a);
  EXPECT_TRUE(layerOf(L"C").isNull());
  e->close();
}

TEST(Database, KindOfTestsAndClassNames) {
  AcDbLine line;
  EXPECT_TRUE(line.isKindOf(AcDbCurve::desc()));
  EXPECT_TRUE(line.isKindOf(AcDbEntity::desc()));
  EXPECT_FALSE(line.isKindOf(AcDbBlockReference::desc()));
  EXPECT_STREQ(line.isA()->name(), L"AcDbLine");
  EXPECT_STREQ(line.isA()->dxfName(), L"LINE");
  EXPECT_EQ(acrxFindClass(L"AcDbBlockReference"), AcDbBlockReference::desc());
  EXPECT_STREQ(AcDbPolyline::desc()->dxfName(), L"LWPOLYLINE");
}

TEST(Database, DictionaryKeepsNamesInOrderWithoutRegardToCase) {
  AcDbDatabase db;
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  auto* product = new AcDbDictionary;
  AcDbObjectId pid;
  ASSERT_EQ(nod->setAt(L"Vexaro", product, pid), Acad::eOk);
  nod->close();
  for (const wchar_t* n : {L"X2", L"x10", L"A"}) {
    AcDbObjectId id;
    auto* rec = new AcDbXrecord;
    ASSERT_EQ(product->setAt(n, rec, id), Acad::eOk);
    rec->close();
  }
  std::vector<std::wstring> names;
  AcDbDictionaryIterator* it = product->newIterator();
  for (; !it->done(); it->next()) names.push_back(it->name());
  delete it;
  EXPECT_EQ(names, (std::vector<std::wstring>{L"A", L"x10", L"X2"}));
  AcDbObjectId found;
  EXPECT_EQ(product->getAt(L"X10", found), Acad::eOk);
  EXPECT_EQ(product->remove(L"a"), Acad::eOk);
  EXPECT_EQ(product->numEntries(), 2u);
  product->close();
}

// 300 names set in a scattered order are each found in any case (upper, lower, as set), by the
// object set under it; names between them, before the first and after the last are not; a
// renamed entry goes by its new name only, and a removed one by none.
TEST(Database, DictionaryFindsEachOfManyNamesInAnyCase) {
  AcDbDatabase db;
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  auto* dict = new AcDbDictionary;
  AcDbObjectId did;
  ASSERT_EQ(nod->setAt(L"Many", dict, did), Acad::eOk);
  nod->close();
  const auto nameOf = [](int i) { return (i % 2 ? L"Var_" : L"var_") + std::to_wstring(1000 + i); };
  std::vector<AcDbObjectId> ids(300);
  for (int k = 0; k < 300; ++k) {
    const int i = (k * 7) % 300;  // 7 and 300 share no factor: every i once
    auto* rec = new AcDbXrecord;
    ASSERT_EQ(dict->setAt(nameOf(i).c_str(), rec, ids[size_t(i)]), Acad::eOk);
    rec->close();
  }
  const auto upper = [](std::wstring n) {
    for (wchar_t& c : n) c = wchar_t(std::towupper(c));
    return n;
  };
  const auto lower = [](std::wstring n) {
    for (wchar_t& c : n) c = wchar_t(std::towlower(c));
    return n;
  };
  int wrong = 0;
  for (int i = 0; i < 300; ++i)
    for (const std::wstring& n : {nameOf(i), upper(nameOf(i)), lower(nameOf(i))}) {
      AcDbObjectId id;
      if (dict->getAt(n.c_str(), id) != Acad::eOk || id != ids[size_t(i)]) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
  for (const wchar_t* missing : {L"var_0999", L"var_1000a", L"var_1300", L"VAR_", L"a", L"zz"}) {
    AcDbObjectId id;
    EXPECT_EQ(dict->getAt(missing, id), Acad::eKeyNotFound) << missing;
  }
  ASSERT_EQ(dict->setName(L"VAR_1150", L"aaa"), Acad::eOk);
  ASSERT_EQ(dict->remove(L"var_1151"), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(dict->getAt(L"AAA", id), Acad::eOk);
  EXPECT_EQ(id, ids[150]);
  EXPECT_EQ(dict->getAt(L"var_1150", id), Acad::eKeyNotFound);
  EXPECT_EQ(dict->getAt(L"var_1151", id), Acad::eKeyNotFound);
  EXPECT_EQ(dict->getAt(L"var_1152", id), Acad::eOk);
  EXPECT_EQ(id, ids[152]);
  dict->close();
}

TEST(Database, ExtendedDataNeedsARegisteredApplication) {
  AcDbDatabase db;
  AcDbObjectId id = addEntity(db, new AcDbLine({0, 0, 0}, {1, 0, 0}));
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
  resbuf* rb = acutBuildList(1001, L"Vexaro_1988", 1000, L"Rohr", 1071, 70000, 0);
  EXPECT_EQ(e->setXData(rb), Acad::eRegappIdNotFound);
  EXPECT_EQ(e->xData(L"Vexaro_1988"), nullptr);
  e->close();
  registerApp(db, L"Vexaro_1988");
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(e->setXData(rb), Acad::eOk);
  acutRelRb(rb);
  resbuf* back = e->xData(L"VEXARO_1988");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->restype, 1001);
  ASSERT_NE(back->rbnext, nullptr);
  EXPECT_STREQ(back->rbnext->resval.rstring, L"Rohr");
  ASSERT_NE(back->rbnext->rbnext, nullptr);
  EXPECT_EQ(back->rbnext->rbnext->resval.rlong, 70000);
  acutRelRb(back);
  // An application with nothing after its name loses its data.
  rb = acutBuildList(1001, L"Vexaro_1988", 0);
  EXPECT_EQ(e->setXData(rb), Acad::eOk);
  acutRelRb(rb);
  EXPECT_EQ(e->xData(L"Vexaro_1988"), nullptr);
  e->close();
}

// Values of every kind come back from their packed form as they were: texts of any length and
// characters, numbers at the ends of their range, points, handles and binary chunks.
TEST(Database, PackedValuesKeepEveryKind) {
  const AcDbTypedValueArray values = {
      AcDbTypedValue::text(1000, L""),
      AcDbTypedValue::text(1000, L"Rohr"),
      AcDbTypedValue::text(1000, std::wstring(300, L'\x00E4') + L"\U0001F6B0"),
      AcDbTypedValue::text(1005, L"1A2F"),
      AcDbTypedValue::text(1002, L"{"),
      AcDbTypedValue::real(1040, -1.5e-300),
      AcDbTypedValue::real(1041, 12.125),
      AcDbTypedValue::point(1010, {1.25, -2.5, 1e10}),
      AcDbTypedValue::integer(1070, -32768),
      AcDbTypedValue::integer(1071, 2147483647),
      AcDbTypedValue::binaryChunk(1004, {}),
      AcDbTypedValue::binaryChunk(1004, {0x00, 0xFF, 0x7F, 0x80}),
      AcDbTypedValue::text(1002, L"}"),
      // Texts on both sides of a byte a character (0xFF, 0x100), with NUL inside, and of lengths
      // on both sides of a one-byte length (63, 64 characters).
      AcDbTypedValue::text(1000, L"\x00FF\x0001"),
      AcDbTypedValue::text(1000, L"a\x0100"),
      AcDbTypedValue::text(1000, std::wstring(L"a\0b", 3)),
      AcDbTypedValue::text(1000, std::wstring(63, L'x')),
      AcDbTypedValue::text(1000, std::wstring(64, L'y')),
      // Integers around one and two bytes (-64, 63 | -65, 64) and at the ends of 64 bits.
      AcDbTypedValue::integer(1070, 63),
      AcDbTypedValue::integer(1070, 64),
      AcDbTypedValue::integer(1070, -64),
      AcDbTypedValue::integer(1070, -65),
      AcDbTypedValue::integer(160, INT64_MIN),
      AcDbTypedValue::integer(160, INT64_MAX),
      AcDbTypedValue::integer(290, 1),
      // Codes outside the extended data's: small, negative, large.
      AcDbTypedValue::text(0, L"CODE0"),
      AcDbTypedValue::text(-3, L"negative"),
      AcDbTypedValue::text(1071 * 1000, L"large"),
  };
  const AcDbPackedValues packed(values.data(), values.size());
  EXPECT_EQ(packed.size(), values.size());
  EXPECT_TRUE(packed.values() == values);
  AcDbTypedValueArray more{AcDbTypedValue::text(1001, L"APP")};
  packed.appendTo(more);
  ASSERT_EQ(more.size(), values.size() + 1);
  EXPECT_TRUE(std::equal(values.begin(), values.end(), more.begin() + 1));
  EXPECT_TRUE(AcDbPackedValues().values().empty());
  // Copies hold values of their own; one assigned from the empty one is empty.
  AcDbPackedValues copy(packed);
  AcDbPackedValues assigned;
  assigned = copy;
  copy = AcDbPackedValues();
  EXPECT_TRUE(copy.empty());
  EXPECT_TRUE(assigned.values() == values);
  EXPECT_TRUE(packed.values() == values);
}

// The handles a transaction made: rising ones (the usual case) and ones asked for below them are
// all found, each once, and walked in rising order; handles never made are not found.
TEST(Transaction, CreatedHandlesInAnyOrderAreFoundAndWalkedRising) {
  AcDbDatabaseImpl::CreatedHandles created;
  for (std::uint64_t h : {10, 11, 12, 5, 11, 7, 20, 6, 5}) created.insert(h);
  std::vector<std::uint64_t> walked;
  created.forEach([&walked](std::uint64_t h) { walked.push_back(h); });
  EXPECT_EQ(walked, (std::vector<std::uint64_t>{5, 6, 7, 10, 11, 12, 20}));
  for (std::uint64_t h : {5, 6, 7, 10, 11, 12, 20}) EXPECT_TRUE(created.count(h)) << h;
  for (std::uint64_t h : {0, 4, 8, 9, 13, 19, 21}) EXPECT_FALSE(created.count(h)) << h;
}

// The object table against an ordered set: handles mostly rising past a block of entries, some
// below the largest (in a gap kept for them or beside), some taken out and put back (in a block
// and beside); each is found while it is in (also just before it is taken out) and not after, and
// the walk gives the handles in rising order without the ones taken out.
TEST(ObjectTable, HandlesInAnyOrderAreFoundAndWalkedRising) {
  AcDbDatabaseImpl::ObjectTable table;
  std::set<std::uint64_t> model;
  auto put = [&](std::uint64_t h) {
    auto [e, added] = table.try_emplace(h);
    EXPECT_EQ(added, model.insert(h).second) << h;
    if (added) e->readers = static_cast<int>(h % 1000);
    if (!e->obj) e->obj = std::make_unique<AcDbLine>();
  };
  for (std::uint64_t h = 100; h < 10100; h += 2) put(h);            // rising: the blocks
  table.reserve(40000);                                             // the index grown at once: every entry found again
  for (std::uint64_t h : {101, 5, 3, 9999, 5, 4097}) put(h);        // below the largest: a gap kept or beside
  for (std::uint64_t h : {100, 5000, 10098, 101, 3, 77}) {          // out: in a block, beside, absent
    EXPECT_EQ(table.find(h) != nullptr, model.count(h) == 1) << h;  // found just before
    table.erase(h);
    model.erase(h);
    EXPECT_EQ(table.find(h), nullptr) << h;
  }
  for (std::uint64_t h : {5000, 3, 10200, 10098}) put(h);  // back in the gap, beside, rising
  // Each one just below the one before it (a sequence end written after its attribute): the gaps
  // left below a new handle, one skipped, two and three skipped (the last beside).
  for (std::uint64_t h = 10300; h < 10400; h += 4) {
    put(h + 1);
    put(h);
  }
  for (std::uint64_t h : {10405, 10403, 10404, 10410, 10407}) put(h);
  EXPECT_EQ(table.size(), model.size());
  std::vector<std::uint64_t> walked;
  for (const auto& [h, e] : table) {
    walked.push_back(h);
    EXPECT_TRUE(e.obj) << h;
  }
  EXPECT_EQ(walked, std::vector<std::uint64_t>(model.begin(), model.end()));
  for (std::uint64_t h = 0; h < 10500; ++h) {
    const AcDbDatabaseImpl::Entry* e = table.find(h);
    ASSERT_EQ(e != nullptr, model.count(h) == 1) << h;
    if (e) {
      EXPECT_EQ(e->readers, static_cast<int>(h % 1000)) << h;
    }
  }
  table.clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_TRUE(table.begin() == table.end());
  EXPECT_EQ(table.find(5000), nullptr);
}

// The entities of model space walked open for read: 100 lines (runs of the walk and beyond), line 5
// erased and line 7 open for write are passed over, line 9 open for read elsewhere is visited and
// stays open so; each entity visited cannot be opened for write meanwhile, and every one can be
// once the walk is done.
TEST(BlockRecord, EntitiesWalkedOpenForRead) {
  AcDbDatabase db;
  std::vector<AcDbObjectId> ids;
  for (int i = 0; i < 100; ++i) ids.push_back(addEntity(db, new AcDbLine({0, 0, 0}, {1.0 + i, 0, 0})));
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, ids[5], AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(line->erase(), Acad::eOk);
  line->close();
  AcDbLine* writing = nullptr;
  ASSERT_EQ(acdbOpenObject(writing, ids[7], AcDb::kForWrite), Acad::eOk);
  AcDbLine* reading = nullptr;
  ASSERT_EQ(acdbOpenObject(reading, ids[9], AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  std::vector<AcDbObjectId> visited;
  ms->forEachEntityForRead([&](AcDbEntity* e) {
    visited.push_back(e->objectId());
    AcDbEntity* again = nullptr;
    EXPECT_EQ(acdbOpenObject(again, e->objectId(), AcDb::kForWrite), Acad::eWasOpenForRead);
  });
  ms->close();
  std::vector<AcDbObjectId> expected;
  for (int i = 0; i < 100; ++i)
    if (i != 5 && i != 7) expected.push_back(ids[static_cast<size_t>(i)]);
  EXPECT_EQ(visited, expected);
  writing->close();
  AcDbLine* again = nullptr;
  EXPECT_EQ(acdbOpenObject(again, ids[9], AcDb::kForWrite), Acad::eWasOpenForRead);
  reading->close();
  for (int i = 0; i < 100; ++i) {
    if (i == 5) continue;
    ASSERT_EQ(acdbOpenObject(again, ids[static_cast<size_t>(i)], AcDb::kForWrite), Acad::eOk) << i;
    again->close();
  }
}

// Many objects: those an aborted transaction created leave the handle index, the others stay
// found, and the index takes new objects after the gaps.
TEST(Transaction, AbortOfManyCreatedKeepsTheOthersFound) {
  AcDbDatabase db;
  AcDbTransactionManager* tm = db.transactionManager();
  std::vector<AcDbObjectId> kept, dropped;
  for (int i = 0; i < 700; ++i) kept.push_back(addEntity(db, new AcDbLine({0, 0, 0}, {1.0 + i, 0, 0})));
  tm->startTransaction();
  for (int i = 0; i < 900; ++i) dropped.push_back(addEntity(db, new AcDbLine({0, 0, 0}, {0, 1.0 + i, 0})));
  ASSERT_EQ(tm->abortTransaction(), Acad::eOk);
  for (int i = 0; i < 700; ++i) kept.push_back(addEntity(db, new AcDbLine({0, 0, 0}, {701.0 + i, 0, 0})));
  for (const AcDbObjectId& id : dropped) {
    AcDbLine* line = nullptr;
    EXPECT_NE(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
  }
  for (size_t i = 0; i < kept.size(); ++i) {
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, kept[i], AcDb::kForRead), Acad::eOk) << i;
    EXPECT_EQ(line->endPoint(), AcGePoint3d(1.0 + static_cast<double>(i), 0, 0));
    line->close();
  }
}

TEST(Transaction, AbortRestoresCommitKeeps) {
  AcDbDatabase db;
  addLayer(db, L"L1");
  AcDbObjectId lineId = addEntity(db, new AcDbLine({0, 0, 0}, {1, 0, 0}));
  AcDbTransactionManager* tm = db.transactionManager();

  AcTransaction* tr = tm->startTransaction();
  AcDbLine* line = nullptr;
  ASSERT_EQ(tr->getObject(line, lineId, AcDb::kForWrite), Acad::eOk);
  line->setEndPoint({9, 9, 9});
  line->setLayer(L"L1");
  AcDbObjectId added = addEntity(db, new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 5));
  AcDbObjectId erasedLater = lineId;
  ASSERT_EQ(tm->abortTransaction(), Acad::eOk);

  EXPECT_FALSE(added.isValid());
  ASSERT_EQ(acdbOpenObject(line, erasedLater, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(line->endPoint(), AcGePoint3d(1, 0, 0));
  EXPECT_EQ(line->layer(), L"0");
  line->close();
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(ms->entityIds().size(), 1u);
  ms->close();

  // Nested: the inner commit is undone by the outer abort; an outer commit keeps it.
  tm->startTransaction();
  tm->startTransaction();
  AcDbObjectId inner = addEntity(db, new AcDbPoint({1, 2, 3}));
  ASSERT_EQ(tm->endTransaction(), Acad::eOk);
  ASSERT_EQ(tm->abortTransaction(), Acad::eOk);
  EXPECT_FALSE(inner.isValid());
  tm->startTransaction();
  AcDbObjectId kept = addEntity(db, new AcDbPoint({1, 2, 3}));
  AcDbEntity* e = nullptr;
  ASSERT_EQ(tm->getObject(e, lineId, AcDb::kForWrite), Acad::eOk);
  e->erase();
  ASSERT_EQ(tm->endTransaction(), Acad::eOk);
  EXPECT_TRUE(kept.isValid());
  EXPECT_TRUE(lineId.isErased());
  EXPECT_EQ(tm->endTransaction(), Acad::eNoActiveTransactions);
  EXPECT_EQ(db.numOpenObjects(), 0);
}

// The change stamp moves with every change and with nothing else: each operation of the table
// on a drawing of one line, the stamp before and after compared. An object held open for write
// moves it again when it is closed, so that a change made while it was open counts.
TEST(Database, ChangeStampMovesWithEveryChange) {
  using Step = std::function<void(AcDbDatabase&, AcDbObjectId)>;
  const struct {
    const char* what;
    Step step;
    bool moves;
  } cases[] = {
      {"opened for read",
       [](AcDbDatabase&, AcDbObjectId id) {
         AcDbLine* l = nullptr;
         ASSERT_EQ(acdbOpenObject(l, id, AcDb::kForRead), Acad::eOk);
         l->close();
       },
       false},
      {"handle looked up",
       [](AcDbDatabase& db, AcDbObjectId id) {
         AcDbObjectId found;
         EXPECT_EQ(db.getAcDbObjectId(found, false, id.handle()), Acad::eOk);
       },
       false},
      {"header variable read",
       [](AcDbDatabase& db, AcDbObjectId) {
         AcDbTypedValueArray v;
         db.getHeaderVariable(L"$INSUNITS", v);
       },
       false},
      {"opened for write, nothing set",
       [](AcDbDatabase&, AcDbObjectId id) {
         AcDbLine* l = nullptr;
         ASSERT_EQ(acdbOpenObject(l, id, AcDb::kForWrite), Acad::eOk);
         l->close();
       },
       true},
      {"read, upgraded",
       [](AcDbDatabase&, AcDbObjectId id) {
         AcDbLine* l = nullptr;
         ASSERT_EQ(acdbOpenObject(l, id, AcDb::kForRead), Acad::eOk);
         ASSERT_EQ(l->upgradeOpen(), Acad::eOk);
         l->close();
       },
       true},
      {"entity added",
       [](AcDbDatabase& db, AcDbObjectId) {
         addEntity(db, new AcDbPoint({1, 2, 3}));
       },
       true},
      {"erased",
       [](AcDbDatabase&, AcDbObjectId id) {
         AcDbLine* l = nullptr;
         ASSERT_EQ(acdbOpenObject(l, id, AcDb::kForWrite), Acad::eOk);
         l->erase();
         l->close();
       },
       true},
      {"header variable set",
       [](AcDbDatabase& db, AcDbObjectId) {
         EXPECT_EQ(db.setHeaderVariable(L"$INSUNITS", {AcDbTypedValue::integer(70, 4)}), Acad::eOk);
       },
       true},
      {"current layer set", [](AcDbDatabase& db, AcDbObjectId) { EXPECT_EQ(db.setClayer(db.layerZero()), Acad::eOk); },
       true},
      {"transaction undone",
       [](AcDbDatabase& db, AcDbObjectId) {
         db.transactionManager()->startTransaction();
         EXPECT_EQ(db.transactionManager()->abortTransaction(), Acad::eOk);
       },
       true},
      {"read again",
       [](AcDbDatabase& db, AcDbObjectId) {
         const std::string text = db.dxfOutToString();
         EXPECT_EQ(db.dxfInFromString(text), Acad::eOk);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase db;
    const AcDbObjectId id = addEntity(db, new AcDbLine({0, 0, 0}, {1, 0, 0}));
    const std::uint64_t before = db.changeStamp();
    c.step(db, id);
    EXPECT_EQ(db.changeStamp() != before, c.moves);
    EXPECT_EQ(db.numOpenObjects(), 0);
  }

  // A change made while held open for write moves the stamp at the close; a second database's
  // stamps are never the first one's.
  AcDbDatabase db, other;
  const AcDbObjectId id = addEntity(db, new AcDbLine({0, 0, 0}, {1, 0, 0}));
  AcDbLine* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, id, AcDb::kForWrite), Acad::eOk);
  const std::uint64_t open = db.changeStamp();
  l->setEndPoint({2, 0, 0});
  l->close();
  EXPECT_NE(db.changeStamp(), open);
  EXPECT_NE(other.changeStamp(), db.changeStamp());
  addEntity(other, new AcDbPoint({0, 0, 0}));
  EXPECT_NE(other.changeStamp(), db.changeStamp());
}

TEST(Geometry, BlockTransformTakesPositionRotationScaleAndOrigin) {
  AcDbDatabase db;
  AcDbObjectId blk = addBlock(db, L"B", AcGePoint3d(10, 0, 0));
  auto* ref = new AcDbBlockReference({100, 200, 0}, blk);
  ref->setRotation(M_PI / 2);
  ref->setScaleFactors(AcGeScale3d(2, 2, 2));
  AcDbObjectId id = addEntity(db, ref);
  AcDbBlockReference* br = nullptr;
  ASSERT_EQ(acdbOpenObject(br, id, AcDb::kForWrite), Acad::eOk);
  // Block point (15, 0, 0) is 5 right of the origin: scaled 10, turned to +y.
  AcGePoint3d p(15, 0, 0);
  p.transformBy(br->blockTransform());
  EXPECT_NEAR(p.x, 100, 1e-9);
  EXPECT_NEAR(p.y, 210, 1e-9);
  // A move by a transform keeps rotation and scale.
  ASSERT_EQ(br->transformBy(AcGeMatrix3d::translation({1, 2, 3})), Acad::eOk);
  EXPECT_TRUE(br->position().isEqualTo({101, 202, 3}));
  EXPECT_NEAR(br->rotation(), M_PI / 2, 1e-12);
  EXPECT_NEAR(br->scaleFactors().sx, 2, 1e-12);
  br->close();
}

// Texts transformed one after the other, as a label's lines are, each by hand: a turn by 30 degrees
// about (10, 0) adds 30 degrees to the rotation; a scaling by 2 doubles the height; a text of
// another rotation, height or normal after one of the same matrix takes its own; the same turn
// about another point gives the same rotation at another place. Their boxes follow (a glyph 0.8
// of the height wide).
TEST(Geometry, TextsTransformedInTurnTakeTheirOwnValues) {
  const double deg = M_PI / 180.0;
  const AcGeMatrix3d turn = AcGeMatrix3d::rotation(30 * deg, AcGeVector3d::kZAxis, AcGePoint3d(10, 0, 0));
  const AcGeMatrix3d turnElsewhere = AcGeMatrix3d::rotation(30 * deg, AcGeVector3d::kZAxis, AcGePoint3d(0, 0, 0));
  AcGeMatrix3d twice;
  twice.setToScaling(2.0);
  const struct {
    const char* what;
    AcGePoint3d at;
    double height, rotation;
    AcGeVector3d normal;
    const AcGeMatrix3d* by;
    AcGePoint3d movedTo;
    double movedHeight, movedRotation;
    AcGeVector3d movedNormal;
  } cases[] = {
      {"turned",
       {20, 0, 0},
       2.5,
       0.0,
       {0, 0, 1},
       &turn,
       {10 + 10 * std::cos(30 * deg), 10 * std::sin(30 * deg), 0},
       2.5,
       30 * deg,
       {0, 0, 1}},
      {"turned about the origin",
       {20, 0, 0},
       2.5,
       0.0,
       {0, 0, 1},
       &turnElsewhere,
       {20 * std::cos(30 * deg), 20 * std::sin(30 * deg), 0},
       2.5,
       30 * deg,
       {0, 0, 1}},
      {"turned, other rotation",
       {20, 0, 0},
       2.5,
       90 * deg,
       {0, 0, 1},
       &turn,
       {10 + 10 * std::cos(30 * deg), 10 * std::sin(30 * deg), 0},
       2.5,
       120 * deg,
       {0, 0, 1}},
      {"turned, other height",
       {10, 5, 0},
       5.0,
       0.0,
       {0, 0, 1},
       &turn,
       {10 - 5 * std::sin(30 * deg), 5 * std::cos(30 * deg), 0},
       5.0,
       30 * deg,
       {0, 0, 1}},
      {"scaled", {1, 2, 3}, 2.5, 30 * deg, {0, 0, 1}, &twice, {2, 4, 6}, 5.0, 30 * deg, {0, 0, 1}},
      {"scaled, upside down", {1, 2, 3}, 2.5, 0.0, {0, 0, -1}, &twice, {2, 4, 6}, 5.0, 0.0, {0, 0, -1}},
  };
  AcDbDatabase db;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* text = new AcDbText(c.at, L"DN 20", AcDbObjectId(), c.height, c.rotation);
    text->setNormal(c.normal);
    const AcDbObjectId id = addEntity(db, text);
    AcDbText* t = nullptr;
    ASSERT_EQ(acdbOpenObject(t, id, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(t->transformBy(*c.by), Acad::eOk);
    EXPECT_NEAR(t->position().x, c.movedTo.x, 1e-9);
    EXPECT_NEAR(t->position().y, c.movedTo.y, 1e-9);
    EXPECT_NEAR(t->position().z, c.movedTo.z, 1e-9);
    EXPECT_NEAR(t->height(), c.movedHeight, 1e-9);
    EXPECT_NEAR(t->rotation(), c.movedRotation, 1e-9);
    EXPECT_TRUE(t->normal().isEqualTo(c.movedNormal));
    if (c.normal.z > 0) {
      // Five glyphs: 4 heights long along the rotation, one high across it.
      AcDbExtents box;
      ASSERT_EQ(t->getGeomExtents(box), Acad::eOk);
      const double r = c.movedRotation, l = 4.0 * c.movedHeight, h = c.movedHeight;
      const double xs[4] = {0, l * std::cos(r), -h * std::sin(r), l * std::cos(r) - h * std::sin(r)};
      const double ys[4] = {0, l * std::sin(r), h * std::cos(r), l * std::sin(r) + h * std::cos(r)};
      EXPECT_NEAR(box.minPoint().x, c.movedTo.x + *std::min_element(xs, xs + 4), 1e-9);
      EXPECT_NEAR(box.maxPoint().x, c.movedTo.x + *std::max_element(xs, xs + 4), 1e-9);
      EXPECT_NEAR(box.minPoint().y, c.movedTo.y + *std::min_element(ys, ys + 4), 1e-9);
      EXPECT_NEAR(box.maxPoint().y, c.movedTo.y + *std::max_element(ys, ys + 4), 1e-9);
    }
    t->close();
  }
}

TEST(Geometry, ArbitraryAxisAndPlane) {
  EXPECT_TRUE(acgeArbitraryXAxis(AcGeVector3d::kZAxis).isEqualTo(AcGeVector3d::kXAxis));
  // For a normal along x the rule takes world z x normal = +y.
  EXPECT_TRUE(acgeArbitraryXAxis(AcGeVector3d::kXAxis).isEqualTo(AcGeVector3d::kYAxis));
  AcGeMatrix3d m = AcGeMatrix3d::rotation(0.3, {1, 2, 3}, {4, 5, 6});
  EXPECT_TRUE((m * m.inverse()).isEqualTo(AcGeMatrix3d::kIdentity));
}

// Worked by hand from the sums of a product and of a point's transform: by the identity an entry
// stays, a negative zero comes out as zero, and an infinite entry turns the zeros it meets into NaN;
// the box of an identity transform keeps its corners; the z axis's arbitrary axis, plane matrix and
// turn by 0 are the unit vector and the identity, without negative zeros.
TEST(Geometry, IdentityAndZAxisGiveWhatTheSumsGive) {
  const auto bitsOf = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  AcGeMatrix3d m;
  const double values[4][4] = {{2, -0.0, 3, 4}, {0.5, 1, -0.0, 7}, {-1, 8, 9, 10}, {0, 0, 0, 1}};
  std::memcpy(m.entry, values, sizeof values);
  const AcGeMatrix3d id;
  for (const AcGeMatrix3d& r : {id * m, m * id})
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_EQ(bitsOf(r.entry[i][j]), bitsOf(values[i][j] + 0.0)) << i << " " << j;
  EXPECT_EQ(bitsOf((id * m).entry[0][1]), bitsOf(0.0));
  m.entry[2][1] = std::numeric_limits<double>::infinity();
  const AcGeMatrix3d r = id * m;
  EXPECT_TRUE(std::isinf(r.entry[2][1]));
  EXPECT_TRUE(std::isnan(r.entry[0][1]) && std::isnan(r.entry[1][1]) && std::isnan(r.entry[3][1]));
  EXPECT_EQ(r.entry[0][0], 2.0);

  AcDbExtents box(AcGePoint3d(-0.0, 5, 0), AcGePoint3d(2, 7, 1));
  ASSERT_TRUE(std::signbit(box.minPoint().x));
  box.transformBy(id);
  EXPECT_EQ(bitsOf(box.minPoint().x), bitsOf(0.0));
  EXPECT_EQ(box.minPoint().y, 5.0);
  EXPECT_EQ(box.maxPoint().y, 7.0);
  EXPECT_EQ(box.maxPoint().z, 1.0);

  const AcGeVector3d z(0, 0, 1);
  const AcGeVector3d ax = acgeArbitraryXAxis(z);
  EXPECT_EQ(bitsOf(ax.x), bitsOf(1.0));
  EXPECT_EQ(bitsOf(ax.y), bitsOf(0.0));
  EXPECT_EQ(bitsOf(ax.z), bitsOf(0.0));
  for (const AcGeMatrix3d& unit : {AcGeMatrix3d::rotation(0.0, z), AcGeMatrix3d::planeToWorld(z)})
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_EQ(bitsOf(unit.entry[i][j]), bitsOf(i == j ? 1.0 : 0.0)) << i << " " << j;
}

TEST(WildcardMatch, HostRules) {
  EXPECT_TRUE(acutWcMatch(L"P10", L"P[1-9]*,X*"));
  EXPECT_TRUE(acutWcMatch(L"X1", L"P[1-9]*,X*"));
  EXPECT_FALSE(acutWcMatch(L"P0", L"P[1-9]*,X*"));
  EXPECT_FALSE(acutWcMatch(L"report", L"REPORT*"));
  EXPECT_TRUE(acutWcMatchEx(L"Report", L"REPORT*", true));
  EXPECT_TRUE(acutWcMatch(L"A1", L"@#"));
  EXPECT_TRUE(acutWcMatch(L"AB", L"~X*"));
}

namespace {
struct PatternCase {
  const wchar_t* text;
  const wchar_t* pattern;
  bool ignoreCase;
  bool match;
};
const PatternCase kPatternCases[] = {
    {L"TW_WC", L"TW_*", false, true},
    {L"tw_wc", L"TW_*", true, true},
    {L"tw_wc", L"TW_*", false, false},
    {L"A.B", L"A.B", false, true},
    {L"AXB", L"A.B", false, false},
    {L"A-B", L"A.B", false, true},
    {L"A,B", L"A`,B", false, true},
    {L"B", L"A`,B", false, false},
    {L"K3", L"[~A-J]#", false, true},
    {L"C3", L"[~A-J]#", false, false},
    {L"c3", L"[a-j]#", true, true},
    {L"ANSCHLUSS_12", L"ANSCHLUSS*#", false, true},
    {L"", L"*", false, true},
    {L"", L"?", false, false},
    {L"AB", L"A[B", false, true},
    {L"ABC", L"*B*C*", false, true},
    {L"MIDDLE", L"*,~*", false, true},
    {L"X", L"~*", false, false},
    // Names without wild cards: the whole text, case folded only when asked.
    {L"EG__S__ROHRE_SW", L"EG__S__ROHRE_SW", false, true},
    {L"EG__S__ROHRE_SWL", L"EG__S__ROHRE_SW", false, false},
    {L"EG__S__ROHRE_S", L"EG__S__ROHRE_SW", false, false},
    {L"eg__s__rohre_sw", L"EG__S__ROHRE_SW", true, true},
    {L"eg__s__rohre_sw", L"EG__S__ROHRE_SW", false, false},
    {L"B", L"A,B", false, true},
    {L"C", L"A,B", false, false},
    {L"C", L"~A", false, true},
    {L"A", L"~A", false, false},
    {L"", L"", false, true},
    {L"A", L"", false, false},
};
}  // namespace

TEST(WildcardMatch, TableOfPatterns) {
  for (const PatternCase& c : kPatternCases)
    EXPECT_EQ(c.match, acutWcMatchEx(c.text, c.pattern, c.ignoreCase)) << c.pattern << " " << c.text;
}

// A filter tries one pattern on every entity: patterns met again, in any order, under the other case
// setting, or after more other patterns than a few, answer as they did the first time.
TEST(WildcardMatch, PatternsMetAgainAnswerTheSame) {
  for (int round = 0; round < 3; ++round) {
    for (const PatternCase& c : kPatternCases)
      EXPECT_EQ(c.match, acutWcMatchEx(c.text, c.pattern, c.ignoreCase)) << round << " " << c.pattern << " " << c.text;
    for (auto it = std::rbegin(kPatternCases); it != std::rend(kPatternCases); ++it)
      EXPECT_EQ(it->match, acutWcMatchEx(it->text, it->pattern, it->ignoreCase)) << round << " " << it->pattern;
  }
  // The same alternative folded and not, one after the other: "tw_*" folds to "TW_*" only when asked.
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(acutWcMatchEx(L"TW_WC", L"tw_*", true));
    EXPECT_FALSE(acutWcMatchEx(L"TW_WC", L"tw_*", false));
    EXPECT_TRUE(acutWcMatchEx(L"tw_wc", L"tw_*", false));
  }
  // An alternative that begins like one met before is its own: "TW_*" takes "TW_A", "TW_*X" does not.
  EXPECT_TRUE(acutWcMatchEx(L"TW_A", L"TW_*", false));
  EXPECT_FALSE(acutWcMatchEx(L"TW_A", L"TW_*X", false));
  EXPECT_TRUE(acutWcMatchEx(L"TW_AX", L"TW_*X", false));
  EXPECT_TRUE(acutWcMatchEx(L"TW_A", L"TW_*", false));
  // The alternatives of one pattern kept apart: "Z*" of "A*,Z*" matches "ZB", "A*" matches "AB".
  EXPECT_TRUE(acutWcMatchEx(L"ZB", L"A*,Z*", false));
  EXPECT_TRUE(acutWcMatchEx(L"AB", L"A*,Z*", false));
  EXPECT_FALSE(acutWcMatchEx(L"BB", L"A*,Z*", false));
}

// Patterns come from data files and users: many stars against a long text
// that almost matches must not take exponential time.
// Twelve stars over 4,000 characters: a matcher that backtracks into every star would try about
// 4000^12 splits and never return (the test's time limit ends it); one that keeps only the last
// star answers at once.
TEST(WildcardMatch, ManyStarsDoNotBacktrack) {
  std::wstring text(4000, L'a');
  std::wstring pattern;
  for (int i = 0; i < 12; ++i) pattern += L"*a";
  EXPECT_FALSE(acutWcMatch(text.c_str(), (pattern + L"b").c_str()));
  EXPECT_TRUE(acutWcMatch(text.c_str(), pattern.c_str()));
  EXPECT_TRUE(acutWcMatch((text + L"b").c_str(), (pattern + L"b").c_str()));
}

TEST(FileNames, DrawingFilesAreDxf) {
  EXPECT_EQ(acdbDrawingFileName(L"Symbols/error.dwg"), L"Symbols/error.dxf");
  EXPECT_EQ(acdbDrawingFileName(L"LABEL.DWG"), L"LABEL.dxf");
  EXPECT_EQ(acdbDrawingFileName(L"plan.dxf"), L"plan.dxf");
}
