// `vxbatch drainage` on the drainage house of fixturegen and on drawings made here with ezdxf: a
// house connection, a tee and a WC and a
// wash basin on their branches; the same with the WC left out (an open end); a drawing with
// nothing on the drainage layers. The listings are decoded as UTF-16 by iconv; the drawings are
// read by ezdxf.
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "JobRunner.h"

namespace fs = std::filesystem;

namespace {

using jobtest::EditWithEzdxf;
using jobtest::HaveEzdxf;
using jobtest::Markers;
using jobtest::Quoted;
using jobtest::Runner;
using jobtest::RunnerCommand;
using jobtest::RunnerErrors;
using jobtest::Utf16File;

fs::path Scratch(const std::string& name) { return jobtest::Scratch("drainage", name); }

const fs::path kFixtures = VXBATCH_FIXTURES;

// The listing with the drawing handles left out.
std::string WithoutHandles(const std::string& text) {
  return std::regex_replace(text, std::regex(R"( \[[0-9A-F]+\])"), "");
}

// The house of fixturegen by hand.
// Sections: S1 house connection, Grundleitung, foot bend; S2 the 1.0 m of stack up to the stack tee;
// S3 the 3.0 m of stack on to the first floor's tee (a section ends where the pipe turns between
// vertical and sloped, so both are stacks, type 3); on each floor the branch's five 0.40 m sections,
// each ending at its tee, and the WC's 0.45 m. Then one section per fixture branch (0.75 m above,
// 0.85 m below). Flow paths numbered longest first (the first floor's WC, 10.30 m), then the
// fixtures beside it from the far end back, then the ground floor the same way; sections and
// components along that order. The main vent last: its flow path (13) from the vent outlet over
// the roof down to the first floor's tee, its one section (26) holding the outlet (52) and the
// 1.50 m vent pipe (53), which rises 1.50 m; pipe type 1 (a vent section that joins a waste-water
// section). Vent kind: the vent flow path starts at a vent outlet and joins the stack section S3,
// none of whose upstream sections is a stack, so it is the main vent (Hauptlüftung, 1); S3 takes
// it, the stack below (S2) too, and the house section S1 from the stack above it.
// Fittings are named by the drawing's catalogue: the 87° bend, the tee with its 45° branch; the
// capture has fitted each to its pipe table, so until the sizing they show its least size, DN 40.
// Media: the fixtures' waste water (1) with the waste-water lines (16). Pipe types: a fixture's
// own section 1 (Einzelanschlussleitung); a section with a fixture section upstream 2
// (Sammelanschlussleitung); the stack's 3; the house section with two connection pipes upstream 4.
// Loads (EN 12056-2 Table 2, System I; K 0.5, Qww = 0.5 · √ΣDU, Qtot at least the largest DU):
// a flat's branch gathers WC 2.0 + basin 0.5 + shower 0.6 + bath 0.8 + sink 0.8 + washing machine
// 0.8 from its far end: 2.0, 2.5, 3.1, 3.9, 4.7, 5.5, with Qww 0.707, 0.791, 0.880, 0.987, 1.084,
// 1.173; the house section both flats, ΣDU 11.0, Qww 0.5 · 3.3166 = 1.658; each Qtot 2.0 (the
// WC). A fixture's own section: its DU, Qww 0.447 (0.8), 0.387 (0.6), 0.354 (0.5), Qtot its DU.
const char kHouse[] =
    "Abwassernetz\r\n"
    "\r\n"
    "Anlage 1: Freispiegel, Auslauf 1\r\n"
    "  Fließweg 1: Anfang 19, Ende 1, Teilstrecken 1, 2, 3, 4, 5, 6, 7, 8, 9\r\n"
    "  Fließweg 2: Anfang 21, Ende 1, Teilstrecken 1, 2, 3, 4, 5, 6, 7, 8, 10\r\n"
    "  Fließweg 3: Anfang 23, Ende 1, Teilstrecken 1, 2, 3, 4, 5, 6, 7, 11\r\n"
    "  Fließweg 4: Anfang 25, Ende 1, Teilstrecken 1, 2, 3, 4, 5, 6, 12\r\n"
    "  Fließweg 5: Anfang 27, Ende 1, Teilstrecken 1, 2, 3, 4, 5, 13\r\n"
    "  Fließweg 6: Anfang 29, Ende 1, Teilstrecken 1, 2, 3, 4, 14\r\n"
    "  Fließweg 7: Anfang 41, Ende 1, Teilstrecken 1, 2, 15, 16, 17, 18, 19, 20\r\n"
    "  Fließweg 8: Anfang 43, Ende 1, Teilstrecken 1, 2, 15, 16, 17, 18, 19, 21\r\n"
    "  Fließweg 9: Anfang 45, Ende 1, Teilstrecken 1, 2, 15, 16, 17, 18, 22\r\n"
    "  Fließweg 10: Anfang 47, Ende 1, Teilstrecken 1, 2, 15, 16, 17, 23\r\n"
    "  Fließweg 11: Anfang 49, Ende 1, Teilstrecken 1, 2, 15, 16, 24\r\n"
    "  Fließweg 12: Anfang 51, Ende 1, Teilstrecken 1, 2, 15, 25\r\n"
    "  Lüftungsfließweg 13: Anfang -, Ende -, Teilstrecken 26\r\n"
    "  Teilstrecke 1: Medium 17, Leitungstyp 4, Lüftungsart 1, Länge 3.85 m, Höhe +0.00 m, DN 0, DU 11.00, DUmax 2.00, "
    "Qww 1.658, Qtot 2.000, Qr 0.000, Qp 0.000 l/s\r\n"
    "    1 Übergabe an den Kanal (100.000, 0.000, -1000.000): 2\r\n"
    "    2 Rohr (2025.000, 0.000, -1000.000): 1 3\r\n"
    "    3 Bogen 87° DN 40 (4000.000, 0.000, -1000.000): 2 4\r\n"
    "  Teilstrecke 2: Medium 17, Leitungstyp 3, Lüftungsart 1, Länge 1.00 m, Höhe +1.00 m, DN 0, DU 11.00, DUmax 2.00, "
    "Qww 1.658, Qtot 2.000, Qr 0.000, Qp 0.000 l/s\r\n"
    "    4 Rohr (4000.000, 50.000, -500.000): 3 5\r\n"
    "    5 Abzweig 45° DN 40 (4000.000, 100.000, 0.000): 4 30 6\r\n"
    "  Teilstrecke 15: Medium 17, Leitungstyp 2, Lüftungsart 0, Länge 0.40 m, Höhe +0.00 m, DN 0, DU 5.50, DUmax 2.00, "
    "Qww 1.173, Qtot 2.000, Qr 0.000, Qp 0.000 l/s\r\n"
    "    30 Rohr (3750.000, 100.000, 0.000): 5 31\r\n"
    "    31 Abzweig 45° DN 40 (3500.000, 100.000, 0.000): 32 50 30\r\n"
    "  Teilstrecke 16: Medium 17, Leitungstyp 2, Lüftungsart 0, Länge 0.40 m, Höhe +0.00 m, DN 0, DU 4.70, DUmax 2.00, "
    "Qww 1.084, Qtot 2.000, Qr 0.000, Qp 0.000 l/s\r\n"
    "    32 Rohr (3250.000, 100.000, 0.000): 31 33\r\n"
    "    33 Abzweig 45° DN 40 (3000.000, 100.000, 0.000): 34 48 32\r\n"
    "  Teilstrecke 17: Medium 17, Leitungstyp 2, Lüftungsart 0, Länge 0.40 m, Höhe +0.00 m, DN 0, DU 3.90, DUmax 2.00, "
    "Qww 0.987, Qtot 2.000, Qr 0.000, Qp 0.000 l/s\r\n"
    "    34 Rohr (2750.000, 100.000, 0.000): 33 35\r\n"
    "    35 Abzweig 45° DN 40 (2500.000, 100.000, 0.000): 36 46 34\r\n"
    "  Teilstrecke 18: Medium 17, Leitungstyp 2, Lüftungsart 0, Länge 0.40 m, Höhe +0.00 m, DN 0, DU 3.10, DUmax 2.00, "
    "Qww 0.880, Qtot 2.000, Qr 0.000, Qp 0.000 l/s\r\n"
    "    36 Rohr (2250.000, 100.000, 0.000): 35 37\r\n"
    "    37 Abzweig 45° DN 40 (2000.000, 100.000, 0.000): 38 44 36\r\n"
    "  Teilstrecke 19: Medium 17, Leitungstyp 2, Lüftungsart 0, Länge 0.40 m, Höhe +0.00 m, DN 0, DU 2.50, DUmax 2.00, "
    "Qww 0.791, Qtot 2.000, Qr 0.000, Qp 0.000 l/s\r\n"
    "    38 Rohr (1750.000, 100.000, 0.000): 37 39\r\n"
    "    39 Abzweig 45° DN 40 (1500.000, 100.000, 0.000): 40 42 38\r\n"
    "  Teilstrecke 20: Medium 17, Leitungstyp 1, Lüftungsart 0, Länge 0.45 m, Höhe +0.00 m, DN 0, DU 2.00, DUmax 2.00, "
    "Qww 0.707, Qtot 2.000, Qr 0.000, Qp 0.000 l/s\r\n"
    "    40 Rohr (1225.000, 100.000, 0.000): 39 41\r\n"
    "    41 WC mit 6-l-Spülkasten (1000.000, 100.000, 0.000): 40\r\n"
    "  Teilstrecke 3: Medium 17, Leitungstyp 3, Lüftungsart 1, Länge 3.00 m, Höhe +3.00 m, DN 0, DU 5.50, DUmax 2.00, "
    "Qww 1.173, Qtot 2.000, Qr 0.000, Qp 0.000 l/s\r\n"
    "    6 Rohr (4000.000, 150.000, 1500.000): 5 7\r\n"
    "    7 Abzweig 45° DN 40 (4000.000, 200.000, 3000.000): 6 8 53\r\n"
    "  Teilstrecke 4: Medium 17, Leitungstyp 2, Lüftungsart 0, Länge 0.40 m, Höhe +0.00 m, DN 0, DU 5.50, DUmax 2.00, "
    "Qww 1.173, Qtot 2.000, Qr 0.000, Qp 0.000 l/s\r\n"
    "    8 Rohr (3750.000, 200.000, 3000.000): 7 9\r\n"
    "    9 Abzweig 45° DN 40 (3500.000, 200.000, 3000.000): 10 28 8\r\n"
    "  Teilstrecke 5: Medium 17, Leitungstyp 2, Lüftungsart 0, Länge 0.40 m, Höhe +0.00 m, DN 0, DU 4.70, DUmax 2.00, "
    "Qww 1.084, Qtot 2.000, Qr 0.000, Qp 0.000 l/s\r\n"
    "    10 Rohr (3250.000, 200.000, 3000.000): 9 11\r\n"
    "    11 Abzweig 45° DN 40 (3000.000, 200.000, 3000.000): 12 26 10\r\n"
    "  Teilstrecke 6: Medium 17, Leitungstyp 2, Lüftungsart 0, Länge 0.40 m, Höhe +0.00 m, DN 0, DU 3.90, DUmax 2.00, "
    "Qww 0.987, Qtot 2.000, Qr 0.000, Qp 0.000 l/s\r\n"
    "    12 Rohr (2750.000, 200.000, 3000.000): 11 13\r\n"
    "    13 Abzweig 45° DN 40 (2500.000, 200.000, 3000.000): 14 24 12\r\n"
    "  Teilstrecke 7: Medium 17, Leitungstyp 2, Lüftungsart 0, Länge 0.40 m, Höhe +0.00 m, DN 0, DU 3.10, DUmax 2.00, "
    "Qww 0.880, Qtot 2.000, Qr 0.000, Qp 0.000 l/s\r\n"
    "    14 Rohr (2250.000, 200.000, 3000.000): 13 15\r\n"
    "    15 Abzweig 45° DN 40 (2000.000, 200.000, 3000.000): 16 22 14\r\n"
    "  Teilstrecke 8: Medium 17, Leitungstyp 2, Lüftungsart 0, Länge 0.40 m, Höhe +0.00 m, DN 0, DU 2.50, DUmax 2.00, "
    "Qww 0.791, Qtot 2.000, Qr 0.000, Qp 0.000 l/s\r\n"
    "    16 Rohr (1750.000, 200.000, 3000.000): 15 17\r\n"
    "    17 Abzweig 45° DN 40 (1500.000, 200.000, 3000.000): 18 20 16\r\n"
    "  Teilstrecke 9: Medium 17, Leitungstyp 1, Lüftungsart 0, Länge 0.45 m, Höhe +0.00 m, DN 0, DU 2.00, DUmax 2.00, "
    "Qww 0.707, Qtot 2.000, Qr 0.000, Qp 0.000 l/s\r\n"
    "    18 Rohr (1225.000, 200.000, 3000.000): 17 19\r\n"
    "    19 WC mit 6-l-Spülkasten (1000.000, 200.000, 3000.000): 18\r\n"
    "  Teilstrecke 25: Medium 17, Leitungstyp 1, Lüftungsart 0, Länge 0.85 m, Höhe +0.00 m, DN 0, DU 0.80, DUmax 0.80, "
    "Qww 0.447, Qtot 0.800, Qr 0.000, Qp 0.000 l/s\r\n"
    "    50 Rohr (3500.000, 575.000, 0.000): 31 51\r\n"
    "    51 Waschmaschine bis 6 kg (3500.000, 1000.000, 0.000): 50\r\n"
    "  Teilstrecke 24: Medium 17, Leitungstyp 1, Lüftungsart 0, Länge 0.85 m, Höhe +0.00 m, DN 0, DU 0.80, DUmax 0.80, "
    "Qww 0.447, Qtot 0.800, Qr 0.000, Qp 0.000 l/s\r\n"
    "    48 Rohr (3000.000, 575.000, 0.000): 33 49\r\n"
    "    49 Küchenspüle (3000.000, 1000.000, 0.000): 48\r\n"
    "  Teilstrecke 14: Medium 17, Leitungstyp 1, Lüftungsart 0, Länge 0.75 m, Höhe +0.00 m, DN 0, DU 0.80, DUmax 0.80, "
    "Qww 0.447, Qtot 0.800, Qr 0.000, Qp 0.000 l/s\r\n"
    "    28 Rohr (3500.000, 625.000, 3000.000): 9 29\r\n"
    "    29 Waschmaschine bis 6 kg (3500.000, 1000.000, 3000.000): 28\r\n"
    "  Teilstrecke 23: Medium 17, Leitungstyp 1, Lüftungsart 0, Länge 0.85 m, Höhe +0.00 m, DN 0, DU 0.80, DUmax 0.80, "
    "Qww 0.447, Qtot 0.800, Qr 0.000, Qp 0.000 l/s\r\n"
    "    46 Rohr (2500.000, 575.000, 0.000): 35 47\r\n"
    "    47 Badewanne (2500.000, 1000.000, 0.000): 46\r\n"
    "  Teilstrecke 13: Medium 17, Leitungstyp 1, Lüftungsart 0, Länge 0.75 m, Höhe +0.00 m, DN 0, DU 0.80, DUmax 0.80, "
    "Qww 0.447, Qtot 0.800, Qr 0.000, Qp 0.000 l/s\r\n"
    "    26 Rohr (3000.000, 625.000, 3000.000): 11 27\r\n"
    "    27 Küchenspüle (3000.000, 1000.000, 3000.000): 26\r\n"
    "  Teilstrecke 22: Medium 17, Leitungstyp 1, Lüftungsart 0, Länge 0.85 m, Höhe +0.00 m, DN 0, DU 0.60, DUmax 0.60, "
    "Qww 0.387, Qtot 0.600, Qr 0.000, Qp 0.000 l/s\r\n"
    "    44 Rohr (2000.000, 575.000, 0.000): 37 45\r\n"
    "    45 Dusche ohne Stöpsel (2000.000, 1000.000, 0.000): 44\r\n"
    "  Teilstrecke 12: Medium 17, Leitungstyp 1, Lüftungsart 0, Länge 0.75 m, Höhe +0.00 m, DN 0, DU 0.80, DUmax 0.80, "
    "Qww 0.447, Qtot 0.800, Qr 0.000, Qp 0.000 l/s\r\n"
    "    24 Rohr (2500.000, 625.000, 3000.000): 13 25\r\n"
    "    25 Badewanne (2500.000, 1000.000, 3000.000): 24\r\n"
    "  Teilstrecke 21: Medium 17, Leitungstyp 1, Lüftungsart 0, Länge 0.85 m, Höhe +0.00 m, DN 0, DU 0.50, DUmax 0.50, "
    "Qww 0.354, Qtot 0.500, Qr 0.000, Qp 0.000 l/s\r\n"
    "    42 Rohr (1500.000, 575.000, 0.000): 39 43\r\n"
    "    43 Waschbecken, Handwaschbecken (1500.000, 1000.000, 0.000): 42\r\n"
    "  Teilstrecke 11: Medium 17, Leitungstyp 1, Lüftungsart 0, Länge 0.75 m, Höhe +0.00 m, DN 0, DU 0.60, DUmax 0.60, "
    "Qww 0.387, Qtot 0.600, Qr 0.000, Qp 0.000 l/s\r\n"
    "    22 Rohr (2000.000, 625.000, 3000.000): 15 23\r\n"
    "    23 Dusche ohne Stöpsel (2000.000, 1000.000, 3000.000): 22\r\n"
    "  Teilstrecke 10: Medium 17, Leitungstyp 1, Lüftungsart 0, Länge 0.75 m, Höhe +0.00 m, DN 0, DU 0.50, DUmax 0.50, "
    "Qww 0.354, Qtot 0.500, Qr 0.000, Qp 0.000 l/s\r\n"
    "    20 Rohr (1500.000, 625.000, 3000.000): 17 21\r\n"
    "    21 Waschbecken, Handwaschbecken (1500.000, 1000.000, 3000.000): 20\r\n"
    "  Teilstrecke 26: Medium 4, Leitungstyp 1, Lüftungsart 1, Länge 1.50 m, Höhe +1.50 m, DN 0, DU 0.00, DUmax 0.00, "
    "Qww 0.000, Qtot 0.000, Qr 0.000, Qp 0.000 l/s\r\n"
    "    52 Lüftung über Dach (4000.000, 250.000, 4500.000): 53\r\n"
    "    53 Rohr (4000.000, 250.000, 3750.000): 7 52\r\n";

// The installation check's note on a network without vent pipes, as the error log holds it.
const char kNoVentilation[] =
    "Anlage: Hinweis:\nEs wurde keinerlei Lüftung in dieser Anlage gefunden! Prüfen Sie bitte Ihre "
    "Netzgeometrie...\n(Anlage \"Unbenannte Anlage\")\r\n\r\n";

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
// numbered along flow path 1, then the basin's branch; components likewise. Loads: the WC's 2.0
// and the basin's 0.5, Qww 0.5 · √2.5 = 0.791 below the tee; the fixtures' own sections are
// connection pipes (type 1), the one below the tee collects them (type 2).
const char kListing[] =
    "Abwassernetz\r\n"
    "\r\n"
    "Anlage 1: Freispiegel, Auslauf 1 [";

// A copy of the drainage house (it names the neutral PP system as its drainage catalogue); "made"
// when written.
std::string SizedHouse(const fs::path& to) {
  std::error_code error;
  fs::copy_file(kFixtures / "drainage_house.dxf", to, fs::copy_options::overwrite_existing, error);
  return error ? error.message() : std::string("made");
}

}  // namespace

