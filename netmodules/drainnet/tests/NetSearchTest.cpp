// The network searches: objects in any installation, attributes by tag, the nearest pipe or
// fitting with its step counts, neighbouring sections and downpipe heights, the slope list.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <corebase/vxAttribute.h>
#include <netcommon/BlockNameMapper.h>

#include "DrainHostFixture.h"
#include "drainnet/NetSearch.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/AwBauteilFrame.h"
#include "netmodel/vxNetContainer.h"

namespace {

// A pipe, a fitting or another component, with a height difference of its own.
class SearchPart : public AwBauteilFrame {
 public:
  SearchPart(int32_t type, double height = 0.0) : AwBauteilFrame(CString(), type), m_height(height) {}
  bool isRohr() const override { return m_typeCode == AW_ROHR; }
  bool isFormteil() const override { return m_typeCode == AW_BOGEN; }
  bool isNetEnd() const override { return m_typeCode == AW_VERBRAUCHER; }
  double getHeightDifference() const override { return m_height; }

 private:
  double m_height;
};

struct Tree {
  vxNetContainer container;
  std::vector<std::unique_ptr<SearchPart>> parts;
  SearchPart* part(int32_t type, double height = 0.0) {
    parts.push_back(std::make_unique<SearchPart>(type, height));
    return parts.back().get();
  }
  vxNetTeilstrecke* section(std::initializer_list<int32_t> types, vxNetTeilstrecke* below = nullptr) {
    vxNetTeilstrecke* s = container.createTeilstrecke();
    for (int32_t t : types) s->addBauteil(part(t));
    if (below) below->addUpstream(s);
    return s;
  }
};

}  // namespace

TEST(DrainNetSearch, NearestPipeOrFittingWithStepCounts) {
  Tree t;
  vxNetTeilstrecke* root = t.section({AW_ABSCHLUSS});
  vxNetTeilstrecke* a = t.section({AW_ABSCHLUSS}, root);
  vxNetTeilstrecke* b = t.section({AW_ABSCHLUSS}, root);
  vxNetTeilstrecke* aPipe = t.section({AW_ROHR}, a);      // two sections away
  vxNetTeilstrecke* bFitting = t.section({AW_BOGEN}, b);  // two sections away
  int steps = 0;
  EXPECT_EQ(FindeBauteilRekursiv(nullptr, aPipe, 1, steps), aPipe->getBauteile()[0]);
  EXPECT_EQ(steps, 0);
  steps = 0;
  EXPECT_EQ(FindeBauteilRekursiv(IsAwRohr, root, 1, steps), aPipe->getBauteile()[0]);
  EXPECT_EQ(steps, 4);
  steps = 0;
  EXPECT_EQ(FindeBauteilRekursiv(IsAwFormteil, root, 1, steps), bFitting->getBauteile()[0]);
  EXPECT_EQ(steps, 4);
  // Equally near: the fitting; the pipe in the section itself wins over a fitting further on.
  EXPECT_EQ(FindeNaechstesRohrOderFormteil(root, 1), bFitting->getBauteile()[0]);
  vxNetTeilstrecke* own = t.section({AW_ROHR, AW_ABSCHLUSS});
  own->addUpstream(bFitting);
  EXPECT_EQ(FindeNaechstesRohrOderFormteil(own, 1), own->getBauteile()[0]);
  EXPECT_EQ(FindNearestRohr(b, 1), nullptr);
  EXPECT_EQ(FindeNaechstesRohrOderFormteil(nullptr, 1), nullptr);
  // Within a section: the pipe or fitting nearest to the component.
  vxNetTeilstrecke* run = t.section({AW_ROHR, AW_ABSCHLUSS, AW_VERBRAUCHER, AW_BOGEN});
  EXPECT_EQ(FindNearestRohrOrFormteil(run, run->getBauteile()[2]), run->getBauteile()[3]);
  EXPECT_EQ(FindNearestRohrOrFormteil(t.section({AW_ABSCHLUSS}), nullptr), nullptr);
}

// Along a long flow path without any pipe, every section is searched once: the search ends at
// once instead of trying 2^n ways.
TEST(DrainNetSearch, NothingFoundAlongALongFlowPath) {
  Tree t;
  vxNetFliessweg* path = t.container.createFliessweg();
  std::vector<vxNetTeilstrecke*> sections;
  for (int i = 0; i < 200; ++i) {
    sections.push_back(t.section({AW_ABSCHLUSS}));
    path->addTeilstrecke(sections.back());
    sections.back()->setFliessweg(path);
  }
  int steps = 0;
  EXPECT_EQ(FindeBauteilRekursiv(IsAwRohr, sections.back(), 0, steps), nullptr);
  // A pipe at the start: 2 per section passed.
  sections.front()->addBauteil(t.part(AW_ROHR));
  steps = 0;
  EXPECT_EQ(FindeBauteilRekursiv(IsAwRohr, sections[3], 0, steps), sections.front()->getBauteile()[1]);
  EXPECT_EQ(steps, 6);  // three sections away
}

