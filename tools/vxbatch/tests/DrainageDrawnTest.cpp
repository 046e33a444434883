// `vxbatch drainage` on small drawings made here with ezdxf: a collecting pipe up to a stack foot
// sized with its drawn slope, falling with the flow and rising against it; a roof drain with its
// own area over a downpipe; bad technical data; a vent open at its top; a loop; a lifting plant.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "JobRunner.h"

namespace fs = std::filesystem;

namespace {

using jobtest::HaveEzdxf;
using jobtest::Quoted;
using jobtest::Runner;
using jobtest::Utf16File;

const fs::path kFixtures = VXBATCH_FIXTURES;

fs::path Scratch(const std::string& name) { return jobtest::Scratch("drainage-drawn", name); }

// A run's output folder whose copy of the installation goes when the case ends (the disk is shared).
struct RunFolder {
  explicit RunFolder(fs::path p) : path(std::move(p)) {}
  ~RunFolder() {
    std::error_code ignored;
    fs::remove_all(path / "Installation", ignored);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  operator const fs::path&() const { return path; }
  fs::path operator/(const char* name) const { return path / name; }
  fs::path path;
};

// The stack-foot drawing with the collecting pipe's foot end at y `foot` mm; "made" when written.
std::string StackFoot(const fs::path& to, int foot, int ignoreDrawn, int takeLeast) {
  return Output("/usr/bin/python3 " + Quoted(kFixtures / "drainage_stack_foot.py") + " " + Quoted(to) + " " +
                std::to_string(foot) + " " + std::to_string(ignoreDrawn) + " " + std::to_string(takeLeast) + " 2>&1");
}

// The line of the house section (number 1) in the sizing listing.
std::string HouseSectionLine(const std::string& sizing) {
  const std::size_t at = sizing.find("  Teilstrecke 1: ");
  return at == std::string::npos ? std::string() : sizing.substr(at, sizing.find("\r\n", at) - at);
}

// What ezdxf finds under the handle in the saved drawing: type, layer, start and end (mm).
std::string EntityAt(const fs::path& drawing, const std::string& handle) {
  return Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "e = ezdxf.readfile(sys.argv[1]).entitydb.get(sys.argv[2])\n"
      "print(e.dxftype(), e.dxf.layer, *[round(v) for v in (*e.dxf.start, *e.dxf.end)][:6], end='')\n"
      "\" " +
      Quoted(drawing) + " " + handle + " 2>&1");
}

// Each section's number with its length and Qww as a listing gives them ("Teilstrecke N: …").
std::map<int, std::string> SectionsByNumber(const std::string& listing) {
  std::map<int, std::string> out;
  const std::regex line("  Teilstrecke ([0-9]+): [^\r]*(Länge [0-9.]+ m)[^\r]*(Qww [0-9.]+)");
  for (auto it = std::sregex_iterator(listing.begin(), listing.end(), line); it != std::sregex_iterator(); ++it)
    out[std::stoi((*it)[1])] = (*it)[2].str() + ", " + (*it)[3].str();
  return out;
}

}  // namespace

// By hand (DIN 1986-100, unvented; the house section is a collecting pipe, type 4, as two collective
// connection pipes join above it): ΣDU = WC 2.0 + basin 0.5 + sink 0.8 + shower 0.6 = 3.9,
// Qww = 0.5 · √3.9 = 0.987 l/s, Qtot = the WC's 2.0 l/s; DN 100 (the WC), di 104.6 mm.
// The section ends at the stack foot, where the pipe turns from sloped to vertical: the house section
// is the 4.0 m collecting pipe with the foot bend, the 1.0 m of stack above it a section of its own.
// Drawn slope: 60 mm over 4000 mm = 1.50 cm/m (taken over pipe and stack together it was
// 1.06 m / 4.89 m = 7.36 cm/m).
// Colebrook-White (k 1.0 mm, ν 1.31e-6 m²/s, g 9.81) on the part-filled section, hydraulic diameter
// 4R: at h/d 0.7, θ = 2·acos(1 − 1.4) = 3.9646, A = D²/8 · (θ − sin θ) = 0.006425 m², R = A / (D·θ/2) = 0.03099 m,
// v = −2 lg(2.51 ν / (4R √(2g·4R·J)) + k / (3.71 · 4R)) · √(2g·4R·J) = 1.0068 m/s at J 0.015:
// Qmax = 6.469 l/s (14.41 l/s at 7.36 cm/m); 2.0 l/s fills it to h/d 0.348 (bisection) at
// v = Q / A = 0.752 m/s. The least slope of a DIN collecting pipe is 0.5 cm/m: Qmax 3.708 l/s,
// 2.0 l/s at h/d 0.472 and 0.501 m/s.
TEST(DrainageDrawn, StackFootSlopeFromTheSlopedPipeOnly) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path drawing = Scratch("foot-work") / "Fuss.dxf";
  fs::create_directories(drawing.parent_path());
  ASSERT_EQ(StackFoot(drawing, 60, 0, 1), "made");
  const RunFolder out(Scratch("foot"));
  ASSERT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out.path)), 0);
  const std::string sizing = Utf16File(out / "Bemessung_Abwasser.txt");
  EXPECT_EQ(HouseSectionLine(sizing),
            "  Teilstrecke 1: Leitungstyp 4, Medium 17, Lüftungsart 0, DN 100, di 104.6 mm, Länge 4.00 m, Gefälle "
            "1.50 cm/m, Qww 0.987, Qtot 2.000 l/s, h/d 0.348, v 0.752 m/s, Qmax 6.469 l/s bei h/d 0.70, Bemessung "
            "nach Teilfüllung")
      << sizing;
  const std::string errors = Utf16File(out / "errlog.txt");
  EXPECT_EQ(errors.find("Gegengefälle"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("gezeichnete Gefälle"), std::string::npos) << errors;
  // One numbering: every section has the same number in the capture and the sizing listing (by hand
  // from the drawing: the house section, the stack foot, the 0.5 m between the stack tees, the WC's,
  // the basin's, the branch to the sink's tee, the sink's, the shower's).
  const std::map<int, std::string> expected = {{1, "Länge 4.00 m, Qww 0.987"}, {2, "Länge 1.00 m, Qww 0.987"},
                                               {3, "Länge 0.50 m, Qww 0.791"}, {4, "Länge 1.00 m, Qww 0.707"},
                                               {5, "Länge 1.00 m, Qww 0.354"}, {6, "Länge 1.00 m, Qww 0.592"},
                                               {7, "Länge 1.00 m, Qww 0.447"}, {8, "Länge 1.00 m, Qww 0.387"}};
  EXPECT_EQ(SectionsByNumber(Utf16File(out / "Netzliste_Abwasser.txt")), expected);
  EXPECT_EQ(SectionsByNumber(sizing), expected);
}

// The stack-foot drawing's eight section labels (seven lines of 125 mm text each, about 1.9 by
// 1.1 m at ezdxf's font metrics, in a drawing 4 by 3 m), and the same drawing twice, 8 m apart
// (16 labels, the second's left labels, right-aligned, beside the first's right ones): the boxes of
// their texts as ezdxf reads them do not meet. Before, a label that found no room beside its
// section stood at the section's middle (5 overlaps among the 8), and a right-aligned text was
// measured as if it ran to the right of its alignment point.
TEST(DrainageDrawn, StackFootLabelsDoNotPile) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path work = Scratch("foot-labels-work");
  fs::create_directories(work);
  ASSERT_EQ(StackFoot(work / "Fuss.dxf", 60, 0, 1), "made");
  ASSERT_EQ(jobtest::EditWithEzdxf(work / "Fuss.dxf", work / "Fuss2.dxf",
                                   "m = d.modelspace()\n"
                                   "for e in list(m):\n"
                                   "    c = e.copy()\n"
                                   "    c.translate(8000, 0, 0)\n"
                                   "    m.add_entity(c)\n"),
            "made");
  const std::string read =
      "import sys, ezdxf\n"
      "from ezdxf import bbox\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "boxes = []\n"
      "for e in d.modelspace().query('INSERT[layer==\\\"TEXTE_AW\\\"]'):\n"
      "    b = bbox.extents(e.attribs)\n"
      "    boxes.append((b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y))\n"
      "n = sum(1 for i in range(len(boxes)) for j in range(i) if boxes[i][0] < boxes[j][2] and boxes[j][0] < "
      "boxes[i][2] and boxes[i][1] < boxes[j][3] and boxes[j][1] < boxes[i][3])\n"
      "print('labels', len(boxes), 'overlaps', n)\n";
  for (const auto& [file, expected] : {std::pair<const char*, const char*>{"Fuss.dxf", "labels 8 overlaps 0\n"},
                                       {"Fuss2.dxf", "labels 16 overlaps 0\n"}}) {
    SCOPED_TRACE(file);
    const RunFolder out(Scratch(std::string("foot-labels-") + file));
    ASSERT_EQ(Runner("drainage " + Quoted(work / file) + " " + Quoted(out.path)), 0);
    EXPECT_EQ(Output("/usr/bin/python3 -c \"" + read + "\" " + Quoted(out / file) + " 2>&1"), expected);
  }
}

