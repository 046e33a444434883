// `vxbatch drainage` on the drainage house of fixturegen and on drawings made here with ezdxf: a
// house connection, a tee and a WC and a
// wash basin on their branches; the same with the WC left out (an open end); a drawing with
// nothing on the drainage layers. The listings are decoded as UTF-16 by iconv; the drawings are
// read by ezdxf.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "JobRunner.h"

namespace fs = std::filesystem;

namespace {

using jobtest::HaveEzdxf;
using jobtest::Markers;
using jobtest::Quoted;
using jobtest::Runner;
using jobtest::RunnerErrors;
using jobtest::Utf16File;

fs::path Scratch(const std::string& name) { return jobtest::Scratch("drainage", name); }

const fs::path kFixtures = VXBATCH_FIXTURES;

// The listing with the drawing handles left out.
std::string WithoutHandles(const std::string& text) {
  return std::regex_replace(text, std::regex(R"( \[[0-9A-F]+\])"), "");
}

// The house of fixturegen by hand. Sections: S0 house connection, Grundleitung, foot bend, 1.0 m
// of stack, stack tee (its branch first, then the stack on); S1 the ground floor's branch to its
// tee; S2 3.0 m of stack, the top bend, 0.9 m branch, the first floor's tee; then the WC and basin
// sections of both floors. Flow paths in the order made: S0 S1 WC (9 components), S0 S2 WC (11),
// S0 S1 basin (9), S0 S2 basin (11). Numbered: the longest first (S0 S2 WC), then the other one
// ending beside it through S2, then the ground floor's in the same way; sections and components
// along that order. Lengths: 3.85 + 1.00, 0.90, 3.00 + 0.90, 0.95, 0.85 / 0.75 m.
const char kHouse[] =
    "Abwassernetz\r\n"
    "\r\n"
    "Anlage 1: Freispiegel, Auslauf 1\r\n"
    "  Fließweg 3: Anfang 17, Ende 1, Teilstrecken 1, 5, 6\r\n"
    "  Fließweg 1: Anfang 11, Ende 1, Teilstrecken 1, 2, 3\r\n"
    "  Fließweg 4: Anfang 19, Ende 1, Teilstrecken 1, 5, 7\r\n"
    "  Fließweg 2: Anfang 13, Ende 1, Teilstrecken 1, 2, 4\r\n"
    "  Teilstrecke 1: Medium 16, Leitungstyp 0, Lüftungsart 0, Länge 4.85 m, Höhe +1.00 m, DN 0, DU 0.00, DUmax "
    "0.00, Qww 0.000, Qtot 0.000, Qr 0.000, Qp 0.000 l/s\r\n"
    "    1 Übergabe an den Kanal (100.000, 0.000, -1000.000): 2\r\n"
    "    2 Rohr (2025.000, 0.000, -1000.000): 1 3\r\n"
    "    3 DN 0 (4000.000, 0.000, -1000.000): 2 4\r\n"
    "    4 Rohr (4000.000, 50.000, -500.000): 3 5\r\n"
    "    5 DN 0 (4000.000, 100.000, 0.000): 4 14 6\r\n"
    "  Teilstrecke 5: Medium 16, Leitungstyp 0, Lüftungsart 0, Länge 0.90 m, Höhe +0.00 m, DN 0, DU 0.00, DUmax "
    "0.00, Qww 0.000, Qtot 0.000, Qr 0.000, Qp 0.000 l/s\r\n"
    "    14 Rohr (3500.000, 100.000, 0.000): 5 15\r\n"
    "    15 DN 0 (3000.000, 100.000, 0.000): 16 18 14\r\n"
    "  Teilstrecke 6: Medium 16, Leitungstyp 0, Lüftungsart 0, Länge 0.95 m, Höhe +0.00 m, DN 0, DU 0.00, DUmax "
    "0.00, Qww 0.000, Qtot 0.000, Qr 0.000, Qp 0.000 l/s\r\n"
    "    16 Rohr (2475.000, 100.000, 0.000): 15 17\r\n"
    "    17 WC mit 6-l-Spülkasten (2000.000, 100.000, 0.000): 16\r\n"
    "  Teilstrecke 2: Medium 16, Leitungstyp 0, Lüftungsart 0, Länge 3.90 m, Höhe +3.00 m, DN 0, DU 0.00, DUmax "
    "0.00, Qww 0.000, Qtot 0.000, Qr 0.000, Qp 0.000 l/s\r\n"
    "    6 Rohr (4000.000, 150.000, 1500.000): 5 7\r\n"
    "    7 DN 0 (4000.000, 200.000, 3000.000): 6 8\r\n"
    "    8 Rohr (3500.000, 200.000, 3000.000): 7 9\r\n"
    "    9 DN 0 (3000.000, 200.000, 3000.000): 10 12 8\r\n"
    "  Teilstrecke 3: Medium 16, Leitungstyp 0, Lüftungsart 0, Länge 0.95 m, Höhe +0.00 m, DN 0, DU 0.00, DUmax "
    "0.00, Qww 0.000, Qtot 0.000, Qr 0.000, Qp 0.000 l/s\r\n"
    "    10 Rohr (2475.000, 200.000, 3000.000): 9 11\r\n"
    "    11 WC mit 6-l-Spülkasten (2000.000, 200.000, 3000.000): 10\r\n"
    "  Teilstrecke 7: Medium 16, Leitungstyp 0, Lüftungsart 0, Länge 0.85 m, Höhe +0.00 m, DN 0, DU 0.00, DUmax "
    "0.00, Qww 0.000, Qtot 0.000, Qr 0.000, Qp 0.000 l/s\r\n"
    "    18 Rohr (3000.000, 575.000, 0.000): 15 19\r\n"
    "    19 Waschbecken, Handwaschbecken (3000.000, 1000.000, 0.000): 18\r\n"
    "  Teilstrecke 4: Medium 16, Leitungstyp 0, Lüftungsart 0, Länge 0.75 m, Höhe +0.00 m, DN 0, DU 0.00, DUmax "
    "0.00, Qww 0.000, Qtot 0.000, Qr 0.000, Qp 0.000 l/s\r\n"
    "    12 Rohr (3000.000, 625.000, 3000.000): 9 13\r\n"
    "    13 Waschbecken, Handwaschbecken (3000.000, 1000.000, 3000.000): 12\r\n";

// Blocks with their connection points as attribute definitions P1, P2, …; a scheme in mm. The
// house connection at (0, 0), 3.0 m of pipe to a tee (P1 at 3000, P2 at 3200, P3 at 3100/100),
// 3.0 m on to the WC at 6200, 2.0 m up to the wash basin at (3100, 2100).
std::string MakeDrawing(const fs::path& to, bool withWc) {
  const std::string script =
      "import sys, ezdxf\n"
      "d = ezdxf.new('R2010')\n"
      "d.header['\\$INSUNITS'] = 4\n"
      "msp = d.modelspace()\n"
      "blocks = (('AW_HAUSANSCHLUSS', [(0, 0)]), ('AW_WC6', [(0, 0)]), ('AW_WASCHTISCH', [(0, 0)]),\n"
      "          ('AW_ABZWEIG', [(0, 0), (200, 0), (100, 100)]))\n"
      "for name, points in blocks:\n"
      "    b = d.blocks.new(name)\n"
      "    b.add_circle((0, 0), 50)\n"
      "    for i, p in enumerate(points):\n"
      "        b.add_attdef('P%d' % (i + 1), p, dxfattribs={'invisible': 1})\n"
      "S, R = 'EG__S__SYMBOLE_SW', 'EG__S__ROHRE_SW'\n"
      "parts = [('AW_HAUSANSCHLUSS', (0, 0)), ('AW_ABZWEIG', (3000, 0)), ('AW_WASCHTISCH', (3100, 2100))]\n"
      "if sys.argv[2] == '1': parts.append(('AW_WC6', (6200, 0)))\n"
      "for name, at in parts:\n"
      "    msp.add_blockref(name, at, dxfattribs={'layer': S}).add_auto_attribs({})\n"
      "for a, b in (((0, 0), (3000, 0)), ((3200, 0), (6200, 0)), ((3100, 100), (3100, 2100))):\n"
      "    msp.add_line(a, b, dxfattribs={'layer': R})\n"
      "d.saveas(sys.argv[1])\n"
      "print('made', end='')\n";
  return Output("/usr/bin/python3 -c \"" + script + "\" " + Quoted(to) + (withWc ? " 1" : " 0") + " 2>&1");
}

// By hand: the tee's second connection leads to the WC, its third to the basin, so the WC's flow
// path is made first; both hold five components, so the numbering keeps that order. Sections are
// numbered along flow path 1, then the basin's branch; components likewise.
const char kListing[] =
    "Abwassernetz\r\n"
    "\r\n"
    "Anlage 1: Freispiegel, Auslauf 1 [";

}  // namespace

