// Benchmark of the gas section calculation (run by hand): sections of one steel pipe with random
// loads, lengths and sizes, calculated under the rule sets 0 (TRGI 2008), 3 (ÖVGW) and 5 (TRGI
// 2018) with each rule set's default friction law, five passes each; prints the time per section
// and the mean gradient. `hzsectionbench` gives the heating figures of the same count.
// Arguments: section count (100,000), the installation root (else VX_INSTALL_ROOT).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include <corebase/InstallRoot.h>
#include <netframework/NetApplication.h>
#include <PipeTab/DimTab.h>

#include "gaspipe/GasCalc.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
  if (const char* root = argc > 2 ? argv[2] : nullptr) vxInstall::SetInstallRoot(CString(root) + L"/");

  auto* container = new vxGasNetContainer;
  container->setId(L"gssectionbench");
  GetNetApplication()->addContainer(container);
  if (!GetNetApplication()->selectContainer(L"gssectionbench")) {
    std::fprintf(stderr, "no gas container\n");
    return 1;
  }

  // Steel pipe, medium series (EN 10255): DN, inner diameter mm; roughness 0.045 mm.
  DimTabClass table;
  table.m_sName = L"Gewinderohr M";
  table.m_sRefTab1 = L"RefZeta_Stahl_Schraub";
  table.m_fRauhigkeit = 0.045f;
  const double sizes[][2] = {{15, 16.1}, {20, 21.7}, {25, 27.3}, {32, 36.0},  {40, 41.9},
                             {50, 53.1}, {65, 68.9}, {80, 80.9}, {100, 105.3}};
  for (const auto& s : sizes) {
    auto* d = new SDim;
    d->DN = int(s[0]);
    d->di = s[1];
    d->da = s[1] + 6.0;
    d->flags = 0x10;
    table.Add(d);
  }

  std::mt19937 random(61);
  std::uniform_real_distribution<double> load(5.0, 400.0);   // kW
  std::uniform_real_distribution<double> length(0.5, 25.0);  // m
  std::uniform_int_distribution<int> size(0, 8);
  std::vector<std::unique_ptr<vxGasRohr>> pipes;
  std::vector<std::unique_ptr<vxGasTeilstrecke>> sections;
  pipes.reserve(size_t(count));
  sections.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    auto pipe = std::make_unique<vxGasRohr>();
    for (int c = 0; c < 2; ++c) pipe->addAnschluss(new vxNetAnschluss);
    pipe->setPipeTable(&table);
    pipe->setFixedLength(length(random));
    auto section = std::make_unique<vxGasTeilstrecke>();
    section->addBauteil(pipe.get(), true);
    section->setPeakLoad(load(random));
    section->setOperatingPressure(2300.0, 0);
    section->setBends(i % 4, i % 3);
    section->setDnOnComponents(int(sizes[size(random)][0]));
    if (i > 0) sections.back()->addFollowingSection(section.get());
    pipes.push_back(std::move(pipe));
    sections.push_back(std::move(section));
  }

  for (int procedure : {kGasTrgi2008, kGasOevgw, kGasTrgi2018}) {
    container->settings().verfahren = procedure;
    container->settings().applyVerfahrenDefaults();
    double best = 1e30, slowest = 0.0, gradientSum = 0.0;
    int capped = 0;
    for (int pass = 0; pass < 5; ++pass) {
      gradientSum = 0.0;
      capped = 0;
      const auto start = std::chrono::steady_clock::now();
      for (auto& s : sections) {
        s->calculate();
        gradientSum += s->getPressureGradient();
        capped += s->frictionIterationCapped() ? 1 : 0;
      }
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      best = std::min(best, seconds);
      slowest = std::max(slowest, seconds);
    }
    std::printf(
        "rule set %d (law %d), sections %d: best of 5 passes %.4f s (%.1f ns per section), slowest %.4f s, "
        "mean R %.2f Pa/m, capped iterations %d\n",
        procedure, container->settings().lambdaModell, count, best, best * 1e9 / count, slowest, gradientSum / count,
        capped);
  }
  sections.clear();
  pipes.clear();
  GetNetApplication()->deleteContainers();
  return 0;
}
