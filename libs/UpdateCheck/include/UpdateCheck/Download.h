// Download settings of the process and the download queue: files fetched on
// a worker thread while the caller's dialog shows progress and a cancel
// button. Every transfer goes through CDownloadQueue::DownloadFile.
#pragma once

#include <atomic>
#include <vector>

#include "UpdateCheck/UpdateCheckExport.h"
#include "afx/string.h"
#include "afx/time.h"
#include "afx/wintypes.h"
#include "corebase/CurlManager.h"
#include "corebase/FilePath.h"

class CWnd;

#define WM_DOWNLOAD_FINISHED (0x0400 + 107)  // 1131
#define WM_DOWNLOAD_ABORTED (0x0400 + 108)   // 1132

// Program mode, download folders and connection settings of the process.
struct UC_API tSettings {
  int mode = 0;  // 0 online, 1 network client, 2 administrator
  CDirPath downloadPathLocal;
  CDirPath downloadPathNetwork;
  CDirPath registryKey;
  tConnectionSettings connection;
  int serverReachable = 0;

  void Init(const CDirPath& key);
  void Store() const;
  int IsOnlineMode() const { return mode == 0 || mode == 2; }
  int IsAdminMode() const { return mode == 2; }
  CDirPath& GetDownloadPathRef() { return mode == 0 ? downloadPathLocal : downloadPathNetwork; }
  CDirPath GetDownloadPath() const { return mode == 0 ? downloadPathLocal : downloadPathNetwork; }
  CDirPath GetUnzipPath() const;
  // The user's "Downloads\Installations\" when that folder exists, else
  // the private fallback folder.
  static CDirPath GetDefaultDownloadPathLocal();
  // A private folder of the user (created with mode 0700, its mode checked):
  // "$XDG_CACHE_HOME/vexaro/Temp_Vexaro\" or "~/.cache/vexaro/Temp_Vexaro\".
  static CDirPath GetFallbackFolder();
};

UC_API tSettings& GetSettings();

struct UC_API tDownloadFileInfo {
  CString url;
  CString localPath;
  LONGLONG size = 0;
  void (*doneCallback)(ULONG_PTR) = nullptr;
  ULONG_PTR doneArgument = 0;
  // When set, the file counts only with exactly this size and CRC-32.
  bool bVerify = false;
  LONGLONG exactSize = -1;
  unsigned long crc32 = 0;
};

struct UC_API tDownloadUI {
  CWnd* dialog = nullptr;
  CWnd* progress = nullptr;
  CString message;
  void (*finishedCallback)(ULONG_PTR) = nullptr;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  UINT cancelButtonId = 0;
};

// True when the file has exactly that size and CRC-32 (zlib's crc32).
UC_API bool VerifyFile(const wchar_t* path, LONGLONG size, unsigned long crc);

// True when `path` lies inside `folder` after normalising and has no ".."
// part of its own.
UC_API bool IsPathInside(const wchar_t* path, const wchar_t* folder);

class UC_API CDownloadQueue {
 public:
  CDownloadQueue();
  ~CDownloadQueue();
  CDownloadQueue(const CDownloadQueue&) = delete;
  CDownloadQueue& operator=(const CDownloadQueue&) = delete;

  tDownloadFileInfo& AddFileInfo();
  int StartDownload(tDownloadUI& ui);
  void StopDownload() { m_stop.store(1); }
  bool IsRunning() const { return m_running.load() != 0; }
  // Waits for the worker to end (at most ms); true when it has.
  bool WaitForEnd(DWORD ms);
  int GetCurrentIndex() const { return m_index.load(); }

  // One download of at most `maxBytes` (a server list or catalogue by
  // default); a refused or failed one keeps the previous copy.
  static int DownloadFile(const wchar_t* localFile, const wchar_t* url, int bQuiet, int bAcceptExisting, int extra,
                          long long maxBytes = vxCurlManager::kListLimit);
  // The limit of a queued file: its record's size (exact when verified, else
  // with a tenth and 64 KB more for a rounded size text); -1 when the record
  // names none.
  static long long LimitOf(const tDownloadFileInfo& file);
  static int GetFileTime(const wchar_t* url, CTime& time);

  // The free-space query (bytes available and a file-system identity for a
  // path); replaceable for tests. Null restores the system's.
  typedef bool (*FreeSpaceFn)(const wchar_t* path, ULONGLONG& freeBytes, ULONGLONG* fsId);
  static void SetFreeSpaceQuery(FreeSpaceFn fn);
  // Forgets the once-per-process choice of transfer path (tests).
  static void ResetTransferChoice();

 private:
  static UINT WorkerProc(void* param);
  static int ProgressHandler(void* context, double total, double now, double, double);
  void Run();

  tDownloadUI m_ui;
  std::vector<tDownloadFileInfo> m_files;
  std::atomic<int> m_running{0};
  std::atomic<int> m_stop{0};
  std::atomic<int> m_error{0};
  std::atomic<int> m_index{0};
  HANDLE m_hDone = nullptr;
  CWnd* m_relay = nullptr;
};
