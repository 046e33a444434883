// The scene through the call log (colours by block, block lists, frozen
// layers, segment counts), the control's layout and pictures read by PIL,
// tiled printing and the poster read by pdfinfo; pictures and materials.
#include <gtest/gtest.h>

#include <atlimage.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "GsDraw.h"
#include "GsView.h"
#include "PageReaders.h"
#include "afx/encoding.h"
#include "arx/dbdict.h"
#include "arx/dbimage.h"
#include "draw2d/CairoBackend.h"
#include "gldraw/gldraw.h"
#include "vxGsManager/vxGsCtrl.h"

namespace {
std::wstring fixture() {
  const std::string p = std::string(VX_FIXTURES_DIR) + "/view_scene.dxf";
  return std::wstring(p.begin(), p.end());
}

struct Scene {
  AcDbDatabase db{false, true};
  Scene() { EXPECT_EQ(db.dxfIn(fixture().c_str()), Acad::eOk); }
};

struct TempDir {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vxgs_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  TempDir() { std::filesystem::create_directories(dir); }
  ~TempDir() { std::filesystem::remove_all(dir); }
  std::string file(const char* n) const { return (dir / n).string(); }
};

struct GlRig {
  gldraw::deviceInterface* dev = gldraw::deviceInterface::create(nullptr, 0x80000028);
  gldraw::viewInterface* view = gldraw::viewInterface::create();
  GlRig() {
    dev->makeCurrent();
    view->makeCurrent();
    view->setViewport(0, 0, 200, 200);
    view->setVisualStyle(5);
    gldraw::clearCallLog();
    gldraw::setCallLogging(true);
  }
  ~GlRig() {
    gldraw::setCallLogging(false);
    gldraw::clearCallLog();
    gldraw::viewInterface::destroy(view);
    gldraw::deviceInterface::destroy(dev);
  }
  static int count(const std::string& prefix) {
    return static_cast<int>(std::count_if(gldraw::callLog().begin(), gldraw::callLog().end(),
                                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }
  static bool has(const std::string& line) {
    return std::find(gldraw::callLog().begin(), gldraw::callLog().end(), line) != gldraw::callLog().end();
  }
};

// "r,g,b" of pixels of a picture by PIL: one line per point.
std::string pilPixels(const std::string& path, const std::vector<std::pair<int, int>>& pts) {
  std::string list;
  for (auto [x, y] : pts) list += "(" + std::to_string(x) + "," + std::to_string(y) + "),";
  std::string out;
  pagereaders::run(std::string(pagereaders::kPython) + " -c \"from PIL import Image; im=Image.open(" +
                       pagereaders::quote(path) + "); print(im.size[0], im.size[1], im.mode)\n" + "for p in [" + list +
                       "]: print('%d,%d,%d' % im.convert('RGB').getpixel(p)[:3])\"",
                   out);
  return out;
}

// How many pixels of a colour a picture has, by PIL.
int pilCount(const std::string& path, int r, int g, int b) {
  std::string out;
  pagereaders::run(std::string(pagereaders::kPython) + " -c \"from PIL import Image; im=Image.open(" +
                       pagereaders::quote(path) + ").convert('RGB'); print(sum(1 for p in im.getdata() if p==(" +
                       std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + ")))\"",
                   out);
  return std::atoi(out.c_str());
}

// Whether a box (x0, y0, x1, y1) of a picture has a non-white pixel, by PIL.
bool pilInk(const std::string& path, int x0, int y0, int x1, int y1) {
  std::string out;
  pagereaders::run(std::string(pagereaders::kPython) + " -c \"from PIL import Image; im=Image.open(" +
                       pagereaders::quote(path) + ").convert('RGB').crop((" + std::to_string(x0) + "," +
                       std::to_string(y0) + "," + std::to_string(x1) + "," + std::to_string(y1) +
                       ")); print(any(p!=(255,255,255) for p in im.getdata()))\"",
                   out);
  return out == "True\n";
}

// Whether two pictures have the same size and pixels, by PIL.
bool pilSame(const std::string& a, const std::string& b) {
  std::string out;
  pagereaders::run(std::string(pagereaders::kPython) + " -c \"from PIL import Image, ImageChops; x=Image.open(" +
                       pagereaders::quote(a) + ").convert('RGB'); y=Image.open(" + pagereaders::quote(b) +
                       ").convert('RGB'); print(x.size==y.size and ImageChops.difference(x,y).getbbox() is None)\"",
                   out);
  return out == "True\n";
}
}  // namespace

TEST(GsScene, ColoursByBlockListsPerColourAndFrozenLayersInBlocks) {
  Scene s;
  GlRig rig;
  std::vector<std::wstring> frozen{L"HIDE_BY_NAME"};
  {
    vxGrSysScene scene(nullptr, &s.db, &frozen);
    rig.view->drawInit();
    scene.draw();
    // Red inside the red reference, green inside the green one, the default
    // grey for a line of layer 0 in model space.
    EXPECT_TRUE(GlRig::has("graphicsInterface::setColor (1,0,0,1)"));
    EXPECT_TRUE(GlRig::has("graphicsInterface::setColor (0,1,0,1)"));
    EXPECT_TRUE(GlRig::has("graphicsInterface::setColor (0.501961,0.501961,0.501961,1)"));
    EXPECT_EQ(scene.blockListCount(), 2u);
    // The layer frozen by name is hidden inside the block; the circle has 45 segments.
    EXPECT_FALSE(GlRig::has("graphicsInterface::lineStrip 2 (10,50,0) (90,50,0)"));
    EXPECT_TRUE(GlRig::has("graphicsInterface::circle (500,50,0), 50, (0,0,1), 45"));
    // The drawing-frozen layer is left out of the extents too.
    EXPECT_LT(scene.extents().maxPoint.y, 349);
    // A second draw replays the model's list without walking the model.
    gldraw::clearCallLog();
    scene.draw();
    EXPECT_EQ(GlRig::count("displayListInterface::callDisplayList"), 1);
    EXPECT_EQ(GlRig::count("graphicsInterface::lineStrip"), 0);
    scene.deleteDisplayLists();
  }
  gldraw::clearCallLog();
  vxGrSysScene open(nullptr, &s.db, nullptr);
  open.draw();
  EXPECT_TRUE(GlRig::has("graphicsInterface::lineStrip 2 (10,50,0) (90,50,0)"));
  open.deleteDisplayLists();
}

TEST(GsScene, ArcSegmentsAndContinuousInAnyCase) {
  GlRig rig;
  vxGiSubEntityTraits traits;
  vxGsDrawState::get().traits = &traits;
  vxGiGeometryFA g;
  const struct {
    double r;
    int points;
  } arcs[] = {{1000, 33}, {10, 17}};
  for (const auto& a : arcs) {
    gldraw::clearCallLog();
    g.circularArc(AcGePoint3d(0, 0, 0), a.r, AcGeVector3d::kZAxis, AcGeVector3d(a.r, 0, 0), kVxPi, kAcGiArcSimple);
    ASSERT_EQ(GlRig::count("graphicsInterface::lineStrip " + std::to_string(a.points) + " "), 1) << a.r;
  }
  // Sweeps of 0 draw nothing; more than a full turn draws one turn.
  gldraw::clearCallLog();
  g.circularArc(AcGePoint3d(0, 0, 0), 10, AcGeVector3d::kZAxis, AcGeVector3d(10, 0, 0), 0, kAcGiArcSimple);
  EXPECT_EQ(GlRig::count("graphicsInterface::lineStrip"), 0);
  g.circularArc(AcGePoint3d(0, 0, 0), 10, AcGeVector3d::kZAxis, AcGeVector3d(10, 0, 0), 100, kAcGiArcSimple);
  EXPECT_EQ(GlRig::count("graphicsInterface::lineStrip 33 "), 1);
  vxGsDrawState::get().traits = nullptr;

  // A line on "Continuous" (written "coNTinuous") is solid though the record has dashes.
  AcDbDatabase db(true, true);
  AcDbLinetypeTableRecord* cont = nullptr;
  ASSERT_EQ(acdbOpenObject(cont, db.continuousLinetype(), AcDb::kForWrite), Acad::eOk);
  cont->setDashes({10.0, -5.0});
  cont->close();
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));
  line->setLinetype(L"coNTinuous");
  ms->appendAcDbEntity(line);
  line->close();
  ms->close();
  gldraw::clearCallLog();
  vxGrSysScene scene(nullptr, &db, nullptr);
  scene.draw();
  EXPECT_TRUE(GlRig::has("graphicsInterface::lineStrip 2 (0,0,0) (100,0,0)"));
  EXPECT_EQ(GlRig::count("graphicsInterface::lines"), 0);
  scene.deleteDisplayLists();
}

