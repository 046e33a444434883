// `vxbatch heating` as a user calls it: the two-circuit drawing and the bundled example captured
// and listed, a drawing with faults reported with its markers, wrong usage and drawings that
// cannot be read. The saved drawings are read by ezdxf. The marker points are the drawing's open
// connection points (fixturegen --heating-faults): the second radiator's return at (4300, 1350)
// and the return tee's run at (2100, -50).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "JobRunner.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = VXBATCH_FIXTURES;
const fs::path kExamples = VXBATCH_EXAMPLES;

using jobtest::HaveEzdxf;
using jobtest::Markers;
using jobtest::Quoted;
using jobtest::Runner;
using jobtest::RunnerErrors;
using jobtest::Utf16File;

fs::path Scratch(const std::string& name) { return jobtest::Scratch("heating", name); }

// The two-circuit drawing preselects no valves: its radiators take the catalogue's default
// thermostatic body and return fitting (a note in errlog.txt names them), and the run ends sized.
constexpr int kSized = 0;
// The valve drawing's preselection holds balancing valves only: a choice of its own, so its radiators
// find no thermostatic valve in it; the calculation reports errors, and the run, its outputs
// written, ends with "not sized".
constexpr int kValveErrors = 3;

TEST(HeatingJob, TwoCircuitsAndTheBundledExampleAreCaptured) {
  for (const fs::path& drawing : {kFixtures / "heating_two_circuits.dxf", kExamples / "Haus_Heizung.dxf"}) {
    const fs::path out = Scratch(drawing.stem().string());
    ASSERT_EQ(Runner("heating " + Quoted(drawing) + " " + Quoted(out)), kSized) << drawing;
    const std::string listing = Utf16File(out / "Netzliste_Heizung.txt");
    EXPECT_NE(listing.find("Anlagen: 1\r\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("  Unabhängige Teilnetze: 1\r\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("  Teilstrecken: 7\r\n"), std::string::npos) << listing;
    // The second radiator's circuit: 0.939 m of the split main and 2.10 m supply up to it, 3.60 m
    // return from it.
    EXPECT_NE(listing.find("    TS 3: Verbraucheranbindung, Vorlauf, 3.039 m\r\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("    TS 4: Verbraucheranbindung, Rücklauf, 3.600 m\r\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("  Fließwege: 2\r\n"), std::string::npos) << listing;
    // Neither drawing holds an apartment station.
    const std::string stations = Utf16File(out / "Stationen_Heizung.txt");
    EXPECT_EQ(stations, "Wohnungsstationen\r\n  keine Wohnungsstationen\r\n") << stations;
    // The design at the boiler's 70/55 °C, cp of water at 62.5 °C 4186 J/(kg K): the radiators
    // carry 850 / (4186 × 15) × 3600 = 48.73 kg/h and 1800 W → 103.20 kg/h, the mains 2650 W →
    // 151.94 kg/h; supply water 70 °C, behind each radiator 55 °C.
    const std::string design = Utf16File(out / "Auslegung_Heizung.txt");
    EXPECT_NE(design.find("Auslegung ausgeführt.\r\n"), std::string::npos) << design;
    EXPECT_NE(design.find("  Auslegung 70.0/55.0 °C, Medium -1, "), std::string::npos) << design;
    for (const char* row : {"TS 1: Vor-/Rücklauf, Vorlauf, Ebene 0, 70.0/55.0 °C, Wasser 70.00 °C, m100 151.9",
                            "TS 3: Verbraucheranbindung, Vorlauf, Ebene 0, 70.0/55.0 °C, Wasser 70.00 °C, m100 48.73",
                            "TS 4: Verbraucheranbindung, Rücklauf, Ebene 0, 70.0/55.0 °C, Wasser 55.00 °C, m100 48.73",
                            "TS 5: Vor-/Rücklauf, Rücklauf, Ebene 0, 70.0/55.0 °C, Wasser 55.00 °C, m100 151.9",
                            "TS 7: Verbraucheranbindung, Rücklauf, Ebene 0, 70.0/55.0 °C, Wasser 55.00 °C, m100 103.2"})
      EXPECT_NE(design.find(row), std::string::npos) << row << "\n" << design;
    EXPECT_NE(design.find(", Q100 2650.0 W, "), std::string::npos) << design;
    // The plant room: the drawing's boiler with the loss of its technical data ("#DPP 150").
    const std::string plant = Utf16File(out / "Erzeuger_Heizung.txt");
    EXPECT_NE(plant.find("Anlage 1\r\n  Erzeuger Gas-Brennwertkessel 24 kW: VL 70.0 °C, RL 55.0 °C, "),
              std::string::npos)
        << plant;
    EXPECT_NE(plant.find("Anteil 100 %, "), std::string::npos) << plant;
    EXPECT_NE(plant.find("Druckverlust 150 Pa\r\n"), std::string::npos) << plant;
    // Both radiators are listed, each with its valve lines.
    const std::string radiators = Utf16File(out / "Heizkoerper_Heizung.txt");
    EXPECT_NE(radiators.find("Heizkörper: 2\r\n"), std::string::npos) << radiators;
    EXPECT_NE(radiators.find("  THKV: "), std::string::npos) << radiators;
    EXPECT_NE(radiators.find("  Q = 850 W, m = 48.73 kg/h, "), std::string::npos) << radiators;
    EXPECT_NE(radiators.find("  Q = 1800 W, m = 103.20 kg/h, "), std::string::npos) << radiators;
    // No report of the capture and no unsuitable valve: the calculation's notes name the default
    // valves the radiators took.
    const std::string log = Utf16File(out / "errlog.txt");
    EXPECT_EQ(log.find("Ungeeignete Ventilauswahl"), std::string::npos) << log;
    EXPECT_NE(log.find("Standardarmatur gewählt:\nDie Ventilvorauswahl enthält keine Armatur der Art "
                       "Thermostatventil: für 2 Heizkörper wurde das Standardmodell des Katalogs gewählt: Neutral, "
                       "Thermostatventil-Unterteil (THKV-N)."),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Rücklaufverschraubung: für 2 Heizkörper wurde das Standardmodell des Katalogs gewählt: "
                       "Neutral, Ruecklaufverschraubung (RLV-N)."),
              std::string::npos)
        << log;
    // The pipes with their system and drawn length (the split main once, 0.939 + 0.961 m). The
    // supply tee dividing (marks 0/1/1): inflow TS 2 nothing, branch TS 3 its technical data's TAT
    // 1.3, run TS 6 its TDT 0.3; the return tee combining (0/0/1): run TS 4 the default TDV 0.5,
    // branch TS 7 TAV 1.0, outflow TS 5 nothing. No flow until calculated: 0 Pa.
    const std::string pipes = Utf16File(out / "Rohre_Heizung.txt");
    EXPECT_NE(pipes.find(": Cu-Rohr, DN 10, 0.800 m, -\r\n"), std::string::npos) << pipes;
    EXPECT_NE(pipes.find(": 203, Richtungen 0/1/1, Situation 0; TS 2: Zeta 0.00, 0.0 Pa; TS 3: Zeta 1.30, 0.0 Pa; "
                         "TS 6: Zeta 0.30, 0.0 Pa\r\n"),
              std::string::npos)
        << pipes;
    EXPECT_NE(pipes.find(": MV-Rohr PE-RT/Al/PE-RT, DN 12, 3.600 m, -\r\n"), std::string::npos) << pipes;
    EXPECT_NE(pipes.find(": 203, Richtungen 0/0/1, Situation 2; TS 4: Zeta 0.50, 0.0 Pa; TS 7: Zeta 1.00, 0.0 Pa; "
                         "TS 5: Zeta 0.00, 0.0 Pa\r\n"),
              std::string::npos)
        << pipes;
    EXPECT_NE(listing.find("Leitungsmaterial-Einträge: 0\r\n"), std::string::npos) << listing;
    if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the saved drawing is not read by ezdxf";
    EXPECT_EQ(Markers(out / drawing.filename()), "errors 0\n");
    // The drawing's design values in the component records: the boiler's pair (K) after its first
    // eight values, the radiators' heat rates (W) after their first eleven.
    EXPECT_EQ(Output("/usr/bin/python3 -c \"import sys, ezdxf\n"
                     "for e in ezdxf.readfile(sys.argv[1]).modelspace().query('INSERT'):\n"
                     "    if e.has_xdata('VX_HZ_BT'):\n"
                     "        v = [t.value for t in e.get_xdata('VX_HZ_BT')]\n"
                     "        print(e.dxf.name, v[8:10] if e.dxf.name == 'HZ_KESSEL' else v[11])\n"
                     "\" " +
                     Quoted(drawing) + " 2>&1"),
              "HZ_KESSEL [343.15, 328.15]\nHZ_HK22 1800.0\nHZ_HK11 850.0\n");
  }
}

// An older drawing's heating insulation value (added with ezdxf) becomes a pipe-material entry,
// listed after the network; the saved drawing holds the value blanked and its entry, and a second
// run on it converts nothing again.
TEST(HeatingJob, OldInsulationValuesConvertedOnceAndListed) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the older drawing is not made";
  const fs::path out = Scratch("old-insulation");
  fs::create_directories(out);
  const fs::path old = out / "alt.dxf";
  ASSERT_EQ(Output("/usr/bin/python3 -c \"import sys, ezdxf\n"
                   "d = ezdxf.readfile(sys.argv[1])\n"
                   "x = d.rootdict['Vexaro'].add_xrecord('Daemmungen2018_Heizung_0')\n"
                   "x.reset([(70, 2), (1, 'Hinter:Neutral 10:::::1:10:0.04:')])\n"
                   "d.saveas(sys.argv[2])\n"
                   "\" " +
                   Quoted(kFixtures / "heating_two_circuits.dxf") + " " + Quoted(old) + " 2>&1"),
            "");
  ASSERT_EQ(Runner("heating " + Quoted(old) + " " + Quoted(out / "erst")), kSized);
  std::string listing = Utf16File(out / "erst" / "Netzliste_Heizung.txt");
  EXPECT_NE(listing.find("Leitungsmaterial-Einträge: 1\r\n  0: Neutral 10; Dämmung Hinter, neutral 10 mm\r\n"),
            std::string::npos)
      << listing;
  const std::string values = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "v = ezdxf.readfile(sys.argv[1]).rootdict['Vexaro']\n"
      "for k in ('Daemmungen2018_Heizung_0', 'LEITUNGSTYPEN_Heizung_0'):\n"
      "    print(k, repr([t.value for t in v[k].tags if t.code == 1][0].split(':')[0]))\n"
      "\" " +
      Quoted(out / "erst" / "alt.dxf") + " 2>&1");
  EXPECT_EQ(values, "Daemmungen2018_Heizung_0 ''\nLEITUNGSTYPEN_Heizung_0 'Neutral 10'\n");
  ASSERT_EQ(Runner("heating " + Quoted(out / "erst" / "alt.dxf") + " " + Quoted(out / "zweit")), kSized);
  listing = Utf16File(out / "zweit" / "Netzliste_Heizung.txt");
  EXPECT_NE(listing.find("Leitungsmaterial-Einträge: 1\r\n  0: Neutral 10;"), std::string::npos) << listing;
}

// A boiler without design temperatures (its record taken off with ezdxf): a batch run asks nobody
// for them, the design is not run and says so; the calculation stops as when the user cancels the
// question, says so, and the run exits with "not sized".
TEST(HeatingJob, DesignWithoutDesignTemperaturesIsNotRun) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path out = Scratch("no-design-pair");
  fs::create_directories(out);
  const fs::path drawing = out / "ohne.dxf";
  ASSERT_EQ(Output("/usr/bin/python3 -c \"import sys, ezdxf\n"
                   "d = ezdxf.readfile(sys.argv[1])\n"
                   "for e in d.modelspace().query('INSERT[name==\\\"HZ_KESSEL\\\"]'):\n"
                   "    e.discard_xdata('VX_HZ_BT')\n"
                   "d.saveas(sys.argv[2])\n"
                   "\" " +
                   Quoted(kFixtures / "heating_two_circuits.dxf") + " " + Quoted(drawing) + " 2>&1"),
            "");
  ASSERT_EQ(Runner("heating " + Quoted(drawing) + " " + Quoted(out / "lauf")), 3);
  const std::string log = Utf16File(out / "lauf" / "errlog.txt");
  EXPECT_NE(log.find("Bemessung wurde durch den Benutzer abgebrochen!\r\n"), std::string::npos) << log;
  EXPECT_EQ(Utf16File(out / "lauf" / "Bemessung_Heizung.txt"), "Kein Netz berechnet.\r\n");
  const std::string design = Utf16File(out / "lauf" / "Auslegung_Heizung.txt");
  EXPECT_EQ(design.find("Auslegung nicht ausgeführt: nicht jede Anlage hat gültige Auslegungstemperaturen.\r\n"), 0u)
      << design;
  EXPECT_EQ(design.find("TS 1:"), std::string::npos) << design;
  // The radiators keep their heat rates and get no mass flow.
  const std::string radiators = Utf16File(out / "lauf" / "Heizkoerper_Heizung.txt");
  EXPECT_NE(radiators.find("  Q = 1800 W, m = 0.00 kg/h, "), std::string::npos) << radiators;
}

TEST(HeatingJob, DrawingWithFaultsIsReportedNotFailed) {
  const fs::path out = Scratch("faults");
  ASSERT_EQ(Runner("heating " + Quoted(kFixtures / "heating_faults.dxf") + " " + Quoted(out)), 3);
  const std::string log = Utf16File(out / "errlog.txt");
  EXPECT_NE(log.find("Das Verbinden wurde wegen Fehlern abgebrochen."), std::string::npos) << log;
  size_t open = 0;
  for (size_t at = log.find("Offenes Ende:"); at != std::string::npos; at = log.find("Offenes Ende:", at + 1)) ++open;
  EXPECT_EQ(open, 2u) << log;
  EXPECT_NE(Utf16File(out / "Netzliste_Heizung.txt").find("Kein Netz erfasst."), std::string::npos);
  EXPECT_EQ(Utf16File(out / "Erzeuger_Heizung.txt"), "Kein Netz erfasst.\r\n");
  EXPECT_FALSE(fs::exists(out / "Auslegung_Heizung.txt"));
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the saved drawing is not read by ezdxf";
  EXPECT_EQ(Markers(out / "heating_faults.dxf"), "errors 0\nerror 4300 1350 0\nerror 2100 -50 0\n");
}

// One row of the sizing listing: "TS n: ..., L x m, DN d, m x kg/h, w x m/s, R x Pa/m, dp x Pa".
struct SizedRow {
  int dn = 0;
  double length = 0, mass = 0, w = 0, R = 0, dp = 0;
};
std::map<int, SizedRow> SizedRows(const std::string& listing) {
  std::map<int, SizedRow> rows;
  static const std::regex row(
      R"(TS (\d+): [^\r]*, L ([0-9.]+) m, DN (\d+), m ([0-9.]+) kg/h, w ([0-9.]+) m/s, R ([0-9.]+) Pa/m, dp ([0-9.]+) Pa)");
  for (std::sregex_iterator it(listing.begin(), listing.end(), row), end; it != end; ++it) {
    const std::smatch& m = *it;
    rows[std::stoi(m[1])] = {std::stoi(m[3]), std::stod(m[2]), std::stod(m[4]),
                             std::stod(m[5]), std::stod(m[6]), std::stod(m[7])};
  }
  return rows;
}

double Number(const std::string& text, const std::string& pattern) {
  std::smatch m;
  return std::regex_search(text, m, std::regex(pattern)) ? std::stod(m[1]) : -1.0;
}

