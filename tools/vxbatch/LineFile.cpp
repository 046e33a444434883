// A listing written as it is made, byte for byte as the whole-file writer writes it; also with its
// head made and the whole written on a second thread.
#include "LineFile.h"

#include <cerrno>
#include <string_view>
#include <utility>

namespace vxbatch {

namespace {
// Characters gathered before a piece goes to the writing thread.
constexpr size_t kPiece = size_t{1} << 16;

// Appends the line as the listing joins it; true when a NUL ended it (the text ends there).
bool Join(std::wstring& out, std::wstring_view line) {
  if (const size_t nul = line.find(L'\0'); nul != std::wstring_view::npos) {
    out.append(line.substr(0, nul));
    return true;
  }
  out.append(line);
  out.append(L"\r\n");
  return false;
}
}  // namespace

void LineSink::Add(const CString& line) {
  AddText(std::wstring_view(static_cast<LPCTSTR>(line), static_cast<size_t>(line.GetLength())));
}

void LineSink::Add(const CStringArray& lines) {
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) Add(lines[i]);
}

LineFile::LineFile(const CString& path) : m_text(path) {}

void LineFile::AddText(std::wstring_view text) {
  if (m_ended) return;
  if (const size_t nul = text.find(L'\0'); nul != std::wstring_view::npos) {
    m_text.add(text.substr(0, nul));
    m_ended = true;
  } else {
    m_text.add(text);
    m_text.add(L"\r\n");
  }
}

void LineFile::AddJoined(std::wstring_view text, bool ended) {
  if (m_ended) return;
  m_text.add(text);
  m_ended = ended;
}

bool LineFile::Commit() { return m_text.finish(); }

LineFileBeside::LineFileBeside(const CString& path, std::function<void(LineSink&)> head,
                               std::function<void(LineSink&)> tail)
    : m_head(std::move(head)), m_tail(std::move(tail)) {
  m_thread = std::thread([this, path] { Write(path); });
}

LineFileBeside::~LineFileBeside() {
  if (m_thread.joinable()) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_left = true;
    }
    Hand(true);
    m_thread.join();
  }
}

void LineFileBeside::AddText(std::wstring_view line) {
  if (m_ended) return;
  m_ended = Join(m_pending, line);
  if (m_pending.size() >= kPiece) Hand(false);
}

// The gathered text to the thread; `last` with the caller's end (the file committed only then
// when Commit asks).
void LineFileBeside::Hand(bool last) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_pending.empty()) m_pieces.push_back(std::move(m_pending));
    if (last) m_last = true;
  }
  m_pending = std::wstring();
  if (!last) m_pending.reserve(kPiece + 256);
  m_handed.notify_one();
}

void LineFileBeside::Write(const CString& path) {
  // However the thread ends, the head is no longer being made.
  struct HeadDone {
    LineFileBeside& owner;
    void operator()() {
      {
        std::lock_guard<std::mutex> lock(owner.m_mutex);
        owner.m_headDone = true;
      }
      owner.m_headRan.notify_all();
    }
    ~HeadDone() { (*this)(); }
  } headDone{*this};
  try {
    LineFile file(path);
    m_head(file);
    m_head = nullptr;  // what it holds goes here
    headDone();
    std::function<void(LineSink&)> rest;
    for (bool last = false; !last;) {
      std::wstring piece;
      {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_handed.wait(lock, [&] { return m_last || !m_pieces.empty(); });
        if (!m_pieces.empty()) {
          piece = std::move(m_pieces.front());
          m_pieces.pop_front();
        }
        last = m_last && m_pieces.empty();
        // A listing left before its last part is made does without it.
        if (last && !m_left) rest = std::move(m_rest);
      }
      // The caller's NUL ends the text after its last piece.
      file.AddJoined(piece, last && m_ended);
    }
    if (rest) {
      rest(file);
      rest = nullptr;  // what it holds goes here
    }
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_handed.wait(lock, [&] { return m_commit || m_left; });
      if (!m_commit) return;
    }
    m_tail(file);
    errno = 0;
    m_written = file.Commit();
    m_errno = errno;
  } catch (...) {
    m_error = std::current_exception();
  }
}

void LineFileBeside::WaitForHead() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_headRan.wait(lock, [&] { return m_headDone; });
}

void LineFileBeside::Close(std::function<void(LineSink&)> rest) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rest = std::move(rest);
  }
  Hand(true);
}

bool LineFileBeside::Commit() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_commit = true;
  }
  Hand(true);
  m_thread.join();
  if (m_error) std::rethrow_exception(m_error);
  if (!m_written) errno = m_errno;
  return m_written;
}

}  // namespace vxbatch
