// The bill of materials of the drinking-water network: collection of the component lines into the
// group lists, the report tree of the print layout, the tender-export tree and the export driver.
#include "potablenet/Stueckliste.h"

#include <afxwin.h>
#include <corebase/DataTree.h>
#include <corebase/Localizer.h>
#include <corebase/PrintEngine.h>
#include <corebase/WaitMessage.h>
#include <netcommon/ASDExport.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/EXCELExport.h>
#include <netcommon/GAEBExport.h>
#include <netcommon/GOSTExport.h>
#include <netcommon/Projekt.h>
#include <netcommon/UGSExport.h>
#include <netframework/BomArticles.h>
#include <netframework/ModuleFolders.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/NetPrintDialog.h>
#include <netframework/OpenWrittenFile.h>
#include <netframework/PrintThemes.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <cstdint>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ModuleText.h"
#include "potablenet/ModuleProfile.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetTexts.h"
#include "potablenet/PotableModule.h"
#include "model/BomLines.h"
#include "reports/ReportFrame.h"

namespace {

// Unit value that marks a line as heading text instead of an article. The report prints such a
// line with its short text alone, and the pipe sections use it to open a new pipe system.
constexpr const wchar_t* kTextLine = L"_VT";
constexpr const wchar_t* kAnonymousManufacturer = L"1988";

bool IsTextLine(const StLEntry& line) { return line.unit == kTextLine; }
// The mark may stand anywhere in the key, unlike the medium marks, which count only at its end.
// Insulation headings match as well, so callers that treat headings apart test IsTextLine first.
bool IsInsulation(const StLEntry& line) { return line.articleKey.Find(L"ISO#") >= 0; }

// The components of the installation (its circulation's after them) or of the whole network; a
// component may occur twice.
std::vector<vxNetBauteil*> GatherComponents(vxNetContainer& net, vxNetAnlage* installation) {
  // Null entries are dropped here, duplicates are not: a component listed by two sections comes
  // back twice, and CollectAll relies on the visited mark to count it once.
  std::vector<vxNetBauteil*> all;
  auto addArray = [&all](const vxNetBauteilArray& components) {
    for (INT_PTR i = 0; i < components.GetSize(); ++i)
      if (components[i]) all.push_back(components[i]);
  };
  if (installation) {
    addArray(installation->getBauteile());
    // Entries of the installation's list that are not a vxZirkAnlage are skipped by the cast; the
    // container's own list below is typed and needs none.
    for (INT_PTR i = 0; i < installation->getZirkAnlagen().GetSize(); ++i)
      if (auto* circulation = dynamic_cast<vxZirkAnlage*>(installation->getZirkAnlagen()[i]))
        addArray(circulation->getZirkBauteile());
    return all;
  }
  // Sections come first, the components outside them after. This walk also fixes the order in
  // which the passes of CollectAll meet their components, and KeptInOrder replays kept adds only
  // where that order matches the one they were kept in.
  for (const vxNetTeilstreckeArray* sections : {&net.getTeilstrecken(), &net.getZirkTeilstrecken()})
    for (INT_PTR i = 0; i < sections->GetSize(); ++i)
      if (vxNetTeilstrecke* section = (*sections)[i])
        for (INT_PTR k = 0; k < section->getBauteilCount(); ++k)
          if (vxNetBauteil* component = section->getBauteilAt(k)) all.push_back(component);
  addArray(net.getNetStarts());
  addArray(net.getRegler());
  for (INT_PTR i = 0; i < net.getZirkAnlagen().GetSize(); ++i)
    if (vxZirkAnlage* circulation = net.getZirkAnlagen()[i]) addArray(circulation->getZirkBauteile());
  return all;
}

// Component types that are collected together, and the group their main lines go to. An
// initializer_list does not own its elements: the static table in CollectAll keeps them alive,
// while a Pass copied from a local one would be left pointing at a dead array.
struct Pass {
  std::initializer_list<int32_t> types;
  StListeClass StuecklisteGroups::*list;
};

// Last step of CollectAll, so the bills kept for reuse are already sorted when they are copied.
// Without settings the preferred catalogue name passed to the sort is empty.
void FinishGroups(StuecklisteGroups& groups) {
  const C1988Config* settings = GetModuleSettings();
  const CString preferred = settings ? settings->catalogueName : CString();
  for (StListeClass* list : {&groups.dividers, &groups.consumers, &groups.pipes, &groups.valves, &groups.fittings,
                             &groups.other, &groups.heaters})
    list->Sort(preferred, kAnonymousManufacturer);
}

// ---- report tree

CDataTree* AddSection(CDataTree& list, const CString& title) {
  CDataTree* section = list.AddChild(L"GRUPPE");
  section->AddValue(L"INHALT", title);
  return section;
}

void AddSeparator(CDataTree& section, const CString& text) { section.AddChild(L"ZEILE")->AddValue(L"KURZTEXT", text); }

using Lines = std::vector<const StLEntry*>;

// The pointers are borrowed from the list. They hold only while its entries live, so the groups
// must outlast the tree being built from them.
Lines LinesOf(const StListeClass& list) {
  Lines lines;
  for (INT_PTR i = 0; i < list.GetSize(); ++i)
    if (list[i]) lines.push_back(list[i]);
  return lines;
}

// The vector belongs to the caller and is used up: PrintBySystem erases each line it prints, which
// is how it knows what is left.
struct MediumLines {
  Lines* lines;
  CString heading;  // empty: no heading separator
};

// Cycles by pipe system: a heading taken from `headings` names the system (its manufacturer), then
// every line of each list of that system, the first of a list after its heading separator. A
// system without heading is the first remaining line's. Runs until the lists are empty, and, with
// `drainHeadings`, the headings too; every line is printed once.
void PrintBySystem(CDataTree& section, int& position, Lines& headings, const std::vector<MediumLines>& lists,
                   bool drainHeadings, bool blankBetweenCycles) {
  auto anyLeft = [&] {
    for (const MediumLines& m : lists)
      if (!m.lines->empty()) return true;
    return drainHeadings && !headings.empty();
  };
  bool firstCycle = true;
  // Each cycle removes something, so the loop ends: either a heading is taken, or the system comes
  // from the first remaining line, which then matches itself. Headings A, B with lines A1, B1, A2
  // print as A, A1, A2, B, B1. A heading whose system has no line prints alone.
  while (anyLeft()) {
    if (!firstCycle && blankBetweenCycles) AddSeparator(section, L" ");
    firstCycle = false;
    CString system;
    // A flag of its own, because an empty manufacturer is a valid system and could not be told
    // from one not yet chosen.
    bool systemSet = false;
    if (!headings.empty()) {
      const StLEntry* heading = headings.front();
      // Taken out of the caller's vector, so with drainHeadings off the headings not reached stay
      // there for a second call.
      headings.erase(headings.begin());
      AddStuecklisteNode(position, section, *heading);
      system = heading->manufacturer;
      systemSet = true;
    }
    for (const MediumLines& m : lists) {
      bool first = true;
      for (auto it = m.lines->begin(); it != m.lines->end();) {
        if (!systemSet) {
          system = (*it)->manufacturer;
          systemSet = true;
        }
        if ((*it)->manufacturer != system) {
          ++it;
          continue;
        }
        // The heading goes out only when a matching line turns up, so a medium that the current
        // system lacks leaves no empty heading. The flag starts anew for each list and cycle,
        // hence the same medium is headed again under the next system.
        if (first && !m.heading.IsEmpty()) AddSeparator(section, L"\n" + m.heading);
        first = false;
        AddStuecklisteNode(position, section, **it);
        it = m.lines->erase(it);
      }
    }
  }
}

// The order is the print order and also the index into the media and titles arrays of
// AddPipesByMedium. kMediumCount must stay last, and a new medium needs a title at the same place.
enum Medium { kPwc, kPwm, kPwh, kPwhc, kPwcc, kMediumCount };

// The medium of a pipe line by the mark at the end of its key; -1 for none.
int MediumOf(const StLEntry& line) {
  const CString& key = line.articleKey;
  auto endsWith = [&key](const wchar_t* mark) {
    const int n = static_cast<int>(wcslen(mark));
    return key.GetLength() >= n && key.Right(n) == mark;
  };
  // Each mark includes its '#', so the short one cannot catch a longer one: the last three
  // characters of a key ending in #TWW are TWW, not #TW. The order of these tests therefore does
  // not affect the result.
  if (endsWith(L"#TWW")) return kPwh;
  if (endsWith(L"#TWZW")) return kPwhc;
  if (endsWith(L"#TWZK")) return kPwcc;
  if (endsWith(L"#TWM")) return kPwm;
  if (endsWith(L"#TW")) return kPwc;
  return -1;
}

// Sorts the lines into headings, media, insulation and rest, then prints pipes and insulation as
// separate sections. Headings are picked out first, so one that ends in a medium mark does not
// become a pipe line. The medium mark is tested before the insulation mark: a line with both is
// printed among the pipes of its medium.
void AddPipesByMedium(CDataTree& list, int& position, const StListeClass& pipes) {
  Lines pipeHeadings, isoHeadings, media[kMediumCount], insulation, rest;
  for (const StLEntry* line : LinesOf(pipes)) {
    if (IsTextLine(*line)) {
      (IsInsulation(*line) ? isoHeadings : pipeHeadings).push_back(line);
      continue;
    }
    const int medium = MediumOf(*line);
    if (medium >= 0)
      media[medium].push_back(line);
    else if (IsInsulation(*line))
      insulation.push_back(line);
    else
      rest.push_back(line);
  }
  bool anyPipe = !rest.empty();
  for (const Lines& m : media) anyPipe = anyPipe || !m.empty();
  if (anyPipe) {
    CDataTree* section = AddSection(list, Translate(L"Rohrleitungen"));
    const wchar_t* titles[kMediumCount] = {L"PWC:", L"PWM:", L"PWH:", L"PWH-C:", L"PWC-C:"};
    std::vector<MediumLines> lists;
    for (int m = 0; m < kMediumCount; ++m) lists.push_back({&media[m], Translate(titles[m])});
    // The headings are not drained here, because those beyond the last medium line may belong to
    // lines without a mark, which the next call prints. If only such lines exist, this call prints
    // nothing.
    PrintBySystem(*section, position, pipeHeadings, lists, false, true);
    // Lines without a medium mark and the headings left over, after the media.
    if (!rest.empty() || !pipeHeadings.empty()) {
      // The blank row only divides; when no medium printed anything, the section would otherwise
      // begin with it.
      if (section->GetChildCount() > 0) AddSeparator(*section, L" ");
      PrintBySystem(*section, position, pipeHeadings, {{&rest, CString()}}, true, true);
    }
  } else if (!pipeHeadings.empty()) {
    CDataTree* section = AddSection(list, Translate(L"Rohrleitungen"));
    // With no lists the loop runs on the headings alone and prints each of them once.
    PrintBySystem(*section, position, pipeHeadings, {}, true, true);
  }
  if (!isoHeadings.empty() || !insulation.empty()) {
    CDataTree* section = AddSection(list, Translate(L"Dämmung"));
    PrintBySystem(*section, position, isoHeadings, {{&insulation, Translate(L"Dämmung")}}, true, false);
  }
}

void AddLinesInOrder(CDataTree& list, int& position, const CString& title, const Lines& lines) {
  if (lines.empty()) return;
  CDataTree* section = AddSection(list, title);
  bool first = true;
  for (const StLEntry* line : lines) {
    // A heading gets a blank row before it unless it opens the section.
    if (IsTextLine(*line) && !first) AddSeparator(*section, L" ");
    first = false;
    AddStuecklisteNode(position, *section, *line);
  }
}

void AddPipesInOrder(CDataTree& list, int& position, const StListeClass& pipes) {
  Lines pipeLines, insulation;
  for (const StLEntry* line : LinesOf(pipes)) (IsInsulation(*line) ? insulation : pipeLines).push_back(line);
  AddLinesInOrder(list, position, Translate(L"Rohrleitungen"), pipeLines);
  AddLinesInOrder(list, position, Translate(L"Dämmung"), insulation);
}

void AddGroup(CDataTree& list, int& position, const CString& title, const StListeClass& lines) {
  if (lines.GetSize() == 0) return;
  CDataTree* section = AddSection(list, title);
  for (const StLEntry* line : LinesOf(lines)) AddStuecklisteNode(position, *section, *line);
}

// ---- export tree

void AddExportPositions(CASCIIExport& tree, const CString& title, StListeClass& lines, bool asd) {
  if (lines.GetSize() == 0) return;
  tree.addTitel(title);
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    StLEntry* line = lines[i];
    if (!line) continue;
    // Changes the entry itself, which is why this function takes the list non-const. The export
    // works on lines of its own: CopyGroups clones the entries, so a kept bill does not see these
    // changes.
    PrepareExportPositionTexts(*line, asd);
    tree.addPosition(line->quantity, line->unit, line->manufacturer, line->articleNumber, line->shortText, CString(),
                     0.0f, line->alternative);
  }
}

