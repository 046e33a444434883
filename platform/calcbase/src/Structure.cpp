// The building structure of a project and the undo history.
#include "calcbase/Structure.h"

#include <algorithm>
#include <set>
#include <string>

#include "calcbase/ModuleTree.h"

namespace {

constexpr const wchar_t* kSectionsValue = L"Bauabschnitte";
constexpr const wchar_t* kApartmentsValue = L"Wohnungen";
bool g_allMessages = false;
// Messages are known by their full text, so a message with a changed number or name in it counts
// as another one.
std::set<std::wstring>& SwitchedOff() {
  static std::set<std::wstring> texts;
  return texts;
}

// Both structure switches are integer leaves in the data of the project's root element, not
// globals.
int RootInt(CProjekt& project, const wchar_t* key) { return project.Root().Data().GetIntLeafValue(nullptr, key); }

CString TypeName(int type) {
  // A registered display name wins; the fixed names below serve types without one.
  CString name = htTypeDisplayName(type);
  if (!name.IsEmpty()) return name;
  switch (type) {
    case kHtSectionType: return L"Bauabschnitt";
    case kHtStoreyType: return L"Geschoss";
    case kHtApartmentType: return L"Wohnung";
    case kHtRoomType: return L"Raum";
    default: return L"Element";
  }
}

// A new child of the type at the end of the parent, numbered after the last
// of its type.
CProElement* Append(CProElement& parent, int type, unsigned flags) {
  int number = 0;
  // Taken from the highest number, not from the count: after 1 and 3 comes 4, so a gap can't lead
  // to a duplicate.
  for (int i = 0; i < parent.GetChildCount(); ++i)
    if (parent.GetChild(i)->GetType() == type) number = std::max(number, parent.GetChild(i)->GetNumber());
  ++number;
  std::unique_ptr<CProElement> made = htCreateElement(type);
  CString name;
  name.Format(L"%s %d", TypeName(type).GetString(), number);
  made->SetName(name);
  made->SetNumber(number);
  // The module state is only touched when there is a flag to set.
  if (flags) made->moduleState().flags |= flags;
  return parent.AdoptChild(std::move(made));
}

// Where an element stands: its root (0 project, 1 building, 2 risers, 3
// master tables) and the child indices down from it.
struct Place {
  // -1 means that the element hangs below none of the four roots, or that there was no element.
  int root = -1;
  // Outermost index first; an empty path stands for the root itself.
  std::vector<int> path;
};

CProElement* RootOf(CProjekt& project, int index) {
  // PlaceOf tries the indices 0 to 3, so a further root needs a case here and a higher limit
  // there.
  switch (index) {
    case 0: return &project.Root();
    case 1: return &project.GetBuildingRoot();
    case 2: return &project.GetRiserRoot();
    case 3: return &project.GetMasterTableRoot();
    default: return nullptr;
  }
}

Place PlaceOf(CProjekt& project, const CProElement* element) {
  Place place;
  std::vector<int> path;
  const CProElement* e = element;
  while (e && e->GetParent()) {
    // Collected from the element upwards and reversed below: the third child of a root's first
    // child gives 2, 0 here and is stored as 0, 2.
    path.push_back(indexOfChild(e->GetParent(), e));
    e = e->GetParent();
  }
  for (int r = 0; r < 4; ++r)
    if (e && RootOf(project, r) == e) place.root = r;
  place.path.assign(path.rbegin(), path.rend());
  return place;
}

CProElement* Find(CProjekt& project, const Place& place) {
  CProElement* e = RootOf(project, place.root);
  // Once a step yields null, the rest of the path is passed over and the result is null.
  for (int i : place.path) e = e ? e->GetChild(i) : nullptr;
  return e;
}

}  // namespace

bool htSectionsOn(CProjekt& project) { return RootInt(project, kSectionsValue) != 0; }

void htSetSectionsOn(CProjekt& project, bool on) {
  project.Root().Data().SetIntLeafValue(nullptr, kSectionsValue, on ? 1 : 0);
}

