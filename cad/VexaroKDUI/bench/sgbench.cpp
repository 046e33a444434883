// Speed and memory of the scheme drawing on a generated heating scheme of
// 20 storeys x 40 risers x 10 symbols a side (16000 symbols): each step of a
// run by itself, then two whole runs (the second erasing the first), and the DXF
// written. The reference is the same number of block references inserted
// one by one in a plain loop, measured in the same run.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "arx/arx.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/VexaroVars.h"

namespace {

using namespace SG;

double Ms(std::chrono::steady_clock::time_point a) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count();
}

long PeakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

long CurrentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

template <class F>
void Stage(const char* name, F&& f) {
  const auto t = std::chrono::steady_clock::now();
  f();
  std::printf("%-28s %10.1f ms   rss %7ld kB   peak %7ld kB\n", name, Ms(t), CurrentKb(), PeakKb());
}

// A block of four lines around the origin, half the width given, with the
// heating connection points on its lower edge.
void DefineBlock(const wchar_t* name, double w) {
  auto* record = new AcDbBlockTableRecord();
  record->setName(name);
  AcDbBlockTableRecord* open = nullptr;
  if (acdbOpenObject(open, BlockDefEinfuegen(record), AcDb::kForWrite) != Acad::eOk) return;
  const AcGePoint3d p[4] = {{-w, -50, 0}, {w, -50, 0}, {w, 50, 0}, {-w, 50, 0}};
  auto add = [&](AcDbEntity* e) {
    if (open->appendAcDbEntity(e) == Acad::eOk) e->close();
  };
  for (int i = 0; i < 4; ++i) add(new AcDbLine(p[i], p[(i + 1) % 4]));
  add(new AcDbAttributeDefinition({-w / 2, -50, 0}, L"", L"VL1", L"VL1"));
  add(new AcDbAttributeDefinition({w / 2, -50, 0}, L"", L"RL1", L"RL1"));
  open->close();
}

}  // namespace

int main(int argc, char** argv) {
  const int storeys = 20, risers = 40, perSide = 10;
  const std::string out = argc > 1 ? argv[1] : "/tmp";
  std::printf("scheme: %d storeys x %d risers x %d symbols a side = %d symbols\n", storeys, risers, perSide,
              storeys * risers * 2 * perSide);

  {
    AcDbDatabase db(true);
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    DefineBlock(L"H_701", 100);
    const AcDbObjectId block = getBlockDefId(L"H_701");
    Stage("reference: insert loop", [&] {
      AcDbBlockTableRecord* ms = nullptr;
      GetSpaceRecord(ms);
      for (int i = 0; i < storeys * risers * 2 * perSide; ++i) {
        AcDbObjectId id;
        VexaroInsert(id, block, AcDbObjectId(), AcGePoint3d(i * 10.0, 0, 0), 0, AcGeScale3d(1), AcGeVector3d::kZAxis,
                     ms);
      }
      ms->close();
    });
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }

  AcDbDatabase db(true);
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  InitSchemeDrawing();
  DefineBlock(L"H_701", 100);
  DefineBlock(L"H_VERBRAUCHER", 150);
  CSgMemoryRecords records;
  CSgFiler scheme;
  scheme.SetOrImplPtr(&records);
  scheme.New(NetHeating);
  Stage("generate scheme", [&] {
    for (int s = 0; s < storeys; ++s) scheme.InsertStorey(s);
    for (int r = 0; r < risers; ++r) scheme.InsertStrang(r);
    for (int s = 0; s < storeys; ++s) {
      tStorey& storey = scheme.GetStorey(s);
      storey.Height = 2800;
      storey.Bodenaufbau = 150;
      for (int r = 0; r < risers; ++r)
        for (int side = 0; side < 2; ++side)
          for (int k = 0; k < perSide; ++k) {
            tSymbol symbol;
            symbol.SetBlockName(k % 2 ? L"H_VERBRAUCHER" : L"H_701");
            symbol.GetProps().Height = k % 2 ? 800 : 300;
            symbol.Section0.Length = 1.0;
            storey.GetStrang(r).Sides[side].Symbols.Append(symbol);
          }
    }
  });
  CSgDrawing* drawing = scheme.GetDrawing();
  Stage("prepare", [&] { drawing->Prepare(); });
  Stage("storey records", [&] { drawing->SyncStoreyRecords(); });
  Stage("riser pipe layers", [&] { drawing->AssignStrangPipeLayers(); });
  Stage("layout (with measuring)", [&] { drawing->LayoutScheme(); });
  Stage("symbols", [&] { drawing->DrawSymbols(); });
  Stage("storey section", [&] { drawing->DrawStoreyLevels(); });
  // Supply and return chains through every riser part, then the sums of
  // their sections from end to end.
  size_t chainEntities = 0;
  Stage("riser chains (supply, return)", [&] {
    for (int s = 0; s < storeys; ++s)
      for (int r = 0; r < risers; ++r)
        for (int t : {1, 2}) {
          SG::tSymbolChain* chain = drawing->BuildRiserChain(tStrangPos(s, r), t, nullptr, nullptr);
          chainEntities += size_t(chain->GetCount());
          drawing->AddChain(drawing->m_chains, chain, 0, nullptr);
        }
  });
  double metres = 0;
  Stage("section sums along the chains", [&] {
    for (const auto& chain : drawing->m_chains) {
      tSection sum;
      drawing->SumChainSections(*chain, 0, chain->GetCount() - 1, sum, nullptr);
      metres += sum.Length;
    }
  });
  std::printf("%zu chains, %zu elements, %.1f m summed\n", drawing->m_chains.size(), chainEntities, metres);
  int drawn = 0;
  // The steps' entities above are unmarked and stay; the first whole run
  // draws beside them, the second erases what the first drew.
  Stage("first whole run", [&] { drawn = drawing->Draw(tSchemeDrawParams(1)); });
  Stage("second whole run", [&] { drawn = drawing->Draw(tSchemeDrawParams(1)); });
  // A third shows whether the growth is the erased drawings the database keeps.
  Stage("third whole run", [&] { drawn = drawing->Draw(tSchemeDrawParams(1)); });
  std::printf("%zu chains, %zu pipe runs, %zu sections, %zu error marks\n", drawing->m_chains.size(),
              drawing->m_pipeRuns.size(), drawing->m_sections.size(), drawing->m_errorMarkIds.size());
  const std::string file = out + "/sgbench.dxf";
  Stage("write DXF", [&] { db.dxfOut(CString(file.c_str())); });
  int inserts = 0;
  for (const tStorey& storey : records.storeys)
    for (const tStrang& entry : storey.Strangs)
      for (const tStrangSide& side : entry.Sides)
        for (const tSymbol& symbol : side.Symbols) inserts += !symbol.Draw.ObjectId.isNull();
  std::printf("run result %d, %d symbols drawn, %s\n", drawn, inserts, file.c_str());
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  return drawn == 1 ? 0 : 1;
}