// The same pipe drawn 60 mm higher at the house connection than at the stack foot: it rises
// 1.50 cm/m against the flow. Each case names the pipe, its handle and its slope; with the least
// slope to be taken (AW_SETGEFMIN 1) it is a warning and the section is sized at 0.5 cm/m (by hand
// above: Qmax 3.708 l/s, h/d 0.472, v 0.501 m/s), else an error and the installation stays unsized
// (exit 3). The handle is the collecting pipe's line in the saved drawing (ezdxf).
TEST(DrainageDrawn, CounterSlopeIsReported) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  struct Case {
    int takeLeast;
    int exit;
    const char* state;
    const char* remedy;
  };
  const Case cases[] = {
      {1, 0, "Anlage 1: Freispiegel, bemessen", "Für die Teilstrecke wird das Mindestgefälle angesetzt."},
      {0, 3, "Anlage 1: Freispiegel, NICHT BEMESSEN",
       "Abhilfe: Zeichnen Sie die Leitung mit Gefälle in Fließrichtung oder lassen Sie in der Konfiguration das "
       "Mindestgefälle ansetzen."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("AW_SETGEFMIN " + std::to_string(c.takeLeast));
    const std::string name = "rise" + std::to_string(c.takeLeast);
    const fs::path drawing = Scratch(name + "-work") / "Gegen.dxf";
    fs::create_directories(drawing.parent_path());
    ASSERT_EQ(StackFoot(drawing, -60, 0, c.takeLeast), "made");
    const RunFolder out(Scratch(name));
    EXPECT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out.path)), c.exit);
    const std::string sizing = Utf16File(out / "Bemessung_Abwasser.txt");
    EXPECT_NE(sizing.find(c.state), std::string::npos) << sizing;
    EXPECT_EQ(HouseSectionLine(sizing),
              "  Teilstrecke 1: Leitungstyp 4, Medium 17, Lüftungsart 0, DN 100, di 104.6 mm, Länge 4.00 m, Gefälle "
              "0.50 cm/m, Qww 0.987, Qtot 2.000 l/s, h/d 0.472, v 0.501 m/s, Qmax 3.708 l/s bei h/d 0.70, Bemessung "
              "nach Teilfüllung")
        << sizing;
    const std::string errors = Utf16File(out / "errlog.txt");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(errors, m,
                                  std::regex("Gegengefälle ermittelt:\nDas Rohr PP-Rohr EN 1451 \\[([0-9A-F]+)\\] der "
                                             "Teilstrecke Nr\\.1 steigt entgegen der Fließrichtung \\(Gefälle "
                                             "-1\\.50cm/m\\)\\.\n")))
        << errors;
    EXPECT_NE(errors.find(std::string(c.remedy) + "\n(Bauteil 2 \"PP-Rohr EN 1451\" in Teilstrecke 1)"),
              std::string::npos)
        << errors;
    EXPECT_EQ(EntityAt(out / "Gegen.dxf", m[1].str()), "LINE EG__S__ROHRE_SW 0 0 0 4000 -60 0");
  }
}

// The same pipe drawn level, drawn slopes counted: with the least slope taken (AW_SETGEFMIN 1) it
// is sized at 0.5 cm/m as above; without, it has no slope, carries nothing at any size (the sizes
// are tried up to the largest, DN 150, which is reported) and leaves the installation unsized,
// exit 3. Before, that installation was listed as sized, its pipe "nach Tabelle", exit 0.
TEST(DrainageDrawn, LevelPipeWithoutLeastSlopeLeftUnsized) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  struct Case {
    int takeLeast;
    int exit;
    const char* state;
    const char* line;
  };
  const Case cases[] = {
      {1, 0, "Anlage 1: Freispiegel, bemessen",
       "  Teilstrecke 1: Leitungstyp 4, Medium 17, Lüftungsart 0, DN 100, di 104.6 mm, Länge 4.00 m, Gefälle 0.50 "
       "cm/m, Qww 0.987, Qtot 2.000 l/s, h/d 0.472, v 0.501 m/s, Qmax 3.708 l/s bei h/d 0.70, Bemessung nach "
       "Teilfüllung"},
      {0, 3, "Anlage 1: Freispiegel, NICHT BEMESSEN",
       "  Teilstrecke 1: Leitungstyp 4, Medium 17, Lüftungsart 0, DN 150, di 152.2 mm, Länge 4.00 m, Gefälle 0.00 "
       "cm/m, Qww 0.987, Qtot 2.000 l/s, h/d 0.000, v 0.000 m/s, Qmax 0.000 l/s bei h/d 0.70, Bemessung nach "
       "Teilfüllung"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("AW_SETGEFMIN " + std::to_string(c.takeLeast));
    const std::string name = "level" + std::to_string(c.takeLeast);
    const fs::path drawing = Scratch(name + "-work") / "Eben.dxf";
    fs::create_directories(drawing.parent_path());
    ASSERT_EQ(StackFoot(drawing, 0, 0, c.takeLeast), "made");
    const RunFolder out(Scratch(name));
    EXPECT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out.path)), c.exit);
    const std::string sizing = Utf16File(out / "Bemessung_Abwasser.txt");
    EXPECT_NE(sizing.find(c.state), std::string::npos) << sizing;
    EXPECT_EQ(HouseSectionLine(sizing), c.line) << sizing;
    const std::string errors = Utf16File(out / "errlog.txt");
    EXPECT_EQ(errors.find("Fehlerhafte Dimensionierung") != std::string::npos, c.exit == 3) << errors;
  }
}

namespace {

// The roof-drain drawing with the drain's attributes; "made" when written.
std::string RoofDrain(const fs::path& to, const std::string& attributes) {
  return Output("/usr/bin/python3 " + Quoted(kFixtures / "drainage_roof_drain.py") + " " + Quoted(to) + " " +
                attributes + " 2>&1");
}

}  // namespace

// A roof drain that no roof area reaches, with VX_WW_RAIN_AREA 120 and VX_WW_RAIN_COEFFICIENT 0.8 as
// block attributes. By hand (DIN 1986-100, r = 300 l/(s·ha) by default): Qr = r · C · A / 10000 =
// 300 · 0.8 · 120 / 10000 = 2.880 l/s. The 10 m downpipe is a rain-water stack (a section of its own
// from the drain to the foot bend), sized by the Wyly-Eaton equation at the allowed filling f 0.33
// (DIN 1986-100), k 0.25 mm: di = (Q / (2.5e-4 · 0.25^-0.167 · 0.33^1.667))^(1/2.667)
// = (2.88 / 4.965e-5)^0.375 = 61.1 mm, so DN 70 would carry it (di 71.2 mm), but the drain's outlet is
// DN 100 ("#BDN 100" of its record 201 in 12056.tec): the downpipe is DN 100, di 104.6 mm. The 3 m
// pipe from the bend to the house connection is a rain connection pipe sized by partial filling:
// DN 100, di 104.6 mm, least slope 0.5 cm/m, allowed h/d 0.7: Qmax 3.708 l/s (Colebrook-White as
// above); 2.88 l/s fills it to h/d 0.588 (bisection) at v = Q / A = 0.548 m/s. Its label shows the
// whole flow, Q(tot) 2.88 l/s, and h/d 59 %.
TEST(DrainageDrawn, RoofDrainTakesItsAreaFromItsAttributes) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path drawing = Scratch("drain-work") / "Dach.dxf";
  fs::create_directories(drawing.parent_path());
  ASSERT_EQ(RoofDrain(drawing, "VX_WW_RAIN_AREA=120 VX_WW_RAIN_COEFFICIENT=0.8"), "made");
  const RunFolder out(Scratch("drain"));
  ASSERT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out.path)), 0);
  const std::string listing = Utf16File(out / "Netzliste_Abwasser.txt");
  EXPECT_NE(listing.find("Qww 0.000, Qtot 0.000, Qr 2.880, Qp 0.000 l/s"), std::string::npos) << listing;
  const std::string sizing = Utf16File(out / "Bemessung_Abwasser.txt");
  EXPECT_EQ(HouseSectionLine(sizing),
            "  Teilstrecke 1: Leitungstyp 1, Medium 18, Lüftungsart 0, DN 100, di 104.6 mm, Länge 3.00 m, Gefälle "
            "0.50 cm/m, Qww 0.000, Qtot 0.000 l/s, Qr 2.880 l/s, h/d 0.588, v 0.548 m/s, Qmax 3.708 l/s bei h/d 0.70, "
            "Bemessung nach Teilfüllung")
      << sizing;
  EXPECT_NE(sizing.find("  Teilstrecke 2: Leitungstyp 3, Medium 18, Lüftungsart 0, DN 100, di 104.6 mm, Länge 10.00 m, "
                        "senkrecht, Qww 0.000, Qtot 0.000 l/s, Qr 2.880 l/s, f 0.33, di erf. 61.1 mm, Bemessung nach "
                        "Wyly-Eaton\r\n"),
            std::string::npos)
      << sizing;
  const std::string labels = Utf16File(out / "Beschriftung_Abwasser.txt");
  for (const char* line : {"\tVX_WW_FLOWRATE_TOTAL\tQ(tot) 2.88 l/s\r\n", "\tVX_WW_FILLING_DEGREE\th/d 59 %\r\n"})
    EXPECT_NE(labels.find(line), std::string::npos) << line << labels;
  // The report names the system rain water (one flow path, two sections, five components: house
  // connection, two pipes, bend, drain), its longest rain path from the drain (13.0 m, 10.0 m high),
  // and the drain's C as given, with its capacity at its damming height: no curve and no roof area,
  // so the 10 l/s it gives at 35 mm at its backwater height of 35 mm, 10 · 35 / 35 = 10.0 l/s.
  const std::string report = std::regex_replace(
      std::regex_replace(Utf16File(out / "Bericht_Abwasser.txt"), std::regex("\r"), ""), std::regex("[ ]+"), " ");
  for (const char* line :
       {"\nRegenwasser 1 2 5\n", "\nRegenwasser: DN 100 - DN 100\n",
        "Längster Fließweg (Regenwasser)\nAnfang: Dachablauf DN 100\nFließweg: Nr. 1\nLänge: 13.0 "
        "m\nHöhenunterschied: 10.0 m\n",
        "Längster Fließweg (Schmutzwasser)\nAnfang: -\n", "\n 1 Dachablauf DN 100 120 0.80 2.9 10.0 100\n"})
    EXPECT_NE(report.find(line), std::string::npos) << line << report;
}

