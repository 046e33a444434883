// Waitable objects (events, mutexes, semaphores, threads) under one lock and
// condition, the sync classes, and CWinThread over std::thread.
#include "afx/thread.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>
#include <vector>

#include "afx/app.h"

namespace {

// Every waitable object shares one lock and one condition, so that waits on
// several objects at once are simple and exact.
std::mutex& waitMutex() {
  // Allocated once and never deleted, so detached threads that still run while the process exits
  // do not meet a destroyed mutex. The condition below is kept the same way.
  static std::mutex* m = new std::mutex;
  return *m;
}
std::condition_variable& waitCond() {
  static std::condition_variable* c = new std::condition_variable;
  return *c;
}

// Base of what a HANDLE points to. signaled tells whether a wait by that thread may pass, and
// acquire records that it did; the two belong together under one hold of waitMutex, or two threads
// could take the same state. refs starts at 1 for the creator's handle, and waits and running
// threads add their own.
struct KernelObject {
  explicit KernelObject(int kind_) : kind(kind_) {}
  virtual ~KernelObject() = default;
  // With waitMutex held.
  virtual bool signaled(DWORD tid) const = 0;
  virtual void acquire(DWORD tid) = 0;
  std::atomic<int> refs{1};
  int kind;
  static constexpr unsigned kMagic = 0x5658484Eu;
  unsigned magic = kMagic;
};

enum Kind { kEvent = 1, kMutex, kSemaphore, kThread };

struct EventObject : KernelObject {
  EventObject(bool manual_, bool state_) : KernelObject(kEvent), manual(manual_), state(state_) {}
  bool signaled(DWORD) const override { return state; }
  void acquire(DWORD) override {
    // An auto-reset event is used up by the wait that passes, so one SetEvent lets one waiter
    // through. A manual one stays set until ResetEvent.
    if (!manual) state = false;
  }
  bool manual;
  bool state;
};

struct MutexObject : KernelObject {
  MutexObject() : KernelObject(kMutex) {}
  // The owner may pass again, which makes the mutex recursive: after two waits count is 2, and two
  // ReleaseMutex calls are needed before another thread gets in.
  bool signaled(DWORD tid) const override { return count == 0 || owner == tid; }
  void acquire(DWORD tid) override {
    owner = tid;
    ++count;
  }
  DWORD owner = 0;
  int count = 0;
};

struct SemaphoreObject : KernelObject {
  SemaphoreObject(LONG initial, LONG max_) : KernelObject(kSemaphore), count(initial), max(max_) {}
  bool signaled(DWORD) const override { return count > 0; }
  // Called only after signaled returned true under the same lock, so count does not fall below 0.
  void acquire(DWORD) override { --count; }
  LONG count;
  LONG max;
};

// Stays signalled once finished is set, since acquire changes nothing; any number of waits can
// pass afterwards. started holds back a thread created suspended.
struct ThreadObject : KernelObject {
  ThreadObject() : KernelObject(kThread) {}
  bool signaled(DWORD) const override { return finished; }
  void acquire(DWORD) override {}
  bool finished = false;
  bool started = false;
  DWORD exitCode = STILL_ACTIVE;
};

// Turns a HANDLE into an object, or null if the handle is null or the magic differs. The kind is
// not checked here, so callers must test it before they cast.
KernelObject* object(HANDLE h) {
  auto* k = static_cast<KernelObject*>(h);
  return (k && k->magic == KernelObject::kMagic) ? k : nullptr;
}

void release(KernelObject* k) {
  // fetch_sub returns the value before the subtraction, so 1 means this was the last reference.
  if (k && k->refs.fetch_sub(1) == 1) {
    k->magic = 0;
    delete k;
  }
}

// Wakes all waiters, because threads waiting on different objects share the one condition. Waking
// a single thread could pick one whose object has not changed and leave the right one asleep.
void notifyAll() { waitCond().notify_all(); }

// Set by threadMain while it runs the thread's code; null on threads that CWinThread did not
// start.
thread_local CWinThread* t_thread = nullptr;

// Thrown by AfxEndThread and caught in threadMain, which takes the exit code and the delete choice
// from it.
struct EndThread {
  UINT code;
  bool deleteThread;
};

}  // namespace

