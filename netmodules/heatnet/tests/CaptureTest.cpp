// The capture of a heating network in the real host: the two-circuit drawing captured and listed
// against a listing worked out by hand from the drawing, the failure reports of the component
// stage answered by a scripted user, and small pools for the checks of the connection stage and
// the network build (roles, sub-network links, dropped parts, multiplicity, link marks).
#include <optional>
#include <regex>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <base3d/objects/base3dObjects.h>
#include <corebase/vxAttribute.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetLayerGruppe.h>
#include <netframework/vxReportUtil.h>

#include "HzEntryFixture.h"
#include "TopologyNet.h"
#include "heatnet/HzRunHooks.h"
#include "heatnet/HzCapture.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzBauteilFrame.h"
#include "netmodel/HzStrangausgang.h"
#include "netmodel/HzStrangeingang.h"
#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

using topotest::Part;

// Model-space helpers of the drawing tests.
AcDbObjectId BlockOf(const wchar_t* name) {
  AcDbBlockTable* table = nullptr;
  HostBridgeInterface::curDb()->getBlockTable(table, AcDb::kForRead);
  AcDbObjectId id;
  if (table) {
    table->getAt(name, id);
    table->close();
  }
  return id;
}
void AppendToModelSpace(AcDbEntity* entity) {
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  ASSERT_EQ(ms->appendAcDbEntity(id, entity), Acad::eOk);
  entity->close();
  ms->close();
}
// A reference of the block on the layer, with the attributes of its definitions.
void InsertBlock(const wchar_t* block, const wchar_t* layer, double x, double y) {
  const AcDbObjectId bid = BlockOf(block);
  ASSERT_FALSE(bid.isNull()) << CString(block).ToUtf8();
  auto* ref = new AcDbBlockReference(AcGePoint3d(x, y, 0), bid);
  ref->setLayer(layer);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId rid;
  ASSERT_EQ(ms->appendAcDbEntity(rid, ref), Acad::eOk);
  ms->close();
  AcDbBlockTableRecord* def = nullptr;
  ASSERT_EQ(acdbOpenObject(def, bid, AcDb::kForRead), Acad::eOk);
  const AcGeMatrix3d xf = ref->blockTransform();
  for (const auto& id : def->entityIds()) {
    AcDbAttributeDefinition* ad = nullptr;
    if (acdbOpenObject(ad, id, AcDb::kForRead) != Acad::eOk) continue;
    auto* att = new AcDbAttribute;
    att->setAttributeFromBlock(ad, xf);
    att->setLayer(layer);
    ref->appendAttribute(att);
    att->close();
    ad->close();
  }
  def->close();
  ref->close();
}
// A block of that name holding only a circle: no connection sub-blocks, no attributes.
void BlockWithoutConnections(const wchar_t* name) {
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(HostBridgeInterface::curDb()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  auto* record = new AcDbBlockTableRecord;
  record->setName(name);
  AcDbObjectId id;
  ASSERT_EQ(table->add(id, record), Acad::eOk);
  record->appendAcDbEntity(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 50.0));
  record->close();
  table->close();
}

class HzCaptureTest : public HzEntryFixture {
 protected:
  void TearDown() override {
    SetHzNetwork(nullptr);
    RenewModuleComponentPool();
    HzEntryFixture::TearDown();
  }

  void openFixture(const char* name) {
    ASSERT_TRUE(HostBridgeInterface::deleteDb(L"fixture"));
    const std::string path = std::string(VX_FIXTURES_DIR) + "/" + name;
    ASSERT_TRUE(HostBridgeInterface::openDwg(L"fixture", AfxWindowsPath(path))) << path;
    cad = CadInterface::Get();
    ASSERT_NE(cad, nullptr);
  }

  // The first line of the text of every report of the network, in order.
  std::vector<std::string> reports() const {
    std::vector<std::string> out;
    CHzRodevuze* net = GetHzNetwork();
    if (!net) return out;
    for (auto* r : *net->getReports()) {
      CString text = r->text;
      const int cut = text.Find(L'\n');
      if (cut >= 0) text = text.Left(cut);
      out.push_back(text.ToUtf8());
    }
    return out;
  }

  // A component of the pool at the points of its connections (one per point), on a fresh
  // network; `id` a handle of the drawing when the component must name a drawing object.
  Part* add(int32_t type, std::initializer_list<vxBasePoint3d> points, int side = -1, const CString& id = CString()) {
    CString name = id;
    if (name.IsEmpty()) name.Format(L"T%d", ++m_made);
    auto* p = new Part(type, name);
    p->dropOpenConnections();  // the drawing object's own connections, when it has any
    for (const vxBasePoint3d& at : points) {
      auto* c = new vxNetAnschluss;
      c->position = at;
      p->addAnschluss(c);
    }
    p->setMediumSide(side);
    p->displayName = name;
    p->pump = type == HZ_PUMPE;
    ModuleComponentPool()->addBauteil(p);
    return p;
  }
  // A pipe between two points.
  Part* pipe(vxBasePoint3d a, vxBasePoint3d b, int side) { return add(HZ_ROHR, {a, b}, side); }

  // A comb network: the generator, the supply main (at y = 10, with a pump and a throttle valve
  // behind the generator when asked) and the return main (y = -10); tees at x = 100 and 300 with a
  // consumer between them on each, and a third consumer at the mains' end (x = 500).
  std::vector<Part*> comb(int32_t consumerType, bool valveInMain, const std::vector<CString>& ids) {
    add(HZ_ERZEUGER, {{0, 10, 0}, {0, -10, 0}});
    if (valveInMain) {
      // With the valve comes a pump, so that the network can be balanced.
      pipe({0, 10, 0}, {30, 10, 0}, 1);
      add(HZ_PUMPE, {{30, 10, 0}, {40, 10, 0}});
      pipe({40, 10, 0}, {50, 10, 0}, 1);
    } else {
      pipe({0, 10, 0}, {50, 10, 0}, 1);
    }
    if (valveInMain) {
      add(HZ_DROSSELARMATUR, {{50, 10, 0}, {60, 10, 0}});
      pipe({60, 10, 0}, {100, 10, 0}, 1);
    } else {
      pipe({50, 10, 0}, {100, 10, 0}, 1);
    }
    pipe({0, -10, 0}, {100, -10, 0}, 0);
    std::vector<Part*> consumers;
    for (int k = 0; k < 2; ++k) {
      const double x = 100 + 200 * k;
      add(HZ_TSTUECK, {{x, 10, 0}, {x + 20, 10, 0}, {x + 10, 30, 0}});
      add(HZ_TSTUECK, {{x, -10, 0}, {x + 20, -10, 0}, {x + 10, -30, 0}});
      pipe({x + 10, 30, 0}, {x + 10, 200, 0}, 1);
      consumers.push_back(add(consumerType, {{x + 10, 200, 0}, {x + 10, -200, 0}}, -1, ids[k]));
      pipe({x + 10, -200, 0}, {x + 10, -30, 0}, 0);
      const double next = k == 0 ? 300 : 500;
      pipe({x + 20, 10, 0}, {next, 10, 0}, 1);
      pipe({next, -10, 0}, {x + 20, -10, 0}, 0);
    }
    consumers.push_back(add(consumerType, {{500, 10, 0}, {500, -10, 0}}, -1, ids[2]));
    return consumers;
  }
  // A fresh pool and network for the pool tests.
  void freshNetwork() {
    RenewModuleComponentPool();
    SetHzNetwork(std::make_unique<CHzRodevuze>());
  }

 private:
  int m_made = 0;
};