// The two-circuit drawing calculated through the module object, against values worked by hand.
// Water from "Wasser.mdd": 70 °C ρ 977.76 kg/m³, ν 412.678e-9 m²/s; 55 °C (midway between the
// 50 and 60 °C rows) ρ 985.615, ν 513.542e-9. Copper DN 15 is 18 x 1 (di 16.0 mm, k 0.0015 mm),
// the multilayer pipe DN 12 16 x 2 (di 12.0 mm, k 0.007 mm). Mass flows 1800 W and 850 W at
// 70/55 °C (cp 4186): 103.20 and 48.73 kg/h, the mains 151.94 kg/h. w = ṁ / (ρ π d²/4);
// λ by Colebrook-White 1/√λ = −2 lg(2.51 / (Re √λ) + k / (3.71 d)), iterated; R = λ/d · ρw²/2:
//   TS 1, 2 (supply, Cu, 70 °C): Re 8324, λ 0.03257, w 0.2147, R 45.87
//   TS 3 (first circuit supply, MV, 70 °C, 48.73 kg/h): Re 3559, λ 0.04188, w 0.1224, R 25.56
//   TS 4 (its return, 55 °C): Re 2838, λ 0.04478, w 0.1214, R 27.12
//   TS 5 (main return, Cu, 55 °C): Re 6636, λ 0.03464, w 0.2130, R 48.39
//   TS 6 (second circuit supply, 103.20 kg/h): Re 7538, λ 0.03410, w 0.2592, R 93.36
//   TS 7 (its return): Re 6009, λ 0.03619, w 0.2572, R 98.29
// TS 1 holds the boiler's 150 Pa ("#DPP 150") and 0.8 m of pipe: 150 + 0.8 × 45.87 = 186.7 Pa.
// A flow path's loss is the sum of its sections; the worst path's loss is the pump's head, in m
// p / (ρ g) with ρ at 70 °C and g 9.81. Without a valve preselection the radiators take the
// catalogue's default body (DN 15: kv 0.05 … 0.5) and return fitting (DN 15: up to 1.5). The worst
// path's radiator (65, Q = 103.20 / 977.76 = 0.10555 m³/h) reaches the least loss of 1000 Pa
// (kv Q × √(100 × 0.97776) = 1.0437) by no setting: body and fitting stay fully open, kv 0.5 × 1.5
// / √(0.25 + 2.25) = 0.4743, (0.10555 / 0.4743)² × 97776 = 4841.1 Pa in its section TS 6. The
// other radiator's design pressure difference is the difference of the paths, its kv Q / sqrt(Δp
// / 1 bar × 1000 / ρ) with Q = ṁ / ρ (m³/h) and ρ of its supply connection (70 °C).
TEST(HeatingJob, CalculatedByTheModuleObjectAgainstHandValues) {
  const fs::path out = Scratch("calculated");
  ASSERT_EQ(Runner("heating " + Quoted(kFixtures / "heating_two_circuits.dxf") + " " + Quoted(out)), kSized);
  const std::string listing = Utf16File(out / "Bemessung_Heizung.txt");
  const std::map<int, SizedRow> rows = SizedRows(listing);
  ASSERT_EQ(rows.size(), 7u) << listing;
  const struct {
    int number, dn;
    double mass, w, R;
  } hand[] = {{1, 15, 151.94, 0.2147, 45.87}, {2, 15, 151.94, 0.2147, 45.87}, {3, 12, 48.73, 0.1224, 25.56},
              {4, 12, 48.73, 0.1214, 27.12},  {5, 15, 151.94, 0.2130, 48.39}, {6, 12, 103.20, 0.2592, 93.36},
              {7, 12, 103.20, 0.2572, 98.29}};
  for (const auto& h : hand) {
    const SizedRow& r = rows.at(h.number);
    EXPECT_EQ(r.dn, h.dn) << "TS " << h.number;
    EXPECT_NEAR(r.mass, h.mass, 0.01) << "TS " << h.number;
    EXPECT_NEAR(r.w, h.w, 0.00015) << "TS " << h.number;
    EXPECT_NEAR(r.R, h.R, h.R * 0.005) << "TS " << h.number;
  }
  EXPECT_NEAR(rows.at(1).dp, 150.0 + 0.8 * 45.87, 0.2);
  // TS 3 also carries the throttling of its radiator: its own loss is R L and the tee branch's ζ 1.3
  // and the radiator's ζ 2.5 (technical data) at ρ w²/2: 25.56 × 3.039 + 3.8 × 977.76 × 0.1224² / 2
  // = 105.5 Pa.
  const double own3 = 25.56 * 3.039 + 3.8 * 977.76 * 0.1224 * 0.1224 / 2;
  const double path1 = rows.at(1).dp + rows.at(2).dp + own3 + rows.at(4).dp + rows.at(5).dp;
  const double path2 = rows.at(1).dp + rows.at(2).dp + rows.at(6).dp + rows.at(7).dp + rows.at(5).dp;
  EXPECT_NEAR(Number(listing, R"(FW 2: Verlust ([0-9.]+) Pa, ungünstigster Fließweg)"), path2, 0.3) << listing;
  const double head = Number(listing, R"(201 [^\r]*: ([0-9.]+) Pa, )");
  EXPECT_NEAR(head, path2, 0.3) << listing;
  EXPECT_NEAR(Number(listing, R"(201 [^\r]*Pa, ([0-9.]+) m)"), path2 / (977.76 * 9.81), 0.0001) << listing;
  for (const char* radiator : {"Heizkörper 65: 103.20 kg/h", "Heizkörper 6B: 48.73 kg/h"})
    EXPECT_NE(listing.find(radiator), std::string::npos) << listing;
  // The first path's radiator throttles the surplus; nothing is left to report.
  const double q1 = 48.73 / 977.76;
  const double dp1 = Number(listing, R"(\[6B\]: dp ([0-9.]+) Pa)");
  EXPECT_NEAR(dp1, path2 - path1, 0.6) << listing;
  EXPECT_NEAR(rows.at(3).dp, own3 + dp1, 0.6) << listing;
  EXPECT_NEAR(Number(listing, R"(\[6B\]: dp [0-9.]+ Pa, kv\(Soll\) ([0-9.]+) m)"),
              q1 / std::sqrt((path2 - path1) / 1e5 * 1000.0 / 977.76), 0.001)
      << listing;
  const double q65 = 103.20 / 977.76, kvOpen = 0.5 * 1.5 / std::sqrt(0.25 + 2.25);
  EXPECT_NEAR(kvOpen, 0.4743, 1e-4);
  EXPECT_NEAR(Number(listing, R"(\[65\]: dp ([0-9.]+) Pa)"), (q65 / kvOpen) * (q65 / kvOpen) * 97776.0, 1.0) << listing;
  EXPECT_NE(listing.find("[65]: dp 4841."), std::string::npos) << listing;
  EXPECT_NE(listing.find(" Pa, kv(Soll) 0.4743 m³/h"), std::string::npos) << listing;
  EXPECT_NEAR(Number(listing, R"(FW 1: Verlust ([0-9.]+) Pa;)"), path2, 0.3) << listing;
  // As built: radiator 6B's body takes setting 4 (kv 0.22, the first reaching 0.2168 × 1.5 /
  // √(2.25 − 0.2168²) = 0.2190 behind the open fitting), in series with the fitting 0.22 × 1.5 /
  // √(0.22² + 1.5²) = 0.2177; it throttles (0.049838 / 0.2177)² × 97776 = 5125.7 Pa instead of the
  // wanted dp1, and its path loses that much less than the worst; radiator 65 is open as wanted.
  const double kvSet = 0.22 * 1.5 / std::sqrt(0.22 * 0.22 + 1.5 * 1.5);
  const double built1 = (q1 / kvSet) * (q1 / kvSet) * 97776.0;
  EXPECT_NEAR(built1, 5125.7, 0.5);
  EXPECT_NE(listing.find("[6B]: dp "), std::string::npos) << listing;
  EXPECT_NE(listing.find("; Einstellung \"4\", kv(Einstellung) 0.2177 m³/h, dp(Einstellung) "), std::string::npos)
      << listing;
  EXPECT_NEAR(Number(listing, R"(\[6B\][^\r]*dp\(Einstellung\) ([0-9.]+) Pa)"), built1, 1.5) << listing;
  EXPECT_NEAR(Number(listing, R"(\[6B\][^\r]*, Rest (-?[0-9.]+) Pa)"), built1 - dp1, 1.5) << listing;
  EXPECT_NEAR(Number(listing, R"(FW 1: [^\r]*mit Voreinstellung ([0-9.]+) Pa)"), path2 + built1 - dp1, 1.5) << listing;
  EXPECT_NE(listing.find("FW 2: Verlust "), std::string::npos) << listing;
  EXPECT_NE(listing.find("[65]: dp 4841."), std::string::npos) << listing;
  EXPECT_NE(listing.find("dp(Einstellung) 4841."), std::string::npos) << listing;
  const std::string log = Utf16File(out / "errlog.txt");
  EXPECT_EQ(log.find("abgedrosselt werden"), std::string::npos) << log;
  const std::string results = Utf16File(out / "results.txt");
  EXPECT_NE(results.find(" - Maximaler Druckverlust: " + std::to_string(static_cast<int>(path2 + 0.5)) + " Pa"),
            std::string::npos)
      << results;
  EXPECT_NE(results.find(" - Referenzfließweg für den Abgleich: 2"), std::string::npos) << results;

  // The saved drawing as ezdxf reads it: every pipe's DN and every radiator's mass flow in its
  // attribute data (the boiler and the pump carry the mains' flow), every pipe with its section
  // record; no version mark is added to a drawing that had none.
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the saved drawing is not read by ezdxf";
  const std::string values = Output(
      "/usr/bin/python3 -c \"import sys, re, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "print('version', 'VERSION_HEIZUNG' in d.rootdict['Vexaro'])\n"
      "for e in sorted(d.modelspace(), key=lambda e: int(e.dxf.handle, 16)):\n"
      "    if not e.has_extension_dict or 'VexaroVars' not in e.get_extension_dict(): continue\n"
      "    r = e.get_extension_dict()['VexaroVars']['VX_ATTR_DATA']\n"
      "    t = ''.join(v for c, v in r.tags if c == 1)\n"
      "    for k in ('VX_HT_LEG_DN', 'VX_HT_MASSFLOWRATE'):\n"
      "        m = re.search(k + r' [{] value = \\\"([0-9.]+):', t)\n"
      "        if m: print(e.dxf.handle, k, round(float(m.group(1)), 2), e.has_xdata('VX_HZ_TS'))\n"
      "\" " +
      Quoted(out / "heating_two_circuits.dxf") + " 2>&1");
  EXPECT_EQ(values,
            "version False\n"
            "5A VX_HT_MASSFLOWRATE 151.94 False\n5E VX_HT_LEG_DN 15.0 True\n5F VX_HT_MASSFLOWRATE 151.94 False\n63 "
            "VX_HT_LEG_DN 15.0 True\n64 VX_HT_LEG_DN 12.0 True\n"
            "65 VX_HT_MASSFLOWRATE 103.2 False\n69 VX_HT_LEG_DN 12.0 True\n6A VX_HT_LEG_DN 12.0 True\n"
            "6B VX_HT_MASSFLOWRATE 48.73 False\n6F VX_HT_LEG_DN 12.0 True\n75 VX_HT_LEG_DN 15.0 True\n");

  // A second run on its own output gives the same listing.
  const fs::path again = Scratch("calculated-again");
  ASSERT_EQ(Runner("heating " + Quoted(out / "heating_two_circuits.dxf") + " " + Quoted(again)), kSized);
  EXPECT_EQ(Utf16File(again / "Bemessung_Heizung.txt"), listing);
}

// The two-circuit drawing with a valve preselection of its own (as the module stores it,
// "HZ_ARM_0"), written to `to` by ezdxf: a test thermostatic body, DN 10/15/20, six settings of kv
// 0.2 to 1.2 m³/h. `edit` is more Python on the drawing `d` (`msp` its model space) before it is
// saved. Answers what Python wrote (empty when done).
std::string WithValvePreselection(const fs::path& to, const std::string& edit) {
  return Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "kv = ('0.2', '0.4', '0.6', '0.8', '1', '1.2')\n"
      "curve = ' '.join('P = \\\"%d:%s:0:%d\\\";' % (i + 1, k, i + 1) for i, k in enumerate(kv))\n"
      "valve = 'ARMATUR { ID = \\\"%d\\\"; DN = \\\"%d\\\"; ARTIKELNR = \\\"THKV-T%d\\\"; TMAX = \\\"110\\\"; "
      "DPMAX = \\\"600\\\"; AUSFUEHRUNG = \\\"Durchgang\\\"; XP = \\\"2\\\"; EINSTELLEINHEIT = \\\"Stufe\\\"; "
      "KVKURVE { %s } }'\n"
      "text = ('HzArm { KATALOG = \\\"THKV-TEST\\\"; TYP = \\\"Thermostatventil-Unterteil\\\"; "
      "HERSTELLER = \\\"Neutral\\\"; VENTILTYP = \\\"4446\\\"; ' + ' '.join(valve % (n, dn, dn, curve) "
      "for n, dn in ((1, 10), (2, 15), (3, 20))) + ' }')\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "msp = d.modelspace()\n"
      "d.rootdict['Vexaro'].add_xrecord('HZ_ARM_0').reset([(70, 0), (1, text)])\n" +
      edit +
      "d.saveas(sys.argv[2])\n"
      "\" " +
      Quoted(kFixtures / "heating_two_circuits.dxf") + " " + Quoted(to) + " 2>&1");
}

// The two-circuit drawing with a valve preselection of its own (added with ezdxf as the module
// stores it, "HZ_ARM_0"): a test thermostatic body, DN 10/15/20, six settings of kv 0.2, 0.4, 0.6,
// 0.8, 1.0, 1.2 m³/h. Hand values (ρ 977.76 kg/m³ at the 70 °C of the radiators' supply
// connections; kv = Q / sqrt(Δp / 1 bar × 1000 / ρ), Q = ṁ / ρ in m³/h, so Δp = (Q / kv)² ρ × 100 Pa):
// - Q is 103.20 / 977.76 = 0.10555 m³/h (radiator 65) and 48.73 / 977.76 = 0.04984 m³/h (6B).
// - Before the balancing each valve is set by the default rule (design mode 0): at least 1000 Pa
//   over the valve, kv ≤ Q × sqrt(100 × 0.97776) = 1.0437 (65) and 0.4928 (6B), the largest kv
//   allowed; the authority 0.3 asks 0.3 / 0.7 × the circuit loss, less than 1000 Pa here. The most
//   open setting within it: 5 (kv 1.0, 1089.3 Pa) and 2 (kv 0.4, 1517.9 Pa), their setting losses.
// - The paths with these: P1 + 1518.0 and P2 + 1089.3, P1 and P2 the sums of the sections' own
//   losses; with P2 − P1 = 327.9 Pa FW 1 is the worst, the pump's head is P1 + 1518.0.
// - Radiator 6B (worst path) throttles its own setting: 1518.0 Pa, kv 0.4. Radiator 65: the worst
//   path's loss less its own plus its setting loss, P1 + 1518.0 − (P2 + 1089.3) + 1089.3 = 1190.1 Pa,
//   kv 0.10555 / sqrt(0.011901 × 1000 / 977.76) = 0.9567; its valve then takes the first setting
//   that reaches 0.9567 within the limit, 5 (1.0).
TEST(HeatingJob, ValvePreselectionPresetsTheRadiatorValves) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path out = Scratch("valves");
  fs::create_directories(out);
  const fs::path drawing = out / "ventile.dxf";
  ASSERT_EQ(WithValvePreselection(drawing, ""), "");
  ASSERT_EQ(Runner("heating " + Quoted(drawing) + " " + Quoted(out / "lauf")), 0);
  const std::string listing = Utf16File(out / "lauf" / "Bemessung_Heizung.txt");
  const std::map<int, SizedRow> rows = SizedRows(listing);
  ASSERT_EQ(rows.size(), 7u) << listing;
  // The sections' own losses of the two radiator connections (see the test above): TS 3 105.5 Pa,
  // TS 6 R L + (ζ tee run 0.3 + radiator 2.5) ρ w²/2 = 93.36 × 1.55 + 2.8 × 977.76 × 0.2592² / 2
  // = 236.7 Pa.
  const double own3 = 25.56 * 3.039 + 3.8 * 977.76 * 0.1224 * 0.1224 / 2;
  const double own6 = 93.36 * 1.55 + 2.8 * 977.76 * 0.2592 * 0.2592 / 2;
  const double mains = rows.at(1).dp + rows.at(2).dp + rows.at(5).dp;
  const double p1 = mains + own3 + rows.at(4).dp, p2 = mains + own6 + rows.at(7).dp;
  const double rho = 977.76, q65 = 103.20 / rho, q6B = 48.73 / rho;
  auto loss = [&](double q, double kv) { return (q / kv) * (q / kv) * rho * 100.0; };
  auto kvOf = [&](double q, double dp) { return q / std::sqrt(dp / 1e5 * 1000.0 / rho); };
  EXPECT_NEAR(kvOf(q65, 1000.0), 1.0437, 0.0005);  // the rule's limits: settings 5 and 2 keep within them
  EXPECT_NEAR(kvOf(q6B, 1000.0), 0.4928, 0.0005);
  const double set65 = loss(q65, 1.0), set6B = loss(q6B, 0.4);
  EXPECT_NEAR(set65, 1089.3, 0.1);
  EXPECT_NEAR(set6B, 1517.9, 0.1);
  EXPECT_GE(set65, 1000.0);
  EXPECT_GE(set6B, 1000.0);
  const double worst = p1 + set6B;
  ASSERT_GT(worst, p2 + set65);
  const double dp6B = set6B, dp65 = worst - (p2 + set65) + set65;
  EXPECT_NEAR(Number(listing, R"(\[6B\]: dp ([0-9.]+) Pa)"), dp6B, 0.6) << listing;
  EXPECT_NEAR(Number(listing, R"(\[6B\]: dp [0-9.]+ Pa, kv\(Soll\) ([0-9.]+) m)"), 0.4, 0.001) << listing;
  EXPECT_NEAR(Number(listing, R"(\[65\]: dp ([0-9.]+) Pa)"), dp65, 0.6) << listing;
  EXPECT_NEAR(Number(listing, R"(\[65\]: dp [0-9.]+ Pa, kv\(Soll\) ([0-9.]+) m)"), kvOf(q65, dp65), 0.001) << listing;
  EXPECT_NEAR(kvOf(q65, dp65), 0.9567, 0.0005);
  // The valves' design losses sit in the radiators' sections; both paths need the worst's loss.
  EXPECT_NEAR(rows.at(3).dp, own3 + dp6B, 0.6) << listing;
  EXPECT_NEAR(rows.at(6).dp, own6 + dp65, 0.6) << listing;
  EXPECT_NEAR(Number(listing, R"(FW 1: Verlust ([0-9.]+) Pa, ungünstigster Fließweg)"), worst, 0.6) << listing;
  EXPECT_NEAR(Number(listing, R"(FW 2: Verlust ([0-9.]+) Pa;)"), worst, 0.6) << listing;
  EXPECT_NEAR(Number(listing, R"(201 [^\r]*: ([0-9.]+) Pa, )"), worst, 0.6) << listing;
  EXPECT_NEAR(Number(listing, R"(201 [^\r]*Pa, ([0-9.]+) m)"), worst / (rho * 9.81), 0.0001) << listing;
  // The summary rounds the worst path's loss as listed (the hand value agrees within 0.6 Pa).
  const double listedWorst = Number(listing, R"(FW 1: Verlust ([0-9.]+) Pa, ungünstigster Fließweg)");
  const std::string results = Utf16File(out / "lauf" / "results.txt");
  EXPECT_NE(results.find(" - Maximaler Druckverlust: " + std::to_string(static_cast<int>(listedWorst + 0.5)) + " Pa"),
            std::string::npos)
      << results;
  EXPECT_NE(results.find(" - Referenzfließweg für den Abgleich: 1"), std::string::npos) << results;
  // Both valves found and set within their range: no valve report, nothing left to throttle.
  const std::string log = Utf16File(out / "lauf" / "errlog.txt");
  for (const char* report : {"Ungeeignete Ventilauswahl", "Kv-Wert", "abgedrosselt werden", "Strömungsrauschen"})
    EXPECT_EQ(log.find(report), std::string::npos) << report << "\n" << log;
  // The saved drawing as ezdxf reads it: each radiator's valve, its setting and kv.
  EXPECT_EQ(Output("/usr/bin/python3 -c \"import sys, re, ezdxf\n"
                   "for e in ezdxf.readfile(sys.argv[1]).modelspace():\n"
                   "    if e.dxf.handle not in ('65', '6B'): continue\n"
                   "    r = e.get_extension_dict()['VexaroVars']['VX_ATTR_DATA']\n"
                   "    t = ''.join(v for c, v in r.tags if c == 1)\n"
                   "    v = [re.search(k + r' [{] value = \\\"([^:]*):', t).group(1) for k in\n"
                   "         ('VX_HT_ELEMENT_DN_THV', 'VX_HT_SETTING_THV', 'VX_HT_KV_VALUE_THV')]\n"
                   "    print(e.dxf.handle, v[0], v[1], round(float(v[2]), 3))\n"
                   "\" " +
                   Quoted(out / "lauf" / "ventile.dxf") + " 2>&1"),
            "65 15 5 1.0\n6B 15 2 0.4\n");
  // The drawing keeps its preselection: a second run on it gives the same listing.
  ASSERT_EQ(Runner("heating " + Quoted(out / "lauf" / "ventile.dxf") + " " + Quoted(out / "zweit")), 0);
  EXPECT_EQ(Utf16File(out / "zweit" / "Bemessung_Heizung.txt"), listing);
}

