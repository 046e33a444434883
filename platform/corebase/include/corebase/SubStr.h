// Value lists in one text, fields of separated texts, and whole text files.
#pragma once

#include <string>
#include <vector>

#include "afx/collections.h"
#include "afx/string.h"
#include "corebase/CheckedNumber.h"
#include "corebase/DataTree.h"

// Builds and reads a list of values in one text. Each value is followed by
// the separator ("a:12:0.5:"); a separator or backslash inside a text value
// is escaped as in the data trees, so any text survives. Numbers are written
// with a decimal point and as many digits as they need to read back equal.
class CB_API CVxSubStr {
 public:
  CVxSubStr() = default;

  // --- writing: AddInit, Add ..., AddEnd
  void AddInit(wchar_t sep = L':');
  void Add(const wchar_t* text);
  void Add(const CString& text) { Add(text.GetString()); }
  void Add(int value);
  void Add(long value);
  void Add(unsigned value);
  void Add(unsigned long value) { Add(static_cast<long>(value)); }
  void Add(long long value) { Add(static_cast<long>(value)); }
  void Add(short value) { Add(static_cast<long>(value)); }
  void Add(bool value) { Add(static_cast<long>(value ? 1 : 0)); }
  void Add(double value);
  void Add(float value) { Add(static_cast<double>(value)); }
  // The text built so far (also kept for GetText).
  CString AddEnd();

  // --- reading: GetInit, then Get until it answers false
  // False (nothing to read) for an empty text.
  bool GetInit(const wchar_t* text, wchar_t sep = L':');
  // Next value; false when none is left (the value is then unchanged). An
  // empty field sets 0 / empty text, or leaves the value unchanged when
  // bOptional (fields that older texts lack).
  bool Get(CString& value, bool bOptional = false);

  // Numbers from outside input (drawings, files, settings chunks): a field
  // is taken only when its whole text is a number (vxNumber::Parse: decimal
  // point, finite, within the rule; for integers a whole number within the
  // type's range, for bool 0 or 1). Any other field is refused: the value
  // stays as it was and the field is kept in Refusals(). An empty field is
  // refused too unless bOptional. True while a field was there, taken or not.
  bool GetChecked(double& value, bool bOptional = false, const vxNumber::Rule& rule = vxNumber::Rule::Any());
  bool GetChecked(float& value, bool bOptional = false, const vxNumber::Rule& rule = vxNumber::Rule::Any());
  bool GetChecked(int& value, bool bOptional = false);
  bool GetChecked(long& value, bool bOptional = false);
  bool GetChecked(unsigned& value, bool bOptional = false);
  bool GetChecked(short& value, bool bOptional = false);
  bool GetChecked(bool& value, bool bOptional = false);

  // A refused field: its position in the list (from 1), its text and why.
  struct Refused {
    int field = 0;
    CString text;
    std::wstring why;
  };
  // The fields refused since GetInit, in order.
  const std::vector<Refused>& Refusals() const { return m_refused; }
  // The position (from 1) of the field read last.
  int FieldNumber() const { return m_field; }

  const CString& GetText() const { return m_text; }

 private:
  bool NextField(std::wstring& field);
  // The next field as a checked number; false when none is left, taken false
  // when the field was empty and optional, or refused.
  bool NextNumber(double& value, bool bOptional, const vxNumber::Rule& rule, bool& taken);
  template <class T>
  bool GetWhole(T& value, bool bOptional);
  void Refuse(const std::wstring& field, std::wstring why);
  wchar_t m_sep = L':';
  CString m_text;
  size_t m_pos = 0;
  bool m_done = true;
  int m_field = 0;
  std::wstring m_lastField;
  std::vector<Refused> m_refused;
};

namespace vxStrUtil {

// Field n (from 1) of a text split at `sep`; empty past the end and for
// n < 1. No escapes: the separator always splits.
CB_API CString GetSubStr(const wchar_t* text, int n, wchar_t sep);
// Splits a text into its fields (an empty text gives no field).
CB_API int separatedStringToArray(const wchar_t* text, wchar_t sep, CStringArray& out);
// The text with every character that is not a digit removed.
CB_API CString removeAllNonNumeric(const wchar_t* text);
// As above, keeping the decimal points as well ("90.00 °" -> "90.00").
CB_API CString removeAllNonNumeric(const wchar_t* text, bool keepDecimalPoint);

// Code pages of the text-file helpers:
//   -1 or 1200  UTF-16LE with byte-order mark (the system's own files)
//   65001       UTF-8 (written with byte-order mark when asked)
//   1252 or 0   Windows-1252
//   3333        reading only: decided by the file (mark, else UTF-8, else
//               Windows-1252)
// Reading always honours a byte-order mark, and takes a file without mark
// that is valid UTF-8 as UTF-8, whatever the code page asked for.
//
// Reads the lines of a text file (line breaks "\r\n", "\n" or "\r"; a final
// line break adds no empty line). bSkipEmpty drops empty lines. False (list
// unchanged) when the file cannot be read.
CB_API bool readStringlistFromFile(const wchar_t* path, CStringArray& lines, int codePage = 3333, int bSkipEmpty = 0);
CB_API bool readStringlistFromFile(const wchar_t* path, CStringList& lines, int codePage = 3333, int bSkipEmpty = 0);
// Writes the lines, each ended by "\r\n"; the old file stays when writing
// fails.
CB_API bool writeStringlistToFile(const CStringArray& lines, const wchar_t* path, int codePage = -1);
CB_API bool writeStringlistToFile(const CStringList& lines, const wchar_t* path, int codePage = -1);
// Whole text in and out. bWriteBOM: a byte-order mark for UTF-8 (UTF-16
// files always have one). bAppend adds to an existing file.
CB_API bool writeStringBufferToFile(const wchar_t* text, const wchar_t* path, bool bWriteBOM = true, int codePage = -1,
                                    bool bAppend = false);
CB_API bool readStringBufferFromFile(const wchar_t* path, CString& text, int codePage = 3333);

}  // namespace vxStrUtil

// Field n (from 1) of a text split at `sep`; empty past the end.
CB_API CString substr(const wchar_t* text, int n, wchar_t sep);
