// CFileException, CFile written under a temporary name until closed, and
// CStdioFile reading and writing text in its encoding.
#include "afx/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <exception>

#include "afx/encoding.h"
#include "afx/safefile.h"

// Gives files error reporting through exceptions and replaces a rewritten file only when it is
// complete. A file opened for a full rewrite goes to a temporary name beside its target; Close
// syncs it and renames it into place, while Abort or a failed write removes it. Other files are
// used in place. CStdioFile lays decoded lines and encoded writing over CFile, and has to
// translate between its text position and the byte position underneath. CFileFind takes a sorted
// snapshot of a folder and steps through it.
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CStdioFile, CFile)
IMPLEMENT_DYNAMIC(CFileFind, CObject)

const HANDLE CFile::hFileNull = nullptr;

namespace {

// errno of the last failed write on this thread: what Close of that file reports.
thread_local int t_writeError = 0;

// A null error is allowed, since callers of Open may not want the reason. The system's own wording
// goes to m_strDetail, which GetMessageText appends in brackets.
void fillError(CFileException* error, int err, LPCTSTR fileName) {
  if (!error) return;
  error->m_lOsError = LONG(afx::ErrorFromErrno(err));
  error->m_cause = CFileException::OsErrorToException(error->m_lOsError);
  error->m_strFileName = fileName;
  error->m_strDetail = CString(std::strerror(err));
}

CString withoutExtension(const CString& name) {
  int dot = name.ReverseFind(L'.');
  // A dot at index 0 starts a name rather than an extension: ".profile" stays whole, while
  // "a.tar.gz" becomes "a.tar".
  return dot > 0 ? name.Left(dot) : name;
}

}  // namespace

// ---------------------------------------------------------------------------
// CFileException

int CFileException::OsErrorToException(LONG osError) {
  // Many system codes fold into one cause, and an unlisted code becomes genericException. The
  // exact code is still kept in m_lOsError.
  switch (osError) {
    case ERROR_SUCCESS: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: return accessDenied;
    case ERROR_INVALID_HANDLE:
    case ERROR_INVALID_DATA:
    case ERROR_BAD_FORMAT: return invalidFile;
    case ERROR_DIR_NOT_EMPTY: return removeCurrentDir;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT: return hardIO;
    default: return genericException;
  }
}

CString CFileException::GetMessageText() const {
  static const wchar_t* const texts[] = {
      L"No error occurred.",
      L"An unspecified error occurred while accessing %s.",
      L"%s was not found.",
      L"%s contains an invalid path.",
      L"%s could not be opened because there are too many open files.",
      L"Access to %s was denied.",
      L"An unsupported operation was attempted or the content of %s is invalid.",
      L"%s could not be removed because it is the current directory.",
      L"%s could not be created because the directory is full.",
      L"Seek failed on %s.",
      L"A hardware I/O error was reported while accessing %s.",
      L"A sharing violation occurred while accessing %s.",
      L"A locking violation occurred while accessing %s.",
      L"Disk full while accessing %s.",
      L"An attempt was made to access %s past its end.",
  };
  // The cause is used directly as the index, so the texts must stay in the order of the cause
  // values. A cause outside the range gets the generic text.
  int idx = (m_cause >= 0 && m_cause <= endOfFile) ? m_cause : genericException;
  CString name = m_strFileName.IsEmpty() ? CString(L"an unnamed file") : m_strFileName;
  CString text;
  text.Format(texts[idx], name);
  if (!m_strDetail.IsEmpty()) text += L" (" + m_strDetail + L")";
  return text;
}

void CFileException::ThrowOsError(LONG osError, LPCTSTR fileName) {
  throw new CFileException(OsErrorToException(osError), osError, fileName);
}

void AfxThrowFileException(int cause, LONG osError, LPCTSTR fileName) {
  throw new CFileException(cause, osError, fileName);
}

// ---------------------------------------------------------------------------
// CFile

CFile::CFile() = default;

