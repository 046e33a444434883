// Malformed DXF input: read with the bad part skipped and reported (with the
// line), or refused with a message naming the line; never half loaded.
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <tuple>

#include "testutil.h"

namespace {

// A small valid drawing: a line with extended data, a block with a reference,
// a dictionary entry and a drawing variable, each with values easy to find.
std::string baseDrawing(AcDbHandle* lineHandle = nullptr) {
  AcDbDatabase db;
  registerApp(db, L"Vexaro_1988");
  db.setHeaderVariable(L"$LTSCALE", {AcDbTypedValue::real(40, 12.75)});
  auto* line = new AcDbLine({111.5, 0, 0}, {222.5, 0, 0});
  AcDbObjectId id = addEntity(db, line);
  if (lineHandle) *lineHandle = id.handle();
  AcDbEntity* e = nullptr;
  acdbOpenObject(e, id, AcDb::kForWrite);
  resbuf* rb = acutBuildList(1001, L"Vexaro_1988", 1040, 42.25, 1000, L"Teilstrecke", 0);
  e->setXData(rb);
  acutRelRb(rb);
  e->close();
  AcDbObjectId blk = addBlock(db, L"TW_WC");
  addEntity(db, new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 33.5), blk);
  addEntity(db, new AcDbBlockReference({500, 600, 0}, blk));
  addEntity(db, new AcDbPoint({7.25, 8.5, 0}));
  AcDbDictionary* nod = nullptr;
  db.getNamedObjectsDictionary(nod, AcDb::kForWrite);
  auto* rec = new AcDbXrecord;
  AcDbObjectId rid;
  nod->setAt(L"VEXARO_REC", rec, rid);
  rec->setData({AcDbTypedValue::integer(90, 7)});
  rec->close();
  nod->close();
  return db.dxfOutToString();
}

// Line number (1-based) of the first line equal to text at or after line `from`.
int lineOf(const std::string& doc, const std::string& text, int from = 1) {
  int line = 1;
  size_t pos = 0;
  while (pos <= doc.size()) {
    size_t nl = doc.find('\n', pos);
    std::string l = doc.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    if (line >= from && l == text) return line;
    if (nl == std::string::npos) break;
    pos = nl + 1;
    ++line;
  }
  return -1;
}

// Replaces the line `line` (1-based) by `text`.
std::string replaceLine(const std::string& doc, int line, const std::string& text) {
  size_t pos = 0;
  for (int i = 1; i < line; ++i) pos = doc.find('\n', pos) + 1;
  size_t end = doc.find('\n', pos);
  return doc.substr(0, pos) + text + doc.substr(end);
}

std::string replaceFirst(std::string doc, const std::string& what, const std::string& with) {
  size_t at = doc.find(what);
  if (at != std::string::npos) doc.replace(at, what.size(), with);
  return doc;
}

bool mentions(const AcDbDxfReadReport& r, int line, const std::wstring& word) {
  for (const auto& w : r.warnings)
    if ((line == 0 || w.line == line) && w.text.find(word) != std::wstring::npos) return true;
  return false;
}

int countOf(AcDbDatabase& db, AcRxClass* cls) {
  int n = 0;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return -1;
  for (const auto& id : ms->entityIds())
    if (id.objectClass() == cls) ++n;
  ms->close();
  return n;
}

}  // namespace

TEST(DxfMalformed, RefusedFilesNameTheLineAndLeaveNothingLoaded) {
  const std::string base = baseDrawing();
  int lineLayer = lineOf(base, "LINE") + 8;  // the layer name of the line ("0")
  struct Case {
    const char* name;
    std::string text;
    int line;  // expected line of the message, 0 when any
  };
  std::vector<Case> cases = {
      {"empty file", "", 1},
      {"truncated in the middle", base.substr(0, base.size() / 2), 0},
      {"truncated after a group code", base.substr(0, base.find("\nEOF\n") + 1) + "", 0},
      {"no EOF", base.substr(0, base.rfind("  0\nEOF")), 0},
      {"group code that is no number", replaceLine(base, lineLayer - 1, "  X"), lineLayer - 1},
      {"binary garbage", std::string("\x01\x02\xff\xfe garbage\n\n\n", 14), 1},
      {"section without name", replaceFirst(base, "  2\nENTITIES\n", " 62\nENTITIES\n"), 0},
  };
  for (const auto& c : cases) {
    AcDbDatabase db;  // had content before
    addEntity(db, new AcDbPoint({1, 1, 1}));
    AcDbDxfReadReport rep;
    EXPECT_NE(db.dxfInFromString(c.text, &rep), Acad::eOk) << c.name;
    EXPECT_FALSE(rep.error.empty()) << c.name;
    EXPECT_EQ(rep.error.rfind(L"line ", 0), 0u) << c.name << ": " << narrow(rep.error);
    if (c.line) {
      EXPECT_EQ(rep.errorLine, c.line) << c.name << ": " << narrow(rep.error);
    }
    EXPECT_TRUE(db.allObjectIds().empty()) << c.name;
    EXPECT_TRUE(db.modelSpaceId().isNull()) << c.name;
    // No byte of the file is echoed: other than printable ones are shown as \xNN.
    for (wchar_t ch : rep.error) EXPECT_TRUE(ch >= 0x20 && ch != 0x7F && !(ch >= 0x80 && ch < 0xA0)) << c.name;
  }
  // A long line of garbage is shown in its first 40 characters.
  std::string garbage;
  for (int i = 0; i < 200; ++i) garbage += static_cast<char>(i % 2 ? 0x07 : 'A');
  AcDbDatabase db;
  AcDbDxfReadReport rep;
  EXPECT_NE(db.dxfInFromString(garbage + "\n", &rep), Acad::eOk);
  std::wstring shown;
  for (int i = 0; i < 20; ++i) shown += L"A\\x07";
  EXPECT_EQ(rep.error, L"line 1: group code expected, found '" + shown + L"\u2026'") << narrow(rep.error);
}

