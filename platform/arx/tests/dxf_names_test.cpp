// Names from a file: kept as the file has them, also those the system does
// not create itself ("ROHR:TWK", "TW/WC"); a name no record can hold (one
// with a NUL character) is reported by name, and what uses it falls back,
// reported too. A read never loses data silently.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <unistd.h>

#include "testutil.h"

namespace {

std::string lines(std::initializer_list<std::string> groups) {
  std::string text;
  for (const auto& g : groups) text += g + "\n";
  return text;
}

std::string sectionsOf(const std::string& tables, const std::string& blocks, const std::string& entities) {
  return lines({"0", "SECTION", "2", "TABLES"}) + tables + lines({"0", "ENDSEC", "0", "SECTION", "2", "BLOCKS"}) +
         blocks + lines({"0", "ENDSEC", "0", "SECTION", "2", "ENTITIES"}) + entities +
         lines({"0", "ENDSEC", "0", "EOF"});
}

// As other CAD programs write it: a layer and an application with a colon, a
// block with a slash and no table entry, a layer and an application the
// file never declares.
const std::string kForeign = sectionsOf(
    lines({"0", "TABLE", "2", "APPID", "0", "APPID", "2", "VX:APP",   "70", "0", "0",  "ENDTAB",  //
           "0", "TABLE", "2", "LAYER", "0", "LAYER", "2", "ROHR:TWK", "70", "0", "62", "3",      "0", "ENDTAB"}),
    lines({"0", "BLOCK",  "8", "0", "2",  "TW/WC", "70", "0", "10", "0", "20", "0",     "30", "0",  //
           "0", "CIRCLE", "8", "0", "10", "0",     "20", "0", "40", "1", "0",  "ENDBLK"}),
    lines({"0",    "LINE",       "8",    "ROHR:TWK",
           "10",   "0",          "20",   "0",
           "11",   "1",          "21",   "1",
           "1001", "VX:APP",     "1000", "Wert",
           "0",    "INSERT",     "8",    "0",
           "2",    "TW/WC",      "10",   "5",
           "20",   "5",  //
           "0",    "LINE",       "8",    "NEU;LAYER=1",
           "10",   "0",          "20",   "0",
           "11",   "2",          "21",   "2",  //
           "1001", "ANDERE|APP", "1070", "5"}));

std::vector<AcDbEntity*> modelSpace(AcDbDatabase& db) {
  std::vector<AcDbEntity*> out;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
  for (const auto& id : ms->entityIds()) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) == Acad::eOk) out.push_back(e);
  }
  ms->close();
  return out;
}

std::wstring xdataText(const AcDbObject* o, const std::wstring& app) {
  const AcDbTypedValueArray items = o->xDataItems(app);
  if (items.empty()) return L"(none)";
  std::wstring s;
  for (const auto& v : items)
    s += std::to_wstring(v.code) + L"=" + (v.str.empty() ? std::to_wstring(v.i) : v.str) + L" ";
  return s;
}

void expectForeignNames(AcDbDatabase& db) {
  auto ents = modelSpace(db);
  ASSERT_EQ(3u, ents.size());
  EXPECT_EQ(L"ROHR:TWK", ents[0]->layer());
  EXPECT_EQ(L"1000=Wert ", xdataText(ents[0], L"VX:APP"));
  auto* ref = AcDbBlockReference::cast(ents[1]);
  ASSERT_NE(nullptr, ref);
  AcDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(block, ref->blockTableRecord(), AcDb::kForRead));
  EXPECT_EQ(L"TW/WC", block->getName());
  EXPECT_EQ(1u, block->entityIds().size());
  block->close();
  EXPECT_EQ(L"NEU;LAYER=1", ents[2]->layer());
  EXPECT_EQ(L"1070=5 ", xdataText(ents[2], L"ANDERE|APP"));
  for (auto* e : ents) e->close();
  AcDbRegAppTable* apps = nullptr;
  ASSERT_EQ(Acad::eOk, db.getRegAppTable(apps, AcDb::kForRead));
  EXPECT_TRUE(apps->has(L"VX:APP"));
  EXPECT_TRUE(apps->has(L"ANDERE|APP"));
  apps->close();
}

bool haveEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

std::string run(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return "cannot run: " + cmd;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  if (pclose(p) != 0) out += "(failed)";
  return out;
}

