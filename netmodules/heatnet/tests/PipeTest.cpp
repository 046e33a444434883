// The heating pipe: lengths and heights (drawn, fixed, scaled), virtual children, the dimension
// steps through a pipe table, insulation geometry, values, texts and keys, the old binary record
// and its results, the records read back (also through a saved drawing read by ezdxf).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <PipeTab/DimTab.h>
#include <corebase/vxAttribute.h>
#include <matdb/matdb.h>
#include <netcommon/StListe.h>
#include <netframework/BomArticles.h>
#include <netframework/MaterialEintrag.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/XDataPointReader.h>
#include <netframework/model/BauteilFactory.h>

#include "ShellOutput.h"
#include "CatalogueFolder.h"
#include "HeatHostFixture.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/HzBauteilFrame.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzRohr.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

constexpr double kPi = 3.14159265358979;

// A pipe from a to b (drawing units, mm) with two connection records.
std::unique_ptr<HzRohr> Pipe(vxBasePoint3d a, vxBasePoint3d b, const CString& id = CString()) {
  auto pipe = std::make_unique<HzRohr>(id);
  for (const vxBasePoint3d& p : {a, b}) {
    auto* c = new vxNetAnschluss;
    c->position = p;
    pipe->addAnschluss(c);
  }
  return pipe;
}

// A steel table: DN 15 (21.3 × 2.6), DN 20 (26.9 × 2.6), DN 25 (28 × 1.5 as in the worked example).
struct SteelTable {
  SteelTable() {
    table.m_sName = L"Stahl.Heizung";
    table.m_sKurzbez = L"St";
    table.m_fRauhigkeit = 0.045f;
    const struct {
      int dn;
      double di, da;
      const wchar_t* name;
    } rows[] = {{15, 16.1, 21.3, L"21,3x2,6"}, {20, 21.7, 26.9, L"26,9x2,6"}, {25, 25.0, 28.0, L"28x1,5"}};
    for (const auto& r : rows) {
      auto* d = new SDim;
      d->DN = r.dn;
      d->di = r.di;
      d->da = r.da;
      d->armatur = r.dn;
      d->flags = 0x1;
      d->name = r.name;
      table.Add(d);
    }
  }
  DimTabClass table;
};

// A pipe-material entry in the module's list while it lives.
class EntryScope {
 public:
  explicit EntryScope(const IsoSelection& iso) {
    MaterialEintragsManager& m = GetMaterialEintragsManager();
    LeitungsMaterialEintrag entry;
    entry.m_name = L"Testeintrag";
    entry.m_iso = iso;
    m.insertEntry(entry, m.GetSize());
    id = m.GetAt(m.GetSize() - 1)->m_id;
  }
  ~EntryScope() {
    MaterialEintragsManager& m = GetMaterialEintragsManager();
    for (int i = 0; i < m.GetSize(); ++i)
      if (m.GetAt(i)->m_id == id) m.removeAt(i);
  }
  int id = -1;
};

IsoSelection Neutral(int thickness, double lambda) {
  IsoSelection iso;
  iso.m_ignoreSeries = 1;
  iso.m_thickness = thickness;
  iso.m_lambda = lambda;
  return iso;
}

}  // namespace

TEST(HeatPipe, FactoryMakesThePipeForCodeOne) {
  std::unique_ptr<vxNetBauteil> made(CreateBauteilByType(GetBauteilFactoryMap(), HZ_ROHR, L"A1"));
  ASSERT_NE(dynamic_cast<HzRohr*>(made.get()), nullptr);
  EXPECT_TRUE(made->isRohr());
  EXPECT_EQ(made->getTypeCode(), 1);
  SDim fresh;
  SDim* dim = made->getConnectionDimension(nullptr);
  ASSERT_NE(dim, nullptr);
  EXPECT_EQ(dim->name, fresh.name);
  EXPECT_EQ(dim->DN, 0);
}

// Drawn lengths in mm drawings, the length factor on drawn lengths only, fixed lengths and their
// clearing, one connection.
TEST(HeatPipe, LengthsDrawnScaledAndFixed) {
  HzKonfigurationScope settings;
  struct Case {
    int useFactor;
    double factor;
    double fixed;  // 0: none given; below 0: given and cleared
    double expected;
  } cases[] = {
      {0, 1.1, 0.0, 10.0}, {1, 1.1, 0.0, 11.0}, {1, 1.0, 0.0, 10.0}, {1, 1.1, 7.5, 7.5}, {1, 1.1, -1.0, 11.0},
  };
  for (const Case& c : cases) {
    settings.configuration.useLengthFactor = c.useFactor;
    settings.configuration.lengthFactor = c.factor;
    auto pipe = Pipe({0, 0, 0}, {6000, 8000, 0});
    if (c.fixed > 0.0) pipe->setFixedLength(c.fixed);
    if (c.fixed < 0.0) {
      pipe->setFixedLength(3.0);
      pipe->setFixedLength(c.fixed);
    }
    EXPECT_NEAR(pipe->getLength(), c.expected, 1e-9) << c.useFactor << " " << c.factor << " " << c.fixed;
    EXPECT_EQ(pipe->hasFixedLength(), c.fixed > 0.0);
    EXPECT_NEAR(pipe->getOwnDruckverlustDaten().length, c.fixed != 0.0 ? c.expected : 0.0, 1e-5);
  }
  auto single = std::make_unique<HzRohr>(CString());
  single->addAnschluss(new vxNetAnschluss);
  EXPECT_EQ(single->getLength(), 0.0);
  EXPECT_EQ(single->getMidPoint().x, 0.0);
}

