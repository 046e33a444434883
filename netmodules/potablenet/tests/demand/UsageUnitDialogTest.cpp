// The usage-unit editor in the real host, scripted: units made from picked tapping points under
// DIN 1988-300 and SNiP, the users' bounds, erased tapping points, the search, and the opener storing
// the units after a close with changes and reloading them after a cancel.
#include <memory>

#include "PotableHostFixture.h"
#include "dialogs/demand/NutzEinheitDlg.h"
#include "demand/Nutzungseinheit.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/NetCapture.h"
#include "potablenet/Standards.h"

namespace {

using Dlg = CNutzEinheitDlg;

CString GridDump(CWnd& dlg) { return dynamic_cast<CVxGridCtrl*>(dlg.GetDlgItem(Dlg::IDC_GRID))->DumpText(TRUE); }
bool Enabled(CWnd& dlg, int id) { return dlg.GetDlgItem(id)->IsWindowEnabled(); }

class UsageUnitDialogTest : public PotableHostFixture {
 protected:
  void SetUp() override {
    PotableHostFixture::SetUp();
    initialise();
    ASSERT_TRUE(CaptureNetwork());
    vxNetTeilstreckeArray& sections = GetNetContainer()->getTeilstrecken();
    for (INT_PTR i = 0; i < sections.GetSize(); ++i)
      for (INT_PTR k = 0; k < sections[i]->getBauteilCount(); ++k) {
        vxNetBauteil* b = sections[i]->getBauteilAt(k);
        if (b->getTypeCode() == BT_VERBRAUCHER && consumers.size() < 3) consumers.push_back(b->getId());
        if (b->getTypeCode() == BT_ROHR && pipe.IsEmpty()) pipe = b->getId();
      }
    ASSERT_EQ(consumers.size(), 3u);
    ASSERT_FALSE(pipe.IsEmpty());
    savedZoom = Dlg::ZoomFlag();
  }
  void TearDown() override {
    Dlg::ZoomFlag() = savedZoom;
    PotableHostFixture::TearDown();
  }
  CNutzungseinheitListe& units() { return settings().getNutzungseinheiten(); }
  void done() { EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString(); }

