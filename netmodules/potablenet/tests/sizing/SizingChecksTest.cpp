// The checks after the sizing on small hand-made installations: static pressure (own maximum and
// setting, the SNiP height and pressure band), vapour pressure, NPSH and outlet pressures, the
// 3-litre rule and the cold single connection line, the heater size, pressure zones at tapping
// points, pipe materials, hydrants by standard, the SNiP usage-unit assignment and the material
// determination of a section. Expected texts are written out with the default display units
// (pressures in hPa with one decimal, volumes in l with one, flows in l/s with two).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include <PipeTab/DimTab.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxReportUtil.h>

#include "NetworkParts.h"
#include "PipeTables.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/ProjectData.h"
#include "potablenet/Standards.h"
#include "sizing/CalculationDriver.h"
#include "sizing/CalculationState.h"
#include "sizing/Din4708.h"
#include "sizing/PartialFlux.h"
#include "sizing/SizingChecks.h"

namespace {

std::string U(const CString& text) { return text.ToUtf8(); }

// A report's title without the word for the element that the report list puts in front ("Anlage: ").
CString Bare(const CString& title) {
  const int colon = title.Find(L": ");
  return colon < 0 ? title : title.Mid(colon + 2);
}
std::vector<std::string> U(const std::vector<CString>& texts) {
  std::vector<std::string> out;
  for (const CString& t : texts) out.push_back(t.ToUtf8());
  return out;
}

// An end component with its own maximum static pressure (Pa; -1 none).
class EndWithMax : public TestPart {
 public:
  explicit EndWithMax(double maxStatic, int32_t type = BT_VERBRAUCHER) : TestPart(type), m_max(maxStatic) {}
  double getMinFlowPressure() const override { return m_max; }

 private:
  double m_max;
};

// A pipe that answers its connection dimension (query 21).
class KeyedPipe : public TestPart {
 public:
  KeyedPipe() : TestPart(BT_ROHR) {}
  int queryValue(int key, void* value, int extra) override {
    if (key != 21) return TestPart::queryValue(key, value, extra);
    if (value) *static_cast<int32_t*>(value) = 1020;
    return 1;
  }
};

class SizingChecksTest : public ::testing::Test {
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

  C1988Config& settings() { return *GetModuleSettings(); }
  vxReportUtil& reports() { return container->getReports(); }
  void clearReports() { reports().removeReports(nullptr); }

  // The n-th report with the title; null when there is none.
  const vxReportUtilReport* report(const wchar_t* title, int n = 0) {
    for (INT_PTR i = 0; i < reports().GetSize(); ++i)
      if (Bare(reports()[i]->title) == title && n-- == 0) return reports()[i];
    return nullptr;
  }
  // The report's text without the location line that the report list appends, with plain line
  // ends; the list drops the blank that follows a line end in the texts.
  static std::string message(const vxReportUtilReport* r, const CString& expected) {
    if (!r) return std::string();
    CString text = r->text, shown = expected;
    text.Replace(L"\r\n", L"\n");
    shown.Replace(L"\n ", L"\n");
    return U(text.Left(shown.GetLength()));
  }
  static std::string shown(CString expected) {
    expected.Replace(L"\n ", L"\n");
    return U(expected);
  }

  // A flow path of the sections, ending at `end`, kept by the installation.
  vxNetFliessweg* path(std::initializer_list<vxNetTeilstrecke*> sections, vxNetBauteil* end) {
    vxNetFliessweg* p = net.path(sections);
    p->setEndBauteil(end);
    for (vxNetTeilstrecke* s : sections) s->addFliessweg(p);
    installation->getFliesswege().Add(p);
    return p;
  }
  vxNetTeilstrecke* section(std::initializer_list<vxNetBauteil*> components, uint32_t medium = MEDIUM_KALT) {
    vxNetTeilstrecke* s = net.section(components);
    s->setMedium(medium);
    for (vxNetBauteil* c : components)
      if (!c->getOwner()) c->setOwner(s);
    installation->getTeilstrecken().Add(s);
    return s;
  }
  // A section of one pipe of 20 mm inside (A = π/4 · 0.02² m²) whose length holds the volume (l).
  vxNetTeilstrecke* pipeSection(double litres, uint32_t medium) {
    TestPart* pipe = net.part(BT_ROHR);
    pipe->length = litres / 1000.0 / kArea;
    vxNetTeilstrecke* s = section({pipe}, medium);
    s->getDimension().innerDiameter = 0.02;
    return s;
  }
  static constexpr double kArea = std::numbers::pi / 4.0 * 0.02 * 0.02;

  // A flow path of one section with the static pressure (Pa) at its end and the end height (m).
  vxNetFliessweg* staticPath(vxNetBauteil* end, double staticPressure, double height = 0.0) {
    vxNetTeilstrecke* s = section({net.part(BT_ROHR), end});
    s->setStaticStartPressure(staticPressure + 1000.0);
    s->setGeodaetischerDruck(1000.0);  // the static pressure at the end is the start's less this
    if (auto* part = dynamic_cast<TestPart*>(end)) {
      part->heightGiven = true;
      part->height = height;
    }
    vxNetFliessweg* p = path({s}, end);
    p->sumSections(-1);
    return p;
  }

