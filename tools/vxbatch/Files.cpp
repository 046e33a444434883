// The runner's input-file checks and its staged output folder.
#include "Files.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include <afx/safefile.h>
#include <afx/ui/gdi.h>

#include "BatchLog.h"
#include "arx/dxf.h"
#include "draw2d/CairoBackend.h"

namespace fs = std::filesystem;

namespace vxbatch {

// Checks the input paths and drawing content of a run, and builds its output in a temporary folder
// beside the target. OutputStage::Begin takes a lock, repairs an interrupted earlier run and makes
// that folder; Commit renames it into place, and the destructor removes it if Commit did not
// succeed. A watcher thread does the same clean-up through Abandon when SIGINT or SIGTERM arrives,
// sharing the stage's mutex with Commit. Checks and copies return an empty string on success, else
// the message for the user. The first failed write below a watched folder is kept in globals under
// their own mutex.
CString CheckInputFile(const CString& path) {
  if (path.IsEmpty()) return L"no input file given";
  const std::string native = Native(path);
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return L"cannot open " + path + L": " + Reason(errno);
  struct stat st {};
  const int statError = ::fstat(fd, &st) == 0 ? 0 : errno;
  char byte = 0;
  const ssize_t got = statError == 0 && S_ISREG(st.st_mode) ? ::read(fd, &byte, 1) : 0;
  const int readError = got < 0 ? errno : 0;
  ::close(fd);
  if (statError) return L"cannot open " + path + L": " + Reason(statError);
  if (S_ISDIR(st.st_mode)) return L"cannot open " + path + L": " + Reason(EISDIR);
  if (!S_ISREG(st.st_mode)) return L"cannot open " + path + L": not a regular file";
  if (readError) return L"cannot read " + path + L": " + Reason(readError);
  if (got == 0) return L"cannot read " + path + L": the file is empty";
  return CString();
}

CString CheckDrawingFile(const CString& path) {
  if (path.Right(4).CompareNoCase(L".dwg") == 0) return path + L": DWG is not read: save the drawing as DXF";
  // A file that cannot be opened, or is empty, gives `got` 0 and passes here; CheckInputFile is
  // what reports those.
  std::ifstream in(Native(path), std::ios::binary);
  char head[4096];
  in.read(head, sizeof head);
  const std::streamsize got = in.gcount();
  // The signature is tested as well as the extension, so a DWG renamed to .dxf is also refused.
  if (got >= 4 && std::string(head, 4) == "AC10") return path + L": DWG is not read: save the drawing as DXF";
  static const char kBinaryDxf[] = "AutoCAD Binary DXF";
  // Must come before the text test: binary DXF contains NUL bytes and would be refused there.
  if (got >= static_cast<std::streamsize>(sizeof kBinaryDxf - 1) &&
      std::string(head, sizeof kBinaryDxf - 1) == kBinaryDxf)
    return CString();
  // DXF is text: no NUL byte and hardly any other control character.
  std::streamsize control = 0;
  for (std::streamsize i = 0; i < got; ++i) {
    const unsigned char c = static_cast<unsigned char>(head[i]);
    if (c == 0) return path + L": not a text file; a drawing is read as DXF (text)";
    control += c < 0x20 && c != '\n' && c != '\r' && c != '\t';
  }
  // More than one control character in twenty refuses the file: of 4096 bytes, 204 still pass
  // (4080) and 205 do not (4100).
  if (control * 20 > got) return path + L": not a text file; a drawing is read as DXF (text)";
  return CString();
}

void WarnOfReadNotes(const CString& path, const AcDbDxfReadReport& report) {
  // The pointers refer into `report.warnings`, which is not changed here. Three equal texts become
  // one line with "3×" and no line number; a single one keeps its line number if it has one.
  std::vector<std::pair<const AcDbDxfMessage*, int>> notes;  // the first of each text and its count
  for (const AcDbDxfMessage& m : report.warnings) {
    auto same = std::find_if(notes.begin(), notes.end(), [&](const auto& n) { return n.first->text == m.text; });
    if (same == notes.end())
      notes.push_back({&m, 1});
    else
      ++same->second;
  }
  for (const auto& [m, count] : notes) {
    CString line = path;
    if (count > 1)
      line.AppendFormat(L": %d× %s", count, m->text.c_str());
    else if (m->line > 0)
      line.AppendFormat(L", line %d: %s", m->line, m->text.c_str());
    else
      line += CString(L": ") + m->text.c_str();
    Warn(line);
  }
}

CString DxfReadFailure(const CString& path, const AcDbDxfReadReport& report) {
  if (report.error.empty()) return L"cannot read " + path + L": not a DXF drawing";
  // The reader's reason names the file and the line itself.
  const CString reason(report.error.c_str());
  // If the reason already begins with the path, adding path and line again would name them twice.
  if (reason.Find(path) == 0) return L"cannot read " + reason;
  CString text = L"cannot read " + path;
  if (report.errorLine > 0) text.AppendFormat(L", line %d", report.errorLine);
  return text + L": " + reason;
}

// The codes are those of the DXF header variable $INSUNITS, and the factor is metres per drawing
// unit: 2500 units of code 4 are 2.5 m. Any code not listed gives the factor 0.0, so test for it
// before scaling or dividing.
DrawingUnitOfCode UnitOfInsunits(int code) {
  switch (code) {
    case 1: return {L"Zoll", 0.0254};
    case 2: return {L"Fuß", 0.3048};
    case 4: return {L"mm", 0.001};
    case 5: return {L"cm", 0.01};
    case 6: return {L"m", 1.0};
    case 14: return {L"dm", 0.1};
    default: return {L"", 0.0};
  }
}

std::shared_ptr<CDrawBackend> OpenPdf(CDC& dc, const CString& path, int width, int height, int dpi, CString& why) {
  CDrawTarget t;
  t.kind = CDrawTargetKind::Pdf;
  t.path = path;
  t.width = width;
  t.height = height;
  t.unitsPerInch = dpi;
  // `dc` is changed only after the backend exists; on a null return it is as the caller left it.
  auto backend = draw2d::CreateBackend(t, why);
  if (!backend) return nullptr;
  dc.SetDrawBackend(backend);
  dc.m_bPrinting = TRUE;
  return backend;
}

CString CheckInputAndOutput(const CString& input, const CString& out) {
  std::error_code ec;
  // weakly_canonical resolves links in the part of a path that exists, so two spellings of one
  // folder compare equal even if the output folder is not there yet.
  const fs::path file = fs::weakly_canonical(fs::absolute(fs::path(Native(input)), ec), ec);
  if (ec) return CString();
  const fs::path folder = fs::weakly_canonical(fs::absolute(fs::path(Native(out)), ec), ec);
  if (ec) return CString();
  std::string above = folder.string();
  while (above.size() > 1 && above.back() == '/') above.pop_back();
  // The closing slash keeps the comparison to whole names: "/a/out/" is a prefix of "/a/out/x.dxf"
  // but not of "/a/output/x.dxf".
  if (above.back() != '/') above += '/';
  const std::string inside = file.string();
  // A run replaces the output folder as a whole: the input must not lie in it.
  if (inside.rfind(above, 0) == 0 || inside + "/" == above) return L"the output folder holds the input drawing: " + out;
  return CString();
}

namespace {

// The mark of a folder that a run wrote; a folder with files but without it is not replaced.
constexpr const char* kRunMark = ".vxbatch-run";

// lstat does not follow links, so a link whose target is gone still counts as existing.
bool Exists(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0;
}

// Writes a small file and makes it durable; 0 or the error number.
int WriteDurable(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error = 0;
  // An empty text writes 0 bytes, which equals its size, so it succeeds and leaves an empty file,
  // as the run mark needs.
  if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) error = errno ? errno : EIO;
  if (!error && ::fsync(fd) != 0) error = errno;
  // A close error counts only when nothing failed earlier, so the first reason is the one
  // returned.
  if (::close(fd) != 0 && !error) error = errno;
  return error;
}

// A rename or a new file survives a power loss only once its folder is synced too. Failure is
// ignored; callers go on without that guarantee.
void SyncFolder(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

OutputStage::~OutputStage() {
  // After a successful Commit m_stage is empty and only the lock is released; otherwise the
  // unfinished stage is deleted first, still under the lock.
  std::error_code ec;
  if (!m_stage.IsEmpty()) fs::remove_all(Native(m_stage), ec);
  if (m_lock >= 0) {
    ::unlink(m_lockPath.c_str());  // while still held: a waiting run sees the file gone and takes a new one
    ::close(m_lock);
  }
}

std::string OutputStage::sibling(const char* what) const {
  // For the output "/a/plan" and "lock" this gives "/a/.plan.vxbatch-lock". Staying in the same
  // parent lets Commit use plain renames. Needs m_out to be set.
  const fs::path target(Native(m_out));
  return (target.parent_path() / ("." + target.filename().string() + ".vxbatch-" + what)).string();
}

// Under the lock: an interrupted swap is finished when the new folder is complete (the marker is
// written only then), else rolled back; then the former folder of a finished swap and the
// temporary folders of killed runs go.
CString OutputStage::recover() {
  const fs::path target(Native(m_out));
  const std::string marker = sibling("swap"), old = sibling("old");
  const std::string prefix = "." + target.filename().string() + ".vxbatch-";
  std::error_code ec;
  if (Exists(marker)) {
    std::string stage;
    std::getline(std::ifstream(marker), stage);
    // Only a temporary folder of this output folder is taken.
    const fs::path named(stage);
    // The marker's first line is the stage path Commit wrote. If it is cut short or names
    // something else, `stage` is cleared and the old folder is put back instead.
    if (named.parent_path() != target.parent_path() || named.filename().string().rfind(prefix, 0) != 0) stage.clear();
    // An existing target means the run ended before its first rename or after its second, so
    // nothing has to be moved. If it is missing, the run ended between the two: the stage moves
    // in, or failing that the old folder returns.
    if (!Exists(target)) {
      const bool forward = !stage.empty() && Exists(stage) && ::rename(stage.c_str(), target.c_str()) == 0;
      if (!forward && Exists(old) && ::rename(old.c_str(), target.c_str()) != 0)
        return L"cannot finish the interrupted run into " + m_out + L": " + Reason(errno);
    }
    ::unlink(marker.c_str());
  }
  // Runs after the swap is settled, because it deletes the old folder and leftover stages by their
  // common prefix. The lock file has that prefix too but is no directory, so it stays.
  for (const auto& entry : fs::directory_iterator(target.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    std::error_code kind;
    if (name.rfind(prefix, 0) == 0 && entry.is_directory(kind)) fs::remove_all(entry.path(), kind);
  }
  return CString();
}

// The order matters: the lock comes before recover(), which deletes siblings, and recover() before
// the test for foreign files, since it may bring the target back. After a failure past the lock,
// the destructor releases it.
CString OutputStage::Begin(const CString& out) {
  if (out.IsEmpty()) return L"no output folder given";
  std::error_code ec;
  fs::path target = fs::absolute(fs::path(Native(out)), ec);
  if (ec) return L"cannot use the output folder " + out + L": " + Reason(ec.value());
  // "plan/" has no file name, so the loop steps up to "plan"; without this the sibling names would
  // be built from an empty name inside the folder.
  while (!target.has_filename() && target.has_parent_path() && target != target.parent_path())
    target = target.parent_path();
  const fs::path parent = target.parent_path();
  // Only the parents are created; the target itself first appears with Commit.
  fs::create_directories(parent, ec);
  if (ec) return L"cannot create the output folder " + out + L": " + Reason(ec.value());
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) return L"cannot use the output folder " + out + L": " + Reason(ENOTDIR);
    if (::access(target.c_str(), W_OK | X_OK) != 0)
      return L"cannot write into the output folder " + out + L": " + Reason(errno);
  } else if (errno != ENOENT) {
    return L"cannot use the output folder " + out + L": " + Reason(errno);
  }
  m_out = CString(target.c_str());

  // The lock: a file beside the folder, held for the run. A file unlinked by the run that held
  // it while this one waited is no lock: take the new one.
  m_lockPath = sibling("lock");
  for (int attempt = 0; m_lock < 0; ++attempt) {
    const int fd = ::open(m_lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
      return L"cannot lock the output folder " + out + L": cannot write beside it in " + CString(parent.c_str()) +
             L": " + Reason(errno);
    // LOCK_NB makes a second run fail at once with a message instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      if (error == EWOULDBLOCK) return L"the output folder " + out + L" is in use by another run";
      return L"cannot lock the output folder " + out + L": " + Reason(error);
    }
    struct stat held {
    }, named{};
    // Device and inode of the held descriptor must match what the path names now. If they differ
    // or the file is gone, another run could lock a new file of that name at the same time.
    if (::fstat(fd, &held) == 0 && ::stat(m_lockPath.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
        held.st_dev == named.st_dev) {
      m_lock = fd;
    } else {
      ::close(fd);
      // Gives up at attempt 11, the twelfth try, so files that keep changing cannot hold the loop
      // forever.
      if (attempt > 10) return L"the output folder " + out + L" is in use by another run";
    }
  }
  if (CString why = recover(); !why.IsEmpty()) return why;

  // A folder with files that no run wrote is not replaced.
  if (fs::is_directory(target, ec) && !Exists(target / kRunMark) && !fs::is_empty(target, ec))
    return L"the output folder " + out + L" holds files that vxbatch did not write; give a new or an empty folder";

  // mkdtemp replaces the X's in `pattern` itself, which then holds the real path. The name carries
  // the prefix recover() looks for, so a later run can remove it after a kill.
  std::string pattern = sibling("XXXXXX");
  if (!::mkdtemp(pattern.data()))
    return L"cannot create the output folder " + out + L": cannot write beside it in " + CString(parent.c_str()) +
           L": " + Reason(errno);
  m_stage = CString(pattern.c_str());
  return CString();
}

void OutputStage::Abandon() {
  // Commit holds the same mutex, so a stop signal waits for a running swap rather than deleting
  // the stage in the middle of it.
  std::lock_guard<std::mutex> hold(m_mutex);
  if (!m_stage.IsEmpty()) {
    // The run may still be writing into it: a few tries.
    for (int attempt = 0; attempt < 5; ++attempt) {
      std::error_code ec;
      fs::remove_all(Native(m_stage), ec);
      if (!Exists(Native(m_stage))) break;
    }
    m_stage.Empty();
  }
  // The descriptor stays open, so the lock itself is held until the process exits or the
  // destructor closes it.
  if (m_lock >= 0) ::unlink(m_lockPath.c_str());
}

namespace {

std::mutex g_failedMutex;
std::string g_watched;     // native, ending in '/'
std::string g_failedFile;  // the first failed write below it
int g_failedError = 0;

void KeepFailedWrite(const std::string& target, int error) {
  std::lock_guard<std::mutex> hold(g_failedMutex);
  // Keeps the first failure only, since later ones often follow from it. Nothing is recorded while
  // no folder is watched or for a target outside it.
  if (g_watched.empty() || !g_failedFile.empty() || target.rfind(g_watched, 0) != 0) return;
  g_failedFile = target;
  g_failedError = error;
}

// A read or write of the copy that failed: the file and the reason.
CString CopyFailure(const std::string& file, int error, bool reading) {
  return CString(reading ? L"cannot read " : L"cannot write ") + CString(afx::NarrowToWide(file).c_str()) + L": " +
         Reason(error);
}

}  // namespace

void WatchFailedWrites(const CString& folder) {
  // Starting a watch also forgets the failure kept so far, so read FailedWrite() before watching
  // another folder.
  std::lock_guard<std::mutex> hold(g_failedMutex);
  g_watched = Native(folder);
  if (!g_watched.empty() && g_watched.back() != '/') g_watched += '/';
  g_failedFile.clear();
  g_failedError = 0;
  afx::SetWriteFailureObserver(KeepFailedWrite);
}

CString FailedWrite() {
  std::lock_guard<std::mutex> hold(g_failedMutex);
  if (g_failedFile.empty()) return CString();
  return L"cannot write " + CString(afx::NarrowToWide(g_failedFile).c_str()) + L": " + Reason(g_failedError);
}

FailedWriteRecord KeptFailedWrite() {
  std::lock_guard<std::mutex> hold(g_failedMutex);
  return {g_failedFile, g_failedError};
}

void SetFailedWrite(const FailedWriteRecord& record) {
  // Replaces the kept failure but not the watched folder. A record with a file name blocks later
  // failures from being kept; an empty one opens the slot again.
  std::lock_guard<std::mutex> hold(g_failedMutex);
  g_failedFile = record.file;
  g_failedError = record.error;
}

CString CopyFileChecked(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return CopyFailure(from, errno, true);
  struct stat st {};
  if (::fstat(in, &st) != 0) {
    const int error = errno;
    ::close(in);
    return CopyFailure(from, error, true);
  }
  // O_EXCL refuses an existing target, so a copy never overwrites. The permission bits come from
  // the source, less the umask; set-user-ID and similar bits are dropped.
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 0777);
  if (out < 0) {
    const int error = errno;
    ::close(in);
    return CopyFailure(to, error, false);
  }
  CString failure;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      failure = CopyFailure(from, errno, true);
      break;
    }
    if (got == 0) break;
    // write may take less than asked: of 65536 bytes read, a first write of 40000 leaves 25536 for
    // the next round, starting at `done`.
    for (ssize_t done = 0; done < got && failure.IsEmpty();) {
      const ssize_t n = ::write(out, buffer.data() + done, static_cast<size_t>(got - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) failure = CopyFailure(to, n < 0 ? errno : EIO, false);
      done += n > 0 ? n : 0;
    }
    if (!failure.IsEmpty()) break;
  }
  ::close(in);
  // Some file systems report a failed write only at close, so its result decides too. A partial
  // copy is then removed.
  if (::close(out) != 0 && failure.IsEmpty()) failure = CopyFailure(to, errno, false);
  if (!failure.IsEmpty()) ::unlink(to.c_str());
  return failure;
}

