// The symbol properties dialog through the scripted driver: the control
// rules, what OK stores (defaults, slide name, object snap), the edit lock
// of supplied files writing to the user file, browsing and creating blocks.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "VexaroPlanungUI/symbols/DlgSymbolProperties.h"
#include "VexaroPlanungUI/symbols/DlgSymbols.h"
#include "VexaroPlanungUI/symbols/SymbolButton.h"
#include "VexaroPlanungUI/symbols/SymbolFileManager.h"
#include "afx/path.h"
#include "afx/registry.h"
#include "corebase/DataTree.h"
#include "corebase/VexaroVarsMgr.h"

namespace {

namespace fs = std::filesystem;
using D = CDlgSymbolProperties;

// Lives longer than a single test, so SetUp empties it. A test that triggers commands in two
// stages empties it again in between.
std::vector<std::string> g_propsSent;
void RecordProps(const wchar_t* command, const wchar_t*, int) { g_propsSent.push_back(CString(command).ToUtf8()); }

// Parent window for a CSymbolButton. Its template is built in memory as a popup without controls,
// so the test adds the button itself.
class CPropsHost : public CModelessDialog {
 public:
  CPropsHost() : CModelessDialog(4992, nullptr) { SetTemplate(CDialogTemplate(4992, L"Host", 100, 100, WS_POPUP)); }
};

class DlgSymbolPropertiesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartPlanungLibrary(); }
  void SetUp() override {
    // mkdtemp writes the real name over the six X, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/symdlgXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    const char* v = std::getenv("VX_REGISTRY_FILE");
    savedRegistry = v ? std::optional<std::string>(v) : std::nullopt;
    setenv("VX_REGISTRY_FILE", (root / "registry.vxreg").c_str(), 1);
    // Follows the change of the variable, here and in TearDown, so the reset takes place with the
    // path that holds from then on.
    AfxRegistryReset();
    // Both files get the same text, so the block HZ_PUMPE is loaded twice. "Explode" stands only
    // in Defaults, "Osnap" in Defaults and on the symbol, and the slide name is the block name in
    // lower case. The tests on dropped leaves build on these three facts.
    const std::string body =
        "Root { Defaults { Explode = \"1\"; Osnap = \"0\"; }\n"
        "Pages { Page { DisplayName = \"P\";\n"
        "Symbol { BlockName = \"HZ_PUMPE\"; DisplayName = \"Pumpe\"; SlideName = \"hz_pumpe\"; AskSize = \"1\"; "
        "Osnap = \"0\"; }\n"
        "} } }\n";
    Write("Support/Symbol Toolbars/Heizung/Pumpen.inf", body);
    Write("User-Standards/Symbol Toolbars/Heizung/Eigene.inf", body);
    // Has to be set before CollectFiles, which finds the two files written above through it. The
    // manager is one shared instance, hence the Reset before collecting.
    CVexaroVarsMgr::set(L"SYMBOLE_PATH", AfxWindowsPath(root.string()), 0);
    mgr = CSymbolFileManager::GetInstance();
    mgr->Reset();
    mgr->CollectFiles();
    mgr->filesChanged = 0;  // as the dialogs do after filling their pages
    // The map is keyed by the full Windows path. at() throws when a file was not collected, so a
    // failed search ends the test here and not later on a null pointer. The manager keeps
    // ownership of both files.
    support = mgr->files.at(Win("Support/Symbol Toolbars/Heizung/Pumpen.inf").GetString()).get();
    own = mgr->files.at(Win("User-Standards/Symbol Toolbars/Heizung/Eigene.inf").GetString()).get();
    g_propsSent.clear();
    DlgSymbols::SetExecuteCommandFunc(RecordProps);
  }
  void TearDown() override {
    DlgSymbols::SetExecuteCommandFunc(nullptr);
    mgr->Reset();
    CVexaroVarsMgr::remove(L"SYMBOLE_PATH");
    // Only some tests set these variables. They are removed here and not in those tests because a
    // failed ASSERT leaves the test body early.
    CVexaroVarsMgr::remove(L"VX3D_RIDAZOMODE");
    CVexaroVarsMgr::remove(L"SYMBOLS_BLOCKFILE");
    CVexaroVarsMgr::remove(L"SYMBOLS_SLIDEFILE");
    if (savedRegistry)
      setenv("VX_REGISTRY_FILE", savedRegistry->c_str(), 1);
    else
      unsetenv("VX_REGISTRY_FILE");
    AfxRegistryReset();
    fs::remove_all(root);
  }
  // The stream is a temporary, closed at the end of the statement, so the text is complete on disk
  // when the caller goes on. An existing file is overwritten.
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  }
  CString Win(const std::string& rel) const { return AfxWindowsPath((root / rel).string()); }
  // Looks the node up anew on each call, which matters after a reload that may have replaced the
  // tree. The file must have Pages, Page and Symbol: a missing level is not checked.
  static CNode* Sym(CSymbolFile* f) { return f->tree->FindChild(L"Pages")->FindChild(L"Page")->FindChild(L"Symbol"); }
  static CString Raw(const CNode* n, const wchar_t* name) {
    const CLeaf* l = n ? n->FindLeaf(name) : nullptr;
    return l ? l->GetOnlyValue() : CString(L"<none>");
  }
  // Runs the dialog on the file's symbol with the script; its result.
  INT_PTR Run(CSymbolFile* f, CScriptedDriver& script) {
    // The driver must stay in place until DoModal has returned, since the script's steps run
    // inside that call.
    CUserInteractionDriverScope use(script);
    CDlgSymbolProperties dlg;
    dlg.SetData(f, Sym(f));
    return dlg.DoModal();
  }

  fs::path root;
  // Empty means the variable was not set at all, which TearDown restores with unsetenv; a variable
  // set to an empty text is put back as such.
  std::optional<std::string> savedRegistry;
  CSymbolFileManager* mgr = nullptr;
  CSymbolFile* support = nullptr;
  CSymbolFile* own = nullptr;
};

