// Module state: each shared library (and the program) has one, with its
// instance handle, its resource handle and its application object.
// String tables are registered per instance handle.
#pragma once

#include <cstddef>
#include <string>

#include "afx/wintypes.h"

class CWinApp;

struct AFX_EXT_CLASS AFX_MODULE_STATE {
  HINSTANCE m_hCurrentInstanceHandle = nullptr;
  HINSTANCE m_hCurrentResourceHandle = nullptr;
  CWinApp* m_pCurrentWinApp = nullptr;
  LPCTSTR m_lpszCurrentAppName = nullptr;
  void* m_dso = nullptr;  // identity of the library this state belongs to
};

// The state of the library identified by `dso` (created on first use).
AFX_EXT_CLASS AFX_MODULE_STATE* AfxModuleStateForDso(void* dso);

// Per-library object of the C++ runtime; its address identifies the library.
// Declared as gcc declares it itself for a function's static object, so the
// two agree whichever comes first in a source.
extern void* __dso_handle __attribute__((visibility("hidden")));

// The state of the library whose code makes the call.
static inline AFX_MODULE_STATE* AfxGetStaticModuleState() { return AfxModuleStateForDso(&__dso_handle); }

// The state in effect on this thread: the one set by AFX_MANAGE_STATE, else
// the program's.
AFX_EXT_CLASS AFX_MODULE_STATE* AfxGetModuleState();
AFX_EXT_CLASS AFX_MODULE_STATE* AfxGetAppModuleState();

// Makes a module state the thread's current one for its lifetime
// (AFX_MANAGE_STATE).
class AFX_EXT_CLASS AFX_MAINTAIN_STATE2 {
 public:
  explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state);
  ~AFX_MAINTAIN_STATE2();
  AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
  AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

 private:
  AFX_MODULE_STATE* m_previous;
};
typedef AFX_MAINTAIN_STATE2 AFX_MAINTAIN_STATE;
#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 vxStateKeeper_(p)

AFX_EXT_CLASS HINSTANCE AfxGetInstanceHandle();
AFX_EXT_CLASS HINSTANCE AfxGetResourceHandle();
AFX_EXT_CLASS void AfxSetResourceHandle(HINSTANCE instance);
AFX_EXT_CLASS LPCTSTR AfxGetAppName();

// While it lives, the resources of `instance` are the current ones and the
// handle before it is put back at its end; without an instance nothing
// changes. Each library's own resource scope is this with its instance.
class CResourceHandleScope {
 public:
  explicit CResourceHandleScope(HINSTANCE instance) : m_saved(AfxGetResourceHandle()) {
    if (instance) AfxSetResourceHandle(instance);
  }
  ~CResourceHandleScope() {
    if (m_saved) AfxSetResourceHandle(m_saved);
  }
  CResourceHandleScope(const CResourceHandleScope&) = delete;
  CResourceHandleScope& operator=(const CResourceHandleScope&) = delete;

 private:
  HINSTANCE m_saved;
};

// String tables
struct AFX_STRING_ENTRY {
  UINT id;
  LPCWSTR text;
};
AFX_EXT_CLASS void AfxRegisterStringTable(HINSTANCE instance, const AFX_STRING_ENTRY* entries, size_t count);
AFX_EXT_CLASS void AfxUnregisterStringTable(HINSTANCE instance);
// Looks in the table of `instance` first, then in the other registered
// tables in the order they were registered.
AFX_EXT_CLASS bool AfxLookupString(HINSTANCE instance, UINT id, std::wstring& text);
// Copies the string into buffer (truncated to maxBuffer-1); returns its length, 0 if missing.
AFX_EXT_CLASS int AfxLoadString(UINT id, LPTSTR buffer, UINT maxBuffer = 256);
AFX_EXT_CLASS int LoadString(HINSTANCE instance, UINT id, LPTSTR buffer, int maxBuffer);
#define LoadStringW LoadString

// Registers the string table `table` (an array of AFX_STRING_ENTRY) of the
// library this is written in for as long as the library is loaded.
class AFX_EXT_CLASS AFX_STRING_TABLE_INIT {
 public:
  AFX_STRING_TABLE_INIT(AFX_MODULE_STATE* state, const AFX_STRING_ENTRY* entries, size_t count);
  ~AFX_STRING_TABLE_INIT();

 private:
  HINSTANCE m_instance;
};
#define AFX_STRING_TABLE(table)                                                            \
  static AFX_STRING_TABLE_INIT vxStringTableInit_##table(AfxGetStaticModuleState(), table, \
                                                         sizeof(table) / sizeof(table[0]))