TEST(DxfMalformed, BadPartsAreSkippedAndReportedWithTheirLine) {
  AcDbHandle lineHandle;
  const std::string base = baseDrawing(&lineHandle);
  const int lineStart = lineOf(base, "LINE");
  const int xValue = lineOf(base, "111.5");
  const int xdReal = lineOf(base, "42.25");
  const int ltscale = lineOf(base, "12.75");
  const std::string pointHandleLine = [&] {
    int l = lineOf(base, "POINT", lineOf(base, "ENTITIES"));
    return std::to_string(l);
  }();
  const int pointStart = lineOf(base, "POINT", lineOf(base, "ENTITIES"));
  const std::string lineHandleText = narrow(lineHandle.ascii());

  struct Case {
    const char* name;
    std::string text;
    int line;           // line the warning names
    std::wstring word;  // a word of the warning
    std::function<void(AcDbDatabase&)> check;
  };
  std::vector<Case> cases = {
      {"bad number in an entity", replaceLine(base, xValue, "111,5"), xValue, L"bad number",
       [](AcDbDatabase& db) {
         EXPECT_EQ(countOf(db, AcDbLine::desc()), 0);
         EXPECT_EQ(countOf(db, AcDbPoint::desc()), 1);
       }},
      {"invalid group code in an entity", replaceLine(base, xValue - 1, "1234"), xValue - 1, L"invalid group code",
       [](AcDbDatabase& db) { EXPECT_EQ(countOf(db, AcDbLine::desc()), 0); }},
      {"unknown entity kept", replaceLine(base, pointStart, "FANCYSHAPE"), pointStart, L"unknown entity",
       [](AcDbDatabase& db) {
         EXPECT_EQ(countOf(db, AcDbPoint::desc()), 0);
         EXPECT_EQ(countOf(db, AcDbProxyEntity::desc()), 1);
       }},
      {"duplicate handle", replaceLine(base, pointStart + 2, lineHandleText), pointStart, L"new handle",
       [&](AcDbDatabase& db) {
         EXPECT_EQ(countOf(db, AcDbPoint::desc()), 1);  // kept under a new handle
         AcDbObjectId id;
         ASSERT_EQ(db.getAcDbObjectId(id, false, lineHandle), Acad::eOk);
         EXPECT_EQ(id.objectClass(), AcDbLine::desc());
       }},
      {"bad number in extended data", replaceLine(base, xdReal, "4x"), xdReal, L"extended data",
       [&](AcDbDatabase& db) {
         EXPECT_EQ(countOf(db, AcDbLine::desc()), 1);
         AcDbEntity* e = nullptr;
         ASSERT_EQ(acdbOpenObject(e, AcDbObjectId(&db, lineHandle), AcDb::kForRead), Acad::eOk);
         EXPECT_EQ(e->xData(L"Vexaro_1988"), nullptr);
         e->close();
       }},
      {"bad number in a drawing variable", replaceLine(base, ltscale, "zwölf"), ltscale, L"$LTSCALE",
       [](AcDbDatabase& db) {
         AcDbTypedValueArray v;
         EXPECT_FALSE(db.getHeaderVariable(L"$LTSCALE", v));
         EXPECT_EQ(countOf(db, AcDbLine::desc()), 1);
       }},
      {"reference to a missing block", replaceLine(base, lineOf(base, "TW_WC", lineOf(base, "ENTITIES")), "TW_GONE"), 0,
       L"TW_GONE", [](AcDbDatabase& db) { EXPECT_EQ(countOf(db, AcDbBlockReference::desc()), 0); }},
      {"dangling dictionary entry", replaceLine(base, lineOf(base, "VEXARO_REC") + 2, "FFFF0"), 0, L"dangling",
       [](AcDbDatabase& db) {
         AcDbDictionary* nod = nullptr;
         ASSERT_EQ(db.getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
         EXPECT_FALSE(nod->has(L"VEXARO_REC"));
         nod->close();
       }},
      {"extended data without application name",
       replaceLine(base, lineOf(base, "Vexaro_1988", lineOf(base, "ENTITIES")), ""), 0, L"without application name",
       [&](AcDbDatabase& db) {
         AcDbEntity* e = nullptr;
         ASSERT_EQ(acdbOpenObject(e, AcDbObjectId(&db, lineHandle), AcDb::kForRead), Acad::eOk);
         EXPECT_EQ(e->xData(), nullptr);
         e->close();
       }},
      {"stray group in a section", replaceFirst(base, "  2\nENTITIES\n", "  2\nENTITIES\n 62\n5\n"), 0,
       L"unexpected group", [](AcDbDatabase& db) { EXPECT_EQ(countOf(db, AcDbLine::desc()), 1); }},
  };
  (void)lineStart;
  (void)pointHandleLine;
  for (const auto& c : cases) {
    AcDbDatabase db(false);
    AcDbDxfReadReport rep;
    ASSERT_EQ(db.dxfInFromString(c.text, &rep), Acad::eOk) << c.name << ": " << narrow(rep.error);
    EXPECT_TRUE(mentions(rep, c.line, c.word)) << c.name << "\n" << warningsText(rep);
    c.check(db);
    // What was read is a sound drawing: written and read again without notes.
    AcDbDatabase again(false);
    AcDbDxfReadReport rep2;
    roundTrip(db, again, &rep2);
    for (const auto& w : rep2.warnings)
      EXPECT_NE(w.text.find(L"unknown entity"), std::wstring::npos) << c.name << ": " << narrow(w.text);
  }
}

TEST(DxfMalformed, MinimalForeignDrawingGetsWhatEveryDrawingNeeds) {
  // Only an ENTITIES section, as old programs write it.
  std::string text =
      "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\nROHR\n 10\n0\n 20\n0\n 30\n0\n 11\n1000\n 21\n0\n 31\n0\n"
      "  0\nENDSEC\n  0\nEOF\n";
  AcDbDatabase db(false);
  AcDbDxfReadReport rep;
  ASSERT_EQ(db.dxfInFromString(text, &rep), Acad::eOk) << narrow(rep.error);
  EXPECT_EQ(countOf(db, AcDbLine::desc()), 1);
  EXPECT_TRUE(db.layerZero().isValid());
  EXPECT_TRUE(mentions(rep, 0, L"ROHR"));  // the missing layer was created and noted
  AcDbDatabase again(false);
  roundTrip(db, again);
}

// References of a block in block `name` (model space for "*Model_Space").
int refsIn(AcDbDatabase& db, const wchar_t* name) {
  AcDbBlockTable* bt = nullptr;
  if (db.getBlockTable(bt, AcDb::kForRead) != Acad::eOk) return -1;
  AcDbObjectId id;
  const bool found = bt->getAt(name, id) == Acad::eOk;
  bt->close();
  AcDbBlockTableRecord* rec = nullptr;
  if (!found || acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) return -1;
  int n = 0;
  for (const auto& ref : rec->entityIds()) n += ref.objectClass() == AcDbBlockReference::desc();
  rec->close();
  return n;
}

// A block that holds itself, two that hold each other and a block whose nested blocks reach that
// pair: each cycle is broken inside the blocks, reported, and model space keeps every reference.
TEST(DxfMalformed, BlockCyclesAreBrokenInsideTheBlocks) {
  AcDbDatabase db;
  AcDbObjectId self = addBlock(db, L"SELF"), b = addBlock(db, L"B"), c = addBlock(db, L"C"), d = addBlock(db, L"D");
  addEntity(db, new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 5), self);
  addEntity(db, new AcDbBlockReference({1, 0, 0}, self), self);
  addEntity(db, new AcDbBlockReference({2, 0, 0}, c), b);
  addEntity(db, new AcDbBlockReference({3, 0, 0}, b), c);
  addEntity(db, new AcDbBlockReference({4, 0, 0}, b), d);
  for (AcDbObjectId blk : {self, b, c, d}) addEntity(db, new AcDbBlockReference({9, 9, 0}, blk));
  AcDbDatabase in(false);
  AcDbDxfReadReport rep;
  ASSERT_EQ(in.dxfInFromString(db.dxfOutToString(), &rep), Acad::eOk) << narrow(rep.error);
  EXPECT_EQ(refsIn(in, L"*Model_Space"), 4);
  EXPECT_EQ(refsIn(in, L"SELF"), 0);
  EXPECT_EQ(refsIn(in, L"B") + refsIn(in, L"C"), 1);
  EXPECT_EQ(refsIn(in, L"D"), 1);
  EXPECT_TRUE(mentions(rep, 0, L"block SELF contains itself")) << warningsText(rep);
  int cycles = 0;
  for (const auto& w : rep.warnings) cycles += w.text.find(L"contains itself") != std::wstring::npos;
  EXPECT_EQ(cycles, 2) << warningsText(rep);
  AcDbDatabase again(false);
  AcDbDxfReadReport rep2;
  roundTrip(in, again, &rep2);
  EXPECT_TRUE(rep2.warnings.empty()) << warningsText(rep2);
}

