// The runner's large listings, written line by line as they are made.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>
#include <netframework/ModuleTextFile.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace vxbatch {

// Where a listing's lines go, one at a time.
class LineSink {
 public:
  virtual void AddText(std::wstring_view line) = 0;
  void Add(const CString& line);
  void Add(const CStringArray& lines);

 protected:
  ~LineSink() = default;
};

// A listing written as its lines are made, not held whole: the bytes vxStrUtil::writeStringlistToFile
// writes (UTF-16LE with byte-order mark, "\r\n" after each line, the text ending at a NUL), lines
// over the module text file writer; a listing never committed leaves the file as it was.
class LineFile : public LineSink {
 public:
  explicit LineFile(const CString& path);
  void AddText(std::wstring_view line) override;
  using LineSink::Add;
  // Lines joined as AddText joins them; `ended`: their last one held a NUL, nothing follows.
  void AddJoined(std::wstring_view text, bool ended);
  // False, with errno, when a write failed.
  bool Commit();

 private:
  ModuleTextFileWriter m_text;
  bool m_ended = false;  // a NUL ended the text
};

// A LineFile made on two threads: `head` adds the first lines on a thread of its own, while the
// lines added here, which follow them, are gathered in pieces and written on that thread once the
// head stands; the part of Close, then `tail` add the last lines there after them. The file is the
// one LineFile writes of the same lines in that order.
class LineFileBeside : public LineSink {
 public:
  LineFileBeside(const CString& path, std::function<void(LineSink&)> head, std::function<void(LineSink&)> tail);
  LineFileBeside(const LineFileBeside&) = delete;
  LineFileBeside& operator=(const LineFileBeside&) = delete;
  // Without Commit the file is left as it was (the thread ends first).
  ~LineFileBeside();
  void AddText(std::wstring_view line) override;
  using LineSink::Add;
  // No line is added here after it: `rest` adds its lines on the thread after those added here and
  // before `tail`, while the caller goes on; it runs whether or not the file is committed.
  void Close(std::function<void(LineSink&)> rest);
  // Waits until `head` has run (or the thread has ended): what it read is free again.
  void WaitForHead();
  // Waits for the thread; false, with errno, when a write failed. What `head`, the part of Close or
  // `tail` threw is thrown here.
  bool Commit();

 private:
  void Write(const CString& path);
  void Hand(bool last);
  std::function<void(LineSink&)> m_head, m_tail;
  std::function<void(LineSink&)> m_rest;  // under m_mutex until m_last
  std::wstring m_pending;
  bool m_ended = false;  // a NUL ended the caller's lines
  std::mutex m_mutex;
  std::condition_variable m_handed;
  std::deque<std::wstring> m_pieces;  // under m_mutex
  bool m_last = false;                // under m_mutex: no piece follows
  bool m_commit = false;              // under m_mutex: the file is to be committed
  bool m_left = false;                // under m_mutex: the file is not to be committed
  bool m_headDone = false;            // under m_mutex: `head` has run
  std::condition_variable m_headRan;
  bool m_written = false;  // after the thread: committed
  int m_errno = 0;
  std::exception_ptr m_error;
  std::thread m_thread;
};

}  // namespace vxbatch
