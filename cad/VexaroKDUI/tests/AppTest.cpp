// The plug-in in the real host beside the network modules and the CAD
// bridge: its tool settings and application names in every drawing, as an
// independent reader sees them in the saved file; the readers' defaults.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "HostBridge/HostBridgeInterface.h"
#include "PageReaders.h"
#include "VexaroKDUI/App.h"
#include "arx/arx.h"
#include "cadcommon/EditorServices.h"
#include "cadcommon/VexaroVars.h"
#include "DeskUi/DesktopDesign.h"
#include "corebase/Localizer.h"

namespace {

// Runs the plug-in inside the host bridge and checks what it leaves in drawings, what its readers
// answer and how it treats the shared design manager. For the drawings, the InTheHost fixture
// starts the bridge and loads the modules, Save writes a DXF file, and a Python script prints its
// contents, which Lines turns into a map to compare. The remaining tests set up their own database
// or bridge and must put the process-wide state back for those that follow.
std::string Reader() { return std::string(VX_KDUI_TEST_DIR) + "/dxf_reader.py"; }

// The process id keeps test processes that run at the same time apart. Within one process the same
// name gives the same path.
std::string TempFile(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name)).string();
}

// Only the script's path is quoted here, so callers quote file names in args themselves. A failed
// run is reported with its output, but the text is still returned and the test goes on.
std::string ReadDxf(const std::string& args) {
  std::string out;
  EXPECT_TRUE(
      pagereaders::run(std::string(pagereaders::kPython) + " " + pagereaders::quote(Reader()) + " " + args, out))
      << out;
  return out;
}

