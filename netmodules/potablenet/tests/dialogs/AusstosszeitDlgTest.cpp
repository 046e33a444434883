// The ejection dialog on the sized house's shower, scripted in the real host: the step-by-step run
// against the ejection-time calculation of that tap, its chart series and result lines, a cancel at
// a given step, the 100 m bound, and the picks it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../reports/CStringPrint.h"
#include "ForwardingCadWrapper.h"
#include "../sizing/SizedDrawingFixture.h"
#include "corebase/Units.h"
#include "demand/Ausstosszeit.h"
#include "dialogs/AusstosszeitDlg.h"
#include "netcommon/CadInterface.h"
#include "netcommon/UnitSettings.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwRohr.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "sizing/SizingChecks.h"

namespace {

using AzDlg = CAusstosszeitDlg;

// The host, answering "cancel requested" at the n-th question (0: never).
class AzCancellingHost : public ForwardingCadWrapper {
 public:
  AzCancellingHost(CADWrapper* inner, int at) : ForwardingCadWrapper(inner), at(at) {}
  bool isCancelRequested() override { return ++asked == at; }
  int at;
  int asked = 0;
};
struct AzHostSwap {
  explicit AzHostSwap(CADWrapper* cad) : old(CadInterface::Get()) { CadInterface::Set(cad); }
  ~AzHostSwap() { CadInterface::Set(old); }
  CADWrapper* old;
};

class AusstosszeitDlgTest : public SizedDrawingFixture {
 protected:
  void SetUp() override {
    SizedDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    house = net->getAnlagen()[0];
    for (INT_PTR i = 0; i < house->getFliesswege().GetSize(); ++i) {
      vxNetFliessweg* p = house->getFliesswege()[i];
      vxNetBauteil* end = p->getEndBauteil();
      if (!hotShower && p->getMedium() == MEDIUM_WARM && end && end->getDisplayName().Find(L"Dusche") == 0)
        hotShower = p;
      if (!wc && end && end->getDisplayName().Find(L"WC") == 0) wc = end;
    }
    ASSERT_NE(hotShower, nullptr);
    ASSERT_NE(wc, nullptr);
    shower = hotShower->getEndBauteil();
  }
  // The ejection-time calculation of the shower's hot path, as the sizing runs it.
  std::unique_ptr<AusstosszeitBerechnung> reference() const {
    auto r = std::make_unique<AusstosszeitBerechnung>();
    EXPECT_TRUE(r->calculate(hotShower, house, CollectCirculatedSections(house)));
    return r;
  }
  static std::vector<CString> Lines(const CString& text) {
    std::vector<CString> lines;
    int from = 0;
    for (CString line = text.Tokenize(L"\n", from); from >= 0; line = text.Tokenize(L"\n", from)) lines.push_back(line);
    return lines;
  }
  static CString Seconds(double s) { return vxUnits::base2TargetString(s, usAusstosszeit_s()); }

