// The circulation pump's dialog, scripted through the pump's property slot: the neutral pump with
// its head computed or entered, the network curve H(Q) = H0 + (H - H0)(Q/Qop)² and the neutral
// Qmax worked by hand, catalogue pumps (stepped with its curves, controlled with its control curve
// and set head), the hint for another pump only, the thermostatic-valve hint.
#include <gtest/gtest.h>

#include <afx/ui/controls.h>
#include <afx/ui/driver.h>
#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <vdiparts/PumpenDialog.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <memory>

#include "PageReaders.h"
#include "PotableHostFixture.h"
#include "reports/ReportFrame.h"
#include "potablenet/PrintDiagramBtn.h"
#include "VexaroCharts/ChartCtrl.h"
#include "dialogs/ZPumpeDlg.h"
#include "netmodel/TwPumpe.h"
#include "netmodel/TwStrangventil.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/ZirkFliesswegErgebnis.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/TypeCodes.h"
#include "potablenet/WaterProperties.h"

namespace {

using ZpDlg = CZPumpeDlg;
constexpr double kZpdM3h = 1.0 / 3600.0;

ZpDlg& ZpdOf(CWnd& w) { return dynamic_cast<ZpDlg&>(w); }
bool ZpdEnabled(CWnd& w, UINT id) { return w.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
bool ZpdReadOnly(CWnd& w, UINT id) { return (w.GetDlgItem(id)->GetStyle() & ES_READONLY) != 0; }
CString ZpdText(CWnd& w, UINT id) {
  CString text;
  w.GetDlgItemText(id, text);
  return text;
}
void ZpdKillFocus(CWnd& w, UINT id) {
  w.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(w.GetDlgItem(id)->GetSafeHwnd()));
}

class ZPumpeDialogTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    RenewNetContainer();
    saved = GetModuleProfile();
    GetModuleProfile().thermalDisinfection = 0;
    ASSERT_EQ(3, katalog.readKatalogDatei(CString((std::string(VX_DATA_DIR) + "/Support/Pumpen/PMP_TW.txt").c_str())));
    pump.setDefaults();
    pump.setMedium(MEDIUM_ZIRK);
    // 0.5 m³/h in both cases; the design path: 0.5 m at zero flow, 1.5 m at the operating point.
    auto* z = new CZirkErgebnis;
    z->normal.massFlow = 0.5 * kZpdM3h * GetWasserDichte(CZirkErgebnis::kNormalTemperature);
    z->disinfection.massFlow = 0.5 * kZpdM3h * GetWasserDichte(CZirkErgebnis::kDisinfectionTemperature);
    pump.setZirkErgebnis(z);
    path.getSummary()->openingPressure = 5000.0;
    path.getSummary()->normal.totalLoss = 15000.0;
    path.getSummary()->disinfection.totalLoss = 20000.0;
    pump.setDesignFliessweg(&path, false);
    pump.setDesignFliessweg(&path, true);
    pump.head = 2.0;
  }
  void TearDown() override {
    pump.setDesignFliessweg(nullptr, false);
    pump.setDesignFliessweg(nullptr, true);
    vxPumpenManager::removeInstance();
    GetModuleProfile() = saved;
    DeleteNetContainer();
    EmptyDrawingFixture::TearDown();
  }
  void assign(const wchar_t* name) { pump.getPumpenManager().assign(*katalog.findKatalogPumpe(L"Neutral", name)); }
  void expectDone() { EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString(); }

  ModuleProfile saved;
  vxPumpenManager katalog;
  vxNetFliessweg path;
  TwPumpe pump{L"ZP1"};
};

