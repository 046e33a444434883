// Texts with numbered placeholders, and a formatted string in one step.
//
// FormatText fills placeholders of the form "<n>!<printf format>": "1!%s"
// takes argument 1 as a text, "2!%.2f" argument 2 as a number with two
// decimals. Numbers let a translation reorder the arguments ("Wert 2!%d
// von 1!%s"); an argument may be used more than once. A bare "%<format>"
// takes the argument after the one used last; "%%" is a percent sign.
// Numbers are written with a decimal point. A placeholder whose argument is
// missing gives an empty text. Integer formats take numbers truncated
// towards zero; text formats take numbers in "%g" form.
#pragma once

#include <initializer_list>
#include <string>

#include "afx/string.h"
#include "corebase/DataTree.h"

// One typed argument of FormatText.
class CB_API FmtPar {
 public:
  enum EKind {
    eShort = 2,  // 16-bit integer
    eFloat = 4,
    eDouble = 5,
    eText = 8,
    eUInt = 22,  // 32-bit unsigned
    eInt = 23,   // 32-bit integer
    eInt64 = 24,
  };

  FmtPar(short v) : m_kind(eShort), m_int(v) {}
  FmtPar(int v) : m_kind(eInt), m_int(v) {}
  FmtPar(long v) : m_kind(eInt64), m_int(v) {}
  FmtPar(long long v) : m_kind(eInt64), m_int(v) {}
  FmtPar(unsigned v) : m_kind(eUInt), m_int(v) {}
  FmtPar(float v) : m_kind(eFloat), m_double(v) {}
  FmtPar(double v) : m_kind(eDouble), m_double(v) {}
  FmtPar(const wchar_t* v) : m_kind(eText), m_text(v ? v : L"") {}
  FmtPar(const CString& v) : m_kind(eText), m_text(v) {}
  FmtPar(const char* v) : m_kind(eText), m_text(v ? v : "") {}

  EKind GetKind() const { return m_kind; }
  bool IsText() const { return m_kind == eText; }
  bool IsFloating() const { return m_kind == eFloat || m_kind == eDouble; }
  long long AsInt() const;
  double AsDouble() const;
  CString AsText() const;

 private:
  EKind m_kind;
  long long m_int = 0;
  double m_double = 0.0;
  CString m_text;
};

CB_API CString FormatTextList(const wchar_t* pattern, std::initializer_list<FmtPar> args);

// Appends a number as a plain "%d" writes it.
CB_API void AppendDecimal(std::wstring& out, long long value);

template <class... Args>
CString FormatText(const wchar_t* pattern, const Args&... args) {
  return FormatTextList(pattern, {FmtPar(args)...});
}

// A CString made by Format in its constructor:
//   CStringFormat(L"ColorScheme_%d", 1)
class CStringFormat : public CString {
 public:
  template <class... Args>
  explicit CStringFormat(const wchar_t* format, const Args&... args) {
    Format(format, args...);
  }
};
