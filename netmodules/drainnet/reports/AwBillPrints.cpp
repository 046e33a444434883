// The bill printouts of the drainage module (by group and by section), the tender tree and the
// export through the tender writers. The bill's lines come from the bill collection's source.
#include <algorithm>
#include <chrono>
#include <cwchar>
#include <map>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <afx/ui/driver.h>
#include <afxwin.h>
#include <corebase/DataTree.h>
#include <corebase/PrintEngine.h>
#include <corebase/PrintInfoData.h>
#include <corebase/WaitMessage.h>
#include <netcommon/ASCIIExport.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/BillWriters.h>
#include <netframework/DrawingVariableList.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetApplication.h>
#include <netframework/NetPrintDialog.h>
#include <netframework/OpenWrittenFile.h>
#include <netframework/PrintThemes.h>
#include <netframework/TextHelpers.h>

#include "PipeTab/DimTab.h"
#include "drainnet/AwBill.h"
#include "drainnet/AwPrintouts.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"
#include "netmodel/vxNetContainer.h"

namespace {

// Collects the bill lines of one installation and turns them into a data tree for the print
// engine, a text file or a tender tree. Printing runs from a builder, which fills the module-held
// tree and lays it out, through the page entries to an end entry that empties the tree again. The
// tender export works on a CASCIIExport tree instead and leaves that data tree alone. Both routes
// collect through a shared memo that holds lines only while an AwBillCollectionScope lives. The
// two print records at the end tie the functions of each variant together for the print dialog.
constexpr const wchar_t* kBillFamily = L"AwBill";
constexpr const wchar_t* kTextLine = L"_VT";

// A text line is known by its unit alone; AddRow then writes its short text and no quantity, unit
// or article.
bool IsTextLine(const StLEntry& line) { return line.unit == kTextLine; }

// Null stands for the whole installation. The result points at the caller's array, so it must not
// outlive that array.
const CStringArray* Chosen(const CStringArray& items) { return CNetPrintDialog::s_selectElements ? &items : nullptr; }

vxNetAnlage* CurrentInstallation() {
  const vxNetContainer* net = GetNetContainer();
  return net ? net->getCurrentAnlage() : nullptr;
}

// What the source answered for an installation while a collection scope lives.
struct CollectionMemo {
  // Scopes can nest: this is the number still open, and at 0 the memo is neither read nor filled.
  int scopes = 0;
  // The bool is the answer of the source's collect call. It is kept beside the lines, so a later
  // call from the memo returns the same answer as the first.
  std::map<const vxNetAnlage*, std::pair<bool, std::unique_ptr<AwBillGroups>>> groups;
  std::map<const vxNetAnlage*, std::vector<std::unique_ptr<AwSectionBill>>> sections;
};

// One instance serves all callers and is created on first use. Nothing here locks it, so scopes
// and collections have to stay on one thread.
CollectionMemo& Memo() {
  static CollectionMemo memo;
  return memo;
}

// Appends deep copies, so a caller can alter or drop its lines without touching the kept ones.
// Null entries are carried over as null, which is why the readers test each entry.
void CopyLines(const StListeClass& from, StListeClass& to) {
  for (INT_PTR i = 0; i < from.GetSize(); ++i) to.Add(from[i] ? new StLEntry(*from[i]) : nullptr);
}

bool Collect(vxNetAnlage* installation, const CStringArray* selection, AwBillGroups& groups) {
  AwBillSource& source = CurrentAwBillSource();
  CollectionMemo& memo = Memo();
  // A selection bypasses the memo in both directions: its partial bill is neither stored nor
  // answered from the full one kept under the same installation.
  if (memo.scopes == 0 || selection) return source.collect(installation, selection, groups);
  auto [at, added] = memo.groups.try_emplace(installation);
  // Only the first call for an installation within a scope asks the source. Its result is kept
  // even if it is empty or false, so later changes to the network do not show until the outermost
  // scope ends.
  if (added) {
    at->second.second = std::make_unique<AwBillGroups>();
    at->second.first = source.collect(installation, nullptr, *at->second.second);
  }
  const AwBillGroups& kept = *at->second.second;
  // Each list of the bill has to be paired here. One left out would be filled without a scope but
  // stay empty within one.
  for (const auto& [from, to] : {std::pair{&kept.fixtures, &groups.fixtures},
                                 {&kept.roofDrains, &groups.roofDrains},
                                 {&kept.apparatus, &groups.apparatus},
                                 {&kept.pipes, &groups.pipes},
                                 {&kept.fittings, &groups.fittings},
                                 {&kept.fixing, &groups.fixing},
                                 {&kept.accessories, &groups.accessories}})
    CopyLines(*from, *to);
  return at->second.first;
}

// The source's lines by section, into an empty list.
void CollectBySection(vxNetAnlage* installation, std::vector<std::unique_ptr<AwSectionBill>>& sections) {
  AwBillSource& source = CurrentAwBillSource();
  CollectionMemo& memo = Memo();
  if (memo.scopes == 0) {
    source.collectBySection(installation, sections);
    return;
  }
  // Same memo rule as in Collect: the source is asked once per installation, and each caller then
  // gets its own copies, which it may sort or change.
  auto [at, added] = memo.sections.try_emplace(installation);
  if (added) source.collectBySection(installation, at->second);
  for (const auto& bill : at->second) {
    auto copy = std::make_unique<AwSectionBill>();
    copy->number = bill->number;
    CopyLines(bill->components, copy->components);
    CopyLines(bill->fixing, copy->fixing);
    sections.push_back(std::move(copy));
  }
}

void AddHead(CDataTree* node, vxNetAnlage* installation) {
  // The program name needs a CAD wrapper and is left out without one; the installation's name
  // needs an installation. The node stays usable without either.
  if (CADWrapper* cad = CadInterface::Get()) cad->addProgramName(*node, GetAwModuleTitle());
  if (!installation) return;
  const CString name = installation->getDisplayName();
  node->AddValue(L"ANLAGE", name.IsEmpty() ? ModuleTranslate(L"Unbenannte Anlage") : name);
}

void AddRow(CDataTree& group, const StLEntry& line) {
  CDataTree* row = group.AddChild(L"ZEILE");
  if (IsTextLine(line)) {
    row->AddValue(L"KURZTEXT", line.shortText);
    return;
  }
  // Piece articles print without decimals, others with one: a quantity of 12.34 gives "12" for a
  // piece article and "12.3" for a length.
  row->AddValue(L"ANZAHL", static_cast<double>(line.quantity), line.IsStueckArtikel() ? L"%.0f" : L"%.1f");
  row->AddValue(L"EINHEIT", line.unit);
  row->AddValue(L"KURZTEXT", line.shortText);
  // An article number is printed only together with a manufacturer; without one the field stays
  // but is empty.
  row->AddValue(L"ARTNR", line.manufacturer.IsEmpty() ? CString() : line.articleNumber);
  row->AddValue(L"ALT", line.alternative ? L"A" : L"");
}

struct Group {
  const wchar_t* title;
  std::vector<const StListeClass*> lists;
};

// The result holds pointers into g, which must outlive it. The order is that of the printout and
// of the tender titles, and FillStuecklistenExport relies on the fixtures being entry 0. Pipes and
// fittings share one title.
std::vector<Group> Groups(const AwBillGroups& g) {
  return {{L"Entwässerungs-Gegenstände", {&g.fixtures}},
          {L"Dachabläufe", {&g.roofDrains}},
          {L"Hebeanlagen, Abscheider, Apparate, Sonstiges", {&g.apparatus}},
          {L"Rohrleitungen und Formteile", {&g.pipes, &g.fittings}},
          {L"Befestigungsmaterial", {&g.fixing}},
          {L"Zubehör", {&g.accessories}}};
}

// The bill's layout, printed or as text; false (the reason in the batch log) when unusable.
bool UseBillLayout(CPrintEngine* engine, bool textRun) {
  return engine && UseModulePrintLayout(engine, textRun ? L"TXT_Stueckliste.prx" : L"Stueckliste.prx");
}

// The engine is given the address of the tree, so the tree must still exist when pages are
// rendered later. Without a device context the engine's page and context stay untouched, as for a
// text run. The pages are added to pageCount, which may already hold those of other themes.
void LayOut(CPrintEngine* engine, CDataTree& data, CDC* pDC, CPrintInfo* pInfo, int& pageCount) {
  engine->SetDataPtr(&data);
  if (pDC && pInfo) {
    engine->SetCurPage(0);
    engine->SetEngineDC(pDC);
  }
  engine->WriteTempFile(-1);
  pageCount += engine->GetPageCount();
}

// Pages count from 1 in the theme but from 0 in the engine. The second argument of RenderPage is
// the number of pages before this theme: page 2 of the theme at absolute page 7 sets engine page 1
// and passes 5.
template <bool BySection>
void PageEntry(CDC* pDC, CPrintInfo*, int pageInTheme, int absolutePage) {
  CPrintEngine* engine = BySection ? GetStuecklisteTsPrintEngine() : GetStuecklistePrintEngine();
  engine->SetCurPage(pageInTheme - 1);
  engine->SetEngineDC(pDC);
  engine->RenderPage(0, absolutePage - pageInTheme);
}
// Empties the tree that the builder filled. It has to come after the last page, since the engine
// works on that tree.
template <bool BySection>
void EndEntry(CDC*, CPrintInfo*) {
  GetStuecklisteData(BySection).cleanUp();
}

// The pipe-system name a pipe line's manufacturer refers to: entry n of the module's systems,
// -1 the default rigid, -2 the default flexible system; a text that is no whole number as it is.
CString PipeSystemName(const CString& manufacturer) {
  CString text = manufacturer;
  text.Trim();
  if (text.IsEmpty()) return manufacturer;
  wchar_t* end = nullptr;
  const long n = std::wcstol(text.GetString(), &end, 10);
  // The number counts only if parsing reached the end of the text: "12" is entry 12, while "12a"
  // stays as it is.
  if (!end || *end != 0) return manufacturer;
  if (n >= 0) {
    const CString name = GetAwManufacturerSystems().GetAt(n);
    return name.IsEmpty() ? manufacturer : name;
  }
  // Without pipe tables, or for a number below -2, no table is found and the text is returned
  // unchanged.
  DimTabBufferClass* tables = GetAwPipeTables();
  DimTabClass* table = !tables   ? nullptr
                       : n == -1 ? tables->GetDefaultStarr()
                       : n == -2 ? tables->GetDefaultFlexibel()
                                 : nullptr;
  return table ? table->m_sName : manufacturer;
}

// A pipe line's texts for the tender tree.
void PreparePipeLine(StLEntry& line, bool asd) {
  // The order matters. The system name is resolved first, and an empty one drops the article
  // number before the catalogue can replace the manufacturer. A line with a catalogue but no
  // manufacturer thus loses its number here and then both texts below.
  line.manufacturer = PipeSystemName(line.manufacturer);
  if (line.manufacturer.IsEmpty()) line.articleNumber.Empty();
  if (!line.catalog.IsEmpty()) line.manufacturer = line.catalog;
  // Manufacturer and article number leave together or not at all; a '#' anywhere in the number
  // counts as no number.
  if (line.articleNumber.IsEmpty() || line.articleNumber.Find(L'#') >= 0) {
    line.manufacturer.Empty();
    line.articleNumber.Empty();
  }
  line.shortText.Replace(L'\r', L' ');
  // Line breaks and colons are replaced for ASD only. The carriage return has already become a
  // blank, so "a\r\nb" ends up as "a |b".
  if (asd) {
    line.shortText.Replace(L'\n', L'|');
    line.shortText.Replace(L':', static_cast<wchar_t>(174));
  }
}

// Walks lots, trades, titles and positions with the tree's own start and step calls. Only
// positions count, so a tree with bare titles gives 0.
int CountPositions(CASCIIExport& tree) {
  int count = 0;
  for (exportLos* los = tree.start(); los; los = tree.step())
    for (exportGewerk* trade = los->start(); trade; trade = los->step())
      for (exportTitel* title = trade->start(); title; title = trade->step())
        for (exportPosition* p = title->start(); p; p = title->step()) ++count;
  return count;
}

void ShowDone(const CString& text) {
  // The log gets the text in every case; the window follows only outside a batch run and holds the
  // calling thread for a second.
  AfxBatchLog(text);
  // A batch run has the message in its log and nobody to read a window: no pause there.
  if (dynamic_cast<CBatchDriver*>(AfxGetUserInteractionDriver())) return;
  if (CWaitMessage* wait = GetWaitMessage()) {
    wait->Show(text, 100);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    wait->Hide();
  }
}

}  // namespace

