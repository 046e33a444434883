// The gas bill of material: the collection of the six groups, the print data, the export tree of
// the tender writers and the export entry of the print theme.
#include "gaspipe/GasStueckliste.h"

#include <cwchar>
#include <memory>
#include <utility>
#include <string>
#include <type_traits>
#include <unordered_set>

#include <PipeTab/DimTab.h>
#include <afxwin.h>
#include <afx/ui/driver.h>
#include <corebase/DataTree.h>
#include <corebase/Localizer.h>
#include <corebase/PrintEngine.h>
#include <corebase/WaitMessage.h>
#include <matdb/ArtikelSet.h>
#include <matdb/MatCatalogueScope.h>
#include <matdb/matdb.h>
#include <netcommon/ASDExport.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/EXCELExport.h>
#include <netcommon/GAEBExport.h>
#include <netcommon/GOSTExport.h>
#include <netcommon/Projekt.h>
#include <netcommon/UGSExport.h>
#include <netframework/BillWriters.h>
#include <netframework/ModuleFolders.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/NetPrintDialog.h>
#include <netframework/OpenWrittenFile.h>
#include <netframework/PrintThemes.h>
#include <netframework/TextHelpers.h>

#include "gaspipe/GasEntry.h"
#include "gaspipe/GasTexts.h"
#include "netmodel/GasMaterial.h"
#include "netmodel/vxGasAnlage.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"

