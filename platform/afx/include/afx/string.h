// CString (wide, std::wstring based) and CStringA (narrow, UTF-8).
#pragma once

#include <compare>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "afx/encoding.h"
#include "afx/format.h"
#include "afx/wintypes.h"

// Keeps text as a wide string (CString) or a narrow UTF-8 one (CStringA), each a thin class over a
// standard string that owns its characters. Text crosses between the two through afx::NarrowToWide
// and afx::WideToNarrow, which the converting constructors and assignments call, so mixed
// expressions need no explicit conversion. The Format members pass a pattern and typed arguments
// to afx::Format; MakeFormatArg turns an argument into a tagged FormatArg, chosen at compile time
// from its type. CW2A and CA2W hold a converted copy for calls that want a raw pointer. Pointers
// handed out by these classes stay owned by the object.
class CStringA;

class CString {
 public:
  typedef wchar_t XCHAR;
  typedef const wchar_t* PCXSTR;
  typedef wchar_t* PXSTR;

  CString() = default;
  CString(const CString&) = default;
  // Being noexcept lets standard containers move strings instead of copying them when they grow.
  CString(CString&&) noexcept = default;
  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;

  // A value below 0x10000 in place of a pointer is a string resource id.
  CString(const wchar_t* psz);
  // Takes exactly `length` characters without looking for a terminator, so zero characters inside
  // are kept and `pch` must have that many readable. A null pointer or a length of zero or less
  // gives an empty string.
  CString(const wchar_t* pch, int length) : m_str(pch ? std::wstring(pch, clampLen(length)) : std::wstring()) {}
  CString(const char* psz) : m_str(psz ? afx::NarrowToWide(psz) : std::wstring()) {}
  // `length` counts bytes, not characters: "ä" in UTF-8 needs 2, and a cut between them splits the
  // character.
  CString(const char* pch, int length)
      : m_str(pch ? afx::NarrowToWide(std::string_view(pch, clampLen(length))) : std::wstring()) {}
  CString(const unsigned char* psz) : CString(reinterpret_cast<const char*>(psz)) {}
  // CString(L'x', 3) is "xxx"; a repeat of zero or less gives an empty string. Explicit, so that a
  // lone character never turns into a string unasked.
  explicit CString(wchar_t ch, int repeat = 1) : m_str(repeat > 0 ? size_t(repeat) : 0, ch) {}
  // The byte is widened by itself and not decoded as UTF-8. Going through unsigned char keeps 0xE4
  // as U+00E4 where a signed char would be sign-extended to a different value.
  explicit CString(char ch, int repeat = 1)
      : m_str(repeat > 0 ? size_t(repeat) : 0, wchar_t(static_cast<unsigned char>(ch))) {}
  CString(const std::wstring& s) : m_str(s) {}
  CString(std::wstring&& s) noexcept : m_str(std::move(s)) {}
  explicit CString(std::wstring_view s) : m_str(s) {}
  CString(const CStringA& s);

  // The new text is complete in a temporary before the old one is given up, so `psz` may point
  // into this string. A resource id is read here as in the constructor.
  CString& operator=(const wchar_t* psz) { return *this = CString(psz); }
  CString& operator=(const char* psz) { return *this = CString(psz); }
  // Gives a length of 1 for any character, L'\0' included.
  CString& operator=(wchar_t ch) {
    m_str.assign(1, ch);
    return *this;
  }
  CString& operator=(const std::wstring& s) {
    m_str = s;
    return *this;
  }
  CString& operator=(const CStringA& s);

  // Access
  int GetLength() const { return int(m_str.size()); }
  bool IsEmpty() const { return m_str.empty(); }
  void Empty() { m_str.clear(); }
  const wchar_t* GetString() const { return m_str.c_str(); }
  // The pointer belongs to this string and is valid only until the string is changed or destroyed.
  operator const wchar_t*() const { return m_str.c_str(); }
  wchar_t GetAt(int index) const;
  void SetAt(int index, wchar_t ch);
  wchar_t operator[](int index) const { return GetAt(index); }
  const std::wstring& str() const { return m_str; }
  std::wstring& str() { return m_str; }

