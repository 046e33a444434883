// What the framework's model sources ask of the drainage flow paths, installations and the
// component cursor.
#include "netmodel/vxNetIterator.h"

#include <corebase/Translation.h>
#include <netframework/TextHelpers.h>

#include "drainnet/TypeCodes.h"

void vxNetAnlage::addFliessweg(vxNetFliessweg* path) {
  if (!path) return;
  m_paths.Add(path);
  for (INT_PTR i = 0; i < path->getTeilstrecken().GetSize(); ++i) {
    vxNetTeilstrecke* section = path->getTeilstrecken()[i];
    bool held = false;
    for (INT_PTR j = 0; j < m_sections.GetSize() && !held; ++j) held = m_sections[j] == section;
    if (!held) m_sections.Add(section);
  }
}

CString vxNetAnlage::getDisplayName() const {
  if (!m_outlet) return CString();
  const CString name = m_outlet->getAnlagenName();
  if (name.IsEmpty() && m_outlet->getTypeCode() == AW_HAUSANSCHLUSS) return TranslateModuleText(L"Unbenannte Anlage");
  return name;
}

std::shared_ptr<const CStringArray> vxNetAnlage::getElementIds() const {
  auto ids = std::make_shared<CStringArray>();
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i)
    if (m_sections[i]) ids->Append(*m_sections[i]->getElementIds());
  return ids;
}

vxAwBauteilIterator::vxAwBauteilIterator(const vxNetFliessweg* path) {
  if (!path) return;
  for (INT_PTR i = 0; i < path->getTeilstrecken().GetSize(); ++i)
    if (const vxNetTeilstrecke* section = path->getTeilstrecken()[i])
      for (INT_PTR j = 0; j < section->getBauteile().GetSize(); ++j) add(section->getBauteile()[j]);
}
