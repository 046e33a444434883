// Article texts, bar lengths and article-set lines of the bills of material.
#include "netframework/BomArticles.h"

#include <PipeTab/DimTab.h>
#include <corebase/CheckedNumber.h>
#include <corebase/Logger.h>
#include <corebase/Translation.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/StListe.h>
#include <vdiparts/Armatur.h>

#include <cmath>
#include <cwchar>
#include <deque>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "netframework/BomCatalogue.h"
#include "netframework/MatHelpers.h"
#include "netframework/ModuleTranslate.h"
#include "netframework/NetModule.h"
#include "netframework/RodeVuzeSystem.h"

namespace {

// A bit of an item's m_nFlags: AddArtikelSetToStueckliste makes no line for an item that carries
// it.
constexpr int32_t kNotInBill = 0x1000;

// Selects a catalogue for its lifetime and the previous one again afterwards.
class CatalogueSelection {
 public:
  // The previous catalogue is noted in the initializer, before the new one is activated. A null
  // catalogue leaves the selection as it is.
  explicit CatalogueSelection(MATCATALOG catalogue) : m_previous(matdbGetCurrentCatalog()) {
    if (catalogue) matdbActivateCatalog(catalogue);
  }
  // If no catalogue was selected before, there is nothing to go back to and the activated one
  // stays.
  ~CatalogueSelection() {
    if (m_previous) matdbActivateCatalog(m_previous);
  }
  // A copy would restore the selection a second time, at the end of its own lifetime.
  CatalogueSelection(const CatalogueSelection&) = delete;
  CatalogueSelection& operator=(const CatalogueSelection&) = delete;

 private:
  MATCATALOG m_previous;
};

// What a BomReadScope keeps: tables by catalogue, name and print language (empty for a table
// without languages), article texts by article and print language.
struct BomReads {
  // Number of scopes open now, nested ones included; the stores below are used only while it is
  // above 0.
  int depth = 0;
  std::uint64_t life = 0;  // the outermost scope's number, counted up at each start
  // A handle of 0 is kept too, so a table that is missing is searched for once per scope.
  std::map<std::tuple<MATCATALOG, std::wstring, std::wstring>, MATHANDLE> tables;
  std::map<std::pair<MATHANDLE, std::wstring>, ArticleTexts> articles;
  // Bar lengths found, by pipe entry's article and catalogue; NaN where there is none (a refusal
  // of the text is read and logged again).
  std::map<std::pair<MATHANDLE, MATCATALOG>, double> barLengths;
  // Texts of table names by the catalogue selected, data set, name and print language.
  std::map<std::tuple<MATCATALOG, std::wstring, std::wstring, std::wstring>, CString> tableTexts;
  // The last of them asked (a run of pipes of one table asks for it again and again).
  struct LastTableText {
    bool known = false;
    MATCATALOG catalogue = 0;
    CString dataSet, name, language, text;
  } lastTableText;
  // Translated constant texts (a few): the text, its translation.
  std::deque<std::pair<std::wstring, CString>> translations;  // a deque keeps the answers in place
};
// One store for the whole program, built at the first call; nested scopes in different functions
// share it.
BomReads& Reads() {
  static BomReads reads;
  return reads;
}

std::wstring PrintLanguage() { return CTranslationManager::GetInstance().GetActualPrintLanguage().str(); }

// Looks up "catalogue.name" and, if asked, the child node named after the print language. Without
// a print language or such a child the table itself is the answer, so a result does not prove that
// the texts are translated.
MATHANDLE ReadCatalogueTable(MATCATALOG catalogue, const CString& name, bool language) {
  CString catalogueName;
  if (!catalogue || matdbGetCatalogName(catalogue, catalogueName) != MATDB_OK) return 0;
  MATHANDLE table = 0;
  if (matdbFindNode(0, catalogueName + L"." + name, table) != MATDB_OK) return 0;
  if (language) {
    const CString print = CTranslationManager::GetInstance().GetActualPrintLanguage();
    MATHANDLE sub = 0;
    if (!print.IsEmpty() && matdbFindNode(table, print, sub) == MATDB_OK) return sub;
  }
  return table;
}

ArticleTexts ReadArticleTexts(MATHANDLE article);

}  // namespace

// Only the outermost scope starts a new life; a nested one raises the depth and goes on with what
// is already kept.
BomReadScope::BomReadScope() {
  BomReads& reads = Reads();
  if (reads.depth++ == 0) ++reads.life;
}

// Gives 0 outside any scope and at least 1 inside. A caller that keeps data of its own can store
// this number and discard the data once it differs.
std::uint64_t BomReadScopeLife() {
  const BomReads& reads = Reads();
  return reads.depth > 0 ? reads.life : 0;
}

