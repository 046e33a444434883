// The heating bill of materials: the calculated network's component lines collected into six
// lists, the print's data tree, the tender writers' export tree, the print entry "Stückliste" and
// its exports.
#include "heatnet/HzBillOfMaterials.h"

#include <corebase/DataTree.h>
#include <corebase/PrintEngine.h>
#include <corebase/WaitMessage.h>
#include <netcommon/ASCIIExport.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/BillWriters.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/NetPrintDialog.h>
#include <netframework/OpenWrittenFile.h>
#include <netframework/PrintThemes.h>
#include <netframework/TextHelpers.h>

#include <iterator>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzModule.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

constexpr const wchar_t* kTextLine = L"_VT";
// The manufacturer text of the module's own technical data: no manufacturer.
constexpr const wchar_t* kAnonymousManufacturer = L"heizung";
constexpr int32_t kHotWaterOutlet = 30302;
constexpr int32_t kLinkedOutlet = 30300;
constexpr int kHzBomMaterialState = 3;  // network state once the materials are determined

bool IsTextLine(const StLEntry& line) { return line.unit == kTextLine; }

// The components walked: those of the installation's sections (each once, in section order), else
// every installation's.
std::vector<vxNetBauteil*> BomComponents(CHzRodevuze& net, vxNetAnlage* installation) {
  std::vector<vxNetBauteil*> all;
  std::unordered_set<const vxNetBauteil*> seen;
  auto take = [&](vxNetBauteil* c) {
    if (c && seen.insert(c).second) all.push_back(c);
  };
  auto takeInstallation = [&](vxNetAnlage* a) {
    for (vxNetTeilstrecke* s : a->getTeilstrecken())
      for (vxNetBauteil* c : s->getBauteile()) take(c);
    for (vxNetBauteil* c : a->getBauteile()) take(c);
  };
  if (installation) {
    takeInstallation(installation);
    return all;
  }
  for (vxNetAnlage* a : net.getAnlagen())
    if (a) takeInstallation(a);
  return all;
}

bool IsValveType(int32_t type) { return type >= HZ_ABSPERRARMATUR && type <= HZ_ZWEIWEGEARMATUR; }

// A sub-network outlet linked to an inlet stands for its pipe: it goes with the fittings.
bool IsLinkedOutlet(const vxNetBauteil& c) {
  return c.getTypeCode() == HZ_STRANGAUSGANG && c.getSubType() == kLinkedOutlet && !c.getLinkedHandle().IsEmpty();
}

// ---- print rows

void AddLines(CDataTree& list, const CString& title, const std::vector<const StLEntry*>& lines, int& position) {
  if (lines.empty()) return;
  CDataTree* group = AddBillGroup(list, title);
  for (const StLEntry* line : lines) AddBomLineData(position++, *group, *line);
}

std::vector<const StLEntry*> LinesOf(const StListeClass& list) {
  std::vector<const StLEntry*> lines;
  for (INT_PTR i = 0; i < list.GetSize(); ++i)
    if (list[i]) lines.push_back(list[i]);
  return lines;
}

// ---- export

void AddPositions(CASCIIExport& tree, const CString& title, const StListeClass& list, bool asd, bool pipes,
                  bool spreadsheet) {
  if (list.GetSize() == 0) return;
  tree.addTitel(title);
  for (const StLEntry* original : LinesOf(list)) {
    StLEntry line = *original;
    if (pipes && line.manufacturer.IsEmpty()) line.articleNumber.Empty();
    PrepareExportPositionTexts(line, asd);
    if (pipes) {
      if (line.articleNumber.IsEmpty() || line.articleNumber.Find(L'#') >= 0) {
        line.manufacturer.Empty();
        line.articleNumber.Empty();
      }
      if (IsTextLine(line) && (asd || spreadsheet)) line.unit.Empty();
    }
    tree.addPosition(line.quantity, line.unit, line.manufacturer, line.articleNumber, line.shortText, CString(), 0.0f,
                     line.alternative);
  }
}

void BomBegin(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount) {
  BuildBillOfMaterials(pDC, pInfo, ChosenBillItems(items), pageCount);
}
void BomPage(CDC* pDC, CPrintInfo*, int firstPage, int lastPage) {
  RenderBillOfMaterialsPages(pDC, firstPage, lastPage);
}
void BomEnd(CDC*, CPrintInfo*) { GetBillOfMaterialsData().cleanUp(); }
void BomExport(const CString& output, const CString& path, const CStringArray& items, int& pageCounter) {
  ExportBillOfMaterials(output, path, ChosenBillItems(items), pageCounter);
}

}  // namespace