// Objects owned by a block reference that the reader skips (it closes a cycle,
// or names a missing block) lose their owner with a note, whether they come
// before or after the reference; the drawing then reads again with no new note.
TEST(DxfMalformed, ObjectsOfASkippedReferenceLoseTheirOwner) {
  const std::string object =
      "  0\nSECTION\n  2\nOBJECTS\n  0\nXRECORD\n  5\n20\n330\nC5\n100\nAcDbXrecord\n 90\n7\n"
      "  0\nENDSEC\n  0\nEOF\n";
  const std::vector<std::tuple<const char*, std::string, const wchar_t*>> cases = {
      {"cycle",
       "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nB\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
       "  0\nINSERT\n  5\nC5\n  8\n0\n  2\nB\n 10\n0\n 20\n0\n 30\n0\n  0\nENDBLK\n  8\n0\n  0\nENDSEC\n",
       L"block B contains itself"},
      {"missing block",
       "  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  5\nC5\n  8\n0\n  2\nNONE\n 10\n0\n 20\n0\n 30\n0\n  0\nENDSEC\n",
       L"names the missing block 'NONE'"},
  };
  for (const auto& [name, part, skipped] : cases) {
    AcDbDatabase first(false), second(false);
    AcDbDxfReadReport rep, again;
    ASSERT_EQ(first.dxfInFromString(part + object, &rep), Acad::eOk) << name << ": " << narrow(rep.error);
    EXPECT_TRUE(mentions(rep, 0, skipped)) << name << "\n" << warningsText(rep);
    EXPECT_TRUE(mentions(rep, 0, L"owner C5 of object 20 not found")) << name << "\n" << warningsText(rep);
    const std::string written = first.dxfOutToString();
    ASSERT_EQ(second.dxfInFromString(written, &again), Acad::eOk) << name << ": " << narrow(again.error);
    EXPECT_TRUE(again.warnings.empty()) << name << "\n" << warningsText(again);
    EXPECT_EQ(second.dxfOutToString(), written) << name;
  }
}

