// Libraries loaded by the system's names with their application objects and
// string tables; threads and sync objects; profile settings.
#include <gtest/gtest.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <fstream>

#include "afx.h"
#include "core_print.h"
#include "core_test_dir.h"

// Both read the library linked into this program. The profile test borrows its application object,
// because the program has none of its own.
AFX_EXT_CLASS int AfxLinkedInitCount();
AFX_EXT_CLASS CWinApp* AfxLinkedApp();

namespace {

// The library's table also holds 101, with other text, so the string that comes back shows which
// table answered.
const AFX_STRING_ENTRY kProgramStrings[] = {{101, L"aus dem Programm"}};
AFX_STRING_TABLE(kProgramStrings);

// GetProcAddress returns an untyped pointer, so the compiler can't check these signatures against
// the exports; they must be kept in step by hand.
typedef const wchar_t* (*LoadStringFn)(UINT);
typedef HINSTANCE (*InstanceFn)();
typedef CWinApp* (*AppFn)();

// The library under test reports its start and stop through a log file named in the environment,
// so the variable has to be set before a test loads it.
class CoreLibrary : public CoreTempDir {
 protected:
  void SetUp() override {
    CoreTempDir::SetUp();
    ::setenv("AFX_TESTAPP_LOG", Native("log.txt").c_str(), 1);
    ::unsetenv("AFX_TESTAPP_REFUSE");
  }
  // Environment variables outlast a test. The refusing test doesn't clear its own switch, so
  // without this the next load in the process would be refused too.
  void TearDown() override {
    ::unsetenv("AFX_TESTAPP_LOG");
    ::unsetenv("AFX_TESTAPP_REFUSE");
    CoreTempDir::TearDown();
  }
  // Returns the whole history, so comparing it for equality also catches a second start or an
  // early stop.
  std::string Log() const { return Bytes("log.txt"); }
};

TEST_F(CoreLibrary, NamesMapToThisPlatformInOnePlace) {
  // Folder, version suffix and extension go, then "lib" and ".so" are added: "Rodevuze
  // Arx\Rodevuze_2k3x32.dbx" becomes "Rodevuze", then "libRodevuze.so". The "_x" of corebase_x is
  // no such suffix and stays, and a name already in the platform's form passes unchanged.
  struct {
    const wchar_t* system;
    const wchar_t* file;
  } cases[] = {
      {L"Basis\\netcommon_100x32.dll", L"libnetcommon.so"},
      {L"Rodevuze Arx\\Rodevuze_2k3x32.dbx", L"libRodevuze.so"},
      {L"NetTrinkw.dll", L"libNetTrinkw.so"},
      {L"..\\CAD\\Enabler\\cadcommon_100x32.dll", L"libcadcommon.so"},
      {L"kostradwddach-fs.dll", L"libkostradwddach-fs.so"},
      {L"corebase_x", L"libcorebase_x.so"},
      {L"libafx.so", L"libafx.so"},
  };
  for (auto& c : cases) EXPECT_EQ(CString(c.file), AfxMapLibraryName(c.system)) << CStringA(c.system).GetString();
}

TEST_F(CoreLibrary, AppObjectStartsOnLoadAndStopsOnUnload) {
  HMODULE lib = LoadLibrary(L"Testing\\afxtestapp_100x32.dll");
  ASSERT_NE(nullptr, lib) << GetLastError();
  // InitInstance ran inside the library's own state (its name, its strings).
  EXPECT_EQ("init AfxTestApp Größe aus der Bibliothek\n", Log());
  // Looking up a handle takes no reference, so this call needs no FreeLibrary. The short name
  // finds the module that was loaded with folder and suffix.
  EXPECT_EQ(lib, GetModuleHandle(L"afxtestapp.dll"));
  auto instance = reinterpret_cast<InstanceFn>(GetProcAddress(lib, "AfxTestInstance"));
  auto app = reinterpret_cast<AppFn>(GetProcAddress(lib, "AfxTestApp"));
  auto load = reinterpret_cast<LoadStringFn>(GetProcAddress(lib, "AfxTestLoadString"));
  ASSERT_TRUE(instance && app && load);
  EXPECT_EQ(nullptr, GetProcAddress(lib, "NoSuchEntry"));
  EXPECT_EQ(DWORD(ERROR_PROC_NOT_FOUND), GetLastError());
  EXPECT_EQ(lib, instance());
  ASSERT_NE(nullptr, app());
  EXPECT_STREQ(L"AfxTestApp", app()->m_pszAppName);
  EXPECT_EQ(lib, app()->m_hInstance);
  EXPECT_NE(app(), AfxGetApp());  // the program's state has its own (none here)

  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileName(lib, path, MAX_PATH);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(CString(L"libafxtestapp.so"), afx::PathFileName(CString(path)));

  // A second load only counts; the object is started once.
  HMODULE again = LoadLibrary(L"afxtestapp.dll");
  // This load is paired with the FreeLibrary below; the first reference still holds the library,
  // so no exit line appears yet.
  EXPECT_EQ(lib, again);
  EXPECT_TRUE(FreeLibrary(again));
  EXPECT_EQ("init AfxTestApp Größe aus der Bibliothek\n", Log());

  EXPECT_TRUE(FreeLibrary(lib));
  EXPECT_EQ("init AfxTestApp Größe aus der Bibliothek\nexit AfxTestApp Größe aus der Bibliothek\n", Log());
  EXPECT_EQ(nullptr, GetModuleHandle(L"afxtestapp.dll"));
  // The last reference is gone, so the stale handle is reported as a failure.
  EXPECT_FALSE(FreeLibrary(lib));
}

TEST_F(CoreLibrary, StringTablesFollowTheResourceHandle) {
  HMODULE lib = LoadLibrary(L"afxtestapp.dll");
  ASSERT_NE(nullptr, lib);
  auto load = reinterpret_cast<LoadStringFn>(GetProcAddress(lib, "AfxTestLoadString"));
  ASSERT_NE(nullptr, load);
  EXPECT_STREQ(L"Größe aus der Bibliothek", load(101));  // the library's own table

  CString s;
  EXPECT_TRUE(s.LoadString(101));
  EXPECT_EQ(CString(L"aus dem Programm"), s);  // the program's table first
  EXPECT_TRUE(s.LoadString(102));              // then the other tables
  EXPECT_EQ(CString(L"Nur in der Bibliothek"), s);
  // The handle must be put back before the library is freed, or later lookups would start from a
  // module that is gone.
  HINSTANCE old = AfxGetResourceHandle();
  AfxSetResourceHandle(lib);
  EXPECT_TRUE(s.LoadString(101));
  EXPECT_EQ(CString(L"Größe aus der Bibliothek"), s);
  wchar_t buf[6];
  // The size counts the terminator: 6 wide characters leave room for 5, and "Größe" is exactly 5
  // because ö and ß take one each.
  EXPECT_EQ(5, AfxLoadString(101, buf, 6));  // cut to the buffer
  EXPECT_STREQ(L"Größe", buf);
  AfxSetResourceHandle(old);

  ASSERT_TRUE(FreeLibrary(lib));
  EXPECT_FALSE(s.LoadString(102));  // gone with its library
  EXPECT_TRUE(s.LoadString(101));
  EXPECT_EQ(CString(L"aus dem Programm"), s);
}

TEST_F(CoreLibrary, RefusingAppFailsTheLoad) {
  ::setenv("AFX_TESTAPP_REFUSE", "1", 1);
  // The refusal undoes the load, so the caller gets no handle and owes no FreeLibrary.
  EXPECT_EQ(nullptr, LoadLibrary(L"afxtestapp.dll"));
  EXPECT_EQ(DWORD(ERROR_DLL_INIT_FAILED), GetLastError());
  EXPECT_EQ(nullptr, GetModuleHandle(L"afxtestapp.dll"));
  // MFC's order: InitInstance failed, ExitInstance ran, the library went away.
  EXPECT_EQ("init AfxTestApp Größe aus der Bibliothek\nexit AfxTestApp Größe aus der Bibliothek\n", Log());
  EXPECT_NE(-1, AfxLastLoadError().Find(L"InitInstance"));
  EXPECT_EQ(nullptr, LoadLibrary(L"NoSuchLibrary_100x32.dll"));
  EXPECT_EQ(DWORD(ERROR_MOD_NOT_FOUND), GetLastError());
  // The error text names the mapped file, not the name that was asked for.
  EXPECT_NE(-1, AfxLastLoadError().Find(L"libNoSuchLibrary.so")) << AfxLastLoadError().ToUtf8();
  LPTSTR text = nullptr;
  // With ALLOCATE_BUFFER the function stores a new buffer's address through this argument, hence
  // the cast of &text; the caller releases it with LocalFree.
  ASSERT_LT(0u,
            FormatMessage(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                          nullptr, ERROR_MOD_NOT_FOUND, 0, reinterpret_cast<LPTSTR>(&text), 0, nullptr));
  EXPECT_STREQ(L"The specified module could not be found.\r\n", text);
  LocalFree(text);
}

TEST_F(CoreLibrary, PlainDlopenAndLinkedLibrariesStartToo) {
  wchar_t program[MAX_PATH];
  ASSERT_GT(GetModuleFileName(nullptr, program, MAX_PATH), 0u);
  std::string folder = AfxNativePath(afx::PathFolder(CString(program)));
  // Going past LoadLibrary runs the library's constructors but not its InitInstance; AfxWinInit
  // below starts objects that are still waiting.
  void* h = ::dlopen((folder + "/libafxtestapp.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(nullptr, h);
  EXPECT_EQ("", Log());  // constructed, not started yet
  EXPECT_TRUE(AfxWinInit());
  EXPECT_EQ("init AfxTestApp Größe aus der Bibliothek\n", Log());
  ::dlclose(h);
  EXPECT_EQ("init AfxTestApp Größe aus der Bibliothek\nexit AfxTestApp Größe aus der Bibliothek\n", Log());

  // The library linked into this program was started once.
  EXPECT_TRUE(AfxWinInit());
  // AfxWinInit has now run twice in this test, yet the count stays at 1: objects already started
  // are skipped.
  EXPECT_EQ(1, AfxLinkedInitCount());
  EXPECT_NE(nullptr, AfxLinkedApp()->m_pszAppName);
}

TEST(CoreThreads, WorkersShareACriticalSection) {
  struct Shared {
    CCriticalSection section;
    long total = 0;
    // Manual reset, initially not signalled: one SetEvent releases all four workers. An auto-reset
    // event would let one through and the others would time out and return 1.
    CEvent go{FALSE, TRUE};
  } shared;
  auto work = [](LPVOID p) -> UINT {
    auto* s = static_cast<Shared*>(p);
    if (WaitForSingleObject(s->go, 5000) != WAIT_OBJECT_0) return 1;
    for (int i = 0; i < 10000; ++i) {
      CSingleLock lock(&s->section, TRUE);
      CSingleLock again(&s->section, TRUE);  // recursive in one thread
      ++s->total;
    }
    return 7;
  };
  std::vector<CWinThread*> threads;
  std::vector<HANDLE> handles;
  for (int i = 0; i < 4; ++i) {
    // Started suspended so that m_bAutoDelete is cleared before the thread can run and finish;
    // otherwise the object could delete itself while its pointer and handle are still in use here.
    CWinThread* t = AfxBeginThread(work, &shared, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, t);
    t->m_bAutoDelete = FALSE;
    t->ResumeThread();
    threads.push_back(t);
    handles.push_back(t->m_hThread);
  }
  EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(handles[0], 20));  // all wait for the event
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(handles[0], &code));
  EXPECT_EQ(STILL_ACTIVE, code);
  shared.go.SetEvent();
  EXPECT_EQ(WAIT_OBJECT_0, WaitForMultipleObjects(DWORD(handles.size()), handles.data(), TRUE, 10000));
  // 4 workers times 10000 rounds; a lost update would leave the total lower.
  EXPECT_EQ(40000, shared.total);
  for (CWinThread* t : threads) {
    // The exit code is read before the delete, since the thread object closes its handle when
    // destroyed.
    EXPECT_TRUE(GetExitCodeThread(t->m_hThread, &code));
    EXPECT_EQ(7u, code);
    delete t;
  }
}

TEST(CoreThreads, EventsMutexesAndCounters) {
  CEvent autoReset;  // auto-reset, not signalled
  EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(autoReset, 0));
  autoReset.SetEvent();
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(autoReset, 0));
  EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(autoReset, 0));  // consumed

  CMutex mutex;
  CSingleLock lock(&mutex);
  EXPECT_TRUE(lock.Lock(0));
  // Starts at 0, which equals WAIT_OBJECT_0, so the timeout expected below can't come from a
  // thread that stored nothing.
  std::atomic<DWORD> other{0};
  std::pair<CMutex*, std::atomic<DWORD>*> args(&mutex, &other);
  CWinThread* t = AfxBeginThread(
      [](LPVOID p) -> UINT {
        auto* m = static_cast<std::pair<CMutex*, std::atomic<DWORD>*>*>(p);
        // The probe needs a second thread, because a mutex can be taken again by the thread that
        // owns it.
        m->second->store(WaitForSingleObject(*m->first, 0));
        return 0;
      },
      &args, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(nullptr, t);
  t->m_bAutoDelete = FALSE;
  t->ResumeThread();
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(t->m_hThread, 5000));
  EXPECT_EQ(WAIT_TIMEOUT, other.load());  // owned by this thread
  delete t;
  EXPECT_TRUE(lock.Unlock());

  LONG counter = 0;
  EXPECT_EQ(1, InterlockedIncrement(&counter));
  EXPECT_EQ(0, InterlockedDecrement(&counter));
  // Returns the value found before the exchange: 0 matches the comparand, so 5 is stored and 0
  // comes back.
  EXPECT_EQ(0, InterlockedCompareExchange(&counter, 5, 0));
  EXPECT_EQ(5, counter);
  DWORD before = GetTickCount();
  Sleep(20);
  // Unsigned subtraction stays right when the tick count wraps, and 15 instead of 20 allows for a
  // coarse clock.
  EXPECT_GE(GetTickCount() - before, 15u);
}

