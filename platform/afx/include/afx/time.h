// CTime (seconds since 1970, local time) and CTimeSpan.
#pragma once

#include <ctime>

#include "afx/string.h"
#include "afx/wintypes.h"

typedef int64_t __time64_t;

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;  // 0 = Sunday
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
typedef SYSTEMTIME* LPSYSTEMTIME;
AFX_EXT_CLASS void GetLocalTime(LPSYSTEMTIME time);
AFX_EXT_CLASS void GetSystemTime(LPSYSTEMTIME time);  // UTC

class AFX_EXT_CLASS CTimeSpan {
 public:
  CTimeSpan() = default;
  CTimeSpan(__time64_t seconds) : m_span(seconds) {}
  CTimeSpan(LONG days, int hours, int minutes, int seconds)
      : m_span(((__time64_t(days) * 24 + hours) * 60 + minutes) * 60 + seconds) {}
  LONGLONG GetDays() const { return m_span / 86400; }
  LONGLONG GetTotalHours() const { return m_span / 3600; }
  LONG GetHours() const { return LONG(GetTotalHours() - GetDays() * 24); }
  LONGLONG GetTotalMinutes() const { return m_span / 60; }
  LONG GetMinutes() const { return LONG(GetTotalMinutes() - GetTotalHours() * 60); }
  LONGLONG GetTotalSeconds() const { return m_span; }
  LONG GetSeconds() const { return LONG(m_span - GetTotalMinutes() * 60); }
  __time64_t GetTimeSpan() const { return m_span; }
  CTimeSpan operator+(CTimeSpan o) const { return CTimeSpan(m_span + o.m_span); }
  CTimeSpan operator-(CTimeSpan o) const { return CTimeSpan(m_span - o.m_span); }
  auto operator<=>(const CTimeSpan&) const = default;

 private:
  __time64_t m_span = 0;
};

class AFX_EXT_CLASS CTime {
 public:
  CTime() = default;
  CTime(__time64_t t) : m_time(t) {}
  // Local time; dst < 0 lets the library decide.
  CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);
  explicit CTime(const SYSTEMTIME& st, int dst = -1)
      : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, dst) {}
  static CTime GetCurrentTime();
  BOOL GetAsSystemTime(SYSTEMTIME& st) const;

  __time64_t GetTime() const { return m_time; }
  int GetYear() const { return local().tm_year + 1900; }
  int GetMonth() const { return local().tm_mon + 1; }
  int GetDay() const { return local().tm_mday; }
  int GetHour() const { return local().tm_hour; }
  int GetMinute() const { return local().tm_min; }
  int GetSecond() const { return local().tm_sec; }
  int GetDayOfWeek() const { return local().tm_wday + 1; }  // 1 = Sunday
  struct tm* GetLocalTm(struct tm* out) const;
  struct tm* GetGmtTm(struct tm* out) const;
  // strftime codes %a %A %b %B %c %d %H %I %j %m %M %p %S %U %w %x %X %y %Y %z %Z %%
  // with the names of the "C" locale; "%#d" and the like drop leading zeros.
  CString Format(LPCTSTR format) const;
  CString FormatGmt(LPCTSTR format) const;

  CTime operator+(CTimeSpan s) const { return CTime(m_time + s.GetTimeSpan()); }
  CTime operator-(CTimeSpan s) const { return CTime(m_time - s.GetTimeSpan()); }
  CTimeSpan operator-(CTime o) const { return CTimeSpan(m_time - o.m_time); }
  CTime& operator+=(CTimeSpan s) { return m_time += s.GetTimeSpan(), *this; }
  CTime& operator-=(CTimeSpan s) { return m_time -= s.GetTimeSpan(), *this; }
  auto operator<=>(const CTime&) const = default;

 private:
  struct tm local() const;
  __time64_t m_time = 0;
};

AFX_EXT_CLASS DWORD GetTickCount();
AFX_EXT_CLASS ULONGLONG GetTickCount64();
