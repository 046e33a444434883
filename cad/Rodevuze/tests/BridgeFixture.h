// Test fixture of the CAD bridge: the host started in process with a
// fixture drawing as the working drawing, and the plug-in Rodevuze loaded
// and started by the host, so that CadInterface::Get answers its wrapper.
//
//   class MyTest : public BridgeFixture {};
//   TEST_F(MyTest, Something) { EXPECT_TRUE(cad->isValidObject(handleOf(id))); }
//
// Override fixtureDrawing() for another drawing of tests/fixtures (an empty
// name gives a new, empty drawing).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "HostBridge/HostBridgeInterface.h"
#include "afx/path.h"
#include "arx/arx.h"
#include "netcommon/CADWrapper.h"
#include "netcommon/CadInterface.h"

// The plug-in by the name under which the host loads it.
inline constexpr const wchar_t* kRodevuzeModule = L"Rodevuze Arx\\Rodevuze_2k3x32.dbx";

class BridgeFixture : public ::testing::Test {
 protected:
  virtual std::string fixtureDrawing() const { return "house_drinking_water.dxf"; }

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_tempDir = std::filesystem::path(::testing::TempDir()) /
                ("rodevuze_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::create_directories(m_tempDir);
    ASSERT_TRUE(HostBridgeInterface::initHostBridge(true, CString()));
    std::string drawing = fixtureDrawing();
    if (drawing.empty()) {
      ASSERT_NE(HostBridgeInterface::setCurDb(L"fixture", true), nullptr);
    } else {
      ASSERT_TRUE(HostBridgeInterface::openDwg(L"fixture", fixturePath(drawing)))
          << HostBridgeInterface::lastError().GetString();
    }
    ASSERT_TRUE(HostBridgeInterface::loadCadModule(kRodevuzeModule)) << HostBridgeInterface::lastError().GetString();
    cad = CadInterface::Get();
    ASSERT_NE(cad, nullptr);
  }

  void TearDown() override {
    HostBridgeInterface::uninitHostBridge();
    std::error_code ec;
    std::filesystem::remove_all(m_tempDir, ec);
  }

  // The working drawing.
  AcDbDatabase* db() const { return HostBridgeInterface::curDb(); }

  // A fixture drawing by file name, written the system's way.
  static CString fixturePath(const std::string& fileName) {
    std::string path = VX_FIXTURES_DIR;  // appended in place: gcc 12 warns falsely on "+" here (-Warray-bounds)
    path += '/';
    path += fileName;
    return AfxWindowsPath(path);
  }
  // A file of this test's temporary folder, written the system's way.
  CString tempFile(const std::string& fileName) const { return AfxWindowsPath((m_tempDir / fileName).string()); }

  // Saves the working drawing through the host (".dwg" names are written as
  // ".dxf"), closes it and opens the saved file again as the working drawing.
  bool saveAndReopen(const std::string& fileName = "saved.dwg") {
    CString file = tempFile(fileName);
    if (!HostBridgeInterface::saveDbToDwg(L"fixture", file)) return false;
    if (!HostBridgeInterface::deleteDb(L"fixture")) return false;
    return HostBridgeInterface::openDwg(L"fixture", file);
  }

  // The handle text of an object as the wrapper takes it.
  static CString handleOf(const AcDbObjectId& id) { return CString(id.handle().ascii().c_str()); }

  // Entities of model space in drawing order.
  AcDbObjectIdArray modelSpaceIds() const {
    AcDbObjectIdArray ids;
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db()->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return ids;
    ids = ms->entityIds();
    ms->close();
    return ids;
  }

  CADWrapper* cad = nullptr;

 private:
  std::filesystem::path m_tempDir;
};
