// Progress, warning and failure lines of the batch runner, and its path
// helpers. Progress goes to standard output; warnings and errors to
// standard error.
#pragma once

#include <afx.h>
#include <afx/encoding.h>
#include <afx/ui/driver.h>
#include <corebase/SubStr.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace vxbatch {

// The run's temporary folder and the output folder it stands for: messages
// name the output folder.
struct ShownFolder {
  CString stage, out;
};
inline ShownFolder g_shown;

inline std::string Shown(CString text) {
  if (!g_shown.stage.IsEmpty()) text.Replace(g_shown.stage, g_shown.out);
  return afx::EncodeUtf8(static_cast<LPCTSTR>(text));
}

// A progress line.
inline void Say(const CString& text) {
  std::printf("%s\n", Shown(text).c_str());
  std::fflush(stdout);
}

// A warning: the run goes on.
inline void Warn(const CString& text) {
  std::fflush(stdout);
  std::fprintf(stderr, "vxbatch: warning: %s\n", Shown(text).c_str());
}

// A failure: the message on standard error and the exit status 1.
inline int Fail(const CString& text) {
  std::fflush(stdout);
  std::fprintf(stderr, "vxbatch: %s\n", Shown(text).c_str());
  return 1;
}

// The batch log of the platform (message boxes answered, dialogs
// confirmed, progress of long work): message boxes are warnings, the rest
// progress. Installed for the whole run.
class BatchLogLines {
 public:
  BatchLogLines() {
    install();
    s_current = this;
  }
  ~BatchLogLines() {
    AfxSetBatchLogSink(nullptr);
    s_current = nullptr;
  }
  BatchLogLines(const BatchLogLines&) = delete;
  BatchLogLines& operator=(const BatchLogLines&) = delete;
  // The run's sink again after a step had its own (none: standard error).
  static void Restore() {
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
        Say(line);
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

// A listing: written to `name` in the folder, then named after `label` with its number of lines
// (the lines are in the file, not on standard output); 0, or the failure when the file cannot be
// written.
inline int WriteListing(const CString& folder, const wchar_t* name, const wchar_t* label, const CStringArray& lines) {
  const CString file = Join(folder, name);
  if (!vxStrUtil::writeStringlistToFile(lines, file)) return Fail(L"cannot write " + file);
  CString count;
  count.Format(L" (%d Zeilen)", static_cast<int>(lines.GetSize()));
  Say(CString(label) + name + count);
  return 0;
}

inline std::string Native(const CString& path) { return afx::EncodeUtf8(static_cast<LPCTSTR>(path)); }

// The last part of a path.
inline CString FileName(const CString& path) {
  const int slash = std::max(path.ReverseFind(L'/'), path.ReverseFind(L'\\'));
  return slash < 0 ? path : path.Mid(slash + 1);
}

}  // namespace vxbatch