DWORD GetCurrentThreadId() {
  // Asks the kernel once per thread and keeps the answer, as mutex ownership compares this id on
  // each wait.
  static thread_local DWORD id = DWORD(::syscall(SYS_gettid));
  return id;
}

DWORD GetCurrentProcessId() { return DWORD(::getpid()); }

void Sleep(DWORD milliseconds) {
  if (milliseconds == 0)
    std::this_thread::yield();
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Resolves all handles first, takes a reference on each object, then tests and acquires under the
// shared lock. When waiting for any, the lowest ready index wins and is added to WAIT_OBJECT_0.
// When waiting for all, success returns WAIT_OBJECT_0 itself.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  std::vector<KernelObject*> objs;
  for (DWORD i = 0; i < count; ++i) {
    KernelObject* k = object(handles[i]);
    if (!k) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    objs.push_back(k);
  }
  // The objects stay alive while this call waits on them.
  for (auto* k : objs) k->refs.fetch_add(1);
  // Declared before lock, so it is destroyed after it: the references are dropped, and an object
  // perhaps deleted, once the mutex is free. It covers every return below.
  struct Unref {
    std::vector<KernelObject*>& objs;
    ~Unref() {
      for (auto* k : objs) release(k);
    }
  } unref{objs};
  const DWORD tid = GetCurrentThreadId();
  std::unique_lock lock(waitMutex());
  auto ready = [&]() -> long {
    if (waitAll) {
      // First checks all objects, then acquires them, so a wait for all takes nothing while one
      // object is still missing.
      for (auto* k : objs)
        if (!k->signaled(tid)) return -1;
      for (auto* k : objs) k->acquire(tid);
      return 0;
    }
    for (DWORD i = 0; i < count; ++i) {
      if (objs[i]->signaled(tid)) {
        objs[i]->acquire(tid);
        return long(i);
      }
    }
    return -1;
  };
  // One try before sleeping lets a timeout of 0 work as a poll. ready acquires when it succeeds,
  // so its result is kept in hit and it must not be called again after success.
  long hit = ready();
  if (hit < 0 && milliseconds != 0) {
    // INFINITE needs its own branch: as a number of milliseconds it would end after about 49.7
    // days.
    if (milliseconds == INFINITE) {
      waitCond().wait(lock, [&] { return (hit = ready()) >= 0; });
    } else {
      waitCond().wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return (hit = ready()) >= 0; });
    }
  }
  if (hit < 0) return WAIT_TIMEOUT;
  return WAIT_OBJECT_0 + DWORD(hit);
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  return WaitForMultipleObjects(1, &handle, TRUE, milliseconds);
}

// Security and name are not used, so each call makes a separate object, even for equal names. The
// caller owns the handle and ends it with CloseHandle.
HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCTSTR) {
  return new EventObject(manualReset != FALSE, initialState != FALSE);
}

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCTSTR) {
  auto* m = new MutexObject;
  // No lock is needed, as no other thread knows the object yet.
  if (initialOwner) m->acquire(GetCurrentThreadId());
  return m;
}

HANDLE CreateSemaphore(LPSECURITY_ATTRIBUTES, LONG initialCount, LONG maximumCount, LPCTSTR) {
  if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return new SemaphoreObject(initialCount, maximumCount);
}

BOOL SetEvent(HANDLE event) {
  KernelObject* k = object(event);
  if (!k || k->kind != kEvent) return (SetLastError(ERROR_INVALID_HANDLE), FALSE);
  {
    // The state must change under the lock. Otherwise a waiter could test the old state, miss the
    // notification and then go to sleep.
    std::lock_guard lock(waitMutex());
    static_cast<EventObject*>(k)->state = true;
  }
  notifyAll();
  return TRUE;
}

