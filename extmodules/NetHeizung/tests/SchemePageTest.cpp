// The heating module's pages in the desktop, played by a scripted user: the scheme page on the heating
// fixture (label menu, drawing, preview and its printing, the calculation on the driver's time,
// deletion, material export), the preview's paper text and the settings page.
#include <gtest/gtest.h>

#include <HostBridge/HostBridgeInterface.h>
#include <afx/registry.h>
#include <afx/ui/driver.h>
#include <calcbase/ModuleTree.h>
#include <calcbase/WorkBenchInfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "HeatingModuleStandIn.h"
#include "ModuleTestScope.h"
#include "NetHeizung/CadView.h"
#include "NetHeizung/NetModule.h"
#include "NetHeizung/SchemeView.h"
#include "arx/arx.h"

namespace schemepage {

namespace fs = std::filesystem;

// A window the pages live in, as the desktop's view area.
class CPageHost : public CModelessDialog {
 public:
  CPageHost() : CModelessDialog(4991, nullptr) {
    SetTemplate(CDialogTemplate(4991, L"Desktop", 700, 460, WS_POPUP | WS_VISIBLE));
  }
};

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen((command + " 2>&1").c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    ::pclose(p);
  }
  return out;
}

// The scripted user, also noting the name each file dialog proposes.
class CNamingDriver : public CScriptedDriver {
 public:
  BOOL ChooseFile(CFileDialog& dlg, std::vector<CString>& paths) override {
    proposed.push_back(dlg.GetInitialFileName());
    return CScriptedDriver::ChooseFile(dlg, paths);
  }
  std::vector<CString> proposed;
};

class SchemePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_scope = std::make_unique<CModuleTestScope>();
    CSchemeView::ResetSeenCounts();
    ResetHeatingLog();
    m_folder = fs::path(::testing::TempDir()) / ("schemepage_" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
    m_registry = (m_folder / "registry.txt").string();
    const char* saved = std::getenv("VX_REGISTRY_FILE");
    if (saved) m_savedRegistry = saved;
    m_hadRegistry = saved != nullptr;
    setenv("VX_REGISTRY_FILE", m_registry.c_str(), 1);
    AfxRegistryReset();
    NetApp().InitModule();
    m_previous = AfxSetUserInteractionDriver(&m_driver);
    m_host.Create(nullptr);
  }
  void TearDown() override {
    m_page.reset();
    if (m_host.GetSafeHwnd()) m_host.DestroyWindow();
    AfxSetUserInteractionDriver(m_previous);
    htGlobalData.currentElementId = 0;
    m_scope->End(m_project);
    CSchemeView::ResetSeenCounts();
    ResetHeatingLog();
    ProjectPath() = L"";
    if (m_hadRegistry)
      setenv("VX_REGISTRY_FILE", m_savedRegistry.c_str(), 1);
    else
      unsetenv("VX_REGISTRY_FILE");
    AfxRegistryReset();
    std::error_code ec;
    fs::remove_all(m_folder, ec);
  }

  // The heating project's scheme (its boiler with component data) put into a project of one building, the stand-in as the heating module.
  void UseFixture() {
    CString reason;
    m_project = htReadProjectText(
        L"VexaroModulProjekt { Element { TYP = \"0\"; NR = \"0\"; NAME = \"Test\"; Element { TYP = \"1\"; "
        L"NR = \"1\"; NAME = \"Haus\"; Element { TYP = \"2\"; NR = \"1\"; NAME = \"BA\"; } } } }",
        reason);
    ASSERT_TRUE(m_project) << reason.GetString();
    htSetProjekt(m_project.get());
    CSgFiler fixture;
    fixture.SetOrImplPtr(&m_records);
    ASSERT_TRUE(fixture.ReadFromFile(CString(VX_TEST_DATA_DIR) + L"/Heizung_Projekt.scheme", SG::NetHeating))
        << SgFilerLastError().GetString();
    CString why;
    ASSERT_TRUE(NetApp().PutScheme(fixture, why)) << why.GetString();
    HostModule().SetNetModulePtr(&HeatingStandIn());
    HeatingLog().captured = true;
    htGlobalData.currentElementId = m_project->GetId();
  }
  CSchemeView& OpenPage() {
    m_page = std::make_unique<CSchemeView>();
    CRect r(0, 0, 680, 440);
    EXPECT_TRUE(m_page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, r, &m_host, 1, nullptr));
    return *m_page;
  }
  std::string File(const char* name) const { return (m_folder / name).string(); }
  int Symbols() {
    int n = 0;
    CSgFiler& s = NetApp().Scheme();
    for (int i = 0; i < s.GetStoreyCount(); ++i)
      for (int r = 0; r < s.GetStorey(i).GetStrangCount(); ++r)
        for (const SG::tStrangSide& side : s.GetStorey(i).GetStrang(r).Sides) n += int(side.Symbols.GetSize());
    return n;
  }

  CNamingDriver m_driver;
  CUserInteractionDriver* m_previous = nullptr;
  CPageHost m_host;
  std::unique_ptr<CSchemeView> m_page;
  std::unique_ptr<CProElement> m_project;
  CSgMemoryRecords m_records;
  std::unique_ptr<CModuleTestScope> m_scope;
  fs::path m_folder;
  std::string m_registry, m_savedRegistry;
  bool m_hadRegistry = false;
};

