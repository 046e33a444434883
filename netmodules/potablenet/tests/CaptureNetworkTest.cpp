// The capture of the network in the real host (the editor-less host): the
// fault drawing's reports and markers worked out by hand from its
// coordinates, what survives a failed stage, drawings without a network, the
// report file of a batch run, and the gate and layer check of the commands.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>
#include <set>
#include <tuple>

#include "PotableHostFixture.h"
#include "afx/textfile.h"
#include "base3d/objects/VxReportDict.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/CaptureSelection.h"
#include "potablenet/NetCapture.h"

namespace {

namespace fs = std::filesystem;

// A report as the drawing keeps it: title, kind and place (mm).
using PlacedReport = std::tuple<std::wstring, int, long, long, long>;

// The module's installation root is a copy in the test's folder.
class CaptureFixture : public CopiedRootFixture {
 protected:
  fs::path errlogPath() const { return installRoot() / "potablenet" / "errlog.txt"; }
  CString errlog() const {
    CString text;
    afx::ReadTextFile(AfxWindowsPath(errlogPath().string()), text);
    return text;
  }

  // The reports the drawing keeps for a stage of the capture.
  std::multiset<PlacedReport> drawingReports(int stage) {
    std::multiset<PlacedReport> out;
    VxReportDict* dict = VxReportDict::getInstance(HostBridgeInterface::curDb(), AcDb::kForRead);
    if (!dict) return out;
    for (const VxReport& r : dict->getReports(VxReportKey{L"Rodevuze Trinkwasser", stage}))
      out.insert({r.title.GetString(), r.kind, std::lround(r.position.x), std::lround(r.position.y),
                  std::lround(r.position.z)});
    dict->close();
    return out;
  }

  // Positions (mm) of the report markers: block references on "Report".
  std::multiset<std::tuple<long, long, long>> markers() {
    std::multiset<std::tuple<long, long, long>> out;
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbBlockReference* ref = nullptr;
      if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
      if (CString(ref->layer()).CompareNoCase(L"Report") == 0)
        out.insert({std::lround(ref->position().x), std::lround(ref->position().y), std::lround(ref->position().z)});
      ref->close();
    }
    return out;
  }

  // Model-space entities apart from the report markers.
  size_t drawingElements() {
    size_t n = 0;
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
      n += CString(e->layer()).CompareNoCase(L"Report") != 0;
      e->close();
    }
    return n;
  }

  // A batch run: messages answered with their default, dialogs cancelled.
  bool captureInBatch() {
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    return CaptureNetwork();
  }

  int state() { return settings().networkState; }

 private:
  std::vector<AcDbObjectId> modelSpace() {
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return ids;
    for (const AcDbObjectId& id : ms->entityIds()) ids.push_back(id);
    ms->close();
    return ids;
  }
};

class FaultDrawingTest : public CaptureFixture {
 protected:
  std::string fixtureDrawing() const override { return "capture_faults.dxf"; }
};

