// The component base in the real host: expected connections, the medium check at connections,
// the records in the drawing (kinds 2, 3, 8, 9, versions, old records) and the group walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <random>
#include <vector>

#include "ForwardingCadWrapper.h"
#include "PotableHostFixture.h"
#include "netframework/model/BauteilFactory.h"
#include "netframework/vxNetTecManager.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/SectionValues.h"
#include "netmodel/TwBauteile.h"

namespace {

// Collects the reports of the model while it lives.
struct ReportScope {
  vxReportUtil reports;
  vxReportListScope current{reports};
  int count(const wchar_t* title) const {
    int n = 0;
    for (INT_PTR i = 0; i < reports.GetSize(); ++i)
      if (reports[i]->title == title) ++n;
    return n;
  }
};

std::unique_ptr<vxNetBauteil> Make(int16_t type, const CString& id = CString()) {
  return std::unique_ptr<vxNetBauteil>(CreateBauteilByType(GetBauteilFactoryMap(), type, id));
}

// Gives the component n open connections at the given positions (zero points when none).
void AddConnections(vxNetBauteil& c, int n, std::initializer_list<vxBasePoint3d> at = {}) {
  auto it = at.begin();
  for (int i = 0; i < n; ++i) {
    auto* a = new vxNetAnschluss;
    if (it != at.end()) a->position = *it++;
    c.addAnschluss(a);
  }
}

void Link(vxNetBauteil& a, int ia, vxNetBauteil& b, int ib) {
  a.setConnectedBauteil(ia, &b);
  b.setConnectedBauteil(ib, &a);
}

vxFilerTypeArray Kinds(std::initializer_list<Vexaro::FilerType> list) {
  vxFilerTypeArray kinds;
  for (auto k : list) kinds.Add(k);
  return kinds;
}

}  // namespace

class BauteilTest : public PotableHostFixture {
 protected:
  void SetUp() override {
    PotableHostFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
  }

  // The handles of the model-space elements.
  std::vector<CString> modelSpace() {
    std::vector<CString> handles;
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    if (!ms) return handles;
    for (const AcDbObjectId& id : ms->entityIds()) handles.push_back(CString(id.handle().ascii().c_str()));
    ms->close();
    return handles;
  }

  // A new element in model space; its handle.
  CString append(AcDbEntity* entity) { return appendToModelSpace(entity); }

  // The first block reference of that block name in model space.
  CString firstInsert(const wchar_t* block) {
    for (const CString& h : modelSpace())
      if (cad->getObjectType(h) == L"INSERT" && cad->getBlockName(h) == block) return h;
    return CString();
  }

  CString writeRecord(const CString& handle, vxResbufList& list) {
    return cad->setXData(handle, list) ? CString() : CString(L"setXData failed");
  }
};

// Connections still open by type code and linked count.
TEST_F(BauteilTest, ExpectedOpenConnectionsFollowTheTypeTable) {
  struct Case {
    int16_t type;
    int linked;
    int32_t expected;
  };
  const Case cases[] = {
      {BT_TSTUECK, 2, 1},
      {BT_MISCHER, 3, 0},
      {BT_VERTEILER, 3, 0},
      {BT_VERTEILER, 1, 1},
      {BT_ROHR, 0, 2},
      {BT_ROHR, 3, -1},
      {BT_ABSPERRVENTIL, 1, 1},
      {BT_ZAEHLER, 2, 0},
      {BT_ENTHAERTUNG, 2, 0},
      {BT_VERBRAUCHER, 1, 0},
      {BT_VERBRAUCHER, 2, 0},
      {BT_VERBRAUCHER, 3, -1},
      {BT_VERBRAUCHER, 0, 2},
      {BT_STRANGEINGANG, 0, 1},
      {BT_STRANGAUSGANG, 2, 0},
      {BT_AUSDEHNUNGSGEFAESS, 3, -2},
      {BT_HAUSANSCHLUSS, 1, 0},
      {BT_HYDRANT, 0, 1},
      {BT_ABSCHLUSS, 2, -1},
      {BT_WASSERERWAERMER, 1, 1},
      {BT_WASSERERWAERMER, 3, 0},
      {BT_WASSERERWAERMER, 5, -1},
      {BT_DOSE, 0, 2},
      {BT_DOSE, 3, 0},
      {BT_DOSE, 4, -1},
      {BT_VENTURIDUESE, 3, 1},
      {BT_TSTUECKKREUZ, 4, 0},
      {BT_TWMSCONTROLLER, 2, 2},
      {BT_RADIATOR, 2, 0},
      {BT_WASSERKUEHLER, 1, 1},
  };
  for (const Case& c : cases) {
    auto component = Make(c.type);
    ASSERT_TRUE(component) << c.type;
    EXPECT_EQ(component->getExpectedOpenConnections(c.linked), c.expected) << "type " << c.type << " n " << c.linked;
  }
  // Codes 115 and 116 make a water meter of code 112.
  EXPECT_EQ(Make(BT_DOSIERUNG)->getTypeCode(), BT_ZAEHLER);
  EXPECT_EQ(Make(99), nullptr);
}