// The house drawn with block attributes only (docs/heating.md), nothing preselected: its radiators
// take the catalogue's default valves, and the run ends sized. A radiator's attribute "THKV" names
// its own valve: by the catalogue key "THKV-N" radiator 65 (1800 W, the worst path: Q = 103.20 /
// 977.76 = 0.10555 m³/h, whose least-loss kv 1.0437 no setting reaches) takes that body fully open
// (DN 15, setting 6, kv 0.5) as its own, so the note counts one radiator on the default body; a
// name the catalogue does not know is an error that names it, and that radiator's valve comes from
// the default as if unnamed.
TEST(HeatingJob, RadiatorAttributeNamesItsValve) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const struct {
    const char* name;
    const char* valve;  // the attribute THKV of radiator 65, none when empty
    int status;
    const char* note;  // the default body's note
  } cases[] = {{"none", "", 0, "für 2 Heizkörper"},
               {"key", "THKV-N", 0, "für 1 Heizkörper"},
               {"unknown", "KEIN-VENTIL", 3, "für 2 Heizkörper"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path out = Scratch(std::string("attribute-") + c.name);
    fs::create_directories(out);
    const fs::path drawing = out / "haus.dxf";
    ASSERT_EQ(
        Output("/usr/bin/python3 -c \"import sys, ezdxf\n"
               "d = ezdxf.readfile(sys.argv[1])\n"
               "e = d.entitydb['65']\n"
               "if sys.argv[3]: e.add_attrib('THKV', sys.argv[3], insert=e.dxf.insert)\n"
               "d.saveas(sys.argv[2])\n"
               "\" " +
               Quoted(kExamples / "Haus_Heizung_Attribute.dxf") + " " + Quoted(drawing) + " '" + c.valve + "' 2>&1"),
        "");
    ASSERT_EQ(Runner("heating " + Quoted(drawing) + " " + Quoted(out / "lauf")), c.status);
    const std::string log = Utf16File(out / "lauf" / "errlog.txt");
    EXPECT_NE(log.find(std::string("Thermostatventil: ") + c.note +
                       " wurde das Standardmodell des Katalogs gewählt: Neutral, Thermostatventil-Unterteil (THKV-N)."),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("Ungeeignete Ventilauswahl"), std::string::npos) << log;
    EXPECT_EQ(log.find("das Attribut THKV nennt \"KEIN-VENTIL\", kein Thermostatventil des Armaturenkatalogs") !=
                  std::string::npos,
              c.status == 3)
        << log;
    EXPECT_EQ(Output("/usr/bin/python3 -c \"import sys, re, ezdxf\n"
                     "e = ezdxf.readfile(sys.argv[1]).entitydb['65']\n"
                     "t = ''.join(v for c, v in e.get_extension_dict()['VexaroVars']['VX_ATTR_DATA'].tags if c == 1)\n"
                     "print([re.search(k + r' [{] value = \\\"([^:]*):', t).group(1) for k in\n"
                     "       ('VX_HT_ELEMENT_DN_THV', 'VX_HT_SETTING_THV', 'VX_HT_KV_VALUE_THV')])\n"
                     "\" " +
                     Quoted(out / "lauf" / "haus.dxf") + " 2>&1"),
              "['15', '6', '0.5']\n");
  }
}

// A radiator whose flow no setting of any valve size passes within the least loss (1000 Pa):
// radiator 65 of the attribute house, Q = 103.20 / 977.76 = 0.10555 m³/h, needs kv 1.0437; the
// default body THKV-N is kv 0.5 fully open at DN 15, (0.10555 / 0.5)² × 97776 = 4357 Pa, and 0.75
// at DN 20, (0.10555 / 0.75)² × 97776 = 1937 Pa. Under the largest loss `HZ_THKVDPMAX` 20000 Pa
// the DN 15 stays open (a note), under 2000 Pa the DN 20 is taken (a note), under 1000 Pa none keeps
// within it: the DN 20 open with the warning "Ungeeignete Ventilauswahl" naming it. The run ends 0.
TEST(HeatingJob, RadiatorBeyondEveryValveIsNamed) {
  const struct {
    int maximum;
    const char* report;
  } cases[] = {
      {20000,
       "Thermostatventil voll geöffnet:\nDas Thermostatventil Neutral, Thermostatventil-Unterteil DN 15 bleibt voll "
       "geöffnet (kv 0.500 m³/h): sein Druckverlust von 4357 Pa liegt über dem Mindestdruckverlust von 1000 Pa"},
      {2000,
       "Thermostatventil vergrößert:\nDas Thermostatventil Neutral, Thermostatventil-Unterteil DN 20 wurde gewählt "
       "(voll geöffnet 1937 Pa): die kleineren Nennweiten überschreiten voll geöffnet den größten Druckverlust von "
       "2000 Pa."},
      {1000,
       "Ungeeignete Ventilauswahl:\nDas Thermostatventil Neutral, Thermostatventil-Unterteil DN 20 verliert voll "
       "geöffnet 1937 Pa, mehr als der größte Druckverlust von 1000 Pa; es sollte ein durchlässigeres Ventil gewählt "
       "werden.\n(Bauteil 13 \"Heizkörper Typ 22, 600 x 1000\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maximum);
    const fs::path out = Scratch("beyond-" + std::to_string(c.maximum));
    ASSERT_EQ(Runner("heating --set HZ_THKVDPMAX=" + std::to_string(c.maximum) + " " +
                     Quoted(kExamples / "Haus_Heizung_Attribute.dxf") + " " + Quoted(out)),
              0);
    const std::string log = Utf16File(out / "errlog.txt");
    EXPECT_NE(log.find(c.report), std::string::npos) << log;
    EXPECT_EQ(log.find("Ungeeignete Ventilauswahl") != std::string::npos, c.maximum == 1000) << log;
  }
}

// A coarse body whose presettings cannot balance: the preselection's only body (DN 10/15/20) has
// the settings kv 0.3 and 1.2. Both radiators are set within the least-loss kv (1000 Pa: 1.0437
// for 65, Q = 0.10555 m³/h; 0.4928 for 6B, Q = 0.049838 m³/h) at 0.3: 65 loses (0.10555 / 0.3)² ×
// 97776 = 12,103 Pa on the worst path. 6B is to throttle the worst path's loss less its own path's
// sections (dp in the listing, kv(Soll) below 0.3), but its most closed setting 0.3 throttles
// only (0.049838 / 0.3)² × 97776 = 2698 Pa: its path stays far below the worst, beyond the
// tolerance of 10 %, and the warning gives the residual 2698 − dp. The model is the drawing's own:
// of a manufacturer the catalogue knows or of one it lacks, it is taken as stored (no default, no
// preselection error) and the radiators' records name its manufacturer.
TEST(HeatingJob, PresettingsThatCannotBalanceAreWarned) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  for (const char* makerName : {"Neutral", "Fehlt GmbH"}) {
    const std::string maker = makerName;
    SCOPED_TRACE(maker);
    const fs::path out = Scratch(maker == "Neutral" ? "coarse" : "coarse-maker");
    fs::create_directories(out);
    const fs::path drawing = out / "grob.dxf";
    ASSERT_EQ(Output("/usr/bin/python3 -c \"import sys, ezdxf\n"
                     "curve = 'P = \\\"1:0.3:0:1\\\"; P = \\\"2:1.2:0:2\\\";'\n"
                     "valve = 'ARMATUR { ID = \\\"%d\\\"; DN = \\\"%d\\\"; TMAX = \\\"110\\\"; KVKURVE { %s } }'\n"
                     "text = ('HzArm { KATALOG = \\\"THKV-GROB\\\"; TYP = \\\"Grob\\\"; HERSTELLER = \\\"' + "
                     "sys.argv[3] + '\\\"; "
                     "VENTILTYP = \\\"4446\\\"; ' + ' '.join(valve % (n, dn, curve) for n, dn in ((1, 10), (2, 15), "
                     "(3, 20))) + ' }')\n"
                     "d = ezdxf.readfile(sys.argv[1])\n"
                     "d.rootdict['Vexaro'].add_xrecord('HZ_ARM_0').reset([(70, 0), (1, text)])\n"
                     "d.saveas(sys.argv[2])\n"
                     "\" " +
                     Quoted(kFixtures / "heating_two_circuits.dxf") + " " + Quoted(drawing) + " '" + maker + "' 2>&1"),
              "");
    ASSERT_EQ(Runner("heating " + Quoted(drawing) + " " + Quoted(out / "lauf")), 0);
    const std::string listing = Utf16File(out / "lauf" / "Bemessung_Heizung.txt");
    const double rho = 977.76, q65 = 103.20 / rho, q6B = 48.73 / rho;
    const double set65 = (q65 / 0.3) * (q65 / 0.3) * rho * 100.0, set6B = (q6B / 0.3) * (q6B / 0.3) * rho * 100.0;
    EXPECT_NEAR(set65, 12103.0, 1.0);
    EXPECT_NEAR(set6B, 2698.0, 1.0);
    EXPECT_NEAR(Number(listing, R"(\[65\]: dp ([0-9.]+) Pa)"), set65, 3.0) << listing;
    const double dp6B = Number(listing, R"(\[6B\]: dp ([0-9.]+) Pa)");
    const double worst = Number(listing, R"(FW 2: Verlust ([0-9.]+) Pa, ungünstigster Fließweg)");
    ASSERT_GT(dp6B, set6B) << listing;
    EXPECT_NEAR(Number(listing, R"(\[6B\][^\r]*, Rest (-?[0-9.]+) Pa)"), set6B - dp6B, 3.0) << listing;
    const std::string log = Utf16File(out / "lauf" / "errlog.txt");
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(log, m,
                          std::regex(R"(Fließweg mit den Voreinstellungen nicht abgeglichen:\nDer Fließweg 1 )"
                                     R"(verliert mit den gewählten Voreinstellungen ([0-9.]+) Pa, der )"
                                     R"(ungünstigste Fließweg ([0-9.]+) Pa: Rest (-[0-9.]+) Pa \((-[0-9.]+) %\), )"
                                     R"(mehr als die Toleranz von 10 %\.)")))
        << log;
    EXPECT_NEAR(std::stod(m[2]), worst, 0.1) << log;
    EXPECT_NEAR(std::stod(m[3]), set6B - dp6B, 3.0) << log;
    EXPECT_NEAR(std::stod(m[1]), worst + set6B - dp6B, 3.0) << log;
    EXPECT_NEAR(std::stod(m[4]), 100.0 * (set6B - dp6B) / worst, 0.1) << log;
    // The worst path is built as wanted: no warning for it.
    EXPECT_EQ(log.find("Der Fließweg 2 verliert"), std::string::npos) << log;
    for (const char* report : {"Ventilvorauswahl", "Standardmodell des Katalogs gewählt: Neutral, Thermostatventil"})
      EXPECT_EQ(log.find(report), std::string::npos) << report << "\n" << log;
    // The radiators' valves in the saved drawing as ezdxf reads them: the stored model's maker.
    EXPECT_EQ(Output("/usr/bin/python3 -c \"import sys, re, ezdxf\n"
                     "for e in ezdxf.readfile(sys.argv[1]).modelspace():\n"
                     "    if e.dxf.handle not in ('65', '6B'): continue\n"
                     "    r = e.get_extension_dict()['VexaroVars']['VX_ATTR_DATA']\n"
                     "    t = ''.join(v for c, v in r.tags if c == 1)\n"
                     "    print(e.dxf.handle, [re.search(k + r' [{] value = \\\"([^:]*):', t).group(1) for k in\n"
                     "        ('VX_HT_ELEMENT_MANUFACTURER_NAME_THV', 'VX_HT_ELEMENT_TYPE_NAME_THV')])\n"
                     "\" " +
                     Quoted(out / "lauf" / "grob.dxf") + " 2>&1"),
              "65 ['" + maker + "', 'Grob']\n6B ['" + maker + "', 'Grob']\n");
  }
}

// The valve preselection given by "--set": the catalogue keys of the default models preselected
// size the bundled example as the defaults do (the same listing, no note of a default taken), and
// the saved drawing keeps them; a key the catalogue does not know is an error naming it (the
// radiators then find no thermostatic valve in the preselection); a valve setting out of range is
// refused before anything is read.
TEST(HeatingJob, ValvePreselectionBySet) {
  const fs::path drawing = kExamples / "Haus_Heizung.dxf";
  const fs::path byDefault = Scratch("set-default"), chosen = Scratch("set-chosen"), unknown = Scratch("set-unknown");
  ASSERT_EQ(Runner("heating " + Quoted(drawing) + " " + Quoted(byDefault)), 0);
  ASSERT_EQ(Runner("heating --set HZ_ARM_0=THKV-N --set HZ_ARM_1=RLV-N " + Quoted(drawing) + " " + Quoted(chosen)), 0);
  EXPECT_EQ(Utf16File(chosen / "Bemessung_Heizung.txt"), Utf16File(byDefault / "Bemessung_Heizung.txt"));
  EXPECT_EQ(Utf16File(chosen / "errlog.txt").find("Standardarmatur"), std::string::npos);
  EXPECT_NE(Utf16File(byDefault / "errlog.txt").find("Standardarmatur"), std::string::npos);
  ASSERT_EQ(Runner("heating --set HZ_ARM_0=KEINER " + Quoted(drawing) + " " + Quoted(unknown)), 3);
  const std::string log = Utf16File(unknown / "errlog.txt");
  EXPECT_NE(log.find("Ventilvorauswahl:\nHZ_ARM_0 = \"KEINER\": kein Modell des Armaturenkatalogs; übergangen."),
            std::string::npos)
      << log;
  // A valve setting out of range or not a whole number in Pa: the run stops with 2 and names it
  // (the range from 0 Pa, the setting's meaning), before a drawing is read or an output written.
  const struct {
    const char* set;
    const char* error;
    const char* meaning;
  } refused[] = {
      {"HZ_THKVDPMIN=200000", "--set HZ_THKVDPMIN=200000: outside 0 … ", "(smallest loss of a thermostatic valve)"},
      {"HZ_THKVDPMAX=-1", "--set HZ_THKVDPMAX=-1: outside 0 … ", "(largest loss of a thermostatic valve)"},
      {"HZ_THKVDPMAX=1500.5", "--set HZ_THKVDPMAX=1500.5: a whole number is expected", ""},
      {"HZ_THKVDPMIN=1,5", "--set HZ_THKVDPMIN=1,5: a number is written with a decimal point", ""},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.set);
    const fs::path out = Scratch("set-range");
    const std::string errors =
        RunnerErrors(std::string("heating --set ") + r.set + " " + Quoted(drawing) + " " + Quoted(out));
    EXPECT_NE(errors.find(r.error), std::string::npos) << errors;
    EXPECT_NE(errors.find(r.meaning), std::string::npos) << errors;
    EXPECT_NE(errors.find("exit 2"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(out / "errlog.txt"));
  }
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the saved drawing is not read by ezdxf";
  EXPECT_EQ(Output("/usr/bin/python3 -c \"import sys, ezdxf\n"
                   "v = ezdxf.readfile(sys.argv[1]).rootdict['Vexaro']\n"
                   "print([[t.value for t in v[k].tags if t.code == 1] for k in ('HZ_ARM_0', 'HZ_ARM_1')])\n"
                   "\" " +
                   Quoted(chosen / "Haus_Heizung.dxf") + " 2>&1"),
            "[['THKV-N'], ['RLV-N']]\n");
}

