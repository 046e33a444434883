// The collection step of the drainage capture in the real host.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <afx/ui/driver.h>

#include "DrainHostFixture.h"
#include "drainnet/AwCapture.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/TypeCodes.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"

namespace {

using DrainCaptureInHost = DrainHostFixture;

// The capture makes the module's network; afterwards there is one again only if there was before.
struct CapturePoolScope {
  const bool hadNetwork = GetNetContainer() != nullptr;
  ~CapturePoolScope() {
    if (hadNetwork) {
      RenewAwNetwork();
    } else {
      DeleteAwNetwork();
      RenewModuleComponentPool();
    }
  }
};

// The network calculation counted: the section loads, and one more call each time.
struct CountedCalculation : AwCalculationStep {
  bool calculate() override {
    ++calls;
    return CalculateAwSectionLoads();
  }
  int calls = 0;
};
struct CalculationStepScope {
  CountedCalculation counted;
  AwCalculationStepScope scope{counted};
};

// The module started (as a command does) on the drainage house of the fixtures; shut down after.
class DrainHouseInHost : public DrainHostFixture {
 protected:
  void SetUp() override {
    ShutdownModule();
    DrainHostFixture::SetUp();
    if (HasFatalFailure()) return;
    auto module = ::GetModuleHandle(L"drainnet_100x32.dll");
    ASSERT_NE(module, nullptr);
    auto start = reinterpret_cast<int (*)(const wchar_t*)>(::GetProcAddress(module, "startCommand"));
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(start(L"12056HILFE"), 1);
    const char* root = std::getenv("VX_INSTALL_ROOT");
    ASSERT_NE(root, nullptr);
    // A copy, so that what the commands write beside the drawing goes to the test's folder.
    const std::string copy = tempFile("drainage_house.dxf");
    std::filesystem::copy_file(std::string(root) + "/../tests/fixtures/drainage_house.dxf", copy);
    ASSERT_TRUE(HostBridgeInterface::deleteDb(L"fixture"));
    ASSERT_TRUE(HostBridgeInterface::openDwg(L"fixture", AfxWindowsPath(copy)));
    config = GetAwConfig();
    ASSERT_NE(config, nullptr);
    config->takeAll = 1;
    config->drawingType = cad->getDrawingType();
  }
  void TearDown() override {
    ShutdownModule();
    DrainHostFixture::TearDown();
  }
  C12056Config* config = nullptr;
};

// The section of the network that holds the house connection.
const vxNetTeilstrecke* HouseSection() {
  const vxNetContainer* net = GetNetContainer();
  for (INT_PTR i = 0; net && i < net->getTeilstrecken().GetSize(); ++i)
    if (net->getTeilstrecken()[i]->findBauteilByType(AW_HAUSANSCHLUSS)) return net->getTeilstrecken()[i];
  return nullptr;
}

}  // namespace

// A drawing with nothing on the drainage layers: one error naming the layers, no pool content,
// the network not captured. The search radius is the drawing's, 1.0 while unset.
TEST_F(DrainCaptureInHost, NothingOnTheLayers) {
  AwConfigScope settings;
  CurrentReportsScope reports;
  CapturePoolScope pool;
  settings.config.netState = 1;
  EXPECT_FALSE(CollectNetworkComponents());
  EXPECT_EQ(reports.reports.GetSize(), 1);
  EXPECT_EQ(reports.count(L"Keine Objekte auf angegebenen Layern."), 1);
  EXPECT_EQ(settings.config.netState, 0);
  ASSERT_NE(ModuleComponentPool(), nullptr);
  EXPECT_EQ(ModuleComponentPool()->getCount(), 0);

  EXPECT_EQ(GetSuchradius(), 1.0);
  ASSERT_NE(cad->storeDoubleVariable(CADWrapper::MODULE_ABWASSER, L"AW_SUCHRADIUS", 2.5, 0), 0);
  EXPECT_EQ(GetSuchradius(), 2.5);
}

