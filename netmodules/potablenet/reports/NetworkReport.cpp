// The drinking-water report of the batch runner: the front page, the network
// listing, the calculation report and the bill of materials printed through the module's print-theme
// registry into one PDF, a picture of its first page, and the text export of
// the same themes.
#include <afx/path.h>
#include <afx/ui/driver.h>
#include <corebase/DataTree.h>
#include <corebase/SubStr.h>
#include <corebase/TextLines.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/HookScope.h>
#include <netframework/TextHelpers.h>
#include <netframework/NetModule.h>
#include <netframework/PrintThemes.h>
#include <netframework/WholeNetworkScope.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "ModuleText.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PrintThemeRegistration.h"
#include "reports/FlushStationExport.h"
#include "reports/ReportFrame.h"

namespace {

constexpr int kCalculated = 3;  // network state after a calculation

// One print of the report: the listing it prints and the run's choices.
struct NetworkReportRun {
  CString listing;
  bool full = false;  // every flow path's section table instead of what a checking engineer reads
  int pageLimit = CPrintThemeRegistry::kDefaultPageLimit;
};

// The print under way, for the listing's layout that the registry calls back.
const NetworkReportRun* g_run = nullptr;

CPrintEngine* NetworkListingEngine() { return ModuleReportEngine(L"Netzliste"); }

CDataTree& NetworkListingData() { return ModuleReportData(L"Netzliste", 0, L"NETZLISTE"); }

// One row per line of the listing, its columns two blanks apart.
void LayOutNetworkListing(CDC* pDC, CPrintInfo* pInfo, const CStringArray&, int& pageCount) {
  CPrintEngine* engine = NetworkListingEngine();
  CDataTree& data = NetworkListingData();
  AwaitTextAhead(&data);
  data.cleanUp();
  if (!UseModulePrintLayout(engine, pDC ? L"Netzliste.prx" : L"TXT_Netzliste.prx")) return;
  const CString listing = g_run ? g_run->listing : CString();
  CDataTree* child = data.AddChild(L"");
  CADWrapper* cad = CadInterface::Get();
  if (cad) {
    cad->addProgramName(*child, L"Trinkwasser");
    child->AddValue(L"Z_NAME", cad->getDrawingName(false));
  }
  // The rows as the lines are read: the listing is not held beside them.
  const bool read = vxStrUtil::forEachLineOfFile(listing, [child](const CString& line) {
    CString text = line;
    text.Replace(L"\t", L"  ");
    child->AddChild(L"ZEILE")->AddValue(L"TEXT", std::move(text));
  });
  if (!read) {
    data.cleanUp();
    AfxBatchLog(TranslateModuleText(L"Netzliste nicht lesbar:") + L" " + listing);
    return;
  }
  engine->SetDataPtr(child);  // the rows are its children
  if (TextAheadWanted(pDC, pInfo)) WriteTextAhead(kNetworkListingText, listing, L"TXT_Netzliste.prx", {child}, false);
  if (pDC) engine->SetEngineDC(pDC);
  pageCount += engine->WriteTempFile(-1);
  // A print renders the pages the engine keeps: the rows go now (once their text is written), not
  // with the next layout, so that they are not held through the reports after it.
  if (pDC && engine->LetGoOfData()) FreeAfterTextAhead(data);
}

void RenderNetworkListing(CDC* pDC, CPrintInfo*, int pageInTheme, int absolutePage) {
  RenderReportPage(NetworkListingEngine(), pDC, pageInTheme, absolutePage);
}

void ExportNetworkListing(const CString& outputValue, const CString& path, const CStringArray& handles,
                          int& pageCounter) {
  if (outputValue.CompareNoCase(L"TXT") != 0) return;
  if (TakeTextAhead(kNetworkListingText, g_run ? g_run->listing : CString(), path, pageCounter)) return;
  int pages = 0;
  LayOutNetworkListing(nullptr, nullptr, handles, pages);
  CPrintEngine* engine = NetworkListingEngine();
  if (pages > 0 && engine->OutputToTextFile(path, 1)) pageCounter += pages;
  NetworkListingData().cleanUp();  // written: the rows go
}

void RegisterNetworkListing() {
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  registry.AddMainTheme(L"Trinkwasser");
  PRINTINFO_DATA record;
  record.mainThemeKey = L"Trinkwasser";
  record.mainThemeTitle = TranslateModuleText(L"Trinkwasser");
  record.name = TranslateModuleText(L"Netzliste");
  record.ticked = 1;
  record.outputFormats = L"TXT|" + TranslateModuleText(L"Textdatei-Export") + L";";
  record.begin = LayOutNetworkListing;
  record.page = RenderNetworkListing;
  record.exportFn = ExportNetworkListing;
  record.engineFactory = NetworkListingEngine;
  registry.AddSubTheme(record);
}

// The theme printed (or not), moved behind the ones before.
void TickTheme(CPrintThemeRegistry& registry, const wchar_t* mainKey, const CString& name, int tick = 1) {
  for (const auto& r : registry.Records())
    if (r->mainThemeKey == mainKey && r->name == name) {
      PRINTINFO_DATA record = *r;
      record.ticked = tick;
      registry.RemoveSubTheme(record.mainThemeKey, record.name);
      registry.AddSubTheme(record);
      return;
    }
}

// The section table of every flow path: in the full report, or where the drawing's stored print
// selection ticks it. Its rows grow with flow paths times path length; the least favourable paths'
// tables are in "Allgemein".
int PerPathSectionsTick(CPrintThemeRegistry& registry, bool full) {
  if (full) return 1;
  for (const auto& r : registry.Records())
    if (r->mainThemeKey == L"Trinkwasser" && r->name == Translate(L"Teilstrecken je Fließweg")) {
      int tick = 0;
      return StoredThemeTick(*r, tick) && tick ? 1 : 0;
    }
  return 0;
}

// The calculation report ("Allgemein"), the strand balance, the tapping points and the bill of
// materials are printed besides the themes ticked by default.
void TickReportThemes(CPrintThemeRegistry& registry, bool full) {
  RegisterPrintThemes();
  TickTheme(registry, L"Trinkwasser", Translate(L"Allgemein"));
  TickTheme(registry, L"Trinkwasser", Translate(L"Fließwegdruckbilanz nach benannten Strängen"));
  TickTheme(registry, L"Trinkwasser", Translate(L"Entnahmearmaturen"));
  TickTheme(registry, L"Trinkwasser", Translate(L"Teilstrecken je Fließweg"), PerPathSectionsTick(registry, full));
  if (!AddBillOfMaterialTheme()) TickTheme(registry, L"Material", Translate(L"Stückliste"));
}

// The order a checking engineer reads the report in: the cover and the remarks, the calculation
// (bases, pressure balances and section table of the least favourable flow paths), the section
// table, the balances per strand and the sections per flow path, the detailed reports, the network
// listing, the circulation, the site forms, then the bill. Themes not named keep their place
// behind the named ones of their main theme.
struct ThemePlace {
  const wchar_t* mainKey;
  const wchar_t* caption;  // untranslated; null: every theme of the main key
};

constexpr ThemePlace kReportOrder[] = {
    {L"Base", L"Deckblatt"},
    {L"Base", L"Vorbemerkungen"},
    {L"Trinkwasser", L"Allgemein"},
    {L"Trinkwasser", L"Teilstrecken"},
    {L"Trinkwasser", L"Fließwegdruckbilanz nach benannten Strängen"},
    {L"Trinkwasser", L"Teilstrecken je Fließweg"},
    {L"Trinkwasser", L"Entnahmearmaturen"},
    {L"Trinkwasser", L"Entnahmearmaturen zusammengefasst"},
    {L"Trinkwasser", L"Spitzendurchfluss"},
    {L"Trinkwasser", L"Nutzungseinheiten"},
    {L"Trinkwasser", L"Trinkwassererwärmer"},
    {L"Trinkwasser", L"Ausstoßzeit"},
    {L"Trinkwasser", L"Druckerhöhungsanlagen"},
    {L"Trinkwasser", nullptr},
    {L"Zirkulation", nullptr},
    {L"Protokolle", nullptr},
    {L"Material", nullptr},
};

size_t PlaceOf(const PRINTINFO_DATA& record) {
  const size_t count = sizeof kReportOrder / sizeof kReportOrder[0];
  for (size_t i = 0; i < count; ++i) {
    const ThemePlace& place = kReportOrder[i];
    if (record.mainThemeKey != place.mainKey) continue;
    if (!place.caption || record.name == Translate(place.caption)) return i;
  }
  return count;  // other modules' themes last, in their order
}

void PutInReportOrder(CPrintThemeRegistry& registry) {
  std::vector<PRINTINFO_DATA> records;
  for (const auto& r : registry.Records()) records.push_back(*r);
  std::stable_sort(records.begin(), records.end(),
                   [](const PRINTINFO_DATA& a, const PRINTINFO_DATA& b) { return PlaceOf(a) < PlaceOf(b); });
  for (const PRINTINFO_DATA& record : records) registry.RemoveSubTheme(record.mainThemeKey, record.name);
  for (const PRINTINFO_DATA& record : records) registry.AddSubTheme(record);
}

// The whole project while it lives, as the print dialog's installation choice "all" gives it: no
// current installation, the one before afterwards.
class WholeProjectScope : public vxWholeNetworkScope<vxNetContainer> {
 public:
  WholeProjectScope() : vxWholeNetworkScope(GetNetContainer()) {}
};

// A captured network that is not calculated yet is sized first, as the print command does.
void SizeIfUncalculated() {
  C1988Config* settings = GetModuleSettings();
  vxNetContainer* net = GetNetContainer();
  if (!settings || !net || settings->networkState < 1 || settings->networkState >= kCalculated) return;
  net->runCalculation();
}

}  // namespace

