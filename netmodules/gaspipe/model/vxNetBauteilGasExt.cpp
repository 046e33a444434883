// A gas component's pipe-system data: table resolution with its fallback, dimensions, texts and
// records.
#include "netmodel/vxNetBauteilGasExt.h"

#include <matdb/MatCatalogueScope.h>
#include <matdb/matdb.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/vxDbXDataFiler.h>
#include <PipeTab/DimTab.h>

#include "gaspipe/GasTexts.h"
#include "netmodel/vxGasNetContainer.h"

namespace {

constexpr uint32_t kAvailable = 0x10;

}  // namespace

CString GetPassivschutzText(int kind) {
  switch (kind) {
    case 0: return ModuleTranslate(L"Kein Passivschutz");
    case 1: return ModuleTranslate(L"Materialschutz (Sicherungsschellen)");
    case 2: return ModuleTranslate(L"Leitungen nicht zugänglich");
    default: return CString();
  }
}

bool vxNetBauteilGasExt::readGasXData(vxDbXDataFiler& filer) {
  switch (filer.filerType()) {
    case Vexaro::ftBauteil: return filer.readString(m_texts[0]);
    case Vexaro::ftMaterial: {
      int32_t kind = 0;
      CString a, b;
      if (!filer.readInt32(kind) || !filer.readString(a) || !filer.readString(b)) return false;
      m_passivschutz = kind;
      m_texts[1] = a;
      m_texts[2] = b;
      return true;
    }
    case Vexaro::ftTeilstrecke: {
      int32_t v[4] = {};
      for (int32_t& value : v)
        if (!filer.readInt32(value)) return false;
      m_fixedDn = v[0];
      m_bends90 = v[1];
      m_bends45 = v[2];
      m_pipeSystemIndex = v[3];
      return true;
    }
    default: return true;
  }
}

bool vxNetBauteilGasExt::writeGasXData(vxDbXDataFiler& filer) {
  switch (filer.filerType()) {
    case Vexaro::ftBauteil: return filer.writeString(m_texts[0]);
    case Vexaro::ftMaterial:
      return filer.writeInt32(m_passivschutz) && filer.writeString(m_texts[1]) && filer.writeString(m_texts[2]);
    case Vexaro::ftTeilstrecke:
      return filer.writeInt32(m_fixedDn) && filer.writeInt32(m_bends90) && filer.writeInt32(m_bends45) &&
             filer.writeInt32(m_pipeSystemIndex);
    default: return true;
  }
}

DimTabClass* vxNetBauteilGasExt::resolvePipeTable() {
  m_pipeTable = nullptr;
  vxGasNetContainer* container = GetGasNetContainer();
  DimTabBufferClass* tables = container ? container->getPipeTables() : nullptr;
  if (!tables) return nullptr;
  const CString named = GetStringListItem(container->additionalPipeSystems(), m_pipeSystemIndex);
  if (!named.IsEmpty()) m_pipeTable = tables->GetTab(!m_flexible, named);
  if (!m_pipeTable) {
    const CString fallback = m_flexible ? container->getDefaultFlexibel() : container->getDefaultStarr();
    if (!fallback.IsEmpty()) m_pipeTable = tables->GetTab(!m_flexible, fallback);
  }
  return m_pipeTable;
}

bool vxNetBauteilGasExt::updatePipeTable() {
  vxGasNetContainer* container = GetGasNetContainer();
  if (!container || !container->getPipeTables()) return false;
  if (resolvePipeTable()) {
    m_roughness = m_pipeTable->m_fRauhigkeit * 0.001;
    return true;
  }
  m_roughness = 0.0;
  return false;
}

MATHANDLE vxNetBauteilGasExt::getMaterialSet() {
  if (!m_pipeTable) return 0;
  m_roughness = m_pipeTable->m_fRauhigkeit * 0.001;
  if (!m_pipeTable->m_hNode) return 0;
  MatCatalogueScope scope(m_pipeTable->m_hNode);
  MATHANDLE set = 0;
  return matdbFindNode(m_pipeTable->m_hNode, L"Gas", set) == MATDB_OK ? set : 0;
}

bool vxNetBauteilGasExt::isDnAvailable(int dn) const {
  if (!m_pipeTable) return false;
  for (SDim* d = m_pipeTable->GetFirst(); d; d = d->next)
    if (d->DN == dn && (d->flags & kAvailable)) return true;
  return false;
}

bool vxNetBauteilGasExt::setDn(int dn) {
  if (!m_pipeTable) return false;
  for (SDim* d = m_pipeTable->GetFirst(); d; d = d->next) {
    if (d->DN != dn || !(d->flags & kAvailable)) continue;
    m_dimension = d;
    m_roughness = m_pipeTable->m_fRauhigkeit * 0.001;
    m_dn = d->DN;
    m_innerDiameter = d->di * 0.001;
    m_outerDiameter = d->da * 0.001;
    return true;
  }
  return false;
}

CString vxNetBauteilGasExt::getAvailableDnList() const {
  CString list;
  if (!m_pipeTable) return list;
  for (SDim* d = m_pipeTable->GetFirst(); d; d = d->next)
    if (d->flags & kAvailable) {
      CString item;
      item.Format(L"|%d", d->DN);
      list += item;
    }
  return list;
}

CString vxNetBauteilGasExt::getPipeSystemName() const {
  if (!m_pipeTable) return CString();
  CString name = m_pipeTable->m_sName;
  if (vxGasNetContainer* container = GetGasNetContainer(); container && container->getPipeTables())
    container->getPipeTables()->TranslateName(name);
  return name;
}

CString vxNetBauteilGasExt::getDimensionArticleText() const {
  CString text;
  if (!m_dimension || !m_dimension->hKey) return text;
  MatCatalogueScope scope(m_dimension->hKey);
  if (matdbGetArticleText(m_dimension->hKey, text) != MATDB_OK) text.Empty();
  return text;
}

CString vxNetBauteilGasExt::getDimensionArticleKey() const {
  CString key;
  if (!m_dimension || !m_dimension->hKey) return key;
  MatCatalogueScope scope(m_dimension->hKey);
  if (matdbGetKeyText(m_dimension->hKey, key) != MATDB_OK) key.Empty();
  return key;
}
