// The heating pipe-material entries dialog over a captured network: the entry of a picked element,
// the assignment to a section of three pipes and two fittings, the use of an entry and the capture
// question.
#include <netframework/MaterialEintrag.h>

#include "HzEntryFixture.h"
#include "TopologyNet.h"
#include "heatnet/HzMaterialEintraegeDialog.h"
#include "netmodel/HzRohr.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

class TestPipe : public topotest::Part, public HzPipeMaterialAccess {
 public:
  explicit TestPipe(const CString& id) : topotest::Part(HZ_ROHR, id) {}
  bool isRohr() const override { return true; }
  int32_t getMaterialEintragId() const override { return entryId; }
  void setMaterialEintragId(int32_t id) override { entryId = id; }
  void setRohrsystemIndex(int32_t index) override { systemIndex = index; }
  bool setTecData(vxNetTecData* record) override {
    ++tecDataCleared;
    return topotest::Part::setTecData(record);
  }
  int32_t entryId = 3;
  int32_t systemIndex = 5;
  int tecDataCleared = 0;
};

class HzMaterialDialog : public HzEntryFixture {
 protected:
  void SetUp() override {
    HzEntryFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    network = std::make_unique<topotest::NetworkScope>();
    anlage = new vxNetAnlage;
    GetHzNetwork()->addAnlage(anlage);
    for (vxNetTeilstrecke* s : {&mixed, &fittingsOnly}) anlage->addTeilstrecke(s);
    for (vxNetBauteil* c :
         std::initializer_list<vxNetBauteil*>{&pipes[0], &fittings[0], &pipes[1], &fittings[1], &pipes[2]})
      mixed.addBauteil(c);
    fittingsOnly.addBauteil(&lone);
  }
  void TearDown() override {
    // The sections belong to the test.
    while (!anlage->getTeilstrecken().IsEmpty()) anlage->getTeilstrecken().RemoveAt(0);
    network.reset();
    HzEntryFixture::TearDown();
  }

  std::unique_ptr<topotest::NetworkScope> network;
  vxNetAnlage* anlage = nullptr;
  vxNetTeilstrecke mixed, fittingsOnly;
  TestPipe pipes[3] = {TestPipe(L"P1"), TestPipe(L"P2"), TestPipe(L"P3")};
  topotest::Part fittings[2] = {topotest::Part(HZ_FORMSTUECK, L"F1"), topotest::Part(HZ_FORMSTUECK, L"F2")};
  topotest::Part lone{HZ_FORMSTUECK, L"F3"};
};

TEST_F(HzMaterialDialog, AssignQueryAndUse) {
  HZLeitungsMaterialEinträgeDialog dialog;
  dialog.assignEntryToSection(&mixed, 7, 1);
  for (const TestPipe& p : pipes) {
    EXPECT_EQ(p.entryId, 7);
    EXPECT_EQ(p.systemIndex, -1);
    EXPECT_EQ(p.tecDataCleared, 1);
  }
  // Without the reset the pipe-system choice stays; -1 removes the entry.
  pipes[0].systemIndex = 4;
  dialog.assignEntryToSection(&mixed, -1, 0);
  EXPECT_EQ(pipes[0].systemIndex, 4);
  EXPECT_EQ(pipes[0].entryId, -1);
  dialog.assignEntryToSection(&mixed, 7, 0);

  EXPECT_EQ(dialog.getEntryIdOfObject(L"F2"), 7);  // the section's first pipe
  for (const wchar_t* handle : {L"F3", L"UNBEKANNT"}) {
    driver.Answer(IDOK, L"Ungültiges Bauteil/Teilstrecke gewählt.");
    EXPECT_EQ(dialog.getEntryIdOfObject(handle), -1) << CString(handle).ToUtf8();
  }
  EXPECT_EQ(driver.Remaining(), 0u);

  LeitungsMaterialEintrag used, free;
  used.m_id = 7;
  free.m_id = 3;
  EXPECT_EQ(dialog.isEntryInUse(&used), 1);
  EXPECT_EQ(dialog.isEntryInUse(&free), 0);
  EXPECT_EQ(dialog.isEntryInUse(nullptr), 0);
  EXPECT_EQ(dialog.findSection(L"P2", -1, true), &mixed);
  EXPECT_EQ(dialog.findSection(L"F1", -1, true), nullptr);
  EXPECT_EQ(dialog.findSection(L"F1", -1, false), &mixed);
}

// A captured network is ready; before the capture the user is asked, and No ends there.
TEST_F(HzMaterialDialog, CaptureQuestion) {
  HZLeitungsMaterialEinträgeDialog dialog;
  configuration().netState = 2;
  EXPECT_EQ(dialog.isNetworkReady(), 1);
  configuration().netState = 0;
  driver.Answer(IDNO, L"Soll die Erfassung jetzt gestartet werden?");
  EXPECT_EQ(dialog.isNetworkReady(), 0);
  EXPECT_EQ(driver.Remaining(), 0u);
}

// The heating pipe itself answers the dialog: the entry assigned to a section's pipes (not its
// fitting) gives them the entry's pipe system; the entry is then in use and picked through the
// section; an entry removed again leaves the pipe on the settings' default (none here).
TEST_F(HzMaterialDialog, RealPipesTakeTheEntryAndItsPipeSystem) {
  DimTabClass copper;
  copper.m_sName = L"Cu.Heizung";
  copper.m_fRauhigkeit = 0.0015f;
  auto* dn15 = new SDim;
  dn15->DN = 15;
  dn15->di = 13.0;
  dn15->da = 15.0;
  copper.Add(dn15);
  MaterialEintragsManager& m = GetMaterialEintragsManager();
  LeitungsMaterialEintrag entry;
  entry.m_id = m.nextFreeId();
  entry.m_name = L"Kupfer";
  entry.m_rigidTable = &copper;
  m.insertEntry(entry, m.GetSize());
  const int id = entry.m_id;

  HzRohr first(L"R1"), second(L"R2");
  second.rohrsystemIndex = 3;
  vxNetTeilstrecke section;
  section.addBauteil(&first);
  section.addBauteil(&fittings[0]);
  section.addBauteil(&second);
  anlage->addTeilstrecke(&section);

  HZLeitungsMaterialEinträgeDialog dialog;
  LeitungsMaterialEintrag probe;
  probe.m_id = id;
  EXPECT_EQ(dialog.isEntryInUse(&probe), 0);
  dialog.assignEntryToSection(&section, id, 1);
  for (const HzRohr* pipe : {&first, &second}) {
    EXPECT_EQ(pipe->materialEintragId, id);
    EXPECT_EQ(pipe->rohrsystemIndex, -1);
    EXPECT_EQ(pipe->getRohrsystemTable(), &copper);
    EXPECT_FLOAT_EQ(pipe->rauheit, 0.0015f);
  }
  EXPECT_EQ(dialog.isEntryInUse(&probe), 1);
  EXPECT_EQ(dialog.getEntryIdOfObject(L"R2"), id);

  dialog.assignEntryToSection(&section, -1, 0);
  EXPECT_EQ(first.getRohrsystemTable(), nullptr);
  EXPECT_EQ(dialog.isEntryInUse(&probe), 0);
  for (int i = 0; i < m.GetSize(); ++i)
    if (m.GetAt(i)->m_id == id) m.removeAt(i);
}

}  // namespace
