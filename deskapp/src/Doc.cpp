// The project document and its template.
#include "Doc.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <afx/encoding.h>
#include <afx/path.h>
#include <afx/textfile.h>
#include <afx/ui/wnd.h>
#include <calcbase/Structure.h>
#include <corebase/Edition.h>
#include <corebase/RegUtil.h>
#include <corebase/Revision.h>

#include <cerrno>
#include <string>
#include <vector>

#include "DeskText.h"
#include "TemplateDlg.h"

IMPLEMENT_DYNAMIC(CVexaroHTDoc, CDocument)

namespace {

constexpr int kMaxLockChars = 512;
constexpr const wchar_t* kExtension = L"pro";

}  // namespace

FileStamp ReadFileStamp(const CString& path) {
  struct stat st {};
  FileStamp stamp;
  if (::stat(AfxNativePath(path).c_str(), &st) != 0) return stamp;
  // Seconds and nanoseconds become one number, so 2 s and 5 ns give 2000000005. Two writes within
  // the same second can still differ.
  stamp.time = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  stamp.size = static_cast<long long>(st.st_size);
  return stamp;
}

// "house.pro" gives "house.pr$". The empty path is answered first, since there is no last
// character to replace.
CString LockFilePath(const CString& projectPath) {
  if (projectPath.IsEmpty()) return CString();
  return projectPath.Left(projectPath.GetLength() - 1) + L"$";
}

std::string ThisHostName() {
  // The array is zeroed and one byte is held back from gethostname, so the name ends with a zero
  // even when it was cut short.
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0) return std::string();
  return host;
}

long ProcessIdOf(const std::wstring& text) {
  // Nine digits are at most 999999999, which fits a 32-bit long, so stol cannot throw. A sign, a
  // blank or a letter anywhere gives 0: "12a" is not read as 12.
  if (text.empty() || text.size() > 9 || text.find_first_not_of(L"0123456789") != std::wstring::npos) return 0;
  return std::stol(text);
}

namespace {

std::wstring ThisHost() { return afx::NarrowToWide(ThisHostName()); }

// The lock file's texts between its zeros (user, host, process id).
std::vector<std::wstring> LockFields(const CString& lockPath) {
  std::vector<std::wstring> fields;
  const int fd = ::open(AfxNativePath(lockPath).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fields;
  // Room for the mark and 812 characters: the 512 ReadLockFile reads and 300 more for host and
  // process id.
  std::string bytes(2 + 2 * (kMaxLockChars + 300), '\0');
  size_t got = 0;
  // A single read may return fewer bytes than asked for, so it is repeated until the buffer is
  // full, the file ends or an error comes.
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF || static_cast<unsigned char>(bytes[1]) != 0xFE)
    return fields;
  std::string body = bytes.substr(2);
  // Half a character at the end of a cut file is dropped before decoding.
  if (body.size() % 2) body.pop_back();
  std::wstring text;
  afx::DecodeUtf16LE(body, text);
  size_t start = 0;
  // Only text closed by a zero becomes a field. A process id cut off at the end of the file is
  // therefore left out and not taken for a shorter, different id.
  for (size_t zero = text.find(L'\0'); zero != std::wstring::npos; zero = text.find(L'\0', start)) {
    fields.push_back(text.substr(start, zero - start));
    start = zero + 1;
  }
  return fields;
}

}  // namespace

bool IsStaleLock(const CString& lockPath, CString& note) {
  const std::vector<std::wstring> f = LockFields(lockPath);
  // Locks with fewer than three fields name no process. The empty host is excluded by itself
  // because ThisHost is empty too when gethostname fails, and the two would then count as equal.
  if (f.size() < 3 || f[1].empty() || f[1] != ThisHost()) return false;
  // The whole text a process id; anything else is not ours to judge.
  const long pid = ProcessIdOf(f[2]);
  // A lock naming this very process belongs to a running one and is not stale.
  if (pid <= 0 || pid == long(::getpid())) return false;
  if (!ProcessHasEnded(pid)) return false;
  note.Format(DeskText(L"Die Sperrdatei %s von %s (Prozess %ld auf %s, beendet) wurde übernommen.").GetString(),
              lockPath.GetString(), f[0].c_str(), pid, f[1].c_str());
  return true;
}

// Signal 0 delivers nothing and only checks the target. ESRCH means there is no such process;
// EPERM means it exists but belongs to someone else, so it counts as running.
bool ProcessHasEnded(long pid) { return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH; }

bool WriteLockFile(const CString& lockPath, const CString& user) {
  // The order user, host, process id is what LockFields and IsStaleLock index as 0, 1 and 2. The
  // user must stay first, because ReadLockFile shows the text up to the first zero.
  std::wstring name = user.str();
  name.push_back(L'\0');
  name += ThisHost();
  name.push_back(L'\0');
  name += std::to_wstring(::getpid());
  name.push_back(L'\0');
  const std::string bytes = "\xFF\xFE" + afx::EncodeUtf16LE(name);
  return afx::WriteFileAtomic(lockPath, bytes);
}

