// Number texts: a number written as a small arithmetic expression that may
// name number macros ("VERKLEIDUNGSDICKE + 12.5", "-(A/2)").
//
// Grammar: sums and differences of products and quotients of factors; a
// factor is a number with a decimal point, a macro name ([A-Za-z_][A-Za-z0-9_]*,
// case ignored), a signed factor or a bracketed expression. Macros are
// process-wide. An empty text is 0; a text that does not parse, names an
// unknown macro, divides by zero or nests brackets deeper than 64 levels has
// no value.
#pragma once

#include "afx/string.h"
#include "corebase/DataTree.h"

class CB_API CNumString : public CString {
 public:
  CNumString() = default;
  CNumString(const wchar_t* text) : CString(text ? text : L"") {}
  CNumString(const CString& text) : CString(text) {}

  // Defines or replaces a macro (case ignored).
  static void DefineMacro(const wchar_t* name, double value);
  // Removes a macro; false when there was none.
  static bool UndefineMacro(const wchar_t* name);
  // The macro's value; false (value untouched) when it is not defined.
  static bool GetMacro(const wchar_t* name, double& value);

  // The value of the text; 0 when it has none (see above).
  double Value() const;
  // False (value untouched) when the text has no value.
  bool Value(double& value) const;
};
