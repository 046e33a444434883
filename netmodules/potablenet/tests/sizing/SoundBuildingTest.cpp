// The sound synthetic building of the fixtures (fixturegen --sound-building 2 2 2 2: two rows of
// two risers on the basement's distribution lines, two storeys of two wash basins each, the cold
// water meters of the valve catalogue preselected) captured and sized under DIN 1988-300: one
// installation, no report on pressure, meter or connections, every flow path with pressure left,
// the meter taken from the catalogue for its flow; ezdxf, an independent reader, finds the parts
// the drawing was made of.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "ShellOutput.h"
#include "SizedDrawingFixture.h"
#include "demand/Ausstosszeit.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/TwZaehler.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "sizing/SizingChecks.h"
#include "vdiparts/ArmaturContainer.h"

namespace {

class SoundBuildingTest : public SizedDrawingFixture {
 protected:
  std::string fixtureDrawing() const override { return "sound_building.dxf"; }

  void SetUp() override {
    SizedDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    recalculate();
  }
};

// Only reports of the circulation, which the building draws without pump and backflow preventer:
// nothing on pressure, the meter, unconnected parts or ejection times; every flow path ends with
// pressure left, every hot basin path has a finite ejection time.
TEST_F(SoundBuildingTest, SizedWithoutPressureReports) {
  ASSERT_EQ(net->getAnlagen().GetSize(), 1);
  ASSERT_EQ(net->getZirkAnlagen().GetSize(), 1);
  const vxReportUtil& reports = net->getReports();
  // The material determination's own reports (level 23: the basins hang on their pipes without
  // wall plates) say nothing of the sizing; every other report is the circulation's.
  int circulation = 0;
  for (INT_PTR i = 0; i < reports.GetSize(); ++i) {
    if (reports.GetAt(i)->level == 23) continue;
    ++circulation;
    EXPECT_EQ(reports.GetAt(i)->installation, net->getZirkAnlagen()[0])
        << reports.GetAt(i)->title.str().GetString() << ": " << reports.GetAt(i)->text.str().GetString();
  }
  EXPECT_GT(circulation, 0);

  // 16 basins, each with a cold and a hot flow path.
  int consumerPaths = 0;
  const vxNetFliesswegArray& paths = net->getAnlagen()[0]->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    const vxNetBauteil* end = path->getEndBauteil();
    if (!end || end->getTypeCode() != BT_VERBRAUCHER) continue;
    ++consumerPaths;
    EXPECT_GE(path->getDruckbilanz().getRestdruck(), 0.0) << "flow path " << i;
    if (path->getMedium() != MEDIUM_WARM) continue;
    const AusstosszeitBerechnung* ejection = GetAusstosszeitErgebnis(path);
    ASSERT_NE(ejection, nullptr) << "flow path " << i;
    EXPECT_TRUE(std::isfinite(ejection->getAusstosszeit()) && ejection->getAusstosszeit() < 1e10) << "flow path " << i;
  }
  EXPECT_EQ(consumerPaths, 32);
}

// A second calculation of the sized building gives the same reports and the same circulation:
// the design starts again from its records, its DNs and mass flows come out as before.
TEST_F(SoundBuildingTest, RepeatedCalculationRepeatsTheCirculation) {
  ASSERT_EQ(net->getZirkAnlagen().GetSize(), 1);
  const auto snapshot = [this] {
    std::vector<std::wstring> out;
    const vxReportUtil& reports = net->getReports();
    for (INT_PTR i = 0; i < reports.GetSize(); ++i)
      out.push_back(static_cast<const wchar_t*>(reports.GetAt(i)->title + L"|" + reports.GetAt(i)->text));
    const vxNetTeilstreckeArray& sections = net->getZirkAnlagen()[0]->getZirkTeilstrecken();
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
      const CZirkErgebnis* r = sections[i]->getZirkErgebnis();
      wchar_t line[96];
      std::swprintf(line, 96, L"%d %.9g %.9g", static_cast<int>(sections[i]->getDimension().DN),
                    r ? r->normal.massFlow : -1.0, r ? r->normal.outletTemperature : -1.0);
      out.push_back(line);
    }
    return out;
  };
  const std::vector<std::wstring> first = snapshot();
  ASSERT_FALSE(first.empty());
  recalculate();
  EXPECT_EQ(snapshot(), first);
}