// Splits at the first '=' only: "HK_BH=90:500" gives HK_BH and "90:500". A line without '=', such
// as an application name, becomes a key with an empty value. Repeated lines fall together, so a
// count of 1 proves presence, not uniqueness.
std::map<std::string, std::string> Lines(const std::string& text) {
  std::map<std::string, std::string> m;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const auto eq = line.find('=');
    if (eq == std::string::npos)
      m[line] = "";
    else
      m[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return m;
}

class InTheHost : public ::testing::Test {
 protected:
  // The order matters: the bridge must run before a drawing can be made, and the drawing is
  // current before the modules load, so their start finds one to work on.
  void SetUp() override {
    CLocalizer::instance()->SetEditionData(L"VexaroKD", L"21.0.0");
    ASSERT_TRUE(HostBridgeInterface::initHostBridge(true, CString()));
    ASSERT_NE(HostBridgeInterface::setCurDb(L"fixture", true), nullptr);
    for (const wchar_t* module :
         {L"Rodevuze Trinkwasser\\potablenet_100x32.dll", L"Rodevuze Heizung\\heatnet_100x32.dll",
          L"Rodevuze Arx\\Rodevuze_2k3x32.dbx", L"Orvane Desktop\\VexaroKDUI_2k3x32.dbx"})
      ASSERT_TRUE(HostBridgeInterface::loadCadModule(module)) << HostBridgeInterface::lastError().GetString();
  }
  // Runs even when an assertion in SetUp failed. A path saved twice is listed twice; removing a
  // file that is already gone is no error.
  void TearDown() override {
    HostBridgeInterface::deleteDb(L"fixture");
    HostBridgeInterface::deleteDb(L"second");
    HostBridgeInterface::uninitHostBridge();
    for (const std::string& f : files) std::filesystem::remove(f);
  }
  std::string Save(const wchar_t* db, const char* name) {
    // Noted before saving, so that a partly written file is removed as well.
    files.push_back(TempFile(name));
    EXPECT_TRUE(HostBridgeInterface::saveDbToDwg(db, CString(files.back().c_str())));
    return files.back();
  }
  std::vector<std::string> files;
};

// The names are separated by blanks and passed unquoted, as separate arguments. The blank at the
// end of the first literal is needed, because adjacent literals are joined directly.
const char* kSample =
    "VX3D_ZEICHNUNGSTYP TRASSE_DEF_L FITSCALE HK_BH HK_ANSCHLUSS LEITUNGSSYMBOLGROESSE JAHRHUNDERTREGEN "
    "EINBAUART_CATALOGID CALCULATOR_IMAGE_FILE";

TEST_F(InTheHost, EveryDrawingGetsTheSettingsAndTheApplicationNames) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  // A second drawing opened after the start gets them too.
  ASSERT_NE(HostBridgeInterface::setCurDb(L"second", true), nullptr);
  // Both drawings are saved to the same path, so each file is read before the next pass overwrites
  // it.
  for (const wchar_t* db : {L"fixture", L"second"}) {
    const std::string file = Save(db, "vars.dxf");
    const auto appids = Lines(ReadDxf("appids " + pagereaders::quote(file)));
    for (const char* name :
         {"VEXARO", "VX_TW_BT", "VX_TW_ANS", "VX_TW_MAT", "VX_TW_TS", "VX_AW_BT", "VX_AW_ANS", "VX_AW_MAT", "VX_AW_TS",
          "VX_GAS_BT", "VX_GAS_TS", "VEXARO_12056", "VEXARO_DRE", "VEXARO_SPR", "VX_HZ_BT"})
      EXPECT_EQ(appids.count(name), 1u) << name;
    const auto vars = Lines(ReadDxf("vars " + pagereaders::quote(file) + " " + kSample));
    // The number before the colon is the DXF group code of the value: 90 for an integer, 40 for a
    // real, 1 for a text. "1:" is therefore an empty text that is present, unlike "missing".
    EXPECT_EQ(vars.at("VX3D_ZEICHNUNGSTYP"), "90:1");
    EXPECT_EQ(vars.at("FITSCALE"), "40:20.0");
    EXPECT_EQ(vars.at("HK_BH"), "90:500");
    EXPECT_EQ(vars.at("HK_ANSCHLUSS"), "1:HGU");
    EXPECT_EQ(vars.at("LEITUNGSSYMBOLGROESSE"), "40:50.0");
    EXPECT_EQ(vars.at("JAHRHUNDERTREGEN"), "40:500.0");
    EXPECT_EQ(vars.at("EINBAUART_CATALOGID"), "1:");
    // The configuration and the last values are defined at the start, in the
    // drawing of that moment; the process keeps them for every later drawing.
    const bool first = std::wstring(db) == L"fixture";
    const std::string calculator = vars.at("CALCULATOR_IMAGE_FILE");
    EXPECT_EQ(vars.at("TRASSE_DEF_L"), first ? "1:0:L:ABL;100:L:AUL;100:L:FOL" : "missing");
    // The folder before it depends on the installation, so only the last 29 characters are
    // compared, the length of the expected ending.
    EXPECT_EQ(first ? calculator.substr(calculator.size() - 29) : calculator,
              first ? "\\ColorScheme_1\\Calculator.png" : "missing");
  }
  EXPECT_EQ(ToolString(L"TRASSE_DEF_L"), L"0:L:ABL;100:L:AUL;100:L:FOL");
  EXPECT_EQ(KdUiVars()->getString(L"CALCULATOR_IMAGE_FILE", VST_ANY, L"").Right(15), L"\\Calculator.png");
}

// Counts all entries of the table, including any the plug-in did not add, so only a comparison of
// two counts is meaningful. It gives -1 if the table does not open.
int RegisteredApplications(AcDbDatabase* db) {
  AcDbRegAppTable* table = nullptr;
  if (db->getRegAppTable(table, AcDb::kForRead) != Acad::eOk) return -1;
  AcDbSymbolTableIterator* it = nullptr;
  table->newIterator(it);
  int n = 0;
  for (; it && !it->done(); it->step()) ++n;
  delete it;
  table->close();
  return n;
}

TEST_F(InTheHost, ASecondStartOfTheDrawingAddsNoNameAndKeepsTheUsersValues) {
  AcDbDatabase* db = HostBridgeInterface::curDb();
  ASSERT_NE(db, nullptr);
  // 600 differs from the default 500, so a second definition that overwrote the value would show.
  ASSERT_TRUE(KdUiVars()->set(L"HK_BH", 600, VST_ANY));
  const int before = RegisteredApplications(db);
  EXPECT_EQ(HostBridgeInterface::sendAppMessage(AcRx::kLoadDwgMsg, db), AcRx::kRetOK);
  EXPECT_EQ(RegisteredApplications(db), before);
  EXPECT_EQ(ToolInt(L"HK_BH"), 600);
  EXPECT_EQ(ToolInt(L"VX3D_ZEICHNUNGSTYP"), 1);
}

