// CSharedString: an unchanging wide text that its copies share. Many holders of one long text
// (a report list and the drawing's report dictionary, the reports of one title) keep it once.
// A text whose characters are all below 256 is kept one byte per character; reading it makes a
// CString of it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "afx/string.h"

class CSharedString {
 public:
  CSharedString() = default;
  CSharedString(const CString& s) : m_block(Make(s.str())) {}
  CSharedString(const wchar_t* s) : m_block(s ? Make(std::wstring_view(s)) : nullptr) {}
  CSharedString(const CSharedString& o) : m_block(o.m_block) {
    if (m_block) m_block->refs.fetch_add(1, std::memory_order_relaxed);
  }
  CSharedString(CSharedString&& o) noexcept : m_block(std::exchange(o.m_block, nullptr)) {}
  CSharedString& operator=(const CSharedString& o) {
    CSharedString copy(o);
    std::swap(m_block, copy.m_block);
    return *this;
  }
  CSharedString& operator=(CSharedString&& o) noexcept {
    std::swap(m_block, o.m_block);
    return *this;
  }
  ~CSharedString() { Release(m_block); }

  // The text as a CString (made afresh from a text kept one byte per character).
  CString str() const { return CString(wstr()); }
  operator CString() const { return str(); }
  std::wstring wstr() const {
    if (!m_block) return {};
    if (m_block->wide) return std::wstring(WideChars(m_block), m_block->length);
    const unsigned char* c = NarrowChars(m_block);
    return std::wstring(c, c + m_block->length);
  }
  bool equals(std::wstring_view s) const { return Equals(s); }
  // The characters of a text kept one byte each (or of none), without a CString made; false for
  // a text kept wide.
  bool narrowChars(std::string_view& chars) const {
    if (m_block && m_block->wide) return false;
    chars = m_block ? std::string_view(reinterpret_cast<const char*>(NarrowChars(m_block)), m_block->length)
                    : std::string_view();
    return true;
  }
  // Whether both hold the one text (not only equal ones).
  bool shares(const CSharedString& o) const { return m_block == o.m_block; }

  // CString's reading members.
  int GetLength() const { return m_block ? static_cast<int>(m_block->length) : 0; }
  bool IsEmpty() const { return !m_block; }
  int Find(const wchar_t* s, int start = 0) const { return str().Find(s, start); }
  int Find(wchar_t c, int start = 0) const { return str().Find(c, start); }
  int Find(const CString& s, int start = 0) const { return str().Find(s.GetString(), start); }
  CString Left(int n) const { return str().Left(n); }
  CString Mid(int first) const { return str().Mid(first); }
  CString Mid(int first, int count) const { return str().Mid(first, count); }
  CString Right(int n) const { return str().Right(n); }
  int CompareNoCase(const wchar_t* s) const { return str().CompareNoCase(s); }
  std::string ToUtf8() const {
    if (!m_block || m_block->wide) return str().ToUtf8();
    std::string out;
    out.reserve(m_block->length);
    const unsigned char* c = NarrowChars(m_block);
    for (std::uint32_t i = 0; i < m_block->length; ++i) {
      if (c[i] < 0x80) {
        out += static_cast<char>(c[i]);
      } else {
        out += static_cast<char>(0xC0 | (c[i] >> 6));
        out += static_cast<char>(0x80 | (c[i] & 0x3F));
      }
    }
    return out;
  }
  CString SpanExcluding(const wchar_t* set) const { return str().SpanExcluding(set); }

  friend bool operator==(const CSharedString& a, const CSharedString& b) {
    if (a.m_block == b.m_block) return true;
    if (!a.m_block || !b.m_block || a.m_block->length != b.m_block->length) return false;
    if (!a.m_block->wide && !b.m_block->wide)
      return std::memcmp(NarrowChars(a.m_block), NarrowChars(b.m_block), a.m_block->length) == 0;
    return a.Equals(b.wstr());
  }
  friend bool operator==(const CSharedString& a, const CString& b) { return a.Equals(b.str()); }
  friend bool operator==(const CSharedString& a, const wchar_t* b) { return a.Equals(b ? b : L""); }
  friend CString operator+(const CSharedString& a, const CString& b) { return a.str() + b; }
  friend CString operator+(const CString& a, const CSharedString& b) { return a + b.str(); }
  friend CString operator+(const CSharedString& a, const wchar_t* b) { return a.str() + b; }
  friend CString operator+(const wchar_t* a, const CSharedString& b) { return a + b.str(); }
  friend CString operator+(const CSharedString& a, const CSharedString& b) { return a.str() + b.str(); }

 private:
  // The kept text: this header, then its characters (bytes, or wchar_t when one is 256 or above).
  struct Block {
    std::atomic<std::uint32_t> refs;
    std::uint32_t length;
    bool wide;
  };
  static constexpr std::size_t kHeader = (sizeof(Block) + alignof(wchar_t) - 1) / alignof(wchar_t) * alignof(wchar_t);
  static const unsigned char* NarrowChars(const Block* b) {
    return reinterpret_cast<const unsigned char*>(b) + kHeader;
  }
  static const wchar_t* WideChars(const Block* b) {
    return reinterpret_cast<const wchar_t*>(reinterpret_cast<const unsigned char*>(b) + kHeader);
  }

  static Block* Make(std::wstring_view s) {
    if (s.empty()) return nullptr;
    bool wide = false;
    for (wchar_t c : s) {
      if (static_cast<std::uint32_t>(c) > 0xFF) {
        wide = true;
        break;
      }
    }
    const std::size_t bytes = kHeader + s.size() * (wide ? sizeof(wchar_t) : 1);
    void* raw = ::operator new(bytes);
    Block* b = new (raw) Block{{1}, static_cast<std::uint32_t>(s.size()), wide};
    unsigned char* chars = static_cast<unsigned char*>(raw) + kHeader;
    if (wide) {
      std::memcpy(chars, s.data(), s.size() * sizeof(wchar_t));
    } else {
      for (std::size_t i = 0; i < s.size(); ++i) chars[i] = static_cast<unsigned char>(s[i]);
    }
    return b;
  }
  // Not inlined: the compiler cannot tell a shared block's count from a last one's and warns of
  // use after free where a copy is given up while another still holds the text.
  [[gnu::noinline]] static void Release(Block* b) {
    if (b && b->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      b->~Block();
      ::operator delete(static_cast<void*>(b));
    }
  }
  bool Equals(std::wstring_view s) const {
    if (static_cast<std::size_t>(GetLength()) != s.size()) return false;
    if (!m_block) return true;
    if (m_block->wide) return std::wmemcmp(WideChars(m_block), s.data(), s.size()) == 0;
    const unsigned char* c = NarrowChars(m_block);
    for (std::size_t i = 0; i < s.size(); ++i)
      if (static_cast<std::uint32_t>(s[i]) != c[i]) return false;
    return true;
  }

  Block* m_block = nullptr;  // null: empty
};
