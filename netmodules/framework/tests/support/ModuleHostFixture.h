// A network module's tests in the real host: the host started in process with a new, empty drawing
// "fixture", the module loaded by its system name, then the CAD bridge; a folder of the test's own;
// the drawing saved and opened again; lines of model space. A module's fixture names its module
// and says what follows each opening of the drawing and what precedes its closing.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "HostBridge/HostBridgeInterface.h"
#include "afx/path.h"
#include "arx/arx.h"
#include "corebase/Localizer.h"
#include "netcommon/CADWrapper.h"
#include "netcommon/CadInterface.h"

inline constexpr const wchar_t* kCadBridgeModule = L"Rodevuze Arx\\Rodevuze_2k3x32.dbx";

class ModuleHostFixture : public ::testing::Test {
 protected:
  // The module's system name; the test's folder is named "<folderPrefix>_<pid>_<suite>_<test>".
  ModuleHostFixture(const wchar_t* module, const char* folderPrefix) : m_module(module), m_prefix(folderPrefix) {}

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_tempDir = std::filesystem::path(::testing::TempDir()) /
                (m_prefix + "_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::create_directories(m_tempDir);
    CLocalizer::instance()->SetEditionData(L"VexaroKD", L"21.0.0");
    CLocalizer::instance()->changeRegionTo(L"DEU");
    ASSERT_TRUE(HostBridgeInterface::initHostBridge(true, CString()));
    ASSERT_NE(HostBridgeInterface::setCurDb(L"fixture", true), nullptr);
    ASSERT_TRUE(HostBridgeInterface::loadCadModule(m_module)) << HostBridgeInterface::lastError().GetString();
    ASSERT_TRUE(HostBridgeInterface::loadCadModule(kCadBridgeModule)) << HostBridgeInterface::lastError().GetString();
    cad = CadInterface::Get();
    ASSERT_NE(cad, nullptr);
    drawingOpened();
  }

  void TearDown() override {
    closingDrawing();
    HostBridgeInterface::deleteDb(L"fixture");
    HostBridgeInterface::uninitHostBridge();
    std::error_code ec;
    std::filesystem::remove_all(m_tempDir, ec);
  }

  // After the working drawing is opened (at the start and again after each reopening).
  virtual void drawingOpened() {}
  // Before the working drawing is deleted.
  virtual void closingDrawing() {}

  std::string tempFile(const std::string& name) const { return (m_tempDir / name).string(); }

  // Saves the working drawing as DXF, deletes it and opens the file again as the working drawing.
  bool saveAndReopen(const std::string& name = "saved.dxf") {
    const CString file = AfxWindowsPath(tempFile(name));
    if (!HostBridgeInterface::saveDbToDwg(L"fixture", file)) return false;
    closingDrawing();
    if (!HostBridgeInterface::deleteDb(L"fixture")) return false;
    if (!HostBridgeInterface::openDwg(L"fixture", file)) return false;
    drawingOpened();
    return true;
  }

  // A line of model space, its handle; on the layer and in the colour when given.
  CString appendLine(const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* layer = nullptr,
                     int colorIndex = -1) {
    auto* line = new AcDbLine(from, to);
    if (layer) line->setLayer(layer);
    if (colorIndex >= 0) line->setColorIndex(static_cast<std::uint16_t>(colorIndex));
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
  const wchar_t* m_module;
  std::string m_prefix;
  std::filesystem::path m_tempDir;
};
