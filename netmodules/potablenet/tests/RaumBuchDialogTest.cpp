// The room book editor, scripted over an opener that lists the rooms in its own grid: the cells it
// answers, edits stored at once in the selected room, the category column left as it is, and the
// rooms that open nothing.
#include <gtest/gtest.h>

#include <memory>

#include "afx/ui/driver.h"
#include "corebase/DialogExt.h"
#include "netmodel/RaumBuchDialog.h"
#include "potablenet/UmgebungOrte.h"

namespace {

// The opener: its grid lists the rooms by name; its button opens the room book for the selected one.
class RoomListDlg : public CDialogExt, public CRaumBuchAuswahl {
 public:
  enum : UINT { IDD = 30068, IDC_ROOMS = 30124, IDC_EDIT_BOOK = 21152 };
  RoomListDlg() : CDialogExt(IDD, nullptr) {
    CDialogTemplate t(IDD, L"Umgebung definieren", 200, 120);
    t.LText(IDC_ROOMS, L"", CRect(7, 7, 193, 80), WS_BORDER)
        .PushButton(IDC_EDIT_BOOK, L"Raumbuch Editieren", CRect(7, 90, 100, 104))
        .PushButton(IDCANCEL, L"Beenden", CRect(140, 90, 193, 104));
    SetTemplate(t);
  }
  int getSelectedRaumIndex() const override { return m_grid.GetSelectedRow(); }
  INT_PTR result = -1;

 protected:
  BOOL OnInitDialog() override {
    CDialogExt::OnInitDialog();
    m_grid.CreateOnPlaceholder(this, IDC_ROOMS);
    m_grid.ClearColumns();
    m_grid.AddColumn(VXGT_TEXT, L"Bezeichnung", nullptr, 20, VXGF_READONLY);
    m_grid.EndColumnSetup();
    m_grid.Redraw();
    return TRUE;
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (wParam != IDC_ROOMS) return CDialogExt::OnNotify(wParam, lParam, pResult);
    auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
    const UmgebungOrtListe& rooms = *GetUmgebungOrtListe(kOrtRaeume);
    if (VxGridCodeOf(&nm.hdr) == VXGN_VALUE && nm.nCol == 0 && nm.nRow >= 0 && nm.nRow < int(rooms.size())) {
      nm.pValue->SetText(rooms[size_t(nm.nRow)]->name);
      nm.bHandled = 1;
    }
    *pResult = 0;
    return TRUE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == IDC_EDIT_BOOK && HIWORD(wParam) == BN_CLICKED) {
      result = ShowRaumBuchDialog(this, *this);
      return TRUE;
    }
    return CDialogExt::OnCommand(wParam, lParam);
  }

 private:
  CVxGridCtrl m_grid;
};

CVxGridCtrl& BookGrid(CWnd& dlg) { return *dynamic_cast<CVxGridCtrl*>(dlg.GetDlgItem(CRaumBuchDialog::IDC_GRID)); }

// A notification as the grid would send it, for a cell the grid never asks about.
int Notify(CWnd& dlg, int code, int row, int col, const CString& text) {
  CVxGridValue value;
  value.SetText(text);
  VXGRIDNOTIFY nm{};
  nm.hdr.idFrom = CRaumBuchDialog::IDC_GRID;
  nm.hdr.code = UINT(code);
  nm.nRow = row;
  nm.nCol = col;
  nm.pValue = &value;
  dlg.SendMessage(WM_NOTIFY, CRaumBuchDialog::IDC_GRID, reinterpret_cast<LPARAM>(&nm));
  return nm.bHandled;
}

class RaumBuchDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearUmgebungOrte();
    UmgebungOrtListe& rooms = *GetUmgebungOrtListe(kOrtRaeume);
    auto bath = std::make_unique<UmgebungOrtEintrag>();
    bath->name = L"Bad 1.OG";
    bath->raumTexte = std::make_unique<RaumTexte>();
    for (int i = 0; i < RaumTexte::kCount; ++i) bath->raumTexte->text[i].Format(L"t%d", i);
    rooms.push_back(std::move(bath));
    auto kitchen = std::make_unique<UmgebungOrtEintrag>();
    kitchen->name = L"Küche";
    rooms.push_back(std::move(kitchen));
    rooms.push_back(std::make_unique<UmgebungOrtEintrag>());  // no name yet
  }
  void TearDown() override { ClearUmgebungOrte(); }
  RaumTexte* texts(int room) { return (*GetUmgebungOrtListe(kOrtRaeume))[size_t(room)]->raumTexte.get(); }

  CScriptedDriver driver;
  CUserInteractionDriverScope scope{driver};
};

