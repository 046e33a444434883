// A value typed as text: a number or an arithmetic expression of numbers
// with + - * / and brackets (numbers with a decimal point).
#pragma once

#include "afx/string.h"
#include "calcbase/calcbase.h"

class HT_API CValString {
 public:
  explicit CValString(const CString& text);
  // The value; 0 when the text could not be evaluated.
  double GetValue() const { return m_value; }
  // The number of errors found (0: the value holds).
  int GetErrorCount() const { return m_errors; }

 private:
  double m_value = 0;
  int m_errors = 0;
};
