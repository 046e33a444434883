// The drainage forms of the usage units and the SNiP building records, and the building-type list
// per calculation standard: the units found by discharge point, a damaged list refused whole, the
// list shared with the drinking-water module in one drawing variable.
#include <gtest/gtest.h>

#include <afx/ui/controls.h>

#include <string>
#include <vector>

#include "DrainHostFixture.h"
#include "SizingNetwork.h"
#include <netframework/model/Nutzungseinheit.h>
#include <netframework/model/SnipGebaeude.h>
#include "drainnet/AwVocabulary.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/NetSearch.h"
#include "drainnet/Sp30Flows.h"
#include "drainnet/TypeCodes.h"
#include "drainnet/Verbraucher.h"

namespace {

std::string Narrow(const CString& text) { return CStringA(text).GetString(); }

// The list as the drinking-water module writes it.
const wchar_t* const kDrinkingWaterList =
    L"NECON { VER = \"1\"; NE { BZ = \"Wohnung 1\"; NO = \"3\"; ID = \"1A:1B:2C\"; } NE { BZ = \"Wohnung 2\"; "
    L"NO = \"2\"; ID = \"3D\"; } NE { BZ = \"Bad\"; NO = \"1\"; ID = \"1B\"; } }[ENDE_NECON]";

TEST(DrainUsageUnits, FoundByDischargePointTheHigherIndexWinning) {
  CNutzungseinheitListe units;
  ASSERT_TRUE(units.readText(kDrinkingWaterList));
  ASSERT_EQ(units.GetSize(), 3);
  EXPECT_EQ(units[0]->name, L"Wohnung 1");
  EXPECT_EQ(units[0]->nutzerAnzahl, 3);
  // One consumer per entry, no cold and warm split.
  EXPECT_EQ(units[0]->getVerbraucherAnzahl(), 3);
  EXPECT_EQ(units[1]->getVerbraucherAnzahl(), 1);
  const struct {
    const wchar_t* id;
    int unit;
  } cases[] = {{L"1A", 0}, {L"2C", 0}, {L"3D", 1}, {L"1B", 2}, {L"9Z", -1}, {L"", -1}, {L"1a", -1}};
  for (const auto& c : cases) EXPECT_EQ(units.findByBauteil(c.id), c.unit) << Narrow(c.id);
  EXPECT_TRUE(units[1]->containsBauteil(L"3D"));
  EXPECT_FALSE(units[1]->containsBauteil(L"1A"));
  CNutzungseinheitListe none;
  EXPECT_EQ(none.findByBauteil(L"1A"), -1);
}

TEST(DrainUsageUnits, ADamagedListIsRefusedWhole) {
  const CString good = kDrinkingWaterList;
  const std::vector<CString> bad = {
      good.Left(good.GetLength() / 2) + L"[ENDE_NECON]",                                // truncated tree
      L"NECON { VER = \"1\"; NE { ID = \"1A\"; } NE { NO = \"zwei\"; } }[ENDE_NECON]",  // users no number
      L"NECON { VER = \"1\"; NE { NO = \"70000\"; } }[ENDE_NECON]",                     // users beyond 16 bits
      L"NEXXX { VER = \"1\"; }[ENDE_NECON]",                                            // wrong root
      L"NECON { NE { ID = \"1A\"; } }[ENDE_NECON]",                                     // no version
      good.Left(good.GetLength() - 1),                                                  // no end marker
  };
  for (const CString& text : bad) {
    CNutzungseinheitListe units;
    units.addUnit(L"alt", 2)->ids.Add(L"1A");
    EXPECT_FALSE(units.readText(text)) << Narrow(text);
    EXPECT_EQ(units.GetSize(), 0) << Narrow(text);
    EXPECT_EQ(units.findByBauteil(L"1A"), -1);
  }
}

TEST(DrainUsageUnits, SnipRecordResetAndOperatingPeriod) {
  SNiP_GebaudeDaten record;
  record.q0Tot = 0.3;
  record.factor = 1.15;
  record.name = L"Hotel";
  record.number = 305;
  record.nutzungsdauer = 7.0;
  record.reset();
  EXPECT_EQ(record.number, 0);  // the drinking-water module resets to -1
  EXPECT_EQ(SNiP_GebaudeDaten().number, 0);
  EXPECT_EQ(record.factor, 1.0);
  EXPECT_EQ(record.q0Tot, 0.0);
  EXPECT_EQ(record.quDayHot, 0.0);
  EXPECT_TRUE(record.name.IsEmpty());
  AwConfigScope scope;
  scope.config.setDefaults();
  EXPECT_EQ(record.getBetriebsdauer(), 24.0);
  scope.config.snipHours = 20.0;
  EXPECT_EQ(record.getBetriebsdauer(), 20.0);
  record.nutzungsdauer = -3.0;
  EXPECT_EQ(record.getBetriebsdauer(), 20.0);
  record.nutzungsdauer = 16.0;
  EXPECT_EQ(record.getBetriebsdauer(), 16.0);
}

std::vector<int> Items(CComboBox& box) {
  std::vector<int> types;
  for (int i = 0; i < box.GetCount(); ++i) types.push_back(static_cast<int>(box.GetItemData(i)));
  return types;
}

std::vector<int> Range(int from, int to) {
  std::vector<int> types;
  for (int t = from; t <= to; ++t) types.push_back(t);
  return types;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(DrainBuildingTypeList, PerStandardWithThePreselectedType) {
  const std::vector<int> din = Join(Range(1, 12), {14, 13});
  const std::vector<int> sp = Join(Range(300, 349), {270});
  const struct {
    int standard;
    int selected;
    std::vector<int> types;
    int current;  // selected item, -1 none
  } cases[] = {
      {0, 0, din, -1},                // preset 0: nothing chosen
      {0, 13, din, 13},               // public toilets after the showers
      {1, 0, Range(1, 12), -1},       // no 13 and 14 under DIN EN 12056
      {1, 13, Range(1, 12), 0},       // a type no item carries: the first item
      {2, 14, din, 12},               // ÖNORM as DIN 1986-100
      {3, 250, Join(sp, {250}), 51},  // a SNiP 2.04.01 type is added behind 270
      {3, 305, sp, 5},                // an SP 30 type is chosen, not added
      {3, 270, sp, 50},
      {3, 100, sp, 0},  // outside 200 to 269: not added, the first chosen
      {4, 3, {}, -1},   // an unknown standard: empty
  };
  for (const auto& c : cases) {
    CComboBox box;
    ASSERT_TRUE(box.Create(0, RECT{0, 0, 100, 20}, nullptr, 1));
    box.AddString(L"alt");
    FillGebaeudetypCombo(box, c.standard, c.selected);
    EXPECT_EQ(Items(box), c.types) << c.standard << "/" << c.selected;
    EXPECT_EQ(box.GetCurSel(), c.current) << c.standard << "/" << c.selected;
    if (c.standard == 3) {
      CString text;
      box.GetLBText(0, text);
      EXPECT_FALSE(text.IsEmpty());
    }
    if (c.standard == 0 && box.GetCount() > 0) {
      CString text;
      box.GetLBText(12, text);
      EXPECT_EQ(text, GetGebaeudetypName(14, false));
      EXPECT_GT(box.GetDroppedWidth(), 0);
    }
  }
}

// The drinking-water module's list in a drawing with both networks: the drainage module reads the same
// units from the one variable, also after the drawing is saved and opened again; ezdxf finds the
// variable once.
class DrainUsageUnitsInHost : public DrainHostFixture {};

TEST_F(DrainUsageUnitsInHost, OneListForBothNetworks) {
  ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_TRINKWASSER, L"TW_NUTZEINH", kDrinkingWaterList, 0), 0);
  CNutzungseinheitListe units;
  ASSERT_TRUE(units.loadFromDrawing());
  EXPECT_EQ(units.GetSize(), 3);
  EXPECT_EQ(units.findByBauteil(L"3D"), 1);
  ASSERT_TRUE(saveAndReopen("units.dxf"));
  ASSERT_TRUE(units.loadFromDrawing());
  ASSERT_EQ(units.GetSize(), 3);
  EXPECT_EQ(units[2]->name, L"Bad");
  EXPECT_EQ(units.findByBauteil(L"1B"), 2);
  // A drawing without units: an empty list; a damaged variable: empty and refused.
  ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"TW_NUTZEINH", L"NECON {", 0), 0);
  EXPECT_FALSE(units.loadFromDrawing());
  EXPECT_EQ(units.GetSize(), 0);
  CString shared;
  ASSERT_NE(cad->getStringVariable(CADWrapper::MODULE_TRINKWASSER, L"TW_NUTZEINH", shared, 0), 0);
  EXPECT_EQ(shared, L"NECON {") << "one variable for both modules";
  ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_TRINKWASSER, L"TW_NUTZEINH", kDrinkingWaterList, 0), 0);
  ASSERT_TRUE(saveAndReopen("units2.dxf"));
  if (!HaveEzdxf()) GTEST_SKIP() << "ezdxf missing";
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "v = ezdxf.readfile(sys.argv[1]).rootdict['Vexaro']\n"
      "keys = [k for k, _ in v.items() if 'NUTZEINH' in k]\n"
      "text = ''.join(t.value for t in v['TW_NUTZEINH'].tags if t.code in (1, 3))\n"
      "print(keys, 'Wohnung 2' in text, '1A:1B:2C' in text)\n"
      "\" " +
      tempFile("units2.dxf"));
  EXPECT_EQ(facts, "['TW_NUTZEINH'] True True\n");
}

