// The article-set editor: adding by article number and quantity, refusals,
// deleting, and Cancel keeping the set.
#include "MatDbFixture.h"
#include "afxwin.h"
#include "matdb/ArtikelSet.h"
#include "matdb/ArtikelSetEditor.h"

namespace {

std::vector<std::pair<CString, float>> Keys(const CArtikelSet& set) {
  std::vector<std::pair<CString, float>> out;
  POSITION pos = set.GetHeadPosition();
  while (pos) {
    const CArtikelSetItem* item = set.GetNext(pos);
    CString key;
    matdbGetKeyText(item->m_hArtikel, key);
    out.emplace_back(key, item->m_fMenge);
  }
  return out;
}

class ArtikelSetEditorTest : public MatDbTest {};

TEST_F(ArtikelSetEditorTest, AddsByNumberRefusesBadInputAndDeletes) {
  ASSERT_EQ(matdbSelectCatalog(L"AQUAVIA"), MATDB_OK);
  MATHANDLE kept = 0;
  ASSERT_EQ(matdbFindArticle(L"AV-4020", kept), MATDB_OK);
  CArtikelSet set;
  set.Add(1.0f, kept, 0x4);
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CString shown;
  driver.ExpectDialog(MATDB_IDD_SETEDITOR)
      .Do([&](CWnd& dlg) { static_cast<CListBox*>(dlg.GetDlgItem(MATDB_IDC_SETEDITOR_LISTE))->GetText(0, shown); })
      // An unknown number and a quantity that is no number above 0: a message
      // each, nothing added.
      .SetText(MATDB_IDC_SETEDITOR_NUMMER, L"XX-0000")
      .Press(MATDB_IDC_SETEDITOR_NEU)
      .Answer(IDOK, L"Artikel nicht gefunden")
      .SetText(MATDB_IDC_SETEDITOR_NUMMER, L"AV-4020")
      .SetText(MATDB_IDC_SETEDITOR_MENGE, L"0")
      .Press(MATDB_IDC_SETEDITOR_NEU)
      .Answer(IDOK, L"Menge")
      .SetText(MATDB_IDC_SETEDITOR_MENGE, L"2.5")
      .Press(MATDB_IDC_SETEDITOR_NEU)
      // The first item goes; the added one stays.
      .Choose(MATDB_IDC_SETEDITOR_LISTE, 0)
      .Press(MATDB_IDC_SETEDITOR_LOESCHEN)
      .Press(IDOK);
  EXPECT_EQ(matdbEditArtikelSet(nullptr, set, L"Zusatzmaterial"), 1);
  EXPECT_EQ(driver.Remaining(), 0u);
  EXPECT_EQ(shown, L"AV-4020  Press-T-Stück 20  1");
  EXPECT_EQ(Keys(set), (std::vector<std::pair<CString, float>>{{L"AQV-T20", 2.5f}}));

  // Cancel keeps the set as it was.
  driver.ExpectDialog(MATDB_IDD_SETEDITOR)
      .Choose(MATDB_IDC_SETEDITOR_LISTE, 0)
      .Press(MATDB_IDC_SETEDITOR_LOESCHEN)
      .Press(IDCANCEL);
  EXPECT_EQ(matdbEditArtikelSet(nullptr, set, L"Zusatzmaterial"), 0);
  EXPECT_EQ(Keys(set), (std::vector<std::pair<CString, float>>{{L"AQV-T20", 2.5f}}));
}

}  // namespace
