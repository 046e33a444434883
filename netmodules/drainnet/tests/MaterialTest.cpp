// The bill of materials of drainage components on the neutral catalogue NORMAW: adapter pieces
// worked by hand, the pipe's length line and sockets, the elbow's article by angle and near a
// siphonic roof drain, the branch list by angle, joints, the catalogue fallbacks, the collection
// into groups and the runner's text file read back by an independent decoder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <afx/ui/driver.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxReportUtil.h>
#include <netframework/vxResbufList.h>

#include "DrainHostFixture.h"
#include "arx/arx.h"
#include "drainnet/AWFormteil.h"
#include "drainnet/Apparat.h"
#include "drainnet/AwAblauf.h"
#include "drainnet/AwDruckablauf.h"
#include "drainnet/Schlauch.h"
#include "drainnet/AwMaterial.h"
#include "drainnet/AwPipeSystem.h"
#include "drainnet/AwRohr.h"
#include "drainnet/AutoBefestigung.h"
#include "drainnet/AwStueckliste.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/TypeCodes.h"
#include "drainnet/Verbraucher.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

template <typename T>
std::unique_ptr<T> MatPart(int connections, const std::vector<vxBasePoint3d>& points = {}, const CString& id = {}) {
  auto part = std::make_unique<T>(id);
  part->clearAnschluesse();
  for (int i = 0; i < connections; ++i) {
    auto* connection = new vxNetAnschluss;
    connection->position = i < static_cast<int>(points.size()) ? points[i] : vxBasePoint3d{double(i), 0.0, 0.0};
    part->addAnschluss(connection);
  }
  return part;
}

void MatJoin(vxNetBauteil& a, int ia, vxNetBauteil& b, int ib) {
  a.setConnectedBauteil(ia, &b);
  b.setConnectedBauteil(ib, &a);
}

std::vector<std::string> MatKeys(const CArtikelSet& set) {
  std::vector<std::string> keys;
  for (POSITION pos = set.GetHeadPosition(); pos;) {
    CString text;
    matdbGetKeyText(set.GetNext(pos)->m_hArtikel, text);
    keys.push_back(std::string(CT2A(text)));
  }
  return keys;
}

std::string MatNarrow(const CString& text) { return std::string(CT2A(text)); }

// The lines of a list as "number quantity unit" (quantity to 0.01).
std::vector<std::string> MatLines(const StListeClass& list) {
  std::vector<std::string> lines;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    const StLEntry* e = list.GetAt(i);
    char quantity[32];
    std::snprintf(quantity, sizeof quantity, "%.2f", static_cast<double>(e->quantity));
    lines.push_back((e->articleNumber.IsEmpty() ? MatNarrow(e->articleKey) : MatNarrow(e->articleNumber)) + " " +
                    quantity + " " + MatNarrow(e->unit));
  }
  return lines;
}

using MatExpect = std::vector<std::string>;

}  // namespace

class DrainMaterialInHost : public DrainHostFixture {
 protected:
  void SetUp() override {
    ShutdownModule();
    DrainHostFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(InitializeModule(false), 1);
    ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"HERSTELLER_KATALOG1986", L"NORMAW", 0), 0);
    ASSERT_EQ(OnDrawingActivated(nullptr), 1);
    ASSERT_EQ(GetAwConfig()->catalogueKey, CString(L"NORMAW"));
    pieces = MatNarrow(AwStlUnitPieces());
    metres = MatNarrow(AwStlUnitMetres());
  }
  void TearDown() override {
    ShutdownModule();
    DrainHostFixture::TearDown();
  }
  // A section of the size and pipe type holding the parts.
  vxNetTeilstrecke& section(int dn, std::initializer_list<vxNetBauteil*> parts, int type = 5) {
    sections.push_back(std::make_unique<vxNetTeilstrecke>());
    vxNetTeilstrecke& s = *sections.back();
    s.getTsDaten().setDimension(dn, dn);
    s.setLeitungstyp(static_cast<int16_t>(type));
    for (vxNetBauteil* p : parts) {
      s.addBauteil(p);
      p->setTeilstrecke(&s);
    }
    return s;
  }
  // A pipe of the catalogue's system of that size and length along x.
  std::unique_ptr<AwRohr> pipe(int dn, double length, const CString& id = {}) {
    auto p = MatPart<AwRohr>(2, {{0, 0, 0}, {length * 1000.0, 0, 0}}, id);
    EXPECT_TRUE(p->setTecData(nullptr));
    EXPECT_EQ(p->setDimension(static_cast<int16_t>(dn)), dn);
    p->setFixedLength(length);
    return p;
  }
  template <typename T>
  std::unique_ptr<T> fitting(int connections, int dn, const CString& id = {}) {
    auto f = MatPart<T>(connections, {}, id);
    f->setTecData(nullptr);
    f->setDimension(static_cast<int16_t>(dn));
    return f;
  }
  std::vector<std::unique_ptr<vxNetTeilstrecke>> sections;
  std::string pieces, metres;
};

// Adapter pieces worked by hand from the catalogue rows: single pieces of DN 150 are 1000, 500 and
// 250 mm (and a bad row of 0 mm, which must be left out or the fill never ends); combinations of
// DN 125 are 1000 and 400 mm.
//   1300 mm: 1000 (300 left), 250 (50 left), no piece <= 50 so the shortest 250: 1500 mm in all.
//   1300 mm, at most 500: 500, 500, 250 (50 left), 250.
//   combinations 2300 mm: 2300 > 1000 -> 1000, 1300 > 1000 -> 1000, 300 left -> shortest >= 300: 400.
//   combinations 1000 mm: not > 1000, so the shortest >= 1000 once.
//   combinations 2300 mm, at most 500: 400 while more than 400 is left (2300, 1900, 1500, 1100, 700
//   -> five times), then 300 -> 400: six pieces.
TEST_F(DrainMaterialInHost, AdapterPiecesByHand) {
  ASSERT_EQ(matdbSelectCatalog(L"NORMAW"), MATDB_OK);
  MATHANDLE single = 0, combined = 0;
  ASSERT_EQ(matdbFindNode(0, L"DIN1986", single), MATDB_OK);
  ASSERT_EQ(matdbFindNode(0, L"DIN1986.Passsysteme.NORMAW_PO", combined), MATDB_OK);
  struct Case {
    const char* what;
    MATHANDLE system;
    int dn, length, max;
    MatExpect keys;
  };
  const Case cases[] = {
      {"single 1300", single, 150, 1300, 0, {"NAW-PS1000", "NAW-PS250", "NAW-PS250"}},
      {"single 1300 max 500", single, 150, 1300, 500, {"NAW-PS500", "NAW-PS500", "NAW-PS250", "NAW-PS250"}},
      {"single exactly 250", single, 150, 250, 0, {"NAW-PS250"}},
      {"single 0", single, 150, 0, 0, {}},
      {"single negative", single, 150, -10, 0, {}},
      {"no size table", single, 100, 1300, 0, {}},
      {"no system", 0, 150, 1300, 0, {}},
      {"combinations 2300", combined, 125, 2300, 0, {"NAW-PO1000", "NAW-PO1000", "NAW-PO400"}},
      {"combinations 1000", combined, 125, 1000, 0, {"NAW-PO1000"}},
      {"combinations 300", combined, 125, 300, 0, {"NAW-PO400"}},
      {"combinations 2300 max 500",
       combined,
       125,
       2300,
       500,
       {"NAW-PO400", "NAW-PO400", "NAW-PO400", "NAW-PO400", "NAW-PO400", "NAW-PO400"}},
      {"combinations max below every row", combined, 125, 2300, 300, {}},
  };
  for (const Case& c : cases) {
    CArtikelSet set;
    set.Add(1.0f, matdbGetKeyHandle(L"NAW-MU70"), 0);  // emptied first
    CollectPassstueckArtikel(c.system, c.dn, c.length, c.max, set);
    EXPECT_EQ(MatKeys(set), c.keys) << c.what;
  }
  CString key;
  matdbGetKeyText(GetErstesPassstueckArtikel(single, 150), key);
  EXPECT_EQ(key, CString(L"NAW-PS250"));
  matdbGetKeyText(GetErstesPassstueckArtikel(combined, 125), key);
  EXPECT_EQ(key, CString(L"NAW-PO400"));
  EXPECT_EQ(GetErstesPassstueckArtikel(single, 100), 0u);
  EXPECT_EQ(FindPassstueckTabelle(L"Passstuecke", 0, 150), 0u);
  EXPECT_EQ(FindPassstueckTabelle(L"Passstuecke", single, 125), 0u);
  EXPECT_NE(FindPassstueckTabelle(L"Passstuecke", single, 150), 0u);
  EXPECT_EQ(ComparePassstueckLaengen({1000, {}}, {400, {}}), -1);
  EXPECT_EQ(ComparePassstueckLaengen({400, {}}, {1000, {}}), 1);
  EXPECT_EQ(ComparePassstueckLaengen({400, {}}, {400, {}}), 0);
}