TEST(GsCtrl, LayoutOfConfigurationsAndNoViews) {
  Scene s;
  RECT rc{0, 0, 400, 300};
  vxGsCtrl* c = vxGsCtrl::createInstance(L"", 0, rc, nullptr, 0xFFFF);
  EXPECT_EQ(c->viewCount(), 0);
  c->setZoom(1);  // no view: nothing
  c->setModelHasChanged(&s.db, false);
  c->setViewConfig(3, false);
  ASSERT_TRUE(c->updateViews());
  ASSERT_EQ(c->viewCount(), 3);
  EXPECT_EQ(c->viewRect(0), vxBaseRect2i(0, 0, 200, 150));
  EXPECT_EQ(c->viewRect(2), vxBaseRect2i(200, 0, 400, 150));
  EXPECT_EQ(c->viewRect(1), vxBaseRect2i(0, 150, 400, 300));
  // A smaller configuration: the highest remaining view is current.
  c->setViewConfig(0, false);
  ASSERT_TRUE(c->updateViews());
  EXPECT_EQ(c->viewCount(), 1);
  EXPECT_EQ(c->currentViewIndex(), 0);
  c->setViewConfig(12, false);
  EXPECT_TRUE(c->updateViews());
  EXPECT_EQ(c->viewCount(), 0);
  EXPECT_EQ(c->currentViewIndex(), -1);
  EXPECT_EQ(c->getZoomFactor(), 0.0);
  vxGsCtrl::destroyInstance(c);
  vxGsCtrl::destroyInstance(nullptr);
}

