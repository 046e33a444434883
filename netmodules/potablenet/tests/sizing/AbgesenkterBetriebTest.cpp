// The re-check of the sized house at lowered hot-water temperatures: the notice, when nothing
// happens, the stage records of sections, components, flow paths and the installation, the frozen
// and released sizes, and the normal results put back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "SizedDrawingFixture.h"
#include "afx/ui/driver.h"
#include "corebase/BetaCode.h"
#include "demand/ZirkAnlageErgebnis.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/ZirkFliesswegErgebnis.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxZirkAnlage.h"
#include "corebase/DataTree.h"
#include "reports/CirculationReports.h"
#include "potablenet/C1988Config.h"
#include "sizing/AbgesenkterBetrieb.h"
#include "sizing/CalculationState.h"

namespace {

constexpr const wchar_t* kBeta = L"QOXHUNDRY";

class AbgesenkterBetriebTest : public SizedDrawingFixture {
 protected:
  void SetUp() override {
    SizedDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    betaBefore = BetaCode::Check(kBeta) != 0;
    BetaCode::Add(kBeta);
    ASSERT_EQ(net->getAnlagen().GetSize(), 1);
    ASSERT_EQ(net->getZirkAnlagen().GetSize(), 1);
    anlage = net->getAnlagen()[0];
    zirk = net->getZirkAnlagen()[0];
    heater = dynamic_cast<TwWassererwaermer*>(anlage->findBauteilByType(BT_WASSERERWAERMER));
    ASSERT_NE(heater, nullptr);
    ASSERT_EQ(zirk->getGenerator(), heater);
  }
  void TearDown() override {
    if (betaBefore)
      BetaCode::Add(kBeta);
    else
      BetaCode::Remove(kBeta);
    if (net) net->setCurrentAnlage(nullptr);
    SizedDrawingFixture::TearDown();
  }
  // Stage 1 (and 2) switched on in the heater's data, as a drawing keeps them.
  void lower(TwWassererwaermer::UFCStufe first, TwWassererwaermer::UFCStufe second = {}) {
    TwWassererwaermer::UFCData& ufc = heater->getUFCData();
    ufc.enabled = true;
    ufc.stufe1 = first;
    ufc.stufe2 = second;
  }
  // Runs the re-check, the notice answered by "Fortsetzen".
  void run(CScriptedDriver& script) {
    script.Answer(IDYES, L"abgesenkten Temperaturen");
    CUserInteractionDriverScope scope(script);
    EXPECT_TRUE(CalculateAbgesenkterBetrieb(anlage));
  }
  std::vector<vxNetTeilstrecke*> circulationSections() const {
    std::vector<vxNetTeilstrecke*> out;
    for (const vxNetTeilstreckeArray* list : {&zirk->getZirkTeilstrecken(), &zirk->getEntnahmeTeilstrecken()})
      for (INT_PTR i = 0; i < list->GetSize(); ++i)
        if ((*list)[i] && (*list)[i]->getZirkErgebnis()) out.push_back((*list)[i]);
    return out;
  }
  static const CZirkErgebnis* stageRecord(vxNetTeilstrecke& s, int stage) {
    const vxNetTeilstrecke::UFCData* ufc = s.getUFCData(false);
    return ufc ? ufc->zirk.get(stage) : nullptr;
  }
  static const CZirkErgebnis* stageRecord(vxNetBauteil& c, int stage) {
    const vxNetBauteil::UFCData* ufc = c.getUFCData(false);
    return ufc ? ufc->zirk.get(stage) : nullptr;
  }
  int reportsTitled(const wchar_t* title) const {
    int n = 0;
    const vxReportUtil& reports = net->getReports();
    for (INT_PTR i = 0; i < reports.GetSize(); ++i) n += reports.GetAt(i)->title.Find(title) >= 0;
    return n;
  }