// The height axis is the configuration's drawing type: types 1, 3 and 4 measure along Y (the pipe
// rises -2 m from y 2000 to 0 mm), the others along Z (+3 m from z 0 to 3000 mm).
TEST(HeatPipe, HeightAxisFollowsTheDrawingType) {
  HzKonfigurationScope settings;
  settings.configuration.useHeightFactor = 0;
  for (const auto& [type, expected] : {std::pair{1, -2.0}, {3, -2.0}, {4, -2.0}, {2, 3.0}, {5, 3.0}}) {
    settings.configuration.drawingType = type;
    EXPECT_EQ(GetHzHeightAxisMode(), type);
    auto pipe = Pipe({0, 2000, 0}, {0, 0, 3000});
    EXPECT_NEAR(pipe->getHeightDifference(), expected, 1e-9) << type;
  }
}

// Height differences: Z, or Y for axis modes 1, 3 and 4; the flow leaving at the first connection
// turns the pipe round; the height factor; ±FLT_MAX returns to the drawn value, 0 fixes.
TEST(HeatPipe, HeightDifferences) {
  HzKonfigurationScope settings;
  const int previousAxis = GetHzHeightAxisMode();
  struct Case {
    int axis;
    int direction;
    int useFactor;
    double expected;
  } cases[] = {
      {0, -1, 0, 3.0},  {2, 0, 0, 3.0},  {1, -1, 0, -2.0}, {3, -1, 0, -2.0},
      {4, -1, 0, -2.0}, {0, 1, 0, -3.0}, {0, -1, 1, 3.6},
  };
  for (const Case& c : cases) {
    SetHzHeightAxisMode(c.axis);
    settings.configuration.useHeightFactor = c.useFactor;
    settings.configuration.heightFactor = 1.2;
    auto pipe = Pipe({0, 2000, 0}, {0, 0, 3000});
    pipe->getAnschlussAt(0)->flowDirection = c.direction;
    EXPECT_NEAR(pipe->getHeightDifference(), c.expected, 1e-9) << c.axis << " " << c.direction;
  }
  SetHzHeightAxisMode(0);
  settings.configuration.useHeightFactor = 0;
  auto pipe = Pipe({0, 0, 0}, {0, 0, 3000});
  pipe->setHeightDifference(0.0);
  EXPECT_TRUE(pipe->isHeightDifferenceGiven());
  EXPECT_EQ(pipe->getHeightDifference(), 0.0);
  for (double back : {3.4028235e38, -3.4028235e38}) {
    pipe->setHeightDifference(-1.5);
    EXPECT_EQ(pipe->getHeightDifference(), -1.5);
    pipe->setHeightDifference(back);
    EXPECT_FALSE(pipe->isHeightDifferenceGiven());
    EXPECT_NEAR(pipe->getOwnDruckverlustDaten().heightDifference, 3.0, 1e-6);
  }
  SetHzHeightAxisMode(previousAxis);
}

