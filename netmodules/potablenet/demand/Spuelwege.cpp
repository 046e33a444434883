// Flush routes and design flush volumes: the walks upstream from a tapping point with a flushing
// device, ring lines taken whole and once, the volumes of routes, of pipes up to a route end element
// or of a count of sections, the consumers' design volumes and the marks of flushed sections.
#include "demand/Spuelwege.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netmodel/TwBauteile.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/NetLookups.h"
#include "potablenet/PotableModule.h"
#include "sizing/RingLines.h"
#include "sizing/Rounding.h"

namespace {

constexpr double kLitres = 1000.0;
constexpr double kFloorHeight = 1.2;  // m: a floor route ends above it ...
constexpr float kFloorLength = 30.0f;  // m, ... or beyond this length ...
constexpr int32_t kFloorDn = 32;       // ... or above this DN
constexpr int32_t kReducer = 50402;    // fitting subtypes that end a route to the first branch fitting
constexpr int32_t kTransition = 50404;

vxNetBauteil* FirstOf(const vxNetTeilstrecke* s) { return s->getBauteilCount() ? s->getBauteilAt(0) : nullptr; }
vxNetBauteil* LastOf(const vxNetTeilstrecke* s) {
  return s->getBauteilCount() ? s->getBauteilAt(s->getBauteilCount() - 1) : nullptr;
}

TwVerbraucher* EndConsumer(const vxNetFliessweg* path) {
  return path ? dynamic_cast<TwVerbraucher*>(path->getEndBauteil()) : nullptr;
}

const vxNetFliessweg* RingOf(const vxNetTeilstrecke* s) { return FindRingFliessweg(nullptr, s); }

// The walk upstream shared by both routes: a run of ring sections adds its ring once, at its first
// section; `plain` decides each other section (true: appended and on, false: the walk ends).
template <class Plain>
void WalkRoute(const vxNetFliessweg* path, vxNetTeilstreckeArray& out, Plain plain) {
  if (!EndConsumer(path)) return;
  std::vector<const vxNetFliessweg*> ringsTaken;
  bool inRun = false;
  for (INT_PTR i = path->getTeilstreckenCount() - 1; i >= 0; --i) {
    vxNetTeilstrecke* s = path->getTeilstreckeAt(i);
    if (!s) continue;
    if (const vxNetFliessweg* ring = RingOf(s)) {
      if (!inRun && std::find(ringsTaken.begin(), ringsTaken.end(), ring) == ringsTaken.end()) {
        ringsTaken.push_back(ring);
        for (INT_PTR k = 0; k < ring->getTeilstreckenCount(); ++k) out.Add(ring->getTeilstreckeAt(k));
      }
      inRun = true;
      plain(path, i, s, true);
      continue;
    }
    inRun = false;
    if (!plain(path, i, s, false)) return;
    out.Add(s);
  }
}

double RouteVolume(const vxNetTeilstreckeArray& route) {
  float volume = 0.0f;
  for (INT_PTR i = 0; i < route.GetSize(); ++i)
    volume += static_cast<float>(route[i]->getDimension().getFlowArea() * route[i]->getLength());
  return volume;
}

double PipeVolume(const vxNetBauteil* c) { return c->getDimension().getFlowArea() * c->getLength(); }

// The components of the flow path in flow order.
std::vector<vxNetBauteil*> ComponentsOf(const vxNetFliessweg* path) {
  std::vector<vxNetBauteil*> out;
  for (INT_PTR i = 0; i < path->getTeilstreckenCount(); ++i)
    if (const vxNetTeilstrecke* s = path->getTeilstreckeAt(i))
      for (INT_PTR k = 0; k < s->getBauteilCount(); ++k) out.push_back(s->getBauteilAt(k));
  return out;
}

bool IsCold(const vxNetFliessweg* path) { return path->getMedium() == MEDIUM_KALT; }

}  // namespace

void ResetGespuelteTeilstrecken() {
  vxNetContainer* net = GetNetContainer();
  if (!net) return;
  vxNetTeilstreckenIterator sections(net);
  for (vxNetTeilstrecke* s = sections.first(); s; s = sections.next()) s->setHygieneValue(0.0);
}

void CollectSpuelwegBisWassererwaermer(const vxNetFliessweg* path, vxNetTeilstreckeArray& out) {
  WalkRoute(path, out, [](const vxNetFliessweg*, INT_PTR, const vxNetTeilstrecke* s, bool ring) {
    return ring || !s->findBauteilByType(BT_WASSERERWAERMER);
  });
}

