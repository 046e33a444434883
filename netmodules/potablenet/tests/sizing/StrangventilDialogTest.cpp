// The balancing valve's technical-data dialog, scripted against the shipped neutral catalogue:
// thermostatic and kv modes, the global and the local valve series, the settings list, the clamped
// set temperature, the chart series of both curves, the circulation results at the valve, the curve
// viewer of the valve library and the library missing.
#include <gtest/gtest.h>

#include <afx/ui/controls.h>
#include <afx/ui/driver.h>
#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <vdiparts/ArmaturContainer.h>
#include <vdiparts/ArmaturDialog.h>
#include <vdiparts/vdipartsWrapper.h>

#include <cmath>
#include <cwchar>

#include "PotableHostFixture.h"
#include "commands/ModuleCommands.h"
#include "netmodel/TwStrangventil.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "dialogs/components/ZStrangventilVDIDlg.h"

namespace {

using SvdDlg = CZStrangventilVDIDlg;
using vxVDIArmaturen::vxArmaturenModell;

constexpr double kSvdK = 273.15;

double SvdNumber(CWnd& w, UINT id) {
  CString text;
  w.GetDlgItemText(id, text);
  return std::wcstod(text.GetString(), nullptr);
}
CString SvdText(CWnd& w, UINT id) {
  CString text;
  w.GetDlgItemText(id, text);
  return text;
}
bool SvdEnabled(CWnd& w, UINT id) { return w.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
SvdDlg& SvdOf(CWnd& w) { return dynamic_cast<SvdDlg&>(w); }
// A value in the display unit of the setting.
double SvdShown(double base, vxUnitSetting* unit) { return vxUnits::base2TargetVal(base, unit); }

class StrangventilDialogTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    TwArmaturContainer& c = TwArmaturContainer::instance();
    c.removeAll();
    c.removeKatalog();
    ASSERT_GT(c.loadKatalog(CString((std::string(VX_DATA_DIR) + "/Support/Armaturen").c_str())), 0);
    section.getDimension().DN = 15;
    section.addBauteil(&valve);
    valve.setOwner(&section);
    valve.setDefaults();
  }
  void TearDown() override {
    valve.setOwner(nullptr);
    SetValveLibraryName(L"vdiparts_100x32.dll");
    TwArmaturContainer::instance().removeAll();
    TwArmaturContainer::instance().removeKatalog();
    EmptyDrawingFixture::TearDown();
  }
  static void preselect(const wchar_t* katalogId) {
    auto* m = new vxArmaturenModell;
    m->setKatalogId(katalogId);
    TwArmaturContainer::instance().addGlobal(m);
  }
  // Normal operation 57 °C in, 53 °C out (mean 55 °C), 0.01 kg/s, 1500 Pa at the valve.
  void circulation() {
    auto* r = new CZirkErgebnis;
    r->normal.inletTemperature = 57.0 + kSvdK;
    r->normal.outletTemperature = 53.0 + kSvdK;
    r->normal.massFlow = 0.01;
    r->normal.valveLoss = 1500.0;
    valve.setZirkErgebnis(r);
  }
  // A thermostatic valve needing kv 0.3 at 55 °C, its own reference loaded.
  void thermostatic() {
    preselect(L"TZV");
    valve.modus = TwStrangventil::kModusThermostatisch;
    circulation();
    valve.setKvSoll(0.3);
    valve.loadArmatur();
    valve.einstellung.sollTemperatur2 = -1.0;  // the search leaves the next set temperature there
  }
  void expectDone() { EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString(); }

  vxNetTeilstrecke section;
  TwStrangventil valve{L"SV1"};
};

