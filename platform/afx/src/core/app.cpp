// CWinApp: application objects started when their library loads and ended when
// it goes; profile settings in the registry; AfxWinMain.
#include "afx/app.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "afx/library.h"
#include "afx/path.h"
#include "afx/tchar.h"
#include "module_internal.h"

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {

// One application object of a library and where it is in its life.
struct AppRecord {
  CWinApp* app;
  void* dso;
  HINSTANCE instance;
  bool started = false;      // InitInstance ran (or is running)
  bool running = false;      // InitInstance succeeded and ExitInstance is due
  bool hookPending = false;  // the unload hook still refers to this record
  bool alive = true;         // the object exists
};

// Allocated once and never freed, like the list below, because hooks and destructors still use
// both while the process is ending.
std::mutex& appsMutex() {
  static std::mutex* m = new std::mutex;
  return *m;
}

std::vector<AppRecord*>& records() {
  static auto* r = new std::vector<AppRecord*>;
  return *r;
}

// The caller must hold appsMutex, and must not touch the record afterwards.
void eraseRecord(AppRecord* rec) {
  auto& r = records();
  for (auto it = r.begin(); it != r.end(); ++it) {
    if (*it == rec) {
      r.erase(it);
      break;
    }
  }
  delete rec;
}

// Runs when the library is unloaded or the process ends, before the
// application object is destroyed.
void unloadHook(void* p) {
  auto* rec = static_cast<AppRecord*>(p);
  CWinApp* app = nullptr;
  {
    std::lock_guard lock(appsMutex());
    // From here on the destructor may free the record, so rec is not used once the lock is
    // released; app carries what is needed further.
    rec->hookPending = false;
    if (rec->alive && rec->running) {
      // Cleared under the lock, so ExitInstance is not called a second time for this start.
      rec->running = false;
      app = rec->app;
    }
    // The object went first and left the record for this hook to free.
    if (!rec->alive) {
      eraseRecord(rec);
      return;
    }
  }
  // ExitInstance runs without the lock, since library code called there may itself create or
  // destroy application objects, which takes the same mutex.
  if (app) {
    AFX_MANAGE_STATE(app->GetModuleState());
    app->ExitInstance();
  }
}

LPTSTR dup(LPCTSTR s) { return s ? afx::StrDup(s) : nullptr; }

// The old string is freed before the new one is copied, so value must not point into it. A null
// value just clears the member.
void replace(LPCTSTR& member, LPCTSTR value) {
  std::free(const_cast<LPTSTR>(member));
  member = dup(value);
}

}  // namespace

namespace afx {

bool StartPendingLibraryApps(void* onlyInstance, bool* failed) {
  bool allOk = true;
  // The list is searched from the start in each round, because InitInstance runs unlocked and may
  // load libraries that add records. A null onlyInstance means every library.
  for (;;) {
    AppRecord* rec = nullptr;
    {
      std::lock_guard lock(appsMutex());
      for (AppRecord* r : records()) {
        if (r->alive && !r->started && (!onlyInstance || r->instance == onlyInstance)) {
          rec = r;
          break;
        }
      }
      if (!rec) break;
      // Marked before the lock is released, so a nested or parallel call does not start the same
      // object twice.
      rec->started = true;
    }
    CWinApp* app = rec->app;
    BOOL ok;
    {
      AFX_MANAGE_STATE(app->GetModuleState());
      ok = app->InitInstance();
      // A failed start is cleaned up at once; as running stays false, no hook is registered for
      // it.
      if (!ok) app->ExitInstance();
    }
    std::lock_guard lock(appsMutex());
    if (ok && rec->alive) {
      rec->running = true;
      rec->hookPending = true;
      // Exit handlers run in reverse order of registration. This one is registered after a static
      // application object has been built, so it runs before that object's destructor; the dso
      // handle ties it to the unloading of that library.
      __cxxabiv1::__cxa_atexit(unloadHook, rec, rec->dso);
    } else if (!ok) {
      // A failure is noted, but the remaining objects are still started.
      allOk = false;
      if (failed) *failed = true;
    }
  }
  return allOk;
}

bool LibraryAppFailed(HINSTANCE instance) {
  std::lock_guard lock(appsMutex());
  for (AppRecord* r : records())
    if (r->instance == instance && r->alive && r->started && !r->running) return true;
  return false;
}

}  // namespace afx

