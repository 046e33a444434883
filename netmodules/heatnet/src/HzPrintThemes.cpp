// The heating module's print entries: per result report an engine and a data tree, the build
// that chooses the layout and the installations and calls the report's builder, the pages, the
// clean-up, the text export and the enable tests; and their registration in the print-theme
// registry under "Heizung + Kälte" after the framework's own entries.
#include <algorithm>
#include <memory>

#include <corebase/DataTree.h>
#include <corebase/Localizer.h>
#include <corebase/PrintEngine.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>
#include <netframework/NetPrintDialog.h>
#include <netframework/PrintThemes.h>
#include <netframework/TextHelpers.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzBillOfMaterials.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzModule.h"
#include "heatnet/HzReports.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/vxNetAnlage.h"

namespace {

using HzReportBuilder = void (*)(vxNetAnlage*, CDataTree*);

// A report's index ties three things together: the enum value HzPtRow casts, the row here, and the
// entry of kHzPtOperations the registration reads with the same i. A new report has to go into all
// of them at the same position, because the compiler accepts a swapped order.
struct HzPtReportRow {
  const wchar_t* caption;
  const wchar_t* layout;  // the printed layout; the text layout has "TXT_" in front
  HzReportBuilder builder;
  // Initial tick handed to the registry; the per-flow-path section list is the one report that
  // starts unticked.
  int ticked;
  PrintTestFunc test;
};

// In the order of HzReport and of the registration.
const HzPtReportRow kHzPtReports[kHzReportCount] = {
    {L"Allgemein", L"HZ_Berechnung.prx", AddGeneralReportData, 1, CanPrintResults},
    {L"Fließwege", L"HZ_Fliesswege.prx", AddFlowPathReportData, 1, CanPrintResults},
    {L"Teilstrecken", L"HZ_Teilstrecken.prx", AddSectionReportData, 1, CanPrintResults},
    {L"Teilstrecken je Fließweg", L"HZ_FliesswegTs.prx", AddFlowPathSectionReportData, 0, CanPrintResults},
    {L"Regulierarmaturen", L"HZ_Ventile.prx", AddValveListData, 1, CanPrintValves},
    {L"Umwälzpumpen", L"HZ_Pumpen.prx", AddPumpReportData, 1, CanPrintPumps},
    {L"Wärmeverluste", L"HZ_Waermeverluste.prx", AddHeatLossReportData, 1, CanPrintHeatLosses},
};

// Indexes without a range check, so the enum must run from 0 without gaps, in the order of the
// rows.
const HzPtReportRow& HzPtRow(HzReport report) { return kHzPtReports[static_cast<int>(report)]; }

// Shared by the enable test and the installation selection, so an offered pump report and its
// content follow the same criterion.
bool HzPtHasPump(const vxNetAnlage* installation) { return installation->getStatistik().get(3) > 0; }

// A network with installations, calculated.
bool HzPtCalculated() {
  const CHzRodevuze* net = GetHzNetwork();
  const CHzKonfiguration* c = GetHzKonfiguration();
  // The order of the conditions matters: net and c are each tested before they are dereferenced.
  // Callers rely on a true result to use both without testing them again.
  return net && !net->getAnlagen().IsEmpty() && c && c->netState >= 2;
}

// An unnamed installation sorts by the placeholder text instead of moving to the front:
// untranslated, it lands between "Turm" and "Verwaltung".
CString HzPtSortName(const vxNetAnlage* installation) {
  const CString name = installation->getDisplayName();
  return name.IsEmpty() ? TranslateModuleText(L"Unbenannte Anlage") : name;
}

struct HzPtOperations {
  PrintBeginFunc begin;
  PrintPageFunc page;
  PrintEndFunc end;
  PrintExportFunc exportFn;
  PrintEngineFactory engine;
};

// The registry's operations of one entry V of a kind E (reports or forms) over the kind's own
// build, pages, clean-up and engine.
template <typename E, E V, void (*Build)(E, CDC*, CPrintInfo*, int&), void (*Render)(E, CDC*, int, int),
          void (*Clean)(E), CPrintEngine* (*Engine)(E)>
struct HzPtEntry {
  // The string array is ignored here; which installations are printed is decided in
  // SelectHzReportInstallations, from the network itself.
  static void begin(CDC* pDC, CPrintInfo* pInfo, const CStringArray&, int& pageCount) {
    Build(V, pDC, pInfo, pageCount);
  }
  static void page(CDC* pDC, CPrintInfo*, int pageInTheme, int absolutePage) {
    Render(V, pDC, pageInTheme, absolutePage);
  }
  static void end(CDC*, CPrintInfo*) { Clean(V); }
  static CPrintEngine* engine() { return Engine(V); }
};

// The report is a template argument because the callback's parameters have no place for it; each
// report thus gets a function of its own.
template <HzReport R>
void HzPtExport(const CString& outputValue, const CString& path, const CStringArray&, int& pageCounter) {
  ExportHzReportText(R, outputValue, path, pageCounter);
}
template <HzReport R>
constexpr HzPtOperations HzPtOperationsOf() {
  using Entry = HzPtEntry<HzReport, R, BuildHzReport, RenderHzReportPages, CleanUpHzReport, GetHzReportEngine>;
  // Positional initialisation: the order must follow the fields of HzPtOperations.
  return {Entry::begin, Entry::page, Entry::end, HzPtExport<R>, Entry::engine};
}
// Same order as kHzPtReports; a swap would print one report under another's caption.
constexpr HzPtOperations kHzPtOperations[kHzReportCount] = {
    HzPtOperationsOf<HzReport::kGeneral>(),    HzPtOperationsOf<HzReport::kFlowPaths>(),
    HzPtOperationsOf<HzReport::kSections>(),   HzPtOperationsOf<HzReport::kFlowPathSections>(),
    HzPtOperationsOf<HzReport::kValves>(),     HzPtOperationsOf<HzReport::kPumps>(),
    HzPtOperationsOf<HzReport::kHeatLosses>(),
};

// Has no tick of its own, since the registration sets 0 for every form.
struct HzPtFormRow {
  const wchar_t* caption;
  const wchar_t* layout;
  PrintTestFunc test;
};
// Indexed by HzForm and read in parallel with kHzPtFormOperations. The pressure test protocol
// carries no enable test, while the three KfW forms share one.
const HzPtFormRow kHzPtForms[kHzFormCount] = {
    {L"KfW Hydraulischer Abgleich", L"HZ_Formblatt.prx", IsKfwFormAvailable},
    {L"Formblatt KfW-Effizienzhaus", L"HZ_KfW_Effizienzhaus.prx", IsKfwFormAvailable},
    {L"Formblatt KfW-Einzelmaßnahme", L"HZ_KfW_Einzelmassnahme.prx", IsKfwFormAvailable},
    {L"Protokoll Druckprobe", L"HZ_DruckprobeWasser.prx", nullptr},
};

// The forms have no text output.
template <HzForm F>
constexpr HzPtOperations HzPtFormOperationsOf() {
  using Entry = HzPtEntry<HzForm, F, BuildHzForm, RenderHzFormPages, CleanUpHzForm, GetHzFormEngine>;
  return {Entry::begin, Entry::page, Entry::end, nullptr, Entry::engine};
}
constexpr HzPtOperations kHzPtFormOperations[kHzFormCount] = {
    HzPtFormOperationsOf<HzForm::kBalancing>(), HzPtFormOperationsOf<HzForm::kEfficiencyHouse>(),
    HzPtFormOperationsOf<HzForm::kSingleMeasure>(), HzPtFormOperationsOf<HzForm::kPressureTest>()};

// Pages count from 1 here and from 0 in the engine, and the range passed on is relative to the
// current page: pages 3 to 5 give SetCurPage(2) and RenderPage(0, 2). The engine must already hold
// the pages its build laid out.
void HzPtRenderPages(CPrintEngine* engine, CDC* pDC, int firstPage, int lastPage) {
  engine->SetCurPage(firstPage - 1);
  engine->SetEngineDC(pDC);
  engine->RenderPage(0, lastPage - firstPage);
}

}  // namespace