// A new thermostatic dialog takes the series of the global preselection. Curves of TZV DN 15
// (°C:kv): set 55 45:1.5 50:0.75 55:0.15 75:0.15, set 57 47:1.5 52:0.75 57:0.15, set 60 50:1.5
// 55:0.75 60:0.15. At 55 °C set 55 gives 0.15 < 0.3, set 57 gives 0.75 - 0.6·3/5 = 0.39: set 57.
// Chart: sets 55 and 60 blue with their green marks, set 57 orange (4 points), its mark at 57 °C
// and the actual mark at 55 °C up to kv 0.39.
TEST_F(StrangventilDialogTest, NewThermostaticDialogTakesTheGlobalSeries) {
  thermostatic();
  valve.armatur.clear();  // a new reference
  driver.ExpectDialog(SvdDlg::IDD)
      .Do([](CWnd& w) {
        EXPECT_EQ(w.IsDlgButtonChecked(SvdDlg::IDC_THERMOSTATISCH), BST_CHECKED);
        EXPECT_TRUE(SvdEnabled(w, SvdDlg::IDC_WAEHLEN));
        EXPECT_TRUE(SvdEnabled(w, SvdDlg::IDC_STATISCH));
        EXPECT_TRUE(SvdEnabled(w, SvdDlg::IDC_THERMOSTATISCH));
        EXPECT_FALSE(SvdEnabled(w, SvdDlg::IDC_RESET));
        EXPECT_TRUE(SvdEnabled(w, SvdDlg::IDC_INFO));
        EXPECT_EQ(SvdText(w, SvdDlg::IDC_INFOTEXT), L"Neutral Zirkulationsregulierventil thermostatisch\n");
        vxUnitSetting* kv = usDurchflusskoeffizient_m3h();
        EXPECT_NEAR(SvdNumber(w, SvdDlg::IDC_KVSOLL), SvdShown(0.3, kv), 0.01);
        EXPECT_NEAR(SvdNumber(w, SvdDlg::IDC_KVIST), 0.0, 1e-9);  // the valve itself has no valve yet
        EXPECT_NEAR(SvdNumber(w, SvdDlg::IDC_KVMIN), SvdShown(0.15, kv), 0.01);
        EXPECT_NEAR(SvdNumber(w, SvdDlg::IDC_KVMAX), SvdShown(1.5, kv), 0.01);
        EXPECT_NEAR(SvdNumber(w, SvdDlg::IDC_SETTING), SvdShown(57.0, usTemperatur_DegC()), 0.05);
        auto* list = static_cast<CComboBox*>(w.GetDlgItem(SvdDlg::IDC_SETTINGS));
        ASSERT_EQ(list->GetCount(), 3);
        EXPECT_EQ(list->GetCurSel(), 1);
        CChartCtrl& c = SvdOf(w).chart();
        EXPECT_EQ(c.getHeaderText(CHART_WINDOW_CENTER), L"Regelventil-Kennlinie");
        ASSERT_EQ(c.getDataSeriesCount(), 7);
        for (int i : {0, 2}) {
          EXPECT_EQ(c.getDataSeries(i)->getColor(), RGB(0, 0, 255));
          EXPECT_EQ(c.getDataSeries(i)->getCount(), 4);
          EXPECT_EQ(c.getDataSeries(i + 1)->getColor(), RGB(0, 128, 0));
        }
        const CDataSeries* soll = c.getDataSeries(4);
        EXPECT_EQ(soll->getColor(), RGB(255, 128, 0));
        EXPECT_EQ(soll->getLineWeight(), 2);
        EXPECT_EQ(soll->getCaption().Left(5), L"Soll ");
        ASSERT_EQ(soll->getCount(), 4);
        EXPECT_NEAR(soll->getPoint(1).getX(), SvdShown(52.0, usTemperatur_DegC()), 1e-6);
        const CDataSeries* ist = c.getDataSeries(6);
        EXPECT_EQ(ist->getColor(), RGB(255, 0, 0));
        ASSERT_EQ(ist->getCount(), 2);
        EXPECT_NEAR(ist->getPoint(1).getX(), SvdShown(55.0, usTemperatur_DegC()), 1e-6);
        EXPECT_NEAR(ist->getPoint(1).getY(), SvdShown(0.39, usDurchflusskoeffizient_m3h()), 1e-6);
      })
      .Press(IDOK);
  EXPECT_EQ(valve.showPropertiesDialog(nullptr), IDOK);
  expectDone();
  EXPECT_EQ(valve.modus, TwStrangventil::kModusThermostatisch);
  EXPECT_EQ(valve.armatur.nId, 55580101);
  EXPECT_EQ(valve.armatur.nLokal, 0);
  EXPECT_DOUBLE_EQ(valve.einstellung.sollTemperatur, 57.0);
}