// The drainage house as fixturegen writes it, with the neutral PP catalogue (EN 1451-1, k 1.0 mm)
// the drawing names: the capture listing as worked out by hand, every section sized, status 0. By
// hand (DIN 1986-100, the stack vented by its main vent):
// - single connection pipes by the fixture's DU (EN 12056-2 Table 2 / DIN 1986-100 Table 6):
//   wash basin 0.5 → DN 40, shower 0.6 / bath, sink, washing machine 0.8 → DN 50, WC 6 l → DN 100;
// - the collective connection pipes carry the WC and so stay at DN 100;
// - the house section (Sammelleitung, least slope 0.5 cm/m, h/d 0.7): DN 100, di 104.6 mm,
//   Colebrook-White with ν 1.31e-6 m²/s over the wetted section: 3.708 l/s at h/d 0.7; its 2.0 l/s
//   run at h/d 0.472 (bisection) and v = Q / A = 0.501 m/s;
// - the main vent (a single line, pipe type 1): the larger of its next section's DN (the stack
//   section S3, DN 100) and 40, DN 100, as its stack.
// The results go back into the drawing: the runner reads the saved drawing and finds every pipe's
// DN of the listing; ezdxf finds each waste-water pipe's section record (the vent sections keep
// none) and every pipe's DN in its attribute data (26 pipes: DN 100 the house section's, the
// stack's two, the ten 0.40 m collective connection pipes, the two WC pipes and the vent pipe;
// DN 40 the two basins'; DN 50 the other eight fixtures'). A second run on the saved drawing gives
// the same listings.
TEST(DrainageJob, DrainageHouseSized) {
  const fs::path out = Scratch("house");
  ASSERT_EQ(Runner("drainage " + Quoted(kFixtures / "drainage_house.dxf") + " " + Quoted(out)), 0);
  const std::string listing = Utf16File(out / "Netzliste_Abwasser.txt");
  EXPECT_EQ(WithoutHandles(listing), kHouse) << listing;
  const std::string sizing = Utf16File(out / "Bemessung_Abwasser.txt");
  EXPECT_NE(sizing.find("Verfahren: DIN 1986-100, Gebäudetyp 1\r\n\r\nAnlage 1: Freispiegel, bemessen\r\n"),
            std::string::npos)
      << sizing;
  EXPECT_NE(sizing.find("  Teilstrecke 1: Leitungstyp 4, Medium 17, Lüftungsart 1, DN 100, di 104.6 mm, Länge 3.85 m, "
                        "Gefälle 0.50 cm/m, Qww 1.658, Qtot 2.000 l/s, h/d 0.472, v 0.501 m/s, Qmax 3.708 l/s bei "
                        "h/d 0.70, Bemessung nach Teilfüllung\r\n"),
            std::string::npos)
      << sizing;
  struct Row {
    int section, dn;
    const char* flows;
  };
  const char* basin = "Qww 0.354, Qtot 0.500";
  const char* shower = "Qww 0.387, Qtot 0.600";
  const char* wc = "Qww 0.707, Qtot 2.000";
  const char* du08 = "Qww 0.447, Qtot 0.800";  // bath, kitchen sink, washing machine
  // Section numbers as the capture listing gives them (kHouse).
  // The stack's two sections (the foot below the ground floor's tee, the 3.0 m up to the first
  // floor's tee) are stacks, sized by the table at the WC's DN 100; the main vent takes their DN.
  const std::vector<Row> rows = {{26, 100, "Medium 4, Lüftungsart 1"},
                                 {2, 100, "senkrecht, Qww 1.658"},
                                 {3, 100, "senkrecht, Qww 1.173"},
                                 {4, 100, "Qww 1.173"},
                                 {5, 100, "Qww 1.084"},
                                 {6, 100, "Qww 0.987"},
                                 {7, 100, "Qww 0.880"},
                                 {8, 100, "Qww 0.791"},
                                 {15, 100, "Qww 1.173"},
                                 {16, 100, "Qww 1.084"},
                                 {17, 100, "Qww 0.987"},
                                 {18, 100, "Qww 0.880"},
                                 {19, 100, "Qww 0.791"},
                                 {10, 40, basin},
                                 {21, 40, basin},
                                 {11, 50, shower},
                                 {22, 50, shower},
                                 {9, 100, wc},
                                 {20, 100, wc},
                                 {12, 50, du08},
                                 {13, 50, du08},
                                 {14, 50, du08},
                                 {23, 50, du08},
                                 {24, 50, du08},
                                 {25, 50, du08}};
  // The summary: 25 sections, 2 · (6 + 5) + 3 for the house section and the stack's two; sizes DN 40
  // to DN 100; the house section's 0.5 cm/m up to the connection pipes' 1.0 cm/m; the vent's one
  // flow path, section and two components (outlet and pipe), its main vent, 1.5 m long and high,
  // DN 100.
  const std::string summary = Utf16File(out / "results.txt");
  for (const char* line : {"25 Teilstrecken\r\n", "- Abwasser von DN 40 bis DN 100\r\n",
                           "- Von 0.5 cm/m bis 1.0 cm/m\r\n- Entspricht 1:200 bis 1:100\r\n",
                           "1 Fließwege\r\n1 Teilstrecken\r\n2 Bauteile\r\n", " - Hauptlüftung\r\n",
                           "- Lüftung :      1.5 m\r\n\r\nSumme der Höhendifferenzen:",
                           "- Lüftung :      1.5 m\r\n\r\nMinimale", "- Lüftung  von DN 100 bis DN 100\r\n"})
    EXPECT_NE(summary.find(line), std::string::npos) << line << "\n" << summary;
  for (const Row& r : rows) {
    const std::string head = "  Teilstrecke " + std::to_string(r.section) + ": ";
    const size_t at = sizing.find(head);
    ASSERT_NE(at, std::string::npos) << head << "\n" << sizing;
    const std::string line = sizing.substr(at, sizing.find("\r\n", at) - at);
    EXPECT_NE(line.find(", DN " + std::to_string(r.dn) + ", "), std::string::npos) << line;
    EXPECT_NE(line.find(r.flows), std::string::npos) << line;
  }
  // The stack is vented by its main vent over the roof: no report at all (before, without the
  // vent, both stack sections were reported unvented and the installation check noted no vent).
  EXPECT_EQ(Utf16File(out / "errlog.txt"), "");
  if (HaveEzdxf()) {
    EXPECT_EQ(Markers(out / "drainage_house.dxf"), "errors 0\n");
    const std::string read =
        "import sys, re, collections, ezdxf\n"
        "d = ezdxf.readfile(sys.argv[1])\n"
        "n = collections.Counter()\n"
        "for e in d.modelspace().query('LINE[layer==\\\"EG__S__ROHRE_SW\\\" | layer==\\\"EG__S__ROHRE_SWL\\\"]'):\n"
        "    if e.dxf.layer[-1] != 'L' and not e.has_xdata('VX_AW_TS'): print('no section record', e.dxf.handle)\n"
        "    x = e.get_extension_dict()['VexaroVars']['VX_ATTR_DATA']\n"
        "    m = re.search(r'VX_WW_LEG_DN \\{ value = \\\"([^:\\\"]*)', [t.value for t in x.tags if t.code == 1][0])\n"
        "    n[m.group(1) if m else '-'] += 1\n"
        "print(sorted(n.items(), key=lambda i: int(i[0]) if i[0].isdigit() else 0))\n";
    EXPECT_EQ(Output("/usr/bin/python3 -c \"" + read + "\" " + Quoted(out / "drainage_house.dxf") + " 2>&1"),
              "[('40', 2), ('50', 8), ('100', 16)]\n");
  }
  const fs::path again = Scratch("house-again");
  ASSERT_EQ(Runner("drainage " + Quoted(out / "drainage_house.dxf") + " " + Quoted(again)), 0);
  EXPECT_EQ(Utf16File(again / "Netzliste_Abwasser.txt"), listing);
  EXPECT_EQ(Utf16File(again / "Bemessung_Abwasser.txt"), sizing);
}

