// The gas network's structure as the capture builds it, on networks made in the test: the class
// registry and the plausibility check, the capture's refusal without layers, the sub-network link
// (pressure and height across it, ambiguous links and their lines), and the network checks before
// a calculation. The captures of whole drawings are tested through `vxbatch gas`.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>
#include <vector>

#include <corebase/vxAttribute.h>
#include <netframework/vxReportUtil.h>

#include "ForwardingCadWrapper.h"
#include "GasHostFixture.h"
#include "netframework/NetModule.h"
#include "gaspipe/GasCapture.h"
#include "netmodel/vxGasAnlage.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasFliessweg.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilnetz.h"
#include "netmodel/vxNetClassRegistry.h"

namespace {

// A pressure regulator as the checks know it (by its class name), with its type code.
class TestRegulator : public vxNetBauteil {
 public:
  explicit TestRegulator(int typeCode = 70100) : m_typeCode(typeCode) {}
  CRuntimeClass* GetRuntimeClass() const override { return &classTestRegulator; }
  vxBauteilTypeKey getTypeKey() const override { return {m_typeCode, -1, 0}; }
  static CRuntimeClass classTestRegulator;

 private:
  int m_typeCode;
};
CRuntimeClass TestRegulator::classTestRegulator = {
    "vxGasDruckregler", int(sizeof(TestRegulator)), 0xFFFF, nullptr, RUNTIME_CLASS(vxNetBauteil), nullptr};

std::vector<std::string> Titles(vxNetContainer* container) {
  std::vector<std::string> titles;
  for (const vxReportUtil::report* r : *container->getReports())
    titles.push_back(std::string(CStringA(r->title).GetString()));
  return titles;
}

// The reports whose title ends with the text (a report names its element before the title).
int Count(const std::vector<std::string>& titles, const std::string& title) {
  return static_cast<int>(std::count_if(titles.begin(), titles.end(), [&](const std::string& t) {
    return t.size() >= title.size() && t.compare(t.size() - title.size(), title.size(), title) == 0;
  }));
}

}  // namespace

class GasTopology : public GasHostFixture {
 protected:
  vxGasNetContainer& gas() { return *dynamic_cast<vxGasNetContainer*>(container()); }

  // A component of the container with one connection at each point given (drawing units).
  template <class T>
  T* part(std::initializer_list<vxBasePoint3d> points, T* made = new T) {
    for (const vxBasePoint3d& p : points) {
      auto* c = new vxNetAnschluss;
      c->position = p;
      made->addAnschluss(c);
    }
    gas().addBauteil(made);
    return made;
  }
  static void join(vxNetBauteil* a, int ia, vxNetBauteil* b, int ib) {
    a->setConnectedBauteil(ia, b);
    b->setConnectedBauteil(ib, a);
  }

  // One flow path of one section holding the components, in a new installation of the container.
  vxGasFliessweg* path(vxGasAnlage* installation, std::initializer_list<vxNetBauteil*> components) {
    auto* section = new vxGasTeilstrecke;
    for (vxNetBauteil* b : components) section->addBauteil(b, true);
    gas().addTeilstrecke(section);
    auto* p = new vxGasFliessweg;
    p->addTeilstrecke(section, true);
    gas().addFliessweg(p);
    installation->addFliessweg(p);
    installation->collectTeilstrecken();
    installation->collectBauteile();
    return p;
  }
  vxGasAnlage* installation() {
    auto* a = new vxGasAnlage;
    gas().addAnlage(a);
    gas().setCurrentAnlage(a);
    return a;
  }
};

