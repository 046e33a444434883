// The heating component base: module identity and network kind, the factory's type codes, the
// open-connection table, display name, records read and written (also through a saved and
// reopened drawing read by ezdxf), the old record, newer records, bad records, label values
// and result colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include <corebase/vxAttribute.h>
#include <netframework/CurrentReports.h>
#include <netframework/NetModule.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/NetModel.h>
#include <netframework/vxReportUtil.h>

#include "ShellOutput.h"
#include "HeatHostFixture.h"
#include "heatnet/HeatModule.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzDruckverlustDaten.h"
#include "netmodel/HzBauteilFrame.h"
#include "netmodel/HzPumpe.h"
#include "netmodel/HzStrangausgang.h"
#include <netframework/XDataPointReader.h>

namespace {

// A component of the type with `connections` connection records, the first `joined` of them
// joined to `neighbour`.
std::unique_ptr<HzBauteilFrame> Part(int32_t type, int connections, const CString& id = CString()) {
  auto part = std::make_unique<HzBauteilFrame>(id, type);
  for (int i = 0; i < connections; ++i) {
    auto* connection = new vxNetAnschluss;
    connection->position = vxBasePoint3d{static_cast<double>(i), 0.0, 0.0};
    part->addAnschluss(connection);
  }
  return part;
}

vxFilerTypeArray AllKinds() {
  vxFilerTypeArray kinds;
  for (Vexaro::FilerType k : {Vexaro::ftBauteil, Vexaro::ftAnschluss, Vexaro::ftMaterial, Vexaro::ftTeilstrecke})
    kinds.Add(k);
  return kinds;
}

// Makes the list the report list of the current network while it lives.
class ReportsScope {
 public:
  vxReportUtil reports;

 private:
  vxReportListScope m_current{reports};  // the list as the current one while the object lives
};

}  // namespace

TEST(HeatModuleIdentity, OneSwitchOfTheNetworkKindChangesEveryKey) {
  struct Case {
    int kind;
    int moduleNumber;
    const wchar_t* code;
    const wchar_t* lastTecType;
    const wchar_t* kindKey;
  };
  const Case cases[] = {
      {0, 1, L"HT", L"VX_LAST_TECTYPE_HT", L"VX_HT_ELEMENT_NAME"},
      {1, 7, L"CO", L"VX_LAST_TECTYPE_CO", L"VX_CO_ELEMENT_NAME"},
  };
  for (const Case& c : cases) {
    SetHzNetKind(c.kind);
    EXPECT_EQ(GetNetModuleNumber(), c.moduleNumber);
    EXPECT_EQ(GetNetKindCode(), c.code);
    EXPECT_EQ(GetModuleKeyInfix(), c.code);
    EXPECT_EQ(GetLastTecTypeVariable(), CString(c.lastTecType));
    EXPECT_EQ(MakeNetKindKey(L"VX_HT_ELEMENT_NAME"), c.kindKey);
    // The extended-data code is the same in both kinds.
    EXPECT_EQ(GetXDataAppName(Vexaro::ftBauteil), L"VX_HZ_BT");
    EXPECT_EQ(GetNetModuleState().identity.xdataCode, L"HZ");
  }
  SetHzNetKind(1);
  EXPECT_EQ(MakeNetKindKey(L""), L"");
  EXPECT_EQ(MakeNetKindKey(L"_HT_AT_FRONT"), L"_HT_AT_FRONT");  // not after the first character
  EXPECT_EQ(MakeNetKindKey(L"NO_KIND"), L"NO_KIND");
  EXPECT_EQ(MakeNetKindKey(L"A_HT_B_HT_C"), L"A_CO_B_HT_C");  // the first only
  SetHzNetKind(0);
}

