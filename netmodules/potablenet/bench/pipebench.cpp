// Benchmark of the pipe's sizing slots (run by hand): 50,000 pipes on a copper table, each
// calculated once and moved one size up or down, on one core, in five passes; counts the heap
// allocations made while they run, which should be none.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "../tests/PipeTables.h"
#include "AllocationCounter.h"
#include "netmodel/TwRohr.h"

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 50000;
  CreateModuleObjects();
  TestPipeTables tables;
  std::vector<std::unique_ptr<TwRohr>> pipes;
  pipes.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto pipe = std::make_unique<TwRohr>(CString());
    pipe->setMedium(i % 3 == 0 ? MEDIUM_WARM : MEDIUM_KALT);
    pipe->setTecData(nullptr);  // the settings' default table
    pipe->setFixedLength(1.0 + (i % 17) * 0.25);
    pipe->setDimensionDN(15 + 5 * (i % 4));
    pipe->assignDimension();
    pipe->getDruckverlust().flow = 0.0001 + (i % 50) * 0.00002;  // m³/s
    pipes.push_back(std::move(pipe));
  }
  // One warm-up pass so that every entry name has met its largest size.
  for (auto& p : pipes) {
    p->calculate();
    p->increaseDimension();
    p->decreaseDimension();
  }

  // Five passes (the machine may be busy): each pipe calculated once and moved one size; the best
  // and the slowest pass are given.
  constexpr int kPasses = 5;
  double best = 1e9, worst = 0.0, check = 0.0;
  g_allocations = 0;
  g_counting = true;
  for (int pass = 0; pass < kPasses; ++pass) {
    const auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < pipes.size(); ++i) {
      TwRohr& p = *pipes[i];
      p.calculate();
      check += p.getDruckverlust().frictionLoss;
      if ((i + static_cast<size_t>(pass)) % 2 == 0)
        p.increaseDimension();
      else
        p.decreaseDimension();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    best = std::min(best, seconds);
    worst = std::max(worst, seconds);
  }
  g_counting = false;
  std::printf(
      "pipes %d: calculate + resize, best of %d passes %.4f s (%.3f us per pipe), slowest %.4f s, "
      "allocations %ld, friction sum %.1f Pa\n",
      count, kPasses, best, best * 1e6 / count, worst, g_allocations.load(), check);
  return 0;
}