namespace {

HzBomListsOnce* g_bomListsOnce = nullptr;

void CopyBomLists(const HzBomLists& from, HzBomLists& to) {
  const StListeClass* source[] = {&from.pipes,   &from.fittings,  &from.valves,
                                  &from.heaters, &from.consumers, &from.accessories};
  StListeClass* target[] = {&to.pipes, &to.fittings, &to.valves, &to.heaters, &to.consumers, &to.accessories};
  for (size_t k = 0; k < std::size(source); ++k)
    for (INT_PTR i = 0; i < source[k]->GetSize(); ++i) target[k]->Add(new StLEntry(*source[k]->GetAt(i)));
}

void CollectBomListsNow(vxNetAnlage* installation, const CStringArray* items, HzBomLists& lists);

}  // namespace

HzBomListsOnce::HzBomListsOnce() : m_outer(g_bomListsOnce) { g_bomListsOnce = this; }

HzBomListsOnce::~HzBomListsOnce() { g_bomListsOnce = m_outer; }

void CollectBomLists(vxNetAnlage* installation, const CStringArray* items, HzBomLists& lists) {
  HzBomListsOnce* once = g_bomListsOnce;
  if (!once || installation || items) {
    CollectBomListsNow(installation, items, lists);
    return;
  }
  if (!once->m_made) {
    CollectBomListsNow(nullptr, nullptr, once->m_lists);
    once->m_made = true;
  }
  CopyBomLists(once->m_lists, lists);
}

namespace {

void CollectBomListsNow(vxNetAnlage* installation, const CStringArray* items, HzBomLists& lists) {
  CHzRodevuze* net = GetHzNetwork();
  if (!net) return;
  std::unordered_set<std::wstring> chosenIds;
  if (items)
    for (INT_PTR i = 0; i < items->GetSize(); ++i) chosenIds.insert(items->GetAt(i).GetString());
  auto chosen = [&](const vxNetBauteil& c) { return !items || chosenIds.count(c.getId().GetString()) > 0; };

  const std::vector<vxNetBauteil*> all = BomComponents(*net, installation);
  for (vxNetBauteil* c : all) c->setVisited(false);
  std::unordered_set<const vxNetTeilstrecke*> listed;

  for (vxNetBauteil* c : all) {
    if (c->getTypeCode() != HZ_ROHR || c->isVisited()) continue;
    c->setVisited(true);
    if (chosen(*c)) c->addBillOfMaterials(lists.pipes);
  }
  for (vxNetBauteil* c : all) {
    const int32_t type = c->getTypeCode();
    if ((type != HZ_HEIZKOERPER && type != HZ_ERZEUGER) || c->isVisited() || !chosen(*c)) continue;
    // A radiator with valves of its own: the valves' lines, then its own without them.
    if (auto* radiator = dynamic_cast<HzHeizkoerper*>(c); radiator && radiator->hasValves()) {
      radiator->radiatorLinePass = 0;
      radiator->addBillOfMaterials(lists.valves);
      radiator->radiatorLinePass = 1;
      radiator->addBillOfMaterials(lists.consumers);
      radiator->radiatorLinePass = 0;
    } else {
      c->addBillOfMaterials(lists.consumers);
    }
    c->setVisited(true);
  }
  for (vxNetBauteil* c : all) {
    if ((c->getTypeCode() != HZ_FLATSTATION && c->getSubType() != kHotWaterOutlet) || c->isVisited() || !chosen(*c))
      continue;
    c->addBillOfMaterials(lists.heaters);
    c->setVisited(true);
  }
  for (vxNetBauteil* c : all) {
    if (!IsValveType(c->getTypeCode()) || c->isVisited() || !chosen(*c)) continue;
    c->addBillOfMaterials(lists.valves);
    c->setVisited(true);
  }
  for (vxNetBauteil* c : all) {
    const int32_t type = c->getTypeCode();
    if (c->isVisited() || type == HZ_STRANGEINGANG || !chosen(*c)) continue;
    StListeClass& list = type == HZ_STRANGAUSGANG && !IsLinkedOutlet(*c) ? lists.consumers : lists.fittings;
    if (c->addBillOfMaterials(list)) c->setVisited(true);
  }
  for (vxNetBauteil* c : all) {
    if (c->getTypeCode() != HZ_ROHR) continue;
    vxNetTeilstrecke* section = c->getTeilstrecke();
    if (!section || !listed.insert(section).second) continue;
    if (chosen(*c)) section->addBillOfMaterials(lists.fittings);
  }
  if (!items) {
    if (installation)
      installation->addAdditionalMaterial(lists.accessories);
    else
      net->addMaterialOfAll(lists.accessories);
  }
  const CHzKonfiguration* config = GetHzKonfiguration();
  const CString preferred = config ? config->catalogueName : CString();
  lists.pipes.SortPipes(preferred);
  for (StListeClass* list : {&lists.fittings, &lists.consumers, &lists.valves, &lists.accessories, &lists.heaters})
    list->Sort(preferred, kAnonymousManufacturer);
}

}  // namespace

