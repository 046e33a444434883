// RTF to plain text: one pass over the text with a stack of group states.
#include "corebase/EditStream.h"

#include <afx/encoding.h>
#include <iconv.h>

#include <cwctype>
#include <string>
#include <vector>

namespace {

// Destinations whose text is not part of the document.
const wchar_t* const kSkipped[] = {L"fonttbl",
                                   L"colortbl",
                                   L"stylesheet",
                                   L"info",
                                   L"pict",
                                   L"object",
                                   L"header",
                                   L"headerl",
                                   L"headerr",
                                   L"headerf",
                                   L"footer",
                                   L"footerl",
                                   L"footerr",
                                   L"footerf",
                                   L"footnote",
                                   L"fldinst",
                                   L"themedata",
                                   L"listtable",
                                   L"listoverridetable",
                                   L"rsidtbl",
                                   L"generator",
                                   L"xmlnstbl",
                                   L"latentstyles",
                                   L"datastore",
                                   L"colorschememapping",
                                   L"filetbl",
                                   L"revtbl",
                                   L"pgdsctbl",
                                   L"mmathPr",
                                   L"bkmkstart",
                                   L"bkmkend",
                                   L"shppict",
                                   L"nonshppict",
                                   L"blipuid",
                                   L"userprops",
                                   L"docvar",
                                   L"template",
                                   L"private",
                                   L"fchars",
                                   L"lchars",
                                   L"operator",
                                   L"comment",
                                   L"company",
                                   L"title",
                                   L"subject",
                                   L"author",
                                   L"keywords",
                                   L"doccomm",
                                   L"hlinkbase",
                                   L"passwordhash"};

bool isSkipped(const std::wstring& word) {
  for (const wchar_t* s : kSkipped)
    if (word == s) return true;
  return false;
}

struct Group {
  bool skip = false;  // inside a destination that is left out
  int uc = 1;         // fallback characters after \uN
};

// Bytes of a code page to text (Windows-1252 directly, others through iconv;
// what cannot be converted becomes U+FFFD).
std::wstring decode(const std::string& bytes, unsigned codepage) {
  if (codepage == 1252 || codepage == 0) return afx::DecodeCp1252(bytes);
  const std::string from = "CP" + std::to_string(codepage);
  iconv_t cd = iconv_open("UTF-8", from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return afx::DecodeCp1252(bytes);
  std::string out(bytes.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* o = out.data();
  size_t oLeft = out.size();
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &o, &oLeft) != static_cast<size_t>(-1)) break;
    // A byte that does not convert (or a sequence cut short): one U+FFFD.
    if (oLeft < 3) break;
    *o++ = '\xEF', *o++ = '\xBF', *o++ = '\xBD';
    oLeft -= 3;
    ++in;
    --inLeft;
  }
  iconv_close(cd);
  out.resize(out.size() - oLeft);
  std::wstring text;
  afx::DecodeUtf8(out, text, afx::Utf8Invalid::Replace);
  return text;
}

class RtfReader {
 public:
  explicit RtfReader(const std::wstring& rtf) : m_in(rtf) {}

  std::wstring run() {
    m_groups.push_back(Group{});
    while (m_pos < m_in.size()) {
      const wchar_t c = m_in[m_pos++];
      if (c == L'{') {
        flushBytes();
        m_skipChars = 0;
        m_groups.push_back(m_groups.back());
      } else if (c == L'}') {
        flushBytes();
        m_skipChars = 0;
        if (m_groups.size() > 1) m_groups.pop_back();  // a stray '}' is ignored
      } else if (c == L'\\') {
        controlWord();
      } else if (c == L'\r' || c == L'\n') {
        // Line ends of the RTF text itself are not content.
      } else {
        text(std::wstring(1, c));
      }
    }
    flushBytes();
    while (!m_out.empty() && (m_out.back() == L'\n' || m_out.back() == L'\r')) m_out.pop_back();
    return m_out;
  }

 private:
  Group& group() { return m_groups.back(); }

  // Text of the document; the fallback characters of a \uN are dropped.
  void text(const std::wstring& s) {
    if (s.empty()) return;
    flushBytes();
    if (m_skipChars > 0) {
      --m_skipChars;
      return;
    }
    if (!group().skip) m_out += s;
  }

  void byte(unsigned char b) {
    if (m_skipChars > 0) {
      --m_skipChars;
      return;
    }
    if (!group().skip) m_bytes += static_cast<char>(b);
  }

  void flushBytes() {
    if (m_bytes.empty()) return;
    m_out += decode(m_bytes, m_codepage);
    m_bytes.clear();
  }

  static int hex(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
  }

