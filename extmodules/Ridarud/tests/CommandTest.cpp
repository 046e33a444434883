// The commands of the views: insertion, deletion and selection in the
// quick-entry grid, new walls, the calculation commands, drawing a wall in
// the CAD host.
#include <map>
#include <string>
#include <vector>

#include "RidarudTestSupport.h"
#include "afx/ui/driver.h"
#include "cadlink/CadCommand.h"
#include "afx/registry.h"
#include "calcbase/ModuleNavigation.h"

namespace {

int g_constructions = 0;
bool Counting(CIfIwandReportList&, CIfIwandStListe&, CIfIwandStListe&, CIfIwandStListe&, double& area,
              const CIfIwandSettings*, const CIfIwand*, const CIfIwand*, const CIfIwandEinbauvarianteList&, bool) {
  ++g_constructions;
  area = 1;
  return true;
}

class RidarudCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    g_constructions = 0;
    ridarudCreate = &Counting;
    navigated.clear();
    CHtViewHost host;
    host.navigate = [this](CProElement* target, const CHtNavRequest& r) {
      navigated.push_back({target, r.flag, navigatingFromGrid});
    };
    host.postCommand = [this](unsigned c) { posted.push_back(c); };
    m_oldHost = htSetViewHost(host);
  }
  void TearDown() override {
    htSetViewHost(m_oldHost);
    selectElement(nullptr);
    navigatingFromGrid = false;
  }
  // "W<n>" for a wall, "S<n>" for a sanitary element, per grid row.
  static std::vector<std::string> rows(const CProElement* section) {
    std::vector<std::string> out;
    for (CProElement* e : ridarudGridRows(section))
      out.push_back((e->GetType() == kTypVorwand ? "W" : "S") + std::to_string(e->GetNumber()));
    return out;
  }
  struct Nav {
    CProElement* target;
    int flag;
    bool fromGrid;
  };
  std::vector<Nav> navigated;
  std::vector<unsigned> posted;
  CHtViewHost m_oldHost;
  RidarudScope scope{false};
};

TEST_F(RidarudCommands, GridInsertion) {
  CStringArray names;
  CUIntArray kinds;
  getSaniTypen(names, kinds);
  ASSERT_GT(names.GetSize(), 0);
  const CString kindName = names[0];
  const std::string kind = std::to_string(kinds[0]);
  struct Case {
    int row;              // -1 none, 99 past the end
    const wchar_t* menu;  // null: no menu expected
    std::vector<std::string> after;
  };
  // Rows of the room: wall 1 (simple, elements 1 and 2), wall 2 (shape 4:
  // its element 3 has no row). A new wall is number 3, a new element 4.
  const Case cases[] = {
      // "VW" on a wall's row: before that wall.
      {0, L"Ridarud", {"W3", "W1", "S1", "S2", "W2"}},
      // "VW" on an element's row: after that element's wall.
      {2, L"Ridarud", {"W1", "S1", "S2", "W3", "W2"}},
      // The empty last row (and a row past the end): after the last row's wall.
      {4, L"Ridarud", {"W1", "S1", "S2", "W2", "W3"}},
      {99, L"Ridarud", {"W1", "S1", "S2", "W2", "W3"}},
      // An element on a wall's row: appended to it; on an element's row: before it.
      {0, kindName, {"W1", "S1", "S2", "S4", "W2"}},
      {2, kindName, {"W1", "S1", "S4", "S2", "W2"}},
  };
  for (const Case& c : cases) {
    TestProject p;
    CRidarudProElement* w1 = p.wall(0, 1);
    TestProject::element(w1, 0, 1);
    TestProject::element(w1, 0, 2);
    CRidarudProElement* w2 = p.wall(4, 2);
    TestProject::element(w2, 0, 3);
    ASSERT_EQ(rows(p.room), (std::vector<std::string>{"W1", "S1", "S2", "W2"}));
    CScriptedDriver driver;
    driver.ChooseMenuItem(CString(c.menu));
    CUserInteractionDriverScope scope(driver);
    const int updates = htViewUpdates();
    CProElement* made = ridarudGridInsert(p.room, c.row);
    ASSERT_NE(made, nullptr) << c.row << " " << Narrow(c.menu);
    EXPECT_EQ(rows(p.room), c.after) << c.row << " " << Narrow(c.menu);
    EXPECT_EQ(htViewUpdates(), updates + 1);
    if (made->GetType() == kTypSaniElement) {
      auto* x = dynamic_cast<CSaniElemElex*>(getModuleData(made, kRidarudModul));
      EXPECT_EQ(std::to_string(x->getSaniTyp()), kind);
      EXPECT_EQ(made->moduleStateIfAny()->flags, 17u);
    }
  }
}

