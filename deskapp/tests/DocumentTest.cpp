// The project document: locks, failed opens, backups, save safety, files of
// other kinds, restore points and changes made by other programs.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <afx/encoding.h>
#include <afx/ui/driver.h>
#include <corebase/Revision.h>

#include <csignal>
#include <cstdio>

#include "AboutBox.h"
#include "DeskFixture.h"
#include "MainFrame.h"

namespace desktest {
namespace {

std::string Utf16Lock(const std::wstring& user) {
  std::wstring z = user;
  z.push_back(L'\0');
  return "\xFF\xFE" + afx::EncodeUtf16LE(z);
}

// A project file with one element of the given name, written by a document.
void MakeProject(CVexaroHTApp& app, const fs::path& path, const wchar_t* element) {
  CVexaroHTDoc& doc = *app.Document();
  doc.Project().Root().AddChild(10, element);
  ASSERT_TRUE(doc.DoSave(Win(path)));
}

CString FirstElement(CVexaroHTDoc& doc) {
  CProElement* e = doc.Project().Root().GetChild(0);
  return e ? e->GetName() : CString(L"(none)");
}

std::string RunPython(const std::string& script) {
  std::string out;
  if (FILE* p = ::popen(("/usr/bin/python3 -c '" + script + "'").c_str(), "r")) {
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

TEST_F(DeskTest, LockFilesWithAndWithoutMark) {
  const fs::path lock = dir / "a.pr$";
  WriteFile(lock, Utf16Lock(L"Müller"));
  EXPECT_EQ(CString(L"Müller"), ReadLockFile(Win(lock)));
  WriteFile(lock, "M\xFCller");  // 8-bit text
  EXPECT_EQ(CString(L"Müller"), ReadLockFile(Win(lock)));
  // At most 512 characters are read.
  WriteFile(lock, Utf16Lock(std::wstring(2000, L'x')));
  EXPECT_EQ(512, ReadLockFile(Win(lock)).GetLength());
  EXPECT_EQ(CString(L"unbekannt"), ReadLockFile(Win(dir / "none.pr$")));
  EXPECT_EQ(Win(dir / "a.pr$"), LockFilePath(Win(dir / "a.pro")));
}

TEST_F(DeskTest, WrittenLockAndProjectReadAsUtf16) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  MakeProject(s.app, dir / "Haus.pro", L"Erdgeschoss");
  const std::string lock = (dir / "Haus.pr$").string();
  const std::string pro = (dir / "Haus.pro").string();
  // The user name up to its zero; behind it this host and this process.
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  EXPECT_EQ(
      AfxNativePath(LockUserName()) + "|" + host + "|" + std::to_string(::getpid()) + "|",
      RunPython("import sys; t=open(\"" + lock +
                "\",encoding=\"utf-16\").read(); sys.stdout.write(\"\".join(f+\"|\" for f in t.split(chr(0))[:3]))"));
  EXPECT_EQ("True", RunPython("import sys; t=open(\"" + pro +
                              "\",encoding=\"utf-16\").read(); sys.stdout.write(str(\"Erdgeschoss\" in t))"));
}

TEST_F(DeskTest, OpenRefusedFailedOrUnreadableKeepsTheProject) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  StartedApp s;
  ASSERT_TRUE(s.started);
  MakeProject(s.app, dir / "eins.pro", L"Eins");
  CVexaroHTDoc& doc = *s.app.Document();
  const CString ownLock = doc.LockPath();
  ASSERT_TRUE(fs::exists(dir / "eins.pr$"));

  // Another user's project: No (the default) keeps this one.
  WriteFile(dir / "zwei.pro", "x");
  WriteFile(dir / "zwei.pr$", Utf16Lock(L"Schmidt"));
  driver.Answer(IDNO, L"Schmidt");
  EXPECT_EQ(nullptr, s.app.OpenDocumentFile(Win(dir / "zwei.pro")));
  EXPECT_TRUE(fs::exists(dir / "zwei.pr$"));
  // A truncated, a binary and a missing file: "Ladefehler" or the open failure, nothing changes.
  WriteFile(dir / "kurz.pro", "VexaroProjekt { VERSION = \"1\"; Element {");
  WriteFile(dir / "binaer.pro", std::string("\x00\x01\xFF\xFE\x80garbage", 12));
  driver.Answer(IDOK, L"Ladefehler").Answer(IDOK, L"Ladefehler").Answer(IDOK, L"fehlt.pro");
  for (const char* name : {"kurz.pro", "binaer.pro", "fehlt.pro"}) {
    EXPECT_EQ(nullptr, s.app.OpenDocumentFile(Win(dir / name))) << name;
    EXPECT_EQ(CString(L"Eins"), FirstElement(doc)) << name;
    EXPECT_EQ(Win(dir / "eins.pro"), doc.GetPathName()) << name;
    EXPECT_TRUE(doc.OwnsLock() && doc.LockPath() == ownLock) << name;
    EXPECT_TRUE(fs::exists(dir / "eins.pr$")) << name;
  }
  EXPECT_EQ(4u, driver.Messages().size());
  // Yes opens it: the old lock goes, the new one is ours.
  MakeProject(s.app, dir / "drei.pro", L"Drei");
  doc.OnNewDocument();
  EXPECT_FALSE(fs::exists(dir / "drei.pr$"));
  WriteFile(dir / "drei.pr$", Utf16Lock(L"Schmidt"));
  driver.Answer(IDYES, L"Schmidt");
  ASSERT_NE(nullptr, s.app.OpenDocumentFile(Win(dir / "drei.pro")));
  EXPECT_EQ(2, doc.Project().Root().GetChildCount());
  EXPECT_EQ(CString(L"Drei"), doc.Project().Root().GetChild(1)->GetName());
  EXPECT_EQ(LockUserName(), ReadLockFile(Win(dir / "drei.pr$")));
  EXPECT_TRUE(CStListeManager::needsRecalc());
}

// A lock left by a process of this host that has ended is taken over
// without a question, with a note in the log; a lock of a process that runs,
// or of another host, still asks.
TEST_F(DeskTest, LockOfAnEndedProcessIsTakenOverWithANote) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  StartedApp s;
  ASSERT_TRUE(s.started);
  MakeProject(s.app, dir / "vier.pro", L"Vier");
  CVexaroHTDoc& doc = *s.app.Document();
  doc.OnNewDocument();
  ASSERT_FALSE(fs::exists(dir / "vier.pr$"));
  // A process that has ended: a child that exits at once.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  ::waitpid(ended, nullptr, 0);
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  const std::wstring here = afx::NarrowToWide(host);
  const auto lockOf = [&](const std::wstring& user, const std::wstring& where, long pid) {
    std::wstring z = user;
    z.push_back(L'\0');
    z += where;
    z.push_back(L'\0');
    z += std::to_wstring(pid);
    z.push_back(L'\0');
    return "\xFF\xFE" + afx::EncodeUtf16LE(z);
  };
  // A running process (the test's parent) and another host's ended one: asked, No keeps them.
  for (const auto& [where, pid] :
       std::vector<std::pair<std::wstring, long>>{{here, long(::getppid())}, {L"anderer-rechner", long(ended)}}) {
    WriteFile(dir / "vier.pr$", lockOf(L"Schmidt", where, pid));
    driver.Answer(IDNO, L"Schmidt");
    EXPECT_EQ(nullptr, s.app.OpenDocumentFile(Win(dir / "vier.pro")));
    EXPECT_TRUE(fs::exists(dir / "vier.pr$"));
  }
  EXPECT_EQ(2u, driver.Messages().size());
  // The ended process of this host: opened without a question, the lock is ours.
  WriteFile(dir / "vier.pr$", lockOf(L"Schmidt", here, long(ended)));
  CDeskLog::Clear();
  ASSERT_NE(nullptr, s.app.OpenDocumentFile(Win(dir / "vier.pro")));
  EXPECT_EQ(2u, driver.Messages().size());
  EXPECT_TRUE(doc.OwnsLock());
  EXPECT_EQ(LockUserName(), ReadLockFile(Win(dir / "vier.pr$")));
  const std::string expected = "von Schmidt (Prozess " + std::to_string(ended) + " auf " + host + ", beendet)";
  bool noted = false;
  for (const CString& line : CDeskLog::Lines()) noted = noted || line.ToUtf8().find(expected) != std::string::npos;
  EXPECT_TRUE(noted) << expected;
}

// A changed project is never opened over without the save question.
TEST_F(DeskTest, OpeningAnotherProjectAsksToSaveTheChangedOne) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  StartedApp s;
  ASSERT_TRUE(s.started);
  MakeProject(s.app, dir / "zwei.pro", L"Zwei");
  CVexaroHTDoc& doc = *s.app.Document();
  doc.OnNewDocument();
  MakeProject(s.app, dir / "eins.pro", L"Eins");
  doc.Project().Root().AddChild(10, L"Neu");
  doc.SetModifiedFlag(TRUE);

