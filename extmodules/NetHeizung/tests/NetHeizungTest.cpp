// The heating extension module on projects of its own: report texts, the
// scheme state, the old-valve notice, the scheme kept in the project's
// elements and read back, the document bridge's numbering and the refresh
// rules of storeys and risers.
#include <gtest/gtest.h>

#include <HostBridge/HostBridgeInterface.h>
#include <afx/registry.h>
#include <afx/ui/driver.h>
#include <sys/stat.h>
#include <unistd.h>
#include <calcbase/FrameBars.h>
#include <calcbase/ModuleTree.h>
#include <calcbase/ModuleViews.h>
#include <calcbase/calcbase.h>
#include <corebase/DataTree.h>
#include <vdiparts/Armatur.h>

#include <memory>
#include <string>
#include <vector>

#include "EnvScope.h"
#include "HeatingModuleStandIn.h"
#include "ModuleTestScope.h"
#include "NetHeizung/CadView.h"
#include "NetHeizung/NetModule.h"
#include "NetHeizung/SchemeView.h"
#include "arx/arx.h"
#include "corebase/SubStr.h"

#include <cstdio>

namespace {

// A project of one building with one construction section and the given
// elements inside the section and beside the building (the risers).
std::unique_ptr<CProElement> ReadProject(const std::wstring& section, const std::wstring& risers,
                                         const std::wstring& projectValues = L"") {
  const std::wstring text =
      L"VexaroModulProjekt { VERSION = \"1\"; Element { TYP = \"0\"; NR = \"0\"; NAME = \"Test\";" + projectValues +
      L" Element { TYP = \"1\"; NR = \"1\"; NAME = \"Haus\"; Element { TYP = \"2\"; "
      L"NR = \"1\"; NAME = \"BA\";" +
      section + L" } }" + risers + L" } }";
  CString reason;
  std::unique_ptr<CProElement> project = htReadProjectText(text.c_str(), reason);
  EXPECT_TRUE(project) << reason.GetString();
  return project;
}

std::wstring Storey(int number, const wchar_t* name, double lower, double upper) {
  return L" Element { TYP = \"3\"; NR = \"" + std::to_wstring(number) + L"\"; NAME = \"" + name +
         L"\"; EBENE_UNTEN = \"" + std::to_wstring(lower) + L"\"; EBENE_OBEN = \"" + std::to_wstring(upper) + L"\"; }";
}

std::wstring Riser(int number, const wchar_t* name, const wchar_t* values = L"") {
  return L" Element { TYP = \"8\"; NR = \"" + std::to_wstring(number) + L"\"; NAME = \"" + name + L"\";" + values +
         L" }";
}

// Message boxes recorded and answered with OK.
class RecordingDriver : public CBatchDriver {
 public:
  int MessageBox(HWND, const CString& text, const CString&, UINT) override {
    texts.push_back(text);
    return IDOK;
  }
  std::vector<CString> texts;
};

class NetHeizungTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_scope = std::make_unique<CModuleTestScope>();
    ResetHeatingLog();
  }
  void TearDown() override {
    m_scope->End(m_project);
    ResetHeatingLog();
  }
  void Use(std::unique_ptr<CProElement> project) {
    m_project = std::move(project);
    htSetProjekt(m_project.get());
  }
  CSgFiler& Scheme() { return NetApp().Scheme(); }

  std::unique_ptr<CProElement> m_project;
  std::unique_ptr<CModuleTestScope> m_scope;
};

// ---- report texts

TEST(NetHeizungReportText, BreaksBlanksAndCommasAsTheListsShowThem) {
  const std::wstring forty(39, L'x');
  const struct {
    const wchar_t* in;
    std::wstring out;
  } cases[] = {
      // The second break stands 10 characters after the first: a blank.
      {L"Fehler\r\n123456789\r\nEnde", L"Fehler\n123456789 Ende"},
      // 40 characters after the previous one: it stays.
      {nullptr, L""},
      {L"Zeile eins\nZeile zwei", L"Zeile eins\nZeile zwei"},
      // Nine blanks become one.
      {L"Rohr         zu klein", L"Rohr zu klein"},
      {L"Teil 3,\nzu klein", L"Teil 3, zu klein"},
      {L"Am Ende  \r\n\r\n", L"Am Ende"},
  };
  for (const auto& c : cases) {
    if (!c.in) {
      const std::wstring in = L"Kopf\n" + forty + L"\nEnde";
      EXPECT_EQ(in, std::wstring(ReportListText(in.c_str()).GetString()));
      continue;
    }
    EXPECT_EQ(c.out, std::wstring(ReportListText(c.in).GetString())) << c.in;
  }
}

TEST_F(NetHeizungTest, ErrorsGoToTheErrorListWarningsToTheWarningsOthersNowhere) {
  Use(ReadProject(L"", L""));
  PublishReportText(1, L"Fehler\r\n123456789\r\nEnde", new COrRnReportExt(0));
  PublishReportText(2, L"Warnung", new COrRnReportExt(1));
  PublishReportText(3, L"Hinweis", new COrRnReportExt(2));
  const std::vector<const CHtMessage*> messages = htMessagesOf(FindBuilding(), NetMedium().moduleNumber);
  ASSERT_EQ(2u, messages.size());
  // The desktop's kind 2 is its error list, 1 its warnings.
  EXPECT_EQ(2, messages[0]->kind);
  EXPECT_EQ(CString(L"Fehler\n123456789 Ende"), messages[0]->text);
  EXPECT_EQ(1, messages[1]->kind);
  EXPECT_EQ(CString(L"Warnung"), messages[1]->text);
  ASSERT_EQ(2u, SchemeController().published().size());
  EXPECT_EQ(1, SchemeController().published()[0].kind);
}

// ---- the scheme state

TEST_F(NetHeizungTest, CalculationIsNeededWhenChangedOrWhenTheModuleHasNoCalculatedNetwork) {
  Use(ReadProject(L"", L""));
  CSchemeController& c = SchemeController();
  EXPECT_FALSE(c.needsCalculation());  // no module object, nothing changed
  c.setModified(1);
  EXPECT_TRUE(c.needsCalculation());
  EXPECT_TRUE(c.needsRedraw());
  c.setModified(0);
  EXPECT_TRUE(c.needsRedraw());  // nothing drawn yet
  HostModule().SetNetModulePtr(&HeatingStandIn());
  EXPECT_TRUE(c.needsCalculation());
  HeatingLog().captured = true;
  EXPECT_FALSE(c.needsCalculation());
  // The reset empties the module's network and clears both marks.
  c.setModified(1);
  c.eraseAndReset();
  EXPECT_EQ(0, c.modified());
  EXPECT_EQ(1, HeatingLog().resets);
}

