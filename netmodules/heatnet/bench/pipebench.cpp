// Benchmark of the heating pipes and tees (run by hand): prepareCalculation, assignDimension and
// the insulation geometry of pipes on three pipe tables with a neutral insulation, and the flow
// situation of tees in their four situations; five passes each, the best and the slowest
// printed. VX_PIPEBENCH names the drinking-water pipe benchmark to run after it as reference.
// Arguments: pipe count (100,000), tee count (50,000).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <PipeTab/DimTab.h>
#include <netframework/MaterialEintrag.h>

#include "netmodel/HzRohr.h"
#include "netmodel/HzTStueck.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

using Clock = std::chrono::steady_clock;

// Adds one heap-allocated SDim per listed DN. The inner diameter is DN + 3 and the outer adds the
// wall on both sides: DN 10 with a wall of 1.0 gives di 13 and da 15. The pointers go to the table
// and are not deleted here.
void AddSizes(DimTabClass& table, std::initializer_list<int> dns, double wall) {
  for (int dn : dns) {
    auto* d = new SDim;
    d->DN = dn;
    d->da = dn + 2.0 * wall + 3.0;
    d->di = dn + 3.0;
    d->flags = 0x1;
    table.Add(d);
  }
}

// Calls run five times without resetting anything between passes, so whatever a pass changes in
// the captured objects is still there in the next one.
template <class F>
void Passes(const char* what, int count, F&& run) {
  // 1e30 lies above any real pass time, so the first pass replaces it.
  double best = 1e30, slowest = 0.0;
  for (int pass = 0; pass < 5; ++pass) {
    const auto start = Clock::now();
    run();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    best = std::min(best, ms);
    slowest = std::max(slowest, ms);
  }
  // Milliseconds times 1e6 are nanoseconds: a best pass of 5 ms over 100,000 items prints 50.0 ns
  // each.
  std::printf("%-34s %8d  best %9.2f ms  slowest %9.2f ms  (%.1f ns each)\n", what, count, best, slowest,
              best * 1e6 / count);
}

}  // namespace