// The friction loss is the gradient times the length; a virtual child at an apartment station or
// a sub-network inlet has no length, height or friction.
TEST(HeatPipe, PrepareCalculationAndVirtualChildren) {
  HzKonfigurationScope settings;
  settings.configuration.useLengthFactor = 0;
  HzBauteilFrame station(CString(), HZ_FLATSTATION), inlet(CString(), HZ_STRANGEINGANG), tee(CString(), HZ_TSTUECK);
  struct Case {
    bool child;
    vxNetBauteil* first;
    vxNetBauteil* second;
    double length, friction;
  } cases[] = {
      {false, &station, nullptr, 11.0, 1100.0},
      {true, &tee, &tee, 11.0, 1100.0},
      {true, &station, nullptr, 0.0, 0.0},
      {true, nullptr, &inlet, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    auto parent = Pipe({0, 0, 0}, {11000, 0, 0});
    auto pipe = Pipe({0, 0, 0}, {11000, 0, 2000});
    pipe->getAnschlussAt(0)->position.z = 0;
    pipe->getAnschlussAt(1)->position = {11000, 0, 0};
    if (c.child) pipe->setCopySource(parent.get());
    pipe->getAnschlussAt(0)->connected = c.first;
    pipe->getAnschlussAt(1)->connected = c.second;
    CHzDruckverlustDaten& r = pipe->getOwnDruckverlustDaten();
    r.pressureGradient = 100.0f;
    r.componentZetaLoss = 50.0f;
    pipe->prepareCalculation(nullptr);
    EXPECT_NEAR(r.length, c.length, 1e-5);
    EXPECT_NEAR(r.pipeFrictionLoss, c.friction, 1e-3);
    EXPECT_EQ(r.componentZetaLoss, 0.0f);
  }
}

// The steps through the table: a given DN fits and blocks the steps (-5), no table gives -4 and
// -1, the record takes DN, bore (mm), cross-section and roughness.
TEST(HeatPipe, DimensionSteps) {
  SteelTable steel;
  auto pipe = Pipe({0, 0, 0}, {1000, 0, 0});
  EXPECT_EQ(pipe->increaseDimension(), -4);
  EXPECT_EQ(pipe->decreaseDimension(), -4);
  EXPECT_EQ(pipe->fitDimension(), -1);
  pipe->useRohrsystem(&steel.table);
  EXPECT_EQ(pipe->rauheit, 0.045f);
  EXPECT_EQ(pipe->fitDimension(), 15);
  EXPECT_EQ(pipe->increaseDimension(), 20);
  EXPECT_EQ(pipe->increaseDimension(), 25);
  EXPECT_LT(pipe->increaseDimension(), 0);  // the end of the table
  EXPECT_EQ(pipe->decreaseDimension(), 20);
  EXPECT_EQ(pipe->assignDimension(), 20);
  const CHzDruckverlustDaten& r = pipe->getOwnDruckverlustDaten();
  EXPECT_EQ(r.DN, 20);
  EXPECT_NEAR(r.innerDiameter, 21.7, 1e-5);
  // π/4 × 0.0217² by hand: 3.6984e-4 m².
  EXPECT_NEAR(r.crossSection, 3.6984e-4, 1e-8);
  EXPECT_EQ(r.roughness, 0.045f);
  CString text;
  EXPECT_EQ(pipe->getDimensionText(text), 20);
  EXPECT_EQ(text, L"St 26,9x2,6");
  pipe->setGivenNennweite(18);
  EXPECT_EQ(pipe->assignDimension(), 20);  // the given DN fits to the next size
  EXPECT_EQ(pipe->increaseDimension(), -5);
  EXPECT_EQ(pipe->decreaseDimension(), -5);
  pipe->useRohrsystem(nullptr);
  EXPECT_EQ(pipe->rohrsystemIndex, -1);
  EXPECT_EQ(pipe->getOwnDruckverlustDaten().roughness, 0.0f);
}

// Insulation: the entry's own values, a neutral choice of 30 mm and λ 0.035 on a 28 × 1.5 pipe
// (insulated diameter 28 + 2 × 30 = 88 mm), none.
TEST(HeatPipe, InsulationGeometryValuesAndKey) {
  SteelTable steel;
  EntryScope neutral(Neutral(30, 0.035));
  auto pipe = Pipe({0, 0, 0}, {1000, 0, 0});
  pipe->useRohrsystem(&steel.table);
  pipe->setGivenNennweite(25);
  pipe->assignDimension();
  double lambda = -1, di = -1, da = -1, D = -1;
  EXPECT_FALSE(pipe->getDaemmungGeometrie(lambda, di, da, D));
  EXPECT_EQ(pipe->getDaemmungLambda(), 0.0);
  EXPECT_EQ(pipe->getDaemmungDicke(), 0.0);
  EXPECT_EQ(pipe->getDaemmungDickeText(), L"");
  CString text;
  EXPECT_FALSE(pipe->getDaemmungText(text, false, false));

  pipe->materialEintragId = neutral.id;
  ASSERT_TRUE(pipe->getDaemmungGeometrie(lambda, di, da, D));
  EXPECT_DOUBLE_EQ(lambda, 0.035);
  EXPECT_NEAR(di, 0.025, 1e-12);
  EXPECT_NEAR(da, 0.028, 1e-12);
  EXPECT_NEAR(D, 0.088, 1e-12);
  EXPECT_NEAR(pipe->getDaemmungDicke(), 0.030, 1e-12);
  EXPECT_EQ(pipe->getDaemmungDickeText().Find(L"30 "), 0);
  ASSERT_TRUE(pipe->getDaemmungText(text, false, true));
  EXPECT_GE(text.Find(L"30"), 0);
  EXPECT_EQ(MakeHzNeutralIsoKey(30, 0.035), L"ISO#USR00300035");

  // Own values of the entry (20 mm, λ 0.04) win and suppress the text.
  pipe->getConnectionDimension(nullptr)->fFurther1 = 20.0f;
  pipe->getConnectionDimension(nullptr)->fFurther2 = 0.04f;
  ASSERT_TRUE(pipe->getDaemmungGeometrie(lambda, di, da, D));
  EXPECT_NEAR(lambda, 0.04, 1e-7);
  EXPECT_NEAR(D, 0.068, 1e-12);
  EXPECT_FALSE(pipe->getDaemmungText(text, false, false));
}

TEST(HeatPipe, CouplingBars) {
  const struct {
    double length, bar;
    int bars;
  } cases[] = {{12.3, 5.0, 2}, {12.6, 5.0, 3}, {4.9, 5.0, 0}, {5.0, 5.0, 1}, {10.0, 0.0, 0}, {INFINITY, 5.0, 0}};
  for (const auto& c : cases) EXPECT_EQ(CountHzCouplingBars(c.length, c.bar), c.bars) << c.length;
}

// The old binary record: the 26-byte layout with the insulation name in 70 and 26 bytes, the
// 18-byte layout in any other size, missing bytes 0; the results of 70, 58 and 50 bytes.
TEST(HeatPipe, OldBinaryRecordLayouts) {
  unsigned char bytes[70] = {};
  const float length = 12.5f, height = -2.25f;
  const int16_t code = 40, hmode = 2, lmode = 2;
  std::memcpy(bytes, &length, 4);
  std::memcpy(bytes + 4, &height, 4);
  std::memcpy(bytes + 12, &code, 2);
  std::memcpy(bytes + 14, &hmode, 2);
  std::memcpy(bytes + 16, &lmode, 2);
  std::memcpy(bytes + 18, "KS50XXXX", 8);
  struct Case {
    size_t size;
    float length, height;
    int16_t lengthMode;
    const char* name;
  } cases[] = {
      {70, 12.5f, -2.25f, 2, "KS50XXXX"}, {26, 12.5f, -2.25f, 2, "KS50XXXX"}, {18, 12.5f, -2.25f, 2, ""},
      {40, 12.5f, -2.25f, 2, ""},         {16, 12.5f, -2.25f, 0, ""},         {6, 12.5f, 0.0f, 0, ""},
  };
  for (const Case& c : cases) {
    const HzRohrLegacyValues v = ParseHzRohrLegacyRecord(bytes, c.size);
    EXPECT_EQ(v.fixedLength, c.length) << c.size;
    EXPECT_EQ(v.fixedHeightDifference, c.height) << c.size;
    EXPECT_EQ(v.lengthMode, c.lengthMode) << c.size;
    EXPECT_STREQ(v.daemmungName, c.name) << c.size;
  }

  // Results: six reals, a seventh at +28, shorts at +32, +40, +42 from the record's start offset.
  auto fill = [](unsigned char* at) {
    for (int i = 0; i < 6; ++i) {
      const float f = 1.0f + static_cast<float>(i);
      std::memcpy(at + 4 * i, &f, 4);
    }
    const float seventh = 7.5f;
    std::memcpy(at + 28, &seventh, 4);
    const int16_t s[3] = {100, 33, -7};
    std::memcpy(at + 32, &s[0], 2);
    std::memcpy(at + 40, &s[1], 2);
    std::memcpy(at + 42, &s[2], 2);
  };
  struct Result {
    size_t size, offset;
    float seventh;
    int16_t s0, s1, s2;
  } results[] = {
      {70, 26, 7.5f, 100, 33, -7}, {58, 18, 7.5f, 100, 0, 0}, {50, 18, 7.5f, 0, 0, 0}, {30, 18, 0.0f, 0, 0, 0}};
  for (const Result& c : results) {
    unsigned char record[70] = {};
    fill(record + c.offset);
    HzSectionValues v;
    ParseHzRohrLegacyResults(record, c.size, v);
    EXPECT_EQ(v.values[0], 1.0f) << c.size;
    EXPECT_EQ(v.values[3], c.size == 30 ? 0.0f : 4.0f) << c.size;  // bytes the record lacks are 0
    EXPECT_EQ(v.values[6], c.seventh) << c.size;
    EXPECT_EQ(v.shorts[0], c.s0) << c.size;
    EXPECT_EQ(v.shorts[1], c.s1) << c.size;
    EXPECT_EQ(v.shorts[2], c.s2) << c.size;
  }
}

class HeatPipeInHost : public HeatHostFixture {};

// Kinds 2 and 9 written, saved as DXF, reopened and read back; ezdxf reads the fixed length and
// the material entry of the pipe.
TEST_F(HeatPipeInHost, RecordsSurviveSavingAndEzdxfReadsThem) {
  const CString element = addLine(0.0);
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  kinds.Add(Vexaro::ftMaterial);
  {
    auto pipe = Pipe({0, 0, 0}, {1000, 0, 0}, element);
    pipe->setFixedLength(4.25);
    pipe->setHeightDifference(-1.5);
    pipe->legacyDaemmungCode = 30;
    pipe->materialEintragId = 7;
    pipe->rohrsystemIndex = 3;
    ASSERT_TRUE(pipe->saveXData(kinds));
  }
  ASSERT_TRUE(saveAndReopen("pipe.dxf"));
  auto back = Pipe({0, 0, 0}, {1000, 0, 0}, element);
  ASSERT_TRUE(back->loadXData(kinds));
  EXPECT_EQ(back->fixedLength, 4.25f);
  EXPECT_EQ(back->fixedHeightDifference, -1.5f);
  EXPECT_TRUE(back->hasFixedLength());
  EXPECT_TRUE(back->isHeightDifferenceGiven());
  EXPECT_EQ(back->legacyDaemmungCode, 30);
  EXPECT_EQ(back->materialEintragId, 7);

  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "e = d.entitydb[sys.argv[2]]\n"
      "bt = [t.value for t in e.get_xdata('VX_HZ_BT') if t.code == 1040]\n"
      "mat = [t.value for t in e.get_xdata('VX_HZ_MAT') if t.code == 1071]\n"
      "print(bt[-2], bt[-1], mat[-2], mat[-1])\n"
      "\" " +
      tempFile("pipe.dxf") + " " + std::string(CStringA(element).GetString()));
  EXPECT_EQ(facts, "4.25 -1.5 7 3\n");
}