TEST_F(NetHeizungTest, OldValveNoticeOnlyWhenOldChoicesAreThereAndNotSwitchedOff) {
  const struct {
    const wchar_t* settings;
    const wchar_t* projectValve;
    const wchar_t* strv;
    int choice;
    int notices;
    bool passes;
    const wchar_t* settingsAfter;
  } cases[] = {
      {L"0:0:DontShowOldValves", L"Ventil A", L"", 1, 0, true, L"0:0:DontShowOldValves"},
      {L"", L"Ventil A", L"", 1, 1, true, L""},
      {L"", L"Ventil A", L"", 2, 1, true, L":::::DontShowOldValves"},
      {L"", L"Ventil A", L"", 0, 1, false, L""},
      {L"", L"", L"", 1, 0, true, L""},
      {L"", L"", L"Strangventil 1", 1, 1, true, L""},
  };
  for (const auto& c : cases) {
    const std::wstring values = *c.projectValve ? L" hkVentil = \"" + std::wstring(c.projectValve) + L"\";" : L"";
    Use(ReadProject(L"", L"", values));
    HostModule().SetNetModulePtr(&HeatingStandIn());
    ResetHeatingLog();
    HeatingLog().oldValveChoice = c.choice;
    Scheme().Settings.STRVSettings = c.settings;
    Scheme().Settings.STRV = c.strv;
    EXPECT_EQ(c.passes, SchemeController().checkBeforeCalculation()) << c.settings << "|" << c.projectValve;
    EXPECT_EQ(c.notices, HeatingLog().oldValveNotices) << c.settings << "|" << c.projectValve;
    EXPECT_EQ(CString(c.settingsAfter), Scheme().Settings.STRVSettings);
    if (c.notices) {
      EXPECT_EQ(CString(c.strv), HeatingLog().strangValves);
      EXPECT_EQ(CString(c.projectValve), HeatingLog().thermostatic);
    }
  }
}

TEST_F(NetHeizungTest, SchemeSettingsWithoutMaterialsGiveTheUserDefinedOnes) {
  Use(ReadProject(L"", L""));
  HostModule().SetNetModulePtr(&HeatingStandIn());
  Scheme().Settings.ModuleConfig = L"1:2:3";
  NetApp().ApplySchemeSettingsToModule();
  ASSERT_EQ(1u, HeatingLog().materials.size());
  EXPECT_EQ(CString(L"Benutzerdefiniert#Heizung#Benutzerdefiniert#Kupfer, DIN EN 1057|Benutzerdefiniert#Heizung#"
                    L"Benutzerdefiniert#PE-X Rohr|"),
            HeatingLog().materials[0]);
  const std::vector<std::pair<bool, int>> defaults = {{true, 0}, {false, 1}};
  EXPECT_EQ(defaults, HeatingLog().defaults);
  ASSERT_EQ(1u, HeatingLog().settings.size());
  EXPECT_EQ(CString(L"1:2:3"), HeatingLog().settings[0]);
  // The scheme's own materials go as they are.
  ResetHeatingLog();
  Scheme().Settings.MaterialList = L"A#B#C#D";
  Scheme().Settings.DeactivatedList = L"X";
  Scheme().Settings.MatIndStarr = 3;
  Scheme().Settings.MatIndFlex = 4;
  NetApp().ApplySchemeSettingsToModule();
  ASSERT_EQ(1u, HeatingLog().materials.size());
  EXPECT_EQ(CString(L"A#B#C#D|X"), HeatingLog().materials[0]);
  const std::vector<std::pair<bool, int>> own = {{true, 3}, {false, 4}};
  EXPECT_EQ(own, HeatingLog().defaults);
}

TEST_F(NetHeizungTest, ModuleDataOnlyForTheSchemeTextOfAFilledScheme) {
  Use(ReadProject(Storey(0, L"EG", 0, 2.8), Riser(1, L"S1")));
  CString text = L"unverändert";
  EXPECT_FALSE(NetApp().GetModuleData(2365, text));  // empty scheme
  EXPECT_EQ(CString(L"unverändert"), text);
  // Nothing to transfer from an empty scheme, not even when only asked.
  EXPECT_FALSE(NetApp().TransferBillOfQuantities(true, 0));
  EXPECT_FALSE(NetApp().TransferBillOfQuantities(false, 0));
  RefreshAllSchemeElements(0);
  Scheme().GetStorey(0).GetStrang(0).Sides[0].Symbols.SetSize(1);
  Scheme().GetStorey(0).GetStrang(0).Sides[0].Symbols[0].SetBlockName(L"Radiator");
  Scheme().GetStorey(0).GetStrang(0).Sides[0].Symbols[0].Id = 0;
  EXPECT_FALSE(NetApp().GetModuleData(2364, text));
  EXPECT_EQ(CString(L"unverändert"), text);
  EXPECT_TRUE(NetApp().GetModuleData(2365, text));
  EXPECT_GE(text.Find(L"Radiator"), 0);
  EXPECT_TRUE(NetApp().TransferBillOfQuantities(true, 0));
  // Without a network module the transfer cannot calculate: nothing is transferred.
  EXPECT_FALSE(NetApp().TransferBillOfQuantities(false, 0));
  EXPECT_TRUE(CStListeManager::Titles().empty());
}

TEST_F(NetHeizungTest, AfterLoadingTheRadiatorsOfTheSchemeAreMarkedBuilt) {
  Use(ReadProject(Storey(0, L"EG", 0, 2.8)
                      .replace(Storey(0, L"EG", 0, 2.8).size() - 2, 0,
                               L" Element { TYP = \"4\"; NAME = \"W\"; Element { TYP = \"5\"; "
                               L"NAME = \"Bad\"; Element { TYP = \"5000\"; NAME = \"HK\"; } "
                               L"Element { TYP = \"5000\"; NAME = \"HK 2\"; } } }"),
                  Riser(1, L"S1")));
  RefreshAllSchemeElements(0);
  CProElement* first = nextElement(FindStoreyByIndex(0), kKindModuleElement, nullptr);
  CProElement* second = nextElement(FindStoreyByIndex(0), kKindModuleElement, first);
  ASSERT_TRUE(first && second);
  SG::tSymbolList& right = Scheme().GetStorey(0).GetStrang(0).Sides[1].Symbols;
  right.SetSize(2);
  right[0].Id = 0;
  right[0].SetBlockName(L"Radiator");
  right[0].Pin = static_cast<int>(first->GetId());
  right[1].Id = 1;
  right[1].SetBlockName(L"H_701");
  right[1].Pin = static_cast<int>(second->GetId());
  NetApp().AfterProjectLoaded();
  EXPECT_EQ(1, GetIntAttr(first, kAttrBuilt, 0));
  EXPECT_EQ(0, GetIntAttr(second, kAttrBuilt, 0));  // not a radiator symbol
}

