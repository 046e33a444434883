// The container's installations, summaries, checks and capture helpers, and the installation's
// filling, ownership, lookups and calculation preparation, on small hand-built networks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <afx/ui/controls.h>
#include <netframework/vxReportUtil.h>

#include "DrainHostFixture.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetContainer.h"

namespace {

// A component with a number, a length, an installation name and medium bits of its own.
class ModelPiece : public AwBauteilFrame {
 public:
  ModelPiece(int32_t type, int32_t subType, const CString& id) : AwBauteilFrame(id, type) { setSubType(subType); }
  double getLength() const override { return length; }
  CString getAnlagenName() const override { return anlagenName; }
  double length = 0.0;
  CString anlagenName;
};

// Components owned by the test; sections, flow paths and installations by the container.
struct Model {
  vxNetContainer container;
  std::vector<std::unique_ptr<ModelPiece>> pieces;
  std::vector<std::unique_ptr<vxNetTeilstrecke>> loose;  // sections of paths only

  ModelPiece* piece(int32_t type, int32_t subType = -1, double length = 0.0, int32_t medium = 0) {
    pieces.push_back(std::make_unique<ModelPiece>(type, subType, CString()));
    ModelPiece* p = pieces.back().get();
    CString id;
    id.Format(L"%X", static_cast<unsigned>(0x100 + pieces.size()));
    p->setId(id);
    p->setNumber(static_cast<int32_t>(pieces.size()));
    p->length = length;
    p->setMedium(medium);
    return p;
  }
  vxNetTeilstrecke* section(std::initializer_list<ModelPiece*> members, int16_t medium = AW_MED_SCHMUTZ) {
    vxNetTeilstrecke* s = container.createTeilstrecke();
    for (ModelPiece* p : members) s->addBauteil(p);
    s->setMedium(medium);
    s->updateSums();
    return s;
  }
  vxNetFliessweg* path(std::initializer_list<vxNetTeilstrecke*> sections, ModelPiece* start,
                       ModelPiece* end = nullptr) {
    vxNetFliessweg* f = container.createFliessweg();
    for (vxNetTeilstrecke* s : sections) f->addTeilstrecke(s);
    f->setStartBauteil(start);
    f->setEndBauteil(end);
    f->updateSums();
    return f;
  }
  // A flow path of one section of its own of the length, outside the container's sections.
  vxNetFliessweg* pathOfLength(double length, ModelPiece* start) {
    loose.push_back(std::make_unique<vxNetTeilstrecke>());
    ModelPiece* pipe = piece(AW_ROHR, -1, length);
    loose.back()->addBauteil(pipe);
    loose.back()->updateSums();
    return path({loose.back().get()}, start);
  }
  int reportsTitled(const CString& title) {
    vxReportUtil* list = container.getReports();
    int n = 0;
    for (INT_PTR i = 0; i < list->GetSize(); ++i) n += (*list)[i]->title.Find(title) >= 0 ? 1 : 0;
    return n;
  }
};

}  // namespace

