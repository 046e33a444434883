// The drinking-water pipe-material dialog in the real host on the house
// drawing: the house's pipes, one section each, picked through the scripted
// user; assignment by medium, the records written to the drawing, the query,
// an entry in use, removal with the local settings reset, and the options of
// the pipe-system selection.
#include <memory>

#include <PipeTab/DimTab.h>
#include <PipeTab/PipeTabDlg.h>
#include <netframework/MaterialEintrag.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "PotableHostFixture.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/TwMaterialEintraegeDialog.h"

namespace {

constexpr int kGrid = CLeitungsMaterialEinträgeDialog::IDC_GRID;

class TwMaterialEintraegeDialogTest : public PotableHostFixture {
 protected:
  void SetUp() override {
    PotableHostFixture::SetUp();
    ASSERT_NE(cad->storeStringVariable(kTW, L"HERSTELLER_KATALOG1988", L"NORMROHR", 0), 0);
    initialise();
    RenewModuleNetwork();
    // The house's pipes, one section and flow path each, with the medium of their layer.
    CStringList layers, types;
    layers.AddTail(L"*_ROHRE_TW*");
    for (const wchar_t* t : {L"LINE", L"LWPOLYLINE", L"POLYLINE"}) types.AddTail(t);
    CStringArray handles;
    ASSERT_TRUE(cad->selectObjects(L"_X", handles, layers, types, L""));
    ASSERT_EQ(ModuleComponentPool()->fillFromDrawing(handles), 1);
    vxNetContainer* container = GetNetContainer();
    for (vxNetBauteil* c = ModuleComponentPool()->firstBauteil(); c; c = ModuleComponentPool()->nextBauteil()) {
      auto* pipe = dynamic_cast<TwRohr*>(c);
      ASSERT_NE(pipe, nullptr);
      const CString layer = cad->getObjectLayer(c->getId());
      c->setMedium(layer.Right(3) == L"TWW" ? MEDIUM_WARM : MEDIUM_KALT);
      (layer.Right(3) == L"TWW" ? hot : cold) = pipe;
      auto* section = new vxNetTeilstrecke;
      section->addBauteil(c);
      c->setOwner(section);
      section->determineMedium();
      auto* path = new vxNetFliessweg;
      path->appendTeilstrecke(section);
      container->getTeilstrecken().Add(section);
      container->addFliessweg(path);
    }
    ASSERT_NE(cold, nullptr);
    ASSERT_NE(hot, nullptr);
    // A component of the drawing that is no part of this network.
    CStringList symbols;
    symbols.AddTail(L"*_SYMBOLE_TW*");
    CStringArray inserts;
    ASSERT_TRUE(cad->selectObjects(L"_X", inserts, symbols, CStringList(), L""));
    ASSERT_FALSE(inserts.IsEmpty());
    symbol = inserts[0];
    settings().networkState = 2;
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
  // The entry id that the pipe's records in the drawing hold.
  int32_t StoredEntryId(const TwRohr* pipe) {
    std::unique_ptr<vxNetBauteil> back(CreateBauteilFromElement(GetBauteilFactoryMap(), pipe->getId(), true));
    auto* read = dynamic_cast<TwRohr*>(back.get());
    if (!read || !read->loadXData(ComponentRecordKinds())) return -2;
    return read->getMaterialEintragId();
  }

  TwRohr* cold = nullptr;
  TwRohr* hot = nullptr;
  int32_t stahl = -1;
  CString symbol;
};

// "Stahl" on a cold and a hot pipe under the cold-water filter: only the cold
// one takes it, with its local pipe system reset, and the drawing holds it.
// The query finds the row, deleting the entry asks, and the removal takes the
// entry off again and lowers the network state.
TEST_F(TwMaterialEintraegeDialogTest, AssignQueryAndRemove) {
  cold->setRohrsystemIndex(3);
  TWLeitungsMaterialEinträgeDialog dlg;
  const CString coldId = cold->getId(), hotId = hot->getId();
  driver.Click(kGrid, 1, 0)
      .Press(CLeitungsMaterialEinträgeDialog::IDC_ASSIGN)
      .ChooseMenuItem(L"PWC")
      .PickObjects({coldId, hotId})
      .CancelPick()
      .Do(
          [&](CWnd&) {
            EXPECT_EQ(stahl, cold->getMaterialEintragId());
            EXPECT_EQ(-1, cold->getRohrsystemIndex());
            EXPECT_EQ(TwRohr::kDaemmungStandard, cold->getDaemmungsModus());
            EXPECT_EQ(-1, hot->getMaterialEintragId());
            EXPECT_EQ(stahl, StoredEntryId(cold));
            EXPECT_EQ(-1, StoredEntryId(hot));
          },
          L"assigned")
      .Click(kGrid, 0, 0)
      .Press(CLeitungsMaterialEinträgeDialog::IDC_QUERY)
      .PickObject(coldId)
      .Do(
          [](CWnd& w) {
            EXPECT_NE(-1, AfxSnapshot(&w, kGrid).Find(L"* 1: Stahl")) << AfxSnapshot(&w, kGrid).GetString();
          },
          L"query")
      .Press(CLeitungsMaterialEinträgeDialog::IDC_QUERY)
      .PickObject(symbol)
      .Answer(IDOK, L"Ungültiges Bauteil/Teilstrecke gewählt.")
      .KeyTo(kGrid, VK_F6)
      .Answer(IDNO, L"Dieser Eintrag wird noch verwendet. Trotzdem löschen?")
      .Press(CLeitungsMaterialEinträgeDialog::IDC_REMOVE)
      .ChooseMenuItem(L"Alle")
      .PickObjects({coldId})
      .CancelPick()
      .Press(IDOK);
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(0u, driver.Remaining());
  EXPECT_EQ(2, GetMaterialEintragsManager().GetSize());
  EXPECT_EQ(-1, cold->getMaterialEintragId());
  EXPECT_EQ(-1, StoredEntryId(cold));
  EXPECT_EQ(1, settings().networkState);
}

// The pipe-system selection runs the pipe-table editor with the module's
// options: the coefficient column under Hazen-Williams, the settings'
// default rigid system; Cancel keeps the entry, OK stores the settings.
TEST_F(TwMaterialEintraegeDialogTest, PipeSystemSelectionOptions) {
  DimTabBufferClass* tables = GetPipeTableBuffer();
  ASSERT_NE(tables, nullptr);
  ASSERT_NE(tables->GetDefaultStarr(), nullptr);
  settings().pressureLossMethod = 1;
  ASSERT_FALSE(settings().defaultRigidPipeSystem.IsEmpty());
  int eta = 0;
  settings().circulationEfficiency = 77;  // stored with the settings
  TWLeitungsMaterialEinträgeDialog dlg;
  driver.Click(kGrid, 0, 1)
      .In(CPipeTabDlg::IDD)
      .Do(
          [](CWnd& w) {
            const CString grid = AfxSnapshot(&w, CPipeTabDlg::IDC_MATERIAL);
            EXPECT_NE(-1, grid.Find(L"| c")) << grid.GetString();
            EXPECT_EQ(-1, grid.Find(L"Rauheit")) << grid.GetString();
          },
          L"coefficient column")
      .Press(IDCANCEL)
      .In(CLeitungsMaterialEinträgeDialog::IDD)
      .Do([&](CWnd&) { cad->getIntVariable(kTW, L"TW_ZIRK_ETA", eta, 2); }, L"settings after Cancel")
      .Click(kGrid, 0, 1)
      .In(CPipeTabDlg::IDD)
      .Press(IDOK)
      .In(CLeitungsMaterialEinträgeDialog::IDD)
      .Press(IDOK);
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(0u, driver.Remaining());
  EXPECT_NE(0u, tables->GetDialogMode() & 0x1000);
  EXPECT_NE(77, eta);
  const LeitungsMaterialEintrag* entry = GetMaterialEintragsManager().GetAt(0);
  EXPECT_EQ(settings().defaultRigidPipeSystem, entry->m_rigidKey);
  int stored = 0;
  EXPECT_NE(0, cad->getIntVariable(kTW, L"TW_ZIRK_ETA", stored, 2));
  EXPECT_EQ(77, stored);
}

}  // namespace
