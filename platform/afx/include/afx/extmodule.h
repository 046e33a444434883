// Extension libraries: a library that shares the program's application
// object registers itself while it loads (AfxInitExtensionModule, then a
// CDynLinkLibrary that links it into the chain of resource libraries) and
// ends itself while it unloads (AfxTermExtensionModule).
#pragma once

#include <vector>

#include "afx/module.h"

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized = FALSE;
  HMODULE hModule = nullptr;
  HMODULE hResource = nullptr;
};

// Records the library's instance as its module and resource handle; TRUE,
// also when called again for the same module. FALSE for a null instance.
AFX_EXT_CLASS BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Unlinks and deletes the CDynLinkLibrary objects of the module and marks
// the state uninitialised. bAll is accepted for the callers' sake.
AFX_EXT_CLASS void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// One link of the chain of resource libraries; made with new, deleted by
// AfxTermExtensionModule (or by the caller, which unlinks it).
class AFX_EXT_CLASS CDynLinkLibrary {
 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
  virtual ~CDynLinkLibrary();
  CDynLinkLibrary(const CDynLinkLibrary&) = delete;
  CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

  HMODULE m_hModule;
  HMODULE m_hResource;
  BOOL m_bSystem;
};

// The resource handles of the linked libraries, oldest first.
AFX_EXT_CLASS std::vector<HMODULE> AfxGetDynLinkLibraries();
