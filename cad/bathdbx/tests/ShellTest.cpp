// The plug-in in the host: loading over a fresh drawing, the application
// names in the saved drawing, the variables and their defaults, the
// edition's board thickness, and the model-space selection.
#include <gtest/gtest.h>

#include "BathTestSupport.h"
#include "HostBridge/HostBridgeInterface.h"
#include "arx/arx.h"
#include "arx/dbsymtb.h"
#include "afx/library.h"
#include "afx/ui/driver.h"
#include "cadcommon/EditorServices.h"

namespace {

// Drives the plug-in through the host bridge. The fixture brings the host up and down around its
// tests, and a test that loads the module first makes a drawing current. Results are then read
// through the plug-in's own functions or from a DXF saved into a temporary folder and examined by
// Python. Configuration values outlive an unload and are shared by the tests of one process, so
// the edition has to be chosen before a load and a changed value put back afterwards. The last two
// tests call their functions directly, without the fixture.
const wchar_t kPlugin[] = L"Badplanung\\bathdbx";

class ShellTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, but TearDown still runs.
  void SetUp() override { ASSERT_TRUE(HostBridgeInterface::initHostBridge(true, CString())); }
  void TearDown() override { HostBridgeInterface::uninitHostBridge(); }

  // Counts the entries of the APPID table by name, so a name registered twice shows as "=2" where
  // a plain lookup would hide it. Sorting is by code point, which puts "VEXARO_IwEinricht" before
  // "VEXARO_Iwand" ('E' before 'a'), and print ends the text with the newline that the expected
  // strings contain. The file's path reaches the script as argv[1].
  static std::string appNamesInFile(const std::filesystem::path& file) {
    return runProgram(
        "/usr/bin/python3 -c \"import sys, ezdxf, collections\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "c = collections.Counter(a.dxf.name for a in doc.appids)\n"
        "print(' '.join('%s=%d' % (n, c[n]) for n in sorted(c) if n.startswith('VEXARO')))\" '" +
        file.string() + "'");
  }
  TempFolder m_temp;
};

TEST_F(ShellTest, LoadsOverAFreshDrawingAndRegistersTheFiveApplicationNamesOnce) {
  ASSERT_NE(HostBridgeInterface::setCurDb(L"fresh", true), nullptr);
  ASSERT_TRUE(HostBridgeInterface::loadCadModule(kPlugin)) << HostBridgeInterface::lastError().GetString();
  ASSERT_NE(bathApp(), nullptr);
  EXPECT_EQ(bathApp()->appName(), L"bathdbx21");
  EXPECT_TRUE(bathApp()->isAppStarted());

  // A second drawing message finds the names and registers none again.
  ASSERT_EQ(HostBridgeInterface::sendAppMessage(AcRx::kLoadDwgMsg, HostBridgeInterface::curDb()), AcRx::kRetOK);
  const auto file = m_temp.path() / "fresh.dxf";
  ASSERT_TRUE(HostBridgeInterface::saveDbToDwg(L"fresh", AfxWindowsPath(file.string())));
  // The skip returns from the test, so it stands after everything that can be checked without
  // Python; a failure recorded earlier still counts as a failure.
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the saved drawing is not checked";
  EXPECT_EQ(appNamesInFile(file),
            "VEXARO_IwEinricht=1 VEXARO_Iwand=1 VEXARO_POSKREIS=1 VEXARO_POSNR=1 VEXARO_PRODUCT=1\n");
}

