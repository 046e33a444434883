// The program information and the printer set-up.
#include <calcbase/Printer.h>
#include <corebase/DllModule.h>

#include "AboutBox.h"
#include "DeskFixture.h"
#include "MainFrame.h"

namespace desktest {
namespace {

// The maker's picture in the resource folder wins over the support folder;
// without either the edition's "About.png" of the support folder is taken.
TEST_F(DeskTest, AboutBoxPicture) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  const CDllModule program(AfxGetInstanceHandle());
  const fs::path resources = AfxNativePath(program.Get(CDllModule::eModuleResources));
  const fs::path support = AfxNativePath(program.Get(CDllModule::eModuleSupport));
  EXPECT_EQ(Win(support / "About.png"), CDynAboutBox::ImageFile());
  WriteFile(support / "Vexaro_About.png", "png");
  EXPECT_EQ(Win(support / "Vexaro_About.png"), CDynAboutBox::ImageFile());
  WriteFile(resources / "Vexaro_About.png", "png");
  EXPECT_EQ(Win(resources / "Vexaro_About.png"), CDynAboutBox::ImageFile());

  // The command shows the box with the edition's texts.
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CString title, text;
  driver.Do(
      [&](CWnd& w) {
        w.GetDlgItemText(CDynAboutBox::kTitle, title);
        w.GetDlgItemText(CDynAboutBox::kText, text);
      },
      L"texts");
  driver.Press(IDOK);
  s.app.MainFrame()->SendMessage(WM_COMMAND, 57664);
  EXPECT_EQ(L"VexaroBU VexaroOT", title);
  EXPECT_GE(text.Find(L"VexaroBU VexaroOT"), 0);
}

// The set-up keeps the chosen printer for the application and the context;
// cancelling leaves the earlier choice.
TEST_F(DeskTest, PrinterSetupKeepsOrDropsTheChoice) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  htClearPrinters();
  struct Case {
    const char* pick;  // null: cancelled
    bool result;
    const char* kept;
  };
  const Case cases[] = {{"a.pdf", true, "a.pdf"}, {nullptr, false, "a.pdf"}, {"b.pdf", true, "b.pdf"}};
  for (const Case& c : cases) {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    if (c.pick)
      driver.PickPrintFile(Win(dir / c.pick));
    else
      driver.CancelPrint();
    EXPECT_EQ(c.result, DoPrinterSetup(s.app, 3));
    EXPECT_EQ(Win(dir / c.kept), s.app.m_printerPath);
    EXPECT_EQ(Win(dir / c.kept), htGetPrinter(3).path);
    EXPECT_EQ(L"", htGetPrinter(1).path);
  }
  htClearPrinters();
}

}  // namespace
}  // namespace desktest