// For the general report, printing gives "HZ_Berechnung.prx" and the text export
// "TXT_HZ_Berechnung.prx"; both layouts have to exist under these names.
CString GetHzReportLayout(HzReport report, bool printing) {
  const CString file = HzPtRow(report).layout;
  return printing ? file : L"TXT_" + file;
}

// Asks with the same key and number as GetHzReportData, so that engine and tree belong to one
// report; the forms use a key of their own, as their numbers also start at 0.
CPrintEngine* GetHzReportEngine(HzReport report) { return ModuleReportEngine(L"HzReport", static_cast<int>(report)); }

CDataTree& GetHzReportData(HzReport report) { return ModuleReportData(L"HzReport", static_cast<int>(report)); }

// Stable, so installations with equal names, including several unnamed ones, keep their order from
// the network.
void SortHzInstallationsByName(CArray<vxNetAnlage*, vxNetAnlage*>& installations) {
  std::stable_sort(
      installations.GetData(), installations.GetData() + installations.GetSize(),
      [](const vxNetAnlage* a, const vxNetAnlage* b) { return HzPtSortName(a).Compare(HzPtSortName(b)) < 0; });
}

// The array holds the network's own pointers and owns nothing; it is empty without a network or
// when no installation has content for the report.
CArray<vxNetAnlage*, vxNetAnlage*> SelectHzReportInstallations(HzReport report) {
  CArray<vxNetAnlage*, vxNetAnlage*> chosen;
  CHzRodevuze* net = GetHzNetwork();
  if (!net) return chosen;
  CArray<vxNetAnlage*, vxNetAnlage*> all;
  // A current installation is the whole choice, and the sort setting then has no effect.
  // RunHzPrinting clears it while the dialog is open, which is what lets all installations
  // through.
  if (vxNetAnlage* current = net->getCurrentAnlage()) {
    all.Add(current);
  } else {
    // Works on a copy of the list, so sorting leaves the network's own order alone.
    all.Append(net->getAnlagen());
    if (CNetPrintDialog::s_sortInstallations) SortHzInstallationsByName(all);
  }
  for (vxNetAnlage* installation : all) {
    if (!installation) continue;
    if (report == HzReport::kPumps && !HzPtHasPump(installation)) continue;
    if (report == HzReport::kValves && !HasValveListEntries(installation)) continue;
    chosen.Add(installation);
  }
  return chosen;
}