  // Concatenation
  CString& operator+=(const CString& s) {
    m_str += s.m_str;
    return *this;
  }
  // Appends the characters directly, without the constructor's reading of small values as resource
  // ids, so `psz` must be null (nothing is added) or a real text.
  CString& operator+=(const wchar_t* psz) {
    if (psz) m_str += psz;
    return *this;
  }
  CString& operator+=(const char* psz) { return *this += CString(psz); }
  CString& operator+=(wchar_t ch) {
    m_str += ch;
    return *this;
  }
  // Widens one byte, as the char constructor does. Adding a multi-byte UTF-8 character byte by
  // byte gives one wide character per byte: 0xC3 then 0xA4 become two, while the const char*
  // overload decodes them to a single "ä".
  CString& operator+=(char ch) {
    m_str += wchar_t(static_cast<unsigned char>(ch));
    return *this;
  }
  void Append(const wchar_t* psz) { *this += psz; }
  void Append(const wchar_t* pch, int length) {
    if (pch) m_str.append(pch, clampLen(length));
  }
  void Append(const CString& s) { m_str += s.m_str; }
  void AppendChar(wchar_t ch) { m_str += ch; }

  friend CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
  friend CString operator+(const CString& a, const wchar_t* b) {
    CString r(a);
    r += b;
    return r;
  }
  // The left operand goes through the pointer constructor, so a resource id can stand here, unlike
  // on the right of a CString.
  friend CString operator+(const wchar_t* a, const CString& b) {
    CString r(a);
    r += b;
    return r;
  }
  friend CString operator+(const CString& a, wchar_t b) {
    CString r(a);
    r += b;
    return r;
  }
  friend CString operator+(wchar_t a, const CString& b) {
    CString r(a);
    r += b;
    return r;
  }
  friend CString operator+(const CString& a, const char* b) {
    CString r(a);
    r += b;
    return r;
  }
  friend CString operator+(const char* a, const CString& b) {
    CString r(a);
    r += b;
    return r;
  }
  friend CString operator+(const CString& a, char b) {
    CString r(a);
    r += b;
    return r;
  }

  // Comparison (ordinal, by code point)
  int Compare(const wchar_t* psz) const;
  int CompareNoCase(const wchar_t* psz) const;
  int Collate(const wchar_t* psz) const;
  int CollateNoCase(const wchar_t* psz) const;
  friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
  friend bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
  // `b` is decoded first; a null `b` becomes an empty string and so equals an empty `a`.
  friend bool operator==(const CString& a, const char* b) { return a == CString(b); }
  // True only for a string of exactly one character, so an empty string does not equal L'\0'.
  friend bool operator==(const CString& a, wchar_t b) { return a.m_str.size() == 1 && a.m_str[0] == b; }
  // Only the sign of Compare counts: comparing it with 0 turns a negative, zero or positive result
  // into less, equal or greater. A hand-written <=> does not supply ==, which is why the equality
  // operators are written out.
  friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.Compare(b.GetString()) <=> 0; }
  friend std::strong_ordering operator<=>(const CString& a, const wchar_t* b) { return a.Compare(b) <=> 0; }

  // Extraction
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;
  CString SpanIncluding(const wchar_t* charSet) const;
  CString SpanExcluding(const wchar_t* charSet) const;
  // Next token after `start` (delimiters skipped); at the end an empty
  // string and start == -1.
  CString Tokenize(const wchar_t* tokens, int& start) const;

  // Searching; -1 when not found
  int Find(wchar_t ch, int start = 0) const;
  int Find(const wchar_t* sub, int start = 0) const;
  int ReverseFind(wchar_t ch) const;
  int FindOneOf(const wchar_t* charSet) const;

  // Changing
  int Replace(wchar_t oldCh, wchar_t newCh);
  int Replace(const wchar_t* oldText, const wchar_t* newText);
  int Remove(wchar_t ch);
  int Insert(int index, wchar_t ch);
  int Insert(int index, const wchar_t* psz);
  int Delete(int index, int count = 1);
  CString& Trim();
  CString& Trim(wchar_t target);
  CString& Trim(const wchar_t* targets);
  CString& TrimLeft();
  CString& TrimLeft(wchar_t target);
  CString& TrimLeft(const wchar_t* targets);
  CString& TrimRight();
  CString& TrimRight(wchar_t target);
  CString& TrimRight(const wchar_t* targets);
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();
  void Truncate(int length);
  void SetString(const wchar_t* psz) { *this = CString(psz); }
  // Builds the copy before replacing the text, so `pch` may point into this same string.
  void SetString(const wchar_t* pch, int length) { *this = CString(pch, length); }

  // Buffer access: write at most `minLength` characters (plus terminator),
  // then call ReleaseBuffer.
  wchar_t* GetBuffer();
  wchar_t* GetBuffer(int minLength);
  wchar_t* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);
  void ReleaseBufferSetLength(int newLength) { ReleaseBuffer(newLength); }
  // Reserves room only; the length and text stay as they are. The test matters because a negative
  // value cast to size_t would ask for an enormous buffer.
  void Preallocate(int length) {
    if (length > 0) m_str.reserve(size_t(length));
  }
  void FreeExtra() { m_str.shrink_to_fit(); }

  // Resources: the string table of the current resource handle.
  BOOL LoadString(UINT id);
  BOOL LoadString(HINSTANCE instance, UINT id);

  // Formatting (see afx/format.h)
  template <class... Args>
  void Format(const wchar_t* format, const Args&... args) {
    // The result is finished before it is assigned, so the string's own text may be among the
    // arguments, as in s.Format(L"%s!", s). A null pattern counts as an empty one.
    m_str = afx::Format(format ? format : L"", args...);
  }
  template <class... Args>
  void Format(UINT formatId, const Args&... args) {
    // The loaded pattern lives in a local string, which keeps the pointer given to Format valid
    // until formatting is done.
    CString f;
    f.LoadString(formatId);
    Format(f.GetString(), args...);
  }
  template <class... Args>
  void AppendFormat(const wchar_t* format, const Args&... args) {
    m_str += afx::Format(format ? format : L"", args...);
  }
  void FormatV(const wchar_t* format, va_list args);
  void AppendFormatV(const wchar_t* format, va_list args);

  // Narrow copy in UTF-8
  std::string ToUtf8() const { return afx::EncodeUtf8(m_str); }

 private:
  // Without this, a length of -1 would become the largest size_t instead of 0.
  static size_t clampLen(int n) { return n > 0 ? size_t(n) : 0; }
  // Carries its own length, so zero characters can lie inside; readers of GetString() that go by
  // the terminator stop at the first one.
  std::wstring m_str;
};

