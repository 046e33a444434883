// Printing the layouts modules register: the choice by element type with the
// defaults as fallback, the dialog, the PDF read back by pdftotext, and the
// messages when there is nothing to print or the layout fails.
#include <afx/ui/driver.h>
#include <calcbase/calcbase.h>
#include <corebase/DataTree.h>
#include <corebase/PrintEngine.h>
#include <draw2d/CairoBackend.h>

#include <cstdio>
#include <memory>

#include "DeskFixture.h"
#include "MainFrame.h"
#include "PrintSelection.h"

namespace desktest {
namespace {

struct Probe : CCmdUI {
  int enabled = -1;
  void Enable(BOOL b) override { enabled = b ? 1 : 0; }
};
int Enabled(CCmdTarget& target) {
  Probe p;
  p.m_nID = kCmdPrintLayouts;
  target.OnCmdMsg(kCmdPrintLayouts, CN_UPDATE_COMMAND_UI, &p, nullptr);
  return p.enabled;
}

std::string PdfText(const fs::path& pdf) {
  std::string out;
  if (FILE* p = ::popen(("pdftotext -enc UTF-8 '" + pdf.string() + "' - 2>/dev/null").c_str(), "r")) {
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

// A module's print group: a storey list (type 3), a layout that is never
// usable (type 3) and an overview of the defaults (-1). The storey list fails
// on printing while `failing` is set.
class PrintSelectionTest : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    saved = htPrintGroups();
    htClearPrintGroups();
    draw2d::InstallBackend();
    layout = dir / "Liste.prx";
    WriteFile(layout, "#LINES 0\nGeschoss {NAME}\n");
    CHtPrintGroup group;
    group.title = L"Wände";
    struct Made {
      const wchar_t* title;
      int type;
      bool usable;
      const wchar_t* name;
    };
    for (const Made m : {Made{L"Geschossliste", 3, true, L"EG"}, Made{L"Nie", 3, false, L"-"},
                         Made{L"Übersicht", -1, true, L"Alle"}}) {
      engines.emplace_back(CPrintEngine::newInstance(nullptr));
      CHtPrintEntry e;
      e.title = m.title;
      e.elementType = m.type;
      e.engine = engines.back().get();
      e.print = [this, m](CDC* dc, bool print, CPrintEngine* engine) {
        if (!dc || !print) return m.usable;
        if (failing) return false;
        engine->SetMaskFilePath(Win(layout));
        data.cleanUp();
        data.AddValue(L"NAME", m.name);
        engine->SetDataPtr(&data);
        return true;
      };
      group.entries.push_back(std::move(e));
    }
    registerPrintGroup(group);
  }
  void TearDown() override {
    htClearPrintGroups();
    for (const CHtPrintGroup& g : saved) registerPrintGroup(g);
    DeskTest::TearDown();
  }
  std::vector<CHtPrintGroup> saved;
  std::vector<std::unique_ptr<CPrintEngine>> engines;
  CDataTree data{L"DRUCK"};
  fs::path layout;
  bool failing = false;
};

TEST_F(PrintSelectionTest, ChoicesByElementType) {
  struct Case {
    int type;
    std::vector<CString> labels;
  };
  const Case cases[] = {
      {3, {L"Wände: Geschossliste"}},  // the unusable one is left out
      {5, {L"Wände: Übersicht"}},      // none of its own: the defaults
      {-1, {L"Wände: Übersicht"}},
  };
  for (const Case& c : cases) {
    std::vector<CString> labels;
    for (const PrintChoice& p : PrintChoices(c.type)) labels.push_back(p.label);
    EXPECT_EQ(c.labels, labels) << c.type;
  }
}

// 57609 on a storey: the dialog offers its layout, the PDF holds its page;
// a layout that fails is reported with the path and leaves no file; without
// any layout the entry is disabled and the command says so.
TEST_F(PrintSelectionTest, CommandPrintsTheChosenLayout) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  CProElement* storey = s.app.Document()->Project().GetBuildingRoot().AddChild(3, L"EG");
  const unsigned savedCurrent = htGlobalData.currentElementId;
  htGlobalData.currentElementId = storey->GetId();
  CMainFrame& f = *s.app.MainFrame();
  EXPECT_EQ(1, Enabled(f));
  struct Case {
    bool failing;
    const char* file;
    const wchar_t* message;  // null: none
  };
  const Case cases[] = {{false, "gut.pdf", nullptr},
                        {true, "schlecht.pdf", L"Der Ausdruck konnte nicht erstellt werden: "}};
  for (const Case& c : cases) {
    failing = c.failing;
    const fs::path pdf = dir / c.file;
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    CString caption;
    driver.Do([&caption](CWnd& w) { w.GetWindowText(caption); }, L"caption");
    driver.Choose(CDruckauswahlDlg::kList, L"Wände: Geschossliste").Press(IDOK);
    driver.PickPrintFile(Win(pdf));
    if (c.message) driver.Answer(IDOK, CString(c.message) + Win(pdf) + L": the layout cannot be printed now");
    f.SendMessage(WM_COMMAND, kCmdPrintLayouts);
    EXPECT_EQ(L"Drucken", caption);
    EXPECT_EQ(c.message ? 1u : 0u, driver.Messages().size());
    if (c.failing) {
      EXPECT_FALSE(fs::exists(pdf));
    } else {
      EXPECT_NE(std::string::npos, PdfText(pdf).find("Geschoss EG")) << PdfText(pdf);
    }
  }
  htClearPrintGroups();
  EXPECT_EQ(0, Enabled(f));
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.Answer(IDOK, L"Für dieses Element ist kein Ausdruck vorhanden.");
    EXPECT_FALSE(PrintRegisteredLayout(&f));
    EXPECT_EQ(1u, driver.Messages().size());
  }
  htGlobalData.currentElementId = savedCurrent;
}

}  // namespace
}  // namespace desktest
