// CSharedString: an unchanging wide text that its copies share. Many holders of one long text
// (a report list and the drawing's report dictionary, the reports of one title) keep it once.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "afx/string.h"

class CSharedString {
 public:
  CSharedString() = default;
  CSharedString(const CString& s) : m_text(s.IsEmpty() ? nullptr : std::make_shared<const CString>(s)) {}
  CSharedString(CString&& s) : m_text(s.IsEmpty() ? nullptr : std::make_shared<const CString>(std::move(s))) {}
  CSharedString(const wchar_t* s) : CSharedString(CString(s)) {}

  const CString& str() const { return m_text ? *m_text : Empty(); }
  operator const CString&() const { return str(); }
  std::wstring_view view() const { return str().str(); }
  // Whether both hold the one text (not only equal ones).
  bool shares(const CSharedString& o) const { return m_text == o.m_text; }

  // CString's reading members.
  int GetLength() const { return str().GetLength(); }
  bool IsEmpty() const { return !m_text; }
  const wchar_t* GetString() const { return str().GetString(); }
  int Find(const wchar_t* s, int start = 0) const { return str().Find(s, start); }
  int Find(wchar_t c, int start = 0) const { return str().Find(c, start); }
  int Find(const CString& s, int start = 0) const { return str().Find(s.GetString(), start); }
  CString Left(int n) const { return str().Left(n); }
  CString Mid(int first) const { return str().Mid(first); }
  CString Mid(int first, int count) const { return str().Mid(first, count); }
  CString Right(int n) const { return str().Right(n); }
  int CompareNoCase(const wchar_t* s) const { return str().CompareNoCase(s); }
  std::string ToUtf8() const { return str().ToUtf8(); }
  CString SpanExcluding(const wchar_t* set) const { return str().SpanExcluding(set); }

  friend bool operator==(const CSharedString& a, const CSharedString& b) {
    return a.m_text == b.m_text || a.str() == b.str();
  }
  friend bool operator==(const CSharedString& a, const CString& b) { return a.str() == b; }
  friend bool operator==(const CSharedString& a, const wchar_t* b) { return a.str() == b; }
  friend CString operator+(const CSharedString& a, const CString& b) { return a.str() + b; }
  friend CString operator+(const CString& a, const CSharedString& b) { return a + b.str(); }
  friend CString operator+(const CSharedString& a, const wchar_t* b) { return a.str() + b; }
  friend CString operator+(const wchar_t* a, const CSharedString& b) { return a + b.str(); }
  friend CString operator+(const CSharedString& a, const CSharedString& b) { return a.str() + b.str(); }

 private:
  static const CString& Empty() {
    static const CString empty;
    return empty;
  }
  std::shared_ptr<const CString> m_text;  // null: empty
};