// An old binary record: the 26-byte layout turns its insulation name into the entry of that
// name; a data-set name holding a number becomes the pipe-system index; a record of no bytes is
// not read and leaves the values.
TEST_F(HeatPipeInHost, OldBinaryRecordIsTaken) {
  IsoSelection iso = Neutral(50, 0.035);
  iso.m_text1 = L"KS50";
  EntryScope entry(iso);
  unsigned char bytes[26] = {};
  const float length = 12.5f;
  const int16_t lmode = 2;
  std::memcpy(bytes, &length, 4);
  std::memcpy(bytes + 16, &lmode, 2);
  std::memcpy(bytes + 18, "KS50", 4);
  const CString element = addLine(0.0);
  vxResbufList old;
  old.AddString(kXdAppName, L"Vexaro");
  old.AddBinary(1004, bytes, 26);
  ASSERT_TRUE(cad->setXData(element, old));
  auto pipe = Pipe({0, 0, 0}, {1000, 0, 0}, element);
  pipe->setDataSetName(L"2");
  ASSERT_TRUE(pipe->readLegacyXData());
  EXPECT_EQ(pipe->getLength(), 12.5);
  EXPECT_EQ(pipe->materialEintragId, entry.id);
  EXPECT_TRUE(pipe->daemmungName.IsEmpty());

  const CString empty = addLine(5.0);
  auto untouched = Pipe({0, 0, 0}, {1000, 0, 0}, empty);
  untouched->fixedLength = 3.0f;
  EXPECT_FALSE(untouched->readLegacyXData());
  EXPECT_EQ(untouched->fixedLength, 3.0f);
}

