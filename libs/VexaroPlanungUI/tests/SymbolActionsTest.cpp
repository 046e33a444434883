// What a click, the search and the button pictures do: the commands sent in
// order, the allow-list for commands from symbol files, "SymbolProps", the
// current symbol forgotten with its dialog, file or manager, the search
// wrapping once, slide and bitmap paths.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "VexaroPlanungUI/App.h"
#include "VexaroPlanungUI/symbols/DlgSymbols.h"
#include "VexaroPlanungUI/symbols/Slide.h"
#include "VexaroPlanungUI/symbols/SymbolButton.h"
#include "VexaroPlanungUI/symbols/SymbolFile.h"
#include "VexaroPlanungUI/symbols/SymbolFileManager.h"
#include "corebase/DataTree.h"
#include "corebase/DialogExt.h"

namespace {

// Runs the static DlgSymbols functions on a small symbol tree parsed from a string, with a
// recorder standing in for real command execution. The fixture ties a button to a symbol node, a
// click makes that node, its file and its button the current symbol, and the tests then compare
// the recorded commands or ask DlgSymbols for its state. That state, the recorder and the
// manager's filesChanged belong to the process rather than to a test, so SetUp and TearDown both
// put them back. The search and the picture paths need no click and are checked through tables of
// cases.
std::vector<std::string> g_sent;
// Folds a call into one string, with a suffix for a non-null argument or non-zero flags. An
// expected plain "InsertSymbol" therefore also proves that neither was passed.
void Record(const wchar_t* command, const wchar_t* argument, int flags) {
  g_sent.push_back(CString(command).ToUtf8() + (argument ? "+arg" : "") + (flags ? "+flags" : ""));
}

class CActionsHost : public CModelessDialog {
 public:
  enum { IDD = 4991 };
  CActionsHost() : CModelessDialog(IDD, nullptr) {
    // The template is built in code, so the dialog needs no resource. Without WS_VISIBLE it stays
    // hidden, which is enough for a parent of buttons.
    CDialogTemplate t(IDD, L"Symbole", 200, 150, WS_POPUP | WS_CAPTION);
    SetTemplate(t);
  }
};

class SymbolActionsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartPlanungLibrary(); }
  void SetUp() override {
    g_sent.clear();
    DlgSymbols::ForgetAll();
    // The list spells "_Rohr" while the tree below has "_rohr", so the third click case proves
    // that case is ignored.
    DlgSymbols::SetExecuteCommandFunc(Record, L"HZPUMPE; _Rohr");
    CSymbolFileManager::GetInstance()->filesChanged = 0;
    // The folder of this path is what the expected SymbolsDir and Slides paths further down are
    // built from.
    file = std::make_unique<CSymbolFile>(L"C:\\Symbole\\Support\\Heizung\\Pumpen.inf");
    file->tree = TreeItems::ReadFromString(
        L"Root { Defaults { UseMedium = \"1\"; Osnap = \"33\"; }"
        L" Pages { Page { DisplayName = \"Pumpen\";"
        L"  Symbol { BlockName = \"HZ_PUMPE\"; DisplayName = \"Pumpe\"; Command = \"HZPUMPE\"; }"
        L"  Symbol { BlockName = \"HZ_PAAR\"; UseBlockPair = \"1\"; SecondBlockName = \"HZ_PAAR2\"; "
        L"AttributeName1 = \"A1\"; AttributeName2 = \"A2\"; }"
        L"  Symbol { DisplayName = \"nur Befehl\"; Command = \"_rohr\"; }"
        L"  Symbol { BlockName = \"HZ_FREMD\"; Command = \"_SHELL rm\"; }"
        L"  Symbol { BlockName = \"HZ_FREMD2\"; Command = \"FORMAT\"; }"
        L" } } }",
        1);
    ASSERT_NE(file->tree, nullptr);
    // The tree is set by hand here, so the defaults must be pointed at their node by hand as well.
    // Values a symbol lacks, such as Osnap, come from there.
    file->defaults = file->tree->FindChild(L"Defaults");
    CNode* page = file->tree->FindChild(L"Pages")->FindChild(L"Page");
    // FindChild with a second argument goes on after that sibling, so the symbols are collected in
    // the order of the text and the index in the case tables matches it.
    for (CNode* s = page->FindChild(L"Symbol"); s; s = page->FindChild(L"Symbol", s)) symbols.push_back(s);
    host = std::make_unique<CActionsHost>();
    ASSERT_TRUE(host->Create());
  }
  void TearDown() override {
    DlgSymbols::SetExecuteCommandFunc(nullptr);
    // DlgSymbols holds a raw pointer to the clicked button, so it has to let go before the buttons
    // are freed in the next step.
    DlgSymbols::ForgetAll();
    buttons.clear();
    if (host->GetSafeHwnd()) host->DestroyWindow();
    CSymbolFileManager::GetInstance()->filesChanged = 0;
  }
  // Makes a child button of the host that carries its symbol node in GWL_USERDATA; the click tests
  // then find this very node as the current one.
  CSymbolButton* Button(CNode* symbol) {
    auto b = std::make_unique<CSymbolButton>();
    const UINT id = 5000 + static_cast<UINT>(buttons.size());
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and cannot be
    // used in a function that returns a pointer.
    EXPECT_TRUE(b->Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 40, 40), host.get(), id));
    SetWindowLongPtr(b->GetSafeHwnd(), GWL_USERDATA, reinterpret_cast<LONG_PTR>(symbol));
    buttons.push_back(std::move(b));
    // The vector holds pointers, so a button stays at its address when the vector grows and
    // results of earlier calls remain usable.
    return buttons.back().get();
  }
  // Joins the leaves as "name=value;" in stored order, so comparing the string also checks their
  // order.
  static std::string Leaves(const CNode* n) {
    std::string out;
    POSITION pos = n->GetFirstLeafPos();
    while (pos) {
      const CLeaf* l = n->GetNextLeaf(pos);
      out += l->GetName().ToUtf8() + "=" + l->GetOnlyValue().ToUtf8() + ";";
    }
    return out;
  }

  std::unique_ptr<CSymbolFile> file;
  // Borrowed from file->tree and valid as long as that tree: 0 HZ_PUMPE, 1 HZ_PAAR, 2 the one
  // without a block name, 3 and 4 with commands that are refused.
  std::vector<CNode*> symbols;
  std::unique_ptr<CActionsHost> host;
  std::vector<std::unique_ptr<CSymbolButton>> buttons;
};