  void controlWord() {
    if (m_pos >= m_in.size()) return;  // a backslash at the end
    const wchar_t c = m_in[m_pos];
    if (!std::iswalpha(c) || c > 0x7F) {
      ++m_pos;
      symbol(c);
      return;
    }
    std::wstring word;
    while (m_pos < m_in.size() && m_in[m_pos] < 0x80 && std::iswalpha(m_in[m_pos]) && word.size() < 32)
      word += m_in[m_pos++];
    bool hasParam = false, negative = false;
    long long param = 0;
    if (m_pos < m_in.size() && m_in[m_pos] == L'-') {
      negative = true;
      ++m_pos;
    }
    while (m_pos < m_in.size() && m_in[m_pos] >= L'0' && m_in[m_pos] <= L'9') {
      if (param < 100000000000LL) param = param * 10 + (m_in[m_pos] - L'0');  // large numbers stop growing
      hasParam = true;
      ++m_pos;
    }
    if (negative) param = -param;
    if (m_pos < m_in.size() && m_in[m_pos] == L' ') ++m_pos;  // the delimiter belongs to the word
    apply(word, hasParam, param);
  }

  void symbol(wchar_t c) {
    switch (c) {
      case L'\\':
      case L'{':
      case L'}': text(std::wstring(1, c)); break;
      case L'~': text(L"\u00A0"); break;
      case L'_': text(L"\u2011"); break;
      case L'-': break;  // optional hyphen
      case L'*': group().skip = true; break;
      case L'\r':
      case L'\n': text(L"\r\n"); break;  // "\" at a line end is a paragraph
      case L'\'': {
        const int h1 = m_pos < m_in.size() ? hex(m_in[m_pos]) : -1;
        const int h2 = m_pos + 1 < m_in.size() ? hex(m_in[m_pos + 1]) : -1;
        if (h1 < 0 || h2 < 0) break;  // a cut escape is dropped
        m_pos += 2;
        byte(static_cast<unsigned char>(h1 * 16 + h2));
        break;
      }
      default: break;
    }
  }

  void apply(const std::wstring& w, bool hasParam, long long param) {
    if (w == L"par" || w == L"line" || w == L"row" || w == L"sect" || w == L"page") {
      text(L"\r\n");
    } else if (w == L"tab" || w == L"cell") {
      text(L"\t");
    } else if (w == L"emdash") {
      text(L"\u2014");
    } else if (w == L"endash") {
      text(L"\u2013");
    } else if (w == L"bullet") {
      text(L"\u2022");
    } else if (w == L"lquote") {
      text(L"\u2018");
    } else if (w == L"rquote") {
      text(L"\u2019");
    } else if (w == L"ldblquote") {
      text(L"\u201C");
    } else if (w == L"rdblquote") {
      text(L"\u201D");
    } else if (w == L"u" && hasParam) {
      // A signed 16-bit number; what is outside gives U+FFFD.
      long long v = param < 0 ? param + 65536 : param;
      wchar_t ch = v >= 0 && v <= 0xFFFF ? static_cast<wchar_t>(v) : L'\uFFFD';
      appendUnit(ch);
      m_skipChars = group().uc;
    } else if (w == L"uc" && hasParam) {
      group().uc = param < 0 ? 0 : param > 16 ? 16 : static_cast<int>(param);
    } else if (w == L"ansicpg" && hasParam) {
      flushBytes();
      m_codepage = param > 0 && param < 100000 ? static_cast<unsigned>(param) : 1252;
    } else if (w == L"bin" && hasParam) {
      // Binary data: skipped, as far as there is any.
      const size_t n = param < 0 ? 0 : static_cast<size_t>(param);
      m_pos += std::min(n, m_in.size() - m_pos);
    } else if (isSkipped(w)) {
      group().skip = true;
    }
  }

  // A UTF-16 unit of \uN: surrogate pairs are joined (wchar_t is 32 bits).
  void appendUnit(wchar_t unit) {
    flushBytes();
    if (group().skip) return;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      m_highSurrogate = unit;
      return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      if (m_highSurrogate) {
        m_out += static_cast<wchar_t>(0x10000 + ((m_highSurrogate - 0xD800) << 10) + (unit - 0xDC00));
      } else {
        m_out += L'\uFFFD';
      }
      m_highSurrogate = 0;
      return;
    }
    if (m_highSurrogate) m_out += L'\uFFFD';
    m_highSurrogate = 0;
    m_out += unit;
  }

  const std::wstring& m_in;
  size_t m_pos = 0;
  std::vector<Group> m_groups;
  std::wstring m_out;
  std::string m_bytes;  // \'hh bytes not yet decoded
  unsigned m_codepage = 1252;
  int m_skipChars = 0;
  wchar_t m_highSurrogate = 0;
};

}  // namespace

CString EditStream::GetPlainText(const CString& rtf) {
  const std::wstring in = rtf.GetString();
  size_t start = 0;
  while (start < in.size() && std::iswspace(in[start])) ++start;
  if (in.compare(start, 5, L"{\\rtf") != 0) return rtf;
  return CString(RtfReader(in.substr(start)).run().c_str());
}
