// The structure, undo, message, copy and material commands of the frame.
#include <afx/ui/commdlg.h>
#include <calcbase/ModuleTree.h>
#include <calcbase/Structure.h>

#include "DeskFixture.h"
#include "FrameCommands.h"
#include "MainFrame.h"
#include "ProtocolView.h"
#include "StructureCommands.h"

namespace desktest {
namespace {

struct Probe : CCmdUI {
  int enabled = -1;  // -1: not touched
  int checked = -1;
  void Enable(BOOL b) override { enabled = b ? 1 : 0, m_bEnableChanged = TRUE; }
  void SetCheck(int c) override { checked = c; }
};

class StructureCommandsTest : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    savedCurrent = htGlobalData.currentElementId;
    s = std::make_unique<StartedApp>();
    ASSERT_TRUE(s->started);
    project = &s->app.Document()->Project();
    project->m_withSections = true;
  }
  void TearDown() override {
    htClearAllMessages();
    CStListeManager::ClearLists();
    s.reset();
    htGlobalData.currentElementId = savedCurrent;
    DeskTest::TearDown();
  }
  CMainFrame& Frame() { return *s->app.MainFrame(); }
  void Command(UINT id) { Frame().SendMessage(WM_COMMAND, id); }
  void Select(CProElement* e) { htGlobalData.currentElementId = e ? e->GetId() : 0; }
  // The update of a command in a menu holding only its entry.
  Probe Update(UINT id, bool* removed = nullptr) {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, id, L"x");
    Probe p;
    p.m_nID = id;
    p.m_pMenu = &menu;
    EXPECT_TRUE(Frame().OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &p, nullptr)) << id;
    if (removed) *removed = menu.GetMenuItemCount() == 0;
    return p;
  }
  CProElement& Building() { return project->GetBuildingRoot(); }
  std::unique_ptr<StartedApp> s;
  CProjekt* project = nullptr;
  unsigned savedCurrent = 0;
};

// A room on a storey while apartments are off goes into one implicit
// apartment, which the next room reuses; a storey on the building while
// sections are off goes into one implicit section the same way.
TEST_F(StructureCommandsTest, ImplicitParentsAreMadeOnceAndReused) {
  htSetSectionsOn(*project, false);
  htSetApartmentState(*project, 0);
  Select(&Building());
  Command(12100);
  Select(&Building());
  Command(12100);
  ASSERT_EQ(1, Building().GetChildCount());
  CProElement* section = Building().GetChild(0);
  EXPECT_EQ(kHtSectionType, section->GetType());
  EXPECT_NE(0u, section->moduleState().flags & kHtImplicitElement);
  ASSERT_EQ(2, section->GetChildCount());
  CProElement* storey = section->GetChild(0);
  EXPECT_EQ(kHtStoreyType, storey->GetType());
  EXPECT_EQ(2, section->GetChild(1)->GetNumber());
  EXPECT_TRUE(s->app.Document()->IsModified());

  Select(storey);
  Command(12102);
  Select(storey);
  Command(12102);
  ASSERT_EQ(1, storey->GetChildCount());
  CProElement* apartment = storey->GetChild(0);
  EXPECT_EQ(kHtApartmentType, apartment->GetType());
  EXPECT_NE(0u, apartment->moduleState().flags & kHtImplicitElement);
  ASSERT_EQ(2, apartment->GetChildCount());
  EXPECT_EQ(kHtRoomType, apartment->GetChild(1)->GetType());
  // The new room is the current element afterwards.
  EXPECT_EQ(apartment->GetChild(1)->GetId(), htGlobalData.currentElementId);
}

