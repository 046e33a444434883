// The drainage forms of the pool's dimension check by fitting and of the location of a component
// in the captured network.
#include <netframework/model/vxNetBauteilPool.h>

#include "drainnet/AwPoolChecks.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

// The loop runs on after a failure, so one pass reports every failing component. A single reported
// failure makes the result false.
bool vxNetBauteilPool::fitDimensions() {
  bool ok = true;
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) {
    vxNetBauteil* component = m_components[i];
    const int16_t result = component->fitDimension();
    // Results from zero upwards, and also -1 and -5, count as no failure. A result of -3, for
    // instance, is reported as it is.
    if (result >= 0 || result == -1 || result == -5) continue;
    ok = false;
    // The fit knows no cross connections: -6 is an unexpected error here.
    ReportDimensionFailure(component, result == -6 ? -99 : result);
  }
  return ok;
}

bool FliesswegContainsTeilstrecke(const vxNetFliessweg* flowPath, const vxNetTeilstrecke* section) {
  if (!flowPath || !section) return false;
  const vxNetTeilstreckeArray& sections = flowPath->getTeilstrecken();
  // Sections are compared by address, so an equal copy of a section does not count as contained.
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    if (sections[i] == section) return true;
  return false;
}

// Takes the first section that holds the id, in the order installation, flow path, section. The
// section and flow path are also inputs: values passed in are kept if they still fit. When nothing
// is found all four references stay untouched, so callers must initialise them.
bool FindBauteilLocation(const CString& id, vxNetBauteil*& component, vxNetTeilstrecke*& section,
                         vxNetFliessweg*& flowPath, vxNetAnlage*& installation) {
  const vxNetContainer* net = GetNetContainer();
  if (!net) return false;
  const vxNetAnlageArray& installations = net->getAnlagenArray();
  for (INT_PTR a = 0; a < installations.GetSize(); ++a) {
    vxNetAnlage* anlage = installations[a];
    if (!anlage) continue;
    const vxNetFliesswegArray& paths = anlage->getFliesswege();
    for (INT_PTR f = 0; f < paths.GetSize(); ++f) {
      vxNetFliessweg* path = paths[f];
      if (!path) continue;
      const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
      for (INT_PTR s = 0; s < sections.GetSize(); ++s) {
        vxNetTeilstrecke* here = sections[s];
        if (!here || !here->holdsBauteilId(id)) continue;
        const vxNetBauteilArray& parts = here->getBauteile();
        for (INT_PTR c = 0; c < parts.GetSize(); ++c)
          if (parts[c] && parts[c]->getId() == id) component = parts[c];
        // Tested after the component is set, because a section passed in is kept only if it
        // contains that component.
        if (!section || !section->containsBauteil(component)) section = here;
        // Needs the final section. If a section lies in paths A and B and the caller passed B, B
        // stays although the search met A first.
        if (!flowPath || !FliesswegContainsTeilstrecke(flowPath, section)) flowPath = path;
        installation = anlage;
        return true;
      }
    }
  }
  return false;
}