// Flow paths grouped by their central component: two gravity paths into one house connection
// share an installation; a siphonic path without pressure junction gets a siphonic installation
// of its emergency overflow; a path without central component is reported and gets none.
TEST(DrainContainerInstallations, GroupedByCentralComponent) {
  Model net;
  ModelPiece* house = net.piece(AW_HAUSANSCHLUSS, AW_HAUSANSCHLUSS_NORMAL);
  ModelPiece* overflow = net.piece(AW_HAUSANSCHLUSS, AW_NOTUEBERLAUF);
  ModelPiece* wc = net.piece(AW_VERBRAUCHER, -1, 0.0, AW_MED_SCHMUTZ);
  ModelPiece* drain = net.piece(AW_DRUCKABLAUF, -1, 0.0, AW_MED_REGEN);
  vxNetTeilstrecke* ground = net.section({house, net.piece(AW_ROHR, -1, 4.0)});
  vxNetFliessweg* g1 = net.path({ground, net.section({net.piece(AW_ROHR, -1, 1.0), wc})}, wc);
  vxNetFliessweg* g2 = net.path({ground}, wc);
  vxNetFliessweg* s1 = net.path({net.section({overflow, drain}, AW_MED_DRUCKENTWAESSERUNG)}, drain);
  vxNetFliessweg* lost = net.path({net.section({net.piece(AW_ROHR, -1, 1.0)})}, wc);

  vxNetAnlage* gravity = net.container.getAnlageForFliessweg(g1);
  ASSERT_NE(gravity, nullptr);
  EXPECT_EQ(net.container.getCurrentAnlage(), gravity);  // the first made becomes current
  EXPECT_EQ(net.container.getAnlageForFliessweg(g2), gravity);
  vxNetAnlage* siphonic = net.container.getAnlageForFliessweg(s1);
  ASSERT_NE(siphonic, nullptr);
  EXPECT_NE(siphonic, gravity);
  EXPECT_EQ(net.container.getCurrentAnlage(), gravity);
  EXPECT_EQ(net.container.getAnlageForFliessweg(lost), nullptr);

  EXPECT_EQ(dynamic_cast<C3806Anlage*>(gravity), nullptr);
  auto* c3806 = dynamic_cast<C3806Anlage*>(siphonic);
  ASSERT_NE(c3806, nullptr);
  EXPECT_EQ(c3806->getErgebnis().factor, 1.0);
  EXPECT_EQ(siphonic->getZentralBauteil(), overflow);
  EXPECT_TRUE(siphonic->isDruckentwaesserung());
  EXPECT_EQ(gravity->getZentralBauteil(), house);
  // The identifier the fixing elements refer to: the central component's handle.
  EXPECT_EQ(gravity->getId(), CString(L"101"));
  EXPECT_EQ(siphonic->getId(), CString(L"102"));
  EXPECT_EQ(gravity->getFliesswege().GetSize(), 2);
  EXPECT_EQ(gravity->getTeilstrecken().GetSize(), 2);  // the shared section once
  EXPECT_EQ(gravity->getBauteile().GetSize(), 4);
  EXPECT_EQ(net.container.getAnlagenArray().GetSize(), 2);
  EXPECT_EQ(net.reportsTitled(L"Fließweg ohne gültiges Zentralbauteil gefunden!"), 1);
  EXPECT_EQ(net.container.findAnlageOfFliessweg(g2), gravity);
  EXPECT_EQ(net.container.findAnlageOfTeilstrecke(ground), gravity);
  EXPECT_EQ(net.container.findAnlageOfFliessweg(lost), nullptr);

  net.container.countFliesswege();
  EXPECT_EQ(net.container.getFreispiegelCount(), 3);
  EXPECT_EQ(net.container.getDruckCount(), 1);

  // A current installation set before stays current.
  Model other;
  vxNetAnlage* chosen = other.container.createAnlage();
  other.container.setCurrentAnlage(chosen);
  ModelPiece* h = other.piece(AW_HAUSANSCHLUSS, AW_HAUSANSCHLUSS_NORMAL);
  ASSERT_NE(other.container.getAnlageForFliessweg(other.path({other.section({h})}, h)), nullptr);
  EXPECT_EQ(other.container.getCurrentAnlage(), chosen);
}

// An outlet that serves gravity and siphonic flow paths needs a pressure junction on every
// siphonic one.
TEST(DrainContainerChecks, PressureTransitionsOfMixedNetworks) {
  struct Case {
    bool siphonic, junction, gravity, ok;
  };
  const Case cases[] = {
      {true, false, true, false},  // mixed, no junction
      {true, true, true, true},    // mixed, with junction
      {true, false, false, true},  // siphonic only
      {false, false, true, true},  // gravity only
  };
  for (const Case& c : cases) {
    AwConfigScope settings;
    settings.config.netState = 1;
    Model net;
    ModelPiece* house = net.piece(AW_HAUSANSCHLUSS, AW_HAUSANSCHLUSS_NORMAL);
    if (c.siphonic) {
      ModelPiece* drain = net.piece(AW_DRUCKABLAUF);
      vxNetTeilstrecke* s = net.section({house, drain}, AW_MED_DRUCKENTWAESSERUNG);
      if (c.junction) s->addBauteil(net.piece(AW_APPARAT, AW_APP_DRUCKUEBERGANG));
      net.path({s}, drain, house);
    }
    if (c.gravity) {
      ModelPiece* wc = net.piece(AW_VERBRAUCHER);
      net.path({net.section({house, wc})}, wc, house);
    }
    const int row = static_cast<int>(&c - cases);
    EXPECT_EQ(net.container.checkDruckuebergaenge(), c.ok) << row;
    EXPECT_EQ(net.container.checkMixedNetworks(), c.ok) << row;
    EXPECT_EQ(net.reportsTitled(L"Kein Druckübergangsbauteil gefunden"), c.ok ? 0 : 1) << row;
    EXPECT_EQ(settings.config.netState, c.ok ? 1 : 0) << row;
  }
}