// Empties the tree, sets the layout, fills one child per chosen installation and then lays out the
// pages. The text export uses the same path with null pDC and pInfo.
void BuildHzReport(HzReport report, CDC* pDC, CPrintInfo* pInfo, int& pageCount) {
  CDataTree& data = GetHzReportData(report);
  // Emptied before the early return below, so a build that fails on its layout leaves no data of
  // the previous run.
  data.cleanUp();
  CPrintEngine* engine = GetHzReportEngine(report);
  const bool printing = pDC && pInfo;
  // A missing or malformed layout is in the batch log; no pages then.
  if (!engine || !UseModulePrintLayout(engine, GetHzReportLayout(report, printing))) return;
  const HzReportBuilder builder = HzPtRow(report).builder;
  for (vxNetAnlage* installation : SelectHzReportInstallations(report)) {
    CDataTree* child = data.AddChild(L"ANLAGE");
    engine->SetDataPtr(child);
    builder(installation, child);
  }
  if (printing) {
    engine->SetCurPage(0);
    engine->SetEngineDC(pDC);
  }
  engine->WriteTempFile(-1);
  // Added, not assigned: the caller's counter may already hold pages of other entries.
  pageCount += engine->GetPageCount();
}

// "TXT" must match the key written into outputFormats at registration; for another value nothing
// is built or counted.
void ExportHzReportText(HzReport report, const CString& outputValue, const CString& path, int& pageCounter) {
  if (outputValue != L"TXT") return;
  // A counter of its own, starting at 0, so the test below sees this report's pages and not those
  // already in pageCounter.
  int pages = 0;
  BuildHzReport(report, nullptr, nullptr, pages);
  // Nothing laid out: no file, so that no empty report is taken for one.
  if (pages <= 0) return;
  // The engine exists here, since pages can only be above 0 after BuildHzReport got past its
  // engine test. The pages count only once the file is written.
  if (GetHzReportEngine(report)->OutputToTextFile(path, 1)) pageCounter += pages;
}

void RenderHzReportPages(HzReport report, CDC* pDC, int firstPage, int lastPage) {
  HzPtRenderPages(GetHzReportEngine(report), pDC, firstPage, lastPage);
}

void CleanUpHzReport(HzReport report) { GetHzReportData(report).cleanUp(); }

CString GetHzFormLayout(HzForm form) { return kHzPtForms[static_cast<int>(form)].layout; }

CPrintEngine* GetHzFormEngine(HzForm form) { return ModuleReportEngine(L"HzForm", static_cast<int>(form)); }

CDataTree& GetHzFormData(HzForm form) { return ModuleReportData(L"HzForm", static_cast<int>(form)); }

