// Drawings written by other programs (fixtures made with ezdxf, see
// data/dxf/gen_fixtures.py): each is read, written back, read again, and the
// written file is opened by ezdxf, which must find everything it found in
// the original. One test per drawing, so that they run side by side.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "arx/textcodes.h"
#include "testutil.h"

namespace {

const std::string kDir = std::string(VX_TEST_DATA_DIR) + "/dxf/";

std::wstring wide(const std::string& s) {
  std::wstring w;
  for (unsigned char c : s) w += static_cast<wchar_t>(c);
  return w;
}

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

bool haveEzdxf() {
  static const bool have = std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0;
  return have;
}

// The facts ezdxf finds in each of the files, one a line, from one start of
// ezdxf; the script heads each file's facts with "==== <file>".
std::vector<std::vector<std::string>> ezdxfSummaries(const std::vector<std::string>& paths) {
  std::string cmd = "/usr/bin/python3 '" + kDir + "ezdxf_summary.py'";
  for (const auto& path : paths) cmd += " '" + path + "'";
  cmd += " 2>&1";
  std::vector<std::vector<std::string>> summaries(paths.size());
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return std::vector<std::vector<std::string>>(paths.size(), {"cannot run ezdxf_summary.py"});
  std::string all;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) all.append(buf, n);
  int rc = pclose(p);
  if (rc != 0) return std::vector<std::vector<std::string>>(paths.size(), {"ezdxf_summary.py failed: " + all});
  std::istringstream in(all);
  size_t file = 0;
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("==== ", 0) == 0) {
      for (file = 0; file < paths.size() && l.substr(5) != paths[file]; ++file) {}
    } else if (file < paths.size()) {
      summaries[file].push_back(l);
    }
  }
  return summaries;
}

std::vector<std::string> ezdxfSummary(const std::string& path) { return ezdxfSummaries({path})[0]; }

std::string header(const std::string& text, const std::string& var) {
  size_t at = text.find("  9\n" + var + "\n");
  if (at == std::string::npos) return {};
  at = text.find('\n', at + 5 + var.size()) + 1;
  size_t end = text.find('\n', at);
  return text.substr(at, end - at);
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

template <class T>
std::vector<T*> modelSpace(AcDbDatabase& db) {
  std::vector<T*> r;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return r;
  for (const auto& id : ms->entityIds()) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
    if (auto* t = T::cast(e)) r.push_back(t);
    e->close();  // objects stay in the database; pointers are read right away
  }
  ms->close();
  return r;
}

std::vector<AcDbTypedValue> recordXData(AcDbDatabase& db, const wchar_t* table, const wchar_t* name,
                                        const wchar_t* app) {
  AcDbObjectId tid;
  if (std::wstring(table) == L"LAYER") {
    AcDbLayerTable* t = nullptr;
    db.getLayerTable(t);
    t->getAt(name, tid);
    t->close();
  } else if (std::wstring(table) == L"LTYPE") {
    AcDbLinetypeTable* t = nullptr;
    db.getLinetypeTable(t);
    t->getAt(name, tid);
    t->close();
  } else {
    AcDbTextStyleTable* t = nullptr;
    db.getTextStyleTable(t);
    t->getAt(name, tid);
    t->close();
  }
  AcDbObject* o = nullptr;
  if (acdbOpenObject(o, tid, AcDb::kForRead) != Acad::eOk) return {};
  std::vector<AcDbTypedValue> items;
  items = o->xDataItems(app);
  o->close();
  return items;
}

std::vector<std::wstring> styleNames(AcDbDatabase& db) {
  std::vector<std::wstring> names;
  AcDbTextStyleTable* t = nullptr;
  db.getTextStyleTable(t);
  for (const auto& id : t->recordIds()) {
    AcDbSymbolTableRecord* r = nullptr;
    if (acdbOpenObject(r, id, AcDb::kForRead) != Acad::eOk) continue;
    names.push_back(r->getName());
    r->close();
  }
  t->close();
  return names;
}