// Narrow string (UTF-8 text).
class CStringA {
 public:
  CStringA() = default;
  CStringA(const char* psz) : m_str(psz ? psz : "") {}
  // Bytes are taken as they are, with no check that they form whole UTF-8 characters.
  CStringA(const char* pch, int length) : m_str(pch && length > 0 ? std::string(pch, size_t(length)) : std::string()) {}
  CStringA(const std::string& s) : m_str(s) {}
  CStringA(const wchar_t* psz) : m_str(psz ? afx::WideToNarrow(psz) : std::string()) {}
  CStringA(const CString& s) : m_str(afx::WideToNarrow(s.str())) {}
  explicit CStringA(char ch, int repeat = 1) : m_str(repeat > 0 ? size_t(repeat) : 0, ch) {}

  // Counts bytes: "€" has length 3 here and 1 in a CString.
  int GetLength() const { return int(m_str.size()); }
  bool IsEmpty() const { return m_str.empty(); }
  void Empty() { m_str.clear(); }
  const char* GetString() const { return m_str.c_str(); }
  operator const char*() const { return m_str.c_str(); }
  // An index outside the text, negative ones included, yields '\0' instead of an invalid access.
  char GetAt(int i) const { return (i >= 0 && size_t(i) < m_str.size()) ? m_str[size_t(i)] : '\0'; }
  char operator[](int i) const { return GetAt(i); }
  const std::string& str() const { return m_str; }
  std::string& str() { return m_str; }

