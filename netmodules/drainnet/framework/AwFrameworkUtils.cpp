// The names of the CAD standard colours and the tender texts of pipe articles.
#include "drainnet/AwFrameworkUtils.h"

#include <matdb/matdb.h>
#include <netframework/BomArticles.h>
#include <netframework/TextHelpers.h>

CString GetCadColorName(int colorIndex) {
  // The index is one-based while the array is zero-based: 3 reads kNames[2], the green entry.
  // Zero, negative numbers and 8 upwards give an empty text.
  static constexpr const wchar_t* kNames[] = {L"@CAD-Farbe@rot",  L"@CAD-Farbe@gelb", L"@CAD-Farbe@grün",
                                              L"@CAD-Farbe@cyan", L"@CAD-Farbe@blau", L"@CAD-Farbe@magenta",
                                              L"@CAD-Farbe@weiß"};
  if (colorIndex < 1 || colorIndex > 7) return CString();
  return TranslateModuleText(kNames[colorIndex - 1]);
}

CString GetRohrVortext(MATHANDLE article) {
  CString text;
  if (!article) return text;
  CString own;
  // An article whose own text is exactly RVT-NONE gets no tender text, even if the table has one.
  if (matdbGetArticleText(article, own) == MATDB_OK && own == L"RVT-NONE") return text;
  const MATHANDLE table = CatalogueTable(matdbGetHandleCatalog(article), L"Rohrvortexte", true);
  // A failed read returns a fresh empty string, so nothing partly read reaches the caller.
  if (!table || matdbReadCellText(text, table, article, 0, 0) != MATDB_OK) return CString();
  text.Replace(L"\r\n", L"\n");
  return text;
}
