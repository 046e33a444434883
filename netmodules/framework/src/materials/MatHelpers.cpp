// Catalogue availability, handle texts, string-table texts, article-set
// groups and article pre-texts of the material database. Names from data are
// only looked up, never taken as paths.
#include "netframework/MatHelpers.h"

#include <corebase/Translation.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>

#include "netframework/CatalogList.h"
#include "netframework/NetModule.h"
#include "netframework/NetModuleAccess.h"
#include "netframework/TextHelpers.h"

namespace {

// A name that could step out of its place in a node path.
bool HasPathCharacters(const CString& name) { return name.FindOneOf(L"\\/.:") >= 0; }

// The node "<path>" of the catalogue that holds the handle; 0 when missing.
MATHANDLE FindInCatalogOf(MATHANDLE handle, const CString& path) {
  // The handle only tells which catalogue to search; its name is put in front of the path and the
  // search starts at the root, so the result does not come from another catalogue.
  CString catalogue;
  if (!handle || matdbGetCatalogName(matdbGetHandleCatalog(handle), catalogue) != MATDB_OK) return 0;
  MATHANDLE node = 0;
  return matdbFindNode(0, catalogue + L"." + path, node) == MATDB_OK ? node : 0;
}

}  // namespace

bool IsCatalogAvailable(const CString& name) {
  // A name with path characters is refused before the search, so callers can put an accepted name
  // into a node path.
  if (name.IsEmpty() || HasPathCharacters(name)) return false;
  for (int index = 0;; ++index) {
    // The catalogues are walked by index until the database returns no handle. Names are compared
    // without regard to case.
    const MATCATALOG catalog = matdbGetCatalog(index);
    if (!catalog) return false;
    CString catalogName;
    if (matdbGetCatalogName(catalog, catalogName) == MATDB_OK && catalogName.CompareNoCase(name) == 0) return true;
  }
}

CString GetMatHandleText(MATHANDLE handle) {
  CString text;
  if (handle) matdbGetKeyText(handle, text);
  return text;
}

MATHANDLE FindMatNode(MATHANDLE parent, const CString& name) {
  MATHANDLE node = 0;
  return matdbFindNode(parent, name, node) == MATDB_OK ? node : 0;
}

// The cell holds a handle, not text: it is the key of a row in the "StringTable" of the table's
// catalogue. If that row has a text, it is returned; if its text is empty or cannot be read, the
// key's own text is used, and defaultText only when the key gives nothing either.
CString GetMatStringTableText(MATHANDLE table, MATHANDLE row, const CString& defaultText) {
  if (!table) return defaultText;
  MATHANDLE identifier = 0;
  if (matdbReadCellHandle(identifier, table, row, 0, 0) != MATDB_OK || !identifier) return defaultText;
  const CString own = GetMatHandleText(identifier);
  if (const MATHANDLE strings = FindInCatalogOf(table, L"StringTable")) {
    CString text;
    if (matdbReadCellText(text, strings, identifier, 0, 0) == MATDB_OK) return text.IsEmpty() ? own : text;
  }
  return own.IsEmpty() ? defaultText : own;
}

// The path has no catalogue name in front, unlike the lookups through FindInCatalogOf. Every
// failure gives an empty string.
CString GetCatalogueStringText(const CString& key) {
  MATHANDLE strings = 0;
  if (key.IsEmpty() || matdbFindNode(0, L"StringTable", strings) != MATDB_OK || !strings) return CString();
  const MATHANDLE row = matdbGetKeyHandle(key);
  CString text;
  if (!row || matdbReadCellText(text, strings, row, 0, 0) != MATDB_OK) return CString();
  return text;
}

// The article picks the catalogue and group the branch in it; an article of 0 gives 0.
MATHANDLE GetArtikelSetGruppenTable(const CString& group, MATHANDLE article) {
  if (group.IsEmpty() || HasPathCharacters(group)) return 0;
  return FindInCatalogOf(article, group + L".ArtikelSetGruppen");
}