  TestNet net;
  vxNetContainer* container = nullptr;
  vxNetAnlage* installation = nullptr;
};

// MAXRUHEDRUCK 500000 Pa unless the end has its own maximum.
TEST_F(SizingChecksTest, StaticPressureAgainstOwnMaximumOrSetting) {
  struct Case {
    double own, p;
    int16_t subNetwork;
    int standard;
    const wchar_t* text;  // null: no report
  } cases[] = {
      {-1.0, 500000.0, 0, kStdDin1988_300, nullptr},  // at the limit
      // 512340 − 500000 = 12340 Pa = 123.4 hPa
      {-1.0, 512340.0, 0, kStdDin1988_300, L"Maximaler Ruhedruck von 5000.0 hPa wurde um 123.4 hPa überschritten."},
      {600000.0, 550000.0, 0, kStdDin1988_3, nullptr},  // the end's own maximum holds
      {600000.0, 600100.0, 0, kStdVewin, L"Maximaler Ruhedruck von 6000.0 hPa wurde um 1.0 hPa überschritten."},
      {-1.0, 512340.0, 1, kStdDin1988_300, nullptr},  // in a sub-network
      {-1.0, 512340.0, 0, kStdSnip, nullptr},         // SNiP has its own check
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.own << " " << c.p << " " << c.standard);
    clearReports();
    installation->getFliesswege().RemoveAll();
    settings().calculationStandard = c.standard;
    auto* end = new EndWithMax(c.own);
    net.parts.emplace_back(end);
    vxNetFliessweg* p = staticPath(end, c.p);
    p->getTeilstreckeAt(0)->setTeilnetzTiefe(c.subNetwork);
    CheckRuhedruck(installation);
    const vxReportUtilReport* r = report(L"Überschreitung des Ruhedrucks");
    if (!c.text) {
      EXPECT_EQ(r, nullptr);
      continue;
    }
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(message(r, c.text), shown(c.text));
    EXPECT_EQ(r->kind, 1);
    EXPECT_EQ(r->level, 4);
    EXPECT_EQ(r->component, end);
    EXPECT_EQ(r->flowPath, p);
  }
}

// The height hint above 54 m unless a booster and a second pressure stage exist.
TEST_F(SizingChecksTest, SnipBuildingHeight) {
  settings().calculationStandard = kStdSnip;
  TwPumpe booster(L"P");
  const struct {
    double height;
    bool booster, stages, hint;
  } cases[] = {
      {54.0, false, false, false},
      {54.1, true, true, false},
      {54.1, false, true, true},
      {54.1, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.height << " " << c.booster << " " << c.stages);
    clearReports();
    installation->getFliesswege().RemoveAll();
    installation->getPumpen().RemoveAll();
    if (c.booster) installation->getPumpen().Add(&booster);
    vxNetFliessweg* p = staticPath(net.part(BT_VERBRAUCHER), 300000.0, c.height);
    p->setTeilbilanzCount(c.stages ? 1 : 0);
    CheckGebaeudehoeheSnip(installation);
    const vxReportUtilReport* r = report(L"Hinweis Höhen-Prüfung");
    ASSERT_EQ(r != nullptr, c.hint);
    if (r) {
      EXPECT_EQ(r->level, 14);
      const CString text = L"Gebäudehöhe von 54 m wurde überschritten. Eine Druckzonierung wird empfohlen.";
      EXPECT_EQ(message(r, text), shown(text));
    }
  }
  installation->getPumpen().RemoveAll();
}

// Band 2000..4500 hPa: the lowest ends (within 1 m of 0 m) against the maximum, the highest (within
// 1 m of 30 m) against the minimum, each in whole hPa.
TEST_F(SizingChecksTest, SnipStaticPressureBand) {
  settings().calculationStandard = kStdSnip;
  settings().maxStaticPressure = 450000.0;
  settings().minStaticPressureSnip = 200000.0;
  const struct {
    double height, p;
    const wchar_t* title;  // null: none
    const wchar_t* text;
  } cases[] = {
      {0.0, 450049.0, nullptr, nullptr},  // 4500.49 rounds to 4500
      {0.0, 450050.0, L"Überschreitung des Ruhedrucks",
       L"Maximal zulässiger Ruhedruck von 4500.0 hPa wurde um 1.0 hPa überschritten"},  // 4501 − 4500
      {0.9, 460000.0, L"Überschreitung des Ruhedrucks",
       L"Maximal zulässiger Ruhedruck von 4500.0 hPa wurde um 100.0 hPa überschritten"},
      {1.1, 460000.0, nullptr, nullptr},   // neither lowest nor highest
      {30.0, 199950.0, nullptr, nullptr},  // 1999.5 rounds to 2000
      {30.0, 199949.0, L"Unterschreitung des Ruhedrucks",
       L"Minimal zulässiger Ruhedruck von 2000.0 hPa wurde um 1.0 hPa unterschritten"},
      {29.5, 150000.0, L"Unterschreitung des Ruhedrucks",
       L"Minimal zulässiger Ruhedruck von 2000.0 hPa wurde um 500.0 hPa unterschritten"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.height << " " << c.p);
    clearReports();
    installation->getFliesswege().RemoveAll();
    staticPath(net.part(BT_VERBRAUCHER), 300000.0, 0.0);   // the lowest end
    staticPath(net.part(BT_VERBRAUCHER), 300000.0, 30.0);  // the highest end
    vxNetFliessweg* p = staticPath(net.part(BT_VERBRAUCHER), c.p, c.height);
    CheckGebaeudehoeheSnip(installation);
    ASSERT_EQ(reports().GetSize(), c.title ? 1 : 0);
    if (!c.title) continue;
    const vxReportUtilReport* r = report(c.title);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(message(r, c.text), shown(c.text));
    EXPECT_EQ(r->flowPath, p);
    EXPECT_EQ(r->level, c.title[0] == L'Ü' ? 6 : 7);
  }
}

