// The closing steps of a capture and the preparation of a calculation:
// components without flow path, manifold marks, flow directions, saving
// (virtual components write nothing), label data and the calculation start.
#include <gtest/gtest.h>

#include <vector>

#include "CaptureParts.h"
#include "afx/ui/driver.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"

namespace {

class CaptureClosingTest : public CaptureFixture {
 public:
  void SetUp() override {
    CaptureFixture::SetUp();
    AfxSetBatchLogSink([this](const CString& line) { log.push_back(line); });
  }
  void TearDown() override {
    AfxSetBatchLogSink(nullptr);
    CaptureFixture::TearDown();
  }
  std::vector<CString> waitTexts() const {
    std::vector<CString> texts;
    for (const CString& line : log)
      if (line.Find(L"Warten: ") == 0 && line != L"Warten: beendet" && line.Find(L"%") < 0)
        texts.push_back(line.Mid(8));
    return texts;
  }
  static int Direction(vxNetBauteil* c, vxNetBauteil* toward) {
    return c->getAnschlussAt(c->findAnschlussIndex(toward))->flowDirection;
  }

  std::vector<CString> log;
};

// A component that counts the records it writes and keeps the values it wrote them with.
class CountingPart : public TestPart {
 public:
  explicit CountingPart(int32_t type) : TestPart(type) {}
  bool saveXData(const vxFilerTypeArray& kinds) override {
    ++saved;
    kindCount = kinds.GetSize();
    values = getSectionValues();
    return true;
  }
  int saved = 0;
  INT_PTR kindCount = 0;
  SectionValues* values = nullptr;
};

TEST_F(CaptureClosingTest, ConsumersAndWallPlatesOutsideEverySectionAreReported) {
  TestPart* lonely = part(BT_VERBRAUCHER);
  TestPart* plate = part(BT_DOSE);
  part(BT_ROHR);  // a pipe outside every section is no tapping point
  TestPart* placed = part(BT_VERBRAUCHER);
  section({placed});
  EXPECT_EQ(net->checkBauteileOhneFliessweg(), 0);
  vxReportUtil& reports = net->getReports();
  ASSERT_EQ(reports.GetSize(), 2);
  for (INT_PTR i = 0; i < 2; ++i) {
    EXPECT_NE(reports[i]->title.Find(L"Bauteil ohne Fließweg"), -1);
    EXPECT_EQ(reports[i]->kind, 0);
    EXPECT_EQ(reports[i]->level, 2);
    EXPECT_NE(reports[i]->text.Find(L"in keinem Fließweg eingebunden"), -1);
  }
  EXPECT_EQ(reports[0]->component, lonely);
  EXPECT_EQ(reports[1]->component, plate);
  lonely->setOwner(placed->getOwner());
  plate->setOwner(placed->getOwner());
  reports.removeReports(nullptr);
  EXPECT_EQ(net->checkBauteileOhneFliessweg(), 1);
  EXPECT_EQ(reports.GetSize(), 0);
}

// tee → manifold → pipe → consumer: the sections behind the manifold's section
// are marked; a flow path to an end cap marks nothing.
TEST_F(CaptureClosingTest, SectionsBehindAManifoldAreMarked) {
  vxNetTeilstrecke* tee = section({part(BT_TSTUECK)});
  vxNetTeilstrecke* manifold = section({part(BT_ROHR), part(BT_VERTEILER)});
  vxNetTeilstrecke* pipe = section({part(BT_ROHR)});
  vxNetTeilstrecke* consumer = section({part(BT_VERBRAUCHER)});
  path({tee, manifold, pipe, consumer});
  vxNetTeilstrecke* capped = section({part(BT_ABSCHLUSS)});
  capped->setBehindVerteiler(false);
  path({tee, manifold, capped});
  net->markAfterVerteiler();
  EXPECT_FALSE(tee->isBehindVerteiler());
  EXPECT_FALSE(manifold->isBehindVerteiler());
  EXPECT_TRUE(pipe->isBehindVerteiler());
  EXPECT_TRUE(consumer->isBehindVerteiler());
  EXPECT_FALSE(capped->isBehindVerteiler());
}

// House connection → pipe → tee → pipe → consumer, and a second branch at the
// tee: outflow at the house connection, each part's connection toward the
// source inflow and the other outflow, the consumers' inflow.
TEST_F(CaptureClosingTest, FlowDirectionsFollowTheFlowPaths) {
  TestPart* house = part(BT_HAUSANSCHLUSS);
  TestPart* pipe1 = part(BT_ROHR);
  TestPart* tee = part(BT_TSTUECK);
  TestPart* pipe2 = part(BT_ROHR);
  TestPart* consumer1 = part(BT_VERBRAUCHER);
  TestPart* pipe3 = part(BT_ROHR);
  TestPart* consumer2 = part(BT_VERBRAUCHER);
  chain({house, pipe1, tee, pipe2, consumer1});
  chain({tee, pipe3, consumer2});
  vxNetTeilstrecke* feed = section({house, pipe1, tee});
  path({feed, section({pipe2, consumer1})});
  path({feed, section({pipe3, consumer2})});
  // Left over from an earlier calculation: the tee's third connection points the wrong way.
  tee->getAnschlussAt(2)->flowDirection = 0;

  net->prepareFlowDirections();
  struct Case {
    vxNetBauteil* component;
    vxNetBauteil* toward;
    int direction;
  };
  const Case cases[] = {
      {house, pipe1, 1},     {pipe1, house, 0}, {pipe1, tee, 1},       {tee, pipe1, 0},
      {tee, pipe2, 1},       {tee, pipe3, 1},   {pipe2, tee, 0},       {pipe2, consumer1, 1},
      {consumer1, pipe2, 0}, {pipe3, tee, 0},   {pipe3, consumer2, 1}, {consumer2, pipe3, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Direction(c.component, c.toward), c.direction);
}

// Virtual components share their pipe's element: they write no records; the
// other components of their section write theirs with the section's values.
TEST_F(CaptureClosingTest, SavingSkipsVirtualComponentsAndAnnouncesOnlyWhatExists) {
  auto* real = add(new CountingPart(BT_TSTUECK));
  auto* piece = add(new CountingPart(BT_ROHR));
  auto* virtualTee = add(new CountingPart(BT_TSTUECK));
  auto* consumer = add(new CountingPart(BT_VERBRAUCHER));
  // Pieces of a drawn pipe: they share its element.
  TestPart drawn(BT_ROHR);
  piece->setVirtualOrigin(&drawn);
  virtualTee->setVirtualOrigin(&drawn);
  vxNetTeilstrecke* mixed = section({real, piece, virtualTee});
  section({consumer});

  EXPECT_TRUE(net->saveAllTeilstrecken());
  EXPECT_EQ(real->saved, 1);
  EXPECT_EQ(real->kindCount, 4);
  EXPECT_EQ(real->values, &mixed->getSectionValues());
  EXPECT_EQ(consumer->saved, 1);
  EXPECT_EQ(piece->saved, 0);
  EXPECT_EQ(virtualTee->saved, 0);
  EXPECT_EQ(waitTexts(), std::vector<CString>{L"Daten an Bauteile speichern..."});
  // The section's own save (after converting old section data) skips them too.
  EXPECT_TRUE(mixed->saveComponentsXData());
  EXPECT_EQ(real->saved, 2);
  EXPECT_EQ(piece->saved, 0);
  EXPECT_EQ(virtualTee->saved, 0);

  log.clear();
  auto* zirkSection = new vxNetTeilstrecke;
  zirkSection->addBauteil(consumer);
  net->getZirkTeilstrecken().Add(zirkSection);
  net->saveAllTeilstrecken();
  EXPECT_EQ(waitTexts(),
            (std::vector<CString>{L"Daten an Bauteile speichern...", L"Daten an Zirkulationsbauteile speichern..."}));
}

// Keeps the components it is asked to write, in order.
struct CountingWriter : LabelAttributeWriter {
  int write(vxNetBauteil* component, bool, int, int) override {
    labelled.push_back(component);
    return static_cast<int>(labelled.size());
  }
  std::vector<vxNetBauteil*> labelled;
};

// Label data of the components of one type and subtype (90° bends: fitting
// 50400), or of all, through the installations and circulation installations.
TEST_F(CaptureClosingTest, LabelDataOnlyForTheChosenTypeAndSubtype) {
  TestPart* bend90 = part(BT_FORMSTUECK);
  bend90->setSubType(50400);
  TestPart* bend45 = part(BT_FORMSTUECK);
  bend45->setSubType(50401);
  TestPart* tee = part(BT_TSTUECK);
  TestPart* zirkBend = part(BT_FORMSTUECK);
  zirkBend->setSubType(50400);
  auto* installation = new vxNetAnlage;
  for (vxNetBauteil* c :
       {static_cast<vxNetBauteil*>(bend90), static_cast<vxNetBauteil*>(bend45), static_cast<vxNetBauteil*>(tee)})
    installation->getBauteile().Add(c);
  net->getAnlagen().Add(installation);
  auto* zirk = new vxZirkAnlage;
  zirk->addBauteil(zirkBend);
  net->getZirkAnlagen().Add(zirk);
  CountingWriter writer;
  const LabelAttributeWriterScope scope(writer);
  std::vector<vxNetBauteil*>& labelled = writer.labelled;

  net->writeLabelAttributes(BT_FORMSTUECK, 50400, false, 0, 1);
  EXPECT_EQ(labelled, (std::vector<vxNetBauteil*>{bend90, zirkBend}));
  labelled.clear();
  net->writeAllLabelAttributes(false, 0, 1);
  EXPECT_EQ(labelled.size(), 4u);
  labelled.clear();
  net->writeLabelAttributesOf(nullptr, false, 0, 1);
  net->writeLabelAttributesOf(tee, false, 0, 1);
  EXPECT_EQ(labelled, std::vector<vxNetBauteil*>{tee});
}

// The container's calculation runs the driver: the network is sized (state 3, 4 once the
// materials are determined) and no report says that the calculation is missing.
TEST_F(CaptureClosingTest, CalculationRunSizesTheNetwork) {
  GetModuleSettings()->networkState = 1;
  net->runCalculation();
  EXPECT_GE(GetModuleSettings()->networkState, 3);
  for (const CString& title : titles()) EXPECT_NE(title, L"Berechnung nicht verfügbar");
  EXPECT_FALSE(net->restoreAllColors());  // the pool is empty
}

}  // namespace
