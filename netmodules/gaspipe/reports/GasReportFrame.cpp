// The frame of the gas reports: per report an engine and a data tree, the print entry that
// chooses the layout and the installations and calls the report's filler, the text export, the
// tests that tell which reports apply, and the registration of the print themes.
#include <algorithm>
#include <memory>
#include <vector>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>
#include <netframework/NetPrintDialog.h>
#include <netframework/PrintThemes.h>
#include <netframework/TextHelpers.h>

#include "gaspipe/GasCalc.h"
#include "gaspipe/GasEntry.h"
#include "gaspipe/GasReports.h"
#include "gaspipe/GasStueckliste.h"
#include "netmodel/vxGasAnlage.h"
#include "netmodel/vxGasNetContainer.h"

namespace {

// Joins the print dialog to the fillers of the gas reports. Each report is registered as a record
// of plain function pointers, made from templates because such a pointer has no room for the
// report's number. Printing and text export both pass through PrintGasReport, which clears the
// report's tree, loads the layout, fills the tree and lays out the pages. The page entry then
// renders what the begin entry laid out, and the end entry clears the tree. Engine and tree are
// looked up by the report's number, so these separate calls meet on the same objects.
constexpr int kCalculatedState = 10;

using GasReportFiller = void (*)(vxGasAnlage*, CDataTree*);

// The fixed properties of one report. A null filler is allowed just for reports that
// PrintGasReport handles in a branch of its own.
struct GasReportRow {
  const wchar_t* caption;
  const wchar_t* layout;   // the printed layout; the text layout has "TXT_" in front
  GasReportFiller filler;  // per installation; null for the sheet and the protocols
};

// In the order of GasReport.
const GasReportRow kRows[kGasReportCount] = {
    {L"Bearbeitungsdaten", L"BearbeitungTRGI.prx", nullptr},
    {L"Berechnungsergebnisse", L"BerechnungTRGI.prx", FillBerechnungTRGIData},
    {L"Berechnungsergebnisse ÖVGW", L"BerechnungOVGW.prx", FillBerechnungOVGWData},
    {L"Druckbilanz Strömungswege ÖVGW", L"StroemungswegeOVGW.prx", FillStroemungswegeOVGWData},
    {L"Berechnungsergebnisse TRF", L"BerechnungTRF.prx", FillBerechnungTRFData},
    {L"GS-Abgleich", L"GSAbgleichTRGI.prx", FillGSAbgleichData},
    {L"TRGI Protokolle", nullptr, nullptr},
};

// The enum value is the index, so a new report needs its row at the same position in kRows.
const GasReportRow& Row(GasReport report) { return kRows[static_cast<int>(report)]; }

int Procedure() { return GetGasProcedure(); }

bool HasInstallations(const vxGasNetContainer* c) { return c && !c->getAnlagenArray().IsEmpty(); }

// States are compared by order, so anything from 10 upwards counts, including the state 11 that
// the bill of material asks for.
bool Calculated(const vxGasNetContainer* c) { return HasInstallations(c) && c->getNetState() >= kCalculatedState; }

// The cast gives null both for a null pointer and for an installation of another kind; both count
// as having no records.
bool HasBalancingRecords(vxNetAnlage* installation) {
  auto* gas = dynamic_cast<vxGasAnlage*>(installation);
  return gas && !gas->balancingRecords().empty();
}

template <GasReport R>
void PrintEntry(CDC* pDC, CPrintInfo* pInfo, const CStringArray&, int& pageCount) {
  PrintGasReport(R, pDC, pInfo, pageCount);
}
template <GasReport R>
void PageEntry(CDC* pDC, CPrintInfo*, int pageInTheme, int absolutePage) {
  CPrintEngine* engine = GetGasReportEngine(R);
  // The dialog counts pages from 1, the engine from 0.
  engine->SetCurPage(pageInTheme - 1);
  engine->SetEngineDC(pDC);
  // The difference is the number of pages in front of this theme: page 2 of the theme as page 6 of
  // the whole print gives 4.
  engine->RenderPage(0, absolutePage - pageInTheme);
}
template <GasReport R>
void EndEntry(CDC*, CPrintInfo*) {
  GetGasReportData(R).cleanUp();
}
template <GasReport R>
void ExportEntry(const CString& outputValue, const CString& path, const CStringArray&, int& pageCounter) {
  ExportGasReport(R, outputValue, path, pageCounter);
}
template <GasReport R>
bool TestEntry() {
  return IsGasReportAvailable(R);
}
template <GasReport R>
CPrintEngine* EngineEntry() {
  return GetGasReportEngine(R);
}

// The record of a gas report with its entries; the protocols have no export.
template <GasReport R>
PRINTINFO_DATA GasRecord(const CString& mainKey, const CString& mainTitle, const CString& outputs) {
  PRINTINFO_DATA record;
  record.mainThemeKey = mainKey;
  record.mainThemeTitle = mainTitle;
  record.name = TranslateModuleText(Row(R).caption);
  record.ticked = 1;
  // The empty format list and the null exportFn below belong together: a format offered without an
  // export function would have nothing to call.
  record.outputFormats = R == GasReport::kProtokollTrgi ? CString() : outputs;
  record.begin = PrintEntry<R>;
  record.page = PageEntry<R>;
  record.end = EndEntry<R>;
  record.exportFn = R == GasReport::kProtokollTrgi ? nullptr : ExportEntry<R>;
  record.test = TestEntry<R>;
  record.engineFactory = EngineEntry<R>;
  return record;
}

// Each entry has the form "key|title;". The key TXT is what ExportGasReport compares with, so it
// must not be translated.
CString StandardOutputs() { return L"TXT|" + TranslateModuleText(L"Textdatei-Export") + L";"; }

// Serves both as the registry key and as the text looked up for the translated title. Records are
// compared by this constant, so the match does not depend on the language.
constexpr const wchar_t* kGasMainKey = L"Dozorurazorivodizeroz";

}  // namespace

