// Installations: lookups, the fitting choice, the dimension check with its
// report texts (beside the pool's), the tapping-point summary and the
// display name kept at the start component.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "PotableHostFixture.h"
#include "netframework/model/AnlagenHelpers.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

std::vector<CString> g_asked;

// A component whose dimension assignment answers a given code and that notes
// when it is asked for its fitting.
class ProbeBauteil : public TwBauteilFrame {
 public:
  explicit ProbeBauteil(const CString& id, int16_t dimensionResult = 0)
      : TwBauteilFrame(id, BT_ABSPERRVENTIL), m_result(dimensionResult) {}
  int16_t assignDimension() override {
    ++assigned;
    return m_result;
  }
  void selectArmatur() override { g_asked.push_back(m_id); }
  int assigned = 0;

 private:
  int16_t m_result;
};

// The module's current container for one test: its report list is the one
// the model reports to.
struct ContainerScope {
  vxNetContainer* container = RenewNetContainer();
  ~ContainerScope() { DeleteNetContainer(); }
};

const vxReportUtilReport* ReportFor(const vxReportUtil& reports, const vxNetBauteil* component) {
  for (INT_PTR i = 0; i < reports.GetSize(); ++i)
    if (reports[i]->component == component) return reports[i];
  return nullptr;
}

// The report's text up to its location line, with plain line feeds (a host
// other than the drawing-database one gets CR LF).
std::wstring TextBefore(const vxReportUtilReport& report, const wchar_t* expected) {
  CString text = report.text;
  text.Replace(L"\r\n", L"\n");
  return text.Left(CString(expected).GetLength()).GetString();
}

}  // namespace

TEST(AnlageTest, EveryComponentChoosesItsFittingTheLastToo) {
  for (int count : {1, 3}) {
    std::vector<std::unique_ptr<ProbeBauteil>> owned;
    vxNetAnlage installation;
    for (int i = 0; i < count; ++i) {
      owned.push_back(std::make_unique<ProbeBauteil>(CString(L"A") + CString(std::to_wstring(i).c_str())));
      installation.getBauteile().Add(owned.back().get());
    }
    g_asked.clear();
    installation.selectArmaturen();
    ASSERT_EQ(g_asked.size(), static_cast<size_t>(count)) << count;
    for (int i = 0; i < count; ++i) EXPECT_EQ(g_asked[static_cast<size_t>(i)], owned[count - 1 - i]->getId());
  }
}

// Components first, then controllers; a miss leaves the last one looked at.
TEST(AnlageTest, LookupsGoThroughComponentsThenControllers) {
  ProbeBauteil a(L"A1"), b(L"B2"), controller(L"C9");
  a.setNumber(1);
  b.setNumber(2);
  controller.setNumber(9);
  vxNetAnlage installation;
  installation.getBauteile().Add(&a);
  installation.getBauteile().Add(&b);
  installation.getRegler().Add(&controller);
  struct Case {
    int32_t number;
    const wchar_t* id;
    bool found;
    const vxNetBauteil* out;
  };
  const Case cases[] = {{2, L"B2", true, &b}, {9, L"C9", true, &controller}, {5, L"X5", false, &controller}};
  for (const Case& c : cases) {
    vxNetBauteil* out = nullptr;
    EXPECT_EQ(installation.findBauteil(c.number, out), c.found) << c.number;
    EXPECT_EQ(out, c.out) << c.number;
    out = nullptr;
    EXPECT_EQ(installation.findBauteilById(c.id, out), c.found) << c.number;
    EXPECT_EQ(out, c.out) << c.number;
  }
  EXPECT_EQ(installation.findBauteilByType(BT_ABSPERRVENTIL), &a);
  EXPECT_EQ(installation.findBauteilByType(BT_PUMPE), nullptr);
  CStringArray ids;
  installation.collectElementIds(ids);
  ASSERT_EQ(ids.GetSize(), 3);
  EXPECT_EQ(ids[0], L"B2");
  EXPECT_EQ(ids[1], L"A1");
  EXPECT_EQ(ids[2], L"C9");

  // A report that names only the installation points at the same elements.
  vxReportUtil reports;
  installation.setNumber(4);
  reports.addReport(0, 1, L"Titel", L"Text", &installation, nullptr, nullptr, nullptr, kUnsetReportPoint, false);
  ASSERT_EQ(reports.GetSize(), 1);
  ASSERT_EQ(reports[0]->elementIds.GetSize(), 3);
  for (INT_PTR i = 0; i < 3; ++i) EXPECT_EQ(reports[0]->elementIds[i], ids[i]);
  ASSERT_EQ(reports[0]->installationTexts.GetSize(), 2);
  EXPECT_EQ(reports[0]->installationTexts[0], L"Trinkwasseranlage Nr. 4");
}

