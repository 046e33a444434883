// The report frame on the sized house: the layout by output, the installations printed (current
// one, all, sorted, filtered, the pump report's own order), the stages of lowered operation, the
// text export's exact output name, missing and malformed layouts, and hostile names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "../sizing/SizedDrawingFixture.h"
#include "CStringPrint.h"
#include "afx/path.h"
#include "corebase/PrintEngine.h"
#include "corebase/SubStr.h"
#include "corebase/Units.h"
#include "netcommon/UnitSettings.h"
#include "netframework/NetPrintDialog.h"
#include "netframework/PrintThemes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/PrintThemeRegistration.h"
#include "reports/ReportFrame.h"

namespace {

// An installation with a name and stages of lowered operation of its own.
class FakeAnlage : public vxNetAnlage {
 public:
  FakeAnlage(const wchar_t* name, int ufcMode = 0, bool ufcFlag = true, int pumps = 0)
      : m_name(name), m_mode(ufcMode), m_flag(ufcFlag) {
    for (int i = 0; i < pumps; ++i) getPumpen().Add(nullptr);
  }
  ~FakeAnlage() override { getPumpen().RemoveAll(); }
  CString getDisplayName() const override { return m_name; }
  bool hasUfcData() const override { return m_mode > 0; }
  bool isUfcFlagSet() const override { return m_flag; }
  int getUfcMode() const override { return m_mode; }

 private:
  CString m_name;
  int m_mode;
  bool m_flag;
};

struct Call {
  std::wstring name;
  int caseIndex;
};
std::vector<Call> g_calls;

// Notes the call and writes the installation node as the reports do.
void RecordingBuilder(vxNetAnlage* installation, CDataTree* node, int caseIndex) {
  g_calls.push_back({installation->getDisplayName().GetString(), caseIndex});
  AddTwInstallationNode(node, installation, caseIndex, L"KOPF");
}

// The module's builders but one report's, while it is in place.
struct OneBuilder : TwReportBuilders {
  OneBuilder(TwReport report, TwReportBuilder with) : report(report), with(with) {}
  TwReportBuilder builder(TwReport r) const override { return r == report ? with : TwReportBuilders::builder(r); }
  TwReport report;
  TwReportBuilder with;
};

std::wstring ReadText(const CString& path) {
  CStringArray lines;
  if (!vxStrUtil::readStringlistFromFile(path, lines)) return {};
  std::wstring all;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) all += std::wstring(lines[i].GetString()) + L"\n";
  return all;
}

class ReportFrameTest : public SizedDrawingFixture {
 protected:
  void SetUp() override {
    SizedDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    m_sort = CNetPrintDialog::s_sortInstallations;
    m_current = net->getCurrentAnlage();
    g_calls.clear();
  }
  void TearDown() override {
    CNetPrintDialog::s_sortInstallations = m_sort;
    SetDiagramMode(false);
    GetPrintThemeRegistry().SelectOutput(L"Windows-Ausdruck");
    if (net) {
      restoreInstallations();
      net->setCurrentAnlage(m_current);
    }
    for (int i = 0; i < kTwReportCount; ++i) CleanUpTwReport(static_cast<TwReport>(i));
    g_calls.clear();
    SizedDrawingFixture::TearDown();
  }