CPrintEngine* GetGasReportEngine(GasReport report) {
  return ModuleReportEngine(L"GasReport", static_cast<int>(report));
}

CDataTree& GetGasReportData(GasReport report) { return ModuleReportData(L"GasReport", static_cast<int>(report)); }

// An empty result means that the report has no pages. For the balancing report, printing gives
// "GSAbgleichTRGI.prx" and the export "TXT_GSAbgleichTRGI.prx".
CString GetGasReportLayout(GasReport report, bool printing) {
  if (report == GasReport::kProtokollTrgi) {
    if (!printing) return CString();
    const int procedure = Procedure();
    return procedure == kGasTrgi2008   ? CString(L"ProtokollTRGI2008.prx")
           : procedure == kGasTrgi2018 ? CString(L"ProtokollTRGI2018.prx")
                                       : CString();
  }
  // The protocols have returned above; their null layout would otherwise become the bare name
  // "TXT_" in an export.
  const CString file = Row(report).layout;
  return printing ? file : L"TXT_" + file;
}

// Arguments are not converted or checked: a CString has to be passed with GetString(), and each
// number must match its format in type.
CString FormatGasReportText(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  CString text;
  text.FormatV(format, args);
  va_end(args);
  return text;
}

// installation may be null for sheets that concern the whole project; the ANLAGE line is then left
// out.
void AddGasReportHead(CDataTree* node, vxGasAnlage* installation) {
  if (CADWrapper* cad = CadInterface::Get()) cad->addProgramName(*node, GetModuleTitle());
  if (installation) node->AddValue(L"ANLAGE", GasReportInstallationName(installation));
}

CString GasReportInstallationName(vxGasAnlage* installation) {
  const CString name = installation ? installation->getDisplayName() : CString();
  return name.IsEmpty() ? TranslateModuleText(L"Unbenannte Anlage") : name;
}

