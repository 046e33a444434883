// Generates the test drawings as DXF. The house: the drinking-water
// installation of a two-storey house with house connection, water meter,
// backflow preventer and shut-off valve, water heater, tees, risers,
// consumers and a hot-water circulation back to the heater, components as
// block references with connection sub-blocks, pipes as lines and polylines
// on the network layers; its settings name the project catalogue (the
// standard pipe catalogue).
//
// Units are millimetres. Ground floor (EG) pipes lie at z = 300, upper floor
// (OG) pipes at z = 3300. Layer names follow the framework layer pattern
// storey_installation_trade_plantype_component_medium with empty
// installation and plan type: "EG__S__ROHRE_TWK" are the cold-water pipes
// of the ground floor, "..._TWW" hot water, "..._TWZ" circulation,
// "..._SYMBOLE_..." components.
//
// Every component block holds, per connection n, a nested reference of the
// small block "Pn" at the connection point and an invisible attribute
// definition tagged "Pn" there, so that each reference carries attributes
// P1, P2 ... at its connection points.
//
// --example writes the bundled example (the house with one pipe system per run);
// --flush-station-house the example with a hygiene flushing station in place of the kitchen sink;
// --ring-house the house with a ring line closed on the ring-closure layer before the shower,
// --ring-house-meter the same with a water meter in the ring (a part no ring may hold);
// --divider-ring-house the house whose shower line holds a flow divider driving a ring to a second
// WC, closed on the ring-closure layer back into the divider (--divider-ring-house-reversed: the
// divider drawn against the flow); --ring-fault the house with one
// faulty ring (see RingFault);
// --riser a cold-water riser of storeys with wash basin, shower and WC each (--booster: a booster set
// before the riser; --reducers n: a pressure reducer on each of the n lowest storeys);
// --main wash basins on tees along one main; --chain a chain of short pipes
// from the house connection to one wash basin;
// --faults writes a small network with the drawing faults the capture
// reports; --manifold a storey manifold fed from the house connection with
// three consumers on its outlets; --building a synthetic building network of
// the given size as a planner designs it (sized without errors: booster set, pressure reducers,
// circulation pump and valves; for the runner's benchmarks), with --bare the same pipes without
// these parts (the capture benchmarks' earlier layout; with --circulation-parts only a circulation
// pump before the heater and a balancing valve at every circulation riser), --ring-building the same with every cold storey
// branch closed into a ring, --divider-building the same with every storey's ring but the top one
// fed through a flow divider in the riser; --sound-building the same
// building as a design a planner would hand in (rows of risers on
// distribution lines, a catalogue meter for the flow); --report-symbol the
// report symbol "error" of the
// CAD bridge (data/Rodevuze/Resources/error.dxf): a red circle of radius 1
// around an exclamation mark, on layer "0", inserted at scale 100.
//
// Usage: fixturegen <output.dxf>
//        fixturegen --faults <output.dxf>
//        fixturegen --manifold <output.dxf>
//        fixturegen --heating <output.dxf>
//        fixturegen --heating-faults <output.dxf>
//        fixturegen --heating-valves <output.dxf>
//        fixturegen --heating-attributes <output.dxf>
//        fixturegen --heating-stations <output.dxf>
//        fixturegen --heating-subnets <output.dxf>
//        fixturegen --heating-building <risers> <storeys> <radiators per storey> <output.dxf>
//        fixturegen --heating-building-one-boiler <risers> <storeys> <radiators per storey> <output.dxf>
//        fixturegen --gas <output.dxf>
//        fixturegen --drainage <output.dxf>
//        fixturegen --drainage-building <stacks> <storeys> <output.dxf>
//        fixturegen --gas-faults <open-end|loop|two-starts|unlinked-inlet|no-flow-path> <output.dxf>
//        fixturegen --gas-building <risers> <storeys> <appliances per storey> <output.dxf>
//        fixturegen --gas-building-single-meter <risers> <storeys> <appliances per storey> <output.dxf>
//        fixturegen --example <output.dxf>
//        fixturegen --flush-station-house <output.dxf>
//        fixturegen --ring-house <output.dxf>
//        fixturegen --ring-house-meter <output.dxf>
//        fixturegen --divider-ring-house <output.dxf>
//        fixturegen --divider-ring-house-reversed <output.dxf>
//        fixturegen --ring-fault <coupled-twice|other-flow-path|same-component> <output.dxf>
//        fixturegen --riser <storeys> <building type> <output.dxf> [--booster] [--reducers <storeys>]
//        fixturegen --main <fixtures> <output.dxf>
//        fixturegen --chain <pipes> <output.dxf>
//        fixturegen --building <risers> <storeys> <consumers> <output.dxf> [--circulation-parts | --bare]
//        fixturegen --sound-building <rows> <risers per row> <storeys> <consumers> <output.dxf>
//        fixturegen --ring-building <risers> <storeys> <consumers> <output.dxf>
//        fixturegen --divider-building <risers> <storeys> <consumers> <output.dxf>
//        fixturegen --report-symbol <output.dxf>
//        fixturegen --subnet <linked|other-medium|erased-start|hydrant> <output.dxf>
//        fixturegen --house-variant <booster|usage-unit|heater-demand|sampling-valve|thermostatic> <output.dxf>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include <filesystem>

#include "HostBridge/HostBridgeInterface.h"
#include "afx/library.h"
#include "arx/arx.h"
#include "corebase/DataTree.h"
#include "corebase/InstallRoot.h"
#include "netcommon/BlockNameMapper.h"
#include "netcommon/TecUtils.h"
#include "base3d/objects/base3dObjects.h"
#include "cadcommon/VexaroVars.h"
#include "vdiparts/Armatur.h"
#include "vdiparts/Pumpe.h"

