// Parallel jobs on std::thread: as many threads as asked and could be started.
#include "corebase/Threading.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "afxwin.h"

namespace vxThreading {

int getProcessorNumber() {
  unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

int doParallelJobs(JobFunction job, LPVOID param, int jobCount, int /*mode*/, void* /*lock*/) {
  if (!job) return 0;
  if (jobCount < 1) jobCount = 1;
  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(jobCount));
  auto finished = std::make_shared<std::atomic<int>>(0);
  for (int i = 0; i < jobCount; ++i) {
    try {
      threads.emplace_back([job, param, finished] {
        job(param);
        ++*finished;
      });
    } catch (const std::system_error&) {
      break;  // no more threads: the ones started share the work
    }
  }
  int started = static_cast<int>(threads.size());
  if (started == 0) {
    job(param);
    return 1;
  }
  // The UI thread keeps handling what the jobs send it (a message box asked
  // by a job is answered there) while it waits for them.
  while (finished->load() < started) {
    if (AfxPumpWaitingMessages() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (auto& t : threads) t.join();
  return started;
}

}  // namespace vxThreading
