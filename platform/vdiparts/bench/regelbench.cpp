// Benchmark of the heating catalogue's searches (run by hand): findGlobalDurchflussregler,
// findGlobalVariablenWiderstand and findGlobalDiffdruckregler over 50 preselected models of 10 sizes
// each, with the drinking-water findGlobalRFV over as many backflow preventers in the same run as
// reference, and ten times as many kvs choices of a control valve over the standard series
// (waehleKvs). Five passes each, best and slowest printed. Argument: searches per pass (100,000).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <vdiparts/HzArmaturContainer.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kModels = 50, kSizes = 10;
const int kDn[kSizes] = {15, 20, 25, 32, 40, 50, 65, 80, 100, 125};

template <class F>
void Passes(const char* what, int count, F&& run) {
  double best = 1e30, slowest = 0.0;
  int found = 0;
  for (int pass = 0; pass < 5; ++pass) {
    const auto start = Clock::now();
    found = run();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    best = std::min(best, ms);
    slowest = std::max(slowest, ms);
  }
  std::printf("%-32s %8d  best %9.2f ms  slowest %9.2f ms  (%.1f ns each, %d found)\n", what, count, best, slowest,
              best * 1e6 / count, found);
}

// One catalogue file of 50 models of 10 sizes; `valve` writes the kind's own fields of a size.
std::string Katalog(int typ, const char* prefix, const std::function<std::string(int model, int size)>& valve) {
  std::string text = "ARMATUREN { ";
  for (int m = 0; m < kModels; ++m) {
    text += "MODELL { KATALOG = \"" + std::string(prefix) + std::to_string(m) + "\"; VENTILTYP = \"" +
            std::to_string(typ) + "\"; ";
    for (int s = 0; s < kSizes; ++s)
      text += "ARMATUR { ID = \"" + std::to_string(typ * 10000 + m * 10 + s) + "\"; DN = \"" + std::to_string(kDn[s]) +
              "\"; " + valve(m, s) + " } ";
    text += "} ";
  }
  return text + "}";
}

