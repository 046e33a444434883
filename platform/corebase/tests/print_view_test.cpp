// A print job run by the print frame over its view: the preview into PNG
// pictures, the print into one PDF, both read by independent readers;
// cancelled and failed jobs.
#include "corebase/DataTree.h"
#include "corebase/PrintEngine.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <afx/encoding.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "EnvScope.h"
#include "PageReaders.h"

namespace fs = std::filesystem;

namespace {

// A view as the modules derive it: lays out in OnBeginPrinting, prints pages.
class CReportView : public CPrintView {
 public:
  std::vector<UINT> printed;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override {
    CPrintView::OnBeginPrinting(pDC, pInfo);
    pInfo->SetMaxPage(static_cast<UINT>(m_engine->WriteTempFile(-1)));
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    printed.push_back(pInfo->m_nCurPage);
    CPrintView::OnPrint(pDC, pInfo);
  }
};

class PrintFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("vx_printframe_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    AfxSetBatchLogSink([this](const CString& l) { log.push_back(l); });
    engine.reset(CPrintEngine::newInstance(nullptr));
    ASSERT_TRUE(engine->SetMaskFilePath(
        afx::NarrowToWide(std::string(VX_TEST_DATA_DIR) + "/print/TXT_Teilstrecken.prx").c_str()));
    for (int i = 0; i < 2; ++i) {
      CDataTree* node = report.AddChild()->AddChild(L"ANLAGE");
      engine->SetDataPtr(node->GetParent());
      node->AddValue(L"ANLAGE", i == 0 ? L"Nord" : L"Süd");
    }
    view = new CReportView;
    view->SetPrintEngine(engine.get());
    frame.SetView(view);
  }
  void TearDown() override {
    AfxSetBatchLogSink(nullptr);
    fs::remove_all(dir);
  }
  CString path(const char* name) const { return CString(afx::NarrowToWide((dir / name).string()).c_str()); }
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  fs::path dir;
  std::vector<CString> log;
  std::unique_ptr<CPrintEngine> engine;
  CDataTree report;
  CReportView* view = nullptr;
  CPrintFrame frame;
};

// Without a folder of its own the preview goes to the user's temporary
// folder; its message names that folder as the system writes it.
TEST_F(PrintFrameTest, PreviewMessageNamesTheDefaultFolderWithSlashes) {
  const fs::path temp = dir / "temp";
  fs::create_directories(temp);
  fs::permissions(temp, fs::perms::owner_all, fs::perm_options::replace);
  EnvScope env;
  env.Set("TMPDIR", temp.c_str());
  EXPECT_EQ(frame.StartPrinting(TRUE), 2);
  EXPECT_TRUE(fs::exists(temp / "Druckvorschau" / "Vorschau_002.png"));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(),
            CString(afx::NarrowToWide("Druckvorschau: 2 Seiten in " + temp.string() + "/Druckvorschau/").c_str()));
}

TEST_F(PrintFrameTest, PreviewDrawsEveryPageIntoAPicture) {
  std::ofstream(dir / "Vorschau_007.png") << "from an earlier preview";
  frame.SetPreviewFolder(path(""));
  EXPECT_EQ(frame.StartPrinting(TRUE), 2);
  EXPECT_EQ(view->printed, (std::vector<UINT>{1, 2}));
  EXPECT_EQ(files(), (std::vector<std::string>{"Vorschau_001.png", "Vorschau_002.png"}));
  ASSERT_EQ(view->GetPreviewFiles().size(), 2u);
  EXPECT_EQ(view->GetPreviewFiles()[1], path("Vorschau_002.png"));
  EXPECT_EQ(log.back(), L"Druckvorschau: 2 Seiten in " + path(""));
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-pil";
  // A4 at 100 pixels per inch; the first line of text (the header) is dark.
  std::string out;
  ASSERT_TRUE(pagereaders::run(std::string(pagereaders::kPython) + " -c \"from PIL import Image; im=Image.open(" +
                                   pagereaders::quote((dir / "Vorschau_001.png").string()) +
                                   ").convert('L'); print(im.size, min(im.crop((70,50,700,90)).getdata()), "
                                   "min(im.crop((0,0,60,1169)).getdata()))\"",
                               out))
      << out;
  EXPECT_EQ(out, "(827, 1169) 0 255\n");  // text within the margins, nothing left of them
}

