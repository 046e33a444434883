// The saved drawing's DN check on the text as the writer hands it out: what it takes is what lands
// in the file, cut anywhere; each fault named by its pipe.
#include <gtest/gtest.h>

#include <arx/arx.h>

#include <unistd.h>

#include <cwctype>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "SavedDnScan.h"

namespace fs = std::filesystem;
using vxbatch::SavedDnScan;

namespace {

AcDbObjectId AddLine(AcDbDatabase& db, double x, resbuf* xdata) {
  AcDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* line = new AcDbLine({x, 0, 0}, {x, 1000, 0});
  AcDbObjectId id;
  EXPECT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
  if (xdata) {
    EXPECT_EQ(line->setXData(xdata), Acad::eOk);
  }
  acutRelRb(xdata);
  line->close();
  space->close();
  return id;
}

void RegisterApp(AcDbDatabase& db, const wchar_t* name) {
  AcDbRegAppTable* table = nullptr;
  ASSERT_EQ(db.getRegAppTable(table, AcDb::kForWrite), Acad::eOk);
  auto* record = new AcDbRegAppTableRecord;
  record->setName(name);
  EXPECT_EQ(table->add(record), Acad::eOk);
  record->close();
  table->close();
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::wstring Handle(AcDbObjectId id) { return id.handle().ascii(); }

// Four pipes: DN 12 and DN 20 in their connection records (version 7 first), one whose record
// holds only its version, one with the DN in another application's record; and the text of the
// drawing as the writer handed it out.
struct Drawing {
  std::wstring dn12, dn20, versionOnly, otherApp;
  std::string pieces, file;
};

Drawing Write() {
  AcDbDatabase db;
  RegisterApp(db, L"VX_TW_ANS");
  RegisterApp(db, L"VX_TW_BT");
  Drawing d;
  d.dn12 = Handle(AddLine(db, 0, acutBuildList(1001, L"VX_TW_ANS", 1071, 7, 1071, 12, 1070, 0, 0)));
  d.dn20 = Handle(
      AddLine(db, 100, acutBuildList(1001, L"VX_TW_BT", 1071, 7, 1071, 99, 1001, L"VX_TW_ANS", 1071, 7, 1071, 20, 0)));
  d.versionOnly = Handle(AddLine(db, 200, acutBuildList(1001, L"VX_TW_ANS", 1071, 7, 0)));
  d.otherApp = Handle(AddLine(db, 300, acutBuildList(1001, L"VX_TW_BT", 1071, 7, 1071, 25, 0)));
  const fs::path file = fs::temp_directory_path() / ("saved-dn-scan-" + std::to_string(getpid()) + ".dxf");
  std::wstring why;
  EXPECT_EQ(db.dxfOut(file.wstring().c_str(), &why, [&d](std::string_view piece) { d.pieces.append(piece); }),
            Acad::eOk)
      << std::string(why.begin(), why.end());
  d.file = ReadAll(file);
  fs::remove(file);
  return d;
}

// The pipes' handles and DNs in the order given.
using Sized = std::vector<std::pair<std::wstring, int>>;

std::wstring Scan(const Sized& expected, const std::string& text, size_t cut) {
  SavedDnScan scan;
  for (const auto& [handle, dn] : expected) scan.expect(handle, dn);
  for (size_t at = 0; at < text.size(); at += cut) scan.take(std::string_view(text).substr(at, cut));
  return scan.fault();
}

}  // namespace

TEST(SavedDnScan, TakesWhatTheFileHoldsCutAnywhere) {
  const Drawing d = Write();
  ASSERT_FALSE(d.file.empty());
  EXPECT_EQ(d.pieces, d.file);
  const Sized sized{{d.dn12, 12}, {d.dn20, 20}};
  for (size_t cut : {size_t(1), size_t(2), size_t(7), size_t(64), d.file.size()})
    EXPECT_EQ(Scan(sized, d.file, cut), L"") << cut;
  // Handles in lower case name the same pipes.
  Sized lower;
  for (const auto& [handle, dn] : sized) {
    std::wstring h = handle;
    for (wchar_t& c : h) c = static_cast<wchar_t>(std::towlower(c));
    lower.emplace_back(h, dn);
  }
  EXPECT_EQ(Scan(lower, d.file, 5), L"");
}

TEST(SavedDnScan, NamesTheFirstPipeThatFails) {
  const Drawing d = Write();
  const struct {
    Sized expected;
    std::wstring fault;
  } cases[] = {
      {{{d.dn12, 15}}, L"pipe " + d.dn12 + L": DN 12 in the saved drawing, 15 calculated"},
      // The DN read is that of the connection record, not the other application's 99.
      {{{d.dn20, 99}}, L"pipe " + d.dn20 + L": DN 20 in the saved drawing, 99 calculated"},
      {{{d.versionOnly, 12}}, L"pipe " + d.versionOnly + L": DN -1 in the saved drawing, 12 calculated"},
      {{{d.otherApp, 25}}, L"pipe " + d.otherApp + L": DN -1 in the saved drawing, 25 calculated"},
      {{{L"FFFFF", 12}}, L"the saved drawing lacks the pipe FFFFF"},
      // No handle at all (no hexadecimal number): no written object is that pipe.
      {{{L"R12", 12}}, L"the saved drawing lacks the pipe R12"},
      // Of several that fail, the first by the handles' texts: "100000" before "FFFFF", though its
      // number is the larger; "FFFFF" before "R12".
      {{{L"FFFFF", 12}, {L"100000", 12}}, L"the saved drawing lacks the pipe 100000"},
      {{{L"R12", 12}, {L"FFFFF", 12}}, L"the saved drawing lacks the pipe FFFFF"},
      {{{d.dn20, 20}, {L"FFFFF", 12}, {d.dn12, 15}},
       L"pipe " + d.dn12 + L": DN 12 in the saved drawing, 15 calculated"},
      // A handle given again takes the later DN.
      {{{d.dn12, 15}, {d.dn12, 12}, {d.dn20, 20}}, L""},
      {{{d.dn12, 12}, {d.dn12, 15}}, L"pipe " + d.dn12 + L": DN 12 in the saved drawing, 15 calculated"},
      {{}, L"the calculated network has no pipe whose DN could be checked"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Scan(c.expected, d.file, 3), c.fault);
    EXPECT_EQ(Scan(c.expected, d.file, d.file.size()), c.fault);
  }
}

// Text of another writer: lines ended by CR LF, codes with leading blanks or zeros (a five-digit
// "01071" is the code 1071, " 05" and "005" the code 5) and values of groups the scan passes over,
// some of which read like code lines ("  5", "1001").
TEST(SavedDnScan, ReadsTheGroupsOfOtherWritersToo) {
  const std::string text =
      "  0\r\nLINE\r\n  5\r\n1a\r\n  8\r\n0\r\n 10\r\n0.0\r\n100\r\nAcDbLine\r\n1000\r\n  5\r\n1000\r\n1001\r\n"
      "1001\r\nVX_TW_ANS\r\n1071\r\n7\r\n01071\r\n  25\r\n"
      "0\r\nLINE\r\n 05\r\n2B\r\n1001\r\nVX_TW_ANS\r\n 1071\r\n7\r\n1071\r\n32\r\n"
      "0\r\nLINE\r\n005\r\n3C\r\n1001\r\nVX_TW_ANS\r\n1071\r\n7\r\n1071\r\n40\r\n  0\r\nEOF\r\n";
  const Sized sized{{L"1A", 25}, {L"2B", 32}, {L"3C", 40}};
  for (size_t cut : {size_t(1), size_t(3), text.size()}) EXPECT_EQ(Scan(sized, text, cut), L"") << cut;
  EXPECT_EQ(Scan({{L"1A", 20}}, text, 4), L"pipe 1A: DN 25 in the saved drawing, 20 calculated");
  // Values longer than the runs the scan looks at at once, and lines that end right at a run's end.
  const std::string longer = "  0\nLINE\n  5\n1A\n1000\n" + std::string(150, 'x') + "\n1000\n" + std::string(59, 'y') +
                             "\n1001\nVX_TW_ANS\n1071\n7\n1071\n40\n  0\nEOF\n";
  for (size_t cut : {size_t(1), size_t(63), size_t(64), size_t(65), longer.size()}) {
    EXPECT_EQ(Scan({{L"1A", 40}}, longer, cut), L"") << cut;
    EXPECT_EQ(Scan({{L"1A", 25}}, longer, cut), L"pipe 1A: DN 40 in the saved drawing, 25 calculated") << cut;
  }
}

// A drawing large enough for the writer to make its entities in ranges on two threads: the scan
// given to the writer finds what a scan of the file finds, pipes in any range.
TEST(SavedDnScan, ChecksTheRangesTheWriterMakesApart) {
  AcDbDatabase db;
  RegisterApp(db, L"VX_TW_ANS");
  Sized sized;
  for (int i = 0; i < 5000; ++i) {
    const int dn = 10 + i % 50;
    sized.emplace_back(Handle(AddLine(db, i, acutBuildList(1001, L"VX_TW_ANS", 1071, 7, 1071, dn, 0))), dn);
  }
  const fs::path file = fs::temp_directory_path() / ("saved-dn-ranges-" + std::to_string(getpid()) + ".dxf");
  const auto written = [&](const Sized& expected) {
    SavedDnScan scan;
    for (const auto& [handle, dn] : expected) scan.expect(handle, dn);
    std::wstring why;
    EXPECT_EQ(db.dxfOut(file.wstring().c_str(), &why, scan), Acad::eOk) << std::string(why.begin(), why.end());
    return scan.fault();
  };
  EXPECT_EQ(written(sized), L"");
  Sized wrong = sized;
  wrong[4321].second = 99;  // DN 10 + 4321 % 50 = 31 in the drawing
  wrong[77].first = L"FFFFFF";
  EXPECT_EQ(written(wrong), L"pipe " + sized[4321].first + L": DN 31 in the saved drawing, 99 calculated");
  wrong[77].first = L"0";  // no object's handle, and its text comes before every other
  EXPECT_EQ(written(wrong), L"the saved drawing lacks the pipe 0");
  EXPECT_EQ(Scan(wrong, ReadAll(file), 4096), L"the saved drawing lacks the pipe 0");
  fs::remove(file);
}

// Parts count in the order they are joined, not that of their taking: a handle written twice takes
// the DN of the later part.
TEST(SavedDnScan, PartsCountInTheOrderJoined) {
  const std::string dn20 = "  0\nLINE\n  5\n1A\n1001\nVX_TW_ANS\n1071\n7\n1071\n20\n";
  const std::string dn25 = "  0\nLINE\n  5\n1A\n1001\nVX_TW_ANS\n1071\n7\n1071\n25\n";
  for (bool laterFirst : {false, true}) {
    SavedDnScan scan;
    scan.expect(L"1A", 25);
    std::unique_ptr<AcDbDxfTextWatch> earlier = scan.part(), later = scan.part();
    if (laterFirst) later->take(dn25);
    earlier->take(dn20);
    if (!laterFirst) later->take(dn25);
    scan.take("  0\nSECTION\n");  // a piece between them changes nothing
    EXPECT_EQ(scan.fault(), L"the saved drawing lacks the pipe 1A") << laterFirst;
    scan.join(*earlier);
    EXPECT_EQ(scan.fault(), L"pipe 1A: DN 20 in the saved drawing, 25 calculated") << laterFirst;
    scan.join(*later);
    EXPECT_EQ(scan.fault(), L"") << laterFirst;
  }
}