BOOL ResetEvent(HANDLE event) {
  KernelObject* k = object(event);
  if (!k || k->kind != kEvent) return (SetLastError(ERROR_INVALID_HANDLE), FALSE);
  std::lock_guard lock(waitMutex());
  static_cast<EventObject*>(k)->state = false;
  return TRUE;
}

BOOL ReleaseMutex(HANDLE mutex) {
  KernelObject* k = object(mutex);
  if (!k || k->kind != kMutex) return (SetLastError(ERROR_INVALID_HANDLE), FALSE);
  {
    std::lock_guard lock(waitMutex());
    auto* m = static_cast<MutexObject*>(k);
    // Only the owning thread may release; a free mutex or another thread's mutex is refused
    // without a change.
    if (m->count == 0 || m->owner != GetCurrentThreadId()) {
      SetLastError(288);  // ERROR_NOT_OWNER
      return FALSE;
    }
    if (--m->count == 0) m->owner = 0;
  }
  notifyAll();
  return TRUE;
}

BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LPLONG previousCount) {
  KernelObject* k = object(semaphore);
  if (!k || k->kind != kSemaphore) return (SetLastError(ERROR_INVALID_HANDLE), FALSE);
  {
    std::lock_guard lock(waitMutex());
    auto* s = static_cast<SemaphoreObject*>(k);
    // All or nothing: with count 2 and max 3, a release of 2 fails and count stays 2.
    // previousCount is not written in that case.
    if (releaseCount <= 0 || s->count + releaseCount > s->max) {
      SetLastError(298);  // ERROR_TOO_MANY_POSTS
      return FALSE;
    }
    if (previousCount) *previousCount = s->count;
    s->count += releaseCount;
  }
  notifyAll();
  return TRUE;
}

// Drops the handle's own reference. A wait in progress or a running thread holds another, so
// closing a thread's handle does not stop it.
BOOL CloseHandle(HANDLE handle) {
  KernelObject* k = object(handle);
  if (!k) return (SetLastError(ERROR_INVALID_HANDLE), FALSE);
  release(k);
  return TRUE;
}

// Gives STILL_ACTIVE until threadMain stores the real code, so a thread that returns that same
// value looks as if it were still running.
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
  KernelObject* k = object(thread);
  if (!k || k->kind != kThread || !exitCode) return (SetLastError(ERROR_INVALID_HANDLE), FALSE);
  std::lock_guard lock(waitMutex());
  *exitCode = static_cast<ThreadObject*>(k)->exitCode;
  return TRUE;
}

// ---------------------------------------------------------------------------
// Synchronisation classes

IMPLEMENT_DYNAMIC(CSyncObject, CObject)
IMPLEMENT_DYNAMIC(CCriticalSection, CSyncObject)
IMPLEMENT_DYNAMIC(CMutex, CSyncObject)
IMPLEMENT_DYNAMIC(CEvent, CSyncObject)
IMPLEMENT_DYNAMIC(CSemaphore, CSyncObject)
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CSyncObject::CSyncObject(LPCTSTR) {}

CSyncObject::~CSyncObject() {
  if (m_hObject) CloseHandle(m_hObject);
}

// Without a handle, for example after CreateSemaphore refused its counts, this returns FALSE at
// once. A timeout also gives FALSE.
BOOL CSyncObject::Lock(DWORD timeout) { return m_hObject && WaitForSingleObject(m_hObject, timeout) == WAIT_OBJECT_0; }

BOOL CSyncObject::Unlock(LONG, LPLONG) { return TRUE; }

BOOL CCriticalSection::Lock(DWORD timeout) {
  // This class locks its own m_sect and not a handle, so it takes no part in waits on several
  // objects. A finite timeout goes through try_lock_for.
  if (timeout == INFINITE) {
    m_sect.lock();
    return TRUE;
  }
  return m_sect.try_lock_for(std::chrono::milliseconds(timeout));
}