// The bill of a pipe without catalogue article: its user line of the length (times the pipe
// count), then the neutral insulation's line with key "ISO#USR00300035"; a virtual child counts
// its drawn pipe's length; an own insulation of the entry writes no insulation line.
TEST(HeatPipe, BillLinesOfPipeAndNeutralInsulation) {
  SteelTable steel;
  EntryScope neutral(Neutral(30, 0.035));
  struct Case {
    const char* what;
    bool ownInsulation;
    bool child;
    uint16_t count;
    float quantity;
  } cases[] = {
      {"plain", false, false, 0, 12.3f},
      {"two pipes", false, false, 2, 24.6f},
      {"virtual child", false, true, 0, 7.5f},
      {"own insulation", true, false, 0, 12.3f},
  };
  for (const Case& c : cases) {
    auto drawn = Pipe({0, 0, 0}, {7500, 0, 0});
    auto pipe = Pipe({0, 0, 0}, {1000, 0, 0});
    pipe->useRohrsystem(&steel.table);
    pipe->setGivenNennweite(25);
    pipe->assignDimension();
    pipe->materialEintragId = neutral.id;
    pipe->setFixedLength(12.3);
    pipe->setMultiplicity(c.count);
    if (c.child) pipe->setCopySource(drawn.get());
    if (c.ownInsulation) {
      pipe->getConnectionDimension(nullptr)->fFurther1 = 20.0f;
      pipe->getConnectionDimension(nullptr)->fFurther2 = 0.04f;
    }
    StListeClass list;
    ASSERT_TRUE(pipe->addBillOfMaterials(list)) << c.what;
    const StLEntry* line = list.Start();
    ASSERT_NE(line, nullptr) << c.what;
    EXPECT_NEAR(line->quantity, c.quantity, 1e-4) << c.what;
    EXPECT_EQ(line->dimensionValue, 25);
    EXPECT_EQ(line->articleNumber.Left(8), L"USER0025") << c.what;
    const StLEntry* insulation = list.Step();
    if (c.ownInsulation) {
      EXPECT_EQ(insulation, nullptr) << c.what;
      continue;
    }
    ASSERT_NE(insulation, nullptr) << c.what;
    EXPECT_EQ(insulation->articleNumber, L"ISO#USR00300035") << c.what;
    EXPECT_EQ(insulation->unit, L"m");
    EXPECT_NEAR(insulation->quantity, c.quantity, 1e-4) << c.what;
    EXPECT_EQ(list.Step(), nullptr);
  }
}

// A pipe in a section labels with the section's values, worked by hand: 0.1 kg/s simultaneous and
// 0.15 kg/s in all at 977.8 kg/m³ give 360 and 540 kg/h, 0.368 and 0.552 m³/h; the partial flow's
// largest single flow of 0.2 kg/s an operative simultaneity of 50 %; 300 Pa friction, 50 + 20 Pa
// zeta, 10 + 5 Pa kv and 100 Pa fixed loss 485 Pa in all; the 28 x 1.5 pipe "28x1.5" with its
// system; 70 °C water; storey and pipe run by name. Outside a section the pipe answers as every
// component does.
TEST(HeatPipe, LabelValuesFromItsSection) {
  SteelTable steel;
  auto pipe = Pipe({0, 0, 0}, {12300, 0, 0});
  pipe->useRohrsystem(&steel.table);
  pipe->setGivenNennweite(25);
  pipe->assignDimension();
  auto number = [](vxNetBauteil& c, const wchar_t* key) {
    vxAttribute a;
    a.key = key;
    return c.fillLabelAttribute(a) ? a.dblValue : -1.0;
  };
  auto text = [](vxNetBauteil& c, const wchar_t* key) {
    vxAttribute a;
    a.key = key;
    return c.fillLabelAttribute(a) ? a.text : CString(L"(none)");
  };
  EXPECT_EQ(number(*pipe, L"DPG"), -1.0);
  vxNetTeilstrecke section;
  section.addBauteil(pipe.get());
  pipe->setTeilstrecke(&section);
  section.setNumber(7);
  HzFlux::HzPartialFlux part;
  part.kind = 0;
  part.consumerCount = 1;
  part.massFlowGlz = 0.1;
  part.massFlow100 = 0.15;
  part.maxMassFlow = 0.2;
  section.getFlux().addPartialFlux(part);
  section.getFlux().waterTemperature = 343.15;
  CHzDruckverlustDaten& r = section.getDruckverlustDaten();
  r.density = 977.8f;
  r.length = 12.3f;
  r.DN = 25;
  r.pipeFrictionLoss = 300.0f;
  r.componentZetaLoss = 50.0f;
  r.fittingZetaLoss = 20.0f;
  r.settingLoss = 10.0f;
  r.kvLoss = 5.0f;
  r.fixedLoss = 100.0f;
  const struct {
    const wchar_t* key;
    double value;
    double tolerance;
  } numbers[] = {{L"MPU", 360.0, 1e-9},
                 {L"MPU100", 540.0, 1e-9},
                 {L"VOL", 0.36817, 1e-5},
                 {L"VOL100", 0.55226, 1e-5},
                 {L"DPG", 485.0, 1e-4},
                 {L"ZWE", 70.0, 1e-4},
                 {L"DPV", 15.0, 1e-4},
                 {L"TOP", 70.0, 1e-9},
                 {L"DA", 28.0, 1e-9},
                 {L"VX_HT_DIAMETER_INSIDE", 25.0, 1e-9},
                 {L"VX_HT_SIMULTAEINITY_OPERATIVE", 50.0, 1e-9}};
  for (const auto& n : numbers) EXPECT_NEAR(number(*pipe, n.key), n.value, n.tolerance) << CStringA(n.key).GetString();
  vxAttribute dn;
  dn.key = L"VX_HT_LEG_DN";
  ASSERT_TRUE(pipe->fillLabelAttribute(dn));
  EXPECT_EQ(dn.valueType, 2);
  EXPECT_EQ(dn.unit, 1000002);
  EXPECT_EQ(text(*pipe, L"TDM"), pipe->getTranslatedRohrsystemName() + L" 28x1.5");
  EXPECT_EQ(text(*pipe, L"TDL"), L"Nr.7 DN25 12.3m");
  EXPECT_EQ(text(*pipe, L"TDQ"), L"Nr.7 DN25 360kg/h");
  EXPECT_EQ(text(*pipe, L"VX_HT_NO_SUCH_VALUE"), L"(none)");
  // Storey and pipe run by the section's stored indexes (from 1) in the configuration's names, for
  // the pipe and for any other component of the section.
  HzKonfigurationScope settings;
  settings.configuration.storeyNames.RemoveAll();
  settings.configuration.storeyNames.AddTail(L"EG");
  settings.configuration.storeyNames.AddTail(L"OG");
  settings.configuration.strandNames.RemoveAll();
  settings.configuration.strandNames.AddTail(L"Strang Nord");
  section.getStoredValues().shorts[1] = 1;
  section.getStoredValues().shorts[2] = 2;
  HzBauteilFrame other(CString(), HZ_ABSPERRARMATUR);
  other.setTeilstrecke(&section);
  for (vxNetBauteil* c : {static_cast<vxNetBauteil*>(pipe.get()), static_cast<vxNetBauteil*>(&other)}) {
    EXPECT_EQ(text(*c, L"VX_HT_SURROUNDING_STOREYNAME"), L"OG");
    EXPECT_EQ(text(*c, L"VX_HT_SURROUNDING_PIPERUNNAME"), L"Strang Nord");
  }
  other.setTeilstrecke(nullptr);
  // Without mass flow the operative simultaneity is 100 %.
  vxNetTeilstrecke empty;
  vxAttribute operative;
  operative.key = L"VX_HT_SIMULTAEINITY_OPERATIVE";
  ASSERT_TRUE(empty.fillLabelAttribute(operative));
  EXPECT_EQ(operative.dblValue, 100.0);
  pipe->setTeilstrecke(nullptr);
}

