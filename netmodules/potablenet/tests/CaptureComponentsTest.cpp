// The component stage of the capture in the real host: connecting the pool
// (tapping fittings, checks, sub-network links, closed groups, pipe types),
// virtual components at pipe branches, the medium of an element and the
// selection of the elements.
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <base3d/objects/base3dObjects.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>

#include "PipeTables.h"
#include "PotableHostFixture.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwStrangausgang.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/TwWasserbereiter.h"
#include "netmodel/vxNetFliessweg.h"
#include "potablenet/CaptureSelection.h"

namespace {

constexpr int32_t kTap = 50406;

struct Expected {
  int kind;
  int level;
  const wchar_t* title;
  vxBasePoint3d point;
};

bool Near(const vxBasePoint3d& a, const vxBasePoint3d& b) {
  return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6 && std::abs(a.z - b.z) < 1e-6;
}

std::string Describe(const vxReportUtil& reports) {
  std::string out;
  for (INT_PTR i = 0; i < reports.GetSize(); ++i) {
    const vxReportUtil::report* r = reports.GetAt(i);
    out += std::to_string(r->kind) + "/" + std::to_string(r->level) + " " + CString(r->title).ToUtf8() + " @" +
           std::to_string(r->point[0]) + "," + std::to_string(r->point[1]) + "\n";
  }
  return out;
}

class CaptureStageTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    initialise();
    unit = cad->getDrawingUnit(false);
  }

  vxNetBauteilPool& pool() { return *ModuleComponentPool(); }
  vxReportUtil& reports() { return GetNetContainer()->getReports(); }

  // A component with connections at the points (x along the x axis when y
  // and z are left out), added to the pool.
  template <class T>
  T* add(std::initializer_list<vxBasePoint3d> points, uint16_t medium = MEDIUM_UNBEKANNT) {
    CString id;
    id.Format(L"F%04X", ++m_next);
    auto* component = new T(id);
    for (const vxBasePoint3d& p : points) {
      auto* connection = new vxNetAnschluss;
      connection->position = p;
      component->addAnschluss(connection);
    }
    component->setMedium(medium);
    pool().addBauteil(component);
    return component;
  }
  static vxBasePoint3d X(double x, double y = 0.0) { return {x, y, 0.0}; }

  // The insertion points of the report symbols in the drawing.
  std::vector<vxBasePoint3d> markers() {
    CStringArray handles;
    CStringList layers, types;
    layers.AddTail(L"REPORT*");
    std::vector<vxBasePoint3d> points;
    if (!cad->selectObjects(L"_X", handles, layers, types, L"")) return points;
    for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
      vxBasePoint3d p;
      double rotation = 0.0;
      if (cad->getInsertionPoint(handles[i], p, rotation)) points.push_back(p);
    }
    return points;
  }

  void fresh() {
    RenewModuleNetwork();
    cad->eraseReportSymbols();
  }

  double unit = 1.0;

 private:
  int m_next = 0;
};

// The house connection, a cold pipe and a consumer from x to x + 1000.
struct Line {
  TwHausanschluss* start;
  TwRohr* pipe;
  TwVerbraucher* end;
};