TEST_F(BauteilTest, NetStartsEndsAndGeometryOfConnections) {
  auto inlet = Make(BT_STRANGEINGANG);
  AddConnections(*inlet, 2);
  EXPECT_FALSE(inlet->isNetStart());
  auto outlet = Make(BT_STRANGAUSGANG);
  AddConnections(*outlet, 1);
  EXPECT_TRUE(outlet->isNetEnd());
  auto house = Make(BT_HAUSANSCHLUSS);
  EXPECT_TRUE(house->isNetStart());

  auto tee = Make(BT_TSTUECK);
  AddConnections(*tee, 3, {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}});
  const vxBasePoint3d mid = tee->getMidPoint();
  EXPECT_DOUBLE_EQ(mid.x, 1.0);
  EXPECT_DOUBLE_EQ(mid.y, 1.0);
  EXPECT_DOUBLE_EQ(mid.z, 0.0);
  const vxBasePoint3d axis = tee->getAxisMidPoint();
  EXPECT_DOUBLE_EQ(axis.x, 1.5);
  EXPECT_EQ(tee->getAnschlussAt(3), nullptr);
  EXPECT_EQ(tee->getAnschlussAt(-1), nullptr);

  // The only neighbour is the asker: no other.
  auto end = Make(BT_ABSCHLUSS);
  AddConnections(*end, 1);
  Link(*end, 0, *tee, 0);
  vxNetBauteil* other = tee.get();
  EXPECT_FALSE(end->getOtherConnected(tee.get(), other));
  EXPECT_EQ(other, nullptr);
  EXPECT_TRUE(tee->getOtherConnected(end.get(), other));
  EXPECT_EQ(other, nullptr);  // connection 2 is open

  // The group walk: the cap is closed, the tee has two open connections.
  smallbuffer group;
  EXPECT_FALSE(end->collectConnectedGroup(group));
  EXPECT_EQ(group.size(), 2u);
  EXPECT_TRUE(group.contains(tee.get()));
  EXPECT_EQ(group.front(), end.get());

  tee->dropUnlinkedConnections();
  EXPECT_EQ(tee->getAnschlussCount(), 1);
  EXPECT_TRUE(tee->areAllConnectionsLinked());
}

TEST(SmallBufferTest, KeepsInsertionOrderWithoutDuplicates) {
  auto a = std::unique_ptr<vxNetBauteil>(TwAbschluss::create(CString()));
  auto b = std::unique_ptr<vxNetBauteil>(TwAbschluss::create(CString()));
  auto c = std::unique_ptr<vxNetBauteil>(TwAbschluss::create(CString()));
  smallbuffer set;
  EXPECT_TRUE(set.insert(b.get()));
  EXPECT_TRUE(set.insert(a.get()));
  EXPECT_FALSE(set.insert(b.get()));
  EXPECT_TRUE(set.insert(c.get()));
  EXPECT_TRUE(set.remove(a.get()));
  EXPECT_FALSE(set.remove(a.get()));
  EXPECT_FALSE(set.contains(a.get()));
  std::vector<vxNetBauteil*> order(set.begin(), set.end());
  EXPECT_EQ(order, (std::vector<vxNetBauteil*>{b.get(), c.get()}));
  EXPECT_EQ(set.popFront(), b.get());
  EXPECT_FALSE(set.contains(b.get()));
  set.clear();
  EXPECT_TRUE(set.empty());
}

// Long runs of inserts, removals and pops (growth, gaps, moved index entries)
// against a plain list.
TEST(SmallBufferTest, FollowsAPlainListOverRandomChanges) {
  std::vector<std::unique_ptr<vxNetBauteil>> owned;
  for (int i = 0; i < 120; ++i) owned.emplace_back(TwAbschluss::create(CString()));
  smallbuffer set;
  std::vector<vxNetBauteil*> model;
  std::mt19937 random(7);
  for (int step = 0; step < 5000; ++step) {
    vxNetBauteil* c = owned[random() % owned.size()].get();
    const bool held = std::find(model.begin(), model.end(), c) != model.end();
    switch (random() % 3) {
      case 0:
        ASSERT_EQ(set.insert(c), !held) << step;
        if (!held) model.push_back(c);
        break;
      case 1:
        ASSERT_EQ(set.remove(c), held) << step;
        if (held) model.erase(std::find(model.begin(), model.end(), c));
        break;
      default:
        ASSERT_EQ(set.popFront(), model.empty() ? nullptr : model.front()) << step;
        if (!model.empty()) model.erase(model.begin());
    }
    ASSERT_EQ(set.size(), model.size()) << step;
    ASSERT_EQ(set.front(), model.empty() ? nullptr : model.front()) << step;
    ASSERT_EQ(std::vector<vxNetBauteil*>(set.begin(), set.end()), model) << step;
    for (const auto& o : owned)
      ASSERT_EQ(set.contains(o.get()), std::find(model.begin(), model.end(), o.get()) != model.end()) << step;
  }
}

// The group walk on random networks of tees and pipes (meshes and loose
// parts too) against the list walk it replaces: a work list without
// duplicates from which the first component joins the group and queues its
// neighbours not yet in the group. Same members, same order, same answer.
TEST_F(BauteilTest, GroupWalkFollowsTheListWalk) {
  auto listWalk = [](vxNetBauteil* from, std::vector<vxNetBauteil*>& group) {
    std::vector<vxNetBauteil*> work{from};
    bool allClosed = true;
    auto held = [](const std::vector<vxNetBauteil*>& list, vxNetBauteil* c) {
      return std::find(list.begin(), list.end(), c) != list.end();
    };
    while (!work.empty()) {
      vxNetBauteil* c = work.front();
      work.erase(work.begin());
      group.push_back(c);
      if (c->getOpenConnectionCount() != 0) allClosed = false;
      for (int i = 0; i < c->getAnschlussCount(); ++i) {
        vxNetBauteil* n = nullptr;
        c->getConnectedBauteil(i, n);
        if (n && !held(group, n) && !held(work, n)) work.push_back(n);
      }
    }
    return allClosed;
  };
  std::mt19937 random(11);
  for (int round = 0; round < 40; ++round) {
    std::vector<std::unique_ptr<vxNetBauteil>> parts;
    const int count = 3 + static_cast<int>(random() % 14);
    for (int i = 0; i < count; ++i) {
      parts.push_back(Make(random() % 3 == 0 ? BT_TSTUECK : BT_ROHR));
      AddConnections(*parts.back(), parts.back()->getTypeCode() == BT_TSTUECK ? 3 : 2);
    }
    // Random links between free connections; some stay open.
    for (int link = 0; link < count + 2; ++link) {
      vxNetBauteil& a = *parts[random() % parts.size()];
      vxNetBauteil& b = *parts[random() % parts.size()];
      const int ia = static_cast<int>(random() % a.getAnschlussCount());
      const int ib = static_cast<int>(random() % b.getAnschlussCount());
      vxNetBauteil* taken = nullptr;
      if (&a == &b || a.getConnectedBauteil(ia, taken) || b.getConnectedBauteil(ib, taken)) continue;
      Link(a, ia, b, ib);
    }
    for (const auto& start : parts) {
      std::vector<vxNetBauteil*> expected;
      const bool closed = listWalk(start.get(), expected);
      smallbuffer group;
      ASSERT_EQ(start->collectConnectedGroup(group), closed) << round;
      ASSERT_EQ(std::vector<vxNetBauteil*>(group.begin(), group.end()), expected) << round;
    }
  }
}

