// Spreadsheet export, read back with unzip: header, numbers and texts, column
// templates, empty sheets, and a failure keeping the old file.
#include "corebase/ExcelExport.h"

#include <afxwin.h>
#include <afx/encoding.h>

#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string run(const std::string& cmd) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
  if (!pipe) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe.get())) > 0) out.append(buf, n);
  return out;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ExcelExportTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("vx_excel_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Two bill-of-material rows as the tender export builds them.
  static void fillRows(CExcelRowArray& rows) {
    struct R {
      int pos;
      float menge;
      const wchar_t* einheit;
      const wchar_t* text;
      const wchar_t* alt;
    } data[] = {{1, 2.5f, L"Stück", L"Kugelhahn DN 20 – Messing, Größe ½\"", L""},
                {2, 12.1f, L"m", L"Rohr <PE-X> & Dämmung", L"A"}};
    for (const auto& d : data) {
      auto* row = new CExcelRow;
      row->append(new CExcelCell(L"POS", d.pos));
      row->append(new CExcelCell(L"MENGE", d.menge));
      row->append(new CExcelCell(L"EINHEIT", d.einheit));
      row->append(new CExcelCell(L"TEXT", d.text));
      row->append(new CExcelCell(L"ALT", d.alt));
      rows.append(row);
    }
  }

  std::wstring path(const char* name) const { return (dir / name).wstring(); }
  fs::path dir;
};

