// A module object's operation that may throw: anything it throws becomes one
// report (the exception's text; empty for an unknown one) and the fallback answer.
#pragma once

#include <afx.h>

#include <exception>

template <class Result, class Work, class Report>
Result GuardedCall(Result fallback, Work&& work, Report&& report) {
  try {
    return work();
  } catch (CException* e) {
    e->Delete();
    report(CString(L"CException"));
  } catch (const std::exception& e) {
    report(CString(e.what()));
  } catch (...) {
    report(CString());
  }
  return fallback;
}

// Where a module object's guarded operations report: the line "<owner>::<operation>: <what>"
// goes to log; an exception without a text is named by translate("unbekannte Ausnahme").
struct vxGuardLog {
  const wchar_t* owner;
  void (*log)(const CString& line);
  CString (*translate)(const wchar_t* text);
};

// Runs a module object's operation: anything it throws becomes one line of the guard's log and
// the fallback answer.
template <class Result, class Work>
Result Guarded(const vxGuardLog& to, const wchar_t* operation, Result fallback, Work&& work) {
  return GuardedCall(fallback, work, [&to, operation](CString what) {
    if (what.IsEmpty()) what = to.translate(L"unbekannte Ausnahme");
    to.log(CString(to.owner) + L"::" + operation + L": " + what);
  });
}

template <class Work>
void GuardedVoid(const vxGuardLog& to, const wchar_t* operation, Work&& work) {
  Guarded<int>(to, operation, 0, [&] {
    work();
    return 0;
  });
}