TEST_F(DlgSymbolPropertiesTest, ControlRulesAndWhatOkStores) {
  // sizeAfterFactor, factorAfterSize and currentAtStart begin with the opposite of what is
  // expected, so a step that never ran would fail the test.
  bool sizeAfterFactor = true, factorAfterSize = true, adjustEnabled = true, currentAtStart = false;
  CScriptedDriver script;
  script.In(D::IDD)
      .Do([&](CWnd& w) {
        // The symbol's Osnap is "0", which the dialog shows as the "current" box and not as a row
        // of empty boxes.
        currentAtStart = w.IsDlgButtonChecked(D::IDC_OSNAP_CURRENT) == BST_CHECKED;
        adjustEnabled = w.GetDlgItem(D::IDC_ADJUST_LAYER)->IsWindowEnabled() != 0;  // "Explode" 1 by default
      })
      .Check(D::IDC_SYMBOL_FACTOR)
      .Do([&](CWnd& w) { sizeAfterFactor = w.IsDlgButtonChecked(D::IDC_ASK_SIZE) == BST_CHECKED; })
      .Check(D::IDC_ASK_SIZE)
      .Do([&](CWnd& w) { factorAfterSize = w.IsDlgButtonChecked(D::IDC_SYMBOL_FACTOR) == BST_CHECKED; })
      .Check(D::IDC_OSNAP_END)
      .Check(D::IDC_OSNAP_INTERSECTION)
      .SetText(D::IDC_SLIDE, L"Hz_Pumpe")
      .SetText(D::IDC_INFO, L"Pumpe neu")
      .Press(IDOK);
  // Size and factor exclude each other. The symbol starts with AskSize 1; checking the factor
  // clears it, and checking the size again clears the factor. The stored end state is therefore
  // AskSize 1 and UseSymbolFactor 0.
  ASSERT_EQ(Run(own, script), IDOK);
  EXPECT_TRUE(currentAtStart);
  EXPECT_TRUE(adjustEnabled);
  EXPECT_FALSE(sizeAfterFactor);
  EXPECT_FALSE(factorAfterSize);
  const CNode* s = Sym(own);
  // Both checked snaps go into one number. It differs from the default 0, so the symbol keeps its
  // own leaf.
  EXPECT_EQ(Raw(s, L"Osnap"), L"33");
  // The file gave the symbol a SlideName leaf, so OK has to remove one here, not merely leave it
  // unwritten.
  EXPECT_EQ(Raw(s, L"SlideName"), L"<none>");  // the block name in other case
  EXPECT_EQ(Raw(s, L"DisplayName"), L"Pumpe neu");
  EXPECT_EQ(Raw(s, L"AskSize"), L"1");
  // Defaults has no entry for UseSymbolFactor or UseBlockPair, so their 0 is written out, unlike
  // Explode below.
  EXPECT_EQ(Raw(s, L"UseSymbolFactor"), L"0");
  EXPECT_EQ(Raw(s, L"Explode"), L"<none>");  // equal to the file's default: no own leaf
  EXPECT_EQ(Raw(s, L"UseBlockPair"), L"0");

  // nothing changed: nothing stored
  CScriptedDriver again;
  again.In(D::IDD).Press(IDOK);
  // Counted after the first run and before the second. A dialog that wrote defaults out on a plain
  // OK would raise the number.
  const int leaves = Sym(own)->NrOfLeaves();
  ASSERT_EQ(Run(own, again), IDOK);
  EXPECT_EQ(Sym(own)->NrOfLeaves(), leaves);
}