// A current gas installation is reported alone. Otherwise all gas installations follow, in network
// order or sorted by name if the dialog's switch is set. Without a network the result is empty.
CArray<vxGasAnlage*, vxGasAnlage*> SelectGasReportInstallations() {
  CArray<vxGasAnlage*, vxGasAnlage*> chosen;
  vxGasNetContainer* c = GetGasNetContainer();
  if (!c) return chosen;
  if (auto* current = dynamic_cast<vxGasAnlage*>(c->getCurrentAnlage())) {
    chosen.Add(current);
    return chosen;
  }
  for (vxNetAnlage* installation : c->getAnlagenArray())
    if (auto* gas = dynamic_cast<vxGasAnlage*>(installation)) chosen.Add(gas);
  if (CNetPrintDialog::s_sortInstallations) SortGasInstallationsByName(chosen);
  return chosen;
}

void SortGasInstallationsByName(CArray<vxGasAnlage*, vxGasAnlage*>& installations) {
  std::stable_sort(installations.GetData(), installations.GetData() + installations.GetSize(),
                   [](vxGasAnlage* a, vxGasAnlage* b) {
                     // Compares the names as printed, so an installation without a name is sorted
                     // under its substitute text. The stable sort keeps equal names in network
                     // order.
                     return GasReportInstallationName(a).Compare(GasReportInstallationName(b)) < 0;
                   });
}

// Called with both pDC and pInfo for a print and with two nulls for the text export, which selects
// the layout. The pages are added to pageCount, which may already hold those of other themes.
void PrintGasReport(GasReport report, CDC* pDC, CPrintInfo* pInfo, int& pageCount) {
  CDataTree& data = GetGasReportData(report);
  // Cleared before the checks below, so that an early return leaves no data of an earlier run
  // behind.
  data.cleanUp();
  CPrintEngine* engine = GetGasReportEngine(report);
  const bool printing = pDC && pInfo;
  const CString layout = GetGasReportLayout(report, printing);
  // No layout (the protocols of another procedure, or exported): no pages. A missing or malformed
  // layout is in the batch log.
  if (!engine || layout.IsEmpty() || !UseModulePrintLayout(engine, layout)) return;
  if (report == GasReport::kBearbeitung) {
    engine->SetDataPtr(&data);
    FillBearbeitungData(data);
  } else if (report == GasReport::kProtokollTrgi) {
    engine->SetDataPtr(&data);
    FillProtokollData(data, Procedure());
  } else {
    for (vxGasAnlage* installation : SelectGasReportInstallations()) {
      CDataTree* child = data.AddChild(L"ANLAGE");
      engine->SetDataPtr(child);
      // The two reports with a null filler were handled in the branches above, so the pointer can
      // be called without a test.
      Row(report).filler(installation, child);
    }
  }
  if (printing) {
    engine->SetEngineDC(pDC);
    engine->SetCurPage(0);
  }
  // The tree has to be complete by now, and the page count is read after the layout run that
  // produces it.
  engine->WriteTempFile(-1);
  pageCount += engine->GetPageCount();
}

// Runs the normal print path without a device and then writes the engine's result as text.
// pageCounter grows after a successful write, so a failed export adds no pages.
void ExportGasReport(GasReport report, const CString& outputValue, const CString& path, int& pageCounter) {
  if (outputValue != L"TXT" || report == GasReport::kProtokollTrgi) return;
  int pages = 0;
  PrintGasReport(report, nullptr, nullptr, pages);
  // Nothing laid out: no file, so that no empty report is taken for one.
  if (pages <= 0) return;
  if (GetGasReportEngine(report)->OutputToTextFile(path, 1)) pageCounter += pages;
}