  // The rows of a circulation report for the design (-1) or a stage (1, 2): the key's value -> the
  // column's text.
  std::map<std::wstring, std::wstring> rows(void (*builder)(vxNetAnlage*, CDataTree*, int), int caseIndex,
                                            const wchar_t* key, const wchar_t* column = L"TS") {
    tree.cleanUp();
    builder(zirk, tree.AddChild(L""), caseIndex);
    std::map<std::wstring, std::wstring> out;
    collect(tree, key, column, out);
    return out;
  }
  static void collect(const CDataTree& node, const wchar_t* key, const wchar_t* column,
                      std::map<std::wstring, std::wstring>& out) {
    for (int i = 0; i < node.GetChildCount(); ++i) {
      const CDataTree* child = node.GetChild(i);
      if (child->GetName() == L"ZEILE") out[child->GetValue(key).GetString()] = child->GetValue(column).GetString();
      collect(*child, key, column, out);
    }
  }

  CDataTree tree;
  bool betaBefore = false;
  vxNetAnlage* anlage = nullptr;
  vxZirkAnlage* zirk = nullptr;
  TwWassererwaermer* heater = nullptr;
};

// The notice by the heater's stages: a temperature or spread of 0 stands for 50 °C / 5 K (stage 1)
// and 45 °C / 3 K (stage 2), the PWH temperature is temperature + spread; a stage 2 stored without
// stage 1 counts as one active stage, shown with stage 1's values.
TEST(AbgesenkterBetriebNotice, StagesAndDefaults) {
  struct Case {
    const char* what;
    TwWassererwaermer::UFCStufe first, second;
    int active;
    std::vector<const wchar_t*> parts;
  };
  const Case cases[] = {
      {"defaults, two stages",
       {true, 0.0, 0.0},
       {true, 0.0, 0.0},
       2,
       {L"Es sind 2 Stufen aktiv.\n", L"Stufe 1: PWH: 55 °C, ΔT: 5 K\n", L"Stufe 2: PWH: 48 °C, ΔT: 3 K"}},
      {"stage 1 given", {true, 52.0, 4.0}, {false, 0.0, 0.0}, 1, {L"Es ist eine Stufe aktiv. PWH: 56 °C, ΔT: 4 K"}},
      {"only stage 2 stored",
       {false, 0.0, 0.0},
       {true, 40.0, 2.0},
       1,
       {L"Es ist eine Stufe aktiv. PWH: 55 °C, ΔT: 5 K"}},
      {"none", {false, 0.0, 0.0}, {false, 0.0, 0.0}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TwWassererwaermer heater(L"H");
    heater.getUFCData().enabled = true;
    heater.getUFCData().stufe1 = c.first;
    heater.getUFCData().stufe2 = c.second;
    EXPECT_EQ(CountAbgesenkteStufen(heater), c.active);
    if (c.active == 0) continue;
    const CString text = AbgesenkterBetriebHinweis(heater);
    EXPECT_EQ(text.Find(L"Die ermittelten Nennweiten werden für die Überprüfung des Betriebs mit abgesenkten "
                        L"Temperaturen festgesetzt.\nNach der Überprüfung werden die Einstellungen wieder auf den "
                        L"Ausgangszustand zurückgesetzt.\n"),
              0);
    for (const wchar_t* part : c.parts) EXPECT_GE(text.Find(part), 0) << text.GetString();
  }
}

// Nothing happens, and no notice is shown, with the beta switch off, without circulation (simulation
// off) and without lowered operation at the heater; a cancelled notice leaves the results as they were.
TEST_F(AbgesenkterBetriebTest, NothingHappensWhereItDoesNotApply) {
  const double heatBefore = zirk->getErgebnis().normal.heatFlow;
  ASSERT_GT(heatBefore, 0.0);
  struct Case {
    const char* what;
    bool beta, circulation, lowered;
    int answer;  // 0: no notice expected
  };
  const Case cases[] = {
      {"beta switch off", false, true, true, 0},
      {"no circulation", true, false, true, 0},
      {"no lowered operation", true, true, false, 0},
      {"notice cancelled", true, true, true, IDNO},
  };
  const bool simulation = settings().circulationSimulation != 0;
  settings().circulationSimulation = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.beta)
      BetaCode::Add(kBeta);
    else
      BetaCode::Remove(kBeta);
    lower({true, 0.0, 0.0});
    heater->getUFCData().enabled = c.lowered;
    heater->setAbsenkbetrieb(c.lowered);
    vxZirkAnlageArray kept;
    kept.Copy(net->getZirkAnlagen());
    if (!c.circulation) net->getZirkAnlagen().RemoveAll();
    CScriptedDriver script;
    if (c.answer) script.Answer(c.answer, L"abgesenkten Temperaturen");
    {
      CUserInteractionDriverScope scope(script);
      EXPECT_TRUE(CalculateAbgesenkterBetrieb(anlage));
    }
    net->getZirkAnlagen().Copy(kept);
    EXPECT_EQ(script.Messages().size(), c.answer ? 1u : 0u);
    for (vxNetTeilstrecke* s : circulationSections()) EXPECT_EQ(stageRecord(*s, 1), nullptr);
    EXPECT_EQ(zirk->getUFCData(false), nullptr);
    EXPECT_EQ(zirk->getErgebnis().normal.heatFlow, heatBefore);
    EXPECT_EQ(GetCalculationCase(), 0);
  }
  settings().circulationSimulation = simulation ? 1 : 0;
}