TEST(GsCtrl, PicturesOfTheSceneReadByPil) {
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-pil";
  Scene s;
  TempDir tmp;
  RECT rc{0, 0, 800, 600};
  vxGsCtrl* c = vxGsCtrl::createInstance(L"", 0, rc, nullptr, 0xFFFF);
  c->setModelHasChanged(&s.db, false);
  c->setViewpoint(-1, 0, false);
  c->setViewStyle(-1, 5, false);
  ASSERT_TRUE(c->updateViews());
  // Where the red reference's bottom line and a gap of the dashed line are.
  const vxBasePoint3d red = c->worldToPixel({50, 0, 0});
  const vxBasePoint3d gap = c->worldToPixel({140, 300, 0});
  const std::string bmp = tmp.file("top.bmp");
  ASSERT_TRUE(c->createBMP(-1, CString(bmp.c_str()), 800, 600, false, 96, false));
  const std::string px = pilPixels(bmp, {{static_cast<int>(red.x), static_cast<int>(red.y) - 1},
                                         {static_cast<int>(gap.x), static_cast<int>(gap.y)}});
  EXPECT_EQ(px.substr(0, px.find('\n')), "800 600 RGB");
  // The line may fall on the pixel above its place.
  const std::string reds = pilPixels(bmp, {{static_cast<int>(red.x), static_cast<int>(red.y)}});
  EXPECT_TRUE(px.find("\n255,0,0\n") != std::string::npos || reds.find("\n255,0,0\n") != std::string::npos)
      << px << reds;
  EXPECT_NE(px.find("255,255,255\n"), std::string::npos) << px;  // the gap
  EXPECT_EQ(pilCount(bmp, 0, 255, 255), 0);                      // the drawing-frozen layer's cyan
  // Ink in each text box (height 20 at y 200: x 0, 250, 500).
  for (double x : {0.0, 250.0, 500.0}) {
    const vxBasePoint3d a = c->worldToPixel({x, 220, 0}), b = c->worldToPixel({x + 120, 200, 0});
    EXPECT_TRUE(
        pilInk(bmp, static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x) + 1, static_cast<int>(b.y) + 1))
        << x;
  }
  // Black and white: only black and white remain.
  const std::string bw = tmp.file("bw.png");
  ASSERT_TRUE(c->createBMP(-1, CString(bw.c_str()), 400, 300, false, 96, true));
  EXPECT_EQ(pilCount(bw, 0, 0, 0) + pilCount(bw, 255, 255, 255), 400 * 300);
  EXPECT_GT(pilCount(bw, 0, 0, 0), 0);
  // Refused: width 0, a missing folder, sizes above 16384; an unknown
  // extension fails after the halving retries, and writes nothing.
  EXPECT_FALSE(c->createBMP(-1, CString(bmp.c_str()), 0, 600, false, 96, false));
  EXPECT_FALSE(c->createBMP(-1, CString(tmp.file("no/such.png").c_str()), 80, 60, false, 96, false));
  EXPECT_FALSE(c->createBMP(-1, CString(bmp.c_str()), 16385, 600, false, 96, false));
  EXPECT_FALSE(c->createBMP(-1, CString(tmp.file("x.gif").c_str()), 64, 48, false, 96, false));
  EXPECT_FALSE(std::filesystem::exists(tmp.file("x.gif")));
  vxGsCtrl::destroyInstance(c);
}

