// The installation summary and the calculation start in the real host: summary lines compared with
// hand-made texts (circulation, flushed volumes, values that are no numbers), and the start's
// drawing version, capture and first calculation by network state and answer.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>

#include "NetworkParts.h"
#include "PotableHostFixture.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwWasserbereiter.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/InstallationSummary.h"
#include "potablenet/NetCapture.h"
#include "potablenet/Standards.h"
#include "potablenet/ValveHelpers.h"
#include "sizing/CalculationState.h"

namespace {

// The lines as one UTF-8 text, so that a difference shows.
std::string Joined(const CStringArray& lines) {
  CString text;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) text += lines[i];
  return text.ToUtf8();
}

// A circulation installation with the given counts and results.
std::unique_ptr<vxZirkAnlage> Circulation(int paths, int sections, int components, double length, double volume) {
  auto z = std::make_unique<vxZirkAnlage>();
  for (int i = 0; i < paths; ++i) z->getZirkFliesswege().Add(nullptr);
  for (int i = 0; i < sections; ++i) z->getZirkTeilstrecken().Add(nullptr);
  for (int i = 0; i < components; ++i) z->getZirkBauteile().Add(nullptr);
  z->getErgebnis().zirkLaenge = length;
  z->getErgebnis().zirkVolumen = volume;
  return z;
}

}  // namespace

class InstallationSummaryTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    installation.setNumber(1);
  }
  vxNetAnlage::CalculationSummary::DesignValues& design() { return installation.getCalculationSummary().design; }

  vxNetAnlage installation;
};

// No circulation installation; flushed cold 0 and hot 0.1 l; a cold pipe volume of 0 gives the
// cold share 0.0; hot share 0.1 l of 2.0 l = 5.0 %. Lengths 12.34 + 5.66 m round to 12.3 and 5.7,
// their float sum 18.0.
TEST_F(InstallationSummaryTest, WithoutCirculationWithFlushedVolume) {
  auto& d = design();
  d.flowPathCount = 3;
  d.sectionCount = 7;
  d.componentCount = 25;
  d.coldLength = 12.34f;
  d.hotLength = 5.66f;
  d.circulationLength = 9.0f;  // replaced by the circulation installations' sum, 0 here
  d.hotVolume = 0.002f;
  d.flushedHot = 0.0001f;
  d.minDn = 15;
  d.maxDn = 25;
  d.supplyPressure = 400000.0f;
  BuildInstallationSummary(&installation);
  const wchar_t* expected =
      L"Trinkwasseranlage Nr. 1 \r\n"
      L"\r\n"
      L"Technische Daten:\r\n"
      L"-----------------------------------\r\n"
      L"\r\n"
      L"Fließwege:             3\r\n"
      L"Teilstrecken:          7\r\n"
      L"Bauteile:             25\r\n"
      L"(Ohne Zirkulationsstränge)\r\n"
      L"\r\n"
      L"Gesamtlänge der Rohrleitungen:    18.0 m\r\n"
      L"- Kaltwasser   12.3 m\r\n"
      L"- Warmwasser    5.7 m\r\n"
      L"- Zirkulation    0.0 m\r\n"
      L"\r\n"
      L"Gesamtvolumen der Rohrleitungen:    2.0 l\r\n"
      L"- Kaltwasser    0.0 l\r\n"
      L"- Warmwasser    2.0 l\r\n"
      L"- Zirkulation    0.0 l\r\n"
      L"\r\n"
      L"Gespültes Etagenvolumen:\r\n"
      L"Kaltwasser   0.00 l\r\n"
      L"Warmwasser   0.10 l\r\n"
      L"\r\n"
      L"Anteil des gespülten Etagenvolumens am Leitungsvolumen:\r\n"
      L"Kaltwasser    0.0 %\r\n"
      L"Warmwasser    5.0 %\r\n"
      L"\r\n"
      L"Minimale Rohrdimension: DN 15\r\n"
      L"Maximale Rohrdimension: DN 25\r\n"
      L"\r\n"
      L"Versorgungsdruck am Netzanfang: 4000.0 hPa\r\n"
      L"\r\n"
      L"Anlagenspitzendurchfluss:\r\n"
      L"\r\n"
      L"Verwendete Widerstandsbeiwerte:\r\n";  // DIN 1988-300; no section, no pipe system
  EXPECT_EQ(Joined(installation.getSummaryLines(0)), CString(expected).ToUtf8());
  EXPECT_FLOAT_EQ(design().circulationLength, 0.0f);
}

