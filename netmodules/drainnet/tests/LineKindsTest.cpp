// The line kinds of the connection stage on small hand-joined networks: pipes by their layer,
// the other components from their neighbours, and a ring of branches that never settles.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "DrainHostFixture.h"
#include "drainnet/AwCapture.h"
#include "drainnet/TypeCodes.h"

namespace {

struct Joined {
  std::vector<std::unique_ptr<AwBauteilFrame>> parts;
  std::map<const vxNetBauteil*, int> layerKind;
  vxNetBauteilArray all;

  AwBauteilFrame* add(int32_t type, int connections, int kind = AW_LINE_NONE) {
    CString id;
    id.Format(L"%X", static_cast<unsigned>(0x200 + parts.size()));
    parts.push_back(Part(type, connections, id));
    AwBauteilFrame* p = parts.back().get();
    layerKind[p] = kind;
    all.Add(p);
    return p;
  }
  static void join(vxNetBauteil* a, int at, vxNetBauteil* b, int bt) {
    a->setConnectedBauteil(at, b);
    b->setConnectedBauteil(bt, a);
  }
  int run() {
    return AssignAwLineKinds(all, [this](const vxNetBauteil& pipe) { return layerKind.at(&pipe); });
  }
};

}  // namespace

// A WC on a waste-water pipe, an elbow between it and a vent pipe, a vent outlet on the vent
// pipe, a pipe on a layer of neither list (one error, then a vent line), and a tee entered from a
// vent pipe first and then from a waste-water pipe takes the waste water.
TEST(DrainLineKinds, FromLayersAndNeighbours) {
  CurrentReportsScope reports;
  Joined net;
  AwBauteilFrame* wc = net.add(AW_VERBRAUCHER, 1);
  AwBauteilFrame* waste = net.add(AW_ROHR, 2, AW_LINE_WASTE);
  AwBauteilFrame* tee = net.add(AW_ABZWEIG, 3);
  AwBauteilFrame* vent = net.add(AW_ROHR, 2, AW_LINE_VENT);
  AwBauteilFrame* outlet = net.add(AW_ENTLUEFTER, 1);
  AwBauteilFrame* waste2 = net.add(AW_ROHR, 2, AW_LINE_WASTE);
  AwBauteilFrame* elbow = net.add(AW_BOGEN, 2);
  AwBauteilFrame* stray = net.add(AW_ROHR, 2, AW_LINE_NONE);
  Joined::join(wc, 0, waste, 0);
  Joined::join(waste, 1, tee, 2);
  Joined::join(tee, 0, vent, 0);
  Joined::join(vent, 1, outlet, 0);
  Joined::join(tee, 1, waste2, 0);
  Joined::join(waste2, 1, elbow, 0);
  Joined::join(elbow, 1, stray, 0);
  EXPECT_EQ(net.run(), 0);
  EXPECT_EQ(wc->getMedium(), AW_LINE_WASTE);
  EXPECT_EQ(tee->getMedium(), AW_LINE_WASTE);
  EXPECT_EQ(outlet->getMedium(), AW_LINE_VENT);
  EXPECT_EQ(stray->getMedium(), AW_LINE_VENT);
  EXPECT_EQ(elbow->getMedium(), AW_LINE_WASTE);
  EXPECT_EQ(reports.count(L"Rohr auf ungültigem Layer"), 1);
  EXPECT_EQ(reports.count(L"Leitungsart nicht bestimmt"), 0);
}

// Three tees in a ring, each one's first neighbour the next tee, with a waste-water pipe on each
// third connection: no pass determines a tee, so the passes end and each gets the vent kind and
// one warning naming it.
TEST(DrainLineKinds, RingOfBranchesEnds) {
  CurrentReportsScope reports;
  Joined net;
  AwBauteilFrame* t[3];
  for (auto& tee : t) tee = net.add(AW_ABZWEIG, 3);
  for (int i = 0; i < 3; ++i) {
    Joined::join(t[i], 0, t[(i + 1) % 3], 1);
    Joined::join(t[i], 2, net.add(AW_ROHR, 2, AW_LINE_WASTE), 0);
  }
  EXPECT_EQ(net.run(), 3);
  for (AwBauteilFrame* tee : t) EXPECT_EQ(tee->getMedium(), AW_LINE_VENT);
  EXPECT_EQ(reports.count(L"Leitungsart nicht bestimmt"), 3);
}
