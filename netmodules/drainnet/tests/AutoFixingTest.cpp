// The automatic fixing by hand-worked cases: the option list, the overlap rule, the mounting
// direction, the cutting into straight runs and the rail computation's brackets and fixpoints;
// in the host the run through the fixing module, whose blocks ezdxf reads from the saved drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <afx/ui/controls.h>
#include <afx/ui/driver.h>
#include <gridlib/VxGridCtrl.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetAnschluss.h>

#include "DrainHostFixture.h"
#include "drainnet/AutoBefestigung.h"
#include "drainnet/AutoBefestigungDlg.h"
#include "drainnet/AwRohr.h"
#include "drainnet/AwStueckliste.h"
#include "drainnet/Befestigung.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace autofixing_test {

// A component with its two connection points and a length in metres.
class TestPart : public AwBauteilFrame {
 public:
  TestPart(const CString& id, int32_t type, const vxBasePoint3d& a, const vxBasePoint3d& b, double lengthM)
      : AwBauteilFrame(id, type), m_length(lengthM) {
    // A component made over a drawn element has its connections already.
    const vxBasePoint3d points[2] = {a, b};
    for (int i = 0; i < 2; ++i) {
      if (i < getAnschlussCount()) {
        getAnschlussAt(i)->position = points[i];
        continue;
      }
      auto* connection = new vxNetAnschluss;
      connection->position = points[i];
      addAnschluss(connection);
    }
  }
  double getLength() const override { return m_length; }
  CRodeVuzeSystem* getRohrsystem() const override { return m_system.get(); }
  void setSystem(const CString& name) { m_system = std::make_unique<CRodeVuzeSystem>(name); }

 private:
  double m_length;
  std::unique_ptr<CRodeVuzeSystem> m_system;
};

// A siphonic network held by the test: the module's pool, settings and current container are
// this network's while it lives and the earlier ones again after.
class FixingNet {
 public:
  FixingNet() : m_pool(ModuleComponentPool()), m_config(GetAwConfig()) {
    ModuleComponentPool() = &pool;
    SetAwConfig(&config);
    config.netState = 5;
    config.drawingType = 2;
    drain = std::make_unique<TestPart>(L"D1", AW_DRUCKABLAUF, vxBasePoint3d{0, 0, 0}, vxBasePoint3d{0, 0, 0}, 0.0);
  }
  ~FixingNet() {
    ModuleComponentPool() = m_pool;
    SetAwConfig(m_config);
  }
  FixingNet(const FixingNet&) = delete;
  FixingNet& operator=(const FixingNet&) = delete;

  // A new installation with one flow path starting at a siphonic drain.
  vxNetFliessweg* newPath(vxNetBauteil* central) {
    vxNetAnlage* a = net.createAnlage();
    vxNetFliessweg* path = net.createFliessweg();
    path->setStartBauteil(drain.get());
    a->setZentralBauteil(central);
    installations.push_back(a);
    m_paths.push_back(path);
    return path;
  }
  // A section of the pipe type and size on the path.
  vxNetTeilstrecke* newSection(vxNetFliessweg* path, int16_t type, int16_t dn) {
    vxNetTeilstrecke* s = net.createTeilstrecke();
    s->setLeitungstyp(type);
    s->setFixedNennweite(dn, false);
    path->addTeilstrecke(s);
    return s;
  }
  // A pipe (pool-owned) from a to b in the section.
  TestPart* addPipe(vxNetTeilstrecke* s, const CString& id, const vxBasePoint3d& a, const vxBasePoint3d& b,
                    int32_t type = AW_ROHR) {
    const double l = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
    auto* p = new TestPart(id, type, a, b, l / 1000.0);
    pool.addBauteil(p);
    s->addBauteil(p);
    p->setTeilstrecke(s);
    p->getTsDaten().dn = static_cast<int16_t>(s->getNennweite());
    return p;
  }
  // The installations take their paths with their sections and components.
  void close() {
    for (size_t i = 0; i < m_paths.size(); ++i) installations[i]->addFliessweg(m_paths[i]);
  }

  vxNetBauteilPool pool;
  C12056Config config;
  vxNetContainer net;
  std::unique_ptr<TestPart> drain;
  std::vector<vxNetAnlage*> installations;

 private:
  vxNetBauteilPool* m_pool;
  C12056Config* m_config;
  std::vector<vxNetFliessweg*> m_paths;
};

// Spacings given by the test while it lives; the module's after.
class SpacingScope {
 public:
  SpacingScope(double (*a)(int32_t), double (*f)(int32_t)) : m_before(SetFixingSpacings({a, f})) {}
  ~SpacingScope() { SetFixingSpacings(m_before); }
  SpacingScope(const SpacingScope&) = delete;
  SpacingScope& operator=(const SpacingScope&) = delete;

 private:
  FixingSpacings m_before;
};

double A1000(int32_t) { return 1000.0; }
double Zero(int32_t) { return 0.0; }

// A quantity as the bill shows it: whole numbers without decimals, else two.
std::string FormatQuantity(double q) {
  char text[32];
  std::snprintf(text, sizeof text, std::fabs(q - std::round(q)) < 1e-6 ? "%.0f" : "%.2f", q);
  return text;
}

// "x:plain" or "x:fix" per point, x in mm along the run.
std::string Points(const SchienenInfo& info) {
  std::ostringstream out;
  for (const BefestigungsPunkt& p : info.punkte)
    out << (out.tellp() > 0 ? " " : "") << std::lround(p.position.x) << (p.festpunkt ? ":fix" : "");
  return out.str();
}