TEST_F(SymbolActionsTest, ClickSendsCommandsInOrder) {
  struct Case {
    int symbol;
    std::vector<std::string> sent;
  } cases[] = {
      {0, {"HZPUMPE", "InsertSymbol"}},  // own command first
      {1, {"InsPair"}},
      {2, {"_rohr"}},         // no block name: only its command (allowed in any case)
      {3, {"InsertSymbol"}},  // not one word: refused
      {4, {"InsertSymbol"}},  // not on the list: refused
  };
  for (const Case& c : cases) {
    g_sent.clear();
    CSymbolButton* b = Button(symbols[c.symbol]);
    // The click succeeds even when the symbol's own command is refused; the refusal shows in the
    // recorded list alone.
    EXPECT_TRUE(DlgSymbols::OnSymbolClick(b, file.get()));
    EXPECT_EQ(g_sent, c.sent) << c.symbol;
    EXPECT_EQ(DlgSymbols::GetSymbolButton(), b);
    EXPECT_EQ(DlgSymbols::GetCurrentNode(), symbols[c.symbol]);
  }
  // without a list no command of a file is sent; the library's own are
  DlgSymbols::SetExecuteCommandFunc(Record);
  g_sent.clear();
  DlgSymbols::OnSymbolClick(Button(symbols[0]), file.get());
  EXPECT_EQ(g_sent, std::vector<std::string>{"InsertSymbol"});
  // while the files changed a click does nothing
  CSymbolFileManager::GetInstance()->filesChanged = 1;
  g_sent.clear();
  EXPECT_FALSE(DlgSymbols::OnSymbolClick(Button(symbols[1]), file.get()));
  EXPECT_TRUE(g_sent.empty());
  // The ignored click was on symbol 1, yet symbol 0 from the click before is still current.
  EXPECT_EQ(DlgSymbols::GetCurrentNode(), symbols[0]);
}