// A drain without a usable area is an error naming the drain (exit 3), never 0 l/s in silence: no
// attribute (the technical data give the drain no area), an area of 0, a value that is not a
// number, one with a decimal comma, an area of 1e9 m², a coefficient above 1.
TEST(DrainageDrawn, RoofDrainWithoutUsableArea) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const std::string none = "Dachablauf DN 100: Fehlende Niederschlagsfläche:\nDer Ablauf Dachablauf DN 100 [";
  const auto refused = [](const std::string& key, const std::string& value, const std::string& range) {
    return "Dachablauf DN 100: Ungültige Angabe am Ablauf:\nDas Attribut " + key +
           " des Ablaufs Dachablauf DN 100 [46] hat den Wert \"" + value +
           "\": erwartet wird eine Zahl mit Dezimalpunkt von 0 bis " + range + ".\n";
  };
  const struct {
    const char* attributes;
    std::string report;
  } cases[] = {
      {"", none},
      {"VX_WW_RAIN_AREA=0", none},
      {"VX_WW_RAIN_AREA=abc", refused("VX_WW_RAIN_AREA", "abc", "1e+06 m²")},
      {"VX_WW_RAIN_AREA=12,5", refused("VX_WW_RAIN_AREA", "12,5", "1e+06 m²")},
      {"VX_WW_RAIN_AREA=1e9", refused("VX_WW_RAIN_AREA", "1e9", "1e+06 m²")},
      {"VX_WW_RAIN_AREA=120 VX_WW_RAIN_COEFFICIENT=1.5", refused("VX_WW_RAIN_COEFFICIENT", "1.5", "1")},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attributes);
    const std::string name = "nodrain" + std::to_string(n++);
    const fs::path drawing = Scratch(name + "-work") / "Dach.dxf";
    fs::create_directories(drawing.parent_path());
    ASSERT_EQ(RoofDrain(drawing, c.attributes), "made");
    const RunFolder out(Scratch(name));
    EXPECT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out.path)), 3);
    EXPECT_NE(Utf16File(out / "Bemessung_Abwasser.txt").find("Anlage 1: Freispiegel, NICHT BEMESSEN"),
              std::string::npos);
    const std::string errors = Utf16File(out / "errlog.txt");
    EXPECT_NE(errors.find(c.report), std::string::npos) << errors;
  }
}

// Bad input the capture meets, each with its report and the run's exit status (a drain attribute
// "abc" is a case of RoofDrainWithoutUsableArea above):
// - the roof drain under a roof area (the record of docs/drainage-roofs.md: A, C 0.9, a 2 × 2 m
//   outline around the drain) of A = 0 m² or 1e9 m²: refused with the roof, field and value, exit 3;
//   before, 0 m² sized the drain for 0 l/s with exit 0, and 1e9 m² ran on to 2.7e7 l/s;
// - the drain under two roof areas of 250 m² each: a warning naming the drain and both roofs, the
//   drain drains one of them: Qr = r · C · A / 10000 = 300 · 0.9 · 250 / 10000 = 6.750 l/s, exit 0;
// - a pipe of 1 mm in the stack of the stack-foot drawing (the 1.0 m stack cut 1 mm below its tee):
//   no longer than one drawing unit, it is not made into a pipe and is named with its handle and
//   middle (4001, 1060.5); the open ends it leaves are named with their elements; not captured,
//   exit 3. Before, the short line was left out without a word. The stack tee left open is named
//   without a DN (nothing is sized or drawn with a size yet; before "Abzweig 45° DN 0") and, on the
//   line after, with its handle and its insertion point (4001, 1061, 0).
TEST(DrainageDrawn, BadInputReportedWithItsExitStatus) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const auto roofs = [](const char* area, int count) {
    return std::string(
               "b = d.blocks.new('DACH')\n"
               "b.add_lwpolyline([(2000, 9000), (4000, 9000), (4000, 11000), (2000, 11000)], close=True)\n"
               "d.appids.new('Vexaro_DRE')\n"
               "for i in range(") +
           std::to_string(count) +
           "):\n"
           "    roof = d.modelspace().add_blockref('DACH', (i * 500, 0), dxfattribs={'layer': 'S____ZEICHNEN_RD'})\n"
           "    roof.set_xdata('Vexaro_DRE', [(1000, 'FLACHDACH'), (1000, 'Dach %d' % (i + 1)), (1040, " +
           area +
           "), (1040, 0.9), (1040, 30.0), (1040, 0.0), (1040, 60.0), (1040, 0.0), (1071, 1), (1071, 1), (1005, '0'), "
           "(1071, 0)])\n";
  };
  const std::string refused =
      "Ungültige Dachdaten:\nDie Fläche A des Dachelements \"Dach 1\" \\[[0-9A-F]+\\] hat den "
      "Wert %s: erwartet wird eine Zahl über 0 bis 1e\\+06 m²; die Daten des Dachelements "
      "werden nicht übernommen\\.\n";
  const auto with = [](std::string text, const char* value) { return text.replace(text.find("%s"), 2, value); };
  const std::string shortPipe =
      "m = d.modelspace()\n"
      "l = [e for e in m.query('LINE') if round(e.dxf.start.y) == 61 and round(e.dxf.end.y) == 1061][0]\n"
      "l.dxf.end = (4001, 1060, 0)\n"
      "m.add_line((4001, 1060), (4001, 1061), dxfattribs={'layer': l.dxf.layer})\n";
  const struct {
    const char* name;
    bool roof;  // the roof-drain drawing, else the stack foot
    std::string edit;
    int exit;
    std::string report;  // a pattern in errlog.txt
    const char* house;   // the start of the house section's line in the sizing listing, if sized
  } cases[] = {
      {"area0", true, roofs("0.0", 1), 3, with(refused, "0"), nullptr},
      {"area1e9", true, roofs("1e9", 1), 3, with(refused, "1e\\+09"), nullptr},
      {"tworoofs", true, roofs("250.0", 2), 0,
       "Dachablauf DN 100: Ablauf in zwei Dachflächen:\nDer Ablauf Dachablauf DN 100 \\[[0-9A-F]+\\] liegt in den "
       "Dachflächen \"Dach 2\" und \"Dach 1\"; er entwässert nur \"Dach 2\"\\.",
       "  Teilstrecke 1: Leitungstyp 1, Medium 18, Lüftungsart 0, DN 150, di 152.2 mm, Länge 3.00 m, Gefälle 0.50 "
       "cm/m, Qww 0.000, Qtot 0.000 l/s, Qr 6.750 l/s"},
      {"pipe1mm", false, shortPipe, 3,
       "Leitung zu kurz:\nDie Leitung \\[[0-9A-F]+\\] bei \\(4001, 1060, 0\\) ist nur 1 Zeichnungseinheit\\(en\\) lang "
       "und wird nicht als Rohr erfasst\\.\n[\\s\\S]*"
       "Abzweig 45°: Offenes Ende:\nDas Rodevuze hat nicht verbundene Anschlüsse! Hinweis: In der "
       "Schema-Vorschau befinden sich Fehlermarkierungen\\.\n\\(Bauteil \"Abzweig 45°\"\\)\n"
       "Element [0-9A-F]+ bei 4001, 1061, 0\r?\n",
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path work = Scratch(std::string("bad-") + c.name + "-work");
    fs::create_directories(work);
    const fs::path base = work / "Roh.dxf", drawing = work / "Zeichnung.dxf";
    ASSERT_EQ(c.roof ? RoofDrain(base, "") : StackFoot(base, 60, 0, 1), "made");
    ASSERT_EQ(jobtest::EditWithEzdxf(base, drawing, c.edit), "made");
    const RunFolder out(Scratch(std::string("bad-") + c.name));
    EXPECT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out.path)), c.exit);
    const std::string errors = Utf16File(out / "errlog.txt");
    EXPECT_TRUE(std::regex_search(errors, std::regex(c.report))) << errors;
    if (c.house) {
      const std::string sizing = Utf16File(out / "Bemessung_Abwasser.txt");
      EXPECT_EQ(HouseSectionLine(sizing).rfind(c.house, 0), 0u) << sizing;
    }
  }
}