CMutex::CMutex(BOOL initiallyOwn, LPCTSTR name, LPSECURITY_ATTRIBUTES security) : CSyncObject(name) {
  m_hObject = CreateMutex(security, initiallyOwn, name);
}

BOOL CMutex::Unlock() { return ReleaseMutex(m_hObject); }

CEvent::CEvent(BOOL initiallyOwn, BOOL manualReset, LPCTSTR name, LPSECURITY_ATTRIBUTES security) : CSyncObject(name) {
  // The two flags change places: CreateEvent wants manual reset first, and initiallyOwn is the
  // initial signalled state.
  m_hObject = CreateEvent(security, manualReset, initiallyOwn, name);
}

BOOL CEvent::SetEvent() { return ::SetEvent(m_hObject); }
BOOL CEvent::ResetEvent() { return ::ResetEvent(m_hObject); }

BOOL CEvent::PulseEvent() {
  // Releases the threads waiting now, then resets.
  ::SetEvent(m_hObject);
  std::this_thread::yield();
  return ::ResetEvent(m_hObject);
}

CSemaphore::CSemaphore(LONG initialCount, LONG maxCount, LPCTSTR name, LPSECURITY_ATTRIBUTES security)
    : CSyncObject(name) {
  m_hObject = CreateSemaphore(security, initialCount, maxCount, name);
}

BOOL CSemaphore::Unlock(LONG count, LPLONG previous) { return ReleaseSemaphore(m_hObject, count, previous); }

CSingleLock::CSingleLock(CSyncObject* object, BOOL initialLock) : m_object(object) {
  if (initialLock) Lock();
}

BOOL CSingleLock::Lock(DWORD timeout) {
  // Already locked returns TRUE without locking again, so one Unlock is enough however often Lock
  // was called. Without an object the result is FALSE.
  if (!m_object || m_locked) return m_locked;
  m_locked = m_object->Lock(timeout);
  return m_locked;
}

BOOL CSingleLock::Unlock() {
  // m_locked is cleared only if the object's Unlock succeeds. With nothing held, the call changes
  // nothing and returns TRUE.
  if (m_object && m_locked) m_locked = !m_object->Unlock();
  return !m_locked;
}

// ---------------------------------------------------------------------------
// CWinThread

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC proc, LPVOID param) : m_pfnThreadProc(proc), m_pThreadParams(param) {}

CWinThread::~CWinThread() {
  if (m_hThread) CloseHandle(m_hThread);
}

namespace {
std::atomic<int> g_runningThreads{0};
}  // namespace
int AfxGetRunningThreadCount() { return g_runningThreads.load(); }

// Starts the thread once per object; a second call returns FALSE. The thread is detached, so its
// end is seen through m_hThread and not by joining. It uses this object, which must stay alive
// until threadMain is done with it.
BOOL CWinThread::CreateThread(DWORD createFlags, UINT, LPSECURITY_ATTRIBUTES) {
  if (m_hThread) return FALSE;
  auto* t = new ThreadObject;
  // Both references are set before the thread exists, so a thread that ends at once cannot free
  // the object while m_hThread still points to it.
  t->refs = 2;  // this object and the running thread
  m_hThread = t;
  if (!(createFlags & CREATE_SUSPENDED)) t->started = true;
  ++g_runningThreads;
  try {
    std::thread([this, t] {
      {
        std::unique_lock lock(waitMutex());
        // A thread created with CREATE_SUSPENDED does exist but waits here, before any of its own
        // code, until ResumeThread sets started.
        waitCond().wait(lock, [t] { return t->started; });
      }
      threadMain();
    }).detach();
  } catch (const std::system_error&) {
    --g_runningThreads;
    // No thread came to hold the second reference, so the count goes back to 1 and CloseHandle
    // frees the object. Clearing m_hThread keeps the destructor from closing it again.
    t->refs = 1;
    CloseHandle(m_hThread);
    m_hThread = nullptr;
    return FALSE;
  }
  return TRUE;
}

