// The lookups of the drainage model that the label engine calls.
#include <netframework/model/NetLabel.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "drainnet/DrainModule.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

// Searches the whole component pool one by one, and the first match wins. Without a pool or a
// match, `component` is null and the result false.
bool vxNetContainer::lookupBauteil(const CString& id, vxNetBauteil*& component) const {
  component = nullptr;
  if (const vxNetBauteilPool* pool = ModuleComponentPool())
    for (INT_PTR i = 0; i < pool->getBauteile().GetSize(); ++i)
      if (vxNetBauteil* c = pool->getBauteile()[i]; c && c->getId() == id) {
        component = c;
        return true;
      }
  return false;
}

// Takes the first component for which isRohr() holds, else the first non-null one. In a section of
// bend, pipe, pipe the point lies on the pipe at index 1. Without components `point` is left as it
// was.
bool vxNetTeilstrecke::getMidPoint(vxBasePoint3d& point) const {
  const vxNetBauteil* first = nullptr;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    const vxNetBauteil* c = m_bauteile[i];
    if (!c) continue;
    if (!first) first = c;
    if (c->isRohr()) {
      first = c;
      break;
    }
  }
  if (!first) return false;
  point = first->getAxisMidPoint();
  return true;
}

// Looks only among the components of this section, unlike the container's lookup over the pool.
bool vxNetTeilstrecke::findBauteilById(const CString& id, vxNetBauteil*& component) const {
  component = nullptr;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (m_bauteile[i] && m_bauteile[i]->getId() == id) {
      component = m_bauteile[i];
      return true;
    }
  return false;
}

void vxNetTeilstrecke::updateLabels(const CString& kind) { RefreshSectionLabels(*this, kind); }

bool vxNetBauteil::updateLabels(const CString& kind) { return RefreshComponentLabels(*this, kind); }

// The ids are saved together with the main records, so the stored component and the one in memory
// agree.
void vxNetBauteil::setLabelIds(const labelIDArray& ids) {
  m_labelIds.Copy(ids);
  saveMainRecords();
}

bool UpdateBauteilLabelAttributes(vxNetBauteil& component, const CString& kind) {
  return RefreshComponentLabels(component, kind);
}