void AddExportPipes(CASCIIExport& tree, const StListeClass& pipes, bool asd, bool spreadsheet) {
  if (pipes.GetSize() == 0) return;
  tree.addTitel(Translate(L"Rohrleitungen und Zubehör"));
  for (const StLEntry* line : LinesOf(pipes)) {
    CString manufacturer = line->manufacturer;
    CString number = line->articleNumber;
    // Manufacturer and number go out together or not at all. A number without manufacturer is
    // dropped, and a number that is empty or contains '#' takes the manufacturer with it:
    // "DN20#TW" exports as two blank fields.
    if (manufacturer.IsEmpty()) number.Empty();
    if (number.IsEmpty() || number.Find(L'#') >= 0) {
      manufacturer.Empty();
      number.Empty();
    }
    CString text = line->shortText;
    CString unit = line->unit;
    // The heading mark is blanked for these two outputs; the others receive it as the unit of the
    // position.
    if (IsTextLine(*line) && (asd || spreadsheet)) unit.Empty();
    if (asd) {
      // Line breaks and colons are replaced one for one in the ASD text: "A:" followed by a line
      // feed and "B" becomes "A", character 174, "|", "B".
      text.Replace(L'\n', L'|');
      text.Replace(L'\r', L' ');
      text.Replace(L':', static_cast<wchar_t>(174));
    } else {
      text.Replace(L'\r', L' ');
    }
    tree.addPosition(line->quantity, unit, manufacturer, number, text, CString(), 0.0f, line->alternative);
  }
}