// The pipe's own lines and its sockets: DN 100 has a bar of 5 m in the catalogue, DN 70 a bar of
// 0 m, which counts as none: the default of 5 m, so 12.3 m give floor(12.3 / 5) = 2 sockets and 4.9 m none (the bar is longer).
// The socket end (110) of the DN 100 pipe takes its lip seal; its tender text comes first.
// DN 150 is assembled from pieces: 1.3 m give 1000 + 250 + 250 (piece mode, no sockets). DN 50 has
// no short text: the user line keyed "USER" + name + "0050".
TEST_F(DrainMaterialInHost, PipeLinesAndSockets) {
  struct Case {
    int dn;
    double length;
    MatExpect own, connection;
  };
  const Case cases[] = {
      {100,
       12.3,
       {"000001 1.00 _VT", "AW01#100 12.30 " + metres},
       {"NAW-LR100 1.00 " + pieces, "NAW-MU100 2.00 " + pieces}},
      {100, 4.9, {"000001 1.00 _VT", "AW01#100 4.90 " + metres}, {"NAW-LR100 1.00 " + pieces}},
      {100,
       5.0,
       {"000001 1.00 _VT", "AW01#100 5.00 " + metres},
       {"NAW-LR100 1.00 " + pieces, "NAW-MU100 1.00 " + pieces}},
      {70, 12.3, {"AW01#70 12.30 " + metres}, {"NAW-MU70 2.00 " + pieces}},
      {150, 1.3, {"NAW-PS1000 1.00 " + pieces, "NAW-PS250 2.00 " + pieces}, {}},
  };
  for (const Case& c : cases) {
    auto p = pipe(c.dn, c.length);
    section(c.dn, {p.get()});
    ASSERT_TRUE(p->determineMaterial()) << c.dn << " " << c.length;
    EXPECT_EQ(MatLines(p->getStueckliste()), c.own) << c.dn << " " << c.length;
    EXPECT_EQ(MatLines(p->getAnschlussStueckliste()), c.connection) << c.dn << " " << c.length;
    // A second determination gives the same lines, not twice as many.
    ASSERT_TRUE(p->determineMaterial());
    EXPECT_EQ(MatLines(p->getStueckliste()), c.own) << "again " << c.dn;
    EXPECT_EQ(MatLines(p->getAnschlussStueckliste()), c.connection) << "again " << c.dn;
  }
  auto p100 = pipe(100, 12.3);
  section(100, {p100.get()});
  ASSERT_TRUE(p100->determineMaterial());
  EXPECT_EQ(p100->getStueckliste().GetAt(0)->shortText,
            CString(L"PP-Abflussrohr DN 100 nach EN 1451-1,\nmit Steckmuffen liefern und verlegen."));
  const StLEntry* line = p100->getStueckliste().GetAt(1);
  EXPECT_EQ(line->shortText, CString(L"PP-Abflussrohr DN 100"));
  EXPECT_EQ(line->articleKey, CString(L"AWRAW01#100"));
  EXPECT_EQ(line->dimensionValue, 100);
  EXPECT_EQ(line->catalog, CString(L"NORMAW"));

  auto p50 = pipe(50, 2.0);
  p50->setName(L"R7");
  section(50, {p50.get()});
  ASSERT_TRUE(p50->determineMaterial());
  ASSERT_EQ(p50->getStueckliste().GetSize(), 1);
  EXPECT_EQ(p50->getStueckliste().GetAt(0)->articleKey, CString(L"USERR70050"));
  EXPECT_FLOAT_EQ(p50->getStueckliste().GetAt(0)->quantity, 2.0f);
  EXPECT_TRUE(p50->getStueckliste().GetAt(0)->articleNumber.IsEmpty());

  // Outside a section or without pipe system: false and nothing.
  auto loose = pipe(100, 3.0);
  EXPECT_FALSE(loose->determineMaterial());
  EXPECT_EQ(loose->getStueckliste().GetSize(), 0);
}

// The joint at the pipe's first end: a reducer DN 100/70 joins a socket of 110 to a spigot of 75;
// a kind the catalogue cannot join (also a spigot of 40) gives the "zz" line with both dimension
// texts; in the user catalogue (and for a settings catalogue that is not installed, which becomes
// "USER") the pipe has its lines but no joint.
TEST_F(DrainMaterialInHost, JointsAndCatalogueFallbacks) {
  struct Case {
    const wchar_t* catalogue;
    const wchar_t* facing;
    MatExpect connection;
    const wchar_t* zzText;
  };
  const Case cases[] = {
      {L"NORMAW", L"AWSP70", {"NAW-LR100 1.00 ", "NAW-R10070 1.00 "}, nullptr},
      {L"NORMAW", L"AWSP100", {"NAW-LR100 1.00 "}, nullptr},  // joins directly
      {L"NORMAW", L"XY", {"NAW-LR100 1.00 ", "zz 1.00 "}, L"\n110 - XY"},
      // The only reducer (DN 100/70) has a socket of 75, which takes no spigot of 40.
      {L"NORMAW", L"AWSP40", {"NAW-LR100 1.00 ", "zz 1.00 "}, L"\n110 - 40"},
      {L"USER", L"XY", {}, nullptr},
      {L"NOTINSTALLED", L"XY", {}, nullptr},
  };
  for (const Case& c : cases) {
    GetAwConfig()->catalogueKey = L"NORMAW";
    auto p = pipe(100, 1.0);
    auto elbow = fitting<Bogen>(2, 100);
    MatJoin(*p, 0, *elbow, 1);
    section(100, {p.get()});
    p->getAnschlussAt(0)->text = L"AWMU100";
    elbow->getAnschlussAt(1)->text = c.facing;
    GetAwConfig()->catalogueKey = c.catalogue;
    ASSERT_TRUE(p->determineMaterial()) << MatNarrow(c.catalogue);
    MatExpect expected;
    for (const std::string& e : c.connection) expected.push_back(e + pieces);
    EXPECT_EQ(MatLines(p->getAnschlussStueckliste()), expected) << MatNarrow(c.catalogue) << " " << MatNarrow(c.facing);
    EXPECT_EQ(p->getStueckliste().GetSize(), 2) << MatNarrow(c.catalogue);  // tender text and pipe
    if (c.zzText) {
      const CString text = p->getAnschlussStueckliste().GetAt(1)->shortText;
      EXPECT_TRUE(text.Find(c.zzText) > 0) << MatNarrow(text);
      EXPECT_FALSE(p->isAnschlussErledigt(0));
    } else {
      EXPECT_TRUE(p->isAnschlussErledigt(0));
    }
  }
  GetAwConfig()->catalogueKey = L"NORMAW";
}

// The per-component material option: off, every component takes the settings' catalogue ("USER"
// here, the user data); on, a pipe takes the catalogue that holds its pipe system (NORMAW), a
// component without a pipe system none, and a drain, discharge point or apparatus its own material
// file when it names one.
TEST_F(DrainMaterialInHost, PerComponentMaterialOption) {
  auto p = pipe(100, 1.0);
  auto lonely = Part(AW_VERBRAUCHER, 1);
  GetAwConfig()->catalogueKey = L"USER";
  for (int option : {0, 1}) {
    GetAwConfig()->materialPerComponent = option;
    EXPECT_EQ(MatNarrow(GetMaterialKatalog(*p)), option ? "NORMAW" : "USER");
    EXPECT_EQ(MatNarrow(GetMaterialKatalog(*lonely)), option ? "" : "USER");
    EXPECT_EQ(MatNarrow(AwDataSetCatalogue(L"NORMAW")), option ? "NORMAW" : "USER");
    EXPECT_EQ(MatNarrow(AwDataSetCatalogue(CString())), "USER");
  }
  GetAwConfig()->materialPerComponent = 0;
  GetAwConfig()->catalogueKey = L"NORMAW";
}

