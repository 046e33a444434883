// `vxbatch network` on small drawings a planning engineer meets, each drawn by the test with ezdxf
// as a user draws it: a flat with cold and hot water, a riser of four storeys with its circulation,
// two risers on one circulation, a tap high above a long thin pipe. Every figure is worked by hand
// in the comments.
//
// Water properties by temperature t in °C: ρ = 1002.045 − 0.1029905·t − 3.698162e-3·t² +
// 3.991053e-6·t³ (10 °C: 1000.649, 55 °C: 985.858, 60 °C: 983.414 kg/m³); ν = 1 / (556272.7 +
// 19703.39·t + 124.4091·t² − 0.3770952·t³) (10 °C: 1.3066e-6, 60 °C: 0.4751e-6 m²/s, the tabulated
// values); cp = 4173.666 + 4.691707e-2·t − 6.695665e-4·t² + 4.217099e-5·t³ J/(kg K).
// Friction: R = λ/d · ρv²/2 with 1/√λ = −2·log10(2.51/(Re·√λ) + k/(3.71·d)), copper k = 0.0015 mm;
// below Re 2320 the larger of that and the laminar 32·ν·ρ·v/d². Peak flow in a residential
// building: Qs = 1.48·(ΣQ)^0.19 − 0.94 l/s from ΣQ = 0.2 l/s, at least the largest single flow.
// Copper pipes: DN 10 12×1 (di 10 mm), DN 12 15×1 (13), DN 15 18×1 (16), DN 20 22×1 (20), DN 25
// 28×1.5 (25), DN 32 35×1.5 (32). Metal fittings: tee run 0.9 and branch 2.1 at DN 10/12, bend
// 1.7 (DN 12), 1.1 (15), 1.0 (20), 1.7 (25), 1.6 (32).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "JobRunner.h"

namespace {

using namespace jobtest;

// The common head of the drawing scripts: millimetres, a floor plan with heights in z, connection
// points as nested blocks P1, P2, P3; `comp` defines a block, `ins` places it, `run` draws lines
// through the points on a layer.
const char* const kHead = R"(import sys, ezdxf
d = ezdxf.new("R2010"); d.header["$INSUNITS"] = 4
K, W, Z, SY = "UG__S__ROHRE_TWK", "UG__S__ROHRE_TWW", "UG__S__ROHRE_TWZ", "UG__S__SYMBOLE_TWK"
for l in (K, W, Z, SY): d.layers.add(l)
for n in ("P1", "P2", "P3"): d.blocks.new(n).add_circle((0, 0), 15)
def comp(name, pts, r=50):
    b = d.blocks.new(name); b.add_circle((0, 0), r)
    for i, p in enumerate(pts): b.add_blockref("P%d" % (i + 1), (p[0], p[1], 0))
m = d.modelspace()
def ins(n, x, y, z): m.add_blockref(n, (x, y, z), dxfattribs={"layer": SY})
def run(pts, lay):
    for a, b in zip(pts, pts[1:]): m.add_line(a, b, dxfattribs={"layer": lay})
comp("TW_HAUSANSCHLUSS", [(150, 0)], 100)
comp("FIT_T90", [(-50, 0), (0, 50), (50, 0)])
comp("FIT_W90", [(-50, 0), (50, 0)])
)";

// A flat: house connection, a tee to the storage heater (300 l, 100 mbar), cold and hot risers of
// 6.0 m, then on the floor a WC, a wash basin, a shower, a bath (each off a tee) and the kitchen
// sink at the end of both lines.
const char* const kFlat = R"(comp("TW_SPEICHER", [(-250, -300), (0, 300)], 250)
comp("TW_WC", [(-100, 0)], 150)
for n in ("TW_WASCHTISCH", "TW_DUSCHE", "TW_BADEWANNE", "TW_SPUELE"): comp(n, [(-100, 0), (100, 0)], 150)
H = 6000.0
ins("TW_HAUSANSCHLUSS", 0, 0, 0)
run([(150, 0, 0), (1000, 0, 0)], K)
ins("FIT_T90", 1050, 0, 0)
run([(1050, 50, 0), (1050, 700, 0)], K)
ins("TW_SPEICHER", 1300, 1000, 0)
run([(1100, 0, 0), (1100, 0, H)], K)
run([(1300, 1300, 0), (1300, 1300, H)], W)
ins("FIT_W90", 1350, 1300, H)
run([(1400, 1300, H), (2300, 1300, H)], W)
for i, t in enumerate(["TW_WC", "TW_WASCHTISCH", "TW_DUSCHE", "TW_BADEWANNE"]):
    c = 1150 + 1000 * i
    ins("FIT_T90", c, 0, H)
    run([(c, 50, H), (c, 600, H)], K)
    ins(t, c + 100, 600, H)
    run([(c + 50, 0, H), (c + 950, 0, H) if i < 3 else (5150, 0, H)], K)
    if i > 0:
        h = c + 200
        ins("FIT_T90", h, 1300, H)
        run([(h, 1350, H), (h, 600, H)], W)
        run([(h + 50, 1300, H), (h + 950, 1300, H) if i < 3 else (5350, 0, H)], W)
ins("TW_SPUELE", 5250, 0, H)
)";

// Four storeys of 3.0 m on one riser, a shower on each; the hot riser's top tee starts the
// circulation return (0.2 m, 12.0 m down), a balancing valve at its foot, 0.3 m, the circulation
// pump, 0.3 m to the heater's circulation inlet.
const char* const kRiser = R"(comp("TW_SPEICHER", [(-400, 0), (400, 0), (0, 400)], 300)
comp("TW_DUSCHE", [(-100, 0), (100, 0)], 150)
comp("TW_STRV", [(-100, 0), (100, 0)])
comp("TW_ZP", [(-100, 0), (100, 0)])
S = 3000.0
ins("TW_HAUSANSCHLUSS", 0, 0, 0)
run([(150, 0, 0), (1000, 0, 0)], K)
ins("FIT_T90", 1050, 0, 0)
run([(1050, 50, 0), (1050, 700, 0), (500, 700, 0), (500, 1000, 0)], K)
ins("TW_SPEICHER", 900, 1000, 0)
for i in range(3):
    z, xc, xh = S * (i + 1), 1150 + 100 * i, 1350 + 100 * i
    run([(xc - 50, 0, z - S), (xc - 50, 0, z)], K)
    ins("FIT_T90", xc, 0, z)
    run([(xc, 50, z), (xc, 600, z)], K)
    ins("TW_DUSCHE", xc + 100, 600, z)
    run([(xh - 50, 1000, z - S), (xh - 50, 1000, z)], W)
    ins("FIT_T90", xh, 1000, z)
    run([(xh, 1050, z), (xh, 600, z)], W)