CWinApp::CWinApp(LPCTSTR appName, AFX_MODULE_STATE* state) : m_pModuleState(state ? state : AfxGetAppModuleState()) {
  // The object built last in a module becomes its current one.
  m_pModuleState->m_pCurrentWinApp = this;
  m_hInstance = m_pModuleState->m_hCurrentInstanceHandle;
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileName(m_hInstance == afx::MainProgramInstance() ? nullptr : m_hInstance, path, MAX_PATH);
  CString title = n ? afx::PathFileName(CString(path)) : CString();
  // For a library file libreport.so the title becomes libreport and then report. A dot in first
  // place is kept, and the main program keeps a leading "lib".
  int dot = title.ReverseFind(L'.');
  if (dot > 0) title = title.Left(dot);
  if (title.Left(3) == L"lib" && m_hInstance != afx::MainProgramInstance()) title = title.Mid(3);
  m_pszExeName = dup(title);
  m_pszAppName = dup(appName && *appName ? appName : title.GetString());
  // Shares the string without owning it, so the destructor clears this pointer before freeing the
  // name.
  m_pModuleState->m_lpszCurrentAppName = m_pszAppName;
  // The main program's object is not recorded; AfxWinMain starts it instead.
  if (m_hInstance != afx::MainProgramInstance()) {
    std::lock_guard lock(appsMutex());
    records().push_back(new AppRecord{this, m_pModuleState->m_dso, m_hInstance});
  }
}

CWinApp::~CWinApp() {
  {
    std::lock_guard lock(appsMutex());
    for (AppRecord* r : records()) {
      if (r->app == this && r->alive) {
        r->alive = false;
        // With a hook still pending the record must outlive the object, and the hook frees it.
        if (!r->hookPending) eraseRecord(r);
        break;
      }
    }
  }
  // Another object may have become current since, and its entry must stay.
  if (m_pModuleState->m_pCurrentWinApp == this) {
    m_pModuleState->m_pCurrentWinApp = nullptr;
    m_pModuleState->m_lpszCurrentAppName = nullptr;
  }
  for (LPCTSTR* s : {&m_pszAppName, &m_pszRegistryKey, &m_pszProfileName, &m_pszExeName, &m_pszHelpFilePath})
    replace(*s, nullptr);
}

int CWinApp::ExitInstance() { return 0; }

int CWinApp::Run() { return ExitInstance(); }

void CWinApp::SetRegistryKey(LPCTSTR company) {
  replace(m_pszRegistryKey, company);
  // Puts the profile name back to the application name, replacing one set earlier.
  replace(m_pszProfileName, m_pszAppName);
}

void CWinApp::SetRegistryKey(UINT companyId) {
  CString company;
  company.LoadString(m_hInstance, companyId);
  SetRegistryKey(company);
}