// Every pipe size of the catalogue has a socket and a spigot end named by its outer diameter
// (EN 1451-1: DN 40 is 40, 50 is 50, 70 is 75, 90 is 90, 100 is 110, 125 is 125, 150 is 160): the
// pipe's connection text, the transition text towards a socket of 110, and for DN 40, which has
// no short text, the user line of the pipe.
TEST_F(DrainMaterialInHost, EveryPipeSizeNamesItsEnds) {
  const struct {
    int dn;
    const wchar_t* outer;
  } sizes[] = {{40, L"40"}, {50, L"50"}, {70, L"75"}, {90, L"90"}, {100, L"110"}, {125, L"125"}, {150, L"160"}};
  for (const auto& size : sizes) {
    auto p = pipe(size.dn, 2.0);
    p->setName(L"R7");
    auto before = fitting<Bogen>(2, 100), after = fitting<Bogen>(2, 100);
    MatJoin(*before, 1, *p, 0);
    MatJoin(*p, 1, *after, 0);
    section(size.dn, {p.get()});
    p->assignDimension();
    const CString outer = size.outer;
    EXPECT_EQ(GetConnectionMaterialText(*p), L"Muffe " + outer + L" - Spitzende " + outer) << size.dn;
    before->getAnschlussAt(1)->text = L"AWMU100";
    const CString text = GetUebergangText(*p, 0, false);
    EXPECT_EQ(text.Mid(text.Find(L'\n')), L"\n" + outer + L" - 110") << size.dn;
    if (size.dn != 40) continue;
    ASSERT_TRUE(p->determineMaterial());
    ASSERT_EQ(p->getStueckliste().GetSize(), 1);
    const StLEntry* line = p->getStueckliste().GetAt(0);
    EXPECT_EQ(line->shortText, CString(L"R7\nMuffe 40 - Spitzende 40\n"));
    EXPECT_EQ(line->articleKey, CString(L"USERR70040"));
    EXPECT_EQ(line->dimensionValue, 40);
    EXPECT_FLOAT_EQ(line->quantity, 2.0f);
  }
}

// The elbow's bend by its angle (87° and 45° lists, with the lip seal of the socket end, and in
// pressure drainage its securing clamp); an angle without list gives the generic "aa" line and no joint line. Near a siphonic
// roof drain (AW_DISTANCE_ABLAUF_BOGEN 100 mm) a steep pipe of 0.08 m selects the connection bend,
// one of 0.3 m the drain bend (within 5 m), one of 6 m the ordinary bend; the 0.08 m pipe itself
// gets no line.
TEST_F(DrainMaterialInHost, ElbowByAngleAndNearASiphonicDrain) {
  struct Angle {
    int angle;
    bool siphonic;
    MatExpect own;
    const wchar_t* generic;
  };
  for (const Angle& c :
       {Angle{87, false, {"NAW-B87-100 1.00 ", "NAW-LR100 1.00 "}, nullptr},
        Angle{87, true, {"NAW-B87-100 1.00 ", "NAW-LR100 1.00 ", "NAW-SS100 1.00 "}, nullptr},
        Angle{45, false, {"NAW-B45-100 1.00 ", "NAW-LR100 1.00 "}, nullptr}, Angle{30, false, {"aa 1.00 "}, L"aa"}}) {
    auto elbow = fitting<Bogen>(2, 100);
    elbow->setAngle(c.angle);
    auto other = pipe(100, 1.0);
    MatJoin(*elbow, 0, *other, 1);
    other->getAnschlussAt(1)->text = L"XY";
    vxNetTeilstrecke& s = section(100, {elbow.get()});
    if (c.siphonic) s.setMedium(static_cast<int16_t>(AW_MED_DRUCKENTWAESSERUNG | AW_MED_ABWASSERLEITUNG));
    ASSERT_TRUE(elbow->determineMaterial()) << c.angle;
    MatExpect expected;
    for (const std::string& e : c.own) expected.push_back(e + pieces);
    EXPECT_EQ(MatLines(elbow->getStueckliste()), expected) << c.angle;
    if (c.generic) {
      EXPECT_EQ(elbow->getAnschlussStueckliste().GetSize(), 0) << c.angle;
    }
  }

  const int drawingType = GetAwConfig()->drawingType;
  GetAwConfig()->drawingType = 0;  // plan: the height along Z
  GetAwConfig()->distanceAblaufBogen = 100.0;
  struct Near {
    double length;
    const char* bend;
    bool pipeLine;
  };
  for (const Near& c : {Near{0.08, "NAW-ANB70", false}, Near{0.3, "NAW-ABB70", true}, Near{6.0, "NAW-B87-70", true}}) {
    auto elbow = fitting<Bogen>(2, 70);
    auto down = MatPart<AwRohr>(2, {{0, 0, 0}, {0, 0, -c.length * 1000.0}});
    ASSERT_TRUE(down->setTecData(nullptr));
    down->setDimension(70);
    down->setFixedLength(c.length);
    auto drain = std::make_unique<AwBauteilFrame>(CString(), AW_DRUCKABLAUF);
    drain->addAnschluss(new vxNetAnschluss);
    MatJoin(*elbow, 1, *down, 0);
    MatJoin(*down, 1, *drain, 0);
    elbow->getAnschlussAt(0)->text = L"AWSP70";
    elbow->getAnschlussAt(1)->text = L"AWSP70";
    section(70, {elbow.get(), down.get()});
    ASSERT_TRUE(elbow->determineMaterial());
    ASSERT_GE(elbow->getStueckliste().GetSize(), 1) << c.length;
    EXPECT_EQ(MatNarrow(elbow->getStueckliste().GetAt(0)->articleNumber), c.bend) << c.length;
    ASSERT_TRUE(down->determineMaterial());
    EXPECT_EQ(down->getStueckliste().GetSize() > 0, c.pipeLine) << c.length;
  }
  GetAwConfig()->drawingType = drawingType;
}

// The branch kind of an angle: 80 and above 87°, 60-79 67°, 45-59 45°, 30-44 30°, below 30 and
// for a value that is no number 87°. A branch of 50° takes the 45° article, one of 25° or 87° the
// 87° article.
TEST_F(DrainMaterialInHost, BranchListByAngle) {
  struct Kind {
    double angle;
    int kind;
  };
  for (const Kind& k : {Kind{87, 6}, Kind{80, 6}, Kind{79.9, 5}, Kind{60, 5}, Kind{59, 4}, Kind{50, 4}, Kind{45, 4},
                        Kind{44, 3}, Kind{30, 3}, Kind{29, 6}, Kind{25, 6}, Kind{0, 6}, Kind{180, 6},
                        Kind{std::numeric_limits<double>::quiet_NaN(), 6}})
    EXPECT_EQ(AwAbzweigArt(k.angle), k.kind) << k.angle;

  struct Case {
    int angle;
    const char* article;
  };
  for (const Case& c : {Case{50, "NAW-A45-100"}, Case{25, "NAW-A87-100"}, Case{87, "NAW-A87-100"}}) {
    auto tee = fitting<Abzweig>(3, 100);
    tee->setAngle(c.angle);
    tee->getAnschlussAt(0)->flowDirection = 1;
    tee->getAnschlussAt(0)->text = L"AWSP100";
    tee->getAnschlussAt(1)->text = L"AWSP100";
    tee->getAnschlussAt(2)->text = L"AWMU100";
    section(100, {tee.get()});
    ASSERT_TRUE(tee->determineMaterial()) << c.angle;
    // The branch and the lip seals of its two socket ends.
    EXPECT_EQ(MatLines(tee->getStueckliste()),
              (MatExpect{std::string(c.article) + " 1.00 " + pieces, "NAW-LR100 2.00 " + pieces}))
        << c.angle;
    EXPECT_EQ(tee->getRohrsystem()->m_nAbzweigArt, AwAbzweigArt(c.angle));
  }
}

