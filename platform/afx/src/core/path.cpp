// Windows paths onto this system's (case-insensitive lookup of each part),
// the file and folder calls of Win32 and the shell's path helpers.
#include "afx/path.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include "afx/encoding.h"
#include "afx/safefile.h"

namespace {

// Carries out Win32-style file, folder, environment and message calls on top of POSIX ones.
// Incoming paths go through AfxNativePath, which turns the separators and finds existing entries
// written in another case; paths handed back go through AfxWindowsPath. File operations end in
// `ok` or `fail`, which store the outcome in this per-thread value, with errno translated by
// ErrorFromErrno. Most of the shell-style path helpers work on the text alone and, where they
// write in place, rely on a buffer of MAX_PATH characters.
thread_local DWORD t_lastError = 0;

bool exists(const std::string& p) {
  struct stat st;
  // `lstat` does not follow links, so a dangling link counts as existing.
  return ::lstat(p.c_str(), &st) == 0;
}

// Name of an entry of `dir` equal to `name` apart from case, or "".
std::string findAnyCase(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return std::string();
  CString wanted(afx::NarrowToWide(name));
  std::string found;
  // When several entries differ just in case, the first one the system lists is taken.
  while (dirent* e = ::readdir(d)) {
    if (wanted.CompareNoCase(CString(afx::NarrowToWide(e->d_name))) == 0) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

// Returns FALSE so that callers can leave with `return fail(errno)`; functions with another
// failure value add it with the comma operator.
BOOL fail(int err) {
  SetLastError(afx::ErrorFromErrno(err));
  return FALSE;
}

BOOL ok() {
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

DWORD copyOut(const std::wstring& text, DWORD bufferLength, LPTSTR buffer) {
  // The two results differ in the terminator: for a text of 4 characters, a buffer of 5 is filled
  // and 4 is returned, while a buffer of 4 stays untouched and 5, the size needed, is returned.
  if (!buffer || text.size() + 1 > bufferLength) return DWORD(text.size() + 1);
  std::wmemcpy(buffer, text.c_str(), text.size() + 1);
  return DWORD(text.size());
}

bool isSep(wchar_t c) { return c == L'\\' || c == L'/'; }

}  // namespace

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD error) { t_lastError = error; }

namespace afx {

DWORD ErrorFromErrno(int err) {
  switch (err) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case EIO: return ERROR_WRITE_FAULT;
    // Errors without a counterpart above all end up here.
    default: return ERROR_INVALID_FUNCTION;
  }
}

// Leaves one separator at the joint: `a\` and `\b` give `a\b`. With an empty `dir` the name is
// returned as it is, leading separators included.
CString PathJoin(const CString& dir, const CString& name) {
  if (dir.IsEmpty()) return name;
  CString r(dir);
  if (!isSep(r[r.GetLength() - 1])) r += L'\\';
  CString n(name);
  while (!n.IsEmpty() && isSep(n[0])) n.Delete(0);
  return r + n;
}

CString PathFolder(const CString& path) {
  int cut = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  // The separator stays with the folder, so folder plus file name gives the path again: `a\b.txt`
  // splits into `a\` and `b.txt`.
  return cut < 0 ? CString() : path.Left(cut + 1);
}

CString PathFileName(const CString& path) {
  int cut = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  // Without a separator `cut` is -1, and the whole text is the name.
  return path.Mid(cut + 1);
}

bool WildcardMatch(const wchar_t* pattern, const wchar_t* name) {
  if (!pattern || !name) return false;
  // `*.*` has to be handled here because it also matches names without a dot, which the loop below
  // would refuse.
  if (std::wcscmp(pattern, L"*.*") == 0 || std::wcscmp(pattern, L"*") == 0) return true;
  // Iterative glob with backtracking to the last star.
  const wchar_t* star = nullptr;
  const wchar_t* resume = nullptr;
  while (*name) {
    if (*pattern == L'*') {
      // Remember the star and where it began; it matches nothing at first.
      star = pattern++;
      resume = name;
    } else if (*pattern == L'?' || (*pattern && ToLower(*pattern) == ToLower(*name))) {
      ++pattern, ++name;
    } else if (star) {
      // On a mismatch the last star takes one more character and matching resumes behind it. For
      // `*ab` and `aab`, the `b` fails on the second `a`, the star takes the first `a`, and `ab`
      // then matches the rest.
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == L'*') ++pattern;
  // "name." in a pattern matches a name without extension.
  if (*pattern == L'.' && pattern[1] == 0) ++pattern;
  return *pattern == 0;
}

}  // namespace afx

namespace {

// The path with forward separators, as UTF-8; no lookup.
std::string SlashedPath(LPCTSTR path) {
  std::wstring w(path);
  for (auto& c : w)
    if (c == L'\\') c = L'/';
  return afx::EncodeUtf8(w);
}

}  // namespace

std::string AfxNativePath(LPCTSTR path) {
  if (!path || !*path) return std::string();
  std::string p = SlashedPath(path);
  // The usual case of a path written correctly costs one call and no folder listing.
  if (exists(p)) return p;
  // Resolve component by component, taking an existing entry of another case.
  std::string out;
  size_t pos = 0;
  if (p[0] == '/') {
    out = "/";
    pos = 1;
  }
  // Turns false at the first part that is not found: nothing below it can exist, so the rest is
  // kept as written. With just `data` on disk, `Data\New\x.txt` becomes `data/New/x.txt`, which
  // lets callers create new entries in the case they asked for.
  bool resolving = true;
  // The `<=` allows a last, empty part after a trailing slash, which ends the loop with that slash
  // kept.
  while (pos <= p.size()) {
    size_t next = p.find('/', pos);
    if (next == std::string::npos) next = p.size();
    std::string comp = p.substr(pos, next - pos);
    std::string candidate = out + comp;
    // Empty parts from doubled slashes and the dot entries are copied without a lookup.
    if (resolving && !comp.empty() && comp != "." && comp != ".." && !exists(candidate)) {
      std::string real = findAnyCase(out, comp);
      if (real.empty())
        resolving = false;
      else
        candidate = out + real;
    }
    out = candidate;
    if (next < p.size()) out += '/';
    pos = next + 1;
  }
  return out;
}

CString AfxWindowsPath(std::string_view nativePath) {
  std::wstring w = afx::NarrowToWide(nativePath);
  for (auto& c : w)
    if (c == L'/') c = L'\\';
  return CString(std::move(w));
}

BOOL PathFileExists(LPCTSTR path) {
  struct stat st;
  if (!path || !*path) return fail(ENOENT);
  // A path that exists as written needs no lookup part by part (one call instead of two).
  if (::stat(SlashedPath(path).c_str(), &st) == 0) return ok();
  if (::stat(AfxNativePath(path).c_str(), &st) != 0) return fail(errno);
  return ok();
}

// Leaves the last error alone, unlike PathFileExists.
BOOL PathIsDirectory(LPCTSTR path) {
  struct stat st;
  if (!path || !*path) return FALSE;
  return ::stat(AfxNativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

DWORD GetFileAttributes(LPCTSTR path) {
  struct stat st;
  if (!path || !*path) return (fail(ENOENT), INVALID_FILE_ATTRIBUTES);
  std::string native = AfxNativePath(path);
  if (::stat(native.c_str(), &st) != 0) return (fail(errno), INVALID_FILE_ATTRIBUTES);
  DWORD a = 0;
  if (S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_DIRECTORY;
  // Read-only means that this process may not write there, not that a certain mode bit is missing.
  if (::access(native.c_str(), W_OK) != 0) a |= FILE_ATTRIBUTE_READONLY;
  std::string name = native.substr(native.find_last_of('/') == std::string::npos ? 0 : native.find_last_of('/') + 1);
  // A leading dot stands for the hidden attribute, apart from the entries `.` and `..` themselves.
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") a |= FILE_ATTRIBUTE_HIDDEN;
  // FILE_ATTRIBUTE_NORMAL is reported just when no other attribute applies.
  if (a == 0) a = FILE_ATTRIBUTE_NORMAL;
  ok();
  return a;
}

BOOL CreateDirectory(LPCTSTR path, LPSECURITY_ATTRIBUTES) {
  if (!path || !*path) return fail(ENOENT);
  // Makes the last part alone: a missing parent fails, as does a folder that already exists. The
  // umask reduces the mode.
  if (::mkdir(AfxNativePath(path).c_str(), 0777) != 0) return fail(errno);
  return ok();
}

BOOL AfxCreateDirectories(LPCTSTR path) {
  if (!path || !*path) return fail(ENOENT);
  std::error_code ec;
  // Missing parents are made as well, and a folder that is already there counts as success, unlike
  // in CreateDirectory.
  std::filesystem::create_directories(AfxNativePath(path), ec);
  if (ec) return fail(ec.value());
  return PathIsDirectory(path) ? ok() : fail(ENOTDIR);
}

BOOL RemoveDirectory(LPCTSTR path) {
  if (!path || !*path) return fail(ENOENT);
  // `rmdir` takes empty folders only; a filled one is reported as ERROR_DIR_NOT_EMPTY.
  if (::rmdir(AfxNativePath(path).c_str()) != 0) return fail(errno);
  return ok();
}

BOOL DeleteFile(LPCTSTR path) {
  if (!path || !*path) return fail(ENOENT);
  std::string native = AfxNativePath(path);
  struct stat st;
  // Folders are refused with ERROR_ACCESS_DENIED. Since `stat` follows links, a link to a folder
  // is refused as well.
  if (::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return fail(EACCES);
  if (::unlink(native.c_str()) != 0) return fail(errno);
  return ok();
}

BOOL MoveFile(LPCTSTR from, LPCTSTR to) { return MoveFileEx(from, to, 0); }

BOOL MoveFileEx(LPCTSTR from, LPCTSTR to, DWORD flags) {
  if (!from || !to || !*from || !*to) return fail(EINVAL);
  std::string src = AfxNativePath(from), dst = AfxNativePath(to);
  if (!exists(src)) return fail(ENOENT);
  if (!(flags & MOVEFILE_REPLACE_EXISTING)) {
    // Refuse to replace: link the new name first (fails when it exists).
    if (::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0) return ok();
    // These three errors mean another file system, or a kernel or file system without this kind of
    // rename; the rest, such as an existing target, are final.
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS) return fail(errno);
    if (exists(dst)) return fail(EEXIST);
    if (errno != EXDEV && ::rename(src.c_str(), dst.c_str()) == 0) return ok();
  } else if (::rename(src.c_str(), dst.c_str()) == 0) {
    return ok();
  }
  // A move between file systems turns into copy and delete, if the caller allows it. The source is
  // deleted after a complete copy, so a failure before that leaves it in place. CopyFile refuses
  // folders, so they cannot be moved this way.
  if (errno == EXDEV && (flags & MOVEFILE_COPY_ALLOWED)) {
    if (!CopyFile(from, to, (flags & MOVEFILE_REPLACE_EXISTING) ? FALSE : TRUE)) return FALSE;
    return DeleteFile(from);
  }
  return fail(errno);
}

BOOL CopyFile(LPCTSTR from, LPCTSTR to, BOOL failIfExists) {
  if (!from || !to || !*from || !*to) return fail(EINVAL);
  std::string src = AfxNativePath(from), dst = AfxNativePath(to);
  // Spares the copying when the target is already there; the rename at the end tests again.
  if (failIfExists && exists(dst)) return fail(EEXIST);
  // Copy to a fresh name beside the target first, so that a failed copy leaves
  // the target as it was and a link of that name is never followed.
  const int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return fail(errno);
  struct stat st {};
  if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    // `st` starts zeroed, so after a failed `fstat` the folder test is false and errno is
    // reported. It is saved before `close`, which could change it.
    const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(in);
    return fail(err);
  }
  std::string tmp;
  const int out = afx::CreateFileBeside(dst, tmp, st.st_mode & 07777);
  if (out < 0) {
    const int err = errno;
    ::close(in);
    return fail(err);
  }
  (void)::fchmod(out, st.st_mode & 07777);
  int err = 0;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n <= 0) break;
    // `write` may take less than it was given: if 4096 of 65536 bytes go out, the next round
    // starts at offset 4096 with 61440 left. A write of 0 bytes counts as an I/O error, as the
    // loop would otherwise not end.
    for (ssize_t done = 0; done < n && !err;) {
      const ssize_t w = ::write(out, buf + done, size_t(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0)
        err = w < 0 ? errno : EIO;
      else
        done += w;
    }
    if (err) break;
  }
  ::close(in);
  // Some file systems report a failed write only on `close`, so its result counts too, but an
  // earlier error is not overwritten.
  if (::close(out) != 0 && !err) err = errno;
  if (err) {
    ::unlink(tmp.c_str());
    return fail(err);
  }
  if (failIfExists) {
    // A target that appeared meanwhile is not replaced.
    if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0) return ok();
    err = errno;
    // EINVAL and ENOSYS mean that this rename is not supported here, and the replacement below is
    // used instead.
    if (err != EINVAL && err != ENOSYS) {
      ::unlink(tmp.c_str());
      return fail(err);
    }
  }
  if (!afx::ReplaceWithFile(tmp, dst)) return fail(errno);
  return ok();
}

DWORD GetTempPath(DWORD bufferLength, LPTSTR buffer) {
  // The user's own folder, as the system's per-user temporary folder.
  const std::string dir = afx::PrivateTempFolder();
  if (dir.empty()) return (fail(EACCES), 0u);
  // Set before the copy, so a buffer that is too small leaves ERROR_SUCCESS; the caller learns of
  // it from the returned size.
  ok();
  return copyOut(AfxWindowsPath(dir).str(), bufferLength, buffer);
}

UINT GetTempFileName(LPCTSTR folder, LPCTSTR prefix, UINT unique, LPTSTR tempFileName) {
  if (!folder || !tempFileName) return (fail(EINVAL), 0u);
  std::wstring pre = prefix ? std::wstring(prefix).substr(0, 3) : std::wstring();
  static std::mt19937 rng{std::random_device{}()};
  for (int attempt = 0; attempt < 65535; ++attempt) {
    // A given number is cut to its low 16 bits, and a random one lies between 1 and 65535. Prefix
    // `afxdoc` with 0x1234A gives `afx234A.tmp`.
    UINT n = unique ? (unique & 0xFFFF) : UINT(rng() % 0xFFFF) + 1;
    CString name;
    name.Format(L"%s%X.tmp", pre.c_str(), n);
    CString full = afx::PathJoin(CString(folder), name);
    // With a number from the caller just the name is built: no file is created and none is looked
    // for.
    if (unique) {
      std::wcsncpy(tempFileName, full.GetString(), MAX_PATH - 1);
      tempFileName[MAX_PATH - 1] = 0;
      ok();
      return n;
    }
    // `O_EXCL` makes the call fail if the name is taken, so the file is new and reserved for the
    // caller. A taken name leads to another number, while other errors end the search at once.
    int fd = ::open(AfxNativePath(full).c_str(), O_CREAT | O_EXCL | O_WRONLY, 0666);
    if (fd >= 0) {
      ::close(fd);
      // `wcsncpy` fills the rest with zeros, so the caller's buffer must hold MAX_PATH characters
      // however short the name is.
      std::wcsncpy(tempFileName, full.GetString(), MAX_PATH - 1);
      tempFileName[MAX_PATH - 1] = 0;
      ok();
      return n;
    }
    if (errno != EEXIST) return (fail(errno), 0u);
  }
  return (fail(EEXIST), 0u);
}

DWORD GetCurrentDirectory(DWORD bufferLength, LPTSTR buffer) {
  std::error_code ec;
  auto cwd = std::filesystem::current_path(ec);
  if (ec) return (fail(ec.value()), 0u);
  ok();
  return copyOut(AfxWindowsPath(cwd.string()).str(), bufferLength, buffer);
}

BOOL SetCurrentDirectory(LPCTSTR path) {
  if (!path || ::chdir(AfxNativePath(path).c_str()) != 0) return fail(path ? errno : EINVAL);
  return ok();
}

DWORD GetEnvironmentVariable(LPCTSTR name, LPTSTR buffer, DWORD size) {
  if (!name) return 0;
  const char* v = std::getenv(afx::EncodeUtf8(name).c_str());
  if (!v) {
    SetLastError(203);  // ERROR_ENVVAR_NOT_FOUND
    return 0;
  }
  // A variable that is set but empty also returns 0, but leaves the last error as it was.
  return copyOut(afx::NarrowToWide(v), size, buffer);
}

LPTSTR PathFindFileName(LPCTSTR path) {
  if (!path) return nullptr;
  const wchar_t* name = path;
  // A separator at the very end does not start a name: `a\b\` gives `b\`.
  for (const wchar_t* p = path; *p; ++p)
    if (isSep(*p) && p[1]) name = p + 1;
  return const_cast<LPTSTR>(name);
}

LPTSTR PathFindExtension(LPCTSTR path) {
  if (!path) return nullptr;
  const wchar_t* dot = nullptr;
  const wchar_t* p = path;
  for (; *p; ++p) {
    // A dot counts only in the last part and after the last space: `a.b\c` has no extension,
    // `x.tar.gz` has `.gz`.
    if (isSep(*p) || *p == L' ')
      dot = nullptr;
    else if (*p == L'.')
      dot = p;
  }
  // Without an extension the result is the terminator, not null, so PathRemoveExtension and
  // PathRenameExtension can write there directly.
  return const_cast<LPTSTR>(dot ? dot : p);
}

BOOL PathRemoveFileSpec(LPTSTR path) {
  if (!path) return FALSE;
  wchar_t* last = nullptr;
  for (wchar_t* p = path; *p; ++p)
    if (isSep(*p)) last = p;
  // A bare name is removed whole; the result says whether there was anything to remove.
  if (!last) {
    bool changed = *path != 0;
    *path = 0;
    return changed;
  }
  // `\a` becomes `\`, and `\` alone stays and returns FALSE.
  if (last == path) {  // keep the root
    if (last[1] == 0) return FALSE;
    last[1] = 0;
    return TRUE;
  }
  *last = 0;
  return TRUE;
}

void PathRemoveExtension(LPTSTR path) {
  if (!path) return;
  *PathFindExtension(path) = 0;
}

BOOL PathRenameExtension(LPTSTR path, LPCTSTR extension) {
  if (!path || !extension) return FALSE;
  wchar_t* ext = PathFindExtension(path);
  // Counts the kept part, the new extension and the terminator. The extension must bring its own
  // dot, as none is added.
  if (size_t(ext - path) + std::wcslen(extension) + 1 > MAX_PATH) return FALSE;
  std::wcscpy(ext, extension);
  return TRUE;
}

LPTSTR PathAddBackslash(LPTSTR path) {
  if (!path) return nullptr;
  size_t n = std::wcslen(path);
  if (n > 0 && isSep(path[n - 1])) return path + n;
  // Room is needed for the added separator and the terminator. The returned pointer is the new end
  // of the text, ready for appending.
  if (n + 2 > MAX_PATH) return nullptr;
  path[n] = L'\\';
  path[n + 1] = 0;
  return path + n + 1;
}

LPTSTR PathRemoveBackslash(LPTSTR path) {
  if (!path) return nullptr;
  size_t n = std::wcslen(path);
  // `n > 1` keeps a lone root separator. `n` shrinks with the text, so the result points at the
  // terminator either way.
  if (n > 1 && isSep(path[n - 1])) path[--n] = 0;
  return path + n;
}

BOOL PathAppend(LPTSTR path, LPCTSTR more) {
  if (!path || !more) return FALSE;
  CString joined = afx::PathJoin(CString(path), CString(more));
  // Checked on the joined copy, so a result that is too long leaves `path` unchanged.
  if (joined.GetLength() + 1 > MAX_PATH) return FALSE;
  std::wcscpy(path, joined.GetString());
  return TRUE;
}

LPTSTR PathCombine(LPTSTR dest, LPCTSTR dir, LPCTSTR file) {
  if (!dest) return nullptr;
  // A file that starts with a separator or has a colon as its second character replaces `dir`
  // instead of being joined to it.
  CString joined = (file && (isSep(file[0]) || (file[0] && file[1] == L':')))
                       ? CString(file)
                       : afx::PathJoin(CString(dir ? dir : L""), CString(file ? file : L""));
  if (joined.GetLength() + 1 > MAX_PATH) {
    dest[0] = 0;
    return nullptr;
  }
  std::wcscpy(dest, joined.GetString());
  return dest;
}

BOOL PathIsRelative(LPCTSTR path) {
  if (!path || !*path) return TRUE;
  if (isSep(path[0])) return FALSE;
  // `C:x` also counts as not relative, although no separator follows the colon.
  if (path[1] == L':') return FALSE;
  return TRUE;
}

namespace {

// `size` is both input and output and includes the terminator in both outcomes: for `anna` it ends
// up as 5, whether the copy succeeded or the buffer was too small.
BOOL copyName(const std::wstring& name, LPTSTR buffer, LPDWORD size) {
  if (!size) return fail(EINVAL);
  if (!buffer || *size < name.size() + 1) {
    *size = DWORD(name.size() + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::wmemcpy(buffer, name.c_str(), name.size() + 1);
  *size = DWORD(name.size() + 1);
  return ok();
}

}  // namespace

BOOL GetUserName(LPTSTR buffer, LPDWORD size) {
  std::string name;
  struct passwd pw;
  struct passwd* found = nullptr;
  char buf[4096];
  // `pw_name` points into `buf`, so it is copied into the string. The lookup goes by the effective
  // user, with USER as fallback for an id without an account entry.
  if (::getpwuid_r(::geteuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_name) name = found->pw_name;
  if (name.empty()) {
    const char* env = std::getenv("USER");
    name = env ? env : "";
  }
  if (name.empty()) return fail(ENOENT);
  return copyName(afx::NarrowToWide(name), buffer, size);
}

BOOL GetComputerName(LPTSTR buffer, LPDWORD size) {
  char host[256] = {};
  // The last byte is not offered to the call, so the zeroed array stays terminated even if the
  // name is cut.
  if (::gethostname(host, sizeof host - 1) != 0) return fail(errno);
  std::wstring name = afx::NarrowToWide(host);
  size_t dot = name.find(L'.');
  // Only the part before the first dot is used: `pc7.lan` becomes `PC7`.
  if (dot != std::wstring::npos) name.resize(dot);
  for (auto& c : name) c = afx::ToUpper(c);
  return copyName(name, buffer, size);
}

namespace afx {

const wchar_t* SystemErrorText(DWORD error) {
  switch (error) {
    case ERROR_SUCCESS: return L"The operation completed successfully.";
    case ERROR_INVALID_FUNCTION: return L"Incorrect function.";
    case ERROR_FILE_NOT_FOUND: return L"The system cannot find the file specified.";
    case ERROR_PATH_NOT_FOUND: return L"The system cannot find the path specified.";
    case ERROR_TOO_MANY_OPEN_FILES: return L"The system cannot open the file.";
    case ERROR_ACCESS_DENIED: return L"Access is denied.";
    case ERROR_INVALID_HANDLE: return L"The handle is invalid.";
    case ERROR_NOT_ENOUGH_MEMORY: return L"Not enough memory resources are available to process this command.";
    case ERROR_BAD_FORMAT: return L"An attempt was made to load a program with an incorrect format.";
    case ERROR_INVALID_DATA: return L"The data is invalid.";
    case ERROR_NO_MORE_FILES: return L"There are no more files.";
    case ERROR_WRITE_FAULT: return L"The system cannot write to the specified device.";
    case ERROR_READ_FAULT: return L"The system cannot read from the specified device.";
    case ERROR_SHARING_VIOLATION:
      return L"The process cannot access the file because it is being used by another process.";
    case ERROR_HANDLE_EOF: return L"Reached the end of the file.";
    case ERROR_FILE_EXISTS: return L"The file exists.";
    case ERROR_INVALID_PARAMETER: return L"The parameter is incorrect.";
    case ERROR_DISK_FULL: return L"There is not enough space on the disk.";
    case ERROR_INSUFFICIENT_BUFFER: return L"The data area passed to a system call is too small.";
    case ERROR_INVALID_NAME: return L"The filename, directory name, or volume label syntax is incorrect.";
    case ERROR_MOD_NOT_FOUND: return L"The specified module could not be found.";
    case ERROR_PROC_NOT_FOUND: return L"The specified procedure could not be found.";
    case ERROR_DIR_NOT_EMPTY: return L"The directory is not empty.";
    case ERROR_ALREADY_EXISTS: return L"Cannot create a file when that file already exists.";
    case ERROR_FILENAME_EXCED_RANGE: return L"The filename or extension is too long.";
    case ERROR_MORE_DATA: return L"More data is available.";
    case ERROR_NO_MORE_ITEMS: return L"No more data is available.";
    case ERROR_DLL_INIT_FAILED: return L"A dynamic link library (DLL) initialization routine failed.";
    case ERROR_BADDB: return L"The configuration registry database is corrupt.";
    case ERROR_BADKEY: return L"The configuration registry key is invalid.";
    case ERROR_CANTREAD: return L"The configuration registry key could not be read.";
    case ERROR_CANTWRITE: return L"The configuration registry key could not be written.";
    case ERROR_KEY_DELETED: return L"Illegal operation attempted on a registry key that has been marked for deletion.";
    case ERROR_NOT_FOUND: return L"Element not found.";
    case ERROR_TIMEOUT: return L"This operation returned because the timeout period expired.";
    // Unknown codes give an empty text rather than null, which FormatMessage relies on when it
    // reads the first character.
    default: return L"";
  }
}

}  // namespace afx

DWORD FormatMessage(DWORD flags, LPCVOID, DWORD messageId, DWORD, LPTSTR buffer, DWORD size, void*) {
  // Without the system flag there is no text, so the call fails; the source, language and argument
  // parameters are ignored.
  const wchar_t* text = (flags & FORMAT_MESSAGE_FROM_SYSTEM) ? afx::SystemErrorText(messageId) : L"";
  if (!*text) {
    SetLastError(317);  // ERROR_MR_MID_NOT_FOUND
    return 0;
  }
  // The system's texts end with a line break.
  std::wstring full = std::wstring(text) + L"\r\n";
  if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    // With this flag `buffer` is really the address of a pointer that receives the allocated text,
    // and `size` is not used. The caller owns the memory and releases it with LocalFree.
    auto** out = reinterpret_cast<LPTSTR*>(buffer);
    if (!out) return (fail(EINVAL), 0u);
    auto* mem = static_cast<wchar_t*>(std::malloc((full.size() + 1) * sizeof(wchar_t)));
    if (!mem) return (fail(ENOMEM), 0u);
    std::wmemcpy(mem, full.c_str(), full.size() + 1);
    *out = mem;
    return DWORD(full.size());
  }
  // The count returned leaves out the terminator: `Access is denied.` has 17 characters, 19 with
  // the line break, and needs a buffer of 20.
  if (!buffer || size < full.size() + 1) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::wmemcpy(buffer, full.c_str(), full.size() + 1);
  return DWORD(full.size());
}

HLOCAL LocalFree(HLOCAL memory) {
  // Matches the `malloc` in FormatMessage, so those two must change together; null is accepted.
  std::free(memory);
  return nullptr;
}
