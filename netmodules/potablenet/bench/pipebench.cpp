// Benchmark of the pipe's sizing slots (run by hand): 50,000 pipes on a copper table, each
// calculated once and moved one size up or down, on one core; counts the heap allocations made
// while they run, which should be none.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "../tests/PipeTables.h"
#include "netmodel/TwRohr.h"

namespace {

std::atomic<long> g_allocations{0};
bool g_counting = false;

}  // namespace

void* operator new(std::size_t size) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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

  g_allocations = 0;
  g_counting = true;
  const auto start = std::chrono::steady_clock::now();
  double check = 0.0;
  for (size_t i = 0; i < pipes.size(); ++i) {
    TwRohr& p = *pipes[i];
    p.calculate();
    check += p.getDruckverlust().frictionLoss;
    if (i % 2 == 0)
      p.increaseDimension();
    else
      p.decreaseDimension();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  g_counting = false;
  std::printf("pipes %d: calculate + resize %.4f s (%.3f us per pipe), allocations %ld, friction sum %.1f Pa\n", count,
              seconds, seconds * 1e6 / count, g_allocations.load(), check);
  return 0;
}