T = 4 * S
run([(1400, 0, 3 * S), (1400, 0, T), (1400, 600, T)], K)
ins("TW_DUSCHE", 1500, 600, T)
run([(1600, 1000, 3 * S), (1600, 1000, T)], W)
ins("FIT_T90", 1650, 1000, T)
run([(1650, 1050, T), (1650, 600, T), (1600, 600, T)], W)
run([(1700, 1000, T), (1700, 1200, T), (1700, 1200, 0)], Z)
ins("TW_STRV", 1600, 1200, 0)
run([(1500, 1200, 0), (1200, 1200, 0)], Z)
ins("TW_ZP", 1100, 1200, 0)
run([(1000, 1200, 0), (900, 1200, 0), (900, 1400, 0)], Z)
)";

// A garden tap (0.30 l/s, 500 hPa flow pressure) at height h above 40.0 m of pipe: 40 m
// along the floor, a bend, h up (sys.argv[2], in m).
const char* const kHighTap = R"(comp("TW_AUSLAUFVENTIL", [(-100, 0)])
h = float(sys.argv[2]) * 1000.0
ins("TW_HAUSANSCHLUSS", 0, 0, 0)
run([(150, 0, 0), (40150, 0, 0)], K)
ins("FIT_W90", 40200, 0, 0)
run([(40250, 0, 0), (40250, 0, h)], K)
ins("TW_AUSLAUFVENTIL", 40350, 0, h)
)";

// Two risers off one heater, a shower at the top of each: riser A 6.0 m, riser B 12.0 m (15.0 m of
// hot pipe from the tee), each with its circulation return down to its own balancing valve, the
// returns joined by a tee, 1.55 m to the pump, 0.2 m to the heater.
const char* const kTwoRisers = R"(comp("TW_SPEICHER", [(-400, 0), (400, 0), (0, 400)], 300)
comp("TW_DUSCHE", [(-100, 0), (100, 0)], 150)
comp("TW_STRV", [(-100, 0), (100, 0)])
comp("TW_ZP", [(-100, 0), (100, 0)])
A, B = 6000.0, 12000.0
ins("TW_HAUSANSCHLUSS", 0, 0, 0)
run([(150, 0, 0), (1000, 0, 0)], K)
ins("FIT_T90", 1050, 0, 0)
run([(1050, 50, 0), (1050, 700, 0), (500, 700, 0), (500, 1000, 0)], K)
ins("TW_SPEICHER", 900, 1000, 0)
run([(1100, 0, 0), (2000, 0, 0)], K)
ins("FIT_T90", 2050, 0, 0)
run([(2050, 50, 0), (2050, 50, A), (2050, 600, A)], K)
ins("TW_DUSCHE", 2150, 600, A)
run([(2100, 0, 0), (5050, 0, 0), (5050, 50, 0), (5050, 50, B), (5050, 600, B)], K)
ins("TW_DUSCHE", 5150, 600, B)
run([(1300, 1000, 0), (2200, 1000, 0)], W)
ins("FIT_T90", 2250, 1000, 0)
run([(2250, 1050, 0), (2250, 1050, A)], W)
ins("FIT_T90", 2300, 1050, A)
run([(2300, 1100, A), (2300, 600, A), (2250, 600, A)], W)
run([(2300, 1000, 0), (5250, 1000, 0), (5250, 1050, 0), (5250, 1050, B)], W)
ins("FIT_T90", 5300, 1050, B)
run([(5300, 1100, B), (5300, 600, B), (5250, 600, B)], W)
run([(2350, 1050, A), (2350, 1200, A), (2350, 1200, 0)], Z)
ins("TW_STRV", 2450, 1200, 0)
run([(2550, 1200, 0), (2700, 1250, 0)], Z)
run([(5350, 1050, B), (5350, 1200, B), (5350, 1200, 0)], Z)
ins("TW_STRV", 5250, 1200, 0)
run([(5150, 1200, 0), (2800, 1250, 0)], Z)
ins("FIT_T90", 2750, 1250, 0)
run([(2750, 1300, 0), (1200, 1300, 0)], Z)
ins("TW_ZP", 1100, 1300, 0)
run([(1000, 1300, 0), (900, 1300, 0), (900, 1400, 0)], Z)
)";

// A flat with a laundry: cold and hot risers of 6.0 m from the storage heater (100 mbar), on the
// floor the WC (cistern), the washing machine (cold only) and the wash basin each off a tee, the
// shower at the end of both lines; the hot line runs in a bend at the riser's top and ends in one
// slanting pipe of √(0.95² + 1.30²) = 1.610 m.
const char* const kLaundry = R"(comp("TW_SPEICHER", [(-250, -300), (0, 300)], 250)
comp("TW_WC", [(-100, 0)], 150)
comp("TW_WASCHMASCHINE", [(-100, 0)], 150)
for n in ("TW_WASCHTISCH", "TW_DUSCHE"): comp(n, [(-100, 0), (100, 0)], 150)
H = 6000.0
ins("TW_HAUSANSCHLUSS", 0, 0, 0)
run([(150, 0, 0), (1000, 0, 0)], K)
ins("FIT_T90", 1050, 0, 0)
run([(1050, 50, 0), (1050, 700, 0)], K)
ins("TW_SPEICHER", 1300, 1000, 0)
run([(1100, 0, 0), (1100, 0, H)], K)
run([(1300, 1300, 0), (1300, 1300, H)], W)
ins("FIT_W90", 1350, 1300, H)
for i, t in enumerate(["TW_WC", "TW_WASCHMASCHINE", "TW_WASCHTISCH"]):
    c = 1150 + 1000 * i
    ins("FIT_T90", c, 0, H)
    run([(c, 50, H), (c, 600, H)], K)
    ins(t, c + 100, 600, H)
    run([(c + 50, 0, H), (c + 950, 0, H) if i < 2 else (4150, 0, H)], K)
