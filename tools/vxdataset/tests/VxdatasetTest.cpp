// The vxdataset command on small data-set files: tables, values, conversion
// (its output read by xmllint), the self-check and bad input.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestUtil.h"

namespace {

using tstest::run;

// Runs the built program through a shell command and checks its exit status and its text, so
// argument parsing, library and output are tested together. The input files come from the test
// data folder and are only read. The conversion tests write into a temporary folder of their own,
// read the result by XPath and, for the older set, feed it back to the program.
std::string data(const std::string& name) { return std::string(VX_TEST_DATA_DIR) + "/" + name; }

// Standard error is joined to standard output, so out holds messages as well as results. The
// arguments go into the command as they are: a path that may hold spaces must be quoted by the
// caller.
int vxdataset(const std::string& args, std::string& out) {
  return run(std::string(VXDATASET_EXE) + " " + args + " 2>&1", out);
}

TEST(Vxdataset, ShowTheSetAndASlice) {
  std::string out;
  ASSERT_EQ(vxdataset("show " + data("damper.xml"), out), 0) << out;
  // The row labels are right-aligned to the heading's 30 characters: 29 spaces and "0", 28 spaces
  // and "90".
  EXPECT_EQ(out, "Klappenstellung \\ Volumenstrom  100  200  300  \n" + std::string(29, ' ') + "0   10   40   90  \n" +
                     std::string(28, ' ') + "90   30  120  270  \n");
  ASSERT_EQ(vxdataset("show " + data("damper.xml") + " Klappenstellung=90", out), 0) << out;
  // With one characteristic fixed the other heads the columns, and the single row carries the name
  // of the value.
  EXPECT_EQ(out,
            "       Volumenstrom  100  200  300  \n"
            "Druckverlust Klappe   30  120  270  \n");
  ASSERT_EQ(vxdataset("show " + data("damper.xml") + " Klappenstellung=0 Volumenstrom=300", out), 0);
  // With both fixed only the cell for 0 and 300 is left, printed as a bare number with six
  // decimals.
  EXPECT_EQ(out, "90.000000\n");
}

TEST(Vxdataset, InterpolatedValues) {
  // K 0: 10, 40, 90 and K 90: 30, 120, 270 over 100, 200, 300 m³/h.
  const struct {
    const char* args;
    const char* expected;
  } cases[] = {
      {"Klappenstellung=45 Volumenstrom=150", "50\n"},   // (25 + 75) / 2
      {"Klappenstellung=0 Volumenstrom=250", "65\n"},    // 40 + 0.5 * 50
      {"Volumenstrom=300 Klappenstellung=30", "150\n"},  // 90 + (270 - 90) / 3
      {"Klappenstellung=90 Volumenstrom=100", "30\n"},
      {"Klappenstellung=10 Volumenstrom=100", "12.222222222222221\n"},  // 10 + 20 / 9
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(vxdataset("value " + data("damper.xml") + " " + c.args, out), 0) << out;
    // Compared exactly, line end included, so the number of digits is tested too: "50" without
    // decimals, but 17 digits for 10 + 20 / 9.
    EXPECT_EQ(out, c.expected) << c.args;
  }
}

TEST(Vxdataset, BadInputFailsWithAMessage) {
  const struct {
    std::string args;
    int status;
    // A part of the message only, since the full text may hold the path of the data file.
    const char* message;
  } cases[] = {
      {"show " + data("damaged.xml"), 1, "holds no valid data set"},
      {"show " + data("missing.xml"), 1, "cannot read"},
      {"show " + data("damper.xml") + " Klappe=0", 1, "no characteristic \"Klappe\""},
      {"show " + data("damper.xml") + " Klappenstellung=45", 1, "has no support value"},
      {"show " + data("damper.xml") + " Klappenstellung=abc", 1, "expected id=number"},
      {"value " + data("damper.xml") + " Klappenstellung=45", 1, "no value given for Volumenstrom"},
      {"value " + data("damper.xml") + " Klappenstellung=45 Volumenstrom=400", 1, "no value there"},
      {"value " + data("damper.xml") + " Klappenstellung=1e999 Volumenstrom=100", 1, "expected id=number"},
      {"convert " + data("damper.xml"), 2, "usage"},
      {"convert " + data("damaged.xml") + " /tmp/never-written.xml", 1, "neither an older ventilation file"},
      {"frobnicate", 2, "unknown command"},
      {"", 2, "usage"},
  };
  for (const auto& c : cases) {
    std::string out;
    // Status 1 stands for input that fails and 2 for a wrong call. A flow of 400 lies beyond the
    // last support value 300 and must fail, not be extrapolated.
    EXPECT_EQ(vxdataset(c.args, out), c.status) << c.args << "\n" << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << c.args << "\n" << out;
  }
  // The refused conversion has to end before it creates an output. A file of this name left by
  // something else would fail the test as well.
  EXPECT_FALSE(std::filesystem::exists("/tmp/never-written.xml"));
}

TEST(Vxdataset, HelpAndSelfcheck) {
  std::string out;
  EXPECT_EQ(vxdataset("--help", out), 0);
  EXPECT_NE(out.find("show <set.xml> [id=value ...]"), std::string::npos) << out;
  ASSERT_EQ(vxdataset("selfcheck", out), 0) << out;
  // These lines are searched for besides the status, because a report that left a check out would
  // still give 0.
  for (const char* line : {"[x] Storage", "[x] Unique merkmal id", "[x] Read / Write XML double",
                           "[x] Read / Write XML CString (with escaped chars)", "[x] Irrelevant Merkmal"})
    EXPECT_NE(out.find(line), std::string::npos) << line;
}

TEST(Vxdataset, ConvertOldLayout) {
  tstest::TempDir dir;
  const std::string in = dir.file("old.xml"), outFile = dir.file("new.xml");
  const std::string original = tstest::readFile(data("old_ventilation.xml"));
  // Works on a copy, as a later step names the input as the output too.
  tstest::writeFile(in, original);
  std::string out;
  ASSERT_EQ(vxdataset("convert '" + in + "' '" + outFile + "'", out), 0) << out;
  const CString text = tstest::wide(tstest::readFile(outFile));
  EXPECT_TRUE(tstest::xmllintAccepts(text));
  EXPECT_EQ(tstest::xpath(text, "count(/ventilationData/dataSet)"), "4");
  // The last of the eight values, 1e+301, is above the 1e300 limit from which the value command
  // reports no value.
  EXPECT_EQ(tstest::xpath(text, "string(/ventilationData/dataSet[1]/data)"), "10;20;40;60;40;80;120;1e+301");
  EXPECT_EQ(tstest::readFile(in), original);
  // Nothing but the input and the output in the folder (no temporary file left).
  int files = 0;
  // The input's folder is the temporary one, which the output shares.
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(in).parent_path())) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 2);
  // The input is never the output.
  EXPECT_EQ(vxdataset("convert '" + in + "' '" + in + "'", out), 1);
  EXPECT_NE(out.find("is the input"), std::string::npos) << out;
  // The refusal must come before anything is written, so the input still has its first content.
  EXPECT_EQ(tstest::readFile(in), original);
}

