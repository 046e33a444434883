// Test fixture of the gas module in the real host: the host started in process with a new, empty
// drawing, the module loaded by its system name, then the CAD bridge; the drawing's container
// made current; entities made by the test; the drawing saved and opened again.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "HostBridge/HostBridgeInterface.h"
#include "afx/path.h"
#include "arx/arx.h"
#include "corebase/Localizer.h"
#include "netcommon/CADWrapper.h"
#include "netcommon/CadInterface.h"
#include "netframework/NetApplication.h"
#include "netframework/vxNetObject.h"
#include "netmodel/vxNetContainer.h"

inline constexpr const wchar_t* kGasModule = L"Rodevuze Gas\\gaspipe_100x32.dll";
inline constexpr const wchar_t* kGasBridge = L"Rodevuze Arx\\Rodevuze_2k3x32.dbx";

class GasHostFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_tempDir = std::filesystem::path(::testing::TempDir()) /
                ("gaspipe_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::create_directories(m_tempDir);
    CLocalizer::instance()->SetEditionData(L"VexaroKD", L"21.0.0");
    CLocalizer::instance()->changeRegionTo(L"DEU");
    ASSERT_TRUE(HostBridgeInterface::initHostBridge(true, CString()));
    ASSERT_NE(HostBridgeInterface::setCurDb(L"fixture", true), nullptr);
    ASSERT_TRUE(HostBridgeInterface::loadCadModule(kGasModule)) << HostBridgeInterface::lastError().GetString();
    ASSERT_TRUE(HostBridgeInterface::loadCadModule(kGasBridge)) << HostBridgeInterface::lastError().GetString();
    cad = CadInterface::Get();
    ASSERT_NE(cad, nullptr);
    activate();
  }

  void TearDown() override {
    GetNetApplication()->closeDrawing(L"fixture", CADWrapper::MODULE_GAS);
    HostBridgeInterface::deleteDb(L"fixture");
    HostBridgeInterface::uninitHostBridge();
    std::error_code ec;
    std::filesystem::remove_all(m_tempDir, ec);
  }

  std::string tempFile(const std::string& name) const { return (m_tempDir / name).string(); }

  // Saves the working drawing as DXF, deletes it and opens the file again as the working drawing
  // (with a new container of its own).
  bool saveAndReopen(const std::string& name = "saved.dxf") {
    const CString file = AfxWindowsPath(tempFile(name));
    if (!HostBridgeInterface::saveDbToDwg(L"fixture", file)) return false;
    GetNetApplication()->closeDrawing(L"fixture", CADWrapper::MODULE_GAS);
    if (!HostBridgeInterface::deleteDb(L"fixture")) return false;
    if (!HostBridgeInterface::openDwg(L"fixture", file)) return false;
    activate();
    return true;
  }

  // Opens the drawing file as the working drawing (with a new container of its own).
  bool openDrawing(const std::string& path) {
    GetNetApplication()->closeDrawing(L"fixture", CADWrapper::MODULE_GAS);
    if (!HostBridgeInterface::deleteDb(L"fixture")) return false;
    if (!HostBridgeInterface::openDwg(L"fixture", AfxWindowsPath(path))) return false;
    activate();
    return true;
  }

  vxNetContainer* container() const { return GetCurrentNetContainer(); }

  // A line of model space on the layer, its handle.
  CString addLine(const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* layer = L"0") {
    auto* line = new AcDbLine(from, to);
    line->setLayer(layer);
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
    ms->close();
    return CString(id.handle().ascii().c_str());
  }
  CString addLine(double x) { return addLine(AcGePoint3d(x, 0, 0), AcGePoint3d(x + 1, 0, 0)); }

  bool erase(const CString& handle) { return cad->deleteObject(handle); }

  CADWrapper* cad = nullptr;

 private:
  void activate() {
    ASSERT_TRUE(GetNetApplication()->activateDrawing(L"fixture", CADWrapper::MODULE_GAS));
    ASSERT_NE(container(), nullptr);
  }

  std::filesystem::path m_tempDir;
};