namespace {

// A link to a file inside the copied folder stays a link (one file for every reader of the copy);
// one to a file outside is copied as that file.
CString CopyLinkChecked(const fs::path& link, const std::string& to, const fs::path& top) {
  std::error_code ec;
  const fs::path text = fs::read_symlink(link, ec);
  if (ec) return CopyFailure(link.string(), ec.value(), true);
  // Worked out on the path text alone. With top "/d", the link "/d/a/l" to "../b/x" resolves to
  // "/d/b/x" and is inside; "../../x" gives "/x", relative "../x", and is outside. An absolute
  // link text always counts as outside.
  const fs::path resolved = (link.parent_path() / text).lexically_normal();
  const fs::path inside = resolved.lexically_relative(top);
  const bool within = text.is_relative() && !inside.empty() && *inside.begin() != "..";
  struct stat st {};
  // stat follows the link, so a dangling link fails the whole copy.
  if (::stat(link.c_str(), &st) != 0) return CopyFailure(link.string(), errno, true);
  if (!S_ISREG(st.st_mode)) return CString();  // a folder or a device behind a link is not copied
  if (!within) return CopyFileChecked(link.string(), to);
  if (::symlink(text.c_str(), to.c_str()) != 0) return CopyFailure(to, errno, false);
  return CString();
}

CString CopyTreeChecked(const std::string& from, const std::string& to, const fs::path& top) {
  // mkdir fails on an existing folder, so a tree is copied only to a new place. On a later
  // failure, what was copied so far stays.
  if (::mkdir(to.c_str(), 0777) != 0) return CopyFailure(to, errno, false);
  std::error_code ec;
  fs::directory_iterator entries(from, ec);
  if (ec) return CopyFailure(from, ec.value(), true);
  for (; entries != fs::directory_iterator(); entries.increment(ec)) {
    const fs::directory_entry& entry = *entries;
    const std::string name = entry.path().filename().string();
    struct stat st {};
    // lstat sees the link itself, so a link to a folder is not walked into and cannot cause
    // endless recursion. Sockets, pipes and devices match no branch below and are left out.
    if (::lstat(entry.path().c_str(), &st) != 0) return CopyFailure(entry.path().string(), errno, true);
    const std::string target = to + "/" + name;
    CString failure;
    if (S_ISDIR(st.st_mode))
      failure = CopyTreeChecked(entry.path().string(), target, top);
    else if (S_ISREG(st.st_mode))
      failure = CopyFileChecked(entry.path().string(), target);
    else if (S_ISLNK(st.st_mode))
      failure = CopyLinkChecked(entry.path(), target, top);
    if (!failure.IsEmpty()) return failure;
  }
  // A failed increment also ends the loop, so `ec` tells a read error from the real end of the
  // folder.
  if (ec) return CopyFailure(from, ec.value(), true);
  return CString();
}

}  // namespace

