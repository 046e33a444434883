// The stack inlet: its partial flows and medium, the rain-water runoff, its records and old
// records; with the discharge points, the loads of a small network worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxNetTecManager.h>

#include "DrainHostFixture.h"
#include "drainnet/AwStrangeingang.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/Hausanschluss.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/PartialFlows.h"
#include "drainnet/TypeCodes.h"
#include "drainnet/Verbraucher.h"
#include "netmodel/AwBauteilFrame.h"
#include "netmodel/vxNetContainer.h"

// DU 4.0 (DUmax 2.0) and 100 m² at C 1.0 under the design rain 300 l/(s·ha):
// Qr = 300 × 1.0 × 100 / 10,000 = 3.0 l/s.
TEST(DrainStrangeingang, PartialFlowsAndMedium) {
  AwConfigScope scope;
  AwStrangeingang inlet(L"");
  inlet.du = 4.0;
  inlet.duMax = 2.0;
  inlet.area = 100.0;
  inlet.c = 1.0;
  inlet.rainKind = 0;
  FluxContainer flux;
  EXPECT_EQ(inlet.addPartialFlux(flux, 1), 2);
  const PartialFlux* du = flux.find(1, 9);
  ASSERT_NE(du, nullptr);
  EXPECT_DOUBLE_EQ(du->flow, 4.0);
  EXPECT_DOUBLE_EQ(du->maxFlow, 2.0);
  const PartialFlux* rain = flux.find(1, 18);
  ASSERT_NE(rain, nullptr);
  EXPECT_NEAR(rain->flow, 3.0, 1e-6);
  inlet.initMedium();
  EXPECT_EQ(inlet.getMedium(), 3);

  // The pumped flow reaches the flows with 65; only DUmax gives no waste-water bit; an area
  // with C 0 gives no rain.
  AwStrangeingang pump(L"");
  pump.qp = 1.2;
  pump.duMax = 2.0;
  pump.area = 50.0;
  pump.c = 0.0;
  pump.rainKind = 0;
  FluxContainer pumped;
  EXPECT_EQ(pump.addPartialFlux(pumped, 1), 1);
  ASSERT_NE(pumped.find(1, 65), nullptr);
  EXPECT_DOUBLE_EQ(pumped.find(1, 65)->flow, 1.2);
  AwStrangeingang onlyMax(L"");
  onlyMax.duMax = 2.0;
  onlyMax.setMedium(4);
  onlyMax.initMedium();
  EXPECT_EQ(onlyMax.getMedium(), 4);
  // A given Qr stays without a rain kind.
  AwStrangeingang given(L"");
  given.qr = 2.5;
  given.area = 100.0;
  EXPECT_DOUBLE_EQ(given.getRegenwasserabfluss(), 2.5);

  // Prepared for the calculation, the values reach the calculation data the section loads read:
  // the rain flow worked out from the area (3.0 l/s), the minimum DN as its size.
  inlet.qc = 0.25;
  inlet.qp = 1.5;
  inlet.minDn = 70;
  inlet.prepareCalculation();
  const CTsDaten& d = inlet.getTsDaten();
  EXPECT_FLOAT_EQ(d.du, 4.0f);
  EXPECT_FLOAT_EQ(d.duMax, 2.0f);
  EXPECT_FLOAT_EQ(d.qc, 0.25f);
  EXPECT_FLOAT_EQ(d.qp, 1.5f);
  EXPECT_NEAR(d.qr, 3.0, 1e-6);
  EXPECT_FLOAT_EQ(d.rainArea, 100.0f);
  EXPECT_EQ(d.minDn, 70);
  EXPECT_EQ(d.dn, 70);
}

