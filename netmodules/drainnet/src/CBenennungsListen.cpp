// The naming lists of the pipe sections and their drawing variables.
#include "drainnet/CBenennungsListen.h"

#include <cwchar>

#include <afx/ui/controls.h>

#include "drainnet/AwVariables.h"

namespace {

constexpr const wchar_t* kListKeys[3] = {L"AW_BEZ_STRAENGE", L"AW_BEZ_GESCHOSSE", L"AW_BEZ_RAEUME"};

// The stored form of a name: backslash, ';' and '#' escaped with a backslash, so that the separators
// of the list text never come from a name.
CString EscapeName(const CString& name) {
  CString text;
  for (int i = 0; i < name.GetLength(); ++i) {
    const wchar_t c = name[i];
    if (c == L'\\' || c == L';' || c == L'#') text += L'\\';
    text += c;
  }
  return text;
}

// A separator counts unless a backslash escapes it.
int FindUnescaped(const CString& text, wchar_t separator, int start) {
  for (int i = start; i < text.GetLength(); ++i) {
    if (text[i] == L'\\' && i + 1 < text.GetLength()) {
      ++i;
      continue;
    }
    if (text[i] == separator) return i;
  }
  return -1;
}

// The escapes of EscapeName undone; any other backslash stays (texts of older drawings).
CString UnescapeName(const CString& text) {
  CString name;
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t c = text[i];
    if (c == L'\\' && i + 1 < text.GetLength()) {
      const wchar_t next = text[i + 1];
      if (next == L'\\' || next == L';' || next == L'#') {
        name += next;
        ++i;
        continue;
      }
    }
    name += c;
  }
  return name;
}

int32_t NextFree(const std::map<int32_t, std::unique_ptr<baseDataElement>>& list) {
  return list.empty() ? 1 : list.rbegin()->first + 1;
}

}  // namespace

CString baseDataElement::formatEncoded() const {
  CString text;
  text.Format(L"%s#%d", name.GetString(), number);
  return text;
}

void baseDataElement::parseEncoded(const CString& text) {
  const int hash = FindUnescaped(text, L'#', 0);
  if (hash < 0) {
    name = UnescapeName(text);
    number = 0;
    return;
  }
  name = UnescapeName(text.Left(hash));
  number = static_cast<int32_t>(std::wcstol(text.Mid(hash + 1).GetString(), nullptr, 10));
}

baseDataElement* FindBenennungEntry(const CBenennungsListen& lists, int listIndex, int32_t number) {
  const auto& list = lists.list(listIndex);
  const auto it = list.find(number);
  return it == list.end() ? nullptr : it->second.get();
}

baseDataElement* FindBenennungEntryByName(const CBenennungsListen& lists, int listIndex, const CString& name) {
  for (const auto& [number, entry] : lists.list(listIndex))
    if (entry->name == name) return entry.get();
  return nullptr;
}

int32_t AddBenennungEntry(CBenennungsListen& lists, int listIndex, const CString& name, int32_t number) {
  auto& list = lists.list(listIndex);
  if (number < 1) number = NextFree(list);
  if (list.count(number)) return -1;
  list[number] = std::make_unique<baseDataElement>(number, name);
  return number;
}

baseDataElement* AddBenennungName(CBenennungsListen& lists, int listIndex, const CString& name) {
  const int32_t number = AddBenennungEntry(lists, listIndex, name, 0);
  return number < 0 ? nullptr : FindBenennungEntry(lists, listIndex, number);
}

void RemoveBenennungEntry(CBenennungsListen& lists, int listIndex, int32_t number) {
  lists.list(listIndex).erase(number);
}

void ListBenennungTexts(const CBenennungsListen& lists, CStringList& texts, int listIndex, bool encoded) {
  for (const auto& [number, entry] : lists.list(listIndex))
    texts.AddTail(encoded ? entry->formatEncoded() : entry->name);
}

void FillBenennungListBox(const CBenennungsListen& lists, CListBox& box, int listIndex) {
  for (const auto& [number, entry] : lists.list(listIndex)) {
    const int item = box.AddString(entry->name);
    if (item >= 0) box.SetItemDataPtr(item, entry.get());
  }
}

void ClearBenennungen(CBenennungsListen& lists) {
  for (int i : {1, 2, 0}) lists.lists[i].clear();
}

void SaveBenennungen(const CBenennungsListen& lists) {
  StoreAwInt(L"AW_BEZ_VERSION", 1);
  for (int i = 0; i < 3; ++i) {
    CString joined;
    for (const auto& [number, entry] : lists.list(i)) {
      CString part;
      part.Format(L"%s#%d", EscapeName(entry->name).GetString(), number);
      if (!joined.IsEmpty()) joined += L';';
      joined += part;
    }
    StoreAwText(kListKeys[i], joined);
  }
}

void LoadBenennungen(CBenennungsListen& lists) {
  ClearBenennungen(lists);
  CString texts[3];
  for (int i = 0; i < 3; ++i) ReadAwText(kListKeys[i], texts[i]);
  int version = 0;
  ReadAwInt(L"AW_BEZ_VERSION", version);
  if (version != 0 && version != 1) return;
  for (int i = 0; i < 3; ++i) {
    int32_t ordinal = 0;
    int start = 0;
    while (start < texts[i].GetLength()) {
      int end = FindUnescaped(texts[i], L';', start);
      if (end < 0) end = texts[i].GetLength();
      const CString part = texts[i].Mid(start, end - start);
      if (part.IsEmpty()) break;
      start = end + 1;
      if (version == 0) {
        AddBenennungEntry(lists, i, UnescapeName(part), ++ordinal);
        continue;
      }
      baseDataElement entry;
      entry.parseEncoded(part);
      AddBenennungEntry(lists, i, entry.name, entry.number);
    }
  }
}