CString CopyFolderChecked(const std::string& from, const std::string& to) {
  fs::path top = fs::path(from).lexically_normal();
  // "/d/x/" ends in an empty name; stepping up gives "/d/x", the form that link targets are
  // compared with.
  if (!top.has_filename()) top = top.parent_path();
  return CopyTreeChecked(from, to, top);
}

namespace {

sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

// The signal that ends the waiting thread without a stop (sent to it alone).
int QuietSignal() { return SIGRTMIN; }

// A plain pointer that the watcher thread uses: the stage must outlive the watch.
OutputStage* g_stopStage = nullptr;
pthread_t g_stopWatcher{};
bool g_stopWatching = false;
std::atomic<int> g_stopChild{0};

void* WatchStopSignals(void*) {
  // sigwait takes signals that are blocked, so this is an ordinary thread and no signal handler;
  // locking a mutex and deleting files are allowed here.
  sigset_t set = StopSignals();
  sigaddset(&set, QuietSignal());
  for (;;) {
    int signal = 0;
    if (sigwait(&set, &signal) != 0) return nullptr;
    if (signal == QuietSignal()) return nullptr;
    // The child is killed and reaped first, so it can no longer write into the stage while Abandon
    // deletes it.
    if (const int child = g_stopChild.load(); child > 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    }
    g_stopStage->Abandon();
    // The exit code follows the shell's custom, 130 for SIGINT and 143 for SIGTERM. _exit runs no
    // destructors, which is why Abandon has to clean up beforehand.
    static const char kStopped[] = "vxbatch: stopped; nothing written into the output folder\n";
    (void)!::write(STDERR_FILENO, kStopped, sizeof kStopped - 1);
    ::_exit(128 + signal);
  }
}

void StartStopSignalWatch() {
  // The quiet signal stays blocked in every thread: only the waiting thread takes it.
  sigset_t quiet;
  sigemptyset(&quiet);
  sigaddset(&quiet, QuietSignal());
  pthread_sigmask(SIG_BLOCK, &quiet, nullptr);
  // If the thread cannot be created the flag stays false, and PauseStopSignalWatch will not join a
  // thread that does not exist.
  g_stopWatching = pthread_create(&g_stopWatcher, nullptr, WatchStopSignals, nullptr) == 0;
}

}  // namespace

