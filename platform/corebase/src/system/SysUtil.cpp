// Folder, version-text and program-start helpers of the update functions.
#include "corebase/SysUtil.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/statvfs.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cwctype>
#include <filesystem>
#include <string>
#include <thread>

#include "afx/path.h"

extern char** environ;

namespace {

bool allDigits(const std::wstring& s) {
  if (s.empty()) return false;
  for (wchar_t c : s)
    if (!std::iswdigit(c)) return false;
  return true;
}

std::vector<std::wstring> splitDots(const wchar_t* text) {
  std::vector<std::wstring> parts;
  std::wstring cur;
  for (const wchar_t* p = text ? text : L""; *p; ++p) {
    if (*p == L'.') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += *p;
    }
  }
  parts.push_back(cur);
  return parts;
}

int cmpNumber(const std::wstring& a, const std::wstring& b) {
  size_t i = a.find_first_not_of(L'0'), j = b.find_first_not_of(L'0');
  std::wstring x = i == std::wstring::npos ? L"" : a.substr(i), y = j == std::wstring::npos ? L"" : b.substr(j);
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  int c = x.compare(y);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

int vercmp(const wchar_t* a, const wchar_t* b) {
  std::vector<std::wstring> pa = splitDots(a), pb = splitDots(b);
  size_t n = std::max(pa.size(), pb.size());
  for (size_t k = 0; k < n; ++k) {
    std::wstring x = k < pa.size() ? pa[k] : L"0", y = k < pb.size() ? pb[k] : L"0";
    if (x.empty()) x = L"0";
    if (y.empty()) y = L"0";
    int c;
    if (allDigits(x) && allDigits(y)) {
      c = cmpNumber(x, y);
    } else {
      int r = x.compare(y);
      c = r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    if (c) return c;
  }
  return 0;
}

bool IsDirectoryWritable(const wchar_t* folder) {
  if (!folder || !*folder || !PathIsDirectory(folder)) return false;
  std::string dir = AfxNativePath(folder);
  std::string probe = dir + (dir.empty() || dir.back() != '/' ? "/" : "") + ".vxwrite.XXXXXX";
  int fd = mkstemp(probe.data());
  if (fd < 0) return false;
  close(fd);
  unlink(probe.c_str());
  return true;
}

bool CreateDirectoryRecursive(const wchar_t* folder, LPSECURITY_ATTRIBUTES) {
  if (!folder || !*folder) return false;
  if (PathIsDirectory(folder)) return true;
  AfxCreateDirectories(folder);
  return PathIsDirectory(folder) != FALSE;
}

bool RemoveDirectoryRecursive(const wchar_t* folder) {
  if (!folder || !*folder) return false;
  std::error_code ec;
  std::filesystem::path p(AfxNativePath(folder));
  std::filesystem::remove_all(p, ec);  // does not follow symbolic links
  return !std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

bool GetFreeBytesOfPath(const wchar_t* path, ULONGLONG& freeBytes, ULONGLONG* fsId) {
  if (!path || !*path) return false;
  std::filesystem::path p(AfxNativePath(path));
  std::error_code ec;
  // The nearest folder that exists: the target may not be created yet.
  while (!p.empty() && !std::filesystem::is_directory(p, ec)) {
    std::filesystem::path parent = p.parent_path();
    if (parent == p) break;
    p = parent;
  }
  if (p.empty()) p = ".";
  struct statvfs vs {};
  struct stat st {};
  if (statvfs(p.c_str(), &vs) != 0 || stat(p.c_str(), &st) != 0) return false;
  freeBytes = ULONGLONG(vs.f_bavail) * ULONGLONG(vs.f_frsize);
  if (fsId) *fsId = ULONGLONG(st.st_dev);
  return true;
}

bool GetNotEmptyToken(const wchar_t* text, const wchar_t* separator, int index, CString& token) {
  std::wstring s = text ? text : L"", sep = separator ? separator : L"";
  int n = 0;
  size_t pos = 0;
  while (pos <= s.size()) {
    size_t next = sep.empty() ? std::wstring::npos : s.find(sep, pos);
    std::wstring part = s.substr(pos, next == std::wstring::npos ? std::wstring::npos : next - pos);
    if (!part.empty()) {
      if (n == index) {
        token = CString(part);
        return true;
      }
      ++n;
    }
    if (next == std::wstring::npos) break;
    pos = next + sep.size();
  }
  return false;
}

bool LaunchAppAndWait(CWnd*, const wchar_t* program, const std::vector<CString>& args, int, int, DWORD waitMs,
                      int* exitCode) {
  if (!program || !*program) return false;
  std::string exe = AfxNativePath(program);
  std::vector<std::string> strs;
  strs.push_back(exe);
  for (const CString& a : args) strs.push_back(a.ToUtf8());
  std::vector<char*> argv;
  for (std::string& s : strs) argv.push_back(s.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      // A program that could not be run at all exits with 127 from the child.
      if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return false;
      if (exitCode && WIFEXITED(status)) *exitCode = WEXITSTATUS(status);
      return true;
    }
    if (r < 0 || std::chrono::steady_clock::now() >= until) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Still running: reap it in the background so that no zombie stays.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}