TEST(HeatFactory, EveryTypeCodeMakesTheFrameAndNamesGiveTheirCodes) {
  const int codes[] = {1,   200, 201, 202, 203, 204, 205, 206, 207, 208,
                       209, 210, 211, 212, 213, 214, 215, 216, 217, 218};
  vxBauteilFactoryMap& map = GetBauteilFactoryMap();
  for (int code : codes) {
    std::unique_ptr<vxNetBauteil> made(CreateBauteilByType(map, static_cast<int16_t>(code), CString()));
    ASSERT_NE(made, nullptr) << code;
    EXPECT_NE(dynamic_cast<HzBauteilFrame*>(made.get()), nullptr) << code;
    EXPECT_EQ(made->getTypeCode(), code);
  }
  EXPECT_EQ(map.size(), 20u);
  EXPECT_EQ(CreateBauteilByType(map, 107, CString()), nullptr);  // a drinking-water code

  struct Case {
    const wchar_t* name;
    int code;
  };
  const Case names[] = {
      {L"Kessel", 208},
      {L"VERBRAUCHER", 209},
      {L"Verb", 209},
      {L"ventil", 210},
      {L"KreuzTStück", 207},
      {L"Kreuz", 0},
      {L"T-Stück", 203},
      {L"Durchfl", 215},
      {L"Durch", 0},
      {L"Drosselklappe", 216},
      {L"Enthalpietauscher", 211},
      {L"Wohnungsstation", 218},
      {L"Abschlusskappe", 214},
      {L"Artikel", 0},
      {L"Rohr", 0},
      {L"Kes", 0},
  };
  for (const Case& c : names) {
    EXPECT_EQ(HzTypeCodeFromName(c.name), c.code) << CStringA(c.name).GetString();
    EXPECT_EQ(GetBauteilTypeFromName(c.name), c.code);
  }
}

TEST(HeatComponentBase, OpenConnectionsByTypeSubtypeAndJoinedCount) {
  struct Case {
    const char* what;
    int type;
    int subType;
    int connections;
    int joined;
    int open;
  };
  const Case cases[] = {
      {"shut-off valve, one joined", 210, -1, 2, 1, 1},
      {"shut-off valve, both joined", 210, -1, 2, 2, 0},
      {"shut-off valve 30900 expects four", 210, 30900, 4, 2, 2},
      {"flow regulator 30901", 215, 30901, 4, 4, 0},
      {"apartment station, 2 joined", 218, -1, 6, 2, 0},
      {"apartment station, 3 joined", 218, -1, 6, 3, 1},
      {"apartment station, 4 joined", 218, -1, 6, 4, 0},
      {"apartment station, 6 joined", 218, -1, 6, 6, 0},
      {"tee", 203, -1, 3, 2, 1},
      {"cross", 207, -1, 4, 1, 3},
      {"manifold, 2 joined", 204, -1, 5, 2, 0},
      {"manifold, 1 joined", 204, -1, 5, 1, 1},
      {"heat exchanger 30100", 211, 30100, 4, 2, 2},
      {"buffer storage 30102, 4 joined", 211, 30102, 6, 4, 0},
      {"buffer storage 30102, 3 joined", 211, 30102, 6, 3, 1},
      {"system coupling, other kind", 211, 30199, 3, 3, 0},
      {"three-way valve, 2 joined", 212, -1, 3, 2, 0},
      {"three-way valve, 1 joined", 212, -1, 3, 1, 2},
      {"end part, 2 joined", 214, -1, 2, 2, 0},
      {"end part, none joined", 214, -1, 1, 0, 1},
      {"radiator overjoined", 209, -1, 3, 3, -1},
  };
  auto neighbour = Part(HZ_ROHR, 2);
  for (const Case& c : cases) {
    auto part = Part(c.type, c.connections);
    part->setSubType(c.subType);
    for (int i = 0; i < c.joined; ++i) part->setConnectedBauteil(i, neighbour.get());
    EXPECT_EQ(part->getOpenConnectionCount(), c.open) << c.what;
    EXPECT_EQ(part->isFullyConnected(), c.open < 1) << c.what;
  }
  HzBauteilFrame unknown(CString(), 150);
  EXPECT_EQ(unknown.getExpectedOpenConnections(0), -1);

  auto valve = Part(HZ_ABSPERRARMATUR, 3);
  valve->setConnectedBauteil(1, neighbour.get());
  EXPECT_EQ(valve->findAnschlussIndex(neighbour.get()), 1);
  EXPECT_FALSE(valve->setConnectedBauteil(3, neighbour.get()));
  valve->dropUnlinkedConnections();
  EXPECT_EQ(valve->getAnschlussCount(), 1);
  EXPECT_TRUE(valve->isFullyJoined());
  EXPECT_EQ(valve->getDisplayName(), L"");  // no name, no technical data
  valve->setGivenNennweite(25);
  valve->getOwnDruckverlustDaten().DN = 32;
  EXPECT_EQ(valve->getNennweite(nullptr), 25);
  valve->setGivenNennweite(0);
  EXPECT_EQ(valve->getNennweite(nullptr), 32);
  EXPECT_TRUE(valve->isInTeilstrecke(nullptr));
  EXPECT_EQ(valve->fitDimension(), 5100);
  EXPECT_EQ(valve->showPropertiesDialog(nullptr), 2);
  EXPECT_EQ(valve->getTypeKey().type, 210);
}