// The label menu of each medium in its order, first entry apart.
TEST(SchemeLabelChoices, EachMediumOffersItsLabelsInItsOrder) {
  const struct {
    SG::ENetType net;
    std::vector<std::wstring> keys;
  } cases[] = {
      {SG::NetHeating, {L"NOLABEL", L"TSDIM", L"TSDIMLEN", L"TSDIMQ", L"TDIM"}},
      {SG::NetGas, {L"NOLABEL", L"TSDIM", L"TSDIMLEN", L"TSDIMQ", L"TDIM"}},
      {SG::NetSanitary, {L"NOLABEL", L"TSDIM", L"TSDIMLEN", L"TSDIMQ", L"TSWDAL", L"TSWDAQ", L"TDIM"}},
      {SG::NetSewerage, {L"NOLABEL", L"TSDIM", L"TSDIMLEN", L"TSWDAL", L"TSDUQtotGe", L"LTYP", L"TDIM"}},
  };
  for (const auto& c : cases) {
    std::vector<std::wstring> keys;
    for (const CSchemeLabelChoice& l : SchemeLabelChoices(c.net)) keys.push_back(l.key.GetString());
    EXPECT_EQ(c.keys, keys) << int(c.net);
  }
  const std::vector<CSchemeLabelChoice> heating = SchemeLabelChoices(SG::NetHeating);
  EXPECT_EQ(CString(L"Werkstoff + Außendurchmesser x Wandstärke"), heating[1].text);
  EXPECT_EQ(CString(L"TS-Nummer + Nennweite + Massenstrom"), heating[3].text);
  EXPECT_EQ(CString(L"TS-Nummer + Nennweite + Spitzenvolumenstrom"), SchemeLabelChoices(SG::NetSanitary)[3].text);
}

// The preview's line of printer and paper.
TEST(SchemePaperText, DeviceOrientationAndFormAsThePreviewDescribesThem) {
  const struct {
    const wchar_t* device;
    int orientation;
    const wchar_t* form;
    int width, height, dpi;
    const wchar_t* text;
  } cases[] = {
      // 210 x 297 mm at 600 dpi.
      {L"PDF", 1, L"A4", 4961, 7016, 600, L"PDF, Hochformat, A4 (210 x 297 mm)"},
      // A part in brackets after the first character and the blanks before it are cut off.
      {L"Plotter 5 (Büro) ", 2, L"A4", 7016, 4961, 600, L"Plotter 5, Querformat, A4 (297 x 210 mm)"},
      {L"(Netz)", 1, L"A4", 4961, 7016, 600, L"(Netz), Hochformat, A4 (210 x 297 mm)"},
      // A device name with "{" is left out.
      {L"{4711-0815}", 1, L"Letter", 5100, 6600, 600, L"Hochformat, Letter (216 x 279 mm)"},
      // An "A4" form printing 410 x 287 mm is an A3, in either orientation; another name stays.
      {L"PDF", 2, L"A4", 9685, 6780, 600, L"PDF, Querformat, A3 (410 x 287 mm)"},
      {L"PDF", 1, L"A4", 6780, 9685, 600, L"PDF, Hochformat, A3 (287 x 410 mm)"},
      {L"PDF", 2, L"Tabloid", 9685, 6780, 600, L"PDF, Querformat, Tabloid (410 x 287 mm)"},
      // No form name; no orientation; no resolution: no size.
      {L"PDF", 0, L"", 2362, 2362, 300, L"PDF, Benutzerdef. (200 x 200 mm)"},
      {L"PDF", 1, L"A4", 4961, 7016, 0, L"PDF, Hochformat"},
  };
  for (const auto& c : cases) {
    CPrinterPaper p;
    p.device = c.device;
    p.orientation = c.orientation;
    p.form = c.form;
    p.width = c.width;
    p.height = c.height;
    p.dpiX = p.dpiY = c.dpi;
    EXPECT_EQ(std::wstring(c.text), std::wstring(PaperText(p).GetString())) << c.device;
  }
}

