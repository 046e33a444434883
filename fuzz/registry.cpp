// The registry store: any store file is read or refused; a store that was
// read is written back on the next change and reads again the same.
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "afx/encoding.h"
#include "afx/registry.h"

namespace {

std::string g_file;

// Every key and value below a key, in order, as text.
void Dump(HKEY key, const std::wstring& path, std::wstring& out, int depth = 0) {
  FUZZ_CHECK(depth < 10000, "keys nest finitely");
  DWORD subKeys = 0, values = 0, maxName = 0, maxValueName = 0, maxValue = 0;
  FUZZ_CHECK(RegQueryInfoKey(key, nullptr, nullptr, nullptr, &subKeys, &maxName, nullptr, &values, &maxValueName,
                             &maxValue, nullptr, nullptr) == ERROR_SUCCESS,
             "a key that exists tells its sizes");
  out += L"key " + path + L"\n";
  for (DWORD i = 0; i < values; ++i) {
    std::wstring name(maxValueName + 1, L'\0');
    std::string bytes(maxValue, '\0');
    DWORD nameChars = maxValueName + 1, type = 0, size = maxValue;
    FUZZ_CHECK(RegEnumValue(key, i, name.data(), &nameChars, nullptr, &type, reinterpret_cast<LPBYTE>(bytes.data()),
                            &size) == ERROR_SUCCESS,
               "the sizes told are enough for every value");
    name.resize(nameChars);
    bytes.resize(size);
    out += L"val " + name + L" " + std::to_wstring(type) + L" " + afx::DecodeCp1252(bytes) + L"\n";
  }
  for (DWORD i = 0; i < subKeys; ++i) {
    std::wstring name(maxName + 1, L'\0');
    DWORD chars = maxName + 1;
    FUZZ_CHECK(RegEnumKeyEx(key, i, name.data(), &chars, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS,
               "the size told is enough for every key name");
    name.resize(chars);
    HKEY sub = nullptr;
    FUZZ_CHECK(RegOpenKeyEx(key, name.c_str(), 0, KEY_READ, &sub) == ERROR_SUCCESS, "a listed key opens");
    Dump(sub, path + L"\\" + name, out, depth + 1);
    RegCloseKey(sub);
  }
}

std::wstring DumpAll() {
  std::wstring out;
  for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS}) Dump(root, L"", out);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_file = fuzz::ScratchFolder("registry") + "/registry.vxreg";
  setenv("VX_REGISTRY_FILE", g_file.c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(g_file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  AfxRegistryReset();
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key) == ERROR_BADDB) {
    FUZZ_CHECK(!AfxRegistryError().IsEmpty(), "a refused store says why");
    return 0;
  }
  if (key) RegCloseKey(key);
  const std::wstring first = DumpAll();

  // A change writes the whole store; taking it back writes it again.
  const wchar_t* name = L"\x01vx fuzz";
  DWORD type = 0, bytes = 0;
  const bool had = RegQueryValueEx(HKEY_USERS, name, nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS;
  if (had) {
    std::string old(bytes, '\0');
    RegQueryValueEx(HKEY_USERS, name, nullptr, &type, reinterpret_cast<LPBYTE>(old.data()), &bytes);
    FUZZ_CHECK(
        RegSetValueEx(HKEY_USERS, name, 0, type, reinterpret_cast<const BYTE*>(old.data()), bytes) == ERROR_SUCCESS,
        "the store is written");
  } else {
    const DWORD one = 1;
    FUZZ_CHECK(
        RegSetValueEx(HKEY_USERS, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one) == ERROR_SUCCESS,
        "the store is written");
    FUZZ_CHECK(RegDeleteValue(HKEY_USERS, name) == ERROR_SUCCESS, "the store is written");
  }
  AfxRegistryReset();
  FUZZ_CHECK(RegOpenKeyEx(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key) != ERROR_BADDB,
             "the written store reads again");
  if (key) RegCloseKey(key);
  FUZZ_CHECK(DumpAll() == first, "read, written and read again is the same");
  return 0;
}
