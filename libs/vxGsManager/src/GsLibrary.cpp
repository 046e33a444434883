// The library's own registration while it loads: its extension module, its
// translation module and its cursors; and the plug-in interface version.
#include "GsView.h"
#include "afx/extmodule.h"
#include "afx/module.h"
#include "afx/ui/mouse.h"
#include "arx/rxmsg.h"
#include "corebase/Translation.h"

namespace {

// Ties the library to MFC for as long as it is loaded: constructing g_library registers the
// extension module, translations and cursors, and destroying it unregisters the cursors and ends
// the extension module. The accessors below read what that constructor stored.
AFX_EXTENSION_MODULE g_extension;

struct vxGsLibrary {
  HINSTANCE instance = nullptr;
  CTranslationModule* translations = nullptr;

  vxGsLibrary() {
    instance = AfxGetStaticModuleState()->m_hCurrentInstanceHandle;
    // The new object adds itself to MFC's module list, so no pointer is kept;
    // AfxTermExtensionModule deletes it.
    if (AfxInitExtensionModule(g_extension, instance)) new CDynLinkLibrary(g_extension);
    translations = CTranslationManager::GetInstance().AddModule(instance);
    for (int id : vxGrSysViewWnd::kCursorIds) AfxRegisterCursorResource(instance, MAKEINTRESOURCE(id));
  }
  ~vxGsLibrary() {
    AfxUnregisterCursorResources(instance);
    AfxTermExtensionModule(g_extension);
  }
  vxGsLibrary(const vxGsLibrary&) = delete;
  vxGsLibrary& operator=(const vxGsLibrary&) = delete;
};

vxGsLibrary g_library;

}  // namespace

HINSTANCE vxGsInstance() { return g_library.instance; }

CTranslationModule* vxGsTranslations() { return g_library.translations; }

extern "C" __attribute__((visibility("default"))) int acrxGetApiVersion() { return kAcRxApiVersion; }