void CollectSpuelwegStockwerk(const vxNetFliessweg* path, vxNetTeilstreckeArray& out) {
  const TwVerbraucher* consumer = EndConsumer(path);
  if (!consumer) return;
  const double reference = consumer->getFirstConnectionPoint().z;
  CADWrapper* cad = CadInterface::Get();
  const double unit = cad ? cad->getDrawingUnit(false) : 1.0;
  float length = 0.0f;
  WalkRoute(path, out, [&](const vxNetFliessweg* p, INT_PTR i, const vxNetTeilstrecke* s, bool ring) {
    length += s->getLength();
    if (ring) return true;
    const vxNetBauteil* first = FirstOf(s);
    if (!first) return true;
    const double h = std::max(reference - first->getFirstConnectionPoint().z,
                              reference - first->getSecondConnectionPoint().z);
    const bool limit =
        std::fabs(h) * unit * 0.001 > kFloorHeight || length > kFloorLength || s->getDimension().DN > kFloorDn;
    if (!limit) return true;
    const vxNetTeilstrecke* upstream = i > 0 ? p->getTeilstreckeAt(i - 1) : nullptr;
    const vxNetBauteil* last = LastOf(s);
    const int32_t type = last ? last->getTypeCode() : 0;
    const bool branch = type == BT_TSTUECK || type == BT_TSTUECKKREUZ || type == BT_VENTURIDUESE;
    return !(upstream && LastOf(upstream) && branch);
  });
}

double GetSpuelvolumenBisWassererwaermer(const vxNetFliessweg* path) {
  vxNetTeilstreckeArray route;
  CollectSpuelwegBisWassererwaermer(path, route);
  return RouteVolume(route);
}

double GetSpuelvolumenStockwerk(const vxNetFliessweg* path) {
  vxNetTeilstreckeArray route;
  CollectSpuelwegStockwerk(path, route);
  return RouteVolume(route);
}

double GetSpuelvolumenNachAnzahl(const TwVerbraucher* consumer, const vxNetFliessweg* path) {
  if (!consumer || !path) return 0.0;
  int32_t n = 0;
  if (consumer->spuelung.anzahlKalt > 0 && path->getMedium() == MEDIUM_KALT)
    n = consumer->spuelung.anzahlKalt;
  else if (consumer->spuelung.anzahlWarm > 0 && path->getMedium() == MEDIUM_WARM)
    n = consumer->spuelung.anzahlWarm;
  else
    return 0.0;
  const INT_PTR count = path->getTeilstreckenCount();
  if (count < n) return 0.0;
  // The stored count is the route: that many sections from the tap upstream.
  float volume = 0.0f;
  for (INT_PTR i = count - 1; i >= count - n; --i) {
    const vxNetTeilstrecke* s = path->getTeilstreckeAt(i);
    for (INT_PTR k = 0; s && k < s->getBauteilCount(); ++k) {
      const vxNetBauteil* c = s->getBauteilAt(k);
      if (c && c->isRohr() && c != consumer) volume += static_cast<float>(PipeVolume(c));
    }
  }
  return volume;
}

double GetSpuelvolumenBisBauteil(const vxNetFliessweg* path, const TwVerbraucher* consumer) {
  vxNetContainer* net = GetNetContainer();
  if (!path || !consumer || !net) return 0.0;
  const CString& id = IsCold(path)                        ? consumer->spuelung.bisKalt
                      : consumer->spuelung.bisWarm.IsEmpty() ? consumer->spuelung.bisKalt
                                                             : consumer->spuelung.bisWarm;
  vxNetBauteil* end = nullptr;
  if (id.IsEmpty() || !net->lookupBauteil(id, end) || !end) return 0.0;
  if (end->getTypeCode() == BT_VERBRAUCHER && (path->getMedium() == MEDIUM_KALT || path->getMedium() == MEDIUM_WARM)) {
    const vxNetFliessweg* other = FindFliesswegEndingAt(IsCold(path), true, end);
    if (other && other->containsBauteil(end))
      for (int k = 0; k < end->getAnschlussCount(); ++k) {
        vxNetBauteil* n = nullptr;
        if (end->getConnectedBauteil(k, n) && n && n->getTypeCode() == BT_DOSE) end = n;
      }
  }
  if (!path->containsBauteil(end)) return GetSpuelvolumenNachAnzahl(consumer, path);
  const std::vector<vxNetBauteil*> components = ComponentsOf(path);
  float volume = 0.0f;
  for (auto it = components.rbegin(); it != components.rend() && *it != end; ++it)
    if ((*it)->isRohr() && *it != consumer) volume += static_cast<float>(PipeVolume(*it));
  if (volume > 0.0f) return volume;
  if (consumer->spuelung.anzahlKalt <= 0 && consumer->spuelung.anzahlWarm <= 0) return 0.0;
  return GetSpuelvolumenNachAnzahl(consumer, path);
}