// Null means no filter, an empty array means that nothing takes part. With element selection
// switched on and no items given, the result is the empty array, so the bill stays empty instead
// of covering everything. The array is static so that the returned pointer stays valid.
const CStringArray* ChosenItems(CStringArray* items, bool wholeNetwork) {
  static const CStringArray none;
  if (wholeNetwork || !CNetPrintDialog::s_selectElements) return nullptr;
  return items ? items : &none;
}

}  // namespace

// ---- collection

namespace {

using GroupList = StListeClass StuecklisteGroups::*;
// Empty and CopyGroups walk this table. A list added to StuecklisteGroups but not here would be
// missing from each bill that is served from the kept ones.
constexpr GroupList kGroupLists[] = {
    &StuecklisteGroups::fittings,  &StuecklisteGroups::valves,   &StuecklisteGroups::other,  &StuecklisteGroups::pipes,
    &StuecklisteGroups::consumers, &StuecklisteGroups::dividers, &StuecklisteGroups::heaters};

// The lines kept while a StuecklisteReuseScope lives, by network, installation and network state.
struct KeptBill {
  vxNetContainer* net = nullptr;
  vxNetAnlage* installation = nullptr;
  int state = 0;
  StuecklisteGroups groups;
};
// Number of live scopes. They may nest: the outermost one sets up the shared reads, and all that
// was kept goes when the count is back at zero.
int g_reuseScopes = 0;
std::vector<std::unique_ptr<KeptBill>> g_keptBills;
std::optional<BomReadScope> g_bomReads;
std::optional<SystemTablesScope> g_systemTables;

// Each settled component's adds as a range of the journal, in a table of their own: open addressing
// on the component's address, at most half full.
class KeptRanges {
 public:
  // A null component marks a free slot. Entries are not removed one by one, so a probe may stop at
  // the first free slot.
  struct Slot {
    const vxNetBauteil* component = nullptr;
    uint32_t from = 0, to = 0;
  };
  void set(const vxNetBauteil* c, size_t from, size_t to) {
    // Tested before the search, since find needs at least one free slot to end on a new component.
    // With 1024 slots the 512th component still fits; the next one doubles the table. It also
    // guards the first call, when there are no slots yet.
    if (2 * (m_used + 1) > m_slots.size()) grow();
    Slot& slot = find(c);
    if (!slot.component) ++m_used;
    slot = {c, static_cast<uint32_t>(from), static_cast<uint32_t>(to)};
  }
  // Room for that many components without growing.
  void reserve(size_t components) {
    // Sizes start at 1024 and only double, because find masks with size - 1 and needs a power of
    // two. For 1000 components 2002 slots are wanted, which gives 2048.
    size_t size = 1024;
    while (size < 2 * (components + 1)) size *= 2;
    if (size > m_slots.size()) rehash(size);
  }
  const Slot* get(const vxNetBauteil* c) const {
    if (m_slots.empty()) return nullptr;
    // find hands out a writable slot but changes nothing itself; the cast only lets the lookup
    // share the probing code.
    const Slot& slot = const_cast<KeptRanges*>(this)->find(c);
    return slot.component ? &slot : nullptr;
  }