// With AW_FASEOHNEROHR 141 mm a pipe of 0.1 m between a branch and an elbow gives no line, and its
// second end takes the kind of the branch's connection facing it; at 0.15 m it has its line.
TEST_F(DrainMaterialInHost, ShortPipeBetweenFittings) {
  GetAwConfig()->faseOhneRohr = 141.0;
  for (const double length : {0.1, 0.15}) {
    auto tee = fitting<Abzweig>(3, 100);
    auto p = pipe(100, length);
    auto elbow = fitting<Bogen>(2, 100);
    MatJoin(*tee, 1, *p, 0);
    MatJoin(*p, 1, *elbow, 0);
    tee->getAnschlussAt(1)->text = L"AWMU100";
    section(100, {p.get()});
    ASSERT_TRUE(p->determineMaterial());
    EXPECT_EQ(p->getStueckliste().GetSize(), length < 0.141 ? 0 : 2) << length;  // tender text and pipe
    if (length < 0.141) {
      EXPECT_EQ(p->getAnschlussAt(1)->text, CString(L"AWMU100"));
    }
  }
}

// The discharge point always lists its "hh" line; a component without pipe system gives false and
// no lines.
TEST_F(DrainMaterialInHost, DischargePointAndGenericForms) {
  auto fixture = MatPart<Verbraucher>(1);
  EXPECT_FALSE(fixture->determineMaterial());
  EXPECT_EQ(fixture->getStueckliste().GetSize(), 0);
  auto p = pipe(100, 1.0);
  fixture->setRohrSystem(p->getRohrsystem());
  ASSERT_TRUE(fixture->determineMaterial());
  ASSERT_EQ(fixture->getStueckliste().GetSize(), 1);
  EXPECT_EQ(fixture->getStueckliste().GetAt(0)->articleKey, CString(L"hh"));
  auto drain = std::make_unique<AwBauteilFrame>(CString(), AW_ABLAUF);
  EXPECT_FALSE(drain->determineMaterial());
  drain->setRohrSystem(p->getRohrsystem());
  ASSERT_TRUE(drain->determineMaterial());
  EXPECT_EQ(drain->getStueckliste().GetAt(0)->articleKey, CString(L"gg"));
}

// The collection into groups: elbows of DN 100 and DN 70 are taken DN 70 first; pipes go to the
// pipes, every connection line and fitting to the fittings, the discharge point to the fixtures;
// a selection counts only the chosen components. Then the runner's text file of the network,
// decoded as UTF-16 by Python: the lines worked by hand from the drawn parts (a DN 100 pipe of
// 12.3 m with 2 sockets of its 5 m bar, the 87° elbow, a lip seal for the socket end of each of
// them, the discharge point), written again byte for byte.
TEST_F(DrainMaterialInHost, CollectionAndRunnerFile) {
  vxNetContainer net;
  vxNetAnlage* installation = net.createAnlage();
  auto p = pipe(100, 12.3, L"1A");
  auto elbow = fitting<Bogen>(2, 100, L"1B");
  auto small = fitting<Bogen>(2, 70, L"1C");
  auto fixture = MatPart<Verbraucher>(1, {}, L"1D");
  fixture->setName(L"WT1");
  MatJoin(*p, 1, *elbow, 0);
  p->getAnschlussAt(1)->text = L"AWSP100";
  vxNetTeilstrecke* s1 = net.createTeilstrecke();
  vxNetTeilstrecke* s2 = net.createTeilstrecke();
  s1->getTsDaten().setDimension(100, 100);
  s1->setLeitungstyp(5);
  s2->getTsDaten().setDimension(70, 70);
  s2->setLeitungstyp(5);
  for (vxNetBauteil* c : {static_cast<vxNetBauteil*>(fixture.get()), static_cast<vxNetBauteil*>(p.get()),
                          static_cast<vxNetBauteil*>(elbow.get())}) {
    s1->addBauteil(c);
    c->setTeilstrecke(s1);
  }
  s2->addBauteil(small.get());
  small->setTeilstrecke(s2);
  vxNetFliessweg* path = net.createFliessweg();
  path->addTeilstrecke(s1);
  path->addTeilstrecke(s2);
  path->setAnlage(installation);
  installation->addFliessweg(path);

  CArray<vxNetBauteil*, vxNetBauteil*> components;
  CArray<vxNetTeilstrecke*, vxNetTeilstrecke*> sections;
  CollectBauteileUndTeilstrecken(net, installation, components, sections);
  EXPECT_EQ(components.GetSize(), 4);
  EXPECT_EQ(sections.GetSize(), 2);
  for (INT_PTR i = 0; i < components.GetSize(); ++i) components[i]->setVisited(false);
  EXPECT_EQ(FindUnvisitedBauteil(components, AW_BOGEN, -1), small.get());
  small->setVisited(true);
  EXPECT_EQ(FindUnvisitedBauteil(components, AW_BOGEN, -1), elbow.get());
  EXPECT_EQ(FindUnvisitedBauteil(components, AW_BOGEN, 5), nullptr);
  EXPECT_EQ(FindUnvisitedBauteil(components, AW_ABLAUF, -1), nullptr);

  GetAwConfig()->netState = 2;
  EXPECT_EQ(ErmittleMaterial(net), 0);
  EXPECT_EQ(GetAwConfig()->netState, 3);

  AwStuecklisteGruppen groups;
  CollectAwStueckliste(net, installation, nullptr, groups);
  EXPECT_EQ(MatLines(groups.group(kAwStlVerbraucher)), MatExpect{"hh 1.00 " + pieces});
  EXPECT_EQ(MatLines(groups.group(kAwStlRohre)), (MatExpect{"000001 1.00 _VT", "AW01#100 12.30 " + metres}));
  MatExpect fittings = MatLines(groups.group(kAwStlFormteile));
  std::sort(fittings.begin(), fittings.end());
  EXPECT_EQ(fittings, (MatExpect{"NAW-B87-100 1.00 " + pieces, "NAW-B87-70 1.00 " + pieces, "NAW-LR100 2.00 " + pieces,
                                 "NAW-MU100 2.00 " + pieces}));
  for (const int g : {kAwStlBefestigung, kAwStlZubehoer, kAwStlApparate, kAwStlAblaeufe})
    EXPECT_EQ(groups.group(g).GetSize(), 0) << g;

  CStringArray chosen;
  chosen.Add(p->getId());
  CollectAwStueckliste(net, installation, &chosen, groups);
  EXPECT_EQ(MatLines(groups.group(kAwStlRohre)), (MatExpect{"000001 1.00 _VT", "AW01#100 12.30 " + metres}));
  fittings = MatLines(groups.group(kAwStlFormteile));
  std::sort(fittings.begin(), fittings.end());
  EXPECT_EQ(fittings, (MatExpect{"NAW-LR100 1.00 " + pieces, "NAW-MU100 2.00 " + pieces}));
  EXPECT_EQ(groups.group(kAwStlVerbraucher).GetSize(), 0);

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("awmat-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "Material_Abwasser.txt";
  ASSERT_TRUE(WriteMaterialAbwasser(net, CString(file.wstring().c_str())));
  const std::string decoded = Output(
      "/usr/bin/python3 -c \"import sys; t=open(sys.argv[1], encoding='utf-16').read(); "
      "sys.stdout.buffer.write(t.replace('\\r\\n', '\\n').encode('utf-8'))\" " +
      file.string());
  const std::string name = MatNarrow(installation->getDisplayName());
  const std::string expected = "[" + (name.empty() ? std::string("Unbenannte Anlage") : name) + "]\n" +
                               "#Verbraucher\n"
                               "\tWT1 DN 0\t1.00\t" +
                               pieces +
                               "\n"
                               "#Rohre\n"
                               "AW01#100\tPP-Abflussrohr DN 100\t12.30\t" +
                               metres + "\n#Formteile\n";
  EXPECT_EQ(decoded.substr(0, expected.size()), expected) << decoded;
  for (const char* line : {"NAW-B87-100\tBogen 87° DN 100\t1.00\t", "NAW-B87-70\tBogen 87° DN 70\t1.00\t",
                           "NAW-LR100\tLippendichtring DN 100\t2.00\t", "NAW-MU100\tÜberschiebmuffe DN 100\t2.00\t"})
    EXPECT_NE(decoded.find(line), std::string::npos) << line << "\n" << decoded;
  std::ifstream first(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(first)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE"));
  EXPECT_EQ(ErmittleMaterial(net), 0);
  ASSERT_TRUE(WriteMaterialAbwasser(net, CString(file.wstring().c_str())));
  std::ifstream second(file, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(second)), std::istreambuf_iterator<char>()), bytes);
  // A folder that does not exist: false, nothing written.
  EXPECT_FALSE(WriteMaterialAbwasser(net, CString((folder / "missing" / "x.txt").wstring().c_str())));
  std::filesystem::remove_all(folder);
}

