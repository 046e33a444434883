// The spreadsheet writer: the rows read back from the written sheet, and a failed export that keeps
// the old file.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <cstring>
#include <vector>

#include "TenderTestTree.h"
#include "afx/ui/driver.h"
#include "netcommon/EXCELExport.h"

using namespace tendertest;

namespace {

// Collects what a shell command prints. The exit status is dropped, so a failed command shows only
// as missing text, and a pipe that could not be opened gives an empty string.
std::string Run(const std::string& cmd) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
  std::string out;
  char buf[4096];
  size_t n;
  while (pipe && (n = fread(buf, 1, sizeof buf, pipe.get())) > 0) out.append(buf, n);
  return out;
}

// The ampersand entity comes last in the list. Replaced first, it would turn "&amp;lt;" into
// "&lt;" and then into "<", although the text meant is "&lt;".
std::string Unescape(std::string s) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [from, to] : entities)
    for (size_t at; (at = s.find(from)) != std::string::npos;) s.replace(at, std::strlen(from), to);
  return s;
}

// The text between `open` (up to its '>') and `close`, from `at` on; `at`
// moves behind it. False when there is none.
bool Between(const std::string& s, size_t& at, const std::string& open, const std::string& close, std::string& attrs,
             std::string& body) {
  const size_t a = s.find(open, at);
  if (a == std::string::npos) return false;
  const size_t gt = s.find('>', a);
  // A missing '>' needs no check before this search: starting at npos, it finds nothing and the
  // test below catches both cases.
  const size_t b = s.find(close, gt);
  if (gt == std::string::npos || b == std::string::npos) return false;
  // For a cell `<c r="A2"><v>1</v></c>` opened with "<c ", the attributes are `r="A2"` and the
  // body is `<v>1</v>`.
  attrs = s.substr(a + open.size(), gt - a - open.size());
  body = s.substr(gt + 1, b - gt - 1);
  at = b + close.size();
  return true;
}

// The cells of the first sheet by reference ("A1"), texts resolved.
std::map<std::string, std::string> Cells(const std::filesystem::path& xlsx) {
  const std::string q = "'" + xlsx.string() + "'";
  const std::string sheet = Run("unzip -p " + q + " xl/worksheets/sheet1.xml");
  // A workbook need not have this part. The error output is discarded, and an empty result simply
  // leaves the string list empty.
  const std::string shared = Run("unzip -p " + q + " xl/sharedStrings.xml 2>/dev/null");
  std::vector<std::string> strings;
  std::string attrs, body, tAttrs, tBody;
  for (size_t at = 0; Between(shared, at, "<si", "</si>", attrs, body);) {
    std::string text;
    // One shared string may be split into several runs, each with its own text element, so the
    // pieces are joined.
    for (size_t t = 0; Between(body, t, "<t", "</t>", tAttrs, tBody);) text += tBody;
    strings.push_back(Unescape(text));
  }
  std::map<std::string, std::string> cells;
  // The space after "<c" matters: without it the column elements "<cols>" and "<col" would match
  // as cells.
  for (size_t at = 0; Between(sheet, at, "<c ", "</c>", attrs, body);) {
    const size_t r = attrs.find("r=\"");
    const std::string ref = attrs.substr(r + 3, attrs.find('"', r + 3) - r - 3);
    size_t v = 0;
    std::string vAttrs, value;
    // Cells without a value stay out of the map.
    if (!Between(body, v, "<v", "</v>", vAttrs, value)) continue;
    // With `t="s"` the value is a position in the shared strings, counted from 0, not the text
    // itself. `at()` throws on a position outside the list.
    cells[ref] = attrs.find("t=\"s\"") != std::string::npos ? strings.at(std::stoul(value)) : value;
  }
  return cells;
}

}  // namespace

TEST(EXCELExportTest, OneRowPerArticleReadBackFromTheSheet) {
  const auto dir = TempDir("xlsx");
  CEXCELExport excel(nullptr);
  Fill(excel);
  // The result counts article rows only: 4 stands for sheet rows 2 to 5, without the header.
  EXPECT_EQ(excel.doExport(L"", L"", Wide(dir / "out.xlsx")), 4);
  auto cells = Cells(dir / "out.xlsx");
  const std::vector<std::pair<std::string, std::string>> want = {
      {"A1", "POS"},
      {"B1", "MENGE"},
      {"C1", "EINHEIT"},
      {"D1", "TEXT"},
      {"E1", "ARTNR"},
      {"F1", "ALT"},
      {"G1", "PREIS"},
      {"A2", "1"},
      {"B2", "18.5"},
      {"C2", "m"},
      {"D2", "Kupferrohr 15 x 1,0 mm\nStangen zu 5 m"},
      {"E2", "CU-015"},
      {"G2", "12.5"},
      {"A3", "2"},
      {"B3", "14"},
      {"D3", "Pressbogen 90°: Kupfer"},
      {"G3", "3.25"},
      {"A4", "3"},
      {"D4", "Dämmung für Außenleitung, Maß 13 mm"},
      {"A5", "4"},
      {"E5", "DM-20"},
      {"F5", "A"},
      {"G5", "85"},
  };
  // `cells[ref]` adds an empty entry for a missing cell, which then fails as a mismatch. The A6
  // check below uses `count` because it must not create the entry it looks for.
  for (const auto& [ref, value] : want) EXPECT_EQ(cells[ref], value) << ref;
  EXPECT_EQ(cells.count("A6"), 0u);  // the text line has no row
  EXPECT_TRUE(cells["F2"].empty());
}

TEST(EXCELExportTest, AFailedExportKeepsTheOldFileAndIsNoRowCount) {
  const auto dir = TempDir("xlsx_fail");
  // A folder in the way of the file: nothing can be written there.
  std::filesystem::create_directories(dir / "busy.xlsx");
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  // The answer is queued before the export runs, because the message comes up inside `doExport`.
  // The check on `Remaining()` then proves that it was really shown.
  driver.Answer(IDOK, L"Excel-Export");
  CEXCELExport excel(nullptr);
  Fill(excel);
  EXPECT_EQ(excel.doExport(L"", L"", Wide(dir / "busy.xlsx")), -1);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "busy.xlsx"));
  EXPECT_EQ(driver.Remaining(), 0u);

  // An existing file is replaced only by a complete new one.
  { std::ofstream(dir / "old.xlsx") << "old"; }
  // Never filled, so it has no articles. It still writes a file and answers 0, which keeps
  // "nothing to export" apart from the -1 of a failure.
  CEXCELExport empty(nullptr);
  EXPECT_EQ(empty.doExport(L"", L"", Wide(dir / "old.xlsx")), 0);
  EXPECT_NE(ReadBytes(dir / "old.xlsx"), "old");
  // A cancelled file choice also answers -1, so the return value alone doesn't tell it from a
  // failed write.
  driver.CancelFile();
  EXPECT_EQ(empty.doExport(L"", L"", L""), -1);
}