// A code page name holding control characters: in the header it is named
// alike on the first read and on the read of what was written; in a section
// kept unchanged, or after EOF, it is no code page of the drawing at all.
TEST(DxfMalformed, UnknownCodePageIsNamedAlikeOnEveryRead) {
  const std::string bad = std::string("  9\n$DWGCODEPAGE\n  3\n") + '\0' + "\x01\n";
  const struct {
    const char* name;
    std::string doc;
    bool named;
  } cases[] = {
      {"header", "  0\nSECTION\n  2\nHEADER\n" + bad + "  0\nENDSEC\n  0\nEOF\n", true},
      {"kept section", "  0\nSECTION\n  2\n5\n" + bad + "  0\nENDSEC\n  0\nEOF\n", false},
      {"after EOF", "  0\nSECTION\n  2\nHEADER\n  0\nENDSEC\n  0\nEOF\n" + bad, false},
  };
  for (const auto& c : cases) {
    AcDbDatabase first(false), second(false);
    AcDbDxfReadReport rep, again;
    ASSERT_EQ(first.dxfInFromString(c.doc, &rep), Acad::eOk) << c.name << ": " << narrow(rep.error);
    EXPECT_EQ(mentions(rep, 0, L"code page ^@^A not known"), c.named) << c.name << "\n" << warningsText(rep);
    const std::string written = first.dxfOutToString();
    ASSERT_EQ(second.dxfInFromString(written, &again), Acad::eOk) << c.name << ": " << narrow(again.error);
    std::set<std::wstring> said;
    for (const auto& w : rep.warnings) said.insert(w.text);
    for (const auto& w : again.warnings) EXPECT_TRUE(said.count(w.text)) << c.name << ": " << narrow(w.text);
    EXPECT_EQ(second.dxfOutToString(), written) << c.name;
  }
}

// Deep nesting is no cycle: 40 levels of two references each to the next level (2^40 paths) and a
// chain of 2000 nested blocks are read whole, with no report.
TEST(DxfMalformed, DeeplyNestedBlocksAreReadWhole) {
  struct Case {
    int depth, refs;
  } cases[] = {{40, 2}, {2000, 1}};
  for (const Case& k : cases) {
    AcDbDatabase db;
    std::vector<AcDbObjectId> level;
    for (int i = 0; i <= k.depth; ++i) level.push_back(addBlock(db, (L"L" + std::to_wstring(i)).c_str()));
    addEntity(db, new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 1), level.back());
    for (int i = 0; i < k.depth; ++i)
      for (int r = 0; r < k.refs; ++r) addEntity(db, new AcDbBlockReference({double(r), 0, 0}, level[i + 1]), level[i]);
    addEntity(db, new AcDbBlockReference({0, 0, 0}, level[0]));
    AcDbDatabase in(false);
    AcDbDxfReadReport rep;
    ASSERT_EQ(in.dxfInFromString(db.dxfOutToString(), &rep), Acad::eOk) << narrow(rep.error);
    EXPECT_TRUE(rep.warnings.empty()) << k.depth << "\n" << warningsText(rep);
    EXPECT_EQ(refsIn(in, L"*Model_Space"), 1) << k.depth;
    EXPECT_EQ(refsIn(in, (L"L" + std::to_wstring(k.depth - 1)).c_str()), k.refs) << k.depth;
  }
}

// Odd entities of other programs: what is read, written and read again is the same drawing (the
// second writing equals the first).
TEST(DxfMalformed, OddEntitiesReadBackTheSame) {
  const std::string head = "  0\nSECTION\n  2\nENTITIES\n";
  const std::string tail = "  0\nENDSEC\n  0\nEOF\n";
  const std::string nul(1, '\0');
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty type", "  0\n\n  5\n2A\n100\nAcDbEntity\n  8\n0\n"},
      {"subclass marker with NUL", "  0\nFANCY\n  5\n2B\n100\nAcDbEntity\n  8\n0\n100\nAc" + nul + "Db\n 40\n1.5\n"},
      {"empty type and a subclass marker with NUL", "  0\n\n  5\n2C\n100\nAcDb" + nul + "X\n  8\n0\n"},
      {"type with NUL", "  0\nFAN" + nul + "CY\n  5\n2D\n  8\n0\n"},
      // Not a sequence end (which would be dropped on the next read without its polyline).
      {"known type with a NUL after it", "  0\nSEQEND" + nul + "\n  5\n2E\n  8\n0\n"},
  };
  for (const auto& [name, entity] : cases) {
    AcDbDatabase first(false), second(false);
    AcDbDxfReadReport rep;
    ASSERT_EQ(first.dxfInFromString(head + entity + tail, &rep), Acad::eOk) << name << ": " << narrow(rep.error);
    const std::string written = first.dxfOutToString();
    AcDbDxfReadReport again;
    ASSERT_EQ(second.dxfInFromString(written, &again), Acad::eOk) << name << ": " << narrow(again.error);
    EXPECT_EQ(second.dxfOutToString(), written) << name;
    std::set<std::wstring> said;
    for (const auto& w : rep.warnings) said.insert(w.text);
    for (const auto& w : again.warnings)
      EXPECT_TRUE(said.count(w.text) || w.text.ends_with(L" kept unchanged")) << name << ": " << narrow(w.text);
  }
}

