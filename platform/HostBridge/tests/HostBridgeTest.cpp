// The host with a recording plug-in: loading it, opening, saving and deleting
// drawings, the messages it gets, and failures that leave the host unchanged.
#include "HostBridge/HostBridgeInterface.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "afx/path.h"
#include "arx/arx.h"

namespace {

namespace fs = std::filesystem;

const CString kFixture = CString((std::string(VX_FIXTURES_DIR) + "/house_drinking_water.dxf").c_str());
// The plug-in by the system's name; the folder is given to the host.
const CString kPlugin = L"Tests\\RecordingPlugin_2k3x32.dbx";

struct HostBridge : ::testing::Test {
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / ("hostbridge_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ASSERT_TRUE(HostBridgeInterface::initHostBridge(true, AfxWindowsPath(VX_TEST_PLUGIN_DIR)));
  }
  void TearDown() override {
    HostBridgeInterface::uninitHostBridge();
    ::unsetenv("VX_TEST_PLUGIN_REFUSE");
    fs::remove_all(dir);
  }
  fs::path dir;
};

bool hasRegApp(AcDbDatabase* db, const wchar_t* name) {
  AcDbRegAppTable* table = nullptr;
  if (db->getRegAppTable(table, AcDb::kForRead) != Acad::eOk) return false;
  bool has = table->has(name);
  table->close();
  return has;
}

TEST_F(HostBridge, OpensRunsThePlugInAndSavesTheDrawing) {
  ASSERT_TRUE(HostBridgeInterface::openDwg(L"house", kFixture)) << HostBridgeInterface::lastError().GetString();
  AcDbDatabase* db = HostBridgeInterface::getDb(L"house");
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), db);
  EXPECT_FALSE(hasRegApp(db, L"RECORDED"));

  ASSERT_TRUE(HostBridgeInterface::loadCadModule(L"RecordingPlugin_2k3x32.dbx"))
      << HostBridgeInterface::lastError().GetString();
  EXPECT_TRUE(HostBridgeInterface::isCadModuleLoaded(kPlugin));
  // Loading again starts nothing a second time.
  EXPECT_TRUE(HostBridgeInterface::loadCadModule(L"RecordingPlugin_2k3x32.dbx"));

  // A ".dwg" name is written as the ".dxf" file of that name.
  CString target = AfxWindowsPath((dir / "saved.dwg").string());
  ASSERT_TRUE(HostBridgeInterface::saveDbToDwg(L"house", target)) << HostBridgeInterface::lastError().GetString();
  EXPECT_TRUE(fs::exists(dir / "saved.dxf"));
  EXPECT_FALSE(fs::exists(dir / "saved.dwg"));

  EXPECT_TRUE(HostBridgeInterface::deleteDb(L"house"));
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
  EXPECT_TRUE(HostBridgeInterface::unloadCadModule(kPlugin));
  EXPECT_FALSE(HostBridgeInterface::isCadModuleLoaded(kPlugin));

  EXPECT_EQ(HostBridgeInterface::commandLineText().str(), L"init;load:working;save:working;unload:working;exit;");

  // What the plug-in did while the drawing was saved is in the file.
  ASSERT_TRUE(HostBridgeInterface::openDwg(L"again", target));
  EXPECT_TRUE(hasRegApp(HostBridgeInterface::curDb(), L"RECORDED"));
}

TEST_F(HostBridge, DrawingMessagesReachEveryPlugInWithTheDrawingWorking) {
  ASSERT_TRUE(HostBridgeInterface::loadCadModule(kPlugin));
  // No drawing yet: no drawing message at load.
  AcDbDatabase* side = HostBridgeInterface::setCurDb(L"side", true);
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(HostBridgeInterface::curDb(), side);
  ASSERT_TRUE(HostBridgeInterface::openDwg(L"house", kFixture));
  // Switching back does not open the drawing again.
  EXPECT_EQ(HostBridgeInterface::setCurDb(L"side", false), side);
  EXPECT_EQ(HostBridgeInterface::setCurDb(L"missing", false), nullptr);
  EXPECT_EQ(HostBridgeInterface::curDb(), side);
  HostBridgeInterface::uninitHostBridge();
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
  // The host stopped: its text output is no longer collected, but what was.
  // Stopping closes the drawings (each one working while the plug-in hears
  // of it) before the plug-in unloads.
  EXPECT_EQ(HostBridgeInterface::commandLineText().str(),
            L"init;load:working;load:working;unload:working;unload:working;exit;");
}

