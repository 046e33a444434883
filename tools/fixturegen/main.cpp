// Generates the drinking-water installation of a two-storey house as a DXF
// drawing: house connection, water meter, water heater, tees, risers and
// consumers as block references with connection sub-blocks, pipes as lines
// and polylines on the network layers.
//
// Units are millimetres. Ground floor (EG) pipes lie at z = 300, upper floor
// (OG) pipes at z = 3300. Layer names follow the framework layer pattern
// storey_installation_trade_plantype_component_medium with empty
// installation and plan type: "EG__S__ROHRE_TWK" are the cold-water pipes
// of the ground floor, "..._TWW" hot water, "..._SYMBOLE_..." components.
//
// Every component block holds, per connection n, a nested reference of the
// small block "Pn" at the connection point and an invisible attribute
// definition tagged "Pn" there, so that each reference carries attributes
// P1, P2 ... at its connection points.
//
// With --report-symbol it writes instead the report symbol "error" of the
// CAD bridge (data/Rodevuze/Resources/error.dxf): a red circle of radius 1
// around an exclamation mark, on layer "0", inserted at scale 100.
//
// Usage: fixturegen <output.dxf>
//        fixturegen --report-symbol <output.dxf>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

#include "arx/arx.h"

namespace {

AcDbDatabase* g_db = nullptr;

struct Conn {
  double x, y;
};

AcDbObjectId modelSpace() { return g_db->modelSpaceId(); }

void addLayer(const wchar_t* name, std::uint16_t color) {
  AcDbLayerTable* lt = nullptr;
  g_db->getLayerTable(lt, AcDb::kForWrite);
  auto* r = new AcDbLayerTableRecord;
  r->setName(name);
  r->setColor(AcCmColor(color));
  lt->add(r);
  r->close();
  lt->close();
}

void append(AcDbObjectId space, AcDbEntity* e) {
  AcDbBlockTableRecord* rec = nullptr;
  acdbOpenObject(rec, space, AcDb::kForWrite);
  rec->appendAcDbEntity(e);
  e->close();
  rec->close();
}

AcDbObjectId newBlock(const wchar_t* name) {
  AcDbBlockTable* bt = nullptr;
  g_db->getBlockTable(bt, AcDb::kForWrite);
  auto* r = new AcDbBlockTableRecord;
  r->setName(name);
  AcDbObjectId id;
  bt->add(id, r);
  r->close();
  bt->close();
  return id;
}

AcDbObjectId blockId(const wchar_t* name) {
  AcDbBlockTable* bt = nullptr;
  g_db->getBlockTable(bt, AcDb::kForRead);
  AcDbObjectId id;
  bt->getAt(name, id);
  bt->close();
  return id;
}

void outline(AcDbObjectId block, double w, double h) {
  auto* pl = new AcDbPolyline;
  pl->addVertexAt(0, AcGePoint2d(-w / 2, -h / 2));
  pl->addVertexAt(1, AcGePoint2d(w / 2, -h / 2));
  pl->addVertexAt(2, AcGePoint2d(w / 2, h / 2));
  pl->addVertexAt(3, AcGePoint2d(-w / 2, h / 2));
  pl->setClosed(true);
  pl->setLayer(L"0");
  append(block, pl);
}

void circle(AcDbObjectId block, double r) {
  auto* c = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, r);
  append(block, c);
}

// Connection sub-blocks and attribute definitions of a component block.
void connections(AcDbObjectId block, const std::vector<Conn>& conns) {
  for (size_t i = 0; i < conns.size(); ++i) {
    std::wstring tag = L"P" + std::to_wstring(i + 1);
    AcGePoint3d p(conns[i].x, conns[i].y, 0);
    append(block, new AcDbBlockReference(p, blockId(tag.c_str())));
    auto* def = new AcDbAttributeDefinition(p, L"", tag.c_str(), tag.c_str());
    def->setHeight(20.0);
    def->setInvisible(true);
    append(block, def);
  }
}

AcDbObjectId component(const wchar_t* name, double w, double h, bool round, const std::vector<Conn>& conns) {
  AcDbObjectId b = newBlock(name);
  if (round)
    circle(b, w / 2);
  else
    outline(b, w, h);
  connections(b, conns);
  return b;
}