TEST_F(RidarudCommands, EmptyGridAndDismissedMenu) {
  TestProject p;
  {
    // No rows: no menu, a wall is appended.
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    ASSERT_NE(ridarudGridInsert(p.room, 0), nullptr);
    EXPECT_EQ(rows(p.room), std::vector<std::string>{"W1"});
  }
  {
    CScriptedDriver driver;
    driver.DismissMenu();
    CUserInteractionDriverScope scope(driver);
    EXPECT_EQ(ridarudGridInsert(p.room, 0), nullptr);
    EXPECT_EQ(rows(p.room), std::vector<std::string>{"W1"});
  }
  EXPECT_EQ(ridarudGridInsert(nullptr, 0), nullptr);
}

TEST_F(RidarudCommands, DeleteAndSelect) {
  TestProject p;
  CRidarudProElement* w1 = p.wall(0, 1);
  TestProject::element(w1, 0, 1);
  p.wall(0, 2);
  selectElement(w1);
  // Row 2 is wall 2: the desktop follows it from the grid.
  ridarudGridSelect(p.room, 2);
  ASSERT_EQ(navigated.size(), 1u);
  EXPECT_EQ(navigated[0].target->GetNumber(), 2);
  EXPECT_TRUE(navigated[0].fromGrid);
  EXPECT_FALSE(navigatingFromGrid);
  // The element's row belongs to wall 1, now current: nothing.
  ridarudGridSelect(p.room, 1);
  EXPECT_EQ(navigated.size(), 2u);
  EXPECT_EQ(navigated[1].target, w1);
  selectElement(w1);
  ridarudGridSelect(p.room, 1);
  EXPECT_EQ(navigated.size(), 2u);

  EXPECT_FALSE(ridarudGridDelete(p.room, 7));
  ASSERT_TRUE(ridarudGridDelete(p.room, 0));  // wall 1 with its element
  EXPECT_EQ(rows(p.room), std::vector<std::string>{"W2"});
  EXPECT_EQ(navigated.back().target->GetNumber(), 2);
  // Deleting the last wall moves the desktop to the section itself.
  ASSERT_TRUE(ridarudGridDelete(p.room, 0));
  EXPECT_TRUE(rows(p.room).empty());
  EXPECT_EQ(navigated.back().target, p.room);
  EXPECT_EQ(getCurrentElement(), p.room);
}