// The medium check: which medium a component takes from its neighbours and when it reports.
TEST_F(BauteilTest, MediumCheckAtConnections) {
  struct Case {
    const char* what;
    int16_t type;
    uint16_t own;
    uint16_t first, second;  // media of the two neighbouring pipes
    uint16_t medium;         // medium afterwards
    bool diameterChange;
    int reports;
  };
  const Case cases[] = {
      {"tee after circulation takes hot water", BT_TSTUECK, 16, 8, 2, 2, false, 0},
      {"shut-off valve between cold and hot", BT_ABSPERRVENTIL, 16, 1, 2, 1, false, 1},
      {"consumer between cold and hot mixes", BT_VERBRAUCHER, 16, 1, 2, 3, true, 0},
      {"water heater between hot and cold", BT_WASSERERWAERMER, 16, 2, 1, 1, true, 0},
      {"known medium is not checked", BT_ABSPERRVENTIL, 1, 1, 2, 1, false, 0},
      {"ring bit is not usable", BT_ABSPERRVENTIL, 16, 33, 2, 2, false, 0},
      {"wall plate after circulation takes the next medium", BT_DOSE, 16, 8, 2, 2, false, 0},
      {"wall plate between cold and hot", BT_DOSE, 16, 1, 2, 1, true, 0},
  };
  for (const Case& c : cases) {
    ReportScope scope;
    auto component = Make(c.type);
    AddConnections(*component, 2, {{0, 0, 0}, {1, 0, 0}});
    component->setMedium(c.own);
    auto p1 = Make(BT_ROHR), p2 = Make(BT_ROHR);
    AddConnections(*p1, 2);
    AddConnections(*p2, 2);
    p1->setMedium(c.first);
    p2->setMedium(c.second);
    p1->setName(L"R1");
    p2->setName(L"R2");
    component->setName(L"B");
    Link(*component, 0, *p1, 1);
    Link(*component, 1, *p2, 0);
    EXPECT_EQ(component->checkConnectionMedia(), c.reports == 0) << c.what;
    EXPECT_EQ(component->getMedium(), c.medium) << c.what;
    EXPECT_EQ(component->hasDiameterChange(), c.diameterChange) << c.what;
    ASSERT_EQ(scope.reports.GetSize(), c.reports) << c.what;
    if (c.reports) {
      EXPECT_EQ(scope.reports[0]->title, L"Fehlerhafte Leitungsanbindung");
      EXPECT_EQ(scope.reports[0]->text, L"Fehlerhafte Leitungsanbindung zwischen Bauteilen B und R2");
      EXPECT_EQ(scope.reports[0]->component, component.get());
    }
  }
}