// A drawing that holds the drainage data version (an older 16.0, added with ezdxf) holds 17.0
// after the run.
TEST(DrainageJob, VersionMarkRaised) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path work = Scratch("version-work");
  fs::create_directories(work);
  const fs::path drawing = work / "alt.dxf";
  ASSERT_EQ(EditWithEzdxf(kFixtures / "drainage_house.dxf", drawing,
                          "d.rootdict['Vexaro'].add_xrecord('VERSION_12056').reset([(70, 0), (40, 16.0)])\n"),
            "made");
  const fs::path out = Scratch("version");
  ASSERT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out)), 0);
  EXPECT_EQ(Output("/usr/bin/python3 -c \"import sys, ezdxf\n"
                   "v = ezdxf.readfile(sys.argv[1]).rootdict['Vexaro']['VERSION_12056']\n"
                   "print([t.value for t in v.tags if t.code == 40])\n"
                   "\" " +
                   Quoted(out / "alt.dxf") + " 2>&1"),
            "[17.0]\n");
}

// The drainage house sized with the neutral PP system, printed: Bericht_Abwasser.pdf as pdfinfo
// and pdftotext read it, and its text export (UTF-16) read back. By hand:
// - pipe lengths (the sections of the listing): house 3.85; stack 1.00 + 3.00; first floor
//   5 · 0.40 + 0.75 (basin) + 0.45 (WC) + 3 · 0.75; ground floor 5 · 0.40 + 2 · 0.85 + 0.45 + 3 · 0.85:
//   20.75 m of waste-water pipes, the main vent's 1.50 m, 22.25 m in all; the vent sized DN 100
//   (its stack's DN) on a page of its own;
// - the longest flow path from the first floor's basin: 3.85 + 1.00 + 3.00 + 5 · 0.40 + 0.75 = 10.6 m,
//   rising 1.00 + 3.00 = 4.0 m;
// - per section ΣDU of the fixtures upstream and Qww = 0.5 · √ΣDU (K 0.5), Qtot at least the
//   largest DU (the WC's 2.0 wherever a WC is upstream).
TEST(DrainageJob, DrainageHouseReport) {
  if (!HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "poppler-utils are not installed";
  const fs::path work = Scratch("report-work");
  fs::create_directories(work);
  const fs::path drawing = work / "Haus_PP.dxf";
  ASSERT_EQ(SizedHouse(drawing), "made");
  const fs::path out = Scratch("report");
  ASSERT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out)), 0);
  const fs::path pdf = out / "Bericht_Abwasser.pdf";
  // Processing data, results, the vent's sizing and fixtures one page each, the bill by group one,
  // by section three.
  EXPECT_NE(Output("pdfinfo " + Quoted(pdf)).find("Pages:           8\n"), std::string::npos);
  // The text with every run of blanks made one.
  const std::string text =
      std::regex_replace(Output("pdftotext -layout " + Quoted(pdf) + " -"), std::regex("[ ]+"), " ");
  const std::string exported = std::regex_replace(Utf16File(out / "Bericht_Abwasser.txt"), std::regex("[ ]+"), " ");
  for (const std::string* report : {&text, &exported}) {
    const std::string& r = *report;
    for (const char* line : {"Berechnungsverfahren: DIN 1986-100 (2016)", "Abwasser: 20.75 m", "Lüftung: 1.50 m",
                             "Gesamt: 22.25 m", "Abwasser: DN 40 - DN 100", "Lüftung: DN 100 - DN 100",
                             "L26 Hauptlüftung 100", "0.5 cm/m (1:200) - 1.0 cm/m (1:100)",
                             "Anfang: Waschbecken, Handwaschbecken", "Länge: 10.6 m", "Höhenunterschied: 4.0 m",
                             "Schmutzwasser 12 25 51", "Dimensionierung des längsten Fließwegs (Schmutzwasser)"})
      EXPECT_NE(r.find(line), std::string::npos) << line << "\n" << r;
  }
  // The house has no open manhole: no note on ground pipes after one (it had been printed).
  EXPECT_EQ(text.find("nach offenem Schacht"), std::string::npos) << text;
  // The unit row stands under its columns: in the text export each unit ends where its heading
  // ends ([cm/m] under J, [m/s] under v, [l/s] under DU; before, the row sat one column to the right).
  {
    const std::string raw = Utf16File(out / "Bericht_Abwasser.txt");
    const size_t units = raw.find("[cm/m]");
    ASSERT_NE(units, std::string::npos) << raw;
    const size_t unitsStart = raw.rfind('\n', units) + 1;
    const size_t headStart = raw.rfind("\nTS ", unitsStart - 2) + 1;
    const std::string head = raw.substr(headStart, raw.find('\r', headStart) - headStart);
    const std::string unitRow = raw.substr(unitsStart, raw.find('\r', unitsStart) - unitsStart);
    // The column (in characters, not UTF-8 bytes) where the word ends.
    const auto endOf = [](const std::string& line, const std::string& word) {
      const size_t at = line.find(word);
      if (at == std::string::npos) return std::string::npos;
      return static_cast<size_t>(std::count_if(line.begin(),
                                               line.begin() + static_cast<std::ptrdiff_t>(at + word.size()),
                                               [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    };
    EXPECT_EQ(endOf(unitRow, " [cm/m]"), endOf(head, "     J")) << head << "\n" << unitRow;
    EXPECT_EQ(endOf(unitRow, " [m/s]"), endOf(head, "     v")) << head << "\n" << unitRow;
    EXPECT_EQ(endOf(unitRow, " [l/s]"), endOf(head, " DU")) << head << "\n" << unitRow;
  }
  struct Row {
    int section;
    double du, qtot;
    int dn;
    const char* length;
  };
  // Section numbers as the capture listing gives them, and with it the sizing listing (kHouse).
  const std::vector<Row> rows = {{1, 11.0, 2.0, 100, "3.85"}, {2, 11.0, 2.0, 100, "1.00"}, {3, 5.5, 2.0, 100, "3.00"},
                                 {4, 5.5, 2.0, 100, "0.40"},  {5, 4.7, 2.0, 100, "0.40"},  {6, 3.9, 2.0, 100, "0.40"},
                                 {7, 3.1, 2.0, 100, "0.40"},  {8, 2.5, 2.0, 100, "0.40"},  {10, 0.5, 0.5, 40, "0.75"},
                                 {9, 2.0, 2.0, 100, "0.45"},  {11, 0.6, 0.6, 50, "0.75"},  {12, 0.8, 0.8, 50, "0.75"},
                                 {15, 5.5, 2.0, 100, "0.40"}, {19, 2.5, 2.0, 100, "0.40"}, {21, 0.5, 0.5, 40, "0.85"},
                                 {22, 0.6, 0.6, 50, "0.85"},  {20, 2.0, 2.0, 100, "0.45"}, {25, 0.8, 0.8, 50, "0.85"}};
  // The rows of all sections follow their heading; each begins with S and its number.
  const std::string all = text.substr(text.find("Alle Teilstrecken"));
  for (const Row& r : rows) {
    char flows[96];
    std::snprintf(flows, sizeof flows, " %.1f %.1f %.1f", r.du, 0.5 * std::sqrt(r.du), r.qtot);
    const std::regex row("\nS" + std::to_string(r.section) + " [^\n]*" +
                         std::regex_replace(flows, std::regex("\\."), "\\.") + "[^\n]* " + std::to_string(r.dn) + " " +
                         std::regex_replace(r.length, std::regex("\\."), "\\.") + "\n");
    EXPECT_TRUE(std::regex_search(all, row)) << "S" << r.section << flows << r.dn << " " << r.length << "\n" << all;
  }
  // The drainage fixtures: the flow paths' starts with their DU and DN.
  for (const char* line : {"\n 2 Waschbecken, Handwaschbecken 0.5 40\n", "\n 1 WC mit 6-l-Spülkasten 2.0 100\n",
                           "\n 3 Dusche ohne Stöpsel 0.6 50\n", "\n 12 Waschmaschine bis 6 kg 0.8 50\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  // The text export is UTF-16 with its byte-order mark and the plain column headings.
  EXPECT_EQ(Output("head -c 2 " + Quoted(out / "Bericht_Abwasser.txt") + " | od -An -tx1"), " ff fe\n");
  EXPECT_NE(exported.find(" DU Qww Qp Qc Qtot "), std::string::npos) << exported;
  EXPECT_EQ(exported.find("<sub>"), std::string::npos);

  // A report that cannot be written fails the run and leaves the earlier files as they were.
  const std::string before = Output("cd " + Quoted(out) + " && md5sum Bericht_Abwasser.pdf Bericht_Abwasser.txt");
  for (const char* file : {"Bericht_Abwasser.pdf", "Bericht_Abwasser.txt"}) {
    const std::string errors =
        Output("LD_PRELOAD='" VXBATCH_FAILWRITE
               "' ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0 "
               "VXFAIL_FILE=" +
               std::string(file) + " VXFAIL_AT=write VXFAIL_ERRNO=28 " +
               RunnerCommand("drainage " + Quoted(drawing) + " " + Quoted(out)) + " 2>&1 >/dev/null; echo \"exit $?\"");
    EXPECT_NE(errors.find("the drainage report was not written"), std::string::npos) << file << "\n" << errors;
    EXPECT_NE(errors.find("No space left on device"), std::string::npos) << file << "\n" << errors;
    EXPECT_NE(errors.find("exit 1"), std::string::npos) << file << "\n" << errors;
    EXPECT_EQ(Output("cd " + Quoted(out) + " && md5sum Bericht_Abwasser.pdf Bericht_Abwasser.txt"), before) << file;
    EXPECT_EQ(Output("ls -a " + Quoted(out) + " | grep '~' "), "") << file;
  }
}

// The bill of the drainage house after the material step: the spreadsheet, the ASD, GAEB 90 and UGS
// files read back on their own. By hand: two flats, each with one basin, washing machine, sink,
// bath, shower and WC (2 pieces of each); the pipes' metres the drawn length of the lines on the
// waste-water and vent pipe layers as ezdxf measures it (20.75 m and the main vent's 1.50 m:
// 22.25 m, as the report's statistics say; DN 100 12.75 + 1.50 = 14.25 m); every numbered article
// of the spreadsheet in the ASD under its catalogue and in the UGS file with the same quantity
// (thousandths); GAEB records 21 as many as the spreadsheet's rows, the end record 99.
// The rows: the six fixtures, the pipes of DN 100, 40 and 50 (each size its own line, named by
// its socket and spigot ends where it has no short text), the vent outlet, tee, elbow and lip
// seal, and the transitions 110 - 50 and 110 - 40 (15; the house connection's end of the pipe's
// size needs none). The numbered articles: 12 tees (the stack's two, five on each floor's branch),
// 1 elbow (the stack's foot; its top is a tee now), and a lip seal for each socket end of 110:
// one on each of the 16 DN 100 pipes, two on each tee, one on the elbow, 16 + 24 + 1 = 41.
// The report prints the bill by group and every section of the listing by section.
TEST(DrainageJob, DrainageHouseBill) {
  if (!HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  const fs::path out = Scratch("bill");
  ASSERT_EQ(Runner("drainage " + Quoted(kFixtures / "drainage_house.dxf") + " " + Quoted(out)), 0);
  const fs::path check = out.parent_path() / "drainage-bill-check.py";
  std::ofstream(check) << R"(import sys, math, ezdxf, openpyxl
out, drawing = sys.argv[1], sys.argv[2]
d = ezdxf.readfile(drawing)
drawn = sum(math.dist(e.dxf.start, e.dxf.end) for e in d.modelspace().query('LINE')
            if e.dxf.layer in ('EG__S__ROHRE_SW', 'EG__S__ROHRE_SWL')) / 1000.0
rows = list(openpyxl.load_workbook(out + '/Stueckliste_Abwasser.xlsx').active.iter_rows(min_row=2, values_only=True))
metres = sum(r[1] for r in rows if r[2] == 'm')
numbered = {r[4]: r[1] for r in rows if r[4]}
print('drawn %.2f xlsx %.2f rows %d' % (drawn, metres, len(rows)))
print('DN 100', [r[1] for r in rows if r[3] == 'PP-Abflussrohr DN 100'], sorted(numbered.items()),
      [r[1] for r in rows if r[3] == 'Lüftung über Dach'])
print('fixtures', sorted(set((r[1], r[2]) for r in rows[:6])), [r[3].split(chr(10))[0] for r in rows[:6]])
t = open(out + '/Stueckliste_Abwasser.asd', encoding='utf-8-sig').read()
t = t[t.index('[LOS]'):].splitlines()
titles = [l[5:] for l, p in zip(t[1:], t) if p == '[TITEL]']
pos = [l.split(':') for l in t if l.startswith(':')]
print('asd', t[1], t[3], titles, len(pos), '%.2f' % sum(float(p[1]) for p in pos if p[-1] == 'm'),
      all(numbered.get(p[3]) == float(p[1]) and p[2] == 'Normrohre Abwasser' for p in pos if p[3]))
g = open(out + '/Stueckliste_Abwasser.d81', encoding='cp437').read().splitlines()
q = [(l[2:6], int(l[23:34]) / 1000, l[34:38].strip()) for l in g if l[:2] == '21']
print('d81', [l[2:72].strip() for l in g if l[:2] == '12'], len(q), '%.2f' % sum(x[1] for x in q if x[2] == 'm'),
      sorted(set(x[0] for x in q)), g[-1][:2])
u = open(out + '/Stueckliste_Abwasser.ugs', encoding='latin-1').read().splitlines()
print('ugs', u[0][:2], u[0][9:], sorted((l[6:23].strip(), int(l[23:31]) / 1000) for l in u[1:] if l) ==
      sorted(numbered.items()), len([l for l in u[1:] if l]))
)";
  EXPECT_EQ(Output("/usr/bin/python3 " + Quoted(check) + " " + Quoted(out) + " " +
                   Quoted(kFixtures / "drainage_house.dxf") + " 2>&1"),
            "drawn 22.25 xlsx 22.25 rows 15\n"
            "DN 100 [14.25] [('NAW-A45-100', 12), ('NAW-B87-100', 1), ('NAW-LR100', 41)] [1]\n"
            "fixtures [(2, 'Stck')] ['Waschbecken, Handwaschbecken', 'Waschmaschine bis 6 kg', 'Küchenspüle', "
            "'Badewanne', 'Dusche ohne Stöpsel', 'WC mit 6-l-Spülkasten']\n"
            "asd Name:Abwasser Name:Abwasser ['Entwässerungsgegenstände', 'Rohrleitungen und Formteile'] 16 22.25 "
            "True\n"
            "d81 ['Entwässerungsgegenstände', 'Rohrleitungen und Formteile'] 15 22.25 ['0001', '0002'] 99\n"
            "ugs V  Artikel aus Rodevuzeberechnung True 3\n");
  if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "poppler-utils are not installed";
  const std::string text = Output("pdftotext -layout " + Quoted(out / "Bericht_Abwasser.pdf") + " -");
  for (const char* part :
       {"Stückliste", "Entwässerungs-Gegenstände", "Rohrleitungen und Formteile", "Abzweig 45° DN 100/100"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  for (int section = 1; section <= 26; ++section)
    EXPECT_NE(text.find("Teilstrecke Nr. " + std::to_string(section) + "\n"), std::string::npos) << section;
}

// A malformed and a missing layout: the run fails naming both with the engine's reason, and no
// report is written.
TEST(DrainageJob, ReportWithoutItsLayouts) {
  if (!HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  const fs::path work = Scratch("layouts-work");
  fs::create_directories(work);
  const fs::path drawing = work / "Haus_PP.dxf";
  ASSERT_EQ(SizedHouse(drawing), "made");
  const fs::path root = work / "root";
  fs::copy(VXBATCH_INSTALL_ROOT, root, fs::copy_options::recursive);
  const fs::path layouts = root / "drainnet" / "PrintLayouts";
  {
    std::ofstream broken(layouts / "AW_Berechnung.prx", std::ios::trunc);
    broken << "#LINES 66\n#EACH A\n{TS}\n";  // the block is never closed
  }
  fs::remove(layouts / "TXT_AW_Entwaesserung.prx");
  const fs::path out = Scratch("layouts");
  const std::string said = Output("VX_INSTALL_ROOT=" + Quoted(root) + " '" VXBATCH_EXE "' drainage " + Quoted(drawing) +
                                  " " + Quoted(out) + " 2>&1; echo \"exit $?\"");
  EXPECT_NE(said.find("exit 1"), std::string::npos) << said;
  EXPECT_NE(said.find("Drucklayout nicht verwendbar"), std::string::npos) << said;
  EXPECT_NE(said.find("AW_Berechnung.prx"), std::string::npos) << said;
  EXPECT_NE(said.find("TXT_AW_Entwaesserung.prx"), std::string::npos) << said;
  EXPECT_NE(said.find("the drainage report was not written"), std::string::npos) << said;
  EXPECT_FALSE(fs::exists(out / "Bericht_Abwasser.pdf"));
  EXPECT_FALSE(fs::exists(out / "Bericht_Abwasser.txt"));
}

// The benchmark's building at two stacks of two storeys: four flats on the Grundleitung, which
// gathers ΣDU 4 · 5.5 = 22 at the house connection, Qww = 0.5 · √22 = 2.345 l/s above the WC's 2.0;
// each stack's foot 11.0 and 1.658 l/s (Qtot 2.0). Each stack goes on as the main vent over the
// roof (ventilation kind 1), so nothing is reported (before, the stacks ended in a bend, unvented,
// with an error at each). The drawing names the neutral catalogue: sized.
// At eight stacks of ten storeys the stacks are in two groups with a house connection each: a
// Grundleitung DN 150 at 0.5 % carries 10.087 l/s at h/d 0.7, so seven stacks, ΣDU 7 · 10 · 5.5 =
// 385, Qww = 0.5 · √385 = 9.811 l/s, and one, ΣDU 55, 3.708 l/s (before, one Grundleitung took all
// eight stacks, ΣDU 440, 10.488 l/s, and could not be sized: exit 3).
TEST(DrainageJob, BuildingOfFourFlats) {
  const fs::path work = Scratch("building-work");
  fs::create_directories(work);
  const fs::path drawing = work / "Gebaeude.dxf";
  ASSERT_EQ(std::system(("'" + std::string(FIXTUREGEN) + "' --drainage-building 2 2 " + Quoted(drawing)).c_str()), 0);
  const fs::path out = Scratch("building");
  ASSERT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out)), 0);
  const std::string listing = WithoutHandles(Utf16File(out / "Netzliste_Abwasser.txt"));
  EXPECT_NE(listing.find("  Teilstrecke 1: Medium 17, Leitungstyp 4, Lüftungsart 1, Länge 3.85 m, Höhe +0.00 m, DN 0, "
                         "DU 22.00, DUmax 2.00, Qww 2.345, Qtot 2.345, Qr 0.000, Qp 0.000 l/s\r\n"
                         "    1 Übergabe an den Kanal (100.000, 0.000, -1000.000): 2\r\n"),
            std::string::npos)
      << listing;
  // Each stack's foot, from the foot bend to the ground floor's tee, is a stack section of its own.
  const std::string foot =
      "Leitungstyp 3, Lüftungsart 1, Länge 1.00 m, Höhe +1.00 m, DN 0, DU 11.00, DUmax 2.00, "
      "Qww 1.658, Qtot 2.000";
  size_t feet = 0;
  for (size_t at = listing.find(foot); at != std::string::npos; at = listing.find(foot, at + 1)) ++feet;
  EXPECT_EQ(feet, 2u) << listing;
  EXPECT_EQ(Utf16File(out / "errlog.txt"), "");

  const fs::path large = work / "Gebaeude8.dxf";
  ASSERT_EQ(std::system(("'" + std::string(FIXTUREGEN) + "' --drainage-building 8 10 " + Quoted(large)).c_str()), 0);
  const fs::path out8 = Scratch("building8");
  ASSERT_EQ(Runner("drainage " + Quoted(large) + " " + Quoted(out8)), 0);
  const std::string listing8 = WithoutHandles(Utf16File(out8 / "Netzliste_Abwasser.txt"));
  for (const char* line : {"Leitungstyp 4, Lüftungsart 1, Länge 3.85 m, Höhe +0.00 m, DN 0, DU 385.00, DUmax 2.00, "
                           "Qww 9.811, Qtot 9.811,",
                           "Leitungstyp 4, Lüftungsart 1, Länge 3.85 m, Höhe +0.00 m, DN 0, DU 55.00, DUmax 2.00, "
                           "Qww 3.708, Qtot 3.708,"})
    EXPECT_NE(listing8.find(line), std::string::npos) << line << "\n" << listing8.substr(0, 4000);
  EXPECT_EQ(listing8.find("DU 440.00"), std::string::npos);
}

TEST(DrainageJob, DrawingMadeWithEzdxf) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path work = Scratch("own-work");
  fs::create_directories(work);
  const fs::path drawing = work / "Haus_Abwasser.dxf";
  ASSERT_EQ(MakeDrawing(drawing, true), "made");
  const fs::path out = Scratch("own");
  ASSERT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out)), 3);  // no drainage catalogue: not sized
  const std::string listing = Utf16File(out / "Netzliste_Abwasser.txt");
  EXPECT_EQ(listing.rfind(kListing, 0), 0u) << listing;
  for (const char* line :
       {"  Fließweg 1: Anfang 5 [", "  Fließweg 2: Anfang 7 [",
        "  Teilstrecke 1: Medium 17, Leitungstyp 2, Lüftungsart 0, Länge 3.00 m, Höhe +0.00 m, DN 0, DU 2.50, "
        "DUmax 2.00, Qww 0.791, Qtot 2.000,",
        "  Teilstrecke 2: Medium 17, Leitungstyp 1, Lüftungsart 0, Länge 3.00 m, Höhe +0.00 m, DN 0, DU 2.00, "
        "DUmax 2.00, Qww 0.707, Qtot 2.000,",
        "  Teilstrecke 3: Medium 17, Leitungstyp 1, Lüftungsart 0, Länge 2.00 m, Höhe +2.00 m, DN 0, DU 0.50, "
        "DUmax 0.50, Qww 0.354, Qtot 0.500,",
        " Übergabe an den Kanal (0.000, 0.000, 0.000): 2\r\n", " Rohr (1500.000, 0.000, 0.000): 1 3\r\n",
        " WC mit 6-l-Spülkasten (6200.000, 0.000, 0.000): 4\r\n",
        " Waschbecken, Handwaschbecken (3100.000, 2100.000, 0.000): 6\r\n"})
    EXPECT_NE(listing.find(line), std::string::npos) << line << "\n" << listing;
  EXPECT_NE(listing.find("], Teilstrecken 1, 2\r\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("], Teilstrecken 1, 3\r\n"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("Teilstrecke 4"), std::string::npos) << listing;
  // The capture reports nothing; the sizing finds no pipe system in the drawing's catalogue.
  const std::string errors = Utf16File(out / "errlog.txt");
  EXPECT_EQ(
      errors.rfind("Teilstrecke: Fehlerhafte Dimensionierung:\nDimensionierung der Teilstrecke Nr.2 nicht möglich.", 0),
      0u)
      << errors;
  EXPECT_NE(errors.find(kNoVentilation), std::string::npos) << errors;

  // The saved drawing captured again gives the same listing.
  const fs::path again = Scratch("again");
  ASSERT_EQ(Runner("drainage " + Quoted(out / "Haus_Abwasser.dxf") + " " + Quoted(again)), 3);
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

// Technical-data files that cannot be read (empty, binary, cut inside a record) are named with
// their reason on standard error and in errlog.txt, as errors: the run ends with exit 3.
TEST(DrainageJob, TechnicalDataThatCannotBeReadIsNamed) {
  const fs::path root = Scratch("tec-root");
  fs::copy(VXBATCH_INSTALL_ROOT, root, fs::copy_options::recursive);
  const fs::path support = root / "Support" / "drainnet";
  ASSERT_TRUE(fs::exists(support / "EN12056.tec"));
  std::ofstream(support / "EN12056.tec", std::ios::binary | std::ios::trunc);
  std::ofstream(support / "Sanitaer.tec", std::ios::binary | std::ios::trunc)
      << std::string("AutoCAD Binary DXF\r\n\x1a\0\0\x01\x02", 25);
  std::ofstream(support / "Halb.tec", std::ios::binary) << "#NUM 900\r\n#BEZ Abgeschnitten\r\n#BLK X";
  const fs::path out = Scratch("tec");
  const std::string errors =
      Output("VX_INSTALL_ROOT=" + Quoted(root) + " '" + std::string(VXBATCH_EXE) + "' drainage " +
             Quoted(kFixtures / "drainage_house.dxf") + " " + Quoted(out) + " 2>&1 >/dev/null; echo \"exit $?\"");
  const std::string errlog = Utf16File(out / "errlog.txt");
  const char* named[] = {
      "Error in tecFile: Support\\drainnet\\EN12056.tec; die Datei ist leer oder kann nicht gelesen werden",
      "Error in tecFile: Support\\drainnet\\Sanitaer.tec; keine Zeile mit einem Kennzeichen (#NUM ... #END): keine "
      "Textdatei mit technischen Daten",
      "Error in tecFile: Support\\drainnet\\Halb.tec; #NUM 900, die Datei endet im Datensatz (kein #END)",
  };
  for (const char* text : named) {
    EXPECT_NE(errors.find(text), std::string::npos) << errors;
    EXPECT_NE(errlog.find(std::string("Technische Daten: ") + text), std::string::npos) << errlog;
  }
  EXPECT_NE(errors.find("exit 3"), std::string::npos) << errors;
  fs::remove_all(root);
}

// A drawing that names a catalogue the installation does not have: the catalogue is named with
// its drawing variable in errlog.txt, as an error (exit 3).
TEST(DrainageJob, UnknownCatalogueIsNamed) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path work = Scratch("catalogue-work");
  fs::create_directories(work);
  const fs::path drawing = work / "Katalog.dxf";
  ASSERT_EQ(EditWithEzdxf(kFixtures / "drainage_house.dxf", drawing,
                          "v = d.rootdict.get('Vexaro')\n"
                          "del v['HERSTELLER_KATALOG1986']\n"
                          "v.add_xrecord('HERSTELLER_KATALOG1986').reset([(70, 0), (1, 'GIBTESNICHT')])\n"),
            "made");
  const fs::path out = Scratch("catalogue");
  EXPECT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out)), 3);
  const std::string errlog = Utf16File(out / "errlog.txt");
  EXPECT_NE(errlog.find("Hersteller: Katalog \"GIBTESNICHT\" (Zeichnungsvariable \"HERSTELLER_KATALOG1986\") kann "
                        "nicht geöffnet werden: Materialdatenbank nicht gefunden: \"GIBTESNICHT\""),
            std::string::npos)
      << errlog;
}

