// Progress, warning and failure lines of the batch runner, and its path
// helpers. Progress goes to standard output; warnings and errors to
// standard error.
#pragma once

#include <afx.h>
#include <afx/encoding.h>
#include <afx/textfile.h>
#include <afx/ui/driver.h>
#include <corebase/RefusedValues.h>
#include <corebase/SubStr.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "RunOptions.h"

namespace vxbatch {

// The run's temporary folder and the output folder it stands for: messages
// name the output folder.
struct ShownFolder {
  CString stage, out;
};
inline ShownFolder g_shown;

// A line as the user sees it: paths in this platform's form (the modules name their folders the
// Windows way), the temporary folder named as the output folder.
inline std::string Shown(CString text) {
  // Backslashes turn into slashes, but for the \xNN and \uNNNN of a character shown in its place
  // (afx::ShownText).
  auto code = [&](int i, wchar_t kind, int digits) {
    if (i + digits + 1 >= text.GetLength() || text[i + 1] != kind) return false;
    for (int k = 2; k < digits + 2; ++k)
      if (!((text[i + k] >= L'0' && text[i + k] <= L'9') || (text[i + k] >= L'A' && text[i + k] <= L'F'))) return false;
    return true;
  };
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] == L'\\' && !code(i, L'x', 2) && !code(i, L'u', 4)) text.SetAt(i, L'/');
  if (!g_shown.stage.IsEmpty()) text.Replace(g_shown.stage, g_shown.out);
  return afx::EncodeUtf8(static_cast<LPCTSTR>(text));
}

// The run's lines held while a child process writes its own in their place (SideProcess), each
// with its stream; given out in their order when the child has ended, or dropped.
class HeldOutput {
 public:
  static bool Holding() { return state().holding; }
  static void Begin() { state().holding = true; }
  static void Put(FILE* stream, std::string text) { state().lines.emplace_back(stream, std::move(text)); }
  // Leaves out the first held line of this text on standard error.
  static void DropFirstError(const std::string& text) {
    auto& lines = state().lines;
    for (auto it = lines.begin(); it != lines.end(); ++it)
      if (it->first == stderr && it->second == text) {
        lines.erase(it);
        return;
      }
  }
  static void Release();
  // The lines held, in their order, and no longer holding: the caller gives them out.
  static std::vector<std::pair<FILE*, std::string>> Take() {
    std::vector<std::pair<FILE*, std::string>> lines;
    lines.swap(state().lines);
    state().holding = false;
    return lines;
  }
  static void Drop() {
    state().holding = false;
    state().lines.clear();
  }

 private:
  struct State {
    bool holding = false;
    std::vector<std::pair<FILE*, std::string>> lines;
  };
  static State& state() {
    static State held;
    return held;
  }
};

// Text on one of the run's streams: standard output written out before anything goes to standard
// error, so that the two read in order when they go to one file.
inline void Emit(FILE* stream, const std::string& text) {
  if (HeldOutput::Holding()) return HeldOutput::Put(stream, text);
  if (stream != stdout) std::fflush(stdout);
  std::fputs(text.c_str(), stream);
  if (stream == stdout) std::fflush(stdout);
}

inline void HeldOutput::Release() {
  std::vector<std::pair<FILE*, std::string>> lines;
  lines.swap(state().lines);
  state().holding = false;
  for (const auto& [stream, text] : lines) Emit(stream, text);
}

// A progress line.
inline void Say(const CString& text) { Emit(stdout, Shown(text) + "\n"); }

// Warnings held back while a scope lives, shown when it ends (or a failure is shown): what the user
// must read first (WarnFirst) stands above the notes of reading the drawing.
class HeldWarnings {
 public:
  HeldWarnings() { ++depth(); }
  ~HeldWarnings() {
    if (--depth() == 0) Release();
  }
  HeldWarnings(const HeldWarnings&) = delete;
  HeldWarnings& operator=(const HeldWarnings&) = delete;
  static bool Holding() { return depth() > 0; }
  static void Hold(const std::string& line) { lines().push_back(line); }
  static void Release() {
    for (const std::string& line : lines()) Emit(stderr, line);
    lines().clear();
  }

 private:
  static int& depth() {
    static int held = 0;
    return held;
  }
  static std::vector<std::string>& lines() {
    static std::vector<std::string> held;
    return held;
  }
};

// A warning's line as the run shows it.
inline std::string WarningLine(const CString& text) { return "vxbatch: warning: " + Shown(text) + "\n"; }

// A warning: the run goes on.
inline void Warn(const CString& text) {
  const std::string line = WarningLine(text);
  if (HeldWarnings::Holding())
    HeldWarnings::Hold(line);
  else
    Emit(stderr, line);
}