TEST(DrainAutoFixing, OptionsRuleOverlapAndDirection) {
  const struct {
    const wchar_t* list;
    const wchar_t* option;
    bool found;
  } options[] = {
      {L"opt_nofixpoint", L"OPT_NOFIXPOINT", true},
      {L"OPT_FIX_DOUBLE_SCHELLE|OPT_NOFIXPOINT", L"OPT_NOFIXPOINT", true},
      {L"OPT_FIXPOINTAFTERBRANCH", L"OPT_FIXPOINT", false},
      {L"|OPT_NOFIXPOINT", L"OPT_NOFIXPOINT", false},  // the empty first entry ends the search
      {L"", L"OPT_NOFIXPOINT", false},
  };
  for (const auto& c : options) EXPECT_EQ(IsOptionInList(c.list, c.option), c.found) << CStringA(c.list).GetString();

  // SA 0 to 10 m switched on: the unbounded SA rule goes off, the SA rule from 10 m and the EA
  // rule stay on.
  AutoBefestigungsSystem system;
  system.regeln = {{L"SA", L"PE-HD", kCmdSchieneUndSchellen, L"", L"", 0, 0, 0, 0, 0.0f, 10000.0f},
                   {L"SA", L"PE-HD", kCmdSchieneUndSchellen, L"", L"", 1, 0, 0, 0, 0.0f, 0.0f},
                   {L"SA", L"PE-HD", kCmdSchieneUndSchellen, L"", L"", 1, 0, 0, 0, 10000.0f, 0.0f},
                   {L"EA", L"PE-HD", kCmdSchieneUndSchellen, L"", L"", 1, 0, 0, 0, 0.0f, 0.0f}};
  ActivateRegel(system, 0);
  EXPECT_EQ(system.regeln[0].aktiv, 1);
  EXPECT_EQ(system.regeln[1].aktiv, 0);
  EXPECT_EQ(system.regeln[2].aktiv, 1);
  EXPECT_EQ(system.regeln[3].aktiv, 1);

  const struct {
    vxBasePoint3d end, direction;
  } directions[] = {
      {{100000, 0, 1000}, {0, 0, 1}},                 // rises 1 m over 100 m: horizontal
      {{1000, 0, 100000}, {1, 0, 0}},                 // 1 m aside over a 100 m rise: vertical
      {{1000, 0, 1000}, {-M_SQRT1_2, 0, M_SQRT1_2}},  // 45°: square to the run, upwards
  };
  for (const auto& c : directions) {
    const vxBasePoint3d d = MountingDirection({0, 0, 0}, c.end);
    EXPECT_NEAR(d.x, c.direction.x, 1e-9) << c.end.z;
    EXPECT_NEAR(d.y, c.direction.y, 1e-9);
    EXPECT_NEAR(d.z, c.direction.z, 1e-9);
  }
}

// Three sections of one path, pipes of 1 m each along x: the pipe kinds of the sections decide
// where a run ends; a pipe whose end leaves the line by more than the tolerance starts a new run.
// A following section is offered twice, its pipes count once (3 m, not 4 m).
TEST(DrainAutoFixing, RunsCutByKindAndLine) {
  const struct {
    int16_t types[3];
    double lastY;  // y of the third pipe's end (mm)
    std::vector<size_t> runs;
  } cases[] = {
      {{2, 1, 2}, 0.0, {3}},      // SA, EA, SA: one run
      {{1, 2, 2}, 0.0, {1, 2}},   // EA then SA: the EA pipe alone
      {{2, 2, 2}, 30.0, {2, 1}},  // the middle point 15 mm beside the line
      {{2, 2, 2}, 10.0, {3}},     // 5 mm: within the 10 mm tolerance
      {{3, 3, 4}, 0.0, {2, 1}},   // FA, FA, SL
  };
  for (const auto& c : cases) {
    FixingNet n;
    vxNetFliessweg* path = n.newPath(nullptr);
    for (int i = 0; i < 3; ++i) {
      vxNetTeilstrecke* s = n.newSection(path, c.types[i], 100);
      CString id;
      id.Format(L"P%d", i);
      n.addPipe(s, id, {i * 1000.0, 0, 0}, {(i + 1) * 1000.0, i == 2 ? c.lastY : 0.0, 0});
    }
    n.close();
    const std::vector<BefestigungsLauf> runs = CollectBefestigungsLaeufe(*n.installations[0], 10.0);
    ASSERT_EQ(runs.size(), c.runs.size()) << c.types[0] << c.types[1] << c.types[2] << " " << c.lastY;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].rohre.size(), c.runs[i]);
      EXPECT_NEAR(runs[i].laenge, runs[i].rohre.size() * 1.0, 1e-3);
    }
  }
}

// One DN 100 pipe along x in a 1 mm drawing, chosen twice: the section is shortened by the DN at
// both ends; brackets every A mm from the shortened start and one at its end when the rest is at
// least 0.3 A; fixpoints every F mm take an existing bracket within DN mm; plain brackets within
// 3 DN of a fixpoint go.
TEST(DrainAutoFixing, SinglePipeBracketsByHand) {
  const struct {
    double length;
    double (*a)(int32_t);
    double (*f)(int32_t);
    const wchar_t* options;
    float minLength;
    bool ok;
    const char* points;
    const wchar_t* message;
  } cases[] = {
      {2000, A1000, Zero, L"OPT_NOFIXPOINT", 0, true, "100 1100 1900", L""},  // 1800 mm, rest 800 >= 300
      {1450, A1000, Zero, L"OPT_NOFIXPOINT", 0, true, "100 1100", L""},       // rest 250 < 300
      {2000, A1000, A1000, L"", 0, true, "100 1100:fix 1900", L""},           // fixpoint at 1000 on the bracket
      {2000, A1000, A1000, L"opt_nofixpoint", 0, true, "100 1100 1900", L""},
      {2000, A1000, Zero, L"", 2000.0f, false, "", L""},  // 1800 mm below "Länge von"
      {150, A1000, Zero, L"", 0, false, "", L""},         // shorter than twice the DN
      {2000, Zero, Zero, L"", 0, false, "", L"Es konnte keine Befestigungen zugewiesen werden!"},
  };
  for (const auto& c : cases) {
    FixingNet n;
    const SpacingScope spacing(c.a, c.f);
    vxNetFliessweg* path = n.newPath(nullptr);
    vxNetTeilstrecke* s = n.newSection(path, 2, 100);
    n.addPipe(s, L"R1", {0, 0, 0}, {c.length, 0, 0});
    n.close();
    schienenAbschnitt section;
    section.ersterRohr = section.letzterRohr = L"R1";
    section.start = {0, 0, 0};
    section.ende = {c.length, 0, 0};
    section.optionen = c.options;
    section.minLaenge = c.minLength;
    SchienenInfo info;
    EXPECT_EQ(GetSchienenInfo(section, info), c.ok) << c.length << " " << CStringA(c.options).GetString();
    EXPECT_EQ(Points(info), c.points) << c.length;
    EXPECT_EQ(info.meldung, CString(c.message)) << c.length;
  }
}

double A2000(int32_t) { return 2000.0; }

