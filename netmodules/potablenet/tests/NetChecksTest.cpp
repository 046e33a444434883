// The limit checks: nominal widths against a section's minimum connection width and inliner maximum,
// velocities against the section's limit (rounded to one decimal from the shortest decimal form) and
// the SNiP fire-water limit, a VDI 3805 valve's limits, and the missing-transition note.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include <netframework/vxReportUtil.h>
#include <vdiparts/Armatur.h>

#include <matdb/matdb.h>

#include "NetworkParts.h"
#include "PotableHostFixture.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetChecks.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "potablenet/WaterProperties.h"

namespace {

TEST(RoundVelocityForCheck, ShortestDecimalRoundedHalfUp) {
  const struct {
    float v;
    double rounded;
  } cases[] = {
      {2.04f, 2.0}, {2.05f, 2.1}, {-2.05f, 2.1}, {2.049f, 2.0},  {0.15f, 0.2},
      {0.25f, 0.3}, {3.0f, 3.0},  {0.0f, 0.0},   {12.95f, 13.0}, {1e-7f, 0.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundVelocityForCheck(c.v), c.rounded) << c.v;
  EXPECT_TRUE(std::isnan(RoundVelocityForCheck(std::numeric_limits<float>::quiet_NaN())));
  EXPECT_TRUE(std::isinf(RoundVelocityForCheck(-std::numeric_limits<float>::infinity())));
}

// A consumer at a section's end that asks for a minimum connection DN.
class MinDnEnd : public TestPart {
 public:
  explicit MinDnEnd(int32_t minDn) : TestPart(BT_VERBRAUCHER, L"E"), m_minDn(minDn) {}
  bool isNetEnd() const override { return true; }
  int queryValue(int key, void* value, int extra) override {
    if (key != 34) return TestPart::queryValue(key, value, extra);
    if (value) *static_cast<int32_t*>(value) = m_minDn;
    return 1;
  }

 private:
  int32_t m_minDn;
};

class NetChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleaseModuleData();
    ASSERT_TRUE(CreateModuleObjects());
    container = RenewNetContainer();
    installation = new vxNetAnlage;
    container->getAnlagen().Add(installation);
  }
  void TearDown() override {
    DeleteNetContainer();
    ReleaseModuleData();
  }

  // A section of a pipe of the DN with the velocity and its own velocity limit, ending at a consumer
  // that asks for the minimum DN (0: none).
  vxNetTeilstrecke* section(int32_t dn, float velocity, float vmax, int32_t minDn = 0) {
    pipes.push_back(std::make_unique<TwRohr>(L"R"));
    ends.push_back(std::make_unique<MinDnEnd>(minDn));
    vxNetTeilstrecke* s = net.section({pipes.back().get(), ends.back().get()});
    s->getDimension().DN = dn;
    s->getDruckverlust().velocity = velocity;
    s->getSectionValues().maxVelocity = vmax;
    installation->getTeilstrecken().Add(s);
    return s;
  }
  vxReportUtil& reports() { return container->getReports(); }

  // The section has an inliner pipe: its minimum becomes 25 and its maximum 32 (the settings').
  static void withInliner(vxNetTeilstrecke* s) {
    GetModuleSettings()->inlinerCirculation = 1;
    s->getDimension().setInliner(CRohrDimension());
  }

  TestNet net;
  std::vector<std::unique_ptr<TwRohr>> pipes;
  std::vector<std::unique_ptr<MinDnEnd>> ends;
  vxNetContainer* container = nullptr;
  vxNetAnlage* installation = nullptr;
};

