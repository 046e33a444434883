// Bill-of-material lines of article sets and the catalogue texts they carry.
#include "BomLines.h"

#include <cmath>

#include <afx/tchar.h>
#include <corebase/CheckedNumber.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/StListe.h>
#include <netframework/MatHelpers.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/TecRefusal.h>
#include <netframework/vxNetTecManager.h>

#include "ModuleText.h"
#include "netmodel/vxNetBauteil.h"

namespace {

// Innermost open scope, or null when none is open; FindSystemTable then asks the database on each
// call.
SystemTablesScope* g_systemTables = nullptr;

}  // namespace

// A nested scope starts with no entries and hides those of the outer one until it ends.
SystemTablesScope::SystemTablesScope() : m_previous(g_systemTables) { g_systemTables = this; }

// Puts the outer scope back, so scopes must end in reverse order of their creation, as local
// variables do.
SystemTablesScope::~SystemTablesScope() { g_systemTables = m_previous; }

// The enum value is the index into kNames, so both must keep the same order: kBends45 is 2 and
// picks "Bogen 45°".
MATHANDLE FindSystemTable(const CRodeVuzeSystem& system, SystemTable which) {
  static constexpr const wchar_t* kNames[] = {L"Schutztüllen, kalt", L"Schutztüllen, warm", L"Bogen 45°", L"Bogen 90°"};
  const MATHANDLE parent = system.GetSystem();
  // A remembered miss is a hit too: its entry holds table 0, which is returned without another
  // database search.
  if (g_systemTables)
    for (const SystemTablesScope::Entry& entry : g_systemTables->m_entries)
      if (entry.system == parent && entry.which == which) return entry.table;
  MATHANDLE table = 0;
  const int result = matdbFindNode(parent, kNames[static_cast<size_t>(which)], table);
  if (result != MATDB_OK) table = 0;
  // Found or missing stays so; a failed read is tried again.
  if (g_systemTables && (result == MATDB_OK || result == MATDB_ERR_NOT_FOUND))
    g_systemTables->m_entries.push_back({parent, which, table});
  return table;
}

int AddArticleSetLines(StListeClass& list, const CArtikelSet& set, const CString& preText,
                       const BomCatalogue& catalogue, double factor) {
  const CString pieces = Translate(L"@Stückliste_Menge@Stck");
  int added = 0;
  POSITION pos = set.GetHeadPosition();
  while (pos) {
    const CArtikelSetItem* item = set.GetNext(pos);
    if (!item || !item->m_hArtikel || (item->m_nFlags & kArtikelNotInBom)) continue;
    CString keyText, nameText;
    // An article without key text gets neither a line nor a count. The result of the name lookup
    // is not checked, so a missing name does not stop the line.
    if (matdbGetKeyText(item->m_hArtikel, keyText) != MATDB_OK) continue;
    matdbGetArticleText(item->m_hArtikel, nameText);
    const CString unit = GetMatStringTableText(catalogue.info1, item->m_hArtikel, pieces);
    // With "05" from info2 and key text "A1", the pre-text line gets "05A1_0" and the article line
    // "05A1_1", so in text order the pre-text comes first.
    const CString sortKey = GetMatStringTableText(catalogue.info2, item->m_hArtikel, CString()) + keyText;
    const int flag = item->m_nFlags & 1;
    if (!preText.IsEmpty())
      list.AddMMDArtikel(1.0f, L"_VT", catalogue.manufacturer, catalogue.name, keyText, preText, CString(), 0,
                         sortKey + L"_0", flag);
    list.AddMMDArtikel(static_cast<float>(item->m_fMenge * factor), unit, catalogue.manufacturer, catalogue.name,
                       keyText, nameText, CString(), 0, sortKey + L"_1", flag);
    // Pre-text lines are not counted.
    ++added;
  }
  return added;
}

int AddTecAccessoryLines(StListeClass& list, vxNetTecData& record, const vxNetBauteil& component) {
  const CString dataSet = record.getCatalogKey();
  const bool neutral = dataSet.CompareNoCase(L"1988") == 0;
  int lines = 0;
  record.getFirstAttribute();
  CString q, unit, article, text;
  while (record.readAccessoryGroup(q, unit, article, text)) {
    // A quantity that is no number at least 0 is named with the technical-data faults and its line
    // left out; an empty one is 0.
    CString trimmed = q;
    trimmed.Trim();
    double quantity = 0.0;
    std::wstring why;
    // Empty text skips the parser and keeps quantity 0, so its line is still written. The upper
    // bound 3.4e38 lies just below the largest float, which keeps the cast below in range.
    if (!trimmed.IsEmpty() && !vxNumber::Parse(std::wstring_view(trimmed.GetString(), size_t(trimmed.GetLength())),
                                               quantity, vxNumber::Rule::NonNegative(3.4e38), &why)) {
      // The message quotes the quantity as read, untrimmed.
      ReportRefusedTecValue(CString(vxNumber::Refusal(std::wstring(L"Datensatz ") + record.getNumber().GetString() +
                                                          L", Zubeh\u00f6r " + article.GetString(),
                                                      L"Menge", q.GetString(), why)
                                        .c_str()));
      continue;
    }
    list.AddMMDArtikel(static_cast<float>(quantity), unit, neutral ? component.getDataSetName() : dataSet,
                       neutral ? component.getMmdFileName() : CString(), article, text, CString(), 0, CString(), 0);
    // Refused quantities never get here, so the result can be lower than the number of groups
    // read.
    ++lines;
  }
  return lines;
}