// A sub-network outlet's component record that ends after its link (no name follows): the outlet's
// own key takes the link, so that what is written reads back and writes the same. Before, the
// common record kept the link and the outlet's key stayed empty (written "0"), and reading that
// back gave the outlet the link: a second write differed (a finding of the fuzz harness).
TEST(HeatComponentRecords, OutletRecordEndingAfterItsLinkReadsBackTheSame) {
  // The record as written: group codes with their texts and numbers.
  const auto written = [](HzStrangausgang& outlet, vxResbufList& list) {
    list.AddString(kXdAppName, L"VX_HZ_TEST");
    vxDbXDataFiler filer(Vexaro::ftBauteil, &list);
    EXPECT_TRUE(outlet.writeBauteilXData(filer));
    std::wstring text;
    for (const vxResbuf* n = list.Head(); n; n = n->rbnext) {
      text += std::to_wstring(n->restype) + L":";
      if (n->restype == kXdHandle || n->restype == kXdText || n->restype == kXdAppName)
        text += n->resval.rstring ? n->resval.rstring : L"";
      else if (n->restype == kXdLong)
        text += std::to_wstring(n->resval.rlong);
      else if (n->restype == kXdReal)
        text += std::to_wstring(n->resval.rreal);
      text += L";";
    }
    return text;
  };
  const auto read = [](HzStrangausgang& outlet, vxResbufList& list) {
    vxDbXDataFiler filer(Vexaro::ftBauteil, &list);
    return outlet.readXData(filer);
  };
  vxResbufList cut;
  cut.AddString(kXdAppName, L"VX_HZ_TEST");
  for (int v : {5, 0, 3, 0}) cut.AddLong(kXdLong, v);
  cut.AddString(kXdHandle, L"2B");
  HzStrangausgang first{CString()};
  EXPECT_FALSE(read(first, cut));
  EXPECT_EQ(first.getLinkedHandle(), CString(L"2B"));
  vxResbufList once;
  const std::wstring onceText = written(first, once);
  HzStrangausgang second{CString()};
  EXPECT_TRUE(read(second, once));
  EXPECT_EQ(second.getLinkedHandle(), CString(L"2B"));
  vxResbufList twice;
  EXPECT_EQ(written(second, twice), onceText);
}

// Short records, wrong groups, counts beyond the values or of a million, values that are not
// finite, versions of 0 and below and a connection count that differs: reading stops with false
// and keeps what it read before.
TEST(HeatComponentRecords, BadRecordsStopTheReading) {
  struct Case {
    const char* what;
    Vexaro::FilerType kind;
    void (*fill)(vxResbufList&);
    int32_t savedColor;  // after reading
  };
  const Case cases[] = {
      {"version only", Vexaro::ftBauteil, [](vxResbufList& l) { l.AddLong(kXdLong, 5); }, -1},
      {"number as a text", Vexaro::ftBauteil,
       [](vxResbufList& l) {
         l.AddLong(kXdLong, 5);
         l.AddString(kXdText, L"7");
       },
       -1},
      {"label count beyond the values", Vexaro::ftBauteil,
       [](vxResbufList& l) {
         for (int v : {5, 3, 12, 3}) l.AddLong(kXdLong, v);
         l.AddString(kXdHandle, L"1A");
         l.AddString(kXdText, L"");
       },
       12},
      {"a million labels", Vexaro::ftBauteil,
       [](vxResbufList& l) {
         for (int v : {5, 3, 12, 1000000}) l.AddLong(kXdLong, v);
       },
       12},
      {"negative label count", Vexaro::ftBauteil,
       [](vxResbufList& l) {
         for (int v : {5, 3, 12, -2}) l.AddLong(kXdLong, v);
       },
       12},
      {"version 0", Vexaro::ftBauteil,
       [](vxResbufList& l) {
         for (int v : {0, 3, 12, 0}) l.AddLong(kXdLong, v);
       },
       -1},
      {"version -1", Vexaro::ftMaterial, [](vxResbufList& l) { l.AddLong(kXdLong, -1); }, -1},
      {"connection count differs", Vexaro::ftAnschluss,
       [](vxResbufList& l) {
         l.AddLong(kXdLong, 5);
         l.AddShort(kXdShort, 20);
         l.AddShort(kXdShort, 1);
         l.AddLong(kXdLong, 3);
         for (int i = 0; i < 3; ++i) l.AddString(kXdText, L"Pressfitting");
       },
       -1},
      {"material count of a million", Vexaro::ftMaterial,
       [](vxResbufList& l) {
         l.AddLong(kXdLong, 5);
         for (int i = 0; i < 3; ++i) l.AddString(kXdText, L"x");
         l.AddLong(kXdLong, 1000000);
       },
       -1},
      {"section value not finite", Vexaro::ftTeilstrecke,
       [](vxResbufList& l) {
         l.AddLong(kXdLong, 5);
         l.AddDouble(kXdReal, 1.0);
         l.AddDouble(kXdReal, std::numeric_limits<double>::infinity());
       },
       -1},
      {"section value NaN", Vexaro::ftTeilstrecke,
       [](vxResbufList& l) {
         l.AddLong(kXdLong, 5);
         l.AddDouble(kXdReal, std::numeric_limits<double>::quiet_NaN());
       },
       -1},
  };
  for (const Case& c : cases) {
    auto part = Part(HZ_HEIZKOERPER, 2);
    HzSectionValues values;
    values.values[0] = 9.0f;
    part->setSectionValues(&values);
    vxResbufList list;
    list.AddString(kXdAppName, L"VX_HZ_TEST");
    c.fill(list);
    vxDbXDataFiler filer(c.kind, &list);
    EXPECT_FALSE(part->readXData(filer)) << c.what;
    EXPECT_EQ(part->getSavedColor(), c.savedColor) << c.what;
    EXPECT_TRUE(part->getLabelRefs().IsEmpty()) << c.what;
    EXPECT_EQ(part->getConnectionText(0), L"") << c.what;
    EXPECT_TRUE(part->getMaterialStrings().IsEmpty()) << c.what;
    EXPECT_TRUE(std::isfinite(values.values[1])) << c.what;
  }
}