// pdf: the report; picture: the PNG of its first page; listing: the network
// listing to print; full (non-zero) adds every flow path's section table;
// pageLimit is the most pages of the PDF and of the text export (<= 0: no
// limit). Writes the text export beside the drawing. 1 when all was written,
// 2 when written but cut at the page limit (the cover says so), else 0 (the
// reason is in the batch log).
extern "C" __attribute__((visibility("default"))) int printNetworkReportWith(const wchar_t* pdf, const wchar_t* picture,
                                                                             const wchar_t* listing, int full,
                                                                             int pageLimit) {
  if (!pdf || !picture || !listing || !CadInterface::Get()) return 0;
  const NetworkReportRun run{listing, full != 0, pageLimit};
  vxHookScope<const NetworkReportRun> current(g_run, run);
  AddFrameworkPrintThemes();
  RegisterNetworkListing();
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  TickReportThemes(registry, run.full);
  PutInReportOrder(registry);
  SizeIfUncalculated();
  registry.m_firstPage = 1;
  registry.m_pageLimit = run.pageLimit;

  // The print dialog of the batch run gets the PDF; nothing else is asked.
  CBatchDriver batch;
  batch.PresetPrintFile(pdf);
  CUserInteractionDriverScope scope(batch);
  registry.SelectOutput(TranslateModuleText(L"Windows-Ausdruck"));
  registry.m_printMode = 0;
  bool printed = false;
  // The text export below takes the texts the print writes from its rows.
  CString folder = pdf;
  folder = folder.Left(std::max(folder.ReverseFind(L'/'), folder.ReverseFind(L'\\')) + 1);
  TwTextAheadScope ahead(folder);
  {
    // The preview's first page as the picture, drawn with the print.
    WholeProjectScope project;
    printed = PrintWithFirstPagePicture(picture);
  }
  if (!printed) {
    registry.m_pageLimit = CPrintThemeRegistry::kDefaultPageLimit;
    return 0;
  }
  const bool cut = registry.PagesWereCut();
  const CString text = ExportAsTextFile(GetNetKey());
  registry.m_pageLimit = CPrintThemeRegistry::kDefaultPageLimit;
  if (text.IsEmpty()) return 0;
  AfxBatchLog(TranslateModuleText(L"Textdatei-Export:") + L" " + text);
  return cut ? 2 : 1;
}

