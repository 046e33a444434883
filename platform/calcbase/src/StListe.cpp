// The titled lists of the bills of material and the bill tree they make.
#include <cmath>

#include "calcbase/ModuleTree.h"
#include "calcbase/calcbase.h"
#include "matdb/ArtikelSet.h"
#include "matdb/matdb.h"

namespace {

// The lists in the order they were begun; all CStListeManager functions here work on this one
// store, so lines stay until ClearLists.
std::vector<CStListeManager::Titel>& lists() {
  static std::vector<CStListeManager::Titel> all;
  return all;
}

CStListeManager::Titel& current() {
  // A line added before any BeginLosGewTitel lands in an untitled list made here, since back() on
  // an empty vector is undefined.
  if (lists().empty()) lists().emplace_back();
  return lists().back();
}

CString str(const wchar_t* s) { return s ? CString(s) : CString(); }

// The article's number, unit and texts from the material database.
void fillFromArticle(CStListeManager::Line& line) {
  // Lines without a handle keep just what the caller gave. For the others only empty fields are
  // filled, so given texts win over the database.
  if (!line.handle) return;
  CString text;
  if (line.artikel.IsEmpty()) line.artikel = htArticleNumber(line.handle);
  if (line.kurztext.IsEmpty() && matdbGetArticleText(line.handle, text) == MATDB_OK) line.kurztext = text;
  if (line.langtext.IsEmpty() && matdbGetArticleLongText(line.handle, text) == MATDB_OK) line.langtext = text;
  if (line.einheit.IsEmpty()) line.einheit = L"Stck";
}

}  // namespace

CString htArticleNumber(std::uint32_t handle) {
  CString number;
  MATHANDLE table = 0;
  if (!handle) return number;
  // The number in the "Artikel" table comes first; if the table, the cell or its text is missing,
  // the key text of the handle is used. A zero handle or a failure of both gives an empty string.
  if (matdbFindNode(0, L"Artikel", table) == MATDB_OK && matdbReadCellText(number, table, handle, 0, 0) == MATDB_OK &&
      !number.IsEmpty())
    return number;
  number.Empty();
  if (matdbGetKeyText(handle, number) != MATDB_OK) number.Empty();
  return number;
}

void CStListeManager::BeginLosGewTitel(const wchar_t* los, const wchar_t* gewerk, const wchar_t* titel, int, bool) {
  // Each call opens a new list, even when the titles repeat, and later Add calls go to it. The
  // last two parameters have no effect.
  Titel t;
  t.los = str(los);
  t.gewerk = str(gewerk);
  t.titel = str(titel);
  lists().push_back(std::move(t));
}

void CStListeManager::AddByStr(double menge, const wchar_t* einheit, const wchar_t* text, const wchar_t* artikel,
                               const wchar_t* artikel2, const wchar_t* kurztext, unsigned flags,
                               const wchar_t* langtext) {
  Line l;
  l.menge = menge;
  l.einheit = str(einheit);
  // The second article number counts only when the first is null or empty; the short text falls
  // back to text in the same way.
  l.artikel = str(artikel).IsEmpty() ? str(artikel2) : str(artikel);
  l.kurztext = str(kurztext).IsEmpty() ? str(text) : str(kurztext);
  l.langtext = str(langtext);
  l.flags = flags;
  current().lines.push_back(std::move(l));
}

// Takes the article before the text, the reverse of AddByStr; both are wide strings, so the
// compiler won't notice a swap.
void CStListeManager::AddByStrOld(double menge, const wchar_t* einheit, const wchar_t* artikel, const wchar_t* text,
                                  unsigned flags) {
  Line l;
  l.menge = menge;
  l.einheit = str(einheit);
  l.artikel = str(artikel);
  l.kurztext = str(text);
  l.flags = flags;
  current().lines.push_back(std::move(l));
}

void CStListeManager::AddByHdl(double menge, const wchar_t* text, std::uint32_t handle, void*, unsigned flags) {
  Line l;
  l.menge = menge;
  l.kurztext = str(text);
  // Number, unit and long text stay empty here; WriteBill looks them up through the handle.
  l.handle = handle;
  l.flags = flags;
  current().lines.push_back(std::move(l));
}