// The preview's default folder lies in the user's private folder, not in a
// shared temporary folder where another user made "Druckvorschau" first.
TEST_F(PrintFrameTest, PreviewGoesToThePrivateFolderNotASharedOne) {
  fs::create_directories(dir / "shared");
  ::chmod((dir / "shared").c_str(), 01777);
  fs::create_directories(dir / "victim");
  fs::create_directory_symlink(dir / "victim", dir / "shared" / "Druckvorschau");
  fs::create_directories(dir / "home");
  EnvScope env;
  env.Set("TMPDIR", (dir / "shared").string());
  env.Set("HOME", (dir / "home").string());
  env.Set("XDG_CACHE_HOME", nullptr);
  EXPECT_EQ(frame.StartPrinting(TRUE), 2);
  const fs::path privateFolder = dir / "home" / ".cache" / "vexaro" / "Temp";
  EXPECT_EQ(AfxNativePath(view->GetPreviewFolder()), (privateFolder / "Druckvorschau").string() + "/");
  ASSERT_EQ(view->GetPreviewFiles().size(), 2u);
  EXPECT_TRUE(fs::exists(AfxNativePath(view->GetPreviewFiles()[0])));
  EXPECT_EQ(AfxNativePath(view->GetPreviewFiles()[0]).rfind(privateFolder.string(), 0), 0u);
  EXPECT_TRUE(fs::is_empty(dir / "victim"));
  struct stat st {};
  ASSERT_EQ(0, ::lstat(privateFolder.c_str(), &st));
  EXPECT_EQ(0700u, st.st_mode & 07777);
}

TEST_F(PrintFrameTest, PrintWritesAllPagesIntoOnePdf) {
  if (!pagereaders::haveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils";
  CBatchDriver batch;
  CUserInteractionDriverScope scope(batch);
  batch.PresetPrintFile(path("Bericht.pdf"));
  EXPECT_EQ(frame.StartPrinting(FALSE), 2);
  EXPECT_EQ(view->GetOutputPath(), path("Bericht.pdf"));
  EXPECT_EQ(files(), (std::vector<std::string>{"Bericht.pdf"}));
  EXPECT_EQ(log.back(), L"Drucken: 2 Seiten in " + path("Bericht.pdf"));
  const std::string pdf = (dir / "Bericht.pdf").string();
  EXPECT_EQ(pagereaders::pdfInfo(pdf, "Pages"), "2");
  EXPECT_NE(pagereaders::pdfInfo(pdf, "Page size").find("(A4)"), std::string::npos);
  EXPECT_NE(pagereaders::pdfText(pdf, 2, 2).find("Anlage: Süd"), std::string::npos);

  // No path given: cancelled, logged, nothing written.
  log.clear();
  EXPECT_EQ(frame.StartPrinting(FALSE), 0);
  EXPECT_EQ(log, (std::vector<CString>{L"Print dialog cancelled (no PDF file given)", L"Drucken abgebrochen"}));
}

// A print asked for its first page's picture draws it from the print's own layout: the same
// pixels as the preview's first page, not those of the second; written after the PDF.
TEST_F(PrintFrameTest, PrintDrawsTheFirstPagePictureAsThePreviewDoes) {
  if (!pagereaders::haveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils";
  frame.SetPreviewFolder(path("vorschau"));
  ASSERT_EQ(frame.StartPrinting(TRUE), 2);
  view->printed.clear();
  CBatchDriver batch;
  CUserInteractionDriverScope scope(batch);
  batch.PresetPrintFile(path("Bericht.pdf"));
  view->SetFirstPagePicture(path("Seite1.png"));
  log.clear();
  EXPECT_EQ(frame.StartPrinting(FALSE), 2);
  EXPECT_TRUE(view->FirstPagePictureWritten());
  EXPECT_EQ(view->printed, (std::vector<UINT>{1, 1, 2}));  // page 1 for the picture and for the PDF
  EXPECT_EQ(pagereaders::pdfInfo((dir / "Bericht.pdf").string(), "Pages"), "2");
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], L"Drucken: 2 Seiten in " + path("Bericht.pdf"));
  EXPECT_EQ(log.back(), L"Druckvorschau: Seite 1 in " + path("Seite1.png"));
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-pil";
  std::string out;
  ASSERT_TRUE(pagereaders::run(
      std::string(pagereaders::kPython) +
          " -c \"import sys; from PIL import Image, ImageChops; a, b, c = (Image.open(p).convert('RGB') for p in "
          "sys.argv[1:]); print(a.size, ImageChops.difference(a, b).getbbox() is None, "
          "ImageChops.difference(a, c).getbbox() is None, min(a.convert('L').getdata()))\" " +
          pagereaders::quote((dir / "Seite1.png").string()) + " " +
          pagereaders::quote((dir / "vorschau" / "Vorschau_001.png").string()) + " " +
          pagereaders::quote((dir / "vorschau" / "Vorschau_002.png").string()),
      out))
      << out;
  EXPECT_EQ(out, "(827, 1169) True False 0\n");  // page 1's pixels, with text on it
}

