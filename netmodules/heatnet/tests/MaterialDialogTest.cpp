// The heating pipe-material entries dialog over a captured network: the entry of a picked element,
// the assignment to a section of three pipes and two fittings, the use of an entry and the capture
// question.
#include <netframework/MaterialEintrag.h>
#include <netframework/model/DisplayColor.h>
#include <netframework/model/vxNetBauteilPool.h>

#include <string>
#include <vector>

#include "HzEntryFixture.h"
#include "TopologyNet.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzMaterialEintraegeDialog.h"
#include "netmodel/CHzRodevuze.h"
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

namespace {

constexpr int kGrid = CLeitungsMaterialEinträgeDialog::IDC_GRID;

// The dialog on the captured two-circuit drawing with the entries "Kupfer" and "Stahl".
class HzMaterialDialogRun : public HzEntryFixture {
 protected:
  void SetUp() override {
    HzEntryFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(HostBridgeInterface::deleteDb(L"fixture"));
    const std::string path = std::string(VX_FIXTURES_DIR) + "/heating_two_circuits.dxf";
    ASSERT_TRUE(HostBridgeInterface::openDwg(L"fixture", AfxWindowsPath(path))) << path;
    cad = CadInterface::Get();
    initialise();
    ASSERT_TRUE(CaptureHzNetwork());
    MaterialEintragsManager& list = GetMaterialEintragsManager();
    while (list.GetSize() > 0) list.removeAt(0);
    for (const wchar_t* name : {L"Kupfer", L"Stahl"}) {
      LeitungsMaterialEintrag e;
      e.m_name = name;
      list.insertEntry(e, -1);
    }
    list.saveToDrawing();
    stahl = list.GetAt(1)->m_id;
  }
  void TearDown() override {
    SetHzNetwork(nullptr);
    RenewModuleComponentPool();
    HzEntryFixture::TearDown();
  }
  // The section of the drawing element, its pipes' entries and whether its junctions kept none.
  static vxNetTeilstrecke* SectionOf(const CString& handle) {
    vxNetTeilstrecke* s = nullptr;
    return GetHzNetwork()->findTeilstreckeOfBauteil(handle, s) ? s : nullptr;
  }
  static std::vector<int32_t> PipeEntries(vxNetTeilstrecke* s) {
    std::vector<int32_t> ids;
    for (vxNetBauteil* c : s->getBauteile())
      if (auto* pipe = dynamic_cast<HzRohr*>(c)) ids.push_back(pipe->materialEintragId);
    return ids;
  }
  int32_t stahl = -1;
};

}  // namespace

// "Stahl" on the two sections of the second radiator, picked at its pipes: the supply section's
// split-main piece and radiator pipe and the return section's radiator pipe take it, their tees
// have no entry to take; under the supply filter the return main keeps none and the supply main
// takes it. The query
// finds the row, an element of no section is refused, deleting the entry in use asks (No keeps it).
TEST_F(HzMaterialDialogRun, AssignQueryAndDeleteThroughTheGrid) {
  // A drawing element outside every section.
  const CString outside = addLine(9000.0);
  ASSERT_EQ(SectionOf(outside), nullptr);
  vxNetTeilstrecke* consumer = SectionOf(L"6A");
  vxNetTeilstrecke* back = SectionOf(L"6F");
  ASSERT_NE(consumer, nullptr);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(PipeEntries(consumer).size(), 2u);
  ASSERT_EQ(PipeEntries(back).size(), 1u);
  for (vxNetTeilstrecke* s : {consumer, back}) {
    int junctions = 0;
    for (vxNetBauteil* c : s->getBauteile()) junctions += c->getTypeCode() == HZ_TSTUECK;
    ASSERT_EQ(junctions, 1);
  }
  HZLeitungsMaterialEinträgeDialog dlg;
  driver.Click(kGrid, 1, 0)
      .Press(CLeitungsMaterialEinträgeDialog::IDC_ASSIGN)
      .ChooseMenuItem(L"Vor- und Rücklauf")
      .PickObjects({L"6A", L"6F"})
      .CancelPick()
      .Press(CLeitungsMaterialEinträgeDialog::IDC_ASSIGN)
      .ChooseMenuItem(L"Vorlauf")
      .PickObjects({L"5E", L"75"})
      .CancelPick()
      .Click(kGrid, 0, 0)
      .Press(CLeitungsMaterialEinträgeDialog::IDC_QUERY)
      .PickObject(L"6F")
      .Do(
          [](CWnd& w) {
            EXPECT_NE(-1, AfxSnapshot(&w, kGrid).Find(L"* 1: Stahl")) << AfxSnapshot(&w, kGrid).GetString();
          },
          L"query")
      .Press(CLeitungsMaterialEinträgeDialog::IDC_QUERY)
      .PickObject(outside)
      .Answer(IDOK, L"Ungültiges Bauteil/Teilstrecke gewählt.")
      .KeyTo(kGrid, VK_F6)
      .Answer(IDNO, L"Dieser Eintrag wird noch verwendet. Trotzdem löschen?")
      .Press(IDOK);
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(0u, driver.Remaining());
  EXPECT_EQ(PipeEntries(consumer), (std::vector<int32_t>{stahl, stahl}));
  EXPECT_EQ(PipeEntries(back), std::vector<int32_t>{stahl});
  EXPECT_EQ(PipeEntries(SectionOf(L"5E")), std::vector<int32_t>{stahl});
  EXPECT_EQ(PipeEntries(SectionOf(L"75")), std::vector<int32_t>{-1});
  EXPECT_EQ(GetMaterialEintragsManager().GetSize(), 2);
}

// "Visualisierung..." with "Material-Einstellung" colours the captured pipes by their entries:
// the two pipes given "Stahl" share one class colour, a pipe without an entry gets the other, and
// both differ from the drawing's colour before; the colours stay (the reset flag is off).
TEST_F(HzMaterialDialogRun, VisualisationColoursThePipesByTheirEntries) {
  struct DisplayScope {
    SColorData kept = GetDisplayColor().current;
    ~DisplayScope() {
      GetDisplayColor().current = kept;
      GetDisplayColor().clearObjectData();
    }
  } restore;
  auto colourOf = [this](const wchar_t* handle) {
    int colour = -1;
    cad->getColorIndex(handle, colour);
    return colour;
  };
  const int before = colourOf(L"6A");
  ASSERT_EQ(colourOf(L"5E"), before);
  HZLeitungsMaterialEinträgeDialog dlg;
  driver.Click(kGrid, 1, 0)
      .Press(CLeitungsMaterialEinträgeDialog::IDC_ASSIGN)
      .ChooseMenuItem(L"Vor- und Rücklauf")
      .PickObjects({L"6A", L"6F"})
      .CancelPick()
      .Press(CLeitungsMaterialEinträgeDialog::IDC_VISUAL)
      .ChooseMenuItem(L"Material-Einstellung")
      .Press(IDOK);
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(0u, driver.Remaining()) << driver.RemainingDescription().GetString();
  EXPECT_EQ(GetDisplayColor().current.dataKey, CString(L"CLR_MATEINSTELLUNG"));
  EXPECT_NE(colourOf(L"6A"), before);
  EXPECT_EQ(colourOf(L"6A"), colourOf(L"6F"));
  EXPECT_NE(colourOf(L"5E"), before);
  EXPECT_NE(colourOf(L"5E"), colourOf(L"6A"));
}