// A rain value of the drawing that cannot be read (the site line, a rain key) is named with its
// drawing variable in errlog.txt, as an error (exit 3); before, it was logged only and the run
// went on with the rain values as they were.
TEST(DrainageJob, RefusedRainValueIsAnError) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const struct {
    const char* name;
    const char* records;  // ezdxf lines adding the drawing variables
    const char* named;    // in errlog.txt
  } cases[] = {
      {"Ort", "v.add_xrecord('AW_BAUORT').reset([(70, 0), (1, 'Ort;abc')])\n",
       "Regenspende: Zeichnungsvariable AW_BAUORT: Ort: r5_5 = \"abc\" refused (not a number)"},
      {"Schluessel",
       "v.add_xrecord('AW_BAUORT').reset([(70, 0), (1, 'Ort;200;500;150;300;0;0;100;200')])\n"
       "v.add_xrecord('AW_REGEN').reset([(70, 0), (1, 'viel')])\n",
       "Regenspende: Zeichnungsvariable AW_REGEN = \"viel\" refused (not a number)"},
  };
  for (const auto& c : cases) {
    const fs::path work = Scratch(std::string("rain-work-") + c.name);
    fs::create_directories(work);
    const fs::path drawing = work / (std::string(c.name) + ".dxf");
    ASSERT_EQ(EditWithEzdxf(kFixtures / "drainage_house.dxf", drawing,
                            std::string("v = d.rootdict.get('Vexaro')\n") + c.records),
              "made")
        << c.name;
    const fs::path out = Scratch(std::string("rain-") + c.name);
    EXPECT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out)), 3) << c.name;
    const std::string errlog = Utf16File(out / "errlog.txt");
    EXPECT_NE(errlog.find(c.named), std::string::npos) << c.name << "\n" << errlog;
  }
}

