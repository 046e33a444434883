// Measures held in the base unit of a unit setting: a plain number
// (vxUnitDblVal), or a number, keyword or variable text (vxUnitVarVal) whose
// keywords an evaluator (vxUnitsVarValEval) answers.
#pragma once

#include "afx/string.h"
#include "corebase/Units.h"

#ifndef CB_API
#define CB_API __attribute__((visibility("default")))
#endif

// Answers the keywords of the measures that name it.
class CB_API vxUnitsVarValEval {
 public:
  virtual ~vxUnitsVarValEval() = default;
  // True when the text is a keyword; an accepted text is rewritten into its
  // stored form.
  virtual bool isKeyword(CString& text) const = 0;
  // The value of a keyword (0 for a text that is none).
  virtual double evalKeyword(const CString& text) const = 0;
};

// A number in the base unit of a setting.
class CB_API vxUnitDblVal {
 public:
  explicit vxUnitDblVal(vxUnitSetting* setting = nullptr, double value = 0) : m_setting(setting), m_value(value) {}

  double getValue() const { return m_value; }
  void setValue(double value) { m_value = value; }
  vxUnitSetting* getSetting() const { return m_setting; }
  // The value shown in the setting's target unit.
  CString getText() const;
  // Parses a text typed in the target unit; false (value unchanged) for a
  // text that is no number.
  bool setText(const wchar_t* text);

 private:
  vxUnitSetting* m_setting;
  double m_value;
};

// A number, a keyword or a variable text. A text is a keyword when the
// evaluator accepts it, a variable when the setting's text check does; any
// other text is kept and is worth 0.
class CB_API vxUnitVarVal {
 public:
  explicit vxUnitVarVal(vxUnitSetting* setting = nullptr, double value = 0, const vxUnitsVarValEval* eval = nullptr)
      : m_setting(setting), m_eval(eval), m_value(value) {}
  // Copies value and text; the evaluator stays that of the target.
  vxUnitVarVal(const vxUnitVarVal& other) : m_setting(other.m_setting), m_eval(other.m_eval) { assign(other); }
  vxUnitVarVal& operator=(const vxUnitVarVal& other) {
    assign(other);
    return *this;
  }
  void assign(const vxUnitVarVal& other) {
    m_value = other.m_value;
    m_text = other.m_text;
  }

  void setEvaluator(const vxUnitsVarValEval* eval) { m_eval = eval; }
  const vxUnitsVarValEval* getEvaluator() const { return m_eval; }
  vxUnitSetting* getSetting() const { return m_setting; }

  // The number: a keyword's or variable's value, else the held number.
  double getValue() const;
  // A number; the text is dropped.
  void setValue(double value);
  // The held text (keyword or variable), empty for a plain number.
  const CString& getRawText() const { return m_text; }
  bool isText() const { return !m_text.IsEmpty(); }
  // Takes a stored text as it is: a number becomes the value, any other
  // text is kept as the text.
  void setRawText(const wchar_t* text);
  // Parses a typed text: keyword, variable or number; false (unchanged) for
  // anything else.
  bool setText(const wchar_t* text);
  // The text or the number in the target unit.
  CString getText() const;

 private:
  vxUnitSetting* m_setting;
  const vxUnitsVarValEval* m_eval;
  double m_value = 0;
  CString m_text;
};