ins("TW_DUSCHE", 4250, 0, H)
run([(1400, 1300, H), (3300, 1300, H)], W)
ins("FIT_T90", 3350, 1300, H)
run([(3350, 1350, H), (3350, 600, H)], W)
run([(3400, 1300, H), (4350, 0, H)], W)
)";

// Writes the drawing of the script (with its argument) to `to` with /usr/bin/python3 and ezdxf.
void Draw(const fs::path& dir, const char* body, const fs::path& to, const std::string& arg = "") {
  fs::create_directories(dir);
  const fs::path script = dir / "draw.py";
  std::ofstream(script) << kHead << body << "d.saveas(sys.argv[1])\n";
  ASSERT_EQ(Output("/usr/bin/python3 " + Quoted(script) + " " + Quoted(to) + " " + arg + " 2>&1"), "");
}

// The rows of the listing's table that starts after the header line holding `header`, split at
// tabs, keyed by their second field (the section or flow-path number).
std::map<std::string, std::vector<std::string>> Table(const std::string& listing, const std::string& header) {
  std::map<std::string, std::vector<std::string>> rows;
  std::istringstream in(listing.substr(std::min(listing.find(header), listing.size())));
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    if (fields.size() < 3 || fields[0].find_first_not_of("0123456789") != std::string::npos) break;
    rows[fields[1]] = fields;
  }
  return rows;
}

// "TS-Nr. <n> / <DN>" per section label block of the saved drawing, as ezdxf reads them.
std::string SavedLabels(const fs::path& drawing) {
  return Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "for e in ezdxf.readfile(sys.argv[1]).modelspace().query('INSERT[layer==\\\"TEXTE_TW\\\"]'):\n"
      "    a = {t.dxf.tag: t.dxf.text for t in e.attribs}\n"
      "    print(a.get('VX_PW_LEG_NUMBER'), '/', a.get('VX_PW_LEG_DN'))\n"
      "\" " +
      Quoted(drawing) + " 2>&1");
}

double Number(const std::vector<std::string>& row, size_t i) {
  return i < row.size() ? std::atof(row[i].c_str()) : -1.0;
}

// The flat, sized in a residential building.
// Design flows (l/s, cold/hot): WC 0.13, wash basin 0.07/0.07, shower 0.15/0.15, bath 0.15/0.15,
// sink 0.07/0.07. Sums and peak flows per section:
//  1 house connection, ΣQ 1.01 (all):  1.48·1.01^0.19 − 0.94 = 0.5428
//  2 cold riser 0.57 (cold of all):    1.48·0.57^0.19 − 0.94 = 0.3901
//  3 after the WC 0.44:                1.48·0.44^0.19 − 0.94 = 0.3262 (also the heater's feed, 8,
//                                      and the hot riser, 9)
//  4 after the basin 0.37:             1.48·0.37^0.19 − 0.94 = 0.2852 (hot 10 alike)
//  5 after the shower 0.22:            1.48·0.22^0.19 − 0.94 = 0.1700 (hot 11 alike)
//  13 to the sink's cold, 0.07 below 0.2: 0.0700
// Velocity v = Q/A: 1: 0.5428e-3 / (π·0.010²) = 1.728 m/s; 2: 0.3901e-3 / (π·0.0065²) = 2.939;
// 3: 0.3262e-3 / (π·0.005²) = 4.154 m/s, below the 5 m/s of pipes whose valves stay below ζ 2.5.
// R by the friction law above (10 °C unless hot, 60 °C):
//  1: Re 26448, λ 0.02438, R = 0.02438/0.020 · 1000.649·1.728²/2 = 1820.9 Pa/m
//  2: Re 29241, λ 0.02393, R 7954.8; Z = 0.9 · 1000.649·2.939²/2 = 3889.1 Pa; R·L+Z = 51618 Pa
//  3: Re 31793, λ 0.02358, R 20357.1; 13: Re 6821, λ 0.03445, R 1369.0
//  9 (hot, 6.9 m with the bend): Re 87435, λ 0.01922, R 16307.9; Z = 1.7·983.414·4.154²/2 = 14423
//    Pa; R·L+Z = 126948 Pa
// Geodetic 6.0 m: cold 1000.649·9.81·6 = 588.98 hPa; hot 983.414·9.81·6 = 578.84 hPa.
// Cold path to the sink: 4000 − 589.0 − 1000 (sink's flow pressure) = 2411.0 hPa for friction and
// single resistances; hot path also less the heater's 100: 4000 − 578.8 − 100 − 1000 = 2321.2 hPa.
TEST(PotableHand, FlatColdAndHotWater) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const fs::path dir = Scratch("hand", "flat");
  const fs::path drawing = dir / "flat.dxf";
  Draw(dir, kFlat, drawing);
  const fs::path out = dir / "out";
  const std::string errors = RunnerErrors("network --drawing-type plan " + Quoted(drawing) + " " + Quoted(out));
  EXPECT_NE(errors.find("exit 0"), std::string::npos) << errors;
  const auto rows = Table(Utf16File(out / "Bemessung_Trinkwasser.txt"), "Anlage\tTeilstrecke\tMedium\tRohrsystem");
  struct Case {
    const char* section;
    double length, dn, q, v, r, zeta, dp;  // m, -, l/s, m/s, Pa/m, -, Pa (dp < 0: not checked)
  } cases[] = {
      {"1", 0.85, 20, 0.5428, 1.728, 1820.9, 0.0, 1547.8}, {"2", 6.0, 12, 0.3901, 2.939, 7954.8, 0.9, 51618},
      {"3", 0.9, 10, 0.3262, 4.154, 20357.1, 0.9, -1},     {"8", 0.65, 10, 0.3262, 4.154, 20357.1, 2.1, -1},
      {"4", 0.9, 10, 0.2852, 3.632, 16033.0, 0.9, -1},     {"5", 0.9, 10, 0.1700, 2.164, 6426.1, 0.9, -1},
      {"13", 0.95, 10, 0.0700, 0.891, 1369.0, 0.9, -1},    {"9", 6.9, 10, 0.3262, 4.154, 16307.9, 1.7, 126948},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    ASSERT_EQ(rows.count(c.section), 1u);
    const auto& row = rows.at(c.section);
    EXPECT_NEAR(Number(row, 4), c.length, 0.0005);
    EXPECT_EQ(Number(row, 5), c.dn);
    EXPECT_NEAR(Number(row, 7), c.q, 0.00005);
    EXPECT_NEAR(Number(row, 8), c.v, 0.006);
    EXPECT_NEAR(Number(row, 9), c.r, 0.0005 * c.r);
    EXPECT_NEAR(Number(row, 10), c.zeta, 0.005);
    if (c.dp > 0) {
      EXPECT_NEAR(Number(row, 11), c.dp, 0.001 * c.dp);
    }
  }
  // The report as printed: the geodetic losses and what remains for friction, per path.
  const std::string report = Output("pdftotext -layout " + Quoted(out / "Bericht_Trinkwasser.pdf") + " - 2>&1");
  for (const char* figure : {"589.0 hPa", "578.8 hPa", "2411.0 hPa", "2321.2 hPa"})
    EXPECT_NE(report.find(figure), std::string::npos) << figure;
  // The saved drawing: the house connection's section labelled DN 20, the cold riser DN 12.
  const std::string labels = SavedLabels(out / "flat.dxf");
  EXPECT_NE(labels.find("TS-Nr. 1 / 20\n"), std::string::npos) << labels;
  EXPECT_NE(labels.find("TS-Nr. 2 / 12\n"), std::string::npos) << labels;
}