// A radiator's own design pair from its attributes sizes its flow: radiator 6B of the attribute
// house (850 W) given 40/35 °C carries 850 / (4179.7 × 5) × 3600 = 146.42 kg/h (cp at 37.5 °C
// between the 30 and 40 °C rows of "Wasser.mdd"), not the 48.73 kg/h of the boiler's 70/55 °C;
// radiator 65 keeps 103.20 kg/h, the mains carry 249.62 kg/h. A second run on the saved drawing
// (the values now in the module's records) sizes the same.
TEST(HeatingJob, RadiatorOwnDesignPairSizesItsFlow) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path out = Scratch("own-pair");
  fs::create_directories(out);
  const fs::path drawing = out / "haus.dxf";
  ASSERT_EQ(Output("/usr/bin/python3 -c \"import sys, ezdxf\n"
                   "d = ezdxf.readfile(sys.argv[1])\n"
                   "e = d.entitydb['6B']\n"
                   "e.add_attrib('T_VORLAUF', '40', insert=e.dxf.insert)\n"
                   "e.add_attrib('T_RUECKLAUF', '35', insert=e.dxf.insert)\n"
                   "d.saveas(sys.argv[2])\n"
                   "\" " +
                   Quoted(kExamples / "Haus_Heizung_Attribute.dxf") + " " + Quoted(drawing) + " 2>&1"),
            "");
  ASSERT_EQ(Runner("heating " + Quoted(drawing) + " " + Quoted(out / "erst")), 0);
  const std::string listing = Utf16File(out / "erst" / "Bemessung_Heizung.txt");
  EXPECT_NEAR(Number(listing, R"(Heizkörper 6B: ([0-9.]+) kg/h)"), 146.42, 0.02) << listing;
  EXPECT_NEAR(Number(listing, R"(Heizkörper 65: ([0-9.]+) kg/h)"), 103.20, 0.02) << listing;
  const std::map<int, SizedRow> rows = SizedRows(listing);
  ASSERT_EQ(rows.size(), 7u) << listing;
  EXPECT_NEAR(rows.at(1).mass, 249.62, 0.05) << listing;
  EXPECT_NEAR(rows.at(3).mass, 146.42, 0.02) << listing;
  ASSERT_EQ(Runner("heating " + Quoted(out / "erst" / "haus.dxf") + " " + Quoted(out / "zweit")), 0);
  EXPECT_NEAR(Number(Utf16File(out / "zweit" / "Bemessung_Heizung.txt"), R"(Heizkörper 6B: ([0-9.]+) kg/h)"), 146.42,
              0.02);
}

// The saved drawing shows the supply sections' labels (as ezdxf reads them): one label block per
// supply section on the text layer "TEXTE_HZ" with its number, DN, length and mass flow as the
// listing gives them, its texts 2.5 mm high on paper: at the drawing's default scale 1:50 in a
// millimetre drawing 2.5 × 50 = 125 mm.
// The generated building is one a user may draw: calculated without any report. Per house its
// boiler at 70/55 °C, pump and riser pair; per storey 1800 W, 850 W, 1800 W (HZ_HK22, HZ_HK11,
// HZ_HK22 of their technical data). By hand, cp of water at 62.5 °C 4186 J/(kg K):
// 1800 × 3600 / (4186 × 15) = 103.20 kg/h, 850 W → 48.73 kg/h; 2 storeys 8900 W → 510.27 kg/h
// (0.1417 kg/s) at the boiler, 3 storeys 13350 W → 765.41 kg/h (0.2126 kg/s). The drawing's
// preselected flow limiters take the smallest limit at or above the radiator's flow at the supply's
// 977.76 kg/m³: 103.20 kg/h = 105.5 l/h → "120 l/h", 48.73 kg/h = 49.8 l/h → "60 l/h".
TEST(HeatingJob, GeneratedBuildingIsCalculatedWithoutReports) {
  const struct {
    const char* risers;
    const char* storeys;
    int installations;
    double heat, massPerHour, massPerSecond;
  } cases[] = {{"1", "2", 1, 8900, 510.27, 0.1417}, {"2", "3", 2, 13350, 765.41, 0.2126}};
  for (const auto& c : cases) {
    const std::string name = std::string(c.risers) + "x" + c.storeys;
    SCOPED_TRACE(name);
    const fs::path work = Scratch("building-work-" + name);
    fs::create_directories(work);
    const fs::path drawing = work / "building.dxf";
    ASSERT_EQ(std::system(("'" + std::string(FIXTUREGEN) + "' --heating-building " + c.risers + " " + c.storeys +
                           " 3 " + Quoted(drawing) + " >/dev/null")
                              .c_str()),
              0);
    const fs::path out = Scratch("building-" + name);
    ASSERT_EQ(Runner("heating " + Quoted(drawing) + " " + Quoted(out)), kSized);
    EXPECT_EQ(Utf16File(out / "errlog.txt"), "");
    EXPECT_NE(Utf16File(out / "Netzliste_Heizung.txt").find("Anlagen: " + std::to_string(c.installations) + "\r\n"),
              std::string::npos);
    const std::string plant = Utf16File(out / "Erzeuger_Heizung.txt");
    const std::string sizing = Utf16File(out / "Bemessung_Heizung.txt");
    const int storeys = std::stoi(c.storeys);
    for (int i = 1; i <= c.installations; ++i) {
      const std::string at = "Anlage " + std::to_string(i) + "\r\n";
      ASSERT_NE(plant.find(at), std::string::npos) << plant;
      const std::string own = plant.substr(plant.find(at));
      EXPECT_NEAR(Number(own, R"(Wärmestrom ([0-9.]+) W)"), c.heat, 0.5) << plant;
      EXPECT_NEAR(Number(own, R"(Massenstrom ([0-9.]+) kg/s)"), c.massPerSecond, 0.0001) << plant;
      ASSERT_NE(sizing.find("Anlage " + std::to_string(i) + ":"), std::string::npos) << sizing;
      const std::string installation = sizing.substr(sizing.find("Anlage " + std::to_string(i) + ":"));
      // The boiler's section (the installation's first) carries the house's flow; the pump's head is
      // the worst path's loss.
      const std::map<int, SizedRow> rows = SizedRows(installation);
      ASSERT_FALSE(rows.empty()) << installation;
      EXPECT_NEAR(rows.begin()->second.mass, c.massPerHour, 0.05) << installation;
      EXPECT_NEAR(Number(installation, R"(201 [^\r]*: ([0-9.]+) Pa, )"),
                  Number(installation, R"(Verlust ([0-9.]+) Pa, ungünstigster Fließweg)"), 0.1)
          << installation;
    }
    int large = 0, small = 0, limit120 = 0, limit60 = 0;
    for (const auto& [text, count] : std::vector<std::pair<std::string, int*>>{{": 103.20 kg/h\r\n", &large},
                                                                               {": 48.73 kg/h\r\n", &small},
                                                                               {"Einstellung \"120 l/h\"", &limit120},
                                                                               {"Einstellung \"60 l/h\"", &limit60}})
      for (size_t at = sizing.find(text); at != std::string::npos; at = sizing.find(text, at + 1)) ++*count;
    EXPECT_EQ(large, 2 * storeys * c.installations) << sizing;
    EXPECT_EQ(small, storeys * c.installations) << sizing;
    EXPECT_EQ(limit120, large) << sizing;
    EXPECT_EQ(limit60, small) << sizing;
  }
}

// One storey of the generated building, 1800 W and 850 W behind its flow limiters (THKV-DFR-N: kv
// 0.6 at every limit flow, with the return fitting RLV-N open at 1.5), worked by hand. At the
// supply's 977.76 kg/m³ the radiators pass Q = 103.20 / 977.76 = 0.105547 and 48.73 / 977.76 =
// 0.049838 m³/h: settings "120 l/h" and "60 l/h". A limiter throttles down to its target but opens
// no further than its kv: at least the pair 0.6 × 1.5 / √(0.6² + 1.5²) = 0.55709, by the kv rule
// Δp = (Q / kv)² × ρ × 100 Pa: 1800 W (0.105547 / 0.55709)² × 97776 = 3509.8 Pa, 850 W 782.6 Pa.
// The pipes and fittings (R·l + Z, the listing's rows less the valves): the mains TS 1, 2 and 5
// 186.7 + 213.3 + 297.6 = 697.6 Pa; the 1800 W branch TS 6, 7 169.1 + 119.8 = 288.9, the 850 W
// branch TS 3, 4 72.9 + 61.9 = 134.8. The worst path is the 1800 W one, 697.6 + 288.9 + 3509.8 =
// 4496.3 Pa against 697.6 + 134.8 + 782.6 = 1615.0: the pump's head. The 850 W radiator throttles
// 4496.3 − 697.6 − 134.8 = 3663.9 Pa, kv(Soll) 0.049838 / √(3663.9 / 97776) = 0.2575, its body
// 1.5 × 0.2575 / √(1.5² − 0.2575²) = 0.2613 within the 0.6; the worst radiator keeps its 3509.8 Pa.
// So both paths lose 4496.3 Pa as built, no residual, no report. (The limiter counted with no loss
// before the balancing: the worst path was balanced for the fitting's 484.1 Pa alone and lost 968.3
// Pa as built, more than the pump's head.)
TEST(HeatingJob, FlowLimitersCarryTheirLeastLossIntoThePumpHead) {
  const fs::path work = Scratch("limiter-work");
  fs::create_directories(work);
  const fs::path drawing = work / "building.dxf";
  ASSERT_EQ(
      std::system(
          ("'" + std::string(FIXTUREGEN) + "' --heating-building 1 1 2 " + Quoted(drawing) + " >/dev/null").c_str()),
      0);
  const fs::path out = Scratch("limiter");
  ASSERT_EQ(Runner("heating " + Quoted(drawing) + " " + Quoted(out)), kSized);
  EXPECT_EQ(Utf16File(out / "errlog.txt"), "");
  const std::string listing = Utf16File(out / "Bemessung_Heizung.txt");
  const std::map<int, SizedRow> rows = SizedRows(listing);
  ASSERT_EQ(rows.size(), 7u) << listing;
  EXPECT_NEAR(rows.at(6).dp, 169.1 + 3509.8, 1.0) << listing;
  EXPECT_NEAR(rows.at(3).dp, 72.9 + 3663.9, 1.0) << listing;
  EXPECT_NEAR(Number(listing, R"(FW 2: Verlust ([0-9.]+) Pa, ungünstigster)"), 4496.3, 1.0) << listing;
  EXPECT_NEAR(Number(listing, R"(Heizungsumwälzpumpe[^\r]*: ([0-9.]+) Pa)"), 4496.3, 1.0) << listing;
  const struct {
    const char* radiator;
    const char* setting;
    double dp, kv;
  } hand[] = {{"Typ 22, 600 x 1000", "120 l/h", 3509.8, 0.5571}, {"Typ 11, 600 x 800", "60 l/h", 3663.9, 0.2575}};
  for (const auto& h : hand) {
    SCOPED_TRACE(h.radiator);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        listing, m,
        std::regex(std::string(R"(Heizkörper )") + h.radiator +
                   R"re( \[[0-9A-F]+\]: dp ([0-9.]+) Pa, kv\(Soll\) ([0-9.]+) m³/h; Einstellung "([^"]*)", )re"
                   R"(kv\(Einstellung\) ([0-9.]+) m³/h, dp\(Einstellung\) ([0-9.]+) Pa, Rest (-?[0-9.]+) Pa)")))
        << listing;
    EXPECT_NEAR(std::stod(m[1]), h.dp, 1.0);
    EXPECT_NEAR(std::stod(m[2]), h.kv, 0.0001);
    EXPECT_EQ(m[3], h.setting);
    EXPECT_NEAR(std::stod(m[4]), h.kv, 0.0001);
    EXPECT_NEAR(std::stod(m[5]), h.dp, 1.0);
    EXPECT_EQ(m[6], "0.0");
  }
  for (const char* path : {"FW 1", "FW 2"}) {
    SCOPED_TRACE(path);
    EXPECT_NEAR(Number(listing, std::string(path) + R"(: [^\r]*mit Voreinstellung ([0-9.]+) Pa, Rest 0\.0 Pa)"), 4496.3,
                1.0)
        << listing;
  }
}

TEST(HeatingJob, SectionLabelsInTheSavedDrawing) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read";
  const fs::path out = Scratch("beschriftung");
  ASSERT_EQ(Runner("heating " + Quoted(kFixtures / "heating_two_circuits.dxf") + " " + Quoted(out)), kSized);
  const std::map<int, SizedRow> rows = SizedRows(Utf16File(out / "Bemessung_Heizung.txt"));
  const std::string labels = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "for e in d.modelspace().query('INSERT[layer==\\\"TEXTE_HZ\\\"]'):\n"
      "    a = {t.dxf.tag: t for t in e.attribs}\n"
      "    print(a['VX_HT_LEG_NUMBER'].dxf.text, a['VX_HT_LEG_DN'].dxf.text, "
      "a['VX_HT_LEG_LENGTH'].dxf.text, min(t.dxf.height for t in e.attribs), "
      "max(t.dxf.height for t in e.attribs))\n"
      "\" " +
      Quoted(out / "heating_two_circuits.dxf") + " 2>&1");
  std::string want;
  for (const int n : {1, 2, 3, 6}) {
    char line[96];
    std::snprintf(line, sizeof line, "TS-Nr. %d DN %d L %.2f m 125.0 125.0\n", n, rows.at(n).dn, rows.at(n).length);
    want += line;
  }
  EXPECT_EQ(labels, want);
}

// "--project": the report's first page is the cover with the project data of the tree (the
// example's Projektdaten.tree), before the calculation's general data.
TEST(HeatingJob, ReportCoverWithTheProjectData) {
  const fs::path out = Scratch("deckblatt");
  ASSERT_EQ(Runner("heating --project " + Quoted(kExamples / "Projektdaten.tree") + " " +
                   Quoted(kFixtures / "heating_two_circuits.dxf") + " " + Quoted(out)),
            kSized);
  const std::string cover = Output("pdftotext -layout -f 1 -l 1 " + Quoted(out / "Bericht_Heizung.pdf") + " - 2>&1");
  for (const char* text : {"Heizung - Berechnung", "Projektnummer:      2026-014", "Einfamilienhaus Lindenweg 7",
                           "Familie Muster", "Ingenieurbüro für Haustechnik", "Zeichnung:"})
    EXPECT_NE(cover.find(text), std::string::npos) << text << "\n" << cover;
  EXPECT_EQ(cover.find("Keine Projektdaten"), std::string::npos) << cover;
  EXPECT_EQ(cover.find("Anzahl Fließwege"), std::string::npos) << cover;
  const std::string second = Output("pdftotext -layout -f 2 -l 3 " + Quoted(out / "Bericht_Heizung.pdf") + " - 2>&1");
  EXPECT_NE(second.find("Anzahl Fließwege: 2"), std::string::npos) << second;
}

