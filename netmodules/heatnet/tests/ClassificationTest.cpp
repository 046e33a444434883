// Type codes by name, line-kind names and the flow side of layers.
#include "HzEntryFixture.h"
#include "heatnet/HzClassification.h"
#include "heatnet/TypeCodes.h"
#include "netframework/vxNetAnschluss.h"
#include "netmodel/HzBauteilFrame.h"

namespace {

TEST(HzTypeCodes, ByTheFirstLettersOfTheName) {
  const struct {
    const wchar_t* name;
    int code;
  } cases[] = {
      {L"Verbraucher", 209},
      {L"Verb", 209},
      {L"Ver", 0},
      {L"kessel", 208},
      {L"KESSEL 24 kW", 208},
      {L"Armatur", 0},
      {L"Artikel", 0},
      {L"KreuzTStueck", 207},
      {L"T-Stueck", 203},
      {L"Formstueck", 202},
      {L"Durchfl.begr", 215},
      {L"Durch", 0},
      {L"Drossel", 216},
      {L"Enthalpietauscher", 211},
      {L"Enthalpie", 0},
      {L"Wohnungsstation", 218},
      {L"Abschluss", 214},
      {L"Abschlu", 0},
      {L"Stranggeregelt", 200},
      {L"Ventil", 210},
      {L"", 0},
      {L"Rohr", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(HzTypeCodeFromName(c.name), c.code) << CString(c.name).GetString();
}

TEST(HzLineKinds, LongAndShortNames) {
  const struct {
    int kind;
    bool shortForm;
    const wchar_t* name;
  } cases[] = {
      {0, false, L"Vorlauf/ Rücklauf"},
      {0, true, L"VL/RL"},
      {1, true, L"STL"},
      {2, true, L"Teilstreckenverbund (VL+RL) mit Verbraucher"},
      {3, false, L"Bypass"},
      {3, true, L"BYP"},
      {4, true, L"Mehrkessel-Anbindeleitung"},
      {5, false, L""},
      {-1, true, L""},
  };
  for (const auto& c : cases) {
    CString text = L"alt";
    EXPECT_EQ(GetHzLineKindName(text, c.kind, c.shortForm), CString(c.name)) << c.kind << c.shortForm;
  }
}

std::unique_ptr<HzBauteilFrame> Joinable(int32_t type, int connections) {
  auto part = std::make_unique<HzBauteilFrame>(CString(), type);
  for (int i = 0; i < connections; ++i) part->addAnschluss(new vxNetAnschluss);
  return part;
}

// The pipe at a connection, looking through one fitting (its connection 0 first, then 1).
TEST(HzConnectedPipe, DirectOrThroughOneFitting) {
  auto radiator = Joinable(HZ_HEIZKOERPER, 3);
  auto pipe = Joinable(HZ_ROHR, 2);
  auto otherPipe = Joinable(HZ_ROHR, 2);
  auto fitting = Joinable(HZ_FORMSTUECK, 2);
  auto valve = Joinable(HZ_ABSPERRARMATUR, 2);
  radiator->setConnectedBauteil(0, pipe.get());
  radiator->setConnectedBauteil(1, fitting.get());
  radiator->setConnectedBauteil(2, valve.get());
  fitting->setConnectedBauteil(0, radiator.get());
  fitting->setConnectedBauteil(1, otherPipe.get());
  valve->setConnectedBauteil(1, pipe.get());
  EXPECT_EQ(GetConnectedPipe(radiator.get(), 0), pipe.get());
  EXPECT_EQ(GetConnectedPipe(radiator.get(), 1), otherPipe.get());
  EXPECT_EQ(GetConnectedPipe(radiator.get(), 2), nullptr);  // a valve is not looked through
  EXPECT_EQ(GetConnectedPipe(radiator.get(), 5), nullptr);
  EXPECT_EQ(GetConnectedPipe(nullptr, 0), nullptr);
  fitting->setConnectedBauteil(0, pipe.get());
  EXPECT_EQ(GetConnectedPipe(radiator.get(), 1), pipe.get());
}

class HzFlowLayers : public HzEntryFixture {};

// Without layer variables the host's default supply and return layers count; a layer in both
// stored lists is supply; case is ignored.
TEST_F(HzFlowLayers, SupplyReturnOrNeither) {
  // Without variables the host's default layers of supply and return count (an empty drawing of
  // the test host has none: then no layer is either).
  CStringList supply, returns;
  cad->getNetworkLayerNames(1, supply, true);
  cad->getNetworkLayerNames(2, returns, true);
  EXPECT_EQ(ClassifyHzFlowLayer(L"VL_A", true), -1);
  if (!supply.IsEmpty()) {
    EXPECT_EQ(ClassifyHzFlowLayer(supply.GetHead(), false), 1);
  }
  if (!returns.IsEmpty()) {
    EXPECT_EQ(ClassifyHzFlowLayer(returns.GetHead(), false), 0);
  }

  ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_HEIZUNG, L"LAYER_HE_VL", L"VL_A;Beide", 2), 0);
  ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_HEIZUNG, L"LAYER_HE_RL", L"beide;RL_B", 2), 0);
  const struct {
    const wchar_t* layer;
    int side;
  } cases[] = {{L"VL_A", 1}, {L"vl_a", 1}, {L"BEIDE", 1}, {L"RL_B", 0}, {L"", -1}, {L"Sonst", -1}};
  ClassifyHzFlowLayer(L"", true);
  for (const auto& c : cases) EXPECT_EQ(ClassifyHzFlowLayer(c.layer, false), c.side) << CString(c.layer).GetString();
  // Cooling reads its own variables.
  SetHzNetKind(1);
  EXPECT_EQ(ClassifyHzFlowLayer(L"VL_A", true), -1);
  SetHzNetKind(0);
  ClassifyHzFlowLayer(L"", true);
}

}  // namespace
