// Catalogue availability, handle texts, string-table texts, article-set
// groups and article pre-texts of the material database. Names from data are
// only looked up, never taken as paths.
#include "netframework/MatHelpers.h"

#include <corebase/Translation.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>

namespace {

// A name that could step out of its place in a node path.
bool HasPathCharacters(const CString& name) { return name.FindOneOf(L"\\/.:") >= 0; }

// The node "<path>" of the catalogue that holds the handle; 0 when missing.
MATHANDLE FindInCatalogOf(MATHANDLE handle, const CString& path) {
  CString catalogue;
  if (!handle || matdbGetCatalogName(matdbGetHandleCatalog(handle), catalogue) != MATDB_OK) return 0;
  MATHANDLE node = 0;
  return matdbFindNode(0, catalogue + L"." + path, node) == MATDB_OK ? node : 0;
}

}  // namespace

bool IsCatalogAvailable(const CString& name) {
  if (name.IsEmpty() || HasPathCharacters(name)) return false;
  for (int index = 0;; ++index) {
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

MATHANDLE GetArtikelSetGruppenTable(const CString& group, MATHANDLE article) {
  if (group.IsEmpty() || HasPathCharacters(group)) return 0;
  return FindInCatalogOf(article, group + L".ArtikelSetGruppen");
}

void ApplyArtikelSetGruppen(const CString& group, CArtikelSet& set) {
  if (set.IsEmpty()) return;
  POSITION pos = set.GetHeadPosition();
  const CArtikelSetItem* first = set.GetNext(pos);
  if (const MATHANDLE table = GetArtikelSetGruppenTable(group, first ? first->m_hArtikel : 0))
    set.m_hGruppenTabelle = table;
  set.CheckStandard();
}

CString GetArtikelVortext(const CString& standardKey, MATHANDLE article) {
  if (standardKey.IsEmpty() || HasPathCharacters(standardKey)) return CString();
  const MATHANDLE standard = FindInCatalogOf(article, standardKey);
  MATHANDLE preTexts = 0, texts = 0, row = 0;
  if (!standard || matdbFindNode(standard, L"ArtikelVortexte", preTexts) != MATDB_OK) return CString();
  if (matdbReadCellHandle(row, preTexts, article, 0, 0) != MATDB_OK || !row) return CString();
  if (matdbFindNode(standard, L"Texte", texts) != MATDB_OK) return CString();
  const CString language = CTranslationManager::GetInstance().GetActualPrintLanguage();
  MATHANDLE languageTexts = 0;
  if (!language.IsEmpty() && !HasPathCharacters(language) && matdbFindNode(texts, language, languageTexts) == MATDB_OK)
    texts = languageTexts;
  CString text;
  return matdbReadCellText(text, texts, row, 0, 0) == MATDB_OK ? text : CString();
}
