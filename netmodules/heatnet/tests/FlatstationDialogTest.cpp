// The apartment station's property dialog, scripted as a person works it (without and with a
// station data set: defaults shown as not given, a default typed over an own value, the reset
// buttons, the set value's range, the pump choice on a copy, "Info" behind its beta switch), and the
// mixing pump's design against heads worked by hand from the catalogue's curves, and the label
// table and values; the surface-heating outlet's and the fresh-water station's dialogs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <afx/ui/driver.h>
#include <afxwin.h>
#include <corebase/BetaCode.h>
#include <corebase/vxAttribute.h>
#include <draw2d/CairoBackend.h>
#include <netframework/LabelInfo.h>
#include <netframework/XDataPointReader.h>
#include <netframework/vxNetAnschluss.h>
#include <netframework/vxReportUtil.h>
#include <vdiparts/PumpenDialog.h>

#include "HzWater.h"
#include "HeatHostFixture.h"
#include "TopologyNet.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzFlatstation.h"
#include "netmodel/HzFlatstationDDRInfoDlg.h"
#include "netmodel/HzFlatstationDlg.h"
#include "netmodel/HzFriwaStationDlg.h"
#include "netmodel/HzRohr.h"
#include "netmodel/HzStrangausgang.h"
#include "netmodel/HzStrangausgangFHKDlg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

using W = HzFlatstationDlg;

CString TextIn(CWnd& w, UINT id) {
  CString t;
  if (CWnd* c = w.GetDlgItem(static_cast<int>(id))) c->GetWindowText(t);
  return t;
}

bool VisibleIn(CWnd& w, UINT id) {
  CWnd* c = w.GetDlgItem(static_cast<int>(id));
  return c && (c->GetStyle() & WS_VISIBLE) != 0;
}

bool EnabledIn(CWnd& w, UINT id) {
  CWnd* c = w.GetDlgItem(static_cast<int>(id));
  return c && c->IsWindowEnabled();
}

bool BoldIn(CWnd& w, UINT id) {
  CWnd* c = w.GetDlgItem(static_cast<int>(id));
  CFont* f = c ? c->GetFont() : nullptr;
  LOGFONT lf{};
  return f && f->GetLogFont(&lf) && lf.lfWeight >= FW_BOLD;
}

// A picture of the dialog in the temporary folder's "heatnet-pictures", opened by PIL.
void StationPicture(CWnd& dlg, const char* name) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "heatnet-pictures";
  std::filesystem::create_directories(folder);
  const std::string png = (folder / name).string();
  CString why;
  EXPECT_TRUE(AfxSaveWindowPicture(&dlg, CString(png.c_str()), &why)) << why.ToUtf8();
  if (std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") == 0) {
    const std::string check =
        "/usr/bin/python3 -c \"import sys\nfrom PIL import Image\na = Image.open(sys.argv[1])\n"
        "sys.exit(0 if a.format == 'PNG' and a.size[0] > 300 and a.size[1] > 300 else 1)\" " +
        png;
    EXPECT_EQ(0, std::system(check.c_str())) << png;
  }
}

// The catalogue "PMP_HZ" of the installation: the pump of the index (a copy).
vxPumpe CataloguePump(int index) {
  vxPumpenManager* catalogue = vxPumpenManager::instance();
  catalogue->readAllPumpData(L"PMP_HZ");
  EXPECT_GT(catalogue->getKatalogCount(), index);
  vxPumpe pump = *catalogue->getKatalogAt(index);
  vxPumpenManager::removeInstance();
  return pump;
}

}  // namespace

class HzFlatstationDialog : public HeatHostFixture {
 protected:
  void SetUp() override {
    HeatHostFixture::SetUp();
    if (HasFatalFailure()) return;
    draw2d::InstallBackend();
    m_scope = std::make_unique<CUserInteractionDriverScope>(driver);
    station = std::make_unique<HzFlatstation>(addLine(0.0));
  }
  void TearDown() override {
    station.reset();
    BetaCode::Remove(W::kInfoSwitch);
    m_scope.reset();
    HeatHostFixture::TearDown();
  }
  CScriptedDriver driver;
  topotest::ConfigScope config;
  std::unique_ptr<HzFlatstation> station;