namespace {

// Collects the articles of the gas network into a bill of material and passes it on as print tree,
// text file or tender export. CollectGasStueckliste is the common source: it assigns each
// component to one group by means of the visited flags, so print and export start from the same
// lines. FillStuecklisteData turns the groups into nodes for the layout, FillGasExportTree into
// titles and positions for the writers. The theme's entries share one engine and one tree: begin
// lays out the pages, page renders them and end clears the tree.
constexpr const wchar_t* kTextLine = L"_VT";
constexpr const wchar_t* kModuleKey = L"GAS";
constexpr int kMaterialState = 11;

// A line with this unit carries text alone; its quantity and article number have no meaning.
bool IsTextLine(const StLEntry& line) { return line.unit == kTextLine; }

// The bend articles of a section: per bend count the "Boegen" row of the section's DN and angle
// ([0], [1] the DNs, [2] the angle), else a line with the bend's text.
void AddSectionBends(vxGasTeilstrecke& section, StListeClass& list) {
  const int dn = section.getEffectiveDn();
  vxNetBauteilGasExt* ext = nullptr;
  // ext is set inside the condition and the loop stops at the first component with a kept material
  // set. If none has one, the handle below becomes 0.
  for (vxNetBauteil* c : section.getBauteile())
    if (c && (ext = c->getGasExt()) && ext->getKeptMaterialSet()) break;
  const MATHANDLE set = ext ? ext->getKeptMaterialSet() : 0;
  // Stays 0 without a set or without a "Boegen" table. The row search is then skipped and the text
  // line is used.
  MATHANDLE bends = 0;
  if (set) matdbFindNode(set, L"Boegen", bends);
  for (const auto& [count, angle] : {std::pair{section.getBends90(), 90}, std::pair{section.getBends45(), 45}}) {
    if (count <= 0) continue;
    bool found = false;
    MATHANDLE row = 0;
    for (int r = bends ? matdbGetFirstRow(bends, row) : -1; r == MATDB_OK && row && !found;
         r = matdbGetNextRow(bends, row, row)) {
      int32_t a = 0, b = 0, deg = 0;
      // Both ends must have the section's DN: for DN 25 at 90 degrees the row 25, 25, 90 fits,
      // while a reducing bend 25, 20, 90 is passed over.
      if (matdbReadCellInt(a, bends, row, 0, 0) != MATDB_OK || matdbReadCellInt(b, bends, row, 0, 1) != MATDB_OK ||
          matdbReadCellInt(deg, bends, row, 0, 2) != MATDB_OK || a != dn || b != dn || deg != angle)
        continue;
      MatCatalogueScope scope(row);
      CArtikelSet articles;
      // The bend count is the quantity, so three bends give one entry with quantity 3 and not
      // three entries.
      articles.Add(static_cast<float>(count), row, 0);
      CString catalogue;
      matdbGetCatalogName(matdbGetHandleCatalog(row), catalogue);
      // A matching row that yields no lines leaves found false; the search goes on, and in the end
      // the text line keeps the bends in the bill.
      found = AddArtikelSetLines(catalogue, CString(), articles, 1.0, list) > 0;
    }
    if (found) continue;
    CString text;
    // The translated text must keep both "%d" in this order, angle before DN: "Bogen 90° DN 25".
    text.Format(TranslateModuleText(L"Bogen %d° DN %d"), angle, dn);
    list.AddMMDArtikel(static_cast<float>(count), GasPieceUnit(), CString(), CString(), CString(), text, CString(), 0,
                       CString(), 0);
  }
}

// ---- print

void AddLines(CDataTree& group, const StListeClass& list) {
  for (INT_PTR i = 0; i < list.GetSize(); ++i)
    if (list[i]) FillStuecklistePosition(group, *list[i]);
}

// ---- export

// A pipe line's manufacturer text that names a pipe system: its number n, n >= 0 the entry of the
// network's pipe-system list (its first '#' field), -1 and -2 the default rigid and flexible
// tables' makers; a plain name stays.
void ResolvePipeManufacturer(StLEntry& line) {
  const CString text = line.manufacturer;
  const wchar_t* start = text.GetString();
  wchar_t* end = nullptr;
  const long n = std::wcstol(start, &end, 10);
  // wcstol returns 0 both for "0" and for text without a leading number, so the comparison with
  // "0" tells the first list entry from a plain name.
  if (n == 0 && text != L"0") return;  // no number in front: a plain name
  vxGasNetContainer* net = GetGasNetContainer();
  if (!net) return;
  if (n >= 0) {
    // A number beyond the end of the list leaves the manufacturer's text as it was.
    if (n < net->pipeSystems().GetSize()) {
      CString name = net->pipeSystems()[static_cast<INT_PTR>(n)];
      // The list entry is cut at its first '#': "Name#a#b" becomes "Name"; an entry without '#' is
      // taken whole.
      const int hash = name.Find(L'#');
      line.manufacturer = hash >= 0 ? name.Left(hash) : name;
    }
    return;
  }
  // Missing tables, or a number below -2, give no table, and the text stays unchanged.
  DimTabBufferClass* tables = net->getPipeTables();
  DimTabClass* table = !tables   ? nullptr
                       : n == -1 ? tables->GetDefaultStarr()
                       : n == -2 ? tables->GetDefaultFlexibel()
                                 : nullptr;
  if (table) line.manufacturer = table->m_sKatalogDisplay;
}

// line is a copy, so the changes for the export do not reach the collected list. The steps depend
// on their order: the manufacturer is resolved first, then replaced by the catalogue if there is
// one, and finally cleared if the article number cannot be used.
void AddPipePosition(CASCIIExport& tree, StLEntry line, bool asd, bool spreadsheet) {
  if (line.manufacturer.IsEmpty())
    line.articleNumber.Empty();
  else
    ResolvePipeManufacturer(line);
  if (!line.catalog.IsEmpty()) line.manufacturer = line.catalog;
  // A number that is empty or contains '#' is not exported, and the manufacturer goes with it, so
  // that no position names a maker without an article.
  if (line.articleNumber.IsEmpty() || line.articleNumber.Find(L'#') >= 0) {
    line.manufacturer.Empty();
    line.articleNumber.Empty();
  }
  // For ASD, line breaks and colons are replaced before the text reaches the writer: "Rohr\nDN 25"
  // becomes "Rohr|DN 25". For the other formats line feeds stay and just the carriage returns
  // become blanks.
  if (asd) {
    line.shortText.Replace(L'\n', L'|');
    line.shortText.Replace(L'\r', L' ');
    line.shortText.Replace(L':', static_cast<wchar_t>(174));
  } else {
    line.shortText.Replace(L'\r', L' ');
  }
  // The marker unit is blanked for ASD and XLS; the remaining writers receive it as it is.
  if (IsTextLine(line) && (asd || spreadsheet)) line.unit.Empty();
  tree.addPosition(line.quantity, line.unit, line.manufacturer, line.articleNumber, line.shortText, CString(), 0.0f,
                   line.alternative);
}

// For all groups except the pipes, whose manufacturer may be a number and which go through
// AddPipePosition. Each line is copied, because the texts are changed for the export.
void AddPositions(CASCIIExport& tree, const StListeClass& list, bool asd) {
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    if (!list[i]) continue;
    StLEntry line = *list[i];
    PrepareExportPositionTexts(line, asd);
    tree.addPosition(line.quantity, line.unit, line.manufacturer, line.articleNumber, line.shortText, CString(), 0.0f,
                     line.alternative);
  }
}