// With MAXOHNEZIRK at 0 l every hot basin path reports the water of its storey branch alone: the
// hot riser above is a supply section of the circulation. From the generator's plan the branch runs
// 1.1 m from the riser tee to the first basin's tee, then 0.2 m down to the first basin or 0.55 +
// 0.25 = 0.8 m to the second; copper 12 x 1, 15 x 1, 18 x 1 or 22 x 1 (DN 10 to 20, di 10, 13, 16 or
// 20 mm) as sized, V = Σ L · π/4 · di². Counting the riser (3.1 m per storey) would add at least 0.24 l.
TEST_F(SoundBuildingTest, HotBasinBranchesCountBelowTheCirculatedRiser) {
  vxNetAnlage* installation = net->getAnlagen()[0];
  settings().maxHotVolumeWithoutCirculation = 0.0;
  net->getReports().removeReports(nullptr);
  CheckWasserinhalt(installation);

  const std::map<int32_t, double> inner = {{10, 0.010}, {12, 0.013}, {15, 0.016}, {20, 0.020}};  // DN -> di (m)
  const auto litres = [&](const vxNetTeilstrecke* section, double length) {
    const auto di = inner.find(section->getDimension().DN);
    EXPECT_NE(di, inner.end()) << "DN " << section->getDimension().DN;
    EXPECT_NEAR(section->getLength(), length, 1e-6);
    return di == inner.end() ? 0.0 : length * std::numbers::pi / 4.0 * di->second * di->second * 1000.0;
  };
  const vxReportUtil& reports = net->getReports();
  int hotPaths = 0;
  for (INT_PTR i = 0; i < reports.GetSize(); ++i) {
    const vxReportUtilReport* r = reports.GetAt(i);
    if (r->title.Find(L"3-Liter-Regelung") < 0) continue;
    ++hotPaths;
    ASSERT_NE(r->flowPath, nullptr);
    const vxNetFliessweg* path = r->flowPath;
    const INT_PTR n = path->getTeilstreckenCount();
    ASSERT_GE(n, 3);
    const vxNetTeilstrecke* line = path->getTeilstreckeAt(n - 2);  // down to the basin
    const double lineLength = line->getLength() < 0.5 ? 0.2 : 0.8;
    const double v = litres(path->getTeilstreckeAt(n - 3), 1.1) + litres(line, lineLength);
    char expected[96];
    std::snprintf(expected, sizeof expected, "Warmwasserleitungen mit Wasserinhalt von %.1f l gefunden.",
                  std::floor(v * 10.0 + 0.5) / 10.0);
    EXPECT_NE(r->text.ToUtf8().find(expected), std::string::npos) << r->text.ToUtf8();
  }
  EXPECT_EQ(hotPaths, 16);
}