  CStringA& operator+=(const CStringA& s) {
    m_str += s.m_str;
    return *this;
  }
  CStringA& operator+=(const char* psz) {
    if (psz) m_str += psz;
    return *this;
  }
  CStringA& operator+=(char ch) {
    m_str += ch;
    return *this;
  }
  friend CStringA operator+(const CStringA& a, const CStringA& b) { return CStringA(a.m_str + b.m_str); }
  friend CStringA operator+(const CStringA& a, const char* b) {
    CStringA r(a);
    r += b;
    return r;
  }
  friend CStringA operator+(const char* a, const CStringA& b) {
    CStringA r(a);
    r += b;
    return r;
  }
  friend bool operator==(const CStringA& a, const CStringA& b) { return a.m_str == b.m_str; }
  friend bool operator==(const CStringA& a, const char* b) { return a.m_str == (b ? b : ""); }
  friend std::strong_ordering operator<=>(const CStringA& a, const CStringA& b) {
    // std::string compares chars as unsigned bytes, which for UTF-8 gives the same order as by
    // code point.
    return a.m_str.compare(b.m_str) <=> 0;
  }
  int Compare(const char* psz) const { return m_str.compare(psz ? psz : ""); }
  int Find(char ch, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  CStringA Mid(int first, int count = -1) const;
  CStringA Left(int count) const { return Mid(0, count); }
  char* GetBuffer(int minLength = 0);
  void ReleaseBuffer(int newLength = -1);
  template <class... Args>
  void Format(const wchar_t* format, const Args&... args) {
    // Formatting is done in wide characters and only the result is narrowed, so patterns are wide
    // here too.
    m_str = afx::WideToNarrow(afx::Format(format, args...));
  }

 private:
  std::string m_str;
};
// These are other names for the same type, so overloading a function on CString and CStringW would
// define it twice.
typedef CString CStringW;
typedef CString CStringT_;

// Stands after both classes because it calls a member of CStringA, which is only declared when
// CString is defined.
inline CString::CString(const CStringA& s) : m_str(afx::NarrowToWide(s.str())) {}
inline CString& CString::operator=(const CStringA& s) {
  m_str = afx::NarrowToWide(s.str());
  return *this;
}

template <>
struct std::hash<CString> {
  // Hashes the same characters that == compares, so equal strings hash alike, as unordered
  // containers require.
  size_t operator()(const CString& s) const noexcept { return std::hash<std::wstring>()(s.str()); }
};

// Conversion helpers with the Windows names (CT2A, CA2T ...). The narrow
// side is UTF-8 unless a code page is given.
class CW2A {
 public:
  // The converted text lives in this object. Used as a temporary in a call, its pointer lasts
  // until the end of the full expression; to keep the pointer longer, give the object a name.
  explicit CW2A(const wchar_t* psz, UINT codePage = CP_UTF8);
  operator const char*() const { return m_str.c_str(); }
  // Lets a callee change the characters in place, but only within the existing length.
  operator char*() { return m_str.data(); }
  const char* c_str() const { return m_str.c_str(); }

 private:
  std::string m_str;
};
// Narrow text (UTF-8 unless a code page is given) as a wide string.
class CA2W {
 public:
  // Owns the wide copy, with the same lifetime rule for its pointers as CW2A.
  explicit CA2W(const char* psz, UINT codePage = CP_UTF8);
  operator const wchar_t*() const { return m_str.c_str(); }
  operator wchar_t*() { return m_str.data(); }
  const wchar_t* c_str() const { return m_str.c_str(); }