TEST_F(ShellTest, ADrawingThatHoldsOneNameGainsOnlyTheOthers) {
  AcDbDatabase* db = HostBridgeInterface::setCurDb(L"held", true);
  ASSERT_NE(db, nullptr);
  // Registered before the load, so that the plug-in starts on a drawing that already holds one of
  // its names.
  ASSERT_EQ(RegisterApplicationName(L"VEXARO_POSNR"), RTNORM);
  ASSERT_TRUE(HostBridgeInterface::loadCadModule(kPlugin)) << HostBridgeInterface::lastError().GetString();
  // Registering a held name again fails: had the plug-in tried, it would
  // have been refused; the table holds each name once.
  EXPECT_EQ(RegisterApplicationName(L"VEXARO_POSNR"), RTERROR);
  for (const wchar_t* name : kBathAppNames) {
    // The result buffer belongs to the caller and is released below; the loop goes on after a
    // missing name, so each one absent is reported.
    resbuf* rb = SearchSymbolTable(L"APPID", name);
    EXPECT_NE(rb, nullptr) << CString(name).GetString();
    if (rb) acutRelRb(rb);
  }
  const auto file = m_temp.path() / "held.dxf";
  ASSERT_TRUE(HostBridgeInterface::saveDbToDwg(L"held", AfxWindowsPath(file.string())));
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the saved drawing is not checked";
  EXPECT_EQ(appNamesInFile(file),
            "VEXARO_IwEinricht=1 VEXARO_Iwand=1 VEXARO_POSKREIS=1 VEXARO_POSNR=1 VEXARO_PRODUCT=1\n");
}

TEST_F(ShellTest, VariablesReadBackWithTheirDefaults) {
  // Set before the load because starting the plug-in under the other edition stores 18 as the
  // cladding thickness, not the 20 listed below.
  EditionScope edition(false);
  ASSERT_NE(HostBridgeInterface::setCurDb(L"vars", true), nullptr);
  ASSERT_TRUE(HostBridgeInterface::loadCadModule(kPlugin)) << HostBridgeInterface::lastError().GetString();
  VEXAROVARS* v = bathVars();
  struct Real {
    const wchar_t* name;
    // Passed on as the third argument of get. Name and kind go together: the "_CFG" names are read
    // with 1, their counterparts without the suffix with 0.
    int kind;
    double value;
  } reals[] = {
      {L"IW_VERKLEIDUNGSDICKE_CFG", 1, 20},
      {L"IW_MAX_STABLAENGE_CFG", 1, 5000},
      {L"IW_MAX_WANDLAENGE_CFG", 1, 2600},
      {L"IW_MAX_WANDBREITE_CFG", 1, 1500},
      {L"IW_MAX_WANDGEWICHT_CFG", 1, 80},
      {L"POS_TXT_HOEHE", 1, 3.5},
      {L"POSNR_RAHMEN_FAKTOR", 1, 1.3},
      {L"POSNR_RAHMEN_BREITE", 1, 8},
      {L"POSNR_RAHMEN_HOEHE", 1, 5},
      {L"IW_VERKLEIDUNGSDICKE", 0, 20},
      {L"IW_MAX_STABLAENGE", 0, 5000},
      {L"IW_MAX_WANDLAENGE", 0, 2600},
      {L"IW_MAX_WANDBREITE", 0, 1500},
      {L"IW_MAX_WANDGEWICHT", 0, 80},
      {L"IW_DIST_BODEN", 0, 0},
      {L"BP_MHEIGHT", 3, 0},
  };
  for (const Real& r : reals) {
    // No default in the table has this value, so a get that returns true without writing its
    // output fails the comparison.
    double d = -12345;
    EXPECT_TRUE(v->get(r.name, d, r.kind)) << CString(r.name).GetString();
    EXPECT_DOUBLE_EQ(d, r.value) << CString(r.name).GetString();
  }
  struct Int {
    const wchar_t* name;
    int kind;
    int value;
  } ints[] = {
      {L"IW_AUTO_KOMPLETT", 1, 2},
      {L"STL_GANZEWAND", 1, 1},
      {L"STL_AUSGABE_SCHIENE_TYP", 1, 2},
      {L"STL_AUSGABE_VERBINDER_TYP", 1, 2},
      {L"STL_AUSGABE_BEPLANKUNGS_TYP", 1, 1},
      {L"STL_AUSGABE_SPACHTEL_TYP", 1, 1},
      {L"FARBE_POSRAHMEN", 1, 253},
      {L"FARBE_POSLINIE", 1, 7},
      {L"POS_GLEICHE_BAUTEILE", 1, 1},
      {L"IW_USE_SIMPLE_DRAWINGS", 0, 0},
      {L"IW_VORMONTAGE", 0, 0},
      {L"LETZTE_POSITION", 0, 0},
      {L"MANUELL_POSITIONIEREN", 0, 1},
      {L"DIGITS_POSNR", 0, 2},
      {L"USE_FREE_POS", 0, 1},
      {L"lastFormTab", 3, 0},
      {L"lastFrei", 3, 0},
      {L"BP_WANDMONTAGE", 3, 1},
  };
  for (const Int& i : ints) {
    int n = -12345;
    EXPECT_TRUE(v->get(i.name, n, i.kind)) << CString(i.name).GetString();
    EXPECT_EQ(n, i.value) << CString(i.name).GetString();
  }
  // Here the kind comes second and the fallback last, unlike get and set, which take the kind
  // last. The fallback "?" differs from the expected text, so it cannot pass for a stored value.
  for (const wchar_t* name : {L"LTYP_POSRAHMEN", L"LTYP_POSLINIE"})
    EXPECT_EQ(v->getString(name, 1, L"?"), L"Continuous");
  for (const wchar_t* name : {L"FREIE_POSITIONEN", L"POSNR_PREFIX", L"POSNR_POSTFIX"})
    EXPECT_EQ(v->getString(name, 0, L"?"), L"");
  for (const wchar_t* name : {L"lastHoehe1", L"lastTiefeTrennwand", L"lastNeigung", L"lastEckLaengeC2"}) {
    CString text = L"?";
    EXPECT_TRUE(v->get(name, text, 3));
    EXPECT_EQ(text, L"");
  }
  // The middle part is asked for at run time, so the check holds whatever application name is
  // registered.
  EXPECT_EQ(bathApp()->registryKey(), L"Software\\Vexaro GmbH\\" + CRegUtil::getRegApplikation() + L"\\Ridarud\\");
}

