// Article sets to and from their "key:quantity:number" strings; keys are resolved through the
// material database.
#include "netframework/ArtikelSetStrings.h"

#include <cwchar>

#include <corebase/CheckedNumber.h>
#include <corebase/Logger.h>
#include <corebase/SubStr.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>

// A set marked m_bZurueckgesetzt gives no strings, whatever items it holds. The strings passed in
// are emptied in either case.
int SaveArtikelSetToStrings(const CArtikelSet& set, CStringArray& strings) {
  strings.RemoveAll();
  if (set.m_bZurueckgesetzt) return 0;
  for (POSITION pos = set.GetHeadPosition(); pos;) {
    const CArtikelSetItem* item = set.GetNext(pos);
    CString key;
    matdbGetKeyText(item->m_hArtikel, key);
    CString entry;
    // The quantity is written without decimals: a key K with quantity 12 and number 0 becomes
    // "K:12:0".
    entry.Format(L"%s:%.f:%d", static_cast<const wchar_t*>(key), static_cast<double>(item->m_fMenge),
                 static_cast<int>(item->m_nFlags));
    strings.Add(entry);
  }
  return static_cast<int>(strings.GetSize());
}

// Replaces the set's content. The mark is set at the start and taken back only if an article was
// added, so a set that loaded nothing is saved as nothing.
int LoadArtikelSetFromStrings(const CStringArray& strings, CArtikelSet& set) {
  set.Clear();
  set.m_bZurueckgesetzt = true;
  if (strings.GetSize() == 0) return 0;
  for (INT_PTR i = 0; i < strings.GetSize(); ++i) {
    const CString& entry = strings[i];
    const CString key = vxStrUtil::GetSubStr(entry, 1, L':');
    const CString quantityText = vxStrUtil::GetSubStr(entry, 2, L':');
    const CString numberText = vxStrUtil::GetSubStr(entry, 3, L':');
    if (key.IsEmpty() || quantityText.IsEmpty() || numberText.IsEmpty()) continue;
    double quantity = 0.0;
    std::wstring why;
    // Only a text that is no valid quantity is logged; zero passes this rule and is dropped
    // silently below.
    if (!vxNumber::Parse(quantityText.GetString(), quantity, vxNumber::Rule::NonNegative(), &why)) {
      CLogger::Log(vxNumber::Refusal(L"Artikel-Set, Artikel " + std::wstring(key.GetString()), L"Menge",
                                     quantityText.GetString(), why)
                       .c_str());
      continue;
    }
    if (!(quantity > 0.0)) continue;
    const MATHANDLE article = matdbGetKeyHandle(key);
    if (!article) continue;
    // A number text that does not start with digits counts as 0.
    set.Add(static_cast<float>(quantity), article, static_cast<int>(std::wcstol(numberText, nullptr, 10)));
  }
  if (!set.IsEmpty()) set.m_bZurueckgesetzt = false;
  return set.GetCount();
}