void FillExportTree(vxNetAnlage* installation, const CString& output, CASCIIExport& tree, const CStringArray* items) {
  HzBomLists lists;
  CollectBomLists(installation, items, lists);
  tree.addLos(TranslateModuleText(L"Heizung"));
  tree.addGewerk(TranslateModuleText(L"Heizung"));
  CString upper = output;
  upper.MakeUpper();
  const bool asd = upper == L"ASD", spreadsheet = upper == L"XLS";
  AddPositions(tree, TranslateModuleText(L"Rohrleitungen und Zubehör"), lists.pipes, asd, true, spreadsheet);
  AddPositions(tree, TranslateModuleText(L"Formteile"), lists.fittings, asd, false, spreadsheet);
  AddPositions(tree, TranslateModuleText(L"Armaturen"), lists.valves, asd, false, spreadsheet);
  AddPositions(tree, TranslateModuleText(L"Trinkwassererwärmer"), lists.heaters, asd, false, spreadsheet);
  AddPositions(tree, TranslateModuleText(L"Verbraucher und Erzeuger"), lists.consumers, asd, false, spreadsheet);
  AddPositions(tree, TranslateModuleText(L"Anlagenzubehör"), lists.accessories, asd, false, spreadsheet);
}

void AddBomLineData(int position, CDataTree& node, const StLEntry& line) {
  CDataTree* row = node.AddChild(L"ZEILE");
  if (IsTextLine(line)) {
    row->AddValue(L"KURZTEXT", line.shortText.GetString());
    return;
  }
  row->AddValue(L"POS", position);
  if (line.quantity != 0.0f)
    // Lengths to the centimetre, as the listing gives them.
    row->AddValue(L"ANZAHL", static_cast<double>(line.quantity), line.IsStueckArtikel() ? L"%.0f" : L"%.2f");
  row->AddValue(L"EINHEIT", line.unit.GetString());
  const CString text =
      line.shortText.IsEmpty() ? TranslateModuleText(L"@Stücklistenausgabe@Kein Kurztext verfügbar") : line.shortText;
  row->AddValue(L"KURZTEXT", text.GetString());
  row->AddValue(L"ARTNR", line.manufacturer.IsEmpty() ? L"" : line.articleNumber.GetString());
  if (line.alternative) row->AddValue(L"ALT", L"A");
}

void AddBomReportData(vxNetAnlage* installation, CDataTree& root, const CStringArray* items) {
  root.cleanUp();
  if (!GetHzNetwork()) return;
  HzBomLists lists;
  CollectBomLists(installation, items, lists);
  CDataTree* list = root.AddChild(L"STUECKLISTE");
  if (CADWrapper* cad = CadInterface::Get()) cad->addProgramName(*list, GetModuleTitle());
  if (installation) {
    const CString name = installation->getDisplayName();
    list->AddValue(L"ANLAGE", (name.IsEmpty() ? TranslateModuleText(L"Unbenannte Anlage") : name).GetString());
  }
  int position = 1;
  std::vector<const StLEntry*> pipeLines, accessories;
  // Pipe lines carry their DN; their accessories (couplings, further set articles) none.
  for (const StLEntry* line : LinesOf(lists.pipes))
    (line->dimensionValue >= 1 ? pipeLines : accessories).push_back(line);
  if (!pipeLines.empty()) {
    CDataTree* group = AddBillGroup(*list, TranslateModuleText(L"Rohrleitungen"));
    CString heading;
    for (size_t i = 0; i < pipeLines.size(); ++i) {
      const StLEntry& line = *pipeLines[i];
      if (line.heading != heading)
        heading = line.heading;
      else
        heading.Empty();
      // A heading of blanks names no group.
      CString shown = heading;
      if (!shown.Trim().IsEmpty()) {
        if (i > 0) group->AddChild(L"ZEILE")->AddValue(L"KURZTEXT", L" ");
        StLEntry title;
        title.unit = kTextLine;
        title.shortText = heading;
        AddBomLineData(position++, *group, title);
      }
      AddBomLineData(position++, *group, line);
    }
  }
  AddLines(*list, TranslateModuleText(L"Rohrleitungszubehör"), accessories, position);
  AddLines(*list, TranslateModuleText(L"Formteile"), LinesOf(lists.fittings), position);
  AddLines(*list, TranslateModuleText(L"Armaturen"), LinesOf(lists.valves), position);
  AddLines(*list, TranslateModuleText(L"Trinkwassererwärmer"), LinesOf(lists.heaters), position);
  AddLines(*list, TranslateModuleText(L"Verbraucher und Erzeuger"), LinesOf(lists.consumers), position);
  AddLines(*list, TranslateModuleText(L"Anlagenzubehör"), LinesOf(lists.accessories), position);
}