// The drainage house of the fixtures before a calculation: captured and calculated at once
// (without a question, the data version raised to 17.0); captured again only when the user says that
// components were added or removed, or when the drawing type changed; calculated again only
// while the network is captured but not calculated. 25 sections: each flat's 11, the house section
// and the stack's two (its foot and its 3.0 m to the first floor). At the house section both flats:
// ΣDU 2 · 5.5 = 11.0, Qww 0.5 · √11 = 1.658 l/s.
TEST_F(DrainHouseInHost, PrepareNetworkForCalculation) {
  CalculationStepScope step;
  CScriptedDriver driver;
  CUserInteractionDriverScope answers(driver);

  ASSERT_TRUE(cad->storeDoubleVariable(CADWrapper::MODULE_ABWASSER, L"VERSION_12056", 16.0, 0));
  ASSERT_TRUE(PrepareNetworkForCalculation());
  EXPECT_EQ(config->netState, 2);
  EXPECT_EQ(step.counted.calls, 1);
  EXPECT_TRUE(driver.Messages().empty());
  double version = 0.0;
  ASSERT_TRUE(cad->getDoubleVariable(CADWrapper::MODULE_ABWASSER, L"VERSION_12056", version, 0));
  EXPECT_EQ(version, 17.0);
  ASSERT_EQ(GetNetContainer()->getTeilstrecken().GetSize(), 25);
  const vxNetTeilstrecke* house = HouseSection();
  ASSERT_NE(house, nullptr);
  EXPECT_NEAR(house->getTsDaten().du, 11.0, 1e-5);
  EXPECT_NEAR(house->getTsDaten().qww, 1.658, 0.0005);
  EXPECT_EQ(house->getTsDaten().wcs, 2);
  EXPECT_EQ(house->getTsDaten().kitchenSinks, 2);

  // Calculated, nothing added: kept as it is.
  const vxNetContainer* captured = GetNetContainer();
  driver.Answer(IDNO, L"Wurden Bauteile im Rodevuze hinzugefügt oder entfernt?");
  ASSERT_TRUE(PrepareNetworkForCalculation());
  EXPECT_EQ(step.counted.calls, 1);
  EXPECT_EQ(GetNetContainer(), captured);
  // Captured, not calculated: calculated without a new capture.
  config->netState = 1;
  driver.Answer(IDNO, L"Wurden Bauteile");
  ASSERT_TRUE(PrepareNetworkForCalculation());
  EXPECT_EQ(step.counted.calls, 2);
  EXPECT_EQ(config->netState, 2);
  EXPECT_EQ(HouseSection(), house);
  // The installation's additional material, kept at the house connection, comes back with the
  // new capture below (it had been lost: the capture never read it back).
  ASSERT_GT(GetNetContainer()->getAnlagenArray().GetSize(), 0);
  {
    vxNetAnlage* installation = GetNetContainer()->getAnlagenArray()[0];
    AnlagenZubehoer& group = installation->getZusatzmaterial().findOrAdd(L"AWMAKER", L"Hersteller A");
    group.articles.push_back(std::make_unique<AnlagenZubehoerArtikel>());
    group.articles.back()->quantity = 2.5f;
    group.articles.back()->articleKey = L"AW-100";
    ASSERT_TRUE(installation->saveZusatzmaterial());
  }

  // Components added: captured and calculated anew.
  driver.Answer(IDYES, L"Wurden Bauteile");
  ASSERT_TRUE(PrepareNetworkForCalculation());
  EXPECT_EQ(step.counted.calls, 3);
  ASSERT_NE(HouseSection(), nullptr);
  EXPECT_NEAR(HouseSection()->getTsDaten().du, 11.0, 1e-5);
  ASSERT_GT(GetNetContainer()->getAnlagenArray().GetSize(), 0);
  {
    const AnlagenZubehoerListe& kept = GetNetContainer()->getAnlagenArray()[0]->getZusatzmaterial();
    ASSERT_EQ(kept.GetSize(), 1);
    EXPECT_EQ(kept.GetAt(0)->catalogueKey, L"AWMAKER");
    ASSERT_EQ(kept.GetAt(0)->articles.size(), 1u);
    EXPECT_EQ(kept.GetAt(0)->articles[0]->articleKey, L"AW-100");
    EXPECT_EQ(kept.GetAt(0)->articles[0]->quantity, 2.5f);
  }
  // Another drawing type: captured anew without a question.
  config->drawingType = cad->getDrawingType() == 1 ? 0 : 1;
  ASSERT_TRUE(PrepareNetworkForCalculation());
  EXPECT_EQ(step.counted.calls, 4);
  EXPECT_EQ(config->drawingType, cad->getDrawingType());
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(driver.Messages().size(), 3u);
}

// The offer to capture: nothing while a network is captured; "Nein" leaves it, "Ja" captures (and
// with the calculate flag calculates). The text export run leaves no network behind.
TEST_F(DrainHouseInHost, OfferCaptureAndTextOutput) {
  CalculationStepScope step;
  CScriptedDriver driver;
  CUserInteractionDriverScope answers(driver);

  const wchar_t* offer = L"Das Netz ist noch nicht erfasst.\nSoll es jetzt erfasst werden?";
  driver.Answer(IDNO, offer);
  OfferNetworkCapture(nullptr, false);
  EXPECT_EQ(config->netState, 0);
  driver.Answer(IDYES, offer);
  OfferNetworkCapture(nullptr, false);
  EXPECT_EQ(config->netState, 1);
  EXPECT_EQ(step.counted.calls, 0);
  OfferNetworkCapture(nullptr, true);  // captured: nothing asked
  EXPECT_EQ(config->netState, 1);
  config->netState = 0;
  driver.Answer(IDYES, offer);
  OfferNetworkCapture(nullptr, true);
  EXPECT_EQ(config->netState, 2);
  EXPECT_EQ(step.counted.calls, 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(driver.Messages().size(), 3u);

  EXPECT_TRUE(RunTextOutputTest());
  EXPECT_EQ(step.counted.calls, 2);
  EXPECT_EQ(config->netState, 0);
  ASSERT_NE(ModuleComponentPool(), nullptr);
  EXPECT_EQ(ModuleComponentPool()->getCount(), 0);
  EXPECT_EQ(GetNetContainer()->getTeilstrecken().GetSize(), 0);
}