// The label menu draws the scheme with the chosen labels, calculates and labels the network (not for
// "ohne Beschriftung") and shows the preview titled with the choice; the preview prints the drawing
// as a poster into the PDF the print dialog names.
TEST_F(SchemePageTest, LabelMenuDrawsAndShowsThePreviewWhichPrintsThePoster) {
  UseFixture();
  CSchemeView& page = OpenPage();
  ASSERT_NE(nullptr, page.Generator());
  CRect client, hosted;
  page.GetClientRect(&client);
  page.Generator()->GetWindowRect(&hosted);
  page.ScreenToClient(&hosted);
  EXPECT_EQ(client, hosted);

  m_driver.ChooseMenuItem(L"ohne Beschriftung");
  page.SendMessage(WM_COMMAND, ID_SCHEME_LABELS, 0);
  EXPECT_EQ(0, HeatingLog().calculations);
  ASSERT_NE(nullptr, page.Preview());
  CString title;
  page.Preview()->GetWindowText(title);
  EXPECT_EQ(CString(L"Schema: ohne Beschriftung"), title);
  EXPECT_EQ(CString(L"PDF, Hochformat, A4 (210 x 297 mm)"), page.Preview()->GetPaperText());

  m_driver.ChooseMenuItem(L"TS-Nummer + Nennweite + Länge");
  page.SendMessage(WM_COMMAND, ID_SCHEME_LABELS, 0);
  EXPECT_EQ(1, HeatingLog().calculations);
  EXPECT_EQ(1, HeatingLog().labellings);
  EXPECT_EQ(CString(L"TSDIMLEN"), page.LabelKey());
  page.Preview()->GetWindowText(title);
  EXPECT_EQ(CString(L"Schema: TS-Nummer + Nennweite + Länge"), title);
  ASSERT_FALSE(m_driver.Log().empty());
  // The menu as the user saw it (the chosen entry of the first run is checked).
  bool seen = false;
  for (const CString& line : m_driver.Log())
    seen = seen || line.Find(
                       L"popup menu [ohne Beschriftung, Werkstoff + Außendurchmesser x Wandstärke, "
                       L"TS-Nummer + Nennweite + Länge, TS-Nummer + Nennweite + Massenstrom, Nennweite]") == 0;
  EXPECT_TRUE(seen);

  // Printing from the preview: one A4 page with the drawing on it.
  const std::string pdf = File("Schema.pdf");
  m_driver.PickPrintFile(CString(pdf.c_str()));
  CString why;
  ASSERT_TRUE(AfxUser::Press(page.Preview(), IDC_CADVIEW_PRINT, &why)) << why.ToUtf8();
  EXPECT_EQ(0u, m_driver.Remaining()) << m_driver.RemainingDescription().ToUtf8();
  EXPECT_FALSE(page.m_printFlag);
  const std::string info = Shell("pdfinfo " + pdf);
  EXPECT_NE(std::string::npos, info.find("Pages:           1")) << info;
  EXPECT_NE(std::string::npos, info.find("(A4)")) << info;
  // The poster's tiles as pictures on the page, and the drawing on it (poppler renders the page at
  // 100 dpi; a page with only a frame has under 2000 dark pixels, the laid-out scheme over 20000).
  const std::string images = Shell("pdfimages -list " + pdf);
  EXPECT_NE(std::string::npos, images.find("image")) << images;
  const std::string ink = Shell("pdftoppm -r 100 -gray -png " + pdf + " " + File("page") +
                                " && /usr/bin/python3 -c 'import sys\nfrom PIL import Image\n"
                                "im = Image.open(sys.argv[1]).convert(\"L\")\n"
                                "print(\"ink\" if sum(1 for p in im.getdata() if p < 160) > 10000 else \"blank\")' " +
                                File("page-1.png"));
  EXPECT_EQ("ink\n", ink);

  // Saving the drawing from the preview: the scheme is written into the drawing first, the name
  // proposed is the project file's without its extension and with the medium, a "*.dwg" is written
  // as DXF beside it (ezdxf reads the radiator blocks).
  ProjectPath() = CString(File("Heizprojekt.vxp").c_str());
  const std::string dwg = File("Schema.dwg");
  m_driver.PickFile(CString(dwg.c_str()));
  page.Preview()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CADVIEW_SAVE, BN_CLICKED), 0);
  EXPECT_EQ(0u, m_driver.Remaining()) << m_driver.RemainingDescription().ToUtf8();
  ASSERT_FALSE(m_driver.proposed.empty());
  EXPECT_EQ(CString(File("Heizprojekt_HZ").c_str()), m_driver.proposed.back());
  EXPECT_EQ("radiators\n",
            Shell("/usr/bin/python3 -c 'import sys, ezdxf\nmsp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
                  "print(\"radiators\" if any(e.dxf.name.startswith(\"V_HK_\") for e in msp.query(\"INSERT\")) "
                  "else \"none\")' " +
                  File("Schema.dxf")));

  // Pictures for review.
  const std::string shot = File("Schemaseite.png"), preview = File("Schemavorschau.png");
  ASSERT_TRUE(AfxSaveWindowPicture(&page, CString(shot.c_str())));
  ASSERT_TRUE(AfxSaveWindowPicture(page.Preview(), CString(preview.c_str())));
  EXPECT_EQ("680x440\n", Shell("/usr/bin/python3 -c 'import sys\nfrom PIL import Image\n"
                               "print(\"%dx%d\" % Image.open(sys.argv[1]).size)' " +
                               shot));
  if (const char* keep = std::getenv("VX_KEEP_PICTURES"))
    for (const std::string& p : {shot, preview, pdf})
      fs::copy_file(p, fs::path(keep) / fs::path(p).filename(), fs::copy_options::overwrite_existing);
}