// A loop of four radiators in series (made with ezdxf from the attribute example): boiler, pump,
// one pipe run through the radiators of 1000, 800, 700 and 500 W one after the other and back.
// By hand: the loop carries ΣQ / (cp × 15 K) at 70/55 °C, cp 4185.9 J/(kg K) at 62.5 °C of
// "Wasser.mdd": 3000 × 3600 / (4185.9 × 15) = 172.00 kg/h in every section and every radiator.
TEST(HeatingJob, RadiatorLoopInSeriesCarriesItsFlow) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path out = Scratch("series-loop");
  fs::create_directories(out);
  const fs::path drawing = out / "reihe.dxf";
  ASSERT_EQ(Output("/usr/bin/python3 -c \"import sys, ezdxf\n"
                   "d = ezdxf.readfile(sys.argv[1])\n"
                   "msp = d.modelspace()\n"
                   "hk = d.entitydb['6B']\n"
                   "for e in list(msp):\n"
                   "    if e.dxf.handle not in ('5A', '5E', '5F', '6B'): msp.delete_entity(e)\n"
                   "def pipe(points, layer):\n"
                   "    msp.add_lwpolyline(points, dxfattribs={'layer': 'EG__H__ROHRE_' + layer})\n"
                   "pipe([(1100, 50), (1800, 50), (1800, 1350)], 'VL')\n"
                   "for i, (x, q) in enumerate(((2050, '1000'), (3050, '800'), (4050, '700'), (5050, '500'))):\n"
                   "    r = hk if i == 0 else hk.copy()\n"
                   "    if i: msp.add_entity(r)\n"
                   "    dx = x - r.dxf.insert[0]\n"
                   "    r.dxf.insert = (x, 1500)\n"
                   "    for a in r.attribs:\n"
                   "        a.dxf.insert = (a.dxf.insert[0] + dx, a.dxf.insert[1])\n"
                   "        if a.dxf.tag == 'LEISTUNG': a.dxf.text = q\n"
                   "    if i < 3: pipe([(x + 250, 1350), (x + 750, 1350)], 'VL')\n"
                   "pipe([(5300, 1350), (5300, -50), (100, -50)], 'RL')\n"
                   "d.saveas(sys.argv[2])\n"
                   "\" " +
                   Quoted(kExamples / "Haus_Heizung_Attribute.dxf") + " " + Quoted(drawing) + " 2>&1"),
            "");
  ASSERT_EQ(Runner("heating " + Quoted(drawing) + " " + Quoted(out / "lauf")), kSized);
  const std::string listing = Utf16File(out / "lauf" / "Bemessung_Heizung.txt");
  const std::map<int, SizedRow> rows = SizedRows(listing);
  ASSERT_EQ(rows.size(), 6u) << listing;
  double sum = 0;
  for (const auto& [number, row] : rows) {
    EXPECT_NEAR(row.mass, 172.00, 0.02) << "TS " << number << "\n" << listing;
    sum += row.dp;
  }
  const std::regex radiator(R"(Heizkörper [0-9A-F]+: ([0-9.]+) kg/h)");
  int radiators = 0;
  for (std::sregex_iterator it(listing.begin(), listing.end(), radiator), end; it != end; ++it, ++radiators)
    EXPECT_NEAR(std::stod((*it)[1]), 172.00, 0.02) << listing;
  EXPECT_EQ(radiators, 4) << listing;
  // The one path runs through every section: its loss is theirs, and the pump delivers it.
  EXPECT_NEAR(Number(listing, R"(FW 1: Verlust ([0-9.]+) Pa)"), sum, 0.5) << listing;
  EXPECT_NEAR(Number(listing, R"(\[5F\]: ([0-9.]+) Pa)"), sum, 0.5) << listing;
  const std::string log = Utf16File(out / "lauf" / "errlog.txt");
  EXPECT_EQ(log.find("Fehlender Massenstrom"), std::string::npos) << log;
}

// The two-circuit drawing without its boiler (deleted with ezdxf): the capture names the missing
// heat generator first, then the open ends the boiler leaves; not captured, status 3.
TEST(HeatingJob, DrawingWithoutHeatGeneratorNamesIt) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path out = Scratch("no-generator");
  fs::create_directories(out);
  const fs::path drawing = out / "ohne.dxf";
  ASSERT_EQ(Output("/usr/bin/python3 -c \"import sys, ezdxf\n"
                   "d = ezdxf.readfile(sys.argv[1])\n"
                   "d.modelspace().delete_entity(d.entitydb['5A'])\n"
                   "d.saveas(sys.argv[2])\n"
                   "\" " +
                   Quoted(kFixtures / "heating_two_circuits.dxf") + " " + Quoted(drawing) + " 2>&1"),
            "");
  const std::string errors = RunnerErrors("heating " + Quoted(drawing) + " " + Quoted(out / "lauf"));
  EXPECT_NE(errors.find("vxbatch: error: 1× Fehler: Fehlender Wärmeerzeuger:"), std::string::npos) << errors;
  EXPECT_NE(errors.find("exit 3\n"), std::string::npos) << errors;
  const std::string log = Utf16File(out / "lauf" / "errlog.txt");
  EXPECT_NE(log.find("enthalten keinen Wärmeerzeuger"), std::string::npos) << log;
}

// The report and the bill of the calculated two-circuit drawing, read by independent readers.
// Hand-made bill (CalculationCommandTest sums the drawn pipes: copper 0.80 + 1.90 + 1.90 = 4.60 m,
// multilayer 2.10 + 3.60 + 1.55 + 2.70 = 9.95 m): the pipes under "Rohrleitungen und Zubehör"; the
// pump (401) and the drawn tee (701) under "Formteile"; the radiators' default valves, two return
// fittings RLV-15 and two bodies THKV-15 of the catalogue's "Neutral" models, under "Armaturen"; the
// two equal radiators (one line of 2) and the boiler (101) under "Verbraucher und Erzeuger". The
// articles of the module's technical data carry the catalogue's placeholder maker; the pump's head
// is the worst path's 5698 Pa / (977.76 × 9.81) = 0.59 m.
TEST(HeatingJob, ReportAndBillOfTheCalculatedDrawing) {
  const fs::path out = Scratch("bill");
  ASSERT_EQ(Runner("heating " + Quoted(kFixtures / "heating_two_circuits.dxf") + " " + Quoted(out)), kSized);
  // The report: the cover, the result themes, the pumps and the bill, as poppler reads them. The
  // cover without project data says so.
  EXPECT_EQ(Output("pdfinfo " + Quoted(out / "Bericht_Heizung.pdf") + " | sed -n 's/^Pages: *//p'"), "7\n");
  const std::string cover = Output("pdftotext -layout -f 1 -l 1 " + Quoted(out / "Bericht_Heizung.pdf") + " - 2>&1");
  EXPECT_NE(cover.find("Heizung - Berechnung"), std::string::npos) << cover;
  EXPECT_NE(cover.find("Keine Projektdaten angegeben"), std::string::npos) << cover;
  const std::string report = Output("pdftotext -layout " + Quoted(out / "Bericht_Heizung.pdf") + " - 2>&1");
  const std::string listing = Utf16File(out / "Bemessung_Heizung.txt");
  // Every section on one line of the sections page, its numbers under their headings: number, Q,
  // m, L, DN and the loss as the listing gives them; the smallest type on any page 8 pt (the text
  // matrices of the PDF's pages, read with zlib).
  for (const auto& [number, row] : SizedRows(listing)) {
    char pattern[160];
    std::snprintf(pattern, sizeof pattern,
                  R"(\n +%d +[0-9]+ +[0-9]+ +[0-9.]+ +%d +[0-9.]+ +[0-9]+ +[0-9]+ +[ 0-9.]+ +%.0f\n)", number, row.dn,
                  row.dp);
    EXPECT_TRUE(std::regex_search(report, std::regex(pattern))) << "TS " << number << "\n" << report;
  }
  EXPECT_NE(report.find("Δp(Ges)\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Leitungen fallend dimensioniert"), std::string::npos) << report;
  EXPECT_EQ(report.find("Regelarmaturen: kvs"), std::string::npos) << report;  // no control valve
  EXPECT_EQ(
      Output(
          "/usr/bin/python3 -c \"import sys, re, zlib\n"
          "d = open(sys.argv[1], 'rb').read()\n"
          "sizes = set()\n"
          "for m in re.finditer(rb'stream\\n', d):\n"
          "    try: t = zlib.decompressobj().decompress(d[m.end():])\n"
          "    except Exception: continue\n"
          "    sizes |= {round(float(f), 1) for f in re.findall(rb'[0-9.]+ 0 0 -?([0-9.]+) [-0-9.]+ [-0-9.]+ Tm', t)}\n"
          "print(min(sizes) >= 7.0, len(sizes) > 0)\" " +
          Quoted(out / "Bericht_Heizung.pdf") + " 2>&1"),
      "True True\n");
  size_t paths = 0;
  for (size_t at = listing.find(", FW "); at != std::string::npos; at = listing.find(", FW ", at + 1)) ++paths;
  EXPECT_EQ(paths, 2u) << listing;
  const double head = Number(listing, R"(201 [^\r]*Pa, ([0-9.]+) m)");
  char headText[32];
  std::snprintf(headText, sizeof headText, "%.2f", head);
  for (const std::string& part :
       {std::string("Anlage: Unbenannte Anlage"), "Anzahl Fließwege: " + std::to_string(paths),
        std::string("Stückliste"), std::string("Verbraucher und Erzeuger")})
    EXPECT_NE(report.find(part), std::string::npos) << part << "\n" << report;
  // The valve list as built, on one line each (hand values of CalculatedByTheModuleObjectAgainstHand-
  // Values): radiator 6B wants 5169 Pa, its setting 4 gives kv 0.218 and 5126 Pa, 43 Pa less.
  EXPECT_TRUE(std::regex_search(
      report, std::regex(R"(Einstellung +dp\(Soll\) Pa +kv\(Einst\.\) +dp\(Einst\.\) Pa +Rest Pa\n)")))
      << report;
  {
    std::smatch row;
    ASSERT_TRUE(
        std::regex_search(report, row, std::regex(R"(\n1 +DN 12 +0\.220 +4 +([0-9]+) +0\.218 +([0-9]+) +(-[0-9]+)\n)")))
        << report;
    EXPECT_NEAR(std::stod(row[1]), 5169.3, 1.0);
    EXPECT_NEAR(std::stod(row[2]), 5125.7, 1.5);
    EXPECT_NEAR(std::stod(row[3]), -43.6, 1.5);
  }
  // The bill's lengths to the centimetre, as the listing gives them.
  EXPECT_TRUE(std::regex_search(report, std::regex(R"(\n +1 +9\.95 m +MV-Rohr PE-RT/Al/PE-RT\n)"))) << report;
  EXPECT_TRUE(std::regex_search(report, std::regex(R"(\n +2 +4\.60 m +Cu-Rohr\n)"))) << report;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(report, m, std::regex(R"(\n +1 +0\.155 +([0-9.]+) +70\.0\n)"))) << report;
  EXPECT_EQ(m[1].str(), headText) << report;
  EXPECT_EQ(Output("/usr/bin/python3 -c \"import sys\nfrom PIL import Image\n"
                   "i = Image.open(sys.argv[1]); i.load(); print(i.format, i.width > 500, i.height > i.width)\" " +
                   Quoted(out / "Bericht_Heizung.png") + " 2>&1"),
            "PNG True True\n");

  // The spreadsheet: every line with its quantity, unit and article number.
  EXPECT_EQ(Output("/usr/bin/python3 -c \"import sys, openpyxl\n"
                   "for r in openpyxl.load_workbook(sys.argv[1]).active.iter_rows(min_row=2, values_only=True):\n"
                   "    print(r[0], round(r[1], 2), r[2], r[3].split(chr(10))[0], r[4])\" " +
                   Quoted(out / "Stueckliste_Heizung.xlsx") + " 2>&1"),
            "1 9.95 m MV-Rohr PE-RT/Al/PE-RT None\n"
            "2 4.6 m Cu-Rohr None\n"
            "3 1 Stck Heizungsumwälzpumpe 6 m 401\n"
            "4 1 Stck T-Stück 701\n"
            "5 2 Stck Neutral RLV-15\n"
            "6 2 Stck Neutral THKV-15\n"
            "7 2 Stck Heizkörper None\n"
            "8 1 Stck Gas-Brennwertkessel 24 kW 101\n");
  // ASD: tender section, trade, the four titles and their positions (texts joined by "|"; the
  // writer stands "®" for the ":" of a text).
  EXPECT_EQ(Output("/usr/bin/python3 -c \"import sys\n"
                   "t = open(sys.argv[1], encoding='utf-8-sig').read()\n"
                   "print(t[t.index('[LOS]'):], end='')\" " +
                   Quoted(out / "Stueckliste_Heizung.asd") + " 2>&1"),
            "[LOS]\nName:Heizung\n[GEWERK]\nName:Heizung\n"
            "[TITEL]\nName:Rohrleitungen und Zubehör\n[POSITIONEN]\n"
            ":9.95::::MV-Rohr PE-RT/Al/PE-RT|16 x 2 DN 12:m\n:4.60::::Cu-Rohr|18 x 1 DN 15:m\n"
            "[ENDE_POSITIONEN]\n[ENDE_TITEL]\n"
            "[TITEL]\nName:Formteile\n[POSITIONEN]\n"
            ":1.00:NORMROHR:401::Heizungsumwälzpumpe 6 m|Förderhöhe 0.59 m|Durchfluss 0.155 m³/h| DN 15:Stck\n"
            ":1.00:NORMROHR:701::T-Stück| DN 15x12x12:Stck\n[ENDE_POSITIONEN]\n[ENDE_TITEL]\n"
            "[TITEL]\nName:Armaturen\n[POSITIONEN]\n"
            ":2.00:RLV-N:RLV-15::Neutral|Ruecklaufverschraubung, Ventildimension® DN 15, Durchgang| DN 15:Stck\n"
            ":2.00:THKV-N:THKV-15::Neutral|Thermostatventil-Unterteil, Ventildimension® DN 15, Durchgang| DN "
            "15:Stck\n[ENDE_POSITIONEN]\n[ENDE_TITEL]\n"
            "[TITEL]\nName:Verbraucher und Erzeuger\n[POSITIONEN]\n:2.00:NORMROHR:::Heizkörper|:Stck\n"
            ":1.00:NORMROHR:101::Gas-Brennwertkessel 24 kW| DN 15:Stck\n[ENDE_POSITIONEN]\n[ENDE_TITEL]\n"
            "[ENDE_GEWERK]\n[ENDE_LOS]\n");
  // GAEB 90 (code page 437): per position record 21 its ordinal (title, position) and quantity in thousandths
  // with its unit; the title texts in records 12; the end record 99.
  EXPECT_EQ(Output("/usr/bin/python3 -c \"import sys\n"
                   "for l in open(sys.argv[1], encoding='cp437').read().splitlines():\n"
                   "    if l[:2] == '12': print('T', l[2:72].strip())\n"
                   "    if l[:2] == '21': print(l[2:6], l[6:10], int(l[23:34]) / 1000, l[34:38].strip())\n"
                   "    if l[:2] == '99': print('end')\" " +
                   Quoted(out / "Stueckliste_Heizung.d81") + " 2>&1"),
            "T Rohrleitungen und Zubeh\xC3\xB6r\n0001 0001 9.95 m\n0001 0002 4.6 m\nT Formteile\n"
            "0002 0001 1.0 Stck\n0002 0002 1.0 Stck\nT Armaturen\n0003 0001 2.0 Stck\n0003 0002 2.0 Stck\n"
            "T Verbraucher und Erzeuger\n0004 0001 2.0 Stck\n0004 0002 1.0 Stck\nend\n");
  // UGS lists the articles with a number: pump, tee, the valves (catalogue key and article), boiler.
  EXPECT_EQ(Output("sed -n '2,$p' " + Quoted(out / "Stueckliste_Heizung.ugs") + " | tr -d '\\r'"),
            "A NORM401              00001000  \nA NORM701              00001000  \nA RLV-RLV-15           00002000  \n"
            "A THKVTHKV-15          00002000  \nA NORM101              00001000  \n");
}

// The reports of capture and calculation summed on standard error, by text with the handles of the
// elements: an error ends the run with "not sized" (its outputs written), an element left out of
// the network is a warning. The drawings are the two-circuit drawing with its radiators' valves
// preselected (no valve report), edited by ezdxf.
TEST(HeatingJob, CalculationErrorsAndLeftOutElementsOnStandardError) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawings are not made";
  const struct {
    const char* name;
    std::string edit;
    const char* status;
    std::vector<std::string> lines;  // on standard error
  } cases[] = {
      // Radiator 6B without heat rate: no mass flow, its sections no velocity.
      {"no-heat-rate",
       "e = d.entitydb['6B']\n"
       "v = list(e.get_xdata('VX_HZ_BT'))\n"
       "v[11] = (v[11][0], 0.0)\n"
       "e.set_xdata('VX_HZ_BT', v)\n",
       "exit 3",
       {"vxbatch: error: 1× Fehler: Heizkörper Typ 11, 600 x 800: Fehlender Massenstrom – Handle 6B bei (4050, "
        "1500, 0) mm\n",
        "vxbatch: error: 2× Fehler: Teilstrecke: Fehlende Fließgeschwindigkeit: – Handle ",
        "vxbatch: warning: no-heat-rate.dxf: capture and calculation reported 3 errors; see errlog.txt\n"}},
      // A third radiator far from every pipe, with the records of 6B but not its stored technical
      // type: left out, named by its handle; its records are named as not taken, an error.
      {"unreached",
       "e = d.entitydb['6B']\n"
       "n = msp.add_blockref('HZ_HK11', (9000, 9000, 0), dxfattribs={'layer': e.dxf.layer})\n"
       "for app in ('VX_HZ_BT', 'VX_HZ_ANS', 'VX_HZ_MAT'): n.set_xdata(app, list(e.get_xdata(app)))\n"
       "print(n.dxf.handle, file=sys.stderr)\n",
       "exit 3",
       {"vxbatch: warning: 1× Warnung: Bauteil \"Heizkörper Typ 11, 600 x 800\" wird nicht erfasst – Handle B3 ",
        "vxbatch: error: 1× Fehler: Bauteildaten nicht übernommen: "}},
      {"as-drawn", "", "exit 0", {}},
  };
  for (const auto& c : cases) {
    const fs::path out = Scratch(std::string("reports-") + c.name);
    fs::create_directories(out);
    const fs::path drawing = out / (std::string(c.name) + ".dxf");
    const std::string made = WithValvePreselection(drawing, c.edit);
    ASSERT_TRUE(made.empty() || made == "B3\n") << made;
    const std::string errors = RunnerErrors("heating " + Quoted(drawing) + " " + Quoted(out / "lauf"));
    EXPECT_NE(errors.find(std::string(c.status) + "\n"), std::string::npos) << c.name << "\n" << errors;
    for (const std::string& line : c.lines) EXPECT_NE(errors.find(line), std::string::npos) << line << "\n" << errors;
    // Only the reports' lines, no failure; no error where none is expected.
    EXPECT_EQ(errors.find("vxbatch: the"), std::string::npos) << errors;
    if (std::string(c.status) == "exit 0") {
      EXPECT_EQ(errors.find("× Fehler"), std::string::npos) << errors;
    }
    EXPECT_TRUE(fs::exists(out / "lauf" / "Bemessung_Heizung.txt")) << c.name;
  }
  // The bundled example preselects nothing: its radiators take the catalogue's default valves, no
  // error, status 0.
  const std::string errors =
      RunnerErrors("heating " + Quoted(kExamples / "Haus_Heizung.dxf") + " " + Quoted(Scratch("reports-example")));
  EXPECT_EQ(errors.find("vxbatch: error:"), std::string::npos) << errors;
  EXPECT_NE(errors.find("exit 0\n"), std::string::npos) << errors;
}

