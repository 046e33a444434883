// Station records: conversions against hand-worked values, the setters, the
// requirements' tree forms and the assistant's input node.
#include <gtest/gtest.h>

#include <memory>

#include "TestEnv.h"
#include "VexaroPlanungUI/stations/WoSt.h"
#include "corebase/DataTree.h"

namespace {

class WoStRecordsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartPlanungLibrary(); }
};

// Hand values: rho and c of water interpolated in the 10 K tables.
struct Conversion {
  double tK, tW, hr, fr;
  double heat;  // W
  double rate;  // l/min
};

TEST_F(WoStRecordsTest, HeatOutputAndDrawOffRateAgainstHandValues) {
  const Conversion cases[] = {
      // fresh record: 12/60000 * 988.0 * 4180 * 40
      {10, 50, -1, 12, 33038.72, 12},
      // 10/60000 * 983.2 * 4183 * 50
      {10, 60, -1, 10, 34272.7133, 10},
      // 20000 * 60000 / (985.6 * 4181.5 * 45), rho and c halfway between 50 and 60 °C
      {10, 55, 20000, -1, 20000, 6.470472},
      // nothing given
      {10, 50, -1, -1, 0, 0},
      // tW not above tK (a stored tree): no division by zero or by a negative spread
      {50, 50, 20000, -1, 20000, 0},
      {60, 50, 20000, -1, 20000, 0},
      {60, 50, -1, 12, 0, 12},
  };
  for (const Conversion& c : cases) {
    WoSt::tReqTw req;
    req.tK = c.tK;
    req.tW = c.tW;
    req.hr = c.hr;
    req.fr = c.fr;
    EXPECT_NEAR(req.GetHeatOutput(), c.heat, 1e-3) << c.tK << "/" << c.tW << " hr " << c.hr << " fr " << c.fr;
    EXPECT_NEAR(req.GetDrawOffRate(), c.rate, 1e-6) << c.tK << "/" << c.tW << " hr " << c.hr << " fr " << c.fr;
  }
}

TEST_F(WoStRecordsTest, SettersKeepAtMostOneValueGiven) {
  WoSt::tReqTw req;
  req.SetHeatOutput(15000);
  EXPECT_EQ(req.hr, 15000);
  EXPECT_EQ(req.fr, -1.0);
  req.SetDrawOffRate(8);
  EXPECT_EQ(req.fr, 8);
  EXPECT_EQ(req.hr, -1.0);
  // A heat output of 0 with the rate unset leaves both unset; both conversions answer 0.
  req.SetDrawOffRate(0);
  EXPECT_EQ(req.fr, -1.0);
  EXPECT_EQ(req.hr, -1.0);
  req.SetHeatOutput(0);
  EXPECT_EQ(req.hr, -1.0);
  EXPECT_EQ(req.fr, -1.0);
  EXPECT_EQ(req.GetHeatOutput(), 0);
  EXPECT_EQ(req.GetDrawOffRate(), 0);
  // A non-positive heat output keeps a given rate.
  req.SetDrawOffRate(9);
  req.SetHeatOutput(-5);
  EXPECT_EQ(req.fr, 9);
  EXPECT_EQ(req.hr, -1.0);
}