 private:
  Slot& find(const vxNetBauteil* c) {
    const size_t mask = m_slots.size() - 1;
    // The low four bits are dropped, since aligned addresses hardly differ there; the
    // multiplication spreads the rest and the mask brings the result into the table. On a
    // collision the search moves on slot by slot and wraps at the end.
    size_t at = (reinterpret_cast<uintptr_t>(c) >> 4) * 0x9e3779b97f4a7c15ull >> 17 & mask;
    while (m_slots[at].component && m_slots[at].component != c) at = (at + 1) & mask;
    return m_slots[at];
  }
  void grow() { rehash(std::max<size_t>(1024, 2 * m_slots.size())); }
  void rehash(size_t size) {
    // The old slots are swapped out first, because each position depends on the table size and has
    // to be found again. m_used stays as it is: the same components go back in.
    std::vector<Slot> old(size);
    old.swap(m_slots);
    for (const Slot& slot : old)
      if (slot.component) find(slot.component) = slot;
  }
  std::vector<Slot> m_slots;
  size_t m_used = 0;
};

// The adds of the settled components: each one's range of the journal, in the order they were kept
// (the network's), with its type; by component once a collection asks out of that order.
struct KeptLines {
  // The range is half open: from is the first journal entry of the component, to is one past its
  // last. Equal values mean a component that added nothing, which is still an answer worth
  // keeping.
  struct Kept {
    const vxNetBauteil* component;
    uint32_t from, to;
    int32_t type;
  };
  StListeJournal journal;
  std::vector<Kept> kept;
  std::optional<KeptRanges> ranges;

  const KeptRanges::Slot* find(const vxNetBauteil* component) {
    // Built from kept on the first lookup and not extended later. A component kept after that is
    // not found here, and the caller asks it again.
    if (!ranges) {
      ranges.emplace();
      ranges->reserve(kept.size());
      for (const Kept& k : kept) ranges->set(k.component, k.from, k.to);
    }
    return ranges->get(component);
  }
};
std::optional<KeptLines> g_keptLines;

// Components of these two kinds are not kept; each collection calls their addBillOfMaterials anew.
bool AskedEachTime(const vxNetBauteil& component) {
  return component.getTypeCode() == BT_VERTEILER || component.hasCopySource();
}

// The kept adds as a collection's passes meet their components. The whole network's passes meet the
// kept components of each pass in the order they were kept (both walk the sections in turn, each
// component where it first stands), so each pass takes its next one; a component met out of that
// order is asked again, which gives the same adds. An installation's collection finds them by
// component.
class KeptInOrder {
 public:
  template <class PassOf>
  KeptInOrder(size_t passes, PassOf passOf, bool inOrder) : m_inOrder(inOrder), m_byPass(passes), m_next(passes, 0) {
    if (!g_keptLines || !inOrder) return;
    const std::vector<KeptLines::Kept>& kept = g_keptLines->kept;
    // The indices rise within each pass, so the order of keeping is preserved. passOf must be the
    // caller's own mapping and passes must exceed its highest result: CollectAll passes kPassCount
    // + 1 because unnamed types map to kPassCount.
    for (size_t i = 0; i < kept.size(); ++i) m_byPass[passOf(kept[i].type)].push_back(static_cast<uint32_t>(i));
  }

  // The component's kept adds made on the lists; false when it has none. `passed` tells a kept
  // component that the pass went by (taken already, or not taking part).
  template <class Passed>
  bool replay(size_t pass, const vxNetBauteil& component, StListeClass& list, StListeClass* materialList,
              Passed&& passed) {
    if (!g_keptLines) return false;
    if (!m_inOrder) {
      const KeptRanges::Slot* kept = g_keptLines->find(&component);
      if (!kept) return false;
      g_keptLines->journal.replay(kept->from, kept->to, list, materialList);
      return true;
    }
    const std::vector<KeptLines::Kept>& kept = g_keptLines->kept;
    const std::vector<uint32_t>& ids = m_byPass[pass];
    size_t& next = m_next[pass];
    while (next < ids.size() && kept[ids[next]].component != &component && passed(*kept[ids[next]].component)) ++next;
    // The cursor skips only kept components the pass is done with, and stops at one still to come.
    // Say A, B, C are kept and B is met first: A is pending, so B is refused and asked directly; A
    // then replays, and for C the visited B is skipped. Moving past A at once would have lost its
    // kept adds.
    if (next >= ids.size() || kept[ids[next]].component != &component) return false;
    const KeptLines::Kept& k = kept[ids[next++]];
    g_keptLines->journal.replay(k.from, k.to, list, materialList);
    return true;
  }