// One stage at 52 °C with a spread of 4 K (PWH 56 °C): every circulated section and component
// keeps its stage-1 record, stage 2 none. The stage runs at the design's settings and so at its
// circulation flow; the heater section starts at 56 °C and the water returns cooled by the stage's
// heat losses: ΔT = Q / (ṁ·cp), cp of water at the loop's mean of about 54 °C, IAPWS-95 at 0.1 MPa
// cp(54 °C) = 4.1826 kJ/(kg·K). Afterwards the design results are back, the sizes released, the
// case and the station-flow switch restored.
TEST_F(AbgesenkterBetriebTest, OneStageKeepsItsRecordsAndRestoresTheDesign) {
  const double heatBefore = zirk->getErgebnis().normal.heatFlow;
  const double flowBefore = GetZirkAnlageMassenstrom(zirk, -1, false);
  const std::map<int, int32_t> sizesBefore = sizes();
  const int stationFlow = settings().useApartmentStationFlow;
  lower({true, 52.0, 4.0});
  CScriptedDriver script;
  run(script);
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(script.Messages()[0].caption, L"Netzbetrachtung mit abgesenkten Temperaturen");
  EXPECT_GE(script.Messages()[0].text.Find(L"PWH: 56 °C, ΔT: 4 K"), 0);

  const std::vector<vxNetTeilstrecke*> sections = circulationSections();
  ASSERT_FALSE(sections.empty());
  double stageHeat = 0.0;
  for (vxNetTeilstrecke* s : sections) {
    SCOPED_TRACE(s->getNumber());
    const CZirkErgebnis* r = stageRecord(*s, 1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(stageRecord(*s, 2), nullptr);
    stageHeat += r->normal.heatLoss;
    // The stage runs below the design temperature: 56 °C at most.
    EXPECT_LE(r->normal.inletTemperature, 56.0 + 273.15 + 1e-9);
    EXPECT_LT(r->normal.outletTemperature, r->normal.inletTemperature);
    for (INT_PTR i = 0; i < s->getBauteilCount(); ++i) {
      if (s->getBauteilAt(i)->getZirkErgebnis()) {
        EXPECT_NE(stageRecord(*s->getBauteilAt(i), 1), nullptr);
      }
    }
  }
  const vxZirkAnlage::UFCData* ufc = zirk->getUFCData(false);
  ASSERT_NE(ufc, nullptr);
  EXPECT_NEAR(ufc->stufe1.normal.heatFlow, stageHeat, 1e-9 * stageHeat);
  // Less heat is lost at the lower temperature.
  EXPECT_LT(stageHeat, heatBefore);
  const double stageFlow = GetZirkAnlageMassenstrom(zirk, 1, false);
  EXPECT_NEAR(stageFlow, flowBefore, 1e-6 * flowBefore);
  EXPECT_NEAR(GetZirkVorlauftemperatur(zirk, 1, false), 56.0 + 273.15, 1e-9);
  // Round the loop of the first flow path: in at 56 °C, back cooled by the loop's heat losses.
  ASSERT_GT(zirk->getZirkFliesswege().GetSize(), 0);
  vxNetTeilstreckenIterator loop;
  loop.setFliesswegBackward(zirk->getZirkFliesswege()[0]);
  ASSERT_GT(loop.getCount(), 1);
  double loopHeat = 0.0;
  for (vxNetTeilstrecke* s = loop.first(); s; s = loop.next()) loopHeat += stageRecord(*s, 1)->normal.heatLoss;
  const double in = stageRecord(*loop.getAt(0), 1)->normal.inletTemperature;
  const double out = stageRecord(*loop.getAt(loop.getCount() - 1), 1)->normal.outletTemperature;
  EXPECT_NEAR(in, 56.0 + 273.15, 1e-9);
  const double cp = 4182.6;
  // 4.61 K round the loop against 4.67 K from its heat: the stage's sections hand on their
  // temperatures with up to 0.02 K between the last pass and the last heat losses.
  EXPECT_NEAR(in - out, loopHeat / (stageFlow * cp), 0.015 * (in - out));
  EXPECT_GT(GetZirkTemperaturdifferenz(zirk, 1, false), 0.0);
  EXPECT_LT(GetZirkTemperaturdifferenz(zirk, 1, false), GetZirkTemperaturdifferenz(zirk, -1, false));
  // Every circulation flow path keeps its stage record.
  for (INT_PTR i = 0; i < zirk->getZirkFliesswege().GetSize(); ++i) {
    vxNetFliessweg::UFCData* p = zirk->getZirkFliesswege()[i]->getUFCData(false);
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p->getStufe1Ergebnis(false), nullptr);
  }
  // The stage's summary lines, the installation's and the circulation's.
  EXPECT_GT(anlage->getSummaryLines(1).GetSize(), 0);
  EXPECT_GE(anlage->getSummaryLines(1)[0].Find(L"Stufe 1"), 0);
  EXPECT_GT(zirk->getSummaryLines(1).GetSize(), 0);

  // The design is back.
  EXPECT_EQ(GetCalculationCase(), 0);
  EXPECT_EQ(settings().useApartmentStationFlow, stationFlow);
  EXPECT_EQ(heater->getUFCData().activeStage, -1);
  EXPECT_NEAR(zirk->getErgebnis().normal.heatFlow, heatBefore, 1e-9 * heatBefore);
  EXPECT_NEAR(GetZirkAnlageMassenstrom(zirk, -1, false), flowBefore, 1e-6 * flowBefore);
  EXPECT_EQ(sizes(), sizesBefore);
  for (INT_PTR i = 0; i < net->getTeilstrecken().GetSize(); ++i)
    EXPECT_FALSE(net->getTeilstrecken()[i]->getDimension().set) << net->getTeilstrecken()[i]->getNumber();
  EXPECT_EQ(reportsTitled(L"Berechnungsschritt nicht verfügbar"), 0);
}

