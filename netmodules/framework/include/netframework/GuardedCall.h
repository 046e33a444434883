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
