// What the main job's sizing step leaves in its output folder: the listing of
// the sized sections and the saved drawing, whose pipes carry the listed DNs
// in their extended data as an independent reader (ezdxf) finds them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <set>
#include <string>

#include "ShellOutput.h"
#include "afx/textfile.h"

namespace {

const std::string kOut = VXBATCH_EXAMPLE_OUT;

}  // namespace

// The head names the standard, the building type, the height axis and the water temperatures; one
// row per pipe section with thirteen tab-separated fields (pipe system, inner diameter and Σζ among
// them), every row with a pipe; the fixtures without pipe stand apart.
TEST(SizingOutput, ListingOfTheSizedSections) {
  CString text;
  ASSERT_TRUE(afx::ReadTextFile(CString((kOut + "/Bemessung_Trinkwasser.txt").c_str()), text));
  EXPECT_EQ(text.Find(L"Bemessung nach DIN 1988-300"), 0) << text.GetString();
  EXPECT_GE(text.Find(L"\r\nGebäudetyp: Wohngebäude (GEBAEUDE 1)\r\n"), 0) << text.GetString();
  EXPECT_GE(text.Find(L"\r\nHöhenachse: z (VX3D_ZEICHNUNGSTYP 2)\r\n"), 0) << text.GetString();
  EXPECT_GE(text.Find(L"\r\nWassertemperaturen: PWC 10.0 °C, PWH 60.0 °C\r\n"), 0) << text.GetString();
  const wchar_t* header =
      L"\r\nAnlage\tTeilstrecke\tMedium\tRohrsystem\tLänge m\tDN\tdi mm\tQ l/s\tv m/s\tR Pa/m\tΣζ\tΔp Pa\tRohre\r\n";
  const int start = text.Find(header);
  ASSERT_GE(start, 0) << text.GetString();
  int rows = 0;
  for (int at = start + static_cast<int>(std::wcslen(header)); at < text.GetLength();) {
    const int end = text.Find(L"\r\n", at);
    if (end < 0) break;
    const CString line = text.Mid(at, end - at);
    at = end + 2;
    if (line.IsEmpty()) break;  // the fixtures follow
    int tabs = 0;
    for (int i = 0; i < line.GetLength(); ++i) tabs += line[i] == L'\t';
    EXPECT_EQ(tabs, 12) << line.GetString();
    EXPECT_NE(line.Right(1), L"\t") << "a pipe section without pipe: " << line.GetString();
    ++rows;
  }
  EXPECT_GT(rows, 10);
}