TEST(GsCtrl, BlackAndWhiteKeepsOnlyPureWhite) {
  ATL::CImage img;
  ASSERT_TRUE(img.Create(2, 1, 24));
  img.SetPixel(0, 0, RGB(254, 254, 254));
  vxGsBlackWhite(img);
  EXPECT_EQ(img.GetPixel(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(img.GetPixel(1, 0), RGB(255, 255, 255));
}

TEST(GsCtrl, PosterSizeAndTileCounts) {
  // 10000 mm at 1:50 and 600 dpi: 600 / 25.4 * 200 = 4724.4 pixels, before the height fit.
  double w = 0, h = 0;
  vxGsPosterSize(10000, 1000, 600, 100000, w, h);
  EXPECT_EQ(w, 4724);
  EXPECT_EQ(h, 472);
  // Fitted to a page 236 high: both halve.
  vxGsPosterSize(10000, 1000, 600, 236, w, h);
  EXPECT_EQ(h, 236);
  EXPECT_EQ(w, 2362);
  // 5000 x 3500 (about 50 MB) at 2048 / 96: s = 1 and one tile; at 10 MB a tile: ceil(sqrt(5.007)) = 3.
  double s = 0;
  EXPECT_EQ(vxGsTiles(5000, 3500, 2048, 96, s), 1);
  EXPECT_EQ(s, 1.0);
  EXPECT_EQ(vxGsTiles(5000, 3500, 2048, 10, s), 3);
  // 1001 x 700 at 1 MB a tile: two a side.
  EXPECT_EQ(vxGsTiles(1001, 700, 2048, 1, s), 2);
}

TEST(GsCtrl, TiledPrintingReachesTheEdgesAndThePosterIsReadByPdfinfo) {
  Scene s;
  RECT rc{0, 0, 400, 300};
  vxGsCtrl* c = vxGsCtrl::createInstance(L"", 0, rc, nullptr, 0xFFFF);
  c->setModelHasChanged(&s.db, false);
  ASSERT_TRUE(c->updateViews());
  // A page of 1001 x 700 pixels in two tiles a side: no strip stays empty.
  CDrawTarget px;
  px.kind = CDrawTargetKind::Pixels;
  px.width = 1001;
  px.height = 700;
  px.pixels = std::make_shared<std::vector<std::uint32_t>>(1001 * 700, 0u);
  CString why;
  CDC page;
  page.SetDrawBackend(draw2d::CreateBackend(px, why));
  CPrintInfo info;
  ASSERT_TRUE(c->renderToDC(-1, &page, &info, 2048, 1, false));
  int untouched = 0;
  for (int y = 0; y < 700; ++y)
    for (int x : {999, 1000}) untouched += (*px.pixels)[static_cast<size_t>(y) * 1001 + x] == 0u;
  for (int x = 0; x < 1001; ++x) untouched += (*px.pixels)[699 * 1001 + static_cast<size_t>(x)] == 0u;
  EXPECT_EQ(untouched, 0);

  // The poster at 1:50 on A4 (150 dots per inch), one page; a three-page
  // range whose second page the poster does not reach.
  if (!pagereaders::haveTool("pdfinfo")) {
    vxGsCtrl::destroyInstance(c);
    GTEST_SKIP() << "poppler-utils";
  }
  TempDir tmp;
  for (int pages : {1, 3}) {
    const std::string pdf = tmp.file(pages == 1 ? "poster1.pdf" : "poster3.pdf");
    CDrawTarget t;
    t.kind = CDrawTargetKind::Pdf;
    t.path = CString(pdf.c_str());
    t.width = 1240;
    t.height = 1754;
    t.unitsPerInch = 150;
    CDC dc;
    dc.SetDrawBackend(draw2d::CreateBackend(t, why));
    ASSERT_NE(dc.GetDrawBackend(), nullptr);
    dc.m_bPrinting = TRUE;
    CPrintInfo pi;
    pi.SetMinPage(1);
    pi.SetMaxPage(static_cast<UINT>(pages));
    for (int p = 1; p <= pages; ++p) {
      pi.m_nCurPage = static_cast<UINT>(p);
      if (p > 1) dc.StartPage();
      EXPECT_TRUE(c->printPoster(-1, &dc, &pi, vxGsCtrl::kPrintExtents, 2048, 96)) << p;
      dc.EndPage();
    }
    ASSERT_TRUE(dc.EndDoc());
    EXPECT_EQ(pagereaders::pdfInfo(pdf, "Pages"), std::to_string(pages));
    EXPECT_NE(pagereaders::pdfInfo(pdf, "Page size").find("(A4)"), std::string::npos)
        << pagereaders::pdfInfo(pdf, "Page size");
  }
  // A view that does not look from the top is not printed by extents.
  c->setViewpoint(-1, 6, false);
  c->updateViews();
  CDC none;
  CPrintInfo pi;
  EXPECT_FALSE(c->printPoster(-1, &none, &pi, vxGsCtrl::kPrintExtents, 2048, 96));
  vxGsCtrl::destroyInstance(c);
}

namespace {
// A drawing in code: pictures (one of them naming a missing file) and lines
// with materials.
struct PictureDrawing {
  AcDbDatabase db{true, true};

  AcDbObjectId addToDictionary(const wchar_t* dictName, const wchar_t* key, AcDbObject* obj) {
    AcDbDictionary* nod = nullptr;
    EXPECT_EQ(db.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId dictId;
    AcDbDictionary* dict = nullptr;
    if (nod->getAt(dictName, dictId) == Acad::eOk) {
      EXPECT_EQ(acdbOpenObject(dict, dictId, AcDb::kForWrite), Acad::eOk);
    } else {
      dict = new AcDbDictionary;
      EXPECT_EQ(nod->setAt(dictName, dict, dictId), Acad::eOk);
    }
    nod->close();
    AcDbObjectId id;
    EXPECT_EQ(dict->setAt(key, obj, id), Acad::eOk);
    obj->close();
    dict->close();
    return id;
  }
  void append(AcDbEntity* e) {
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, e), Acad::eOk);
    e->close();
    ms->close();
  }
  void addPicture(const std::wstring& file, const AcGePoint3d& origin, double w, double h) {
    auto* def = new AcDbRasterImageDef;
    def->setSourceFileName(file.c_str());
    def->setSize(8, 8);
    const AcDbObjectId defId = addToDictionary(L"ACAD_IMAGE_DICT", file.c_str(), def);
    auto* image = new AcDbRasterImage;
    image->setImageSize(8, 8);
    image->setOrientation(origin, AcGeVector3d(w, 0, 0), AcGeVector3d(0, h, 0));
    image->setImageDefId(defId);
    append(image);
  }
  void addLineWithMaterial(const wchar_t* name, const AcCmEntityColor& a, const AcCmEntityColor& d,
                           const AcCmEntityColor& s, double y) {
    auto* m = new AcDbMaterial;
    m->setName(name);
    m->setAmbient(AcGiMaterialColor(a));
    m->setDiffuse(AcGiMaterialColor(d));
    m->setSpecular(AcGiMaterialColor(s), 0.5);
    const AcDbObjectId id = addToDictionary(L"ACAD_MATERIAL", name, m);
    auto* line = new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(50, y, 0));
    line->setColorIndex(1);
    line->setMaterial(id);
    append(line);
  }
};
}  // namespace

