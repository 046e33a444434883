// The GAEB D81 writer against a hand-made file: texts with line marks, package hierarchy and the
// plain character set, and a cancelled header dialog.
#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "TenderTestTree.h"
#include "afx/encoding.h"
#include "afx/ui/driver.h"
#include "matdb/matdb.h"
#include "netcommon/GAEBExport.h"

using namespace tendertest;

namespace {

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
  gaeb.projekt = &project;
  EXPECT_EQ(gaeb.doExport(Wide(dir / "out.d81")), 4);
  // The date is the project's (16.12.2026).
  std::string expected = ReadBytes(DataFile("tender.d81"));
  for (size_t at; (at = expected.find("DD.MM.YY")) != std::string::npos;) expected.replace(at, 8, "16.12.26");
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
  EXPECT_EQ(gaeb.doExport(Wide(dir / "b.d81")), 2);
  const auto recs = Records(ReadBytes(dir / "b.d81"));
  std::vector<std::string> kinds;
  for (const auto& r : recs) kinds.push_back(r.substr(0, 2));
  const std::vector<std::string> want = {"00", "01", "02", "03", "08", "11", "12", "21", "25",
                                         "25", "26", "26", "21", "25", "26", "31", "99"};
  EXPECT_EQ(kinds, want);
  EXPECT_EQ(recs[7].substr(2, 9), "00010001 ");
  EXPECT_EQ(recs[7].substr(23, 11), "00000000250");
  EXPECT_EQ(recs[8].substr(2, 4), "Rohr");
  EXPECT_EQ(recs[9].substr(2, 14), "Stangen zu 5 m");
  EXPECT_EQ(recs[12].substr(2, 9), "00010003 ");  // the text line keeps its number
  EXPECT_EQ(recs.back().substr(69, 5), "00002");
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
  ASSERT_EQ(kinds, want);
  EXPECT_EQ(recs[0][73], 'X');
  EXPECT_EQ(recs[0].substr(62, 9), "1122PPPPI");
  EXPECT_EQ(recs[2].substr(2, 72), std::string(60, 'P') + std::string(12, ' '));
  EXPECT_EQ(recs[5].substr(2, 5), " 1Los");
  EXPECT_EQ(recs[6].substr(2, 9), "01       ");
  EXPECT_EQ(recs[8].substr(2, 9), "0101     ");
  EXPECT_EQ(recs[11].substr(2, 40), std::string(15, 'x') + std::string(25, ' '));
  EXPECT_EQ(recs[12].substr(2, 9), "01010001 ");
  EXPECT_EQ(recs[13].substr(2, 5),
            "Gr\xF6\xDF"
            "e");  // no DOS mapping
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
  EXPECT_EQ(gaeb.doExport(L""), -1);
  EXPECT_EQ(driver.Remaining(), 0u);
}

// The date of record 01: the project's date in either year form, today
// without a project or with a date that is no date.
TEST_F(GAEBExportTest, DateComesFromTheProject) {
  struct Case {
    bool withProject;
    const wchar_t* date;
    std::string expected;
  } cases[] = {
      {true, L"03.02.2025", "03.02.25"},  {true, L"3.2.25", "03.02.25"},  {true, L"", TodayText()},
      {true, L"31.02.2025", TodayText()}, {true, L"morgen", TodayText()}, {false, L"", TodayText()},
  };
  const auto dir = TempDir("gaeb_date");
  for (const Case& c : cases) {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.ExpectDialog(CGaebhDlg::IDD).Press(IDOK);
    CGAEBExport gaeb(nullptr);
    ProjektClass project;
    project.GEZ_DAT = c.date;
    if (c.withProject) gaeb.projekt = &project;
    ASSERT_EQ(gaeb.doExport(Wide(dir / "d.d81")), 0);
    const auto recs = Records(ReadBytes(dir / "d.d81"));
    ASSERT_GE(recs.size(), 2u);
    EXPECT_EQ(recs[1].substr(42, 16), c.expected + c.expected) << afx::EncodeUtf8(c.date);
  }
}