// A drainage setting of the drawing outside what it takes (`AW_GEFIGNOR` is a switch, 0 or 1; a
// text under a number) keeps its default, as the module does, and ends the batch run with errors,
// named on standard error; before, it was only logged and the run ended with 0.
TEST(DrainageJob, RefusedDrawingSettingEndsTheRunWithErrors) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const struct {
    const char* name;
    const char* value;  // the record's value group
    const char* named;  // on standard error
  } cases[] = {
      {"seven", "(90, 7)", "vxbatch: error: Zeichnungsvariable \"AW_GEFIGNOR\" ungültig (7), Vorgabe 1 bleibt"},
      {"text", "(1, 'abc')", "vxbatch: error: Zeichnungsvariable \"AW_GEFIGNOR\" ungültig (\"abc\"), Vorgabe 1 bleibt"},
  };
  for (const auto& c : cases) {
    const fs::path work = Scratch(std::string("setting-work-") + c.name);
    fs::create_directories(work);
    const fs::path drawing = work / (std::string(c.name) + ".dxf");
    ASSERT_EQ(EditWithEzdxf(kFixtures / "drainage_house.dxf", drawing,
                            std::string("d.rootdict.get('Vexaro').add_xrecord('AW_GEFIGNOR').reset([(70, 0), ") +
                                c.value + "])\n"),
              "made")
        << c.name;
    const std::string errors =
        RunnerErrors("drainage " + Quoted(drawing) + " " + Quoted(Scratch(std::string("setting-") + c.name)));
    EXPECT_NE(errors.find(c.named), std::string::npos) << c.name << "\n" << errors;
    EXPECT_NE(errors.find("exit 3\n"), std::string::npos) << c.name << "\n" << errors;
  }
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

