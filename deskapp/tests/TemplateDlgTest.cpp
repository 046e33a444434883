// The template chooser and a new project made from a template.
#include <afx/textfile.h>

#include "DeskFixture.h"
#include "MainFrame.h"
#include "TemplateDlg.h"

namespace desktest {
namespace {

class TemplateTest : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    savedData = htGlobalData.dataFolder;
    htGlobalData.dataFolder = Win(dir / "daten") + L"\\";
    folder = dir / "daten" / "User-Standards" / "Templates";
    fs::create_directories(folder);
  }
  void TearDown() override {
    htGlobalData.dataFolder = savedData;
    DeskTest::TearDown();
  }
  // A project file with a named root and one storey; `shown` as its "ProEl".
  void Template(const char* file, const wchar_t* project, const wchar_t* shown) {
    CProjekt p;
    p.Root().SetName(project);
    p.GetBuildingRoot().AddChild(3, L"EG");
    std::unique_ptr<CNode> tree(TreeItems::ReadFromString(p.ToText(), 1));
    ASSERT_TRUE(tree);
    if (shown) tree->AddLeaf(L"ProEl", shown);
    ASSERT_TRUE(tree->WriteToFile(Win(folder / file), true));
  }
  std::vector<CString> Names() {
    std::vector<CString> names;
    for (const auto& e : CVorlagenDlg::FindTemplates(L"pro")) names.push_back(e.name);
    return names;
  }
  CString savedData;
  fs::path folder;
};

// Listed by "ProEl" unless it is empty, "Standard" or "Unbenannt"; an
// unreadable file by its title; other extensions not at all.
TEST_F(TemplateTest, ListedNames) {
  Template("a.pro", L"Haus", L"Villa");
  Template("Standard.pro", L"Haus", L"standard");
  Template("c.pro", L"Haus", L"Unbenannt");
  Template("d.pro", L"Haus", nullptr);
  WriteFile(folder / "kaputt.PRO", "\xff\x00\x01{{{");
  WriteFile(folder / "notiz.txt", "x");
  EXPECT_EQ((std::vector<CString>{L"Standard", L"Villa", L"c", L"d", L"kaputt"}), Names());  // folder order
}

// One template asks nothing and chooses none; with several the default
// template is preselected, another can be chosen, and Cancel gives false.
TEST_F(TemplateTest, Choosing) {
  Template("Standard.pro", L"Normal", nullptr);
  CString path = L"x";
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    EXPECT_TRUE(CVorlagenDlg::Choose(nullptr, L"pro", path));
    EXPECT_EQ(L"", path);
  }
  Template("b.pro", L"Büro", L"Bürobau");
  struct Case {
    const wchar_t* choose;  // null: as preselected
    int button;
    bool result;
    const char* file;  // null: no path
  };
  const Case cases[] = {
      {nullptr, IDOK, true, "Standard.pro"}, {L"Bürobau", IDOK, true, "b.pro"}, {L"Bürobau", IDCANCEL, false, nullptr}};
  for (const Case& c : cases) {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    if (c.choose) driver.Choose(CVorlagenDlg::kList, c.choose);
    driver.Press(c.button);
    EXPECT_EQ(c.result, CVorlagenDlg::Choose(nullptr, L"pro", path));
    EXPECT_EQ(c.file ? Win(folder / c.file) : CString(), path);
  }
}

// A new project takes the chosen template over, unmodified; a template that
// is no project is reported with its path and the project stays empty.
TEST_F(TemplateTest, NewProjectFromTemplate) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  htGlobalData.dataFolder = Win(dir / "daten") + L"\\";  // the start set its own
  Template("a.pro", L"Villa am See", L"Villa");
  WriteFile(folder / "kaputt.pro", "kein Projekt");
  struct Case {
    const wchar_t* choose;
    const wchar_t* root;
    int storeys;
    bool message;
  };
  const Case cases[] = {{L"Villa", L"Villa am See", 1, false}, {L"kaputt", L"Projekt", 0, true}};
  for (const Case& c : cases) {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.Choose(CVorlagenDlg::kList, c.choose).Press(IDOK);
    if (c.message) driver.Answer(IDOK, L"kaputt.pro");
    s.app.MainFrame()->SendMessage(WM_COMMAND, 57600);
    CVexaroHTDoc& doc = *s.app.Document();
    EXPECT_EQ(CString(c.root), doc.Project().Root().GetName()) << CStringA(c.choose).GetString();
    EXPECT_EQ(c.storeys, doc.Project().GetBuildingRoot().GetChildCount());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(c.message ? 1u : 0u, driver.Messages().size());
  }
}

}  // namespace
}  // namespace desktest