// Every structure entry's update: removed without structure editing, else
// enabled by the current element and the switches.
TEST_F(StructureCommandsTest, StructureUpdateHandlers) {
  CProElement* section = Building().AddChild(kHtSectionType, L"BA 1");
  CProElement* storey = section->AddChild(kHtStoreyType, L"EG");
  CProElement* apartment = storey->AddChild(kHtApartmentType, L"W 1");
  CProElement* room = apartment->AddChild(kHtRoomType, L"Bad");
  struct Case {
    bool editing, sections;
    int apartments;
    CProElement* current;
    UINT command;
    bool removed;
    int enabled, checked;  // -1: not asked
  };
  const Case cases[] = {
      {false, true, 1, section, 12100, true, 0, -1},      {false, true, 1, storey, 12102, true, 0, -1},
      {false, true, 1, nullptr, 12105, true, 0, -1},      {false, true, 1, room, 32812, true, 0, -1},
      {true, true, 1, section, 12100, false, 1, -1},      {true, true, 1, &Building(), 12100, false, 0, -1},
      {true, false, 1, &Building(), 12100, false, 1, -1}, {true, false, 1, section, 12100, false, 0, -1},
      {true, true, 1, storey, 12101, false, 1, -1},       {true, true, 0, storey, 12101, false, 0, -1},
      {true, true, 1, apartment, 12102, false, 1, -1},    {true, true, 1, storey, 12102, false, 0, -1},
      {true, true, 0, storey, 12102, false, 1, -1},       {true, true, 1, room, 12102, false, 0, -1},
      {true, true, 1, nullptr, 12105, false, 1, 1},       {true, false, 1, nullptr, 12105, false, 1, 0},
      {true, true, 0, nullptr, 12106, false, 1, 0},       {true, true, 1, nullptr, 12106, false, 1, 1},
      {true, true, 2, nullptr, 12106, false, 0, 1},       {true, true, 1, room, 32812, false, 1, -1},
      {true, true, 1, storey, 32812, false, 0, -1},       {true, true, 1, nullptr, 12099, false, 1, -1},
      {true, false, 1, nullptr, 12099, false, 0, -1},
  };
  for (const Case& c : cases) {
    project->m_withSections = c.editing;
    htSetSectionsOn(*project, c.sections);
    htSetApartmentState(*project, c.apartments);
    Select(c.current);
    bool removed = false;
    const Probe p = Update(c.command, &removed);
    const std::string at = std::to_string(c.command) + " editing " + std::to_string(c.editing) + " current " +
                           (c.current ? CStringA(c.current->GetName()).GetString() : "-");
    EXPECT_EQ(c.removed, removed) << at;
    EXPECT_EQ(c.enabled, p.enabled) << at;
    if (c.checked >= 0) {
      EXPECT_EQ(c.checked, p.checked) << at;
    }
  }
  // A second section disables switching sections off.
  project->m_withSections = true;
  Building().AddChild(kHtSectionType, L"BA 2");
  EXPECT_EQ(0, Update(12105).enabled);
}

// Apartments: a fixed state changes nothing; otherwise the state flips and
// every apartment is hidden or shown with it.
TEST_F(StructureCommandsTest, ApartmentSwitch) {
  CProElement* storey = Building().AddChild(kHtSectionType, L"BA")->AddChild(kHtStoreyType, L"EG");
  CProElement* a1 = storey->AddChild(kHtApartmentType, L"W 1");
  CProElement* a2 = storey->AddChild(kHtApartmentType, L"W 2");
  struct Case {
    int before, after;
    bool hidden;
  };
  const Case cases[] = {{2, 2, false}, {1, 0, true}, {0, 1, false}};
  for (const Case& c : cases) {
    htSetApartmentState(*project, c.before);
    s->app.Document()->SetModifiedFlag(FALSE);
    Command(12106);
    EXPECT_EQ(c.after, htApartmentState(*project)) << c.before;
    EXPECT_EQ(c.before != c.after, s->app.Document()->IsModified() != FALSE) << c.before;
    for (CProElement* a : {a1, a2}) EXPECT_EQ(c.hidden, (a->moduleState().flags & kHtApartmentHidden) != 0) << c.before;
  }
}