// The two-circuit drawing with a balancing valve in the second radiator's supply (TS 3) and a ball
// valve, its partner, in that radiator's return (TS 5); the drawing's preselection holds the
// shipped balancing valves "HZ-STRV" (added with ezdxf as the module stores it, "HZ_ARM_0").
// Hand values (ρ 977.76 kg/m³ at 70 °C, 985.65 at 55 °C):
// - The balancing valve throttles what FW 2 (TS 1, 2, 7, 8, 6) has more than FW 1 without it:
//   TS 7 + TS 8 − (TS 3's own R L + ζ 1.3 of the tee's branch ρ w² / 2 + TS 4 + TS 5); its kv(Soll)
//   Q / sqrt(Δp / 1 bar × 1000 / ρ), Q = 48.73 / 977.76 m³/h; of the series DN 15 (the next size
//   above DN 12) the first step reaching it is 7, kv 1.6 × (1/16)^(1/7) = 1.07703; within the
//   range, so the sections hold its Δp (dp(Soll)).
// - As built, step 7 loses (Q / 1.07703)² × ρ × 100 = (0.049839 / 1.07703)² × 97776 = 209.4 Pa:
//   the valve is listed at that loss with its dp(Soll), and its path loses 209.4 − dp(Soll) less
//   than the worst path (about −121.6 Pa of 856.4 Pa, −14.2 %: beyond the 10 % tolerance, warned).
// - The ball valve: ζ 0.3 of its technical data, 0.3 × 985.65 × w² / 2 with the return's w.
TEST(HeatingJob, ValveListingAfterTheCalculation) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path out = Scratch("armaturen");
  fs::create_directories(out);
  const fs::path drawing = out / "armaturen.dxf";
  ASSERT_EQ(Output("/usr/bin/python3 -c \"import sys, re, ezdxf\n"
                   "t = open(sys.argv[3], encoding='utf-8').read()\n"
                   "i = t.index('KATALOG = \\\"HZ-STRV\\\"')\n"
                   "i = t.rindex('MODELL', 0, i)\n"
                   "depth, j = 0, t.index('{', i)\n"
                   "while True:\n"
                   "    depth += {'{': 1, '}': -1}.get(t[j], 0)\n"
                   "    if depth == 0: break\n"
                   "    j += 1\n"
                   "text = 'HzArm' + re.sub(r'\\s+', ' ', t[i + 6:j + 1])\n"
                   "d = ezdxf.readfile(sys.argv[1])\n"
                   "d.rootdict['Vexaro'].add_xrecord('HZ_ARM_0').reset([(70, 0), (1, text)])\n"
                   "d.saveas(sys.argv[2])\n"
                   "\" " +
                   Quoted(kFixtures / "heating_valves.dxf") + " " + Quoted(drawing) + " " +
                   Quoted(fs::path(VXBATCH_INSTALL_ROOT) / "Support" / "Armaturen" / "Drosselarmaturen.txt") + " 2>&1"),
            "");
  ASSERT_EQ(Runner("heating " + Quoted(drawing) + " " + Quoted(out / "lauf")), kValveErrors);
  const std::string listing = Utf16File(out / "lauf" / "Bemessung_Heizung.txt");
  const std::map<int, SizedRow> rows = SizedRows(listing);
  ASSERT_EQ(rows.size(), 8u) << listing;
  const std::string valves = Utf16File(out / "lauf" / "Armaturen_Heizung.txt");
  EXPECT_NE(valves.find("2 Armaturen\r\n"), std::string::npos) << valves;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      valves, m,
      std::regex(
          R"(Strangregulierventil +Neutral Strangregulierventil Heizung +DN 15 +([0-9.]+) +([0-9.]+) +7 +([0-9.]+) Pa)")))
      << valves;
  const double rho = 977.76, q = 48.73 / rho;
  const SizedRow& own = rows.at(3);
  const double throttle = rows.at(7).dp + rows.at(8).dp -
                          (own.R * own.length + 1.3 * rho * own.w * own.w / 2 + rows.at(4).dp + rows.at(5).dp);
  const double kvStep = 1.6 * std::pow(1.0 / 16.0, 1.0 / 7.0), built = (q / kvStep) * (q / kvStep) * rho * 100.0;
  EXPECT_NEAR(std::stod(m[3]), built, 0.15) << valves;
  EXPECT_NEAR(std::stod(m[1]), q / std::sqrt(throttle / 1e5 * 1000.0 / rho), 0.002) << valves;
  EXPECT_NEAR(std::stod(m[2]), kvStep, 0.0005) << valves;
  EXPECT_NEAR(Number(valves, R"(DN 15 .* Pa  dp\(Soll\) ([0-9.]+) Pa)"), throttle, 0.6) << valves;
  // Its path as built, in the listing, the warning and the report's balancing-valve table.
  const double worst = Number(listing, R"(FW 2: Verlust ([0-9.]+) Pa, ungünstigster)");
  ASSERT_TRUE(std::regex_search(
      listing, m, std::regex(R"(FW 1: Verlust [0-9.]+ Pa; mit Voreinstellung ([0-9.]+) Pa, Rest (-[0-9.]+) Pa)")))
      << listing;
  EXPECT_NEAR(std::stod(m[2]), built - throttle, 0.7) << listing;
  EXPECT_NEAR(std::stod(m[1]), worst + built - throttle, 0.7) << listing;
  EXPECT_NEAR((built - throttle) / worst, -0.142, 0.002);
  const std::string warned = Utf16File(out / "lauf" / "errlog.txt");
  EXPECT_NE(warned.find("Fließweg mit den Voreinstellungen nicht abgeglichen"), std::string::npos) << warned;
  const std::string report = Output("pdftotext -layout " + Quoted(out / "lauf" / "Bericht_Heizung.pdf") + " - 2>&1");
  ASSERT_TRUE(std::regex_search(
      report, m,
      std::regex(R"(Strangregulierventile\n.*\n1 +DN 15 +0\.857 7 +([0-9]+) +([0-9.]+) +([0-9]+) +(-[0-9]+)\n)")))
      << report;
  EXPECT_NEAR(std::stod(m[1]), throttle, 0.6) << report;
  EXPECT_NEAR(std::stod(m[2]), kvStep, 0.0005) << report;
  EXPECT_NEAR(std::stod(m[3]), built, 0.6) << report;
  EXPECT_NEAR(std::stod(m[4]), built - throttle, 0.6) << report;
  ASSERT_TRUE(std::regex_search(valves, m,
                                std::regex(R"(Absperrarmatur +ohne Herstellerangabe +DN 12 +- +- +- +([0-9.]+) Pa)")))
      << valves;
  EXPECT_NEAR(std::stod(m[1]), 0.3 * 985.65 * rows.at(5).w * rows.at(5).w / 2, 0.06) << valves;
  // Both valves found their place: no report of an unsuitable valve or a missing partner.
  const std::string log = Utf16File(out / "lauf" / "errlog.txt");
  for (const char* report : {"Strangregulierventil DN 20: Ungeeignete Ventilauswahl", "Paarbauteilverbindung"})
    EXPECT_EQ(log.find(report), std::string::npos) << report << "\n" << log;
}

// The valve drawing edited by a Python body (ezdxf's document `d`, its model space `msp`) into
// the drawing file; empty when that worked, else Python's output.
std::string EditedValveDrawing(const fs::path& drawing, const std::string& body) {
  return Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "from ezdxf.lldxf.types import DXFTag\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "msp = d.modelspace()\n" +
      body + "d.saveas(sys.argv[2])\n\" " + Quoted(kFixtures / "heating_valves.dxf") + " " + Quoted(drawing) + " 2>&1");
}

// The valve drawing with a second balancing valve in the first radiator's supply (TS 4 cut at
// (2050, 400) … (2050, 500), the copy turned upright with its connections) and neither valve linked
// to a partner: both are named, each with its handle, although the two share one name and are not
// numbered yet when the pairs are looked for.
TEST(HeatingJob, EveryBalancingValveWithoutPartnerIsNamed) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path out = Scratch("ohne-partner");
  fs::create_directories(out);
  const fs::path drawing = out / "ohne-partner.dxf";
  ASSERT_EQ(EditedValveDrawing(drawing,
                               "import math\n"
                               "from ezdxf.math import Matrix44\n"
                               "def unlinked(e):\n"
                               "    e.set_xdata('VX_HZ_BT', [DXFTag(1005, '0') if t.code == 1005 else t for t in "
                               "e.get_xdata('VX_HZ_BT')])\n"
                               "v = d.entitydb['7B']\n"
                               "unlinked(v)\n"
                               "msp.delete_entity(d.entitydb['74'])\n"
                               "def pipe(points): msp.add_lwpolyline(points, dxfattribs={'layer': 'EG__H__ROHRE_VL'})\n"
                               "pipe([(2050, 50), (2050, 400)])\n"
                               "w = v.copy()\n"
                               "msp.add_entity(w)\n"
                               "w.transform(Matrix44.chain(Matrix44.translate(-3450, -50, 0), "
                               "Matrix44.z_rotate(math.pi / 2), Matrix44.translate(2050, 450, 0)))\n"
                               "pipe([(2050, 500), (2050, 800), (1800, 800), (1800, 1350)])\n"
                               "print(w.dxf.handle, file=open(sys.argv[2] + '.handle', 'w'))\n"),
            "");
  std::ifstream handleFile(drawing.string() + ".handle");
  std::string copy;
  ASSERT_TRUE(std::getline(handleFile, copy));
  const std::string errors = RunnerErrors("heating " + Quoted(drawing) + " " + Quoted(out / "lauf"));
  const std::string summary =
      "2× Fehler: Strangregulierventil DN 20: Fehlerhafte Paarbauteilverbindung: – Handle 7B "
      "bei (3450, 50, 0) mm; Handle " +
      copy + " bei (2050, 450, 0) mm";
  EXPECT_NE(errors.find(summary), std::string::npos) << errors;
  const std::string log = Utf16File(out / "lauf" / "errlog.txt");
  size_t count = 0;
  for (size_t at = log.find("Im Rücklauf konnte kein Gegenbauteil"); at != std::string::npos;
       at = log.find("Im Rücklauf konnte kein Gegenbauteil", at + 1))
    ++count;
  EXPECT_EQ(count, 2u) << log;
}

// The valve drawing with a neutral differential-pressure controller (kv(max) 2.5 m³/h, set point
// automatic) where the balancing valve was, in TS 3 of FW 1, linked with a sensor where the ball
// valve was, at the end of TS 5 (blocks and records changed with ezdxf; the sensor's technical
// data "#NUM 307"). Hand values (ρ 977.76 kg/m³ at 70 °C, Q = 48.73 / 977.76 m³/h):
// - the set point follows the circuit between the two: dp(TS 4) + dp(TS 5);
// - the controller loses (Q / 2.5)² × ρ × 100 at its kv(max);
// - it throttles what FW 2 has more than FW 1, plus its own loss: kv(Soll) Q / sqrt(Δp / 1 bar ×
//   1000 / ρ) with Δp = FW 2 − FW 1 + its loss.
TEST(HeatingJob, DifferentialPressureControllerInTheValveListing) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path out = Scratch("differenzdruck");
  fs::create_directories(out);
  const fs::path drawing = out / "differenzdruck.dxf";
  ASSERT_EQ(EditedValveDrawing(drawing,
                               "for name, src in (('HZ_DDR', 'HZ_STRV'), ('HZ_DDG', 'HZ_KUGELHAHN')):\n"
                               "    b = d.blocks.new(name)\n"
                               "    for e in d.blocks.get(src): b.add_entity(e.copy())\n"
                               "for e in msp:\n"
                               "    if e.dxftype() == 'INSERT' and e.dxf.name == 'HZ_STRV':\n"
                               "        e.dxf.name = 'HZ_DDR'\n"
                               "        bt = list(e.get_xdata('VX_HZ_BT'))[:6]\n"
                               "        bt += [DXFTag(1040, -1.0), DXFTag(1040, 0.0), DXFTag(1040, 2.5)]\n"
                               "        bt += [DXFTag(1000, '')] * 4 + [DXFTag(1071, 0)]\n"
                               "        e.set_xdata('VX_HZ_BT', bt)\n"
                               "        e.get_extension_dict()['VexaroVars']['VX_LAST_TECTYPE_HT'].reset([(70, 4), (1, "
                               "'Differenzdruckregler')])\n"
                               "    elif e.dxftype() == 'INSERT' and e.dxf.name == 'HZ_KUGELHAHN':\n"
                               "        e.dxf.name = 'HZ_DDG'\n"),
            "");
  // Nothing is preselected: the radiators take the default valves; the controller pair is no error.
  ASSERT_EQ(Runner("heating " + Quoted(drawing) + " " + Quoted(out / "lauf")), kSized);
  const std::string listing = Utf16File(out / "lauf" / "Bemessung_Heizung.txt");
  const std::map<int, SizedRow> rows = SizedRows(listing);
  ASSERT_EQ(rows.size(), 9u) << listing;
  const double fw1 = Number(listing, R"(FW 1: Verlust ([0-9.]+) Pa)"),
               fw2 = Number(listing, R"(FW 2: Verlust ([0-9.]+) Pa)");
  ASSERT_GT(fw1, 0) << listing;
  ASSERT_GT(fw2, fw1) << listing;
  const std::string valves = Utf16File(out / "lauf" / "Armaturen_Heizung.txt");
  EXPECT_NE(valves.find("2 Armaturen\r\n"), std::string::npos) << valves;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      valves, m,
      std::regex(
          R"(Differenzdruckregler +ohne Herstellerangabe +DN 12 +([0-9.]+) +([0-9.]+) +[0-9]+ Pa +([0-9.]+) Pa  Sollwert ([0-9]+) Pa, P-Abweichung 0 Pa)")))
      << valves;
  const double rho = 977.76, q = 48.73 / rho;
  const double own = (q / 2.5) * (q / 2.5) * rho * 100.0;
  const double kvSoll = std::stod(m[1]);
  EXPECT_NEAR(std::stod(m[2]), 2.5, 1e-9) << valves;
  EXPECT_NEAR(std::stod(m[3]), own, 0.1) << valves;
  EXPECT_NEAR(std::stod(m[4]), rows.at(4).dp + rows.at(5).dp, 1.0) << valves;
  EXPECT_NEAR(std::stod(m[1]), q / std::sqrt((fw2 - fw1 + own) / 1e5 * 1000.0 / rho), 0.002) << valves;
  EXPECT_TRUE(std::regex_search(valves, std::regex(R"(Differenzdruckgeber +ohne Herstellerangabe +DN 12 +- +- )")))
      << valves;
  const std::string log = Utf16File(out / "lauf" / "errlog.txt");
  for (const char* report : {"Paarbauteilverbindung", "Bauteildaten nicht"})
    EXPECT_EQ(log.find(report), std::string::npos) << report << "\n" << log;
  // The controlled path's sections hold the controller at kv(max) only: at the design point it
  // throttles the rest, (Q / kv(Soll))² ρ 100 less its loss at kv(max), which is what FW 1 lacks
  // against the worst path, FW 2. Path and throttling together give the pump head.
  ASSERT_TRUE(std::regex_search(
      listing, m,
      std::regex(
          R"(FW 1: Verlust [0-9.]+ Pa; Differenzdruckregler Nr\. 8 drosselt ([0-9.]+) Pa, zusammen ([0-9.]+) Pa)")))
      << listing;
  const double throttle = std::stod(m[1]);
  EXPECT_NEAR(throttle, fw2 - fw1, 0.15) << listing;
  EXPECT_NEAR(throttle, (q / kvSoll) * (q / kvSoll) * rho * 100.0 - own, 12.0) << kvSoll << "\n" << valves;
  EXPECT_NEAR(std::stod(m[2]), Number(listing, R"(\[6F\]: ([0-9.]+) Pa)"), 0.15) << listing;
  EXPECT_EQ(listing.find("FW 2: Verlust 5697.8 Pa, ungünstigster Fließweg; Differenzdruckregler"), std::string::npos);
  // The report's flow-path page says the same under the path's row.
  const std::string report = Output("pdftotext -layout " + Quoted(out / "lauf" / "Bericht_Heizung.pdf") + " - 2>&1");
  char line[96];
  std::snprintf(line, sizeof line, "Differenzdruckregler Nr. 8 drosselt %.0f Pa, zusammen %.0f Pa", throttle,
                std::stod(m[2]));
  EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
}

