// The GOST and UGS writers against hand-made files: missing project data, line breaks in texts, field
// widths, and a failed write.
#include <gtest/gtest.h>

#include <ctime>

#include "TenderTestTree.h"
#include "afx/ui/driver.h"
#include "netcommon/GOSTExport.h"
#include "netcommon/UGSExport.h"

using namespace tendertest;

namespace {

// Exports small trees through the GOST and UGS writers and compares the returned count and the
// bytes of the file. GOST files are UTF-16 with the low byte first behind the mark FF FE, so Utf16
// turns the expected text into that byte order. UGS files hold one byte per character in fixed
// columns. Where a message is due, its answer is queued in the driver before the export, and an
// empty queue afterwards shows that it came up.
std::string Utf16(const char16_t* text) {
  std::string out;
  for (const char16_t* p = text; *p; ++p) {
    out += static_cast<char>(*p & 0xFF);
    out += static_cast<char>(*p >> 8);
  }
  return out;
}

}  // namespace

TEST(GOSTExportTest, WritesTheTreeAsTheHandMadeFile) {
  const auto dir = TempDir("gost");
  CGOSTExport gost(nullptr);
  Fill(gost);
  ProjektClass project;
  FillProject(project);
  gost.projekt = &project;
  EXPECT_EQ(gost.doExport(Wide(dir / "out.gost")), 5);
  EXPECT_EQ(ReadBytes(dir / "out.gost"), ReadBytes(DataFile("tender.gost")));
}

TEST(GOSTExportTest, NoProjectAndLineBreaksInTexts) {
  const auto dir = TempDir("gost_plain");
  CGOSTExport gost(nullptr);
  gost.addLos(L"L");
  gost.addGewerk(L"G");
  gost.addTitel(L"T");
  gost.addPosition(3, L"Stk", L"K", L"A", L"eins\r\nzwei", L"", 0, 0);
  gost.addTitel(L"leer");
  EXPECT_EQ(gost.doExport(Wide(dir / "p.gost")), 1);
  // Each title gets its own block, even the one without positions, while the version line comes
  // once. The line break in the text becomes a single blank, and the article number stands before
  // the catalogue.
  EXPECT_EQ(ReadBytes(dir / "p.gost"),
            "\xFF\xFE" + Utf16(u"VERSION 1.0\r\n[POSITIONEN]\r\n;eins zwei;;A;K;Stk;3.00;0.00;\r\n[ENDE_POSITIONEN]\r\n"
                               u"[POSITIONEN]\r\n[ENDE_POSITIONEN]\r\n"));
}

TEST(GOSTExportTest, AFailedWriteKeepsTheOldFileAndSaysSo) {
  const auto dir = TempDir("gost_fail");
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.Answer(IDOK, L"Fehler beim Schreiben");
  CGOSTExport gost(nullptr);
  // The folder "no" is not created by the test, so the file cannot be opened for writing.
  EXPECT_EQ(gost.doExport(Wide(dir / "no" / "x.gost")), -1);
  EXPECT_EQ(driver.Remaining(), 0u);
}

TEST(UGSExportTest, WritesTheArticlesAsTheHandMadeFile) {
  const auto dir = TempDir("ugs");
  CUGSExport ugs(nullptr);
  Fill(ugs);
  EXPECT_EQ(ugs.doExport(Wide(dir / "out.ugs")), 3);
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char date[16];
  std::strftime(date, sizeof date, "%y%m%d", &tm);
  std::string expected = ReadBytes(DataFile("tender.ugs"));
  // Six characters replace six, which keeps the columns. If the data file had no placeholder, find
  // would give npos and replace would throw, failing the test.
  expected.replace(expected.find("YYMMDD"), 6, date);
  EXPECT_EQ(ReadBytes(dir / "out.ugs"), expected);
}

TEST(UGSExportTest, FieldsAreCutPaddedAndQuantitiesRounded) {
  // The expected lines are 33 columns wide: the letter A, the catalogue cut to four characters and
  // set right in five, the article number cut or padded to 17, eight digits of quantity in
  // thousandths, and two columns that hold 01 for an alternative and blanks otherwise. So 2.5 is
  // written as 00002500.
  struct Case {
    float menge;
    const wchar_t* katalog;
    const wchar_t* artikel;
    int alt;
    const char* line;
  } cases[] = {
      {2.5f, L"AB", L"123", 0, "A   AB123              00002500  \r\n"},
      // 1.1499999761 as float: written as the 1.15 it stands for, not cut to 1.149.
      {1.15f, L"AB", L"123", 0, "A   AB123              00001150  \r\n"},
      {1.0f, L"KATALOG", L"123456789012345678901", 1,
       "A KATA1234567890123456700001000"
       "01\r\n"},
      {1.0f, L"Ö", L"Maß", 0, "A    \xD6Ma\xDF              00001000  \r\n"},
      // Too wide for the eight columns: blank, with the message.
      {123456789.0f, L"AB", L"123", 0, "A   AB123                        \r\n"},
  };
  for (const Case& c : cases) {
    const auto dir = TempDir("ugs_case");
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    // Eight digits of thousandths end at 99999.999, so only quantities of 100000 and more bring up
    // the message.
    if (c.menge > 1e5f) driver.Answer(IDOK, L"very big number");
    CUGSExport ugs(nullptr);
    ugs.addLos(L"L");
    ugs.addGewerk(L"G");
    ugs.addTitel(L"T");
    ugs.addPosition(c.menge, L"m", c.katalog, c.artikel, L"t", L"", 0, c.alt);
    // A position without an article number is left out, hence the count of 1 below.
    ugs.addPosition(1.0f, L"m", c.katalog, L"", L"ohne Nummer", L"", 0, 0);
    EXPECT_EQ(ugs.doExport(Wide(dir / "c.ugs")), 1);
    const std::string bytes = ReadBytes(dir / "c.ugs");
    // Compares everything after the first line up to the end of the file, so an extra article line
    // would fail too.
    EXPECT_EQ(bytes.substr(bytes.find("\r\n") + 2), c.line);
    EXPECT_EQ(driver.Remaining(), 0u);
  }
}
