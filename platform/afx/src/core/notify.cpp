// Folder change notifications on inotify.
#include "afx/notify.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

#include "afx/path.h"

// Watches one folder through a non-blocking inotify descriptor and reduces its events to one flag.
// Open starts the watch, IsSignalled drains the queue and latches the flag, and Rearm clears it.
CAfxChangeNotification::~CAfxChangeNotification() { Close(); }

bool CAfxChangeNotification::Open(const CString& folder) {
  Close();
  m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (m_fd < 0) return false;
  const std::string native = AfxNativePath(folder);
  if (::inotify_add_watch(m_fd, native.c_str(), IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_ATTRIB) < 0) {
    Close();
    return false;
  }
  return true;
}

void CAfxChangeNotification::Close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_signalled = false;
}

bool CAfxChangeNotification::IsSignalled() {
  if (m_fd < 0) return false;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
    if (n > 0) {
      m_signalled = true;
      continue;
    }
    break;
  }
  return m_signalled;
}

void CAfxChangeNotification::Rearm() {
  // Drains the events queued so far, which would otherwise set the flag again on the next query.
  IsSignalled();
  m_signalled = false;
}