// The controller drawing of DifferentialPressureControllerInTheValveListing as a user draws it: the
// controller (where the balancing valve was) without any record of the module, its set value and
// its partner, the sensor, as block attributes "SOLLWERT" and "PARTNER" (the sensor's handle). The
// controller holds the circuit between the two at its set value: dp(TS 4) + dp(TS 5) = 6000 Pa.
// Without "PARTNER", or naming no component, the pair is not linked.
TEST(HeatingJob, ControllerSetValueAndPartnerByAttributes) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path out = Scratch("regler-attribute");
  fs::create_directories(out);
  struct Case {
    const char* name;
    const char* partner;  // Python expression of the attribute's text, empty for none
    int status;
  } cases[] = {{"verbunden", "ddg.dxf.handle.lower()", kSized},
               {"ohne", "", kValveErrors},
               {"unbekannt", "'FFFF'", kValveErrors}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path drawing = out / (std::string(c.name) + ".dxf");
    ASSERT_EQ(EditedValveDrawing(
                  drawing,
                  "for name, src in (('HZ_DDR', 'HZ_STRV'), ('HZ_DDG', 'HZ_KUGELHAHN')):\n"
                  "    b = d.blocks.new(name)\n"
                  "    for e in d.blocks.get(src): b.add_entity(e.copy())\n"
                  "for e in msp:\n"
                  "    if e.dxftype() == 'INSERT' and e.dxf.name == 'HZ_STRV':\n"
                  "        e.dxf.name = 'HZ_DDR'\n"
                  "        for app in ('VX_HZ_BT', 'VX_HZ_ANS', 'VX_HZ_MAT'): e.discard_xdata(app)\n"
                  "        e.get_extension_dict()['VexaroVars']['VX_LAST_TECTYPE_HT'].reset([(70, 4), "
                  "(1, 'Differenzdruckregler')])\n"
                  "        e.add_attrib('SOLLWERT', '6000', insert=e.dxf.insert)\n"
                  "        ddr = e\n"
                  "    elif e.dxftype() == 'INSERT' and e.dxf.name == 'HZ_KUGELHAHN':\n"
                  "        e.dxf.name = 'HZ_DDG'\n"
                  "        ddg = e\n" +
                      (*c.partner ? "ddr.add_attrib('PARTNER', " + std::string(c.partner) + ", insert=ddr.dxf.insert)\n"
                                  : std::string())),
              "");
    ASSERT_EQ(Runner("heating " + Quoted(drawing) + " " + Quoted(out / c.name)), c.status);
    const std::string log = Utf16File(out / c.name / "errlog.txt");
    if (c.status != kSized) {
      EXPECT_NE(log.find("Fehlerhafte Paarbauteilverbindung"), std::string::npos) << log;
      EXPECT_EQ(log.find("das Attribut PARTNER nennt \"FFFF\"") != std::string::npos, *c.partner != 0) << log;
      continue;
    }
    EXPECT_EQ(log.find("Paarbauteilverbindung"), std::string::npos) << log;
    const std::string listing = Utf16File(out / c.name / "Bemessung_Heizung.txt");
    const std::map<int, SizedRow> rows = SizedRows(listing);
    ASSERT_EQ(rows.size(), 9u) << listing;
    EXPECT_NEAR(rows.at(4).dp + rows.at(5).dp, 6000.0, 1.0) << listing;
    const std::string valves = Utf16File(out / c.name / "Armaturen_Heizung.txt");
    EXPECT_TRUE(std::regex_search(valves, std::regex(R"(Differenzdruckregler .*Sollwert 6000 Pa)"))) << valves;
  }
}

// The valve drawing made an admixture circuit (with ezdxf): the balancing valve becomes a mixing
// valve (technical data "#NUM 308", three connections) with the given block attributes, a bypass
// from its third connection to a tee in the return, a pump behind it.
std::string MixingDrawing(const fs::path& drawing, const std::string& attributes) {
  return EditedValveDrawing(
      drawing, "attributes = (" + attributes +
                   ")\n"
                   "b = d.blocks.new('HZ_MV3')\n"
                   "for e in d.blocks.get('HZ_STRV'):\n"
                   "    if e.dxftype() == 'LWPOLYLINE': b.add_entity(e.copy())\n"
                   "for tag, xy in (('P1', (-50, 0)), ('P2', (50, 0)), ('P3', (0, -30))):\n"
                   "    b.add_blockref(tag, xy)\n"
                   "    b.add_attdef(tag, xy)\n"
                   "def insert(name, at, tags):\n"
                   "    r = msp.add_blockref(name, at, dxfattribs={'layer': 'EG__H__SYMBOLE_VL'})\n"
                   "    r.add_auto_attribs({t: '' for t in tags})\n"
                   "    return r\n"
                   "def pipe(points, layer):\n"
                   "    msp.add_lwpolyline(points, dxfattribs={'layer': 'EG__H__ROHRE_' + layer})\n"
                   "for e in list(msp):\n"
                   "    pts = [tuple(p[:2]) for p in e.get_points()] if e.dxftype() == 'LWPOLYLINE' else None\n"
                   "    if e.dxftype() == 'INSERT' and e.dxf.name == 'HZ_STRV':\n"
                   "        r = insert('HZ_MV3', e.dxf.insert, ('P1', 'P2', 'P3'))\n"
                   "        for tag, value in attributes: r.add_attrib(tag, value, insert=e.dxf.insert)\n"
                   "        msp.delete_entity(e)\n"
                   "    elif pts == [(4300, 550), (4300, -50), (2100, -50)]:\n"
                   "        msp.delete_entity(e)\n"
                   "        pipe([(4300, 550), (4300, -50), (3500, -50)], 'RL')\n"
                   "        pipe([(3400, -50), (2100, -50)], 'RL')\n"
                   "    elif pts == [(3500, 50), (3800, 50), (3800, 1350)]:\n"
                   "        msp.delete_entity(e)\n"
                   "        pipe([(3500, 50), (3600, 50)], 'VL')\n"
                   "        pipe([(3800, 50), (3800, 1350)], 'VL')\n"
                   "insert('FIT_T90', (3450, -50), ('P1', 'P2', 'P3'))\n"
                   "insert('HZ_PUMPE', (3700, 50), ('P1', 'P2'))\n"
                   "pipe([(3450, 20), (3450, 0)], 'RL')\n");
}

// The valve drawing made an admixture circuit (with ezdxf): the balancing valve becomes a mixing
// valve (technical data "#NUM 308", three connections), a bypass from its third connection to a tee
// in the return, a pump behind it. Hand values (Q = 48.73 / 977.76 m³/h, ρ 977.76 kg/m³ at 70 °C):
// - the valve asks its least loss of 3000 Pa (the authority asks less); no step of the standard
//   series within the pipe's DN 12 (DN 15 at the most) reaches it: (Q / 0.4)² × ρ × 100 = 1518 Pa
//   is the most, so the first step, kvs 0.4, is taken, and the least loss is marked "!";
// - its authority is its loss over its loss plus the circuit's variable primary part, the mains of
//   its flow path (TS 1, 2, 5, 6 and 10: supply from the boiler to the valve, return from the
//   tee back).
TEST(HeatingJob, MixingValveInTheValveListing) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path out = Scratch("mischventil");
  fs::create_directories(out);
  const fs::path drawing = out / "mischventil.dxf";
  ASSERT_EQ(MixingDrawing(drawing, ""), "");
  ASSERT_EQ(Runner("heating " + Quoted(drawing) + " " + Quoted(out / "lauf")), kValveErrors);
  const std::string listing = Utf16File(out / "lauf" / "Bemessung_Heizung.txt");
  const std::map<int, SizedRow> rows = SizedRows(listing);
  ASSERT_EQ(rows.size(), 11u) << listing;
  EXPECT_NE(listing.find("TS 11: Bypass"), std::string::npos) << listing;
  const std::string valves = Utf16File(out / "lauf" / "Armaturen_Heizung.txt");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      valves, m,
      std::regex(
          R"(Dreiwege-Mischarmatur +Neutrale Armatur +DN 15 +- +0\.400 +T\(VL,Regel\)=70\.0\S* +([0-9.]+) Pa  kvs 0\.40, Autorität ([0-9]+) %, Mindestdruckverlust !3000 Pa)")))
      << valves;
  const double rho = 977.76, q = 48.73 / rho;
  const double loss = (q / 0.4) * (q / 0.4) * rho * 100.0;
  EXPECT_NEAR(std::stod(m[1]), loss, 1.0) << valves;
  EXPECT_LT(loss, 3000.0);
  const double primary = rows.at(1).dp + rows.at(2).dp + rows.at(5).dp + rows.at(6).dp + rows.at(10).dp;
  EXPECT_NEAR(std::stod(m[2]), 100.0 * loss / (loss + primary), 1.0) << valves << listing;
  const std::string log = Utf16File(out / "lauf" / "errlog.txt");
  EXPECT_EQ(log.find("Fehlende Kv-Wertangabe"), std::string::npos) << log;
}

// The admixture circuit of MixingValveInTheValveListing with the mixing valve's controlled pair
// 50/40 °C as its block attributes (no record of its own). Hand values from "Wasser.mdd" (cp 4180.35
// J/(kg K) at 45 °C, 4182.85 at 55 °C):
// - the radiator behind it, 850 W at 50/40 °C: 850 × 3600 / (4180.35 × 10) = 73.20 kg/h;
// - the primary share of the secondary flow, 70 °C in and 40 °C back: (4180.35 × 10) / (4182.85 ×
//   30) = 0.33313, so the primary sections carry 73.20 × 0.33313 = 24.39 kg/h and the bypass
//   73.20 − 24.39 = 48.81 kg/h; the valve is listed at T(VL,Regel) = 50.0 °C.
TEST(HeatingJob, MixingValveTemperaturesByAttributes) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path out = Scratch("mischventil-attribute");
  fs::create_directories(out);
  const fs::path drawing = out / "mischventil.dxf";
  ASSERT_EQ(MixingDrawing(drawing, "('T_VORLAUF', '50'), ('T_RUECKLAUF', '40,0')"), "");
  ASSERT_EQ(Runner("heating " + Quoted(drawing) + " " + Quoted(out / "lauf")), kValveErrors);
  const std::string listing = Utf16File(out / "lauf" / "Bemessung_Heizung.txt");
  const std::map<int, SizedRow> rows = SizedRows(listing);
  ASSERT_EQ(rows.size(), 11u) << listing;
  for (const int secondary : {7, 8, 9}) EXPECT_NEAR(rows.at(secondary).mass, 73.20, 0.02) << listing;
  for (const int primary : {6, 10}) EXPECT_NEAR(rows.at(primary).mass, 24.39, 0.02) << listing;
  EXPECT_NEAR(rows.at(11).mass, 48.81, 0.03) << listing;
  EXPECT_NEAR(rows.at(1).mass, 103.20 + 24.39, 0.03) << listing;
  const std::string valves = Utf16File(out / "lauf" / "Armaturen_Heizung.txt");
  EXPECT_TRUE(std::regex_search(valves, std::regex(R"(Dreiwege-Mischarmatur .* T\(VL,Regel\)=50\.0)"))) << valves;
  const std::string log = Utf16File(out / "lauf" / "errlog.txt");
  EXPECT_EQ(log.find("Attribut nicht übernommen"), std::string::npos) << log;
  // The report's general page states the rules that size beyond the balancing: the falling
  // dimensioning (on by default, off by --set) and the control valve's kvs rule.
  const auto general = [](const fs::path& folder) {
    return Output("pdftotext -layout -f 2 -l 2 " + Quoted(folder / "Bericht_Heizung.pdf") + " - 2>&1");
  };
  const std::string page = general(out / "lauf");
  EXPECT_NE(page.find("Leitungen fallend dimensioniert: zum Erzeuger hin nicht kleiner als dahinter"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("Regelarmaturen: kvs nach Mindestautorität und Mindestdruckverlust"), std::string::npos) << page;
  ASSERT_EQ(Runner("heating --set HZ_DIMFALLEND=0 " + Quoted(drawing) + " " + Quoted(out / "ohne")), kValveErrors);
  const std::string off = general(out / "ohne");
  EXPECT_EQ(off.find("fallend dimensioniert"), std::string::npos) << off;
  EXPECT_NE(off.find("Regelarmaturen: kvs"), std::string::npos) << off;
}

// A drawing that holds the heating version mark (an older 16.0, added with ezdxf) holds 17.0 after
// the run; the two-circuit drawing without one gets none (CalculatedByTheModuleObjectAgainstHandValues).
TEST(HeatingJob, VersionMarkRaisedWhereThere) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path out = Scratch("version");
  fs::create_directories(out);
  const fs::path drawing = out / "alt.dxf";
  ASSERT_EQ(Output("/usr/bin/python3 -c \"import sys, ezdxf\n"
                   "d = ezdxf.readfile(sys.argv[1])\n"
                   "x = d.rootdict['Vexaro'].add_xrecord('VERSION_HEIZUNG')\n"
                   "x.reset([(70, 0), (40, 16.0)])\n"
                   "d.saveas(sys.argv[2])\n"
                   "\" " +
                   Quoted(kFixtures / "heating_two_circuits.dxf") + " " + Quoted(drawing) + " 2>&1"),
            "");
  ASSERT_EQ(Runner("heating " + Quoted(drawing) + " " + Quoted(out / "lauf")), kSized);
  EXPECT_EQ(Output("/usr/bin/python3 -c \"import sys, ezdxf\n"
                   "v = ezdxf.readfile(sys.argv[1]).rootdict['Vexaro']['VERSION_HEIZUNG']\n"
                   "print([t.value for t in v.tags if t.code == 40])\n"
                   "\" " +
                   Quoted(out / "lauf" / "alt.dxf") + " 2>&1"),
            "[17.0]\n");
}

TEST(HeatingJob, WrongUsageAndUnreadableDrawings) {
  const fs::path out = Scratch("refused");
  EXPECT_EQ(Runner("heating " + Quoted(kFixtures / "heating_two_circuits.dxf")), 2);
  EXPECT_EQ(Runner("heating"), 2);
  EXPECT_EQ(Runner("heating " + Quoted(kFixtures / "no_such_drawing.dxf") + " " + Quoted(out)), 1);
  // A file that is no DXF text.
  const fs::path binary = fs::path(VXBATCH_SCRATCH) / "heating-binary.dxf";
  {
    std::ofstream f(binary, std::ios::binary);
    const char bytes[] = {'\0', '\x01', '\x02', '\xff', '\0', 'A'};
    f.write(bytes, sizeof bytes);
  }
  EXPECT_EQ(Runner("heating " + Quoted(binary) + " " + Quoted(out)), 1);
  // Nothing was written for the refused runs.
  EXPECT_FALSE(fs::exists(out));
}

// A drawing without heating layers (a drinking-water riser): refused as every runner refuses a
// drawing without its network, with nothing written.
TEST(HeatingJob, DrawingWithoutHeatingLayers) {
  const fs::path out = Scratch("no-heating");
  EXPECT_EQ(Runner("heating " + Quoted(kFixtures / "riser_hotel.dxf") + " " + Quoted(out)), 1);
  EXPECT_FALSE(fs::exists(out));
}

// One bad heating setting in the drawing (an XRECORD of the dictionary Vexaro, added with ezdxf):
// the module keeps its value and logs the refusal; the run names it on standard error and ends
// with exit 3 (before, it ended 0). A velocity given as text, and an ambient temperature of -1 K
// (the setting takes 173.15 to 1273.15 K).
TEST(HeatingJob, BadDrawingSettingEndsTheRunWithErrors) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const struct {
    const char* name;
    const char* key;
    const char* tags;  // the record's value
    const char* refusal;
  } cases[] = {
      {"text", "HZ_WMAX", "(1, 'abc')", "vxbatch: error: Zeichnungsvariable \"HZ_WMAX\" ungültig (\"abc\")"},
      {"decimal comma", "HZ_WMAX", "(1, '1,5')", "vxbatch: error: Zeichnungsvariable \"HZ_WMAX\" ungültig (\"1,5\")"},
      {"range", "HZ_UMGTEMPERATUR", "(40, -1.0)",
       "vxbatch: error: Zeichnungsvariable \"HZ_UMGTEMPERATUR\" ungültig (-1)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = Scratch(std::string("bad-setting-") + c.name);
    fs::create_directories(dir);
    const fs::path drawing = dir / "einstellung.dxf";
    const std::string key = c.key;
    ASSERT_EQ(jobtest::EditWithEzdxf(kFixtures / "heating_two_circuits.dxf", drawing,
                                     "v = d.rootdict.get('Vexaro') or d.rootdict.add_new_dict('Vexaro')\n"
                                     "v.discard('" +
                                         key +
                                         "')\n"
                                         "v.add_xrecord('" +
                                         key + "').reset([(70, 0), " + c.tags + "])\n"),
              "made");
    const std::string errors = RunnerErrors("heating " + Quoted(drawing) + " " + Quoted(dir / "lauf"));
    EXPECT_NE(errors.find(c.refusal), std::string::npos) << errors;
    EXPECT_NE(errors.find("exit 3"), std::string::npos) << errors;
  }
}

// A two-pipe riser drawn with ezdxf as a user draws it (millimetres, heights in z): a boiler at
// 70/50 °C, 0.8 m of supply to the pump, 0.9 m to a tee; its branch 0.15 m to radiator A on the
// ground floor (return 0.25 + 0.5 m to the return tee's branch), its run 3.0 m up to radiator B
// (return 0.1 + 3.0 + 0.5 m to the return tee's run), 1.9 m of return back to the boiler. The
// radiators' heat rates are the script's arguments (W). Corners of a pipe run are no fittings.
const char* const kTwoPipeRiser = R"(import sys, ezdxf
d = ezdxf.new("R2010"); d.header["$INSUNITS"] = 4
VL, RL, SY = "EG__H__ROHRE_VL", "EG__H__ROHRE_RL", "EG__H__SYMBOLE_VL"
for l in (VL, RL, SY): d.layers.add(l)
for n in ("P1", "P2", "P3"): d.blocks.new(n).add_circle((0, 0), 15)
def comp(name, pts, r=50):
    b = d.blocks.new(name); b.add_circle((0, 0), r)
    for i, p in enumerate(pts): b.add_blockref("P%d" % (i + 1), (p[0], p[1], 0))
