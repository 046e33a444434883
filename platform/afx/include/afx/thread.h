// Threads and synchronisation: CWinThread/AfxBeginThread over std::thread,
// critical sections, mutexes, events, semaphores, and the Win32 wait calls on
// their handles.
#pragma once

#include <mutex>

#include "afx/object.h"
#include "afx/winerror.h"
#include "afx/wintypes.h"
#include "afx/ui/cmdtarget.h"

class CWnd;
typedef struct _SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu
#define STILL_ACTIVE 259u
#define CREATE_SUSPENDED 0x00000004u
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2
#define THREAD_PRIORITY_IDLE (-15)
#define THREAD_PRIORITY_TIME_CRITICAL 15
#define MAXIMUM_WAIT_OBJECTS 64

AFX_EXT_CLASS DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
AFX_EXT_CLASS DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);
AFX_EXT_CLASS HANDLE CreateEvent(LPSECURITY_ATTRIBUTES security, BOOL manualReset, BOOL initialState, LPCTSTR name);
AFX_EXT_CLASS HANDLE CreateMutex(LPSECURITY_ATTRIBUTES security, BOOL initialOwner, LPCTSTR name);
AFX_EXT_CLASS HANDLE CreateSemaphore(LPSECURITY_ATTRIBUTES security, LONG initialCount, LONG maximumCount,
                                     LPCTSTR name);
AFX_EXT_CLASS BOOL SetEvent(HANDLE event);
AFX_EXT_CLASS BOOL ResetEvent(HANDLE event);
AFX_EXT_CLASS BOOL ReleaseMutex(HANDLE mutex);
AFX_EXT_CLASS BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LPLONG previousCount);
AFX_EXT_CLASS BOOL CloseHandle(HANDLE handle);
AFX_EXT_CLASS BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
AFX_EXT_CLASS void Sleep(DWORD milliseconds);
AFX_EXT_CLASS DWORD GetCurrentThreadId();
AFX_EXT_CLASS DWORD GetCurrentProcessId();

