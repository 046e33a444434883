// The components that the drinking-water module's factory makes of the network's elements, as
// lines of the network listing: asked of the loaded module through its exported entry.
#include "FactoryListing.h"

#include "PipeListing.h"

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

void NetworkComponentLines(CADWrapper& cad, const CStringArray& handles, INT_PTR pipes, CStringArray& lines,
                           CStringArray& pipeLines) {
  using Entry = int (*)(const CStringArray*, INT_PTR, const wchar_t*, CStringArray*, CStringArray*);
  HMODULE module = ::GetModuleHandle(L"potablenet_100x32.dll");
  auto entry = module ? reinterpret_cast<Entry>(::GetProcAddress(module, "vxNetworkComponentLines")) : nullptr;
  if (entry && entry(&handles, pipes, L"NORMROHR", &lines, &pipeLines) >= 0) return;
  lines.RemoveAll();
  pipeLines.RemoveAll();
  lines.Append(FactoryComponentLines(cad, handles));
  CStringArray pipeHandles;
  for (INT_PTR i = 0; i < pipes && i < handles.GetSize(); ++i) pipeHandles.Add(handles[i]);
  pipeLines.Append(PipeListingLines(pipeHandles));
}

}  // namespace vxbatch