TEST(DxfNames, NamesOtherProgramsWriteAreKeptThroughWriteAndReopen) {
  AcDbDatabase db;
  AcDbDxfReadReport report;
  ASSERT_EQ(Acad::eOk, db.dxfInFromString(kForeign, &report));
  for (const auto& w : report.warnings) {
    EXPECT_EQ(std::wstring::npos, w.text.find(L"skipped")) << narrow(w.text);
    EXPECT_EQ(std::wstring::npos, w.text.find(L"cannot")) << narrow(w.text);
  }
  expectForeignNames(db);

  AcDbDatabase again;
  AcDbDxfReadReport againReport;
  const std::string written = roundTrip(db, again, &againReport);
  EXPECT_TRUE(againReport.warnings.empty()) << warningsText(againReport);
  expectForeignNames(again);
  EXPECT_EQ(written, again.dxfOutToString());

  // Another reader finds the same names in the written file (its audit
  // calls such layer names invalid, and keeps them).
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the written file is not checked by another reader";
  const auto path = std::filesystem::temp_directory_path() / ("arx_names_" + std::to_string(::getpid()) + ".dxf");
  std::ofstream(path, std::ios::binary) << written;
  const std::string found =
      run("/usr/bin/python3 -c \"import sys, ezdxf\n"
          "doc = ezdxf.readfile(sys.argv[1])\n"
          "print('audit', [e.message for e in doc.audit().errors if 'Invalid layer name' not in e.message])\n"
          "for e in doc.modelspace():\n"
          "  print(e.dxftype(), e.dxf.layer, e.dxf.name if e.dxftype() == 'INSERT' else '', *sorted(e.xdata.data) if "
          "e.xdata "
          "else [])\n"
          "print('block', len(doc.blocks.get('TW/WC')))\" '" +
          path.string() + "'");
  std::filesystem::remove(path);
  EXPECT_EQ("audit []\nLINE ROHR:TWK  VX:APP\nINSERT 0 TW/WC\nLINE NEU;LAYER=1  ANDERE|APP\nblock 1\n", found);
}

// A NUL character in a name: each name is reported with it shown as "^@";
// nothing falls onto a record of the name cut at the NUL, so the written
// drawing reopens without a duplicate.
TEST(DxfNames, ANulInANameIsReportedByName) {
  const std::string nul(1, '\0');
  const std::string text = sectionsOf(
      lines({"0", "TABLE",  "2", "VPORT" + nul, "70", "1",     "0", "VPORT",   "2",  "*ACTIVE", "70", "0",
             "0", "ENDTAB",  //
             "0", "TABLE",  "2", "LAYER",       "0",  "LAYER", "2", "R" + nul, "70", "0",       "0",  "ENDTAB"}),
      lines({"0", "BLOCK", "8", "0", "2", "B" + nul, "70", "0", "10", "0", "20", "0", "30", "0", "0", "ENDBLK"}),
      lines({"0", "LINE", "8", "0" + nul, "10", "0", "20", "0", "11", "1", "21", "1",  //
             "1001", "A" + nul, "1000", "x"}));
  AcDbDatabase db;
  AcDbDxfReadReport report;
  ASSERT_EQ(Acad::eOk, db.dxfInFromString(text, &report));
  const std::string said = warningsText(report);
  for (const char* expected : {"table name 'VPORT^@' with a NUL character; table and its records skipped",
                               "record name 'R^@' with a NUL character; LAYER record skipped",
                               "block name 'B^@' with a NUL character; block skipped",
                               "missing LAYER record '0^@' not created: a name cannot hold a NUL character",
                               "application name 'A^@' cannot be registered; extended data of A^@ skipped"})
    EXPECT_NE(std::string::npos, said.find(expected)) << expected << "\nin:\n" << said;

  auto ents = modelSpace(db);
  ASSERT_EQ(1u, ents.size());
  EXPECT_EQ(L"0", ents[0]->layer());
  ents[0]->close();
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(Acad::eOk, db.getLayerTable(layers, AcDb::kForRead));
  EXPECT_EQ(1u, layers->recordIds().size());
  layers->close();

  AcDbDatabase again;
  AcDbDxfReadReport againReport;
  const std::string written = roundTrip(db, again, &againReport);
  EXPECT_TRUE(againReport.warnings.empty()) << warningsText(againReport);
  EXPECT_EQ(std::string::npos, written.find('\0'));
  EXPECT_EQ(written, again.dxfOutToString());
}

