#undef _FORTIFY_SOURCE  // the wrappers below are the functions themselves
// A preloaded library for the runner's tests: writes of one file fail as a full disk or a refused
// file would make them fail. VXFAIL_FILE names the file (its last part; the temporary name a
// writer gives it beside the target, ".<name>.<random>.tmp", counts as the file too), VXFAIL_AT
// the step that fails ("open", "write", "fsync" or "close"; "kill": the process that opens the file
// for writing is killed there) and VXFAIL_ERRNO the error number.
// Every other file is written as usual.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxFd = 1 << 16;
std::atomic<bool> g_marked[kMaxFd];

const char* Setting(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// Whether the path names the file whose writes fail.
bool Matches(const char* path) {
  const char* file = Setting("VXFAIL_FILE");
  if (!file || !path) return false;
  const char* slash = std::strrchr(path, '/');
  const char* last = slash ? slash + 1 : path;
  const size_t n = std::strlen(file);
  if (std::strcmp(last, file) == 0) return true;
  return last[0] == '.' && std::strncmp(last + 1, file, n) == 0 && last[1 + n] == '.';
}

bool FailsAt(const char* step) {
  const char* at = Setting("VXFAIL_AT");
  return at && std::strcmp(at, step) == 0;
}

int Error() {
  const char* e = Setting("VXFAIL_ERRNO");
  return e ? std::atoi(e) : ENOSPC;
}

bool Marked(int fd) { return fd >= 0 && fd < kMaxFd && g_marked[fd].load(); }

template <class F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

int Opened(int fd, const char* path, int flags) {
  if (fd >= 0 && fd < kMaxFd) g_marked[fd] = (flags & (O_WRONLY | O_RDWR)) && Matches(path);
  return fd;
}

bool RefusedOpen(const char* path, int flags) {
  if ((flags & (O_WRONLY | O_RDWR)) && FailsAt("kill") && Matches(path)) raise(SIGKILL);
  if (!(flags & (O_WRONLY | O_RDWR)) || !FailsAt("open") || !Matches(path)) return false;
  errno = Error();
  return true;
}

ssize_t Refused() {
  errno = Error();
  return -1;
}

}  // namespace

extern "C" {

// The mode argument of an open that creates a file.
#define VXFAIL_MODE(flags)                         \
  mode_t mode = 0;                                 \
  if ((flags) & (O_CREAT | O_TMPFILE)) {           \
    va_list args;                                  \
    va_start(args, flags);                         \
    mode = static_cast<mode_t>(va_arg(args, int)); \
    va_end(args);                                  \
  }

int open(const char* path, int flags, ...) {
  VXFAIL_MODE(flags)
  if (RefusedOpen(path, flags)) return -1;
  static auto next = Next<int (*)(const char*, int, ...)>("open");
  return Opened(next(path, flags, mode), path, flags);
}

int open64(const char* path, int flags, ...) {
  VXFAIL_MODE(flags)
  if (RefusedOpen(path, flags)) return -1;
  static auto next = Next<int (*)(const char*, int, ...)>("open64");
  return Opened(next(path, flags, mode), path, flags);
}

int openat(int dir, const char* path, int flags, ...) {
  VXFAIL_MODE(flags)
  if (RefusedOpen(path, flags)) return -1;
  static auto next = Next<int (*)(int, const char*, int, ...)>("openat");
  return Opened(next(dir, path, flags, mode), path, flags);
}

ssize_t write(int fd, const void* data, size_t size) {
  if (Marked(fd) && FailsAt("write")) return Refused();
  static auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
  return next(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t at) {
  if (Marked(fd) && FailsAt("write")) return Refused();
  static auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  return next(fd, data, size, at);
}

ssize_t writev(int fd, const struct iovec* parts, int count) {
  if (Marked(fd) && FailsAt("write")) return Refused();
  static auto next = Next<ssize_t (*)(int, const struct iovec*, int)>("writev");
  return next(fd, parts, count);
}

int fsync(int fd) {
  if (Marked(fd) && FailsAt("fsync")) return static_cast<int>(Refused());
  static auto next = Next<int (*)(int)>("fsync");
  return next(fd);
}

int fdatasync(int fd) {
  if (Marked(fd) && FailsAt("fsync")) return static_cast<int>(Refused());
  static auto next = Next<int (*)(int)>("fdatasync");
  return next(fd);
}

// A close that fails has closed the descriptor all the same, as on Linux.
int close(int fd) {
  const bool fails = Marked(fd) && FailsAt("close");
  if (fd >= 0 && fd < kMaxFd) g_marked[fd] = false;
  static auto next = Next<int (*)(int)>("close");
  const int result = next(fd);
  if (fails && result == 0) return static_cast<int>(Refused());
  return result;
}

}  // extern "C"
