// The date picker, least form: it holds a time value; a user's pick tells
// the parent (WM_NOTIFY, DTN_DATETIMECHANGE). Included on its own (not by
// afxwin.h).
#pragma once

#include "afx/time.h"
#include "afxwin.h"

#ifndef DTN_DATETIMECHANGE
#define DTN_FIRST (0U - 740U)
#define DTN_DATETIMECHANGE (DTN_FIRST + 1)
#define GDT_VALID 0
#define GDT_NONE 1
#endif

struct NMDATETIMECHANGE {
  NMHDR nmhdr;
  DWORD dwFlags;
  SYSTEMTIME st;
};

class CDateTimeCtrl : public CWnd {
  DECLARE_DYNAMIC(CDateTimeCtrl)
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  BOOL SetTime(const CTime& time);
  DWORD GetTime(CTime& time) const;
  // The user picks a day: the value changes and the parent is told.
  void Pick(const CTime& time);

 private:
  CTime m_time;
};

// Data exchange of the picker's value.
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value);