TEST_F(DlgSymbolPropertiesTest, PairRuleAndObjectSnapCurrent) {
  bool secondReadOnly = false, secondWritable = false;
  CScriptedDriver script;
  script.In(D::IDD)
      .Do([&](CWnd& w) { secondReadOnly = (w.GetDlgItem(D::IDC_SECOND_BLOCK)->GetStyle() & ES_READONLY) != 0; })
      .Check(D::IDC_PAIR)
      .Do([&](CWnd& w) { secondWritable = (w.GetDlgItem(D::IDC_SECOND_BLOCK)->GetStyle() & ES_READONLY) == 0; })
      .SetText(D::IDC_SECOND_BLOCK, L"HZ_ZWEI")
      .Check(D::IDC_OSNAP_NODE)
      .Check(D::IDC_OSNAP_CURRENT)
      .Press(IDOK);
  // The field for the second block is read-only until the pair box is checked, which is why the
  // script checks the box before it sets the text.
  ASSERT_EQ(Run(own, script), IDOK);
  EXPECT_TRUE(secondReadOnly);
  EXPECT_TRUE(secondWritable);
  const CNode* s = Sym(own);
  EXPECT_EQ(Raw(s, L"UseBlockPair"), L"1");
  EXPECT_EQ(Raw(s, L"SecondBlockName"), L"HZ_ZWEI");
  // Checking "current" after Node takes Node back and leaves 0. The Osnap leaf the symbol was
  // loaded with is dropped as well.
  EXPECT_EQ(Raw(s, L"Osnap"), L"<none>");  // 0 as the default
}

