// The runner's bill-of-material run on a network that the drinking-water module captured in the
// host started in process: every component of the drawing gives its line once.
#include <map>
#include <string>

#include "../NetworkBill.h"
#include "PotableHostFixture.h"
#include "netcommon/StListe.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/NetCapture.h"

namespace {

// The manifold drawing, captured with the module's installation root a copy in the test's folder.
class NetworkBillTest : public CopiedRootFixture {
 protected:
  std::string fixtureDrawing() const override { return "manifold_drinking_water.dxf"; }

  // The capture as a batch run of the runner makes it: messages answered with their default, then
  // the flow directions set by the capture's listing (a manifold's inlet among them).
  vxNetContainer* capture() {
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    if (!CaptureNetwork() || !GetNetContainer()) return nullptr;
    GetNetContainer()->prepareFlowDirections();
    return GetNetContainer();
  }
};

}  // namespace

// tools/fixturegen --manifold: house connection, 0.85 m of pipe, the manifold, three outlets each
// with its own pipe to a WC, an outlet valve and a WC. Before the sizing every pipe holds the first
// standard size of the standard-pipe catalogue's default system: lines copper 12 x 1, DN 10;
// polylines multilayer 16 x 2, DN 12. A component takes the DN of its pipes (the manifold that of
// its inlet), so the generic lines are: the house connection on a line "ZZ03" + DN 10, the
// manifold on a line "ZZ05" + DN 10, the two WCs on polylines "ZZ01" + DN 12 in one line of 2,
// the outlet valve on a line "ZZ01" + DN 10.
TEST_F(NetworkBillTest, ManifoldAndConsumersGiveTheirLinesOnce) {
  vxNetContainer* net = capture();
  ASSERT_NE(net, nullptr);
  StListeClass list;
  vxbatch::CollectNetworkBill(*net, list);

  std::map<std::wstring, float> generic;  // article key -> quantity
  for (StLEntry* line = list.Start(); line; line = list.Step())
    if (line->articleKey.Left(2) == L"ZZ") generic[line->articleKey.GetString()] += line->quantity;
  const std::map<std::wstring, float> expected = {
      {L"ZZ03000010", 1.0f},  // house connection
      {L"ZZ05000010", 1.0f},  // manifold
      {L"ZZ01000012", 2.0f},  // the two WCs
      {L"ZZ01000010", 1.0f},  // the outlet valve
  };
  EXPECT_EQ(generic, expected);

  // The walk leaves no component marked behind it.
  for (INT_PTR i = 0; i < net->getTeilstrecken().GetSize(); ++i)
    for (vxNetBauteil* component : net->getTeilstrecken()[i]->getBauteile()) EXPECT_FALSE(component->isVisited());
}