// tools/fixturegen --faults, z = 300 throughout. Lines connect at their ends
// only, so that:
//   the pipe (2000,0)-(2000,1000) ends on the middle of the main run: its end
//     at (2000,0) stays open ("Offenes Ende", kind 0, level 3, with a marker);
//     with the WC at its other end it forms an open group;
//   the pipe (500,800)-(1600,800) crosses the branch without a tee: both its
//     ends are open; so are those of the pipe (4000,0)-(5000,0) and the WC at
//     (4500,1350) without pipe. A component none of whose connections is
//     connected gets no open-end report (its open count is not smaller than
//     its connections).
// Every component outside the closed group (house connection, tee, main run,
// branch, two WCs) is "Nicht verbundenes Bauteil gefunden" (kind 1, level 11)
// at its marker point: the middle of a pipe's ends, a WC's connection.
TEST_F(FaultDrawingTest, ReportsAndMarkersAsWorkedOutFromTheDrawing) {
  const size_t elements = drawingElements();
  ::unlink(errlogPath().c_str());
  EXPECT_TRUE(captureInBatch()) << errlog().GetString();
  EXPECT_EQ(state(), 1);

  const std::wstring open = L"Offenes Ende", lost = L"Nicht verbundenes Bauteil gefunden";
  const std::multiset<PlacedReport> expected = {
      {open, 0, 2000, 0, 300},    {lost, 1, 1050, 800, 300}, {lost, 1, 2000, 500, 300},
      {lost, 1, 2000, 1000, 300}, {lost, 1, 4500, 0, 300},   {lost, 1, 4500, 1000, 300},
  };
  EXPECT_EQ(drawingReports(kComponentReports), expected);
  EXPECT_EQ(markers(), (std::multiset<std::tuple<long, long, long>>{{2000, 0, 300}}));
  EXPECT_EQ(drawingElements(), elements);  // only markers were added

  // errlog.txt: the component stage's reports sorted, errors first; host
  // kind 1 joins title and text with ":\n".
  const CString log = errlog();
  EXPECT_EQ(log.Find(L"Offenes Ende:\nDas Rodevuze hat nicht verbundene Anschlüsse!"), 0) << log.GetString();
  int lostCount = 0;
  for (int at = log.Find(L"Nicht verbundenes Bauteil gefunden:\nDas Bauteil wird nicht erfasst"); at >= 0;
       at = log.Find(L"Nicht verbundenes Bauteil gefunden:\nDas Bauteil wird nicht erfasst", at + 1))
    ++lostCount;
  EXPECT_EQ(lostCount, 5);

  // The closed group was captured; the reports were shown and removed.
  ASSERT_NE(GetNetContainer(), nullptr);
  EXPECT_GT(GetNetContainer()->getTeilstrecken().GetSize(), 0);
  EXPECT_EQ(GetNetContainer()->getReports().GetSize(), 0);

  // A second capture erases the old markers first.
  EXPECT_TRUE(captureInBatch());
  EXPECT_EQ(markers().size(), 1u);
  EXPECT_EQ(drawingReports(kComponentReports), expected);
}

// The component stage's reports of the fault drawing with their levels, as
// the list holds them before the report step publishes and removes them.
TEST_F(FaultDrawingTest, ComponentStageReportsWithTheirLevels) {
  CBatchDriver batch;
  CUserInteractionDriverScope scope(batch);
  ASSERT_TRUE(SelectAndCaptureComponents());
  using Leveled = std::tuple<std::wstring, int, int, long, long, long>;
  std::multiset<Leveled> got;
  vxReportUtil& reports = GetNetContainer()->getReports();
  for (INT_PTR i = 0; i < reports.GetSize(); ++i) {
    const vxReportUtil::report* r = reports.GetAt(i);
    const vxBasePoint3d p = r->getPoint();
    got.insert({r->title.str().GetString(), r->kind, r->level, std::lround(p.x), std::lround(p.y), std::lround(p.z)});
  }
  const std::wstring open = L"Offenes Ende", lost = L"Nicht verbundenes Bauteil gefunden";
  EXPECT_EQ(got, (std::multiset<Leveled>{{open, 0, 3, 2000, 0, 300},
                                         {lost, 1, 11, 1050, 800, 300},
                                         {lost, 1, 11, 2000, 500, 300},
                                         {lost, 1, 11, 2000, 1000, 300},
                                         {lost, 1, 11, 4500, 0, 300},
                                         {lost, 1, 11, 4500, 1000, 300}}));
}

class BadInputTest : public CaptureFixture {
 protected:
  std::string fixtureDrawing() const override { return ""; }
  AcDbObjectId block(const wchar_t* name, std::initializer_list<AcGePoint3d> connections) {
    AcDbBlockTable* bt = nullptr;
    HostBridgeInterface::curDb()->getBlockTable(bt, AcDb::kForWrite);
    AcDbObjectId id;
    if (bt->getAt(name, id) != Acad::eOk) {
      auto* r = new AcDbBlockTableRecord;
      r->setName(name);
      bt->add(id, r);
      int n = 0;
      for (const AcGePoint3d& p : connections) {
        const std::wstring tag = L"P" + std::to_wstring(++n);
        auto* def = new AcDbAttributeDefinition(p, L"", tag.c_str(), tag.c_str());
        def->setInvisible(true);
        r->appendAcDbEntity(def);
        def->close();
      }
      r->close();
    }
    bt->close();
    return id;
  }
  void insert(const wchar_t* name, const AcGePoint3d& at, std::initializer_list<AcGePoint3d> connections) {
    addLayer(L"EG__S__SYMBOLE_TWK");
    AcDbObjectId bid = block(name, connections);
    auto* ref = new AcDbBlockReference(at, bid);
    ref->setLayer(L"EG__S__SYMBOLE_TWK");
    append(ref);
    AcDbBlockTableRecord* def = nullptr;
    acdbOpenObject(def, bid, AcDb::kForRead);
    for (const AcDbObjectId& id : def->entityIds()) {
      AcDbAttributeDefinition* ad = nullptr;
      if (acdbOpenObject(ad, id, AcDb::kForRead) != Acad::eOk) continue;
      auto* att = new AcDbAttribute;
      att->setAttributeFromBlock(ad, ref->blockTransform());
      att->setLayer(L"EG__S__SYMBOLE_TWK");
      ref->appendAttribute(att);
      att->close();
      ad->close();
    }
    def->close();
    ref->close();
  }
  void pipe(const wchar_t* layer, const AcGePoint3d& a, const AcGePoint3d& b) {
    addLayer(layer);
    auto* l = new AcDbLine(a, b);
    l->setLayer(layer);
    append(l);
    l->close();
  }
  void wc(double x) { insert(L"TW_WC", {x, 350, 0}, {{0, -350, 0}}); }
  void houseConnection(double x) { insert(L"TW_HAUSANSCHLUSS", {x, 0, 0}, {{150, 0, 0}}); }