// A negative stored value reads as 0, the same bound that the setter applies.
int htApartmentState(CProjekt& project) { return std::max(0, RootInt(project, kApartmentsValue)); }

void htSetApartmentState(CProjekt& project, int state) {
  project.Root().Data().SetIntLeafValue(nullptr, kApartmentsValue, std::max(0, state));
}

bool htIsBuilding(CProjekt& project, const CProElement* element) { return element == &project.GetBuildingRoot(); }

bool htIsSection(CProjekt& project, const CProElement* element) {
  // The type alone doesn't decide, as the building root never counts as a section, whatever its
  // type.
  return element && element->GetType() == kHtSectionType && !htIsBuilding(project, element);
}

int htSectionCount(CProjekt& project) {
  int n = 0;
  const CProElement& building = project.GetBuildingRoot();
  // Counts direct children of the building only; each comparison adds 0 or 1.
  for (int i = 0; i < building.GetChildCount(); ++i) n += building.GetChild(i)->GetType() == kHtSectionType;
  return n;
}

CProElement* htFirstSection(CProjekt& project) {
  return nextChild(&project.GetBuildingRoot(), kHtSectionType, nullptr);
}

int htDefaultChildType(CProjekt& project, const CProElement& parent) {
  // Asked before the type, so that the building gets sections even if its own type is in the
  // switch.
  if (htIsBuilding(project, &parent)) return kHtSectionType;
  switch (parent.GetType()) {
    case kHtSectionType: return kHtStoreyType;
    case kHtStoreyType: return kHtApartmentType;
    case kHtApartmentType: return kHtRoomType;
    default: return -1;
  }
}

CProElement* htAddDefaultChild(CProjekt& project, CProElement& parent) {
  const int type = htDefaultChildType(project, parent);
  // Types without a default child, such as a room, give null and leave the tree unchanged.
  return type < 0 ? nullptr : Append(parent, type, 0);
}

// With sections on, the current element must be a section. With sections off it must be the
// building, and the storey goes into the first section, which is made and marked implicit if there
// is none.
CProElement* htNewStorey(CProjekt& project, CProElement* current, CProElement** parent) {
  CProElement* section = nullptr;
  if (htSectionsOn(project)) {
    section = htIsSection(project, current) ? current : nullptr;
  } else if (htIsBuilding(project, current)) {
    section = htFirstSection(project);
    if (!section) section = Append(project.GetBuildingRoot(), kHtSectionType, kHtImplicitElement);
  }
  // Also written when no section fits, so the caller's pointer is null then and never stale.
  if (parent) *parent = section;
  return section ? htAddDefaultChild(project, *section) : nullptr;
}

// A current apartment takes the room directly. A storey does so only while apartments are off: its
// first apartment is used, or a hidden, implicit one is made to keep the chain storey, apartment,
// room.
CProElement* htNewRoom(CProjekt& project, CProElement* current, CProElement** parent) {
  CProElement* apartment = nullptr;
  if (current && current->GetType() == kHtApartmentType) {
    apartment = current;
  } else if (current && current->GetType() == kHtStoreyType && !htApartmentsOn(project)) {
    apartment = nextChild(current, kHtApartmentType, nullptr);
    if (!apartment) apartment = Append(*current, kHtApartmentType, kHtImplicitElement | kHtApartmentHidden);
  }
  if (parent) *parent = apartment;
  return apartment ? htAddDefaultChild(project, *apartment) : nullptr;
}

bool htToggleApartments(CProjekt& project) {
  const int state = htApartmentState(project);
  // Only 0 and 1 are switched, 0 to 1 and back; a higher state is refused with nothing changed.
  if (state > 1) return false;
  const bool on = state == 0;
  htSetApartmentState(project, on ? 1 : 0);
  CProElement& building = project.GetBuildingRoot();
  for (CProElement* a = nextElement(&building, kHtApartmentType, nullptr); a;
       a = nextElement(&building, kHtApartmentType, a)) {
    // Apartments that don't hang directly below a storey keep their flag.
    if (!a->GetParent() || a->GetParent()->GetType() != kHtStoreyType) continue;
    unsigned& flags = a->moduleState().flags;
    flags = on ? flags & ~kHtApartmentHidden : flags | kHtApartmentHidden;
  }
  return true;
}