// Two circulation installations and a null entry: counts summed (2 + 1 paths, 5 + 2 sections, 9 + 4
// components), lengths 3.25 + 1.0 m (4.3 after rounding), volumes 0.6 + 0.3 l; the null entry is no installation; the totals go to
// the installation's record. Values that are no number show as 0 and nowhere as "nan" or "inf".
TEST_F(InstallationSummaryTest, CirculationTotalsAndValuesThatAreNoNumbers) {
  auto first = Circulation(2, 5, 9, 3.25, 0.0006);
  auto second = Circulation(1, 2, 4, 1.0, 0.0003);
  installation.getZirkAnlagen().Add(first.get());
  installation.getZirkAnlagen().Add(nullptr);
  installation.getZirkAnlagen().Add(second.get());
  auto& d = design();
  d.flowPathCount = 1;
  d.sectionCount = 1;
  d.componentCount = 2;
  d.coldLength = std::numeric_limits<float>::quiet_NaN();
  d.hotLength = 2.0f;
  d.hotVolume = std::numeric_limits<float>::infinity();
  d.flushedCold = std::numeric_limits<float>::quiet_NaN();
  d.supplyPressure = std::numeric_limits<float>::quiet_NaN();
  d.minDn = 20;
  d.maxDn = 20;
  BuildInstallationSummary(&installation);
  const wchar_t* expected =
      L"Trinkwasseranlage Nr. 1 \r\n"
      L"\r\n"
      L"Technische Daten:\r\n"
      L"-----------------------------------\r\n"
      L"\r\n"
      L"Fließwege:             1\r\n"
      L"Teilstrecken:          1\r\n"
      L"Bauteile:              2\r\n"
      L"\r\n"
      L"zugehörige Zirkulationsanlage(n):\r\n"
      L"Anlagen:               2\r\n"
      L"Fließwege:             3\r\n"
      L"Teilstrecken:          7\r\n"
      L"Bauteile:             13\r\n"
      L"\r\n"
      L"Gesamtlänge der Rohrleitungen:     6.3 m\r\n"
      L"- Kaltwasser    0.0 m\r\n"
      L"- Warmwasser    2.0 m\r\n"
      L"- Zirkulation    4.3 m\r\n"
      L"\r\n"
      L"Gesamtvolumen der Rohrleitungen:    0.9 l\r\n"
      L"- Kaltwasser    0.0 l\r\n"
      L"- Warmwasser    0.0 l\r\n"
      L"- Zirkulation    0.9 l\r\n"
      L"\r\n"
      L"Minimale Rohrdimension: DN 20\r\n"
      L"Maximale Rohrdimension: DN 20\r\n"
      L"\r\n"
      L"Versorgungsdruck am Netzanfang: 0.0 hPa\r\n"
      L"\r\n"
      L"Anlagenspitzendurchfluss:\r\n"
      L"\r\n"
      L"Verwendete Widerstandsbeiwerte:\r\n";  // DIN 1988-300; no section, no pipe system
  EXPECT_EQ(Joined(installation.getSummaryLines(0)), CString(expected).ToUtf8());
  EXPECT_FLOAT_EQ(design().circulationLength, 4.25f);
  EXPECT_FLOAT_EQ(design().circulationVolume, 0.0009f);
  BuildInstallationSummary(nullptr);  // nothing
}

