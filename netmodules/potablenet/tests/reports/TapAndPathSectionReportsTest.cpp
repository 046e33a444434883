// The tapping-point report (taps at the ends of the flow paths, pressure balances) and the flow-path
// section report of the sized house, read from their data trees and as printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../sizing/SizedDrawingFixture.h"
#include "CStringPrint.h"
#include "PageReaders.h"
#include "afx/encoding.h"
#include "afx/ui/driver.h"
#include "corebase/DataTree.h"
#include "corebase/PrintEngine.h"
#include "corebase/Units.h"
#include "netcommon/UnitSettings.h"
#include "netframework/PrintThemes.h"
#include "netmodel/TwStrangausgang.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/UmgebungOrte.h"
#include "netframework/MaterialEintrag.h"
#include "netmodel/TwRohr.h"
#include "reports/FlowPathSectionReport.h"
#include "reports/ReportFrame.h"
#include "reports/SectionRows.h"
#include "reports/TappingPointReport.h"
#include "sizing/PartialFlux.h"

namespace {

std::wstring Tp(const CString& s) { return s.GetString(); }

std::vector<const CDataTree*> TpChildren(const CDataTree& node, const wchar_t* name) {
  std::vector<const CDataTree*> out;
  for (int i = 0; i < node.GetChildCount(); ++i)
    if (node.GetChild(i)->GetName() == name) out.push_back(node.GetChild(i));
  return out;
}

class TapAndPathSectionReportsTest : public SizedDrawingFixture {
 protected:
  std::string fixtureDrawing() const override { return fixtureCopy(SizedDrawingFixture::fixtureDrawing()); }
  void SetUp() override {
    SizedDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    m_standard = settings().calculationStandard;
    GetPrintThemeRegistry().SelectOutput(L"Windows-Ausdruck");
    ASSERT_GT(net->getAnlagen().GetSize(), 0);
    house = net->getAnlagen()[0];
    vxNetFliesswegIterator cursor(house, 0);
    for (vxNetFliessweg* p = cursor.first(); p; p = cursor.next()) paths.push_back(p);
    ASSERT_FALSE(paths.empty());
  }
  void TearDown() override {
    if (GetModuleSettings()) settings().calculationStandard = m_standard;
    ClearUmgebungOrte();
    GetPrintThemeRegistry().SelectOutput(L"Windows-Ausdruck");
    SizedDrawingFixture::TearDown();
  }
  // The tapping-point report under the standard: its tap rows and balance rows.
  void taps(int standard, int caseIndex = -1) {
    settings().calculationStandard = standard;
    tree.cleanUp();
    BuildTappingPointReport(house, &tree, caseIndex);
    ASSERT_EQ(tree.GetChildCount(), 2);
    tapHeading = tree.GetChild(0)->GetChild(0);
    balanceHeading = tree.GetChild(1)->GetChild(0);
  }
  std::vector<vxNetFliessweg*> withEnd() const {
    std::vector<vxNetFliessweg*> out;
    for (vxNetFliessweg* p : paths)
      if (p->hasEndBauteil()) out.push_back(p);
    return out;
  }

  vxNetAnlage* house = nullptr;
  std::vector<vxNetFliessweg*> paths;
  CDataTree tree;
  const CDataTree* tapHeading = nullptr;
  const CDataTree* balanceHeading = nullptr;

