// The scheme document's storeys and risers as the project's storeys and
// risers: their scheme data are those of the module's storey and riser
// extensions; inserting, removing and renaming change the project.
#include <calcbase/ModuleTree.h>
#include <calcbase/ModuleViews.h>

#include "NetHeizung/NetModule.h"

namespace {

// Stands in where a storey has no extension, so that a reference can still be returned. It is one
// shared object, reset at each call: what a caller writes into it is lost, and a reference from an
// earlier call sees the reset too.
SG::tStorey& EmptyStorey() {
  static SG::tStorey empty;
  empty = SG::tStorey();
  return empty;
}

// Works as EmptyStorey does, for riser data.
SG::tStrangData& EmptyStrangData() {
  static SG::tStrangData empty;
  empty = SG::tStrangData();
  return empty;
}

// The name read, emptied and set back, so that the desktop shows the new number.
void RefreshName(CProElement* element) {
  // The name has to be held as a copy, because the next line empties it in the element.
  const CString name = element->GetName();
  element->SetName(L"");
  element->SetName(name);
  element->Notify(0);
}

int StoreyCount(CProElement* section) { return countChildren(section, kKindStorey); }

// The index among the parent's children of its child of the kind at position
// `index` of that kind (the child count for one past the last).
int ChildIndexOfKind(CProElement* parent, int kind, int index) {
  // Children of other kinds can stand between those of the kind, so the two positions differ. With
  // the children room, storey, room, storey, storey position 1 is child index 3, and position 2
  // gives 4, which appends.
  const CProElement* child = nthChild(parent, kind, index);
  return child ? indexOfChild(parent, child) : parent->GetChildCount();
}

int ChildIndexOfStorey(CProElement* section, int index) { return ChildIndexOfKind(section, kKindStorey, index); }

int ChildIndexOfRiser(CProElement* container, int index) { return ChildIndexOfKind(container, GetRiserKind(), index); }

// Returns the first match and ignores case, so "Bath" also finds "BATH". Children of children are
// not searched.
CProElement* FindChildNamed(CProElement* parent, int kind, const CString& name) {
  for (CProElement* e = nextChild(parent, kind, nullptr); e; e = nextChild(parent, kind, e))
    if (e->GetName().CompareNoCase(name) == 0) return e;
  return nullptr;
}

}  // namespace

CSgFilerGtImpl& SchemeBridge() {
  static CSgFilerGtImpl bridge;
  return bridge;
}

// The reference leads into the extension's own data, so the scheme reads and writes the storey
// there directly. It holds no longer than the extension lives; RemoveStorey removes the element
// from the project.
SG::tStorey& CSgFilerGtImpl::GetStorey(int index) {
  CElexGeschoss* x = StoreyExtension(FindStoreyByIndex(index));
  return x ? x->storey : EmptyStorey();
}

SG::tStrangData& CSgFilerGtImpl::GetStrangData(int index) {
  CElexStrang* x = RiserExtension(FindRiserByIndex(index));
  return x ? x->data : EmptyStrangData();
}

int CSgFilerGtImpl::GetStoreyCount() { return StoreyCount(FindConstructionSection()); }

int CSgFilerGtImpl::GetStrangCount() { return countChildren(GetRiserContainer(), GetRiserKind()); }

void CSgFilerGtImpl::SetModified(int) {
  // The argument is not used. The elements are refreshed first, with the flag that is not 0, and
  // the project and the controller are marked afterwards, so that the next redraw and calculation
  // see the change.
  RefreshAllSchemeElements(1);
  htGlobalData.projectState = 1;
  // The desktop's document too: its project is saved with the change, or asked for.
  htSetProjectModified();
  SchemeController().setModified(1);
}

