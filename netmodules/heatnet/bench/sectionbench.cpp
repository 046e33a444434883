// Benchmark of the section hydraulics (run by hand): sections of a pipe between two valves with
// random flows and diameters, each through calculateFlow and calculatePressureLoss with water
// from "Wasser.mdd", in five passes; prints the time per section and the mean number of Colebrook
// steps.
// Arguments: section count (100,000), the installation root (else VX_INSTALL_ROOT).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "netmodel/CHzMediumManager.h"
#include "netmodel/HzBauteilFrame.h"
#include "netmodel/vxNetTeilstrecke.h"

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
  const char* root = argc > 2 ? argv[2] : std::getenv("VX_INSTALL_ROOT");
  if (!root || !CHzMediumManager::instance().getGlobalMedium().LoadMedium(CString(root) + L"/Calculation/Wasser.mdd")) {
    std::fprintf(stderr, "Wasser.mdd not found below the installation root\n");
    return 1;
  }
  std::mt19937 random(61);
  std::uniform_real_distribution<double> diameter(10.0, 110.0);  // mm
  std::uniform_real_distribution<double> velocity(0.05, 2.0);    // m/s
  std::uniform_real_distribution<double> temperature(293.15, 363.15);

  std::vector<std::unique_ptr<vxNetBauteil>> parts;
  std::vector<std::unique_ptr<vxNetTeilstrecke>> sections;
  parts.reserve(static_cast<size_t>(count) * 3);
  sections.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto section = std::make_unique<vxNetTeilstrecke>();
    for (int32_t type : {210, 1, 210}) {
      parts.push_back(std::make_unique<HzBauteilFrame>(CString(), type));
      section->addBauteil(parts.back().get());
    }
    const double d = diameter(random);
    CHzDruckverlustDaten& r = parts[parts.size() - 2]->getOwnDruckverlustDaten();
    r.DN = static_cast<int16_t>(d);
    r.innerDiameter = static_cast<float>(d);
    r.crossSection = static_cast<float>(std::numbers::pi / 4.0 * d * d * 1e-6);
    r.roughness = 0.045f;
    HzFlux::HzPartialFlux part;
    part.kind = 0;
    part.massFlowGlz = part.massFlow100 = velocity(random) * r.crossSection * 975.0;
    section->getFlux().addPartialFlux(part);
    section->getFlux().waterTemperature = temperature(random);
    section->setElbowCounts(i % 3, i % 5);
    sections.push_back(std::move(section));
  }

  // Five passes over all sections; the best and the slowest are printed.
  long long steps = 0;
  double gradientSum = 0.0;
  double best = 1e30, slowest = 0.0;
  for (int pass = 0; pass < 5; ++pass) {
    steps = 0;
    gradientSum = 0.0;
    const auto start = std::chrono::steady_clock::now();
    for (auto& s : sections) {
      int n = 0;
      s->calculateFlow(&n);
      s->calculatePressureLoss();
      steps += n;
      gradientSum += s->getDruckverlustDaten().pressureGradient;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    best = std::min(best, seconds);
    slowest = std::max(slowest, seconds);
  }
  std::printf(
      "sections %d: best of 5 passes %.4f s (%.1f ns per section), slowest %.4f s, %.2f Colebrook steps per "
      "section (mean R %.1f Pa/m)\n",
      count, best, best * 1e9 / count, slowest, static_cast<double>(steps) / count, gradientSum / count);
  CHzMediumManager::instance().clear();
  return 0;
}