// Limits (vapour pressure − 1 bar): 60 °C 0.19919 bar → −80081 Pa, 70 °C 0.31161 bar → −68839 Pa,
// 10 °C 0.01227 bar → −98773 Pa.
TEST_F(SizingChecksTest, VapourPressureOfTheLowestSection) {
  const struct {
    double ownHeater;  // K, -1: the heater takes the setting (60 °C)
    uint32_t medium;
    double outlet;
    bool below;
  } cases[] = {
      {-1.0, MEDIUM_WARM, -80000.0, false}, {-1.0, MEDIUM_WARM, -80100.0, true},  {343.15, MEDIUM_WARM, -70000.0, true},
      {-1.0, MEDIUM_WARM, -70000.0, false}, {-1.0, MEDIUM_KALT, -90000.0, false}, {-1.0, MEDIUM_KALT, -98800.0, true},
      {-1.0, MEDIUM_MISCH, -80100.0, true},  // bit 2: the hot limit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ownHeater << " " << c.medium << " " << c.outlet);
    clearReports();
    installation->getFliesswege().RemoveAll();
    installation->getTeilstrecken().RemoveAll();
    auto* heater = new TwWassererwaermer(L"WE");
    heater->setEigeneWarmwassertemperatur(c.ownHeater);
    std::unique_ptr<vxNetBauteil> heaterOwner(heater);
    vxNetTeilstrecke* supply = section({heater}, MEDIUM_WARM);
    vxNetTeilstrecke* hot = section({net.part(BT_ROHR)}, MEDIUM_WARM);
    path({supply, hot}, net.part(BT_VERBRAUCHER))->setMedium(MEDIUM_WARM);
    vxNetTeilstrecke* checked = section({net.part(BT_ROHR)}, c.medium);
    checked->setStartPressure(c.outlet);
    vxNetTeilstrecke* deeper = section({net.part(BT_ROHR)}, c.medium);
    deeper->setStartPressure(c.outlet + 10.0);  // also below when `checked` is, but not the lowest
    supply->setStartPressure(100000.0);
    hot->setStartPressure(100000.0);
    CheckDampfdruck(installation);
    const vxReportUtilReport* r = report(L"Unterschreitung des Dampfdrucks");
    ASSERT_EQ(r != nullptr, c.below);
    ASSERT_EQ(reports().GetSize(), c.below ? 1 : 0);
    if (!r) continue;
    EXPECT_EQ(r->section, checked);
    EXPECT_EQ(r->level, 3);
    const CString text = L"Der Dampfdruck wurde unterschritten.\n Abhilfe: Einbau von DEA prüfen.";
    EXPECT_EQ(message(r, text), shown(text));
    installation->getTeilstrecken().RemoveAll();
  }
}

TEST_F(SizingChecksTest, NpshAndMissingOutletPressures) {
  TwPumpe first(L"P1"), second(L"P2"), third(L"P3");
  first.npsh = 0.0;  // exactly 0 is already an error
  second.npsh = 0.5;
  third.npsh = -1.0;
  first.outletPressure = 0.0;  // no pump data either: warning
  second.outletPressure = 300000.0;
  third.outletPressure = 0.0;
  TwDruckminderer unset(L"D1"), set(L"D2");
  set.outletMode = 1;
  set.outletPressure = 400000.0;
  installation->getPumpen().Add(&first);
  installation->getPumpen().Add(&second);
  installation->getPumpen().Add(&third);
  installation->getDruckminderer().Add(&unset);
  installation->getDruckminderer().Add(&set);

  CheckNpsh(installation);
  ASSERT_EQ(reports().GetSize(), 2);
  EXPECT_EQ(reports()[0]->component, &third);  // last to first
  EXPECT_EQ(reports()[1]->component, &first);
  EXPECT_EQ(reports()[0]->kind, 0);
  EXPECT_EQ(U(Bare(reports()[0]->title)), U(L"Berechnungsangaben Druckerhöhungsanlagen"));
  const CString npsh = L"Der NPSH-Wert am Saugstutzen ist kleiner Null.";
  EXPECT_EQ(message(reports()[0], npsh), shown(npsh));

  clearReports();
  CheckAusgangsdruckAngaben(installation);
  ASSERT_EQ(reports().GetSize(), 3);
  EXPECT_EQ(reports()[0]->component, &third);
  EXPECT_EQ(reports()[1]->component, &first);
  EXPECT_EQ(U(Bare(reports()[0]->title)), U(L"Fehlende Druckangabe Druckerhöhungsanlage"));
  EXPECT_EQ(reports()[2]->component, &unset);
  EXPECT_EQ(U(Bare(reports()[2]->title)), U(L"Fehlende Druckangabe Druckminderer"));
  const CString missing = L"Es ist kein Ausgangsdruck vorgegeben.";
  EXPECT_EQ(message(reports()[2], missing), shown(missing));
  EXPECT_EQ(reports()[2]->level, 3);
  installation->getPumpen().RemoveAll();
  installation->getDruckminderer().RemoveAll();
}

