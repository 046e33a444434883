// The child process of work beside the run's own, and what it hands back.
#include "SideProcess.h"

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

#include <corebase/RefusedValues.h>

#include "BatchLog.h"
#include "Files.h"

namespace vxbatch {
namespace {

// The parts of the child's message: a kind, the length, the bytes (UTF-8).
enum Part : char {
  kStatus = 's',
  kFailure = 'f',
  kFailedFile = 'w',
  kFailedError = 'e',
  kRefused = 'r',
  kWarning = 'm',
  kEnd = 'z'
};

// Each part is one byte of kind, four bytes of length in the machine's own byte order, then the
// text. Both ends are the same program after a fork, so the order agrees. A status of "0" takes 1
// + 4 + 1 = 6 bytes.
void Put(std::string& message, Part part, const std::string& bytes) {
  message += static_cast<char>(part);
  const std::uint32_t n = static_cast<std::uint32_t>(bytes.size());
  message.append(reinterpret_cast<const char*>(&n), sizeof n);
  message += bytes;
}

std::string Utf8(const CString& text) { return afx::EncodeUtf8(static_cast<LPCTSTR>(text)); }
CString Wide(const std::string& bytes) { return CString(afx::NarrowToWide(bytes).c_str()); }

// A pipe may take a long message in pieces, so the loop goes on from what was written; an
// interrupted write is tried again.
bool WriteWhole(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Reads until the end of the pipe, which comes once no process holds the writing end. Start
// therefore closes the run's copy of it, or this read would never return. A read error ends it
// too; Parse then finds the end part missing.
std::string ReadWhole(int fd) {
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return bytes;
}

// The threads of the process (1: the calling one alone).
int ThreadCount() {
  // -1 when the directory cannot be read; Start then does the work here, as with more than one
  // thread.
  DIR* dir = ::opendir("/proc/self/task");
  if (!dir) return -1;
  int count = 0;
  while (const dirent* entry = ::readdir(dir))
    if (entry->d_name[0] != '.') ++count;
  ::closedir(dir);
  return count;
}

// Counts the processors this process may run on, not those of the machine. A failed query counts
// as one.
int Processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return CPU_COUNT(&set);
}

// A fork copies the buffers too: text not yet flushed would come out once from each process. The
// child flushes again before _exit, which leaves stdio buffers unwritten.
void FlushStreams() {
  std::cout.flush();
  std::wcout.flush();
  std::cerr.flush();
  std::wcerr.flush();
  std::fflush(nullptr);
}

// What the child says of its run.
struct ChildRun {
  bool whole = false;  // the message came to its end
  int status = 1;
  std::vector<CString> failures, warnings;
  std::vector<std::wstring> refused;
  FailedWriteRecord failed;
};

// Takes the message apart part by part. A message cut short leaves `whole` false and the status at
// 1 unless a status part was read; the parts before the cut are kept.
ChildRun Parse(const std::string& message) {
  ChildRun run;
  size_t at = 0;
  while (at + 1 + sizeof(std::uint32_t) <= message.size()) {
    const Part part = static_cast<Part>(message[at]);
    std::uint32_t n = 0;
    std::memcpy(&n, message.data() + at + 1, sizeof n);
    at += 1 + sizeof n;
    // The length reaches past what arrived: the child ended in the middle of this part.
    if (at + n > message.size()) break;
    const std::string bytes = message.substr(at, n);
    at += n;
    switch (part) {
      case kStatus: run.status = std::atoi(bytes.c_str()); break;
      case kFailure: run.failures.push_back(Wide(bytes)); break;
      case kFailedFile: run.failed.file = bytes; break;
      case kFailedError: run.failed.error = std::atoi(bytes.c_str()); break;
      case kRefused: run.refused.push_back(afx::NarrowToWide(bytes)); break;
      case kWarning: run.warnings.push_back(Wide(bytes)); break;
      // The end part counts as the end only when no byte follows it.
      case kEnd: run.whole = at == message.size(); return run;
    }
  }
  return run;
}

// Refusals noted before the child started: noted again, in their place, when it has ended.
std::vector<std::wstring> g_refusedBefore;

// The resident bytes of the process; 0 when not known.
long long ResidentBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long long size = 0, resident = 0;
  // The second number is the resident size in pages, hence the page size below.
  const bool read = std::fscanf(f, "%lld %lld", &size, &resident) == 2;
  std::fclose(f);
  return read ? resident * ::sysconf(_SC_PAGESIZE) : 0;
}

}  // namespace

