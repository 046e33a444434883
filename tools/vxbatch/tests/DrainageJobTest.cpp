// `vxbatch drainage` on drawings made here with ezdxf: a house connection, a tee and a WC and a
// wash basin on their branches; the same with the WC left out (an open end); a drawing with
// nothing on the drainage layers. The listings are decoded as UTF-16 by iconv; the drawings are
// read by ezdxf.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
  for (const char* line : {
           "  Fließweg 1: Anfang 5 [", "  Fließweg 2: Anfang 7 [",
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