namespace {

// The full-bore friction gradient (Pa/m) worked apart: Colebrook-White from λ 0.02 to its fixed
// point, ρ 1000, ν 1.14e-6 m²/s, k 0.15 mm (the defaults of the method BS 8490 / EN 12056).
double HandGradient(double flowLs, double diMm) {
  const double d = diMm / 1000.0;
  const double v = flowLs / 1000.0 / (M_PI / 4.0 * d * d);
  const double re = v * d / 1.14e-6;
  double lambda = 0.02;
  for (int i = 0; i < 100; ++i)
    lambda = std::pow(-2.0 * std::log10(2.51 / (re * std::sqrt(lambda)) + 0.00015 / d / 3.71), -2.0);
  return lambda / d * 1000.0 * v * v / 2.0;
}

// A number after `key` in the line of the listing that starts with `head`; NaN without it.
double ListedValue(const std::string& listing, const std::string& head, const std::string& key) {
  const size_t line = listing.find(head);
  if (line == std::string::npos) return NAN;
  const size_t end = listing.find("\r\n", line);
  const size_t at = listing.find(key, line);
  if (at == std::string::npos || at > end) return NAN;
  return std::atof(listing.c_str() + at + key.size());
}

}  // namespace

// The siphonic test roof (netmodules/drainnet/tests/siphonic_roof.py): one drain of 4.0 l/s at
// 6.0 m above the transition to partial filling, 1.5 m connection pipe, 6.0 m downpipe, 3.0 m
// collector, the neutral PP catalogue, method BS 8490 / EN 12056. By hand: A = 1000 · 9.81 · 6.0
// = 58,860 Pa; the connection pipe DN 40 (di 36.4 mm): v = 0.004 / (π/4 · 0.0364²) = 3.844 m/s;
// downpipe and collector DN 50 (di 46.4 mm): 2.366 m/s; each section's friction by Colebrook-White
// (R · L) and its local loss Σζ · ρv²/2 within 0.5 % (about 42,610 Pa in all); the residual
// A − losses in mbar. The
// siphonic installation counts as sized (status 0, "Druckentwässerung, bemessen"), its pipes'
// sizes are read back from the saved drawing by ezdxf, and a second run on the saved drawing
// lists the same. The gravity pipe behind the transition carries the drain's 4.0 l/s at the
// rain-water least slope 0.5 cm/m: DN 100 (di 104.6 mm) takes 3.71 l/s at h/d 0.7, DN 125 (di
// 118.8 mm) 5.21 l/s, so DN 125 (it was sized for 0 l/s at DN 100).
TEST(DrainageJob, SiphonicRoofSized) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path work = Scratch("siphonic-work");
  fs::create_directories(work);
  const fs::path drawing = work / "Dach_Druck.dxf";
  const fs::path script = kFixtures / ".." / ".." / "netmodules" / "drainnet" / "tests" / "siphonic_roof.py";
  ASSERT_EQ(Output("/usr/bin/python3 " + Quoted(script) + " " + Quoted(drawing) + " 2>&1"), "made");
  const fs::path out = Scratch("siphonic");
  ASSERT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out)), 0);
  const std::string listing = Utf16File(out / "Druckentwaesserung.txt");
  EXPECT_NE(listing.find("A 58860 Pa"), std::string::npos) << listing;
  EXPECT_NE(listing.find("Ablauf: Qsoll 4.000 l/s, Qist 4.000 l/s"), std::string::npos) << listing;
  EXPECT_NE(listing.find(", ungünstigster Fließweg\r\n"), std::string::npos) << listing;
  // The fill time: the downpipe and the collector hold π/4 · 0.0464² · 9.0 m = 15.2 l; the start-up
  // flow is 0, for the connection pipe ends at the drain's height (h = 0): no fill time (it had
  // been printed as 0 s).
  EXPECT_NE(listing.find("Füllzeit: 1.2 * 15.2 l / 0.0 l/s: nicht bestimmbar (keine Anlaufvolumenströme)\r\n"),
            std::string::npos)
      << listing;
  struct Row {
    const char* head;
    int dn;
    double di, length, zeta;
  };
  // The drain's own section at its DN 50 connection (di 50 mm, ζ 0.8 of BS_8490); the connection
  // pipe with the top bend (0.8) and its size changes, the reduction from the drain's DN 50 and the
  // widening into the DN 50 downpipe (0.3 each): 1.4; the downpipe; the collector with the foot
  // bend (0.8) and the transition (1.5).
  double losses = 0.0;
  for (const Row& r : {Row{"  TS 5: ", 50, 50.0, 0.0, 0.8}, Row{"  TS 4: ", 40, 36.4, 1.5, 1.4},
                       Row{"  TS 3: ", 50, 46.4, 6.0, 0.0}, Row{"  TS 2: ", 50, 46.4, 3.0, 2.3}}) {
    SCOPED_TRACE(r.head);
    const double v = 0.004 / (M_PI / 4.0 * r.di * r.di * 1e-6);
    const double dynamic = 1000.0 * v * v / 2.0;
    const double friction = HandGradient(4.0, r.di) * r.length;
    EXPECT_EQ(ListedValue(listing, r.head, "DN "), r.dn) << listing;
    EXPECT_NEAR(ListedValue(listing, r.head, "di "), r.di, 0.05);
    EXPECT_NEAR(ListedValue(listing, r.head, "v "), v, 0.001);
    EXPECT_NEAR(ListedValue(listing, r.head, "zeta "), r.zeta, 0.005);
    EXPECT_NEAR(ListedValue(listing, r.head, "Reibung "), friction, friction * 0.005 + 0.5);
    EXPECT_NEAR(ListedValue(listing, r.head, "Einzel "), r.zeta * dynamic, r.zeta * dynamic * 0.005 + 0.5);
    EXPECT_NEAR(ListedValue(listing, r.head, "Gesamt "), friction + r.zeta * dynamic,
                (friction + r.zeta * dynamic) * 0.005 + 0.5);
    if (r.length > 0.0) {
      EXPECT_NEAR(ListedValue(listing, r.head, "R "), HandGradient(4.0, r.di), HandGradient(4.0, r.di) * 0.005);
    }
    losses += friction + r.zeta * dynamic;
  }
  EXPECT_NEAR(ListedValue(listing, "Fließweg ", "Verluste "), losses, losses * 0.005);
  EXPECT_NEAR(ListedValue(listing, "Fließweg ", "Restdruck "), (58860.0 - losses) * 0.01, losses * 0.005 * 0.01);
  const std::string sizing = Utf16File(out / "Bemessung_Abwasser.txt");
  EXPECT_NE(sizing.find("Anlage 2: Druckentwässerung, bemessen\r\n"), std::string::npos) << sizing;
  // The siphonic summary in results.txt, and the worst flow path in the report read by pdftotext:
  // its residual pressure as worked above, in mbar.
  const std::string results = Utf16File(out / "results.txt");
  EXPECT_NE(results.find("Das Druckentwässerungssystem enthält:\r\n"), std::string::npos) << results;
  EXPECT_NE(results.find("- von DN 40 bis DN 50\r\n"), std::string::npos) << results;
  std::string report = Output("pdftotext -layout " + Quoted(out / "Bericht_Abwasser.pdf") + " - 2>&1");
  // Long page headings wrap: one line of the whole text.
  std::replace(report.begin(), report.end(), '\n', ' ');
  for (const char* title : {"Ungünstigste(r) Fließweg(e)", "Übersicht Teilstrecken", "Anlaufbedingung"})
    EXPECT_NE(report.find(title), std::string::npos) << title << "\n" << report;
  const size_t rest = report.find("Restdruck: ");
  ASSERT_NE(rest, std::string::npos) << report;
  EXPECT_NEAR(std::atof(report.c_str() + rest + 11), (58860.0 - losses) * 0.01, 0.05 + losses * 0.005 * 0.01);
  const std::string read =
      "import sys, re, collections, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "n = collections.Counter()\n"
      "for e in d.modelspace().query('LINE[layer==\\\"EG__S__ROHRE_SW\\\"]'):\n"
      "    x = e.get_extension_dict()['VexaroVars']['VX_ATTR_DATA']\n"
      "    m = re.search(r'VX_WW_LEG_DN \\{ value = \\\"([^:\\\"]*)', [t.value for t in x.tags if t.code == 1][0])\n"
      "    n[m.group(1) if m else '-'] += 1\n"
      "print(sorted(n.items(), key=lambda i: int(i[0]) if i[0].isdigit() else 0))\n";
  EXPECT_EQ(Output("/usr/bin/python3 -c \"" + read + "\" " + Quoted(out / "Dach_Druck.dxf") + " 2>&1"),
            "[('40', 1), ('50', 2), ('125', 1)]\n");
  const fs::path again = Scratch("siphonic-again");
  ASSERT_EQ(Runner("drainage " + Quoted(out / "Dach_Druck.dxf") + " " + Quoted(again)), 0);
  EXPECT_EQ(Utf16File(again / "Druckentwaesserung.txt"), listing);
}

