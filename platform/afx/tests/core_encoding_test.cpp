// Encodings: round trips, known bytes, malformed input refused, Win32 calls.
#include <gtest/gtest.h>

#include "afx.h"
#include "core_print.h"

namespace {

TEST(CoreEncoding, RoundTrips) {
  const std::wstring texts[] = {
      L"",
      L"plain ASCII",
      L"Größe Straße ÄÖÜäöüß",
      L"€ ‚ƒ„…†‡ˆ‰Š‹ŒŽ ‘’“”•–—˜™š›œžŸ",  // every character of 0x80-0x9F in Windows-1252
      L"\x00A0\x00FF",
  };
  for (const auto& t : texts) {
    std::wstring back;
    ASSERT_TRUE(afx::DecodeUtf8(afx::EncodeUtf8(t), back));
    EXPECT_EQ(t, back);
    ASSERT_TRUE(afx::DecodeUtf16LE(afx::EncodeUtf16LE(t), back));
    EXPECT_EQ(t, back);
    bool lossless = false;
    EXPECT_EQ(t, afx::DecodeCp1252(afx::EncodeCp1252(t, '?', &lossless)));
    EXPECT_TRUE(lossless);
  }
  // Beyond the basic plane: surrogate pairs in UTF-16, four bytes in UTF-8.
  std::wstring clef(1, wchar_t(0x1D11E));
  EXPECT_EQ(std::string("\x34\xD8\x1E\xDD", 4), afx::EncodeUtf16LE(clef));
  EXPECT_EQ(std::string("\xF0\x9D\x84\x9E"), afx::EncodeUtf8(clef));
}

TEST(CoreEncoding, KnownBytes) {
  EXPECT_EQ(std::string("Gr\xC3\xB6\xC3\x9F"
                        "e"),
            afx::EncodeUtf8(L"Größe"));
  EXPECT_EQ(std::string("Gr\xF6\xDF"
                        "e"),
            afx::EncodeCp1252(L"Größe"));
  EXPECT_EQ(std::string("\x80\x8A\x9F"), afx::EncodeCp1252(L"€ŠŸ"));
  EXPECT_EQ(std::string("a\0\xE4\0", 4), afx::EncodeUtf16LE(L"aä"));
  EXPECT_EQ(std::wstring(L"\x20AC\x0081\x017D\x2122"), afx::DecodeCp1252("\x80\x81\x8E\x99"));
  bool lossless = true;
  EXPECT_EQ(std::string("a?b"), afx::EncodeCp1252(L"a\x4E2D"
                                                  L"b",
                                                  '?', &lossless));
  EXPECT_FALSE(lossless);
}

TEST(CoreEncoding, MalformedInputIsRefused) {
  const std::string badUtf8[] = {
      "\xC3",              // truncated
      "a\xE2\x82",         // truncated three-byte sequence
      "\xC0\xAF",          // overlong
      "\xED\xA0\x80",      // surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\x80",              // lone continuation byte
      "\xC3(",             // bad continuation
  };
  for (const auto& b : badUtf8) {
    std::wstring out = L"unchanged";
    std::string error;
    EXPECT_FALSE(afx::DecodeUtf8(b, out, &error));
    EXPECT_EQ(L"unchanged", out);
    EXPECT_FALSE(error.empty());
  }
  const std::string badUtf16[] = {
      std::string("a\0b", 3),      // odd byte count
      std::string("\x34\xD8", 2),  // high surrogate at the end
      std::string("\x1E\xDD"
                  "a\0",
                  4),  // low surrogate alone
      std::string("\x34\xD8"
                  "a\0",
                  4),  // high surrogate without low
  };
  for (const auto& b : badUtf16) {
    std::wstring out = L"unchanged";
    std::string error;
    EXPECT_FALSE(afx::DecodeUtf16LE(b, out, &error));
    EXPECT_EQ(L"unchanged", out);
    EXPECT_FALSE(error.empty());
  }
}

TEST(CoreEncoding, Win32Conversions) {
  const char* utf8 = "Maß";
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  EXPECT_EQ(4, n);  // with terminator
  std::wstring w(size_t(n), L'\0');
  EXPECT_EQ(4, MultiByteToWideChar(CP_UTF8, 0, utf8, -1, w.data(), n));
  EXPECT_STREQ(L"Maß", w.c_str());
  char out[8];
  BOOL usedDefault = TRUE;
  EXPECT_EQ(4, WideCharToMultiByte(CP_WINDOWS_1252, 0, L"Maß", -1, out, sizeof out, nullptr, &usedDefault));
  EXPECT_STREQ("Ma\xDF", out);
  EXPECT_FALSE(usedDefault);
  EXPECT_EQ(0, WideCharToMultiByte(CP_UTF8, 0, L"Maß", -1, out, 2, nullptr, nullptr));  // too small
  EXPECT_EQ(0, MultiByteToWideChar(CP_UTF8, 0, "\xC3", 1, nullptr, 0));                 // malformed
}

}  // namespace
