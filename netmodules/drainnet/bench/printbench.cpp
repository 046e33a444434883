// Benchmark of the gravity results printout (run by hand): a synthetic sized building of stacks of
// ten storeys, on each storey a WC and a wash basin on single connection pipes into a collective
// connection pipe into the stack, each stack on a collecting pipe into the ground pipe. Timed
// apart: the printout's data tree, its pages laid out with "AW_Berechnung.prx", the PDF printed
// and the text export with "TXT_AW_Berechnung.prx"; then the bill of materials by group of a
// bill source standing in for the bill collection (per section a pipe line of its own DN and
// length, per fixture its article, two fittings per storey), laid out with "Stueckliste.prx".
// Prints the figures for 10,000 and 100,000 sections (or the counts given). Needs VX_INSTALL_ROOT for the layouts. The drinking-water
// module's report benchmark (reportbench) is the reference to run beside it.
#include <afx/path.h>
#include <afx/ui/driver.h>
#include <corebase/DataTree.h>
#include <corebase/PrintEngine.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../tests/SizingNetwork.h"
#include "drainnet/AwBill.h"
#include "drainnet/AwPrintouts.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

constexpr int kStoreys = 10;
constexpr int kPerStack = kStoreys * 4 + 1;  // sections: storeys × (stack, collective, 2 singles), collector

vxNetTeilstrecke* Sized(SizingNet& net, int type, int dn, double du, double length, double height, double slope) {
  vxNetTeilstrecke* s =
      net.sized(type, AW_MED_SCHMUTZ, dn, std::max(0.5 * std::sqrt(du), std::min(du, 2.0)), length, height);
  s->getTsDaten().du = static_cast<float>(du);
  s->getTsDaten().qww = static_cast<float>(0.5 * std::sqrt(du));
  s->getTsDaten().slope = static_cast<float>(slope);
  return s;
}

