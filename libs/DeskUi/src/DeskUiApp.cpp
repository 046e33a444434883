// The library's application object: its instance handle and its bitmaps.
#include "DeskUiApp.h"

#include "afx/module.h"
#include "afx/ui/mouse.h"
#include "afx/ui/pictures.h"

namespace DeskUi {

namespace {
HINSTANCE g_instance = nullptr;
CApp theApp;
}  // namespace

CApp::CApp() : CWinApp(nullptr) {}

BOOL CApp::InitInstance() {
  g_instance = AfxGetModuleState()->m_hCurrentInstanceHandle;
  RegisterLibraryBitmaps(g_instance);
  // The hand over a scrollable part.
  AfxRegisterCursorResource(g_instance, L"IDC_DESKTOP_HAND");
  return CWinApp::InitInstance();
}

int CApp::ExitInstance() {
  AfxUnregisterBitmapResources(g_instance);
  AfxUnregisterCursorResources(g_instance);
  return CWinApp::ExitInstance();
}

HINSTANCE GetLibraryInstance() {
  // Linked libraries start their application object on first use of the
  // library loader; the library's own state is known in any case.
  if (!g_instance) g_instance = AfxGetStaticModuleState()->m_hCurrentInstanceHandle;
  if (!AfxFindBitmapResource(g_instance, L"IDB_EXPAND_ARROWUP")) RegisterLibraryBitmaps(g_instance);
  AfxRegisterCursorResource(g_instance, L"IDC_DESKTOP_HAND");
  return g_instance;
}

}  // namespace DeskUi
