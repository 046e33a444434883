// Size and date texts of the catalogues, server paths, check files and the
// address rule of the transfers.
#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "TestEnv.h"
#include "UpdateCheck/InstGlobalData.h"
#include "corebase/CurlManager.h"

namespace {

// Tables of literal texts go through the size, date, path and address functions, and each result
// is compared with the value beside its text. The loops use EXPECT and print the input, so one
// wrong row is named and the rest still run. The check-file test goes over the disk instead: it
// writes a text below m_root and has ReadCheckFile fill a tCheckFile from it.
TEST(SizeTextTest, UnitsAndDecimalComma) {
  struct {
    const wchar_t* text;
    LONGLONG bytes;
  } cases[] = {
      {L"2 MB", 2097152},
      {L"1.234 KB", 1234LL * 1024},  // '.' groups thousands
      {L"1,5 MB", 1572864},          // a decimal comma with a unit is the fraction
      {L"1,25 GB", 1342177280},      // two digits
      {L"12,5 kb", 12800},           // any case
      {L"(3 MB)", 3145728},
      {L"800", 800},        // no unit: the plain number
      {L"1,5", 1},          // no unit: the fraction is dropped
      {L"1,234 KB", 1024},  // three digits are no decimal fraction
      {L"", 0},
      {L"MB", 0},
  };
  // Worked rows: "1,5 MB" is 1.5 * 1048576 = 1572864, while "1,234 KB" drops its three digits and
  // leaves 1 * 1024. A unit without a number gives 0.
  for (const auto& c : cases) EXPECT_EQ(ParseSizeText(c.text), c.bytes) << CStringA(c.text).GetString();
}

TEST(DateTextTest, BothOrdersAndBadDates) {
  CTime march(2019, 3, 1, 0, 0, 0);
  EXPECT_EQ(ParseDateText(L"01.03.2019").GetTime(), march.GetTime());
  EXPECT_EQ(ParseDateText(L"2019-03-01").GetTime(), march.GetTime());
  EXPECT_EQ(ParseDateText(L"0.3.2019").GetTime(), march.GetTime());  // day 0 is the 1st
  // The date needs three numeric parts. Too few or too many parts, day 32, month 13 and the year
  // 1850 are all answered with time 0.
  for (const wchar_t* bad :
       {L"", L"2019", L"1.2", L"1.2.3.4", L"32.01.2019", L"01.13.2019", L"aa.bb.cccc", L"01.03.1850"})
    EXPECT_EQ(ParseDateText(bad).GetTime(), 0) << CStringA(bad).GetString();
}

TEST(ServerPathTest, RelativePathsOnly) {
  struct {
    const wchar_t* path;
    bool folderForm;
    // The file form takes a bare name only, so "Setup/Planer.zip" passes as a folder path but
    // fails here.
    bool fileForm;
  } cases[] = {
      {L"Setup/Planer.zip", true, false},
      {L"Planer.zip", true, true},
      {L"../x.zip", false, false},
      {L"a/../../x.zip", false, false},
      {L"/etc/passwd", false, false},
      {L"\\x.zip", false, false},
      {L"C:/x.zip", false, false},
      {L"http://other/x.zip", false, false},
      {L"a\\..\\x", false, false},
      {L"..", false, false},
      {L"", false, false},
      {L"a/./b.zip", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsSafeServerPath(c.path, false), c.folderForm) << CStringA(c.path).GetString();
    EXPECT_EQ(IsSafeServerPath(c.path, true), c.fileForm) << CStringA(c.path).GetString();
  }
}

TEST(TransferAddressTest, HttpsOrLoopbackHttpOnly) {
  struct {
    const wchar_t* url;
    bool ok;
  } cases[] = {
      {L"https://update.invalid/Software/", true},
      {L"http://127.0.0.1:8080/a", true},
      {L"http://127.1.2.3/a", true},
      {L"http://localhost/a", true},
      {L"http://[::1]:81/a", true},
      {L"http://update.invalid/a", false},
      {L"http://128.0.0.1/a", false},
      {L"http://127.0.0.1.update.invalid/a", false},
      {L"ftp://127.0.0.1/a", false},
      {L"file:///etc/passwd", false},
      {L"", false},
      {L"127.0.0.1/a", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsAllowedTransferUrl(c.url), c.ok) << CStringA(c.url).GetString();
}

class CheckFileTest : public uctest::UcWorld {};

TEST_F(CheckFileTest, NameSizeCrcAndParts) {
  uctest::writeText(m_root / "ok.crc", uctest::checkFileFor("vxToolSetup.exe", "abc"));
  tCheckFile c;
  // Stops here on failure, because the fields below mean nothing unless the file was read.
  ASSERT_TRUE(ReadCheckFile(uctest::win(m_root / "ok.crc"), c));
  EXPECT_EQ(c.fileName, L"vxToolSetup.exe");
  EXPECT_EQ(c.size, 3);
  EXPECT_TRUE(c.hasCrc);
  EXPECT_EQ(c.crc32, 0x352441c2ul);  // CRC-32 of "abc"
  EXPECT_EQ(c.parts, 1);

  const char* bad[] = {
      "filename = ..\\x.exe\r\nsize = 3\r\ncrc32 = 0\r\nparts = 1\r\n",  // a separator in the name
      "filename = sub/x.exe\r\nsize = 3\r\ncrc32 = 0\r\nparts = 1\r\n",
      "filename = x.exe\r\nsize = many\r\ncrc32 = 0\r\nparts = 1\r\n",  // no size
      "filename = x.exe\r\nsize = 3\r\n",                               // truncated
      "",
  };
  for (const char* text : bad) {
    uctest::writeText(m_root / "bad.crc", text);
    // A new object for each text, so no field of an earlier pass can affect the result.
    tCheckFile b;
    EXPECT_FALSE(ReadCheckFile(uctest::win(m_root / "bad.crc"), b)) << text;
  }
}

}  // namespace