// Entities name layers in turn, in other cases and ones the file lacks: each finds its one record,
// a missing layer is created once and found again, also in another case.
TEST(DxfNames, LayersNamedInTurnFindTheirRecord) {
  const auto line = [](const std::string& layer) {
    return lines({"0", "LINE", "8", layer, "10", "0", "20", "0", "11", "1", "21", "1"});
  };
  const std::string text =
      sectionsOf(lines({"0", "TABLE", "2", "LAYER", "0", "LAYER", "2", "ROHR", "70", "0", "0", "ENDTAB"}), "",
                 line("ROHR") + line("rohr") + line("NEU") + line("NEU") + line("ROHR") + line("Neu") + line("rohr"));
  AcDbDatabase db;
  AcDbDxfReadReport report;
  ASSERT_EQ(Acad::eOk, db.dxfInFromString(text, &report));
  const std::string said = warningsText(report);
  const size_t created = said.find("missing LAYER record 'NEU' created");
  EXPECT_NE(std::string::npos, created) << said;
  EXPECT_EQ(std::string::npos, said.find("missing LAYER record", created + 1)) << said;
  auto ents = modelSpace(db);
  ASSERT_EQ(7u, ents.size());
  // The records: ROHR for entities 0, 1, 4 and 6, NEU for 2, 3 and 5.
  for (size_t i : {1u, 4u, 6u}) EXPECT_EQ(ents[0]->layerId(), ents[i]->layerId()) << i;
  for (size_t i : {3u, 5u}) EXPECT_EQ(ents[2]->layerId(), ents[i]->layerId()) << i;
  EXPECT_NE(ents[0]->layerId(), ents[2]->layerId());
  EXPECT_EQ(L"ROHR", ents[6]->layer());
  EXPECT_EQ(L"NEU", ents[5]->layer());
  for (auto* e : ents) e->close();
}

}  // namespace

// An empty database handle in extended data (a record's reference to nothing, as the scheme
// drawing writes its component records) keeps the record, empty through write and reopen; a
// handle that is no hexadecimal number still skips the record, reported.
TEST(DxfNames, EmptyHandleInExtendedDataKeepsTheRecord) {
  const auto line = [](const std::string& handle) {
    return sectionsOf(
        lines({"0", "TABLE", "2", "APPID", "0", "APPID", "2", "VX_HZ_BT", "70", "0", "0", "ENDTAB"}), "",
        lines({"0",    "LINE",     "8",    "0", "10",   "0",    "20",   "0", "11",   "1",     "21", "1",  //
               "1001", "VX_HZ_BT", "1071", "1", "1005", handle, "1005", "",  "1040", "1800.0"}));
  };
  AcDbDatabase db;
  AcDbDxfReadReport report;
  ASSERT_EQ(Acad::eOk, db.dxfInFromString(line(""), &report));
  EXPECT_EQ(std::string::npos, warningsText(report).find("skipped")) << warningsText(report);
  const auto expect = [](AcDbDatabase& d) {
    auto ents = modelSpace(d);
    ASSERT_EQ(1u, ents.size());
    const AcDbTypedValueArray got = ents[0]->xDataItems(L"VX_HZ_BT");
    const auto* items = &got;
    ASSERT_EQ(4u, items->size());
    EXPECT_EQ(1, (*items)[0].i);
    EXPECT_EQ(1005, (*items)[1].code);
    EXPECT_EQ(L"", (*items)[1].str);
    EXPECT_EQ(L"", (*items)[2].str);
    EXPECT_DOUBLE_EQ(1800.0, (*items)[3].dbl);
    for (auto* e : ents) e->close();
  };
  expect(db);
  AcDbDatabase again;
  AcDbDxfReadReport againReport;
  const std::string written = roundTrip(db, again, &againReport);
  EXPECT_TRUE(againReport.warnings.empty()) << warningsText(againReport);
  expect(again);
  EXPECT_NE(std::string::npos, written.find("1005\n\n1005\n\n1040\n")) << written;

  AcDbDatabase bad;
  AcDbDxfReadReport badReport;
  ASSERT_EQ(Acad::eOk, bad.dxfInFromString(line("ZZ"), &badReport));
  EXPECT_NE(std::string::npos, warningsText(badReport).find("bad handle 'ZZ' for group code 1005; extended data of "
                                                            "VX_HZ_BT skipped"))
      << warningsText(badReport);
}
