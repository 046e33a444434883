// The main job's bill of material of the captured house network, read by unzip as a spreadsheet
// reader would, and the data version its calculation start left in the saved drawing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "afx/encoding.h"
#include "arx/arx.h"
#include "cadcommon/VexaroVars.h"

namespace {

const std::string kOut = VXBATCH_EXAMPLE_OUT;

std::string Output(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
  return out;
}

}  // namespace

// The workbook holds the sheet "Stückliste" with the header row and the lines of the house: the
// generic lines of the DN 12 consumers ("ZZ01" + DN in six digits) and of the water heater ("ZZ02"
// with the DN of its connection 0, the cold feed at (2050, 1600): pipe 86, sized to DN 12).
TEST(ExampleBill, WorkbookHoldsTheNetworkBill) {
  if (std::system("command -v unzip >/dev/null 2>&1") != 0) GTEST_SKIP() << "unzip is not installed";
  const std::string file = kOut + "/Stueckliste_Trinkwasser.xlsx";
  ASSERT_TRUE(std::filesystem::exists(file));
  const std::string q = "'" + file + "'";
  EXPECT_EQ(std::system(("unzip -tq " + q + " >/dev/null").c_str()), 0);
  const std::string workbook = Output("unzip -p " + q + " xl/workbook.xml");
  EXPECT_NE(workbook.find("name=\"St\xC3\xBC"
                          "ckliste\""),
            std::string::npos)
      << workbook;
  const std::string strings = Output("unzip -p " + q + " xl/sharedStrings.xml");
  for (const char* text :
       {"Pos", "Menge", "Einheit", "Artikelnummer", "Bezeichnung", "Schl\xC3\xBCssel", "ZZ01000012", "ZZ02000012"})
    EXPECT_NE(strings.find(text), std::string::npos) << text;
  const std::string sheet = Output("unzip -p " + q + " xl/worksheets/sheet1.xml");
  EXPECT_NE(sheet.find("<row r=\"2\""), std::string::npos);
}

// The calculation start stored the drawing's data version.
TEST(ExampleBill, SavedDrawingHoldsTheDataVersion) {
  AcDbDatabase db(false);
  const std::wstring file = afx::NarrowToWide(kOut + "/Haus_Trinkwasser.dxf");
  ASSERT_EQ(db.dxfIn(file.c_str()), Acad::eOk);
  VEXAROVARS vars(&db);
  double version = 0.0;
  EXPECT_NE(vars.get(L"VERSION_1988", version, VST_ANY), 0);
  EXPECT_DOUBLE_EQ(version, 17.0);
}

// Read by openpyxl: the bill is of the sized network. Every pipe of the drawing is in it once, the
// circulation's included (39.45 m in all: 12.25 + 8.65 + 9.30 + 5.45 + 3.75 + 0.05 m on the six
// pipe layers), the main from the house connection with its sized DN 20 (22 x 1, 0.65 m), and no
// quantity with more than two decimals.
TEST(ExampleBill, WorkbookHoldsTheSizedPipesWithTheCirculation) {
  if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-openpyxl is not installed";
  const std::string rows = Output(
      "/usr/bin/python3 -c \"import openpyxl,sys\n"
      "for r in openpyxl.load_workbook(sys.argv[1]).active.iter_rows(min_row=2, values_only=True):\n"
      "  print(repr(r[1]) + '|' + str(r[2]) + '|' + str(r[5]).replace(chr(10), ' ') + '|' + str(r[6]))\" '" +
      kOut + "/Stueckliste_Trinkwasser.xlsx'");
  double metres = 0.0;
  bool main = false;
  std::istringstream in(rows);
  for (std::string line; std::getline(in, line);) {
    const std::string quantity = line.substr(0, line.find('|'));
    const size_t dot = quantity.find('.');
    if (dot != std::string::npos) {
      EXPECT_LE(quantity.size() - dot - 1, 2u) << line;
    }
    if (line.find("|m|") != std::string::npos) metres += std::stod(quantity);
    main = main || line == "0.65|m|Cu-Rohr 22 x 1|DN 20";
  }
  EXPECT_NEAR(metres, 39.45, 1e-9) << rows;
  EXPECT_TRUE(main) << rows;
}

