// CWinApp: the application object of the program or of a library.
//
// A library's one global application object registers itself with its
// library when it is constructed. InitInstance runs once the library is
// loaded: right after LoadLibrary has loaded it, and for libraries linked at
// start (or loaded with a plain dlopen) in AfxWinInit or the next
// LoadLibrary/GetProcAddress. ExitInstance runs when the library is unloaded
// (FreeLibrary or dlclose) or the process ends, before the object is destroyed.
#pragma once

#include "afx/module.h"
#include "afx/registry.h"
#include "afx/string.h"
#include "afx/thread.h"

class AFX_EXT_CLASS CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)
 public:
  // `state` identifies the library the object belongs to; leave the default.
  explicit CWinApp(LPCTSTR appName = nullptr, AFX_MODULE_STATE* state = AfxGetStaticModuleState());
  ~CWinApp() override;

  BOOL InitInstance() override { return TRUE; }
  int ExitInstance() override;
  int Run() override;

  // Settings go below HKEY_CURRENT_USER\Software\<company>\<application>.
  void SetRegistryKey(LPCTSTR company);
  void SetRegistryKey(UINT companyId);
  HKEY GetAppRegistryKey();             // caller closes it; nullptr without a registry key
  HKEY GetSectionKey(LPCTSTR section);  // caller closes it

  UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue);
  BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);
  CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr);
  // A null entry removes the section, a null value removes the entry.
  BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);
  // *data is allocated with new[]; the caller deletes it.
  BOOL GetProfileBinary(LPCTSTR section, LPCTSTR entry, LPBYTE* data, UINT* bytes);
  BOOL WriteProfileBinary(LPCTSTR section, LPCTSTR entry, LPBYTE data, UINT bytes);

  // Strings allocated with malloc, as callers may replace them (free + _tcsdup).
  LPCTSTR m_pszAppName = nullptr;
  LPCTSTR m_pszRegistryKey = nullptr;
  LPCTSTR m_pszProfileName = nullptr;
  LPCTSTR m_pszExeName = nullptr;
  LPCTSTR m_pszHelpFilePath = nullptr;
  HINSTANCE m_hInstance = nullptr;
  LPTSTR m_lpCmdLine = nullptr;
  int m_nCmdShow = 1;

  AFX_MODULE_STATE* GetModuleState() const { return m_pModuleState; }

 private:
  AFX_MODULE_STATE* m_pModuleState;
};

// The application object of the current module state.
AFX_EXT_CLASS CWinApp* AfxGetApp();
// Runs InitInstance of the application objects of libraries that are loaded
// but not started yet (libraries linked at start, plain dlopen).
AFX_EXT_CLASS BOOL AfxWinInit();
// The program's start: AfxWinInit, then InitInstance of the program's
// application object and, when it succeeds, Run. Returns the exit code.
AFX_EXT_CLASS int AfxWinMain();

namespace afx {
// Runs InitInstance of pending library application objects; returns false
// when one of them failed (it is then not started).
bool StartPendingLibraryApps(void* onlyInstance = nullptr, bool* failed = nullptr);
// Whether the application object of the library was started and refused.
bool LibraryAppFailed(HINSTANCE instance);
}  // namespace afx