TEST_F(CaptureStageTest, ConnectingTheNetworkReportsAsTheRulesSay) {
  const CString schemaText =
      L"Das Rodevuze hat nicht verbundene Anschlüsse! Hinweis: In der Schema-Vorschau befinden sich "
      L"Fehlermarkierungen.";
  const auto line = [this](double x) {
    Line l;
    l.start = add<TwHausanschluss>({X(x)});
    l.pipe = add<TwRohr>({X(x), X(x + 1000)}, MEDIUM_KALT);
    l.end = add<TwVerbraucher>({X(x + 1000)});
    return l;
  };
  struct Case {
    const char* what;
    std::function<std::function<void()>()> build;  // builds, returns the check of the result
    int result;
    std::vector<Expected> expected;
    std::vector<vxBasePoint3d> marks;
  };
  const std::vector<Case> cases = {
      {"a tapping fitting between pipe and consumer goes",
       [&] {
         auto* start = add<TwHausanschluss>({X(0)});
         auto* pipe = add<TwRohr>({X(0), X(1000)}, MEDIUM_KALT);
         add<TwFormstueck>({X(1000), X(1050)})->setSubType(kTap);
         auto* tap = add<TwVerbraucher>({X(1050)});
         return std::function<void()>([=, this] {
           ASSERT_EQ(pool().getCount(), 3);
           EXPECT_EQ(pool().getBauteile()[2], tap);
           EXPECT_EQ(pipe->getAnschlussAt(1)->connected, tap);
           EXPECT_EQ(tap->getAnschlussAt(0)->connected, pipe);
           EXPECT_EQ(start->getMedium(), MEDIUM_KALT);
         });
       },
       1,
       {},
       {}},
      {"a tapping fitting between two valves stays",
       [&] {
         add<TwHausanschluss>({X(0)});
         add<TwRohr>({X(0), X(1000)}, MEDIUM_KALT);
         add<TwAbsperrventil>({X(1000), X(1100)});
         auto* fitting = add<TwFormstueck>({X(1100), X(1150)});
         fitting->setSubType(kTap);
         add<TwAbsperrventil>({X(1150), X(1250)});
         add<TwRohr>({X(1250), X(2250)}, MEDIUM_KALT);
         add<TwVerbraucher>({X(2250)});
         return std::function<void()>([=, this] {
           EXPECT_EQ(pool().getCount(), 7);
           EXPECT_EQ(pool().getBauteile()[3], fitting);
         });
       },
       1,
       {},
       {}},
      {"a house connection with two pipes",
       [&] {
         add<TwHausanschluss>({X(0), X(0, 100)});
         add<TwRohr>({X(0), X(1000)}, MEDIUM_KALT);
         add<TwVerbraucher>({X(1000)});
         add<TwRohr>({X(0, 100), X(-1000, 100)}, MEDIUM_KALT);
         add<TwVerbraucher>({X(-1000, 100)});
         return std::function<void()>([] {});
       },
       0,
       {{0, 1, L"Anschlussfehler Start-/Endbauteil", X(0, 50)},
        {0, 10, L"Überzählig angeschlossenes Bauteil.", X(0, 50)}},
       {X(0, 50)}},
      {"a pipe with one open end",
       [&] {
         add<TwHausanschluss>({X(0)});
         add<TwRohr>({X(0), X(1000)}, MEDIUM_KALT);
         return std::function<void()>([this, schemaText] {
           ASSERT_EQ(reports().GetSize(), 1);
           EXPECT_EQ(CString(reports().GetAt(0)->text).Find(schemaText + L"\nMögliche Ursachen:\n- Doppelte Bauteile"),
                     0);
         });
       },
       0,
       {{0, 3, L"Offenes Ende", X(1000)}},
       {X(1000)}},
      {"an unneeded wall plate at a consumer",
       [&] {
         add<TwVerbraucher>({X(0)});
         add<TwDose>({X(0), X(0, 300)});
         return std::function<void()>([] {});
       },
       0,
       {{0, 1, L"Überflüssige Wandscheibe", X(0)}, {0, 3, L"Offenes Ende", X(0, 300)}},
       {X(0, 300)}},
      {"a wall plate between pipes, without consumer",
       [&] {
         add<TwHausanschluss>({X(0)});
         add<TwRohr>({X(0), X(1000)}, MEDIUM_KALT);
         add<TwDose>({X(1000), X(1000, 10)});
         add<TwRohr>({X(1000, 10), X(2000, 10)}, MEDIUM_KALT);
         add<TwVerbraucher>({X(2000, 10)});
         return std::function<void()>([] {});
       },
       1,
       {{0, 1, L"Wandscheibe ohne Entnahmestelle", X(1000, 5)}},
       {}},
      {"a composite manifold with an open connection",
       [&] {
         add<TwHausanschluss>({X(0)});
         add<TwRohr>({X(0), X(1000)}, MEDIUM_KALT);
         add<TwVerteiler>({X(1000), X(1100)});
         add<TwVerteiler>({X(1100), X(1200)});
         return std::function<void()>([] {});
       },
       0,
       {{0, 1, L"Offene Enden an Verteiler", X(1050)}, {0, 3, L"Offenes Ende", X(1200)}},
       {X(1200)}},
      {"open count without an open connection",
       [&] {
         add<TwHausanschluss>({X(0)});
         add<TwRohr>({X(0), X(1000)}, MEDIUM_KALT);
         add<TwTStueck>({X(1000), X(1000, 500)});
         add<TwRohr>({X(1000, 500), X(2000, 500)}, MEDIUM_KALT);
         add<TwVerbraucher>({X(2000, 500)});
         return std::function<void()>([this, schemaText] {
           ASSERT_EQ(reports().GetSize(), 1);
           EXPECT_EQ(CString(reports().GetAt(0)->text).Find(schemaText), 0);
           EXPECT_NE(reports().GetAt(0)->component, nullptr);
         });
       },
       0,
       {{0, 3, L"Fehlerhafte Konstruktion", X(1000, 250)}},
       {X(1000, 250)}},
      {"a closed and an open group: the open one goes",
       [&] {
         const Line kept = line(0);
         add<TwRohr>({X(5000), X(6000)}, MEDIUM_KALT);
         return std::function<void()>([=, this] {
           ASSERT_EQ(pool().getCount(), 3);
           EXPECT_EQ(pool().getBauteile()[0], kept.start);
           EXPECT_EQ(pool().getBauteile()[2], kept.end);
         });
       },
       1,
       // Nothing of the pipe is connected: no open-end check, only the drop.
       {{1, 11, L"Nicht verbundenes Bauteil gefunden", X(5500)}},
       {}},
      {"a reported component that goes leaves its report without it",
       [&] {
         line(0);
         add<TwHausanschluss>({X(5000)});
         add<TwRohr>({X(5000), X(6000)}, MEDIUM_KALT);
         add<TwTStueck>({X(6000), X(6000, 500)});
         add<TwRohr>({X(6000, 500), X(7000, 500)}, MEDIUM_KALT);
         add<TwVerbraucher>({X(7000, 500)});
         return std::function<void()>([this] {
           EXPECT_EQ(pool().getCount(), 3);
           EXPECT_EQ(reports().GetAt(0)->component, nullptr);
           ASSERT_EQ(reports().GetAt(0)->elementIds.GetSize(), 1);
         });
       },
       1,
       {{0, 3, L"Fehlerhafte Konstruktion", X(6000, 250)},
        {1, 11, L"Nicht verbundenes Bauteil gefunden", X(5000)},
        {1, 11, L"Nicht verbundenes Bauteil gefunden", X(5500)},
        {1, 11, L"Nicht verbundenes Bauteil gefunden", X(6000, 250)},
        {1, 11, L"Nicht verbundenes Bauteil gefunden", X(6500, 500)},
        {1, 11, L"Nicht verbundenes Bauteil gefunden", X(7000, 500)}},
       {X(6000, 250)}},
      {"duplicate consumers at one place",
       [&] {
         line(0);
         add<TwVerbraucher>({X(1000)});
         return std::function<void()>([this] { EXPECT_EQ(pool().getCount(), 3); });
       },
       1,
       {{1, 11, L"Nicht verbundenes Bauteil gefunden", X(1000)}},
       {}},
      {"a sub-network start outside the kept groups is deleted",
       [&] {
         line(0);
         add<TwStrangeingang>({X(9000)});
         return std::function<void()>([this] {
           EXPECT_EQ(pool().getCount(), 3);
           EXPECT_EQ(pool().getStrangEingaenge().GetSize(), 0);
         });
       },
       1,
       {{1, 11, L"Nicht verbundenes Bauteil gefunden", X(9000)}},
       {}},
      {"a pipe between a cold and a hot valve",
       [&] {
         add<TwHausanschluss>({X(0)});
         add<TwRohr>({X(0), X(1000)}, MEDIUM_KALT);
         add<TwAbsperrventil>({X(1000), X(1100)}, MEDIUM_KALT);
         add<TwRohr>({X(1100), X(2100)}, MEDIUM_KALT);
         add<TwAbsperrventil>({X(2100), X(2200)}, MEDIUM_WARM);
         add<TwRohr>({X(2200), X(3200)}, MEDIUM_WARM);
         add<TwVerbraucher>({X(3200)});
         return std::function<void()>([] {});
       },
       0,
       {{0, 1, L"Ungleiche Leitungstypen in einer Leitungsstrecke", X(2100)}},
       {X(2100)}},
      {"a sub-network end linked to a start of another medium",
       [&] {
         auto* start = add<TwStrangeingang>({X(0)});
         add<TwRohr>({X(0), X(1000)}, MEDIUM_KALT);
         add<TwVerbraucher>({X(1000)});
         add<TwHausanschluss>({X(4000)});
         add<TwRohr>({X(4000), X(5000)}, MEDIUM_WARM);
         add<TwStrangausgang>({X(5000)})->setVerknuepfungsId(start->getId());
         return std::function<void()>([] {});
       },
       0,
       {{0, 1, L"Teilnetzverknüpfung ungültig (Medien ungleich)", X(5000)}},
       {X(0), X(5000)}},
      {"one end linked to a start: joined through extra connections",
       [&] {
         auto* start = add<TwStrangeingang>({X(0)});
         auto* pipe = add<TwRohr>({X(0), X(1000)}, MEDIUM_KALT);
         add<TwVerbraucher>({X(1000)});
         add<TwHausanschluss>({X(4000)});
         add<TwRohr>({X(4000), X(5000)}, MEDIUM_KALT);
         auto* end = add<TwStrangausgang>({X(5000)});
         end->setVerknuepfungsId(start->getId());
         return std::function<void()>([=, this] {
           EXPECT_EQ(pool().getCount(), 6);
           ASSERT_EQ(start->getAnschlussCount(), 2);
           EXPECT_EQ(start->getAnschlussAt(0)->connected, end);
           EXPECT_EQ(start->getAnschlussAt(1)->connected, pipe);
           ASSERT_EQ(end->getAnschlussCount(), 2);
           EXPECT_EQ(end->getAnschlussAt(1)->connected, start);
           EXPECT_TRUE(Near(end->getAnschlussAt(1)->position, X(5000)));
         });
       },
       1,
       {},
       {}},
      {"two ends linked to one start get no extra connections",
       [&] {
         auto* start = add<TwStrangeingang>({X(0)});
         add<TwRohr>({X(0), X(1000)}, MEDIUM_KALT);
         add<TwVerbraucher>({X(1000)});
         std::vector<TwStrangausgang*> ends;
         for (double x : {4000.0, 8000.0}) {
           add<TwHausanschluss>({X(x)});
           add<TwRohr>({X(x), X(x + 1000)}, MEDIUM_KALT);
           ends.push_back(add<TwStrangausgang>({X(x + 1000)}));
           ends.back()->setVerknuepfungsId(start->getId());
         }
         return std::function<void()>([=] {
           EXPECT_EQ(start->getAnschlussCount(), 1);
           for (auto* end : ends) EXPECT_EQ(end->getAnschlussCount(), 1);
         });
       },
       1,
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    const std::function<void()> check = c.build();
    EXPECT_EQ(pool().connectBauteile(), c.result);
    ASSERT_EQ(reports().GetSize(), static_cast<INT_PTR>(c.expected.size())) << Describe(reports());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      const vxReportUtil::report* r = reports().GetAt(static_cast<INT_PTR>(i));
      EXPECT_EQ(r->kind, c.expected[i].kind) << i;
      EXPECT_EQ(r->level, c.expected[i].level) << i;
      EXPECT_EQ(r->title, c.expected[i].title) << i;
      EXPECT_TRUE(Near(r->getPoint(), c.expected[i].point)) << i << " " << Describe(reports());
    }
    std::vector<vxBasePoint3d> marks = markers();
    ASSERT_EQ(marks.size(), c.marks.size());
    for (const vxBasePoint3d& expected : c.marks)
      EXPECT_TRUE(std::any_of(marks.begin(), marks.end(), [&](const vxBasePoint3d& p) { return Near(p, expected); }));
    check();
  }
}