namespace {

AcDbDatabase* g_db = nullptr;

struct Conn {
  double x, y, z = 0.0;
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

AcDbObjectId g_lastAppended;

void append(AcDbObjectId space, AcDbEntity* e) {
  AcDbBlockTableRecord* rec = nullptr;
  acdbOpenObject(rec, space, AcDb::kForWrite);
  rec->appendAcDbEntity(g_lastAppended, e);
  e->close();
  rec->close();
}

// The room book of the drawing: its strands, storeys and rooms (with the five room texts) as the
// module keeps them in drawing variables, and the room book switched on.
void roomBook(AcDbDatabase& db) {
  VEXAROVARS vars(&db);
  const wchar_t* strands[] = {L"Strang 1::-1", L"Strang 2::-1"};
  const wchar_t* storeys[] = {L"Erdgeschoss::-1", L"Obergeschoss::-1"};
  const wchar_t* rooms[] = {
      L"Küche::täglich, mehrmals:Rückflussverhinderer am Hausanschluss:Perlator halbjährlich reinigen:"
      L"Eigentümer, eingewiesen:Spüle mit Geschirrspüleranschluss:-1",
      L"Gäste-WC::selten, wöchentlich spülen:::Eigentümer:Spülkasten 6 l:-1",
      L"Bad::täglich:::Eigentümer:Dusche und Waschtisch über die Zirkulation versorgt:-1",
  };
  for (size_t i = 0; i < std::size(strands); ++i)
    vars.make_set((L"STRAENGE_DIN1988_" + std::to_wstring(i)).c_str(), strands[i], VST_DRAWING);
  for (size_t i = 0; i < std::size(storeys); ++i)
    vars.make_set((L"GESCHOSSE_DIN1988_" + std::to_wstring(i)).c_str(), storeys[i], VST_DRAWING);
  for (size_t i = 0; i < std::size(rooms); ++i)
    vars.make_set((L"RAEUME_DIN1988_" + std::to_wstring(i)).c_str(), rooms[i], VST_DRAWING);
  vars.make_set(L"RAUMBUCH_DATEN", 1, VST_DRAWING);
}

// The places of elements made, as strand, storey and room (1-based into the room book's lists);
// written by writePlaces once every element is made, so that the elements keep their handles.
struct Place {
  AcDbObjectId id;
  int strand, storey, room;
};
std::vector<Place> g_places;

void locateLast(int strand, int storey, int room) { g_places.push_back({g_lastAppended, strand, storey, room}); }

// The section record of each placed element, the other section values at their defaults, as the
// module writes it.
void writePlaces() {
  if (g_places.empty()) return;
  constexpr const wchar_t* kApp = L"VX_TW_TS";
  AcDbRegAppTable* apps = nullptr;
  g_db->getRegAppTable(apps, AcDb::kForWrite);
  if (!apps->has(kApp)) {
    auto* r = new AcDbRegAppTableRecord;
    r->setName(kApp);
    apps->add(r);
    r->close();
  }
  apps->close();
  for (const Place& p : g_places) {
    resbuf* data = acutBuildList(1001, kApp, 1071, 7, 1071, 0, 1071, 0, 1040, 0.0, 1040, 0.0, 1040, 100.0, 1040, 0.0,
                                 1071, 0, 1071, p.strand, 1071, p.storey, 1071, p.room, 1070, 0, 1071, 0, 0);
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, p.id, AcDb::kForWrite) == Acad::eOk) {
      e->setXData(data);
      e->close();
    }
    acutRelRb(data);
  }
  g_places.clear();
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
    AcGePoint3d p(conns[i].x, conns[i].y, conns[i].z);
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

// Added to the x of every component, line and polyline drawn (the houses of a planned building).
double g_shiftX = 0;

// Inserts a component with its connection attributes.
AcDbObjectId insert(const wchar_t* block, const wchar_t* layer, double x, double y, double z, double rotDeg) {
  x += g_shiftX;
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
  a.x += g_shiftX;
  b.x += g_shiftX;
  auto* l = new AcDbLine(a, b);
  l->setLayer(layer);
  append(modelSpace(), l);
}

void lwpoly(const wchar_t* layer, double z, std::vector<AcGePoint2d> pts) {
  auto* pl = new AcDbPolyline;
  for (unsigned i = 0; i < pts.size(); ++i) pl->addVertexAt(i, {pts[i].x + g_shiftX, pts[i].y});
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
  ms->appendAcDbEntity(g_lastAppended, pl);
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
    auto* v = new AcDb3dPolylineVertex({p.x + g_shiftX, p.y, p.z});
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

// The project catalogue of the drawing's settings: the standard pipe
// catalogue, whose pipe systems the pipes take.
void projectCatalogue(AcDbDatabase& db) {
  VEXAROVARS vars(&db);
  vars.make_set(L"HERSTELLER_KATALOG1988", L"NORMROHR", VST_DRAWING);
  vars.make_set(L"HERSTELLER_DIN1988", L"Normrohre", VST_DRAWING);
}

// The cold water meters of the valve catalogue (multi-jet and Woltmann) preselected in the
// drawing's settings, as the meter dialog stores them: the calculation takes the smallest meter
// whose nominal flow Q3 carries the flow.
void preselectCatalogueMeters(AcDbDatabase& db) {
  VEXAROVARS vars(&db);
  int n = 0;
  for (const wchar_t* catalogue : {L"WZ-K", L"WZ-WO"}) {
    vxVDIArmaturen::vxArmaturenModell model;
    model.setKatalogId(catalogue);
    model.setArmaturenTyp(AT_ZAEHLER);
    const std::wstring name = L"TW_ARM_" + std::to_wstring(n++);
    vars.make_set(name.c_str(), model.writeToString(L"TwArm").GetString(), VST_DRAWING);
  }
}

// The balancing valves of the valve catalogue ("STRV", set by kv) preselected in the drawing's
// settings, so that the circulation's valves find their catalogue valve.
void preselectBalancingValves(AcDbDatabase& db) {
  VEXAROVARS vars(&db);
  vxVDIArmaturen::vxArmaturenModell model;
  model.setKatalogId(L"STRV");
  model.setArmaturenTyp(AT_STRANGVENTIL);
  vars.make_set(L"TW_ARM_0", model.writeToString(L"TwArm").GetString(), VST_DRAWING);
}

// The drawing kind: a plan drawn in 3D, heights along z. Set after the
// elements, so that they keep their handles.
void planDrawing3d(AcDbDatabase& db) {
  VEXAROVARS vars(&db);
  vars.make_set(L"VX3D_ZEICHNUNGSTYP", 2, VST_DRAWING);
}

// Connection sub-blocks: a small circle with its centre at the connection.
void connectionBlocks() {
  for (const wchar_t* p : {L"P1", L"P2", L"P3"}) {
    AcDbObjectId b = newBlock(p);
    circle(b, 15.0);
  }
}

// The small one-storey drawings: millimetres, the project catalogue, the
// ground floor's cold-water layers and the connection sub-blocks.
constexpr const wchar_t* kGroundPipes = L"EG__S__ROHRE_TWK";
constexpr const wchar_t* kGroundSymbols = L"EG__S__SYMBOLE_TWK";
void groundFloor(AcDbDatabase& db) {
  g_db = &db;
  db.setHeaderVariable(L"$INSUNITS", {AcDbTypedValue::integer(70, 4)});
  projectCatalogue(db);
  addLayer(kGroundPipes, 3);
  addLayer(kGroundSymbols, 7);
  connectionBlocks();
}

// The house; as the bundled example (`example`) a design of one pipe system per run: the mains,
// risers and the circulation copper (lines), the floor branches to the fixtures multilayer
// (polylines), every tee with its first connection on the copper run.
// Faulty rings for the ring checks on the house: a tee coupled twice to the ring-closure layer, a
// closure joining two flow paths (the manifold drawing has the third, a closure at both ends on the
// same manifold).
enum RingFault { kNoRingFault, kCoupledTwice, kOtherFlowPath };

// `divider` 1: the divider ring, 2: the same with the divider drawn against the flow (its first
// connection downstream).
int house(const char* path, bool example, bool ring = false, bool meterInRing = false, int divider = 0,
          RingFault fault = kNoRingFault, bool flushStation = false) {
  const wchar_t* kitchen = flushStation ? L"TW_HYGIENESPUELSTATION" : L"TW_SPUELE";
  AcDbDatabase db;
  g_db = &db;
  db.setHeaderVariable(L"$INSUNITS", {AcDbTypedValue::integer(70, 4)});
  projectCatalogue(db);

  const wchar_t* EG_K = L"EG__S__ROHRE_TWK";
  const wchar_t* EG_W = L"EG__S__ROHRE_TWW";
  const wchar_t* EG_Z = L"EG__S__ROHRE_TWZ";
  const wchar_t* OG_K = L"OG__S__ROHRE_TWK";
  const wchar_t* OG_W = L"OG__S__ROHRE_TWW";
  const wchar_t* OG_Z = L"OG__S__ROHRE_TWZ";
  const wchar_t* OG_R = L"OG__S__ROHRE_TWR";
  const wchar_t* EG_S = L"EG__S__SYMBOLE_TWK";
  const wchar_t* OG_S = L"OG__S__SYMBOLE_TWK";
  addLayer(EG_K, 3);
  addLayer(EG_W, 1);
  addLayer(OG_K, 3);
  addLayer(OG_W, 1);
  addLayer(EG_S, 7);
  addLayer(OG_S, 7);
  addLayer(EG_Z, 6);
  addLayer(OG_Z, 6);
  if (ring || divider || fault == kOtherFlowPath) addLayer(OG_R, 4);

  connectionBlocks();
  if (divider) {
    // Inlet and outlet on the main line, ring B (P3) and ring A (P4) side by side on one flank.
    circle(newBlock(L"P4"), 15.0);
    if (divider == 2)
      component(L"TW_STROEMUNGSTEILER_R", 200, 100, false, {{100, 0}, {-100, 0}, {-50, 50}, {50, 50}});
    else
      component(L"TW_STROEMUNGSTEILER", 200, 100, false, {{-100, 0}, {100, 0}, {-50, 50}, {50, 50}});
  }
  component(L"TW_HAUSANSCHLUSS", 200, 200, true, {{150, 0}});
  component(L"TW_WASSERZAEHLER", 200, 100, false, {{-150, 0}, {150, 0}});
  component(L"FIT_T90", 100, 60, false, {{-50, 0}, {0, 50}, {50, 0}});  // run, branch, run
  // Cold in, hot out, circulation back in at the top.
  component(L"TW_SPEICHER", 700, 700, true, {{-400, 0}, {400, 0}, {0, 400}});
  component(kitchen, 800, 500, false, {{-50, -270}, {50, -270}});
  component(L"TW_WC", 400, 650, false, {{0, -350}});
  component(L"TW_WASCHTISCH", 600, 450, false, {{-50, -250}, {50, -250}});
  component(L"TW_DUSCHE", 900, 900, false, {{-50, -470}, {50, -470}});

  const double zE = 300, zO = 3300;
  // Ground floor: house connection, meter, water heater, kitchen, guest WC.
  insert(L"TW_HAUSANSCHLUSS", EG_S, 500, 1000, zE, 0);
  line(EG_K, {650, 1000, zE}, {1000, 1000, zE});
  insert(L"TW_WASSERZAEHLER", EG_S, 1150, 1000, zE, 0);
  line(EG_K, {1300, 1000, zE}, {1400, 1000, zE});  // to the backflow preventer (below)
  insert(L"FIT_T90", EG_S, 2050, 1000, zE, 0);     // T1
  line(EG_K, {2050, 1050, zE}, {2050, 1600, zE});
  insert(L"TW_SPEICHER", EG_S, 2450, 1600, zE, 0);
  if (example)
    line(EG_K, {2100, 1000, zE}, {4000, 1000, zE});
  else
    lwpoly(EG_K, zE, {{2100, 1000}, {3000, 1000}, {4000, 1000}});
  insert(L"FIT_T90", EG_S, 4050, 1000, zE, 0);  // T2
  lwpoly(EG_K, zE, {{4050, 1050}, {4050, 3000}});
  if (example) locateLast(1, 1, 1);
  insert(kitchen, EG_S, 4100, 3270, zE, 0);
  line(EG_K, {4100, 1000, zE}, {6000, 1000, zE});
  insert(L"FIT_T90", EG_S, 6050, 1000, zE, 0);  // T3
  poly2d(EG_K, zE, {{6050, 1050}, {6050, 2000}, {6500, 2000}});
  if (example) locateLast(1, 1, 2);
  insert(L"TW_WC", EG_S, 6500, 2350, zE, 0);
  line(EG_K, {6100, 1000, zE}, {7000, 1000, zE});
  line(EG_K, {7000, 1000, zE}, {7000, 1000, zO});  // cold riser
  // Hot water from the heater.
  line(EG_W, {2850, 1600, zE}, {4150, 1600, zE});
  insert(L"FIT_T90", EG_S, 4200, 1600, zE, 0);  // T6
  lwpoly(EG_W, zE, {{4200, 1650}, {4200, 2900}, {4150, 2900}, {4150, 3000}});
  if (example) locateLast(1, 1, 1);
  line(EG_W, {4250, 1600, zE}, {7200, 1600, zE});
  if (example)
    line(EG_W, {7200, 1600, zE}, {7200, 1600, zO});  // hot riser
  else
    poly3d(EG_W, {{7200, 1600, zE}, {7200, 1600, zO}});  // hot riser

  // Upper floor: bathroom with WC, wash basin and shower.
  insert(L"FIT_T90", OG_S, 7000, 1050, zO, 90);  // T4
  if (fault == kOtherFlowPath) {
    // A tee on the WC's line whose branch the closure joins to a tee on the wash basin's line.
    line(OG_K, {6950, 1050, zO}, {6450, 1050, zO});
    insert(L"FIT_T90", OG_S, 6400, 1050, zO, 0);
    line(OG_K, {6350, 1050, zO}, {5950, 1050, zO});
    line(OG_R, {6400, 1100, zO}, {6400, 2500, zO});
  } else {
    line(OG_K, {6950, 1050, zO}, {5950, 1050, zO});
    if (example) locateLast(2, 2, 3);
  }
  insert(L"TW_WC", OG_S, 5600, 1050, zO, 90);
  line(OG_K, {7000, 1100, zO}, {7000, 2500, zO});
  insert(L"FIT_T90", OG_S, 7000, 2550, zO, 90);  // T5
  if (ring) {
    // A ring before the shower: R1 and R2 on the shower's line, closed on the ring-closure layer
    // from R1's branch to R2's branch (west of the line, 1.2 m; the line between them 0.6 m).
    line(OG_K, {7000, 2600, zO}, {7000, 2950, zO});
    insert(L"FIT_T90", OG_S, 7000, 3000, zO, 90);  // R1: in south, branch west, out north
    if (meterInRing) {
      // A water meter in the ring: no part a ring may hold.
      line(OG_K, {7000, 3050, zO}, {7000, 3200, zO});
      insert(L"TW_WASSERZAEHLER", OG_S, 7000, 3350, zO, 90);
      line(OG_K, {7000, 3500, zO}, {7000, 3650, zO});
    } else {
      // Coupled twice: R1's way on to R2 drawn on the ring-closure layer as well.
      line(fault == kCoupledTwice ? OG_R : OG_K, {7000, 3050, zO}, {7000, 3650, zO});
    }
    insert(L"FIT_T90", OG_S, 7000, 3700, zO, 90);  // R2
    lwpoly(OG_R, zO, {{6950, 3000}, {6700, 3000}, {6700, 3700}, {6950, 3700}});
    lwpoly(OG_K, zO, {{7000, 3750}, {7000, 4000}, {7450, 4000}});
  } else if (divider) {
    // A divider on the shower's line drives a ring to the west: from ring A to a tee whose branch
    // feeds a second WC, back from the tee on the ring-closure layer into ring B.
    line(OG_K, {7000, 2600, zO}, {7000, 2900, zO});
    // Drawn along the flow: ring B (6950, 2950), ring A (6950, 3050).
    insert(divider == 2 ? L"TW_STROEMUNGSTEILER_R" : L"TW_STROEMUNGSTEILER", OG_S, 7000, 3000, zO, 90);
    line(OG_K, {6950, 3050, zO}, {6550, 3050, zO});
    insert(L"FIT_T90", OG_S, 6500, 3050, zO, 0);  // the ring's node: branch north
    line(OG_K, {6500, 3100, zO}, {6500, 3450, zO});
    insert(L"TW_WC", OG_S, 6500, 3800, zO, 0);
    lwpoly(OG_R, zO, {{6450, 3050}, {6350, 3050}, {6350, 2950}, {6950, 2950}});
    lwpoly(OG_K, zO, {{7000, 3100}, {7000, 4000}, {7450, 4000}});
    // The management controller on the bathroom wall: an electrical device, no connections.
    component(L"TW_TWMS_STEUERUNG", 300, 200, false, {});
    insert(L"TW_TWMS_STEUERUNG", OG_S, 5000, 4200, zO, 0);
  } else {
    lwpoly(OG_K, zO, {{7000, 2600}, {7000, 4000}, {7450, 4000}});
    if (example) locateLast(2, 2, 3);
  }
  insert(L"TW_DUSCHE", OG_S, 7500, 4470, zO, 0);
  if (fault == kOtherFlowPath) {
    lwpoly(OG_K, zO, {{6950, 2550}, {6450, 2550}});
    insert(L"FIT_T90", OG_S, 6400, 2550, zO, 180);  // branch south, to the closure
    lwpoly(OG_K, zO, {{6350, 2550}, {5900, 2550}, {5900, 2700}});
  } else {
    lwpoly(OG_K, zO, {{6950, 2550}, {5900, 2550}, {5900, 2700}});
    if (example) locateLast(2, 2, 3);
  }
  insert(L"TW_WASCHTISCH", OG_S, 5950, 2950, zO, 0);
  line(OG_W, {7200, 1600, zO}, {7200, 2600, zO});
  insert(L"FIT_T90", OG_S, 7200, 2650, zO, 90);  // T7
  line(OG_W, {7200, 2700, zO}, {7200, 3500, zO});
  // T8: circulation take-off before the shower (in the example turned so that its first
  // connection is the riser's, the take-off to the west).
  insert(L"FIT_T90", OG_S, 7200, 3550, zO, example ? 90 : 270);
  lwpoly(OG_W, zO, {{7200, 3600}, {7200, 3900}, {7550, 3900}, {7550, 4000}});
  if (example) locateLast(2, 2, 3);
  lwpoly(OG_W, zO, {{7150, 2650}, {6000, 2650}, {6000, 2700}});
  if (example) locateLast(2, 2, 3);
  // Circulation from T8 down and back to the heater's top.
  if (example) {
    line(OG_Z, {7150, 3550, zO}, {7100, 3550, zO});
    line(EG_Z, {7100, 3550, zO}, {7100, 3550, zE});  // circulation riser
    line(EG_Z, {7100, 3550, zE}, {7100, 3800, zE});
    // Shortened for the balancing valve and the pump, which are drawn last (below).
    line(EG_Z, {7100, 3800, zE}, {6000, 3800, zE});
    line(EG_Z, {2450, 3800, zE}, {2450, 2000, zE});
  } else {
    line(OG_Z, {7250, 3550, zO}, {7400, 3550, zO});
    line(EG_Z, {7400, 3550, zO}, {7400, 3550, zE});  // circulation riser
    lwpoly(EG_Z, zE, {{7400, 3550}, {7400, 3800}, {2450, 3800}, {2450, 2000}});
  }

  text(L"Trinkwasserinstallation Einfamilienhaus", 0, -800, 0, 250);
  text(L"Erdgeschoss: Hausanschluss, Wasserzähler, Speicher, Küche, Gäste-WC", 0, -1200, 0, 150);
  text(L"Obergeschoss: Bad mit WC, Waschtisch und Dusche, Zirkulation zum Speicher", 0, -1500, 0, 150);
  if (example)
    text(
        L"Verteil-, Steig- und Zirkulationsleitungen Kupferrohr nach EN 1057, Stockwerksleitungen zu den "
        L"Zapfstellen Mehrschichtverbundrohr",
        0, -1800, 0, 150);

  // Behind the meter the backflow preventer, then the shut-off valve, on to T1. Made last, so that
  // the elements above keep their handles.
  component(L"TW_RUECKFLUSSVERHINDERER", 160, 100, false, {{-100, 0}, {100, 0}});
  component(L"TW_ABSPERRVENTIL", 160, 100, false, {{-100, 0}, {100, 0}});
  insert(L"TW_RUECKFLUSSVERHINDERER", EG_S, 1500, 1000, zE, 0);
  line(EG_K, {1600, 1000, zE}, {1700, 1000, zE});
  insert(L"TW_ABSPERRVENTIL", EG_S, 1800, 1000, zE, 0);
  line(EG_K, {1900, 1000, zE}, {2000, 1000, zE});
  if (example) {
    // The circulation's balancing valve and pump on its way back to the heater, each turned so
    // that its first connection is upstream; the valve's catalogue preselected.
    component(L"TW_STRV", 160, 100, false, {{-100, 0}, {100, 0}});
    component(L"TW_ZP", 200, 200, true, {{-100, 0}, {100, 0}});
    insert(L"TW_STRV", EG_S, 5900, 3800, zE, 180);
    line(EG_Z, {5800, 3800, zE}, {3000, 3800, zE});
    insert(L"TW_ZP", EG_S, 2900, 3800, zE, 180);
    line(EG_Z, {2800, 3800, zE}, {2450, 3800, zE});
    preselectBalancingValves(db);
  }

  planDrawing3d(db);
  if (example) {
    roomBook(db);
    writePlaces();
  }
  return save(db, path);
}

// A cold-water riser of `storeys` storeys for a building of the given type (setting "GEBAEUDE"):
// house connection, the riser with a tee on every storey but the top one, and per storey a branch
// with a wash basin, a shower and a WC (cold only), the first two on tees of the branch.
void designAttribute(const AcDbObjectId& refId, const wchar_t* tag, const wchar_t* text);

// With `reducers` the lowest storeys' branches each take a pressure reducer (TW_DRUCKMINDERER, its
// outlet pressure 3.5 bar in the attribute AUSGANGSDRUCK) between the riser's tee and the basin.
int riser(int storeys, int buildingType, const char* path, bool booster = false, int reducers = 0) {
  AcDbDatabase db;
  groundFloor(db);
  const wchar_t* K = kGroundPipes;
  const wchar_t* S = kGroundSymbols;
  component(L"TW_HAUSANSCHLUSS", 200, 200, true, {{150, 0}});
  component(L"FIT_T90", 100, 60, false, {{-50, 0}, {0, 50}, {50, 0}});  // run, branch, run
  component(L"TW_WASCHTISCH", 600, 450, false, {{0, -250}});
  component(L"TW_DUSCHE", 900, 900, false, {{0, -470}});
  component(L"TW_WC", 400, 650, false, {{0, -350}});
  constexpr double kStorey = 3000, kBase = 300;
  insert(L"TW_HAUSANSCHLUSS", S, 0, 0, kBase, 0);
  if (booster) {
    // A booster set (no catalogue pump, the 30 m of its record) in the line to the riser: inlet
    // (400, 0), outlet (600, 0).
    component(L"TW_DEA", 200, 100, false, {{-100, 0}, {100, 0}});
    line(K, {150, 0, kBase}, {400, 0, kBase});
    insert(L"TW_DEA", S, 500, 0, kBase, 0);
    line(K, {600, 0, kBase}, {1000, 0, kBase});
  } else {
    line(K, {150, 0, kBase}, {1000, 0, kBase});
  }
  AcGePoint3d from(1000, 0, kBase);  // where the riser goes on upwards
  for (int s = 0; s < storeys; ++s) {
    const double z = kBase + kStorey * (s + 1), zm = z - kStorey / 2;
    const bool top = s + 1 == storeys;
    // Up to half the storey, across to the tee's inlet (north of it), up to the storey; the top
    // storey has no tee, the riser turns into its branch.
    const double yIn = top ? 0.0 : 50.0;
    line(K, from, {1000, from.y, zm});
    line(K, {1000, from.y, zm}, {1000, yIn, zm});
    line(K, {1000, yIn, zm}, {1000, yIn, z});
    if (top) {
      line(K, {1000, 0, z}, {2000, 0, z});
    } else {
      insert(L"FIT_T90", S, 1000, 0, z, 270);  // inlet north, branch east, outlet south
      if (s < reducers) {
        if (s == 0) component(L"TW_DRUCKMINDERER", 200, 100, false, {{-100, 0}, {100, 0}});
        line(K, {1050, 0, z}, {1400, 0, z});
        designAttribute(insert(L"TW_DRUCKMINDERER", S, 1500, 0, z, 0), L"AUSGANGSDRUCK", L"3.5");
        line(K, {1600, 0, z}, {2000, 0, z});
      } else {
        line(K, {1050, 0, z}, {2000, 0, z});
      }
      from = AcGePoint3d(1000, -50, z);
    }
    insert(L"FIT_T90", S, 2050, 0, z, 0);  // wash basin
    line(K, {2050, 50, z}, {2050, 750, z});
    insert(L"TW_WASCHTISCH", S, 2050, 1000, z, 0);
    line(K, {2100, 0, z}, {3000, 0, z});
    insert(L"FIT_T90", S, 3050, 0, z, 0);  // shower
    line(K, {3050, 50, z}, {3050, 530, z});
    insert(L"TW_DUSCHE", S, 3050, 1000, z, 0);
    line(K, {3100, 0, z}, {4000, 0, z});
    line(K, {4000, 0, z}, {4000, 650, z});
    insert(L"TW_WC", S, 4000, 1000, z, 0);
  }
  VEXAROVARS vars(&db);
  vars.make_set(L"GEBAEUDE", buildingType, VST_DRAWING);
  planDrawing3d(db);
  return save(db, path);
}

// One main with fixtures: the house connection, a cold-water main along x
// with a tee every 600 mm, and a wash basin on each tee's branch (the last
// basin where the main ends).
int oneMain(int fixtures, const char* path) {
  AcDbDatabase db;
  groundFloor(db);
  component(L"TW_HAUSANSCHLUSS", 200, 200, true, {{150, 0}});
  component(L"FIT_T90", 100, 60, false, {{-50, 0}, {0, 50}, {50, 0}});  // run, branch, run
  component(L"TW_WASCHTISCH", 600, 450, false, {{0, -250}});
  constexpr double kGap = 600, z = 300;
  insert(L"TW_HAUSANSCHLUSS", kGroundSymbols, -150, 0, z, 0);
  double x = 0;
  for (int k = 0; k < fixtures; ++k) {
    const double xt = kGap * (k + 1);
    if (k + 1 == fixtures) {
      line(kGroundPipes, {x, 0, z}, {xt, 0, z});
      line(kGroundPipes, {xt, 0, z}, {xt, 750, z});
    } else {
      line(kGroundPipes, {x, 0, z}, {xt - 50, 0, z});
      insert(L"FIT_T90", kGroundSymbols, xt, 0, z, 0);
      line(kGroundPipes, {xt, 50, z}, {xt, 750, z});
    }
    insert(L"TW_WASCHTISCH", kGroundSymbols, xt, 1000, z, 0);
    x = xt + 50;
  }
  planDrawing3d(db);
  return save(db, path);
}

// A chain of short pipes: the house connection, `pipes` lines of 100 mm laid
// in rows of up to 1000 (each row turning back beside the last), and one wash
// basin at the end.
int chain(int pipes, const char* path) {
  AcDbDatabase db;
  groundFloor(db);
  component(L"TW_HAUSANSCHLUSS", 200, 200, true, {{150, 0}});
  component(L"TW_WASCHTISCH", 600, 450, false, {{0, -250}});
  constexpr double kPiece = 100, kRowGap = 500, z = 300;
  constexpr int kRow = 1000;
  insert(L"TW_HAUSANSCHLUSS", kGroundSymbols, -150, 0, z, 0);
  AcGePoint3d at(0, 0, z);
  for (int i = 0; i < pipes; ++i) {
    const int row = i / kRow, step = i % kRow;
    const bool turn = step == kRow - 1 && i + 1 < pipes;  // the last piece of a row goes to the next row
    AcGePoint3d to = at;
    if (turn)
      to.y += kRowGap;
    else
      to.x += row % 2 == 0 ? kPiece : -kPiece;
    line(kGroundPipes, at, to);
    at = to;
  }
  insert(L"TW_WASCHTISCH", kGroundSymbols, at.x, at.y + 250, z, 0);
  planDrawing3d(db);
  return save(db, path);
}

// A small network with the faults of a drawing that the capture must report:
// house connection, tee, two WCs on closed runs; then a pipe connected to
// nothing, a WC without a pipe, a pipe crossing the tee's branch without a
// tee (its ends open), and a branch pipe to a WC that ends on the middle of
// the main run.
int faults(const char* path) {
  AcDbDatabase db;
  groundFloor(db);
  const wchar_t* K = kGroundPipes;
  const wchar_t* S = kGroundSymbols;
  component(L"TW_HAUSANSCHLUSS", 200, 200, true, {{150, 0}});
  component(L"FIT_T90", 100, 60, false, {{-50, 0}, {0, 50}, {50, 0}});  // run, branch, run
  component(L"TW_WC", 400, 650, false, {{0, -350}});

  const double z = 300;
  insert(L"TW_HAUSANSCHLUSS", S, 0, 0, z, 0);
  line(K, {150, 0, z}, {1000, 0, z});
  insert(L"FIT_T90", S, 1050, 0, z, 0);
  line(K, {1100, 0, z}, {3000, 0, z});  // main run
  insert(L"TW_WC", S, 3000, 350, z, 0);
  line(K, {1050, 50, z}, {1050, 1500, z});  // branch
  insert(L"TW_WC", S, 1050, 1850, z, 0);
  line(K, {500, 800, z}, {1600, 800, z});  // crosses the branch at (1050, 800)
  line(K, {2000, 0, z}, {2000, 1000, z});  // ends on the middle of the main run
  insert(L"TW_WC", S, 2000, 1350, z, 0);
  line(K, {4000, 0, z}, {5000, 0, z});    // connected to nothing
  insert(L"TW_WC", S, 4500, 1350, z, 0);  // no pipe
  planDrawing3d(db);
  return save(db, path);
}

// A storey manifold (block TW_VERTEILER: inlet P1 on the left, outlets P2 to
// P4 on top) fed from the house connection, each outlet with a pipe of its
// own to one consumer: a WC, an outlet valve, a WC. Cold water, one storey.
int manifold(const char* path, bool ringAtBoth = false) {
  AcDbDatabase db;
  groundFloor(db);
  const wchar_t* K = kGroundPipes;
  const wchar_t* S = kGroundSymbols;
  circle(newBlock(L"P4"), 15.0);
  component(L"TW_HAUSANSCHLUSS", 200, 200, true, {{150, 0}});
  component(L"TW_VERTEILER", 600, 200, false, {{-300, 0}, {-150, 100}, {0, 100}, {150, 100}});
  component(L"TW_WC", 400, 650, false, {{0, -350}});
  component(L"TW_AUSLAUFVENTIL", 100, 100, true, {{0, -100}});

  const double z = 300;
  insert(L"TW_HAUSANSCHLUSS", S, 0, 0, z, 0);
  line(K, {150, 0, z}, {1000, 0, z});  // 0.85 m to the inlet
  insert(L"TW_VERTEILER", S, 1300, 0, z, 0);
  lwpoly(K, z, {{1150, 100}, {1150, 600}, {0, 600}, {0, 1500}});  // 2.55 m
  insert(L"TW_WC", S, 0, 1850, z, 0);
  if (ringAtBoth) {
    // Outlets 2 and 3 joined on the ring-closure layer: the closure ends twice at the manifold.
    const wchar_t* R = L"EG__S__ROHRE_TWR";
    addLayer(R, 4);
    lwpoly(R, z, {{1300, 100}, {1300, 400}, {1450, 400}, {1450, 100}});
    planDrawing3d(db);
    return save(db, path);
  }
  line(K, {1300, 100, z}, {1300, 1500, z});  // 1.40 m
  insert(L"TW_AUSLAUFVENTIL", S, 1300, 1600, z, 0);
  lwpoly(K, z, {{1450, 100}, {1450, 600}, {2600, 600}, {2600, 1500}});  // 2.55 m
  insert(L"TW_WC", S, 2600, 1850, z, 0);
  planDrawing3d(db);
  return save(db, path);
}

// A building network: a basement with house connection, meter, water heater
// and the cold, hot and circulation mains; per riser a cold and a hot riser
// with a tee on every storey feeding a storey branch of wash basins (cold
// from below, hot from above, each through a tee on the branch), and a
// circulation riser from the top of the hot riser back to the circulation
// main. Pipes are drawn in pieces as users draw them.
//
// With rows >= 2 (the sound building) the risers stand in rows of `risers`,
// 3 m apart: a cold, a hot and a circulation distribution line in the
// basement (at 0.3, 0.7 and 1.1 m, so that they pass over the row mains)
// feed each row's mains through tees, and the drawing's settings preselect
// the cold water meters of the valve catalogue, so that the meter is chosen
// for the building's peak flow. With rows = 0 the single row of the present
// building, its meter from the technical data.
//
// With `dividers` (and rings) every storey but the top one takes its branch from a flow divider in
// the cold riser instead of the riser tee: inlet below, outlet up the riser, ring A the storey
// branch, ring B the closure's return from the east.
// `circulationParts`: a circulation pump before the heater and a balancing valve at the foot of
// every circulation riser (single row only).
//
// `planned` (single row only): the installation as a planner hands it in, sized without errors: houses
// of up to kHouseRisers risers side by side, each with its own house connection, meter, heater and
// circulation pump (one pump does not serve more risers); behind the meter a backflow preventer and,
// where the utility's 4 bar do not reach the top storey, a booster set; a backflow preventer behind the
// pump; a pressure reducer at the start of the cold and the hot branch of every storey whose static
// pressure would pass 5 bar; a balancing valve at the foot of every circulation riser; the meters and
// valves chosen from the valve catalogue.
struct PlannedPressure {
  double head = 0;  // m, the booster's; 0: no booster
  int reduced = 0;  // the lowest storeys with pressure reducers
};
// The reducers' outlet pressure: low enough that the flow pressure before the highest reduced storey's
// reducer (a static pressure just over 4.8 bar less the losses up to it) stays above it, and 1 bar over
// the wash basin's minimum flow pressure.
constexpr double kPlannedReducerBar = 2.0;
constexpr int kHouseRisers = 10;
constexpr double kHouseGap = 4000;  // mm between one house's last riser and the next house's first
// The booster's head rounded up to 5 m so that the top storey keeps 1 bar of minimum flow pressure and
// 1.5 bar for the losses (connection line, meter, backflow preventer, heater, pipes) over the supply's
// 4 bar; reducers where the static pressure (ρ g = 0.0981 bar/m) would pass 4.8 bar (5 bar, less a
// margin for the water's density and the reducers' tolerance).
PlannedPressure plannedPressure(int storeys, double storeyHeight) {
  PlannedPressure p;
  const double top = storeyHeight * storeys / 1000.0;  // the top storey, m above the house connection
  const double needed = top + 10.0 + 15.0 - 40.0;
  if (needed > 0) p.head = 5.0 * std::ceil(needed / 5.0);
  const double atBase = 4.0 + 0.0981 * p.head;
  for (int s = 0; s < storeys; ++s)
    if (atBase - 0.0981 * storeyHeight * (s + 1) / 1000.0 > 4.8) p.reduced = s + 1;
  return p;
}

// The catalogue's balancing valves and its cold water meters preselected together (see
// preselectBalancingValves and preselectCatalogueMeters).
void preselectPlannedValves(AcDbDatabase& db) {
  VEXAROVARS vars(&db);
  int n = 0;
  for (auto [catalogue, type] : {std::pair{L"STRV", AT_STRANGVENTIL}, {L"WZ-K", AT_ZAEHLER}, {L"WZ-WO", AT_ZAEHLER}}) {
    vxVDIArmaturen::vxArmaturenModell model;
    model.setKatalogId(catalogue);
    model.setArmaturenTyp(type);
    const std::wstring name = L"TW_ARM_" + std::to_wstring(n++);
    vars.make_set(name.c_str(), model.writeToString(L"TwArm").GetString(), VST_DRAWING);
  }
}

// The drinking-water building of `allRisers` risers over `storeys` storeys with `consumers` basins a
// storey in `rows` rows: house connection, meter, heater, mains, risers and circulation, drawn into `path`.
int building(int allRisers, int storeys, int consumers, int rows, const char* path, bool rings = false,
             bool dividers = false, bool circulationParts = false, bool planned = false) {
  if (planned) circulationParts = true;
  AcDbDatabase db;
  g_db = &db;
  db.setHeaderVariable(L"$INSUNITS", {AcDbTypedValue::integer(70, 4)});
  projectCatalogue(db);
  connectionBlocks();
  if (dividers) {
    circle(newBlock(L"P4"), 15.0);
    component(L"TW_STROEMUNGSTEILER", 100, 100, false, {{-50, 0}, {50, 0}, {0, -50}, {0, 50}});
  }
  component(L"TW_HAUSANSCHLUSS", 200, 200, true, {{150, 0}});
  component(L"TW_WASSERZAEHLER", 200, 100, false, {{-150, 0}, {150, 0}});
  component(L"FIT_T90", 100, 60, false, {{-50, 0}, {0, 50}, {50, 0}});  // run, branch, run
  component(L"TW_SPEICHER", 700, 700, true, {{-400, 0}, {400, 0}, {0, 400}});
  component(L"TW_WASCHTISCH", 600, 450, false, {{0, -250}, {0, 250}});
  if (circulationParts) {
    component(L"TW_ZP", 200, 200, true, {{-100, 0}, {100, 0}});  // in at the first connection
    component(L"TW_STRV", 160, 100, false, {{-100, 0}, {100, 0}});
  }
  constexpr double kStoreyHeight = 3000, kBaseHeight = 300;
  const PlannedPressure pressure = planned ? plannedPressure(storeys, kStoreyHeight) : PlannedPressure();
  if (planned) {
    component(L"TW_RUECKFLUSSVERHINDERER", 160, 100, false, {{-100, 0}, {100, 0}});
    if (pressure.head > 0) component(L"TW_DEA", 200, 100, false, {{-100, 0}, {100, 0}});
    if (pressure.reduced > 0) component(L"TW_DRUCKMINDERER", 200, 100, false, {{-100, 0}, {100, 0}});
  }

  auto layerOf = [](const std::wstring& storey, const wchar_t* kind) {
    static std::vector<std::wstring> made;
    std::wstring name = storey + L"__S__" + kind;
    bool known = false;
    for (const auto& m : made) known = known || m == name;
    if (!known) {
      addLayer(name.c_str(), 7);
      made.push_back(name);
    }
    return name;
  };
  auto storeyName = [](int s) {
    wchar_t buf[16];
    std::swprintf(buf, 16, L"%02d", s + 1);
    return std::wstring(buf);
  };
  constexpr double kStorey = kStoreyHeight, kBase = kBaseHeight, kConsumerGap = 600;
  const double kRiserGap = kConsumerGap * (consumers + 1) + 1000;  // room for a storey branch
  auto zOf = [&](int s) { return kBase + kStorey * (s + 1); };
  // The cold riser enters a storey's tee at y = -50; the top storey has no
  // tee, its branch begins where the riser ends (y = 0).
  auto coldInletY = [&](int s) { return s + 1 == storeys ? 0.0 : -50.0; };
  const std::wstring KG_K = layerOf(L"KG", L"ROHRE_TWK"), KG_W = layerOf(L"KG", L"ROHRE_TWW"),
                     KG_Z = layerOf(L"KG", L"ROHRE_TWZ"), KG_S = layerOf(L"KG", L"SYMBOLE_TWK");
  // A pipe drawn as two pieces joined in the middle.
  auto twoPieces = [](const std::wstring& layer, AcGePoint3d a, AcGePoint3d b) {
    AcGePoint3d m((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
    line(layer.c_str(), a, m);
    line(layer.c_str(), m, b);
  };
  // A pipe through the points: two pieces when straight, else one 3D polyline.
  auto pipe = [&twoPieces](const std::wstring& layer, std::vector<AcGePoint3d> pts) {
    if (pts.size() == 2)
      twoPieces(layer, pts[0], pts[1]);
    else
      poly3d(layer.c_str(), pts);
  };
  // A riser piece from one storey's tee outlet (y + 50) to the next one's inlet (y - 50).
  auto riserPiece = [](const std::wstring& layer, double x, double y, double zFrom, double zTo, double yTo) {
    const double zm = (zFrom + zTo) / 2;
    poly3d(layer.c_str(), {{x, y + 50, zFrom}, {x, y + 50, zm}, {x, yTo, zm}, {x, yTo, zTo}});
  };

  // A planned building stands in houses of up to kHouseRisers risers side by side, each with its own
  // house connection, heater and circulation: one circulation pump does not serve more.
  const bool distributed = rows >= 2;
  const int perHouse = planned ? std::min(allRisers, kHouseRisers) : allRisers;
  for (int firstRiser = 0; firstRiser < allRisers; firstRiser += perHouse) {
    const int risers = std::min(perHouse, allRisers - firstRiser);
    g_shiftX = firstRiser / perHouse * (perHouse * kRiserGap + kHouseGap);
    const double z = kBase;
    insert(L"TW_HAUSANSCHLUSS", KG_S.c_str(), -3000, 0, z, 0);
    line(KG_K.c_str(), {-2850, 0, z}, {-2650, 0, z});
    insert(L"TW_WASSERZAEHLER", KG_S.c_str(), -2500, 0, z, 0);
    if (planned) {
      // Backflow preventer (-2250 to -2050), then the booster set (-1900 to -1700).
      line(KG_K.c_str(), {-2350, 0, z}, {-2250, 0, z});
      insert(L"TW_RUECKFLUSSVERHINDERER", KG_S.c_str(), -2150, 0, z, 0);
      if (pressure.head > 0) {
        line(KG_K.c_str(), {-2050, 0, z}, {-1900, 0, z});
        wchar_t head[16];
        std::swprintf(head, 16, L"%g", pressure.head);
        designAttribute(insert(L"TW_DEA", KG_S.c_str(), -1800, 0, z, 0), L"FOERDERHOEHE", head);
        line(KG_K.c_str(), {-1700, 0, z}, {-1550, 0, z});
      } else {
        line(KG_K.c_str(), {-2050, 0, z}, {-1550, 0, z});
      }
    } else {
      line(KG_K.c_str(), {-2350, 0, z}, {-1550, 0, z});
    }
    insert(L"FIT_T90", KG_S.c_str(), -1500, 0, z, 0);
    line(KG_K.c_str(), {-1500, 50, z}, {-1500, 600, z});
    insert(L"TW_SPEICHER", KG_S.c_str(), -1100, 600, z, 0);

    // The distribution lines of the rows: x and height of each.
    constexpr double kRowGap = 3000, xCold = -1000, xHot = -500, xCirc = -300, zHot = 700, zCirc = 1100;
    if (!distributed) {
      // To the first hot main tee; a single riser has none, the line ends at its foot.
      poly3d(KG_W.c_str(), {{-700, 600, z}, {-700, 1000, z}, {risers == 1 ? 0.0 : -50.0, 1000, z}});
    } else {
      // Cold from the heater's feed tee, hot from the heater, each to the first row's tee (branch
      // down to the next rows); the circulation line returns from the first row's tee to the heater.
      line(KG_K.c_str(), {-1450, 0, z}, {xCold - 50, 0, z});
      insert(L"FIT_T90", KG_S.c_str(), xCold, 0, z, 180);
      poly3d(KG_W.c_str(), {{-700, 600, z}, {-700, 1000, z}, {xHot - 50, 1000, z}});
      insert(L"FIT_T90", KG_S.c_str(), xHot, 1000, z, 180);
      insert(L"FIT_T90", KG_S.c_str(), xCirc, 1500, zCirc, 270);
      poly3d(KG_Z.c_str(),
             {{xCirc, 1550, zCirc}, {xCirc, 1800, zCirc}, {-1100, 1800, zCirc}, {-1100, 1800, z}, {-1100, 1000, z}});
    }

    const double x0 = 0;
    for (int row = 0; row < std::max(rows, 1); ++row) {
      const double Y = row == 0 ? 0.0 : -kRowGap * row;
      const bool lastRow = row + 1 == rows;
      // Where the row's cold and hot mains begin and where its circulation main ends.
      std::vector<AcGePoint3d> coldLead = {{-1450, 0, z}}, hotLead, circTail;
      if (distributed) {
        const double prevY = -kRowGap * (row - 1);
        // The hot line leaves the first row's tee downwards and rises to its own height.
        std::vector<AcGePoint3d> hotFromAbove = {{xHot, prevY + 950, zHot}};
        if (row == 1) hotFromAbove = {{xHot, 950, z}, {xHot, 950, zHot}};
        if (lastRow) {
          // The distribution lines turn into the last row's mains.
          coldLead = {{xCold, prevY - 50, z}, {xCold, Y, z}};
          hotLead = hotFromAbove;
          hotLead.insert(hotLead.end(),
                         {{xHot, Y + 1000, zHot}, {xHot + 100, Y + 1000, zHot}, {xHot + 100, Y + 1000, z}});
          circTail = {{xCirc, Y + 1500, z}, {xCirc, Y + 1500, zCirc}, {xCirc, prevY + 1450, zCirc}};
        } else {
          if (row > 0) {
            // Each line on from the tee above to this row's tee (run vertical, branch to the row).
            twoPieces(KG_K, {xCold, prevY - 50, z}, {xCold, Y + 50, z});
            insert(L"FIT_T90", KG_S.c_str(), xCold, Y, z, 270);
            hotFromAbove.push_back({xHot, Y + 1050, zHot});
            pipe(KG_W, hotFromAbove);
            insert(L"FIT_T90", KG_S.c_str(), xHot, Y + 1000, zHot, 270);
            twoPieces(KG_Z, {xCirc, Y + 1550, zCirc}, {xCirc, prevY + 1450, zCirc});
            insert(L"FIT_T90", KG_S.c_str(), xCirc, Y + 1500, zCirc, 270);
            hotLead = {{xHot + 50, Y + 1000, zHot}, {xHot + 100, Y + 1000, zHot}, {xHot + 100, Y + 1000, z}};
          } else {
            hotLead = {{xHot + 50, Y + 1000, z}};
          }
          coldLead = {{xCold + 50, Y, z}};
          circTail = {{-200, Y + 1500, z}, {-200, Y + 1500, zCirc}, {xCirc + 50, Y + 1500, zCirc}};
        }
      }
      auto leadTo = [](std::vector<AcGePoint3d> lead, AcGePoint3d to) {
        lead.push_back(to);
        return lead;
      };

      for (int r = 0; r < risers; ++r) {
        const double xr = x0 + kRiserGap * r;
        const bool last = r + 1 == risers;
        // Cold main: from the previous tee (or the row's lead) to this riser.
        const double coldFrom = xr - kRiserGap + 50;
        if (last) {
          if (r == 0)
            pipe(KG_K, leadTo(coldLead, {xr, Y, z}));
          else
            twoPieces(KG_K, {coldFrom, Y, z}, {xr, Y, z});
          riserPiece(KG_K, xr, Y - 50, z, zOf(0), Y + coldInletY(0));  // from the main's corner
        } else {
          if (r == 0)
            pipe(KG_K, leadTo(coldLead, {xr - 50, Y, z}));
          else
            twoPieces(KG_K, {coldFrom, Y, z}, {xr - 50, Y, z});
          insert(L"FIT_T90", KG_S.c_str(), xr, Y, z, 0);
          riserPiece(KG_K, xr, Y, z, zOf(0), Y + coldInletY(0));
        }
        // Hot main: the heater's line (or the row's lead) ends at the first tee.
        if (r > 0) {
          if (last)
            twoPieces(KG_W, {xr - kRiserGap + 50, Y + 1000, z}, {xr, Y + 1000, z});
          else
            twoPieces(KG_W, {xr - kRiserGap + 50, Y + 1000, z}, {xr - 50, Y + 1000, z});
        } else if (!hotLead.empty()) {
          pipe(KG_W, leadTo(hotLead, {last ? xr : xr - 50, Y + 1000, z}));
        }
        if (last)
          riserPiece(KG_W, xr, Y + 950, z, zOf(0), Y + 950);
        else {
          insert(L"FIT_T90", KG_S.c_str(), xr, Y + 1000, z, 0);
          riserPiece(KG_W, xr, Y + 1000, z, zOf(0), Y + 950);
        }

        for (int s = 0; s < storeys; ++s) {
          const std::wstring st = storeyName(s);
          const std::wstring K = layerOf(st, L"ROHRE_TWK"), W = layerOf(st, L"ROHRE_TWW"),
                             SY = layerOf(st, L"SYMBOLE_TWK");
          const double zs = zOf(s);
          const bool top = s + 1 == storeys;
          // Cold riser tee (none at the top: the riser turns into the branch).
          double coldStart = xr;
          const bool divider = dividers && !top;
          if (!top) {
            insert(divider ? L"TW_STROEMUNGSTEILER" : L"FIT_T90", SY.c_str(), xr, Y, zs, 90);
            riserPiece(K, xr, Y, zs, zOf(s + 1), Y + coldInletY(s + 1));
            coldStart = xr - 50;
          }
          // Hot riser tee: its outlet feeds the next storey or, at the top, the circulation.
          insert(L"FIT_T90", SY.c_str(), xr, Y + 1000, zs, 90);
          if (!top) riserPiece(W, xr, Y + 1000, zs, zOf(s + 1), Y + 950);
          const double hotStart = xr - 50;
          // With rings the cold storey branch runs from a ring tee (branch south) to the last basin's
          // tee, whose outlet closes the ring on the ring-closure layer south of the branch.
          const double xa = coldStart - 250;
          if (rings && !divider) {
            twoPieces(K, {coldStart, Y, zs}, {xa + 50, Y, zs});
            insert(L"FIT_T90", SY.c_str(), xa, Y, zs, 180);  // in east, branch south, out west
          }
          // A piece of a storey branch westwards; the first through a pressure reducer (in east) on a
          // reduced storey.
          const bool reduced = s < pressure.reduced;
          auto branchPiece = [&](int k, const std::wstring& layer, AcGePoint3d from, AcGePoint3d to) {
            if (!reduced || k > 0) return twoPieces(layer, from, to);
            line(layer.c_str(), from, {from.x - 250, from.y, from.z});
            insert(L"TW_DRUCKMINDERER", SY.c_str(), from.x - 350, from.y, from.z, 180);
            line(layer.c_str(), {from.x - 450, from.y, from.z}, to);
          };
          for (int k = 0; k < consumers; ++k) {
            const double xk = xr - kConsumerGap * (k + 1) - 600;
            const bool end = k + 1 == consumers;
            insert(L"TW_WASCHTISCH", SY.c_str(), xk, Y + 500, zs, 0);
            const double coldFrom = k == 0 ? (rings && !divider ? xa - 50 : coldStart) : xk + kConsumerGap - 50;
            const double hotFrom = k == 0 ? hotStart : xk + kConsumerGap - 50;
            if (end && rings) {
              twoPieces(K, {coldFrom, Y, zs}, {xk + 50, Y, zs});
              insert(L"FIT_T90", SY.c_str(), xk, Y, zs, 0);
              line(K.c_str(), {xk, Y + 50, zs}, {xk, Y + 250, zs});
              const std::wstring R = layerOf(st, L"ROHRE_TWR");
              if (divider)  // back under the branch and past the riser into ring B
                lwpoly(R.c_str(), zs,
                       {{xk - 50, Y},
                        {xk - 300, Y},
                        {xk - 300, Y - 400},
                        {xr + 100, Y - 400},
                        {xr + 100, Y},
                        {xr + 50, Y}});
              else
                lwpoly(R.c_str(), zs, {{xk - 50, Y}, {xk - 300, Y}, {xk - 300, Y - 400}, {xa, Y - 400}, {xa, Y - 50}});
              twoPieces(W, {hotFrom, Y + 1000, zs}, {xk, Y + 1000, zs});
              line(W.c_str(), {xk, Y + 1000, zs}, {xk, Y + 750, zs});
            } else if (end) {
              branchPiece(k, K, {coldFrom, Y, zs}, {xk, Y, zs});
              line(K.c_str(), {xk, Y, zs}, {xk, Y + 250, zs});
              branchPiece(k, W, {hotFrom, Y + 1000, zs}, {xk, Y + 1000, zs});
              line(W.c_str(), {xk, Y + 1000, zs}, {xk, Y + 750, zs});
            } else {
              branchPiece(k, K, {coldFrom, Y, zs}, {xk + 50, Y, zs});
              insert(L"FIT_T90", SY.c_str(), xk, Y, zs, 0);  // in at P3 (+x), branch up to the basin
              line(K.c_str(), {xk, Y + 50, zs}, {xk, Y + 250, zs});
              branchPiece(k, W, {hotFrom, Y + 1000, zs}, {xk + 50, Y + 1000, zs});
              insert(L"FIT_T90", SY.c_str(), xk, Y + 1000, zs, 180);  // in at P1 (+x), branch down to the basin
              line(W.c_str(), {xk, Y + 950, zs}, {xk, Y + 750, zs});
            }
          }
        }
        // Circulation riser from the top hot tee's outlet down to the main.
        const double xc = xr + 300, ztop = zOf(storeys - 1);
        const std::wstring topZ = layerOf(storeyName(storeys - 1), L"ROHRE_TWZ");
        line(topZ.c_str(), {xr, Y + 1050, ztop}, {xc, Y + 1050, ztop});
        for (int s = storeys - 1; s >= 0; --s)
          line(layerOf(storeyName(s), L"ROHRE_TWZ").c_str(), {xc, Y + 1050, zOf(s)},
               {xc, Y + 1050, s == 0 ? z : zOf(s - 1)});
        // Circulation main back towards the heater; the farthest riser has no tee. The riser's
        // balancing valve sits at its foot, its first connection downwards.
        double footY = Y + 1050;
        if (circulationParts && !distributed) {
          line(KG_Z.c_str(), {xc, footY, z}, {xc, Y + 1150, z});
          insert(L"TW_STRV", KG_S.c_str(), xc, Y + 1250, z, 90);
          footY = Y + 1350;
        }
        if (last) {
          line(KG_Z.c_str(), {xc, footY, z}, {xc, Y + 1500, z});
        } else {
          line(KG_Z.c_str(), {xc, footY, z}, {xc, Y + 1450, z});
          insert(L"FIT_T90", KG_S.c_str(), xc, Y + 1500, z, 180);
        }
        const double toX = xc - kRiserGap + 50;
        const double fromX = last ? xc : xc - 50;
        if (r > 0) {
          twoPieces(KG_Z, {fromX, Y + 1500, z}, {toX, Y + 1500, z});
        } else if (circTail.empty() && circulationParts) {
          // The pump before the heater, turned so that its first connection is upstream.
          lwpoly(KG_Z.c_str(), z, {{fromX, 1500}, {-600, 1500}});
          insert(L"TW_ZP", KG_S.c_str(), -700, 1500, z, 180);
          if (planned) {
            // A backflow preventer behind the pump, its first connection upwards.
            lwpoly(KG_Z.c_str(), z, {{-800, 1500}, {-1100, 1500}, {-1100, 1350}});
            insert(L"TW_RUECKFLUSSVERHINDERER", KG_S.c_str(), -1100, 1250, z, 270);
            lwpoly(KG_Z.c_str(), z, {{-1100, 1150}, {-1100, 1000}});  // into the heater's top
          } else {
            lwpoly(KG_Z.c_str(), z, {{-800, 1500}, {-1100, 1500}, {-1100, 1000}});  // into the heater's top
          }
        } else if (circTail.empty()) {
          lwpoly(KG_Z.c_str(), z, {{fromX, 1500}, {-1100, 1500}, {-1100, 1000}});  // into the heater's top
        } else {
          std::vector<AcGePoint3d> tail = {{fromX, Y + 1500, z}};
          tail.insert(tail.end(), circTail.begin(), circTail.end());
          pipe(KG_Z, tail);
        }
      }
    }
  }
  g_shiftX = 0;
  if (distributed) preselectCatalogueMeters(db);
  if (planned)
    preselectPlannedValves(db);
  else if (circulationParts && !distributed)
    preselectBalancingValves(db);
  if (pressure.reduced > 0) VEXAROVARS(&db).make_set(L"TW_DM_AUSGANGSDRUCK", kPlannedReducerBar, VST_DRAWING);
  planDrawing3d(db);
  return save(db, path);
}

// The heating layers of the ground floor and the heating component blocks (block names of the
// heating module's block-name list): boiler and pump with two connections, the tee with run,
// branch and run, the radiators with supply (P1) and return (P2) below them.
constexpr const wchar_t* kHeatSupply = L"EG__H__ROHRE_VL";
constexpr const wchar_t* kHeatReturn = L"EG__H__ROHRE_RL";
constexpr const wchar_t* kHeatSymbols = L"EG__H__SYMBOLE_VL";
// The catalogue whose pipe systems the heating pipes take: the standard pipe catalogue. Written
// last, so that the drawing's entities keep their handles.
void heatingCatalogue(AcDbDatabase& db) {
  VEXAROVARS vars(&db);
  vars.make_set(L"HERSTELLER_HEIZUNG", L"NORMROHR", VST_DRAWING);
  vars.make_set(L"HERSTELLER_KATALOGNAME", L"NORMROHR", VST_DRAWING);
}

// Design values of the heating drawing's generator (its pair, K) and radiators (their heat rates,
// W): stored by the heating module itself, loaded into the host beside the CAD bridge with the
// saved drawing open, in a copy of the installation root; the drawing is saved again.
struct HeatingDesign {
  AcDbObjectId ref;
  double a, b;
};

// Runs `work` on a module loaded into the host beside the CAD bridge, with the saved drawing open,
// in a copy of the installation root; the drawing is saved again when `work` succeeds. `what` names
// the values in the message of a failure.
int inModuleHost(const char* path, const wchar_t* moduleFile, const wchar_t* moduleName, const char* what,
                 const std::function<bool(HMODULE)>& work) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("fixturegen-root-" + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(root, ec);
  CString from = vxInstall::GetInstallRoot();
  from.Replace(L'\\', L'/');
  fs::copy(fs::path(from.ToUtf8()), root, fs::copy_options::recursive, ec);
  if (ec) {
    std::fprintf(stderr, "fixturegen: cannot copy the installation root: %s\n", ec.message().c_str());
    return 1;
  }
  vxInstall::SetInstallRoot(CString(root.wstring().c_str()));
  const CString file(std::wstring(path, path + std::strlen(path)).c_str());
  int result = 1;
  if (HostBridgeInterface::initHostBridge(true, CString()) && HostBridgeInterface::loadCadModule(moduleFile) &&
      HostBridgeInterface::loadCadModule(L"Rodevuze Arx\\Rodevuze_2k3x32.dbx") &&
      HostBridgeInterface::openDwg(L"fixture", file)) {
    HMODULE module = ::GetModuleHandle(moduleName);
    result = module && work(module) ? 0 : 1;
    if (result == 0 && !HostBridgeInterface::saveDbToDwg(L"fixture", file)) result = 1;
    HostBridgeInterface::deleteDb(L"fixture");
  }
  if (result != 0)
    std::fprintf(stderr, "fixturegen: the module did not store the %s: %ls\n", what,
                 HostBridgeInterface::lastError().GetString());
  CBlockNameMapper::releaseAll();
  TecUtils::releaseAll();
  HostBridgeInterface::uninitHostBridge();
  vxInstall::SetInstallRoot(L"");
  fs::remove_all(root, ec);
  return result;
}

int storeHeatingDesign(const char* path, const std::vector<HeatingDesign>& values) {
  return inModuleHost(path, L"Rodevuze Heizung\\heatnet_100x32.dll", L"heatnet_100x32.dll", "heating design values",
                      [&](HMODULE module) {
                        using Start = int (*)(const wchar_t*, const wchar_t*);
                        using Store = int (*)(const wchar_t*, double, double);
                        const auto start = reinterpret_cast<Start>(::GetProcAddress(module, "startCommand"));
                        const auto store =
                            reinterpret_cast<Store>(::GetProcAddress(module, "HzStoreDesignValuesForDrawing"));
                        if (!start || !store || start(L"HEIZHILFE", L"h") != 1) return false;
                        for (const HeatingDesign& v : values)
                          if (store(CString(v.ref.handle().ascii().c_str()), v.a, v.b) != 1) return false;
                        return true;
                      });
}

int linkHeatingPartner(const char* path, const AcDbObjectId& valve, const AcDbObjectId& partner) {
  return inModuleHost(path, L"Rodevuze Heizung\\heatnet_100x32.dll", L"heatnet_100x32.dll", "heating valve partner",
                      [&](HMODULE module) {
                        using Start = int (*)(const wchar_t*, const wchar_t*);
                        using Link = int (*)(const wchar_t*, const wchar_t*);
                        const auto start = reinterpret_cast<Start>(::GetProcAddress(module, "startCommand"));
                        const auto link = reinterpret_cast<Link>(::GetProcAddress(module, "HzLinkPartnerForDrawing"));
                        return start && link && start(L"HEIZHILFE", L"h") == 1 &&
                               link(CString(valve.handle().ascii().c_str()),
                                    CString(partner.handle().ascii().c_str())) == 1;
                      });
}

void heatingDrawing(AcDbDatabase& db) {
  g_db = &db;
  db.setHeaderVariable(L"$INSUNITS", {AcDbTypedValue::integer(70, 4)});
  addLayer(kHeatSupply, 1);
  addLayer(kHeatReturn, 5);
  addLayer(kHeatSymbols, 7);
  connectionBlocks();
  component(L"HZ_KESSEL", 200, 300, false, {{100, 50}, {100, -50}});  // supply, return
  component(L"HZ_PUMPE", 200, 200, true, {{-100, 0}, {100, 0}});
  component(L"FIT_T90", 100, 60, false, {{-50, 0}, {0, 50}, {50, 0}});  // run, branch, run
  component(L"HZ_HK22", 600, 300, false, {{-250, -150}, {250, -150}});
  component(L"HZ_HK11", 600, 300, false, {{-250, -150}, {250, -150}});
}

// A boiler feeding two radiator circuits (HZ_HK22 1800 W, HZ_HK11 850 W, from their technical
// data) through a pump in the supply, a supply main with a side connection and a return tee;
// pipes as lines, polylines and one 3D pipe on the supply and return layers. With `faults` the second radiator's return pipe is
// missing: its return and the return tee's run stay open. With `valves` a balancing valve sits in
// the second radiator's supply and a ball valve, its partner, in that radiator's return.
// Appends an invisible attribute (tag, text) at the reference's insertion point.
void designAttribute(const AcDbObjectId& refId, const wchar_t* tag, const wchar_t* text) {
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, refId, AcDb::kForWrite) != Acad::eOk) return;
  auto* att = new AcDbAttribute;
  att->setPosition(ref->position());
  att->setTag(tag);
  att->setTextString(text);
  att->setInvisible(true);
  att->setLayer(ref->layer().c_str());
  ref->appendAttribute(att);
  att->close();
  ref->close();
}

// `attributes`: the design values as block attributes of a drawing made without the module
// (no records), in place of the module's records.
int heating(const char* path, bool faults, bool valves = false, bool attributes = false) {
  AcDbDatabase db;
  heatingDrawing(db);
  if (valves) {
    component(L"HZ_STRV", 100, 60, false, {{-50, 0}, {50, 0}});
    component(L"HZ_KUGELHAHN", 100, 60, true, {{-50, 0}, {50, 0}});
  }
  const wchar_t* V = kHeatSupply;
  const wchar_t* R = kHeatReturn;
  const wchar_t* S = kHeatSymbols;
  const AcDbObjectId boiler = insert(L"HZ_KESSEL", S, 0, 0, 0, 0);  // supply (100, 50), return (100, -50)
  AcDbObjectId balancing, shutOff;
  line(V, {100, 50, 0}, {900, 50, 0});     // 0.80 m
  insert(L"HZ_PUMPE", S, 1000, 50, 0, 0);  // (900, 50), (1100, 50)
  // The supply main as one 3D pipe to (3000, 50) with a side connection of 22 at (2050, 50): the
  // capture splits it into 0.939 m up to 2039, a tee to 2061 and 0.939 m on.
  auto* main = vxDbRohr::create(AcGePoint3d(1100, 50, 0), AcGePoint3d(3000, 50, 0), 22.0, 15.0);
  VxAnschluss side(AcGePoint3d(2050, 50, 0), AcGeVector3d(0, 1, 0));
  side.setVerbindungsTyp(static_cast<eVerbindungsTyp>(1));
  side.setDurchmesser(22.0);
  main->appendAnschluss(side);
  main->setLayer(V);
  append(modelSpace(), main);
  lwpoly(V, 0, {{2050, 50}, {2050, 800}, {1800, 800}, {1800, 1350}});  // 0.75 + 0.25 + 0.55 = 1.55 m
  const AcDbObjectId first = insert(L"HZ_HK22", S, 2050, 1500, 0, 0);  // supply (1800, 1350), return (2300, 1350)
  lwpoly(R, 0,
         {{2300, 1350},
          {2300, 900},
          {2600, 900},
          {2600, -300},
          {2050, -300},
          {2050, -100}});  // 0.45 + 0.30 + 1.20 + 0.55 + 0.20 = 2.70 m
  if (valves) {
    lwpoly(V, 0, {{3000, 50}, {3400, 50}});                // 0.40 m
    balancing = insert(L"HZ_STRV", S, 3450, 50, 0, 0);     // (3400, 50), (3500, 50)
    lwpoly(V, 0, {{3500, 50}, {3800, 50}, {3800, 1350}});  // 0.30 + 1.30 = 1.60 m
  } else {
    lwpoly(V, 0, {{3000, 50}, {3800, 50}, {3800, 1350}});  // 0.80 + 1.30 = 2.10 m
  }
  const AcDbObjectId second = insert(L"HZ_HK11", S, 4050, 1500, 0, 0);  // supply (3800, 1350), return (4300, 1350)
  if (valves) {
    lwpoly(R, 0, {{4300, 1350}, {4300, 650}});               // 0.70 m
    shutOff = insert(L"HZ_KUGELHAHN", S, 4300, 600, 0, 90);  // (4300, 650), (4300, 550)
    lwpoly(R, 0, {{4300, 550}, {4300, -50}, {2100, -50}});   // 0.60 + 2.20 = 2.80 m
  } else if (!faults) {
    lwpoly(R, 0, {{4300, 1350}, {4300, -50}, {2100, -50}});  // 1.40 + 2.20 = 3.60 m
  }
  insert(L"FIT_T90", S, 2050, -50, 0, 180);  // (2100, -50), branch (2050, -100), (2000, -50)
  line(R, {2000, -50, 0}, {100, -50, 0});    // 1.90 m
  if (attributes) {
    designAttribute(boiler, L"T_VORLAUF", L"70");
    designAttribute(boiler, L"T_RUECKLAUF", L"55");
    designAttribute(first, L"LEISTUNG", L"1800");
    designAttribute(first, L"NAME_RAUM", L"Wohnen");
    designAttribute(second, L"LEISTUNG", L"850");
    designAttribute(second, L"NAME_RAUM", L"Bad");
  }
  heatingCatalogue(db);
  if (save(db, path) != 0) return 1;
  if (attributes) return 0;
  // The boiler designed for 70/55 °C, the radiators' heat rates; the balancing valve's partner.
  if (storeHeatingDesign(path, {{boiler, 343.15, 328.15}, {first, 1800.0, 0.0}, {second, 850.0, 0.0}}) != 0) return 1;
  return valves ? linkHeatingPartner(path, balancing, shutOff) : 0;
}

// Two sub-networks in one drawing: the house network of `heating` (boiler 70/55 °C, HZ_HK22 of
// 1800 W) whose second circuit ends in a sub-network outlet instead of a radiator, and above it a
// sub-network that starts at an inlet and feeds one HZ_HK11 of 850 W. The two are not linked: the
// user links them (HEIZBAZUWEISEN) before the calculation joins them.
int heatingSubnets(const char* path) {
  AcDbDatabase db;
  heatingDrawing(db);
  component(L"HZ_STRANGAUSGANG", 600, 300, false, {{-250, -150}, {250, -150}});  // supply in, return out
  component(L"HZ_STRANGEINGANG", 200, 200, false, {{100, 50}, {100, -50}});      // supply out, return in
  const wchar_t* V = kHeatSupply;
  const wchar_t* R = kHeatReturn;
  const wchar_t* S = kHeatSymbols;
  const AcDbObjectId boiler = insert(L"HZ_KESSEL", S, 0, 0, 0, 0);
  line(V, {100, 50, 0}, {900, 50, 0});
  insert(L"HZ_PUMPE", S, 1000, 50, 0, 0);
  lwpoly(V, 0, {{1100, 50}, {2000, 50}});
  insert(L"FIT_T90", S, 2050, 50, 0, 0);  // (2000, 50), branch (2050, 100), (2100, 50)
  lwpoly(V, 0, {{2050, 100}, {2050, 800}, {1800, 800}, {1800, 1350}});
  const AcDbObjectId radiator = insert(L"HZ_HK22", S, 2050, 1500, 0, 0);  // supply (1800, 1350), return (2300, 1350)
  lwpoly(R, 0, {{2300, 1350}, {2300, 900}, {2600, 900}, {2600, -300}, {2050, -300}, {2050, -100}});
  lwpoly(V, 0, {{2100, 50}, {3800, 50}, {3800, 1350}});
  insert(L"HZ_STRANGAUSGANG", S, 4050, 1500, 0, 0);  // supply (3800, 1350), return (4300, 1350)
  lwpoly(R, 0, {{4300, 1350}, {4300, -50}, {2100, -50}});
  insert(L"FIT_T90", S, 2050, -50, 0, 180);  // (2100, -50), branch (2050, -100), (2000, -50)
  line(R, {2000, -50, 0}, {100, -50, 0});
  // The sub-network: inlet at (0, 6000), supply (100, 6050), return (100, 5950).
  insert(L"HZ_STRANGEINGANG", S, 0, 6000, 0, 0);
  lwpoly(V, 0, {{100, 6050}, {800, 6050}, {800, 7350}});
  const AcDbObjectId sub = insert(L"HZ_HK11", S, 1050, 7500, 0, 0);  // supply (800, 7350), return (1300, 7350)
  lwpoly(R, 0, {{1300, 7350}, {1300, 5950}, {100, 5950}});
  heatingCatalogue(db);
  if (save(db, path) != 0) return 1;
  return storeHeatingDesign(path, {{boiler, 343.15, 328.15}, {radiator, 1800.0, 0.0}, {sub, 850.0, 0.0}});
}

// A two-pipe building of houses side by side: per house (riser) a boiler at 70/55 °C and its pump
// feeding a supply and a return riser; per storey a tee on each riser feeding a storey line with
// radiators, each on a supply and a return tee. The drawing preselects the flow-limiting
// thermostatic valve bodies and the return fittings of the valve catalogue. With `oneBoiler` the
// earlier layout of the capture benchmarks: one boiler and pump for the whole building on a supply
// and a return main with a tee at each riser (from 3 risers of 10 storeys of 14 radiators its main
// carries more than the largest pipe may, an error of the calculation), no valve preselection.
int heatingBuilding(int risers, int storeys, int radiators, const char* path, bool oneBoiler) {
  AcDbDatabase db;
  heatingDrawing(db);
  const wchar_t* V = kHeatSupply;
  const wchar_t* R = kHeatReturn;
  const wchar_t* S = kHeatSymbols;
  constexpr double kStorey = 3000, kGap = 800;
  // The riser tees shift the risers by 50 per storey: the radiators start beyond that.
  const double radiatorStart = 1000 + 50.0 * storeys;
  const double riserGap = kGap * (radiators + 1) + radiatorStart + 50.0 * storeys + 1000;
  // The design values: each boiler at 70/55 °C, each radiator the heat rate of its technical data.
  std::vector<HeatingDesign> design;
  const auto boilerAndPump = [&](double x0) {
    design.push_back({insert(L"HZ_KESSEL", S, x0, 0, 0, 0), 343.15, 328.15});
    line(V, {x0 + 100, 50, 0}, {x0 + 900, 50, 0});
    insert(L"HZ_PUMPE", S, x0 + 1000, 50, 0, 0);
  };
  if (oneBoiler) boilerAndPump(0);
  // The mains: supply at y = 50, return at y = -50; a tee (branch up for supply, down for
  // return) at each riser but the last, where the main turns into the riser. A house of its own
  // starts with its boiler 2000 before its riser.
  double supplyEnd = 1100, returnEnd = 100;
  for (int r = 0; r < risers; ++r) {
    const double x = 2000 + r * riserGap;
    const bool last = !oneBoiler || r + 1 == risers;
    if (!oneBoiler) {
      boilerAndPump(x - 2000);
      supplyEnd = x - 900;
      returnEnd = x - 1900;
    }
    // Supply riser foot at (x, 100) (tee branch) or the main's end turned up at (x, 50).
    if (!last) {
      line(V, {supplyEnd, 50, 0}, {x - 50, 50, 0});
      insert(L"FIT_T90", S, x, 50, 0, 0);
      supplyEnd = x + 50;
      line(R, {returnEnd, -50, 0}, {x - 50, -50, 0});
      insert(L"FIT_T90", S, x, -50, 0, 180);  // (x + 50, -50), branch (x, -100), (x - 50, -50)
      returnEnd = x + 50;
    }
    // Risers along z: supply at x, return at x + 400 (shifted in y by the mains' ends).
    double vz = 0, rz = 0;
    AcGePoint3d vFoot = last ? AcGePoint3d{x, 50, 0} : AcGePoint3d{x, 100, 0};
    AcGePoint3d rFoot = last ? AcGePoint3d{x, -50, 0} : AcGePoint3d{x, -100, 0};
    if (last) {
      line(V, {supplyEnd, 50, 0}, {x, 50, 0});
      line(R, {returnEnd, -50, 0}, {x, -50, 0});
    }
    for (int s = 0; s < storeys; ++s) {
      const double z = kStorey * (s + 1);
      const bool top = s + 1 == storeys;
      // Supply riser up to the storey tee (run along z) or, at the top, the riser end.
      double vRun = z - 50;
      line(V, {vFoot.x, vFoot.y, vz}, {vFoot.x, vFoot.y, top ? z : vRun});
      double rRun = z - 50;
      line(R, {rFoot.x, rFoot.y, rz}, {rFoot.x, rFoot.y, top ? z : rRun});
      AcGePoint3d vBranch{vFoot.x, vFoot.y, z}, rBranch{rFoot.x, rFoot.y, z};
      if (!top) {
        // Tee turned so that its run lies along z: inserted with its run on x and drawn as
        // three short pipes instead, the tee's connections being plain points.
        insert(L"FIT_T90", S, vFoot.x, vFoot.y, z, 0);  // (x - 50, y), branch (x, y + 50), (x + 50, y)
        line(V, {vFoot.x, vFoot.y, vRun}, {vFoot.x - 50, vFoot.y, z});
        vBranch = {vFoot.x, vFoot.y + 50, z};
        vz = z;
        vFoot = {vFoot.x + 50, vFoot.y, z};
        insert(L"FIT_T90", S, rFoot.x, rFoot.y, z, 180);  // (x + 50, y), branch (x, y - 50), (x - 50, y)
        line(R, {rFoot.x, rFoot.y, rRun}, {rFoot.x + 50, rFoot.y, z});
        rBranch = {rFoot.x, rFoot.y - 50, z};
        rz = z;
        rFoot = {rFoot.x - 50, rFoot.y, z};
      }
      // The storey lines run along x from the branches; radiators stand between them.
      double vx = vBranch.x, rx = rBranch.x;
      for (int k = 0; k < radiators; ++k) {
        const double hx = x + radiatorStart + k * kGap;  // radiator centre
        const bool lastRadiator = k + 1 == radiators;
        const double vy = vBranch.y, ry = rBranch.y;
        // Radiator connections: supply (hx - 250, y - 150), return (hx + 250, y - 150) at y = 1500.
        if (!lastRadiator) {
          line(V, {vx, vy, z}, {hx - 300, vy, z});
          insert(L"FIT_T90", S, hx - 250, vy, z, 0);  // (hx - 300, vy), branch (hx - 250, vy + 50), (hx - 200, vy)
          vx = hx - 200;
          line(V, {hx - 250, vy + 50, z}, {hx - 250, 1350, z});
          line(R, {rx, ry, z}, {hx + 200, ry, z});
          insert(L"FIT_T90", S, hx + 250, ry, z, 180);  // (hx + 300, ry), branch (hx + 250, ry - 50), (hx + 200, ry)
          rx = hx + 300;
          line(R, {hx + 250, 1350, z}, {hx + 250, ry - 50, z});
        } else {
          lwpoly(V, z, {{vx, vy}, {hx - 250, vy}, {hx - 250, 1350}});
          lwpoly(R, z, {{hx + 250, 1350}, {hx + 250, ry}, {rx, ry}});
        }
        design.push_back({insert(k % 2 ? L"HZ_HK11" : L"HZ_HK22", S, hx, 1500, z, 0), k % 2 ? 850.0 : 1800.0, 0.0});
      }
    }
  }
  heatingCatalogue(db);
  if (!oneBoiler) {
    VEXAROVARS vars(&db);
    vars.make_set(L"HZ_ARM_0", L"THKV-DFR-N", VST_DRAWING);
    vars.make_set(L"HZ_ARM_1", L"RLV-N", VST_DRAWING);
  }
  if (save(db, path) != 0) return 1;
  return storeHeatingDesign(path, design);
}

// Two apartment stations behind a storey manifold: the boiler and its pump feed a supply manifold
// (HZ_VERTEILER, inlet P1, outlets P2 and P3) whose outlets run to the primary supply (P1) of two
// stations (HZ_WOST: primary supply P1 and return P2 below, secondary supply P3 and return P4
// above); each station's secondary side serves one radiator of its flat, its primary return runs
// to an inlet of the return manifold (the same block turned round) and on to the boiler. Station
// "WS Nord" holds a differential-pressure controller with a fixed set value of 100 mbar and three
// settings with their kv lines; station "WS Sued" a balancing valve of three settings, a mixing
// circuit of 30 to 50 °C and its mixing pump, a constant-speed pump with one straight curve
// (40 kPa at no flow, none at 3.6 m³/h). The data sets and the pump data are the elements' text
// variables "WOST_DATEN" and "PUMPENDATEN_WOST_HZ" as the station catalogue writes them.
int heatingStations(const char* path) {
  AcDbDatabase db;
  heatingDrawing(db);
  circle(newBlock(L"P4"), 15.0);
  component(L"HZ_VERTEILER", 300, 100, false, {{-150, 0}, {-50, 50}, {100, 50}});
  component(L"HZ_WOST", 400, 400, false, {{-150, -200}, {-50, -200}, {50, 200}, {150, 200}});
  const wchar_t* V = kHeatSupply;
  const wchar_t* R = kHeatReturn;
  const wchar_t* S = kHeatSymbols;
  const AcDbObjectId boiler = insert(L"HZ_KESSEL", S, 0, 0, 0, 0);  // supply (100, 50), return (100, -50)
  line(V, {100, 50, 0}, {900, 50, 0});                              // 0.80 m
  insert(L"HZ_PUMPE", S, 1000, 50, 0, 0);                           // (900, 50), (1100, 50)
  line(V, {1100, 50, 0}, {1900, 50, 0});                            // 0.80 m
  insert(L"HZ_VERTEILER", S, 2050, 50, 0, 0);                       // (1900, 50), (2000, 100), (2150, 100)
  // The return manifold turned round: outlet (2200, -450), inlets (2100, -500) and (1950, -500).
  insert(L"HZ_VERTEILER", S, 2050, -450, 0, 180);
  lwpoly(R, 0, {{2200, -450}, {2400, -450}, {2400, -700}, {100, -700}, {100, -50}});  // 0.2 + 0.25 + 2.3 + 0.65 m
  const AcDbObjectId north =
      insert(L"HZ_WOST", S, 1000, 2000, 0, 0);  // (850, 1800), (950, 1800), (1050, 2200), (1150, 2200)
  const AcDbObjectId south =
      insert(L"HZ_WOST", S, 3000, 2000, 0, 0);  // (2850, 1800), (2950, 1800), (3050, 2200), (3150, 2200)
  // Primary side.
  lwpoly(V, 0, {{2000, 100}, {2000, 600}, {850, 600}, {850, 1800}});  // 0.5 + 1.15 + 1.2 = 2.85 m
  lwpoly(R, 0, {{950, 1800}, {950, 800}, {1700, 800}, {1700, -600}, {1950, -600}, {1950, -500}});
  lwpoly(V, 0, {{2150, 100}, {2150, 700}, {2850, 700}, {2850, 1800}});  // 0.6 + 0.7 + 1.1 = 2.4 m
  lwpoly(R, 0, {{2950, 1800}, {2950, -600}, {2100, -600}, {2100, -500}});
  // Secondary side: each station's radiator (supply (-250, -150), return (250, -150) of its centre).
  const AcDbObjectId first = insert(L"HZ_HK22", S, 1300, 2900, 0, 0);  // (1050, 2750), (1550, 2750)
  line(V, {1050, 2200, 0}, {1050, 2750, 0});
  lwpoly(R, 0, {{1550, 2750}, {1550, 2400}, {1150, 2400}, {1150, 2200}});
  const AcDbObjectId second = insert(L"HZ_HK11", S, 3300, 2900, 0, 0);  // (3050, 2750), (3550, 2750)
  line(V, {3050, 2200, 0}, {3050, 2750, 0});
  lwpoly(R, 0, {{3550, 2750}, {3550, 2400}, {3150, 2400}, {3150, 2200}});
  heatingCatalogue(db);
  {
    VEXAROVARS vars(&db);
    CNode nord(L"WOST");
    nord.AddLeaf(L"VERSION", 3);
    nord.AddLeaf(L"NAME", L"WS Nord");
    nord.AddLeaf(L"HZ_DPSEK_MIN", 10000.0);
    nord.AddLeaf(L"HZ_DPSEK_MAX", 10000.0);
    CNode* ddr = nord.AddChild(L"DDR");
    ddr->AddLeaf(L"NAME", L"DDR 15");
    for (const wchar_t* l : {L"DPSET:50:1:1:0:Stufe", L"DPSET:100:2:2:0:Stufe", L"DPSET:150:3:3:0:Stufe"})
      ddr->AddLeaf(L"DPSET", l);
    for (const wchar_t* l : {L"KVSET:4.0:0:-20", L"KVSET:2.5:0:0", L"KVSET:1.6:0:20"}) ddr->AddLeaf(L"KVSET", l);
    CString text;
    nord.WriteToString(text);
    vars.make_set(L"WOST_DATEN", text.GetString(), VST_OBJECT, north);
    CNode sued(L"WOST");
    sued.AddLeaf(L"VERSION", 3);
    sued.AddLeaf(L"NAME", L"WS Sued");
    sued.AddLeaf(L"HZ_VL_TEMP_SEK_MIN", 30.0);
    sued.AddLeaf(L"HZ_VL_TEMP_SEK_MAX", 50.0);
    CNode* strv = sued.AddChild(L"STRV");
    strv->AddLeaf(L"NAME", L"STRV 15");
    for (const wchar_t* l : {L"1.000000:1", L"2.500000:2", L"4.000000:3"}) strv->AddLeaf(L"SET", l);
    text.Empty();
    sued.WriteToString(text);
    vars.make_set(L"WOST_DATEN", text.GetString(), VST_OBJECT, south);
    vxPumpe pump;
    pump.setName(L"WP 40");
    vxPumpenKennlinie curve;
    curve.setName(L"Stufe 1");
    curve.addPunkt(0.0, 40000.0);
    curve.addPunkt(0.001, 0.0);
    pump.getKennlinien().push_back(curve);
    vxPumpenManager chosen;
    chosen.assign(pump);
    vars.make_set(L"PUMPENDATEN_WOST_HZ", chosen.write(true).GetString(), VST_OBJECT, south);
  }
  if (save(db, path) != 0) return 1;
  // The boiler designed for 70/55 °C, the flats' radiators 1800 W and 850 W.
  return storeHeatingDesign(path, {{boiler, 343.15, 328.15}, {first, 1800.0, 0.0}, {second, 850.0, 0.0}});
}

// The gas layers of the ground floor and the gas component blocks (block names of the gas module's
// block-name list): the main shut-off device and the appliances with one connection, the flow
// monitor and the meter with two, the tee with run (P1), branch (P2) and run (P3); the sub-network
// start and end with one connection.
constexpr const wchar_t* kGasPipes = L"EG__G__ROHRE_GAS";
constexpr const wchar_t* kGasSymbols = L"EG__G__SYMBOLE_GAS";
void gasDrawing(AcDbDatabase& db) {
  g_db = &db;
  db.setHeaderVariable(L"$INSUNITS", {AcDbTypedValue::integer(70, 4)});
  addLayer(kGasPipes, 2);
  addLayer(kGasSymbols, 7);
  connectionBlocks();
  component(L"GS_HAE", 200, 200, false, {{100, 0}});
  component(L"GS_GSW", 100, 60, false, {{-50, 0}, {50, 0}});
  component(L"GS_ZAEHLER", 200, 300, false, {{-100, 0}, {100, 0}});
  component(L"GS_T", 100, 60, false, {{-50, 0}, {0, 50}, {50, 0}});
  component(L"GS_KOMBITHERME", 400, 200, false, {{0, -100}});  // 24 kW
  component(L"GS_HERD", 200, 200, false, {{100, 0}});          // 11 kW
  component(L"GS_TEILNETZSTART", 100, 100, true, {{50, 0}});
  component(L"GS_TEILNETZENDE", 100, 100, true, {{-50, 0}});
}

// The pipe catalogue of the gas pipes (the standard gas catalogue); the calculation settings are
// left out. Written last, so that the drawing's entities keep their handles.
void gasCatalogue(AcDbDatabase& db) {
  VEXAROVARS vars(&db);
  vars.make_set(L"GAS_HERSTELLER_KATALOG", L"NORMGAS", VST_DRAWING);
  vars.make_set(L"GAS_HERSTELLER", L"Normrohre Gas", VST_DRAWING);
}

// The house of the main road, a 3D drawing in millimetres: the main shut-off device (23 mbar from
// its technical data), 0.5 m pipe, flow monitor, 1.0 m pipe, meter, the 6.0 m riser, a tee, 4.0 m
// to the 24 kW appliance, 2.5 m to the 11 kW appliance. The drawing's gas variables are left out.
// `fault`: "open-end" the 11 kW appliance's pipe stops 200 short of it; "loop" the 24 kW line
// runs through a second tee whose branch comes back from the first tee's branch (no 11 kW
// appliance); "two-starts" a second main shut-off device feeds the 11 kW line through a tee;
// "unlinked-inlet" the 11 kW line ends at a sub-network end and the appliance hangs on a
// sub-network start linked to nothing; "no-flow-path" beside the house two appliances joined by a
// pipe, which no start reaches.
int gasHouse(const char* path, const std::string& fault = "") {
  AcDbDatabase db;
  gasDrawing(db);
  const wchar_t* G = kGasPipes;
  const wchar_t* S = kGasSymbols;
  const double z = 300, top = 6300;
  insert(L"GS_HAE", S, 0, 0, z, 0);                  // (100, 0)
  line(G, {100, 0, z}, {600, 0, z});                 // 0.50 m
  insert(L"GS_GSW", S, 650, 0, z, 0);                // (600, 0), (700, 0)
  line(G, {700, 0, z}, {1700, 0, z});                // 1.00 m
  insert(L"GS_ZAEHLER", S, 1800, 0, z, 0);           // (1700, 0), (1900, 0)
  line(G, {1900, 0, z}, {1900, 0, top});             // 6.00 m riser
  insert(L"GS_T", S, 1900, 50, top, 90);             // (1900, 0), branch (1850, 50), (1900, 100)
  insert(L"GS_KOMBITHERME", S, 1900, 4200, top, 0);  // (1900, 4100)
  if (fault == "loop") {
    line(G, {1900, 100, top}, {1900, 2050, top});                          // 1.95 m
    insert(L"GS_T", S, 1900, 2100, top, 90);                               // (1900, 2050), (1850, 2100), (1900, 2150)
    line(G, {1900, 2150, top}, {1900, 4100, top});                         // 1.95 m
    lwpoly(G, top, {{1850, 50}, {1000, 50}, {1000, 2100}, {1850, 2100}});  // back into the second tee
  } else {
    line(G, {1900, 100, top}, {1900, 4100, top});  // 4.00 m
  }
  if (fault == "open-end") {
    line(G, {1850, 50, top}, {-450, 50, top});  // 2.30 m, short of the appliance
    insert(L"GS_HERD", S, -750, 50, top, 0);    // (-650, 50)
  } else if (fault == "unlinked-inlet") {
    line(G, {1850, 50, top}, {-600, 50, top});          // 2.45 m
    insert(L"GS_TEILNETZENDE", S, -550, 50, top, 0);    // (-600, 50)
    insert(L"GS_TEILNETZSTART", S, -3050, 50, top, 0);  // (-3000, 50)
    line(G, {-3000, 50, top}, {-3650, 50, top});        // 0.65 m
    insert(L"GS_HERD", S, -3750, 50, top, 0);           // (-3650, 50)
  } else if (fault == "two-starts") {
    line(G, {1850, 50, top}, {550, 50, top});    // 1.30 m
    insert(L"GS_T", S, 500, 50, top, 0);         // (450, 50), branch (500, 100), (550, 50)
    line(G, {450, 50, top}, {-650, 50, top});    // 1.10 m
    insert(L"GS_HERD", S, -750, 50, top, 0);     // (-650, 50)
    line(G, {500, 100, top}, {500, 1000, top});  // 0.90 m
    insert(L"GS_HAE", S, 400, 1000, top, 0);     // (500, 1000)
  } else if (fault != "loop") {
    line(G, {1850, 50, top}, {-650, 50, top});  // 2.50 m
    insert(L"GS_HERD", S, -750, 50, top, 0);    // (-650, 50)
  }
  if (fault == "no-flow-path") {
    insert(L"GS_HERD", S, 5000, 0, top, 0);    // (5100, 0)
    line(G, {5100, 0, top}, {5600, 0, top});   // 0.50 m
    insert(L"GS_HERD", S, 5700, 0, top, 180);  // (5600, 0)
  }
  gasCatalogue(db);
  planDrawing3d(db);
  return save(db, path);
}

constexpr const wchar_t* kDrainPipes = L"EG__S__ROHRE_SW";
constexpr const wchar_t* kDrainSymbols = L"EG__S__SYMBOLE_SW";

// The drainage layers and blocks: the house connection, the 87° bend, the tee, the WC 6 l and the
// fixtures of a flat with their connection below them.
constexpr const wchar_t* kFlatFixtures[] = {L"AW_WASCHMASCHINE", L"AW_SPUELE", L"AW_BADEWANNE", L"AW_DUSCHE",
                                            L"AW_WASCHTISCH"};
void drainageDrawing(AcDbDatabase& db) {
  g_db = &db;
  db.setHeaderVariable(L"$INSUNITS", {AcDbTypedValue::integer(70, 4)});
  addLayer(kDrainPipes, 3);
  addLayer(kDrainSymbols, 7);
  connectionBlocks();
  component(L"AW_HAUSANSCHLUSS", 200, 200, false, {{100, 0}});
  component(L"AW_BOGEN87", 100, 100, false, {{-50, 0}, {0, 50}});
  component(L"AW_ABZWEIG", 100, 60, false, {{-50, 0}, {0, 50}, {50, 0}});
  component(L"AW_WC6", 400, 200, false, {{100, 0}});
  for (const wchar_t* name : kFlatFixtures) component(name, 400, 200, false, {{0, -100}});
}

// A flat's branch from (x, y, z) along -x through five tees, 0.40 m apart, each feeding one fixture
// along +y up to `fixtureY`: washing machine, kitchen sink, bath, shower, wash basin; 0.45 m on
// from the last tee the WC 6 l ends the branch.
void drainageFlat(double x, double y, double z, double fixtureY) {
  const wchar_t* R = kDrainPipes;
  const wchar_t* S = kDrainSymbols;
  for (const wchar_t* name : kFlatFixtures) {
    line(R, {x, y, z}, {x - 400, y, z});        // 0.40 m
    x -= 450;                                   // the tee at x
    insert(L"AW_ABZWEIG", S, x, y, z, 0);       // (x - 50, y), branch (x, y + 50), (x + 50, y)
    line(R, {x, y + 50, z}, {x, fixtureY, z});  // to the fixture
    insert(name, S, x, fixtureY + 100, z, 0);   // (x, fixtureY)
    x -= 50;
  }
  line(R, {x, y, z}, {x - 450, y, z});     // 0.45 m
  insert(L"AW_WC6", S, x - 550, y, z, 0);  // (x - 450, y)
}

// The drainage catalogue of the drawing: the neutral pipe systems of the installation.
void drainageCatalogue(AcDbDatabase& db) {
  VEXAROVARS vars(&db);
  vars.make_set(L"HERSTELLER_KATALOG1986", L"NORMAW", VST_DRAWING);
  vars.make_set(L"HERSTELLER_1986", L"Normrohre Abwasser", VST_DRAWING);
}

// A small drainage house, a 3D drawing in millimetres: the house connection at -1.0 m, 3.85 m of
// Grundleitung to the 87° bend at the stack's foot, the stack up through a tee on the ground floor
// (z 0) to a tee on the first floor (z 3000), from which it goes on as the main vent, 1.50 m on the
// vent layer to the vent outlet over the roof (z 4500). On each floor a flat's branch runs from the
// stack (0.85 m to the fixtures below, 0.75 m above). The drawing names the neutral drainage
// catalogue, so that its sections can be sized.
int drainageHouse(const char* path) {
  AcDbDatabase db;
  drainageDrawing(db);
  drainageCatalogue(db);
  const wchar_t* R = kDrainPipes;
  const wchar_t* S = kDrainSymbols;
  insert(L"AW_HAUSANSCHLUSS", S, 0, 0, -1000, 0);  // (100, 0)
  line(R, {100, 0, -1000}, {3950, 0, -1000});      // 3.85 m
  insert(L"AW_BOGEN87", S, 4000, 0, -1000, 0);     // (3950, 0), (4000, 50)
  line(R, {4000, 50, -1000}, {4000, 50, 0});       // 1.00 m
  insert(L"AW_ABZWEIG", S, 4000, 100, 0, 90);      // (4000, 50), branch (3950, 100), (4000, 150)
  line(R, {4000, 150, 0}, {4000, 150, 3000});      // 3.00 m
  insert(L"AW_ABZWEIG", S, 4000, 200, 3000, 90);   // (4000, 150), branch (3950, 200), (4000, 250)
  drainageFlat(3950, 100, 0, 1000);
  drainageFlat(3950, 200, 3000, 1000);
  // The main vent ("Lüftung über Dach" by the block's name).
  const wchar_t* V = L"EG__S__ROHRE_SWL";
  addLayer(V, 4);
  component(L"AW_LUEFTUNG", 100, 100, true, {{0, 0}});
  line(V, {4000, 250, 3000}, {4000, 250, 4500});  // 1.50 m
  insert(L"AW_LUEFTUNG", S, 4000, 250, 4500, 0);  // (4000, 250)
  planDrawing3d(db);
  return save(db, path);
}

// A drainage building for the capture benchmark: stacks in groups, each group with its house
// connection and Grundleitung at -1.0 m with a tee per stack (the group's last stack takes its end
// through an 87° bend); each stack rises through a tee per storey whose branch feeds a flat of six
// fixtures as in the drainage house (ΣDU 5.5), and from the top storey's tee goes on as the main
// vent, 1.50 m on the vent layer to the vent outlet over the roof. A Grundleitung DN 150 at 0.5 %
// carries 10.087 l/s at h/d 0.7, Qww = 0.5 √ΣDU: ΣDU 407, so a group gathers at most 74 flats
// (0.5 √(74 · 5.5) = 10.09 l/s); a group of 7 stacks of 10 storeys 9.81 l/s. The first group's
// connection stands at x 0, each further one a stack's width beyond the last stack before it. 24
// components per flat, 4 per stack (main pipe, tee or bend, vent pipe, vent outlet), 1 per group;
// the drawing names the neutral drainage catalogue.
int drainageBuilding(int stacks, int storeys, const char* path) {
  AcDbDatabase db;
  drainageDrawing(db);
  drainageCatalogue(db);
  const wchar_t* R = kDrainPipes;
  const wchar_t* S = kDrainSymbols;
  const wchar_t* V = L"EG__S__ROHRE_SWL";
  addLayer(V, 4);
  component(L"AW_LUEFTUNG", 100, 100, true, {{0, 0}});
  constexpr double z0 = -1000, kStorey = 3000, kWidth = 4000, kVent = 1500;
  constexpr int kFlatsPerConnection = 74;
  const int perGroup = std::max(1, kFlatsPerConnection / storeys);
  double x0 = 0;
  for (int first = 0; first < stacks; first += perGroup) {
    const int count = std::min(perGroup, stacks - first);
    insert(L"AW_HAUSANSCHLUSS", S, x0, 0, z0, 0);  // (x0 + 100, 0)
    AcGePoint3d main(x0 + 100, 0, z0);
    for (int r = 0; r < count; ++r) {
      const double x = x0 + kWidth + r * kWidth;
      line(R, main, {x - 50, 0, z0});
      if (r + 1 < count)
        insert(L"AW_ABZWEIG", S, x, 0, z0, 0);  // (x - 50, 0), branch (x, 50), (x + 50, 0)
      else
        insert(L"AW_BOGEN87", S, x, 0, z0, 0);  // (x - 50, 0), (x, 50)
      main = AcGePoint3d(x + 50, 0, z0);
      AcGePoint3d stack(x, 50, z0);
      for (int s = 0; s < storeys; ++s) {
        const double z = s * kStorey;
        line(R, stack, {x, stack.y, z});
        // Turned by 90°: (x, y) below, the branch (x - 50, y + 50), (x, y + 100) above.
        insert(L"AW_ABZWEIG", S, x, stack.y + 50, z, 90);
        drainageFlat(x - 50, stack.y + 50, z, stack.y + 950);
        stack = AcGePoint3d(x, stack.y + 100, z);
      }
      line(V, stack, {x, stack.y, stack.z + kVent});
      insert(L"AW_LUEFTUNG", S, x, stack.y, stack.z + kVent, 0);  // (x, y)
    }
    x0 += (count + 1) * kWidth;
  }
  planDrawing3d(db);
  return save(db, path);
}

// A gas building of stair houses side by side, each with its own house entry (main shut-off device)
// and riser; the riser climbs in 3D polylines from tee to tee, one per storey, whose branch feeds a
// flat: its flow monitor, its meter and the storey line with the appliances on tees (4 kW room
// heaters, each behind its thermal shut-off device), ending at a 24 kW boiler behind its own. Every
// riser's top tee feeds one flat more of the boiler alone. A riser whose load is within the flow
// monitors' limit (138 kW) has a monitor behind its main shut-off device too. `singleMeter`: the
// layout of the capture benchmark, one network: one main shut-off device and one meter feed a main
// with a tee per riser (the last riser takes the main's end), no flow monitors nor thermal shut-off
// devices, 11 kW cookers for the heaters (its calculation reports the missing monitors).
int gasBuilding(int risers, int storeys, int appliances, const char* path, bool singleMeter) {
  AcDbDatabase db;
  gasDrawing(db);
  if (!singleMeter) {
    component(L"GS_TAE", 100, 60, false, {{-50, 0}, {50, 0}});
    component(L"GS_RAUMHEIZER", 200, 200, false, {{100, 0}});  // 4 kW
  }
  const wchar_t* G = kGasPipes;
  const wchar_t* S = kGasSymbols;
  constexpr double z0 = 300, kStorey = 3000, kStep = 500;
  const double width = 200.0 * storeys + 2000.0;
  AcGePoint3d main(100, 0, z0);
  if (singleMeter) {
    insert(L"GS_HAE", S, 0, 0, z0, 0);        // (100, 0)
    line(G, {100, 0, z0}, {600, 0, z0});      // 0.50 m
    insert(L"GS_ZAEHLER", S, 700, 0, z0, 0);  // (600, 0), (800, 0)
    main = AcGePoint3d(800, 0, z0);
  }
  // The house entry of a riser at x: its main shut-off device at x - 300, a monitor behind it when
  // the riser's load is within the limit; the riser's foot.
  const double riserLoad = storeys * (4.0 * appliances + 24.0) + 24.0;
  const auto houseEntry = [&](double x) {
    insert(L"GS_HAE", S, x - 400, 0, z0, 0);  // (x - 300, 0)
    if (riserLoad > 138.0) return AcGePoint3d(x - 300, 0, z0);
    line(G, {x - 300, 0, z0}, {x - 200, 0, z0});  // 0.10 m
    insert(L"GS_GSW", S, x - 150, 0, z0, 0);      // (x - 200, 0), (x - 100, 0)
    return AcGePoint3d(x - 100, 0, z0);
  };
  // A flat's entry along +y from `at`: 0.30 m to the flow monitor, 0.20 m to the meter; the point
  // behind the meter.
  const auto flatEntry = [&](const AcGePoint3d& at) {
    if (singleMeter) return at;
    const double x = at.x, y = at.y, z = at.z;
    line(G, at, {x, y + 300, z});
    insert(L"GS_GSW", S, x, y + 350, z, 90);  // (x, y + 300), (x, y + 400)
    line(G, {x, y + 400, z}, {x, y + 600, z});
    insert(L"GS_ZAEHLER", S, x, y + 700, z, 90);  // (x, y + 600), (x, y + 800)
    return AcGePoint3d(x, y + 800, z);
  };
  // The boiler at the end of a line along +y from `at` (0.20 m, the thermal shut-off device, 0.10 m).
  const auto endAppliance = [&](const AcGePoint3d& at) {
    if (singleMeter) {
      line(G, at, {at.x, at.y + 400, at.z});
    } else {
      line(G, at, {at.x, at.y + 200, at.z});
      insert(L"GS_TAE", S, at.x, at.y + 250, at.z, 90);  // (x, y + 200), (x, y + 300)
      line(G, {at.x, at.y + 300, at.z}, {at.x, at.y + 400, at.z});
    }
    insert(L"GS_KOMBITHERME", S, at.x, at.y + 500, at.z, 0);  // (x, y + 400)
  };
  for (int r = 0; r < risers; ++r) {
    const double x = 1100 + r * width;
    AcGePoint3d riser;
    if (!singleMeter) {
      riser = houseEntry(x);
    } else if (r + 1 < risers) {
      line(G, main, {x - 50, 0, z0});
      insert(L"GS_T", S, x, 0, z0, 0);  // (x - 50, 0), branch (x, 50), (x + 50, 0)
      main = AcGePoint3d(x + 50, 0, z0);
      riser = AcGePoint3d(x, 50, z0);
    } else {
      riser = main;
    }
    for (int s = 0; s < storeys; ++s) {
      const double z = z0 + (s + 1) * kStorey;
      const double xs = riser.x + 150;
      poly3d(G, {riser, {riser.x, riser.y, z}, {xs - 50, riser.y, z}});
      insert(L"GS_T", S, xs, riser.y, z, 0);  // (xs - 50, y), branch (xs, y + 50), (xs + 50, y)
      riser = AcGePoint3d(xs + 50, riser.y, z);
      // The storey line along +y from the branch with the appliances on tees.
      AcGePoint3d at = flatEntry(AcGePoint3d(xs, riser.y + 50, z));
      for (int k = 0; k < appliances; ++k) {
        const double y = at.y + kStep;
        line(G, at, {xs, y - 50, z});
        insert(L"GS_T", S, xs, y, z, 90);  // (xs, y - 50), branch (xs - 50, y), (xs, y + 50)
        if (singleMeter) {
          line(G, {xs - 50, y, z}, {xs - 450, y, z});
          insert(L"GS_HERD", S, xs - 550, y, z, 0);  // (xs - 450, y)
        } else {
          line(G, {xs - 50, y, z}, {xs - 150, y, z});
          insert(L"GS_TAE", S, xs - 200, y, z, 0);  // (xs - 250, y), (xs - 150, y)
          line(G, {xs - 250, y, z}, {xs - 450, y, z});
          insert(L"GS_RAUMHEIZER", S, xs - 550, y, z, 0);  // (xs - 450, y)
        }
        at = AcGePoint3d(xs, y + 50, z);
      }
      endAppliance(at);
    }
    endAppliance(flatEntry(riser));
  }
  gasCatalogue(db);
  planDrawing3d(db);
  return save(db, path);
}

}  // namespace

int viewScene(const char* path);        // ViewScene.cpp
int bathroomDrawing(const char* path);  // bathroom.cpp

// The model space's block references of the name (in drawing order).
std::vector<AcDbObjectId> insertsOf(const wchar_t* block) {
  std::vector<AcDbObjectId> found;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, modelSpace(), AcDb::kForRead) != Acad::eOk) return found;
  const AcDbObjectIdArray ids = ms->entityIds();
  ms->close();
  const AcDbObjectId wanted = blockId(block);
  for (const AcDbObjectId& id : ids) {
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
    if (ref->blockTableRecord() == wanted) found.push_back(id);
    ref->close();
  }
  return found;
}