void ApplyArtikelSetGruppen(const CString& group, CArtikelSet& set) {
  if (set.IsEmpty()) return;
  POSITION pos = set.GetHeadPosition();
  // The first article stands for the whole set when the catalogue is chosen.
  const CArtikelSetItem* first = set.GetNext(pos);
  // If no table is found, the set keeps the one it has; CheckStandard runs either way.
  if (const MATHANDLE table = GetArtikelSetGruppenTable(group, first ? first->m_hArtikel : 0))
    set.m_hGruppenTabelle = table;
  set.CheckStandard();
}

void ApplyArtikelSetGruppen(CArtikelSet& set) { ApplyArtikelSetGruppen(GetModuleArticleSetTrade(), set); }

// Goes in two steps: "ArtikelVortexte" maps the article to a row handle, and "Texte" holds the
// wording for that row. Both tables lie under the standard's node in the article's own catalogue.
CString GetArtikelVortext(const CString& standardKey, MATHANDLE article) {
  if (standardKey.IsEmpty() || HasPathCharacters(standardKey)) return CString();
  const MATHANDLE standard = FindInCatalogOf(article, standardKey);
  MATHANDLE preTexts = 0, texts = 0, row = 0;
  if (!standard || matdbFindNode(standard, L"ArtikelVortexte", preTexts) != MATDB_OK) return CString();
  if (matdbReadCellHandle(row, preTexts, article, 0, 0) != MATDB_OK || !row) return CString();
  if (matdbFindNode(standard, L"Texte", texts) != MATDB_OK) return CString();
  const CString language = CTranslationManager::GetInstance().GetActualPrintLanguage();
  MATHANDLE languageTexts = 0;
  // A table for the print language replaces the general one only if it exists; otherwise the row
  // is read from "Texte" itself.
  if (!language.IsEmpty() && !HasPathCharacters(language) && matdbFindNode(texts, language, languageTexts) == MATDB_OK)
    texts = languageTexts;
  CString text;
  return matdbReadCellText(text, texts, row, 0, 0) == MATDB_OK ? text : CString();
}

// True means the key was found among the catalogue entries, not that the article was. When the
// article or its text is missing, only catalogue is set, and manufacturer, articleText and unit
// keep the caller's values.
bool LookupArtikelInfo(const CString& key, CString& catalogue, CString& manufacturer, const CString& articleKey,
                       CString& articleText, CString& unit) {
  CNetModuleAccess* access = GetNetModuleAccess();
  const CatalogEntryArray* entries = access ? access->catalogEntries() : nullptr;
  if (!entries || key.IsEmpty()) return false;
  // Searching from the end lets the last of several entries with the same id win.
  for (INT_PTR i = entries->GetSize() - 1; i >= 0; --i) {
    const CatalogEntry& entry = entries->GetAt(i);
    if (entry.id != key) continue;
    catalogue = entry.folder.IsEmpty() ? entry.name : entry.folder;
    if (articleKey.IsEmpty() || !IsCatalogAvailable(catalogue)) return true;
    // Selecting a catalogue changes the current one for everybody, so the previous one is
    // remembered and activated again below, whether or not the article was found.
    const MATCATALOG previous = matdbGetCurrentCatalog();
    MATHANDLE article = 0;
    CString text;
    if (matdbSelectCatalog(catalogue) == MATDB_OK && matdbFindArticle(articleKey, article) == MATDB_OK && article &&
        matdbGetArticleText(article, text) == MATDB_OK && !text.IsEmpty()) {
      manufacturer = entry.name;
      articleText = text;
      MATHANDLE info = 0;
      // With info at 0, the next call returns its default, so a missing table yields the
      // translated "Stck" as the unit.
      if (matdbFindNode(0, catalogue + L".ArtikelInfo1", info) != MATDB_OK) info = 0;
      const CString own = GetMatStringTableText(info, article, TranslateModuleText(L"@Stückliste_Menge@Stck"));
      if (!own.IsEmpty()) unit = own;
    }
    if (previous) matdbActivateCatalog(previous);
    return true;
  }
  return false;
}