namespace {

// The pipes of each section by their handles: in the capture listing the component lines
// "    9 [5B] Rohr (…" below "  Teilstrecke N:", in the sizing listing "    Rohr 5B: DN …".
std::map<int, std::vector<std::string>> PipesBySection(const std::string& listing, const std::regex& pipe) {
  std::map<int, std::vector<std::string>> out;
  const std::regex head("^  Teilstrecke ([0-9]+):");
  int section = 0;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_search(line, m, head)) {
      section = std::stoi(m[1]);
      out[section];
    } else if (section && std::regex_search(line, m, pipe)) {
      out[section].push_back(m[1]);
    } else if (line.rfind("    ", 0) != 0) {
      section = 0;
    }
  }
  return out;
}

}  // namespace

// The siphonic test roof with a gravity roof drain of its own beside it (120 m², C 0.8; 3.0 m of
// downpipe, a foot bend and 3.0 m of pipe at 1 % to a second house connection): the capture
// listing, the sizing listing and the siphonic listing give every section and flow path the same
// number. By hand: the gravity parts of the flow paths come first, so the installations are the
// roof's gravity pipe behind the transition (1), the gravity drain (2), the siphonic part (3);
// numbered installation by installation, each flow path from its outlet: flow path 1 with
// section 1 (the 1.0 m gravity pipe), flow path 2 with 2 (the 3.0 m sloped pipe) and 3 (the
// downpipe), flow path 3 with 4 (the 3.0 m collector), 5 (the 6.0 m downpipe), 6 (the 1.5 m
// connection pipe) and 7 (the drain's own section). Before, the capture listing numbered the
// siphonic sections 1 to 4 and the gravity ones after them.
TEST(DrainageJob, SiphonicRoofBesideGravityOneNumbering) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path work = Scratch("numbering-work");
  fs::create_directories(work);
  const fs::path drawing = work / "Dach_Druck.dxf";
  const fs::path script = kFixtures / ".." / ".." / "netmodules" / "drainnet" / "tests" / "siphonic_roof.py";
  ASSERT_EQ(Output("/usr/bin/python3 " + Quoted(script) + " " + Quoted(drawing) + " 2>&1"), "made");
  const std::string gravity =
      "import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "msp = d.modelspace()\n"
      "b = d.blocks.new('AW_DACHABLAUF')\n"
      "b.add_circle((0, 0), 50)\n"
      "b.add_attdef('P1', (0, 0, 0), dxfattribs={'invisible': 1})\n"
      "S, R = 'EG__S__SYMBOLE_SW', 'EG__S__ROHRE_SW'\n"
      "ref = msp.add_blockref('AW_DACHABLAUF', (0, 30000, 3000), dxfattribs={'layer': S})\n"
      "ref.add_auto_attribs({})\n"
      "ref.add_attrib('VX_WW_RAIN_AREA', '120', (0, 30100))\n"
      "ref.add_attrib('VX_WW_RAIN_COEFFICIENT', '0.8', (0, 30200))\n"
      "msp.add_blockref('AW_BOGEN87', (0, 30000, 0), dxfattribs={'layer': S, 'rotation': 180, 'zscale': -1})"
      ".add_auto_attribs({})\n"
      "msp.add_blockref('AW_HAUSANSCHLUSS', (3000, 30000, -30), dxfattribs={'layer': S}).add_auto_attribs({})\n"
      "msp.add_line((0, 30000, 3000), (0, 30000, 1), dxfattribs={'layer': R})\n"
      "msp.add_line((1, 30000, 0), (3000, 30000, -30), dxfattribs={'layer': R})\n"
      "d.saveas(sys.argv[1])\n"
      "print('made', end='')\n";
  ASSERT_EQ(Output("/usr/bin/python3 -c \"" + gravity + "\" " + Quoted(drawing) + " 2>&1"), "made");
  const fs::path out = Scratch("numbering");
  Runner("drainage " + Quoted(drawing) + " " + Quoted(out));
  const std::string captured = Utf16File(out / "Netzliste_Abwasser.txt");
  const std::string sizing = Utf16File(out / "Bemessung_Abwasser.txt");
  const std::string siphonic = Utf16File(out / "Druckentwaesserung.txt");
  for (const char* line :
       {"Anlage 1: Freispiegel, Auslauf ", "Anlage 2: Freispiegel, Auslauf ", "Anlage 3: Druckentwässerung, Auslauf "})
    EXPECT_NE(captured.find(line), std::string::npos) << line << "\n" << captured;
  for (const std::regex& path :
       {std::regex("\r\nAnlage 1: [^\r]*\r\n  Fließweg 1: [^\r]*, Teilstrecken 1\r\n"),
        std::regex("\r\nAnlage 2: [^\r]*\r\n  Fließweg 2: [^\r]*, Teilstrecken 2, 3\r\n"),
        std::regex("\r\nAnlage 3: [^\r]*\r\n  Fließweg 3: [^\r]*, Teilstrecken 4, 5, 6, 7\r\n")})
    EXPECT_TRUE(std::regex_search(captured, path)) << captured;
  // Each section by its length in both listings, and its pipes the same elements.
  const struct {
    int section;
    const char* captureLength;
    const char* sizingLength;
  } sections[] = {{1, "Länge 1.00 m, Höhe +0.00 m", "Länge 1.00 m, Gefälle"},
                  {2, "Länge 3.00 m, Höhe +0.03 m", "Länge 3.00 m, Gefälle"},
                  {3, "Länge 3.00 m, Höhe +3.00 m", "Länge 3.00 m, senkrecht"},
                  {4, "Medium 64, Leitungstyp 1, Lüftungsart 0, Länge 3.00 m", "Länge 3.00 m, Gefälle"},
                  {5, "Länge 6.00 m", "Länge 6.00 m"},
                  {6, "Länge 1.50 m", "Länge 1.50 m"},
                  {7, "Länge 0.00 m", "Länge 0.00 m"}};
  for (const auto& s : sections) {
    SCOPED_TRACE(s.section);
    const std::string head = "  Teilstrecke " + std::to_string(s.section) + ": ";
    const size_t inCapture = captured.find(head), inSizing = sizing.find(head);
    ASSERT_NE(inCapture, std::string::npos) << captured;
    ASSERT_NE(inSizing, std::string::npos) << sizing;
    EXPECT_NE(captured.substr(inCapture, captured.find('\r', inCapture) - inCapture).find(s.captureLength),
              std::string::npos)
        << captured;
    EXPECT_NE(sizing.substr(inSizing, sizing.find('\r', inSizing) - inSizing).find(s.sizingLength), std::string::npos)
        << sizing;
  }
  const auto capturedPipes = PipesBySection(captured, std::regex("^    [0-9]+ \\[([0-9A-F]+)\\] Rohr "));
  const auto sizedPipes = PipesBySection(sizing, std::regex("^    Rohr ([0-9A-F]+): DN"));
  EXPECT_EQ(capturedPipes.size(), 7u);
  for (const auto& [section, pipes] : capturedPipes) {
    SCOPED_TRACE(section);
    ASSERT_TRUE(sizedPipes.count(section)) << sizing;
    EXPECT_EQ(sizedPipes.at(section), pipes) << captured << sizing;
    EXPECT_EQ(pipes.size(), section == 7 ? 0u : 1u) << captured;
  }
  // The siphonic listing: flow path 3, its sections from the drain down: the drain's own (DN 50 at
  // its connection, di 50 mm), the DN 40 connection pipe, the downpipe and the collector.
  EXPECT_NE(siphonic.find("\r\nFließweg 3: "), std::string::npos) << siphonic;
  for (const char* row : {"  TS 7: DN 50, di 50.0 mm", "  TS 6: DN 40, di 36.4 mm", "  TS 5: DN 50, di 46.4 mm",
                          "  TS 4: DN 50, di 46.4 mm"})
    EXPECT_NE(siphonic.find(row), std::string::npos) << row << "\n" << siphonic;
  const size_t downpipe = siphonic.find("  TS 5: ");
  ASSERT_NE(downpipe, std::string::npos) << siphonic;
  EXPECT_NE(siphonic.substr(downpipe, siphonic.find('\r', downpipe) - downpipe).find(", Leitungstyp 3"),
            std::string::npos)
      << siphonic;
}

