// Small helpers shared by the circuit and balancing-pair code of the topology.
#pragma once

#include <afx/string.h>
#include <netframework/TextHelpers.h>

#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzCalculation.h"
#include "netmodel/vxNetAnlage.h"

namespace hztopo {

inline bool Is(const vxNetBauteil* c, int32_t type) { return c && c->getTypeCode() == type; }

// Throttle valves of the plain kind.
constexpr int32_t kPlainThrottle = 30601;

inline bool DiffControl(const vxNetBauteil* c) {
  return c->hasDiffPressureControl() || c->isDiffPressureControlActive();
}

// A radiator that carries its own (decentral) pump works as the pump of its section.
inline bool HasDecentralPump(const vxNetBauteil* c) { return HasDezentralePumpe(c); }

// The hint that ends the reports about paired valves.
inline CString PairHint() {
  return TranslateModuleText(L"Die paarweisen Armaturen k\u00f6nnen im Bauteil-Dialog mit dem Befehl ") +
         TranslateModuleText(L"\"Bauteile verbinden <\" miteinander verbunden werden.");
}

// The first component of the network with that identifier; null.
inline vxNetBauteil* FindNetworkComponent(const CString& id) {
  CHzRodevuze* network = GetHzNetwork();
  if (!network || id.IsEmpty()) return nullptr;
  for (vxNetAnlage* a : network->getAnlagen())
    for (vxNetBauteil* c : a->getBauteile())
      if (c->getId() == id) return c;
  return nullptr;
}

}  // namespace hztopo