CPrintEngine* GetBillOfMaterialsEngine() { return ModuleReportEngine(L"Stueckliste"); }

CDataTree& GetBillOfMaterialsData() { return ModuleReportData(L"Stueckliste"); }

void BuildBillOfMaterials(CDC* pDC, CPrintInfo* pInfo, const CStringArray* items, int& pageCount) {
  CDataTree& root = GetBillOfMaterialsData();
  root.cleanUp();
  CPrintEngine* engine = GetBillOfMaterialsEngine();
  const bool printing = pDC && pInfo;
  // A missing or malformed layout is in the batch log; no pages then.
  if (!engine || !UseModulePrintLayout(engine, printing ? L"Stueckliste.prx" : L"TXT_Stueckliste.prx")) return;
  engine->SetDataPtr(&root);
  CHzRodevuze* net = GetHzNetwork();
  AddBomReportData(net ? net->getCurrentAnlage() : nullptr, root, items);
  if (printing) {
    engine->SetEngineDC(pDC);
    engine->SetCurPage(static_cast<int>(pInfo->GetFromPage()));
  }
  engine->WriteTempFile(-1);
  pageCount += engine->GetPageCount();
}

void RenderBillOfMaterialsPages(CDC* pDC, int firstPage, int lastPage) {
  CPrintEngine* engine = GetBillOfMaterialsEngine();
  engine->SetCurPage(firstPage - 1);
  engine->SetEngineDC(pDC);
  engine->RenderPage(0, lastPage - firstPage);
}

int ExportBillOfMaterials(const CString& output, const CString& path, const CStringArray* items, int& pageCounter) {
  if (output == L"TXT") {
    int pages = 0;
    BuildBillOfMaterials(nullptr, nullptr, items, pages);
    // Nothing laid out: no file, so that no empty list is taken for one.
    if (pages <= 0 || !GetBillOfMaterialsEngine()->OutputToTextFile(path, 1)) return 0;
    pageCounter += pages;
    return pages;
  }
  return ExportBillThroughTenderWriter(
      output, path, 10,
      [&](CASCIIExport& tree) {
        CHzRodevuze* net = GetHzNetwork();
        FillExportTree(net ? net->getCurrentAnlage() : nullptr, output, tree, items);
      },
      pageCounter);
}

bool CanPrintBillOfMaterials() {
  const CHzRodevuze* net = GetHzNetwork();
  const CHzKonfiguration* c = GetHzKonfiguration();
  return net && !net->getAnlagen().IsEmpty() && c && c->netState >= kHzBomMaterialState;
}

void RegisterHzBillOfMaterials() {
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  registry.AddMainTheme(L"Material");
  PRINTINFO_DATA record;
  record.mainThemeKey = L"Material";
  record.mainThemeTitle = TranslateModuleText(L"Material");
  record.name = TranslateModuleText(L"Stückliste");
  record.ticked = 1;
  record.outputFormats = GetBillOutputFormats();
  record.begin = BomBegin;
  record.page = BomPage;
  record.end = BomEnd;
  record.exportFn = BomExport;
  record.test = CanPrintBillOfMaterials;
  record.engineFactory = GetBillOfMaterialsEngine;
  registry.AddSubTheme(record);
}
