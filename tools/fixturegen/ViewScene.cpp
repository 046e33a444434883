// The scene of the graphics view's tests (tests/fixtures/view_scene.dxf):
// a by-block block referenced in red and in green, a circle and a half arc,
// texts in TXT, ROMANS and a TrueType style, a dashed linetype with a text
// element, a layer frozen by name and one frozen in the drawing, and a
// polyface box. Where each thing lies is listed in the comments below; the
// tests read the pixels there.
#include <cmath>
#include <cstdio>

#include "arx/dbents.h"
#include "arx/dbsymtb.h"
#include "arx/dxf.h"

namespace {
AcDbDatabase* db = nullptr;

AcDbObjectId addLayer(const wchar_t* name, std::uint16_t color, bool frozen = false) {
  AcDbLayerTable* lt = nullptr;
  db->getLayerTable(lt, AcDb::kForWrite);
  auto* r = new AcDbLayerTableRecord;
  r->setName(name);
  r->setColor(AcCmColor(color));
  if (frozen) r->setIsFrozen(true);
  AcDbObjectId id;
  lt->add(id, r);
  r->close();
  lt->close();
  return id;
}

AcDbObjectId addStyle(const wchar_t* name, const wchar_t* file) {
  AcDbTextStyleTable* t = nullptr;
  db->getTextStyleTable(t, AcDb::kForWrite);
  auto* r = new AcDbTextStyleTableRecord;
  r->setName(name);
  r->setFileName(file);
  AcDbObjectId id;
  t->add(id, r);
  r->close();
  t->close();
  return id;
}

void append(AcDbObjectId space, AcDbEntity* e, const wchar_t* layer = L"0") {
  e->setLayer(layer);
  AcDbBlockTableRecord* rec = nullptr;
  acdbOpenObject(rec, space, AcDb::kForWrite);
  rec->appendAcDbEntity(e);
  e->close();
  rec->close();
}

// Feeds DXF groups to an object as the reader would.
void feed(AcDbObject* o, const wchar_t* subclass, std::initializer_list<std::pair<int, double>> groups) {
  AcDbDxfFiler f(nullptr);
  f.setSubclass(subclass);
  for (const auto& [code, v] : groups) {
    wchar_t buf[64];
    std::swprintf(buf, 64, code >= 70 && code < 80 ? L"%.0f" : L"%.6f", v);
    o->dxfInGroup(&f, AcDbDxfGroup{code, buf, 0});
  }
}

void polyfaceBox(AcDbObjectId ms, double x0, double y0, double size) {
  auto* mesh = new AcDbPolyFaceMesh;
  feed(mesh, L"AcDbPolyFaceMesh", {{70, 64}, {71, 8}, {72, 6}});
  mesh->setLayer(L"BOX");
  AcDbBlockTableRecord* rec = nullptr;
  acdbOpenObject(rec, ms, AcDb::kForWrite);
  rec->appendAcDbEntity(mesh);
  rec->close();
  for (int i = 0; i < 8; ++i) {
    auto* v = new AcDbMeshVertex;
    feed(v, L"AcDbVertex",
         {{10, x0 + ((i & 1) ? size : 0)}, {20, y0 + ((i & 2) ? size : 0)}, {30, (i & 4) ? size : 0}, {70, 192}});
    mesh->appendVertex(v);
    v->close();
  }
  const int faces[6][4] = {{1, 2, 4, 3}, {5, 6, 8, 7}, {1, 2, 6, 5}, {3, 4, 8, 7}, {1, 3, 7, 5}, {2, 4, 8, 6}};
  for (const auto& fc : faces) {
    auto* v = new AcDbMeshVertex;
    feed(v, L"AcDbVertex", {{10, 0}, {20, 0}, {30, 0}, {70, 128}, {71, fc[0]}, {72, fc[1]}, {73, fc[2]}, {74, fc[3]}});
    mesh->appendVertex(v);
    v->close();
  }
  mesh->close();
}
}  // namespace