// The drawing of fixturegen --heating: boiler, pump in the supply, a supply main drawn as one 3D
// pipe with a side connection of 22 at x = 2050, a return tee and two radiators. Lengths from the
// drawing's points (mm): boiler to pump 800; the main from 1100 to 3000, split at the zone
// 2050 ± 11 into 939 and 939; first radiator 750 + 250 + 550 supply and 450 + 300 + 1200 + 550 +
// 200 return; second radiator 800 + 1300 supply and 1400 + 2200 return; return tee to boiler
// 1900. The virtual pipes and tee carry the 3D pipe's handle (63), the virtual pipes also its pipe
// system (the default rigid system of the standard-pipe catalogue the drawing names; polylines take
// the flexible one). Each radiator ends a section: its circuit is a supply section up to it and
// a return section from it (second radiator 939 + 2100 and 3600, first 1550 and 2700), and each
// radiator, with its valves, is a balancing pair of its own; the component frames have no
// calculation length, so the flow paths keep the order in which the graph found them (the tee's
// run before its branch).
TEST_F(HzCaptureTest, TwoCircuitsCapturedAsListedByHand) {
  openFixture("heating_two_circuits.dxf");
  initialise();
  ASSERT_TRUE(CaptureHzNetwork()) << testing::PrintToString(reports());
  EXPECT_EQ(configuration().netState, 1);
  const CString expected =
      L"Anlagen: 1\r\n"
      L"\r\n"
      L"Anlage 1 (Ebene 0):\r\n"
      L"  Erzeuger: 208 Gas-Brennwertkessel 24 kW [5A]\r\n"
      L"  Unabhängige Teilnetze: 1\r\n"
      L"    Teilnetz 0: Teilstrecken 1 2 3 4 5 6 7\r\n"
      L"  Teilstrecken: 7\r\n"
      L"    TS 1: Vor-/Rücklauf, Vorlauf, 0.800 m\r\n"
      L"      208 Gas-Brennwertkessel 24 kW [5A]\r\n"
      L"      1 Cu-Rohr [5E]\r\n"
      L"      201 Heizungsumwälzpumpe 6 m [5F]\r\n"
      L"    TS 2: Vor-/Rücklauf, Vorlauf, 0.939 m\r\n"
      L"      1 Cu-Rohr [63]\r\n"
      L"      203 T-Stück [63]\r\n"
      L"    TS 3: Verbraucheranbindung, Vorlauf, 3.039 m\r\n"
      L"      203 T-Stück [63]\r\n"
      L"      1 Cu-Rohr [63]\r\n"
      L"      1 MV-Rohr PE-RT/Al/PE-RT [6A]\r\n"
      L"      209 Heizkörper Typ 11, 600 x 800 [6B]\r\n"
      L"    TS 4: Verbraucheranbindung, Rücklauf, 3.600 m\r\n"
      L"      1 MV-Rohr PE-RT/Al/PE-RT [6F]\r\n"
      L"      203 T-Stück [70]\r\n"
      L"    TS 5: Vor-/Rücklauf, Rücklauf, 1.900 m\r\n"
      L"      203 T-Stück [70]\r\n"
      L"      1 Cu-Rohr [75]\r\n"
      L"    TS 6: Verbraucheranbindung, Vorlauf, 1.550 m\r\n"
      L"      203 T-Stück [63]\r\n"
      L"      1 MV-Rohr PE-RT/Al/PE-RT [64]\r\n"
      L"      209 Heizkörper Typ 22, 600 x 1000 [65]\r\n"
      L"    TS 7: Verbraucheranbindung, Rücklauf, 2.700 m\r\n"
      L"      1 MV-Rohr PE-RT/Al/PE-RT [69]\r\n"
      L"      203 T-Stück [70]\r\n"
      L"  Fließwege: 2\r\n"
      L"    FW 1: von 208 Gas-Brennwertkessel 24 kW [5A] bis 209 Heizkörper Typ 11, 600 x 800 [6B]; Teilstrecken 1 2 3 "
      L"4 5\r\n"
      L"    FW 2: von 208 Gas-Brennwertkessel 24 kW [5A] bis 209 Heizkörper Typ 22, 600 x 1000 [65]; Teilstrecken 1 2 "
      L"6 7 5\r\n"
      L"  Schaltungen: 0\r\n"
      L"  Abgleichpaare in Teilnetz 0: 2\r\n"
      L"    Paar 0: 209 Heizkörper Typ 11, 600 x 800 [6B] / 209 Heizkörper Typ 11, 600 x 800 [6B]\r\n"
      L"    Paar 0: 209 Heizkörper Typ 22, 600 x 1000 [65] / 209 Heizkörper Typ 22, 600 x 1000 [65]\r\n";
  EXPECT_EQ(HzNetListingText().ToUtf8(), expected.ToUtf8());
  // The split main's virtual tee: its zone from 2039 to 2061 and the branch point.
  const vxNetBauteil* tee = nullptr;
  for (vxNetBauteil* c : ModuleComponentPool()->getBauteile())
    if (c->getId() == L"63" && c->getTypeCode() == HZ_TSTUECK) tee = c;
  ASSERT_NE(tee, nullptr);
  ASSERT_EQ(tee->getAnschlussCount(), 3);
  const double u = cad->getDrawingUnit(false);
  EXPECT_NEAR(tee->getAnschlussAt(0)->position.x, 2050 - 11 * u, 1e-9);
  EXPECT_NEAR(tee->getAnschlussAt(1)->position.x, 2050 + 11 * u, 1e-9);
  EXPECT_EQ(tee->getAnschlussAt(2)->position, (vxBasePoint3d{2050, 50, 0}));
  // Pipes on the supply and return layers got their sides from the layers.
  vxNetBauteil* supply = ModuleComponentPool()->findBauteil(L"5E");
  vxNetBauteil* returns = ModuleComponentPool()->findBauteil(L"75");
  ASSERT_TRUE(supply && returns);
  EXPECT_EQ(supply->getMediumSide(), 1);
  EXPECT_EQ(returns->getMediumSide(), 0);
  // "MARKIERUNG" was missing: it is now defined with 0.
  EXPECT_EQ(intVar(L"MARKIERUNG"), 0);

  // Captured: asked again, No keeps the network, Yes captures anew.
  CHzRodevuze* kept = GetHzNetwork();
  driver.Answer(IDNO, L"Wurden Bauteile im Rodevuze hinzugefügt oder entfernt?");
  EXPECT_TRUE(CaptureHzNetwork());
  EXPECT_EQ(GetHzNetwork(), kept);
  driver.Answer(IDYES, L"Wurden Bauteile im Rodevuze hinzugefügt oder entfernt?");
  EXPECT_TRUE(CaptureHzNetwork());
  EXPECT_EQ(HzNetListingText().ToUtf8(), expected.ToUtf8());
  EXPECT_EQ(driver.Remaining(), 0u);
  EXPECT_TRUE(EnsureHzNetCaptured(nullptr));

  // The recalculation keeps the captured network, runs the calculation step and hands the
  // reports to the host as stage 5.
  static int calculated = 0;
  calculated = 0;
  struct Stages : HzReportObserver {
    void seeReports(int stage, const vxReportUtil&) override { seen.push_back(stage); }
    std::vector<int> seen;
  } stages;
  driver.Answer(IDNO, L"Wurden Bauteile im Rodevuze hinzugefügt oder entfernt?");
  struct CountedCalculation : HzNetworkCalculation {
    void calculate() override { ++calculated; }
  } counted;
  {
    const HzReportObserverScope observed(stages);
    EXPECT_TRUE(RecalculateHzNetwork(&counted));
  }
  EXPECT_EQ(calculated, 1);
  EXPECT_EQ(stages.seen, std::vector<int>{5});
  EXPECT_EQ(configuration().netState, 1);
}

