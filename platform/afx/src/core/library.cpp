// LoadLibrary and friends: the system's library names mapped to this
// platform's files, found beside the program or in VX_LIBRARY_PATH.
#include "afx/library.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "afx/app.h"
#include "afx/encoding.h"
#include "afx/path.h"
#include "module_internal.h"

namespace {

// Loads shared libraries under Windows-style names and uses each library's load address as its
// module handle. A load maps the name to a file name, tries the candidate files, then the dynamic
// linker's own search, and files the dlopen handle under the instance, so that a later free or
// symbol lookup can get back from instance to handle. One recursive mutex guards that map for all
// threads, while the text of a load error is kept per thread. Starting the library's application
// objects is part of the load, and a failed start undoes it.
std::recursive_mutex& loaderMutex() {
  static auto* m = new std::recursive_mutex;
  return *m;
}

// dlopen handles of the libraries loaded through LoadLibrary, per instance.
std::map<HINSTANCE, std::vector<void*>>& loaded() {
  // Never destroyed, so that code running in static destructors at exit can still free libraries.
  // Each load adds one handle, so the length of a vector is the number of loads not yet freed.
  static auto* m = new std::map<HINSTANCE, std::vector<void*>>;
  return *m;
}

bool isFile(const std::string& p) {
  struct stat st;
  // `stat` follows links, so a link to a regular file passes while a folder or a dangling link
  // does not.
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The program's file as it was started, read once (the system's answer for
// the program does not change while it runs).
const std::string& programPath() {
  static const std::string path = [] {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::string();
    // `readlink` writes no terminator; the byte held back above makes room for it.
    buf[n] = 0;
    return std::string(buf);
  }();
  return path;
}

std::string folderOf(const std::string& p) {
  size_t cut = p.find_last_of('/');
  return cut == std::string::npos ? std::string(".") : p.substr(0, cut);
}

HINSTANCE instanceOfHandle(void* handle) {
  struct link_map* map = nullptr;
  if (::dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map) return nullptr;
  // The dynamic section lies inside the library's own mapping, so looking up its address gives the
  // load address.
  return afx::InstanceOfAddress(map->l_ld);
}

// Candidate files for a library name, best first.
std::vector<std::string> candidates(LPCTSTR name) {
  CString given(name);
  CString file = AfxMapLibraryName(name);
  CString folder = afx::PathFolder(given);
  std::vector<std::string> out;
  auto add = [&](const CString& windowsPath) {
    std::string native = AfxNativePath(windowsPath);
    if (isFile(native)) out.push_back(native);
  };
  std::string program = folderOf(programPath());
  CString programFolder = AfxWindowsPath(program);
  if (!folder.IsEmpty()) {
    add(folder + file);
    // A relative folder is tried against the current folder first, then against the program's:
    // `plugins\grid.dll` gives `plugins\libgrid.so`, then the same below the program folder.
    if (PathIsRelative(folder)) add(afx::PathJoin(programFolder, folder + file));
  }
  add(afx::PathJoin(programFolder, file));
  if (const char* extra = std::getenv("VX_LIBRARY_PATH")) {
    std::string list(extra);
    size_t start = 0;
    while (start <= list.size()) {
      size_t colon = list.find(':', start);
      if (colon == std::string::npos) colon = list.size();
      // Empty list entries are skipped: `/a::/b` yields just `/a` and `/b`.
      if (colon > start) add(afx::PathJoin(AfxWindowsPath(list.substr(start, colon - start)), file));
      start = colon + 1;
    }
  }
  return out;
}

thread_local std::string t_dlerror;

void* openLibrary(LPCTSTR name, int flags) {
  for (const std::string& path : candidates(name)) {
    if (void* h = ::dlopen(path.c_str(), flags)) return h;
    const char* e = ::dlerror();
    // Read straight after the failure, since a later dl call may replace the text. With several
    // failing candidates the last one's text stays.
    t_dlerror = e ? e : "";
  }
  // Where the dynamic linker looks by itself.
  std::string bare = afx::EncodeUtf8(AfxMapLibraryName(name).str());
  // A name without a slash makes `dlopen` search its own paths.
  if (void* h = ::dlopen(bare.c_str(), flags)) return h;
  const char* e = ::dlerror();
  // An error from a file that was found, such as a missing dependency, says more than the search's
  // failure, so it is kept.
  if (t_dlerror.empty()) t_dlerror = e ? e : "";
  return nullptr;
}

}  // namespace

CString AfxMapLibraryName(LPCTSTR systemName) {
  CString file = afx::PathFileName(CString(systemName ? systemName : L""));
  // Names already in this system's form, such as `libz.so` or `libz.so.1`, pass unchanged apart
  // from losing their folder.
  if (file.Right(3) == L".so" || file.Find(L".so.") >= 0) return file;
  int dot = file.ReverseFind(L'.');
  if (dot > 0) file = file.Left(dot);
  // Platform suffix of the file names: "_100x32", "_2k3x32", "_2k3x64".
  int us = file.ReverseFind(L'_');
  if (us > 0) {
    CString suffix = file.Mid(us + 1);
    // `Grid_2k3x64.dll` becomes `libGrid.so`: the suffix `2k3x64` ends in `x64` and the `2k3`
    // before it is all digits and lower-case letters. `Grid_x64.dll` becomes `libGrid_x64.so`,
    // because nothing stands before the `x64`.
    if (suffix.GetLength() > 3 && (suffix.Right(3) == L"x32" || suffix.Right(3) == L"x64") &&
        suffix.Left(suffix.GetLength() - 3).SpanIncluding(L"0123456789abcdefghijklmnopqrstuvwxyz") ==
            suffix.Left(suffix.GetLength() - 3))
      file = file.Left(us);
  }
  return L"lib" + file + L".so";
}

// The reserved handle and the flags are ignored. Each successful call needs its own FreeLibrary.
HMODULE LoadLibraryEx(LPCTSTR fileName, HANDLE, DWORD) {
  if (!fileName || !*fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The mutex must be recursive: `dlopen` runs the library's static constructors while it is held,
  // and these may load further libraries on the same thread.
  std::lock_guard lock(loaderMutex());
  t_dlerror.clear();
  void* handle = openLibrary(fileName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  HINSTANCE instance = instanceOfHandle(handle);
  // Recorded before the application objects start, so that code they run can already look up
  // symbols through this instance.
  loaded()[instance].push_back(handle);
  // Start the application objects that came with it and its dependencies;
  // a library whose application object does not start is not loaded.
  afx::StartPendingLibraryApps(nullptr, nullptr);
  if (afx::LibraryAppFailed(instance)) {
    auto& v = loaded()[instance];
    v.pop_back();
    // Erasing the entry destroys the vector behind `v`, so this has to be its last use.
    if (v.empty()) loaded().erase(instance);
    ::dlclose(handle);
    SetLastError(ERROR_DLL_INIT_FAILED);
    t_dlerror = "the application object of the library did not start (InitInstance failed)";
    return nullptr;
  }
  SetLastError(ERROR_SUCCESS);
  return instance;
}

HMODULE LoadLibrary(LPCTSTR fileName) { return LoadLibraryEx(fileName, nullptr, 0); }

BOOL FreeLibrary(HMODULE module) {
  std::lock_guard lock(loaderMutex());
  auto it = loaded().find(module);
  // Instances that were not loaded here, such as a library linked at program start, are refused.
  if (it == loaded().end() || it->second.empty()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  void* handle = it->second.back();
  it->second.pop_back();
  // The entry goes before `dlclose`, so destructors run by the unload no longer find this
  // reference in the map.
  if (it->second.empty()) loaded().erase(it);
  // When this was the last reference, the unload runs ExitInstance of the
  // library's application object before its destruction.
  if (::dlclose(handle) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  // An ordinal packed into the pointer is refused before it could be read as a string.
  if (!procName || IS_INTRESOURCE(procName)) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  afx::StartPendingLibraryApps(nullptr, nullptr);
  void* sym = nullptr;
  {
    std::lock_guard lock(loaderMutex());
    auto it = loaded().find(module);
    if (!module || module == afx::MainProgramInstance()) {
      // Searches the global scope, so symbols of the libraries the program is linked with are
      // found too.
      sym = ::dlsym(RTLD_DEFAULT, procName);
    } else if (it != loaded().end() && !it->second.empty()) {
      sym = ::dlsym(it->second.back(), procName);
    } else {
      Dl_info info{};
      // For a library not loaded through here, the handle must be exactly a load address; an
      // address somewhere inside the library is refused.
      if (!::dladdr(module, &info) || info.dli_fbase != module || !info.dli_fname) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
      }
      // `RTLD_NOLOAD` yields a handle just for a library already in memory; the `dlclose` below
      // gives back the reference this took.
      if (void* h = ::dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD)) {
        sym = ::dlsym(h, procName);
        ::dlclose(h);
      }
    }
  }
  if (!sym) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return sym;
}

namespace {

struct FindByName {
  std::string wanted;
  HINSTANCE found = nullptr;
};

// Called by `dl_iterate_phdr` for one loaded object at a time; returning 1 ends the walk, 0 goes
// on.
int findLoaded(struct dl_phdr_info* info, size_t, void* data) {
  auto* f = static_cast<FindByName*>(data);
  // The main program is reported with an empty name.
  if (!info->dlpi_name || !*info->dlpi_name) return 0;
  std::string path(info->dlpi_name);
  std::string base = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  if (CString(afx::NarrowToWide(base)).CompareNoCase(CString(afx::NarrowToWide(f->wanted))) != 0) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    if (info->dlpi_phdr[i].p_type == PT_LOAD) {
      // Load offset plus segment address is a place in the mapped image, from which the instance
      // is looked up.
      f->found = afx::InstanceOfAddress(reinterpret_cast<void*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr));
      return 1;
    }
  }
  return 0;
}

}  // namespace

// Adds no reference, so the result must not be passed to FreeLibrary on its own account. A folder
// in the name plays no part in the match.
HMODULE GetModuleHandle(LPCTSTR moduleName) {
  if (!moduleName) return afx::MainProgramInstance();
  FindByName f{afx::EncodeUtf8(AfxMapLibraryName(moduleName).str())};
  ::dl_iterate_phdr(findLoaded, &f);
  SetLastError(f.found ? ERROR_SUCCESS : DWORD(ERROR_MOD_NOT_FOUND));
  return f.found;
}

DWORD GetModuleFileName(HMODULE module, LPTSTR fileName, DWORD size) {
  std::string path;
  if (!module || module == afx::MainProgramInstance()) {
    path = programPath();
  } else {
    Dl_info info{};
    if (!::dladdr(module, &info) || !info.dli_fname) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return 0;
    }
    // `realpath` allocates the result, hence the `free` below, which accepts null when the path
    // could not be resolved.
    char* real = ::realpath(info.dli_fname, nullptr);
    path = real ? real : info.dli_fname;
    std::free(real);
  }
  std::wstring w = AfxWindowsPath(path).str();
  if (!fileName || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // A cut-off path returns `size` itself: with room for 10, 9 characters and the terminator are
  // written and 10 is returned. A complete copy returns less than `size`.
  if (w.size() + 1 > size) {
    std::wmemcpy(fileName, w.c_str(), size - 1);
    fileName[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::wmemcpy(fileName, w.c_str(), w.size() + 1);
  SetLastError(ERROR_SUCCESS);
  return DWORD(w.size());
}

CString AfxLastLoadError() { return CString(afx::NarrowToWide(t_dlerror)); }

HINSTANCE AfxLoadLibrary(LPCTSTR fileName) { return LoadLibrary(fileName); }
HINSTANCE AfxLoadLibraryEx(LPCTSTR fileName, HANDLE reserved, DWORD flags) {
  return LoadLibraryEx(fileName, reserved, flags);
}
BOOL AfxFreeLibrary(HINSTANCE module) { return FreeLibrary(module); }
