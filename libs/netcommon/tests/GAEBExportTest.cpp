// The GAEB D81 writer against a hand-made file: texts with line marks, package hierarchy and the
// plain character set, and a cancelled header dialog.
#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "TenderTestTree.h"
#include "afx/ui/driver.h"
#include "matdb/matdb.h"
#include "netcommon/GAEBExport.h"

using namespace tendertest;

namespace {

// Runs the D81 writer through doExport and compares the bytes it leaves on disk, whole against a
// data file or record by record. Each test queues its answers in the scripted driver before the
// export, because the header dialog comes up inside doExport. An accepted dialog leaves its
// choices in static members, so the fixture sets hierarchy 2 and character set 1 both before and
// after each test. Records cuts the output into records, whose first two characters are the record
// kind.
class GAEBExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An empty material database: no article texts are looked up.
    auto db = TempDir("gaeb_matdb");
    matdbSetFolders(Wide(db), Wide(db));
    CGaebhDlg::s_hierarchie = 2;
    CGaebhDlg::s_dos = 1;
  }
  void TearDown() override {
    CGaebhDlg::s_hierarchie = 2;
    CGaebhDlg::s_dos = 1;
  }
};

// Steps by 82 bytes, the 80 columns of a record plus two for the line end, which is dropped. A
// remainder shorter than 82 bytes is not returned, so an unterminated last record would be absent
// from the result.
std::vector<std::string> Records(const std::string& bytes) {
  std::vector<std::string> out;
  for (size_t i = 0; i + 82 <= bytes.size(); i += 82) out.push_back(bytes.substr(i, 80));
  return out;
}

std::string TodayText() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%d.%m.%y", &tm);
  return buf;
}

}  // namespace

TEST_F(GAEBExportTest, WritesTheTreeAsTheHandMadeFile) {
  const auto dir = TempDir("gaeb");
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.ExpectDialog(CGaebhDlg::IDD).Press(IDOK);
  CGAEBExport gaeb(nullptr);
  Fill(gaeb);
  ProjektClass project;
  FillProject(project);
  // The exporter holds only a pointer, so project has to live until doExport has returned.
  gaeb.projekt = &project;
  EXPECT_EQ(gaeb.doExport(Wide(dir / "out.d81")), 4);
  std::string expected = ReadBytes(DataFile("tender.d81"));
  // Date and placeholder are both eight characters, so the columns after them stay in place. The
  // loop ends because the inserted digits and dots can never match the placeholder again.
  for (size_t at; (at = expected.find("DD.MM.YY")) != std::string::npos;) expected.replace(at, 8, TodayText());
  EXPECT_EQ(ReadBytes(dir / "out.d81"), expected);
  EXPECT_EQ(driver.Remaining(), 0u);
}

// Texts prepared for the ASD file carry '|' for their line feeds: such a
// position is written, and record 99 counts what was written.
TEST_F(GAEBExportTest, PositionsWithBarsAreWrittenAndCounted) {
  const auto dir = TempDir("gaeb_bar");
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.ExpectDialog(CGaebhDlg::IDD).Press(IDOK);
  CGAEBExport gaeb(nullptr);
  gaeb.addLos(L"L");
  gaeb.addGewerk(L"G");
  gaeb.addTitel(L"T");
  gaeb.addPosition(0.25f, L"m", L"", L"", L"Rohr|Stangen zu 5 m", L"", 0, 0);
  gaeb.addPosition(1, L"_VT", L"", L"", L"Hinweis", L"", 0, 0);
  gaeb.addPosition(2, L"Stk", L"", L"", L"Bogen", L"", 0, 0);
  // Three entries were added, but the _VT text line is not counted.
  EXPECT_EQ(gaeb.doExport(Wide(dir / "b.d81")), 2);
  const auto recs = Records(ReadBytes(dir / "b.d81"));
  std::vector<std::string> kinds;
  for (const auto& r : recs) kinds.push_back(r.substr(0, 2));
  // The bar splits the first short text into two 25 records. There are only two 21 records, since
  // the _VT line gets none.
  const std::vector<std::string> want = {"00", "01", "02", "03", "08", "11", "12", "21", "25",
                                         "25", "26", "26", "21", "25", "26", "31", "99"};
  EXPECT_EQ(kinds, want);
  EXPECT_EQ(recs[7].substr(2, 9), "00010001 ");
  // Eleven digits in thousandths: 0.25 becomes 250, filled with zeros on the left.
  EXPECT_EQ(recs[7].substr(23, 11), "00000000250");
  EXPECT_EQ(recs[8].substr(2, 4), "Rohr");
  EXPECT_EQ(recs[9].substr(2, 14), "Stangen zu 5 m");
  EXPECT_EQ(recs[12].substr(2, 9), "00010003 ");  // the text line keeps its number
  EXPECT_EQ(recs.back().substr(69, 5), "00002");
  // No project is attached and the script enters no project text, so record 02 carries this
  // default.
  EXPECT_EQ(recs[2].substr(2, 11), "Undefiniert");
}