// The listing's section lengths follow the drawing unit: the two-circuit drawing read at 10 drawing
// units per millimetre makes the 800 units from boiler to pump 80 mm, so section 1 lists 0.080 m
// (not 8 m, which multiplying by the unit would give).
TEST_F(HzCaptureTest, ListedSectionLengthsAreDividedByTheDrawingUnit) {
  openFixture("heating_two_circuits.dxf");
  const double kept = cad->getDrawingUnit(true);
  ASSERT_NE(cad->storeDoubleVariable(CADWrapper::MODULE_HEIZUNG, L"ZEICHNUNGSEINHEIT", 10.0, 0), 0);
  ASSERT_EQ(cad->getDrawingUnit(true), 10.0);
  initialise();
  const bool captured = CaptureHzNetwork();
  const std::string listing = HzNetListingText().ToUtf8();
  cad->storeDoubleVariable(CADWrapper::MODULE_HEIZUNG, L"ZEICHNUNGSEINHEIT", kept, 0);
  EXPECT_EQ(cad->getDrawingUnit(true), kept);
  ASSERT_TRUE(captured) << testing::PrintToString(reports());
  EXPECT_NE(listing.find("    TS 1: Vor-/Rücklauf, Vorlauf, 0.080 m\r\n"), std::string::npos) << listing;
}

// The label attribute data of the captured components go to the label writer, one installation
// after the other under the wait window, filtered by type code and subtype; the two-circuit
// drawing's installation holds 14 components (boiler, pump, tees 63 and 70, radiators 65 and 6B,
// the pipes 5E, 64, 69, 6A, 6F, 75 and the two pieces of 63).
TEST_F(HzCaptureTest, LabelAttributesWrittenForTheChosenComponents) {
  openFixture("heating_two_circuits.dxf");
  initialise();
  ASSERT_TRUE(CaptureHzNetwork());
  CHzRodevuze* net = GetHzNetwork();
  int radiatorSub = -1, teeSub = -1;
  for (vxNetBauteil* c : ModuleComponentPool()->getBauteile()) {
    if (c->getTypeCode() == HZ_HEIZKOERPER) radiatorSub = c->getSubType();
    if (c->getTypeCode() == HZ_TSTUECK) teeSub = c->getSubType();
  }
  static std::vector<std::string> written;
  struct Recording : HzRunHooks {
    int writeLabelAttributes(vxNetBauteil& c, bool markShown, int first, int second) override {
      if (markShown && first == 3 && second == 7) written.push_back(c.getId().ToUtf8());
      return 1;
    }
  } recording;
  std::optional<HzRunHooksScope> scope(std::in_place, recording);
  const struct {
    const char* what;
    int32_t type, sub;
    std::vector<std::string> ids;  // sorted
    const char* wait;
  } cases[] = {
      {"all",
       0,
       -1,
       {"5A", "5E", "5F", "63", "63", "63", "64", "65", "69", "6A", "6B", "6F", "70", "75"},
       "Warten: Daten für Bauteile vorbereiten... -\n"},
      {"radiators",
       HZ_HEIZKOERPER,
       radiatorSub,
       {"65", "6B"},
       "Warten: Daten für Bauteile vom gewählten Typ vorbereiten... -\n"},
      {"tees", HZ_TSTUECK, teeSub, {"63", "70"}, "Warten: Daten für Bauteile vom gewählten Typ vorbereiten... -\n"},
      {"radiators of another subtype",
       HZ_HEIZKOERPER,
       radiatorSub + 1,
       {},
       "Warten: Daten für Bauteile vom gewählten Typ"},
  };
  for (const auto& c : cases) {
    written.clear();
    log.clear();
    if (c.type == 0)
      net->writeAllBauteilAttributes(true, 3, 7);
    else
      net->writeBauteilAttributes(c.type, c.sub, true, 3, 7);
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, c.ids) << c.what;
    std::string shown;
    for (const CString& line : log) shown += line.ToUtf8() + "\n";
    const size_t head = shown.find(c.wait);
    EXPECT_NE(head, std::string::npos) << c.what << shown;
    // The installation has no name: the text ends with the dash. Then 0 to 100 % and the end.
    const size_t zero = shown.find("Warten: 0 %\n", head), full = shown.find("Warten: 100 %\nWarten: beendet\n", zero);
    EXPECT_NE(zero, std::string::npos) << c.what << shown;
    EXPECT_NE(full, std::string::npos) << c.what << shown;
  }
  scope.reset();

  // A changed pipe table: the pipes give up their technical data, the tees keep theirs.
  vxNetBauteil* tee = nullptr;
  for (vxNetBauteil* c : ModuleComponentPool()->getBauteile())
    if (c->getTypeCode() == HZ_TSTUECK && c->getTecData()) tee = c;
  ASSERT_NE(tee, nullptr);
  vxNetBauteil* supply = ModuleComponentPool()->findBauteil(L"5E");
  ASSERT_NE(supply, nullptr);
  supply->setTecData(tee->getTecData());
  EXPECT_TRUE(RefreshHzPipeSystems());
  EXPECT_EQ(supply->getTecData(), nullptr);
  EXPECT_NE(tee->getTecData(), nullptr);
}