// Returns the earlier suspend count as Windows does: 1 if the thread was waiting to start, 0 if it
// had already been let go, and -1 without a thread.
DWORD CWinThread::ResumeThread() {
  auto* t = static_cast<ThreadObject*>(object(m_hThread));
  if (!t) return DWORD(-1);
  bool was;
  {
    std::lock_guard lock(waitMutex());
    was = t->started;
    t->started = true;
  }
  notifyAll();
  return was ? 0 : 1;
}

DWORD CWinThread::SuspendThread() { return DWORD(-1); }  // not supported once running

// Stores the number only; the scheduling of the thread does not change.
BOOL CWinThread::SetThreadPriority(int priority) {
  m_nPriority = priority;
  return TRUE;
}

int CWinThread::Run() { return ExitInstance(); }

int CWinThread::ExitInstance() { return 0; }

void CWinThread::Delete() {
  if (m_bAutoDelete) delete this;
}

// Runs on the new thread: either the plain procedure, or InitInstance followed by Run, with
// ExitInstance directly if InitInstance fails. Only EndThread is caught; another exception that
// leaves the thread's code ends the process through std::terminate.
void CWinThread::threadMain() {
  // Fetched first, because Delete may destroy this object and m_hThread with it. The destructor
  // closes one reference, and the thread's own keeps t valid until release at the end.
  auto* t = static_cast<ThreadObject*>(m_hThread);
  m_nThreadID = GetCurrentThreadId();
  t_thread = this;
  UINT code = 0;
  bool deleteThread = true;
  try {
    if (m_pfnThreadProc)
      code = m_pfnThreadProc(m_pThreadParams);
    else
      code = UINT(InitInstance() ? Run() : ExitInstance());
  } catch (const EndThread& end) {
    code = end.code;
    deleteThread = end.deleteThread;
  }
  t_thread = nullptr;
  // The object is left alone once the handle is signalled: the owner may
  // delete it as soon as its wait returns.
  if (deleteThread) Delete();
  {
    // Exit code and finished change under one lock, so a thread whose wait passes can already read
    // the final code.
    std::lock_guard lock(waitMutex());
    t->exitCode = code;
    t->finished = true;
  }
  --g_runningThreads;
  notifyAll();
  release(t);
}

// Returns null if no thread could be started, and the object is then deleted here. With
// m_bAutoDelete set, the thread deletes the object when it ends, so a caller that needs the
// pointer first should create it suspended.
CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority, UINT stackSize, DWORD createFlags,
                           LPSECURITY_ATTRIBUTES security) {
  if (!proc) return nullptr;
  auto* thread = new CWinThread(proc, param);
  thread->SetThreadPriority(priority);
  if (!thread->CreateThread(createFlags, stackSize, security)) {
    delete thread;
    return nullptr;
  }
  return thread;
}

CWinThread* AfxBeginThread(CRuntimeClass* threadClass, int priority, UINT stackSize, DWORD createFlags,
                           LPSECURITY_ATTRIBUTES security) {
  // The check makes the static_cast below valid; a class not derived from CWinThread gives null.
  if (!threadClass || !threadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread))) return nullptr;
  auto* thread = static_cast<CWinThread*>(threadClass->CreateObject());
  if (!thread) return nullptr;
  thread->SetThreadPriority(priority);
  if (!thread->CreateThread(createFlags, stackSize, security)) {
    delete thread;
    return nullptr;
  }
  return thread;
}

// Ends the thread by unwinding its stack, so destructors of local objects run. Call it on a thread
// run by threadMain, and let no catch-all handler on the way swallow the exception.
void AfxEndThread(UINT exitCode, BOOL deleteThread) { throw EndThread{exitCode, deleteThread != FALSE}; }

// Threads without a CWinThread of their own, such as the main thread, get the application object.
CWinThread* AfxGetThread() { return t_thread ? t_thread : AfxGetApp(); }