// Table records whose subclass marker holds NUL (the reader's own kinds and
// those it keeps generically): written with the marker whole (not cut at the
// NUL), read again the same, with no new note.
TEST(DxfMalformed, RecordMarkersHoldingNulAreWrittenWhole) {
  const std::string nul(1, '\0');
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"DIMSTYLE", "100\nAcDbSymbolTableRecord" + nul + "\n"},  // the standard marker, a NUL after it
      {"VPORT", "100\nAcDbSymbolTableRecord\n100\nAcDb" + nul + "ViewportTableRecord\n"},
      {"UCS", "100\n" + nul + "\n"},
      {"LAYER", "100\nAcDbSymbolTableRecord\n100\nAcDbLayer" + nul + "TableRecord\n"},
  };
  for (const auto& [table, markers] : cases) {
    // The last marker as the writer keeps it: NUL in caret notation.
    std::string marker = markers.substr(markers.rfind("100\n") + 4);
    marker.pop_back();
    marker.replace(marker.find(nul), 1, "^@");
    const std::string doc = "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\n" + std::string(table) + "\n  0\n" + table +
                            "\n" + markers + "  2\nx\n  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n";
    AcDbDatabase first(false), second(false);
    AcDbDxfReadReport rep, again;
    ASSERT_EQ(first.dxfInFromString(doc, &rep), Acad::eOk) << table << ": " << narrow(rep.error);
    const std::string written = first.dxfOutToString();
    if (std::string(table) != "LAYER") {  // a layer record writes its own marker
      EXPECT_NE(written.find("100\n" + marker + "\n"), std::string::npos) << table;
    }
    ASSERT_EQ(second.dxfInFromString(written, &again), Acad::eOk) << table << ": " << narrow(again.error);
    EXPECT_EQ(second.dxfOutToString(), written) << table;
    std::set<std::wstring> said;
    for (const auto& w : rep.warnings) said.insert(w.text);
    for (const auto& w : again.warnings) EXPECT_TRUE(said.count(w.text)) << table << ": " << narrow(w.text);
  }
}

// Random damage to files of every kind the reader takes (text in code pages
// 1252, 1251 and 932, UTF-8 of R2007 on, binary): each damaged file is read
// whole, read with the bad part skipped and reported, or refused with a line
// and nothing loaded; never a crash (the sanitizer build watches memory).
// A binary file that cannot be read is named as binary, with where and why it stopped; a
// text file that happens to start like one is not.
TEST(DxfMalformed, BinaryFileThatDoesNotReadIsNamedAsBinary) {
  const std::string dir = std::string(VX_TEST_DATA_DIR) + "/dxf/";
  std::ifstream f(dir + "binary.dxf", std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  const std::string binary = ss.str();
  ASSERT_GT(binary.size(), 200u);
  const struct {
    const char* name;
    std::string bytes;
    const wchar_t* error;
  } cases[] = {
      {"cut inside a group", binary.substr(0, binary.size() / 2), L"binary DXF is not read; save as ASCII DXF (line "},
      {"sentinel only", binary.substr(0, 22), L"binary DXF is not read; save as ASCII DXF (line 1: the file is empty)"},
      {"sentinel and one byte", binary.substr(0, 23),
       L"binary DXF is not read; save as ASCII DXF (line 1: the file ends inside a group (truncated))"},
  };
  for (const auto& c : cases) {
    AcDbDatabase db;
    AcDbDxfReadReport rep;
    EXPECT_NE(db.dxfInFromString(c.bytes, &rep), Acad::eOk) << c.name;
    EXPECT_EQ(rep.error.rfind(c.error, 0), 0u) << c.name << ": " << narrow(rep.error);
  }
  // The whole file still reads.
  AcDbDatabase db;
  AcDbDxfReadReport rep;
  EXPECT_EQ(db.dxfInFromString(binary, &rep), Acad::eOk) << narrow(rep.error);
}

TEST(DxfMalformed, RandomDamageToTextBinaryAndCodePageFiles) {
  const std::string dir = std::string(VX_TEST_DATA_DIR) + "/dxf/";
  std::vector<std::pair<std::string, std::string>> files = {{"ours", baseDrawing()}};
  for (const char* name : {"cp1251.dxf", "cp932.dxf", "binary.dxf", "version_r2018.dxf", "meshes.dxf"}) {
    std::ifstream f(dir + name, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    ASSERT_FALSE(ss.str().empty()) << name;
    files.emplace_back(name, ss.str());
  }
  std::mt19937 rng(20241217);
  for (const auto& [name, text] : files) {
    for (int round = 0; round < 60; ++round) {
      std::string bad = text;
      auto at = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n ? n - 1 : 0)(rng); };
      switch (round % 5) {
        case 0: bad.resize(at(bad.size())); break;  // truncated anywhere
        case 1:                                     // bytes changed
          for (int k = 0; k < 8; ++k) bad[at(bad.size())] = static_cast<char>(at(256));
          break;
        case 2: {  // a piece cut out
          size_t from = at(bad.size()), len = at(64);
          bad.erase(from, len);
          break;
        }
        case 3: {  // a piece repeated (duplicate handles, groups out of place)
          size_t from = at(bad.size()), len = at(400);
          bad.insert(at(bad.size()), bad.substr(from, len));
          break;
        }
        default:  // high bytes in texts (invalid sequences of the code page)
          for (int k = 0; k < 16; ++k) bad[at(bad.size())] = static_cast<char>(0x80 + at(128));
          break;
      }
      AcDbDatabase db;
      AcDbDxfReadReport rep;
      Acad::ErrorStatus es = db.dxfInFromString(bad, &rep);
      SCOPED_TRACE(name + " round " + std::to_string(round));
      if (es == Acad::eOk) {
        EXPECT_TRUE(rep.error.empty());
        EXPECT_FALSE(db.modelSpaceId().isNull());
        // What was read can be written and read again.
        AcDbDatabase again;
        AcDbDxfReadReport rep2;
        EXPECT_EQ(again.dxfInFromString(db.dxfOutToString(), &rep2), Acad::eOk) << narrow(rep2.error);
      } else {
        const std::wstring lead = name == "binary.dxf" ? L"binary DXF is not read; save as ASCII DXF (line " : L"line ";
        if (name != "binary.dxf" || bad.compare(0, 22, text, 0, 22) == 0) {
          EXPECT_EQ(rep.error.rfind(lead, 0), 0u) << narrow(rep.error);
        }
        EXPECT_TRUE(db.allObjectIds().empty());
        EXPECT_TRUE(db.modelSpaceId().isNull());
      }
    }
  }
}

