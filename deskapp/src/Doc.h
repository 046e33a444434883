// The project document: the one open project with its lock file, its backup,
// its restore points and its remembered file status; and the template that
// gives the document its strings by edition.
#pragma once

#include <afx/document.h>
#include <calcbase/calcbase.h>

#include <memory>
#include <string>

// The file status the document remembers: modification time (nanoseconds)
// and size; a size of -1 when the file was not there.
struct FileStamp {
  long long time = 0;
  long long size = -1;
  bool operator==(const FileStamp&) const = default;
};
FileStamp ReadFileStamp(const CString& path);

// The lock file of a project: its path with the last character replaced by '$'.
CString LockFilePath(const CString& projectPath);
// Writes the lock file (mark FF FE, the user name in UTF-16 with its zero);
// behind the name's zero this host's name and this process's id, each with
// its zero, so that a lock left by a process that has ended is known.
bool WriteLockFile(const CString& lockPath, const CString& user);
// A lock file written by a process of this host that no longer runs: true
// with the note that says whose it was. A lock of another host, one without
// host and process, or of a process that runs is not stale.
bool IsStaleLock(const CString& lockPath, CString& note);
// This host's name, empty when it cannot be had.
std::string ThisHostName();
// The process id a text holds when the whole text is one (at most nine
// digits), else 0.
long ProcessIdOf(const std::wstring& text);
// A process of this host with that id that has ended (not one that runs, nor
// one this user may not signal).
bool ProcessHasEnded(long pid);
// The user named in a lock file: UTF-16 after the mark FF FE, else 8-bit text;
// at most 512 characters are read. An unreadable file names an unknown user.
CString ReadLockFile(const CString& lockPath);
// The user name written into the locks (the login name, else the registered
// owner).
CString LockUserName();
// The backup path of a project: the file name's own extension replaced by
// "bak"; empty when the file name does not carry `extension`.
CString BackupPath(const CString& projectPath, const CString& extension);

class CVexaroHTDoc : public CDocument {
  DECLARE_DYNAMIC(CVexaroHTDoc)
 public:
  CVexaroHTDoc();
  ~CVexaroHTDoc() override;

  void Serialize(CArchive& ar) override;
  void SetPathName(LPCTSTR path, BOOL addToRecent = TRUE) override;
  void SetModifiedFlag(BOOL modified = TRUE) override;
  void DeleteContents() override;
  BOOL OnNewDocument() override;
  // Reads the file into a new project first; only then the current project
  // and its lock are given up. A failed open changes nothing.
  BOOL OnOpenDocument(LPCTSTR path) override;
  // Writes a new file beside the project, makes the backup, then puts the
  // new file in the project's place: a failed save leaves the old file.
  BOOL OnSaveDocument(LPCTSTR path) override;
  void OnCloseDocument() override;
  BOOL SaveModified() override;
  BOOL DoSave(LPCTSTR path, BOOL replace = TRUE) override;

  // A restore point of the project when it has a path and changed since the
  // last one.
  bool CreateRestorePoint();

  CProjekt& Project() { return *m_project; }
  const CString& LockPath() const { return m_lockPath; }
  bool OwnsLock() const { return m_lockOwned; }
  int Modifications() const { return m_modifications; }
  // The document extension without the dot ("pro").
  static CString Extension();

 private:
  void ReleaseLock();
  bool TakeLock(const CString& projectPath);

  std::unique_ptr<CProjekt> m_project;
  std::unique_ptr<CProjekt> m_loaded;  // read by Serialize, not yet taken over
  CString m_lockPath;
  bool m_lockOwned = false;
  int m_modifications = 0;
  CProElement* m_restorePoint = nullptr;
  CString m_backupPath;  // made while the new file is written
};

// The template of the one project document: its strings by edition.
class CHtSingleDocTemplate : public CSingleDocTemplate {
 public:
  CHtSingleDocTemplate(UINT resourceId, CDocument* document);
  void LoadTemplate() override;
};