// Every record written is read back into the same values: label pairs (version 5), the given
// nominal size, connection texts, material strings, the section values (first two written as 0,
// a first short below 1 read as 100).
TEST(HeatComponentRecords, WrittenRecordsReadBackEqual) {
  auto source = Part(HZ_HEIZKOERPER, 2);
  source->setName(L"HK 1.04");
  source->setDataSetName(L"Heizkoerper");
  source->setMmdFileName(L"RADIA.mmd");
  source->setDataSetNumber(L"17");
  source->setGivenNennweite(15);
  source->getAnschlussAt(0)->text = L"Klemmring";
  source->getAnschlussAt(1)->text = L"Pressfitting";
  source->getMaterialStrings().Add(L"Thermostatkopf");
  source->getMaterialStrings().Add(L"");
  HzSectionValues values;
  for (int i = 0; i < 8; ++i) values.values[i] = 1.5f + static_cast<float>(i);
  values.shorts[0] = 0;
  values.shorts[1] = -4;
  values.shorts[2] = 30000;
  source->setSectionValues(&values);
  auto target = Part(HZ_HEIZKOERPER, 2);
  HzSectionValues read;
  target->setSectionValues(&read);
  for (Vexaro::FilerType kind : {Vexaro::ftBauteil, Vexaro::ftAnschluss, Vexaro::ftMaterial, Vexaro::ftTeilstrecke}) {
    vxResbufList list;
    list.AddString(kXdAppName, GetXDataAppName(kind));
    vxDbXDataFiler writer(kind, &list);
    ASSERT_TRUE(source->writeBauteilXData(writer)) << kind;
    vxDbXDataFiler reader(kind, &list);
    ASSERT_TRUE(target->readXData(reader)) << kind;
  }
  EXPECT_EQ(target->getReadVersion(), 5);
  EXPECT_EQ(target->getName(), L"HK 1.04");
  EXPECT_EQ(target->getDataSetName(), L"Heizkoerper");
  EXPECT_EQ(target->getMmdFileName(), L"RADIA.mmd");
  EXPECT_EQ(target->getDataSetNumber(), L"17");
  EXPECT_EQ(target->getGivenNennweite(), 15);
  EXPECT_EQ(target->getConnectionText(1), L"Pressfitting");
  ASSERT_EQ(target->getMaterialStrings().GetSize(), 2);
  EXPECT_EQ(target->getMaterialStrings()[0], L"Thermostatkopf");
  EXPECT_EQ(read.values[0], 0.0f);
  EXPECT_EQ(read.values[1], 0.0f);
  for (int i = 2; i < 8; ++i) EXPECT_EQ(read.values[i], values.values[i]) << i;
  EXPECT_EQ(read.shorts[0], 100);
  EXPECT_EQ(read.shorts[1], -4);
  EXPECT_EQ(read.shorts[2], 30000);
}