// Undo and redo walk the recorded states; the current element stays where
// it still stands, and a new change drops what could be redone.
TEST_F(StructureCommandsTest, UndoAndRedo) {
  htSetSectionsOn(*project, true);
  CProElement* section = Building().AddChild(kHtSectionType, L"BA 1");
  EXPECT_EQ(0, Update(57643).enabled);
  EXPECT_EQ(0, Update(57644).enabled);
  Select(section);
  Command(12100);  // storey 1
  Select(section);
  Command(12100);  // storey 2
  ASSERT_EQ(2, section->GetChildCount());
  Select(section);
  EXPECT_EQ(1, Update(57643).enabled);

  Command(57643);
  ASSERT_EQ(1, Building().GetChildCount());
  CProElement* restored = Building().GetChild(0);
  EXPECT_EQ(1, restored->GetChildCount());
  EXPECT_EQ(restored->GetId(), htGlobalData.currentElementId);  // the section again
  EXPECT_EQ(1, Update(57644).enabled);

  Command(57643);
  EXPECT_EQ(0, Building().GetChild(0)->GetChildCount());
  EXPECT_EQ(0, Update(57643).enabled);
  Command(57644);
  Command(57644);
  EXPECT_EQ(2, Building().GetChild(0)->GetChildCount());
  EXPECT_EQ(L"Geschoss 2", Building().GetChild(0)->GetChild(1)->GetName());
  EXPECT_EQ(0, Update(57644).enabled);

  Command(57643);
  Select(Building().GetChild(0));
  Command(12100);  // a new change: nothing to redo
  EXPECT_EQ(0, Update(57644).enabled);
  EXPECT_EQ(2, Building().GetChild(0)->GetChildCount());
}

// Copy rooms: the room with its values and children after itself, numbered
// after the last room; other elements are not copied.
TEST_F(StructureCommandsTest, CopyRoom) {
  CProElement* apartment = Building().AddChild(kHtSectionType, L"BA")->AddChild(kHtStoreyType, L"EG");
  apartment = apartment->AddChild(kHtApartmentType, L"W");
  CProElement* bath = apartment->AddChild(kHtRoomType, L"Bad");
  bath->SetNumber(1);
  bath->Data().AddLeaf(new CLeaf(L"Flaeche", L"7.5"));
  bath->AddChild(6, L"Heizfläche");
  CProElement* kitchen = apartment->AddChild(kHtRoomType, L"Küche");
  kitchen->SetNumber(4);
  Select(apartment);
  Command(32812);
  EXPECT_EQ(2, apartment->GetChildCount());
  Select(bath);
  Command(32812);
  ASSERT_EQ(3, apartment->GetChildCount());
  CProElement* copy = apartment->GetChild(1);
  EXPECT_EQ(L"Bad (Kopie)", copy->GetName());
  EXPECT_EQ(5, copy->GetNumber());
  EXPECT_EQ(L"7.5", copy->Data().GetStrLeafValue(nullptr, L"Flaeche"));
  ASSERT_EQ(1, copy->GetChildCount());
  EXPECT_EQ(6, copy->GetChild(0)->GetType());
  EXPECT_NE(bath->GetId(), copy->GetId());
}

// The messages of every tree go into one check: errors, warnings and notes
// counted, the end line with the counts.
TEST_F(StructureCommandsTest, MessagesOfTheProjectTrees) {
  CProElement* storey = Building().AddChild(kHtSectionType, L"BA")->AddChild(kHtStoreyType, L"EG");
  CProElement* riser = project->GetRiserRoot().AddChild(4510, L"Strang 1");
  htAddMessage(1, storey, 2, L"Raum ohne Fläche", nullptr, 0);
  htAddMessage(1, riser, 2, L"Strang ohne Leitung", nullptr, 0);
  htAddMessage(1, storey, 1, L"Höhe fehlt", nullptr, 0);
  htAddMessage(1, riser, 0, L"Hinweis", nullptr, 0);
  ProtocolLog log;
  const deskcmd::MessageCounts counts = deskcmd::WriteMessages(*project, log);
  EXPECT_EQ(2, counts.errors);
  EXPECT_EQ(1, counts.warnings);
  EXPECT_EQ(1, counts.notes);
  ASSERT_FALSE(log.Entries().empty());
  EXPECT_EQ(L"Prüfung beendet, 2 Fehler und 1 Warnungen.", log.Entries().back()->text);
  // Run twice: the same counts.
  const deskcmd::MessageCounts again = deskcmd::WriteMessages(*project, log);
  EXPECT_EQ(2, again.errors);
  EXPECT_EQ(1, again.warnings);
}