// ---- the print theme's entries

void BillBegin(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount) {
  PrintStueckliste(pDC, pInfo, GasChosenItems(items), pageCount);
}
void BillPage(CDC* pDC, CPrintInfo*, int firstPage, int lastPage) {
  CPrintEngine* engine = GetStuecklisteEngine();
  engine->SetCurPage(firstPage - 1);
  engine->SetEngineDC(pDC);
  // Despite their names, the two numbers are used as in the other reports' page entry: the page
  // within the theme and the page in the whole print. Their difference is the number of pages in
  // front.
  engine->RenderPage(0, lastPage - firstPage);
}
void BillEnd(CDC*, CPrintInfo*) { GetStuecklisteData().cleanUp(); }
// The address of this function also identifies the theme in RegisterGasStuecklisteTheme, so the
// record must keep pointing to it.
void BillExport(const CString& output, const CString& path, const CStringArray& items, int& pageCounter) {
  RunStuecklisteExport(output, path, GasChosenItems(items), pageCounter);
}

}  // namespace

const CStringArray* GasChosenItems(const CStringArray& items) { return ChosenBillItems(items); }

// A null installation means the whole network, null items mean all components. The order of the
// walks decides the group: a component goes to the first class that fits and is then marked as
// visited.
void CollectGasStueckliste(vxNetAnlage* installation, const CStringArray* items, GasStuecklisteLists& lists) {
  vxGasNetContainer* net = GetGasNetContainer();
  if (!net) return;
  // Null and an empty list differ: null takes every component, an empty list takes none.
  const bool chosenOnly = items != nullptr;
  std::unordered_set<std::wstring> chosenIds;
  if (chosenOnly)
    for (INT_PTR i = 0; i < items->GetSize(); ++i) chosenIds.insert(items->GetAt(i).GetString());
  auto eligible = [&](const vxNetBauteil& c) { return !chosenOnly || chosenIds.count(c.getId().GetString()) > 0; };

  const vxNetBauteilArray& all = installation ? installation->getBauteile() : net->getBauteile();
  for (vxNetBauteil* c : all) {
    if (!c) continue;
    // The flags still carry the marks of an earlier collection; without the reset a second print
    // would miss those components.
    c->setVisited(false);
    // The qualified call runs the base version and bypasses any override in the section's class.
    if (vxNetTeilstrecke* s = c->getOwnerTeilstrecke()) s->vxNetObject::setVisited(false);
  }
  // Books each unvisited component of the class once. The fittings list goes along as a second
  // target, so a component of another group can also contribute lines there.
  auto walk = [&](CRuntimeClass* cls, StListeClass& group) {
    for (vxNetBauteil* c : all) {
      // IsKindOf accepts derived classes as well, and a null class accepts everything.
      if (!c || c->isVisited() || !eligible(*c) || (cls && !c->IsKindOf(cls))) continue;
      c->addMaterialArticles(group, lists.fittings, 1.0);
      c->setVisited(true);
    }
  };
  walk(RUNTIME_CLASS(vxGasVerbraucher), lists.consumers);
  for (CRuntimeClass* cls : {RUNTIME_CLASS(vxGasTAE), RUNTIME_CLASS(vxGasGS), RUNTIME_CLASS(vxGasHahn),
                             RUNTIME_CLASS(vxGasSchieber), RUNTIME_CLASS(vxGasApparat)})
    walk(cls, lists.valves);
  walk(RUNTIME_CLASS(vxGasRohr), lists.pipes);
  for (CRuntimeClass* cls : {RUNTIME_CLASS(vxGasAbzweig), RUNTIME_CLASS(vxGasDoppelabzweig),
                             RUNTIME_CLASS(vxGasRichtungsaenderung), RUNTIME_CLASS(vxGasUebergang)})
    walk(cls, lists.fittings);

  auto installationArticles = [&](vxNetAnlage* a) {
    if (!a) return;
    // The extra articles belong to the installation and not to an element, so they are left out
    // when elements have been chosen.
    if (!chosenOnly)
      if (auto* gas = dynamic_cast<vxGasAnlage*>(a)) gas->addExtraArticles(lists.accessories);
    for (vxNetTeilstrecke* base : a->getTeilstrecken())
      if (auto* s = dynamic_cast<vxGasTeilstrecke*>(base); s && (s->getBends90() != 0 || s->getBends45() != 0))
        AddSectionBends(*s, lists.accessories);
  };
  if (installation)
    installationArticles(installation);
  else
    for (vxNetAnlage* a : net->getAnlagenArray()) installationArticles(a);

  for (CRuntimeClass* cls : {RUNTIME_CLASS(vxGasDruckregler), RUNTIME_CLASS(vxGasHAE), RUNTIME_CLASS(vxGasZaehler)})
    walk(cls, lists.utility);
  // Takes whatever no earlier walk has claimed. It has to stay last, otherwise the components of
  // the utility group would land among the fittings.
  walk(nullptr, lists.fittings);

  // Sorted at the end, since the fittings list can receive lines during any of the walks.
  for (StListeClass* list :
       {&lists.consumers, &lists.valves, &lists.pipes, &lists.fittings, &lists.utility, &lists.accessories})
    list->Sort(CString(), kModuleKey);
}