TEST_F(GAEBExportTest, HierarchyOfPackagesAndThePlainCharacterSet) {
  const auto dir = TempDir("gaeb_h0");
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.ExpectDialog(CGaebhDlg::IDD)
      .Check(CGaebhDlg::IDC_H_LOS)
      .Uncheck(CGaebhDlg::IDC_DOS)
      .SetText(CGaebhDlg::IDC_PROJEKT, CString(L'P', 70))
      .Press(IDOK);
  CGAEBExport gaeb(nullptr);
  gaeb.addLos(L"Los");
  gaeb.addGewerk(L"Gewerk");
  gaeb.addTitel(CString(L'x', 95));
  gaeb.addPosition(1, L"Stk", L"", L"", L"Größe", L"", 0, 0);
  EXPECT_EQ(gaeb.doExport(Wide(dir / "h.d81")), 1);
  EXPECT_EQ(CGaebhDlg::s_hierarchie, 0);
  EXPECT_EQ(CGaebhDlg::s_dos, 0);
  const auto recs = Records(ReadBytes(dir / "h.d81"));
  std::vector<std::string> kinds;
  for (const auto& r : recs) kinds.push_back(r.substr(0, 2));
  const std::vector<std::string> want = {"00", "01", "02", "03", "08", "10", "11", "12", "11",
                                         "12", "12", "12", "21", "25", "26", "31", "33", "99"};
  // A fatal check, because the lines below index up to recs[16] and rely on this exact layout.
  ASSERT_EQ(kinds, want);
  EXPECT_EQ(recs[0][73], 'X');
  EXPECT_EQ(recs[0].substr(62, 9), "1122PPPPI");
  // The 70 characters typed into the dialog are cut to 60; the rest of the field is blank.
  EXPECT_EQ(recs[2].substr(2, 72), std::string(60, 'P') + std::string(12, ' '));
  EXPECT_EQ(recs[5].substr(2, 5), " 1Los");
  EXPECT_EQ(recs[6].substr(2, 9), "01       ");
  EXPECT_EQ(recs[8].substr(2, 9), "0101     ");
  // The title of 95 characters runs over three 12 records: 40 + 40 + 15, the last one filled with
  // blanks.
  EXPECT_EQ(recs[11].substr(2, 40), std::string(15, 'x') + std::string(25, ' '));
  EXPECT_EQ(recs[12].substr(2, 9), "01010001 ");
  // The literal is split because a hex escape swallows every hex digit after it, and the e would
  // be one. Each umlaut or sharp s is a single byte here, so the word takes five columns.
  EXPECT_EQ(recs[13].substr(2, 5),
            "Gr\xF6\xDF"
            "e");  // no DOS mapping
  // The sums add up neighbouring fields of zeros: 2 + 35 + 1 + 12 + 1 + 18 gives the 69 columns
  // compared.
  EXPECT_EQ(recs[16].substr(2, 69),
            " 1" + std::string(12 + 7 + 4 + 12, '0') + " " + std::string(12, '0') + " " + std::string(12 + 4 + 2, '0'));
}

TEST_F(GAEBExportTest, CancelWritesNothing) {
  const auto dir = TempDir("gaeb_cancel");
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.ExpectDialog(CGaebhDlg::IDD).Press(IDCANCEL).CancelFile();
  CGAEBExport gaeb(nullptr);
  EXPECT_EQ(gaeb.doExport(Wide(dir / "c.d81")), -1);
  EXPECT_FALSE(std::filesystem::exists(dir / "c.d81"));
  // With an empty path doExport asks for a file first; the queued CancelFile answers that, and no
  // second header dialog is expected.
  EXPECT_EQ(gaeb.doExport(L""), -1);
  EXPECT_EQ(driver.Remaining(), 0u);
}