// The calculation starts on a 10 ms timer after the status text is shown; until the driver's time
// passes nothing is calculated.
TEST_F(SchemePageTest, CalculationStartsOnTheTimerAfterTheStatusText) {
  UseFixture();
  CSchemeView& page = OpenPage();
  // What the desktop is told, with the number of calculations run by then.
  std::vector<std::tuple<HtStatusKind, CString, int>> told;
  htRegisterStatusHandler(
      [&](HtStatusKind kind, const CString& text) { told.emplace_back(kind, text, HeatingLog().calculations); });
  struct Unregister {
    ~Unregister() { htRegisterStatusHandler(nullptr); }
  } unregister;
  page.SendMessage(WM_COMMAND, ID_SCHEME_CALCULATE, 0);
  EXPECT_EQ(CString(L"Rodevuzeberechnung wird ausgeführt...\n"), page.StatusText());
  EXPECT_EQ(0, HeatingLog().calculations);
  EXPECT_TRUE(page.CompletionText().IsEmpty());
  AfxRunTimers(10);
  EXPECT_EQ(1, HeatingLog().calculations);
  EXPECT_EQ(CString(L"Rodevuzeberechnung ist abgeschlossen"), page.CompletionText());
  // The status text before the calculation, the completion message after it.
  const std::vector<std::tuple<HtStatusKind, CString, int>> expected = {
      {HtStatusKind::Status, L"Rodevuzeberechnung wird ausgeführt...\n", 0},
      {HtStatusKind::Completion, L"Rodevuzeberechnung ist abgeschlossen", 1}};
  EXPECT_EQ(expected, told);
  // Once: the timer was killed.
  AfxRunTimers(50);
  EXPECT_EQ(1, HeatingLog().calculations);
}