// Neutral pump, head computed (2 m): the head edit read-only; the chart "Neutrale Pumpe", a flat
// "Kennlinie" at 2 m up to Qmax, the network curve and the operating point. By hand: Hpeak =
// max(2 m · 10⁴, 15000 Pa) = 20000 Pa; Qmax = √(20000 · 1.1 / (15000 − 5000)) · 0.5 m³/h =
// √2.2 · 0.5 = 0.74162 m³/h; H(Qmax) = 5000 + 10000 · 2.2 = 27000 Pa = 2.7 m; H(Qmax/2) = 5000 +
// 10000 · 0.55 = 10500 Pa = 1.05 m. Then the head entered: editable up to 1000 m, 3.5 m taken on
// OK with the hand flag.
TEST_F(ZPumpeDialogTest, NeutralPumpHeadComputedThenEntered) {
  driver.ExpectDialog(ZpDlg::IDD)
      .Do([](CWnd& w) {
        EXPECT_TRUE(ZpdReadOnly(w, ZpDlg::IDC_HEAD));
        EXPECT_TRUE(ZpdReadOnly(w, ZpDlg::IDC_FLOW));
        EXPECT_FALSE(ZpdEnabled(w, ZpDlg::IDC_SLIDER));
        EXPECT_FALSE(ZpdEnabled(w, ZpDlg::IDC_CONTROL_CURVE));
        EXPECT_FALSE(ZpdEnabled(w, ZpDlg::IDC_RESET));
        EXPECT_FALSE(ZpdEnabled(w, ZpDlg::IDC_SETHEAD));
        EXPECT_NEAR(std::wcstod(ZpdText(w, ZpDlg::IDC_HEAD), nullptr),
                    vxUnits::base2TargetVal(2.0, usPumpenFoerderHoehe_m()), 1e-6);
        EXPECT_EQ(ZpdText(w, ZpDlg::IDC_INFO).Left(26), L"Neutrale Zirkulationspumpe");
        CChartCtrl& c = ZpdOf(w).chart();
        EXPECT_EQ(c.getHeaderText(CHART_WINDOW_CENTER), L"Neutrale Pumpe");
        ASSERT_EQ(c.getDataSeriesCount(), 3);
        const CDataSeries* line = c.getDataSeries(0);
        EXPECT_EQ(line->getCaption(), L"Kennlinie");
        EXPECT_EQ(line->getColor(), RGB(255, 128, 0));
        ASSERT_EQ(line->getCount(), 2);
        EXPECT_NEAR(line->getPoint(1).getX(), std::sqrt(2.2) * 0.5, 1e-9);
        EXPECT_DOUBLE_EQ(line->getPoint(1).getY(), 2.0);
        const CDataSeries* net = c.getDataSeries(1);
        EXPECT_EQ(net->getCaption(), L"Netz");
        ASSERT_EQ(net->getCount(), 41);
        EXPECT_NEAR(net->getPoint(0).getY(), 0.5, 1e-9);
        EXPECT_NEAR(net->getPoint(20).getY(), 1.05, 1e-9);
        EXPECT_NEAR(net->getPoint(40).getY(), 2.7, 1e-9);
        const CDataSeries* op = c.getDataSeries(2);
        EXPECT_EQ(op->getColor(), RGB(255, 0, 0));
        EXPECT_NEAR(op->getPoint(1).getX(), 0.5, 1e-9);
        EXPECT_NEAR(op->getPoint(1).getY(), 1.5, 1e-9);
      })
      .Uncheck(ZpDlg::IDC_COMPUTE_HEAD)
      .Do([](CWnd& w) { EXPECT_FALSE(ZpdReadOnly(w, ZpDlg::IDC_HEAD)); })
      .SetText(ZpDlg::IDC_HEAD, L"1200")
      .Press(IDOK)
      .Answer(IDOK)  // above 1000 m
      .SetText(ZpDlg::IDC_HEAD, L"3.5")
      .Press(IDOK);
  EXPECT_EQ(pump.showPropertiesDialog(nullptr), IDOK);
  expectDone();
  EXPECT_DOUBLE_EQ(pump.head, 3.5);
  EXPECT_EQ(pump.flags, TwPumpe::kFlagHandHead);
  EXPECT_FALSE(pump.hasPumpData());
}

// With thermal disinfection the network curve and the operating point of the disinfection path
// follow (H0 0.5 m, 2 m at 0.5 m³/h), the second unnamed; the info text gets its line. Qmax is the
// larger: √(20000 · 1.1 / 10000) · 0.5 = 0.74162 (normal) against √(20000 · 1.1 / 15000) · 0.5.
TEST_F(ZPumpeDialogTest, DisinfectionPointFollowsWithTheFlag) {
  GetModuleProfile().thermalDisinfection = 1;
  driver.ExpectDialog(ZpDlg::IDD)
      .Do([](CWnd& w) {
        CChartCtrl& c = ZpdOf(w).chart();
        ASSERT_EQ(c.getDataSeriesCount(), 5);
        EXPECT_EQ(c.getDataSeries(3)->getCaption(), L"Netz (Desinfektion)");
        EXPECT_TRUE(c.getDataSeries(4)->getCaption().IsEmpty());
        EXPECT_NEAR(c.getDataSeries(3)->getPoint(40).getX(), std::sqrt(2.2) * 0.5, 1e-9);
        EXPECT_NEAR(c.getDataSeries(3)->getPoint(40).getY(), 0.5 + 1.5 * 2.2, 1e-9);
        EXPECT_NE(ZpdText(w, ZpDlg::IDC_INFO).Find(L"Desinfektionsbetrieb"), -1);
      })
      .Press(IDCANCEL);
  EXPECT_EQ(pump.showPropertiesDialog(nullptr), IDCANCEL);
  expectDone();
  EXPECT_DOUBLE_EQ(pump.head, 2.0);
}