// The same flat with the largest velocity of consumer pipes set to 2 m/s: each section takes the
// smallest DN whose velocity Q/A stays at or below 2 m/s (the pressure leaves enough here):
//  1 (0.5428 l/s): DN 15 2.700, DN 20 1.728      2 (0.3901): DN 12 2.939, DN 15 1.940
//  3 (0.3262): DN 12 2.458, DN 15 1.622           4 (0.2852): DN 12 2.149, DN 15 1.418
//  5 (0.1700): DN 10 2.164, DN 12 1.281           6 (0.1500): DN 10 1.910
TEST(PotableHand, FlatVelocityLimitStepsTheDnUp) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const fs::path dir = Scratch("hand", "flat-vmax");
  const fs::path drawing = dir / "flat.dxf";
  Draw(dir, kFlat, drawing);
  const fs::path out = dir / "out";
  const std::string errors =
      RunnerErrors("network --drawing-type plan --set TW_VMAX2=2 " + Quoted(drawing) + " " + Quoted(out));
  EXPECT_NE(errors.find("exit 0"), std::string::npos) << errors;
  const auto rows = Table(Utf16File(out / "Bemessung_Trinkwasser.txt"), "Anlage\tTeilstrecke\tMedium\tRohrsystem");
  const struct {
    const char* section;
    double dn, v;
  } cases[] = {{"1", 20, 1.728}, {"2", 15, 1.940}, {"3", 15, 1.622},
               {"4", 15, 1.418}, {"5", 12, 1.281}, {"6", 10, 1.910}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    ASSERT_EQ(rows.count(c.section), 1u);
    EXPECT_EQ(Number(rows.at(c.section), 5), c.dn);
    EXPECT_NEAR(Number(rows.at(c.section), 8), c.v, 0.006);
  }
}

// The flat with a water meter (Q3 4 m³/h, 630 hPa at its largest flow Q4 = 5 m³/h) 0.25 m after
// the house connection: its loss goes with the square of the flow, 630 · (0.5428 · 3.6 / 5)² =
// 630 · 0.39082² = 96.2 hPa, in the pressure balance of both paths and in section 1 (0.25 + 0.4 m:
// 0.65 · 1820.9 + 9622 = 10806 Pa).
TEST(PotableHand, FlatMeterLosesByTheSquareOfItsFlow) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const fs::path dir = Scratch("hand", "flat-meter");
  const fs::path plain = dir / "flat.dxf", drawing = dir / "flat_meter.dxf";
  Draw(dir, kFlat, plain);
  ASSERT_EQ(
      EditWithEzdxf(plain, drawing,
                    "m = d.modelspace()\n"
                    "b = d.blocks.new('TW_WASSERZAEHLER'); b.add_circle((0, 0), 50)\n"
                    "b.add_blockref('P1', (-100, 0, 0)); b.add_blockref('P2', (100, 0, 0))\n"
                    "for e in list(m.query('LINE')):\n"
                    "    if e.dxf.start.isclose((150, 0, 0)) and e.dxf.end.isclose((1000, 0, 0)): m.delete_entity(e)\n"
                    "m.add_line((150, 0, 0), (400, 0, 0), dxfattribs={'layer': 'UG__S__ROHRE_TWK'})\n"
                    "m.add_blockref('TW_WASSERZAEHLER', (500, 0, 0), dxfattribs={'layer': 'UG__S__SYMBOLE_TWK'})\n"
                    "m.add_line((600, 0, 0), (1000, 0, 0), dxfattribs={'layer': 'UG__S__ROHRE_TWK'})\n"),
      "made");
  const fs::path out = dir / "out";
  const std::string errors = RunnerErrors("network --drawing-type plan " + Quoted(drawing) + " " + Quoted(out));
  EXPECT_NE(errors.find("exit 0"), std::string::npos) << errors;
  const auto rows = Table(Utf16File(out / "Bemessung_Trinkwasser.txt"), "Anlage\tTeilstrecke\tMedium\tRohrsystem");
  ASSERT_EQ(rows.count("1"), 1u);
  EXPECT_NEAR(Number(rows.at("1"), 4), 0.65, 0.0005);
  EXPECT_NEAR(Number(rows.at("1"), 11), 10806, 2);
  const std::string report = Output("pdftotext -layout " + Quoted(out / "Bericht_Trinkwasser.pdf") + " - 2>&1");
  size_t count = 0;
  for (size_t at = report.find("Hauptwasserz\xc3\xa4hler"); at != std::string::npos;
       at = report.find("Hauptwasserz\xc3\xa4hler", at + 1))
    if (report.substr(at, report.find('\n', at) - at).find("96.2 hPa") != std::string::npos) ++count;
  EXPECT_EQ(count, 2u) << report.substr(0, 4000);
}