// `index` is the place the new storey will take. Later storeys are renumbered, then the child is
// created, then it is filled from the storey before it.
void CSgFilerGtImpl::InsertStorey(int index) {
  CProElement* section = FindConstructionSection();
  if (!section) {
    // A project without a construction section gets one in the building first, and the call is
    // then repeated with the same index. Without a building nothing is inserted.
    CProElement* building = FindBuilding();
    if (building && CreateChild(building, kKindSection)) InsertStorey(index);
    return;
  }
  // This runs before the new storey exists, while the indices still count the old ones. Inserting
  // at 1 among three storeys gives the old storeys 1 and 2 the numbers 2 and 3, which leaves 1
  // free.
  for (int i = index;; ++i) {
    CProElement* later = FindStoreyByIndex(i);
    if (!later) break;
    later->SetNumber(i + 1);
    RefreshName(later);
  }
  CProElement* previous = index > 0 ? FindStoreyByIndex(index - 1) : nullptr;
  CProElement* fresh = CreateChild(section, kKindStorey, ChildIndexOfStorey(section, index));
  if (!fresh) return;
  if (previous) {
    // The new storey takes over the previous storey's data.
    htLoadElementText(*fresh, htElementText(*previous));
    // Name and number are set after the loading, which brings in the previous storey's data. The
    // number must then be one higher, or two storeys would share it.
    fresh->SetName(previous->GetName());
    fresh->SetNumber(previous->GetNumber() + 1);
  } else {
    fresh->SetNumber(index > 0 ? index : 0);
  }
  fresh->Notify(0);
}

// Renumbers before removing, because the indices from index + 1 on hold only as long as the storey
// is still there. Each number goes down by one instead of being set from the index, so a numbering
// that starts elsewhere keeps its offset.
void CSgFilerGtImpl::RemoveStorey(int index) {
  for (int i = index + 1;; ++i) {
    CProElement* later = FindStoreyByIndex(i);
    if (!later) break;
    later->SetNumber(later->GetNumber() - 1);
    RefreshName(later);
  }
  if (CProElement* storey = FindStoreyByIndex(index)) storey->GetParent()->RemoveChild(storey);
}

// Riser numbers start at 1, so index 1 stands for number 2. With risers 1, 2 and 3 an insertion at
// 1 turns 2 and 3 into 3 and 4, and the new riser becomes 2. The shift comes first, or it would
// take in the new riser as well.
void CSgFilerGtImpl::InsertStrang(int index) {
  CProElement* container = GetRiserContainer();
  if (!container) return;
  for (CProElement* r = nextChild(container, GetRiserKind(), nullptr); r; r = nextChild(container, GetRiserKind(), r))
    if (r->GetNumber() >= index + 1) r->SetNumber(r->GetNumber() + 1);
  CProElement* fresh = CreateChild(container, GetRiserKind(), ChildIndexOfRiser(container, index));
  if (!fresh) return;
  fresh->SetNumber(index + 1);
  // The scheme data of the new riser start with the temperatures of its project element.
  if (CElexStrang* x = RiserExtension(fresh)) x->readRiserTemperatures();
}

void CSgFilerGtImpl::RemoveStrang(int index) {
  CProElement* riser = FindRiserByIndex(index);
  if (!riser) return;
  // Number and parent are read now because the riser is not to be used after RemoveChild.
  const int number = riser->GetNumber();
  CProElement* container = riser->GetParent();
  container->RemoveChild(riser);
  // The later risers close the gap, as InsertStrang opens one.
  for (CProElement* r = nextChild(container, GetRiserKind(), nullptr); r; r = nextChild(container, GetRiserKind(), r))
    if (r->GetNumber() > number) {
      r->SetNumber(r->GetNumber() - 1);
      RefreshName(r);
    }
}