// A drain that carries its own record (VX_AW_BT laid out as docs/drainage.md gives it: area 100 m²,
// C 0.9) and names its technical type ("Regenein", record 201 of 12056.tec) beside it, without any
// attribute. By hand (r = 300 l/(s·ha) by default): Qr = r · C · A / 10000 = 300 · 0.9 · 100 / 10000
// = 2.700 l/s. Downpipe by Wyly-Eaton (f 0.33, k 0.25 mm, as above): di = (2.7 / 4.965e-5)^0.375 =
// 59.6 mm, DN 100 by the drain's outlet. The 3 m pipe at 0.5 cm/m, DN 100, di 104.6 mm
// (Colebrook-White as above): Qmax 3.708 l/s; 2.7 l/s fills it to h/d 0.564 (bisection) at
// v = 0.540 m/s. The saved record keeps the area and C and holds the design flow. The same record
// without its technical type is not taken (the element may have held another component): reported
// with the element, and the drain is left without area (exit 3).
TEST(DrainageDrawn, RoofDrainFromItsOwnRecord) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path drawing = Scratch("record-work") / "Dach.dxf";
  fs::create_directories(drawing.parent_path());
  ASSERT_EQ(RoofDrain(drawing, "%RECORD=100,0.9 %TYPE=Regenein"), "made");
  const RunFolder out(Scratch("record"));
  ASSERT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out.path)), 0);
  const std::string sizing = Utf16File(out / "Bemessung_Abwasser.txt");
  EXPECT_EQ(HouseSectionLine(sizing),
            "  Teilstrecke 1: Leitungstyp 1, Medium 18, Lüftungsart 0, DN 100, di 104.6 mm, Länge 3.00 m, Gefälle "
            "0.50 cm/m, Qww 0.000, Qtot 0.000 l/s, Qr 2.700 l/s, h/d 0.564, v 0.540 m/s, Qmax 3.708 l/s bei h/d 0.70, "
            "Bemessung nach Teilfüllung")
      << sizing;
  EXPECT_NE(sizing.find("  Teilstrecke 2: Leitungstyp 3, Medium 18, Lüftungsart 0, DN 100, di 104.6 mm, Länge 10.00 m, "
                        "senkrecht, Qww 0.000, Qtot 0.000 l/s, Qr 2.700 l/s, f 0.33, di erf. 59.6 mm, Bemessung nach "
                        "Wyly-Eaton\r\n"),
            std::string::npos)
      << sizing;
  EXPECT_EQ(Output("/usr/bin/python3 -c \"import sys, ezdxf\n"
                   "d = ezdxf.readfile(sys.argv[1])\n"
                   "r = d.modelspace().query('INSERT[name==\\\"AW_DACHABLAUF\\\"]')[0]\n"
                   "v = [t.value for t in r.get_xdata('VX_AW_BT')]\n"
                   "print('%.1f %.3f %.1f' % (v[5], v[6], v[8]))\n"
                   "\" " +
                   Quoted(out / "Dach.dxf") + " 2>&1"),
            "100.0 2.700 0.9\n");

  const fs::path untyped = Scratch("record-untyped-work") / "Dach.dxf";
  fs::create_directories(untyped.parent_path());
  ASSERT_EQ(RoofDrain(untyped, "%RECORD=100,0.9"), "made");
  const RunFolder refused(Scratch("record-untyped"));
  EXPECT_EQ(Runner("drainage " + Quoted(untyped) + " " + Quoted(refused.path)), 3);
  const std::string errors = Utf16File(refused / "errlog.txt");
  for (const char* line :
       {"Bauteildaten nicht übernommen:\nElement 46 (AW_DACHABLAUF): die gespeicherten Bauteildaten nennen keinen "
        "technischen Typ und wurden nicht übernommen (technischer Typ jetzt \"Regenein\").\n",
        "Dachablauf DN 100: Fehlende Niederschlagsfläche:\n"})
    EXPECT_NE(errors.find(line), std::string::npos) << line << errors;

  // A record with a value the drain's dialog does not take (an area below 0 or above 1e10 m², C
  // above 1) is reported with record, field, value and drain, and not taken (exit 3); before, a C
  // of 1.5 was sized (300 · 1.5 · 100 / 10000 = 4.5 l/s, DN 125, exit 0) and the others were
  // dropped in silence.
  const struct {
    const char* record;
    const char* field;
    const char* value;
    const char* range;
  } bad[] = {{"-5,0.9", "Niederschlagsfläche", "-5", "1e+10"},
             {"1e12,0.9", "Niederschlagsfläche", "1e+12", "1e+10"},
             {"100,1.5", "Abflussbeiwert", "1.5", "1"}};
  for (const auto& b : bad) {
    SCOPED_TRACE(b.record);
    const fs::path wrong = untyped.parent_path() / "Falsch.dxf";
    ASSERT_EQ(RoofDrain(wrong, std::string("%RECORD=") + b.record + " %TYPE=Regenein"), "made");
    const RunFolder run(Scratch("record-bad"));
    EXPECT_EQ(Runner("drainage " + Quoted(wrong) + " " + Quoted(run.path)), 3);
    const std::string log = Utf16File(run / "errlog.txt");
    const std::string line = std::string("Dachablauf DN 100: Ungültige Bauteildaten:\nDer Datensatz VX_AW_BT des ") +
                             "Ablaufs Dachablauf DN 100 [46] hat im Feld " + b.field + " den Wert " + b.value +
                             ": erwartet wird eine Zahl von 0 bis " + b.range +
                             "; der Datensatz wird nicht übernommen.";
    EXPECT_NE(log.find(line), std::string::npos) << log;
  }
}

// The capture gives every component its size and fits it to its pipe table, reporting each one that
// cannot take it. The roof drain's 3 m pipe (Qr 2.880 l/s, by hand above) with a DN set by hand in
// its record: DN 125 is one of the PP system's sizes (di 118.8 mm), kept: at 0.5 cm/m
// (Colebrook-White as above, k 1.0 mm) Qmax = 5.211 l/s at h/d 0.7, 2.88 l/s at h/d 0.478
// (bisection; θ = 3.0547, A = 0.0052359 m²), v = 0.550 m/s. DN 2000 is above the system's largest
// size (DN 150): the capture reports the pipe ("Nennweite konnte nicht gesetzt werden", "Angeforderte
// Dimension zu groß"), exit 3; before, the pipe was sized DN 150 in silence and the run exited 0.
TEST(DrainageDrawn, HandSetSizeFittedAtCapture) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const std::string area = "VX_WW_RAIN_AREA=120 VX_WW_RAIN_COEFFICIENT=0.8 %PIPEDN=";
  const fs::path kept = Scratch("handdn-work") / "Dach125.dxf";
  fs::create_directories(kept.parent_path());
  ASSERT_EQ(RoofDrain(kept, area + "125"), "made");
  const RunFolder out(Scratch("handdn-125"));
  ASSERT_EQ(Runner("drainage " + Quoted(kept) + " " + Quoted(out.path)), 0);
  EXPECT_EQ(HouseSectionLine(Utf16File(out / "Bemessung_Abwasser.txt")),
            "  Teilstrecke 1: Leitungstyp 1, Medium 18, Lüftungsart 0, DN 125, di 118.8 mm, Länge 3.00 m, Gefälle "
            "0.50 cm/m, Qww 0.000, Qtot 0.000 l/s, Qr 2.880 l/s, h/d 0.478, v 0.550 m/s, Qmax 5.211 l/s bei h/d 0.70, "
            "Bemessung nach Teilfüllung");
  EXPECT_EQ(Utf16File(out / "errlog.txt").find("Nennweite konnte nicht gesetzt werden"), std::string::npos);

  const fs::path tooLarge = kept.parent_path() / "Dach2000.dxf";
  ASSERT_EQ(RoofDrain(tooLarge, area + "2000"), "made");
  const RunFolder refused(Scratch("handdn-2000"));
  EXPECT_EQ(Runner("drainage " + Quoted(tooLarge) + " " + Quoted(refused.path)), 3);
  const std::string errors = Utf16File(refused / "errlog.txt");
  EXPECT_NE(errors.find("PP-Rohr EN 1451: Nennweite konnte nicht gesetzt werden:\nAngeforderte Dimension zu groß\n"
                        "(Bauteil \"PP-Rohr EN 1451\")"),
            std::string::npos)
      << errors;
}

// A run captures the network again for the sizing and the labels; each report is still written once.
// The roof drain's pipe with DN 2000 set by hand (one error, named with the pipe) and the stack foot
// with a vent open at its top (one note): each report once in errlog.txt, and once in the run's
// summary, the error on standard error, the note on standard output, each with its element's
// handle and position (the pipe's middle (1500, 0, 0), the vent's middle (4001, 2461, 0)), which
// ezdxf finds in the saved drawing as that pipe. Before, errlog.txt held the DN 2000 report three
// times and the note twice, and the summary gave neither.
TEST(DrainageDrawn, EachReportOnceInTheLogAndTheSummary) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const auto count = [](const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
  };
  struct Case {
    const char* name;
    const char* file;
    std::string make;  // arguments of the drawing's script after the output file
    const char* script;
    int exit;
    const char* report;    // the report's first line in errlog.txt
    const char* summary;   // its line in the summary, up to its element
    const char* position;  // after the element's handle
    bool onStandardError;  // else on standard output
    const char* entity;    // what ezdxf finds under the handle
  };
  const Case cases[] = {
      {"dn2000", "Dach2000.dxf", "VX_WW_RAIN_AREA=120 VX_WW_RAIN_COEFFICIENT=0.8 %PIPEDN=2000",
       "drainage_roof_drain.py", 3, "PP-Rohr EN 1451: Nennweite konnte nicht gesetzt werden:\n",
       "vxbatch: error: PP-Rohr EN 1451: Nennweite konnte nicht gesetzt werden: Angeforderte Dimension zu groß "
       "(Bauteil \"PP-Rohr EN 1451\")",
       " bei 1500, 0, 0\n", true, "LINE EG__S__ROHRE_SW 0 0 0 3000 0 0"},
      {"vent", "Lueftung.dxf", "60 1 1 vent", "drainage_stack_foot.py", 0, "Offenes Lüftungsende:\n",
       "  Offenes Lüftungsende: Die Lüftungsleitung [", " bei 4001, 2461, 0\n", false,
       "LINE EG__S__ROHRE_SWL 4001 1961 0 4001 2961 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path drawing = Scratch(std::string("once-") + c.name + "-work") / c.file;
    fs::create_directories(drawing.parent_path());
    ASSERT_EQ(
        Output("/usr/bin/python3 " + Quoted(kFixtures / c.script) + " " + Quoted(drawing) + " " + c.make + " 2>&1"),
        "made");
    const RunFolder out(Scratch(std::string("once-") + c.name));
    // One run: standard output here, standard error into a file beside the drawing.
    const fs::path errorFile = drawing.parent_path() / "stderr.txt";
    const std::string output = Output(jobtest::RunnerCommand("drainage " + Quoted(drawing) + " " + Quoted(out.path)) +
                                      " 2>" + Quoted(errorFile) + "; echo \"exit $?\"");
    const std::string errors = Output("cat " + Quoted(errorFile));
    EXPECT_NE(output.find("exit " + std::to_string(c.exit)), std::string::npos) << output;
    const std::string log = Utf16File(out / "errlog.txt");
    EXPECT_EQ(count(log, c.report), 1u) << log;
    const std::string& summary = c.onStandardError ? errors : output;
    EXPECT_EQ(count(summary, c.summary), 1u) << summary;
    const size_t at = summary.find(c.summary);
    const std::string line =
        at == std::string::npos ? std::string() : summary.substr(at, summary.find('\n', at) - at + 1);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(line, m, std::regex(" – Element ([0-9A-F]+)" + std::string(c.position)))) << summary;
    EXPECT_EQ(EntityAt(out / c.file, m[1].str()), c.entity);
  }
}

