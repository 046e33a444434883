// Finding and loading the maker's libraries from a network-module library:
// the fixed folder search, libraries bound on first use, and the loud failure
// when one of them or one of its entries is missing.
#pragma once

#include <stdexcept>

#include <afx/string.h>
#include <afx/wintypes.h>

// The module's file path and its folder (cut after the last backslash, which
// is kept; the whole path when it has none).
CString GetModuleFilePath(HINSTANCE instance);
CString GetModuleFolder(HINSTANCE instance);
// The first existing of: base + name, base + "..\Common Files\Dll\" + name one
// to three levels up, base + "Tools\" + name; the last one when none exists.
CString FindModuleLibraryFile(const CString& baseFolder, const CString& name);
// Loads a library from the folder of the module + subfolder; unless quiet, a
// failed load shows an error message naming the library.
HMODULE LoadModuleLibrary(const CString& name, HINSTANCE module, const CString& subfolder, bool quiet);
// Binds a library on first use: one already in the process by name, one of
// corebase's family ("corebase_...") from "Tools\" or "..\Tools\", the others
// through LoadVexaroLib. Null when none loads.
HMODULE DelayLoadNotifyHook(const CString& name);

// Raised when a library bound on first use, or one of its entries, is missing.
class CModuleLoadError : public std::runtime_error {
 public:
  CModuleLoadError(const CString& library, const CString& message);
  const CString& library() const { return m_library; }

 private:
  CString m_library;
};

// Shows the "DLL Error" message for a missing library (no entry given) or a
// missing entry, once until the next library load, and raises
// CModuleLoadError naming the library: a call into a missing library never
// reads as a call that returned 0.
[[noreturn]] void DelayLoadFailureHook(const CString& library, int ordinal, const CString& entry);

// A library of the maker bound on first use.
class CDelayLoadLibrary {
 public:
  explicit CDelayLoadLibrary(const wchar_t* name) : m_name(name) {}

  const CString& name() const { return m_name; }
  // Loads the library when needed; raises CModuleLoadError when it is
  // missing (reported once; later calls raise without a message).
  HMODULE handle();
  // The entry's address; raises CModuleLoadError when the library or the
  // entry is missing.
  void* entry(const char* entryName, int ordinal);
  template <class F>
  F* function(const char* entryName, int ordinal) {
    return reinterpret_cast<F*>(entry(entryName, ordinal));
  }

 private:
  CString m_name;
  HMODULE m_handle = nullptr;
  bool m_failed = false;
};