// Two DN 100 pipes of 3 m along x chosen as first and last: the first starts 100 mm in with a
// bracket, each pipe takes brackets every 1000 mm from its start point; the last closes with a
// bracket 100 mm before the end (900 mm left after its last one); fixpoints every 2000 mm take the
// brackets at 2100 and 5000 and then no closing bracket is set.
TEST(DrainAutoFixing, TwoPipesBracketsByHand) {
  const struct {
    double (*f)(int32_t);
    const wchar_t* options;
    const char* points;
  } cases[] = {
      {Zero, L"OPT_NOFIXPOINT", "100 1100 2100 4000 5000 5900"},
      {A2000, L"", "100 1100 2100:fix 4000 5000:fix"},
  };
  for (const auto& c : cases) {
    FixingNet n;
    const SpacingScope spacing(A1000, c.f);
    vxNetFliessweg* path = n.newPath(nullptr);
    vxNetTeilstrecke* s = n.newSection(path, 2, 100);
    n.addPipe(s, L"R1", {0, 0, 0}, {3000, 0, 0});
    n.addPipe(s, L"R2", {3000, 0, 0}, {6000, 0, 0});
    n.close();
    schienenAbschnitt section;
    section.ersterRohr = L"R1";
    section.letzterRohr = L"R2";
    section.start = {0, 0, 0};
    section.ende = {6000, 0, 0};
    section.optionen = c.options;
    SchienenInfo info;
    EXPECT_TRUE(GetSchienenInfo(section, info)) << CStringA(info.meldung).GetString();
    EXPECT_EQ(Points(info), c.points) << CStringA(c.options).GetString();
  }
}

// Sockets from 2 d every spacing while at most L - 4 d: a 10 m run of d 110 with 4000 mm spacing
// gets them at 220, 4220 and 8220 mm (9560 is the last allowed place).
TEST(DrainAutoFixing, ExpansionSocketsByHand) {
  using Places = std::vector<std::pair<size_t, double>>;
  const ExpansionSocketPipe pe{10000, true, 110, 4000, 2000};
  const struct {
    std::vector<ExpansionSocketPipe> run;
    Places places;
  } cases[] = {
      {{pe}, {{0, 0.022}, {0, 0.422}, {0, 0.822}}},
      {{{1500, true, 110, 4000, 2000}}, {}},  // below the minimum run length
      {{{6000, true, 110, 4000, 2000}, {4000, true, 110, 4000, 2000}},
       {{0, 220.0 / 6000}, {0, 4220.0 / 6000}, {1, 0.555}}},
      {{{6000, false, 0, 0, 0}, pe}, {}},   // the first pipe without socket data
      {{{10000, true, 110, 0, 2000}}, {}},  // spacing 0
  };
  for (const auto& c : cases) {
    const Places places = ExpansionSocketPlaces(c.run);
    ASSERT_EQ(places.size(), c.places.size()) << c.run.size() << " " << c.run[0].lengthMm;
    for (size_t i = 0; i < places.size(); ++i) {
      EXPECT_EQ(places[i].first, c.places[i].first);
      EXPECT_NEAR(places[i].second, c.places[i].second, 1e-9);
    }
  }
}

// An elbow at the origin between a DN 100 pipe coming along x and a pipe going up: a socket 0.4 DN
// from the elbow on each side; an outgoing DN 125 pipe adds one for it 0.4 x 125 farther out. The
// second elbow, whose incoming pipe has no pipe system, keeps the default system: the first
// elbow's does not carry over.
TEST(DrainAutoFixing, ElectroFusionSocketsByHand) {
  const struct {
    int16_t outgoingDn;
    std::vector<std::array<double, 4>> sockets;  // x, y, z, DN
  } cases[] = {
      {100, {{-40, 0, 0, 100}, {0, 0, 40, 100}}},
      {125, {{-40, 0, 0, 100}, {0, 0, 40, 100}, {0, 0, 90, 125}}},
  };
  for (const auto& c : cases) {
    FixingNet n;
    vxNetFliessweg* path = n.newPath(nullptr);
    vxNetTeilstrecke* s = n.newSection(path, 2, 100);
    TestPart* in = n.addPipe(s, L"R1", {-1000, 0, 0}, {0, 0, 0});
    in->setSystem(L"PE Schweiss");
    TestPart* elbow = n.addPipe(s, L"B1", {0, 0, 0}, {0, 0, 0}, AW_BOGEN);
    TestPart* out = n.addPipe(n.newSection(path, 2, c.outgoingDn), L"R2", {0, 0, 0}, {0, 0, 1000});
    // A second elbow whose incoming pipe has no system.
    TestPart* in2 = n.addPipe(n.newSection(path, 2, 100), L"R3", {-1000, 0, 5000}, {0, 0, 5000});
    TestPart* elbow2 = n.addPipe(in2->getTeilstrecke(), L"B2", {0, 0, 5000}, {0, 0, 5000}, AW_BOGEN);
    n.close();
    elbow->setConnectedBauteil(0, in);
    elbow->setConnectedBauteil(1, out);
    elbow2->setConnectedBauteil(0, in2);
    elbow2->setConnectedBauteil(1, in2);
    n.config.catalogueKey.Empty();
    CStringArray handles;
    handles.Add(L"B1");
    std::vector<ElektromuffenPunkt> sockets;
    CString message;
    ASSERT_EQ(ComputeElektromuffen(handles, sockets, message), 1);
    ASSERT_EQ(sockets.size(), c.sockets.size()) << c.outgoingDn;
    for (size_t i = 0; i < sockets.size(); ++i) {
      EXPECT_NEAR(sockets[i].origin.x, c.sockets[i][0], 1e-9) << i;
      EXPECT_NEAR(sockets[i].origin.y, c.sockets[i][1], 1e-9) << i;
      EXPECT_NEAR(sockets[i].origin.z, c.sockets[i][2], 1e-9) << i;
      EXPECT_EQ(sockets[i].dn, static_cast<int>(c.sockets[i][3])) << i;
      EXPECT_EQ(sockets[i].catalogue, CString(L"AKAT"));
      EXPECT_EQ(sockets[i].system, CString(L"PE Schweiss"));
    }
    handles.Add(L"B2");
    ASSERT_EQ(ComputeElektromuffen(handles, sockets, message), 1);
    EXPECT_EQ(sockets.back().element, CString(L"B2"));
    EXPECT_EQ(sockets.back().system, CString(L"akatherm PE"));
    // Only pipes: no socket.
    CStringArray pipes;
    pipes.Add(L"R1");
    EXPECT_EQ(ComputeElektromuffen(pipes, sockets, message), 0);
    EXPECT_EQ(message, CString(L"Keine gültigen Bauteile gewählt!"));
  }
}