// The module's own export of the house's bill, each file read back by a reader of its own: the
// pipes' 39.45 m (worked out per pipe layer above) and the five consumers (two WCs, shower, wash
// basin, kitchen sink); the neutral material of the house has no catalogue article, so UGS holds its
// header and the one article of the valve catalogue, the circulation's balancing valve "STRV-15".
TEST(ExampleBill, ModuleExportsOfTheBill) {
  if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-openpyxl is not installed";
  const std::string text = Output("iconv -f UTF-16 -t UTF-8 '" + kOut + "/Stueckliste.txt'");
  for (const char* part : {"Rohrleitungen", "Verbraucher",
                           "K\xC3\xBC"
                           "chensp\xC3\xBC"
                           "le",
                           "MV-Rohr"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;

  const std::string sheet = Output(
      "/usr/bin/python3 -c \"import openpyxl,sys\n"
      "rows = list(openpyxl.load_workbook(sys.argv[1]).active.iter_rows(min_row=2, values_only=True))\n"
      "names = ('WC mit', 'Dusche', 'Waschtisch', 'K\\u00fcchensp')\n"
      "print(round(sum(r[1] for r in rows if r[2] == 'm'), 2), sum(1 for r in rows if str(r[3]).startswith(names)))\" "
      "'" +
      kOut + "/Stueckliste.xlsx'");
  EXPECT_EQ(sheet, "39.45 5\n");

  const std::string asd = Output(
      "/usr/bin/python3 -c \"import sys\n"
      "t = open(sys.argv[1], encoding='utf-8-sig').read()\n"
      "titles = [l[5:] for l in t.splitlines() if l.startswith('Name:')]\n"
      "part = t.split('Name:Verbraucher und Zubeh\\u00f6r')[1].split('[ENDE_POSITIONEN]')[0]\n"
      "metres = sum(float(l.split(':')[1]) for l in t.splitlines() if l.endswith(':m'))\n"
      "print('/'.join(titles[2:]), part.count(':Stck'), round(metres, 6))\" '" +
      kOut + "/Stueckliste.asd'");
  EXPECT_EQ(asd,
            "Rohrleitungen und Zubeh\xC3\xB6r/Formteile und Zubeh\xC3\xB6r/Trinkwassererw\xC3\xA4rmer/"
            "Armaturen und Einbauteile/Verbraucher und Zubeh\xC3\xB6r/Sonstiges 5 39.45\n");

  // GAEB: the last record is 99; UGS: the header line only.
  EXPECT_EQ(Output("tail -n 1 '" + kOut + "/Stueckliste.d81' | cut -c1-2"), "99\n");
  EXPECT_EQ(Output("grep -c '^V ' '" + kOut + "/Stueckliste.ugs'"), "1\n");
  EXPECT_EQ(Output("grep -c '^A ' '" + kOut + "/Stueckliste.ugs'"), "1\n");
  EXPECT_EQ(Output("grep '^A ' '" + kOut + "/Stueckliste.ugs' | cut -c3-9"), "STRVSTR\n");
}

// The printed report ends with the bill: the five consumers, and the pipe lengths, each to one
// decimal, adding up to the 39.45 m of the house within their rounding (a line of its own counts,
// not the pump's "Förderhöhe ... m").
TEST(ExampleBill, ReportPrintsTheBill) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
  const std::string text = Output("pdftotext -layout '" + kOut + "/Bericht_Trinkwasser.pdf' -");
  // The bill's pages begin with its heading.
  const size_t heading = text.find(
      "\fSt\xC3\xBC"
      "ckliste\n");
  ASSERT_NE(heading, std::string::npos) << text;
  const size_t bill = text.find("Rohrleitungen\n", heading);
  ASSERT_NE(bill, std::string::npos) << text;
  const size_t consumers = text.find("\nVerbraucher\n", bill);
  const size_t other = text.find("\nSonstiges\n", bill);
  ASSERT_NE(consumers, std::string::npos);
  ASSERT_NE(other, std::string::npos);
  int pieces = 0;
  for (size_t at = text.find(" Stck ", consumers); at < other; at = text.find(" Stck ", at + 1)) ++pieces;
  EXPECT_EQ(pieces, 5);
  double metres = 0.0;
  int pipes = 0;
  std::istringstream in(text.substr(bill, consumers - bill));
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string pos, quantity, unit;
    if (words >> pos >> quantity >> unit && unit == "m" && pos.find_first_not_of("0123456789") == std::string::npos) {
      metres += std::stod(quantity);
      ++pipes;
    }
  }
  EXPECT_EQ(pipes, 4);
  EXPECT_NEAR(metres, 39.45, 4 * 0.05 + 1e-9);
}
