// The bathroom drawing of the installation-wall tests (fixturegen
// --bathroom): one storey "00" (height 2800, floor build-up 100, slab 200:
// levels 0, 100, 2600 and 2600, so the room is 2600 high), the building wall
// as a box 4000 long and 240 thick behind the line y = 0 from the origin
// along the X axis, and in it, with its room face on that line:
//   - a window body of 16 vertices on the layer of trade "A", component
//     "FENSTER": left edge at x = 1000, 900 wide, bottom 900, 1200 high;
//   - a door body of 32 vertices on the layer of trade "A", component
//     "TÜREN": left edge at x = 2500, 900 wide, 2010 high, from the floor.
// A pre-wall whose back face lies on y = 0 from the origin along +X finds
// both on its back bottom line. Units are millimetres.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "arx/arx.h"
#include "arx/dbents.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/EditorServices.h"
#include "cadcommon/Layers.h"
#include "cadcommon/Nets.h"

namespace {

// Depth positions of the rings of an opening body (through the wall).
const double kDepths[4] = {-240, -160, -80, 0};

void addRings(tNetGeometry& net, double x, double z) {
  for (double y : kDepths) net.vertices.emplace_back(x, y, z);
}

// Faces joining ring a and ring b (four vertices each, numbered from 1).
void band(tNetGeometry& net, int a, int b) {
  for (int k = 0; k < 3; ++k) net.faces.push_back({a + k, a + k + 1, b + k + 1, b + k});
}

}  // namespace

int bathroomDrawing(const char* path) {
  AcDbDatabase db;
  AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  auto* storey = new vxGeschossRecord;
  storey->set(L"Erdgeschoss", L"EG", 2800, 100, 0, 200, 1);
  vxGeschossManager::instance()->appendRec(L"00", storey, -1);
  FrameworkHelpers::appendGewerk(L"Architektur", L"A", L"A", L"Architektur 3D");
  FrameworkHelpers::appendKomponente(L"Wände", L"WÄNDE", L"WÄNDE", 7, 25);
  FrameworkHelpers::appendKomponente(L"Fenster", L"FENSTER", L"FENSTER", 5, 25);
  FrameworkHelpers::appendKomponente(L"Türen", L"TÜREN", L"TÜREN", 3, 25);

  // The building wall.
  tNetGeometry wall;
  for (double z : {0.0, 2600.0})
    for (double y : {-240.0, 0.0})
      for (double x : {0.0, 4000.0}) wall.vertices.emplace_back(x, y, z);
  wall.faces = {{1, 2, 4, 3}, {5, 6, 8, 7}, {1, 2, 6, 5}, {3, 4, 8, 7}, {1, 3, 7, 5}, {2, 4, 8, 6}};
  makePNet(wall, FrameworkHelpers::GetLayerNameFor(L"A", L"WÄNDE", nullptr, true), 256);

  // The window: rings bottom-left, bottom-right, top-left, top-right
  // (vertex 3 bottom left, 7 bottom right, 11 top left at y = 0).
  tNetGeometry window;
  addRings(window, 1000, 900);
  addRings(window, 1900, 900);
  addRings(window, 1000, 2100);
  addRings(window, 1900, 2100);
  band(window, 1, 5);
  band(window, 9, 13);
  band(window, 1, 9);
  band(window, 5, 13);
  makePNet(window, FrameworkHelpers::GetLayerNameFor(L"A", L"FENSTER", nullptr, true), 256);

  // The door: rings of the frame's outer and inner corners at the floor and
  // at the top (vertex 11 bottom left, 15 bottom right, 27 top left of the
  // clear opening at y = 0), the frame 60 wide.
  tNetGeometry door;
  for (double z : {0.0, 2010.0}) {
    addRings(door, 2440, z);
    addRings(door, 3460, z);
    addRings(door, 2500, z);
    addRings(door, 3400, z);
  }
  band(door, 9, 25);
  band(door, 13, 29);
  band(door, 25, 29);
  band(door, 1, 9);
  band(door, 5, 13);
  makePNet(door, FrameworkHelpers::GetLayerNameFor(L"A", L"TÜREN", nullptr, true), 256);

  acdbHostApplicationServices()->setWorkingDatabase(previous);
  std::wstring why;
  const std::string p(path);
  if (db.dxfOut(std::wstring(p.begin(), p.end()).c_str(), &why) != Acad::eOk) {
    std::fprintf(stderr, "fixturegen: cannot write %s\n", path);
    return 1;
  }
  return 0;
}