// A section record that ends early after its shorts (a text where the count belongs) is refused,
// keeping what was read; a first short of 0 is kept as the 100 it reads as, so that what is then
// written reads back into the same values.
TEST(HeatComponentRecords, SectionRecordEndingEarlyWritesWhatReadsBack) {
  auto part = Part(HZ_HEIZKOERPER, 2);
  HzSectionValues values;
  part->setSectionValues(&values);
  vxResbufList list;
  list.AddString(kXdAppName, L"VX_HZ_TEST");
  list.AddLong(kXdLong, 5);
  for (int i = 0; i < 7; ++i) list.AddDouble(kXdReal, static_cast<double>(i));
  list.AddShort(kXdShort, 0);
  list.AddShort(kXdShort, 2);
  list.AddShort(kXdShort, 3);
  list.AddString(kXdText, L"");
  vxDbXDataFiler filer(Vexaro::ftTeilstrecke, &list);
  EXPECT_FALSE(part->readXData(filer));
  EXPECT_EQ(values.values[6], 6.0f);
  EXPECT_EQ(values.shorts[0], 100);
  EXPECT_EQ(values.shorts[1], 2);
  EXPECT_EQ(values.shorts[2], 3);

  vxResbufList written;
  written.AddString(kXdAppName, L"VX_HZ_TEST");
  vxDbXDataFiler writer(Vexaro::ftTeilstrecke, &written);
  ASSERT_TRUE(part->writeBauteilXData(writer));
  auto again = Part(HZ_HEIZKOERPER, 2);
  HzSectionValues read;
  again->setSectionValues(&read);
  vxDbXDataFiler reader(Vexaro::ftTeilstrecke, &written);
  ASSERT_TRUE(again->readXData(reader));
  for (int i = 2; i < 8; ++i) EXPECT_EQ(read.values[i], values.values[i]) << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(read.shorts[i], values.shorts[i]) << i;
}

TEST(HeatComponentLabels, DefaultLabelValuesFromThePressureLossRecord) {
  // w 0.5 m/s through 4e-4 m²: 0.72 m³/h; 983.2 kg/m³: 707.904 kg/h; losses 300 + 50 + 25 Pa.
  auto part = Part(HZ_DROSSELARMATUR, 2);
  part->setName(L"V3");
  part->setNumber(12);
  CHzDruckverlustDaten& d = part->getOwnDruckverlustDaten();
  d.velocity = 0.5f;
  d.crossSection = 4e-4f;
  d.density = 983.2f;
  d.kvLoss = 300.0f;
  d.componentZetaLoss = 50.0f;
  d.fixedLoss = 25.0f;
  struct Case {
    const wchar_t* key;
    bool known;
    int valueType;
    double number;
    int unit;
    int decimals;
  };
  const Case cases[] = {
      {L"VX_HT_MASSFLOWRATE", true, 1, 707.904, 16001, 1},
      {L"MS", true, 1, 707.904, 16001, 1},
      {L"VX_HT_DENSITY", true, 1, 983.2, 20001, 1},
      {L"DF", true, 1, 0.72, 15001, 2},
      {L"VX_HT_PRESSURE_DIFFERENCE", true, 1, 375.0, 19001, 1},
      {L"NUM", true, 2, 12.0, 1000002, 0},
      {L"VX_CO_FLOWRATE", false, -1, 0.0, 0, 0},
      {L"VX_HT_UNKNOWN", false, -1, 0.0, 0, 0},
  };
  for (const Case& c : cases) {
    vxAttribute a;
    a.key = c.key;
    const bool known = part->fillLabelAttribute(a);
    EXPECT_EQ(known, c.known) << CStringA(c.key).GetString();
    if (!c.known) continue;
    EXPECT_EQ(a.valueType, c.valueType) << CStringA(c.key).GetString();
    const double value = c.valueType == 2 ? a.intValue : a.dblValue;
    EXPECT_NEAR(value, c.number, 1e-3) << CStringA(c.key).GetString();
    EXPECT_EQ(a.unit, c.unit) << CStringA(c.key).GetString();
    if (c.valueType == 1) {
      EXPECT_EQ(a.precision, c.decimals) << CStringA(c.key).GetString();
    }
  }
  vxAttribute name;
  name.key = L"NAME";
  ASSERT_TRUE(part->fillLabelAttribute(name));
  EXPECT_EQ(name.text, L"V3");
  EXPECT_EQ(name.valueType, 0);
  vxAttribute given;
  given.key = L"DP";
  given.dblValue = 5.0;  // a value above 0 stays
  ASSERT_TRUE(part->fillLabelAttribute(given));
  EXPECT_EQ(given.dblValue, 5.0);

  SetHzNetKind(1);
  vxAttribute cooling;
  cooling.key = L"VX_CO_FLOWRATE";
  EXPECT_TRUE(part->fillLabelAttribute(cooling));
  cooling.key = L"VX_HT_FLOWRATE";
  EXPECT_FALSE(part->fillLabelAttribute(cooling));
  SetHzNetKind(0);
}

