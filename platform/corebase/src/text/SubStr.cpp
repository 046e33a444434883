// Value lists in one text (CVxSubStr), fields of separated texts, and whole
// text files as lines or one buffer.
#include "corebase/SubStr.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "files/FileText.h"
#include "data/ValueText.h"

// ---------------------------------------------------------------- CVxSubStr

void CVxSubStr::AddInit(wchar_t sep) {
  m_sep = sep;
  m_text.Empty();
  // Reading calls give nothing while a list is being built; GetInit opens one for reading.
  m_done = true;
}

// A separator follows every value, the last one too: Add(1) and Add(2) with ';' give "1;2;". Null
// is added as an empty value, so the positions of later values stay right.
void CVxSubStr::Add(const wchar_t* text) {
  m_text += cbval::Escape(text ? text : L"", m_sep);
  m_text += m_sep;
}

void CVxSubStr::Add(int value) { Add(static_cast<long>(value)); }

void CVxSubStr::Add(long value) {
  char buf[32];
  // to_chars does not depend on the locale and writes no terminator, so the text is bounded by
  // r.ptr.
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  Add(CString(std::string(buf, r.ptr).c_str()).GetString());
}

void CVxSubStr::Add(unsigned value) { Add(static_cast<long>(value)); }

void CVxSubStr::Add(double value) {
  // to_chars would write "inf" or "nan", which is no number for a reader of the list.
  if (!std::isfinite(value)) value = 0.0;
  char buf[64];
  // The shortest digits that read back as the same double, with a point in every locale.
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  Add(CString(std::string(buf, r.ptr).c_str()).GetString());
}

// Nothing is reset: a further Add continues the same list until the next AddInit.
CString CVxSubStr::AddEnd() { return m_text; }

// Also clears the refusals of the list before, so they must be looked at before the next text is
// opened. Null or empty text gives false and a list without fields.
bool CVxSubStr::GetInit(const wchar_t* text, wchar_t sep) {
  m_sep = sep;
  m_text = text ? text : L"";
  m_pos = 0;
  m_done = m_text.IsEmpty();
  m_field = 0;
  m_lastField.clear();
  m_refused.clear();
  return !m_done;
}

// Every reading method gets its field here, so position, count and last field stay in step. With
// "1;2;" the third call gives false, not an empty third value.
bool CVxSubStr::NextField(std::wstring& field) {
  if (m_done) return false;
  const std::wstring& s = m_text.str();
  // The separator after the last value ends the list.
  if (m_pos == std::wstring::npos || m_pos >= s.size()) {
    m_done = true;
    return false;
  }
  cbval::Next(s, m_pos, m_sep, field);
  // Counted before the value is examined, so a refusal names its field from 1 on.
  ++m_field;
  m_lastField = field;
  return true;
}

// False means only that the list has ended. An empty optional field returns true and leaves
// `value` as it was; an empty required one empties it.
bool CVxSubStr::Get(CString& value, bool bOptional) {
  std::wstring f;
  if (!NextField(f)) return false;
  if (!f.empty() || !bOptional) value = f;
  return true;
}

// ---- checked numbers

void CVxSubStr::Refuse(const std::wstring& field, std::wstring why) {
  m_refused.push_back(Refused{m_field, CString(field.c_str()), std::move(why)});
}

// The result says whether a field was there, `taken` whether `value` was set. A refused or empty
// optional field returns true without `taken`: the caller keeps its value, and the next call reads
// the next field.
bool CVxSubStr::NextNumber(double& value, bool bOptional, const vxNumber::Rule& rule, bool& taken) {
  taken = false;
  std::wstring f;
  if (!NextField(f)) return false;
  if (f.empty() && bOptional) return true;
  std::wstring why;
  double v = 0.0;
  if (!vxNumber::Parse(std::wstring_view(f), v, rule, &why)) {
    Refuse(f, why);
    return true;
  }
  value = v;
  taken = true;
  return true;
}

template <class T>
bool CVxSubStr::GetWhole(T& value, bool bOptional) {
  double v = 0.0;
  bool taken = false;
  // Any number passes at this point; the range of T is tested by ToInteger below.
  if (!NextNumber(v, bOptional, vxNumber::Rule::Any(), taken)) return false;
  T whole{};
  if (!taken) return true;
  // When the conversion fails, floor tells the reason: for a short, 70000 is "out of range" and
  // 2.5 "not a whole number".
  if (vxNumber::ToInteger(v, whole))
    value = whole;
  else
    Refuse(m_lastField, v == std::floor(v) ? L"out of range" : L"not a whole number");
  return true;
}