// The rail query through its export: the record of the 2000 mm pipe in, the three brackets out in
// the point layout, freed by the module's own entry; the bracket query's plane and message.
TEST(DrainAutoFixing, QueriesThroughTheirExports) {
  FixingNet n;
  const SpacingScope spacing(A1000, Zero);
  TestPart central(L"Z1", AW_HAUSANSCHLUSS, {0, 0, 0}, {0, 0, 0}, 0.0);
  n.addPipe(n.newSection(n.newPath(&central), 2, 100), L"R1", {0, 0, 0}, {2000, 0, 0});
  n.close();
  schienenAbschnitt record;
  record.ersterRohr = record.letzterRohr = L"R1";
  record.ende = {2000, 0, 0};
  record.optionen = L"OPT_NOFIXPOINT";
  SchienenAbschnittFields fields;
  ToFields(record, fields);
  SchienenInfoFields info;
  ASSERT_EQ(getSchienenInfo_DLL(&fields, &info), 1);
  ASSERT_EQ(info.anzahl, 3);
  EXPECT_EQ(info.punkte[1].position[0], 1100.0);
  EXPECT_EQ(info.punkte[2].dn, 100);
  EXPECT_EQ(info.startElement[0], u'Z');
  freeSchienenInfo_DLL(&info);
  EXPECT_EQ(info.punkte, nullptr);

  int32_t dn = 0;
  double plane[9] = {}, vector[3] = {};
  char16_t message[256], start[64];
  const double at[3] = {500, 0, 0};
  ASSERT_EQ(getSchelleInfo_DLL(0, u"R1", at, &dn, plane, vector, message, start), 1);
  EXPECT_EQ(dn, 100);
  EXPECT_EQ(plane[0], 500.0);
  EXPECT_EQ(plane[3], 1.0);
  EXPECT_EQ(vector[0], -2000.0);
  EXPECT_EQ(getSchelleInfo_DLL(0, u"XX", at, &dn, plane, vector, message, start), 0);
  EXPECT_EQ(message[0], u'B');  // "Bauteil ist nicht ..."
}

TEST(DrainAutoFixing, QueryRefusals) {
  const SpacingScope spacing(A1000, Zero);
  FixingNet n;
  TestPart central(L"Z1", AW_HAUSANSCHLUSS, {0, 0, 0}, {0, 0, 0}, 0.0);
  vxNetFliessweg* first = n.newPath(&central);
  vxNetTeilstrecke* s1 = n.newSection(first, 2, 100);
  n.addPipe(s1, L"R1", {0, 0, 0}, {2000, 0, 0});
  n.addPipe(s1, L"R2", {2000, 0, 0}, {4000, 15, 0});  // 15 mm beside the line at its end
  n.addPipe(s1, L"B1", {4000, 15, 0}, {4100, 15, 0}, AW_BOGEN);
  vxNetFliessweg* second = n.newPath(nullptr);
  n.addPipe(n.newSection(second, 2, 100), L"R9", {0, 5000, 0}, {2000, 5000, 0});
  n.addPipe(n.newSection(second, 2, 0), L"R0", {0, 6000, 0}, {2000, 6000, 0});
  n.close();

  const struct {
    const wchar_t *first, *second;
    int netState;
    const wchar_t* message;
  } cases[] = {
      {L"R1", L"R1", 0, L"Netz ist noch nicht berechnet!"},
      {L"R1", L"XX", 5, L"Gewählte Bauteile sind keine Rodevuzebauteile!"},
      {L"R1", L"B1", 5, L"Gewähltes Bauteil ist kein Rohr!"},
      {L"R1", L"R9", 5, L"Gewählte Bauteile sind nicht im gleichen Fließweg!"},
      {L"R1", L"R2", 5, L"Die gewählten Bauteile des Abschnitts sind nicht auf einer Achse!"},
  };
  for (const auto& c : cases) {
    n.config.netState = c.netState;
    schienenAbschnitt section;
    section.ersterRohr = c.first;
    section.letzterRohr = c.second;
    section.start = {0, 0, 0};
    section.ende = {4000, 0, 0};
    SchienenInfo info;
    EXPECT_FALSE(GetSchienenInfo(section, info)) << CStringA(c.message).GetString();
    EXPECT_EQ(info.meldung, CString(c.message));
    EXPECT_TRUE(info.punkte.empty());
  }
  n.config.netState = 5;
  // The bracket query: a pipe's size, axis and vector; a fitting and a pipe without DN refused.
  int32_t dn = 0;
  vxBasePoint3d origin, xAxis, yAxis, vector;
  CString message, start;
  ASSERT_TRUE(GetSchelleInfo(L"R1", {500, 0, 0}, dn, origin, xAxis, yAxis, vector, message, start));
  EXPECT_EQ(dn, 100);
  EXPECT_EQ(start, CString(L"Z1"));
  EXPECT_DOUBLE_EQ(xAxis.x, 1.0);
  EXPECT_DOUBLE_EQ(yAxis.y, 1.0);
  EXPECT_DOUBLE_EQ(vector.x, -2000.0);
  EXPECT_EQ(origin.x, 500.0);
  EXPECT_FALSE(GetSchelleInfo(L"B1", {0, 0, 0}, dn, origin, xAxis, yAxis, vector, message, start));
  EXPECT_EQ(message, CString(L"Gewähltes Bauteil ist keine Rohrleitung!"));
  EXPECT_FALSE(GetSchelleInfo(L"R0", {0, 0, 0}, dn, origin, xAxis, yAxis, vector, message, start));
  EXPECT_EQ(message, CString(L"Gewähltes Bauteil hat keine Dimension!"));
  EXPECT_FALSE(GetSchelleInfo(L"XX", {0, 0, 0}, dn, origin, xAxis, yAxis, vector, message, start));
  EXPECT_EQ(message, CString(L"Bauteil ist nicht von Rodevuzeberechnung erfasst!"));
}

TEST(DrainAutoFixing, PointLayout) {
  BefestigungsPunkt p{{1.5, -2.0, 3.25}, L"2F", true, 100};
  BefestigungsPunktFields f;
  ToFields(p, f);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&f);
  double y = 0.0;
  std::memcpy(&y, bytes + 8, 8);
  EXPECT_EQ(y, -2.0);
  EXPECT_EQ(bytes[24], '2');
  EXPECT_EQ(bytes[26], 'F');
  EXPECT_EQ(bytes[28], 0);
  EXPECT_EQ(bytes[152], 1);
  int32_t dn = 0;
  std::memcpy(&dn, bytes + 156, 4);
  EXPECT_EQ(dn, 100);
}