// Water content of the branch to a tapping point, measured from the end upstream.
TEST_F(SizingChecksTest, WaterContentOfBranchLines) {
  const struct {
    const char* what;
    int standard;
    uint32_t medium;
    int32_t endType;
    double litres;
    bool upstreamStop;    // the section above is circulated (hot) or feeds two units (cold)
    const wchar_t* text;  // null: none
  } cases[] = {
      {"hot 2.95", kStdDin1988_300, MEDIUM_WARM, BT_VERBRAUCHER, 2.95, true, nullptr},
      {"hot 3.04 rounds to 3.0", kStdDin1988_300, MEDIUM_WARM, BT_VERBRAUCHER, 3.04, true, nullptr},
      {"hot 3.06 rounds to 3.1", kStdDin1988_3, MEDIUM_WARM, BT_VERBRAUCHER, 3.06, true,
       L"Warmwasserleitungen mit Wasserinhalt von 3.1 l gefunden.\n Maximal zulässig: 3.0 l Wasserinhalt."},
      {"hot riser outlet", kStdDin1988_300, MEDIUM_WARM, BT_STRANGAUSGANG, 3.06, true,
       L"Warmwasserleitungen mit Wasserinhalt von 3.1 l gefunden.\n Maximal zulässig: 3.0 l Wasserinhalt."},
      {"hot without circulation counts on", kStdDin1988_300, MEDIUM_WARM, BT_VERBRAUCHER, 2.0, false,
       L"Warmwasserleitungen mit Wasserinhalt von 4.0 l gefunden.\n Maximal zulässig: 3.0 l Wasserinhalt."},
      {"mixed", kStdDin1988_300, MEDIUM_MISCH, BT_VERBRAUCHER, 3.5, true,
       L"Mischwasserleitungen (bis Mischarmatur) mit Wasserinhalt von 3.5 l gefunden.\n Maximal zulässig: 3.0 l "
       L"Wasserinhalt."},
      {"cold", kStdDin1988_300, MEDIUM_KALT, BT_VERBRAUCHER, 3.06, true,
       L"Kaltwasser-Einzelanschlussleitung mit Wasservolumen von 3.1 l gefunden.\n Maximal zulässig: 3.0 l "
       L"Wasservolumen."},
      {"cold under DIN 1988-3", kStdDin1988_3, MEDIUM_KALT, BT_VERBRAUCHER, 5.0, true, nullptr},
      {"cold riser outlet", kStdDin1988_300, MEDIUM_KALT, BT_STRANGAUSGANG, 5.0, true, nullptr},
      {"Vewin", kStdVewin, MEDIUM_WARM, BT_VERBRAUCHER, 5.0, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearReports();
    installation->getFliesswege().RemoveAll();
    settings().calculationStandard = c.standard;
    // Upstream: hot sections carry circulation results; the cold one feeds two units.
    vxNetTeilstrecke* upstream = pipeSection(2.0, c.medium);
    if (c.upstreamStop) {
      upstream->setZirkErgebnis(new CZirkErgebnis);
      upstream->getPartialFlows().addColdFlux(1, 0.0001, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.0);
      upstream->getPartialFlows().addColdFlux(1, 0.0001, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.0);
      ASSERT_EQ(upstream->sumUnitCount(0), 2);
    }
    vxNetTeilstrecke* branch = pipeSection(c.litres, c.medium);
    vxNetBauteil* end = net.part(c.endType);
    vxNetTeilstrecke* last = section({end}, c.medium);  // the consumer alone: not measured
    vxNetFliessweg* p = path({upstream, branch, last}, end);
    CheckWasserinhalt(installation);
    ASSERT_EQ(reports().GetSize(), c.text ? 1 : 0);
    if (!c.text) continue;
    const vxReportUtilReport* r = reports()[0];
    EXPECT_EQ(message(r, c.text), shown(c.text));
    EXPECT_EQ(r->flowPath, p);
    EXPECT_EQ(r->level, c.medium == MEDIUM_KALT ? 8 : 7);
  }
}

// A hot branch behind a ring: the whole ring (three sections of 0.5 l, one not on the flow path)
// counts once, 1.5 l + 1.6 l = 3.1 l.
TEST_F(SizingChecksTest, WaterContentCountsTheRingOnce) {
  const auto pipe = [&](double litres, uint32_t medium) { return pipeSection(litres, medium); };
  vxNetTeilstrecke* feed = pipe(1.0, MEDIUM_WARM);
  feed->setZirkErgebnis(new CZirkErgebnis);
  vxNetTeilstrecke* r1 = pipe(0.5, MEDIUM_WARM | MEDIUM_RING);
  vxNetTeilstrecke* r2 = pipe(0.5, MEDIUM_WARM | MEDIUM_RING);
  vxNetTeilstrecke* r3 = pipe(0.5, MEDIUM_WARM | MEDIUM_RING);
  vxNetTeilstrecke* branch = pipe(1.6, MEDIUM_WARM);
  vxNetFliessweg* ring = net.path({r1, r2, r3});
  installation->getPartnerFliesswege().Add(ring);
  EXPECT_NEAR(GetRingWasservolumen(installation, r2), 0.0015, 1e-9);
  EXPECT_EQ(GetRingWasservolumen(installation, branch), 0.0);

  vxNetBauteil* end = net.part(BT_VERBRAUCHER);
  path({feed, r1, r2, branch, section({end}, MEDIUM_WARM)}, end);
  CheckWasserinhalt(installation);
  const vxReportUtilReport* r = report(L"Nichteinhaltung der 3-Liter-Regelung");
  const CString text = L"Warmwasserleitungen mit Wasserinhalt von 3.1 l gefunden.";
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(message(r, text), shown(text));
}

// A hot flow path from the heater's supply (2.0 l) up a riser (1.5 l) into a storey branch of 1.2 l
// and 1.9 l: the sections that a captured circulation installation keeps warm (its supply sections
// and its circulation sections, without circulation results) end the measured part.
TEST_F(SizingChecksTest, WaterContentBelowACirculatedSupplyLine) {
  enum Listed { kNone, kSupply, kCirculation };
  const struct {
    const char* what;
    Listed riser, branch;  // where the circulation installation lists the riser and the first branch
    const wchar_t* text;   // null: none
  } cases[] = {
      // 2.0 + 1.5 + 1.2 + 1.9 = 6.6 l
      {"no circulation", kNone, kNone,
       L"Warmwasserleitungen mit Wasserinhalt von 6.6 l gefunden.\n Maximal zulässig: 3.0 l Wasserinhalt."},
      // below the riser: 1.2 + 1.9 = 3.1 l
      {"riser supplied", kSupply, kNone,
       L"Warmwasserleitungen mit Wasserinhalt von 3.1 l gefunden.\n Maximal zulässig: 3.0 l Wasserinhalt."},
      {"riser in the circulation", kCirculation, kNone,
       L"Warmwasserleitungen mit Wasserinhalt von 3.1 l gefunden.\n Maximal zulässig: 3.0 l Wasserinhalt."},
      // 1.9 l only
      {"branch supplied too", kSupply, kSupply, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearReports();
    installation->getFliesswege().RemoveAll();
    installation->getZirkAnlagen().RemoveAll();
    settings().calculationStandard = kStdDin1988_300;
    vxNetTeilstrecke* supply = pipeSection(2.0, MEDIUM_WARM);
    vxNetTeilstrecke* riser = pipeSection(1.5, MEDIUM_WARM);
    vxNetTeilstrecke* branch = pipeSection(1.2, MEDIUM_WARM);
    vxNetTeilstrecke* basin = pipeSection(1.9, MEDIUM_WARM);
    vxNetBauteil* end = net.part(BT_VERBRAUCHER);
    vxNetFliessweg* p = path({supply, riser, branch, basin, section({end}, MEDIUM_WARM)}, end);

    auto* circulation = new vxZirkAnlage;  // the container owns it
    container->getZirkAnlagen().Add(circulation);
    installation->getZirkAnlagen().Add(circulation);
    for (auto [section, listed] : {std::pair{riser, c.riser}, std::pair{branch, c.branch}}) {
      if (listed == kSupply) circulation->getEntnahmeTeilstrecken().Add(section);
      if (listed == kCirculation) circulation->getZirkTeilstrecken().Add(section);
    }
    CheckWasserinhalt(installation);
    ASSERT_EQ(reports().GetSize(), c.text ? 1 : 0);
    if (!c.text) continue;
    EXPECT_EQ(message(reports()[0], c.text), shown(c.text));
    EXPECT_EQ(reports()[0]->flowPath, p);
  }
}

// Demand 0.25 l/s of 60 °C water (a hot tap of 0.25 l/s at the heater's temperature) against the
// heater's design flow of 12 l/min = 0.20 l/s.
TEST_F(SizingChecksTest, HeaterSizeAgainstTheDemand) {
  auto heater = std::make_unique<TwWassererwaermer>(L"WE");
  heater->setName(L"Speicher 1");
  auto tap = std::make_unique<TwVerbraucher>(L"V");
  tap->anschluesseWarm = 1;
  for (float& q : tap->komfortDurchfluss) q = 0.00025f;
  tap->zapftemperatur = 60.0f;
  installation->getBauteile().Add(heater.get());
  installation->getBauteile().Add(tap.get());

  const CString body =
      L"Der ermittelte Bedarfsvolumenstrom von 0.25 l/s überschreitet den für \"Speicher 1\" ausgelegten "
      L"Volumenstrom von 0.20 l/s um 0.05 l/s.\nBitte überprüfen Sie gegebenenfalls ob ein größerer Erzeuger "
      L"gewählt werden muss.";
  const struct {
    float designFlow;  // l/min; 0: no demand data
    int comfort;
    CString text;  // empty: none
  } cases[] = {
      {12.0f, 1, body},
      {16.0f, 1, CString()},  // 0.27 l/s: not exceeded
      {0.0f, 1, CString()},
      {12.0f, 2,
       body + L"\nHinweis 1: Verringern Sie, wenn möglich, die Komfortstufe um in den Auslegungsbereich zu kommen. "
              L"Die aktuell eingestellte Komfortstufe ist Komfortstufe 2."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.designFlow << " " << c.comfort);
    clearReports();
    settings().comfortLevel = c.comfort;
    CTWEDaten data;
    if (c.designFlow > 0.0f) {
      data.setBedarfskennzahl(1.0f);
      data.bedarfsvolumenstrom = c.designFlow;
    }
    heater->bedarfsDaten = data.toText();
    CheckWassererwaermerGroesse(installation);
    ASSERT_EQ(reports().GetSize(), c.text.IsEmpty() ? 0 : 1);
    if (c.text.IsEmpty()) continue;
    EXPECT_EQ(U(Bare(reports()[0]->title)), U(L"Ungeeignete Größe/Wahl des Trinkwarmwassererwärmers"));
    EXPECT_EQ(message(reports()[0], c.text), shown(c.text));
    EXPECT_EQ(reports()[0]->kind, 0);
    EXPECT_EQ(reports()[0]->component, heater.get());
  }

  // Re-checked for lowered operation, stage 1 of 50 °C + 5 K: the tap's 60 °C water counts 60 / 55
  // times, 0.25 · 60 / 55 = 0.2727 l/s against 0.20 l/s.
  clearReports();
  settings().comfortLevel = 1;
  CTWEDaten data;
  data.setBedarfskennzahl(1.0f);
  data.bedarfsvolumenstrom = 12.0f;
  heater->bedarfsDaten = data.toText();
  TwWassererwaermer::UFCData& ufc = heater->getUFCData();
  ufc.enabled = true;
  ufc.stufe1.on = true;
  ufc.activeStage = 1;
  {
    CCalculationCaseScope lowered(3);
    CheckWassererwaermerGroesse(installation);
  }
  ASSERT_EQ(reports().GetSize(), 1);
  const CString lowered =
      L"Simulation abgesenkter Betrieb Stufe 1 (PWH: 55.0 °C, \u0394T: 5.0 K):\n\nDer ermittelte "
      L"Bedarfsvolumenstrom von 0.27 l/s überschreitet den für \"Speicher 1\" ausgelegten Volumenstrom von 0.20 "
      L"l/s um 0.07 l/s.";
  EXPECT_EQ(message(reports()[0], lowered), shown(lowered));
  installation->getBauteile().RemoveAll();
}

// A cold flow path behind a pressure reducer (stage 1) ends at a mixing tap whose hot connection
// lies on a hot flow path.
TEST_F(SizingChecksTest, TappingPointInTwoPressureZones) {
  const struct {
    const char* what;
    int32_t hotStage;
    bool sameReducer;
    bool warning;
  } cases[] = {
      {"same zone behind the same reducer", 1, true, false},
      {"stage 1 behind another reducer", 1, false, true},
      {"stage 0 of another medium", 0, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearReports();
    installation->getFliesswege().RemoveAll();
    TestPart* start = net.part(BT_HAUSANSCHLUSS);
    TestPart* reducer = net.part(BT_DRUCKMINDERER);
    TestPart* otherReducer = net.part(BT_DRUCKMINDERER);
    TestPart* tap = net.part(BT_VERBRAUCHER);
    TestPart* coldPipe = net.part(BT_ROHR);
    TestPart* hotPipe = net.part(BT_ROHR);
    for (TestPart* pipe : {coldPipe, hotPipe}) {
      tap->addAnschluss(new vxNetAnschluss);
      tap->setConnectedBauteil(tap->getAnschlussCount() - 1, pipe);
    }
    vxNetTeilstrecke* feed = section({start, reducer}, MEDIUM_KALT);
    feed->setDruckzone(0);
    vxNetTeilstrecke* cold = section({coldPipe, tap}, MEDIUM_KALT);
    cold->setDruckzone(1);
    vxNetTeilstrecke* hot = section({hotPipe}, MEDIUM_WARM);
    hot->setDruckzone(c.hotStage);
    vxNetFliessweg* coldPath = path({feed, cold}, tap);
    coldPath->setMedium(MEDIUM_KALT);
    coldPath->setTeilbilanzCount(1);
    for (vxNetBauteil* b :
         {static_cast<vxNetBauteil*>(start), static_cast<vxNetBauteil*>(reducer), static_cast<vxNetBauteil*>(tap)})
      coldPath->getBauteilListe().Add(b);
    vxNetFliessweg* hotPath = path({feed, hot}, net.part(BT_VERBRAUCHER));
    hotPath->setMedium(MEDIUM_WARM);
    hotPath->setTeilbilanzCount(1);
    hotPath->getBauteilListe().Add(start);
    hotPath->getBauteilListe().Add(c.sameReducer ? reducer : otherReducer);
    hotPath->getBauteilListe().Add(hotPath->getEndBauteil());

    CheckEntnahmearmaturDruckzonen(installation);
    ASSERT_EQ(reports().GetSize(), c.warning ? 1 : 0);
    if (!c.warning) continue;
    const CString text =
        L"Die Entnahmearmatur befindet sich in unterschiedlichen Druckzonen.\nDie Einbindung in unterschiedliche "
        L"Druckzonen kann zu starken Temperaturschwankungen an der Entnahmearmatur führen.";
    EXPECT_EQ(U(Bare(reports()[0]->title)), U(L"Fehlerhafte Verwendung von Entnahmearmaturen"));
    EXPECT_EQ(message(reports()[0], text), shown(text));
    EXPECT_EQ(reports()[0]->component, tap);
    EXPECT_EQ(reports()[0]->level, 10);

    // With one pressure stage only nothing is checked.
    clearReports();
    coldPath->setTeilbilanzCount(0);
    hotPath->setTeilbilanzCount(0);
    CheckEntnahmearmaturDruckzonen(installation);
    EXPECT_EQ(reports().GetSize(), 0);
  }
}

// Pipes of the tables "Kupfer" and "Edelstahl"; a pipe without a material handle is not compared.
TEST_F(SizingChecksTest, PipeMaterialsOfASection) {
  TestPipeTables tables;
  auto* steel = new DimTabClass;
  steel->m_sName = L"Edelstahl";
  steel->m_nUsage = tables.table().m_nUsage;
  GetPipeTableBuffer()->Add(steel);
  const int32_t steelIndex = AddRohrsystemName(L"Edelstahl");
  CRodeVuzeSystem system(L"DIN1988");

  std::vector<std::unique_ptr<TwRohr>> pipes;
  const auto pipe = [&](bool stainless, bool handle) {
    pipes.push_back(std::make_unique<TwRohr>(L"R"));
    TwRohr* p = pipes.back().get();
    if (stainless) p->setRohrsystemIndex(steelIndex);
    p->applyLeitungsMaterial();
    p->setRohrSystem(handle ? &system : nullptr);
    return p;
  };
  ASSERT_EQ(pipe(true, true)->getRohrsystemName(), L"Edelstahl");
  ASSERT_EQ(pipe(false, true)->getRohrsystemName(), L"Kupfer");

  vxNetTeilstrecke* same = section({pipe(false, true), pipe(false, true)});
  vxNetTeilstrecke* mixed = section({pipe(false, true), pipe(true, true), pipe(true, true)});
  vxNetTeilstrecke* unmarked = section({pipe(false, true), pipe(true, false)});
  (void)same;
  (void)unmarked;
  clearReports();
  CheckRohrmaterialien(installation);
  ASSERT_EQ(reports().GetSize(), 2);  // one per differing pipe
  for (INT_PTR i = 0; i < 2; ++i) {
    EXPECT_EQ(reports()[i]->section, mixed);
    EXPECT_EQ(U(Bare(reports()[i]->title)), U(L"Ungleiche Rohrmaterialien"));
    EXPECT_EQ(reports()[i]->level, 20);
  }
  const CString text = L"Diese Teilstrecke enthält ungleiche Rohrmaterialien!";
  EXPECT_EQ(message(reports()[0], text), shown(text));

  // The calculation counts them while it resets the sections and reports them after that.
  clearReports();
  CalculateAnlage(installation, true);
  int unequal = 0;
  for (INT_PTR i = 0; i < reports().GetSize(); ++i)
    if (Bare(reports()[i]->title) == L"Ungleiche Rohrmaterialien") {
      EXPECT_EQ(reports()[i]->section, mixed);
      ++unequal;
    }
  EXPECT_EQ(unequal, 2);
}

// Hydrants at the ends of flow paths, with or without ordinary consumers.
class HydrantChecksTest : public SizingChecksTest {
 protected:
  struct Hydrant {
    double flow;      // l/s
    double pressure;  // Pa
    int16_t dn;
    uint16_t medium = MEDIUM_KALT;
    unsigned char mode = TwHydrant::kMitMindestdruckUndFlow;
    unsigned char flatRate = 0;
  };
  TwHydrant* hydrant(const Hydrant& h) {
    m_hydrants.push_back(std::make_unique<TwHydrant>(L"H"));
    TwHydrant* t = m_hydrants.back().get();
    t->setMedium(h.medium);
    t->loeschwasserdurchfluss = static_cast<float>(h.flow / 1000.0);
    t->mindestfliessdruck = static_cast<float>(h.pressure);
    t->mindestnennweite = h.dn;
    t->beruecksichtigung = h.mode;
    t->pauschal = h.flatRate;
    path({section({t})}, t);
    return t;
  }
  void consumer(int32_t type = BT_VERBRAUCHER) {
    vxNetBauteil* end = net.part(type);
    path({section({end})}, end);
  }
  // The titles of the reports, in order.
  std::vector<std::string> titles() {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < reports().GetSize(); ++i) out.push_back(U(Bare(reports()[i]->title)));
    return out;
  }

  std::vector<std::unique_ptr<TwHydrant>> m_hydrants;
};

constexpr const wchar_t* kFlowTitle = L"Unzulässige Zuweisung Hydranten als Selbsthilfeeinrichtung";
constexpr const wchar_t* kDnTitle = L"Unzulässige Anschlussdimension Hydranten als Selbsthilfeeinrichtung";
constexpr const wchar_t* kPressureTitle = L"Unterschreitung Mindestfließdruck Hydranten als Selbsthilfeeinrichtung";
constexpr const wchar_t* kNoteTitle = L"Hinweis Löschwasserleitungen";

// Two wall hydrants under DIN 1988-300: the sum of their flows rounded to 0.1 l/s against 0.8 l/s.
TEST_F(HydrantChecksTest, DinSumOfFlowsDnAndPressure) {
  settings().calculationStandard = kStdDin1988_300;
  const struct {
    double flow, pressure;
    int16_t dn;
    std::vector<CString> titles;
  } cases[] = {
      {0.40, 250000.0, 25, {}},            // 0.8
      {0.41, 250000.0, 25, {}},            // 0.82 → 0.8
      {0.46, 250000.0, 25, {kFlowTitle}},  // 0.92 → 0.9
      {0.30, 250000.0, 32, {kDnTitle}},
      {0.30, 199950.0, 20, {}},  // 1999.5 hPa → 2000
      {0.30, 199949.0, 20, {kPressureTitle}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flow << " " << c.pressure << " " << c.dn);
    clearReports();
    installation->getFliesswege().RemoveAll();
    consumer();
    hydrant({c.flow, 300000.0, 20});
    TwHydrant* second = hydrant({c.flow, c.pressure, c.dn});
    checkHydranten(installation);
    EXPECT_EQ(titles(), U(c.titles));
    if (const vxReportUtilReport* r = report(kPressureTitle)) {
      EXPECT_EQ(r->component, second);  // the one with the smallest minimum pressure
      const CString text =
          L"Im Trinkwassersystem wurden Hydranten mit einem Mindestfließdruck < 2 bar gefunden.\n Das ist nach DIN "
          L"1988-6 (2002) für Wandhydranten als Selbsthilfeeinrichtung nicht zugelassen.";
      EXPECT_EQ(message(r, text), shown(text));
    }
    if (const vxReportUtilReport* r = report(kFlowTitle)) {
      EXPECT_EQ(r->level, 1);
      EXPECT_EQ(r->kind, 1);
      const CString text =
          L"Im Trinkwassersystem wurden Hydranten mit mehr als 2 * 24 l/min vorgesehen\n Nach DIN 1988-6 (2002) "
          L"sind nur noch 2 Wandhydranten als Selbsthilfeeinrichtung (max. 24 l/min, aus Hygienegründen) "
          L"zugelassen.";
      EXPECT_EQ(message(r, text), shown(text));
    }
  }
}

TEST_F(HydrantChecksTest, HotFlatRateAndModes) {
  settings().calculationStandard = kStdDin1988_300;
  consumer();
  hydrant({0.40, 300000.0, 20});
  hydrant({0.40, 300000.0, 20});
  // In a hot flow path: an error, and left out of the sum (0.8 + 0.46 would be 1.3).
  TwHydrant* hot = hydrant({0.46, 100000.0, 50, MEDIUM_WARM});
  checkHydranten(installation);
  ASSERT_EQ(titles(), U(std::vector<CString>{L"Unzulässige Bauteilanordnung Hydrant"}));
  EXPECT_EQ(reports()[0]->component, hot);
  EXPECT_EQ(reports()[0]->kind, 0);
  EXPECT_EQ(reports()[0]->level, 7);
  const CString hotText = L"Hydranten im Warmwasserfließweg gefunden!";
  EXPECT_EQ(message(reports()[0], hotText), shown(hotText));

  clearReports();
  installation->getFliesswege().RemoveAll();
  consumer();
  TwHydrant* flat = hydrant({0.2, 300000.0, 20, MEDIUM_KALT, TwHydrant::kMitMindestdruckUndFlow, 1});
  TwHydrant* pressureOnly = hydrant({0.2, 100000.0, 20, MEDIUM_KALT, TwHydrant::kMitMindestdruck});
  TwHydrant* ignored = hydrant({0.2, 100000.0, 20, MEDIUM_KALT, TwHydrant::kNichtBeruecksichtigt});
  checkHydranten(installation);
  // The two hydrants outside mode 1 give no pressure warning: only mode 1 is tested for pressure.
  ASSERT_EQ(titles(), U(std::vector<CString>{L"Nichtunterstüzung des Berechnungsverfahrens",
                                             L"Falscher Berechungsmodus Hydrant"}));
  EXPECT_EQ(reports()[0]->component, flat);
  EXPECT_EQ(reports()[1]->component, ignored);  // the last one met
  (void)pressureOnly;
  const CString modeText =
      L"Im Trinkwassersystem wurden Hydranten mit dem Berechnungsmodus \"nicht berücksichtigt\" bzw. \"nur "
      L"Mindestfließdruck berücksichtigt\" gefunden.\n Es sollte die Einstellung \"Mindestfließdruck und "
      L"Volumenstrom berücksichtigen\" zur korrekten Bewertung verwendet werden.";
  EXPECT_EQ(message(reports()[1], modeText), shown(modeText));
}

TEST_F(HydrantChecksTest, ByStandard) {
  const struct {
    const char* what;
    int standard;
    bool consumers;
    double flow, pressure;
    int16_t dn;
    std::vector<CString> titles;
  } cases[] = {
      {"only hydrants and a riser outlet", kStdDin1988_300, false, 0.46, 100000.0, 50, {}},
      {"NF DTU", kStdNfDtu, true, 0.9, 100000.0, 50, {}},
      {"Vewin within", kStdVewin, true, 0.75, 150000.0, 50, {}},
      {"Vewin sum 1.6, 1499 hPa", kStdVewin, true, 0.80, 149900.0, 50, {kFlowTitle, kPressureTitle}},
      {"SVGW within", kStdSvgwW3, true, 0.27, 300000.0, 32, {kNoteTitle}},
      {"SVGW DN 25, 0.26 l/s, 2999 hPa",
       kStdSvgwW3,
       true,
       0.26,
       299900.0,
       25,
       {kPressureTitle, kDnTitle, L"Unterschreitung Mindestvolumenstrom Hydranten als Selsthilfeeinrichtung",
        kNoteTitle}},
      {"SVGW only hydrants", kStdSvgwW3, false, 0.1, 100000.0, 20, {kNoteTitle}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearReports();
    installation->getFliesswege().RemoveAll();
    settings().calculationStandard = c.standard;
    consumer(c.consumers ? BT_VERBRAUCHER : BT_STRANGAUSGANG);
    hydrant({c.flow, 300000.0, 40});
    hydrant({c.flow, c.pressure, c.dn});
    checkHydranten(installation);
    EXPECT_EQ(titles(), U(c.titles));
  }
  const vxReportUtilReport* note = report(kNoteTitle);
  ASSERT_NE(note, nullptr);
  const CString text =
      L"Die Bemessungsregeln für Löschwasserleitungen sind bisher nicht berücksichtigt.\n Daher werden die "
      L"Löschwasservolumenströme zu 100% angerechnet.";
  EXPECT_EQ(message(note, text), shown(text));
}

TEST_F(SizingChecksTest, SnipTappingPointsOutsideUsageUnits) {
  std::vector<std::unique_ptr<TwVerbraucher>> consumers;
  const auto consumer = [&](int32_t cold, float coldFlow, int32_t unit, int32_t flushing) {
    consumers.push_back(std::make_unique<TwVerbraucher>(L"V"));
    TwVerbraucher* c = consumers.back().get();
    c->anschluesseKalt = cold;
    c->dauerdurchflussKalt = coldFlow;
    c->setNutzungseinheitIndex(unit);
    c->spuelart = flushing;
    path({section({c})}, c);
    return c;
  };
  settings().calculationStandard = kStdSnip;
  TwVerbraucher* noFlow = consumer(1, 0.0f, -1, 0);
  consumer(1, 0.0001f, -1, 0);  // a standard cold flow
  consumer(1, 0.0f, 3, 0);      // in usage unit 3
  consumer(1, 0.0f, -1, 2);     // a flushing station
  consumer(0, 0.0f, -1, 0);     // no connection
  TwStrangausgang counted(L"A"), empty(L"B");
  counted.anzahlWarm = 1;
  path({section({&counted})}, &counted);
  path({section({&empty})}, &empty);

  CheckNutzungseinheitZuweisung(installation);
  ASSERT_EQ(reports().GetSize(), 2);
  EXPECT_EQ(reports()[0]->component, noFlow);
  EXPECT_EQ(reports()[1]->component, &counted);
  EXPECT_EQ(U(Bare(reports()[0]->title)), U(L"Zuweisung einer Nutzungseinheit"));
  EXPECT_EQ(reports()[0]->level, 10);
  const CString text = L"Diese Entnahmearmatur befindet sich in keiner Nutzungseinheit.";
  EXPECT_EQ(message(reports()[0], text), shown(text));

  clearReports();
  settings().calculationStandard = kStdDin1988_300;
  CheckNutzungseinheitZuweisung(installation);
  EXPECT_EQ(reports().GetSize(), 0);
}

// Without a pipe system the components report their missing material; with one, the pipe hands it
// to the fitting.
TEST_F(SizingChecksTest, SectionMaterials) {
  KeyedPipe pipe;
  TestPart fitting(BT_FORMSTUECK);
  vxNetTeilstrecke* s = section({&pipe, &fitting});
  s->determineMaterials();
  EXPECT_NE(report(L"Fehlendes Rohrmaterial"), nullptr);
  EXPECT_EQ(fitting.getRohrSystem(), nullptr);

  clearReports();
  CRodeVuzeSystem system(L"DIN1988");
  pipe.setRohrSystem(&system);
  s->determineMaterials();
  EXPECT_EQ(fitting.getRohrSystem(), &system);
  EXPECT_EQ(reports().GetSize(), 0);
}

}  // namespace