// The clamps of an article set of one DN 100 pipe of quantity 3 (kinds: socket 110, spigot 110):
// with the branch flag its socket end takes one branch clamp and 3 - 1 = 2 normal clamps, the
// spigot none; without the flag 3 normal clamps. Only pressure-drainage sections take clamps; the
// user catalogue has no clamp table: nothing. The accessories: the lip seal of the socket end, by the set's quantity.
TEST_F(DrainMaterialInHost, SecuringClampsAndAccessories) {
  auto p = pipe(100, 1.0);
  const CRodeVuzeSystem* system = p->getRohrsystem();
  ASSERT_EQ(matdbSelectCatalog(L"NORMAW"), MATDB_OK);
  CArtikelSet set;
  set.Add(3.0f, matdbGetKeyHandle(L"AW01#100"), 0);
  struct Case {
    bool branch;
    MatExpect keys;
  };
  for (const Case& c : {Case{true, {"NAW-SSA100", "NAW-SS100"}}, Case{false, {"NAW-SS100"}}}) {
    CArtikelSet clamps;
    EXPECT_EQ(CollectSicherungsschellen(L"NORMAW", system, set, clamps, c.branch), static_cast<int>(c.keys.size()));
    EXPECT_EQ(MatKeys(clamps), c.keys);
    std::vector<float> quantities;
    for (POSITION pos = clamps.GetHeadPosition(); pos;) quantities.push_back(clamps.GetNext(pos)->m_fMenge);
    EXPECT_EQ(quantities, c.branch ? (std::vector<float>{1.0f, 2.0f}) : (std::vector<float>{3.0f})) << c.branch;
  }
  CArtikelSet none;
  EXPECT_EQ(CollectSicherungsschellen(L"USER", system, set, none, true), 0);
  // Only in pressure drainage.
  vxNetTeilstrecke& s = section(100, {p.get()});
  EXPECT_EQ(CollectSicherungsschellenDruck(*p, L"NORMAW", system, set, none, true), 0);
  s.setMedium(static_cast<int16_t>(AW_MED_DRUCKENTWAESSERUNG | AW_MED_ABWASSERLEITUNG));
  EXPECT_EQ(CollectSicherungsschellenDruck(*p, L"NORMAW", system, set, none, true), 2);
  CArtikelSet extras;
  EXPECT_EQ(CollectAnschlusszubehoer(L"NORMAW", system, set, extras), 1);
  EXPECT_EQ(MatKeys(extras), MatExpect{"NAW-LR100"});
  POSITION first = extras.GetHeadPosition();
  EXPECT_FLOAT_EQ(extras.GetNext(first)->m_fMenge, 3.0f);
}

// Fixing blocks against their pipes: on the default layer "S____ZEICHNEN_FIX" (no LAYER_AW_FIX in
// the drawing) a block of DN 100 at a pipe of DN 100 fits, one of DN 70 at it does not, one naming
// no captured component and one without record are no mismatch. Asked, the user has the mismatch
// marked: one report symbol at its position, read back by ezdxf from the saved drawing on the layer
// "Report". A network only calculated (state 2) is not checked.
TEST_F(DrainMaterialInHost, FixingBlocksAgainstPipeSizes) {
  vxNetContainer net;
  const CString pipeId = addLine(0.0);
  auto p = pipe(100, 2.0, pipeId);
  vxNetTeilstrecke* s = net.createTeilstrecke();
  s->getTsDaten().setDimension(100, 100);
  s->addBauteil(p.get());
  p->setTeilstrecke(s);
  const wchar_t* layer = L"S____ZEICHNEN_FIX";
  AddFixingBlock(*cad, 100.0, layer, pipeId, 100);
  const CString wrong = AddFixingBlock(*cad, 2000.0, layer, pipeId, 70);
  AddFixingBlock(*cad, 3000.0, layer, addLine(50.0), 70);  // not captured
  AddFixingBlock(*cad, 4000.0, layer, CString(), -1);      // no record
  AddFixingBlock(*cad, 5000.0, L"ANDERS", pipeId, 70);     // another layer

  GetAwConfig()->netState = 2;
  EXPECT_TRUE(PruefeBefestigungen(&net, false));
  GetAwConfig()->netState = 3;
  EXPECT_FALSE(PruefeBefestigungen(&net, false));
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.Answer(IDYES, L"Die Befestigungselemente passen nicht mit den Leitungsdimensionen zusammen.");
    EXPECT_FALSE(PruefeBefestigungen(&net, true));
  }
  CStringList reportLayer;
  reportLayer.AddTail(L"Report");
  CStringArray symbols;
  cad->getModelSpaceObjectsOnLayers(reportLayer, symbols);
  ASSERT_EQ(symbols.GetSize(), 1);
  if (!HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  ASSERT_TRUE(saveAndReopen("fixing.dxf"));
  const std::string found = Output(
      "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
      "print([(round(e.dxf.insert.x), e.dxf.layer) for e in d.modelspace().query('INSERT') "
      "if e.dxf.layer.lower()=='report'])\" " +
      tempFile("fixing.dxf"));
  EXPECT_EQ(found, "[(2000, 'Report')]\n");
  (void)wrong;
}

// The fixing elements the bill counts for an installation: one referring to it, one to another
// (existing) installation and ignored, one to a deleted one and one without reference, both told
// to the user (and, asked, marked); without an installation all four; with the selection option
// only the selected ones on the fixing layer. Every element problematic: the remedy text.
TEST_F(DrainMaterialInHost, FixingElementsOfAnInstallation) {
  vxNetContainer net;
  vxNetAnlage* installation = net.createAnlage();
  installation->setId(addLine(0.0));
  const CString other = addLine(10.0);
  const CString gone = addLine(20.0);
  const wchar_t* layer = L"S____ZEICHNEN_FIX";
  const CString own = AddFixingBlock(*cad, 100.0, layer, installation->getId(), -1);
  AddFixingBlock(*cad, 200.0, layer, other, -1);
  const CString deleted = AddFixingBlock(*cad, 300.0, layer, gone, -1);
  const CString plain = AddFixingBlock(*cad, 400.0, layer, CString(), -1);
  ASSERT_TRUE(cad->deleteObject(gone));

  CStringArray handles;
  EXPECT_EQ(CheckBefestigungselemente(nullptr, false, nullptr, handles, false), 4);
  EXPECT_EQ(CheckBefestigungselemente(installation, false, nullptr, handles, false), 1);
  ASSERT_EQ(handles.GetSize(), 1);
  EXPECT_EQ(handles[0], own);
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.Answer(IDNO,
                  L"- 1 Befestigungselement(e) ohne Bezug zu einer Anlage\n- 1 Befestigungselement(e) mit "
                  L"Bezug zu einer gelöschten Anlage");
    EXPECT_EQ(CheckBefestigungselemente(installation, false, nullptr, handles, true), 1);
  }
  CStringArray chosen;
  chosen.Add(deleted);
  chosen.Add(plain);
  chosen.Add(other);  // no fixing element: not on the layer
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.Answer(IDOK, L"Abhilfe: Die Befestigungen bzw. E-Muffen müssen neu eingefügt werden.");
    EXPECT_EQ(CheckBefestigungselemente(installation, true, &chosen, handles, true), 0);
  }
  // Without the fixing module no lines; the module gives none for blocks it did not draw.
  StListeClass lines;
  const CString configured = SetFixingModuleName(L"KeinBefestigungsModul.dll");
  EXPECT_FALSE(GetBefestigungStueckliste(handles, lines));
  SetFixingModuleName(configured);
  handles.RemoveAll();
  handles.Add(own);
  EXPECT_TRUE(GetBefestigungStueckliste(handles, lines));
  EXPECT_EQ(lines.GetSize(), 0);
}