// The configured library name while it lives; the module's own after.
class ModuleNameScope {
 public:
  explicit ModuleNameScope(const CString& name) : m_before(SetFixingModuleName(name)) {}
  ~ModuleNameScope() { SetFixingModuleName(m_before); }
  ModuleNameScope(const ModuleNameScope&) = delete;
  ModuleNameScope& operator=(const ModuleNameScope&) = delete;

 private:
  CString m_before;
};

class DrainAutoFixingInHost : public DrainHostFixture {};

// A siphonic installation with one straight DN 100 pipe of 6 m and a PE-HD rule with a rail: the
// module's tables give 1100 mm between brackets and 4000 mm between fixpoints. By hand: the
// section from 100 to 5900 mm (5800 mm), brackets at 100, 1200, 2300, 3400, 4500, 5600 (the rest
// of 300 mm is below 330), a fixpoint at 4100 (no bracket within 100 mm), none thinned (the
// nearest brackets are 700 and 400 mm away, 3 DN is 300): six brackets, one fixpoint, one rail
// at 0. Without the module, with a library lacking the entries and with the 2D drawing type
// nothing is drawn.
TEST_F(DrainAutoFixingInHost, RunDrawsBlocksOnTheFixingLayer) {
  if (!HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  FixingNet n;
  n.config.deleteFactor = 3.0;
  n.config.minLengthFix = 0.5;
  const CString centralId = addLine(-1000.0);
  const CString pipeId = addLine(0.0);
  TestPart central(centralId, AW_HAUSANSCHLUSS, {0, 0, 0}, {0, 0, 0}, 0.0);
  vxNetFliessweg* path = n.newPath(&central);
  n.addPipe(n.newSection(path, 2, 100), pipeId, {0, 0, 0}, {6000, 0, 0});
  n.close();
  AutoBefestigungsKonfig& config = GetAutoBefestigungsKonfig();
  const AutoBefestigungsKonfig kept = config;
  config.hersteller = n.config.catalogueKey;  // the settings' manufacturer: kept, not read again
  config.systeme = {{L"", L"PE-HD", {{L"SA", L"PE-HD", kCmdSchieneUndSchellen, L"Schiene", L"", 1, 0, 0, 0, 0, 0}}}};

  const std::string read =
      "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
      "print(sorted((e.dxf.layer, e.dxf.name, round(e.dxf.insert.x), e.get_xdata('Vexaro')[0][1]) "
      "for e in d.modelspace().query('INSERT')))\" ";
  {
    const ModuleNameScope missing(L"KeinBefestigungsModul.dll");
    EXPECT_EQ(RunAutoBefestigung(nullptr), 0);
  }
  {
    const ModuleNameScope noEntry(L"Basis\\namedreg_100x32.dll");
    EXPECT_EQ(RunAutoBefestigung(nullptr), 0);
  }
  n.config.drawingType = 1;
  EXPECT_EQ(RunAutoFixing(), 0);
  n.config.drawingType = 2;
  ASSERT_TRUE(saveAndReopen("none.dxf"));
  EXPECT_EQ(Output(read + tempFile("none.dxf")), "[]\n");

  EXPECT_EQ(RunAutoFixing(), 1);
  ASSERT_TRUE(saveAndReopen("fixed.dxf"));
  const std::string h = std::string(CStringA(centralId).GetString());
  std::string expected = "[";
  const auto item = [&](const char* block, int x) {
    expected += std::string(expected.size() > 1 ? ", " : "") + "('S____ZEICHNEN_FIX', '" + block + "', " +
                std::to_string(x) + ", '" + h + "')";
  };
  // Sorted as Python sorts the tuples: by block name, then x.
  item("Festpunkt", 4100);
  for (int x : {100, 1200, 2300, 3400, 4500, 5600}) item("RohrschellenSchiene", x);
  item("Schiene", 0);
  expected += "]\n";
  EXPECT_EQ(Output(read + tempFile("fixed.dxf")), expected);

  // The bill of the fixing material by hand: the rail from 0 to 6000 mm in a 1 mm drawing is
  // 6 m; six brackets and one fixpoint of DN 100. In the drainage bill's fixing group.
  CStringArray fixings;
  ASSERT_EQ(CheckBefestigungselemente(nullptr, false, nullptr, fixings, false), 8);
  AwStuecklisteGruppen groups;
  CollectAwStueckliste(n.net, nullptr, nullptr, groups);
  const StListeClass& bill = groups.group(kAwStlBefestigung);
  std::vector<std::string> lines;
  for (INT_PTR i = 0; i < bill.GetSize(); ++i) {
    const StLEntry& e = *bill[i];
    lines.push_back(FormatQuantity(e.quantity) + " " + CStringA(e.unit).GetString() + " | " +
                    CStringA(e.articleNumber).GetString() + " | " + CStringA(e.shortText).GetString() + " | " +
                    CStringA(e.dimensionText).GetString());
  }
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"1 Stck | Festpunkt | Festpunktschelle PE-HD | DN 100",
                                             "6 Stck | RohrschellenSchiene | Rohrschelle PE-HD | DN 100",
                                             "6 m | Schiene | Montageschiene PE-HD | DN 100"}));
  // The export itself: the lines it gives beyond the room it got are counted, not written;
  // something that is no fixing of the module gives none.
  {
    const auto entry =
        reinterpret_cast<StueckListeDatenFunc>(::GetProcAddress(FixingModuleHandle(), "getStueckListeDaten_DLL"));
    ASSERT_NE(entry, nullptr);
    std::vector<FixingHandle> handles(static_cast<size_t>(fixings.GetSize()));
    for (size_t i = 0; i < handles.size(); ++i) PutFieldText(handles[i].handle, fixings[static_cast<INT_PTR>(i)]);
    FixingBillLine one[2] = {};
    EXPECT_EQ(entry(handles.data(), static_cast<int32_t>(handles.size()), one, 1), 3);
    EXPECT_EQ(one[0].kind, 0);  // the rail first
    EXPECT_EQ(one[1].quantity, 0.0);
    FixingHandle pipe{};
    PutFieldText(pipe.handle, pipeId);
    EXPECT_EQ(entry(&pipe, 1, one, 2), 0);
    EXPECT_EQ(entry(nullptr, 1, one, 2), -1);
  }

  // A second run replaces the first; deleting the installation's fixings leaves none.
  EXPECT_EQ(RunAutoBefestigung(n.installations[0]), 1);
  ASSERT_TRUE(saveAndReopen("again.dxf"));
  EXPECT_EQ(Output(read + tempFile("again.dxf")), expected);
  DeleteBefestigungen(n.installations[0]);
  ASSERT_TRUE(saveAndReopen("deleted.dxf"));
  EXPECT_EQ(Output(read + tempFile("deleted.dxf")), "[]\n");
  config = kept;
}

