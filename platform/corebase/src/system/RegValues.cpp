#include "corebase/RegValues.h"

#include <vector>

bool RegCreateKeyW(HKEY root, const wchar_t* key) {
  HKEY h = nullptr;
  if (RegCreateKeyEx(root, key ? key : L"", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr) != ERROR_SUCCESS)
    return false;
  RegCloseKey(h);
  return true;
}

bool RegSetValueW(HKEY root, const wchar_t* key, const wchar_t* name, DWORD value) {
  HKEY h = nullptr;
  if (RegCreateKeyEx(root, key ? key : L"", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr) != ERROR_SUCCESS)
    return false;
  const bool ok =
      RegSetValueEx(h, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) == ERROR_SUCCESS;
  RegCloseKey(h);
  return ok;
}

bool RegQueryValueW(HKEY root, const wchar_t* key, const wchar_t* name, DWORD& value) {
  HKEY h = nullptr;
  if (RegOpenKeyEx(root, key ? key : L"", 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  DWORD type = 0, v = 0, size = sizeof v;
  const bool ok = RegQueryValueEx(h, name, nullptr, &type, reinterpret_cast<LPBYTE>(&v), &size) == ERROR_SUCCESS &&
                  type == REG_DWORD && size == sizeof v;
  RegCloseKey(h);
  if (ok) value = v;
  return ok;
}

bool RegEnumValues(HKEY root, const wchar_t* key, CStringArray& names) {
  names.RemoveAll();
  HKEY h = nullptr;
  if (RegOpenKeyEx(root, key ? key : L"", 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  std::vector<wchar_t> buffer(16384);
  for (DWORD i = 0;; ++i) {
    DWORD chars = static_cast<DWORD>(buffer.size());
    if (RegEnumValue(h, i, buffer.data(), &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.Add(CString(buffer.data(), static_cast<int>(chars)));
  }
  RegCloseKey(h);
  return true;
}