// Section values set by hand live in the records of the section's components, and the capture merges
// them into the section, each the larger of those stored. The roof drain's house section (house
// connection, 3 m pipe, foot bend) with the pipe's record asking for 5.0 m at 1.0 cm/m and the
// bend's for 2.0 cm/m: the section is 5.00 m long at 2.00 cm/m. By hand (DN 100 by the drain's
// outlet, di 104.6 mm, Colebrook-White as above at J 0.02): Qmax 7.479 l/s at h/d 0.7 (5.270 at
// 1.0 cm/m); Qr 2.880 l/s fills it to h/d 0.391 (bisection; A = 0.0031137 m²) at v = 0.925 m/s.
// The saved drawing (ezdxf) keeps 2 cm/m in the records of the section's three components and the
// 5.0 m as the pipe's own length, and a second run on it gives the same section.
TEST(DrainageDrawn, StoredSectionValuesMergedAtCapture) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const std::string line =
      "  Teilstrecke 1: Leitungstyp 1, Medium 18, Lüftungsart 0, DN 100, di 104.6 mm, Länge 5.00 m, Gefälle 2.00 "
      "cm/m, Qww 0.000, Qtot 0.000 l/s, Qr 2.880 l/s, h/d 0.391, v 0.925 m/s, Qmax 7.479 l/s bei h/d 0.70, Bemessung "
      "nach Teilfüllung";
  const fs::path drawing = Scratch("stored-work") / "Dach.dxf";
  fs::create_directories(drawing.parent_path());
  ASSERT_EQ(RoofDrain(drawing, "VX_WW_RAIN_AREA=120 VX_WW_RAIN_COEFFICIENT=0.8 %PIPETS=5.0,0.01 %BENDTS=0,0.02"),
            "made");
  const RunFolder out(Scratch("stored"));
  ASSERT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out.path)), 0);
  EXPECT_EQ(HouseSectionLine(Utf16File(out / "Bemessung_Abwasser.txt")), line);
  EXPECT_NE(Utf16File(out / "Netzliste_Abwasser.txt")
                .find("  Teilstrecke 1: Medium 18, Leitungstyp 1, Lüftungsart 0, "
                      "Länge 5.00 m, Höhe +0.00 m, "),
            std::string::npos);
  EXPECT_EQ(Output("/usr/bin/python3 -c \"import sys, ezdxf\n"
                   "d = ezdxf.readfile(sys.argv[1])\n"
                   "rows = []\n"
                   "for e in d.modelspace():\n"
                   "    if not e.has_xdata('VX_AW_TS'): continue\n"
                   "    ts = [t.value for t in e.get_xdata('VX_AW_TS')]\n"
                   "    name = e.dxf.name if e.dxftype() == 'INSERT' else 'LINE %d' % round(e.dxf.end.y - "
                   "e.dxf.start.y + e.dxf.end.x - e.dxf.start.x)\n"
                   "    own = ' %.1f m' % e.get_xdata('VX_AW_BT')[7].value if e.dxftype() == 'LINE' else ''\n"
                   "    rows.append('%s %.4f%s' % (name, ts[3], own))\n"
                   "print(' / '.join(sorted(rows)))\n"
                   "\" " +
                   Quoted(out / "Dach.dxf") + " 2>&1"),
            "AW_BOGEN87 0.0200 / AW_DACHABLAUF 0.0000 / AW_HAUSANSCHLUSS 0.0200 / LINE 10000 0.0000 0.0 m / LINE 3000 "
            "0.0200 5.0 m\n");
  const RunFolder again(Scratch("stored-again"));
  ASSERT_EQ(Runner("drainage " + Quoted(out / "Dach.dxf") + " " + Quoted(again.path)), 0);
  EXPECT_EQ(HouseSectionLine(Utf16File(again / "Bemessung_Abwasser.txt")), line);
}

// A mixed-water pipe: a WC and a roof drain (120 m², C 0.8) joined by a tee 2.8 m before the house
// connection (drainage_mixed.py). By hand (DIN 1986-100, K 0.5): the WC's Qww = 0.5 · √2.0 = 0.707,
// Qtot its DU 2.0 l/s; Qr = 300 · 0.8 · 120 / 10000 = 2.880 l/s; the mixed section (medium 19,
// a collective connection pipe at 1.0 cm/m, allowed filling h/d 0.5) carries 4.880 l/s.
// Colebrook-White (k 1.0 mm, as above) at h/d 0.5: DN 100 (di 104.6) 3.143 l/s, DN 125 (118.8)
// 4.418 l/s, both too small; DN 150 (di 152.2 mm) 8.558 l/s. 4.88 l/s fills it to h/d 0.365
// (bisection; θ = 2.5968, A = 0.0060188 m²) at v = 0.811 m/s, its label h/d 37 % and Q(tot)
// 4.88 l/s (the foul part alone would give h/d 0.231 and 0.627 m/s).
TEST(DrainageDrawn, MixedWaterPipeByItsWholeFlow) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path drawing = Scratch("mixed-work") / "Misch.dxf";
  fs::create_directories(drawing.parent_path());
  ASSERT_EQ(Output("/usr/bin/python3 " + Quoted(kFixtures / "drainage_mixed.py") + " " + Quoted(drawing) + " 2>&1"),
            "made");
  const RunFolder out(Scratch("mixed"));
  ASSERT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out.path)), 0);
  EXPECT_EQ(HouseSectionLine(Utf16File(out / "Bemessung_Abwasser.txt")),
            "  Teilstrecke 1: Leitungstyp 2, Medium 19, Lüftungsart 0, DN 150, di 152.2 mm, Länge 2.80 m, Gefälle "
            "1.00 cm/m, Qww 0.707, Qtot 2.000 l/s, Qr 2.880 l/s, h/d 0.365, v 0.811 m/s, Qmax 8.558 l/s bei h/d 0.50, "
            "Bemessung nach Teilfüllung");
  const std::string labels = Utf16File(out / "Beschriftung_Abwasser.txt");
  for (const char* line : {"\tVX_WW_LEG_DN\tDN 150\r\n", "\tVX_WW_FLOWRATE_TOTAL\tQ(tot) 4.88 l/s\r\n",
                           "\tVX_WW_FILLING_DEGREE\th/d 37 %\r\n"})
    EXPECT_NE(labels.find(line), std::string::npos) << line << labels;
}

// A yard gully's outlet is DN 150 ("#BDN 150" of record 202 in 12056.tec), drawn over the same 10 m
// downpipe and 3 m pipe as the roof drain above (120 m², C 0.8: Qr 2.880 l/s, Wyly-Eaton di 61.1 mm,
// by hand above). Every pipe below it keeps DN 150, di 152.2 mm: the downpipe, and the 3 m pipe that
// partial filling alone makes DN 100 (above). By hand for that pipe (Colebrook-White, k 1.0 mm,
// ν 1.31e-6 m²/s, least slope 0.5 cm/m, hydraulic diameter 4R): at h/d 0.7, θ = 3.9646,
// A = D²/8 · (θ − sin θ) = 0.012946 m², Qmax = 10.087 l/s; 2.88 l/s fills it to h/d 0.333 (bisection;
// θ = 2.4608, A = 0.0053031 m²) at v = Q / A = 0.543 m/s.
TEST(DrainageDrawn, PipesBelowADrainKeepItsOutletSize) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path drawing = Scratch("gully-work") / "Hof.dxf";
  fs::create_directories(drawing.parent_path());
  ASSERT_EQ(RoofDrain(drawing, "VX_WW_RAIN_AREA=120 VX_WW_RAIN_COEFFICIENT=0.8 '!BLOCK=AW_HOFABLAUF'"), "made");
  const RunFolder out(Scratch("gully"));
  ASSERT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out.path)), 0);
  const std::string sizing = Utf16File(out / "Bemessung_Abwasser.txt");
  EXPECT_EQ(HouseSectionLine(sizing),
            "  Teilstrecke 1: Leitungstyp 1, Medium 18, Lüftungsart 0, DN 150, di 152.2 mm, Länge 3.00 m, Gefälle "
            "0.50 cm/m, Qww 0.000, Qtot 0.000 l/s, Qr 2.880 l/s, h/d 0.333, v 0.543 m/s, Qmax 10.087 l/s bei h/d "
            "0.70, Bemessung nach Teilfüllung")
      << sizing;
  EXPECT_NE(sizing.find("  Teilstrecke 2: Leitungstyp 3, Medium 18, Lüftungsart 0, DN 150, di 152.2 mm, Länge "
                        "10.00 m, senkrecht, Qww 0.000, Qtot 0.000 l/s, Qr 2.880 l/s, f 0.33, di erf. 61.1 mm, "
                        "Bemessung nach Wyly-Eaton\r\n"),
            std::string::npos)
      << sizing;
  // The saved drawing's labels, read by ezdxf: both sections DN 150.
  const std::string labels = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "t = [a.dxf.text for e in d.modelspace().query('INSERT') for a in e.attribs if "
      "a.dxf.text.startswith('DN ')]\n"
      "print(sorted(t), end='')\n\" " +
      Quoted(out / "Hof.dxf") + " 2>&1");
  EXPECT_EQ(labels, "['DN 150', 'DN 150']");
}