// The stepped catalogue pump ZP-S 25-50 chosen: the hint in red text, its three curves green by
// g = round((1 − f)·255 + f·128) for f = 1/3, 2/3, 1 (213, 170, 128), the control curve off and
// locked (kind 0); "Kennlinie vorgeben" chooses curve 0 (orange, weight 2), the list curve 2; OK
// writes pump and curve. Choosing the same pump again leaves the hint hidden; another shows it.
TEST_F(ZPumpeDialogTest, SteppedCatalogueCurvesAndTheHint) {
  driver.ExpectDialog(ZpDlg::IDD)
      .Press(ZpDlg::IDC_KATALOG)
      .ExpectDialog(CPumpenAuswahlDlg::IDD)
      .Choose(CPumpenAuswahlDlg::IDC_PUMPEN, 0)
      .Press(IDOK)
      .Do([](CWnd& w) {
        EXPECT_FALSE(ZpdText(w, ZpDlg::IDC_HINT).IsEmpty());
        EXPECT_FALSE(ZpdEnabled(w, ZpDlg::IDC_CONTROL_CURVE));
        EXPECT_FALSE(ZpdEnabled(w, ZpDlg::IDC_HEAD));
        EXPECT_TRUE(ZpdEnabled(w, ZpDlg::IDC_FIX_CURVE));
        const CString info = ZpdText(w, ZpDlg::IDC_INFO);
        EXPECT_EQ(info.Left(20), L"Hersteller:\tNeutral\n");
        EXPECT_NE(info.Find(L"Bestellnummer:\tZPS2550"), -1);
        EXPECT_NE(info.Find(L"Anschluss:\tDN 25"), -1);
        EXPECT_NE(info.Find(L"Regelungsart:\t3-stufig"), -1);
        CChartCtrl& c = ZpdOf(w).chart();
        EXPECT_EQ(c.getHeaderText(CHART_WINDOW_CENTER), L"ZP-S 25-50");
        ASSERT_EQ(c.getDataSeriesCount(), 5);
        const int greens[] = {213, 170, 128};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(c.getDataSeries(i)->getColor(), RGB(0, greens[i], 0)) << i;
        // Stage 1 from 0 to 1.2 m³/h: 41 samples, 2 m at Q = 0.
        ASSERT_EQ(c.getDataSeries(0)->getCount(), 41);
        EXPECT_NEAR(c.getDataSeries(0)->getPoint(0).getY(), 2.0, 1e-9);
        EXPECT_NEAR(c.getDataSeries(0)->getPoint(40).getX(), 1.2, 1e-9);
        EXPECT_EQ(static_cast<CListBox*>(w.GetDlgItem(ZpDlg::IDC_CURVES))->GetCount(), 3);
      })
      .Check(ZpDlg::IDC_FIX_CURVE)
      .Do([](CWnd& w) {
        EXPECT_EQ(ZpdOf(w).setting.fixedCurve, 0);
        EXPECT_EQ(ZpdOf(w).chart().getDataSeries(0)->getColor(), RGB(255, 128, 0));
        EXPECT_EQ(ZpdOf(w).chart().getDataSeries(0)->getLineWeight(), 2);
      })
      .Choose(ZpDlg::IDC_CURVES, 2)
      .Press(IDOK);
  EXPECT_EQ(pump.showPropertiesDialog(nullptr), IDOK);
  ASSERT_TRUE(pump.hasPumpData());
  EXPECT_EQ(pump.getPumpenManager().getPumpe()->getName(), L"ZP-S 25-50");
  EXPECT_EQ(pump.getEinstellung(false).fixedCurve, 2);

  driver.ExpectDialog(ZpDlg::IDD)
      .Press(ZpDlg::IDC_KATALOG)
      .ExpectDialog(CPumpenAuswahlDlg::IDD)
      .Choose(CPumpenAuswahlDlg::IDC_PUMPEN, 0)
      .Press(IDOK)
      .Do([](CWnd& w) { EXPECT_TRUE(ZpdText(w, ZpDlg::IDC_HINT).IsEmpty()); })
      .Press(ZpDlg::IDC_KATALOG)
      .ExpectDialog(CPumpenAuswahlDlg::IDD)
      .Choose(CPumpenAuswahlDlg::IDC_PUMPEN, 1)
      .Press(IDOK)
      .Do([](CWnd& w) { EXPECT_FALSE(ZpdText(w, ZpDlg::IDC_HINT).IsEmpty()); })
      .Press(ZpDlg::IDC_RESET)
      .Do([](CWnd& w) {
        EXPECT_TRUE(ZpdEnabled(w, ZpDlg::IDC_COMPUTE_HEAD));
        EXPECT_EQ(ZpdOf(w).chart().getHeaderText(CHART_WINDOW_CENTER), L"Neutrale Pumpe");
      })
      .Press(IDCANCEL);
  EXPECT_EQ(pump.showPropertiesDialog(nullptr), IDCANCEL);
  expectDone();
  EXPECT_EQ(pump.getPumpenManager().getPumpe()->getName(), L"ZP-S 25-50");
}