void FillStuecklistePosition(CDataTree& node, const StLEntry& line) {
  CDataTree* row = node.AddChild(L"ZEILE");
  if (IsTextLine(line)) {
    row->AddValue(L"KURZTEXT", line.shortText.GetString());
    return;
  }
  // Piece articles are printed without decimals, other quantities with one: 3 pieces as "3", a
  // pipe length as "12.5".
  row->AddValue(L"ANZAHL", static_cast<double>(line.quantity), line.IsStueckArtikel() ? L"%.0f" : L"%.1f");
  row->AddValue(L"EINHEIT", line.unit.GetString());
  row->AddValue(L"KURZTEXT", line.shortText.GetString());
  // An article number is shown only next to a known manufacturer, the same rule that
  // AddPipePosition applies.
  row->AddValue(L"ARTNR", line.manufacturer.IsEmpty() ? L"" : line.articleNumber.GetString());
  row->AddValue(L"ALT", line.alternative ? L"A" : L"");
}

// Rebuilds the tree from scratch. Without a network it stays empty, and without an installation
// the head has no ANLAGE line.
void FillStuecklisteData(CDataTree& root, vxNetAnlage* installation, const CStringArray* items) {
  root.cleanUp();
  if (!GetGasNetContainer()) return;
  GasStuecklisteLists lists;
  CollectGasStueckliste(installation, items, lists);
  CDataTree* head = root.AddChild(L"STUECKLISTE");
  if (CADWrapper* cad = CadInterface::Get()) cad->addProgramName(*head, GetModuleTitle());
  if (installation) {
    const CString name = installation->getDisplayName();
    head->AddValue(L"ANLAGE", (name.IsEmpty() ? TranslateModuleText(L"Unbenannte Anlage") : name).GetString());
  }
  // A group without lines gets no heading; the same test stands before each of the groups below.
  if (lists.consumers.GetSize() > 0)
    AddLines(*AddBillGroup(*head, TranslateModuleText(L"Verbraucher")), lists.consumers);
  if (lists.valves.GetSize() > 0) AddLines(*AddBillGroup(*head, TranslateModuleText(L"Armaturen")), lists.valves);
  // Pipes and fittings share one heading, so it is written as soon as either list has lines, with
  // the pipes first.
  if (lists.pipes.GetSize() > 0 || lists.fittings.GetSize() > 0) {
    CDataTree* group = AddBillGroup(*head, TranslateModuleText(L"Rohrleitungen und Zubehör"));
    AddLines(*group, lists.pipes);
    AddLines(*group, lists.fittings);
  }
  if (lists.accessories.GetSize() > 0)
    AddLines(*AddBillGroup(*head, TranslateModuleText(L"Anlagen-Zubehör")), lists.accessories);
  if (lists.utility.GetSize() > 0) AddLines(*AddBillGroup(*head, TranslateModuleText(L"GVU-Bauteile")), lists.utility);
}

