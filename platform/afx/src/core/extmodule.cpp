// Extension libraries and the chain of resource libraries they link into.
#include "afx/extmodule.h"

#include <algorithm>
#include <mutex>

namespace {
// Guards the list returned by chain(); constructor, destructor, termination and listing take it
// before touching the list.
std::mutex g_chainMutex;
std::vector<CDynLinkLibrary*>& chain() {
  // Created on first use, so a library object built during static initialization already finds the
  // list.
  static std::vector<CDynLinkLibrary*> links;
  return links;
}
}  // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
  if (!hModule) return FALSE;
  state.hModule = hModule;
  state.hResource = hModule;
  state.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL) {
  if (!state.hModule) return;
  std::vector<CDynLinkLibrary*> mine;
  {
    std::lock_guard<std::mutex> lock(g_chainMutex);
    for (CDynLinkLibrary* l : chain())
      if (l->m_hModule == state.hModule) mine.push_back(l);
  }
  // Deleted after the lock is released, because each destructor takes the same non-recursive
  // mutex. The objects must therefore come from new.
  for (CDynLinkLibrary* l : mine) delete l;
  state.bInitialized = FALSE;
}

// Copies the handles, so AfxInitExtensionModule must have filled state before.
CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem) {
  std::lock_guard<std::mutex> lock(g_chainMutex);
  chain().push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
  std::lock_guard<std::mutex> lock(g_chainMutex);
  auto& links = chain();
  links.erase(std::remove(links.begin(), links.end(), this), links.end());
}

std::vector<HMODULE> AfxGetDynLinkLibraries() {
  std::lock_guard<std::mutex> lock(g_chainMutex);
  std::vector<HMODULE> out;
  for (const CDynLinkLibrary* l : chain()) out.push_back(l->m_hResource);
  return out;
}
