// The colour-display and filter menus and the grid's cell menu through the
// scripted user: what each menu shows (captions, separators, ticks) and
// what it answers.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "afx/ui/driver.h"
#include "netframework/ChoiceMenus.h"

namespace {

// The scripted user, also noting each menu as it was shown: one text per
// item, "-" for a separator, "[x] " in front of a ticked item.
class MenuRecorder : public CScriptedDriver {
 public:
  UINT TrackPopupMenu(CMenu& menu, UINT nFlags, CPoint pt, CWnd* pWnd) override {
    std::vector<CString> items;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
      const UINT state = menu.GetMenuState(UINT(i), MF_BYPOSITION);
      CString label;
      menu.GetMenuString(UINT(i), label, MF_BYPOSITION);
      items.push_back((state & MF_SEPARATOR) ? CString(L"-") : ((state & MF_CHECKED) ? L"[x] " : L"") + label);
    }
    shown.push_back(items);
    positions.push_back(pt);
    return CScriptedDriver::TrackPopupMenu(menu, nFlags, pt, pWnd);
  }
  std::vector<std::vector<CString>> shown;
  std::vector<CPoint> positions;
};

class ChoiceMenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_scope = std::make_unique<CUserInteractionDriverScope>(user);
    colours.RemoveAll();
    colours.m_resetColors = 0;
    filters.RemoveAll();
    colours.addEintrag(L"Material-Einstellung", L"CLR_MATEINSTELLUNG", 0);
    colours.addEintrag(L"Rohrsystem", L"CLR_MATERIAL", 1);
    colours.addEintrag(L"", L"CLR_LEER", 1);  // not shown, its separator is
    colours.addEintrag(L"Dämmungsdicke", L"CLR_ISODICKE", 0);
    filters.addEintrag(L"Alle", -1, 0, 0, 0, 0);
    filters.addEintrag(L"PWC", 1, 0, 0, 0, 0);
    filters.addEintrag(L"PWH", 2, 0, 0, 0, 0);
    filters.addEintrag(L"lokale Einstellung zurücksetzen", 10000, 1, 0, 1, 1);
  }
  void TearDown() override { m_scope.reset(); }

  colorDisplayEintragManager& colours = GetColorDisplayEintragManager();
  FilterEintragsManager& filters = GetFilterEintragsManager();
  MenuRecorder user;

 private:
  std::unique_ptr<CUserInteractionDriverScope> m_scope;
};

TEST_F(ChoiceMenusTest, ColourMenuAnswersTheKeyAndTogglesTheReset) {
  EXPECT_EQ(colours.buildMenuText(),
            CString(L"|CMD|<DCLR_MATEINSTELLUNG|Material-Einstellung><DCLR_MATERIAL|Rohrsystem><SEPARATOR>"
                    L"<SEPARATOR><DCLR_ISODICKE|Dämmungsdicke><SEPARATOR><COLRST|Farben zurücksetzen>"));
  user.ChooseMenuItem(L"Rohrsystem");
  EXPECT_EQ(colours.showMenu(nullptr, nullptr), CString(L"CLR_MATERIAL"));
  // Asked at the pointer: the menu opens where the pointer stands.
  CPoint pointer;
  ::GetCursorPos(&pointer);
  EXPECT_EQ(user.positions.back(), pointer);
  user.ChooseMenuItem(L"Farben zurücksetzen");
  EXPECT_EQ(colours.showMenu(nullptr, nullptr), CString());
  EXPECT_EQ(colours.m_resetColors, 1);
  user.DismissMenu();
  EXPECT_EQ(colours.showMenu(nullptr, nullptr), CString());
  EXPECT_EQ(user.shown.back().back(), CString(L"[x] Farben zurücksetzen"));
  EXPECT_EQ(user.Remaining(), 0u);
}

TEST_F(ChoiceMenusTest, TickingAFilterReopensTheMenuWithTheNewTick) {
  // Untick, see the menu again without the tick, then close it.
  user.ChooseMenuItem(L"lokale Einstellung zurücksetzen").DismissMenu();
  EXPECT_EQ(filters.showMenu(nullptr, nullptr), kFilterNoChoice);
  ASSERT_EQ(user.shown.size(), 2u);
  EXPECT_EQ(user.shown[0],
            (std::vector<CString>{L"Alle", L"PWC", L"PWH", L"-", L"[x] lokale Einstellung zurücksetzen"}));
  EXPECT_EQ(user.shown[1].back(), CString(L"lokale Einstellung zurücksetzen"));
  EXPECT_FALSE(filters.isTicked(10000));
  // Many ticks in a row, then a filter: its id.
  for (int i = 0; i < 50; ++i) user.ChooseMenuItem(L"lokale Einstellung zurücksetzen");
  user.ChooseMenuItem(L"PWC");
  EXPECT_EQ(filters.showMenu(nullptr, nullptr), 1);
  EXPECT_FALSE(filters.isTicked(10000));
  user.ChooseMenuItem(L"Alle");
  EXPECT_EQ(filters.showMenu(nullptr, nullptr), -1);
  EXPECT_EQ(user.Remaining(), 0u);
}

TEST_F(ChoiceMenusTest, HiddenFiltersAreNeitherShownNorTicked) {
  filters.findEintrag(2)->m_hidden = 1;
  filters.findEintrag(10000)->m_hidden = 1;
  EXPECT_EQ(filters.buildMenuText(), CString(L"|CMD|<F-1|Alle><F1|PWC>"));
  user.DismissMenu();
  EXPECT_EQ(filters.showMenu(nullptr, nullptr), kFilterNoChoice);
  EXPECT_EQ(user.shown.back(), (std::vector<CString>{L"Alle", L"PWC"}));
  // An entry without a caption shows only its separators.
  filters.addEintrag(L"", 3, 1, 1, 1, 1);
  EXPECT_EQ(filters.buildMenuText(), CString(L"|CMD|<F-1|Alle><F1|PWC><SEPARATOR><SEPARATOR>"));
}

TEST_F(ChoiceMenusTest, CellMenuAnswersSelectResetOrNothing) {
  user.ChooseMenuItem(L"Auswählen...").ChooseMenuItem(L"Zurücksetzen").DismissMenu();
  EXPECT_EQ(ShowMaterialCellMenu(nullptr, 300, 120), 1);
  EXPECT_EQ(user.positions.back(), CPoint(300, 120));
  EXPECT_EQ(ShowMaterialCellMenu(nullptr, 300, 120), 2);
  EXPECT_EQ(ShowMaterialCellMenu(nullptr, 300, 120), 0);
}

}  // namespace

// The filter combo: the entries with a caption, in list order, each with its id; one without a
// caption left out; what the box held before is gone.
TEST_F(ChoiceMenusTest, FilterComboTakesTheEntriesWithACaption) {
  filters.addEintrag(L"", 7, 0, 0, 0, 0);
  CComboBox box;
  ASSERT_TRUE(box.Create(0, RECT{0, 0, 100, 20}, nullptr, 1));
  box.AddString(L"alt");
  FillFilterCombo(box);
  ASSERT_EQ(box.GetCount(), 4);
  CString text;
  box.GetLBText(1, text);
  EXPECT_EQ(text, CString(L"PWC"));
  EXPECT_EQ(box.GetItemData(0), static_cast<DWORD_PTR>(-1));
  EXPECT_EQ(box.GetItemData(3), 10000u);
}