 private:
  bool m_inOrder;
  std::vector<std::vector<uint32_t>> m_byPass;
  std::vector<size_t> m_next;
};

int NetworkState() {
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->networkState : 0;
}

bool Empty(const StuecklisteGroups& groups) {
  for (GroupList list : kGroupLists)
    if ((groups.*list).GetSize() > 0) return false;
  return true;
}

void CopyGroups(const StuecklisteGroups& from, StuecklisteGroups& to) {
  for (GroupList list : kGroupLists) {
    const StListeClass& source = from.*list;
    StListeClass& target = to.*list;
    // Sizing to zero does not free entries, so a target with lines would lose them. Both callers
    // hand in empty groups: one has checked with Empty, the other has just created them.
    target.SetSize(0, source.GetSize());
    // The target gets entries of its own, so later changes to one bill do not reach the other. A
    // null entry is copied as null, which keeps the positions equal.
    for (INT_PTR i = 0; i < source.GetSize(); ++i) target.Add(source[i] ? new StLEntry(*source[i]) : nullptr);
  }
}

void CollectAll(vxNetContainer& net, vxNetAnlage* installation, const CStringArray* chosen, StuecklisteGroups& groups);

}  // namespace

StuecklisteReuseScope::StuecklisteReuseScope() {
  // The catalogue does not change either: its articles and the pipe systems' tables are read once
  // too.
  if (g_reuseScopes++ > 0) return;
  g_bomReads.emplace();
  g_systemTables.emplace();
}

StuecklisteReuseScope::~StuecklisteReuseScope() {
  if (--g_reuseScopes > 0) return;
  // Undone in the reverse order of the constructor, kept lines first. Nothing kept survives the
  // outermost scope, so the raw network and component pointers in it are not compared with objects
  // of a later time.
  g_keptBills.clear();
  g_keptLines.reset();
  g_systemTables.reset();
  g_bomReads.reset();
}

bool StuecklisteLinesReadNeighbours(const vxNetBauteil& component) { return component.getTypeCode() != BT_ROHR; }

bool StuecklisteLinesReadPipeSizesOnly(const vxNetBauteil& component) {
  return component.getTypeCode() == BT_TSTUECK || component.getTypeCode() == BT_VERBRAUCHER;
}

// Adds a component's lines and, inside a reuse scope, notes them for the collection that follows.
// The component writes to two scratch lists joined to the journal, and the noted range is then
// replayed onto the caller's lists, so caller and later collection get the same adds. Outside a
// scope, for an unsettled component, without a material list or for the kinds of AskedEachTime, it
// is a plain call.
bool AddStuecklisteLines(vxNetBauteil& component, StListeClass& list, StListeClass* materialList, bool settled) {
  if (g_reuseScopes == 0 || !settled || !materialList || AskedEachTime(component))
    return component.addBillOfMaterials(list, materialList, 1.0);
  if (!g_keptLines) {
    // Each of the network's components is kept once at most.
    g_keptLines.emplace();
    if (const vxNetBauteilPool* pool = ModuleComponentPool())
      g_keptLines->kept.reserve(static_cast<size_t>(pool->getCount()));
  }
  StListeJournal& journal = g_keptLines->journal;
  const size_t from = journal.size();
  bool added = false;
  bool direct = false;
  {
    // The block ends the joins and drops the scratch lists before anything is replayed. The lists
    // are declared first, so the joins on them are destroyed first. The numbers 0 and 1 tell main
    // list and material list apart in the journal.
    StListeClass first, second;
    const StListeJournal::Join noteFirst(journal, first, 0), noteSecond(journal, second, 1);
    added = component.addBillOfMaterials(first, &second, 1.0);
    direct = first.GetSize() > 0 || second.GetSize() > 0;
  }
  // A line put in by hand, past the adds, is not noted: such a component is asked again.
  if (direct) return component.addBillOfMaterials(list, materialList, 1.0);
  journal.replay(from, journal.size(), list, materialList);
  g_keptLines->kept.push_back(
      {&component, static_cast<uint32_t>(from), static_cast<uint32_t>(journal.size()), component.getTypeCode()});
  return added;
}

void CollectStuecklisteEntries(vxNetContainer& net, vxNetAnlage* installation, const CStringArray* chosen,
                               StuecklisteGroups& groups) {
  // A kept bill is a complete one that began with empty groups. A selection would need a bill of
  // its own, and groups that already hold lines would lose them in the copy, so both are collected
  // directly.
  if (g_reuseScopes == 0 || chosen || !Empty(groups)) {
    CollectAll(net, installation, chosen, groups);
    return;
  }
  // Part of the key, so that a bill made before the network reached another calculation state is
  // not handed out afterwards.
  const int state = NetworkState();
  for (const auto& kept : g_keptBills) {
    if (kept->net == &net && kept->installation == installation && kept->state == state) {
      CopyGroups(kept->groups, groups);
      return;
    }
  }
  CollectAll(net, installation, nullptr, groups);
  auto kept = std::make_unique<KeptBill>();
  kept->net = &net;
  kept->installation = installation;
  kept->state = state;
  // The caller keeps the collected lines and the store gets the copy, because the export goes on
  // to change its entries.
  CopyGroups(groups, kept->groups);
  g_keptBills.push_back(std::move(kept));
}