CString ReadLockFile(const CString& lockPath) {
  const int fd = ::open(AfxNativePath(lockPath).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return DeskText(L"unbekannt");
  // The mark and at most 512 characters of two bytes.
  std::string bytes(2 + 2 * kMaxLockChars, '\0');
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  std::wstring text;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    std::string body = bytes.substr(2);
    if (body.size() % 2) body.pop_back();
    afx::DecodeUtf16LE(body, text);
  } else {
    // The buffer holds up to 1026 bytes for the two-byte form. Here one byte is one character, so
    // the limit of 512 characters is applied again.
    if (bytes.size() > static_cast<size_t>(kMaxLockChars)) bytes.resize(kMaxLockChars);
    text = afx::DecodeCp1252(bytes);
  }
  // Host and process id follow the first zero and are cut off; only the user name remains.
  const size_t zero = text.find(L'\0');
  if (zero != std::wstring::npos) text.resize(zero);
  if (text.empty()) return DeskText(L"unbekannt");
  return CString(text.c_str());
}

CString LockUserName() {
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name && *pw->pw_name)
    return CString(afx::NarrowToWide(pw->pw_name).c_str());
  return CRegUtil::RegisteredOwner();
}

CString BackupPath(const CString& projectPath, const CString& extension) {
  // The dot is looked for in the file name alone, so one in a folder name does not count. In
  // "C:\a.b\house.pro" the name has 9 of 16 characters and its dot is at 5: the first 16 - 9 + 5 +
  // 1 = 13 are kept, "C:\a.b\house.", and "bak" is added.
  const CString name = afx::PathFileName(projectPath);
  const int dot = name.ReverseFind(L'.');
  if (dot < 0 || name.Mid(dot + 1).CompareNoCase(extension) != 0) return CString();
  return projectPath.Left(projectPath.GetLength() - name.GetLength() + dot + 1) + L"bak";
}

// ---- document

CVexaroHTDoc::CVexaroHTDoc() : m_project(std::make_unique<CProjekt>()) { htGlobalData.project = m_project.get(); }

CVexaroHTDoc::~CVexaroHTDoc() {
  ReleaseLock();
  // The global pointers are cleared only while they still point to this document and its project;
  // another document may have set them since.
  if (htGlobalData.currentDocument == this) htGlobalData.currentDocument = nullptr;
  if (htGlobalData.project == m_project.get()) htGlobalData.project = nullptr;
}

CString CVexaroHTDoc::Extension() { return kExtension; }

void CVexaroHTDoc::ReleaseLock() {
  // Only a lock this document wrote is deleted. Afterwards path and flag are reset, so a second
  // call does nothing.
  if (m_lockOwned && !m_lockPath.IsEmpty()) ::unlink(AfxNativePath(m_lockPath).c_str());
  m_lockOwned = false;
  m_lockPath.Empty();
}

bool CVexaroHTDoc::TakeLock(const CString& projectPath) {
  const CString lock = LockFilePath(projectPath);
  // The members change only after the file is written: m_lockOwned thus means that there is a file
  // for ReleaseLock to remove.
  if (!WriteLockFile(lock, LockUserName())) return false;
  m_lockPath = lock;
  m_lockOwned = true;
  return true;
}

// Loading fills m_loaded and leaves m_project alone; OnOpenDocument takes the contents over later.
// Failures in both directions leave as exceptions, so a caller must catch them.
void CVexaroHTDoc::Serialize(CArchive& ar) {
  htGlobalData.currentDocument = this;
  CFile* file = ar.GetFile();
  const CString path = file ? file->GetFilePath() : CString();
  if (ar.IsLoading()) {
    CString reason;
    m_loaded = CProjekt::ReadFile(path, reason);
    if (!m_loaded) AfxThrowArchiveException(CArchiveException::badSchema, path, DeskText(L"Ladefehler"));
    return;
  }
  if (!file || !m_project->WriteToFile(*file)) AfxThrowFileException(CFileException::hardIO, -1, path);
  // The old file stays until the new one takes its place: the backup is a copy.
  if (!m_backupPath.IsEmpty()) {
    std::string bytes;
    if (!afx::ReadFileBytes(path, bytes) || !afx::WriteFileAtomic(m_backupPath, bytes))
      AfxThrowFileException(CFileException::hardIO, -1, m_backupPath);
  }
}

