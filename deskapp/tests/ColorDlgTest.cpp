// The colour dialog: open states kept in the settings, colours changed at
// once, saved into the style file or dropped with Cancel.
#include <calcbase/VisualManager.h>
#include <corebase/RegUtil.h>

#include "ColorDlg.h"
#include "DeskFixture.h"
#include "MainFrame.h"

namespace desktest {
namespace {

CUserAction Expand(const wchar_t* name, bool open) {
  CUserAction a;
  a.kind = CUserAction::Expand;
  a.text = name;
  a.nFlags = open ? TVE_EXPAND : TVE_COLLAPSE;
  return a;
}

CUserAction Edit(int row, const wchar_t* text) {
  CUserAction a;
  a.kind = CUserAction::EditCell;
  a.nRow = row;
  a.text = text;
  return a;
}

TEST_F(DeskTest, ColourDialog) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  CHtVisualManager* look = CHtVisualManager::Get();
  ASSERT_NE(nullptr, look);
  const CString savedStyle = look->GetStyleFile();
  const fs::path style = dir / "Test_Style.xml";
  WriteFile(style,
            "<STYLE><DESCRIPTION><NAME>Probe</NAME></DESCRIPTION>"
            "<COLORS><PAGE_FACE>10,20,30</PAGE_FACE></COLORS></STYLE>");
  ASSERT_TRUE(look->LoadStyle(Win(style)));
  const CString key = CRegUtil::getSettingsKey();
  CRegUtil::WriteProfileIntCurUser(key, CColorPropertyDlg::ExpandValueName(L"Seitenknöpfe"), 0);
  auto open = [&](const wchar_t* group) {
    int v = -1;
    return CRegUtil::GetProfileIntCurUser(key, CColorPropertyDlg::ExpandValueName(group), v) ? v : -1;
  };
  const int face = CHtVisualManager::ColorIndex("PAGE_FACE");

  // OK: a band colour changed at once; the open states are stored.
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    std::vector<CString> rows;
    COLORREF during = 0;
    driver.Do(
        [&](CWnd& w) {
          auto* grid = static_cast<CMFCPropertyGridCtrl*>(w.GetDlgItem(CColorPropertyDlg::kGrid));
          for (auto* p : grid->VisibleRows()) rows.push_back(p->GetName());
        },
        L"rows");
    driver.Act(CColorPropertyDlg::kGrid, Edit(1, L"200,100,50"));
    driver.Do([&](CWnd&) { during = look->GetColor(0); }, L"colour");
    driver.Act(CColorPropertyDlg::kGrid, Expand(L"Kopfband", false)).Press(IDOK);
    s.app.MainFrame()->SendMessage(WM_COMMAND, 32830);
    // "Seitenknöpfe" was stored closed, "Kopfband" had no value and stays open.
    EXPECT_EQ((std::vector<CString>{L"Kopfband", L"TOPBAND_TOP", L"TOPBAND_BOTTOM", L"Seitenknöpfe"}), rows);
    EXPECT_EQ(RGB(200, 100, 50), during);
    EXPECT_EQ(0, open(L"Kopfband"));
    EXPECT_EQ(0, open(L"Seitenknöpfe"));
    EXPECT_EQ(RGB(200, 100, 50), look->GetColor(0));  // kept for this run
  }
  // Cancel: the change goes, the style's colours come back; nothing stored.
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.Act(CColorPropertyDlg::kGrid, Expand(L"Seitenknöpfe", true))
        .Act(CColorPropertyDlg::kGrid, Edit(2, L"1,2,3"))
        .Press(IDCANCEL);
    CColorPropertyDlg dlg(s.app.MainFrame());
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(RGB(10, 20, 30), look->GetColor(face));
    EXPECT_EQ(0, open(L"Seitenknöpfe"));
  }
  // Save: the colour goes into the style file, which xmllint reads.
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.Act(CColorPropertyDlg::kGrid, Expand(L"Seitenknöpfe", true))
        .Act(CColorPropertyDlg::kGrid, Edit(2, L"7,8,9"))
        .Press(CColorPropertyDlg::kSave)
        .Press(IDOK);
    CColorPropertyDlg dlg(s.app.MainFrame());
    EXPECT_EQ(IDOK, dlg.DoModal());
  }
  auto xpath = [&](const char* path) {
    std::string out;
    const std::string command = "/usr/bin/xmllint --xpath 'string(" + std::string(path) + ")' " + style.string();
    if (FILE* p = ::popen(command.c_str(), "r")) {
      char buf[256];
      while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
      ::pclose(p);
    }
    return out;
  };
  EXPECT_EQ("7,8,9\n", xpath("/STYLE/COLORS/PAGE_FACE"));
  EXPECT_EQ("Probe\n", xpath("/STYLE/DESCRIPTION/NAME"));
  // The band colour of the first run was never saved, and Cancel dropped it.
  EXPECT_EQ("\n", xpath("/STYLE/COLORS/TOPBAND_TOP"));
  // A value that is no colour is refused by the grid.
  {
    CMFCPropertyGridColorProperty p(L"x", RGB(1, 1, 1));
    for (const wchar_t* bad : {L"256,0,0", L"1,2", L"a,b,c", L"1,2,3,4", L""}) EXPECT_FALSE(p.TextToValue(bad));
    EXPECT_EQ(RGB(1, 1, 1), p.GetColor());
  }
  if (!savedStyle.IsEmpty()) look->LoadStyle(savedStyle);
}

}  // namespace
}  // namespace desktest