TEST_F(ExcelExportTest, WritesHeaderNumbersAndUtf8Texts) {
  CExcelRowArray rows;
  fillRows(rows);
  int row = 1;
  const std::wstring file = dir.wstring() + L"/Stückliste.xlsx";
  ASSERT_TRUE(CExcelListExport::doExport(rows, file.c_str(), L"Stückliste", L"", L"", row, nullptr, nullptr, true))
      << CExcelListExport::GetLastError().GetString();
  EXPECT_EQ(row, 4);  // header and two rows written

  const std::string quoted = "'" + dir.string() + "/Stückliste.xlsx'";
  const std::string sheet = run("unzip -p " + quoted + " xl/worksheets/sheet1.xml");
  const std::string strings = run("unzip -p " + quoted + " xl/sharedStrings.xml");
  const std::string book = run("unzip -p " + quoted + " xl/workbook.xml");
  ASSERT_FALSE(sheet.empty());

  // Numbers are numbers; 12.1f keeps its decimal text.
  EXPECT_NE(sheet.find("<c r=\"A2\"><v>1</v></c>"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("<c r=\"B2\"><v>2.5</v></c>"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("<c r=\"B3\"><v>12.1</v></c>"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("<c r=\"C2\" t=\"s\">"), std::string::npos);
  // An empty text leaves its cell empty.
  EXPECT_EQ(sheet.find("r=\"E2\""), std::string::npos);
  EXPECT_NE(sheet.find("r=\"E3\""), std::string::npos);

  for (const char* s :
       {"<t>POS</t>", "<t>MENGE</t>", "<t>EINHEIT</t>", "<t>ALT</t>", "<t>Stück</t>",
        "<t>Kugelhahn DN 20 – Messing, Größe ½\"</t>", "<t>Rohr &lt;PE-X&gt; &amp; Dämmung</t>", "<t>A</t>"})
    EXPECT_NE(strings.find(s), std::string::npos) << s << "\n" << strings;
  EXPECT_NE(book.find("name=\"Stückliste\""), std::string::npos);
  // No temporary file is left behind.
  int files = 0;
  for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(ExcelExportTest, ColumnTemplateGivesTitlesAndOrder) {
  {
    std::ofstream t(dir / "format.xlt");
    t << "#VXCOLUMNS\n# name;title;width;format\nPOS;Pos.;6;0\nTEXT;Bezeichnung;40;\nMENGE;Menge;10;0.00\n";
  }
  CExcelRowArray rows;
  fillRows(rows);
  int row = 1;
  const fs::path file = dir / "out.xlsx";
  ASSERT_TRUE(CExcelListExport::doExport(rows, file.wstring().c_str(), L"Liste", path("format.xlt").c_str(), L"", row,
                                         nullptr, nullptr, true));
  const std::string quoted = "'" + file.string() + "'";
  const std::string sheet = run("unzip -p " + quoted + " xl/worksheets/sheet1.xml");
  const std::string strings = run("unzip -p " + quoted + " xl/sharedStrings.xml");
  for (const char* s : {"<t>Pos.</t>", "<t>Bezeichnung</t>", "<t>Menge</t>", "<t>EINHEIT</t>"})
    EXPECT_NE(strings.find(s), std::string::npos) << s;
  // Template columns come first: TEXT in B, MENGE in C, the others after them.
  EXPECT_NE(sheet.find("<c r=\"C2\" s=\"3\"><v>2.5</v></c>"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("<c r=\"B2\" t=\"s\">"), std::string::npos);
  EXPECT_NE(sheet.find("width=\"40.7109375\""), std::string::npos) << sheet;
}

// A spreadsheet template (tests/data/excel/bill-template.xlt, written by
// python3-xlwt with make_template.py beside it) gives its columns by
// position: the titles of its first row, the widths of its columns (6, 30,
// 10 and 12.5 characters) and the number formats of the row below ("0",
// general, "0.00", "#,##0.000"). The workbook is read by openpyxl. A width
// w goes into the file as whole pixels of 7 to a character plus 5 of
// padding, in 1/256 of a character: 6 gives 42 px, (42 + 5) / 7 = 6.714286,
// as 1718/256 = 6.7109375; 12.5 gives 87.5 px, rounded to 88, (88 + 5) / 7 =
// 13.285714, as 3401/256 = 13.28515625.
TEST_F(ExcelExportTest, SpreadsheetTemplateGivesTitlesWidthsAndFormatsByPosition) {
  CExcelRowArray rows;
  auto* row = new CExcelRow;
  row->append(new CExcelCell(L"POS", 1));
  row->append(new CExcelCell(L"ART", L"Rohr PE-X 16x2"));
  row->append(new CExcelCell(L"MENGE", 2.5));
  row->append(new CExcelCell(L"LAENGE", 1234.5678));
  row->append(new CExcelCell(L"EXTRA", L"ohne Vorlage"));
  rows.Add(row);
  int first = 1;
  const fs::path file = dir / "bill.xlsx";
  const std::wstring xlt = afx::NarrowToWide(std::string(VX_TEST_DATA_DIR) + "/excel/bill-template.xlt");
  ASSERT_TRUE(CExcelListExport::doExport(rows, file.wstring().c_str(), L"Liste", xlt.c_str(), L"", first, nullptr,
                                         nullptr, true));
  const std::string out =
      run("/usr/bin/python3 -c \"import openpyxl\n"
          "s = openpyxl.load_workbook('" +
          file.string() +
          "').active\n"
          "print([c.value for c in s[1]])\n"
          "print([c.number_format for c in s[2]])\n"
          "print([s.column_dimensions[k].width for k in 'ABCD'])\" 2>&1");
  EXPECT_EQ(
      "['Pos.', 'Artikel', 'Menge', 'Länge [m]', 'EXTRA']\n"
      "['0', 'General', '0.00', '#,##0.000', 'General']\n"
      "[6.7109375, 30.7109375, 10.7109375, 13.28515625]\n",
      out);
}

// An older template (tests/data/excel/bill-template-biff5.xlt, a BIFF5
// workbook written by Debian's gnumeric with make_template_biff5.sh beside
// it) gives the same by position: its texts are in the cells, in the
// workbook's code page (record 0x0042: 0x04E4 = 1252). Its column records
// give 0x0600, 0x1DFF, 0x0A00, 0x0C80 and, for E on, 0x0924 (in 1/256).
// In the file as the export writes it: 6 -> 6.7109375 and 12.5 ->
// 13.28515625 as for the newer template; 10 -> 70 px, 75/7 = 10.714286 ->
// 2742/256 = 10.7109375; 7679/256 = 29.99609375 -> 209.97 px, 210,
// 215/7 = 30.714286 -> 7862/256 = 30.7109375; 2340/256 = 9.140625 -> 63.98 px,
// 64, 69/7 = 9.857143 -> 2523/256 = 9.85546875.
// Two copies changed by hand: the title "Laenge [m]" (10 bytes) made
// "L\xE4ngen [m]" (10 bytes: 0xE4 is "ä" in 1252), read as "Längen [m]";
// and the same with the code page record made 0x04B0 (1200), whose text
// bytes above 0x7F are not read: the template is refused, the cell names
// stay the titles.
TEST_F(ExcelExportTest, OlderSpreadsheetTemplateIsReadInItsCodePage) {
  const std::string good = readFile(fs::path(VX_TEST_DATA_DIR) / "excel" / "bill-template-biff5.xlt");
  const std::string codePage("\x42\x00\x02\x00\xE4\x04", 6), title = "Laenge [m]";
  ASSERT_NE(std::string::npos, good.find(codePage));
  ASSERT_NE(std::string::npos, good.find(title));
  std::string umlaut = good;
  umlaut.replace(umlaut.find(title), title.size(), "L\xE4ngen [m]");
  std::string otherPage = umlaut;
  otherPage[otherPage.find(codePage) + 4] = '\xB0';
  struct Case {
    const char* name;
    std::string bytes;
    const char* expected;
  };
  const Case cases[] = {
      {"biff5.xlt", good,
       "['Pos.', 'Artikel', 'Menge', 'Laenge [m]', 'EXTRA']\n"
       "['0', 'General', '0.00', '#,##0.000', 'General']\n"
       "[6.7109375, 30.7109375, 10.7109375, 13.28515625, 9.85546875]\n"},
      {"umlaut.xlt", umlaut,
       "['Pos.', 'Artikel', 'Menge', 'Längen [m]', 'EXTRA']\n"
       "['0', 'General', '0.00', '#,##0.000', 'General']\n"
       "[6.7109375, 30.7109375, 10.7109375, 13.28515625, 9.85546875]\n"},
      {"codepage.xlt", otherPage,
       "['POS', 'ART', 'MENGE', 'LAENGE', 'EXTRA']\n"
       "['General', 'General', 'General', 'General', 'General']\n"
       "[None, None, None, None, None]\n"},
  };
  for (const Case& c : cases) {
    { std::ofstream(dir / c.name, std::ios::binary) << c.bytes; }
    CExcelRowArray rows;
    auto* row = new CExcelRow;
    row->append(new CExcelCell(L"POS", 1));
    row->append(new CExcelCell(L"ART", L"Rohr PE-X 16x2"));
    row->append(new CExcelCell(L"MENGE", 2.5));
    row->append(new CExcelCell(L"LAENGE", 1234.5678));
    row->append(new CExcelCell(L"EXTRA", L"ohne Vorlage"));
    rows.Add(row);
    int first = 1;
    const fs::path file = dir / "bill.xlsx";
    const std::wstring xlt = (dir / c.name).wstring();
    ASSERT_TRUE(CExcelListExport::doExport(rows, file.wstring().c_str(), L"Liste", xlt.c_str(), L"", first, nullptr,
                                           nullptr, true))
        << c.name;
    const std::string out =
        run("/usr/bin/python3 -c \"import openpyxl\n"
            "s = openpyxl.load_workbook('" +
            file.string() +
            "').active\n"
            "print([c.value for c in s[1]])\n"
            "print([c.number_format for c in s[2]])\n"
            "print([s.column_dimensions[k].width if k in s.column_dimensions else None for k in 'ABCDE'])\" 2>&1");
    EXPECT_EQ(c.expected, out) << c.name;
  }
}

// A template that breaks its own structure gives no columns: the cell names
// are the titles, and the log names the reason.
TEST_F(ExcelExportTest, BrokenSpreadsheetTemplateIsNotRead) {
  const std::string good = readFile(fs::path(VX_TEST_DATA_DIR) / "excel" / "bill-template.xlt");
  ASSERT_GT(good.size(), 1024u);
  std::string loop = good;
  // The first sector of the allocation table names itself as the next of
  // sector 0: the chain from sector 0 runs in a circle.
  const size_t fat = (size_t(static_cast<unsigned char>(loop[0x4C])) + 1) * 512;
  loop[fat] = 0;
  loop[fat + 1] = loop[fat + 2] = loop[fat + 3] = 0;
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {{"truncated.xlt", good.substr(0, 1024)},
                        {"circle.xlt", loop},
                        {"signature-only.xlt", good.substr(0, 8) + std::string(600, '\0')}};
  for (const Case& c : cases) {
    { std::ofstream(dir / c.name, std::ios::binary) << c.bytes; }
    CExcelRowArray rows;
    fillRows(rows);
    int first = 1;
    const fs::path file = dir / "out.xlsx";
    ASSERT_TRUE(CExcelListExport::doExport(rows, file.wstring().c_str(), L"Liste", path(c.name).c_str(), L"", first,
                                           nullptr, nullptr, true))
        << c.name;
    const std::string strings = run("unzip -p '" + file.string() + "' xl/sharedStrings.xml");
    EXPECT_NE(strings.find("<t>POS</t>"), std::string::npos) << c.name;
  }
}

TEST_F(ExcelExportTest, NoRowsGiveAWorkbookWithAnEmptySheet) {
  CExcelRowArray rows;
  int row = 1;
  const fs::path file = dir / "empty.xlsx";
  ASSERT_TRUE(
      CExcelListExport::doExport(&rows, file.wstring().c_str(), L"Stueckliste", L"", L"", row, nullptr, nullptr, true));
  EXPECT_EQ(row, 2);
  EXPECT_NE(run("unzip -p '" + file.string() + "' xl/workbook.xml").find("name=\"Stueckliste\""), std::string::npos);
}

TEST_F(ExcelExportTest, FailureIsReportedAndTheOldFileStays) {
  const fs::path old = dir / "old.xlsx";
  { std::ofstream(old) << "previous workbook"; }

  // A folder that cannot be written: the parent is a file.
  {
    CExcelRowArray rows;
    fillRows(rows);
    int row = 1;
    const fs::path blocked = old / "new.xlsx";
    EXPECT_FALSE(
        CExcelListExport::doExport(rows, blocked.wstring().c_str(), L"S", L"", L"", row, nullptr, nullptr, true));
    EXPECT_EQ(row, 1);
    EXPECT_FALSE(CExcelListExport::GetLastError().IsEmpty());
  }
  // The workbook fails while being written (a text beyond the cell limit):
  // the existing file keeps its content and no temporary file is left.
  {
    CExcelRowArray rows;
    auto* r = new CExcelRow;
    r->append(new CExcelCell(L"TEXT", CString(std::wstring(40000, L'x').c_str())));
    rows.append(r);
    int row = 1;
    EXPECT_FALSE(CExcelListExport::doExport(rows, old.wstring().c_str(), L"S", L"", L"", row, nullptr, nullptr, true));
  }
  // Not quiet: the failure is also shown to the user.
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.Answer(IDOK, L"kann nicht geschrieben werden");
    CExcelRowArray rows;
    fillRows(rows);
    int row = 1;
    const fs::path blocked = old / "new.xlsx";
    EXPECT_FALSE(
        CExcelListExport::doExport(rows, blocked.wstring().c_str(), L"S", L"", L"", row, nullptr, nullptr, false));
    EXPECT_EQ(driver.Remaining(), 0u);
  }
  EXPECT_EQ(readFile(old), "previous workbook");
  int files = 0;
  for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

}  // namespace