// A drawing that holds none of the settings, or one of the wrong kind:
// the readers answer the defined default.
TEST(ToolSettings, MissingOrUnreadableValuesGiveTheDefinedDefault) {
  AcDbDatabase db(true);
  // The readers go through the working database, which is process-wide, so the earlier one is put
  // back before db goes out of scope.
  AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  struct Case {
    const wchar_t* name;
    double expected;
  } cases[] = {{L"FITSCALE", 20.0}, {L"HK_BH", 500}, {L"LEITUNGSSYMBOLGROESSE", 50.0}, {L"VX3D_UNDEFINED", 0}};
  // HK_BH is defined as an integer and read as a double here; VX3D_UNDEFINED is in no table and
  // gives 0.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ToolDouble(c.name), c.expected) << c.name;
  EXPECT_EQ(ToolInt(L"HK_BL"), 1000);
  EXPECT_EQ(ToolString(L"TRASSE_DEF_L"), L"0:L:ABL;100:L:AUL;100:L:FOL");
  EXPECT_EQ(ToolString(L"FMATTRIBUTE"), L"Kein Datenschema");
  // A text where a number belongs keeps the default; a number is read.
  ASSERT_TRUE(KdUiVars()->make_set(L"FITSCALE", L"viel", VST_DRAWING));
  EXPECT_DOUBLE_EQ(ToolDouble(L"FITSCALE"), 20.0);
  ASSERT_TRUE(KdUiVars()->make_set(L"FITSCALE", 12.5, VST_DRAWING));
  EXPECT_DOUBLE_EQ(ToolDouble(L"FITSCALE"), 12.5);
  acdbHostApplicationServices()->setWorkingDatabase(previous);
}

}  // namespace

namespace {

// The design manager is shared with the desktop in this process: the
// plug-in's simple design serves only where no design is current.
TEST(PluginDesign, ADesignMadeCurrentBeforeStaysAsItWas) {
  // Drops a design that an earlier test in this process may have left.
  CDesktopDesignManager::Release();
  auto* desktop = new CDesktopDesignSimple;
  desktop->SetPropertyStr(Design::eImageFolder, L"Desktop\\Bilder\\");
  CDesktopDesignManager::GetInstance()->SetDesign(desktop);
  ASSERT_TRUE(HostBridgeInterface::initHostBridge(true, CString()));
  ASSERT_NE(HostBridgeInterface::setCurDb(L"design", true), nullptr);
  ASSERT_TRUE(HostBridgeInterface::loadCadModule(L"Orvane Desktop\\VexaroKDUI_2k3x32.dbx"));
  // Compares pointers: the very same object must still be current, not one that looks alike. The
  // folder is checked next, since the plug-in could also have changed the object in place.
  EXPECT_EQ(CDesktopDesignManager::GetInstance()->GetDesign(-1), desktop);
  EXPECT_STREQ(desktop->GetPropertyStr(Design::eImageFolder), L"Desktop\\Bilder\\");
  HostBridgeInterface::deleteDb(L"design");
  HostBridgeInterface::uninitHostBridge();

  // Without a current design the plug-in's own one is made, with its pictures.
  CDesktopDesignManager::Release();
  // The bridge is started anew so that loading the module runs the plug-in's start again, this
  // time with no design present.
  ASSERT_TRUE(HostBridgeInterface::initHostBridge(true, CString()));
  ASSERT_NE(HostBridgeInterface::setCurDb(L"design", true), nullptr);
  ASSERT_TRUE(HostBridgeInterface::loadCadModule(L"Orvane Desktop\\VexaroKDUI_2k3x32.dbx"));
  CDesktopDesignBase* own = CDesktopDesignManager::GetInstance()->GetDesign(-1);
  ASSERT_NE(own, nullptr);
  const CString folder = own->GetPropertyStr(Design::eImageFolder);
  EXPECT_EQ(folder.Right(32), L"Support\\MFB\\Images\\ColorScheme_1");
  HostBridgeInterface::deleteDb(L"design");
  HostBridgeInterface::uninitHostBridge();
  // Leaves no design behind for later tests.
  CDesktopDesignManager::Release();
}

}  // namespace