// The model space's line from a to b; null when there is none.
AcDbObjectId lineBetween(const AcGePoint3d& a, const AcGePoint3d& b) {
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, modelSpace(), AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
  const AcDbObjectIdArray ids = ms->entityIds();
  ms->close();
  for (const AcDbObjectId& id : ids) {
    AcDbLine* l = nullptr;
    if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk) continue;
    const bool found = l->startPoint().distanceTo(a) < 1e-6 && l->endPoint().distanceTo(b) < 1e-6;
    l->close();
    if (found) return id;
  }
  return AcDbObjectId();
}

// The heater's DIN 4708 data as the module writes its "TWE" text: N 4 entered, a demand period of
// 10 h asked; two flats "3 Zimmer" (3 rooms, occupancy and N by the rooms and taps) with a bath tub
// NB 1 (tap 1) and a kitchen sink Sp (tap 11); the demand flow left to the module (0).
CString heaterDemandText() {
  CNode root(L"TWE");
  root.AddLeaf(L"VER", L"2");
  CLeaf* dat = root.AddLeaf(L"DAT", L"");
  dat->InitSetValues();
  dat->SetFirstValue(4.0);
  dat->SetNextValue(10.0);
  dat->ExitSetValues();
  CLeaf* flat = root.AddLeaf(L"WHG", L"");
  flat->InitSetValues();
  flat->SetFirstValue(2);
  flat->SetNextValue(-1.0);
  flat->SetNextValue(-1.0);
  flat->SetNextValue(3.0);
  flat->SetNextValue(L"3 Zimmer");
  flat->ExitSetValues();
  for (int tap : {1, 11}) {
    CLeaf* entry = root.AddLeaf(L"ZPF", L"");
    entry->InitSetValues();
    entry->SetFirstValue(1);
    entry->SetNextValue(tap);
    entry->ExitSetValues();
  }
  CLeaf* flow = root.AddLeaf(L"BDV", L"");
  flow->InitSetValues();
  flow->SetFirstValue(0.0);
  flow->ExitSetValues();
  CString text;
  root.WriteToString(text);
  return text + L"[ENDE_TWE]";
}