void CVexaroHTDoc::SetPathName(LPCTSTR path, BOOL addToRecent) {
  // An empty path means a project without a file: the name is cleared here and the base class is
  // not called.
  if (!path || !*path) {
    SetModifiedFlag(FALSE);
    m_strPathName.Empty();
    return;
  }
  CDocument::SetPathName(path, addToRecent);
  const FileStamp stamp = ReadFileStamp(path);
  m_project->m_fileTime = stamp.time;
  m_project->m_fileSize = stamp.size;
}

void CVexaroHTDoc::SetModifiedFlag(BOOL modified) {
  // Each call counts, even one with FALSE. Where the flag is to be reset without counting, the
  // code calls CDocument::SetModifiedFlag directly.
  ++m_modifications;
  CDocument::SetModifiedFlag(modified);
}

bool CVexaroHTDoc::CreateRestorePoint() {
  if (m_strPathName.IsEmpty() || m_modifications == 0) return false;
  CAutoSavePrj& autosave = CAutoSavePrj::instance();
  // The element is fetched once per project and reused until DeleteContents drops it.
  if (!m_restorePoint) m_restorePoint = autosave.GetElement(m_strPathName);
  if (!autosave.WriteRestorePoint(*m_restorePoint, *m_project)) return false;
  // Reset only after a successful write, so a failed restore point is tried again at the next
  // call.
  m_modifications = 0;
  return true;
}

void CVexaroHTDoc::DeleteContents() {
  // Must come before Clear, while the project still has its contents and m_strPathName its path.
  CreateRestorePoint();
  ++htGlobalData.deletionCounter;
  m_project->Clear();
  // The element belongs to the path of the project just cleared; the next restore point has to
  // fetch its own.
  m_restorePoint = nullptr;
  --htGlobalData.deletionCounter;
}