  vxNetAnlage* house = nullptr;
  vxNetFliessweg* hotShower = nullptr;
  vxNetBauteil* shower = nullptr;
  vxNetBauteil* wc = nullptr;
};

// Run to the end: the time the test temperature is reached and the time to the steady state are
// those of the ejection-time calculation of the same tap; the chart holds the ambient line, the
// steady course over the segments and the last course with one point per node ending at the outlet
// temperature; the volume is Σ π/4 · d² · L over the run's pipes.
TEST_F(AusstosszeitDlgTest, RunMatchesTheEjectionTimeOfTheTap) {
  const std::unique_ptr<AusstosszeitBerechnung> ref = reference();
  ASSERT_LT(ref->getAusstosszeit(), AusstosszeitBerechnung::kNie);
  double litres = 0.0;
  for (const CPipe& p : ref->getKette(1))
    litres += 3.141592653589793 / 4.0 * std::pow(p.pipe->getDimension().innerDiameter, 2) * p.length * 1000.0;
  driver.PickObject(shower->getId())
      .ExpectDialog(AzDlg::IDD)
      .In(AzDlg::IDD)
      .Press(AzDlg::IDC_SIMULATE)
      .Do([&](CWnd& w) {
        auto& dlg = static_cast<CAusstosszeitDlg&>(w);
        EXPECT_DOUBLE_EQ(dlg.testTime, ref->getAusstosszeit());
        EXPECT_DOUBLE_EQ(dlg.stationaryTime, ref->getBeharrungszeit());
        EXPECT_FALSE(dlg.interrupted);
        CString text;
        w.GetDlgItemText(AzDlg::IDC_RESULT, text);
        const std::vector<CString> lines = Lines(text);
        ASSERT_EQ(lines.size(), 5u) << text.ToUtf8();
        EXPECT_EQ(lines[0].Find(L"Ausstoßtemperatur stationär"), 0);
        EXPECT_NE(lines[1].Find(Seconds(ref->getAustauschzeit())), -1) << lines[1].ToUtf8();
        EXPECT_NE(lines[2].Find(L": " + Seconds(ref->getAusstosszeit())), -1) << lines[2].ToUtf8();
        EXPECT_NE(lines[3].Find(L": " + Seconds(ref->getBeharrungszeit())), -1) << lines[3].ToUtf8();
        EXPECT_NE(lines[4].Find(vxUnits::base2TargetString(litres, usSpuelMenge_l())), -1) << lines[4].ToUtf8();
        CChartCtrl& chart = dlg.chart();
        ASSERT_EQ(chart.getDataSeriesCount(), 3);
        EXPECT_EQ(chart.getDataSeries(0)->getCount(), 2);
        EXPECT_EQ(chart.getDataSeries(1)->getCount(), 2 * static_cast<int>(ref->getKette(1).size()));
        CDataSeries* course = chart.getDataSeries(2);
        EXPECT_EQ(course->getCount(), ref->getKnotenAnzahl(1));
        CString caption;
        caption.Format(L"T(L, %.1f s)", dlg.stationaryTime);
        EXPECT_EQ(course->getCaption(), caption);
        EXPECT_NEAR(course->getPoint(course->getCount() - 1).getY(),
                    vxUnits::base2TargetVal(dlg.simulation.getOutletTemperature(), usTemperatur_DegC()), 1e-9);
      })
      .Press(IDOK)
      .In(0)
      .CancelPick();
  StartAusstosszeit(nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The host asks for a cancel at the fourth step and the user says yes: three steps drawn, both
// times not reached when the run stopped before them.
TEST_F(AusstosszeitDlgTest, CancelAtAStep) {
  AzCancellingHost host(cad, 4);
  AzHostSwap swap(&host);
  driver.PickObject(shower->getId())
      .ExpectDialog(AzDlg::IDD)
      .In(AzDlg::IDD)
      .Press(AzDlg::IDC_SIMULATE)
      .Answer(IDYES, L"abgebrochen")
      .In(AzDlg::IDD)
      .Do([&](CWnd& w) {
        auto& dlg = static_cast<CAusstosszeitDlg&>(w);
        EXPECT_TRUE(dlg.interrupted);
        EXPECT_EQ(dlg.stepsRun, 3);
        CString text;
        w.GetDlgItemText(AzDlg::IDC_RESULT, text);
        const std::vector<CString> lines = Lines(text);
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_NE(lines[3].Find(L"nicht erreicht"), -1);
      })
      .Press(IDOK)
      .In(0)
      .CancelPick();
  StartAusstosszeit(nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// A run of exactly 100 m is shown, 100.5 m is refused; a cold tap is refused with its message; the
// next pick follows each message.
TEST_F(AusstosszeitDlgTest, LengthBoundAndRefusedPicks) {
  AusstossSimulation probe;
  ASSERT_TRUE(probe.load(hotShower, house));
  const double run = probe.getLength(1);
  // The longest pipe of the run takes what is missing to 100 m, then to 100.5 m.
  const CPipe* longest = nullptr;
  for (int i = 0; i < probe.getSegmentCount(1); ++i)
    if (!longest || probe.getSegment(i, 1).length > longest->length) longest = &probe.getSegment(i, 1);
  TwRohr* pipe = longest->pipe;
  const double own = longest->length;
  bool thrown = false;
  try {
    probe.getSegment(probe.getSegmentCount(1), 1);
  } catch (CInvalidArgException* e) {
    thrown = true;
    e->Delete();
  }
  EXPECT_TRUE(thrown);
  pipe->setFixedLength(own + (100.0 - run));
  driver.PickObject(shower->getId())
      .ExpectDialog(AzDlg::IDD)
      .In(AzDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_NEAR(static_cast<CAusstosszeitDlg&>(w).simulation.getLength(1), 100.0, 1e-6);
        pipe->setFixedLength(own + (100.5 - run));
      })
      .Press(IDOK)
      .In(0)
      .PickObject(shower->getId())
      .Answer(IDOK, L"bei Längen über 100 m nicht mehr angezeigt")
      .PickObject(wc->getId())
      .Answer(IDOK, L"keine Warmwasser-Entnahmestelle")
      .CancelPick();
  StartAusstosszeit(nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  pipe->setFixedLength(0.0);
}

}  // namespace