CFile::CFile(LPCTSTR fileName, UINT openFlags) {
  CFileException error;
  if (!Open(fileName, openFlags, &error)) {
    // The local error dies with this constructor, so a heap copy is thrown. The detail is not a
    // constructor argument and is copied on its own.
    auto* e = new CFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
    e->m_strDetail = error.m_strDetail;
    throw e;
  }
}

CFile::~CFile() {
  if (m_fd < 0) return;
  // A file left open is committed unless a write failed or an exception raised since Open is
  // unwinding the stack, which means the content may be incomplete. Comparing with the count taken
  // at Open, not with zero, lets a file opened during another unwinding still be committed.
  if (m_writeFailed || std::uncaught_exceptions() > m_uncaughtAtOpen) {
    Abort();
    return;
  }
  try {
    Close();
  } catch (CException* e) {
    e->Delete();
  }
}

BOOL CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error) {
  // Opening again without Close drops the earlier file: a pending rewrite is discarded, not
  // committed.
  if (m_fd >= 0) Abort();
  if (!fileName || !*fileName) {
    fillError(error, ENOENT, fileName);
    return FALSE;
  }
  m_strFileName = fileName;
  m_target = AfxNativePath(fileName);
  m_openFlags = openFlags;
  m_writeFailed = false;
  m_tempPath.clear();
  const UINT access = openFlags & 0x3;
  const bool writing = access == modeWrite || access == modeReadWrite;
  int fd;
  // Only a full rewrite goes through a temporary file. With modeNoTruncate, or without modeCreate,
  // the existing content is needed and the file is opened in place, leaving m_tempPath empty;
  // Close and discard tell the two cases apart by that.
  if (writing && (openFlags & modeCreate) && !(openFlags & modeNoTruncate)) {
    fd = afx::CreateFileBeside(m_target, m_tempPath);
  } else {
    int flags = O_CLOEXEC | (access == modeWrite ? O_WRONLY : access == modeReadWrite ? O_RDWR : O_RDONLY);
    if (writing && (openFlags & modeCreate)) flags |= O_CREAT;
    fd = ::open(m_target.c_str(), flags, 0666);
    struct stat st;
    // Opening a folder read-only succeeds on POSIX, and only later reads would fail, so it is
    // refused here.
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      ::close(fd);
      fd = -1;
      // Set after close, which may change errno itself.
      errno = EISDIR;
    }
  }
  if (fd < 0) {
    if (writing) afx::ReportWriteFailure(m_target, errno);
    fillError(error, errno, fileName);
    m_tempPath.clear();
    return FALSE;
  }
  m_fd = fd;
  // Descriptor 0 is valid but would look like hFileNull, so the handle is the descriptor plus one.
  m_hFile = reinterpret_cast<HANDLE>(intptr_t(fd) + 1);
  m_uncaughtAtOpen = std::uncaught_exceptions();
  return TRUE;
}

void CFile::checkOpen() const {
  if (m_fd < 0) AfxThrowFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFileName);
}

void CFile::throwErrno(int err) const {
  auto* e = new CFileException;
  fillError(e, err, m_strFileName);
  throw e;
}

// Repeats short reads until count bytes have arrived, so a result below count means the end of the
// file. An interrupted call is simply tried again.
UINT CFile::Read(void* buffer, UINT count) {
  checkOpen();
  if (count == 0) return 0;
  if (!buffer) AfxThrowInvalidArgException();
  auto* p = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::read(m_fd, p + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throwErrno(errno);
    }
    if (n == 0) break;
    done += size_t(n);
  }
  return UINT(done);
}

