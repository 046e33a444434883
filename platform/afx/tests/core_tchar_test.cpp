// Bounded copies, numbers as text, scanning wide strings, fopen by Windows path.
#include <gtest/gtest.h>

#include <cerrno>

#include "afx.h"
#include "core_print.h"
#include "core_test_dir.h"

namespace {

TEST(CoreTchar, BoundedCopiesAndNumbersAsText) {
  wchar_t buf[6];
  EXPECT_EQ(0, _tcscpy_s(buf, L"abc"));
  EXPECT_EQ(0, _tcscat_s(buf, L"de"));
  EXPECT_STREQ(L"abcde", buf);
  EXPECT_EQ(ERANGE, _tcscat_s(buf, L"f"));
  EXPECT_STREQ(L"", buf);  // emptied, never overrun
  EXPECT_EQ(STRUNCATE, _tcsncpy_s(buf, L"Rohrleitung", _TRUNCATE));
  EXPECT_STREQ(L"Rohrl", buf);
  EXPECT_EQ(0, _tcsncpy_s(buf, L"Rohrleitung", 4));
  EXPECT_STREQ(L"Rohr", buf);

  wchar_t num[40];
  struct {
    long long v;
    int radix;
    const wchar_t* text;
  } cases[] = {{0, 10, L"0"}, {-123, 10, L"-123"}, {255, 16, L"ff"}, {5, 2, L"101"}, {-1, 16, L"ffffffff"}};
  for (auto& c : cases) EXPECT_STREQ(c.text, _i64tot(c.v, num, c.radix));
  EXPECT_STREQ(L"42", _itot(42, num, 10));
}

TEST(CoreTchar, ScanWithWideStrings) {
  wchar_t word[16];
  char narrow[16];
  int dn = 0;
  double len = 0;
  EXPECT_EQ(4, _stscanf(L"Rohr 25 3.5 Bogen", L"%15s %d %lf %15S", word, &dn, &len, narrow));
  EXPECT_STREQ(L"Rohr", word);
  EXPECT_EQ(25, dn);
  EXPECT_DOUBLE_EQ(3.5, len);
  EXPECT_STREQ("Bogen", narrow);
  wchar_t key[16], value[16];
  EXPECT_EQ(2, _stscanf(L"DN=32", L"%15[^=]=%15s", key, value));
  EXPECT_STREQ(L"DN", key);
  EXPECT_STREQ(L"32", value);
  long long big = 0;
  EXPECT_EQ(1, _stscanf(L"123456789012", L"%I64d", &big));
  EXPECT_EQ(123456789012LL, big);
}

class CoreStdio : public CoreTempDir {};

TEST_F(CoreStdio, FopenByWindowsPath) {
  FILE* f = _tfopen(Win(L"Sub\\x.bin"), L"wb");
  EXPECT_EQ(nullptr, f);  // no such folder
  ASSERT_TRUE(CreateDirectory(Win(L"Sub"), nullptr));
  f = _tfopen(Win(L"sub\\x.bin"), L"wb");
  ASSERT_NE(nullptr, f);
  std::fputs("raw", f);
  std::fclose(f);
  EXPECT_EQ("raw", Bytes("Sub/x.bin"));
  EXPECT_EQ(0, _taccess(Win(L"SUB\\X.BIN"), 0));
  errno = 0;
  EXPECT_EQ(nullptr, _tfopen(Win(L"Sub\\u.txt"), L"wb, ccs=UNICODE"));
  EXPECT_EQ(EINVAL, errno);
  EXPECT_EQ(0, _tremove(Win(L"Sub\\x.bin")));
  wchar_t user[64];
  DWORD size = 64;
  if (GetUserName(user, &size)) {  // a user may have no name here
    EXPECT_EQ(size, DWORD(wcslen(user) + 1));
  }
}

}  // namespace
