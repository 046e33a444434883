// The user's private folders (checked, never followed through a link) and
// writes beside a target under a fresh random name, renamed into place.
#include "afx/safefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <vector>

#include "afx/encoding.h"

namespace afx {
namespace {

CString WideOf(const std::string& native) { return CString(NarrowToWide(native).c_str()); }

std::string ParentOf(const std::string& native) {
  const size_t cut = native.find_last_of('/');
  if (cut == std::string::npos) return ".";
  return cut == 0 ? std::string("/") : native.substr(0, cut);
}

std::string NameOf(const std::string& native) {
  const size_t cut = native.find_last_of('/');
  return cut == std::string::npos ? native : native.substr(cut + 1);
}

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// A folder of this user that no one else can write to, not a link.
bool OwnClosedFolder(const std::string& folder) {
  struct stat st {};
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 022) == 0;
}

// Says once per process why a folder was passed over.
void Tell(const CString& why) {
  static std::mutex mutex;
  static std::set<std::wstring> told;
  std::lock_guard<std::mutex> lock(mutex);
  if (!told.insert(why.str()).second) return;
  std::fprintf(stderr, "%s\n", EncodeUtf8(why.str()).c_str());
}

// The run folders made by this process, removed with what they hold when it ends (never by a
// child that was forked from it and exits).
struct RunFolders {
  std::mutex mutex;
  std::vector<std::string> made;
  pid_t owner = 0;
};
RunFolders& Made() {
  static RunFolders* folders = new RunFolders;  // never destroyed: the exit handler reads it
  return *folders;
}
void RemoveRunFolders() {
  RunFolders& f = Made();
  std::lock_guard<std::mutex> lock(f.mutex);
  if (f.owner != ::getpid()) return;
  for (const std::string& folder : f.made) {
    std::error_code ec;
    if (OwnClosedFolder(folder)) std::filesystem::remove_all(folder, ec);
  }
  f.made.clear();
}

// One fresh folder for the whole run when the user has no folder of their own.
std::string RunFolder(CString& why) {
  static std::mutex mutex;
  static std::string folder;
  std::lock_guard<std::mutex> lock(mutex);
  if (!folder.empty() && OwnClosedFolder(folder)) return folder;
  std::string pattern = "/tmp/vexaro-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    why = L"no private temporary folder: " + CString(NarrowToWide(std::strerror(errno)).c_str());
    return std::string();
  }
  folder = WithSlash(pattern);
  RunFolders& f = Made();
  std::lock_guard<std::mutex> hold(f.mutex);
  if (f.owner != ::getpid()) {
    f.made.clear();  // a forked child keeps none of its parent's
    f.owner = ::getpid();
    static std::once_flag once;
    std::call_once(once, [] {
      std::atexit(RemoveRunFolders);
      std::at_quick_exit(RemoveRunFolders);
    });
  }
  f.made.push_back(pattern);
  return folder;
}

}  // namespace

bool MakePrivateFolder(const std::string& folder, CString& why) {
  const CString name = WideOf(folder);
  auto reason = [&] { return name + L": " + CString(NarrowToWide(std::strerror(errno)).c_str()); };
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    why = reason();
    return false;
  }
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) {
    why = reason();
    return false;
  }
  if (S_ISLNK(st.st_mode)) {
    why = name + L" is a link";
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    why = name + L" is not a folder";
    return false;
  }
  if (st.st_uid != ::geteuid()) {
    why = name + L" belongs to another user";
    return false;
  }
  if ((st.st_mode & 077) != 0) {
    why = name + L" can be entered by others";
    return false;
  }
  return true;
}

std::string PrivateTempFolder(CString* why) {
  CString reason;
  if (const char* tmp = std::getenv("TMPDIR"); tmp && tmp[0] == '/') {
    if (OwnClosedFolder(tmp)) {
      if (why) why->Empty();
      return WithSlash(tmp);
    }
  }
  std::string cache;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
    cache = xdg;
  else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
    cache = std::string(home) + "/.cache";
  if (!cache.empty()) {
    (void)::mkdir(cache.c_str(), 0700);
    const std::string own = cache + "/vexaro";
    if (MakePrivateFolder(own, reason) && MakePrivateFolder(own + "/Temp", reason)) {
      if (why) why->Empty();
      return own + "/Temp/";
    }
  } else {
    reason = L"neither HOME nor XDG_CACHE_HOME is set";
  }
  const std::string run = RunFolder(reason);
  if (!run.empty()) {
    Tell(reason + L"; temporary files go to " + WideOf(run) + L" for this run");
  }
  if (why) *why = reason;
  return run;
}