int viewScene(const char* path) {
  db = new AcDbDatabase(true, true);
  const AcDbObjectId ms = db->modelSpaceId();
  addLayer(L"SCENE", 7);
  addLayer(L"HIDE_BY_NAME", 6);  // magenta: frozen by the view's layer names
  addLayer(L"FROZEN", 4, true);  // cyan: frozen in the drawing
  addLayer(L"BOX", 8);
  const AcDbObjectId txt = addStyle(L"TXT", L"txt");
  const AcDbObjectId romans = addStyle(L"ROMANS", L"romans.shx");
  const AcDbObjectId tt = addStyle(L"TTSANS", L"DejaVuSans.ttf");

  // Dashed linetype with a text element "W": dash 40, text in a gap of 20, dash 40, gap 20.
  AcDbObjectId dashed;
  {
    AcDbLinetypeTable* t = nullptr;
    db->getLinetypeTable(t, AcDb::kForWrite);
    auto* r = new AcDbLinetypeTableRecord;
    r->setName(L"DASHTEXT");
    r->setComments(L"dash -- W -- gap");
    r->setDashes({40.0, -20.0, 40.0, -20.0});
    t->add(dashed, r);
    r->setTextAt(1, L"W", txt, 8.0, 4.0, -4.0);
    r->close();
    t->close();
  }

  // Block "BYBLK": a square outline 0..100 on layer 0 by block, plus a line
  // on the name-frozen layer (magenta) across it.
  AcDbObjectId blk;
  {
    AcDbBlockTable* bt = nullptr;
    db->getBlockTable(bt, AcDb::kForWrite);
    auto* r = new AcDbBlockTableRecord;
    r->setName(L"BYBLK");
    bt->add(blk, r);
    r->close();
    bt->close();
    const double sq[5][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
      auto* l = new AcDbLine(AcGePoint3d(sq[i][0], sq[i][1], 0), AcGePoint3d(sq[i + 1][0], sq[i + 1][1], 0));
      l->setColorIndex(0);
      append(blk, l);
    }
    auto* hidden = new AcDbLine(AcGePoint3d(10, 50, 0), AcGePoint3d(90, 50, 0));
    append(blk, hidden, L"HIDE_BY_NAME");
  }
  // References: red at (0, 0), green at (200, 0).
  for (int k = 0; k < 2; ++k) {
    auto* ref = new AcDbBlockReference(AcGePoint3d(200.0 * k, 0, 0), blk);
    ref->setColorIndex(k == 0 ? 1 : 3);
    append(ms, ref, L"SCENE");
  }
  // A line of layer 0 by layer in model space: the default grey.
  append(ms, new AcDbLine(AcGePoint3d(0, -40, 0), AcGePoint3d(300, -40, 0)));
  // Circle r 50 at (500, 50); half arc r 50 at (650, 50) from 0 to pi.
  auto* circle = new AcDbCircle(AcGePoint3d(500, 50, 0), AcGeVector3d::kZAxis, 50);
  circle->setColorIndex(5);
  append(ms, circle, L"SCENE");
  auto* arc = new AcDbArc(AcGePoint3d(650, 50, 0), AcGeVector3d::kZAxis, 50, 0, 3.14159265358979323846);
  arc->setColorIndex(5);
  append(ms, arc, L"SCENE");
  // Texts of height 20 at y = 200: TXT at x 0, ROMANS at x 250, TrueType at x 500.
  const struct {
    double x;
    AcDbObjectId style;
    const wchar_t* text;
  } texts[] = {{0, txt, L"TXT Ab"}, {250, romans, L"ROMANS Ab"}, {500, tt, L"TrueType"}};
  for (const auto& t : texts) {
    auto* e = new AcDbText(AcGePoint3d(t.x, 200, 0), t.text, t.style, 20.0);
    e->setColorIndex(250);
    append(ms, e, L"SCENE");
  }
  // The dashed line at y = 300 from x 0 to x 700.
  auto* dl = new AcDbLine(AcGePoint3d(0, 300, 0), AcGePoint3d(700, 300, 0));
  dl->setColorIndex(1);
  dl->setLinetype(dashed);
  append(ms, dl, L"SCENE");
  // A line on the drawing-frozen layer (cyan) at y = 350.
  append(ms, new AcDbLine(AcGePoint3d(0, 350, 0), AcGePoint3d(700, 350, 0)), L"FROZEN");
  // The polyface box 80 wide at (800, 0).
  polyfaceBox(ms, 800, 0, 80);

  std::wstring wpath;
  for (const char* c = path; *c; ++c) wpath += static_cast<wchar_t>(*c);
  std::wstring why;
  const Acad::ErrorStatus es = db->dxfOut(wpath.c_str(), &why);
  delete db;
  if (es != Acad::eOk) {
    std::fprintf(stderr, "fixturegen: cannot write %s\n", path);
    return 1;
  }
  return 0;
}