namespace {

void CollectAll(vxNetContainer& net, vxNetAnlage* installation, const CStringArray* chosen, StuecklisteGroups& groups) {
  // Runs in four steps: the passes by type, the extra bends per section, the types no pass names,
  // then the sort. Without a selection the id set is empty and takesPart lets everything through;
  // with one, only components whose id is listed add lines. A given but empty selection thus
  // yields no lines at all.
  std::unordered_set<std::wstring> ids;
  if (chosen)
    for (INT_PTR i = 0; i < chosen->GetSize(); ++i) ids.insert(chosen->GetAt(i).GetString());
  auto takesPart = [&](const vxNetBauteil& c) { return !chosen || ids.count(c.getId().GetString()) > 0; };

  const std::vector<vxNetBauteil*> all = GatherComponents(net, installation);

  // Passes run from top to bottom, and several share the valves list, so this order decides in
  // which sequence their lines arrive there. The material lines of each pass go to the fittings as
  // second list.
  static const Pass kPasses[] = {
      {{BT_VERBRAUCHER, BT_HYDRANT}, &StuecklisteGroups::consumers},
      {{BT_DRUCKMINDERER}, &StuecklisteGroups::valves},
      {{BT_ABSPERRVENTIL, BT_RUECKFLUSSVERHINDERER}, &StuecklisteGroups::valves},
      {{BT_STRANGVENTIL}, &StuecklisteGroups::valves},
      {{BT_PUMPE}, &StuecklisteGroups::valves},
      {{BT_MISCHER}, &StuecklisteGroups::valves},
      {{BT_WASSERERWAERMER, BT_WASSERKUEHLER, BT_RADIATOR}, &StuecklisteGroups::heaters},
      {{BT_ZAEHLER}, &StuecklisteGroups::valves},
      {{BT_VERTEILER}, &StuecklisteGroups::valves},
      {{BT_FILTER, BT_ENTHAERTUNG, BT_DOSIERUNG, BT_SYSTEMTRENNER, BT_AUSDEHNUNGSGEFAESS}, &StuecklisteGroups::valves},
      {{BT_ROHR}, &StuecklisteGroups::pipes},
      {{BT_FORMSTUECK, BT_TSTUECK, BT_DOSE, BT_TSTUECKKREUZ}, &StuecklisteGroups::fittings},
      {{BT_VENTURIDUESE}, &StuecklisteGroups::dividers},
      {{BT_HAUSANSCHLUSS, BT_STRANGEINGANG, BT_STRANGAUSGANG, BT_ABSCHLUSS}, &StuecklisteGroups::other},
  };
  // Each component under the first pass that names its type (kPassCount: none), in the network's
  // order: a pass then meets its own components in that order, as a walk over all of them would.
  constexpr size_t kPassCount = std::size(kPasses);
  // The first pass of each type named, looked up once per component; kPassCount for the others.
  static const std::vector<std::pair<int32_t, size_t>> kPassOfType = [] {
    std::vector<std::pair<int32_t, size_t>> table;
    // Counts down so that an earlier pass overwrites a later one: a type named in passes 3 and 7
    // ends up with 3. The table is sorted afterwards for the binary search in passOf.
    for (size_t p = kPassCount; p-- > 0;)
      for (const int32_t type : kPasses[p].types) {
        const auto known = std::find_if(table.begin(), table.end(), [type](const auto& e) { return e.first == type; });
        if (known != table.end())
          known->second = p;
        else
          table.emplace_back(type, p);
      }
    std::sort(table.begin(), table.end());
    return table;
  }();
  const auto passOf = [](int32_t type) {
    // Pairs compare by type first, and 0 is the smallest pass, so the search lands on the type's
    // entry whatever its pass: (type, 0) is not above (type, 11).
    const auto at = std::lower_bound(kPassOfType.begin(), kPassOfType.end(), std::make_pair(type, size_t(0)));
    return at != kPassOfType.end() && at->first == type ? at->second : kPassCount;
  };
  // The extra last bucket takes the types no pass names; passOf returns its index for them.
  std::vector<std::vector<vxNetBauteil*>> byPass(kPassCount + 1);
  // Each component's mark cleared where its pass is looked up: one visit to it.
  for (vxNetBauteil* component : all) {
    component->setVisited(false);
    byPass[passOf(component->getTypeCode())].push_back(component);
  }
  KeptInOrder kept(kPassCount + 1, passOf, !installation);
  const auto passed = [&takesPart](const vxNetBauteil& c) { return c.isVisited() || !takesPart(c); };
  for (size_t p = 0; p < kPassCount; ++p) {
    for (vxNetBauteil* component : byPass[p]) {
      // The mark set at the end of this loop makes a component that was gathered twice count once.
      // It has to be cleared for all components before the first pass, since earlier work may have
      // left it set.
      if (component->isVisited() || !takesPart(*component)) continue;
      if (!kept.replay(p, *component, groups.*kPasses[p].list, &groups.fittings, passed))
        component->addBillOfMaterials(groups.*kPasses[p].list, &groups.fittings, 1.0);
      component->setVisited(true);
    }
  }
  // The extra bends of each section once, with its first component where that takes part; a
  // section without extra bends has none to add.
  std::unordered_set<const vxNetTeilstrecke*> sections;
  for (vxNetBauteil* component : all) {
    vxNetTeilstrecke* section = component->getTeilstrecke();
    if (!section) continue;
    int32_t bends45 = 0, bends90 = 0;
    section->getBogenCounts(bends45, bends90);
    // The section is entered in the set before the selection is checked, so its first component
    // alone decides. If A and B share a section and only B is chosen, its extra bends are not
    // added, even though B takes part.
    if (bends45 + bends90 <= 0 || !sections.insert(section).second || !takesPart(*component)) continue;
    section->addBillOfMaterials(0, groups.fittings, 1.0);
  }
  // Every other kind (the controller, say) into the fittings: a component of a pass's type was
  // taken there or does not take part.
  for (vxNetBauteil* component : byPass[kPassCount]) {
    if (component->isVisited() || !takesPart(*component)) continue;
    if (!kept.replay(kPassCount, *component, groups.fittings, &groups.fittings, passed))
      component->addBillOfMaterials(groups.fittings, &groups.fittings, 1.0);
    component->setVisited(true);
  }
  // The kept adds serve the whole network's collection once.
  if (!installation) g_keptLines.reset();
  FinishGroups(groups);
}

}  // namespace

