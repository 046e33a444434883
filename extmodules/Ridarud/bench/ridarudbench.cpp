// 50 walls of mixed shapes with two sanitary elements each: their
// calculation through the module against the same 50 planning calls made
// directly; then the print of every wall with two pictures into a PDF, and
// the picture rendering alone. Run by hand: VX_INSTALL_ROOT=data
// build/bin/ridarudbench
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "HostBridge/HostBridgeInterface.h"
#include "Ridarud/Ridarud.h"
#include "catalogue/ModulVarianten.h"
#include "interface/IfIwand.h"
#include "shell/BathShell.h"
#include "corebase/PrintEngine.h"
#include "draw2d/CairoBackend.h"

#include <cstdlib>
#include <filesystem>

// Seconds for two 800 x 600 pictures of each wall's database (benchpictures.cpp).
double RenderPictures(const std::vector<int>& numbers, const CString& path);

namespace {

// The inputs of one planning call, held by value so that it can be repeated after the caller's own
// objects are gone. The second flag remembers whether b was passed, because the replay must hand
// over a null pointer again where there was none.
struct Call {
  CIfIwandSettings settings;
  CIfIwand a, b;
  bool second = false;
  std::vector<CIfIwandEinbauvariante> variants;
};
// Filled once, in the recording pass, and replayed in every timing round.
std::vector<Call> g_calls;

// Stands in for IfIwand::create behind ridarudCreate: it copies the inputs, then forwards the call
// unchanged, so the walls still get their real result. The variant list holds pointers, hence the
// copy of each variant; GetNext advances p itself.
bool Recording(CIfIwandReportList& reports, CIfIwandStListe& l1, CIfIwandStListe& l2, CIfIwandStListe& l3, double& area,
               const CIfIwandSettings* s, const CIfIwand* a, const CIfIwand* b,
               const CIfIwandEinbauvarianteList& variants, bool dim) {
  Call c;
  c.settings = *s;
  c.a = *a;
  if (b) c.b = *b, c.second = true;
  for (POSITION p = variants.GetHeadPosition(); p;) c.variants.push_back(*variants.GetNext(p));
  g_calls.push_back(c);
  return IfIwand::create(reports, l1, l2, l3, area, s, a, b, variants, dim);
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main() {
  decideEdition();
  bathApp()->registerServices();
  ensureModuleVariantsLoaded();
  HostBridgeInterface::initHostBridge(true, CString());
  ridarudApp().initModule();
  std::unique_ptr<CProElement> project = htCreateElement(kTypProjekt, L"Bench");
  htSetProjekt(project.get());
  CProElement* storey = project->AdoptChild(htCreateElement(kTypGeschoss, L"EG"));
  htSetStoreyLevels(storey, 0, 2.75);
  // Repeats every ten walls. Shape 0 appears three times in the row, so 15 of the 50 walls get it
  // and each other shape gets 5.
  const int shapes[] = {0, 1, 6, 7, 8, 9, 0, 2, 3, 0};
  std::vector<CRidarudProElement*> walls;
  for (int i = 0; i < 50; ++i) {
    auto* w = dynamic_cast<CRidarudProElement*>(storey->AdoptChild(htCreateElement(kTypVorwand)));
    w->SetNumber(i + 1);
    w->setWandTyp(shapes[i % 10]);
    for (int k : {0, 2}) {
      CProElement* e = w->AdoptChild(htCreateElement(kTypSaniElement));
      // Numbers run through all walls: i = 3 gives 7 and 8, the last wall 99 and 100.
      e->SetNumber(2 * i + (k ? 2 : 1));
      auto* x = dynamic_cast<CSaniElemElex*>(getModuleData(e, kRidarudModul));
      // An element that already has type k gets its variant applied directly; the type is set only
      // when it differs.
      if (x->getSaniTyp() == k)
        x->applyEinbauvariante();
      else
        x->setSaniTyp(k);
    }
    walls.push_back(w);
  }
  // Recording is installed for this one untimed pass and removed before the rounds, so its copying
  // does not count in the module's time.
  ridarudCreate = &Recording;
  for (CRidarudProElement* w : walls) w->berechneKonstruktion();
  ridarudCreate = &IfIwand::create;

  const int rounds = 5;
  // Start values above any real time, so the first round replaces them. Keeping the minimum leaves
  // out rounds slowed by other load.
  double module = 1e9, direct = 1e9;
  for (int r = 0; r < rounds; ++r) {
    auto t0 = std::chrono::steady_clock::now();
    // The walls are only marked here; calcPending then does the work, inside the measured span.
    for (CRidarudProElement* w : walls) w->NeedToCalc(kRidarudModul, false);
    htGlobalData.calcPending(false);
    module = std::min(module, Seconds(std::chrono::steady_clock::now() - t0));
    t0 = std::chrono::steady_clock::now();
    for (Call& c : g_calls) {
      CString name;
      name.Format(L"Direkt_%i", c.a.number);
      // Last round's drawing is deleted first, so each round starts alike. The Direkt_ prefix
      // keeps these databases apart from the Ridarud_ ones that RenderPictures opens.
      HostBridgeInterface::deleteDb(name);
      HostBridgeInterface::setCurDb(name, true);
      CIfIwandEinbauvarianteList list;
      // The list takes raw pointers, so own keeps the copies alive until create has returned.
      std::vector<std::unique_ptr<CIfIwandEinbauvariante>> own;
      for (const CIfIwandEinbauvariante& v : c.variants) {
        own.push_back(std::make_unique<CIfIwandEinbauvariante>(v));
        list.AddTail(own.back().get());
      }
      CIfIwandReportList reports;
      CIfIwandStListe l1, l2, l3;
      double area = 0;
      IfIwand::create(reports, l1, l2, l3, area, &c.settings, &c.a, c.second ? &c.b : nullptr, list, true);
      while (!reports.IsEmpty()) delete reports.RemoveHead();
    }
    direct = std::min(direct, Seconds(std::chrono::steady_clock::now() - t0));
  }
  int errors = 0;
  for (CRidarudProElement* w : walls) errors += w->getFehler() > 0;
  std::printf("50 walls, 100 elements (%d with errors), best of %d:\n", errors, rounds);
  // A ratio above 1 is the module's overhead: 30 ms against 20 ms would print 1.50.
  std::printf("  module calculation  %.1f ms\n  direct create calls %.1f ms\n  ratio %.2f\n", module * 1e3,
              direct * 1e3, module / direct);

  // The print: every wall with two pictures, laid out and drawn into a PDF.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "ridarudbench";
  std::filesystem::create_directories(folder);
  ::setenv("TMPDIR", folder.string().c_str(), 1);
  ridarudApp().registerPrintLayouts();
  double print = 1e9, pictures = 1e9;
  int pages = 0;
  for (int r = 0; r < 3; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    CDrawTarget t;
    t.kind = CDrawTargetKind::Pdf;
    t.path = CString((folder / "Ridarud_Druck.pdf").c_str());
    // 1240 x 1754 units at 150 per inch are about 8.27 x 11.69 inches, an A4 page upright.
    t.width = 1240;
    t.height = 1754;
    t.unitsPerInch = 150;
    CString why;
    auto backend = draw2d::CreateBackend(t, why);
    CDC dc;
    dc.SetDrawBackend(backend);
    dc.m_bPrinting = TRUE;
    std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
    ridarudApp().printWalls(&dc, true, engine.get(), 2);
    // Gives the page count that the loop below needs, so it comes before any RenderPage.
    pages = engine->WriteTempFile();
    for (int p = 0; p < pages; ++p) {
      // StartPage is called only from the second page on: three pages mean two StartPage and three
      // EndPage calls.
      if (p > 0) dc.StartPage();
      engine->RenderPage(p);
      dc.EndPage();
    }
    dc.EndDoc();
    print = std::min(print, Seconds(std::chrono::steady_clock::now() - t0));

    // The pictures alone: two per wall from the constructed databases.
    std::vector<int> numbers;
    // RenderPictures forms the database names from these numbers, Ridarud_1 to Ridarud_50, so the
    // module calculation must have run before. It returns its own time.
    for (CRidarudProElement* w : walls) numbers.push_back(w->GetNumber());
    pictures = std::min(pictures, RenderPictures(numbers, CString((folder / "bild.bmp").c_str())));
  }
  std::printf(
      "print of %d pages with two pictures each, best of 3:\n  print %.1f ms\n  pictures alone %.1f ms "
      "(100 pictures of 800 x 600)\n  print / module calculation %.2f\n",
      pages, print * 1e3, pictures * 1e3, print / module);
  std::filesystem::remove_all(folder);

  // The global pointer is cleared before the project is destroyed, and the host bridge is shut
  // down last, when no element is left.
  htSetProjekt(nullptr);
  htClearAllMessages();
  project.reset();
  HostBridgeInterface::uninitHostBridge();
  return 0;
}