// A drawing taken out of the host outlives it and opens in the next session unread, with what was
// changed in it, the plug-ins told of each step, and standing for the file it is to be saved as.
TEST_F(HostBridge, ADrawingTakenOutOpensInTheNextSessionAsItWas) {
  ASSERT_TRUE(HostBridgeInterface::loadCadModule(kPlugin));
  ASSERT_TRUE(HostBridgeInterface::openDwg(L"listing", kFixture));
  AcDbDatabase* read = HostBridgeInterface::curDb();
  AcDbRegAppTable* table = nullptr;
  ASSERT_EQ(read->getRegAppTable(table, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbRegAppTableRecord;
  rec->setName(L"KEPT");
  ASSERT_EQ(table->add(rec), Acad::eOk);
  rec->close();
  table->close();

  std::unique_ptr<AcDbDatabase> taken = HostBridgeInterface::takeDb(L"listing");
  ASSERT_EQ(taken.get(), read);
  EXPECT_EQ(HostBridgeInterface::getDb(L"listing"), nullptr);
  EXPECT_EQ(HostBridgeInterface::curDb(), nullptr);
  EXPECT_EQ(HostBridgeInterface::takeDb(L"listing"), nullptr);
  // Stopping the host deletes its drawings, not this one.
  HostBridgeInterface::uninitHostBridge();
  EXPECT_EQ(HostBridgeInterface::commandLineText().str(), L"init;load:working;unload:working;exit;");

  ASSERT_TRUE(HostBridgeInterface::initHostBridge(true, AfxWindowsPath(VX_TEST_PLUGIN_DIR)));
  ASSERT_TRUE(HostBridgeInterface::loadCadModule(kPlugin));
  EXPECT_FALSE(HostBridgeInterface::openDb(L"capture", nullptr, L"x.dxf"));
  EXPECT_EQ(HostBridgeInterface::curDb(), nullptr);
  // A ".dwg" name stands for the ".dxf" file, as openDwg and saveDbToDwg take it.
  const CString target = AfxWindowsPath((dir / "capture.dwg").string());
  ASSERT_TRUE(HostBridgeInterface::openDb(L"capture", std::move(taken), target));
  AcDbDatabase* db = HostBridgeInterface::getDb(L"capture");
  EXPECT_EQ(db, read);
  EXPECT_EQ(HostBridgeInterface::curDb(), db);
  EXPECT_TRUE(hasRegApp(db, L"KEPT"));
  EXPECT_EQ(db->fileName(), (dir / "capture.dxf").wstring());
  EXPECT_FALSE(fs::exists(dir / "capture.dxf"));
  EXPECT_EQ(HostBridgeInterface::commandLineText().str(), L"init;load:working;");
  ASSERT_TRUE(HostBridgeInterface::saveDbToDwg(L"capture", target));
  ASSERT_TRUE(HostBridgeInterface::openDwg(L"again", target));
  EXPECT_TRUE(hasRegApp(HostBridgeInterface::curDb(), L"KEPT"));
}

TEST_F(HostBridge, FailuresLeaveTheHostAsItWas) {
  ASSERT_TRUE(HostBridgeInterface::openDwg(L"house", kFixture));
  AcDbDatabase* house = HostBridgeInterface::curDb();

  CString missing = AfxWindowsPath((dir / "missing.dwg").string());
  EXPECT_FALSE(HostBridgeInterface::openDwg(L"house", missing));
  EXPECT_NE(HostBridgeInterface::lastError().Find(L"missing.dxf"), -1);
  EXPECT_EQ(HostBridgeInterface::curDb(), house);

  EXPECT_FALSE(HostBridgeInterface::loadCadModule(L"NoSuchPlugin_2k3x32.dbx"));
  EXPECT_FALSE(HostBridgeInterface::saveDbToDwg(L"nothing", AfxWindowsPath((dir / "x.dxf").string())));
  EXPECT_FALSE(HostBridgeInterface::saveDbToDwg(L"house", AfxWindowsPath((dir / "no" / "such" / "x.dxf").string())));
  EXPECT_NE(HostBridgeInterface::lastError().Find(L"x.dxf: No such file or directory"), -1)
      << HostBridgeInterface::lastError().GetString();  // the system's reason
  EXPECT_FALSE(HostBridgeInterface::deleteDb(L"nothing"));

  // A plug-in that refuses to start is not kept.
  ::setenv("VX_TEST_PLUGIN_REFUSE", "1", 1);
  EXPECT_FALSE(HostBridgeInterface::loadCadModule(kPlugin));
  EXPECT_FALSE(HostBridgeInterface::isCadModuleLoaded(kPlugin));
  EXPECT_EQ(HostBridgeInterface::commandLineText().str(), L"refused;");
}

// What the reader skipped or mended is not lost without a word: the notes name the file, the line
// and the entity, on the command line too; a second entity with a taken handle is kept.
TEST_F(HostBridge, ReadNotesNameTheFileTheLineAndTheEntity) {
  const std::string text =
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nLINE\n  5\n2A\n  8\nROHR\n 10\n0\n 20\n0\n 30\n0\n 11\n1000\n 21\n0\n 31\n0\n"
      "  0\nLINE\n  5\n2A\n  8\nROHR\n 10\n1000\n 20\n0\n 30\n0\n 11\n2000\n 21\n0\n 31\n0\n"
      "  0\nLINE\n  5\n2B\n  8\nROHR\n 10\nnan\n 20\n0\n 30\n0\n 11\n2000\n 21\n0\n 31\n0\n"
      "  0\nENDSEC\n  0\nEOF\n";
  const fs::path file = dir / "notes.dxf";
  {
    FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  ASSERT_TRUE(HostBridgeInterface::openDwg(L"notes", AfxWindowsPath(file.string())));
  const std::vector<CString> notes = HostBridgeInterface::readNotes();
  auto has = [&](const std::wstring& part) {
    for (const CString& n : notes)
      if (n.str().find(part) != std::wstring::npos) return true;
    return false;
  };
  const std::wstring name = file.wstring();
  EXPECT_TRUE(has(name + L", line 24: duplicate handle 2A; LINE kept under the new handle "));
  EXPECT_TRUE(has(name + L", line 48: bad number 'nan' for group code 10; LINE skipped"));
  EXPECT_NE(HostBridgeInterface::commandLineText().str().find(L"LINE skipped"), std::wstring::npos);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(ms->entityIds().size(), 2u);
  ms->close();
  // A drawing read whole has no notes.
  ASSERT_TRUE(HostBridgeInterface::openDwg(L"house", kFixture));
  EXPECT_TRUE(HostBridgeInterface::readNotes().empty());
}

}  // namespace
