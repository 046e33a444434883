// Bill-of-material lines: merging equal articles, rounding quantities, and the sorts by manufacturer
// and of pipes with their headings.
#include "netcommon/StListe.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <string_view>
#include <tuple>
#include <vector>

#include "ExportSupport.h"

using netcommon::exportsupport::Tr;

namespace {

// The manufacturer that the sorts put first.
CString g_preferredManufacturer;

// Serials of the lists' states: a list made or reordered anywhere takes the next.
uint64_t NextSerial() {
  // Counts from 1, so 0 is never handed out. The atomic counter keeps serials unique even when
  // lists are made on several threads.
  static std::atomic<uint64_t> serial{0};
  return ++serial;
}

// Upper case, Latin-1 letters included.
CString Upper(const CString& text) {
  std::wstring s = text.str();
  // Lower-case letters lie 32 above their capitals, both in ASCII and in Latin-1: "ü" 0xFC becomes
  // "Ü" 0xDC. 0xF7 is the division sign and is left out of the range; "ß" 0xDF and "ÿ" 0xFF have
  // no capital in Latin-1 and stay as they are.
  for (wchar_t& c : s) {
    if (c >= L'a' && c <= L'z')
      c = static_cast<wchar_t>(c - 32);
    else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
      c = static_cast<wchar_t>(c - 32);
  }
  return CString(s);
}

// Mirror image of Upper, with the multiplication sign 0xD7 as the gap. Working from fixed ranges,
// it gives the same sort order whatever locale is set.
CString Lower(const CString& text) {
  std::wstring s = text.str();
  for (wchar_t& c : s) {
    if (c >= L'A' && c <= L'Z')
      c = static_cast<wchar_t>(c + 32);
    else if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
      c = static_cast<wchar_t>(c + 32);
  }
  return CString(s);
}

bool EqualNoCase(const CString& a, const CString& b) { return Lower(a) == Lower(b); }

// Sort order of the manufacturer sort: preferred maker, other makers
// alphabetically, lines without maker; within a maker planned articles
// before alternatives, then by article key (empty keys last).
auto SortKey(const StLEntry& e) {
  const int rank = EqualNoCase(e.manufacturer, g_preferredManufacturer) ? 0 : (!e.manufacturer.IsEmpty() ? 1 : 2);
  // Tuples compare from left to right and false sorts before true, which is what puts planned
  // lines before alternatives and empty keys last.
  return std::make_tuple(rank, Lower(e.manufacturer).str(), e.alternative != 0, e.articleKey.IsEmpty(),
                         Lower(e.articleKey).str());
}

// Sort order of pipes: generic "ZZ" lines last, preferred maker first,
// then the kind of the key (plain, USER, ISO, ZZ), the key, and for USER
// keys the dimension.
auto PipeKey(const StLEntry& e) {
  CString key = e.articleKey;
  // What follows "#" doesn't take part in the order: "X#1" and "X#2" compare as the same key, and
  // the stable sort keeps them in their former order.
  const int hash = key.Find(L'#');
  if (hash >= 0) key = key.Left(hash);
  // The tests run from ZZ down, so a key that contains both ISO and USER counts as ISO, kind 2.
  const int kind = key.Find(L"ZZ") >= 0 ? 3 : key.Find(L"ISO") >= 0 ? 2 : key.Find(L"USER") >= 0 ? 1 : 0;
  const bool zz = e.articleKey.Left(2) == L"ZZ";
  const bool notPreferred = !EqualNoCase(e.manufacturer, g_preferredManufacturer);
  // Other kinds get 0 for the dimension, so that lines with equal keys aren't reordered by it.
  return std::make_tuple(zz, notPreferred, kind, Lower(key).str(), kind == 1 ? e.dimensionValue : 0);
}

}  // namespace

StLEntry::StLEntry(float quantity_, const CString& unit_, const CString& manufacturer_, const CString& catalog_,
                   const CString& articleNumber_, const CString& shortText_, const CString& dimensionText_,
                   const CString& articleKey_, int dimensionValue_, int alternative_)
    : quantity(quantity_),
      unit(unit_),
      manufacturer(manufacturer_),
      catalog(catalog_),
      articleNumber(articleNumber_),
      shortText(shortText_),
      dimensionText(dimensionText_),
      articleKey(articleKey_),
      dimensionValue(dimensionValue_),
      alternative(alternative_) {}

// The unit is folded to upper case first, so "Stck" and "stück" match as well. The names go
// through Tr, so the comparison is with their translated forms. The result decides whether
// roundQuantities rounds up to whole pieces.
int StLEntry::IsStueckArtikel() const {
  const CString u = Upper(unit);
  for (const wchar_t* piece : {L"ST.", L"ST", L"STCK", L"STUECK", L"STÜCK", L"SET"})
    if (u == Tr(piece)) return 1;
  return 0;
}