void FillGasExportTree(vxNetAnlage* installation, const CString& output, CASCIIExport& tree,
                       const CStringArray* items) {
  GasStuecklisteLists lists;
  CollectGasStueckliste(installation, items, lists);
  // Lot and trade are opened once, before any title; each title is then added ahead of its
  // positions, so the order of the calls forms the outline of the tender.
  tree.addLos(TranslateModuleText(L"Gas"));
  tree.addGewerk(TranslateModuleText(L"Gas"));
  // Compared in capitals, so "xls" and "XLS" select the same treatment.
  CString upper = output;
  upper.MakeUpper();
  const bool asd = upper == L"ASD", spreadsheet = upper == L"XLS";
  if (lists.consumers.GetSize() > 0) {
    tree.addTitel(TranslateModuleText(L"Verbraucher"));
    AddPositions(tree, lists.consumers, asd);
  }
  if (lists.valves.GetSize() > 0) {
    tree.addTitel(TranslateModuleText(L"Armaturen"));
    AddPositions(tree, lists.valves, asd);
  }
  // The fittings have the pipes' title, also when there are no pipes (the print lists them so).
  if (lists.pipes.GetSize() > 0 || lists.fittings.GetSize() > 0) {
    tree.addTitel(TranslateModuleText(L"Rohrleitungen und Zubehör"));
    for (INT_PTR i = 0; i < lists.pipes.GetSize(); ++i)
      if (lists.pipes[i]) AddPipePosition(tree, *lists.pipes[i], asd, spreadsheet);
    AddPositions(tree, lists.fittings, asd);
  }
  if (lists.accessories.GetSize() > 0) {
    tree.addTitel(TranslateModuleText(L"Anlagenzubehör"));
    AddPositions(tree, lists.accessories, asd);
  }
  if (lists.utility.GetSize() > 0) {
    tree.addTitel(TranslateModuleText(L"GVU Einbauteile"));
    AddPositions(tree, lists.utility, asd);
  }
}

CPrintEngine* GetStuecklisteEngine() { return ModuleReportEngine(L"Stueckliste"); }

CDataTree& GetStuecklisteData() { return ModuleReportData(L"Stueckliste"); }

