// The heating module's entry in the real host: a new, empty drawing, the module loaded by its
// system name, then the CAD bridge; the test calls the exported startCommand as the bridge does.
// A scripted driver answers the messages; the batch log is kept.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "HeatHostFixture.h"
#include "afx/library.h"
#include "afx/ui/driver.h"
#include "corebase/InstallRoot.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzModule.h"
#include "namedreg/NamedRegistry.h"
#include "netframework/vxNetTecManager.h"
#include "netmodel/CHzRodevuze.h"
#include "vdiparts/HzArmaturContainer.h"

// The words of the entry's table but the two text-export words (they write beside the drawing).
inline const std::vector<const wchar_t*>& HzCommandWords() {
  static const std::vector<const wchar_t*> words = {L"HEIZUNG",
                                                    L"HEIZKONFIG",
                                                    L"HEIZMATEINTRAEGE",
                                                    L"HEIZPIPETAB",
                                                    L"HEIZMEDIUM",
                                                    L"HEIZVENTILE",
                                                    L"HEIZBERECHNUNG",
                                                    L"HEIZBESCHRIFTUNG",
                                                    L"HEIZDRUCKEN",
                                                    L"HEIZPUMPEN",
                                                    L"HEIZSTATION",
                                                    L"HEIZBAUTEILE",
                                                    L"HEIZSTRAENGE",
                                                    L"HEIZPRODUKTE",
                                                    L"HEIZEINBAUART",
                                                    L"HEIZHILFE",
                                                    L"HEIZBAKLASSIFIZIEREN",
                                                    L"HEIZBADEFINIEREN",
                                                    L"HEIZBAMATERIAL",
                                                    L"HEIZBAEDIT",
                                                    L"HEIZBAANSCHLUESSE",
                                                    L"HEIZBACOPY",
                                                    L"HEIZBARESET",
                                                    L"HEIZBACOPYALL",
                                                    L"HEIZBACOPYSEL",
                                                    L"HEIZBARESETALL",
                                                    L"HEIZBARESETSEL",
                                                    L"doAppExceptionHandling",
                                                    L"HEIZBAZUWEISEN",
                                                    L"SHOWFLOWSTATE",
                                                    L"SHOWANSCHLUSSKEY"};
  return words;
}

// The module as a fresh process would load it.
inline void ResetHeatModuleForTest() {
  ReleaseModuleData();
  SetTecManager(nullptr);
  GetHzEditionProfile() = HzEditionProfile();
  CHzKonfiguration::setDefaultCatalogue(L"RN_USER", L"Benutzerdefiniert", L"USER");
  CHzKonfiguration::setDefaultBomKey(CString());
  SetHzNetKind(0);
  // The valve catalogue the valve command reads stays with the process: none between tests.
  HzArmaturContainer::instance().removeAll();
  HzArmaturContainer::instance().removeKatalog();
}

class HzEntryFixture : public HeatHostFixture {
 protected:
  void SetUp() override {
    ResetHeatModuleForTest();
    AfxSetBatchLogSink([this](const CString& line) { log.push_back(line); });
    m_driverScope = std::make_unique<CUserInteractionDriverScope>(driver);
    HeatHostFixture::SetUp();
    if (HasFatalFailure()) return;
    auto module = ::GetModuleHandle(L"heatnet_100x32.dll");
    ASSERT_NE(module, nullptr);
    start = reinterpret_cast<int (*)(const wchar_t*, const wchar_t*)>(::GetProcAddress(module, "startCommand"));
    ASSERT_NE(start, nullptr);
  }

  void TearDown() override {
    ResetHeatModuleForTest();
    namedreg::SetNamedString(L"FTR_MODULENAME_FORMATSTR", nullptr);
    namedreg::SetNamedString(L"FTR_PRODUKTNAME_HEIZUNG", nullptr);
    namedreg::SetNamedString(L"FTR_PRODUKTNAME_KAELTE", nullptr);
    HeatHostFixture::TearDown();
    m_driverScope.reset();
    AfxSetBatchLogSink(nullptr);
  }

  // Starts the module once with the help word (no dialog, no message).
  void initialise() { ASSERT_EQ(start(L"HEIZHILFE", nullptr), 1); }
  // The two-circuit fixture drawing (boiler 5A, radiators 65 and 6B) as the working drawing, the
  // module started on it.
  void openTwoCircuitDrawing() {
    ASSERT_TRUE(HostBridgeInterface::deleteDb(L"fixture"));
    const std::string path = std::string(VX_FIXTURES_DIR) + "/heating_two_circuits.dxf";
    ASSERT_TRUE(HostBridgeInterface::openDwg(L"fixture", AfxWindowsPath(path))) << path;
    cad = CadInterface::Get();
    ASSERT_NE(cad, nullptr);
    initialise();
  }

  // An empty folder of this process and test under the temporary folder: ctest runs the tests
  // side by side, each in a process of its own.
  static std::filesystem::path ownTempFolder(const std::string& stem) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(static_cast<long>(::getpid())) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    return folder;
  }

  CHzKonfiguration& configuration() {
    CHzKonfiguration* c = GetHzKonfiguration();
    if (!c) throw std::runtime_error("the module has no configuration");
    return *c;
  }

  static constexpr int kMissing = -999;
  int intVar(const wchar_t* name, int saveKind = 0) {
    int v = kMissing;
    return cad->getIntVariable(CADWrapper::MODULE_HEIZUNG, name, v, saveKind) ? v : kMissing;
  }
  double doubleVar(const wchar_t* name) {
    double v = kMissing;
    return cad->getDoubleVariable(CADWrapper::MODULE_HEIZUNG, name, v, 0) ? v : kMissing;
  }
  CString textVar(const wchar_t* name) {
    CString v = L"<missing>";
    cad->getStringVariable(CADWrapper::MODULE_HEIZUNG, name, v, 0);
    return v;
  }

  bool logHas(const wchar_t* part) const {
    for (const CString& line : log)
      if (line.Find(part) >= 0) return true;
    return false;
  }

  int (*start)(const wchar_t*, const wchar_t*) = nullptr;
  CScriptedDriver driver;
  std::vector<CString> log;

 private:
  std::unique_ptr<CUserInteractionDriverScope> m_driverScope;
};

// The entry's fixture whose tests capture: the network and the pool go after each test.
class HzCapturingFixture : public HzEntryFixture {
 protected:
  void TearDown() override {
    SetHzNetwork(nullptr);
    RenewModuleComponentPool();
    HzEntryFixture::TearDown();
  }
  // The two-circuit drawing captured (state 1).
  void openCaptured() {
    openTwoCircuitDrawing();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(CaptureHzNetwork());
  }
};