// The circulation results at the valve: mean 55 °C; flow 0.01 kg/s / ρ(55 °C) 985.7 kg/m³ =
// 1.0145e-5 m³/s, shown as l/s × 1000; 1500 Pa. The valve's own kv at 55 °C on its set 57 °C: 0.39.
// Without results the fields stay empty.
TEST_F(StrangventilDialogTest, CirculationResultsAtTheValve) {
  thermostatic();
  driver.ExpectDialog(SvdDlg::IDD)
      .Do([](CWnd& w) {
        EXPECT_NEAR(SvdNumber(w, SvdDlg::IDC_TEMP), SvdShown(55.0 + kSvdK, usTemperatur_K()), 0.05);
        const double flow = SvdShown(0.01 / 985.7 * 1000.0, usVolumenStrom_ls());
        EXPECT_NEAR(SvdNumber(w, SvdDlg::IDC_FLOW), flow, 0.005);  // as shown, two decimals
        EXPECT_NEAR(SvdNumber(w, SvdDlg::IDC_LOSS), SvdShown(1500.0, usDruckVerlust_Pa()), 0.05);
        EXPECT_NEAR(SvdNumber(w, SvdDlg::IDC_KVIST), SvdShown(0.39, usDurchflusskoeffizient_m3h()), 0.01);
      })
      .Press(IDCANCEL);
  EXPECT_EQ(valve.showPropertiesDialog(nullptr), IDCANCEL);
  valve.setZirkErgebnis(nullptr);
  driver.ExpectDialog(SvdDlg::IDD)
      .Do([](CWnd& w) {
        for (UINT id : {SvdDlg::IDC_TEMP, SvdDlg::IDC_FLOW, SvdDlg::IDC_LOSS})
          EXPECT_TRUE(SvdText(w, id).IsEmpty()) << id;
      })
      .Press(IDCANCEL);
  EXPECT_EQ(valve.showPropertiesDialog(nullptr), IDCANCEL);
  expectDone();
}

// A fixed set temperature outside the valve's 55 .. 60 °C becomes the nearer limit once the chart
// is drawn, and OK stores it; one inside stays.
TEST_F(StrangventilDialogTest, FixedSetTemperatureIsClampedToTheValve) {
  const struct { double fixed, stored; } cases[] = {{70.0, 60.0}, {40.0, 55.0}, {57.0, 57.0}};
  thermostatic();
  for (const auto& c : cases) {
    valve.einstellung.sollTemperatur2 = c.fixed;
    driver.ExpectDialog(SvdDlg::IDD)
        .Do([&](CWnd& w) {
          EXPECT_EQ(w.IsDlgButtonChecked(SvdDlg::IDC_SETTING_FEST), BST_CHECKED) << c.fixed;
          EXPECT_NEAR(SvdNumber(w, SvdDlg::IDC_SETTING), SvdShown(c.stored, usTemperatur_DegC()), 0.05) << c.fixed;
        })
        .Press(IDOK);
    EXPECT_EQ(valve.showPropertiesDialog(nullptr), IDOK);
    EXPECT_DOUBLE_EQ(valve.einstellung.sollTemperatur2, c.stored) << c.fixed;
  }
  expectDone();
}