// Inserts a component with its connection attributes.
AcDbObjectId insert(const wchar_t* block, const wchar_t* layer, double x, double y, double z, double rotDeg) {
  AcDbObjectId bid = blockId(block);
  auto* ref = new AcDbBlockReference(AcGePoint3d(x, y, z), bid);
  ref->setRotation(rotDeg * M_PI / 180.0);
  ref->setLayer(layer);
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, modelSpace(), AcDb::kForWrite);
  AcDbObjectId rid;
  ms->appendAcDbEntity(rid, ref);
  ms->close();
  AcDbBlockTableRecord* def = nullptr;
  acdbOpenObject(def, bid, AcDb::kForRead);
  AcGeMatrix3d xf = ref->blockTransform();
  for (const auto& id : def->entityIds()) {
    AcDbAttributeDefinition* ad = nullptr;
    if (acdbOpenObject(ad, id, AcDb::kForRead) != Acad::eOk) continue;
    auto* att = new AcDbAttribute;
    att->setAttributeFromBlock(ad, xf);
    att->setLayer(layer);
    ref->appendAttribute(att);
    att->close();
    ad->close();
  }
  def->close();
  ref->close();
  return rid;
}

void line(const wchar_t* layer, AcGePoint3d a, AcGePoint3d b) {
  auto* l = new AcDbLine(a, b);
  l->setLayer(layer);
  append(modelSpace(), l);
}

void lwpoly(const wchar_t* layer, double z, std::vector<AcGePoint2d> pts) {
  auto* pl = new AcDbPolyline;
  for (unsigned i = 0; i < pts.size(); ++i) pl->addVertexAt(i, pts[i]);
  pl->setElevation(z);
  pl->setLayer(layer);
  append(modelSpace(), pl);
}

void poly2d(const wchar_t* layer, double z, std::vector<AcGePoint2d> pts) {
  auto* pl = new AcDb2dPolyline;
  pl->setElevation(z);
  pl->setLayer(layer);
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, modelSpace(), AcDb::kForWrite);
  ms->appendAcDbEntity(pl);
  ms->close();
  for (const auto& p : pts) {
    auto* v = new AcDb2dVertex(AcGePoint3d(p.x, p.y, 0));
    pl->appendVertex(v);
    v->close();
  }
  pl->close();
}

void poly3d(const wchar_t* layer, std::vector<AcGePoint3d> pts) {
  auto* pl = new AcDb3dPolyline;
  pl->setLayer(layer);
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, modelSpace(), AcDb::kForWrite);
  ms->appendAcDbEntity(pl);
  ms->close();
  for (const auto& p : pts) {
    auto* v = new AcDb3dPolylineVertex(p);
    pl->appendVertex(v);
    v->close();
  }
  pl->close();
}

void text(const wchar_t* s, double x, double y, double z, double h) {
  auto* t = new AcDbText(AcGePoint3d(x, y, z), s, g_db->textstyle(), h);
  t->setLayer(L"0");
  append(modelSpace(), t);
}

int save(AcDbDatabase& db, const char* path) {
  if (db.numOpenObjects() != 0) {
    std::fprintf(stderr, "objects left open: %d\n", db.numOpenObjects());
    return 1;
  }
  std::wstring out(path, path + std::strlen(path));
  if (db.dxfOut(out.c_str()) != Acad::eOk) {
    std::fprintf(stderr, "cannot write %s\n", path);
    return 1;
  }
  return 0;
}