void CollectStuecklisteEntries(vxNetAnlage* installation, CStringArray* items, StListeClass& fittings,
                               StListeClass& valves, StListeClass& other, StListeClass& pipes, StListeClass& consumers,
                               StListeClass& dividers, StListeClass& heaters) {
  vxNetContainer* net = GetNetContainer();
  if (!net) return;
  StuecklisteGroups groups;
  CollectStuecklisteEntries(*net, installation, ChosenItems(items, false), groups);
  // The lines move into the caller's lists.
  const std::pair<StListeClass*, StListeClass*> moves[] = {
      {&groups.fittings, &fittings}, {&groups.valves, &valves},       {&groups.other, &other},
      {&groups.pipes, &pipes},       {&groups.consumers, &consumers}, {&groups.dividers, &dividers},
      {&groups.heaters, &heaters}};
  for (const auto& [from, to] : moves) {
    to->Append(*from);
    // Each entry ends up in one list only; without this, the local groups and the caller's list
    // would both hold it. Lines already in the caller's lists stay, as the new ones are appended.
    from->RemoveAll();
  }
}

// ---- report

void AddStuecklisteNode(int& position, CDataTree& node, const StLEntry& line) {
  CDataTree* child = node.AddChild(L"ZEILE");
  // Counted before the heading test, so a heading uses up a number without showing it: a heading
  // followed by two articles prints nothing, 2 and 3.
  ++position;
  if (IsTextLine(line)) {
    child->AddValue(L"KURZTEXT", line.shortText);
    return;
  }
  child->AddValue(L"POS", position);
  // A zero quantity leaves the field out instead of printing 0. Piece articles are shown without
  // decimals, others with one: 12.34 becomes 12.3.
  if (line.quantity != 0.0f)
    child->AddValue(L"ANZAHL", static_cast<double>(line.quantity), line.IsStueckArtikel() ? L"%.0f" : L"%.1f");
  child->AddValue(L"EINHEIT", line.unit);
  child->AddValue(L"KURZTEXT", (line.shortText + L"\n"));
  child->AddValue(L"ARTNR", line.manufacturer.IsEmpty() ? L"" : line.articleNumber.GetString());
  if (line.alternative) child->AddValue(L"ALT", L"A");
}

void BuildStuecklisteReport(vxNetContainer* net, vxNetAnlage* installation, CDataTree& tree,
                            const CStringArray* chosen) {
  // Emptied before the network is checked, so that without a network the tree does not keep the
  // lines of an earlier report.
  tree.cleanUp();
  if (!net) return;
  StuecklisteGroups groups;
  CollectStuecklisteEntries(*net, installation, chosen, groups);
  CDataTree* list = tree.AddChild(L"STUECKLISTE");
  if (CADWrapper* cad = CadInterface::Get()) cad->addProgramName(*list, GetModuleTitle());
  // One counter runs through all groups, so position numbers continue from section to section and
  // depend on the order of the calls below.
  int position = 0;
  const C1988Config* settings = GetModuleSettings();
  if (settings && settings->pipeBillPerPipeType)
    AddPipesByMedium(*list, position, groups.pipes);
  else
    AddPipesInOrder(*list, position, groups.pipes);
  AddGroup(*list, position, GetStroemungsteilerName(), groups.dividers);
  AddGroup(*list, position, Translate(L"Formteile und Zubehör"), groups.fittings);
  AddGroup(*list, position, Translate(L"Trinkwassererwärmer"), groups.heaters);
  AddGroup(*list, position, Translate(L"Armaturen und Einbauteile"), groups.valves);
  AddGroup(*list, position, Translate(L"Verbraucher"), groups.consumers);
  AddGroup(*list, position, Translate(L"Sonstiges"), groups.other);
}

void BuildStuecklisteReport(vxNetAnlage* installation, CDataTree& tree, CStringArray* items) {
  BuildStuecklisteReport(GetNetContainer(), installation, tree, ChosenItems(items, false));
}

CDataTree& GetStuecklisteData() { return ModuleReportData(L"Stueckliste"); }

CPrintEngine* GetStuecklisteEngine() { return ModuleReportEngine(L"Stueckliste"); }

void PrintStueckliste(CDC* pDC, CPrintInfo* pInfo, CStringArray* items, int* pageCount) {
  CDataTree& tree = GetStuecklisteData();
  tree.cleanUp();
  CPrintEngine* engine = GetStuecklisteEngine();
  if (!engine) return;
  // Without both a device context and print info the text layout is used and only the page file is
  // written; the text export relies on that and reads the pages afterwards.
  const bool printing = pDC && pInfo;
  if (!UseModulePrintLayout(engine, printing ? L"Stueckliste.prx" : L"TXT_Stueckliste.prx")) return;
  engine->SetDataPtr(&tree);
  vxNetContainer* net = GetNetContainer();
  BuildStuecklisteReport(net, net ? net->getCurrentAnlage() : nullptr, tree, ChosenItems(items, false));
  if (printing) {
    engine->SetCurPage(0);
    engine->SetEngineDC(pDC);
  }
  engine->WriteTempFile(-1);
  // Added to the caller's count, not assigned. The early returns above leave it untouched, which
  // the text export recognises as a failure by its zero pages.
  if (pageCount) *pageCount += engine->GetPageCount();
}

bool IsStuecklisteAvailable() {
  const C1988Config* settings = GetModuleSettings();
  return IsNetReportAvailable() && settings && settings->networkState >= 4;
}

// ---- export

