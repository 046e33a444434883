// The folder search and loading of the maker's libraries, and the libraries
// bound on first use that fail loudly, once, when they or an entry is missing.
#include "corebase/LibraryLoader.h"

#include <afxwin.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "afx/library.h"
#include "afx/path.h"
#include "afx/winerror.h"
#include "corebase/DllModule.h"
#include "corebase/InstallRoot.h"

namespace fs = std::filesystem;

namespace {

std::atomic<bool> g_failureReported{false};

fs::path Native(const CString& path) { return fs::path(AfxNativePath(path)).lexically_normal(); }

// Whether `path` lies in `folder` or below it (both lexically normal).
bool IsInside(const fs::path& path, const fs::path& folder) {
  if (folder.empty()) return false;
  auto p = path.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
    if (f->empty()) continue;  // the trailing separator
    if (p == path.end() || *p != *f) return false;
  }
  return true;
}

// Library names are the system's ("matdb.dll"); the file on disk carries this
// platform's name, which the loader maps in one place.
bool LibraryFileExists(const CString& path) {
  return PathFileExists(afx::PathFolder(path) + AfxMapLibraryName(afx::PathFileName(path))) != FALSE;
}

bool StartsWithNoCase(const CString& text, const wchar_t* prefix) {
  const CString p(prefix);
  return text.GetLength() >= p.GetLength() && text.Left(p.GetLength()).CompareNoCase(p) == 0;
}

}  // namespace

CString GetModuleLongPath(HINSTANCE instance) {
  wchar_t buffer[4096];
  constexpr DWORD kChars = sizeof(buffer) / sizeof(buffer[0]);
  const DWORD n = ::GetModuleFileName(reinterpret_cast<HMODULE>(instance), buffer, kChars);
  if (n == 0 || n >= kChars) return CString();
  return AfxWindowsPath(Native(CString(buffer, static_cast<int>(n))).string());
}

CString GetModuleFolder(HINSTANCE instance) {
  const CString path = GetModuleLongPath(instance);
  const int slash = path.ReverseFind(L'\\');
  return slash < 0 ? path : path.Left(slash + 1);
}

CString FindLibraryFile(const CString& folder, const CString& name) {
  const CString candidates[] = {
      folder + name,
      folder + L"..\\Common Files\\Dll\\" + name,
      folder + L"..\\..\\Common Files\\Dll\\" + name,
      folder + L"..\\..\\..\\Common Files\\Dll\\" + name,
      folder + L"Tools\\" + name,
  };
  const fs::path base = Native(folder);
  const fs::path root = Native(vxInstall::GetInstallRoot());
  for (const CString& c : candidates) {
    const fs::path at = Native(c);
    if (!IsInside(at, base) && !IsInside(at, root)) continue;
    // ".." is resolved in the name, as the system does, whether or not the folder before it exists.
    if (LibraryFileExists(AfxWindowsPath(at.string()))) return c;
  }
  return candidates[4];
}

HMODULE LoadLibraryFromFolder(const CString& name, HINSTANCE instance, const CString& subfolder, bool silent) {
  const CString path = FindLibraryFile(GetModuleFolder(instance) + subfolder, name);
  HMODULE handle = ::LoadLibrary(path);
  if (!handle && !silent) {
    CString text;
    text.Format(L"\nError loading module: %s\n%i", name.GetString(), static_cast<int>(::GetLastError()));
    AfxMessageBox(text, MB_ICONERROR);
  }
  return handle;
}

bool LibraryFailureReported() { return g_failureReported; }
void SetLibraryFailureReported(bool reported) { g_failureReported = reported; }

HMODULE DelayLoadNotifyHook(const CString& name, HINSTANCE instance) {
  g_failureReported = false;
  if (HMODULE loaded = ::GetModuleHandle(name)) {
    // Only adds a reference to the library already in the process.
    ::LoadLibrary(name);
    return loaded;
  }
  if (!StartsWithNoCase(name, L"corebase_")) return LoadVexaroLib(name, instance);
  HMODULE handle = LoadLibraryFromFolder(name, instance, L"Tools\\", true);
  if (!handle) handle = LoadLibraryFromFolder(name, instance, L"..\\Tools\\", false);
  return handle;
}

CModuleLoadError::CModuleLoadError(const CString& library, const CString& message)
    : std::runtime_error(CStringA(message).GetString()), m_library(library) {}

void DelayLoadFailureHook(const CString& library, int ordinal, const CString& entry, HINSTANCE instance) {
  const CString self = GetModuleLongPath(instance);
  CString text;
  if (entry.IsEmpty()) {
    text.Format(L"Error in %s!\nRequired program part %s cannot be found.", self.GetString(), library.GetString());
  } else {
    text.Format(
        L"Error in %s!\nRequired program part %s is not compatible with the current "
        L"program version.\nMissing function: No. %d",
        self.GetString(), library.GetString(), ordinal);
  }
  if (!g_failureReported.exchange(true)) ::MessageBox(nullptr, text, L"DLL Error", MB_OK);
  CString reason = text;
  if (!entry.IsEmpty()) reason += L" (" + entry + L")";
  throw CModuleLoadError(library, reason);
}

HMODULE CDelayLoadLibrary::handle() {
  if (m_handle) return m_handle;
  if (m_failed) throw CModuleLoadError(m_name, L"Required program part " + m_name + L" cannot be found.");
  m_handle = DelayLoadNotifyHook(m_name, m_instance);
  if (!m_handle) m_handle = ::LoadLibrary(m_name);
  if (!m_handle) {
    m_failed = true;
    DelayLoadFailureHook(m_name, -1, CString(), m_instance);
  }
  return m_handle;
}

void* CDelayLoadLibrary::entry(const char* entryName, int ordinal) {
  HMODULE h = handle();
  void* address = reinterpret_cast<void*>(::GetProcAddress(h, entryName));
  if (!address) DelayLoadFailureHook(m_name, ordinal, CString(entryName), m_instance);
  return address;
}
