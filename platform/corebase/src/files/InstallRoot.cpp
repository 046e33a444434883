// The installation root: set by the program, else VX_INSTALL_ROOT, else the
// "data" folder beside the program's folder.
#include "corebase/InstallRoot.h"

#include <cstdlib>
#include <mutex>
#include <string>

#include "system/ModulePath.h"
#include "afx/path.h"

namespace {
std::mutex g_mutex;
std::wstring g_override;
std::string g_envText;   // VX_INSTALL_ROOT as last read
std::wstring g_envRoot;  // its folder as returned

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
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_override.empty()) return CString(g_override);
  if (const char* env = std::getenv("VX_INSTALL_ROOT"); env && *env) {
    // Asked at every folder lookup: converted again only when the variable changed.
    if (g_envRoot.empty() || g_envText != env) {
      g_envText = env;
      g_envRoot = WithBackslash(afx::NarrowToWide(env));
    }
    return CString(g_envRoot);
  }
  // "data" beside the program's folder: <program folder>\..\data\. The
  // program's folder does not change while it runs.
  static const std::wstring programDefault = [] {
    std::wstring folder = cbmod::ModuleFolder(nullptr);
    if (!folder.empty()) folder.pop_back();
    size_t cut = folder.find_last_of(L"\\/");
    std::wstring parent = cut == std::wstring::npos ? std::wstring() : folder.substr(0, cut + 1);
    return parent + L"data\\";
  }();
  return CString(programDefault);
}

void SetInstallRoot(const wchar_t* folder) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_override = folder && *folder ? WithBackslash(folder) : std::wstring();
}

}  // namespace vxInstall