void CFile::Write(const void* buffer, UINT count) {
  checkOpen();
  if (count == 0) return;
  if (!buffer) AfxThrowInvalidArgException();
  const auto* p = static_cast<const char*>(buffer);
  // write may take fewer bytes than asked; the loop goes on from where it stopped.
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::write(m_fd, p + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Marks the content as incomplete, so that a pending rewrite is discarded by Close and by
      // the destructor. errno is saved first, before the report can change it.
      m_writeFailed = true;
      t_writeError = errno;
      afx::ReportWriteFailure(m_target, t_writeError);
      throwErrno(t_writeError);
    }
    done += size_t(n);
  }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
  checkOpen();
  // Any origin other than current and end is treated as the beginning. The result is the new
  // position counted from the start.
  int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
  off_t r = ::lseek(m_fd, off_t(offset), whence);
  if (r < 0) {
    auto* e = new CFileException(CFileException::badSeek, LONG(afx::ErrorFromErrno(errno)), m_strFileName);
    throw e;
  }
  return ULONGLONG(r);
}

ULONGLONG CFile::GetLength() const {
  checkOpen();
  struct stat st;
  // Asks the descriptor and not the name, so during a rewrite this is the length written so far,
  // not that of the file still under the target name.
  if (::fstat(m_fd, &st) != 0) throwErrno(errno);
  return ULONGLONG(st.st_size);
}

void CFile::SetLength(ULONGLONG newLength) {
  checkOpen();
  // The file position stays where it was, even if it now lies past the end.
  if (::ftruncate(m_fd, off_t(newLength)) != 0) throwErrno(errno);
}

ULONGLONG CFile::GetPosition() const {
  checkOpen();
  off_t r = ::lseek(m_fd, 0, SEEK_CUR);
  if (r < 0) throwErrno(errno);
  return ULONGLONG(r);
}

void CFile::Flush() {
  if (m_fd < 0) return;
  // EINVAL comes from descriptors that cannot be synced, such as pipes, and is no loss of data.
  // For a rewrite this syncs the temporary file only; the target changes at Close.
  if (::fsync(m_fd) != 0 && errno != EINVAL) {
    afx::ReportWriteFailure(m_target, errno);
    throwErrno(errno);
  }
}

bool CFile::commit(int* err) {
  *err = 0;
  // The data is synced before the rename, so that the target name does not come to stand for
  // content still unwritten after a crash. The first error is the one kept; any error removes the
  // temporary file and leaves the target as it was.
  if (::fdatasync(m_fd) != 0 && errno != EINVAL) *err = errno;
  if (::close(m_fd) != 0 && !*err) *err = errno;
  // Cleared even when close failed: the descriptor must not be closed twice, as its number may
  // already belong to another file.
  m_fd = -1;
  if (!*err && ::rename(m_tempPath.c_str(), m_target.c_str()) != 0) *err = errno;
  if (*err) ::unlink(m_tempPath.c_str());
  m_tempPath.clear();
  return *err == 0;
}

// Removes the temporary file if there is one. A file opened in place is merely closed, and what
// was already written to it stays.
void CFile::discard() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  if (!m_tempPath.empty()) ::unlink(m_tempPath.c_str());
  m_tempPath.clear();
}

// Closing a closed file does nothing. Whether it returns or throws, the object is closed
// afterwards, so a later Close or the destructor finds no work left.
void CFile::Close() {
  if (m_fd < 0) return;
  m_hFile = hFileNull;
  if (!m_tempPath.empty()) {
    if (m_writeFailed) {
      // The reason of the failed write, not a generic fault.
      const int err = t_writeError ? t_writeError : EIO;
      discard();
      throwErrno(err);
    }
    int err = 0;
    if (!commit(&err)) {
      afx::ReportWriteFailure(m_target, err);
      throwErrno(err);
    }
    return;
  }
  // A file opened in place has nothing to rename; only the result of close itself can still report
  // a late write error.
  const UINT access = m_openFlags & 0x3;
  int r = ::close(m_fd);
  m_fd = -1;
  if (r != 0) {
    if (access == modeWrite || access == modeReadWrite) afx::ReportWriteFailure(m_target, errno);
    throwErrno(errno);
  }
}

void CFile::Abort() {
  m_hFile = hFileNull;
  discard();
}

