// The exception classes, their throw helpers, and the assertion failure.
#include "afx/exception.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>

// Throws the common exceptions as heap objects, which the handler that ends them releases with
// Delete, and copies their texts into caller buffers.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)

BOOL CException::GetErrorMessage(LPTSTR error, UINT maxError, PUINT helpContext) const {
  if (helpContext) *helpContext = 0;
  if (!error || maxError == 0) return FALSE;
  CString text = GetMessageText();
  // One place is kept for the terminator: with maxError 5, a text of ten characters is cut to
  // four. The result is TRUE even then.
  size_t n = std::min<size_t>(size_t(text.GetLength()), maxError - 1);
  std::wmemcpy(error, text.GetString(), n);
  error[n] = L'\0';
  return TRUE;
}

void AfxThrowMemoryException() { throw new CMemoryException; }
void AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AfxThrowInvalidArgException() { throw new CInvalidArgException; }
void AfxThrowUserException() { throw new CUserException; }

// Does not return: the message goes to stderr and the process aborts.
void AfxAssertFailedLine(const char* file, int line, const char* expr) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, expr);
  std::abort();
}