TEST(DrainNetSearch, ObjectsInAnyInstallationAndAttributes) {
  vxNetAnlage* installation = nullptr;
  vxNetFliessweg* found = nullptr;
  Tree t;
  EXPECT_FALSE(FindFliesswegInAnlagenByNumber(1, installation, found));  // no installation
  auto* first = new vxNetAnlage;
  auto* second = new vxNetAnlage;
  t.container.addAnlage(first);
  t.container.addAnlage(second);
  vxNetFliessweg* p1 = t.container.createFliessweg();
  p1->setNumber(1);
  vxNetFliessweg* p2 = t.container.createFliessweg();
  p2->setNumber(2);
  vxNetTeilstrecke* s = t.section({AW_ROHR});
  s->setNumber(7);
  p2->addTeilstrecke(s);
  first->addFliessweg(p1);
  second->addFliessweg(p2);
  ASSERT_TRUE(FindFliesswegInAnlagenByNumber(2, installation, found));
  EXPECT_EQ(installation, second);
  EXPECT_EQ(found, p2);
  vxNetTeilstrecke* section = nullptr;
  ASSERT_TRUE(FindTeilstreckeInAnlagenByNumber(7, installation, section));
  EXPECT_EQ(section, s);
  EXPECT_FALSE(FindTeilstreckeInAnlagenByNumber(8, installation, section));

  CArray<vxAttribute, const vxAttribute&> attributes;
  for (const wchar_t* key : {L"DN", L"VX_WW_DISCHARGE_UNIT", L"vx_ww_discharge_unit"}) {
    vxAttribute a;
    a.key = key;
    attributes.Add(a);
  }
  int index = -1;
  EXPECT_TRUE(FindAttributIndex(attributes, L"Vx_Ww_Discharge_Unit", index));
  EXPECT_EQ(index, 1);
  index = 9;
  EXPECT_FALSE(FindAttributIndex(attributes, L"QC", index));
  EXPECT_EQ(index, 9);
}

TEST(DrainNetSearch, NeighboursAndDownpipeHeights) {
  Tree t;
  vxNetFliessweg* path = t.container.createFliessweg();
  std::vector<vxNetTeilstrecke*> run;
  const int types[] = {4, 3, 7, 3};
  const double heights[] = {0.5, 3.0, 1.0, 3.0};
  for (int i = 0; i < 4; ++i) {
    vxNetTeilstrecke* s = t.container.createTeilstrecke();
    s->addBauteil(t.part(AW_ROHR, heights[i]));
    s->setLeitungstyp(static_cast<int16_t>(types[i]));
    s->updateSums();
    path->addTeilstrecke(s);
    s->setFliessweg(path);
    run.push_back(s);
  }
  EXPECT_DOUBLE_EQ(GetFallleitungsHoehe(run[0]), 0.0);  // type 4
  EXPECT_NEAR(GetFallleitungsHoehe(run[3]),
              run[3]->getHeightDifference() + run[2]->getHeightDifference() + run[1]->getHeightDifference(), 1e-9);
  EXPECT_EQ(FindeNachbarTeilstrecke(run[2], 0, false), run[1]);
  EXPECT_EQ(FindeNachbarTeilstrecke(run[0], 0, false), nullptr);

  // Over connections: an inflow partner of the type; none behind a network end or across media.
  vxNetTeilstrecke* upper = t.section({AW_ROHR});
  upper->setLeitungstyp(3);
  vxNetTeilstrecke* lower = t.section({AW_ROHR, AW_ABZWEIG});
  vxNetBauteil* joint = lower->getBauteile()[1];
  auto* in = new vxNetAnschluss;
  in->flowDirection = 0;
  in->connected = upper->getBauteile()[0];
  joint->addAnschluss(in);
  upper->getBauteile()[0]->setTeilstrecke(upper);
  EXPECT_EQ(FindeNachbarTeilstrecke(lower, 3, true), upper);
  EXPECT_EQ(FindeNachbarTeilstrecke(lower, 7, true), nullptr);
  upper->setMedium(4);
  EXPECT_EQ(FindeNachbarTeilstrecke(lower, 3, true), nullptr);  // a vent section
  vxNetTeilstrecke* end = t.section({AW_ROHR, AW_VERBRAUCHER});
  EXPECT_EQ(FindeNachbarTeilstrecke(end, 3, true), nullptr);
}

TEST(DrainNetSearch, SlopeList) {
  const CString list = GetGefaelleListe();
  int entries = 0;
  for (int i = 0; i < list.GetLength(); ++i) entries += list[i] == L'|';
  EXPECT_EQ(entries, 20);
  EXPECT_EQ(list.Left(18), CString(L"|1: 20 (5.00cm/m)|"));
  EXPECT_NE(list.Find(L"|1:100 (1.00cm/m)"), -1);
  EXPECT_EQ(list.Right(17), CString(L"|1:500 (0.20cm/m)"));
}

TEST(DrainNetSearch, BlockPlausibilityByExpectedConnections) {
  plausibilityFuncParams in;
  plausibilityFuncParamsOut out;
  in.typ = L"kein Bauteiltyp";
  EXPECT_EQ(PruefeTecAnschluesse(in, out), 0);
  EXPECT_EQ(out.expectedConnections, -1);  // untouched
  // A discharge point needs its one connection; the count is handed out.
  in.typ = L"302";
  in.stp = L"WC";
  EXPECT_EQ(PruefeTecAnschluesse(in, out), 0);
  EXPECT_GT(out.expectedConnections, 0);
}
