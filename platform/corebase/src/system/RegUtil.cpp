// The program's registry settings: company and application key, language,
// profile values of the user and the installations of the machine.
#include "corebase/RegUtil.h"

#include <cstdlib>
#include <mutex>

#include "afx/path.h"
#include "afx/registry.h"

namespace {

struct Names {
  std::mutex mutex;
  bool configured = false;
  CString company;
  CString application;
};

Names& State() {
  static Names n;
  return n;
}

void EnsureNames(Names& n) {
  if (n.configured) return;
  n.configured = true;
  const char* c = std::getenv("VX_REG_COMPANY");
  const char* a = std::getenv("VX_REG_APPLICATION");
  n.company = c && *c ? CString(c) : CString(L"Vexaro GmbH");
  n.application = a && *a ? CString(a) : CString(L"VexaroSP");
}

CString WithBackslash(CString s) {
  if (!s.IsEmpty() && s[s.GetLength() - 1] != L'\\') s += L'\\';
  return s;
}

bool QueryString(HKEY root, const wchar_t* key, const wchar_t* name, CString& value) {
  HKEY h = nullptr;
  if (RegOpenKeyEx(root, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  DWORD type = 0, size = 0;
  bool ok = false;
  if (RegQueryValueEx(h, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    std::wstring buf(size / sizeof(wchar_t) + 1, L'\0');
    DWORD bytes = static_cast<DWORD>(buf.size() * sizeof(wchar_t));
    if (RegQueryValueEx(h, name, nullptr, &type, reinterpret_cast<LPBYTE>(buf.data()), &bytes) == ERROR_SUCCESS) {
      buf.resize(wcsnlen(buf.c_str(), buf.size()));
      value = buf;
      ok = true;
    }
  }
  RegCloseKey(h);
  return ok;
}

bool QueryInt(HKEY root, const wchar_t* key, const wchar_t* name, int& value) {
  HKEY h = nullptr;
  if (RegOpenKeyEx(root, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  DWORD type = 0, v = 0, size = sizeof v;
  bool ok = RegQueryValueEx(h, name, nullptr, &type, reinterpret_cast<LPBYTE>(&v), &size) == ERROR_SUCCESS &&
            type == REG_DWORD;
  RegCloseKey(h);
  if (ok) value = static_cast<int>(v);
  return ok;
}

bool SetValue(HKEY root, const wchar_t* key, const wchar_t* name, DWORD type, const void* data, DWORD size) {
  HKEY h = nullptr;
  if (RegCreateKeyEx(root, key, 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr) != ERROR_SUCCESS) return false;
  bool ok = RegSetValueEx(h, name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
  RegCloseKey(h);
  return ok;
}

CString InstallationValue(const wchar_t* program, const wchar_t* name) {
  CString key = L"Software\\" + CRegUtil::getRegCompany() + L"\\Installations\\" + program;
  CString value;
  QueryString(HKEY_LOCAL_MACHINE, key, name, value);
  return value;
}

}  // namespace

CString CRegUtil::getRegCompany() {
  Names& n = State();
  std::lock_guard<std::mutex> lock(n.mutex);
  EnsureNames(n);
  return n.company;
}

CString CRegUtil::getRegApplikation() {
  Names& n = State();
  std::lock_guard<std::mutex> lock(n.mutex);
  EnsureNames(n);
  return n.application;
}

void CRegUtil::setRegistryKey(const wchar_t* company, const wchar_t* application) {
  Names& n = State();
  std::lock_guard<std::mutex> lock(n.mutex);
  EnsureNames(n);
  if (company && *company) n.company = company;
  if (application && *application) n.application = application;
}

CString CRegUtil::getSettingsKey() {
  return L"Software\\" + getRegCompany() + L"\\" + getRegApplikation() + L"\\Settings\\";
}

CString CRegUtil::getWindowsTempPath() {
  wchar_t buf[4096] = {0};
  DWORD n = GetTempPath(4095, buf);
  return WithBackslash(n > 0 && n < 4095 ? CString(buf) : CString(L"\\tmp\\"));
}

CString CRegUtil::getLanguage(bool bDefault) {
  CString value;
  if (!QueryString(HKEY_CURRENT_USER, getSettingsKey(), L"Language", value) || value.IsEmpty())
    return bDefault ? CString(L"DE") : CString();
  return value;
}

CString CRegUtil::getPrintLanguage(bool bDefault) {
  CString value;
  if (!QueryString(HKEY_CURRENT_USER, getSettingsKey(), L"PrintLanguage", value) || value.IsEmpty())
    return bDefault ? CString(L"DE") : CString();
  return value;
}

bool CRegUtil::setLanguage(const wchar_t* language) {
  return WriteProfileStringCurUser(getSettingsKey(), L"Language", language);
}

bool CRegUtil::setPrintLanguage(const wchar_t* language) {
  return WriteProfileStringCurUser(getSettingsKey(), L"PrintLanguage", language);
}

bool CRegUtil::GetProfileIntCurUser(const wchar_t* key, const wchar_t* name, int& value) {
  return QueryInt(HKEY_CURRENT_USER, key, name, value);
}

bool CRegUtil::GetProfileStringCurUser(const wchar_t* key, const wchar_t* name, CString& value) {
  return QueryString(HKEY_CURRENT_USER, key, name, value);
}

bool CRegUtil::WriteProfileIntCurUser(const wchar_t* key, const wchar_t* name, int value) {
  DWORD v = static_cast<DWORD>(value);
  return SetValue(HKEY_CURRENT_USER, key, name, REG_DWORD, &v, sizeof v);
}

bool CRegUtil::WriteProfileStringCurUser(const wchar_t* key, const wchar_t* name, const wchar_t* value) {
  std::wstring v = value ? value : L"";
  return SetValue(HKEY_CURRENT_USER, key, name, REG_SZ, v.c_str(),
                  static_cast<DWORD>((v.size() + 1) * sizeof(wchar_t)));
}

bool CRegUtil::GetProfileStringLMachine(const wchar_t* key, const wchar_t* name, CString& value) {
  return QueryString(HKEY_LOCAL_MACHINE, key, name, value);
}

CString CRegUtil::findInstalledProgramDir(const wchar_t* name) {
  CString dir = InstallationValue(name, L"Directory");
  return dir.IsEmpty() ? dir : WithBackslash(dir);
}

CString CRegUtil::getProjektverwaltung() { return InstallationValue(L"Projektverwaltung", L"Program"); }

CString CRegUtil::getOnlineUpdate2k() { return InstallationValue(L"OnlineUpdate", L"Program"); }

CString CRegUtil::findInstallerExeFile(bool /*bSearch*/) { return InstallationValue(L"vxInstaller", L"Program"); }

CString CRegUtil::RegisteredOwner() {
  CString owner;
  if (QueryString(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows NT\\CurrentVersion", L"RegisteredOwner", owner) &&
      !owner.IsEmpty())
    return owner;
  const char* user = std::getenv("USER");
  return user ? CString(user) : CString();
}
