// Private folders of the user, and files written beside their target under a
// fresh name that no link planted in the folder can take over.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "afx/string.h"

namespace afx {

// Makes the folder (mode 0700) when it is missing; false with the reason,
// naming the folder, when it is a link, not a folder, another user's, or
// open to others.
bool MakePrivateFolder(const std::string& folder, CString& why);

// The user's folder for temporary and restorable files, native, ending in
// '/': $TMPDIR when it is a folder of the user that no one else can write
// to, else <$XDG_CACHE_HOME or $HOME/.cache>/vexaro/Temp made private, else
// a fresh folder made by mkdtemp for this run. `why` gets the reason a folder
// was passed over (empty when none was).
std::string PrivateTempFolder(CString* why = nullptr);

// Creates a new file beside `target` under a random name, O_CREAT | O_EXCL |
// O_NOFOLLOW, with the target's permissions as far as `mode` allows them
// (`mode` for a new target or one that is a link). The descriptor and the
// name, or -1 with errno.
int CreateFileBeside(const std::string& target, std::string& tempPath, mode_t mode = 0666);

// Puts the finished file `tempPath` in place of `target`; on failure the
// file is removed and the target left as it was. False with errno.
bool ReplaceWithFile(const std::string& tempPath, const std::string& target);

// Writes `bytes` beside `target` (see CreateFileBeside), flushes them to the
// disk and renames the file over the target. False with errno; the target
// is then as it was.
bool WriteFileBeside(const std::string& target, std::string_view bytes, mode_t mode = 0666);

// The same written piece by piece, for files too large to hold whole: what is written goes on to
// the disk while more is written (so Commit's flush waits for the last part only); Commit flushes
// the file to the disk and renames it over the target; Discard, or a writer destroyed uncommitted, removes it
// and leaves the target as it was. A failed open, write or commit is told to the write-failure
// observer once; Commit then answers false with errno.
class FileBeside {
 public:
  explicit FileBeside(const std::string& target, mode_t mode = 0666);
  ~FileBeside();
  FileBeside(const FileBeside&) = delete;
  FileBeside& operator=(const FileBeside&) = delete;

  // False, with errno, once a write has failed (later writes are passed over).
  bool Write(std::string_view bytes);
  bool Commit();
  void Discard();
  bool ok() const { return m_fd >= 0 && m_error == 0; }
  int error() const { return m_error; }

 private:
  void Fail(int error);
  std::string m_target;
  std::string m_temp;
  off_t m_written = 0;  // bytes written
  off_t m_sent = 0;     // of them, those sent on to the disk
  int m_fd = -1;
  int m_error = 0;
  bool m_told = false;
};

// Every write of a file through this layer that fails (creating, writing, flushing, closing or
// renaming it into place: CFile, WriteFileAtomic, WriteFileBeside, the drawing and the canvas
// writers) is told to the observer with its target and the system's error number, also when its
// caller only shows a message. A program that must lose none of its outputs takes them here;
// there is none by default. The observer may be called from any thread.
using WriteFailureObserver = void (*)(const std::string& target, int error);
void SetWriteFailureObserver(WriteFailureObserver observer);
// Tells the observer of a failed write; errno is kept.
void ReportWriteFailure(const std::string& target, int error);
// How many failed writes were told so far, on any thread (whether or not an observer took them).
unsigned WriteFailuresReported();
// While one lives on a thread, the failed writes told there are kept in it, neither counted nor
// observed (work beside the program's own, whose failures count where its end is taken over);
// Take hands them over in their order, for ReportWriteFailure on the taking thread.
class WriteFailureHold {
 public:
  WriteFailureHold();
  ~WriteFailureHold();
  WriteFailureHold(const WriteFailureHold&) = delete;
  WriteFailureHold& operator=(const WriteFailureHold&) = delete;
  std::vector<std::pair<std::string, int>> Take() { return std::move(m_failures); }

 private:
  friend void ReportWriteFailure(const std::string& target, int error);
  std::vector<std::pair<std::string, int>> m_failures;
  WriteFailureHold* m_before;
};

}  // namespace afx