// A large file is gone through first in two halves, the second from a line "  0" after the middle,
// which is taken as a group's code. Where that line is a value (here a text of extended data "  0"
// just after a comment that holds the middle), the file is read as a whole all the same: the
// extended data as written, the comment counted, a fault after the middle at its line.
TEST(DxfMalformed, LargeDrawingWhoseMiddleLineIsAValue) {
  std::string doc;
  {
    AcDbDatabase db;
    registerApp(db, L"TESTAPP");
    AcDbObjectId id = addEntity(db, new AcDbLine({0, 0, 0}, {1, 2, 0}));
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    resbuf* rb = acutBuildList(1001, L"TESTAPP", 1000, L"  0", 1070, 7, 0);
    e->setXData(rb);
    acutRelRb(rb);
    e->close();
    doc = db.dxfOutToString();
  }
  const size_t value = doc.find("1000\n  0\n");
  ASSERT_NE(value, std::string::npos);
  // The comment before the text holds the middle of the file.
  const std::string comment = "999\n" + std::string(2 * doc.size() + (2u << 20), 'c') + "\n";
  const std::string large = doc.substr(0, value) + comment + doc.substr(value);
  // The first line "  0" after the middle is the text's.
  ASSERT_EQ(large.find("\n  0\n", large.size() / 2), value + comment.size() + 4);
  const int commentValueLine = lineOf(large, "999") + 1;
  {
    AcDbDatabase db(false);
    AcDbDxfReadReport rep;
    ASSERT_EQ(db.dxfInFromString(large, &rep), Acad::eOk) << narrow(rep.error);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    const std::vector<AcDbObjectId> ids = ms->entityIds();
    ms->close();
    ASSERT_EQ(ids.size(), 1u);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, ids[0], AcDb::kForRead), Acad::eOk);
    resbuf* rb = e->xData(L"TESTAPP");
    e->close();
    ASSERT_NE(rb, nullptr);
    ASSERT_NE(rb->rbnext, nullptr);
    EXPECT_EQ(rb->rbnext->restype, 1000);
    EXPECT_EQ(std::wstring(rb->rbnext->resval.rstring), L"  0");
    acutRelRb(rb);
    ASSERT_FALSE(rep.warnings.empty());
    EXPECT_EQ(rep.warnings.front().line, commentValueLine);
    EXPECT_NE(warningsText(rep).find("1 comment(s) (group 999) are not written back"), std::string::npos);
  }
  // A group code that is no number after the middle: refused at its line.
  const int endOfEntities = lineOf(large, "ENDSEC", lineOf(large, "ENTITIES"));
  AcDbDatabase db;
  AcDbDxfReadReport rep;
  EXPECT_NE(db.dxfInFromString(replaceLine(large, endOfEntities - 1, "  X"), &rep), Acad::eOk);
  EXPECT_EQ(rep.errorLine, endOfEntities - 1) << narrow(rep.error);
  EXPECT_EQ(rep.error, L"line " + std::to_wstring(endOfEntities - 1) + L": group code expected, found '  X'");
}

