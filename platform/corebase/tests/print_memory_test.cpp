// The memory a report takes while it is printed and written as text does not
// grow with its pages: a report of 2,000 pages, printed into a PDF and written
// as a text file, against the same report of twelve pages (enough for every
// page worker of the PDF to take some), by the process's resident memory.
#include "corebase/DataTree.h"
#include "corebase/PrintEngine.h"

#include <unistd.h>
#include <gtest/gtest.h>

#include <afx/encoding.h>
#include <afx/sanitizer.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "PageReaders.h"

namespace fs = std::filesystem;

namespace {

// The least bound of the long report's stage, half of it: the sanitizer's allocator keeps more
// for each block it hands out.
constexpr long kFloorKb = VX_ADDRESS_SANITIZER ? 16384 : 8192;

// A line of /proc/self/status in kB ("VmRSS", "VmHWM").
long statusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(std::string(key) + ":", 0) == 0) return std::atol(line.c_str() + std::strlen(key) + 1);
  return -1;
}

// Sets the peak resident memory back to the present one; false where the system cannot.
bool resetPeak() {
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
  out.flush();
  return out.good();
}

class CLayingOutView : public CPrintView {
 public:
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override {
    CPrintView::OnBeginPrinting(pDC, pInfo);
    pInfo->SetMaxPage(static_cast<UINT>(m_engine->WriteTempFile(-1)));
  }
};

constexpr int kRowsPerPage = 59;  // what the layout's page holds
// The short report: past the first page every page worker of the PDF has pages, so that what the
// workers take for themselves (fonts, their surfaces, a thread's allocator) counts in both reports.
constexpr int kSmallPages = 12;

// A report of `pages` pages of full rows; the rows are the caller's data, made before the stage.
void fillReport(CDataTree& report, int pages) {
  CDataTree* node = report.AddChild(L"");
  node->AddValue(L"TITEL", L"Teilstrecken");
  for (int r = 0; r < pages * kRowsPerPage; ++r) {
    CDataTree* row = node->AddChild(L"TS");
    row->AddValue(L"NR", r + 1);
    row->AddValue(L"DN", L"DN 25");
    row->AddValue(L"L", 12.5 + r % 7, L"%.2f");
    row->AddValue(L"BT", L"Rohr mit T-Stück und Absperrung");
  }
}

struct Stage {
  long peakKb = 0;  // the peak resident memory above the one before
  int pages = 0;
  bool text = false;
};

// Lays the report out, prints it into a PDF and writes it as text, as the print themes do.
Stage runStage(const fs::path& dir, const std::wstring& layout, CDataTree& report) {
  Stage stage;
  const long before = statusKb("VmRSS");
  if (!resetPeak()) return stage;
  {
    std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
    if (!engine->SetMaskFilePath(layout.c_str())) return stage;
    engine->SetDataPtr(report.GetChild(0));
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    batch.PresetPrintFile(afx::NarrowToWide((dir / "bericht.pdf").string()).c_str());
    auto* view = new CLayingOutView;
    view->SetPrintEngine(engine.get());
    CPrintFrame frame;
    frame.SetView(view);
    stage.pages = frame.StartPrinting(FALSE);
    stage.text = engine->OutputToTextFile(afx::NarrowToWide((dir / "bericht.txt").string()).c_str(), 1) != FALSE;
  }
  stage.peakKb = statusKb("VmHWM") - before;
  return stage;
}

// Run in a process of its own (below): twelve pages, then 2,000, each after a short warm-up.
int measureInThisProcess(const fs::path& dir) {
  const fs::path layout = dir / "Bericht.prx";
  std::ofstream(layout) << "#HEADER\n{TITEL}  Seite {PAGE} von {PAGES}\n#RULE\n#ENDHEADER\n"
                           "#FOOTER\n#RULE\nFußzeile des Berichts\n#ENDFOOTER\n"
                           "#EACH TS\n{NR,6}  {DN,-8} {L,10} m  {BT}\n#END\n";
  CDataTree warm, one, many;
  fillReport(warm, 3);
  fillReport(one, kSmallPages);
  fillReport(many, 2000);
  const std::wstring path = layout.wstring();
  runStage(dir, path, warm);  // fonts, the PDF writer and the allocator set up
  const Stage small = runStage(dir, path, one);
  runStage(dir, path, warm);
  const Stage large = runStage(dir, path, many);
  std::printf("pages %d %d text %d %d peak_kb %ld %ld\n", small.pages, large.pages, small.text, large.text,
              small.peakKb, large.peakKb);
  return 0;
}

}  // namespace

// An engine that kept every page took some 120 MB more for the 2,000 pages here than for one. The
// stage of the long report may take no more than twice what that of the short one takes, and at
// least 16 MB (32 MB under the address sanitizer): the short report takes little since its text
// pages are written without cairo's surfaces (about 2 MB in a release build, 5 MB under the
// address sanitizer, where the long one takes 15 to 17 MB from run to run; in a release build 7 MB).
TEST(PrintMemoryTest, ThePeakOfTheReportStageDoesNotGrowWithThePages) {
  const fs::path dir = fs::temp_directory_path() / ("vx_printmemory_" + std::to_string(::getpid()));
  if (std::getenv("VX_PRINT_MEMORY_CHILD")) {
    measureInThisProcess(std::getenv("VX_PRINT_MEMORY_CHILD"));
    return;
  }
  if (!pagereaders::haveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // A process of its own, so that nothing else this program did counts; the address sanitizer's
  // quarantine would keep freed memory resident, so it is turned off there.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string cmd = "VX_PRINT_MEMORY_CHILD=" + pagereaders::quote(dir.string()) + " ASAN_OPTIONS=" +
                          pagereaders::quote(std::string(asan ? asan : "") + ":quarantine_size_mb=0") + " " +
                          pagereaders::quote(fs::read_symlink("/proc/self/exe").string()) +
                          " --gtest_filter=PrintMemoryTest.ThePeakOfTheReportStageDoesNotGrowWithThePages 2>&1";
  std::string out;
  ASSERT_TRUE(pagereaders::run(cmd, out)) << out;
  const size_t at = out.find("pages ");
  ASSERT_NE(at, std::string::npos) << out;
  std::istringstream in(out.substr(at));
  std::string word;
  int smallPages = 0, largePages = 0, smallText = 0, largeText = 0;
  long smallKb = 0, largeKb = 0;
  in >> word >> smallPages >> largePages >> word >> smallText >> largeText >> word >> smallKb >> largeKb;
  EXPECT_EQ(smallPages, kSmallPages) << out;
  EXPECT_EQ(largePages, 2000) << out;
  EXPECT_TRUE(smallText && largeText) << out;
  EXPECT_EQ(pagereaders::pdfInfo((dir / "bericht.pdf").string(), "Pages"), "2000");
  const long bound = 2 * std::max(smallKb, kFloorKb);
  EXPECT_LE(largeKb, bound) << out;
  std::printf("report stage peak above the start: %d pages %ld kB, 2,000 pages %ld kB (bound %ld kB)\n", kSmallPages,
              smallKb, largeKb, bound);
  fs::remove_all(dir);
}