 private:
  std::unique_ptr<CUserInteractionDriverScope> m_scope;
};

// Without a station data set: three operation modes, "undefiniert" shown; the configuration's
// hot-water heat rate (50 − 10) × 15 × 60 × 1.163 = 41868 W, 60/30 °C and 5 l shown in the normal
// font, an own value in bold; a set value of 0 in the normal font with its reset enabled. Typing
// the default over the own 45000 W makes it not given; 65 °C typed is taken; the return's reset
// shows 30 °C in the normal font and leaves it not given; Cancel keeps everything.
TEST_F(HzFlatstationDialog, WithoutStationDataDefaultsAreNotGiven) {
  station->twwLeistung = 45000.0;
  station->twwRuecklauftemperatur = 35.0;
  driver.SetStrict().ExpectDialog(W::IDD).SetText(W::IDC_LEISTUNG, L"50000").Press(IDCANCEL);
  EXPECT_EQ(station->showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(station->twwLeistung, 45000.0);

  driver.SetStrict()
      .ExpectDialog(W::IDD)
      .Do([](CWnd& w) {
        auto* combo = static_cast<CComboBox*>(w.GetDlgItem(W::IDC_SCHALTUNG));
        ASSERT_EQ(combo->GetCount(), 3);
        EXPECT_EQ(TextIn(w, W::IDC_SCHALTUNG), CString(L"undefiniert"));
        EXPECT_FALSE(EnabledIn(w, W::IDC_SCHALTUNG));
        EXPECT_EQ(TextIn(w, W::IDC_LEISTUNG), CString(L"45000"));
        EXPECT_TRUE(BoldIn(w, W::IDC_LEISTUNG));
        EXPECT_EQ(TextIn(w, W::IDC_VORLAUF), CString(L"60"));
        EXPECT_FALSE(BoldIn(w, W::IDC_VORLAUF));
        EXPECT_FALSE(EnabledIn(w, W::IDC_VORLAUF_RESET));
        EXPECT_EQ(TextIn(w, W::IDC_RUECKLAUF), CString(L"35"));
        EXPECT_TRUE(EnabledIn(w, W::IDC_RUECKLAUF_RESET));
        EXPECT_EQ(TextIn(w, W::IDC_VOLUMEN), CString(L"5"));
        EXPECT_EQ(TextIn(w, W::IDC_SOLLWERT), CString(L"0"));
        EXPECT_FALSE(BoldIn(w, W::IDC_SOLLWERT));
        EXPECT_TRUE(EnabledIn(w, W::IDC_SOLLWERT_RESET));
        EXPECT_TRUE(EnabledIn(w, W::IDC_DRUCKVERLUST));  // the configuration gives the pressure loss
        EXPECT_FALSE(EnabledIn(w, W::IDC_KV));
        EXPECT_FALSE(VisibleIn(w, W::IDC_PUMPE));
        EXPECT_FALSE(VisibleIn(w, W::IDC_INFO));
        EXPECT_EQ(TextIn(w, W::IDC_PRIMAER_VL), CString());  // no valid primary pair
      })
      .SetText(W::IDC_LEISTUNG, L"41868")
      .SetText(W::IDC_VORLAUF, L"65")
      .Press(W::IDC_RUECKLAUF_RESET)
      .Do([](CWnd& w) {
        EXPECT_EQ(TextIn(w, W::IDC_RUECKLAUF), CString(L"30"));
        EXPECT_FALSE(BoldIn(w, W::IDC_RUECKLAUF));
        EXPECT_FALSE(EnabledIn(w, W::IDC_RUECKLAUF_RESET));
        EXPECT_FALSE(BoldIn(w, W::IDC_LEISTUNG));
        EXPECT_TRUE(BoldIn(w, W::IDC_VORLAUF));
        StationPicture(w, "wohnungsstation-eigenschaften.png");
      })
      .Press(W::IDC_MODUS_KV)
      .Do([](CWnd& w) {
        EXPECT_TRUE(EnabledIn(w, W::IDC_KV));
        EXPECT_FALSE(EnabledIn(w, W::IDC_DRUCKVERLUST));
      })
      .SetText(W::IDC_KV, L"2.5")
      .Press(IDOK);
  EXPECT_EQ(station->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(station->twwLeistung, -1.0);
  EXPECT_EQ(station->twwVorlauftemperatur, 65.0);
  EXPECT_EQ(station->twwRuecklauftemperatur, -1.0);
  EXPECT_EQ(station->verlustModus, 1);
  EXPECT_EQ(station->kvStation, 2.5);
  EXPECT_EQ(station->wasserinhalt, -1.0);
}

// With a station data set (controller 2000 to 6000 Pa, mixing circuit, priority/parallel): one
// operation mode, every value but the set value fixed; 7000 Pa is refused and the dialog stays;
// the pump chosen in the catalogue and the dialog cancelled keeps the station's pump, chosen and
// taken with OK it is the station's and stored on the element. "Info" shows only with its beta
// switch and opens the controller information.
TEST_F(HzFlatstationDialog, WithStationDataRangeAndPumpOnACopy) {
  const vxPumpe first = CataloguePump(0), second = CataloguePump(1);
  ASSERT_NE(first.getName(), second.getName());
  auto data = std::make_unique<WOHNUNGSSTATION_DATEN>();
  data->version = 3;
  data->hzDpSekMin = 2000.0;
  data->hzDpSekMax = 6000.0;
  data->hzVlTempSekMin = 30.0;
  data->hzVlTempSekMax = 45.0;
  data->schaltung = 2;
  data->dpSettings.AddTail(L"DPSET:20:1::0");
  data->dpSettings.AddTail(L"DPSET:40:2::0");
  data->kvSettings.AddTail(L"KVSET:1.0:0:0");
  data->kvSettings.AddTail(L"KVSET:0.2:0:20");
  station->pumpe.assign(first);
  station->setStationsDaten(std::move(data));
  station->sollDifferenzdruck = 3000.0;
  ASSERT_TRUE(station->hasMixingPump());

  driver.SetStrict()
      .ExpectDialog(W::IDD)
      .Do([](CWnd& w) {
        auto* combo = static_cast<CComboBox*>(w.GetDlgItem(W::IDC_SCHALTUNG));
        ASSERT_EQ(combo->GetCount(), 1);
        EXPECT_EQ(TextIn(w, W::IDC_SCHALTUNG), CString(L"Vorrang/Parallel"));
        for (UINT id : {W::IDC_LEISTUNG_RESET, W::IDC_RUECKLAUF_RESET, W::IDC_VORLAUF_RESET, W::IDC_VERLUST_RESET,
                        W::IDC_VOLUMEN_RESET, W::IDC_SOLLWERT_RESET, W::IDC_LEISTUNG, W::IDC_VOLUMEN, W::IDC_KV,
                        W::IDC_MODUS_DRUCK})
          EXPECT_FALSE(EnabledIn(w, id)) << id;
        EXPECT_TRUE(EnabledIn(w, W::IDC_SOLLWERT));
        EXPECT_EQ(TextIn(w, W::IDC_SOLLWERT), CString(L"3000"));
        EXPECT_EQ(TextIn(w, W::IDC_EINSTELLUNG).Find(L"Einstellung: 2"), 0) << TextIn(w, W::IDC_EINSTELLUNG).ToUtf8();
        EXPECT_TRUE(VisibleIn(w, W::IDC_PUMPE));
        EXPECT_TRUE(EnabledIn(w, W::IDC_PUMPE));
        EXPECT_FALSE(VisibleIn(w, W::IDC_INFO));
      })
      .SetText(W::IDC_SOLLWERT, L"7000")
      .Press(IDOK)
      .Answer(IDOK)
      .In(W::IDD)
      .SetText(W::IDC_SOLLWERT, L"5000")
      .Press(W::IDC_PUMPE)
      .ExpectDialog(CPumpenAuswahlDlg::IDD)
      .In(CPumpenAuswahlDlg::IDD)
      .Choose(CPumpenAuswahlDlg::IDC_PUMPEN, 1)
      .Press(IDCANCEL)
      .In(W::IDD)
      .Press(W::IDC_PUMPE)
      .ExpectDialog(CPumpenAuswahlDlg::IDD)
      .In(CPumpenAuswahlDlg::IDD)
      .Choose(CPumpenAuswahlDlg::IDC_PUMPEN, 1)
      .Press(IDOK)
      .In(W::IDD)
      .Do([](CWnd& w) { StationPicture(w, "wohnungsstation-eigenschaften-stationsdaten.png"); })
      .Press(IDCANCEL);
  EXPECT_EQ(station->showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(station->pumpe.getPumpe()->getName(), first.getName());
  EXPECT_EQ(station->sollDifferenzdruck, 3000.0);

  BetaCode::Add(W::kInfoSwitch);
  driver.SetStrict()
      .ExpectDialog(W::IDD)
      .Do([](CWnd& w) { EXPECT_TRUE(VisibleIn(w, W::IDC_INFO)); })
      .Press(W::IDC_INFO)
      .ExpectDialog(HzFlatstationDDRInfoDlg::IDD)
      .In(HzFlatstationDDRInfoDlg::IDD)
      .Do([](CWnd& w) { EXPECT_EQ(static_cast<HzFlatstationDDRInfoDlg&>(w).m_list.GetItemCount(), 2); })
      .Press(IDOK)
      .In(W::IDD)
      .SetText(W::IDC_SOLLWERT, L"5000")
      .Press(W::IDC_PUMPE)
      .ExpectDialog(CPumpenAuswahlDlg::IDD)
      .In(CPumpenAuswahlDlg::IDD)
      .Choose(CPumpenAuswahlDlg::IDC_PUMPEN, 1)
      .Press(IDOK)
      .In(W::IDD)
      .Press(IDOK);
  EXPECT_EQ(station->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(station->sollDifferenzdruck, 5000.0);
  ASSERT_TRUE(station->pumpe.hasPumpe());
  EXPECT_EQ(station->pumpe.getPumpe()->getName(), second.getName());
  CString stored;
  ASSERT_TRUE(GetElementTextVariable(station->getId(), L"PUMPENDATEN_WOST_HZ", stored));
  vxPumpenManager back;
  ASSERT_TRUE(back.read(stored, CString())) << back.getFehler().ToUtf8();
  EXPECT_EQ(back.getPumpe()->getName(), second.getName());
}

// ---- the mixing pump

namespace {

// A station with a mixing circuit joined to four pipes (primary supply in, primary return out,
// secondary supply out, secondary return in), its pump section carrying 750 kg/h of water at
// 1000 kg/m³: 0.75 m³/h.
struct WostPumpNet {
  WostPumpNet() : s(L"S") {
    const int sides[] = {1, 0, 1, 0}, marks[] = {0, 1, 1, 0};
    for (int i = 0; i < 4; ++i) {
      pipes.push_back(std::make_unique<HzRohr>(CString()));
      sections.push_back(std::make_unique<vxNetTeilstrecke>());
      sections.back()->setMediumSide(sides[i]);
      pipes.back()->setTeilstrecke(sections.back().get());
      auto* c = new vxNetAnschluss;
      c->position = {static_cast<double>(i), 0.0, 0.0};
      c->connected = pipes.back().get();
      c->flowDirection = marks[i];
      s.addAnschluss(c);
    }
    auto d = std::make_unique<WOHNUNGSSTATION_DATEN>();
    d->version = 2;
    d->hzVlTempSekMin = 30.0;
    d->hzVlTempSekMax = 45.0;
    s.setStationsDaten(std::move(d));
    HzFlux::HzPartialFlux part;
    part.kind = 0;
    part.consumerCount = 1;
    part.maxMassFlow = part.massFlowGlz = part.massFlow100 = 750.0 / 3600.0;
    sections[2]->getFlux().addPartialFlux(part);
  }
  void density() { s.getDruckverlustDaten(sections[2].get()).density = 1000.0; }
  std::vector<std::unique_ptr<HzRohr>> pipes;
  std::vector<std::unique_ptr<vxNetTeilstrecke>> sections;
  HzFlatstation s;
};

std::vector<CString> ReportTexts(CHzRodevuze& net) {
  std::vector<CString> out;
  for (const vxReportUtilReport* r : *net.getReports()) out.push_back(r->text);
  return out;
}

}  // namespace

// "HZ-S 30-60" (stages H = H0 (1 − (Q / Qmax)²) written at quarters of Qmax; H0 3, 4.5, 6 m; Qmax
// 1.5, 2.25, 3 m³/h; the catalogue counts 10000 Pa per metre) at 0.75 m³/h: stage 1 gives 2.25 m
// = 22500 Pa (a written point), stage 2 between 0.5625 m³/h (4.21875 m) and 1.125 m³/h (3.375 m)
// 3.9375 m = 39375 Pa, stage 3 5.625 m = 56250 Pa. 30000 Pa asked: stage 2, the head 39375 /
// (1000 × 9.81) = 4.0138 m, the gain 39375 Pa. 60000 Pa asked: no stage reaches it, the last one
// is taken and the error names 60000 / 9810 = 6.116 m and 56250 / 9810 = 5.734 m. Without
// catalogue pump the mixing mark's head of 2 m gives 1000 × 9.81 × 2 = 19620 Pa.
TEST(HeatFlatstationPump, StagedPumpDesignedForTheRequiredPressure) {
  topotest::ConfigScope config;
  topotest::NetworkScope network;
  WostPumpNet n;
  n.s.pumpe.assign(CataloguePump(0));
  n.density();
  ASSERT_TRUE(n.s.hasMixingPump());
  ASSERT_EQ(n.s.getPumpTeilstrecke(), n.sections[2].get());
  EXPECT_FALSE(n.s.hasOperatingSetting());
  n.s.setPumpHead(30000.0);
  EXPECT_EQ(n.s.pumpeKennlinie, 1);
  EXPECT_NEAR(n.s.pumpeFoerderhoehe, 39375.0 / 9810.0, 1e-6);
  EXPECT_NEAR(n.s.getPumpHead(), 39375.0, 1e-6);
  EXPECT_TRUE(ReportTexts(*GetHzNetwork()).empty());
  // The gain goes into the pump section's record before the calculation.
  n.s.prepareCalculation(n.sections[2].get());
  EXPECT_NEAR(n.s.getDruckverlustDaten(n.sections[2].get()).pressureGain, 39375.0, 0.01);

  n.s.setPumpHead(60000.0);
  EXPECT_EQ(n.s.pumpeKennlinie, 2);
  EXPECT_NEAR(n.s.pumpeFoerderhoehe, 56250.0 / 9810.0, 1e-6);
  const std::vector<CString> texts = ReportTexts(*GetHzNetwork());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].Find(L"Sollh\u00f6he 6.116 m, Isth\u00f6he 5.734 m"), -1) << texts[0].ToUtf8();
  // The design is not fixed: the reset forgets it.
  n.s.resetPumpSetting();
  EXPECT_EQ(n.s.pumpeKennlinie, -1);
  EXPECT_EQ(n.s.pumpeFoerderhoehe, 0.0);
  // A chosen stage is fixed and gives its curve's value.
  n.s.pumpeKennlinieVorgabe = 0;
  EXPECT_TRUE(n.s.hasOperatingSetting());
  EXPECT_NEAR(n.s.getPumpHead(), 22500.0, 1e-6);
  EXPECT_NEAR(n.s.pumpeFoerderhoehe, 22500.0 / 9810.0, 1e-6);

  // "HZ-R 32-80", controlled (dp-c) between 100 and 800 hPa: 5000 Pa asked is raised to its least
  // set point of 10000 Pa, which its constant head gives at 0.75 m³/h; 90000 Pa is beyond its
  // highest: the set point 80000 Pa and the error with 90000 / 9810 = 9.17 m and 80000 / 9810 =
  // 8.15 m.
  WostPumpNet controlled;
  controlled.s.pumpe.assign(CataloguePump(1));
  controlled.density();
  controlled.s.setPumpHead(5000.0);
  EXPECT_EQ(controlled.s.pumpeSollwert, 10000.0);
  EXPECT_NEAR(controlled.s.getPumpHead(), 10000.0, 1.0);
  const size_t before = ReportTexts(*GetHzNetwork()).size();
  controlled.s.setPumpHead(90000.0);
  EXPECT_EQ(controlled.s.pumpeSollwert, 80000.0);
  const std::vector<CString> shortfall = ReportTexts(*GetHzNetwork());
  ASSERT_EQ(shortfall.size(), before + 1);
  EXPECT_NE(shortfall.back().Find(L"von 9.17 m nicht abdecken"), -1) << shortfall.back().ToUtf8();
  EXPECT_NE(shortfall.back().Find(L"Maximal m\u00f6gliche F\u00f6rderh\u00f6he 8.15 m"), -1)
      << shortfall.back().ToUtf8();

  WostPumpNet own;
  own.density();
  own.s.beimischMarke = 1;
  own.s.pumpeFoerderhoehe = 2.0;
  EXPECT_NEAR(own.s.getPumpHead(), 19620.0, 1e-6);
}

// ---- labels

namespace {

vxAttribute LabelOf(HzFlatstation& s, const wchar_t* key, bool* answered = nullptr) {
  vxAttribute a;
  a.key = key;
  const bool ok = s.fillLabelAttribute(a);
  if (answered) *answered = ok;
  return a;
}

}  // namespace

// The table: caption, type 218, the common items and then the 25 rows in order, four shown; empty
// in cooling. Values: the configuration's heat rate (50 − 10) × 15 × 60 × 1.163 = 41868 W, 5 l; the
// tapping rate 12 l/min = 12 × 60 / 1000 / 3600 = 0.0002 m³/s; the operating mode's text; a
// balancing valve's "3" gets " Umdreh.", one that holds it after its first character is kept; a
// fixed controller range 0…0 without set value answers nothing; the head only with a mixing pump.
TEST(HeatFlatstationLabels, TableAndValues) {
  topotest::ConfigScope config;
  CLabelInfoArmaturList& list = HzFlatstation::getLabelInfos();
  ASSERT_EQ(list.GetSize(), 1);
  const LabelInfoArmatur* table = list.GetAt(0);
  EXPECT_EQ(table->caption, CString(L"Wohnungsstation"));
  EXPECT_EQ(table->classType, HZ_FLATSTATION);
  const INT_PTR n = table->items.GetSize();
  ASSERT_GE(n, 25);
  EXPECT_EQ(table->items[n - 25].key, CString(L"VX_HT_DESIGN_HEATRATE"));
  EXPECT_EQ(table->items[n - 12].key, CString(L"VX_HT_FLATSTATION_CIRCUIT"));
  EXPECT_EQ(table->items[n - 1].key, CString(L"VX_HT_MANIFOLD_RETURN_TEMP"));
  int shown = 0;
  for (INT_PTR i = n - 25; i < n; ++i) shown += table->items[i].shownByDefault ? 1 : 0;
  EXPECT_EQ(shown, 4);
  {
    const int before = GetHzNetKind();
    SetHzNetKind(1);
    EXPECT_EQ(HzFlatstation::getLabelInfos().GetSize(), 0);
    SetHzNetKind(before);
    EXPECT_EQ(HzFlatstation::getLabelInfos().GetSize(), 1);
  }

  HzFlatstation s{CString()};
  EXPECT_DOUBLE_EQ(LabelOf(s, L"QTW").dblValue, 41868.0);
  EXPECT_DOUBLE_EQ(LabelOf(s, L"VX_HT_FLUID_VOLUME").dblValue, 5.0);
  EXPECT_DOUBLE_EQ(LabelOf(s, L"VX_HT_PRESSURE_DIFFERENCE").dblValue, 20000.0);
  bool answered = true;
  LabelOf(s, L"VX_HT_PRESSURE_HEAD", &answered);
  EXPECT_FALSE(answered);
  LabelOf(s, L"VX_HT_PRESSURE_DIFF_REG", &answered);
  EXPECT_FALSE(answered);

  auto d = std::make_unique<WOHNUNGSSTATION_DATEN>();
  d->version = 3;
  d->twDurchfluss = 12.0;
  d->schaltung = 1;
  d->hzDpSekMin = d->hzDpSekMax = 0.0;
  s.setStationsDaten(std::move(d));
  EXPECT_NEAR(LabelOf(s, L"VX_HT_TAPPING_UNITS_PWC").dblValue, 0.0002, 1e-12);
  EXPECT_EQ(LabelOf(s, L"VX_HT_FLATSTATION_CIRCUIT").text, CString(L"Parallel"));
  LabelOf(s, L"VX_HT_PRESSURE_DIFF_REG", &answered);
  EXPECT_FALSE(answered) << "a fixed range 0…0 without set value";

  struct Valve {
    const wchar_t* setting;
    const wchar_t* label;
  } valves[] = {{L"3", L"STRV: 3 Umdreh."}, {L"2,5 Umdreh.", L"STRV: 2,5 Umdreh."}};
  for (const Valve& v : valves) {
    auto b = std::make_unique<WOHNUNGSSTATION_DATEN>();
    b->version = 3;
    WOHNUNGSSTATION_DATEN::STRVSetting setting;
    setting.name = v.setting;
    setting.wert = 1.5;
    b->strvSettings.Add(setting);
    HzFlatstation valve{CString()};
    valve.setStationsDaten(std::move(b));
    ASSERT_TRUE(valve.hasBalancingValve());
    valve.checkArrangement();
    EXPECT_EQ(LabelOf(valve, L"VX_HT_PRESSURE_DIFF_REG").text, CString(v.label)) << v.setting;
  }
}

// ---- the surface-heating outlet's dialog

namespace {

// Water of the configuration (no fluids defined), a section of 45/35 °C holding the outlet.
class FhkWater {
 public:
  FhkWater() {
    EXPECT_TRUE(LoadHzWater());
    section.getFlux().designSupplyTemperature = 318.15;
    section.getFlux().designReturnTemperature = 308.15;
  }
  ~FhkWater() { CHzMediumManager::instance().clear(); }
  vxNetTeilstrecke section;
};

}  // namespace

// A floor-heating circuit (30307) hides the specific output and the spread. With water (cp about
// 4179 J/(kg K) at 40 °C) and 10 K: 1000 W given is 1000 / (4179 × 10) × 3600 = 86.1 kg/h; the
// mass flow "1,50" typed computes nothing until "1,5", which is 1.5 / 3600 × 4179 × 10 = 17.4 W,
// shown and kept in whole watts (17).
// OK keeps the mass flow as given.
TEST_F(HzFlatstationDialog, SurfaceHeatingComputesWhenTheNumberIsComplete) {
  using F = CStrangausgangFHKDlg;
  FhkWater water;
  HzStrangausgang outlet(addLine(5.0));
  outlet.setSubType(HZ_AUSGANG_FBH_KREIS);
  outlet.setTeilstrecke(&water.section);
  outlet.setValueMode(CHzAuslegungswerte::kLeistung);
  outlet.setDesignHeatRate(1000.0);
  double heatAt150 = 0.0;
  driver.SetStrict()
      .ExpectDialog(F::IDD)
      .Do([](CWnd& w) {
        EXPECT_FALSE(VisibleIn(w, F::IDC_SPEZIFISCH));
        EXPECT_FALSE(VisibleIn(w, F::IDC_SPREIZUNG));
        EXPECT_FALSE(VisibleIn(w, F::IDC_VERSTECKT));
        EXPECT_NEAR(_wtof(TextIn(w, F::IDC_MASSENSTROM).GetString()), 86.14, 86.14 * 0.01);
        StationPicture(w, "flaechenheizung.png");
      })
      .Press(F::IDC_MASSENSTROM_MODUS)
      .SetText(F::IDC_MASSENSTROM, L"1,50")
      .Do([&](CWnd& w) { heatAt150 = _wtof(TextIn(w, F::IDC_LEISTUNG).GetString()); })
      .SetText(F::IDC_MASSENSTROM, L"1,5")
      .Do([&](CWnd& w) {
        EXPECT_NEAR(heatAt150, 1000.0, 0.5) << "computed before the number was complete";
        EXPECT_EQ(TextIn(w, F::IDC_LEISTUNG), CString(L"17"));  // shown in whole watts
      })
      .Press(IDOK);
  EXPECT_EQ(outlet.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(outlet.getMassFlow(), 1.5);
  EXPECT_EQ(outlet.getValueMode(), CHzAuslegungswerte::kMassenstrom);
  EXPECT_EQ(outlet.getDesignHeatRate(), 17.0);
  outlet.setTeilstrecke(nullptr);
}

// ---- the fresh-water station's dialog

// Without station data the configuration's defaults show in the normal font (41868 W, 60/30 °C,
// 20000 Pa, 5 l); an own heat rate of 30000 W in bold. Typing the default 41868 over it makes it not
// given (0); the water content's reset leaves 0; 65 °C typed is kept. With station data whose range
// is 2000 to 6000 Pa a set value of 7000 Pa is refused and 5000 Pa taken.
TEST_F(HzFlatstationDialog, FreshWaterStationDefaultsAndRange) {
  using F = HzFriwaStationDlg;
  HzStrangausgang outlet(addLine(7.0));
  outlet.setSubType(HZ_AUSGANG_FRISCHWASSERSTATION);
  outlet.heizwerte.auslegungsleistung = 30000.0;
  outlet.wasservolumen = 8.0;
  driver.SetStrict()
      .ExpectDialog(F::IDD)
      .Do([](CWnd& w) {
        EXPECT_EQ(TextIn(w, F::IDC_LEISTUNG), CString(L"30000"));
        EXPECT_TRUE(BoldIn(w, F::IDC_LEISTUNG));
        EXPECT_EQ(TextIn(w, F::IDC_VORLAUF), CString(L"60"));
        EXPECT_FALSE(BoldIn(w, F::IDC_VORLAUF));
        EXPECT_EQ(TextIn(w, F::IDC_DRUCKVERLUST), CString(L"20000"));
        EXPECT_EQ(TextIn(w, F::IDC_VOLUMEN), CString(L"8"));
        EXPECT_TRUE(EnabledIn(w, F::IDC_VOLUMEN_RESET));
        EXPECT_FALSE(VisibleIn(w, F::IDC_PUMPE));
        StationPicture(w, "frischwasserstation.png");
      })
      .SetText(F::IDC_LEISTUNG, L"41868")
      .SetText(F::IDC_VORLAUF, L"65")
      .Press(F::IDC_VOLUMEN_RESET)
      .Do([](CWnd& w) {
        EXPECT_EQ(TextIn(w, F::IDC_VOLUMEN), CString(L"5"));
        EXPECT_FALSE(BoldIn(w, F::IDC_VOLUMEN));
        EXPECT_FALSE(BoldIn(w, F::IDC_LEISTUNG));
      })
      .Press(IDOK);
  EXPECT_EQ(outlet.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(outlet.heizwerte.auslegungsleistung, 0.0);
  EXPECT_EQ(outlet.fwsVorlauftemperatur, 65.0);
  EXPECT_EQ(outlet.fwsRuecklauftemperatur, -1.0);
  EXPECT_EQ(outlet.wasservolumen, 0.0);

  auto data = std::make_unique<WOHNUNGSSTATION_DATEN>();
  data->version = 3;
  data->hzDpSekMin = 2000.0;
  data->hzDpSekMax = 6000.0;
  outlet.setStationsDaten(std::move(data));
  driver.SetStrict()
      .ExpectDialog(F::IDD)
      .Do([](CWnd& w) {
        EXPECT_TRUE(EnabledIn(w, F::IDC_SOLLWERT));
        EXPECT_FALSE(EnabledIn(w, F::IDC_LEISTUNG));
        EXPECT_FALSE(EnabledIn(w, F::IDC_LEISTUNG_RESET));
      })
      .SetText(F::IDC_SOLLWERT, L"7000")
      .Press(IDOK)
      .Answer(IDOK)
      .In(F::IDD)
      .SetText(F::IDC_SOLLWERT, L"5000")
      .Press(IDOK);
  EXPECT_EQ(outlet.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(outlet.fwsSollDifferenzdruck, 5000.0);
}