TEST_F(ShellTest, TheHarnekEditionReadsItsBoardThicknessAfterARestart) {
  ASSERT_NE(HostBridgeInterface::setCurDb(L"edition", true), nullptr);
  {
    EditionScope quillon(false);
    ASSERT_TRUE(HostBridgeInterface::loadCadModule(kPlugin)) << HostBridgeInterface::lastError().GetString();
    EXPECT_FALSE(isHarnekEdition());
    EXPECT_STREQ(getWallSystemCatalogue(), L"HRNK_QUIL");
    EXPECT_EQ(bathVars()->getDouble(L"IW_VERKLEIDUNGSDICKE_CFG", 1, 0), 20.0);
    // Unloading here makes the next load a new start, this time under the other edition.
    ASSERT_TRUE(HostBridgeInterface::unloadCadModule(kPlugin));
  }
  EditionScope harnek(true);
  ASSERT_TRUE(HostBridgeInterface::loadCadModule(kPlugin)) << HostBridgeInterface::lastError().GetString();
  EXPECT_TRUE(isHarnekEdition());
  EXPECT_STREQ(getWallSystemCatalogue(), L"HARNEK_SOLVANE");
  // The stored 20 is overwritten by the edition's 18 at every start.
  EXPECT_EQ(bathVars()->getDouble(L"IW_VERKLEIDUNGSDICKE_CFG", 1, 0), 18.0);
  // Puts 20 back while the plug-in is loaded. Reading 18 after the restart then shows that the
  // start writes the value again, not that the earlier 18 merely stayed.
  bathVars()->set(L"IW_VERKLEIDUNGSDICKE_CFG", 20.0, 1);
  ASSERT_TRUE(HostBridgeInterface::unloadCadModule(kPlugin));
  ASSERT_TRUE(HostBridgeInterface::loadCadModule(kPlugin)) << HostBridgeInterface::lastError().GetString();
  EXPECT_EQ(bathVars()->getDouble(L"IW_VERKLEIDUNGSDICKE_CFG", 1, 0), 18.0);
  ASSERT_TRUE(HostBridgeInterface::unloadCadModule(kPlugin));
  // Leave the process's configuration value as the next test expects it.
  bathVars()->set(L"IW_VERKLEIDUNGSDICKE_CFG", 20.0, 1);
}

