// `vxbatch gas` as a user calls it: the house of the main road captured and listed (and listed
// again from its own saved drawing), a second drawing made here with ezdxf from blocks of its own,
// the faulty variants of the house with their reports and markers, and the drawings it refuses.
// The listings are decoded as UTF-16 by iconv; the drawings are read by ezdxf.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "JobRunner.h"

namespace fs = std::filesystem;

namespace {

using jobtest::HaveEzdxf;
using jobtest::Markers;
using jobtest::Quoted;
using jobtest::Runner;
using jobtest::RunnerErrors;
using jobtest::Utf16File;

const fs::path kFixtures = VXBATCH_FIXTURES;
const fs::path kExamples = VXBATCH_EXAMPLES;

fs::path Scratch(const std::string& name) { return jobtest::Scratch("gas", name); }

int Count(const std::string& text, const std::string& part) {
  int found = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

// The house: 0.5 + 1.0 + 6.0 m from the main shut-off device up the riser to the tee (+6 m), 4.0 m
// on to the 24 kW appliance and 2.5 m to the 11 kW one. The longer flow path (7.5 + 4.0 = 11.5 m)
// is number 1, its sections first.
const char kHouseListing[] =
    "Gasnetz\r\n"
    "\r\n"
    "Anlage 1: Unbenannte Anlage (Start 67)\r\n"
    "  Teilstrecke 1: Länge 7.50 m, Höhe +6.00 m\r\n"
    "    1 Hauptabsperreinrichtung DN 25 [67]\r\n"
    "    2 Rohr [6A]: 0.50 m\r\n"
    "    3 Gasströmungswächter GS 2,5 [6B]\r\n"
    "    4 Rohr [6F]: 1.00 m\r\n"
    "    5 Gaszähler G4 [70]\r\n"
    "    6 Rohr [74]: 6.00 m\r\n"
    "    7 T-Stück [75]\r\n"
    "  Teilstrecke 2: Länge 4.00 m, Höhe +0.00 m\r\n"
    "    8 Rohr [7D]: 4.00 m\r\n"
    "    9 Gas-Kombiwasserheizer 24 kW [7A]\r\n"
    "  Teilstrecke 3: Länge 2.50 m, Höhe +0.00 m\r\n"
    "    10 Rohr [7E]: 2.50 m\r\n"
    "    11 Gasherd mit Backofen 11 kW [7F]\r\n"
    "  Strömungsweg 1: Länge 11.50 m, Teilstrecken 1, 2, Verbraucher 24.00 kW\r\n"
    "  Strömungsweg 2: Länge 10.00 m, Teilstrecken 1, 3, Verbraucher 11.00 kW\r\n";

TEST(GasJob, HouseIsListedAndListedAgainFromItsSavedDrawing) {
  const fs::path out = Scratch("house");
  ASSERT_EQ(Runner("gas " + Quoted(kFixtures / "gas_house.dxf") + " " + Quoted(out)), 0);
  EXPECT_EQ(Utf16File(out / "Netzliste_Gas.txt"), kHouseListing);
  // Calculated: the 24 kW heater has no thermal shut-off device upstream (a warning, no error);
  // the cooker hangs on a gas socket and needs none.
  const std::string log = Utf16File(out / "errlog.txt");
  EXPECT_EQ(Count(log, "Gas-Kombiwasserheizer 24 kW: Fehlende Thermische Absperreinrichtung:"), 1) << log;
  EXPECT_EQ(Count(log, "Fehlende Thermische Absperreinrichtung:"), 1) << log;
  EXPECT_EQ(log.find("Fehler"), std::string::npos) << log;
  const std::string sizing = Utf16File(out / "Bemessung_Gas.txt");
  // Section 1 holds the meter G4 (61.08 Pa) and the monitor (21.25 Pa): apparatus 82.33 Pa; the
  // 6 m riser gives -4 Pa/m x 6 m = -24 Pa; it starts at the main shut-off device's 23 mbar
  // capped by nothing (2300 Pa). Kinds: the line from the supply 4, the two branches 2.
  EXPECT_NE(sizing.find("\r\n  1;4;7.50;"), std::string::npos) << sizing;
  EXPECT_NE(sizing.find(";82.33;0.00;0.00;-24.00;2300.00\r\n"), std::string::npos) << sizing;
  EXPECT_NE(sizing.find("\r\n  2;2;4.00;15;"), std::string::npos) << sizing;
  EXPECT_NE(sizing.find("\r\n  3;2;2.50;15;"), std::string::npos) << sizing;
  // Flow path 1 (24 kW, 11.5 m) is the design path; the monitor Vn 6 m³/h, f 1.45: 8.70 m³/h.
  EXPECT_NE(sizing.find("\r\n  1;11.50;"), std::string::npos) << sizing;
  EXPECT_NE(sizing.find(";ungünstigster\r\n"), std::string::npos) << sizing;
  EXPECT_NE(sizing.find("\r\n  GS;6.00;1.45;8.70;"), std::string::npos) << sizing;
  EXPECT_NE(sizing.find("\r\n  Zähler;Gaszähler G4;61.08\r\n"), std::string::npos) << sizing;
  const fs::path again = Scratch("house-again");
  ASSERT_EQ(Runner("gas " + Quoted(out / "gas_house.dxf") + " " + Quoted(again)), 0);
  EXPECT_EQ(Utf16File(again / "Netzliste_Gas.txt"), kHouseListing);
  EXPECT_EQ(Utf16File(again / "Bemessung_Gas.txt"), sizing);
  // The bundled example is the same drawing.
  const fs::path example = Scratch("example");
  ASSERT_EQ(Runner("gas " + Quoted(kExamples / "Haus_Gas.dxf") + " " + Quoted(example)), 0);
  EXPECT_EQ(Utf16File(example / "Netzliste_Gas.txt"), kHouseListing);
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawings are not read by ezdxf";
  // The fixture as ezdxf reads it: the component blocks on the symbol layer, the five pipes of
  // 0.5 + 1.0 + 6.0 + 4.0 + 2.5 = 14.0 m on the pipe layer.
  EXPECT_EQ(Output("/usr/bin/python3 -c \"import sys, ezdxf\n"
                   "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
                   "print(sorted(e.dxf.name for e in msp.query('INSERT[layer==\\\"EG__G__SYMBOLE_GAS\\\"]')))\n"
                   "lines = msp.query('LINE[layer==\\\"EG__G__ROHRE_GAS\\\"]')\n"
                   "print(len(lines), round(sum(e.dxf.start.distance(e.dxf.end) for e in lines)))\n"
                   "\" " +
                   Quoted(kFixtures / "gas_house.dxf") + " 2>&1"),
            "['GS_GSW', 'GS_HAE', 'GS_HERD', 'GS_KOMBITHERME', 'GS_T', 'GS_ZAEHLER']\n5 14000\n");
  EXPECT_EQ(Markers(out / "gas_house.dxf"), "errors 0\n");
}

// The house's report and results: the PDF (pages by pdfinfo, text by pdftotext) and its text
// export (UTF-16) hold the procedure, the permitted 300 Pa, the decisive flow path's loss as the
// sizing lists it with the riser's -4 Pa/m x 6 m = -24 Pa, the DNs 20, 15, 15, the meter's 61.08 Pa
// and the monitor's 6 m³/h x 1.45 = 8.70 m³/h; the saved drawing (ezdxf) holds each pipe's DN in
// its records and its section's label values in its attribute data, each consumer its load; a
// second run on the saved drawing gives the same report text.
TEST(GasJob, HouseReportAndResultsInTheDrawing) {
  const fs::path out = Scratch("report");
  ASSERT_EQ(Runner("gas " + Quoted(kFixtures / "gas_house.dxf") + " " + Quoted(out)), 0);
  const std::string sizing = Utf16File(out / "Bemessung_Gas.txt");
  const size_t design = sizing.find(";ungünstigster");
  ASSERT_NE(design, std::string::npos) << sizing;
  // "  1;11.50;<loss>;<balance>;..." of the design path.
  const std::string pathRow = "\r\n  1;11.50;";
  const size_t row = sizing.rfind(pathRow, design) + pathRow.size();
  ASSERT_LT(row, design) << sizing;
  const std::string loss = sizing.substr(row, sizing.find(';', row) - row);
  const std::string lossText = loss.substr(0, loss.size() - 1);  // "178.00" -> "178.0"
  EXPECT_NE(sizing.find("  Rohr 6A: DN 20\r\n"), std::string::npos) << sizing;
  EXPECT_NE(sizing.find("  Verbraucher 7A: 24.00 kW\r\n"), std::string::npos) << sizing;
  const std::string text = Utf16File(out / "Bericht_Gas.txt");
  std::vector<std::pair<std::string, std::string>> reports{{"text export", text}};
  if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
    // The cover, the processing sheet, the results, the proof, the six protocol forms, the bill.
    EXPECT_EQ(Output("pdfinfo " + Quoted(out / "Bericht_Gas.pdf") + " | grep '^Pages:' | tr -s ' '"), "Pages: 12\n");
    reports.push_back({"PDF", Output("pdftotext -layout " + Quoted(out / "Bericht_Gas.pdf") + " -")});
  }
  for (const auto& [what, report] : reports) {
    for (const std::string& part :
         {std::string("Bemessung nach TRGI 2018"), std::string("Zulässiger Druckverlust: 300 Pa"),
          std::string("Anlage: Unbenannte Anlage"), "Summe Druckverlust der Teilstrecken: " + lossText + " Pa",
          std::string("Höhendruck: -24.0 Pa"), std::string("Gaszähler: 61.1 Pa"), std::string("6.00 * 1.45 = 8.70"),
          std::string("Nachweis der Wirksamkeit ist erbracht."), std::string("Bearbeitungsdaten"),
          // Where the procedure rounds, so that a reader can follow the printed columns.
          std::string("TRGI 2018 rundet die Höhe")})
      EXPECT_NE(report.find(part), std::string::npos) << what << ": " << part << "\n" << report;
    // The blank protocol forms are printed, never exported.
    EXPECT_EQ(report.find("Protokoll Dichtheitsprüfung") != std::string::npos, what == "PDF") << what;
    // The section table: DN 20 for section 1, 15 for both branches.
    for (const char* section : {"    1    7.50   20", "    2    4.00   15", "    3    2.50   15"})
      EXPECT_NE(text.find(section), std::string::npos) << section << "\n" << text;
    // The tee's run and branch (worked below at the drawing's labels): Lzus 0.12 m with 1.6 Pa and
    // 0.43 m with 1.7 Pa.
    std::string squeezed;
    for (char ch : report)
      if (ch != ' ' || squeezed.empty() || squeezed.back() != ' ') squeezed += ch;
    // The page prints Lzus last, the text export before Δp(E). The flow after the load: 24 kW /
    // 8.819 kWh/m³ = 2.72 m³/h, 11 / 8.819 = 1.25 m³/h.
    const bool page = what == "PDF";
    for (const char* tee : {page ? " 4.00 15 24.0 24.0 2.72 3.71 14.0 56.0 1.6 0.0 56.0 0.12"
                                 : " 4.00 15 24.0 24.0 2.72 3.71 14.0 56.0 0.12 1.6 0.0 56.0",
                            page ? " 2.50 15 11.0 11.0 1.25 1.70 4.0 10.0 1.7 20.6 33.0 0.43"
                                 : " 2.50 15 11.0 11.0 1.25 1.70 4.0 10.0 0.43 1.7 20.6 33.0"})
      EXPECT_NE(squeezed.find(tee), std::string::npos) << what << ": " << tee << "\n" << squeezed;
  }
  EXPECT_EQ(Output("file -b --mime-type " + Quoted(out / "Bericht_Gas.png")), "image/png\n");

  const fs::path again = Scratch("report-again");
  ASSERT_EQ(Runner("gas " + Quoted(out / "gas_house.dxf") + " " + Quoted(again)), 0);
  EXPECT_EQ(Utf16File(again / "Bemessung_Gas.txt"), sizing);
  // The same report, but for where the values came from: the saved drawing holds the settings the
  // module wrote into it, the consumers' and the main shut-off device's records.
  const auto withoutSources = [](std::string report) {
    const size_t from = report.find("Herkunft der Werte:");
    if (from != std::string::npos) report.erase(from, report.find("\r\n\r\n", from) - from);
    return report;
  };
  const std::string textAgain = Utf16File(again / "Bericht_Gas.txt");
  EXPECT_EQ(withoutSources(textAgain), withoutSources(text));
  for (const char* part : {" - Eingestellter Druckverlust: Vorgabe des Verfahrens TRGI 2018\r\n",
                           " - Nennbelastungen der Verbraucher: 2 aus den technischen Daten (Gas.tec)\r\n"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  for (const char* part : {" - Eingestellter Druckverlust: Zeichnungsvariable GAS_ZULDP\r\n",
                           " - Nennbelastungen der Verbraucher: 2 aus den Daten des Bauteils in der Zeichnung\r\n"})
    EXPECT_NE(textAgain.find(part), std::string::npos) << part << "\n" << textAgain;

  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the saved drawing is not read by ezdxf";
  // Per element: the DN of the pipe's first connection record and the attribute data's values.
  const std::string read =
      "import sys, re, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "def attr(h, key):\n"
      "    x = d.entitydb.get(h).get_extension_dict()['VexaroVars']['VX_ATTR_DATA']\n"
      "    m = re.search(key + r' \\{ value = \\\"([^:\\\"]*)', [t.value for t in x.tags if t.code == 1][0])\n"
      "    return ('%.2f' % float(m.group(1))).rstrip('0').rstrip('.') if m else '-'\n"
      "for h in ('6A', '6F', '74', '7D', '7E'):\n"
      "    dn = [t.value for t in d.entitydb.get(h).get_xdata('VX_GAS_ANS')][8]\n"
      "    print(h, dn, attr(h, 'VX_GS_LEG_DN'), attr(h, 'VX_GS_PRESSURE_GRADIENT'),\n"
      "          attr(h, 'VX_GS_PRESSURE_DIFFERENCE_PIPE'), attr(h, 'VX_GS_PRESSURE_DIFFERENCE_FITTINGS'),\n"
      "          attr(h, 'VX_GS_PRESSURE_DIFFERENCE_PIPE_FITTINGS'))\n"
      "for h in ('7A', '7F'): print(h, attr(h, 'VX_GS_DESIGN_LOAD'))\n"
      "print([t.value for t in d.rootdict['Vexaro']['VERSION_GAS'].tags][-1])\n";
  // R 5 Pa/m on the first section (7.5 m, taken as 8 m under TRGI 2018: 40 Pa), 14 Pa/m on the
  // 4 m branch (56 Pa), 4 Pa/m on the 2.5 m one (taken as 3 m: 12 Pa). The fittings' value (DPF) is
  // the tee's: its run (zeta 0.3) toward the heater, V = 24 kW / 8.819 kWh/m³ = 2.7214 m³/h in
  // DN 15 (di 16.1 mm, A = 2.0358e-4 m²): v = 3.7132 m/s, pdyn = 0.784 / 2 x 3.7132² = 5.4048 Pa,
  // 0.3 x 5.4048 = 1.62 Pa; its branch (zeta 1.5) toward the cooker, 11 / 8.819 = 1.2473 m³/h:
  // v = 1.7019 m/s, pdyn = 1.1354 Pa, 1.5 x 1.1354 = 1.70 Pa. Their equivalent lengths 1.62 / 14 =
  // 0.12 m and 1.70 / 4 = 0.43 m leave the rounded lengths 4 m and 3 m, so pipe plus fittings stays.
  EXPECT_EQ(Output("/usr/bin/python3 -c \"" + read + "\" " + Quoted(out / "gas_house.dxf") + " 2>&1"),
            "6A GS01!20 20 5 40 0 40\n6F GS01!20 20 5 40 0 40\n74 GS01!20 20 5 40 0 40\n7D GS01!15 15 14 56 1.62 56\n"
            "7E GS01!15 15 4 12 1.7 12\n7A 24\n7F 11\n17.0\n");
}

// Page 1 of the report is its cover: the project data given by "--project" (the example's data
// tree), the standard, the procedure and the friction law; without "--project" the cover says
// how to give them. pdftotext reads the first page; the text export holds the same cover.
TEST(GasJob, CoverWithTheProjectData) {
  const fs::path out = Scratch("cover");
  ASSERT_EQ(Runner("gas --project " + Quoted(kExamples / "Projektdaten.tree") + " " +
                   Quoted(kFixtures / "gas_house.dxf") + " " + Quoted(out)),
            0);
  const auto squeezed = [](const std::string& text) {
    std::string s;
    for (char ch : text)
      if (ch != ' ' || s.empty() || s.back() != ' ') s += ch;
    return s;
  };
  const std::vector<std::string> cover{"Gas - Berechnung",
                                       "Projektnummer: 2026-014",
                                       "Einfamilienhaus Lindenweg 7",
                                       "Familie Muster",
                                       "Ingenieurbüro für Haustechnik",
                                       "Zeichnung: gas_house.dxf",
                                       "Regelwerk: TRGI 2018",
                                       "Rohrreibung: nach Zanke (vereinfacht)"};
  const std::string text = squeezed(Utf16File(out / "Bericht_Gas.txt"));
  const size_t results = text.find("Berechnungsgrundlagen");
  ASSERT_NE(results, std::string::npos) << text;
  for (const std::string& part : cover) EXPECT_LT(text.find(part), results) << part << "\n" << text;
  if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
    const std::string first = squeezed(Output("pdftotext -layout -f 1 -l 1 " + Quoted(out / "Bericht_Gas.pdf") + " -"));
    for (const std::string& part : cover) EXPECT_NE(first.find(part), std::string::npos) << part << "\n" << first;
    EXPECT_NE(first.find("Berechnungsverfahren: Bemessung nach TRGI 2018"), std::string::npos) << first;
    EXPECT_EQ(first.find("Bearbeitungsdaten"), std::string::npos) << first;
  }
  const fs::path bare = Scratch("cover-without-project");
  ASSERT_EQ(Runner("gas " + Quoted(kFixtures / "gas_house.dxf") + " " + Quoted(bare)), 0);
  const std::string plain = Utf16File(bare / "Bericht_Gas.txt");
  EXPECT_LT(plain.find("Keine Projektdaten angegeben (vxbatch gas --project <Datei.tree>)"),
            plain.find("Berechnungsgrundlagen"))
      << plain;
}

// The saved drawing holds a label at every section, on the gas text layer, with the section's
// number, DN, length, peak load and, under TRGI 2018, R and the loss of pipe and fittings (worked by
// hand in HouseReportAndResultsInTheDrawing: R 5, 14 and 4 Pa/m over 8, 4 and 3 m). The text height
// is the label height of 2.5 mm on paper at the drawing's scale: 2.5 x 50 = 125 mm at the default
// 1:50, 2.5 x 100 = 250 mm in the same house drawn at 1:100 (its "MASSSTAB").
TEST(GasJob, SectionLabelsReadAtTheDrawingsScale) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the labels are not read";
  const std::string read =
      "import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "for e in sorted(d.modelspace().query('INSERT[layer==\\\"TEXTE_GAS\\\"]'), key=lambda e: "
      "e.get_attrib_text('VX_GS_LEG_NUMBER')):\n"
      "    print(e.dxf.name, ' '.join(a.dxf.text for a in e.attribs), sorted(set(round(a.dxf.height) for a in "
      "e.attribs)))\n";
  const std::string labels =
      "VX_GS_LEG_DEFAULT_TRGI2018_L TS-Nr. 1 20 7.50 30.0 5.0 40 [H]\n"
      "VX_GS_LEG_DEFAULT_TRGI2018_L TS-Nr. 2 15 4.00 24.0 14.0 56 [H]\n"
      "VX_GS_LEG_DEFAULT_TRGI2018_L TS-Nr. 3 15 2.50 11.0 4.0 12 [H]\n";
  const auto expected = [&labels](const std::string& height) {
    std::string text = labels;
    for (size_t at = text.find("[H]"); at != std::string::npos; at = text.find("[H]", at))
      text.replace(at, 3, "[" + height + "]");
    return text;
  };
  const fs::path out = Scratch("labels");
  ASSERT_EQ(Runner("gas " + Quoted(kFixtures / "gas_house.dxf") + " " + Quoted(out)), 0);
  EXPECT_EQ(Output("/usr/bin/python3 -c \"" + read + "\" " + Quoted(out / "gas_house.dxf") + " 2>&1"), expected("125"));
  const fs::path made = Scratch("labels-work");
  fs::create_directories(made);
  const fs::path drawing = made / "Massstab_100.dxf";
  ASSERT_EQ(jobtest::EditWithEzdxf(kFixtures / "gas_house.dxf", drawing,
                                   "d.rootdict['Vexaro'].add_xrecord('MASSSTAB').reset([(70, 0), (40, 100.0)])\n"),
            "made");
  const fs::path scaled = Scratch("labels-100");
  ASSERT_EQ(Runner("gas " + Quoted(drawing) + " " + Quoted(scaled)), 0);
  EXPECT_EQ(Output("/usr/bin/python3 -c \"" + read + "\" " + Quoted(scaled / "Massstab_100.dxf") + " 2>&1"),
            expected("250"));
}

// The bill of material of the house, worked by hand from the drawing: DN 20 pipes 0.5 + 1.0 + 6.0 =
// 7.5 m and DN 15 pipes 4.0 + 2.5 = 6.5 m of the catalogue's steel pipe in 6 m pieces, so int(L / 6)
// couplings: one, on the 6.0 m pipe; the DN 25 meter between DN 20 pipes a reducing nipple on each
// side; one tee 20 x 15 x 15; the flow monitor; the water heater by its description, the cooker by
// its gas socket; the main shut-off device and the meter by their descriptions, each by the size
// it got (the device in section 1 of DN 20, its 3/4" thread; the meter G4 for 24 + 11 kW); the
// pipes' pre-text once. Read by openpyxl, the ASD, GAEB and UGS files as their records, the text decoded.
TEST(GasJob, HouseBillOfMaterial) {
  const fs::path out = Scratch("bill");
  ASSERT_EQ(Runner("gas " + Quoted(kFixtures / "gas_house.dxf") + " " + Quoted(out)), 0);
  EXPECT_EQ(Output("/usr/bin/python3 -c \"import sys, openpyxl\n"
                   "for r in openpyxl.load_workbook(sys.argv[1]).active.iter_rows(min_row=2, values_only=True):\n"
                   "    print(r[0], round(r[1], 2), r[2], (r[3] or '').split(chr(10))[0], r[4])\" " +
                   Quoted(out / "Stueckliste_Gas.xlsx") + " 2>&1"),
            "1 1 Stck Gas-Kombiwasserheizer 24 kW None\n"
            "2 1 Stck Gassteckdose AP mit TAE NG-GSD-AP-TAE\n"
            "3 1 Stck Gasströmungswächter K 6 DN 20 NG-GS-K60-20\n"
            "4 1 None Gewinderohre mittelschwer nach EN 10255: None\n"
            "5 6.5 m Stahlrohr mittelschwer EN 10255, DN 15, 21,3 x 2,6 mm GS01!15\n"
            "6 7.5 m Stahlrohr mittelschwer EN 10255, DN 20, 26,9 x 2,6 mm GS01!20\n"
            "7 1 Stck Muffe DN 20, Temperguss verzinkt NG-MU-20\n"
            "8 2 Stck Reduziernippel 1\" x 3/4\" NG-RN-25-20\n"
            "9 1 Stck T-Stück DN 20 x 15 x 15, Temperguss verzinkt NG-T-20-15-15\n"
            "10 1 Stck Hauptabsperreinrichtung DN 20 None\n"
            "11 1 Stck Gaszähler G4 None\n");
  // ASD: the hand-made file from the tender section on; the pre-text without unit, its colon as
  // U+00AE and its line break as '|'.
  EXPECT_EQ(Output("/usr/bin/python3 -c \"import sys\n"
                   "t = open(sys.argv[1], encoding='utf-8-sig').read()\n"
                   "print(t[t.index('[LOS]'):], end='')\" " +
                   Quoted(out / "Stueckliste_Gas.asd") + " 2>&1"),
            "[LOS]\nName:Gas\n[GEWERK]\nName:Gas\n"
            "[TITEL]\nName:Verbraucher\n[POSITIONEN]\n"
            ":1.00::::Gas-Kombiwasserheizer 24 kW|24.0 kW  / TAE|Betriebsdruck 23.00 mbar|1/2IG:Stck\n"
            ":1.00:Normrohre Gas:NG-GSD-AP-TAE::Gassteckdose AP mit TAE:Stck\n[ENDE_POSITIONEN]\n[ENDE_TITEL]\n"
            "[TITEL]\nName:Armaturen\n[POSITIONEN]\n"
            ":1.00:Normrohre Gas:NG-GS-K60-20::Gasströmungswächter K 6 DN 20:Stck\n[ENDE_POSITIONEN]\n[ENDE_TITEL]\n"
            "[TITEL]\nName:Rohrleitungen und Zubehör\n[POSITIONEN]\n"
            ":1.00::::Gewinderohre mittelschwer nach EN 10255\xC2\xAE|einschließlich Befestigung und Formstücke "
            "verlegen:\n"
            ":6.50:Normrohre Gas:GS01!15::Stahlrohr mittelschwer EN 10255, DN 15, 21,3 x 2,6 mm:m\n"
            ":7.50:Normrohre Gas:GS01!20::Stahlrohr mittelschwer EN 10255, DN 20, 26,9 x 2,6 mm:m\n"
            ":1.00:Normrohre Gas:NG-MU-20::Muffe DN 20, Temperguss verzinkt:Stck\n"
            ":2.00:Normrohre Gas:NG-RN-25-20::Reduziernippel 1\" x 3/4\":Stck\n"
            ":1.00:Normrohre Gas:NG-T-20-15-15::T-Stück DN 20 x 15 x 15, Temperguss verzinkt:Stck\n"
            "[ENDE_POSITIONEN]\n[ENDE_TITEL]\n"
            "[TITEL]\nName:GVU Einbauteile\n[POSITIONEN]\n"
            ":1.00::::Hauptabsperreinrichtung DN 20|Betriebsdruck 23.00 mbar|3/4IG:Stck\n"
            ":1.00::::Gaszähler G4|Einstutzenzähler G4.0 DN 25|Betriebsdruck 23.00 mbar:Stck\n"
            "[ENDE_POSITIONEN]\n[ENDE_TITEL]\n[ENDE_GEWERK]\n[ENDE_LOS]\n");
  // GAEB 90 (code page 437): per position record 21 its ordinal (title, position) and quantity in
  // thousandths with its unit, the titles in records 12, the end record 99.
  EXPECT_EQ(Output("/usr/bin/python3 -c \"import sys\n"
                   "for l in open(sys.argv[1], encoding='cp437').read().splitlines():\n"
                   "    if l[:2] == '12': print('T', l[2:72].strip())\n"
                   "    if l[:2] == '21': print(l[2:6], l[6:10], int(l[23:34]) / 1000, l[34:38].strip())\n"
                   "    if l[:2] == '99': print('end')\" " +
                   Quoted(out / "Stueckliste_Gas.d81") + " 2>&1"),
            "T Verbraucher\n0001 0001 1.0 Stck\n0001 0002 1.0 Stck\nT Armaturen\n0002 0001 1.0 Stck\n"
            "T Rohrleitungen und Zubehör\n0003 0002 6.5 m\n0003 0003 7.5 m\n0003 0004 1.0 Stck\n"
            "0003 0005 2.0 Stck\n0003 0006 1.0 Stck\nT GVU Einbauteile\n0004 0001 1.0 Stck\n0004 0002 1.0 Stck\n"
            "end\n");
  // UGS lists the articles with a number, quantities in thousandths.
  EXPECT_EQ(Output("sed -n '2,$p' " + Quoted(out / "Stueckliste_Gas.ugs") + " | tr -d '\\r'"),
            "A NormNG-GSD-AP-TAE    00001000  \nA NormNG-GS-K60-20     00001000  \nA NormGS01!15          00006500  \n"
            "A NormGS01!20          00007500  \nA NormNG-MU-20         00001000  \nA NormNG-RN-25-20      00002000  \n"
            "A NormNG-T-20-15-15    00001000  \n");
  // The text: the groups' titles and the lines with quantity, unit and article number.
  const std::string text = Utf16File(out / "Stueckliste_Gas.txt");
  for (const char* part : {"\r\nVerbraucher\r\n", "\r\nArmaturen\r\n", "\r\nRohrleitungen und Zubehör\r\n",
                           "\r\nGVU-Bauteile\r\n", "      6.5 m      GS01!15              Stahlrohr",
                           "        2 Stck   NG-RN-25-20          Reduziernippel", "Betriebsdruck 23.00 mbar\r\n1/2IG"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  EXPECT_EQ(Count(text, "Gewinderohre mittelschwer nach EN 10255:"), 1) << text;
  // The bill is printed beside the results.
  if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
    const std::string pdf = Output("pdftotext -layout " + Quoted(out / "Bericht_Gas.pdf") + " -");
    EXPECT_NE(pdf.find("T-Stück DN 20 x 15 x 15"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("Stückliste"), std::string::npos) << pdf;
  }
}

// A user's own drawing: the house's layers and settings kept, its network replaced in ezdxf by a
// main shut-off device, 2.0 m pipe, a meter, a polyline of 0.5 + 1.5 + 0.5 = 2.5 m (its ends 1.5 m
// apart) and a boiler of a block defined here
// (GS_KESSEL, 35 kW by its technical data), beside a block the mapping does not know.
TEST(GasJob, DrawingMadeWithAnotherProgram) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path made = Scratch("own-work");
  fs::create_directories(made);
  const fs::path drawing = made / "Eigenes_Gas.dxf";
  const std::string network =
      "msp = d.modelspace()\n"
      "for e in list(msp): msp.delete_entity(e)\n"
      "for name, points in (('GS_KESSEL', [(-100, 0)]), ('FREMD_VENTIL', [(-50, 0), (50, 0)])):\n"
      "    b = d.blocks.new(name)\n"
      "    b.add_circle((0, 0), 80)\n"
      "    for i, p in enumerate(points):\n"
      "        b.add_attdef('P%d' % (i + 1), p, dxfattribs={'invisible': 1})\n"
      "S, G = 'EG__G__SYMBOLE_GAS', 'EG__G__ROHRE_GAS'\n"
      "for name, at in (('GS_HAE', (0, 0)), ('GS_ZAEHLER', (2200, 0)), ('GS_KESSEL', (3900, 0)),\n"
      "                 ('FREMD_VENTIL', (9000, 5000))):\n"
      "    msp.add_blockref(name, at, dxfattribs={'layer': S}).add_auto_attribs({})\n"
      "msp.add_line((100, 0), (2100, 0), dxfattribs={'layer': G})\n"
      "msp.add_lwpolyline([(2300, 0), (2300, 500), (3800, 500), (3800, 0)], dxfattribs={'layer': G})\n";
  ASSERT_EQ(jobtest::EditWithEzdxf(kFixtures / "gas_house.dxf", drawing, network), "made");
  const fs::path out = Scratch("own");
  // Captured and calculated; no flow monitor stands behind the main shut-off device, so the
  // calculation reports the error and the run ends with status 3.
  ASSERT_EQ(Runner("gas " + Quoted(drawing) + " " + Quoted(out)), 3);
  EXPECT_NE(Utf16File(out / "errlog.txt")
                .find("Es ist kein Gasströmungswächter nach der Hauptabsperreinrichtung Nr. 1 vorgesehen."),
            std::string::npos);
  const std::string listing = Utf16File(out / "Netzliste_Gas.txt");
  EXPECT_NE(listing.find("  Teilstrecke 1: Länge 4.50 m, Höhe +0.00 m\r\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find(": 2.00 m\r\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find(": 2.50 m\r\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find(" Gas-Heizkessel 35 kW ["), std::string::npos) << listing;
  EXPECT_NE(listing.find("  Strömungsweg 1: Länge 4.50 m, Teilstrecken 1, Verbraucher 35.00 kW\r\n"), std::string::npos)
      << listing;
  EXPECT_EQ(listing.find("Teilstrecke 2"), std::string::npos) << listing;
  // The unknown block is listed by name, no dialog asked for it.
  EXPECT_NE(Utf16File(out / "errlog.txt").find("Block ohne Zuordnung (ComponentNames_GS.csv): FREMD_VENTIL ("),
            std::string::npos);
}

// Four storeys on one riser, drawn with ezdxf from the house's blocks: main shut-off device, 0.5 m,
// flow monitor, 1.0 m, meter, then per storey 3.0 m up to a tee whose branch feeds a 24 kW heater
// 2.0 m away; the riser's top (3.0 m up, 2.0 m across) feeds the fourth heater. The tees' zetas
// (run 0.3, branch 1.5) reach the sections their gas flows into, worked by hand with
// pdyn = 0.784 / 2 x v², V = Q / 8.819 kWh/m³:
// - the riser from the first tee on (DN 25, di 27.3 mm, A = 5.8535e-4 m²) at 48 kW peak:
//   V = 5.4428 m³/h, v = 2.5829 m/s, pdyn = 2.6152 Pa, run 0.3 x 2.6152 = 0.78 Pa;
// - a storey branch (24 kW, 2.7214 m³/h) in DN 20 (di 21.7 mm, A = 3.6984e-4 m²): v = 2.0440 m/s,
//   pdyn = 1.6378 Pa, branch 1.5 x 1.6378 = 2.46 Pa.
// The flow monitor's proof at its closing flow 16 x 1.45 = 23.2 m³/h decides the lower branches: in
// DN 15 (A = 2.0358e-4 m²) a branch runs at v = 31.655 m/s, pdyn = 392.79 Pa, so its tee costs
// 1.5 x 392.79 = 589 Pa more, beyond the 241 Pa the 2300 Pa leave the first storey's stretch
// without it (2059 Pa) and the 91 Pa of the second's (2209 Pa): both branches step up to DN 20,
// where the tee costs 1.5 x 0.392 x (23.2 / 3600 / 3.6984e-4)² = 1.5 x 119.04 = 179 Pa.
TEST(GasJob, TeeResistancesOfRunAndBranch) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path made = Scratch("storeys-work");
  fs::create_directories(made);
  const fs::path drawing = made / "Stockwerke_Gas.dxf";
  const std::string network =
      "msp = d.modelspace()\n"
      "for e in list(msp): msp.delete_entity(e)\n"
      "S, G = 'EG__G__SYMBOLE_GAS', 'EG__G__ROHRE_GAS'\n"
      "def ins(name, at, rot=0):\n"
      "    msp.add_blockref(name, at, dxfattribs={'layer': S, 'rotation': rot}).add_auto_attribs({})\n"
      "def line(a, b): msp.add_line(a, b, dxfattribs={'layer': G})\n"
      "z = 300\n"
      "ins('GS_HAE', (0, 0, z)); line((100, 0, z), (600, 0, z)); ins('GS_GSW', (650, 0, z))\n"
      "line((700, 0, z), (1700, 0, z)); ins('GS_ZAEHLER', (1800, 0, z))\n"
      "y = 0\n"
      "for k in range(3):\n"
      "    line((1900, y, z), (1900, y, z + 3000)); z += 3000\n"
      "    ins('GS_T', (1900, y + 50, z), 90)\n"
      "    line((1850, y + 50, z), (-150, y + 50, z)); ins('GS_KOMBITHERME', (-250, y + 50, z), 90)\n"
      "    y += 100\n"
      "line((1900, y, z), (1900, y, z + 3000)); z += 3000\n"
      "line((1900, y, z), (-100, y, z)); ins('GS_KOMBITHERME', (-200, y, z), 90)\n";
  ASSERT_EQ(jobtest::EditWithEzdxf(kFixtures / "gas_house.dxf", drawing, network), "made");
  const fs::path out = Scratch("storeys");
  ASSERT_EQ(Runner("gas " + Quoted(drawing) + " " + Quoted(out)), 0);
  const std::string listing = Utf16File(out / "Netzliste_Gas.txt");
  // Sections 2 and 3 the riser, 4 its top, 5 to 7 the storeys' branches.
  EXPECT_NE(listing.find("  Strömungsweg 2: Länge 6.50 m, Teilstrecken 1, 5, Verbraucher 24.00 kW\r\n"),
            std::string::npos)
      << listing;
  const std::string sizing = Utf16File(out / "Bemessung_Gas.txt");
  // "<section>;<kind>;<length>;<DN>;" ... ";<single resistances>;" of the rows worked above.
  for (const char* row :
       {"\r\n  2;3;3.00;25;27.3;72.00;48.00;5.44;2.58;4.00;12.00;0.00;0.00;0.78;",
        "\r\n  5;2;2.00;20;21.7;24.00;24.00;2.72;2.04;3.50;7.00;0.00;0.00;2.46;",
        "\r\n  6;2;2.00;20;21.7;24.00;24.00;2.72;2.04;3.50;7.00;0.00;0.00;2.46;", "\r\n  7;2;2.00;20;"})
    EXPECT_NE(sizing.find(row), std::string::npos) << row << "\n" << sizing;
  // The meter by its chosen size: a peak of 60 kW is 60 / 8.819 = 6.80 m³/h, above the nominal
  // flow of a G6 (6 m³/h): G10 (10 m³/h), not the data set's G4.
  EXPECT_NE(sizing.find("\r\n  Zähler;Gaszähler G10;"), std::string::npos) << sizing;
  // The bill and the report name the sizes chosen: the meter G10 as above; the flow monitor for a
  // load sum of 4 x 24 = 96 kW, above the 86 kW of its GS 10 row and below the 138 kW of GS 16:
  // GS 16, not the data set's GS 2,5; the main shut-off device of its section's DN.
  const std::string bill = Utf16File(out / "Stueckliste_Gas.txt");
  EXPECT_NE(bill.find("Gaszähler G10\r\n"), std::string::npos) << bill;
  EXPECT_EQ(bill.find("Gaszähler G4"), std::string::npos) << bill;
  EXPECT_NE(bill.find("Gasströmungswächter GS 16\r\n"), std::string::npos) << bill;
  EXPECT_EQ(bill.find("GS 2,5"), std::string::npos) << bill;
  // "1;<kind>;<length>;<DN>;": the fourth field of section 1's row.
  const size_t first = sizing.find("\r\n  1;");
  ASSERT_NE(first, std::string::npos) << sizing;
  std::string row = sizing.substr(first + 4, sizing.find("\r\n", first + 4) - first - 4);
  for (int field = 0; field < 3; ++field) row.erase(0, row.find(';') + 1);
  const std::string dn = row.substr(0, row.find(';'));
  EXPECT_NE(bill.find("Hauptabsperreinrichtung DN " + dn + "\r\n"), std::string::npos) << dn << "\n" << bill;
  if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
    const std::string pdf = Output("pdftotext -layout " + Quoted(out / "Bericht_Gas.pdf") + " -");
    EXPECT_NE(pdf.find("Gaszähler G10"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("Gasströmungswächter GS 16"), std::string::npos) << pdf;
    EXPECT_EQ(pdf.find("GS 2,5"), std::string::npos) << pdf;
  }
  // Every stretch of the monitor closes: four proofs, none with a negative residual.
  EXPECT_EQ(Count(sizing, "\r\n  GS;16.00;1.45;23.20;"), 4) << sizing;
  EXPECT_EQ(Count(sizing, ";-"), Count(sizing, ";-12.00;") + Count(sizing, ";-0.00;")) << sizing;
  EXPECT_EQ(Utf16File(out / "errlog.txt").find("Fehler"), std::string::npos);
}

// A house regulator right behind the main shut-off device (a block defined here), then 0.5 m, the
// flow monitor, 1.0 m, the meter, 3.0 m up and 2.0 m across to a 24 kW heater: one section that the
// regulator splits. Fed at 23 mbar with its default outlet of 23 mbar and 10 mbar least control
// difference nothing is left for it: dpVerf = 23 - 23 - 10 = -10 mbar, an error, so the run ends
// with 3 and keeps every output. Behind the regulator the section is the stage the budget is for:
// DN 15 (R 14 Pa/m at 2.72 m³/h, as in the house) over 7.0 m: 98 Pa, plus meter and monitor; the
// 3.0 m rise -4 Pa/m x 3.0 m = -12 Pa.
TEST(GasJob, RegulatorWithoutPressureLeftEndsWithThreeAndCountsItsSection) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path made = Scratch("regulator-work");
  fs::create_directories(made);
  const fs::path drawing = made / "Regler_Gas.dxf";
  const std::string network =
      "msp = d.modelspace()\n"
      "for e in list(msp): msp.delete_entity(e)\n"
      "b = d.blocks.new('GS_DRUCKREGLER')\n"
      "b.add_circle((0, 0), 40)\n"
      "for i, p in enumerate([(-50, 0), (50, 0)]): b.add_attdef('P%d' % (i + 1), p, dxfattribs={'invisible': 1})\n"
      "S, G = 'EG__G__SYMBOLE_GAS', 'EG__G__ROHRE_GAS'\n"
      "def ins(name, at, rot=0):\n"
      "    msp.add_blockref(name, at, dxfattribs={'layer': S, 'rotation': rot}).add_auto_attribs({})\n"
      "def line(a, b): msp.add_line(a, b, dxfattribs={'layer': G})\n"
      "z = 300\n"
      "ins('GS_HAE', (0, 0, z)); line((100, 0, z), (600, 0, z)); ins('GS_DRUCKREGLER', (650, 0, z))\n"
      "line((700, 0, z), (1200, 0, z)); ins('GS_GSW', (1250, 0, z))\n"
      "line((1300, 0, z), (2300, 0, z)); ins('GS_ZAEHLER', (2400, 0, z))\n"
      "line((2500, 0, z), (2500, 0, z + 3000))\n"
      "line((2500, 0, z + 3000), (4500, 0, z + 3000)); ins('GS_KOMBITHERME', (4600, 0, z + 3000), -90)\n";
  ASSERT_EQ(jobtest::EditWithEzdxf(kFixtures / "gas_house.dxf", drawing, network), "made");
  const fs::path out = Scratch("regulator");
  const std::string errors = RunnerErrors("gas " + Quoted(drawing) + " " + Quoted(out));
  EXPECT_NE(errors.find("Regler_Gas.dxf: capture and calculation reported 1 error; see errlog.txt"), std::string::npos)
      << errors;
  EXPECT_NE(errors.find("exit 3\n"), std::string::npos) << errors;
  const std::string log = Utf16File(out / "errlog.txt");
  EXPECT_NE(log.find("dpVerf = 23.00 - 23.00 - 10.00 = -10.00 mbar"), std::string::npos) << log;
  // The report names the regulator by handle, block and position, the unnamed installation by its
  // number.
  EXPECT_NE(log.find(" (GS_DRUCKREGLER) bei 650, 0, 300, Anlage 1\r\n"), std::string::npos) << log;
  const std::string sizing = Utf16File(out / "Bemessung_Gas.txt");
  EXPECT_NE(sizing.find("\r\n  1;1;7.00;15;16.1;24.00;24.00;2.72;3.71;14.00;98.00;"), std::string::npos) << sizing;
  const std::string text = Utf16File(out / "Bericht_Gas.txt");
  for (const char* part : {"Höhenunterschied: 3.00 m    Höhendruck: -12.0 Pa", "Gaszähler: 50.6 Pa"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  // The outputs are kept: the report, the bill and the drawing with the results.
  for (const char* file : {"Bericht_Gas.pdf", "Stueckliste_Gas.xlsx", "Regler_Gas.dxf"})
    EXPECT_TRUE(fs::exists(out / file)) << file;
}

// A drawing variable a result depends on outside its range is refused where the module reads it:
// the report names the drawing, the variable and its value, nothing is calculated, the run ends
// with 3 (without the check a simultaneity mode of 2 sized every section for 0 kW, a procedure 9
// was calculated as TRGI 2018 and a negative calorific value was replaced by the default).
TEST(GasJob, DrawingVariablesOutOfRangeAreRefused) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawings are not made";
  const struct {
    const char* name;
    int code;
    const char* value;
    const char* refusal;
  } cases[] = {
      {"GAS_GLEICHZEITIGKEIT", 90, "2", "GAS_GLEICHZEITIGKEIT = \"2\" refused (must be at most 1)"},
      {"GAS_GASVERFAHREN", 90, "9", "GAS_GASVERFAHREN = \"9\" refused (must be at most 5)"},
      {"GAS_NORMHEIZWERT", 40, "-8.8", "GAS_NORMHEIZWERT = \"-8.8\" refused (must be above 0)"},
      {"GAS_ZULDP", 40, "0", "GAS_ZULDP = \"0\" refused (must be above 0)"},
      {"GAS_NORMDICHTE", 40, "1e300", "GAS_NORMDICHTE = \"1e+300\" refused (must be at most 10)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path made = Scratch(std::string("variables-work-") + c.name);
    fs::create_directories(made);
    const fs::path drawing = made / "Variablen.dxf";
    const std::string edit = std::string("v = d.rootdict['Vexaro']\n") + "rec = v.get('" + c.name +
                             "') or v.add_xrecord('" + c.name + "')\n" + "rec.reset([(70, 0), (" +
                             std::to_string(c.code) + ", " +
                             (c.code == 90 ? std::string("int(") : std::string("float(")) + c.value + "))])\n";
    ASSERT_EQ(jobtest::EditWithEzdxf(kFixtures / "gas_house.dxf", drawing, edit), "made");
    const fs::path out = Scratch(std::string("variables-") + c.name);
    EXPECT_EQ(Runner("gas " + Quoted(drawing) + " " + Quoted(out)), 3);
    const std::string log = Utf16File(out / "errlog.txt");
    EXPECT_NE(log.find("Anlage: Ungültige Zeichnungsvariable:"), std::string::npos) << log;
    EXPECT_NE(log.find(std::string("Variablen.dxf: drawing variable ") + c.refusal), std::string::npos) << log;
    EXPECT_NE(Utf16File(out / "Bemessung_Gas.txt").find("Anlage 1 (nicht berechnet)"), std::string::npos);
  }
}

// `--set` writes a setting the drawing lacks and overrides one it holds: the permitted loss of
// 250 Pa reaches the report of the house (which holds none) and of a house holding 200 Pa.
TEST(GasJob, SetOnTheCommandLineReachesTheCalculation) {
  const fs::path out = Scratch("set-without");
  ASSERT_EQ(Runner("gas --set GAS_ZULDP=250 " + Quoted(kFixtures / "gas_house.dxf") + " " + Quoted(out)), 0);
  EXPECT_NE(Utf16File(out / "Bericht_Gas.txt").find("Eingestellter Druckverlust: 250 Pa"), std::string::npos);
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path made = Scratch("set-work");
  fs::create_directories(made);
  const fs::path drawing = made / "Mit_Variable.dxf";
  ASSERT_EQ(jobtest::EditWithEzdxf(kFixtures / "gas_house.dxf", drawing,
                                   "d.rootdict['Vexaro'].add_xrecord('GAS_ZULDP').reset([(70, 0), (40, 200.0)])\n"),
            "made");
  const fs::path held = Scratch("set-held");
  ASSERT_EQ(Runner("gas " + Quoted(drawing) + " " + Quoted(held)), 0);
  EXPECT_NE(Utf16File(held / "Bericht_Gas.txt").find("Eingestellter Druckverlust: 200 Pa"), std::string::npos);
  const fs::path over = Scratch("set-over");
  ASSERT_EQ(Runner("gas --set GAS_ZULDP=250 " + Quoted(drawing) + " " + Quoted(over)), 0);
  EXPECT_NE(Utf16File(over / "Bericht_Gas.txt").find("Eingestellter Druckverlust: 250 Pa"), std::string::npos);
}

// A procedure chosen alone brings its gas data: the house under ÖVGW (3) takes natural gas of
// 0.783 kg/m³ and 11.2 kWh/m³, the budget of 200 Pa and the dynamic viscosity 10.88e-6 Pa·s, named
// as such (the ÖVGW defaults); before, only the calorific value changed and TRGI 2018's 300 Pa held.
TEST(GasJob, ProcedureBringsItsGasData) {
  const fs::path out = Scratch("oevgw");
  ASSERT_EQ(Runner("gas --set GAS_GASVERFAHREN=3 " + Quoted(kFixtures / "gas_house.dxf") + " " + Quoted(out)), 0);
  const std::string text = Utf16File(out / "Bericht_Gas.txt");
  for (const char* part :
       {"Berechnungsverfahren: Bemessung nach ÖVGW G11", "Normdichte: 0.783 kg/m³", "Normbrennwert 11.20 kWh/m³",
        "Dynamische Viskosität: 10.88 * 1e-6 Pa·s", "Zulässiger Druckverlust: 200 Pa"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  EXPECT_EQ(text.find("Kinematische Viskosität"), std::string::npos);
}

// The regulator house drawn with ezdxf: main shut-off device, 0.5 m, a regulator (a block defined
// here), 0.5 m, the flow monitor, 1.0 m, the meter, 3.0 m up and 2.0 m across to the heater; one
// section of 7.0 m. The main shut-off device's "DRUCK", the regulator's "AUSGANGSDRUCK" and the
// heater's "LEISTUNG" attributes carry the texts given (none when empty).
std::string RegulatorHouse(const std::string& supply, const std::string& outlet, const std::string& load) {
  const auto attr = [](const char* name, const std::string& value) {
    return value.empty() ? std::string("{}") : "{'" + std::string(name) + "': '" + value + "'}";
  };
  return "msp = d.modelspace()\n"
         "for e in list(msp): msp.delete_entity(e)\n"
         "b = d.blocks.new('GS_DRUCKREGLER')\n"
         "b.add_circle((0, 0), 40)\n"
         "for i, p in enumerate([(-50, 0), (50, 0)]): b.add_attdef('P%d' % (i + 1), p, dxfattribs={'invisible': 1})\n"
         "S, G = 'EG__G__SYMBOLE_GAS', 'EG__G__ROHRE_GAS'\n"
         "def ins(name, at, rot=0, attr={}):\n"
         "    r = msp.add_blockref(name, at, dxfattribs={'layer': S, 'rotation': rot}); r.add_auto_attribs({})\n"
         "    for k, v in attr.items(): r.add_attrib(k, v, at, dxfattribs={'invisible': 1})\n"
         "def line(a, b): msp.add_line(a, b, dxfattribs={'layer': G})\n"
         "z = 300\n"
         "ins('GS_HAE', (0, 0, z), attr=" +
         attr("DRUCK", supply) +
         "); line((100, 0, z), (600, 0, z))\n"
         "ins('GS_DRUCKREGLER', (650, 0, z), attr=" +
         attr("AUSGANGSDRUCK", outlet) +
         ")\n"
         "line((700, 0, z), (1200, 0, z)); ins('GS_GSW', (1250, 0, z))\n"
         "line((1300, 0, z), (2300, 0, z)); ins('GS_ZAEHLER', (2400, 0, z))\n"
         "line((2500, 0, z), (2500, 0, z + 3000))\n"
         "line((2500, 0, z + 3000), (4500, 0, z + 3000))\n"
         "ins('GS_KOMBITHERME', (4600, 0, z + 3000), -90, attr=" +
         attr("LEISTUNG", load) + ")\n";
}

// Loads and pressures from the block attributes of a drawing of one's own: the regulator drawing
// above with "DRUCK" 100 (mbar) at the main shut-off device, "AUSGANGSDRUCK" 23.0 at the regulator
// and "LEISTUNG" 10 (kW) at the heater (its technical data say 24 kW). dpVerf = 100 - 23 - 10 =
// 67 mbar: no error. Behind the regulator everything works at 23 mbar: 10 kW / 8.819 kWh/m³ =
// 1.1339 m³/h, in DN 10 (di 12.6 mm, A = 1.2469e-4 m²) v = 2.53 m/s, R 10 Pa/m x 7 m = 70 Pa; the
// path ends at 2300 Pa. A supply pressure "abc" is refused naming element, attribute and text.
TEST(GasJob, LoadsAndPressuresFromBlockAttributes) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const auto network = [](const std::string& supply) { return RegulatorHouse(supply, "23.0", "10"); };
  const fs::path made = Scratch("attributes-work");
  fs::create_directories(made);
  const fs::path drawing = made / "Attribute_Gas.dxf";
  ASSERT_EQ(jobtest::EditWithEzdxf(kFixtures / "gas_house.dxf", drawing, network("100")), "made");
  const fs::path out = Scratch("attributes");
  ASSERT_EQ(Runner("gas " + Quoted(drawing) + " " + Quoted(out)), 0);
  const std::string sizing = Utf16File(out / "Bemessung_Gas.txt");
  EXPECT_NE(sizing.find("\r\n  1;1;7.00;10;12.6;10.00;10.00;1.13;2.53;10.00;70.00;"), std::string::npos) << sizing;
  EXPECT_NE(sizing.find(";10000.00\r\n"), std::string::npos) << sizing;  // the section starts at 100 mbar
  EXPECT_NE(sizing.find(";2300.00;ungünstigster\r\n"), std::string::npos) << sizing;
  // One section: its flow monitor protects the pipes behind it, and its proof is made.
  EXPECT_EQ(Count(sizing, "\r\n  GS;"), 1) << sizing;
  EXPECT_NE(Utf16File(out / "Bericht_Gas.txt").find("Nachweis der Wirksamkeit ist erbracht."), std::string::npos);
  // The main shut-off device by its section's DN 10 (above), as its 3/8" thread.
  const std::string bill = Utf16File(out / "Stueckliste_Gas.txt");
  for (const char* part : {"10.0 kW  / TAE\r\nBetriebsdruck 23.00 mbar", "Betriebsdruck 100.00/ 23.00 mbar",
                           "Hauptabsperreinrichtung DN 10\r\nBetriebsdruck 100.00 mbar\r\n3/8IG",
                           "Einstutzenzähler G4.0 DN 25\r\nBetriebsdruck 23.00 mbar"})
    EXPECT_NE(bill.find(part), std::string::npos) << part << "\n" << bill;
  // A second run on the saved drawing reads the values from the module's records.
  const fs::path again = Scratch("attributes-again");
  ASSERT_EQ(Runner("gas " + Quoted(out / "Attribute_Gas.dxf") + " " + Quoted(again)), 0);
  EXPECT_EQ(Utf16File(again / "Bemessung_Gas.txt"), sizing);

  const fs::path bad = made / "Falsch_Gas.dxf";
  ASSERT_EQ(jobtest::EditWithEzdxf(kFixtures / "gas_house.dxf", bad, network("abc")), "made");
  const fs::path refused = Scratch("attributes-refused");
  EXPECT_EQ(Runner("gas " + Quoted(bad) + " " + Quoted(refused)), 3);
  const std::string log = Utf16File(refused / "errlog.txt");
  EXPECT_NE(log.find("Attribut nicht übernommen:"), std::string::npos) << log;
  EXPECT_NE(log.find(" (GS_HAE): attribute DRUCK = \"abc\" refused (not a number)"), std::string::npos) << log;
}

// A liquid-gas house under TRF 2012 (procedure 4, its defaults: 1.973 kg/m³, 25.3988 kWh/m³, 500 Pa,
// the friction law of Zanke with k = 0.045 mm of the catalogue's steel pipe): the regulator house
// fed at 500 mbar, its house regulator set to 50 mbar, a 24 kW heater. By hand at pe = 5000 Pa and
// 15 °C: state factor (101325 + 5000) x 273.15 / (101325 x 288.15) = 0.994721, so rho = 1.96258
// kg/m³ and Hi = 25.2647 kWh/m³; V = 24 / 25.2647 = 0.94994 m³/h; DN 10 (di 12.6 mm, A =
// 1.24690e-4 m²): v = 2.1162 m/s; nu = 8.2e-6 x (288.15 / 293.15)^1.5 x 568.50 / 563.50 / rho =
// 4.1079e-6 m²/s, Re = 6491.1; 1 / sqrt(lambda) = -0.868 ln((ln Re)^1.2 / Re + 0.27 k / d): lambda =
// 0.039567; R = lambda / d x rho / 2 x v² = 13.80 Pa/m, over 7.0 m 96.60 Pa. The meter G2,5 (least
// size under TRF): 100 x rho / 0.784 x (V / 3.75)² + 30 = 46.06 Pa; the flow monitor (load flow
// 0.94493 x sqrt(rho / 0.784) / 0.7 = 2.136 m³/h: GS 2,5): (V / 2.5)² x 50 x 1.973 / 0.784 = 18.17
// Pa; apparatus 64.23 Pa, section 160.83 Pa. The gas is heavier than air (1.2929 x 273.15 / 288.15 =
// 1.22560 kg/m³): the 3 m rise costs (1.96258 - 1.22560) x 9.81 x 3 = 21.69 Pa, the balance 182.52 Pa
// within 500 Pa. The proof at the closing flow 2.5 x 1.45 x sqrt(0.784 / rho) = 2.2911 m³/h from the
// regulator's 5000 Pa: v = 5.1041 m/s, R = 68.994 Pa/m x 7.0 m = 482.96 Pa, meter 123.44 Pa, monitor
// 105.68 Pa: 712.09 Pa, residual 4287.91 Pa. The proof takes the stretch's loss without the height
// pressure (with it 712.09 + 21.69 = 733.78 Pa): documented in docs/gas.md as not on the safe side.
TEST(GasJob, LiquidGasHouseWithRegulatorAndFlowMonitorUnderTrf) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path made = Scratch("liquid-gas-work");
  fs::create_directories(made);
  const fs::path drawing = made / "Fluessiggas.dxf";
  ASSERT_EQ(jobtest::EditWithEzdxf(kFixtures / "gas_house.dxf", drawing, RegulatorHouse("500", "50", "24")), "made");
  const fs::path out = Scratch("liquid-gas");
  ASSERT_EQ(Runner("gas --set GAS_GASVERFAHREN=4 " + Quoted(drawing) + " " + Quoted(out)), 0);
  const std::string sizing = Utf16File(out / "Bemessung_Gas.txt");
  for (const char* part :
       {"\r\n  1;1;7.00;10;12.6;24.00;24.00;0.95;2.12;13.80;96.60;64.23;0.00;0.00;21.69;50000.00\r\n",
        "\r\n  1;7.00;160.83;182.52;5000.00;ungünstigster\r\n", "\r\n  GS;2.50;1.45;3.62;712.09;4287.91\r\n",
        "\r\n  Zähler;Gaszähler G2,5;46.06\r\n"})
    EXPECT_NE(sizing.find(part), std::string::npos) << part << "\n" << sizing;
  const std::string text = Utf16File(out / "Bericht_Gas.txt");
  for (const char* part :
       {"Bemessung nach TRF 2012", "Zulässiger Druckverlust: 500 Pa", "Höhenunterschied: 3.00 m    Höhendruck: 21.7 Pa",
        "Gaszähler: 46.1 Pa    Gasströmungswächter: 18.2 Pa", "Gesamtdruckverlust: 182.5 Pa",
        "Nachweis der Wirksamkeit ist erbracht."})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  // Where the values came from: the procedure from "--set", the gas data its defaults (the
  // calorific value and the viscosity fixed by TRF 2012), the load and the pressures the attributes.
  for (const char* part :
       {" - Berechnungsverfahren: Zeichnungsvariable GAS_GASVERFAHREN\r\n",
        " - Dichte: Vorgabe des Verfahrens TRF 2012\r\n", " - Heizwert: festgelegt durch TRF 2012\r\n",
        " - Eingestellter Druckverlust: Vorgabe des Verfahrens TRF 2012\r\n",
        " - Nennbelastungen der Verbraucher: 1 aus dem Attribut LEISTUNG\r\n",
        " - Versorgungsdruck: 1 aus dem Attribut DRUCK\r\n",
        " - Ausgangsdruck der Druckregler: 1 aus dem Attribut AUSGANGSDRUCK\r\n"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  // Behind the regulator everything works at 50 mbar, in front of it at 500.
  const std::string bill = Utf16File(out / "Stueckliste_Gas.txt");
  for (const char* part :
       {"Betriebsdruck 500.00/ 50.00 mbar", "Hauptabsperreinrichtung DN 10\r\nBetriebsdruck 500.00 mbar"})
    EXPECT_NE(bill.find(part), std::string::npos) << part << "\n" << bill;
  EXPECT_EQ(Utf16File(out / "errlog.txt").find("Fehler"), std::string::npos);
}

// A supply pressure and a regulator outlet given as the components' module records in a drawing the
// module has never saved (no gas settings, no attributes): the main shut-off device's record holds
// 10000 Pa, the regulator's 5000 Pa. The section starts at 100 mbar; the path ends at the outlet's
// 50 mbar; dpVerf = 100 - 50 - 10 = 40 mbar leaves no error (the technical data's 23 mbar would).
TEST(GasJob, PressureRecordsOfAFreshDrawingAreUsed) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path made = Scratch("records-work");
  fs::create_directories(made);
  const fs::path drawing = made / "Datensaetze.dxf";
  // The calculation record as the module writes it: the pressure in Pa in its 12th (main shut-off
  // device) or 10th (regulator) field.
  const std::string records =
      RegulatorHouse("", "", "") +
      "d.appids.new('VX_GAS_BT')\n"
      "head = [(1071, 7), (1071, 0), (1071, -1), (1000, ''), (1000, ''), (1070, 0), (1071, 0), (1000, ''), (1000, "
      "'')]\n"
      "for e in msp.query('INSERT'):\n"
      "    if e.dxf.name == 'GS_HAE':\n"
      "        e.set_xdata('VX_GAS_BT', head + [(1000, ''), (1000, ''), (1040, 10000.0), (1071, 0), (1000, '')])\n"
      "    if e.dxf.name == 'GS_DRUCKREGLER':\n"
      "        e.set_xdata('VX_GAS_BT', head + [(1040, 5000.0), (1071, 0), (1071, 0), (1040, 1000.0)])\n";
  ASSERT_EQ(jobtest::EditWithEzdxf(kFixtures / "gas_house.dxf", drawing, records), "made");
  const fs::path out = Scratch("records");
  ASSERT_EQ(Runner("gas " + Quoted(drawing) + " " + Quoted(out)), 0);
  const std::string sizing = Utf16File(out / "Bemessung_Gas.txt");
  EXPECT_NE(sizing.find(";10000.00\r\n"), std::string::npos) << sizing;
  EXPECT_NE(sizing.find(";5000.00;ungünstigster\r\n"), std::string::npos) << sizing;
  EXPECT_EQ(Utf16File(out / "errlog.txt").find("dpVerf"), std::string::npos);
  const std::string text = Utf16File(out / "Bericht_Gas.txt");
  for (const char* part : {" - Versorgungsdruck: 1 aus den Daten des Bauteils in der Zeichnung\r\n",
                           " - Ausgangsdruck der Druckregler: 1 aus den Daten des Bauteils in der Zeichnung\r\n",
                           " - Nennbelastungen der Verbraucher: 1 aus den technischen Daten (Gas.tec)\r\n"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

// The faulty houses: the report of each fault in errlog.txt and the run's status; the open end
// marked in the saved drawing at the pipe's free end (-450, 50, 6300).
TEST(GasJob, FaultsAreReported) {
  struct Case {
    const char* fault;
    int status;
    const char* report;
    int times;
  } cases[] = {
      {"open-end", 3, "Offenes Ende.", 1},
      {"loop", 3, "T-Stück: Unzulässige Bauteilanordnung:", 1},
      {"two-starts", 3, "Hauptabsperreinrichtung DN 25: Unzulässiges Endbauteil gefunden.", 1},
      {"no-flow-path", 3, "Gasherd mit Backofen 11 kW: Verbraucher ohne Strömungsweg:", 2},
      // Captured, but the inlet linked to nothing has no pressure: the calculation reports it.
      {"unlinked-inlet", 3, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const fs::path work = Scratch(std::string("faults-work-") + c.fault);
    fs::create_directories(work);
    const fs::path drawing = work / (std::string(c.fault) + ".dxf");
    ASSERT_EQ(
        std::system(("'" + std::string(FIXTUREGEN) + "' --gas-faults " + c.fault + " " + Quoted(drawing)).c_str()), 0);
    const fs::path out = Scratch(std::string("faults-") + c.fault);
    ASSERT_EQ(Runner("gas " + Quoted(drawing) + " " + Quoted(out)), c.status);
    const std::string log = Utf16File(out / "errlog.txt");
    int found = 0;
    for (size_t at = log.find(c.report); c.times > 0 && at != std::string::npos; at = log.find(c.report, at + 1))
      ++found;
    EXPECT_EQ(found, c.times) << log;
    const std::string listing = Utf16File(out / "Netzliste_Gas.txt");
    if (c.status == 3 && std::string(c.fault) != "unlinked-inlet") {
      EXPECT_NE(listing.find("Kein Netz erfasst."), std::string::npos) << listing;
    }
    if (std::string(c.fault) == "unlinked-inlet") {
      // The inlet linked to nothing starts an installation of its own; the outlet ends a flow path.
      EXPECT_NE(listing.find("Anlage 2: "), std::string::npos) << listing;
      EXPECT_NE(listing.find("Teilnetzende ["), std::string::npos) << listing;
      // 0 Pa at the inlet (20 mbar is the least under TRGI 2018): the limit and the results report it.
      EXPECT_NE(log.find("Teilnetzstart: Unterschreitung der Druckgrenze:"), std::string::npos) << log;
      EXPECT_NE(log.find("Unterschreitung des Mindestgeräteanschlussdrucks"), std::string::npos) << log;
    }
    // The open end's pipe by its handle and middle: (1850 - 450) / 2 = 700.
    if (std::string(c.fault) == "open-end") {
      EXPECT_NE(log.find("(Bauteil \"\")\r\nElement 7E bei 700, 50, 6300\r\n"), std::string::npos) << log;
    }
    if (std::string(c.fault) == "open-end" && HaveEzdxf()) {
      EXPECT_NE(Markers(out / drawing.filename()).find(" -450 50 6300\n"), std::string::npos);
    }
  }
}

// The generated building is one a user's drawing may be: calculated without any report, every
// output written. Each stair house its own installation; per storey a flat of four 4 kW heaters
// and the 24 kW boiler (40 kW), one flat more of the boiler alone on top: 2 storeys 2 x 40 + 24 =
// 104 kW at the house entry, within the 138 kW of a monitor there (16 m³/h by the TRGI 2018 table,
// 86 < 104 <= 138, closing at 16 x 1.45 = 23.2 m³/h); 4 storeys 184 kW, none there. The flats'
// monitors 6 m³/h (34 < 40 <= 51, 8.7 m³/h closing); a meter per flat.
TEST(GasJob, GeneratedBuildingIsCalculatedWithoutReports) {
  struct Case {
    const char* risers;
    const char* storeys;
    const char* entryLoad;
    bool houseMonitor;
    int meters;
    const char* lastInstallation;
  } cases[] = {{"1", "2", "104.00", true, 3, "Anlage 1"},
               {"1", "4", "184.00", false, 5, "Anlage 1"},
               {"3", "2", "104.00", true, 9, "Anlage 3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.risers) + " " + c.storeys);
    const std::string name = std::string(c.risers) + "-" + c.storeys;
    const fs::path work = Scratch("building-work-" + name);
    fs::create_directories(work);
    const fs::path drawing = work / "building.dxf";
    ASSERT_EQ(std::system(("'" + std::string(FIXTUREGEN) + "' --gas-building " + c.risers + " " + c.storeys + " 4 " +
                           Quoted(drawing) + " >/dev/null")
                              .c_str()),
              0);
    const fs::path out = Scratch("building-" + name);
    ASSERT_EQ(Runner("gas " + Quoted(drawing) + " " + Quoted(out)), 0);
    EXPECT_EQ(Utf16File(out / "errlog.txt"), "");
    const std::string sizing = Utf16File(out / "Bemessung_Gas.txt");
    const size_t first = sizing.find("\n  1;4;");
    ASSERT_NE(first, std::string::npos) << sizing;
    const std::string row = sizing.substr(first, sizing.find('\n', first + 1) - first);
    EXPECT_NE(row.find(std::string(";") + c.entryLoad + ";"), std::string::npos) << row;
    EXPECT_EQ(sizing.find("  GS;16.00;1.45;23.20;") != std::string::npos, c.houseMonitor) << sizing;
    EXPECT_NE(sizing.find("  GS;6.00;1.45;8.70;"), std::string::npos) << sizing;
    int meters = 0;
    for (size_t at = sizing.find("  Zähler;"); at != std::string::npos; at = sizing.find("  Zähler;", at + 1)) ++meters;
    EXPECT_EQ(meters, c.meters) << sizing;
    EXPECT_NE(sizing.find(std::string(c.lastInstallation) + "\r\n"), std::string::npos) << sizing;
    EXPECT_EQ(sizing.find("Anlage 4"), std::string::npos) << sizing;
    for (const char* file : {"Bericht_Gas.pdf", "Stueckliste_Gas.xlsx", "Stueckliste_Gas.d81", "building.dxf"})
      EXPECT_TRUE(fs::exists(out / file)) << file;
  }
}

// Each report on standard error names its element as errlog.txt does: the open end by its pipe's
// handle and middle ((1850 - 450) / 2 = 700, 50, 6300), the second main shut-off device by its
// handle, block and insertion point, each as an error of the run.
TEST(GasJob, ReportsOnStandardErrorNameTheirElement) {
  for (const char* fault : {"open-end", "two-starts"}) {
    SCOPED_TRACE(fault);
    const fs::path work = Scratch(std::string("stderr-work-") + fault);
    fs::create_directories(work);
    const fs::path drawing = work / (std::string(fault) + ".dxf");
    ASSERT_EQ(std::system(("'" + std::string(FIXTUREGEN) + "' --gas-faults " + fault + " " + Quoted(drawing)).c_str()),
              0);
    const fs::path out = Scratch(std::string("stderr-") + fault);
    const std::string errors = RunnerErrors("gas " + Quoted(drawing) + " " + Quoted(out));
    EXPECT_NE(errors.find("exit 3\n"), std::string::npos) << errors;
    const std::string log = Utf16File(out / "errlog.txt");
    // Every element line of errlog.txt stands on standard error behind an error's text.
    int named = 0;
    for (size_t at = log.find("\r\nElement "); at != std::string::npos; at = log.find("\r\nElement ", at + 1)) {
      const std::string element = log.substr(at + 2, log.find("\r\n", at + 2) - at - 2);
      EXPECT_NE(errors.find(" – " + element + "\n"), std::string::npos) << element << "\n" << errors;
      ++named;
    }
    EXPECT_GT(named, 0) << log;
    if (std::string(fault) == "open-end") {
      EXPECT_NE(errors.find("vxbatch: error: Offenes Ende"), std::string::npos) << errors;
      EXPECT_NE(errors.find(" – Element 7E bei 700, 50, 6300\n"), std::string::npos) << errors;
    } else {
      EXPECT_NE(errors.find("vxbatch: error: Hauptabsperreinrichtung DN 25: Unzulässiges Endbauteil gefunden"),
                std::string::npos)
          << errors;
      EXPECT_NE(errors.find(" (GS_HAE) bei "), std::string::npos) << errors;
    }
  }
}

// A drawing made from nothing with ezdxf, as a user draws it (no drawing type, no records): the
// blocks with nested connection points P1, P2, ..., a consumer load as the attribute LEISTUNG.
// `network` adds the elements (ins, line) behind the cellar's main shut-off device, flow monitor and
// meter (or alone without `cellar`); "made" when saved.
std::string FreshDrawing(const fs::path& to, const std::string& network, bool cellar = true) {
  const std::string script =
      "import sys, ezdxf\n"
      "P, S = 'EG__G__ROHRE_GAS', 'EG__G__SYMBOLE_GAS'\n"
      "d = ezdxf.new('R2010')\n"
      "d.header['\\$INSUNITS'] = 4\n"
      "for l in (P, S): d.layers.add(l)\n"
      "for n in ('P1', 'P2', 'P3'): d.blocks.new(n).add_circle((0, 0), 15)\n"
      "def comp(name, r, cons, att=None):\n"
      "    b = d.blocks.new(name)\n"
      "    b.add_circle((0, 0), r)\n"
      "    for i, (x, y) in enumerate(cons): b.add_blockref('P%d' % (i + 1), (x, y, 0))\n"
      "    if att: b.add_attdef(att, (0, 0), dxfattribs={'height': 50})\n"
      "comp('GS_HAE', 200, [(100, 0)], 'DRUCK')\n"
      "comp('GS_DRUCKREGLER', 100, [(-50, 0), (50, 0)], 'AUSGANGSDRUCK')\n"
      "comp('GS_GSW', 100, [(-50, 0), (50, 0)])\n"
      "comp('GS_ZAEHLER', 200, [(-100, 0), (100, 0)])\n"
      "comp('GS_T', 50, [(-50, 0), (0, 50), (50, 0)])\n"
      "comp('GS_KOMBITHERME', 400, [(0, -100)], 'LEISTUNG')\n"
      "comp('GS_HERD', 300, [(0, -100)], 'LEISTUNG')\n"
      "m = d.modelspace()\n"
      "def ins(name, at, load=None, rot=0, att=None):\n"
      "    r = m.add_blockref(name, at, dxfattribs={'layer': S, 'rotation': rot})\n"
      "    if load or att: r.add_auto_attribs(att or {'LEISTUNG': load})\n"
      "def line(a, b): m.add_line(a, b, dxfattribs={'layer': P})\n"
      "z = 300\n" +
      std::string(cellar ? "ins('GS_HAE', (0, 0, z)); line((100, 0, z), (600, 0, z)); ins('GS_GSW', (650, 0, z))\n"
                           "line((700, 0, z), (1700, 0, z)); ins('GS_ZAEHLER', (1800, 0, z))\n"
                         : "") +
      network + "d.saveas(sys.argv[1])\nprint('made', end='')\n";
  return Output("/usr/bin/python3 -c \"" + script + "\" " + Quoted(to) + " 2>&1");
}

// A flat one storey up: main shut-off device, 0.5 m, flow monitor, 1.0 m, meter in the cellar, a
// 3.0 m riser and 1.0 m to a tee; its run 4.0 m on to the 24 kW boiler (technical data), its
// branch 2.0 m to a cooker given 9 kW by attribute. The drawing says nothing of its type and has
// its heights in z, so the riser is the rise: section 1 +3.00 m, sections 2 and 3 flat (read as a
// riser scheme they were +1.00 and +4.00 m). By hand, natural gas of TRGI 2018 (0.784 kg/m³,
// 8.819 kWh/m³), pdyn = 0.784 / 2 x v², DN 15 di 16.1 mm, A = pi / 4 x 0.0161² = 2.0358e-4 m²:
// - section 2, 24 kW: V = 24 / 8.819 = 2.7214 m³/h, v = 7.5594e-4 / 2.0358e-4 = 3.713 m/s,
//   pdyn = 0.392 x 13.787 = 5.404 Pa, tee run 0.3 x 5.404 = 1.62 Pa;
// - section 3, 9 kW: V = 1.0205 m³/h, v = 1.3925 m/s, pdyn = 0.7601 Pa, branch 1.5 x 0.7601 =
//   1.14 Pa;
// - section 1, the largest load in full and half the rest: 24 + 0.5 x 9 = 28.5 kW, V = 3.2317 m³/h,
//   v = 8.977e-4 / 2.0358e-4 = 4.41 m/s;
// - the rise: TRGI's 4 Pa/m for natural gas, -4 x 3 = -12 Pa ((1.2257 - 0.784) x 9.81 x 3 would be
//   13.0 Pa);
// - the flow monitor for the load sum 33 kW: 33 / 8.819 = 3.74 m³/h, at most the 4 m³/h of a GS 4,
//   closing at 4 x 1.45 = 5.80 m³/h.
// The paths from the printed R (the table's grid), each section's length plus Lzus rounded to whole
// metres and its loss to whole Pa: section 1 6 m x 20 + meter 59.0 + monitor 45.0 = 224 Pa; section 2
// (4 + 0.12) m -> 4 x 14 = 56 Pa; section 3 (2 + 0.44) m -> 2 x 2.6 + 13.8 (gas socket) = 19 Pa.
// Path 1: 224 + 56 = 280 Pa, balance 280 - 12 = 268 Pa; path 2: 224 + 19 = 243 Pa, 231 Pa: path 1
// decides, within the 300 Pa.
TEST(GasJob, FlatOneStoreyUpFromAFreshDrawing) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path made = Scratch("flat-work");
  fs::create_directories(made);
  const fs::path drawing = made / "Wohnung_Gas.dxf";
  ASSERT_EQ(FreshDrawing(drawing,
                         "top = z + 3000\n"
                         "line((1900, 0, z), (1900, 0, top)); line((1900, 0, top), (1900, 1000, top))\n"
                         "ins('GS_T', (1900, 1050, top), rot=90)\n"
                         "line((1900, 1100, top), (1900, 5100, top)); ins('GS_KOMBITHERME', (1900, 5200, top))\n"
                         "line((1850, 1050, top), (-150, 1050, top)); ins('GS_HERD', (-150, 1150, top), '9')\n"),
            "made");
  const fs::path out = Scratch("flat");
  ASSERT_EQ(Runner("gas --set GAS_HERSTELLER_KATALOG=NORMGAS " + Quoted(drawing) + " " + Quoted(out)), 0);
  const std::string listing = Utf16File(out / "Netzliste_Gas.txt");
  for (const char* row :
       {"  Teilstrecke 1: Länge 5.50 m, Höhe +3.00 m\r\n", "  Teilstrecke 2: Länge 4.00 m, Höhe +0.00 m\r\n",
        "  Teilstrecke 3: Länge 2.00 m, Höhe +0.00 m\r\n",
        "  Strömungsweg 2: Länge 7.50 m, Teilstrecken 1, 3, Verbraucher 9.00 kW\r\n"})
    EXPECT_NE(listing.find(row), std::string::npos) << row << "\n" << listing;
  const std::string sizing = Utf16File(out / "Bemessung_Gas.txt");
  for (const char* row : {"\r\n  1;4;5.50;15;16.1;33.00;28.50;3.23;4.41;", ";-12.00;2300.00\r\n",
                          "\r\n  2;2;4.00;15;16.1;24.00;24.00;2.72;3.71;14.00;56.00;0.00;0.00;1.62;-0.00;",
                          "\r\n  3;2;2.00;15;16.1;9.00;9.00;1.02;1.39;2.60;5.20;13.77;0.00;1.14;-0.00;",
                          "\r\n  1;9.50;280.00;268.00;2300.00;ungünstigster\r\n",
                          "\r\n  2;7.50;243.00;231.00;2300.00\r\n", "\r\n  GS;4.00;1.45;5.80;"})
    EXPECT_NE(sizing.find(row), std::string::npos) << row << "\n" << sizing;
  if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
    const std::string pdf = Output("pdftotext -layout " + Quoted(out / "Bericht_Gas.pdf") + " -");
    for (const char* text : {"Höhenunterschied: 3.00 m", "Höhendruck: -12.0 Pa", "Gesamtdruckverlust: 268.0 Pa",
                             "1 aus dem Attribut LEISTUNG, 1 aus den technischen Daten"})
      EXPECT_NE(pdf.find(text), std::string::npos) << text << "\n" << pdf;
  }
  // The saved drawing keeps the type, so a second run reads the same heights.
  const fs::path again = Scratch("flat-again");
  ASSERT_EQ(Runner("gas " + Quoted(out / "Wohnung_Gas.dxf") + " " + Quoted(again)), 0);
  EXPECT_EQ(Utf16File(again / "Netzliste_Gas.txt"), listing);
  EXPECT_EQ(Markers(out / "Wohnung_Gas.dxf").rfind("errors 0\n", 0), 0u);
}

// One floor: the meter, 2.0 m to a first tee (branch 3.0 m north to an 18 kW boiler), its run 5.0 m
// to a second tee (branch 6.0 m north to a 12 kW boiler), its run 2.0 m to a 24 kW boiler. By hand
// (as above; DN 20 di 21.7 mm, A = 3.6984e-4 m²):
// - peaks: section 1 24 + 0.5 x (18 + 12) = 39 kW, V = 4.4222 m³/h, v = 3.32 m/s; section 2
//   24 + 0.5 x 12 = 30 kW;
// - tee losses: section 2 (30 kW peak, DN 20) V = 3.4017 m³/h, v = 2.5549 m/s, 0.3 x 2.5589 =
//   0.77 Pa; section 3 (12 kW, DN 20) v = 1.0220 m/s, 1.5 x 0.4094 = 0.61 Pa; section 4 (18 kW, DN 15)
//   v = 2.7849 m/s, 1.5 x 3.0402 = 4.56 Pa; section 5 (24 kW, DN 15) 0.3 x 5.404 = 1.62 Pa;
// - monitor for 54 kW: 6.12 m³/h, above a GS 6: GS 10, closing at 14.5 m³/h;
// - the 12 kW branch steps up to DN 20 for the monitor, not the budget: at 14.5 m³/h in DN 15
//   v = 19.78 m/s, pdyn = 153.4 Pa, the tee 1.5 x 153.4 = 230 Pa and 6 m x about 249 Pa/m (Blasius,
//   Re = 21 400: lambda = 0.0262) = 1495 Pa, against about 432 Pa in DN 20: 1293 Pa more than the
//   795 Pa its stretch keeps;
// - paths (lengths plus Lzus to whole metres x printed R): section 1 4 x 8 + 79.24 = 111 Pa; 2
//   (5 + 0.15) -> 5 x 5 = 25; 3 (6 + 0.61) -> 7 x 1 = 7; 4 (3 + 0.51) -> 4 x 9 = 36; 5 (2 + 0.12) ->
//   2 x 14 = 28. Path 1 (14.5 m) 111 + 25 + 7 = 143 Pa, path 2 111 + 36 = 147 Pa, path 3 111 + 25 +
//   28 = 164 Pa: the shorter path 3 loses most and decides, not the longest.
TEST(GasJob, TwoTeesTheDecisivePathIsTheOneThatLosesMost) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path made = Scratch("tees-work");
  fs::create_directories(made);
  const fs::path drawing = made / "Zwei_T_Gas.dxf";
  ASSERT_EQ(FreshDrawing(drawing,
                         "line((1900, 0, z), (3900, 0, z)); ins('GS_T', (3950, 0, z))\n"
                         "line((3950, 50, z), (3950, 3050, z)); ins('GS_KOMBITHERME', (3950, 3150, z), '18')\n"
                         "line((4000, 0, z), (9000, 0, z)); ins('GS_T', (9050, 0, z))\n"
                         "line((9050, 50, z), (9050, 6050, z)); ins('GS_KOMBITHERME', (9050, 6150, z), '12')\n"
                         "line((9100, 0, z), (11100, 0, z)); ins('GS_KOMBITHERME', (11100, 100, z), '24')\n"),
            "made");
  const fs::path out = Scratch("tees");
  ASSERT_EQ(Runner("gas --set GAS_HERSTELLER_KATALOG=NORMGAS " + Quoted(drawing) + " " + Quoted(out)), 0);
  const std::string sizing = Utf16File(out / "Bemessung_Gas.txt");
  for (const char* row : {"\r\n  1;4;3.50;20;21.7;54.00;39.00;4.42;3.32;",
                          "\r\n  2;3;5.00;20;21.7;36.00;30.00;3.40;2.55;5.00;25.00;0.00;0.00;0.77;",
                          "\r\n  3;2;6.00;20;21.7;12.00;12.00;1.36;1.02;1.00;6.00;0.00;0.00;0.61;",
                          "\r\n  4;2;3.00;15;16.1;18.00;18.00;2.04;2.78;9.00;27.00;0.00;0.00;4.56;",
                          "\r\n  5;2;2.00;15;16.1;24.00;24.00;2.72;3.71;14.00;28.00;0.00;0.00;1.62;",
                          "\r\n  1;14.50;143.00;143.00;2300.00\r\n", "\r\n  2;6.50;147.00;147.00;2300.00\r\n",
                          "\r\n  3;10.50;164.00;164.00;2300.00;ungünstigster\r\n", "\r\n  GS;10.00;1.45;14.50;"})
    EXPECT_NE(sizing.find(row), std::string::npos) << row << "\n" << sizing;
  EXPECT_EQ(Count(sizing, "ungünstigster"), 1) << sizing;
  if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
    const std::string pdf = Output("pdftotext -layout " + Quoted(out / "Bericht_Gas.pdf") + " -");
    EXPECT_NE(pdf.find("Druckbilanz des ungünstigsten Strömungswegs\nStrömungsweg: 3\n"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("Gesamtdruckverlust: 164.0 Pa"), std::string::npos) << pdf;
  }
}

// Liquid gas under TRF 2012 from a fresh drawing: the main shut-off device fed at 500 mbar (attribute
// DRUCK), 0.5 m, a house regulator to 50 mbar (attribute AUSGANGSDRUCK), 0.5 m, the flow monitor,
// 1.0 m, 3.0 m up and 2.0 m across to a 24 kW boiler. By hand, 1.973 kg/m³ and 25.3988 kWh/m³ at
// standard conditions, at 15 °C and 50 mbar rho = 1.973 x 273.15 / 288.15 x 1063.25 / 1013.25 =
// 1.9626 kg/m³, air 1.2929 x 273.15 / 288.15 = 1.2256 kg/m³; DN 10 di 12.6 mm, A = 1.2469e-4 m²:
// - V = 24 / 25.3988 = 0.9449 m³/h, at 50 mbar x 1.973 / 1.9626 = 0.9499 m³/h, v = 2.116 m/s;
// - the rise costs (1.9626 - 1.2256) x 9.81 x 3 = 21.69 Pa;
// - the path: 7.0 m x the printed 13.80 Pa/m = 96.60 Pa (the 0.5 m in front of the regulator
//   counted too) + monitor 18.17 Pa = 114.77 Pa, balance 136.46 Pa, within 500 Pa;
// - the proof from the regulator's 5000 Pa at the monitor's closing flow 2.5 x 1.45 = 3.625 m³/h of
//   natural gas, for liquid gas x sqrt(0.784 / 1.9626) = 2.291 m³/h: v = 5.104 m/s, pdyn = 25.56 Pa,
//   Re = 5.104 x 0.0126 / 4.1e-6 = 15 690, lambda (Colebrook, k = 0.05 mm) 0.0338, R = 68.5 Pa/m
//   over 7.0 m = 479 Pa, the monitor 18.17 x (2.291 / 0.9499)² = 106 Pa: about 585 Pa.
TEST(GasJob, LiquidGasHouseRegulatorFromAFreshDrawing) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not made";
  const fs::path made = Scratch("lpg-work");
  fs::create_directories(made);
  const fs::path drawing = made / "Fluessiggas.dxf";
  ASSERT_EQ(
      FreshDrawing(drawing,
                   "ins('GS_HAE', (0, 0, z), att={'DRUCK': '500'}); line((100, 0, z), (600, 0, z))\n"
                   "ins('GS_DRUCKREGLER', (650, 0, z), att={'AUSGANGSDRUCK': '50'})\n"
                   "line((700, 0, z), (1200, 0, z)); ins('GS_GSW', (1250, 0, z)); line((1300, 0, z), (2300, 0, z))\n"
                   "line((2300, 0, z), (2300, 0, z + 3000)); line((2300, 0, z + 3000), (2300, 2000, z + 3000))\n"
                   "ins('GS_KOMBITHERME', (2300, 2100, z + 3000), '24')\n",
                   false),
      "made");
  const fs::path out = Scratch("lpg");
  ASSERT_EQ(Runner("gas --set GAS_GASVERFAHREN=4 --set GAS_HERSTELLER_KATALOG=NORMGAS " + Quoted(drawing) + " " +
                   Quoted(out)),
            0);
  EXPECT_NE(Utf16File(out / "Netzliste_Gas.txt").find("  Teilstrecke 1: Länge 7.00 m, Höhe +3.00 m\r\n"),
            std::string::npos);
  const std::string sizing = Utf16File(out / "Bemessung_Gas.txt");
  for (const char* row : {"\r\n  1;1;7.00;10;12.6;24.00;24.00;0.95;2.12;13.80;96.60;18.17;0.00;0.00;21.69;",
                          "\r\n  1;7.00;114.77;136.46;5000.00;ungünstigster\r\n", "\r\n  GS;2.50;1.45;3.62;"})
    EXPECT_NE(sizing.find(row), std::string::npos) << row << "\n" << sizing;
  const size_t proof = sizing.find("\r\n  GS;2.50;1.45;3.62;");
  ASSERT_NE(proof, std::string::npos);
  const double dp = std::atof(sizing.c_str() + proof + 22);
  EXPECT_NEAR(dp, 585.0, 12.0) << sizing;
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) return;
  const std::string pdf = Output("pdftotext -layout " + Quoted(out / "Bericht_Gas.pdf") + " - 2>&1");
  for (const char* text :
       {"Versorgungsdruck: 1 aus dem Attribut DRUCK", "Ausgangsdruck der Druckregler: 1 aus dem Attribut AUSGANGSDRUCK",
        "Höhendruck: 21.7 Pa", "Gesamtdruckverlust: 136.5 Pa"})
    EXPECT_NE(pdf.find(text), std::string::npos) << text << "\n" << pdf;
}

// Drawings the runner refuses, with a message naming the reason and nothing written.
TEST(GasJob, RefusedDrawings) {
  const fs::path out = Scratch("refused");
  std::string errors = RunnerErrors("gas " + Quoted(kFixtures / "riser_hotel.dxf") + " " + Quoted(out));
  EXPECT_NE(errors.find("riser_hotel.dxf: no gas network in the drawing"), std::string::npos) << errors;
  EXPECT_NE(errors.find("exit 1\n"), std::string::npos) << errors;
  const fs::path work = Scratch("refused-work");
  fs::create_directories(work);
  std::ofstream(work / "plan.dwg", std::ios::binary) << "AC1027";
  errors = RunnerErrors("gas " + Quoted(work / "plan.dwg") + " " + Quoted(out));
  EXPECT_NE(errors.find("DWG is not read"), std::string::npos) << errors;
  EXPECT_EQ(Runner("gas " + Quoted(kFixtures / "gas_house.dxf") + " " + Quoted(kFixtures)), 1);
  EXPECT_EQ(Runner("gas " + Quoted(kFixtures / "gas_house.dxf")), 2);
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
