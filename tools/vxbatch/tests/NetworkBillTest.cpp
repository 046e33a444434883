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
#include "potablenet/Stueckliste.h"

namespace {

// Each line as "key|quantity|unit|number|text;" (quantities to nine digits: every bit shows).
std::wstring Text(const StListeClass& list) {
  std::wstring out;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    const StLEntry& e = *list[i];
    CString line;
    line.Format(L"%s|%.9g|%s|%s|%s;", e.articleKey.GetString(), e.quantity, e.unit.GetString(),
                e.articleNumber.GetString(), e.shortText.GetString());
    out += line.GetString();
  }
  return out;
}

std::wstring Text(const StuecklisteGroups& g) {
  std::wstring out;
  for (const StListeClass* list : {&g.fittings, &g.valves, &g.other, &g.pipes, &g.consumers, &g.dividers, &g.heaters})
    out += L"[" + Text(*list) + L"]";
  return out;
}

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

// While the bill's reuse scope lives, the runner's walk keeps the lines of the components it
// settles and the module's collection of the whole network takes them: both lists are those made
// without the scope, the manifold's (asked each time) among them, and the generic lines
// keep the values above.
TEST_F(NetworkBillTest, KeptLinesGiveTheModulesCollectionTheSameLines) {
  vxNetContainer* net = capture();
  ASSERT_NE(net, nullptr);
  StListeClass plainList;
  vxbatch::CollectNetworkBill(*net, plainList);
  StuecklisteGroups plainGroups;
  CollectStuecklisteEntries(*net, nullptr, nullptr, plainGroups);
  ASSERT_GT(plainList.GetSize(), 0);

  StListeClass kept;
  StuecklisteGroups groups;
  {
    StuecklisteReuseScope scope;
    vxbatch::CollectNetworkBill(*net, kept);
    CollectStuecklisteEntries(*net, nullptr, nullptr, groups);
  }
  EXPECT_EQ(Text(kept), Text(plainList));
  EXPECT_EQ(Text(groups), Text(plainGroups));
  std::map<std::wstring, float> generic;
  for (StLEntry* line = kept.Start(); line; line = kept.Step())
    if (line->articleKey.Left(2) == L"ZZ") generic[line->articleKey.GetString()] += line->quantity;
  const std::map<std::wstring, float> expected = {
      {L"ZZ03000010", 1.0f}, {L"ZZ05000010", 1.0f}, {L"ZZ01000012", 2.0f}, {L"ZZ01000010", 1.0f}};
  EXPECT_EQ(generic, expected);
}

namespace {

// The house of tests/fixtures: risers branching off the main by tees, each branch's pipes in a
// later section than the tee, and consumers on the pipes of two sections.
class HouseBillTest : public NetworkBillTest {
 protected:
  std::string fixtureDrawing() const override { return "house_drinking_water.dxf"; }
};

}  // namespace

// A tee's and a consumer's lines read only the size of their pipes, which their later sections keep:
// the runner's walk keeps them too, and the module's collection gets the lines it makes itself
// without the scope.
TEST_F(HouseBillTest, KeptTeeAndConsumerLinesGiveTheModulesCollectionTheSameLines) {
  vxNetContainer* net = capture();
  ASSERT_NE(net, nullptr);
  int tees = 0, consumers = 0;
  for (INT_PTR i = 0; i < net->getTeilstrecken().GetSize(); ++i)
    for (vxNetBauteil* component : net->getTeilstrecken()[i]->getBauteile()) {
      tees += component->getTypeCode() == BT_TSTUECK;
      consumers += component->getTypeCode() == BT_VERBRAUCHER;
    }
  ASSERT_GT(tees, 0);
  ASSERT_GT(consumers, 0);
  StListeClass plainList;
  vxbatch::CollectNetworkBill(*net, plainList);
  StuecklisteGroups plainGroups;
  CollectStuecklisteEntries(*net, nullptr, nullptr, plainGroups);

  StListeClass kept;
  StuecklisteGroups groups;
  {
    StuecklisteReuseScope scope;
    vxbatch::CollectNetworkBill(*net, kept);
    CollectStuecklisteEntries(*net, nullptr, nullptr, groups);
  }
  EXPECT_EQ(Text(kept), Text(plainList));
  EXPECT_EQ(Text(groups), Text(plainGroups));
  EXPECT_GT(plainGroups.fittings.GetSize(), 0);
  EXPECT_GT(plainGroups.consumers.GetSize(), 0);
}