// The fixing dialog played as a user would. The installation list has "Gesamte Zeichnung" and the
// unnamed installation; the grid the three "SA" rules of the pipe system with their length ranges.
// Switching on the wall rule up to 10 m switches off the rail rule without bounds and keeps the one
// from 10 m; a minimum run length of 0.1 m is refused, 0.2 m taken into the settings; the run then
// gets wall brackets and no rail. A picture of the dialog for review (and its text beside it).
TEST_F(DrainAutoFixingInHost, DialogSwitchesRulesAndFixes) {
  if (!HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  FixingNet n;
  n.config.deleteFactor = 3.0;
  n.config.catalogueText = L"Normrohre Abwasser";
  const CString centralId = addLine(-1000.0);
  TestPart central(centralId, AW_HAUSANSCHLUSS, {0, 0, 0}, {0, 0, 0}, 0.0);
  vxNetFliessweg* path = n.newPath(&central);
  n.addPipe(n.newSection(path, 2, 100), addLine(0.0), {0, 0, 0}, {6000, 0, 0});
  n.close();
  AutoBefestigungsKonfig& config = GetAutoBefestigungsKonfig();
  const AutoBefestigungsKonfig kept = config;
  const CRect rect = CAutoBefestigungDlg::RememberedRect();
  config.hersteller = n.config.catalogueKey;
  AutoBefestigungsSystem system;
  system.name = L"PE-HD";
  system.regeln = {
      {L"SA", L"PE-HD", kCmdSchieneUndSchellen, L"Schiene mit Rohrschellen", L"", 1, 0, 0, 0, 0, 0},
      {L"SA", L"PE-HD", kCmdSchellenOhneSchiene, L"Rohrschellen ohne Schiene", L"", 0, 0, 0, 0, 0, 10000.0f},
      {L"SA", L"PE-HD", kCmdSchieneUndSchellen, L"Schiene ab 10 m", L"", 1, 0, 0, 0, 10000.0f, 0}};
  config.systeme = {system};

  const int grid = CAutoBefestigungDlg::IDC_GRID;
  const std::string png = (std::filesystem::temp_directory_path() / "drainnet-cautobefestigungdlg.png").string();
  std::string rows;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.ExpectDialog(CAutoBefestigungDlg::IDD)
      .Do([&](CWnd& w) {
        CString text;
        w.GetWindowText(text);
        EXPECT_EQ(text, CString(L"Automatische Befestigung für Druckentwässerungsanlagen"));
        w.GetDlgItemText(CAutoBefestigungDlg::IDC_GROUP, text);
        EXPECT_EQ(text, CString(L"Konfiguration, Normrohre Abwasser"));
        auto* list = static_cast<CListBox*>(w.GetDlgItem(CAutoBefestigungDlg::IDC_INSTALLATIONS));
        ASSERT_EQ(list->GetCount(), 2);
        list->GetText(0, text);
        EXPECT_EQ(text, CString(L"Gesamte Zeichnung"));
        list->GetText(1, text);
        EXPECT_EQ(text, CString(L"Unbenannte Anlage 1"));
        EXPECT_TRUE(list->IsWindowEnabled());
        EXPECT_TRUE(w.GetDlgItem(CAutoBefestigungDlg::IDC_FIX)->IsWindowEnabled());
        auto* g = static_cast<CVxGridCtrl*>(w.GetDlgItem(grid));
        EXPECT_EQ(g->GetRowCount(), 3);
        for (int r = 0; r < 3; ++r) {
          g->GetCellText(r, 3, text);
          rows += std::string(r ? " | " : "") + CStringA(text).GetString();
        }
        CString why;
        EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &why)) << why.ToUtf8();
        std::ofstream(png + ".txt") << AfxSnapshot(&w).ToUtf8();
      })
      .CheckCell(grid, 1, 0, TRUE)
      .Do([&](CWnd&) {
        const auto& r = GetAutoBefestigungsKonfig().systeme[0].regeln;
        EXPECT_EQ(r[0].aktiv, 0) << "no bounds: overlapped";
        EXPECT_EQ(r[1].aktiv, 1);
        EXPECT_EQ(r[2].aktiv, 1) << "from 10 m: kept";
      })
      .SetText(CAutoBefestigungDlg::IDC_MINLENGTH, L"0.1")
      .Press(CAutoBefestigungDlg::IDC_FIX)
      .Answer(IDOK, L"0.2")
      .SetText(CAutoBefestigungDlg::IDC_MINLENGTH, L"0.2")
      .Press(CAutoBefestigungDlg::IDC_FIX)
      .Press(IDOK);
  EXPECT_EQ(OpenAutoBefestigungDlg(), 0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(rows, "- | bis 10.0 m | ab 10.0 m");
  // The picture as an independent reader sees it: a PNG of the dialog's size.
  if (std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") == 0) {
    EXPECT_EQ(Output("/usr/bin/python3 -c \"from PIL import Image; import sys; i = Image.open(sys.argv[1]); "
                     "print(i.format, i.size[0] > 400 and i.size[1] > 250)\" " +
                     png),
              "PNG True\n");
  }
  EXPECT_DOUBLE_EQ(n.config.minLengthFix, 0.2);
  EXPECT_GE(CAutoBefestigungDlg::RememberedRect().left, 0);
  ASSERT_TRUE(saveAndReopen("dialog.dxf"));
  const std::string read =
      "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
      "print(sorted({e.dxf.name for e in d.modelspace().query('INSERT[layer==\\\"S____ZEICHNEN_FIX\\\"]')}))\" ";
  EXPECT_EQ(Output(read + tempFile("dialog.dxf")), "['Festpunkt', 'RohrschellenWand']\n");
  config = kept;
  CAutoBefestigungDlg::RememberedRect() = rect;
}

