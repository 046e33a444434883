// Download settings, the one download operation every fetch goes through,
// and the queue that downloads a list of files on a worker thread.
#include "UpdateCheck/Download.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

#include "Library.h"
#include "afx/path.h"
#include "afx/thread.h"
#include "afx/ui/driver.h"
#include "afx/ui/wnd.h"
#include "corebase/Logger.h"
#include "corebase/RegUtil.h"
#include "corebase/SysUtil.h"
#include "corebase/WaitMessage.h"

namespace {

// Fetches files through the curl manager, singly or as a queue on a worker thread. StartDownload
// checks paths and free space on the caller's thread, then starts Run, which publishes its queue
// in g_running; DownloadFile and ProgressHandler look there for the queue they serve. Stop and
// error pass between the threads as atomics, while progress and the end of a run reach the windows
// as posted messages. The settings behind GetSettings need Init before their paths are used, and
// the event m_hDone tells WaitForEnd and the destructor that the worker has finished with the
// queue.
constexpr UINT kMsgHideProgress = 0x8000 + 0x155;  // WM_APP + 0x155: hide the window in wParam
constexpr int kStopAnswer = 42;                    // non-zero: the curl manager aborts

// Set at the start of Run and cleared near its end. Null while a single file is fetched outside a
// queue, so such a fetch has no progress window and no stop flag.
std::atomic<CDownloadQueue*> g_running{nullptr};
// Null selects GetFreeBytesOfPath.
CDownloadQueue::FreeSpaceFn g_freeSpace = nullptr;

// The once-per-process choice between the curl path and the auto-proxy path.
std::mutex g_choiceMutex;
// -1: not decided yet, 0: curl with the shared manager, 1: auto-proxy path. Guarded by
// g_choiceMutex.
int g_useMoniker = -1;

// Progress counters of the running queue.
struct ProgressState {
  // Context text of the last callback; a different text marks the start of another file and resets
  // the counters.
  std::wstring context;
  int calls = 0;
  std::chrono::steady_clock::time_point start;
  std::chrono::steady_clock::time_point lastPos;
} g_progress;

// Carries out on the UI thread what the worker asks of the caller's windows.
class CProgressRelay : public CWnd {
 public:
  // The window is looked up by its handle again here, as it may have gone between the worker's
  // post and this call; without a window object the message is dropped.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kMsgHideProgress) {
      if (CWnd* w = CWnd::FromHandlePermanent(reinterpret_cast<HWND>(wParam))) w->ShowWindow(SW_HIDE);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Decides at the first call and keeps the answer, so later changes to the connection settings have
// no effect until ResetTransferChoice. The lock is held through the registry read, so two threads
// can't both decide.
bool usesAutoProxy() {
  std::lock_guard lock(g_choiceMutex);
  if (g_useMoniker < 0) {
    g_useMoniker = 0;
    if (GetSettings().connection.GetUseAutoConfig()) {
      CString url;
      if (CRegUtil::GetProfileStringCurUser(L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings",
                                            L"AutoConfigURL", url))
        g_useMoniker = 1;
    }
  }
  return g_useMoniker == 1;
}

// lstat doesn't follow a symbolic link, so a link to a directory fails S_ISDIR. No right for group
// or others may be set: mode 0700 passes, 0750 doesn't.
bool isOwnedPrivateDir(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Settings

tSettings& GetSettings() {
  static tSettings settings;
  return settings;
}

// Remembers the key because Store writes back to it. A missing local path gets the default; a
// missing network path leaves the member as it was.
void tSettings::Init(const CDirPath& key) {
  registryKey = key;
  connection.Init();
  CRegUtil::GetProfileIntCurUser(key, L"ProgramMode", mode);
  CString local;
  downloadPathLocal = CRegUtil::GetProfileStringCurUser(key, L"DownloadPathLocal", local)
                          ? CDirPath(local)
                          : GetDefaultDownloadPathLocal();
  CString network;
  if (CRegUtil::GetProfileStringCurUser(key, L"DownloadPathNetwork", network)) downloadPathNetwork = network;
}

void tSettings::Store() const {
  CRegUtil::WriteProfileIntCurUser(registryKey, L"ProgramMode", mode);
  CRegUtil::WriteProfileStringCurUser(registryKey, L"DownloadPathLocal", downloadPathLocal);
  CRegUtil::WriteProfileStringCurUser(registryKey, L"DownloadPathNetwork", downloadPathNetwork);
  connection.Store();
}

// Mode 1 starts from the default local folder, other modes from the current download path. A path
// of 55 characters is kept, one of 56 or an empty one gives way to the fallback folder, which can
// itself be empty.
CDirPath tSettings::GetUnzipPath() const {
  CDirPath path = mode == 1 ? GetDefaultDownloadPathLocal() : GetDownloadPath();
  if (path.IsEmpty() || path.GetLength() > 55) path = GetFallbackFolder();
  return path;
}

CDirPath tSettings::GetDefaultDownloadPathLocal() {
  const char* home = std::getenv("HOME");
  if (home && *home) {
    CDirPath downloads = AfxWindowsPath(std::string(home) + "/Downloads");
    // Taken only when the Downloads folder exists; the Installations folder below it is not
    // created here.
    if (PathIsDirectory(downloads)) return CDirPath(downloads ^ L"Installations\\");
  }
  return GetFallbackFolder();
}

// Tries XDG_CACHE_HOME, then .cache in the home folder, and last a new folder in /tmp. Empty when
// even that can't be created.
CDirPath tSettings::GetFallbackFolder() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = std::string(home) + "/.cache";
  std::string dir;
  if (!base.empty()) {
    std::string parent = base + "/vexaro";
    // mkdir makes one level at a time, so the order is from the outside in. Its results are
    // ignored since an existing folder also counts as an error; the check of the last level
    // decides.
    mkdir(base.c_str(), 0700);
    mkdir(parent.c_str(), 0700);
    dir = parent + "/Temp_Vexaro";
    mkdir(dir.c_str(), 0700);
    if (!isOwnedPrivateDir(dir)) {
      struct stat st {};
      // Ours but too open: close it; anybody else's: not used.
      if (lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid()) chmod(dir.c_str(), 0700);
      // Checked again because chmod may have failed or not been tried.
      if (!isOwnedPrivateDir(dir)) dir.clear();
    }
  }
  if (dir.empty()) {
    std::string tmpl = "/tmp/vexaro-XXXXXX";
    // mkdtemp writes the final name into the string and creates the folder with mode 0700. Another
    // call gives another folder.
    if (!mkdtemp(tmpl.data())) return CDirPath();
    dir = tmpl;
  }
  return CDirPath(AfxWindowsPath(dir) + L"\\");
}

// ---------------------------------------------------------------------------
// Checks

bool VerifyFile(const wchar_t* path, LONGLONG size, unsigned long crc) {
  FILE* f = std::fopen(AfxNativePath(path).c_str(), "rb");
  if (!f) return false;
  // zlib's start value for a running checksum, which the loop carries on from block to block.
  uLong c = crc32(0L, Z_NULL, 0);
  LONGLONG total = 0;
  unsigned char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    c = crc32(c, buf, uInt(n));
    total += LONGLONG(n);
  }
  // A read error ends the loop just as the end of the file does; ferror tells them apart and has
  // to be asked before fclose.
  bool readOk = !std::ferror(f);
  std::fclose(f);
  // unsigned long may have 64 bits, the checksum has 32, so both sides are cut to 32 before the
  // comparison.
  return readOk && total == size && (c & 0xFFFFFFFFul) == (crc & 0xFFFFFFFFul);
}

// Compares path texts without regard to case; the folder itself doesn't count as inside. A null
// path and an empty folder give false.
bool IsPathInside(const wchar_t* path, const wchar_t* folder) {
  if (!path || !folder || !*folder) return false;
  CString p(path);
  p.Replace(L'/', L'\\');
  // A ".." part of its own is refused before normalising could hide it.
  CString probe = L"\\" + p + L"\\";
  // The added backslashes let the search catch ".." as first or last part too: "..\a" becomes
  // "\..\a\". A name such as "a..b" passes.
  if (probe.Find(L"\\..\\") >= 0) return false;
  CString np = CFilePath(p).Normalized();
  CString nf = CDirPath(folder).Normalized().Trimmed();
  if (nf.IsEmpty()) return false;
  // Without the closing backslash "C:\dl2\a.zip" would count as inside "C:\dl".
  if (nf.Right(1) != L"\\") nf += L"\\";
  return np.GetLength() > nf.GetLength() && np.Left(nf.GetLength()).CompareNoCase(nf) == 0;
}

// ---------------------------------------------------------------------------
// One download

int CDownloadQueue::DownloadFile(const wchar_t* localFile, const wchar_t* url, int bQuiet, int bAcceptExisting,
                                 int extra, long long maxBytes) {
  // Gives 1 when the file was fetched or, with bAcceptExisting, when an earlier copy is there;
  // else 0. Both transfer paths end in the same handling of failures below.
  CString local(localFile ? localFile : L"");
  bool done = false;
  vxCurlManager::RetCode rc = vxCurlManager::eFailed;
  if (usesAutoProxy()) {
    // The automatic-proxy path: a wait window instead of progress, no cancel.
    CreateDirectoryRecursive(CFilePath(local).GetDirPath());
    std::unique_ptr<CWaitMessage> wait;
    // The wait window appears only on the UI thread, and not for "inf" files such as the server
    // list and the catalogues.
    if (CFilePath(local).GetFileExt().CompareNoCase(L"inf") != 0 && AfxIsUiThread()) {
      wait = std::make_unique<CWaitMessage>();
      wait->Create(AfxGetMainWnd());
      wait->SetRange(0, 100);
      wait->SetProzent(20);
      wait->Show(uc::Tr(L"Datei wird heruntergeladen..."));
    }
    vxCurlManager curl;
    const tConnectionSettings& cs = GetSettings().connection;
    curl.init(cs, nullptr);
    rc = curl.downloadFile(local, url, true, extra, maxBytes);
    // Here the file must also exist on disk. A failure doesn't return but runs on to the common
    // handling.
    done = rc == vxCurlManager::eOk && PathFileExists(local);
    if (wait) wait->Hide();
    if (done) return 1;
  } else {
    vxCurlManager* curl = GetCurlManager(0);
    CDownloadQueue* running = g_running.load();
    // Set anew for each fetch, as the shared manager may still hold another caller's handler.
    // Without a progress window no handler is passed, and Run then sees a stop between two files.
    curl->init(GetSettings().connection,
               running && running->m_ui.progress ? &CDownloadQueue::ProgressHandler : nullptr);
    rc = curl->downloadFile(local, url, true, extra, maxBytes);
    if (rc == vxCurlManager::eOk) return 1;
    // A stop by the user ends here: no message, and an existing copy isn't accepted in its place.
    if (rc == vxCurlManager::eAborted) {
      if (running) running->m_error.store(1);
      return 0;
    }
  }
  if (rc == vxCurlManager::eTooLarge) {
    // Said whether quiet or not: the server sends more than a file of its kind holds.
    CString text;
    text.Format(uc::Tr(L"Die Antwort von %s ist größer als %s Bytes und wird verworfen."), url ? url : L"",
                std::to_wstring(maxBytes).c_str());
    CLogger::Log(text);
    std::fprintf(stderr, "%s\n", text.ToUtf8().c_str());
    if (!bQuiet) AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    // Keeps the general failure message below from following this one.
    bQuiet = 1;
  }
  // The copy may be an old one. Run therefore verifies the file after this return when bVerify is
  // set.
  if (bAcceptExisting && PathFileExists(local) && !PathIsDirectory(local)) return 1;
  if (!bQuiet) {
    CString text;
    text.Format(uc::Tr(L"Fehler beim Herunterladen der Datei:\n%s"), url ? url : L"");
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
  }
  return 0;
}

// Upper bound in bytes for one transfer. A verified file may not exceed its exact size; a listed
// size gets a tenth and 64 KB on top, so 1000000 allows 1165536. With neither the result is -1,
// which makes Run refuse the file.
long long CDownloadQueue::LimitOf(const tDownloadFileInfo& file) {
  if (file.bVerify && file.exactSize > 0) return file.exactSize;
  if (file.size > 0) return file.size + file.size / 10 + 65536;
  return -1;
}

int CDownloadQueue::GetFileTime(const wchar_t* url, CTime& time) {
  const tConnectionSettings& cs = GetSettings().connection;
  // A manager of its own leaves the shared one and its progress handler untouched.
  vxCurlManager curl;
  curl.init(cs, nullptr);
  return curl.getFileTime(time, url, 0) == vxCurlManager::eOk ? 1 : 0;
}

void CDownloadQueue::SetFreeSpaceQuery(FreeSpaceFn fn) { g_freeSpace = fn; }

void CDownloadQueue::ResetTransferChoice() {
  std::lock_guard lock(g_choiceMutex);
  g_useMoniker = -1;
}

// Called by the curl manager during a transfer: 0 lets it go on, kStopAnswer aborts it.
int CDownloadQueue::ProgressHandler(void* context, double total, double now, double, double) {
  CDownloadQueue* q = g_running.load();
  if (!q) return 0;
  // Asked before the total, so a stop also works while the size is still unknown.
  if (q->m_stop.load()) return kStopAnswer;
  if (total == 0) return 0;
  CWnd* progress = q->m_ui.progress;
  std::wstring ctx = context ? static_cast<const wchar_t*>(context) : L"";
  auto nowTime = std::chrono::steady_clock::now();
  if (ctx != g_progress.context) {
    g_progress.context = ctx;
    g_progress.calls = 0;
    g_progress.start = nowTime;
    g_progress.lastPos = std::chrono::steady_clock::time_point();
    // The bar counts in thousands of bytes: 5000000 bytes give the range 0 to 5000. SETPOS below
    // uses the same unit.
    if (progress) progress->PostMessage(PBM_SETRANGE32, 0, LPARAM(total / 1000));
  }
  if (g_progress.calls++ == 0) g_progress.start = nowTime;
  double elapsed = std::chrono::duration<double, std::milli>(nowTime - g_progress.start).count();
  // Projects the time so far onto the whole file, in milliseconds: 2500000 of 10000000 bytes in
  // 1000 ms makes 4000 ms in all, so 3000 remain. The first call has no basis and yields 0.
  double remaining = (now > 0 && g_progress.calls >= 2) ? total * (elapsed / now) - elapsed : 0;
  double sinceLast = std::chrono::duration<double, std::milli>(nowTime - g_progress.lastPos).count();
  // Limits the posts to about two a second, but in the last second every call posts, so the bar
  // gets to its end. The 0 of a first call shows its position at once.
  if (sinceLast > 500 || remaining < 1000) {
    if (progress) progress->PostMessage(PBM_SETPOS, WPARAM(now / 1000), 0);
    g_progress.lastPos = nowTime;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// The queue

CDownloadQueue::CDownloadQueue() = default;

// The worker uses the queue's members, so it is told to stop and given up to 20 minutes to end
// before the event and the relay go.
CDownloadQueue::~CDownloadQueue() {
  StopDownload();
  WaitForEnd(1200000);
  if (m_hDone) CloseHandle(m_hDone);
  if (m_relay) {
    if (m_relay->GetSafeHwnd()) m_relay->DestroyWindow();
    delete m_relay;
  }
}

// Fill the entry before StartDownload: the worker reads the list from then on, and Run empties it
// at the end.
tDownloadFileInfo& CDownloadQueue::AddFileInfo() {
  m_files.emplace_back();
  return m_files.back();
}

bool CDownloadQueue::WaitForEnd(DWORD ms) {
  // No event means no run was ever prepared, so there is nothing to wait for.
  if (!m_hDone) return true;
  // A blocking wait on the UI thread would hold up the messages the worker posts there, so the
  // event is polled instead.
  if (AfxIsUiThread()) return AfxWaitFor([this] { return WaitForSingleObject(m_hDone, 0) == WAIT_OBJECT_0; }, ms);
  return WaitForSingleObject(m_hDone, ms) == WAIT_OBJECT_0;
}

// Gives 0 without a text when the list is empty, a queue is running or the thread can't be
// started; a refused path or too little space leaves its reason in ui.message.
int CDownloadQueue::StartDownload(tDownloadUI& ui) {
  if (m_files.empty() || m_running.load() || g_running.load()) return 0;
  m_ui = ui;
  // Every file must lie inside the download folder.
  CDirPath folder = GetSettings().GetDownloadPath();
  for (const tDownloadFileInfo& f : m_files)
    if (!IsPathInside(f.localPath, folder)) {
      m_ui.message.Format(uc::Tr(L"Fehler beim Herunterladen der Datei:\n%s"), f.localPath.GetString());
      ui.message = m_ui.message;
      return 0;
    }
  // Free space on every file system the files go to.
  struct Need {
    LONGLONG sum = 0;
    ULONGLONG free = 0;
    CString path;
  };
  // Summed per file system: two files of 600 MB fit singly into 1000 MB free, but not together.
  std::map<ULONGLONG, Need> needs;
  FreeSpaceFn query = g_freeSpace ? g_freeSpace : &GetFreeBytesOfPath;
  for (const tDownloadFileInfo& f : m_files) {
    ULONGLONG freeBytes = 0, fs = 0;
    if (!query(CFilePath(f.localPath).GetDirPath(), freeBytes, &fs)) continue;  // a failing query skips the check
    Need& n = needs[fs];
    if (n.path.IsEmpty()) n.path = CFilePath(f.localPath).GetDirPath();
    n.free = freeBytes;
    n.sum += f.size;
  }
  for (auto& [fs, n] : needs) {
    if (n.sum >= 0 && ULONGLONG(n.sum) <= n.free) continue;
    CString drive = CDirPath(n.path).GetDrive();
    if (drive.GetLength() == 2 && drive[1] == L':')
      m_ui.message.Format(uc::Tr(L"Es gibt nicht genügend freien Speicherplatz auf dem Laufwerk %c."), drive[0]);
    else
      m_ui.message.Format(uc::Tr(L"Es gibt nicht genügend freien Speicherplatz auf dem Laufwerk %s."),
                          n.path.GetString());
    ui.message = m_ui.message;
    AfxMessageBox(m_ui.message, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  if (m_ui.dialog) {
    if (CWnd* cancel = m_ui.dialog->GetDlgItem(int(m_ui.cancelButtonId)))
      cancel->SetWindowText(uc::Tr(L"Download abbrechen"));
  }
  if (m_ui.progress) m_ui.progress->ShowWindow(SW_SHOW);
  // A window gets its messages on the thread that created it, so the relay is made only on the UI
  // thread. It is kept for later runs.
  if (!m_relay && AfxIsUiThread()) {
    m_relay = new CProgressRelay;
    m_relay->CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 0, 0), nullptr, 0);
  }
  // Manual reset: the event stays signalled after a run, so repeated waits succeed. It must be
  // reset before the thread starts, or WaitForEnd would answer for the run before.
  if (!m_hDone) m_hDone = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  ResetEvent(m_hDone);
  m_running.store(1);
  m_stop.store(0);
  m_error.store(0);
  m_index.store(0);
  if (!AfxBeginThread(&CDownloadQueue::WorkerProc, this, THREAD_PRIORITY_NORMAL)) {
    // Takes back what was set above, so that neither a later start nor a waiting caller hangs on a
    // worker that doesn't exist.
    m_running.store(0);
    SetEvent(m_hDone);
    return 0;
  }
  return 1;
}

UINT CDownloadQueue::WorkerProc(void* param) {
  static_cast<CDownloadQueue*>(param)->Run();
  return 0;
}

// Works through the files in order; the first failure ends the run and leaves the rest unfetched.
void CDownloadQueue::Run() {
  g_running.store(this);
  while (m_index.load() < int(m_files.size()) && !m_stop.load()) {
    tDownloadFileInfo& f = m_files[size_t(m_index.load())];
    const long long limit = LimitOf(f);
    if (limit < 0) {
      CString text;
      text.Format(uc::Tr(L"Für %s ist keine Größe angegeben: die Datei wird nicht heruntergeladen."),
                  f.url.GetString());
      CLogger::Log(text);
      if (m_ui.dialog) AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
      m_error.store(1);
      break;
    }
    // Not quiet, and an existing copy is accepted when the fetch fails.
    bool ok = DownloadFile(f.localPath, f.url, 0, 1, 0, limit) != 0;
    if (ok && f.bVerify && !VerifyFile(f.localPath, f.exactSize, f.crc32)) {
      // A file that fails its check is not kept, whether new or found.
      DeleteFile(f.localPath);
      ok = false;
    }
    if (!ok) {
      m_error.store(1);
      break;
    }
    // Runs on the worker thread, before the index moves on, so m_index still names this file.
    if (f.doneCallback) f.doneCallback(f.doneArgument);
    m_index.fetch_add(1);
  }
  m_running.store(0);
  if (m_ui.progress && m_relay) m_relay->PostMessage(kMsgHideProgress, WPARAM(m_ui.progress->GetSafeHwnd()), 0);
  if (m_stop.load() || m_error.load()) {
    if (m_ui.dialog) m_ui.dialog->PostMessage(WM_DOWNLOAD_ABORTED, m_ui.wParam, m_ui.lParam);
  } else {
    // Also on the worker thread, and before the dialog hears of the end.
    if (m_ui.finishedCallback) m_ui.finishedCallback(ULONG_PTR(m_ui.lParam));
    if (m_ui.dialog) m_ui.dialog->PostMessage(WM_DOWNLOAD_FINISHED, m_ui.wParam, m_ui.lParam);
  }
  // Emptied after success and failure alike; another run needs its files added again.
  m_files.clear();
  g_running.store(nullptr);
  // Has to stay last: a destructor waiting for this event goes on to free the queue.
  SetEvent(m_hDone);
}