 private:
  void append(AcDbEntity* e) {
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite);
    ms->appendAcDbEntity(e);
    ms->close();
  }
};

// Drawings without a network to capture: each fails with its report in
// errlog.txt, nothing thrown, the drawing changed by report symbols only.
// A failed component stage leaves no network container; a failed section
// stage keeps container and pool in the editor-less host.
TEST_F(BadInputTest, DrawingsWithoutANetworkFailWithTheirReport) {
  struct Case {
    const char* what;
    std::function<void()> draw;
    const wchar_t* title;
    bool sectionStage;  // the component stage passed
  };
  const Case cases[] = {
      {"no network layers", [] {}, L"Keine Objekte auf angegebenen Layern.", false},
      {"empty network layers",
       [this] {
         addLayer(L"EG__S__ROHRE_TWK");
         addLayer(L"EG__S__SYMBOLE_TWK");
       },
       L"Keine Objekte auf angegebenen Layern.", false},
      {"no net start",
       [this] {
         wc(0);
         pipe(L"EG__S__ROHRE_TWK", {0, 0, 0}, {1000, 0, 0});
         wc(1000);
       },
       L"Kein Netzanfang gefunden", true},
      {"only circulation pipes",
       [this] {
         houseConnection(-150);
         pipe(L"EG__S__ROHRE_TWZ", {0, 0, 0}, {1000, 0, 0});
         houseConnection(850);
       },
       L"Keine Trinkwasser-Leitungen gefunden.", true},
      // Nothing connects: each component connected to nothing is named.
      {"a WC alone", [this] { wc(0); }, L"Nicht verbundenes Bauteil:", false},
      {"a pipe alone",
       [this] {
         pipe(L"EG__S__ROHRE_TWK", {0, 0, 0}, {1000, 0, 0});
       },
       L"Nicht verbundenes Bauteil:", false},
      {"a WC without its connection attribute",
       [this] {
         insert(L"TW_WC", {0, 350, 0}, {});
         pipe(L"EG__S__ROHRE_TWK", {0, 0, 0}, {1000, 0, 0});
       },
       L"Nicht verbundenes Bauteil:", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    c.draw();
    const size_t elements = drawingElements();
    // A report file of an earlier run does not survive.
    ASSERT_TRUE(afx::WriteTextFile(AfxWindowsPath(errlogPath().string()), L"alt"));
    bool captured = true;
    EXPECT_NO_THROW(captured = captureInBatch());
    EXPECT_FALSE(captured);
    EXPECT_EQ(state(), 0);
    const CString log = errlog();
    EXPECT_GE(log.Find(c.title), 0) << log.GetString();
    EXPECT_LT(log.Find(L"alt"), 0) << log.GetString();
    EXPECT_EQ(drawingElements(), elements);
    EXPECT_EQ(GetNetContainer() != nullptr, c.sectionStage);
    if (c.sectionStage) {
      EXPECT_GT(ModuleComponentPool()->getCount(), 0);
    }
  }
}

// The gate of the commands: a captured network is taken as it is; asked and
// declined, nothing is captured; quiet, it captures without asking.
TEST_F(FaultDrawingTest, GateAsksBeforeCapturing) {
  driver.Answer(IDNO, L"Soll die Erfassung jetzt gestartet werden?");
  EXPECT_EQ(EnsureNetCaptured(nullptr, false), 0);
  EXPECT_EQ(state(), 0);
  EXPECT_EQ(driver.Remaining(), 0u);

  {
    // The batch's answers to what the capture asks.
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    EXPECT_EQ(EnsureNetCaptured(nullptr, true), 1);
  }
  EXPECT_EQ(state(), 1);
  EXPECT_EQ(EnsureNetCaptured(nullptr, false), 1);  // no question when captured
}

TEST_F(FaultDrawingTest, ElementOnNoAllowedLayerIsToldAndSkipped) {
  CStringList allowed;
  allowed.AddTail(L"EG__S__ROHRE_TWK");
  allowed.AddTail(L"EG__S__SYMBOLE_TWK");
  EXPECT_TRUE(CheckLayersAllowed(L"0;EG__S__SYMBOLE_TWK", allowed));
  driver.Answer(IDOK, L"Element liegt auf keinem zulässigen Layer!\n0;TEXT");
  EXPECT_FALSE(CheckLayersAllowed(L"0;TEXT", allowed));
  EXPECT_EQ(driver.Remaining(), 0u);
}

}  // namespace