HKEY CWinApp::GetAppRegistryKey() {
  CString path = afx::ProfileKeyPath(m_pszRegistryKey ? m_pszRegistryKey : L"",
                                     m_pszProfileName ? m_pszProfileName : m_pszAppName, nullptr);
  // An empty registry key leaves two backslashes in a row in the path; they are joined into one.
  path.Replace(L"\\\\", L"\\");
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

namespace {

CString sectionPath(const CWinApp& app, LPCTSTR section) {
  CString path = afx::ProfileKeyPath(app.m_pszRegistryKey ? app.m_pszRegistryKey : L"",
                                     app.m_pszProfileName ? app.m_pszProfileName : app.m_pszAppName, section);
  path.Replace(L"\\\\", L"\\");  // no registry key: Software\<application>
  return path;
}

}  // namespace

// Creates the section when it is missing, and the caller has to close the key. The write methods
// hand it to a CRegKey for that.
HKEY CWinApp::GetSectionKey(LPCTSTR section) {
  if (!section) return nullptr;
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, sectionPath(*this, section), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                     nullptr) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

UINT CWinApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) {
  CRegKey key;
  DWORD value = 0;
  // Reading opens the key without creating it, so asking for a missing setting leaves no trace in
  // the registry.
  if (!section || !entry || key.Open(HKEY_CURRENT_USER, sectionPath(*this, section), KEY_READ) != ERROR_SUCCESS ||
      key.QueryDWORDValue(entry, value) != ERROR_SUCCESS)
    return UINT(defaultValue);
  // Negative numbers survive as their bit pattern: -1 is stored as 0xFFFFFFFF and is -1 again when
  // the result is converted to int.
  return value;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) {
  if (!entry) return FALSE;
  CRegKey key(GetSectionKey(section));
  return key.m_hKey && key.SetDWORDValue(entry, DWORD(value)) == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue) {
  CRegKey key;
  CString fallback(defaultValue ? defaultValue : L"");
  if (!section || !entry || key.Open(HKEY_CURRENT_USER, sectionPath(*this, section), KEY_READ) != ERROR_SUCCESS)
    return fallback;
  ULONG chars = 0;
  // Asking without a buffer reports the size through ERROR_MORE_DATA; any other result means that
  // there is no string to read.
  if (key.QueryStringValue(entry, nullptr, &chars) != ERROR_MORE_DATA) return fallback;
  CString value;
  if (key.QueryStringValue(entry, value.GetBuffer(int(chars)), &chars) != ERROR_SUCCESS) return fallback;
  value.ReleaseBuffer();
  return value;
}

BOOL CWinApp::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) {
  if (!section) return FALSE;
  // A null entry deletes the whole section with its subkeys. A section already gone counts as
  // success, but a missing parent key does not.
  if (!entry) {
    CString parent = sectionPath(*this, nullptr);
    CRegKey key;
    if (key.Open(HKEY_CURRENT_USER, parent) != ERROR_SUCCESS) return FALSE;
    LONG st = key.RecurseDeleteKey(section);
    return st == ERROR_SUCCESS || st == ERROR_FILE_NOT_FOUND;
  }
  // A null value deletes the one entry, and again an absent entry is a success.
  if (!value) {
    CRegKey key;
    if (key.Open(HKEY_CURRENT_USER, sectionPath(*this, section)) != ERROR_SUCCESS) return FALSE;
    LONG st = key.DeleteValue(entry);
    return st == ERROR_SUCCESS || st == ERROR_FILE_NOT_FOUND;
  }
  CRegKey key(GetSectionKey(section));
  return key.m_hKey && key.SetStringValue(entry, value) == ERROR_SUCCESS;
}

BOOL CWinApp::GetProfileBinary(LPCTSTR section, LPCTSTR entry, LPBYTE* data, UINT* bytes) {
  if (!data || !bytes) return FALSE;
  *data = nullptr;
  *bytes = 0;
  CRegKey key;
  if (!section || !entry || key.Open(HKEY_CURRENT_USER, sectionPath(*this, section), KEY_READ) != ERROR_SUCCESS)
    return FALSE;
  ULONG size = 0;
  // Unlike the string query above, asking for a binary size is expected to return ERROR_SUCCESS.
  if (key.QueryBinaryValue(entry, nullptr, &size) != ERROR_SUCCESS) return FALSE;
  // At least one byte is allocated. On success the caller owns the buffer and must release it with
  // delete[].
  auto* buffer = new BYTE[size ? size : 1];
  if (key.QueryBinaryValue(entry, buffer, &size) != ERROR_SUCCESS) {
    delete[] buffer;
    return FALSE;
  }
  *data = buffer;
  *bytes = size;
  return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR section, LPCTSTR entry, LPBYTE data, UINT bytes) {
  if (!entry) return FALSE;
  CRegKey key(GetSectionKey(section));
  return key.m_hKey && key.SetBinaryValue(entry, data, bytes) == ERROR_SUCCESS;
}

CWinApp* AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }

BOOL AfxWinInit() { return afx::StartPendingLibraryApps() ? TRUE : FALSE; }

int AfxWinMain() {
  // The result is not used: a library whose application fails to start does not stop the main
  // program.
  AfxWinInit();
  CWinApp* app = AfxGetAppModuleState()->m_pCurrentWinApp;
  if (!app) return -1;
  // A failed start still goes through ExitInstance, whose value becomes the exit code.
  if (!app->InitInstance()) return app->ExitInstance();
  return app->Run();
}
