// The components that the drinking-water module's factory makes of the network's elements, as
// lines of the network listing: asked of the loaded module through its exported entry.
#include "FactoryListing.h"

#include <afx/library.h>

namespace vxbatch {

CStringArray FactoryComponentLines(CADWrapper&, const CStringArray& handles) {
  using Entry = int (*)(const CStringArray*, CStringArray*);
  CStringArray lines;
  HMODULE module = ::GetModuleHandle(L"potablenet_100x32.dll");
  auto entry = module ? reinterpret_cast<Entry>(::GetProcAddress(module, "vxFactoryComponentLines")) : nullptr;
  if (!entry || entry(&handles, &lines) < 0) lines.Add(L"Bauteile des Netzmodells: nicht verfügbar");
  return lines;
}

}  // namespace vxbatch