void Run(int sections, const std::string& layouts) {
  const Clock::time_point start = Clock::now();
  SizingNet b({50, 100, 125, 150, 200});
  std::vector<std::unique_ptr<AwBauteilFrame>> starts;
  const int stacks = std::max(1, sections / kPerStack);
  vxNetTeilstrecke* house = Sized(b, 5, 200, stacks * kStoreys * 2.5, 3.0, 0.06, 0.02);
  for (int j = 0; j < stacks; ++j) {
    vxNetTeilstrecke* collector = Sized(b, 4, 150, kStoreys * 2.5, 2.0, 0.02, 0.01);
    std::vector<vxNetTeilstrecke*> stack(kStoreys);
    for (int k = 0; k < kStoreys; ++k) stack[k] = Sized(b, 3, 100, (kStoreys - k) * 2.5, 3.0, 3.0, 0.0);
    for (int k = kStoreys - 1; k >= 0; --k) {
      vxNetTeilstrecke* collective = Sized(b, 2, 100, 2.5, 1.5, 0.03, 0.02);
      for (const double du : {2.0, 0.5}) {
        vxNetTeilstrecke* single = Sized(b, 1, du > 1.0 ? 100 : 50, du, 1.0, 0.02, 0.02);
        std::vector<vxNetTeilstrecke*> run{house, collector};
        for (int s = 0; s <= k; ++s) run.push_back(stack[s]);
        run.push_back(collective);
        run.push_back(single);
        vxNetFliessweg* path = b.path(run);
        starts.push_back(std::make_unique<AwBauteilFrame>(CString(), AW_VERBRAUCHER));
        starts.back()->setMedium(AW_MED_SCHMUTZ);
        starts.back()->getTsDaten().du = static_cast<float>(du);
        path->setStartBauteil(starts.back().get());
        path->setNumber(static_cast<int32_t>(b.installation->getFliesswege().GetSize()));
      }
    }
  }
  const double built = Seconds(start);

  Clock::time_point t = Clock::now();
  RefreshAwPrintStatistics();
  CDataTree root;
  CDataTree* node = root.AddChild(L"ANLAGE");
  AddAwBerechnungAnlage(b.installation, node, false);
  const double tree = Seconds(t);

  t = Clock::now();
  std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
  if (!engine->SetMaskFilePath(AfxWindowsPath(layouts + "AW_Berechnung.prx"))) {
    std::fprintf(stderr, "awprintbench: %s\n", CStringA(engine->GetLastError()).GetString());
    return;
  }
  engine->SetDataPtr(node);
  const int pages = engine->WriteTempFile(-1);
  const double laidOut = Seconds(t);

  t = Clock::now();
  const std::string pdf =
      (std::filesystem::temp_directory_path() / ("awprintbench_" + std::to_string(sections) + ".pdf")).string();
  int printed = 0;
  {
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    batch.PresetPrintFile(AfxWindowsPath(pdf));
    auto* view = new CPrintView;
    view->SetPrintEngine(engine.get());
    CPrintFrame frame;
    frame.SetView(view);
    printed = frame.StartPrinting(FALSE);
  }
  const double printTime = Seconds(t);

  t = Clock::now();
  std::unique_ptr<CPrintEngine> text(CPrintEngine::newInstance(nullptr));
  CDataTree textRoot;
  CDataTree* textNode = textRoot.AddChild(L"ANLAGE");
  AddAwBerechnungAnlage(b.installation, textNode, true);
  text->SetMaskFilePath(AfxWindowsPath(layouts + "TXT_AW_Berechnung.prx"));
  text->SetDataPtr(textNode);
  text->WriteTempFile(-1);
  const std::string txt =
      (std::filesystem::temp_directory_path() / ("awprintbench_" + std::to_string(sections) + ".txt")).string();
  const bool written = text->OutputToTextFile(AfxWindowsPath(txt), 1);
  const double textTime = Seconds(t);

  std::printf(
      "%7d sections, %6d flow paths: build %.2f s; tree %.3f s, layout %.3f s (%d pages), PDF %.3f s (%d pages), "
      "text export %.3f s%s\n",
      static_cast<int>(b.installation->getTeilstrecken().GetSize()),
      static_cast<int>(b.installation->getFliesswege().GetSize()), built, tree, laidOut, pages, printTime, printed,
      textTime, written ? "" : " (not written)");
  std::filesystem::remove(pdf);
  std::filesystem::remove(txt);

  // The bill: one line per section and fixture, as many lines as a collection would merge less.
  class GeneratedBill : public AwBillSource {
   public:
    explicit GeneratedBill(int sections) : m_sections(sections) {}
    bool collect(vxNetAnlage*, const CStringArray*, AwBillGroups& g) override {
      for (int i = 0; i < m_sections; ++i) {
        CString article, text;
        article.Format(L"R-%06d", i);
        text.Format(L"Rohr DN 100, Teilstrecke %d", i + 1);
        g.pipes.Add(new StLEntry(1.5f, L"m", L"0", CString(), article, text, CString(), CString(), 100, 0));
        if (i % 4 == 0)
          g.fixtures.Add(new StLEntry(1.0f, L"Stck", L"A", CString(), L"WC-1", L"WC", CString(), CString(), 0, 0));
        if (i % 2 == 0)
          g.fittings.Add(
              new StLEntry(2.0f, L"Stck", L"A", CString(), L"B-87", L"Bogen 87°", CString(), CString(), 100, 0));
      }
      return true;
    }

   private:
    int m_sections;
  } generated(static_cast<int>(b.installation->getTeilstrecken().GetSize()));
  const AwBillSourceScope billScope(generated);
  t = Clock::now();
  CDataTree billRoot;
  AddStuecklisteDaten(nullptr, billRoot, nullptr);
  const double billTree = Seconds(t);
  t = Clock::now();
  std::unique_ptr<CPrintEngine> bill(CPrintEngine::newInstance(nullptr));
  bill->SetMaskFilePath(AfxWindowsPath(layouts + "Stueckliste.prx"));
  bill->SetDataPtr(&billRoot);
  const int billPages = bill->WriteTempFile(-1);
  std::printf("%7s bill of materials: tree %.3f s, layout %.3f s (%d pages)\n", "", billTree, Seconds(t), billPages);
}

}  // namespace

int main(int argc, char** argv) {
  const char* root = std::getenv("VX_INSTALL_ROOT");
  if (!root) {
    std::fprintf(stderr, "awprintbench: VX_INSTALL_ROOT names no installation root\n");
    return 1;
  }
  const std::string layouts = std::string(root) + "/drainnet/PrintLayouts/";
  C12056Config settings;
  SetAwConfig(&settings);
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {10000, 100000};
  for (int n : counts)
    if (n > 0) Run(n, layouts);
  SetAwConfig(nullptr);
  return 0;
}