// `--fixing` on the siphonic test roof: the module fixes its three runs with the neutral PP
// catalogue's rules (PP, bracket spacing 500 mm up to DN 50, sections shortened by DN at each end,
// an end bracket when the rest is at least 0.3 of the spacing). By hand: the connection pipe
// (DN 40, 1.5 m, brackets on the wall): 1420 mm, brackets at 0, 500, 1000 and 1420: 4; the
// downpipe (DN 50, 6.0 m, on the wall, no fixpoints): 5900 mm, 0 to 5500 every 500 and 5900: 13;
// the collector (DN 50, 3.0 m, a rail with brackets): 2900 mm, seven places of which the two ends
// next to the foot bend and the transition are fixpoints: 5 brackets, 2 fixpoints, 3 m of rail.
// The saved drawing read by ezdxf: every block on S____ZEICHNEN_FIX with the installation's
// handle first in its "Vexaro" data; the bill read by openpyxl lists them.
TEST(DrainageJob, SiphonicRoofFixed) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path work = Scratch("siphonic-fixing-work");
  fs::create_directories(work);
  const fs::path drawing = work / "Dach_Druck.dxf";
  const fs::path script = kFixtures / ".." / ".." / "netmodules" / "drainnet" / "tests" / "siphonic_roof.py";
  ASSERT_EQ(Output("/usr/bin/python3 " + Quoted(script) + " " + Quoted(drawing) + " 2>&1"), "made");
  const fs::path out = Scratch("siphonic-fixing");
  ASSERT_EQ(Runner("drainage --fixing " + Quoted(drawing) + " " + Quoted(out)), 0);
  const std::string read =
      "import sys, collections, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "n = collections.Counter()\n"
      "owners = set()\n"
      "for e in d.modelspace().query('INSERT[layer==\\\"S____ZEICHNEN_FIX\\\"]'):\n"
      "    x = e.get_xdata('Vexaro')\n"
      "    owners.add(x[0][1] if x[0][0] == 1005 else '-')\n"
      "    n[e.dxf.name] += 1\n"
      "print(sorted(n.items()), len(owners), all(d.entitydb.get(h) is not None for h in owners))\n";
  EXPECT_EQ(Output("/usr/bin/python3 -c \"" + read + "\" " + Quoted(out / "Dach_Druck.dxf") + " 2>&1"),
            "[('Festpunkt', 2), ('RohrschellenSchiene', 5), ('RohrschellenWand', 17), ('Schiene', 1)] 1 True\n");
  const std::string bill =
      "import sys, openpyxl\n"
      "for ws in openpyxl.load_workbook(sys.argv[1]):\n"
      "    for r in ws.iter_rows(values_only=True):\n"
      "        if r[3] and ('schelle' in str(r[3]) or 'Montageschiene' in str(r[3])):\n"
      "            print(r[1], r[2], r[3], r[4])\n";
  EXPECT_EQ(Output("/usr/bin/python3 -c \"" + bill + "\" " + Quoted(out / "Stueckliste_Abwasser.xlsx") + " 2>&1"),
            "2 Stck Festpunktschelle PP Schiene Festpunkt\n"
            "5 Stck Rohrschelle PP Schiene RohrschellenSchiene\n"
            "17 Stck Rohrschelle PP Wand RohrschellenWand\n"
            "3 m Montageschiene PP Schiene Schiene\n");
  // The option belongs to the drainage job only.
  EXPECT_EQ(Runner("gas --fixing " + Quoted(drawing) + " " + Quoted(Scratch("siphonic-fixing-gas"))), 2);
}

// The siphonic test roof with "SHOWREDUKTION" on: the neutral PP catalogue's expansion sockets
// (every 6000 mm on runs of at least 5000 mm) go into the one run that long, the 5998 mm DN 50
// downpipe between its bends (the connection pipe of 1500 mm and the collector of 3000 mm are
// shorter). By hand: the first socket at c = 2 d = 100 mm from the pipe's first connection (its
// foot at z 1), the next at 6100 mm beyond L − 4 d = 5798 mm: one socket, at (1501, 0, 101), the
// module's own symbol scaled by d = 50 (drawing unit mm). The saved drawing read by ezdxf; the bill
// lists the socket's article once.
TEST(DrainageJob, SiphonicRoofExpansionSockets) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path work = Scratch("siphonic-sockets-work");
  fs::create_directories(work);
  const fs::path drawing = work / "Dach_Druck.dxf";
  const fs::path script = kFixtures / ".." / ".." / "netmodules" / "drainnet" / "tests" / "siphonic_roof.py";
  ASSERT_EQ(Output("/usr/bin/python3 " + Quoted(script) + " " + Quoted(drawing) + " 2>&1"), "made");
  const std::string show =
      "import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "d.rootdict['Vexaro'].add_xrecord('SHOWREDUKTION').reset([(70, 0), (90, 1)])\n"
      "d.saveas(sys.argv[1])\n"
      "print('shown', end='')\n";
  ASSERT_EQ(Output("/usr/bin/python3 -c \"" + show + "\" " + Quoted(drawing) + " 2>&1"), "shown");
  const fs::path out = Scratch("siphonic-sockets");
  ASSERT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out)), 0);
  const std::string read =
      "import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "for e in d.modelspace().query('INSERT[name==\\\"EXPANSIONSOCKET\\\"]'):\n"
      "    p = e.ocs().to_wcs(e.dxf.insert)\n"
      "    print(e.dxf.layer, [round(v, 1) for v in p], e.dxf.xscale, len(e.block()))\n";
  EXPECT_EQ(Output("/usr/bin/python3 -c \"" + read + "\" " + Quoted(out / "Dach_Druck.dxf") + " 2>&1"),
            "S____ZEICHNEN_RED [1501.0, 0.0, 101.0] 50.0 3\n");
  const std::string bill =
      "import sys, openpyxl\n"
      "for r in openpyxl.load_workbook(sys.argv[1]).active.iter_rows(values_only=True):\n"
      "    if r[3] and 'Schiebemuffe' in str(r[3]):\n"
      "        print(r[1], r[2], r[3], r[4])\n";
  EXPECT_EQ(Output("/usr/bin/python3 -c \"" + bill + "\" " + Quoted(out / "Stueckliste_Abwasser.xlsx") + " 2>&1"),
            "1 Stck Schiebemuffe DN 50 NAW-SM50\n");
}