TEST_F(WoStRecordsTest, PwfluxRoundTripsWhatItStoresAndNoMore) {
  WoSt::tReqTw src;
  src.tK = 12.5;
  src.tW = 58;
  src.tVL = 70;
  src.SetHeatOutput(24000);
  src.curveFlow = 21;
  src.tRL = 25;
  src.primaryFlow = 480;
  const CString text = src.WriteText();

  WoSt::tReqTw back;
  back.curveFlow = 3;
  back.tRL = 33;
  back.primaryFlow = 7;
  ASSERT_TRUE(back.ReadText(text)) << text.GetString();
  EXPECT_EQ(back.tK, 12.5);
  EXPECT_EQ(back.tW, 58);
  EXPECT_EQ(back.tVL, 70);
  EXPECT_EQ(back.hr, 24000);
  EXPECT_EQ(back.fr, -1.0);
  EXPECT_EQ(back.curveFlow, 3);
  EXPECT_EQ(back.tRL, 33);
  EXPECT_EQ(back.primaryFlow, 7);

  std::unique_ptr<CNode> node(src.WriteNode());
  EXPECT_EQ(node->GetName(), CString(L"PWFLUX"));
  const wchar_t* order[] = {L"tK", L"tW", L"tVL", L"hr", L"fr"};
  ASSERT_EQ(node->NrOfLeaves(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(node->GetLeaf(i)->GetName(), CString(order[i]));
}

TEST_F(WoStRecordsTest, SecondPumpRoundTripsAndAMissingLeafKeepsItsField) {
  WoSt::tReqHz src;
  src.tempMin = 25;
  src.tempMax = 55;
  src.enabled = 1;
  src.tVL = 35;
  src.tRL = 28;
  src.nFBH = 6;
  src.Q = 4200;
  src.DP = 18000;
  src.VOL = 14.5;
  WoSt::tReqHz back;
  ASSERT_TRUE(back.ReadText(src.WriteText()));
  EXPECT_EQ(back.tVL, 35);
  EXPECT_EQ(back.tRL, 28);
  EXPECT_EQ(back.nFBH, 6);
  EXPECT_EQ(back.Q, 4200);
  EXPECT_EQ(back.DP, 18000);
  EXPECT_EQ(back.VOL, 14.5);
  EXPECT_EQ(back.tempMin, 0);
  EXPECT_EQ(back.tempMax, 0);
  EXPECT_EQ(back.enabled, 0);

  // A tree without "nFBH" keeps the number of circuits.
  CNode partial(L"SecondPump");
  partial.AddLeaf(L"tVL", 40.0);
  CString text;
  partial.WriteToString(text, false, false, false, 0, L':');
  ASSERT_TRUE(back.ReadText(text));
  EXPECT_EQ(back.tVL, 40);
  EXPECT_EQ(back.nFBH, 6);
}

TEST_F(WoStRecordsTest, UnparsableTextsAndNullNodesChangeNothing) {
  WoSt::tReqTw tw;
  tw.tK = 11;
  WoSt::tReqHz hz;
  hz.nFBH = 3;
  const wchar_t* texts[] = {L"", L"not a tree {{", nullptr};
  for (const wchar_t* t : texts) {
    EXPECT_FALSE(tw.ReadText(t));
    EXPECT_FALSE(hz.ReadText(t));
  }
  EXPECT_FALSE(tw.ReadNode(nullptr));
  EXPECT_FALSE(hz.ReadNode(nullptr));
  EXPECT_EQ(tw.tK, 11);
  EXPECT_EQ(hz.nFBH, 3);
  // A leaf whose value is no number keeps the field.
  CNode bad(L"PWFLUX");
  bad.AddLeaf(L"tK", L"warm");
  EXPECT_TRUE(tw.ReadNode(&bad));
  EXPECT_EQ(tw.tK, 11);
}

TEST_F(WoStRecordsTest, MeterTextsKeepWhatTheTextDoesNotProvide) {
  struct Case {
    const wchar_t* text;
    double flow, loss;
  } cases[] = {
      {L"2.500000,120.000000", 2.5, 120},
      {L"1.5", 1.5, 99},
      {L"abc,5", 9, 99},
      {L"3,xyz", 3, 99},
      {L"", 9, 99},
      // each number read whole: before, "1.5abc" gave 1.5 and "nan" was kept
      {L"1.5abc,5", 9, 99},
      {L"2,5x", 2, 99},
      {L"nan,5", 9, 99},
      {L"2,inf", 2, 99},
  };
  for (const Case& c : cases) {
    WoSt::tMeter m;
    m.nominalFlow = 9;
    m.pressureLoss = 99;
    m.FromText(c.text);
    EXPECT_EQ(m.nominalFlow, c.flow) << c.text;
    EXPECT_EQ(m.pressureLoss, c.loss) << c.text;
  }
  WoSt::tMeter m{1.5, 80};
  EXPECT_EQ(m.ToText(), CString(L"1.500000,80.000000"));
}

TEST_F(WoStRecordsTest, InputNodeGivesStartValuesAndIgnoresForeignChildren) {
  CNode param(L"Param");
  param.AddLeaf(L"SchemeNetType", 2);
  param.AddLeaf(L"CatFilter", L"WOST_TEST");
  param.AddLeaf(L"ZTyp", 1);
  CNode* last = param.AddChild(L"DrawStation");
  CNode* wost = last->AddChild(L"WOST");
  wost->AddLeaf(L"MMD", L"WOST_TEST");
  wost->AddLeaf(L"ARTICLESET", L"");
  wost->AddLeaf(L"HANDLE", L"42");
  WoSt::tReqTw stored;
  stored.tW = 55;
  stored.SetDrawOffRate(14);
  last->AddChild(L"ReqTw")->AddChild(stored.WriteNode());
  last->AddChild(L"ReqHz");  // empty: no requirement
  last->AddLeaf(L"DataWMZ", L"2.5,100");
  param.AddChild(L"Foreign")->AddLeaf(L"tW", 99.0);

  WoSt::tInput in;
  WoSt::tReqTw tw;
  WoSt::tReqHz hz;
  hz.nFBH = 4;
  in.Read(&param, tw, hz);
  EXPECT_TRUE(in.fromSchemeEditor);
  EXPECT_EQ(in.schemeNetType, 2);
  EXPECT_EQ(in.catFilter, CString(L"WOST_TEST"));
  EXPECT_EQ(in.zTyp, 1);
  EXPECT_EQ(in.mmdKey, CString(L"WOST_TEST"));
  EXPECT_EQ(in.productKey, CString(L"42"));  // empty "ARTICLESET" falls back to "HANDLE"
  EXPECT_TRUE(in.hasReqTw);
  EXPECT_FALSE(in.hasReqHz);
  EXPECT_EQ(tw.tW, 55);
  EXPECT_EQ(tw.fr, 14);
  EXPECT_EQ(hz.nFBH, 4);
  EXPECT_EQ(in.dataWMZ, CString(L"2.5,100"));
  EXPECT_TRUE(in.dataWZ.IsEmpty());

  // Without the optional items: the defaults.
  CNode bare(L"Param");
  WoSt::tInput none;
  none.Read(&bare, tw, hz);
  EXPECT_FALSE(none.fromSchemeEditor);
  EXPECT_EQ(none.zTyp, 0);
  EXPECT_TRUE(none.catFilter.IsEmpty());
  EXPECT_FALSE(none.hasReqTw);
}

TEST_F(WoStRecordsTest, StationResetClearsTheSelectionAndKeepsTheRest) {
  WoSt::tStation st;
  st.type = 0;
  st.valid = 1;
  st.selHandle = 5;
  st.dataRow = 6;
  st.name = L"X";
  st.picture = L"p.png";
  st.block2D = L"b.dwg";
  st.heatMeter = 1;
  st.Reset();
  EXPECT_EQ(st.type, -1);
  EXPECT_EQ(st.valid, 0);
  EXPECT_EQ(st.selHandle, 0);
  EXPECT_EQ(st.dataRow, 0);
  EXPECT_TRUE(st.name.IsEmpty());
  EXPECT_TRUE(st.picture.IsEmpty());
  EXPECT_EQ(st.block2D, CString(L"b.dwg"));
  EXPECT_EQ(st.heatMeter, 1);
}

TEST_F(WoStRecordsTest, RegistryKeyLiesBelowTheDialogsKey) {
  EXPECT_EQ(WoSt::RegistryKey(),
            CString(L"Software\\Vexaro GmbH\\PlanTest\\VexaroPlanungUI21\\Dialogs\\DlgWohnungsstation"));
}

}  // namespace