// Circulation pipes captured but not sized (no result length or volume): the summary shows their
// drawn length, 2.5 m + 1.75 m (4.3 m shown), and says that the circulation is not sized instead of 0.0 m / 0.0 l.
TEST_F(InstallationSummaryTest, CapturedCirculationNotSized) {
  TwRohr a{CString()}, b{CString()};
  TestNet net;
  a.setFixedLength(2.5);
  b.setFixedLength(1.75);
  auto circulation = Circulation(1, 0, 2, 0.0, 0.0);
  circulation->getZirkTeilstrecken().Add(net.section({&a}));
  circulation->getZirkTeilstrecken().Add(net.section({&b}));
  installation.getZirkAnlagen().Add(circulation.get());
  design().hotLength = 2.0f;
  BuildInstallationSummary(&installation);
  const std::string text = Joined(installation.getSummaryLines(0));
  const auto has = [&text](const wchar_t* part) { return text.find(CString(part).ToUtf8()) != std::string::npos; };
  EXPECT_TRUE(has(L"Gesamtlänge der Rohrleitungen:     6.3 m\r\n")) << text;
  EXPECT_TRUE(has(L"- Zirkulation    4.3 m (erfasst, nicht bemessen)\r\n")) << text;
  EXPECT_TRUE(has(L"- Zirkulation: nicht bemessen\r\n")) << text;
  EXPECT_FALSE(has(L"- Zirkulation    0.0 l")) << text;
}

// The highest component with its height (5.678 m shows 5.68) and the peak flow at the start
// component's section: 0.00042 m³/s = 0.42 l/s.
TEST_F(InstallationSummaryTest, HighestPointAndPeakFlow) {
  TwWassererwaermer start{CString()}, top{CString()};
  start.setName(L"Hausanschluss Nord");
  start.setNumber(4);
  top.setName(L"Zapfstelle OG");
  top.setNumber(12);
  vxNetTeilstrecke section;
  section.getDruckverlust().flow = 0.00042;
  start.setOwner(&section);
  installation.setStartBauteil(&start);
  design().highest = &top;
  design().maxHeight = 5.678f;
  BuildInstallationSummary(&installation);
  const CStringArray& lines = installation.getSummaryLines(0);
  CString text;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) text += lines[i];
  EXPECT_NE(text.Find(L"\r\nMaximale Höhe über Stranganfang:   5.68 m\r\nAn: Zapfstelle OG (Nr.: 12)\r\n"), -1)
      << text.ToUtf8();
  EXPECT_NE(text.Find(L"\r\nAnlagenspitzendurchfluss:\r\nHausanschluss Nord Nr. 4, Q = 0.42 l/s\r\n"), -1)
      << text.ToUtf8();
  installation.setStartBauteil(nullptr);
}

// Stage 2 of the lowered operation in that calculation: the title ends with " Stufe 2", the lines
// come from the stage's record and go to the stage-2 lines; the installation's own lines stay empty
// and its own record takes the stage's values.
TEST_F(InstallationSummaryTest, LoweredOperationStage) {
  TwWassererwaermer heater{CString()};
  TwWassererwaermer::UFCData& ufc = heater.getUFCData();
  ufc.enabled = true;
  ufc.stufe1.on = true;
  ufc.stufe2.on = true;
  ufc.activeStage = 2;
  installation.getBauteile().Add(&heater);
  installation.getCalculationSummary().stageDesign[1].componentCount = 4;
  design().componentCount = 9;
  {
    CCalculationCaseScope lowered(3);
    BuildInstallationSummary(&installation);
  }
  const CStringArray& stage2 = installation.getSummaryLines(2);
  ASSERT_GT(stage2.GetSize(), 7);
  EXPECT_EQ(stage2[0], L"Trinkwasseranlage Nr. 1 Stufe 2\r\n");
  EXPECT_EQ(stage2[7], L"Bauteile:              4\r\n");
  EXPECT_EQ(installation.getSummaryLines(1).GetSize(), 0);
  EXPECT_EQ(installation.getSummaryLines(0).GetSize(), 0);
  EXPECT_EQ(design().componentCount, 4);  // the installation's record took the stage's values
  installation.getBauteile().RemoveAll();
}

