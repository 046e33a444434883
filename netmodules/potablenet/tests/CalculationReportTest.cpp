// The calculation's reports: titles translated in the language of the moment, also when a title's
// storage takes another text; the name of an unnamed installation likewise.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <afx/path.h>
#include <corebase/InstallRoot.h>
#include <corebase/Translation.h>
#include <netframework/CurrentReports.h>
#include <netframework/NetModule.h>
#include <netframework/vxReportUtil.h>

#include "netmodel/TwRohr.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "sizing/CalculationReport.h"

TEST(CalculationReportTest, TitlesFollowTheLanguageAndTheirText) {
  const CString root = vxInstall::GetInstallRoot();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vx_report_titles_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Translation" / "EN");
  std::ofstream(dir / "Translation" / "EN" / "t.txt")
      << "Titel A\tTitle A\nTitel B\tTitle B\nTrinkwasseranlage Nr. %d\tSystem %d\n";
  vxInstall::SetInstallRoot(AfxWindowsPath(dir.string() + "/"));
  CTranslationManager& translations = CTranslationManager::GetInstance();
  translations.ReloadTranslations();
  CTranslationModule* const before = GetNetModuleState().translationModule;
  GetNetModuleState().translationModule = translations.AddModule(nullptr);
  vxReportUtil reports;
  std::optional<vxReportListScope> current(std::in_place, reports);

  vxNetAnlage installation;
  installation.setNumber(7);
  wchar_t title[16] = L"";  // one storage for several titles
  const struct {
    const wchar_t* language;
    const wchar_t* title;
    const wchar_t* shown;
    const wchar_t* installationName;
  } cases[] = {
      {L"EN", L"Titel A", L"Title A", L"System 7"},
      {L"EN", L"Titel A", L"Title A", L"System 7"},
      {L"EN", L"Titel B", L"Title B", L"System 7"},
      {L"EN", L"Titel C", L"Titel C", L"System 7"},
      {L"DE", L"Titel B", L"Titel B", L"Trinkwasseranlage Nr. 7"},
      {L"EN", L"Titel B", L"Title B", L"System 7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << CStringA(c.language).GetString() << " " << CStringA(c.title).GetString());
    translations.SetLanguage(c.language);
    std::wcscpy(title, c.title);
    const INT_PTR size = reports.GetSize();
    AddCalculationReport(kReportWarning, kLevelFirst, title, L"Text");
    ASSERT_EQ(size + 1, reports.GetSize());
    EXPECT_EQ(CString(c.shown), reports[size]->title);
    // A literal of the same text elsewhere is translated alike.
    AddCalculationReport(kReportWarning, kLevelFirst, c.title, L"Text");
    EXPECT_EQ(CString(c.shown), reports[size + 1]->title);
    // So is the name of an installation without one of its own.
    EXPECT_EQ(CString(c.installationName), installation.getDisplayName());
    translations.ResetLanguage();
  }

  current.reset();
  GetNetModuleState().translationModule = before;
  vxInstall::SetInstallRoot(root);
  translations.ReloadTranslations();
  std::filesystem::remove_all(dir);
}

// A report points where it is told and, asked to merge, is not listed twice; without a current list
// nothing is listed.
TEST(CalculationReportTest, ReportsPointWhereToldAndMergeWhenAsked) {
  vxNetAnlage installation;
  vxNetFliessweg path;
  vxNetTeilstrecke section;
  section.setNumber(4);
  TwRohr pipe(L"1A");
  const struct {
    const char* name;
    ReportLocation at;
    bool merge;
    INT_PTR listed;  // after the same report twice
  } cases[] = {
      {"nowhere", {}, false, 2},
      {"installation", {.installation = &installation}, false, 2},
      {"flow path and section", {.installation = &installation, .flowPath = &path, .section = &section}, true, 1},
      {"component", {.installation = &installation, .component = &pipe}, true, 1},
      {"every element", {&installation, &path, &section, &pipe}, false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vxReportUtil reports;
    {
      vxReportListScope current(reports);
      for (int i = 0; i < 2; ++i) AddCalculationReport(kReportError, kLevelThird, L"Titel", L"Text", c.at, c.merge);
    }
    AddCalculationReport(kReportError, kLevelThird, L"Titel", L"Text", c.at, c.merge);
    ASSERT_EQ(reports.GetSize(), c.listed);
    for (const vxReportUtilReport* r : reports) {
      EXPECT_EQ(r->kind, kReportError);
      EXPECT_EQ(r->level, kLevelThird);
      EXPECT_EQ(r->installation, c.at.installation);
      EXPECT_EQ(r->flowPath, c.at.flowPath);
      EXPECT_EQ(r->section, c.at.section);
      EXPECT_EQ(r->component, c.at.component);
    }
  }
}