// A drain's outlet size that no sizing may take (not a number, below or at 0, not whole, absurdly
// large) is reported with field, value, record, element and file, and the run exits with 3; before,
// the field was not read at all. The roof drain's record (201) of both copies of 12056.tec in an
// installation copied for the test carries the value.
TEST(DrainageDrawn, DrainOutletSizeChecked) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path drawing = Scratch("bdn-work") / "Dach.dxf";
  fs::create_directories(drawing.parent_path());
  ASSERT_EQ(RoofDrain(drawing, "VX_WW_RAIN_AREA=120 VX_WW_RAIN_COEFFICIENT=0.8"), "made");
  const fs::path root = Scratch("bdn-root");
  fs::copy(VXBATCH_INSTALL_ROOT, root, fs::copy_options::recursive);
  const struct Gone {
    fs::path path;
    ~Gone() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  } gone{root};
  int n = 0;
  for (const char* value : {"abc", "-100", "0", "100.5", "1e9", "12,5"}) {
    SCOPED_TRACE(value);
    const std::string row = std::string("#BDN ") + value;
    for (const char* tec : {"Rodevuze Abwasser/Support/12056.tec", "Support/drainnet/12056.tec"}) {
      const fs::path from = fs::path(VXBATCH_INSTALL_ROOT) / tec;
      ASSERT_EQ(Output("/usr/bin/python3 -c \"import sys\n"
                       "s = open(sys.argv[1], 'rb').read()\n"
                       "old = b'#BEZ Dachablauf DN 100\\r\\n#TYP Regenein\\r\\n#BLK AW_DACHABLAUF*,AW_DA*\\r\\n"
                       "#BDN 100\\r\\n'\n"
                       "assert old in s\n"
                       "open(sys.argv[2], 'wb').write(s.replace(old, old.replace(b'#BDN 100', "
                       "sys.argv[3].encode())))\n"
                       "print('made', end='')\n\" " +
                       Quoted(from) + " " + Quoted(root / tec) + " '" + row + "' 2>&1"),
                "made");
    }
    const RunFolder out(Scratch("bdn" + std::to_string(n++)));
    const int status = std::system(("VX_INSTALL_ROOT=" + Quoted(root) + " '" + std::string(VXBATCH_EXE) +
                                    "' drainage " + Quoted(drawing) + " " + Quoted(out.path) + " >/dev/null 2>&1")
                                       .c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
    EXPECT_NE(Utf16File(out / "Bemessung_Abwasser.txt").find("Anlage 1: Freispiegel, NICHT BEMESSEN"),
              std::string::npos);
    const std::string errors = Utf16File(out / "errlog.txt");
    const std::regex report(
        "Dachablauf DN 100: Ungültige technische Daten:\nTechnische Daten \"12056.tec\", Datensatz 201 "
        "\\(Dachablauf DN 100\\), Element \\[[0-9A-F]+\\]: das Feld #BDN hat den Wert \"" +
        std::string(value) + "\"; erwartet wird eine Zahl über 0 bis 2000\\.");
    EXPECT_TRUE(std::regex_search(errors, report)) << errors;
  }
}

// A fixture's values in the technical data that no sizing may take (a DU that is not a number, below
// or at 0 or absurdly large; a minimum DN below 0) are reported with field, value, element and
// file, and the run exits with 3; before, the value was dropped in silence (the basin's DU 0) or
// left the DN without its lower limit. The wash basin's record (101) of both copies of 12056.tec in
// an installation copied for the test carries the value.
TEST(DrainageDrawn, FixtureTechnicalDataChecked) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path drawing = Scratch("tec-work") / "Fuss.dxf";
  fs::create_directories(drawing.parent_path());
  ASSERT_EQ(StackFoot(drawing, 60, 1, 1), "made");
  const fs::path root = Scratch("tec-root");
  fs::copy(VXBATCH_INSTALL_ROOT, root, fs::copy_options::recursive);
  const struct Gone {
    fs::path path;
    ~Gone() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  } gone{root};
  const struct {
    const char* row;
    const char* report;
  } cases[] = {
      {"#DUW nan", "das Feld #DUW hat den Wert \"nan\"; erwartet wird eine Zahl über 0 bis 100."},
      {"#DUW -2", "das Feld #DUW hat den Wert \"-2\"; erwartet wird eine Zahl über 0 bis 100."},
      {"#DUW 0", "das Feld #DUW hat den Wert \"0\"; erwartet wird eine Zahl über 0 bis 100."},
      {"#DUW 1e300", "das Feld #DUW hat den Wert \"1e300\"; erwartet wird eine Zahl über 0 bis 100."},
      {"#BDN -100", "das Feld #BDN hat den Wert \"-100\"; erwartet wird eine Zahl über 0 bis 2000."},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const std::string row = c.row;
    const std::string replaced = row.rfind("#DUW", 0) == 0 ? "#DUW 0.5" : "#BDN 40";
    for (const char* tec : {"Rodevuze Abwasser/Support/12056.tec", "Support/drainnet/12056.tec"}) {
      const fs::path from = fs::path(VXBATCH_INSTALL_ROOT) / tec;
      ASSERT_EQ(Output("/usr/bin/python3 -c \"import sys\n"
                       "s = open(sys.argv[1], 'rb').read()\n"
                       "old = b'#BLK AW_WASCHTISCH*,AW_WT*,AW_HWB*\\r\\n#DUW 0.5\\r\\n#BDN 40\\r\\n'\n"
                       "assert old in s\n"
                       "open(sys.argv[2], 'wb').write(s.replace(old, old.replace(sys.argv[3].encode(), "
                       "sys.argv[4].encode())))\n"
                       "print('made', end='')\n\" " +
                       Quoted(from) + " " + Quoted(root / tec) + " '" + replaced + "' '" + row + "' 2>&1"),
                "made");
    }
    const RunFolder out(Scratch("tec" + std::to_string(n++)));
    const int status = std::system(("VX_INSTALL_ROOT=" + Quoted(root) + " '" + std::string(VXBATCH_EXE) +
                                    "' drainage " + Quoted(drawing) + " " + Quoted(out.path) + " >/dev/null 2>&1")
                                       .c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
    const std::string errors = Utf16File(out / "errlog.txt");
    const std::regex report(
        "Waschbecken, Handwaschbecken: Ungültige technische Daten:\nTechnische Daten \"12056.tec\", "
        "Datensatz 101 \\(Waschbecken, Handwaschbecken\\), Element \\[[0-9A-F]+\\]: ");
    EXPECT_TRUE(std::regex_search(errors, report)) << errors;
    EXPECT_NE(errors.find(c.report), std::string::npos) << errors;
  }
}

// A roof drain of 100,000 m² (C 1.0): Qr = 300 · 1.0 · 100000 / 10000 = 3000 l/s, far above what the
// catalogue's largest size carries (DN 150, di 152.2 mm, at 0.5 cm/m and h/d 0.7 by Colebrook-White
// as above: 10.09 l/s). The section is reported as not to be sized, and the installation is not
// sized (exit 3); before, the run said "bemessen" and exited 0.
TEST(DrainageDrawn, UnsizablePipeIsAnError) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path drawing = Scratch("huge-work") / "Dach.dxf";
  fs::create_directories(drawing.parent_path());
  ASSERT_EQ(RoofDrain(drawing, "VX_WW_RAIN_AREA=100000 VX_WW_RAIN_COEFFICIENT=1"), "made");
  const RunFolder out(Scratch("huge"));
  EXPECT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out.path)), 3);
  const std::string sizing = Utf16File(out / "Bemessung_Abwasser.txt");
  EXPECT_NE(sizing.find("Anlage 1: Freispiegel, NICHT BEMESSEN"), std::string::npos) << sizing;
  EXPECT_NE(sizing.find("DN 150, di 152.2 mm, Länge 3.00 m, Gefälle 0.50 cm/m, Qww 0.000, Qtot 0.000 l/s, Qr "
                        "3000.000 l/s, h/d 1.000"),
            std::string::npos)
      << sizing;
  EXPECT_NE(sizing.find("Qmax 10.087 l/s bei h/d 0.70"), std::string::npos) << sizing;
  const std::string errors = Utf16File(out / "errlog.txt");
  EXPECT_NE(errors.find("Dimensionierung der Teilstrecke Nr.1 nicht möglich."), std::string::npos) << errors;
}

// The rain variables of the drawing. Without REGENSPENDE and JAHRHUNDERTREGEN the calculation
// takes 300 and 500 l/(s·ha) and says so in errlog.txt (by hand as above: Qr = 2.880 l/s); the
// report's processing data print the values taken. With REGENSPENDE 200 and JAHRHUNDERTREGEN 400
// no warning, Qr = 200 · 0.8 · 120 / 10000 = 1.920 l/s, which fills DN 100 at 0.5 cm/m to h/d 0.461
// (bisection, Colebrook-White as above) at v = 0.496 m/s.
TEST(DrainageDrawn, RainVariablesTakenAndNamed) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const struct {
    const char* variables;
    const char* flows;
    bool warned;
    const char* design;
    const char* century;
  } cases[] = {
      {"", "Qr 2.880 l/s, h/d 0.588, v 0.548 m/s", true, "Regenspende: 300 l/(s ha)", "Jahrhundertregen: 500 l/(s ha)"},
      {"@REGENSPENDE=200 @JAHRHUNDERTREGEN=400", "Qr 1.920 l/s, h/d 0.461, v 0.496 m/s", false,
       "Regenspende: 200 l/(s ha)", "Jahrhundertregen: 400 l/(s ha)"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variables);
    const std::string name = "rain" + std::to_string(n++);
    const fs::path drawing = Scratch(name + "-work") / "Dach.dxf";
    fs::create_directories(drawing.parent_path());
    ASSERT_EQ(RoofDrain(drawing, std::string("VX_WW_RAIN_AREA=120 VX_WW_RAIN_COEFFICIENT=0.8 ") + c.variables), "made");
    const RunFolder out(Scratch(name));
    ASSERT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out.path)), 0);
    const std::string sizing = Utf16File(out / "Bemessung_Abwasser.txt");
    EXPECT_NE(HouseSectionLine(sizing).find(c.flows), std::string::npos) << sizing;
    const std::string errors = Utf16File(out / "errlog.txt");
    const std::string warning =
        "Anlage: Fehlende Regenspende:\nDie Zeichnung gibt keine Berechnungsregenspende (REGENSPENDE) an; angesetzt "
        "wird 300 l/(s·ha).\nDie Zeichnung gibt keine Jahrhundertregenspende (JAHRHUNDERTREGEN) an; angesetzt wird "
        "500 l/(s·ha).\n";
    EXPECT_EQ(errors.find(warning) != std::string::npos, c.warned) << errors;
    const std::string report = Utf16File(out / "Bericht_Abwasser.txt");
    for (const char* line : {c.design, c.century}) EXPECT_NE(report.find(line), std::string::npos) << line << report;
  }
}

