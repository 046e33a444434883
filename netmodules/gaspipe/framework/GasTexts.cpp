// The gas connection texts, article-set texts and text lists.
#include "gaspipe/GasTexts.h"

#include <afx/format.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netframework/BomArticles.h>
#include <netframework/MatHelpers.h>
#include <netframework/ModuleTranslate.h>

namespace {

const wchar_t* ThreadSize(int dn) {
  static const struct {
    int dn;
    const wchar_t* size;
  } kSizes[] = {{6, L"1/4"}, {8, L"1/4"},   {10, L"3/8"},  {12, L"3/8"}, {15, L"1/2"},  {20, L"3/4"},
                {25, L"1"},  {32, L"11/4"}, {40, L"11/2"}, {50, L"2"},   {65, L"21/2"}, {80, L"3"},
                {100, L"4"}, {125, L"5"},   {150, L"6"},   {200, L"8"},  {250, L"10"}};
  for (const auto& s : kSizes)
    if (s.dn == dn) return s.size;
  return L"?";
}

int FlangeStep(int dn) {
  static const int kSteps[] = {10,  15,  20,  25,  32,  40,  50,  65,  80,  100, 125, 150,
                               200, 250, 300, 350, 400, 500, 600, 700, 800, 900, 1000};
  for (int step : kSteps)
    if (dn <= step) return step;
  return dn;
}

CString ArticleNumber(MATHANDLE article) {
  CString text;
  matdbGetKeyText(article, text);
  return text;
}

CString NoShortText(MATHANDLE article) {
  CString text;
  text.Format(ModuleTranslate(L"Kein Kurztext zu %s gefunden!"), ArticleNumber(article).GetString());
  return text;
}

}  // namespace

CString FormatAnschlussText(int dn, int kind) {
  if (kind == -1) kind = dn <= 50 ? 0 : 4;
  if (kind == 0 || kind == 1) return CString(ThreadSize(dn)) + (kind == 0 ? L"IG" : L"AG");
  static const wchar_t* const kFlanges[] = {L"Flansch_DIN_PN6", L"Flansch_DIN_PN10", L"Flansch_DIN_PN16",
                                            L"Flansch_DIN_PN25", L"Flansch_DIN_PN40"};
  if (kind < 2 || kind > 6) return CString();
  CString text;
  text.Format(L"%s!%d", kFlanges[kind - 2], FlangeStep(dn));
  return text;
}

void FillAnschlussArten(CArray<int, int>& kinds, CStringArray& names) {
  kinds.RemoveAll();
  names.RemoveAll();
  static const wchar_t* const kNames[] = {L"Standard",      L"Innengewinde",  L"Au\u00dfengewinde", L"Flansch PN 6",
                                          L"Flansch PN 10", L"Flansch PN 16", L"Flansch PN 25",     L"Flansch PN 40"};
  for (int i = 0; i < 8; ++i) {
    kinds.Add(i - 1);
    names.Add(ModuleTranslate(kNames[i]));
  }
}

bool HasArtikelSetGruppen(const CString& groupTable, MATHANDLE article) {
  const MATHANDLE table = GetArtikelSetGruppenTable(groupTable, article);
  if (!table || !article) return false;
  CArtikelSet probe;
  return matdbReadArtikelSetGroup(probe, table, article) == MATDB_OK && !probe.IsEmpty();
}

CString GetArtikelSetKurztexte(const CString& groupTable, MATHANDLE article) {
  if (!HasArtikelSetGruppen(groupTable, article)) return NoShortText(article);
  CArtikelSet set;
  set.Add(1.0f, article, 0);
  ApplyArtikelSetGruppen(groupTable, set);
  if (set.m_hGruppenTabelle) matdbExpandArticleGroups(set, set.m_hGruppenTabelle);
  CString joined;
  bool first = true;
  for (POSITION pos = set.GetHeadPosition(); pos;) {
    const CArtikelSetItem* item = set.GetNext(pos);
    CString text = ReadArticle(item->m_hArtikel).shortText;
    if (text.IsEmpty()) text = NoShortText(item->m_hArtikel);
    joined += (first ? L"" : L"\n") + text;
    first = false;
  }
  joined.Replace(L"\n", L"\n  ");
  return joined;
}

int AddArtikelSetLines(const CString& catalogueKey, const CString& catalogueName, const CArtikelSet& set, double factor,
                       StListeClass& list) {
  // The module's trade is "Gas": the set's groups come from the gas group table.
  return AddArtikelSetToStueckliste(catalogueKey, catalogueName, set, list, factor);
}

CString GetStringListItem(const CStringArray& list, int index) {
  return index >= 0 && index < list.GetSize() ? list[index] : CString();
}

int GetStringListIndex(CStringArray& list, const CString& text) {
  for (INT_PTR i = 0; i < list.GetSize(); ++i)
    if (list[i] == text) return static_cast<int>(i);
  return static_cast<int>(list.Add(text));
}

void SplitToStringList(const CString& text, CStringArray& list) {
  list.RemoveAll();
  for (int start = 0; start <= text.GetLength();) {
    int bar = text.Find(L'|', start);
    if (bar < 0) bar = text.GetLength();
    const CString part = text.Mid(start, bar - start);
    if (part.IsEmpty()) break;
    if (list.IsEmpty() || list[list.GetSize() - 1] != part) list.Add(part);
    start = bar + 1;
  }
}

CString JoinStringList(const CStringArray& list) {
  CString text;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) text += (i == 0 ? L"" : L"|") + list[i];
  return text;
}

CString PickFromTextArray(const CStringArray& array, const CString& text) {
  if (array.IsEmpty()) return CString();
  if (!text.IsEmpty())
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
      if (array[i] == text) return text;
  return array[0];
}