// The registry holds the module's gas classes by name with the capture's class names; a second
// registration changes nothing. A tee block with two connection points fails the plausibility
// check, which names the tee's three connections.
TEST_F(GasTopology, RegistryAndPlausibilityCheck) {
  vxNetClassRegistry& registry = GetNetClassRegistry();
  ASSERT_TRUE(RegisterGasClasses());
  for (const char* name : {"vxGasVerbraucher", "vxGasZaehler", "vxGasAbzweig", "vxGasDoppelabzweig", "vxGasRohr",
                           "vxGasEingang", "vxGasAusgang", "vxGasGS", "vxGasHAE", "vxGasTeilstrecke", "vxGasFliessweg",
                           "vxGasAnlage", "vxGasNetContainer"}) {
    std::unique_ptr<CObject> made(registry.createObject(CString(name)));
    ASSERT_NE(made, nullptr) << name;
    EXPECT_STREQ(made->GetRuntimeClass()->m_lpszClassName, name);
  }
  EXPECT_EQ(registry.blockPattern, CString(L"P[1-9]*,G*"));
  EXPECT_EQ(registry.fliesswegClass, CString(L"vxGasFliessweg"));
  EXPECT_EQ(registry.anlageClass, CString(L"vxGasAnlage"));
  const CString pattern = registry.blockPattern;
  registry.blockPattern = L"ANDERS";
  ASSERT_TRUE(RegisterGasClasses());
  EXPECT_EQ(registry.blockPattern, CString(L"ANDERS"));  // filled: nothing done
  registry.blockPattern = pattern;

  const CString line = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
  struct Case {
    const wchar_t* cls;
    int answer, expected;
  } cases[] = {{L"vxGasAbzweig", 0, 3},
               {L"vxGasDoppelabzweig", 0, 4},
               {L"vxGasRohr", 1, -1},
               {L"vxGasHAE", 1, -1},
               {L"vxGasKeineKlasse", 0, -1}};
  for (const Case& c : cases) {
    plausibilityFuncParams in{c.cls, CString(), line};
    plausibilityFuncParamsOut out;
    EXPECT_EQ(GasPlausibilityCheck(in, out), c.answer) << CStringA(c.cls).GetString();
    EXPECT_EQ(out.expectedConnections, c.expected) << CStringA(c.cls).GetString();
  }
}

// Without any layer in the three groups the capture stops with one report; in a Revit host it
// speaks of systems and gives the second remedy.
TEST_F(GasTopology, CaptureWithoutLayersIsRefusedWithOneReport) {
  struct Case {
    int host;
    const wchar_t* word;
    bool second;
  } cases[] = {{1, L"Layer", false}, {2, L"Systeme", true}};
  CADWrapper* real = CadInterface::Get();
  for (const Case& c : cases) {
    // Layer sets that give nothing: the defaults come from the bridge, the variables are empty.
    struct NoLayers : HostKindWrapper {
      using HostKindWrapper::HostKindWrapper;
      bool getNetworkLayerNames(int, CStringList& names, bool clear) override {
        if (clear) names.RemoveAll();
        return false;
      }
      bool getTextLayerNames(int, CStringList& names, bool clear) override {
        if (clear) names.RemoveAll();
        return false;
      }
    } host(real, c.host);
    CadInterface::Set(&host);
    const int cache = std::exchange(GetNetModuleState().revitCache, -1);  // the host kind asked afresh
    for (const wchar_t* key : {L"GAS_LAYER_G", L"GAS_LAYER_SYM", L"GAS_LAYER_TEXT"})
      cad->storeStringVariable(CADWrapper::MODULE_GAS, key, L"", 0);
    gas().createLayerGroups();
    gas().refreshLayerGruppen();
    EXPECT_FALSE(CaptureGasNetwork());
    CadInterface::Set(real);
    GetNetModuleState().revitCache = cache;
    ASSERT_EQ(Titles(container()), std::vector<std::string>{"Erfassung wurde abgebrochen."});
    const CString text = container()->getReports()->GetAt(0)->text;
    EXPECT_NE(text.Find(CString(L"Ermittlung der ") + c.word + L" ist fehlgeschlagen"), -1)
        << CStringA(text).GetString();
    EXPECT_EQ(text.Find(L"Abhilfe 2:") >= 0, c.second);
    EXPECT_EQ(container()->getReports()->GetAt(0)->kind, 0);
    EXPECT_TRUE(container()->getBauteile().IsEmpty());
  }
}