TEST_F(NetHeizungTest, InitModuleNamesTheModuleAndKeepsThePaperSizeUnderItsRegistryPath) {
  const std::string file = ::testing::TempDir() + "netheizung-" + std::to_string(::getpid()) + ".vxreg";
  EnvScope env;
  env.Set("VX_REGISTRY_FILE", file);
  AfxRegistryReset();
  Use(ReadProject(L"", L""));
  NetApp().InitModule();
  EXPECT_EQ(8196u, NetApp().m_flagsWord);
  EXPECT_EQ(CString(L"Heizung\nRodevuzeberechnung"), NetApp().m_title);
  const CString path = NetApp().GetRegistryPath();
  EXPECT_EQ(0, path.Find(L"Software\\"));
  EXPECT_EQ(CString(L"\\Settings\\NetHeizung\\"), path.Right(21)) << path.GetString();
  EXPECT_EQ(0, NetApp().GetFullPaper(false));
  NetApp().SetFullPaper(420, 297);
  CRegKey key;
  ASSERT_EQ(ERROR_SUCCESS, key.Open(HKEY_CURRENT_USER, path, KEY_READ));
  DWORD x = 0, y = 0;
  EXPECT_EQ(ERROR_SUCCESS, key.QueryDWORDValue(L"FullPaperX", x));
  EXPECT_EQ(ERROR_SUCCESS, key.QueryDWORDValue(L"FullPaperY", y));
  EXPECT_EQ(420u, x);
  EXPECT_EQ(297u, y);
  EXPECT_EQ(297, NetApp().GetFullPaper(true));
  key.Close();
  // The command tree: its title and the calculation command.
  EXPECT_EQ(CString(L"Rodevuze Heizung"), NetApp().BuildCommandTree());
  ASSERT_EQ(1u, NetApp().CommandTree().children.size());
  EXPECT_EQ(CString(L"Calc"), NetApp().CommandTree().children[0]->name);
  EXPECT_EQ(800u, NetApp().CommandTree().module);
  AfxRegistryReset();
  std::remove(file.c_str());
}

// ---- the scheme in the project

TEST_F(NetHeizungTest, FixtureSchemeWrittenIntoTheProjectAndReadBackEqualsTheDocument) {
  CSgMemoryRecords records;
  CSgFiler fixture;
  fixture.SetOrImplPtr(&records);
  ASSERT_TRUE(fixture.ReadFromFile(CString(NETMOD_KDUI_TEST_DATA) + L"/Heizung_Kessel.scheme", SG::NetHeating))
      << SgFilerLastError().GetString();
  ASSERT_EQ(3, fixture.GetStoreyCount());
  ASSERT_EQ(2, fixture.GetStrangCount());

  Use(ReadProject(L"", L""));
  CString why;
  ASSERT_TRUE(NetApp().PutScheme(fixture, why)) << why.GetString();
  const CString written = htProjectText(*m_project);

  // A fresh start of the module on the written project.
  htSetProjekt(nullptr);
  m_project.reset();
  NetApp().NewScheme();
  CString reason;
  Use(htReadProjectText(written, reason));
  ASSERT_TRUE(m_project) << reason.GetString();
  RefreshAllSchemeElements(0);
  CSgFiler& scheme = Scheme();
  ASSERT_EQ(3, scheme.GetStoreyCount());
  ASSERT_EQ(2, scheme.GetStrangCount());
  // Everything but the values the elements keep, as the document holds it.
  std::unique_ptr<CNode> expected(fixture.BuildTree(false)), actual(scheme.BuildTree(false));
  CString expectedText, actualText;
  expected->WriteToString(expectedText);
  actual->WriteToString(actualText);
  EXPECT_EQ(std::wstring(expectedText.GetString()), std::wstring(actualText.GetString()));
  // Names with the storeys' numbers (0, 1, 2: the first keeps its plain
  // name), heights from the storeys' levels, temperatures from the risers.
  const wchar_t* names[] = {L"Keller", L"1. Erdgeschoss", L"2. Obergeschoss"};
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(CString(names[s]), scheme.GetStorey(s).Name);
    EXPECT_EQ(fixture.GetStorey(s).Height, scheme.GetStorey(s).Height) << s;
    EXPECT_EQ(fixture.GetStorey(s).Deckendicke, scheme.GetStorey(s).Deckendicke) << s;
  }
  for (int r = 0; r < 2; ++r) {
    EXPECT_EQ(fixture.GetStrangData(r).Name, scheme.GetStrangData(r).Name);
    EXPECT_EQ(fixture.GetStrangData(r).VLTemp, scheme.GetStrangData(r).VLTemp);
    EXPECT_EQ(fixture.GetStrangData(r).RLTemp, scheme.GetStrangData(r).RLTemp);
  }
  EXPECT_EQ(fixture.Settings.DrawSymbolLabels, scheme.Settings.DrawSymbolLabels);
  // The project's storeys carry the levels: 0-2 m, 2-4.8 m, 4.8-7.6 m.
  double lower = 0, upper = 0;
  ASSERT_TRUE(StoreyLevels(FindStoreyByIndex(2), lower, upper));
  EXPECT_NEAR(4.8, lower, 1e-9);
  EXPECT_NEAR(7.6, upper, 1e-9);
}

TEST_F(NetHeizungTest, AProjectWithoutOrWithTwoBuildingsTakesNoScheme) {
  CSgMemoryRecords records;
  CSgFiler fixture;
  fixture.SetOrImplPtr(&records);
  ASSERT_TRUE(fixture.ReadFromFile(CString(NETMOD_KDUI_TEST_DATA) + L"/Heizung_Kessel.scheme", SG::NetHeating));
  CString reason, why;
  Use(htReadProjectText(L"VexaroModulProjekt { Element { TYP = \"0\"; NAME = \"Leer\"; } }", reason));
  EXPECT_FALSE(NetApp().PutScheme(fixture, why));
  EXPECT_EQ(CString(L"the project has no building"), why);
  Use(
      htReadProjectText(L"VexaroModulProjekt { Element { TYP = \"0\"; NAME = \"Zwei\"; Element { TYP = \"1\"; NAME = "
                        L"\"A\"; } Element { TYP = \"1\"; NAME = \"B\"; } } }",
                        reason));
  EXPECT_FALSE(NetApp().PutScheme(fixture, why));
  EXPECT_EQ(CString(L"the project has more than one building"), why);
  EXPECT_EQ(0, SchemeBridge().GetStoreyCount());
}

// What an independent reader says of a file the preview wrote (a picture's size and colours by
// PIL, a drawing's radiator blocks by ezdxf).
std::string ReadBack(const char* program, const std::string& path) {
  const std::string command = std::string("/usr/bin/python3 -c '") + program + "' " + path + " 2>&1";
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    ::pclose(p);
  }
  return out;
}