// Hand table of the network summary:
//   sections  medium  DN   slope        parts  length
//   A         1       100  0.02 calc.   2      3.0
//   B         2       150  0.6 by hand  1      2.0
//   C         3       0    0            3      1.5
//   D         64      200  0.01         1      9.0   (siphonic: not counted)
//   E         4       300  0.01         1      9.0   (vent: not counted)
// gives foul 1/2, rain 1/1, mixed 1/3, DN 150 .. 100, largest slope below 0.5 = 0.02 (0.6 is not
// below 0.5), smallest slope above 0 = 0.02 (0 does not count), length 6.5.
// Flow paths by start medium 1 (10 m), 3 (12 m), 2 (8 m), 64, 4 and none: foul 2 and rain 2,
// the mixed one the longest of both.
TEST(DrainContainerSummary, NetzDatenWorkedByHand) {
  Model net;
  const auto sect = [&](int16_t medium, int16_t dn, float slope, bool byHand, int parts, double length) {
    vxNetTeilstrecke* s = net.container.createTeilstrecke();
    for (int i = 0; i < parts; ++i) s->addBauteil(net.piece(AW_BOGEN, -1, i == 0 ? length : 0.0));
    s->setMedium(medium);
    s->getTsDaten().dn = dn;
    (byHand ? s->getSettings().slope : s->getTsDaten().slope) = slope;
    return s;
  };
  sect(1, 100, 0.02f, false, 2, 3.0);
  sect(2, 150, 0.6f, true, 1, 2.0);
  sect(3, 0, 0.0f, false, 3, 1.5);
  sect(64, 200, 0.01f, false, 1, 9.0);
  sect(4, 300, 0.01f, false, 1, 9.0);
  const auto start = [&](int32_t medium) { return net.piece(AW_VERBRAUCHER, -1, 0.0, medium); };
  net.pathOfLength(10.0, start(1));
  vxNetFliessweg* mixed = net.pathOfLength(12.0, start(3));
  net.pathOfLength(8.0, start(2));
  net.pathOfLength(30.0, start(64));
  net.pathOfLength(30.0, start(4));
  net.pathOfLength(30.0, nullptr);
  vxNetTeilstrecke* v1 = net.container.createLUTeilstrecke();
  v1->addBauteil(net.piece(AW_ROHR, -1, 2.5));
  v1->getTsDaten().dn = 50;
  v1->setLueftungsart(1);
  vxNetTeilstrecke* v2 = net.container.createLUTeilstrecke();
  v2->addBauteil(net.piece(AW_ROHR, -1, 1.0));
  v2->addBauteil(net.piece(AW_BELUEFTUNGSVENTIL));
  v2->setLueftungsart(8);
  net.container.createLuFliessweg()->addTeilstrecke(v1);

  net.container.calculateNetzDaten();
  const CNetzDaten& n = net.container.getNetzDaten();
  EXPECT_EQ(n.foulSections, 1);
  EXPECT_EQ(n.foulComponents, 2);
  EXPECT_EQ(n.rainSections, 1);
  EXPECT_EQ(n.rainComponents, 1);
  EXPECT_EQ(n.mixedSections, 1);
  EXPECT_EQ(n.mixedComponents, 3);
  EXPECT_EQ(n.largestDn, 150);
  EXPECT_EQ(n.smallestDn, 100);
  EXPECT_FLOAT_EQ(n.largestSmallSlope, 0.02f);
  EXPECT_FLOAT_EQ(n.smallestSlope, 0.02f);
  EXPECT_FLOAT_EQ(n.totalLength, 6.5f);
  EXPECT_EQ(n.foulPaths, 2);
  EXPECT_EQ(n.rainPaths, 2);
  EXPECT_EQ(n.longestFoul, mixed);
  EXPECT_EQ(n.longestRain, mixed);
  EXPECT_FLOAT_EQ(n.longestFoulLength, 12.0f);
  const CLuNetzDaten& v = net.container.getLuNetzDaten();
  EXPECT_EQ(v.paths, 1);
  EXPECT_EQ(v.sections, 2);
  EXPECT_EQ(v.components, 3);
  EXPECT_EQ(v.largestDn, 50);
  EXPECT_EQ(v.smallestDn, 0);  // a vent section without size counts
  EXPECT_EQ(v.mainVent, 1);
  EXPECT_EQ(v.valveDirect, 1);
  EXPECT_EQ(v.reliefVent + v.directSecondary + v.indirectSecondary + v.secondary + v.valveMain, 0);
  EXPECT_FLOAT_EQ(v.totalLength, 3.5f);

  vxNetContainer empty;
  empty.calculateNetzDaten();
  EXPECT_EQ(empty.getNetzDaten().smallestDn, 10000);
  EXPECT_TRUE(std::isinf(empty.getNetzDaten().smallestSlope));
  EXPECT_EQ(empty.getNetzDaten().foulPaths + empty.getNetzDaten().rainPaths, 0);
  EXPECT_EQ(empty.getLuNetzDaten().smallestDn, 10000);
  EXPECT_EQ(empty.firstTeilstrecke(), nullptr);
  EXPECT_EQ(empty.nextFliessweg(), nullptr);
  EXPECT_EQ(empty.firstLUFliessweg(), nullptr);
  vxNetAnlageArray none;
  EXPECT_FALSE(empty.getAnlagen(none, true));
  empty.countFliesswege();
  EXPECT_EQ(empty.getFreispiegelCount() + empty.getDruckCount(), 0);
}

