// UTF-8, UTF-16LE and Windows-1252 conversions, and the Win32
// MultiByteToWideChar family over them.
#include "afx/encoding.h"
#include "afx/shown.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

namespace afx {
namespace {

// Indexed by the byte minus 0x80, so byte 0x80 gives 0x20AC. Some entries, such as 0x0081, equal
// their own byte; with them every byte decodes to some character and encodes back to itself.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

constexpr char32_t kReplacement = 0xFFFD;

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Expects a valid code point, which sanitize provides. 0x20AC takes the three-byte branch: 0xE0 |
// 2, 0x80 | 0x02 and 0x80 | 0x2C give E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// Surrogates and values beyond 0x10FFFF have no encoding of their own. A negative wchar_t turns
// into a huge unsigned value here and is caught by the same test.
char32_t sanitize(wchar_t w) {
  char32_t c = char32_t(w);
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  return c;
}

}  // namespace

// The text is built in a local string and moved to out only at the end, so a failed call leaves
// out untouched. Under Replace the function does not fail: each malformed stretch becomes U+FFFD.
bool DecodeUtf8(std::string_view in, std::wstring& out, Utf8Invalid policy, std::string* error) {
  const bool replace = policy == Utf8Invalid::Replace;
  std::wstring result;
  result.reserve(in.size());
  size_t i = 0;
  const size_t n = in.size();
  while (i < n) {
    unsigned char b = static_cast<unsigned char>(in[i]);
    if (b < 0x80) {
      result += wchar_t(b);
      ++i;
      continue;
    }
    // The lead byte gives the length; a lead that no well-formed sequence
    // starts with is refused, or replaced together with its continuations.
    const bool badLead = b < 0xC2 || b > 0xF4;
    // C0 and C1 could only start overlong forms, and F5 upward would lead past 0x10FFFF.
    if (badLead && !replace) {
      setError(error, "invalid UTF-8 lead byte at offset " + std::to_string(i));
      return false;
    }
    if (b < 0xC0) {  // a continuation byte without a lead
      result += wchar_t(kReplacement);
      ++i;
      continue;
    }
    int extra;
    char32_t c;
    // The smallest value that needs this length. E0 80 80 decodes to 0, which is below 0x800, and
    // is refused as overlong.
    char32_t min;
    if (b < 0xE0) {
      extra = 1, c = b & 0x1F, min = 0x80;
    } else if (b < 0xF0) {
      extra = 2, c = b & 0x0F, min = 0x800;
    } else {
      extra = 3, c = b & 0x07, min = 0x10000;
    }
    // i + extra is the index of the last byte the sequence needs. With two bytes left and a
    // three-byte lead at offset 0, 0 + 2 >= 2 reports truncation before any continuation byte is
    // looked at.
    if (i + size_t(extra) >= n && !replace) {
      setError(error, "truncated UTF-8 sequence at offset " + std::to_string(i));
      return false;
    }
    int k = 1;
    for (; k <= extra && i + k < n; ++k) {
      unsigned char cb = static_cast<unsigned char>(in[i + k]);
      if ((cb & 0xC0) != 0x80) break;
      c = (c << 6) | (cb & 0x3F);
    }
    if (k <= extra) {
      // Cut short: the bytes read so far become one U+FFFD, the byte that
      // broke the sequence starts the next one.
      if (!replace) {
        setError(error, "invalid UTF-8 continuation byte at offset " + std::to_string(i + k));
        return false;
      }
      result += wchar_t(kReplacement);
      // k counts the lead and the continuations accepted. For E2 82 41 the loop stops at k = 2, so
      // two bytes become one U+FFFD and 41 is decoded next as "A".
      i += k;
      continue;
    }
    // A bad lead gets here only under Replace, when all the continuation bytes it asks for are
    // present; the whole group then becomes a single U+FFFD.
    if (badLead || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      if (!replace) {
        setError(error, "invalid UTF-8 sequence at offset " + std::to_string(i));
        return false;
      }
      c = kReplacement;
    }
    result += wchar_t(c);
    i += extra + 1;
  }
  out = std::move(result);
  return true;
}

bool DecodeUtf8(std::string_view in, std::wstring& out, std::string* error) {
  return DecodeUtf8(in, out, Utf8Invalid::Fail, error);
}

// The strict decoding's answer without its text made.
bool IsValidUtf8(std::string_view in) {
  // The checks repeat those DecodeUtf8 makes under Fail and must be changed together with them, or
  // the two would disagree about the same bytes.
  const size_t n = in.size();
  for (size_t i = 0; i < n;) {
    const unsigned char b = static_cast<unsigned char>(in[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    if (b < 0xC2 || b > 0xF4) return false;
    const int extra = b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    if (i + size_t(extra) >= n) return false;
    char32_t c = b & (extra == 1 ? 0x1F : extra == 2 ? 0x0F : 0x07);
    for (int k = 1; k <= extra; ++k) {
      const unsigned char cb = static_cast<unsigned char>(in[i + k]);
      if ((cb & 0xC0) != 0x80) return false;
      c = (c << 6) | (cb & 0x3F);
    }
    const char32_t min = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += size_t(extra) + 1;
  }
  return true;
}

// Strict, with no replacing policy: an odd byte count or a lone surrogate fails and leaves out
// unchanged. A byte order mark is not stripped here and would appear as U+FEFF, so loadForReading
// cuts it off before the call.
bool DecodeUtf16LE(std::string_view bytes, std::wstring& out, std::string* error) {
  if (bytes.size() % 2 != 0) {
    setError(error, "UTF-16 data has an odd number of bytes (" + std::to_string(bytes.size()) + ")");
    return false;
  }
  std::wstring result;
  result.reserve(bytes.size() / 2);
  const size_t units = bytes.size() / 2;
  auto unit = [&](size_t k) {
    return char32_t(static_cast<unsigned char>(bytes[2 * k]) | (static_cast<unsigned char>(bytes[2 * k + 1]) << 8));
  };
  for (size_t k = 0; k < units; ++k) {
    char32_t u = unit(k);
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (k + 1 >= units) {
        setError(error, "truncated UTF-16 surrogate pair at the end");
        return false;
      }
      char32_t lo = unit(k + 1);
      if (lo < 0xDC00 || lo > 0xDFFF) {
        setError(error, "unpaired UTF-16 surrogate at byte offset " + std::to_string(2 * k));
        return false;
      }
      // Each half carries ten bits. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
      // stored as one wchar_t.
      result += wchar_t(0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
      ++k;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      setError(error, "unpaired UTF-16 surrogate at byte offset " + std::to_string(2 * k));
      return false;
    } else {
      result += wchar_t(u);
    }
  }
  out = std::move(result);
  return true;
}

// Cannot fail on bad input: a character that is no valid code point is written as U+FFFD.
std::string EncodeUtf8(std::wstring_view in) {
  std::string out;
  out.reserve(in.size());
  for (wchar_t w : in) appendUtf8(out, sanitize(w));
  return out;
}

void AppendUtf16LE(std::string& out, std::wstring_view in) {
  // Two bytes a character, four for one beyond the basic plane: the room grows for those alone.
  // Written through a pointer of its own (a store through the string's would make it read the
  // string's pointer again after each byte).
  const size_t start = out.size();
  out.resize(start + in.size() * 2);
  char* p = out.data() + start;
  auto put = [&p](char32_t u) {
    p[0] = char(u & 0xFF);
    p[1] = char((u >> 8) & 0xFF);
    p += 2;
  };
  for (wchar_t w : in) {
    char32_t c = char32_t(w);
    // Everything below the surrogates is one valid unit, so most text skips the checks that
    // follow.
    if (c < 0xD800) {
      put(c);
      continue;
    }
    c = sanitize(w);
    if (c >= 0x10000) {
      // The resize may move the buffer, so p is kept as an offset and set again afterwards. Two
      // extra bytes are enough, because the first resize already made room for two.
      const size_t at = static_cast<size_t>(p - out.data());
      out.resize(out.size() + 2);
      p = out.data() + at;
      c -= 0x10000;
      // The reverse of the decoding: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give
      // D83D and lower ten bits 0x200 give DE00.
      put(0xD800 + (c >> 10));
      put(0xDC00 + (c & 0x3FF));
    } else {
      put(c);
    }
  }
}

std::string EncodeUtf16LE(std::wstring_view in) {
  std::string out;
  AppendUtf16LE(out, in);
  return out;
}

std::wstring DecodeCp1252(std::string_view in) {
  std::wstring out;
  out.reserve(in.size());
  for (char ch : in) {
    unsigned char b = static_cast<unsigned char>(ch);
    out += (b >= 0x80 && b < 0xA0) ? wchar_t(kCp1252High[b - 0x80]) : wchar_t(b);
  }
  return out;
}

// ASCII and A0 to FF keep their value as the byte; the rest is searched in the table, where 0x20AC
// at index 0 becomes byte 0x80. A character found nowhere is written as replacement and makes
// lossless false. lossless may be null.
std::string EncodeCp1252(std::wstring_view in, char replacement, bool* lossless) {
  std::string out;
  out.reserve(in.size());
  bool exact = true;
  for (wchar_t w : in) {
    char32_t c = char32_t(w);
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out += char(c);
      continue;
    }
    int found = -1;
    for (int k = 0; k < 32; ++k) {
      if (kCp1252High[k] == c) {
        found = k;
        break;
      }
    }
    if (found >= 0) {
      out += char(0x80 + found);
    } else {
      out += replacement;
      exact = false;
    }
  }
  if (lossless) *lossless = exact;
  return out;
}

// The input is taken as a whole, either all UTF-8 or all Windows-1252. A lone byte E9 is not valid
// UTF-8 and so becomes U+00E9 through the fallback, which accepts any bytes.
std::wstring NarrowToWide(std::string_view in) {
  std::wstring out;
  if (DecodeUtf8(in, out)) return out;
  return DecodeCp1252(in);
}

// Always UTF-8, so text that NarrowToWide read through its Windows-1252 fallback does not come
// back as the same bytes.
std::string WideToNarrow(std::wstring_view in) { return EncodeUtf8(in); }

namespace {
bool Printable(char32_t c) {
  return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c != 0xFFFD && c <= 0x10FFFF;
}
}  // namespace

std::wstring ShownText(std::wstring_view in, size_t limit) {
  std::wstring out;
  size_t shown = 0;
  for (wchar_t w : in) {
    // The limit counts characters of the input, not of the escaped output. With limit 3, a text of
    // three characters is shown whole; the ellipsis appears only when a fourth exists.
    if (shown++ == limit) return out + L"\u2026";
    const char32_t c = static_cast<char32_t>(w);
    if (Printable(c)) {
      out += w;
      continue;
    }
    wchar_t code[16];
    std::swprintf(code, 16, c < 0x100 ? L"\\x%02X" : L"\\u%04X", static_cast<unsigned>(c));
    out += code;
  }
  return out;
}

std::string ShownBytes(std::string_view in, size_t limit) {
  std::string out;
  size_t shown = 0;
  for (size_t i = 0; i < in.size();) {
    if (shown++ == limit) return out + "\xE2\x80\xA6";
    const unsigned char b = static_cast<unsigned char>(in[i]);
    // Only the length the lead byte promises, or 0 for a byte that cannot lead. DecodeUtf8 below
    // decides whether the sequence is valid.
    const size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    std::wstring one;
    if (n > 0 && i + n <= in.size() && DecodeUtf8(in.substr(i, n), one) && one.size() == 1 &&
        Printable(static_cast<char32_t>(one[0]))) {
      out.append(in.substr(i, n));
      i += n;
      continue;
    }
    char code[8];
    std::snprintf(code, sizeof code, "\\x%02X", b);
    out += code;
    // Only one byte is consumed after an escape, so decoding resumes at the very next byte. A
    // valid sequence counts once against the limit, while a broken one counts once per escaped
    // byte.
    ++i;
  }
  return out;
}

}  // namespace afx

namespace {

// The system code pages share the guess made by NarrowToWide and so cannot fail. CP_UTF8 is
// strict: one malformed byte fails the whole conversion.
bool convertToWide(UINT cp, std::string_view in, std::wstring& out) {
  switch (cp) {
    case CP_ACP:
    case CP_OEMCP:
    case CP_THREAD_ACP: out = afx::NarrowToWide(in); return true;
    case CP_UTF8: return afx::DecodeUtf8(in, out);
    case CP_WINDOWS_1252: out = afx::DecodeCp1252(in); return true;
    default: return false;
  }
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR src, int srcLen, LPWSTR dst, int dstLen) {
  if (!src || dstLen < 0) return 0;
  // A negative length means a terminated string, and the terminator is converted and counted too:
  // "ab" with -1 gives 3. With an explicit length no terminator is added.
  size_t n = srcLen < 0 ? std::strlen(src) + 1 : size_t(srcLen);
  std::wstring out;
  if (!convertToWide(codePage, std::string_view(src, n), out)) return 0;
  // A zero dstLen asks for the size needed, in characters, and leaves dst alone. A buffer that is
  // too small gets nothing written and 0 returned.
  if (dstLen == 0) return int(out.size());
  if (!dst || out.size() > size_t(dstLen)) return 0;
  std::memcpy(dst, out.data(), out.size() * sizeof(wchar_t));
  return int(out.size());
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR src, int srcLen, LPSTR dst, int dstLen, LPCSTR defaultChar,
                        LPBOOL usedDefault) {
  if (!src || dstLen < 0) return 0;
  size_t n = srcLen < 0 ? std::wcslen(src) + 1 : size_t(srcLen);
  std::wstring_view in(src, n);
  std::string out;
  // Set before the code page is looked at, so the caller finds a defined value even when the call
  // returns 0 for an unknown page. Only the Windows-1252 branch can turn it to TRUE.
  if (usedDefault) *usedDefault = FALSE;
  switch (codePage) {
    case CP_ACP:
    case CP_OEMCP:
    case CP_THREAD_ACP:
    case CP_UTF8: out = afx::EncodeUtf8(in); break;
    case CP_WINDOWS_1252: {
      bool lossless = true;
      out = afx::EncodeCp1252(in, defaultChar ? *defaultChar : '?', &lossless);
      if (usedDefault) *usedDefault = lossless ? FALSE : TRUE;
      break;
    }
    default: return 0;
  }
  if (dstLen == 0) return int(out.size());
  if (!dst || out.size() > size_t(dstLen)) return 0;
  std::memcpy(dst, out.data(), out.size());
  return int(out.size());
}