// The drawing preview: without a scheme drawing nothing is shown or saved; on the drawn heating
// fixture the view's picture holds the drawing's lines and the saved drawing its four radiators.
TEST_F(NetHeizungTest, PreviewShowsAndSavesTheSchemeDrawing) {
  RecordingDriver driver;
  CUserInteractionDriverScope scope(driver);
  const std::string folder = ::testing::TempDir() + "preview_" + std::to_string(::getpid());
  ::mkdir(folder.c_str(), 0700);
  {
    CDlgCadView empty(nullptr);
    ASSERT_TRUE(empty.Create(nullptr));
    EXPECT_FALSE(empty.RefreshView());
    EXPECT_FALSE(empty.SavePicture(CString((folder + "/none.png").c_str()), 400, 300));
    CString why;
    EXPECT_FALSE(empty.SaveDrawing(CString((folder + "/none.dxf").c_str()), why));
    EXPECT_EQ(CString(L"no scheme drawing"), why);
    empty.DestroyWindow();
  }
  CSgMemoryRecords records;
  CSgFiler fixture;
  fixture.SetOrImplPtr(&records);
  ASSERT_TRUE(fixture.ReadFromFile(CString(NETMOD_KDUI_TEST_DATA) + L"/Heizung_Kessel.scheme", SG::NetHeating));
  Use(ReadProject(L"", L""));
  CString why;
  ASSERT_TRUE(NetApp().PutScheme(fixture, why)) << why.GetString();
  SchemeController().activateDrawing();
  ASSERT_NE(0, SchemeController().drawScheme(SG::tSchemeDrawParams(1)));
  CDlgCadView view(nullptr);
  ASSERT_TRUE(view.Create(nullptr));
  // A drawing name of the save dialog ("*.dwg") is written as DXF beside it.
  const std::string png = folder + "/Vorschau.png", dwg = folder + "/Schema.dwg", dxf = folder + "/Schema.dxf";
  ASSERT_TRUE(view.SavePicture(CString(png.c_str()), 600, 400));
  EXPECT_EQ("600x400 lines\n",
            ReadBack("import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert(\"L\")\n"
                     "lo, hi = im.getextrema()\nprint(\"%dx%d\" % im.size, \"lines\" if hi - lo > 60 else \"blank\")",
                     png));
  ASSERT_TRUE(view.SaveDrawing(CString(dwg.c_str()), why)) << why.GetString();
  EXPECT_EQ("4\n", ReadBack("import sys, ezdxf\nmsp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
                            "print(len([e for e in msp.query(\"INSERT\") if e.dxf.name.startswith(\"V_HK_\")]))",
                            dxf));
  view.DestroyWindow();
  std::remove(png.c_str());
  std::remove(dxf.c_str());
  ::rmdir(folder.c_str());
}

TEST_F(NetHeizungTest, DrawingClearsTheChangeAndReportsPointAtTheirSymbols) {
  CSgMemoryRecords records;
  CSgFiler fixture;
  fixture.SetOrImplPtr(&records);
  ASSERT_TRUE(fixture.ReadFromFile(CString(NETMOD_KDUI_TEST_DATA) + L"/Heizung_Kessel.scheme", SG::NetHeating));
  Use(ReadProject(L"", L""));
  CString why;
  ASSERT_TRUE(NetApp().PutScheme(fixture, why)) << why.GetString();
  SchemeController().activateDrawing();
  CKdUiModule::GetImplPtr()->InitSchemeDrawing();
  CSchemeController& c = SchemeController();
  EXPECT_EQ(1, c.modified());
  ASSERT_NE(0, c.drawScheme(SG::tSchemeDrawParams(1)));
  EXPECT_EQ(0, c.modified());
  EXPECT_FALSE(c.needsRedraw());
  // The first radiator of the ground floor (storey 1, riser 0, right side) and the one above it.
  const SG::tSymbolPos ground(1, 0, 1, 0), upper(2, 0, 1, 0);
  const AcDbObjectId groundId = Scheme().GetSymbol(ground).Draw.ObjectId;
  const AcDbObjectId upperId = Scheme().GetSymbol(upper).Draw.ObjectId;
  ASSERT_FALSE(groundId.isNull());
  ASSERT_FALSE(upperId.isNull());
  // A report on the radiator, one on a flow path whose first component is no symbol.
  KdRnModule::tReport own;
  own.kind = 1;
  own.text = L"Heizkörper zu klein";
  own.componentId = ToHandle(groundId);
  KdRnModule::tReport path;
  path.kind = 2;
  path.text = L"Teil 3,\nzu klein";
  path.flowPathIds.Add(L"FFFFF");
  path.flowPathIds.Add(ToHandle(upperId));
  HeatingLog().reportsToGive = {own, path};
  HostModule().SetNetModulePtr(&HeatingStandIn());
  HeatingStandIn().runCalculation();
  c.publishReports();
  const auto& published = c.published();
  ASSERT_EQ(2u, published.size());
  EXPECT_EQ((std::vector<int>{1, 0, 1, 0}),
            (std::vector<int>{published[0].storey, published[0].strang, published[0].side, published[0].symbol}));
  EXPECT_EQ((std::vector<int>{2, 0, 1, 0}),
            (std::vector<int>{published[1].storey, published[1].strang, published[1].side, published[1].symbol}));
  EXPECT_EQ(CString(L"Teil 3, zu klein"), published[1].text);
  // The drawing is erased with the reset.
  c.eraseAndReset();
  EXPECT_TRUE(c.needsRedraw());
}

// ---- the document bridge

std::vector<std::pair<int, std::wstring>> Numbers(CProElement* parent, int kind) {
  std::vector<std::pair<int, std::wstring>> out;
  for (CProElement* e = nextChild(parent, kind, nullptr); e; e = nextChild(parent, kind, e))
    out.push_back({e->GetNumber(), e->GetName().GetString()});
  return out;
}

TEST_F(NetHeizungTest, InsertingAndRemovingRisersRenumbersTheLaterOnes) {
  Use(ReadProject(L"", Riser(1, L"A") + Riser(2, L"B") + Riser(3, L"C")));
  CSgFilerGtImpl& bridge = SchemeBridge();
  bridge.RemoveStrang(0);
  using N = std::vector<std::pair<int, std::wstring>>;
  EXPECT_EQ((N{{1, L"B"}, {2, L"C"}}), Numbers(GetRiserContainer(), GetRiserKind()));
  bridge.InsertStrang(0);
  EXPECT_EQ((N{{1, L""}, {2, L"B"}, {3, L"C"}}), Numbers(GetRiserContainer(), GetRiserKind()));
  bridge.RemoveStrang(1);
  EXPECT_EQ((N{{1, L""}, {2, L"C"}}), Numbers(GetRiserContainer(), GetRiserKind()));
}

TEST_F(NetHeizungTest, InsertedStoreysTakeTheirNumberAndTheNamesAndDataOfTheOneBelow) {
  Use(ReadProject(Storey(0, L"KG", 0, 2) + Storey(1, L"EG", 2, 4.8) + Storey(2, L"OG", 4.8, 7.6), L""));
  CSgFilerGtImpl& bridge = SchemeBridge();
  using N = std::vector<std::pair<int, std::wstring>>;
  bridge.InsertStorey(0);
  EXPECT_EQ((N{{0, L""}, {1, L"KG"}, {2, L"EG"}, {3, L"OG"}}), Numbers(FindConstructionSection(), kKindStorey));
  bridge.RemoveStorey(0);
  EXPECT_EQ((N{{0, L"KG"}, {1, L"EG"}, {2, L"OG"}}), Numbers(FindConstructionSection(), kKindStorey));
  bridge.InsertStorey(2);
  EXPECT_EQ((N{{0, L"KG"}, {1, L"EG"}, {2, L"EG"}, {3, L"OG"}}), Numbers(FindConstructionSection(), kKindStorey));
  // The copy stands on the levels of the storey it was made from.
  EXPECT_NEAR(2.0, FindStoreyByIndex(2)->moduleState().lowerLevel, 1e-9);
  EXPECT_EQ(4, bridge.GetStoreyCount());
  EXPECT_EQ(200, bridge.GetStorey(9).Deckendicke);  // no storey there: the empty record
}