TEST(DrainStrangeingang, RainRunoffByKindAndStandard) {
  struct Case {
    int kind, standard;
    double area, c, expected;
  };
  for (const Case& k : std::vector<Case>{{0, 0, 100.0, 1.0, 3.0},
                                         {2, 0, 100.0, 1.0, 2.5},  // 250 l/(s·ha)
                                         {2, 2, 100.0, 1.0, 3.0},  // ÖNORM: at least 300
                                         {0, 0, 200.0, 0.5, 3.0},
                                         {0, 0, 100.0, 0.0, 0.0},
                                         {-1, 0, 100.0, 1.0, 0.0},
                                         {7, 0, 100.0, 1.0, 0.0},
                                         {0, 0, std::nan(""), 1.0, 0.0}}) {
    double q = -1.0;
    CalcRegenwasserabfluss(q, k.kind, k.area, k.c, k.standard, true);
    EXPECT_NEAR(q, k.expected, 1e-6) << k.kind << " " << k.standard << " " << k.area;
  }
}

TEST(DrainStrangeingang, RecordsAndOldRecords) {
  AwStrangeingang inlet(L"");
  inlet.single = true;
  inlet.minDn = 100;
  inlet.qr = 2.0;
  inlet.area = 80.0;
  inlet.c = 0.8;
  inlet.rainKind = 2;
  inlet.flatRoof = 0;
  vxResbufList bt;
  bt.AddString(kXdAppName, L"VX_AW_BT");
  {
    vxDbXDataFiler w(Vexaro::ftBauteil, &bt);
    ASSERT_TRUE(inlet.writeBauteilXData(w));
  }
  AwStrangeingang back(L"");
  vxDbXDataFiler r(Vexaro::ftBauteil, &bt);
  ASSERT_TRUE(back.readXData(r));
  EXPECT_TRUE(back.single);
  EXPECT_EQ(back.minDn, 100);
  EXPECT_DOUBLE_EQ(back.qr, 2.0);
  EXPECT_DOUBLE_EQ(back.area, 80.0);
  EXPECT_DOUBLE_EQ(back.c, 0.8);
  EXPECT_EQ(back.rainKind, 2);
  EXPECT_EQ(back.flatRoof, 0);

  const auto legacy = [](AwStrangeingang& target, size_t size) {
    std::vector<uint8_t> b(std::max<size_t>(size, 24), 0);
    const float f0 = 1.5f, f4 = 0.9f, f12 = 2.25f;
    std::memcpy(b.data(), &f0, 4);
    std::memcpy(b.data() + 4, &f4, 4);
    if (size == 20) {
      b[8] = 70;
    } else {
      std::memcpy(b.data() + 12, &f12, 4);
      b[20] = 125;
    }
    vxResbufList& list = target.getLegacyList();
    list.Empty();
    list.AddString(kXdAppName, L"Vexaro_12056");
    for (size_t at = 0; at < size; at += 1000)
      list.AddBinary(kXdBinary, b.data() + at, static_cast<short>(std::min<size_t>(1000, size - at)));
    return target.readLegacyXData();
  };
  AwStrangeingang fixture(L"");
  ASSERT_TRUE(legacy(fixture, 20));
  EXPECT_DOUBLE_EQ(fixture.du, 1.5);
  EXPECT_NEAR(fixture.qc, 0.9, 1e-6);
  EXPECT_EQ(fixture.minDn, 70);
  EXPECT_DOUBLE_EQ(fixture.c, 0.0);  // C stays 0 until set
  EXPECT_FALSE(fixture.single);
  AwStrangeingang drain(L"");
  ASSERT_TRUE(legacy(drain, 1480));
  EXPECT_DOUBLE_EQ(drain.area, 1.5);
  EXPECT_DOUBLE_EQ(drain.qr, 2.25);
  EXPECT_EQ(drain.minDn, 125);
  EXPECT_TRUE(drain.single);
  AwStrangeingang twelve(L"");
  ASSERT_TRUE(legacy(twelve, 12));
  EXPECT_DOUBLE_EQ(twelve.qr, 0.0);
  EXPECT_EQ(twelve.minDn, 0);
  AwStrangeingang other(L"");
  other.du = 3.0;
  EXPECT_FALSE(legacy(other, 24));
  EXPECT_DOUBLE_EQ(other.du, 3.0);
}