// The report as a checking engineer reads it, within the default page limit.
extern "C" __attribute__((visibility("default"))) int printNetworkReport(const wchar_t* pdf, const wchar_t* picture,
                                                                         const wchar_t* listing) {
  return printNetworkReportWith(pdf, picture, listing, 0, CPrintThemeRegistry::kDefaultPageLimit);
}

// The flushing stations' settings of the whole network as the XML export's
// text output writes them. 1 when written, 0 when the network holds no
// flushing station (nothing written), -1 when the file could not be written
// (the reason is in the batch log).
extern "C" __attribute__((visibility("default"))) int exportFlushStations(const wchar_t* path) {
  if (!path || !*path) return -1;
  WholeProjectScope project;
  if (!IsTwExportXMLAvailable()) return 0;
  int written = 0;
  ExportTwExportXMLText(L"TXT", path, CStringArray(), written);
  return written > 0 ? 1 : -1;
}

// Waits for the report's print that went on beside under the caller's CPrintBesideScope and gives
// out its lines: 1 when its PDF and picture were written (or none went beside), else 0 (the reason
// in the batch log, as the print in turn gives it).
extern "C" __attribute__((visibility("default"))) int awaitNetworkReportPrint(const wchar_t* picture) {
  CBatchDriver batch;
  CUserInteractionDriverScope scope(batch);
  return AwaitPrintWithFirstPagePicture(picture ? picture : L"") ? 1 : 0;
}

namespace {

std::optional<CTextJoinBesideScope>& TextJoinBeside() {
  static std::optional<CTextJoinBesideScope> scope;
  return scope;
}

}  // namespace

// on (non-zero): the text export of the reports printed from now on is joined from its parts on a
// thread of its own, after the print has answered; awaitNetworkReportText waits for it. off: the
// join is waited for (a failure is dropped) and the exports are joined in turn again.
extern "C" __attribute__((visibility("default"))) void joinNetworkReportTextBeside(int on) {
  if (on) {
    if (!TextJoinBeside()) TextJoinBeside().emplace();
  } else {
    TextJoinBeside().reset();
  }
}

// Waits for the text export joined beside: 1 when its file is written (or none was left to join),
// 0 when it could not be written (the reason is in the batch log).
extern "C" __attribute__((visibility("default"))) int awaitNetworkReportText() { return AwaitTextJoin() ? 1 : 0; }