m = d.modelspace()
def ins(n, x, y, z, **att):
    r = m.add_blockref(n, (x, y, z), dxfattribs={"layer": SY})
    for k, v in att.items(): r.add_attrib(k, v, (x, y, z)).is_invisible = True
def run(pts, lay):
    for a, b in zip(pts, pts[1:]): m.add_line(a, b, dxfattribs={"layer": lay})
comp("HZ_KESSEL", [(100, 50), (100, -50)], 200)
comp("HZ_PUMPE", [(-100, 0), (100, 0)], 100)
comp("HZ_HK22", [(-250, -150), (250, -150)], 300)
comp("FIT_T90", [(-50, 0), (0, 50), (50, 0)])
QA, QB = sys.argv[2], sys.argv[3]
H = 3000.0
ins("HZ_KESSEL", 0, 0, 0, T_VORLAUF="70", T_RUECKLAUF="50")
run([(100, 50, 0), (900, 50, 0)], VL)
ins("HZ_PUMPE", 1000, 50, 0)
run([(1100, 50, 0), (2000, 50, 0)], VL)
ins("FIT_T90", 2050, 50, 0)
run([(2050, 100, 0), (2050, 250, 0)], VL)
ins("HZ_HK22", 2300, 400, 0, LEISTUNG=QA)
run([(2550, 250, 0), (2550, 0, 0), (2050, 0, 0)], RL)
run([(2100, 50, 0), (2100, 50, H)], VL)
ins("HZ_HK22", 2350, 200, H, LEISTUNG=QB)
run([(2600, 50, H), (2600, -50, H), (2600, -50, 0), (2100, -50, 0)], RL)
ins("FIT_T90", 2050, -50, 0)
run([(2000, -50, 0), (100, -50, 0)], RL)
d.saveas(sys.argv[1])
)";

// Draws the riser with the heat rates of A and B and runs it; the listing, "" when not drawn.
std::string RiserListing(const std::string& name, const std::string& a, const std::string& b, std::string& errlog,
                         fs::path& out, const std::string& settings = "") {
  out = Scratch(name);
  fs::create_directories(out);
  const fs::path script = out / "riser.py", drawing = out / "riser.dxf";
  std::ofstream(script) << kTwoPipeRiser;
  if (std::system(("/usr/bin/python3 " + Quoted(script) + " " + Quoted(drawing) + " " + a + " " + b).c_str()) != 0)
    return "";
  EXPECT_EQ(
      Runner("heating --set HERSTELLER_HEIZUNG=NORMROHR " + settings + Quoted(drawing) + " " + Quoted(out / "lauf")),
      kSized);
  errlog = Utf16File(out / "lauf" / "errlog.txt");
  return Utf16File(out / "lauf" / "Bemessung_Heizung.txt");
}

// The riser with A 900 W and B 700 W, against values worked by hand. Mass flows m = Q / (cp Δt) with
// cp 4185 J/(kg K), Δt 20 K: A 38.71, B 30.11, the mains 68.82 kg/h. Water (IAPWS) 70 °C ρ 977.76,
// ν 412.678e-9; 50 °C ρ 988.03, ν 553.121e-9. Copper DN 10 di 10 mm, DN 12 di 13 mm, k 0.0015 mm;
// R = λ/d ρw²/2, λ by Colebrook-White, 64/Re below Re 2320:
//   TS 1, 2 (mains supply, DN 12): w 0.1473, Re 4640, R 31.28; TS 1 also the boiler's 150 Pa:
//     150 + 0.8 × 31.28 = 175.0 Pa; TS 2 0.9 × 31.28 = 28.2 Pa
//   TS 3 (B supply, DN 10): w 0.1089, Re 2639, R 26.33;  TS 4 (B return, 50 °C): w 0.1078,
//   Re 1948 laminar, R 18.85;  TS 5 (mains return): w 0.1458, Re 3426, R 33.84, 1.9 × 33.84 = 64.3
//   TS 6 (A supply): w 0.1400, R 40.31;  TS 7 (A return): w 0.1386, R 43.77
// The valves (default body THKV-N DN 10: kv 0.05, 0.09, 0.15, 0.22, 0.34, 0.5; return fitting
// RLV-N fully open 1.5; in series kv = 1/√(1/kv1² + 1/kv2²)); Q = m/ρ(70 °C), Δp = (Q/kv)² ρ 100 Pa:
//   B: Q 0.030792 m³/h; least loss 1000 Pa: kv ≤ 0.030792/√(0.01 × 1000/977.76) = 0.3045; the most
//     open setting within it 4 (0.22), with the fitting 0.2177, Δp 1956.7 Pa.
//   Flow path 1 (B, the longest) with the tee's run ζ 0.3 and branch ζ 1.3 (technical data), the
//     radiator's ζ 2.5 and the return tee's joining run 0.5 and branch 1.0 (the tee's defaults):
//     TS 3 = 79.0 + 2.8 × 5.798 + 1956.7 = 2051.9, TS 4 = 67.9 + 0.5 × 5.738 = 70.7; 175.0 + 28.2 +
//     2051.9 + 70.7 + 64.3 = 2390.1 Pa, the pump's head: 2390.1 / (977.76 × 9.81) = 0.2492 m.
//   A: own path without its valves 175.0 + 28.2 + (6.05 + 3.8 × 9.585) + (32.83 + 1.0 × 9.485) + 64.3
//     = 352.3 Pa, so dp(Soll) 2390.1 − 352.3 = 2037.8 Pa, kv(Soll) 0.039590/√(0.020378 × 1000/977.76)
//     = 0.2742; the first setting reaching it 5 (0.34, with the fitting 0.3316), Δp 1393.8 Pa, Rest
//     1393.8 − 2037.8 = −644.0 Pa, the path as built 352.3 + 1393.8 = 1746.1 Pa: 27 % off the worst
//     path, more than 10 %, so the path is reported as not balanced by the presettings.
TEST(HeatingJob, TwoPipeRiserPresetsEachRadiatorAgainstHandValues) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  std::string errlog;
  fs::path out;
  const std::string listing = RiserListing("riser-700", "900", "700", errlog, out);
  const std::map<int, SizedRow> rows = SizedRows(listing);
  ASSERT_EQ(rows.size(), 7u) << listing;
  const struct {
    int number, dn;
    double length, mass, w, R, dp;  // dp < 0: not checked
  } hand[] = {{1, 12, 0.8, 68.82, 0.1473, 31.28, 175.0},  {2, 12, 0.9, 68.82, 0.1473, 31.28, 28.2},
              {3, 10, 3.0, 30.11, 0.1089, 26.33, 2051.9}, {4, 10, 3.6, 30.11, 0.1078, 18.85, 70.7},
              {5, 12, 1.9, 68.82, 0.1458, 33.84, 64.3},   {6, 10, 0.15, 38.71, 0.1400, 40.31, -1},
              {7, 10, 0.75, 38.71, 0.1386, 43.77, -1}};
  for (const auto& h : hand) {
    SCOPED_TRACE("TS " + std::to_string(h.number));
    const SizedRow& r = rows.at(h.number);
    EXPECT_EQ(r.dn, h.dn);
    EXPECT_NEAR(r.length, h.length, 0.0005);
    EXPECT_NEAR(r.mass, h.mass, 0.01);
    EXPECT_NEAR(r.w, h.w, 0.00015);
    EXPECT_NEAR(r.R, h.R, h.R * 0.002);
    if (h.dp > 0) {
      EXPECT_NEAR(r.dp, h.dp, 0.001 * h.dp + 0.1);
    }
  }
  EXPECT_NEAR(Number(listing, R"(FW 1: Verlust ([0-9.]+) Pa, ungünstigster)"), 2390.1, 1.0);
  EXPECT_NEAR(Number(listing, R"(Heizungsumwälzpumpe[^\n]*: ([0-9.]+) Pa)"), 2390.1, 1.0);
  EXPECT_NEAR(Number(listing, R"(Heizungsumwälzpumpe[^\n]*Pa, ([0-9.]+) m)"), 0.2492, 0.0002);
  EXPECT_NEAR(Number(listing, R"(FW 2: Verlust [0-9.]+ Pa; mit Voreinstellung ([0-9.]+) Pa)"), 1746.1, 1.0);
  // B: least-loss setting 4; A: dp(Soll), kv(Soll) and the first setting reaching it, 5.
  const std::string b = R"(\[71\]: dp ([0-9.]+) Pa, kv\(Soll\) ([0-9.]+) m³/h; Einstellung "4", kv\(Einstellung\) )"
                        R"(([0-9.]+) m³/h, dp\(Einstellung\) ([0-9.]+) Pa)";
  EXPECT_NEAR(Number(listing, b), 1956.7, 1.5) << listing;
  EXPECT_NEAR(Number(listing, R"(\[71\]:[^\n]*kv\(Einstellung\) ([0-9.]+) m³/h)"), 0.2177, 0.00015);
  EXPECT_NEAR(Number(listing, R"(\[6B\]: dp ([0-9.]+) Pa, kv\(Soll\) [0-9.]+ m³/h; Einstellung "5")"), 2037.8, 1.0)
      << listing;
  EXPECT_NEAR(Number(listing, R"(\[6B\]:[^\n]*kv\(Soll\) ([0-9.]+) m³/h)"), 0.2742, 0.00015);
  EXPECT_NEAR(Number(listing, R"(\[6B\]:[^\n]*kv\(Einstellung\) ([0-9.]+) m³/h)"), 0.3316, 0.00015);
  EXPECT_NEAR(Number(listing, R"(\[6B\]:[^\n]*dp\(Einstellung\) ([0-9.]+) Pa)"), 1393.8, 1.0);
  EXPECT_NEAR(Number(listing, R"(\[6B\]:[^\n]*Rest (-[0-9.]+) Pa)"), -644.0, 1.0);
  const std::string report = Output("pdftotext -layout " + Quoted(out / "lauf" / "Bericht_Heizung.pdf") + " - 2>&1");
  // The report's flow paths: heat rate, sections, length, Δp(R) = ΣR·L, Δp(Z) = Σζ·ρw²/2, valves,
  // apparatus (the boiler's 150 Pa), total. Path 1: 0.8 + 0.9 + 3.0 + 3.6 + 1.9 = 10.2 m, R·L 25.0 +
  // 28.2 + 79.0 + 67.9 + 64.3 = 264.3, Z 16.2 + 2.9 = 19.1; path 2: 0.8 + 0.9 + 0.15 + 0.75 + 1.9 =
  // 4.5 m, R·L 25.0 + 28.2 + 6.0 + 32.8 + 64.3 = 156.3, Z 36.4 + 9.5 = 45.9, valves 2038.
  EXPECT_TRUE(std::regex_search(report, std::regex(R"(\n +1 +700 +5 +10\.2 +264 +19 +1957 +150 +2390\n)"))) << report;
  EXPECT_TRUE(std::regex_search(report, std::regex(R"(\n +2 +900 +5 +4\.5 +156 +46 +2038 +150 +2390\n)"))) << report;
  // The report's valve table as printed: B setting 4 with 1957 Pa, A setting 5 with 2038 and 1394 Pa.
  EXPECT_TRUE(std::regex_search(report, std::regex(R"(\n1 +DN 10 +0\.220 4 +1957 +0\.218 +1957 +0\n)"))) << report;
  EXPECT_TRUE(std::regex_search(report, std::regex(R"(\n2 +DN 10 +0\.340 5 +2038 +0\.332 +1394 +-644\n)"))) << report;
}

// The riser of A 900 W and B 700 W with the least loss of a thermostatic valve raised to 3000 Pa
// (`HZ_THKVDPMIN`): B's kv may be at most 0.030792 / √(0.03 × 1000 / 977.76) = 0.1758, so its most
// open setting within it is 3 (0.15; with the fitting 0.1493), (0.030792 / 0.14926)² × 97776 =
// 4161.6 Pa. Flow path 1: 175.0 + 28.2 + (95.2 + 4161.6) + 70.7 + 64.3 = 4595.0 Pa, the pump's
// head. A: 4595.0 − 352.3 = 4242.7 Pa, kv(Soll) 0.039590 / √(0.042427 × 1000 / 977.76) = 0.1901,
// the first setting reaching it 4 (0.2177), 3234.5 Pa, Rest −1008.2 Pa.
TEST(HeatingJob, TwoPipeRiserWithALargerLeastValveLoss) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  std::string errlog;
  fs::path out;
  const std::string listing = RiserListing("riser-3000", "900", "700", errlog, out, "--set HZ_THKVDPMIN=3000 ");
  EXPECT_NEAR(Number(listing,
                     R"(\[71\]: dp [0-9.]+ Pa, kv\(Soll\) [0-9.]+ m³/h; Einstellung "3", kv\(Einstellung\) ([0-9.]+))"),
              0.1493, 0.00015)
      << listing;
  EXPECT_NEAR(Number(listing, R"(\[71\]:[^\n]*dp\(Einstellung\) ([0-9.]+) Pa)"), 4161.6, 2.0);
  EXPECT_NEAR(Number(listing, R"(Heizungsumwälzpumpe[^\n]*: ([0-9.]+) Pa)"), 4595.0, 2.0);
  EXPECT_NEAR(Number(listing, R"(\[6B\]: dp ([0-9.]+) Pa, kv\(Soll\) [0-9.]+ m³/h; Einstellung "4")"), 4242.7, 2.0)
      << listing;
  EXPECT_NEAR(Number(listing, R"(\[6B\]:[^\n]*kv\(Soll\) ([0-9.]+) m³/h)"), 0.1901, 0.00015);
  EXPECT_NEAR(Number(listing, R"(\[6B\]:[^\n]*dp\(Einstellung\) ([0-9.]+) Pa)"), 3234.5, 2.0);
  EXPECT_NEAR(Number(listing, R"(\[6B\]:[^\n]*Rest (-[0-9.]+) Pa)"), -1008.2, 1.0);
}

// The riser with B 1200 W: Q 51.61 / 977.76 = 0.052787 m³/h, least-loss kv 0.052787/0.101131 =
// 0.5220. The DN 10 body's most open setting (0.5) stays below it: fully open it loses (0.052787 /
// 0.5)² × 97776 = 1089.8 Pa, more than the least loss and far below the 20000 Pa largest loss, so
// the body stays DN 10 and fully open (setting 6, with the fitting 0.4743, 1210.9 Pa), a note
// "Thermostatventil voll geöffnet". (The search took the DN 20 body at setting 5, 0.52, instead: a
// DN 20 valve on a DN 10 pipe although the small body keeps within both limits.)
// Flow path 1 then: mains 90.32 kg/h, TS 1 150 + 0.8 × 49.89 = 189.9, TS 2 44.9, TS 3 3 × 65.86 +
// 2.8 × 17.04 + 1210.9 = 1456.2, TS 4 3.6 × 71.26 + 0.5 × 16.87 = 265.0, TS 5 1.9 × 53.80 = 102.2:
// 2058.2 Pa. A: 2058.2 − (189.9 + 44.9 + 42.5 + 42.3 + 102.2) = 1636.4 Pa, kv(Soll) 0.3060,
// setting 5 (0.3316).
TEST(HeatingJob, RadiatorBodyStaysSmallWhenItsOpenLossKeepsWithinTheLimits) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  std::string errlog;
  fs::path out;
  const std::string listing = RiserListing("riser-1200", "900", "1200", errlog, out);
  EXPECT_TRUE(
      std::regex_search(listing, std::regex(R"(\[71\]: dp [0-9.]+ Pa, kv\(Soll\) 0\.4743 m³/h; Einstellung "6")")))
      << listing;
  EXPECT_NEAR(Number(listing, R"(\[71\]:[^\n]*dp\(Einstellung\) ([0-9.]+) Pa)"), 1210.9, 1.0);
  EXPECT_NEAR(Number(listing, R"(TS 3: [^\n]*dp ([0-9.]+) Pa)"), 1456.2, 1.5);
  EXPECT_NEAR(Number(listing, R"(FW 1: Verlust ([0-9.]+) Pa)"), 2058.2, 1.0);
  EXPECT_NEAR(Number(listing, R"(\[6B\]: dp ([0-9.]+) Pa)"), 1636.4, 1.0);
  EXPECT_NEAR(Number(listing, R"(\[6B\]:[^\n]*kv\(Einstellung\) ([0-9.]+) m³/h)"), 0.3316, 0.00015);
  EXPECT_NE(errlog.find("Thermostatventil voll ge"), std::string::npos) << errlog;
  const std::string report = Output("pdftotext -layout " + Quoted(out / "lauf" / "Bericht_Heizung.pdf") + " - 2>&1");
  EXPECT_NE(report.find("Thermostatventil-Unterteil, Durchgang DN 10"), std::string::npos) << report;
  EXPECT_EQ(report.find("Thermostatventil-Unterteil, Durchgang DN 20"), std::string::npos) << report;
}

}  // namespace