// Velocities against a limit of 2.0 m/s, widths against a minimum connection DN.
TEST_F(NetChecksTest, WidthsAndVelocities) {
  const struct {
    int32_t dn;
    float velocity;
    int32_t minDn;
    int kind;  // -1: no report
    int level;
    const wchar_t* title;
    bool inliner;
  } cases[] = {
      {20, 2.04f, 0, -1, 0, nullptr, false},  // rounds to 2.0: within the limit
      {20, 2.05f, 0, 0, 1, L"Zulässige Fließgeschwindigkeit überschritten", false},
      {20, -2.05f, 0, 0, 1, L"Zulässige Fließgeschwindigkeit überschritten", false},  // the magnitude counts
      {15, 1.0f, 20, 1, 2, L"Unzulässige Nennweite", false},
      {20, 1.0f, 20, -1, 0, nullptr, false},
      {15, 1.0f, -1, -1, 0, nullptr, false},  // no minimum
      {15, 1.0f, 0, -1, 0, nullptr, false},
      {0, 1.0f, 20, -1, 0, nullptr, false},  // no DN yet
      {20, std::numeric_limits<float>::quiet_NaN(), 0, -1, 0, nullptr, false},
      {40, 1.0f, 0, 1, 3, L"Unzulässge Nennweite", true},  // above the inliner maximum 32
      {32, 1.0f, 0, -1, 0, nullptr, true},
      {20, 1.0f, 0, 1, 2, L"Unzulässige Nennweite", true},  // below the inliner minimum 25
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dn << " " << c.velocity << " " << c.minDn);
    reports().removeReports(nullptr);
    installation->getTeilstrecken().RemoveAll();
    GetModuleSettings()->inlinerCirculation = 0;
    vxNetTeilstrecke* s = section(c.dn, c.velocity, 2.0f, c.minDn);
    if (c.inliner) withInliner(s);
    CheckNominalWidthsAndVelocities(installation);
    if (c.kind < 0) {
      EXPECT_EQ(reports().GetSize(), 0);
      continue;
    }
    ASSERT_EQ(reports().GetSize(), 1);
    EXPECT_EQ(reports()[0]->kind, c.kind);
    EXPECT_EQ(reports()[0]->level, c.level);
    EXPECT_NE(reports()[0]->title.Find(c.title), -1) << reports()[0]->title.str().GetString();
    EXPECT_EQ(reports()[0]->section, s);
    EXPECT_EQ(reports()[0]->installation, installation);
    EXPECT_TRUE(reports()[0]->IsPointUnset());
  }
  installation->getTeilstrecken().RemoveAll();
  reports().removeReports(nullptr);
  CheckNominalWidthsAndVelocities(nullptr);
  EXPECT_EQ(reports().GetSize(), 0);
}

TEST_F(NetChecksTest, VelocityTextsNameLimitAndVelocity) {
  section(20, 2.05f, 2.0f);
  section(15, 1.0f, 2.0f, 20);
  CheckNominalWidthsAndVelocities(installation);
  ASSERT_EQ(reports().GetSize(), 2);
  const CString velocity = reports()[0]->text;
  EXPECT_NE(velocity.Find(L"Die maximal zulässige Fließgeschwindigkeit 2.00 m/s wird überschritten (2.05 m/s)"), -1)
      << velocity.GetString();
  const CString width = reports()[1]->text;
  for (const wchar_t* part : {L"Die Nennweite DN 15 ist nicht zulässig.", L"Mindest-Anschlussnennweite DN 20"})
    EXPECT_NE(width.Find(part), -1) << width.GetString();
}

// Under SNiP 2.04.01-85 a section with fire-fighting water has the fixed limit 3.0 m/s (a warning)
// in place of its own.
TEST_F(NetChecksTest, SnipFireWaterLimit) {
  GetModuleSettings()->calculationStandard = kStdSnip;
  const struct {
    float velocity;
    int reports;
  } cases[] = {{2.9f, 0}, {3.04f, 0}, {3.05f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.velocity);
    reports().removeReports(nullptr);
    installation->getTeilstrecken().RemoveAll();
    vxNetTeilstrecke* s = section(20, c.velocity, 1.5f);
    s->getPartialFlows().addLoeschwasserFlow(2.5);
    CheckNominalWidthsAndVelocities(installation);
    ASSERT_EQ(reports().GetSize(), c.reports);
    if (c.reports == 0) continue;
    EXPECT_EQ(reports()[0]->kind, 1);
    EXPECT_EQ(reports()[0]->level, 1);
    EXPECT_NE(reports()[0]->text.Find(L"von 3.00 m/s für Teilstrecken mit Löschwasser"), -1)
        << reports()[0]->text.str().GetString();
  }
  // Without fire-fighting water the section's own 1.5 m/s holds: an error.
  reports().removeReports(nullptr);
  installation->getTeilstrecken().RemoveAll();
  section(20, 2.9f, 1.5f);
  CheckNominalWidthsAndVelocities(installation);
  ASSERT_EQ(reports().GetSize(), 1);
  EXPECT_EQ(reports()[0]->kind, 0);
  installation->getTeilstrecken().RemoveAll();
}

