/*
 * Swaps named values for an edition file's and lists each replaced one, so that one Restore undoes
 * several Apply calls.
 */
#include "EditionValues.h"

#include <corebase/DataTree.h>
#include <namedreg/NamedRegistry.h>

#include <memory>

int CEditionValues::Apply(const CString& editionFile) {
  std::unique_ptr<CNode> tree(TreeItems::ReadFromFile(editionFile, 1));
  const CNode* values = tree && tree->GetName() == L"Edition" ? tree->FindChild(L"Werte") : nullptr;
  if (!values) return 0;
  int set = 0;
  for (int i = 0; i < values->NrOfLeaves(); ++i) {
    const CLeaf* leaf = values->GetLeaf(i);
    if (!leaf || leaf->GetName().IsEmpty()) continue;
    CString old;
    const bool had = namedreg::GetNamedString(leaf->GetName(), old);
    // A name without a value before is kept as nullopt, which Restore passes on as a null pointer.
    m_saved.emplace_back(leaf->GetName(), had ? std::optional<CString>(old) : std::nullopt);
    namedreg::SetNamedString(leaf->GetName(), leaf->GetOnlyValue(L'\0'));
    ++set;
  }
  return set;
}

void CEditionValues::Restore() {
  // Backwards, since a name set twice has two entries and the older must be written last.
  for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
    namedreg::SetNamedString(it->first, it->second ? it->second->GetString() : nullptr);
  m_saved.clear();
}