// The meter is the smallest preselected catalogue meter whose DN is at least its section's and whose
// Q3 carries the section's flow; its loss is the catalogue's 0.63 bar at Q3 scaled by (Q / Q3)². The
// meter's section carries every basin's flows once, 16 × (0.07 cold + 0.07 hot) = 2.24 l/s (1988.tec),
// peak under DIN 1988-300 1.48 · 2.24^0.19 − 0.94 = 0.78508 l/s = 2.8263 m³/h.
TEST_F(SoundBuildingTest, MeterFromTheCatalogueForTheFlow) {
  TwZaehler* meter = nullptr;
  vxNetBauteilArray& components = net->getAnlagen()[0]->getBauteile();
  for (INT_PTR i = 0; i < components.GetSize() && !meter; ++i) meter = dynamic_cast<TwZaehler*>(components[i]);
  ASSERT_NE(meter, nullptr);
  const vxVDIArmaturen::vxArmaturZaehler* chosen = meter->getKatalogZaehler();
  ASSERT_NE(chosen, nullptr);
  const vxNetTeilstrecke* section = meter->getTeilstrecke();
  ASSERT_NE(section, nullptr);
  const double q = section->getDruckverlust().flow * 3600.0;  // m³/h
  EXPECT_NEAR(q, 2.8263, 1e-4);

  // The cold multi-jet series of data/Support/Armaturen/Wasserzaehler.txt (DN, Q3 in m³/h), then
  // the Woltmann meters.
  const struct {
    int dn;
    double q3;
    double dpn;  // bar at Q3
    const wchar_t* article;
  } series[] = {{15, 2.5, 0.63, L"WZ-K-Q3-2.5"}, {20, 4, 0.63, L"WZ-K-Q3-4"},    {25, 6.3, 0.63, L"WZ-K-Q3-6.3"},
                {32, 10, 0.63, L"WZ-K-Q3-10"},   {40, 16, 0.63, L"WZ-K-Q3-16"},  {50, 25, 0.25, L"WZ-WO-Q3-25"},
                {65, 40, 0.25, L"WZ-WO-Q3-40"},  {80, 63, 0.25, L"WZ-WO-Q3-63"}, {100, 100, 0.25, L"WZ-WO-Q3-100"}};
  const auto* expected = std::begin(series);
  while (expected != std::end(series) && (expected->dn < section->getDimension().DN || expected->q3 < q)) ++expected;
  ASSERT_NE(expected, std::end(series)) << "DN " << section->getDimension().DN << ", " << q << " m³/h";
  EXPECT_EQ(chosen->getArtikelNr(), CString(expected->article));
  EXPECT_EQ(chosen->getDN(), expected->dn);
  const double loss = expected->dpn * 1e5 * (q / expected->q3) * (q / expected->q3);  // Pa
  const CDruckverlust& own = meter->getDruckverlust();
  EXPECT_NEAR(own.apparatusLoss1 + own.apparatusLoss2, loss, 1e-3 * loss + 0.01);
  // The technical data's single meter (630 hPa at Qmax 5 m³/h) would lose more than the catalogue
  // meter at the same flow: a multi-jet meter of the same 0.63 bar at a Q3 of 6.3 m³/h or more, the
  // smallest that the DN 25 or larger meter section takes, loses (5 / 6.3)² = 0.63 times as much or less.
  EXPECT_GT(630e2 * (q / 5.0) * (q / 5.0), 1.5 * loss);
}

// ezdxf reads the drawing cleanly and finds, worked out from the generator's plan: 16 basins; tees:
// the heater's feed tee, one per distribution line for the first row, per row the cold, hot and
// circulation main tees of the first riser (3 × 2), per riser one cold riser tee, two hot riser
// tees and per storey a cold and a hot branch tee before the second basin (7 × 4) = 38; the
// preselected meter catalogues in the settings; the hot and circulation distribution lines at 0.7
// and 1.1 m above the basement's 0.3 m.
TEST(SoundBuildingDrawing, IndependentReaderFindsItsParts) {
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, collections, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "a = d.audit()\n"
      "print('audit', len(a.errors), len(a.fixes))\n"
      "n = collections.Counter(e.dxf.name for e in d.modelspace().query('INSERT'))\n"
      "print(*sorted(n.items()))\n"
      "v = d.rootdict['Vexaro']\n"
      "for k in ('TW_ARM_0', 'TW_ARM_1'):\n"
      "    t = [x.value for x in v[k].tags if x.code == 1][0]\n"
      "    print(k, t.split('KATALOG = ')[1].split(';')[0], 'VENTILTYP = \\\"5571\\\"' in t)\n"
      "z = set()\n"
      "for e in d.modelspace().query('POLYLINE'):\n"
      "    if e.dxf.layer in ('KG__S__ROHRE_TWW', 'KG__S__ROHRE_TWZ'):\n"
      "        z |= {round(p.z) for p in e.points()}\n"
      "print('heights', sorted(z))\n"
      "\" '" +
      std::string(VX_FIXTURES_DIR) + "/sound_building.dxf' 2>&1");
  EXPECT_EQ(facts,
            "audit 0 0\n"
            "('FIT_T90', 38) ('TW_HAUSANSCHLUSS', 1) ('TW_SPEICHER', 1) ('TW_WASCHTISCH', 16) ('TW_WASSERZAEHLER', 1)\n"
            "TW_ARM_0 \"WZ-K\" True\n"
            "TW_ARM_1 \"WZ-WO\" True\n"
            "heights [300, 700, 1100, 1800, 3300]\n");
}

}  // namespace
