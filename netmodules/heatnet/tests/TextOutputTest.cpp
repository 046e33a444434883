// The module's text-output run through the command entry: the two-circuit drawing captured,
// calculated to state 2 and exported as text, the network and pool discarded after; a drawing
// without network leaves nothing behind.
#include <filesystem>
#include <string>

#include <netframework/vxReportUtil.h>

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
  }
  // The fixture copied into a folder of the test's own: the export is written beside it.
  std::filesystem::path openCopy(const char* name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "heatnet-textout";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path copy = folder / name;
    std::filesystem::copy_file(std::filesystem::path(std::string(VX_FIXTURES_DIR)) / name, copy);
    EXPECT_TRUE(HostBridgeInterface::deleteDb(L"fixture"));
    EXPECT_TRUE(HostBridgeInterface::openDwg(L"fixture", AfxWindowsPath(copy.string())));
    cad = CadInterface::Get();
    return folder;
  }
};

}  // namespace

// The boiler carries its design temperatures (70/55), so the design run asks nothing. The
// calculation reaches state 2 and the text export for the prefix "HZ" is asked for: the module has
// no print themes of its own yet, so the export says it wrote nothing and leaves no file. Then
// network and pool are gone and the state is 0; a second run goes the same way.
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
    if (line.Find(L"Textdatei-Export: keine Ausgabe") >= 0) ++exports;
  EXPECT_EQ(exports, 2);
  EXPECT_TRUE(logHas(L"heating_two_circuits_HZ_"));
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename().string(), "heating_two_circuits.dxf");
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
