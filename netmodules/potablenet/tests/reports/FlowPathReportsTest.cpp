// The calculation report's balance and section table of the least favourable flow paths, the
// section report and the strand balance, built on the sized house and read from their data trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "../sizing/SizedDrawingFixture.h"
#include "CStringPrint.h"
#include "ModuleReportPrint.h"
#include "PageReaders.h"
#include "afx/encoding.h"
#include "afx/ui/driver.h"
#include "corebase/DataTree.h"
#include "corebase/SubStr.h"
#include "corebase/Units.h"
#include "netcommon/UnitSettings.h"
#include "netframework/PrintThemes.h"
#include "netmodel/TwHausanschluss.h"
#include "netmodel/TwPumpe.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "potablenet/PotableModule.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/FlowBalances.h"
#include "potablenet/UmgebungOrte.h"
#include "reports/BerechnungReport.h"
#include "reports/SectionReport.h"
#include "reports/StrandBalanceReport.h"

namespace {

std::wstring W(const CString& s) { return s.GetString(); }
CString Hpa(double pa) { return vxUnits::base2TargetString(pa, usDruckVerlust_Pa()); }

// The children of a node with that name.
std::vector<const CDataTree*> Children(const CDataTree& node, const wchar_t* name) {
  std::vector<const CDataTree*> out;
  for (int i = 0; i < node.GetChildCount(); ++i)
    if (node.GetChild(i)->GetName() == name) out.push_back(node.GetChild(i));
  return out;
}

class FlowPathReportsTest : public SizedDrawingFixture {
 protected:
  // A print writes its text export beside the drawing: the house copied into the test's folder.
  std::string fixtureDrawing() const override { return fixtureCopy(SizedDrawingFixture::fixtureDrawing()); }
  void SetUp() override {
    SizedDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    m_standard = settings().calculationStandard;
    GetPrintThemeRegistry().SelectOutput(L"Windows-Ausdruck");  // the printout's rich symbols
    ASSERT_GT(net->getAnlagen().GetSize(), 0);
    house = net->getAnlagen()[0];
    const auto& worst = house->getCalculationSummary().unguenstigste;
    ASSERT_EQ(worst.GetSize(), 2);  // the shower's cold and hot flow paths
    cold = worst[0].fliessweg;
    hot = worst[1].fliessweg;
    ASSERT_EQ(cold->getMedium(), 1u);
    ASSERT_EQ(hot->getMedium(), 2u);
  }
  void TearDown() override {
    if (GetModuleSettings()) settings().calculationStandard = m_standard;
    ClearUmgebungOrte();
    GetPrintThemeRegistry().SelectOutput(L"Windows-Ausdruck");
    SizedDrawingFixture::TearDown();
  }
  void berechnung() {
    tree.cleanUp();
    BuildBerechnungReport(house, &tree, -1);
    ASSERT_EQ(tree.GetChildCount(), 5);
  }
  const CDataTree& balance() const { return *tree.GetChild(3); }
  const CDataTree& table() const { return *tree.GetChild(4)->GetChild(0); }
  vxNetTeilstrecke* section(int number) const {
    vxNetTeilstrecke* s = nullptr;
    house->findTeilstrecke(number, s);
    return s;
  }

  vxNetAnlage* house = nullptr;
  vxNetFliessweg* cold = nullptr;
  vxNetFliessweg* hot = nullptr;
  CDataTree tree;