// A fault of the user's input the run reports and goes on with (the exit status says it).
inline void Error(const CString& text) {
  const std::string line = "vxbatch: error: " + Shown(text) + "\n";
  if (HeldWarnings::Holding())
    HeldWarnings::Hold(line);
  else
    Emit(stderr, line);
}

// A warning shown at once, before those held back.
inline void WarnFirst(const CString& text) { Emit(stderr, WarningLine(text)); }

// A report of a module's run on its own line: errors and warnings (kinds 0 and 1) on standard error,
// notes on standard output.
inline void ShowReportLine(int kind, const CString& line) {
  if (kind == 0)
    Error(line);
  else if (kind == 1)
    Warn(line);
  else
    Say(L"  " + line);
}

// The failure messages shown so far.
inline CStringArray g_failures;

// A failure: the message on standard error and the exit status 1.
inline int Fail(const CString& text) {
  HeldWarnings::Release();
  Emit(stderr, "vxbatch: " + Shown(text) + "\n");
  g_failures.Add(text);
  return 1;
}

// Whether a failure with this text was shown.
inline bool Failed(const CString& text) {
  for (INT_PTR i = 0; i < g_failures.GetSize(); ++i)
    if (g_failures[i] == text) return true;
  return false;
}

// The values of the input that readers refused since the process started (each logged where it
// was read, the value it kept taken instead), those of the start-up before the run included: each
// named on standard error. A run that ended well ends as one whose input had errors.
inline int ShowRefused(int rc) {
  const std::vector<std::wstring> refused = vxNumber::TakeRefused();
  for (const std::wstring& text : refused) Error(CString(text.c_str()));
  return !refused.empty() && rc == 0 ? kNotSized : rc;
}

// The wait messages of long work ("Warten: <text>", "Warten: <n> %", "Warten: beendet") folded:
// standard output gets one line per wait, with its last percentage, when it ends or the next
// begins; a wait that runs longer than a second shows its percentage on standard error, at most
// once a second. Any other line is shown as it is, indented.
class WaitLines {
 public:
  static void Take(const CString& line) { instance().take(line); }
  // The wait still open, when the step's log ends.
  static void Flush() { instance().flush(); }
  // As a line that is no wait: the wait still open shown, none taken for the one shown last.
  static void EndWait() {
    instance().flush();
    instance().m_last.Empty();
  }
  // The folding's state exchanged for another (lines of work beside, given out later in their
  // place, are folded from the state they had there).
  static WaitLines Exchange(WaitLines other) {
    std::swap(instance(), other);
    return other;
  }

 private:
  using Clock = std::chrono::steady_clock;
  static WaitLines& instance() {
    static WaitLines lines;
    return lines;
  }
  void take(const CString& line) {
    static const CString kWait = L"Warten: ";
    if (line.Find(kWait) != 0) {
      flush();
      m_last.Empty();
      Say(L"  " + line);
      return;
    }
    const CString rest = line.Mid(kWait.GetLength());
    if (rest == L"beendet") {
      flush();
      return;
    }
    if (rest.Right(2) == L" %" &&
        rest.Left(rest.GetLength() - 2).SpanIncluding(L"0123456789") == rest.Left(rest.GetLength() - 2)) {
      m_percent = rest.Left(rest.GetLength() - 2);
      const Clock::time_point now = Clock::now();
      if (m_open && now - m_started >= std::chrono::seconds(1) && now - m_shown >= std::chrono::seconds(1)) {
        Emit(stderr, "vxbatch: " + Shown(m_text) + " " + Shown(m_percent) + " %\n");
        m_shown = now;
      }
      return;
    }
    CString trimmed = rest;
    if (trimmed.Trim().IsEmpty() || (m_open && rest == m_text)) return;  // no new wait
    flush();
    m_open = true;
    m_text = rest;
    m_percent.Empty();
    m_started = m_shown = Clock::now();
  }
  void flush() {
    if (!m_open) return;
    m_open = false;
    const CString line = L"  Warten: " + m_text + (m_percent.IsEmpty() ? CString() : L" (" + m_percent + L" %)");
    if (line != m_last) Say(line);  // a wait shown again after it ended is the same wait
    m_last = line;
  }
  bool m_open = false;
  CString m_text, m_percent, m_last;
  Clock::time_point m_started, m_shown;
};

// The percentage of a long loop of the runner's own on standard error: after its first second,
// at most once a second.
class LoopProgress {
 public:
  LoopProgress(const CString& what, size_t total) : m_what(what), m_total(total) {}
  void step(size_t done) {
    if ((done & 0xFF) != 0 || m_total == 0) return;  // the clock asked every 256 steps
    const auto now = std::chrono::steady_clock::now();
    if (now - m_started < std::chrono::seconds(1) || now - m_shown < std::chrono::seconds(1)) return;
    m_shown = now;
    Emit(stderr, "vxbatch: " + Shown(m_what) + " " + std::to_string(done * 100 / m_total) + " %\n");
  }