// A vent pipe open at its top is a vent outlet into the open air, for the venting as well. The
// network is captured and sized (exit 0); errlog.txt notes the open end with the pipe's handle and
// the end's position and names the vent-outlet block, and the vent pipe is a section of its own
// (medium 4, vent, pipe type 1 as a vent section joining a waste-water section). Two drawings:
// - the stack foot with a vent that rises 1.0 m from the upper stack tee to (4001, 2961): the vent
//   flow path starts at that end and joins the section of the upper tee, a connection pipe (the
//   1.5 m of stack stay below the 1.8 m of a stack); unbranched, it is the main vent (1). Its size
//   by the main-vent rule: its next section's DN 100 (the WC's), at least 40: DN 100. The sections
//   below it take its link: section 1 to 4 vent kind 1;
// - the drainage house with its vent outlet block taken away, so that its main vent ends open at
//   (4000, 250, 4500): the vent joins the stack section 3 (no stack above it), so it is the main
//   vent (1) of the stack (sections 3 and 2 and the house section below take it); the vent DN 100
//   as its stack; neither "Fehlende Belüftung" nor "Fehlende Hauptlüftung" (the stack checks of
//   DIN 1986-100). Before, the open end counted as a vent outlet only for the attachment: the vent
//   was an Umlüftung (5), and each stack section was reported without a main vent.
TEST(DrainageDrawn, VentOpenAtItsTopIsAnOutlet) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path work = Scratch("vent-work");
  fs::create_directories(work);
  ASSERT_EQ(Output("/usr/bin/python3 " + Quoted(kFixtures / "drainage_stack_foot.py") + " " +
                   Quoted(work / "Lueftung.dxf") + " 60 1 1 vent 2>&1"),
            "made");
  ASSERT_EQ(jobtest::EditWithEzdxf(kFixtures / "drainage_house.dxf", work / "Haus_offen.dxf",
                                   "m = d.modelspace()\n"
                                   "for e in m.query('INSERT[name==\\\"AW_LUEFTUNG\\\"]'): m.delete_entity(e)\n"),
            "made");
  const struct {
    const char* file;
    const char* end;                 // the open end
    std::vector<std::string> lines;  // in the sizing listing
  } cases[] = {
      {"Lueftung.dxf",
       "4001, 2961, 0",
       {"  Teilstrecke 8: Leitungstyp 1, Medium 4, Lüftungsart 1, DN 100, di 104.6 mm, Länge 1.00 m, ",
        "  Teilstrecke 1: Leitungstyp 2, Medium 17, Lüftungsart 1, DN 100, ",
        "  Teilstrecke 3: Leitungstyp 1, Medium 17, Lüftungsart 1, DN 100, "}},
      {"Haus_offen.dxf",
       "4000, 250, 4500",
       {"  Teilstrecke 26: Leitungstyp 1, Medium 4, Lüftungsart 1, DN 100, di 104.6 mm, Länge 1.50 m, ",
        "  Teilstrecke 3: Leitungstyp 3, Medium 17, Lüftungsart 1, DN 100, ",
        "  Teilstrecke 2: Leitungstyp 3, Medium 17, Lüftungsart 1, DN 100, ",
        "  Teilstrecke 1: Leitungstyp 4, Medium 17, Lüftungsart 1, DN 100, "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const RunFolder out(Scratch(std::string("vent-") + c.file));
    ASSERT_EQ(Runner("drainage " + Quoted(work / c.file) + " " + Quoted(out.path)), 0);
    const std::string errors = Utf16File(out / "errlog.txt");
    const std::regex note("Offenes Lüftungsende:\nDie Lüftungsleitung \\[[0-9A-F]+\\] endet offen bei \\(" +
                          std::string(c.end) +
                          "\\); das Ende gilt als Lüftungsaustritt\\. Ein Lüftungsaustritt wird mit dem Block "
                          "AW_LUEFTUNG \\(oder AW_ENTLUEFTER\\) gezeichnet\\.\n");
    EXPECT_TRUE(std::regex_search(errors, note)) << errors;
    for (const char* absent : {"Offenes Ende:", "Fehlende Belüftung", "Fehlende Hauptlüftung"})
      EXPECT_EQ(errors.find(absent), std::string::npos) << absent << "\n" << errors;
    const std::string sizing = Utf16File(out / "Bemessung_Abwasser.txt");
    EXPECT_NE(sizing.find("Anlage 1: Freispiegel, bemessen"), std::string::npos) << sizing;
    for (const std::string& line : c.lines) EXPECT_NE(sizing.find(line), std::string::npos) << line << "\n" << sizing;
  }
}

// The siphonic test roof (netmodules/drainnet/tests/siphonic_roof.py) with its drain's record giving
// a design flow of -4.0 l/s: the value is refused, named with the drain, and the siphonic
// installation is not sized (exit 3); before, the drain was taken at 0 l/s in silence.
TEST(DrainageDrawn, SiphonicDrainNegativeFlowRefused) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path work = Scratch("siphonic-work");
  fs::create_directories(work);
  const fs::path script = kFixtures / ".." / ".." / "netmodules" / "drainnet" / "tests" / "siphonic_roof.py";
  ASSERT_EQ(Output("/usr/bin/python3 " + Quoted(script) + " " + Quoted(work / "Roh.dxf") + " 2>&1"), "made");
  ASSERT_EQ(jobtest::EditWithEzdxf(work / "Roh.dxf", work / "Dach_Druck.dxf",
                                   "ref = d.modelspace().query('INSERT[name==\\\"AW_DRUCKABLAUF50\\\"]')[0]\n"
                                   "x = [(c, v) for c, v in ref.get_xdata('VX_AW_BT')]\n"
                                   "x[6] = (1040, -4.0)\n"
                                   "ref.set_xdata('VX_AW_BT', x)\n"),
            "made");
  const RunFolder out(Scratch("siphonic"));
  EXPECT_EQ(Runner("drainage " + Quoted(work / "Dach_Druck.dxf") + " " + Quoted(out.path)), 3);
  const std::string errors = Utf16File(out / "errlog.txt");
  EXPECT_TRUE(std::regex_search(errors, std::regex("Ungültige Angabe am Ablauf:\nDer Druckentwässerungs-Dachablauf "
                                                   "\\[[0-9A-F]+\\] hat in seinen Daten den Wert -4 für "
                                                   "\"Bemessungsabfluss\"; erwartet wird eine endliche Zahl ab 0\\.")))
      << errors;
  EXPECT_NE(Utf16File(out / "Bemessung_Abwasser.txt").find("Druckentwässerung, NICHT BEMESSEN"), std::string::npos);
}

// A gravity loop: the flow path through the tees' branches has neither a fixture nor the house
// connection at its end. The capture stops (exit 3) and errlog.txt names the loop's three pipes by
// their handles, which ezdxf finds as the three lines through (3100, 2000) and (6300, 2000); before,
// errlog.txt held only its byte-order mark.
TEST(DrainageDrawn, GravityLoopNamesItsPipes) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path drawing = Scratch("loop-work") / "Ring.dxf";
  fs::create_directories(drawing.parent_path());
  ASSERT_EQ(Output("/usr/bin/python3 " + Quoted(kFixtures / "drainage_loop.py") + " " + Quoted(drawing) + " 2>&1"),
            "made");
  const RunFolder out(Scratch("loop"));
  EXPECT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out.path)), 3);
  const std::string errors = Utf16File(out / "errlog.txt");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(errors, m,
                                std::regex("Fließweg ohne Anfang oder Ende:\nBei der Fließwegermittlung wurden "
                                           "Fließweg\\(e\\) ohne Einrichtungsgegenstand gefunden\\.\nRohre: "
                                           "\\[([0-9A-F]+)\\], \\[([0-9A-F]+)\\], \\[([0-9A-F]+)\\]\n")))
      << errors;
  std::vector<std::string> lines;
  for (int i = 1; i <= 3; ++i) lines.push_back(EntityAt(drawing, m[i].str()));
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"LINE EG__S__ROHRE_SW 3100 100 0 3100 2000 0",
                                             "LINE EG__S__ROHRE_SW 3100 2000 0 6300 2000 0",
                                             "LINE EG__S__ROHRE_SW 6300 2000 0 6300 100 0"}));
}

