// Ejection times on hand-made hot-water lines. A bare copper pipe (16 x 18 mm, no insulation) loses
// U = π α D = π · 10 · 0.018 = 0.5655 W/(m K); at 0.1 l/s it carries v = 1e-4 / 2.0106e-4 = 0.4974 m/s.
// The plug-flow arrival at the tap is L / v, the steady tap temperature
// T_amb + (T_s − T_amb) exp(−L U / (cp ṁ)).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "NetworkParts.h"
#include "PotableHostFixture.h"
#include "demand/Ausstosszeit.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "sizing/CalculationState.h"

namespace {

constexpr double kArea = 3.14159265358979 * 0.008 * 0.008;  // m², 16 mm inside
constexpr double kFlow = 1e-4;                              // m³/s
constexpr double kVelocity = kFlow / kArea;                 // 0.4974 m/s

class BarePipe : public TwRohr {
 public:
  explicit BarePipe(double length) : TwRohr(CString()), length(length) {
    setTecData(nullptr);
    m_dimension.DN = 15;
    m_dimension.innerDiameter = 0.016;
    m_dimension.outerDiameter = 0.018;
    setUmgebungstemperatur(20.0f);
  }
  double getLength() const override { return length; }
  double length;
};

int Titled(const wchar_t* title, CString* text = nullptr) {
  vxReportUtil* reports = GetCurrentNetReports();
  int n = 0;
  for (INT_PTR i = 0; reports && i < reports->GetSize(); ++i)
    if (reports->GetAt(i)->title.Find(title) >= 0) {
      ++n;
      if (text) *text = reports->GetAt(i)->text;
    }
  return n;
}

}  // namespace

// The cells of a chain of 5 m or more (Δx0 = 0.1 m): 0.46 m gives n = 5, so 6 nodes; 0.2 m gives
// n = 2 and still 5 nodes; together 1 + 6 + 4 = 11 nodes.
TEST(AusstosszeitCells, NodesPerPipe) {
  std::vector<CPipe> pipes(2);
  pipes[0].length = 0.46;
  pipes[1].length = 0.2;
  for (CPipe& p : pipes) p.v = 0.5;
  EXPECT_EQ(AusstosszeitBerechnung::discretise(pipes, 0.1), 11);
  EXPECT_EQ(pipes[0].firstNode, 0);
  EXPECT_EQ(pipes[0].lastNode, 6);
  EXPECT_EQ(pipes[1].firstNode, 7);
  EXPECT_EQ(pipes[1].lastNode, 10);
  EXPECT_NEAR(pipes[0].dx, 0.092, 1e-12);
  EXPECT_NEAR(pipes[1].dx, 0.05, 1e-12);
  EXPECT_NEAR(pipes[1].cellTime, 0.1, 1e-12);
  // A pipe without velocity never gives a division by zero.
  pipes[1].v = 0.0;
  AusstosszeitBerechnung::discretise(pipes, 0.1);
  EXPECT_TRUE(std::isinf(pipes[1].cellTime));
}

// The field against the pipe's own equation: without loss a front at v arrives within a cell of
// L / v; with loss the steady field is T_amb + (T_s − T_amb) exp(−k x / v), within 1 % of the
// 40 K spread (the cells are first order). Fields of fewer than three nodes stay.
TEST(AusstosszeitCells, FieldAgainstThePipeEquation) {
  std::vector<CPipe> pipes(1);
  pipes[0].length = 1.0;
  pipes[0].v = 1.0;
  pipes[0].ambient = 20.0;
  const int nodes = AusstosszeitBerechnung::discretise(pipes, 0.02);
  ASSERT_EQ(nodes, 52);
  const double dt = pipes[0].cellTime;
  std::vector<TEMPFIELD> field(size_t(nodes), TEMPFIELD{20.0, 20.0});
  field[0] = {60.0, 60.0};
  double arrival = -1.0;
  for (int step = 0; step < 200 && arrival < 0.0; ++step) {
    AusstosszeitBerechnung::advance(field, pipes, dt, 60.0, 20.0);
    if (field.back().current >= 45.0) arrival = step * dt;
  }
  EXPECT_NEAR(arrival, 1.0, 0.02 + 1e-9);

  pipes[0].k = 0.5;  // 1/s
  field.assign(size_t(nodes), TEMPFIELD{20.0, 20.0});
  field[0] = {60.0, 60.0};
  for (int step = 0; step < 2000; ++step) AusstosszeitBerechnung::advance(field, pipes, dt, 60.0, 20.0);
  EXPECT_NEAR(field.back().current, 20.0 + 40.0 * std::exp(-0.5 * 1.0 / 1.0), 0.3);
  EXPECT_NEAR(field[26].current, 20.0 + 40.0 * std::exp(-0.5 * 0.5 / 1.0), 0.3);  // at 0.5 m

  std::vector<TEMPFIELD> small(2, TEMPFIELD{20.0, 20.0});
  AusstosszeitBerechnung::advance(small, pipes, dt, 60.0, 20.0);
  EXPECT_EQ(small[1].current, 20.0);
}

class AusstosszeitTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    RenewNetContainer();
    settings().networkState = 2;
    settings().calculationStandard = kStdDin1988_300;
    settings().hotWaterTemperature = 333.15;
    settings().ejection.active = 1;
    settings().ejection.method = 0;
    settings().ejection.testTime = 10.0;
    settings().ejection.testTemperature = 45.0;
  }
  void TearDown() override {
    installation.getFliesswege().RemoveAll();
    path.reset();
    section.reset();
    pipes.clear();
    consumer.reset();
    EmptyDrawingFixture::TearDown();
  }
  // A hot line of pipes of the lengths (m) to a consumer drawing 0.1 l/s of hot water.
  vxNetFliessweg* line(std::initializer_list<double> lengths) {
    section = std::make_unique<vxNetTeilstrecke>();
    for (double l : lengths) {
      pipes.push_back(std::make_unique<BarePipe>(l));
      section->addBauteil(pipes.back().get());
      pipes.back()->setOwner(section.get());
    }
    consumer = std::make_unique<TwVerbraucher>(CString());
    consumer->anschluesseWarm = 1;
    consumer->durchflussWarm = static_cast<float>(kFlow);
    section->addBauteil(consumer.get());
    consumer->setOwner(section.get());
    section->setMedium(MEDIUM_WARM);
    path = std::make_unique<vxNetFliessweg>();
    path->appendTeilstrecke(section.get());
    path->setEndBauteil(consumer.get());
    path->setMedium(MEDIUM_WARM);
    path->setNumber(7);
    installation.getFliesswege().Add(path.get());
    return path.get();
  }

  vxNetAnlage installation;
  std::vector<std::unique_ptr<BarePipe>> pipes;
  std::unique_ptr<vxNetTeilstrecke> section;
  std::unique_ptr<TwVerbraucher> consumer;
  std::unique_ptr<vxNetFliessweg> path;
};

// 6 m of bare pipe: transit 6 / 0.4974 = 12.06 s; the tap reaches 45 °C within a cell (0.201 s)
// of it, over the permitted 10 s, so the flow path is reported. Steady: exp(−6 · 0.5655 /
// (4183.2 · 0.098341)) gives 59.671 °C. SVGW W3: twice the transit, 24.13 s, against 15 s.
TEST_F(AusstosszeitTest, OneLineByHand) {
  vxNetFliessweg* p = line({2.0, 4.0});
  CalculateAusstosszeiten(&installation);
  AusstosszeitBerechnung* r = GetAusstosszeitErgebnis(p);
  ASSERT_NE(r, nullptr);
  const double transit = 6.0 / kVelocity;
  EXPECT_NEAR(r->getPruefdurchfluss(), kFlow, 1e-9);
  EXPECT_NEAR(r->getStarttemperatur(), 60.0, 1e-9);
  EXPECT_NEAR(r->getAusstosszeit(), transit, 0.25);
  EXPECT_NEAR(r->getBeharrungstemperatur(), 59.671, 0.002);
  EXPECT_EQ(r->getErlaubteZeit(), 10.0);
  EXPECT_NEAR(r->getLaenge(1), 6.0, 1e-12);
  EXPECT_EQ(r->getKnotenAnzahl(2), 0);
  EXPECT_EQ(r->getMinDn(), 15);
  EXPECT_TRUE(HasAusstosszeitErgebnisse(&installation));
  CString text;
  ASSERT_EQ(Titled(L"Prüfzeit wird überschritten", &text), 1);
  EXPECT_GE(text.Find(L"Fließweg Nr. 7"), 0) << CStringA(text).GetString();
  EXPECT_GE(text.Find(L"um max. 2 s"), 0) << CStringA(text).GetString();
  // The flow distribution is back.
  EXPECT_EQ(CurrentFlowDistributionMode(), 0);
  EXPECT_FALSE(consumer->einzelauswertung);

  RenewNetContainer();
  settings().calculationStandard = kStdSvgwW3;
  CalculateAusstosszeiten(&installation);
  r = GetAusstosszeitErgebnis(p);
  ASSERT_NE(r, nullptr);
  EXPECT_NEAR(r->getAusstosszeit(), 2.0 * transit, 1e-6);
  EXPECT_EQ(r->getErlaubteZeit(), 15.0);
  EXPECT_EQ(Titled(L"Prüfzeit wird überschritten"), 1);
}