// The start in the editor-less host (kind 1): no version notes, so a stored version 15.0 becomes
// 17.0 without a question. Then by network state and answer to "Wurden Bauteile ... entfernt?":
// state 0 captures and calculates; state 3 with No neither captures nor calculates; state 1 with
// No calculates the network it has (sized, materials determined: state 4); a declined capture gate
// is not asked here.
class CalculationStartTest : public FreshRootFixture {
 protected:
  // A calculation start from state 0 (a fresh capture of the house) in a batch run.
  vxNetContainer* captureHouse() {
    settings().networkState = 0;
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    return PrepareCalculationRun() ? GetNetContainer() : nullptr;
  }
  double version() {
    double v = -1.0;
    cad->getDoubleVariable(kTW, L"VERSION_1988", v, 0);
    return v;
  }
};

TEST_F(CalculationStartTest, VersionCaptureAndFirstCalculation) {
  ASSERT_TRUE(cad->storeDoubleVariable(kTW, L"VERSION_1988", 15.0, 0));
  settings().networkState = 0;
  {
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    ASSERT_TRUE(PrepareCalculationRun());
  }
  EXPECT_DOUBLE_EQ(version(), 17.0);
  EXPECT_EQ(settings().networkState, 4);
  vxNetContainer* captured = GetNetContainer();
  ASSERT_NE(captured, nullptr);
  EXPECT_GT(captured->getAnlagen().GetSize(), 0);

  struct Case {
    int state;
    int after;  // 4 when calculated
  };
  for (const Case& c : {Case{3, 3}, Case{1, 4}}) {
    SCOPED_TRACE(c.state);
    settings().networkState = c.state;
    driver.Answer(IDNO, L"Wurden Bauteile im Rodevuze hinzugefügt oder entfernt?");
    EXPECT_TRUE(PrepareCalculationRun());
    EXPECT_EQ(driver.Remaining(), 0u);
    EXPECT_EQ(GetNetContainer(), captured);  // not captured again
    EXPECT_EQ(settings().networkState, c.after);
  }
}

// The material determination of the start: after the first calculation of a fresh capture every
// component of a section with a pipe has that pipe's system and the wait message named the step.
// Called again it runs by the setting and the state: off, or the state at 4, nothing; a calculated
// network (state 3) is raised to 4; a captured one (state 1) keeps its state.
TEST_F(CalculationStartTest, MaterialDeterminationAfterTheFirstCalculation) {
  vxNetContainer* net = captureHouse();
  ASSERT_NE(net, nullptr);
  // Components other than pipes in sections with a pipe of a system: how many of them hold that
  // system, and how many there are.
  const auto handedOn = [net] {
    std::pair<int, int> n{0, 0};
    for (INT_PTR i = 0; i < net->getTeilstrecken().GetSize(); ++i) {
      vxNetTeilstrecke* section = net->getTeilstrecken()[i];
      vxNetBauteil* pipe = section->findBauteilByType(BT_ROHR);
      if (!pipe || !pipe->getRohrSystem()) continue;
      for (INT_PTR k = 0; k < section->getBauteilCount(); ++k) {
        vxNetBauteil* component = section->getBauteilAt(k);
        if (component->isRohr()) continue;
        n.first += component->getRohrSystem() == pipe->getRohrSystem();
        ++n.second;
      }
    }
    return n;
  };
  const std::pair<int, int> first = handedOn();
  EXPECT_GT(first.second, 0);
  EXPECT_EQ(first.first, first.second);
  bool shown = false;
  for (const CString& line : log) shown = shown || line.Find(L"Materialien ermitteln...") >= 0;
  EXPECT_TRUE(shown);

  const auto clearSystems = [net] {
    for (INT_PTR i = 0; i < net->getTeilstrecken().GetSize(); ++i)
      for (INT_PTR k = 0; k < net->getTeilstrecken()[i]->getBauteilCount(); ++k) {
        vxNetBauteil* component = net->getTeilstrecken()[i]->getBauteilAt(k);
        if (!component->isRohr()) component->setRohrSystem(nullptr);
      }
  };
  struct Case {
    int setting, state;
    bool runs;
    int stateAfter;
  };
  for (const Case& c : {Case{0, 3, false, 3}, Case{1, 4, false, 4}, Case{1, 3, true, 4}, Case{1, 1, true, 1}}) {
    SCOPED_TRACE(testing::Message() << c.setting << " " << c.state);
    clearSystems();
    settings().alwaysDetermineMaterial = c.setting;
    settings().networkState = c.state;
    DetermineMaterials();
    EXPECT_EQ(handedOn().first, c.runs ? first.second : 0);
    EXPECT_EQ(settings().networkState, c.stateAfter);
  }
}