int CreateFileBeside(const std::string& target, std::string& tempPath, mode_t mode) {
  static thread_local std::mt19937_64 rng{std::random_device{}() ^ (uint64_t(::getpid()) << 32)};
  // The file replaced is the target itself, never what a link of its name points to.
  struct stat st {};
  const bool exists = ::lstat(target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return -1;
  }
  const bool haveOld = exists && S_ISREG(st.st_mode);
  const std::string folder = ParentOf(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%012llx.tmp", static_cast<unsigned long long>(rng() & 0xFFFFFFFFFFFFULL));
    const std::string candidate = folder + "/." + NameOf(target) + suffix;
    const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) {
      // The new file keeps the permissions of the one it replaces, within
      // those asked for (execute bits aside).
      if (haveOld) (void)::fchmod(fd, st.st_mode & (mode | 07111) & 07777);
      tempPath = candidate;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

bool ReplaceWithFile(const std::string& tempPath, const std::string& target) {
  if (::rename(tempPath.c_str(), target.c_str()) == 0) return true;
  const int err = errno;
  ::unlink(tempPath.c_str());
  errno = err;
  return false;
}

namespace {
std::atomic<WriteFailureObserver> g_writeFailureObserver{nullptr};
}  // namespace

void SetWriteFailureObserver(WriteFailureObserver observer) { g_writeFailureObserver = observer; }

namespace {
std::atomic<unsigned> g_writeFailuresReported{0};
}  // namespace

namespace {
thread_local WriteFailureHold* t_hold = nullptr;
}  // namespace

WriteFailureHold::WriteFailureHold() : m_before(t_hold) { t_hold = this; }

WriteFailureHold::~WriteFailureHold() { t_hold = m_before; }

void ReportWriteFailure(const std::string& target, int error) {
  const int kept = errno;
  if (t_hold) {
    t_hold->m_failures.emplace_back(target, error);
    errno = kept;
    return;
  }
  g_writeFailuresReported.fetch_add(1, std::memory_order_relaxed);
  if (WriteFailureObserver observer = g_writeFailureObserver.load()) observer(target, error);
  errno = kept;
}

unsigned WriteFailuresReported() { return g_writeFailuresReported.load(std::memory_order_relaxed); }

bool WriteFileBeside(const std::string& target, std::string_view bytes, mode_t mode) {
  FileBeside file(target, mode);
  file.Write(bytes);
  return file.Commit();
}

FileBeside::FileBeside(const std::string& target, mode_t mode) : m_target(target) {
  m_fd = CreateFileBeside(target, m_temp, mode);
  if (m_fd < 0) Fail(errno);
}

FileBeside::~FileBeside() { Discard(); }

void FileBeside::Fail(int error) {
  if (m_error == 0) m_error = error ? error : EIO;
  if (!m_told) {
    m_told = true;
    ReportWriteFailure(m_target, m_error);
  }
}

bool FileBeside::Write(std::string_view bytes) {
  if (!ok()) return false;
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n == 0 || errno != EINTR) {
      Fail(n == 0 ? EIO : errno);
      return false;
    }
  }
  m_written += static_cast<off_t>(bytes.size());
#if defined(__linux__)
  // Every 16 MB written the disk is asked to start on them, without waiting for it; Commit's
  // fsync still tells of any failure.
  constexpr off_t kSendOn = off_t(1) << 24;
  if (m_written - m_sent >= kSendOn) {
    ::sync_file_range(m_fd, m_sent, m_written - m_sent, SYNC_FILE_RANGE_WRITE);
    m_sent = m_written;
  }
#endif
  return true;
}

bool FileBeside::Commit() {
  if (m_fd < 0) {
    errno = m_error ? m_error : EBADF;
    return false;
  }
  int err = m_error;
  if (!err && ::fsync(m_fd) != 0 && errno != EINVAL) err = errno;
  if (::close(m_fd) != 0 && !err) err = errno;
  m_fd = -1;
  if (err) {
    ::unlink(m_temp.c_str());
    Fail(err);
    errno = m_error;
    return false;
  }
  if (ReplaceWithFile(m_temp, m_target)) return true;
  const int renameError = errno;
  Fail(renameError);
  errno = renameError;
  return false;
}

void FileBeside::Discard() {
  if (m_fd < 0) return;
  ::close(m_fd);
  m_fd = -1;
  ::unlink(m_temp.c_str());
}

}  // namespace afx