TEST_F(DlgSymbolPropertiesTest, SuppliedFileChangesGoToTheUserFile) {
  bool blockReadOnly = false, explodeDisabled = false, infoWritable = false;
  CScriptedDriver script;
  script.In(D::IDD)
      .Do([&](CWnd& w) {
        // The lock shows in two ways: text fields get the read-only style, check boxes are
        // disabled. The info text stays open to the user.
        blockReadOnly = (w.GetDlgItem(D::IDC_BLOCK)->GetStyle() & ES_READONLY) != 0;
        explodeDisabled = !w.GetDlgItem(D::IDC_EXPLODE)->IsWindowEnabled();
        infoWritable = (w.GetDlgItem(D::IDC_INFO)->GetStyle() & ES_READONLY) == 0;
      })
      .SetText(D::IDC_INFO, L"Meine Pumpe")
      .Press(IDOK);
  // through the button's right click: the user file is written
  CPropsHost host;
  ASSERT_TRUE(host.Create());
  CSymbolButton button;
  ASSERT_TRUE(button.Create(L"", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 40, 40), &host, 5000));
  // EditSymbol receives the button and the file but no node; the symbol travels in the button's
  // user data.
  SetWindowLongPtr(button.GetSafeHwnd(), GWL_USERDATA, reinterpret_cast<LONG_PTR>(Sym(support)));
  {
    CUserInteractionDriverScope use(script);
    EXPECT_EQ(DlgSymbols::EditSymbol(&host, &button, support), 1);
  }
  EXPECT_TRUE(blockReadOnly);
  EXPECT_TRUE(explodeDisabled);
  EXPECT_TRUE(infoWritable);
  // every loaded symbol of the block and the user's node; not the supplied file on disk
  EXPECT_EQ(Raw(Sym(support), L"DisplayName"), L"Meine Pumpe");
  // The other file has a symbol with the same block name, so its text in memory changes too,
  // although the dialog was opened for the supplied file.
  EXPECT_EQ(Raw(Sym(own), L"DisplayName"), L"Meine Pumpe");
  // SetUp never writes this file, so it exists only because the edit created it. Loading it into a
  // new object checks what reached the disk, not what is in memory.
  CSymbolFile user(Win("User-Standards/Symbol Toolbars/UserSettings.inf"));
  ASSERT_TRUE(user.Load());
  const CNode* page = user.tree->FindChild(L"Pages")->FindChild(L"Page");
  const CNode* u = page->FindChildByAttributeValue(L"Symbol", L"BlockName", L"HZ_PUMPE");
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(Raw(u, L"DisplayName"), L"Meine Pumpe");
  EXPECT_EQ(Raw(u, L"AskSize"), L"<none>");  // unchanged values stay out
  CSymbolFile disk(support->path);
  ASSERT_TRUE(disk.Load());
  EXPECT_EQ(Raw(Sym(&disk), L"DisplayName"), L"Pumpe");
  // reloading the supplied file keeps the user's text
  fs::last_write_time(
      root / "Support/Symbol Toolbars/Heizung/Pumpen.inf",
      fs::last_write_time(root / "Support/Symbol Toolbars/Heizung/Pumpen.inf") + std::chrono::seconds(5));
  // The time stamp was moved five seconds ahead so that the file counts as changed. Its text on
  // disk is still "Pumpe", so after a reload the expected name has to come from the user file.
  ASSERT_TRUE(mgr->AddFile(support->path, nullptr));
  EXPECT_EQ(Raw(Sym(support), L"DisplayName"), L"Meine Pumpe");
  host.DestroyWindow();

  // in master mode the supplied file itself is edited
  CVexaroVarsMgr::set(L"VX3D_RIDAZOMODE", 1, 1);
  CScriptedDriver master;
  bool blockWritable = false;
  master.In(D::IDD)
      .Do([&](CWnd& w) { blockWritable = (w.GetDlgItem(D::IDC_BLOCK)->GetStyle() & ES_READONLY) == 0; })
      .SetText(D::IDC_ABBREVIATION, L"P1")
      .Press(IDOK);
  ASSERT_EQ(Run(support, master), IDOK);
  EXPECT_TRUE(blockWritable);
  EXPECT_EQ(Raw(Sym(support), L"Abbreviation"), L"P1");
  // Unlike the user's text above, an edit in master mode stays in the one file and is not passed
  // on to other symbols of the block.
  EXPECT_EQ(Raw(Sym(own), L"Abbreviation"), L"<none>");
}

