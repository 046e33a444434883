// A dialog's chart printed on its own through its print button: one PDF page
// with the picture and the two diagram texts, the other reports left out, the
// front page's and remarks' ticks back after the dialog, the chart's bitmap
// gone; a chart that cannot be written is reported and nothing printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <VexaroCharts/ChartCtrl.h>

#include "../sizing/SizedDrawingFixture.h"
#include "PageReaders.h"
#include "netframework/NetModule.h"
#include "netframework/PrintThemes.h"
#include "potablenet/PrintDiagramBtn.h"
#include "potablenet/ValveHelpers.h"
#include "reports/ReportFrame.h"

namespace {

enum : UINT { IDD_DIAGRAMM = 6420, IDC_PRINT = 6421 };

class CDiagrammDlg : public CDialog {
 public:
  CDiagrammDlg() : CDialog(IDD_DIAGRAMM) {
    CDialogTemplate t(IDD_DIAGRAMM, L"Kennlinie", 300, 200);
    t.LText(1015, L"Placeholder", CRect(10, 10, 210, 160))
        .PushButton(IDC_PRINT, L"", CRect(220, 10, 240, 30))
        .DefPushButton(IDOK, L"OK", CRect(240, 180, 290, 195));
    SetTemplate(t);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (withChart) {
      SetupKennlinieDiagram(this, &chart);
      DrawDruckverlustKennlinie(&chart, {L"Ventil", 0.0, 2.0, 100.0}, {}, 1.0, 0.0, nullptr, nullptr);
    }
    button.attach(this, withChart ? &chart : nullptr, IDC_PRINT, drawingImage);
    SetDiagramPositionText(L"Position des Bauteils: Nicht benannt");
    SetDiagramDetailsText(L"Kennlinie des Ventils");
    return TRUE;
  }
  CChartCtrl chart;
  CPrintDiagramBtn button;
  bool withChart = true;
  int drawingImage = 0;
};

// Keeps what the registry looks like while the print dialog asks.
struct PrintWatch : CScriptedDriver {
  int firstTick = -1, secondTick = -1;
  bool diagramMode = false;
  BOOL ChoosePrintFile(CPrintDialog& dlg, CString& path) override {
    POSITION pos = nullptr;
    CPrintThemeRegistry& registry = GetPrintThemeRegistry();
    if (PRINTINFO_DATA* first = registry.GetFirstSubTheme(pos, CString())) {
      firstTick = first->ticked;
      if (PRINTINFO_DATA* second = registry.GetNextSubTheme(pos)) secondTick = second->ticked;
    }
    diagramMode = IsDiagramMode();
    return CScriptedDriver::ChoosePrintFile(dlg, path);
  }
};

class DiagramPrintTest : public SizedDrawingFixture {
 protected:
  void TearDown() override {
    SetDiagramMode(false);
    SizedDrawingFixture::TearDown();
  }
  std::filesystem::path chartImage() const {
    return AfxNativePath(GetModuleDataFolder(GetModuleObject()) + L"Chart.bmp");
  }
};

}  // namespace

TEST_F(DiagramPrintTest, ChartAloneOnOnePageWithItsTexts) {
  for (const char* tool : {"pdfinfo", "pdftotext", "pdfimages"})
    if (!pagereaders::haveTool(tool)) GTEST_SKIP() << tool << " is not installed";
  recalculate();  // the network's reports are offered outside diagram mode
  ASSERT_TRUE(IsNetReportAvailable()) << settings().networkState << " " << net->getAnlagen().GetSize() << " "
                                      << (net->getCurrentAnlage() != nullptr);
  CPrintThemeRegistry& registry = GetPrintThemeRegistry();
  RegisterFrameworkPrintThemes();
  POSITION pos = nullptr;
  PRINTINFO_DATA* first = registry.GetFirstSubTheme(pos, CString());
  PRINTINFO_DATA* second = first ? registry.GetNextSubTheme(pos) : nullptr;
  ASSERT_TRUE(first && second);
  const int ticks[2] = {first->ticked, second->ticked};
  first->ticked = second->ticked = 1;

  PrintWatch driver;
  CUserInteractionDriverScope scope(driver);
  const CString pdf = tempFile("Diagramm.pdf");
  {
    CDiagrammDlg dlg;
    driver.ExpectDialog(IDD_DIAGRAMM)
        .Press(CPrintDiagramBtn::kId)
        .PickPrintFile(pdf)
        .Do([&](CWnd&) { EXPECT_FALSE(std::filesystem::exists(chartImage())); }, L"bitmap gone")
        .Press(IDOK);
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(0u, driver.Remaining()) << driver.RemainingDescription().GetString();
  }
  EXPECT_EQ(0, driver.firstTick);
  EXPECT_EQ(0, driver.secondTick);
  EXPECT_TRUE(driver.diagramMode);
  EXPECT_TRUE(IsDiagramMode());  // until the module's print command
  // After the dialog: the ticks as before the click, the theme gone, the texts empty.
  pos = nullptr;
  first = registry.GetFirstSubTheme(pos, CString());
  second = registry.GetNextSubTheme(pos);
  EXPECT_EQ(1, first->ticked);
  EXPECT_EQ(1, second->ticked);
  pos = nullptr;
  EXPECT_EQ(nullptr, registry.GetFirstSubTheme(pos, L"Diagramm"));
  EXPECT_TRUE(GetDiagramPositionText().IsEmpty());
  EXPECT_TRUE(GetDiagramDetailsText().IsEmpty());
  first->ticked = ticks[0];
  second->ticked = ticks[1];

  const std::string file = AfxNativePath(pdf);
  EXPECT_EQ("1", pagereaders::pdfInfo(file, "Pages"));
  const std::string text = pagereaders::pdfText(file);
  for (const char* expected : {"Diagramm", "Position des Bauteils: Nicht benannt", "Kennlinie des Ventils"})
    EXPECT_NE(std::string::npos, text.find(expected)) << expected << "\n" << text;
  std::string images;
  ASSERT_TRUE(pagereaders::run("pdfimages -list " + pagereaders::quote(file), images));
  // Two heading lines, then one line per image.
  EXPECT_EQ(3, std::count(images.begin(), images.end(), '\n')) << images;
}

TEST_F(DiagramPrintTest, NoPrintWithoutAChartOrWhenItCannotBeWritten) {
  struct Case {
    bool withChart;
    int drawingImage;
    bool message;
  };
  // Without chart and drawing flag a click does nothing; a chart without window writes no bitmap.
  const Case cases[] = {{false, 0, false}, {true, 0, true}};
  for (const Case& c : cases) {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    CDiagrammDlg dlg;
    dlg.withChart = c.withChart;
    dlg.drawingImage = c.drawingImage;
    auto& steps = driver.ExpectDialog(IDD_DIAGRAMM);
    if (c.withChart) steps.Do([&](CWnd&) { dlg.chart.DestroyWindow(); }, L"chart gone");
    steps.Press(CPrintDiagramBtn::kId);
    if (c.message) steps.Answer(IDOK, L"Diagramm konnte nicht erzeugt werden!");
    steps.Press(IDOK);
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(0u, driver.Remaining()) << driver.RemainingDescription().GetString();
    EXPECT_FALSE(IsDiagramMode());
  }
}
