// Writes the block drawings of the installation-wall catalogues: each a
// simple body (the edges of a box, on layer "0") of the size of its module
// or sanitary element, as DXF files below the catalogues' "3D\" folders;
// with a second folder also the frame part blocks of the plug-in.
//
// Usage: bathblockgen <Catalogs folder> [<part block folder>]
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "arx/arx.h"

namespace {

struct Block {
  const char* catalogue;  // folder below Catalogs
  const char* name;       // below "3D\", without extension
  double width, depth, height;
};

// Sizes in mm: frames of the modules and bodies of the elements.
const Block kBlocks[] = {
    {"Harnek Solvane", "3DBAD_KER/wch35x55", 350, 550, 400},
    {"Harnek Solvane", "3DBAD_KER/WCBF", 380, 700, 460},
    {"Harnek Solvane", "3DBAD_KER/wt35x25", 600, 450, 180},
    {"Harnek Solvane", "3DBAD_KER/WTBF_60x40", 600, 550, 180},
    {"Harnek Solvane", "3DBAD_KER/ur30x25", 300, 350, 600},
    {"Harnek Solvane", "3DBAD_KER/bih35x55", 350, 550, 400},
    {"Harnek Solvane", "3DBAD_KER/ARMATUR_DU", 150, 80, 150},
    {"Harnek Solvane", "3DBAD_KER/ARMATUR_BW", 200, 80, 150},
    {"Harnek Solvane", "3DBAD_KER/ARMATUR_KUE", 150, 80, 150},
    {"Harnek Solvane", "3DBAD_KER/ARMATUR_SO", 150, 80, 150},
    {"Harnek Solvane", "3DBAD_KER/ab45x35", 450, 350, 300},
    {"Harnek Solvane", "3DBAD_ACC/BEFESTIGUNG", 100, 50, 100},
    {"Harnek Solvane", "3DBAD_KER/standwc", 360, 600, 400},
    {"Harnek Solvane", "Module/SOLV_WC1120", 500, 140, 1120},
    {"Harnek Solvane", "Module/SOLV_WC1300", 500, 140, 1300},
    {"Harnek Solvane", "Module/SOLV_WT", 500, 140, 1120},
    {"Harnek Solvane", "Module/SOLV_UR", 500, 140, 1300},
    {"Harnek Solvane", "Module/SOLV_GRIFF", 150, 140, 1120},
    {"Harnek Solvane", "Module/SOLV_ARMATUR", 500, 140, 1120},
    {"Harnek Solvane", "Befestigung/WC_Fix", 300, 40, 200},
    {"HRNK_QUIL", "3DBAD_KER/wch35x55", 350, 550, 400},
    {"HRNK_QUIL", "3DBAD_KER/WCBF", 380, 700, 460},
    {"HRNK_QUIL", "3DBAD_KER/wt35x25", 600, 450, 180},
    {"HRNK_QUIL", "3DBAD_KER/WTBF_60x40", 600, 550, 180},
    {"HRNK_QUIL", "3DBAD_KER/ur30x25", 300, 350, 600},
    {"HRNK_QUIL", "3DBAD_KER/bih35x55", 350, 550, 400},
    {"HRNK_QUIL", "3DBAD_KER/ARMATUR_DU", 150, 80, 150},
    {"HRNK_QUIL", "3DBAD_KER/ARMATUR_BW", 200, 80, 150},
    {"HRNK_QUIL", "3DBAD_KER/ARMATUR_KUE", 150, 80, 150},
    {"HRNK_QUIL", "3DBAD_KER/ARMATUR_SO", 150, 80, 150},
    {"HRNK_QUIL", "3DBAD_KER/ab45x35", 450, 350, 300},
    {"HRNK_QUIL", "3DBAD_ACC/BEFESTIGUNG", 100, 50, 100},
    {"HRNK_QUIL", "3DBAD_KER/standwc", 360, 600, 400},
    {"HRNK_QUIL", "Module/QUIL_WC1120", 450, 120, 1120},
    {"HRNK_QUIL", "Module/QUIL_WC1300", 450, 120, 1300},
    {"HRNK_QUIL", "Module/QUIL_WT", 450, 120, 1120},
    {"HRNK_QUIL", "Module/QUIL_UR", 450, 120, 1300},
    {"HRNK_QUIL", "Module/QUIL_ARMATUR", 450, 120, 1120},
};

void polyline(AcDbBlockTableRecord* ms, const std::vector<AcGePoint3d>& pts) {
  auto* pl = new AcDb3dPolyline;
  pl->setLayer(L"0");
  ms->appendAcDbEntity(pl);
  for (const auto& p : pts) {
    auto* v = new AcDb3dPolylineVertex(p);
    pl->appendVertex(v);
    v->close();
  }
  pl->close();
}

// Frame parts, in the part's own axes: x along the part, z along the
// normal of its placement (into the profile), sizes in mm.
struct PartBlock {
  const char* name;
  double x0, y0, z0, x1, y1, z1;
};
const PartBlock kPartBlocks[] = {
    {"Profil", 0, -20, 0, 1, 20, 40},  // 1 mm long: drawn X-scaled to its length
    {"Verbinder", 0, -20, 0, 40, 20, 40},
    {"Verbinder2", 0, -20, 0, 61, 20, 20},  // half of a hinged connector
    {"Verbinder45", 0, -20, 0, 40, 20, 40},
    {"GelenkSchraube", -5, -5, 0, 5, 5, 20},
    {"Doppelverbinder", -20, -20, -66.5, 20, 20, 66.5},  // 133 mm body along z
    {"Klammer", -20, -20, -5, 20, 20, 5},
    {"Winkel", 0, -20, 0, 60, 20, 60},
    {"Winkel2", 0, -20, 0, 60, 20, 60},
    {"Winkel3", 0, -20, 0, 60, 20, 60},
    {"Winkel4", 0, -20, 0, 60, 20, 60},
    {"Gestellfuss", -25, -25, 0, 25, 25, 40},
};
// The simple drawings of the parts that have them.
const char* const kSimpleParts[] = {"Profil", "Verbinder", "Verbinder2", "Verbinder45", "GelenkSchraube"};

// The twelve edges of the box from (x0, y0, z0) to (x1, y1, z1).
bool writeBoxFile(const std::filesystem::path& file, double x0, double y0, double z0, double x1, double y1, double z1) {
  AcDbDatabase db;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return false;
  for (double z : {z0, z1}) polyline(ms, {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}, {x0, y0, z}});
  for (double x : {x0, x1})
    for (double y : {y0, y1}) polyline(ms, {{x, y, z0}, {x, y, z1}});
  ms->close();
  std::filesystem::create_directories(file.parent_path());
  const std::wstring out = file.wstring();
  return db.dxfOut(out.c_str()) == Acad::eOk;
}

// The edges of a box standing on the origin, centred in x, behind y = 0.
bool writeBox(const std::filesystem::path& file, double w, double d, double h) {
  return writeBoxFile(file, -w / 2, 0, 0, w / 2, d, h);
}

bool writePartBlocks(const std::filesystem::path& folder) {
  for (const PartBlock& b : kPartBlocks) {
    std::vector<std::string> names = {b.name};
    for (const char* simple : kSimpleParts)
      if (std::string(simple) == b.name) names.push_back(std::string("_") + b.name);
    for (const std::string& name : names) {
      const std::filesystem::path file = folder / (name + ".dxf");
      if (!writeBoxFile(file, b.x0, b.y0, b.z0, b.x1, b.y1, b.z1)) {
        std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
        return false;
      }
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: bathblockgen <Catalogs folder> [<part block folder>]\n");
    return 2;
  }
  const std::filesystem::path root(argv[1]);
  for (const Block& b : kBlocks) {
    const std::filesystem::path file = root / b.catalogue / "3D" / (std::string(b.name) + ".dxf");
    if (!writeBox(file, b.width, b.depth, b.height)) {
      std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
      return 1;
    }
  }
  if (argc == 3 && !writePartBlocks(argv[2])) return 1;
  return 0;
}