// From here until the last open scope ends, full collections are answered from the memo.
AwBillCollectionScope::AwBillCollectionScope() { ++Memo().scopes; }

AwBillCollectionScope::~AwBillCollectionScope() {
  CollectionMemo& memo = Memo();
  // An inner scope leaves the kept lines to the outer one; only the last to end clears them.
  if (--memo.scopes > 0) return;
  memo.groups.clear();
  memo.sections.clear();
}

// Index 0 is the bill by group and 1 the bill by section. Engine and data must use the same index,
// or a variant would print the other's tree.
CPrintEngine* GetStuecklistePrintEngine() { return ModuleReportEngine(kBillFamily, 0); }
CPrintEngine* GetStuecklisteTsPrintEngine() { return ModuleReportEngine(kBillFamily, 1); }
CDataTree& GetStuecklisteData(bool bySection) { return ModuleReportData(kBillFamily, bySection ? 1 : 0); }

void AddStuecklisteDaten(vxNetAnlage* installation, CDataTree& root, const CStringArray* selection) {
  root.cleanUp();
  AwBillGroups groups;
  Collect(installation, selection, groups);
  CDataTree* list = root.AddChild(L"STUECKLISTE");
  AddHead(list, installation);
  for (const Group& g : Groups(groups)) {
    CDataTree* node = nullptr;
    for (const StListeClass* lines : g.lists)
      for (INT_PTR i = 0; i < lines->GetSize(); ++i) {
        if (!(*lines)[i]) continue;
        // The group node is made at the first real line, so a group without lines leaves no
        // heading. It is declared outside the loop over the lists, so pipes and fittings fall
        // under one node.
        if (!node) {
          node = list->AddChild(L"GRUPPE");
          node->AddValue(L"INHALT", ModuleTranslate(g.title));
        }
        AddRow(*node, *(*lines)[i]);
      }
  }
}