// A sub-network end naming a start whose element was erased: the connection
// search joins it to nothing, and the capture goes on without the link. In a
// cold-water run the flow path ends at it and no link line is drawn; once
// the network is captured, the end's preparation for the calculation
// reports the incomplete link. Next to a circulation pipe it is a link that
// the circulation does not allow: the circulation is dropped with its
// report, the rest is captured.
TEST_F(CaptureStageTest, SubNetworkEndNamingAnErasedStart) {
  auto erasedHandle = [] {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* point = new AcDbPoint(AcGePoint3d(500, 500, 0));
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, point), Acad::eOk);
    ms->close();
    point->erase();
    point->close();
    return CString(id.handle().ascii().c_str());
  };
  auto reportLines = [this] {
    CStringArray handles;
    CStringList layers, types;
    layers.AddTail(L"REPORT*");
    types.AddTail(L"LINE");
    cad->selectObjects(L"_X", handles, layers, types, L"");
    return handles.GetSize();
  };
  struct Case {
    const char* what;
    bool circulation;
    std::vector<Expected> expected;  // of the geometry capture
  };
  const Case cases[] = {
      // The unlinked end has no flow data of its own: the closing step's component calculation warns.
      {"at the end of a cold-water run",
       false,
       {{1, 1, L"Fehlende Volumenstromangabe", vxBasePoint3d(HUGE_VAL, HUGE_VAL, HUGE_VAL)}}},
      {"next to a circulation pipe", true, {{0, 1, L"Fehlerhafte Zirkulationsanlage", X(3000, -500)}}},
  };
  TestPipeTables tables;  // the pipes find their material
  const auto pipe = [this](std::initializer_list<vxBasePoint3d> ends, uint16_t medium) {
    add<TwRohr>(ends, medium)->applyLeitungsMaterial();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    TwStrangausgang* end = nullptr;
    add<TwHausanschluss>({X(0)});
    pipe({X(0), X(1000)}, MEDIUM_KALT);
    if (c.circulation) {
      add<TwWassererwaermer>({X(1000), X(2000), X(1000, -500)});
      pipe({X(2000), X(3000)}, MEDIUM_WARM);
      add<TwVerbraucher>({X(3000)});
      pipe({X(1000, -500), X(3000, -500)}, MEDIUM_ZIRK);
      end = add<TwStrangausgang>({X(3000, -500)});
    } else {
      end = add<TwStrangausgang>({X(1000)});
    }
    const CString named = erasedHandle();
    end->setVerknuepfungsId(named);
    ASSERT_FALSE(cad->isValidObject(named));

    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    EXPECT_EQ(pool().connectBauteile(), 1);
    EXPECT_EQ(reports().GetSize(), 0) << Describe(reports());
    EXPECT_EQ(end->getAnschlussCount(), 1);

    vxNetContainer* net = RenewNetContainer();
    bool captured = false;
    EXPECT_NO_THROW(captured = net->captureNetwork());
    EXPECT_TRUE(captured) << Describe(reports());
    ASSERT_EQ(reports().GetSize(), static_cast<INT_PTR>(c.expected.size())) << Describe(reports());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      const vxReportUtil::report* r = reports().GetAt(static_cast<INT_PTR>(i));
      EXPECT_EQ(r->kind, c.expected[i].kind);
      EXPECT_EQ(r->level, c.expected[i].level);
      EXPECT_EQ(r->title, c.expected[i].title);
      if (std::isfinite(c.expected[i].point.x)) {  // else a report without a place
        EXPECT_TRUE(Near(r->getPoint(), c.expected[i].point)) << Describe(reports());
      }
    }
    EXPECT_EQ(reportLines(), 0);
    EXPECT_TRUE(markers().empty());
    if (c.circulation) {
      EXPECT_GE(CString(reports().GetAt(0)->text)
                    .Find(L"Mehrfachverbindungen zu Teilnetzstarts sind in Zirkulationsleitungen nicht zulässig."),
                0);
      EXPECT_EQ(net->getZirkAnlagen().GetSize(), 0);
      EXPECT_EQ(net->getFliesswege().GetSize(), 1);
      continue;
    }
    ASSERT_EQ(net->getFliesswege().GetSize(), 1);
    EXPECT_EQ(net->getFliesswege()[0]->getEndBauteil(), end);
    EXPECT_EQ(end->getTeilnetzstart(), nullptr);

    // Captured (state 1): the calculation's preparation names the lost link.
    end->prepareCalculation();  // after the capture's warning
    ASSERT_EQ(reports().GetSize(), 2) << Describe(reports());
    EXPECT_EQ(reports().GetAt(1)->kind, 0);
    EXPECT_EQ(reports().GetAt(1)->level, 2);
    EXPECT_EQ(reports().GetAt(1)->title, L"Unvollständige Teilnetzverknüpfung");
    EXPECT_EQ(reports().GetAt(1)->component, end);
  }
}