void Preselect(RnArmaturContainer& c, const char* prefix) {
  for (int m = 0; m < kModels; ++m) {
    auto* stored = new vxVDIArmaturen::vxArmaturenModell;
    stored->setKatalogId(CString((std::string(prefix) + std::to_string(m)).c_str()));
    c.addGlobal(stored);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "vdiparts-regelbench";
  fs::create_directories(dir);
  // Each size's flows, kv and capacity scale with its DN; models differ by a few per cent.
  auto scale = [](int m, int s) { return (s + 1) * (1.0 + 0.01 * m); };
  std::ofstream(dir / "Durchflussregler.txt") << Katalog(AT_DURCHFLUSSREGLER, "DFR", [&](int m, int s) {
    std::string curve = "WIRKDRUCK = \"150\"; DFRKURVE { ";
    for (int k = 0; k < 8; ++k)
      curve += "P = \"" + std::to_string(k + 1) + ":" + std::to_string(scale(m, s) * (1.0 - 0.1 * k)) + "\"; ";
    return curve + "}";
  });
  std::ofstream(dir / "Drosselarmaturen.txt") << Katalog(AT_VARIABLER_WIDERSTAND, "STRV", [&](int m, int s) {
    std::string curve = "EINSTELLKURVE { ";
    for (int k = 0; k < 8; ++k)
      curve += "P = \"" + std::to_string(k + 1) + ":" +
               std::to_string(scale(m, s) * std::pow(1.0 / 16.0, (7 - k) / 7.0)) + "\"; ";
    return curve + "}";
  });
  std::ofstream(dir / "Rueckflussverhinderer.txt") << Katalog(AT_RUECKFLUSSVERHINDERER, "RFV", [&](int m, int s) {
    std::string curve = "DPKURVE { ";
    for (int k = 0; k < 6; ++k)
      curve += "P = \"" + std::to_string(300 - 40 * k) + ":" + std::to_string(scale(m, s) * 1000.0 * (1.0 - 0.15 * k)) +
               "\"; ";
    return curve + "}";
  });
  // Controllers: kv(max) by size, set points 50 ... 400 hPa in steps of 50, listed smallest first.
  std::ofstream(dir / "Differenzdruckregler.txt") << Katalog(AT_DIFFDRUCKREGLER, "DDR", [&](int m, int s) {
    std::string curve = "KVMIN = \"" + std::to_string(scale(m, s) * 0.1) + "\"; KVMAX = \"" +
                        std::to_string(scale(m, s)) + "\"; SOLLWERTKURVE { ";
    for (int k = 0; k < 8; ++k)
      curve += "P = \"" + std::to_string(k + 1) + ":1:" + std::to_string(50 * (k + 1)) + "\"; ";
    return curve + "} KVXPKURVE { P = \"0.1:5\"; P = \"20:20\"; }";
  });
  HzArmaturContainer hz;
  TwArmaturContainer& tw = TwArmaturContainer::instance();
  const CString folder((dir.string() + "/").c_str());
  int models = hz.readKatalogDatei(folder + L"Durchflussregler.txt", AT_DURCHFLUSSREGLER) +
               hz.readKatalogDatei(folder + L"Drosselarmaturen.txt", AT_VARIABLER_WIDERSTAND) +
               hz.readKatalogDatei(folder + L"Differenzdruckregler.txt", AT_DIFFDRUCKREGLER);
  const int rfv = tw.readKatalogDatei(folder + L"Rueckflussverhinderer.txt", AT_RUECKFLUSSVERHINDERER);
  fs::remove_all(dir);
  if (models != 3 * kModels || rfv != kModels) {
    std::fprintf(stderr, "regelbench: the synthetic catalogue was not read (%d, %d models)\n", models, rfv);
    return 1;
  }
  Preselect(hz, "DFR");
  Preselect(hz, "STRV");
  Preselect(hz, "DDR");
  Preselect(tw, "RFV");
  // The asked values spread over all sizes, the same sequence for every search.
  std::mt19937 random(4711);
  std::uniform_real_distribution<double> share(0.05, 1.0);
  std::vector<double> asked(static_cast<size_t>(count));
  std::vector<int> dns(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double x = share(random);
    asked[static_cast<size_t>(i)] = x * kSizes;
    dns[static_cast<size_t>(i)] = kDn[static_cast<int>(x * (kSizes - 1)) / 2];
  }
  std::printf("%d models of %d sizes per kind, %d searches per pass\n", kModels, kSizes, count);
  Passes("findGlobalDurchflussregler", count, [&] {
    int found = 0;
    for (int i = 0; i < count; ++i) {
      ARMATUR ref;
      ref.nDN = dns[static_cast<size_t>(i)];
      found += hz.findGlobalDurchflussregler(asked[static_cast<size_t>(i)], ref, AT_DURCHFLUSSREGLER, false);
    }
    return found;
  });
  Passes("findGlobalVariablenWiderstand", count, [&] {
    int found = 0;
    for (int i = 0; i < count; ++i) {
      ARMATUR ref;
      ref.nDN = dns[static_cast<size_t>(i)];
      found +=
          hz.findGlobalVariablenWiderstand(asked[static_cast<size_t>(i)], AT_VARIABLER_WIDERSTAND, ref, false, false);
    }
    return found;
  });
  // Set points 30 ... 400 hPa; the kv limit the asked kv, or none for every fourth search.
  Passes("findGlobalDiffdruckregler", count, [&] {
    int found = 0;
    for (int i = 0; i < count; ++i) {
      ARMATUR ref;
      ref.nDN = dns[static_cast<size_t>(i)];
      const double x = asked[static_cast<size_t>(i)];
      found += hz.findGlobalDiffdruckregler(i % 4 == 0 ? 1e10 : x, 30.0 + 37.0 * x, ref, false);
    }
    return found;
  });
  // Flows 0.1 ... 10 m³/h, targets 1000 ... 20000 Pa, behind pipes of every size or none.
  const std::vector<KVS_NENNWEITE>& series = RnArmaturContainer::kvsStandardreihe();
  const int choices = count * 10;
  Passes("waehleKvs (standard series)", choices, [&] {
    int found = 0;
    for (int i = 0; i < choices; ++i) {
      const double x = asked[static_cast<size_t>(i % count)];
      const int pipe = i % 11 == 0 ? 0 : dns[static_cast<size_t>((i / 3) % count)];
      found += RnArmaturContainer::waehleKvs(series, x, 1000.0, 1000.0 + 1900.0 * x, pipe) > 0;
    }
    return found;
  });
  Passes("findGlobalRFV (reference)", count, [&] {
    int found = 0;
    for (int i = 0; i < count; ++i) {
      ARMATUR ref;
      ref.nDN = dns[static_cast<size_t>(i)];
      found += tw.findGlobalRFV(asked[static_cast<size_t>(i)] * 1000.0, ref, false);
    }
    return found;
  });
  return 0;
}