void AddStuecklisteTsDaten(vxNetAnlage* installation, CDataTree& root) {
  root.cleanUp();
  std::vector<std::unique_ptr<AwSectionBill>> sections;
  CollectBySection(installation, sections);
  // The memo and the source give no promise of order here, so the sections are sorted by number;
  // equal numbers keep the order in which they came.
  std::stable_sort(sections.begin(), sections.end(),
                   [](const auto& a, const auto& b) { return a->number < b->number; });
  CDataTree* list = root.AddChild(L"STUECKLISTE");
  AddHead(list, installation);
  for (const auto& section : sections) {
    // Unlike the bill by group, a section gets its node and title even if no line follows. Text
    // lines are left out.
    CDataTree* node = list->AddChild(L"GRUPPE");
    CString title;
    title.Format(L"%s %d", ModuleTranslate(L"Teilstrecke Nr.").GetString(), section->number);
    node->AddValue(L"INHALT", title);
    for (const StListeClass* lines : {&section->components, &section->fixing})
      for (INT_PTR i = 0; i < lines->GetSize(); ++i)
        if ((*lines)[i] && !IsTextLine(*(*lines)[i])) AddRow(*node, *(*lines)[i]);
  }
}

void BuildStuecklistePrint(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount) {
  CDataTree& data = GetStuecklisteData(false);
  // The tree is emptied before the layout is tested, so a failed start leaves no lines of an
  // earlier run, and pageCount stays as it was.
  data.cleanUp();
  CPrintEngine* engine = GetStuecklistePrintEngine();
  // A missing device context or print info means a text run, which uses the text layout.
  if (!UseBillLayout(engine, !(pDC && pInfo))) return;
  AddStuecklisteDaten(CurrentInstallation(), data, Chosen(items));
  LayOut(engine, data, pDC, pInfo, pageCount);
}