// A comment in the second half of a large file (gone through on a thread of its own) is counted
// and named at its line as one in the first half is.
TEST(DxfMalformed, LargeDrawingCommentAfterTheMiddle) {
  std::string doc;
  {
    AcDbDatabase db;
    for (int i = 0; i < 30000; ++i) addEntity(db, new AcDbPoint({double(i), 1.0, 0}));
    doc = db.dxfOutToString();
  }
  ASSERT_GT(doc.size(), size_t{2} << 20);
  // Before the group that ends the entities, far after the middle.
  const int endOfEntities = lineOf(doc, "ENDSEC", lineOf(doc, "ENTITIES"));
  size_t at = 0;
  for (int i = 1; i < endOfEntities - 1; ++i) at = doc.find('\n', at) + 1;
  ASSERT_GT(at, doc.size() / 2);
  const std::string text = doc.substr(0, at) + "999\nlate comment\n" + doc.substr(at);
  AcDbDatabase db(false);
  AcDbDxfReadReport rep;
  ASSERT_EQ(db.dxfInFromString(text, &rep), Acad::eOk) << narrow(rep.error);
  ASSERT_EQ(rep.warnings.size(), 1u) << warningsText(rep);
  EXPECT_EQ(rep.warnings[0].line, endOfEntities);  // the comment's text
  EXPECT_NE(warningsText(rep).find("1 comment(s) (group 999) are not written back"), std::string::npos);
}

// A large file's lines written another way than this writer's (a code after a tab, a line ended by
// CR LF, the last line without its line feed, a byte-order mark) early in the file, late in it, or
// at its end: read as the same drawing, and a fault after such a line named at its own line.
TEST(DxfMalformed, LargeDrawingWithLinesOfOtherWritersReadsTheSame) {
  std::string doc;
  {
    AcDbDatabase db;
    for (int i = 0; i < 30000; ++i) addEntity(db, new AcDbPoint({double(i), 0.5 * i, 0}));
    doc = db.dxfOutToString();
  }
  ASSERT_GT(doc.size(), size_t{2} << 20);
  const int entities = lineOf(doc, "ENTITIES");
  const int endOfEntities = lineOf(doc, "ENDSEC", entities);
  const int early = lineOf(doc, "  8", entities);           // a layer's code in the first half
  const int late = lineOf(doc, "  8", endOfEntities - 40);  // one far after the middle
  const int lastLine = lineOf(doc, "EOF", endOfEntities);
  ASSERT_EQ(doc.compare(doc.size() - 8, 8, "  0\nEOF\n"), 0);
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"plain", doc},
      {"tab early", replaceLine(doc, early, "\t  8")},
      {"tab late", replaceLine(doc, late, "\t  8")},
      {"CR LF early", replaceLine(doc, early + 1, "0\r")},
      {"CR LF late", replaceLine(doc, late + 1, "0\r")},
      {"no last line feed", doc.substr(0, doc.size() - 1)},
      {"byte-order mark", "\xEF\xBB\xBF" + doc},
  };
  for (const auto& c : cases) {
    AcDbDatabase db(false);
    AcDbDxfReadReport rep;
    ASSERT_EQ(db.dxfInFromString(c.text, &rep), Acad::eOk) << c.name << ": " << narrow(rep.error);
    EXPECT_TRUE(rep.warnings.empty()) << c.name << ": " << warningsText(rep);
    EXPECT_EQ(countOf(db, AcDbPoint::desc()), 30000) << c.name;
    EXPECT_TRUE(db.dxfOutToString() == doc) << c.name;
    // A code that is no number just before the end of the entities: refused at its line.
    if (c.text.size() >= doc.size()) {
      AcDbDatabase bad;
      AcDbDxfReadReport badRep;
      EXPECT_NE(bad.dxfInFromString(replaceLine(c.text, endOfEntities - 1, "  X"), &badRep), Acad::eOk) << c.name;
      EXPECT_EQ(badRep.error, L"line " + std::to_wstring(endOfEntities - 1) + L": group code expected, found '  X'")
          << c.name;
    }
  }
  EXPECT_LT(early, lastLine / 2);
  EXPECT_GT(late, lastLine / 2);
}

