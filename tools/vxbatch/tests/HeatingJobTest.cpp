// `vxbatch heating` as a user calls it: the two-circuit drawing and the bundled example captured
// and listed, a drawing with faults reported with its markers, wrong usage and drawings that
// cannot be read. The saved drawings are read by ezdxf. The marker points are the drawing's open
// connection points (fixturegen --heating-faults): the second radiator's return at (4300, 1350)
// and the return tee's run at (2100, -50).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ShellOutput.h"

namespace fs = std::filesystem;

namespace {

const std::string kExe = VXBATCH_EXE;
const fs::path kFixtures = VXBATCH_FIXTURES;
const fs::path kExamples = VXBATCH_EXAMPLES;

fs::path Scratch(const std::string& name) {
  const fs::path dir = fs::path(VXBATCH_SCRATCH) / ("heating-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir.parent_path());
  return dir;
}

// The exit status of the runner with the arguments (quoted), its output dropped.
int Runner(const std::string& args) {
  const std::string command =
      "VX_INSTALL_ROOT='" + std::string(VXBATCH_INSTALL_ROOT) + "' '" + kExe + "' " + args + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// A UTF-16 text file of the run as UTF-8 (iconv, as a user's tool reads it).
std::string Utf16File(const fs::path& p) { return Output("iconv -f UTF-16 -t UTF-8 " + Quoted(p) + " 2>&1"); }

bool HaveEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") == 0; }

// The audit's errors and the report markers of the saved drawing, as ezdxf reads them.
std::string Markers(const fs::path& drawing) {
  return Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "print('errors', len(d.audit().errors))\n"
      "for e in d.modelspace().query('INSERT[layer==\\\"Report\\\"]'):\n"
      "    p = e.dxf.insert\n"
      "    print(e.dxf.name, round(p.x), round(p.y), round(p.z))\n"
      "\" " +
      Quoted(drawing) + " 2>&1");
}

TEST(HeatingJob, TwoCircuitsAndTheBundledExampleAreCaptured) {
  for (const fs::path& drawing : {kFixtures / "heating_two_circuits.dxf", kExamples / "Heizung_Zweikreis.dxf"}) {
    const fs::path out = Scratch(drawing.stem().string());
    ASSERT_EQ(Runner("heating " + Quoted(drawing) + " " + Quoted(out)), 0) << drawing;
    const std::string listing = Utf16File(out / "Netzliste_Heizung.txt");
    EXPECT_NE(listing.find("Anlagen: 1\r\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("  Unabhängige Teilnetze: 1\r\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("  Teilstrecken: 7\r\n"), std::string::npos) << listing;
    // The second radiator's circuit: 0.939 m of the split main and 2.10 m supply up to it, 3.60 m
    // return from it.
    EXPECT_NE(listing.find("    TS 3: Verbraucheranbindung, Vorlauf, 3.039 m\r\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("    TS 4: Verbraucheranbindung, Rücklauf, 3.600 m\r\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("  Fließwege: 2\r\n"), std::string::npos) << listing;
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
    // No report: the file holds only its byte-order mark.
    EXPECT_EQ(fs::file_size(out / "errlog.txt"), 2u);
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
  ASSERT_EQ(Runner("heating " + Quoted(old) + " " + Quoted(out / "erst")), 0);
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
  ASSERT_EQ(Runner("heating " + Quoted(out / "erst" / "alt.dxf") + " " + Quoted(out / "zweit")), 0);
  listing = Utf16File(out / "zweit" / "Netzliste_Heizung.txt");
  EXPECT_NE(listing.find("Leitungsmaterial-Einträge: 1\r\n  0: Neutral 10;"), std::string::npos) << listing;
}

// A boiler without design temperatures (its record taken off with ezdxf): a batch run asks nobody
// for them, the design is not run and says so, the run itself succeeds.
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
  ASSERT_EQ(Runner("heating " + Quoted(drawing) + " " + Quoted(out / "lauf")), 0);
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

// A drawing without heating layers (a drinking-water riser): not captured, the reason in the
// report file, nothing failed.
TEST(HeatingJob, DrawingWithoutHeatingLayers) {
  const fs::path out = Scratch("no-heating");
  ASSERT_EQ(Runner("heating " + Quoted(kFixtures / "riser_hotel.dxf") + " " + Quoted(out)), 3);
  const std::string log = Utf16File(out / "errlog.txt");
  EXPECT_NE(log.find("Die angegebenen Layer für die Rodevuzeerfassung sind leer."), std::string::npos) << log;
  EXPECT_TRUE(fs::exists(out / "riser_hotel.dxf"));
}

}  // namespace
