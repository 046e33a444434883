// Dialog data exchange and validation.
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

#include "ui/native.h"

// The flag sets the direction of the whole exchange: TRUE reads the controls into the variables,
// FALSE writes the variables to the controls.
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

// Finds the control and remembers it, so that Fail and DDV_MaxChars know which one to act on. A
// missing control throws, so callers use the handle without a test for null.
HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
  if (!h) {
    // A programming fault: the test fails, a batch run cancels the dialog.
    CString msg;
    msg.Format(L"Data exchange: control %d missing in %s.", nIDC, AfxDescribeWindow(m_pDlgWnd).GetString());
    CWnd* top = m_pDlgWnd->GetTopLevelParent();
    AfxGetUserInteractionDriver()->ReportFault(top ? top : m_pDlgWnd, msg);
    AfxThrowUserException();
  }
  m_hWndLastControl = h;
  m_bEditLastControl = FALSE;
  m_idLastControl = UINT(nIDC);
  return h;
}

// The flag is set after PrepareCtrl, which clears it. It tells Fail that the control has text to
// select.
HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND h = PrepareCtrl(nIDC);
  m_bEditLastControl = TRUE;
  return h;
}

// Ends the exchange with an exception, so the DDX_ calls after it do not run. While saving, the
// focus first goes to the last prepared control; a DDV_ check must therefore follow the DDX_ call
// of its own field directly.
void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_hWndLastControl && ::IsWindow(m_hWndLastControl)) {
    ::SetFocus(m_hWndLastControl);
    if (m_bEditLastControl) ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
  }
  AfxThrowUserException();
}

namespace {

CString Text(HWND h) {
  CString s;
  if (CWnd* w = CWnd::FromHandle(h)) w->GetWindowText(s);
  return s;
}

// The message box comes before Fail, so that the focus Fail sets on the bad field is not lost to
// the box again.
[[noreturn]] void FailWith(CDataExchange* pDX, const CString& message) {
  AfxMessageBox(message, MB_ICONEXCLAMATION);
  pDX->Fail();
}

// Numbers are written and read with a decimal point, whatever the locale.
CString FormatReal(double v, int digits) {
  // The digits are significant ones: with FLT_DIG, which is 6, the float 0.1 widened to double
  // still prints as "0.1". to_chars writes no terminator, hence the range up to r.ptr.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
  return CString(std::string(buf, r.ptr).c_str());
}

// from_chars accepts neither leading blanks nor a plus sign, so both go first. It must then use up
// the whole text: "12a" fails because it stops at the 'a', and a number too large for long long
// fails through ec.
bool ParseInteger(const CString& text, long long& out) {
  CString s = text;
  s.Trim();
  std::string n = s.ToUtf8();
  if (!n.empty() && n[0] == '+') n.erase(0, 1);
  if (n.empty()) return false;
  auto r = std::from_chars(n.data(), n.data() + n.size(), out);
  return r.ec == std::errc() && r.ptr == n.data() + n.size();
}

// The number passes through long long so that the range of T can be checked before the narrowing
// cast. 70000 for a 16-bit short is refused, and value keeps its old content because FailWith
// throws.
template <class T>
void TextInteger(CDataExchange* pDX, int nIDC, T& value, long long lo, long long hi, bool isUnsigned) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    long long v = 0;
    if (!ParseInteger(Text(h), v) || v < lo || v > hi) {
      // An upper limit of 255 marks the BYTE overload, whose message names the range; the other
      // types get a general message.
      if (isUnsigned && hi == 255) {
        CString m;
        m.Format(AFX_IDP_PARSE_INT_RANGE_TEXT, L"0", L"255");
        FailWith(pDX, m);
      }
      FailWith(pDX, isUnsigned ? AFX_IDP_PARSE_UINT_TEXT : AFX_IDP_PARSE_INT_TEXT);
    }
    value = T(v);
  } else {
    CString s;
    if (isUnsigned)
      s.Format(L"%llu", static_cast<unsigned long long>(value));
    else
      s.Format(L"%lld", static_cast<long long>(value));
    ::SetWindowText(h, s);
  }
}

// The size is checked before the cast: 1e39 is refused for a float, whose largest value is about
// 3.4e38, but accepted for a double.
template <class T>
void TextReal(CDataExchange* pDX, int nIDC, T& value, int digits) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    double v = 0;
    if (!AfxParseReal(Text(h), v) || std::fabs(v) > double(std::numeric_limits<T>::max()))
      FailWith(pDX, AFX_IDP_PARSE_REAL_TEXT);
    value = T(v);
  } else {
    ::SetWindowText(h, FormatReal(double(value), digits));
  }
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    value = Text(h);
  else
    ::SetWindowText(h, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  TextInteger(pDX, nIDC, value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), false);
}
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  TextInteger(pDX, nIDC, value, 0, std::numeric_limits<UINT>::max(), true);
}
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
  TextInteger(pDX, nIDC, value, std::numeric_limits<long>::min(), std::numeric_limits<long>::max(), false);
}
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) {
  TextInteger(pDX, nIDC, value, std::numeric_limits<short>::min(), std::numeric_limits<short>::max(), false);
}
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) { TextInteger(pDX, nIDC, value, 0, 255, true); }
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { TextReal(pDX, nIDC, value, FLT_DIG); }
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { TextReal(pDX, nIDC, value, DBL_DIG); }

// The states are 0 unchecked, 1 checked and 2 indeterminate. Any other value is shown as
// unchecked, and the variable itself is not corrected.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    value = int(::SendMessage(h, BM_GETCHECK, 0, 0));
  else
    ::SendMessage(h, BM_SETCHECK, WPARAM(value >= 0 && value <= 2 ? value : 0), 0);
}