// The element selection is ignored: this bill always covers the whole current installation,
// matching worksOnElements 0 in its record.
void BuildStuecklisteTsPrint(CDC* pDC, CPrintInfo* pInfo, const CStringArray&, int& pageCount) {
  CDataTree& data = GetStuecklisteData(true);
  data.cleanUp();
  CPrintEngine* engine = GetStuecklisteTsPrintEngine();
  if (!UseBillLayout(engine, !(pDC && pInfo))) return;
  AddStuecklisteTsDaten(CurrentInstallation(), data);
  LayOut(engine, data, pDC, pInfo, pageCount);
}

void ExportStuecklisteTsText(const CString& kind, const CString& path, const CStringArray& items, int& pageCount) {
  if (kind != L"TXT") return;
  // Pages are counted apart and reach the caller only after the text file has been written.
  int pages = 0;
  BuildStuecklisteTsPrint(nullptr, nullptr, items, pages);
  if (pages > 0 && GetStuecklisteTsPrintEngine()->OutputToTextFile(path, 1)) pageCount += pages;
}

bool IsStuecklisteAvailable() {
  const vxNetContainer* net = GetNetContainer();
  const C12056Config* c = GetAwConfig();
  // The bill is offered once there is an installation and the network state has reached 3.
  return net && net->getAnlagenArray().GetSize() > 0 && c && c->netState >= 3;
}