StListeClass::StListeClass() : m_serial(NextSerial()) {}

// The list owns its entries and deletes them here through clear.
StListeClass::~StListeClass() { clear(); }

void StListeClass::clear() {
  for (INT_PTR i = 0; i < GetSize(); ++i) delete GetAt(i);
  RemoveAll();
  m_cursor = 0;
  // The new serial makes journals forget what they know about this list: their remembered
  // positions and pointers belong to lines that have just been deleted.
  m_serial = NextSerial();
}

void StListeClass::AddMMDArtikel(float quantity, const CString& unit, const CString& manufacturer,
                                 const CString& catalog, const CString& articleNumber, const CString& shortText,
                                 const CString& dimensionText, int dimensionValue, const CString& articleKey,
                                 int alternative) {
  // While a journal is joined the list itself stays unchanged. The call is recorded with the
  // target number and takes effect when the journal is replayed.
  if (m_journal) {
    m_journal->note(m_journalTarget, quantity, unit, manufacturer, catalog, articleNumber, shortText, dimensionText,
                    dimensionValue, articleKey, alternative);
    return;
  }
  merge(quantity, unit, manufacturer, catalog, articleNumber, shortText, dimensionText, dimensionValue, articleKey,
        alternative);
}

// Adds to the first line that matches or appends a new one, and returns the index of the line that
// took the quantity. A quantity of 0 adds nothing and returns -1. The manufacturer isn't part of
// the comparison, so a merged line keeps the one it was created with.
INT_PTR StListeClass::merge(float quantity, const CString& unit, const CString& manufacturer, const CString& catalog,
                            const CString& articleNumber, const CString& shortText, const CString& dimensionText,
                            int dimensionValue, const CString& articleKey, int alternative) {
  if (quantity == 0.0f) return -1;
  const bool textLine = (unit == L"_VT");
  // Lines with the unit "_VT" carry text. They are recognised by their short text alone and appear
  // once: a repeat returns the existing index without touching its quantity.
  if (textLine) {
    for (INT_PTR i = 0; i < GetSize(); ++i)
      if (GetAt(i)->shortText == shortText) return i;
    quantity = 0.0f;
  }
  for (INT_PTR i = 0; i < GetSize(); ++i) {
    StLEntry* e = GetAt(i);
    // Quantities of different units are never added up. The numbers are compared first: most lines
    // differ in their DN.
    if (e->dimensionValue == dimensionValue && e->alternative == alternative && e->catalog == catalog &&
        e->articleNumber == articleNumber && e->dimensionText == dimensionText && e->articleKey == articleKey &&
        e->unit == unit && (shortText.IsEmpty() || e->shortText == shortText)) {
      // An empty short text matches any line that agrees in the other fields. For example, 2 and
      // then 3 of the same article and unit end up as one line with 5.
      e->quantity += quantity;
      return i;
    }
  }
  if (textLine) return Add(new StLEntry(1.0f, L"_VT", manufacturer, catalog, L"", shortText, L"", articleKey, 0, 0));
  return Add(new StLEntry(quantity, unit, manufacturer, catalog, articleNumber, shortText, dimensionText, articleKey,
                          dimensionValue, alternative));
}

// Start and Step walk the list through one shared cursor, so two walks at the same time would
// disturb each other. Both return null when there is no further entry.
StLEntry* StListeClass::Start() {
  m_cursor = 0;
  return GetSize() > 0 ? GetAt(0) : nullptr;
}

StLEntry* StListeClass::Step() {
  ++m_cursor;
  return m_cursor < GetSize() ? GetAt(m_cursor) : nullptr;
}

void StListeClass::roundQuantities() {
  for (INT_PTR i = 0; i < GetSize(); ++i) {
    StLEntry* e = GetAt(i);
    // Lines without a unit keep their quantity. Piece goods are rounded up, 2.3 to 3, and other
    // units get at least 0.1, so 0.04 becomes 0.1. Running this again changes nothing, which lets
    // both sorts call it.
    if (e->unit.IsEmpty()) continue;
    if (e->IsStueckArtikel())
      e->quantity = std::ceil(e->quantity);
    else if (e->quantity < 0.1f)
      e->quantity = 0.1f;
  }
}

