// The configuration dialog's standard switch, scripted: per standard the message, the values it
// sets, the maximum velocities, the row labels, the friction methods, the ejection-time methods
// and which controls show; OK keeps the switch, Cancel puts the settings back as they were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "../PotableHostFixture.h"
#include "StubCadWrapper.h"
#include "corebase/BetaCode.h"
#include "corebase/Units.h"
#include "dialogs/demand/SnipFlowsDlg.h"
#include "demand/SnipGebaeude.h"
#include "dialogs/C1988ConfigDlg.h"
#include "netcommon/UnitSettings.h"
#include "potablenet/Standards.h"
#include "dialogs/sizing/VxUnitsKonfigDlg.h"

namespace {

using D = C1988ConfigDlg;

CString Text(CWnd& dlg, UINT id) {
  CString text;
  dlg.GetDlgItemText(static_cast<int>(id), text);
  return text;
}
bool Visible(CWnd& dlg, UINT id) { return dlg.GetDlgItem(static_cast<int>(id))->IsWindowVisible() != FALSE; }
bool Enabled(CWnd& dlg, UINT id) { return dlg.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE; }
int Count(CWnd& dlg, UINT id) { return static_cast<CComboBox*>(dlg.GetDlgItem(static_cast<int>(id)))->GetCount(); }
CString Selected(CWnd& dlg, UINT id) {
  auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(static_cast<int>(id)));
  CString text;
  if (combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), text);
  return text;
}
CString Speed(double v) { return vxUnits::base2TargetString(v, usGeschwindigkeit_ms()); }

class ConfigDialogTest : public FreshRootFixture {
 protected:
  void SetUp() override {
    FreshRootFixture::SetUp();
    if (HasFatalFailure()) return;
    m_us = BetaCode::Check(kUsVariantSwitch) != 0;
    BetaCode::Add(kUsVariantSwitch);
    GetModuleProfile().dutchStandard = 1;
    C1988Config& s = settings();
    s.calculationStandard = kStdDin1988_300;
    s.pressureLossMethod = 0;
    s.hotWaterTemperature = 330.0;  // none of the values the switch sets
    s.peakFlowLargestBuildingType = 1;
    s.buildingType = 2;
  }
  void TearDown() override {
    if (!m_us) BetaCode::Remove(kUsVariantSwitch);
    FreshRootFixture::TearDown();
  }
  bool m_us = false;
};