TEST_F(ShellTest, ModelSpaceSelection) {
  ASSERT_NE(HostBridgeInterface::setCurDb(L"select", true), nullptr);
  AcDbDatabase* db = HostBridgeInterface::curDb();
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  // Appending hands the line to the database, so it is closed and not deleted.
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  ms->appendAcDbEntity(line);
  line->close();
  ms->close();
  // The corners enclose the whole line from (0,0) to (10,0), so the window calls below fail
  // because of the entity's type, not its position.
  const ads_point lower = {-1, -1, 0}, upper = {20, 20, 0};
  AcDbObjectIdArray ids;
  EXPECT_EQ(selectModelSpace(L"_X", nullptr, nullptr, nullptr, ids), RTNORM);
  EXPECT_EQ(ids.size(), 1u);
  ids.clear();
  EXPECT_EQ(selectModelSpace(L"X", nullptr, nullptr, nullptr, ids), RTNORM);
  ids.clear();
  // A window keeps only block references: the line is dropped.
  EXPECT_EQ(selectModelSpace(L"_C", lower, upper, nullptr, ids), RTERROR);
  EXPECT_TRUE(ids.empty());
  // A window with only one corner is refused as well.
  EXPECT_EQ(selectModelSpace(L"_C", lower, nullptr, nullptr, ids), RTERROR);
  EXPECT_EQ(selectModelSpace(L"_W", lower, upper, nullptr, ids), RTERROR);
  // The ids of an earlier selection do not make an empty one succeed.
  AcDbObjectIdArray held(1);
  EXPECT_EQ(selectModelSpace(L"_C", lower, upper, nullptr, held), RTERROR);
  // The failed call leaves the entry that was already there.
  EXPECT_EQ(held.size(), 1u);
}

}  // namespace

namespace {

// The arguments are fixed by the German text, so a translation must consume the same ones in the
// same order. Conversion letters, length modifiers and "*" count; "%%" does not, as it takes no
// argument. "Wert %d" with "Value %s" compares d with s and falls back to the German text, from
// which a leading "@...@" context is removed.
TEST(Texts, ATranslationIsAFormatOnlyWithTheOriginalsConversions) {
  struct Case {
    const wchar_t* german;
    const wchar_t* translated;
    const wchar_t* used;
  } cases[] = {
      {L"Wert %d von %s", L"Value %d of %s", L"Value %d of %s"},
      {L"@Kontext@Wert %d", L"Value %d", L"Value %d"},
      {L"%.2f m", L"%5.1f m", L"%5.1f m"},  // flags and widths do not matter
      {L"a %% b %s", L"x %s 100%%", L"x %s 100%%"},
      {L"Wert %d", L"Value %s", L"Wert %d"},  // another conversion
      {L"%s: %i", L"%i: %s", L"%s: %i"},      // another order
      {L"%s", L"%s %s", L"%s"},               // one more
      {L"%s", L"%n", L"%s"},
      {L"%ld", L"%d", L"%ld"},                        // another length
      {L"%*d", L"%d", L"%*d"},                        // a width argument less
      {L"@Kontext@Wert %d", L"Value %", L"Wert %d"},  // a conversion cut off
      {L"ohne", L"without", L"without"},
      {L"ohne", L"with %s", L"ohne"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pickTranslatedFormat(c.german, c.translated), c.used) << CString(c.translated).GetString();
  // Without a translation the German text is used; a text with "%" in it
  // reaches the command line as it is.
  EXPECT_EQ(bathFormat(L"@Katalog@Artikel %s fehlt", L"100%"), L"Artikel 100% fehlt");
}

TEST(Libraries, TheNotifyHookTakesLoadedLibrariesAndReportsMissingOnes) {
  HMODULE loaded = bathDelayLoadNotifyHook(L"corebase.dll");
  ASSERT_NE(loaded, nullptr);
  // GetModuleHandle adds no reference, so only the hook's own has to be given back.
  EXPECT_EQ(loaded, ::GetModuleHandle(L"corebase.dll"));
  ::FreeLibrary(loaded);  // the hook took a reference

  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  // The answer is queued before the call, since the hook shows its message while it runs.
  driver.Answer(IDOK, L"Error loading module: corebase_gibtsnicht.dll");
  EXPECT_EQ(bathDelayLoadNotifyHook(L"corebase_gibtsnicht.dll"), nullptr);
  // Below "Tools\" quietly, below "..\Tools\" with the message.
  EXPECT_EQ(driver.Messages().size(), 1u);
  // Nothing left over means the one message shown used up the scripted answer.
  EXPECT_EQ(driver.Remaining(), 0u);
}

}  // namespace