// Lays out the bill for the current installation, or for the whole network if there is none. Null
// for pDC or pInfo selects the text layout and leaves the engine without a device. The pages are
// added to pageCount.
void PrintStueckliste(CDC* pDC, CPrintInfo* pInfo, const CStringArray* items, int& pageCount) {
  CDataTree& root = GetStuecklisteData();
  // Emptied before the layout is checked, so a failed start does not leave the previous bill in
  // the shared tree.
  root.cleanUp();
  CPrintEngine* engine = GetStuecklisteEngine();
  const bool printing = pDC && pInfo;
  // A missing or malformed layout is in the batch log; no pages then.
  if (!engine || !UseModulePrintLayout(engine, printing ? L"Stueckliste.prx" : L"TXT_Stueckliste.prx")) return;
  // The engine may get the address before the tree is filled, because FillStuecklisteData empties
  // and refills the same object.
  engine->SetDataPtr(&root);
  vxGasNetContainer* net = GetGasNetContainer();
  FillStuecklisteData(root, net ? net->getCurrentAnlage() : nullptr, items);
  if (printing) {
    engine->SetEngineDC(pDC);
    engine->SetCurPage(0);
  }
  engine->WriteTempFile(-1);
  pageCount += engine->GetPageCount();
}

// "TXT" is written from the print layout, each other format from the export tree. The text branch
// returns its page count, or 0 if nothing was laid out or written, in which case pageCounter is
// unchanged.
int RunStuecklisteExport(const CString& output, const CString& path, const CStringArray* items, int& pageCounter) {
  if (output == L"TXT") {
    int pages = 0;
    PrintStueckliste(nullptr, nullptr, items, pages);
    // Nothing laid out: no file, so that no empty list is taken for one.
    if (pages <= 0 || !GetStuecklisteEngine()->OutputToTextFile(path, 1)) return 0;
    pageCounter += pages;
    return pages;
  }
  // The switch to open the file is the user's setting, never the drawing's.
  return ExportBillThroughTenderWriter(
      output, path, output == L"XLS" || output == L"ASD" ? 10 : 0,
      [&](CASCIIExport& tree) {
        // The network is fetched when the writer asks for the tree, and the current installation
        // limits the export just as it limits the print.
        vxGasNetContainer* net = GetGasNetContainer();
        FillGasExportTree(net ? net->getCurrentAnlage() : nullptr, output, tree, items);
      },
      pageCounter);
}

CString GetGasBillOutputFormats() {
  CString outputs = GetBillOutputFormats();
  const CString framework = L"XLS|" + TranslateModuleText(L"Excel-Export") + L";";
  // The whole entry with key and semicolon is replaced, so the title alone changes. If the
  // framework's entry reads differently, nothing is found and the list stays as it was.
  outputs.Replace(framework, L"XLS|" + TranslateModuleText(L"Tabellen-Export") + L";");
  return outputs;
}

bool IsGasStuecklisteAvailable() {
  const vxGasNetContainer* c = GetGasNetContainer();
  // Asks for one state more than the calculated reports: at state 10 those are offered, but not
  // yet the bill.
  return c && !c->getAnlagenArray().IsEmpty() && c->getNetState() >= kMaterialState;
}

// Can be called repeatedly. A later call with ticked set switches the tick on, but one without it
// does not take the tick away.
void RegisterGasStuecklisteTheme(bool ticked) {
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  // The main key "Material" alone does not prove that this bill is registered, so the export
  // function is compared too; the displayed name depends on the language.
  for (const auto& r : registry.Records())
    if (r->mainThemeKey == L"Material" && r->exportFn == BillExport) {  // registered already
      if (ticked) r->ticked = 1;
      return;
    }
  registry.AddMainTheme(L"Material");
  PRINTINFO_DATA bill;
  bill.mainThemeKey = L"Material";
  bill.mainThemeTitle = TranslateModuleText(L"Material");
  bill.name = TranslateModuleText(L"Stückliste");
  bill.ticked = ticked ? 1 : 0;
  // Goes with the item list that the begin and export entries receive, by which the bill can be
  // limited to chosen elements.
  bill.worksOnElements = 1;
  bill.outputFormats = GetGasBillOutputFormats();
  bill.begin = BillBegin;
  bill.page = BillPage;
  bill.end = BillEnd;
  bill.exportFn = BillExport;
  bill.test = IsGasStuecklisteAvailable;
  bill.engineFactory = GetStuecklisteEngine;
  registry.AddSubTheme(bill);
}
