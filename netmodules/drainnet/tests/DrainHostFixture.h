// Test fixture of the drainage module in the real host: the host started in process with a new,
// empty drawing, the module loaded by its system name, then the CAD bridge; entities of the
// drawing made by the test, the drawing saved and opened again; a report list as the current
// network's while the test runs.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "HostBridge/HostBridgeInterface.h"
#include "ModuleHostFixture.h"
#include "afx/path.h"
#include "arx/arx.h"
#include "corebase/Localizer.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "netcommon/CADWrapper.h"
#include "netcommon/CadInterface.h"
#include "netframework/CurrentReports.h"
#include "netframework/vxDbXDataFiler.h"
#include "netframework/model/NetModel.h"
#include "netframework/vxNetObject.h"
#include "netframework/vxNetTecManager.h"
#include "netframework/vxResbufList.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/AwBauteilFrame.h"
#include "netmodel/vxNetContainer.h"

inline constexpr const wchar_t* kDrainModule = L"Rodevuze Abwasser\\drainnet_100x32.dll";

// What a shell command prints.
inline std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    ::pclose(pipe);
  }
  return text;
}

inline bool HaveEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") == 0; }

// The region token while it lives, "DEU" again after.
class RegionScope {
 public:
  explicit RegionScope(const wchar_t* region) { CLocalizer::instance()->changeRegionTo(region); }
  ~RegionScope() { CLocalizer::instance()->changeRegionTo(L"DEU"); }
  RegionScope(const RegionScope&) = delete;
  RegionScope& operator=(const RegionScope&) = delete;
};

// A report list as the current network's while it lives; the source before after.
class CurrentReportsScope {
 public:
  CurrentReportsScope() = default;
  CurrentReportsScope(const CurrentReportsScope&) = delete;
  CurrentReportsScope& operator=(const CurrentReportsScope&) = delete;
  // The number of reports whose title holds the text (the list puts the element's word first).
  int count(const CString& title) const {
    int n = 0;
    for (INT_PTR i = 0; i < reports.GetSize(); ++i) n += reports[i]->title.Find(title) >= 0 ? 1 : 0;
    return n;
  }
  vxReportUtil reports;

 private:
  vxReportListScope m_current{reports};
};

// Settings of the test's own as the module's one while they live.
class AwConfigScope {
 public:
  AwConfigScope() : m_previous(GetAwConfig()) { SetAwConfig(&config); }
  ~AwConfigScope() { SetAwConfig(m_previous); }
  AwConfigScope(const AwConfigScope&) = delete;
  AwConfigScope& operator=(const AwConfigScope&) = delete;
  C12056Config config;

 private:
  C12056Config* m_previous;
};

// A technical-data file written for the test (CR LF, Windows-1252), read back; removed at the end.
class TestTecFile {
 public:
  TestTecFile(const std::string& name, const std::string& text)
      : m_path(::testing::TempDir() + std::to_string(::getpid()) + "_" + name) {
    std::ofstream(m_path, std::ios::binary) << text;
    file = std::make_unique<vxNetTecFile>(L"t", CString(m_path.c_str()), GetBauteilTypeFromName);
    EXPECT_TRUE(file->readFile());
  }
  ~TestTecFile() { std::remove(m_path.c_str()); }
  TestTecFile(const TestTecFile&) = delete;
  TestTecFile& operator=(const TestTecFile&) = delete;
  vxNetTecData* record(const wchar_t* number) const { return file->findNumber(number); }
  std::unique_ptr<vxNetTecFile> file;

 private:
  std::string m_path;
};

// A component of the type with `connections` connection records along x.
inline std::unique_ptr<AwBauteilFrame> Part(int32_t type, int connections, const CString& id = CString()) {
  auto part = std::make_unique<AwBauteilFrame>(id, type);
  for (int i = 0; i < connections; ++i) {
    auto* connection = new vxNetAnschluss;
    connection->position = vxBasePoint3d{static_cast<double>(i), 0.0, 0.0};
    part->addAnschluss(connection);
  }
  return part;
}

// A block reference of an empty block "AWFIX" at x on the layer, with a "Vexaro" record of the
// handle and the size when given; its handle.
inline CString AddFixingBlock(CADWrapper& cad, double x, const wchar_t* layer, const CString& handle, int dn,
                              const wchar_t* block = L"AWFIX") {
  AcDbDatabase* db = HostBridgeInterface::curDb();
  AcDbLayerTable* layers = nullptr;
  db->getLayerTable(layers, AcDb::kForWrite);
  if (!layers->has(layer)) {
    auto* record = new AcDbLayerTableRecord;
    record->setName(layer);
    layers->add(record);
    record->close();
  }
  layers->close();
  AcDbBlockTable* table = nullptr;
  db->getBlockTable(table, AcDb::kForWrite);
  AcDbObjectId bid;
  if (table->getAt(block, bid) != Acad::eOk) {
    auto* record = new AcDbBlockTableRecord;
    record->setName(block);
    table->add(bid, record);
    record->close();
  }
  table->close();
  auto* ref = new AcDbBlockReference(AcGePoint3d(x, 0, 0), bid);
  ref->setLayer(layer);
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
  AcDbObjectId rid;
  ms->appendAcDbEntity(rid, ref);
  ms->close();
  ref->close();
  const CString own(rid.handle().ascii().c_str());
  if (!handle.IsEmpty()) {
    vxResbufList data;
    data.AddString(kXdAppName, L"Vexaro");
    data.AddString(kXdHandle, handle);
    if (dn >= 0) data.AddShort(1070, static_cast<short>(dn));
    cad.setXData(own, data);
  }
  return own;
}

class DrainHostFixture : public ModuleHostFixture {
 protected:
  DrainHostFixture() : ModuleHostFixture(kDrainModule, "drainnet") {}

  void TearDown() override {
    ModuleHostFixture::TearDown();
    CLocalizer::instance()->changeRegionTo(L"DEU");
  }

  // A copy of the fixtures' drainage house opened as the working drawing.
  void openHouse() {
    const char* root = std::getenv("VX_INSTALL_ROOT");
    ASSERT_NE(root, nullptr);
    const std::string copy = tempFile("drainage_house.dxf");
    std::filesystem::copy_file(std::string(root) + "/../tests/fixtures/drainage_house.dxf", copy);
    ASSERT_TRUE(HostBridgeInterface::deleteDb(L"fixture"));
    ASSERT_TRUE(HostBridgeInterface::openDwg(L"fixture", AfxWindowsPath(copy)));
    drawingOpened();
  }

  // A line of model space from (x, 0, 0) to (x + 1, 0, 0), its handle.
  CString addLine(double x) { return appendLine(AcGePoint3d(x, 0, 0), AcGePoint3d(x + 1, 0, 0)); }

 private:
  void drawingOpened() override {
    RegisterXDataAppNames();
    for (const wchar_t* name : {L"Vexaro", L"Vexaro_12056", L"VX_AW_OLDMAT"}) cad->registerAppName(name);
  }
};