// A drawing read from a file shows the pictures of its own folder only: one
// by an absolute path elsewhere, one by "..", one through a link out of the
// folder and a missing one are left out, each named in a warning.
TEST(GsScene, PicturesOutsideTheDrawingsFolderAreLeftOutWithAWarning) {
  TempDir tmp;
  namespace fs = std::filesystem;
  fs::create_directories(tmp.dir / "drawing" / "Bilder");
  fs::create_directories(tmp.dir / "private");
  for (const fs::path& p : {tmp.dir / "drawing" / "beside.png", tmp.dir / "drawing" / "Bilder" / "below.png",
                            tmp.dir / "private" / "secret.png"})
    std::ofstream(p) << "picture";
  fs::create_symlink(tmp.dir / "private" / "secret.png", tmp.dir / "drawing" / "link.png");
  struct Case {
    std::wstring source;
    double x;
    bool drawn;
  } cases[] = {
      {L"beside.png", 0, true},
      {L"Bilder\\below.png", 100, true},
      {(tmp.dir / "private" / "secret.png").wstring(), 200, false},
      {L"../private/secret.png", 300, false},
      {L"link.png", 400, false},
      {L"fehlt.png", 500, false},
  };
  PictureDrawing d;
  for (const Case& c : cases) d.addPicture(c.source, AcGePoint3d(c.x, 0, 0), 50, 50);
  const std::wstring plan = (tmp.dir / "drawing" / "plan.dxf").wstring();
  ASSERT_EQ(d.db.dxfOut(plan.c_str()), Acad::eOk);
  AcDbDatabase back(false, true);
  ASSERT_EQ(back.dxfIn(plan.c_str()), Acad::eOk);
  testing::internal::CaptureStderr();
  {
    GlRig rig;
    vxGrSysScene scene(nullptr, &back, nullptr);
    rig.view->drawInit();
    scene.draw();
    scene.deleteDisplayLists();
    scene.draw();  // drawn again: warned once
    for (const Case& c : cases) {
      const std::string x = std::to_string(static_cast<int>(c.x)), x2 = std::to_string(static_cast<int>(c.x) + 50);
      EXPECT_EQ(c.drawn, GlRig::has("graphicsInterface::texturedQuad (" + x + ",0,0), (" + x2 + ",50,0)"))
          << afx::EncodeUtf8(c.source);
    }
    scene.deleteDisplayLists();
  }
  const std::string warnings = testing::internal::GetCapturedStderr();
  for (const Case& c : cases) {
    const std::string named = "picture " + afx::EncodeUtf8(c.source) + " of image ";
    const size_t at = warnings.find(named);
    EXPECT_EQ(!c.drawn, at != std::string::npos) << named << "\n" << warnings;
    if (at != std::string::npos) {
      EXPECT_EQ(std::string::npos, warnings.find(named, at + 1)) << named;
    }
  }
}