TEST_F(RidarudCommands, CommandsOfTheViews) {
  TestProject p;
  CProElement* flat = p.storey->AdoptChild(htCreateElement(kTypWohnung, L"W1"));
  CProElement* flatRoom = flat->AdoptChild(htCreateElement(kTypRaum, L"Kind"));
  CRidarudProElement* inRoom = p.wall(0, 1);
  auto* deep = dynamic_cast<CRidarudProElement*>(flatRoom->AdoptChild(htCreateElement(kTypVorwand)));
  deep->SetNumber(2);
  htGlobalData.calcPending(false);
  g_constructions = 0;
  // 129 in a storey's print options: every wall below it, in rooms and apartments.
  ASSERT_TRUE(ridarudCommand(RidarudView::Druckoptionen, kCmdBerechnen, p.storey));
  EXPECT_EQ(g_constructions, 2);
  // 129 in the quick entry: the section marked and the desktop's calculation posted.
  posted.clear();
  ASSERT_TRUE(ridarudCommand(RidarudView::Schnelleingabe, kCmdBerechnen, p.room));
  EXPECT_EQ(posted, std::vector<unsigned>{12107});
  EXPECT_TRUE(htNeedsCalc(p.room, kRidarudModul));
  // In the detail view 129 is only enabled; 14223 marks the wall and posts.
  posted.clear();
  htGlobalData.calcPending(false);
  EXPECT_TRUE(ridarudCommand(RidarudView::Detail, kCmdBerechnen, inRoom));
  EXPECT_TRUE(posted.empty());
  EXPECT_TRUE(ridarudCommand(RidarudView::Detail, kCmdNeuBerechnen, inRoom));
  EXPECT_EQ(posted, std::vector<unsigned>{12107});
  EXPECT_TRUE(inRoom->isMarkedForRecalc());
  EXPECT_FALSE(ridarudCommand(RidarudView::Vorschau, kCmdNeuBerechnen, inRoom));

  // 30500: in the detail view beside the shown wall, navigated with flag 1;
  // in the project settings below the project, selected but not navigated.
  navigated.clear();
  ASSERT_TRUE(ridarudCommand(RidarudView::Detail, kCmdNeueWand, deep));
  ASSERT_EQ(navigated.size(), 1u);
  EXPECT_EQ(navigated[0].target->GetParent(), flatRoom);
  EXPECT_EQ(navigated[0].flag, 1);
  EXPECT_EQ(navigated[0].target->GetNumber(), 3);
  ASSERT_TRUE(ridarudCommand(RidarudView::Druckoptionen, kCmdNeueWand, flat));
  EXPECT_EQ(navigated.size(), 1u);
  EXPECT_EQ(getCurrentElement()->GetParent(), flat);
  // The project and a wall cannot hold walls: nothing is made.
  EXPECT_FALSE(ridarudCommand(RidarudView::Projekt, kCmdNeueWand, p.root.get()));
  EXPECT_FALSE(ridarudCommand(RidarudView::Druckoptionen, kCmdNeueWand, inRoom));
}

TEST_F(RidarudCommands, DrawWallInTheCadHost) {
  TestProject p;
  CRidarudProElement* w = p.wall(0, 1);
  w->setFussbodenaufbau(Text(L"120"));
  struct Sent {
    CString command, node;
    int flag;
  };
  std::vector<Sent> sent;
  cadlink::CommandReceiver old = cadlink::SetCommandReceiver([&](const CString& c, const CString& n, int f) {
    sent.push_back({c, n, f});
    return true;
  });
  // Never constructed: no side database, nothing sent.
  EXPECT_FALSE(ridarudZeichneWand(w));
  ridarudCreate = &IfIwand::create;
  ASSERT_TRUE(w->berechneKonstruktion());
  TempDir temp;
  const char* before = std::getenv("TMPDIR");
  const std::string saved = before ? before : "";
  ::setenv("TMPDIR", temp.path.string().c_str(), 1);
  const bool drawn = ridarudZeichneWand(w);
  before ? (void)::setenv("TMPDIR", saved.c_str(), 1) : (void)::unsetenv("TMPDIR");
  cadlink::SetCommandReceiver(old);
  ASSERT_TRUE(drawn);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].command, L"BP_DrawInstallationWall");
  EXPECT_EQ(sent[0].flag, 1);
  std::unique_ptr<CNode> node(TreeItems::ReadFromString(sent[0].node));
  ASSERT_TRUE(node);
  EXPECT_EQ(node->GetName(), L"Param");
  EXPECT_NE(Narrow(node->GetStrLeafValue(nullptr, L"DwgFile")).find("Ridarud.dwg"), std::string::npos);
  // The host keeps its drawings as DXF under the name asked for.
  EXPECT_TRUE(std::filesystem::exists(temp.path / "Ridarud.dwg") || std::filesystem::exists(temp.path / "Ridarud.dxf"));
  EXPECT_EQ(node->GetStrLeafValue(nullptr, L"FussbodenAufbauhoehe"), L"120");
  // Room height of the storey 0 to 2.75 m.
  EXPECT_EQ(node->GetStrLeafValue(nullptr, L"LichteRaumhoehe"), L"2750");
}

}  // namespace