inline LONG InterlockedIncrement(LONG volatile* p) { return __atomic_add_fetch(p, 1, __ATOMIC_SEQ_CST); }
inline LONG InterlockedDecrement(LONG volatile* p) { return __atomic_sub_fetch(p, 1, __ATOMIC_SEQ_CST); }
inline LONG InterlockedExchange(LONG volatile* p, LONG v) { return __atomic_exchange_n(p, v, __ATOMIC_SEQ_CST); }
inline LONG InterlockedExchangeAdd(LONG volatile* p, LONG v) { return __atomic_fetch_add(p, v, __ATOMIC_SEQ_CST); }
inline LONG InterlockedCompareExchange(LONG volatile* p, LONG exchange, LONG comparand) {
  __atomic_compare_exchange_n(p, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  return comparand;
}

// Base of the synchronisation classes: a waitable object behind a handle.
class AFX_EXT_CLASS CSyncObject : public CObject {
  DECLARE_DYNAMIC(CSyncObject)
 public:
  explicit CSyncObject(LPCTSTR name = nullptr);
  ~CSyncObject() override;
  virtual BOOL Lock(DWORD timeout = INFINITE);
  virtual BOOL Unlock() = 0;
  virtual BOOL Unlock(LONG count, LPLONG previous = nullptr);
  operator HANDLE() const { return m_hObject; }
  HANDLE m_hObject = nullptr;
};

// Recursive within one thread, as a Windows critical section.
class AFX_EXT_CLASS CCriticalSection : public CSyncObject {
  DECLARE_DYNAMIC(CCriticalSection)
 public:
  CCriticalSection() = default;
  BOOL Lock() {
    m_sect.lock();
    return TRUE;
  }
  BOOL Lock(DWORD timeout) override;
  BOOL Unlock() override {
    m_sect.unlock();
    return TRUE;
  }
  operator std::recursive_timed_mutex&() { return m_sect; }

 private:
  std::recursive_timed_mutex m_sect;
};

class AFX_EXT_CLASS CMutex : public CSyncObject {
  DECLARE_DYNAMIC(CMutex)
 public:
  explicit CMutex(BOOL initiallyOwn = FALSE, LPCTSTR name = nullptr, LPSECURITY_ATTRIBUTES security = nullptr);
  BOOL Unlock() override;
};

class AFX_EXT_CLASS CEvent : public CSyncObject {
  DECLARE_DYNAMIC(CEvent)
 public:
  explicit CEvent(BOOL initiallyOwn = FALSE, BOOL manualReset = FALSE, LPCTSTR name = nullptr,
                  LPSECURITY_ATTRIBUTES security = nullptr);
  BOOL SetEvent();
  BOOL ResetEvent();
  BOOL PulseEvent();
  BOOL Unlock() override { return TRUE; }
};

class AFX_EXT_CLASS CSemaphore : public CSyncObject {
  DECLARE_DYNAMIC(CSemaphore)
 public:
  explicit CSemaphore(LONG initialCount = 1, LONG maxCount = 1, LPCTSTR name = nullptr,
                      LPSECURITY_ATTRIBUTES security = nullptr);
  BOOL Unlock() override { return Unlock(1, nullptr); }
  BOOL Unlock(LONG count, LPLONG previous = nullptr) override;
};

// Holds one sync object locked until Unlock or the end of its scope.
class AFX_EXT_CLASS CSingleLock {
 public:
  explicit CSingleLock(CSyncObject* object, BOOL initialLock = FALSE);
  ~CSingleLock() { Unlock(); }
  CSingleLock(const CSingleLock&) = delete;
  CSingleLock& operator=(const CSingleLock&) = delete;
  BOOL Lock(DWORD timeout = INFINITE);
  BOOL Unlock();
  BOOL IsLocked() const { return m_locked; }

 private:
  CSyncObject* m_object;
  BOOL m_locked = FALSE;
};

typedef UINT (*AFX_THREADPROC)(LPVOID);

// A thread running a function (AfxBeginThread) or the class's InitInstance
// and Run; deletes itself at the end unless m_bAutoDelete is cleared.
class AFX_EXT_CLASS CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)
 public:
  CWinThread();
  CWinThread(AFX_THREADPROC proc, LPVOID param);
  ~CWinThread() override;

  BOOL CreateThread(DWORD createFlags = 0, UINT stackSize = 0, LPSECURITY_ATTRIBUTES security = nullptr);
  DWORD ResumeThread();
  DWORD SuspendThread();
  int GetThreadPriority() const { return m_nPriority; }
  BOOL SetThreadPriority(int priority);
  operator HANDLE() const { return m_hThread; }

  virtual BOOL InitInstance() { return FALSE; }
  virtual int Run();
  virtual int ExitInstance();
  virtual void Delete();
  virtual CWnd* GetMainWnd() { return m_pMainWnd; }
  // Message filter and idle work of the thread's message loop (src/ui).
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual BOOL OnIdle(LONG lCount);

  HANDLE m_hThread = nullptr;
  DWORD m_nThreadID = 0;
  BOOL m_bAutoDelete = TRUE;
  CWnd* m_pMainWnd = nullptr;
  CWnd* m_pActiveWnd = nullptr;

 protected:
  AFX_THREADPROC m_pfnThreadProc = nullptr;
  LPVOID m_pThreadParams = nullptr;
  int m_nPriority = THREAD_PRIORITY_NORMAL;

 private:
  void threadMain();
};

AFX_EXT_CLASS CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority = THREAD_PRIORITY_NORMAL,
                                         UINT stackSize = 0, DWORD createFlags = 0,
                                         LPSECURITY_ATTRIBUTES security = nullptr);
AFX_EXT_CLASS CWinThread* AfxBeginThread(CRuntimeClass* threadClass, int priority = THREAD_PRIORITY_NORMAL,
                                         UINT stackSize = 0, DWORD createFlags = 0,
                                         LPSECURITY_ATTRIBUTES security = nullptr);
// The threads started through CWinThread that have not ended yet (the batch
// driver lets a dialog fed by such a worker finish).
AFX_EXT_CLASS int AfxGetRunningThreadCount();
// Ends the calling thread started with AfxBeginThread.
[[noreturn]] AFX_EXT_CLASS void AfxEndThread(UINT exitCode, BOOL deleteThread = TRUE);
// The CWinThread of the calling thread (the application object on the main thread).
AFX_EXT_CLASS CWinThread* AfxGetThread();
