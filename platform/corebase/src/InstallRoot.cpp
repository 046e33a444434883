// The installation root: set by the program, else VX_INSTALL_ROOT, else the
// "data" folder beside the program's folder.
#include "corebase/InstallRoot.h"

#include <cstdlib>
#include <mutex>

#include "ModulePath.h"
#include "afx/path.h"

namespace {
std::mutex g_mutex;
std::wstring g_override;

// The folder written the system's way, ending with a backslash.
std::wstring WithBackslash(const std::wstring& folder) {
  std::wstring s = AfxWindowsPath(afx::EncodeUtf8(folder)).str();
  if (!s.empty() && s.back() != L'\\') s += L'\\';
  return s;
}
}  // namespace

namespace vxInstall {

CString GetProgramFolder() { return CString(cbmod::ModuleFolder(nullptr)); }

CString GetInstallRoot() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_override.empty()) return CString(g_override);
  }
  if (const char* env = std::getenv("VX_INSTALL_ROOT"); env && *env)
    return CString(WithBackslash(afx::NarrowToWide(env)));
  // "data" beside the program's folder: <program folder>\..\data\.
  std::wstring folder = cbmod::ModuleFolder(nullptr);
  if (!folder.empty()) folder.pop_back();
  size_t cut = folder.find_last_of(L"\\/");
  std::wstring parent = cut == std::wstring::npos ? std::wstring() : folder.substr(0, cut + 1);
  return CString(parent + L"data\\");
}

void SetInstallRoot(const wchar_t* folder) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_override = folder && *folder ? WithBackslash(folder) : std::wstring();
}

}  // namespace vxInstall