// Variants of the house, the house itself unchanged: "booster" a booster set (no catalogue pump)
// between the house connection and the meter; "usage-unit" one usage unit of two users holding every
// tapping point; "heater-demand" the heater with DIN 4708 demand data (heaterDemandText), stored by
// the drinking-water module; "sampling-valve" the shut-off valve behind the backflow preventer a
// sampling valve (its technical data record 121, "#PBV 1"), its pipe on to the first tee in strand
// 1, ground floor, kitchen of the room book; "thermostatic" the example (its circulation valve and pump)
// with a thermostatic circulation valve.
int houseVariant(const std::string& variant, const char* path) {
  if (house(path, variant == "thermostatic") != 0) return 1;
  AcDbDatabase db;
  g_db = &db;
  const std::wstring file(path, path + std::strlen(path));
  if (db.dxfIn(file.c_str()) != Acad::eOk) {
    std::fprintf(stderr, "fixturegen: cannot read back %s\n", path);
    return 1;
  }
  VEXAROVARS vars(&db);
  if (variant == "booster") {
    // The supply line from the house connection (650, 1000) to the meter (1000, 1000) ends at the
    // booster's inlet (700, 1000); its outlet (900, 1000) leads on to the meter.
    AcDbLine* l = nullptr;
    if (acdbOpenObject(l, lineBetween({650, 1000, 300}, {1000, 1000, 300}), AcDb::kForWrite) != Acad::eOk) {
      std::fprintf(stderr, "fixturegen: the house's supply line was not found\n");
      return 1;
    }
    l->setEndPoint(AcGePoint3d(700, 1000, 300));
    l->close();
    component(L"TW_DEA", 200, 100, false, {{-100, 0}, {100, 0}});
    insert(L"TW_DEA", L"EG__S__SYMBOLE_TWK", 800, 1000, 300, 0);
    line(L"EG__S__ROHRE_TWK", {900, 1000, 300}, {1000, 1000, 300});
  } else if (variant == "thermostatic") {
    // The example's circulation valve made a thermostatic one set to 57 °C by its attributes, the
    // thermostatic valves of the catalogue ("TZV") preselected instead of the balancing valves.
    const std::vector<AcDbObjectId> valves = insertsOf(L"TW_STRV");
    if (valves.size() != 1) {
      std::fprintf(stderr, "fixturegen: the example's circulation valve was not found\n");
      return 1;
    }
    designAttribute(valves[0], L"VENTILART", L"Thermostatventil");
    designAttribute(valves[0], L"SOLLTEMPERATUR", L"57");
    vxVDIArmaturen::vxArmaturenModell model;
    model.setKatalogId(L"TZV");
    model.setArmaturenTyp(AT_THERMOSTRANGVENTIL);
    vars.make_set(L"TW_ARM_0", model.writeToString(L"TwArm").GetString(), VST_DRAWING);
  } else if (variant == "sampling-valve") {
    const std::vector<AcDbObjectId> valves = insertsOf(L"TW_ABSPERRVENTIL");
    const AcDbObjectId pipe = lineBetween({1900, 1000, 300}, {2000, 1000, 300});
    if (valves.size() != 1 || pipe.isNull()) {
      std::fprintf(stderr, "fixturegen: the house's shut-off valve or its pipe was not found\n");
      return 1;
    }
    vars.make_set(L"TEC_NUM_TW", L"#1988.TEC:121", VST_OBJECT, valves[0]);
    g_places.push_back({pipe, 1, 1, 1});
    writePlaces();
    roomBook(db);
  } else if (variant == "heater-demand") {
    const std::vector<AcDbObjectId> heaters = insertsOf(L"TW_SPEICHER");
    if (heaters.size() != 1 || save(db, path) != 0) return 1;
    const CString handle(heaters[0].handle().ascii().c_str());
    return inModuleHost(path, L"Rodevuze Trinkwasser\\potablenet_100x32.dll", L"potablenet_100x32.dll",
                        "heater's demand data", [&](HMODULE module) {
                          using Start = int (*)(const wchar_t*);
                          using Store = int (*)(const wchar_t*, const wchar_t*);
                          const auto start = reinterpret_cast<Start>(::GetProcAddress(module, "startCommand"));
                          const auto store =
                              reinterpret_cast<Store>(::GetProcAddress(module, "TwStoreHeaterDemandForDrawing"));
                          return start && store && start(L"1988HILFE") == 1 && store(handle, heaterDemandText()) == 1;
                        });
  } else {
    CNode root(L"NECON");
    root.AddLeaf(L"VER", L"1");
    CNode* unit = root.AddChild(L"NE");
    unit->AddLeaf(new CLeaf(L"BZ", L"Wohnung", false));
    unit->AddLeaf(L"NO", 2);
    CLeaf* taps = unit->AddLeaf(L"ID", L"");
    taps->InitSetValues();
    bool first = true;
    for (const wchar_t* block : {L"TW_SPUELE", L"TW_WC", L"TW_WASCHTISCH", L"TW_DUSCHE"})
      for (const AcDbObjectId& id : insertsOf(block)) {
        const CString handle(id.handle().ascii().c_str());
        if (first)
          taps->SetFirstValue(handle);
        else
          taps->SetNextValue(handle);
        first = false;
      }
    taps->ExitSetValues();
    CString text;
    root.WriteToString(text);
    vars.make_set(L"TW_NUTZEINH", (text + L"[ENDE_NECON]").GetString(), VST_DRAWING);
  }
  return save(db, path);
}

