// Generators: technical data (the last positive loss tag wins), the five old binary layouts, the
// record through a saved drawing read by ezdxf, dimensions and their text, the loss, label values
// in heating and cooling, and the scripted dialog (share, temperature change confirmed and refused).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <afx/path.h>
#include <afx/ui/driver.h>
#include <corebase/vxAttribute.h>
#include <netcommon/CadInterface.h>
#include <netframework/LabelInfo.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>

#include "StubCadWrapper.h"
#include "ShellOutput.h"
#include "HeatHostFixture.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/HzErzeuger.h"
#include "netmodel/HzErzeugerDlg.h"
#include "netmodel/HzRohr.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace fs = std::filesystem;

namespace {

// An old record of `size` bytes: the reals at their offsets, the integers at theirs.
std::vector<unsigned char> GenRecord(size_t size, std::initializer_list<std::pair<size_t, double>> reals,
                                     std::initializer_list<std::pair<size_t, int32_t>> ints, const wchar_t* name) {
  // Bytes that no argument covers stay 0. The name relies on this: no terminator is written after
  // it, the zero fill supplies one if room is left.
  std::vector<unsigned char> b(size, 0);
  // The values are copied as raw bytes, so an offset needs no alignment. Nothing checks the range:
  // offset plus 8 for a real, or plus 4 for an integer, must stay within `size`.
  for (const auto& r : reals) std::memcpy(b.data() + r.first, &r.second, 8);
  for (const auto& i : ints) std::memcpy(b.data() + i.first, &i.second, 4);
  // The name starts at byte 68 as 16-bit units, low byte first. Each unit is written by hand
  // because wchar_t is wider than 16 bits on Linux, so a plain copy would give another layout. A
  // null name writes nothing.
  for (size_t k = 0; name && name[k]; ++k) {
    b[68 + 2 * k] = static_cast<unsigned char>(name[k] & 0xff);
    b[69 + 2 * k] = static_cast<unsigned char>(name[k] >> 8);
  }
  return b;
}

// A generator joined to two pipes whose facing entries have the given DNs.
struct GenWithPipes {
  // Links each pipe and the generator in both directions, so a lookup can start from either end.
  // The raw pointers stay valid when the pipe moves into the vector, since only the unique_ptr
  // moves and not the pipe.
  GenWithPipes(int first, int second) : gen(CString()) {
    for (int dn : {first, second}) {
      auto pipe = std::make_unique<HzRohr>(CString());
      // Asked without a neighbour, a pipe answers with its own entry, and writing through the
      // pointer changes the pipe itself. The generator behaves differently: for a null neighbour
      // it returns null.
      SDim* d = pipe->getConnectionDimension(nullptr);
      d->DN = d->armatur = dn;
      // An inner diameter that differs from the DN shows whether the generator takes over the
      // whole entry or just the DN: DN 40 comes with 41.5.
      d->di = dn + 1.5;
      auto* c = new vxNetAnschluss;
      c->connected = pipe.get();
      gen.addAnschluss(c);
      auto* back = new vxNetAnschluss;
      back->connected = &gen;
      pipe->addAnschluss(back);
      pipes.push_back(std::move(pipe));
    }
  }
  HzErzeuger gen;
  std::vector<std::unique_ptr<HzRohr>> pipes;
};

// Switches the network kind for one block, 0 for heating and 1 for cooling. The kind is shared by
// the whole process, so the destructor puts the former one back, also when an ASSERT leaves the
// test early.
class GenNetKindScope {
 public:
  explicit GenNetKindScope(int kind) : m_before(GetHzNetKind()) { SetHzNetKind(kind); }
  ~GenNetKindScope() { SetHzNetKind(m_before); }

 private:
  int m_before;
};

}  // namespace

TEST(HeatGenerator, FactoryMakesTheGenerator) {
  std::unique_ptr<vxNetBauteil> made(CreateBauteilByType(GetBauteilFactoryMap(), HZ_ERZEUGER, CString()));
  auto* gen = dynamic_cast<HzErzeuger*>(made.get());
  ASSERT_NE(gen, nullptr);
  EXPECT_TRUE(gen->isNetStart());
  EXPECT_EQ(gen->erzeugerAnteil, 100.0);
  // The share is stored in percent and handed out as a fraction: 100 gives 1.0.
  EXPECT_DOUBLE_EQ(gen->getLeistungsanteil(), 1.0);
  EXPECT_EQ(gen->getFluidIndex(), -1);
}