// The identifiers kept for the installation's reports: the same run while
// nothing changed, collected anew after every change of components or
// identifiers.
TEST(AnlageTest, KeptElementIdsFollowEveryChange) {
  ProbeBauteil a(L"A1"), b(L"B2"), controller(L"C9"), twin(L"A1");
  vxNetAnlage installation;
  installation.getBauteile().Add(&a);
  installation.getBauteile().Add(&b);
  installation.getRegler().Add(&controller);
  struct Case {
    const char* what;
    std::function<void()> change;
    bool same;  // the run kept before serves
  };
  const Case cases[] = {
      {"nothing", [] {}, true},
      {"an identifier", [&] { b.setId(L"B3"); }, false},
      {"asked again", [] {}, true},
      {"a component more", [&] { installation.getBauteile().Add(&controller); }, false},
      {"a component less", [&] { installation.getBauteile().RemoveAt(2); }, false},
      {"a controller less", [&] { installation.getRegler().RemoveAll(); }, false},
      {"an empty slot", [&] { installation.getRegler().Add(nullptr); }, true},
      {"the order", [&] { installation.getBauteile().SetAt(0, &b), installation.getBauteile().SetAt(1, &a); }, false},
      {"another component of the same identifier", [&] { installation.getBauteile().SetAt(1, &twin); }, true},
  };
  std::shared_ptr<const CStringArray> kept = installation.getElementIds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    const std::shared_ptr<const CStringArray> ids = installation.getElementIds();
    CStringArray expected;
    installation.collectElementIds(expected);
    ASSERT_EQ(expected.GetSize(), ids->GetSize());
    for (INT_PTR i = 0; i < expected.GetSize(); ++i) EXPECT_EQ(expected[i], (*ids)[i]);
    EXPECT_EQ(c.same, ids == kept);
    kept = ids;
  }
}

// One table for the installation's check and the pool's: the codes that
// pass, and the texts of those that fail, which differ between the two.
TEST(AnlageTest, DimensionCheckReportsEveryFailingComponent) {
  const CString crossConnection =
      L"Netzberechnung nicht möglich wegen fehlerhafter Querverbindung(en)!\nPrüfen Sie Ihre Zeichnung (kürzeste "
      L"Leitungen kleiner als Suchradius ?),\nreduzieren Sie ggf. den Suchradius und erfassen dann das Netz neu.";
  struct Case {
    int16_t code;
    const wchar_t* installationText;  // null: passes
    const wchar_t* poolText;
  };
  const Case cases[] = {
      {0, nullptr, nullptr},
      {4, nullptr, nullptr},
      {-1, nullptr, nullptr},
      {-5, nullptr, nullptr},
      {-2, L"Ungültige Dimensionstabelle", L"Ungültige Dimensionstabelle"},
      {-3, L"Dimension zu groß", L"Angeforderte Dimension zu groß"},
      {-4, L"Unerwarteter Fehler", L"Kein Rohrmaterial bzw. kein Rohr in Teilstrecke"},
      {-6, crossConnection, crossConnection},
      {-7, L"Unerwarteter Fehler", L"Unerwarteter Fehler"},
  };
  ContainerScope scope;
  vxNetBauteilPool pool;
  vxNetAnlage installation;
  installation.setNumber(3);
  scope.container->setCurrentAnlage(&installation);
  std::vector<ProbeBauteil*> components;
  for (const Case& c : cases) {
    auto* component = new ProbeBauteil(CString(std::to_wstring(100 - c.code).c_str()), c.code);
    pool.addBauteil(component);
    installation.getBauteile().Add(component);
    components.push_back(component);
  }

  vxReportUtil& reports = scope.container->getReports();
  EXPECT_FALSE(installation.checkDimensions());
  for (size_t i = 0; i < components.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(components[i]->assigned, 1) << c.code;
    const vxReportUtilReport* r = ReportFor(reports, components[i]);
    if (!c.installationText) {
      EXPECT_EQ(r, nullptr) << c.code;
      continue;
    }
    ASSERT_NE(r, nullptr) << c.code;
    EXPECT_EQ(r->title, L"Fehlerhafte Dimensionsanpassung");
    EXPECT_EQ(TextBefore(*r, c.installationText), c.installationText) << c.code;
    EXPECT_EQ(r->kind, 0);
    EXPECT_EQ(r->level, 1);
    EXPECT_EQ(r->installation, &installation);
  }

  reports.removeReports(nullptr);
  ASSERT_EQ(reports.GetSize(), 0);
  EXPECT_FALSE(pool.assignDimensions());
  for (size_t i = 0; i < components.size(); ++i) {
    const Case& c = cases[i];
    const vxReportUtilReport* r = ReportFor(reports, components[i]);
    if (!c.poolText) {
      EXPECT_EQ(r, nullptr) << c.code;
      continue;
    }
    ASSERT_NE(r, nullptr) << c.code;
    EXPECT_EQ(r->title, L"Nennweite konnte nicht gesetzt werden");
    EXPECT_EQ(TextBefore(*r, c.poolText), c.poolText) << c.code;
    EXPECT_EQ(r->installation, &installation);  // the container's current one
  }
}