// An inlet linked to an outlet takes the outlet section's residual pressure whatever it stores; the
// height correction of a link to an inlet 3 m higher in a 3D drawing in millimetres is -3 m, 0 and
// -2 m (given height 1 m) in the three modes; a link to an element the drawing no longer holds is
// no link.
TEST_F(GasTopology, SubNetworkPressureAndHeightAcrossTheLink) {
  gas().setDrawingType(2);
  gas().setNetState(6);
  auto* outlet = part<vxGasAusgang>({{0, 0, 0}});
  auto* inlet = part<vxGasEingang>({{500, 0, 3000}, {600, 0, 3000}});
  outlet->setId(addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  inlet->setId(addLine(AcGePoint3d(500, 0, 3000), AcGePoint3d(600, 0, 3000)));
  auto* section = new vxGasTeilstrecke;
  section->addBauteil(outlet, true);
  gas().addTeilstrecke(section);
  section->setStartPressure(1800.0);

  ASSERT_EQ(inlet->setPressure(23.0, 1), 0);
  EXPECT_DOUBLE_EQ(inlet->getInletPressure(), 2300.0);  // not linked: its own
  EXPECT_NE(inlet->setPressure(1.0, 4), 0);             // another selector stores nothing
  inlet->setSource(outlet);
  EXPECT_DOUBLE_EQ(inlet->getInletPressure(), 1800.0);
  EXPECT_DOUBLE_EQ(inlet->getPressure(1), 18.0);

  outlet->setLink(inlet->getId());
  ASSERT_EQ(outlet->getLinkedId(), inlet->getId());
  EXPECT_EQ(outlet->getLinkedEingang(), inlet);
  const double unit = cad->getDrawingUnit(false);
  ASSERT_GT(unit, 0.0);
  struct Case {
    int mode;
    double given, correction;
  } cases[] = {{0, 0.0, -3.0}, {1, 0.0, 0.0}, {2, 1.0, -2.0}};
  for (const Case& c : cases) {
    outlet->setHeightMode(c.mode);
    outlet->setGivenHeight(c.given);
    EXPECT_NEAR(outlet->getLinkHeightCorrection() * unit, c.correction, 1e-9) << "mode " << c.mode;
  }
  vxAttribute label;
  label.key = L"VX_GS_LINKAGE_NAME";
  ASSERT_TRUE(outlet->fillLabelAttribute(label));
  EXPECT_NE(label.getText(false).Find(L"Verknüpft mit"), -1);
  ASSERT_TRUE(erase(inlet->getId()));
  EXPECT_TRUE(outlet->getLinkedId().IsEmpty());
  EXPECT_EQ(outlet->getLinkedEingang(), nullptr);
  EXPECT_DOUBLE_EQ(outlet->getLinkHeightCorrection(), 0.0);
  ASSERT_TRUE(outlet->fillLabelAttribute(label));
  EXPECT_EQ(label.getText(false), CString(L"Nicht verknüpft"));
}

// Two outlets linked to one inlet give one warning and both are marked; "MARKIERUNG" is defined
// with 0 when missing and then no line is drawn; with 1 each linked pair gets its line on "REPORT".
TEST_F(GasTopology, AmbiguousLinksAndTheirLines) {
  auto* inlet = part<vxGasEingang>({{5000, 0, 0}});
  inlet->setId(addLine(AcGePoint3d(5000, 0, 0), AcGePoint3d(5001, 0, 0)));
  gas().setNetState(6);
  std::vector<vxGasAusgang*> outlets;
  for (double x : {0.0, 1000.0, 2000.0}) {
    outlets.push_back(part<vxGasAusgang>({{x, 0, 0}}));
    outlets.back()->setId(addLine(AcGePoint3d(x, 0, 0), AcGePoint3d(x + 1, 0, 0)));
  }
  outlets[0]->setLink(inlet->getId());
  outlets[1]->setLink(inlet->getId());
  const auto reportLines = [&] {
    CStringList layers;
    layers.AddTail(L"REPORT");
    CStringArray handles;
    cad->getModelSpaceObjectsOnLayers(layers, handles);
    return handles.GetSize();
  };
  int mark = -1;
  ASSERT_FALSE(cad->getIntVariable(CADWrapper::MODULE_GAS, L"MARKIERUNG", mark, 0));
  gas().checkStrandLinks();
  EXPECT_NE(cad->getIntVariable(CADWrapper::MODULE_GAS, L"MARKIERUNG", mark, 0), 0);
  EXPECT_EQ(mark, 0);
  EXPECT_EQ(reportLines(), 0);
  EXPECT_EQ(Titles(container()), std::vector<std::string>{"Mehrdeutige Strangverknüpfungen gefunden"});
  EXPECT_EQ(container()->getReports()->GetAt(0)->kind, 1);
  EXPECT_TRUE(outlets[0]->isAmbiguous());
  EXPECT_TRUE(outlets[1]->isAmbiguous());
  EXPECT_FALSE(outlets[2]->isAmbiguous());

  container()->clearReports();
  ASSERT_NE(cad->setIntVariable(CADWrapper::MODULE_GAS, L"MARKIERUNG", 1, 0), 0);
  outlets[1]->clearLinks();
  gas().checkStrandLinks();
  EXPECT_TRUE(Titles(container()).empty());
  EXPECT_EQ(reportLines(), 1);
}

// The network checks before a calculation, as a table: the vertical extent of a scheme, a pipe as
// long as the search radius, regulators in series under the procedures, a consumer before the
// regulator.
TEST_F(GasTopology, NetworkChecksBeforeTheCalculation) {
  const double unit = cad->getDrawingUnit(false);
  ASSERT_GT(unit, 0.0);
  struct Extent {
    int drawingType;
    double height;  // mm
    bool warned;
  } extents[] = {{1, 2000.0, false}, {1, 2010.0, true}, {2, 2010.0, false}};
  for (const Extent& e : extents) {
    container()->clear();
    gas().setDrawingType(e.drawingType);
    vxGasAnlage* a = installation();
    auto* pipe = part<vxGasRohr>({{0, 0, 0}, {0, 0, e.height * unit}});
    path(a, {pipe, part<vxGasVerbraucher>({{0, 0, e.height * unit}})});
    EXPECT_EQ(CheckGasNetwork(a), 0);
    EXPECT_EQ(Count(Titles(container()), "Rodevuzeprüfung"), e.warned ? 1 : 0) << e.height;
  }

  // Pipes of 10 mm (the search radius) and 10.5 mm.
  container()->clear();
  gas().setDistance(10.0);
  vxGasAnlage* a = installation();
  path(a, {part<vxGasRohr>({{0, 0, 0}, {10.0 * unit, 0, 0}}), part<vxGasRohr>({{0, 0, 0}, {10.5 * unit, 0, 0}})});
  EXPECT_EQ(CheckGasNetworkStructure(a), 0);
  EXPECT_EQ(Titles(container()), std::vector<std::string>{"Geringe Rohrlänge"});

  struct Series {
    int procedure, regulators, flag;
  } series[] = {{0, 2, 1}, {2, 2, 0}, {2, 3, 1}, {5, 1, 0}};
  for (const Series& s : series) {
    container()->clear();
    gas().settings().verfahren = s.procedure;
    a = installation();
    std::vector<vxNetBauteil*> parts;
    for (int i = 0; i < s.regulators; ++i)
      parts.push_back(part(std::initializer_list<vxBasePoint3d>{}, new TestRegulator));
    auto* section = new vxGasTeilstrecke;
    for (vxNetBauteil* b : parts) section->addBauteil(b, true);
    gas().addTeilstrecke(section);
    auto* p = new vxGasFliessweg;
    p->addTeilstrecke(section, true);
    gas().addFliessweg(p);
    a->addFliessweg(p);
    a->collectTeilstrecken();
    a->collectBauteile();
    EXPECT_EQ(CheckGasNetworkStructure(a), s.flag) << s.procedure << "/" << s.regulators;
    EXPECT_EQ(Count(Titles(container()), "Überzählige Druckregler"), s.flag) << s.procedure << "/" << s.regulators;
  }

  // One consumer behind the regulator, one branching off before it.
  container()->clear();
  gas().settings().verfahren = 5;
  a = installation();
  vxGasFliessweg* behind = path(a, {part(std::initializer_list<vxBasePoint3d>{}, new TestRegulator)});
  vxGasFliessweg* before = path(a, {part<vxGasVerbraucher>({{0, 0, 0}})});
  EXPECT_EQ(CheckGasNetwork(a), 1);
  ASSERT_EQ(Titles(container()).size(), 1u);
  EXPECT_EQ(Count(Titles(container()), "Unzulässige Bauteilanordnung"), 1);
  EXPECT_EQ(container()->getReports()->GetAt(0)->kind, 0);
  (void)behind;
  (void)before;
}

// The consumer checks: a path ending at an outlet, a socket over its 13 kW and a consumer of no
// load.
TEST_F(GasTopology, ConsumerLoads) {
  vxGasAnlage* a = installation();
  path(a, {part<vxGasAusgang>({{0, 0, 0}})});
  auto* zero = part<vxGasVerbraucher>({{0, 0, 0}});
  path(a, {zero});
  EXPECT_EQ(CheckGasConsumerLoads(a), 0);
  const std::vector<std::string> titles = Titles(container());
  EXPECT_EQ(Count(titles, "Unvollständige Teilnetzverknüpfung"), 1);
  EXPECT_EQ(Count(titles, "Belastung gleich Null"), 1);
}

// The flow path's consumer load (whole kW under TRGI 2018), its protecting flow monitor (not one in
// the consumer's own section), and the installation's balancing proof and statistics lines.
TEST_F(GasTopology, FlowPathAndInstallationTexts) {
  vxGasAnlage* a = installation();
  auto* consumer = part<vxGasVerbraucher>({{0, 0, 0}});
  auto* first = new vxGasTeilstrecke;
  auto* monitor = part<vxGasGS>({{0, 0, 0}, {1, 0, 0}});
  first->addBauteil(monitor, true);
  auto* last = new vxGasTeilstrecke;
  auto* ownMonitor = part<vxGasGS>({{0, 0, 0}, {1, 0, 0}});
  last->addBauteil(ownMonitor, true);
  last->addBauteil(consumer, true);
  gas().addTeilstrecke(first);
  gas().addTeilstrecke(last);
  auto* p = new vxGasFliessweg;
  p->addTeilstrecke(first, true);
  p->addTeilstrecke(last, true);
  gas().addFliessweg(p);
  a->addFliessweg(p);
  a->collectTeilstrecken();
  a->collectBauteile();
  EXPECT_EQ(p->getProtectingFlowMonitor(), monitor);
  EXPECT_EQ(p->countFlowMonitors(), 2);
  first->removeBauteil(monitor);
  EXPECT_EQ(p->getProtectingFlowMonitor(), nullptr);  // the consumer's own section does not count

  struct Load {
    int procedure;
    double given, stored;
  } loads[] = {{kGasTrgi2018, 24.4, 24.0}, {kGasTrgi2008, 24.4, 24.4}};
  for (const Load& l : loads) {
    gas().settings().verfahren = l.procedure;
    ASSERT_TRUE(p->setConsumerLoad(1, l.given));
    EXPECT_DOUBLE_EQ(consumer->getNominalLoad(), l.stored);
    EXPECT_DOUBLE_EQ(p->getConsumerLoad(1), l.stored);
  }
  EXPECT_TRUE(p->setConsumerName(L"Therme"));
  EXPECT_EQ(p->getConsumerName(), CString(L"Therme"));

  // Two flow monitors, the second short of pressure: 2300 - 100 = 2200 Pa OK, 2300 - 500 - 2000 =
  // -200 Pa not.
  a->balancingRecords().push_back({2300.0, 0.0, 100.0, 1, -1, monitor, nullptr, 2.5, 1.45});
  a->balancingRecords().push_back({2300.0, 500.0, 2000.0, 2, 0, ownMonitor, nullptr, 4.0, 1.45});
  a->writeBalancing();
  CString text;
  for (INT_PTR i = 0; i < a->getTextLines().GetSize(); ++i) text += a->getTextLines()[i] + L"\n";
  EXPECT_NE(text.Find(L" 2300 - 100 = 2200 Pa\n Wirksamkeit: OK\n"), -1) << CStringA(text).GetString();
  EXPECT_NE(text.Find(L" Strömungsweg Nr.2.1/ Gasströmungswächter Nr."), -1);
  EXPECT_NE(text.Find(L" 2300 - 500 - 2000 = -200 Pa\n Wirksamkeit: FEHLER\n"), -1);
  EXPECT_NE(text.Find(L" 2.50 * 1.45 = 3.62 m³/h"), -1);
  EXPECT_NE(text.Find(L"Nachweis der Wirksamkeit ist nicht erbracht."), -1);

  // Under TRF 1996 the statistics leave out the flow-monitor count.
  for (int procedure : {kGasTrgi2018, kGasTrf1996}) {
    gas().settings().verfahren = procedure;
    vxGasAnlage counted;
    counted.computeStatistics();
    counted.writeStatistics();
    CString lines;
    for (INT_PTR i = 0; i < counted.getTextLines().GetSize(); ++i) lines += counted.getTextLines()[i] + L"\n";
    EXPECT_EQ(lines.Find(L"Anzahl Gasströmungswächter") >= 0, procedure == kGasTrgi2018) << procedure;
  }
}

// The section walk on joined components: no start, a start joined twice, and a tee entered through
// its third connection, which starts new sections at its first and second connections in turn.
TEST_F(GasTopology, SectionsFromTheJoinedComponents) {
  {
    auto* pipe = part<vxGasRohr>({{0, 0, 0}, {1000, 0, 0}});
    auto* end = part<vxGasVerbraucher>({{1000, 0, 0}});
    join(pipe, 1, end, 0);
    EXPECT_FALSE(gas().buildSections());
    EXPECT_EQ(Titles(container()), std::vector<std::string>{"Kein Netzanfang gefunden"});
  }
  container()->clear();
  {
    auto* start = part<vxGasHAE>({{0, 0, 0}, {0, 0, 0}});
    auto* a = part<vxGasRohr>({{0, 0, 0}, {1000, 0, 0}});
    auto* b = part<vxGasRohr>({{0, 0, 0}, {-1000, 0, 0}});
    join(start, 0, a, 0);
    join(start, 1, b, 0);
    EXPECT_FALSE(gas().buildSections());
    EXPECT_EQ(Count(Titles(container()), "Netzanfang überzählig angeschlossen"), 1);
    EXPECT_EQ(container()->getReports()->GetAt(0)->component, start);
  }
  container()->clear();
  {
    auto* start = part<vxGasHAE>({{0, 0, 0}});
    auto* feed = part<vxGasRohr>({{0, 0, 0}, {1000, 0, 0}});
    auto* tee = part<vxGasAbzweig>({{1100, 0, 0}, {1050, 50, 0}, {1000, 0, 0}});
    auto* first = part<vxGasRohr>({{1100, 0, 0}, {2000, 0, 0}});
    auto* second = part<vxGasRohr>({{1050, 50, 0}, {1050, 900, 0}});
    auto* end1 = part<vxGasVerbraucher>({{2000, 0, 0}});
    auto* end2 = part<vxGasVerbraucher>({{1050, 900, 0}});
    join(start, 0, feed, 0);
    join(feed, 1, tee, 2);
    join(tee, 0, first, 0);
    join(tee, 1, second, 0);
    join(first, 1, end1, 0);
    join(second, 1, end2, 0);
    ASSERT_TRUE(gas().buildSections()) << (Titles(container()).empty() ? "" : Titles(container())[0]);
    EXPECT_EQ(gas().getNetState(), 4);
    const vxNetTeilstreckeArray& sections = gas().getTeilstrecken();
    ASSERT_EQ(sections.GetSize(), 3);
    // The tee's section is handed over once its branches are walked, the first branch first.
    std::vector<std::vector<vxNetBauteil*>> held;
    for (vxNetTeilstrecke* s : sections)
      held.emplace_back(s->getBauteile().GetData(), s->getBauteile().GetData() + s->getBauteilCount());
    EXPECT_NE(std::find(held.begin(), held.end(), std::vector<vxNetBauteil*>{start, feed, tee}), held.end());
    const auto at = [&](const std::vector<vxNetBauteil*>& parts) {
      return std::find(held.begin(), held.end(), parts) - held.begin();
    };
    EXPECT_LT(at({first, end1}), at({second, end2}));
    ASSERT_TRUE(gas().buildFliesswege());
    ASSERT_TRUE(gas().buildAnlagen());
    ASSERT_EQ(gas().getAnlagenArray().GetSize(), 1);
    EXPECT_EQ(gas().getAnlagenArray()[0]->getFliesswege().GetSize(), 2);
    EXPECT_EQ(gas().getNetState(), 6);
  }
  container()->clear();
  {
    // Three flow paths through the inlet's section, two of them through the first branch: the
    // section's following sections are the two branches, each once (before: first, first,
    // second, so the tee's label took the first branch for its second following section).
    auto* start = part<vxGasHAE>({{0, 0, 0}});
    auto* feed = part<vxGasRohr>({{0, 0, 0}, {1000, 0, 0}});
    auto* tee = part<vxGasAbzweig>({{1100, 0, 0}, {1050, 50, 0}, {1000, 0, 0}});
    auto* run = part<vxGasRohr>({{1100, 0, 0}, {2000, 0, 0}});
    auto* side = part<vxGasRohr>({{1050, 50, 0}, {1050, 900, 0}});
    auto* tee2 = part<vxGasAbzweig>({{2100, 0, 0}, {2050, 50, 0}, {2000, 0, 0}});
    auto* run2 = part<vxGasRohr>({{2100, 0, 0}, {3000, 0, 0}});
    auto* side2 = part<vxGasRohr>({{2050, 50, 0}, {2050, 900, 0}});
    auto* end1 = part<vxGasVerbraucher>({{3000, 0, 0}});
    auto* end2 = part<vxGasVerbraucher>({{2050, 900, 0}});
    auto* end3 = part<vxGasVerbraucher>({{1050, 900, 0}});
    join(start, 0, feed, 0);
    join(feed, 1, tee, 2);
    join(tee, 0, run, 0);
    join(tee, 1, side, 0);
    join(run, 1, tee2, 2);
    join(tee2, 0, run2, 0);
    join(tee2, 1, side2, 0);
    join(run2, 1, end1, 0);
    join(side2, 1, end2, 0);
    join(side, 1, end3, 0);
    ASSERT_TRUE(gas().buildSections()) << (Titles(container()).empty() ? "" : Titles(container())[0]);
    ASSERT_TRUE(gas().buildFliesswege());
    const auto holding = [&](vxNetBauteil* b) -> vxGasTeilstrecke* {
      for (vxNetTeilstrecke* s : gas().getTeilstrecken())
        if (s->containsBauteil(b)) return dynamic_cast<vxGasTeilstrecke*>(s);
      return nullptr;
    };
    vxGasTeilstrecke* inlet = holding(feed);
    ASSERT_NE(inlet, nullptr);
    EXPECT_EQ(gas().getFliesswege().GetSize(), 3);
    ASSERT_EQ(inlet->getFollowingCount(), 2);
    EXPECT_EQ(inlet->getFollowing(0), holding(run));
    EXPECT_EQ(inlet->getFollowing(1), holding(side));
    ASSERT_EQ(holding(run)->getFollowingCount(), 2);
    EXPECT_EQ(holding(run)->getFollowing(0), holding(run2));
    EXPECT_EQ(holding(run)->getFollowing(1), holding(side2));
  }
}
