// Pictures of a drawing through the graphics view control: the top view in
// wireframe (Draufsicht.png), the south-west iso view shaded (Iso_SW.png)
// and the top view as a poster at 1:50 on A4 pages (Plan_1-50.pdf).
#include "ViewJob.h"

#include <afx.h>
#include <afx/encoding.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "BatchLog.h"
#include "Files.h"
#include "arx/db.h"
#include "arx/dxf.h"
#include "draw2d/CairoBackend.h"
#include "vxGsManager/vxGsCtrl.h"

namespace vxbatch {

namespace {
// A4 at 150 dots per inch.
constexpr int kPageWidth = 1240, kPageHeight = 1754, kPageDpi = 150;

// Pages across the poster needs: its width at 1:50 after the fit to the page height.
int posterPages(const vxBaseExtents& e) {
  if (!e.isValid()) return 1;
  const double w = std::round(e.maxPoint.x - e.minPoint.x), h = std::round(e.maxPoint.y - e.minPoint.y);
  double pw = std::round(kPageDpi / 25.4 * w / 50), ph = std::round(kPageDpi / 25.4 * h / 50);
  if (ph > kPageHeight) pw = std::round(pw * kPageHeight / ph);
  const int pages = static_cast<int>(std::ceil(pw / kPageWidth));
  return pages < 1 ? 1 : (pages > 50 ? 50 : pages);
}

int poster(vxGsCtrl& ctrl, const CString& path) {
  CDrawTarget t;
  t.kind = CDrawTargetKind::Pdf;
  t.path = path;
  t.width = kPageWidth;
  t.height = kPageHeight;
  t.unitsPerInch = kPageDpi;
  CString why;
  auto backend = draw2d::CreateBackend(t, why);
  if (!backend) return Fail(why);
  CDC dc;
  dc.SetDrawBackend(backend);
  dc.m_bPrinting = TRUE;
  const int pages = posterPages(ctrl.getModelExtents());
  CPrintInfo info;
  info.SetMinPage(1);
  info.SetMaxPage(static_cast<UINT>(pages));
  for (int p = 1; p <= pages; ++p) {
    info.m_nCurPage = static_cast<UINT>(p);
    if (p > 1) dc.StartPage();
    if (!ctrl.printPoster(-1, &dc, &info, vxGsCtrl::kPrintExtents, 2048, 96)) {
      dc.AbortDoc();
      return Fail(L"cannot print the poster " + path);
    }
    dc.EndPage();
  }
  if (!dc.EndDoc()) return Fail(L"cannot write " + path + L": " + backend->GetLastError());
  Say(L"Plan 1:50 auf " + CString(std::to_wstring(pages).c_str()) + L" Seite(n): " + path);
  return 0;
}

int view(const CString& input, const CString& folder) {
  AcDbDatabase db(false, true);
  AcDbDxfReadReport report;
  if (db.dxfIn(input, &report) != Acad::eOk) return Fail(L"cannot read " + input);
  const RECT rc{0, 0, 800, 600};
  std::unique_ptr<vxGsCtrl, void (*)(vxGsCtrl*)> ctrl(vxGsCtrl::createInstance(L"", 0, rc, nullptr, 0xFFFF),
                                                      vxGsCtrl::destroyInstance);
  ctrl->setModelHasChanged(&db, false);
  struct Picture {
    const wchar_t* name;
    int viewpoint, style;
  };
  for (const Picture& p : {Picture{L"Draufsicht.png", vxGsCtrl::kTop, vxGsCtrl::kWireframe},
                           Picture{L"Iso_SW.png", vxGsCtrl::kIsoSW, vxGsCtrl::kShaded}}) {
    ctrl->setViewpoint(-1, p.viewpoint, false);
    ctrl->setViewStyle(-1, p.style, false);
    if (!ctrl->updateViews()) return Fail(L"cannot draw " + input);
    const CString path = Join(folder, p.name);
    if (!ctrl->createBMP(-1, path, 1600, 1200, false, 96, false)) return Fail(L"cannot write " + path);
    Say(CString(L"Bild: ") + path);
  }
  ctrl->setViewpoint(-1, vxGsCtrl::kTop, false);
  ctrl->setViewStyle(-1, vxGsCtrl::kWireframe, false);
  if (!ctrl->updateViews()) return Fail(L"cannot draw " + input);
  return poster(*ctrl, Join(folder, L"Plan_1-50.pdf"));
}
}  // namespace

int RunViewCommand(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "vxbatch: view takes a drawing and an output folder\n");
    return 2;
  }
  const CString input(afx::NarrowToWide(argv[2]).c_str());
  const CString out(afx::NarrowToWide(argv[3]).c_str());
  CString error = CheckInputAndOutput(input, out);
  if (error.IsEmpty()) error = CheckDrawingFile(input);
  if (!error.IsEmpty()) return Fail(error);
  OutputStage stage;
  error = stage.Begin(out);
  if (!error.IsEmpty()) return Fail(error);
  RemoveStageOnStopSignal(stage);
  g_shown = {stage.Folder(), out};
  const int rc = view(input, stage.Folder());
  g_shown = {};
  if (rc != 0) return Fail(L"nothing written into " + out);
  error = stage.Commit();
  if (!error.IsEmpty()) return Fail(error + L"; nothing written into " + out);
  Say(L"fertig: " + out);
  return 0;
}

}  // namespace vxbatch
