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

#include "PipeTab/DimTab.h"
#include "drainnet/GravityDesign.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/AwBauteilFrame.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// A pipe of the benchmark's table: the first offered size at or above the one asked for.
class BenchPipe : public AwBauteilFrame {
 public:
  BenchPipe(DimTabClass& table, double length, double height)
      : AwBauteilFrame(CString(), AW_ROHR), m_table(table), m_length(length), m_height(height) {}
  double getLength() const override { return m_length; }
  double getHeightDifference() const override { return m_height; }
  int16_t setDimension(int16_t dn) override {
    for (SDim* e = m_table.AnfangDim(); e; e = m_table.NextDim())
      if (e->DN >= dn) {
        m_size = e;
        return static_cast<int16_t>(e->DN);
      }
    return kDimTooLarge;
  }
  int16_t assignDimension() override {
    if (!m_size) return kDimNoPipe;
    getTsDaten().setFromDimensionRecord(m_size);
    return static_cast<int16_t>(m_size->DN);
  }

 private:
  DimTabClass& m_table;
  double m_length, m_height;
  const SDim* m_size = nullptr;
};

struct Fixture : AwBauteilFrame {
  Fixture() : AwBauteilFrame(CString(), AW_VERBRAUCHER) {}
};

struct Building {
  vxNetContainer container;
  DimTabClass table;
  std::vector<std::unique_ptr<vxNetBauteil>> parts;
  vxNetAnlage* installation = nullptr;

  Building() {
    for (const int dn : {50, 60, 70, 80, 90, 100, 125, 150, 200, 250, 300, 400, 500, 600, 800}) {
      auto* e = new SDim;
      e->DN = dn;
      e->di = dn;
      e->flags = 4;
      table.Add(e);
    }
    installation = container.createAnlage();
  }
  vxNetTeilstrecke* section(int type, double length, double height, double du, double duMax, int wcs) {
    vxNetTeilstrecke* s = container.createTeilstrecke();
    parts.push_back(std::make_unique<BenchPipe>(table, length, height));
    s->addBauteil(parts.back().get());
    s->setDimTab(&table);
    s->setLeitungstyp(static_cast<int16_t>(type));
    s->setMedium(AW_MED_SCHMUTZ | AW_MED_ABWASSERLEITUNG);
    CTsDaten& d = s->getTsDaten();
    d.du = static_cast<float>(du);
    d.duMax = static_cast<float>(duMax);
    d.wcs = static_cast<int16_t>(wcs);
    d.flushVolume = 6.0f;
    d.qtot = d.qCombined = static_cast<float>(std::max(0.5 * std::sqrt(du), duMax));
    return s;
  }
  void path(const std::vector<vxNetTeilstrecke*>& run) {
    vxNetFliessweg* p = container.createFliessweg();
    for (vxNetTeilstrecke* s : run) {
      p->addTeilstrecke(s);
      if (!s->getFliessweg()) s->setFliessweg(p);
    }
    p->setAnlage(installation);
    installation->addFliessweg(p);
  }
};

constexpr int kStoreys = 10;
constexpr int kPerStack = kStoreys * 6 + 1;  // components: storeys × (2 fixtures, 4 pipes), collector

void Run(int components) {
  const Clock::time_point start = Clock::now();
  Building b;
  const int stacks = std::max(1, components / kPerStack);
  vxNetTeilstrecke* house = b.section(kAwGrundleitung, 3.0, 0.0, stacks * kStoreys * 2.5, 2.0, stacks * kStoreys);
  for (int j = stacks - 1; j >= 0; --j) {
    vxNetTeilstrecke* collector = b.section(kAwSammelleitung, 2.0, 0.0, kStoreys * 2.5, 2.0, kStoreys);
    house->addUpstream(collector);
    std::vector<vxNetTeilstrecke*> stack(kStoreys);
    for (int k = 0; k < kStoreys; ++k) {
      stack[k] = b.section(kAwFallleitung, 3.0, 3.0, (kStoreys - k) * 2.5, 2.0, kStoreys - k);
      (k == 0 ? collector : stack[k - 1])->addUpstream(stack[k]);
    }
    const std::vector<vxNetTeilstrecke*> down{house, collector};
    for (int k = kStoreys - 1; k >= 0; --k) {
      vxNetTeilstrecke* collective = b.section(kAwSammelanschluss, 1.5, 0.0, 2.5, 2.0, 1);
      stack[k]->addUpstream(collective);
      for (const auto& [du, wcs] : {std::pair{2.0, 1}, std::pair{0.5, 0}}) {
        vxNetTeilstrecke* single = b.section(kAwEinzelanschluss, 1.0, 0.0, du, du, wcs);
        b.parts.push_back(std::make_unique<Fixture>());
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
  std::printf("%8d components (%6d sections, %6d flow paths): build %9.1f ms, DimensionGravitySections %9.1f ms%s; "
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