TEST(CoreThreads, AutoDeleteThreadCanBeWaitedFor) {
  CEvent done(FALSE, TRUE);
  CWinThread* t = AfxBeginThread(
      [](LPVOID p) -> UINT {
        static_cast<CEvent*>(p)->SetEvent();
        AfxEndThread(3);
      },
      &done);
  ASSERT_NE(nullptr, t);
  // The test waits on its own event and leaves t alone, since the object may already have deleted
  // itself.
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(done, 5000));
}

class CoreProfile : public CoreTempDir {};

TEST_F(CoreProfile, SettingsLiveBelowTheRegistryKey) {
  ::setenv("VX_REGISTRY_FILE", Native("reg.vxreg").c_str(), 1);
  AfxRegistryReset();
  CWinApp* app = AfxLinkedApp();
  // The name is replaced with a heap copy from the same allocator, and before SetRegistryKey,
  // which takes the profile name from it.
  free(const_cast<LPTSTR>(app->m_pszAppName));
  app->m_pszAppName = _tcsdup(L"Planer");
  app->SetRegistryKey(L"Vexaro GmbH");
  EXPECT_STREQ(L"Planer", app->m_pszProfileName);
  EXPECT_TRUE(app->WriteProfileString(L"Settings", L"LastProject", L"C:\\Projekte\\Bad.pro"));
  EXPECT_TRUE(app->WriteProfileInt(L"Dialogs", L"Count", -3));
  BYTE pos[] = {1, 2, 3, 4};
  EXPECT_TRUE(app->WriteProfileBinary(L"Dialogs", L"DlgMain_WndPos", pos, sizeof pos));
  // Dropping the loaded state makes the reads below show what was really stored.
  AfxRegistryReset();
  // Section and entry names are found regardless of case.
  EXPECT_EQ(CString(L"C:\\Projekte\\Bad.pro"), app->GetProfileString(L"settings", L"lastproject"));
  EXPECT_EQ(CString(L"dflt"), app->GetProfileString(L"Settings", L"Missing", L"dflt"));
  EXPECT_EQ(-3, int(app->GetProfileInt(L"Dialogs", L"Count", 0)));
  EXPECT_EQ(9u, app->GetProfileInt(L"Dialogs", L"Nope", 9));
  LPBYTE data = nullptr;
  UINT bytes = 0;
  ASSERT_TRUE(app->GetProfileBinary(L"Dialogs", L"DlgMain_WndPos", &data, &bytes));
  EXPECT_EQ(4u, bytes);
  EXPECT_EQ(3, data[2]);
  // GetProfileBinary allocates the buffer with new[], and the caller owns it.
  delete[] data;
  HKEY key = nullptr;
  EXPECT_EQ(ERROR_SUCCESS,
            RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\Vexaro GmbH\\Planer\\Settings", 0, KEY_READ, &key));
  RegCloseKey(key);
  // A null value deletes the entry, so the next read falls back to the empty default.
  EXPECT_TRUE(app->WriteProfileString(L"Settings", L"LastProject", nullptr));
  EXPECT_EQ(CString(L""), app->GetProfileString(L"Settings", L"LastProject"));
  // A null entry name deletes the whole section: Count was -3 and now yields the default 7.
  EXPECT_TRUE(app->WriteProfileString(L"Dialogs", nullptr, nullptr));
  EXPECT_EQ(7u, app->GetProfileInt(L"Dialogs", L"Count", 7));
  ::unsetenv("VX_REGISTRY_FILE");
  // Comes after the variable is cleared, so later registry use doesn't keep this test's settings.
  AfxRegistryReset();
}

}  // namespace
