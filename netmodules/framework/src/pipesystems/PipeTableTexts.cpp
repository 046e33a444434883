// The pipe tables' user texts in the settings.
#include <netframework/PipeTableTexts.h>

#include <PipeTab/DimTab.h>

namespace {

// The text of the last entry for the table, or none.
bool FindEntry(const CString& entries, const DimTabClass& table, CString& text) {
  // The scan does not stop at a hit, so a later entry for the same table overrides an earlier one.
  bool found = false;
  int start = 0;
  while (start < entries.GetLength()) {
    int end = entries.Find(L'#', start);
    if (end < 0) end = entries.GetLength();
    const CString entry = entries.Mid(start, end - start);
    start = end + 1;
    const int first = entry.Find(L';');
    // Only the first two semicolons divide an entry: "T;S;a;b" has the text "a;b".
    const int second = first < 0 ? -1 : entry.Find(L';', first + 1);
    if (second < 0) continue;  // an entry without its three fields
    if (entry.Left(first) != table.m_sName || entry.Mid(first + 1, second - first - 1) != table.m_sSystem) continue;
    text = entry.Mid(second + 1);
    found = true;
  }
  return found;
}

void ApplyOne(CString& field, int32_t replaceable, const CString& entries, const DimTabClass& table) {
  // A filled field is overwritten only if its flag allows it; an empty one takes any entry found.
  if (!field.IsEmpty() && !replaceable) return;
  CString text;
  if (FindEntry(entries, table, text)) field = text;
}

void AppendEntry(CString& entries, const DimTabClass& table, const CString& text) {
  // Writing no entry for an empty text means that applying the texts later leaves that field
  // alone.
  if (text.IsEmpty()) return;
  entries += table.m_sName + L";" + table.m_sSystem + L";" + text + L"#";
}

}  // namespace

// False means only that there was no buffer, not that no text applied.
bool ApplyDimensionTableTexts(DimTabBufferClass* tables, const CString& texts1, const CString& texts2) {
  if (!tables) return false;
  for (DimTabClass* t = tables->AnfangTab(); t; t = t->next) {
    ApplyOne(t->m_sRefTab1, t->m_nRefFlag1, texts1, *t);
    ApplyOne(t->m_sRefTab2, t->m_nRefFlag2, texts2, *t);
  }
  return true;
}

// Rebuilds both strings from scratch in the form that ApplyDimensionTableTexts reads back, one
// string per text field.
void CollectDimensionTableTexts(DimTabBufferClass& tables, CString& texts1, CString& texts2) {
  texts1.Empty();
  texts2.Empty();
  for (DimTabClass* t = tables.AnfangTab(); t; t = t->next) {
    AppendEntry(texts1, *t, t->m_sRefTab1);
    AppendEntry(texts2, *t, t->m_sRefTab2);
  }
}
