#pragma once
// The maximised lists' view of an installation, gathered in one pass over its sections and flow
// paths: per component the sections and flow paths holding it, per section the flow paths through
// it (each in the installation's order), and per identifier the first section holding a component
// of it.
#include <afx/string.h>
#include <afx/wintypes.h>

#include <string>
#include <unordered_map>
#include <vector>

class vxNetAnlage;
class vxNetBauteil;
class vxNetTeilstrecke;

class HzComponentIndex {
 public:
  // The index of the installation, built when it has none or the installation's lists changed
  // size since; null clears it.
  void use(const vxNetAnlage* installation);
  // Forgets the index (the lists may have changed).
  void reset();

  // The numbers of the installation's sections / flow paths holding the component, "1, 2".
  CString sectionNumbers(const vxNetBauteil* component) const;
  CString pathNumbers(const vxNetBauteil* component) const;
  // The numbers of the installation's flow paths through the section.
  CString pathNumbers(const vxNetTeilstrecke* section) const;
  // The first section of the installation holding a component of that identifier; null without.
  vxNetTeilstrecke* firstSectionOf(const CString& id) const;

 private:
  void build(const vxNetAnlage& installation);

  const vxNetAnlage* m_installation = nullptr;
  INT_PTR m_sectionCount = -1, m_pathCount = -1, m_componentCount = -1;
  // Section and flow path positions in the installation's lists, ascending.
  std::unordered_map<const vxNetBauteil*, std::vector<int>> m_sections, m_paths;
  std::unordered_map<const vxNetTeilstrecke*, std::vector<int>> m_sectionPaths;
  std::unordered_map<std::wstring, vxNetTeilstrecke*> m_firstById;
  std::vector<int> m_sectionNumbers, m_pathNumbers;
};