void StListeClass::Sort(CString preferredManufacturer, CString anonymousManufacturer) {
  // Positions are about to change, so placements that a journal holds for the old order must no
  // longer match.
  m_serial = NextSerial();
  // Done before the size check, so that a list with a single line is rounded too.
  roundQuantities();
  if (GetSize() <= 1) return;
  g_preferredManufacturer = preferredManufacturer;
  // The sort runs on a copy of the pointers, which are then written back. The entries themselves
  // neither move nor change owner.
  std::vector<StLEntry*> lines(GetData(), GetData() + GetSize());
  std::stable_sort(lines.begin(), lines.end(),
                   [](const StLEntry* a, const StLEntry* b) { return SortKey(*a) < SortKey(*b); });
  for (INT_PTR i = 0; i < GetSize(); ++i) SetAt(i, lines[static_cast<size_t>(i)]);

  // A marker meant to differ from real manufacturer names, so the first line gets a heading even
  // when its manufacturer is empty.
  CString current = L"????????";
  bool altBlock = false;
  for (StLEntry* e : lines) {
    // Within a manufacturer the alternatives follow the planned lines. Resetting the marker at
    // each switch gives them a heading of their own, although the name stays the same.
    if (!altBlock && e->alternative) {
      altBlock = true;
      current = L"????????";
    } else if (altBlock && !e->alternative) {
      altBlock = false;
      current = L"????????";
    }
    // Cleared after sorting but before the comparison below, so these lines come under the heading
    // for a missing manufacturer.
    if (EqualNoCase(e->manufacturer, anonymousManufacturer)) e->manufacturer.Empty();
    if (!EqualNoCase(e->manufacturer, current)) {
      current = e->manufacturer;
      if (e->manufacturer.IsEmpty())
        e->heading = Tr(L"\nohne Herstellerangabe: \n");
      else
        e->heading.Format(Tr(altBlock ? L"\nHersteller: %s (Alternativ)\n" : L"\nHersteller: %s\n"),
                          e->manufacturer.GetString());
    }
  }
}

void StListeClass::SortPipes(CString preferredManufacturer) {
  m_serial = NextSerial();
  // Unlike in Sort, a single line goes on, because its dimension text may still have to be split.
  if (GetSize() == 0) return;
  g_preferredManufacturer = preferredManufacturer;
  roundQuantities();
  std::vector<StLEntry*> lines(GetData(), GetData() + GetSize());
  std::stable_sort(lines.begin(), lines.end(),
                   [](const StLEntry* a, const StLEntry* b) { return PipeKey(*a) < PipeKey(*b); });
  for (INT_PTR i = 0; i < GetSize(); ++i) SetAt(i, lines[static_cast<size_t>(i)]);

  CString remembered;
  for (StLEntry* e : lines) {
    // The dimension text can carry a title behind a bar: "20|Title" gives the heading "Title" and
    // leaves "20" as the text. Lines without a bar are passed over and don't end the current
    // title.
    const int bar = e->dimensionText.Find(L'|');
    if (bar < 0) continue;
    const CString title = e->dimensionText.Mid(bar + 1);
    // A heading goes to the first line of each run of equal titles. As the remembered title starts
    // empty, an empty one at the beginning produces no heading.
    if (title != remembered) {
      remembered = title;
      e->heading = L"\n" + title;
    }
    e->dimensionText = e->dimensionText.Left(bar);
  }
}

// ---- journal

StListeJournal::Join::Join(StListeJournal& journal, StListeClass& list, int target)
    : m_list(list), m_previous(list.m_journal), m_previousTarget(list.m_journalTarget) {
  // From here on AddMMDArtikel on this list goes to the journal. The former journal and target
  // were saved above, so joins can be nested.
  list.m_journal = &journal;
  list.m_journalTarget = target;
}

// Puts back what was there before, which is right for nested joins only if they end in the reverse
// order of their start. The list must outlive the join.
StListeJournal::Join::~Join() {
  m_list.m_journal = m_previous;
  m_list.m_journalTarget = m_previousTarget;
}