void BlockStopSignals() {
  // Call this before starting other threads: they inherit the mask, and a thread without it could
  // take the signal and end the process with no clean-up.
  const sigset_t set = StopSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void RemoveStageOnStopSignal(OutputStage& stage) {
  g_stopStage = &stage;
  StartStopSignalWatch();
}

void PauseStopSignalWatch() {
  if (!g_stopWatching) return;
  // Ends the watcher and waits for it. A stop signal arriving during the pause stays pending, as
  // it is blocked, and is taken after ResumeStopSignalWatch.
  pthread_kill(g_stopWatcher, QuietSignal());
  pthread_join(g_stopWatcher, nullptr);
  g_stopWatching = false;
}

void ResumeStopSignalWatch() {
  // Does nothing before RemoveStageOnStopSignal has named a stage, or while the watcher already
  // runs.
  if (g_stopStage && !g_stopWatching) StartStopSignalWatch();
}

// Pass 0 once the child has been waited for; otherwise a stop could kill an unrelated process that
// got the same pid.
void KillOnStopSignal(int pid) { g_stopChild.store(pid); }

CString OutputStage::File(const wchar_t* name) const { return Join(m_stage, name); }

CString OutputStage::Commit() {
  std::lock_guard<std::mutex> hold(m_mutex);
  const fs::path out(Native(m_out));
  const fs::path stage(Native(m_stage));
  // The mark goes in last and is made durable before any rename, so the folder put in place can be
  // replaced by the next run.
  if (int error = WriteDurable((stage / kRunMark).string(), std::string()); error != 0)
    return L"cannot write into " + m_out + L": " + Reason(error);
  SyncFolder(stage);
  if (!Exists(out)) {
    if (::rename(stage.c_str(), out.c_str()) != 0)
      return L"cannot create the output folder " + m_out + L": " + Reason(errno);
  } else {
    // Two renames; the marker tells a later run how far a killed one came.
    const std::string marker = sibling("swap"), old = sibling("old");
    if (int error = WriteDurable(marker, stage.string() + "\n"); error != 0) {
      ::unlink(marker.c_str());
      return L"cannot replace the output folder " + m_out + L": " + Reason(error);
    }
    // The marker must be on disk before the first rename; otherwise a crash could leave no target
    // and no hint of which stage was complete.
    SyncFolder(out.parent_path());
    if (::rename(out.c_str(), old.c_str()) != 0) {
      const int error = errno;
      ::unlink(marker.c_str());
      return L"cannot replace the output folder " + m_out + L": " + Reason(error);
    }
    // If the second rename fails, the former folder is moved back, so the user keeps the earlier
    // result.
    if (::rename(stage.c_str(), out.c_str()) != 0) {
      const int error = errno;
      ::rename(old.c_str(), out.c_str());
      ::unlink(marker.c_str());
      return L"cannot replace the output folder " + m_out + L": " + Reason(error);
    }
    // The new folder's name is made durable before the marker goes. Should deleting the old folder
    // fail, recover() of a later run removes it.
    SyncFolder(out.parent_path());
    ::unlink(marker.c_str());
    std::error_code ec;
    fs::remove_all(old, ec);
  }
  SyncFolder(out.parent_path());
  // An empty m_stage tells the destructor and Abandon that there is nothing left to delete.
  m_stage.Empty();
  return CString();
}

}  // namespace vxbatch