// The five categories with the room's texts; an edited text is stored at once (cancelling keeps it);
// an edited category shows its caption again; notifications for rows from 5 on are not answered.
TEST_F(RaumBuchDialogTest, CellsAndEditsOfTheSelectedRoom) {
  RoomListDlg opener;
  driver.ExpectDialog(RoomListDlg::IDD)
      .Click(RoomListDlg::IDC_ROOMS, 0)
      .Press(RoomListDlg::IDC_EDIT_BOOK)
      .ExpectDialog(CRaumBuchDialog::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(BookGrid(dlg).DumpText(TRUE),
                  L"columns: Kategorie | Beschreibung\n"
                  L"* 0: Art der Benutzung / Häufigkeit | t0\n"
                  L"- 1: Schutz des TW DIN EN 1717 / DIN 1988-100 | t1\n"
                  L"- 2: Instandhaltung | t2\n"
                  L"- 3: Qualifikation Betreiber | t3\n"
                  L"- 4: Bemerkungen | t4\n");
      })
      .EditCell(CRaumBuchDialog::IDC_GRID, 3, 1, L"Fachbetrieb")
      .EditCell(CRaumBuchDialog::IDC_GRID, 2, 0, L"überschrieben")
      .Do([this](CWnd& dlg) {
        EXPECT_EQ(texts(0)->text[3], L"Fachbetrieb");
        CString cell;
        EXPECT_TRUE(BookGrid(dlg).GetCellText(2, 0, cell));
        EXPECT_EQ(cell, L"Instandhaltung");
        EXPECT_EQ(texts(0)->text[2], L"t2");
        EXPECT_FALSE(BookGrid(dlg).GetCellText(5, 0, cell));
        EXPECT_EQ(Notify(dlg, VXGN_EDITEND, 5, 1, L"x"), 0);
        EXPECT_EQ(Notify(dlg, VXGN_VALUE, 2, 7, L""), 0);
        EXPECT_EQ(Notify(dlg, VXGN_ENTERCELL, -1, 1, L""), 0);
      })
      .Press(IDCANCEL)
      .Press(IDCANCEL);
  EXPECT_EQ(opener.DoModal(), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(opener.result, IDCANCEL);
  EXPECT_EQ(texts(0)->text[3], L"Fachbetrieb");
}

// A room without texts shows empty texts and gets its texts with the first edit; OK closes.
TEST_F(RaumBuchDialogTest, RoomWithoutTextsGetsThemOnTheFirstEdit) {
  RoomListDlg opener;
  driver.ExpectDialog(RoomListDlg::IDD)
      .Click(RoomListDlg::IDC_ROOMS, 1)
      .Press(RoomListDlg::IDC_EDIT_BOOK)
      .ExpectDialog(CRaumBuchDialog::IDD)
      .Do([](CWnd& dlg) {
        CString cell = L"?";
        EXPECT_TRUE(BookGrid(dlg).GetCellText(4, 1, cell));
        EXPECT_EQ(cell, L"");
      })
      .EditCell(CRaumBuchDialog::IDC_GRID, 0, 1, L"täglich")
      .Press(IDOK)
      .Press(IDCANCEL);
  EXPECT_EQ(opener.DoModal(), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(opener.result, IDOK);
  ASSERT_NE(texts(1), nullptr);
  EXPECT_EQ(texts(1)->text[0], L"täglich");
  EXPECT_EQ(texts(1)->text[1], L"");
}

// No room selected, or a room without a name: nothing opens.
TEST_F(RaumBuchDialogTest, NothingOpensWithoutANamedRoom) {
  for (int row : {-1, 2}) {
    RoomListDlg opener;
    driver.SetStrict().ExpectDialog(RoomListDlg::IDD);
    if (row >= 0) driver.Click(RoomListDlg::IDC_ROOMS, row);
    driver.Press(RoomListDlg::IDC_EDIT_BOOK).Press(IDCANCEL);
    EXPECT_EQ(opener.DoModal(), IDCANCEL);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    EXPECT_EQ(opener.result, IDCANCEL) << row;
  }
}

}  // namespace