// The flat with a laundry in a residential building. Design flows (DIN 1988-300 table, l/s, cold/
// hot; least flow pressure): WC cistern 0.13/- (500 hPa), washing machine 0.15/- (1000), wash
// basin 0.07/0.07 (1000), shower 0.15/0.15 (1000). Peak flows Qs = 1.48·ΣQ^0.19 − 0.94, at least
// the largest single flow:
//  1 house connection, ΣQ 0.72:     1.48·0.72^0.19 − 0.94 = 0.4504
//  2 cold riser, ΣQ 0.50:           1.48·0.50^0.19 − 0.94 = 0.3574
//  3 after the WC, 0.37:            0.2852;  4 after the machine, 0.22: 0.1700
//  7 to the heater and 8 hot riser (6.0 + 1.9 m through the bend), ΣQ 0.22: 0.1700
//  13 machine 0.15, 14 WC 0.13, 10 shower cold 0.15, 12 shower hot 0.15, 5/9 basin 0.07
// v = Qs/(π·di²/4), R by the friction law above (10 °C, hot 60 °C), Δp = R·L + Σζ·ρv²/2:
//  1 DN 20: v 1.434, Re 21948, λ 0.02547, R 1310.1, Δp 1113.6 Pa
//  2 DN 10: v 4.550, Re 34826, λ 0.02312, R 23945.9; Z = 0.9·1000.649·4.550²/2 = 9323 Pa;
//    Δp = 143675 + 9323 = 152998 Pa
//  7 DN 10: R 6425.6, Z = 2.1·1000.649·2.1644²/2 = 4922 Pa, + the heater's 100 mbar: 19098.6 Pa
//  8 hot DN 10: Re 45558, λ 0.02183, R 5029.4; Z = 1.7·983.414·2.1644²/2 = 3916 Pa: 43648 Pa
//  12 hot DN 10 (1.610 m): R 4020.2, Z 1614: 8086.7 Pa; 13 machine (ζ 2.1): R 5158.5, 6669.6 Pa
//  14 WC: v 1.655, R 4015.0, Z 2878.6: 5086.8 Pa
// The flow paths' balance p(Rest) = 4000 − p(minFl) − Δp(geo) − Z − R·L − Δp(App) hPa, geodetic
// 6.0 m: 1000.649·9.81·6 = 589.0 hPa cold, 983.414·9.81·6 = 578.8 hPa hot:
//  WC (1, 2, 14):       Z 0 + 93.23 + 28.79 = 122.0, R·L 11.14 + 1436.75 + 22.08 = 1470.0;
//                       4000 − 500 − 589.0 − 122.0 − 1470.0 = 1319.0
//  machine (1, 2, 3, 13): Z 190.9, R·L 11.14 + 1436.75 + 144.30 + 28.37 = 1620.6; rest 599.5
//  shower hot (1, 7, 8, 12): Z 0 + 49.22 + 39.16 + 16.14 = 104.5, R·L 11.14 + 41.77 + 397.3 +
//                       64.73 = 515.0; 4000 − 1000 − 578.8 − 104.5 − 515.0 − 100 = 1701.6
TEST(PotableHand, LaundryFlatWashingMachineAndCistern) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const fs::path dir = Scratch("hand", "laundry");
  const fs::path drawing = dir / "laundry.dxf";
  Draw(dir, kLaundry, drawing);
  const fs::path out = dir / "out";
  const std::string errors = RunnerErrors("network --drawing-type plan " + Quoted(drawing) + " " + Quoted(out));
  EXPECT_NE(errors.find("exit 0"), std::string::npos) << errors;
  const auto rows = Table(Utf16File(out / "Bemessung_Trinkwasser.txt"), "Anlage\tTeilstrecke\tMedium\tRohrsystem");
  struct Case {
    const char* section;
    double length, dn, q, v, r, zeta, dp;  // m, -, l/s, m/s, Pa/m, -, Pa
  } cases[] = {
      {"1", 0.85, 20, 0.4504, 1.434, 1310.1, 0.0, 1113.6},  {"2", 6.0, 10, 0.3574, 4.550, 23945.9, 0.9, 152998},
      {"3", 0.9, 10, 0.2852, 3.632, 16033.0, 0.9, 20369},   {"4", 0.9, 10, 0.1700, 2.164, 6425.6, 0.9, 7892.5},
      {"7", 0.65, 10, 0.1700, 2.164, 6425.6, 2.1, 19098.6}, {"8", 7.9, 10, 0.1700, 2.164, 5029.4, 1.7, 43648},
      {"12", 1.61, 10, 0.1500, 1.910, 4020.2, 0.9, 8086.7}, {"13", 0.55, 10, 0.1500, 1.910, 5158.5, 2.1, 6669.6},
      {"14", 0.55, 10, 0.1300, 1.655, 4015.0, 2.1, 5086.8}, {"5", 0.55, 10, 0.0700, 0.891, 1369.0, 2.1, 1587.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    ASSERT_EQ(rows.count(c.section), 1u);
    const auto& row = rows.at(c.section);
    EXPECT_NEAR(Number(row, 4), c.length, 0.0005);
    EXPECT_EQ(Number(row, 5), c.dn);
    EXPECT_NEAR(Number(row, 7), c.q, 0.00005);
    EXPECT_NEAR(Number(row, 8), c.v, 0.006);
    EXPECT_NEAR(Number(row, 9), c.r, 0.0005 * c.r);
    EXPECT_NEAR(Number(row, 10), c.zeta, 0.005);
    EXPECT_NEAR(Number(row, 11), c.dp, 0.001 * c.dp);
  }
  // The report's balance of every flow path: the WC's 500 hPa, the machine's and the shower's 1000.
  const std::string report = Output("pdftotext -layout " + Quoted(out / "Bericht_Trinkwasser.pdf") + " - 2>&1");
  const struct {
    const char* consumer;
    const char* figures;  // p(minV) p(minFl) Δp(geo) Z R·L Δp(App) Δp(P) p(Rest), hPa
  } paths[] = {
      {"WC mit Sp\xc3\xbclkasten", "4000.0 500.0 589.0 122.0 1470.0 0.0 0.0 1319.0"},
      {"Waschmaschine", "4000.0 1000.0 589.0 190.9 1620.6 0.0 0.0 599.5"},
      {"Dusche, Mischarmatur", "4000.0 1000.0 578.8 104.5 515.0 100.0 0.0 1701.6"},
  };
  const size_t table = report.find("Druckbilanz der Flie\xc3\x9fwege");
  ASSERT_NE(table, std::string::npos) << report;
  std::istringstream lines(report.substr(table));
  std::vector<std::string> words;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream cells(line);
    std::string joined;
    for (std::string cell; cells >> cell;) joined += (joined.empty() ? "" : " ") + cell;
    words.push_back(joined);
  }
  for (const auto& p : paths) {
    SCOPED_TRACE(p.consumer);
    bool found = false;
    for (size_t i = 0; i + 1 < words.size(); ++i)
      if (words[i + 1] == p.consumer && words[i].find(p.figures) != std::string::npos) found = true;
    EXPECT_TRUE(found) << report.substr(table, 1500);
  }
  // The saved drawing, as ezdxf reads it: the house connection labelled DN 20, the cold riser DN 10.
  const std::string labels = SavedLabels(out / "laundry.dxf");
  EXPECT_NE(labels.find("TS-Nr. 1 / 20\n"), std::string::npos) << labels;
  EXPECT_NE(labels.find("TS-Nr. 2 / 10\n"), std::string::npos) << labels;
}

