// Named log files of a module, opened, written and closed by name.
#include "netframework/NamedLogs.h"

#include <cstdarg>

namespace {

// Longest text one write formats, in characters.
constexpr int kLogBufferChars = 4096;

}  // namespace

CLog::~CLog() { Close(); }

bool CLog::Open(const CString& name, const CString& path) {
  // An open log keeps its current file: a second call succeeds but ignores the new name and path.
  // Otherwise modeCreate empties a file that already exists.
  if (m_open) return true;
  m_name = name;
  m_open = m_file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText) != FALSE;
  return m_open;
}

void CLog::Write(const CString& text) {
  if (m_open) m_file.WriteString(text);
}

void CLog::Close() {
  if (!m_open) return;
  m_file.Close();
  m_open = false;
}

CLogList::~CLogList() {
  for (INT_PTR i = 0; i < m_logs.GetSize(); ++i) delete m_logs[i];
}

CLog* CLogList::Find(const CString& name) const {
  for (INT_PTR i = 0; i < m_logs.GetSize(); ++i)
    if (m_logs[i]->Name() == name) return m_logs[i];
  return nullptr;
}

void CLogList::Remove(const CString& name) {
  for (INT_PTR i = 0; i < m_logs.GetSize(); ++i) {
    if (m_logs[i]->Name() != name) continue;
    // Deleting the log also closes its file, through the destructor. Returning right after
    // RemoveAt keeps the shifted indexes from mattering.
    delete m_logs[i];
    m_logs.RemoveAt(i);
    return;
  }
}

CLogList& GetLogList() {
  static CLogList list;
  return list;
}

void OpenLogByName(const CString& name, const CString& path) {
  CLogList& list = GetLogList();
  if (!list.m_loggingEnabled) return;
  // A name already listed is reused, so the list gets no duplicates from here. A log whose file
  // failed to open stays listed too, and a later call with its name tries again.
  if (CLog* log = list.Find(name)) {
    log->Open(name, path);
    return;
  }
  auto* log = new CLog;
  log->Open(name, path);
  list.Add(log);
}

void WriteToLogByName(CLogList& list, const CString& name, const wchar_t* format, ...) {
  // Writing to an unknown or closed log does nothing, and the text is not even formatted.
  if (!list.m_loggingEnabled || !format) return;
  CLog* log = list.Find(name);
  if (!log || !log->IsOpen()) return;
  CString text;
  va_list args;
  va_start(args, format);
  text.FormatV(format, args);
  va_end(args);
  // The format buffer holds 4096 characters; longer output is cut there.
  if (text.GetLength() > kLogBufferChars) text = text.Left(kLogBufferChars);
  log->Write(text);
}

void CloseLogByName(const CString& name) { GetLogList().Remove(name); }