// The closed groups and what goes, against the rules followed element by
// element on small random networks.
TEST_F(CaptureStageTest, ClosedGroupsFollowTheRulesOnRandomNetworks) {
  const auto reference = [](const std::vector<vxNetBauteil*>& components) {
    std::vector<vxNetBauteil*> seen, keep;
    for (vxNetBauteil* c : components) {
      if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
      std::vector<vxNetBauteil*> group, work{c};
      bool closed = true;
      while (!work.empty()) {
        vxNetBauteil* x = work.front();
        work.erase(work.begin());
        group.push_back(x);
        if (x->getOpenConnectionCount() != 0) closed = false;
        for (int j = 0; j < x->getAnschlussCount(); ++j) {
          vxNetBauteil* n = x->getAnschlussAt(j)->connected;
          if (n && std::find(group.begin(), group.end(), n) == group.end() &&
              std::find(work.begin(), work.end(), n) == work.end())
            work.push_back(n);
        }
      }
      for (vxNetBauteil* g : group) {
        seen.push_back(g);
        if (closed) keep.push_back(g);
      }
    }
    return keep;
  };
  for (unsigned seed = 1; seed <= 25; ++seed) {
    SCOPED_TRACE(seed);
    fresh();
    std::mt19937 random(seed);
    std::vector<vxNetBauteil*> components;
    std::vector<std::pair<vxNetBauteil*, int>> free;
    for (int i = 0; i < 40; ++i) {
      vxNetBauteil* c = nullptr;
      switch (random() % 5) {
        case 0: c = add<TwRohr>({X(0), X(1)}); break;
        case 1: c = add<TwTStueck>({X(0), X(1), X(2)}); break;
        case 2: c = add<TwVerbraucher>({X(0)}); break;
        case 3: c = add<TwHausanschluss>({X(0)}); break;
        default: c = add<TwAbsperrventil>({X(0), X(1)}); break;
      }
      components.push_back(c);
      for (int j = 0; j < c->getAnschlussCount(); ++j) free.emplace_back(c, j);
    }
    std::shuffle(free.begin(), free.end(), random);
    // Most connections are linked in pairs; what is left stays open.
    for (size_t i = 0; i + 1 < free.size() * 9 / 10; i += 2) {
      auto [a, ia] = free[i];
      auto [b, ib] = free[i + 1];
      if (a == b) continue;
      a->getAnschlussAt(ia)->connected = b;
      b->getAnschlussAt(ib)->connected = a;
    }
    const std::vector<vxNetBauteil*> expected = reference(components);
    smallbuffer keep;
    const int groups = pool().collectClosedGroups(keep);
    EXPECT_EQ(std::vector<vxNetBauteil*>(keep.begin(), keep.end()), expected);
    EXPECT_EQ(groups > 0, !expected.empty());
    pool().dropUnconnectedBauteile(keep);
    ASSERT_EQ(pool().getCount(), static_cast<INT_PTR>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(pool().getBauteile()[static_cast<INT_PTR>(i)], expected[i]);
    EXPECT_EQ(reports().GetSize(), static_cast<INT_PTR>(components.size() - expected.size()));
  }
}

// A 3D pipe from 0 to 1000 with branch connections at the given x.
class VirtualBauteileTest : public CaptureStageTest {
 protected:
  CString pipeWithBranches(const std::vector<double>& branches, double diameter = 28.0) {
    vxDbRohr* rohr = vxDbRohr::create(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), diameter, 25.0);
    for (double x : branches) {
      VxAnschluss branch(AcGePoint3d(x, 0, 0), AcGeVector3d(0, 1, 0));
      branch.setVerbindungsTyp(static_cast<eVerbindungsTyp>(1));
      branch.setDurchmesser(diameter);
      rohr->appendAnschluss(branch);
    }
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, rohr), Acad::eOk);
    rohr->close();
    ms->close();
    return CString(id.handle().ascii().c_str());
  }

  struct Piece {
    int type;
    std::vector<vxBasePoint3d> points;
  };
  std::vector<Piece> pieces() {
    std::vector<Piece> out;
    for (INT_PTR i = 0; i < pool().getCount(); ++i) {
      const vxNetBauteil* c = pool().getBauteile()[i];
      Piece p{c->getTypeCode(), {}};
      for (int j = 0; j < c->getAnschlussCount(); ++j) p.points.push_back(c->getAnschlussAt(j)->position);
      out.push_back(p);
    }
    return out;
  }
};

