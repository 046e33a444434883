// CFile, CStdioFile, CFileException, CFileStatus and CFileFind.
//
// A file opened with modeCreate for writing (without modeNoTruncate) is
// written under a temporary name beside the target and takes the target's
// name only when it is closed successfully; a failed or abandoned write
// leaves the old file as it was.
#pragma once

#include <string>
#include <vector>

#include "afx/exception.h"
#include "afx/path.h"
#include "afx/string.h"
#include "afx/time.h"
#include "afx/winerror.h"

class AFX_EXT_CLASS CFileException : public CException {
  DECLARE_DYNAMIC(CFileException)
 public:
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };
  explicit CFileException(int cause = none, LONG osError = -1, LPCTSTR fileName = nullptr)
      : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}
  CString GetMessageText() const override;
  static int OsErrorToException(LONG osError);
  [[noreturn]] static void ThrowOsError(LONG osError, LPCTSTR fileName = nullptr);

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
  CString m_strDetail;  // further text, e.g. why a file's content was refused
};

[[noreturn]] AFX_EXT_CLASS void AfxThrowFileException(int cause, LONG osError = -1, LPCTSTR fileName = nullptr);

struct CFileStatus {
  CTime m_ctime;
  CTime m_mtime;
  CTime m_atime;
  ULONGLONG m_size = 0;
  BYTE m_attribute = 0;
  TCHAR m_szFullName[MAX_PATH] = {};
};

class AFX_EXT_CLASS CFile : public CObject {
  DECLARE_DYNAMIC(CFile)
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    typeUnicode = 0x0400,  // CStdioFile: UTF-16LE with byte-order mark
    typeUtf8 = 0x0800,     // CStdioFile: UTF-8
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
    osNoBuffer = 0x10000,
    osWriteThrough = 0x20000,
    osRandomAccess = 0x40000,
    osSequentialScan = 0x80000,
  };
  enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };
  static const HANDLE hFileNull;

  CFile();
  CFile(LPCTSTR fileName, UINT openFlags);  // throws CFileException*
  ~CFile() override;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  virtual BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr);
  virtual UINT Read(void* buffer, UINT count);
  virtual void Write(const void* buffer, UINT count);
  virtual ULONGLONG Seek(LONGLONG offset, UINT from);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG newLength);
  virtual ULONGLONG GetPosition() const;
  virtual void Flush();
  // Closes the file; a file written under a temporary name now replaces the
  // target. Throws CFileException* when that fails (the old file stays).
  virtual void Close();
  // Closes without reporting errors; a pending replacement is dropped.
  virtual void Abort();

  virtual CString GetFileName() const;
  virtual CString GetFileTitle() const;
  virtual CString GetFilePath() const { return m_strFileName; }
  BOOL GetStatus(CFileStatus& status) const;
  static BOOL GetStatus(LPCTSTR fileName, CFileStatus& status);
  static void Rename(LPCTSTR oldName, LPCTSTR newName);  // throws CFileException*
  static void Remove(LPCTSTR fileName);                  // throws CFileException*
  BOOL IsOpen() const { return m_fd >= 0; }

  HANDLE m_hFile = hFileNull;

 protected:
  void checkOpen() const;
  [[noreturn]] void throwErrno(int err) const;
  bool commit(int* err);
  void discard();

  int m_fd = -1;
  UINT m_openFlags = 0;
  CString m_strFileName;
  std::string m_target;    // native path of the file
  std::string m_tempPath;  // native path written while the file is open, or empty
  bool m_writeFailed = false;
  int m_uncaughtAtOpen = 0;
};

// Text file read and written line by line. Reading accepts UTF-16LE with
// byte-order mark, UTF-8 with byte-order mark, and otherwise UTF-8, falling
// back to Windows-1252 for text that is not UTF-8. Writing uses UTF-16LE with
// byte-order mark (typeUnicode), UTF-8 (typeUtf8) or Windows-1252. In text
// mode (the default) "\n" is written as "\r\n" and "\r\n" is read as "\n".
class AFX_EXT_CLASS CStdioFile : public CFile {
  DECLARE_DYNAMIC(CStdioFile)
 public:
  CStdioFile() = default;
  CStdioFile(LPCTSTR fileName, UINT openFlags);  // throws CFileException*

  BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr) override;
  // Next line without its line end; FALSE at the end of the file.
  virtual BOOL ReadString(CString& line);
  // Next line with its "\n", at most maxChars-1 characters; nullptr at the end.
  virtual LPTSTR ReadString(LPTSTR buffer, UINT maxChars);
  virtual void WriteString(LPCTSTR text);
  UINT Read(void* buffer, UINT count) override;
  ULONGLONG Seek(LONGLONG offset, UINT from) override;
  ULONGLONG GetPosition() const override;
  void Close() override;
  void Abort() override;

  FILE* m_pStream = nullptr;  // not used: the file is not a C stream

 private:
  enum class Enc { Ansi, Utf8, Utf16 };
  bool loadForReading(CFileException* error);
  Enc m_enc = Enc::Ansi;
  Enc m_readEnc = Enc::Ansi;  // how the text being read was decoded
  bool m_text = true;
  bool m_reading = false;
  std::wstring m_content;  // decoded text while reading
  size_t m_readPos = 0;
};

class AFX_EXT_CLASS CFileFind : public CObject {
  DECLARE_DYNAMIC(CFileFind)
 public:
  CFileFind() = default;
  ~CFileFind() override = default;
  // Pattern with * and ? in the last part ("..\Data\*.csv"); names compare in
  // any case, matches come in the order of their upper-case names.
  virtual BOOL FindFile(LPCTSTR pattern = nullptr, DWORD flags = 0);
  // Steps to the next match; returns FALSE when the match stepped to is the last.
  virtual BOOL FindNextFile();
  void Close();

  CString GetFileName() const;
  CString GetFilePath() const;
  CString GetFileTitle() const;
  CString GetRoot() const { return m_root; }
  ULONGLONG GetLength() const;
  BOOL GetLastWriteTime(CTime& time) const;
  BOOL IsDirectory() const;
  BOOL IsDots() const;
  BOOL IsReadOnly() const;
  BOOL IsHidden() const;
  BOOL IsArchived() const { return FALSE; }

 private:
  struct Entry {
    CString name;
    bool dir;
    bool readOnly;
    ULONGLONG size;
    __time64_t mtime;
  };
  const Entry* current() const;
  std::vector<Entry> m_entries;
  CString m_root;  // folder with trailing backslash
  size_t m_next = 0;
  bool m_started = false;
};