// Closing a nested scope keeps everything. The outermost one drops all stores, so the next scope
// reads the database afresh, and references from ScopedTranslation end here.
BomReadScope::~BomReadScope() {
  BomReads& reads = Reads();
  if (--reads.depth > 0) return;
  reads.tables.clear();
  reads.articles.clear();
  reads.barLengths.clear();
  reads.tableTexts.clear();
  reads.lastTableText = BomReads::LastTableText();
  reads.translations.clear();
}

// Inside a scope the reference lasts until the outermost scope closes. Outside, it points to a
// single buffer per thread that the next such call overwrites, so copy it before asking for a
// second text. The text alone is the key: `translate` is not called again for a text already kept.
const CString& ScopedTranslation(const wchar_t* text, CString (*translate)(const wchar_t*)) {
  BomReads& reads = Reads();
  if (reads.depth == 0) {
    thread_local CString unkept;
    unkept = translate(text);
    return unkept;
  }
  for (const auto& [source, translation] : reads.translations)
    if (source == text) return translation;
  return reads.translations.emplace_back(text, translate(text)).second;
}

// The print language is part of the key only for tables asked for by language, so a change of it
// within a scope finds no stale table.
MATHANDLE CatalogueTable(MATCATALOG catalogue, const CString& name, bool language) {
  BomReads& reads = Reads();
  if (reads.depth == 0) return ReadCatalogueTable(catalogue, name, language);
  auto key = std::make_tuple(catalogue, name.str(), language ? PrintLanguage() : std::wstring());
  if (const auto known = reads.tables.find(key); known != reads.tables.end()) return known->second;
  const MATHANDLE table = ReadCatalogueTable(catalogue, name, language);
  reads.tables.emplace(std::move(key), table);
  return table;
}

// Returns a copy, so the result outlives the scope. A null article is never kept; it gives empty
// texts.
ArticleTexts ReadArticle(MATHANDLE article) {
  BomReads& reads = Reads();
  if (reads.depth == 0 || !article) return ReadArticleTexts(article);
  auto key = std::make_pair(article, PrintLanguage());
  if (const auto known = reads.articles.find(key); known != reads.articles.end()) return known->second;
  return reads.articles.emplace(std::move(key), ReadArticleTexts(article)).first->second;
}

namespace {

// The text table sits beside the data set: for "A.B" and language "de" the path is "A.Texte.de".
// The name itself is resolved as a key to find the row. Any miss along the way gives an empty
// text.
CString ReadTableNameTextOf(const CString& dataSet, const CString& name, const CString& language) {
  const int dot = dataSet.Find(L'.');
  const CString path = (dot >= 0 ? dataSet.Left(dot) : dataSet) + L".Texte." + language;
  MATHANDLE texts = 0;
  const MATHANDLE row = matdbGetKeyHandle(name);
  CString text;
  if (!dataSet.IsEmpty() && row && matdbFindNode(0, path, texts) == MATDB_OK &&
      matdbReadCellText(text, texts, row, 0, 0) == MATDB_OK)
    return text;
  return CString();
}

}  // namespace

CString ReadTableNameText(const CString& dataSet, const CString& name) {
  BomReads& reads = Reads();
  if (reads.depth == 0)
    return ReadTableNameTextOf(dataSet, name, CTranslationManager::GetInstance().GetActualPrintLanguage());
  // The selected catalogue belongs to the key because the name is resolved as a bare key, without
  // a catalogue of its own.
  const MATCATALOG catalogue = matdbGetCurrentCatalog();
  const CString language = CTranslationManager::GetInstance().GetActualPrintLanguage();
  BomReads::LastTableText& last = reads.lastTableText;
  // Compared before the key is built, which spares a run of equal questions four strings and the
  // map search.
  if (last.known && last.catalogue == catalogue && last.language == language && last.dataSet == dataSet &&
      last.name == name)
    return last.text;
  auto key = std::make_tuple(catalogue, dataSet.str(), name.str(), language.str());
  auto known = reads.tableTexts.find(key);
  if (known == reads.tableTexts.end())
    known = reads.tableTexts.emplace(std::move(key), ReadTableNameTextOf(dataSet, name, CString(language.GetString())))
                .first;
  last = {true, catalogue, dataSet, name, language, known->second};
  return known->second;
}

// The format must take a string, an int and a string in this order: "%s%d-%s" with "R", 20 and "7"
// gives "R20-7".
CString BillArticleNumber(const wchar_t* format, const CString& prefix, int dn, const CString& number) {
  CString text;
  text.Format(format, prefix.GetString(), dn, number.GetString());
  return text;
}