  driver.Answer(IDCANCEL, L"speichern?");
  EXPECT_EQ(nullptr, s.app.OpenDocumentFile(Win(dir / "zwei.pro")));
  EXPECT_EQ(Win(dir / "eins.pro"), doc.GetPathName());
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(2, doc.Project().Root().GetChildCount());

  // Yes saves it first: the new element is in eins.pro when zwei.pro is open.
  driver.Answer(IDYES, L"speichern?");
  ASSERT_NE(nullptr, s.app.OpenDocumentFile(Win(dir / "zwei.pro")));
  EXPECT_EQ(Win(dir / "zwei.pro"), doc.GetPathName());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(2u, driver.Messages().size());
  ASSERT_NE(nullptr, s.app.OpenDocumentFile(Win(dir / "eins.pro")));
  EXPECT_EQ(CString(L"Neu"), doc.Project().Root().GetChild(doc.Project().Root().GetChildCount() - 1)->GetName());
}

// "Speichern" of the menu and tool bar (57603) is offered always and writes
// the open project into its file, the changed mark cleared (before, no one
// answered it: a click did nothing and the change stayed unsaved).
TEST_F(DeskTest, SaveCommandWritesTheProject) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  MakeProject(s.app, dir / "eins.pro", L"Eins");
  CVexaroHTDoc& doc = *s.app.Document();
  doc.Project().Root().AddChild(10, L"Nachher");
  doc.SetModifiedFlag(TRUE);
  CCmdUI ui;
  ui.m_nID = 57603;
  EXPECT_TRUE(s.app.OnCmdMsg(57603, CN_UPDATE_COMMAND_UI, &ui, nullptr));
  s.app.MainFrame()->SendMessage(WM_COMMAND, 57603);
  EXPECT_FALSE(doc.IsModified());
  CString reason;
  std::unique_ptr<CProjekt> read = CProjekt::ReadFile(Win(dir / "eins.pro"), reason);
  ASSERT_TRUE(read) << reason.GetString();
  ASSERT_EQ(2, read->Root().GetChildCount());
  EXPECT_EQ(CString(L"Nachher"), read->Root().GetChild(1)->GetName());
}

