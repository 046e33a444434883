// Measures with keywords and variables.
#include "corebase/UnitValues.h"

#include <cmath>
#include <cwchar>
#include <cwctype>
#include <corebase/CheckedNumber.h>

namespace {

// A whole text read as a plain decimal number (blanks around allowed).
bool PlainNumber(const wchar_t* text, double& out) { return text && vxNumber::Parse(text, out); }

}  // namespace

// Without a setting the value is shown with precision 0, so the text can be coarser than the
// value.
CString vxUnitDblVal::getText() const {
  return m_setting ? vxUnits::base2TargetString(m_value, m_setting) : vxUnits::formatValue(m_value, 0, 0, 0);
}

// The stored value changes only when the text was understood.
bool vxUnitDblVal::setText(const wchar_t* text) {
  double v = 0;
  if (m_setting) {
    if (!vxUnits::targetString2Base(text, m_setting, v)) return false;
  } else if (!PlainNumber(text, v)) {
    return false;
  }
  m_value = v;
  return true;
}

// A text takes precedence over the number and is evaluated at each call, first as a keyword, then
// through the setting's functions. A text that neither of them knows counts as 0.
double vxUnitVarVal::getValue() const {
  if (m_text.IsEmpty()) return m_value;
  if (m_eval) {
    CString t = m_text;
    if (m_eval->isKeyword(t)) return m_eval->evalKeyword(t);
  }
  if (m_setting && m_setting->getTextCheck() && m_setting->getValueFn()) {
    CString t = m_text;
    if (m_setting->getTextCheck()(t)) return m_setting->getValueFn()(t);
  }
  return 0;
}

// The text must go, because getValue and getText would otherwise prefer it to the new number.
void vxUnitVarVal::setValue(double value) {
  m_value = value;
  m_text.Empty();
}

// Takes a number as it stands, without converting it from the setting's target unit. Other text is
// stored unchecked; null or empty text leaves the value 0.
void vxUnitVarVal::setRawText(const wchar_t* text) {
  double v = 0;
  if (PlainNumber(text, v)) {
    setValue(v);
    return;
  }
  m_text = text ? text : L"";
  m_value = 0;
}

// Tries keyword, then the setting's text check, then a number in the target unit. On false the
// former content stays.
bool vxUnitVarVal::setText(const wchar_t* text) {
  CString t = text ? text : L"";
  if (m_eval && m_eval->isKeyword(t)) {
    m_text = t;
    m_value = 0;
    return true;
  }
  if (m_setting && m_setting->getTextCheck()) {
    // The check gets its own copy, so a text it turns down still reaches the number conversion as
    // it was typed.
    CString v = t;
    if (m_setting->getTextCheck()(v)) {
      m_text = v;
      m_value = 0;
      return true;
    }
  }
  double value = 0;
  const bool number = m_setting ? vxUnits::targetString2Base(t, m_setting, value) : PlainNumber(t, value);
  if (!number) return false;
  setValue(value);
  return true;
}

CString vxUnitVarVal::getText() const {
  if (!m_text.IsEmpty()) return m_text;
  return m_setting ? vxUnits::base2TargetString(m_value, m_setting) : vxUnits::formatValue(m_value, 0, 0, 0);
}