namespace {

// A component named by its type code and the position (mm) of its first
// connection: a line by its start, a polyline by its last vertex (the CAD
// bridge gives a polyline's connections end first), a block by its P1.
std::wstring Key(const vxNetBauteil* c) {
  const vxBasePoint3d p = c->getAnschlussCount() ? c->getAnschlussAt(0)->position : vxBasePoint3d();
  wchar_t buf[64];
  std::swprintf(buf, 64, L"%d@%ld,%ld,%ld", c->getTypeCode(), std::lround(p.x), std::lround(p.y), std::lround(p.z));
  return buf;
}

std::vector<std::wstring> Members(const vxNetTeilstrecke* s) {
  std::vector<std::wstring> out;
  for (INT_PTR i = 0; i < s->getBauteilCount(); ++i) out.push_back(Key(s->getBauteilAt(i)));
  return out;
}

class HouseCaptureTest : public CaptureFixture {};

// The house (tools/fixturegen), worked out by hand from its coordinates and
// the order in which it was drawn. The walk from the house connection cuts
// the network at the tees, at the water heater, at consumers with two
// connections (a section of their own) and where a line meets a polyline;
// the successor links and the expansion give eight flow paths. The
// numbering places the flow path with most components first (hot to the
// shower, 21), then its partner to the same consumer, follows the pending
// branches (basin, sink, then WC upstairs before the WC downstairs) and puts
// cold water before hot water at each consumer; sections and components are
// numbered along the flow paths in that order, the circulation last.
// Lengths in mm from the vertices.
TEST_F(HouseCaptureTest, SectionsFlowPathsCirculationAndInstallationAsWorkedOut) {
  ::unlink(errlogPath().c_str());
  ASSERT_TRUE(captureInBatch()) << errlog().GetString();
  EXPECT_EQ(state(), 1);
  // The section stage may note pipe systems without their own tables; the
  // component stage reports nothing.
  EXPECT_TRUE(drawingReports(kComponentReports).empty());
  EXPECT_TRUE(markers().empty());
  vxNetContainer* net = GetNetContainer();
  ASSERT_NE(net, nullptr);

  struct Section {
    std::vector<std::wstring> members;
    double length;  // mm
  };
  const wchar_t* HA = L"100@650,1000,300";
  // By number: section n is expected[n - 1].
  const std::vector<Section> expected = {
      // The meter, the backflow preventer and the shut-off valve lie in the main's section; only its
      // pipes count: 350 to the meter, then three of 100 between meter, valves and T1.
      {{HA, L"1@650,1000,300", L"112@1000,1000,300", L"1@1300,1000,300", L"120@1400,1000,300", L"1@1600,1000,300",
        L"121@1700,1000,300", L"1@1900,1000,300", L"105@2000,1000,300"},
       350 + 100 + 100 + 100},
      {{L"1@4000,1000,300", L"105@4000,1000,300"}, 900 + 1000},
      {{L"1@4100,1000,300", L"105@6000,1000,300"}, 1900},
      {{L"1@6100,1000,300", L"1@7000,1000,300", L"105@7000,1000,3300"}, 900 + 3000},
      {{L"1@7000,1100,3300", L"105@7000,2500,3300"}, 1400},
      {{L"1@7450,4000,3300"}, 1400 + 450},
      {{L"107@7450,4000,3300"}, 0},  // shower
      {{L"1@2050,1050,300", L"110@2050,1600,300"}, 550},
      {{L"1@2850,1600,300", L"105@4150,1600,300"}, 1300},
      {{L"1@4250,1600,300"}, 2950},   // line before the polyline riser
      {{L"1@7200,1600,3300"}, 3000},  // hot riser (3D polyline)
      {{L"1@7200,1600,3300", L"105@7200,2600,3300"}, 1000},
      {{L"1@7200,2700,3300", L"105@7200,3600,3300"}, 800},  // T8, the circulation take-off
      {{L"1@7550,4000,3300"}, 300 + 350 + 100},
      {{L"1@5900,2700,3300"}, 1050 + 150},
      {{L"107@5900,2700,3300"}, 0},  // wash basin
      {{L"1@6000,2700,3300"}, 1150 + 50},
      {{L"1@4050,3000,300"}, 1950},
      {{L"107@4050,3000,300"}, 0},              // sink
      {{L"1@4150,3000,300"}, 1250 + 50 + 100},  // hot to the sink, drawn after its cold side
      {{L"1@6950,1050,3300", L"107@5950,1050,3300"}, 1000},
      {{L"1@6500,2000,300", L"107@6500,2000,300"}, 950 + 450},
  };
  ASSERT_EQ(net->getTeilstrecken().GetSize(), static_cast<INT_PTR>(expected.size()));
  for (INT_PTR i = 0; i < net->getTeilstrecken().GetSize(); ++i) {
    SCOPED_TRACE(i + 1);
    vxNetTeilstrecke* s = net->getTeilstrecken()[i];
    EXPECT_EQ(s->getNumber(), i + 1);
    EXPECT_EQ(Members(s), expected[static_cast<size_t>(i)].members);
    EXPECT_NEAR(s->getLength() * 1000.0, expected[static_cast<size_t>(i)].length, 1.0);
  }

  // Eight flow paths from the house connection, by number: their sections
  // (numbers), end consumer and medium.
  struct Path {
    std::vector<int> sections;
    const wchar_t* end;
    int medium;
  };
  const wchar_t* shower = L"107@7450,4000,3300";
  const wchar_t* basin = L"107@5900,2700,3300";
  const wchar_t* sink = L"107@4050,3000,300";
  const std::vector<Path> paths = {
      {{1, 2, 3, 4, 5, 6, 7}, shower, MEDIUM_KALT},
      {{1, 8, 9, 10, 11, 12, 13, 14, 7}, shower, MEDIUM_WARM},
      {{1, 2, 3, 4, 5, 15, 16}, basin, MEDIUM_KALT},
      {{1, 8, 9, 10, 11, 12, 17, 16}, basin, MEDIUM_WARM},
      {{1, 2, 18, 19}, sink, MEDIUM_KALT},
      {{1, 8, 9, 20, 19}, sink, MEDIUM_WARM},
      {{1, 2, 3, 4, 21}, L"107@5950,1050,3300", MEDIUM_KALT},
      {{1, 2, 3, 22}, L"107@6500,2000,300", MEDIUM_KALT},
  };
  auto numbers = [](const vxNetFliessweg* f) {
    std::vector<int> out;
    for (INT_PTR i = 0; i < f->getTeilstreckenCount(); ++i) out.push_back(f->getTeilstreckeAt(i)->getNumber());
    return out;
  };
  ASSERT_EQ(net->getFliesswege().GetSize(), static_cast<INT_PTR>(paths.size()));
  for (INT_PTR i = 0; i < net->getFliesswege().GetSize(); ++i) {
    SCOPED_TRACE(i + 1);
    vxNetFliessweg* f = net->getFliesswege()[i];
    const Path& want = paths[static_cast<size_t>(i)];
    EXPECT_EQ(f->getNumber(), i + 1);
    EXPECT_EQ(numbers(f), want.sections);
    ASSERT_NE(f->getStartBauteil(), nullptr);
    EXPECT_EQ(Key(f->getStartBauteil()), HA);
    ASSERT_NE(f->getEndBauteil(), nullptr);
    EXPECT_EQ(Key(f->getEndBauteil()), want.end);
    EXPECT_EQ(static_cast<int>(f->getMedium()), want.medium);
  }

  // Components numbered along the sections in number order, the circulation
  // pipes last (42 to 44); the pool is sorted by number.
  std::vector<std::wstring> byNumber;
  for (const Section& s : expected) byNumber.insert(byNumber.end(), s.members.begin(), s.members.end());
  for (const wchar_t* circulation : {L"1@2450,2000,300", L"1@7400,3550,3300", L"1@7250,3550,3300"})
    byNumber.push_back(circulation);
  const vxNetBauteilArray& pool = ModuleComponentPool()->getBauteile();
  ASSERT_EQ(pool.GetSize(), static_cast<INT_PTR>(byNumber.size()));
  for (INT_PTR i = 0; i < pool.GetSize(); ++i) {
    EXPECT_EQ(pool[i]->getNumber(), i + 1);
    EXPECT_EQ(Key(pool[i]), byNumber[static_cast<size_t>(i)]) << i + 1;
  }

  // The circulation back to the heater: one installation started at the
  // pipe at the heater, one section of the three circulation pipes
  // (250 + 4950 + 1800, riser 3000, 150), number 23; its draw-off flow path
  // runs from the heater's hot side to T8.
  ASSERT_EQ(net->getZirkAnlagen().GetSize(), 1);
  ASSERT_EQ(net->getZirkTeilstrecken().GetSize(), 1);
  EXPECT_EQ(Members(net->getZirkTeilstrecken()[0]),
            (std::vector<std::wstring>{L"1@2450,2000,300", L"1@7400,3550,3300", L"1@7250,3550,3300"}));
  EXPECT_EQ(net->getZirkTeilstrecken()[0]->getNumber(), 23);
  EXPECT_NEAR(net->getZirkTeilstrecken()[0]->getLength() * 1000.0, 10150, 1.0);
  ASSERT_EQ(net->getZirkFliesswege().GetSize(), 1);
  EXPECT_EQ(net->getZirkFliesswege()[0]->getNumber(), 1);
  vxNetFliessweg* drawOff = net->getZirkFliesswege()[0]->getZirkPartner();
  ASSERT_NE(drawOff, nullptr);
  EXPECT_EQ(numbers(drawOff), (std::vector<int>{9, 10, 11, 12, 13}));

  // One installation, number 1, started at the house connection, with all
  // flow paths and ordinary sections and the circulation installation; its
  // components are the 41 of the ordinary sections, in number order.
  ASSERT_EQ(net->getAnlagen().GetSize(), 1);
  vxNetAnlage* installation = net->getAnlagen()[0];
  EXPECT_EQ(installation->getNumber(), 1);
  EXPECT_EQ(Key(installation->getStartBauteil()), HA);
  EXPECT_EQ(installation->getFliesswege().GetSize(), 8);
  EXPECT_EQ(installation->getTeilstrecken().GetSize(), 22);
  EXPECT_EQ(installation->getZirkAnlagen().GetSize(), 1);
  ASSERT_EQ(installation->getBauteile().GetSize(), 41);
  for (INT_PTR i = 0; i < installation->getBauteile().GetSize(); ++i)
    EXPECT_EQ(installation->getBauteile()[i]->getNumber(), i + 1);
}

// The flow directions before a calculation, worked out from the flow paths
// above in number order: every pipe enters (0) at its upstream end and
// leaves (1) at the other, a tee takes in at one connection and gives out at
// two, consumers only take in; the heater's connection from the
// circulation is an inlet (the circulation installation's rule), its
// connection to the first hot pipe an outlet.
TEST_F(HouseCaptureTest, FlowDirectionsAlongTheFlowPaths) {
  ASSERT_TRUE(captureInBatch()) << errlog().GetString();
  vxNetContainer* net = GetNetContainer();
  ASSERT_NE(net, nullptr);
  net->prepareFlowDirections();

  using P = std::tuple<long, long, long>;
  auto at = [](const vxNetAnschluss* a) {
    return P{std::lround(a->position.x), std::lround(a->position.y), std::lround(a->position.z)};
  };
  // Pipes from their upstream to their downstream end.
  const std::vector<std::pair<P, P>> pipes = {
      {{650, 1000, 300}, {1000, 1000, 300}},    {{1300, 1000, 300}, {1400, 1000, 300}},
      {{1600, 1000, 300}, {1700, 1000, 300}},   {{1900, 1000, 300}, {2000, 1000, 300}},
      {{2050, 1050, 300}, {2050, 1600, 300}},   {{2100, 1000, 300}, {4000, 1000, 300}},
      {{4050, 1050, 300}, {4050, 3000, 300}},   {{4100, 1000, 300}, {6000, 1000, 300}},
      {{6050, 1050, 300}, {6500, 2000, 300}},   {{6100, 1000, 300}, {7000, 1000, 300}},
      {{7000, 1000, 300}, {7000, 1000, 3300}},  {{2850, 1600, 300}, {4150, 1600, 300}},
      {{4200, 1650, 300}, {4150, 3000, 300}},   {{4250, 1600, 300}, {7200, 1600, 300}},
      {{7200, 1600, 300}, {7200, 1600, 3300}},  {{6950, 1050, 3300}, {5950, 1050, 3300}},
      {{7000, 1100, 3300}, {7000, 2500, 3300}}, {{7000, 2600, 3300}, {7450, 4000, 3300}},
      {{6950, 2550, 3300}, {5900, 2700, 3300}}, {{7200, 1600, 3300}, {7200, 2600, 3300}},
      {{7200, 2700, 3300}, {7200, 3500, 3300}}, {{7200, 3600, 3300}, {7550, 4000, 3300}},
      {{7150, 2650, 3300}, {6000, 2700, 3300}},
  };
  // Other components by key: the direction at each connection in order.
  const std::map<std::wstring, std::vector<int>> others = {
      {L"100@650,1000,300", {1}},         {L"112@1000,1000,300", {0, 1}},     {L"120@1400,1000,300", {0, 1}},
      {L"121@1700,1000,300", {0, 1}},     {L"105@2000,1000,300", {0, 1, 1}},  {L"110@2050,1600,300", {0, 1, 0}},
      {L"105@4000,1000,300", {0, 1, 1}},  {L"105@6000,1000,300", {0, 1, 1}},  {L"105@4150,1600,300", {0, 1, 1}},
      {L"105@7000,1000,3300", {0, 1, 1}}, {L"105@7000,2500,3300", {0, 1, 1}}, {L"105@7200,2600,3300", {0, 1, 1}},
      {L"105@7200,3600,3300", {1, 1, 0}},  // T8: out to the shower and the circulation, in from below
      {L"107@4050,3000,300", {0, 0}},     {L"107@6500,2000,300", {0}},        {L"107@5950,1050,3300", {0}},
      {L"107@7450,4000,3300", {0, 0}},    {L"107@5900,2700,3300", {0, 0}},
  };
  size_t pipesSeen = 0, othersSeen = 0;
  for (INT_PTR i = 0; i < net->getTeilstrecken().GetSize(); ++i) {
    const vxNetTeilstrecke* s = net->getTeilstrecken()[i];
    for (INT_PTR j = 0; j < s->getBauteilCount(); ++j) {
      const vxNetBauteil* c = s->getBauteilAt(j);
      SCOPED_TRACE(Key(c));
      if (c->isRohr()) {
        const P a = at(c->getAnschlussAt(0)), b = at(c->getAnschlussAt(1));
        auto found = std::find_if(pipes.begin(), pipes.end(), [&](const std::pair<P, P>& p) {
          return (p.first == a && p.second == b) || (p.first == b && p.second == a);
        });
        ASSERT_NE(found, pipes.end());
        ++pipesSeen;
        const bool drawnDownstream = found->first == a;
        EXPECT_EQ(c->getAnschlussAt(0)->flowDirection, drawnDownstream ? 0 : 1);
        EXPECT_EQ(c->getAnschlussAt(1)->flowDirection, drawnDownstream ? 1 : 0);
        continue;
      }
      auto found = others.find(Key(c));
      ASSERT_NE(found, others.end());
      ++othersSeen;
      std::vector<int> got;
      for (int n = 0; n < c->getAnschlussCount(); ++n) got.push_back(c->getAnschlussAt(n)->flowDirection);
      EXPECT_EQ(got, found->second);
    }
  }
  EXPECT_EQ(pipesSeen, pipes.size());
  EXPECT_EQ(othersSeen, others.size());
}

}  // namespace