// A project keeps the revision it was first saved with and the last one;
// both survive the file, colons and quotes included.
TEST(ProjectRevisions, FirstKeptLastFollowsAndTheFileKeepsBoth) {
  CProjekt project;
  struct Step {
    const wchar_t* stamp;
    const wchar_t* first;
    const wchar_t* last;
  };
  const Step steps[] = {{L"", L"", L""},
                        {L"a1 2026-01-02", L"a1 2026-01-02", L"a1 2026-01-02"},
                        {L"b2: \"neu\"", L"a1 2026-01-02", L"b2: \"neu\""},
                        {L"", L"a1 2026-01-02", L"b2: \"neu\""}};
  for (const Step& s : steps) {
    project.stampRevision(s.stamp);
    EXPECT_EQ(CString(s.first), project.getFirstRevision()) << s.stamp;
    EXPECT_EQ(CString(s.last), project.getLastRevision()) << s.stamp;
  }
  CString reason;
  std::unique_ptr<CProjekt> read = CProjekt::ReadText(project.ToText(), reason);
  ASSERT_TRUE(read) << reason.GetString();
  EXPECT_EQ(CString(L"a1 2026-01-02"), read->getFirstRevision());
  EXPECT_EQ(CString(L"b2: \"neu\""), read->getLastRevision());
}