void CStListeManager::AddBySet(const CArtikelSet& set, double factor, unsigned flags) {
  POSITION pos = set.GetHeadPosition();
  while (pos) {
    // GetNext also moves pos on, so it must run once per round, before any item is skipped.
    const CArtikelSetItem* item = set.GetNext(pos);
    if (!item || !item->m_hArtikel) continue;
    // The empty text lets the database supply the short text. Of the item's flags only the lowest
    // bit is passed on: flags 4 with item flags 3 give 5. A quantity of 2.5 with factor 4 gives
    // 10.
    AddByHdl(static_cast<double>(item->m_fMenge) * factor, L"", item->m_hArtikel, nullptr,
             flags | (static_cast<unsigned>(item->m_nFlags) & 0x1u));
  }
}

const std::vector<CStListeManager::Titel>& CStListeManager::Titles() { return lists(); }

void CStListeManager::ClearLists() { lists().clear(); }

CNode* CStListeManager::WriteBill(const wchar_t* projectName) {
  // The tree is made with new and handed to the caller, who owns it; the lists stay as they are.
  auto* tree = new CNode(L"Stueckliste");
  CNode* project = tree->AddChild(L"Projekt");
  project->AddLeaf(L"Name", str(projectName));
  CString gewerk;
  // The bill's head shows the first trade that isn't empty, whichever list it comes from.
  for (const Titel& t : lists())
    if (!t.gewerk.IsEmpty()) {
      gewerk = t.gewerk;
      break;
    }
  project->AddLeaf(L"Gewerk", gewerk);
  int titleNo = 0;
  for (const Titel& t : lists()) {
    // Lists without lines count too, so a title's number follows its place among all lists.
    ++titleNo;
    int lineNo = 0;
    // A copy, so the texts looked up for the bill don't get into the stored list.
    for (Line line : t.lines) {
      // Skipped before lineNo is raised, so an infinite or NaN quantity leaves no gap in the
      // numbering.
      if (!std::isfinite(line.menge)) continue;
      fillFromArticle(line);
      CString nr, menge;
      // The third line written from the second list gets "02.003".
      nr.Format(L"%02d.%03d", titleNo, ++lineNo);
      menge.Format(L"%.3f", line.menge);
      CNode* pos = tree->AddChild(L"Position");
      pos->AddLeaf(L"Nr", nr);
      pos->AddLeaf(L"Titel", t.titel.IsEmpty() ? t.gewerk : t.titel);
      pos->AddLeaf(L"Menge", menge);
      pos->AddLeaf(L"Einheit", line.einheit);
      pos->AddLeaf(L"Kurztext", line.kurztext);
      pos->AddLeaf(L"Langtext", line.langtext);
      pos->AddLeaf(L"Artikel", line.artikel);
    }
  }
  return tree;
}

namespace {
std::vector<CHtPrintGroup>& printGroups() {
  static std::vector<CHtPrintGroup> all;
  return all;
}
}  // namespace

void registerPrintGroup(const CHtPrintGroup& group) {
  // The title is the key: a group registered again replaces the old one at the same position.
  for (CHtPrintGroup& g : printGroups())
    if (g.title == group.title) {
      g = group;
      return;
    }
  printGroups().push_back(group);
}

const std::vector<CHtPrintGroup>& htPrintGroups() { return printGroups(); }

void htClearPrintGroups() { printGroups().clear(); }

namespace {
std::vector<CHtConfigPageClass>& configPages() {
  static std::vector<CHtConfigPageClass> all;
  return all;
}
}  // namespace

void htRegisterConfigPage(CRuntimeClass* pageClass, int flags) {
  if (!pageClass) return;
  // Each page class stands in the list once; registering it again only changes its flags.
  for (CHtConfigPageClass& c : configPages())
    if (c.pageClass == pageClass) {
      c.flags = flags;
      return;
    }
  configPages().push_back({pageClass, flags});
}

const std::vector<CHtConfigPageClass>& htConfigPages() { return configPages(); }

void htSetConfigPages(const std::vector<CHtConfigPageClass>& pages) { configPages() = pages; }

bool isPrintSelected(const CProElement* element) {
  const CProModuleState* s = element ? element->moduleStateIfAny() : nullptr;
  // An element without module state counts as selected, a null element does not.
  return element && (!s || !(s->flags & kHtNotPrinted));
}

void htSetPrintSelected(CProElement* element, bool selected) {
  if (!element) return;
  unsigned& flags = element->moduleState().flags;
  // Only the kHtNotPrinted bit changes; the other flags of the element are kept.
  flags = selected ? flags & ~kHtNotPrinted : flags | kHtNotPrinted;
}