TEST_F(VirtualBauteileTest, PipesWithBranchesBecomePiecesAndTees) {
  const double w = 28.0 * unit / 2.0;
  struct Case {
    const char* what;
    std::vector<double> branches;
    std::vector<Piece> expected;
  };
  const std::vector<Case> cases = {
      {"one branch in the middle",
       {500},
       {{BT_ROHR, {X(0), X(500 - w)}},
        {BT_ROHR, {X(500 + w), X(1000)}},
        {BT_TSTUECK, {X(500 - w), X(500 + w), X(500)}}}},
      {"two branches closer than ten units: one cross, no piece between",
       {500, 520},
       {{BT_ROHR, {X(0), X(500 - w)}},
        {BT_ROHR, {X(520 + w), X(1000)}},
        {BT_TSTUECKKREUZ, {X(500 - w), X(520 + w), X(500), X(520)}}}},
      {"two branches at one place",
       {500, 500},
       {{BT_ROHR, {X(0), X(500 - w)}},
        {BT_ROHR, {X(500 + w), X(1000)}},
        {BT_TSTUECKKREUZ, {X(500 - w), X(500 + w), X(500), X(500)}}}},
      {"two branches apart, in drawing order reversed",
       {700, 300},
       {{BT_ROHR, {X(0), X(300 - w)}},
        {BT_ROHR, {X(300 + w), X(700 - w)}},
        {BT_ROHR, {X(700 + w), X(1000)}},
        {BT_TSTUECK, {X(300 - w), X(300 + w), X(300)}},
        {BT_TSTUECK, {X(700 - w), X(700 + w), X(700)}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    const CString id = pipeWithBranches(c.branches);
    auto* pipe = new TwRohr(id);
    ASSERT_EQ(pipe->getAnschlussCount(), static_cast<int>(2 + c.branches.size()));
    pool().addBauteil(pipe);
    EXPECT_TRUE(GetNetContainer()->createVirtualBauteile());
    const std::vector<Piece> got = pieces();
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].type, c.expected[i].type) << i;
      ASSERT_EQ(got[i].points.size(), c.expected[i].points.size()) << i;
      for (size_t j = 0; j < got[i].points.size(); ++j)
        EXPECT_TRUE(Near(got[i].points[j], c.expected[i].points[j]))
            << i << "/" << j << ": " << got[i].points[j].x << " " << c.expected[i].points[j].x;
    }
    // The pipe left the array; its record holds it and the pieces, which carry its identifier.
    ASSERT_EQ(pool().getParents().GetSize(), 1);
    EXPECT_EQ(pool().getParents()[0]->getParent(), pipe);
    EXPECT_EQ(pool().getParents()[0]->getVirtuals().GetSize(), static_cast<INT_PTR>(got.size()));
    for (INT_PTR i = 0; i < pool().getCount(); ++i) {
      EXPECT_EQ(pool().getBauteile()[i]->getId(), id);
      EXPECT_EQ(pool().getBauteile()[i]->getVirtualOrigin(), pipe);
    }
    EXPECT_EQ(pool().findBauteil(id), pool().getBauteile()[0]);
    EXPECT_TRUE(reports().IsEmpty());
  }
}