// A module's node on an element of the project file whose module is not
// started is kept and written back in its place (before, the file lost it).
TEST(ProjectModuleNodes, ANodeOfAModuleNotStartedIsWrittenBack) {
  const CString text =
      L"VexaroProjekt {\n VERSION = \"1\";\n Element {\n  type = \"1\";\n  name = \"Projekt\";\n"
      L"  number = \"0\";\n  Daten {\n  }\n  Element {\n   type = \"2\";\n   name = \"Haus\";\n"
      L"   number = \"0\";\n   Daten {\n   }\n   Element {\n    type = \"3\";\n    name = \"EG\";\n"
      L"    number = \"0\";\n    Daten {\n    }\n    Fremdmodul {\n     Storey {\n      Wert = \"7\";\n"
      L"     }\n    }\n   }\n  }\n }\n}\n";
  CString reason;
  std::unique_ptr<CProjekt> read = CProjekt::ReadText(text, reason);
  ASSERT_TRUE(read) << reason.GetString();
  const CString written = read->ToText();
  const std::wstring w = written.GetString();
  const size_t storey = w.find(L"\"EG\""), kept = w.find(L"Fremdmodul"), value = w.find(L"Wert = \"7\"");
  ASSERT_NE(std::wstring::npos, storey) << w;
  EXPECT_LT(storey, kept) << w;
  EXPECT_LT(kept, value) << w;
  std::unique_ptr<CProjekt> again = CProjekt::ReadText(written, reason);
  ASSERT_TRUE(again) << reason.GetString();
  EXPECT_EQ(written, again->ToText());
}

// A save stamps the program's revision file into the project; Python reads
// both files.
TEST_F(DeskTest, SaveStampsTheProgramRevision) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  const std::string revision = AfxNativePath(GetRevisionFile(AfxGetInstanceHandle(), 0));
  if (!fs::exists(revision)) GTEST_SKIP() << "no revision file beside the program";
  MakeProject(s.app, dir / "Haus.pro", L"Erdgeschoss");
  const std::string pro = (dir / "Haus.pro").string();
  EXPECT_EQ("True", RunPython("import sys; r=open(\"" + revision +
                              "\",encoding=\"utf-8-sig\").readline().strip(); "
                              "t=open(\"" +
                              pro +
                              "\",encoding=\"utf-16\").read(); "
                              "sys.stdout.write(str(len(r)>0 and t.count(r)==2 and \"LetzteRevision\" in t))"));
  // The program information names the project's revisions.
  const CString stamped = s.app.Document()->Project().getLastRevision();
  EXPECT_FALSE(stamped.IsEmpty());
  EXPECT_GE(CDynAboutBox::InfoText().Find(L"Projekt angelegt mit: " + stamped), 0);
}

TEST_F(DeskTest, BackupTable) {
  struct Case {
    const char* path;
    const char* backup;  // "" for none
  };
  const Case cases[] = {
      {"a.pro", "a.bak"}, {"a.pro/b.txt", ""}, {"a.pro/b.pro", "a.pro/b.bak"}, {"x.PRO", "x.bak"}, {"noext", ""}};
  for (const Case& c : cases) {
    const CString want = *c.backup ? Win(dir / c.backup) : CString();
    EXPECT_EQ(want, BackupPath(Win(dir / c.path), L"pro")) << c.path;
  }
  // Saving over a non-empty file in a folder named like a project keeps the old one as b.bak.
  StartedApp s;
  ASSERT_TRUE(s.started);
  fs::create_directories(dir / "a.pro");
  MakeProject(s.app, dir / "a.pro" / "b.pro", L"Alt");
  EXPECT_FALSE(fs::exists(dir / "a.pro" / "b.bak"));  // a new file: no backup
  const std::string first = ReadFile(dir / "a.pro" / "b.pro");
  MakeProject(s.app, dir / "a.pro" / "b.pro", L"Neu");
  EXPECT_EQ(first, ReadFile(dir / "a.pro" / "b.bak"));
  EXPECT_FALSE(fs::exists(dir / "a.bak"));
}

