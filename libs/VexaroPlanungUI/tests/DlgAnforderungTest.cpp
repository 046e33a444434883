// The requirement dialogs through the scripted driver: ranges, the heat
// output and draw-off rate kept consistent, the station's supply-temperature
// limit with its warning, the disabled manifold fields and the calculator
// without a drinking-water module.
#include <afxwin.h>

#include "StationCatalogFixture.h"
#include "VexaroPlanungUI/stations/DlgAnforderung.h"
#include "namedreg/NamedRegistry.h"

namespace {

class DlgAnforderungTest : public StationCatalogFixture {};

TEST_F(DlgAnforderungTest, FloorHeatingRangesAndManifoldFields) {
  WoSt::tReqHz hz;
  hz.tempMin = 25;
  hz.tempMax = 50;
  hz.tVL = 35;
  hz.tRL = 28;
  bool manifoldEnabled = true;
  CString group;
  CScriptedDriver script;
  script
      .Do([&](CWnd& w) {
        w.GetDlgItemText(CDlgAnforderungHz::IDC_GROUP, group);
        manifoldEnabled = w.GetDlgItem(CDlgAnforderungHz::IDC_Q)->IsWindowEnabled() != 0;
      })
      // A return temperature equal to the supply temperature is refused.
      .SetText(CDlgAnforderungHz::IDC_TRL, L"35")
      .Press(IDOK)
      .Answer(IDOK)
      .SetText(CDlgAnforderungHz::IDC_TRL, L"30,5")
      .SetText(CDlgAnforderungHz::IDC_NFBH, L"3")
      .Press(IDOK);
  CUserInteractionDriverScope use(script);
  CDlgAnforderungHz dlg(hz);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(group, CString(L"Sekundärseite: 25-50 °C"));
  EXPECT_FALSE(manifoldEnabled);  // 0 circuits
  EXPECT_EQ(hz.tRL, 30.5);
  EXPECT_EQ(hz.nFBH, 3);

  // With circuits the manifold fields take values.
  CScriptedDriver again;
  again.SetText(CDlgAnforderungHz::IDC_Q, L"4200")
      .SetText(CDlgAnforderungHz::IDC_NFBH, L"101")
      .Press(IDOK)
      .Answer(IDOK);
  again.SetText(CDlgAnforderungHz::IDC_NFBH, L"4").Press(IDOK);
  CUserInteractionDriverScope use2(again);
  CDlgAnforderungHz dlg2(hz);
  EXPECT_EQ(dlg2.DoModal(), IDOK);
  EXPECT_EQ(hz.Q, 4200);
  EXPECT_EQ(hz.nFBH, 4);
}

TEST_F(DlgAnforderungTest, DrinkingWaterValuesStayConsistent) {
  struct Case {
    const wchar_t* heat;  // entered heat output, null: unchanged
    int choose;           // index of the draw-off choice, -1: none
    double hr, fr;
  } cases[] = {
      {L"0", -1, -1.0, 12},     // 0 leaves the requirement on its draw-off rate
      {nullptr, 12, -1.0, 25},  // "25" sets the rate and clears the heat output
      {L"20000", -1, 20000, -1.0},
  };
  for (const Case& c : cases) {
    WoSt::tReqTw req;
    CString shownHeat;
    CScriptedDriver script;
    script.Do([&](CWnd& w) { w.GetDlgItemText(CDlgAnforderungTw::IDC_HEAT, shownHeat); });
    // The user types the heat output and leaves the field: all values are shown anew.
    if (c.heat)
      script.SetText(CDlgAnforderungTw::IDC_HEAT, c.heat).Do([](CWnd& w) {
        w.GetDlgItem(CDlgAnforderungTw::IDC_TVL)->SetFocus();
      });
    if (c.choose >= 0) script.Choose(CDlgAnforderungTw::IDC_RATE, c.choose);
    script.Press(IDOK);
    CUserInteractionDriverScope use(script);
    CDlgAnforderungTw dlg(req);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shownHeat, CString(L"33039"));  // 33038.72 W rounded
    EXPECT_EQ(req.hr, c.hr) << c.choose;
    EXPECT_EQ(req.fr, c.fr) << c.choose;
  }
}

