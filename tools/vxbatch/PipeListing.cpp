// The pipe lines of the network listing, asked of the loaded drinking-water module through its
// exported entry.
#include "PipeListing.h"

#include <afx/library.h>

namespace vxbatch {

CStringArray PipeListingLines(const CStringArray& handles) {
  using Entry = int (*)(const CStringArray*, const wchar_t*, CStringArray*);
  CStringArray lines;
  HMODULE module = ::GetModuleHandle(L"potablenet_100x32.dll");
  auto entry = module ? reinterpret_cast<Entry>(::GetProcAddress(module, "vxPipeListingLines")) : nullptr;
  if (!entry || entry(&handles, L"NORMROHR", &lines) < 0) lines.Add(L"Rohre des Netzmodells: nicht verfügbar");
  return lines;
}

}  // namespace vxbatch