// In a scan scope the fixing layer is read once and each installation takes its share: two
// installations with two and one elements, one element of a deleted installation and one without
// record, told to each installation's user as outside a scope; the selection option still takes
// the selection. Once the outermost scope ends the drawing is read again (an element added
// meanwhile counts).
TEST_F(DrainMaterialInHost, FixingElementsOfInstallationsFromOneScan) {
  vxNetContainer net;
  vxNetAnlage* first = net.createAnlage();
  first->setId(addLine(0.0));
  vxNetAnlage* second = net.createAnlage();
  second->setId(addLine(10.0));
  const CString gone = addLine(20.0);
  const wchar_t* layer = L"S____ZEICHNEN_FIX";
  const CString a1 = AddFixingBlock(*cad, 100.0, layer, first->getId(), -1);
  const CString b1 = AddFixingBlock(*cad, 200.0, layer, second->getId(), -1);
  const CString a2 = AddFixingBlock(*cad, 300.0, layer, first->getId(), -1);
  const CString deleted = AddFixingBlock(*cad, 400.0, layer, gone, -1);
  const CString plain = AddFixingBlock(*cad, 500.0, layer, CString(), -1);
  AddFixingBlock(*cad, 600.0, L"ANDERS", first->getId(), -1);
  ASSERT_TRUE(cad->deleteObject(gone));
  const auto sorted = [](const CStringArray& handles) {
    std::vector<CString> v;
    for (INT_PTR i = 0; i < handles.GetSize(); ++i) v.push_back(handles[i]);
    std::sort(v.begin(), v.end());
    return v;
  };
  const std::vector<CString> ofFirst = sorted([&] {
    CStringArray h;
    h.Add(a1);
    h.Add(a2);
    return h;
  }());
  CStringArray handles;
  {
    const AwFixingScanScope scan;
    const AwFixingScanScope inner;
    EXPECT_EQ(CheckBefestigungselemente(nullptr, false, nullptr, handles, false), 5);
    EXPECT_EQ(CheckBefestigungselemente(first, false, nullptr, handles, false), 2);
    EXPECT_EQ(sorted(handles), ofFirst);
    for (vxNetAnlage* installation : {first, second}) {
      CScriptedDriver driver;
      CUserInteractionDriverScope scope(driver);
      driver.Answer(IDNO,
                    L"- 1 Befestigungselement(e) ohne Bezug zu einer Anlage\n- 1 Befestigungselement(e) mit "
                    L"Bezug zu einer gelöschten Anlage");
      EXPECT_EQ(CheckBefestigungselemente(installation, false, nullptr, handles, true), installation == first ? 2 : 1);
    }
    ASSERT_EQ(handles.GetSize(), 1);
    EXPECT_EQ(handles[0], b1);
    CStringArray chosen;
    chosen.Add(a2);
    chosen.Add(b1);
    EXPECT_EQ(CheckBefestigungselemente(first, true, &chosen, handles, false), 1);
    ASSERT_EQ(handles.GetSize(), 1);
    EXPECT_EQ(handles[0], a2);
  }
  const CString a3 = AddFixingBlock(*cad, 700.0, layer, first->getId(), -1);
  {
    const AwFixingScanScope scan;
    EXPECT_EQ(CheckBefestigungselemente(first, false, nullptr, handles, false), 3);
  }
  EXPECT_EQ(CheckBefestigungselemente(nullptr, false, nullptr, handles, false), 6);
  (void)deleted;
  (void)plain;
  (void)a3;
}

// The pipe-material check: an installation whose section's pipe has no pipe table gets the report
// "Rohrmaterial nicht gefunden!" and false; the check over all installations examines each.
TEST_F(DrainMaterialInHost, PipeMaterialCheck) {
  vxNetContainer net;
  vxNetAnlage* good = net.createAnlage();
  vxNetAnlage* bad = net.createAnlage();
  auto withTable = pipe(100, 1.0);
  auto without = MatPart<AwRohr>(2);
  for (auto [installation, part] : {std::pair{good, static_cast<vxNetBauteil*>(withTable.get())},
                                    std::pair{bad, static_cast<vxNetBauteil*>(without.get())}}) {
    vxNetTeilstrecke* s = net.createTeilstrecke();
    s->addBauteil(part);
    vxNetFliessweg* path = net.createFliessweg();
    path->addTeilstrecke(s);
    path->setAnlage(installation);
    installation->addFliessweg(path);
  }
  EXPECT_TRUE(PruefeRohrmaterial(net, *good));
  EXPECT_FALSE(PruefeRohrmaterial(net, *bad));
  EXPECT_FALSE(PruefeRohrmaterialAlle(net));
  int reports = 0;
  for (INT_PTR i = 0; i < net.getReports()->GetSize(); ++i)
    reports += net.getReports()->GetAt(i)->title.Find(L"Rohrmaterial nicht gefunden!") >= 0 ? 1 : 0;
  EXPECT_GE(reports, 1);
  // The material determination keeps state 3 and tells how many sections lack material.
  GetAwConfig()->netState = 2;
  EXPECT_EQ(ErmittleMaterial(net), 1);
  EXPECT_EQ(GetAwConfig()->netState, 3);
}

// The apparatus's articles in the catalogue NORMAW: the pressure transition between a DN 100 spigot
// and a DN 70 socket takes the reducer NAW-R10070 as its connection article; an apparatus of the
// catalogue's data takes the article of its variant's order number 471100 (the socket NAW-MU100)
// and its connection kinds; the user's own data give "DN 100" and the generic line, for a cleaning
// opening among the connection articles.
TEST_F(DrainMaterialInHost, ApparatusArticles) {
  vxNetContainer net;
  auto big = pipe(100, 2.0), small = pipe(70, 2.0);
  auto transition = MatPart<Apparat>(2);
  transition->setSubType(AW_APP_DRUCKUEBERGANG);
  MatJoin(*big, 1, *transition, 0);
  MatJoin(*transition, 1, *small, 0);
  transition->getAnschlussAt(0)->text = L"AWSP100";
  transition->getAnschlussAt(1)->text = L"AWMU70";
  vxNetTeilstrecke& s = section(100, {big.get(), transition.get()});
  section(70, {small.get()});
  transition->setRohrSystem(big->getRohrsystem());
  ASSERT_TRUE(transition->determineMaterial());
  EXPECT_EQ(MatLines(transition->getAnschlussStueckliste()), MatExpect{"NAW-R10070 1.00 " + pieces});
  EXPECT_EQ(transition->getStueckliste().GetSize(), 0);
  EXPECT_TRUE(transition->isAnschlussErledigt(0) && transition->isAnschlussErledigt(1));

  const TestTecFile tec("apparate.tec",
                        "#HER Standard\r\n#VER 1\r\n\r\n"
                        "#NUM 1\r\n#BEZ Muffe\r\n#TYP Apparat\r\n#STP SlidingSleeve\r\n#BLK M*\r\n#MMD NORMAW\r\n"
                        "#BSN 100:471100\r\n#AN1 100:AWMU100\r\n#AN2 100:AWSP100\r\n#END\r\n"
                        "#NUM 2\r\n#BEZ Reinigung\r\n#TYP Apparat\r\n#STP InspectionOpening\r\n#BLK R*\r\n"
                        "#DIT 100:104.6\r\n#END\r\n");
  const struct {
    const wchar_t* number;
    const char* ownLine;
    bool ownList;
    const wchar_t* kind0;
  } cases[] = {{L"1", "NAW-MU100", true, L"AWMU100"}, {L"2", "ee", false, L"DN 100"}};
  for (const auto& c : cases) {
    auto a = MatPart<Apparat>(2);
    ASSERT_TRUE(a->setTecData(tec.record(c.number)));
    s.addBauteil(a.get());
    a->setTeilstrecke(&s);
    a->setRohrSystem(big->getRohrsystem());
    ASSERT_TRUE(a->determineMaterial());
    const StListeClass& list = c.ownList ? a->getStueckliste() : a->getAnschlussStueckliste();
    ASSERT_GE(list.GetSize(), 1) << CStringA(c.number).GetString();
    EXPECT_EQ(MatLines(list)[0], std::string(c.ownLine) + " 1.00 " + pieces);
    EXPECT_EQ(a->getAnschlussAt(0)->text, CString(c.kind0));
    EXPECT_TRUE(a->isAnschlussErledigt(1));
  }
  (void)net;
}