// Filling keeps each flow path, section and component once; ownership goes to the last flow
// path that holds a section, and a pressure transition only to a siphonic section.
TEST(DrainInstallationModel, FillingOwnershipAndLookups) {
  Model net;
  ModelPiece* house = net.piece(AW_HAUSANSCHLUSS, AW_HAUSANSCHLUSS_NORMAL);
  ModelPiece* pipe = net.piece(AW_ROHR, -1, 2.0);
  ModelPiece* wc = net.piece(AW_VERBRAUCHER);
  ModelPiece* gravityTransition = net.piece(AW_APPARAT, AW_APP_DRUCKUEBERGANG);
  ModelPiece* siphonicTransition = net.piece(AW_APPARAT, AW_APP_DRUCKUEBERGANG);
  vxNetTeilstrecke* shared = net.section({house, pipe});
  vxNetTeilstrecke* first = net.section({wc});
  vxNetTeilstrecke* gravity = net.section({gravityTransition});
  vxNetTeilstrecke* siphonic = net.section({siphonicTransition}, AW_MED_DRUCKENTWAESSERUNG);
  first->setNumber(7);
  vxNetFliessweg* p1 = net.path({shared, first}, wc);
  vxNetFliessweg* p2 = net.path({shared, gravity, siphonic}, siphonicTransition);
  p2->setNumber(2);
  vxNetAnlage* a = net.container.createAnlage();
  EXPECT_EQ(a->addFliessweg(p1), 1);
  EXPECT_EQ(a->addFliessweg(p2), 1);
  EXPECT_EQ(a->addFliessweg(p1), 1);
  EXPECT_EQ(a->addFliessweg(nullptr), 0);
  EXPECT_EQ(a->getFliesswege().GetSize(), 2);
  EXPECT_EQ(a->getTeilstrecken().GetSize(), 4);
  EXPECT_EQ(a->getBauteile().GetSize(), 5);

  a->assignOwnership();
  EXPECT_EQ(shared->getFliessweg(), p2);
  EXPECT_EQ(first->getFliessweg(), p1);
  EXPECT_EQ(p1->getAnlage(), a);
  EXPECT_EQ(pipe->getTeilstrecke(), shared);
  EXPECT_EQ(gravityTransition->getTeilstrecke(), nullptr);
  EXPECT_EQ(siphonicTransition->getTeilstrecke(), siphonic);

  vxNetBauteil* c = pipe;
  vxNetTeilstrecke* s = first;
  vxNetFliessweg* f = p1;
  EXPECT_TRUE(a->findBauteil(wc->getNumber(), c));
  EXPECT_EQ(c, wc);
  EXPECT_TRUE(a->findTeilstrecke(7, s));
  EXPECT_EQ(s, first);
  EXPECT_TRUE(a->findFliessweg(2, f));
  EXPECT_EQ(f, p2);
  EXPECT_TRUE(a->findBauteilById(pipe->getId(), c));
  EXPECT_EQ(c, pipe);
  EXPECT_TRUE(a->findTeilstreckeById(wc->getId(), s));
  EXPECT_EQ(s, first);
  EXPECT_TRUE(a->findFliesswegById(gravityTransition->getId(), f));
  EXPECT_EQ(f, p2);
  EXPECT_EQ(a->findFliesswegOf(wc), p1);
  EXPECT_FALSE(a->findBauteil(99, c));
  EXPECT_EQ(c, nullptr);
  EXPECT_FALSE(a->findTeilstreckeById(L"FFFF", s));
  EXPECT_EQ(s, nullptr);
  EXPECT_FALSE(a->findFliesswegById(L"FFFF", f));
  EXPECT_EQ(f, nullptr);
  EXPECT_TRUE(a->containsTeilstrecke(siphonic));
  EXPECT_TRUE(a->containsFliessweg(p2));
  EXPECT_FALSE(a->containsVentTeilstrecke(shared));

  CStringArray ids;
  a->collectBauteilIds(ids);
  ASSERT_EQ(ids.GetSize(), 5);
  EXPECT_EQ(ids[0], siphonicTransition->getId());
  EXPECT_EQ(ids[4], house->getId());
}