CString CFile::GetFileName() const { return afx::PathFileName(m_strFileName); }

CString CFile::GetFileTitle() const { return withoutExtension(GetFileName()); }

BOOL CFile::GetStatus(CFileStatus& status) const {
  if (m_fd < 0) return FALSE;
  // Looks up the name, not the descriptor. During a rewrite it describes the file at the target
  // path, without the pending content.
  return GetStatus(m_strFileName, status);
}

BOOL CFile::GetStatus(LPCTSTR fileName, CFileStatus& status) {
  if (!fileName || !*fileName) return FALSE;
  std::string native = AfxNativePath(fileName);
  struct stat st;
  if (::stat(native.c_str(), &st) != 0) {
    SetLastError(afx::ErrorFromErrno(errno));
    return FALSE;
  }
  status.m_ctime = CTime(st.st_ctime);
  status.m_mtime = CTime(st.st_mtime);
  status.m_atime = CTime(st.st_atime);
  status.m_size = ULONGLONG(st.st_size);
  DWORD attr = GetFileAttributes(fileName);
  // Only the low eight attribute bits fit the field; if the attributes cannot be read, it is 0.
  status.m_attribute = BYTE(attr == INVALID_FILE_ATTRIBUTES ? 0 : (attr & 0xFF));
  // realpath returns memory from malloc, freed below once the text has been copied. When it fails,
  // the unresolved path is used.
  char* real = ::realpath(native.c_str(), nullptr);
  CString full = AfxWindowsPath(real ? real : native.c_str());
  std::free(real);
  std::wcsncpy(status.m_szFullName, full.GetString(), MAX_PATH - 1);
  // wcsncpy writes no terminator when the name fills the space, so the last place is always set to
  // zero.
  status.m_szFullName[MAX_PATH - 1] = 0;
  return TRUE;
}

void CFile::Rename(LPCTSTR oldName, LPCTSTR newName) {
  if (!MoveFile(oldName, newName)) CFileException::ThrowOsError(LONG(GetLastError()), oldName);
}

void CFile::Remove(LPCTSTR fileName) {
  if (!DeleteFile(fileName)) CFileException::ThrowOsError(LONG(GetLastError()), fileName);
}

// ---------------------------------------------------------------------------
// CStdioFile

CStdioFile::CStdioFile(LPCTSTR fileName, UINT openFlags) {
  // Opens here, not through the CFile constructor, which would run CFile::Open and skip the text
  // and encoding setup.
  CFileException error;
  if (!Open(fileName, openFlags, &error)) {
    auto* e = new CFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
    e->m_strDetail = error.m_strDetail;
    throw e;
  }
}

BOOL CStdioFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error) {
  m_reading = false;
  m_content.clear();
  m_readPos = 0;
  m_text = !(openFlags & typeBinary);
  // typeUnicode wins over typeUtf8, and with neither the file starts as Ansi. A mark found in the
  // file can still change this, below when appending or in loadForReading.
  m_enc = (openFlags & typeUnicode) ? Enc::Utf16 : (openFlags & typeUtf8) ? Enc::Utf8 : Enc::Ansi;
  if (!CFile::Open(fileName, openFlags, error)) return FALSE;
  const UINT access = openFlags & 0x3;
  if (access == modeRead) return TRUE;
  try {
    ULONGLONG length = GetLength();
    if (length == 0) {
      // Only a new UTF-16 file gets a byte order mark; a UTF-8 file starts directly with its text.
      if (m_enc == Enc::Utf16) Write("\xFF\xFE", 2);
    } else if (!(openFlags & (typeUnicode | typeUtf8))) {
      // Appending: keep the encoding the file has.
      unsigned char head[3] = {0, 0, 0};
      ssize_t n = 0;
      // Read through a separate descriptor, because m_fd may be write-only. A file with content
      // was opened in place, so m_target names the same file.
      int rfd = ::open(m_target.c_str(), O_RDONLY | O_CLOEXEC);
      if (rfd >= 0) {
        n = ::pread(rfd, head, 3, 0);
        ::close(rfd);
      }
      if (n >= 2 && head[0] == 0xFF && head[1] == 0xFE)
        m_enc = Enc::Utf16;
      else if (n == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF)
        m_enc = Enc::Utf8;
    }
  } catch (CFileException* e) {
    if (error) {
      error->m_cause = e->m_cause;
      error->m_lOsError = e->m_lOsError;
      error->m_strFileName = e->m_strFileName;
    }
    e->Delete();
    // Also removes the temporary file, so a failed Open leaves nothing behind.
    Abort();
    return FALSE;
  }
  return TRUE;
}