// Setting list and "fest": choosing 60 °C fixes it; "fest" clicked again releases it (-1).
TEST_F(StrangventilDialogTest, SettingListFixesAndReleases) {
  thermostatic();
  driver.ExpectDialog(SvdDlg::IDD)
      .Choose(SvdDlg::IDC_SETTINGS, 2)
      .Do([](CWnd& w) {
        EXPECT_DOUBLE_EQ(SvdOf(w).m_einstellung.sollTemperatur2, 60.0);
        EXPECT_EQ(w.IsDlgButtonChecked(SvdDlg::IDC_SETTING_FEST), BST_CHECKED);
        EXPECT_NEAR(SvdNumber(w, SvdDlg::IDC_SETTING), SvdShown(60.0, usTemperatur_DegC()), 0.05);
      })
      .Uncheck(SvdDlg::IDC_SETTING_FEST)
      .Do([](CWnd& w) { EXPECT_DOUBLE_EQ(SvdOf(w).m_einstellung.sollTemperatur2, -1.0); })
      .Press(IDCANCEL);
  EXPECT_EQ(valve.showPropertiesDialog(nullptr), IDCANCEL);
  expectDone();
  EXPECT_DOUBLE_EQ(valve.einstellung.sollTemperatur2, -1.0);
}

// kv mode, no series preselected: "Kein Ventil gewählt!", an empty chart. "Ventil wählen" takes
// STRV for DN 15 as a local series: radios and the button locked, "Zurücksetzen" free. The kv
// 0.8 takes step 3 (kv 0.9 of 0.25 0.5 0.9 1.4 2); the list runs from step 5 down. Reset frees the
// series again. OK writes the reference, the mode and the name.
TEST_F(StrangventilDialogTest, LocalSeriesLocksTheChoiceUntilReset) {
  valve.modus = TwStrangventil::kModusKv;
  valve.setKvSoll(0.8);
  driver.ExpectDialog(SvdDlg::IDD)
      .Do([](CWnd& w) {
        EXPECT_EQ(w.IsDlgButtonChecked(SvdDlg::IDC_STATISCH), BST_CHECKED);
        EXPECT_EQ(SvdText(w, SvdDlg::IDC_INFOTEXT), L"Kein Ventil gewählt!");
        EXPECT_TRUE(SvdText(w, SvdDlg::IDC_SETTING).IsEmpty());
        EXPECT_FALSE(SvdEnabled(w, SvdDlg::IDC_INFO));
        EXPECT_EQ(SvdOf(w).chart().getDataSeriesCount(), 0);
      })
      .Press(SvdDlg::IDC_WAEHLEN)
      .ExpectDialog(CArmaturAuswahlDlg::IDD)
      .Press(IDOK)
      .Do([](CWnd& w) {
        const SvdDlg& d = SvdOf(w);
        EXPECT_EQ(d.m_armatur.nId, 55570101);
        EXPECT_EQ(d.m_armatur.nLokal, 1);
        EXPECT_FALSE(SvdEnabled(w, SvdDlg::IDC_WAEHLEN));
        EXPECT_FALSE(SvdEnabled(w, SvdDlg::IDC_STATISCH));
        EXPECT_FALSE(SvdEnabled(w, SvdDlg::IDC_THERMOSTATISCH));
        EXPECT_TRUE(SvdEnabled(w, SvdDlg::IDC_RESET));
        EXPECT_TRUE(SvdEnabled(w, SvdDlg::IDC_DN_FEST));
        EXPECT_EQ(SvdText(w, SvdDlg::IDC_INFOTEXT), L"Neutral Strangregulierventil\n");
        EXPECT_EQ(d.m_armatur.nEinstellung, 2);
        auto* list = static_cast<CComboBox*>(w.GetDlgItem(SvdDlg::IDC_SETTINGS));
        ASSERT_EQ(list->GetCount(), 5);
        CString first;
        list->GetLBText(0, first);
        EXPECT_EQ(first, L"5");
      })
      .Choose(SvdDlg::IDC_SETTINGS, 3)  // step 2, kv 0.5
      .Do([](CWnd& w) {
        EXPECT_DOUBLE_EQ(SvdOf(w).m_einstellung.kvFest, 0.5);
        EXPECT_EQ(SvdOf(w).m_armatur.nEinstellung, 1);
      })
      .Press(SvdDlg::IDC_RESET)
      .Do([](CWnd& w) {
        EXPECT_EQ(SvdOf(w).m_armatur.nId, 0);
        EXPECT_EQ(SvdOf(w).m_armatur.nLokal, 0);
        EXPECT_TRUE(SvdEnabled(w, SvdDlg::IDC_WAEHLEN));
        EXPECT_FALSE(SvdEnabled(w, SvdDlg::IDC_RESET));
      })
      .Press(SvdDlg::IDC_WAEHLEN)
      .ExpectDialog(CArmaturAuswahlDlg::IDD)
      .Press(IDOK)
      .SetText(SvdDlg::IDC_NAME, L"SRV Keller")
      .Press(IDOK);
  EXPECT_EQ(valve.showPropertiesDialog(nullptr), IDOK);
  expectDone();
  EXPECT_EQ(valve.armatur.nId, 55570101);
  EXPECT_EQ(valve.armatur.nLokal, 1);
  EXPECT_EQ(valve.modus, TwStrangventil::kModusKv);
  EXPECT_DOUBLE_EQ(valve.einstellung.kvFest, 0.5);
  EXPECT_EQ(valve.getDisplayName(), L"SRV Keller");
}