// Two stages with the default values keep two records each; a section the user fixed stays fixed.
TEST_F(AbgesenkterBetriebTest, TwoStagesAndAUserFixedSize) {
  vxNetTeilstrecke* fixed = net->getTeilstrecken()[0];
  ASSERT_TRUE(fixed->setDimension(fixed->getDimension().DN, false));
  lower({true, 0.0, 0.0}, {true, 0.0, 0.0});
  CScriptedDriver script;
  run(script);
  for (vxNetTeilstrecke* s : circulationSections()) {
    SCOPED_TRACE(s->getNumber());
    const CZirkErgebnis* first = stageRecord(*s, 1);
    const CZirkErgebnis* second = stageRecord(*s, 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Stage 2 (PWH 48 °C) loses less heat than stage 1 (PWH 55 °C).
    EXPECT_LE(second->normal.heatLoss, first->normal.heatLoss);
  }
  const vxZirkAnlage::UFCData* ufc = zirk->getUFCData(false);
  ASSERT_NE(ufc, nullptr);
  EXPECT_LT(ufc->stufe2.normal.heatFlow, ufc->stufe1.normal.heatFlow);
  // The lower stage loses less heat and returns with the smaller spread.
  EXPECT_LT(GetZirkTemperaturdifferenz(zirk, 2, false), GetZirkTemperaturdifferenz(zirk, 1, false));
  EXPECT_TRUE(fixed->getDimension().set);
  // Both stages keep their design values after the design is back.
  const vxNetAnlage::CalculationSummary& summary = anlage->getCalculationSummary();
  for (int stage = 0; stage < 2; ++stage) {
    EXPECT_EQ(summary.stageDesign[stage].sectionCount, summary.design.sectionCount) << stage;
    EXPECT_GT(summary.stageDesign[stage].sectionCount, 0) << stage;
    // And their most unfavourable flow paths: the cold one is the design's, a lower hot-water
    // temperature changing nothing on the cold side with the sizes kept.
    const auto coldOf = [](const CArray<vxNetAnlage::ungFliesswegDaten, const vxNetAnlage::ungFliesswegDaten&>& list) {
      for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i].fliessweg && list[i].fliessweg->getMedium() == MEDIUM_KALT) return list[i].fliessweg;
      return static_cast<vxNetFliessweg*>(nullptr);
    };
    ASSERT_GT(summary.stageUnguenstigste[stage].GetSize(), 0) << stage;
    EXPECT_NE(coldOf(summary.unguenstigste), nullptr);
    EXPECT_EQ(coldOf(summary.stageUnguenstigste[stage]), coldOf(summary.unguenstigste)) << stage;
  }
  for (INT_PTR i = 1; i < net->getTeilstrecken().GetSize(); ++i)
    EXPECT_FALSE(net->getTeilstrecken()[i]->getDimension().set) << net->getTeilstrecken()[i]->getNumber();
}