// The preparation resets a gravity section's results, keeps a siphonic section's, takes the
// hand-set sizes and sums the flow paths again.
TEST(DrainInstallationModel, PrepareCalculation) {
  Model net;
  ModelPiece* wc = net.piece(AW_VERBRAUCHER);
  vxNetTeilstrecke* gravity = net.section({net.piece(AW_ROHR, -1, 3.0), wc});
  vxNetTeilstrecke* siphonic = net.section({net.piece(AW_ROHR, -1, 2.0)}, AW_MED_DRUCKENTWAESSERUNG);
  gravity->getTsDaten().du = 2.5f;
  gravity->getTsDaten().velocity = 1.2f;
  gravity->getTsDaten().totalLoss = 40.0;
  gravity->getTsDaten().dn = 100;
  gravity->getTsDaten().leitungstyp = 4;
  gravity->getSettings().minDn = 125;
  gravity->setMark(1);
  siphonic->getTsDaten().totalLoss = 500.0;
  vxNetFliessweg* path = net.path({gravity, siphonic}, wc);
  static_cast<ModelPiece*>(gravity->getBauteile()[0])->length = 4.0;  // drawn longer since the last sums
  vxNetAnlage* a = net.container.createAnlage();
  a->addFliessweg(path);
  EXPECT_TRUE(net.container.prepareAnlagen());
  EXPECT_EQ(gravity->getTsDaten().du, 0.0f);
  EXPECT_EQ(gravity->getTsDaten().velocity, 0.0f);
  EXPECT_EQ(gravity->getTsDaten().totalLoss, 0.0);
  EXPECT_EQ(gravity->getTsDaten().dn, 100);
  EXPECT_EQ(gravity->getTsDaten().leitungstyp, 4);
  EXPECT_EQ(gravity->getTsDaten().minDn, 125);
  EXPECT_EQ(gravity->getMark(), 0);
  EXPECT_EQ(siphonic->getTsDaten().totalLoss, 500.0);
  EXPECT_FLOAT_EQ(path->getLength(), 6.0f);  // 4 + 2
}

// Levels, shares and marks of every section's components cleared; the summary lines and marks
// of the installation.
TEST(DrainInstallationModel, ResetsAndMarks) {
  Model net;
  ModelPiece* pipe = net.piece(AW_ROHR);
  ModelPiece* vent = net.piece(AW_ROHR);
  vxNetTeilstrecke* s = net.section({pipe});
  vxNetTeilstrecke* v = net.container.createLUTeilstrecke();
  v->addBauteil(vent);
  s->setLevel(3);
  v->setLevel(2);
  pipe->setGroupShare(4);
  pipe->setVisited(true);
  vent->setVisited(true);
  net.container.resetTeilstreckenLevels();
  EXPECT_EQ(s->getLevel(), 0);
  EXPECT_EQ(v->getLevel(), 0);
  EXPECT_EQ(pipe->getGroupShare(), 0);
  EXPECT_FALSE(pipe->isVisited());
  EXPECT_FALSE(vent->isVisited());

  vxNetFliessweg* p = net.path({s}, pipe);
  p->setMark(5);
  s->setMark(1);
  s->getSnipDaten().p = 0.5;
  SetUsageUnitCount(s->getSnipDaten(), 3, 12);
  vxNetAnlage* a = net.container.createAnlage();
  a->addFliessweg(p);
  a->getSummaryLines().Add(L"Zeile");
  pipe->setVisited(true);
  a->clearFliesswegMarks();
  a->clearTeilstreckenMarks();
  a->clearBauteilMarks();
  a->clearSp30Values();
  a->reset();
  EXPECT_EQ(p->getMark(), 0);
  EXPECT_EQ(s->getMark(), 0);
  EXPECT_FALSE(pipe->isVisited());
  EXPECT_EQ(s->getSnipDaten().p, 0.0);
  EXPECT_EQ(SumListCounts(s->getSnipDaten()), 0);
  EXPECT_EQ(a->getSummaryLines().GetSize(), 0);
  p->setMark(1);
  EXPECT_EQ(net.container.resetFliesswegMarks(), 1);
  EXPECT_EQ(p->getMark(), 0);
}

