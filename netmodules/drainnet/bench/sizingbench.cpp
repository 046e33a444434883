// Benchmark of the gravity sizing passes (run by hand): a synthetic building of stacks of ten
// storeys, on each storey a flat whose WC and wash basin drain on single connection pipes into a
// collective connection pipe into the stack; each stack ends in a collecting pipe into the ground
// pipe at the house connection. Loads are
// set by hand (DU 2.0 and 0.5, K 0.5, DIN 1986-100); every discharge point starts a flow path.
// Prints, for 10,000, 40,000 and 160,000 components (or the counts given), the time to build the
// network and the time of DimensionGravitySections, with the sizes at the house as a check.
// Needs VX_INSTALL_ROOT for the design tables. The heating module's design run (hzdesignbench) is
// the reference to run beside it.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "../tests/SizingNetwork.h"
#include "drainnet/GravityDesign.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// A section of one pipe with its loads set by hand (K 0.5).
vxNetTeilstrecke* Loaded(SizingNet& net, int type, double length, double height, double du, double duMax, int wcs) {
  vxNetTeilstrecke* s = net.section(type, AW_MED_SCHMUTZ, std::max(0.5 * std::sqrt(du), duMax), length, height);
  CTsDaten& d = s->getTsDaten();
  d.du = static_cast<float>(du);
  d.duMax = static_cast<float>(duMax);
  d.wcs = static_cast<int16_t>(wcs);
  d.flushVolume = 6.0f;
  return s;
}

constexpr int kStoreys = 10;
constexpr int kPerStack = kStoreys * 6 + 1;  // components: storeys × (2 fixtures, 4 pipes), collector

void Run(int components) {
  const Clock::time_point start = Clock::now();
  SizingNet b({50, 60, 70, 80, 90, 100, 125, 150, 200, 250, 300, 400, 500, 600, 800});
  const int stacks = std::max(1, components / kPerStack);
  vxNetTeilstrecke* house = Loaded(b, kAwGrundleitung, 3.0, 0.0, stacks * kStoreys * 2.5, 2.0, stacks * kStoreys);
  for (int j = stacks - 1; j >= 0; --j) {
    vxNetTeilstrecke* collector = Loaded(b, kAwSammelleitung, 2.0, 0.0, kStoreys * 2.5, 2.0, kStoreys);
    house->addUpstream(collector);
    std::vector<vxNetTeilstrecke*> stack(kStoreys);
    for (int k = 0; k < kStoreys; ++k) {
      stack[k] = Loaded(b, kAwFallleitung, 3.0, 3.0, (kStoreys - k) * 2.5, 2.0, kStoreys - k);
      (k == 0 ? collector : stack[k - 1])->addUpstream(stack[k]);
    }
    const std::vector<vxNetTeilstrecke*> down{house, collector};
    for (int k = kStoreys - 1; k >= 0; --k) {
      vxNetTeilstrecke* collective = Loaded(b, kAwSammelanschluss, 1.5, 0.0, 2.5, 2.0, 1);
      stack[k]->addUpstream(collective);
      for (const auto& [du, wcs] : {std::pair{2.0, 1}, std::pair{0.5, 0}}) {
        vxNetTeilstrecke* single = Loaded(b, kAwEinzelanschluss, 1.0, 0.0, du, du, wcs);
        b.parts.push_back(std::make_unique<DischargePoint>());
        single->addBauteil(b.parts.back().get());
        collective->addUpstream(single);
        std::vector<vxNetTeilstrecke*> run = down;
        for (int s = 0; s <= k; ++s) run.push_back(stack[s]);
        run.push_back(collective);
        run.push_back(single);
        b.path(run);
      }
    }
  }
  const double build = Ms(start);
  const Clock::time_point sizing = Clock::now();
  const bool done = DimensionGravitySections(b.installation);
  const double passes = Ms(sizing);
  std::printf(
      "%8d components (%6d sections, %6d flow paths): build %9.1f ms, DimensionGravitySections %9.1f ms%s; "
      "house DN %d at %.2f cm/m for %.1f l/s\n",
      static_cast<int>(b.parts.size()), static_cast<int>(b.installation->getTeilstrecken().GetSize()),
      static_cast<int>(b.installation->getFliesswege().GetSize()), build, passes, done ? "" : " (failed)",
      house->getNennweite(), house->getGefaelle() * 100.0, house->getTsDaten().qtot);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {10000, 40000, 160000};
  for (int n : counts)
    if (n > 0) Run(n);
  return 0;
}