// Under VDI 6003 the consumer's own test values count: 42 °C, 10 s and 6 l/min (0.1 l/s) at comfort
// level 1; the flow path goes to the 42 °C group only.
TEST_F(AusstosszeitTest, Vdi6003GroupsByTestTemperature) {
  settings().ejection.method = 3;
  settings().comfortLevel = 1;
  vxNetFliessweg* p = line({6.0});
  consumer->vdi6003.prueftemperatur = 42.0f;
  consumer->vdi6003.kst[0] = 10.0f;
  consumer->vdi6003.kst[1] = 6.0f;
  consumer->durchflussWarm = static_cast<float>(2.0 * kFlow);  // not the test flow
  CalculateAusstosszeiten(&installation);
  AusstosszeitBerechnung* r = GetAusstosszeitErgebnis(p);
  ASSERT_NE(r, nullptr);
  EXPECT_NEAR(r->getPruefdurchfluss(), kFlow, 1e-9);
  EXPECT_EQ(r->getPrueftemperatur(), 42.0);
  CString text;
  ASSERT_EQ(Titled(L"Prüfzeit wird überschritten", &text), 1);
  EXPECT_GE(text.Find(L"42"), 0) << CStringA(text).GetString();
  EXPECT_GE(text.Find(L" 7(+"), 0) << CStringA(text).GetString();
  EXPECT_EQ(text.Find(L"Fließweg Nr."), -1);
  EXPECT_GE(text.Find(L"Abhilfe 2"), 0);
}

// Unreachable and missing: a heater at 40 °C never reaches 45 °C (10^10, its own warning); a pipe
// of zero inner diameter or a consumer without test flow gives no result and no report; the
// evaluation switched off gives nothing. The flow distribution is back after each.
TEST_F(AusstosszeitTest, UnreachableAndMissing) {
  settings().hotWaterTemperature = 313.15;
  vxNetFliessweg* p = line({6.0});
  CalculateAusstosszeiten(&installation);
  ASSERT_NE(GetAusstosszeitErgebnis(p), nullptr);
  EXPECT_EQ(GetAusstosszeitErgebnis(p)->getAusstosszeit(), AusstosszeitBerechnung::kNie);
  EXPECT_EQ(Titled(L"Prüftemperatur wird nicht erreicht"), 1);

  settings().hotWaterTemperature = 333.15;
  for (int what = 0; what < 3; ++what) {
    SCOPED_TRACE(what);
    RenewNetContainer();
    pipes[0]->getDimension().innerDiameter = what == 0 ? 0.0 : 0.016;
    consumer->durchflussWarm = what == 1 ? 0.0f : static_cast<float>(kFlow);
    settings().ejection.active = what == 2 ? 0 : 1;
    CalculateAusstosszeiten(&installation);
    EXPECT_EQ(GetAusstosszeitErgebnis(p), nullptr);
    EXPECT_EQ(GetCurrentNetReports()->GetSize(), 0);
    EXPECT_EQ(CurrentFlowDistributionMode(), 0);
    EXPECT_EQ(HydraulicEvaluationMode(), 0);
    EXPECT_FALSE(consumer->einzelauswertung);
  }
  settings().ejection.active = 1;
}