// The drainage house: the listing as worked out by hand; the saved drawing carries no report
// symbol and captures again to the same listing.
TEST(DrainageJob, DrainageHouse) {
  const fs::path out = Scratch("house");
  ASSERT_EQ(Runner("drainage " + Quoted(kFixtures / "drainage_house.dxf") + " " + Quoted(out)), 0);
  const std::string listing = Utf16File(out / "Netzliste_Abwasser.txt");
  EXPECT_EQ(WithoutHandles(listing), kHouse) << listing;
  EXPECT_EQ(Utf16File(out / "errlog.txt"), "");
  if (HaveEzdxf()) {
    EXPECT_EQ(Markers(out / "drainage_house.dxf"), "errors 0\n");
  }
  const fs::path again = Scratch("house-again");
  ASSERT_EQ(Runner("drainage " + Quoted(out / "drainage_house.dxf") + " " + Quoted(again)), 0);
  EXPECT_EQ(Utf16File(again / "Netzliste_Abwasser.txt"), listing);
}

TEST(DrainageJob, DrawingMadeWithEzdxf) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path work = Scratch("own-work");
  fs::create_directories(work);
  const fs::path drawing = work / "Haus_Abwasser.dxf";
  ASSERT_EQ(MakeDrawing(drawing, true), "made");
  const fs::path out = Scratch("own");
  ASSERT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out)), 0);
  const std::string listing = Utf16File(out / "Netzliste_Abwasser.txt");
  EXPECT_EQ(listing.rfind(kListing, 0), 0u) << listing;
  for (const char* line :
       {"  Fließweg 1: Anfang 5 [", "  Fließweg 2: Anfang 7 [",
        "  Teilstrecke 1: Medium 16, Leitungstyp 0, Lüftungsart 0, Länge 3.00 m, Höhe +0.00 m,",
        "  Teilstrecke 2: Medium 16, Leitungstyp 0, Lüftungsart 0, Länge 3.00 m, Höhe +0.00 m,",
        "  Teilstrecke 3: Medium 16, Leitungstyp 0, Lüftungsart 0, Länge 2.00 m, Höhe +2.00 m,",
        " Übergabe an den Kanal (0.000, 0.000, 0.000): 2\r\n", " Rohr (1500.000, 0.000, 0.000): 1 3\r\n",
        " WC mit 6-l-Spülkasten (6200.000, 0.000, 0.000): 4\r\n",
        " Waschbecken, Handwaschbecken (3100.000, 2100.000, 0.000): 6\r\n"})
    EXPECT_NE(listing.find(line), std::string::npos) << line << "\n" << listing;
  EXPECT_NE(listing.find("], Teilstrecken 1, 2\r\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("], Teilstrecken 1, 3\r\n"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("Teilstrecke 4"), std::string::npos) << listing;
  EXPECT_EQ(Utf16File(out / "errlog.txt"), "");

  // The saved drawing captured again gives the same listing.
  const fs::path again = Scratch("again");
  ASSERT_EQ(Runner("drainage " + Quoted(out / "Haus_Abwasser.dxf") + " " + Quoted(again)), 0);
  EXPECT_EQ(Utf16File(again / "Netzliste_Abwasser.txt"), listing);
}