// A picture that cannot be written leaves the PDF as it is and says so with the picture's path.
TEST_F(PrintFrameTest, UnwrittenFirstPagePictureNamesItsPath) {
  CBatchDriver batch;
  CUserInteractionDriverScope scope(batch);
  batch.PresetPrintFile(path("Bericht.pdf"));
  view->SetFirstPagePicture(path("kein Ordner/Seite1.png"));
  EXPECT_EQ(frame.StartPrinting(FALSE), 2);
  EXPECT_FALSE(view->FirstPagePictureWritten());
  EXPECT_EQ(files(), (std::vector<std::string>{"Bericht.pdf"}));
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().Find(L"Druckvorschau kann nicht geschrieben werden: "), -1) << log.back().ToUtf8();
  EXPECT_NE(log.back().Find(path("kein Ordner/Seite1.png")), -1) << log.back().ToUtf8();
}

// A view whose kept pages cannot be read back once their data went, as on a full disk: the pages'
// temporary file may not grow while the first page is drawn (what it holds is still buffered).
class CLosingView : public CReportView {
 public:
  struct rlimit old {};
  void (*oldHandler)(int) = nullptr;
  bool limited = false;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override {
    CReportView::OnBeginPrinting(pDC, pInfo);
    ASSERT_TRUE(m_engine->LetGoOfData());
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit none = old;
    none.rlim_cur = 0;
    limited = setrlimit(RLIMIT_FSIZE, &none) == 0;
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    CReportView::OnPrint(pDC, pInfo);
    Restore();
  }
  void Restore() {
    if (!limited) return;
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    limited = false;
  }
};

// A kept page that cannot be read back is not printed empty: the print fails, says why, leaves no PDF.
TEST_F(PrintFrameTest, PageThatCannotBeReadBackFailsThePrint) {
  std::ofstream(dir / "Bericht.prx") << "#LINES 20\nAnlage: {ANLAGE}\n";
  ASSERT_TRUE(engine->SetMaskFilePath(path("Bericht.prx")));
  for (int i = 0; i < report.GetChildCount(); ++i) engine->SetDataPtr(report.GetChild(i));
  auto* losing = new CLosingView;
  losing->SetPrintEngine(engine.get());
  frame.SetView(losing);
  CBatchDriver batch;
  CUserInteractionDriverScope scope(batch);
  batch.PresetPrintFile(path("Bericht.pdf"));
  const int printed = frame.StartPrinting(FALSE);
  losing->Restore();
  EXPECT_EQ(printed, 0);
  EXPECT_EQ(files(), (std::vector<std::string>{"Bericht.prx"}));
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().Find(L"Seiten nicht lesbar"), -1) << log.back().ToUtf8();
  EXPECT_NE(log.back().Find(L"File too large"), -1) << log.back().ToUtf8();
  EXPECT_EQ(CPrintEngine::TakeLostPages(), 0);  // told once
}

// A PDF that cannot be written: the message names the file, an old file
// stays, no temporary file is left.
TEST_F(PrintFrameTest, FailedWritesNameThePath) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  const CString missing = path("kein Ordner/Bericht.pdf");
  driver.PickPrintFile(missing).Answer(IDOK, missing);
  EXPECT_EQ(frame.StartPrinting(FALSE), 0);
  EXPECT_EQ(driver.Remaining(), 0u);

  std::ofstream(dir / "taken") << "old";
  fs::create_directory(dir / "Bericht.pdf");  // a folder where the file should go
  driver.PickPrintFile(path("Bericht.pdf")).Answer(IDOK, path("Bericht.pdf"));
  EXPECT_EQ(frame.StartPrinting(FALSE), 0);
  EXPECT_EQ(driver.Remaining(), 0u);
  EXPECT_EQ(files(), (std::vector<std::string>{"Bericht.pdf", "taken"}));
  EXPECT_TRUE(fs::is_directory(dir / "Bericht.pdf"));
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The log lines of a print into `from`.pdf/.png as they read for `to`.
std::vector<CString> Renamed(std::vector<CString> lines, const CString& from, const CString& to) {
  for (CString& line : lines) line.Replace(from, to);
  return lines;
}

