// The program's log: one file per run in a log folder, lines with a time
// stamp, written as UTF-8 and flushed line by line.
#pragma once

#include "afx/string.h"
#include "corebase/DataTree.h"
#include "corebase/StringFormat.h"

class CB_API CLogger {
 public:
  // The folder of the log files (created by Start when missing).
  static void SetLogDirectory(const wchar_t* folder);
  static CString GetLogDirectory();
  // Deletes the ".log" files of the log folder that were last written more
  // than `days` days ago; returns how many were deleted.
  static int PurgeOldLogFiles(int days);
  // Opens a new file "<prefix>_<yyyymmdd>_<hhmmss>_<process>.log"; false
  // when the folder or file cannot be made (logging then stays off).
  static bool Start(const wchar_t* prefix = L"vexaro");
  static void Stop();
  static bool IsStarted();
  static CString GetLogFile();
  // Appends one line (nothing while stopped). Line breaks in the text are
  // kept as separate lines with the same stamp.
  static void Log(const wchar_t* text);
  template <class... Args>
  static void LogFormat(const wchar_t* pattern, const Args&... args) {
    Log(FormatText(pattern, args...));
  }
};