// Without the WC its pipe ends open: the capture reports it, the run ends with status 3, the saved
// drawing carries the report symbol at the free end (6200, 0).
TEST(DrainageJob, OpenEndIsReported) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path work = Scratch("open-work");
  fs::create_directories(work);
  const fs::path drawing = work / "Offen.dxf";
  ASSERT_EQ(MakeDrawing(drawing, false), "made");
  const fs::path out = Scratch("open");
  EXPECT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out)), 3);
  EXPECT_NE(Utf16File(out / "errlog.txt").find("Offenes Ende"), std::string::npos) << Utf16File(out / "errlog.txt");
  const std::string markers = Markers(out / "Offen.dxf");
  EXPECT_NE(markers.find("errors 0\n"), std::string::npos) << markers;
  EXPECT_NE(markers.find(" 6200 0 0\n"), std::string::npos) << markers;
}

// A drawing with nothing on the drainage layers fails, naming the layers looked for; nothing is
// left in the output folder.
TEST(DrainageJob, NoDrainageNetwork) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path work = Scratch("empty-work");
  fs::create_directories(work);
  const fs::path drawing = work / "Leer.dxf";
  ASSERT_EQ(Output("/usr/bin/python3 -c \"import sys, ezdxf\nd = ezdxf.new('R2010')\n"
                   "d.modelspace().add_line((0, 0), (1000, 0), dxfattribs={'layer': 'EG__S__ROHRE_TWK'})\n"
                   "d.saveas(sys.argv[1])\nprint('made', end='')\n\" " +
                   Quoted(drawing) + " 2>&1"),
            "made");
  const fs::path out = Scratch("empty");
  const std::string errors = RunnerErrors("drainage " + Quoted(drawing) + " " + Quoted(out));
  EXPECT_NE(errors.find("Leer.dxf: no drainage network in the drawing ("), std::string::npos) << errors;
  EXPECT_NE(errors.find("EG__S__ROHRE_SW"), std::string::npos) << errors;
  EXPECT_FALSE(fs::exists(out / "Netzliste_Abwasser.txt"));
}