// Unlike a report, a form takes nothing from the installations: the engine gets the whole tree,
// whose children carry just the program name and module title.
void BuildHzForm(HzForm form, CDC* pDC, CPrintInfo* pInfo, int& pageCount) {
  CDataTree& data = GetHzFormData(form);
  data.cleanUp();
  CPrintEngine* engine = GetHzFormEngine(form);
  const bool printing = pDC && pInfo;
  if (!engine || !UseModulePrintLayout(engine, printing ? GetHzFormLayout(form) : CString())) return;
  engine->SetDataPtr(&data);
  CADWrapper* cad = CadInterface::Get();
  for (int i = 0; i < 2; ++i) {
    CDataTree* child = data.AddChild(L"");
    if (cad) cad->addProgramName(*child, GetModuleTitle());
  }
  if (printing) {
    engine->SetCurPage(0);
    engine->SetEngineDC(pDC);
  }
  engine->WriteTempFile(-1);
  pageCount += engine->GetPageCount();
}

void RenderHzFormPages(HzForm form, CDC* pDC, int firstPage, int lastPage) {
  HzPtRenderPages(GetHzFormEngine(form), pDC, firstPage, lastPage);
}

void CleanUpHzForm(HzForm form) { GetHzFormData(form).cleanUp(); }

// An empty region token counts as Germany, and case does not matter: "deu" passes, "AUT" does not.
bool IsKfwFormAvailable() {
  const CString region = CLocalizer::instance()->GetMyRegionsToken();
  return (region.IsEmpty() || region.CompareNoCase(L"DEU") == 0) && GetHzNetKind() == 0;
}

bool CanPrintResults() { return HzPtCalculated(); }

// Follows SelectHzReportInstallations: a current installation decides alone, otherwise one with
// valve entries is enough. Keep the two in step, or an enabled entry could come out without
// installations.
bool CanPrintValves() {
  if (!HzPtCalculated()) return false;
  const CHzRodevuze* net = GetHzNetwork();
  if (vxNetAnlage* current = net->getCurrentAnlage()) return HasValveListEntries(current);
  for (vxNetAnlage* installation : net->getAnlagen())
    if (HasValveListEntries(installation)) return true;
  return false;
}

bool CanPrintPumps() {
  if (!HzPtCalculated()) return false;
  const CHzRodevuze* net = GetHzNetwork();
  if (const vxNetAnlage* current = net->getCurrentAnlage()) return HzPtHasPump(current);
  for (const vxNetAnlage* installation : net->getAnlagen())
    if (HzPtHasPump(installation)) return true;
  return false;
}

bool CanPrintHeatLosses() {
  CADWrapper* cad = CadInterface::Get();
  if (cad && cad->getHostKind() == HostKind::Editorless) return false;
  const CHzKonfiguration* c = GetHzKonfiguration();
  // c is dereferenced only after HzPtCalculated has found the configuration present.
  return HzPtCalculated() && c->pipeHeatLoss != 0;
}

void RegisterHzPrintThemes() {
  // The front page and the remarks ("Base"), not in the plug-in host.
  RegisterFrameworkPrintThemes();
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  const CString mainKey = L"Heizung + Kälte";
  registry.AddMainTheme(mainKey);
  // One record is refilled for all entries, so a field not set again keeps the value of the entry
  // before.
  PRINTINFO_DATA record;
  record.mainThemeKey = mainKey;
  record.mainThemeTitle = TranslateModuleText(L"Ergebnisse");
  // The part before the bar is the value ExportHzReportText compares, so only the caption is
  // translated.
  record.outputFormats = L"TXT|" + TranslateModuleText(L"Textdatei-Export") + L";";
  for (int i = 0; i < kHzReportCount; ++i) {
    const HzPtReportRow& row = kHzPtReports[i];
    const HzPtOperations& op = kHzPtOperations[i];
    record.name = TranslateModuleText(row.caption);
    record.ticked = row.ticked;
    record.begin = op.begin;
    record.page = op.page;
    record.end = op.end;
    record.exportFn = op.exportFn;
    record.test = row.test;
    record.engineFactory = op.engine;
    registry.AddSubTheme(record);
  }
  RegisterHzBillOfMaterials();
  registry.AddMainTheme(L"Protokolle");
  record.mainThemeKey = L"Protokolle";
  record.mainThemeTitle = TranslateModuleText(L"Protokolle und Formblätter");
  record.ticked = 0;
  // Cleared because the record still offers the text export of the reports.
  record.outputFormats.Empty();
  for (int i = 0; i < kHzFormCount; ++i) {
    const HzPtOperations& op = kHzPtFormOperations[i];
    record.name = TranslateModuleText(kHzPtForms[i].caption);
    record.begin = op.begin;
    record.page = op.page;
    record.end = op.end;
    record.exportFn = nullptr;
    record.test = kHzPtForms[i].test;
    record.engineFactory = op.engine;
    registry.AddSubTheme(record);
  }
}
