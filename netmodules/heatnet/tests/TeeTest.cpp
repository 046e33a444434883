// Tees and cross tees: the zeta of each section by the flow situation (worked by hand), the
// surcharge mode, dimension texts and codes, technical data, old records and saved records read
// by ezdxf.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <afx/path.h>
#include <corebase/DesktopButton.h>
#include <corebase/HelpManager.h>
#include <corebase/vxAttribute.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netframework/CurrentReports.h>
#include <netframework/DrawingVariableList.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/LabelInfo.h>
#include <netframework/vxReportUtil.h>
#include <afx/ui/driver.h>
#include <afx/ui/pictures.h>
#include <netcommon/StListe.h>
#include <vdiparts/HzArmaturContainer.h>
#include <netframework/XDataPointReader.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/vxNetTecManager.h>

#include "heatnet/HzRunHooks.h"
#include "ShellOutput.h"
#include "CatalogueFolder.h"
#include "HeatHostFixture.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzNetLabel.h"
#include "heatnet/HzModule.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzDruckverlustDaten.h"
#include "netmodel/HzAllLabelInfos.h"
#include "netmodel/HzAbsperrarmatur.h"
#include "netmodel/HzAnbindeverteiler.h"
#include "netmodel/HzDiffDruckregler.h"
#include "netmodel/HzDrosselarmatur.h"
#include "netmodel/HzDurchflussRegler.h"
#include "netmodel/HzEndbauteil.h"
#include "netmodel/HzEnthalpieuebertrager.h"
#include "netmodel/HzErzeuger.h"
#include "netmodel/HzPumpe.h"
#include "netmodel/HzRegelarmatur.h"
#include "netmodel/HzFittingDialogs.h"
#include "netmodel/HzFlatstation.h"
#include "netmodel/HzFormstueck.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/HzRohr.h"
#include "netmodel/HzStrangarmatur.h"
#include "netmodel/HzStrangausgang.h"
#include "netmodel/HzStrangeingang.h"
#include "netmodel/HzRohrDlg.h"
#include "netmodel/HzTStueck.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/HzBauteilFrame.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace fs = std::filesystem;

namespace {

// A tee or cross tee with a pipe of its own section at every connection; the marks are the
// tee's direction marks (0 the flow arrives, 1 it leaves).
struct Junction {
  Junction(std::unique_ptr<HzTStueck> made, std::vector<int> dns, std::vector<int> marks) : tee(std::move(made)) {
    for (size_t i = 0; i < dns.size(); ++i) {
      auto pipe = std::make_unique<HzRohr>(CString());
      pipe->getConnectionDimension(nullptr)->DN = dns[i];
      auto section = std::make_unique<vxNetTeilstrecke>();
      pipe->setTeilstrecke(section.get());
      auto* c = new vxNetAnschluss;
      c->connected = pipe.get();
      c->flowDirection = i < marks.size() ? marks[i] : -1;
      tee->addAnschluss(c);
      auto* back = new vxNetAnschluss;
      back->connected = tee.get();
      pipe->addAnschluss(back);
      pipes.push_back(std::move(pipe));
      sections.push_back(std::move(section));
    }
    tee->setTecData(nullptr);
  }
  // The loss (Pa) the junction charges the section at the connection, at w and ρ.
  double loss(size_t connection, double w, double rho) {
    vxNetTeilstrecke* s = sections[connection].get();
    CHzDruckverlustDaten& r = tee->getDruckverlustDaten(s);
    r.velocity = static_cast<float>(w);
    r.density = static_cast<float>(rho);
    tee->prepareCalculation(s);
    return r.fittingZetaLoss;
  }
  std::unique_ptr<HzTStueck> tee;
  std::vector<std::unique_ptr<HzRohr>> pipes;
  std::vector<std::unique_ptr<vxNetTeilstrecke>> sections;
};

}  // namespace

TEST(HeatTee, FactoryMakesTeeAndCross) {
  std::unique_ptr<vxNetBauteil> tee(CreateBauteilByType(GetBauteilFactoryMap(), HZ_TSTUECK, CString()));
  std::unique_ptr<vxNetBauteil> cross(CreateBauteilByType(GetBauteilFactoryMap(), HZ_TSTUECKKREUZ, CString()));
  EXPECT_NE(dynamic_cast<HzTStueck*>(tee.get()), nullptr);
  EXPECT_NE(dynamic_cast<HzTStueckKreuz*>(cross.get()), nullptr);
  EXPECT_EQ(cross->getTypeCode(), HZ_TSTUECKKREUZ);
}

// Water of 60 °C (983.2 kg/m³) at 0.6 m/s: ρ/2 · w² = 176.976 Pa per unit of zeta, so the branch
// (1.5) 265.5 Pa, the straight outflow (0.5) 88.5 Pa, counterflow (3.0) 531 Pa, the inflow 0.
TEST(HeatTee, ZetaOfEachSectionByFlowSituation) {
  const double rho = 983.2, w = 0.6;
  struct Case {
    const char* what;
    std::vector<int> marks;
    int situation;
    double losses[3];  // at connections 0, 1 (branch), 2
  } cases[] = {
      {"dividing from 0", {0, 1, 1}, HzTStueck::kDividing, {0.0, 265.464, 88.488}},
      {"dividing from 2", {1, 1, 0}, HzTStueck::kDividing, {88.488, 265.464, 0.0}},
      {"dividing counterflow", {1, 0, 1}, HzTStueck::kDividingCounterflow, {530.928, 0.0, 530.928}},
      // Combining: branch TAV 1.0, straight TDV 0.5, counterflow TGV 3.0.
      {"combining to 2", {0, 0, 1}, HzTStueck::kCombining, {88.488, 176.976, 0.0}},
      {"combining counterflow", {0, 1, 0}, HzTStueck::kCombiningCounterflow, {530.928, 0.0, 530.928}},
      {"unmarked", {-1, 1, 1}, HzTStueck::kUnknown, {0.0, 0.0, 0.0}},
  };
  for (const Case& c : cases) {
    Junction j(std::make_unique<HzTStueck>(CString()), {20, 20, 20}, c.marks);
    for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(j.loss(k, w, rho), c.losses[k], 0.01) << c.what << " " << k;
    EXPECT_EQ(j.tee->getFlowSituation(), c.situation) << c.what;
  }
  // Two connections only: no zeta, no situation.
  Junction two(std::make_unique<HzTStueck>(CString()), {20, 20}, {0, 1});
  EXPECT_EQ(two.loss(1, w, rho), 0.0);
  EXPECT_EQ(two.tee->getFlowSituation(), HzTStueck::kUnknown);
  // Surcharge mode: zeta and loss 0.
  HzFittingSurchargeScope surcharge(10.0);
  Junction j(std::make_unique<HzTStueck>(CString()), {20, 20, 20}, {0, 1, 1});
  EXPECT_EQ(j.loss(1, w, rho), 0.0);
  EXPECT_EQ(j.tee->getDruckverlustDaten(j.sections[1].get()).fittingZeta, 0.0f);
}

// The cross tee turned to its single connection: itself 0, the neighbours TAT (TAV), the opposite
// TDT (TDV); two arriving and two leaving gives nothing.
// The network marks a tee once per flow path through it: the path along the run marks the run's
// ends, the path into the branch the branch; together they make the tee dividing (0/1/1), and
// its branch section then takes TAT 1.5.
TEST(HeatTee, DirectionMarksFromTheFlowPaths) {
  Junction j(std::make_unique<HzTStueck>(CString()), {20, 20, 20}, {});
  vxNetTeilstrecke* s[3] = {j.sections[0].get(), j.sections[1].get(), j.sections[2].get()};
  j.tee->assignSupplyReturnSides(s[0], s[2]);
  EXPECT_EQ(j.tee->getAnschlussAt(1)->flowDirection, -1);
  j.tee->assignSupplyReturnSides(s[0], s[1]);
  const int expected[3] = {0, 1, 1};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(j.tee->getAnschlussAt(i)->flowDirection, expected[i]) << i;
  EXPECT_NEAR(j.loss(1, 0.6, 983.2), 265.5, 0.1);
  EXPECT_EQ(j.tee->getFlowSituation(), HzTStueck::kDividing);
}

namespace {
// A three-way valve of a circuit that keeps the design pair handed to it.
class CircuitValve : public HzBauteilFrame {
 public:
  explicit CircuitValve(int32_t subType) : HzBauteilFrame(L"1A", HZ_DREIWEGEARMATUR) {
    setSubType(subType);
    for (int i = 0; i < 3; ++i) addAnschluss(new vxNetAnschluss);
  }
  bool getSchaltungsValues(CHzTemperaturPaar& p) const override {
    p = pair;
    return true;
  }
  void setSchaltungsValues(const CHzTemperaturPaar& p) override { pair = p; }
  CHzTemperaturPaar pair;
};
}  // namespace

// A tee that closes a circuit with a mixing three-way valve at the circuit's supply end answers
// the valve's design pair and hands a new one to the valve; with a diverting valve (the circuit
// does not separate at the tee) and without a circuit it answers nothing and hands nothing on.
TEST(HeatTee, CircuitTemperaturesThroughItsCircuit) {
  constexpr int32_t kMixingValve = 30501, kDivertingValve = 30502;
  const CHzTemperaturPaar design{343.15, 323.15}, handed{328.15, 303.15};
  struct Case {
    int32_t valve;  // 0: no circuit
    bool separates;
  } cases[] = {{kMixingValve, true}, {kDivertingValve, false}, {0, false}};
  for (const Case& c : cases) {
    Junction j(std::make_unique<HzTStueck>(CString()), {20, 20, 20}, {});
    CircuitValve valve(c.valve);
    valve.pair = design;
    HzBypass node;
    node.supplyEnd = &valve;
    node.returnEnd = j.tee.get();
    if (c.valve) j.tee->setSchaltungsKnoten(&node);
    EXPECT_EQ(j.tee->hasSchaltung(nullptr), c.separates) << c.valve;
    CHzTemperaturPaar got;
    EXPECT_EQ(j.tee->getSchaltungsValues(got), c.separates) << c.valve;
    EXPECT_EQ(got.supply, c.separates ? design.supply : 0.0) << c.valve;
    EXPECT_EQ(got.ret, c.separates ? design.ret : 0.0) << c.valve;
    j.tee->setSchaltungsValues(handed);
    EXPECT_EQ(valve.pair.supply, c.separates ? handed.supply : design.supply) << c.valve;
    EXPECT_EQ(valve.pair.ret, c.separates ? handed.ret : design.ret) << c.valve;
  }
  // The cross tee closes no circuit.
  HzTStueckKreuz cross{CString()};
  CHzTemperaturPaar got;
  EXPECT_FALSE(cross.getSchaltungsValues(got));
}

TEST(HeatTee, CrossTeeZetaAroundTheCross) {
  const double rho = 983.2, w = 0.6;  // 176.976 Pa per unit of zeta
  struct Case {
    std::vector<int> marks;
    int situation;
    double losses[4];
  } cases[] = {
      {{1, 1, 0, 1}, HzTStueckKreuz::kCrossDividing, {88.488, 265.464, 0.0, 265.464}},
      {{1, 0, 0, 0}, HzTStueckKreuz::kCrossCombining, {0.0, 176.976, 88.488, 176.976}},
      {{0, 0, 1, 1}, HzTStueck::kUnknown, {0.0, 0.0, 0.0, 0.0}},
  };
  for (const Case& c : cases) {
    Junction j(std::make_unique<HzTStueckKreuz>(CString()), {25, 20, 15, 15}, c.marks);
    for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(j.loss(k, w, rho), c.losses[k], 0.01) << c.situation << " " << k;
    EXPECT_EQ(j.tee->getFlowSituation(), c.situation);
  }
}

// Texts and codes from the joined pipes' DN; the cross tee keeps its factor of 1100.
TEST(HeatTee, DimensionTextsAndCodes) {
  struct Case {
    bool cross;
    std::vector<int> dns;
    const wchar_t* text;
    int code;
  } cases[] = {
      {false, {25, 20, 15}, L"DN 25x20x15", 2715},
      {false, {15, 20, 25}, L"DN 25x20x15", 2715},
      {false, {20, 20, 20}, L"DN 20", 900020},
      {true, {25, 20, 15, 15}, L"DN 25x15x20", 27715},
      {true, {20, 20, 20, 20}, L"DN 20", 22000 + 200 + 20},
  };
  for (const Case& c : cases) {
    std::unique_ptr<HzTStueck> made;
    if (c.cross)
      made = std::make_unique<HzTStueckKreuz>(CString());
    else
      made = std::make_unique<HzTStueck>(CString());
    Junction j(std::move(made), c.dns, {});
    EXPECT_EQ(j.tee->assignDimension(), *std::max_element(c.dns.begin(), c.dns.end()));
    CString text;
    EXPECT_EQ(j.tee->getDimensionText(text), c.code) << CStringA(c.text).GetString();
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(j.tee->getConnectionDimension(j.pipes[1].get())->DN, c.dns[1]);
  }
  // A connection without a pipe: -4.
  HzTStueck open{CString()};
  for (int i = 0; i < 3; ++i) open.addAnschluss(new vxNetAnschluss);
  EXPECT_EQ(open.assignDimension(), -4);
}

// Technical data: the defaults, a tag with a value, a tag without one keeps the default.
TEST(HeatTee, TechnicalDataSetsTheZetaValues) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("hztee_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "tee.tec";
  std::ofstream(file, std::ios::binary) << "#NUM 1\r\n#BEZ T-Stueck\r\n#TYP T-Stueck\r\n#BLK T_*\r\n#TAT\r\n"
                                           "#TDT 0.7\r\n#tgv 2.5\r\n#END\r\n";
  vxNetTecFile tec(L"tee", AfxWindowsPath(file.string()), [](const CString&) { return 203; });
  ASSERT_TRUE(tec.readFile());
  ASSERT_GT(tec.getTecDataCount(), 0);
  HzTStueck tee{CString()};
  tee.setTecData(tec.getTecData(0));
  const double expected[HzTStueck::kZetaCount] = {1.5, 1.0, 0.7, 3.0, 2.5, 0.5};
  for (int i = 0; i < HzTStueck::kZetaCount; ++i) EXPECT_DOUBLE_EQ(tee.zeta[i], expected[i]) << i;
  std::error_code ec;
  fs::remove_all(dir, ec);
}

class HeatTeeInHost : public HeatHostFixture {};

// Old records of 48, 40 and 32 bytes and the cross tee's 32; other sizes are not read.
TEST_F(HeatTeeInHost, OldBinaryRecords) {
  const double values[6] = {1.1, 2.2, 3.3, 4.4, 5.5, 6.6};
  struct Case {
    int size;
    bool read;
    double zeta[6];  // TAT, TAV, TDT, TGT, TGV, TDV
  } cases[] = {
      {48, true, {1.1, 2.2, 3.3, 4.4, 5.5, 6.6}},
      {40, true, {1.1, 2.2, 3.3, 4.4, 5.5, 0.5}},
      {32, true, {1.1, 1.0, 9.0, 3.3, 4.4, 0.5}},  // TDT stays
      {24, false, {9.0, 9.0, 9.0, 9.0, 9.0, 9.0}},
  };
  for (const Case& c : cases) {
    const CString element = addLine(0.0);
    vxResbufList old;
    old.AddString(kXdAppName, L"Vexaro");
    old.AddBinary(1004, reinterpret_cast<const unsigned char*>(values), c.size);
    ASSERT_TRUE(cad->setXData(element, old));
    HzTStueck tee(element);
    std::fill(std::begin(tee.zeta), std::end(tee.zeta), 9.0);
    EXPECT_EQ(tee.readLegacyXData(), c.read) << c.size;
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(tee.zeta[i], c.zeta[i]) << c.size << " " << i;
    HzTStueckKreuz cross(element);
    EXPECT_EQ(cross.readLegacyXData(), c.size == 32) << c.size;
    if (c.size == 32) {
      EXPECT_DOUBLE_EQ(cross.crossZeta[HzTStueckKreuz::cTDV], 4.4);
    }
  }
}

// The zeta values written, saved as DXF, reopened and read back; ezdxf reads them.
TEST_F(HeatTeeInHost, RecordsSurviveSavingAndEzdxfReadsThem) {
  const CString element = addLine(0.0);
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  {
    HzTStueck tee(element);
    tee.setTecData(nullptr);
    tee.zeta[HzTStueck::TGV] = 2.25;
    ASSERT_TRUE(tee.saveXData(kinds));
  }
  ASSERT_TRUE(saveAndReopen("tee.dxf"));
  HzTStueck back(element);
  ASSERT_TRUE(back.loadXData(kinds));
  const double expected[HzTStueck::kZetaCount] = {1.5, 1.0, 0.5, 3.0, 2.25, 0.5};
  for (int i = 0; i < HzTStueck::kZetaCount; ++i) EXPECT_DOUBLE_EQ(back.zeta[i], expected[i]) << i;

  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "e = d.entitydb[sys.argv[2]]\n"
      "print(*[t.value for t in e.get_xdata('VX_HZ_BT') if t.code == 1040][-6:])\n"
      "\" " +
      tempFile("tee.dxf") + " " + std::string(CStringA(element).GetString()));
  EXPECT_EQ(facts, "1.5 1.0 0.5 3.0 2.25 0.5\n");
}

// An elbow of zeta 0.5 in water of 70 °C (977.8 kg/m³) at 0.8 m/s: 0.5 × 977.8 / 2 × 0.64 =
// 156.4 Pa; nothing in surcharge mode; a fitting of zeta 0 charges nothing.
TEST(HeatFitting, ElbowLossWorkedByHand) {
  struct Case {
    double zeta, surcharge, loss;
  } cases[] = {{0.5, 0.0, 156.448}, {0.5, 10.0, 0.0}, {0.0, 0.0, 0.0}};
  for (const Case& c : cases) {
    HzFittingSurchargeScope surcharge(c.surcharge);
    HzFormstueck elbow{CString()};
    elbow.zeta = c.zeta;
    CHzDruckverlustDaten& r = elbow.getOwnDruckverlustDaten();
    r.velocity = 0.8f;
    r.density = 977.8f;
    r.fittingZetaLoss = 99.0f;
    elbow.prepareCalculation(nullptr);
    EXPECT_NEAR(r.fittingZetaLoss, c.loss, 0.01) << c.zeta << " " << c.surcharge;
  }
}

// Sizes: a chain pipe – fitting – fitting – pipe hands each pipe the far pipe's entry; with the
// dimension-change flag each side keeps its own pipe's entry; a closed ring of fittings answers
// null instead of recursing; a fitting joined to nothing gives -4.
// The section counts its elbows by their angle: two 90° elbows, one 45° elbow; a tapping fitting
// and a fitting without technical data count as none.
TEST(HeatFitting, SectionCountsItsElbowsByAngle) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("hzelbows_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "boegen.tec", std::ios::binary)
      << "#NUM 1\r\n#BEZ Bogen 90\xb0\r\n#TYP ELBOW\r\n#BLK B90_*\r\n#END\r\n"
         "#NUM 2\r\n#BEZ Bogen 45\xb0\r\n#TYP ELBOW\r\n#BLK B45_*\r\n#END\r\n"
         "#NUM 3\r\n#BEZ Anbohrschelle 90\r\n#TYP TAP\r\n#BLK A_*\r\n#END\r\n";
  vxNetTecFile tec(L"boegen", AfxWindowsPath((dir / "boegen.tec").string()), [](const CString&) { return 202; });
  ASSERT_TRUE(tec.readFile());
  ASSERT_EQ(tec.getTecDataCount(), 3);
  HzFormstueck a{CString()}, b{CString()}, c{CString()}, tap{CString()}, none{CString()};
  a.setTecData(tec.getTecData(0));
  b.setTecData(tec.getTecData(0));
  c.setTecData(tec.getTecData(1));
  tap.setTecData(tec.getTecData(2));
  vxNetTeilstrecke section;
  for (vxNetBauteil* f : std::initializer_list<vxNetBauteil*>{&a, &tap, &b, &none, &c}) section.addBauteil(f);
  EXPECT_EQ(section.countElbows90(), 2);
  EXPECT_EQ(section.countElbows45(), 1);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

TEST(HeatFitting, SizesThroughChainsOfFittings) {
  auto join = [](vxNetBauteil& a, vxNetBauteil& b) {
    auto* ab = new vxNetAnschluss;
    ab->connected = &b;
    a.addAnschluss(ab);
    auto* ba = new vxNetAnschluss;
    ba->connected = &a;
    b.addAnschluss(ba);
  };
  HzRohr left{CString()}, right{CString()};
  left.getConnectionDimension(nullptr)->DN = 20;
  right.getConnectionDimension(nullptr)->DN = 25;
  HzFormstueck f1{CString()}, f2{CString()};
  join(left, f1);
  join(f1, f2);
  join(f2, right);
  EXPECT_EQ(f1.getConnectionDimension(&left)->DN, 25);  // the far pipe's entry
  EXPECT_EQ(f2.getConnectionDimension(&right)->DN, 20);
  EXPECT_EQ(f1.assignDimension(), 20);
  CString text;
  EXPECT_EQ(f1.getDimensionText(text), 20);
  f2.setChangesDimension(true);
  EXPECT_EQ(f2.assignDimension(), -4);  // only the right side is a pipe: the left stays open
  EXPECT_EQ(f2.connectionDimensions[0], nullptr);
  ASSERT_NE(f2.connectionDimensions[1], nullptr);
  EXPECT_EQ(f2.connectionDimensions[1]->DN, 25);

  HzFormstueck r1{CString()}, r2{CString()}, r3{CString()};
  join(r1, r2);
  join(r2, r3);
  join(r3, r1);
  EXPECT_EQ(r1.getConnectionDimension(&r2), nullptr);
  EXPECT_EQ(r1.assignDimension(), -4);
  HzFormstueck alone{CString()};
  EXPECT_EQ(alone.assignDimension(), -4);
}

namespace {

// A manifold with a pipe of its own section at every connection; marks are the side marks.
struct Manifold {
  Manifold(std::vector<int> dns, std::vector<int> marks) : manifold(CString()) {
    for (size_t i = 0; i < dns.size(); ++i) {
      auto pipe = std::make_unique<HzRohr>(CString());
      pipe->getConnectionDimension(nullptr)->DN = dns[i];
      pipe->getConnectionDimension(nullptr)->di = dns[i] + 0.5;
      auto section = std::make_unique<vxNetTeilstrecke>();
      pipe->setTeilstrecke(section.get());
      auto* c = new vxNetAnschluss;
      c->connected = pipe.get();
      c->flowDirection = i < marks.size() ? marks[i] : -1;
      manifold.addAnschluss(c);
      auto* back = new vxNetAnschluss;
      back->connected = &manifold;
      pipe->addAnschluss(back);
      pipes.push_back(std::move(pipe));
      sections.push_back(std::move(section));
    }
  }
  // Fitting-zeta loss plus fixed loss (Pa) of the section at the connection, at w and ρ.
  double loss(size_t connection, double w, double rho) {
    vxNetTeilstrecke* s = sections[connection].get();
    CHzDruckverlustDaten& r = manifold.getDruckverlustDaten(s);
    r.velocity = static_cast<float>(w);
    r.density = static_cast<float>(rho);
    manifold.prepareCalculation(s);
    return r.fittingZetaLoss + r.fixedLoss;
  }
  HzAnbindeverteiler manifold;
  std::vector<std::unique_ptr<HzRohr>> pipes;
  std::vector<std::unique_ptr<vxNetTeilstrecke>> sections;
};

}  // namespace

// Water of 80 °C (971.8 kg/m³) at 0.7 m/s: ρ/2 · w² = 238.091 Pa per unit of zeta. Inlet case:
// the main section ζ in 1.0 (238.1 Pa), each branch ζ out 0.5 (119.0 Pa); the outlet case the
// other way round; a fixed 2000 Pa only on the main section; marks 0, 0, 1, 1: nothing; in
// surcharge mode the zeta losses go, the fixed loss stays.
TEST(HeatManifold, LossesBySideMarksWorkedByHand) {
  const double rho = 971.8, w = 0.7;
  struct Case {
    const char* what;
    std::vector<int> marks;
    float pressureDifference;
    double surcharge;
    double losses[4];
  } cases[] = {
      {"inlet", {0, 1, 1, 1}, 0.0f, 0.0, {238.091, 119.045, 119.045, 119.045}},
      {"outlet", {0, 0, 1, 0}, 0.0f, 0.0, {238.091, 238.091, 119.045, 238.091}},
      {"fixed", {0, 1, 1, 1}, 2000.0f, 0.0, {2000.0, 0.0, 0.0, 0.0}},
      {"two and two", {0, 0, 1, 1}, 0.0f, 0.0, {0.0, 0.0, 0.0, 0.0}},
      {"surcharge", {0, 1, 1, 1}, 0.0f, 10.0, {0.0, 0.0, 0.0, 0.0}},
      {"surcharge, fixed", {0, 1, 1, 1}, 2000.0f, 10.0, {2000.0, 0.0, 0.0, 0.0}},
  };
  for (const Case& c : cases) {
    HzFittingSurchargeScope surcharge(c.surcharge);
    Manifold m({32, 20, 20, 15}, c.marks);
    m.manifold.pressureDifference = c.pressureDifference;
    for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(m.loss(k, w, rho), c.losses[k], 0.01) << c.what << " " << k;
  }
}

// "#DPP" 20 hPa gives 2000 Pa; the defaults 1.0 and 0.5; the text and the largest connection;
// a neighbouring manifold on a branch takes it.
TEST(HeatManifold, TechnicalDataDimensionsAndText) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("hzmanifold_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "verteiler.tec";
  std::ofstream(file, std::ios::binary) << "#NUM 2\r\n#BEZ Verteiler\r\n#TYP Verteiler\r\n#BLK V_*\r\n#DPP 20\r\n"
                                           "#END\r\n";
  vxNetTecFile tec(L"verteiler", AfxWindowsPath(file.string()), [](const CString&) { return 204; });
  ASSERT_TRUE(tec.readFile());
  ASSERT_GT(tec.getTecDataCount(), 0);
  Manifold m({32, 20, 20, 15}, {0, 1, 1, 1});
  m.manifold.setTecData(tec.getTecData(0));
  EXPECT_EQ(m.manifold.pressureDifference, 2000.0f);
  EXPECT_EQ(m.manifold.zetaIn, 1.0f);
  EXPECT_EQ(m.manifold.zetaOut, 0.5f);
  std::error_code ec;
  fs::remove_all(dir, ec);

  EXPECT_EQ(m.manifold.assignDimension(), 32);
  EXPECT_EQ(m.manifold.getOwnDruckverlustDaten().DN, 32);
  CString text;
  EXPECT_EQ(m.manifold.getDimensionText(text), 15);
  EXPECT_EQ(text, L"20/20/15xDN 32");
  Manifold alone({32}, {0});
  alone.manifold.assignDimension();
  alone.manifold.getDimensionText(text);
  EXPECT_EQ(text, L"DN 32");

  HzAnbindeverteiler a{CString()}, b{CString()};
  HzRohr main{CString()};
  main.getConnectionDimension(nullptr)->DN = 40;
  for (auto [from, to, mark] : {std::tuple<vxNetBauteil*, vxNetBauteil*, int>{&a, &main, 0}, {&a, &b, 1}}) {
    auto* c = new vxNetAnschluss;
    c->connected = to;
    c->flowDirection = mark;
    from->addAnschluss(c);
    auto* back = new vxNetAnschluss;
    back->connected = from;
    to->addAnschluss(back);
  }
  EXPECT_EQ(a.assignDimension(), 40);
  EXPECT_EQ(b.getConnectionDimension(&a)->DN, 40);
}

// A manifold on a branch of another, in a section of its own with two DN 15 branch pipes: the
// first manifold's largest connection (DN 40) reaches it and its section is sized again, so its
// own size becomes DN 40 and its text names the new inlet; nothing runs in circles when the second
// one sizes itself.
TEST(HeatManifold, NeighbourManifoldSizedAgain) {
  HzAnbindeverteiler a{CString()}, b{CString()};
  HzRohr main{CString()}, branch1{CString()}, branch2{CString()};
  main.getConnectionDimension(nullptr)->DN = 40;
  branch1.getConnectionDimension(nullptr)->DN = 15;
  branch2.getConnectionDimension(nullptr)->DN = 15;
  auto join = [](vxNetBauteil& from, vxNetBauteil& to, int mark, int backMark) {
    auto* c = new vxNetAnschluss;
    c->connected = &to;
    c->flowDirection = mark;
    from.addAnschluss(c);
    auto* back = new vxNetAnschluss;
    back->connected = &from;
    back->flowDirection = backMark;
    to.addAnschluss(back);
  };
  join(a, main, 0, -1);
  join(a, b, 1, 0);
  join(b, branch1, 1, -1);
  join(b, branch2, 1, -1);
  vxNetTeilstrecke section;
  section.addBauteil(&b);
  b.setTeilstrecke(&section);
  EXPECT_EQ(b.assignDimension(), 15);
  EXPECT_EQ(a.assignDimension(), 40);
  EXPECT_EQ(b.getOwnDruckverlustDaten().DN, 40);
  CString text;
  b.getDimensionText(text);
  EXPECT_EQ(text, L"15/15xDN 40");
  EXPECT_EQ(b.assignDimension(), 40);
  b.setTeilstrecke(nullptr);
}

// On the return side the cabinet-set choice only shows its hint, and no bill lines are written.
TEST(HeatManifold, ReturnSideShowsTheHint) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.Answer(IDOK, L"Verteiler-Material bitte am Vorlauf editieren.");
  Manifold m({32, 20}, {0, 1});
  m.pipes[0]->setMediumSide(0);
  EXPECT_EQ(m.manifold.showConnectionDialog(nullptr), 2);
  StListeClass list;
  EXPECT_FALSE(m.manifold.addBillOfMaterials(list));
  EXPECT_EQ(list.Start(), nullptr);
}

class HeatFittingDialogs : public HeatHostFixture {
 protected:
  void SetUp() override {
    HeatHostFixture::SetUp();
    m_scope = std::make_unique<CUserInteractionDriverScope>(driver);
  }
  void TearDown() override {
    m_scope.reset();
    HeatHostFixture::TearDown();
  }
  // The read-only state of the edits, in the order given.
  static std::vector<bool> ReadOnly(CWnd& w, std::initializer_list<UINT> ids) {
    std::vector<bool> states;
    for (UINT id : ids) states.push_back((w.GetDlgItem(static_cast<int>(id))->GetStyle() & ES_READONLY) != 0);
    return states;
  }
  CScriptedDriver driver;

 private:
  std::unique_ptr<CUserInteractionDriverScope> m_scope;
};

// The last flow situation decides the writable edits: dividing TAT and TDT, dividing counterflow
// TGT, combining TAV and TDV, combining counterflow TGV, none determined all; OK takes the typed
// value, Cancel keeps the old one.
TEST_F(HeatFittingDialogs, TeeEditsWritableByFlowSituation) {
  using D = CTStueckDlg;
  const std::initializer_list<UINT> order = {D::IDC_TAT, D::IDC_TAV, D::IDC_TDT, D::IDC_TGT, D::IDC_TGV, D::IDC_TDV};
  struct Case {
    std::vector<int> marks;
    std::vector<bool> readOnly;  // TAT, TAV, TDT, TGT, TGV, TDV
    UINT edit;
  } cases[] = {
      {{0, 1, 1}, {false, true, false, true, true, true}, D::IDC_TAT},
      {{1, 0, 1}, {true, true, true, false, true, true}, D::IDC_TGT},
      {{0, 0, 1}, {true, false, true, true, true, false}, D::IDC_TDV},
      {{0, 1, 0}, {true, true, true, true, false, true}, D::IDC_TGV},
      {{-1, 1, 1}, {false, false, false, false, false, false}, D::IDC_TAV},
  };
  for (const Case& c : cases) {
    Junction j(std::make_unique<HzTStueck>(CString()), {20, 20, 20}, c.marks);
    j.tee->prepareCalculation(j.sections[0].get());
    for (UINT button : {IDCANCEL, IDOK}) {
      driver.ExpectDialog(D::IDD)
          .Do([&](CWnd& w) { EXPECT_EQ(ReadOnly(w, order), c.readOnly); })
          .Do([&](CWnd& w) { EXPECT_TRUE(w.GetDlgItem(D::IDC_NAME)->GetStyle() & ES_READONLY); })
          .SetText(c.edit, L"7.5")
          .Press(button);
      EXPECT_EQ(j.tee->showPropertiesDialog(nullptr), static_cast<INT_PTR>(button));
      EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    }
    const size_t index = static_cast<size_t>(std::find(order.begin(), order.end(), c.edit) - order.begin());
    EXPECT_DOUBLE_EQ(j.tee->zeta[index], 7.5);
  }
}

// The cross tee dividing: TAT and TDT writable; the fitting's zeta taken on OK.
TEST_F(HeatFittingDialogs, CrossTeeAndFitting) {
  using D = CTStueckKreuzDlg;
  Junction j(std::make_unique<HzTStueckKreuz>(CString()), {20, 20, 20, 20}, {0, 1, 1, 1});
  j.tee->prepareCalculation(j.sections[0].get());
  driver.ExpectDialog(D::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(ReadOnly(w, {D::IDC_TAT, D::IDC_TDT, D::IDC_TAV, D::IDC_TDV}),
                  (std::vector<bool>{false, false, true, true}));
      })
      .SetText(D::IDC_TDT, L"0.8")
      .Press(IDOK);
  EXPECT_EQ(j.tee->showPropertiesDialog(nullptr), IDOK);
  EXPECT_DOUBLE_EQ(dynamic_cast<HzTStueckKreuz&>(*j.tee).crossZeta[HzTStueckKreuz::cTDT], 0.8f);

  HzFormstueck elbow{CString()};
  elbow.zeta = 0.5;
  driver.ExpectDialog(CFormstueckDlg::IDD).SetText(CFormstueckDlg::IDC_ZETA, L"0.3").Press(IDOK);
  EXPECT_EQ(elbow.showPropertiesDialog(nullptr), IDOK);
  EXPECT_DOUBLE_EQ(elbow.zeta, 0.3f);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The manifold's dialog: values above 0 are taken, 0 or less become 0.
TEST_F(HeatFittingDialogs, ManifoldValues) {
  using D = CAnbindeverteilerDlg;
  HzAnbindeverteiler manifold{CString()};
  driver.ExpectDialog(D::IDD)
      .SetText(D::IDC_ZETA_IN, L"1.5")
      .SetText(D::IDC_ZETA_OUT, L"-2")
      .SetText(D::IDC_DRUCKVERLUST, L"2500")
      .Press(IDOK);
  EXPECT_EQ(manifold.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(manifold.zetaIn, 1.5f);
  EXPECT_EQ(manifold.zetaOut, 0.0f);
  EXPECT_EQ(manifold.pressureDifference, 2500.0f);
  // The help command opens the manifold's topic and leaves the dialog open.
  CHelpManager::instance()->ClearOpenedTopics();
  driver.ExpectDialog(D::IDD).Do([](CWnd& w) { w.SendMessage(WM_COMMAND, IDHELP, 0); }).Press(IDCANCEL);
  EXPECT_EQ(manifold.showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(CHelpManager::instance()->GetOpenedTopics(), (std::vector<UINT>{0x1B640000}));
  CHelpManager::instance()->ClearOpenedTopics();
}

// The pipe dialog on a pipe drawn 10 m long (10,000 mm): the drawn length typed (to 2 decimals)
// keeps the pipe unfixed, another value fixes it; a fixed length shows bold and the reset button
// returns to the drawn length in the normal font; Cancel changes nothing.
TEST_F(HeatFittingDialogs, PipeLengthFixedOrDrawn) {
  using D = CRohrDlg;
  HzKonfigurationScope settings;
  settings.configuration.useLengthFactor = 0;
  settings.configuration.useHeightFactor = 0;
  auto boldAt = [](CWnd& w, UINT id) {
    LOGFONT lf{};
    CFont* font = w.GetDlgItem(static_cast<int>(id))->GetFont();
    return font && font->GetLogFont(&lf) && lf.lfWeight >= FW_BOLD;
  };
  auto pipe = std::make_unique<HzRohr>(CString());
  for (double x : {0.0, 10000.0}) {
    auto* c = new vxNetAnschluss;
    c->position = {x, 0.0, 0.0};
    pipe->addAnschluss(c);
  }
  ASSERT_NEAR(pipe->calculateDrawnLength(), 10.0, 1e-9) << "a drawing unit of 1 mm";
  struct Case {
    const wchar_t* typed;
    UINT button;
    bool fixed;
    double length;
  } cases[] = {{L"10.00", IDOK, false, 10.0}, {L"12.5", IDCANCEL, false, 10.0}, {L"12.5", IDOK, true, 12.5}};
  for (const Case& c : cases) {
    driver.ExpectDialog(D::IDD).SetText(D::IDC_LAENGE, c.typed).Press(c.button);
    EXPECT_EQ(pipe->showPropertiesDialog(nullptr), static_cast<INT_PTR>(c.button));
    EXPECT_EQ(pipe->hasFixedLength(), c.fixed) << CStringA(c.typed).GetString();
    EXPECT_NEAR(pipe->getLength(), c.length, 1e-6);
  }
  // Both reset buttons show the module's reset picture with round corners.
  auto resetPicture = [](CWnd& w, UINT id) {
    auto* button = dynamic_cast<CDesktopButton*>(w.GetDlgItem(static_cast<int>(id)));
    if (!button) return CString(L"no picture button");
    CBitmap bitmap;
    if (!AfxLoadBitmapFile(bitmap, button->GetBitmapFile())) return L"unreadable " + button->GetBitmapFile();
    const CSize size = bitmap.GetBitmapDimension();
    CString text;
    text.Format(L"%s %dx%d %d", button->GetBitmapFile().Mid(button->GetBitmapFile().ReverseFind(L'\\') + 1).GetString(),
                size.cx, size.cy, button->GetDrawRoundCorners());
    return text;
  };
  driver.ExpectDialog(D::IDD)
      .Do([&](CWnd& w) {
        EXPECT_STREQ(CStringA(resetPicture(w, D::IDC_LAENGE_RESET)).GetString(), "Reset.png 16x16 1");
      })
      .Do([&](CWnd& w) {
        EXPECT_STREQ(CStringA(resetPicture(w, D::IDC_HOEHE_RESET)).GetString(), "Reset.png 16x16 1");
      })
      .Do([&](CWnd& w) { EXPECT_TRUE(boldAt(w, D::IDC_LAENGE)); })
      .Do([&](CWnd& w) { EXPECT_FALSE(boldAt(w, D::IDC_HOEHE)); })
      .Press(D::IDC_LAENGE_RESET)
      .Do([&](CWnd& w) { EXPECT_FALSE(boldAt(w, D::IDC_LAENGE)); })
      .Press(IDOK);
  EXPECT_EQ(pipe->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_FALSE(pipe->hasFixedLength());
  EXPECT_NEAR(pipe->getLength(), 10.0, 1e-9);
  if (std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") == 0) {
    EXPECT_EQ(Output("/usr/bin/python3 -c \"import sys\nfrom PIL import Image\na = Image.open(sys.argv[1])\n"
                     "print(a.format, a.size[0], a.size[1], a.mode)\" " +
                     std::string(VX_DATA_DIR) + "/Support/heatnet/Reset.png"),
              "PNG 16 16 RGBA\n");
  }
}

// Label values by key or short key, and the tables: the cross tee offers no counterflow values,
// the fitting two tables (elbows, other fittings).
TEST(HeatLabels, ZetaValuesAndTables) {
  HzTStueck tee{CString()};
  tee.setTecData(nullptr);
  HzAnbindeverteiler manifold{CString()};
  manifold.pressureDifference = 2000.0f;
  HzFormstueck elbow{CString()};
  elbow.zeta = 0.7;
  struct Case {
    vxNetBauteil* component;
    const wchar_t* key;
    double value;
    int unit;
  } cases[] = {
      {&tee, L"ZTA_TAT", 1.5, 22003},    {&tee, L"ZTA_TGV", 3.0, 22003}, {&manifold, L"ZTA_IN", 0.0, 22003},
      {&manifold, L"DP", 2000.0, 19001}, {&elbow, L"ZETA", 0.7, 22003},
  };
  for (const Case& c : cases) {
    vxAttribute attribute;
    attribute.key = c.key;
    ASSERT_TRUE(c.component->fillLabelAttribute(attribute)) << CStringA(c.key).GetString();
    EXPECT_NEAR(attribute.dblValue, c.value, 1e-6) << CStringA(c.key).GetString();
    EXPECT_EQ(attribute.unit, c.unit);
  }
  const CLabelInfoArmaturList& tees = HzTStueck::getLabelInfos();
  const CLabelInfoArmaturList& crosses = HzTStueckKreuz::getLabelInfos();
  ASSERT_EQ(tees.GetSize(), 1);
  ASSERT_EQ(crosses.GetSize(), 1);
  const CString counterflow = MakeNetKindKey(L"VX_HT_ZETA_DISJUNCT_COUNTERFLOW");
  EXPECT_GE(tees.GetAt(0)->findItem(counterflow), 0);
  EXPECT_LT(crosses.GetAt(0)->findItem(counterflow), 0);
  EXPECT_EQ(crosses.GetAt(0)->classType, HZ_TSTUECKKREUZ);
  const CLabelInfoArmaturList& fittings = HzFormstueck::getLabelInfos();
  ASSERT_EQ(fittings.GetSize(), 2);
  EXPECT_EQ(fittings.GetAt(0)->subTypes[0], HzFormstueck::kElbow);
  EXPECT_EQ(fittings.GetAt(1)->subTypes[0], HzFormstueck::kOther);
  EXPECT_GE(HzAnbindeverteiler::getLabelInfos().GetAt(0)->findItem(MakeNetKindKey(L"VX_HT_ZETA_IN")), 0);
}

// The module's joined label list, handed to the framework: every table of radiator, outlet, generator,
// coupling, apartment station (none in cooling), end part, the valves (controllers and control valves among them), pump, manifold, fitting, tee and cross tee once, sorted by caption; in a cooling network it is built again with
// the cooling keys of the tables.
TEST(HeatLabels, AllTablesJoinedAndSorted) {
  struct KindScope {
    ~KindScope() { SetHzNetKind(0); }
  } restore;
  for (const int kind : {0, 1}) {
    SetHzNetKind(kind);
    CLabelInfoArmaturList& all = GetAllLabelInfos();
    EXPECT_EQ(GetModuleLabelInfoList(), &all);
    std::vector<CString> captions;
    for (INT_PTR i = 0; i < all.GetSize(); ++i) captions.push_back(all.GetAt(i)->caption);
    std::vector<CString> expected;
    for (const CLabelInfoArmaturList* own :
         {&HzHeizkoerper::getLabelInfos(), &HzStrangausgang::getLabelInfos(), &HzErzeuger::getLabelInfos(),
          &HzStrangeingang::getLabelInfos(), &HzEnthalpieuebertrager::getLabelInfos(), &HzFlatstation::getLabelInfos(),
          &HzEndbauteil::getLabelInfos(), &HzStrangarmatur::getLabelInfos(), &HzAbsperrarmatur::getLabelInfos(),
          &HzDiffDruckregler::getLabelInfos(), &HzDurchflussRegler::getLabelInfos(), &HzDrosselarmatur::getLabelInfos(),
          &HzDreiwegearmatur::getLabelInfos(), &HzZweiwegearmatur::getLabelInfos(), &HzPumpe::getLabelInfos(),
          &HzAnbindeverteiler::getLabelInfos(), &HzFormstueck::getLabelInfos(), &HzTStueck::getLabelInfos(),
          &HzTStueckKreuz::getLabelInfos()})
      for (INT_PTR i = 0; i < own->GetSize(); ++i) expected.push_back(own->GetAt(i)->caption);
    std::sort(expected.begin(), expected.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    // The section's table first, whatever the captions of the others.
    expected.insert(expected.begin(), GetTeilstreckeLabelInfo().GetAt(0)->caption);
    EXPECT_EQ(captions, expected) << kind;
    const LabelInfoArmatur* section = all.GetAt(0);
    EXPECT_EQ(section->classType, 1);
    EXPECT_GE(section->findItem(kind ? L"VX_CO_LEG_DN" : L"VX_HT_LEG_DN"), 0) << kind;
    EXPECT_LT(section->findItem(kind ? L"VX_HT_LEG_DN" : L"VX_CO_LEG_DN"), 0) << kind;
    ASSERT_GE(all.GetSize(), 6);
    const LabelInfoArmatur* tee = nullptr;
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
      if (all.GetAt(i)->classType == HZ_TSTUECK) tee = all.GetAt(i);
    ASSERT_NE(tee, nullptr);
    EXPECT_GE(tee->findItem(MakeNetKindKey(L"VX_HT_ZETA_DISJUNCT_BRANCH")), 0) << kind;
  }
}

// The joined list never keeps a table that a class rebuilt behind its back (the tee's tables asked
// in the cooling kind and back in heating): every joined table is one of the classes' current
// tables and reads as such (a deleted one would be read after it was freed).
TEST(HeatLabels, JoinedListFollowsTablesRebuiltByTheirClass) {
  struct KindScope {
    ~KindScope() { SetHzNetKind(0); }
  } restore;
  SetHzNetKind(0);
  GetAllLabelInfos();
  SetHzNetKind(1);
  HzTStueck::getLabelInfos();
  SetHzNetKind(0);
  const LabelInfoArmatur* tee = HzTStueck::getLabelInfos().GetAt(0);
  const CLabelInfoArmaturList& all = GetAllLabelInfos();
  std::vector<CString> joined;
  bool teeJoined = false;
  for (INT_PTR i = 0; i < all.GetSize(); ++i) {
    joined.push_back(all.GetAt(i)->caption);
    teeJoined = teeJoined || all.GetAt(i) == tee;
  }
  EXPECT_TRUE(teeJoined);
  std::vector<CString> own;
  for (const CLabelInfoArmaturList* list :
       {&GetTeilstreckeLabelInfo(),           &HzHeizkoerper::getLabelInfos(),
        &HzStrangausgang::getLabelInfos(),    &HzErzeuger::getLabelInfos(),
        &HzStrangeingang::getLabelInfos(),    &HzEnthalpieuebertrager::getLabelInfos(),
        &HzFlatstation::getLabelInfos(),      &HzEndbauteil::getLabelInfos(),
        &HzStrangarmatur::getLabelInfos(),    &HzAbsperrarmatur::getLabelInfos(),
        &HzDiffDruckregler::getLabelInfos(),  &HzDurchflussRegler::getLabelInfos(),
        &HzDrosselarmatur::getLabelInfos(),   &HzDreiwegearmatur::getLabelInfos(),
        &HzZweiwegearmatur::getLabelInfos(),  &HzPumpe::getLabelInfos(),
        &HzAnbindeverteiler::getLabelInfos(), &HzFormstueck::getLabelInfos(),
        &HzTStueck::getLabelInfos(),          &HzTStueckKreuz::getLabelInfos()})
    for (INT_PTR i = 0; i < list->GetSize(); ++i) own.push_back(list->GetAt(i)->caption);
  std::sort(joined.begin(), joined.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
  std::sort(own.begin(), own.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
  EXPECT_EQ(joined, own);
}

// A write-back holds the joined list for an element's attributes: a scope sees a change of kind made
// before it began at its first use, nested scopes keep the list to the last one's end, and after the
// last the list follows the kind again (the section's table with the heating or the cooling keys).
TEST(HeatLabels, HeldListFollowsTheKindOutsideItsScopes) {
  struct KindScope {
    ~KindScope() { SetHzNetKind(0); }
  } restore;
  const auto sectionHas = [](const wchar_t* key) { return GetAllLabelInfos().GetAt(0)->findItem(key) >= 0; };
  SetHzNetKind(0);
  ASSERT_TRUE(sectionHas(L"VX_HT_LEG_DN"));
  SetHzNetKind(1);
  {
    const HzLabelInfosHeld held;
    EXPECT_TRUE(sectionHas(L"VX_CO_LEG_DN"));
    {
      const HzLabelInfosHeld nested;
      EXPECT_TRUE(sectionHas(L"VX_CO_LEG_DN"));
    }
    EXPECT_EQ(&GetAllLabelInfos(), GetModuleLabelInfoList());
  }
  SetHzNetKind(0);
  EXPECT_TRUE(sectionHas(L"VX_HT_LEG_DN"));
  EXPECT_FALSE(sectionHas(L"VX_CO_LEG_DN"));
  {
    const HzLabelInfosHeld held;
    EXPECT_TRUE(sectionHas(L"VX_HT_LEG_DN"));
  }
  SetHzNetKind(1);
  EXPECT_TRUE(sectionHas(L"VX_CO_LEG_DN"));
}

// Every label attribute reaches the labelling manager before the element fills it: the attribute
// takes the caption of its class table's item and the precision the user chose for that item; a
// section's attribute those of the section table (class type 1).
TEST(HeatLabels, LabellingManagerPreparesEachAttribute) {
  struct UserScope {
    ~UserScope() { GetNetLabel().userLabels.deleteAll(); }
  } restore;
  GetNetLabel().userLabels.deleteAll();
  HzTStueck tee{CString()};
  tee.setTecData(nullptr);
  HzAnbindeverteiler manifold{CString()};
  HzFormstueck elbow{CString()};
  vxNetTeilstrecke section;
  struct Case {
    const char* what;
    std::function<bool(vxAttribute&)> fill;
    LabelClassKey classKey;
    const CLabelInfoArmaturList& tables;
    const wchar_t* key;
    int precision;
  };
  const Case cases[] = {
      {"tee", [&](vxAttribute& a) { return tee.fillLabelAttribute(a); }, LabelKeyOf(tee.getTypeKey()),
       HzTStueck::getLabelInfos(), L"VX_HT_ZETA_DISJUNCT_COUNTERFLOW", 3},
      {"manifold", [&](vxAttribute& a) { return manifold.fillLabelAttribute(a); }, LabelKeyOf(manifold.getTypeKey()),
       HzAnbindeverteiler::getLabelInfos(), L"VX_HT_ZETA_IN", 4},
      {"fitting, a key of the base", [&](vxAttribute& a) { return elbow.fillLabelAttribute(a); },
       LabelKeyOf(elbow.getTypeKey()), HzFormstueck::getLabelInfos(), L"VX_HT_MASSFLOWRATE", 1},
      {"section", [&](vxAttribute& a) { return section.fillLabelAttribute(a); }, LabelKeyOf(section.getTypeKey()),
       GetTeilstreckeLabelInfo(), L"VX_HT_LEG_DN", 2},
  };
  for (const Case& c : cases) {
    const CString key = MakeNetKindKey(c.key);
    const LabelInfoArmatur* table = c.tables.findByClassKey(c.classKey);
    ASSERT_NE(table, nullptr) << c.what;
    const INT_PTR item = table->findItem(key);
    ASSERT_GE(item, 0) << c.what;
    LabelUserItem* user = GetNetLabel().userLabels.findItem(c.classKey, key);
    ASSERT_NE(user, nullptr) << c.what;
    user->precision = c.precision;
    vxAttribute attribute;
    attribute.key = key;
    EXPECT_TRUE(c.fill(attribute)) << c.what;
    EXPECT_EQ(attribute.caption, table->items[item].caption) << c.what;
    EXPECT_FALSE(attribute.caption.IsEmpty()) << c.what;
    EXPECT_EQ(attribute.displayPrecision, c.precision) << c.what;
  }
}

namespace {
class TeeReportsScope {
 public:
  vxReportUtil reports;

 private:
  vxReportListScope m_current{reports};  // the list as the current one while the object lives
};
}  // namespace

// Without a pipe system the tee reports the missing pipe material once and takes no article.
TEST(HeatTee, MaterialWithoutPipeSystemIsReported) {
  TeeReportsScope scope;
  Junction j(std::make_unique<HzTStueck>(CString()), {20, 20, 20}, {});
  j.tee->getArtikelSet(0).Add(1.0f, 7, 0);
  j.tee->determineMaterial();
  EXPECT_TRUE(j.tee->getArtikelSet(0).IsEmpty());
  ASSERT_EQ(scope.reports.GetSize(), 1);
  EXPECT_EQ(scope.reports.GetAt(0)->component, j.tee.get());
  EXPECT_EQ(scope.reports.GetAt(0)->title, L"Fehlendes Rohrmaterial");
}

namespace {

// The framework's fixture catalogue of fittings in a folder of its own.
class HzFittingCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.ok());
    ASSERT_EQ(matdbSelectCatalog(L"RVFIX"), MATDB_OK);
    MATHANDLE node = 0;
    ASSERT_EQ(matdbFindNode(0, L"RV.Systeme.FIX", node), MATDB_OK);
    system = GetRodeVuzeSystem(node, L"Heizung");
    ASSERT_NE(system, nullptr);
  }
  static MATHANDLE Key(const wchar_t* text) { return CatalogueFolder::Key(L"RVFIX", text); }
  static CString Name(MATHANDLE h) { return CatalogueFolder::Name(h); }
  CatalogueFolder folder{"hzfittings", {fs::path(RV_FIXTURE_DIR) / "RVFIX.mmd"}};
  CRodeVuzeSystem* system = nullptr;
};

}  // namespace

// The fitting article from the joined pipes' connection articles: the tee through the tee search,
// the cross tee through the framework's double-branch search with variant 0 (the CX2 cross exists
// only as variant 1 and 2, so it finds none); the branch is fitted on the larger one either way.
TEST_F(HzFittingCatalogue, TeeAndCrossTeeFindTheirArticle) {
  struct Case {
    bool cross;
    std::vector<const wchar_t*> connections;
    const wchar_t* article;  // null: none
  } cases[] = {
      {false, {L"C250", L"C250", L"C250"}, L"T250"},
      {true, {L"C32", L"C25", L"C32", L"C20"}, L"D1"},
      {true, {L"C32", L"C20", L"C32", L"C25"}, L"D1"},
      {true, {L"CX2", L"CX2", L"CX2", L"CX2"}, nullptr},
  };
  for (const Case& c : cases) {
    std::unique_ptr<HzTStueck> made;
    if (c.cross)
      made = std::make_unique<HzTStueckKreuz>(CString());
    else
      made = std::make_unique<HzTStueck>(CString());
    Junction j(std::move(made), std::vector<int>(c.connections.size(), 20), {});
    for (size_t i = 0; i < c.connections.size(); ++i)
      j.pipes[i]->getConnectionDimension(nullptr)->hKey = Key(c.connections[i]);
    j.tee->setRohrSystem(system);
    j.tee->determineMaterial();
    const CArtikelSet& set = j.tee->getArtikelSet(0);
    const std::string label = c.article ? CStringA(c.article).GetString() : "none";
    if (!c.article) {
      EXPECT_TRUE(set.IsEmpty()) << label;
      continue;
    }
    ASSERT_EQ(set.GetCount(), 1) << label;
    POSITION pos = set.GetHeadPosition();
    EXPECT_EQ(Name(set.GetNext(pos)->m_hArtikel), c.article) << label;
  }
}

// A finder in place for a scope answers instead of the framework's search; after the scope the
// framework's search answers again.
TEST_F(HzFittingCatalogue, CrossTeeFinderCanBeReplacedAndRestored) {
  struct Answer : HzRunHooks {
    MATHANDLE answer = 0;
    int findCrossFitting(CRodeVuzeSystem&, MATHANDLE& article, const MATHANDLE*, MATHANDLE*) override {
      article = answer;
      return -1;
    }
  } finder;
  finder.answer = Key(L"P5");
  auto scope = std::make_unique<HzRunHooksScope>(finder);
  auto run = [&] {
    Junction j(std::make_unique<HzTStueckKreuz>(CString()), {20, 20, 20, 20}, {});
    for (int i = 0; i < 4; ++i) j.pipes[i]->getConnectionDimension(nullptr)->hKey = Key(i % 2 ? L"C25" : L"C32");
    j.tee->setRohrSystem(system);
    j.tee->determineMaterial();
    POSITION pos = j.tee->getArtikelSet(0).GetHeadPosition();
    return pos ? Name(j.tee->getArtikelSet(0).GetNext(pos)->m_hArtikel) : CString();
  };
  EXPECT_EQ(run(), L"P5");
  scope.reset();
  EXPECT_EQ(run(), L"D1");
}

namespace {

// Junctions on pipes of the heating system "HP" of the test catalogue "HZPIPE", whose table asks
// for protective sleeves.
class HzJunctionMaterial : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.ok());
    ASSERT_EQ(matdbSelectCatalog(L"HZPIPE"), MATDB_OK);
    ASSERT_EQ(matdbFindNode(0, L"Heizung.Systeme.HP", table.m_hNode), MATDB_OK);
    table.m_sName = L"Stahl HP";
    table.m_nUsage = PipeTabBits::kSchutzrohr;
  }
  // Joins pipes of the connection kinds to the component; the direction marks when given.
  void join(vxNetBauteil& component, std::vector<const wchar_t*> kinds, std::vector<int> marks = {}) {
    for (size_t i = 0; i < kinds.size(); ++i) {
      auto pipe = std::make_unique<HzRohr>(CString());
      pipe->useRohrsystem(&table);
      pipe->getConnectionDimension(nullptr)->hKey = CatalogueFolder::Key(L"HZPIPE", kinds[i]);
      auto* c = new vxNetAnschluss;
      c->connected = pipe.get();
      c->flowDirection = i < marks.size() ? marks[i] : -1;
      component.addAnschluss(c);
      auto* back = new vxNetAnschluss;
      back->connected = &component;
      pipe->addAnschluss(back);
      pipes.push_back(std::move(pipe));
    }
    component.setRohrSystem(pipes.front()->getRohrSystem());
  }
  // The set's articles with their quantities, "key xN".
  static std::vector<std::string> Items(const CArtikelSet& set) {
    std::vector<std::string> items;
    POSITION pos = set.GetHeadPosition();
    while (pos) {
      const CArtikelSetItem* item = set.GetNext(pos);
      items.push_back(std::string(CStringA(CatalogueFolder::Name(item->m_hArtikel)).GetString()) + " x" +
                      std::to_string(static_cast<int>(item->m_fMenge)));
    }
    return items;
  }
  CatalogueFolder folder{"hzjunctions", {fs::path(HZ_FIXTURE_CATALOGUES) / "HZPIPE.mmd"}};
  DimTabClass table;
  std::vector<std::unique_ptr<HzRohr>> pipes;
};

using ItemList = std::vector<std::string>;

}  // namespace

// The tee's article with its short text as name and the catalogue's manufacturer; one sleeve per
// pipe that asks for one, warm on the supply side, cold when a return pipe is joined.
TEST_F(HzJunctionMaterial, TeeTakesItsArticleAndSleevesBySide) {
  for (const bool returnSide : {false, true}) {
    HzTStueck tee{CString()};
    join(tee, {L"P22", L"P22", L"P22"});
    if (returnSide) pipes.back()->setMediumSide(0);
    tee.determineMaterial();
    EXPECT_EQ(Items(tee.getArtikelSet(0)), ItemList{"HP-T22 x1"});
    const char* sleeve = returnSide ? "HP-SK22 x1" : "HP-SW22 x1";
    EXPECT_EQ(Items(tee.getArtikelSet(1)), (ItemList{sleeve, sleeve, sleeve}));
    EXPECT_EQ(tee.getName(), L"Press-T-St\u00fcck 22");
    EXPECT_EQ(tee.getDataSetName(), L"Rohrwerk Probe");
    pipes.clear();
  }
}

// A tee on a DN 25 run end, a DN 20 branch and a DN 20 run end: no DN 20 tee takes the DN 25
// pipe, so the DN 25 tee with adapters at both DN 20 ends: at each the press ring the system
// lists between P28 and P22 and the 28 x 22 reducer; then the sleeves of the DN 20 pipes (none
// fits the DN 25 pipe).
TEST_F(HzJunctionMaterial, TeeNeedingAnAdapterTakesTheConnectionAccessory) {
  HzTStueck tee{CString()};
  join(tee, {L"P28", L"P22", L"P22"});
  tee.determineMaterial();
  EXPECT_EQ(Items(tee.getArtikelSet(0)), ItemList{"HP-T28 x1"});
  EXPECT_EQ(Items(tee.getArtikelSet(1)),
            (ItemList{"HP-PR22 x1", "HP-U2822 x1", "HP-PR22 x1", "HP-U2822 x1", "HP-SW22 x1", "HP-SW22 x1"}));
}

// The fitting's article from its list "Bogen 90" for both pipes: DN 25 and DN 20 take the DN 25
// elbow with the press ring the system lists between P28 and P22, the 28 x 22 reducer to the
// smaller pipe and no sleeve (none fits both pipes); two
// DN 20 pipes the DN 20 elbow and a sleeve each; without its list's name no article and no name.
TEST_F(HzJunctionMaterial, FittingArticleReducersAndSleeves) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("hzelbow_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "bogen.tec", std::ios::binary)
      << "#NUM 1\r\n#BEZ Bogen 90\r\n#TYP ELBOW\r\n#MMT Bogen 90\r\n#BLK B_*\r\n#END\r\n";
  vxNetTecFile tec(L"bogen", AfxWindowsPath((dir / "bogen.tec").string()), [](const CString&) { return 202; });
  ASSERT_TRUE(tec.readFile());
  ASSERT_GT(tec.getTecDataCount(), 0);
  struct Case {
    std::vector<const wchar_t*> kinds;
    bool withList;
    ItemList set1, set2;
  } cases[] = {
      {{L"P28", L"P22"}, true, {"HP-B28 x1"}, {"HP-PR22 x1", "HP-U2822 x1"}},
      {{L"P22", L"P22"}, true, {"HP-B22 x1"}, {"HP-SW22 x1", "HP-SW22 x1"}},
      {{L"P22", L"P22"}, false, {}, {}},
  };
  for (const Case& c : cases) {
    HzFormstueck fitting{CString()};
    fitting.setName(L"alt");
    join(fitting, c.kinds);
    fitting.setTecData(c.withList ? tec.getTecData(0) : nullptr);
    fitting.determineMaterial();
    EXPECT_EQ(Items(fitting.getArtikelSet(0)), c.set1);
    EXPECT_EQ(Items(fitting.getArtikelSet(1)), c.set2);
    if (!c.withList) {
      EXPECT_TRUE(fitting.getName().IsEmpty());
    }
    pipes.clear();
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// A manifold between two pipes takes their pipe system and the fittings joining them twice; on a
// return pipe it carries nothing.
TEST_F(HzJunctionMaterial, ManifoldJoinsItsTwoPipesOnTheSupplySide) {
  for (const bool returnSide : {false, true}) {
    HzAnbindeverteiler manifold{CString()};
    join(manifold, {L"P28", L"P22"}, {0, 1});
    manifold.setRohrSystem(nullptr);
    if (returnSide) pipes.front()->setMediumSide(0);
    manifold.determineMaterial();
    EXPECT_EQ(manifold.getRohrSystem(), pipes.back()->getRohrSystem());
    EXPECT_EQ(Items(manifold.getArtikelSet(0)), returnSide ? ItemList{} : (ItemList{"HP-U2822 x1", "HP-U2822 x1"}));
    EXPECT_TRUE(manifold.getArtikelSet(1).IsEmpty());
    pipes.clear();
  }
}

namespace {
// The configuration's catalogue HZPIPE and an empty list of chosen set tables, both as they were
// afterwards.
class CabinetScope {
 public:
  CabinetScope() : m_before(GetHzKonfiguration()), m_tables(GetHzManufacturerSystems().Join()) {
    config.catalogueKey = L"HZPIPE";
    SetHzKonfiguration(&config);
    GetHzManufacturerSystems().RemoveAll();
  }
  ~CabinetScope() {
    SetHzKonfiguration(m_before);
    CDrawingVariableList& list = GetHzManufacturerSystems();
    list.RemoveAll();
    int start = 0;
    for (CString part = m_tables.Tokenize(L"|", start); start >= 0; part = m_tables.Tokenize(L"|", start))
      list.AddUnique(part);
  }
  CHzKonfiguration config;

 private:
  CHzKonfiguration* m_before;
  CString m_tables;
};

const wchar_t* const kCabinetTable = L"Heizung.Systeme.HP.VerteilerSchrankSets";
}  // namespace

// A manifold of four branches without a chosen set takes the first set of its system (a bar of 3
// outlets, one extension by 1, the ball valve) and remembers the set table. Its return-side partner
// is supplied here too: each DN 20 branch pipe gets one warm and one cold sleeve, the DN 25 branch
// pipe on a DN 20 outlet the 28 x 22 reducer twice; the DN 25 main pipe fits the bar's inlet.
TEST_F(HzJunctionMaterial, ManifoldComposesTheFirstCabinetSetForItsBranches) {
  CabinetScope scope;
  HzAnbindeverteiler manifold{CString()};
  join(manifold, {L"P28", L"P22", L"P22", L"P22", L"P28"}, {0, 1, 1, 1, 1});
  manifold.determineMaterial();
  EXPECT_EQ(Items(manifold.getArtikelSet(0)), (ItemList{"HP-VD3 x1", "HP-ER1 x1", "HP-KH x1"}));
  EXPECT_EQ(Items(manifold.getArtikelSet(1)), (ItemList{"HP-SW22 x1", "HP-SK22 x1", "HP-SW22 x1", "HP-SK22 x1",
                                                        "HP-SW22 x1", "HP-SK22 x1", "HP-U2822 x1", "HP-U2822 x1"}));
  EXPECT_EQ(manifold.cabinetSetIndex, 0);
  EXPECT_EQ(GetHzManufacturerSystems().GetAt(0), kCabinetTable);
  // Three branches: the bar alone serves them.
  HzAnbindeverteiler three{CString()};
  join(three, {L"P28", L"P22", L"P22", L"P22"}, {0, 1, 1, 1});
  three.determineMaterial();
  EXPECT_EQ(Items(three.getArtikelSet(0)), (ItemList{"HP-VD3 x1", "HP-ER1 x0", "HP-KH x1"}));
}

// The user's set: the choice lists the system's sets for the branches; OK keeps the set in the
// material strings and the table in the list, and the material then composes that set; Cancel
// changes nothing; a remembered table the catalogue no longer knows is said and forgotten.
TEST_F(HzJunctionMaterial, ManifoldCabinetSetChosenByTheUser) {
  CabinetScope scope;
  CScriptedDriver driver;
  CUserInteractionDriverScope driverScope(driver);
  HzAnbindeverteiler manifold{CString()};
  join(manifold, {L"P28", L"P22", L"P22", L"P22"}, {0, 1, 1, 1});
  CString caption;
  driver.ExpectDialog(MATDB_IDD_SETAUSWAHL)
      .Do([&](CWnd& dlg) { dlg.GetWindowText(caption); })
      .Choose(MATDB_IDC_SETLISTE, L"VS_HP2")
      .Press(IDOK);
  EXPECT_EQ(manifold.showConnectionDialog(nullptr), 1);
  EXPECT_EQ(caption, L"W\u00e4hlen Sie ein Verteiler-Set");
  EXPECT_EQ(manifold.cabinetSetIndex, 0);
  EXPECT_EQ(GetHzManufacturerSystems().GetAt(0), kCabinetTable);
  EXPECT_EQ(manifold.getMaterialStrings().GetSize(), 2);
  manifold.determineMaterial();
  EXPECT_EQ(Items(manifold.getArtikelSet(0)), (ItemList{"HP-VD2 x1", "HP-KH x1"}));

  const INT_PTR strings = manifold.getMaterialStrings().GetSize();
  driver.ExpectDialog(MATDB_IDD_SETAUSWAHL).Choose(MATDB_IDC_SETLISTE, L"VS_HP3").Press(IDCANCEL);
  EXPECT_EQ(manifold.showConnectionDialog(nullptr), 2);
  EXPECT_EQ(manifold.cabinetSetIndex, 0);
  EXPECT_EQ(manifold.getMaterialStrings().GetSize(), strings);
  manifold.determineMaterial();
  EXPECT_EQ(Items(manifold.getArtikelSet(0)), (ItemList{"HP-VD2 x1", "HP-KH x1"}));

  GetHzManufacturerSystems().RemoveAll();
  GetHzManufacturerSystems().AddUnique(L"Heizung.Systeme.WEG.VerteilerSchrankSets");
  driver.Answer(IDOK, L"Gew\u00e4hlter Hersteller Heizung.Systeme.WEG.VerteilerSchrankSets ist nicht mehr vorhanden!");
  driver.ExpectDialog(MATDB_IDD_SETAUSWAHL).Press(IDCANCEL);
  EXPECT_EQ(manifold.showConnectionDialog(nullptr), 2);
  EXPECT_EQ(manifold.cabinetSetIndex, -1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The base component's material: a connection whose type its pipe does not meet gets the system's
// reducer (P28 on a P22 pipe: the 28 x 22 reducer), a connection of the pipe's own type none; one
// sleeve per pipe that asks for one, warm, cold with a return pipe joined. Its own articles come
// from its material record (2 couplings), articles of an earlier run are dropped. Without a pipe
// system: the report, and no joining material.
TEST_F(HzJunctionMaterial, BaseComponentJoiningFittingsAndSleeves) {
  struct Case {
    const char* what;
    std::vector<const wchar_t*> types;
    bool returnSide;
    ItemList set2;
  } cases[] = {
      {"reducer at connection 0", {L"P28", L""}, false, {"HP-U2822 x1", "HP-SW22 x1", "HP-SW22 x1"}},
      {"the pipes' own type", {L"P22", L"P22"}, false, {"HP-SW22 x1", "HP-SW22 x1"}},
      {"return side", {L"", L""}, true, {"HP-SK22 x1", "HP-SK22 x1"}},
  };
  for (const Case& c : cases) {
    HzPumpe pump{CString()};
    join(pump, {L"P22", L"P22"});
    for (size_t i = 0; i < c.types.size(); ++i) pump.getAnschlussAt(static_cast<int>(i))->text = c.types[i];
    if (c.returnSide) pipes.back()->setMediumSide(0);
    pump.getMaterialStrings().Add(L"HP-M22:2:0");
    pump.getArtikelSet(1).Add(1.0f, CatalogueFolder::Key(L"HZPIPE", L"HP-KH"), 0);
    pump.determineMaterial();
    EXPECT_EQ(Items(pump.getArtikelSet(0)), ItemList{"HP-M22 x2"}) << c.what;
    EXPECT_EQ(Items(pump.getArtikelSet(1)), c.set2) << c.what;
    pipes.clear();
  }
  TeeReportsScope scope;
  HzPumpe bare{CString()};
  join(bare, {L"P22", L"P22"});
  bare.setRohrSystem(nullptr);
  bare.getAnschlussAt(0)->text = L"P28";
  bare.determineMaterial();
  EXPECT_TRUE(bare.getArtikelSet(1).IsEmpty());
  ASSERT_EQ(scope.reports.GetSize(), 1);
  EXPECT_EQ(scope.reports.GetAt(0)->title, L"Fehlendes Rohrmaterial");
  EXPECT_EQ(scope.reports.GetAt(0)->component, &bare);
}

namespace {

// A catalogue return fitting "R20" of DN 20 with a DATANORM number, two connection keys (P28 on the
// flow side 0, P22 on the flow side 1) and three accessories (2 caps per valve, a line without
// quantity, one of a kind that is not listed).
class HzCatalogueValve {
 public:
  HzCatalogueValve() {
    dir = fs::path(::testing::TempDir()) / ("hzvalvebill_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "Ruecklaufverschraubungen.txt")
        << "ARMATUREN { MODELL { KATALOG = \"R20\"; TYP = \"R20\"; HERSTELLER = \"Test\"; VENTILTYP = \"4447\"; "
           "ARMATUR { ID = \"31\"; DN = \"20\"; TMAX = \"110\"; AUSFUEHRUNG = \"Messing\"; ARTIKELNR = \"RV-20\"; "
           "DATANORM = \"DN-0815\"; ANSCHLUSS = \"P28:0:Ein\"; ANSCHLUSS = \"P22:1:Aus\"; "
           "ZUBEHOER = \"Z-1:Kappe:2:0:1\"; ZUBEHOER = \"Z-2:Hinweis:1:1:0\"; ZUBEHOER = \"Z-3:Anderes:1:2:0\"; "
           "EINSTELLKURVE { P = \"1:0.3:0:1\"; P = \"2:0.8:0:2\"; } } } }";
    HzArmaturContainer::instance().loadKatalog(CString(dir.string().c_str()));
    ref.nId = 31;
    ref.nDN = 20;
  }
  ~HzCatalogueValve() {
    HzArmaturContainer::instance().removeAll();
    HzArmaturContainer::instance().removeKatalog();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  ARMATUR ref;
};

}  // namespace

// A catalogue valve's lines: its connection keys go to the connections by their flow sides (by
// position while the sides are not determined); the P28 key meets a P22 pipe, so the system's
// reducer is listed (× multiplicity 2) and the valve's text takes no hint; then the valve line:
// maker "Test", catalogue "R20", the DATANORM number as key and number, "DN 20"; then the caps
// 2 × 2 = 4 and the quantity-less line 0.00001 (the third kind not). A key the catalogue does
// not hold writes nothing.
TEST_F(HzJunctionMaterial, CatalogueValveLinesWithConnectionMaterial) {
  HzCatalogueValve valve;
  struct Case {
    std::vector<int> marks;
    const wchar_t* type0;
    const wchar_t* type1;
  } cases[] = {{{-1, -1}, L"P28", L"P22"}, {{1, 0}, L"P22", L"P28"}};
  for (const Case& c : cases) {
    HzBauteilFrame part(L"X", HZ_DROSSELARMATUR);
    join(part, {L"P22", L"P22"}, c.marks);
    part.setMultiplicity(2);
    StListeClass list;
    ASSERT_TRUE(part.addArmaturBillOfMaterials(valve.ref, list));
    EXPECT_EQ(part.getAnschlussAt(0)->text, c.type0);
    EXPECT_EQ(part.getAnschlussAt(1)->text, c.type1);
    ASSERT_EQ(list.GetSize(), 4);
    EXPECT_EQ(list[0]->articleNumber, L"HP-U2822");
    EXPECT_EQ(list[0]->quantity, 2.0f);
    const StLEntry* line = list[1];
    EXPECT_EQ(line->quantity, 2.0f);
    EXPECT_EQ(line->manufacturer, L"Test");
    EXPECT_EQ(line->catalog, L"R20");
    EXPECT_EQ(line->articleNumber, L"DN-0815");
    EXPECT_EQ(line->articleKey, L"DN-0815");
    EXPECT_EQ(line->shortText, L"Test\nR20, Ventildimension: DN 20, Messing");
    EXPECT_EQ(line->dimensionText, L"DN 20");
    EXPECT_EQ(line->dimensionValue, 20);
    EXPECT_EQ(list[2]->articleNumber, L"Z-1");
    EXPECT_EQ(list[2]->quantity, 4.0f);
    EXPECT_EQ(list[3]->articleNumber, L"Z-2");
    EXPECT_FLOAT_EQ(list[3]->quantity, 0.00001f);
    pipes.clear();
  }
  HzBauteilFrame unknown(L"Y", HZ_DROSSELARMATUR);
  ARMATUR none;
  none.nId = 99;
  StListeClass empty;
  EXPECT_FALSE(unknown.addArmaturBillOfMaterials(none, empty));
  EXPECT_EQ(empty.GetSize(), 0);
}