namespace {

struct InletTestPipe : AwBauteilFrame {
  InletTestPipe() : AwBauteilFrame(CString(), AW_ROHR) {}
};

}  // namespace

// A WC (DU 2.0), a wash basin (0.5) and a shower (0.6) on single connection pipes joined into
// one collector, and a cooling unit with Qc 0.1: the collector holds kind 9 with sum 3.1,
// largest 2.0 and count 3, and kind 33 with 0.1 and count 1.
TEST(DrainStrangeingang, DischargePointsMeetInTheCollector) {
  AwConfigScope scope;
  vxNetContainer container;
  vxNetAnlage installation;
  std::vector<std::unique_ptr<vxNetBauteil>> parts;
  const auto section = [&](vxNetBauteil* last) {
    vxNetTeilstrecke* s = container.createTeilstrecke();
    parts.push_back(std::make_unique<InletTestPipe>());
    s->addBauteil(parts.back().get());
    if (last) {
      parts.emplace_back(last);
      s->addBauteil(last);
    }
    return s;
  };
  const auto fixture = [](double du, double qc) {
    auto* v = new Verbraucher(CString());
    v->setDefaultValues({0.0, du, qc, 100});
    return v;
  };
  vxNetTeilstrecke* collector = section(nullptr);
  for (vxNetBauteil* point :
       {static_cast<vxNetBauteil*>(fixture(2.0, 0.0)), static_cast<vxNetBauteil*>(fixture(0.5, 0.0)),
        static_cast<vxNetBauteil*>(fixture(0.6, 0.0)), static_cast<vxNetBauteil*>(fixture(0.0, 0.1))}) {
    vxNetFliessweg* path = container.createFliessweg();
    path->addTeilstrecke(collector);
    vxNetTeilstrecke* own = section(point);
    path->addTeilstrecke(own);
    installation.addFliessweg(path);
    collector->addUpstream(own);
  }
  GatherPartialFluxes(installation);
  const FluxContainer& c = collector->getFluxContainer();
  const int type = collector->getGebaeudetyp();
  const PartialFlux* du = c.find(type, 9);
  ASSERT_NE(du, nullptr);
  EXPECT_NEAR(du->flow, 3.1, 1e-6);
  EXPECT_NEAR(du->maxFlow, 2.0, 1e-6);
  EXPECT_EQ(du->count, 3);
  const PartialFlux* qc = c.find(type, 33);
  ASSERT_NE(qc, nullptr);
  EXPECT_NEAR(qc->flow, 0.1, 1e-6);
  EXPECT_EQ(qc->count, 1);
  EXPECT_EQ(c.sumPartialFlux(8, 0), 3);
  // The road's section loads: Qww = K·√ΣDU = 0.5 × √3.1 = 0.880 l/s; Qtot = Qww + Qc = 0.980 l/s,
  // raised to the largest DU 2.0 l/s.
  for (const auto& part : parts)
    if (vxNetTeilstrecke* s = container.getTeilstreckeOf(part.get())) s->setMedium(AW_MED_SCHMUTZ);
  collector->accumulateLoads();
  collector->calculateDesignFlow();
  const CTsDaten& d = collector->getTsDaten();
  EXPECT_NEAR(d.du, 3.1, 1e-5);
  EXPECT_NEAR(d.qww, 0.880, 0.0005);
  EXPECT_NEAR(d.qc, 0.1, 1e-6);
  EXPECT_NEAR(d.qtot, 2.0, 1e-6);
}

// A stack inlet (of a record written here: none is shipped) and the house connection of the
// shipped records in a small drawing: the inlet's
// entered loads and the connection's zeta and installation name written, saved as DXF and
// reopened give the same values; ezdxf finds the inlet's DU, DUmax, area and C among the reals of
// its BT record.
class DrainLoadsInHost : public DrainHostFixture {
 protected:
  void SetUp() override {
    ShutdownModule();
    DrainHostFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(InitializeModule(false), 1);
    ASSERT_EQ(OnDrawingActivated(nullptr), 1);
  }
  void TearDown() override {
    ShutdownModule();
    DrainHostFixture::TearDown();
  }
};

TEST_F(DrainLoadsInHost, InletAndHouseConnectionSurviveTheDrawing) {
  vxNetTecManager* tec = GetTecManager();
  ASSERT_NE(tec, nullptr);
  ASSERT_TRUE(tec->loadFiles());
  vxNetTecFile* file = tec->findTecFile(L"12056");
  ASSERT_NE(file, nullptr);
  vxNetTecData* record = file->findNumber(L"501");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->getType(), AW_HAUSANSCHLUSS);
  // The inlet's record, as a project's data names it.
  const TestTecFile inletData("inlet.tec",
                              "#HER Standard\r\n#VER 1\r\n\r\n#NUM 1\r\n#BEZ Teilnetzstart\r\n#TYP Strangeingang\r\n"
                              "#BLK AW_STRANGEINGANG*\r\n#END\r\n");
  ASSERT_NE(inletData.record(L"1"), nullptr);
  EXPECT_EQ(inletData.record(L"1")->getType(), AW_STRANGEINGANG);
  AwConfigScope scope;
  scope.config.drawingType = 0;
  const CString inletElement = addLine(0.0), houseElement = addLine(5.0);
  {
    AwStrangeingang inlet(inletElement);
    ASSERT_TRUE(inlet.setTecData(inletData.record(L"1")));
    inlet.du = 4.0;
    inlet.duMax = 2.0;
    inlet.area = 100.0;
    inlet.c = 0.9;
    inlet.rainKind = 0;
    inlet.single = true;
    ASSERT_TRUE(inlet.saveXData(ComponentRecordKinds()));
    Hausanschluss house(houseElement);
    ASSERT_TRUE(house.setTecData(record));
    EXPECT_FLOAT_EQ(house.getZeta(), 1.8f);
    EXPECT_FALSE(house.isNotueberlauf());
    house.setAnlagenName(L"Nord");
    ASSERT_TRUE(house.saveXData(ComponentRecordKinds()));
  }
  ASSERT_TRUE(saveAndReopen("loads.dxf"));
  AwStrangeingang inlet(inletElement);
  ASSERT_TRUE(inlet.setTecData(inletData.record(L"1")));
  ASSERT_TRUE(inlet.loadXData(ComponentRecordKinds()));
  EXPECT_DOUBLE_EQ(inlet.du, 4.0);
  EXPECT_DOUBLE_EQ(inlet.duMax, 2.0);
  EXPECT_DOUBLE_EQ(inlet.area, 100.0);
  EXPECT_DOUBLE_EQ(inlet.c, 0.9);
  EXPECT_EQ(inlet.rainKind, 0);
  EXPECT_TRUE(inlet.single);
  // 300 l/(s·ha) × 0.9 × 100 m² / 10,000 = 2.7 l/s.
  EXPECT_NEAR(inlet.getRegenwasserabfluss(), 2.7, 1e-6);
  Hausanschluss house(houseElement);
  ASSERT_TRUE(house.setTecData(record));
  ASSERT_TRUE(house.loadXData(ComponentRecordKinds()));
  EXPECT_EQ(house.getStoredAnlagenName(), L"Nord");
  EXPECT_FLOAT_EQ(house.getZeta(), 1.8f);

  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string reals = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "tags = d.entitydb[sys.argv[2]].get_xdata('VX_AW_BT')\n"
      "print(' '.join('%.2f' % t.value for t in tags if t.code == 1040))\n"
      "\" " +
      tempFile("loads.dxf") + " " + std::string(CStringA(inletElement).GetString()));
  const std::string padded = " " + reals.substr(0, reals.find('\n')) + " ";
  for (const char* value : {"4.00", "2.00", "100.00", "0.90"})
    EXPECT_NE(padded.find(std::string(" ") + value + " "), std::string::npos) << value << ": " << reals;
}