namespace {

ArticleTexts ReadArticleTexts(MATHANDLE article) {
  ArticleTexts a;
  if (!article) return a;
  const MATCATALOG catalogue = matdbGetHandleCatalog(article);
  if (catalogue) {
    matdbGetDisplayName(catalogue, a.manufacturer);
    matdbGetCatalogName(catalogue, a.code);
  }
  // The article table holds number and short text; "KurzText" (by print language) wins for the text.
  const MATHANDLE articles = CatalogueTable(catalogue, L"Artikel", false);
  // Read before the number, because the key stands in for it when the article table is missing or
  // has no number for the article.
  matdbGetKeyText(article, a.key);
  if (!articles || matdbReadCellText(a.number, articles, article, 0, 0) != MATDB_OK || a.number.IsEmpty())
    a.number = a.key;
  // The choice depends on whether the KurzText table exists, not on whether it has a text for this
  // article.
  if (const MATHANDLE table = CatalogueTable(catalogue, L"KurzText", true))
    matdbReadCellText(a.shortText, table, article, 0, 0);
  else if (articles)
    matdbReadCellText(a.shortText, articles, article, 0, 1);
  if (const MATHANDLE table = CatalogueTable(catalogue, L"ArtikelInfo1", false)) {
    a.unit = GetMatStringTableText(table, article, CString());
    matdbReadCellText(a.unitValue, table, article, 0, 0);
  }
  if (const MATHANDLE table = CatalogueTable(catalogue, L"ArtikelInfo2", false))
    a.prefix = GetMatStringTableText(table, article, CString());
  return a;
}

}  // namespace

// Walks the whole table, as a pipe may own several rows, and returns its rows in table order.
// Column 0 holds the pipe, column 1 the article that goes with it, column 2 the factor.
std::vector<RohrMaterialSetRow> ReadRohrMaterialSet(MATHANDLE sets, MATHANDLE pipeArticle) {
  std::vector<RohrMaterialSetRow> rows;
  if (!sets || !pipeArticle) return rows;
  MATHANDLE row = 0;
  for (int r = matdbGetFirstRow(sets, row); r == MATDB_OK; r = matdbGetNextRow(sets, row, row)) {
    MATHANDLE owner = 0, article = 0;
    float factor = 1.0f;
    if (matdbReadCellHandle(owner, sets, row, 0, 0) != MATDB_OK || owner != pipeArticle) continue;
    if (matdbReadCellHandle(article, sets, row, 0, 1) != MATDB_OK || !article) continue;
    // An unreadable or non-finite factor counts as 1, so the article stays in the result; zero and
    // negative factors are passed on.
    if (matdbReadCellFloat(factor, sets, row, 0, 2) != MATDB_OK || !std::isfinite(factor)) factor = 1.0f;
    rows.push_back({article, factor});
  }
  return rows;
}

// Sets barLength only when it returns true; otherwise the caller's value stays. The system's
// catalogue goes before that of the entry's own row.
bool ReadRohrStangenlaenge(const SDim& entry, const CRodeVuzeSystem* system, double& barLength) {
  if (!entry.hRow) return false;
  MATCATALOG catalogue = system && system->GetSystem() ? matdbGetHandleCatalog(system->GetSystem()) : 0;
  if (!catalogue) catalogue = matdbGetHandleCatalog(entry.hRow);
  BomReads& reads = Reads();
  const auto known = std::make_pair(entry.hRow, catalogue);
  if (reads.depth > 0) {
    if (const auto found = reads.barLengths.find(known); found != reads.barLengths.end()) {
      // NaN means an earlier call in this scope found no length, so the tables are not read again.
      if (std::isnan(found->second)) return false;
      barLength = found->second;
      return true;
    }
  }
  // For the misses worth remembering. A refused text returns without it, as nothing may be kept
  // there.
  const auto none = [&] {
    if (reads.depth > 0) reads.barLengths.emplace(known, std::nan(""));
    return false;
  };
  // The row may come from another catalogue than the system's, so its handle is turned into key
  // text and resolved again in the catalogue chosen above.
  CString key;
  if (matdbGetKeyText(entry.hRow, key) != MATDB_OK || key.IsEmpty()) return none();
  const MATHANDLE table = CatalogueTable(catalogue, L"Rohr", false);
  if (!table) return none();
  // Must come before the key is resolved; the destructor restores the earlier selection on every
  // return below.
  CatalogueSelection selected(catalogue);
  const MATHANDLE article = matdbGetKeyHandle(key);
  if (!article) return none();
  double value = 0.0;
  // A numeric cell is taken directly. Otherwise the cell is read as text, with a decimal comma
  // allowed: "6,5" becomes "6.5" and then 6.5.
  if (matdbReadCellDouble(value, table, article, 0, 0) != MATDB_OK) {
    CString text;
    if (matdbReadCellText(text, table, article, 0, 0) != MATDB_OK) return none();
    text.Replace(L',', L'.');
    text.Trim();
    if (text.IsEmpty()) return none();
    std::wstring why;
    if (!vxNumber::Parse(text.GetString(), value, vxNumber::Rule::Positive(), &why)) {
      CLogger::Log(
          vxNumber::Refusal(L"Rohr " + std::wstring(key.GetString()), L"Stangenlänge", text.GetString(), why).c_str());
      return false;
    }
  }
  // Needed for the numeric cell, which has passed no check so far; the text path was already held
  // to positive values.
  if (!std::isfinite(value) || value <= 0.0) return none();
  barLength = value;
  if (reads.depth > 0) reads.barLengths.emplace(known, value);
  return true;
}