  // The container holds only these (the house's own come back at the end).
  void useOnly(std::vector<vxNetAnlage*> installations) {
    if (!m_saved) {
      m_saved = true;
      m_anlagen.Append(net->getAnlagen());
      m_zirk.Append(net->getZirkAnlagen());
    }
    net->setCurrentAnlage(nullptr);
    net->getAnlagen().RemoveAll();
    net->getZirkAnlagen().RemoveAll();
    for (vxNetAnlage* a : installations) {
      net->getAnlagen().Add(a);
      m_fakes.emplace_back(a);
    }
  }
  void restoreInstallations() {
    if (!m_saved) return;
    net->getAnlagen().RemoveAll();
    net->getAnlagen().Append(m_anlagen);
    net->getZirkAnlagen().RemoveAll();
    net->getZirkAnlagen().Append(m_zirk);
    m_fakes.clear();
    m_saved = false;
  }
  std::vector<std::wstring> calledNames() const {
    std::vector<std::wstring> names;
    for (const Call& c : g_calls) names.push_back(c.name);
    return names;
  }
  // The folder the module reads its layouts from, in the test's own installation root.
  std::filesystem::path layoutFolder() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tempDir()))
      if (entry.path().filename() == "TW_Berechnung.prx") return entry.path().parent_path();
    return {};
  }

  // A layout of our own for a report whose layout the module does not ship yet.
  void writeLayout(TwReport report) {
    std::ofstream file(layoutFolder() / GetTwReportLayout(report, settings().calculationStandard, false).ToUtf8());
    file << "{ANLAGE}\n";
  }

  int m_sort = 0;
  vxNetAnlage* m_current = nullptr;
  bool m_saved = false;
  vxNetAnlageArray m_anlagen;
  vxZirkAnlageArray m_zirk;
  std::vector<std::unique_ptr<vxNetAnlage>> m_fakes;
};

// Printing takes the printing layout only with both a device context and a job record; a standard
// without a layout of its own takes the general one (the path never ends in the folder).
TEST_F(ReportFrameTest, LayoutByOutputAndStandard) {
  CDC dc;
  CPrintInfo info;
  struct Output {
    CDC* dc;
    CPrintInfo* info;
    const char* file;
  } outputs[] = {{&dc, &info, "TW_Berechnung.prx"},
                 {&dc, nullptr, "TXT_TW_Berechnung.prx"},
                 {nullptr, &info, "TXT_TW_Berechnung.prx"},
                 {nullptr, nullptr, "TXT_TW_Berechnung.prx"}};
  for (const Output& o : outputs) {
    int pages = 0;
    BuildTwReport(TwReport::kBerechnung, o.dc, o.info, pages);
    const CString used = GetTwReportEngine(TwReport::kBerechnung)->GetMaskFilePath();
    EXPECT_EQ(used.Mid(used.ReverseFind(L'\\') + 1), CString(o.file));
    EXPECT_GT(pages, 0) << o.file;
  }
  struct Named {
    TwReport report;
    int standard;
    bool printing;
    const wchar_t* file;
  } names[] = {
      {TwReport::kEntnahmearmaturen, kStdDin1988_300, true, L"TW_Fliesswege.prx"},
      {TwReport::kEntnahmearmaturen, kStdVewin, false, L"TXT_TW_Fliesswege_Vewin.prx"},
      {TwReport::kEntnahmearmaturen, kStdNfDtu, true, L"TW_Fliesswege.prx"},
      {TwReport::kEntnahmearmaturen, kStdIpc2018, false, L"TXT_TW_Fliesswege.prx"},
      {TwReport::kTeilstrecken, kStdNfDtu, true, L"TW_Teilstrecken.prx"},
      {TwReport::kTeilstrecken, kStdUpc2015, false, L"TXT_TW_Teilstrecken.prx"},
      {TwReport::kTeilstrecken, kStdVewin, true, L"TW_Teilstrecken_Vewin.prx"},
      {TwReport::kAusstosszeit, kStdSvgwW3, false, L"TXT_Ausstosszeit.prx"},
  };
  for (const Named& n : names)
    EXPECT_EQ(GetTwReportLayout(n.report, n.standard, n.printing), CString(n.file)) << CString(n.file).ToUtf8();
}

// Only the exact output name "TXT" exports; the file is the text layout's, the pages are counted on.
TEST_F(ReportFrameTest, TextExportAnswersOnlyTxt) {
  // The registry's output as its export run sets it: the subscripts in brackets.
  GetPrintThemeRegistry().SelectOutput(L"Textdatei-Export");
  const CString lower = tempFile("lower.txt"), exact = tempFile("exact.txt");
  int counter = 5;
  ExportTwReport(TwReport::kBerechnung, L"txt", lower, counter);
  EXPECT_FALSE(std::filesystem::exists(tempDir() / "lower.txt"));
  EXPECT_EQ(counter, 5);
  ExportTwReport(TwReport::kBerechnung, L"TXT", exact, counter);
  ASSERT_TRUE(std::filesystem::exists(tempDir() / "exact.txt"));
  EXPECT_GT(counter, 5);
  const std::wstring text = ReadText(exact);
  EXPECT_NE(text.find(L"DIN 1988-300"), std::wstring::npos) << CString(text.c_str()).ToUtf8();
  EXPECT_EQ(text.find(L"<sub>"), std::wstring::npos);
  // The report's data go once it is written, as at the end of a print.
  EXPECT_EQ(GetTwReportData(TwReport::kBerechnung).GetChildCount(), 0);
}