 private:
  std::wstring m_str;
};
typedef CW2A CT2A;
typedef CW2A CT2CA;
typedef CW2A CW2CA;
typedef CA2W CA2T;
typedef CA2W CA2CT;
typedef CA2W CA2CW;

namespace afx {

// Case mapping used by MakeUpper/MakeLower/CompareNoCase: Latin (including
// umlauts), Greek and Cyrillic letters. ß has no single upper-case letter
// and stays as it is.
wchar_t ToUpper(wchar_t c);
wchar_t ToLower(wchar_t c);
bool IsSpace(wchar_t c);

// Strings are not copied: the FormatArg borrows the pointer, so `value` must outlive the
// formatting. `kind` records which member was set.
template <class T>
FormatArg MakeFormatArg(const T& value) {
  FormatArg a{};
  // Taking the argument by reference keeps a literal as an array: L"abc" arrives as wchar_t[4],
  // not as a pointer. Only its address is recorded, so a character array must contain its
  // terminator.
  if constexpr (std::is_array_v<T>) {
    using E = std::remove_cv_t<std::remove_extent_t<T>>;
    if constexpr (std::is_same_v<E, wchar_t>) {
      a.kind = FormatArg::WStr, a.ws = value;
    } else if constexpr (std::is_same_v<E, char> || std::is_same_v<E, unsigned char>) {
      a.kind = FormatArg::NStr, a.ns = reinterpret_cast<const char*>(value);
    } else {
      a.kind = FormatArg::Ptr, a.p = static_cast<const void*>(value);
    }
  } else if constexpr (std::is_same_v<T, CString>) {
    a.kind = FormatArg::WStr, a.ws = value.GetString();
  } else if constexpr (std::is_same_v<T, std::wstring>) {
    a.kind = FormatArg::WStr, a.ws = value.c_str();
  } else if constexpr (std::is_same_v<T, std::wstring_view>) {
    // Always fails once this branch is instantiated. A view carries its end as a length, which a
    // bare pointer would lose.
    static_assert(!std::is_same_v<T, std::wstring_view>, "wstring_view is not null-terminated");
  } else if constexpr (std::is_same_v<T, CStringA>) {
    a.kind = FormatArg::NStr, a.ns = value.GetString();
  } else if constexpr (std::is_same_v<T, std::string>) {
    a.kind = FormatArg::NStr, a.ns = value.c_str();
  } else if constexpr (std::is_same_v<T, const wchar_t*> || std::is_same_v<T, wchar_t*>) {
    a.kind = FormatArg::WStr, a.ws = value;
  } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*> ||
                       std::is_same_v<T, const unsigned char*> || std::is_same_v<T, unsigned char*>) {
    a.kind = FormatArg::NStr, a.ns = reinterpret_cast<const char*>(value);
  } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
    a.kind = FormatArg::Ptr, a.p = nullptr;
  } else if constexpr (std::is_pointer_v<T>) {
    // Reached only by pointers that are not character strings; their address is the value.
    a.kind = FormatArg::Ptr, a.p = reinterpret_cast<const void*>(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    a.kind = FormatArg::Double, a.d = double(value);
  } else if constexpr (std::is_enum_v<T>) {
    using U = std::underlying_type_t<T>;
    // Starts again with the underlying integer, so an enum on unsigned char with value 5 ends as
    // UInt, 4 bytes, 5.
    return MakeFormatArg(static_cast<U>(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    // Must come before the integer branches: bool is an unsigned integral type and would otherwise
    // be tagged UInt.
    a.kind = FormatArg::Int, a.bytes = 4, a.i = value ? 1 : 0;
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    // Widths below 4 are raised to 4, as C promotes small integers in variable arguments: a short
    // of -1 gives bytes 4 and i -1, a long long gives bytes 8. Single char and wchar_t values have
    // no branch of their own and pass as numbers here or below, by their signedness.
    a.kind = FormatArg::Int, a.bytes = sizeof(T) < 4 ? 4 : sizeof(T), a.i = (long long)value;
  } else if constexpr (std::is_integral_v<T>) {
    a.kind = FormatArg::UInt, a.bytes = sizeof(T) < 4 ? 4 : sizeof(T), a.u = (unsigned long long)value;
  } else if constexpr (std::is_convertible_v<const T&, const wchar_t*>) {
    // Takes classes with a conversion to const wchar_t*, such as CA2W. A CSharedString converts
    // only to CString, and the language does not chain two such conversions, so it is rejected
    // below; pass its str() instead.
    a.kind = FormatArg::WStr, a.ws = static_cast<const wchar_t*>(value);
  } else {
    // The condition is never true, but it depends on T, so it stops compilation only when an
    // unsupported type is really used.
    static_assert(std::is_array_v<T> && !std::is_array_v<T>, "type cannot be formatted");
  }
  return a;
}

}  // namespace afx

// Formatted message strings as in the Windows API.
void AfxFormatString1(CString& dest, UINT id, const wchar_t* s1);
void AfxFormatString2(CString& dest, UINT id, const wchar_t* s1, const wchar_t* s2);
// Replaces %1..%9 in the pattern (or the string resource) by the arguments.
void AfxFormatStrings(CString& dest, UINT id, const wchar_t* const* args, int count);
void AfxFormatStrings(CString& dest, const wchar_t* pattern, const wchar_t* const* args, int count);
// The n-th substring of `fullString` separated by `sep`.
BOOL AfxExtractSubString(CString& dest, const wchar_t* fullString, int subString, wchar_t sep = L'\n');
// A whole text read as a finite real number with a decimal point, whatever
// the locale: blanks around it are ignored and a leading '+' is taken; with
// bCommaAsPoint a ',' reads as '.'. FALSE, the value unchanged, for an empty
// text, characters after the number, or a value that is not finite.
BOOL AfxParseReal(const CString& text, double& value, BOOL bCommaAsPoint = FALSE);