// Every numeric label value of a section's table by its key and its short code, with unit,
// decimals and display unit, worked by hand: 0.1 kg/s simultaneous of 0.15 kg/s, largest single
// 0.2 kg/s (operative simultaneity 50 %), 5000 W of 6250 W; 977.8 kg/m³ gives 0.1 x 3600 / 977.8
// = 0.36817 and 0.55226 m³/h, 360 and 540 kg/h; 36 W over 12 m 3 W/m; no simultaneity set 100 %;
// water 70 °C, air 20 °C; zeta 1.5 + 2.25 = 3.75; losses 300 Pa friction, 50 + 20 = 70 Pa zeta,
// 10 + 5 + 7 = 22 Pa kv, 100 Pa fixed: 492 Pa in all; the 28 x 1.5 pipe 28 and 25 mm.
TEST(HeatPipe, EveryNumericLabelValueOfTheSectionTable) {
  SteelTable steel;
  auto pipe = Pipe({0, 0, 0}, {12000, 0, 0});
  pipe->useRohrsystem(&steel.table);
  pipe->setGivenNennweite(25);
  pipe->assignDimension();
  vxNetTeilstrecke section;
  section.addBauteil(pipe.get());
  pipe->setTeilstrecke(&section);
  HzFlux::HzPartialFlux part;
  part.kind = 0;
  part.consumerCount = 1;
  part.massFlowGlz = 0.1;
  part.massFlow100 = 0.15;
  part.maxMassFlow = 0.2;
  part.heatFlowGlz = 5000.0;
  part.heatFlow100 = 6250.0;
  section.getFlux().addPartialFlux(part);
  section.getFlux().waterTemperature = 343.15;
  section.getFlux().heatLoss = 36.0;
  section.getStoredValues().values[7] = 293.15f;
  CHzDruckverlustDaten& r = section.getDruckverlustDaten();
  r.density = 977.8f;
  r.length = 12.0f;
  r.heightDifference = 2.5f;
  r.velocity = 0.9f;
  r.pressureGradient = 110.5f;
  r.fittingZeta = 1.5f;
  r.componentZeta = 2.25f;
  r.kv = 4.5f;
  r.pipeFrictionLoss = 300.0f;
  r.componentZetaLoss = 50.0f;
  r.fittingZetaLoss = 20.0f;
  r.settingLoss = 10.0f;
  r.kvLoss = 5.0f;
  r.controlValveLoss = 7.0f;
  r.fixedLoss = 100.0f;
  constexpr int kNone = 1000000;  // no display unit
  const struct {
    const wchar_t* key;
    const wchar_t* shortCode;  // null: none
    double value;
    int unit, decimals, conversion;  // conversion 0: the unit itself
  } cases[] = {
      {L"VX_HT_DESIGN_HEATRATE", L"QPU", 5000.0, 7001, 0, 0},
      {L"VX_HT_DESIGN_HEATRATE_100", nullptr, 6250.0, 7001, 0, kNone},
      {L"VX_HT_HEATLOSS", nullptr, 3.0, 28001, 0, kNone},
      {L"VX_HT_SIMULTAEINITY_SETTING", nullptr, 100.0, 22001, 0, kNone},
      {L"VX_HT_SIMULTAEINITY_OPERATIVE", nullptr, 50.0, 22001, 0, kNone},
      {L"VX_HT_FLOWRATE_PEAK", L"VOL", 0.36817, 15001, 1, 0},
      {L"VX_HT_FLOWRATE_SUM", L"VOL100", 0.55226, 15001, 1, 0},
      {L"VX_HT_MASSFLOWRATE_SUM", L"MPU100", 540.0, 16001, 1, 0},
      {L"VX_HT_MASSFLOWRATE_PEAK", L"MPU", 360.0, 16001, 1, 0},
      {L"VX_HT_DENSITY", L"DI", 977.8, 20001, 1, 0},
      {L"VX_HT_TEMPERATURE_OPERATIVE", L"TOP", 70.0, 5002, 1, 0},
      {L"VX_HT_TEMPERATURE_AMBIENT", L"TAMB", 20.0, 5002, 1, 0},
      {L"VX_HT_VELOCITY", L"GES", 0.9, 21001, 1, 0},
      {L"VX_HT_PRESSURE_GRADIENT", L"RWE", 110.5, 18001, 2, 0},
      {L"VX_HT_ZETA", L"SZE", 3.75, 22003, 2, kNone},
      {L"VX_HT_KV_VALUE", L"KVV", 4.5, 15001, 3, 0},
      {L"VX_HT_PRESSURE_DIFFERENCE_PIPE", L"RML", 300.0, 19001, 0, 0},
      {L"VX_HT_PRESSURE_DIFFERENCE_ZETA", L"ZWE", 70.0, 19001, 0, 0},
      {L"VX_HT_PRESSURE_DIFFERENCE_KV", L"DPV", 22.0, 19001, 0, 0},
      {L"VX_HT_PRESSURE_DIFFERENCE_TOTAL", L"DPG", 492.0, 19001, 0, 0},
      {L"VX_HT_LEG_LENGTH", L"LAE", 12.0, 1001, 2, 0},
      {L"VX_HT_LEG_HEIGHT", nullptr, 2.5, 1001, 2, kNone},
      {L"VX_HT_DIAMETER_OUTSIDE", L"DA", 28.0, 1004, 1, 0},
      {L"VX_HT_DIAMETER_INSIDE", nullptr, 25.0, 1004, 1, kNone},
  };
  for (const auto& c : cases)
    for (const wchar_t* key : {c.key, c.shortCode}) {
      if (!key) continue;
      vxAttribute a;
      a.key = key;
      const std::string what = CStringA(key).GetString();
      ASSERT_TRUE(section.fillLabelAttribute(a)) << what;
      EXPECT_NEAR(a.dblValue, c.value, 1e-4) << what;
      EXPECT_EQ(a.valueType, 1) << what;
      EXPECT_EQ(a.unit, c.unit) << what;
      EXPECT_EQ(a.precision, c.decimals) << what;
      EXPECT_EQ(a.conversion, c.conversion ? c.conversion : c.unit) << what;
    }
  pipe->setTeilstrecke(nullptr);
}