bool CVxSubStr::GetChecked(double& value, bool bOptional, const vxNumber::Rule& rule) {
  bool taken = false;
  double v = 0.0;
  if (!NextNumber(v, bOptional, rule, taken)) return false;
  if (taken) value = v;
  return true;
}

bool CVxSubStr::GetChecked(float& value, bool bOptional, const vxNumber::Rule& rule) {
  // Within the rule and within float's range.
  constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
  // Narrowed in a copy before parsing, so that the cast to float gets no value beyond its range. A
  // rule from 0 to 1e40 becomes 0 to about 3.4e38.
  vxNumber::Rule r = rule;
  r.lo = std::max(r.lo, -kMax);
  r.hi = std::min(r.hi, kMax);
  bool taken = false;
  double v = 0.0;
  if (!NextNumber(v, bOptional, r, taken)) return false;
  if (taken) value = static_cast<float>(v);
  return true;
}

bool CVxSubStr::GetChecked(int& value, bool bOptional) { return GetWhole(value, bOptional); }
bool CVxSubStr::GetChecked(long& value, bool bOptional) { return GetWhole(value, bOptional); }
bool CVxSubStr::GetChecked(unsigned& value, bool bOptional) { return GetWhole(value, bOptional); }
bool CVxSubStr::GetChecked(short& value, bool bOptional) { return GetWhole(value, bOptional); }

bool CVxSubStr::GetChecked(bool& value, bool bOptional) {
  int v = 0;
  // GetWhole also returns true for a refused or an empty optional field, and v is then still 0.
  // Without this count and the test for an empty field, both would be stored as false.
  const size_t refused = m_refused.size();
  if (!GetWhole(v, bOptional)) return false;
  if (m_refused.size() != refused || m_lastField.empty()) return true;
  if (v == 0 || v == 1)
    value = v != 0;
  else
    Refuse(m_lastField, L"must be 0 or 1");
  return true;
}

// ---------------------------------------------------------------- fields