// A drawing far larger than the groups the reader has in hand at once (they are lexed on a thread
// of their own): read whole, refused at a late or an early fault with that fault's line, and what
// follows "0 EOF" is not read. A point i lies at (i, 2i, 0).
TEST(DxfMalformed, LargeDrawingIsReadOrRefusedAtItsLine) {
  constexpr int kPoints = 30000;
  std::string doc;
  {
    AcDbDatabase db;
    for (int i = 0; i < kPoints; ++i) addEntity(db, new AcDbPoint({double(i), 2.0 * i, 0}));
    doc = db.dxfOutToString();
  }
  // Large enough to be lexed on a thread of its own (from 1 MB on).
  ASSERT_GT(doc.size(), size_t{2} << 20);
  const int entities = lineOf(doc, "ENTITIES");
  const int endOfEntities = lineOf(doc, "ENDSEC", entities);
  const int firstPoint = lineOf(doc, "POINT", entities);
  const int endOfFile = lineOf(doc, "EOF", endOfEntities);
  ASSERT_GT(endOfFile, endOfEntities);
  ASSERT_GT(entities, 0);
  ASSERT_GT(endOfEntities, entities);
  ASSERT_GT(firstPoint, entities);

  {
    AcDbDatabase db(false);
    AcDbDxfReadReport rep;
    ASSERT_EQ(db.dxfInFromString(doc + "garbage after the end\n\n", &rep), Acad::eOk) << narrow(rep.error);
    EXPECT_EQ(countOf(db, AcDbPoint::desc()), kPoints);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    const std::vector<AcDbObjectId> ids = ms->entityIds();
    ms->close();
    ASSERT_EQ(ids.size(), size_t(kPoints));
    for (size_t k : {size_t(0), size_t(12345), size_t(kPoints - 1)}) {
      AcDbPoint* p = nullptr;
      ASSERT_EQ(acdbOpenObject(p, ids[k], AcDb::kForRead), Acad::eOk);
      EXPECT_EQ(p->position(), AcGePoint3d(double(k), 2.0 * k, 0)) << k;
      p->close();
    }
  }

  struct Case {
    const char* name;
    std::string text;
    int line;
    std::wstring error;
  };
  const Case cases[] = {
      {"no end of file at the end", replaceLine(doc, endOfFile, "FOO"), endOfFile,
       L"'0 SECTION' expected, found group 0 'FOO'"},
      {"no section where the entities start", replaceLine(doc, entities - 2, "FOO"), entities - 2,
       L"'0 SECTION' expected, found group 0 'FOO'"},
  };
  for (const Case& c : cases) {
    AcDbDatabase db;
    AcDbDxfReadReport rep;
    EXPECT_NE(db.dxfInFromString(c.text, &rep), Acad::eOk) << c.name;
    EXPECT_EQ(rep.errorLine, c.line) << c.name << ": " << narrow(rep.error);
    EXPECT_EQ(rep.error, L"line " + std::to_wstring(c.line) + L": " + c.error) << c.name;
    EXPECT_TRUE(db.allObjectIds().empty()) << c.name;
  }
  // Cut among the last points: after a group code, refused at that code's line; after a value,
  // at the line that would follow it.
  auto cutAfter = [&](int line) {
    size_t at = 0;
    for (int i = 1; i < line; ++i) at = doc.find('\n', at) + 1;
    return doc.substr(0, doc.find('\n', at) + 1);
  };
  const int value = endOfEntities - 20;  // "ENDSEC" stands on a value's line
  const Case truncated[] = {
      {"after a group code", cutAfter(value - 1), value - 1, L"the file ends after group code "},
      {"after a value", cutAfter(value), value + 1, L"unexpected end of file in section ENTITIES (truncated)"},
  };
  for (const Case& c : truncated) {
    AcDbDatabase db;
    AcDbDxfReadReport rep;
    EXPECT_NE(db.dxfInFromString(c.text, &rep), Acad::eOk) << c.name;
    EXPECT_EQ(rep.errorLine, c.line) << c.name << ": " << narrow(rep.error);
    EXPECT_EQ(rep.error.rfind(L"line " + std::to_wstring(c.line) + L": " + c.error, 0), 0u)
        << c.name << ": " << narrow(rep.error);
    EXPECT_NE(rep.error.find(L"(truncated)"), std::wstring::npos) << c.name;
  }
}

// The handle of an object's head reads alike in a small file (lexed on the reader's thread) and a
// large one (lexed on a thread of its own): blanks around the digits and either case allowed, a
// text of other characters or of more than 16 digits refused at its line, the object skipped.
TEST(DxfMalformed, HeadHandlesReadAlikeInSmallAndLargeFiles) {
  const std::string base = baseDrawing();
  const int lineHead = lineOf(base, "LINE", lineOf(base, "ENTITIES"));
  ASSERT_EQ(lineOf(base, "  5", lineHead), lineHead + 1);
  struct Case {
    const char* text;
    std::uint64_t handle;  // 0: refused
  };
  const Case cases[] = {{"  7fA0 ", 0x7FA0}, {"7FA1", 0x7FA1}, {"0000000000007fa2", 0x7FA2},
                        {"7G", 0},           {"", 0},          {"00000000000007FA3", 0}};
  // Before the line: a comment large enough to take the file past the size from which it is
  // lexed on a thread of its own.
  const std::string comment = "999\n" + std::string(3u << 20, 'c') + "\n";
  for (const Case& c : cases) {
    const std::string small = replaceLine(base, lineHead + 2, c.text);
    ASSERT_EQ(lineOf(small, "  0", lineHead - 1), lineHead - 1);
    size_t pos = 0;  // the start of the line's "  0"
    for (int l = 1; l < lineHead - 1; ++l) pos = small.find('\n', pos) + 1;
    const std::string large = small.substr(0, pos) + comment + small.substr(pos);
    for (int size = 0; size < 2; ++size) {
      SCOPED_TRACE(testing::Message() << "'" << c.text << "' in the " << (size ? "large" : "small") << " file");
      const std::string& doc = size ? large : small;
      AcDbDatabase db(false);
      AcDbDxfReadReport rep;
      ASSERT_EQ(db.dxfInFromString(doc, &rep), Acad::eOk) << narrow(rep.error);
      AcDbBlockTableRecord* ms = nullptr;
      ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
      std::vector<AcDbObjectId> lines;
      for (const AcDbObjectId& id : ms->entityIds())
        if (id.objectClass() == AcDbLine::desc()) lines.push_back(id);
      ms->close();
      if (c.handle) {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].handle().value(), c.handle);
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, lines[0], AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(e->ownerId(), db.modelSpaceId());
        e->close();
      } else {
        EXPECT_TRUE(lines.empty());
        const int valueLine = lineHead + 2 + (size ? 2 : 0);
        const std::string said =
            std::to_string(valueLine) + ": bad handle '" + c.text + "' for group code 5; LINE skipped";
        EXPECT_NE(warningsText(rep).find(said), std::string::npos) << warningsText(rep);
      }
    }
  }
}