// Gives the symbol at `to` a project element in the storey it now stands in. The result is 1 when
// the target's Pin was set, else 0. A 0 does not mean that the project is untouched: the apartment
// level and the room may have been created by then.
int CSgFilerGtImpl::MoveSymbolElement(const SG::tSymbolPos& from, const SG::tSymbolPos& to) {
  CSgFiler& scheme = NetApp().Scheme();
  if (!from.IsValid() || !to.IsValid()) return 0;
  const SG::tSymbol& source = scheme.GetSymbol(from);
  CProElement* element = source.Pin > 0 ? htFindElement(static_cast<unsigned>(source.Pin)) : nullptr;
  CProElement* sourceStorey = FindStoreyByIndex(from.StoreyInd);
  CProElement* targetStorey = FindStoreyByIndex(to.StoreyInd);
  if (!element || element->GetType() == kKindManifold || !sourceStorey || !targetStorey) return 0;
  CProElement* room = element->GetParent();
  if (!room || room->GetType() != kKindRoom) return 0;
  // The apartment level and the room of the element in the target storey.
  const CProElement* sourceLevel = room->GetParent();
  const CString levelName = sourceLevel ? sourceLevel->GetName() : CString();
  // Level and room are looked up by name, so several elements moved from one room meet again in
  // the same room of the target storey. They are created only if no such name exists.
  CProElement* level = FindChildNamed(targetStorey, kKindApartment, levelName);
  if (!level) {
    level = CreateChild(targetStorey, kKindApartment);
    level->SetName(levelName);
    level->SetNumber(sourceLevel ? sourceLevel->GetNumber() : 0);
  }
  CProElement* targetRoom = FindChildNamed(level, kKindRoom, room->GetName());
  if (!targetRoom) {
    targetRoom = CreateChild(level, kKindRoom);
    // The loaded text brings the room's elements along with its data; they are removed again
    // below, since only the moved element belongs here.
    htLoadElementText(*targetRoom, htElementText(*room));
    targetRoom->SetName(room->GetName());
    targetRoom->SetNumber(room->GetNumber());
    // The room's data without its elements.
    while (targetRoom->GetChildCount() > 0) targetRoom->RemoveChild(targetRoom->GetChild(0));
  }
  // Other trades stop here, with level and room in place but no element linked to the symbol.
  if (!NetMedium().heating) return 0;
  SG::tSymbol& target = scheme.GetSymbol(to);
  if (element->GetType() == kKindModuleElement) {
    for (CProElement* e = nextChild(targetRoom, kKindModuleElement, nullptr); e;
         e = nextChild(targetRoom, kKindModuleElement, e)) {
      // An element already in the target room is used before a copy is made. It must not be built
      // yet, and it is marked at once so that the next move does not take it again. If none is
      // free, the code below tries a copy.
      if (GetIntAttr(e, kAttrBuilt, 0) != 0) continue;
      target.Pin = static_cast<int>(e->GetId());
      SetIntAttr(e, kAttrBuilt, 1);
      return 1;
    }
  }
  CProElement* riser = FindRiserByIndex(to.StrangInd);
  // Only an element with a riser link is copied, and only if the target position has a riser to
  // link to.
  if (!nextChild(element, kKindRiserLink, nullptr) || !riser) return 0;
  CProElement* copy = CreateChild(targetRoom, element->GetType());
  if (!copy) return 0;
  htLoadElementText(*copy, htElementText(*element));
  copy->SetName(element->GetName());
  while (CProElement* link = nextChild(copy, kKindRiserLink, nullptr)) copy->RemoveChild(link);
  // The links that came with the copied text are gone by now, since they lead to the former riser.
  // The single new link holds the target riser's id as decimal text.
  CProElement* link = CreateChild(copy, kKindRiserLink);
  SetNamedValue(link, L"Strang", CString(std::to_wstring(riser->GetId()).c_str()));
  target.Pin = static_cast<int>(copy->GetId());
  return 1;
}

void CSgFilerGtImpl::SetStoreyName(int index, const CString& name) {
  if (CProElement* storey = FindStoreyByIndex(index)) storey->SetName(name);
}

void CSgFilerGtImpl::SetStrangName(int index, const CString& name) {
  if (CProElement* riser = FindRiserByIndex(index)) riser->SetName(name);
}