CProElement* htCopyRoom(CProjekt&, CProElement* current) {
  if (!current || current->GetType() != kHtRoomType || !current->GetParent()) return nullptr;
  CProElement* parent = current->GetParent();
  // The copy is made by writing the room to a node and reading that back, so it holds what WriteTo
  // stores and shares no children with the original.
  CNode node(L"Element");
  current->WriteTo(node);
  std::unique_ptr<CProElement> copy = CProElement::ReadFrom(node);
  copy->SetName(current->GetName() + L" (Kopie)");
  int number = 0;
  for (int i = 0; i < parent->GetChildCount(); ++i)
    if (parent->GetChild(i)->GetType() == kHtRoomType) number = std::max(number, parent->GetChild(i)->GetNumber());
  // The copy stands right behind its original but takes the next free number: copying room 1 of 1,
  // 2, 3 gives the order 1, 4, 2, 3.
  copy->SetNumber(number + 1);
  return parent->InsertChild(indexOfChild(parent, current) + 1, std::move(copy));
}

void htSetAllMessagesMode(bool on) { g_allMessages = on; }
bool htAllMessagesMode() { return g_allMessages; }

void htSwitchOffMessage(const wchar_t* text) {
  if (text && *text) SwitchedOff().insert(text);
}
bool htIsMessageSwitchedOff(const wchar_t* text) { return text && SwitchedOff().count(text) != 0; }
int htSwitchedOffMessageCount() { return static_cast<int>(SwitchedOff().size()); }
void htShowSwitchedOffMessages() { SwitchedOff().clear(); }

// ---- undo history

CHtUndoHistory& CHtUndoHistory::instance() {
  static CHtUndoHistory history;
  return history;
}

void CHtUndoHistory::Start() {
  // Both stacks are emptied, so steps recorded for an earlier project can't be undone into this
  // one.
  m_on = true;
  m_undo.clear();
  m_redo.clear();
}

void CHtUndoHistory::Stop() {
  m_on = false;
  m_undo.clear();
  m_redo.clear();
}

// To be called before a change, because the text stored here is the state that Undo brings back.
void CHtUndoHistory::Record(const CProjekt& project) {
  if (!m_on) return;
  m_undo.push_back(project.ToText());
  // Beyond kMaxSteps the oldest step is dropped, which bounds the memory for the full project
  // texts.
  if (m_undo.size() > kMaxSteps) m_undo.erase(m_undo.begin());
  // A new change makes the undone states unreachable, so Redo has nothing left to offer.
  m_redo.clear();
}

bool CHtUndoHistory::Undo(CProjekt& project) { return CanUndo() && Step(project, m_undo, m_redo); }
bool CHtUndoHistory::Redo(CProjekt& project) { return CanRedo() && Step(project, m_redo, m_undo); }

// Serves both directions: the last text of one stack is restored, and the present state goes on
// the other. The stack from must not be empty, which the callers check first.
bool CHtUndoHistory::Step(CProjekt& project, std::vector<CString>& from, std::vector<CString>& to) {
  CString reason;
  std::unique_ptr<CProjekt> restored = CProjekt::ReadText(from.back(), reason);
  // An unreadable text ends the step before the project or either stack is changed.
  if (!restored) return false;
  // The selected element stays selected where it still stands.
  const Place place = PlaceOf(project, htFindElement(htGlobalData.currentElementId));
  to.push_back(project.ToText());
  from.pop_back();
  project.TakeContents(*restored);
  CProElement* current = place.root >= 0 ? Find(project, place) : nullptr;
  htGlobalData.currentElementId = current ? current->GetId() : 0;
  return true;
}
