// HEIZBAKLASSIFIZIEREN, HEIZBAEDIT and HEIZBAANSCHLUESSE on the captured two-circuit drawing
// (boiler 5A, pipe 5E, radiators 65 and 6B), as a user runs them.
#include <gtest/gtest.h>

#include <vector>

#include "HzEntryFixture.h"
#include "heatnet/HzCapture.h"
#include "netcommon/TecEntryChooser.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netmodel/CHzRodevuze.h"

namespace {

using HzComponentDataTest = HzCapturingFixture;

// A pipe alone has no block to classify: the message, and the selection is asked again. The
// radiator's block goes to the mapping dialog: cancelled, the network stays; saved, it is dropped
// and must be captured again.
TEST_F(HzComponentDataTest, ClassificationOffersBlocksAndSavedMappingsDropTheNetwork) {
  openCaptured();
  configuration().netState = 2;
  driver.PickObjects({L"5E"})
      .Answer(IDOK, L"Keines der gewählten Bauteile konnte klassifiziert werden.")
      .PickObjects({L"6B", L"5E"})
      .ExpectDialog(CTecEntryChooser::IDD)
      .Press(IDCANCEL)
      .CancelPick();
  EXPECT_EQ(start(L"HEIZBAKLASSIFIZIEREN", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(configuration().netState, 2);
  EXPECT_NE(GetHzNetwork(), nullptr);

  driver.PickObjects({L"6B"}).ExpectDialog(CTecEntryChooser::IDD).Press(IDOK).CancelPick();
  EXPECT_EQ(start(L"HEIZBAKLASSIFIZIEREN", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(configuration().netState, 0);
  EXPECT_EQ(GetHzNetwork(), nullptr);
  EXPECT_EQ(ModuleComponentPool()->getBauteile().GetSize(), 0);
}

// The radiator's property dialog: cancelled, nothing changes; confirmed, a dimensioned network is
// to be dimensioned again (state 1). A pick off the network's layers is refused and asked again.
TEST_F(HzComponentDataTest, PropertyDialogOfPickedComponents) {
  openCaptured();
  configuration().netState = 2;
  driver.PickObject(L"6B").Press(IDCANCEL).CancelPick();
  EXPECT_EQ(start(L"HEIZBAEDIT", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(configuration().netState, 2);

  driver.PickObject(L"6B").Press(IDOK).CancelPick();
  EXPECT_EQ(start(L"HEIZBAEDIT", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(configuration().netState, 1);
}

// Connection data only once materials were determined: state 2 says so and ends; with state 3 a
// component without determined material says so too and the pick is asked again.
TEST_F(HzComponentDataTest, ConnectionDataWaitsForTheMaterials) {
  openCaptured();
  configuration().netState = 2;
  driver.Answer(IDOK, L"Anschlussdaten können erst dann bearbeitet werden");
  EXPECT_EQ(start(L"HEIZBAANSCHLUESSE", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();

  configuration().netState = 3;
  driver.PickObject(L"6B").Answer(IDOK, L"Anschlussdaten können erst dann bearbeitet werden").CancelPick();
  EXPECT_EQ(start(L"HEIZBAANSCHLUESSE", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(configuration().netState, 3);
}

}  // namespace

namespace {

// Every word of the drawing commands run on the drawing by a user who cancels whatever is asked:
// each runs its own handler, none says that it is not available.
TEST_F(HzComponentDataTest, EveryDrawingCommandRunsItsHandler) {
  openCaptured();
  std::vector<CString> unscripted;
  driver.SetFailureHandler([&](const CString& what) { unscripted.push_back(what); });
  for (const wchar_t* word : {L"HEIZUNG", L"HEIZBAKLASSIFIZIEREN", L"HEIZBADEFINIEREN", L"HEIZBAMATERIAL",
                              L"HEIZBAEDIT", L"HEIZBAANSCHLUESSE", L"HEIZBACOPY", L"HEIZBARESET", L"HEIZBACOPYALL",
                              L"HEIZBACOPYSEL", L"HEIZBARESETALL", L"HEIZBARESETSEL", L"HEIZBAZUWEISEN"}) {
    configuration().netState = 3;
    EXPECT_EQ(start(word, nullptr), 1) << CString(word).ToUtf8();
  }
  EXPECT_FALSE(unscripted.empty());  // the user was asked something
  for (const auto& m : driver.Messages()) EXPECT_EQ(m.text.Find(L"nicht verfügbar"), -1) << m.text.ToUtf8();
}

}  // namespace