// Records of all kinds written to house elements, saved with the drawing, reopened and read back.
TEST_F(BauteilTest, RecordsSurviveSavingTheDrawing) {
  const CString valve = firstInsert(L"TW_WASSERZAEHLER");
  const CString label = firstInsert(L"TW_WC");
  ASSERT_FALSE(valve.IsEmpty());
  ASSERT_FALSE(label.IsEmpty());
  SectionValues values;
  values.bends45 = 2;
  values.bends90 = 3;
  values.apparatusLoss = 1500.0f;
  values.maxVelocity = 1.5f;
  values.simultaneity = 80.0f;
  values.reserved = 0.25f;
  values.buildingType = 4;
  values.pipeRunIndex = 1;
  values.storeyIndex = 2;
  values.roomIndex = 3;
  values.noRValueSizing = true;
  values.sectionNumber = 12;
  {
    auto meter = Make(BT_ZAEHLER, valve);
    ASSERT_TRUE(meter);
    ASSERT_EQ(meter->getAnschlussCount(), 2);
    meter->setName(L"Hauptzähler");
    meter->setDataSetName(L"Standard");
    meter->setMmdFileName(L"USER");
    meter->setDataSetNumber(L"110");
    meter->getPartsListTexts().Add(L"Zählerbügel");
    meter->getPartsListTexts().Add(L"");
    meter->getAnschlussAt(0)->text = L"R 3/4";
    meter->getAnschlussAt(1)->text = L"R 1";
    meter->getDimension().DN = 25;
    meter->getDimension().set = true;
    meter->addLabelRef(label, L"LABEL_R");
    meter->addLabelRef(label, L"LABEL_R");    // held already
    meter->addLabelRef(L"FFFF", L"LABEL_L");  // no such element
    meter->setSectionValues(&values);
    EXPECT_TRUE(
        meter->saveXData(Kinds({Vexaro::ftBauteil, Vexaro::ftAnschluss, Vexaro::ftMaterial, Vexaro::ftTeilstrecke})));
  }
  ASSERT_TRUE(saveAndReopen("records.dxf"));
  auto meter = Make(BT_ZAEHLER, valve);
  SectionValues read;
  read.simultaneity = 0.0f;
  meter->setSectionValues(&read);
  EXPECT_TRUE(
      meter->loadXData(Kinds({Vexaro::ftBauteil, Vexaro::ftAnschluss, Vexaro::ftMaterial, Vexaro::ftTeilstrecke})));
  EXPECT_EQ(meter->getName(), L"Hauptzähler");
  EXPECT_EQ(meter->getDataSetName(), L"Standard");
  EXPECT_EQ(meter->getMmdFileName(), L"USER");
  EXPECT_EQ(meter->getDataSetNumber(), L"110");
  ASSERT_EQ(meter->getPartsListTexts().GetSize(), 2);
  EXPECT_EQ(meter->getPartsListTexts()[0], L"Zählerbügel");
  EXPECT_EQ(meter->getAnschlussAt(0)->text, L"R 3/4");
  EXPECT_EQ(meter->getAnschlussAt(1)->text, L"R 1");
  EXPECT_EQ(meter->getDimension().DN, 25);
  EXPECT_TRUE(meter->getDimension().set);
  ASSERT_EQ(meter->getLabelRefs().GetSize(), 1);
  EXPECT_EQ(meter->getLabelRef(L"LABEL_R"), label);
  EXPECT_EQ(meter->getLabelRef(L"LABEL_L"), L"");
  EXPECT_EQ(read.bends45, 2);
  EXPECT_EQ(read.bends90, 3);
  EXPECT_FLOAT_EQ(read.apparatusLoss, 1500.0f);
  EXPECT_FLOAT_EQ(read.maxVelocity, 1.5f);
  EXPECT_FLOAT_EQ(read.simultaneity, 80.0f);
  EXPECT_FLOAT_EQ(read.reserved, 0.25f);
  EXPECT_EQ(read.buildingType, 4);
  EXPECT_EQ(read.roomIndex, 3);
  EXPECT_TRUE(read.noRValueSizing);
  EXPECT_EQ(read.sectionNumber, 12);

  // Label references: removing one kind saves at once.
  meter->removeLabelRefs(L"LABEL_R");
  auto again = Make(BT_ZAEHLER, valve);
  again->loadXData(Kinds({Vexaro::ftBauteil}));
  EXPECT_EQ(again->getLabelRefs().GetSize(), 0);
}

// The records of a component go to its element in one write. A host that refuses one of them
// (here any write holding the material record) still takes the others; the save says it failed
// and the component reads back what the element holds.
namespace {
class RefusingMaterialCad : public ForwardingCadWrapper {
 public:
  using ForwardingCadWrapper::ForwardingCadWrapper;
  bool setXData(const CString& handle, vxResbufList& list) override {
    ++writes;
    for (const vxResbuf* node = list.Head(); node; node = node->rbnext)
      if (node->restype == kXdAppName && CString(node->resval.rstring) == L"VX_TW_MAT") return false;
    return ForwardingCadWrapper::setXData(handle, list);
  }
  int writes = 0;
};
}  // namespace

TEST_F(BauteilTest, RecordsAreWrittenTogetherAndEachWhereOneIsRefused) {
  const CString valve = firstInsert(L"TW_WASSERZAEHLER");
  ASSERT_FALSE(valve.IsEmpty());
  const vxFilerTypeArray kinds = Kinds({Vexaro::ftBauteil, Vexaro::ftAnschluss, Vexaro::ftMaterial});
  auto holds = [&](const wchar_t* app) {
    vxResbufList list;
    return cad->getXData(valve, list, app);
  };
  auto meter = Make(BT_ZAEHLER, valve);
  ASSERT_TRUE(meter);
  meter->setName(L"Zähler 1");
  {
    RefusingMaterialCad counting(cad);
    CADWrapper* host = CadInterface::Get();
    CadInterface::Set(&counting);
    counting.writes = 0;
    // Without the material record: one write for the two records.
    const bool saved = meter->saveXData(Kinds({Vexaro::ftBauteil, Vexaro::ftAnschluss}));
    const int together = counting.writes;
    meter->setName(L"Zähler 2");
    counting.writes = 0;
    const bool refused = meter->saveXData(kinds);
    const int apart = counting.writes;
    CadInterface::Set(host);
    EXPECT_TRUE(saved);
    EXPECT_EQ(together, 1);
    EXPECT_FALSE(refused);
    EXPECT_EQ(apart, 1 + 3);  // the refused write, then one per kind
  }
  EXPECT_TRUE(holds(L"VX_TW_BT"));
  EXPECT_TRUE(holds(L"VX_TW_ANS"));
  EXPECT_FALSE(holds(L"VX_TW_MAT"));
  auto again = Make(BT_ZAEHLER, valve);
  again->loadXData(kinds);
  EXPECT_EQ(again->getName(), L"Zähler 2");
}

// The applications of each write of extended data, in turn.
namespace {
class RecordingXDataCad : public ForwardingCadWrapper {
 public:
  using ForwardingCadWrapper::ForwardingCadWrapper;
  bool setXData(const CString& handle, vxResbufList& list) override {
    CString apps;
    for (const vxResbuf* node = list.Head(); node; node = node->rbnext)
      if (node->restype == kXdAppName) apps += CString(node->resval.rstring) + L" ";
    writes.push_back(apps);
    return ForwardingCadWrapper::setXData(handle, list);
  }
  std::vector<CString> writes;
};
}  // namespace

