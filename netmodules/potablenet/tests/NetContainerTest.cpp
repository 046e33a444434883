// The network container: its report list and layer group, the lookups over
// sections, flow paths and controllers, the installation lists, their combo
// box and cursor, and the module's current container that capture, reset and
// a closed drawing replace.
#include <gtest/gtest.h>

#include <memory>

#include "PotableHostFixture.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netframework/vxNetLayerGruppe.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"

namespace {

// An installation whose name is empty (a circulation installation may have none).
class NamelessAnlage : public vxNetAnlage {
 public:
  // An empty name makes the sort and the combo box supply their own text for this installation,
  // which the expected orders and entries below rely on.
  CString getDisplayName() const override { return CString(); }
};

// A small network: an ordinary section on a flow path, a circulation
// section on a circulation flow path, a ring-line section, a controller in
// no section and a component in none at all.
struct SmallNetwork {
  // Owns the components. Declared before the container, so it is destroyed after it, and the
  // sections' component pointers stay valid while the container goes.
  std::vector<std::unique_ptr<vxNetBauteil>> components;
  vxNetContainer container;
  vxNetTeilstrecke* ordinary = new vxNetTeilstrecke;
  vxNetTeilstrecke* circulation = new vxNetTeilstrecke;
  vxNetTeilstrecke* ring = new vxNetTeilstrecke;
  vxNetFliessweg* path = new vxNetFliessweg;
  vxNetFliessweg* zirkPath = new vxNetFliessweg;

  vxNetBauteil* make(const wchar_t* id) {
    components.push_back(std::make_unique<TwAbsperrventil>(id));
    // The raw pointer stays valid when the vector grows, because only the unique_ptr moves and not
    // the component it holds.
    return components.back().get();
  }
  SmallNetwork() {
    ordinary->addBauteil(make(L"O1"));
    ordinary->addBauteil(make(L"O2"));
    circulation->addBauteil(make(L"Z1"));
    ring->addBauteil(make(L"R1"));
    container.getTeilstrecken().Add(ordinary);
    container.getZirkTeilstrecken().Add(circulation);
    container.getRingTeilstrecken().Add(ring);
    path->appendTeilstrecke(ordinary);
    zirkPath->appendTeilstrecke(circulation);
    container.addFliessweg(path);
    container.addZirkFliessweg(zirkPath);
    container.getRegler().Add(make(L"C1"));
    // Registered nowhere in the container: get() finds it but the container's lookups must not,
    // which separates "exists" from "belongs to the network".
    make(L"N1");
  }
  vxNetBauteil* get(const wchar_t* id) {
    // Linear search by identifier. An unknown one such as "XX" gives null, which the lookup test
    // passes on to findTeilstreckeOf on purpose.
    for (auto& c : components)
      if (c->getId() == id) return c.get();
    return nullptr;
  }
};

}  // namespace

TEST(NetContainerTest, NewContainerHasItsTextGroupAndOneReportList) {
  vxNetContainer container;
  vxReportUtil& reports = container.getReports();
  EXPECT_EQ(reports.GetSize(), 0);
  EXPECT_EQ(&container.getReports(), &reports);
  vxNetLayerGruppe* texts = container.findLayerGruppe(L"Texte");
  ASSERT_NE(texts, nullptr);
  EXPECT_EQ(texts->getKey(), L"LAYER_TW_TEXT");
  // Checked before the group is added, so that the later success can only come from
  // addLayerGruppe.
  EXPECT_EQ(container.findLayerGruppe(L"Rohre"), nullptr);
  CStringList defaults;
  defaults.AddTail(L"ROHRE");
  EXPECT_TRUE(container.addLayerGruppe(L"Rohre", L"LAYER_TW_ROHRE", defaults));
  EXPECT_NE(container.findLayerGruppe(L"Rohre"), nullptr);
  // A null flow path is accepted by each of the three add methods and answered with 0.
  EXPECT_EQ(container.addFliessweg(nullptr), 0);
  EXPECT_EQ(container.addZirkFliessweg(nullptr), 0);
  EXPECT_EQ(container.addRingFliessweg(nullptr), 0);
}