// Under SP 30.13330 the persons of the units reach the sections: "1A" (Wohnung 1, 3 persons) and "3D"
// (Wohnung 2, 2 persons) on their connection pipes, both into one collector, which then holds 3 + 2;
// the units are registered under the building types of their start sections; a fixture that no unit
// lists and that has no continuous flow is reported (level 10), the list itself is not missing.
TEST_F(DrainUsageUnitsInHost, PersonsOfTheUnitsReachTheSections) {
  AwConfigScope settings;
  settings.config.verfahren = 3;
  CurrentReportsScope reports;
  ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_TRINKWASSER, L"TW_NUTZEINH", kDrinkingWaterList, 0), 0);
  SizingNet net;
  vxNetTeilstrecke* collector = net.section(4, AW_MED_SCHMUTZ, 1.0);
  Verbraucher first(L"1A"), second(L"3D"), alone(L"9Z");
  const struct {
    Verbraucher* fixture;
    int32_t buildType;
  } starts[] = {{&first, 305}, {&second, 306}, {&alone, 305}};
  std::vector<vxNetTeilstrecke*> connections;
  for (const auto& start : starts) {
    vxNetTeilstrecke* connection = net.section(1, AW_MED_SCHMUTZ, 0.5);
    connection->getFluxContainer().appendNew()->buildType = start.buildType;
    net.path({collector, connection})->setStartBauteil(start.fixture);
    connections.push_back(connection);
  }
  PrepareSp30Anlage(net.installation);
  EXPECT_EQ(connections[0]->getSnipDaten().persons, (std::map<int, int>{{0, 3}}));
  EXPECT_EQ(connections[1]->getSnipDaten().persons, (std::map<int, int>{{1, 2}}));
  EXPECT_TRUE(connections[2]->getSnipDaten().persons.empty());
  EXPECT_EQ(collector->getSnipDaten().persons, (std::map<int, int>{{0, 3}, {1, 2}}));
  EXPECT_EQ(Sp30UnitsByBuildType(), (std::multimap<int32_t, int32_t>{{305, 0}, {306, 1}}));
  EXPECT_EQ(SumSp30UnitPersons(*collector, 305), 3);
  EXPECT_EQ(SumSp30UnitPersons(*collector, 306), 2);
  EXPECT_EQ(reports.count(L"Fehlende Nutzungseinheitzuweisung"), 1);
  EXPECT_EQ(reports.count(L"Fehlende Nutzungseinheitenzuweisung"), 0);
  Sp30UnitsByBuildType().clear();
}

}  // namespace
