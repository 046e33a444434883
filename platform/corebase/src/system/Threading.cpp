// Parallel jobs on std::thread: as many threads as asked and could be started.
#include "corebase/Threading.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <afxwin.h>

namespace vxThreading {

int getProcessorNumber() {
  unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

int doParallelJobs(JobFunction job, LPVOID param, int jobCount, int mode, void* /*lock*/) {
  if (!job) return 0;
  if (jobCount < 1) jobCount = 1;
  const bool pump = mode == 2;
  std::mutex mutex;
  std::condition_variable done;
  int running = 0;
  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(jobCount));
  for (int i = 0; i < jobCount; ++i) {
    try {
      {
        std::lock_guard<std::mutex> lock(mutex);
        ++running;
      }
      threads.emplace_back([&] {
        job(param);
        std::lock_guard<std::mutex> lock(mutex);
        --running;
        done.notify_all();
      });
    } catch (const std::system_error&) {
      std::lock_guard<std::mutex> lock(mutex);
      --running;
      break;  // no more threads: the ones started share the work
    }
  }
  int started = static_cast<int>(threads.size());
  if (started == 0) {
    job(param);
    if (pump) AfxPumpWaitingMessages();
    return 1;
  }
  if (pump) {
    std::unique_lock<std::mutex> lock(mutex);
    while (running > 0) {
      lock.unlock();
      AfxPumpWaitingMessages();
      lock.lock();
      done.wait_for(lock, std::chrono::milliseconds(5), [&] { return running == 0; });
    }
  }
  for (auto& t : threads) t.join();
  if (pump) AfxPumpWaitingMessages();
  return started;
}

}  // namespace vxThreading