// The laundry flat's peak flows under each building type (GEBAEUDE) of DIN 1988-300, Vs = a·ΣQ^b −
// c with the standard's constants, at least the largest single flow (0.15 l/s), for ΣQ 0.72 (house
// connection), 0.50 (cold riser), 0.37, 0.22:
//   2 office (0.91, 0.31, 0.38):       0.4419, 0.3540, 0.2886, 0.1891
//   3 hotel (0.70, 0.48, 0.13):        0.4679, 0.3719, 0.3043, 0.2084
//   5 hospital ward (0.75, 0.44, 0.18): 0.4691, 0.3729, 0.3043, 0.2052
//   6 school (0.91, 0.31, 0.38):       0.4419, 0.3540, 0.2886, 0.1891
//   8 senior residence (1.48, 0.19, 0.94): as residential, 0.4504, 0.3574, 0.2852, 0.1700
//   9 care home (1.40, 0.14, 0.92):    0.4171, 0.3505, 0.2981, 0.2126
//   7 special building: no simultaneity, ΣQ itself
// A department store (4) has no constants in DIN 1988-300: refused with an error, exit 3.
TEST(PotableHand, LaundryFlatPeakFlowByBuildingType) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const fs::path dir = Scratch("hand", "laundry-buildings");
  const fs::path drawing = dir / "laundry.dxf";
  Draw(dir, kLaundry, drawing);
  const struct {
    const char* type;
    double q1, q2, q3, q4;  // l/s; q1 < 0: refused
  } cases[] = {
      {"2", 0.4419, 0.3540, 0.2886, 0.1891}, {"3", 0.4679, 0.3719, 0.3043, 0.2084},
      {"5", 0.4691, 0.3729, 0.3043, 0.2052}, {"6", 0.4419, 0.3540, 0.2886, 0.1891},
      {"7", 0.7200, 0.5000, 0.3700, 0.2200}, {"8", 0.4504, 0.3574, 0.2852, 0.1700},
      {"9", 0.4171, 0.3505, 0.2981, 0.2126}, {"4", -1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const fs::path out = dir / (std::string("out-") + c.type);
    const std::string errors = RunnerErrors("network --drawing-type plan --set GEBAEUDE=" + std::string(c.type) + " " +
                                            Quoted(drawing) + " " + Quoted(out));
    if (c.q1 < 0) {
      EXPECT_NE(
          errors.find("Der Geb\xc3\xa4udetyp \"Kaufhaus\" wird nach DIN 1988-300/ EN 806 nicht unterst\xc3\xbctzt."),
          std::string::npos)
          << errors;
      EXPECT_NE(errors.find("exit 3"), std::string::npos) << errors;
      continue;
    }
    EXPECT_NE(errors.find("exit 0"), std::string::npos) << errors;
    const auto rows = Table(Utf16File(out / "Bemessung_Trinkwasser.txt"), "Anlage\tTeilstrecke\tMedium\tRohrsystem");
    const std::pair<const char*, double> flows[] = {{"1", c.q1}, {"2", c.q2}, {"3", c.q3}, {"4", c.q4}};
    for (const auto& [section, q] : flows) {
      ASSERT_EQ(rows.count(section), 1u) << section;
      EXPECT_NEAR(Number(rows.at(section), 7), q, 0.00005) << section;
    }
  }
}

// A garden tap h above 40 m of copper pipe, Q = 0.30 l/s (one tap: its own flow), 500 hPa flow
// pressure. Available for friction and the bend: 4000 − 1000.649·9.81·h/100 − 500 hPa; the loss of
// a DN over L = 40 + h m: (R·L + ζ_bend·ρv²/2)/100 hPa. The smallest DN whose loss fits is chosen:
//  h 20: 4000 − 1963.3 − 500 = 1536.7; DN 12 3042.2 (R 4990) no, DN 15 1125.9 (R 1856.0) fits
//  h 26: 947.7; DN 15 1237.2 no, DN 20 428.1 (R 641.7) fits
//  h 35: 4000 − 3435.7 − 500 = 64.3; DN 25 169.9 no, DN 32 52.8 (R 69.0) fits
//  h 36.5: 4000 − 3583.0 − 500 = −83.0: no DN can supply the tap, the run reports and exits 3.
TEST(PotableHand, HighTapStepsTheDnUpOrReports) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  struct Case {
    const char* height;
    double length, dn, dp;  // m, -, Pa
    const char* exit;
  } cases[] = {
      {"20", 60.0, 15, 112590, "exit 0"},
      {"26", 66.0, 20, 42810, "exit 0"},
      {"35", 75.0, 32, 5280, "exit 0"},
      {"36.5", 76.5, -1, -1, "exit 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    const fs::path dir = Scratch("hand", std::string("tap-") + c.height);
    const fs::path drawing = dir / "tap.dxf";
    Draw(dir, kHighTap, drawing, c.height);
    const fs::path out = dir / "out";
    const std::string errors = RunnerErrors("network --drawing-type plan " + Quoted(drawing) + " " + Quoted(out));
    EXPECT_NE(errors.find(c.exit), std::string::npos) << errors;
    const auto rows = Table(Utf16File(out / "Bemessung_Trinkwasser.txt"), "Anlage\tTeilstrecke\tMedium\tRohrsystem");
    ASSERT_EQ(rows.count("1"), 1u);
    EXPECT_NEAR(Number(rows.at("1"), 4), c.length, 0.0005);
    EXPECT_NEAR(Number(rows.at("1"), 7), 0.3, 0.00005);
    if (c.dn > 0) {
      EXPECT_EQ(Number(rows.at("1"), 5), c.dn);
      EXPECT_NEAR(Number(rows.at("1"), 11), c.dp, 0.002 * c.dp);
      // The saved drawing holds the DN chosen.
      const std::string labels = SavedLabels(out / "tap.dxf");
      EXPECT_NE(labels.find("TS-Nr. 1 / " + std::to_string(static_cast<int>(c.dn)) + "\n"), std::string::npos)
          << labels;
    } else {
      EXPECT_NE(errors.find("Der Eingangsdruck von 4000.0 hPa reicht nicht aus."), std::string::npos) << errors;
    }
  }
}