TEST(AnlageTest, DimensionCheckOfPassingComponentsIsTrue) {
  ContainerScope scope;
  ProbeBauteil a(L"A", 0), b(L"B", -1), c(L"C", -5);
  vxNetAnlage installation;
  for (ProbeBauteil* p : {&a, &b, &c}) installation.getBauteile().Add(p);
  EXPECT_TRUE(installation.checkDimensions());
  EXPECT_EQ(scope.container->getReports().GetSize(), 0);
}

namespace {

// Entered flows: design and continuous, cold and hot (-1 not given).
struct Consumer {
  int32_t subtype;
  float kalt, warm, dauerKalt, dauerWarm;
};

struct SummaryLine {
  const wchar_t* kind;
  int32_t code;
  int count;
  double kalt, warm, sum;
};

void ExpectSummary(vxNetAnlage& installation, const std::vector<SummaryLine>& expected) {
  const auto& lines = installation.getEntnahmestellen();
  ASSERT_EQ(lines.GetSize(), static_cast<INT_PTR>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& line = *lines[static_cast<INT_PTR>(i)];
    const SummaryLine& e = expected[i];
    EXPECT_EQ(line.kindText, e.kind) << i;
    EXPECT_EQ(line.fixtureKind, e.code) << i;
    EXPECT_EQ(line.count, e.count) << i;
    EXPECT_NEAR(line.kalt, e.kalt, 1e-7) << i;
    EXPECT_NEAR(line.warm, e.warm, 1e-7) << i;
    EXPECT_NEAR(line.sum, e.sum, 1e-6) << i;
  }
}

}  // namespace

// Consumers of one kind with equal flows make one line; the lines sorted by
// kind and flows. Flows in l/s, sums worked by hand.
TEST(AnlageTest, TappingPointSummaryGroupsAndSorts) {
  const Consumer consumers[] = {
      {50800, 0.07f, 0.10f, 0.07f, 0.07f},  // wash basin with a larger hot-water flow
      {50807, 0.13f, -1.0f, 0.13f, -1.0f},  // WC without hot water
      {50800, 0.07f, 0.07f, 0.07f, 0.07f},  // two equal wash basins
      {50801, 0.15f, 0.15f, 0.15f, 0.15f},  // shower
      {50800, 0.07f, 0.07f, 0.07f, 0.07f},  //
      {50807, 0.13f, 0.00f, 0.13f, 0.00f},  // equal to the first WC: hot flows of 0
      {12345, -1.0f, 0.05f, 0.10f, -1.0f},  // unknown kind; flows not given count 0
  };
  std::vector<std::unique_ptr<vxNetBauteil>> owned;
  vxNetAnlage installation;
  for (const Consumer& c : consumers) {
    auto consumer = std::make_unique<TwVerbraucher>(L"");
    consumer->setSubType(c.subtype);
    consumer->durchflussKalt = c.kalt;
    consumer->durchflussWarm = c.warm;
    consumer->dauerdurchflussKalt = c.dauerKalt;
    consumer->dauerdurchflussWarm = c.dauerWarm;
    installation.getBauteile().Add(consumer.get());
    owned.push_back(std::move(consumer));
  }
  owned.push_back(std::make_unique<ProbeBauteil>(L"valve"));  // no consumer: not counted
  installation.getBauteile().Add(owned.back().get());

  ASSERT_TRUE(installation.collectEntnahmestellen());
  // Grouped, in the order first met.
  ExpectSummary(installation, {{L"Waschtisch", 50800, 1, 0.07, 0.10, 0.31},
                               {L"WC", 50807, 2, 0.13, 0.0, 0.52},
                               {L"Waschtisch", 50800, 2, 0.07, 0.07, 0.56},
                               {L"Dusche", 50801, 1, 0.15, 0.15, 0.60},
                               {L"Verbraucher", 12345, 1, 0.0, 0.05, 0.15}});
  installation.sortEntnahmestellen();
  ExpectSummary(installation, {{L"Verbraucher", 12345, 1, 0.0, 0.05, 0.15},
                               {L"Waschtisch", 50800, 2, 0.07, 0.07, 0.56},
                               {L"Waschtisch", 50800, 1, 0.07, 0.10, 0.31},
                               {L"Dusche", 50801, 1, 0.15, 0.15, 0.60},
                               {L"WC", 50807, 2, 0.13, 0.0, 0.52}});
  // Collected again: made anew, not added to.
  ASSERT_TRUE(installation.collectEntnahmestellen());
  EXPECT_EQ(installation.getEntnahmestellen().GetSize(), 5);
}