// A scheme that cannot be drawn (an empty one) is not calculated: the status line is emptied
// (it said a calculation runs) and no completion message follows.
TEST_F(SchemePageTest, SchemeThatCannotBeDrawnLeavesNoRunningCalculationInTheStatusLine) {
  CSchemeView& page = OpenPage();
  ASSERT_TRUE(NetApp().Scheme().IsEmpty());
  std::vector<std::pair<HtStatusKind, CString>> told;
  htRegisterStatusHandler([&](HtStatusKind kind, const CString& text) { told.emplace_back(kind, text); });
  struct Unregister {
    ~Unregister() { htRegisterStatusHandler(nullptr); }
  } unregister;
  page.SendMessage(WM_COMMAND, ID_SCHEME_CALCULATE, 0);
  AfxRunTimers(10);
  EXPECT_EQ(0, HeatingLog().calculations);
  const std::vector<std::pair<HtStatusKind, CString>> expected = {
      {HtStatusKind::Status, L"Rodevuzeberechnung wird ausgeführt...\n"}, {HtStatusKind::Status, L""}};
  EXPECT_EQ(expected, told);
}

// The page's commands are enabled while it is shown; the first selection after loading marks the
// scheme changed; "No" to the deletion keeps the scheme, "Yes" empties every riser side.
TEST_F(SchemePageTest, CommandsFollowThePageAndDeletionAsksFirst) {
  UseFixture();
  CSchemeView& page = OpenPage();
  for (UINT id : {ID_SCHEME_LABELS, ID_SCHEME_CALCULATE, ID_SCHEME_EXPORT, ID_SCHEME_DELETE, ID_SCHEME_MATERIAL})
    EXPECT_TRUE(page.IsCommandEnabled(id)) << id;
  page.ShowWindow(SW_HIDE);
  EXPECT_FALSE(page.IsCommandEnabled(ID_SCHEME_MATERIAL));
  page.ShowWindow(SW_SHOW);

  SchemeController().setModified(0);
  CSchemeView::ResetSeenCounts();
  page.UpdateData(FALSE);
  EXPECT_EQ(1, SchemeController().modified());
  SchemeController().setModified(0);
  page.UpdateData(FALSE);
  EXPECT_EQ(0, SchemeController().modified());

  const int before = Symbols();
  ASSERT_GT(before, 0);
  m_driver.Answer(IDNO, L"Soll das aktuelle Schema gelöscht werden?");
  page.SendMessage(WM_COMMAND, ID_SCHEME_DELETE, 0);
  EXPECT_EQ(before, Symbols());
  EXPECT_EQ(0, NetApp().Scheme().IsModified());
  m_driver.Answer(IDYES, L"Soll das aktuelle Schema gelöscht werden?");
  page.SendMessage(WM_COMMAND, ID_SCHEME_DELETE, 0);
  EXPECT_EQ(0, Symbols());
  for (int r = 0; r < NetApp().Scheme().GetStrangCount(); ++r)
    EXPECT_EQ(0.0, NetApp().Scheme().GetStrangData(r).Section.Length) << r;
  EXPECT_EQ(0u, m_driver.Remaining()) << m_driver.RemainingDescription().ToUtf8();
}

// The page takes a report's page information and the main window's
// navigation record under the same message: the record (every navigation
// of the main window forwards it) is no page information and is answered 0
// (before, it was taken for one and the program crashed); a page
// information is known while it lives.
TEST_F(SchemePageTest, TheNavigationRecordIsNoReportsPageInformation) {
  UseFixture();
  CSchemeView& page = OpenPage();
  HistoryEntry record;
  record.moduleType = 800;
  record.elementId = m_project->GetId();
  EXPECT_EQ(nullptr, COrRnReportExt::Living(&record));
  EXPECT_EQ(0, page.SendMessage(kMsgReportActivated, 0, reinterpret_cast<LPARAM>(&record)));
  const void* freed = nullptr;
  {
    COrRnReportExt info(0);
    info.position = SG::tSymbolPos(0, 0, 1, 0);
    EXPECT_EQ(&info, COrRnReportExt::Living(&info));
    EXPECT_EQ(0, page.SendMessage(kMsgReportActivated, 0, reinterpret_cast<LPARAM>(&info)));
    freed = &info;
  }
  EXPECT_EQ(nullptr, COrRnReportExt::Living(freed));
}