TEST_F(DeskTest, FailedSaveLeavesTheOriginal) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  StartedApp s;
  ASSERT_TRUE(s.started);
  MakeProject(s.app, dir / "p.pro", L"Alt");
  const std::string before = ReadFile(dir / "p.pro");
  for (int i = 0; i < 200; ++i) s.app.Document()->Project().Root().AddChild(11, L"ein langer Name eines Elements");
  // Writes beyond 256 bytes fail, for root too.
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 256;
  ::setrlimit(RLIMIT_FSIZE, &small);
  driver.Answer(IDOK, L"p.pro");
  const BOOL saved = s.app.Document()->DoSave(Win(dir / "p.pro"));
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_FALSE(saved);
  EXPECT_EQ(before, ReadFile(dir / "p.pro"));
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir)) files += e.path().filename().string().rfind("p.", 0) == 0;
  EXPECT_EQ(2u, files) << "p.pro and p.pr$ only";
}

TEST_F(DeskTest, OtherFilesGoToTheModulesAsActionData) {
  struct Taker : CHtExtensionModule {
    Taker() : CHtExtensionModule(L"Taker", 0) {}
    bool OnAction(const CString& text) override {
      seen = text;
      return true;
    }
    CString seen;
  } taker;
  StartedApp s;
  ASSERT_TRUE(s.started);
  MakeProject(s.app, dir / "p.pro", L"Bleibt");
  s.app.Document()->Project().RegisterModule(&taker);
  WriteFile(dir / "plan.dxf", "0\nEOF\n");
  EXPECT_EQ(s.app.Document(), s.app.OpenDocumentFile(Win(dir / "plan.dxf")));
  EXPECT_EQ(CString(L"Bleibt"), FirstElement(*s.app.Document()));
  std::unique_ptr<CNode> action(TreeItems::ReadFromString(taker.seen));
  ASSERT_TRUE(action);
  EXPECT_EQ(CString(L"OpenFile"), action->GetStrLeafValue(nullptr, L"command"));
  EXPECT_EQ(CString(L"0"), action->GetStrLeafValue(nullptr, L"targetModule"));
  EXPECT_EQ(Win(dir / "plan.dxf"), action->GetStrLeafValue(L"ActionData", L"filePath"));
  EXPECT_EQ(CString(L"dxf"), action->GetStrLeafValue(L"ActionData", L"fileExtension"));
  s.app.Document()->Project().RemoveModuleAt(s.app.Document()->Project().GetModuleCount() - 1);
}

TEST_F(DeskTest, AutoSaveTickWritesARestorePoint) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  MakeProject(s.app, dir / "p.pro", L"Eins");
  s.app.m_autoSaveInterval = 4;
  CVexaroHTDoc& doc = *s.app.Document();
  EXPECT_TRUE(doc.CreateRestorePoint());
  EXPECT_FALSE(doc.CreateRestorePoint());  // nothing changed since the last one
  CAutoSavePrj::instance().rebuildChilds();
  ASSERT_EQ(1u, CAutoSavePrj::instance().GetSavedFiles().size());
  doc.SetModifiedFlag(TRUE);
  // The frame's timer calls the tick every 2000 ms; the second posts 1446.
  AfxRunTimers(2000);
  EXPECT_EQ(1, doc.Modifications());
  AfxRunTimers(2000);
  AfxRunTimers(10);
  EXPECT_EQ(0, doc.Modifications());
  CAutoSavePrj::instance().rebuildChilds();
  ASSERT_EQ(1u, CAutoSavePrj::instance().GetSavedFiles().size());  // the same point, written again
  std::unique_ptr<CNode> saved(TreeItems::ReadFromFile(CAutoSavePrj::instance().GetSavedFiles()[0]));
  ASSERT_TRUE(saved);
}