// "#DPP" above 0 chooses the given loss, a later "#ZTA" above 0 zeta again; zero values keep the
// mode; "#DPP" is taken in Pa; the system name is emptied and the factor reset.
TEST(HeatGenerator, TechnicalDataLastPositiveTagWins) {
  // The process id in the name keeps test runs that overlap in the same temp directory apart.
  const fs::path dir = fs::path(::testing::TempDir()) / ("hzgen_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "gen.tec";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before readFile opens it. Binary mode keeps each CR LF as written.
  std::ofstream(file, std::ios::binary)
      << "#NUM 1\r\n#BEZ K1\r\n#TYP Kessel\r\n#BLK K1_*\r\n#DPP 1500\r\n#ZTA 2.5\r\n#WAI 40\r\n#LVE 7\r\n#END\r\n"
         "#NUM 2\r\n#BEZ K2\r\n#TYP Kessel\r\n#BLK K2_*\r\n#ZTA 2.5\r\n#DPP 1500\r\n#END\r\n"
         "#NUM 3\r\n#BEZ K3\r\n#TYP Kessel\r\n#BLK K3_*\r\n#DPP 1500\r\n#ZTA 0\r\n#END\r\n"
         "#NUM 4\r\n#BEZ K4\r\n#TYP Kessel\r\n#BLK K4_*\r\n#END\r\n";
  vxNetTecFile tec(L"gen", AfxWindowsPath(file.string()), [](const CString&) { return 208; });
  ASSERT_TRUE(tec.readFile());
  ASSERT_EQ(tec.getTecDataCount(), 4);
  // Record 1 gives the loss first and zeta second, so zeta mode (0) wins; record 2 has them the
  // other way round and ends in loss mode (1). In record 3 the later zeta of 0 does not switch
  // back. The tag that loses still stores its value: record 1 keeps 1500 beside mode 0.
  const struct {
    int mode;
    double zeta, loss, water, lve;
  } expected[] = {{0, 2.5, 1500, 40, 7}, {1, 2.5, 1500, 0, 0}, {1, 0, 1500, 0, 0}, {0, 0, 0, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    HzErzeuger gen{CString()};
    // Each generator starts in the mode opposite to the expected one, so the result must come from
    // setTecData. Record 4 has neither tag and still goes from 1 to 0, which means the mode is
    // reset before the tags are applied.
    gen.verlustModus = 1 - expected[i].mode;
    gen.faktor = 3.0;
    gen.anlagenName = L"alt";
    gen.setTecData(tec.getTecData(i));
    EXPECT_EQ(gen.verlustModus, expected[i].mode) << i;
    EXPECT_EQ(gen.zeta, expected[i].zeta) << i;
    EXPECT_EQ(gen.druckverlust, expected[i].loss) << i;
    EXPECT_EQ(gen.wasservolumen, expected[i].water) << i;
    EXPECT_EQ(gen.lveWert, expected[i].lve) << i;
    EXPECT_EQ(gen.faktor, 1.0);
    EXPECT_EQ(gen.anlagenName, L"");
  }
  // The overload with an error code does not throw, so a directory that cannot be removed does not
  // fail the test.
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// The five old layouts: 584 with the name, 72 with the mode, 64 with the water, 56 without, 44
// without return temperature (70 gives 50 (K as stored), 15 gives 0); other sizes are refused.
TEST(HeatGenerator, OldBinaryLayouts) {
  // The shorter layouts but the 44-byte one are cut from the front of this record. Water lies at
  // 56 and the temperature mode at 64, so a cut to 64 bytes loses the mode and a cut to 56 the
  // water as well.
  const auto full = GenRecord(584, {{0, 1.5}, {8, 2.0}, {16, 353.15}, {24, 333.15}, {32, 1200}, {40, 3.5}, {56, 25}},
                              {{48, 1}, {64, 2}}, L"Heizzentrale Nord");
  // The size alone selects the layout. The 72-byte cut still holds the first two units of the name
  // at bytes 68 to 71, yet its name must come out empty. In the 44-byte layout loss, zeta and mode
  // sit at 24, 32 and 40, and the return temperature is derived: 70 - 20 = 50, while 15 - 20 would
  // be negative and gives 0.
  struct Case {
    std::vector<unsigned char> bytes;
    bool read;
    double supply, ret, loss, zeta, water;
    int mode, tempMode;
    const wchar_t* name;
  } cases[] = {
      {full, true, 353.15, 333.15, 1200, 3.5, 25, 1, 2, L"Heizzentrale Nord"},
      {std::vector<unsigned char>(full.begin(), full.begin() + 72), true, 353.15, 333.15, 1200, 3.5, 25, 1, 2, L""},
      {std::vector<unsigned char>(full.begin(), full.begin() + 64), true, 353.15, 333.15, 1200, 3.5, 25, 1, 0, L""},
      {std::vector<unsigned char>(full.begin(), full.begin() + 56), true, 353.15, 333.15, 1200, 3.5, 0, 1, 0, L""},
      {GenRecord(44, {{16, 70.0}, {24, 900}, {32, 1.5}}, {{40, 1}}, nullptr), true, 70, 50, 900, 1.5, 0, 1, 0, L""},
      {GenRecord(44, {{16, 15.0}}, {}, nullptr), true, 15, 0, 0, 0, 0, 0, 0, L""},
      {std::vector<unsigned char>(full.begin(), full.begin() + 48), false, 0, 0, 0, 0, 0, 0, 0, L""},
      {std::vector<unsigned char>(full.begin(), full.begin() + 583), false, 0, 0, 0, 0, 0, 0, 0, L""},
  };
  for (const Case& c : cases) {
    HzErzeugerLegacyValues v;
    ASSERT_EQ(ParseHzErzeugerLegacyRecord(c.bytes.data(), c.bytes.size(), v), c.read) << c.bytes.size();
    // After a refusal the contents of the values are not looked at; the return value is all that
    // counts.
    if (!c.read) continue;
    // The 44-byte records leave the real at offset 0 at zero, the others carry the 1.5 written
    // there.
    EXPECT_EQ(v.lveWert, c.bytes.size() == 44 ? 0.0 : 1.5);
    EXPECT_NEAR(v.vorlauftemperatur, c.supply, 1e-12) << c.bytes.size();
    EXPECT_NEAR(v.ruecklauftemperatur, c.ret, 1e-12) << c.bytes.size();
    EXPECT_EQ(v.druckverlust, c.loss) << c.bytes.size();
    EXPECT_EQ(v.zeta, c.zeta) << c.bytes.size();
    EXPECT_EQ(v.wasservolumen, c.water) << c.bytes.size();
    EXPECT_EQ(v.verlustModus, c.mode) << c.bytes.size();
    EXPECT_EQ(v.temperaturAenderungsModus, c.tempMode) << c.bytes.size();
    EXPECT_EQ(v.anlagenName, c.name) << c.bytes.size();
  }
  // A name that fills all 258 units has no zero: it ends at the buffer.
  std::wstring longName(258, L'x');
  // 258 units from byte 68 take 516 bytes and end exactly at 584, so the zero fill leaves no
  // terminator. A reader that searched for one would run past the record.
  const auto filled = GenRecord(584, {}, {}, longName.c_str());
  HzErzeugerLegacyValues v;
  ASSERT_TRUE(ParseHzErzeugerLegacyRecord(filled.data(), filled.size(), v));
  EXPECT_EQ(v.anlagenName.GetLength(), 258);
}

// DN 40 and DN 32: 0 and "DN 40/DN 32"; equal DNs: that DN alone; a first DN of 0 gives a text
// beginning with "/"; a connection without neighbour: -4, nothing changed.
TEST(HeatGenerator, DimensionsAndText) {
  // A single DN exists only where both sides agree: 25 and 25 give 25 as result and in the
  // generator's own record, 40 and 32 give 0 in both places.
  const struct {
    int first, second, result;
    const wchar_t* text;
    int recordDN;
  } cases[] = {
      {40, 32, 0, L"DN 40/DN 32", 0},
      {25, 25, 25, L"DN 25", 25},
      {0, 32, 0, L"/DN 32", 0},
      {0, 0, 0, L"", 0},
  };
  for (const auto& c : cases) {
    GenWithPipes g(c.first, c.second);
    EXPECT_EQ(g.gen.assignDimension(), c.result) << c.first << "/" << c.second;
    CString text;
    // The return value is the first connection's DN and not the common one: 40 for the pair 40/32,
    // where assignDimension returned 0.
    EXPECT_EQ(g.gen.getDimensionText(text), c.first);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(g.gen.getOwnDruckverlustDaten().DN, c.recordDN);
    // The entry is found by the neighbouring pipe, not by position.
    EXPECT_EQ(g.gen.getConnectionDimension(g.pipes[1].get())->DN, c.second);
    // A pipe of DN 0 carries an inner diameter of 1.5, but the generator's entry must show 0, so
    // nothing is taken from a pipe without a DN.
    EXPECT_EQ(g.gen.getConnectionDimension(g.pipes[0].get())->di, c.first > 0 ? c.first + 1.5 : 0.0);
  }
  HzErzeuger lone{CString()};
  lone.addAnschluss(new vxNetAnschluss);
  lone.addAnschluss(new vxNetAnschluss);
  // A mark that must outlast the failed call: assignDimension may not clear or partly fill the
  // entries before it finds that a neighbour is missing.
  lone.anschlussDimensionen[0].DN = 20;
  EXPECT_EQ(lone.assignDimension(), -4);
  EXPECT_EQ(lone.anschlussDimensionen[0].DN, 20);
  EXPECT_EQ(lone.getConnectionDimension(nullptr), nullptr);
}

// Zeta mode: loss = ζ · ρ / 2 · w² (2.5 · 977.76 / 2 · 0.8² = 782.208 Pa); loss mode: the given 1500
// Pa. The section's flow summary is copied; the reset empties it.
TEST(HeatGenerator, LossAndFlowSummary) {
  vxNetTeilstrecke section;
  HzFlux::HzPartialFlux part;
  part.kind = 0;
  part.massFlowGlz = 0.4773;
  part.heatFlowGlz = 40000.0;
  section.getFlux().addPartialFlux(part);
  HzErzeuger gen{CString()};
  // Zeta and the given loss are both set, so the mode alone decides which of them counts.
  gen.zeta = 2.5;
  gen.druckverlust = 1500.0;
  CHzDruckverlustDaten& r = gen.getOwnDruckverlustDaten();
  // Velocity and density have to be in the record before prepareCalculation, which derives the
  // loss from them. They are stored as float, hence the wide tolerance of 0.01 Pa.
  r.velocity = 0.8f;
  r.density = 977.76f;
  gen.prepareCalculation(&section);
  EXPECT_NEAR(r.getPressureLoss(), 782.208, 0.01);
  EXPECT_DOUBLE_EQ(gen.durchfluss.getMassFlowGlz(-1), 0.4773);
  gen.verlustModus = 1;
  // Without a section there is no flow to copy, but the loss must still be set.
  gen.prepareCalculation(nullptr);
  EXPECT_NEAR(r.getPressureLoss(), 1500.0, 1e-3);
  gen.resetCalculation();
  EXPECT_EQ(gen.durchfluss.getMassFlowGlz(-1), 0.0);
  CHzTemperaturPaar pair;
  // Temperatures are kept in kelvin, so a negative one cannot be real; the pair receives 0 in its
  // place, while the valid return temperature passes unchanged.
  gen.vorlauftemperatur = -5.0;
  gen.ruecklauftemperatur = 328.15;
  ASSERT_TRUE(gen.getTemperatures(pair));
  EXPECT_EQ(pair.supply, 0.0);
  EXPECT_EQ(pair.ret, 328.15);
  gen.wasservolumen = 40.0;
  double volume = 0.0;
  ASSERT_TRUE(gen.getWaterVolume(volume, false));
  // The stored volume is divided by 1000: 40 becomes 0.04.
  EXPECT_DOUBLE_EQ(volume, 0.04);
}

// Label values: 0.4773 kg/s is 1718.28 kg/h; the design temperatures in °C; the loss of the mode
// only; the cooling caption and keys.
TEST(HeatGenerator, LabelValuesInHeatingAndCooling) {
  HzErzeuger gen{CString()};
  HzFlux::HzPartialFlux part;
  part.kind = 0;
  part.massFlowGlz = 0.4773;
  part.heatFlowGlz = 40000.0;
  // The flow summary is filled directly, so the labels can be checked without prepareCalculation.
  gen.durchfluss.addPartialFlux(part);
  gen.vorlauftemperatur = 353.15;
  gen.ruecklauftemperatur = 333.15;
  // Both values are present while the generator is in zeta mode, so the label for the pressure
  // difference must show 0 and not 1500.
  gen.zeta = 2.5;
  gen.druckverlust = 1500.0;
  gen.erzeugerAnteil = 50.0;
  for (int kind : {0, 1}) {
    GenNetKindScope scope(kind);
    // The keys are written in their heating form and turned into those of the current kind below.
    // Temperatures lose 273.15 on the way to the label, 353.15 becoming 80; the share stays in
    // percent.
    const struct {
      const wchar_t* key;
      double value;
      int unit;
    } cases[] = {
        {L"VX_HT_MASSFLOWRATE", 1718.28, 16001},
        {L"VX_HT_DESIGN_HEATRATE", 40000.0, 7001},
        {L"VX_HT_DESIGN_TEMPERATURE_SUPPLY", 80.0, 5002},
        {L"VX_HT_DESIGN_TEMPERATURE_RETURN", 60.0, 5002},
        {L"VX_HT_ZETA", 2.5, 22003},
        {L"VX_HT_PRESSURE_DIFFERENCE", 0.0, 19001},
        {L"VX_HT_GENERATOR_PERCENTAGE", 50.0, 22001},
    };
    for (const auto& c : cases) {
      vxAttribute a;
      a.key = MakeNetKindKey(c.key);
      ASSERT_TRUE(gen.fillLabelAttribute(a)) << CStringA(a.key).GetString();
      EXPECT_NEAR(a.dblValue, c.value, 1e-9) << CStringA(a.key).GetString();
      EXPECT_EQ(a.unit, c.unit);
    }
    vxAttribute name;
    // This key is the same in both kinds, so it is not converted. The generator has no system name
    // here, and the label shows a substitute text instead of an empty one.
    name.key = L"ANLNAME";
    ASSERT_TRUE(gen.fillLabelAttribute(name));
    EXPECT_EQ(name.text, L"Unbenannte Anlage");
    // Fetched inside the scope because the caption follows the kind at the time of the call; a
    // list built once and kept would show the heating caption in the cooling pass.
    const CLabelInfoArmaturList& tables = HzErzeuger::getLabelInfos();
    ASSERT_EQ(tables.GetSize(), 1);
    EXPECT_EQ(tables.GetAt(0)->caption,
              TranslateModuleText(kind == 1 ? L"@Label-Element@Erzeuger: K\u00e4lteanlage, K\u00e4lteerzeuger"
                                            : L"@Label-Element@Erzeuger: Heizkessel, W\u00e4rmeerzeuger"));
    // The comparison above would also hold if both sides were translated to the same wrong text,
    // so the expected word is looked for as well.
    EXPECT_GE(tables.GetAt(0)->caption.Find(kind == 1 ? L"K\u00e4lte" : L"Heizkessel"), 0);
    EXPECT_EQ(gen.getLabelElementKey(), kind == 1 ? L"VX_CO_GENERATOR" : L"VX_HT_GENERATOR");
  }
}

// Adds nothing to the host fixture; it gives these tests a suite name of their own.
class HeatGeneratorInHost : public HeatHostFixture {};

// The record written, saved as DXF, reopened and read back equal; ezdxf reads the temperatures and
// the name; the old binary record on an element is taken, its name too.
TEST_F(HeatGeneratorInHost, RecordsSurviveSavingAndEzdxfReadsThem) {
  const CString element = addLine(0.0);
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  {
    // This generator is gone before the drawing is reopened, so the values compared later can only
    // come from the drawing.
    HzErzeuger gen(element);
    gen.vorlauftemperatur = 343.15;
    gen.ruecklauftemperatur = 328.15;
    gen.verlustModus = 1;
    gen.druckverlust = 2500.0;
    gen.wasservolumen = 60.0;
    gen.temperaturAenderungsModus = 2;
    gen.anlagenName = L"Kesselhaus";
    gen.erzeugerAnteil = 40.0;
    gen.fluidIndex = 3;
    ASSERT_TRUE(gen.saveXData(kinds));
  }
  // An old binary record on another element, saved with the drawing.
  const auto old = GenRecord(584, {{16, 353.15}, {24, 333.15}}, {}, L"Alt");
  const CString legacy = addLine(3.0);
  vxResbufList record;
  // In extended data the application name comes first and the groups after it belong to that name;
  // 1004 is the group code for binary data.
  record.AddString(kXdAppName, L"Vexaro");
  record.AddBinary(1004, old.data(), static_cast<int>(old.size()));
  ASSERT_TRUE(cad->setXData(legacy, record));
  // Both elements must have their records by now. Their handles stay valid over the reopening and
  // are used again below.
  ASSERT_TRUE(saveAndReopen("gen.dxf"));
  HzErzeuger back(element);
  ASSERT_TRUE(back.loadXData(kinds));
  EXPECT_EQ(back.vorlauftemperatur, 343.15);
  EXPECT_EQ(back.ruecklauftemperatur, 328.15);
  EXPECT_EQ(back.verlustModus, 1);
  EXPECT_EQ(back.druckverlust, 2500.0);
  EXPECT_EQ(back.wasservolumen, 60.0);
  EXPECT_EQ(back.temperaturAenderungsModus, 2);
  EXPECT_EQ(back.anlagenName, L"Kesselhaus");
  EXPECT_EQ(back.erzeugerAnteil, 40.0);
  EXPECT_EQ(back.fluidIndex, 3);
  // The outside check runs only where python can import ezdxf; elsewhere the remaining checks
  // still decide the test.
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") == 0) {
    const std::string facts = Output(
        "/usr/bin/python3 -c \"import sys, ezdxf\n"
        "d = ezdxf.readfile(sys.argv[1])\n"
        "e = d.entitydb[sys.argv[2]]\n"
        "tags = e.get_xdata('VX_HZ_BT')\n"
        "reals = [t.value for t in tags if t.code == 1040]\n"
        "texts = [t.value for t in tags if t.code == 1000]\n"
        "print(343.15 in reals, 328.15 in reals, 'Kesselhaus' in texts)\n"
        "\" " +
        tempFile("gen.dxf") + " " + std::string(CStringA(element).GetString()));
    EXPECT_EQ(facts, "True True True\n");
  }
  HzErzeuger fromOld(legacy);
  // A name set beforehand shows that the one from the old record replaces it.
  fromOld.anlagenName = L"vorher";
  ASSERT_TRUE(fromOld.readLegacyXData());
  EXPECT_EQ(fromOld.vorlauftemperatur, 353.15);
  EXPECT_EQ(fromOld.anlagenName, L"Alt");
  HzErzeuger none(addLine(6.0));
  none.anlagenName = L"vorher";
  // The element has no old record: the call reports false, but the name is emptied all the same,
  // so it is cleared before the record is looked for.
  EXPECT_FALSE(none.readLegacyXData());
  EXPECT_EQ(none.anlagenName, L"");
}

// Runs the generator dialog against a scripted user, with a configuration and a network of its
// own. Whatever SetUp replaces in the shared module state, TearDown puts back.
class HeatGeneratorDialog : public HeatHostFixture {
 protected:
  void SetUp() override {
    HeatHostFixture::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be tested
    // here before going on.
    if (HasFatalFailure()) return;
    m_scope = std::make_unique<CUserInteractionDriverScope>(driver);
    m_configBefore = GetHzKonfiguration();
    SetHzKonfiguration(&config);
    // The pool is shared. It is made only if there is none, and the flag makes sure that TearDown
    // deletes only a pool made here.
    m_madePool = ModuleComponentPool() == nullptr;
    if (m_madePool) RenewModuleComponentPool();
  }
  void TearDown() override {
    // The network goes first: its installation holds plain pointers to the generators, which live
    // in the fixture until after TearDown.
    SetHzNetwork(nullptr);
    if (m_madePool) DeleteModuleComponentPool();
    SetHzKonfiguration(m_configBefore);
    m_scope.reset();
    HeatHostFixture::TearDown();
  }
  // One installation of `count` generators at 70/55 °C, half the share each.
  void build(int count) {
    // Replaces the former network but appends to `gens`, so a test that builds twice must empty
    // the list itself. The generators stay owned by `gens`; the installation's source list only
    // points at them.
    SetHzNetwork(std::make_unique<CHzRodevuze>());
    auto* a = new vxNetAnlage;
    for (int k = 0; k < count; ++k) {
      gens.push_back(std::make_unique<HzErzeuger>(addLine(2.0 * k)));
      gens.back()->vorlauftemperatur = 343.15;
      gens.back()->ruecklauftemperatur = 328.15;
      gens.back()->erzeugerAnteil = 50.0;
      a->getSources().Add(gens.back().get());
    }
    GetHzNetwork()->addAnlage(a);
  }
  // Meant for edit fields only, since the bit has another meaning in the styles of other controls.
  static bool ReadOnly(CWnd& w, UINT id) { return (w.GetDlgItem(static_cast<int>(id))->GetStyle() & ES_READONLY) != 0; }
  static CString Text(CWnd& w, UINT id) {
    CString t;
    w.GetDlgItem(static_cast<int>(id))->GetWindowText(t);
    return t;
  }

  CScriptedDriver driver;
  CHzKonfiguration config;
  std::vector<std::unique_ptr<HzErzeuger>> gens;

 private:
  std::unique_ptr<CUserInteractionDriverScope> m_scope;
  CHzKonfiguration* m_configBefore = nullptr;
  bool m_madePool = false;
};

// One source: the share is read-only and shows 100, which OK takes; two sources: the share is
// typed; the connection hint follows the demand of the whole installation times the share.
TEST_F(HeatGeneratorDialog, ShareEditableOnlyWithMoreThanOneSource) {
  using D = CKesselDlg;
  build(1);
  HzFlux::HzPartialFlux part;
  part.kind = 0;
  part.massFlowGlz = 0.2;
  part.heatFlowGlz = 20000.0;
  gens[0]->durchfluss.addPartialFlux(part);
  // The script is only queued here and plays once showPropertiesDialog opens the window. The check
  // that nothing remains afterwards proves that each step was reached.
  driver.SetStrict()
      .ExpectDialog(D::IDD)
      .Do([&](CWnd& w) {
        EXPECT_TRUE(ReadOnly(w, D::IDC_ANTEIL));
        EXPECT_EQ(Text(w, D::IDC_ANTEIL).Left(3), L"100");
        // 0.2 kg/s at 50 % is 0.4 kg/s of the installation, shown at 100 %: 1440 kg/h, 40 kW.
        EXPECT_GE(Text(w, D::IDC_ANSCHLUSS_HINWEIS).Find(L"1440 kg/h"), 0)
            << Text(w, D::IDC_ANSCHLUSS_HINWEIS).ToUtf8();
        EXPECT_GE(Text(w, D::IDC_ANSCHLUSS_HINWEIS).Find(L"(40.0 kW)"), 0);
        EXPECT_FALSE(ReadOnly(w, D::IDC_ZETA));
        EXPECT_TRUE(ReadOnly(w, D::IDC_DRUCKVERLUST));
      })
      .Check(D::IDC_DRUCK_MODUS)
      .Do([&](CWnd& w) {
        // Ticking the mode swaps the two fields at once, while the dialog is still open.
        EXPECT_TRUE(ReadOnly(w, D::IDC_ZETA));
        EXPECT_FALSE(ReadOnly(w, D::IDC_DRUCKVERLUST));
      })
      .SetText(D::IDC_DRUCKVERLUST, L"1800")
      .Press(IDOK);
  EXPECT_EQ(gens[0]->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  // The generator was built with a share of 50; OK stores the 100 shown for a single source.
  EXPECT_EQ(gens[0]->erzeugerAnteil, 100.0);
  EXPECT_EQ(gens[0]->verlustModus, 1);
  EXPECT_EQ(gens[0]->druckverlust, 1800.0);

  // Build appends, so without this index 0 would still be the generator of the first part.
  gens.clear();
  build(2);
  driver.SetStrict()
      .ExpectDialog(D::IDD)
      .Do([&](CWnd& w) { EXPECT_FALSE(ReadOnly(w, D::IDC_ANTEIL)); })
      .SetText(D::IDC_ANTEIL, L"30")
      .SetText(D::IDC_ANLAGENNAME, L"Kesselhaus")
      .Press(IDOK);
  EXPECT_EQ(gens[0]->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(gens[0]->erzeugerAnteil, 30.0);
  // A share belongs to its own generator: the other keeps 50, and the two are not adjusted to make
  // 100 together.
  EXPECT_EQ(gens[1]->erzeugerAnteil, 50.0);
  // The installation's name reaches both sources.
  EXPECT_EQ(gens[0]->getAnlagenName(), L"Kesselhaus");
  EXPECT_EQ(gens[1]->getAnlagenName(), L"Kesselhaus");
}

// A changed supply temperature asks how the consumers follow: confirmed, the pair and the mode are
// taken and reach the other source; refused, the dialog stays open with the old pair and Cancel
// leaves everything as it was.
TEST_F(HeatGeneratorDialog, TemperatureChangeConfirmedAndRefused) {
  using D = CKesselDlg;
  build(2);
  // OK on the first dialog opens the temperature dialog, and OK there asks the question; the steps
  // must follow this nesting.
  driver.SetStrict()
      .ExpectDialog(D::IDD)
      .SetText(D::IDC_VORLAUF, L"80")
      .Press(IDOK)
      .ExpectDialog(CTemperaturDialog::IDD)
      .Check(CTemperaturDialog::IDC_MODUS1)
      .Press(IDOK)
      .Answer(IDYES, L"Sind Sie sicher?");
  EXPECT_EQ(gens[0]->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  // 80 °C typed is stored as 80 + 273.15 = 353.15 K.
  EXPECT_NEAR(gens[0]->vorlauftemperatur, 353.15, 1e-9);
  EXPECT_EQ(gens[0]->temperaturAenderungsModus, 1);
  EXPECT_NEAR(gens[1]->vorlauftemperatur, 353.15, 1e-9);

  // Starts from the state the first run left, with the supply at 80 °C. After the inner Cancel the
  // script returns to the outer dialog, where the typed 90 must have gone back to 80.
  driver.SetStrict()
      .ExpectDialog(D::IDD)
      .SetText(D::IDC_VORLAUF, L"90")
      .Press(IDOK)
      .ExpectDialog(CTemperaturDialog::IDD)
      .Press(IDCANCEL)
      .In(D::IDD)
      .Do([&](CWnd& w) { EXPECT_EQ(Text(w, D::IDC_VORLAUF).Left(2), L"80"); })
      .Press(IDCANCEL);
  EXPECT_EQ(gens[0]->showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_NEAR(gens[0]->vorlauftemperatur, 353.15, 1e-9);
  EXPECT_NEAR(gens[1]->vorlauftemperatur, 353.15, 1e-9);
}

namespace {

// Answers only if handle, key and type code all match, so a parameter asked for under the wrong
// key or unit counts as absent. Without a match the caller's value is left untouched.
class GenParameterCad : public StubCadWrapper {
 public:
  bool getAttributeDouble(const CString& handle, const CString& key, int typeCode, double& value) override {
    for (const auto& v : values)
      if (handle == L"G" && key == v.key && typeCode == v.unit) {
        value = v.value;
        return true;
      }
    return false;
  }
  struct Value {
    CString key;
    int unit;
    double value;
  };
  std::vector<Value> values;
};

}  // namespace

// Element parameters in the network kind's keys: zeta only in zeta mode, the loss only in loss mode,
// the share, water and temperatures always; 1e-11 is no value.
TEST(HeatGenerator, ElementParametersInHeatingAndCooling) {
  // The stub lives on this test's stack, so the former interface must be back before the test
  // returns. Only EXPECT checks lie in between, and they do not leave the function early.
  CADWrapper* before = CadInterface::Get();
  GenParameterCad cad;
  CadInterface::Set(&cad);
  for (int kind : {0, 1}) {
    GenNetKindScope scope(kind);
    const CString x = kind == 1 ? L"CO" : L"HT";
    // Zeta and loss are both offered in each pass, so the mode decides which one is read; the
    // other must stay 0.
    cad.values = {{L"VX_" + x + L"_ZETA", 22003, 3.5},
                  {L"VX_" + x + L"_PRESSURE_DIFFERENCE", 19001, 2500.0},
                  {L"VX_" + x + L"_GENERATOR_PERCENTAGE", 22001, 60.0},
                  {L"VX_" + x + L"_FLUID_VOLUME", 3003, 1e-11},
                  {L"VX_" + x + L"_DESIGN_TEMPERATURE_SUPPLY", 5001, 279.15}};
    for (int mode : {0, 1}) {
      HzErzeuger gen(L"G");
      gen.verlustModus = mode;
      // The volume offered is 1e-11, so the 7 set here has to survive the reading.
      gen.wasservolumen = 7.0;
      EXPECT_TRUE(gen.readParameterValues());
      EXPECT_EQ(gen.zeta, mode == 0 ? 3.5 : 0.0) << kind << mode;
      EXPECT_EQ(gen.druckverlust, mode == 1 ? 2500.0 : 0.0) << kind << mode;
      EXPECT_EQ(gen.erzeugerAnteil, 60.0);
      EXPECT_EQ(gen.wasservolumen, 7.0);
      EXPECT_EQ(gen.vorlauftemperatur, 279.15);
    }
  }
  // With nothing offered, the call must report that no value was read.
  cad.values.clear();
  HzErzeuger none(L"G");
  EXPECT_FALSE(none.readParameterValues());
  CadInterface::Set(before);
}