// A label reference is kept in the component record. Where the element holds every main record
// as the component wrote or read them, a reference added or removed writes that record alone (a
// value changed in memory and not saved stays out of the drawing); an element whose records are
// not all known to be there gets them all.
TEST_F(BauteilTest, LabelReferenceWritesTheComponentRecordWhereTheOthersAreHeld) {
  const CString valve = firstInsert(L"TW_WASSERZAEHLER");
  const CString label = firstInsert(L"TW_WC");
  ASSERT_FALSE(valve.IsEmpty());
  ASSERT_FALSE(label.IsEmpty());
  const CString all = L"VX_TW_BT VX_TW_ANS VX_TW_MAT ";
  RecordingXDataCad recording(cad);
  CADWrapper* host = CadInterface::Get();
  CadInterface::Set(&recording);
  auto meter = Make(BT_ZAEHLER, valve);
  ASSERT_TRUE(meter);
  meter->getDimension().DN = 20;
  recording.writes.clear();
  meter->addLabelRef(label, CString());  // nothing written or read before: every main record
  const std::vector<CString> first = recording.writes;
  meter->getDimension().DN = 32;  // changed, not saved
  recording.writes.clear();
  meter->addLabelRef(label, L"LABEL_R");
  const std::vector<CString> second = recording.writes;
  auto reader = Make(BT_ZAEHLER, valve);
  reader->loadXData(ComponentRecordKinds());
  recording.writes.clear();
  reader->removeLabelRefs(L"LABEL_R");  // read whole: the component record alone
  const std::vector<CString> third = recording.writes;
  CadInterface::Set(host);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0], all);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0], L"VX_TW_BT ");
  ASSERT_EQ(third.size(), 1u);
  EXPECT_EQ(third[0], L"VX_TW_BT ");
  auto again = Make(BT_ZAEHLER, valve);
  ASSERT_TRUE(again->loadXData(ComponentRecordKinds()));
  EXPECT_EQ(again->getDimension().DN, 20);
  EXPECT_EQ(again->getLabelRef(CString()), label);
  EXPECT_EQ(again->getLabelRef(L"LABEL_R"), L"");
}

// A material record read over the texts a component holds replaces them, its empty texts and
// its empty parts list included.
TEST_F(BauteilTest, MaterialRecordReplacesHeldTextsEvenWithEmptyOnes) {
  const CString valve = firstInsert(L"TW_WASSERZAEHLER");
  ASSERT_FALSE(valve.IsEmpty());
  {
    auto plain = Make(BT_ZAEHLER, valve);
    ASSERT_TRUE(plain);
    plain->setDataSetName(L"");
    plain->setMmdFileName(L"");
    plain->setDataSetNumber(L"");
    plain->getPartsListTexts().RemoveAll();
    ASSERT_TRUE(plain->saveXData(Kinds({Vexaro::ftMaterial})));
  }
  auto meter = Make(BT_ZAEHLER, valve);
  meter->setDataSetName(L"Standard");
  meter->setMmdFileName(L"USER");
  meter->setDataSetNumber(L"110");
  meter->getPartsListTexts().Add(L"Zählerbügel");
  ASSERT_TRUE(meter->loadXData(Kinds({Vexaro::ftMaterial})));
  EXPECT_EQ(meter->getDataSetName(), L"");
  EXPECT_EQ(meter->getMmdFileName(), L"");
  EXPECT_EQ(meter->getDataSetNumber(), L"");
  EXPECT_EQ(meter->getPartsListTexts().GetSize(), 0);
}

