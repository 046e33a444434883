// Speed of the cross-fitting search of the pipe-system cache: 20,000 searches
// over 5,000 distinct crosses on a system with 300 double branches, then the
// same searches again (answered from the cache, counted reads); the tee search
// over 300 tees of the same sizes in the same run as reference. Run by hand.
#include <matdb/matdb.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "netframework/RodeVuzeSystem.h"

namespace {

// Builds a throwaway catalogue in a temporary folder, draws distinct size triples and times both
// searches through one shared cache object. The folders must be set before the first write, and
// the catalogue is flushed before the cache is fetched. At the end the cache is released before
// the database, and the folder goes last. The fixed seed repeats the same sizes and triples from
// run to run, which keeps the timings comparable.
constexpr int kSizes = 40;      // connection kinds, dimensions 10 to 400
constexpr int kTees = 300;      // tees of the system
constexpr int kTriples = 5000;  // distinct searches
// Four times the number of triples, so even the first pass holds 15,000 repeated searches.
constexpr int kSearches = 20000;

MATHANDLE Key(const CString& text) {
  MATHANDLE h = 0;
  matdbCreateKey(text, h);
  return h;
}

MATHANDLE Table(MATHANDLE parent, const CString& name) {
  MATHANDLE node = 0;
  matdbCreateNode(parent, name, MATDB_KIND_TABLE, 0, node);
  return node;
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  // The process id keeps benchmarks running at the same time out of each other's folders.
  const fs::path root = fs::temp_directory_path() / ("crossbench_" + std::to_string(::getpid()));
  fs::create_directories(root / "cat");
  fs::create_directories(root / "user");
  matdbSetFolders(CString((root / "cat").c_str()), CString((root / "user").c_str()));
  matdbSelectCatalog(L"USER");

  // Catalogue: kinds with dimensions, each joining itself; reducers between
  // neighbouring sizes; 300 tees of sizes drawn at random.
  const MATHANDLE dims = Table(0, L"Dimensionen"), types = Table(0, L"Anschlusstypen"),
                  conns = Table(0, L"Anschluesse");
  const MATHANDLE systems = Table(Table(0, L"BENCH"), L"Systeme");
  const MATHANDLE system = Table(systems, L"S");
  const MATHANDLE tees = Table(system, L"T-Stueck"), reducers = Table(system, L"ReduzierungenUebergaenge");
  const MATHANDLE crosses = Table(system, L"DoppelAbzweig");
  std::vector<MATHANDLE> kinds;
  for (int i = 0; i < kSizes; ++i) {
    CString name;
    name.Format(L"K%d", i);
    const MATHANDLE k = Key(name);
    kinds.push_back(k);
    // Kind i has dimension 10 + 10 * i, from 10 for K0 to 400 for K39.
    matdbWriteCellInt(10 + i * 10, dims, k, 0, 0);
    matdbWriteCellHandle(k, types, k, 0, 0);
    // Reducer i joins kind i to the next smaller one, so K0 has none of its own and 39 are made.
    if (i > 0) {
      name.Format(L"R%d", i);
      const MATHANDLE r = Key(name);
      matdbWriteCellHandle(kinds[i], conns, r, 0, 0);
      matdbWriteCellHandle(kinds[i - 1], conns, r, 0, 1);
      matdbAddRow(reducers, r);
    }
  }
  // Tees and triples draw from this one generator in turn, so a changed kTees also changes the
  // triples searched.
  std::mt19937 random(42);
  std::uniform_int_distribution<int> size(0, kSizes - 1);
  for (int t = 0; t < kTees; ++t) {
    CString name;
    name.Format(L"T%d", t);
    const MATHANDLE tee = Key(name);
    // The branch is never larger than the run: main 12 with a draw of 30 gives branch 12, with a
    // draw of 5 it gives 5, that is dimensions 130 and 60.
    const int main = size(random), branch = std::min(main, size(random));
    matdbWriteCellHandle(kinds[main], conns, tee, 0, 0);
    matdbWriteCellHandle(kinds[branch], conns, tee, 0, 1);
    matdbWriteCellHandle(kinds[main], conns, tee, 0, 2);
    matdbAddRow(tees, tee);
    // The cross repeats the tee's three connection cells, so both searches face the same sizes.
    name.Format(L"D%d", t);
    const MATHANDLE cross = Key(name);
    matdbWriteCellHandle(kinds[main], conns, cross, 0, 0);
    matdbWriteCellHandle(kinds[branch], conns, cross, 0, 1);
    matdbWriteCellHandle(kinds[main], conns, cross, 0, 2);
    matdbWriteCellInt(0, crosses, cross, 0, 0);
  }
  matdbFlush(1);

  std::set<std::tuple<int, int, int>> seen;
  std::vector<std::tuple<int, int, int>> triples;
  // Duplicates are drawn again. 40 sizes allow 64,000 triples; a kTriples above that would never
  // let the loop end.
  while (int(triples.size()) < kTriples) {
    const auto triple = std::make_tuple(size(random), size(random), size(random));
    if (seen.insert(triple).second) triples.push_back(triple);
  }

  CRodeVuzeSystem* cache = GetRodeVuzeSystem(system, L"BENCH");
  auto tees3 = [&](int i, MATHANDLE& article) {
    const auto& [a, b, c] = triples[i % kTriples];
    MATHANDLE wanted[3] = {kinds[a], kinds[b], kinds[c]}, out[3];
    return cache->FindTStueck(article, false, wanted, out);
  };
  auto crosses4 = [&](int i, MATHANDLE& article) {
    const auto& [a, b, c] = triples[i % kTriples];
    // The fourth kind is derived from b, so distinct triples stay distinct crosses. The index
    // stays in range: b = 31 gives 15, dimension 160.
    MATHANDLE wanted[4] = {kinds[a], kinds[b], kinds[c], kinds[b / 2]}, out[4];
    return cache->FindDoppelAbzweig(article, wanted, out, 0);
  };
  auto measure = [&](const char* what, auto search) {
    // Both passes run the same indices, so the repeat pass asks for nothing new. The read counter
    // is reset for each and shows what still reaches the database.
    for (const char* pass : {"first pass: ", "repeat pass:"}) {
      int found = 0;
      matdbResetReadCount();
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < kSearches; ++i) {
        MATHANDLE article = 0;
        found += search(i, article) != 0;
      }
      const double seconds = Seconds(start);
      std::printf("%-6s %s %d searches, %d found, %.4f s, %lld reads\n", what, pass, kSearches, found, seconds,
                  matdbGetReadCount());
    }
  };
  // Crosses go first on the shared cache object, so the tee figures are taken after it has already
  // been used.
  measure("cross", crosses4);
  measure("tee", tees3);
  std::printf("cache: %zu cross results, %zu cross misses, %zu crosses; %zu tee results, %zu tees\n",
              cache->GetDResults().size(), cache->GetDMisses().size(), cache->GetDoppelAbzweige(2).size(),
              cache->GetTResults().size(), cache->GetTStuecke(2).size());
  ReleaseRodeVuzeSystem(nullptr);
  matdbRelease();
  std::error_code ec;
  // With the error code a failed removal does not throw, and the benchmark still returns 0.
  fs::remove_all(root, ec);
  return 0;
}
