// Speed of the view control on a large drawing (fixturegen --building 100 20 4 --bare):
// reading the DXF (the reference), the first draw (compiling the lists), a
// replayed redraw, and pictures of 1600 x 1200 (top wireframe, south-west shaded).
#include <chrono>
#include <cstdio>
#include <string>

#include "arx/db.h"
#include "gldraw/gldraw.h"
#include "vxGsManager/vxGsCtrl.h"

namespace {
double ms(std::chrono::steady_clock::time_point a) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count();
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gsbench <drawing.dxf> <output folder>\n");
    return 2;
  }
  const std::string in = argv[1], out = argv[2];
  auto t = std::chrono::steady_clock::now();
  AcDbDatabase db(false, true);
  if (db.dxfIn(std::wstring(in.begin(), in.end()).c_str()) != Acad::eOk) return 1;
  std::printf("read DXF            %9.1f ms\n", ms(t));
  const RECT rc{0, 0, 800, 600};
  vxGsCtrl* c = vxGsCtrl::createInstance(L"", 0, rc, nullptr, 0xFFFF);
  c->setModelHasChanged(&db, false);
  c->setViewStyle(-1, 5, false);
  t = std::chrono::steady_clock::now();
  c->updateViews();  // scene, extents and the first draw
  std::printf("first draw          %9.1f ms\n", ms(t));
  t = std::chrono::steady_clock::now();
  for (int i = 0; i < 10; ++i) c->redrawGl();
  std::printf("replayed redraw     %9.1f ms (mean of 10)\n", ms(t) / 10);
  const std::string top = out + "/bench_top.png", iso = out + "/bench_iso.png";
  t = std::chrono::steady_clock::now();
  c->createBMP(-1, CString(top.c_str()), 1600, 1200, false, 96, false);
  std::printf("createBMP top wire  %9.1f ms\n", ms(t));
  c->setViewpoint(-1, 6, false);
  c->setViewStyle(-1, 2, false);
  c->updateViews();
  t = std::chrono::steady_clock::now();
  c->createBMP(-1, CString(iso.c_str()), 1600, 1200, false, 96, false);
  std::printf("createBMP SW shaded %9.1f ms\n", ms(t));
  vxGsCtrl::destroyInstance(c);
  return 0;
}