TEST(NetContainerTest, LookupsOverSectionsFlowPathsAndControllers) {
  SmallNetwork net;
  struct Case {
    const wchar_t* id;
    vxNetTeilstrecke* section;  // by identifier and by component
    vxNetFliessweg* path;       // by identifier
    bool found;                 // lookupBauteil
  };
  // R1 has a section but no path, since the ring section is appended to neither flow path. C1 is
  // found by lookupBauteil although the section lookups miss it, so that lookup must cover the
  // controllers too.
  const Case cases[] = {
      {L"O2", net.ordinary, net.path, true}, {L"Z1", net.circulation, net.zirkPath, true},
      {L"R1", net.ring, nullptr, true},      {L"C1", nullptr, nullptr, true},  // controller, in no section
      {L"N1", nullptr, nullptr, false},      {L"XX", nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    // Starts as null in each round, so a miss must also leave null in the output and no result of
    // the previous case can pass for a new one.
    vxNetFliessweg* path = nullptr;
    EXPECT_EQ(net.container.findFliesswegByBauteilId(c.id, path), c.path != nullptr) << c.id;
    EXPECT_EQ(path, c.path) << c.id;
    vxNetTeilstrecke* section = nullptr;
    EXPECT_EQ(net.container.findTeilstreckeByBauteilId(c.id, section), c.section != nullptr) << c.id;
    EXPECT_EQ(section, c.section) << c.id;
    // For "XX" the argument is null, and the expected section is null as well.
    EXPECT_EQ(net.container.findTeilstreckeOf(net.get(c.id)), c.section) << c.id;
    EXPECT_EQ(net.container.findTeilstreckeByBauteilName(c.id), c.section) << c.id;
    vxNetBauteil* component = nullptr;
    EXPECT_EQ(net.container.lookupBauteil(c.id, component), c.found) << c.id;
    EXPECT_EQ(component, c.found ? net.get(c.id) : nullptr) << c.id;
  }
  EXPECT_EQ(net.container.findControllerById(L"C1"), net.get(L"C1"));

  // An installation searches its own lists; a flow path is found also
  // through its circulation partner.
  vxNetAnlage installation;
  // The circulation section is left out on purpose. Z1 therefore has no section here, while its
  // flow path is still found: path holds no Z1 itself, but its partner zirkPath does, and the
  // search answers with path, not with the partner.
  installation.getTeilstrecken().Add(net.ordinary);
  installation.getRingTeilstrecken().Add(net.ring);
  installation.getFliesswege().Add(net.path);
  net.path->setZirkPartner(net.zirkPath);
  net.path->setNumber(11);
  net.ordinary->setNumber(21);
  net.ring->setNumber(22);
  struct InstallationCase {
    const wchar_t* id;
    vxNetTeilstrecke* section;
    vxNetFliessweg* path;
  };
  for (const InstallationCase& c :
       {InstallationCase{L"O1", net.ordinary, net.path}, InstallationCase{L"Z1", nullptr, net.path},
        InstallationCase{L"R1", net.ring, nullptr}, InstallationCase{L"C1", nullptr, nullptr}}) {
    vxNetTeilstrecke* section = nullptr;
    EXPECT_EQ(installation.findTeilstreckeByBauteilId(c.id, section), c.section != nullptr) << c.id;
    EXPECT_EQ(section, c.section) << c.id;
    vxNetFliessweg* path = nullptr;
    EXPECT_EQ(installation.findFliesswegByBauteilId(c.id, path), c.path != nullptr) << c.id;
    EXPECT_EQ(path, c.path) << c.id;
  }
  vxNetTeilstrecke* byNumber = nullptr;
  // Number 22 belongs to the ring section, so the search by number has to go through the ring list
  // as well as the ordinary one. Number 23 is given to no section and must fail.
  EXPECT_TRUE(installation.findTeilstrecke(22, byNumber));
  EXPECT_EQ(byNumber, net.ring);
  EXPECT_FALSE(installation.findTeilstrecke(23, byNumber));
  vxNetFliessweg* pathByNumber = nullptr;
  EXPECT_TRUE(installation.findFliessweg(11, pathByNumber));
  EXPECT_EQ(pathByNumber, net.path);
  // O1 is in the network but not in the controller list, so the controller search must not fall
  // back to the sections.
  EXPECT_EQ(net.container.findControllerById(L"O1"), nullptr);
  EXPECT_EQ(net.container.findTeilstreckeOf(nullptr), nullptr);
}

// Installations, then circulation installations; by name on request, an
// empty name sorting as "Unbenannte Anlage" and case ignored.
TEST(NetContainerTest, InstallationListsComboAndCursor) {
  vxNetContainer container;
  TwHausanschluss houseB(L""), houseA(L"");
  houseB.setAnlagenName(L"b-Haus");
  houseA.setAnlagenName(L"A-Haus");
  auto* first = new vxNetAnlage;
  // The start component supplies the display name: this installation appears as "b-Haus" in the
  // combo box.
  first->setStartBauteil(&houseB);
  auto* nameless = new NamelessAnlage;
  auto* third = new vxNetAnlage;
  third->setStartBauteil(&houseA);
  auto* zirk = new vxZirkAnlage;
  zirk->setNumber(4);
  // The cast gives the braced list one element type; without it the loop would not compile, as
  // NamelessAnlage* and vxNetAnlage* differ.
  for (vxNetAnlage* a : {first, static_cast<vxNetAnlage*>(nameless), third}) container.getAnlagen().Add(a);
  container.getZirkAnlagen().Add(zirk);

  vxNetAnlageArray plain, sorted;
  EXPECT_TRUE(container.collectAnlagen(plain, false));
  ASSERT_EQ(plain.GetSize(), 4);
  EXPECT_EQ(plain[0], first);
  EXPECT_EQ(plain[1], nameless);
  EXPECT_EQ(plain[2], third);
  EXPECT_EQ(plain[3], zirk);
  // The order shows that case is ignored: by character code "U" (85) comes before "b" (98), which
  // would put the nameless installation ahead of "b-Haus". "?" (63) comes before the letters
  // either way.
  container.collectAnlagen(sorted, true);
  ASSERT_EQ(sorted.GetSize(), 4);
  EXPECT_EQ(sorted[0], zirk);      // "?": no water heater
  EXPECT_EQ(sorted[1], third);     // "A-Haus"
  EXPECT_EQ(sorted[2], first);     // "b-Haus"
  EXPECT_EQ(sorted[3], nameless);  // "Unbenannte Anlage"
  vxNetAnlageArray none;
  // A container without installations gives false, even when sorting is asked for.
  EXPECT_FALSE(vxNetContainer().collectAnlagen(none, true));

  CComboBox box;
  ASSERT_TRUE(box.Create(0, RECT{0, 0, 100, 20}, nullptr, 1));
  container.setCurrentAnlage(third);
  // The result is the index of the current installation in the filled list: third stands at index
  // 2 in the unsorted order, and the same entry is selected.
  EXPECT_EQ(container.fillAnlagenCombo(&box, false), 2);
  ASSERT_EQ(box.GetCount(), 4);
  const wchar_t* texts[] = {L"b-Haus", L"Unbenannte Anlage 1", L"A-Haus", L"?"};
  for (int i = 0; i < 4; ++i) {
    CString text;
    box.GetLBText(i, text);
    EXPECT_EQ(text, texts[i]) << i;
    // Each entry carries its installation as item data, so a selection leads back to the object
    // without comparing texts, which need not be unique.
    EXPECT_EQ(box.GetItemDataPtr(i), plain[i]) << i;
  }
  EXPECT_EQ(box.GetCurSel(), 2);
  CComboBox other;
  ASSERT_TRUE(other.Create(0, RECT{0, 0, 100, 20}, nullptr, 2));
  // Without a current installation the result is -1 and nothing is selected. A second box is used
  // so that no earlier selection can show through.
  container.setCurrentAnlage(nullptr);
  EXPECT_EQ(container.fillAnlagenCombo(&other, true), -1);
  EXPECT_EQ(other.GetCurSel(), -1);

  vxNetAnlagenIterator cursor(&container);
  // Built from the container, the cursor covers the three ordinary installations; the circulation
  // installation needs the explicit switch below.
  EXPECT_EQ(cursor.getCount(), 3);
  cursor.setZirkAnlagen(&container);
  EXPECT_EQ(cursor.getCount(), 1);
  EXPECT_EQ(cursor.first(), zirk);
  // From the mixed list of four, setPlain keeps the three ordinary installations, so last() is
  // third and not the circulation installation at the end. setZirk keeps just that one from the
  // same list.
  cursor.setPlain(plain);
  EXPECT_EQ(cursor.getCount(), 3);
  EXPECT_EQ(cursor.last(), third);
  cursor.setZirk(plain);
  EXPECT_EQ(cursor.getCount(), 1);
  EXPECT_EQ(cursor.first(), zirk);
}

class NetContainerHostTest : public PotableHostFixture {};

// The module's container is the source of the report list; a reset after
// an exception and a closed drawing each give a new, empty one.
TEST_F(NetContainerHostTest, ResetAndClosedDrawingReplaceTheContainer) {
  initialise();
  // Step 0 replaces the container through the exception handling, step 1 through the discarded
  // drawing. The second round works on the container the first one left, so it also shows that the
  // replacement is usable.
  for (int step = 0; step < 2; ++step) {
    vxNetContainer* container = GetNetContainer();
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(GetCurrentNetReports(), &container->getReports());
    // A report and an installation are put in first; otherwise the empty lists expected afterwards
    // would prove nothing.
    container->getReports().addReport(0, 1, L"Titel", L"Text", nullptr, nullptr, nullptr, nullptr, kUnsetReportPoint,
                                      false);
    container->getAnlagen().Add(new vxNetAnlage);
    if (step == 0) {
      ASSERT_EQ(start(L"doAppExceptionHandling"), 1);
    } else {
      ASSERT_TRUE(DiscardNetwork(nullptr));
    }
    // Fetched again, because the pointer taken before the replacement must no longer be used. The
    // contents are compared and not the addresses, since a new container may be allocated where
    // the old one was.
    ASSERT_NE(GetNetContainer(), nullptr);
    EXPECT_EQ(GetNetContainer()->getAnlagen().GetSize(), 0) << step;
    ASSERT_EQ(GetCurrentNetReports(), &GetNetContainer()->getReports());
    EXPECT_EQ(GetCurrentNetReports()->GetSize(), 0) << step;
    ASSERT_NE(GetNetContainer()->findLayerGruppe(L"Texte"), nullptr);
  }

  // The virtual components the pool keeps per pipe.
  vxNetBauteilPool* pool = ModuleComponentPool();
  ASSERT_NE(pool, nullptr);
  // The records own their pipes.
  auto* pipeA = new TwRohr(L"1A");
  // The tees are locals, so the record may only refer to them, unlike the pipe, which is allocated
  // for it.
  TwTStueck teeA(L"V1"), teeB(L"V2");
  auto* a = new parentAndVirtuals(pipeA);
  a->addVirtual(&teeA);
  a->addVirtual(&teeB);
  pool->getParents().Add(a);
  // A pipe with no virtual components: its count is 0, the same answer as for "1C", which has no
  // record at all.
  pool->getParents().Add(new parentAndVirtuals(new TwRohr(L"1B")));
  vxNetBauteilArray virtuals, pipes;
  EXPECT_EQ(GetNetContainer()->getVirtualsOfParent(L"1A", virtuals), 2);
  ASSERT_EQ(virtuals.GetSize(), 2);
  EXPECT_EQ(virtuals[1], &teeB);
  // The array passed in still comes from the lookup that found two, yet 0 is expected: the result
  // counts the components of the pipe asked for and is no running total.
  EXPECT_EQ(GetNetContainer()->getVirtualsOfParent(L"1B", virtuals), 0);
  EXPECT_EQ(GetNetContainer()->getVirtualsOfParent(L"1C", virtuals), 0);
  EXPECT_EQ(GetNetContainer()->collectParentPipes(pipes), 2);
  ASSERT_EQ(pipes.GetSize(), 2);
  EXPECT_EQ(pipes[0], pipeA);
  // The pool belongs to the module and outlives this block, so the records must go before the tees
  // they point to leave scope.
  pool->deleteParentsAndVirtuals();
}