// The hose's articles: a catalogue type of DN 70 takes the article of its order number 471070
// (NAW-MU70) and the variant's connection kinds; the user's own data give "DN 70" and the generic
// line; a hose without variants the generic line with every connection settled.
TEST_F(DrainMaterialInHost, HoseArticles) {
  const TestTecFile tec(
      "schlaeuche.tec",
      "#HER Standard\r\n#VER 1\r\n\r\n"
      "#NUM 1\r\n#BEZ Schlauch NAW\r\n#TYP Schlauch\r\n#BLK S1*\r\n#MMD NORMAW\r\n"
      "#BSN 70:471070\r\n#AN1 70:AWMU70\r\n#AN2 70:AWSP70\r\n#DIT 70:66.0\r\n#ZTD 70:0.7\r\n#END\r\n"
      "#NUM 2\r\n#BEZ Schlauch eigen\r\n#TYP Schlauch\r\n#BLK S2*\r\n#DIT 70:66.0\r\n#ZTD 70:0.7\r\n#END\r\n"
      "#NUM 3\r\n#BEZ Schlauch leer\r\n#TYP Schlauch\r\n#BLK S3*\r\n#END\r\n");
  auto carrier = pipe(70, 1.0);
  const struct {
    const wchar_t* number;
    const char* line;
    const wchar_t* kind0;
    const wchar_t* kind1;
    bool settled;
  } cases[] = {{L"1", "NAW-MU70", L"AWMU70", L"AWSP70", false},
               {L"2", "ee", L"DN 70", L"DN 70", false},
               {L"3", "ee", L"", L"", true}};
  for (const auto& c : cases) {
    auto hose = MatPart<Schlauch>(2);
    ASSERT_TRUE(hose->setTecData(tec.record(c.number)));
    hose->setDn(70);
    hose->setRohrSystem(carrier->getRohrsystem());
    ASSERT_TRUE(hose->determineMaterial()) << CStringA(c.number).GetString();
    ASSERT_EQ(hose->getStueckliste().GetSize(), 1) << CStringA(c.number).GetString();
    EXPECT_EQ(MatLines(hose->getStueckliste())[0], std::string(c.line) + " 1.00 " + pieces);
    EXPECT_EQ(hose->getAnschlussAt(0)->text, CString(c.kind0));
    EXPECT_EQ(hose->getAnschlussAt(1)->text, CString(c.kind1));
    EXPECT_EQ(hose->isAnschlussErledigt(0), c.settled);
  }
  auto noSystem = MatPart<Schlauch>(2);
  EXPECT_FALSE(noSystem->determineMaterial());
  // The user's own hose at a siphonic drain of DN 70: the system's table "Schlauch eigen_ABL70"
  // gives the hose NAW-SL70, whose drain end takes the drain's outlet.
  auto hose = MatPart<Schlauch>(2);
  ASSERT_TRUE(hose->setTecData(tec.record(L"2")));
  hose->setDn(70);
  AwDruckablauf drain{CString()};
  drain.clearAnschluesse();
  drain.addAnschluss(new vxNetAnschluss);
  drain.setConnectionDn(70);
  MatJoin(*hose, 1, drain, 0);
  drain.getAnschlussAt(0)->text = L"AWDA70";
  hose->setRohrSystem(carrier->getRohrsystem());
  ASSERT_TRUE(hose->determineMaterial());
  EXPECT_EQ(MatLines(hose->getStueckliste()), MatExpect{"NAW-SL70 1.00 " + pieces});
  EXPECT_EQ(MatNarrow(hose->getAnschlussAt(1)->text), "AWDM70");
}

// The discharge point's consumer set "WT" of its record's "#STD" (a trap and two bends by the
// catalogue's group AW_WT) before its "hh" line; a second determination gives the same lines. The
// user's stored articles stay in place of the group's; without "#STD" the "hh" line alone.
TEST_F(DrainMaterialInHost, DischargePointConsumerSet) {
  const TestTecFile tec("verbraucher.tec",
                        "#HER Standard\r\n#VER 1\r\n\r\n"
                        "#NUM 1\r\n#BEZ Waschtisch\r\n#TYP 302\r\n#BLK WT*\r\n#STD WT\r\n#DUW 0.5\r\n#END\r\n"
                        "#NUM 2\r\n#BEZ Ausguss\r\n#TYP 302\r\n#BLK AG*\r\n#DUW 0.5\r\n#END\r\n");
  auto p = pipe(50, 1.0);
  const struct {
    const wchar_t* record;
    std::vector<CString> stored;
    MatExpect lines;
  } cases[] = {
      {L"1", {}, {"NAW-GV40 1.00 " + pieces, "NAW-AN40 2.00 " + pieces, "hh 1.00 " + pieces}},
      {L"1", {L"NAW-RO100:1:0"}, {"NAW-RO100 1.00 " + pieces, "NAW-LR100 1.00 " + pieces, "hh 1.00 " + pieces}},
      {L"2", {}, {"hh 1.00 " + pieces}},
  };
  for (const auto& c : cases) {
    auto fixture = MatPart<Verbraucher>(1);
    ASSERT_TRUE(fixture->setTecData(tec.record(c.record)));
    for (const CString& text : c.stored) fixture->getArticleTexts().Add(text);
    MatJoin(*fixture, 0, *p, 0);
    fixture->setRohrSystem(p->getRohrsystem());
    for (int run = 0; run < 2; ++run) {
      ASSERT_TRUE(fixture->determineMaterial());
      EXPECT_EQ(MatLines(fixture->getStueckliste()), c.lines) << CStringA(c.record).GetString() << " run " << run;
      EXPECT_EQ(fixture->getAnschlussStueckliste().GetSize(), 0);
    }
    EXPECT_EQ(fixture->getArticleTexts().GetSize(), static_cast<INT_PTR>(c.stored.size()));
  }
}

// The pipe's own articles go with its connection articles, with their accessories: a DN 100 pipe
// of 1 m (no socket: shorter than its 5 m bar) whose own set holds one slip socket NAW-MU100 (two
// socket ends of 110) lists the socket and 1 + 2 = 3 lip seals (one for the socket end of its own
// entry, two for the slip socket). A second determination gives the same; new technical data empty
// the set.
TEST_F(DrainMaterialInHost, PipeOwnArticles) {
  auto p = pipe(100, 1.0);
  section(100, {p.get()});
  ASSERT_EQ(matdbSelectCatalog(L"NORMAW"), MATDB_OK);
  p->getArtikelSet().Add(1.0f, matdbGetKeyHandle(L"NAW-MU100"), 0);
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(p->determineMaterial());
    MatExpect lines = MatLines(p->getAnschlussStueckliste());
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (MatExpect{"NAW-LR100 3.00 " + pieces, "NAW-MU100 1.00 " + pieces})) << run;
    EXPECT_EQ(p->getArtikelSet().GetCount(), 1);
  }
  ASSERT_TRUE(p->setTecData(nullptr));
  EXPECT_TRUE(p->getArtikelSet().IsEmpty());
  ASSERT_TRUE(p->determineMaterial());
  EXPECT_EQ(MatLines(p->getAnschlussStueckliste()), MatExpect{"NAW-LR100 1.00 " + pieces});
}

// The drains' articles. A gully of the article NAW-GA100 (spigot 110) with the product text
// NAW-GAR (its grating) on a DN 70 pipe whose socket faces it: the gully, the grating, and the
// reducer 100/70 as its joint; its data-set name becomes the catalogue's name. A siphonic drain
// NAW-DA70 (an outlet kind of its own) takes the connection piece NAW-AS70 towards the pipe's socket
// of 75. Unknown articles give "gg"/"ff", the kind the pipe's facing connection gives, and no
// joints.
TEST_F(DrainMaterialInHost, DrainArticles) {
  struct Case {
    bool siphonic;
    const wchar_t* article;
    MatExpect own;
    MatExpect joint;
    const wchar_t* kind0;
  };
  const Case cases[] = {
      {false,
       L"NAW-GA100",
       {"NAW-GA100 1.00 " + pieces, "NAW-GAR 1.00 " + pieces},
       {"NAW-R10070 1.00 " + pieces},
       L"AWSP100"},
      {false, L"XYZ", {"gg 1.00 " + pieces, "NAW-GAR 1.00 " + pieces}, {}, L"AWMU70"},
      {true, L"NAW-DA70", {"NAW-DA70 1.00 " + pieces}, {"NAW-AS70 1.00 " + pieces}, L"AWDA70"},
      {true, L"XYZ", {"ff 1.00 " + pieces}, {}, L"AWMU70"},
  };
  for (const Case& c : cases) {
    auto p = pipe(70, 2.0);
    section(70, {p.get()});
    std::unique_ptr<AwAblaufEx> drain;
    if (c.siphonic) {
      auto d = std::make_unique<AwDruckablauf>(CString());
      d->setConnectionDn(70);
      drain = std::move(d);
    } else {
      auto d = std::make_unique<AwAblauf>(CString());
      d->connectionDn = 100;
      d->productText = L"NAW-GAR";
      drain = std::move(d);
    }
    drain->clearAnschluesse();
    drain->addAnschluss(new vxNetAnschluss);
    drain->setDataSetNumber(c.article);
    MatJoin(*drain, 0, *p, 0);
    p->getAnschlussAt(0)->text = L"AWMU70";
    drain->setRohrSystem(p->getRohrsystem());
    ASSERT_TRUE(drain->determineMaterial());
    EXPECT_EQ(MatLines(drain->getStueckliste()), c.own) << CStringA(c.article).GetString();
    EXPECT_EQ(MatLines(drain->getAnschlussStueckliste()), c.joint) << CStringA(c.article).GetString();
    EXPECT_EQ(MatNarrow(drain->getAnschlussAt(0)->text), MatNarrow(CString(c.kind0)));
    EXPECT_TRUE(drain->isAnschlussErledigt(0));
    if (!c.joint.empty()) {
      EXPECT_EQ(MatNarrow(drain->getDataSetName()), "Normrohre Abwasser");
    }
  }
  // Without pipe system: false, no lines.
  AwAblauf alone{CString()};
  EXPECT_FALSE(alone.determineMaterial());
  EXPECT_EQ(alone.getStueckliste().GetSize(), 0);
}