void FillStuecklistenExport(vxNetAnlage* installation, const CString& kind, CASCIIExport& tree,
                            const CStringArray* selection) {
  AwBillGroups groups;
  Collect(installation, selection, groups);
  tree.addLos(ModuleTranslate(L"Abwasser"));
  tree.addGewerk(ModuleTranslate(L"Abwasser"));
  CString upper = kind;
  upper.MakeUpper();
  // The kind is compared in upper case here, so "asd" works too; the TXT tests elsewhere need the
  // exact spelling.
  const bool asd = upper == L"ASD";
  const std::vector<Group> all = Groups(groups);
  for (size_t g = 0; g < all.size(); ++g) {
    bool titled = false;
    for (const StListeClass* lines : all[g].lists)
      for (INT_PTR i = 0; i < lines->GetSize(); ++i) {
        // The pipes' lines name their pipe system; the fittings' their catalogue, as other articles.
        const bool pipes = lines == &groups.pipes;
        if (!(*lines)[i]) continue;
        // As in the printed bill, a title is written only once a line of its group turns up.
        if (!titled) {
          // The tender title of the fixtures is written without the hyphen.
          tree.addTitel(ModuleTranslate(g == 0 ? L"Entwässerungsgegenstände" : all[g].title));
          titled = true;
        }
        // The texts are prepared on a copy, so the collected line keeps its own.
        StLEntry line = *(*lines)[i];
        if (pipes)
          PreparePipeLine(line, asd);
        else
          PrepareExportPositionTexts(line, asd);
        tree.addPosition(line.quantity, line.unit, line.manufacturer, line.articleNumber, line.shortText, CString(),
                         0.0f, line.alternative);
      }
  }
}

void ExportStuecklisteToTree(vxNetAnlage* installation, const CString& kind, CASCIIExport& tree,
                             const CStringArray* selection) {
  FillStuecklistenExport(installation, kind, tree, selection);
}

