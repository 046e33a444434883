// Parallel jobs: one job function run on several threads at once.
#pragma once

#include "afx/wintypes.h"
#include "corebase/DataTree.h"

namespace vxThreading {

// Number of processors of the machine (at least 1).
CB_API int getProcessorNumber();

typedef UINT (*JobFunction)(LPVOID param);

// Runs `job(param)` on `jobCount` threads (at least one) and returns when
// all of them have finished. The jobs share `param`; `lock` is the lock the
// jobs use among themselves and is passed through untouched. With `mode` 2
// the calling thread delivers the messages posted to its windows while it
// waits (the jobs' progress reaches the wait message) and once more at the
// end. Returns the number of jobs that ran.
CB_API int doParallelJobs(JobFunction job, LPVOID param, int jobCount, int mode = 2, void* lock = nullptr);

}  // namespace vxThreading