// A drawn pipe that the capture split into two virtual pipes: the first one's bill line marks the
// drawn pipe and both virtual pipes as visited, so that a bill driver counts the drawn pipe once;
// a pipe of its own in the same section stays unmarked.
TEST(HeatPipe, VirtualPipeBillMarksThePipesOfItsDrawnPipe) {
  SteelTable steel;
  auto drawn = Pipe({0, 0, 0}, {7500, 0, 0});
  auto first = Pipe({0, 0, 0}, {3000, 0, 0});
  auto second = Pipe({3000, 0, 0}, {7500, 0, 0});
  auto own = Pipe({0, 0, 0}, {2000, 0, 0});
  first->setCopySource(drawn.get());
  second->setCopySource(drawn.get());
  for (HzRohr* p : {drawn.get(), first.get(), second.get(), own.get()}) {
    p->useRohrsystem(&steel.table);
    p->setGivenNennweite(25);
    p->assignDimension();
    p->setVisited(false);
  }
  struct NetScope {
    NetScope() { SetHzNetwork(std::make_unique<CHzRodevuze>()); }
    ~NetScope() { SetHzNetwork(nullptr); }
  } net;
  auto* installation = new vxNetAnlage;
  GetHzNetwork()->addAnlage(installation);
  for (std::initializer_list<vxNetBauteil*> parts : {std::initializer_list<vxNetBauteil*>{first.get(), own.get()},
                                                     std::initializer_list<vxNetBauteil*>{second.get()}}) {
    auto* section = new vxNetTeilstrecke;
    for (vxNetBauteil* c : parts) section->addBauteil(c);
    installation->addTeilstrecke(section);
  }
  StListeClass list;
  ASSERT_TRUE(first->addBillOfMaterials(list));
  ASSERT_NE(list.Start(), nullptr);
  EXPECT_NEAR(list.Start()->quantity, 7.5f, 1e-5);
  EXPECT_TRUE(drawn->isVisited());
  EXPECT_TRUE(first->isVisited());
  EXPECT_TRUE(second->isVisited());
  EXPECT_FALSE(own->isVisited());
}

namespace {

// The pipe-bill test catalogue "HZPIPE" in a folder of its own, its heating pipe system "HP".
class HzPipeCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.ok());
    ASSERT_EQ(matdbSelectCatalog(L"HZPIPE"), MATDB_OK);
    ASSERT_EQ(matdbFindNode(0, L"Heizung.Systeme.HP", table.m_hNode), MATDB_OK);
    table.m_sName = L"Stahl HP";
    auto* d = new SDim;
    d->DN = 20;
    table.Add(d);
  }
  static MATHANDLE Key(const wchar_t* text) { return CatalogueFolder::Key(L"HZPIPE", text); }
  // A pipe of the system with the entry's article, connection and pre-text, of a fixed length.
  std::unique_ptr<HzRohr> MakePipe(int dn, const wchar_t* article, const wchar_t* connection, const wchar_t* preText,
                                   double length) {
    auto pipe = Pipe({0, 0, 0}, {1000, 0, 0});
    pipe->useRohrsystem(&table);
    SDim& d = *pipe->getConnectionDimension(nullptr);
    d.DN = dn;
    d.name = L"22x1,5";
    d.hRow = article ? Key(article) : 0;
    d.hKey = connection ? Key(connection) : 0;
    d.hFurther = preText ? Key(preText) : 0;
    pipe->setFixedLength(length);
    return pipe;
  }
  CatalogueFolder folder{"hzpipecat", {std::filesystem::path(HZ_FIXTURE_CATALOGUES) / "HZPIPE.mmd"}};
  DimTabClass table;
};

struct BillLine {
  float quantity;
  std::wstring unit, number, text, dimension, key;
};

std::vector<BillLine> Lines(StListeClass& list) {
  std::vector<BillLine> lines;
  for (const StLEntry* e = list.Start(); e; e = list.Step())
    lines.push_back({e->quantity, e->unit.GetString(), e->articleNumber.GetString(), e->shortText.GetString(),
                     e->dimensionText.GetString(), e->articleKey.GetString()});
  return lines;
}

}  // namespace

