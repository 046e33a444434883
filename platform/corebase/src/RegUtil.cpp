#include "corebase/RegUtil.h"

#include <cstdlib>
#include <mutex>

#include "afx/path.h"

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
  if (!s.IsEmpty() && s[s.GetLength() - 1] != L'\\' && s[s.GetLength() - 1] != L'/') s += L'\\';
  return s;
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