// A friction factor the gradient's law does not determine is the section's error, with Re, k/d,
// the law's end and the λ the gradient goes on with; never a value taken in silence. DN 20 of
// di 20 mm at 1 m/s: Re = 0.02 / ν ≈ 15,300 at 10 °C, turbulent. A roughness of 100 mm (k/d 5,
// above 3.71) leaves Colebrook-White without a root (its explicit start already is not positive),
// and the gradient goes on with the laminar 64 / Re ≈ 0.0042; a roughness or a diameter not a number
// reaches no law. Hazen-Williams takes no λ; a smooth pipe and no diameter report nothing.
TEST_F(NetChecksTest, FrictionNotDeterminedIsTheSectionsError) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double diameter, roughness;
    int method;
    const wchar_t* text;  // nullptr: no report
  } cases[] = {
      {0.02, 0.1, kFrictionDarcyWeisbach,
       L"k/d = 5) ist nicht bestimmt: nicht endlich nach 0 Schritten; weiter mit λ = 0.00"},
      {0.02, nan, kFrictionDarcyWeisbach, L"ist nicht bestimmt: nicht endlich nach 0 Schritten"},
      {nan, 1.5e-6, kFrictionDarcyWeisbach, L"ist nicht bestimmt: nicht endlich nach 0 Schritten; weiter mit λ = 0."},
      {0.02, nan, kFrictionExplicit, L"ist nicht bestimmt: nicht endlich nach 0 Schritten; weiter mit λ = 0."},
      {0.02, 1.5e-6, kFrictionDarcyWeisbach, nullptr},
      {0.02, nan, kFrictionHazenWilliams, nullptr},
      {0.0, 0.1, kFrictionDarcyWeisbach, nullptr},
  };
  const int before = GetModuleSettings()->pressureLossMethod;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.diameter << " " << c.roughness << " " << c.method);
    reports().removeReports(nullptr);
    installation->getTeilstrecken().RemoveAll();
    GetModuleSettings()->pressureLossMethod = c.method;
    vxNetTeilstrecke* s = section(20, 1.0f, 2.0f);
    s->getDimension().innerDiameter = c.diameter;
    s->getDimension().roughness = c.roughness;
    CheckNominalWidthsAndVelocities(installation);
    if (!c.text) {
      EXPECT_EQ(reports().GetSize(), 0);
      continue;
    }
    ASSERT_EQ(reports().GetSize(), 1);
    EXPECT_EQ(reports()[0]->kind, kReportError);
    EXPECT_NE(reports()[0]->title.Find(L"Reibungsbeiwert nicht bestimmt"), -1) << reports()[0]->title.str().GetString();
    EXPECT_EQ(reports()[0]->section, s);
    EXPECT_NE(reports()[0]->text.Find(c.text), -1) << reports()[0]->text.str().GetString();
    EXPECT_EQ(reports()[0]->text.Find(L"Der Reibungsbeiwert (Re = "), 0) << reports()[0]->text.str().GetString();
  }
  GetModuleSettings()->pressureLossMethod = before;
}