// The siphonic drain's product article when its medium is set: medium 64, the article's short
// text as data-set name and its outlet kind at connection 0; an unknown article changes neither.
TEST_F(DrainMaterialInHost, SiphonicDrainProductArticleAtItsMedium) {
  for (const bool known : {true, false}) {
    auto p = pipe(70, 1.0);
    AwDruckablauf drain{CString()};
    drain.clearAnschluesse();
    drain.addAnschluss(new vxNetAnschluss);
    MatJoin(drain, 0, *p, 0);
    drain.setRohrSystem(p->getRohrsystem());
    drain.setDataSetName(L"eigen");
    drain.setDataSetNumber(known ? L"NAW-DA70" : L"XYZ");
    drain.initMedium();
    EXPECT_EQ(drain.getMedium(), 64);
    EXPECT_EQ(MatNarrow(drain.getDataSetName()), MatNarrow(CString(known ? L"Druckablauf DN 70" : L"eigen")));
    EXPECT_EQ(MatNarrow(drain.getAnschlussAt(0)->text), MatNarrow(CString(known ? L"AWDA70" : L"")));
  }
}

// An apparatus without size variant takes the coupling of the article list its record names
// ("Reinigung": NAW-RO100, socket 110 to spigot 110) for the kinds at its two ends (stored as the
// spigot and socket of 110), with its lip seal; a cleaning opening lists them among its connection
// articles. A record whose list does not exist gives "ee".
TEST_F(DrainMaterialInHost, ApparatusCouplingWithoutSizeVariant) {
  const TestTecFile tec("apparate2.tec",
                        "#HER Standard\r\n#VER 1\r\n\r\n"
                        "#NUM 1\r\n#BEZ Reinigung\r\n#TYP Apparat\r\n#STP InspectionOpening\r\n#BLK R*\r\n#END\r\n"
                        "#NUM 2\r\n#BEZ Schacht\r\n#TYP Apparat\r\n#STP InspectionOpening\r\n#BLK S*\r\n#END\r\n");
  const struct {
    const wchar_t* record;
    MatExpect lines;
    const char* kind0;
  } cases[] = {{L"1", {"NAW-RO100 1.00 " + pieces, "NAW-LR100 1.00 " + pieces}, "AWMU100"},
               {L"2", {"ee 1.00 " + pieces}, "AWSP100"}};
  for (const auto& c : cases) {
    auto before = pipe(100, 1.0), after = pipe(100, 1.0);
    auto a = MatPart<Apparat>(2);
    ASSERT_TRUE(a->setTecData(tec.record(c.record)));
    MatJoin(*before, 1, *a, 0);
    MatJoin(*a, 1, *after, 0);
    before->getAnschlussAt(1)->text = L"AWSP100";
    after->getAnschlussAt(0)->text = L"AWMU100";
    section(100, {a.get()});
    a->setRohrSystem(before->getRohrsystem());
    a->getAnschlussAt(0)->text = L"AWSP100";
    a->getAnschlussAt(1)->text = L"AWMU100";
    ASSERT_TRUE(a->determineMaterial());
    MatExpect lines = MatLines(a->getAnschlussStueckliste());
    for (MatExpect::iterator it = lines.begin(); it != lines.end(); ++it)
      if (it->rfind("ee", 0) == 0) *it = "ee 1.00 " + pieces;
    EXPECT_EQ(lines, c.lines) << CStringA(c.record).GetString();
    EXPECT_EQ(a->getStueckliste().GetSize(), 0);
    // The socket of the coupling (its joint with the pipe's spigot fits directly), else the kind
    // the pipe's facing connection gives.
    EXPECT_EQ(MatNarrow(a->getAnschlussAt(0)->text), c.kind0);
    EXPECT_TRUE(a->isAnschlussErledigt(0) && a->isAnschlussErledigt(1));
  }
}

// The fixing material of the bill: the electro-fusion sleeve block "EMUFFE_D110" on the fixing
// layer that refers to the installation adds its article NAW-EM110 (the catalogue's sleeve row
// whose block file names it) once to the fixing group; a block of another kind adds nothing, and so
// does a sleeve of another installation. The groups are sorted by manufacturer with their headings
// (none in a group of one line).
TEST_F(DrainMaterialInHost, FixingMaterialAndSleevesInTheBill) {
  const std::vector<ElektromuffenItem> katalog = BuildElektromuffenKatalog();
  ASSERT_EQ(katalog.size(), 1u);
  EXPECT_EQ(katalog[0].dn, 100);
  EXPECT_EQ(katalog[0].article, CString(L"NAW-EM110"));
  EXPECT_EQ(katalog[0].system, CString(L"NORMAW_PP"));
  EXPECT_EQ(katalog[0].catalogue, CString(L"NORMAW"));
  EXPECT_NE(katalog[0].blockFile.Find(L"EMUFFE_D110.dwg"), -1);

  vxNetContainer net;
  vxNetAnlage* installation = net.createAnlage();
  installation->setId(addLine(0.0));
  const CString other = addLine(10.0);
  const wchar_t* layer = L"S____ZEICHNEN_FIX";
  AddFixingBlock(*cad, 100.0, layer, installation->getId(), 100, L"EMUFFE_D110");
  AddFixingBlock(*cad, 150.0, layer, installation->getId(), 100, L"AWFIX");
  AddFixingBlock(*cad, 200.0, layer, other, 100, L"EMUFFE_D110");
  auto p = pipe(100, 12.3, L"2A");
  vxNetTeilstrecke* s = net.createTeilstrecke();
  s->getTsDaten().setDimension(100, 100);
  s->setLeitungstyp(5);
  s->addBauteil(p.get());
  p->setTeilstrecke(s);
  vxNetFliessweg* path = net.createFliessweg();
  path->addTeilstrecke(s);
  path->setAnlage(installation);
  installation->addFliessweg(path);
  EXPECT_EQ(ErmittleMaterial(net), 0);
  AwStuecklisteGruppen groups;
  CollectAwStueckliste(net, installation, nullptr, groups);
  EXPECT_EQ(MatLines(groups.group(kAwStlBefestigung)), MatExpect{"NAW-EM110 1.00 " + pieces});
  const StLEntry* sleeve = groups.group(kAwStlBefestigung).GetAt(0);
  EXPECT_EQ(MatNarrow(sleeve->shortText), "Elektroschweißmuffe d 110");
  EXPECT_TRUE(sleeve->heading.IsEmpty());  // a group of one line is left as it is
  // The pipe group: the tender text and the pipe of one manufacturer under one heading.
  const StListeClass& pipes = groups.group(kAwStlRohre);
  EXPECT_EQ(MatLines(pipes), (MatExpect{"000001 1.00 _VT", "AW01#100 12.30 " + metres}));
  ASSERT_EQ(pipes.GetSize(), 2);
  EXPECT_EQ(MatNarrow(pipes.GetAt(0)->heading), MatNarrow(L"\nHersteller: " + pipes.GetAt(0)->manufacturer + L"\n"));
  EXPECT_TRUE(pipes.GetAt(1)->heading.IsEmpty());
}
