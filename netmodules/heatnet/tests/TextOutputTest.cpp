// The module's text-output run through the command entry: the two-circuit drawing captured,
// calculated to state 2 and exported as text, the network and pool discarded after; a drawing
// without network leaves nothing behind.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <netframework/vxReportUtil.h>

#include "ShellOutput.h"
#include "HzEntryFixture.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzCapture.h"
#include "netmodel/CHzRodevuze.h"

namespace {

class HzTextOutputTest : public HzEntryFixture {
 protected:
  void TearDown() override {
    SetHzNetwork(nullptr);
    RenewModuleComponentPool();
    HzEntryFixture::TearDown();
    std::error_code ignored;
    if (!copyFolder.empty()) std::filesystem::remove_all(copyFolder, ignored);
  }
  // The fixture copied into a folder of the test's own: the export is written beside it.
  std::filesystem::path openCopy(const char* name) {
    const std::filesystem::path folder = ownTempFolder("heatnet-textout");
    const std::filesystem::path copy = folder / name;
    std::filesystem::copy_file(std::filesystem::path(std::string(VX_FIXTURES_DIR)) / name, copy);
    EXPECT_TRUE(HostBridgeInterface::deleteDb(L"fixture"));
    EXPECT_TRUE(HostBridgeInterface::openDwg(L"fixture", AfxWindowsPath(copy.string())));
    cad = CadInterface::Get();
    copyFolder = folder;
    return folder;
  }
  std::filesystem::path copyFolder;
};

}  // namespace

// The boiler carries its design temperatures (70/55), so the design run asks nothing. The
// calculation reaches state 2 and the text export for the prefix "HZ" is written beside the
// drawing; then network and pool are gone and the state is 0; a second run goes the same way.
// python3 reads the file (UTF-16) against the hand values of the two-circuit drawing
// (HeatingJob.CalculatedByTheModuleObjectAgainstHandValues): water 70/55 °C, ρ 977.76 and
// (988.03 + 983.20)/2 = 985.615 kg/m³ from "Wasser.mdd"; 2 flow paths, 7 sections; the mains DN 15
// at 151.94 kg/h and 1800 + 850 = 2650 W, the circuits DN 12 at 48.73 and 103.20 kg/h. The drawing
// preselects no valves, so both radiators take the catalogue's default thermostatic body and
// return fitting (none is "ohne THKV"/"ohne RLV"), DN 15 as the smallest size of at least the
// circuits' DN 12. The worst path's sections need 187 + 43 + 237 + 298 + 92 = 856.4 Pa; its
// radiator's body reaches the least-loss kv 0.1055 × √(100 × 0.97776) = 1.044 by no setting, so it
// stays fully open (kv 0.5) with the open fitting (kv 1.5): series kv 0.5 × 1.5 / √(0.25 + 2.25)
// = 0.4743, loss (0.10555 / 0.4743)² × 97776 = 4841 Pa with Q = 103.20 / 977.76 m³/h; the worst
// path 856.4 + 4841 = 5698 Pa, which the other path needs too; the pump 151.94 / 977.76 = 0.155
// m³/h at 5698 / (977.76 × 9.81) = 0.59 m. The bill closes the export: the multilayer and copper
// metres (9.95 m and 4.60 m, to the centimetre), pump, tee, the two return fittings, the two bodies,
// the two radiators and the boiler.
TEST_F(HzTextOutputTest, DrawingCapturedCalculatedAndExported) {
  const std::filesystem::path folder = openCopy("heating_two_circuits.dxf");
  initialise();
  EXPECT_EQ(start(L"_UNITTEST_TEXTOUT_HT", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(configuration().netState, 0);
  EXPECT_EQ(GetHzNetwork(), nullptr);
  EXPECT_EQ(ModuleComponentPool(), nullptr);
  EXPECT_EQ(start(L"_UNITTEST_TEXTOUT_HT", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u);
  int exports = 0;
  for (const CString& line : log)
    if (line.Find(L"Textdatei-Export: ") >= 0 && line.Find(L"heating_two_circuits_HZ_") >= 0) ++exports;
  EXPECT_EQ(exports, 2);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files.push_back(entry.path().filename().string());
  ASSERT_EQ(files.size(), 2u);
  const std::filesystem::path text = folder / (files[0] == "heating_two_circuits.dxf" ? files[1] : files[0]);
  EXPECT_EQ(text.filename().string().rfind("heating_two_circuits_HZ_", 0), 0u) << text.string();
  EXPECT_EQ(text.extension().string(), ".txt");
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, re\n"
      "t = open(sys.argv[1], 'rb').read().decode('utf-16')\n"
      "def field(label): return re.search(label + r'[^:]*: *(\\S+)', t).group(1)\n"
      "print(re.search(r'Temperatur \\[.C\\] +(\\S+) +(\\S+)', t).groups())\n"
      "print(re.search(r'Dichte \\[kg/m.\\] +(\\S+) +(\\S+)', t).groups())\n"
      "print(field('Anzahl Fließwege'), field('Anzahl Teilstrecken'), field('Maximaler Druckverlust'))\n"
      "paths, sections, pumps = t.split('Fließwege\\r\\n')[1], t.split('Teilstrecken\\r\\n')[-1], "
      "t.split('Umwälzpumpen')[-1].split('Stückliste')[0]\n"
      "print(sorted((r[1], r[-1]) for r in (l.split() for l in paths.splitlines()) if len(r) == 9 and "
      "r[0].isdigit()))\n"
      "print([(r[0], r[1], r[2], r[4]) for r in (l.split() for l in sections.splitlines()) if len(r) >= 12 and "
      "r[0].isdigit()])\n"
      "print([r for r in (l.split() for l in pumps.splitlines()) if len(r) == 4 and r[0].isdigit()])\n"
      "print(t.count('ohne THKV'), t.count('ohne RLV'))\n"
      "bill = t.split('Stückliste')[-1]\n"
      "print([r[:3] for r in (l.split() for l in bill.splitlines()) if len(r) >= 4 and r[0].isdigit()])\n"
      "\" '" +
      text.string() + "' 2>&1");
  EXPECT_EQ(
      facts,
      "('70.0', '55.0')\n"
      "('977.8', '985.6')\n"
      "2 7 5698\n"
      "[('1800', '5698'), ('850', '5698')]\n"
      "[('1', '2650', '152', '15'), ('2', '2650', '152', '15'), ('3', '850', '49', '12'), ('4', '850', '49', '12'), "
      "('5', '2650', '152', '15'), ('6', '1800', '103', '12'), ('7', '1800', '103', '12')]\n"
      "[['1', '0.155', '0.59', '70.0']]\n"
      "0 0\n"
      "[['1', '9.95', 'm'], ['2', '4.60', 'm'], ['3', '1', 'Stck'], ['4', '1', 'Stck'], ['5', '2', 'Stck'], ['6', '2', "
      "'Stck'], ['7', '2', 'Stck'], ['8', '1', 'Stck']]\n");
}

// A drawing without heating network: the capture fails, nothing is calculated or written and the
// network is discarded.
TEST_F(HzTextOutputTest, DrawingWithoutNetworkLeavesNothing) {
  ASSERT_TRUE(HostBridgeInterface::deleteDb(L"fixture"));
  initialise();
  driver.Answer(IDOK);
  EXPECT_EQ(start(L"_UNITTEST_TEXTOUT_CO", nullptr), 1);
  EXPECT_EQ(GetHzNetwork(), nullptr);
  EXPECT_EQ(configuration().netState, 0);
}