 private:
  int m_standard = 0;
};

// A flow path named three times in the list, divided into three parts by two components on the
// way: printed once, its part lines in descending list order, a block per part; a part without
// sections has no apparatus and no length ("-" gradient); a part ending at a meter has a bare end
// row. The hot path, listed once, follows as "Ungünstiger Fließweg".
TEST_F(FlowPathReportsTest, PathListedThriceWithThreeParts) {
  vxNetBauteilArray& components = cold->getBauteilListe();
  ASSERT_EQ(components.GetSize(), 2);  // house connection, shower
  vxNetBauteil* meter = house->findBauteilByType(BT_ZAEHLER);
  vxNetBauteil* heater = house->findBauteilByType(BT_WASSERERWAERMER);
  ASSERT_TRUE(meter && heater);
  components.InsertAt(1, meter);
  components.InsertAt(2, heater);
  cold->setTeilbilanzCount(2);
  auto& worst = house->getCalculationSummary().unguenstigste;
  worst.RemoveAll();
  worst.Add({cold, 2});
  worst.Add({hot, -1});
  worst.Add({cold, 0});
  worst.Add({cold, 1});
  berechnung();
  const std::vector<const CDataTree*> paths = Children(balance(), L"FLIESSWEG");
  ASSERT_EQ(paths.size(), 2u);
  CString heading;
  heading.Format(L"Fließweg Nummer %d (PWC)", static_cast<int>(cold->getNumber()));
  EXPECT_EQ(W(paths[0]->GetValue(L"FL_NR")), W(heading));
  const std::vector<const CDataTree*> ut = Children(*paths[0], L"UT");
  ASSERT_EQ(ut.size(), 4u);
  const CString house0 = components[0]->getDisplayName(), shower = components[3]->getDisplayName();
  const CString m = meter->getDisplayName(), h = heater->getDisplayName();
  EXPECT_EQ(W(ut[0]->GetValue(L"FL_UT")), L"Ungünstige Fließwegabschnitte:");
  EXPECT_EQ(W(ut[1]->GetValue(L"FL_UT")), W(m + L" - " + h));       // entry 3, part 1
  EXPECT_EQ(W(ut[2]->GetValue(L"FL_UT")), W(house0 + L" - " + m));  // entry 2, part 0
  EXPECT_EQ(W(ut[3]->GetValue(L"FL_UT")), W(h + L" - " + shower));  // entry 0, part 2
  const std::vector<const CDataTree*> parts = Children(*ut[3], L"ABSCHNITT");
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(W(parts[1]->GetValue(L"FL_STUECK")), W(L"Fließwegabschnitt: " + m + L" - " + h));
  // Part 0 holds every section (all in pressure zone 0) and ends at the meter: no "BEZ" or "VAR".
  const std::vector<const CDataTree*> rows0 = Children(*parts[0], L"ZEILE");
  ASSERT_GE(rows0.size(), 5u);
  EXPECT_EQ(W(rows0[0]->GetValue(L"BEZ")), L"Mindestversorgungsdruck");
  const CDataTree* end = rows0[4];
  EXPECT_EQ(W(end->GetValue(L"NR")), L"4.");
  EXPECT_EQ(end->FindValue(L"BEZ"), nullptr);
  EXPECT_EQ(end->FindValue(L"VAR"), nullptr);
  EXPECT_NE(end->FindValue(L"DP"), nullptr);
  // Parts 1 and 2 have no sections: no apparatus, zero length, "-" as gradient.
  const std::vector<const CDataTree*> rows1 = Children(*parts[1], L"ZEILE");
  ASSERT_EQ(rows1.size(), 11u);
  EXPECT_EQ(W(rows1[3]->GetValue(L"NR")), L"   ");
  EXPECT_EQ(W(rows1[3]->GetValue(L"BEZ")).rfind(L"   Keine weiteren Apparate vorhanden: ", 0), 0u);
  EXPECT_EQ(W(rows1[5]->GetValue(L"BEZ")), L"Summe der Druckverluste (Nr.2 - Nr.4)");
  EXPECT_EQ(W(rows1.back()->GetValue(L"BEZ")), L"Verfügbares Rohrreibungsdruckgefälle");
  EXPECT_EQ(W(rows1.back()->GetValue(L"DP")), L"-");
  const std::vector<const CDataTree*> rows2 = Children(*parts[2], L"ZEILE");
  ASSERT_GE(rows2.size(), 5u);
  EXPECT_EQ(W(rows2[4]->GetValue(L"BEZ")), L"Mindestfließdruck");  // ends at the shower
  EXPECT_EQ(W(Children(*paths[1], L"UT")[0]->GetValue(L"FL_UT")), L"Ungünstiger Fließweg");
  // The table: one heading per flow path, the cold one's sections in flow order.
  const std::vector<const CDataTree*> headings = Children(table(), L"KOPFZEILE");
  ASSERT_EQ(headings.size(), 2u);
  CString tableHeading;
  tableHeading.Format(L"Fließweg Nr. %d (PWC)", static_cast<int>(cold->getNumber()));
  EXPECT_EQ(W(headings[0]->GetValue(L"TEXT")), W(tableHeading));
}

// The friction totals of the section table: under SVGW W3 a friction sum of 10000 Pa reads 10000,
// -1500 and 8500, the remainder is what is available less 8500; under DIN 1988-300 the sum alone.
// A section of length 0 shows "R" as a converted 0.
TEST_F(FlowPathReportsTest, FrictionTotalsAndZeroLength) {
  for (vxNetTeilstrecke* s : cold->getTeilstrecken()) s->getDruckverlust().frictionLoss = 0.0f;
  cold->getTeilstreckeAt(1)->getDruckverlust().frictionLoss = 10000.0f;
  CString list;
  CFliesswegBilanz record;
  GetFliesswegBilanz(list, cold, record, -1);
  const float available = record.getVerfuegbarFuerRohrreibung();
  struct Case {
    int standard;
    std::vector<std::pair<const wchar_t*, double>> rows;
  } cases[] = {
      {kStdSvgwW3,
       {{L"Zwischentotal Rohrreibungsdruckverlust:", 10000.0},
        {L"Differenz aus Faktor Iteration 0.85:", -1500.0},
        {L"Total Rohrreibungsdruckverlust:", 8500.0},
        {L"Verfügbar für Rohrreibungsdruckverlust:", available},
        {L"Restdruckverlust (nicht verbraucht):", available - 8500.0},
        {L"", 0.0}}},
      {kStdDin1988_300,
       {{L"Summe Rohrreibungsdruckverlust:", 10000.0},
        {L"Verfügbar für Rohrreibungsdruckverlust:", available},
        {L"Restdruckverlust (nicht verbraucht):", available - 10000.0},
        {L"", 0.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    settings().calculationStandard = c.standard;
    berechnung();
    // The cold path is printed second: its totals are the last rows.
    const std::vector<const CDataTree*> sums = Children(table(), L"SUMME");
    ASSERT_GE(sums.size(), c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i) {
      const CDataTree* row = sums[sums.size() - c.rows.size() + i];
      EXPECT_EQ(W(row->GetValue(L"TEXT")), c.rows[i].first);
      if (*c.rows[i].first) {
        EXPECT_EQ(W(row->GetValue(L"RL")), W(Hpa(c.rows[i].second))) << i;
      }
    }
  }
  // The shower's own section (no pipe) has length 0.
  const std::vector<const CDataTree*> rows = Children(table(), L"TS");
  const CString last = rows.back()->GetValue(L"NR");
  ASSERT_EQ(section(std::stoi(W(last)))->getLength(), 0.0f);
  EXPECT_EQ(W(rows.back()->GetValue(L"R")), W(vxUnits::base2TargetString(L"0", usDruckVerlust_Pa())));
}

// A section on both least favourable paths (the house connection, section 1, before the branch to
// the heater's feed and the cold main) is one row in the section table, shown under both paths'
// headings: the hot path's (printed first) built, the cold path's a link to it; so is the shower's
// own section that ends both. Its values by hand:
// all taps 0.84 l/s, peak 1.48 · 0.84^0.19 − 0.94 = 0.49 l/s. Every heading lists its path's
// sections in flow order.
TEST_F(FlowPathReportsTest, SharedSectionRowOnceUnderBothPaths) {
  berechnung();
  std::vector<std::vector<const CDataTree*>> tables;
  for (int i = 0; i < table().GetChildCount(); ++i) {
    const CDataTree* row = table().GetChild(i);
    if (row->GetName() == L"KOPFZEILE") tables.emplace_back();
    if (row->GetName() == L"TS") {
      ASSERT_FALSE(tables.empty());
      tables.back().push_back(row);
    }
  }
  ASSERT_EQ(tables.size(), 2u);
  for (const auto& [rows, path] : {std::pair{tables[0], hot}, std::pair{tables[1], cold}}) {
    SCOPED_TRACE(path->getMedium());
    std::vector<std::wstring> expected, listed;
    for (vxNetTeilstrecke* s : path->getTeilstrecken()) expected.push_back(std::to_wstring(s->getNumber()));
    for (const CDataTree* r : rows) listed.push_back(W(r->GetValue(L"NR")));
    EXPECT_EQ(listed, expected);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(W(rows[0]->GetValue(L"NR")), L"1");
    EXPECT_EQ(W(rows[0]->GetValue(L"QR")), L"0.84");
    EXPECT_EQ(W(rows[0]->GetValue(L"QS")), L"0.49");
  }
  // The cold path's row of section 1 shows the hot path's values, not a copy of its own.
  ASSERT_GT(tables[0][0]->GetValueCount(), 0);
  EXPECT_EQ(tables[1][0]->GetValueCount(), tables[0][0]->GetValueCount());
  EXPECT_EQ(tables[1][0]->GetValueAt(0), tables[0][0]->GetValueAt(0));
  // After the branch each path's section has a row of its own (8 to the heater, 2 the cold main);
  // the shower's own section ends both paths and is shown once.
  ASSERT_GE(tables[0].size(), 2u);
  ASSERT_GE(tables[1].size(), 2u);
  EXPECT_EQ(W(tables[0][1]->GetValue(L"NR")), L"8");
  EXPECT_EQ(W(tables[1][1]->GetValue(L"NR")), L"2");
  EXPECT_NE(tables[0][1]->GetValueAt(0), tables[1][1]->GetValueAt(0));
  EXPECT_EQ(tables[0].back()->GetValue(L"NR"), tables[1].back()->GetValue(L"NR"));
  EXPECT_EQ(tables[0].back()->GetValueAt(0), tables[1].back()->GetValueAt(0));
}

// The Swiss layout (SVGW W3 in this host of kind 1): one block per flow path, the whole path's
// ends; the house connection's three rows only with the meter flag and a pressure taken at the
// tapping sleeve, each with its value for both media.
TEST_F(FlowPathReportsTest, SwissLayoutRows) {
  settings().calculationStandard = kStdSvgwW3;
  auto* connection = dynamic_cast<TwHausanschluss*>(house->getStartBauteil());
  ASSERT_NE(connection, nullptr);
  struct Case {
    int32_t subtype;
    int32_t reference;
    const wchar_t* first;
    bool connectionRows;
  } cases[] = {
      {TwHausanschluss::kOhneZaehler, 0, L"Mindestnetzdruck (nach Anbohrschelle)", false},
      {TwHausanschluss::kMitZaehler, 1, L"Mindestversorgungsdruck (nach HWZ)", false},
      {TwHausanschluss::kMitZaehler, 0, L"Mindest-Netzdruck (nach Anbohrschelle)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    connection->setSubType(c.subtype);
    connection->druckbezug = c.reference;
    berechnung();
    const CDataTree* path = Children(balance(), L"FLIESSWEG")[0];
    const std::vector<const CDataTree*> ut = Children(*path, L"UT");
    ASSERT_EQ(ut.size(), 1u);
    EXPECT_EQ(W(ut[0]->GetValue(L"FL_UT")), L"Ungünstiger Fließweg");
    const std::vector<const CDataTree*> parts = Children(*ut[0], L"ABSCHNITT");
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]->GetValue(L"FL_STUECK").Find(L"Fließwegabschnitt"), -1);
    const std::vector<const CDataTree*> rows = Children(*parts[0], L"ZEILE");
    ASSERT_GT(rows.size(), 4u);
    EXPECT_EQ(W(rows[0]->GetValue(L"BEZ")), c.first);
    if (c.connectionRows) {
      EXPECT_EQ(W(rows[0]->GetValue(L"DP")), W(Hpa(connection->versorgungsdruck)));
      EXPECT_EQ(W(rows[1]->GetValue(L"DP")), W(Hpa(connection->leitungsverlust)));
      EXPECT_EQ(W(rows[2]->GetValue(L"DP")), W(Hpa(connection->zaehlerverlust)));
      for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[i]->GetValue(L"DP_PWH"), rows[i]->GetValue(L"DP"));
      EXPECT_EQ(W(rows[3]->GetValue(L"BEZ")), L"Mindestversorgungsdruck (nach HWZ)");
    } else {
      EXPECT_EQ(rows[0]->FindValue(L"DP_PWH"), nullptr);
    }
    EXPECT_EQ(W(rows.back()->GetValue(L"BEZ")), L"Verfügbares Rohrreibungsdruckgefälle");
  }
  connection->setSubType(TwHausanschluss::kOhneZaehler);
}

// The section report by standard: the standard table with its connection texts and the consumer's
// own section without peak flow; the US codes with fixture units and no flow unit; Vewin's table
// by numbers up to the first gap; NF DTU 60.11 headings only; stage 2 from the section's second
// stage record.
TEST_F(FlowPathReportsTest, SectionReportByStandard) {
  auto build = [this](int standard, int caseIndex) {
    settings().calculationStandard = standard;
    tree.cleanUp();
    BuildSectionReport(house, &tree, caseIndex);
    EXPECT_EQ(tree.GetChildCount(), 1);
    return tree.GetChild(0)->GetChild(0);
  };
  const CDataTree* heading = build(kStdDin1988_300, -1);
  std::vector<const CDataTree*> rows = Children(*heading, L"TS");
  ASSERT_EQ(rows.size(), static_cast<size_t>(net->getTeilstrecken().GetSize()));
  EXPECT_EQ(W(heading->GetValue(L"QS")), L"Q<sub>s</sub>");
  EXPECT_EQ(W(heading->GetValue(L"SUMZETA")), L"Σζ");
  EXPECT_EQ(W(heading->GetValue(L"DNUNIT")), L"");
  EXPECT_NE(heading->FindValue(L"UNIT_LS"), nullptr);
  auto row = [&](int number) -> const CDataTree* {
    for (const CDataTree* r : rows)
      if (r->GetValue(L"NR") == CString(std::to_wstring(number).c_str())) return r;
    return nullptr;
  };
  ASSERT_NE(row(1), nullptr);
  // Section 1 branches to the heater's feed (8) and the cold main (2), in the array's order.
  CString branches = L"- Verzweigung nach TS-Nr.: ";
  for (INT_PTR i = 0; i < section(1)->getNachfolger().GetSize(); ++i)
    branches += (i ? L", " : L"") + CString(std::to_wstring(section(1)->getNachfolger()[i]->getNumber()).c_str());
  EXPECT_EQ(W(row(1)->GetValue(L"DETAIL")), W(branches));
  EXPECT_EQ(W(branches), L"- Verzweigung nach TS-Nr.: 8, 2");
  // The house connection carries all taps, 0.84 l/s, peak 1.48 · 0.84^0.19 − 0.94 = 0.49 l/s.
  EXPECT_EQ(W(row(1)->GetValue(L"QR")), L"0.84");
  EXPECT_EQ(W(row(1)->GetValue(L"QS")), L"0.49");
  EXPECT_EQ(W(row(1)->GetValue(L"WST")), L"Cu-Rohr");
  // The shower's own section: consumer, no pipe; no peak flow, its tapping fitting named.
  const CDataTree* shower = row(7);
  ASSERT_NE(shower, nullptr);
  EXPECT_EQ(W(shower->GetValue(L"QS")), L"-");
  EXPECT_EQ(W(shower->GetValue(L"WST")), L"-");
  EXPECT_EQ(W(shower->GetValue(L"DETAIL")).rfind(L"- An Entnahmearmatur: ", 0), 0u);

  heading = build(kStdUpc2015, -1);
  EXPECT_EQ(heading->FindValue(L"UNIT_LS"), nullptr);
  EXPECT_EQ(W(heading->GetValue(L"QR")), L"ΣFU");
  EXPECT_NE(heading->FindValue(L"ZTAUNIT"), nullptr);
  EXPECT_NE(W(Children(*heading, L"TS")[0]->GetValue(L"QR")).find(L'.'), std::wstring::npos);

  EXPECT_EQ(build(kStdNfDtu, -1)->GetChildCount(), 0);

  // Vewin: numbers 1 to 4, then the gap where section 5 was renumbered.
  vxNetTeilstrecke* fifth = section(5);
  fifth->setNumber(500);
  heading = build(kStdVewin, -1);
  rows = Children(*heading, L"TS");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(W(rows[3]->GetValue(L"NR")), L"4");
  EXPECT_NE(rows[0]->FindValue(L"LSUM"), nullptr);
  fifth->setNumber(5);

  // Stage 2: the name's suffix and the section's second stage record.
  vxNetTeilstrecke::UFCData* ufc = section(2)->getUFCData(true);
  ASSERT_NE(ufc, nullptr);
  ufc->druckverlust[1].velocity = 4.25f;
  build(kStdDin1988_300, 2);
  EXPECT_EQ(W(tree.GetChild(0)->GetValue(L"ANLAGE")), W(house->getDisplayName() + L" Stufe 2"));
  rows = Children(*tree.GetChild(0)->GetChild(0), L"TS");
  for (const CDataTree* r : rows)
    if (r->GetValue(L"NR") == L"2") {
      EXPECT_EQ(W(r->GetValue(L"W")), W(vxUnits::base2TargetString(4.25, usGeschwindigkeit_ms())));
    }
}

// Puts the length unit back as it was.
struct LengthUnitGuard {
  vxUnitSetting* unit = usLeitungslaenge_m();
  int target = unit->getTargetUnit();
  ~LengthUnitGuard() { unit->setTargetUnit(target); }
};

// Per strand the cold and the hot flow path with the least remaining pressure; a strand without
// name is "Unbenannt"; a flow path in a sub-network never counts; SVGW W3 divides the pressure
// left for friction by 0.85; both media's lengths in the display unit.
TEST_F(FlowPathReportsTest, StrandBalance) {
  UmgebungOrtListe* strands = GetUmgebungOrtListe(kOrtStraenge);
  ASSERT_NE(strands, nullptr);
  ASSERT_TRUE(strands->empty());
  EXPECT_FALSE(IsFliesswegNameAvailable());
  AddUmgebungOrtName(*strands, L"Strang Bad");
  AddUmgebungOrtName(*strands, L"");
  EXPECT_TRUE(IsFliesswegNameAvailable());
  // Two cold flow paths on strand 1: the shower's (rest 120 hPa) and another tap's (80 hPa), and
  // the shower's hot one.
  vxNetFliessweg* wc = nullptr;
  for (INT_PTR i = 0; i < net->getFliesswege().GetSize(); ++i) {
    vxNetFliessweg* p = net->getFliesswege()[i];
    if (!wc && p != cold && p->getMedium() == 1 && p->hasEndBauteil()) wc = p;
  }
  ASSERT_NE(wc, nullptr);
  auto restTo = [](vxNetFliessweg* p, float pa) {
    CDruckbilanz& b = p->getDruckbilanz();
    b.deductedLoss = 0.0f;
    b.deductedLoss = pa - b.getRestdruck();
  };
  for (vxNetFliessweg* p : {cold, wc, hot}) p->lastTeilstrecke()->getSectionValues().pipeRunIndex = 1;
  restTo(cold, 12000.0f);
  restTo(wc, 8000.0f);
  restTo(hot, 5000.0f);
  auto build = [this](int standard) {
    settings().calculationStandard = standard;
    tree.cleanUp();
    BuildStrandBalanceReport(house, &tree, -1);
    EXPECT_EQ(tree.GetChildCount(), 1);
    return Children(*tree.GetChild(0), L"STRANG");
  };
  std::vector<const CDataTree*> nodes = build(kStdDin1988_300);
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(W(nodes[0]->GetValue(L"STRANGNAME")), L"Hydraulisch ungünstigster Fließweg im Strang: Strang Bad");
  EXPECT_EQ(W(nodes[1]->GetValue(L"STRANGNAME")), L"Hydraulisch ungünstigster Fließweg im Strang: Unbenannt");
  EXPECT_EQ(nodes[1]->FindValue(L"TW"), nullptr);
  EXPECT_EQ(nodes[1]->FindValue(L"TWW"), nullptr);
  const std::wstring tw = W(nodes[0]->GetValue(L"TW"));
  EXPECT_EQ(tw.rfind(L"PWC: ", 0), 0u) << CString(tw.c_str()).ToUtf8();
  CString wcNumber;
  wcNumber.Format(L", Fließweg %d\n", static_cast<int>(wc->getNumber()));
  EXPECT_NE(tw.find(W(wcNumber)), std::wstring::npos) << CString(tw.c_str()).ToUtf8();
  // Its location on its own line, then its sections in flow order.
  std::wstring numbers = L"\nStrang Bad\nTS-Nr.";
  for (INT_PTR i = 0; i < wc->getTeilstreckenCount(); ++i)
    numbers += (i ? L"," : L"") + std::to_wstring(wc->getTeilstreckeAt(i)->getNumber());
  EXPECT_EQ(tw.substr(tw.size() - std::min(tw.size(), numbers.size())), numbers) << CString(tw.c_str()).ToUtf8();
  EXPECT_NE(nodes[0]->FindValue(L"TWW"), nullptr);
  EXPECT_EQ(nodes[0]->FindValue(L"13"), nullptr);
  EXPECT_EQ(nodes[0]->FindValue(L"30"), nullptr);
  // The lines of the WC's path against its form record; "26" and "43" in the display unit.
  CString list;
  CFliesswegBilanz r;
  GetFliesswegBilanz(list, wc, r, -1);
  EXPECT_EQ(W(nodes[0]->GetValue(L"11")), W(Hpa(r.verfuegbarerDruck)));
  EXPECT_EQ(W(nodes[0]->GetValue(L"22")), W(Hpa(r.getSummeVerluste())));
  EXPECT_EQ(W(nodes[0]->GetValue(L"25")), W(Hpa(r.getVerfuegbarFuerRohrreibung())));
  {
    LengthUnitGuard guard;
    for (int unit : vxUnits::getUnitsOfGroup(guard.unit->getBaseUnit()))
      if (vxUnits::getUnitLabel(unit) == L"cm") guard.unit->setTargetUnit(unit);
    ASSERT_EQ(W(vxUnits::getUnitLabel(guard.unit)), L"cm");
    nodes = build(kStdSvgwW3);
    CFliesswegBilanz h;
    GetFliesswegBilanz(list, hot, h, -1);
    // 11.00 m of the hot path: 1100 cm in both lines, the gradient per cm.
    EXPECT_EQ(W(nodes[0]->GetValue(L"43")), W(vxUnits::base2TargetString(h.laenge, guard.unit)));
    EXPECT_NEAR(std::stod(W(nodes[0]->GetValue(L"43"))), 1100.0, 0.5);
    const double friction = h.getVerfuegbarFuerRohrreibung() / 0.85 / 100.0;  // hPa
    EXPECT_NEAR(std::stod(W(nodes[0]->GetValue(L"42"))), friction, 0.11);
    EXPECT_NEAR(std::stod(W(nodes[0]->GetValue(L"44"))), friction / (h.laenge * 100.0), 0.011);
  }
  // Flow paths that start in a sub-network never count (all of the house's start in section 1).
  section(1)->setTeilnetzTiefe(1);
  nodes = build(kStdDin1988_300);
  EXPECT_EQ(nodes[0]->FindValue(L"TW"), nullptr);
  EXPECT_EQ(nodes[0]->FindValue(L"TWW"), nullptr);
  section(1)->setTeilnetzTiefe(0);
}

// A booster pump on the strand's cold flow path: its gain of 50 hPa is the pump line "21", and the
// sum of losses "22" falls by those 50 hPa against the same path without it (the pump deducts; it is
// no loss), so the pressure left after the losses "23" rises by them.
TEST_F(FlowPathReportsTest, StrandBalancePumpRow) {
  UmgebungOrtListe* strands = GetUmgebungOrtListe(kOrtStraenge);
  ASSERT_NE(strands, nullptr);
  AddUmgebungOrtName(*strands, L"Strang Bad");
  cold->lastTeilstrecke()->getSectionValues().pipeRunIndex = 1;
  settings().calculationStandard = kStdDin1988_300;
  auto line = [this](const wchar_t* key) {
    tree.cleanUp();
    BuildStrandBalanceReport(house, &tree, -1);
    const std::vector<const CDataTree*> nodes = Children(*tree.GetChild(0), L"STRANG");
    return nodes.empty() ? std::nan("") : std::stod(W(nodes[0]->GetValue(key)));
  };
  const double sumBefore = line(L"22"), leftBefore = line(L"23");
  EXPECT_NEAR(line(L"21"), 0.0, 1e-9);
  // The pool owns the pump; the path's last section lists it.
  auto* pump = new TwPumpe(L"BOOSTER");
  pump->getDruckverlust().pumpPressure = 5000.0f;  // Pa
  ASSERT_TRUE(ModuleComponentPool()->addBauteil(pump));
  ASSERT_TRUE(cold->lastTeilstrecke()->addBauteil(pump));
  EXPECT_NEAR(line(L"21"), 50.0, 0.01);
  EXPECT_NEAR(line(L"22"), sumBefore - 50.0, 0.011);
  EXPECT_NEAR(line(L"23"), leftBefore + 50.0, 0.011);
}

// The module's print of the house with a named strand: the PDF, read by poppler, holds the section
// report with every section, the calculation report's balance and table, and the strand balance.
TEST_F(FlowPathReportsTest, PrintedReportHoldsSectionsAndStrandBalance) {
  if (!pagereaders::haveTool("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  UmgebungOrtListe* strands = GetUmgebungOrtListe(kOrtStraenge);
  ASSERT_NE(strands, nullptr);
  AddUmgebungOrtName(*strands, L"Strang Bad");
  cold->lastTeilstrecke()->getSectionValues().pipeRunIndex = 1;
  const int printed =
      PrintModuleReportForTest(tempFile("Bericht.pdf"), tempFile("Bericht.png"), tempFile("listing.txt"));
  ASSERT_EQ(printed, 1);
  std::wstring text;
  afx::DecodeUtf8(pagereaders::pdfText((tempDir() / "Bericht.pdf").string()), text);
  CString strand;
  strand.Format(L"PWC: %s, Fließweg %d", cold->getEndBauteil()->getDisplayName().GetString(),
                static_cast<int>(cold->getNumber()));
  for (const std::wstring& expected :
       {std::wstring(L"Hydraulisch ungünstigster Fließweg im Strang: Strang Bad"), W(strand),
        std::wstring(L"Druckbilanz der ungünstigsten Fließwege"),
        std::wstring(L"Teilstrecken der ungünstigsten Fließwege"), std::wstring(L"Summe Rohrreibungsdruckverlust:"),
        std::wstring(L"- Verzweigung nach TS-Nr.: ")})
    EXPECT_NE(text.find(expected), std::wstring::npos) << CString(expected.c_str()).ToUtf8();
  EXPECT_EQ(text.find(L"noch nicht gedruckt"), std::wstring::npos);
}

}  // namespace
