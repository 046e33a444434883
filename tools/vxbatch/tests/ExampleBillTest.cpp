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
// circulation's included (39.85 m in all: 12.25 + 8.65 + 9.70 + 5.45 + 3.75 + 0.05 m on the six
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
  EXPECT_NEAR(metres, 39.85, 1e-9) << rows;
  EXPECT_TRUE(main) << rows;
}
