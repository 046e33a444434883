// Folder search and loading of the maker's libraries, and the libraries bound on first use that fail
// loudly, once, when they or one of their entries are missing.
#include "netframework/ModuleLibraries.h"

#include <vector>

#include <afx/library.h>
#include <afx/path.h>
#include <afx/winerror.h>
#include <afxwin.h>
#include <corebase/DllModule.h>

#include "netframework/NetModule.h"

namespace {

// Library names are the system's ("matdb.dll"); the file on disk carries
// this platform's name, which the loader maps in one place.
bool LibraryFileExists(const CString& path) {
  const CString folder = afx::PathFolder(path);
  return PathFileExists(folder + AfxMapLibraryName(afx::PathFileName(path))) != FALSE;
}

bool StartsWithNoCase(const CString& text, const wchar_t* prefix) {
  const CString p(prefix);
  return text.GetLength() >= p.GetLength() && text.Left(p.GetLength()).CompareNoCase(p) == 0;
}

}  // namespace

CString GetModuleFilePath(HINSTANCE instance) {
  std::vector<wchar_t> buffer(260);
  for (;;) {
    const DWORD n = ::GetModuleFileName(instance, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return CString();
    if (n < buffer.size() - 1) return CString(buffer.data(), static_cast<int>(n));
    buffer.resize(buffer.size() * 2);
  }
}

CString GetModuleFolder(HINSTANCE instance) {
  const CString path = GetModuleFilePath(instance);
  const int slash = path.ReverseFind(L'\\');
  return slash < 0 ? path : path.Left(slash + 1);
}

CString FindModuleLibraryFile(const CString& base, const CString& name) {
  const CString candidates[] = {
      base + name,
      base + L"..\\Common Files\\Dll\\" + name,
      base + L"..\\..\\Common Files\\Dll\\" + name,
      base + L"..\\..\\..\\Common Files\\Dll\\" + name,
      base + L"Tools\\" + name,
  };
  for (const CString& c : candidates)
    if (LibraryFileExists(c)) return c;
  return candidates[4];
}

HMODULE LoadModuleLibrary(const CString& name, HINSTANCE module, const CString& subfolder, bool quiet) {
  const CString path = FindModuleLibraryFile(GetModuleFolder(module) + subfolder, name);
  HMODULE handle = ::LoadLibrary(path);
  if (!handle && !quiet) {
    CString text;
    text.Format(L"\nError loading module: %s\n%i", static_cast<const wchar_t*>(name),
                static_cast<int>(::GetLastError()));
    AfxMessageBox(text, MB_ICONERROR);
  }
  return handle;
}

HMODULE DelayLoadNotifyHook(const CString& name) {
  NetModuleState& s = GetNetModuleState();
  s.failureMessageShown = false;
  if (HMODULE loaded = ::GetModuleHandle(name)) {
    // Only adds a reference to the library already in the process.
    ::LoadLibrary(name);
    return loaded;
  }
  if (!StartsWithNoCase(name, L"corebase_")) return LoadVexaroLib(name, s.instance);
  HMODULE handle = LoadModuleLibrary(name, s.instance, L"Tools\\", true);
  if (!handle) handle = LoadModuleLibrary(name, s.instance, L"..\\Tools\\", false);
  return handle;
}

CModuleLoadError::CModuleLoadError(const CString& library, const CString& message)
    : std::runtime_error(CStringA(message).GetString()), m_library(library) {}

void DelayLoadFailureHook(const CString& library, int ordinal, const CString& entry) {
  NetModuleState& s = GetNetModuleState();
  const CString self = GetModuleFilePath(s.instance);
  CString text;
  if (entry.IsEmpty()) {
    text.Format(L"Error in %s!\nRequired program part %s cannot be found.", static_cast<const wchar_t*>(self),
                static_cast<const wchar_t*>(library));
  } else {
    text.Format(
        L"Error in %s!\nRequired program part %s is not compatible with the current "
        L"program version.\nMissing function: No. %d",
        static_cast<const wchar_t*>(self), static_cast<const wchar_t*>(library), ordinal);
  }
  if (!s.failureMessageShown) ::MessageBox(nullptr, text, L"DLL Error", MB_OK);
  s.failureMessageShown = true;

  CString reason = text;
  if (!entry.IsEmpty()) reason += L" (" + entry + L")";
  throw CModuleLoadError(library, reason);
}

HMODULE CDelayLoadLibrary::handle() {
  if (m_handle) return m_handle;
  if (m_failed) {
    throw CModuleLoadError(m_name, L"Required program part " + m_name + L" cannot be found.");
  }
  m_handle = DelayLoadNotifyHook(m_name);
  if (!m_handle) m_handle = ::LoadLibrary(m_name);
  if (!m_handle) {
    m_failed = true;
    DelayLoadFailureHook(m_name, -1, CString());
  }
  return m_handle;
}

void* CDelayLoadLibrary::entry(const char* entryName, int ordinal) {
  HMODULE h = handle();
  void* address = reinterpret_cast<void*>(::GetProcAddress(h, entryName));
  if (!address) DelayLoadFailureHook(m_name, ordinal, CString(entryName));
  return address;
}