// Records of older layouts and of a newer version, and what saving does with the newer one.
TEST_F(BauteilTest, RecordVersionsAreReadByTheirLayout) {
  const CString meterId = firstInsert(L"TW_WASSERZAEHLER");
  const CString labelId = firstInsert(L"TW_WC");
  ASSERT_FALSE(meterId.IsEmpty());

  // Version 3: two leading values, one handle without a kind, connection texts joined by ';'.
  {
    vxResbufList bt;
    bt.AddString(kXdAppName, L"VX_TW_BT");
    bt.AddLong(kXdLong, 3);
    bt.AddLong(kXdLong, 0);
    bt.AddLong(kXdLong, 7);
    bt.AddString(kXdHandle, labelId);
    bt.AddString(kXdText, L"Alt");
    ASSERT_TRUE(cad->setXData(meterId, bt));
    vxResbufList ans;
    ans.AddString(kXdAppName, L"VX_TW_ANS");
    ans.AddLong(kXdLong, 3);
    ans.AddLong(kXdLong, 99);
    ans.AddLong(kXdLong, 99);
    ans.AddLong(kXdLong, 20);
    ans.AddShort(kXdShort, 1);
    ans.AddString(kXdText, L"A;B;;D");
    ASSERT_TRUE(cad->setXData(meterId, ans));
    auto meter = Make(BT_ZAEHLER, meterId);
    meter->getAnschlussAt(1)->text = L"kept";
    ASSERT_TRUE(meter->loadXData(Kinds({Vexaro::ftBauteil, Vexaro::ftAnschluss})));
    EXPECT_EQ(meter->getReadVersion(), 3);
    EXPECT_EQ(meter->getPreviousColor(), 7);
    EXPECT_EQ(meter->getName(), L"Alt");
    ASSERT_EQ(meter->getLabelRefs().GetSize(), 1);
    EXPECT_EQ(meter->getLabelRefs()[0].handle, labelId);
    EXPECT_EQ(meter->getLabelRefs()[0].kind, L"");
    EXPECT_EQ(meter->getDimension().DN, 20);
    EXPECT_EQ(meter->getAnschlussAt(0)->text, L"A");
    EXPECT_EQ(meter->getAnschlussAt(1)->text, L"B");
  }
  // Version 4: a handle of an erased element gives no reference.
  {
    vxResbufList bt;
    bt.AddString(kXdAppName, L"VX_TW_BT");
    bt.AddLong(kXdLong, 4);
    bt.AddLong(kXdLong, 0);
    bt.AddLong(kXdLong, -1);
    bt.AddString(kXdHandle, L"FFFFF");
    bt.AddString(kXdText, L"Vier");
    ASSERT_TRUE(cad->setXData(meterId, bt));
    auto meter = Make(BT_ZAEHLER, meterId);
    ASSERT_TRUE(meter->loadXData(Kinds({Vexaro::ftBauteil})));
    EXPECT_EQ(meter->getLabelRefs().GetSize(), 0);
    EXPECT_EQ(meter->getName(), L"Vier");
  }
  // Version 8: reported once, read as far as this layout goes, left as it is on saving.
  {
    ReportScope scope;
    for (const wchar_t* app : {L"VX_TW_BT", L"VX_TW_MAT"}) {
      vxResbufList rec;
      rec.AddString(kXdAppName, app);
      rec.AddLong(kXdLong, 8);
      if (CString(app) == L"VX_TW_BT") {
        rec.AddLong(kXdLong, 0);
        rec.AddLong(kXdLong, 5);
        rec.AddLong(kXdLong, 0);
        rec.AddString(kXdText, L"Neu");
      } else {
        rec.AddString(kXdText, L"Satz");
        rec.AddString(kXdText, L"USER");
        rec.AddString(kXdText, L"42");
        rec.AddLong(kXdLong, 0);
      }
      rec.AddString(kXdText, L"value of a newer layout");
      ASSERT_TRUE(cad->setXData(meterId, rec));
    }
    auto meter = Make(BT_ZAEHLER, meterId);
    ASSERT_TRUE(meter->loadXData(Kinds({Vexaro::ftBauteil, Vexaro::ftMaterial})));
    EXPECT_EQ(meter->getName(), L"Neu");
    EXPECT_EQ(meter->getDataSetNumber(), L"42");
    EXPECT_EQ(scope.count(L"Daten mit aktuellerer Versionsnummer gefunden"), 1);
    meter->setName(L"Geändert");
    meter->saveXData(Kinds({Vexaro::ftBauteil, Vexaro::ftAnschluss, Vexaro::ftMaterial}));
    vxResbufList stored;
    ASSERT_TRUE(cad->getXData(meterId, stored, L"VX_TW_BT"));
    vxDbXDataFiler filer(Vexaro::ftBauteil, &stored);
    int32_t version = 0;
    filer.readInt32(version);
    EXPECT_EQ(version, 8);
    ASSERT_TRUE(stored.Find(kXdText));
    EXPECT_STREQ(stored.Current()->resval.rstring, L"Neu");
    // The kind of this layout's own version is written as usual.
    vxResbufList ans;
    ASSERT_TRUE(cad->getXData(meterId, ans, L"VX_TW_ANS"));
    vxDbXDataFiler ansFiler(Vexaro::ftAnschluss, &ans);
    ansFiler.readInt32(version);
    EXPECT_EQ(version, 7);
  }
}

// Connection texts of a version-7 record against the number of connections, and records that
// end before their layout does.
TEST_F(BauteilTest, ConnectionTextsAndShortRecords) {
  const CString tee = firstInsert(L"FIT_T90");
  ASSERT_FALSE(tee.IsEmpty());
  struct Case {
    const char* what;
    int count;  // stored count
    std::vector<const wchar_t*> texts;
    std::vector<const wchar_t*> expected;  // connections 0..2 afterwards ("-" kept)
    bool status;
  };
  const Case cases[] = {
      {"fewer texts: the last one fills the rest", 2, {L"A", L"B"}, {L"A", L"B", L"B"}, true},
      {"no texts: all empty", 0, {}, {L"", L"", L""}, true},
      {"more texts than connections: the first ones", 5, {L"A", L"B", L"C", L"D", L"E"}, {L"A", L"B", L"C"}, true},
      // A count the values that follow cannot hold, or one below 0, ends the record before anything
      // is taken (before, the texts there were taken, and a count of -1 was read as a whole record).
      {"count beyond the values", 3, {L"A"}, {L"-", L"-", L"-"}, false},
      {"count below 0", -1, {L"A"}, {L"-", L"-", L"-"}, false},
  };
  for (const Case& c : cases) {
    vxResbufList rec;
    rec.AddString(kXdAppName, L"VX_TW_ANS");
    rec.AddLong(kXdLong, 7);
    rec.AddLong(kXdLong, 32);
    rec.AddShort(kXdShort, 0);
    rec.AddLong(kXdLong, c.count);
    for (const wchar_t* t : c.texts) rec.AddString(kXdText, t);
    auto component = Make(BT_TSTUECK, tee);
    ASSERT_EQ(component->getAnschlussCount(), 3) << c.what;
    for (int i = 0; i < 3; ++i) component->getAnschlussAt(i)->text = L"-";
    vxDbXDataFiler filer(Vexaro::ftAnschluss, &rec);
    EXPECT_EQ(component->readXData(filer), c.status) << c.what;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(component->getAnschlussAt(i)->text, c.expected[i]) << c.what << " " << i;
    EXPECT_EQ(component->getDimension().DN, 32) << c.what;
  }
  // A component record that ends after its colour: the rest stays, the status is false.
  vxResbufList shortRecord;
  shortRecord.AddString(kXdAppName, L"VX_TW_BT");
  shortRecord.AddLong(kXdLong, 7);
  shortRecord.AddLong(kXdLong, 0);
  shortRecord.AddLong(kXdLong, 3);
  auto component = Make(BT_TSTUECK, tee);
  component->setName(L"bleibt");
  vxDbXDataFiler filer(Vexaro::ftBauteil, &shortRecord);
  EXPECT_FALSE(component->readXData(filer));
  EXPECT_EQ(component->getPreviousColor(), 3);
  EXPECT_EQ(component->getName(), L"bleibt");
  // A label count beyond the pairs held.
  vxResbufList countBeyond;
  countBeyond.AddString(kXdAppName, L"VX_TW_BT");
  countBeyond.AddLong(kXdLong, 7);
  countBeyond.AddLong(kXdLong, 0);
  countBeyond.AddLong(kXdLong, -1);
  countBeyond.AddLong(kXdLong, 1000000);
  countBeyond.AddString(kXdHandle, tee);
  vxDbXDataFiler beyond(Vexaro::ftBauteil, &countBeyond);
  EXPECT_FALSE(component->readXData(beyond));
  EXPECT_EQ(component->getLabelRefs().GetSize(), 0);
  EXPECT_EQ(component->getName(), L"bleibt");
}

