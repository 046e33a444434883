// The lists' index of an installation: one pass over each section's and each flow path's
// components instead of a scan of the installation per cell.
#include "heatnet/HzComponentIndex.h"

#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// The position added once per list: a list holding a component twice names it once.
void AddOnce(std::vector<int>& positions, int position) {
  // Comparing with the last entry is enough because build() visits positions in ascending order,
  // so equal ones arrive one after another. A component met twice in section 3 and once in section
  // 5 yields 3, 5.
  if (positions.empty() || positions.back() != position) positions.push_back(position);
}

// Turns stored positions into the numbers shown: positions 0 and 2 with the numbers 7, 8, 12 give
// "7, 12". An item not in the index gives an empty text.
template <class Key>
CString Numbers(const std::unordered_map<const Key*, std::vector<int>>& positions, const std::vector<int>& numbers,
                const Key* item) {
  CString text;
  const auto found = positions.find(item);
  if (found == positions.end()) return text;
  for (int position : found->second) text.AppendFormat(L"%u, ", static_cast<unsigned>(numbers[position]));
  text.Trim(L", ");
  return text;
}

}  // namespace

void HzComponentIndex::reset() {
  m_installation = nullptr;
  // No array has the size -1, so these counts cannot match an installation.
  m_sectionCount = m_pathCount = m_componentCount = -1;
  m_sections.clear();
  m_paths.clear();
  m_sectionPaths.clear();
  m_firstById.clear();
  m_sectionNumbers.clear();
  m_pathNumbers.clear();
}

void HzComponentIndex::use(const vxNetAnlage* installation) {
  if (!installation) {
    reset();
    return;
  }
  // The index is kept while the pointer and all three counts are the same. Numbers are copied when
  // it is built, so a change that leaves the counts alike shows up only after reset().
  if (installation == m_installation && installation->getTeilstrecken().GetSize() == m_sectionCount &&
      installation->getFliesswege().GetSize() == m_pathCount &&
      installation->getBauteile().GetSize() == m_componentCount)
    return;
  reset();
  build(*installation);
}

void HzComponentIndex::build(const vxNetAnlage& installation) {
  m_installation = &installation;
  const vxNetTeilstreckeArray& sections = installation.getTeilstrecken();
  const vxNetFliesswegArray& paths = installation.getFliesswege();
  m_sectionCount = sections.GetSize();
  m_pathCount = paths.GetSize();
  m_componentCount = installation.getBauteile().GetSize();
  for (INT_PTR s = 0; s < sections.GetSize(); ++s) {
    // One number is stored per section, in array order, so that a position s leads straight to its
    // number.
    m_sectionNumbers.push_back(sections[s]->getNumber());
    for (vxNetBauteil* c : sections[s]->getBauteile()) {
      AddOnce(m_sections[c], static_cast<int>(s));
      // emplace() does not replace an existing entry, so an id found in several sections stays
      // with the first of them.
      m_firstById.emplace(std::wstring(c->getId().GetString()), sections[s]);
    }
  }
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    m_pathNumbers.push_back(paths[p]->getNumber());
    for (vxNetTeilstrecke* s : paths[p]->getTeilstrecken()) {
      AddOnce(m_sectionPaths[s], static_cast<int>(p));
      // Several sections of one path may hold the same component; the path is the outer loop, so
      // AddOnce() still names it once.
      for (vxNetBauteil* c : s->getBauteile()) AddOnce(m_paths[c], static_cast<int>(p));
    }
  }
}

CString HzComponentIndex::sectionNumbers(const vxNetBauteil* component) const {
  return Numbers(m_sections, m_sectionNumbers, component);
}

CString HzComponentIndex::pathNumbers(const vxNetBauteil* component) const {
  return Numbers(m_paths, m_pathNumbers, component);
}

CString HzComponentIndex::pathNumbers(const vxNetTeilstrecke* section) const {
  return Numbers(m_sectionPaths, m_pathNumbers, section);
}

vxNetTeilstrecke* HzComponentIndex::firstSectionOf(const CString& id) const {
  // The search goes by the id's text, unlike the number lists, which are found by the object's
  // address. An unknown id gives null.
  const auto found = m_firstById.find(std::wstring(id.GetString()));
  return found == m_firstById.end() ? nullptr : found->second;
}