TEST(Vxdataset, ConvertOlderVersionOfASet) {
  tstest::TempDir dir;
  const std::string outFile = dir.file("v3.xml");
  std::string out;
  ASSERT_EQ(vxdataset("convert " + data("pressure_v1.xml") + " '" + outFile + "'", out), 0) << out;
  const CString text = tstest::wide(tstest::readFile(outFile));
  EXPECT_TRUE(tstest::xmllintAccepts(text));
  // The file's root is the data set itself, so the result has no element around it.
  EXPECT_EQ(tstest::xpath(text, "string(/dataSet/@id)"), "Vent.Druckverlust_V3");
  EXPECT_EQ(tstest::xpath(text, "string(/dataSet/merkmal[4]/@id)"), "Temperatur");
  EXPECT_EQ(tstest::xpath(text, "string(/dataSet/data)"), "1;2;3;4");
  // The converted file must be readable by the program itself. Temperatur has to be given because
  // the value command refuses an open characteristic.
  ASSERT_EQ(
      vxdataset("value '" + outFile + "' Umgebungsdruck=101325 Klappenstellung=90 Volumenstrom=150 Temperatur=5", out),
      0)
      << out;
  // Midway between the stored 3 and 4.
  EXPECT_EQ(out, "3.5\n");
}

}  // namespace