// An element that holds only an old "Vexaro" record ends with new records and without the old one.
TEST_F(BauteilTest, OldVexaroRecordIsConvertedAndRemoved) {
  const CString meterId = firstInsert(L"TW_WASSERZAEHLER");
  const CString labelId = firstInsert(L"TW_WC");
  cad->registerAppName(L"Vexaro");
  vxResbufList old;
  old.AddString(kXdAppName, L"Vexaro");
  old.AddString(kXdText, L"Zähler EG");
  old.AddString(kXdText, L"Standard");
  old.AddString(kXdText, L"110");
  old.AddString(kXdHandle, labelId);
  old.AddShort(kXdShort, 25);
  old.AddLong(kXdLong, 3);
  ASSERT_TRUE(cad->setXData(meterId, old));

  auto meter = Make(BT_ZAEHLER, meterId);
  EXPECT_TRUE(meter->loadXData(Kinds({Vexaro::ftBauteil, Vexaro::ftAnschluss, Vexaro::ftMaterial})));
  EXPECT_EQ(meter->getName(), L"Zähler EG");
  EXPECT_EQ(meter->getDataSetName(), L"Standard");
  EXPECT_EQ(meter->getDataSetNumber(), L"110");
  EXPECT_EQ(meter->getDimension().DN, 25);
  EXPECT_TRUE(meter->getDimension().set);
  EXPECT_EQ(meter->getPreviousColor(), 3);
  EXPECT_EQ(meter->getLabelRef(L""), labelId);

  ASSERT_TRUE(saveAndReopen("converted.dxf"));
  vxResbufList list;
  EXPECT_FALSE(cad->getXData(meterId, list, L"Vexaro"));
  for (const wchar_t* app : {L"VX_TW_BT", L"VX_TW_ANS", L"VX_TW_MAT"}) {
    list.Empty();
    EXPECT_TRUE(cad->getXData(meterId, list, app)) << CString(app).GetString();
  }
  auto reread = Make(BT_ZAEHLER, meterId);
  EXPECT_TRUE(reread->loadXData(Kinds({Vexaro::ftBauteil, Vexaro::ftMaterial, Vexaro::ftAnschluss})));
  EXPECT_EQ(reread->getName(), L"Zähler EG");
  EXPECT_EQ(reread->getDimension().DN, 25);
  // An element without old records converts nothing.
  EXPECT_FALSE(Make(BT_TSTUECK, firstInsert(L"FIT_T90"))->convertLegacyXData());
}

// The colour saved before the first colouring stays the one restored.
TEST_F(BauteilTest, ElementColourIsSavedOnceAndRestored) {
  const CString meterId = firstInsert(L"TW_WASSERZAEHLER");
  int original = -5;
  ASSERT_TRUE(cad->getColorIndex(meterId, original));
  auto meter = Make(BT_ZAEHLER, meterId);
  int red = 1, green = 3;
  meter->setElementColor(red);
  meter->setElementColor(green);
  EXPECT_EQ(meter->getPreviousColor(), original);
  auto stored = Make(BT_ZAEHLER, meterId);
  stored->loadXData(Kinds({Vexaro::ftBauteil}));
  EXPECT_EQ(stored->getPreviousColor(), original);
  meter->restoreElementColor();
  int now = -5;
  cad->getColorIndex(meterId, now);
  EXPECT_EQ(now, original);
  EXPECT_EQ(meter->getPreviousColor(), -1);
}

TEST(RohrDimensionTest, InlinerIsCopiedDeepAndDeleted) {
  CRohrDimension pipe;
  pipe.DN = 40;
  pipe.innerDiameter = 0.04;
  CRohrDimension inliner;
  inliner.outerDiameter = 0.012;
  pipe.setInliner(inliner);
  CRohrDimension copy = pipe;
  ASSERT_NE(copy.getInliner(), nullptr);
  EXPECT_NE(copy.getInliner(), pipe.getInliner());
  EXPECT_DOUBLE_EQ(copy.getInliner()->outerDiameter, 0.012);
  copy.assign(CRohrDimension());
  EXPECT_EQ(copy.getInliner(), nullptr);
  pipe.reset();
  EXPECT_EQ(pipe.DN, 0);
  ASSERT_NE(pipe.getInliner(), nullptr);
  EXPECT_DOUBLE_EQ(pipe.getInliner()->outerDiameter, 0.0);
}