// A stage whose spread the design's settings cannot hold: at the design's flow the loop cools by
// more than the 1 K wanted, an error of the circulation installation that the design's rerun keeps.
TEST_F(AbgesenkterBetriebTest, ASpreadTheStageCannotHoldIsAnError) {
  lower({true, 52.0, 1.0});
  CScriptedDriver script;
  run(script);
  const double calculated = GetZirkTemperaturdifferenz(zirk, 1, false);
  ASSERT_GT(calculated, 1.0);
  int found = 0;
  const vxReportUtil& reports = net->getReports();
  for (INT_PTR i = 0; i < reports.GetSize(); ++i) {
    if (reports.GetAt(i)->title.Find(L"Mechanische Desinfektion") < 0) continue;
    ++found;
    const CString& text = reports.GetAt(i)->text;
    EXPECT_GE(text.Find(L"gewünschten Spreizung in Stufe 1 von 1 K nicht möglich.\nDie berechnete Spreizung beträgt "),
              0)
        << text.ToUtf8();
  }
  EXPECT_EQ(found, 1);
  // Held at 4 K in the test above: no such error there.
}

// The driver's step runs the re-check (the batch continues at the notice) instead of reporting it missing.
TEST_F(AbgesenkterBetriebTest, TheDriverRunsTheStep) {
  lower({true, 0.0, 0.0});
  recalculate();
  EXPECT_EQ(reportsTitled(L"Berechnungsschritt nicht verfügbar"), 0);
  ASSERT_NE(zirk->getUFCData(false), nullptr);
  EXPECT_GT(zirk->getUFCData(false)->stufe1.normal.heatFlow, 0.0);
}

