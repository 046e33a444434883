// Folders of a library by kind, and the maker's libraries loaded by their
// system names with the reason of a failure kept.
#include "corebase/DllModule.h"

#include <cstdlib>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>

#include "system/ModulePath.h"
#include "files/FileText.h"
#include "afx/library.h"
#include "afx/path.h"
#include "corebase/InstallRoot.h"
#include "corebase/LibraryLoader.h"
#include "corebase/Logger.h"

namespace {
std::mutex g_errorMutex;

// Loads one library file by path (afx maps the system's library names to
// this platform's).
HMODULE LoadOne(const std::wstring& path) { return ::LoadLibrary(path.c_str()); }
std::wstring g_lastError;

std::wstring TempFolder() {
  wchar_t buf[4096] = {0};
  DWORD n = GetTempPath(4095, buf);
  std::wstring folder = n > 0 && n < 4095 ? std::wstring(buf) : std::wstring(L"\\tmp\\");
  if (folder.back() != L'\\') folder += L'\\';
  return folder;
}
}  // namespace

void CDllModule::Init(HINSTANCE instance) {
  m_instance = instance;
  m_name = cbmod::ModuleName(instance);
  m_programFolder = cbmod::ModuleFolder(instance);
}

CString CDllModule::Get(int kind) const {
  CString root = vxInstall::GetInstallRoot();
  // <root> followed by the parts, built in one string.
  auto below = [&root](std::initializer_list<std::wstring_view> parts) {
    std::wstring& s = root.str();
    size_t length = s.size();
    for (std::wstring_view part : parts) length += part.size();
    s.reserve(length);
    for (std::wstring_view part : parts) s.append(part);
    return std::move(root);
  };
  std::wstring programName;
  auto module = [this, &programName]() -> std::wstring_view {
    if (!m_name.IsEmpty()) return m_name.str();
    programName = cbmod::ModuleName(nullptr);
    return programName;
  };
  switch (kind) {
    case eProgram: return m_programFolder.IsEmpty() ? vxInstall::GetProgramFolder() : m_programFolder;
    case eInstallRoot:
    case eTradeBase: return root;
    case eSupport: return below({L"Support\\"});
    case eUserStandards: return below({L"User-Standards\\"});
    case eCalculation: return below({L"Calculation\\"});
    case eModuleSupport: return below({L"Support\\", module(), L"\\"});
    case eModuleData:
    case eModuleContent: return below({module(), L"\\"});
    case eModuleResources: return below({module(), L"\\Resources\\"});
    case ePrintLayouts: return below({L"PrintLayouts\\"});
    case eTemp: return CString(TempFolder());
    default: return CString();
  }
}

HMODULE LoadVexaroLib(const wchar_t* fileName, HINSTANCE instance) {
  if (!fileName || !*fileName) return nullptr;
  std::wstring name = fileName;
  // The folder search of the one loader, then the name alone (a library of the system).
  if (HMODULE h = LoadOne(FindLibraryFile(CString(cbmod::ModuleFolder(instance).c_str()), CString(fileName)).str()))
    return h;
  if (HMODULE h = LoadOne(name)) return h;
  std::wstring message = L"Required program part " + name + L" cannot be found.";
  CLogger::Log(message.c_str());
  std::lock_guard<std::mutex> lock(g_errorMutex);
  g_lastError = message;
  return nullptr;
}

CString LoadVexaroLibError() {
  std::lock_guard<std::mutex> lock(g_errorMutex);
  return CString(g_lastError);
}
