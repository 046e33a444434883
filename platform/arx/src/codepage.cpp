// Code pages of DXF texts through iconv: decoding with a Windows-1252
// fallback per byte, encoding with "\U+XXXX" for what a code page lacks.
#include "codepage.h"

#include <cerrno>
#include <cstdio>

#include "afx/encoding.h"
#include "strutil.h"

namespace arxi {

namespace {

// Converts DXF text between a code page and wide strings through a pair of iconv descriptors, one
// into UTF-32LE and one out of it. open replaces both together, after which decode and encode
// reset their descriptor before they use it. encode remembers the bytes of each non-ASCII
// character until the code page is closed.
const char* iconvName(const std::wstring& dxf) {
  static const struct {
    const wchar_t* dxf;
    const char* iconv;
  } kNames[] = {{L"ANSI_874", "CP874"},   {L"ANSI_932", "CP932"},   {L"ANSI_936", "CP936"},   {L"ANSI_949", "CP949"},
                {L"ANSI_950", "CP950"},   {L"ANSI_1250", "CP1250"}, {L"ANSI_1251", "CP1251"}, {L"ANSI_1252", "CP1252"},
                {L"ANSI_1253", "CP1253"}, {L"ANSI_1254", "CP1254"}, {L"ANSI_1255", "CP1255"}, {L"ANSI_1256", "CP1256"},
                {L"ANSI_1257", "CP1257"}, {L"ANSI_1258", "CP1258"}};
  for (const auto& n : kNames)
    if (iequals(dxf, n.dxf)) return n.iconv;
  return nullptr;
}

const iconv_t kNone = reinterpret_cast<iconv_t>(-1);

}  // namespace

CodePage::CodePage() { open(L"ANSI_1252"); }

CodePage::~CodePage() { close(); }

void CodePage::close() {
  if (m_in != kNone) iconv_close(m_in);
  if (m_out != kNone) iconv_close(m_out);
  m_in = m_out = kNone;
  // The remembered bytes belong to the code page being closed and would be wrong under the next
  // one.
  m_encoded.clear();
}

bool CodePage::open(const std::wstring& dxfName) {
  const char* n = iconvName(dxfName);
  if (!n) return false;
  iconv_t in = iconv_open("UTF-32LE", n);
  if (in == kNone) return false;
  iconv_t out = iconv_open(n, "UTF-32LE");
  if (out == kNone) {
    iconv_close(in);
    return false;
  }
  // The current page is closed once both new descriptors exist, so a failure above leaves the old
  // page in use.
  close();
  m_in = in;
  m_out = out;
  m_name = toUpper(dxfName);
  return true;
}

std::wstring CodePage::decode(std::string_view bytes) const {
  std::wstring out;
  out.reserve(bytes.size());
  char* src = const_cast<char*>(bytes.data());
  size_t left = bytes.size();
  char32_t buf[256];
  // A call with null buffers puts the descriptor back into its initial state, so that nothing of
  // an earlier text carries over.
  iconv(m_in, nullptr, nullptr, nullptr, nullptr);
  while (left > 0) {
    char* dst = reinterpret_cast<char*>(buf);
    size_t room = sizeof buf;
    size_t r = iconv(m_in, &src, &left, &dst, &room);
    for (char32_t* c = buf; c < reinterpret_cast<char32_t*>(dst); ++c) out += static_cast<wchar_t>(*c);
    // E2BIG means that buf is full: its characters have been taken and the loop goes on from src.
    // On other errors src stands at the offending byte, which is consumed alone so that the loop
    // advances.
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      // A byte the code page does not define (or a cut double-byte pair).
      out += afx::DecodeCp1252(std::string_view(src, 1));
      ++src;
      --left;
      iconv(m_in, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

std::string CodePage::encode(std::wstring_view text) const {
  std::string out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    if (static_cast<unsigned long>(c) < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    // One entry per character, holding either its bytes or its escape, so iconv is asked once for
    // each while the page stays open.
    auto it = m_encoded.find(c);
    if (it == m_encoded.end()) {
      std::string bytes;
      char32_t u = static_cast<char32_t>(c);
      char* src = reinterpret_cast<char*>(&u);
      size_t left = sizeof u;
      char buf[16];
      char* dst = buf;
      size_t room = sizeof buf;
      iconv(m_out, nullptr, nullptr, nullptr, nullptr);
      if (iconv(m_out, &src, &left, &dst, &room) != static_cast<size_t>(-1) && left == 0) {
        bytes.assign(buf, dst);
      } else {
        bytes = escape(std::wstring_view(&c, 1));
      }
      it = m_encoded.emplace(c, bytes).first;
    }
    out += it->second;
  }
  return out;
}

std::string CodePage::escape(std::wstring_view text) {
  std::string out;
  for (wchar_t c : text) {
    auto v = static_cast<unsigned long>(c);
    char esc[32];
    // Characters above 0xFFFF become a surrogate pair. For 0x1F600 the rest is 0xF600: its upper
    // bits give 0xD800 + 0x3D = D83D, its lower ten bits 0xDC00 + 0x200 = DE00.
    if (v > 0xFFFF && v <= 0x10FFFF)
      std::snprintf(esc, sizeof esc, "\\U+%04lX\\U+%04lX", 0xD800 + ((v - 0x10000) >> 10),
                    0xDC00 + ((v - 0x10000) & 0x3FF));
    else
      std::snprintf(esc, sizeof esc, "\\U+%04lX", v & 0xFFFF);
    out += esc;
  }
  return out;
}

}  // namespace arxi
