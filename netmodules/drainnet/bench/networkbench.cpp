// Benchmark of the drainage network model (run by hand): a synthetic network of branches, each a
// WC's connection pipe, a stack and a collecting pipe into one house connection, built into a
// container, classified, grouped into their installation, summed up and checked, and every
// section calculated as a full-bore section. Prints the times
// per step for the component count given and for four times as many, the second as reference
// of the growth (linear when the ratio is near 4).
// Arguments: component count (20,000).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "drainnet/TypeCodes.h"
#include "netframework/vxNetAnschluss.h"
#include "netmodel/AwBauteilFrame.h"
#include "netmodel/vxNetContainer.h"

namespace {

class Piece : public AwBauteilFrame {
 public:
  Piece(int32_t type, const vxBasePoint3d& a, const vxBasePoint3d& b) : AwBauteilFrame(CString(), type) {
    for (const vxBasePoint3d& p : {a, b}) {
      auto* connection = new vxNetAnschluss;
      connection->position = p;
      addAnschluss(connection);
    }
  }
  double getLength() const override { return isRohr() ? 1.0 : 0.0; }
};

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

struct Times {
  double build = 0.0, classify = 0.0, installations = 0.0, summary = 0.0, hydraulics = 0.0;
  size_t components = 0;
};

Times Run(int count) {
  Times t;
  std::vector<std::unique_ptr<Piece>> parts;
  const auto make = [&parts](int32_t type, vxBasePoint3d a, vxBasePoint3d b) {
    parts.push_back(std::make_unique<Piece>(type, a, b));
    return parts.back().get();
  };
  const int branches = count / 6;
  const Clock::time_point start = Clock::now();
  vxNetContainer net;
  vxNetTeilstrecke* house = net.createTeilstrecke();
  Piece* outlet = make(AW_HAUSANSCHLUSS, {0, 0, 0}, {0, 0, 0});
  outlet->setSubType(AW_HAUSANSCHLUSS_NORMAL);
  house->addBauteil(outlet);
  house->addBauteil(make(AW_ROHR, {0, 0, 0}, {1, 0, 0}));
  for (int b = 0; b < branches; ++b) {
    const double x = b;
    vxNetTeilstrecke* wc = net.createTeilstrecke();
    wc->addBauteil(make(AW_ROHR, {x, 0, 3}, {x, 1, 3}));
    wc->addBauteil(make(AW_ROHR, {x, 1, 3}, {x, 2, 3}));
    Piece* source = make(AW_VERBRAUCHER, {x, 2, 3}, {x, 2, 3});
    wc->addBauteil(source);
    vxNetTeilstrecke* stack = net.createTeilstrecke();
    stack->addBauteil(make(AW_ABZWEIG, {x, 0, 0}, {x, 0, 0.1}));
    stack->addBauteil(make(AW_ROHR, {x, 0, 0.1}, {x, 0, 3}));
    stack->addUpstream(wc);
    vxNetTeilstrecke* collecting = net.createTeilstrecke();
    collecting->addBauteil(make(AW_ROHR, {x, 0, 0}, {x + 1, 0, 0}));
    collecting->addUpstream(stack);
    house->addUpstream(collecting);
    vxNetFliessweg* path = net.createFliessweg();
    for (vxNetTeilstrecke* s : {house, collecting, stack, wc}) path->addTeilstrecke(s);
    path->setStartBauteil(source);
    path->setEndBauteil(outlet);
  }
  t.build = Ms(start);
  t.components = parts.size();
  const Clock::time_point classify = Clock::now();
  net.classifyLeitungstypen();
  net.resetTeilstreckenMarks();
  net.classifyLueftung();
  t.classify = Ms(classify);
  const Clock::time_point installations = Clock::now();
  for (INT_PTR i = 0; i < net.getFliesswege().GetSize(); ++i) net.getAnlageForFliessweg(net.getFliesswege()[i]);
  for (INT_PTR i = 0; i < net.getAnlagenArray().GetSize(); ++i) net.getAnlagenArray()[i]->assignOwnership();
  t.installations = Ms(installations);
  const Clock::time_point summary = Clock::now();
  net.countFliesswege();
  if (!net.checkDruckuebergaenge()) std::printf("pressure transitions missing\n");
  net.prepareAnlagen();
  net.calculateNetzDaten();
  t.summary = Ms(summary);
  const Clock::time_point hydraulics = Clock::now();
  for (INT_PTR i = 0; i < net.getTeilstrecken().GetSize(); ++i) {
    vxNetTeilstrecke* s = net.getTeilstrecken()[i];
    s->getTsDaten().innerDiameter = 70.4f;
    s->getTsDaten().calcFlow = s->getTsDaten().qCombined = 6.0f;
    s->calculateSiphonic();
  }
  t.hydraulics = Ms(hydraulics);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 20000;
  for (int n : {count, count * 4}) {
    const Times t = Run(n);
    std::printf(
        "%zu components: build %.1f ms, classify %.1f ms, installations %.1f ms, summary and checks %.1f ms, section "
        "hydraulics %.1f ms\n",
        t.components, t.build, t.classify, t.installations, t.summary, t.hydraulics);
  }
  return 0;
}
