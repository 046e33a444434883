// VDI 6003 demand data: the level values of the six kinds (60 · q · t_use / 60 °C), the counts of a
// calculated network, the user data block (round trip, unknown ids, damaged texts refused whole) and
// its storage in the drawing: written only by an explicit save, never by the destructor.
#include <gtest/gtest.h>

#include <memory>

#include "PotableHostFixture.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "sizing/Vdi6003.h"

namespace {

class Vdi6003Test : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(CreateModuleObjects()); }
  void TearDown() override { ReleaseModuleData(); }
};

TEST_F(Vdi6003Test, LevelsAndCounts) {
  VDI6003Daten before;
  const auto& taps = before.getZapfstellen();
  ASSERT_EQ(taps.size(), 6u);
  const struct {
    double levels[3];
  } expected[] = {
      {{2.0, 10.0 / 3.0, 4.0}},         // wash basin: 60 · q · 40 / 60
      {{4.9, 6.3, 6.3}},                // shower at 42 °C
      {{5.25, 7.5, 9.75}},              // bath tub at 45 °C
      {{2.5, 25.0 / 6.0, 5.0}},         // kitchen sink at 50 °C
      {{0.0, 2.0, 2.0}},                // bidet: no level 1
      {{0.0, 65.0 / 6.0, 65.0 / 6.0}},  // whirlpool: no level 1
  };
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(taps[i].stufe1, expected[i].levels[0], 1e-9);
    EXPECT_NEAR(taps[i].stufe2, expected[i].levels[1], 1e-9);
    EXPECT_NEAR(taps[i].stufe3, expected[i].levels[2], 1e-9);
    EXPECT_EQ(taps[i].anzahlErfasst, -1);  // no calculation yet
    EXPECT_EQ(taps[i].zapftemperatur, 60.0);
  }

  // A calculated network with three wash basins and a bath tub.
  vxNetContainer* container = GetNetContainer();
  auto* anlage = new vxNetAnlage;
  container->getAnlagen().Add(anlage);
  std::vector<std::unique_ptr<TwVerbraucher>> consumers;
  for (int32_t type : {50800, 50800, 50800, 50806}) {
    consumers.push_back(std::make_unique<TwVerbraucher>(CString(L"V")));
    consumers.back()->setSubType(type);
    anlage->getBauteile().Add(consumers.back().get());
  }
  GetModuleSettings()->networkState = 2;
  VDI6003Daten after;
  EXPECT_EQ(after.getZapfstellen()[0].anzahlErfasst, 3);
  EXPECT_EQ(after.getZapfstellen()[1].anzahlErfasst, -1);
  EXPECT_EQ(after.getZapfstellen()[2].anzahlErfasst, 1);
  EXPECT_EQ(after.getZapfstellen()[5].anzahlErfasst, -1);
  anlage->getBauteile().RemoveAll();
}

TEST_F(Vdi6003Test, UserDataBlock) {
  VDI6003Daten data;
  data.getZapfstellen()[1].anzahl = 4;
  data.getZapfstellen()[2].zapftemperatur = 45.5;
  const CString text = data.toText();
  EXPECT_EQ(text.Right(18), L"[ENDE_VDI6003DATA]");

  VDI6003Daten back;
  ASSERT_TRUE(back.fromText(text));
  EXPECT_EQ(back.getZapfstellen()[1].anzahl, 4);
  EXPECT_EQ(back.getZapfstellen()[0].anzahl, -1);
  EXPECT_NEAR(back.getZapfstellen()[2].zapftemperatur, 45.5, 1e-6);

  // An id outside the table is ignored.
  VDI6003Daten unknown;
  ASSERT_TRUE(unknown.fromText(L"VDI6003DATA { VER = \"1\"; ZPF = \"9:5:50\"; ZPF = \"1:2:55\"; }[ENDE_VDI6003DATA]"));
  EXPECT_EQ(unknown.getZapfstellen()[0].anzahl, 2);

  const wchar_t* damaged[] = {
      L"VDI6003DATA { VER = \"1\"; ZPF = \"1:2:55\"; }",                                      // no end marker
      L"VDI6003DATA { VER = \"1\"; ZPF = \"1:2:55\"; [ENDE_VDI6003DATA]",                     // truncated
      L"OTHER { VER = \"1\"; ZPF = \"1:2:55\"; }[ENDE_VDI6003DATA]",                          // wrong root
      L"VDI6003DATA { ZPF = \"1:2:55\"; }[ENDE_VDI6003DATA]",                                 // no VER
      L"VDI6003DATA { VER = \"1\"; ZPF = \"1:2:55\"; ZPF = \"2:x:55\"; }[ENDE_VDI6003DATA]",  // garbled
      L"VDI6003DATA { VER = \"1\"; ZPF = \"1:2:55\"; ZPF = \"2:3\"; }[ENDE_VDI6003DATA]",     // short
  };
  for (const wchar_t* t : damaged) {
    VDI6003Daten d;
    EXPECT_FALSE(d.fromText(t)) << CStringA(t).GetString();
    EXPECT_EQ(d.getZapfstellen()[0].anzahl, -1);  // nothing half-read
    EXPECT_EQ(d.getZapfstellen()[0].zapftemperatur, 60.0);
  }
}

class Vdi6003DrawingTest : public PotableHostFixture {
 protected:
  std::string fixtureDrawing() const override { return ""; }
};

// A cancelled dialog leaves the drawing as it was; OK's save stores the block, which a new object reads.
TEST_F(Vdi6003DrawingTest, SavedOnlyWhenAsked) {
  initialise();
  {
    VDI6003Daten cancelled;
    cancelled.getZapfstellen()[0].anzahl = 7;
  }
  CString stored;
  EXPECT_FALSE(cad->getStringVariable(kTW, L"VDI6003UserData", stored, 0));
  {
    VDI6003Daten confirmed;
    confirmed.getZapfstellen()[0].anzahl = 7;
    ASSERT_TRUE(confirmed.save());
  }
  ASSERT_TRUE(cad->getStringVariable(kTW, L"VDI6003UserData", stored, 0));
  VDI6003Daten again;
  EXPECT_EQ(again.getZapfstellen()[0].anzahl, 7);
}

}  // namespace