// The material export of an empty scheme only says so; a filled scheme goes through the save dialog
// under its title, and a failed export keeps the old file and says why.
TEST_F(SchemePageTest, MaterialExportRefusesAnEmptySchemeAndKeepsTheOldFileOnFailure) {
  CString reason;
  m_project = htReadProjectText(L"VexaroModulProjekt { Element { TYP = \"0\"; NAME = \"Leer\"; } }", reason);
  htSetProjekt(m_project.get());
  {
    CSchemeView& page = OpenPage();
    m_driver.Answer(IDOK, L"Das Schema ist noch leer.");
    page.SendMessage(WM_COMMAND, ID_SCHEME_MATERIAL, 0);
    EXPECT_EQ(0u, m_driver.Remaining()) << m_driver.RemainingDescription().ToUtf8();
    m_page.reset();
  }
  htSetProjekt(nullptr);
  m_project.reset();
  UseFixture();
  CSchemeView& page = OpenPage();
  // The stand-in module writes no file: the old one stays as it was.
  const std::string asd = File("Alt.asd");
  {
    std::FILE* f = std::fopen(asd.c_str(), "w");
    std::fputs("[ALT]\n", f);
    std::fclose(f);
  }
  m_driver.PickFile(CString(asd.c_str())).Answer(IDYES).Answer(IDOK, L"Die ASD-Datei wurde nicht geschrieben");
  page.SendMessage(WM_COMMAND, ID_SCHEME_MATERIAL, 0);
  EXPECT_EQ(0u, m_driver.Remaining()) << m_driver.RemainingDescription().ToUtf8();
  bool titled = false;
  for (const CString& line : m_driver.Log()) titled = titled || line == L"file save dialog \"ASD-Datei exportieren\"";
  EXPECT_TRUE(titled);
  EXPECT_EQ("[ALT]\n", Shell("cat " + asd));
}

// The full-paper switches: 1 without a stored value, taken from the preview's check boxes, written
// back when the page closes.
TEST_F(SchemePageTest, FullPaperSwitchesComeFromTheRegistryAndGoBackWhenThePageCloses) {
  UseFixture();
  CSchemeView& page = OpenPage();
  EXPECT_EQ(1u, page.m_fullPaperX);
  EXPECT_EQ(1u, page.m_fullPaperY);
  m_driver.ChooseMenuItem(L"ohne Beschriftung");
  page.SendMessage(WM_COMMAND, ID_SCHEME_LABELS, 0);
  ASSERT_NE(nullptr, page.Preview());
  CString why;
  ASSERT_TRUE(AfxUser::SetCheck(page.Preview(), IDC_CADVIEW_FULLY, BST_UNCHECKED, &why)) << why.ToUtf8();
  EXPECT_EQ(0u, page.m_fullPaperY);
  EXPECT_EQ(1u, page.m_fullPaperX);
  page.DestroyWindow();
  EXPECT_EQ(1, NetApp().GetFullPaper(false, 7));
  EXPECT_EQ(0, NetApp().GetFullPaper(true, 7));
}

// The settings page hosts the options: loading shows the scheme's settings, saving stores what the
// planner typed.
TEST_F(SchemePageTest, SettingsPageLoadsAndStoresTheSchemeOptions) {
  UseFixture();
  NetApp().Scheme().Settings.SymbolDist = 0.8;
  CSchemeSettingsView settings;
  CRect r(0, 0, 500, 400);
  ASSERT_TRUE(settings.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, r, &m_host, 2, nullptr));
  ASSERT_NE(nullptr, settings.Hosted());
  // The options' symbol distance and label height (controls 2717, 2718).
  EXPECT_EQ(1, settings.ExchangeData(false));
  CString shown;
  settings.Hosted()->GetDlgItemText(2717, shown);
  EXPECT_EQ(CString(L"0.8"), shown);
  CString why;
  ASSERT_TRUE(AfxUser::SetText(settings.Hosted(), 2717, L"0.3", &why)) << why.ToUtf8();
  ASSERT_TRUE(AfxUser::SetText(settings.Hosted(), 2718, L"2.5", &why)) << why.ToUtf8();
  EXPECT_EQ(1, settings.ExchangeData(true));
  EXPECT_DOUBLE_EQ(0.3, NetApp().Scheme().Settings.SymbolDist);
  EXPECT_DOUBLE_EQ(2.5, NetApp().Scheme().Settings.LabelTextHeight);
  // Enter applies and Escape changes nothing: the form stays on its page.
  ASSERT_TRUE(AfxUser::SetText(settings.Hosted(), 2717, L"0.4", &why)) << why.ToUtf8();
  settings.Hosted()->SendMessage(WM_COMMAND, IDOK, 0);
  EXPECT_DOUBLE_EQ(0.4, NetApp().Scheme().Settings.SymbolDist);
  settings.Hosted()->SendMessage(WM_COMMAND, IDCANCEL, 0);
  ASSERT_NE(nullptr, settings.Hosted()->GetSafeHwnd());
  EXPECT_TRUE(settings.Hosted()->IsWindowVisible());
  // Loading again shows what the scheme holds now.
  NetApp().Scheme().Settings.SymbolDist = 1.5;
  EXPECT_EQ(1, settings.ExchangeData(false));
  settings.Hosted()->GetDlgItemText(2717, shown);
  EXPECT_EQ(CString(L"1.5"), shown);
  settings.DestroyWindow();
}