// Each standard, switched to from DIN 1988-300: what it sets, the velocities of "zurücksetzen",
// the row labels, the friction methods and the controls shown. Cancel after each.
TEST_F(ConfigDialogTest, EachStandardSetsItsValuesAndLists) {
  struct Case {
    int standard;
    int buildingType;
    int surcharge;
    double circulation;
    int usageUnits;
    double velocities[5];
    const wchar_t* secondRow;  // label of the second velocity row
    int frictionMethods;
    const wchar_t* friction;
    bool ejectionCheck, ejectionFields;
    int ejectionMethods;  // VDI 6003 only under DIN 1988-300
    bool snipButtons;
    bool surchargeEnabled;
  } cases[] = {
      {kStdDin1988_3,
       1,
       0,
       0.5,
       0,
       {2.0, 5.0, 2.5, 2.0, 5.0},
       nullptr,
       1,
       L"Darcy-Weisbach",
       true,
       true,
       3,
       false,
       true},
      {kStdVewin, 1, 20, 0.7, 0, {2.0, 2.0, 2.0, 2.0, 2.0}, nullptr, 1, L"Darcy-Weisbach", true, true, 3, false, false},
      {kStdSnip,
       305,
       0,
       1.5,
       1,
       {1.5, 1.5, 1.5, 1.5, 1.5},
       nullptr,
       1,
       L"Darcy-Weisbach",
       false,
       false,
       3,
       true,
       false},
      {kStdSvgwW3,
       10,
       0,
       0.5,
       0,
       {2.0, 3.0, 2.0, 3.0, 4.0},
       L"Hausanschlussleitung (LW)",
       1,
       L"Darcy-Weisbach",
       true,
       false,
       3,
       false,
       false},
      {kStdNfDtu, 1, 0, 0.5, 0, {2.0, 5.0, 2.5, 2.0, 4.0}, nullptr, 1, L"Darcy-Weisbach", true, true, 3, false, false},
      // The US codes keep the building type and give the first row's velocities.
      {kStdUpc2018,
       2,
       0,
       0.5,
       1,
       {2.0, 5.0, 2.5, 2.0, 5.0},
       nullptr,
       2,
       L"Hazen-Williams",
       true,
       true,
       3,
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    GetModuleProfile().frenchStandard = c.standard == kStdNfDtu ? 1 : 0;
    C1988ConfigDlg dlg;
    driver.ExpectDialog(dlg.GetResourceId())
        .Do([](CWnd& w) { EXPECT_TRUE(Enabled(w, D::IDC_STANDARD)); })
        .Choose(D::IDC_STANDARD, GetNormName(c.standard))
        .Answer(IDOK, L"Bei der Umstellung des Verfahrens werden angepasst:")
        .Do([&](CWnd& w) {
          EXPECT_EQ(dlg.m_buildingType, c.buildingType);
          EXPECT_EQ(dlg.m_flatSurcharge, c.surcharge);
          EXPECT_DOUBLE_EQ(dlg.m_circulationVelocity, c.circulation);
          EXPECT_EQ(dlg.m_considerUsageUnits, c.usageUnits);
          const UINT ids[] = {D::IDC_VMAX1, D::IDC_VMAX2, D::IDC_VMAX3, D::IDC_VMAXD, D::IDC_VMAXFLEX};
          for (int i = 0; i < 5; ++i) EXPECT_EQ(Text(w, ids[i]), Speed(c.velocities[i])) << i;
          const CString second = Text(w, D::IDC_GROUP_LABEL1 + 1);
          if (c.secondRow)
            EXPECT_EQ(second, CString(c.secondRow));
          else
            EXPECT_EQ(second, CString(L"Verbrauchsleitungen ζ<2.5"));
          EXPECT_EQ(Text(w, D::IDC_GROUP_LABEL1 + 4),
                    CString(c.secondRow ? L"Ausstoßleitung" : L"Flexible Leitungen "));
          EXPECT_EQ(Visible(w, D::IDC_EJECTION_ON), c.ejectionCheck);
          EXPECT_EQ(Visible(w, D::IDC_TEST_TIME), c.ejectionFields);
          EXPECT_EQ(Visible(w, D::IDC_EJECTION_METHOD), c.ejectionFields);
          EXPECT_EQ(Count(w, D::IDC_EJECTION_METHOD), c.ejectionMethods);
          EXPECT_EQ(Visible(w, D::IDC_SNIP_FLOWS), c.snipButtons);
          EXPECT_EQ(Enabled(w, D::IDC_FLAT_SURCHARGE), c.surchargeEnabled);
          EXPECT_EQ(Enabled(w, D::IDC_MAX_COLD_VOLUME), false);  // DIN 1988-300 only
          EXPECT_EQ(Text(w, D::IDC_STATIC_PRESSURE_LABEL),
                    CString(c.standard == kStdSnip ? L"Maximaler Ruhedruck an unteren Verbrauchern"
                                                   : L"Maximaler Ruhedruck"));
          if (w.GetDlgItem(D::IDC_FRICTION_METHOD)) {
            EXPECT_EQ(Count(w, D::IDC_FRICTION_METHOD), c.frictionMethods);
            EXPECT_EQ(Selected(w, D::IDC_FRICTION_METHOD), CString(c.friction));
          }
          // Written at once: standard, friction method, hot-water temperature (SP 30: its own).
          EXPECT_EQ(settings().calculationStandard, c.standard);
          EXPECT_EQ(settings().pressureLossMethod, IsUsNorm(c.standard) ? 1 : 0);
          EXPECT_DOUBLE_EQ(settings().hotWaterTemperature, c.standard == kStdSnip ? 338.15 : 333.15);
          EXPECT_EQ(settings().peakFlowLargestBuildingType, c.standard == kStdSnip ? 0 : 1);
        })
        .Press(IDCANCEL);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    // Cancel: the settings as the dialog found them.
    EXPECT_EQ(settings().calculationStandard, kStdDin1988_300);
    EXPECT_EQ(settings().pressureLossMethod, 0);
    EXPECT_DOUBLE_EQ(settings().hotWaterTemperature, 330.0);
    EXPECT_EQ(settings().peakFlowLargestBuildingType, 1);
    EXPECT_EQ(settings().buildingType, 2);
  }
}

// Back from a US code: only Darcy-Weisbach, and VDI 6003 offered again under DIN 1988-300; OK keeps
// the switch and the dialog's values; the manufacturer's zeta values on under SVGW W3.
TEST_F(ConfigDialogTest, SwitchBackAndOk) {
  // A host with an editor: the full resource with the friction methods and the total use.
  class EditorHost : public StubCadWrapper {
   public:
    int getHostType() override { return 0; }
  } editor;
  CADWrapper* real = CadInterface::Get();
  CadInterface::Set(&editor);
  C1988ConfigDlg dlg;
  EXPECT_EQ(dlg.GetResourceId(), D::IDD_FULL);
  driver.ExpectDialog(dlg.GetResourceId())
      .Do([](CWnd& w) { EXPECT_EQ(Count(w, D::IDC_EJECTION_METHOD), 4); })
      .Choose(D::IDC_STANDARD, GetNormName(kStdIpc2015))
      .Answer(IDOK)
      .Do([](CWnd& w) {
        EXPECT_TRUE(Enabled(w, D::IDC_FRICTION_METHOD));
        EXPECT_EQ(Selected(w, D::IDC_FRICTION_METHOD), CString(L"Hazen-Williams"));
        EXPECT_EQ(Count(w, D::IDC_TOTAL_USE), 2);  // public, private
        EXPECT_TRUE(Visible(w, D::IDC_TOTAL_USE));
        EXPECT_EQ(Count(w, D::IDC_EJECTION_METHOD), 3);
      })
      .Choose(D::IDC_STANDARD, GetNormName(kStdDin1988_300))
      .Answer(IDOK)
      .Do([](CWnd& w) {
        EXPECT_EQ(Count(w, D::IDC_FRICTION_METHOD), 1);
        EXPECT_FALSE(Enabled(w, D::IDC_FRICTION_METHOD));
        EXPECT_EQ(Count(w, D::IDC_EJECTION_METHOD), 4);
        EXPECT_EQ(Count(w, D::IDC_TOTAL_USE), 3);  // comfort levels again
        EXPECT_TRUE(Enabled(w, D::IDC_MAX_COLD_VOLUME));
      })
      .Choose(D::IDC_STANDARD, GetNormName(kStdSvgwW3))
      .Answer(IDOK)
      .Do([](CWnd& w) {
        if (!BetaCode::Check(L"QOXHUNDRY")) {
          EXPECT_FALSE(Visible(w, D::IDC_TOTAL_USE));
        }
      })
      .Press(IDOK);
  const INT_PTR result = dlg.DoModal();
  CadInterface::Set(real);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(settings().calculationStandard, kStdSvgwW3);
  EXPECT_EQ(settings().buildingType, 10);
  EXPECT_EQ(settings().manufacturerZeta, 1);
  EXPECT_EQ(settings().pressureLossMethod, 0);
  EXPECT_DOUBLE_EQ(settings().vmaxFlexible, 4.0);
  EXPECT_DOUBLE_EQ(settings().hotWaterTemperature, 333.15);
}

// A host with an editor that keeps the drawing variables the dialog reads and writes.
class VariableHost : public StubCadWrapper {
 public:
  int getHostType() override { return 0; }
  int getIntVariable(CADWrapper::enModuletype, CString name, int& value, int) override {
    auto it = ints.find(name);
    if (it == ints.end()) return 0;
    value = it->second;
    return 1;
  }
  int setIntVariable(CADWrapper::enModuletype, CString name, int value, int) override {
    ints[name] = value;
    return 1;
  }
  int defineIntVariable(CADWrapper::enModuletype, CString name, int value, int) override {
    ints.emplace(name, value);
    return 1;
  }
  int getDoubleVariable(CADWrapper::enModuletype, CString name, double& value, int) override {
    auto it = doubles.find(name);
    if (it == doubles.end()) return 0;
    value = it->second;
    return 1;
  }
  int storeDoubleVariable(CADWrapper::enModuletype, CString name, double value, int) override {
    doubles[name] = value;
    return 1;
  }
  int getStringVariable(CADWrapper::enModuletype, CString name, CString& value, int) override {
    auto it = strings.find(name);
    if (it == strings.end()) return 0;
    value = it->second;
    return 1;
  }
  void eraseReportSymbols() override { ++erased; }
  bool getModelSpaceObjectsOnLayers(const CStringList&, CStringArray& handles) override {
    for (const wchar_t* h : {L"1A", L"1B", L"1C"}) handles.Add(h);
    return true;
  }
  bool selectObjectsOnLayers(const CString&, CStringArray& handles, const CStringList&, const CString&) override {
    for (const wchar_t* h : {L"2A", L"2B"}) handles.Add(h);
    return true;
  }
  std::map<CString, CString> strings;
  std::map<CString, int> ints;
  std::map<CString, double> doubles;
  int erased = 0;
};

// Swaps the host's CAD interface for the test's and puts the real one back.
struct HostSwap {
  explicit HostSwap(CADWrapper* host) : real(CadInterface::Get()) {
    if (host) CadInterface::Set(host);
  }
  ~HostSwap() { CadInterface::Set(real); }
  CADWrapper* real;
};

// 12.5 °C survives opening and OK in both resources (it was once rounded to 13 °C and saved);
// an edited temperature is taken in kelvin.
TEST_F(ConfigDialogTest, ColdWaterTemperatureKeepsItsDecimals) {
  VariableHost editor;
  struct Case {
    bool fullResource;
    const wchar_t* typed;  // null: left as shown
    double expected;       // K
  } cases[] = {
      {false, nullptr, 285.65},
      {true, nullptr, 285.65},
      {false, L"14", 287.15},
      {true, L"8", 281.15},
  };
  // Whole degrees on screen: the shown text is rounded, the stored value must not be.
  vxUnitSetting* celsius = usTemperatur_DegC();
  const int precision = celsius->getPrecision();
  celsius->setPrecision(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fullResource);
    HostSwap swap(c.fullResource ? &editor : nullptr);
    settings().coldWaterTemperature = 285.65;
    C1988ConfigDlg dlg;
    if (c.fullResource) {
      EXPECT_EQ(dlg.GetResourceId(), D::IDD_FULL);
    }
    driver.ExpectDialog(dlg.GetResourceId()).Do([](CWnd& w) {
      EXPECT_EQ(Text(w, D::IDC_COLD_TEMPERATURE), vxUnits::base2TargetString(12.5, usTemperatur_DegC()));
    });
    if (c.typed) driver.SetText(D::IDC_COLD_TEMPERATURE, c.typed);
    driver.Press(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    EXPECT_NEAR(settings().coldWaterTemperature, c.expected, 1e-9);
  }
  celsius->setPrecision(precision);
}

// The capture group of the full resource: a height factor switched off shows and saves 1; a
// changed search radius drops the network; a factor out of range keeps the dialog open; the
// worst-flow-path marker switched off erases the old report symbols.
TEST_F(ConfigDialogTest, CaptureSettingsOnOk) {
  VariableHost editor;
  editor.doubles[L"TW_SUCHRADIUS"] = 1.0;
  editor.ints[L"MARKIEREN_1988"] = 1;
  HostSwap swap(&editor);
  settings().heightFactorOn = 1;
  settings().heightFactor = 2.5;
  settings().networkState = 3;
  C1988ConfigDlg dlg;
  driver.ExpectDialog(D::IDD_FULL)
      .Uncheck(D::IDC_HEIGHT_FACTOR_ON)
      .Do([](CWnd& w) {
        EXPECT_EQ(Text(w, D::IDC_HEIGHT_FACTOR), CString(L"1"));
        EXPECT_FALSE(Enabled(w, D::IDC_HEIGHT_FACTOR));
      })
      .SetText(D::IDC_LENGTH_FACTOR, L"0.0001")
      .Press(IDOK)
      .Answer(IDOK, L"Bitte geben Sie einen Wert zwischen")
      .SetText(D::IDC_LENGTH_FACTOR, L"1.5")
      .SetText(D::IDC_SEARCH_RADIUS, vxUnits::base2TargetString(5.0, usSuchradius_mm()))
      .Uncheck(D::IDC_MARK_WORST_PATH)
      .Press(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(settings().heightFactorOn, 0);
  EXPECT_DOUBLE_EQ(settings().heightFactor, 1.0);
  EXPECT_DOUBLE_EQ(settings().lengthFactor, 1.5);
  EXPECT_EQ(settings().networkState, 0);
  EXPECT_DOUBLE_EQ(editor.doubles[L"TW_SUCHRADIUS"], 5.0);
  EXPECT_EQ(editor.ints[L"MARKIEREN_1988"], 0);
  EXPECT_EQ(editor.erased, 1);
}

// Unchanged capture values lower the state to 1 only.
TEST_F(ConfigDialogTest, UnchangedOkLowersTheStateToCaptured) {
  VariableHost editor;
  editor.doubles[L"TW_SUCHRADIUS"] = 1.0;
  HostSwap swap(&editor);
  settings().networkState = 4;
  C1988ConfigDlg dlg;
  driver.ExpectDialog(D::IDD_FULL).Press(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(settings().networkState, 1);
  EXPECT_EQ(editor.erased, 0);
  EXPECT_EQ(editor.ints[L"MARKIEREN_1988"], 0);  // defined with 0 at the opening
}

// The layer summaries: empty is the automatic choice, several layers vary, one layer is named; a
// layer dialog left with OK drops the network.
TEST_F(ConfigDialogTest, LayerSummariesAndButtons) {
  VariableHost editor;
  editor.strings[L"LAYER_TW_TWK"] = L"EG_TWK;OG_TWK";
  editor.strings[L"LAYER_TW_TWW"] = L"TWW";
  editor.strings[L"LAYER_TW_SYM"] = L"";
  HostSwap swap(&editor);
  settings().networkState = 3;
  C1988ConfigDlg dlg;
  driver.ExpectDialog(D::IDD_FULL)
      .Do([](CWnd& w) {
        EXPECT_EQ(Text(w, D::IDC_SUMMARY_COLD), CString(L"<Variiert>"));
        EXPECT_EQ(Text(w, D::IDC_SUMMARY_HOT), CString(L"TWW"));
        EXPECT_EQ(Text(w, D::IDC_SUMMARY_SYMBOLS), CString(L"<Automatische Auswahl>"));
        EXPECT_EQ(Text(w, D::IDC_SUMMARY_CIRCULATION), CString(L"<Automatische Auswahl>"));  // missing
      })
      .Press(D::IDC_LAYERS_COLD)
      .ExpectDialog(30015)
      .Press(IDOK)
      .In(D::IDD_FULL)
      .Do([this](CWnd&) { EXPECT_EQ(settings().networkState, 0); })
      .Press(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  driver.In(0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The component count: all elements of the network layers, or the window selection, which
// switches "alle Bauteile erfassen" off, drops the network and survives a cancel.
TEST_F(ConfigDialogTest, ChosenComponentsAndTheirCount) {
  VariableHost editor;
  HostSwap swap(&editor);
  settings().captureAllComponents = 1;
  settings().chosenComponents.RemoveAll();
  settings().networkState = 2;
  C1988ConfigDlg dlg;
  driver.ExpectDialog(D::IDD_FULL)
      .Do([](CWnd& w) { EXPECT_EQ(Text(w, D::IDC_COMPONENT_COUNT), CString(L"3 Elemente")); })
      .Press(D::IDC_CHOOSE_COMPONENTS)
      .Do([](CWnd& w) {
        EXPECT_EQ(Text(w, D::IDC_COMPONENT_COUNT), CString(L"2 Elemente"));
        EXPECT_EQ(w.IsDlgButtonChecked(D::IDC_CAPTURE_ALL), BST_UNCHECKED);
      })
      .Press(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(settings().chosenComponents.GetSize(), 2);
  EXPECT_EQ(settings().captureAllComponents, 0);
  EXPECT_EQ(settings().networkState, 0);
  settings().chosenComponents.RemoveAll();
}

}  // namespace

// Under SP 30 "..." edits the chosen building type: the settings' special building (270) and the
// user's buildings (400 to 419) keep the edit, a built-in type does not; "+" opens the management.
TEST_F(ConfigDialogTest, SnipFlowButtonsEditTheUsersBuildings) {
  C1988Config& s = settings();
  const CString values = s.snipValuesText, users = s.snipUserBuildingsText;
  const int standard = s.calculationStandard, building = s.buildingType;
  s.calculationStandard = kStdSnip;
  s.snipValuesText = L"300;200;10;5;0.3;0.2;250;100;Eigenes;270;0;1";
  CSnipGebaeudeListe list{CString()};
  SNiP_GebaudeDaten mine;
  ASSERT_TRUE(mine.fromText(L"300;200;10;5;0.3;0.2;250;100;Werkstatt;400;0;1"));
  list.add(mine);
  s.snipUserBuildingsText = list.writeToString();
  int builtIn = -1;
  for (int n = 1; n < 270 && builtIn < 0; ++n) {
    SNiP_GebaudeDaten r;
    if (n != 7 && GetSnipGebaeudeDaten(n, r)) builtIn = n;
  }
  ASSERT_GT(builtIn, 0);

  struct Case {
    int type;
    double storedDay;  // the day's total use in the settings afterwards
  };
  const Case cases[] = {{270, 275.0}, {400, 275.0}, {builtIn, -1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    s.buildingType = c.type;
    SNiP_GebaudeDaten before;
    GetSnipGebaeudeDaten(builtIn, before);
    C1988ConfigDlg dlg;
    auto& steps = driver.ExpectDialog(dlg.GetResourceId())
                      .Do([](CWnd& w) { EXPECT_TRUE(Visible(w, D::IDC_SNIP_FLOWS)); })
                      .Press(D::IDC_SNIP_FLOWS)
                      .ExpectDialog(CSnipFlowsDlg::IDD);
    if (c.storedDay > 0)
      steps.SetText(CSnipFlowsDlg::IDC_DAY_TOT, L"275");
    else  // a built-in type is shown, not edited
      steps.Do([](CWnd& w) { EXPECT_TRUE(w.GetDlgItem(CSnipFlowsDlg::IDC_DAY_TOT)->GetStyle() & ES_READONLY); });
    steps.Press(IDOK).Press(IDCANCEL);
    dlg.DoModal();
    EXPECT_EQ(0u, driver.Remaining()) << driver.RemainingDescription().GetString();
    SNiP_GebaudeDaten after;
    ASSERT_TRUE(GetSnipGebaeudeDaten(c.type, after));
    if (c.storedDay > 0) {
      EXPECT_DOUBLE_EQ(c.storedDay, after.quDayTot);
      EXPECT_DOUBLE_EQ(0.3, after.q0Tot);
    } else {
      EXPECT_TRUE(after == before);
    }
  }
  SNiP_GebaudeDaten special;
  ASSERT_TRUE(special.fromText(s.snipValuesText));
  EXPECT_EQ(CString(L"Eigenes"), special.name);

  // "+": the management of the user's buildings; Cancel changes nothing.
  const CString kept = s.snipUserBuildingsText;
  C1988ConfigDlg dlg;
  driver.ExpectDialog(dlg.GetResourceId())
      .Press(D::IDC_SNIP_FLOW_TEMPLATES)
      .ExpectDialog(CSnipFlowsVorlageDlg::IDD)
      .Press(IDCANCEL)
      .Press(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(0u, driver.Remaining()) << driver.RemainingDescription().GetString();
  EXPECT_EQ(kept, s.snipUserBuildingsText);
  s.snipValuesText = values;
  s.snipUserBuildingsText = users;
  s.calculationStandard = standard;
  s.buildingType = building;
}

// "Einheiten": the unit settings over the dialog; the values are shown again in the units chosen
// there (2 m/s as 6.56 ft/s under "Standard US"), each field with its unit beside it.
TEST_F(ConfigDialogTest, UnitsButtonShowsTheValuesInTheNewUnits) {
  const CString units = vxUnits::saveSettingsString();
  const char* oldState = std::getenv("XDG_STATE_HOME");
  const std::string keptState = oldState ? oldState : "";
  ::setenv("XDG_STATE_HOME", (tempDir() / "state").c_str(), 1);
  const double kept = settings().vmaxHouseConnection;
  settings().vmaxHouseConnection = 2.0;
  C1988ConfigDlg dlg;
  CString before, after, functionUnits;
  std::vector<CString> unitsBefore, unitsAfter;
  const UINT unitIds[] = {D::IDC_COLD_TEMPERATURE_UNIT, D::IDC_PMIN_TOLERANCE_UNIT, D::IDC_MAX_STATIC_PRESSURE_UNIT,
                          D::IDC_VMAX_UNIT1, D::IDC_VMAX_UNIT1 + 4};
  auto unitTexts = [&](CWnd& w, std::vector<CString>& out) {
    for (UINT id : unitIds) out.push_back(Text(w, id));
  };
  driver.ExpectDialog(dlg.GetResourceId())
      .Do([&](CWnd& w) {
        before = Text(w, D::IDC_VMAX1);
        unitTexts(w, unitsBefore);
        functionUnits = Text(w, D::IDC_FUNCTION_UNITS);
      })
      .Press(D::IDC_UNITS)
      .ExpectDialog(CVxUnitsKonfigDlg::IDD)
      .Press(CVxUnitsKonfigDlg::IDC_LOAD)
      .ChooseMenuItem(L"Standard US")
      .Press(IDOK)
      .Do([&](CWnd& w) {
        after = Text(w, D::IDC_VMAX1);
        unitTexts(w, unitsAfter);
      })
      .Press(IDCANCEL);
  dlg.DoModal();
  EXPECT_EQ(0u, driver.Remaining()) << driver.RemainingDescription().GetString();
  vxUnits::loadSettingsString(units);
  settings().vmaxHouseConnection = kept;
  if (oldState)
    ::setenv("XDG_STATE_HOME", keptState.c_str(), 1);
  else
    ::unsetenv("XDG_STATE_HOME");
  EXPECT_DOUBLE_EQ(2.0, _wtof(before));
  EXPECT_NEAR(2.0 / 0.3048, _wtof(after), 0.01) << after.GetString();
  EXPECT_EQ((std::vector<CString>{L"°C", L"hPa", L"hPa", L"m/s", L"m/s"}), unitsBefore);
  ASSERT_EQ(5u, unitsAfter.size());
  EXPECT_EQ(CString(L"ft/s"), unitsAfter[3]);
  EXPECT_EQ(CString(L"ft/s"), unitsAfter[4]);
  EXPECT_FALSE(functionUnits.IsEmpty());  // no unlabelled button
}

namespace {

// The manufacturer-zeta box names the zeta symbol and the catalogue's manufacturer, enabled unless
// the catalogue is the user's own and shown only where the edition offers it; the apartment-station
// option's tool tip follows its state, renewed when the values are taken.
TEST_F(ConfigDialogTest, ZetaBoxTextAndApartmentStationTip) {
  VariableHost editor;
  editor.doubles[L"TW_SUCHRADIUS"] = 1.0;
  HostSwap swap(&editor);
  const unsigned char offered = GetModuleProfile().manufacturerZeta;
  struct Case {
    const wchar_t* key;
    unsigned char offered;
    const wchar_t* text;
    bool enabled;
  };
  for (const Case& c : {Case{L"GFJG", 1, L"ζ-Werte (Hersteller A)", true}, Case{L"USER", 1, L"ζ-Werte", false},
                        Case{L"GFJG", 0, L"ζ-Werte (Hersteller A)", true}}) {
    settings().catalogueKey = c.key;
    settings().catalogueName = L"Hersteller A";
    settings().useApartmentStationFlow = 0;
    GetModuleProfile().manufacturerZeta = c.offered;
    C1988ConfigDlg dlg;
    driver.ExpectDialog(D::IDD_FULL)
        .Do([&](CWnd& w) {
          CString text;
          w.GetDlgItemText(D::IDC_MANUFACTURER_ZETA, text);
          EXPECT_EQ(text, c.text) << text.ToUtf8();
          EXPECT_EQ(w.GetDlgItem(D::IDC_MANUFACTURER_ZETA)->IsWindowEnabled() != FALSE, c.enabled);
          EXPECT_EQ(w.GetDlgItem(D::IDC_MANUFACTURER_ZETA)->IsWindowVisible() != FALSE, c.offered != 0);
          EXPECT_EQ(
              static_cast<C1988ConfigDlg&>(w).GetTooltip(D::IDC_APARTMENT_STATION_FLOW).Find(L"verfahrensspezifischen"),
              std::wstring(L"Der Druckverlust wird anhand des ").size());
        })
        .Check(D::IDC_APARTMENT_STATION_FLOW)
        .Press(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetTooltip(D::IDC_APARTMENT_STATION_FLOW),
              L"Der Druckverlust wird anhand der Trinkwasserzapfrate der Wohnungsstation berechnet.");
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  }
  GetModuleProfile().manufacturerZeta = offered;
}

}  // namespace