int main(int argc, char** argv) {
  const int pipes = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int tees = argc > 2 ? std::atoi(argv[2]) : 50000;
  // The pipes get raw pointers into this array. It is declared before their list and so outlives
  // them.
  DimTabClass tables[3];
  AddSizes(tables[0], {10, 15, 20, 25, 32, 40, 50, 65, 80, 100}, 1.0);
  AddSizes(tables[1], {15, 20, 25, 32, 40, 50, 65, 80, 100, 125, 150}, 2.6);
  AddSizes(tables[2], {12, 16, 20, 25, 32, 40, 50}, 2.0);
  LeitungsMaterialEintrag entry;
  entry.m_name = L"Bench";
  entry.m_iso.m_ignoreSeries = 1;
  entry.m_iso.m_thickness = 30;
  entry.m_iso.m_lambda = 0.035;
  // Inserted at index 0 and read back from there for the id the pipes refer to; the removal after
  // the measurements uses the same index.
  GetMaterialEintragsManager().insertEntry(entry, 0);
  const int entryId = GetMaterialEintragsManager().GetAt(0)->m_id;

  // The fixed seed gives the same number sequence in each run, which keeps the pipes comparable
  // between runs.
  std::mt19937 random(92);
  std::vector<std::unique_ptr<HzRohr>> list;
  list.reserve(static_cast<size_t>(pipes));
  for (int i = 0; i < pipes; ++i) {
    auto pipe = std::make_unique<HzRohr>(CString());
    for (int k = 0; k < 2; ++k) {
      auto* c = new vxNetAnschluss;
      // End 0 sits at the origin, end 1 at x 1000 to 9999 and z 300. The draw for k = 0 is
      // multiplied away but still advances the generator, so dropping it would change all later
      // pipes.
      c->position = {k * (1000.0 + random() % 9000), 0.0, k * 300.0};
      pipe->addAnschluss(c);
    }
    pipe->materialEintragId = entryId;
    // A given size of 10 to 99 is in place while the table is attached and is set back to 0 before
    // the timed calls.
    pipe->setGivenNennweite(static_cast<uint16_t>(10 + random() % 90));
    // The tables are dealt in turn: pipes 0, 3, 6 use tables[0], pipes 1, 4, 7 use tables[1].
    pipe->useRohrsystem(&tables[i % 3]);
    pipe->setGivenNennweite(0);
    pipe->getOwnDruckverlustDaten().pressureGradient = 100.0f;
    list.push_back(std::move(pipe));
  }
  // Gathers results from all measurements and is printed at the end, so the compiler can't drop
  // the timed work as unused.
  double sink = 0.0;
  Passes("pipe prepareCalculation", pipes, [&] {
    for (auto& p : list) {
      p->prepareCalculation(nullptr);
      sink += p->getOwnDruckverlustDaten().pipeFrictionLoss;
    }
  });
  // Works on the same pipes as the measurement before, in the state that one left them; swapping
  // the measurements can change the figures.
  Passes("pipe assignDimension", pipes, [&] {
    for (auto& p : list) sink += p->assignDimension();
  });
  Passes("pipe insulation geometry", pipes, [&] {
    double lambda = 0, di = 0, da = 0, D = 0;
    for (auto& p : list)
      if (p->getDaemmungGeometrie(lambda, di, da, D)) sink += D;
  });

  // Tees with three pipes of their own sections, marks of the four situations.
  const int marks[4][3] = {{0, 1, 1}, {1, 0, 1}, {0, 0, 1}, {0, 1, 0}};
  // Connections and pipes hold only raw pointers to the objects in these vectors, which therefore
  // have to live through the timed passes.
  std::vector<std::unique_ptr<HzTStueck>> teeList;
  std::vector<std::unique_ptr<HzRohr>> teePipes;
  std::vector<std::unique_ptr<vxNetTeilstrecke>> sections;
  teeList.reserve(static_cast<size_t>(tees));
  for (int i = 0; i < tees; ++i) {
    auto tee = std::make_unique<HzTStueck>(CString());
    tee->setTecData(nullptr);
    for (int k = 0; k < 3; ++k) {
      auto pipe = std::make_unique<HzRohr>(CString());
      auto section = std::make_unique<vxNetTeilstrecke>();
      pipe->setTeilstrecke(section.get());
      auto* c = new vxNetAnschluss;
      c->connected = pipe.get();
      // The row follows the tee index and the column the connection: tee 5 takes row 1, marks 1,
      // 0, 1.
      c->flowDirection = marks[i % 4][k];
      tee->addAnschluss(c);
      // The tee is asked for its record by section. The timed loop asks with the same section
      // pointers and so meets the velocity and density written here.
      CHzDruckverlustDaten& r = tee->getDruckverlustDaten(section.get());
      r.velocity = 0.6f;
      r.density = 983.2f;
      teePipes.push_back(std::move(pipe));
      sections.push_back(std::move(section));
    }
    teeList.push_back(std::move(tee));
  }
  Passes("tee flow situation (3 sections)", tees, [&] {
    for (size_t i = 0; i < teeList.size(); ++i)
      for (size_t k = 0; k < 3; ++k) {
        // Sections were appended three per tee in tee order, so tee 2 finds its own at 6, 7 and 8.
        vxNetTeilstrecke* s = sections[3 * i + k].get();
        teeList[i]->prepareCalculation(s);
        sink += teeList[i]->getDruckverlustDaten(s).fittingZetaLoss;
      }
  });
  std::printf("(checksum %.3g)\n", sink);
  GetMaterialEintragsManager().removeAt(0);

  // An unset or empty variable skips the reference run and leaves the exit code at 0.
  const char* reference = std::getenv("VX_PIPEBENCH");
  if (reference && *reference) {
    std::printf("drinking-water pipes (reference): %s\n", reference);
    // Empties the buffer first, otherwise the child's output could appear ahead of the figures
    // above.
    std::fflush(stdout);
    return std::system((std::string("'") + reference + "'").c_str()) == 0 ? 0 : 1;
  }
  return 0;
}
