// Exceptions in the MFC manner: thrown as pointers, released with Delete().
#pragma once

#include "afx/object.h"
#include "afx/string.h"

class AFX_EXT_CLASS CException : public CObject {
  DECLARE_DYNAMIC(CException)
 public:
  CException() = default;
  // Copies the message into `error` (at most maxError characters with terminator).
  virtual BOOL GetErrorMessage(LPTSTR error, UINT maxError, PUINT helpContext = nullptr) const;
  virtual CString GetMessageText() const { return CString(L"An unknown error occurred."); }
  void Delete() { delete this; }
};

class AFX_EXT_CLASS CMemoryException : public CException {
  DECLARE_DYNAMIC(CMemoryException)
 public:
  CString GetMessageText() const override { return CString(L"Out of memory."); }
};

class AFX_EXT_CLASS CNotSupportedException : public CException {
  DECLARE_DYNAMIC(CNotSupportedException)
 public:
  CString GetMessageText() const override { return CString(L"Operation not supported."); }
};

class AFX_EXT_CLASS CInvalidArgException : public CException {
  DECLARE_DYNAMIC(CInvalidArgException)
 public:
  CString GetMessageText() const override { return CString(L"Invalid argument."); }
};

class AFX_EXT_CLASS CUserException : public CException {
  DECLARE_DYNAMIC(CUserException)
};

[[noreturn]] AFX_EXT_CLASS void AfxThrowMemoryException();
[[noreturn]] AFX_EXT_CLASS void AfxThrowNotSupportedException();
[[noreturn]] AFX_EXT_CLASS void AfxThrowInvalidArgException();
[[noreturn]] AFX_EXT_CLASS void AfxThrowUserException();