TEST(GsScene, PicturesAtTheirCornersMissingFilesLeftOutAndMaterialColours) {
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-pil";
  TempDir tmp;
  // A blue picture by PIL, under a name with an umlaut.
  const std::string png = tmp.file("Bäder.png");
  std::string out;
  ASSERT_TRUE(pagereaders::run(std::string(pagereaders::kPython) +
                                   " -c \"import sys; from PIL import Image; "
                                   "Image.new('RGB', (8, 8), (0, 0, 255)).save(sys.argv[1])\" " +
                                   pagereaders::quote(png),
                               out));
  std::wstring wpng;
  ASSERT_TRUE(afx::DecodeUtf8(png, wpng));
  PictureDrawing d;
  d.addPicture(wpng, AcGePoint3d(100, 100, 0), 200, 100);
  d.addPicture((tmp.dir / "fehlt.png").wstring(), AcGePoint3d(400, 100, 0), 100, 100);
  {
    GlRig rig;
    vxGrSysScene scene(nullptr, &d.db, nullptr);
    rig.view->drawInit();
    scene.draw();
    // Corners origin, origin + v, origin + u + v, origin + u: the log names the first and the third.
    EXPECT_TRUE(GlRig::has("graphicsInterface::texturedQuad (100,100,0), (300,200,0)"));
    EXPECT_TRUE(GlRig::has("graphicsInterface::texturedQuad (400,100,0), (500,200,0)"));
    scene.deleteDisplayLists();
  }
  // Material colours of a red line, by hand: 200/255 = 0.784314, 50/255 =
  // 0.196078; a material of black only leaves the line's colours alone.
  struct MaterialCase {
    AcCmEntityColor ambient, diffuse, specular;
    const char* line;
    bool drawn;
  };
  const MaterialCase cases[] = {
      {{200, 0, 0}, {255, 0, 0}, {50, 50, 50}, "(0.784314,0,0,1), (1,0,0,1), (0.196078,0.196078,0.196078,1)", true},
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, "(0,0,0,1), (0,0,0,1), (0,0,0,1)", false},
  };
  for (const MaterialCase& m : cases) {
    PictureDrawing lines;
    lines.addLineWithMaterial(L"M", m.ambient, m.diffuse, m.specular, 0);
    GlRig rig;
    vxGrSysScene scene(nullptr, &lines.db, nullptr);
    rig.view->drawInit();
    scene.draw();
    EXPECT_EQ(GlRig::has(std::string("graphicsInterface::setMaterial ") + m.line), m.drawn) << m.line;
    EXPECT_TRUE(GlRig::has("graphicsInterface::setColor (1,0,0,1)"));
    scene.deleteDisplayLists();
  }
  // Written beside the picture with one more picture named without a
  // folder, read again and seen from above: blue inside both, the
  // background where the missing file's picture would be.
  d.addPicture(L"Bäder.png", AcGePoint3d(100, 250, 0), 200, 100);
  const std::wstring plan = (tmp.dir / "plan.dxf").wstring();
  ASSERT_EQ(d.db.dxfOut(plan.c_str()), Acad::eOk);
  AcDbDatabase back(false, true);
  ASSERT_EQ(back.dxfIn(plan.c_str()), Acad::eOk);
  RECT rc{0, 0, 600, 300};
  vxGsCtrl* c = vxGsCtrl::createInstance(L"", 0, rc, nullptr, 0xFFFF);
  c->setModelHasChanged(&back, false);
  c->setViewpoint(-1, 0, false);
  c->setViewStyle(-1, 2, false);
  ASSERT_TRUE(c->updateViews());
  const vxBasePoint3d in = c->worldToPixel({200, 150, 0}), beside = c->worldToPixel({200, 300, 0}),
                      missing = c->worldToPixel({450, 150, 0});
  const std::string bmp = tmp.file("pictures.bmp");
  ASSERT_TRUE(c->createBMP(-1, CString(bmp.c_str()), 600, 300, false, 96, false));
  const std::string px = pilPixels(bmp, {{static_cast<int>(in.x), static_cast<int>(in.y)},
                                         {static_cast<int>(beside.x), static_cast<int>(beside.y)},
                                         {static_cast<int>(missing.x), static_cast<int>(missing.y)}});
  EXPECT_EQ(px, "600 300 RGB\n0,0,255\n0,0,255\n255,255,255\n");
  vxGsCtrl::destroyInstance(c);
}