// Adds a line for each billable item of the expanded set, its quantity multiplied by `factor`, and
// returns how many were added. That number can differ from the count of items in `source`.
int AddArtikelSetToStueckliste(const CString& catalogueKey, const CString& catalogueName, const CArtikelSet& source,
                               StListeClass& list, double factor) {
  if (source.IsEmpty()) return 0;
  const BomCatalogue catalogue = OpenBomCatalogue(catalogueKey, catalogueName);
  // Works on a copy, because expanding the groups changes the set and the caller's must stay as it
  // is.
  CArtikelSet set(source);
  MATHANDLE groups = set.m_hGruppenTabelle;
  if (!groups) {
    // The set names no group table, so one is looked up by trade and first article. There is a
    // first item, as an empty set has already returned.
    POSITION first = set.GetHeadPosition();
    const CArtikelSetItem* item = set.GetNext(first);
    groups = GetArtikelSetGruppenTable(GetModuleArticleSetTrade(), item ? item->m_hArtikel : 0);
  }
  // Has to run before the loop, so that the lines are made from the expanded articles and not from
  // the groups.
  if (groups) matdbExpandArticleGroups(set, groups);
  const CString pieces = ModuleTranslate(L"@St\u00fcckliste_Menge@Stck");
  int lines = 0;
  POSITION pos = set.GetHeadPosition();
  while (pos) {
    const CArtikelSetItem* item = set.GetNext(pos);
    if (!item || !item->m_hArtikel || (item->m_nFlags & kNotInBill)) continue;
    CString keyText, text;
    if (matdbGetKeyText(item->m_hArtikel, keyText) != MATDB_OK) continue;
    // A missing text does not cost the line: it gets a placeholder, whereas an article without a
    // key is skipped.
    if (matdbGetArticleText(item->m_hArtikel, text) != MATDB_OK || text.IsEmpty())
      text = ModuleTranslate(L"@St\u00fccklistenausgabe@Kein Kurztext verf\u00fcgbar");
    const CString unit = GetMatStringTableText(catalogue.info1, item->m_hArtikel, pieces);
    // The bill number is the prefix from the catalogue followed by the key: "AB" and "123" give
    // "AB123". Without a prefix it is the key alone.
    const CString number = GetMatStringTableText(catalogue.info2, item->m_hArtikel, CString()) + keyText;
    list.AddMMDArtikel(static_cast<float>(item->m_fMenge * factor), unit, catalogue.manufacturer, catalogueName,
                       keyText, text, CString(), 0, number, item->m_nFlags & 1);
    ++lines;
  }
  return lines;
}

// The result tells whether the valve has accessories at all, not whether a line was added: if
// their nArt is neither 0 nor 1, it is true with no lines.
bool AddVdiAccessoriesToBom(float quantity, const vxVDIArmaturen::vxArmatur& valve, StListeClass& list) {
  constexpr float kOhneMenge = 0.00001f;  // a line without real quantity
  const CString key = valve.getVxCatID();
  for (int i = 0; i < valve.getZubehoerCount(); ++i) {
    const vxVDIArmaturen::vxArmaturZubehoer& z = valve.getZubehoerAt(i);
    if (z.nArt != 0 && z.nArt != 1) continue;
    // Set anew for each accessory from the valve's own data, so that nothing the lookup fills in
    // carries over to the next one.
    CString catalogue = key, manufacturer = valve.getManufacturer(), text = z.sText;
    CString unit = ModuleTranslate(L"@St\u00fcckliste_Menge@Stck");
    LookupArtikelInfo(key, catalogue, manufacturer, z.sArtikelNr, text, unit);
    // With nArt 0 the quantity grows with the valves: 2 per valve and 3 valves give 6. With nArt 1
    // it is the tiny constant, however many valves there are.
    list.AddMMDArtikel(z.nArt == 0 ? z.fMenge * quantity : kOhneMenge, unit, manufacturer, catalogue, z.sArtikelNr,
                       text, CString(), 0, z.sArtikelNr, z.nFlag);
  }
  return valve.getZubehoerCount() > 0;
}