// A DN 100 section meeting a DN 70 section at x = 3000 mm: one reduction symbol 50 mm into the
// DN 70 pipe (its normal along the pipe: the insertion point read in world coordinates), on the
// reduction layer; deleting the symbols takes it.
TEST_F(DrainAutoFixingInHost, ReductionSymbolAtTheSizeChange) {
  if (!HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  FixingNet n;
  vxNetFliessweg* path = n.newPath(nullptr);
  n.addPipe(n.newSection(path, 2, 100), addLine(0.0), {0, 0, 0}, {3000, 0, 0});
  n.addPipe(n.newSection(path, 2, 70), addLine(3000.0), {3000, 0, 0}, {6000, 0, 0});
  n.close();
  EXPECT_EQ(DrawReductions(), 1);
  ASSERT_TRUE(saveAndReopen("reductions.dxf"));
  const std::string read =
      "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
      "print([(e.dxf.layer, round(e.ocs().to_wcs(e.dxf.insert).x), round(e.ocs().to_wcs(e.dxf.insert).y)) "
      "for e in d.modelspace().query('INSERT')])\" ";
  EXPECT_EQ(Output(read + tempFile("reductions.dxf")), "[('S____ZEICHNEN_RED', 3050, 0)]\n");
  EXPECT_EQ(DeleteReductionSymbols(), 1);
  ASSERT_TRUE(saveAndReopen("none.dxf"));
  EXPECT_EQ(Output(read + tempFile("none.dxf")), "[]\n");
}

// The dialog over a drawing without captured siphonic installations and a manufacturer without
// fixing tables: the manufacturer message, only "Netz nicht erfasst" (list disabled), no system,
// the buttons disabled; over a 2D drawing the 3D message.
TEST_F(DrainAutoFixingInHost, DialogWithoutNetworkOrConfiguration) {
  FixingNet n;
  n.config.catalogueKey = L"KEINKATALOG";
  n.config.catalogueText = L"Kein Hersteller";
  AutoBefestigungsKonfig& config = GetAutoBefestigungsKonfig();
  const AutoBefestigungsKonfig kept = config;
  const CRect rect = CAutoBefestigungDlg::RememberedRect();
  config = AutoBefestigungsKonfig{};
  const struct {
    int drawingType;
    const wchar_t* message;
  } cases[] = {{2,
                L"Bei dem gewählten Hersteller (Kein Hersteller) ist noch keine automatische Befestigung "
                L"definiert!"},
               {1, L"nur für den 3D-Zeichnungstyp"}};
  for (const auto& c : cases) {
    n.config.drawingType = c.drawingType;
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.Answer(IDOK, c.message)
        .ExpectDialog(CAutoBefestigungDlg::IDD)
        .Do([&](CWnd& w) {
          auto* list = static_cast<CListBox*>(w.GetDlgItem(CAutoBefestigungDlg::IDC_INSTALLATIONS));
          ASSERT_EQ(list->GetCount(), 1);
          CString text;
          list->GetText(0, text);
          EXPECT_EQ(text, CString(L"Netz nicht erfasst"));
          EXPECT_FALSE(list->IsWindowEnabled());
          EXPECT_EQ(static_cast<CComboBox*>(w.GetDlgItem(CAutoBefestigungDlg::IDC_SYSTEMS))->GetCount(), 0);
          EXPECT_FALSE(w.GetDlgItem(CAutoBefestigungDlg::IDC_FIX)->IsWindowEnabled());
          EXPECT_FALSE(w.GetDlgItem(CAutoBefestigungDlg::IDC_DELETE)->IsWindowEnabled());
          EXPECT_EQ(static_cast<CVxGridCtrl*>(w.GetDlgItem(CAutoBefestigungDlg::IDC_GRID))->GetRowCount(), 0);
        })
        .Press(IDOK);
    EXPECT_EQ(OpenAutoBefestigungDlg(), 0);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  }
  config = kept;
  CAutoBefestigungDlg::RememberedRect() = rect;
}

// Socket data of every pipe as a test gives them: d 110, spacing 4000, minimum run 2000 mm, the
// symbol from the test's own drawing file.
std::string& SocketBlockFile() {
  static std::string file;
  return file;
}
bool TestSocketData(const vxNetBauteil&, ExpansionSocketData& data) {
  data.article = 0;
  data.d = 110;
  data.spacing = 4000;
  data.minimum = 2000;
  data.blockFile = CString(SocketBlockFile().c_str());
  return true;
}

class SocketSourceScope {
 public:
  explicit SocketSourceScope(ExpansionSocketSource source) : m_before(SetExpansionSocketSource(source)) {}
  ~SocketSourceScope() {
    SetExpansionSocketSource(m_before);
    GetExpansionSocketList() = ExpansionSocketList{};
  }
  SocketSourceScope(const SocketSourceScope&) = delete;
  SocketSourceScope& operator=(const SocketSourceScope&) = delete;

 private:
  ExpansionSocketSource m_before;
};

// Expansion sockets by hand, drawn and read back by ezdxf (world x along each run, y the flow path):
// a run of 10 m in two pipes gets sockets at 220, 4220 and 8220 mm (9560 = L - 4 d is the last
// place); a run of 1500 mm none (below the minimum of 2000); a fire collar inside a run of 6 m
// leaves it one run (220 and 4220), a branch cuts it into two of 3 m (220 and 3000 + 220). A second
// collection replaces the first.
TEST_F(DrainAutoFixingInHost, ExpansionSocketsCollectedAndDrawn) {
  if (!HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  SocketBlockFile() = tempFile("SOCKET.dxf");
  ASSERT_EQ(Output("/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.new(); d.modelspace().add_circle((0,0),0.5); "
                   "d.saveas(sys.argv[1]); print('ok')\" " +
                   SocketBlockFile()),
            "ok\n");
  const SocketSourceScope source(TestSocketData);
  FixingNet n;
  const auto siphonic = [&](vxNetFliessweg* path) {
    vxNetTeilstrecke* s = n.newSection(path, 2, 100);
    s->setMedium(AW_MED_DRUCKENTWAESSERUNG);
    return s;
  };
  int id = 0;
  const auto pipe = [&](vxNetTeilstrecke* s, double y, double from, double to, int32_t type = AW_ROHR) {
    return n.addPipe(s, CString(std::to_string(++id).c_str()), {from, y, 0}, {to, y, 0}, type);
  };
  vxNetTeilstrecke* long_ = siphonic(n.newPath(nullptr));
  pipe(long_, 0, 0, 6000);
  pipe(long_, 0, 6000, 10000);
  vxNetTeilstrecke* short_ = siphonic(n.newPath(nullptr));
  pipe(short_, 1000, 0, 1500);
  vxNetTeilstrecke* collar = siphonic(n.newPath(nullptr));
  pipe(collar, 2000, 0, 3000);
  pipe(collar, 2000, 3000, 3000, AW_APPARAT)->setSubType(AW_APP_BRANDSCHUTZ);
  pipe(collar, 2000, 3000, 6000);
  vxNetTeilstrecke* branch = siphonic(n.newPath(nullptr));
  pipe(branch, 3000, 0, 3000);
  pipe(branch, 3000, 3000, 3000, AW_ABZWEIG);
  pipe(branch, 3000, 3000, 6000);
  // A run that goes on to the end of its flow path is dropped: each path ends at a gully here.
  for (vxNetTeilstrecke* s : {long_, short_, collar, branch}) pipe(s, 0, 0, 0, AW_ABLAUF);
  n.close();
  EXPECT_EQ(CollectExpansionSockets(), 7);
  EXPECT_EQ(CollectExpansionSockets(), 7);
  EXPECT_EQ(DrawExpansionSockets(), 7);
  ASSERT_TRUE(saveAndReopen("sockets.dxf"));
  const std::string read =
      "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
      "print(sorted((round(e.ocs().to_wcs(e.dxf.insert).y), round(e.ocs().to_wcs(e.dxf.insert).x), e.dxf.name, "
      "float(e.dxf.xscale)) for e in d.modelspace().query('INSERT[layer==\\\"S____ZEICHNEN_RED\\\"]')))\" ";
  EXPECT_EQ(Output(read + tempFile("sockets.dxf")),
            "[(0, 220, 'SOCKET', 1.0), (0, 4220, 'SOCKET', 1.0), (0, 8220, 'SOCKET', 1.0), "
            "(2000, 220, 'SOCKET', 1.0), (2000, 4220, 'SOCKET', 1.0), (3000, 220, 'SOCKET', 1.0), "
            "(3000, 3220, 'SOCKET', 1.0)]\n");
}

// A socket's article goes into its pipe's article set once, however often the sockets are
// collected.
TEST_F(DrainAutoFixingInHost, ExpansionSocketArticleOncePerPipe) {
  const SocketSourceScope source([](const vxNetBauteil& p, ExpansionSocketData& data) {
    TestSocketData(p, data);
    data.article = 7;
    return true;
  });
  FixingNet n;
  vxNetTeilstrecke* s = n.newSection(n.newPath(nullptr), 2, 100);
  s->setMedium(AW_MED_DRUCKENTWAESSERUNG);
  auto* rohr = new AwRohr(addLine(0.0));
  rohr->setFixedLength(3.0);
  const vxBasePoint3d ends[2] = {{0, 0, 0}, {3000, 0, 0}};
  for (int i = 0; i < 2; ++i) {
    if (i >= rohr->getAnschlussCount()) rohr->addAnschluss(new vxNetAnschluss);
    rohr->getAnschlussAt(i)->position = ends[i];
  }
  n.pool.addBauteil(rohr);
  s->addBauteil(rohr);
  rohr->setTeilstrecke(s);
  n.addPipe(s, L"end", {3000, 0, 0}, {3000, 0, 0}, AW_ABLAUF);
  n.close();
  const int before = rohr->getArtikelSet().GetCount();
  EXPECT_EQ(CollectExpansionSockets(), 1);  // at 220 mm; 3000 - 440 leaves no second place
  EXPECT_EQ(CollectExpansionSockets(), 1);
  EXPECT_EQ(rohr->getArtikelSet().GetCount(), before + 1);
}

// The catalogue's fixing configuration: the pipe system NORMAW_PP with its four rules, completed
// from the fixings' logic rows (command, options, DN range); read once per manufacturer.
class DrainAutoFixingCatalogue : public DrainHostFixture {
 protected:
  void SetUp() override {
    ShutdownModule();
    DrainHostFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(InitializeModule(false), 1);
    ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"HERSTELLER_KATALOG1986", L"NORMAW", 0), 0);
    ASSERT_EQ(OnDrawingActivated(nullptr), 1);
  }
  void TearDown() override {
    GetAutoBefestigungsKonfig() = AutoBefestigungsKonfig{};
    ShutdownModule();
    DrainHostFixture::TearDown();
  }
};