// A long-text line longer than a record goes on in further records 26,
// split at blanks: nothing of it is lost.
TEST_F(GAEBExportTest, LongTextLinesContinueInFurtherRecords) {
  // 150 characters: words of five letters and a blank.
  std::wstring text;
  for (int i = 0; text.size() < 150; ++i) text += std::wstring(i ? L" " : L"") + L"Wort" + wchar_t(L'a' + i % 26);
  text.resize(150);
  if (text.back() == L' ') text.back() = L'x';
  // A word longer than a record is cut at 55 characters.
  const std::wstring word(60, L'w');
  const auto dir = TempDir("gaeb_long");
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.ExpectDialog(CGaebhDlg::IDD).Press(IDOK);
  CGAEBExport gaeb(nullptr);
  gaeb.addLos(L"L");
  gaeb.addGewerk(L"G");
  gaeb.addTitel(L"T");
  gaeb.addPosition(1, L"Stk", L"", L"", L"Kurz", CString(text.c_str()) + L"\n" + CString(word.c_str()), 0, 0);
  ASSERT_EQ(gaeb.doExport(Wide(dir / "l.d81")), 1);
  std::vector<std::string> pieces;
  for (const auto& r : Records(ReadBytes(dir / "l.d81")))
    if (r.substr(0, 2) == "26") {
      EXPECT_EQ(r.substr(2, 3), "   ");
      EXPECT_EQ(r.substr(60, 14), std::string(14, ' '));  // nothing beyond column 60
      std::string piece = r.substr(5, 55);
      piece.erase(piece.find_last_not_of(' ') + 1);
      pieces.push_back(piece);
    }
  ASSERT_EQ(pieces.size(), 5u);
  const std::string narrow = afx::EncodeUtf8(text);
  EXPECT_EQ(pieces[0] + " " + pieces[1] + " " + pieces[2], narrow);
  EXPECT_EQ(pieces[3], std::string(55, 'w'));
  EXPECT_EQ(pieces[4], std::string(5, 'w'));
}

// A number too wide for its field: the message, and the field stays blank
// rather than losing its leading digits.
TEST_F(GAEBExportTest, QuantityTooWideForItsFieldGivesTheMessage) {
  struct Case {
    float menge;
    std::string field;  // columns 24-34 of record 21
    bool message;
  } cases[] = {
      {99999.0f, "00099999000", false},    {1e8f - 8.0f, "99999992000", false},
      {1e8f, std::string(11, ' '), true},  {123456789.0f, std::string(11, ' '), true},
      {1e15f, std::string(11, ' '), true},
  };
  const auto dir = TempDir("gaeb_big");
  for (const Case& c : cases) {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.ExpectDialog(CGaebhDlg::IDD).Press(IDOK);
    if (c.message) driver.Answer(IDOK, L"very big number");
    CGAEBExport gaeb(nullptr);
    gaeb.addLos(L"L");
    gaeb.addGewerk(L"G");
    gaeb.addTitel(L"T");
    gaeb.addPosition(c.menge, L"m", L"", L"", L"Rohr", L"", 0, 0);
    ASSERT_EQ(gaeb.doExport(Wide(dir / "q.d81")), 1);
    EXPECT_EQ(driver.Remaining(), 0u) << c.menge;
    EXPECT_EQ(driver.Messages().size(), c.message ? 1u : 0u) << c.menge;
    const auto recs = Records(ReadBytes(dir / "q.d81"));
    ASSERT_GE(recs.size(), 8u);
    ASSERT_EQ(recs[7].substr(0, 2), "21");
    EXPECT_EQ(recs[7].substr(23, 11), c.field) << c.menge;
    EXPECT_EQ(recs[7].substr(34, 1), "m");
  }
}