bool WorkBeside(int components) {
  // Any text but "0" and "thread" asks for the child, whatever the component count, processors and
  // memory.
  if (const char* asked = std::getenv("VX_SIDE_BY_SIDE"); asked && *asked)
    return std::strcmp(asked, "0") != 0 && std::strcmp(asked, "thread") != 0;
  if (components <= kBesideComponents || Processors() < 2) return false;
  const long long resident = ResidentBytes();
  // An unknown size (0) refuses the child. 900 MiB resident gives 1800 of the 1900 allowed and
  // passes; 1000 MiB gives 2000 and does not.
  return resident > 0 && 2 * resident <= kBesideMemory;
}

bool RenderBeside() {
  if (const char* asked = std::getenv("VX_SIDE_BY_SIDE"); asked && *asked) {
    // "thread" skips the processor count; a text other than these three falls through to it.
    if (std::strcmp(asked, "thread") == 0) return true;
    if (std::strcmp(asked, "1") == 0 || std::strcmp(asked, "0") == 0) return false;
  }
  return Processors() >= 2;
}

int SideProcess::Start(bool beside, const std::function<int()>& work) {
  // Warnings held for a later place would be given out by the child alone.
  if (!beside || HeldWarnings::Holding() || HeldOutput::Holding()) return work();
  // Paused before the threads are counted, and until the child's pid is given to KillOnStopSignal.
  // Each way out in the run resumes it.
  PauseStopSignalWatch();
  int pipe[2] = {-1, -1};
  // A fork copies the calling thread alone, so a lock held by another would stay locked in the
  // child. With a wrong count no pipe is opened, and there is none to close.
  if (ThreadCount() != 1 || ::pipe2(pipe, O_CLOEXEC) != 0) {
    ResumeStopSignalWatch();
    return work();
  }
  // The lengths at the split: the child sends the entries from here on, and Join cuts the run's
  // lists back to here when needed.
  m_failures = static_cast<int>(g_failures.GetSize());
  m_warnings = static_cast<int>(ModuleWarningsShown().GetSize());
  g_refusedBefore = vxNumber::TakeRefused();
  FlushStreams();
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(pipe[0]);
    ::close(pipe[1]);
    for (const std::wstring& text : g_refusedBefore) vxNumber::NoteRefused(text);
    g_refusedBefore.clear();
    ResumeStopSignalWatch();
    return work();
  }
  if (pid == 0) {
    ::close(pipe[0]);
    // The child goes with the run.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Had the run ended before prctl, the signal would never come; a changed parent shows that.
    if (::getppid() != parent) ::_exit(1);
    int status = 1;
    // An exception must not leave this block: it would unwind into the child's copy of the caller,
    // which would go on with the run's work.
    try {
      status = work();
    } catch (const std::exception& e) {
      status = Fail(CString(L"the work beside the run failed: ") + Wide(e.what()));
    } catch (...) {
      status = Fail(L"the work beside the run failed");
    }
    FlushStreams();
    std::string message;
    Put(message, kStatus, std::to_string(status));
    for (INT_PTR i = m_failures; i < g_failures.GetSize(); ++i) Put(message, kFailure, Utf8(g_failures[i]));
    const FailedWriteRecord kept = KeptFailedWrite();
    Put(message, kFailedFile, kept.file);
    Put(message, kFailedError, std::to_string(kept.error));
    for (const std::wstring& text : vxNumber::TakeRefused()) Put(message, kRefused, afx::EncodeUtf8(text));
    const CStringArray& warned = ModuleWarningsShown();
    for (INT_PTR i = m_warnings; i < warned.GetSize(); ++i) Put(message, kWarning, Utf8(warned[i]));
    Put(message, kEnd, std::string());
    // Sent after the work is done, so Join waits through the work in its read. _exit then skips
    // the exit handlers and static destructors copied from the run.
    const bool sent = WriteWhole(pipe[1], message);
    ::_exit(sent ? 0 : 1);
  }
  ::close(pipe[1]);
  m_pid = pid;
  m_from = pipe[0];
  KillOnStopSignal(pid);
  ResumeStopSignalWatch();
  HeldOutput::Begin();
  m_holding = true;
  return 0;
}

