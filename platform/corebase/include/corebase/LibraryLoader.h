// The one search and load of the maker's libraries: the folder search beside a
// module, the loads bound on first use, and the loud failure when a library or
// one of its entries is missing.
#pragma once

#include <stdexcept>

#include "afx/string.h"
#include "afx/wintypes.h"
#include "corebase/DataTree.h"

// The module's file path with every folder in its long form (`..` and `.`
// resolved); the program for null.
CB_API CString GetModuleLongPath(HINSTANCE instance);
// GetModuleLongPath cut after the last backslash (kept); unchanged without one.
CB_API CString GetModuleFolder(HINSTANCE instance);
// The first existing of: folder + name, folder + "..\Common Files\Dll\" + name
// one to three levels up, folder + "Tools\" + name; the last one when none
// exists. A candidate that climbs out of `folder` is tried only when it lies
// inside the installation root: a library planted above the installation is
// never found.
CB_API CString FindLibraryFile(const CString& folder, const CString& name);
// Loads `name` found by FindLibraryFile in the folder of `instance` +
// `subfolder`. Unless silent, a failure shows "Error loading module" with the
// system's error number. Null on failure.
CB_API HMODULE LoadLibraryFromFolder(const CString& name, HINSTANCE instance, const CString& subfolder, bool silent);

// Binds a library on first use for the module `instance`: one already in the
// process by name (a reference more), corebase's family ("corebase_...") from
// "Tools\" (silent) then "..\Tools\", the others through LoadVexaroLib. Clears
// the failure-reported flag. Null when none loads.
CB_API HMODULE DelayLoadNotifyHook(const CString& name, HINSTANCE instance);

// Raised when a library bound on first use, or one of its entries, is missing.
class CB_API CModuleLoadError : public std::runtime_error {
 public:
  CModuleLoadError(const CString& library, const CString& message);
  const CString& library() const { return m_library; }

 private:
  CString m_library;
};

// Shows the "DLL Error" message for a missing library (no entry given) or a
// missing entry of module `instance`, once until the next library load, and
// raises CModuleLoadError: a call into a missing library never reads as a call
// that returned 0.
[[noreturn]] CB_API void DelayLoadFailureHook(const CString& library, int ordinal, const CString& entry,
                                              HINSTANCE instance);

// The process-wide failure-reported flag.
CB_API bool LibraryFailureReported();
CB_API void SetLibraryFailureReported(bool reported);

// A library of the maker bound on first use by the module `instance`.
class CB_API CDelayLoadLibrary {
 public:
  explicit CDelayLoadLibrary(const wchar_t* name, HINSTANCE instance = nullptr) : m_name(name), m_instance(instance) {}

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
  HINSTANCE m_instance = nullptr;
  HMODULE m_handle = nullptr;
  bool m_failed = false;
};
