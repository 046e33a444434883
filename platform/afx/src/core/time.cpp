// CTime in local time and its strftime-style formatting, system times and
// tick counts.
#include "afx/time.h"

#include <chrono>

namespace {

// Indexed by tm_wday, where Sunday is 0; kMonths is indexed by tm_mon, where January is 0. The
// names stay English whatever the locale.
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// Expands the codes one by one into out. A null format gives an empty string, and a single % at
// the end is copied as it stands.
CString formatTm(const struct tm& t, LPCTSTR format) {
  CString out;
  if (!format) return out;
  auto num = [&](int v, int width, bool trim) {
    CString s;
    if (trim)
      s.Format(L"%d", v);
    else
      s.Format(L"%0*d", width, v);
    out += s;
  };
  for (const wchar_t* f = format; *f; ++f) {
    if (*f != L'%' || !f[1]) {
      out += *f;
      continue;
    }
    ++f;
    bool trim = false;
    // The # flag drops leading zeros from numbers: for the 5th, %d gives 05 and %#d gives 5.
    if (*f == L'#' && f[1]) trim = true, ++f;
    switch (*f) {
      case L'a': out += CString(std::string(kDays[t.tm_wday]).substr(0, 3).c_str()); break;
      case L'A': out += CString(kDays[t.tm_wday]); break;
      case L'b': out += CString(std::string(kMonths[t.tm_mon]).substr(0, 3).c_str()); break;
      case L'B': out += CString(kMonths[t.tm_mon]); break;
      case L'c': out += formatTm(t, L"%m/%d/%y %H:%M:%S"); break;
      case L'd': num(t.tm_mday, 2, trim); break;
      case L'H': num(t.tm_hour, 2, trim); break;
      // Hours 0 and 12 both show as 12, and 13 shows as 1.
      case L'I': num(t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12, 2, trim); break;
      case L'j': num(t.tm_yday + 1, 3, trim); break;
      case L'm': num(t.tm_mon + 1, 2, trim); break;
      case L'M': num(t.tm_min, 2, trim); break;
      case L'p': out += t.tm_hour < 12 ? L"AM" : L"PM"; break;
      case L'S': num(t.tm_sec, 2, trim); break;
      // Week of the year with Sunday as first day; days before the first Sunday are week 0. If
      // January 1 is a Wednesday, it gives (0 + 7 - 3) / 7 = 0, and Sunday the 5th gives (4 + 7 -
      // 0) / 7 = 1.
      case L'U': num((t.tm_yday + 7 - t.tm_wday) / 7, 2, trim); break;
      case L'w': num(t.tm_wday, 1, trim); break;
      case L'x': out += formatTm(t, L"%m/%d/%y"); break;
      case L'X': out += formatTm(t, L"%H:%M:%S"); break;
      case L'y': num(t.tm_year % 100, 2, trim); break;
      case L'Y': num(t.tm_year + 1900, 4, trim); break;
      // Both codes print the zone's short name, not a numeric offset.
      case L'z':
      case L'Z': out += CString(t.tm_zone ? t.tm_zone : ""); break;
      case L'%': out += L'%'; break;
      default:
        out += L'%';
        out += *f;
        break;
    }
  }
  return out;
}

}  // namespace

// The fields are local time, and mktime brings values out of range into order: month 13 of 2024
// becomes January 2025. A negative dst lets mktime work out whether summer time applies. If the
// time cannot be represented, m_time is -1.
CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst) {
  struct tm t {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = dst;
  m_time = std::mktime(&t);
}

CTime CTime::GetCurrentTime() { return CTime(std::time(nullptr)); }

struct tm CTime::local() const {
  struct tm t {};
  time_t v = time_t(m_time);
  // The _r form fills the caller's struct, so threads do not overwrite each other's result as they
  // could with localtime.
  localtime_r(&v, &t);
  return t;
}

struct tm* CTime::GetLocalTm(struct tm* out) const {
  if (!out) return nullptr;
  *out = local();
  return out;
}

struct tm* CTime::GetGmtTm(struct tm* out) const {
  if (!out) return nullptr;
  time_t v = time_t(m_time);
  gmtime_r(&v, out);
  return out;
}

CString CTime::Format(LPCTSTR format) const { return formatTm(local(), format); }

CString CTime::FormatGmt(LPCTSTR format) const {
  struct tm t {};
  GetGmtTm(&t);
  return formatTm(t, format);
}

ULONGLONG GetTickCount64() {
  using namespace std::chrono;
  // The steady clock does not jump when the system time is set. Its zero point is arbitrary, so
  // use differences between two calls, not the value as a date.
  return ULONGLONG(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Keeps the low 32 bits, which wrap after about 49.7 days. Unsigned subtraction of two readings
// stays right across one wrap.
DWORD GetTickCount() { return DWORD(GetTickCount64()); }

namespace {

void fill(LPSYSTEMTIME out, bool utc) {
  if (!out) return;
  using namespace std::chrono;
  // Seconds and milliseconds come from one reading; two readings could fall on either side of a
  // second and not match. The weekday goes before the day in SYSTEMTIME, unlike the order in tm.
  auto now = system_clock::now();
  time_t secs = system_clock::to_time_t(now);
  auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  struct tm t {};
  if (utc)
    gmtime_r(&secs, &t);
  else
    localtime_r(&secs, &t);
  *out = SYSTEMTIME{WORD(t.tm_year + 1900), WORD(t.tm_mon + 1), WORD(t.tm_wday), WORD(t.tm_mday),
                    WORD(t.tm_hour),        WORD(t.tm_min),     WORD(t.tm_sec),  WORD(ms)};
}

}  // namespace

void GetLocalTime(LPSYSTEMTIME time) { fill(time, false); }
void GetSystemTime(LPSYSTEMTIME time) { fill(time, true); }

// Gives local time, not UTC. Milliseconds are 0 because m_time holds whole seconds.
BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const {
  struct tm t = local();
  st = SYSTEMTIME{WORD(t.tm_year + 1900), WORD(t.tm_mon + 1), WORD(t.tm_wday), WORD(t.tm_mday),
                  WORD(t.tm_hour),        WORD(t.tm_min),     WORD(t.tm_sec),  0};
  return TRUE;
}
