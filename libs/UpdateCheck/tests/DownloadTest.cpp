// Transfers over the loopback server and the download queue: messages and
// callbacks, stop, size and CRC checks, paths and free space.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <mutex>

#include "ServerFixture.h"
#include "TestEnv.h"
#include "UpdateCheck/Download.h"
#include "afx/ui/driver.h"
#include "corebase/CurlManager.h"

namespace {

using namespace uctest;

bool waitFor(const std::function<bool()>& cond) { return AfxWaitFor(cond, 600000) != FALSE; }

// Files named "*.part.*" left in a folder (temporary names of transfers).
int partFiles(const fs::path& dir) {
  int n = 0;
  std::error_code ec;
  for (auto& e : fs::recursive_directory_iterator(dir, ec))
    if (e.path().filename().string().find(".part.") != std::string::npos) ++n;
  return n;
}

class CurlTest : public UcWorld {
 protected:
  void SetUp() override {
    UcWorld::SetUp();
    writeText(m_serverRoot / "files/a.bin", "first file");
    m_server = std::make_unique<LoopbackServer>(m_serverRoot);
    ASSERT_GT(m_server->Port(), 0);
  }
  void TearDown() override {
    m_server.reset();
    UcWorld::TearDown();
  }
  std::unique_ptr<LoopbackServer> m_server;
};

TEST_F(CurlTest, AnswersAndWhatIsLeftOnDisk) {
  vxCurlManager curl;
  curl.init(tConnectionSettings(), nullptr);
  fs::path target = m_root / "got/a.bin";
  EXPECT_EQ(curl.downloadFile(win(target), m_server->Url("files/a.bin"), true, 0), vxCurlManager::eOk);
  EXPECT_EQ(readText(target), "first file");

  // 404, a body shorter than announced, an address not allowed: the old file stays.
  EXPECT_EQ(curl.downloadFile(win(target), m_server->Url("files/none.bin"), true, 0), vxCurlManager::eHttpError);
  EXPECT_EQ(curl.downloadFile(win(target), m_server->Url("_short/5000"), true, 0), vxCurlManager::eShort);
  EXPECT_EQ(curl.downloadFile(win(target), L"http://update.invalid/a.bin", true, 0), vxCurlManager::eRefused);
  EXPECT_EQ(readText(target), "first file");
  EXPECT_FALSE(fs::exists(m_root / "got/none.bin"));
  EXPECT_EQ(partFiles(m_root), 0);

  // Without overwrite an existing file is kept as it is.
  EXPECT_EQ(curl.downloadFile(win(target), m_server->Url("_short/5000"), false, 0), vxCurlManager::eOk);
  EXPECT_EQ(readText(target), "first file");
}

// A list or catalogue over its limit, announced (1 GB) or not, and a
// redirection are refused while receiving; the previous copy stays, memory
// stays bounded, and the refusal names the address and the limit.
TEST_F(CurlTest, OversizedAndRedirectedAnswersKeepThePreviousCopy) {
  const fs::path target = m_root / "got/datasets.inf";
  writeText(target, "previous copy");
  struct Case {
    const char* path;
    vxCurlManager::RetCode rc;
    bool named;  // the refusal names address and limit
  } cases[] = {
      {"_big/1073741824", vxCurlManager::eTooLarge, true},
      {"_unsized/1073741824", vxCurlManager::eTooLarge, true},
      {"_unsized/5000000", vxCurlManager::eTooLarge, true},
      {"_moved/files/a.bin", vxCurlManager::eHttpError, false},
  };
  rusage before{};
  ::getrusage(RUSAGE_SELF, &before);
  for (const Case& c : cases) {
    vxCurlManager curl;
    curl.init(tConnectionSettings(), nullptr);
    EXPECT_EQ(curl.downloadFile(win(target), m_server->Url(c.path), true, 0), c.rc) << c.path;
    EXPECT_EQ(readText(target), "previous copy") << c.path;
    testing::internal::CaptureStderr();
    EXPECT_EQ(CDownloadQueue::DownloadFile(win(target), m_server->Url(c.path), 1, 1, 0), 1) << c.path;
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string limit = std::to_string(vxCurlManager::kListLimit);
    EXPECT_EQ(c.named, said.find(CString(m_server->Url(c.path)).ToUtf8()) != std::string::npos &&
                           said.find(limit) != std::string::npos)
        << c.path << ": " << said;
    EXPECT_EQ(readText(target), "previous copy") << c.path;
  }
  EXPECT_EQ(partFiles(m_root), 0);
  rusage after{};
  ::getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 256 * 1024) << "kB";  // far below the 1 GB offered
  // Within the limit the same answers are taken.
  vxCurlManager curl;
  curl.init(tConnectionSettings(), nullptr);
  EXPECT_EQ(curl.downloadFile(win(target), m_server->Url("_unsized/5000000"), true, 0, 5000000), vxCurlManager::eOk);
  EXPECT_EQ(fs::file_size(target), 5000000u);
}