TEST_F(DeskTest, ChangedProjectFileAsksAndReloads) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  StartedApp s;
  ASSERT_TRUE(s.started);
  unsigned long long now = 10000;
  s.app.m_clock = [&now] { return now; };
  MakeProject(s.app, dir / "p.pro", L"Eins");
  CVexaroHTDoc& doc = *s.app.Document();
  doc.OnNewDocument();
  ASSERT_NE(nullptr, s.app.OpenDocumentFile(Win(dir / "p.pro")));
  EXPECT_TRUE(s.app.OnIdle(0));
  // Idle calls 100 ms apart: the second does nothing.
  now += 100;
  EXPECT_FALSE(s.app.OnIdle(0));

  // Another program writes the project: a new time asks, Yes reloads.
  CProjekt changed;
  changed.Root().AddChild(10, L"Zwei");
  std::string bytes = "\xFF\xFE" + afx::EncodeUtf16LE(changed.ToText().str());
  WriteFile(dir / "p.pro", bytes);
  driver.Answer(IDYES, L"neu laden");
  now += 400;
  s.app.OnIdle(0);
  EXPECT_EQ(CString(L"Zwei"), FirstElement(doc));
  ASSERT_EQ(1u, driver.Messages().size());

  // No: the new time is remembered, nothing is asked again.
  changed.Root().AddChild(10, L"Drei");
  WriteFile(dir / "p.pro", "\xFF\xFE" + afx::EncodeUtf16LE(changed.ToText().str()));
  driver.Answer(IDNO, L"neu laden");
  now += 400;
  s.app.OnIdle(0);
  now += 400;
  s.app.OnIdle(0);
  EXPECT_EQ(2u, driver.Messages().size());
  EXPECT_EQ(CString(L"Zwei"), FirstElement(doc));

  // The same time with another size asks nothing.
  const auto time = fs::last_write_time(dir / "p.pro");
  WriteFile(dir / "p.pro", ReadFile(dir / "p.pro") + "  ");
  fs::last_write_time(dir / "p.pro", time);
  now += 400;
  s.app.OnIdle(0);
  EXPECT_EQ(2u, driver.Messages().size());
}

}  // namespace
}  // namespace desktest

namespace desktest {
namespace {

// The example project is what the document writes for the house.
TEST_F(DeskTest, ExampleProjectIsWrittenByTheDocument) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  CProElement& root = s.app.Document()->Project().Root();
  root.Data().AddLeaf(L"Bezeichnung", L"Haus");
  root.Data().AddLeaf(L"Zeichnung", L"Haus_Trinkwasser.dxf");
  CProElement* building = root.AddChild(2, L"Gebäude");
  building->AddChild(3, L"Erdgeschoss")->Data().AddLeaf(L"Hoehe", L"0.00");
  building->AddChild(3, L"Obergeschoss")->Data().AddLeaf(L"Hoehe", L"2.80");
  building->NumberChildren();
  ASSERT_TRUE(s.app.Document()->DoSave(Win(dir / "Haus.pro")));
  // Byte for byte the example, but for the revisions the save stamps (they
  // name the build).
  const std::string written = ReadFile(dir / "Haus.pro");
  std::wstring text;
  ASSERT_TRUE(written.size() > 2 && afx::DecodeUtf16LE(std::string_view(written).substr(2), text));
  for (const wchar_t* key : {L"\t\t\tErsteRevision = \"", L"\t\t\tLetzteRevision = \""})
    if (const size_t at = text.find(key); at != std::wstring::npos) text.erase(at, text.find(L"\r\n", at) + 2 - at);
  EXPECT_EQ(ReadFile(fs::path(DESKAPP_EXAMPLES) / "Haus.pro"), written.substr(0, 2) + afx::EncodeUtf16LE(text));
  // Read back: the same tree.
  CString reason;
  std::unique_ptr<CProjekt> again = CProjekt::ReadFile(Win(fs::path(DESKAPP_EXAMPLES) / "Haus.pro"), reason);
  ASSERT_TRUE(again) << CStringA(reason).GetString();
  again->stampRevision(s.app.Document()->Project().getLastRevision());
  EXPECT_EQ(s.app.Document()->Project().ToText(), again->ToText());
}

}  // namespace
}  // namespace desktest