// The storey's settings page hosts the storey options: loading on a storey element shows that storey
// (of the scheme's current riser), saving stores the typed build-up; a build-up above the storey's
// height is refused with the field's message, fails the page's exchange and changes nothing.
TEST_F(SchemePageTest, StoreyPageShowsThePickedStoreyAndRefusesABuildUpAboveItsHeight) {
  UseFixture();
  CSgFiler& scheme = NetApp().Scheme();
  ASSERT_GE(scheme.GetStoreyCount(), 2);
  scheme.Settings.ActualStrangInd = 0;
  CProElement* storey = FindStoreyByIndex(1);
  ASSERT_NE(nullptr, storey);
  htGlobalData.currentElementId = storey->GetId();
  const int height = scheme.GetStorey(1).Height;
  ASSERT_GT(height, 200);
  CStoreySettingsView page;
  CRect r(0, 0, 500, 300);
  ASSERT_TRUE(page.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, r, &m_host, 3, nullptr));
  ASSERT_NE(nullptr, page.Hosted());
  EXPECT_EQ(1, page.ExchangeData(false));
  CString shown;
  page.Hosted()->GetDlgItemText(2667, shown);
  EXPECT_EQ(scheme.GetStorey(1).Bodenaufbau, _wtoi(shown.GetString()));

  CString why;
  scheme.SetModified(0);
  ASSERT_TRUE(AfxUser::SetText(page.Hosted(), 2667, L"120", &why)) << why.ToUtf8();
  EXPECT_EQ(1, page.ExchangeData(true));
  EXPECT_EQ(120, scheme.GetStorey(1).Bodenaufbau);
  EXPECT_NE(0, scheme.IsModified());

  CString tooHigh;
  tooHigh.Format(L"%d", height + 100);
  ASSERT_TRUE(AfxUser::SetText(page.Hosted(), 2667, tooHigh, &why)) << why.ToUtf8();
  m_driver.Answer(IDOK);
  EXPECT_EQ(kHtViewRefuses, page.ExchangeData(true));
  EXPECT_EQ(0u, m_driver.Remaining()) << m_driver.RemainingDescription().ToUtf8();
  ASSERT_FALSE(m_driver.Messages().empty());
  EXPECT_NE(-1, m_driver.Messages().back().text.Find(CString(std::to_wstring(height).c_str())))
      << m_driver.Messages().back().text.ToUtf8();
  EXPECT_EQ(120, scheme.GetStorey(1).Bodenaufbau);

  // Another storey picked: the form follows it.
  htGlobalData.currentElementId = FindStoreyByIndex(0)->GetId();
  EXPECT_EQ(1, page.ExchangeData(false));
  page.Hosted()->GetDlgItemText(2667, shown);
  EXPECT_EQ(scheme.GetStorey(0).Bodenaufbau, _wtoi(shown.GetString()));

  const std::string shot = File("Geschossseite.png");
  ASSERT_TRUE(AfxSaveWindowPicture(&page, CString(shot.c_str())));
  if (const char* keep = std::getenv("VX_KEEP_PICTURES"))
    fs::copy_file(shot, fs::path(keep) / "Geschossseite.png", fs::copy_options::overwrite_existing);
  page.DestroyWindow();
}