// nIDC names the first button of a group. The value is an index among the radio buttons alone:
// with an edit between two of them, the second still has index 1. Saving starts from -1, which
// remains when none is checked, and loading -1 clears them all.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = -1;
  int index = 0;
  // The test stands at the end because the first button normally bears WS_GROUP itself, which a
  // test at the top would take for the start of the next group.
  do {
    afxui::Window* w = afxui::Find(h);
    if (w && w->kind == afxui::Kind::Button) {
      UINT type = w->style & BS_TYPEMASK;
      if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
        if (pDX->m_bSaveAndValidate) {
          if (::SendMessage(h, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
        } else {
          ::SendMessage(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
      }
    }
    h = ::GetWindow(h, GW_HWNDNEXT);
  } while (h && !(::GetWindowLong(h, GWL_STYLE) & WS_GROUP));
}

// An index of -1 means no selection in both directions, as CB_ERR is -1 and setting -1 clears the
// selection.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    index = int(::SendMessage(h, CB_GETCURSEL, 0, 0));
  else
    ::SendMessage(h, CB_SETCURSEL, WPARAM(index), 0);
}

// CB_SELECTSTRING takes the first item that begins with the value, so "Ab" can select "Abend". Use
// DDX_CBStringExact where one item text is the start of another.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = Text(h);
  } else if (::SendMessage(h, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR) {
    ::SetWindowText(h, value);  // ignored by a drop-down list
  }
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = Text(h);
    return;
  }
  // A start index of -1 searches the whole list from its first item.
  LRESULT i = ::SendMessage(h, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(value.GetString()));
  if (i != CB_ERR)
    ::SendMessage(h, CB_SETCURSEL, WPARAM(i), 0);
  else
    ::SetWindowText(h, value);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    index = int(::SendMessage(h, LB_GETCURSEL, 0, 0));
  else
    ::SendMessage(h, LB_SETCURSEL, WPARAM(index), 0);
}

// Saving without a selection gives an empty string. Loading without a match hands LB_ERR, which is
// -1, on to LB_SETCURSEL and so clears the selection.
static void LBString(CDataExchange* pDX, int nIDC, CString& value, bool exact) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    int i = int(::SendMessage(h, LB_GETCURSEL, 0, 0));
    value.Empty();
    if (i >= 0) static_cast<CListBox*>(CWnd::FromHandle(h))->GetText(i, value);
    return;
  }
  LRESULT i = ::SendMessage(h, exact ? LB_FINDSTRINGEXACT : LB_FINDSTRING, WPARAM(-1),
                            reinterpret_cast<LPARAM>(value.GetString()));
  ::SendMessage(h, LB_SETCURSEL, WPARAM(i), 0);
}
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) { LBString(pDX, nIDC, value, false); }
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) { LBString(pDX, nIDC, value, true); }

// The object is bound in the first exchange; later ones find m_hWnd set and return at once, so the
// call may stay in code that runs for each load and save. A failed binding is logged and throws.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  if (rControl.m_hWnd) return;
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!rControl.SubclassWindow(h)) {
    CString msg;
    msg.Format(L"Data exchange: control %d of %s is bound to another object.", nIDC,
               AfxDescribeWindow(pDX->m_pDlgWnd).GetString());
    AfxBatchLog(msg);
    AfxThrowUserException();
  }
}

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    value = int(::SendMessage(h, TBM_GETPOS, 0, 0));
  else
    ::SendMessage(h, TBM_SETPOS, TRUE, value);
}

namespace {
// Loading is not checked, so a variable out of range still reaches its control. The limits are
// printed through long long, which holds those of UINT and DWORD too.
template <class T>
void MinMaxInteger(CDataExchange* pDX, T value, T minVal, T maxVal) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  CString lo, hi, m;
  lo.Format(L"%lld", static_cast<long long>(minVal));
  hi.Format(L"%lld", static_cast<long long>(maxVal));
  m.Format(AFX_IDP_PARSE_INT_RANGE_TEXT, lo.GetString(), hi.GetString());
  FailWith(pDX, m);
}
// A NaN fails both comparisons and so counts as out of range.
void MinMaxReal(CDataExchange* pDX, double value, double minVal, double maxVal, int digits) {
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  CString m;
  m.Format(AFX_IDP_PARSE_REAL_RANGE_TEXT, FormatReal(minVal, digits).GetString(),
           FormatReal(maxVal, digits).GetString());
  FailWith(pDX, m);
}
}  // namespace

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) { MinMaxInteger(pDX, value, minVal, maxVal); }
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  MinMaxInteger(pDX, value, minVal, maxVal);
}
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
  MinMaxInteger(pDX, value, minVal, maxVal);
}
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) {
  MinMaxInteger(pDX, value, minVal, maxVal);
}
void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal) {
  MinMaxReal(pDX, value, minVal, maxVal, FLT_DIG);
}
void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal) {
  MinMaxReal(pDX, value, minVal, maxVal, DBL_DIG);
}
// Loading limits what can be typed into the last prepared control, so this must follow the DDX_
// call of the same field; a combo box needs its own message for that. Saving checks the length as
// well, since text set by code is not held to the typing limit.
void DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars) {
  if (!pDX->m_bSaveAndValidate) {
    if (pDX->m_hWndLastControl) {
      afxui::Window* w = afxui::Find(pDX->m_hWndLastControl);
      ::SendMessage(pDX->m_hWndLastControl, w && w->kind == afxui::Kind::ComboBox ? CB_LIMITTEXT : EM_LIMITTEXT,
                    WPARAM(nChars), 0);
    }
    return;
  }
  if (value.GetLength() <= nChars) return;
  CString m;
  m.Format(AFX_IDP_PARSE_STRING_SIZE_TEXT, nChars);
  FailWith(pDX, m);
}