// The controlled pump ZP-R 25-60 (kind 1, set heads 50 .. 600 hPa) on its control curve at 3 m:
// the slider at round((300 − 50) · 100 / 550) = 45, the set head then following it: 550 · 45 / 100
// · 100 + 5000 = 29750 Pa; the curve list hidden, proportional mode locked. A typed 4 m takes
// 40000 Pa and moves the slider to round(350 / 5.5) = 64; the control curve holds 4 m at small
// flows. The slider at 100 gives 60000 Pa. 7 m is out of [0.3, 6.2] m; 4.5 m typed just before OK is
// taken.
TEST_F(ZPumpeDialogTest, ControlledPumpWithControlCurveAndSetHead) {
  assign(L"ZP-R 25-60");
  CPumpenEinstellung& s = pump.getEinstellung(false);
  s.mode = 1;
  s.userSetpoint = 30000.0;
  driver.ExpectDialog(ZpDlg::IDD)
      .Do([](CWnd& w) {
        EXPECT_EQ(static_cast<CSliderCtrl*>(w.GetDlgItem(ZpDlg::IDC_SLIDER))->GetPos(), 45);
        EXPECT_DOUBLE_EQ(ZpdOf(w).setting.userSetpoint, 29750.0);
        EXPECT_FALSE(w.GetDlgItem(ZpDlg::IDC_CURVES)->IsWindowVisible());
        EXPECT_FALSE(w.GetDlgItem(ZpDlg::IDC_FIX_CURVE)->IsWindowVisible());
        EXPECT_TRUE(ZpdEnabled(w, ZpDlg::IDC_CONSTANT));
        EXPECT_FALSE(ZpdEnabled(w, ZpDlg::IDC_PROPORTIONAL));
        EXPECT_TRUE(ZpdEnabled(w, ZpDlg::IDC_SETHEAD));
        EXPECT_TRUE(ZpdEnabled(w, ZpDlg::IDC_SLIDER));
        w.SetDlgItemText(ZpDlg::IDC_SETHEAD, L"4");
        ZpdKillFocus(w, ZpDlg::IDC_SETHEAD);
        EXPECT_DOUBLE_EQ(ZpdOf(w).setting.userSetpoint, 40000.0);
        EXPECT_EQ(static_cast<CSliderCtrl*>(w.GetDlgItem(ZpDlg::IDC_SLIDER))->GetPos(), 64);
        CChartCtrl& c = ZpdOf(w).chart();
        ASSERT_EQ(c.getDataSeriesCount(), 4);
        const CDataSeries* control = c.getDataSeries(1);
        EXPECT_EQ(control->getCaption(), L"Regelkennlinie");
        ASSERT_GT(control->getCount(), 0);
        EXPECT_NEAR(control->getPoint(0).getY(), 4.0, 1e-9);
      })
      .Choose(ZpDlg::IDC_SLIDER, 100)  // the largest set head: 550 · 100 / 100 · 100 + 5000 Pa
      .Do([](CWnd& w) {
        EXPECT_DOUBLE_EQ(ZpdOf(w).setting.userSetpoint, 60000.0);
        EXPECT_EQ(ZpdText(w, ZpDlg::IDC_SETHEAD), L"6.00");
      })
      .SetText(ZpDlg::IDC_SETHEAD, L"7")
      .Press(IDOK)
      .Answer(IDOK)
      .SetText(ZpDlg::IDC_SETHEAD, L"4.5")
      .Press(IDOK);
  EXPECT_EQ(pump.showPropertiesDialog(nullptr), IDOK);
  expectDone();
  EXPECT_EQ(pump.getEinstellung(false).mode, 1);
  EXPECT_DOUBLE_EQ(pump.getEinstellung(false).userSetpoint, 45000.0);  // typed just before OK
  EXPECT_EQ(pump.getEinstellung(false).curveSelector, 0);
}

