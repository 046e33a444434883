// Inliner pipes in the circulation: which flow paths get a model, the constructions that are
// reported, the length-difference warning and the design's raise of the flow through an inliner.
// Reference water property (IAPWS-95, 0.1 MPa): 60 °C cp = 4.1851 kJ/(kg·K).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "CaptureParts.h"
#include "PipeTables.h"
#include "demand/InlinerModell.h"
#include "demand/ZirkInliner.h"
#include "netframework/DrawingVariableList.h"
#include "netmodel/TwFormstueck.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwTStueck.h"
#include "netmodel/TwWasserbereiter.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/vxNetFliessweg.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/ProjectData.h"
#include <PipeTab/DimTab.h>
#include <afx/encoding.h>
#include "sizing/CalculationState.h"

namespace {

class ZirkInlinerTest : public CaptureFixture {
 public:
  void SetUp() override {
    CaptureFixture::SetUp();
    ASSERT_NE(GetModuleSettings(), nullptr);
    savedInliner = GetModuleSettings()->inlinerCirculation;
    savedIso = GetModuleSettings()->getDefaultIsoText();
    GetModuleSettings()->inlinerCirculation = 1;
  }
  void TearDown() override {
    if (C1988Config* c = GetModuleSettings()) {
      c->inlinerCirculation = savedInliner;
      c->setDefaultIsoText(savedIso);
    }
    if (z) ClearInlinerModels(*z);
    if (z) z->getZirkFliesswege().RemoveAll();
    CaptureFixture::TearDown();
  }
  vxNetTeilstrecke* recordSection(std::initializer_list<vxNetBauteil*> components, uint16_t medium) {
    for (vxNetBauteil* c : components) {
      c->setMedium(medium);
      if (!c->getZirkErgebnis()) c->setZirkErgebnis(new CZirkErgebnis);
    }
    vxNetTeilstrecke* s = section(components);
    s->setMedium(medium);
    s->setZirkErgebnis(new CZirkErgebnis);
    return s;
  }
  TestPart* pipe(double length, uint16_t medium) {
    TestPart* p = part(BT_ROHR, medium);
    p->length = length;
    return p;
  }
  // Supply: the first inliner fitting and the riser (main pipe), then the branch; return: the
  // inliner down to the second fitting (when there is one).
  void build(vxNetBauteil* riser, vxNetBauteil* inliner, bool withEnd) {
    z = new vxZirkAnlage;
    net->getZirkAnlagen().Add(z);
    start = add(new TwFormstueck(CString()));
    start->setSubType(TwFormstueck::kInlinerFuss);
    branch = add(new TwTStueck(CString()));
    branch->setSubType(TwTStueck::kInlinerKopf);
    end = add(new TwFormstueck(CString()));
    end->setSubType(withEnd ? TwFormstueck::kInlinerFuss : -1);
    mainSection = recordSection({start, riser, branch}, MEDIUM_WARM);
    inlinerSection = recordSection({inliner, end}, MEDIUM_ZIRK);
    partner.appendTeilstrecke(mainSection);
    path.appendTeilstrecke(inlinerSection);
    path.setZirkPartner(&partner);
    z->addFliessweg(&path);
  }
  int count(const wchar_t* title) const {
    const CString wanted(title);
    int n = 0;
    for (const CString& t : titles()) n += t == wanted || t.Right(wanted.GetLength() + 2) == L": " + wanted;
    return n;
  }
  CInlinerModell* model() const { return dynamic_cast<CInlinerModell*>(path.getInlinerModell()); }

