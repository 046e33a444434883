/*
 * Keeps CAD handles as text values in the elements' data and finds or reassigns elements by them.
 * The project-wide searches walk the building, root and riser trees and then the root of each
 * module item, all taken from the current project in htGlobalData, so without a project they find
 * nothing. Handles are compared without regard to case, pins exactly. The last two functions stand
 * apart: one builds a storey table, the other hands out process-wide element lists by number.
 */
#include "calcbase/AcadElement.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "calcbase/ModuleTree.h"

namespace {

constexpr const wchar_t* k2D = L"Hdl2D";
constexpr const wchar_t* k3D = L"Hdl3D";

CString Own(const CProElement* e, const wchar_t* leaf) {
  return e ? e->Data().GetStrLeafValue(nullptr, leaf) : CString();
}

// Depth first: the element's own value wins, then the first non-empty one below it in child order.
CString Find(const CProElement* e, const wchar_t* leaf, bool search) {
  if (!e) return CString();
  CString own = Own(e, leaf);
  if (!own.IsEmpty() || !search) return own;
  for (int i = 0; i < e->GetChildCount(); ++i) {
    CString below = Find(e->GetChild(i), leaf, true);
    if (!below.IsEmpty()) return below;
  }
  return CString();
}

// Either handle may match the key. The look into out keeps an element reached through two of the
// walked roots from being listed twice.
void Collect(CProElement* e, const CString& key, std::vector<CProElement*>& out) {
  if (!e) return;
  if ((Own(e, k2D).CompareNoCase(key) == 0 || Own(e, k3D).CompareNoCase(key) == 0) &&
      std::find(out.begin(), out.end(), e) == out.end())
    out.push_back(e);
  for (int i = 0; i < e->GetChildCount(); ++i) Collect(e->GetChild(i), key, out);
}

}  // namespace

CString CAcadElement::findHandle2D(const CProElement* element, bool search) { return Find(element, k2D, search); }
CString CAcadElement::findHandle3D(const CProElement* element, bool search) { return Find(element, k3D, search); }

void CAcadElement::setHandle2D(CProElement& element, const wchar_t* handle) {
  element.Data().SetStrLeafValue(nullptr, k2D, handle ? handle : L"");
}
void CAcadElement::setHandle3D(CProElement& element, const wchar_t* handle) {
  element.Data().SetStrLeafValue(nullptr, k3D, handle ? handle : L"");
}

std::vector<CProElement*> CAcadElement::findAllMatchingProElements(const CString& key) {
  std::vector<CProElement*> out;
  CProjekt* project = htGlobalData.project;
  // An empty key would match each element that has an empty handle value.
  if (key.IsEmpty() || !project) return out;
  Collect(&project->GetBuildingRoot(), key, out);
  Collect(&project->Root(), key, out);
  Collect(&project->GetRiserRoot(), key, out);
  for (int i = 0; i < project->GetModuleItemCount(); ++i)
    if (const CHtModuleItem* item = project->GetModuleItemAt(i)) Collect(item->root, key, out);
  return out;
}

namespace {

// Every element of the current project's trees, once.
std::vector<CProElement*> AllElements() {
  std::vector<CProElement*> out;
  CProjekt* project = htGlobalData.project;
  if (!project) return out;
  std::function<void(CProElement*)> walk = [&](CProElement* e) {
    // Stopping at an element already listed also spares its whole subtree, which was walked with
    // it.
    if (!e || std::find(out.begin(), out.end(), e) != out.end()) return;
    out.push_back(e);
    for (int i = 0; i < e->GetChildCount(); ++i) walk(e->GetChild(i));
  };
  walk(&project->GetBuildingRoot());
  walk(&project->Root());
  walk(&project->GetRiserRoot());
  for (int i = 0; i < project->GetModuleItemCount(); ++i)
    if (const CHtModuleItem* item = project->GetModuleItemAt(i)) walk(item->root);
  return out;
}

}  // namespace

int CAcadElement::restoreAssignments(const CString& resultTree) {
  std::unique_ptr<CNode> tree(TreeItems::ReadFromString(resultTree, 1));
  if (!tree) return 0;
  const std::vector<CProElement*> elements = AllElements();
  int assigned = 0;
  for (const CNode* a = tree->FindChild(L"Zuordnung"); a; a = tree->FindChild(L"Zuordnung", a)) {
    const CString pin = a->GetStrLeafValue(nullptr, L"Pin");
    const CString old = a->GetStrLeafValue(nullptr, L"Alt");
    const CString handle = a->GetStrLeafValue(nullptr, L"Handle");
    if (handle.IsEmpty() || (pin.IsEmpty() && old.IsEmpty())) continue;
    const bool is3D = a->GetStrLeafValue(nullptr, L"Art").CompareNoCase(L"3D") == 0;
    for (CProElement* e : elements) {
      // The pin decides when there is one; the old handle counts only without a pin, and only the
      // kind named by Art. With Pin empty, Alt 1A and Art 3D, an element whose Hdl3D is 1a
      // matches.
      const bool match = !pin.IsEmpty() ? Own(e, L"Pin") == pin : Own(e, is3D ? k3D : k2D).CompareNoCase(old) == 0;
      if (!match) continue;
      if (is3D)
        setHandle3D(*e, handle);
      else
        setHandle2D(*e, handle);
      ++assigned;
      // Only the first match gets the handle, so an entry adds at most 1 to the count.
      break;
    }
  }
  return assigned;
}

// The caller owns the returned table. Its rows are the direct children of type 3 in child order;
// the two level values are written only for storeys that have levels.
CNode* htStoreyTable(const CProElement& section) {
  auto* table = new CNode(L"Geschosse");
  for (CProElement* s = nextChild(&section, 3, nullptr); s; s = nextChild(&section, 3, s)) {
    CNode* row = table->AddChild(L"Geschoss");
    row->SetIntLeafValue(nullptr, L"Nr", s->GetNumber());
    row->SetStrLeafValue(nullptr, L"Name", s->GetName());
    if (const CProModuleState* st = s->moduleStateIfAny(); st && st->hasLevels) {
      row->SetDblLeafValue(nullptr, L"EbeneUnten", st->lowerLevel);
      row->SetDblLeafValue(nullptr, L"EbeneOben", st->upperLevel);
    }
  }
  return table;
}

// A number asked for the first time gets an empty list. The reference stays valid when further
// lists are made, as the nodes of a map do not move.
std::vector<CProElement*>& htElementList(int number) {
  static std::map<int, std::vector<CProElement*>> lists;
  return lists[number];
}
