// The registry file: values kept across a reload, the Win32 calls, and a
// malformed file refused and left as it was.
#include <gtest/gtest.h>

#include <cstdlib>

#include "afx.h"
#include "core_print.h"
#include "core_test_dir.h"

namespace {

// Points the registry at a file in the test folder, so the tests leave the user's own settings
// alone. The environment variable is process-wide and must be put back for the tests that follow.
class CoreRegistry : public CoreTempDir {
 protected:
  void SetUp() override {
    CoreTempDir::SetUp();
    const char* old = std::getenv("VX_REGISTRY_FILE");
    // Copied into a string because the setenv below may invalidate the text getenv points to.
    saved_ = old ? old : "";
    // Kept apart from the text: a variable set to "" is restored as empty, one that was unset is
    // removed again.
    hadOld_ = old != nullptr;
    ::setenv("VX_REGISTRY_FILE", Native("reg.vxreg").c_str(), 1);
    // The reset must follow the change of the variable, so that the next registry call loads from
    // the new path instead of using what was loaded before.
    AfxRegistryReset();
  }
  void TearDown() override {
    if (hadOld_)
      ::setenv("VX_REGISTRY_FILE", saved_.c_str(), 1);
    else
      ::unsetenv("VX_REGISTRY_FILE");
    AfxRegistryReset();
    CoreTempDir::TearDown();
  }
  std::string saved_;
  bool hadOld_ = false;
};

const wchar_t* const kKey = L"Software\\Vexaro GmbH\\Planer\\21\\Settings";

TEST_F(CoreRegistry, ValuesSurviveAReloadWithNamesAsWritten) {
  {
    // The inner scope closes this key before the reset, so that no handle from the first load is
    // still open when the file is read again.
    CRegKey key;
    DWORD disposition = 0;
    ASSERT_EQ(ERROR_SUCCESS, key.Create(HKEY_CURRENT_USER, kKey, nullptr, 0, KEY_ALL_ACCESS, nullptr, &disposition));
    EXPECT_EQ(DWORD(REG_CREATED_NEW_KEY), disposition);
    // Backslashes, quotes, a line break and non-ASCII letters in one value: the file is made of
    // quoted lines, so these have to be escaped and read back unchanged.
    EXPECT_EQ(ERROR_SUCCESS, key.SetStringValue(L"LastProject", L"C:\\Projekte\\Straße \"1\"\nÄ"));
    EXPECT_EQ(ERROR_SUCCESS, key.SetDWORDValue(L"WindowCount", 42));
    const BYTE blob[] = {0x00, 0xFF, 0x10};
    EXPECT_EQ(ERROR_SUCCESS, key.SetBinaryValue(L"DlgMain_WndPos", blob, sizeof blob));
    EXPECT_EQ(ERROR_SUCCESS, key.SetQWORDValue(L"Big", 0x123456789ULL));
    // The literal's own terminator supplies the final NUL of the list: a, NUL, b, NUL, NUL. That
    // makes the 5 characters expected below, with b at index 2.
    EXPECT_EQ(ERROR_SUCCESS, key.SetMultiStringValue(L"Recent", L"a\0b\0"));
  }
  AfxRegistryReset();  // read the file afresh
  CRegKey key;
  // Lookup in any case, as in Windows.
  ASSERT_EQ(ERROR_SUCCESS, key.Open(HKEY_CURRENT_USER, L"SOFTWARE\\vexaro gmbh\\planer\\21\\settings"));
  wchar_t text[64];
  // In and out: the buffer's capacity in characters before the call, the length after it. It is
  // therefore set again before the next query that uses it.
  ULONG chars = 64;
  ASSERT_EQ(ERROR_SUCCESS, key.QueryStringValue(L"lastproject", text, &chars));
  EXPECT_STREQ(L"C:\\Projekte\\Straße \"1\"\nÄ", text);
  DWORD count = 0;
  EXPECT_EQ(ERROR_SUCCESS, key.QueryDWORDValue(L"WINDOWCOUNT", count));
  EXPECT_EQ(42u, count);
  BYTE blob[8];
  ULONG size = sizeof blob;
  EXPECT_EQ(ERROR_SUCCESS, key.QueryBinaryValue(L"DlgMain_WndPos", blob, &size));
  EXPECT_EQ(3u, size);
  EXPECT_EQ(0xFF, blob[1]);
  ULONGLONG big = 0;
  EXPECT_EQ(ERROR_SUCCESS, key.QueryQWORDValue(L"Big", big));
  EXPECT_EQ(0x123456789ULL, big);
  wchar_t multi[8];
  chars = 8;
  EXPECT_EQ(ERROR_SUCCESS, key.QueryMultiStringValue(L"Recent", multi, &chars));
  EXPECT_EQ(5u, chars);
  EXPECT_EQ(L'b', multi[2]);
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, key.QueryDWORDValue(L"Missing", count));
  // The value exists but holds text, which must be told apart from a missing one.
  EXPECT_EQ(ERROR_INVALID_DATA, key.QueryDWORDValue(L"LastProject", count));

