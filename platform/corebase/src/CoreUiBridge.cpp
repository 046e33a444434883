// Where corebase's output classes meet the user-interaction layer.
#include "CoreUiSupport.h"

#include <afxwin.h>

namespace coreui {

void logLine(const std::wstring& text) { AfxBatchLog(CString(text.c_str())); }

void errorBox(const std::wstring& text) {
  AfxGetUserInteractionDriver()->MessageBox(nullptr, CString(text.c_str()), CString(L"Fehler"), MB_OK | MB_ICONERROR);
}

void progressRange(CProgressCtrl* progress, int count) {
  if (progress && progress->GetSafeHwnd()) {
    progress->SetRange32(0, count > 0 ? count : 1);
    progress->SetPos(0);
  }
}

void progressStep(CProgressCtrl* progress, int done) {
  if (progress && progress->GetSafeHwnd()) progress->SetPos(done);
}

}  // namespace coreui

// Values below the current user's hive of the registry stand-in.
#include <afx/registry.h>

namespace coreui {

bool readUserRegistryString(const std::wstring& key, const std::wstring& name, CString& value) {
  CRegKey reg;
  if (reg.Open(HKEY_CURRENT_USER, key.c_str(), KEY_READ) != ERROR_SUCCESS) return false;
  ULONG chars = 0;
  const LONG probe = reg.QueryStringValue(name.c_str(), nullptr, &chars);
  if ((probe != ERROR_SUCCESS && probe != ERROR_MORE_DATA) || chars == 0 || chars > 4096) return false;
  std::wstring buf(chars, L'\0');
  if (reg.QueryStringValue(name.c_str(), buf.data(), &chars) != ERROR_SUCCESS) return false;
  value = buf.c_str();
  return true;
}

bool writeUserRegistryString(const std::wstring& key, const std::wstring& name, const std::wstring& value) {
  CRegKey reg;
  if (reg.Create(HKEY_CURRENT_USER, key.c_str()) != ERROR_SUCCESS) return false;
  return reg.SetStringValue(name.c_str(), value.c_str()) == ERROR_SUCCESS;
}

}  // namespace coreui