// Under a print-beside scope the laid-out pages are rendered on a thread of their own from what
// the print noted: the print answers at once with its pages, says nothing of them until awaited,
// and then writes what the print in turn writes (the PDF's text, the picture byte for byte, the
// same log lines in the same order), though meanwhile the engine's data go, the engine lays out
// other pages and this thread draws text of its own.
TEST_F(PrintFrameTest, PagesRenderedBesideWriteWhatThePrintInTurnWrites) {
  if (!pagereaders::haveTool("pdftotext")) GTEST_SKIP() << "poppler-utils";
  CBatchDriver batch;
  CUserInteractionDriverScope driver(batch);
  batch.PresetPrintFile(path("turn.pdf"));
  view->SetFirstPagePicture(path("turn.png"));
  log.clear();
  ASSERT_EQ(frame.StartPrinting(FALSE), 2);
  const std::vector<CString> inTurn = log;
  ASSERT_EQ(inTurn.size(), 3u);  // the dialog, the PDF, the picture

  view->printed.clear();
  log.clear();
  batch.PresetPrintFile(path("beside.pdf"));
  view->SetFirstPagePicture(path("beside.png"));
  std::vector<CString> atHandOver;
  {
    CPrintBesideScope beside([&] { atHandOver = log; });
    EXPECT_EQ(frame.StartPrinting(FALSE), 2);
    ASSERT_TRUE(beside.Beside());
    EXPECT_TRUE(view->FirstPagePictureWritten());
    EXPECT_EQ(view->printed, (std::vector<UINT>{1, 2}));  // each page noted once
    EXPECT_EQ(log, atHandOver);                           // nothing said of the pages yet
    report.cleanUp();
    std::ofstream(dir / "Andere.prx") << "#LINES 5\nAndere Seite {X}\n";
    ASSERT_TRUE(engine->SetMaskFilePath(path("Andere.prx")));
    CDataTree other;
    other.AddChild()->AddValue(L"X", L"1");
    engine->SetDataPtr(&other);
    EXPECT_EQ(engine->WriteTempFile(-1), 1);
    CDC dc;
    for (int i = 0; i < 200; ++i) {
      CFont font;
      font.CreateFont(-10 - i % 5, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH,
                      L"DejaVu Sans Mono");
      CFont* old = dc.SelectObject(&font);
      dc.GetTextExtent(L"0000", 4);
      dc.SelectObject(old);
    }
    const CPrintBesideScope::Outcome done = beside.Await();
    EXPECT_EQ(done.printed, 2);
    EXPECT_TRUE(done.pictureWritten);
    EXPECT_FALSE(beside.Beside());
  }
  EXPECT_EQ(atHandOver, Renamed({inTurn[0]}, L"turn", L"beside"));
  EXPECT_EQ(log, Renamed(inTurn, L"turn", L"beside"));
  EXPECT_EQ(pagereaders::pdfInfo((dir / "beside.pdf").string(), "Pages"), "2");
  const std::string text = pagereaders::pdfText((dir / "beside.pdf").string());
  EXPECT_NE(text.find("Anlage: Süd"), std::string::npos) << text;
  EXPECT_EQ(text, pagereaders::pdfText((dir / "turn.pdf").string()));
  const std::string picture = Bytes(dir / "beside.png");
  EXPECT_GT(picture.size(), 1000u);
  EXPECT_TRUE(picture == Bytes(dir / "turn.png"));
}