// The riser's circulation at 60 °C out of the heater, 5 K allowed, pipes insulated 20 mm
// (λ 0.035 W/(m K), outside α 10 W/(m² K)) in 10 °C surroundings:
//   U = 2π / (ln(D/da)/λ + 2/(α·D)): DN 12 (da 15, D 55 mm) 0.15416, DN 10 (da 12, D 52) 0.13736
//   W/(m K). Q = (T_in − 10)·L·U per pipe, T_out = T_in − Q/(cp·ṁ).
// With ṁ = ΣQ·1.001 / (5 K · cp(60 °C) 4183.8) found by iteration:
//   hot riser 3 m DN 12: (60 − 10)·3·0.15416 = 23.12 W, 60 → 59.348 °C; DN 10 storeys: 20.34,
//   20.10, 19.87 W to 57.647 °C; the return DN 12, 0.2 + 12.0 m 1.47 + 88.06 W, after the valve
//   0.3 m 2.09 W to 55.063 °C, after the pump 0.3 m 2.08 W to 55.004 °C; ΣQ = 177.13 W,
//   ṁ = 177.13·1.001/(5·4183.8) = 0.008477 kg/s.
// Riser's first 3 m: v = 0.008477/(983.6·π·0.0065²) = 0.0649 m/s, Re 1768: the turbulent law's
//   R 8.224 Pa/m is above the laminar 5.77, so 3·8.224 = 24.7 Pa.
// The one flow path needs no throttling: the balancing valve (catalogue STRV, DN 15) stays fully
//   open at kv 2.0 m³/h: Δp = 1e5·ṁ²/(1000·ρ(55.12 °C)·(2.0/3600)²) = 23.6 Pa.
// Without a valve preselection (none in a new drawing) the valve finds no valve: the run says so
// and exits 3; `--set TW_ARM_0=STRV` gives the catalogue.
TEST(PotableHand, RiserCirculationDesign) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const fs::path dir = Scratch("hand", "riser");
  const fs::path drawing = dir / "riser.dxf";
  Draw(dir, kRiser, drawing);
  const std::string refused =
      RunnerErrors("network --drawing-type plan " + Quoted(drawing) + " " + Quoted(dir / "without"));
  EXPECT_NE(refused.find("In der Ventilvorauswahl sind keine passenden Ventile ausgew\xc3\xa4hlt."), std::string::npos)
      << refused;
  EXPECT_NE(refused.find("exit 3"), std::string::npos) << refused;
  // A key the valve catalogue does not hold is named, and the valve still finds none.
  const std::string unknown = RunnerErrors("network --drawing-type plan --set TW_ARM_0=KEINER " + Quoted(drawing) +
                                           " " + Quoted(dir / "unknown"));
  EXPECT_NE(unknown.find("Armatur in \"TW_ARM_0\" nicht lesbar, \xc3\xbc"
                         "bergangen: \"KEINER\": kein Modell des Armaturenkatalogs"),
            std::string::npos)
      << unknown;
  EXPECT_NE(unknown.find("exit 3"), std::string::npos) << unknown;

  const fs::path out = dir / "out";
  const std::string errors =
      RunnerErrors("network --drawing-type plan --set TW_ARM_0=STRV " + Quoted(drawing) + " " + Quoted(out));
  EXPECT_NE(errors.find("exit 0"), std::string::npos) << errors;
  const std::string listing = Utf16File(out / "Bemessung_Trinkwasser.txt");
  const auto sections = Table(listing, "Zirkulationsanlage\tTeilstrecke\tMedium");
  struct Case {
    const char* section;
    double length, dn, heat, tin, tout;  // m, -, W, °C, °C
  } cases[] = {
      {"8", 3.0, 12, 23.12, 60.000, 59.348},   {"9", 3.0, 10, 20.34, 59.348, 58.774},
      {"10", 3.0, 10, 20.10, 58.774, 58.207},  {"11", 3.0, 10, 19.87, 58.207, 57.647},
      {"23", 12.5, 12, 91.62, 57.647, 55.063}, {"22", 0.3, 12, 2.08, 55.063, 55.004},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    ASSERT_EQ(sections.count(c.section), 1u);
    const auto& row = sections.at(c.section);
    EXPECT_NEAR(Number(row, 3), c.length, 0.0005);
    EXPECT_EQ(Number(row, 4), c.dn);
    EXPECT_NEAR(Number(row, 6), c.heat, 0.011);
    EXPECT_NEAR(Number(row, 7), 0.008477, 0.0000015);
    EXPECT_NEAR(Number(row, 8), c.tin, 0.0015);
    EXPECT_NEAR(Number(row, 9), c.tout, 0.0015);
  }
  EXPECT_NEAR(Number(sections.at("8"), 10), 24.7, 0.05);
  const auto paths = Table(listing, "Zirkulationsanlage\tFlie\xc3\x9fweg");
  ASSERT_EQ(paths.count("1"), 1u);
  EXPECT_NEAR(Number(paths.at("1"), 6), 2.0, 0.0005);  // kv of the valve, m³/h
  EXPECT_NEAR(Number(paths.at("1"), 7), 23.6, 0.05);   // its loss, Pa
  EXPECT_NEAR(Number(paths.at("1"), 9), 55.004, 0.0015);
}

