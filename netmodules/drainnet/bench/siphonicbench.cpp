// Benchmark of the siphonic sizing (run by hand): a synthetic roof of n drains on one collector
// (each drain's 1.5 m connection pipe joins its own 2 m collector segment; a 6 m downpipe and the
// transition below), every drain 1.0 l/s at 6 m plus 1 cm per drain. Prints, for 20, 100 and 400
// drains (or the counts given), the time to build the network (the reference of the same run),
// the R-value sizing, the balance with its steps, end and final norm, and the bisection sizing.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "../tests/SiphonicRoof.h"
#include "../tests/SizingNetwork.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/SiphonicChecks.h"
#include "drainnet/SiphonicSizing.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

const char* EndName(AbgleichEnde end) {
  switch (end) {
    case AbgleichEnde::Converged: return "converged";
    case AbgleichEnde::Accepted: return "accepted";
    case AbgleichEnde::Capped: return "capped";
    case AbgleichEnde::Stalled: return "stalled";
  }
  return "?";
}

void Run(int drains) {
  C12056Config config;
  config.drawingType = 0;
  config.siphonic.method = 2;
  config.siphonic.viscosity = 1.14e-6;
  config.siphonic.roughness = 0.15;
  config.siphonic.minVelocity = 0.7;
  SetAwConfig(&config);
  const Clock::time_point built = Clock::now();
  vxNetContainer container;
  DimTabClass table;
  for (const auto& [dn, di] : {std::pair{40, 40.0}, std::pair{50, 44.0}, std::pair{70, 66.0}, std::pair{100, 96.8},
                               std::pair{125, 118.0}, std::pair{150, 144.0}, std::pair{200, 187.6}}) {
    auto* e = new SDim;
    e->DN = dn;
    e->di = di;
    e->flags = 4;
    table.Add(e);
  }
  std::vector<std::unique_ptr<vxNetBauteil>> parts;
  const auto pipe = [&](double length) {
    vxNetTeilstrecke* s = container.createTeilstrecke();
    parts.push_back(std::make_unique<SizedPipe>(table, length));
    s->addBauteil(parts.back().get());
    s->setDimTab(&table);
    s->setMedium(AW_MED_DRUCKENTWAESSERUNG);
    s->setExtraZeta(0.8f);
    s->updateSums();
    return s;
  };
  vxNetAnlage* installation = container.createAnlage();
  vxNetTeilstrecke* bottom = pipe(3.0);
  parts.push_back(std::make_unique<SiphonicTransition>(1.5));
  bottom->addBauteil(parts.back().get());
  vxNetTeilstrecke* downpipe = pipe(6.0);
  std::vector<vxNetTeilstrecke*> collector;
  for (int i = 0; i < drains; ++i) collector.push_back(pipe(2.0));
  for (int i = 0; i < drains; ++i) {
    vxNetTeilstrecke* connection = pipe(1.5);
    vxNetTeilstrecke* own = container.createTeilstrecke();
    parts.push_back(std::make_unique<SiphonicTestDrain>(6000.0 + 10.0 * i, 1.0));
    auto* drain = static_cast<SiphonicTestDrain*>(parts.back().get());
    own->addBauteil(drain);
    own->setMedium(AW_MED_DRUCKENTWAESSERUNG);
    own->getTsDaten().setDimension(40, 40.0f);
    vxNetFliessweg* path = container.createFliessweg();
    path->addTeilstrecke(bottom);
    path->addTeilstrecke(downpipe);
    for (int j = 0; j <= i; ++j) path->addTeilstrecke(collector[static_cast<size_t>(j)]);
    path->addTeilstrecke(connection);
    path->addTeilstrecke(own);
    path->setStartBauteil(drain);
    path->updateSums();
    installation->addFliessweg(path);
  }
  AccumulateSiphonicFlows(installation, true);
  const double buildMs = Ms(built);
  const Clock::time_point sizing = Clock::now();
  const bool sized = DimensioniereNachRWert(installation);
  const double sizingMs = Ms(sizing);
  const Clock::time_point balancing = Clock::now();
  const AbgleichErgebnis balance = HydraulischerAbgleich(installation);
  const double balanceMs = Ms(balancing);
  const int balancedDn = downpipe->getNennweite();
  // The bisection sizing over the balanced flows.
  const Clock::time_point bisecting = Clock::now();
  DimensioniereBisektion(installation);
  const double bisectionMs = Ms(bisecting);
  std::printf(
      "%4d drains: build %9.1f ms (reference), sizing %10.1f ms (%s), balance %11.1f ms, %d steps, %s, "
      "norm %.3f Pa, downpipe DN %d; bisection sizing %10.1f ms, downpipe DN %d\n",
      drains, buildMs, sizingMs, sized ? "residuals within limits" : "residual reported", balanceMs, balance.steps,
      EndName(balance.end), balance.norm, balancedDn, bisectionMs, downpipe->getNennweite());
  SetAwConfig(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {20, 100, 400};
  for (const int n : counts)
    if (n > 0) Run(n);
  return 0;
}