  int savedInliner = 0;
  CString savedIso;
  vxZirkAnlage* z = nullptr;
  TwFormstueck* start = nullptr;
  TwTStueck* branch = nullptr;
  TwFormstueck* end = nullptr;
  vxNetTeilstrecke* mainSection = nullptr;
  vxNetTeilstrecke* inlinerSection = nullptr;
  vxNetFliessweg partner, path;
};

// A main pipe of 10 m: an inliner of 8.9 m differs by more than 10 % of its length and is reported,
// 9.1 m is not. The fittings and the branch point to the model, and the inliner section carries the
// marker; without the second fitting the construction is reported and no model made; a main pipe
// of no length is too short; with the inliner calculation off no flow path gets a model.
TEST_F(ZirkInlinerTest, ModelsOfTheFlowPathsAndTheirReports) {
  const struct {
    double main, inliner;
    bool withEnd, active;
    bool made;
    int incomplete, tooShort, difference;
  } cases[] = {{10.0, 8.9, true, true, true, 0, 0, 1},
               {10.0, 9.1, true, true, true, 0, 0, 0},
               {10.0, 9.1, false, true, false, 1, 0, 0},
               {0.0, 9.1, true, true, false, 0, 1, 0},
               {10.0, 9.1, true, false, false, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.main << " " << c.inliner << " " << c.withEnd << " " << c.active);
    net->getReports().removeReports(nullptr);
    GetModuleSettings()->inlinerCirculation = c.active ? 1 : 0;
    build(pipe(c.main, MEDIUM_WARM), pipe(c.inliner, MEDIUM_ZIRK), c.withEnd);
    CCalculationCaseScope design(0);
    BuildInlinerModels(*z);
    ASSERT_EQ(model() != nullptr, c.made);
    EXPECT_EQ(count(L"Fehlerhafte Inlinerkonstruktion"), c.incomplete);
    EXPECT_EQ(count(L"Zu geringen Längen im Inliner-System"), c.tooShort);
    if (c.made) {
      EXPECT_NEAR(model()->getMainLength(), c.main, 1e-6);
      EXPECT_NEAR(model()->getInlinerLength(), c.inliner, 1e-6);
      EXPECT_EQ(start->inlinerRun, model());
      EXPECT_EQ(branch->inlinerRun, model());
      EXPECT_EQ(end->inlinerRun, model());
      EXPECT_TRUE(inlinerSection->getZirkErgebnis()->inliner);
      mainSection->getZirkErgebnis()->normal.inletTemperature = 333.15;
      mainSection->getZirkErgebnis()->normal.massFlow = 0.05;
      AdjustInlinerFlows(*z, false);
      EXPECT_EQ(count(L"Längendifferenz zwischen Haupt- und Hüllrohr"), c.difference);
      ClearInlinerModels(*z);
      EXPECT_EQ(start->inlinerRun, nullptr);
      EXPECT_EQ(branch->inlinerRun, nullptr);
    } else {
      EXPECT_EQ(start->inlinerRun, nullptr);
    }
    z->getZirkFliesswege().RemoveAll();
    partner.removeTeilstrecke(mainSection);
    path.removeTeilstrecke(inlinerSection);
    z = nullptr;
  }
}

// The raise of the flow, by hand. The riser: 10 m of bare pipe (da 18 mm, no insulation, no wall
// term), so k = 2π / (2 / (10·0.018)) = 0.56549 W/(m·K) into 10 °C; the inliner pipe's wall has no
// thickness, so nothing passes between the streams and the top is Ta + (T0 − Ta)·exp(−k·L/(ṁ·cp)).
// 60 °C in at 18 kg/h: 10 + 50·exp(−5.6549/(0.005·4185.1)) = 48.159 °C, below the limit of
// 60 − 5 = 55 °C. The trial at 28 kg/h: 52.026 °C. The secant: 18 + 10·(55 − 48.159)/(52.026 −
// 48.159) = 35.69 kg/h, where the top is 10 + 50·exp(−5.6549/(35.69/3600·4185.1)) = 53.63 °C.
TEST_F(ZirkInlinerTest, DesignRaisesTheFlowThroughAColdInliner) {
  GetModuleSettings()->setDefaultIsoText(CString());
  auto* riser = add(new TwRohr(CString()));
  riser->setDefaults();
  riser->setFixedLength(10.0);
  riser->getDimension().innerDiameter = 0.016;
  riser->getDimension().outerDiameter = 0.018;
  auto* inliner = add(new TwRohr(CString()));
  inliner->setDefaults();
  inliner->setFixedLength(10.0);
  inliner->getDimension().innerDiameter = inliner->getDimension().outerDiameter = 0.010;
  build(riser, inliner, true);
  auto* heater = add(new TwWassererwaermer(CString()));
  heater->setEigeneWarmwassertemperatur(333.15);
  z->setGenerator(heater);
  ASSERT_EQ(riser->getDaemmdicke(true), 0.0);
  ASSERT_EQ(riser->getWandLambda(), 0.0);
  ASSERT_NEAR(GetUmgebungstemperaturKelvin(*riser), 283.15, 1e-9);
  CCalculationCaseScope design(0);
  BuildInlinerModels(*z);
  ASSERT_NE(model(), nullptr);
  double ambient = 0.0, ka = 0.0, ki = 0.0;
  model()->getWaermeuebergang(ambient, ka, ki);
  EXPECT_NEAR(ka, 0.56549, 1e-5);
  EXPECT_NEAR(ki, 0.0, 1e-12);
  EXPECT_NEAR(ambient, 10.0, 1e-9);
  CZirkErgebnis& r = *mainSection->getZirkErgebnis();
  r.normal.inletTemperature = 333.15;
  r.normal.massFlow = 0.005;
  AdjustInlinerFlows(*z, false);
  EXPECT_NEAR(r.normal.massFlow * 3600.0, 35.69, 0.005 * 35.69);
  EXPECT_NEAR(inlinerSection->getZirkErgebnis()->normal.massFlow, r.normal.massFlow, 1e-15);
  EXPECT_NEAR(model()->getErgebnis(false).topTemperature, 53.63, 0.05);
  // The profile reaches the sections: the riser's outlet is the top, the inliner's outlet (its
  // bottom) the same, nothing passing the wall.
  EXPECT_NEAR(r.normal.outletTemperature - 273.15, 53.63, 0.05);
  EXPECT_NEAR(inlinerSection->getZirkErgebnis()->normal.outletTemperature - 273.15, 53.63, 0.05);
  // A top above the limit is left as it is.
  r.normal.massFlow = 0.05;
  AdjustInlinerFlows(*z, false);
  EXPECT_DOUBLE_EQ(r.normal.massFlow, 0.05);
}

// Pipes of one circulation section in different materials are reported once per section (merged
// over repeated runs); a section of one material, or with one pipe beside a fitting, is not.
TEST_F(ZirkInlinerTest, UnequalPipeMaterialsOfASection) {
  const struct {
    const wchar_t* first;
    const wchar_t* second;
    int32_t secondType;
    int reports;
  } cases[] = {{L"Kupfer", L"Edelstahl", BT_ROHR, 1},
               {L"Kupfer", L"Kupfer", BT_ROHR, 0},
               {L"Kupfer", L"Bogen", BT_FORMSTUECK, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.second);
    net->getReports().removeReports(nullptr);
    z = new vxZirkAnlage;
    net->getZirkAnlagen().Add(z);
    TestPart* a = part(BT_ROHR, MEDIUM_ZIRK);
    TestPart* b = part(c.secondType, MEDIUM_ZIRK);
    a->setName(c.first);
    b->setName(c.second);
    z->addTeilstrecke(recordSection({a, b, part(BT_ROHR, MEDIUM_ZIRK)}, MEDIUM_ZIRK));
    z->getZirkTeilstrecken()[0]->getBauteilAt(2)->setName(c.first);
    CheckZirkRohrmaterialien(*z);
    CheckZirkRohrmaterialien(*z);
    EXPECT_EQ(count(L"Ungleiches Rohrmaterial"), c.reports);
    z->getZirkTeilstrecken().RemoveAll();
  }
}

// The pipes of a section that ends at an inliner branch (a tee of three connections outside the
// section) take the inliner system while the inliner calculation is on, with their markers and the
// section's; switched off they lose system and marker. A section ending elsewhere keeps its system.
TEST_F(ZirkInlinerTest, PipesBeforeTheBranchTakeTheInlinerSystem) {
  CDrawingVariableList& systems = GetManufacturerSystems();
  std::vector<CString> savedSystems;
  for (INT_PTR i = 0; i < systems.GetSize(); ++i) savedSystems.push_back(systems.GetAt(i));
  const CString savedName = GetModuleSettings()->inlinerPipeSystem;
  // The inliner system: one whose table the buffer holds (the test's copper table); the pipes are
  // drawn with another system.
  TestPipeTables tables;
  const CString inlinerSystem = TestPipeTables::kName;
  ASSERT_NE(GetPipeTableBuffer()->GetTab(false, inlinerSystem), nullptr);
  GetModuleSettings()->inlinerPipeSystem = inlinerSystem;
  const int32_t copper = static_cast<int32_t>(systems.AddUnique(L"Gezeichnet"));
  z = new vxZirkAnlage;
  net->getZirkAnlagen().Add(z);
  auto* a = add(new TwRohr(CString()));
  auto* b = add(new TwRohr(CString()));
  auto* other = add(new TwRohr(CString()));
  auto* head = add(new TwTStueck(CString()));
  head->setSubType(TwTStueck::kInlinerKopf);
  for (TwRohr* p : {a, b, other}) {
    p->setDefaults();
    p->setRohrsystemIndex(copper);
  }
  chain({a, b, head, part(BT_ROHR, MEDIUM_ZIRK)});
  link(head, part(BT_ROHR, MEDIUM_ZIRK));
  ASSERT_EQ(head->getAnschlussCount(), 3);
  vxNetTeilstrecke* before = recordSection({a, b}, MEDIUM_ZIRK);
  vxNetTeilstrecke* elsewhere = recordSection({other}, MEDIUM_ZIRK);
  z->addTeilstrecke(before);
  z->addTeilstrecke(elsewhere);
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    GetModuleSettings()->inlinerCirculation = on ? 1 : 0;
    MarkInlinerTeilstrecken(*z);
    for (TwRohr* p : {a, b}) {
      EXPECT_EQ(GetRohrsystemNameByIndex(p->getRohrsystemIndex()), on ? inlinerSystem : CString());
      EXPECT_EQ(p->getZirkErgebnis()->inliner, on);
    }
    if (on) {
      EXPECT_TRUE(before->getZirkErgebnis()->inliner);
    }
    EXPECT_EQ(other->getRohrsystemIndex(), copper);
    EXPECT_FALSE(other->getZirkErgebnis()->inliner);
    EXPECT_FALSE(elsewhere->getZirkErgebnis()->inliner);
  }
  z->getZirkTeilstrecken().RemoveAll();
  GetModuleSettings()->inlinerPipeSystem = savedName;
  systems.RemoveAll();
  for (const CString& name : savedSystems) systems.AddUnique(name);
}

}  // namespace