// The stage children of the circulation reports take their rows from the stage records: the heat
// balance of stage 1 starts at the heater at 56 °C where the design starts at 60 °C; the section,
// valve and flow-path tables have a row for each row of the design.
TEST_F(AbgesenkterBetriebTest, StageChildrenOfTheCirculationReports) {
  lower({true, 52.0, 4.0});
  CScriptedDriver script;
  run(script);
  const auto design = rows(BuildZWaermebilanzReport, -1, L"TS", L"T1");
  const auto stage = rows(BuildZWaermebilanzReport, 1, L"TS", L"T1");
  ASSERT_FALSE(design.empty());
  ASSERT_EQ(stage.size(), design.size());
  EXPECT_EQ(rows(BuildZWaermebilanzReport, 2, L"TS").size(), 0u);
  // The heater's section: the first of the first flow path's loop.
  vxNetTeilstreckenIterator loop;
  loop.setFliesswegBackward(zirk->getZirkFliesswege()[0]);
  ASSERT_GT(loop.getCount(), 0);
  const std::wstring first = std::to_wstring(loop.getAt(0)->getNumber());
  ASSERT_EQ(stage.count(first), 1u);
  EXPECT_EQ(design.at(first).find(L"60.0"), 0u) << CString(design.at(first).c_str()).ToUtf8();
  EXPECT_EQ(stage.at(first).find(L"56.0"), 0u) << CString(stage.at(first).c_str()).ToUtf8();
  for (auto builder : {BuildZDruckverlustTsReport, BuildZStrangventileReport, BuildZDruckverlustFlReport}) {
    const wchar_t* key = builder == BuildZDruckverlustFlReport ? L"FL" : L"TS";
    EXPECT_EQ(rows(builder, 1, key).size(), rows(builder, -1, key).size());
  }
  EXPECT_FALSE(rows(BuildZDruckverlustTsReport, 1, L"TS").empty());
}

// A circulation flow path's loop holds the supply sections the circulation calculated: the house's
// flow path runs from the heater through the supply (drawn 1.30 + 2.95 + 3.00 + 1.00 + 0.80 m =
// 9.05 m) and back through the circulation line (10.15 m), 19.20 m in all; the installation's
// shortest and longest flow path and the flow-path table give the same.
TEST_F(AbgesenkterBetriebTest, ACirculationFlowPathCoversItsWholeLoop) {
  ASSERT_EQ(zirk->getZirkFliesswege().GetSize(), 1);
  vxNetFliessweg* path = zirk->getZirkFliesswege()[0];
  EXPECT_TRUE(path->isCalculated());
  EXPECT_NEAR(path->getLength(), 19.20, 0.005);
  EXPECT_NEAR(zirk->getErgebnis().shortestPath, 19.20, 0.005);
  EXPECT_NEAR(zirk->getErgebnis().longestPath, 19.20, 0.005);
  const auto table = rows(BuildZDruckverlustFlReport, -1, L"FL", L"L");
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table.begin()->second, L"19.2");
}

// Supply and limit temperature of a heater with lowered operation in the design case of a captured
// network: the heater's own 60 °C and 60 − 5 °C (before, a captured network gave 0 K without an
// active stage); in a stage (case 3, stage 1 at 52 °C / 4 K) 56 °C and 52 °C.
TEST_F(AbgesenkterBetriebTest, SupplyTemperatureOfTheDesignCaseInACapturedNetwork) {
  lower({true, 52.0, 4.0});
  heater->setEigeneWarmwassertemperatur(333.15);
  const int state = settings().networkState;
  settings().networkState = 2;
  EXPECT_NEAR(zirk->getVorlauftemperatur(-1), 333.15, 1e-9);
  EXPECT_NEAR(zirk->getGrenztemperatur(-1), 333.15 - settings().circulationDropThermal, 1e-9);
  heater->getUFCData().activeStage = 1;
  {
    CCalculationCaseScope lowered(3);
    EXPECT_NEAR(zirk->getVorlauftemperatur(-1), 56.0 + 273.15, 1e-9);
    EXPECT_NEAR(zirk->getGrenztemperatur(-1), 52.0 + 273.15, 1e-9);
  }
  heater->getUFCData().activeStage = -1;
  settings().networkState = state;
}

}  // namespace