class HeatRecordsInHost : public HeatHostFixture {};

// A radiator's four records written into a drawing, saved as DXF and opened again read back equal;
// ezdxf finds the four applications, each with version 5 as its first value.
TEST_F(HeatRecordsInHost, RecordsSurviveSavingAndEzdxfFindsThem) {
  const CString element = addLine(0.0);
  const CString label = addLine(5.0);
  const CString linked = addLine(10.0);
  {
    auto part = Part(HZ_HEIZKOERPER, 2, element);
    part->setName(L"HK 2");
    part->setDataSetNumber(L"4");
    part->setGivenNennweite(20);
    part->setLinkedHandle(linked);
    part->getAnschlussAt(0)->text = L"Klemmring";
    part->addLabelId(label, L"Standard");
    HzSectionValues values;
    values.values[7] = 2.5f;
    part->setSectionValues(&values);
    ASSERT_TRUE(part->saveXData(AllKinds()));
  }
  ASSERT_TRUE(saveAndReopen("records.dxf"));
  auto back = Part(HZ_HEIZKOERPER, 2, element);
  HzSectionValues values;
  back->setSectionValues(&values);
  ASSERT_TRUE(back->loadXData(AllKinds()));
  EXPECT_EQ(back->getName(), L"HK 2");
  EXPECT_EQ(back->getDataSetNumber(), L"4");
  EXPECT_EQ(back->getGivenNennweite(), 20);
  EXPECT_EQ(back->getConnectionText(0), L"Klemmring");
  EXPECT_EQ(back->getLinkedHandle(), linked);
  EXPECT_TRUE(back->isLinked());  // the linked element exists
  EXPECT_EQ(back->getLabelRef(L"Standard"), label);
  EXPECT_EQ(values.values[7], 2.5f);

  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "e = d.entitydb[sys.argv[2]]\n"
      "for app in ('VX_HZ_BT', 'VX_HZ_ANS', 'VX_HZ_MAT', 'VX_HZ_TS'):\n"
      "    tags = e.get_xdata(app)\n"
      "    print(app, tags[0].code, tags[0].value)\n"
      "\" " +
      tempFile("records.dxf") + " " + std::string(CStringA(element).GetString()));
  EXPECT_EQ(facts, "VX_HZ_BT 1071 5\nVX_HZ_ANS 1071 5\nVX_HZ_MAT 1071 5\nVX_HZ_TS 1071 5\n");
}

// The old record: name, data-set name and number, linked handle, a label handle, the nominal size
// and the saved colour, converted once into the current records and gone after reopening.
TEST_F(HeatRecordsInHost, OldRecordIsConvertedOnce) {
  const CString element = addLine(0.0);
  const CString label = addLine(5.0);
  vxResbufList old;
  old.AddString(kXdAppName, L"Vexaro");
  old.AddString(kXdText, L"Alter Name");
  old.AddString(kXdText, L"");  // empty texts are not taken
  old.AddString(kXdText, L"9");
  old.AddString(kXdHandle, L"FFFF");  // names no element: cleared
  old.AddString(kXdHandle, label);
  old.AddShort(kXdShort, 25);
  old.AddLong(kXdLong, 3);
  ASSERT_TRUE(cad->setXData(element, old));
  {
    auto part = Part(HZ_ABSPERRARMATUR, 2, element);
    part->setDataSetName(L"bleibt");
    ASSERT_TRUE(part->loadXData(AllKinds()));
    EXPECT_EQ(part->getName(), L"Alter Name");
    EXPECT_EQ(part->getDataSetName(), L"bleibt");
    EXPECT_EQ(part->getDataSetNumber(), L"9");
    EXPECT_EQ(part->getLinkedHandle(), L"");
    EXPECT_EQ(part->getLabelRef(L""), label);
    EXPECT_EQ(part->getGivenNennweite(), 25);
    EXPECT_EQ(part->getSavedColor(), 3);
  }
  ASSERT_TRUE(saveAndReopen("old.dxf"));
  vxResbufList after;
  EXPECT_FALSE(cad->getXData(element, after, L"Vexaro") && after.Head() && after.Head()->rbnext);
  auto back = Part(HZ_ABSPERRARMATUR, 2, element);
  ASSERT_TRUE(back->loadXData(AllKinds()));
  EXPECT_EQ(back->getName(), L"Alter Name");
  EXPECT_EQ(back->getSavedColor(), 3);
  EXPECT_EQ(back->getReadVersion(), 5);
}