// The records the drawing carries for an element: the application registered, the list set.
void setRecord(AcDbObjectId id, const wchar_t* app, resbuf* data) {
  AcDbRegAppTable* apps = nullptr;
  g_db->getRegAppTable(apps, AcDb::kForWrite);
  if (!apps->has(app)) {
    auto* r = new AcDbRegAppTableRecord;
    r->setName(app);
    apps->add(r);
    r->close();
  }
  apps->close();
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) {
    e->setXData(data);
    e->close();
  }
  acutRelRb(data);
}

// The old 64-byte record of a sub-network outlet: no values of its own (it takes them from the
// start it names), the link as text at byte 26, the peak flow taken into account (byte 59).
void outletLink(AcDbObjectId outlet, const std::wstring& startHandle) {
  unsigned char bytes[64] = {};
  for (size_t i = 0; i < startHandle.size() && i < 32; ++i) bytes[26 + i] = static_cast<unsigned char>(startHandle[i]);
  bytes[59] = 1;
  resbuf* head = acutBuildList(1001, L"Vexaro_1988", 0);
  resbuf* chunk = acutNewRb(1004);
  chunk->resval.rbinary.clen = static_cast<short>(sizeof(bytes));
  chunk->resval.rbinary.buf = static_cast<char*>(std::malloc(sizeof(bytes)));
  std::memcpy(chunk->resval.rbinary.buf, bytes, sizeof(bytes));
  head->rbnext = chunk;
  setRecord(outlet, L"Vexaro_1988", head);
}