int abortAtOnce(void*, double total, double, double, double) { return total > 0 ? 1 : 0; }

TEST_F(CurlTest, ProgressCanAbortAndTimesAreRead) {
  vxCurlManager curl;
  curl.init(L"", L"", L"", L"", L"", &abortAtOnce);
  fs::path target = m_root / "got/slow.bin";
  EXPECT_EQ(curl.downloadFile(win(target), m_server->Url("_slow/100000"), true, 0), vxCurlManager::eAborted);
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(partFiles(m_root), 0);

  fs::last_write_time(m_serverRoot / "files/a.bin", fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
  auto expected = std::chrono::system_clock::to_time_t(
      std::chrono::file_clock::to_sys(fs::last_write_time(m_serverRoot / "files/a.bin")));
  CTime t;
  EXPECT_EQ(CDownloadQueue::GetFileTime(m_server->Url("files/a.bin"), t), 1);
  EXPECT_EQ(t.GetTime(), expected);
  EXPECT_EQ(CDownloadQueue::GetFileTime(m_server->Url("files/none.bin"), t), 0);
}

// The caller's dialog: records the completion messages; its progress control
// records what reaches it.
class CProgressProbe : public CProgressCtrl {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == PBM_SETRANGE32 || message == PBM_SETPOS) seen.push_back(message);
    return CProgressCtrl::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> seen;
};