int SideProcess::Join(int own) {
  // Without a child, `own` alone comes back: the status of work done in Start is known from
  // Start's answer.
  if (m_pid <= 0) return own;
  m_holding = false;
  // Read before waiting: a child whose message is larger than the pipe holds blocks in its write,
  // and waitpid would wait for it forever.
  const std::string message = ReadWhole(m_from);
  ::close(m_from);
  m_from = -1;
  // The child has closed its end: a stop signal from now on leaves it to end by itself.
  KillOnStopSignal(0);
  int status = 0;
  pid_t waited = -1;
  do waited = ::waitpid(m_pid, &status, 0);
  while (waited < 0 && errno == EINTR);
  m_pid = -1;
  ChildRun child = Parse(message);
  // Taken out so that they can be noted last: first those from before the split, then the child's,
  // then the run's own.
  const std::vector<std::wstring> ownRefused = vxNumber::TakeRefused();
  const bool failed = !child.whole || child.status != 0;
  // What the run noted was before (the child's), or of work that did not run (when it failed).
  if (failed) {
    HeldOutput::Drop();
    g_failures.SetSize(m_failures);
    ModuleWarningsShown().SetSize(m_warnings);
  }
  for (const std::wstring& text : g_refusedBefore) vxNumber::NoteRefused(text);
  for (const std::wstring& text : child.refused) vxNumber::NoteRefused(text);
  if (!failed)
    for (const std::wstring& text : ownRefused) vxNumber::NoteRefused(text);
  g_refusedBefore.clear();
  // After a failure the child's record replaces the run's even when it is empty; otherwise it does
  // so when it names a file.
  if (failed || !child.failed.file.empty()) SetFailedWrite(child.failed);
  for (const CString& text : child.failures) g_failures.Add(text);
  if (!child.whole) {
    CString why = L"the work beside the run ended without its result";
    if (waited > 0 && WIFSIGNALED(status)) why.Format(L"the work beside the run ended by signal %d", WTERMSIG(status));
    return Fail(why);
  }
  if (failed) return child.status;
  // A module warning the child showed is not shown again by the run.
  CStringArray& warned = ModuleWarningsShown();
  // The run's own warnings are set aside and the list is rebuilt, the child's first. If the child
  // showed A and the run A and B, the list gains A and B, and the run's held line of A is dropped.
  std::vector<CString> ownWarnings;
  for (INT_PTR i = m_warnings; i < warned.GetSize(); ++i) ownWarnings.push_back(warned[i]);
  warned.SetSize(m_warnings);
  for (const CString& line : child.warnings) {
    warned.Add(line);
    for (const CString& mine : ownWarnings)
      if (mine == line) HeldOutput::DropFirstError(WarningLine(ModuleWarningText(line)));
  }
  for (const CString& mine : ownWarnings)
    if (std::find(child.warnings.begin(), child.warnings.end(), mine) == child.warnings.end()) warned.Add(mine);
  HeldOutput::Release();
  return own;
}

void SideProcess::end() {
  if (m_pid > 0) {
    ::kill(m_pid, SIGKILL);
    // Taken back before the wait below, since a pid waited for may be given to another process.
    KillOnStopSignal(0);
    while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {}
    m_pid = -1;
  }
  if (m_from >= 0) ::close(m_from);
  m_from = -1;
  // Only the lines held for the child: others may be held by the run meanwhile.
  if (m_holding && HeldOutput::Holding()) HeldOutput::Drop();
  m_holding = false;
}

SideProcess::~SideProcess() { end(); }

}  // namespace vxbatch