// A WC drains 1.0 m into a lifting plant for faecal water ("#BDN 80" in its technical data, EN
// 12056-4 Table 2); its pressure line rises 3.0 m, runs 4.0 m level and falls 4.0 m to the house
// connection, three sections with two 87° bends. By hand: the whole pressure line at least DN 80,
// so DN 90 of the neutral PP catalogue (di 85.6 mm; it has no DN 80), where it had been DN 50 below
// the plant's own section. The WC's 2.0 l/s: v = Q / A = 2.0e-3 / (π/4 · 0.0856²) = 0.3475 m/s,
// below the 0.70 m/s of EN 12056-4, which 0.7 · 5.755e-3 m² = 4.03 l/s would reach. The heads:
// Hgeo = 3.000 m up to the highest point; Re = v d / ν = 0.3475 · 0.0856 / 1.31e-6 = 22,709, k 0.1 mm:
// λ = 0.02762 (Colebrook-White), R = λ / d · 500 v² = 0.02762 / 0.0856 · 60.39 = 19.49 Pa/m over
// 3.000 + 3.998 + 4.000 m: Hr = 214.3 / 9810 = 0.022 m; the bends' ζ 0.5 each and the outlet's
// velocity head 500 v²: Ha = (1.0 + 1) · 60.39 / 9810 = 0.012 m; Htot = 3.034 m (3.028 m without
// the outlet). Neither the pressure line's nor the vent's size is set: "Fehlende Angaben".
TEST(DrainageDrawn, LiftingPlantHeadAndPressureLine) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path drawing = Scratch("lift-work") / "Hebe.dxf";
  fs::create_directories(drawing.parent_path());
  ASSERT_EQ(
      Output("/usr/bin/python3 " + Quoted(kFixtures / "drainage_lifting_plant.py") + " " + Quoted(drawing) + " 2>&1"),
      "made");
  const RunFolder out(Scratch("lift"));
  EXPECT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out.path)), 0);
  const std::string sizing = Utf16File(out / "Bemessung_Abwasser.txt");
  for (int section = 1; section <= 3; ++section)
    EXPECT_NE(sizing.find("  Teilstrecke " + std::to_string(section) +
                          ": Leitungstyp 4, Medium 49, Lüftungsart 0, DN 90, di 85.6 mm, Länge "),
              std::string::npos)
        << section << "\n"
        << sizing;
  EXPECT_NE(sizing.find("Qtot 2.000 l/s, v 0.348 m/s, Druckleitung\r\n"), std::string::npos) << sizing;
  EXPECT_TRUE(std::regex_search(sizing, std::regex("\n    Hebeanlage [0-9A-F]+: Förderstrom 2.000 l/s, Hgeo 3.000 m, "
                                                   "Hr 0.022 m, Ha 0.012 m, Htot 3.034 m, Förderhöhe 3.034 m, "
                                                   "Mindest-DN 80\r\n")))
      << sizing;
  const std::string errors = Utf16File(out / "errlog.txt");
  for (const char* line : {"Die Mindestfließgeschwindigkeit von 0.70m/s wurde mit 0.35m/s unterschritten.",
                           "Abhilfe 1: Erhöhen Sie den Durchfluss durch die Pumpe auf mindestens 4.03l/s.",
                           "Anlage: Fehlende Angaben:\nIn diesem Abwasserrodevuze wurden Pumpen/Hebeanlagen gefunden, "
                           "deren Druckleitungen "
                           "und/oder Lüftungsleitungen noch nicht eingestellt wurden.\n"})
    EXPECT_NE(errors.find(line), std::string::npos) << line << "\n" << errors;
}

// The stack-foot drawing under SP 30.13330 (AW_VERFAHREN 3) without usage units: the persons are
// taken as the number of fixtures (a warning), and the collecting pipe's flow is the largest single
// discharge (the WC's 2.0 l/s) times K_s of its run (the house section and the stack foot, 4.0 +
// 1.0 m, up to the first tee) and its 4 fixtures, SP 30.13330 table: K_s(5 m, 4) = 0.46, so
// q = 2.0 · 0.46 = 0.920 l/s; the residential building type 1 is not one of the standard's, so no
// hourly flow is added (reported). Before, the partial flows were never gathered: 0 l/s.
TEST(DrainageDrawn, Sp30CollectingPipeWithoutUsageUnits) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path work = Scratch("sp30-work");
  fs::create_directories(work);
  ASSERT_EQ(StackFoot(work / "Fuss.dxf", 60, 1, 1), "made");
  ASSERT_EQ(jobtest::EditWithEzdxf(work / "Fuss.dxf", work / "Sp30.dxf",
                                   "d.rootdict['Vexaro'].add_xrecord('AW_VERFAHREN').reset([(70, 0), (90, 3)])\n"),
            "made");
  const RunFolder out(Scratch("sp30"));
  EXPECT_EQ(Runner("drainage " + Quoted(work / "Sp30.dxf") + " " + Quoted(out.path)), 0);
  const std::string sizing = Utf16File(out / "Bemessung_Abwasser.txt");
  for (const char* line :
       {"  Teilstrecke 1: Leitungstyp 4, Medium 17, Lüftungsart 0, DN 100, di 104.6 mm, Länge 4.00 m, ",
        "  Teilstrecke 2: Leitungstyp 4, Medium 17, Lüftungsart 0, DN 100, di 104.6 mm, Länge 1.00 m, "}) {
    const size_t at = sizing.find(line);
    ASSERT_NE(at, std::string::npos) << line << sizing;
    EXPECT_NE(sizing.substr(at, sizing.find("\r\n", at) - at).find("Qww 0.920, Qtot 0.920 l/s"), std::string::npos)
        << sizing;
  }
  const std::string errors = Utf16File(out / "errlog.txt");
  for (const char* line : {"Es wurden keine Nutzungseinheiten definiert.",
                           "Die Gebäudeeinstellung \"Wohngebäude\" ist in diesem Verfahren nicht zulässig."})
    EXPECT_NE(errors.find(line), std::string::npos) << line << "\n" << errors;
}

// A continuous flow given by the kitchen sink's block attribute VX_WW_FLOWRATE_CONTINUOUS (1.5 l/s,
// the stack-foot drawing at least slopes). By hand (DIN 1986-100): the house section's
// Qtot = Qww + Qc = 0.5 · √3.9 + 1.5 = 0.987 + 1.5 = 2.487 l/s (above the WC's 2.0), the sink's own
// Qtot = 0.5 · √0.8 + 1.5 = 1.947 l/s. That is more than the sink's DN 50 carries as an unvented
// single connection pipe (0.8 l/s, EN 12056-2 Tables 4/5, DIN 1986-100 14.1.3): the first row of the
// table that carries 1.947 l/s is 2.0 l/s with a least inner diameter of 75 mm (no WC), the PP
// system's DN 90 (di 85.6 mm; DN 70 has 71.2 mm); before, the pipe stayed DN 50. The collective
// connection pipe below it (Qtot 0.5 · √1.4 + 1.5 = 2.092 l/s) is at least that DN 90 (was DN 70).
// A value that is no number ("abc") is reported with the attribute, its value and the fixture,
// and leaves the installation unsized (exit 3).
TEST(DrainageDrawn, ContinuousFlowFromTheBlockAttribute) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path work = Scratch("qc-work");
  fs::create_directories(work);
  ASSERT_EQ(StackFoot(work / "Fuss.dxf", 60, 1, 1), "made");
  for (const char* value : {"1.5", "abc"}) {
    SCOPED_TRACE(value);
    const fs::path drawing = work / (std::string("Qc_") + value + ".dxf");
    ASSERT_EQ(jobtest::EditWithEzdxf(work / "Fuss.dxf", drawing,
                                     "r = [e for e in d.modelspace().query('INSERT') if e.dxf.name == 'AW_SPUELE'][0]\n"
                                     "r.add_attrib('VX_WW_FLOWRATE_CONTINUOUS', '" +
                                         std::string(value) + "', (0, 0))\n"),
              "made");
    const RunFolder out(Scratch(std::string("qc-") + value));
    const bool good = std::string(value) == "1.5";
    EXPECT_EQ(Runner("drainage " + Quoted(drawing) + " " + Quoted(out.path)), good ? 0 : 3);
    if (good) {
      const std::string sizing = Utf16File(out / "Bemessung_Abwasser.txt");
      EXPECT_NE(HouseSectionLine(sizing).find("Qww 0.987, Qtot 2.487 l/s"), std::string::npos) << sizing;
      EXPECT_NE(
          sizing.find("  Teilstrecke 7: Leitungstyp 1, Medium 17, Lüftungsart 0, DN 90, di 85.6 mm, Länge 1.00 m, "
                      "Gefälle 1.00 cm/m, Qww 0.447, Qtot 1.947 l/s, Bemessung nach Tabelle\r\n"),
          std::string::npos)
          << sizing;
      EXPECT_NE(
          sizing.find("  Teilstrecke 6: Leitungstyp 2, Medium 17, Lüftungsart 0, DN 90, di 85.6 mm, Länge 1.00 m, "
                      "Gefälle 1.00 cm/m, Qww 0.592, Qtot 2.092 l/s, "),
          std::string::npos)
          << sizing;
    } else {
      const std::string errors = Utf16File(out / "errlog.txt");
      EXPECT_TRUE(
          std::regex_search(errors, std::regex("Küchenspüle: Ungültige Angabe am Entwässerungsgegenstand:\nDas "
                                               "Attribut VX_WW_FLOWRATE_CONTINUOUS des Entwässerungsgegenstands "
                                               "Küchenspüle \\[[0-9A-F]+\\] hat den Wert \"abc\"")))
          << errors;
    }
  }
}

// The stack-foot drawing under EN 12056 (AW_VERFAHREN 1, least slopes): unvented, the collective
// connection pipe below the WC (section 3, ΣDU 2.5, Qww 0.791, Qtot the WC's 2.0 l/s) comes out
// DN 90 by the standard's tables while the WC's own pipe (section 4) is DN 100: a narrowing in the
// direction of flow, now a warning naming both sections and their sizes (before, nothing was said).
TEST(DrainageDrawn, NarrowingInTheDirectionOfFlowIsWarned) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path work = Scratch("en-work");
  fs::create_directories(work);
  ASSERT_EQ(StackFoot(work / "Fuss.dxf", 60, 1, 1), "made");
  ASSERT_EQ(jobtest::EditWithEzdxf(work / "Fuss.dxf", work / "En.dxf",
                                   "d.rootdict['Vexaro'].add_xrecord('AW_VERFAHREN').reset([(70, 0), (90, 1)])\n"),
            "made");
  const RunFolder out(Scratch("en"));
  EXPECT_EQ(Runner("drainage " + Quoted(work / "En.dxf") + " " + Quoted(out.path)), 0);
  const std::string sizing = Utf16File(out / "Bemessung_Abwasser.txt");
  EXPECT_NE(sizing.find("  Teilstrecke 3: Leitungstyp 2, Medium 17, Lüftungsart 0, DN 90, "), std::string::npos)
      << sizing;
  EXPECT_NE(sizing.find("  Teilstrecke 4: Leitungstyp 1, Medium 17, Lüftungsart 0, DN 100, "), std::string::npos)
      << sizing;
  const std::string errors = Utf16File(out / "errlog.txt");
  EXPECT_NE(errors.find("Teilstrecke: Querschnittsverengung in Fließrichtung:\nDie Teilstrecke Nr.3 mit DN 90 ist "
                        "kleiner als die zulaufende Teilstrecke Nr.4 mit DN 100.\nAbhilfe: Stellen Sie für die "
                        "Teilstrecke mindestens DN 100 ein."),
            std::string::npos)
      << errors;
}