// The riser's valve a thermostatic one of the catalogue TZV (DN 15; set temperatures 55, 57, 60 °C,
// each curve 1.5 m³/h 10 K below its set temperature, 0.75 at 5 K below, 0.15 from it on). The
// balancing takes the curve after the lowest one that reaches the kv asked: 57 °C. The water passes
// the valve at 55.121 °C (the return as above): kv = 0.75 − (0.75 − 0.15)·(55.121 − 52)/5 = 0.3755
// m³/h, Δp = 1e5·0.008477²/(1000·985.80·(0.3755/3600)²) = 670.3 Pa. The listing and the report's
// valve page show that set temperature and that kv (the listing showed 0 for both, the report 55 °C).
TEST(PotableHand, RiserThermostaticValveShowsTheCurveItWorksOn) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const fs::path dir = Scratch("hand", "riser-thermostatic");
  const fs::path drawing = dir / "riser.dxf";
  Draw(dir, kRiser, drawing);
  const fs::path out = dir / "out";
  const std::string errors =
      RunnerErrors("network --drawing-type plan --set TW_ARM_0=TZV " + Quoted(drawing) + " " + Quoted(out));
  EXPECT_NE(errors.find("exit 0"), std::string::npos) << errors;
  const auto paths = Table(Utf16File(out / "Bemessung_Trinkwasser.txt"), "Zirkulationsanlage\tFlie\xc3\x9fweg");
  ASSERT_EQ(paths.count("1"), 1u);
  EXPECT_NEAR(Number(paths.at("1"), 5), 57.0, 1e-9);     // set temperature, °C
  EXPECT_NEAR(Number(paths.at("1"), 6), 0.375, 0.0015);  // kv on its curve, m³/h
  EXPECT_NEAR(Number(paths.at("1"), 7), 670.3, 0.5);     // its loss, Pa
  // The report's valve page: kv(Ist) 0.38 m³/h at 55.1 °C, set 57.0 °C.
  const std::string report = Output("pdftotext -layout " + Quoted(out / "Bericht_Trinkwasser.pdf") + " - 2>&1");
  const size_t page = report.find("kv(Soll)    kv(Ist)");
  ASSERT_NE(page, std::string::npos) << report;
  const std::string row = report.substr(report.find("\n   1 ", page) + 1, 80);
  std::istringstream cells(row);
  std::vector<std::string> values;
  for (std::string v; cells >> v && values.size() < 7;) values.push_back(v);
  ASSERT_EQ(values.size(), 7u) << row;
  EXPECT_EQ(values[2], "0.38") << row;
  EXPECT_EQ(values[5], "55.1") << row;
  EXPECT_EQ(values[6], "57.0") << row;
}

// The two risers' circulation (heat losses as above, U = 0.13736 W/(m K) for DN 10, 0.15416 for
// DN 12). Per pipe Q = (T_in − 10)·L·U, iterated with the mass flows:
//   common hot 0.9 m DN 10: 50·0.9·0.13736 = 6.18 W; riser A 6.0 m DN 10 41.13 W; to and up riser
//   B 2.95 + 0.05 + 12.0 m DN 10 102.02 W; return A 0.15 + 6.0 + 0.158 m DN 12 46.46 W; return B
//   0.15 + 12.0 + 2.351 m 105.35 W; joined 1.55 m 10.80 W, 0.2 m 1.39 W: ΣQ 313.32 W,
//   ṁ = 313.32·1.001/(5·4183.8) = 0.014995 kg/s.
// Split at the hot tee by branch factors (η 0): A_A = 41.13 + (46.46 + 10.80 + 1.39) = 99.77 W (the
// joined return counted once, with the first path), A_B = 102.02 + 105.35 = 207.37 W;
// ṁ_B = 0.014995 · 207.37/(99.77 + 207.37) = 0.010124, ṁ_A = 0.004871 kg/s. Both returns arrive at
// 55.004 °C; return A leaves its riser's foot at 55.603 °C.
// Riser B is the worst path, its valve fully open (kv 2.0). Riser A's valve must take the rest:
// kv = V / √(Δp·1000/ρ) with V = ṁ_A/ρ·3600 and Δp the listing's difference of the two paths,
// about 0.21 m³/h, below the catalogue's smallest setting (DN 15, 0.25 m³/h): the run says that no
// valve fits and exits 3.
TEST(PotableHand, TwoRisersSplitTheCirculationAndReportAValveTooLarge) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const fs::path dir = Scratch("hand", "two-risers");
  const fs::path drawing = dir / "risers.dxf";
  Draw(dir, kTwoRisers, drawing);
  const fs::path out = dir / "out";
  const std::string errors =
      RunnerErrors("network --drawing-type plan --set TW_ARM_0=STRV " + Quoted(drawing) + " " + Quoted(out));
  EXPECT_NE(errors.find("Es konnte keine passende Armatur gefunden werden."), std::string::npos) << errors;
  EXPECT_NE(errors.find("exit 3"), std::string::npos) << errors;
  const std::string listing = Utf16File(out / "Bemessung_Trinkwasser.txt");
  const auto sections = Table(listing, "Zirkulationsanlage\tTeilstrecke\tMedium");
  const struct {
    const char* section;
    double length, heat, massFlow, tout;  // m, W, kg/s, °C
  } cases[] = {
      {"6", 0.9, 6.18, 0.014995, 59.901},       {"11", 6.0, 41.13, 0.004871, 57.883},
      {"7", 15.0, 102.02, 0.010124, 57.492},    {"15", 6.308, 46.46, 0.004871, 55.603},
      {"16", 14.501, 105.35, 0.010124, 55.004}, {"14", 1.55, 10.80, 0.014995, 55.026},
      {"13", 0.2, 1.39, 0.014995, 55.004},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    ASSERT_EQ(sections.count(c.section), 1u);
    const auto& row = sections.at(c.section);
    EXPECT_NEAR(Number(row, 3), c.length, 0.0015);
    EXPECT_NEAR(Number(row, 6), c.heat, 0.011);
    EXPECT_NEAR(Number(row, 7), c.massFlow, 0.0000015);
    EXPECT_NEAR(Number(row, 9), c.tout, 0.0015);
  }
  const auto paths = Table(listing, "Zirkulationsanlage\tFlie\xc3\x9fweg");
  ASSERT_EQ(paths.size(), 2u);
  const auto& a = paths.at("1");
  const auto& b = paths.at("2");
  EXPECT_NEAR(Number(b, 6), 2.0, 0.0005);  // the worst path's valve open
  // Riser A's valve: the kv that makes its path lose as much as the worst one.
  const double rho = 985.6;  // at 55.6 °C
  const double volume = Number(a, 2) / rho * 3600.0;
  const double needed = Number(b, 3) - (Number(a, 3) - Number(a, 7));
  EXPECT_NEAR(Number(a, 4), volume / std::sqrt(needed / 1e5 * 1000.0 / rho), 0.002);
  EXPECT_LT(Number(a, 4), 0.25);
}

}  // namespace