// A BT record of version 6 is reported once for the component and left as it was by saving; the
// other records are written.
TEST_F(HeatRecordsInHost, NewerRecordIsReportedOnceAndKept) {
  ReportsScope scope;
  const CString element = addLine(0.0);
  vxResbufList newer;
  newer.AddString(kXdAppName, L"VX_HZ_BT");
  for (int v : {6, 0, -1, 0}) newer.AddLong(kXdLong, v);
  newer.AddString(kXdHandle, L"");
  newer.AddString(kXdText, L"Neu");
  newer.AddString(kXdText, L"ein Wert der neuen Version");
  ASSERT_TRUE(cad->setXData(element, newer));
  auto part = Part(HZ_PUMPE, 2, element);
  vxFilerTypeArray bt;
  bt.Add(Vexaro::ftBauteil);
  part->loadXData(bt);
  part->loadXData(bt);
  ASSERT_EQ(scope.reports.GetSize(), 1);
  EXPECT_GE(scope.reports.GetAt(0)->title.Find(L"Fehler"), 0);
  EXPECT_EQ(scope.reports.GetAt(0)->component, part.get());
  part->setName(L"geändert");
  ASSERT_TRUE(part->saveXData(AllKinds()));
  vxResbufList stored;
  ASSERT_TRUE(cad->getXData(element, stored, L"VX_HZ_BT"));
  int texts = 0;
  for (const vxResbuf* n = stored.Head(); n; n = n->rbnext)
    if (n->restype == kXdText && n->resval.rstring && CString(n->resval.rstring) == L"ein Wert der neuen Version")
      ++texts;
  EXPECT_EQ(texts, 1);
  vxResbufList ans;
  EXPECT_TRUE(cad->getXData(element, ans, L"VX_HZ_ANS"));
}

// The element's colour is saved before the first result colour and given back by restoreColor.
TEST_F(HeatRecordsInHost, ResultColourAndItsRestore) {
  const CString element = addLine(0.0, 3);
  auto part = Part(HZ_STRANGARMATUR, 2, element);
  part->setResultColor(1);
  int color = -1;
  ASSERT_TRUE(cad->getColorIndex(element, color));
  EXPECT_EQ(color, 1);
  EXPECT_EQ(part->getSavedColor(), 3);
  part->setResultColor(5);  // the first saved colour stays
  EXPECT_EQ(part->getSavedColor(), 3);
  {
    auto reread = Part(HZ_STRANGARMATUR, 2, element);
    vxFilerTypeArray bt;
    bt.Add(Vexaro::ftBauteil);
    ASSERT_TRUE(reread->loadXData(bt));
    EXPECT_EQ(reread->getSavedColor(), 3);
  }
  part->restoreColor();
  ASSERT_TRUE(cad->getColorIndex(element, color));
  EXPECT_EQ(color, 3);
  EXPECT_EQ(part->getSavedColor(), -1);
}

// "12;L;2" names entry 12 of the drawing's connection-system list, the left side and quantity 2.
TEST_F(HeatRecordsInHost, ConnectionSystemByIndexIntoTheDrawingsList) {
  CString list;
  for (int i = 0; i <= 12; ++i) list += (i ? L"|" : L"") + CString(L"System ") + CString(std::to_wstring(i).c_str());
  cad->storeStringVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()), L"HERSTELLER_ANBINDESYSTEME",
                           list, 0);
  CHzAnbindesystem system;
  system.parse(L"12;L;2");
  EXPECT_EQ(system.name, L"System 12");
  EXPECT_EQ(system.side, L"#AL");
  EXPECT_TRUE(system.isLeft());
  EXPECT_EQ(system.quantity, 2);
  EXPECT_EQ(system.format(), L"System 12;L;2");
  system.parse(L"13;;");  // beyond the list
  EXPECT_EQ(system.name, L"");
  EXPECT_EQ(system.quantity, 1);
}