class CDialogProbe : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_DOWNLOAD_FINISHED || message == WM_DOWNLOAD_ABORTED) {
      this->message = message;
      this->wParam = wParam;
      this->lParam = lParam;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

std::mutex g_doneMutex;
std::vector<ULONG_PTR> g_done;
std::vector<ULONG_PTR> g_finished;
void onDone(ULONG_PTR arg) {
  std::lock_guard lock(g_doneMutex);
  g_done.push_back(arg);
}
void onFinished(ULONG_PTR arg) {
  std::lock_guard lock(g_doneMutex);
  g_finished.push_back(arg);
}

class QueueTest : public CurlTest {
 protected:
  void SetUp() override {
    CurlTest::SetUp();
    for (int i = 1; i <= 3; ++i) writeText(m_serverRoot / ("files/f" + std::to_string(i)), "file " + std::to_string(i));
    UseDownloadFolder(m_download);
    ASSERT_TRUE(m_dialog.CreateEx(0, nullptr, L"Download", WS_POPUP, CRect(0, 0, 300, 100), nullptr, 0));
    ASSERT_TRUE(m_progress.Create(WS_CHILD, CRect(10, 10, 200, 30), &m_dialog, 1001));
    ASSERT_TRUE(m_cancel.Create(L"Abbrechen", WS_CHILD | WS_VISIBLE, CRect(10, 40, 100, 60), &m_dialog, IDCANCEL));
    m_ui.dialog = &m_dialog;
    m_ui.progress = &m_progress;
    m_ui.cancelButtonId = IDCANCEL;
    m_ui.wParam = 7;
    m_ui.lParam = 99;
    m_ui.finishedCallback = onFinished;
    std::lock_guard lock(g_doneMutex);
    g_done.clear();
    g_finished.clear();
  }
  void TearDown() override {
    m_cancel.DestroyWindow();
    m_progress.DestroyWindow();
    m_dialog.DestroyWindow();
    CurlTest::TearDown();
  }
  tDownloadFileInfo& Add(CDownloadQueue& q, const char* serverPath, const fs::path& local, LONGLONG size = 10) {
    tDownloadFileInfo& f = q.AddFileInfo();
    f.url = m_server->Url(serverPath);
    f.localPath = win(local);
    f.size = size;
    return f;
  }
  CDialogProbe m_dialog;
  CProgressProbe m_progress;
  CButton m_cancel;
  tDownloadUI m_ui;
};

TEST_F(QueueTest, ThreeFilesThenFinished) {
  CDownloadQueue q;
  EXPECT_EQ(q.StartDownload(m_ui), 0);  // nothing to fetch
  for (int i = 1; i <= 3; ++i) {
    tDownloadFileInfo& f = Add(q, ("files/f" + std::to_string(i)).c_str(), m_download / ("f" + std::to_string(i)));
    f.doneCallback = onDone;
    f.doneArgument = ULONG_PTR(i);
  }
  ASSERT_EQ(q.StartDownload(m_ui), 1);
  CString caption;
  m_cancel.GetWindowText(caption);
  EXPECT_EQ(caption, L"Download abbrechen");
  ASSERT_TRUE(waitFor([&] { return m_dialog.message != 0; }));
  EXPECT_EQ(m_dialog.message, UINT(WM_DOWNLOAD_FINISHED));
  EXPECT_EQ(m_dialog.wParam, WPARAM(7));
  EXPECT_EQ(m_dialog.lParam, LPARAM(99));
  EXPECT_EQ(g_done, (std::vector<ULONG_PTR>{1, 2, 3}));
  EXPECT_EQ(g_finished, (std::vector<ULONG_PTR>{99}));
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(readText(m_download / ("f" + std::to_string(i))), "file " + std::to_string(i));
}

TEST_F(QueueTest, StopMidFileLeavesNoPartialFile) {
  CDownloadQueue q;
  Add(q, "_slow/200000", m_download / "slow.bin", 200000);
  Add(q, "files/f1", m_download / "after.bin");
  ASSERT_EQ(q.StartDownload(m_ui), 1);
  ASSERT_TRUE(waitFor([&] { return std::count(m_progress.seen.begin(), m_progress.seen.end(), PBM_SETPOS) > 0; }));
  q.StopDownload();
  ASSERT_TRUE(waitFor([&] { return m_dialog.message != 0; }));
  EXPECT_EQ(m_dialog.message, UINT(WM_DOWNLOAD_ABORTED));
  EXPECT_TRUE(g_finished.empty());
  EXPECT_FALSE(fs::exists(m_download / "slow.bin"));
  EXPECT_FALSE(fs::exists(m_download / "after.bin"));
  EXPECT_EQ(partFiles(m_download), 0);
  // The range came before the first position.
  ASSERT_FALSE(m_progress.seen.empty());
  EXPECT_EQ(m_progress.seen.front(), UINT(PBM_SETRANGE32));
  waitFor([&] { return !m_progress.IsWindowVisible(); });
  EXPECT_FALSE(m_progress.IsWindowVisible());
}

// A queued file is refused when it is longer than its record's size, or
// when the record names no size.
TEST_F(QueueTest, FilesOverTheirRecordsSizeOrWithoutOneAreRefused) {
  struct {
    const char* path;
    LONGLONG size;
    bool ok;
  } cases[] = {
      {"files/f1", 6, true},
      {"_big/10000000", 1000, false},
      {"files/f1", 0, false},
  };
  for (const auto& c : cases) {
    m_dialog.message = 0;
    CDownloadQueue q;
    Add(q, c.path, m_download / "package.zip", c.size);
    ASSERT_EQ(q.StartDownload(m_ui), 1);
    ASSERT_TRUE(waitFor([&] { return m_dialog.message != 0; }));
    EXPECT_EQ(m_dialog.message, UINT(c.ok ? WM_DOWNLOAD_FINISHED : WM_DOWNLOAD_ABORTED)) << c.path << " " << c.size;
    EXPECT_EQ(fs::exists(m_download / "package.zip"), c.ok) << c.path << " " << c.size;
    fs::remove(m_download / "package.zip");
  }
  EXPECT_EQ(partFiles(m_download), 0);
}

TEST_F(QueueTest, ChecksRefuseWrongFilesAndPaths) {
  const std::string body = "file 1";
  struct {
    LONGLONG size;
    unsigned long crc;
    bool ok;
  } cases[] = {{LONGLONG(body.size()), crcOf(body), true},
               {LONGLONG(body.size()) + 1, crcOf(body), false},
               {LONGLONG(body.size()), crcOf(body) ^ 1, false}};
  for (const auto& c : cases) {
    m_dialog.message = 0;
    CDownloadQueue q;
    tDownloadFileInfo& f = Add(q, "files/f1", m_download / "checked.bin");
    f.bVerify = true;
    f.exactSize = c.size;
    f.crc32 = c.crc;
    ASSERT_EQ(q.StartDownload(m_ui), 1);
    ASSERT_TRUE(waitFor([&] { return m_dialog.message != 0; }));
    EXPECT_EQ(m_dialog.message, UINT(c.ok ? WM_DOWNLOAD_FINISHED : WM_DOWNLOAD_ABORTED));
    EXPECT_EQ(fs::exists(m_download / "checked.bin"), c.ok);
  }
  // A copy already there while the server has none counts only when it passes.
  for (bool good : {true, false}) {
    m_dialog.message = 0;
    writeText(m_download / "present.bin", good ? body : "tampered");
    CDownloadQueue q;
    tDownloadFileInfo& f = Add(q, "files/none", m_download / "present.bin");
    f.bVerify = true;
    f.exactSize = LONGLONG(body.size());
    f.crc32 = crcOf(body);
    ASSERT_EQ(q.StartDownload(m_ui), 1);
    ASSERT_TRUE(waitFor([&] { return m_dialog.message != 0; }));
    EXPECT_EQ(m_dialog.message, UINT(good ? WM_DOWNLOAD_FINISHED : WM_DOWNLOAD_ABORTED));
    EXPECT_EQ(fs::exists(m_download / "present.bin"), good);
  }
  // Outside the download folder or through "..": not started.
  for (const fs::path& p : {m_download / ".." / "escaped.bin", m_root / "elsewhere.bin"}) {
    CDownloadQueue q;
    Add(q, "files/f1", p);
    EXPECT_EQ(q.StartDownload(m_ui), 0) << p;
  }
  EXPECT_FALSE(fs::exists(m_root / "escaped.bin"));
}

// Two file systems: "big" with 1000 bytes free, "small" with 100.
bool twoFileSystems(const wchar_t* path, ULONGLONG& freeBytes, ULONGLONG* fsId) {
  bool small = CString(path).Find(L"\\small\\") >= 0;
  freeBytes = small ? 100 : 1000;
  if (fsId) *fsId = small ? 2 : 1;
  return true;
}

TEST_F(QueueTest, FreeSpaceOfEveryFileSystem) {
  CDownloadQueue::SetFreeSpaceQuery(twoFileSystems);
  struct {
    LONGLONG big, small;
    bool starts;
  } cases[] = {{1000, 100, true}, {1000, 101, false}, {1001, 10, false}};
  for (const auto& c : cases) {
    m_dialog.message = 0;
    m_ui.message.Empty();
    CDownloadQueue q;
    Add(q, "files/f1", m_download / "big" / "a.bin", c.big);
    Add(q, "files/f2", m_download / "small" / "b.bin", c.small);
    int started = q.StartDownload(m_ui);
    EXPECT_EQ(started, c.starts ? 1 : 0) << c.big << " " << c.small;
    if (started) {
      ASSERT_TRUE(waitFor([&] { return m_dialog.message != 0; }));
    } else {
      CString folder = win(m_download / (c.small > 100 ? "small" : "big"));
      EXPECT_GE(m_ui.message.Find(L"nicht genügend freien Speicherplatz"), 0);
      EXPECT_GE(m_ui.message.Find(folder), 0) << CStringA(m_ui.message).GetString();
    }
  }
}

TEST_F(QueueTest, FirstFailureStopsTheQueue) {
  CDownloadQueue q;
  Add(q, "files/none", m_download / "missing.bin");
  Add(q, "files/f2", m_download / "f2");
  ASSERT_EQ(q.StartDownload(m_ui), 1);
  ASSERT_TRUE(waitFor([&] { return m_dialog.message != 0; }));
  EXPECT_EQ(m_dialog.message, UINT(WM_DOWNLOAD_ABORTED));
  EXPECT_FALSE(fs::exists(m_download / "f2"));
  EXPECT_TRUE(g_finished.empty());
}

}  // namespace
