// Encodings: round trips, known bytes, malformed input refused, the UTF-8
// decoding policies, Win32 calls.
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
  // Appended behind what is there, the pair among characters of two bytes.
  std::string bytes = "\xFF\xFE";
  afx::AppendUtf16LE(bytes, L"a" + clef + L"\x00E4");
  EXPECT_EQ(std::string("\xFF\xFE"
                        "a\0\x34\xD8\x1E\xDD\xE4\0",
                        10),
            bytes);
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
  // Next to the surrogates' range, two pairs in a row, a lone surrogate (the replacement U+FFFD)
  // and beyond the last code point (the same).
  std::wstring edges = L"\xD7FF\xE000\xFFFF";
  edges += wchar_t(0x1D11E);
  edges += wchar_t(0x10FFFF);
  edges += wchar_t(0xD800);
  edges += wchar_t(0x110000);
  edges += L'z';
  EXPECT_EQ(std::string("\xFF\xD7\x00\xE0\xFF\xFF\x34\xD8\x1E\xDD\xFF\xDB\xFF\xDF\xFD\xFF\xFD\xFFz\0", 20),
            afx::EncodeUtf16LE(edges));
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

// Each decoding policy on well-formed and malformed UTF-8: Fail refuses the
// whole text, Replace puts one U+FFFD where a bad sequence stood.
TEST(CoreEncoding, Utf8PoliciesOnEachKindOfSequence) {
  const std::wstring bad = L"<fails>";
  struct Case {
    const char* what;
    std::string bytes;
    std::wstring strict;  // `bad` when Fail refuses it
    std::wstring replaced;
  } cases[] = {
      {"empty", "", L"", L""},
      {"two bytes", "\xC3\xA4", L"\x00E4", L"\x00E4"},
      {"three bytes", "\xE2\x82\xAC", L"\x20AC", L"\x20AC"},
      {"four bytes", "\xF0\x9D\x84\x9E", std::wstring(1, wchar_t(0x1D11E)), std::wstring(1, wchar_t(0x1D11E))},
      {"last code point", "\xF4\x8F\xBF\xBF", std::wstring(1, wchar_t(0x10FFFF)), std::wstring(1, wchar_t(0x10FFFF))},
      {"overlong slash", "a\xC0\xAF", bad, L"a\xFFFD"},
      {"overlong in three bytes", "\xE0\x80\xAFz", bad, L"\xFFFDz"},
      {"surrogate", "\xED\xA0\x80", bad, L"\xFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", bad, L"\xFFFD"},
      {"never a lead", "\xFF\xFE", bad, L"\xFFFD\xFFFD"},
      {"truncated at the end", "a\xE2\x82", bad, L"a\xFFFD"},
      {"truncated by ASCII", "\xE2\x82z", bad, L"\xFFFDz"},
      {"truncated by a lead", "\xC3\xC3\xA4", bad, L"\xFFFD\x00E4"},
      {"stray continuation", "a\x80z", bad, L"a\xFFFDz"},
      {"two stray continuations", "\x80\xBF", bad, L"\xFFFD\xFFFD"},
      {"first of two bytes", "\xC2\x80", L"\x0080", L"\x0080"},
      {"overlong in two bytes", "\xC1\xBF", bad, L"\xFFFD"},
      {"overlong below U+0800", "\xE0\x9F\xBF", bad, L"\xFFFD"},
      {"overlong below U+10000", "\xF0\x8F\xBF\xBF", bad, L"\xFFFD"},
      {"last before the surrogates", "\xED\x9F\xBF", L"\xD7FF", L"\xD7FF"},
      {"first after the surrogates", "\xEE\x80\x80", L"\xE000", L"\xE000"},
      {"lead above F4", "\xF5\x80\x80\x80", bad, L"\xFFFD"},
      {"Windows-1252 letters",
       "Gr\xF6\xDF"
       "e",
       bad,
       L"Gr\xFFFD\xFFFD"
       "e"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::wstring out = L"unchanged";
    std::string error;
    const bool ok = afx::DecodeUtf8(c.bytes, out, afx::Utf8Invalid::Fail, &error);
    if (c.strict == bad) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(L"unchanged", out);
      EXPECT_FALSE(error.empty());
    } else {
      EXPECT_TRUE(ok) << error;
      EXPECT_EQ(c.strict, out);
    }
    std::wstring replaced;
    EXPECT_TRUE(afx::DecodeUtf8(c.bytes, replaced, afx::Utf8Invalid::Replace));
    EXPECT_EQ(c.replaced, replaced);
    EXPECT_EQ(afx::IsValidUtf8(c.bytes), c.strict != bad);
  }
}

// The validity check answers as the strict decoding on every text of one and two bytes, on every
// three bytes after a byte that leads a sequence or continues one, and on the four bytes of each
// four-byte lead with each second byte.
TEST(CoreEncoding, ValidUtf8AsTheStrictDecodingHasIt) {
  std::wstring out;
  const auto same = [&out](const std::string& bytes) {
    const bool decoded = afx::DecodeUtf8(bytes, out);
    if (afx::IsValidUtf8(bytes) == decoded) return true;
    ADD_FAILURE() << "bytes of size " << bytes.size() << " decoded: " << decoded;
    return false;
  };
  std::string bytes;
  for (int a = 0; a < 256; ++a) {
    if (!same(std::string(1, static_cast<char>(a)))) return;
    for (int b = 0; b < 256; ++b) {
      bytes = {static_cast<char>(a), static_cast<char>(b)};
      if (!same(bytes)) return;
      if (a < 0x80) continue;
      for (int c = 0; c < 256; ++c) {
        bytes = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
        if (!same(bytes)) return;
      }
      if (a >= 0xF0)
        for (const char* tail : {"\x80\x80", "\xBF\xBF", "\x80\x41", "\xBF"})
          if (!same(std::string(bytes.data(), 2) + tail)) return;
    }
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