  // The key path and names are stored as they were written.
  std::string file = Bytes("reg.vxreg");
  // Each backslash of the path is doubled in the file, and doubled once more by the C++ literal.
  // The spelling is that of Create, although the key was since opened in other case.
  EXPECT_NE(std::string::npos,
            file.find("\"HKEY_CURRENT_USER\\\\Software\\\\Vexaro GmbH\\\\Planer\\\\21\\\\Settings\""));
  EXPECT_NE(std::string::npos, file.find("\"DlgMain_WndPos\""));

  // Enumeration keeps the order of creation.
  HKEY parent = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\Vexaro GmbH\\Planer\\21", 0, KEY_READ, &parent));
  wchar_t name[32];
  DWORD nameChars = 32;
  EXPECT_EQ(ERROR_SUCCESS, RegEnumKeyEx(parent, 0, name, &nameChars, nullptr, nullptr, nullptr, nullptr));
  EXPECT_STREQ(L"Settings", name);
  // The call before replaced the capacity with the length of the name, 8 for "Settings", so it has
  // to be set again.
  nameChars = 32;
  EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumKeyEx(parent, 1, name, &nameChars, nullptr, nullptr, nullptr, nullptr));
  RegCloseKey(parent);
}

TEST_F(CoreRegistry, Win32CallsSizesAndDeletion) {
  HKEY key = nullptr;
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyEx(HKEY_LOCAL_MACHINE, L"Software\\Nope", 0, KEY_READ, &key));
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_LOCAL_MACHINE, L"Software\\Vexaro GmbH\\Pfade", 0, nullptr, 0, KEY_WRITE,
                                          nullptr, &key, nullptr));
  const wchar_t* root = L"/opt/vexaro";
  // The size counts bytes and includes the terminator: 11 characters and a NUL make 12 wchar_t, 48
  // bytes where wchar_t has 4.
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(key, L"InstallRoot", 0, REG_SZ, reinterpret_cast<const BYTE*>(root),
                                         DWORD((wcslen(root) + 1) * sizeof(wchar_t))));
  DWORD type = 0, size = 0;
  // Size query first, then a buffer that is too small, then the value.
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueEx(key, L"installroot", nullptr, &type, nullptr, &size));
  EXPECT_EQ(DWORD(REG_SZ), type);
  EXPECT_EQ(DWORD(12 * sizeof(wchar_t)), size);
  wchar_t small[4];
  DWORD smallSize = sizeof small;
  EXPECT_EQ(ERROR_MORE_DATA,
            RegQueryValueEx(key, L"InstallRoot", nullptr, &type, reinterpret_cast<BYTE*>(small), &smallSize));
  // On failure the size still reports what is needed, so a caller can allocate that much and ask
  // again.
  EXPECT_EQ(size, smallSize);
  wchar_t buf[32];
  size = sizeof buf;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueEx(key, L"InstallRoot", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size));
  EXPECT_STREQ(root, buf);
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteValue(key, L"INSTALLROOT"));
  // The first deletion matched in other case, so nothing is left under this spelling.
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteValue(key, L"InstallRoot"));
  RegCloseKey(key);

  HKEY vendor = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_LOCAL_MACHINE, L"Software\\Vexaro GmbH", 0, KEY_ALL_ACCESS, &vendor));
  HKEY child = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(vendor, L"Pfade", 0, KEY_ALL_ACCESS, &child));
  // RegDeleteKey takes only a key without subkeys; RegDeleteTree below removes a whole branch.
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKey(HKEY_LOCAL_MACHINE, L"Software\\Vexaro GmbH"));  // has a subkey
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteKey(vendor, L"pfade"));
  DWORD v = 1;
  // The handle outlives its key. Writing through it must fail and not bring the key back; the
  // handle itself still has to be closed.
  EXPECT_EQ(ERROR_KEY_DELETED, RegSetValueEx(child, L"x", 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), sizeof v));
  RegCloseKey(child);
  // Deletes the branch while vendor is still open on a key within it; closing that handle comes
  // afterwards.
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteTree(HKEY_LOCAL_MACHINE, L"Software"));
  RegCloseKey(vendor);
}

