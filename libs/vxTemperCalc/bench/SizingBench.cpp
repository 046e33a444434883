// Time per call of the circuit sizing and of the heat output, run by hand
// (VX_BUILD_BENCH): vxtempercalc_bench [folder holding FHKTEST.mmd]
// The test catalogue's systems over spacings 50 to 300 mm, coverings 0 to
// 0.15 m²K/W and 1,000 temperature sets each.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "afx/path.h"
#include "matdb/MatManager.h"
#include "matdb/matdb.h"
#include "vxTemperCalc/vxTemperCalcInterface.h"

namespace fs = std::filesystem;

// Opens a copy of the test catalogue in a folder of its own, draws one fixed set of temperatures,
// and takes each listed system twice through the same grid, first through the circuit sizing and
// then through the heat output. Both loops must cover the same grid, as the second average divides
// by the call count of the first. The results feed a running sum that is printed last, which gives
// the calls a visible use.
int main(int argc, char** argv) {
  fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::path();
  if (folder.empty()) folder = fs::canonical("/proc/self/exe").parent_path().parent_path() / "vxTemperCalc-testdata";
  const fs::path work = fs::temp_directory_path() / ("vxtc_bench_" + std::to_string(::getpid()));
  fs::create_directories(work / "user");
  std::error_code ec;
  fs::copy_file(folder / "FHKTEST.mmd", work / "FHKTEST.mmd", ec);
  if (ec || matdbSetFolders(CString(work.c_str()), CString((work / "user").c_str())) != MATDB_OK ||
      matdbSelectCatalog(L"FHKTEST") != MATDB_OK) {
    std::fprintf(stderr, "vxtempercalc_bench: cannot open %s/FHKTEST.mmd\n", folder.c_str());
    return 1;
  }
  struct Sys {
    const wchar_t* name;
    const wchar_t* modul;
  } systems[] = {{L"SYS_A", L""}, {L"SYS_B", L""}, {L"SYS_E", L""}, {L"SYS_M", L"MOD_1000"}, {L"SYS_M", L""}};
  struct Temps {
    double thetaV, sigma, thetaI, thetaU;
  };
  std::vector<Temps> temps;
  unsigned seed = 12345;
  // The fixed seed and the wrap-around of unsigned arithmetic give the same sequence on every run,
  // so timings and checksums can be compared. Bits 8 to 23 are scaled to 0 to 1, both ends
  // included.
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8 & 0xFFFF) / 65535.0;
  };
  for (int i = 0; i < 1000; ++i) temps.push_back({30 + 25 * next(), 3 + 7 * next(), 18 + 6 * next(), 10 + 10 * next()});

  using clock = std::chrono::steady_clock;
  double sink = 0.0;
  for (const Sys& sys : systems) {
    MATHANDLE table = 0;
    matdbFindNode(0, CString(L"FBHSystemGruppen.FHK_NASS.Systemsets.") + sys.name, table);
    CFhkSchichtenSystem* s = vxTemperCalcInterface::getFhkSchichtenSystem(FHK_BODEN, CMatTable(table));
    CFhkSchichtenAufbau* a = vxTemperCalcInterface::getFhkSchichtenAufbau(s, L"R16", 101);
    long calls = 0, notConverged = 0;
    auto t0 = clock::now();
    for (int t = 50; t <= 300; t += 25)
      for (double r : {0.0, 0.05, 0.10, 0.15})
        for (const Temps& tp : temps) {
          // Pressure loss and pipe length are in/out values, so they start afresh at 250 mbar and
          // 120 m for each call instead of carrying over the last result.
          double dp = 250, len = 120, area = 0, q = 0, m = 0, thetaF = 0;
          int modules = 0;
          const FhkSizingEnd end = vxTemperCalcInterface::calcMaximaleMasseAufBasisDruckverlust(
              dp, len, area, modules, q, m, thetaF, *a, 29.0, false, r, t, sys.modul, tp.thetaV, tp.sigma, tp.thetaI,
              tp.thetaU);
          if (!end.converged) ++notConverged;
          sink += area + q;
          ++calls;
        }
    const double sizingUs = std::chrono::duration<double, std::micro>(clock::now() - t0).count() / calls;
    long positive = 0;
    t0 = clock::now();
    for (int t = 50; t <= 300; t += 25)
      for (double r : {0.0, 0.05, 0.10, 0.15})
        for (const Temps& tp : temps) {
          double q = 0, thetaF = 0;
          vxTemperCalcInterface::calcSpezifischeLeistungsDaten(q, thetaF, *a, false, r, t, tp.thetaV, tp.sigma,
                                                               tp.thetaI);
          sink += q;
          // Some sets give no output: a supply of 30 °C with a spread of 10 K returns at 20 °C,
          // below a room at 24 °C, and q comes out as 0.
          if (q > 0.0) ++positive;
        }
    const double outputUs = std::chrono::duration<double, std::micro>(clock::now() - t0).count() / calls;
    std::printf(
        "%-6ls %-9ls %6ld calls: sizing %8.2f us/call (%ld area searches not within 0.5 %%), heat output %6.2f us/call "
        "(%ld with q > 0)\n",
        sys.name, *sys.modul ? sys.modul : L"-", calls, sizingUs, notConverged, outputUs, positive);
    // The build-up points into the system's records, so it goes before the system.
    vxTemperCalcInterface::sureDel(a);
    vxTemperCalcInterface::sureDel(s);
  }
  matdbRelease();
  fs::remove_all(work, ec);
  std::printf("(checksum %.3f)\n", sink);
  return 0;
}