// Three installations without a name are numbered 1, 2 and 3 in list order; a named one between
// them takes no number; the current one is selected.
TEST(DrainContainerInstallations, ComboNumbersTheUnnamed) {
  Model net;
  const CString names[] = {L"", L"Nord", L"", L""};
  vxNetAnlage* made[4];
  for (int i = 0; i < 4; ++i) {
    ModelPiece* outlet = net.piece(AW_APPARAT, AW_APP_DRUCKUEBERGANG);
    outlet->anlagenName = names[i];
    made[i] = net.container.createAnlage();
    made[i]->setZentralBauteil(outlet);
  }
  net.container.setCurrentAnlage(made[2]);
  CComboBox box;
  ASSERT_TRUE(box.Create(0, RECT{0, 0, 100, 20}, nullptr, 1));
  EXPECT_EQ(net.container.fillAnlagenCombo(&box, false), 2);
  const wchar_t* texts[] = {L"Unbenannte Anlage 1", L"Nord", L"Unbenannte Anlage 2", L"Unbenannte Anlage 3"};
  ASSERT_EQ(box.GetCount(), 4);
  for (int i = 0; i < 4; ++i) {
    CString text;
    box.GetLBText(i, text);
    EXPECT_EQ(text, texts[i]) << i;
    EXPECT_EQ(box.GetItemDataPtr(i), made[i]) << i;
  }
  vxNetContainer empty;
  CComboBox other;
  ASSERT_TRUE(other.Create(0, RECT{0, 0, 100, 20}, nullptr, 2));
  EXPECT_EQ(empty.fillAnlagenCombo(&other, true), -1);
  EXPECT_EQ(other.GetCount(), 0);
  EXPECT_EQ(empty.fillAnlagenCombo(nullptr, true), -1);
}

