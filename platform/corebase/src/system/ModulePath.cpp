// File path, name and folder of a loaded library or of the program.
#include "system/ModulePath.h"

#include "afx/library.h"

namespace cbmod {

std::wstring ModuleFilePath(HINSTANCE instance) {
  // Asked at every folder lookup: a buffer on the stack, only the answered characters are read.
  wchar_t buf[4096];
  constexpr DWORD kChars = sizeof(buf) / sizeof(buf[0]);
  DWORD n = ::GetModuleFileName(reinterpret_cast<HMODULE>(instance), buf, kChars);
  if (n == 0 || n >= kChars) return std::wstring();
  return std::wstring(buf, n);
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
  return path.substr(0, slash) + L'\\';
}

}  // namespace cbmod