int reportSymbol(const char* path) {
  AcDbDatabase db;
  g_db = &db;
  db.setHeaderVariable(L"$INSBASE", {AcDbTypedValue::point(10, AcGePoint3d(0, 0, 0))});
  auto red = [](AcDbEntity* e) {
    e->setLayer(L"0");
    e->setColorIndex(1);
    return e;
  };
  append(modelSpace(), red(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0)));
  append(modelSpace(), red(new AcDbLine(AcGePoint3d(0, -0.15, 0), AcGePoint3d(0, 0.65, 0))));
  append(modelSpace(), red(new AcDbCircle(AcGePoint3d(0, -0.45, 0), AcGeVector3d::kZAxis, 0.08)));
  return save(db, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--report-symbol") == 0) return reportSymbol(argv[2]);
  if (argc != 2) {
    std::fprintf(stderr, "usage: fixturegen <output.dxf>\n       fixturegen --report-symbol <output.dxf>\n");
    return 2;
  }
  AcDbDatabase db;
  g_db = &db;
  db.setHeaderVariable(L"$INSUNITS", {AcDbTypedValue::integer(70, 4)});

  const wchar_t* EG_K = L"EG__S__ROHRE_TWK";
  const wchar_t* EG_W = L"EG__S__ROHRE_TWW";
  const wchar_t* OG_K = L"OG__S__ROHRE_TWK";
  const wchar_t* OG_W = L"OG__S__ROHRE_TWW";
  const wchar_t* EG_S = L"EG__S__SYMBOLE_TWK";
  const wchar_t* OG_S = L"OG__S__SYMBOLE_TWK";
  addLayer(EG_K, 3);
  addLayer(EG_W, 1);
  addLayer(OG_K, 3);
  addLayer(OG_W, 1);
  addLayer(EG_S, 7);
  addLayer(OG_S, 7);

  // Connection sub-blocks: a small circle with its centre at the connection.
  for (const wchar_t* p : {L"P1", L"P2", L"P3"}) {
    AcDbObjectId b = newBlock(p);
    circle(b, 15.0);
  }

  component(L"TW_HAUSANSCHLUSS", 200, 200, true, {{150, 0}});
  component(L"TW_WASSERZAEHLER", 200, 100, false, {{-150, 0}, {150, 0}});
  component(L"FIT_T90", 100, 60, false, {{-50, 0}, {50, 0}, {0, 50}});
  component(L"TW_SPEICHER", 700, 700, true, {{-400, 0}, {400, 0}});
  component(L"TW_SPUELE", 800, 500, false, {{-50, -270}, {50, -270}});
  component(L"TW_WC", 400, 650, false, {{0, -350}});
  component(L"TW_WASCHTISCH", 600, 450, false, {{-50, -250}, {50, -250}});
  component(L"TW_DUSCHE", 900, 900, false, {{-50, -470}, {50, -470}});

  const double zE = 300, zO = 3300;
  // Ground floor: house connection, meter, water heater, kitchen, guest WC.
  insert(L"TW_HAUSANSCHLUSS", EG_S, 500, 1000, zE, 0);
  line(EG_K, {650, 1000, zE}, {1000, 1000, zE});
  insert(L"TW_WASSERZAEHLER", EG_S, 1150, 1000, zE, 0);
  line(EG_K, {1300, 1000, zE}, {2000, 1000, zE});
  insert(L"FIT_T90", EG_S, 2050, 1000, zE, 0);  // T1
  line(EG_K, {2050, 1050, zE}, {2050, 1600, zE});
  insert(L"TW_SPEICHER", EG_S, 2450, 1600, zE, 0);
  lwpoly(EG_K, zE, {{2100, 1000}, {3000, 1000}, {4000, 1000}});
  insert(L"FIT_T90", EG_S, 4050, 1000, zE, 0);  // T2
  lwpoly(EG_K, zE, {{4050, 1050}, {4050, 3000}});
  insert(L"TW_SPUELE", EG_S, 4100, 3270, zE, 0);
  line(EG_K, {4100, 1000, zE}, {6000, 1000, zE});
  insert(L"FIT_T90", EG_S, 6050, 1000, zE, 0);  // T3
  poly2d(EG_K, zE, {{6050, 1050}, {6050, 2000}, {6500, 2000}});
  insert(L"TW_WC", EG_S, 6500, 2350, zE, 0);
  line(EG_K, {6100, 1000, zE}, {7000, 1000, zE});
  line(EG_K, {7000, 1000, zE}, {7000, 1000, zO});  // cold riser
  // Hot water from the heater.
  line(EG_W, {2850, 1600, zE}, {4150, 1600, zE});
  insert(L"FIT_T90", EG_S, 4200, 1600, zE, 0);  // T6
  lwpoly(EG_W, zE, {{4200, 1650}, {4200, 2900}, {4150, 2900}, {4150, 3000}});
  line(EG_W, {4250, 1600, zE}, {7200, 1600, zE});
  poly3d(EG_W, {{7200, 1600, zE}, {7200, 1600, zO}});  // hot riser

  // Upper floor: bathroom with WC, wash basin and shower.
  insert(L"FIT_T90", OG_S, 7000, 1050, zO, 90);  // T4
  line(OG_K, {6950, 1050, zO}, {5950, 1050, zO});
  insert(L"TW_WC", OG_S, 5600, 1050, zO, 90);
  line(OG_K, {7000, 1100, zO}, {7000, 2500, zO});
  insert(L"FIT_T90", OG_S, 7000, 2550, zO, 90);  // T5
  lwpoly(OG_K, zO, {{7000, 2600}, {7000, 4000}, {7450, 4000}});
  insert(L"TW_DUSCHE", OG_S, 7500, 4470, zO, 0);
  lwpoly(OG_K, zO, {{6950, 2550}, {5900, 2550}, {5900, 2700}});
  insert(L"TW_WASCHTISCH", OG_S, 5950, 2950, zO, 0);
  line(OG_W, {7200, 1600, zO}, {7200, 2600, zO});
  insert(L"FIT_T90", OG_S, 7200, 2650, zO, 90);  // T7
  lwpoly(OG_W, zO, {{7200, 2700}, {7200, 3900}, {7550, 3900}, {7550, 4000}});
  lwpoly(OG_W, zO, {{7150, 2650}, {6000, 2650}, {6000, 2700}});

  text(L"Trinkwasserinstallation Einfamilienhaus", 0, -800, 0, 250);
  text(L"Erdgeschoss: Hausanschluss, Wasserzähler, Speicher, Küche, Gäste-WC", 0, -1200, 0, 150);
  text(L"Obergeschoss: Bad mit WC, Waschtisch und Dusche", 0, -1500, 0, 150);

  return save(db, argv[1]);
}
