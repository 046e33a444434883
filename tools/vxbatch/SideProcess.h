// Work of the run done in a child process beside the run's own work. The child is a copy of the
// process where it starts (nothing is shared with the run but the files); it writes its own
// files and its lines where the run would write them at that place, and hands back its status
// and what the run keeps of its messages. The run's own lines meanwhile are held and given out
// after the child's, so the log reads as that of the work done one after the other.
#pragma once

#include <sys/types.h>

#include <functional>

namespace vxbatch {

// Whether work of a network of this many components goes beside the run's own, asked at the
// split: on more than kBesideComponents components, with more than one processor to run on, and
// while twice the run's resident memory stays within kBesideMemory (the two processes' pages are
// shared at the start, but each side writes into most of the network's: at 26,750 and 110,481
// components the two together came to 1.75 and 1.88 times the resident memory at the split).
// VX_SIDE_BY_SIDE=1 asks for it on any network, VX_SIDE_BY_SIDE=0 never (for tests).
constexpr int kBesideComponents = 20000;
constexpr long long kBesideMemory = 1900LL << 20;
bool WorkBeside(int components);
// Whether the report is printed in this process with its pages rendered beside the run's own work
// (a thread, ReportPagesBeside), asked before WorkBeside, which it takes the place of: with more
// than one processor to run on. At 26,750 components the run took 8.7 s so against 10.1 to 10.4 s
// with the child (the report's start to the saved drawing 2.9 to 3.1 s against 4.0 to 4.5 s), with
// one process's memory; at 110,481 the child did not fit. VX_SIDE_BY_SIDE=thread asks for it on any
// network and processor count, VX_SIDE_BY_SIDE=1 for the child instead, VX_SIDE_BY_SIDE=0 for
// neither.
bool RenderBeside();

class SideProcess {
 public:
  SideProcess() = default;
  SideProcess(const SideProcess&) = delete;
  SideProcess& operator=(const SideProcess&) = delete;
  // A child still running is killed and waited for; the lines held are dropped.
  ~SideProcess();

  // Runs the work in a child when `beside` and the run has no other thread (else here, at once).
  // The status of work done here, 0 when it went to a child.
  int Start(bool beside, const std::function<int()>& work);
  // The status of the two: waits for the child and takes over its messages. A child that failed
  // (or ended by a signal) gives its status, and the run's own lines since the start are dropped
  // as if its work had not run; else the held lines are given out and `own` is the status.
  int Join(int own);
  bool Beside() const { return m_pid > 0; }

 private:
  void end();
  pid_t m_pid = -1;
  int m_from = -1;  // the child's messages
  int m_failures = 0, m_warnings = 0;
  bool m_holding = false;  // the run's lines held for the child
};

}  // namespace vxbatch