// Without a writer of its own the capture's label data go through the module's labelling
// manager: the label data an earlier run left on the radiators (a stale heat rate and name) are
// refreshed with each radiator's design heat rate from its records (65: 1800 W, 6B: 850 W, unit
// code 7001), in the drawing saved and reopened, and ezdxf reads the same data.
TEST_F(HzCaptureTest, LabelAttributesWrittenByTheLabellingManager) {
  openFixture("heating_two_circuits.dxf");
  initialise();
  ASSERT_TRUE(CaptureHzNetwork());
  const std::pair<const wchar_t*, const char*> radiators[] = {{L"65", "1800:1:7001:0"}, {L"6B", "850:1:7001:0"}};
  for (const auto& [handle, value] : radiators) {
    vxNetBauteil* c = nullptr;
    ASSERT_TRUE(GetHzNetwork()->findBauteil(handle, c));
    ASSERT_EQ(c->getTypeCode(), HZ_HEIZKOERPER);
    vxAttributeArray stale;
    vxAttribute a;
    a.key = L"VX_HT_DESIGN_HEATRATE";
    a.setDouble(1.0, 1000001, 0);
    stale.Add(a);
    a.key = L"VX_HT_ELEMENT_NAME";
    a.setText(L"alt");
    stale.Add(a);
    ASSERT_TRUE(cad->setAttributes(CADWrapper::MODULE_HEIZUNG, handle, stale, false));
  }
  GetHzNetwork()->writeAllBauteilAttributes(true, 0, 1);
  ASSERT_TRUE(saveAndReopen("labelled.dxf"));
  for (const auto& [handle, value] : radiators) {
    CString text;
    cad->getObjectStringVariable(CADWrapper::MODULE_HEIZUNG, L"VX_ATTR_DATA", text, 4, handle);
    const std::string data = text.ToUtf8();
    EXPECT_NE(data.find(std::string("VX_HT_DESIGN_HEATRATE { value = \"") + value + "\""), std::string::npos) << data;
    EXPECT_NE(data.find("VX_HT_ELEMENT_NAME { value = \"Heizk\xc3\xb6rper Typ"), std::string::npos) << data;
  }
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string script = std::string(
      "import sys, re, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "for h in ('65', '6B'):\n"
      "    r = d.entitydb[h].get_extension_dict()['VexaroVars']['VX_ATTR_DATA']\n"
      "    text = ''.join(str(t.value) for t in r.tags)\n"
      "    m = re.search(r'VX_HT_DESIGN_HEATRATE \\{ value = \"([^\"]*)\"', text)\n"
      "    print(h, m.group(1) if m else None)\n");
  const std::string py = tempFile("attrdata.py");
  {
    std::FILE* f = std::fopen(py.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(script.c_str(), f);
    std::fclose(f);
  }
  std::string out;
  {
    std::FILE* p = ::popen(("/usr/bin/python3 " + py + " " + tempFile("labelled.dxf")).c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
  }
  EXPECT_EQ(out, "65 1800:1:7001:0\n6B 850:1:7001:0\n");
}

TEST_F(HzCaptureTest, ChoiceOfElementsAsTheUserAnswers) {
  openFixture("heating_two_circuits.dxf");
  initialise();
  const CString question = L"Eine zuvor gewählte Auswahl";
  const struct {
    const char* what;
    int answer;
    bool pick;  // an empty window selection after No
    bool captured;
    int captureAll;
  } cases[] = {{"yes", IDYES, false, true, 1},
               {"no, empty window", IDNO, true, false, 0},
               {"cancel", IDCANCEL, false, false, 0}};
  for (const auto& c : cases) {
    configuration().captureAllComponents = 0;
    configuration().selectedElements.RemoveAll();
    driver.Answer(c.answer, question);
    if (c.pick) driver.PickObjects({});
    EXPECT_EQ(CaptureHzComponents(), c.captured) << c.what;
    EXPECT_EQ(configuration().captureAllComponents, c.captureAll) << c.what;
    EXPECT_EQ(driver.Remaining(), 0u) << c.what << driver.RemainingDescription().GetString();
    if (c.captured) {
      EXPECT_GT(ModuleComponentPool()->getCount(), 10) << c.what;
    } else {
      EXPECT_EQ(reports(), std::vector<std::string>{"Berechnung wurde abgebrochen."}) << c.what;
    }
  }
}

TEST_F(HzCaptureTest, DrawingWithoutHeatingLayersIsReported) {
  initialise();
  configuration().captureAllComponents = 1;
  EXPECT_FALSE(CaptureHzComponents());
  EXPECT_EQ(reports(), std::vector<std::string>{"Die angegebenen Layer für die Rodevuzeerfassung sind leer."});
  EXPECT_FALSE(CaptureHzNetwork());
  EXPECT_EQ(GetHzNetwork(), nullptr);
}

// The roles and their connection checks: the first failing check alone is reported.
TEST_F(HzCaptureTest, ClassificationReportsTheFirstFault) {
  initialise();
  enum Layout { kNoStart, kGeneratorTwoSupplies, kTeeThroughValve, kRadiatorOnOnePipe };
  const struct {
    Layout layout;
    bool ok;
    std::vector<std::string> expected;
  } cases[] = {
      // Neither start nor consumer: only the start is missing.
      {kNoStart, false, {"Im erfassten Netz befindet sich kein gültiges Startbauteil."}},
      {kGeneratorTwoSupplies, false, {"K benötigt einen Vor- und Rücklaufanschluss."}},
      // The tee's third neighbour is a valve with a supply pipe behind it: three supply pipes.
      {kTeeThroughValve, true, {}},
      {kRadiatorOnOnePipe, false, {"HK benötigt einen Vor- und Rücklaufanschluss!"}},
  };
  for (const auto& c : cases) {
    freshNetwork();
    Part* gen = add(HZ_ERZEUGER, {{}, {}});
    gen->displayName = L"K";
    Part* v1 = pipe({}, {}, 1);
    Part* r1 = pipe({}, {}, 0);
    Part* hk = add(HZ_HEIZKOERPER, {{}, {}});
    hk->displayName = L"HK";
    switch (c.layout) {
      case kNoStart:
        ModuleComponentPool()->removeBauteil(gen);
        ModuleComponentPool()->removeBauteil(hk);
        break;
      case kGeneratorTwoSupplies: {
        Part* v2 = pipe({}, {}, 1);
        topotest::Net::join(gen, v1);
        topotest::Net::join(gen, v2);
        break;
      }
      case kTeeThroughValve: {
        Part* tee = add(HZ_TSTUECK, {{}, {}, {}});
        Part* valve = add(HZ_ABSPERRARMATUR, {{}, {}});
        Part* v2 = pipe({}, {}, 1);
        Part* v3 = pipe({}, {}, 1);
        topotest::Net::join(gen, v1);
        topotest::Net::join(gen, r1);
        topotest::Net::join(v1, tee);
        topotest::Net::join(tee, v2);
        topotest::Net::join(tee, valve);
        topotest::Net::join(valve, v3);
        topotest::Net::join(v2, hk);
        topotest::Net::join(hk, r1);
        break;
      }
      case kRadiatorOnOnePipe:
        topotest::Net::join(gen, v1);
        topotest::Net::join(gen, r1);
        topotest::Net::join(v1, hk);
        break;
    }
    EXPECT_EQ(GetHzNetwork()->classifyBauteile(), c.ok) << c.layout;
    EXPECT_EQ(reports(), c.expected) << c.layout;
  }
}

// A feeding network with a sub-network outlet, and a sub-network behind its inlet: the outlet
// names the inlet and the inlet the outlet. The sides at outlet and inlet decide the pairing.
TEST_F(HzCaptureTest, SubNetworkLinksPairedStraightOrCrossedOrRefused) {
  initialise();
  const struct {
    const char* what;
    int inletFirstSide;  // the side of the sub-network's pipe at the inlet's connection 0
    bool paired;
    bool crossed;
  } cases[] = {{"straight", 1, true, false}, {"crossed", 0, true, true}, {"unclear", -1, false, false}};
  for (const auto& c : cases) {
    freshNetwork();
    const CString outletId = addLine(0.0), inletId = addLine(10.0);
    // Feeding network at y = 0: generator, supply and return pipe, outlet.
    add(HZ_ERZEUGER, {{0, 10, 0}, {0, -10, 0}});
    Part* a = pipe({0, 10, 0}, {100, 10, 0}, 1);
    Part* b = pipe({0, -10, 0}, {100, -10, 0}, 0);
    Part* outlet = add(HZ_STRANGAUSGANG, {{100, 10, 0}, {100, -10, 0}}, -1, outletId);
    // Sub-network at y = 1000: inlet, two pipes, radiator.
    Part* inlet = add(HZ_STRANGEINGANG, {{0, 1010, 0}, {0, 990, 0}}, -1, inletId);
    const int second = c.inletFirstSide == 1 ? 0 : c.inletFirstSide == 0 ? 1 : -1;
    Part* sc = pipe({0, 1010, 0}, {100, 1010, 0}, c.inletFirstSide);
    Part* se = pipe({0, 990, 0}, {100, 990, 0}, second == -1 ? -1 : second);
    add(HZ_HEIZKOERPER, {{100, 1010, 0}, {100, 990, 0}});
    outlet->linked = inletId;
    inlet->linked = outletId;
    const int connected = ModuleComponentPool()->connectBauteile();
    EXPECT_EQ(connected, c.paired ? 1 : 0) << c.what;
    if (c.paired) {
      vxNetBauteil* supplyPartner = c.crossed ? se : sc;
      vxNetBauteil* returnPartner = c.crossed ? sc : se;
      EXPECT_EQ(a->getAnschlussAt(1)->connected, supplyPartner) << c.what;
      EXPECT_EQ(b->getAnschlussAt(1)->connected, returnPartner) << c.what;
      // Outlet and inlet left the component array and stay in the pool's lists.
      EXPECT_EQ(ModuleComponentPool()->findBauteil(outletId), nullptr) << c.what;
      EXPECT_EQ(ModuleComponentPool()->getStrangEingaenge().GetSize(), 1) << c.what;
      EXPECT_EQ(ModuleComponentPool()->getCount(), 6) << c.what;
      EXPECT_TRUE(reports().empty()) << testing::PrintToString(reports());
      // With "MARKIERUNG" on, the link is drawn on "REPORT" from the outlet's to the inlet's mid point.
      ASSERT_NE(cad->storeIntVariable(CADWrapper::MODULE_HEIZUNG, L"MARKIERUNG", 1, 0), 0);
      GetHzNetwork()->markNetLinks();
      CStringList reportLayer;
      reportLayer.AddTail(L"REPORT");
      CStringArray drawn;
      ASSERT_TRUE(cad->getModelSpaceObjectsOnLayers(reportLayer, drawn)) << c.what;
      ASSERT_EQ(drawn.GetSize(), 1) << c.what;
      vxBasePoint3dArray ends;
      ASSERT_EQ(cad->getObjectPoints(drawn[0], ends), 2);
      EXPECT_EQ(ends[0], outlet->getMidPoint());
      EXPECT_EQ(ends[1], inlet->getMidPoint());
      cad->deleteObject(drawn[0]);
      cad->storeIntVariable(CADWrapper::MODULE_HEIZUNG, L"MARKIERUNG", 0, 0);
    } else {
      EXPECT_EQ(reports(), std::vector<std::string>{"Die Teilnetzverknüpfung kann nicht hergestellt werden."})
          << c.what;
    }
  }
}

// An inlet drawn inside the outlet's own network is never linked: the capture joins nothing and
// drops the outlet's link without a report; the outlet's reset links the inlet of another
// sub-network only, and unlinking from the outlet's side ends the inlet's side too.
TEST_F(HzCaptureTest, OutletLinksAnInletOutsideItsOwnSubNetworkOnly) {
  initialise();
  freshNetwork();
  CString outletId = addLine(0.0), inletId = addLine(10.0);
  add(HZ_ERZEUGER, {{0, 10, 0}, {0, -10, 0}});
  Part* a = pipe({0, 10, 0}, {100, 10, 0}, 1);
  Part* inlet = add(HZ_STRANGEINGANG, {{100, 10, 0}, {200, 10, 0}}, -1, inletId);
  pipe({200, 10, 0}, {300, 10, 0}, 1);
  Part* outlet = add(HZ_STRANGAUSGANG, {{300, 10, 0}, {300, -10, 0}}, -1, outletId);
  pipe({300, -10, 0}, {0, -10, 0}, 0);
  outlet->linked = inletId;
  inlet->linked = outletId;
  EXPECT_EQ(ModuleComponentPool()->connectBauteile(), 1);
  EXPECT_TRUE(reports().empty()) << testing::PrintToString(reports());
  EXPECT_EQ(a->getAnschlussAt(1)->connected, inlet);

  freshNetwork();
  outletId = addLine(20.0);
  inletId = addLine(30.0);
  auto* end = new HzStrangausgang(outletId);
  auto* start = new HzStrangeingang(inletId);
  end->setSubType(HZ_AUSGANG_TEILNETZENDE);
  for (vxNetBauteil* c : {static_cast<vxNetBauteil*>(end), static_cast<vxNetBauteil*>(start)}) {
    c->addAnschluss(new vxNetAnschluss);
    c->addAnschluss(new vxNetAnschluss);
    ModuleComponentPool()->addBauteil(c);
  }
  end->setLinkedHandle(inletId);
  start->setLinkedHandle(outletId);
  end->resetCalculation();
  EXPECT_EQ(end->angebundenerEingang, start);
  EXPECT_FALSE(end->hasOwnDemand());
  EXPECT_EQ(end->getLinkageName(), CString(L"<Unbenannt>"));
  CHzTemperaturPaar pair;
  EXPECT_FALSE(start->getTemperatures(pair));  // a linked inlet is no source of its own
  // Drawn into one sub-network: not linked, whatever the key says.
  end->getAnschlussAt(0)->connected = start;
  start->getAnschlussAt(0)->connected = end;
  end->resetCalculation();
  EXPECT_EQ(end->angebundenerEingang, nullptr);
  EXPECT_TRUE(end->hasOwnDemand());
  // Unlinked from the outlet's side: both keys go, and so do the outlet's design values.
  end->setDesignHeatRate(5000.0);
  end->trennungAusstehend = 1;
  end->unlinkInlet();
  EXPECT_TRUE(end->anbindungsKey.IsEmpty());
  EXPECT_TRUE(end->getLinkedHandle().IsEmpty());
  EXPECT_TRUE(start->getLinkedOutletKey().IsEmpty());
  EXPECT_EQ(end->getDesignHeatRate(), 0.0);
  EXPECT_TRUE(start->getTemperatures(pair));
  // A key that names no drawing element links nothing.
  end->setLinkedHandle(L"FFFFFF");
  end->resetCalculation();
  EXPECT_EQ(end->angebundenerEingang, nullptr);
}

// A sub-network outlet met by the branches of a supply and a return tee: the link joins each
// tee's branch to the sub-network's pipe of its side; the tees' runs keep their pipes.
TEST_F(HzCaptureTest, SubNetworkLinkedAtTheBranchesOfTees) {
  initialise();
  freshNetwork();
  const CString outletId = addLine(0.0), inletId = addLine(10.0);
  add(HZ_ERZEUGER, {{0, 10, 0}, {0, -10, 0}});
  pipe({0, 10, 0}, {100, 10, 0}, 1);
  Part* supplyTee = add(HZ_TSTUECK, {{100, 10, 0}, {120, 10, 0}, {110, 30, 0}}, 1);
  Part* supplyRun = pipe({120, 10, 0}, {300, 10, 0}, 1);
  add(HZ_HEIZKOERPER, {{300, 10, 0}, {300, -10, 0}});
  Part* returnRun = pipe({300, -10, 0}, {120, -10, 0}, 0);
  Part* returnTee = add(HZ_TSTUECK, {{100, -10, 0}, {120, -10, 0}, {110, -30, 0}}, 0);
  pipe({100, -10, 0}, {0, -10, 0}, 0);
  Part* outlet = add(HZ_STRANGAUSGANG, {{110, 30, 0}, {110, -30, 0}}, -1, outletId);
  Part* inlet = add(HZ_STRANGEINGANG, {{0, 1010, 0}, {0, 990, 0}}, -1, inletId);
  Part* subSupply = pipe({0, 1010, 0}, {100, 1010, 0}, 1);
  Part* subReturn = pipe({0, 990, 0}, {100, 990, 0}, 0);
  add(HZ_HEIZKOERPER, {{100, 1010, 0}, {100, 990, 0}});
  outlet->linked = inletId;
  inlet->linked = outletId;
  ASSERT_EQ(ModuleComponentPool()->connectBauteile(), 1) << testing::PrintToString(reports());
  EXPECT_EQ(supplyTee->getAnschlussAt(1)->connected, supplyRun);
  EXPECT_EQ(supplyTee->getAnschlussAt(2)->connected, subSupply);
  EXPECT_EQ(returnTee->getAnschlussAt(1)->connected, returnRun);
  EXPECT_EQ(returnTee->getAnschlussAt(2)->connected, subReturn);
  EXPECT_EQ(subSupply->getAnschlussAt(0)->connected, supplyTee);
  EXPECT_EQ(subReturn->getAnschlussAt(0)->connected, returnTee);
  EXPECT_TRUE(reports().empty()) << testing::PrintToString(reports());
}

// A component that nothing reaches and an open radiator part are dropped; the closed part stays.
TEST_F(HzCaptureTest, OpenAndUnreachedPartsLeaveTheCapture) {
  initialise();
  freshNetwork();
  add(HZ_ERZEUGER, {{0, 10, 0}, {0, -10, 0}});
  pipe({0, 10, 0}, {100, 10, 0}, 1);
  pipe({0, -10, 0}, {100, -10, 0}, 0);
  add(HZ_HEIZKOERPER, {{100, 10, 0}, {100, -10, 0}});
  // A radiator with one pipe, its other connection open; a valve far away.
  Part* lone = add(HZ_HEIZKOERPER, {{500, 10, 0}, {500, -10, 0}});
  lone->displayName = L"HK offen";
  pipe({500, 10, 0}, {600, 10, 0}, 1);
  Part* far = add(HZ_ABSPERRARMATUR, {{5000, 0, 0}, {5100, 0, 0}});
  far->displayName = L"Kugelhahn";
  EXPECT_EQ(ModuleComponentPool()->connectBauteile(), 1);
  EXPECT_EQ(ModuleComponentPool()->getCount(), 4);
  const std::vector<std::string> got = reports();
  // The open radiator: each open connection (its own and the pipe's free end), with the text of
  // the host without editor; then the three dropped components, each once.
  const std::string open =
      "Das Rodevuze hat nicht verbundene Anschlüsse! Hinweis: In der Schema-Vorschau befinden sich Fehlermarkierungen.";
  EXPECT_EQ(
      got, (std::vector<std::string>{open, open, "Bauteil \"HK offen\" wird nicht erfasst",
                                     "Bauteil \"T6\" wird nicht erfasst", "Bauteil \"Kugelhahn\" wird nicht erfasst"}));
}

// One sub-network drawn once and linked from three outlets (the inlet names the first, which is
// paired): every component stands for three copies. With a pump in the sub-network the part
// holds a pump and the generator: 3 / 2 = 1 (whole numbers, as the quantities take it). The
// network has no pump behind its generator, so the build stops at the pump check, which comes
// after the multiplicity.
TEST_F(HzCaptureTest, MultiplicityOfASubNetworkLinkedFromThreeOutlets) {
  initialise();
  for (const bool withPump : {false, true}) {
    freshNetwork();
    const CString inletId = addLine(1000.0);
    const std::vector<CString> outletIds{addLine(1010.0), addLine(1020.0), addLine(1030.0)};
    for (Part* outlet : comb(HZ_STRANGAUSGANG, false, outletIds)) outlet->linked = inletId;
    Part* inlet = add(HZ_STRANGEINGANG, {{0, 1010, 0}, {0, 990, 0}}, -1, inletId);
    inlet->linked = outletIds[0];
    pipe({0, 1010, 0}, {100, 1010, 0}, 1);
    if (withPump) {
      add(HZ_PUMPE, {{100, 1010, 0}, {150, 1010, 0}});
      pipe({150, 1010, 0}, {200, 1010, 0}, 1);
    } else {
      pipe({100, 1010, 0}, {200, 1010, 0}, 1);
    }
    Part* radiator = add(HZ_HEIZKOERPER, {{200, 1010, 0}, {200, 990, 0}});
    pipe({200, 990, 0}, {0, 990, 0}, 0);
    ASSERT_EQ(ModuleComponentPool()->connectBauteile(), 1) << testing::PrintToString(reports());
    GetHzNetwork()->build();
    EXPECT_EQ(radiator->getMultiplicity(), withPump ? 1 : 3) << withPump;
  }
}

// A throttle valve in the main's first section, which comes right before the first radiator's
// section (the others have a section of the main between): the user is asked about that one.
// Yes switches its inner valve off (arrangement 16, asked no more); No leaves one warning.
TEST_F(HzCaptureTest, RadiatorsBehindAThrottleValve) {
  initialise();
  for (const int answer : {IDYES, IDNO}) {
    freshNetwork();
    const std::vector<Part*> radiators = comb(HZ_HEIZKOERPER, true, {CString(), CString(), CString()});
    ASSERT_EQ(ModuleComponentPool()->connectBauteile(), 1) << testing::PrintToString(reports());
    driver.Answer(answer, L"Es wurden 1 Heizkörper mit internen und externen Thermostatventilen gefunden.");
    ASSERT_TRUE(GetHzNetwork()->build()) << testing::PrintToString(reports());
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    std::vector<std::string> warnings;
    for (auto* r : *GetHzNetwork()->getReports())
      if (r->kind == 1) warnings.push_back(r->text.ToUtf8());
    // The report names the first radiator in its location line.
    const std::string named = "\n(Bauteil \"" + radiators[0]->getId().ToUtf8() + "\")";
    if (answer == IDYES) {
      EXPECT_TRUE(warnings.empty()) << testing::PrintToString(warnings);
      EXPECT_EQ(GetValveArrangement(radiators[0], false), 16);
      EXPECT_EQ(GetValveArrangement(radiators[1], false), -1);
      EXPECT_EQ(GetValveArrangement(radiators[2], false), -1);
      // Asked again, nothing is left to ask about.
      EXPECT_TRUE(GetHzNetwork()->checkDoubleThermostatValves());
    } else {
      const std::string warning = "Heizkörper hat möglicherweise 2 Thermostatventile. Bitte prüfen!" + named;
      EXPECT_EQ(warnings, std::vector<std::string>{warning});
    }
  }
}

// The network's text layer group: the component text layer of the network kind among its
// layers, kept under the kind's drawing variable.
TEST_F(HzCaptureTest, TextLayerGroupOfEachNetworkKind) {
  initialise();
  for (const int kind : {0, 1}) {
    SetHzNetKind(kind);
    CHzRodevuze net;
    vxNetLayerGruppe* group = net.findLayerGruppe(L"Texte");
    ASSERT_NE(group, nullptr) << kind;
    EXPECT_EQ(group->getKey(), kind ? L"LAYER_KA_TEXT" : L"LAYER_HEIZUNG_TEXT");
    CStringList layers;
    group->getLayers(layers, true);
    const CString own = cad->getComponentTextLayerName(kind);
    ASSERT_FALSE(own.IsEmpty());
    EXPECT_NE(layers.Find(own), nullptr) << own.GetString();
  }
  SetHzNetKind(0);
}

// A heat exchanger joined twice to the generator's installation and twice to pipes of no
// installation opens a second installation one level higher; joined three times to the first
// installation it is refused with the count 3.
TEST_F(HzCaptureTest, HeatExchangerOpensTheNextLevel) {
  initialise();
  using topotest::Net;
  for (const bool thrice : {false, true}) {
    freshNetwork();
    Part* gen = add(HZ_ERZEUGER, {{}, {}});
    Part* hx = add(HZ_ENTHALPIEUEBERTRAGER, {{}, {}, {}, {}});
    hx->heatExchanger = true;
    hx->displayName = L"WT";
    Part* v1 = pipe({}, {}, 1);
    Part* r1 = pipe({}, {}, 0);
    Part* v2 = pipe({}, {}, 1);
    Part* r2 = pipe({}, {}, 0);
    Part* radiator = add(HZ_HEIZKOERPER, {{}, {}});
    Net::join(gen, v1);
    if (thrice) {
      // The generator's supply splits at a tee into two supply pipes to the exchanger.
      Part* tee = add(HZ_TSTUECK, {{}, {}, {}});
      Part* v1b = pipe({}, {}, 1);
      Net::join(v1, tee);
      Net::join(tee, v1b);
      Net::join(tee, v2);
      Net::join(v1b, hx);
      Net::join(v2, hx);
      Net::join(hx, r1);
      Net::join(hx, r2);
      // The radiator hangs on the exchanger's second return, its supply pipe open.
      Net::join(r2, radiator);
      Net::join(radiator, pipe({}, {}, 1));
    } else {
      Net::join(v1, hx);
      Net::join(hx, r1);
      Net::join(hx, v2);
      Net::join(hx, r2);
      Net::join(v2, radiator);
      Net::join(radiator, r2);
    }
    Net::join(r1, gen);
    CHzRodevuze* net = GetHzNetwork();
    const bool captured = net->captureAnlagen();
    if (thrice) {
      EXPECT_FALSE(captured);
      EXPECT_EQ(reports(), std::vector<std::string>{"Das Bauteil \"WT\" wurde vom Erzeuger aus 3 mal angeschlossen."});
      continue;
    }
    ASSERT_EQ(net->getAnlagen().GetSize(), 2) << testing::PrintToString(reports());
    EXPECT_EQ(net->getAnlagen()[0]->getLevel(), 0);
    EXPECT_EQ(net->getAnlagen()[1]->getLevel(), 1);
    EXPECT_EQ(net->getLevelCounter(), 1);
    EXPECT_EQ(radiator->getAnlagenNummer(), net->getAnlagen()[1]->getNumber());
    EXPECT_EQ(gen->getAnlagenNummer(), net->getAnlagen()[0]->getNumber());
  }
}

// An inlet whose linked outlet was erased from the drawing loses the link, in memory and in its
// element's records, and becomes a start.
TEST_F(HzCaptureTest, InletOfAnErasedOutletBecomesAStart) {
  initialise();
  // The link names an erased object, a handle of no object of this drawing (another drawing's)
  // or a text that is no handle at all.
  for (const CString& kind : {CString(L"erased"), CString(L"foreign"), CString(L"no handle")}) {
    freshNetwork();
    const CString inletId = addLine(0.0), erased = addLine(10.0);
    ASSERT_TRUE(cad->deleteObject(erased));
    const CString link = kind == L"erased" ? erased : kind == L"foreign" ? CString(L"7FFFF0") : CString(L"-x:\\0");
    auto* inlet = new HzBauteilFrame(inletId, HZ_STRANGEINGANG);
    inlet->dropOpenConnections();
    inlet->addAnschluss(new vxNetAnschluss);
    inlet->addAnschluss(new vxNetAnschluss);
    inlet->setLinkedHandle(link);
    ModuleComponentPool()->addBauteil(inlet);
    Part* v = pipe({}, {}, 1);
    Part* r = pipe({}, {}, 0);
    Part* radiator = add(HZ_HEIZKOERPER, {{}, {}});
    topotest::Net::join(inlet, v);
    topotest::Net::join(inlet, r);
    topotest::Net::join(v, radiator);
    topotest::Net::join(radiator, r);
    EXPECT_TRUE(GetHzNetwork()->classifyBauteile()) << kind.ToUtf8() << testing::PrintToString(reports());
    ASSERT_EQ(GetHzNetwork()->getStartBauteile().GetSize(), 1) << kind.ToUtf8();
    EXPECT_EQ(GetHzNetwork()->getStartBauteile()[0], inlet) << kind.ToUtf8();
    EXPECT_TRUE(inlet->getLinkedHandle().IsEmpty()) << kind.ToUtf8();
    HzBauteilFrame reread(inletId, HZ_STRANGEINGANG);
    ASSERT_TRUE(reread.loadXData(ComponentRecordKinds())) << kind.ToUtf8();
    EXPECT_TRUE(reread.getLinkedHandle().IsEmpty()) << kind.ToUtf8() << reread.getLinkedHandle().GetString();
  }
}

// Two installations whose pipes have no pipe material: one report each, both examined.
TEST_F(HzCaptureTest, MissingPipeMaterialReportedPerInstallation) {
  initialise();
  freshNetwork();
  configuration().defaultRigidPipeSystem = L"Normrohre#DIN#NORM_CU#Cu-Rohr#NORMROHR";
  topotest::Net first, second;
  for (topotest::Net* n : {&first, &second}) {
    auto* section = new vxNetTeilstrecke;
    section->addBauteil(n->pipe(1));
    n->anlage->addTeilstrecke(section);
  }
  EXPECT_FALSE(CheckAnlagePipeMaterial(first.anlage.get()));
  EXPECT_FALSE(CheckAnlagePipeMaterial(second.anlage.get()));
  std::vector<std::string> titles;
  for (auto* r : *GetHzNetwork()->getReports()) titles.push_back((r->title + L"|" + r->text).ToUtf8());
  const std::string text =
      "Anlage: Rohrmaterial nicht gefunden!|Es konnte kein Rohrmaterial ermittelt werden.\nBitte prüfen Sie, ob der "
      "Herstellerdatensatz \"Normrohre\" mit dem Rohrsystem \"Cu-Rohr\" installiert ist.";
  ASSERT_EQ(titles.size(), 2u) << testing::PrintToString(titles);
  for (const std::string& t : titles) EXPECT_EQ(t.substr(0, text.size()), text);
}

// A drawn 3D pipe from x = 0 to 1000 with side connections of diameter 22 at the given x: split
// into virtual pipes and tees whose zones reach 11 drawing units (22 / 2 × the unit) either
// side of each branch point; branches closer than 10 units share one zone and a cross tee.
TEST_F(HzCaptureTest, PipeWithSideConnectionsIsSplit) {
  initialise();
  const double u = cad->getDrawingUnit(false);
  const double w = 22.0 * u / 2.0;
  const auto X = [](double x) { return vxBasePoint3d{x, 0.0, 0.0}; };
  struct Piece {
    int type;
    std::vector<vxBasePoint3d> points;
  };
  struct Case {
    const char* what;
    std::vector<double> branches;
    std::vector<Piece> expected;
  };
  const std::vector<Case> cases = {
      {"one branch in the middle",
       {500},
       {{HZ_ROHR, {X(0), X(500 - w)}},
        {HZ_ROHR, {X(500 + w), X(1000)}},
        {HZ_TSTUECK, {X(500 - w), X(500 + w), X(500)}}}},
      {"two branches 8 units apart: one zone, one cross tee",
       {500, 508},
       {{HZ_ROHR, {X(0), X(500 - w)}},
        {HZ_ROHR, {X(508 + w), X(1000)}},
        {HZ_TSTUECKKREUZ, {X(500 - w), X(508 + w), X(500), X(508)}}}},
      {"two branches apart, listed in the reverse order",
       {700, 300},
       {{HZ_ROHR, {X(0), X(300 - w)}},
        {HZ_ROHR, {X(300 + w), X(700 - w)}},
        {HZ_ROHR, {X(700 + w), X(1000)}},
        {HZ_TSTUECK, {X(300 - w), X(300 + w), X(300)}},
        {HZ_TSTUECK, {X(700 - w), X(700 + w), X(700)}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshNetwork();
    vxDbRohr* rohr = vxDbRohr::create(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), 22.0, 15.0);
    for (double x : c.branches) {
      VxAnschluss branch(AcGePoint3d(x, 0, 0), AcGeVector3d(0, 1, 0));
      branch.setVerbindungsTyp(static_cast<eVerbindungsTyp>(1));
      branch.setDurchmesser(22.0);
      rohr->appendAnschluss(branch);
    }
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(ms->appendAcDbEntity(id, rohr), Acad::eOk);
    rohr->close();
    ms->close();
    auto* pipe = new HzBauteilFrame(CString(id.handle().ascii().c_str()), HZ_ROHR);
    ASSERT_EQ(pipe->getAnschlussCount(), static_cast<int>(2 + c.branches.size()));
    ModuleComponentPool()->addBauteil(pipe);
    EXPECT_TRUE(GetHzNetwork()->createVirtualBauteile());
    vxNetBauteilPool* pool = ModuleComponentPool();
    ASSERT_EQ(pool->getCount(), static_cast<INT_PTR>(c.expected.size()));
    for (INT_PTR i = 0; i < pool->getCount(); ++i) {
      const vxNetBauteil* got = pool->getBauteile()[i];
      const Piece& want = c.expected[static_cast<size_t>(i)];
      EXPECT_EQ(got->getTypeCode(), want.type) << i;
      EXPECT_EQ(got->getCopySource(), pipe) << i;
      ASSERT_EQ(got->getAnschlussCount(), static_cast<int>(want.points.size())) << i;
      for (int k = 0; k < got->getAnschlussCount(); ++k) {
        EXPECT_NEAR(got->getAnschlussAt(k)->position.x, want.points[static_cast<size_t>(k)].x, 1e-9) << i << "/" << k;
        EXPECT_NEAR(got->getAnschlussAt(k)->position.y, want.points[static_cast<size_t>(k)].y, 1e-9) << i << "/" << k;
      }
    }
    // The split pipe lives on in its record.
    ASSERT_NE(pool->getVirtualsOfParent(pipe), nullptr);
    EXPECT_EQ(pool->getVirtualsOfParent(pipe)->getVirtuals().GetSize(), static_cast<INT_PTR>(c.expected.size()));
  }
}

// Two storey manifolds joined to each other with one connection of each left free: each gets
// the manifold hint and the open end. A valve with three connections, all joined: the open end
// at its mid point and the over-connection.
TEST_F(HzCaptureTest, ManifoldsAndOverConnectedComponents) {
  initialise();
  const std::string open =
      "Das Rodevuze hat nicht verbundene Anschlüsse! Hinweis: In der Schema-Vorschau befinden sich Fehlermarkierungen.";
  freshNetwork();
  add(HZ_ANBINDEVERTEILER, {{0, 0, 0}, {100, 0, 0}});
  add(HZ_ANBINDEVERTEILER, {{100, 0, 0}, {200, 0, 0}});
  EXPECT_EQ(ModuleComponentPool()->connectBauteile(), 0);
  EXPECT_EQ(reports(), (std::vector<std::string>{"Zusammengesetzter Verteiler wird nur teilweise benötigt.", open,
                                                 "Zusammengesetzter Verteiler wird nur teilweise benötigt.", open}));

  freshNetwork();
  Part* valve = add(HZ_ABSPERRARMATUR, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  for (const double x : {0.0, 10.0, 20.0}) pipe({x, 0, 0}, {x, 100, 0}, 1);
  EXPECT_EQ(ModuleComponentPool()->connectBauteile(), 0);
  std::vector<std::string> atValve;
  for (auto* r : *GetHzNetwork()->getReports())
    if (r->component == valve) {
      CString text = r->text;
      const int cut = text.Find(L'\n');
      atValve.push_back((cut >= 0 ? text.Left(cut) : text).ToUtf8());
    }
  EXPECT_EQ(atValve, (std::vector<std::string>{open, "Bauteil ist mehr als zulässig angeschlossen."}));
}

// Both ends of a split pipe marked open by the drawing, of different connection kinds: each end
// gets an end part at its point with the record (and kind) of the pipe's own connection there.
TEST_F(HzCaptureTest, OpenEndsOfASplitPipeGetEndParts) {
  initialise();
  freshNetwork();
  vxDbRohr* rohr = vxDbRohr::create(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), 22.0, 15.0);
  VxAnschluss branch(AcGePoint3d(500, 0, 0), AcGeVector3d(0, 1, 0));
  branch.setVerbindungsTyp(static_cast<eVerbindungsTyp>(1));
  branch.setDurchmesser(22.0);
  rohr->appendAnschluss(branch);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  ASSERT_EQ(ms->appendAcDbEntity(id, rohr), Acad::eOk);
  rohr->close();
  ms->close();
  auto* pipe = new HzBauteilFrame(CString(id.handle().ascii().c_str()), HZ_ROHR);
  ASSERT_EQ(pipe->getAnschlussCount(), 3);
  for (const int end : {0, 1}) {
    pipe->getAnschlussAt(end)->enabled = false;
    pipe->getAnschlussAt(end)->kindNumber = end == 0 ? 1 : 2;
  }
  ModuleComponentPool()->addBauteil(pipe);
  ASSERT_TRUE(GetHzNetwork()->createVirtualBauteile());
  std::vector<std::pair<double, int>> ends;  // point and kind of each end part
  for (vxNetBauteil* c : ModuleComponentPool()->getBauteile())
    if (c->getTypeCode() == HZ_ENDBAUTEIL) {
      ASSERT_EQ(c->getAnschlussCount(), 1);
      ends.emplace_back(c->getAnschlussAt(0)->position.x, c->getAnschlussAt(0)->kindNumber);
    }
  EXPECT_EQ(ends, (std::vector<std::pair<double, int>>{{0.0, 1}, {1000.0, 2}}));
  EXPECT_TRUE(pipe->getAnschlussAt(0)->generated);
  EXPECT_TRUE(pipe->getAnschlussAt(1)->generated);
}

// Two hundred side connections 40 units apart along one pipe (18 between zones: no merge): a
// tee at each, and pieces and zones cover the pipe once: 200 zones of 22 units and 201 pieces of
// 10000 - 200 × 22 in all.
TEST_F(HzCaptureTest, PipeWithHundredsOfSideConnections) {
  initialise();
  const double u = cad->getDrawingUnit(false);
  freshNetwork();
  vxDbRohr* rohr = vxDbRohr::create(AcGePoint3d(0, 0, 0), AcGePoint3d(10000, 0, 0), 22.0, 15.0);
  for (int k = 0; k < 200; ++k) {
    VxAnschluss branch(AcGePoint3d(1000 + 40.0 * k, 0, 0), AcGeVector3d(0, 1, 0));
    branch.setVerbindungsTyp(static_cast<eVerbindungsTyp>(1));
    branch.setDurchmesser(22.0);
    rohr->appendAnschluss(branch);
  }
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  ASSERT_EQ(ms->appendAcDbEntity(id, rohr), Acad::eOk);
  rohr->close();
  ms->close();
  ModuleComponentPool()->addBauteil(new HzBauteilFrame(CString(id.handle().ascii().c_str()), HZ_ROHR));
  ASSERT_TRUE(GetHzNetwork()->createVirtualBauteile());
  int tees = 0, pieces = 0;
  double piped = 0.0;
  for (vxNetBauteil* c : ModuleComponentPool()->getBauteile()) {
    if (c->getTypeCode() == HZ_TSTUECK) ++tees;
    if (c->getTypeCode() != HZ_ROHR) continue;
    ++pieces;
    piped += c->getAnschlussAt(1)->position.x - c->getAnschlussAt(0)->position.x;
  }
  EXPECT_EQ(tees, 200);
  EXPECT_EQ(pieces, 201);
  EXPECT_NEAR(piped, 10000.0 - 200 * 22.0 * u, 1e-6);
}

// Faults a user's drawing may hold, each added to the two-circuit drawing: the capture reports
// them and goes on, never crashes. A second radiator on the place of the first finds the pipes
// taken (two radiators are never joined): one of the two joins nothing and is dropped (which one
// the order of the drawing decides; the network then names the new one's handle). A line shorter
// than the drawing unit and a block without connections make no component at all. Each time the
// network itself is captured as the untouched drawing is.
TEST_F(HzCaptureTest, FaultsOfADrawingAreReportedNotFatal) {
  const struct {
    const char* what;
    void (*draw)(const wchar_t* supply, const wchar_t* symbols);
    std::vector<std::string> reported;
  } cases[] = {
      {"untouched", [](const wchar_t*, const wchar_t*) {}, {}},
      {"two radiators on one place",
       [](const wchar_t*, const wchar_t* s) { InsertBlock(L"HZ_HK11", s, 4050, 1500); },
       {"Bauteil \"Heizkörper Typ 11, 600 x 800\" wird nicht erfasst"}},
      {"line shorter than the unit",
       [](const wchar_t* v, const wchar_t*) {
         auto* l = new AcDbLine(AcGePoint3d(8000, 8000, 0), AcGePoint3d(8000.4, 8000, 0));
         l->setLayer(v);
         AppendToModelSpace(l);
       },
       {}},
      {"block without connections",
       [](const wchar_t*, const wchar_t* s) {
         BlockWithoutConnections(L"HZ_THKV");
         InsertBlock(L"HZ_THKV", s, 9000, 9000);
       },
       {}},
  };
  std::string untouched;
  for (const auto& c : cases) {
    openFixture("heating_two_circuits.dxf");
    initialise();
    configuration().captureAllComponents = 1;
    configuration().netState = 0;
    c.draw(L"EG__H__ROHRE_VL", L"EG__H__SYMBOLE_VL");
    ASSERT_TRUE(saveAndReopen()) << c.what;
    cad = CadInterface::Get();
    // The reports of every stage, as the host gets them.
    struct FirstLines : HzReportObserver {
      void seeReports(int, const vxReportUtil& list) override {
        for (auto* r : list) {
          CString text = r->text;
          const int cut = text.Find(L'\n');
          got.push_back((cut >= 0 ? text.Left(cut) : text).ToUtf8());
        }
      }
      std::vector<std::string> got;
    } seen;
    bool captured = false;
    {
      const HzReportObserverScope observed(seen);
      captured = CaptureHzNetwork();
    }
    EXPECT_TRUE(captured) << c.what;
    EXPECT_EQ(seen.got, c.reported) << c.what;
    // Which of the two radiators stays decides the handle the listing names.
    const std::string listing =
        std::regex_replace(HzNetListingText().ToUtf8(), std::regex("(Typ 11, 600 x 800) \\[[0-9A-F]+\\]"), "$1 [*]");
    if (untouched.empty()) untouched = listing;
    EXPECT_EQ(listing, untouched) << c.what;
    SetHzNetwork(nullptr);
    RenewModuleComponentPool();
  }
}

}  // namespace