// Without a current installation all are printed, in the container's order or by name; the current
// one alone, also when it fails the filter; the pump report never sorts and filters by pumps.
TEST_F(ReportFrameTest, InstallationsByChoiceSortingAndFilter) {
  auto* beta = new FakeAnlage(L"beta", 0, true, 1);
  auto* unnamed = new FakeAnlage(L"");
  auto* alpha = new FakeAnlage(L"Alpha", 0, true, 2);
  useOnly({beta, unnamed, alpha});
  struct Case {
    const char* what;
    TwReport report;
    vxNetAnlage* current;
    int sorted;
    std::vector<std::wstring> printed;
  } cases[] = {
      {"all, container order", TwReport::kTeilstrecken, nullptr, 0, {L"beta", L"", L"Alpha"}},
      {"all, by name", TwReport::kTeilstrecken, nullptr, 1, {L"Alpha", L"beta", L""}},
      {"the current one", TwReport::kTeilstrecken, unnamed, 1, {L""}},
      {"pumps only, never sorted", TwReport::kPumpen, nullptr, 1, {L"beta", L"Alpha"}},
      {"current one without pumps", TwReport::kPumpen, unnamed, 0, {L""}},
      {"no usage units", TwReport::kNutzungseinheiten, nullptr, 0, {}},
      {"current one without usage units", TwReport::kNutzungseinheiten, alpha, 0, {L"Alpha"}},
      {"no sampling valves", TwReport::kProbenahmeventile, nullptr, 0, {}},
      {"no discharge-time results, not even the current one", TwReport::kAusstosszeit, alpha, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeLayout(c.report);
    OneBuilder recording(c.report, RecordingBuilder);
    TwReportBuildersScope inPlace(recording);
    CNetPrintDialog::s_sortInstallations = c.sorted;
    net->setCurrentAnlage(c.current);
    g_calls.clear();
    int pages = 0;
    BuildTwReport(c.report, nullptr, nullptr, pages);
    EXPECT_EQ(calledNames(), c.printed);
    EXPECT_EQ(GetTwReportData(c.report).GetChildCount(), static_cast<int>(c.printed.size()));
  }
}

// A report with stages gets a node per stage up to the mode, named with the stage; one without
// stages, or with its flag cleared, only the normal case. A rebuild keeps only its own nodes.
TEST_F(ReportFrameTest, StagesOfLoweredOperationAndRebuild) {
  struct Case {
    int mode;
    bool flag;
    TwReport report;
    std::vector<int> cases;
  } cases[] = {
      {0, true, TwReport::kTeilstrecken, {-1}},       {1, true, TwReport::kTeilstrecken, {-1, 1}},
      {2, true, TwReport::kTeilstrecken, {-1, 1, 2}}, {2, false, TwReport::kTeilstrecken, {-1}},
      {2, true, TwReport::kSpeicher, {-1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    useOnly({new FakeAnlage(L"Haus", c.mode, c.flag)});
    writeLayout(c.report);
    OneBuilder recording(c.report, RecordingBuilder);
    TwReportBuildersScope inPlace(recording);
    for (int build = 0; build < 2; ++build) {
      g_calls.clear();
      int pages = 0;
      BuildTwReport(c.report, nullptr, nullptr, pages);
      std::vector<int> got;
      for (const Call& call : g_calls) got.push_back(call.caseIndex);
      EXPECT_EQ(got, c.cases);
      CDataTree& data = GetTwReportData(c.report);
      ASSERT_EQ(data.GetChildCount(), static_cast<int>(c.cases.size()));
      const wchar_t* names[] = {L"Haus", L"Haus Stufe 1", L"Haus Stufe 2"};
      for (int i = 0; i < data.GetChildCount(); ++i)
        EXPECT_EQ(data.GetChild(i)->GetChild(0)->GetValue(L"ANLAGE"), CString(names[i]));
    }
  }
}

// A report not in this build, a missing and a malformed layout add no pages, write no text file
// and say why in the log; an empty network prints no page either.
TEST_F(ReportFrameTest, NoPagesWithoutBuilderLayoutOrInstallations) {
  const std::filesystem::path folder = layoutFolder();
  ASSERT_FALSE(folder.empty());
  {
    std::ofstream bad(folder / "TXT_TW_Speicher.prx");
    bad << "#EACH\n{ANLAGE}\n";  // the block is never closed
  }
  // The usage-unit layouts gone from the test's copy.
  std::filesystem::remove(folder / "TXT_TW_Nutzungseinheit.prx");
  std::filesystem::remove(folder / "TW_Nutzungseinheit.prx");
  struct Case {
    const char* what;
    TwReport report;
    bool builder;
    const wchar_t* logged;
  } cases[] = {
      {"not in this build", TwReport::kSpeicher, false, L"Trinkwassererwärmer"},
      {"missing layout", TwReport::kNutzungseinheiten, true, L"Drucklayout nicht lesbar"},
      {"malformed layout", TwReport::kSpeicher, true, L"Block nicht mit #END abgeschlossen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OneBuilder recording(c.report, c.builder ? RecordingBuilder : nullptr);
    TwReportBuildersScope inPlace(recording);
    log.clear();
    int pages = 0;
    BuildTwReport(c.report, nullptr, nullptr, pages);
    EXPECT_EQ(pages, 0);
    EXPECT_TRUE(logHas(c.logged));
    const CString file = tempFile("none.txt");
    int counter = 0;
    ExportTwReport(c.report, L"TXT", file, counter);
    EXPECT_FALSE(std::filesystem::exists(tempDir() / "none.txt"));
    EXPECT_EQ(counter, 0);
  }
  useOnly({});
  int pages = 0;
  BuildTwReport(TwReport::kBerechnung, nullptr, nullptr, pages);
  EXPECT_EQ(pages, 0);
  EXPECT_EQ(GetTwReportData(TwReport::kBerechnung).GetChildCount(), 0);
}

namespace {

// The module's builder of a report, counted: the rows built.
TwReportBuilder g_counted = nullptr;
int g_builds = 0;
void CountingBuilder(vxNetAnlage* installation, CDataTree* node, int caseIndex) {
  ++g_builds;
  g_counted(installation, node, caseIndex);
}

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// Under the scope the print writes each report's text export from its own rows, and the export
// after it takes that text without building the rows again: the same bytes and pages as the
// export alone (which builds its rows with the subscripts in brackets, "Q(r)", where the print has
// "Q<sub>r</sub>"). The files the export does not take go with the scope.
TEST_F(ReportFrameTest, TextWrittenWithThePrintIsTheExportsOwn) {
  CDC dc;
  CPrintInfo info;
  const CString folder = AfxWindowsPath(tempDir().string());
  const std::vector<std::string> before = FilesIn(tempDir());
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  for (TwReport report : {TwReport::kBerechnung, TwReport::kTeilstrecken, TwReport::kEntnahmearmaturen,
                          TwReport::kEntnahmeZusammen, TwReport::kSpitzendurchfluss}) {
    SCOPED_TRACE(static_cast<int>(report));
    g_counted = TwReportBuilders().builder(report);
    ASSERT_NE(g_counted, nullptr);
    OneBuilder counting(report, CountingBuilder);
    TwReportBuildersScope inPlace(counting);
    registry.SelectOutput(L"Textdatei-Export");
    int alone = 3;
    ExportTwReport(report, L"TXT", tempFile("alone.txt"), alone);
    ASSERT_GT(alone, 3);
    g_builds = 0;
    int taken = 3;
    {
      TwTextAheadScope ahead(folder);
      registry.SelectOutput(L"Windows-Ausdruck");
      int pages = 0;
      BuildTwReport(report, &dc, &info, pages);
      EXPECT_GT(pages, 0);
      const int printBuilds = g_builds;
      EXPECT_GT(printBuilds, 0);
      registry.SelectOutput(L"Textdatei-Export");
      ExportTwReport(report, L"TXT", tempFile("taken.txt"), taken);
      EXPECT_EQ(g_builds, printBuilds);  // no rows built again
      // A second export finds nothing kept: it builds.
      int again = 0;
      ExportTwReport(report, L"TXT", tempFile("again.txt"), again);
      EXPECT_GT(g_builds, printBuilds);
      EXPECT_EQ(again, alone - 3);
    }
    EXPECT_EQ(taken, alone);
    const std::string text = Bytes(tempDir() / "alone.txt");
    EXPECT_EQ(Bytes(tempDir() / "taken.txt"), text);
    EXPECT_EQ(Bytes(tempDir() / "again.txt"), text);
    if (report == TwReport::kBerechnung) {
      const std::wstring read = ReadText(tempFile("alone.txt"));
      EXPECT_NE(read.find(L"Q(r)"), std::wstring::npos);
      EXPECT_EQ(read.find(L"<sub>"), std::wstring::npos);
    }
    for (const char* name : {"alone.txt", "taken.txt", "again.txt"}) std::filesystem::remove(tempDir() / name);
    EXPECT_EQ(FilesIn(tempDir()), before);
  }
}

// The texts of several reports printed in a row are written beside the print (each one's while the
// next one's rows are built, a report printed twice the second time's): the export takes every one
// without building rows again, the same bytes as each export alone; the printed rows are gone once
// the scope ends, and so is every file the export did not take.
TEST_F(ReportFrameTest, TextsOfReportsPrintedInARowAreTheExportsOwn) {
  CDC dc;
  CPrintInfo info;
  const CString folder = AfxWindowsPath(tempDir().string());
  const std::vector<std::string> before = FilesIn(tempDir());
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  const TwReport reports[] = {TwReport::kBerechnung, TwReport::kTeilstrecken, TwReport::kEntnahmearmaturen,
                              TwReport::kEntnahmeZusammen, TwReport::kSpitzendurchfluss};
  registry.SelectOutput(L"Textdatei-Export");
  std::vector<std::string> alone;
  for (TwReport report : reports) {
    int pages = 0;
    ExportTwReport(report, L"TXT", tempFile("alone.txt"), pages);
    ASSERT_GT(pages, 0);
    alone.push_back(Bytes(tempDir() / "alone.txt"));
  }
  std::filesystem::remove(tempDir() / "alone.txt");
  g_counted = TwReportBuilders().builder(TwReport::kTeilstrecken);
  OneBuilder counting(TwReport::kTeilstrecken, CountingBuilder);
  TwReportBuildersScope inPlace(counting);
  g_builds = 0;
  {
    TwTextAheadScope ahead(folder);
    registry.SelectOutput(L"Windows-Ausdruck");
    for (TwReport report : reports) {
      int pages = 0;
      BuildTwReport(report, &dc, &info, pages);
      EXPECT_GT(pages, 0);
      if (report == TwReport::kTeilstrecken) BuildTwReport(report, &dc, &info, pages);
    }
    const int printBuilds = g_builds;
    EXPECT_GT(printBuilds, 0);
    registry.SelectOutput(L"Textdatei-Export");
    for (size_t i = 0; i < std::size(reports); ++i) {
      SCOPED_TRACE(static_cast<int>(reports[i]));
      int pages = 0;
      ExportTwReport(reports[i], L"TXT", tempFile("taken.txt"), pages);
      EXPECT_GT(pages, 0);
      EXPECT_EQ(Bytes(tempDir() / "taken.txt"), alone[i]);
    }
    EXPECT_EQ(g_builds, printBuilds);  // no rows built again
    std::filesystem::remove(tempDir() / "taken.txt");
    // The last print is kept: a file of its text stands until the scope ends.
    registry.SelectOutput(L"Windows-Ausdruck");
    int pages = 0;
    BuildTwReport(TwReport::kBerechnung, &dc, &info, pages);
  }
  for (TwReport report : reports) EXPECT_EQ(GetTwReportData(report).GetChildCount(), 0);
  EXPECT_EQ(FilesIn(tempDir()), before);
}

// Where the export would build other rows or pages than the print's text holds, it builds them
// itself, the same as without the print before: another installation chosen, a page limit the text
// does not fit into (cut as the export alone cuts it), the text kept by a scope that has ended.
TEST_F(ReportFrameTest, TextOfThePrintNotTakenWhereTheExportBuildsOtherwise) {
  CDC dc;
  CPrintInfo info;
  const CString folder = AfxWindowsPath(tempDir().string());
  const std::vector<std::string> before = FilesIn(tempDir());
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  ASSERT_GE(net->getAnlagen().GetSize(), 1);
  vxNetAnlage* first = net->getAnlagen()[0];
  enum class Change { kInstallation, kPageLimit, kScopeEnded };
  for (Change change : {Change::kInstallation, Change::kPageLimit, Change::kScopeEnded}) {
    SCOPED_TRACE(static_cast<int>(change));
    g_counted = TwReportBuilders().builder(TwReport::kTeilstrecken);
    OneBuilder counting(TwReport::kTeilstrecken, CountingBuilder);
    TwReportBuildersScope inPlace(counting);
    // What the export alone writes in the changed state.
    auto exportAlone = [&](const char* name, int& pages, bool& cut) {
      if (change == Change::kInstallation) net->setCurrentAnlage(first);
      if (change == Change::kPageLimit) CPrintEngine::LimitPages(1);
      registry.SelectOutput(L"Textdatei-Export");
      ExportTwReport(TwReport::kTeilstrecken, L"TXT", tempFile(name), pages);
      cut = CPrintEngine::PagesWereCut();
      CPrintEngine::LimitPages(-1);
      net->setCurrentAnlage(nullptr);
    };
    int alonePages = 0, takenPages = 0;
    bool aloneCut = false, takenCut = false;
    exportAlone("alone.txt", alonePages, aloneCut);
    ASSERT_GT(alonePages, 0);
    EXPECT_EQ(aloneCut, change == Change::kPageLimit);
    g_builds = 0;
    {
      std::optional<TwTextAheadScope> ahead(std::in_place, folder);
      registry.SelectOutput(L"Windows-Ausdruck");
      int pages = 0;
      BuildTwReport(TwReport::kTeilstrecken, &dc, &info, pages);
      const int printBuilds = g_builds;
      if (change == Change::kScopeEnded) ahead.reset();
      exportAlone("taken.txt", takenPages, takenCut);
      EXPECT_GT(g_builds, printBuilds);
    }
    EXPECT_EQ(takenPages, alonePages);
    EXPECT_EQ(takenCut, aloneCut);
    EXPECT_EQ(Bytes(tempDir() / "taken.txt"), Bytes(tempDir() / "alone.txt"));
    for (const char* name : {"alone.txt", "taken.txt"}) std::filesystem::remove(tempDir() / name);
    EXPECT_EQ(FilesIn(tempDir()), before);
  }
}

// Names are values, never formats: "%s" and "%n" print as written.
TEST_F(ReportFrameTest, HostileInstallationNamePrintsAsWritten) {
  useOnly({new FakeAnlage(L"%s%n%d %%")});
  const CString file = tempFile("hostile.txt");
  int counter = 0;
  ExportTwReport(TwReport::kBerechnung, L"TXT", file, counter);
  EXPECT_NE(ReadText(file).find(L"%s%n%d %%"), std::wstring::npos);
}

// Offered when a captured network with an ordinary installation is there, not in diagram mode and
// not for a chosen circulation installation.
TEST_F(ReportFrameTest, NetReportAvailability) {
  EXPECT_TRUE(IsNetReportAvailable());
  SetDiagramMode(true);
  EXPECT_FALSE(IsNetReportAvailable());
  SetDiagramMode(false);
  const int state = settings().networkState;
  settings().networkState = 0;
  EXPECT_FALSE(IsNetReportAvailable());
  settings().networkState = state;
  if (net->getZirkAnlagen().GetSize() > 0) {
    net->setCurrentAnlage(net->getZirkAnlagen()[0]);
    EXPECT_FALSE(IsNetReportAvailable());
    net->setCurrentAnlage(net->getAnlagen()[0]);
    EXPECT_TRUE(IsNetReportAvailable());
    net->setCurrentAnlage(nullptr);
  }
  useOnly({});
  EXPECT_FALSE(IsNetReportAvailable());
  // The registry offers the calculation report through the frame.
  const PRINTINFO_DATA* general = nullptr;
  for (const auto& r : GetPrintThemeRegistry().Records())
    if (r->mainThemeKey == L"Trinkwasser" && r->name == L"Allgemein") general = r.get();
  ASSERT_NE(general, nullptr);
  EXPECT_NE(general->begin, nullptr);
  EXPECT_NE(general->exportFn, nullptr);
  EXPECT_EQ(general->test, &IsNetReportAvailable);
  EXPECT_EQ(general->engineFactory(), GetTwReportEngine(TwReport::kBerechnung));
}

// A section without pipe prints "-"; under SVGW W3 a pipe of 22 mm outer and 20 mm inner diameter
// prints 22x1; the other standards, the US codes among them, print the DN.
TEST_F(ReportFrameTest, SectionDimensionText) {
  vxNetTeilstrecke* section = nullptr;
  vxNetBauteil* pipe = nullptr;
  for (INT_PTR i = 0; i < net->getTeilstrecken().GetSize() && !pipe; ++i) {
    section = net->getTeilstrecken()[i];
    pipe = section->findBauteilByType(BT_ROHR);
  }
  ASSERT_NE(pipe, nullptr);
  const double keptOuter = pipe->getDimension().outerDiameter, keptInner = pipe->getDimension().innerDiameter;
  const int32_t dn = section->getDimension().DN;
  ASSERT_GT(dn, 0);
  pipe->getDimension().outerDiameter = 0.022;
  pipe->getDimension().innerDiameter = 0.020;
  const int standard = settings().calculationStandard;
  struct Case {
    int standard;
    std::wstring text;
  } cases[] = {{kStdSvgwW3, std::wstring(vxUnits::base2TargetString(22.0, usRohrdurchmesser_mm()).GetString()) + L"x" +
                                vxUnits::base2TargetString(1.0, usRohrdurchmesser_mm()).GetString()},
               {kStdDin1988_300, std::to_wstring(dn)},
               {kStdUpc2018, std::to_wstring(dn)},
               {kStdVewin, std::to_wstring(dn)}};
  for (const Case& c : cases) {
    settings().calculationStandard = c.standard;
    EXPECT_EQ(std::wstring(GetTeilstreckeDimensionText(section).GetString()), c.text) << c.standard;
  }
  settings().calculationStandard = standard;
  pipe->getDimension().outerDiameter = keptOuter;
  pipe->getDimension().innerDiameter = keptInner;
  vxNetTeilstrecke fittingsOnly;
  EXPECT_EQ(GetTeilstreckeDimensionText(&fittingsOnly), CString(L"-"));
  EXPECT_EQ(GetTeilstreckeDimensionText(nullptr), CString(L"-"));
  // The circulation engines: one each, the same on every call.
  CPrintEngine* engines[] = {GetZirkulationEngine(),   GetZDruckverlustTsEngine(), GetZDruckverlustFlEngine(),
                             GetZWaermebilanzEngine(), GetZStrangventileEngine(),  GetZPumpenEngine()};
  for (size_t i = 0; i < std::size(engines); ++i) {
    ASSERT_NE(engines[i], nullptr);
    for (size_t k = 0; k < i; ++k) EXPECT_NE(engines[i], engines[k]);
  }
  EXPECT_EQ(GetZPumpenEngine(), engines[5]);
}

}  // namespace