BOOL CVexaroHTDoc::OnNewDocument() {
  htGlobalData.currentDocument = this;
  if (!CDocument::OnNewDocument()) return FALSE;
  // With the main window up, the new project may start from a template.
  if (CWnd* main = AfxGetMainWnd()) {
    CString path;
    // A confirmed choice with an empty path, like a cancelled one, leaves the new project empty.
    if (CVorlagenDlg::Choose(main, Extension(), path) && !path.IsEmpty()) {
      CString reason;
      std::unique_ptr<CProjekt> read = CProjekt::ReadFile(path, reason);
      if (read) {
        m_project->TakeContents(*read);
        CDocument::SetModifiedFlag(FALSE);
      } else {
        // An unreadable template is only reported; the new document still comes up, without
        // contents.
        CString text;
        text.Format(DeskText(L"Datei <%s> konnte nicht geöffnet werden!\nIst möglicherweise schreibgeschützt oder "
                             L"beschädigt."),
                    path.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
      }
    }
  }
  // The new project has no file yet, so the lock of the previous one is given up. This waits until
  // the base class has agreed to the new document.
  ReleaseLock();
  CHtUndoHistory::instance().Start();
  return TRUE;
}

BOOL CVexaroHTDoc::OnOpenDocument(LPCTSTR path) {
  if (!path) AfxThrowInvalidArgException();
  m_lastFailure.Empty();
  CFileException fe;
  CFile* file = GetFile(path, CFile::modeRead | CFile::shareDenyWrite, &fe);
  if (!file) {
    ReportSaveLoadException(path, &fe, FALSE, 0);
    return FALSE;
  }
  try {
    // Without bNoFlushOnDelete the archive's destructor would flush while an exception is passing
    // through.
    CArchive ar(file, CArchive::load | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = this;
    Serialize(ar);
    ReleaseFile(file, FALSE);
  } catch (CException* e) {
    // TRUE abandons the file instead of closing it normally. Up to this point nothing of the
    // current project or its lock has been touched.
    ReleaseFile(file, TRUE);
    m_loaded.reset();
    ReportSaveLoadException(path, e, FALSE, 0);
    e->Delete();
    return FALSE;
  }
  // Read: now the current project goes, and its lock with it.
  DeleteContents();
  // The contents move into the existing CProjekt object, so htGlobalData.project stays valid.
  m_project->TakeContents(*m_loaded);
  m_loaded.reset();
  ReleaseLock();
  // A lock that cannot be written is reported, but the project is open all the same; OwnsLock is
  // then false.
  if (!TakeLock(path)) {
    CFileException lockError(CFileException::accessDenied, -1, LockFilePath(path));
    ReportSaveLoadException(LockFilePath(path), &lockError, FALSE, 0);
  }
  CDocument::SetModifiedFlag(FALSE);
  // Clearing the old project is no change to the new one: without the reset CreateRestorePoint
  // could write a point for an untouched project.
  m_modifications = 0;
  CHtUndoHistory::instance().Start();
  return TRUE;
}

BOOL CVexaroHTDoc::OnSaveDocument(LPCTSTR path) {
  const CString target(path ? path : L"");
  const FileStamp old = ReadFileStamp(target);
  // A missing file has size -1 and an empty one 0; neither gets a backup.
  m_backupPath = old.size > 0 ? BackupPath(target, Extension()) : CString();
  m_project->stampRevision(ReadRevision(GetRevisionFile(AfxGetInstanceHandle(), 0)));
  const BOOL saved = CDocument::OnSaveDocument(path);
  m_backupPath.Empty();
  if (!saved) return FALSE;
  // After saving under another name the old project's lock goes before the new one is taken. For
  // the same path the lock stays and is rewritten.
  if (LockFilePath(target) != m_lockPath) ReleaseLock();
  if (!TakeLock(target)) {
    m_lastFailure = L"Cannot write the lock file " + LockFilePath(target);
    AfxMessageBox(m_lastFailure, MB_ICONEXCLAMATION);
    return FALSE;
  }
  const FileStamp stamp = ReadFileStamp(target);
  m_project->m_fileTime = stamp.time;
  m_project->m_fileSize = stamp.size;
  return TRUE;
}

void CVexaroHTDoc::OnCloseDocument() {
  // Comes first because the base class may delete this object; no member may be used after that
  // call.
  ReleaseLock();
  CDocument::OnCloseDocument();
}

BOOL CVexaroHTDoc::SaveModified() {
  if (!IsModified()) return TRUE;
  CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
  if (name.IsEmpty()) name = DeskText(L"Unbenannt");
  CString question = DeskText(L"Änderungen in %1 speichern?");
  question.Replace(L"%1", name);
  switch (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION, 61699)) {
    case IDCANCEL: return FALSE;
    // A failed save gives FALSE as Cancel does, so the changed project is not dropped. No goes on
    // without saving.
    case IDYES: return DoFileSave();
    default: return TRUE;
  }
}

BOOL CVexaroHTDoc::DoSave(LPCTSTR path, BOOL replace) {
  CString target = path ? CString(path) : m_strPathName;
  if (target.IsEmpty() && replace) {
    CString title = m_strTitle;
    // The title is cut at the first of these characters: "Haus 12" becomes "Haus" and the target
    // "Haus.pro". A title that starts with one gives no name, and DoSave returns FALSE.
    const int cut = title.FindOneOf(L" #%;/\\");
    if (cut >= 0) title = title.Left(cut);
    if (!title.IsEmpty()) target = title + L"." + Extension();
  }
  if (target.IsEmpty()) return FALSE;
  if (!OnSaveDocument(target)) return FALSE;
  if (replace) SetPathName(target, TRUE);
  return TRUE;
}

// ---- template

CHtSingleDocTemplate::CHtSingleDocTemplate(UINT resourceId, CDocument* document)
    : CSingleDocTemplate(resourceId, document) {}

void CHtSingleDocTemplate::LoadTemplate() {
  struct Row {
    const wchar_t* edition;
    const wchar_t* title;
    const wchar_t* type;
  };
  static const Row rows[] = {
      {L"VexaroBU", L"Vexaro Building", L"Vexaro.Building.Project"},
      {L"VexaroBUStudents", L"Vexaro Building Students", L"Vexaro.Building.Project"},
      {L"VexaroQuintar", L"Vexaro Quintar Building", L"Vexaro.Quintar.Projekt"},
      {L"VexaroMorvic", L"Vexaro Morvic", L"Vexaro.Morvic.Projekt"},
      {L"VexaroCADBrowser", L"Vexaro CAD Browser", L"Vexaro.CADBrowser.Project"},
      {L"VexaroCBStudents", L"Vexaro CAD Browser Students", L"Vexaro.CADBrowser.Project"},
  };
  for (const Row& r : rows) {
    if (!Edition::Is(r.edition)) continue;
    CString title;
    // Without a version number (0) the title carries 21.
    title.Format(L"%s %d", r.title, Edition::GetVersionNumber() ? Edition::GetVersionNumber() : 21);
    const CString ext = CVexaroHTDoc::Extension();
    const CString project = DeskText(L"Projekt");
    // Seven strings parted by line breaks, in the fixed order of a CDocTemplate: window title,
    // document name, name for File New, filter name, filter extension, registry id, registry name.
    // A string added or left out shifts all that follow; the fallback below keeps the same order.
    m_docStrings = title + L"\n" + DeskText(L"unbenannt") + L"\n@\n" + title + L" " + project + L" (*." + ext +
                   L")\n." + ext + L"\n" + r.type + L"\n" + title + L" " + project;
    return;
  }
  m_docStrings = L"Vexaro\n" + DeskText(L"unbenannt") + L"\n@\nProjekt (*.pro)\n.pro\nVexaro.Project\nVexaro Projekt";
}