TEST_F(SymbolActionsTest, SymbolPropsOfTheCurrentSymbol) {
  EXPECT_EQ(DlgSymbols::GetSymbolProps(), nullptr);
  DlgSymbols::OnSymbolClick(Button(symbols[0]), file.get());
  // The caller owns the returned node, hence the unique_ptr here and the reset for the second
  // symbol.
  std::unique_ptr<CNode> props(DlgSymbols::GetSymbolProps());
  ASSERT_TRUE(props);
  EXPECT_EQ(props->GetName(), L"SymbolProps");
  // Leaves that neither the symbol nor the defaults have are still listed, with an empty value.
  // UseMedium=1 and Osnap=33 come from the defaults.
  EXPECT_EQ(Leaves(props.get()),
            "BlockName=HZ_PUMPE;UseSymbolFactor=;AskRotation=;AskSize=;Explode=;AdjustLayer=;AskAttributes=;"
            "UseMedium=1;NoZPart=;Osnap=33;LayerComponent=;SymbolsDir=C:\\Symbole\\Support\\Heizung\\Symbols\\;");
  DlgSymbols::OnSymbolClick(Button(symbols[1]), file.get());
  props.reset(DlgSymbols::GetSymbolProps());
  // The leading semicolon makes the match start at a whole leaf name, so the three pair leaves
  // must follow one another directly.
  EXPECT_NE(Leaves(props.get()).find(";SecondBlockName=HZ_PAAR2;AttributeName1=A1;AttributeName2=A2;"),
            std::string::npos)
      << Leaves(props.get());
  EXPECT_EQ(DlgSymbols::GetValue(L"Osnap"), L"33");
}

TEST_F(SymbolActionsTest, CurrentSymbolIsForgotten) {
  DlgSymbols::OnSymbolClick(Button(symbols[0]), file.get());
  // Null and a file other than the current one must both leave the current symbol alone.
  DlgSymbols::ForgetFile(nullptr);
  CSymbolFile other(L"x.inf");
  DlgSymbols::ForgetFile(&other);
  EXPECT_NE(DlgSymbols::GetCurrentNode(), nullptr);
  DlgSymbols::ForgetFile(file.get());
  EXPECT_EQ(DlgSymbols::GetSymbolProps(), nullptr);
  EXPECT_EQ(DlgSymbols::GetSymbolButton(), nullptr);

  DlgSymbols::OnSymbolClick(Button(symbols[0]), file.get());
  CActionsHost second;
  ASSERT_TRUE(second.Create());
  DlgSymbols::ForgetDialog(&second);  // another dialog
  EXPECT_NE(DlgSymbols::GetCurrentFile(), nullptr);
  second.DestroyWindow();
  DlgSymbols::ForgetDialog(host.get());
  EXPECT_EQ(DlgSymbols::GetCurrentFile(), nullptr);

  DlgSymbols::OnSymbolClick(Button(symbols[0]), file.get());
  // The fixture made this file itself, not through the manager, and the manager's reset forgets
  // the symbol all the same.
  CSymbolFileManager::GetInstance()->Reset();
  EXPECT_EQ(DlgSymbols::GetSymbolProps(), nullptr);
}

