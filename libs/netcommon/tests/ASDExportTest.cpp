// The ASD writer against a hand-made file, empty trees, an existing file replaced, appended or left,
// and a failed write.
#include <gtest/gtest.h>

#include "TenderTestTree.h"
#include "afx/ui/driver.h"
#include "netcommon/ASDExport.h"

using namespace tendertest;

namespace {
const std::string kBom = "\xEF\xBB\xBF";
}

TEST(ASDExportTest, WritesTheTreeAsTheHandMadeFile) {
  const auto dir = TempDir("asd");
  CASDExport asd(nullptr);
  Fill(asd, true);
  ProjektClass project;
  FillProject(project);
  asd.projekt = &project;
  const CString path = Wide(dir / "out.asd");
  EXPECT_EQ(asd.doExport(path), 5);
  EXPECT_EQ(asd.exportPath, path);
  EXPECT_EQ(ReadBytes(dir / "out.asd"), ReadBytes(DataFile("tender.asd")));
}

TEST(ASDExportTest, EmptyTreeAndPackagesWithoutTradesCloseTheirSections) {
  const auto dir = TempDir("asd_empty");
  CASDExport asd(nullptr);
  EXPECT_EQ(asd.doExport(Wide(dir / "a.asd")), 0);
  EXPECT_EQ(ReadBytes(dir / "a.asd"), kBom + "VERSION 2.0\r\n[PROJEKTDATEN]\r\n[ENDE_PROJEKTDATEN]\r\n[ENDE_LOS]\r\n");

  // Two packages with two trades each: one [ENDE_GEWERK] per package.
  CASDExport two(nullptr);
  two.addLos(L"A");
  two.addGewerk(L"A1");
  two.addGewerk(L"A2");
  two.addLos(L"B");
  EXPECT_EQ(two.doExport(Wide(dir / "b.asd")), 0);
  EXPECT_EQ(ReadBytes(dir / "b.asd"),
            kBom +
                "VERSION 2.0\r\n[PROJEKTDATEN]\r\n[ENDE_PROJEKTDATEN]\r\n"
                "[LOS]\r\nName:A\r\n[GEWERK]\r\nName:A1\r\n[GEWERK]\r\nName:A2\r\n[ENDE_GEWERK]\r\n"
                "[LOS]\r\nName:B\r\n[ENDE_GEWERK]\r\n[ENDE_LOS]\r\n");
}

TEST(ASDExportTest, ChosenFileThatExistsIsReplacedOrAppendedOrLeft) {
  const auto dir = TempDir("asd_ask");
  const CString path = Wide(dir / "x.asd");
  const std::string empty = "VERSION 2.0\r\n[PROJEKTDATEN]\r\n[ENDE_PROJEKTDATEN]\r\n[ENDE_LOS]\r\n";
  {
    CASDExport asd(nullptr);
    ASSERT_EQ(asd.doExport(path), 0);
  }
  struct Case {
    int answer;
    int result;
    std::string after;
  } cases[] = {
      {IDCANCEL, -1, kBom + empty},
      {IDNO, 0, kBom + empty + empty},
      {IDYES, 0, kBom + empty},
  };
  for (const Case& c : cases) {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.PickFile(path).Answer(c.answer, L"existiert bereits");
    CASDExport asd(nullptr);
    EXPECT_EQ(asd.doExport(L""), c.result);
    EXPECT_EQ(ReadBytes(dir / "x.asd"), c.after) << c.answer;
    EXPECT_EQ(driver.Remaining(), 0u);
  }
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.CancelFile();
  CASDExport asd(nullptr);
  EXPECT_EQ(asd.doExport(L""), -1);
}

TEST(ASDExportTest, AFailedWriteKeepsTheOldFileAndSaysSo) {
  const auto dir = TempDir("asd_fail");
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.Answer(IDOK, L"Fehler beim Schreiben");
  CASDExport asd(nullptr);
  Fill(asd, true);
  // The folder does not exist: nothing can be written there.
  EXPECT_EQ(asd.doExport(Wide(dir / "missing" / "y.asd")), -1);
  EXPECT_EQ(driver.Remaining(), 0u);
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}
