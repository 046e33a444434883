// Spreadsheet export, read back with unzip: header, numbers and texts, column
// templates, empty sheets, and a failure keeping the old file.
#include "corebase/ExcelExport.h"

#include <afxwin.h>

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