namespace {

// Mixes the seed into the result, so the same texts in a different order give a different hash.
// The view avoids copying the string.
size_t HashOf(const CString& s, size_t seed) {
  const size_t h = std::hash<std::wstring_view>()(std::wstring_view(s.GetString(), static_cast<size_t>(s.GetLength())));
  return seed ^ (h + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

}  // namespace

void StListeJournal::note(int target, float quantity, const CString& unit, const CString& manufacturer,
                          const CString& catalog, const CString& articleNumber, const CString& shortText,
                          const CString& dimensionText, int dimensionValue, const CString& articleKey,
                          int alternative) {
  // The keys tell most lines apart; the texts are compared below, not hashed.
  size_t h = static_cast<size_t>(dimensionValue) * 31u + static_cast<size_t>(alternative);
  for (const CString* s : {&unit, &articleNumber, &articleKey}) h = HashOf(*s, h);
  // The size of m_lines stands for "not found yet" and is also the index that a new line will get.
  uint32_t line = static_cast<uint32_t>(m_lines.size());
  // An equal hash only names candidates. The full comparison below decides, so a collision can't
  // join two different lines. Unlike merge it includes the manufacturer, because the journal must
  // be able to repeat each call exactly.
  const auto [from, to] = m_index.equal_range(h);
  for (auto it = from; it != to; ++it) {
    const StLEntry& e = m_lines[it->second];
    if (e.dimensionValue == dimensionValue && e.alternative == alternative && e.unit == unit &&
        e.manufacturer == manufacturer && e.catalog == catalog && e.articleNumber == articleNumber &&
        e.shortText == shortText && e.dimensionText == dimensionText && e.articleKey == articleKey) {
      line = it->second;
      break;
    }
  }
  if (line == m_lines.size()) {
    // The stored line has quantity 0, as it merely describes the article. The quantities stay
    // separate in m_adds, in the order of the calls, so that a replay of any part of them merges
    // just as the direct calls would.
    m_lines.emplace_back(0.0f, unit, manufacturer, catalog, articleNumber, shortText, dimensionText, articleKey,
                         dimensionValue, alternative);
    m_index.emplace(h, line);
  }
  m_adds.push_back({line, quantity, target});
}

// Finds what is remembered about a list by its serial, not its address: a list that was cleared or
// sorted has a new serial and starts with no placements.
StListeJournal::Placed& StListeJournal::placedOn(const StListeClass& list) const {
  for (Placed& p : m_placed)
    if (p.serial == list.m_serial) return p;
  // A few lists at a time, each in its place (a replay keeps one for each target): the oldest
  // makes room.
  constexpr size_t kLists = 16;
  // With the space reserved up front push_back never moves the elements, so the pointers that
  // replay holds stay valid while further lists are entered.
  if (m_placed.capacity() < kLists) m_placed.reserve(kLists);
  if (m_placed.size() < kLists) {
    m_placed.push_back({list.m_serial, {}});
    return m_placed.back();
  }
  // The slots are reused in turn: with 16 in use, the next list takes slot 0, the one after it
  // slot 1. The positions are cleared because they refer to the former list.
  Placed& oldest = m_placed[m_nextPlaced++ % kLists];
  oldest.serial = list.m_serial;
  oldest.at.clear();
  return oldest;
}

// Repeats the adds from index from up to, but not including, to; an end beyond the recorded adds
// is cut off. Target 0 goes to first, other targets to second, and they are skipped when second is
// null. Remembering where each line went saves the search in merge on repeated adds.
void StListeJournal::replay(size_t from, size_t to, StListeClass& first, StListeClass* second) const {
  Placed* placed[2] = {nullptr, nullptr};
  for (size_t i = from; i < to && i < m_adds.size(); ++i) {
    const Noted& add = m_adds[i];
    StListeClass* list = add.target == 0 ? &first : second;
    if (!list) continue;
    const StLEntry& e = m_lines[add.line];
    // The receiving list is itself being recorded, so the add is passed on to its journal and
    // nothing is placed yet.
    if (list->m_journal) {
      list->AddMMDArtikel(add.quantity, e.unit, e.manufacturer, e.catalog, e.articleNumber, e.shortText,
                          e.dimensionText, e.dimensionValue, e.articleKey, e.alternative);
      continue;
    }
    if (add.quantity == 0.0f) continue;
    Placed*& on = placed[add.target == 0 ? 0 : 1];
    // The serial is compared again on each add, because a slot can be handed to another list and
    // then no longer describes this one.
    if (!on || on->serial != list->m_serial) on = &placedOn(*list);
    // Sized for all known lines at once, so that it rarely grows again. New places start at 0,
    // which means not placed.
    if (on->at.size() <= add.line) on->at.resize(m_lines.size());
    auto& [at, line] = on->at[add.line];
    // The line that took this line's adds before takes it again (a text line only once).
    if (at > 0 && at <= list->GetSize() && list->GetAt(at - 1) == line) {
      // Same effect as merge for a line that is already there, without the search. Text lines keep
      // their quantity of 1.
      if (e.unit != L"_VT") list->GetAt(at - 1)->quantity += add.quantity;
      continue;
    }
    const INT_PTR took = list->merge(add.quantity, e.unit, e.manufacturer, e.catalog, e.articleNumber, e.shortText,
                                     e.dimensionText, e.dimensionValue, e.articleKey, e.alternative);
    // Stored one higher than the index, so that 0 can mean "none": index 0 is kept as 1, and a
    // result of -1 becomes 0.
    at = took + 1;
    line = took >= 0 ? list->GetAt(took) : nullptr;
  }
}

void StListeJournal::clear() {
  // These members belong together: the adds, the hash index and the placements all refer to lines
  // by their index in m_lines, so clearing some of them would leave indexes pointing at nothing.
  m_adds = {};
  m_lines = {};
  m_index = {};
  m_placed = {};
  m_nextPlaced = 0;
}