// The same series again (the global one's valve) changes nothing: no local flag, reset stays off.
// Cancel leaves the valve as it was.
TEST_F(StrangventilDialogTest, SameSeriesAgainChangesNothing) {
  thermostatic();
  const ARMATUR before = valve.armatur;
  driver.ExpectDialog(SvdDlg::IDD)
      .Press(SvdDlg::IDC_WAEHLEN)
      .ExpectDialog(CArmaturAuswahlDlg::IDD)
      .Press(IDOK)
      .Do([](CWnd& w) {
        EXPECT_EQ(SvdOf(w).m_armatur.nId, 55580101);
        EXPECT_EQ(SvdOf(w).m_armatur.nLokal, 0);
        EXPECT_FALSE(SvdEnabled(w, SvdDlg::IDC_RESET));
        EXPECT_TRUE(SvdEnabled(w, SvdDlg::IDC_WAEHLEN));
      })
      .Press(IDCANCEL);
  EXPECT_EQ(valve.showPropertiesDialog(nullptr), IDCANCEL);
  expectDone();
  EXPECT_EQ(valve.armatur.nId, before.nId);
  EXPECT_EQ(valve.armatur.nLokal, before.nLokal);
}

// Pressure-loss chart, kv mode on STRV DN 15. With the valve's kv in force 0.9 (step 3) one curve:
// 41 points up to Q = √1.5 · 0.9 = 1.1023 m³/h, where Δp = 1000 · 1.5 = 1500 mbar, and its marker
// (0.9, 0)-(0.9, 1000). With a kv in force outside the settings (10) every setting's curve,
// unnamed, with its marker: 10 series.
TEST_F(StrangventilDialogTest, PressureLossChartByTheKvInForce) {
  preselect(L"STRV");
  valve.modus = TwStrangventil::kModusKv;
  const struct {
    double kvInForce;
    int series;
  } cases[] = {{0.8, 2}, {10.0, 10}};
  for (const auto& c : cases) {
    valve.setDefaults();
    valve.modus = TwStrangventil::kModusKv;
    valve.setKvSoll(c.kvInForce);
    SvdDlg dialog(&valve);
    dialog.m_modus = TwStrangventil::kModusKv;
    dialog.m_einstellung.kvSoll = 0.8;
    driver.ExpectDialog(SvdDlg::IDD)
        .Do([&](CWnd& w) {
          CChartCtrl& chart = SvdOf(w).chart();
          EXPECT_EQ(chart.getHeaderText(CHART_WINDOW_CENTER), L"Druckverlust-Kennlinie");
          ASSERT_EQ(chart.getDataSeriesCount(), c.series) << c.kvInForce;
          const CDataSeries* curve = chart.getDataSeries(c.series == 2 ? 0 : 4);
          ASSERT_EQ(curve->getCount(), 41);
          EXPECT_NEAR(curve->getPoint(40).getX(), std::sqrt(1.5) * 0.9, 1e-6);
          EXPECT_NEAR(curve->getPoint(40).getY(), 1500.0, 1e-3);
          EXPECT_NEAR(curve->getPoint(20).getY(), 1000.0 * 1.5 / 4.0, 1e-3);
          const CDataSeries* marker = chart.getDataSeries(c.series == 2 ? 1 : 5);
          EXPECT_NEAR(marker->getPoint(1).getX(), 0.9, 1e-6);
          EXPECT_DOUBLE_EQ(marker->getPoint(1).getY(), 1000.0);
          if (c.series == 2) {
            EXPECT_EQ(curve->getCaption().Left(15), L"kv (Einst.) = 3");
            EXPECT_EQ(marker->getCaption().Left(15), L"kv (minimal) = ");
          } else {
            EXPECT_TRUE(curve->getCaption().IsEmpty());
            EXPECT_TRUE(marker->getCaption().IsEmpty());
          }
        })
        .Press(IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  expectDone();
}

// The curve viewer of the valve library: missing, the message and the dialog stays; present, its
// list shows the three set temperatures with the one in force marked and the kv at 55 °C.
TEST_F(StrangventilDialogTest, CurveViewerAndMissingLibrary) {
  thermostatic();
  SetValveLibraryName(L"kein_vdi_100x32.dll");
  driver.ExpectDialog(SvdDlg::IDD)
      .Press(SvdDlg::IDC_INFO)
      .Answer(IDOK, L"VDI-Modul konnte nicht geladen werden!")
      .Do([](CWnd&) { SetValveLibraryName(L"vdiparts_100x32.dll"); })
      .Press(SvdDlg::IDC_INFO)
      .ExpectDialog(CArmaturKennlinienDlg::IDD)
      .Do([](CWnd& w) {
        auto* list = static_cast<CListBox*>(w.GetDlgItem(CArmaturKennlinienDlg::IDC_LISTE));
        ASSERT_EQ(list->GetCount(), 3);
        CString line;
        list->GetText(1, line);
        EXPECT_EQ(line.Left(15), CString(L"* Soll 57.0 °C:")) << line.GetString();
        EXPECT_NE(line.Find(L"kv(55.0 °C) = 0.390 m³/h"), -1) << line.GetString();
      })
      .Press(IDOK)
      .Press(IDCANCEL);
  EXPECT_EQ(valve.showPropertiesDialog(nullptr), IDCANCEL);
  expectDone();
}

// The rename button clears the valve's own name at once (also when the dialog is cancelled) and
// shows its default name; "fest" of the DN, cleared, releases the valve's fixed size at once.
TEST_F(StrangventilDialogTest, RenameAndDnReleaseActAtOnce) {
  thermostatic();
  valve.setName(L"Eigener Name");
  valve.festeDimension.set = true;
  valve.festeDimension.DN = 15;
  CString shown;
  driver.ExpectDialog(SvdDlg::IDD)
      .Press(SvdDlg::IDC_RENAME)
      .Do([&](CWnd& w) { shown = SvdText(w, SvdDlg::IDC_NAME); })
      .Uncheck(SvdDlg::IDC_DN_FEST)
      .Press(IDCANCEL);
  EXPECT_EQ(valve.showPropertiesDialog(nullptr), IDCANCEL);
  expectDone();
  EXPECT_NE(valve.getDisplayName(), L"Eigener Name");
  EXPECT_EQ(shown, valve.getDisplayName());
  EXPECT_FALSE(valve.festeDimension.set);
}

// Without a valve the dialog ends at once.
TEST_F(StrangventilDialogTest, NoValveCancels) {
  SvdDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace
