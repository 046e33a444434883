// The tapping point in the real host: its records through a saved and reopened drawing, the old
// fixed blocks, its answers to queries and valve selections, the technical data with the VDI 6003
// and US records, the check before sizing, the flushing times and the functional flush volume.
#include <gtest/gtest.h>

#include "demand/Nutzungseinheit.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>

#include <corebase/vxAttribute.h>
#include <vdiparts/Armatur.h>
#include <vdiparts/ArmaturContainer.h>

#include "ShellOutput.h"
#include "model/LabelKeys.h"
#include "NetworkParts.h"
#include "PotableHostFixture.h"
#include "netcommon/StListe.h"
#include "netframework/LabelInfo.h"
#include "netframework/model/NetLabel.h"
#include "netframework/vxNetTecManager.h"
#include "demand/SnipGebaeude.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "potablenet/TypeCodes.h"

namespace {

void AppendFloat(std::vector<unsigned char>& bytes, float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, 4);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}
void AppendInt16(std::vector<unsigned char>& bytes, int16_t v) {
  bytes.push_back(static_cast<unsigned char>(static_cast<uint16_t>(v) & 0xFF));
  bytes.push_back(static_cast<unsigned char>(static_cast<uint16_t>(v) >> 8));
}

// Reports of the current network whose title or text holds the words.
int ReportsWith(const wchar_t* words) {
  vxReportUtil* reports = GetCurrentNetReports();
  if (!reports) return -1;
  int n = 0;
  for (INT_PTR i = 0; i < reports->GetSize(); ++i)
    if ((reports->GetAt(i)->title + L"\n" + reports->GetAt(i)->text).Find(words) >= 0) ++n;
  return n;
}

vxFilerTypeArray RecordKinds() {
  vxFilerTypeArray kinds;
  for (Vexaro::FilerType kind : kComponentRecordKinds) kinds.Add(kind);
  return kinds;
}

}  // namespace

class ConsumerRecordsTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    RenewModuleNetwork();
    const std::filesystem::path support = tempDir() / "support";
    std::filesystem::create_directories(support);
    std::ofstream(support / "1988.tec")
        << "#HER Test\n"
           "#NUM 1\n#BEZ Waschtisch\n#TYP Verbraucher\n#STP WT\n#BLK W_*\n#BDN 15\n#QKW 0.07\n#QWW 0.07\n"
           "#PMN 1000\n#G3D 1\n#END\n"
           "#NUM 2\n#BEZ Urinal\n#TYP Verbraucher\n#STP UR\n#BLK U_*\n#END\n"
           "#NUM 3\n#BEZ Spuelstation\n#TYP Verbraucher\n#STP WC\n#BLK S_*\n#QKD 0.2\n#ASK 3\n#END\n"
           "#NUM 4\n#BEZ Ausguss\n#TYP Verbraucher\n#STP AV\n#BLK A_*\n#QKW 0.15\n#ZBM 2\n#ZBE Stck\n"
           "#ZBN 4711\n#ZBT Eckventil\n#ZBT verchromt\n#ZBM x\n#ZBE m\n#ZBN 4712\n#ZBT Schlauch\n#END\n"
           "#NUM 5\n#BEZ Ohne Material\n#TYP Verbraucher\n#STP AV\n#BLK O_*\n#QKW 0.15\n#STL 0\n#ZBM 2\n"
           "#ZBE Stck\n#ZBN 4711\n#ZBT Eckventil\n#END\n";
    // Comfort levels 1 to 3: test time (s) and test flow (l/min) each; "x" is no number.
    std::ofstream(support / "VDI6003.vol") << "#NUM 1\n#ZTP 45\n#KST 10:5.4:x:7.2\n#END\n"
                                              "#NUM 3\n#ZTP 0\n#KST 10:5\n#END\n";
    std::ofstream(support / "UPC_2015.vol") << "#NUM 1\n#BEZ Lavatory\n#PMN 800\n#QKW 0.0001\n#BDN 20\n"
                                               "#FUN 1:0.5:0.5:0.7\n#FUN 2:1:1:1.4\n#END\n";
    vxNetTecManager::Setup setup;
    setup.supportFolder = AfxWindowsPath(support.string() + "/");
    setup.dataFolder = AfxWindowsPath((tempDir() / "data").string() + "/");
    setup.netCode = L"TW";
    setup.typeFromName = GetBauteilTypeFromName;
    SetTecManager(std::make_unique<vxNetTecManager>(setup));
  }
  void TearDown() override {
    DeleteNetContainer();
    SetTecManager(nullptr);
    EmptyDrawingFixture::TearDown();
  }

  CString appendLine() {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
    EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
    ms->close();
    return CString(id.handle().ascii().c_str());
  }
  vxNetTecData* record(const wchar_t* number) { return GetTecManager()->findTecDataInFile(L"1988", number); }
  std::unique_ptr<TwVerbraucher> consumer(const wchar_t* number, const CString& id = CString()) {
    auto c = std::make_unique<TwVerbraucher>(id);
    c->setDefaults();
    c->setTecData(record(number));
    return c;
  }
};

// Every value of the component and material records comes back from the saved drawing; a stored
// height mode of 2 reads as 0 and a stored flushing volume not above 0 keeps the one already there.
TEST_F(ConsumerRecordsTest, RecordsThroughASavedAndReopenedDrawing) {
  const CString first = appendLine(), second = appendLine();
  {
    TwVerbraucher c(first);
    c.setDefaults();
    c.mindestfliessdruck = 120000.0f;
    c.durchflussKalt = 0.00015f;
    c.durchflussWarm = 0.0001f;
    c.dauerdurchflussKalt = 0.00002f;
    c.dauerdurchflussWarm = -1.0f;
    c.hoehendifferenz = 1.25f;
    c.hoehendifferenzModus = 1;
    c.spitzendurchfluss = 1;
    c.nennweite = 20;
    c.spuelung.bisArt = 2;
    c.spuelung.bisKalt = L"2F";
    c.spuelung.bisWarm = L"30";
    c.spuelung.anzahlKalt = 3;
    c.spuelung.anzahlWarm = 4;
    c.spuelmengeKalt = 6.5f;
    c.spuelmenge = 2.0f;
    c.spuelmengeWarm = 4.0f;
    c.nutzungshaeufigkeit = 2.5f;
    c.fuAusTabelle = 1;
    c.belegung = 2;
    c.fu.coldUnits = 1.5;
    c.fu.hotUnits = 0.5;
    c.fu.totalUnits = 2.0;
    c.armaturId = 4711;
    c.armaturZugewiesen = 1;
    ASSERT_TRUE(c.saveXData(RecordKinds()));

    TwVerbraucher d(second);
    d.setDefaults();
    d.hoehendifferenzModus = 2;
    d.spuelmengeKalt = 0.0f;
    d.spuelmengeWarm = -3.0f;  // a design value
    ASSERT_TRUE(d.saveXData(RecordKinds()));
  }
  ASSERT_TRUE(saveAndReopen());

  TwVerbraucher c(first);
  c.setDefaults();
  ASSERT_TRUE(c.loadXData(RecordKinds()));
  EXPECT_FLOAT_EQ(c.mindestfliessdruck, 120000.0f);
  EXPECT_FLOAT_EQ(c.durchflussKalt, 0.00015f);
  EXPECT_FLOAT_EQ(c.durchflussWarm, 0.0001f);
  EXPECT_FLOAT_EQ(c.dauerdurchflussKalt, 0.00002f);
  EXPECT_FLOAT_EQ(c.dauerdurchflussWarm, -1.0f);
  EXPECT_FLOAT_EQ(c.hoehendifferenz, 1.25f);
  EXPECT_TRUE(c.isHeightDifferenceGiven());
  EXPECT_EQ(c.spitzendurchfluss, 1);
  EXPECT_EQ(c.nennweite, 20);
  EXPECT_EQ(c.spuelung.bisArt, 2);
  EXPECT_EQ(c.spuelung.bisKalt, L"2F");
  EXPECT_EQ(c.spuelung.bisWarm, L"30");
  EXPECT_EQ(c.spuelung.anzahlKalt, 3);
  EXPECT_EQ(c.spuelung.anzahlWarm, 4);
  EXPECT_FLOAT_EQ(c.spuelmengeKalt, 6.5f);
  EXPECT_FLOAT_EQ(c.spuelmenge, 2.0f);
  EXPECT_FLOAT_EQ(c.spuelmengeWarm, 4.0f);
  EXPECT_FLOAT_EQ(c.nutzungshaeufigkeit, 2.5f);
  EXPECT_EQ(c.fuAusTabelle, 1);
  EXPECT_EQ(c.belegung, 2);
  EXPECT_DOUBLE_EQ(c.fu.coldUnits, 1.5);
  EXPECT_DOUBLE_EQ(c.fu.totalUnits, 2.0);
  EXPECT_EQ(c.fu.kind, 4);
  EXPECT_EQ(c.armaturId, 4711);
  EXPECT_EQ(c.armaturZugewiesen, 1);

  TwVerbraucher d(second);
  d.setDefaults();
  d.spuelmengeKalt = 3.0f;
  d.spuelmengeWarm = 5.0f;
  ASSERT_TRUE(d.loadXData(RecordKinds()));
  EXPECT_EQ(d.hoehendifferenzModus, 0);
  EXPECT_FLOAT_EQ(d.spuelmengeKalt, 3.0f);
  EXPECT_FLOAT_EQ(d.spuelmengeWarm, 5.0f);

  // Under IPC the occupancy table is not used: the flag is cleared on reading.
  settings().calculationStandard = kStdIpc2018;
  TwVerbraucher ipc(first);
  ipc.setDefaults();
  ASSERT_TRUE(ipc.loadXData(RecordKinds()));
  EXPECT_EQ(ipc.fuAusTabelle, 0);
}

// The old block: 29 bytes with the DN (above 200 not taken), 27 bytes without it; other lengths
// are not read.
TEST_F(ConsumerRecordsTest, OldFixedBlocks) {
  struct Case {
    const char* what;
    size_t length;
    int16_t storedDn;
    bool read;
    int16_t dn;
  };
  const Case cases[] = {
      {"29 bytes", 29, 20, true, 20},
      {"29 bytes, DN 250", 29, 250, true, -1},
      {"27 bytes", 27, 20, true, -1},
      {"28 bytes", 28, 20, false, 7},
  };
  std::vector<CString> handles;
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes;
    for (float v : {150000.0f, 0.0002f, 0.0001f, 0.00003f, 0.00004f, 2.5f}) AppendFloat(bytes, v);
    AppendInt16(bytes, 2);  // height mode 2: read as 0
    bytes.push_back(1);     // peak flow considered
    AppendInt16(bytes, c.storedDn);
    bytes.resize(c.length);
    const CString h = appendLine();
    vxResbufList list;
    list.AddString(kXdAppName, L"Vexaro_1988");
    list.AddBinary(kXdBinary, bytes.data(), static_cast<short>(bytes.size()));
    ASSERT_TRUE(cad->setXData(h, list)) << c.what;
    handles.push_back(h);
  }
  ASSERT_TRUE(saveAndReopen());
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    TwVerbraucher consumer(handles[i]);
    consumer.setDefaults();
    consumer.nennweite = 7;
    consumer.loadXData(RecordKinds());
    EXPECT_EQ(consumer.nennweite, c.dn) << c.what;
    EXPECT_FLOAT_EQ(consumer.mindestfliessdruck, c.read ? 150000.0f : -1.0f) << c.what;
    EXPECT_FLOAT_EQ(consumer.dauerdurchflussWarm, c.read ? 0.00004f : -1.0f) << c.what;
    EXPECT_FLOAT_EQ(consumer.hoehendifferenz, c.read ? 2.5f : 0.0f) << c.what;
    EXPECT_EQ(consumer.hoehendifferenzModus, 0) << c.what;
    EXPECT_EQ(consumer.spitzendurchfluss, c.read ? 1 : 2) << c.what;
  }
}

// Queries, valve selections and label keys by standard.
TEST_F(ConsumerRecordsTest, QueriesSelectionsAndKeys) {
  auto basin = consumer(L"1");
  int32_t dn = 0;
  EXPECT_EQ(basin->queryValue(34, &dn, 0), 1);
  EXPECT_EQ(dn, 15);  // the table DN
  basin->nennweite = 25;
  basin->queryValue(34, &dn, 0);
  EXPECT_EQ(dn, 25);
  EXPECT_EQ(basin->queryValue(36, nullptr, 0), 0);  // automatic, undecided
  basin->spitzendurchfluss = 1;
  EXPECT_EQ(basin->queryValue(36, nullptr, 0), 1);
  EXPECT_EQ(basin->queryValue(106, nullptr, 0), 0);  // table flows are not entered
  basin->dauerdurchflussWarm = 0.0f;
  EXPECT_EQ(basin->queryValue(106, nullptr, 0), 1);
  EXPECT_EQ(basin->queryValue(107, nullptr, 0), 0);
  basin->mindestfliessdruck = 0.0f;
  EXPECT_EQ(basin->queryValue(107, nullptr, 0), 1);
  EXPECT_EQ(basin->queryValue(21, &dn, 0), 0);

  struct Selection {
    int32_t type;
    bool taken;
  };
  for (const Selection& s : {Selection{5560, true}, Selection{5568, true}, Selection{AT_FESTWIDERSTAND, false}}) {
    auto c = consumer(L"1");
    ARMATUR chosen;
    chosen.nId = 77;
    chosen.nTyp = s.type;
    EXPECT_EQ(c->takeArmaturSelection(&chosen), s.taken) << s.type;
    EXPECT_EQ(c->armaturId, s.taken ? 77 : 0) << s.type;
    EXPECT_EQ(c->armaturZugewiesen, s.taken ? 1 : 0) << s.type;
  }
  EXPECT_FALSE(basin->takeArmaturSelection(nullptr));

  struct Key {
    int standard;
    const wchar_t* key;
  };
  for (const Key& k :
       {Key{kStdVewin, L"VX_PW_TAP_VEWIN"}, Key{kStdSvgwW3, L"VX_PW_TAP_SVGW"}, Key{kStdSnip, L"VX_PW_TAP_SNIP"},
        Key{kStdIpc2015, L"VX_PW_TAP_US"}, Key{kStdDin1988_300, L"VX_PW_TAP"}, Key{kStdNfDtu, L"VX_PW_TAP"}}) {
    settings().calculationStandard = k.standard;
    EXPECT_EQ(basin->getLabelElementKey(), k.key) << k.standard;
  }
}

// The technical data: the VDI 6003 record of the same number (a value that is no
// number stays -1), the missing design data report, and under UPC the US record of the standard's
// file with its fixture units.
TEST_F(ConsumerRecordsTest, TechnicalDataWithVdi6003AndUsRecords) {
  settings().drawingType = 1;
  auto basin = consumer(L"1");
  EXPECT_FALSE(basin->isSchemaSymbol());  // "#G3D" is a mark of the drawing host only
  EXPECT_FLOAT_EQ(basin->getVdi6003Wert(), 45.0f);
  EXPECT_FLOAT_EQ(basin->getPruefzeit(1), 10.0f);
  EXPECT_FLOAT_EQ(basin->getPruefdurchfluss(1), 5.4f);
  EXPECT_FLOAT_EQ(basin->getPruefzeit(2), -1.0f);
  EXPECT_FLOAT_EQ(basin->getPruefdurchfluss(2), 7.2f);
  EXPECT_FLOAT_EQ(basin->getPruefzeit(3), -1.0f);
  EXPECT_TRUE(basin->hasVdi6003Daten());

  auto station = consumer(L"3");  // a temperature of 0: incomplete
  EXPECT_FALSE(station->hasVdi6003Daten());
  EXPECT_EQ(station->spitzendurchfluss, 0);  // "#ASK 3"
  auto urinal = consumer(L"2");              // no VDI 6003 record at all
  EXPECT_FALSE(urinal->hasVdi6003Daten());
  EXPECT_FLOAT_EQ(urinal->getVdi6003Wert(), -1.0f);
  EXPECT_EQ(ReportsWith(L"Fehlende Auslegungsdaten"), 1);  // the urinal's

  settings().calculationStandard = kStdUpc2015;
  auto us = consumer(L"1");
  EXPECT_EQ(us->getName(), L"Lavatory");
  EXPECT_FLOAT_EQ(us->getTecDaten().pmn, 80000.0f);  // 800 mbar
  EXPECT_EQ(us->getTecDaten().dn, 20);
  EXPECT_DOUBLE_EQ(us->fu.coldUnits, 1.0);  // the public record of a public project
  EXPECT_EQ(ReportsWith(L"für das gewählte Verfahren"), 0);
  // Without US data the second report is added.
  auto usUrinal = consumer(L"2");
  EXPECT_EQ(ReportsWith(L"für das gewählte Verfahren"), 1);
}

// The check before sizing, flushing times (volume / design flow) and cistern sizes.
TEST_F(ConsumerRecordsTest, CheckBeforeSizingAndFlushingTimes) {
  auto urinal = consumer(L"2");
  urinal->spitzendurchfluss = 1;
  EXPECT_EQ(urinal->calculate(), 99);
  EXPECT_EQ(ReportsWith(L"Fehlende Volumenstromangaben"), 1);
  auto basin = consumer(L"1");
  basin->spitzendurchfluss = 1;
  basin->calculate();
  EXPECT_EQ(ReportsWith(L"Fehlende Volumenstromangaben"), 1);  // the basin has its table flows

  struct Case {
    const char* what;
    int32_t kind;
    float volume;
    float flow;  // m³/s
    double seconds;
  };
  const Case cases[] = {
      {"6 l at 0.2 l/s", 2, 6.0f, 0.0002f, 30.0},
      {"cistern 4.5 l is 5 l, at 0.13 l/s", 1, 4.5f, 0.00013f, 5.0 / 0.13},
      {"cistern 8 l is 9 l, at 0.1 l/s", 1, 8.0f, 0.0001f, 90.0},
      {"no design flow", 2, 6.0f, 0.0f, 0.0},
  };
  for (const Case& c : cases) {
    auto tap = consumer(L"2");
    tap->spuelart = c.kind;
    tap->spuelmengeKalt = tap->spuelmengeWarm = c.volume;
    tap->durchflussKalt = tap->durchflussWarm = c.flow;
    EXPECT_NEAR(tap->getSpueldauerKalt(), c.seconds, 1e-4) << c.what;
    EXPECT_NEAR(tap->getSpueldauerWarm(), c.seconds, 1e-4) << c.what;
  }
}

// The water of the pipe run a flushing station flushes: the last section of positive length of its
// cold flow path (3 m of 16 mm: 3 · π/4 · 0.016² m³ = 0.60319 l); a cistern flushes none; a tap on
// hot pipes only takes its cold volume from the second hot flow path.
TEST_F(ConsumerRecordsTest, FunctionalFlushVolumeAlongTheFlowPath) {
  TestNet net;
  auto tap = consumer(L"3");
  tap->anschluesseKalt = 1;
  TestPart* pipe = net.part(BT_ROHR);
  pipe->length = 3.0;
  TestPart* shortPipe = net.part(BT_ROHR);
  shortPipe->length = 2.0;
  vxNetTeilstrecke* feed = net.section({pipe});
  feed->getDimension().innerDiameter = 0.016;
  vxNetTeilstrecke* branch = net.section({shortPipe});
  branch->getDimension().innerDiameter = 0.020;
  vxNetTeilstrecke* end = net.section({tap.get()});  // the consumer's own section, no length
  vxNetContainer* container = GetNetContainer();
  ASSERT_NE(container, nullptr);
  // The test owns the paths; the container only lists them until the end of the test.
  const auto add = [&](uint32_t medium, std::initializer_list<vxNetTeilstrecke*> sections) {
    vxNetFliessweg* path = net.path(sections);
    path->setMedium(medium);
    path->setEndBauteil(tap.get());
    container->getFliesswege().Add(path);
  };
  add(MEDIUM_KALT, {feed, end});
  add(MEDIUM_WARM, {branch, end});
  add(MEDIUM_WARM, {feed, branch, end});
  const double area16 = std::numbers::pi / 4.0 * 0.016 * 0.016;
  const double area20 = std::numbers::pi / 4.0 * 0.020 * 0.020;
  EXPECT_NEAR(tap->getFunktionsspuelmengeKalt(), 3.0 * area16 * 1000.0, 1e-6);
  EXPECT_DOUBLE_EQ(tap->getFunktionsspuelmengeWarm(), 0.0);  // no warm connection, one cold
  tap->anschluesseKalt = 0;
  tap->anschluesseWarm = 2;
  EXPECT_NEAR(tap->getFunktionsspuelmengeWarm(), 2.0 * area20 * 1000.0, 1e-6);  // the first warm path
  EXPECT_NEAR(tap->getFunktionsspuelmengeKalt(), 2.0 * area20 * 1000.0, 1e-6);  // the second warm path
  tap->spuelart = 1;
  EXPECT_DOUBLE_EQ(tap->getFunktionsspuelmengeKalt(), 0.0);
  container->getFliesswege().RemoveAll();
}

namespace {

// A pipe whose medium the consumer's connection counts.
class MediumPipe : public TestPart {
 public:
  explicit MediumPipe(uint16_t medium) : TestPart(BT_ROHR) { setMedium(medium); }
  bool isRohr() const override { return true; }
};

// A cold and a warm connection, each to a pipe of its medium (kept in `pipes`).
void ConnectColdAndWarm(vxNetBauteil& component, std::vector<std::unique_ptr<MediumPipe>>& pipes) {
  for (uint16_t medium : {MEDIUM_KALT, MEDIUM_WARM}) {
    pipes.push_back(std::make_unique<MediumPipe>(medium));
    auto* connection = new vxNetAnschluss;
    connection->connected = pipes.back().get();
    component.addAnschluss(connection);
  }
}

bool HasRow(const CLabelInfoArmaturList& list, const wchar_t* key) {
  return list.GetSize() > 0 && list.GetAt(0)->findItem(key) >= 0;
}

}  // namespace

// The label table follows the standard; values by connection: a design flow without a warm connection
// is 0 and "LU_W" is not filled; loading units, tapping units (0.166 l/s: (0.166 / 0.083)² = 4; with a
// flush valve 0.417 l/s: 1), the two-connection flushing text and the peak-flow mode's own text.
TEST_F(ConsumerRecordsTest, LabelTableByStandardAndValuesByConnection) {
  struct Rows {
    int standard;
    bool tappingUnits, loadingUnit, usageUnit, fixtureUnits, dischargeTime;
  };
  for (const Rows& r :
       {Rows{kStdVewin, true, false, false, false, true}, Rows{kStdSvgwW3, false, true, false, false, true},
        Rows{kStdSnip, false, false, true, false, false}, Rows{kStdDin1988_300, false, false, true, false, true},
        Rows{kStdUpc2018, false, false, false, true, true}, Rows{kStdNfDtu, false, false, false, false, true}}) {
    settings().calculationStandard = r.standard;
    const CLabelInfoArmaturList& list = TwVerbraucher::getLabelElements();
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_TRUE(HasRow(list, L"VX_PW_PEAK_FLOW_CONSIDERED")) << r.standard;
    EXPECT_EQ(HasRow(list, L"VX_PW_TAPPING_UNITS_PWH"), r.tappingUnits) << r.standard;
    EXPECT_EQ(HasRow(list, L"VX_PW_TAPPING_UNITS_PWC"), r.tappingUnits) << r.standard;
    EXPECT_EQ(HasRow(list, L"VX_PW_DESIGN_LOADING_UNIT"), r.loadingUnit) << r.standard;
    EXPECT_EQ(HasRow(list, L"VX_PW_USAGEUNIT_NAME"), r.usageUnit) << r.standard;
    EXPECT_EQ(HasRow(list, L"VX_PW_US_WSFU_TOTAL"), r.fixtureUnits) << r.standard;
    EXPECT_EQ(HasRow(list, L"VX_PW_DISCHARGE_TIME_PWH"), r.dischargeTime) << r.standard;
  }
  settings().calculationStandard = kStdVewin;

  std::vector<std::unique_ptr<MediumPipe>> pipes;
  const auto connect = [&](TwVerbraucher& c, std::initializer_list<uint16_t> media) {
    for (uint16_t medium : media) {
      pipes.push_back(std::make_unique<MediumPipe>(medium));
      auto* connection = new vxNetAnschluss;
      connection->connected = pipes.back().get();
      c.addAnschluss(connection);
    }
    c.prepareCalculation();
  };
  const auto value = [](TwVerbraucher& c, const wchar_t* key, bool* filled = nullptr) {
    vxAttribute a;
    a.key = key;
    const bool done = c.fillLabelAttribute(a);
    if (filled) *filled = done;
    return a;
  };
  auto wc = consumer(L"2");
  connect(*wc, {MEDIUM_KALT, MEDIUM_KALT});
  wc->durchflussKalt = 0.000166f;
  EXPECT_NEAR(value(*wc, L"VX_PW_TAPPING_UNITS_PWC").dblValue, 4.0, 1e-3);
  EXPECT_DOUBLE_EQ(value(*wc, L"TEW").dblValue, 0.0);
  EXPECT_DOUBLE_EQ(value(*wc, L"VX_PW_DESIGN_FLOWRATE_PWH").dblValue, 0.0);
  EXPECT_NEAR(value(*wc, L"VX_PW_DESIGN_FLOWRATE_PWC").dblValue, 0.000166, 1e-9);
  bool filled = true;
  value(*wc, L"LU_W", &filled);
  EXPECT_FALSE(filled);
  EXPECT_NEAR(value(*wc, L"LU_K", &filled).dblValue, 1.66, 1e-4);  // 0.166 l/s × 10
  EXPECT_TRUE(filled);
  wc->druckspueler = true;
  wc->durchflussKalt = 0.000417f;
  EXPECT_NEAR(value(*wc, L"TEK").dblValue, 1.0, 1e-3);

  wc->spuelart = 2;
  wc->spuelmengeKalt = 6.0f;
  wc->spuelmengeWarm = 4.0f;
  const CString both = value(*wc, L"VX_PW_TAPPING_VOLUME_PWC").text;
  EXPECT_EQ(both.Find(L"Spülmenge PWC 1: 6"), 0) << both.GetString();
  EXPECT_GT(both.Find(L", PWC 2: 4"), 0) << both.GetString();
  EXPECT_TRUE(value(*wc, L"VX_PW_TAPPING_VOLUME_PWH").text.IsEmpty());  // no warm connection
  EXPECT_EQ(value(*wc, L"VX_PW_MEDIUM_TYPE").text, L"PWC");

  auto basin = consumer(L"1");
  connect(*basin, {MEDIUM_KALT, MEDIUM_WARM});
  EXPECT_EQ(value(*basin, L"VX_PW_MEDIUM_TYPE").text, L"PWC & PWH");
  EXPECT_NEAR(value(*basin, L"QWW").dblValue, 0.00007, 1e-9);
  struct Mode {
    signed char mode;
    const wchar_t* text;
  };
  for (const Mode& m : {Mode{0, L"nicht berücksichtigt"}, Mode{1, L"berücksichtigt"}, Mode{2, L"automatisch"}}) {
    basin->spitzendurchfluss = m.mode;
    basin->spitzeAutomatikErgebnis = 1;  // the decision does not name the mode
    EXPECT_EQ(value(*basin, L"VX_PW_PEAK_FLOW_CONSIDERED").text, m.text) << int(m.mode);
  }
  settings().calculationStandard = kStdSvgwW3;
  // (0.07 + 0.07) l/s × 10
  EXPECT_NEAR(value(*basin, L"VX_PW_DESIGN_LOADING_UNIT").dblValue, 1.4, 1e-4);
}

// Every key of the consumer's key table named, on a wash basin (record 1: 0.07 l/s cold and warm,
// 1000 Pa) with a cold and a warm connection, under NEN 1006: a short key answers as its long key
// does. Worked by hand: the tapping units (0.07 / 0.083)² = 0.7113 each, the loading units
// (0.07 + 0.07) l/s × 10 = 1.4 and "LU_K" 0.07 × 10 = 0.7, the use frequency 2.5 as "2.5", the
// fixture units 3.5 total and a negative cold sum shown as 0; no section and no flow path: 0.
TEST_F(ConsumerRecordsTest, EveryKeyOfTheConsumerTableNamed) {
  settings().calculationStandard = kStdVewin;
  std::vector<std::unique_ptr<MediumPipe>> pipes;
  auto basin = consumer(L"1");
  ConnectColdAndWarm(*basin, pipes);
  basin->prepareCalculation();
  basin->nutzungshaeufigkeit = 2.5f;
  basin->fu.totalUnits = 3.5;
  basin->fu.coldUnits = -1.0;
  const auto fill = [&basin](const CString& key, bool* answered = nullptr) {
    vxAttribute a;
    a.key = key;
    const bool done = basin->fillLabelAttribute(a);
    if (answered) *answered = done;
    return a;
  };
  // The key groups of the table in its order; the first key of a group is the long one, the
  // others its short forms.
  const std::vector<std::vector<const wchar_t*>> groups = {
      {L"VX_PW_ELEMENT_DN", L"DN"},
      {L"VX_PW_PRESSURE_MIN", L"PMIN"},
      {L"VX_PW_DESIGN_FLOWRATE_PWC", L"QK", L"QKW"},
      {L"VX_PW_DESIGN_FLOWRATE_PWH", L"QW", L"QWW"},
      {L"VX_PW_DESIGN_LOADING_UNIT"},
      {L"LU_K"},
      {L"LU_W"},
      {L"VX_PW_TAPPING_VOLUME", L"SPM"},
      {L"VX_PW_TAPPING_VOLUME_PWC"},
      {L"VX_PW_TAPPING_VOLUME_PWH"},
      {L"VX_PW_TAPPING_TIME_PWC"},
      {L"VX_PW_TAPPING_TIME_PWH"},
      {L"VX_PW_TAPPING_UNTIL_ITEM_PWC"},
      {L"VX_PW_TAPPING_UNTIL_ITEM_PWH"},
      {L"VX_PW_DISCHARGE_TIME_PWH"},
      {L"VX_PW_ELEMENT_MANUFACTURER_NAME"},
      {L"VX_PW_ELEMENT_TYPE_NAME"},
      {L"VX_PW_ELEMENT_MODEL_NAME"},
      {L"VX_PW_ELEMENT_ARTICLE_NUMBER"},
      {L"VX_PW_TAPPING_UNITS_PWH", L"TEW"},
      {L"VX_PW_TAPPING_UNITS_PWC", L"TEK"},
      {L"VX_PW_FLOWPATH_NUMBER", L"FL"},
      {L"VX_PW_LEG_NUMBER"},
      {L"VX_PW_USE_FREQ"},
      {L"VX_PW_MEDIUM_TYPE"},
      {L"VX_PW_PRESSURE_DIFFERENCE"},
      {L"VX_PW_PEAK_FLOW_CONSIDERED"},
      {L"VX_PW_USAGEUNIT_NAME", L"NE"},
      {L"VX_PW_US_OCCUPANCY"},
      {L"VX_PW_US_WSFU_TOTAL"},
      {L"VX_PW_US_WSFU_COLD"},
      {L"VX_PW_US_WSFU_HOT"},
  };
  std::vector<CString> named;
  for (const auto& group : groups)
    for (const wchar_t* key : group) named.emplace_back(key);
  EXPECT_EQ(ConsumerLabelKeys(), named);
  for (const auto& group : groups) {
    bool answered = false;
    const vxAttribute first = fill(group.front(), &answered);
    EXPECT_TRUE(answered) << CStringA(group.front()).GetString();
    for (size_t i = 1; i < group.size(); ++i) {
      const vxAttribute alias = fill(group[i], &answered);
      EXPECT_TRUE(answered) << CStringA(group[i]).GetString();
      EXPECT_EQ(alias.text, first.text) << CStringA(group[i]).GetString();
      EXPECT_DOUBLE_EQ(alias.dblValue, first.dblValue) << CStringA(group[i]).GetString();
    }
  }
  const struct {
    const wchar_t* key;
    double value;
  } byHand[] = {{L"VX_PW_TAPPING_UNITS_PWC", 0.7113}, {L"VX_PW_TAPPING_UNITS_PWH", 0.7113},
                {L"VX_PW_DESIGN_LOADING_UNIT", 1.4},  {L"LU_K", 0.7},
                {L"VX_PW_US_WSFU_TOTAL", 3.5},        {L"VX_PW_US_WSFU_COLD", 0.0}};
  for (const auto& h : byHand) EXPECT_NEAR(fill(h.key).dblValue, h.value, 1e-4) << CStringA(h.key).GetString();
  EXPECT_EQ(fill(L"VX_PW_USE_FREQ").text, L"2.5");
  EXPECT_EQ(fill(L"VX_PW_MEDIUM_TYPE").text, L"PWC & PWH");
  // The long keys match exactly.
  bool answered = true;
  fill(L"vx_pw_use_freq", &answered);
  EXPECT_FALSE(answered);
}

// The usage unit's name comes from the unit list of the settings at the index the consumer's section
// holds, only under DIN 1988-300 and SNiP with usage units switched on; the occupancy names the
// fixture-unit kind, kind 4 the project's occupancy followed by "(global)".
TEST_F(ConsumerRecordsTest, UsageUnitNameAndOccupancyLabels) {
  auto tap = consumer(L"1");
  vxNetTeilstrecke section;
  section.addBauteil(tap.get());
  tap->setOwner(&section);
  CNutzungseinheitListe& units = settings().getNutzungseinheiten();
  units.clear();
  units.addUnit(L"Wohnung EG", 2);
  units.addUnit(L"Wohnung OG", 3);
  const auto value = [&](const wchar_t* key) {
    vxAttribute a;
    a.key = key;
    tap->fillLabelAttribute(a);
    return a.text;
  };
  const struct {
    int32_t standard;
    int considered;
    int32_t index;
    const wchar_t* name;
  } cases[] = {
      {kStdDin1988_300, 1, 1, L"Wohnung OG"}, {kStdSnip, 1, 0, L"Wohnung EG"}, {kStdDin1988_300, 1, 2, L""},
      {kStdDin1988_300, 1, -1, L""},          {kStdDin1988_300, 0, 1, L""},    {kStdDin1988_3, 1, 1, L""},
  };
  for (const auto& c : cases) {
    settings().calculationStandard = c.standard;
    settings().considerUsageUnits = c.considered;
    section.setNutzungseinheitIndex(c.index);
    EXPECT_EQ(value(L"VX_PW_USAGEUNIT_NAME"), c.name) << c.standard << " " << c.considered << " " << c.index;
    EXPECT_EQ(value(L"NE"), c.name);
  }
  settings().calculationStandard = kStdUpc2015;
  settings().occupancy = 1;
  const struct {
    int32_t kind;
    const wchar_t* text;
  } kinds[] = {{0, L"benutzerdefiniert"}, {1, L"privat"},          {2, L"öffentlich"},
               {3, L"spezial/andere"},    {4, L"privat (global)"}, {5, L""}};
  for (const auto& k : kinds) {
    tap->fu.kind = k.kind;
    EXPECT_EQ(value(L"VX_PW_US_OCCUPANCY"), k.text) << k.kind;
  }
  units.clear();
  tap->setOwner(nullptr);
}

// Under SP 30.13330 the device flow of the section's building (0.2 l/s of one medium) is the design
// flow and raises an entered continuous flow; without a section the entered values count.
TEST_F(ConsumerRecordsTest, SnipDeviceFlowOfTheSectionsBuilding) {
  SNiP_GebaudeDaten building;
  building.q0hrTot = 300.0;
  building.q0hrSingle = 200.0;
  building.q0Tot = 0.3;
  building.q0Single = 0.2;
  building.quHrTot = 10.0;
  building.number = 403;
  building.name = L"Werkstatt";
  CSnipGebaeudeListe project(CString{});
  project.add(building);
  settings().snipUserBuildingsText = project.writeToString();
  settings().calculationStandard = kStdSnip;

  auto tap = consumer(L"2");
  tap->durchflussKalt = 0.0001f;
  tap->durchflussWarm = 0.0001f;
  tap->dauerdurchflussKalt = 0.00005f;
  EXPECT_DOUBLE_EQ(tap->getSnipDurchfluss(), 0.0);  // no section
  EXPECT_NEAR(tap->getDurchflussKalt(), 0.0001, 1e-9);
  EXPECT_NEAR(tap->getDauerdurchflussKalt(), 0.00005, 1e-9);

  vxNetTeilstrecke section;
  section.getSectionValues().buildingType = 403;
  tap->setOwner(&section);
  EXPECT_NEAR(tap->getSnipDurchfluss(), 0.0002, 1e-12);
  EXPECT_NEAR(tap->getDurchflussKalt(), 0.0002, 1e-12);
  EXPECT_NEAR(tap->getDurchflussWarm(), 0.0002, 1e-12);
  EXPECT_NEAR(tap->getDauerdurchflussKalt(), 0.0002, 1e-12);  // raised to the device flow
  EXPECT_DOUBLE_EQ(tap->getDauerdurchflussWarm(), 0.0);       // none entered, none in the table
  tap->dauerdurchflussKalt = 0.0005f;
  EXPECT_NEAR(tap->getDauerdurchflussKalt(), 0.0005, 1e-9);
  settings().calculationStandard = kStdDin1988_300;
  EXPECT_NEAR(tap->getDurchflussKalt(), 0.0001, 1e-9);
  tap->setOwner(nullptr);
}

// The bill of materials: nothing for a record without material; the record's accessory rows with their
// own quantities (a quantity that is no number gives no line) before the component's own line.
TEST_F(ConsumerRecordsTest, BillOfMaterialsWithTheRecordsAccessories) {
  StListeClass none;
  EXPECT_FALSE(consumer(L"5")->addBillOfMaterials(none, nullptr, 1.0));
  EXPECT_EQ(none.GetSize(), 0);

  auto sink = consumer(L"4");
  sink->setPieceCount(3);
  StListeClass list;
  ASSERT_TRUE(sink->addBillOfMaterials(list, nullptr, 1.0));
  ASSERT_EQ(list.GetSize(), 2);
  EXPECT_EQ(list[0]->articleNumber, L"4711");
  EXPECT_FLOAT_EQ(list[0]->quantity, 2.0f);
  EXPECT_EQ(list[0]->unit, L"Stck");
  EXPECT_EQ(list[0]->shortText, L"Eckventil\nverchromt");
  EXPECT_EQ(list[1]->articleKey, L"ZZ01000000");  // the generic line (no DN), three pieces
  EXPECT_FLOAT_EQ(list[1]->quantity, 3.0f);
}

// The tapping valve from the catalogue: the shipped neutral valves (design flows and minimum flow
// pressures of DIN 1988-300, table 2) by fixture kind, and a valve of the test's own with a loss curve.
class ConsumerValveTest : public ConsumerRecordsTest {
 protected:
  void SetUp() override {
    ConsumerRecordsTest::SetUp();
    if (HasFatalFailure()) return;
    TwArmaturContainer& c = TwArmaturContainer::instance();
    c.removeAll();
    ASSERT_GT(c.loadKatalog(CString((std::string(VX_DATA_DIR) + "/Support/Armaturen").c_str())), 0);
    // A shower valve: 200 mbar at 360 l/h, 800 mbar at 720 l/h; its cold minimum pressure only.
    const std::filesystem::path own = tempDir() / "Entnahme_eigen.txt";
    std::ofstream(own)
        << "ARMATUREN { MODELL { KATALOG = \"EIGEN\"; VENTILTYP = \"5560\"; ARMATUR { ID = \"99000001\"; "
           "DN = \"20\"; VERBRAUCHERTYP = \"3\"; QKALT = \"540\"; QWARM = \"540\"; PMINKALT = \"1\"; "
           "EIGENE_SPUELART = \"1\"; EAKURVE { P = \"200:0:360\"; P = \"800:0:720\"; } } } }";
    ASSERT_EQ(c.readKatalogDatei(CString(own.string().c_str()), AT_ENTNAHMEARMATUR), 1);
  }
  void TearDown() override {
    TwArmaturContainer::instance().removeAll();
    TwArmaturContainer::instance().loadKatalog(CString((std::string(VX_DATA_DIR) + "/Support/Armaturen").c_str()));
    ConsumerRecordsTest::TearDown();
  }
  void preselect(const wchar_t* model) {
    auto* stored = new vxVDIArmaturen::vxArmaturenModell;
    stored->setKatalogId(model);
    TwArmaturContainer::instance().addGlobal(stored);
  }
  std::unique_ptr<TwVerbraucher> tap(int32_t subType, int cold, int warm) {
    auto c = consumer(L"2");
    c->setSubType(subType);
    c->anschluesseKalt = cold;
    c->anschluesseWarm = warm;
    return c;
  }
};

// Flows by connection mix and loss from the minimum flow pressure: 0.07 l/s = 252 l/h at 1 bar,
// 0.13 l/s at 0.5 bar for the cistern, which on hot pipes only takes its cold value.
TEST_F(ConsumerValveTest, OperatingPointOfTheNeutralValvesByConnectionMix) {
  for (const wchar_t* model : {L"SD-EA-WT", L"SD-EA-WC", L"SD-EA-AV"}) preselect(model);
  struct Case {
    const char* what;
    int32_t subType;
    int cold, warm;
    int32_t id;
    float kalt, warm2, loss;
  };
  const Case cases[] = {
      {"basin, cold and hot", 50800, 1, 1, 55600201, 0.00007f, 0.00007f, 100000.0f},
      {"basin, cold only", 50800, 1, 0, 55600201, 0.00007f, -1.0f, 100000.0f},
      {"cistern, cold", 50807, 1, 0, 55600601, 0.00013f, -1.0f, 50000.0f},
      {"cistern on hot pipes only", 50807, 0, 1, 55600601, -1.0f, 0.00013f, 0.0f},
      {"washing machine: the outlet valve", 50808, 1, 0, 55600101, 0.0003f, -1.0f, 50000.0f},
  };
  for (const Case& c : cases) {
    auto t = tap(c.subType, c.cold, c.warm);
    ASSERT_TRUE(t->computeArmaturBetriebspunkt(0)) << c.what;
    EXPECT_EQ(t->armaturId, c.id) << c.what;
    EXPECT_EQ(t->armaturDn, 15) << c.what;
    EXPECT_NEAR(t->armaturBetriebspunkt.kalt, c.kalt, 1e-9) << c.what;
    EXPECT_NEAR(t->armaturBetriebspunkt.warm, c.warm2, 1e-9) << c.what;
    EXPECT_NEAR(t->armaturBetriebspunkt.druckverlust, c.loss, 1e-3) << c.what;
  }
  // The valve's flow is the design flow; its minimum pressure the flow pressure.
  auto basin = tap(50800, 1, 1);
  basin->calculate();
  EXPECT_NEAR(basin->getDurchflussKalt(), 0.00007, 1e-9);
  EXPECT_NEAR(basin->getFlowPressure(), 100000.0, 1e-3);
  EXPECT_EQ(basin->getEffektiveNennweite(), 15);
  // No valve of the kind among the preselected: no point.
  auto bath = tap(50806, 1, 1);
  TwArmaturContainer::instance().removeAll();
  EXPECT_FALSE(bath->computeArmaturBetriebspunkt(0));
  EXPECT_EQ(bath->armaturBetriebspunkt.druckverlust, -1.0f);
}

// A valve with a curve: the loss at the design flow from the curve (540 l/h: 200 + 180/360 · 600 =
// 500 mbar); the valve's own flushing kind; the flow limits at the rounding edge (359.9996 l/h is
// 360.000, not below 360; 359.99 is below); a valve without a hot minimum pressure is reported.
TEST_F(ConsumerValveTest, CurveLossFlowLimitsAndMissingValues) {
  preselect(L"EIGEN");
  auto shower = tap(50801, 1, 0);
  shower->durchflussKalt = 0.00015f;
  ASSERT_TRUE(shower->computeArmaturBetriebspunkt(0));
  EXPECT_EQ(shower->armaturDn, 20);
  EXPECT_NEAR(shower->armaturBetriebspunkt.druckverlust, 50000.0, 1.0);
  EXPECT_EQ(shower->spuelart, 4);
  auto cistern = tap(50801, 1, 0);
  cistern->spuelart = 1;
  cistern->computeArmaturBetriebspunkt(0);
  EXPECT_EQ(cistern->spuelart, 1);

  struct Case {
    const char* what;
    float flow;  // m³/s
    int below, above;
  };
  const Case cases[] = {
      {"359.9996 l/h", 359.9996f / 3600000.0f, 0, 0},
      {"359.99 l/h", 359.99f / 3600000.0f, 1, 0},
      {"720 l/h", 0.0002f, 0, 0},
      {"900 l/h", 0.00025f, 0, 1},
  };
  int below = 0, above = 0;
  for (const Case& c : cases) {
    auto t = tap(50801, 1, 0);
    t->durchflussKalt = c.flow;
    t->selectArmatur();
    below += c.below;
    above += c.above;
    EXPECT_EQ(ReportsWith(L"Unterschreitung der Volumenstromgrenzen"), below) << c.what;
    EXPECT_EQ(ReportsWith(L"Überschreitung der Volumenstromgrenzen"), above) << c.what;
  }
  EXPECT_EQ(ReportsWith(L"Fehlende Durchfluss-/ Mindestdruckangaben"), 0);
  auto mixed = tap(50801, 1, 1);
  mixed->durchflussKalt = mixed->durchflussWarm = 0.00015f;
  mixed->selectArmatur();
  EXPECT_EQ(ReportsWith(L"Fehlende Durchfluss-/ Mindestdruckangaben"), 1);

  // A chosen valve the catalogue no longer knows is cleared before the search; one that fits no
  // search is reported and cleared.
  auto gone = tap(50800, 1, 0);
  gone->armaturId = 12345;
  gone->armaturZugewiesen = 1;
  EXPECT_FALSE(gone->computeArmaturBetriebspunkt(15));
  EXPECT_EQ(gone->armaturId, 0);
  EXPECT_EQ(gone->armaturZugewiesen, 0);
  auto unfit = tap(50800, 1, 0);
  unfit->armaturId = 55600201;
  unfit->armaturDn = 15;
  unfit->selectArmatur();
  EXPECT_EQ(ReportsWith(L"Unpassenden Armaturauswahl"), 1);
  EXPECT_EQ(unfit->armaturId, 0);
}

// A component record that holds only the shared values (written before the consumer kept its own)
// reads as complete and leaves the consumer's values as they are.
TEST_F(ConsumerRecordsTest, RecordWithoutTheConsumersOwnValues) {
  for (Vexaro::FilerType kind : {Vexaro::ftBauteil, Vexaro::ftMaterial}) {
    vxResbufList list;
    list.AddString(kXdAppName, L"VX_TW_BT");
    TestPart older(BT_VERBRAUCHER);
    vxDbXDataFiler out(kind, &list);
    ASSERT_TRUE(older.writeBauteilXData(out));
    TwVerbraucher c{CString()};
    c.setDefaults();
    c.durchflussKalt = 0.0002f;
    c.armaturId = 5;
    vxDbXDataFiler in(kind, &list);
    EXPECT_TRUE(c.readXData(in)) << kind;
    EXPECT_TRUE(in.status()) << kind;
    EXPECT_FLOAT_EQ(c.durchflussKalt, 0.0002f);
    EXPECT_EQ(c.armaturId, 5);
  }
}

// A design flow with a continuous share marks the value's prefix (the table's) with the standard's
// continuous-flow letter: "D" in general, "S" under SVGW W3; no mark without a continuous flow
// of that medium, nor under a US code.
TEST_F(ConsumerRecordsTest, ContinuousFlowLetterInTheFlowPrefix) {
  std::vector<std::unique_ptr<MediumPipe>> pipes;
  auto basin = consumer(L"1");
  ConnectColdAndWarm(*basin, pipes);
  basin->prepareCalculation();
  const CLabelInfoArmaturList& list = TwVerbraucher::getLabelElements();
  ASSERT_EQ(list.GetSize(), 1);
  const auto tablePrefix = [&](const wchar_t* key) {
    const LabelInfoArmatur& table = *list.GetAt(0);
    const INT_PTR index = table.findItem(key);
    return index < 0 ? CString() : table.items[index].getPrefix();
  };
  const struct {
    int standard;
    float coldContinuous, warmContinuous;  // m³/s
    const wchar_t* coldMark;
    const wchar_t* warmMark;
  } cases[] = {
      {kStdDin1988_300, 0.00002f, 0.0f, L",D", L""},
      {kStdSvgwW3, 0.0f, 0.00003f, L"", L",S"},
      {kStdDin1988_300, 0.0f, 0.0f, L"", L""},
      {kStdUpc2015, 0.00002f, 0.00002f, L"", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.standard);
    settings().calculationStandard = c.standard;
    basin->dauerdurchflussKalt = c.coldContinuous;
    basin->dauerdurchflussWarm = c.warmContinuous;
    for (const auto& [key, mark] :
         {std::pair{L"VX_PW_DESIGN_FLOWRATE_PWC", c.coldMark}, std::pair{L"VX_PW_DESIGN_FLOWRATE_PWH", c.warmMark}}) {
      const CString prefix = tablePrefix(key);
      ASSERT_FALSE(prefix.IsEmpty()) << CString(key).ToUtf8();
      vxAttribute a;
      a.key = key;
      ASSERT_TRUE(basin->fillLabelAttribute(a));
      EXPECT_EQ(a.prefix, prefix + mark) << CString(key).ToUtf8() << " " << a.prefix.ToUtf8() << " / "
                                         << (prefix + mark).ToUtf8();
    }
  }
  settings().calculationStandard = kStdVewin;
}

// A drawn label of the consumer, read back by ezdxf from the saved drawing: the cold design flow,
// its continuous flow 0.02 l/s, stands behind the prefix "Q(PWC),D"; the warm flow 0.07 l/s carries the
// user's own prefix and postfix; the nominal width 15 shows no prefix, not even the user's one.
TEST_F(ConsumerRecordsTest, DrawnLabelWritesPrefixValueAndPostfix) {
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed";
  vxNetLabel& labels = GetNetLabel();
  const CString userText = labels.userLabels.save(CString());
  settings().calculationStandard = kStdDin1988_300;
  std::vector<std::unique_ptr<MediumPipe>> pipes;
  auto basin = consumer(L"1", appendLine());
  ConnectColdAndWarm(*basin, pipes);
  basin->prepareCalculation();
  basin->dauerdurchflussKalt = 0.00002f;
  basin->dauerdurchflussWarm = 0.0f;
  LabelUserArmatur* own = labels.userLabels.findOrAdd(LabelKeyOf(basin->getTypeKey()));
  ASSERT_NE(own, nullptr);
  own->findOrAddItem(L"VX_PW_DESIGN_FLOWRATE_PWH").prefix = L"Warm:";
  own->findOrAddItem(L"VX_PW_DESIGN_FLOWRATE_PWH").postfix = L" (ber.)";
  own->findOrAddItem(L"VX_PW_ELEMENT_DN").prefix = L"Nennweite";

  LabelElementArray elements;
  for (const wchar_t* tag : {L"VX_PW_DESIGN_FLOWRATE_PWC", L"VX_PW_DESIGN_FLOWRATE_PWH", L"VX_PW_ELEMENT_DN"}) {
    LabelElement e;
    e.tag = tag;
    e.layer = L"VONBLOCK";
    elements.Add(e);
  }
  const CString block = cad->createLabelBlock(true, elements, false, L"");
  ASSERT_FALSE(block.IsEmpty());
  vxBasePlane3d at;
  const CString label = cad->insertBlock(2, basin->getId(), block, L"TEXTE_TW", at, 0, 1.0, 0);
  ASSERT_TRUE(cad->isValidObject(label));
  labels.setBauteilLabel(label, basin.get(), false, CString());

  const CString file = tempFile("consumer-label.dxf");
  ASSERT_TRUE(HostBridgeInterface::saveDbToDwg(L"fixture", file));
  const std::string texts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "for e in d.modelspace().query('INSERT'):\n"
      "    for a in e.attribs:\n"
      "        print(a.dxf.tag + '=' + a.dxf.text)\n"
      "\" '" +
      AfxNativePath(file) + "' 2>&1");
  labels.userLabels.deleteAll();
  if (!userText.IsEmpty()) labels.userLabels.readFromString(userText);
  settings().calculationStandard = kStdVewin;
  // The flows in l/s with two decimals, each with its unit; the nominal width without one.
  EXPECT_EQ(texts,
            "VX_PW_DESIGN_FLOWRATE_PWC=Q(PWC),D 0.02 l/s\n"
            "VX_PW_DESIGN_FLOWRATE_PWH=Warm: 0.07 l/s (ber.)\n"
            "VX_PW_ELEMENT_DN=15\n");
}