 private:
  int m_standard = 0;
};

// The house's five taps (kitchen sink, guest WC, WC, wash basin, shower) end eight flow paths: the
// cold one of each and the hot one of sink, basin and shower. Each tap has one row, under the
// first flow path that reaches it; the balance table has all eight. The shower's own section
// carries its DIN 1988-300 design flows 0.15 l/s cold and 0.15 l/s warm, no continuous flow, and
// the mixer's minimum flow pressure 100 kPa = 1000 hPa.
TEST_F(TapAndPathSectionReportsTest, OneRowPerTapAllPathsInTheBalance) {
  // A tap in a sub-network depth stays: only sub-network outlets there are left out.
  vxNetTeilstrecke* showerSection = paths[0]->getEndBauteil()->getTeilstrecke();
  showerSection->setTeilnetzTiefe(1);
  taps(kStdDin1988_300);
  showerSection->setTeilnetzTiefe(0);
  const std::vector<vxNetFliessweg*> ended = withEnd();
  ASSERT_EQ(ended.size(), 8u);
  const std::vector<const CDataTree*> rows = TpChildren(*tapHeading, L"ZEILE");
  ASSERT_EQ(rows.size(), 5u);
  std::map<const vxNetBauteil*, int> first;
  for (vxNetFliessweg* p : ended) first.emplace(p->getEndBauteil(), p->getNumber());
  std::set<std::wstring> numbers;
  for (const auto& [end, number] : first) numbers.insert(std::to_wstring(number));
  std::set<std::wstring> printed;
  for (const CDataTree* r : rows) printed.insert(Tp(r->GetValue(L"NR")));
  EXPECT_EQ(printed, numbers);
  EXPECT_EQ(TpChildren(*balanceHeading, L"ZEILE").size(), 8u);
  EXPECT_EQ(Tp(tapHeading->GetValue(L"DUCHFLUSS_KONST")), L"Dauerdurchfluss");
  EXPECT_EQ(Tp(tapHeading->GetValue(L"UNIT_LS")), L"[l/s]");
  EXPECT_EQ(Tp(tree.GetChild(0)->GetValue(L"ANLAGE")), Tp(house->getDisplayName()));

  // The shower: the row of cold flow path 1 (its hot path 2 reaches it too).
  const vxNetFliessweg* coldShower = nullptr;
  for (vxNetFliessweg* p : ended)
    if (p->getEndBauteil()->getDisplayName().Find(L"Dusche") == 0 && !coldShower) coldShower = p;
  ASSERT_NE(coldShower, nullptr);
  EXPECT_EQ(coldShower->getNumber(), 1);
  const CDataTree* shower = nullptr;
  for (const CDataTree* r : rows)
    if (r->GetValue(L"NR") == L"1") shower = r;
  ASSERT_NE(shower, nullptr);
  EXPECT_EQ(Tp(shower->GetValue(L"BEZ")).rfind(L"Dusche", 0), 0u);
  const struct {
    const wchar_t* key;
    double value;  // in the display unit
  } cells[] = {{L"QKW", 0.15}, {L"QWW", 0.15}, {L"QKD", 0.0}, {L"QWD", 0.0}, {L"PMIN", 1000.0}};
  for (const auto& c : cells) EXPECT_NEAR(std::stod(Tp(shower->GetValue(c.key))), c.value, 0.005) << Tp(c.key);
  EXPECT_EQ(shower->FindValue(L"TEK"), nullptr);
}

// Per standard: Vewin's units instead of flows; SNiP's fire water in both cold columns, the other
// standards' in the continuous one only; US codes without the flow unit in the first table but with
// it in the second; SVGW W3 calls the continuous columns "Spitzendurchfluss".
TEST_F(TapAndPathSectionReportsTest, ColumnsByStandard) {
  vxNetTeilstrecke* showerSection = paths[0]->getEndBauteil()->getTeilstrecke();
  ASSERT_NE(showerSection, nullptr);
  FluxContainer& flows = showerSection->getPartialFlows();
  FluxContainer kept;
  kept.copyFrom(flows);
  ASSERT_EQ(flows.getLoeschwasserFlow(), 0.0);
  ASSERT_TRUE(flows.addLoeschwasserFlow(0.002));  // 2 l/s
  struct Case {
    int standard;
    double qkw, qkd;  // l/s
    bool vewin;
    bool unitLs;
    const wchar_t* constant;
  } cases[] = {
      {kStdSnip, 2.15, 2.0, false, true, L"Dauerdurchfluss"},
      {kStdDin1988_300, 0.15, 2.0, false, true, L"Dauerdurchfluss"},
      {kStdSvgwW3, 0.15, 2.0, false, true, L"Spitzendurchfluss"},
      {kStdUpc2015, 0.15, 2.0, false, false, L"Dauerdurchfluss"},
      {kStdVewin, 0.0, 0.0, true, true, L"Dauerdurchfluss"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    taps(c.standard);
    EXPECT_EQ(tapHeading->FindValue(L"UNIT_LS") != nullptr, c.unitLs);
    EXPECT_NE(balanceHeading->FindValue(L"UNIT_LS"), nullptr);
    EXPECT_EQ(Tp(tapHeading->GetValue(L"DUCHFLUSS_KONST")), c.constant);
    const CDataTree* row = TpChildren(*tapHeading, L"ZEILE")[0];
    ASSERT_EQ(Tp(row->GetValue(L"NR")), L"1");
    if (c.vewin) {
      EXPECT_EQ(row->FindValue(L"QKW"), nullptr);
      EXPECT_NEAR(std::stod(Tp(row->GetValue(L"BSH"))), 2.0, 0.005);
      EXPECT_NE(row->FindValue(L"TEK"), nullptr);
      EXPECT_NE(row->FindValue(L"SE"), nullptr);
    } else {
      EXPECT_NEAR(std::stod(Tp(row->GetValue(L"QKW"))), c.qkw, 0.005);
      EXPECT_NEAR(std::stod(Tp(row->GetValue(L"QKD"))), c.qkd, 0.005);
      EXPECT_EQ(row->FindValue(L"BSH"), nullptr);
    }
  }
  flows.copyFrom(kept);
}

// The balance of stage 2 comes from the path's second stage balance; only the first table's name
// carries " Stufe 2". The house's own balance: 4000 hPa supply at the house connection.
TEST_F(TapAndPathSectionReportsTest, StageTwoBalanceAndName) {
  vxNetFliessweg* path = paths[0];
  vxNetFliessweg::UFCData* ufc = path->getUFCData(true);
  ASSERT_NE(ufc, nullptr);
  ufc->bilanz[1] = path->getDruckbilanz();
  ufc->bilanz[1].supplyPressure = 512300.0f;  // 5123 hPa
  taps(kStdDin1988_300, 2);
  EXPECT_EQ(Tp(tree.GetChild(0)->GetValue(L"ANLAGE")), Tp(house->getDisplayName() + L" Stufe 2"));
  EXPECT_EQ(Tp(tree.GetChild(1)->GetValue(L"ANLAGE")), Tp(house->getDisplayName()));
  const CDataTree* row = TpChildren(*balanceHeading, L"ZEILE")[0];
  EXPECT_NEAR(std::stod(Tp(row->GetValue(L"PMINV"))), 5123.0, 0.01);
  taps(kStdDin1988_300, -1);
  EXPECT_NEAR(std::stod(Tp(TpChildren(*balanceHeading, L"ZEILE")[0]->GetValue(L"PMINV"))), 4000.0, 0.01);
}

// The balance row of the shower's cold path against the path's own balance record, and SVGW W3's
// 0.85 on single resistances and friction: 10000 Pa of each print as 100 and 85 hPa.
TEST_F(TapAndPathSectionReportsTest, BalanceRowValues) {
  CDruckbilanz& b = paths[0]->getDruckbilanz();
  const CDruckbilanz kept = b;
  b = CDruckbilanz();
  b.supplyPressure = 400000.0f;
  b.minFlowPressure = 100000.0f;
  b.geodeticDifference = 29450.0f;
  b.zetaLosses = 10000.0f;
  b.frictionLosses = 10000.0f;
  b.apparatusLoss1 = 7900.0f;
  b.apparatusLoss2 = 13200.0f;
  b.deductedLoss = 500.0f;
  // Rest, the 5 hPa of a booster raised: 4000 − 294.5 − 100 − 100 − 79 − 132 − 1000 + 5 = 2299.5 hPa;
  // SVGW: 2 × 15 hPa more.
  struct Case {
    int standard;
    const wchar_t* z;
    const wchar_t* rest;
  } cases[] = {{kStdDin1988_300, L"100", L"2299.5"}, {kStdSvgwW3, L"85", L"2329.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    taps(c.standard);
    const CDataTree* row = TpChildren(*balanceHeading, L"ZEILE")[0];
    EXPECT_EQ(Tp(row->GetValue(L"NR")), L"1");
    EXPECT_NEAR(std::stod(Tp(row->GetValue(L"PMINV"))), 4000.0, 0.01);
    EXPECT_NEAR(std::stod(Tp(row->GetValue(L"PMINFL"))), 1000.0, 0.01);
    EXPECT_NEAR(std::stod(Tp(row->GetValue(L"DPG"))), 294.5, 0.01);
    EXPECT_NEAR(std::stod(Tp(row->GetValue(L"Z"))), std::stod(c.z), 0.01);
    EXPECT_NEAR(std::stod(Tp(row->GetValue(L"RL"))), std::stod(c.z), 0.01);
    EXPECT_NEAR(std::stod(Tp(row->GetValue(L"DPA"))), 211.0, 0.01);
    EXPECT_NEAR(std::stod(Tp(row->GetValue(L"DPP"))), 5.0, 0.01);
    EXPECT_NEAR(std::stod(Tp(row->GetValue(L"DPREST"))), std::stod(c.rest), 0.05);
  }
  b = kept;
}

// A sub-network outlet at the end of a main-network flow path is listed; in a sub-network it is not.
// The WC's cold path ends at an outlet instead (its section at depth 0, then 1).
TEST_F(TapAndPathSectionReportsTest, SubNetworkOutletsInsideLeftOut) {
  vxNetFliessweg* wc = nullptr;
  for (vxNetFliessweg* p : withEnd())
    if (p->getEndBauteil()->getDisplayName().Find(L"WC") == 0 && !wc) wc = p;
  ASSERT_NE(wc, nullptr);
  vxNetBauteil* tap = wc->getEndBauteil();
  vxNetTeilstrecke* section = tap->getTeilstrecke();
  TwStrangausgang outlet(L"AB12");
  outlet.setOwner(section);
  wc->setEndBauteil(&outlet);
  const CString number = CString(std::to_wstring(wc->getNumber()).c_str());
  auto listed = [&]() {
    taps(kStdDin1988_300);
    for (const CDataTree* r : TpChildren(*tapHeading, L"ZEILE"))
      if (r->GetValue(L"NR") == number) return true;
    return false;
  };
  EXPECT_TRUE(listed());
  section->setTeilnetzTiefe(1);
  EXPECT_FALSE(listed());
  EXPECT_EQ(TpChildren(*balanceHeading, L"ZEILE").size(), 8u);  // the balance keeps every path
  section->setTeilnetzTiefe(0);
  wc->setEndBauteil(tap);
}

// The designation: the end's name, then the last section's location on its own line.
TEST_F(TapAndPathSectionReportsTest, DesignationWithLocation) {
  vxNetFliessweg* path = paths[0];
  const std::wstring name = Tp(path->getEndBauteil()->getDisplayName());
  taps(kStdDin1988_300);
  EXPECT_EQ(Tp(TpChildren(*tapHeading, L"ZEILE")[0]->GetValue(L"BEZ")), name);
  UmgebungOrtListe* strands = GetUmgebungOrtListe(kOrtStraenge);
  ASSERT_NE(strands, nullptr);
  AddUmgebungOrtName(*strands, L"Strang Bad");
  path->lastTeilstrecke()->getSectionValues().pipeRunIndex = 1;
  taps(kStdDin1988_300);
  EXPECT_EQ(Tp(TpChildren(*tapHeading, L"ZEILE")[0]->GetValue(L"BEZ")), name + L"\nStrang Bad");
  EXPECT_EQ(Tp(TpChildren(*balanceHeading, L"ZEILE")[0]->GetValue(L"BEZ")), name + L"\nStrang Bad");
}

// The flow-path section report: a node per flow path of the first array, one row per section in
// flow order, the last naming the tapping fitting; the path's title; the length written through
// "%f"; rows under Vewin and NF DTU 60.11 too; SVGW W3's diameter heading.
TEST_F(TapAndPathSectionReportsTest, FlowPathSections) {
  auto build = [this](int standard) {
    settings().calculationStandard = standard;
    tree.cleanUp();
    BuildFlowPathSectionReport(house, &tree, -1);
    EXPECT_EQ(tree.GetChildCount(), 1);
    return TpChildren(*tree.GetChild(0), L"FLIESSWEG");
  };
  for (int standard : {kStdDin1988_300, kStdVewin, kStdNfDtu}) {
    SCOPED_TRACE(standard);
    const std::vector<const CDataTree*> nodes = build(standard);
    ASSERT_EQ(nodes.size(), paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
      const std::vector<const CDataTree*> rows = TpChildren(*nodes[i], L"TS");
      ASSERT_EQ(rows.size(), static_cast<size_t>(paths[i]->getTeilstreckenCount()));
      for (size_t k = 0; k < rows.size(); ++k)
        EXPECT_EQ(Tp(rows[k]->GetValue(L"NR")), std::to_wstring(paths[i]->getTeilstreckeAt(k)->getNumber()));
    }
  }
  std::vector<const CDataTree*> nodes = build(kStdDin1988_300);
  CString title;
  title.Format(L"Fließweg Nr. %d, %s", static_cast<int>(paths[0]->getNumber()),
               paths[0]->getEndBauteil()->getDisplayName().GetString());
  EXPECT_EQ(Tp(nodes[0]->GetValue(L"FL")), Tp(title));
  EXPECT_EQ(Tp(nodes[0]->GetValue(L"QS")), L"Q<sub>r,max</sub>");
  const std::vector<const CDataTree*> rows = TpChildren(*nodes[0], L"TS");
  EXPECT_EQ(Tp(rows.back()->GetValue(L"DETAIL")).rfind(L"- An Entnahmearmatur: Dusche", 0), 0u);
  // Section 2 of the cold path: 1.90 m.
  EXPECT_EQ(Tp(rows[1]->GetValue(L"NR")), L"2");
  EXPECT_NEAR(std::stod(Tp(rows[1]->GetValue(L"L"))), 1.90, 0.005);
  nodes = build(kStdSvgwW3);
  EXPECT_EQ(Tp(nodes[0]->GetValue(L"DNUNIT")), L"[mm]");
  EXPECT_EQ(Tp(nodes[0]->GetValue(L"DN")).find(L"xs"), Tp(nodes[0]->GetValue(L"DN")).size() - 2);
  EXPECT_NE(Tp(TpChildren(*nodes[0], L"TS")[1]->GetValue(L"DN")).find(L'x'), std::wstring::npos);
}

// A section's row is built once, for the first flow path through it; a later path links to it
// (the same values, under that path's table). A report with no page left builds no rows and says
// it was cut; the limit put back, the report is whole again.
TEST_F(TapAndPathSectionReportsTest, FlowPathSectionRowsSharedAndCutAtThePagesLeft) {
  settings().calculationStandard = kStdDin1988_300;
  auto build = [this]() {
    tree.cleanUp();
    BuildFlowPathSectionReport(house, &tree, -1);
    return TpChildren(*tree.GetChild(0), L"FLIESSWEG");
  };
  std::vector<const CDataTree*> nodes = build();
  ASSERT_EQ(nodes.size(), paths.size());
  std::map<const vxNetTeilstrecke*, const CDataTree::Value*> firstRow;
  int shared = 0;
  for (size_t i = 0; i < paths.size(); ++i) {
    const std::vector<const CDataTree*> rows = TpChildren(*nodes[i], L"TS");
    for (size_t k = 0; k < rows.size(); ++k) {
      EXPECT_EQ(rows[k]->GetParent(), nodes[i]);
      const vxNetTeilstrecke* section = paths[i]->getTeilstreckeAt(static_cast<int>(k));
      const auto seen = firstRow.emplace(section, rows[k]->GetValueAt(0));
      if (!seen.second) {
        EXPECT_EQ(rows[k]->GetValueAt(0), seen.first->second) << "path " << i << " row " << k;
        ++shared;
      }
    }
  }
  EXPECT_GT(shared, 0);  // the paths share the house connection's sections

  CPrintEngine::LimitPages(0);
  nodes = build();
  EXPECT_TRUE(nodes.empty());
  EXPECT_TRUE(CPrintEngine::PagesWereCut());
  CPrintEngine::LimitPages(-1);
  EXPECT_FALSE(CPrintEngine::PagesWereCut());
  EXPECT_EQ(build().size(), paths.size());
}

// While rows are built (SectionTextsScope) a material's name is looked up once per entry and per
// pipe table: a pipe moved between entries inside the scope reads each entry's own name, one
// without entry its table's name as outside; a name changed after the scope is read anew.
TEST_F(TapAndPathSectionReportsTest, MaterialNamesKeptPerEntryWhileRowsAreBuilt) {
  vxNetTeilstrecke* section = nullptr;
  TwRohr* pipe = nullptr;
  vxNetTeilstreckenIterator sections(house);
  for (vxNetTeilstrecke* s = sections.first(); s && !pipe; s = sections.next())
    if ((pipe = dynamic_cast<TwRohr*>(s->findBauteilByType(BT_ROHR)))) section = s;
  ASSERT_NE(pipe, nullptr);
  const int32_t keptId = pipe->getMaterialEintragId();
  pipe->setMaterialEintragId(-1);
  const CString tableName = GetTeilstreckeWerkstoffText(*section);
  ASSERT_FALSE(tableName.IsEmpty());
  ASSERT_NE(tableName, CString(L"-"));

  MaterialEintragsManager& entries = GetMaterialEintragsManager();
  const int before = entries.GetSize();
  LeitungsMaterialEintrag a;
  a.m_id = entries.nextFreeId();
  a.m_name = L"Steigleitungen Haus A";
  entries.insertEntry(a, entries.GetSize());
  LeitungsMaterialEintrag b;
  b.m_id = entries.nextFreeId();
  b.m_name = L"Verteilung Keller";
  entries.insertEntry(b, entries.GetSize());
  const struct {
    int32_t id;
    CString name;
  } cases[] = {{a.m_id, a.m_name}, {-1, tableName}, {b.m_id, b.m_name}, {a.m_id, a.m_name}, {b.m_id + 1, tableName}};
  {
    const SectionTextsScope scope;
    for (const auto& c : cases) {
      pipe->setMaterialEintragId(c.id);
      EXPECT_EQ(GetTeilstreckeWerkstoffText(*section), c.name) << c.id;
    }
  }
  entries.getEintrag(a.m_id)->m_name = L"Steigleitungen Haus B";
  pipe->setMaterialEintragId(a.m_id);
  EXPECT_EQ(GetTeilstreckeWerkstoffText(*section), CString(L"Steigleitungen Haus B"));
  {
    const SectionTextsScope scope;  // a new scope reads the entries as they are now
    EXPECT_EQ(GetTeilstreckeWerkstoffText(*section), CString(L"Steigleitungen Haus B"));
  }
  entries.removeAt(entries.GetSize() - 1);
  entries.removeAt(entries.GetSize() - 1);
  EXPECT_EQ(entries.GetSize(), before);
  pipe->setMaterialEintragId(keptId);
}

// While rows are built a dimension's texts are made once: a pipe whose dimension changes inside the
// scope reads each dimension's own DN, outer diameter x wall and inner diameter (mm to one place),
// also where two dimensions share the DN or the inner diameter; after the scope as set then.
TEST_F(TapAndPathSectionReportsTest, DimensionTextsKeptPerDimensionWhileRowsAreBuilt) {
  vxNetTeilstrecke* section = nullptr;
  vxNetBauteil* pipe = nullptr;
  vxNetTeilstreckenIterator sections(house);
  for (vxNetTeilstrecke* s = sections.first(); s && !pipe; s = sections.next())
    if ((pipe = s->findBauteilByType(BT_ROHR))) section = s;
  ASSERT_NE(pipe, nullptr);
  const CRohrDimension keptSection = section->getDimension(), keptPipe = pipe->getDimension();
  // Wall = (outer - inner) / 2: 15 x 13 mm -> 1.0, 32 x 26 -> 3.0, 26 x 20 -> 3.0.
  const struct {
    int32_t dn;
    double outer, inner;  // m
    const wchar_t *dnText, *outerText, *innerText;
  } cases[] = {
      {12, 0.015, 0.013, L"12", L"15.0\u00D71.0", L"13.0"},  //
      {20, 0.022, 0.020, L"20", L"22.0\u00D71.0", L"20.0"},  //
      {25, 0.032, 0.026, L"25", L"32.0\u00D73.0", L"26.0"},  //
      {20, 0.026, 0.020, L"20", L"26.0\u00D73.0", L"20.0"},  // the DN and inner diameter of the second
      {12, 0.015, 0.013, L"12", L"15.0\u00D71.0", L"13.0"},  // the first again
  };
  auto set = [&](const auto& c) {
    section->getDimension().DN = c.dn;
    pipe->getDimension().outerDiameter = c.outer;
    pipe->getDimension().innerDiameter = c.inner;
  };
  {
    const SectionTextsScope scope;
    for (const auto& c : cases) {
      set(c);
      EXPECT_EQ(GetTeilstreckeDimensionText(section), CString(c.dnText)) << c.dn;
      EXPECT_EQ(GetTeilstreckeAussenText(section), CString(c.outerText)) << c.dn;
      EXPECT_EQ(GetTeilstreckeInnenText(section), CString(c.innerText)) << c.dn;
    }
  }
  set(cases[2]);
  EXPECT_EQ(GetTeilstreckeAussenText(section), CString(cases[2].outerText));
  // What the last scope kept is gone: a new one writes the first dimension to the places set now.
  const int places = usRohrdurchmesser_mm()->getPrecision();
  usRohrdurchmesser_mm()->setPrecision(2);
  {
    const SectionTextsScope scope;
    set(cases[0]);
    EXPECT_EQ(GetTeilstreckeAussenText(section), CString(L"15.00\u00D71.00"));
    EXPECT_EQ(GetTeilstreckeInnenText(section), CString(L"13.00"));
  }
  usRohrdurchmesser_mm()->setPrecision(places);
  section->getDimension() = keptSection;
  pipe->getDimension() = keptPipe;
}

}  // namespace
