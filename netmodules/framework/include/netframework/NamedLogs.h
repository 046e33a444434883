// Named log files of a module: a calculation opens a log under a name and
// writes to it by that name, without passing a file around.
#pragma once

#include <afx/collections.h>
#include <afx/file.h>
#include <afx/string.h>

// One named log file.
class CLog {
 public:
  CLog() = default;
  ~CLog();
  CLog(const CLog&) = delete;
  CLog& operator=(const CLog&) = delete;

  // When not open: takes the name and creates the file for writing; the
  // answer is whether it is open.
  bool Open(const CString& name, const CString& path);
  // Writes the text when open.
  void Write(const CString& text);
  // Closes the file when open.
  void Close();

  bool IsOpen() const { return m_open; }
  const CString& Name() const { return m_name; }

 private:
  bool m_open = false;
  CString m_name;
  CStdioFile m_file;
};

// The module's logs; names are unique and compared exactly.
class CLogList {
 public:
  CLogList() = default;
  ~CLogList();
  CLogList(const CLogList&) = delete;
  CLogList& operator=(const CLogList&) = delete;

  CLog* Find(const CString& name) const;
  void Add(CLog* log) { m_logs.Add(log); }
  // Deletes the first log of that name (closing it).
  void Remove(const CString& name);

  bool m_loggingEnabled = true;

 private:
  CArray<CLog*, CLog*> m_logs;
};

// The module's one log list.
CLogList& GetLogList();

// With logging enabled: opens the log of that name on the file (created
// anew); an entry of that name is reused, and one that is open keeps its file.
void OpenLogByName(const CString& name, const CString& path);
// With logging enabled: formats the text (wide printf format, cut at 4096
// characters) and writes it to the open log of that name.
void WriteToLogByName(CLogList& list, const CString& name, const wchar_t* format, ...);
// Deletes the first log of that name and closes its file.
void CloseLogByName(const CString& name);