namespace {

TEST_F(RidarudCommands, QuickEntryCells) {
  TestProject p;
  CRidarudProElement* simple = p.wall(0, 1);
  simple->setHoehe1(Mm(1300));
  TestProject::element(simple, 0, 1);
  CRidarudProElement* gable = p.wall(2, 2);
  TestProject::element(gable, 0, 2);
  CRidarudProElement* backFace = p.wall(0, 3);
  TestProject::element(backFace, 0, 3, 1);  // on face 1: not simple
  // Rows: wall 1, its element, wall 2 (shape 2, elements not listed), wall 3.
  ASSERT_EQ(rows(p.room), (std::vector<std::string>{"W1", "S1", "W2", "W3"}));
  const CString nu = L"n.u.";
  struct Case {
    int row, column;
    CString text;
    bool disabled;
  };
  const Case cases[] = {
      {0, 0, L"1", false},    {0, 1, simple->getWandTypName(), false},
      {0, 5, L"1300", false}, {2, 1, L"- Siehe Detailerfassung -", false},
      {2, 5, nu, true},       {2, 6, nu, true},
      {2, 7, nu, true},       {3, 5, nu, true},
      {1, 0, L"", true},
  };
  for (const Case& c : cases) {
    RidarudZelle cell;
    ASSERT_TRUE(ridarudGridZelle(p.room, c.row, c.column, cell)) << c.row << "/" << c.column;
    EXPECT_EQ(cell.text, c.text) << c.row << "/" << c.column;
    EXPECT_EQ(cell.disabled, c.disabled) << c.row << "/" << c.column;
  }
  RidarudZelle none;
  EXPECT_FALSE(ridarudGridZelle(p.room, 4, 0, none));

  struct Edit {
    int row, column;
    const wchar_t* text;
    bool taken;
  };
  // Texts that are no numbers, keywords where none are allowed, values out
  // of range and the "n.u." cells are refused; "raumhoch" is a height.
  const Edit edits[] = {{0, 0, L"zwei", false},     {0, 0, L"-1", false},  {0, 1, L"10", false},   {0, 2, L"7", false},
                        {0, 6, L"raumhoch", false}, {0, 7, L"abc", false}, {2, 5, L"1200", false}, {9, 0, L"1", false},
                        {0, 5, L"raumhoch", true},  {0, 0, L"3", true},    {0, 6, L"1800", true}};
  for (const Edit& e : edits) {
    htGlobalData.calcPending(false);
    const int updates = htViewUpdates();
    EXPECT_EQ(ridarudGridEdit(p.room, e.row, e.column, e.text), e.taken)
        << e.row << "/" << e.column << " " << Narrow(e.text);
    EXPECT_EQ(htViewUpdates(), updates + (e.taken ? 1 : 0));
    if (e.taken) {
      EXPECT_TRUE(simple->isMarkedForRecalc());
    }
  }
  EXPECT_EQ(simple->getAnzahl(), 3);
  EXPECT_EQ(simple->getBreite1().getValue(), 1800);
  // "raumhoch": the storey height 2750 less the floor build-up.
  RidarudZelle height;
  ASSERT_TRUE(ridarudGridZelle(p.room, 0, 5, height));
  EXPECT_EQ(height.text, rdText(L"raumhoch"));
  EXPECT_TRUE(simple->isHoehe1Raumhoch());
}

}  // namespace

namespace {

TEST_F(RidarudCommands, ProductLineSwitchStoredAndAnnounced) {
  const CString key =
      L"Software\\" + CRegUtil::getRegCompany() + L"\\" + CRegUtil::getRegApplikation() + L"\\Ridarud\\";
  int before = 0;
  const bool had = CRegUtil::GetProfileIntCurUser(key, L"Solvane", before);
  struct Case {
    bool solvane;
    const wchar_t* note;
  };
  const Case cases[] = {{true, L"Der Wechsel zu Solvane wirkt sich erst nach einem Neustart"},
                        {false, L"Der Wechsel zu Quillon wirkt sich erst nach einem Neustart"}};
  for (const Case& c : cases) {
    isSolvaneLine = c.solvane;  // as the check box's exchange sets it
    CScriptedDriver driver;
    driver.Answer(IDOK, c.note);
    CUserInteractionDriverScope scope(driver);
    ridarudProduktlinieGewechselt();
    EXPECT_EQ(driver.Messages().size(), 1u);
    int stored = -1;
    ASSERT_TRUE(CRegUtil::GetProfileIntCurUser(key, L"Solvane", stored));
    EXPECT_EQ(stored, c.solvane ? 1 : 0);
  }
  if (had) {
    CRegUtil::WriteProfileIntCurUser(key, L"Solvane", before);
  } else {
    CRegKey k;
    if (k.Open(HKEY_CURRENT_USER, key) == ERROR_SUCCESS) k.DeleteValue(L"Solvane");
  }
}

}  // namespace