bool CStdioFile::loadForReading(CFileException* error) {
  // A byte order mark counts only at the start of the file. If reading begins further in, the same
  // bytes are ordinary data.
  ULONGLONG start = GetPosition();
  std::string bytes;
  char buf[65536];
  for (;;) {
    UINT n = CFile::Read(buf, sizeof buf);
    if (n == 0) break;
    bytes.append(buf, n);
  }
  std::string why;
  std::wstring text;
  std::string_view data(bytes);
  bool ok = true;
  // The choice goes by certainty: a mark overrides the flags, then an encoding named by the flags
  // is decoded strictly, and without either UTF-8 is tried before Windows-1252, which accepts
  // everything.
  if (start == 0 && data.size() >= 2 && uint8_t(data[0]) == 0xFF && uint8_t(data[1]) == 0xFE) {
    m_enc = Enc::Utf16;
    ok = afx::DecodeUtf16LE(data.substr(2), text, &why);
  } else if (start == 0 && data.size() >= 3 && data.substr(0, 3) == "\xEF\xBB\xBF") {
    m_enc = Enc::Utf8;
    ok = afx::DecodeUtf8(data.substr(3), text, &why);
  } else if (m_enc == Enc::Utf16) {
    ok = afx::DecodeUtf16LE(data, text, &why);
  } else if (m_enc == Enc::Utf8) {
    ok = afx::DecodeUtf8(data, text, &why);
  } else if (afx::DecodeUtf8(data, text)) {
    // m_enc stays Ansi for writing, while m_readEnc records what was really decoded. GetPosition
    // needs the latter to turn characters back into bytes.
    m_readEnc = Enc::Utf8;
  } else {
    text = afx::DecodeCp1252(data);
    m_readEnc = Enc::Ansi;
  }
  if (m_enc != Enc::Ansi) m_readEnc = m_enc;
  if (!ok) {
    if (error) {
      error->m_cause = CFileException::invalidFile;
      error->m_lOsError = ERROR_INVALID_DATA;
      error->m_strFileName = m_strFileName;
      error->m_strDetail = CString(why.c_str());
    }
    return false;
  }
  m_content = std::move(text);
  m_readPos = 0;
  m_reading = true;
  return true;
}

// The first call decodes the rest of the file at once; later calls only move m_readPos. For
// "ab\r\ncd" the calls give "ab", then "cd", then FALSE. An empty line returns TRUE with an empty
// text, so only the result tells it from the end.
BOOL CStdioFile::ReadString(CString& line) {
  checkOpen();
  if (!m_reading) {
    CFileException error;
    if (!loadForReading(&error)) {
      auto* e = new CFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
      e->m_strDetail = error.m_strDetail;
      throw e;
    }
  }
  if (m_readPos >= m_content.size()) {
    line.Empty();
    return FALSE;
  }
  size_t nl = m_content.find(L'\n', m_readPos);
  size_t end = nl == std::wstring::npos ? m_content.size() : nl;
  size_t stop = end;
  // The carriage return is dropped only in text mode and only directly before a newline; a last
  // line without a newline keeps it.
  if (m_text && stop > m_readPos && m_content[stop - 1] == L'\r' && nl != std::wstring::npos) --stop;
  line = CString(std::wstring_view(m_content).substr(m_readPos, stop - m_readPos));
  m_readPos = nl == std::wstring::npos ? m_content.size() : nl + 1;
  return TRUE;
}

