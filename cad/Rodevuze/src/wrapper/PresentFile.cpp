// A file's presence, kept while the system reports no change on its path.
#include "PresentFile.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/epoll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "afx/encoding.h"
#include "afx/path.h"

namespace rdv {

namespace {

// A folder on a file system whose every change passes through this system and is reported to its
// watches; not so network and user-space file systems.
bool LocalFolder(const std::string& folder) {
  struct statfs fs;
  if (statfs(folder.c_str(), &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case OVERLAYFS_SUPER_MAGIC: return true;
    default: return false;
  }
}

}  // namespace

bool PresentFile::exists(const CString& path) {
  if (!m_path.IsEmpty() && path == m_path && unchanged()) {
    SetLastError(ERROR_SUCCESS);
    return true;
  }
  forget();
  if (!PathFileExists(path)) return false;
  keep(path);
  return true;
}

// No event since the watches were set that concerns an entry of the path, a watched folder
// itself or the mounts.
bool PresentFile::unchanged() {
  epoll_event ready[2];
  const int n = epoll_wait(m_poll, ready, 2, 0);
  if (n == 0) return true;
  if (n < 0) return false;
  for (int i = 0; i < n; ++i)
    if (ready[i].data.fd != m_notify) return false;
  alignas(inotify_event) char buf[4096];
  for (;;) {
    const ssize_t got = read(m_notify, buf, sizeof buf);
    if (got < 0) return errno == EAGAIN;
    if (got == 0) return false;
    for (ssize_t at = 0; at < got;) {
      const auto* ev = reinterpret_cast<const inotify_event*>(buf + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
      if (ev->len == 0 || (ev->mask & (IN_Q_OVERFLOW | IN_IGNORED | IN_UNMOUNT | IN_DELETE_SELF | IN_MOVE_SELF)))
        return false;
      for (const auto& part : m_parts)
        if (part.first == ev->wd && part.second == ev->name) return false;
    }
  }
}

// Watches the folders of a path that was just found, then checks that it stands as written and
// without links; a change after the check is reported to unchanged().
void PresentFile::keep(const CString& path) {
  std::wstring wide(path.GetString());
  for (auto& c : wide)
    if (c == L'\\') c = L'/';
  const std::string native = afx::EncodeUtf8(wide);
  if (native.empty() || native[0] != '/') return;
  std::vector<std::string> parts;
  for (size_t at = 1; at <= native.size();) {
    size_t end = native.find('/', at);
    if (end == std::string::npos) end = native.size();
    std::string part = native.substr(at, end - at);
    if (part == "." || part == "..") return;
    if (!part.empty()) parts.push_back(std::move(part));
    at = end + 1;
  }
  if (parts.empty()) return;
  m_notify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  m_mounts = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
  m_poll = epoll_create1(EPOLL_CLOEXEC);
  if (m_notify < 0 || m_mounts < 0 || m_poll < 0) return forget();
  epoll_event notify{}, mounts{};
  notify.events = EPOLLIN;
  notify.data.fd = m_notify;
  mounts.events = EPOLLPRI | EPOLLERR;
  mounts.data.fd = m_mounts;
  if (epoll_ctl(m_poll, EPOLL_CTL_ADD, m_notify, &notify) != 0 ||
      epoll_ctl(m_poll, EPOLL_CTL_ADD, m_mounts, &mounts) != 0)
    return forget();
  // A folder that is a link, or no folder, is not watched (IN_DONT_FOLLOW, IN_ONLYDIR).
  const uint32_t mask = IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                        IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;
  std::string folder = "/";
  for (const auto& part : parts) {
    const int wd = inotify_add_watch(m_notify, folder.c_str(), mask);
    if (wd < 0 || !LocalFolder(folder)) return forget();
    m_parts.emplace_back(wd, part);
    if (folder.size() > 1) folder += '/';
    folder += part;
  }
  struct stat st;
  if (lstat(native.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return forget();
  m_path = path;
}

void PresentFile::forget() {
  for (int* fd : {&m_poll, &m_mounts, &m_notify}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
  m_parts.clear();
  m_path.Empty();
}

}  // namespace rdv