namespace vxStrUtil {

// Fields count from 1: field 2 of "a;b;c" is "b". A number past the last field gives an empty
// text, the same as an empty field. The text is split at every separator, with no unescaping as in
// CVxSubStr.
CString GetSubStr(const wchar_t* text, int n, wchar_t sep) {
  if (!text || n < 1) return CString();
  const wchar_t* start = text;
  for (int field = 1; field < n; ++field) {
    const wchar_t* next = wcschr(start, sep);
    // With sep 0, wcschr finds the terminator and start would move behind the text.
    if (!next || sep == 0) return CString();
    start = next + 1;
  }
  const wchar_t* end = sep ? wcschr(start, sep) : nullptr;
  return end ? CString(start, static_cast<int>(end - start)) : CString(start);
}

// Empty fields are kept, also one after a final separator: "a;;b;" gives "a", "", "b" and "". An
// empty text gives no entry at all.
int separatedStringToArray(const wchar_t* text, wchar_t sep, CStringArray& out) {
  out.RemoveAll();
  if (!text || !*text) return 0;
  const wchar_t* start = text;
  for (;;) {
    const wchar_t* end = wcschr(start, sep);
    if (!end) {
      out.Add(CString(start));
      break;
    }
    out.Add(CString(start, static_cast<int>(end - start)));
    start = end + 1;
  }
  return static_cast<int>(out.GetSize());
}

CString removeAllNonNumeric(const wchar_t* text) { return removeAllNonNumeric(text, false); }

// Signs and commas go as well: "-12,5 mm" gives "125". With keepDecimalPoint every point stays,
// not just the first.
CString removeAllNonNumeric(const wchar_t* text, bool keepDecimalPoint) {
  CString out;
  for (const wchar_t* p = text; p && *p; ++p)
    if ((*p >= L'0' && *p <= L'9') || (keepDecimalPoint && *p == L'.')) out += *p;
  return out;
}

// ---------------------------------------------------------------- files

namespace {

// `bom` matters for 65001 alone. For an unknown code page `enc` stays unset, and the writers
// return before they touch the file.
bool EncodingOf(int codePage, bool bom, cbfile::Encoding& enc) {
  switch (codePage) {
    case -1:
    case 1200: enc = cbfile::kUtf16; return true;
    case 65001: enc = bom ? cbfile::kUtf8Bom : cbfile::kUtf8; return true;
    case 0:
    case 1252: enc = cbfile::kCp1252; return true;
    default: return false;
  }
}

// CR, LF and CR LF each end a line, and a final break opens no further one: "a\r\n\r\nb\r\n" gives
// "a", "" and "b", or "a" and "b" with bSkipEmpty.
bool ReadLines(const wchar_t* path, int codePage, int bSkipEmpty, std::vector<std::wstring>& lines) {
  if (!path || !*path) return false;
  CString text;
  if (!readStringBufferFromFile(path, text, codePage)) return false;
  const std::wstring& s = text.str();
  size_t i = 0;
  while (i < s.size()) {
    size_t j = i;
    while (j < s.size() && s[j] != L'\r' && s[j] != L'\n') ++j;
    std::wstring line = s.substr(i, j - i);
    if (j < s.size() && s[j] == L'\r' && j + 1 < s.size() && s[j + 1] == L'\n') ++j;
    i = j + 1;
    if (line.empty() && bSkipEmpty) continue;
    lines.push_back(std::move(line));
  }
  return true;
}

bool WriteLines(const std::vector<const CString*>& lines, const wchar_t* path, int codePage) {
  if (!path || !*path) return false;
  cbfile::Encoding enc;
  // Lists in UTF-8 get a byte order mark in every case; only writeStringBufferToFile lets its
  // caller choose.
  if (!EncodingOf(codePage, true, enc)) return false;
  size_t size = 0;
  // Two more for the CR LF behind each line, so the text is allocated once.
  for (const CString* l : lines) size += l->str().size() + 2;
  std::wstring text;
  text.reserve(size);
  for (const CString* l : lines) {
    text += l->str();
    text += L"\r\n";
  }
  // The text ends at a NUL, as a text buffer does.
  if (const size_t nul = text.find(L'\0'); nul != std::wstring::npos) text.resize(nul);
  std::wstring error;
  return cbfile::WriteText(path, text, enc, error, false);
}

}  // namespace

bool readStringBufferFromFile(const wchar_t* path, CString& text, int codePage) {
  if (!path || !*path) return false;
  std::wstring out, error;
  // Unicode code pages and "decided by the file" read a file without mark as
  // UTF-8 when it is valid, else as Windows-1252; so does 1252 itself.
  (void)codePage;
  if (!cbfile::ReadText(path, cbfile::kAutoUtf, out, error)) return false;
  // Set only after a successful read; on failure the caller keeps its former text.
  text = out;
  return true;
}

bool readStringlistFromFile(const wchar_t* path, CStringArray& lines, int codePage, int bSkipEmpty) {
  // Read into a local list first, so `lines` is replaced only when the file could be read.
  std::vector<std::wstring> read;
  if (!ReadLines(path, codePage, bSkipEmpty, read)) return false;
  lines.RemoveAll();
  for (auto& l : read) lines.Add(CString(l));
  return true;
}

bool readStringlistFromFile(const wchar_t* path, CStringList& lines, int codePage, int bSkipEmpty) {
  std::vector<std::wstring> read;
  if (!ReadLines(path, codePage, bSkipEmpty, read)) return false;
  lines.RemoveAll();
  for (auto& l : read) lines.AddTail(CString(l));
  return true;
}

bool writeStringlistToFile(const CStringArray& lines, const wchar_t* path, int codePage) {
  std::vector<const CString*> list;
  // Pointers into `lines` spare a copy of each text; they are used before this call returns.
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) list.push_back(&lines[i]);
  return WriteLines(list, path, codePage);
}

bool writeStringlistToFile(const CStringList& lines, const wchar_t* path, int codePage) {
  std::vector<const CString*> list;
  for (POSITION pos = lines.GetHeadPosition(); pos;) list.push_back(&lines.GetNext(pos));
  return WriteLines(list, path, codePage);
}

bool writeStringBufferToFile(const wchar_t* text, const wchar_t* path, bool bWriteBOM, int codePage, bool bAppend) {
  if (!path || !*path) return false;
  cbfile::Encoding enc;
  if (!EncodingOf(codePage, bWriteBOM, enc)) return false;
  std::wstring error;
  return cbfile::WriteText(path, text ? text : L"", enc, error, bAppend);
}

}  // namespace vxStrUtil

CString substr(const wchar_t* text, int n, wchar_t sep) { return vxStrUtil::GetSubStr(text, n, sep); }
