/*
 * Ties the items of a tree control to project elements through the element id kept as item data.
 * Selecting goes by id, with 0 clearing the selection, and the selected element is looked up
 * afresh from its id, so one that no longer lives gives null. A rebuild empties both the control
 * and the id map before the fill callback runs.
 */
#include "calcbase/ElementTree.h"

#include <vector>

// ---- element trees

IMPLEMENT_DYNAMIC(CHtElementTree, CTreeCtrl)

HTREEITEM CHtElementTree::FindById(unsigned id) const {
  if (id == 0) return nullptr;
  // The item a fill remembered, while it is still the element's.
  if (auto it = m_items.find(id); it != m_items.end() && GetItemData(it->second) == id) return it->second;
  // Without a usable remembered item the whole tree is searched, with a list of open items instead
  // of recursion, starting from each top-level item.
  std::vector<HTREEITEM> open{GetRootItem()};
  for (HTREEITEM first = GetRootItem(); first; first = GetNextSiblingItem(first))
    if (first != open[0]) open.push_back(first);
  while (!open.empty()) {
    HTREEITEM item = open.back();
    open.pop_back();
    if (!item) continue;
    if (GetItemData(item) == id) return item;
    for (HTREEITEM c = GetChildItem(item); c; c = GetNextSiblingItem(c)) open.push_back(c);
  }
  return nullptr;
}

bool CHtElementTree::SelectById(unsigned id) {
  if (id == 0) {
    SelectItem(nullptr);
    return true;
  }
  HTREEITEM item = FindById(id);
  if (!item) return false;
  // The views of the element follow through the tree's notification.
  SelectItem(item);
  return true;
}

unsigned CHtElementTree::GetSelectedId() const {
  HTREEITEM item = GetSelectedItem();
  return item ? static_cast<unsigned>(GetItemData(item)) : 0;
}

CProElement* CHtElementTree::GetSelectedElement() const { return htFindElement(GetSelectedId()); }

void CHtElementTree::RebuildFromRoot() {
  DeleteAllItems();
  // The remembered items mean nothing once the control is emptied.
  m_items.clear();
  if (m_fill && m_root) m_fill(*this);
}