 private:
  CString m_what;
  size_t m_total;
  std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now(), m_shown = m_started;
};

// The module warnings shown so far (their step lines, "Warning: " and the text).
inline CStringArray& ModuleWarningsShown() {
  static CStringArray warned;
  return warned;
}

// A module's warning line of its step's log, and the text it warns of.
constexpr wchar_t kModuleWarning[] = L"Warning: ";
inline CString ModuleWarningText(const CString& line) {
  return line.Mid(static_cast<int>(std::size(kModuleWarning)) - 1);
}

// A line of a step's log: a module's "Warning: " line is a warning (once per run: the module
// starts in each session); wait messages are folded (WaitLines), the rest shown indented.
inline void StepLine(const CString& line) {
  if (line.Find(kModuleWarning) != 0) return WaitLines::Take(line);
  CStringArray& warned = ModuleWarningsShown();
  for (INT_PTR i = 0; i < warned.GetSize(); ++i)
    if (warned[i] == line) return;
  warned.Add(line);
  WaitLines::Flush();
  Warn(ModuleWarningText(line));
}

// The batch log of the platform (message boxes answered, dialogs
// confirmed, progress of long work): message boxes and a module's warnings
// are warnings, the rest progress. Installed for the whole run.
class BatchLogLines {
 public:
  BatchLogLines() {
    install();
    s_current = this;
  }
  ~BatchLogLines() {
    WaitLines::Flush();
    AfxSetBatchLogSink(nullptr);
    s_current = nullptr;
  }
  BatchLogLines(const BatchLogLines&) = delete;
  BatchLogLines& operator=(const BatchLogLines&) = delete;
  // The run's sink again after a step had its own (none: standard error).
  static void Restore() {
    WaitLines::Flush();
    if (s_current)
      s_current->install();
    else
      AfxSetBatchLogSink(nullptr);
  }
  // The text of the last message box, empty when none was shown.
  static CString Last() { return s_current ? s_current->m_last : CString(); }

 private:
  void install() {
    AfxSetBatchLogSink([this](const CString& line) {
      if (line.Find(L"Message ") == 0) {
        m_last = line;
        Warn(line);
      } else {
        StepLine(line);
      }
    });
  }
  CString m_last;
  static inline BatchLogLines* s_current = nullptr;
};

inline CString LastMessage() { return BatchLogLines::Last(); }

// The system's reason for an error number.
inline CString Reason(int error) {
  if (error == 0) return L"reason unknown";
  return CString(afx::NarrowToWide(std::strerror(error)).c_str());
}

inline CString Join(const CString& folder, const wchar_t* name) {
  CString path = folder;
  if (!path.IsEmpty() && path.Right(1) != L"/" && path.Right(1) != L"\\") path += L"/";
  return path + name;
}

// The end of a listing's write (errno set by it): the failure, else the line naming the listing
// after `label` with its number of lines.
inline int ListingWritten(bool written, const CString& file, const wchar_t* name, const wchar_t* label, int lineCount) {
  if (!written) return Fail(L"cannot write " + file + L": " + Reason(errno));
  CString count;
  count.Format(L" (%d Zeilen)", lineCount);
  Say(CString(label) + name + count);
  return 0;
}

// A listing: written to `name` in the folder, then named after `label` with its number of lines
// (the lines are in the file, not on standard output); 0, or the failure when the file cannot be
// written.
inline int WriteListing(const CString& folder, const wchar_t* name, const wchar_t* label, const CStringArray& lines) {
  const CString file = Join(folder, name);
  errno = 0;
  const bool written = vxStrUtil::writeStringlistToFile(lines, file);
  return ListingWritten(written, file, name, label, static_cast<int>(lines.GetSize()));
}

// The same for a listing made as one text of `lineCount` lines, each ended by CR LF.
inline int WriteListingText(const CString& folder, const wchar_t* name, const wchar_t* label, const std::wstring& text,
                            int lineCount) {
  const CString file = Join(folder, name);
  errno = 0;
  const bool written = vxStrUtil::writeStringBufferToFile(text.c_str(), file);
  return ListingWritten(written, file, name, label, lineCount);
}

inline std::string Native(const CString& path) { return afx::EncodeUtf8(static_cast<LPCTSTR>(path)); }

// Writes the bytes to the file through the platform's file layer; false (with errno) when it
// cannot be written whole.
inline bool WriteBytes(const CString& path, const std::string& bytes) { return afx::WriteFileAtomic(path, bytes); }

// The failure of a write, with the system's reason (errno).
inline int FailWrite(const CString& file) { return Fail(L"cannot write " + file + L": " + Reason(errno)); }

// The last part of a path.
inline CString FileName(const CString& path) {
  const int slash = std::max(path.ReverseFind(L'/'), path.ReverseFind(L'\\'));
  return slash < 0 ? path : path.Mid(slash + 1);
}

}  // namespace vxbatch