TEST_F(DrainAutoFixingCatalogue, RulesReadFromTheCatalogue) {
  ASSERT_TRUE(LoadAutoBefestigungsKonfig());
  const AutoBefestigungsKonfig& config = GetAutoBefestigungsKonfig();
  EXPECT_EQ(config.hersteller, CString(L"NORMAW"));
  ASSERT_EQ(config.systeme.size(), 1u);
  EXPECT_EQ(config.systeme[0].key, CString(L"NORMAW_PP"));
  ASSERT_EQ(config.systeme[0].regeln.size(), 4u);
  const AutoBefestigungsRegel& sa = config.systeme[0].regeln[0];
  EXPECT_EQ(sa.typ, CString(L"SA"));
  EXPECT_EQ(sa.befestigung, CString(L"PP Schiene"));
  EXPECT_EQ(sa.befehl, CString(kCmdSchieneUndSchellen));
  EXPECT_EQ(sa.anzeige, CString(L"Schiene mit Rohrschellen"));
  EXPECT_EQ(sa.optionen, CString(L"OPT_FIX_DOUBLE_SCHELLE"));
  EXPECT_EQ(sa.aktiv, 1);
  EXPECT_EQ(sa.dnVon, 100);
  const AutoBefestigungsRegel& ea = config.systeme[0].regeln[2];
  EXPECT_EQ(ea.typ, CString(L"EA"));
  EXPECT_EQ(ea.befehl, CString(kCmdSchellenOhneSchiene));
  // Kept while the manufacturer stays: a rule switched off stays off.
  GetAutoBefestigungsKonfig().systeme[0].regeln[0].aktiv = 0;
  ASSERT_TRUE(LoadAutoBefestigungsKonfig());
  EXPECT_EQ(GetAutoBefestigungsKonfig().systeme[0].regeln[0].aktiv, 0);
  // Another manufacturer without fixing tables: no configuration.
  GetAwConfig()->catalogueKey = L"KEINKATALOG";
  EXPECT_FALSE(LoadAutoBefestigungsKonfig());
  EXPECT_TRUE(GetAutoBefestigungsKonfig().systeme.empty());
}

}  // namespace autofixing_test