// A closed end gets an end cap and is opened again; the pieces write no
// records: the pipe keeps its own, with the DN of its largest piece.
TEST_F(VirtualBauteileTest, EndCapsAndTheRecordsOfTheDrawnPipe) {
  const CString id = pipeWithBranches({400});
  auto* pipe = new TwRohr(id);
  pipe->setName(L"Steigleitung");
  pipe->getAnschlussAt(1)->enabled = false;
  pool().addBauteil(pipe);
  ASSERT_TRUE(GetNetContainer()->createVirtualBauteile());
  ASSERT_EQ(pool().getCount(), 4);
  vxNetBauteil* cap = pool().getBauteile()[2];
  EXPECT_EQ(cap->getTypeCode(), BT_ABSCHLUSS);
  ASSERT_EQ(cap->getAnschlussCount(), 1);
  EXPECT_TRUE(Near(cap->getAnschlussAt(0)->position, X(1000)));
  EXPECT_TRUE(pipe->getAnschlussAt(1)->enabled);
  EXPECT_EQ(pool().getBauteile()[1]->getName(), L"Steigleitung");

  pool().getBauteile()[0]->getDimension().DN = 25;
  pool().getBauteile()[1]->getDimension().DN = 32;
  pool().getBauteile()[0]->setName(L"Stück");
  ASSERT_TRUE(pool().saveResults());
  TwRohr back(id);
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  kinds.Add(Vexaro::ftAnschluss);
  ASSERT_TRUE(back.loadXData(kinds));
  EXPECT_EQ(back.getDimension().DN, 32);
  EXPECT_EQ(back.getName(), L"Steigleitung");
  EXPECT_EQ(back.getAnschlussCount(), 3);
}

