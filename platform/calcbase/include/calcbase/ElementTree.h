// The element-tree window: a tree control whose items carry element ids.
#pragma once

#include <afxwin.h>

#include <functional>
#include <unordered_map>

#include "calcbase/calcbase.h"

// The element-tree window of a tree page: items refer to elements.
class HT_API CHtElementTree : public CTreeCtrl {
  DECLARE_DYNAMIC(CHtElementTree)
 public:
  CProElement* GetRoot() const { return m_root; }
  void SetRoot(CProElement* root) { m_root = root; }
  bool SkipFlag() const { return m_skip; }
  void SetSkipFlag(bool skip) { m_skip = skip; }
  unsigned GetModuleKey() const { return m_moduleKey; }
  void SetModuleKey(unsigned key) { m_moduleKey = key; }
  // The item of the element id, null when none.
  HTREEITEM FindById(unsigned id) const;
  // Selects the item of the id (0: nothing); false when there is none.
  bool SelectById(unsigned id);
  unsigned GetSelectedId() const;
  CProElement* GetSelectedElement() const;
  // Fills the tree again from its root.
  void RebuildFromRoot();
  // Remembers the item of an element inserted by a fill.
  void Remember(unsigned id, HTREEITEM item) { m_items[id] = item; }
  // How often the tree completed a fill.
  int m_fillsCompleted = 0;
  // Fills the tree from its root (set by the pane that shows it).
  std::function<void(CHtElementTree&)> m_fill;

 private:
  CProElement* m_root = nullptr;
  bool m_skip = false;
  unsigned m_moduleKey = 0;
  std::unordered_map<unsigned, HTREEITEM> m_items;
};
