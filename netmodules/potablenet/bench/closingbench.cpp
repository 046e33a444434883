// Speed of the capture's numbering and sub-network check on synthetic
// buildings (a main line with risers, storeys and consumers), beside the
// numbering's rules written directly; run by hand.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "../tests/DirectNumbering.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetContainer.h"

namespace {

class Part : public TwBauteilFrame {
 public:
  explicit Part(int32_t type) : TwBauteilFrame(CString(), type) {}
};

// Main line of `risers` tees; each riser `storeys` sections; each storey `consumers` branches.
struct Building {
  Building(int risers, int storeys, int consumers) {
    house = make(BT_HAUSANSCHLUSS);
    vxNetTeilstrecke* previous = nullptr;
    std::vector<vxNetTeilstrecke*> main;
    for (int r = 0; r < risers; ++r) {
      vxNetTeilstrecke* segment = section(r == 0 ? std::vector<vxNetBauteil*>{house, make(BT_ROHR), make(BT_TSTUECK)}
                                                 : std::vector<vxNetBauteil*>{make(BT_ROHR), make(BT_TSTUECK)});
      if (previous) previous->addNachfolger(segment);
      previous = segment;
      main.push_back(segment);
    }
    for (int r = 0; r < risers; ++r) {
      std::vector<vxNetTeilstrecke*> way(main.begin(), main.begin() + r + 1);
      vxNetTeilstrecke* below = main[static_cast<size_t>(r)];
      for (int s = 0; s < storeys; ++s) {
        vxNetTeilstrecke* riser = section({make(BT_ROHR), make(BT_ROHR), make(BT_VERTEILER)});
        below->addNachfolger(riser);
        way.push_back(riser);
        for (int c = 0; c < consumers; ++c) {
          vxNetTeilstrecke* branch = section({make(BT_ROHR), make(BT_ROHR), make(BT_VERBRAUCHER)});
          riser->addNachfolger(branch);
          way.push_back(branch);
          auto* p = new vxNetFliessweg;
          for (vxNetTeilstrecke* x : way) p->appendTeilstrecke(x);
          p->setStartBauteil(house);
          p->setEndBauteil(branch->getBauteilAt(2));
          p->setMedium(c % 2 ? MEDIUM_WARM : MEDIUM_KALT);
          paths.push_back(p);
          way.pop_back();
        }
        below = riser;
      }
    }
  }
  vxNetBauteil* make(int32_t type) {
    parts.push_back(std::make_unique<Part>(type));
    return parts.back().get();
  }
  vxNetTeilstrecke* section(const std::vector<vxNetBauteil*>& components) {
    auto* s = new vxNetTeilstrecke;
    for (vxNetBauteil* c : components) {
      s->addBauteil(c);
      c->setOwner(s);
    }
    sections.push_back(s);
    return s;
  }
  // Hands sections and flow paths to a container, which owns them then.
  void fill(vxNetContainer& container) {
    for (vxNetTeilstrecke* s : sections) container.getTeilstrecken().Add(s);
    for (vxNetFliessweg* p : paths) container.addFliessweg(p);
    container.getNetStarts().Add(house);
  }

  std::vector<std::unique_ptr<Part>> parts;
  std::vector<vxNetTeilstrecke*> sections;
  std::vector<vxNetFliessweg*> paths;
  vxNetBauteil* house = nullptr;
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int directLimit = argc > 1 ? std::atoi(argv[1]) : 6000;
  std::printf("%8s %8s %10s %12s %12s %12s\n", "sections", "paths", "path secs", "check s", "numbering s", "direct s");
  for (int scale : {1, 2, 4, 8}) {
    Building b(12 * scale, 20, 12);
    size_t total = 0;
    for (vxNetFliessweg* p : b.paths) total += static_cast<size_t>(p->getTeilstreckenCount());
    const std::vector<vxNetTeilstrecke*> sections = b.sections;
    const std::vector<vxNetFliessweg*> paths = b.paths;
    double direct = -1.0;
    std::vector<vxNetFliessweg*> expected;
    if (static_cast<int>(sections.size()) <= directLimit) {
      const auto t0 = std::chrono::steady_clock::now();
      expected = DirectOrder(sections, paths);
      direct = Seconds(t0);
    }
    vxNetContainer container;
    b.fill(container);
    auto t1 = std::chrono::steady_clock::now();
    container.checkTeilnetzStarts(false);
    const double check = Seconds(t1);
    t1 = std::chrono::steady_clock::now();
    container.numberFliesswege(0);
    const double numbering = Seconds(t1);
    if (!expected.empty())
      for (size_t i = 0; i < expected.size(); ++i)
        if (container.getFliesswege()[static_cast<INT_PTR>(i)] != expected[i]) {
          std::printf("order differs at %zu\n", i);
          return 1;
        }
    std::printf("%8zu %8zu %10zu %12.3f %12.3f %12.3f\n", sections.size(), paths.size(), total, check, numbering,
                direct);
  }
  return 0;
}
