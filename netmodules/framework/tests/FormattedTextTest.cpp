// The number texts, paths in a folder and module log lines the media share: tables of values
// worked out by hand from the formats.
#include <gtest/gtest.h>

#include <vector>

#include <afx/ui/driver.h>

#include "netframework/FormattedText.h"

TEST(FormattedText, NumbersThroughAFormat) {
  struct Case {
    const wchar_t* format;
    double value;
    const wchar_t* expected;
  } cases[] = {
      {L"%.2f", 1.005e2, L"100.50"},              // 100.5 with two decimals
      {L"%.10f", 0.125, L"0.1250000000"},         // 1/8 is exact in binary
      {L"%g", 2.5, L"2.5"},                       // shortest of %e and %f
      {L"%8.1f m", 12.34, L"    12.3 m"},         // width 8 with the unit after it
      {L" bei h/d %.2f", 0.7, L" bei h/d 0.70"},  // text before the number
      {L"%.0f %%", 49.6, L"50 %"},                // rounded up, "%%" a percent sign
  };
  for (const Case& c : cases) EXPECT_EQ(FormattedNumber(c.format, c.value), CString(c.expected)) << c.format;
  EXPECT_EQ(FormattedInteger(L"DN %d", 100), CString(L"DN 100"));
  EXPECT_EQ(FormattedInteger(L"%i", -7), CString(L"-7"));
}

TEST(FormattedText, RoundTripAndOneDecimal) {
  // 0.1 is 0.1000000000000000055511151231257827 in binary: 17 digits show it whole.
  EXPECT_EQ(RoundTripNumber(0.1), CString(L"0.10000000000000001"));
  EXPECT_EQ(RoundTripNumber(1e300), CString(L"1.0000000000000001e+300"));
  EXPECT_EQ(RoundTripNumber(-2.0), CString(L"-2"));
  struct Case {
    double value;
    const wchar_t* expected;
  } cases[] = {
      {3.0, L"3"},       // "3.0" loses its ".0"
      {2.24, L"2.2"},    // rounded down
      {2.26, L"2.3"},    // rounded up
      {0.04, L"0"},      // "0.0" loses its ".0"
      {-1.0, L"-1"},     // and so does "-1.0"
      {10.05, L"10.1"},  // 10.05 is 10.050000000000000711 in binary: up
  };
  for (const Case& c : cases) EXPECT_EQ(OneDecimalNumber(c.value), CString(c.expected)) << c.value;
}

TEST(FormattedText, FileInAFolder) {
  struct Case {
    const wchar_t* folder;
    const wchar_t* name;
    const wchar_t* expected;
  } cases[] = {
      {L"/tmp/out", L"errlog.txt", L"/tmp/out/errlog.txt"},   // a "/" between
      {L"/tmp/out/", L"errlog.txt", L"/tmp/out/errlog.txt"},  // the folder's own "/" kept
      {L"C:\\Out\\", L"a.txt", L"C:\\Out\\a.txt"},            // and its own "\"
      {L"", L"results.txt", L"results.txt"},                  // no folder: the name alone
  };
  for (const Case& c : cases) EXPECT_EQ(FileInFolder(c.folder, c.name), CString(c.expected)) << c.folder;
}

TEST(FormattedText, ModuleLogLineReachesTheBatchLog) {
  std::vector<CString> log;
  AfxSetBatchLogSink([&log](const CString& line) { log.push_back(line); });
  LogModuleLine(L"Rodevuze Gas: ", L"Tabelle fehlt");
  AfxSetBatchLogSink({});
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], CString(L"Rodevuze Gas: Tabelle fehlt"));
}
