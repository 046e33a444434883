// Time of reading drawings whose blocks nest deep: levels of blocks with two
// references each to the next level (2^depth paths through the references),
// and a chain of single references. The block-cycle check walks each block
// once, so the time grows with the number of blocks, not of paths.
//
//   blocknestbench [DEPTH | cLENGTH ...]   (default 10 20 40 80 and chains c1000 c10000 c100000)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "arx/arx.h"

namespace {

AcDbObjectId AddBlock(AcDbDatabase& db, const std::wstring& name) {
  AcDbBlockTable* bt = nullptr;
  db.getBlockTable(bt, AcDb::kForWrite);
  auto* r = new AcDbBlockTableRecord;
  r->setName(name.c_str());
  AcDbObjectId id;
  bt->add(id, r);
  r->close();
  bt->close();
  return id;
}

void Append(AcDbObjectId space, AcDbEntity* e) {
  AcDbBlockTableRecord* rec = nullptr;
  acdbOpenObject(rec, space, AcDb::kForWrite);
  AcDbObjectId id;
  rec->appendAcDbEntity(id, e);
  e->close();
  rec->close();
}

std::string Drawing(int depth, int refs) {
  AcDbDatabase db;
  std::vector<AcDbObjectId> level;
  for (int i = 0; i <= depth; ++i) level.push_back(AddBlock(db, L"L" + std::to_wstring(i)));
  Append(level.back(), new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 1));
  for (int i = 0; i < depth; ++i)
    for (int r = 0; r < refs; ++r) Append(level[i], new AcDbBlockReference({double(r), 0, 0}, level[i + 1]));
  Append(db.modelSpaceId(), new AcDbBlockReference({0, 0, 0}, level[0]));
  return db.dxfOutToString();
}

double ReadSeconds(const std::string& text) {
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    AcDbDatabase db(false);
    const auto t0 = std::chrono::steady_clock::now();
    if (db.dxfInFromString(text) != Acad::eOk) std::exit(1);
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::pair<int, int>> cases;
  for (int i = 1; i < argc; ++i)
    cases.push_back(argv[i][0] == 'c' ? std::pair{std::atoi(argv[i] + 1), 1} : std::pair{std::atoi(argv[i]), 2});
  if (cases.empty()) cases = {{10, 2}, {20, 2}, {40, 2}, {80, 2}, {1000, 1}, {10000, 1}, {100000, 1}};
  std::printf("%8s %5s %10s %12s %10s %10s\n", "depth", "refs", "bytes", "read s", "s/block", "made s");
  for (const auto& [depth, refs] : cases) {
    const auto t0 = std::chrono::steady_clock::now();
    const std::string text = Drawing(depth, refs);
    const double made = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double s = ReadSeconds(text);
    std::printf("%8d %5d %10zu %12.6f %10.3g %10.3f\n", depth, refs, text.size(), s, s / (depth + 1), made);
    std::fflush(stdout);
  }
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  std::printf("peak memory %ld KB\n", u.ru_maxrss);
  return 0;
}