TEST_F(CoreRegistry, MalformedOrTruncatedFileIsRefusedAndKept) {
  {
    CRegKey key;
    ASSERT_EQ(ERROR_SUCCESS, key.Create(HKEY_CURRENT_USER, kKey));
    ASSERT_EQ(ERROR_SUCCESS, key.SetDWORDValue(L"A", 1));
  }
  const std::string good = Bytes("reg.vxreg");
  // Each entry breaks one rule of the format. The first loses exactly the four characters of "end"
  // and its line break; in the entry with a key twice, x and X clash because names are compared
  // without regard to case.
  const std::string bad[] = {
      good.substr(0, good.size() - 4),                                                   // truncated: no end line
      good.substr(0, good.find("val")),                                                  // cut after the key line
      "VXREG 1\nval \"x\" 4 hex:01000000\nend\n",                                        // value before any key
      "VXREG 1\nkey \"HKEY_NOWHERE\\\\x\"\nend\n",                                       // unknown root
      "VXREG 1\nkey \"HKEY_CURRENT_USER\\\\x\"\nval \"v\" 4 hex:0\nend\n",               // odd hex digits
      "VXREG 1\nkey \"HKEY_CURRENT_USER\\\\x\nend\n",                                    // open quote
      "VXREG 2\nend\n",                                                                  // unknown version
      "VXREG 1\nkey \"HKEY_CURRENT_USER\\\\x\"\nkey \"HKEY_CURRENT_USER\\\\X\"\nend\n",  // key twice
      "VXREG 1\nkey \"HKEY_CURRENT_USER\"\nval \"\xC3\" 1 \"x\"\nend\n",                 // not UTF-8
      // A NUL in a name: no call could reach it (names are C strings).
      "VXREG 1\nkey \"HKEY_CURRENT_USER\\\\a\\0b\"\nend\n",
      "VXREG 1\nkey \"HKEY_CURRENT_USER\"\nval \"v\\0\" 4 hex:01000000\nend\n",
  };
  for (const auto& b : bad) {
    Put("reg.vxreg", b);
    // Without the reset, the state loaded for the entry before could answer in place of the file
    // just put there.
    AfxRegistryReset();
    CRegKey key;
    // Create is the call that would normally write, so it is the one that could replace a damaged
    // file with a nearly empty one and lose the user's settings.
    EXPECT_EQ(ERROR_BADDB, key.Create(HKEY_CURRENT_USER, L"Software\\Other")) << b;
    HKEY raw = nullptr;
    EXPECT_EQ(ERROR_BADDB, RegOpenKeyEx(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &raw));
    EXPECT_FALSE(AfxRegistryError().IsEmpty());
    EXPECT_EQ(b, Bytes("reg.vxreg"));  // never overwritten
  }
  // Once the file is good again it is used.
  Put("reg.vxreg", good);
  // No reset comes before this open: after a refused load the next call has to look at the file
  // again by itself.
  CRegKey key;
  EXPECT_EQ(ERROR_SUCCESS, key.Open(HKEY_CURRENT_USER, kKey));
  DWORD a = 0;
  EXPECT_EQ(ERROR_SUCCESS, key.QueryDWORDValue(L"A", a));
  EXPECT_EQ(1u, a);
  // A successful load also clears the error text left by the last refused file.
  EXPECT_TRUE(AfxRegistryError().IsEmpty());
}

}  // namespace