TEST_F(DlgSymbolPropertiesTest, BrowsingStoresNamesRelativeToTheBlockFolder) {
  Write("User-Standards/Symbol Toolbars/Heizung/Symbols/Pumpe2.dwg", "x");
  Write("User-Standards/Symbol Toolbars/Heizung/Symbols/Unter/Pumpe3.dwg", "x");
  // A drawing directly in Symbols is stored by its bare name, Pumpe2. One in a subfolder keeps the
  // relative path and the extension, Unter\Pumpe3.dwg.
  struct Case {
    const char* pick;
    const wchar_t* stored;
  } cases[] = {{"Symbols/Pumpe2.dwg", L"Pumpe2"}, {"Symbols/Unter/Pumpe3.dwg", L"Unter\\Pumpe3.dwg"}};
  for (const Case& c : cases) {
    CString field;
    CScriptedDriver script;
    script.In(D::IDD)
        .Press(D::IDC_BLOCK_BROWSE)
        .PickFile(Win(std::string("User-Standards/Symbol Toolbars/Heizung/") + c.pick))
        .Do([&](CWnd& w) { w.GetDlgItemText(D::IDC_BLOCK, field); })
        .Press(IDCANCEL);
    // Cancelled, so the symbol is unchanged for the next case. The field is read inside the script
    // because the window is gone after the call.
    Run(own, script);
    EXPECT_EQ(field, CString(c.stored)) << c.pick;
  }
}

TEST_F(DlgSymbolPropertiesTest, CreatingBlockAndSlide) {
  Write("User-Standards/Symbol Toolbars/Heizung/Symbols/HZ_PUMPE.dwg", "x");
  // over an existing drawing: asked; No changes nothing
  CScriptedDriver no;
  // After No the dialog stays open and sends no command, so the script has to cancel it.
  no.In(D::IDD).Press(D::IDC_CREATE_BLOCK).Answer(IDNO, L"Überschreiben").Press(IDCANCEL);
  Run(own, no);
  EXPECT_TRUE(g_propsSent.empty());
  // Yes: the variables and the command
  CScriptedDriver yes;
  yes.In(D::IDD).Press(D::IDC_CREATE_BLOCK).Answer(IDYES);
  // The script presses no OK: after Yes the dialog closes itself with IDOK.
  EXPECT_EQ(Run(own, yes), IDOK);
  EXPECT_EQ(g_propsSent, std::vector<std::string>{"CreateSymbolBlock"});
  CString block, slide;
  CVexaroVarsMgr::get(L"SYMBOLS_BLOCKFILE", block, 1);
  CVexaroVarsMgr::get(L"SYMBOLS_SLIDEFILE", slide, 1);
  EXPECT_EQ(block, Win("User-Standards/Symbol Toolbars/Heizung/Symbols/HZ_PUMPE.dwg"));
  // Creating the block also sets the slide's path: the Slides folder beside Symbols, the symbol's
  // slide name and ".sld". The dialog makes that folder, as the check below shows.
  EXPECT_EQ(slide, Win("User-Standards/Symbol Toolbars/Heizung/Slides/hz_pumpe.sld"));
  EXPECT_TRUE(fs::is_directory(root / "User-Standards/Symbol Toolbars/Heizung/Slides"));
  // an empty slide name asks for one
  g_propsSent.clear();
  CScriptedDriver empty;
  empty.In(D::IDD)
      .SetText(D::IDC_SLIDE, L"")
      .Press(D::IDC_CREATE_SLIDE)
      .Answer(IDOK, L"Slidenamen")
      .SetText(D::IDC_SLIDE, L"neu")
      .Press(D::IDC_CREATE_SLIDE);
  // The first press only brings the message and leaves the dialog open. The second, with "neu"
  // entered, sends the command and closes it.
  EXPECT_EQ(Run(own, empty), IDOK);
  EXPECT_EQ(g_propsSent, std::vector<std::string>{"CreateSymbolSlide"});
  CVexaroVarsMgr::get(L"SYMBOLS_SLIDEFILE", slide, 1);
  EXPECT_EQ(slide, Win("User-Standards/Symbol Toolbars/Heizung/Slides/neu.sld"));
  // "neu" differs from the block name, so this time the leaf is kept.
  EXPECT_EQ(Raw(Sym(own), L"SlideName"), L"neu");
}

}  // namespace
