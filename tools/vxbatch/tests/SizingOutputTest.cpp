// What the main job's sizing step leaves in its output folder: the listing of
// the sized sections and the saved drawing, whose pipes carry the listed DNs
// in their extended data as an independent reader (ezdxf) finds them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "afx/textfile.h"

namespace {

const std::string kOut = VXBATCH_EXAMPLE_OUT;

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

}  // namespace

// One row per section with ten tab-separated fields, under the standard's name.
TEST(SizingOutput, ListingOfTheSizedSections) {
  CString text;
  ASSERT_TRUE(afx::ReadTextFile(CString((kOut + "/Bemessung_Trinkwasser.txt").c_str()), text));
  EXPECT_EQ(text.Find(L"Bemessung nach DIN 1988-300"), 0) << text.GetString();
  EXPECT_GE(text.Find(L"\r\nAnlage\tTeilstrecke\tMedium\tLänge m\tDN\tQ l/s\tv m/s\tR Pa/m\tΔp Pa\tRohre\r\n"), 0);
  int rows = 0;
  for (int at = text.Find(L"\r\n"); at >= 0; at = text.Find(L"\r\n", at + 2)) {
    const int end = text.Find(L"\r\n", at + 2);
    if (end < 0) break;
    const CString line = text.Mid(at + 2, end - at - 2);
    if (line.Left(6) == L"Anlage") continue;
    int tabs = 0;
    for (int i = 0; i < line.GetLength(); ++i) tabs += line[i] == L'\t';
    EXPECT_EQ(tabs, 9) << line.GetString();
    ++rows;
  }
  EXPECT_GT(rows, 10);
}

// ezdxf reads the saved house: every pipe the listing names holds the DN of
// its row as the second 32-bit value of its connection record "VX_TW_ANS"
// (the record's version comes first).
TEST(SizingOutput, SavedDrawingHoldsTheDnsForAnIndependentReader) {
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed: the saved drawing is not read by ezdxf";
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "pipes = wrong = 0\n"
      "for line in open(sys.argv[2], encoding='utf-16').read().splitlines()[2:]:\n"
      "    f = line.split('\\t')\n"
      "    for h in f[9].split():\n"
      "        e = d.entitydb.get(h)\n"
      "        longs = [v for c, v in e.get_xdata('VX_TW_ANS') if c == 1071] if e is not None and e.has_xdata('VX_TW_ANS') else []\n"
      "        pipes += 1\n"
      "        if len(longs) < 2 or longs[1] != int(f[4]):\n"
      "            wrong += 1\n"
      "            print('pipe', h, 'listed DN', f[4], 'xdata', longs)\n"
      "print('pipes', pipes > 0, 'wrong', wrong)\n"
      "\" '" +
      kOut + "/Haus_Trinkwasser.dxf' '" + kOut + "/Bemessung_Trinkwasser.txt' 2>&1");
  EXPECT_EQ(facts, "pipes True wrong 0\n");
}