LPTSTR CStdioFile::ReadString(LPTSTR buffer, UINT maxChars) {
  if (!buffer || maxChars == 0) AfxThrowInvalidArgException();
  CString line;
  size_t before = m_readPos;
  if (!ReadString(line)) {
    buffer[0] = 0;
    return nullptr;
  }
  // Unlike the CString form, this one keeps the newline, which lets the caller tell a complete
  // line from a cut one.
  bool hadNewline = m_readPos > 0 && m_content[m_readPos - 1] == L'\n';
  if (hadNewline) line += L'\n';
  if (size_t(line.GetLength()) > maxChars - 1) {
    // Only part of the line fits: the rest stays for the next call.
    line = line.Left(int(maxChars - 1));
    // Steps back to just after the part handed out. With maxChars 4 and the line "abcdef", "abc"
    // is returned and the next call starts at "d".
    m_readPos = before + size_t(line.GetLength());
  }
  std::wmemcpy(buffer, line.GetString(), size_t(line.GetLength()));
  buffer[line.GetLength()] = 0;
  return buffer;
}

void CStdioFile::WriteString(LPCTSTR text) {
  if (!text) AfxThrowInvalidArgException();
  checkOpen();
  std::wstring t(text);
  if (m_text) {
    std::wstring crlf;
    crlf.reserve(t.size() + 8);
    for (wchar_t c : t) {
      // Every newline gets a carriage return, even one that already has it: "a\nb" becomes
      // "a\r\nb", but "a\r\n" becomes "a\r\r\n". Callers pass bare newlines.
      if (c == L'\n') crlf += L'\r';
      crlf += c;
    }
    t.swap(crlf);
  }
  std::string bytes = m_enc == Enc::Utf16  ? afx::EncodeUtf16LE(t)
                      : m_enc == Enc::Utf8 ? afx::EncodeUtf8(t)
                                           : afx::EncodeCp1252(t);
  if (bytes.size() > UINT_MAX) AfxThrowInvalidArgException();
  Write(bytes.data(), UINT(bytes.size()));
}

UINT CStdioFile::Read(void* buffer, UINT count) {
  if (m_reading) {
    // Bytes after what ReadString consumed.
    Seek(LONGLONG(GetPosition()), begin);
  }
  return CFile::Read(buffer, count);
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from) {
  if (m_reading) {
    ULONGLONG here = GetPosition();
    m_reading = false;
    m_content.clear();
    m_readPos = 0;
    // Relative to the caller's text position, not to the descriptor, which stands at the end.
    // After 4 consumed bytes, a move by 2 becomes an absolute seek to 6. The position has to be
    // taken before the text is cleared.
    if (from == current) {
      offset += LONGLONG(here);
      from = begin;
    }
  }
  return CFile::Seek(offset, from);
}

ULONGLONG CStdioFile::GetPosition() const {
  if (!m_reading) return CFile::GetPosition();
  // Bytes of the text consumed so far, counted from the end of the file.
  std::wstring_view rest = std::wstring_view(m_content).substr(m_readPos);
  size_t restBytes = m_readEnc == Enc::Utf16  ? afx::EncodeUtf16LE(rest).size()
                     : m_readEnc == Enc::Utf8 ? afx::EncodeUtf8(rest).size()
                                              : afx::EncodeCp1252(rest).size();
  // Counting back from the end leaves the byte order mark out of the sum. A UTF-16 file of 10
  // bytes holds a mark and four characters; after one is read, the other three take 6 bytes and
  // the position is 4.
  ULONGLONG length = GetLength();
  return length >= restBytes ? length - restBytes : 0;
}

void CStdioFile::Close() {
  // The decoded text goes first, so a Close that throws leaves no lines to be read from a closed
  // file.
  m_reading = false;
  m_content.clear();
  CFile::Close();
}