// The captured house: its pipes are of two tables of the shipped standard systems, the copper
// "Cu-Rohr" (zeta reference "RefZeta_Metall") and, first met later, the multilayer "MV-Rohr
// PE-RT/Al/PE-RT" ("RefZeta_Kunststoff"); neither names an equivalent-length table (their "Rohr"
// rows have no third column). With the manufacturer's values off, the DIN 1988-300 and SVGW W3
// summaries end with those two source lines; under DIN 1988-3 the list is left out.
TEST_F(CalculationStartTest, SummaryListsTheZetaSourcesOfThePipeSystems) {
  vxNetContainer* net = captureHouse();
  ASSERT_NE(net, nullptr);
  ASSERT_GT(net->getAnlagen().GetSize(), 0);
  vxNetAnlage* house = net->getAnlagen()[0];
  settings().manufacturerZeta = 0;

  CStringArray names, sources;
  CollectZetaQuellen(house, names, sources);
  ASSERT_EQ(names.GetSize(), 2);
  ASSERT_EQ(sources.GetSize(), 2);
  EXPECT_EQ(names[0], L"Cu-Rohr");
  EXPECT_EQ(sources[0], L"Widerstandsbeiwerte: Metall-Rohrsysteme (CU, Rg, Fe)");
  EXPECT_EQ(names[1], L"MV-Rohr PE-RT/Al/PE-RT");
  EXPECT_EQ(sources[1], L"Widerstandsbeiwerte: Kunststoff-Rohrsysteme (PE-X, Verbund)");
  CollectZetaQuellen(nullptr, names, sources);  // the whole network: the same tables once each
  EXPECT_EQ(names.GetSize(), 2);
  CollectLaengenQuellen(house, names, sources);
  ASSERT_EQ(sources.GetSize(), 2);
  EXPECT_EQ(sources[0], L"Längenäquivalente aus Tabelle: ");
  EXPECT_EQ(sources[1], L"Längenäquivalente aus Tabelle: ");

  const wchar_t* ending =
      L"\r\n\r\nVerwendete Widerstandsbeiwerte:\r\n"
      L"Cu-Rohr; Widerstandsbeiwerte: Metall-Rohrsysteme (CU, Rg, Fe)\r\n"
      L"MV-Rohr PE-RT/Al/PE-RT; Widerstandsbeiwerte: Kunststoff-Rohrsysteme (PE-X, Verbund)\r\n";
  for (int standard : {kStdDin1988_300, kStdSvgwW3}) {
    settings().calculationStandard = standard;
    BuildInstallationSummary(house);
    const std::string text = Joined(house->getSummaryLines(-1));
    const std::string expected = CString(ending).ToUtf8();
    ASSERT_GE(text.size(), expected.size());
    EXPECT_EQ(text.substr(text.size() - expected.size()), expected) << standard;
  }
  settings().calculationStandard = kStdDin1988_3;
  BuildInstallationSummary(house);
  EXPECT_EQ(Joined(house->getSummaryLines(-1)).find("Verwendete Widerstandsbeiwerte"), std::string::npos);
}