// A catalogue pump with its design saved as DXF and opened again: the values of its record and the
// catalogue pump from "PUMPENDATEN" read back; ezdxf finds the record with the head of 2.5 m. A
// text that does not read leaves a neutral pump and one report.
TEST_F(HeatRecordsInHost, PumpRecordsAndPumpDataSurviveSaving) {
  const CString element = addLine(0.0);
  vxPumpe stepped;
  stepped.setName(L"Stufen");
  stepped.setHersteller(L"Neutral");
  vxPumpenKennlinie low, high;
  low.setName(L"Stufe 1");
  low.addPunkt(0.0, 20000.0);
  low.addPunkt(0.001, 10000.0);
  high.setName(L"Stufe 2");
  high.addPunkt(0.0, 40000.0);
  high.addPunkt(0.001, 20000.0);
  stepped.getKennlinien() = {low, high};
  {
    HzPumpe pump(element);
    pump.head = 2.5;
    pump.flags = HzPumpe::kHeadGiven;
    pump.zeta = 0.75;
    pump.setPumpe(&stepped);
    pump.designCurve = 1;
    pump.userSetpoint = 12000.0;
    ASSERT_TRUE(pump.saveXData(AllKinds()));
  }
  ASSERT_TRUE(saveAndReopen("pump.dxf"));
  {
    HzPumpe back(element);
    ASSERT_TRUE(back.loadXData(AllKinds()));
    EXPECT_EQ(back.head, 2.5);
    EXPECT_EQ(back.flags, HzPumpe::kHeadGiven);
    EXPECT_EQ(back.zeta, 0.75);
    EXPECT_EQ(back.designCurve, 1);
    EXPECT_EQ(back.userSetpoint, 12000.0);
    ASSERT_TRUE(back.hasPumpData());
    EXPECT_EQ(back.pumpManager.getPumpe()->getName(), L"Stufen");
    ASSERT_EQ(back.pumpManager.getPumpe()->getStufen(), 2);
    EXPECT_EQ(back.pumpManager.getPumpe()->getKennlinien()[1].getHAt(0), 40000.0);
  }
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") == 0) {
    const std::string facts = Output(
        "/usr/bin/python3 -c \"import sys, ezdxf\n"
        "d = ezdxf.readfile(sys.argv[1])\n"
        "e = d.entitydb[sys.argv[2]]\n"
        "print([t.value for t in e.get_xdata('VX_HZ_BT') if t.code == 1040][0])\n"
        "\" " +
        tempFile("pump.dxf") + " " + std::string(CStringA(element).GetString()));
    EXPECT_EQ(facts, "2.5\n");
  }
  ASSERT_TRUE(StoreElementStringVariable(element, L"PUMPENDATEN", L"kein Pumpentext"));
  ReportsScope scope;
  HzPumpe damaged(element);
  EXPECT_TRUE(damaged.loadXData(AllKinds()));
  EXPECT_FALSE(damaged.hasPumpData());
  EXPECT_EQ(damaged.head, 2.5);
  ASSERT_EQ(scope.reports.GetSize(), 1);
  EXPECT_EQ(scope.reports.GetAt(0)->component, &damaged);
}

// The old binary record of a pump: 36 bytes give head, flow, fixed pressure difference, zeta and
// flags; 16 bytes give head and flow, the rest zero; 40 bytes are not taken.
TEST_F(HeatRecordsInHost, PumpOldBinaryRecord) {
  struct Case {
    short length;
    bool taken;
    double head, flow, dp, zeta;
    int32_t flags;
  } cases[] = {
      {36, true, 2.5, 1.25, 3000.0, 0.5, 2},
      {16, true, 2.5, 1.25, 0.0, 0.0, 0},
      {40, false, 0.0, 0.0, 0.0, 0.0, 0},
  };
  for (const Case& c : cases) {
    const CString element = addLine(0.0);
    unsigned char bytes[40] = {};
    const double values[4] = {2.5, 1.25, 3000.0, 0.5};
    const int32_t flags = 2;
    std::memcpy(bytes, values, sizeof values);
    std::memcpy(bytes + 32, &flags, sizeof flags);
    vxResbufList old;
    old.AddString(kXdAppName, L"Vexaro");
    old.AddBinary(1004, bytes, c.length);
    ASSERT_TRUE(cad->setXData(element, old));
    HzPumpe pump(element);
    EXPECT_EQ(pump.readLegacyXData(), c.taken) << c.length;
    EXPECT_EQ(pump.head, c.head) << c.length;
    EXPECT_EQ(pump.flow, c.flow) << c.length;
    EXPECT_EQ(pump.fixedPressureDifference, c.dp) << c.length;
    EXPECT_EQ(pump.zeta, c.zeta) << c.length;
    EXPECT_EQ(pump.flags, c.flags) << c.length;
  }
}