// What the print beside fails at, it reports as the print in turn does, when awaited: a picture
// that cannot be written is named with its path after the PDF's line; the PDF stays written.
TEST_F(PrintFrameTest, PrintBesideReportsItsFailuresAsThePrintInTurn) {
  CBatchDriver batch;
  CUserInteractionDriverScope driver(batch);
  batch.PresetPrintFile(path("Bericht.pdf"));
  view->SetFirstPagePicture(path("kein Ordner/Seite1.png"));
  log.clear();
  ASSERT_EQ(frame.StartPrinting(FALSE), 2);
  const std::vector<CString> inTurn = log;
  fs::remove(dir / "Bericht.pdf");
  batch.PresetPrintFile(path("Bericht.pdf"));
  log.clear();
  CPrintBesideScope beside;
  EXPECT_EQ(frame.StartPrinting(FALSE), 2);
  ASSERT_TRUE(beside.Beside());
  EXPECT_EQ(log.size(), 1u);  // the dialog's line alone
  const CPrintBesideScope::Outcome done = beside.Await();
  EXPECT_EQ(done.printed, 2);
  EXPECT_FALSE(done.pictureWritten);
  EXPECT_EQ(log, inTurn);
  EXPECT_TRUE(fs::exists(dir / "Bericht.pdf"));
  EXPECT_FALSE(fs::exists(dir / "kein Ordner"));
}

// A view that draws on the page itself, besides its engine's pages.
class CDrawingView : public CReportView {
 public:
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    CReportView::OnPrint(pDC, pInfo);
    pDC->TextOut(0, 0, L"Entwurf", 7);
  }
};

// Pages that are not all the engines' kept pages are printed in turn under the scope: a view that
// draws on its pages itself, and a layout whose pages only #NEWPAGE ends (laid out again from its
// data when drawn).
TEST_F(PrintFrameTest, PagesNotKeptArePrintedInTurnUnderTheScope) {
  std::ofstream(dir / "TXT_Ohne_Zeilen.prx") << "Anlage: {ANLAGE}\n#NEWPAGE\n";
  struct Case {
    const char* what;
    bool drawing;
    const char* layout;  // null: the fixture's
  } cases[] = {{"a view drawing itself", true, nullptr}, {"pages only #NEWPAGE ends", false, "TXT_Ohne_Zeilen.prx"}};
  CBatchDriver batch;
  CUserInteractionDriverScope driver(batch);
  for (const Case& c : cases) {
    if (c.layout) {
      ASSERT_TRUE(engine->SetMaskFilePath(path(c.layout)));
      for (int i = 0; i < report.GetChildCount(); ++i) engine->SetDataPtr(report.GetChild(i));
    }
    CReportView* printing = c.drawing ? new CDrawingView : new CReportView;
    printing->SetPrintEngine(engine.get());
    frame.SetView(printing);
    batch.PresetPrintFile(path("Bericht.pdf"));
    log.clear();
    bool handedOver = false;
    CPrintBesideScope beside([&] { handedOver = true; });
    EXPECT_GT(frame.StartPrinting(FALSE), 0) << c.what;
    EXPECT_FALSE(beside.Beside()) << c.what;
    EXPECT_FALSE(handedOver) << c.what;
    ASSERT_FALSE(log.empty()) << c.what;
    EXPECT_EQ(log.back().Find(L"Drucken: "), 0) << c.what << ": " << log.back().ToUtf8();
    EXPECT_TRUE(fs::exists(dir / "Bericht.pdf")) << c.what;
  }
}

// A view that hands the job a print dialog whose PDF was chosen before:
// printed there without asking; one without a PDF still asks.
class CChosenPrinterView : public CReportView {
 public:
  CPrintDialog* chosen = nullptr;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    pInfo->m_pPD = chosen;
    return CReportView::OnPreparePrinting(pInfo);
  }
};

TEST_F(PrintFrameTest, PrintDialogOfTheViewIsUsedWithoutAsking) {
  if (!pagereaders::haveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils";
  auto* chosenView = new CChosenPrinterView;
  chosenView->SetPrintEngine(engine.get());
  frame.SetView(chosenView);
  CPrintDialog setup(TRUE);
  chosenView->chosen = &setup;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.PickPrintFile(path("Gewaehlt.pdf"));
  ASSERT_EQ(setup.DoModal(), IDOK);
  EXPECT_EQ(frame.StartPrinting(FALSE), 2);  // the script has no second answer
  EXPECT_EQ(pagereaders::pdfInfo((dir / "Gewaehlt.pdf").string(), "Pages"), "2");

  CPrintDialog unset(TRUE);
  chosenView->chosen = &unset;
  driver.PickPrintFile(path("Gefragt.pdf"));
  EXPECT_EQ(frame.StartPrinting(FALSE), 2);
  EXPECT_EQ(driver.Remaining(), 0u);
  EXPECT_TRUE(fs::exists(dir / "Gefragt.pdf"));
}

}  // namespace