// A pump with a characteristic field ("PELMO") of control kind 3 on its control curve: constant
// pressure leaves out curves 0 and 1, proportional pressure curves 2 and 3.
TEST_F(ZPumpeDialogTest, CharacteristicFieldCurvesByControlMode) {
  vxPumpe field;
  field.setName(L"PF 25-60");
  field.setHersteller(L"PELMO");
  field.setRegelungsart(3);
  field.setSollwertbereich(50, 600);
  for (int i = 0; i < 4; ++i) {
    vxPumpenKennlinie k;
    k.setName(CString(L"K") + static_cast<wchar_t>(L'0' + i));
    k.addPunkt(0.0, (3.0 + i) * 10000.0);
    k.addPunkt(0.001, (1.0 + i) * 10000.0);
    field.getKennlinien().push_back(k);
  }
  pump.getPumpenManager().assign(field);
  pump.getEinstellung(false).mode = 1;
  pump.getEinstellung(false).userSetpoint = 30000.0;
  const struct {
    int selector;
    std::vector<CString> drawn, left;
  } cases[] = {{0, {L"K2", L"K3"}, {L"K0", L"K1"}}, {1, {L"K0", L"K1"}, {L"K2", L"K3"}}};
  for (const auto& k : cases) {
    pump.getEinstellung(false).curveSelector = k.selector;
    driver.ExpectDialog(ZpDlg::IDD)
        .Do([&](CWnd& w) {
          CChartCtrl& c = ZpdOf(w).chart();
          std::vector<CString> captions;
          for (int i = 0; i < c.getDataSeriesCount(); ++i) captions.push_back(c.getDataSeries(i)->getCaption());
          for (const CString& name : k.drawn)
            EXPECT_NE(std::find(captions.begin(), captions.end(), name), captions.end()) << k.selector;
          for (const CString& name : k.left)
            EXPECT_EQ(std::find(captions.begin(), captions.end(), name), captions.end()) << k.selector;
        })
        .Press(IDCANCEL);
    EXPECT_EQ(pump.showPropertiesDialog(nullptr), IDCANCEL);
  }
  expectDone();
}

// The chart printed by its button: one PDF page with the diagram and the pump's position text.
TEST_F(ZPumpeDialogTest, ChartPrintedByItsButton) {
  for (const char* tool : {"pdfinfo", "pdftotext"})
    if (!pagereaders::haveTool(tool)) GTEST_SKIP() << tool << " is not installed";
  const CString pdf = tempFile("Zirkulationspumpe.pdf");
  driver.ExpectDialog(ZpDlg::IDD).Press(CPrintDiagramBtn::kId).PickPrintFile(pdf).Press(IDCANCEL);
  EXPECT_EQ(pump.showPropertiesDialog(nullptr), IDCANCEL);
  expectDone();
  SetDiagramMode(false);
  const std::string file = AfxNativePath(pdf);
  EXPECT_EQ("1", pagereaders::pdfInfo(file, "Pages"));
  const std::string text = pagereaders::pdfText(file);
  for (const char* expected : {"Diagramm", "Position des Bauteils: Nicht benannt"})
    EXPECT_NE(std::string::npos, text.find(expected)) << expected << "\n" << text;
}

// A thermostatic balancing valve in the current circulation installation adds the approximation
// hint; a valve set by kv does not.
TEST_F(ZPumpeDialogTest, ThermostaticValveHint) {
  vxZirkAnlage installation;
  TwStrangventil valve(L"SV");
  installation.getStrangventile().Add(&valve);
  GetNetContainer()->setCurrentZirkAnlage(&installation);
  for (int32_t mode : {TwStrangventil::kModusKv, TwStrangventil::kModusThermostatisch}) {
    valve.modus = mode;
    driver.ExpectDialog(ZpDlg::IDD)
        .Do([&](CWnd& w) {
          EXPECT_EQ(ZpdText(w, ZpDlg::IDC_INFO).Find(L"nur als Näherung") != -1,
                    mode == TwStrangventil::kModusThermostatisch);
        })
        .Press(IDCANCEL);
    EXPECT_EQ(pump.showPropertiesDialog(nullptr), IDCANCEL);
  }
  GetNetContainer()->setCurrentZirkAnlage(nullptr);
  installation.getStrangventile().RemoveAll();
  expectDone();
}

}  // namespace