// ---- the heating project import

struct SideSymbols {
  int storey, strang, side;
  std::vector<std::pair<std::wstring, int>> symbols;  // block name and Pin
};

std::vector<std::pair<std::wstring, int>> SymbolsAt(CSgFiler& scheme, int storey, int strang, int side) {
  std::vector<std::pair<std::wstring, int>> out;
  const SG::tStrangSide& s = scheme.GetStorey(storey).GetStrang(strang).Sides[side];
  for (int i = 0; i < s.GetSymbolCount(); ++i) out.push_back({s.Symbols[i].BlockName.GetString(), s.Symbols[i].Pin});
  return out;
}

TEST_F(NetHeizungTest, HeatingProjectImportPlacesRisersStoreysRadiatorsAndManifolds) {
  Use(ReadProject(L"", L""));
  RecordingDriver driver;
  CUserInteractionDriverScope scope(driver);
  ASSERT_EQ(1, Scheme().ImportHeatingProjectFile(CString(VX_TEST_DATA_DIR) + L"/Waermeprojekt.pro"))
      << SgFilerLastError().GetString();
  // Risers by their numbers 3, 5, 7; a riser without temperatures takes the project's 70/55.
  ASSERT_EQ(3, Scheme().GetStrangCount());
  const struct {
    const wchar_t* name;
    double supply, back;
  } risers[] = {{L"Strang Nord", 75, 60}, {L"Strang Ost", 70, 55}, {L"Strang West", 70, 55}};
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(CString(risers[r].name), Scheme().GetStrangData(r).Name);
    EXPECT_EQ(risers[r].supply, Scheme().GetStrangData(r).VLTemp) << r;
    EXPECT_EQ(risers[r].back, Scheme().GetStrangData(r).RLTemp) << r;
    // The project's risers got the names (the scheme's change went to the project).
    EXPECT_EQ(CString(risers[r].name), FindRiserByIndex(r)->GetName());
  }
  ASSERT_EQ(3, Scheme().GetStoreyCount());
  const struct {
    const wchar_t *name, *key;
    int height;
  } storeys[] = {{L"Keller", L"00", 2500}, {L"Erdgeschoss", L"01", 2800}, {L"Obergeschoss", L"02", 2800}};
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(CString(storeys[s].name), Scheme().GetStorey(s).Name);
    EXPECT_EQ(CString(storeys[s].key), Scheme().GetStorey(s).LayerKey);
    EXPECT_EQ(storeys[s].height, Scheme().GetStorey(s).Height);
  }
  // Apartments 1 and 3 on the left, 2 on the right; the radiator of riser 999 nowhere; the
  // manifold of riser 7 (index 2 after sorting) on the right in its storey; the generator first.
  using S = std::vector<std::pair<std::wstring, int>>;
  const SideSymbols expected[] = {
      {0, 0, 0, S{{L"X_KESSELKomponente_V", 0}}},
      {1, 0, 0, S{{L"Radiator1", 4002}, {L"Radiator1", 4004}}},
      {1, 2, 0, S{{L"Radiator1", 4002}}},
      {1, 1, 1, S{{L"Radiator1", 4003}}},
      {1, 1, 0, S{}},
      {2, 2, 1, S{{L"FHManifold", 901}}},
      {2, 0, 1, S{}},
  };
  for (const SideSymbols& e : expected)
    EXPECT_EQ(e.symbols, SymbolsAt(Scheme(), e.storey, e.strang, e.side))
        << e.storey << "/" << e.strang << "/" << e.side;
  EXPECT_EQ(6, Scheme().GetStorey(2).GetStrang(2).Sides[1].Symbols[0].GetData<SG::tFHManifoldData>()->Int13to15[0]);
  EXPECT_TRUE(Scheme().GetStorey(1).GetStrang(0).Sides[0].Symbols[0].GetData<SG::tRadiatorData>());
  EXPECT_EQ(0, Scheme().Settings.ActualStrangInd);
}

// The building's radiator design settings: the global valve catalogue becomes the scheme's global
// valves (read back as the heating module reads them) and goes to the heating module as a node;
// without a catalogue the two valve names go to it; without "HKAUSLEGUNG" nothing is handed over.
TEST_F(NetHeizungTest, HeatingProjectImportHandsOverTheDesignData) {
  const std::wstring file = std::wstring(CString(VX_TEST_DATA_DIR).GetString()) + L"/Waermeprojekt.pro";
  CString full;
  ASSERT_TRUE(vxStrUtil::readStringBufferFromFile(file.c_str(), full));
  const std::wstring text = full.GetString();
  const size_t from = text.find(L"\t\tHKAUSLEGUNG {"), to = text.find(L"\t\tBAUABSCHNITT {");
  ASSERT_NE(from, std::wstring::npos);
  auto design = [&](const std::wstring& body) { return text.substr(0, from) + body + text.substr(to); };
  const struct {
    std::wstring project;
    size_t schemeValves;
    std::vector<CString> valveNodes;
    const wchar_t *valve, *returnValve;
  } cases[] = {
      {text, 1, {L"Aquavia"}, L"", L""},
      {design(L"\t\tHKAUSLEGUNG {\n\t\t\thkVentil = \"THKV:Aquavia:Eck\";\n\t\t\thkRlv = \"RLV:Aquavia\";\n\t\t}\n"),
       0,
       {},
       L"THKV:Aquavia:Eck",
       L"RLV:Aquavia"},
      {design(L""), 0, {}, L"", L""},
  };
  RecordingDriver driver;
  CUserInteractionDriverScope scope(driver);
  for (const auto& c : cases) {
    NetApp().NewScheme();
    Use(ReadProject(L"", L""));
    HostModule().SetNetModulePtr(&HeatingStandIn());
    ResetHeatingLog();
    const std::string path = ::testing::TempDir() + "Auslegung_" + std::to_string(::getpid()) + ".pro";
    CStringArray lines;
    lines.Add(c.project.c_str());
    ASSERT_TRUE(vxStrUtil::writeStringlistToFile(lines, CString(path.c_str()), 1200));
    ASSERT_EQ(1, Scheme().ImportHeatingProjectFile(CString(path.c_str()))) << SgFilerLastError().GetString();
    std::remove(path.c_str());
    ASSERT_EQ(c.schemeValves, static_cast<size_t>(Scheme().Settings.GlobalArmatures.GetSize()));
    if (c.schemeValves > 0) {
      vxVDIArmaturen::vxArmaturenModell model;
      ASSERT_TRUE(model.readFromString(Scheme().Settings.GlobalArmatures[0], L"HzArm"));
      EXPECT_EQ(CString(L"Aquavia"), model.getHersteller());
      EXPECT_EQ(CString(L"THKV Eck"), model.getModellTyp());
    }
    EXPECT_EQ(c.valveNodes, HeatingLog().valveNodes);
    EXPECT_EQ(CString(c.valve), HeatingLog().thermostatic);
    EXPECT_EQ(CString(c.returnValve), HeatingLog().returnValves);
    HostModule().SetNetModulePtr(nullptr);
  }
}