// The pieces carry the drawn pipe's pipe data: table and entry, material
// entry, pipe-system index, insulation, ambient temperature and length mode.
// A fixed length of 10 m is shared in the ratio of the pieces' drawn lengths
// (400 - w and 600 - w of 1000 - 2w, w half the branch width), so that the
// pieces together keep it.
TEST_F(VirtualBauteileTest, PiecesTakeThePipeData) {
  TestPipeTables tables;
  const CString id = pipeWithBranches({400});
  auto* pipe = new TwRohr(id);
  pipe->getDimension().DN = 25;
  pipe->getDimension().set = true;
  ASSERT_EQ(pipe->applyLeitungsMaterial(), 25);
  pipe->setMaterialEintragId(7);
  pipe->setRohrsystemIndex(3);
  ASSERT_TRUE(pipe->setDaemmung(L"NESY:GR1:PR2:100:0"));
  pipe->setUmgebungstemperatur(25.0f);
  pipe->setFixedLength(10.0);
  pool().addBauteil(pipe);
  ASSERT_TRUE(GetNetContainer()->createVirtualBauteile());

  std::vector<TwRohr*> pieces;
  for (INT_PTR i = 0; i < pool().getCount(); ++i)
    if (auto* piece = dynamic_cast<TwRohr*>(pool().getBauteile()[i])) pieces.push_back(piece);
  ASSERT_EQ(pieces.size(), 2u);
  const double w = 28.0 * unit / 2.0;
  const double shares[] = {10.0 * (400.0 - w) / (1000.0 - 2.0 * w), 10.0 * (600.0 - w) / (1000.0 - 2.0 * w)};
  for (size_t i = 0; i < pieces.size(); ++i) {
    SCOPED_TRACE(i);
    const TwRohr* piece = pieces[i];
    EXPECT_EQ(piece->getDimTab(), &tables.table());
    EXPECT_EQ(piece->getTabellenEintrag().DN, 25);
    EXPECT_EQ(piece->getTabellenEintrag().name, L"28 x 1");
    EXPECT_EQ(piece->getDimension().DN, 25);
    EXPECT_EQ(piece->getMaterialEintragId(), 7);
    EXPECT_EQ(piece->getRohrsystemIndex(), 3);
    EXPECT_EQ(std::wstring(piece->getDaemmungsString().GetString()), L"NESY:GR1:PR2:100:0:");
    EXPECT_FLOAT_EQ(piece->getUmgebungstemperatur(), 25.0f);
    EXPECT_TRUE(piece->hasFixedLength());
    EXPECT_NEAR(piece->getLength(), shares[i], 1e-5);
  }
  EXPECT_NEAR(pieces[0]->getLength() + pieces[1]->getLength(), 10.0, 1e-5);
}

// A pipe whose element reports another number of connections stays as it
// is and is reported.
TEST_F(VirtualBauteileTest, PipeWithAnotherConnectionCountIsReported) {
  const CString id = pipeWithBranches({});
  auto* pipe = new TwRohr(id);
  auto* extra = new vxNetAnschluss;
  extra->position = X(500);
  pipe->addAnschluss(extra);
  pool().addBauteil(pipe);
  EXPECT_TRUE(GetNetContainer()->createVirtualBauteile());
  ASSERT_EQ(pool().getCount(), 1);
  EXPECT_EQ(pool().getBauteile()[0], pipe);
  EXPECT_EQ(pool().getParents().GetSize(), 0);
  ASSERT_EQ(reports().GetSize(), 1);
  EXPECT_EQ(reports().GetAt(0)->kind, 0);
  EXPECT_EQ(reports().GetAt(0)->component, pipe);
  EXPECT_EQ(markers().size(), 1u);
}

TEST_F(CaptureStageTest, MediumOfAnElementAlongItsChain) {
  // pipe (hot) - valve - valve - pipe (cold)
  auto* hot = add<TwRohr>({X(0), X(100)}, MEDIUM_WARM);
  auto* a = add<TwAbsperrventil>({X(100), X(200)});
  auto* b = add<TwAbsperrventil>({X(200), X(300)});
  auto* cold = add<TwRohr>({X(300), X(400)}, MEDIUM_KALT);
  // valve - manifold with four connections - pipe
  auto* c = add<TwAbsperrventil>({X(1000), X(1100)});
  auto* manifold = add<TwVerteiler>({X(1100), X(1100), X(1100), X(1100)});
  auto* far = add<TwRohr>({X(1100), X(1200)}, MEDIUM_KALT);
  const auto link = [](vxNetBauteil* x, int i, vxNetBauteil* y, int j) {
    x->getAnschlussAt(i)->connected = y;
    y->getAnschlussAt(j)->connected = x;
  };
  link(hot, 1, a, 0);
  link(a, 1, b, 0);
  link(b, 1, cold, 0);
  link(c, 1, manifold, 0);
  link(manifold, 1, far, 0);
  EXPECT_EQ(GetElementMedium(hot), MEDIUM_WARM);
  EXPECT_EQ(GetElementMedium(a), MEDIUM_WARM);
  EXPECT_EQ(GetElementMedium(b), MEDIUM_WARM);  // the first pipe reached: through connection 0
  EXPECT_EQ(GetElementMedium(c), 0);
  EXPECT_EQ(GetElementMedium(nullptr), 0);
  EXPECT_FALSE(HaveSameMedium(a, cold));
  EXPECT_TRUE(HaveSameMedium(a, b));
}

// The selection on the house drawing.
class SelectionTest : public PotableHostFixture {};