void FillStuecklisteExport(vxNetContainer& net, vxNetAnlage* installation, const CString& output, CASCIIExport& tree,
                           const CStringArray* chosen) {
  StuecklisteGroups groups;
  CollectStuecklisteEntries(net, installation, chosen, groups);
  tree.addLos(Translate(L"Trinkwasser"));
  tree.addGewerk(Translate(L"Trinkwasser"));
  // Compared in upper case for the two outputs that need special texts; ExportStueckliste itself
  // accepts only the exact spelling of its list.
  CString upper = output;
  upper.MakeUpper();
  const bool asd = upper == L"ASD";
  const bool spreadsheet = upper == L"XLS";
  AddExportPipes(tree, groups.pipes, asd, spreadsheet);
  AddExportPositions(tree, GetStroemungsteilerName(), groups.dividers, asd);
  AddExportPositions(tree, Translate(L"Formteile und Zubehör"), groups.fittings, asd);
  AddExportPositions(tree, Translate(L"Trinkwassererwärmer"), groups.heaters, asd);
  AddExportPositions(tree, Translate(L"Armaturen und Einbauteile"), groups.valves, asd);
  AddExportPositions(tree, Translate(L"Verbraucher und Zubehör"), groups.consumers, asd);
  AddExportPositions(tree, Translate(L"Sonstiges"), groups.other, asd);
}

void FillStuecklisteExport(vxNetAnlage* installation, const CString& output, CASCIIExport* tree, CStringArray* items) {
  vxNetContainer* net = GetNetContainer();
  if (!net || !tree) return;
  FillStuecklisteExport(*net, installation, output, *tree, ChosenItems(items, false));
}

// Returns 0 for an unknown output, -1 after a reported failure, otherwise the pages of a text
// export or the positions of any other. counter grows only on success.
int ExportStueckliste(CString output, CString path, CStringArray* items, int* counter, bool wholeNetwork) {
  static const wchar_t* const kOutputs[] = {L"TXT", L"XLS", L"ASD", L"UGS", L"D81", L"gost"};
  bool known = false;
  for (const wchar_t* name : kOutputs) known = known || output == name;
  if (!known) return 0;

  auto failed = [&path]() {
    CString text;
    text.Format(Translate(L"Die Stückliste konnte nicht exportiert werden: %s"), path.GetString());
    ModuleLog(text);
    ShowModuleMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return -1;
  };

  if (output == L"TXT") {
    int pages = 0;
    PrintStueckliste(nullptr, nullptr, items, &pages);
    // The page test comes first: pages above zero prove that PrintStueckliste found an engine, so
    // the pointer can be used here.
    if (pages <= 0 || !GetStuecklisteEngine()->OutputToTextFile(path, 1)) return failed();
    if (counter) *counter += pages;
    return pages;
  }

  vxNetContainer* net = GetNetContainer();
  if (!net) return failed();
  CWnd* parent = CWnd::FromHandle(::GetForegroundWindow());
  // The writers' base has no virtual destructor: each is owned by its own type.
  ProjektClass project;
  project.Load();
  std::unique_ptr<CASDExport> asd;
  std::unique_ptr<CGAEBExport> gaeb;
  std::unique_ptr<CUGSExport> ugs;
  std::unique_ptr<CEXCELExport> excel;
  std::unique_ptr<CGOSTExport> gost;
  CASCIIExport* writer = nullptr;
  // Creates the writer in the pointer passed in, with the type taken from that pointer. The shared
  // writer variable only refers to it for the calls through the base; ownership stays with the
  // typed pointer.
  auto make = [&](auto& owned) {
    owned = std::make_unique<typename std::remove_reference_t<decltype(owned)>::element_type>(parent);
    owned->projekt = &project;
    writer = owned.get();
  };
  if (output == L"ASD")
    make(asd);
  else if (output == L"D81")
    make(gaeb);
  else if (output == L"UGS")
    make(ugs);
  else if (output == L"XLS")
    make(excel);
  else
    make(gost);

  CWaitMessage* wait = GetWaitMessage();
  if (wait) {
    wait->Show();
    wait->SetText(Translate(L"Bauteile sammeln..."));
    wait->SetProzent(output == L"XLS" || output == L"ASD" ? 10 : 0);
  }
  // For the whole network both limits fall away: the null installation gathers everything, and
  // ChosenItems returns no filter.
  FillStuecklisteExport(*net, wholeNetwork ? nullptr : net->getCurrentAnlage(), output, *writer,
                        ChosenItems(items, wholeNetwork));
  if (wait) {
    wait->SetText(Translate(L"Export..."));
    wait->SetProzent(60);
  }
  // The spreadsheet writer needs an empty template and a format template besides the path, so it
  // is called through its own type; excel is set whenever the output is XLS. The other writers
  // share the base call.
  int count = -1;
  if (output == L"XLS") {
    CString hostVersion;
    if (CADWrapper* cad = CadInterface::Get()) hostVersion = cad->getTqmVersion();
    CLocalizer* localizer = CLocalizer::instance();
    const CString format = localizer->GetLocalizedFileEx(
        GetModuleLayoutFolder() + L"PrintLayouts\\VorlageStuecklisteFormat.xlt", 1, 0, 1, 0, hostVersion);
    const CString empty = localizer->GetLocalizedFile(GetModuleResourceFolder() + L"VorlageLeer.xlt", 1);
    count = excel->doExport(empty, format, path);
  } else {
    count = writer->doExport(path);
  }
  // Nothing written is no export: the old file stays and nothing is opened.
  if (count <= 0) {
    // Hidden before failed() opens its message box, so the progress window does not stay up behind
    // it.
    if (wait) wait->Hide();
    return failed();
  }
  CString done;
  done.Format(Translate(L"%d Positionen wurden exportiert !"), count);
  ModuleLog(done);
  if (wait) {
    wait->SetText(done);
    wait->SetProzent(100);
    wait->Hide();
  }
  // A writer may have set a path of its own; the requested one is opened only if it left that
  // empty.
  if (GetOpenExportFileSetting()) OpenWrittenFile(writer->exportPath.IsEmpty() ? path : writer->exportPath, false);
  if (counter) *counter += count;
  return count;
}
