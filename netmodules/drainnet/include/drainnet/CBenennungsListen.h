// The three naming lists of the pipe sections (0 pipe runs, 1 storeys, 2 rooms), kept in the
// drawing variables "AW_BEZ_STRAENGE", "AW_BEZ_GESCHOSSE", "AW_BEZ_RAEUME".
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include <afx/collections.h>
#include <afx/string.h>

// One naming entry.
class baseDataElement {
 public:
  baseDataElement() = default;
  baseDataElement(int32_t n, const CString& text) : number(n), name(text) {}
  virtual ~baseDataElement() = default;
  // name '#' number.
  CString formatEncoded() const;
  // The name before the first '#' that no backslash escapes (its escapes undone), the number
  // after it (0 when none).
  void parseEncoded(const CString& text);

  int32_t number = 0;
  CString name;
};

struct CBenennungsListen {
  // Entries by number; a list index other than 1 or 2 means list 0.
  std::map<int32_t, std::unique_ptr<baseDataElement>> lists[3];

  std::map<int32_t, std::unique_ptr<baseDataElement>>& list(int index) {
    return lists[index == 1 || index == 2 ? index : 0];
  }
  const std::map<int32_t, std::unique_ptr<baseDataElement>>& list(int index) const {
    return lists[index == 1 || index == 2 ? index : 0];
  }
};

baseDataElement* FindBenennungEntry(const CBenennungsListen& lists, int listIndex, int32_t number);
baseDataElement* FindBenennungEntryByName(const CBenennungsListen& lists, int listIndex, const CString& name);
// The number used, or -1 when it is taken; a number below 1 takes the next free one.
int32_t AddBenennungEntry(CBenennungsListen& lists, int listIndex, const CString& name, int32_t number);
baseDataElement* AddBenennungName(CBenennungsListen& lists, int listIndex, const CString& name);
void RemoveBenennungEntry(CBenennungsListen& lists, int listIndex, int32_t number);
// Appends every entry's name (or name '#' number) in the list's order.
void ListBenennungTexts(const CBenennungsListen& lists, CStringList& texts, int listIndex, bool encoded);
// Every entry's name into the list box, the entry as its item data.
class CListBox;
void FillBenennungListBox(const CBenennungsListen& lists, CListBox& box, int listIndex);
void ClearBenennungen(CBenennungsListen& lists);
void LoadBenennungen(CBenennungsListen& lists);
// Entries are joined by ';' as name '#' number; a '\\', ';' or '#' of a name is escaped with a
// backslash, and loading reads both that and the unescaped older text.
void SaveBenennungen(const CBenennungsListen& lists);