// A network whose end is a sub-network outlet linked to a separately drawn start, the start
// feeding an outlet valve (0.30 l/s at 500 mbar) through 2 m of pipe, all at one height; or the
// same end as a wall hydrant on the catalogue's hydrant valve (55600901). The house connection
// feeds the end through 4 m of pipe.
// `variant`: "linked"; "other-medium" (the sub-network drawn as hot water); "erased-start" (the
// outlet names a start that was erased); "hydrant".
int subnetDrawing(const std::string& variant, const char* path) {
  AcDbDatabase db;
  groundFloor(db);
  const wchar_t* kHotPipes = L"EG__S__ROHRE_TWW";
  addLayer(kHotPipes, 1);
  component(L"TW_HAUSANSCHLUSS", 200, 200, true, {{150, 0}});
  component(L"TW_AUSGANG", 200, 200, true, {{-100, 0}});
  component(L"TW_EINGANG", 200, 200, true, {{150, 0}});
  component(L"TW_AUSLAUFVENTIL", 200, 200, false, {{-100, 0}});
  component(L"TW_HYDRANT", 300, 300, false, {{-150, 0}});
  constexpr double z = 300, kMain = 4000, kSub = 2000, kSubY = 3000;
  insert(L"TW_HAUSANSCHLUSS", kGroundSymbols, -150, 0, z, 0);
  line(kGroundPipes, {0, 0, z}, {kMain, 0, z});
  if (variant == "hydrant") {
    const AcDbObjectId hydrant = insert(L"TW_HYDRANT", kGroundSymbols, kMain + 150, 0, z, 0);
    // Its material record: the valve, assigned.
    setRecord(hydrant, L"VX_TW_MAT",
              acutBuildList(1001, L"VX_TW_MAT", 1071, 7, 1000, L"", 1000, L"", 1000, L"", 1071, 0, 1071, 55600901, 1071,
                            1, 0));
  } else {
    const AcDbObjectId outlet = insert(L"TW_AUSGANG", kGroundSymbols, kMain + 100, 0, z, 0);
    const AcDbObjectId start = insert(L"TW_EINGANG", kGroundSymbols, -150, kSubY, z, 0);
    outletLink(outlet, start.handle().ascii());
    if (variant == "erased-start") {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, start, AcDb::kForWrite) == Acad::eOk) {
        e->erase();
        e->close();
      }
    } else {
      const wchar_t* pipes = variant == "other-medium" ? kHotPipes : kGroundPipes;
      line(pipes, {0, kSubY, z}, {kSub, kSubY, z});
      insert(L"TW_AUSLAUFVENTIL", kGroundSymbols, kSub + 100, kSubY, z, 0);
    }
  }
  planDrawing3d(db);
  return save(db, path);
}