// Decides by the state of the network and by the calculation procedure whether the dialog can
// offer a report.
bool IsGasReportAvailable(GasReport report) {
  const vxGasNetContainer* c = GetGasNetContainer();
  const int p = Procedure();
  switch (report) {
    case GasReport::kBearbeitung:
      // The sheet shows project data, so an installation must exist but need not be calculated.
      return HasInstallations(c) && (p == kGasFrei || p == kGasTrgi2008 || p == kGasTrgi2018 || p == kGasTrf2012);
    case GasReport::kBerechnungTrgi:
      return Calculated(c) && (p == kGasTrgi2008 || p == kGasTrgi2018 || p == kGasTrf2012 || p == kGasFrei);
    case GasReport::kBerechnungOvgw:
    case GasReport::kStroemungswege: return Calculated(c) && p == kGasOevgw;
    case GasReport::kBerechnungTrf: return Calculated(c) && p == kGasTrf1996;
    case GasReport::kGsAbgleich: {
      if (!Calculated(c) || !(p == kGasTrgi2008 || p == kGasTrgi2018 || p == kGasTrf2012)) return false;
      // Follows the selection made for printing: with a current installation its records alone
      // decide, otherwise one installation with records is enough.
      if (vxNetAnlage* current = c->getCurrentAnlage()) return HasBalancingRecords(current);
      for (vxNetAnlage* installation : c->getAnlagenArray())
        if (HasBalancingRecords(installation)) return true;
      return false;
    }
    // Blank forms need neither network nor results. The two procedures are those for which
    // GetGasReportLayout has a protocol layout.
    case GasReport::kProtokollTrgi: return p == kGasTrgi2008 || p == kGasTrgi2018;
  }
  return false;
}

// Adds the sheet later, for a registry that was filled without it. The existing themes of this
// main key are taken out and added again after the sheet, in their old order. A second call finds
// the sheet and changes nothing.
void AddGasProcessingSheetTheme() {
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  registry.AddMainTheme(kGasMainKey);
  const PRINTINFO_DATA sheet =
      GasRecord<GasReport::kBearbeitung>(kGasMainKey, TranslateModuleText(kGasMainKey), StandardOutputs());
  // The sheet stands before the results, as where it is registered with them.
  std::vector<PRINTINFO_DATA> results;
  for (const auto& r : registry.Records()) {
    if (r->mainThemeKey != kGasMainKey) continue;
    if (r->name == sheet.name) return;
    // A copy is kept, because the registry's own record goes when the theme is removed.
    results.push_back(*r);
  }
  // Removal waits until the loop over Records() has ended, so the list does not change while it is
  // being read.
  for (const PRINTINFO_DATA& r : results) registry.RemoveSubTheme(r.mainThemeKey, r.name);
  registry.AddSubTheme(sheet);
  for (const PRINTINFO_DATA& r : results) registry.AddSubTheme(r);
}

void RegisterGasPrintThemes() {
  CADWrapper* cad = CadInterface::Get();
  // Without a CAD wrapper this is false, and the full set of themes is registered.
  const bool plugInHost = cad && cad->getHostKind() == HostKind::Editorless;
  const CString outputs = StandardOutputs();
  // "Deckblatt" and "Vorbemerkungen" under "Base", not in a host of kind 1.
  RegisterFrameworkPrintThemes();
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  registry.AddMainTheme(kGasMainKey);
  const CString title = TranslateModuleText(kGasMainKey);
  // An editorless host starts without the sheet; AddGasProcessingSheetTheme can put it in later.
  if (!plugInHost) registry.AddSubTheme(GasRecord<GasReport::kBearbeitung>(kGasMainKey, title, outputs));
  registry.AddSubTheme(GasRecord<GasReport::kBerechnungTrgi>(kGasMainKey, title, outputs));
  registry.AddSubTheme(GasRecord<GasReport::kBerechnungOvgw>(kGasMainKey, title, outputs));
  registry.AddSubTheme(GasRecord<GasReport::kStroemungswege>(kGasMainKey, title, outputs));
  registry.AddSubTheme(GasRecord<GasReport::kBerechnungTrf>(kGasMainKey, title, outputs));
  registry.AddSubTheme(GasRecord<GasReport::kGsAbgleich>(kGasMainKey, title, outputs));
  registry.AddSubTheme(GasRecord<GasReport::kProtokollTrgi>(kGasMainKey, title, outputs));
  if (plugInHost) return;
  RegisterGasStuecklisteTheme();
}