// The riser of four storeys (wash basin 0.07, shower 0.15, WC 0.13 l/s cold each) in a hotel:
// DIN 1988-300 with the hotel's constants a 0.70, b 0.48, c 0.13, Qs = a·ΣQ^b − c, not below the
// largest single flow, ΣQ itself below 0.2 l/s. Worked by hand per section: the house connection
// to the first tee 1.40 → 0.6927, the riser above it 1.05 → 0.5866 and 0.70 → 0.4599; on every storey
// the branch 0.35 → 0.2929, shower and WC 0.28 → 0.2500, WC 0.13, shower 0.15, wash basin 0.07.
TEST(SizingOutput, HotelRiserPeakFlowsByHand) {
  CString text;
  ASSERT_TRUE(
      afx::ReadTextFile(CString((std::string(VXBATCH_RISER_OUT) + "/Bemessung_Trinkwasser.txt").c_str()), text));
  EXPECT_GE(text.Find(L"\r\nGebäudetyp: Hotelbetrieb (GEBAEUDE 3)\r\n"), 0) << text.GetString();
  EXPECT_GE(text.Find(L"\r\nHöhenachse: z (VX3D_ZEICHNUNGSTYP 2)\r\n"), 0) << text.GetString();
  std::multiset<std::wstring> flows;
  bool rows = false;
  for (int at = 0; at >= 0 && at < text.GetLength();) {
    const int end = text.Find(L"\r\n", at);
    const CString line = text.Mid(at, end < 0 ? text.GetLength() - at : end - at);
    at = end < 0 ? -1 : end + 2;
    if (line.Left(7) == L"Anlage\t") {
      rows = line.Find(L"\tQ l/s\t") > 0;  // the pipe sections, not the fixtures
      continue;
    }
    if (line.IsEmpty()) rows = false;
    if (!rows) continue;
    // Anlage, Teilstrecke, Medium, Rohrsystem, Länge, DN, di, Q, ...
    int field = 0, from = 0;
    for (int i = 0; i < line.GetLength() && field < 7; ++i)
      if (line[i] == L'\t' && ++field == 7) from = i + 1;
    flows.insert(std::wstring(line.Mid(from, line.Find(L'\t', from) - from).GetString()));
  }
  std::multiset<std::wstring> expected = {L"0.6927", L"0.5866", L"0.4599"};
  for (int storey = 0; storey < 4; ++storey)
    for (const wchar_t* q : {L"0.2929", L"0.2500", L"0.1300", L"0.1500", L"0.0700"}) expected.insert(q);
  EXPECT_EQ(flows, expected);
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
      "lines = open(sys.argv[2], encoding='utf-16').read().splitlines()\n"
      "head = next(i for i, l in enumerate(lines) if l.startswith('Anlage\\tTeilstrecke\\tMedium\\tRohrsystem'))\n"
      "for line in lines[head + 1:]:\n"
      "    if not line:\n"
      "        break\n"
      "    f = line.split('\\t')\n"
      "    for h in f[12].split():\n"
      "        e = d.entitydb.get(h)\n"
      "        longs = [v for c, v in e.get_xdata('VX_TW_ANS') if c == 1071] if e is not None and "
      "e.has_xdata('VX_TW_ANS') else []\n"
      "        pipes += 1\n"
      "        if len(longs) < 2 or longs[1] != int(f[5]):\n"
      "            wrong += 1\n"
      "            print('pipe', h, 'listed DN', f[5], 'xdata', longs)\n"
      "print('pipes', pipes > 0, 'wrong', wrong)\n"
      "\" '" +
      kOut + "/Haus_Trinkwasser.dxf' '" + kOut + "/Bemessung_Trinkwasser.txt' 2>&1");
  EXPECT_EQ(facts, "pipes True wrong 0\n");
}

// The house's copper pipes are drawn as lines, its composite pipes (MV) as polylines: ezdxf reads
// the kind of every pipe a row names, and each row names the system of its own pipes, also where
// the system changes from one row to the next (Cu, MV, Cu, ... in the house's section order).
TEST(SizingOutput, EachSectionNamesThePipeSystemOfItsOwnPipes) {
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed: the saved drawing is not read by ezdxf";
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "lines = open(sys.argv[2], encoding='utf-16').read().splitlines()\n"
      "head = next(i for i, l in enumerate(lines) if l.startswith('Anlage\\tTeilstrecke\\tMedium\\tRohrsystem'))\n"
      "systems = []\n"
      "wrong = 0\n"
      "for line in lines[head + 1:]:\n"
      "    if not line:\n"
      "        break\n"
      "    f = line.split('\\t')\n"
      "    kinds = {d.entitydb.get(h).dxftype() for h in f[12].split()}\n"
      "    want = 'MV-Rohr PE-RT/Al/PE-RT' if kinds <= {'LWPOLYLINE', 'POLYLINE'} else 'Cu-Rohr' if kinds == {'LINE'} "
      "else '?'\n"
      "    if f[3] != want:\n"
      "        wrong += 1\n"
      "        print('section', f[1], 'listed', f[3], 'pipes', sorted(kinds))\n"
      "    systems.append(f[3])\n"
      "changes = sum(a != b for a, b in zip(systems, systems[1:]))\n"
      "print('rows', len(systems), 'changes', changes, 'wrong', wrong)\n"
      "\" '" +
      kOut + "/Haus_Trinkwasser.dxf' '" + kOut + "/Bemessung_Trinkwasser.txt' 2>&1");
  EXPECT_EQ(facts, "rows 17 changes 5 wrong 0\n");
}