// A part rendered directly draws what reaches into it, a line whose ends lie far outside too, and
// after the model changed what it became (an entity moved into the part); views applied without
// being drawn give the pictures that drawn views give.
TEST(GsCtrl, DirectRenderOfAPartAndViewsAppliedWithoutDrawing) {
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-pil";
  TempDir tmp;
  AcDbDatabase db(true, true);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  const auto add = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
    auto* line = new AcDbLine(a, b);
    line->setColorIndex(1);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
    return id;
  };
  add({-1000, 50, 0}, {1000, 50, 0});  // across the part, both ends far outside it
  const AcDbObjectId far = add({5000, 0, 0}, {5100, 0, 0});
  ms->close();
  RECT rc{0, 0, 400, 300};
  vxGsCtrl* c = vxGsCtrl::createInstance(L"", 0, rc, nullptr, 0xFFFF);
  c->setModelHasChanged(&db, false);
  c->setViewpoint(-1, vxGsCtrl::kTop, false);
  c->setViewStyle(-1, vxGsCtrl::kWireframe, false);
  ASSERT_TRUE(c->applyViews());
  // The part x -100..100, y 0..100 of the top view into 200 x 100 pixels, a unit a pixel.
  const auto part = [&](const char* name) {
    c->setView(AcGeVector3d(0, 50, 1), AcGeVector3d(0, 50, 0), AcGeVector3d(0, 1, 0));
    c->setZoomFactor(100);
    ATL::CImage img;
    EXPECT_TRUE(img.Create(200, 100, 24));
    CDC* dc = CDC::FromHandle(img.GetDC());
    EXPECT_TRUE(c->directRender2dc(dc, CRect(0, 0, 200, 100)));
    img.ReleaseDC();
    const std::string path = tmp.file(name);
    EXPECT_EQ(img.Save(CString(path.c_str())), S_OK);
    return path;
  };
  const std::string first = part("part.png");
  // The line at y 50 is the middle row, from the part's left edge to its right.
  EXPECT_TRUE(pilInk(first, 0, 45, 4, 56));
  EXPECT_TRUE(pilInk(first, 196, 45, 200, 56));
  EXPECT_FALSE(pilInk(first, 0, 0, 200, 40));
  EXPECT_FALSE(pilInk(first, 0, 60, 200, 100));
  // The far line moved to x 0, across the part from bottom to top: the middle column.
  AcDbLine* moved = nullptr;
  ASSERT_EQ(acdbOpenObject(moved, far, AcDb::kForWrite), Acad::eOk);
  moved->setStartPoint({0, -1000, 0});
  moved->setEndPoint({0, 1000, 0});
  moved->close();
  c->setModelHasChanged(&db, false);
  ASSERT_TRUE(c->applyViews());
  const std::string second = part("moved.png");
  EXPECT_TRUE(pilInk(second, 96, 0, 105, 30));
  EXPECT_TRUE(pilInk(second, 96, 70, 105, 100));
  EXPECT_TRUE(pilInk(second, 0, 45, 4, 56));

  // Shaded south-west pictures of the views applied and of the views drawn.
  const std::string applied = tmp.file("applied.png"), drawn = tmp.file("drawn.png");
  c->setViewpoint(-1, vxGsCtrl::kIsoSW, false);
  c->setViewStyle(-1, vxGsCtrl::kShaded, false);
  ASSERT_TRUE(c->applyViews());
  ASSERT_TRUE(c->createBMP(-1, CString(applied.c_str()), 400, 300, false, 96, false));
  ASSERT_TRUE(c->updateViews());
  ASSERT_TRUE(c->createBMP(-1, CString(drawn.c_str()), 400, 300, false, 96, false));
  EXPECT_GT(pilCount(applied, 255, 255, 255), 0);
  EXPECT_LT(pilCount(applied, 255, 255, 255), 400 * 300);
  EXPECT_TRUE(pilSame(applied, drawn));
  vxGsCtrl::destroyInstance(c);
}