  std::vector<CString> consumers;
  CString pipe;
  BOOL savedZoom = FALSE;
};

// DIN 1988-300: one consumer or only pipes make no unit; two consumers make one with 2 users; the users
// are held between 1 and the number of tapping points; the opener stores the units and asks the
// drainage module to capture again.
TEST_F(UsageUnitDialogTest, CreateAndEditUnderDin1988_300) {
  settings().calculationStandard = kStdDin1988_300;
  driver.ExpectDialog(Dlg::IDD)
      .Do([](CWnd& dlg) {
        CString title;
        dlg.GetWindowText(title);
        EXPECT_EQ(title.Find(L"Gruppierung von Nutzungseinheiten - "), 0) << title.GetString();
        EXPECT_FALSE(Enabled(dlg, Dlg::IDC_SHOW));
        EXPECT_FALSE(Enabled(dlg, Dlg::IDC_DELETE));
      })
      .Press(Dlg::IDC_CREATE)
      .PickObjects({consumers[0], pipe})
      .Answer(IDOK, L"Es müssen mindestens 2 Verbraucher gewählt werden!")
      .Press(Dlg::IDC_CREATE)
      .PickObjects({pipe})
      .Answer(IDOK, L"Keine geeigneten Bauteile gewählt!")
      .Press(Dlg::IDC_CREATE)
      .PickObjects({consumers[0], pipe, consumers[1]})
      .Do([](CWnd& dlg) {
        EXPECT_NE(GridDump(dlg).Find(L"* 0: 2 | <Unbenannt> | 2<ro>"), -1) << GridDump(dlg).GetString();
        EXPECT_TRUE(Enabled(dlg, Dlg::IDC_SHOW));
      })
      .EditCell(Dlg::IDC_GRID, 0, Dlg::kColUsers, L"0")
      .Answer(IDOK, L"Die Anzahl sollte mindestens 1 sein.")
      .Do([this](CWnd&) { EXPECT_EQ(units()[0]->nutzerAnzahl, 1); })
      .EditCell(Dlg::IDC_GRID, 0, Dlg::kColUsers, L"5")
      .Answer(IDOK, L"wird maximal die Anzahl der Entnahmestellen verwendet")
      .EditCell(Dlg::IDC_GRID, 0, Dlg::kColName, L"Wohnung 1")
      .Press(IDOK);
  ASSERT_TRUE(cad->storeIntVariable(kTW, L"AW_NEUERFASSEN", 0, 3));
  EXPECT_EQ(RunNutzungseinheitDialog(nullptr), IDOK);
  done();
  ASSERT_EQ(units().GetSize(), 1);
  EXPECT_EQ(units()[0]->nutzerAnzahl, 2);
  EXPECT_EQ(units()[0]->name, L"Wohnung 1");
  ASSERT_EQ(units()[0]->ids.GetSize(), 2);
  EXPECT_EQ(units()[0]->ids[0], consumers[0]);
  EXPECT_EQ(units()[0]->ids[1], consumers[1]);
  EXPECT_NE(textVar(L"TW_NUTZEINH").Find(L"Wohnung 1"), -1);
  int recapture = 0;
  cad->getIntVariable(kTW, L"AW_NEUERFASSEN", recapture, 3);
  EXPECT_EQ(recapture, 1);
  EXPECT_LE(settings().networkState, 1);
}

// SNiP: one consumer suffices, more users than tapping points are kept, and the tapping points are
// counted only over a captured network.
TEST_F(UsageUnitDialogTest, SnipTakesOneConsumerAndAnyUsers) {
  settings().calculationStandard = kStdSnip;
  const int state = settings().networkState;
  driver.ExpectDialog(Dlg::IDD)
      .Press(Dlg::IDC_CREATE)
      .PickObjects({consumers[2]})
      .Do([](CWnd& dlg) { EXPECT_NE(GridDump(dlg).Find(L"| 1<ro>"), -1) << GridDump(dlg).GetString(); })
      .Do([this](CWnd&) { settings().networkState = 0; })
      .Do([](CWnd& dlg) {
        EXPECT_NE(GridDump(dlg).Find(L"| 1 (Netz nicht erfasst)"), -1) << GridDump(dlg).GetString();
      })
      .Do([this, state](CWnd&) { settings().networkState = state; })
      .EditCell(Dlg::IDC_GRID, 0, Dlg::kColUsers, L"5")
      .Press(Dlg::IDC_CHANGE)
      .PickObjects({pipe})
      .Answer(IDOK, L"Es muss mindestens 1 Verbraucher gewählt werden!")
      .Press(IDOK);
  EXPECT_EQ(RunNutzungseinheitDialog(nullptr), IDOK);
  done();
  ASSERT_EQ(units().GetSize(), 1);
  EXPECT_EQ(units()[0]->nutzerAnzahl, 5);
  ASSERT_EQ(units()[0]->ids.GetSize(), 1);
  EXPECT_EQ(units()[0]->ids[0], consumers[2]);
}

// Rows by the existence of their tapping points, the search over two units holding the same consumer, a
// picked object in no unit, a unit whose tapping points were all erased, and delete.
TEST_F(UsageUnitDialogTest, ExistenceSearchShowAndDelete) {
  settings().calculationStandard = kStdDin1988_300;
  units().addUnit(L"A", 2)->ids.Add(consumers[0]);
  units()[0]->ids.Add(consumers[1]);
  units().addUnit(L"B", 2)->ids.Add(consumers[1]);
  units()[1]->ids.Add(L"FFFFF0");
  units().addUnit(L"C", 2)->ids.Add(L"FFFFF1");
  units()[2]->ids.Add(L"FFFFF2");
  ASSERT_TRUE(units().saveToDrawing());
  driver.ExpectDialog(Dlg::IDD)
      .Do([](CWnd& dlg) {
        const CString dump = GridDump(dlg);
        // white (no mark), yellow for some, red for none left
        EXPECT_NE(dump.Find(L"0: 2 | A | 2<ro>\n"), -1) << dump.GetString();
        EXPECT_NE(dump.Find(L"1: 2 | B | 2<ro>  <colour 1>"), -1) << dump.GetString();
        EXPECT_NE(dump.Find(L"2: 2 | C | 2<ro>  <colour 2>"), -1) << dump.GetString();
      })
      .Press(Dlg::IDC_SEARCH)
      .PickObject(consumers[1])
      .Do([](CWnd& dlg) { EXPECT_EQ(dynamic_cast<Dlg&>(dlg).currentRow(), 0); })
      .Press(Dlg::IDC_SEARCH)
      .PickObject(pipe)
      .Answer(IDOK, L"Verbraucher ist in keiner Nutzungseinheit enthalten.")
      .Click(Dlg::IDC_GRID, 2)
      .Press(Dlg::IDC_SHOW)
      .Answer(IDOK, L"Die Entnahmestellen dieser Nutzungseinheit sind nicht mehr existent.")
      .Press(Dlg::IDC_DELETE)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(dynamic_cast<Dlg&>(dlg).currentRow(), 1);  // the last row now
        EXPECT_EQ(GridDump(dlg).Find(L"| C |"), -1);
      })
      .Check(Dlg::IDC_ZOOM)
      .Press(Dlg::IDC_SHOW)
      .Press(IDOK);
  EXPECT_EQ(RunNutzungseinheitDialog(nullptr), IDOK);
  done();
  EXPECT_TRUE(Dlg::ZoomFlag());
  ASSERT_EQ(units().GetSize(), 2);
  CNutzungseinheitListe stored;
  ASSERT_TRUE(stored.loadFromDrawing());
  ASSERT_EQ(stored.GetSize(), 2);
  EXPECT_EQ(stored[1]->name, L"B");
}

// Cancel discards the edits (the units are read again from the drawing); a standard without usage
// units opens nothing.
TEST_F(UsageUnitDialogTest, CancelReloadsAndOtherStandardsRefuse) {
  settings().calculationStandard = kStdDin1988_300;
  units().addUnit(L"A", 3)->ids.Add(consumers[0]);
  units()[0]->ids.Add(consumers[1]);
  ASSERT_TRUE(units().saveToDrawing());
  driver.ExpectDialog(Dlg::IDD)
      .EditCell(Dlg::IDC_GRID, 0, Dlg::kColName, L"geändert")
      .Press(Dlg::IDC_CREATE)
      .PickObjects({consumers[1], consumers[2]})
      .Press(IDCANCEL);
  EXPECT_EQ(RunNutzungseinheitDialog(nullptr), IDCANCEL);
  done();
  ASSERT_EQ(units().GetSize(), 1);
  EXPECT_EQ(units()[0]->name, L"A");
  EXPECT_EQ(units()[0]->nutzerAnzahl, 3);

  settings().calculationStandard = kStdSvgwW3;
  driver.Answer(IDOK, L"nicht erforderlich");
  EXPECT_EQ(RunNutzungseinheitDialog(nullptr), IDCANCEL);
  done();
}

}  // namespace