void CStdioFile::Abort() {
  m_reading = false;
  m_content.clear();
  CFile::Abort();
}

// ---------------------------------------------------------------------------
// CFileFind

BOOL CFileFind::FindFile(LPCTSTR pattern, DWORD) {
  // Collects all matches now, so files created or deleted later do not change the walk. A null or
  // empty pattern stands for "*.*", and a pattern without a folder searches the current one.
  Close();
  CString pat(pattern && *pattern ? pattern : L"*.*");
  m_root = afx::PathFolder(pat);
  CString namePattern = afx::PathFileName(pat);
  std::string folder = m_root.IsEmpty() ? std::string(".") : AfxNativePath(m_root);
  DIR* d = ::opendir(folder.c_str());
  if (!d) {
    SetLastError(afx::ErrorFromErrno(errno));
    return FALSE;
  }
  while (dirent* e = ::readdir(d)) {
    CString name(afx::NarrowToWide(e->d_name));
    if (!afx::WildcardMatch(namePattern, name)) continue;
    std::string full = folder + "/" + e->d_name;
    struct stat st;
    // An entry that cannot be examined, such as a link to nothing, is left out without an error.
    if (::stat(full.c_str(), &st) != 0) continue;
    m_entries.push_back(
        {name, S_ISDIR(st.st_mode), ::access(full.c_str(), W_OK) != 0, ULONGLONG(st.st_size), __time64_t(st.st_mtime)});
  }
  ::closedir(d);
  // readdir gives no particular order, so the names are sorted without regard to case. The copies
  // are needed because MakeUpper changes its string.
  std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
    CString x(a.name), y(b.name);
    return x.MakeUpper().Compare(y.MakeUpper()) < 0;
  });
  if (m_entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  return TRUE;
}

// FindFile leaves the position before the first entry, so this must be called once before the
// getters. The result says whether more follow: with two entries the first call gives TRUE, the
// second FALSE, yet the second entry is current and still has to be handled.
BOOL CFileFind::FindNextFile() {
  if (m_next >= m_entries.size()) return FALSE;
  ++m_next;
  m_started = true;
  return m_next < m_entries.size();
}

void CFileFind::Close() {
  m_entries.clear();
  m_root.Empty();
  m_next = 0;
  m_started = false;
}

// Null before the first FindNextFile and after Close; the getters then return empty values. The
// pointer is valid until the entries are cleared by Close or a new FindFile.
const CFileFind::Entry* CFileFind::current() const {
  if (!m_started || m_next == 0 || m_next > m_entries.size()) return nullptr;
  return &m_entries[m_next - 1];
}

CString CFileFind::GetFileName() const {
  const Entry* e = current();
  return e ? e->name : CString();
}

CString CFileFind::GetFilePath() const {
  const Entry* e = current();
  return e ? m_root + e->name : CString();
}

CString CFileFind::GetFileTitle() const { return withoutExtension(GetFileName()); }

ULONGLONG CFileFind::GetLength() const {
  const Entry* e = current();
  return e ? e->size : 0;
}

BOOL CFileFind::GetLastWriteTime(CTime& time) const {
  const Entry* e = current();
  if (!e) return FALSE;
  time = CTime(e->mtime);
  return TRUE;
}

BOOL CFileFind::IsDirectory() const {
  const Entry* e = current();
  return e && e->dir;
}

BOOL CFileFind::IsDots() const {
  const Entry* e = current();
  return e && e->dir && (e->name == L"." || e->name == L"..");
}

BOOL CFileFind::IsReadOnly() const {
  const Entry* e = current();
  return e && e->readOnly;
}

BOOL CFileFind::IsHidden() const {
  const Entry* e = current();
  // A leading dot marks a hidden file on POSIX; the folder entries "." and ".." are excepted.
  return e && e->name.GetLength() > 0 && e->name[0] == L'.' && !IsDots();
}