TEST_F(SelectionTest, ChoosesTheElementsAndConnectsThem) {
  initialise();
  // A pipe of zero length on a network layer makes no component.
  CStringArray lines;
  CStringList layers, types;
  types.AddTail(L"LINE");
  ASSERT_TRUE(cad->selectObjects(L"_X", lines, layers, types, L""));
  auto* zero = new AcDbLine(AcGePoint3d(5, 5, 0), AcGePoint3d(5, 5, 0));
  zero->setLayer(cad->getObjectLayer(lines[0]));
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(ms->appendAcDbEntity(zero), Acad::eOk);
  zero->close();
  ms->close();

  C1988Config& s = settings();
  ASSERT_EQ(s.captureAllComponents, 1);
  EXPECT_TRUE(SelectAndCaptureComponents()) << Describe(GetNetContainer()->getReports());
  // The house: 26 pipes and 18 components, and the zero-length line chosen too.
  EXPECT_EQ(s.chosenComponents.GetSize(), 45);
  EXPECT_EQ(ModuleComponentPool()->getCount(), 44);
  EXPECT_TRUE(GetNetContainer()->getReports().IsEmpty()) << Describe(GetNetContainer()->getReports());
  EXPECT_EQ(s.networkState, 0);

  // A stored selection is used without asking.
  s.captureAllComponents = 0;
  s.chosenComponents.RemoveAt(1, s.chosenComponents.GetSize() - 1);
  EXPECT_FALSE(SelectAndCaptureComponents());  // a single element stays open
  EXPECT_EQ(driver.Messages().size(), 0u);
  EXPECT_EQ(s.chosenComponents.GetSize(), 1);

  // No selection: "No" and an empty pick end with one report.
  s.chosenComponents.RemoveAll();
  driver.Answer(IDNO, L"Möchten Sie alle gezeichneten Bauteile").CancelPick();
  EXPECT_FALSE(SelectAndCaptureComponents());
  ASSERT_EQ(GetNetContainer()->getReports().GetSize(), 1);
  EXPECT_EQ(GetNetContainer()->getReports().GetAt(0)->title, L"Berechnung wurde abgebrochen.");
  EXPECT_EQ(s.captureAllComponents, 0);

  // "Yes" takes all and keeps the flag: the next call asks nothing.
  driver.Answer(IDYES, L"Möchten Sie alle gezeichneten Bauteile");
  EXPECT_TRUE(SelectAndCaptureComponents());
  EXPECT_EQ(s.captureAllComponents, 1);
  EXPECT_TRUE(SelectAndCaptureComponents());
  EXPECT_EQ(driver.Remaining(), 0u);
  EXPECT_EQ(driver.Messages().size(), 2u);
}

// Faults drawn into the house: pipes that meet nothing at their ends are
// reported and left out; the house is captured all the same.
TEST_F(SelectionTest, FaultsDrawnIntoTheHouse) {
  initialise();
  CStringArray lines;
  CStringList noLayers, types;
  types.AddTail(L"LINE");
  ASSERT_TRUE(cad->selectObjects(L"_X", lines, noLayers, types, L""));
  const CString layer = cad->getObjectLayer(lines[0]);
  vxBasePoint3dArray ends;
  ASSERT_EQ(cad->getObjectPoints(lines[0], ends), 2);
  const vxBasePoint3d mid{(ends[0].x + ends[1].x) / 2, (ends[0].y + ends[1].y) / 2, (ends[0].z + ends[1].z) / 2};
  const auto draw = [&](const vxBasePoint3d& a, const vxBasePoint3d& b) {
    auto* line = new AcDbLine(AcGePoint3d(a.x, a.y, a.z), AcGePoint3d(b.x, b.y, b.z));
    line->setLayer(layer);
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
    ms->close();
    return id;
  };
  struct Case {
    const char* what;
    std::vector<std::pair<vxBasePoint3d, vxBasePoint3d>> lines;
    std::vector<vxBasePoint3d> reported;  // "Nicht verbundenes Bauteil gefunden" (1, 11) at these points
  };
  const vxBasePoint3d up{mid.x, mid.y + 700.0, mid.z};
  const std::vector<Case> cases = {
      {"a pipe connected to nothing", {{{1e5, 1e5, 0}, {1e5 + 1000, 1e5, 0}}}, {{1e5 + 500, 1e5, 0}}},
      {"two pipes crossing without a tee",
       {{{2e5, 0, 0}, {2e5 + 1000, 0, 0}}, {{2e5 + 500, -500, 0}, {2e5 + 500, 500, 0}}},
       {{2e5 + 500, 0, 0}, {2e5 + 500, 0, 0}}},
      {"a branch ending on another pipe's middle", {{mid, up}}, {{mid.x, mid.y + 350.0, mid.z}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<AcDbObjectId> drawn;
    for (const auto& [a, b] : c.lines) drawn.push_back(draw(a, b));
    EXPECT_TRUE(SelectAndCaptureComponents());
    EXPECT_EQ(ModuleComponentPool()->getCount(), 44);  // the house's closed network
    const vxReportUtil& reports = GetNetContainer()->getReports();
    ASSERT_EQ(reports.GetSize(), static_cast<INT_PTR>(c.reported.size())) << Describe(reports);
    for (size_t i = 0; i < c.reported.size(); ++i) {
      const vxReportUtil::report* r = reports.GetAt(static_cast<INT_PTR>(i));
      EXPECT_EQ(r->kind, 1);
      EXPECT_EQ(r->level, 11);
      EXPECT_EQ(r->title, L"Nicht verbundenes Bauteil gefunden");
      EXPECT_TRUE(Near(r->getPoint(), c.reported[i])) << Describe(reports);
    }
    for (const AcDbObjectId& id : drawn) {
      AcDbEntity* e = nullptr;
      ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
      e->erase();
      e->close();
    }
  }
}

TEST_F(CaptureStageTest, NothingOnTheNetworkLayers) {
  EXPECT_FALSE(SelectAndCaptureComponents());
  ASSERT_EQ(reports().GetSize(), 1);
  EXPECT_EQ(reports().GetAt(0)->kind, 0);
  EXPECT_EQ(reports().GetAt(0)->level, 1);
  EXPECT_EQ(reports().GetAt(0)->title, L"Keine Objekte auf angegebenen Layern.");
  EXPECT_EQ(pool().getCount(), 0);
  EXPECT_TRUE(markers().empty());
}

}  // namespace