// Sections made from component lists; start components of one network found together; the
// highest component by the height axis.
TEST(DrainCaptureHelpers, SectionsStartsAndHeights) {
  Model net;
  vxNetBauteilArray list;
  EXPECT_FALSE(net.container.createTeilstrecke(list));
  list.Add(nullptr);
  EXPECT_FALSE(net.container.createTeilstrecke(list));
  list.RemoveAll();
  ModelPiece* a = net.piece(AW_ROHR);
  ModelPiece* b = net.piece(AW_BOGEN);
  list.Add(a);
  list.Add(b);
  EXPECT_TRUE(net.container.createLUTeilstrecke(list));
  EXPECT_EQ(list.GetSize(), 2);  // the vent form keeps the list
  EXPECT_TRUE(net.container.createTeilstrecke(list));
  EXPECT_EQ(list.GetSize(), 0);
  ASSERT_EQ(net.container.getTeilstrecken().GetSize(), 1);
  EXPECT_EQ(net.container.getTeilstrecken()[0]->getBauteile().GetSize(), 2);
  EXPECT_EQ(net.container.findTeilstreckeByBauteilId(b->getId()), net.container.getTeilstrecken()[0]);
  EXPECT_EQ(net.container.findLUTeilstreckeOf(a), net.container.getLuTeilstrecken()[0]);
  EXPECT_EQ(net.container.findTeilstreckeByBauteilId(L"FFFF"), nullptr);
  EXPECT_EQ(net.container.getTeilstreckeOf(a), net.container.getTeilstrecken()[0]);
  EXPECT_EQ(net.container.firstTeilstrecke(), net.container.getTeilstrecken()[0]);
  EXPECT_EQ(net.container.nextTeilstrecke(), nullptr);
  EXPECT_EQ(net.container.nextTeilstrecke(), nullptr);

  // Three house connections: the first two reach each other through a pipe.
  auto h1 = Part(AW_HAUSANSCHLUSS, 1), h2 = Part(AW_HAUSANSCHLUSS, 1), h3 = Part(AW_HAUSANSCHLUSS, 1);
  auto pipe = Part(AW_ROHR, 2), junction = Part(AW_APPARAT, 2);
  h1->setSubType(AW_HAUSANSCHLUSS_NORMAL);
  h2->setSubType(AW_NOTUEBERLAUF);
  junction->setSubType(AW_APP_DRUCKUEBERGANG);
  h1->setConnectedBauteil(0, pipe.get());
  pipe->setConnectedBauteil(0, h1.get());
  pipe->setConnectedBauteil(1, h2.get());
  h2->setConnectedBauteil(0, pipe.get());
  vxNetBauteilArray all;
  for (AwBauteilFrame* c : {h1.get(), h2.get(), pipe.get(), h3.get(), junction.get()}) all.Add(c);
  vxNetBauteilArray starts, pressure;
  EXPECT_TRUE(CollectBauteileOfType(all, starts, AW_HAUSANSCHLUSS, -1));
  EXPECT_EQ(starts.GetSize(), 3);
  EXPECT_FALSE(CollectBauteileOfType(all, pressure, AW_APPARAT, AW_APP_ENTSPANNUNG));
  EXPECT_TRUE(CollectBauteileOfType(all, pressure, AW_APPARAT, AW_APP_DRUCKUEBERGANG));
  EXPECT_EQ(pressure.GetSize(), 1);
  vxNetBauteilArray ambiguous;
  FindConnectedStartBauteile(starts, ambiguous);
  ASSERT_EQ(ambiguous.GetSize(), 2);
  EXPECT_EQ(ambiguous[0], h1.get());
  EXPECT_EQ(ambiguous[1], h2.get());
  ASSERT_EQ(starts.GetSize(), 1);
  EXPECT_EQ(starts[0], h3.get());
  EXPECT_FALSE(net.container.reportMehrdeutigeAnfaenge(ambiguous, false));
  EXPECT_TRUE(net.container.reportMehrdeutigeAnfaenge(vxNetBauteilArray(), true));
  EXPECT_EQ(net.reportsTitled(L"Ein Abwassernetz enthält keinen eindeutigen Anfang."), 2);
  ASSERT_EQ(net.container.getReports()->GetSize(), 2);
  EXPECT_EQ((*net.container.getReports())[1]->level, 2);

  // Height along z (capture type 0), else along y; equal heights: the first found.
  AwConfigScope settings;
  h1->getAnschlussAt(0)->position = vxBasePoint3d(0, 5, 1);
  h2->getAnschlussAt(0)->position = vxBasePoint3d(0, 1, 3);
  h3->getAnschlussAt(0)->position = vxBasePoint3d(0, 2, 3);
  vxNetBauteilArray three;
  for (AwBauteilFrame* c : {h1.get(), h2.get(), h3.get()}) three.Add(c);
  settings.config.drawingType = 0;
  EXPECT_EQ(net.container.findHighestBauteil(three), h2.get());
  settings.config.drawingType = 1;
  EXPECT_EQ(net.container.findHighestBauteil(three), h1.get());
  EXPECT_EQ(net.container.findHighestBauteil(vxNetBauteilArray()), nullptr);
}