// The temperature range of the pipe system from the size's row of the pipe list (its list
// handle): 10 and 70 °C in columns 12 and 13, in kelvin; a size without list gives 0 (no limit),
// whatever its own key names.
TEST_F(HzPipeCatalogue, TemperatureRangeFromThePipeList) {
  auto pipe = MakePipe(20, L"HPL#20", L"P22", nullptr, 3000.0);
  EXPECT_EQ(pipe->getMinTemperature(), 0.0);
  pipe->getConnectionDimension(nullptr)->hList = Key(L"HPRL");
  EXPECT_DOUBLE_EQ(pipe->getMinTemperature(), 283.15);
  EXPECT_DOUBLE_EQ(pipe->getMaxTemperature(), 343.15);
  pipe->getConnectionDimension(nullptr)->hKey = Key(L"HPRL");  // a key alone names no list row
  pipe->getConnectionDimension(nullptr)->hList = 0;
  EXPECT_EQ(pipe->getMaxTemperature(), 0.0);
}

// The bar length of a pipe article from the catalogue's table "Rohr": 6 m for the listed article;
// an article without a row, or no article, leaves the caller's 5 m.
TEST_F(HzPipeCatalogue, BarLengthOfAPipeArticle) {
  struct Case {
    const wchar_t* article;
    bool found;
    double bar;
  } cases[] = {{L"HPL#20", true, 6.0}, {L"HPL#25", false, 5.0}, {nullptr, false, 5.0}};
  for (const Case& c : cases) {
    SDim entry;
    entry.hRow = c.article ? Key(c.article) : 0;
    double bar = 5.0;
    EXPECT_EQ(ReadRohrStangenlaenge(entry, nullptr, bar), c.found) << (c.article ? "article" : "none");
    EXPECT_EQ(bar, c.bar);
  }
}

// Catalogue lines of the pipe bill, worked by hand from the catalogue:
// - own article with short text, 13 m, coupling bit, bar 6 m: round(13 / 6) = 2 couplings
//   "ZZZ" HPX 0020 HP-2022 in pieces; the pipe line 13 m "HPX0020HP-1022" with its pre-text;
// - the entry's material set: the second article 0.5 × 10 = 5 pieces "ZZZHPX0025HP-3028", the
//   first as the pipe line 1.0 × 10 = 10 m "HPX0025HP-1028"; no pre-text gives a blank;
// - no article: the user's line; the pre-text "RVT-NONE" gives nothing after the bar.
TEST_F(HzPipeCatalogue, PipeArticleCouplingsAndMaterialSet) {
  table.m_nUsage = 0x20000000u;
  auto own = MakePipe(20, L"HPL#20", L"P22", L"RVT_HP", 13.0);
  StListeClass ownList;
  ASSERT_TRUE(own->addBillOfMaterials(ownList));
  std::vector<BillLine> lines = Lines(ownList);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].quantity, 2.0f);
  EXPECT_EQ(lines[0].unit, L"Stck");
  EXPECT_EQ(lines[0].key, L"ZZZHPX0020HP-2022");
  EXPECT_EQ(lines[0].text, L"Pressmuffe 22");
  EXPECT_NEAR(lines[1].quantity, 13.0f, 1e-5);
  EXPECT_EQ(lines[1].unit, L"m");
  EXPECT_EQ(lines[1].number, L"HP-1022");
  EXPECT_EQ(lines[1].key, L"HPX0020HP-1022");
  EXPECT_EQ(lines[1].text, L"Pr\u00e4zisionsstahlrohr 22 x 1,5");
  EXPECT_EQ(lines[1].dimension, L"DN 20|Stahlrohr nach EN 10305,\nverlegen.");

  // Without the coupling bit, or shorter than a bar, no coupling.
  for (const auto& [usage, length] : {std::pair<uint32_t, double>{0u, 13.0}, {0x20000000u, 5.9}}) {
    table.m_nUsage = usage;
    auto plain = MakePipe(20, L"HPL#20", L"P22", nullptr, length);
    StListeClass list;
    ASSERT_TRUE(plain->addBillOfMaterials(list));
    lines = Lines(list);
    ASSERT_EQ(lines.size(), 1u) << length;
    EXPECT_EQ(lines[0].key, L"HPX0020HP-1022");
    EXPECT_EQ(lines[0].dimension, L"DN 20| ");
  }

  table.m_nUsage = 0;
  auto set = MakePipe(25, L"HPL#25", nullptr, nullptr, 10.0);
  StListeClass setList;
  ASSERT_TRUE(set->addBillOfMaterials(setList));
  lines = Lines(setList);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0].quantity, 5.0f, 1e-5);
  EXPECT_EQ(lines[0].unit, L"Stk.");
  EXPECT_EQ(lines[0].key, L"ZZZHPX0025HP-3028");
  EXPECT_NEAR(lines[1].quantity, 10.0f, 1e-5);
  EXPECT_EQ(lines[1].unit, L"m");
  EXPECT_EQ(lines[1].number, L"HP-1028");
  EXPECT_EQ(lines[1].key, L"HPX0025HP-1028");
  EXPECT_EQ(lines[1].text, L"Pr\u00e4zisionsstahlrohr 28 x 1,5");

  auto user = MakePipe(32, L"HPL#32", nullptr, L"RVT-NONE", 4.0);
  StListeClass userList;
  ASSERT_TRUE(user->addBillOfMaterials(userList));
  lines = Lines(userList);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].key, L"USER0032Stahl HP");
  EXPECT_EQ(lines[0].text, L"Stahl HP\n22x1,5");
  EXPECT_EQ(lines[0].dimension, L"DN 32|");
  EXPECT_EQ(lines[0].unit, L"m");
}