// The messages commands: without any message the user is told so; with one,
// nothing is asked. Pausing the calculation and taking the pause back runs
// the check of all messages.
TEST_F(StructureCommandsTest, MessageCommandsAndPause) {
  struct Case {
    UINT command;
    bool withMessage;
    bool told;
  };
  const Case cases[] = {{12107, false, true}, {12139, true, false}, {12107, true, false}};
  for (const Case& c : cases) {
    htClearAllMessages();
    if (c.withMessage) htAddMessage(1, &Building(), 2, L"Fehler", nullptr, 0);
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    if (c.told) driver.Answer(IDOK, L"Keine Meldungen");
    Command(c.command);
    EXPECT_EQ(c.told ? 1u : 0u, driver.Messages().size()) << c.command;
    EXPECT_FALSE(htAllMessagesMode());
  }
  htClearAllMessages();
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  EXPECT_EQ(0, Update(12116).checked);
  Command(12116);
  EXPECT_EQ(1, Update(12116).checked);
  EXPECT_TRUE(driver.Messages().empty());
  driver.Answer(IDOK, L"Keine Meldungen");
  Command(12116);  // off: the check runs
  EXPECT_EQ(0, Update(12116).checked);
  EXPECT_EQ(1u, driver.Messages().size());
}

class SaveDriver : public CScriptedDriver {
 public:
  BOOL ChooseFile(CFileDialog& dlg, std::vector<CString>& paths) override {
    name = dlg.GetInitialFileName();
    if (answer.IsEmpty()) return FALSE;
    paths = {answer};
    return TRUE;
  }
  CString answer, name;
};

// The material file: enabled with a line in the lists; the bill as XML that
// xmllint reads, with the line's texts; a folder that does not exist is
// reported with the path.
TEST_F(StructureCommandsTest, MaterialFile) {
  EXPECT_EQ(0, Update(12134).enabled);
  project->Root().SetName(L"Haus & Hof");
  CStListeManager::BeginLosGewTitel(L"1", L"Sanitär", L"Leitungen");
  CStListeManager::AddByStr(12.5, L"m", L"", L"4711", L"", L"Rohr 15 <Cu>", 0, L"");
  EXPECT_EQ(1, Update(12134).enabled);
  const fs::path file = dir / "Material.xml";
  {
    SaveDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.answer = Win(file);
    Command(12134);
    EXPECT_EQ(L"Haus & Hof_Material.xml", driver.name);
    EXPECT_TRUE(driver.Messages().empty());
  }
  ASSERT_TRUE(fs::exists(file));
  const std::string xpath = "/usr/bin/xmllint --xpath 'string(//Position/Kurztext)' " + file.string() + " 2>&1";
  std::string out;
  if (FILE* p = ::popen(xpath.c_str(), "r")) {
    char buf[256];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ::pclose(p);
  }
  EXPECT_EQ("Rohr 15 <Cu>\n", out);
  {
    SaveDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.answer = Win(file / "M.xml");  // below a file: cannot be written
    driver.Answer(IDOK, L"Materialdatei");
    Command(12134);
    ASSERT_EQ(1u, driver.Messages().size());
    EXPECT_GE(driver.Messages()[0].text.Find(L"M.xml"), 0);
  }
}

}  // namespace
}  // namespace desktest
