// The program information and the printer set-up.
#include <afx/ui/atlimage.h>
#include <calcbase/Printer.h>
#include <corebase/DllModule.h>
#include <draw2d/CairoBackend.h>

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
  EXPECT_EQ(0, text.Find(L"Programmstand: "));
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

// The set-up's sheet, as the user sees it when asked: the set-up caption, no
// print button, the comment read-only, the PDF printer named. The sheet is
// gone once the dialog ends.
TEST_F(DeskTest, PrinterSetupSheetHidesPrintAndLocksTheComment) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  htClearPrinters();
  struct SheetDriver : CScriptedDriver {
    CString caption, printer;
    bool printVisible = true, commentReadOnly = false, cancelVisible = false;
    BOOL ChoosePrintFile(CPrintDialog& dlg, CString& path) override {
      auto* ex = dynamic_cast<CPrintDialogEx*>(&dlg);
      if (ex && ex->GetSheet() && ex->GetGeneralPage()) {
        CPropertySheet& sheet = *ex->GetSheet();
        sheet.GetWindowText(caption);
        printVisible = sheet.GetDlgItem(IDOK)->GetStyle() & WS_VISIBLE;
        cancelVisible = sheet.GetDlgItem(IDCANCEL)->GetStyle() & WS_VISIBLE;
        CWnd* comment = ex->GetGeneralPage()->GetDlgItem(CPrintDialogEx::kPrinterComment);
        commentReadOnly = comment && (comment->GetStyle() & ES_READONLY);
        ex->GetGeneralPage()->GetDlgItemText(CPrintDialogEx::kPrinterName, printer);
      }
      return CScriptedDriver::ChoosePrintFile(dlg, path);
    }
  } driver;
  CUserInteractionDriverScope scope(driver);
  driver.PickPrintFile(Win(dir / "a.pdf"));
  CPrintDialogExt dlg(s.app.m_pMainWnd);
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(L"Druckereinrichtung", driver.caption);
  EXPECT_FALSE(driver.printVisible);
  EXPECT_TRUE(driver.cancelVisible);
  EXPECT_TRUE(driver.commentReadOnly);
  EXPECT_EQ(L"PDF", driver.printer);
  EXPECT_EQ(nullptr, dlg.GetSheet());
  EXPECT_EQ(Win(dir / "a.pdf"), dlg.GetPathName());
  EXPECT_EQ(0u, driver.Remaining());
}

// Where the picture goes: as large as fits, proportions kept, centred.
TEST(AboutPicture, Placement) {
  struct Case {
    CSize picture;
    CRect area, expected;
  };
  const Case cases[] = {
      {CSize(40, 20), CRect(0, 0, 80, 102), CRect(0, 31, 80, 71)},     // wide: the width bounds
      {CSize(10, 40), CRect(0, 0, 80, 102), CRect(27, 0, 52, 102)},    // tall: the height bounds
      {CSize(50, 50), CRect(10, 20, 110, 70), CRect(35, 20, 85, 70)},  // square in a wide area
      {CSize(0, 20), CRect(0, 0, 80, 102), CRect()},                   // no picture
      {CSize(40, 20), CRect(5, 5, 5, 50), CRect()},                    // no area
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, CAboutPicture::Placement(c.picture, c.area)) << c.picture.cx;
}

// The box draws the maker's picture: PIL finds its colour in the middle of
// the placement and the dialog's face beside it; without a picture there is
// none.
TEST_F(DeskTest, AboutBoxDrawsThePicture) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  draw2d::InstallBackend();
  const CDllModule program(AfxGetInstanceHandle());
  const fs::path support = AfxNativePath(program.Get(CDllModule::eModuleSupport));
  fs::create_directories(support);
  CImage red;
  ASSERT_TRUE(red.Create(40, 20, 24));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) red.SetPixel(x, y, RGB(200, 30, 40));
  for (bool withPicture : {true, false}) {
    const fs::path file = support / "About.png";
    if (withPicture)
      ASSERT_GE(red.Save(CString(file.string().c_str())), 0);
    else
      fs::remove(file);
    const fs::path png = dir / (withPicture ? "about.png" : "about_none.png");
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    CRect placed, control;
    bool loaded = !withPicture;
    driver.Do(
        [&](CWnd& w) {
          auto& box = static_cast<CDynAboutBox&>(w);
          loaded = box.Picture().HasPicture();
          CRect window, client;
          w.GetWindowRect(&window);
          w.GetDlgItem(CDynAboutBox::kPicture)->GetWindowRect(&control);
          control.OffsetRect(-window.left, -window.top);
          client = CRect(0, 0, control.Width(), control.Height());
          placed = CAboutPicture::Placement(CSize(40, 20), client);
          placed.OffsetRect(control.left, control.top);
          CString why;
          EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.string().c_str()), &why)) << CStringA(why).GetString();
        },
        L"picture");
    driver.Press(IDOK);
    s.app.MainFrame()->SendMessage(WM_COMMAND, 57664);
    EXPECT_EQ(withPicture, loaded);
    const CPoint middle = placed.CenterPoint();
    const CPoint beside(control.CenterPoint().x, control.top + 2);  // above the placement, inside the control
    auto px = [](CPoint p) { return "im.getpixel((" + std::to_string(p.x) + "," + std::to_string(p.y) + "))"; };
    const std::string out = Python("from PIL import Image; im = Image.open(\"" + png.string() +
                                   "\").convert(\"RGB\"); print(" + px(middle) + ", " + px(beside) + ")");
    const std::string drawn = "(200, 30, 40)";
    EXPECT_EQ(withPicture, out.find(drawn) == 0) << out;
    EXPECT_EQ(std::string::npos, out.find(drawn, 2)) << out;
  }
}

}  // namespace
}  // namespace desktest