// The water heater's lowered-operation data choose the summary lines and
// the stage settings.
TEST(AnlageTest, LoweredOperationOfTheWaterHeater) {
  struct Case {
    bool withHeater, enabled, stage1, stage2, flag;
    int32_t activeStage;
    bool hasData, flagSet;
    int mode, stage;
    double temperature, spread;
  };
  const Case cases[] = {
      {false, true, true, true, true, 1, false, false, 0, 0, 0.0, 0.0},
      {true, false, true, true, true, 1, false, false, 0, 1, 50.0, 5.0},
      {true, true, false, false, true, 2, false, false, 0, 2, 45.0, 3.0},
      // The heater's enabled data with a stage on are its lowered operation without the flag.
      {true, true, true, false, false, 1, true, true, 1, 1, 50.0, 5.0},
      {true, true, true, true, true, 2, true, true, 2, 2, 45.0, 3.0},
      {true, true, false, true, true, -1, true, true, 1, -1, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    TwWassererwaermer heater(L"");
    heater.setAbsenkbetrieb(c.flag);
    TwWassererwaermer::UFCData& data = heater.getUFCData();
    data.enabled = c.enabled;
    data.activeStage = c.activeStage;
    data.stufe1.on = c.stage1;
    data.stufe2.on = c.stage2;
    ProbeBauteil other(L"");
    vxNetAnlage installation;
    installation.getBauteile().Add(&other);
    if (c.withHeater) installation.getBauteile().Add(&heater);
    const int index = static_cast<int>(&c - cases);
    EXPECT_EQ(installation.hasUfcData(), c.hasData) << index;
    EXPECT_EQ(installation.isUfcFlagSet(), c.flagSet) << index;
    EXPECT_EQ(installation.getUfcMode(), c.mode) << index;
    int stage = 9;
    double temperature = 9, spread = 9;
    installation.getUfcSettings(stage, temperature, spread);
    EXPECT_EQ(stage, c.stage) << index;
    EXPECT_EQ(temperature, c.temperature) << index;
    EXPECT_EQ(spread, c.spread) << index;

    // Stage 2 asked: its own lines when the heater has lowered operation.
    CStringArray& own = installation.getSummaryLines(0);
    CStringArray& second = installation.getSummaryLines(2);
    EXPECT_EQ(&second == &own, !c.hasData) << index;
    EXPECT_EQ(&installation.getSummaryLines(2), &second) << index;
  }
}

class AnlageHostTest : public EmptyDrawingFixture {};

// The name lives at the start component: without one the installation is
// named by its number and cannot be renamed.
TEST_F(AnlageHostTest, DisplayNameKeptAtTheStartComponent) {
  initialise();
  vxNetAnlage installation;
  installation.setNumber(7);
  EXPECT_EQ(installation.getDisplayName(), L"Trinkwasseranlage Nr. 7");
  installation.setDisplayName(L"Haus A");
  EXPECT_EQ(installation.getDisplayName(), L"Trinkwasseranlage Nr. 7");

  TwHausanschluss house(L"");
  TwStrangeingang inlet(L"");
  ProbeBauteil valve(L"");
  struct Case {
    vxNetBauteil* start;
    const wchar_t* expected;
  };
  for (const Case& c : {Case{&house, L"Haus A"}, Case{&inlet, L"Haus A"}, Case{&valve, L"Trinkwasseranlage Nr. 7"}}) {
    installation.setStartBauteil(c.start);
    EXPECT_EQ(installation.getDisplayName(), L"Trinkwasseranlage Nr. 7");
    installation.setDisplayName(L"Haus A");
    EXPECT_EQ(installation.getDisplayName(), c.expected);
  }
  EXPECT_EQ(house.getAnlagenName(), L"Haus A");
  house.setAnlagenName(L"");
  installation.setStartBauteil(&house);
  EXPECT_EQ(installation.getDisplayName(), L"Trinkwasseranlage Nr. 7");
}

namespace {

// A pipe along given points.
class DrawnPipe : public TwRohr {
 public:
  DrawnPipe(const CString& id, std::initializer_list<vxBasePoint3d> points) : TwRohr(id) {
    for (const vxBasePoint3d& p : points) m_points.Add(p);
  }
  int getPolylinePoints(vxBasePoint3dArray& points) const override {
    points.Copy(m_points);
    return static_cast<int>(points.GetSize());
  }

 private:
  vxBasePoint3dArray m_points;
};

}  // namespace

// The pipes of the installation's flow paths drawn in their own colours; the
// flow paths of the calculation summary marked in green and red once the
// drawing asks for it.
TEST_F(AnlageHostTest, PipesOfFlowPathsDrawnAsLines) {
  initialise();
  const auto element = [](int color) {
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    line->setColorIndex(static_cast<std::uint16_t>(color));
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
    ms->close();
    return CString(id.handle().ascii().c_str());
  };
  DrawnPipe bent(element(5), {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}});
  DrawnPipe straight(element(2), {{100, 50, 0}, {100, 80, 0}});
  TwAbsperrventil valve(L"");
  auto* first = new vxNetTeilstrecke;
  first->addBauteil(&bent);
  first->addBauteil(&valve);
  auto* second = new vxNetTeilstrecke;
  second->addBauteil(&straight);
  auto* pathA = new vxNetFliessweg;
  pathA->appendTeilstrecke(first);
  auto* pathB = new vxNetFliessweg;
  pathB->appendTeilstrecke(second);
  // The container owns sections and flow paths.
  vxNetContainer container;
  container.getTeilstrecken().Add(first);
  container.getTeilstrecken().Add(second);
  container.addFliessweg(pathA);
  container.addFliessweg(pathB);
  vxNetAnlage installation;
  installation.getFliesswege().Add(pathA);
  installation.getFliesswege().Add(pathB);

  // Colour index of every line on the layer, in drawing order.
  const auto linesOn = [this](const wchar_t* layer) {
    CStringList layers, types;
    layers.AddTail(layer);
    types.AddTail(L"LINE");
    CStringArray handles;
    cad->selectObjects(L"_X", handles, layers, types, L"");
    std::vector<int> colors;
    for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
      int color = -1;
      cad->getColorIndex(handles[i], color);
      colors.push_back(color);
    }
    return colors;
  };

  EXPECT_FALSE(DrawInstallationPipes(nullptr, L"ANLAGE", 0.7));
  EXPECT_FALSE(DrawInstallationPipes(&installation, L"", 0.7));
  EXPECT_TRUE(DrawInstallationPipes(&installation, L"ANLAGE", 0.7));
  EXPECT_EQ(linesOn(L"ANLAGE"), (std::vector<int>{5, 5, 2}));

  const auto mark = [this] {
    int value = -999;
    return cad->getIntVariable(kTW, L"MARKIEREN_1988", value, 1) ? value : -999;
  };
  EXPECT_EQ(mark(), -999);
  installation.getCalculationSummary().firstGroup.Add(pathA);
  installation.getCalculationSummary().secondGroup.Add(pathB);
  installation.markFlowPaths();
  EXPECT_EQ(mark(), 0);
  EXPECT_TRUE(linesOn(L"REPORT_TW").empty());
  ASSERT_TRUE(cad->setIntVariable(kTW, L"MARKIEREN_1988", 1, 1));
  installation.markFlowPaths();
  EXPECT_EQ(linesOn(L"REPORT_TW"), (std::vector<int>{3, 3, 1}));
}
