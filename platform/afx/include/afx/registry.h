// The registry, kept in a file. Key paths ("Software\Vexaro GmbH\...") and
// value names are stored as they were written and looked up in any case, as
// Windows does. The file is named by the environment variable
// VX_REGISTRY_FILE, else it is "vexaro/registry.vxreg" in the user's
// configuration folder ($XDG_CONFIG_HOME or ~/.config). Every change is
// written at once, under a temporary name that then replaces the file. A
// malformed or truncated file is refused: calls fail with ERROR_BADDB, the
// file is left as it is, and AfxRegistryError() tells why.
#pragma once

#include "afx/string.h"
#include "afx/winerror.h"
#include "afx/wintypes.h"

DECLARE_HANDLE(HKEY);
typedef HKEY* PHKEY;
typedef DWORD REGSAM;
typedef LONG LSTATUS;
typedef struct _SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;
struct _FILETIME;
typedef struct _FILETIME* PFILETIME;

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)0x80000000u)
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001u)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002u)
#define HKEY_USERS ((HKEY)(ULONG_PTR)0x80000003u)

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_MULTI_SZ 7u
#define REG_QWORD 11u

#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_NOTIFY 0x0010u
#define KEY_WOW64_64KEY 0x0100u
#define KEY_WOW64_32KEY 0x0200u
#define KEY_READ 0x20019u
#define KEY_WRITE 0x20006u
#define KEY_EXECUTE KEY_READ
#define KEY_ALL_ACCESS 0xF003Fu
#define REG_OPTION_NON_VOLATILE 0u
#define REG_OPTION_VOLATILE 1u
#define REG_CREATED_NEW_KEY 1u
#define REG_OPENED_EXISTING_KEY 2u

// String values (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) travel as TCHAR text
// with terminator; sizes are in bytes as in Windows.
AFX_EXT_CLASS LSTATUS RegOpenKeyEx(HKEY key, LPCTSTR subKey, DWORD options, REGSAM access, PHKEY result);
AFX_EXT_CLASS LSTATUS RegOpenKey(HKEY key, LPCTSTR subKey, PHKEY result);
AFX_EXT_CLASS LSTATUS RegCreateKeyEx(HKEY key, LPCTSTR subKey, DWORD reserved, LPTSTR keyClass, DWORD options,
                                     REGSAM access, LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
AFX_EXT_CLASS LSTATUS RegCreateKey(HKEY key, LPCTSTR subKey, PHKEY result);
AFX_EXT_CLASS LSTATUS RegCloseKey(HKEY key);
AFX_EXT_CLASS LSTATUS RegFlushKey(HKEY key);
AFX_EXT_CLASS LSTATUS RegQueryValueEx(HKEY key, LPCTSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                      LPDWORD dataSize);
AFX_EXT_CLASS LSTATUS RegSetValueEx(HKEY key, LPCTSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                                    DWORD dataSize);
AFX_EXT_CLASS LSTATUS RegDeleteValue(HKEY key, LPCTSTR valueName);
// Deletes a key without subkeys.
AFX_EXT_CLASS LSTATUS RegDeleteKey(HKEY key, LPCTSTR subKey);
// Deletes a key with everything below it (the key itself when subKey is null).
AFX_EXT_CLASS LSTATUS RegDeleteTree(HKEY key, LPCTSTR subKey);
AFX_EXT_CLASS LSTATUS RegEnumKeyEx(HKEY key, DWORD index, LPTSTR name, LPDWORD nameChars, LPDWORD reserved,
                                   LPTSTR keyClass, LPDWORD classChars, PFILETIME lastWrite);
AFX_EXT_CLASS LSTATUS RegEnumValue(HKEY key, DWORD index, LPTSTR name, LPDWORD nameChars, LPDWORD reserved,
                                   LPDWORD type, LPBYTE data, LPDWORD dataSize);
AFX_EXT_CLASS LSTATUS RegQueryInfoKey(HKEY key, LPTSTR keyClass, LPDWORD classChars, LPDWORD reserved, LPDWORD subKeys,
                                      LPDWORD maxSubKeyLen, LPDWORD maxClassLen, LPDWORD values,
                                      LPDWORD maxValueNameLen, LPDWORD maxValueLen, LPDWORD securityDescriptor,
                                      PFILETIME lastWrite);

// Why the store file was refused (empty while it is fine).
AFX_EXT_CLASS CString AfxRegistryError();
// Forgets what was read, so that the next call reads the file named by the
// environment again.
AFX_EXT_CLASS void AfxRegistryReset();

// An open key of the registry store, closed when the object goes.
class AFX_EXT_CLASS CRegKey {
 public:
  CRegKey() = default;
  explicit CRegKey(HKEY key) : m_hKey(key) {}
  CRegKey(CRegKey& other) : m_hKey(other.Detach()) {}
  ~CRegKey() { Close(); }
  CRegKey& operator=(CRegKey& other);
  operator HKEY() const { return m_hKey; }

  LONG Create(HKEY parent, LPCTSTR keyName, LPTSTR keyClass = nullptr, DWORD options = REG_OPTION_NON_VOLATILE,
              REGSAM access = KEY_READ | KEY_WRITE, LPSECURITY_ATTRIBUTES security = nullptr,
              LPDWORD disposition = nullptr);
  LONG Open(HKEY parent, LPCTSTR keyName, REGSAM access = KEY_READ | KEY_WRITE);
  LONG Close();
  HKEY Detach();
  void Attach(HKEY key);
  LONG Flush() { return RegFlushKey(m_hKey); }

  LONG QueryValue(LPCTSTR name, DWORD* type, void* data, ULONG* bytes);
  LONG QueryStringValue(LPCTSTR name, LPTSTR value, ULONG* chars);
  LONG QueryMultiStringValue(LPCTSTR name, LPTSTR value, ULONG* chars);
  LONG QueryDWORDValue(LPCTSTR name, DWORD& value);
  LONG QueryQWORDValue(LPCTSTR name, ULONGLONG& value);
  LONG QueryBinaryValue(LPCTSTR name, void* value, ULONG* bytes);
  LONG SetValue(LPCTSTR name, DWORD type, const void* data, ULONG bytes);
  LONG SetStringValue(LPCTSTR name, LPCTSTR value, DWORD type = REG_SZ);
  LONG SetMultiStringValue(LPCTSTR name, LPCTSTR value);  // "a\0b\0\0"
  LONG SetDWORDValue(LPCTSTR name, DWORD value);
  LONG SetQWORDValue(LPCTSTR name, ULONGLONG value);
  LONG SetBinaryValue(LPCTSTR name, const void* value, ULONG bytes);
  LONG DeleteValue(LPCTSTR name);
  LONG DeleteSubKey(LPCTSTR name);
  LONG RecurseDeleteKey(LPCTSTR name);
  LONG EnumKey(DWORD index, LPTSTR name, LPDWORD chars, PFILETIME lastWrite = nullptr);

  HKEY m_hKey = nullptr;
};

namespace afx {
// Helpers for the application profile (CWinApp::GetProfile* and WriteProfile*):
// values under HKEY_CURRENT_USER\Software\<registryKey>\<profileName>\<section>.
AFX_EXT_CLASS CString ProfileKeyPath(LPCTSTR registryKey, LPCTSTR profileName, LPCTSTR section);
}  // namespace afx