// A valve with VDI 3805 limits: temperatures in °C, differential pressures in hPa, compared as whole
// numbers against the circulation temperature and the losses (Pa / 100).
TEST_F(NetChecksTest, ValveLimits) {
  TestPart valve(BT_STRANGVENTIL, L"V");
  vxNetTeilstrecke* s = net.section({&valve});
  container->setCurrentAnlage(installation);
  const struct {
    double maxTemp;          // °C; 0: not given
    double meanK;            // the section's circulation temperature; 0: no circulation results
    double maxDp;            // hPa; 0: not given
    double circulationLoss;  // Pa
    float loss;              // Pa
    int errors, warnings;
  } table[] = {
      {0.0, 363.15, 0.0, 90000.0, 90000.0f, 0, 0},      // no limits: nothing, whatever the values
      {70.0, 343.15, 0.0, 0.0, 0.0f, 0, 0},             // 70 °C is not above 70
      {70.0, 353.15, 0.0, 0.0, 0.0f, 0, 1},             // 80 °C
      {100.0, 0.0, 100.0, 20000.0, 20000.0f, 1, 0},     // no circulation results: the own loss only
      {100.0, 333.15, 100.0, 20000.0, 20000.0f, 2, 0},  // exceeded in circulation and in operation
      {100.0, 333.15, 100.0, 10040.0, 10040.0f, 0, 0},  // 100.4 hPa rounds to 100
      {100.0, 333.15, 100.0, 10060.0, 0.0f, 1, 0},      // 100.6 hPa rounds to 101: circulation only
  };
  for (const auto& c : table) {
    SCOPED_TRACE(testing::Message() << c.maxTemp << " " << c.meanK << " " << c.maxDp << " " << c.loss);
    reports().removeReports(nullptr);
    vxVDIArmaturen::vxArmatur data;
    data.setMaxTemp(c.maxTemp);
    data.setMaxDifferenzdruck(c.maxDp);
    if (c.meanK > 0.0) {
      auto* circulation = new CZirkErgebnis;
      circulation->init(c.meanK, c.meanK);
      s->setZirkErgebnis(circulation);
      auto* own = new CZirkErgebnis;
      own->current().totalLoss = c.circulationLoss;
      valve.setZirkErgebnis(own);
    } else {
      s->setZirkErgebnis(nullptr);
      valve.setZirkErgebnis(nullptr);
    }
    valve.getDruckverlust().apparatusLoss1 = c.loss;
    CheckArmaturGrenzwerte(&valve, s, &data);
    EXPECT_EQ(reports().countErrors(), c.errors);
    EXPECT_EQ(reports().countWarnings(), c.warnings);
    for (INT_PTR i = 0; i < reports().GetSize(); ++i) {
      EXPECT_EQ(reports()[i]->level, reports()[i]->kind == 0 ? 17 : 16);
      EXPECT_EQ(reports()[i]->component, &valve);
      EXPECT_EQ(reports()[i]->installation, installation);
    }
  }
  reports().removeReports(nullptr);
  CheckArmaturGrenzwerte(&valve, s, nullptr);
  EXPECT_EQ(reports().GetSize(), 0);
  s->setZirkErgebnis(nullptr);
  valve.setZirkErgebnis(nullptr);
}

// The note of a missing reduction or transition, only in the 3D base's master mode.
class MissingTransitionTest : public EmptyDrawingFixture {};

TEST_F(MissingTransitionTest, OnlyInMasterMode) {
  initialise();
  vxNetContainer* container = RenewNetContainer();
  vxNetAnlage* installation = new vxNetAnlage;
  container->getAnlagen().Add(installation);
  container->setCurrentAnlage(installation);
  ASSERT_GT(matdbOpenFile(L"AQUAVIA"), 0);
  MATHANDLE first = 0, second = 0;
  ASSERT_EQ(matdbFindNode(0, L"Dimensionen", first), 0);
  ASSERT_EQ(matdbFindNode(0, L"Anschlusstypen", second), 0);
  TestPart fitting(BT_FORMSTUECK, L"F");

  ReportMissingTransition(&fitting, first, second);  // no variable
  EXPECT_EQ(container->getReports().GetSize(), 0);
  cad->storeIntVariable(kTW, L"VX3D_RIDAZOMODE", 0, 2);
  ReportMissingTransition(&fitting, first, second);
  EXPECT_EQ(container->getReports().GetSize(), 0);
  cad->storeIntVariable(kTW, L"VX3D_RIDAZOMODE", 1, 2);
  ReportMissingTransition(nullptr, first, second);
  EXPECT_EQ(container->getReports().GetSize(), 0);
  ReportMissingTransition(&fitting, first, second);
  ASSERT_EQ(container->getReports().GetSize(), 1);
  const vxReportUtilReport& r = *container->getReports()[0];
  EXPECT_EQ(r.kind, 2);
  EXPECT_EQ(r.level, 100);
  EXPECT_STREQ(r.title.str().GetString(), L"Fehlendes Material (Ridazomode)");
  EXPECT_EQ(r.text.Find(L"Es konnten nicht alle notwendigen Reduzierungen/ Übergänge gefunden werden.\nAnschluss 1: "
                        L"Dimensionen\nAnschluss 2: Anschlusstypen"),
            0)
      << r.text.str().GetString();
  EXPECT_EQ(r.component, &fitting);
  EXPECT_EQ(r.installation, installation);
  DeleteNetContainer();
}

}  // namespace