// Returns pages for TXT and positions for the other kinds, and adds the same number to pageCount.
// Any failure or an empty tender gives 0 and leaves pageCount alone.
int ExportStueckliste(const CString& kind, const CString& path, const CStringArray& items, int& pageCount) {
  if (kind == L"TXT") {
    int pages = 0;
    BuildStuecklistePrint(nullptr, nullptr, items, pages);
    if (pages <= 0 || !GetStuecklistePrintEngine()->OutputToTextFile(path, 1)) return 0;
    pageCount += pages;
    return pages;
  }
  CString written;
  const int count = WriteBillThroughTenderWriter(
      kind, path,
      [&](CASCIIExport& tree) {
        if (CWaitMessage* wait = GetWaitMessage()) wait->Show(ModuleTranslate(L"Bauteile sammeln..."), 10);
        FillStuecklistenExport(CurrentInstallation(), kind, tree, Chosen(items));
        if (CWaitMessage* wait = GetWaitMessage()) wait->SetProzent(50);
        // Nothing to export: no file is written, so that no empty file replaces a good one.
        return CountPositions(tree) > 0;
      },
      &written);
  // A negative count ends without a closing message, while 0 still reports that nothing was
  // exported.
  if (count < 0) return 0;
  CString done;
  if (count > 0)
    done.Format(ModuleTranslate(L"\n%d Positionen wurden exportiert !\n"), count);
  else
    done = ModuleTranslate(L"\nEs konnten keine Positionen exportiert werden !\n");
  ShowDone(done.Trim());
  // Only a file this export wrote is opened, as the user's setting says, by the framework's opener.
  if (count > 0 && GetOpenExportFileSetting()) OpenWrittenFile(written, false);
  if (count > 0) pageCount += count;
  return count > 0 ? count : 0;
}

namespace {

// Fits the export to the record's signature; the count still reaches the dialog through pageCount.
void BillExportEntry(const CString& kind, const CString& path, const CStringArray& items, int& pageCount) {
  ExportStueckliste(kind, path, items, pageCount);
}

// Every member has to follow the same bySection choice, because begin, page, end and engineFactory
// work on one engine and one tree. The section bill offers TXT alone, the only kind its export
// function accepts.
PRINTINFO_DATA BillRecord(bool bySection) {
  PRINTINFO_DATA record;
  record.mainThemeKey = L"Material";
  record.mainThemeTitle = ModuleTranslate(L"Material");
  record.name = ModuleTranslate(bySection ? L"Stückliste nach Teilstrecken" : L"Stückliste");
  record.ticked = 0;
  record.worksOnElements = bySection ? 0 : 1;
  record.outputFormats = bySection ? L"TXT|" + ModuleTranslate(L"Textdatei-Export") + L";" : GetBillOutputFormats();
  record.begin = bySection ? BuildStuecklisteTsPrint : BuildStuecklistePrint;
  record.page = bySection ? PageEntry<true> : PageEntry<false>;
  record.end = bySection ? EndEntry<true> : EndEntry<false>;
  record.exportFn = bySection ? ExportStuecklisteTsText : BillExportEntry;
  record.test = IsStuecklisteAvailable;
  record.engineFactory = bySection ? GetStuecklisteTsPrintEngine : GetStuecklistePrintEngine;
  return record;
}

}  // namespace

PRINTINFO_DATA AwBillPrintRecord(bool bySection) { return BillRecord(bySection); }

void RegisterAwBillThemes() {
  CADWrapper* cad = CadInterface::Get();
  // An editorless host gets no themes; a missing CAD wrapper does not prevent registration.
  if (cad && cad->getHostKind() == HostKind::Editorless) return;
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  // The key must equal mainThemeKey in the two records, which are placed under it.
  registry.AddMainTheme(L"Material");
  registry.AddSubTheme(BillRecord(false));
  registry.AddSubTheme(BillRecord(true));
}