TEST_F(DlgAnforderungTest, SupplyBelowHotWaterWarnsWithoutBoosterThenIsRefused) {
  WoSt::tCatalog* cat = Load(L"WOSTV2");
  ASSERT_TRUE(cat);
  WoSt::tStation b;  // station B has no booster heater
  ASSERT_TRUE(WoSt::BuildStation(b, *cat, *Child(cat->root, {0, 1})));
  WoSt::tReqTw req;
  CScriptedDriver script;
  // Hot water 70 °C against the supply's 65 °C: leaving the field warns, then the range refuses.
  script.SetText(CDlgAnforderungTw::IDC_TW, L"70")
      .SetText(CDlgAnforderungTw::IDC_TVL, L"72")
      .Answer(IDOK, L"Das aktuell gewählte Gerät enthält keine zusätzliche elektrische Heizung.")
      .Answer(IDOK)  // the range refusal
      .Press(IDOK);
  CUserInteractionDriverScope use(script);
  CDlgAnforderungTw dlg(req, nullptr, cat, &b);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(req.tW, 70);
  EXPECT_EQ(req.tVL, 72);
  EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(DlgAnforderungTest, CalculatorWithoutTheModuleDoesNothing) {
  namedreg::SetNamedPtr(L"KDNETTRINKW_PTR", nullptr);
  WoSt::tReqTw req;
  CScriptedDriver script;
  script.Press(CDlgAnforderungTw::IDC_CALC).Press(IDOK);
  CUserInteractionDriverScope use(script);
  CDlgAnforderungTw dlg(req);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(req.fr, 12);
}

// The calculator asks the drinking-water module itself, loaded as the host loads it: the click
// reaches its demand calculation, whose dialog is cancelled (the rate stays). Once the module is
// no longer published (as at its unloading) the next click of the same dialog asks nothing.
TEST_F(DlgAnforderungTest, CalculatorAsksTheLoadedDrinkingWaterModule) {
  constexpr UINT kModuleDemandDialog = 26253;  // the module's demand-flow dialog
  namedreg::SetNamedPtr(L"KDNETTRINKW_PTR", nullptr);
  HMODULE module = ::LoadLibrary(L"Rodevuze Trinkwasser\\potablenet_100x32.dll");
  ASSERT_NE(module, nullptr) << AfxLastLoadError().ToUtf8();
  void* object = namedreg::GetNamedPtr(L"KDNETTRINKW_PTR");
  EXPECT_NE(object, nullptr);
  WoSt::tReqTw req;
  size_t messagesWhilePublished = 0;
  CScriptedDriver script;
  script.Press(CDlgAnforderungTw::IDC_CALC)
      .ExpectDialog(kModuleDemandDialog)
      .Press(IDCANCEL)
      .In(CDlgAnforderungTw::IDD)
      .Do([&](CWnd&) {
        messagesWhilePublished = script.Messages().size();
        namedreg::SetNamedPtr(L"KDNETTRINKW_PTR", nullptr);
      })
      .Press(CDlgAnforderungTw::IDC_CALC)
      .Press(IDOK);
  {
    CUserInteractionDriverScope use(script);
    CDlgAnforderungTw dlg(req);
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(script.Remaining(), 0u) << script.RemainingDescription().ToUtf8();
  EXPECT_EQ(script.Messages().size(), messagesWhilePublished);  // the second click asked nothing
  EXPECT_EQ(req.fr, 12);
  // Published again as the loaded module keeps it; freeing clears it when the library goes.
  namedreg::SetNamedPtr(L"KDNETTRINKW_PTR", object);
  EXPECT_TRUE(::FreeLibrary(module));
}

}  // namespace