TEST_F(SymbolActionsTest, SearchWrapsOnce) {
  auto tree = std::unique_ptr<CNode>(TreeItems::ReadFromString(
      L"Pages {"
      L" Page { Symbol { BlockName = \"A_PUMPE\"; DisplayName = \"Umwälzpumpe\"; } }"
      L" Page { Symbol { BlockName = \"B_VENTIL\"; } }"
      L" Page { Symbol { BlockName = \"C1\"; DisplayName = \"Pumpe groß\"; } Symbol { BlockName = \"PUMPE_C2\"; }"
      L"        Symbol { BlockName = \"C3\"; } }"
      L" Page { Symbol { BlockName = \"D\"; DisplayName = \"Kessel\"; } }"
      L"}",
      1));
  ASSERT_TRUE(tree);
  std::vector<CNode*> pages;
  // The nodes are borrowed from the tree above, so it must outlive the search.
  for (CNode* p = tree->FindChild(L"Page"); p; p = tree->FindChild(L"Page", p)) pages.push_back(p);
  struct Case {
    int selected;
    // False starts on the selected page, true on the one after it. On page 2 with true the search
    // looks at page 3, finds just "Kessel", goes round to page 0 and stops at "Umwälzpumpe".
    bool next;
    const wchar_t* text;
    int page;
    // Counts matching symbols on the page found, not matching names: A_PUMPE matches by both of
    // its names and gives 1, while page 2 gives 2 for C1 and PUMPE_C2.
    size_t nodes;
  } cases[] = {
      {0, false, L"pumpe", 0, 1},  // the selected page itself
      {0, true, L"pumpe", 2, 2},   // the following pages: display name or block name
      {2, true, L"pumpe", 0, 1},   // wraps to the first page once
      {3, true, L"pumpe", 0, 1},   // beyond the last page: from page 0
      {1, true, L"ventil", 1, 1},  // wraps back to the selected page
      {0, false, L"KESSEL", 3, 1}, {0, false, L"fehlt", -1, 0}, {-1, false, L"pumpe", -1, 0},  // no page selected
      {0, false, L"", -1, 0},
  };
  for (const Case& c : cases) {
    const DlgSymbols::SearchHit hit = DlgSymbols::FindSymbols(pages, c.selected, c.next, c.text);
    EXPECT_EQ(hit.page, c.page) << c.selected << CString(c.text).ToUtf8();
    EXPECT_EQ(hit.nodes.size(), c.nodes) << c.selected << CString(c.text).ToUtf8();
  }
}

TEST_F(SymbolActionsTest, PicturePaths) {
  struct Case {
    // Backslashes are escaped twice, once for C++ and once for the tree text: four in the source
    // become two in the text and one in the value.
    const wchar_t* leaves;
    const char* path;
    // The picture kind follows the extension. A name without one gets ".sld", and a dot in a
    // folder such as "ordner.x" does not count as an extension.
    bool bitmap;
  } cases[] = {
      {L"BlockName = \"HZ_PUMPE\";", "C:\\Symbole\\Support\\Heizung\\Slides\\HZ_PUMPE.sld", false},
      {L"BlockName = \"HZ\"; SlideName = \"bild.bmp\";", "C:\\Symbole\\Support\\Heizung\\Slides\\bild.bmp", true},
      {L"BlockName = \"HZ\"; SlideName = \"\";", "C:\\Symbole\\Support\\Heizung\\Slides\\HZ.sld", false},
      {L"SlideName = \"D:\\\\Bilder\\\\p.SLD\";", "D:\\Bilder\\p.SLD", false},
      {L"SlideName = \"Unter\\\\p\";", "C:\\Symbole\\Support\\Heizung\\Slides\\Unter\\p.sld", false},
      {L"SlideName = \"ordner.x\\\\p\";", "C:\\Symbole\\Support\\Heizung\\Slides\\ordner.x\\p.sld", false},
      {L"DisplayName = \"ohne\";", "", false},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CNode> s(TreeItems::ReadFromString((std::wstring(L"Symbol { ") + c.leaves + L" }").c_str(), 1));
    ASSERT_TRUE(s) << CString(c.leaves).ToUtf8();
    // Starts as true so that the cases expecting false prove the function writes it, also when the
    // path comes back empty.
    bool bitmap = true;
    EXPECT_EQ(DlgSymbols::PicturePath(file.get(), s.get(), bitmap).ToUtf8(), c.path) << CString(c.leaves).ToUtf8();
    EXPECT_EQ(bitmap, c.bitmap) << CString(c.leaves).ToUtf8();
  }
}

TEST_F(SymbolActionsTest, CornerMarkLines) {
  // 40 x 40 button: 38 x 38 inside, 1 + 76 / 24 = 4 lines scaled, 3 fixed
  EXPECT_EQ(CSymbolButton::CornerMarkLines(38, 38, 1), 4);
  EXPECT_EQ(CSymbolButton::CornerMarkLines(38, 38, 0), 3);
  // (100 + 60) / 24 is 6 in whole numbers, plus 1 gives 7.
  EXPECT_EQ(CSymbolButton::CornerMarkLines(100, 60, 1), 7);
  CSymbolButton b;
  // The file does not exist; the slide object is there nonetheless and merely reports that nothing
  // is loaded.
  b.SetSlideFile(L"/fehlt/nicht.sld");
  EXPECT_FALSE(b.slide->IsLoaded());
  EXPECT_EQ(b.slide->foregroundColor, 0u);  // black lines on a button
}

}  // namespace