TEST_F(NetHeizungTest, RefusedHeatingProjectsLeaveTheSchemeAsItWas) {
  const std::wstring file = std::wstring(CString(VX_TEST_DATA_DIR).GetString()) + L"/Waermeprojekt.pro";
  CString full;
  ASSERT_TRUE(vxStrUtil::readStringBufferFromFile(file.c_str(), full));
  const std::wstring text = full.GetString();
  auto replaced = [&](const std::wstring& from, const std::wstring& to) {
    std::wstring t = text;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  const struct {
    std::wstring project;
    const wchar_t* message;
  } cases[] = {
      {replaced(L"VERSION = \"9\"", L"VERSION = \"7\""), L"Version 7"},
      {replaced(L"EINROHRSTRANG = \"0:0:0:0\"", L"EINROHRSTRANG = \"0:0:0:1\""), L"Einrohrheizung"},
      // Before, a value that is no number was read as 0 (a two-pipe riser) in silence.
      {replaced(L"EINROHRSTRANG = \"0:0:0:0\"", L"EINROHRSTRANG = \"0:0:0:abc\""),
       L"EINROHRSTRANG = \"abc\" refused (not a number)"},
      // A manifold value the scheme file does not keep (its reals within ±1e9): before, it was
      // imported and the scheme written then did not read back (a finding of the fuzz harness).
      // A storey no higher than what a new storey of the scheme stands on (floor build-up 150 mm and
      // slab 200 mm): before, imported, and the scheme written did not read back (a fuzz finding).
      {replaced(L"GD = \"2800\"", L"GD = \"350\""),
       L"GD = \"350\" refused (not from above floor build-up, suspended ceiling and slab together (350 mm))"},
      {replaced(L"Exp = \"0.5:0.02:6:45\"", L"Exp = \"0.5:0.02:6:4.5e36\""),
       L"FBHVERTEILER \"Verteiler OG\": Exp (Wert 4) = \"4.5e36\" refused (not from -1e9 to 1e9)"},
      {replaced(L"7:107:$NR:Strang West", L"x:107:$NR:Strang West"), L"Strangnummer \"x\""},
      {text.substr(0, text.find(L"GEBAEUDE")), L"Waermeprojekt"},
  };
  for (const auto& c : cases) {
    Use(ReadProject(Storey(0, L"EG", 0, 2.8), Riser(1, L"S1")));
    RefreshAllSchemeElements(0);
    SG::tSymbolList& left = Scheme().GetStorey(0).GetStrang(0).Sides[0].Symbols;
    left.SetSize(1);
    left[0].Id = 0;
    left[0].SetBlockName(L"Radiator");
    const std::string path = ::testing::TempDir() + "Waermeprojekt_" + std::to_string(::getpid()) + ".pro";
    CStringArray lines;
    lines.Add(c.project.c_str());
    ASSERT_TRUE(vxStrUtil::writeStringlistToFile(lines, CString(path.c_str()), 1200));
    EXPECT_EQ(0, Scheme().ImportHeatingProjectFile(CString(path.c_str())));
    EXPECT_GE(SgFilerLastError().Find(c.message), 0) << SgFilerLastError().GetString();
    EXPECT_EQ(1, Scheme().GetStoreyCount());
    EXPECT_EQ(1, Scheme().GetStrangCount());
    ASSERT_EQ(1, Scheme().GetStorey(0).GetStrangCount());
    EXPECT_EQ(1, Scheme().GetStorey(0).GetStrang(0).Sides[0].GetSymbolCount());
    std::remove(path.c_str());
  }
}

// The desktop's action of a new radiator as a module of the open project answers it.
class RadiatorAction : public CHtExtensionModule {
 public:
  RadiatorAction() : CHtExtensionModule(L"Aktion", 0) {}
  int OnCommandText(const CString& text, CString& result) override {
    asked = text;
    result = L"Antwort { Neu = \"4711\"; }";
    return 1;
  }
  CString asked;
};

TEST_F(NetHeizungTest, ADefaultRadiatorMakesApartmentAndRoomAndAnswersTheActionsElement) {
  Use(ReadProject(Storey(0, L"EG", 0, 2.8), Riser(1, L"S1") + Riser(2, L"S2")));
  CProjekt desk;
  RadiatorAction action;
  desk.RegisterModule(&action);
  CProjekt* previous = htGlobalData.project;
  htGlobalData.project = &desk;
  COrNetHeizung& host = dynamic_cast<COrNetHeizung&>(HostModule());
  EXPECT_EQ(4711, host.createDefaultRadiator(0, 1, 11, 22, 33, 44, 1.5));
  EXPECT_EQ(0, host.createDefaultRadiator(0, 5, 11, 22, 33, 44, 1.5));  // no such riser
  EXPECT_EQ(0, host.createDefaultRadiator(3, 1, 11, 22, 33, 44, 1.5));  // no such storey
  htGlobalData.project = previous;
  CProElement* level = nextChild(FindStoreyByIndex(0), kKindApartment, nullptr);
  ASSERT_TRUE(level);
  CProElement* room = nextChild(level, kKindRoom, nullptr);
  ASSERT_TRUE(room);
  // Room id, riser id, then d, b, a, c and e.
  CString values;
  values.Format(L"%u:%u:44:22:11:33:1.500000", room->GetId(), FindRiserByIndex(1)->GetId());
  EXPECT_GE(action.asked.Find(L"CreateDefHk"), 0) << action.asked.GetString();
  EXPECT_GE(action.asked.Find(values), 0) << action.asked.GetString();
}

// The desktop's open project as the scheme finds its storeys: the building
// (held apart from the project's root) holds them directly while it has no
// section, else its first section holds them; storeys read as plain
// elements get the module's storey data on first use, each its own.
TEST_F(NetHeizungTest, StoreysOfTheDesktopsBuildingDirectlyOrInItsFirstSection) {
  CProjekt desk;
  struct Open {
    explicit Open(CProjekt* p) : previous(htGlobalData.project) { htGlobalData.project = p; }
    ~Open() { htGlobalData.project = previous; }
    CProjekt* previous;
  };
  auto open = std::make_unique<Open>(&desk);
  htSetProjekt(nullptr);
  CProElement& building = desk.GetBuildingRoot();
  building.AddChild(kKindStorey, L"Erdgeschoss");
  building.AddChild(kKindStorey, L"Obergeschoss");
  EXPECT_EQ(&building, FindConstructionSection());
  EXPECT_EQ(2, Scheme().GetStoreyCount());
  Scheme().GetStorey(0).Bodenaufbau = 120;
  EXPECT_EQ(120, Scheme().GetStorey(0).Bodenaufbau);
  EXPECT_EQ(0, Scheme().GetStorey(1).Bodenaufbau);
  ASSERT_NE(nullptr, FindStoreyByIndex(1));
  EXPECT_EQ(L"Obergeschoss", FindStoreyByIndex(1)->GetName());
  // With a section the storeys are the section's.
  CProElement* section = building.AddChild(kKindSection, L"Bauabschnitt 1");
  section->AddChild(kKindStorey, L"Keller");
  EXPECT_EQ(section, FindConstructionSection());
  EXPECT_EQ(1, Scheme().GetStoreyCount());
  ASSERT_NE(nullptr, FindStoreyByIndex(0));
  EXPECT_EQ(L"Keller", FindStoreyByIndex(0)->GetName());
  open.reset();
  EXPECT_EQ(nullptr, FindConstructionSection());
}

// The desktop's open project as the scheme finds its risers: those of the
// medium below the project's riser root, in their order; a riser the scheme
// inserts goes there, numbered after its place (the second: 2), and the
// riser of another medium is not counted.
TEST_F(NetHeizungTest, RisersOfTheDesktopsRiserRoot) {
  CProjekt desk;
  struct Open {
    explicit Open(CProjekt* p) : previous(htGlobalData.project) { htGlobalData.project = p; }
    ~Open() { htGlobalData.project = previous; }
    CProjekt* previous;
  };
  auto open = std::make_unique<Open>(&desk);
  htSetProjekt(nullptr);
  CProElement& risers = desk.GetRiserRoot();
  risers.AddChild(GetRiserKind(), L"Strang Nord")->SetNumber(1);
  risers.AddChild(25, L"Trinkwasser 1")->SetNumber(1);  // drinking water's kind
  EXPECT_EQ(&risers, GetRiserContainer());
  ASSERT_EQ(1, Scheme().GetStrangCount());
  RefreshAllSchemeElements(0);
  EXPECT_EQ(L"Strang Nord", Scheme().GetStrangData(0).Name);
  SchemeBridge().InsertStrang(1);
  ASSERT_EQ(2, Scheme().GetStrangCount());
  ASSERT_NE(nullptr, FindRiserByIndex(1));
  EXPECT_EQ(2, FindRiserByIndex(1)->GetNumber());
  EXPECT_EQ(&risers, FindRiserByIndex(1)->GetParent());
  open.reset();
  EXPECT_EQ(nullptr, GetRiserContainer());
}

// The desktop's project file keeps the scheme's data of its storeys and
// risers: a floor build-up of 120 mm and a ceiling of 300 mm typed for the
// ground floor and the riser's valve type 1 (3 by default) are there again
// in the project read back from the text (the upper floor keeps its 0); the
// riser root's risers come back below the riser root, their names the
// project's.
TEST_F(NetHeizungTest, TheDesktopsProjectFileKeepsTheStoreysAndRisersSchemeData) {
  struct Open {
    explicit Open(CProjekt* p) : previous(htGlobalData.project) { htGlobalData.project = p; }
    ~Open() { htGlobalData.project = previous; }
    CProjekt* previous;
  };
  htSetProjekt(nullptr);
  CString text;
  {
    CProjekt desk;
    Open open(&desk);
    desk.GetBuildingRoot().AddChild(kKindStorey, L"Erdgeschoss");
    desk.GetBuildingRoot().AddChild(kKindStorey, L"Obergeschoss")->SetNumber(1);
    desk.GetRiserRoot().AddChild(GetRiserKind(), L"Strang Nord")->SetNumber(1);
    RefreshAllSchemeElements(0);
    Scheme().GetStorey(0).Bodenaufbau = 120;
    Scheme().GetStorey(0).Abhangdecke = 300;
    ASSERT_EQ(3, Scheme().GetStrangData(0).ValveType);
    Scheme().GetStrangData(0).ValveType = 1;
    text = desk.ToText();
  }
  CString reason;
  std::unique_ptr<CProjekt> read = CProjekt::ReadText(text, reason);
  ASSERT_TRUE(read) << reason.GetString();
  Open open(read.get());
  ASSERT_EQ(2, Scheme().GetStoreyCount());
  EXPECT_EQ(120, Scheme().GetStorey(0).Bodenaufbau);
  EXPECT_EQ(300, Scheme().GetStorey(0).Abhangdecke);
  EXPECT_EQ(0, Scheme().GetStorey(1).Bodenaufbau);
  ASSERT_EQ(1, Scheme().GetStrangCount());
  EXPECT_EQ(1, Scheme().GetStrangData(0).ValveType);
  EXPECT_EQ(&read->GetRiserRoot(), FindRiserByIndex(0)->GetParent());
  RefreshAllSchemeElements(0);
  EXPECT_EQ(L"Strang Nord", Scheme().GetStrangData(0).Name);
  // Written again, the text is the same.
  EXPECT_EQ(text, read->ToText());
}

// A change the scheme reports marks the desktop's project changed (its
// document asks before closing and saves it), not only the module's state
// (before, a build-up typed on a storey was lost on closing unasked).
TEST_F(NetHeizungTest, ASchemeChangeMarksTheDesktopsProjectChanged) {
  int marked = 0;
  htRegisterModifiedHandler([&] { ++marked; });
  struct Unregister {
    ~Unregister() { htRegisterModifiedHandler(nullptr); }
  } unregister;
  Use(ReadProject(Storey(0, L"EG", 0, 2.8), L""));
  Scheme().SetModified(1);
  EXPECT_EQ(1, marked);
}

TEST_F(NetHeizungTest, MovingARadiatorTakesAnUnbuiltOneOfTheTargetRoomElseCopiesIt) {
  const std::wstring bath = L" Element { TYP = \"4\"; NAME = \"W1\"; Element { TYP = \"5\"; NAME = \"Bad\";";
  Use(ReadProject(Storey(0, L"EG", 0, 2.8)
                          .insert(Storey(0, L"EG", 0, 2.8).size() - 2,
                                  bath + L" Element { TYP = \"5000\"; NAME = \"HK\"; Element { "
                                         L"TYP = \"5002\"; } } } }") +
                      Storey(1, L"OG", 2.8, 5.6)
                          .insert(Storey(1, L"OG", 2.8, 5.6).size() - 2,
                                  bath + L" Element { TYP = \"5000\"; NAME = \"HK oben\"; } } }") +
                      Storey(2, L"DG", 5.6, 8.4),
                  Riser(1, L"S1")));
  RefreshAllSchemeElements(0);
  CProElement* radiator = nextElement(FindStoreyByIndex(0), kKindModuleElement, nullptr);
  CProElement* upper = nextElement(FindStoreyByIndex(1), kKindModuleElement, nullptr);
  ASSERT_TRUE(radiator && upper);
  for (int s = 0; s < 3; ++s) {
    SG::tSymbolList& list = Scheme().GetStorey(s).GetStrang(0).Sides[1].Symbols;
    list.SetSize(1);
    list[0].Id = 0;
    list[0].SetBlockName(L"Radiator");
  }
  Scheme().GetStorey(0).GetStrang(0).Sides[1].Symbols[0].Pin = static_cast<int>(radiator->GetId());
  CSgFilerGtImpl& bridge = SchemeBridge();
  // The upper bath has an unbuilt radiator: it is taken.
  EXPECT_EQ(1, bridge.MoveSymbolElement(SG::tSymbolPos(0, 0, 1, 0), SG::tSymbolPos(1, 0, 1, 0)));
  EXPECT_EQ(static_cast<int>(upper->GetId()), Scheme().GetStorey(1).GetStrang(0).Sides[1].Symbols[0].Pin);
  EXPECT_EQ(1, GetIntAttr(upper, kAttrBuilt, 0));
  // The attic has none: apartment, room and a copy with its riser link are made.
  EXPECT_EQ(1, bridge.MoveSymbolElement(SG::tSymbolPos(0, 0, 1, 0), SG::tSymbolPos(2, 0, 1, 0)));
  CProElement* copy = nextElement(FindStoreyByIndex(2), kKindModuleElement, nullptr);
  ASSERT_TRUE(copy);
  EXPECT_EQ(CString(L"HK"), copy->GetName());
  EXPECT_EQ(CString(L"Bad"), copy->GetParent()->GetName());
  EXPECT_EQ(CString(L"W1"), copy->GetParent()->GetParent()->GetName());
  EXPECT_EQ(static_cast<int>(copy->GetId()), Scheme().GetStorey(2).GetStrang(0).Sides[1].Symbols[0].Pin);
  CProElement* link = nextChild(copy, kKindRiserLink, nullptr);
  ASSERT_TRUE(link);
  EXPECT_EQ(CString(std::to_wstring(FindRiserByIndex(0)->GetId()).c_str()), GetNamedValue(link, L"Strang"));
  // The source stays where it is.
  EXPECT_EQ(radiator, nextElement(FindStoreyByIndex(0), kKindModuleElement, nullptr));
}

// ---- refreshing from the project

TEST_F(NetHeizungTest, StoreyNamesNumbersHeightsAndRiserNamesComeFromTheProject) {
  Use(ReadProject(Storey(0, L"EG", 0, 2.8) + Storey(3, L"OG", 2.8, 5.6),
                  Riser(1, L"Naamloos") + Riser(2, L"Nord", L" TVL = \"70\"; TRL = \"55\";")));
  SetNamedDouble(FindStoreyByIndex(1), kSlabValue, 0.25);
  CSgFiler& scheme = Scheme();
  scheme.GetStrangData(0).Name = L"Strang A";
  RefreshAllSchemeElements(0);
  EXPECT_EQ(CString(L"EG"), scheme.GetStorey(0).Name);
  EXPECT_EQ(CString(L"3. OG"), scheme.GetStorey(1).Name);
  EXPECT_EQ(CString(L"3"), scheme.GetStorey(1).Text3);
  EXPECT_EQ(2800, scheme.GetStorey(1).Height);
  EXPECT_EQ(250, scheme.GetStorey(1).Deckendicke);
  EXPECT_EQ(2, scheme.GetStorey(1).GetStrangCount());
  EXPECT_EQ(1, SchemeController().modified());
  // The placeholder takes the scheme's name, a real name goes to the scheme.
  EXPECT_EQ(CString(L"Strang A"), FindRiserByIndex(0)->GetName());
  EXPECT_EQ(CString(L"Nord"), scheme.GetStrangData(1).Name);
  EXPECT_EQ(70.0, scheme.GetStrangData(1).VLTemp);
  EXPECT_EQ(55.0, scheme.GetStrangData(1).RLTemp);
}

TEST_F(NetHeizungTest, ChangedTemperaturesGoToTheProjectWithOneMessage) {
  Use(ReadProject(L"", Riser(1, L"Nord", L" TVL = \"70\"; TRL = \"55\";")));
  RefreshAllSchemeElements(0);
  RecordingDriver driver;
  CUserInteractionDriverScope scope(driver);
  const struct {
    double supply, back;
    const wchar_t* message;
  } cases[] = {
      {75, 50, L"Das Ändern der Vorlauftemperatur"},
      {75, 45, L"Das Ändern der Rücklauftemperatur"},
      {75, 45, nullptr},
  };
  for (const auto& c : cases) {
    driver.texts.clear();
    Scheme().GetStrangData(0).VLTemp = c.supply;
    Scheme().GetStrangData(0).RLTemp = c.back;
    RefreshAllSchemeElements(1);
    EXPECT_EQ(c.supply, GetNamedDouble(FindRiserByIndex(0), kSupplyValue));
    EXPECT_EQ(c.back, GetNamedDouble(FindRiserByIndex(0), kReturnValue));
    if (!c.message) {
      EXPECT_TRUE(driver.texts.empty());
      continue;
    }
    ASSERT_EQ(1u, driver.texts.size());
    EXPECT_EQ(0, driver.texts[0].Find(c.message)) << driver.texts[0].GetString();
  }
}

TEST_F(NetHeizungTest, ElementAttributesByTheirCodes) {
  EXPECT_EQ(CString(L"GEBD"), AttributeName(kAttrBuilt));
  EXPECT_EQ(CString(L"SPLT"), AttributeName(kAttrSplit));
  EXPECT_EQ(CString(L"sPIN"), AttributeName(kAttrPin));
  EXPECT_EQ(CString(L"A7A7A7A99"), AttributeName(kAttr99));
  // Built with the split mark first when the element is split in more than one part.
  Use(ReadProject(L"", L""));
  CProElement* radiator = CreateChild(FindBuilding(), kKindModuleElement);
  SetIntAttr(radiator, kAttr99, 2);
  COrNetHeizung& host = dynamic_cast<COrNetHeizung&>(HostModule());
  host.setElementBuilt(static_cast<int>(radiator->GetId()), 1);
  EXPECT_EQ(-1, GetIntAttr(radiator, kAttrSplit, 0));
  EXPECT_EQ(1, host.isElementBuilt(radiator));
  EXPECT_EQ(0, host.isElementBuilt(FindBuilding()));
}

}  // namespace

// The scheme page's commands get the five images of the installation's tool-bar strip (the
// heating module has no import of another module's scheme, so no sixth).
TEST_F(NetHeizungTest, TheSchemePagesCommandsGetTheirToolbarImages) {
  CHtMainToolBar::ResetCommandImages();
  EXPECT_EQ(5, NetApp().LoadToolbarImages());
  for (UINT id : {ID_SCHEME_LABELS, ID_SCHEME_CALCULATE, ID_SCHEME_EXPORT, ID_SCHEME_DELETE, ID_SCHEME_MATERIAL})
    EXPECT_GE(CHtMainToolBar::GetCommandImage(id), 0) << id;
  EXPECT_LT(CHtMainToolBar::GetCommandImage(ID_SCHEME_IMPORT_AW), 0);
  EXPECT_LT(CHtMainToolBar::GetCommandImage(ID_SCHEME_IMPORT_TW), 0);
  CHtMainToolBar::ResetCommandImages();
}
