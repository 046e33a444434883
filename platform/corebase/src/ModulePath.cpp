#include "ModulePath.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

#include "afx/encoding.h"
#include "afx/path.h"

namespace cbmod {

std::wstring ModuleFilePath(HINSTANCE instance) {
  if (instance) {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(instance), &info) && info.dli_fname &&
        *info.dli_fname)
      return AfxWindowsPath(info.dli_fname).str();
  }
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return std::wstring();
  return AfxWindowsPath(std::string(buf, static_cast<size_t>(n))).str();
}

std::wstring ModuleName(HINSTANCE instance) {
  std::wstring path = ModuleFilePath(instance);
  size_t slash = path.find_last_of(L"\\/");
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  if (name.size() > 3 && name.compare(0, 3, L"lib") == 0) name.erase(0, 3);
  size_t so = name.find(L".so");
  if (so != std::wstring::npos)
    name.erase(so);
  else if (size_t dot = name.find_last_of(L'.'); dot != std::wstring::npos && dot > 0)
    name.erase(dot);
  return name;
}

std::wstring ModuleFolder(HINSTANCE instance) {
  std::wstring path = ModuleFilePath(instance);
  size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return std::wstring();
  std::wstring folder = path.substr(0, slash);
  return folder + L'\\';
}

}  // namespace cbmod