TEST(DruckverlustTest, TotalIsApparatusZetaAndFriction) {
  CDruckverlust loss;
  loss.apparatusLoss1 = 100.0f;
  loss.apparatusLoss2 = 20.0f;
  loss.zetaLoss = 3.0f;
  loss.frictionLoss = 0.5f;
  loss.pumpPressure = 1000.0f;
  EXPECT_FLOAT_EQ(loss.getGesamtDruckverlust(), 123.5f);
  loss.reset();
  EXPECT_FLOAT_EQ(loss.getGesamtDruckverlust(), 0.0f);
}

// Flow area and hydraulic diameter with an inliner pipe, by hand: d = 40 mm, inliner outside 12 mm.
TEST_F(BauteilTest, InlinerNarrowsFlowAreaOnlyWhenAllowed) {
  CRohrDimension pipe;
  pipe.innerDiameter = 0.040;
  CRohrDimension inliner;
  inliner.outerDiameter = 0.012;
  pipe.setInliner(inliner);
  settings().inlinerCirculation = 0;
  EXPECT_FALSE(pipe.hasInliner());
  EXPECT_NEAR(pipe.getFlowArea(), 1.2566371e-3, 1e-9);  // pi/4 * 0.04²
  EXPECT_DOUBLE_EQ(pipe.getHydraulicDiameter(), 0.040);
  settings().inlinerCirculation = 1;
  EXPECT_TRUE(pipe.hasInliner());
  EXPECT_NEAR(pipe.getFlowArea(), 1.1435397e-3, 1e-9);     // pi/4 * (0.0016 - 0.000144)
  EXPECT_NEAR(pipe.getHydraulicDiameter(), 0.028, 1e-12);  // (0.0016 - 0.000144) / 0.052
}

// A flow divider's own values go behind the base values (a reserved float 0 first, read and
// dropped), the valve reference's id and local flag into the material record; all come back after
// saving the drawing, and ezdxf opens the saved file cleanly.
TEST_F(BauteilTest, FlowDividerRecordsSurviveSavingTheDrawing) {
  const CString element = firstInsert(L"TW_WASSERZAEHLER");
  ASSERT_FALSE(element.IsEmpty());
  const auto kinds = Kinds({Vexaro::ftBauteil, Vexaro::ftMaterial});
  {
    TwVenturiDuese d(element);
    d.setDefaults();
    d.zetaRing = 1.75f;
    d.zetaThrough = 4.25f;
    d.modelText = L"650";
    d.armatur.nDN = 25;
    d.armatur.nId = 4711;
    d.armatur.nLokal = 1;
    d.dnFixed = 1;
    d.mode = 2;
    d.enteredOpeningPressure = 2000.0;
    d.enteredKv = 10.06;
    EXPECT_TRUE(d.saveXData(kinds));
  }
  const std::string file = "divider.dxf";
  ASSERT_TRUE(saveAndReopen(file));
  TwVenturiDuese back(element);
  back.setDefaults();
  ASSERT_TRUE(back.loadXData(kinds));
  EXPECT_EQ(back.zetaRing, 1.75f);
  EXPECT_EQ(back.zetaThrough, 4.25f);
  EXPECT_EQ(back.modelText, L"650");
  EXPECT_EQ(back.armatur.nDN, 25);
  EXPECT_EQ(back.armatur.nId, 4711);
  EXPECT_EQ(back.armatur.nLokal, 1);
  EXPECT_EQ(back.dnFixed, 1);
  EXPECT_EQ(back.mode, 2);
  EXPECT_EQ(back.enteredOpeningPressure, 2000.0);
  EXPECT_EQ(back.enteredKv, 10.06);
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed";
  const std::string command =
      "/usr/bin/python3 -c \"import sys, ezdxf\nd = ezdxf.readfile(sys.argv[1])\n"
      "sys.exit(1 if d.audit().has_errors else 0)\" '" +
      (tempDir() / file).string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

// The controller's texts and its list of controlled elements come back after saving the drawing;
// an empty stored text keeps the current value; the list ends at its first empty field.
TEST_F(BauteilTest, ControllerRecordsSurviveSavingTheDrawing) {
  const CString element = firstInsert(L"TW_WASSERZAEHLER");
  ASSERT_FALSE(element.IsEmpty());
  const auto kinds = Kinds({Vexaro::ftBauteil});
  {
    TwTWMSController c(element);
    c.setDefaults();
    c.designation = L"Steuerung 8";
    c.articleNumber = L"A-100";
    c.supplyVoltage = L"230";
    c.controlled.Add(L"1A2");
    c.controlled.Add(L"");  // not stored
    c.controlled.Add(L"3B4");
    EXPECT_TRUE(c.saveXData(kinds));
  }
  ASSERT_TRUE(saveAndReopen("controller.dxf"));
  TwTWMSController back(element);
  back.setDefaults();
  back.typeText = L"kept";  // stored empty: stays
  ASSERT_TRUE(back.loadXData(kinds));
  EXPECT_EQ(back.designation, L"Steuerung 8");
  EXPECT_EQ(back.typeText, L"kept");
  EXPECT_EQ(back.articleNumber, L"A-100");
  EXPECT_EQ(back.supplyVoltage, L"230");
  ASSERT_EQ(back.controlled.GetSize(), 2);
  EXPECT_EQ(back.controlled[0], L"1A2");
  EXPECT_EQ(back.controlled[1], L"3B4");

  // Location kinds 0 to 2 only; no record: false; the description line by line.
  back.setLocationIndex(1, 5);
  back.setLocationIndex(3, 7);
  EXPECT_EQ(back.location, (std::array<int32_t, 4>{-1, 5, -1, -1}));
  EXPECT_FALSE(back.setTecData(nullptr));
  back.text0 = L"Maker";
  EXPECT_EQ(back.getDescription(),
            L"Hersteller: \nMaker\nSerie: Steuerung 8\nSteuerung 8\nTyp: kept\nkept\nA-100, 230 V");
}
