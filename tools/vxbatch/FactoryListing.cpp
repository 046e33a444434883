// The components that the drinking-water module's factory makes of the network's elements, as
// lines of the network listing: asked of the loaded module through its exported entry.
#include "FactoryListing.h"

#include "LineFile.h"
#include "PipeListing.h"

#include <afx/library.h>

namespace vxbatch {

// Finds exported entries of the already loaded potablenet_100x32.dll by name and lets them fill
// string arrays or a line sink. A missing module, a missing entry and a negative result are
// handled alike, as failure. The sink form of NetworkComponentLines falls back to the array form,
// which in turn falls back to FactoryComponentLines plus PipeListingLines.
CStringArray FactoryComponentLines(CADWrapper&, const CStringArray& handles) {
  using Entry = int (*)(const CStringArray*, CStringArray*);
  CStringArray lines;
  HMODULE module = ::GetModuleHandle(L"potablenet_100x32.dll");
  auto entry = module ? reinterpret_cast<Entry>(::GetProcAddress(module, "vxFactoryComponentLines")) : nullptr;
  if (!entry || entry(&handles, &lines) < 0) lines.Add(L"Bauteile des Netzmodells: nicht verfügbar");
  return lines;
}

void NetworkComponentLines(CADWrapper& cad, const CStringArray& handles, INT_PTR pipes, LineSink& file,
                           CStringArray& pipeLines) {
  // The module's lines go to the file as they are made.
  using Sink = void (*)(void*, const wchar_t*, size_t);
  using Entry = int (*)(const CStringArray*, INT_PTR, const wchar_t*, Sink, void*, CStringArray*);
  HMODULE module = ::GetModuleHandle(L"potablenet_100x32.dll");
  auto entry = module ? reinterpret_cast<Entry>(::GetProcAddress(module, "vxNetworkComponentLinesTo")) : nullptr;
  // The lambda captures nothing, so it converts to a plain function pointer; `file` travels
  // through the entry as the untyped context.
  const Sink sink = [](void* context, const wchar_t* text, size_t length) {
    static_cast<LineSink*>(context)->AddText(std::wstring_view(text, length));
  };
  if (entry && entry(&handles, pipes, L"NORMROHR", sink, &file, &pipeLines) >= 0) return;
  CStringArray lines;
  // A failed entry may already have added pipe lines; they are dropped before the array form makes
  // them again.
  pipeLines.RemoveAll();
  NetworkComponentLines(cad, handles, pipes, lines, pipeLines);
  file.Add(lines);
}

void NetworkComponentLines(CADWrapper& cad, const CStringArray& handles, INT_PTR pipes, CStringArray& lines,
                           CStringArray& pipeLines) {
  using Entry = int (*)(const CStringArray*, INT_PTR, const wchar_t*, CStringArray*, CStringArray*);
  HMODULE module = ::GetModuleHandle(L"potablenet_100x32.dll");
  auto entry = module ? reinterpret_cast<Entry>(::GetProcAddress(module, "vxNetworkComponentLines")) : nullptr;
  if (entry && entry(&handles, pipes, L"NORMROHR", &lines, &pipeLines) >= 0) return;
  // Clears what the failed entry may have left, and with it whatever the caller had in the arrays.
  lines.RemoveAll();
  pipeLines.RemoveAll();
  lines.Append(FactoryComponentLines(cad, handles));
  CStringArray pipeHandles;
  // The pipes stand first in `handles`; with `pipes` 5 and three handles, three are taken.
  for (INT_PTR i = 0; i < pipes && i < handles.GetSize(); ++i) pipeHandles.Add(handles[i]);
  pipeLines.Append(PipeListingLines(pipeHandles));
}

}  // namespace vxbatch