// Static flow pressures of a siphonic flow path, drawing unit 1 (mm), height along z, density
// 1000 kg/m³, g 9.81 m/s²; the drain at z 12,000 mm. From the inlet to the relief section:
//   section  start z  height  static = h·1000·9.81  v    p_dyn = 1000·v²/2  loss  losses so far  result
//   S3       11,000   1 m     9,810 Pa              2.0  2,000              1,500  1,500         6,310
//   S2        6,000   6 m     58,860 Pa             3.0  4,500              4,000  5,500         48,860
//   S1        2,000   10 m    98,100 Pa             1.0  500                2,500  8,000         89,600
// The relief section S0 and everything of a gravity flow path stay as they were.
TEST(DrainSiphonic, StaticFlowPressuresWorkedByHand) {
  AwConfigScope settings;
  settings.config.drawingType = 0;
  settings.config.siphonic.density = 1000.0;
  vxNetContainer container;
  std::vector<std::unique_ptr<AwBauteilFrame>> parts;
  const auto pipe = [&](double z0, double z1) {
    parts.push_back(Part(AW_ROHR, 2));
    parts.back()->getAnschlussAt(0)->position = vxBasePoint3d(0, 0, z0);
    parts.back()->getAnschlussAt(1)->position = vxBasePoint3d(0, 0, z1);
    return parts.back().get();
  };
  parts.push_back(Part(AW_DRUCKABLAUF, 1));
  AwBauteilFrame* drain = parts.back().get();
  drain->getAnschlussAt(0)->position = vxBasePoint3d(0, 0, 12000);
  struct Row {
    double z;
    float v;
    double loss;
  };
  const Row rows[] = {{0.0, 0.5f, 100.0}, {2000.0, 1.0f, 2500.0}, {6000.0, 3.0f, 4000.0}, {11000.0, 2.0f, 1500.0}};
  vxNetTeilstrecke* sections[4];
  vxNetFliessweg* path = container.createFliessweg();
  for (int i = 0; i < 4; ++i) {
    sections[i] = container.createTeilstrecke();
    sections[i]->addBauteil(pipe(rows[i].z, rows[i].z + 500.0));
    sections[i]->getTsDaten().velocity = rows[i].v;
    sections[i]->getTsDaten().totalLoss = rows[i].loss;
    sections[i]->setStaticFlowPressure(-1.0);
    path->addTeilstrecke(sections[i]);
  }
  sections[3]->addBauteil(drain);
  sections[0]->setEntspannungsstrecke(true);
  EXPECT_DOUBLE_EQ(sections[2]->getStaticPressure(drain, true), 58860.0);
  EXPECT_DOUBLE_EQ(sections[2]->getStaticPressure(drain, false), 1000.0 * 9.81 * 5.5);  // end at 6,500
  EXPECT_DOUBLE_EQ(sections[2]->getDynamicPressure(), 4500.0);
  EXPECT_EQ(sections[2]->getStaticPressure(nullptr, true), 0.0);

  path->setStartBauteil(pipe(0, 0));  // a gravity flow path: nothing changes
  path->calculateStaticFlowPressures();
  for (vxNetTeilstrecke* s : sections) EXPECT_EQ(s->getStaticFlowPressure(), -1.0);
  path->setStartBauteil(drain);
  path->calculateStaticFlowPressures();
  EXPECT_NEAR(sections[3]->getStaticFlowPressure(), 6310.0, 1e-6);
  EXPECT_NEAR(sections[2]->getStaticFlowPressure(), 48860.0, 1e-6);
  EXPECT_NEAR(sections[1]->getStaticFlowPressure(), 89600.0, 1e-6);
  EXPECT_EQ(sections[0]->getStaticFlowPressure(), -1.0);

  vxNetTeilstrecke empty;
  EXPECT_EQ(empty.getStartPoint().z, 0.0);
  EXPECT_EQ(empty.getEndPoint().z, 0.0);
  EXPECT_EQ(sections[3]->getEndPoint().z, 12000.0);  // the drain's only connection
}

// Bad input: an installation without flow paths, a flow path without sections, a section
// without components: empty results, no report but the missing central component's.
TEST(DrainContainerChecks, EmptyPartsGiveEmptyResults) {
  Model net;
  vxNetAnlage* empty = net.container.createAnlage();
  EXPECT_EQ(empty->prepareCalculation(), 1);
  empty->assignOwnership();
  vxBaseExtents box;
  EXPECT_TRUE(empty->getExtents(box));
  EXPECT_FALSE(empty->isDruckentwaesserung());
  EXPECT_FALSE(empty->isFreispiegelentwaesserung());
  EXPECT_EQ(empty->findFliesswegOf(nullptr), nullptr);
  vxNetFliessweg* bare = net.container.createFliessweg();
  bare->calculateStaticFlowPressures();
  EXPECT_EQ(net.container.getAnlageForFliessweg(bare), nullptr);
  EXPECT_EQ(net.container.getAnlageForFliessweg(nullptr), nullptr);
  vxNetTeilstrecke* hollow = net.container.createTeilstrecke();
  net.container.createLUTeilstrecke();
  net.container.resetTeilstreckenLevels();
  net.container.calculateNetzDaten();
  EXPECT_EQ(net.container.getNetzDaten().foulSections, 1);
  EXPECT_EQ(net.container.getNetzDaten().foulComponents, 0);
  EXPECT_TRUE(net.container.checkDruckuebergaenge());
  EXPECT_EQ(net.container.getTeilstreckeOf(nullptr), nullptr);
  EXPECT_EQ(hollow->getStaticPressure(nullptr, false), 0.0);
  EXPECT_FALSE(net.container.restoreColors());  // no component met
  EXPECT_EQ(net.container.getReports()->GetSize(), 1);
}
