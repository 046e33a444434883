// Test fixture of the heating module in the real host: the host started in process with a new,
// empty drawing, the module loaded by its system name, then the CAD bridge; entities of the
// drawing made by the test, the drawing saved and opened again.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "HostBridge/HostBridgeInterface.h"
#include "afx/path.h"
#include "arx/arx.h"
#include "corebase/Localizer.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "netcommon/CADWrapper.h"
#include "netcommon/CadInterface.h"
#include "netframework/vxNetObject.h"

inline constexpr const wchar_t* kHeatModule = L"Rodevuze Heizung\\heatnet_100x32.dll";
inline constexpr const wchar_t* kHeatBridge = L"Rodevuze Arx\\Rodevuze_2k3x32.dbx";

class HeatHostFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_tempDir = std::filesystem::path(::testing::TempDir()) /
                ("heatnet_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::create_directories(m_tempDir);
    CLocalizer::instance()->SetEditionData(L"VexaroKD", L"21.0.0");
    CLocalizer::instance()->changeRegionTo(L"DEU");
    SetHzNetKind(0);
    ASSERT_TRUE(HostBridgeInterface::initHostBridge(true, CString()));
    ASSERT_NE(HostBridgeInterface::setCurDb(L"fixture", true), nullptr);
    ASSERT_TRUE(HostBridgeInterface::loadCadModule(kHeatModule)) << HostBridgeInterface::lastError().GetString();
    ASSERT_TRUE(HostBridgeInterface::loadCadModule(kHeatBridge)) << HostBridgeInterface::lastError().GetString();
    cad = CadInterface::Get();
    ASSERT_NE(cad, nullptr);
    registerNames();
  }

  void TearDown() override {
    SetHzNetKind(0);
    HostBridgeInterface::deleteDb(L"fixture");
    HostBridgeInterface::uninitHostBridge();
    std::error_code ec;
    std::filesystem::remove_all(m_tempDir, ec);
  }

  std::string tempFile(const std::string& name) const { return (m_tempDir / name).string(); }

  // Saves the working drawing as DXF, deletes it and opens the file again as the working drawing.
  bool saveAndReopen(const std::string& name = "saved.dxf") {
    const CString file = AfxWindowsPath(tempFile(name));
    if (!HostBridgeInterface::saveDbToDwg(L"fixture", file)) return false;
    if (!HostBridgeInterface::deleteDb(L"fixture")) return false;
    if (!HostBridgeInterface::openDwg(L"fixture", file)) return false;
    registerNames();
    return true;
  }

  // A line of model space, its handle.
  CString addLine(double x, int colorIndex = 7) {
    auto* line = new AcDbLine(AcGePoint3d(x, 0, 0), AcGePoint3d(x + 1, 0, 0));
    line->setColorIndex(static_cast<std::uint16_t>(colorIndex));
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
    ms->close();
    return CString(id.handle().ascii().c_str());
  }

  CADWrapper* cad = nullptr;

 private:
  void registerNames() {
    RegisterXDataAppNames();
    cad->registerAppName(L"Vexaro");
  }

  std::filesystem::path m_tempDir;
};

// A configuration of the test's own as the module's one while it lives.
class HzKonfigurationScope {
 public:
  HzKonfigurationScope() : m_previous(GetHzKonfiguration()) { SetHzKonfiguration(&configuration); }
  ~HzKonfigurationScope() { SetHzKonfiguration(m_previous); }
  HzKonfigurationScope(const HzKonfigurationScope&) = delete;
  HzKonfigurationScope& operator=(const HzKonfigurationScope&) = delete;
  CHzKonfiguration configuration;

 private:
  CHzKonfiguration* m_previous;
};