struct Case {
  const char* file;
  // Checks of the drawing as read and of the text written from it.
  std::function<void(AcDbDatabase&, const AcDbDxfReadReport&, const std::string&)> check;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.file; }

const Case kCases[] = {
    {"comments.dxf",
     [](AcDbDatabase& db, const AcDbDxfReadReport&, const std::string&) {
       EXPECT_EQ(modelSpace<AcDbLine>(db).size(), 1u);
       auto texts = modelSpace<AcDbText>(db);
       ASSERT_EQ(texts.size(), 1u);
       EXPECT_EQ(texts[0]->textString(), L"commented");
     }},
    {"meshes.dxf",
     [](AcDbDatabase& db, const AcDbDxfReadReport&, const std::string& written) {
       EXPECT_EQ(modelSpace<AcDbPolyFaceMesh>(db).size(), 1u);
       EXPECT_EQ(modelSpace<AcDbPolygonMesh>(db).size(), 1u);
       for (auto* mesh : modelSpace<AcDbMeshPolyline>(db))
         EXPECT_EQ(mesh->vertexIds().size(), AcDbPolyFaceMesh::cast(mesh) ? 8u : 6u);
       // Every polyline keeps its vertices (8 + 6 + 3 + 3) and its end marker.
       EXPECT_EQ(count(written, "\n  0\nVERTEX\n"), 20);
       EXPECT_EQ(count(written, "\n  0\nSEQEND\n"), 4);
       EXPECT_EQ(count(written, "\nAcDbFaceRecord\n"), 2);
     }},
    {"xrecords.dxf",
     [](AcDbDatabase& db, const AcDbDxfReadReport&, const std::string&) {
       AcDbDictionary* nod = nullptr;
       ASSERT_EQ(db.getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
       AcDbObject* sub = nullptr;
       ASSERT_EQ(nod->getAt(L"VX_RECORDS", sub, AcDb::kForRead), Acad::eOk);
       nod->close();
       auto* d = AcDbDictionary::cast(sub);
       ASSERT_NE(d, nullptr);
       AcDbObject* o = nullptr;
       ASSERT_EQ(d->getAt(L"FOREIGN", o, AcDb::kForRead), Acad::eOk);
       d->close();
       auto* xr = AcDbXrecord::cast(o);
       ASSERT_NE(xr, nullptr);
       std::vector<int> codes;
       for (const auto& v : xr->data()) codes.push_back(v.code);
       EXPECT_EQ(codes, (std::vector<int>{1, 102, 70, 102, 1000, 1040, 1070, 1071, 40}));
       EXPECT_EQ(xr->data()[4].str, L"extended-range text");
       o->close();
     }},
    {"table_xdata.dxf",
     [](AcDbDatabase& db, const AcDbDxfReadReport& rep, const std::string&) {
       auto layer = recordXData(db, L"LAYER", L"PIPES", L"VX_TABLES");
       ASSERT_EQ(layer.size(), 2u);
       EXPECT_EQ(layer[0].str, L"layer data");
       EXPECT_EQ(recordXData(db, L"LTYPE", L"VXDASH", L"VX_TABLES").size(), 2u);
       EXPECT_EQ(recordXData(db, L"STYLE", L"VXTEXT", L"VX_TABLES").size(), 1u);
       EXPECT_EQ(warningsText(rep).find("not registered"), std::string::npos) << warningsText(rep);
     }},
    {"extra_sections.dxf",
     [](AcDbDatabase&, const AcDbDxfReadReport& rep, const std::string& written) {
       EXPECT_NE(written.find("  0\nSECTION\n  2\nACDSDATA\n 70\n2\n 71\n2\n  0\nACDSSCHEMA\n"), std::string::npos);
       EXPECT_NE(written.find("310\n0A0B0C0D\n  0\nENDSEC\n"), std::string::npos);
       EXPECT_NE(written.find("  0\nSECTION\n  2\nTHUMBNAILIMAGE\n 90\n4\n310\n01020304\n  0\nENDSEC\n"),
                 std::string::npos);
       EXPECT_NE(warningsText(rep).find("section ACDSDATA kept unchanged"), std::string::npos);
     }},
    {"shape_style.dxf",
     [](AcDbDatabase& db, const AcDbDxfReadReport&, const std::string&) {
       auto names = styleNames(db);
       EXPECT_EQ(std::count(names.begin(), names.end(), L""), 1) << names.size();
       EXPECT_EQ(std::count(names.begin(), names.end(), L"NAMED"), 1);
     }},
    {"cp1251.dxf",
     [](AcDbDatabase& db, const AcDbDxfReadReport&, const std::string& written) {
       auto texts = modelSpace<AcDbText>(db);
       ASSERT_EQ(texts.size(), 1u);
       EXPECT_EQ(texts[0]->textString(), L"Стояк №1 — Ду25");
       EXPECT_EQ(texts[0]->layer(), L"Трубы_холодной_воды");
       EXPECT_EQ(header(written, "$DWGCODEPAGE"), "ANSI_1251");
       EXPECT_NE(written.find("\xD1\xF2\xEE\xFF\xEA"), std::string::npos);  // "Стояк" in code page 1251
     }},
    {"cp932.dxf",
     [](AcDbDatabase& db, const AcDbDxfReadReport&, const std::string& written) {
       auto texts = modelSpace<AcDbText>(db);
       ASSERT_EQ(texts.size(), 1u);
       EXPECT_EQ(texts[0]->textString(), L"給水管 ２５Ａ（テスト）");
       EXPECT_EQ(texts[0]->layer(), L"配管_給水");
       EXPECT_EQ(header(written, "$DWGCODEPAGE"), "ANSI_932");
     }},
    {"version_r12.dxf",
     [](AcDbDatabase& db, const AcDbDxfReadReport&, const std::string& written) {
       EXPECT_EQ(modelSpace<AcDbEntity>(db).size(), 4u);
       EXPECT_EQ(header(written, "$ACADVER"), "AC1015");
     }},
    {"version_r2018.dxf",
     [](AcDbDatabase& db, const AcDbDxfReadReport&, const std::string& written) {
       EXPECT_EQ(modelSpace<AcDbEntity>(db).size(), 4u);
       EXPECT_EQ(header(written, "$ACADVER"), "AC1032");
     }},
    {"binary.dxf",
     [](AcDbDatabase& db, const AcDbDxfReadReport&, const std::string&) {
       auto lines = modelSpace<AcDbLine>(db);
       ASSERT_EQ(lines.size(), 1u);
       EXPECT_EQ(lines[0]->startPoint().y, 1.25);
       EXPECT_EQ(lines[0]->endPoint().z, 2.0);
       EXPECT_EQ(lines[0]->layer(), L"BIN");
       const AcDbTypedValueArray got = lines[0]->xDataItems(L"VX_BIN");
       const auto* x = &got;
       ASSERT_EQ(x->size(), 4u);
       EXPECT_EQ((*x)[0].str, L"binary xdata");
       EXPECT_EQ((*x)[3].i, 70000);
       auto texts = modelSpace<AcDbText>(db);
       ASSERT_EQ(texts.size(), 1u);
       EXPECT_EQ(texts[0]->textString(), L"Größe");
     }},
    {"mtext.dxf",
     [](AcDbDatabase& db, const AcDbDxfReadReport& rep, const std::string& written) {
       auto texts = modelSpace<AcDbMText>(db);
       ASSERT_EQ(texts.size(), 2u);
       const AcDbMText& m = *texts[0];
       EXPECT_EQ(m.contents(), L"{\\fArial|b0|i0;Heizung}\\PVorlauf\\~70%%d \\Lunten\\l\\P\\S1^2;");
       EXPECT_EQ(m.location().x, 10.0);
       EXPECT_EQ(m.location().y, 20.0);
       EXPECT_EQ(m.textHeight(), 2.5);
       EXPECT_EQ(m.width(), 40.0);
       EXPECT_EQ(m.attachment(), AcDbMText::kMiddleCenter);
       EXPECT_NEAR(m.rotation(), M_PI / 2, 1e-12);
       EXPECT_NEAR(m.lineSpacing(), 2.5 * 5 / 3 * 1.5, 1e-12);
       // Shown: three lines, the format and group codes gone, "unten" underlined.
       const auto lines = acdbMTextLines(m.contents());
       ASSERT_EQ(lines.size(), 3u);
       EXPECT_EQ(acdbTextOfLine(lines[0]), L"Heizung");
       EXPECT_EQ(acdbTextOfLine(lines[1]), L"Vorlauf\u00A070\u00B0 unten");
       EXPECT_EQ(acdbTextOfLine(lines[2]), L"1/2");
       ASSERT_EQ(lines[1].size(), 2u);
       EXPECT_FALSE(lines[1][0].underline);
       EXPECT_TRUE(lines[1][1].underline);
       EXPECT_EQ(lines[1][1].text, L"unten");
       // The long one: pieces of 250 characters joined, and split so again.
       EXPECT_EQ(acdbMTextLines(texts[1]->contents()).size(), 20u);
       EXPECT_EQ(texts[1]->contents().size(), 20u * 23 + 19 * 2);
       EXPECT_EQ(count(written, "\nMTEXT\n"), 2);
       EXPECT_EQ(count(written, "\n  3\nZeile 00"), 1);
       // The spacing style (73), which the entity does not use, is written back.
       EXPECT_NE(written.find("\n 73\n2\n"), std::string::npos);
       EXPECT_EQ(warningsText(rep).find("MTEXT"), std::string::npos) << warningsText(rep);
     }},
};

class DxfForeignFile : public ::testing::TestWithParam<Case> {};

TEST_P(DxfForeignFile, ReadWriteReadAndOpenedByAnotherReader) {
  const Case& c = GetParam();
  std::string source = kDir + c.file;
  AcDbDatabase db;
  AcDbDxfReadReport rep;
  ASSERT_EQ(db.dxfIn(wide(source).c_str(), &rep), Acad::eOk) << narrow(rep.error);
  std::string out =
      (std::filesystem::temp_directory_path() / ("vx_dxf_foreign_" + std::to_string(::getpid()) + "_" + c.file))
          .string();
  ASSERT_EQ(db.dxfOut(wide(out).c_str()), Acad::eOk);
  std::string written = readFile(out);
  c.check(db, rep, written);

  // Read again: the same drawing, written the same way.
  AcDbDatabase again;
  AcDbDxfReadReport rep2;
  ASSERT_EQ(again.dxfIn(wide(out).c_str(), &rep2), Acad::eOk) << narrow(rep2.error);
  c.check(again, rep, again.dxfOutToString());
  EXPECT_EQ(again.dxfOutToString(), written);

  if (haveEzdxf()) {
    // Everything ezdxf finds in the original it finds in the written file,
    // which it opens without repairs.
    auto summaries = ezdxfSummaries({source, out});
    const auto& before = summaries[0];
    const auto& after = summaries[1];
    EXPECT_FALSE(before.empty());
    std::multiset<std::string> found(after.begin(), after.end());
    for (const auto& l : before) EXPECT_TRUE(found.count(l)) << "missing in the written file: " << l;
    for (const auto& l : after) EXPECT_NE(l.rfind("audit:", 0), 0u) << l;
  }
  std::filesystem::remove(out);
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: written files not checked by another reader";
}

INSTANTIATE_TEST_SUITE_P(Drawings, DxfForeignFile, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name;
                           for (const char* p = info.param.file; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

}  // namespace

namespace {

// Characters the file's code page lacks are written as "\U+XXXX", which this
// reader and ezdxf turn back into the same text.
TEST(DxfForeign, CharactersTheCodePageLacksAreEscaped) {
  AcDbDatabase db;
  AcDbDxfReadReport rep;
  ASSERT_EQ(db.dxfIn(wide(kDir + "cp1251.dxf").c_str(), &rep), Acad::eOk) << narrow(rep.error);
  const std::wstring text = L"Стояк Ø25 中";
  {
    auto texts = modelSpace<AcDbText>(db);
    ASSERT_EQ(texts.size(), 1u);
    AcDbText* t = nullptr;
    ASSERT_EQ(acdbOpenObject(t, texts[0]->objectId(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(t->setTextString(text.c_str()), Acad::eOk);
    t->close();
  }
  auto out = std::filesystem::temp_directory_path() / ("vx_dxf_escape_" + std::to_string(::getpid()) + ".dxf");
  ASSERT_EQ(db.dxfOut(wide(out.string()).c_str()), Acad::eOk);
  std::string written = readFile(out.string());
  EXPECT_NE(written.find("\xD1\xF2\xEE\xFF\xEA \\U+00D825 \\U+4E2D\n"), std::string::npos);
  AcDbDatabase again;
  ASSERT_EQ(again.dxfIn(wide(out.string()).c_str(), &rep), Acad::eOk) << narrow(rep.error);
  auto texts = modelSpace<AcDbText>(again);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->textString(), text);
  if (haveEzdxf()) {
    auto summary = ezdxfSummary(out.string());
    EXPECT_NE(std::find(summary.begin(), summary.end(), "TEXT Трубы_холодной_воды: Стояк Ø25 中"), summary.end());
  }
  std::filesystem::remove(out);
}

// Windows-1252 texts whose bytes happen to be valid UTF-8 ("Ö£" is C3 A3,
// read as "ã" by UTF-8-tolerant readers) are written escaped; others raw.
TEST(DxfForeign, CodePageTextThatLooksLikeUtf8IsEscaped) {
  AcDbDatabase db;
  AcDbDxfReadReport rep;
  ASSERT_EQ(db.dxfIn(wide(kDir + "version_r12.dxf").c_str(), &rep), Acad::eOk) << narrow(rep.error);
  const struct {
    std::wstring text;
    const char* written;
  } kCases[] = {
      {L"Größe",
       "Gr\xF6\xDF"
       "e\n"},
      {L"LAYEÖ£X", "LAYE\\U+00D6\\U+00A3X\n"},
      {L"Ö£ und Ö£", "\\U+00D6\\U+00A3 und \\U+00D6\\U+00A3\n"},
  };
  for (const auto& c : kCases) {
    auto* t = new AcDbText(AcGePoint3d(), c.text.c_str());
    t->setLayer(L"0");
    addEntity(db, t);
  }
  AcDbDatabase again;
  std::string written = roundTrip(db, again);
  EXPECT_EQ(header(written, "$DWGCODEPAGE"), "ANSI_1252");
  std::vector<std::wstring> read;
  for (auto* t : modelSpace<AcDbText>(again)) read.push_back(t->textString());
  for (const auto& c : kCases) {
    SCOPED_TRACE(narrow(c.text));
    EXPECT_NE(written.find(c.written), std::string::npos);
    EXPECT_NE(std::find(read.begin(), read.end(), c.text), read.end());
  }
  if (haveEzdxf()) {
    auto out = std::filesystem::temp_directory_path() / ("vx_dxf_cp1252_" + std::to_string(::getpid()) + ".dxf");
    ASSERT_EQ(db.dxfOut(wide(out.string()).c_str()), Acad::eOk);
    auto summary = ezdxfSummary(out.string());
    EXPECT_NE(std::find(summary.begin(), summary.end(), "TEXT 0: LAYE\xC3\x96\xC2\xA3X"), summary.end());
    std::filesystem::remove(out);
  }
}

}  // namespace

namespace {

// What ezdxf_handles.py says of a written file (see the script), one line a fact.
std::vector<std::string> ezdxfHandles(const std::string& path) {
  std::string cmd = "/usr/bin/python3 '" + kDir + "ezdxf_handles.py' '" + path + "' 2>&1";
  std::vector<std::string> lines;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {"cannot run ezdxf_handles.py"};
  std::string all;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) all.append(buf, n);
  if (pclose(p) != 0) return {"ezdxf_handles.py failed: " + all};
  std::istringstream in(all);
  for (std::string l; std::getline(in, l);)
    if (l.rfind("==== ", 0) != 0) lines.push_back(l);
  return lines;
}

// R12 drawings of other writers (data/dxf/gen_fixtures.py), read and written
// back: every handle the written file refers to is in it, ezdxf reads it
// without repairs, and finds the layouts with their entities (counted in the
// generator: model space a line, a block reference, a polyline and in the
// first file the text and a dimension; paper space the one line of the layout files).
TEST(DxfForeign, R12DrawingsWrittenBackReferToHandlesTheyHold) {
  const struct {
    const char* file;
    std::vector<std::string> facts;  // lines ezdxf_handles.py prints, in its order
    const char* warning;             // in the read report, or empty
  } kCases[] = {
      // The dimension keeps its picture block and its points (from p1 0,0 to
      // p2 10,0, its line through 0,3), now under the subclass markers.
      {"r12_handles.dxf",
       {"ref TEXT -> LINE", "DIMENSION *D1 kind 0: 0,0 10,0 0,3",
        "layout Model -> *Model_Space: DIMENSION=1, INSERT=1, LINE=1, POLYLINE=1, TEXT=1",
        "layout Layout1 -> *Paper_Space: "},
       ""},
      {"r12_no_handles.dxf",
       {"layout Model -> *Model_Space: INSERT=1, LINE=1, POLYLINE=1", "layout Layout1 -> *Paper_Space: "},
       ""},
      {"r12_entities_only.dxf",
       {"layout Model -> *Model_Space: CIRCLE=1, LINE=1, POLYLINE=1, TEXT=1", "layout Layout1 -> *Paper_Space: "},
       ""},
      {"r12_section_handles.dxf",
       {"layout Model -> *Model_Space: INSERT=1, LINE=1, POLYLINE=1", "layout Layout1 -> *Paper_Space: "},
       "duplicate handle"},
      // Layouts and owners of a later version, no block records: the spaces
      // take the handles the blocks' heads name (17 and 1B), as the layouts do.
      {"r12_layouts_no_records.dxf",
       {"layout Layout1 -> *Paper_Space: LINE=1", "layout Model -> *Model_Space: INSERT=1, LINE=1"},
       ""},
      // The same without the heads' owners: the layouts' records are not in
      // the file, so "Model" takes model space and "Layout1" paper space.
      {"r12_layouts_no_owners.dxf",
       {"layout Layout1 -> *Paper_Space: LINE=1", "layout Model -> *Model_Space: INSERT=1, LINE=1"},
       "layout 'Model' (1A) names block record 17, which is not in the drawing; it takes *Model_Space"},
      // A second paper layout takes the second paper space, the one its
      // block's circle is in.
      {"r12_two_layouts_no_owners.dxf",
       {"layout Layout1 -> *Paper_Space: LINE=1", "layout Layout2 -> *Paper_Space0: CIRCLE=1",
        "layout Model -> *Model_Space: INSERT=1, LINE=1"},
       "which is not in the drawing; it takes *Paper_Space0"},
  };
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: written files not checked by another reader";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    AcDbDatabase db;
    AcDbDxfReadReport rep;
    ASSERT_EQ(db.dxfIn(wide(kDir + c.file).c_str(), &rep), Acad::eOk) << narrow(rep.error);
    if (*c.warning) {
      EXPECT_NE(warningsText(rep).find(c.warning), std::string::npos) << warningsText(rep);
    }
    const std::string out =
        (std::filesystem::temp_directory_path() / ("vx_dxf_r12_" + std::to_string(::getpid()) + "_" + c.file)).string();
    ASSERT_EQ(db.dxfOut(wide(out).c_str()), Acad::eOk);
    EXPECT_EQ(ezdxfHandles(out), c.facts);
    // Read again and written again: the same file.
    AcDbDatabase again;
    ASSERT_EQ(again.dxfIn(wide(out).c_str(), &rep), Acad::eOk) << narrow(rep.error);
    EXPECT_EQ(again.dxfOutToString(), readFile(out));
    std::filesystem::remove(out);
  }
}

// From a megabyte on, a file's groups are lexed and their values decoded on a thread of their own:
// texts of a code page, of escapes and of a binary file read as they do from a small file. Each
// file is made that large by a comment of 2 MB (at the head of a text file, before the end of a
// binary one).
TEST(DxfForeign, TextsOfALargeFileAsOfASmallOne) {
  const std::string comment(2u << 20, 'c');
  auto padText = [&](const std::string& text) { return "999\n" + comment + "\n" + text; };
  auto padBinary = [&](const std::string& bytes) {
    // The last group is "0 EOF": a two-byte code, the name and its NUL.
    const size_t eof = bytes.size() - 6;
    return bytes.substr(0, eof) + std::string("\xE7\x03", 2) + comment + std::string(1, '\0') + bytes.substr(eof);
  };
  // The cp1251 drawing's text with characters the code page lacks, written as escapes.
  std::string escaped;
  {
    AcDbDatabase db;
    AcDbDxfReadReport rep;
    ASSERT_EQ(db.dxfIn(wide(kDir + "cp1251.dxf").c_str(), &rep), Acad::eOk) << narrow(rep.error);
    auto texts = modelSpace<AcDbText>(db);
    ASSERT_EQ(texts.size(), 1u);
    AcDbText* t = nullptr;
    ASSERT_EQ(acdbOpenObject(t, texts[0]->objectId(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(t->setTextString(L"Стояк Ø25 中 ^ \\ a\tb"), Acad::eOk);
    t->close();
    escaped = db.dxfOutToString();
  }
  ASSERT_NE(escaped.find("\\U+00D8"), std::string::npos);
  struct Case {
    const char* name;
    std::string bytes;
    std::function<void(AcDbDatabase&)> check;
  };
  auto textAndLayer = [](std::wstring text, std::wstring layer) {
    return [text, layer](AcDbDatabase& db) {
      auto texts = modelSpace<AcDbText>(db);
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0]->textString(), text);
      EXPECT_EQ(texts[0]->layer(), layer);
    };
  };
  const Case cases[] = {
      {"cp1251.dxf", padText(readFile(kDir + "cp1251.dxf")), textAndLayer(L"Стояк №1 — Ду25", L"Трубы_холодной_воды")},
      {"cp932.dxf", padText(readFile(kDir + "cp932.dxf")), textAndLayer(L"給水管 ２５Ａ（テスト）", L"配管_給水")},
      {"escapes", padText(escaped), textAndLayer(L"Стояк Ø25 中 ^ \\ a\tb", L"Трубы_холодной_воды")},
      {"binary.dxf", padBinary(readFile(kDir + "binary.dxf")),
       [](AcDbDatabase& db) {
         auto lines = modelSpace<AcDbLine>(db);
         ASSERT_EQ(lines.size(), 1u);
         EXPECT_EQ(lines[0]->startPoint().y, 1.25);
         EXPECT_EQ(lines[0]->endPoint().z, 2.0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.bytes.size(), size_t{2} << 20);
    AcDbDatabase db(false);
    AcDbDxfReadReport rep;
    ASSERT_EQ(db.dxfInFromString(c.bytes, &rep), Acad::eOk) << narrow(rep.error);
    c.check(db);
  }
}

}  // namespace