double GetSpuelvolumenBisTStueck(const vxNetFliessweg* path, TwVerbraucher* consumer) {
  if (!consumer) return -1.0;
  if (!path) return 0.0;
  const std::vector<vxNetBauteil*> components = ComponentsOf(path);
  for (auto it = components.rbegin(); it != components.rend(); ++it) {
    const int32_t type = (*it)->getTypeCode(), sub = (*it)->getSubType();
    if (type != BT_TSTUECK && type != BT_VERTEILER && sub != kReducer && sub != kTransition) continue;
    (IsCold(path) ? consumer->spuelung.bisKalt : consumer->spuelung.bisWarm) = (*it)->getId();
    break;
  }
  return GetSpuelvolumenBisBauteil(path, consumer);
}

void CalculateAuslegungsSpuelmengen(vxNetAnlage* installation) {
  vxNetContainer* net = GetNetContainer();
  if (!net) return;
  const vxNetFliesswegArray& paths = installation ? installation->getFliesswege() : net->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    if (TwVerbraucher* c = EndConsumer(paths[i])) c->spuelFliesswegKalt = c->spuelFliesswegWarm = nullptr;
  std::vector<const TwVerbraucher*> coldList, otherList;
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    TwVerbraucher* c = EndConsumer(path);
    if (!c || c->spuelart == 0) continue;
    double volume = 0.0;
    if (c->spuelart == 3)
      volume = GetSpuelvolumenBisWassererwaermer(path);
    else if (c->spuelung.bisArt == 1)
      volume = GetSpuelvolumenBisTStueck(path, c);
    else if (c->spuelung.bisArt == 2)
      volume = GetSpuelvolumenBisBauteil(path, c);
    else
      volume = GetSpuelvolumenStockwerk(path);
    const float litres = static_cast<float>(kLitres * std::max(volume, 0.0));
    const bool cold = IsCold(path);
    std::vector<const TwVerbraucher*>& own = cold ? coldList : otherList;
    const bool seen = std::find(own.begin(), own.end(), c) != own.end();
    // The first flow path of a medium fills that medium's slot, a further one the other.
    const bool coldSlot = cold ? !seen : seen;
    float& slot = coldSlot ? c->spuelmengeKalt : c->spuelmengeWarm;
    if (!(slot > 0.0f)) slot = -litres;
    (coldSlot ? c->spuelFliesswegKalt : c->spuelFliesswegWarm) = path;
    own.push_back(c);
  }
}

void SpuelvolumenStep(vxNetAnlage*, int) { CalculateAuslegungsSpuelmengen(nullptr); }

void MarkGespuelteTeilstrecken() {
  vxNetContainer* net = GetNetContainer();
  ResetGespuelteTeilstrecken();
  if (!net) return;

  const vxNetFliesswegArray& paths = net->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    const TwVerbraucher* c = EndConsumer(paths[i]);
    if (!c || c->spuelart == 0) continue;
    vxNetTeilstreckeArray route;
    if (c->spuelart == 3)
      CollectSpuelwegBisWassererwaermer(paths[i], route);
    else
      CollectSpuelwegStockwerk(paths[i], route);
    for (INT_PTR k = 0; k < route.GetSize(); ++k) route[k]->setHygieneValue(1.0);
  }
  // Rings behind flow dividers.
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    const vxNetFliessweg* path = paths[i];
    for (INT_PTR k = 0; path && k < path->getTeilstreckenCount(); ++k) {
      const vxNetTeilstrecke* s = path->getTeilstreckeAt(k);
      auto* d = s ? dynamic_cast<TwVenturiDuese*>(FirstOf(s)) : nullptr;
      if (!d) continue;
      if (d->isBauart(1) || d->isBauart(3)) {
        vxNetFliessweg* ring = nullptr;
        for (int connection : {2, 3}) {
          vxNetBauteil* n = nullptr;
          if (!ring && d->getConnectedBauteil(connection, n) && n) ring = FindRingFliessweg(nullptr, n->getTeilstrecke());
        }
        RingKennwerte f;
        if (ring && GetRingKennwerte(ring, f)) {
          const double length = RoundToDecimals(f.length, 1);
          const bool passedOver =
              d->isBauart(1) ? RoundToDecimals(f.volume, 1) > 4.0 || f.maxDn > 12 ||
                                   RoundToDecimals(f.vMin, 2) < 0.1 || f.branches > 2
                             : (length > 15.0 && f.maxDn == 12) || (length > 20.0 && f.maxDn == 15) ||
                                   f.maxDn < 12 || f.maxDn > 15 || f.branches > 2;
          if (passedOver) continue;
        }
      }
      for (int connection = 0; connection < d->getAnschlussCount(); ++connection) {
        vxNetBauteil* n = nullptr;
        if (!d->getConnectedBauteil(connection, n) || !n) continue;
        vxNetTeilstrecke* at = n->getTeilstrecke();
        const vxNetFliessweg* ring = at ? FindRingFliessweg(nullptr, at) : nullptr;
        if (!ring || at->getHygieneValue() == 1.0) continue;
        for (INT_PTR r = 0; r < ring->getTeilstreckenCount(); ++r) ring->getTeilstreckeAt(r)->setHygieneValue(1.0);
      }
    }
  }
}