// The command line: each option writes its drawing (house, building, riser, heating, gas, drainage,
// faults ...) to the path given; 2 with a usage line for anything it does not know.
int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--view") == 0) return viewScene(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--report-symbol") == 0) return reportSymbol(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--bathroom") == 0) return bathroomDrawing(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--faults") == 0) return faults(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--manifold") == 0) return manifold(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--heating") == 0) return heating(argv[2], false);
  if (argc == 3 && std::strcmp(argv[1], "--gas") == 0) return gasHouse(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--drainage") == 0) return drainageHouse(argv[2]);
  if (argc == 5 && std::strcmp(argv[1], "--drainage-building") == 0) {
    const int stacks = std::atoi(argv[2]), storeys = std::atoi(argv[3]);
    if (stacks < 1 || storeys < 1) {
      std::fprintf(stderr, "fixturegen: --drainage-building needs stacks and storeys of at least 1\n");
      return 2;
    }
    return drainageBuilding(stacks, storeys, argv[4]);
  }
  if (argc == 6 &&
      (std::strcmp(argv[1], "--gas-building") == 0 || std::strcmp(argv[1], "--gas-building-single-meter") == 0)) {
    const int risers = std::atoi(argv[2]), storeys = std::atoi(argv[3]), appliances = std::atoi(argv[4]);
    if (risers < 1 || storeys < 1 || appliances < 0) {
      std::fprintf(stderr, "fixturegen: --gas-building needs risers and storeys of at least 1\n");
      return 2;
    }
    return gasBuilding(risers, storeys, appliances, argv[5], std::strcmp(argv[1], "--gas-building") != 0);
  }
  if (argc == 4 && std::strcmp(argv[1], "--gas-faults") == 0) {
    const std::string fault = argv[2];
    if (fault != "open-end" && fault != "loop" && fault != "two-starts" && fault != "unlinked-inlet" &&
        fault != "no-flow-path") {
      std::fprintf(stderr, "fixturegen: --gas-faults open-end|loop|two-starts|unlinked-inlet|no-flow-path\n");
      return 2;
    }
    return gasHouse(argv[3], fault);
  }
  if (argc == 3 && std::strcmp(argv[1], "--heating-faults") == 0) return heating(argv[2], true);
  if (argc == 3 && std::strcmp(argv[1], "--heating-valves") == 0) return heating(argv[2], false, true);
  if (argc == 3 && std::strcmp(argv[1], "--heating-attributes") == 0) return heating(argv[2], false, false, true);
  if (argc == 3 && std::strcmp(argv[1], "--heating-stations") == 0) return heatingStations(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--heating-subnets") == 0) return heatingSubnets(argv[2]);
  if (argc == 6 &&
      (std::strcmp(argv[1], "--heating-building") == 0 || std::strcmp(argv[1], "--heating-building-one-boiler") == 0)) {
    const int risers = std::atoi(argv[2]), storeys = std::atoi(argv[3]), radiators = std::atoi(argv[4]);
    if (risers < 1 || storeys < 1 || radiators < 1) {
      std::fprintf(stderr, "fixturegen: --heating-building needs counts of at least 1\n");
      return 2;
    }
    return heatingBuilding(risers, storeys, radiators, argv[5], std::strcmp(argv[1], "--heating-building") != 0);
  }
  if (argc == 3 && std::strcmp(argv[1], "--example") == 0) return house(argv[2], true);
  if (argc == 3 && std::strcmp(argv[1], "--flush-station-house") == 0)
    return house(argv[2], true, false, false, 0, kNoRingFault, true);
  if (argc == 3 && std::strcmp(argv[1], "--ring-house") == 0) return house(argv[2], false, true);
  if (argc == 3 && std::strcmp(argv[1], "--ring-house-meter") == 0) return house(argv[2], false, true, true);
  if (argc == 3 && std::strcmp(argv[1], "--divider-ring-house") == 0) return house(argv[2], false, false, false, 1);
  if (argc == 3 && std::strcmp(argv[1], "--divider-ring-house-reversed") == 0)
    return house(argv[2], false, false, false, 2);
  if (argc == 4 && std::strcmp(argv[1], "--ring-fault") == 0) {
    const struct {
      const char* name;
      RingFault fault;
    } faults[] = {{"coupled-twice", kCoupledTwice}, {"other-flow-path", kOtherFlowPath}};
    for (const auto& f : faults)
      if (std::strcmp(argv[2], f.name) == 0) return house(argv[3], false, f.fault == kCoupledTwice, false, 0, f.fault);
    if (std::strcmp(argv[2], "same-component") == 0) return manifold(argv[3], true);
    std::fprintf(stderr, "fixturegen: ring faults: coupled-twice, other-flow-path, same-component\n");
    return 2;
  }
  if (argc >= 5 && std::strcmp(argv[1], "--riser") == 0) {
    const int storeys = std::atoi(argv[2]), type = std::atoi(argv[3]);
    bool booster = false;
    int reducers = 0;
    for (int i = 5; i < argc; ++i) {
      if (std::strcmp(argv[i], "--booster") == 0) {
        booster = true;
      } else if (std::strcmp(argv[i], "--reducers") == 0 && i + 1 < argc) {
        reducers = std::atoi(argv[++i]);
      } else {
        std::fprintf(stderr, "fixturegen: --riser options: --booster, --reducers <storeys>\n");
        return 2;
      }
    }
    if (storeys < 1 || storeys > 100 || reducers < 0 || reducers >= storeys) {
      std::fprintf(stderr, "fixturegen: 1 to 100 storeys, reducers on fewer storeys\n");
      return 2;
    }
    return riser(storeys, type, argv[4], booster, reducers);
  }
  if (argc == 4 && std::strcmp(argv[1], "--main") == 0) {
    const int fixtures = std::atoi(argv[2]);
    if (fixtures < 1) {
      std::fprintf(stderr, "fixturegen: at least 1 fixture\n");
      return 2;
    }
    return oneMain(fixtures, argv[3]);
  }
  if (argc == 4 && std::strcmp(argv[1], "--chain") == 0) {
    const int pipes = std::atoi(argv[2]);
    if (pipes < 1) {
      std::fprintf(stderr, "fixturegen: at least 1 pipe\n");
      return 2;
    }
    return chain(pipes, argv[3]);
  }
  if ((argc == 6 ||
       (argc == 7 && (std::strcmp(argv[6], "--circulation-parts") == 0 || std::strcmp(argv[6], "--bare") == 0))) &&
      std::strcmp(argv[1], "--building") == 0) {
    const int risers = std::atoi(argv[2]), storeys = std::atoi(argv[3]), consumers = std::atoi(argv[4]);
    if (risers < 1 || storeys < 1 || consumers < 1) {
      std::fprintf(stderr, "fixturegen: risers, storeys and consumers must be at least 1\n");
      return 2;
    }
    const bool parts = argc == 7 && std::strcmp(argv[6], "--circulation-parts") == 0;
    return building(risers, storeys, consumers, 0, argv[5], false, false, parts, argc == 6);
  }
  if (argc == 6 && std::strcmp(argv[1], "--ring-building") == 0) {
    const int risers = std::atoi(argv[2]), storeys = std::atoi(argv[3]), consumers = std::atoi(argv[4]);
    if (risers < 1 || storeys < 1 || consumers < 1) {
      std::fprintf(stderr, "--ring-building needs risers, storeys and consumers of at least 1\n");
      return 2;
    }
    return building(risers, storeys, consumers, 1, argv[5], true);
  }
  if (argc == 6 && std::strcmp(argv[1], "--divider-building") == 0) {
    const int risers = std::atoi(argv[2]), storeys = std::atoi(argv[3]), consumers = std::atoi(argv[4]);
    if (risers < 1 || storeys < 2 || consumers < 1) {
      std::fprintf(stderr, "--divider-building needs risers and consumers of at least 1 and 2 storeys or more\n");
      return 2;
    }
    return building(risers, storeys, consumers, 1, argv[5], true, true);
  }
  if (argc == 7 && std::strcmp(argv[1], "--sound-building") == 0) {
    const int rows = std::atoi(argv[2]), risers = std::atoi(argv[3]), storeys = std::atoi(argv[4]),
              consumers = std::atoi(argv[5]);
    if (rows < 2 || risers < 1 || storeys < 1 || consumers < 1) {
      std::fprintf(stderr, "fixturegen: at least 2 rows; risers, storeys and consumers at least 1\n");
      return 2;
    }
    return building(risers, storeys, consumers, rows, argv[6]);
  }
  if (argc == 4 && std::strcmp(argv[1], "--house-variant") == 0) {
    const std::string variant = argv[2];
    if (variant != "booster" && variant != "usage-unit" && variant != "heater-demand" && variant != "sampling-valve" &&
        variant != "thermostatic") {
      std::fprintf(stderr,
                   "fixturegen: --house-variant booster|usage-unit|heater-demand|sampling-valve|thermostatic\n");
      return 2;
    }
    return houseVariant(variant, argv[3]);
  }
  if (argc == 4 && std::strcmp(argv[1], "--subnet") == 0) {
    const std::string variant = argv[2];
    if (variant != "linked" && variant != "other-medium" && variant != "erased-start" && variant != "hydrant") {
      std::fprintf(stderr, "fixturegen: --subnet linked|other-medium|erased-start|hydrant\n");
      return 2;
    }
    return subnetDrawing(variant, argv[3]);
  }
  const bool help = argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(help ? stdout : stderr,
                 "usage: fixturegen <output.dxf>\n"
                 "       fixturegen --faults <output.dxf>\n"
                 "       fixturegen --manifold <output.dxf>\n"
                 "       fixturegen --heating <output.dxf>\n"
                 "       fixturegen --heating-faults <output.dxf>\n"
                 "       fixturegen --heating-valves <output.dxf>\n"
                 "       fixturegen --heating-attributes <output.dxf>\n"
                 "       fixturegen --heating-subnets <output.dxf>\n"
                 "       fixturegen --heating-building <risers> <storeys> <radiators per storey> <output.dxf>\n"
                 "       fixturegen --heating-building-one-boiler <risers> <storeys> <radiators per storey> "
                 "<output.dxf>\n"
                 "       fixturegen --gas <output.dxf>\n"
                 "       fixturegen --drainage <output.dxf>\n"
                 "       fixturegen --drainage-building <stacks> <storeys> <output.dxf>\n"
                 "       fixturegen --gas-building <risers> <storeys> <appliances per storey> <output.dxf>\n"
                 "       fixturegen --gas-building-single-meter <risers> <storeys> <appliances per storey> "
                 "<output.dxf>\n"
                 "       fixturegen --gas-faults <open-end|loop|two-starts|unlinked-inlet|no-flow-path> <output.dxf>\n"
                 "       fixturegen --example <output.dxf>\n"
                 "       fixturegen --flush-station-house <output.dxf>\n"
                 "       fixturegen --ring-house <output.dxf>\n"
                 "       fixturegen --ring-house-meter <output.dxf>\n"
                 "       fixturegen --divider-ring-house <output.dxf>\n"
                 "       fixturegen --divider-ring-house-reversed <output.dxf>\n"
                 "       fixturegen --ring-fault <coupled-twice|other-flow-path|same-component> <output.dxf>\n"
                 "       fixturegen --riser <storeys> <building type> <output.dxf> [--booster] [--reducers <n>]\n"
                 "       fixturegen --main <fixtures> <output.dxf>\n"
                 "       fixturegen --chain <pipes> <output.dxf>\n"
                 "       fixturegen --building <risers> <storeys> <consumers> <output.dxf> "
                 "[--circulation-parts | --bare]\n"
                 "       fixturegen --sound-building <rows> <risers per row> <storeys> <consumers> <output.dxf>\n"
                 "       fixturegen --ring-building <risers> <storeys> <consumers> <output.dxf>\n"
                 "       fixturegen --divider-building <risers> <storeys> <consumers> <output.dxf>\n"
                 "       fixturegen --report-symbol <output.dxf>\n"
                 "       fixturegen --view <output.dxf>\n"
                 "       fixturegen --bathroom <output.dxf>\n"
                 "       fixturegen --subnet <linked|other-medium|erased-start|hydrant> <output.dxf>\n"
                 "       fixturegen --house-variant <booster|usage-unit|heater-demand|sampling-valve|thermostatic> "
                 "<output.dxf>\n");
    return help ? 0 : 2;
  }
  return house(argv[1], false);
}