// The module registers its pages with the desktop's project: the scheme page for the project's
// elements, with the settings pages beside it on the project and on a storey.
TEST_F(SchemePageTest, InitModuleRegistersTheSchemeAndSettingsPages) {
  CProjekt desk;
  CProjekt* before = htGlobalData.project;
  htGlobalData.project = &desk;
  NetApp().InitModule();
  htGlobalData.project = before;
  for (int kind : {0, 2, 3, 4, 5, 5000}) {
    CProEleViewParam* page = desk.getFirstproEleViewParam(kind, 800);
    ASSERT_NE(nullptr, page) << kind;
    EXPECT_EQ(CString(L"Schema"), page->label);
    ASSERT_NE(nullptr, page->viewClass);
    EXPECT_STREQ("CSchemeView", page->viewClass->m_lpszClassName);
  }
  EXPECT_EQ(nullptr, desk.getFirstproEleViewParam(1, 800));
  const CProEleViewParam* project = desk.getFirstproEleViewParam(0, 800);
  ASSERT_EQ(2u, project->subPages.size());
  EXPECT_EQ(CString(L"Einstellungen"), project->subPages[1].label);
  // (The library's class records, by name: the program keeps copies of its own.)
  EXPECT_STREQ("CSchemeSettingsView", project->subPages[1].viewClass->m_lpszClassName);
  EXPECT_STREQ("CStoreySettingsView", desk.getFirstproEleViewParam(3, 800)->subPages[1].viewClass->m_lpszClassName);
  // The desktop makes a page from its class.
  std::unique_ptr<CObject> made(project->viewClass->CreateObject());
  EXPECT_NE(nullptr, dynamic_cast<CSchemeView*>(made.get()));
  // The title handed to calcbase: the module's item under its number, which the desktop lists
  // (its pages need the building structure's page, type 4).
  const CHtModuleItem* item = CHtModuleRegistry::instance().find(800);
  ASSERT_NE(nullptr, item);
  EXPECT_EQ(CString(L"Heizung\nRodevuzeberechnung"), item->caption);
  EXPECT_EQ(CString(L"Heizung"), item->shortName);
  EXPECT_EQ(static_cast<CHtExtensionModule*>(&NetApp()), item->module);
  EXPECT_EQ(4u, item->module->GetPageMask());
}

// The desktop's main window as the preview's printer set-up meets it: it answers as told.
class CSetupMainWindow : public CModelessDialog {
 public:
  CSetupMainWindow() : CModelessDialog(4993, nullptr) {
    SetTemplate(CDialogTemplate(4993, L"Hauptfenster", 100, 60, WS_POPUP));
  }
  int asked = 0;
  LRESULT answer = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kMsgDeskPrinterSetup) {
      ++asked;
      return answer;
    }
    return CModelessDialog::WindowProc(message, wParam, lParam);
  }
};

// "Druckereinrichtung..." asks the desktop's main window; a new printer draws the scheme again
// (its change mark cleared), a cancelled set-up leaves it as it was.
TEST_F(SchemePageTest, PrinterSetupThatChoseAPrinterDrawsTheSchemeAgain) {
  UseFixture();
  CSchemeView& page = OpenPage();
  m_driver.ChooseMenuItem(L"ohne Beschriftung");
  page.SendMessage(WM_COMMAND, ID_SCHEME_LABELS, 0);
  ASSERT_NE(nullptr, page.Preview());
  CSetupMainWindow main;
  ASSERT_TRUE(main.Create(nullptr));
  void* before = htGlobalData.mainWindow;
  htGlobalData.mainWindow = &main;
  CString why;
  for (LRESULT answer : {0, 1}) {
    main.answer = answer;
    SchemeController().setModified(1);
    ASSERT_TRUE(AfxUser::Press(page.Preview(), IDC_CADVIEW_PRINTSETUP, &why)) << why.ToUtf8();
    EXPECT_EQ(answer ? 0 : 1, SchemeController().modified()) << answer;
  }
  EXPECT_EQ(2, main.asked);
  htGlobalData.mainWindow = before;
  main.DestroyWindow();
}

}  // namespace schemepage
