// Speed of a long printed table: 10,000 lines laid out by the print engine
// and drawn into one PDF (A4, about 200 pages) through the print job, as a
// report is printed. Run by hand on a Release build, on one core:
//
//   taskset -c 0 build/bin/printbench [OUT.pdf] [LINES]
#include <afxwin.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "corebase/DataTree.h"
#include "corebase/PrintEngine.h"

namespace {

// The steady clock never jumps when the system time is set, so differences are true durations in
// seconds.
double since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Lays out in OnBeginPrinting, as the report views do.
class BenchView : public CPrintView {
 public:
  // Filled while printing runs and read by main afterwards, to separate layout from drawing.
  double layoutSeconds = 0;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override {
    CPrintView::OnBeginPrinting(pDC, pInfo);
    const auto t0 = std::chrono::steady_clock::now();
    // The layout yields the page count, which the print job needs before it draws the first page.
    pInfo->SetMaxPage(static_cast<UINT>(m_engine->WriteTempFile(-1)));
    layoutSeconds = since(t0);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : (std::filesystem::temp_directory_path() / "printbench.pdf").string();
  // A text that is no number gives 0, hence a table without rows.
  const int lines = argc > 2 ? std::atoi(argv[2]) : 10000;
  const std::string layout = out + ".prx";
  // The stream is a temporary and closes at the end of this statement, so the layout is complete
  // on disk before the engine opens it.
  std::ofstream(layout) << "#LINES 56\n"
                           "#HEADER\n#FONTSIZE 12\n#BOLD\nTeilstrecken {ANLAGE}\n#FONTSIZE 9\n#REGULAR\n"
                           "Nr    Bauteil               DN        Länge [m]   Durchfluss [l/s]   Druckverlust [hPa]\n"
                           "#RULE\n#ENDHEADER\n"
                           "#FOOTER\n#RULE\nSeite {PAGE} von {PAGES}\n#ENDFOOTER\n"
                           "#EACH TS\n{NR,-6}{BT,-22}{DN,-10}{L,9}{Q,19}{DP,21}\n#END\n";

  const auto t0 = std::chrono::steady_clock::now();
  CDataTree report;
  CDataTree* node = report.AddChild();
  node->AddValue(L"ANLAGE", L"Benchmark");
  const wchar_t* parts[] = {L"Rohr", L"T-Stück", L"Kugelhahn", L"Bogen 90°", L"Zapfstelle"};
  for (int i = 0; i < lines; ++i) {
    // The name must match the "#EACH TS" block of the layout, which prints one line for each such
    // child.
    CDataTree* ts = node->AddChild(L"TS");
    ts->AddValue(L"NR", i + 1);
    ts->AddValue(L"BT", parts[i % 5]);
    // The cycles differ in length, so rows vary but are the same on every run: i = 7 gives "DN
    // 20", as 7 % 6 is 1.
    ts->AddValue(L"DN", (L"DN " + std::to_wstring(15 + 5 * (i % 6))).c_str());
    ts->AddValue(L"L", 0.25 + (i % 400) * 0.125, L"%.2f");
    ts->AddValue(L"Q", 0.01 * (i % 97), L"%.3f");
    ts->AddValue(L"DP", 1.5 * (i % 31), L"%.1f");
  }
  const double buildSeconds = since(t0);

  // Declared before the frame and so destroyed after it; the view only gets the bare pointer.
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  if (!engine->SetMaskFilePath(CString(std::wstring(layout.begin(), layout.end()).c_str()))) {
    std::fprintf(stderr, "layout: %s\n", engine->GetLastError().ToUtf8().c_str());
    return 1;
  }
  engine->SetDataPtr(node);
  CBatchDriver batch;
  CUserInteractionDriverScope scope(batch);
  // The output path has to be set before StartPrinting, so that the run needs no one to enter it.
  batch.PresetPrintFile(CString(std::wstring(out.begin(), out.end()).c_str()));
  auto* view = new BenchView;
  view->SetPrintEngine(engine.get());
  CPrintFrame frame;
  frame.SetView(view);

  const auto t1 = std::chrono::steady_clock::now();
  const int pages = frame.StartPrinting(FALSE);
  const double printSeconds = since(t1);
  // Removed before the result is tested, so it goes after a failed print too.
  std::filesystem::remove(layout);
  if (pages <= 0) {
    std::fprintf(stderr, "no PDF written\n");
    return 1;
  }
  std::printf("lines %d  pages %d  PDF %s (%.1f MB)\n", lines, pages, out.c_str(),
              std::filesystem::file_size(out) / 1e6);
  // Layout runs inside StartPrinting, so it is subtracted: 3.0 s in all with 1.0 s of layout shows
  // 2.0 s for drawing.
  std::printf("data tree %.3f s  layout %.3f s  drawing and PDF %.3f s  layout + PDF %.3f s\n", buildSeconds,
              view->layoutSeconds, printSeconds - view->layoutSeconds, printSeconds);
  return 0;
}
