// Flush routes and design flush volumes: the walks upstream from a tapping point with a flushing
// device, ring lines taken whole and once, the volumes of routes, of pipes up to a route end element
// or of a count of sections, the consumers' design volumes and the marks of flushed sections.
#include "demand/Spuelwege.h"

#include "dialogs/sizing/HygieneSpuelmengenDlg.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <corebase/DynContextMenu.h>
#include <corebase/WaitMessage.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/TextHelpers.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "ModuleText.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwStrangausgang.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetLookups.h"
#include "potablenet/PotableModule.h"
#include "sizing/RingLines.h"
#include "sizing/Rounding.h"

namespace {

constexpr double kLitres = 1000.0;
constexpr double kFloorHeight = 1.2;   // m: a floor route ends above it ...
constexpr float kFloorLength = 30.0f;  // m, ... or beyond this length ...
constexpr int32_t kFloorDn = 32;       // ... or above this DN
constexpr int32_t kReducer = 50402;    // fitting subtypes that end a route to the first branch fitting
constexpr int32_t kTransition = 50404;

// An empty section gives null here and in LastOf, so callers test the result before using it.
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
  // A path that does not end in a consumer gives an empty route, and the volumes built on it
  // become 0.
  if (!EndConsumer(path)) return;
  std::vector<const vxNetFliessweg*> ringsTaken;
  bool inRun = false;
  for (INT_PTR i = path->getTeilstreckenCount() - 1; i >= 0; --i) {
    vxNetTeilstrecke* s = path->getTeilstreckeAt(i);
    if (!s) continue;
    if (const vxNetFliessweg* ring = RingOf(s)) {
      // Two guards: inRun covers the neighbouring sections of the same pass through a ring, and
      // ringsTaken covers a path that leaves a ring and meets it again further upstream. Without
      // them the ring's volume would be counted repeatedly.
      if (!inRun && std::find(ringsTaken.begin(), ringsTaken.end(), ring) == ringsTaken.end()) {
        ringsTaken.push_back(ring);
        // Takes in the ring's sections that are not on the flow path too.
        for (INT_PTR k = 0; k < ring->getTeilstreckenCount(); ++k) out.Add(ring->getTeilstreckeAt(k));
      }
      inRun = true;
      // The answer is ignored for ring sections, so a walk cannot end inside a ring. The call is
      // still needed, because the floor route adds up its length in it.
      plain(path, i, s, true);
      continue;
    }
    inRun = false;
    // The section that ends the walk is not part of the route.
    if (!plain(path, i, s, false)) return;
    out.Add(s);
  }
}

double RouteVolume(const vxNetTeilstreckeArray& route) {
  // Flow area times length in m³: 0.0002 m² over 10 m gives 0.002 m³, which becomes 2 l once
  // multiplied by kLitres.
  float volume = 0.0f;
  for (INT_PTR i = 0; i < route.GetSize(); ++i)
    volume += static_cast<float>(route[i]->getDimension().getFlowArea() * route[i]->getLength());
  return volume;
}

double PipeVolume(const vxNetBauteil* c) { return c->getDimension().getFlowArea() * c->getLength(); }

// The components of the flow path in flow order.
std::vector<vxNetBauteil*> ComponentsOf(const vxNetFliessweg* path) {
  // Callers go through this list in reverse to walk from the tap upstream.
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
  // 0 stands for not flushed and 1 for flushed. MarkGespuelteTeilstrecken relies on this reset,
  // because it passes over ring connections whose section is already at 1.
  for (vxNetTeilstrecke* s = sections.first(); s; s = sections.next()) s->setHygieneValue(0.0);
}

void CollectSpuelwegBisWassererwaermer(const vxNetFliessweg* path, vxNetTeilstreckeArray& out) {
  WalkRoute(path, out, [](const vxNetFliessweg*, INT_PTR, const vxNetTeilstrecke* s, bool ring) {
    // The section that holds the water heater ends the walk, so its volume is not in the route.
    return ring || !s->findBauteilByType(BT_WASSERERWAERMER);
  });
}

void CollectSpuelwegStockwerk(const vxNetFliessweg* path, vxNetTeilstreckeArray& out) {
  const TwVerbraucher* consumer = EndConsumer(path);
  if (!consumer) return;
  const double reference = consumer->getFirstConnectionPoint().z;
  CADWrapper* cad = CadInterface::Get();
  // Drawing coordinates times this unit and 0.001 must give metres to be comparable with
  // kFloorHeight. Without a CAD connection the factor is 1, so a difference of 1500 counts as 1.5
  // m.
  const double unit = cad ? cad->getDrawingUnit(false) : 1.0;
  float length = 0.0f;
  WalkRoute(path, out, [&](const vxNetFliessweg* p, INT_PTR i, const vxNetTeilstrecke* s, bool ring) {
    // Added before the ring test, so ring sections on the flow path count towards kFloorLength.
    // The ring's other sections join the route without adding length here.
    length += s->getLength();
    if (ring) return true;
    const vxNetBauteil* first = FirstOf(s);
    if (!first) return true;
    // The larger signed difference belongs to the lower end of the component. Its absolute value
    // is tested below, so a component above the tap can reach the limit as well as one below it.
    const double h =
        std::max(reference - first->getFirstConnectionPoint().z, reference - first->getSecondConnectionPoint().z);
    const bool limit =
        std::fabs(h) * unit * 0.001 > kFloorHeight || length > kFloorLength || s->getDimension().DN > kFloorDn;
    if (!limit) return true;
    // Reaching a limit does not end the route by itself. The walk stops when this section also
    // ends at a tee, a cross or a flow divider and a section with components lies upstream;
    // otherwise it goes on. As the length never shrinks, once past 30 m the next such branch ends
    // the route.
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
  // The stored count is chosen by the medium of the path. A count of 0 or a path of another medium
  // gives no volume.
  int32_t n = 0;
  if (consumer->spuelung.anzahlKalt > 0 && path->getMedium() == MEDIUM_KALT)
    n = consumer->spuelung.anzahlKalt;
  else if (consumer->spuelung.anzahlWarm > 0 && path->getMedium() == MEDIUM_WARM)
    n = consumer->spuelung.anzahlWarm;
  else
    return 0.0;
  const INT_PTR count = path->getTeilstreckenCount();
  // A path with fewer sections than the stored count gives 0, not the volume of the part that
  // exists.
  if (count < n) return 0.0;
  // The stored count is the route: that many sections from the tap upstream.
  float volume = 0.0f;
  // With 6 sections and a count of 2 the loop takes the indices 5 and 4.
  for (INT_PTR i = count - 1; i >= count - n; --i) {
    const vxNetTeilstrecke* s = path->getTeilstreckeAt(i);
    for (INT_PTR k = 0; s && k < s->getBauteilCount(); ++k) {
      const vxNetBauteil* c = s->getBauteilAt(k);
      // Counts the pipes one by one with their own dimension, unlike RouteVolume, which uses the
      // dimension of the whole section. Fittings add nothing.
      if (c && c->isRohr() && c != consumer) volume += static_cast<float>(PipeVolume(c));
    }
  }
  return volume;
}

double GetSpuelvolumenBisBauteil(const vxNetFliessweg* path, const TwVerbraucher* consumer) {
  vxNetContainer* net = GetNetContainer();
  if (!path || !consumer || !net) return 0.0;
  // A path that is not cold uses the warm end element and falls back to the cold one when no warm
  // one is stored.
  const CString& id = IsCold(path)                           ? consumer->spuelung.bisKalt
                      : consumer->spuelung.bisWarm.IsEmpty() ? consumer->spuelung.bisKalt
                                                             : consumer->spuelung.bisWarm;
  vxNetBauteil* end = nullptr;
  if (id.IsEmpty() || !net->lookupBauteil(id, end) || !end) return 0.0;
  // When the chosen end is itself a consumer, a connected BT_DOSE takes its place as route end,
  // provided that a flow path found for the same medium contains the consumer.
  if (end->getTypeCode() == BT_VERBRAUCHER && (path->getMedium() == MEDIUM_KALT || path->getMedium() == MEDIUM_WARM)) {
    const vxNetFliessweg* other = FindFliesswegEndingAt(IsCold(path), true, end);
    if (other && other->containsBauteil(end))
      for (int k = 0; k < end->getAnschlussCount(); ++k) {
        vxNetBauteil* n = nullptr;
        if (end->getConnectedBauteil(k, n) && n && n->getTypeCode() == BT_DOSE) end = n;
      }
  }
  // An element that is not on this path cannot end the walk; without this test the loop below
  // would add up the pipes of the whole path. The stored section count is used instead.
  if (!path->containsBauteil(end)) return GetSpuelvolumenNachAnzahl(consumer, path);
  const std::vector<vxNetBauteil*> components = ComponentsOf(path);
  float volume = 0.0f;
  // Walks from the tap upstream and stops before the end element, whose own volume is not
  // included.
  for (auto it = components.rbegin(); it != components.rend() && *it != end; ++it)
    if ((*it)->isRohr() && *it != consumer) volume += static_cast<float>(PipeVolume(*it));
  // No pipe volume before the end element, for example when it sits directly at the tap, leads to
  // the stored section counts.
  if (volume > 0.0f) return volume;
  if (consumer->spuelung.anzahlKalt <= 0 && consumer->spuelung.anzahlWarm <= 0) return 0.0;
  return GetSpuelvolumenNachAnzahl(consumer, path);
}

// Changes the consumer: the id of the element found is stored as its route end for the medium, and
// GetSpuelvolumenBisBauteil then measures up to it. A missing consumer gives -1, a missing path 0.
double GetSpuelvolumenBisTStueck(const vxNetFliessweg* path, TwVerbraucher* consumer) {
  if (!consumer) return -1.0;
  if (!path) return 0.0;
  const std::vector<vxNetBauteil*> components = ComponentsOf(path);
  // The search starts at the tap, so the nearest tee, distributor, reducer or transition wins. If
  // there is none, the id stored before stays and is used.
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
  // Without an installation the paths of the whole network are handled.
  const vxNetFliesswegArray& paths = installation ? installation->getFliesswege() : net->getFliesswege();
  // A separate pass, because several flow paths can end at one consumer. Clearing inside the main
  // loop would wipe the path that an earlier one has just stored.
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    if (TwVerbraucher* c = EndConsumer(paths[i])) c->spuelFliesswegKalt = c->spuelFliesswegWarm = nullptr;
  std::vector<const TwVerbraucher*> coldList, otherList;
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    TwVerbraucher* c = EndConsumer(path);
    if (!c || c->spuelart == 0) continue;
    double volume = 0.0;
    // Flushing type 3 goes back to the water heater whatever end is stored. For the other types
    // bisArt chooses the first branch fitting, the stored element or, by default, the floor route.
    if (c->spuelart == 3)
      volume = GetSpuelvolumenBisWassererwaermer(path);
    else if (c->spuelung.bisArt == 1)
      volume = GetSpuelvolumenBisTStueck(path, c);
    else if (c->spuelung.bisArt == 2)
      volume = GetSpuelvolumenBisBauteil(path, c);
    else
      volume = GetSpuelvolumenStockwerk(path);
    // Converts m³ to litres, so 0.0035 becomes 3.5, and turns the -1 of a missing consumer into 0.
    const float litres = static_cast<float>(kLitres * std::max(volume, 0.0));
    const bool cold = IsCold(path);
    std::vector<const TwVerbraucher*>& own = cold ? coldList : otherList;
    // The lists hold the consumers already reached by a path of the same kind, cold or not cold.
    const bool seen = std::find(own.begin(), own.end(), c) != own.end();
    // The first flow path of a medium fills that medium's slot, a further one the other.
    const bool coldSlot = cold ? !seen : seen;
    // A consumer with two warm paths gets the first in the warm slot and the second in the cold
    // slot; with two cold paths it is the other way round.
    float& slot = coldSlot ? c->spuelmengeKalt : c->spuelmengeWarm;
    // A calculated volume is stored with a negative sign, 3.5 l as -3.5. The next run can
    // therefore replace it, while a positive value already present is kept.
    if (!(slot > 0.0f)) slot = -litres;
    (coldSlot ? c->spuelFliesswegKalt : c->spuelFliesswegWarm) = path;
    own.push_back(c);
  }
}

// Both arguments are ignored; the step handles the whole network.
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
    // Ring sections are in the route, so a ring that the walk met is marked here completely.
    for (INT_PTR k = 0; k < route.GetSize(); ++k) route[k]->setHygieneValue(1.0);
  }
  // Rings behind flow dividers.
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    const vxNetFliessweg* path = paths[i];
    for (INT_PTR k = 0; path && k < path->getTeilstreckenCount(); ++k) {
      const vxNetTeilstrecke* s = path->getTeilstreckeAt(k);
      // A divider is recognised only as the first component of a section.
      auto* d = s ? dynamic_cast<TwVenturiDuese*>(FirstOf(s)) : nullptr;
      if (!d) continue;
      // Types 1 and 3 must pass the limits below; other dividers go straight on to the marking.
      if (d->isBauart(1) || d->isBauart(3)) {
        vxNetFliessweg* ring = nullptr;
        // The ring is looked up through connections 2 and 3, and the first one found is used.
        for (int connection : {2, 3}) {
          vxNetBauteil* n = nullptr;
          if (!ring && d->getConnectedBauteil(connection, n) && n)
            ring = FindRingFliessweg(nullptr, n->getTeilstrecke());
        }
        RingKennwerte f;
        // Without a ring or its characteristic values there is no limit test, and the marking goes
        // ahead.
        if (ring && GetRingKennwerte(ring, f)) {
          const double length = RoundToDecimals(f.length, 1);
          // The values are rounded before they are compared, so for type 1 a volume of 4.04 still
          // passes as 4.0 while 4.06 becomes 4.1 and is passed over. For type 3 the permitted
          // length depends on the largest DN, up to 15 for DN 12 and up to 20 for DN 15; DNs
          // outside 12 to 15 are passed over.
          const bool passedOver = d->isBauart(1)
                                      ? RoundToDecimals(f.volume, 1) > 4.0 || f.maxDn > 12 ||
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
        // If the section at this connection is already marked, the ring is not gone through again.
        if (!ring || at->getHygieneValue() == 1.0) continue;
        for (INT_PTR r = 0; r < ring->getTeilstreckenCount(); ++r) ring->getTeilstreckeAt(r)->setHygieneValue(1.0);
      }
    }
  }
}

// ---- the flushing display

namespace {

double Distance(const vxBasePoint3d& a, const vxBasePoint3d& b) {
  const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The connection point of the component nearest to the point; false without connections.
bool NearestConnection(const vxNetBauteil* c, const vxBasePoint3d& to, double& distance) {
  if (!c || c->getAnschlussCount() == 0) return false;
  distance = std::min(Distance(c->getFirstConnectionPoint(), to), Distance(c->getSecondConnectionPoint(), to));
  return true;
}

void ShowInfo(const wchar_t* text) { ShowModuleMessageBox(TranslateModuleText(text), MB_OK | MB_ICONINFORMATION); }

// The sub-network outlets of the network's flow paths that link to the riser inlet.
int LinkCount(const vxNetBauteil* inlet) {
  vxNetContainer* net = GetNetContainer();
  if (!net) return 0;
  int count = 0;
  const vxNetFliesswegArray& paths = net->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    const auto* outlet = paths[i] ? dynamic_cast<const TwStrangausgang*>(paths[i]->getEndBauteil()) : nullptr;
    // An outlet without a link is not counted. A result above 1 makes BuildSpuelwegPolylinien tell
    // the user that the display ends at the start of the sub-network.
    if (outlet && !outlet->getLinkedStartId().IsEmpty() && outlet->getLinkedStartId() == inlet->getId()) ++count;
  }
  return count;
}

}  // namespace

// Gives 0 for cold, 1 for hot, 2 for both and -1 when nothing was chosen. The user is asked only
// if the component and its connections do not settle the answer.
int GetZapfMedium(CWnd* owner, vxNetBauteil* component) {
  if (!owner || !component) return -1;
  vxNetBauteil* element = component;
  // A picked BT_DOSE stands for the consumer connected to it, whose connections decide the choice.
  if (element->getTypeCode() == BT_DOSE) {
    vxNetBauteil* other = nullptr;
    for (int k = 0; k < element->getAnschlussCount() && !other; ++k) {
      vxNetBauteil* n = nullptr;
      if (element->getConnectedBauteil(k, n) && n && n->getTypeCode() == BT_VERBRAUCHER) other = n;
    }
    if (other) element = other;
  }
  const auto* consumer = dynamic_cast<const TwVerbraucher*>(element);
  const bool cold = consumer && consumer->anschluesseKalt > 0, hot = consumer && consumer->anschluesseWarm > 0;
  // Both connections give three options, cold, hot and both together; a single connection gives
  // one and needs no menu.
  const int options = int(cold) + int(hot) + int(cold && hot);
  if (consumer && options <= 1) return cold ? 0 : hot ? 1 : -1;
  CString definition;
  definition.Format(L"|CMD|<T|%s>", static_cast<const wchar_t*>(TranslateModuleText(L"Zapfvorgang-...")));
  if (cold) definition += L"<SEPARATOR><U1|PWC|>";
  if (hot) definition += L"<SEPARATOR><U2|PWH|>";
  if (cold && hot) definition += L"<SEPARATOR><U3|PWC/H|>";
  // An answer that is none of the three entries opens the menu again; the bound keeps this from
  // going on without end.
  for (int asked = 0; asked < 100; ++asked) {
    CDynContextMenu menu;
    if (!menu.init(definition, false, owner)) return -1;
    menu.setMenuItemState(L"T", 2, 1);
    const CString answer = menu.getCommandFromContextMenu(1, CPoint(-1, -1));
    if (answer.IsEmpty()) return -1;
    if (answer == L"U1") return 0;
    if (answer == L"U2") return 1;
    if (answer == L"U3") return 2;
  }
  return -1;
}

void AppendSpuelwegPunkte(const vxNetTeilstrecke* section, double target, double& accumulated,
                          vxBasePoint3dArray& polyline) {
  if (!section || section->getBauteilCount() == 0) return;
  const INT_PTR n = section->getBauteilCount();
  // By default the last component comes first, because the sections are visited from the tap
  // upstream.
  bool forward = false;
  // A ring branch can be passed in either direction. The section is taken forward if its first
  // component lies nearer to the last point drawn than its last one does; at equal distance it
  // stays backward.
  if (RingOf(section) && polyline.GetSize() > 0) {
    const vxBasePoint3d& last = polyline[polyline.GetSize() - 1];
    double first = 0.0, end = 0.0;
    if (NearestConnection(section->getBauteilAt(0), last, first) &&
        NearestConnection(section->getBauteilAt(n - 1), last, end))
      forward = end > first;
  }
  for (INT_PTR j = 0; j < n; ++j) {
    vxNetBauteil* c = section->getBauteilAt(forward ? j : n - 1 - j);
    if (!c) continue;
    // Consumers and fittings add a point to the line but no volume.
    if (c->getTypeCode() == BT_VERBRAUCHER) {
      polyline.Add(c->getFirstConnectionPoint());
      continue;
    }
    if (!c->isRohr()) {
      polyline.Add(c->getMidPoint());
      continue;
    }
    vxBasePoint3dArray points;
    c->getPolylinePoints(points);
    // A pipe without polyline points is drawn straight between its two connection points.
    if (points.GetSize() == 0) {
      points.Add(c->getFirstConnectionPoint());
      points.Add(c->getSecondConnectionPoint());
    }
    // The pipe's points are turned so that they continue from the last point drawn. For the first
    // pipe its own last point is the reference, so it starts at that end.
    const vxBasePoint3d reference =
        polyline.GetSize() ? polyline[polyline.GetSize() - 1] : points[points.GetSize() - 1];
    if (Distance(points[0], reference) > Distance(points[points.GetSize() - 1], reference)) {
      for (INT_PTR a = 0, b = points.GetSize() - 1; a < b; ++a, --b) std::swap(points[a], points[b]);
    }
    const double v = PipeVolume(c) * kLitres;
    accumulated += v;
    if (accumulated <= target) {
      polyline.Append(points);
      continue;
    }
    // The pipe is cut at the share of its volume still wanted.
    const double share = v > 0.0 ? std::fabs(target - (accumulated - v)) / v : 0.0;
    double total = 0.0;
    for (INT_PTR k = 1; k < points.GetSize(); ++k) total += Distance(points[k - 1], points[k]);
    const double wanted = share * total;
    double run = 0.0;
    for (INT_PTR k = 1; k < points.GetSize() && total > 0.0; ++k) {
      const double segment = Distance(points[k - 1], points[k]);
      // Segments that fit completely are kept and the one that crosses the wanted length is
      // interpolated. With 2 m wanted and segments of 1.5 m and 6.5 m, the second is cut at 0.5 /
      // 6.5 of its length.
      if (run + segment <= wanted) {
        polyline.Add(points[k - 1]);
        polyline.Add(points[k]);
        run += segment;
        continue;
      }
      const double g = segment > 0.0 ? (wanted - run) / segment : 0.0;
      const vxBasePoint3d& s = points[k - 1];
      const vxBasePoint3d& e = points[k];
      polyline.Add(s);
      polyline.Add(vxBasePoint3d(s.x + (e.x - s.x) * std::fabs(g), s.y + (e.y - s.y) * std::fabs(g),
                                 s.z + (e.z - s.z) * std::fabs(g)));
      break;
    }
    // The accumulated volume now exceeds the target. The callers test this to stop, so it must not
    // be reset to the target.
    return;
  }
}

void BuildSpuelwegPolylinien(const vxNetFliessweg* path, double target, vxBasePoint3dArray& first,
                             vxBasePoint3dArray& second, int& twoBranches) {
  twoBranches = 0;
  double accumulated = 0.0;
  if (!path) return;
  const vxNetFliessweg* ringDone = nullptr;
  // Runs from the tap upstream and ends once the target volume is exceeded.
  for (INT_PTR i = path->getTeilstreckenCount() - 1; i >= 0 && accumulated <= target; --i) {
    const vxNetTeilstrecke* s = path->getTeilstreckeAt(i);
    if (!s) continue;
    const vxNetFliessweg* ring = RingOf(s);
    if (!ring) {
      // Outside a ring both lines get the same points. The first call works on a copy so that the
      // section's volume is counted once.
      double copy = accumulated;
      AppendSpuelwegPunkte(s, target, copy, first);
      AppendSpuelwegPunkte(s, target, accumulated, second);
      continue;
    }
    if (ring == ringDone) continue;  // the ring's further sections on the flow path
    ringDone = ring;
    twoBranches = 1;
    const INT_PTR k = ring->getTeilstreckenCount();
    INT_PTR at = 0;
    while (at < k && ring->getTeilstreckeAt(at) != s) ++at;
    // Branch 1: the sections after R up to the last, then the first; branch 2: from R back to the
    // second.
    std::vector<const vxNetTeilstrecke*> one, two;
    for (INT_PTR j = at + 1; j < k; ++j) one.push_back(ring->getTeilstreckeAt(j));
    if (at != 0) one.push_back(ring->getTeilstreckeAt(0));
    for (INT_PTR j = at; j >= 1; --j) two.push_back(ring->getTeilstreckeAt(j));
    const auto volume = [](const std::vector<const vxNetTeilstrecke*>& list) {
      double v = 0.0;
      for (const vxNetTeilstrecke* t : list) v += t->getDimension().getFlowArea() * t->getLength();
      return v;
    };
    const double w1 = volume(one), w2 = volume(two), w = w1 + w2;
    // A ring of no volume halves the display.
    const double c1 = w > 0.0 ? w1 / w : 0.5, c2 = w > 0.0 ? w2 / w : 0.5;
    // The volume so far and the target are split in the ratio of the branch volumes. With branches
    // of 3 and 1, 4 l so far and a target of 10 l, the first runs from 3 to 7.5 l and the second
    // from 1 to 2.5 l, so both reach their end at the same share.
    double s1 = c1 * accumulated, s2 = c2 * accumulated;
    for (const vxNetTeilstrecke* t : one)
      if (s1 <= c1 * target) AppendSpuelwegPunkte(t, c1 * target, s1, first);
    for (const vxNetTeilstrecke* t : two)
      if (s2 <= c2 * target) AppendSpuelwegPunkte(t, c2 * target, s2, second);
    // The two shares are joined again, so sections beyond the ring go on with the full volume.
    accumulated = s1 + s2;
  }
  const vxNetBauteil* start = path->getStartBauteil();
  if (start && start->getTypeCode() == BT_STRANGEINGANG && LinkCount(start) > 1)
    ShowInfo(L"Die Anzeige wird bei mehrfach verknüpften Fließwegen nur bis zum Teilnetzstart unterstützt!");
}

void ShowSpuelwegInCad(vxBasePoint3dArray& first, vxBasePoint3dArray& second, int twoBranches) {
  // The lines were built from the tap upstream and are turned here to run towards the tap. The
  // caller's arrays are changed by this.
  for (vxBasePoint3dArray* line : {&first, &second})
    for (INT_PTR a = 0, b = line->GetSize() - 1; a < b; ++a, --b) std::swap((*line)[a], (*line)[b]);
  if (CADWrapper* cad = CadInterface::Get()) cad->showFlowPath(twoBranches, first, second);
}

// The flush-route command: picks until cancelled, shows each picked tap's route.
void ShowSpuelweg(CWnd* owner) {
  vxNetContainer* net = GetNetContainer();
  const C1988Config* settings = GetModuleSettings();
  if (!net || !settings || settings->networkState <= 0) {
    ShowInfo(L"Das Netz ist noch nicht richtig erfasst!");
    return;
  }
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  // Lives until the function returns and so covers the whole series of picks.
  const CDrawingInteractionGuard guard(owner);
  for (int picks = 0; picks < 10000; ++picks) {
    CString handle;
    if (!cad->pickObject(TranslateModuleText(L"Einrichtungsgegenstand, Wandscheibe oder eindeutige Zuleitung wählen"),
                         handle))
      return;
    vxNetBauteil* element = nullptr;
    if (!net->lookupBauteil(handle, element) || !element) {
      ShowInfo(L"Das gewählte Bauteil ist nicht erfasst");
      continue;
    }
    const int medium = GetZapfMedium(owner, element);
    vxNetFliessweg* cold = nullptr;
    vxNetFliessweg* hot = nullptr;
    if (element->getTypeCode() == BT_VERBRAUCHER) {
      if (medium == 0 || medium == 2) cold = FindFliesswegEndingAt(true, true, element);
      if (medium == 1 || medium == 2) hot = FindFliesswegEndingAt(false, true, element);
    } else if (element->getTypeCode() == BT_DOSE) {
      for (int k = 0; k < element->getAnschlussCount(); ++k) {
        vxNetBauteil* n = nullptr;
        if (!element->getConnectedBauteil(k, n) || !n || n->getTypeCode() != BT_VERBRAUCHER) continue;
        if (medium == 0) cold = FindFliesswegEndingAt(true, true, n);
        if (medium == 1) hot = FindFliesswegEndingAt(false, true, n);
        break;
      }
    }
    // An element that gave no path through a consumer is looked up by its id. The path found is
    // held in cold, whatever its medium.
    if (!cold && !hot) net->findFliesswegByBauteilId(element->getId(), cold);
    if (!cold && !hot) {
      ShowInfo(L"Das gewählte Bauteil ist in keinem Fließweg");
      continue;
    }
    TwVerbraucher* c = EndConsumer(cold ? cold : hot);
    if (!c) {
      ShowInfo(L"Spülmenge des Verbrauchers ist nicht definiert.\nBitte prüfen.");
      continue;
    }
    bool hygiene = false;
    // The question decides between the volume per use and the hygiene volume for a consumer
    // without a warm connection.
    if (c->spuelart == 1)
      hygiene = ShowModuleMessageBox(TranslateModuleText(L"Der Einrichtungsgegenstand enthält eine Hygiene-"
                                                         L"Spüleinrichtung.\nSoll dieser im Hygiene-Betrieb gezeigt "
                                                         L"werden?"),
                                     MB_YESNO | MB_ICONQUESTION) == IDYES;
    double vc = 0.0, vh = 0.0;
    bool perUse = false;
    constexpr int32_t kWc = 50807;
    // Without a flushing device, or with one whose hygiene mode was declined on a consumer without
    // warm connections, the volume of a single use is shown.
    if (c->spuelart == 0 || (c->spuelart == 1 && c->anschluesseWarm <= 0 && !hygiene)) {
      perUse = c->spuelmenge > 0.0f;
    } else if (c->spuelart == 1 && c->getSubType() != kWc) {
      vc = c->getSpuelmengeKalt();
    } else if (cold && cold == c->spuelFliesswegKalt && medium == 0) {
      vc = c->getSpuelmengeKalt();
    } else if (hot && hot == c->spuelFliesswegWarm) {
      if (medium == 1) vh = c->getSpuelmengeWarm();
      if (medium == 2) {
        vc = c->getSpuelmengeKalt();
        vh = c->getSpuelmengeWarm();
      }
    }
    // Written as not greater than 0, so that zero and negative volumes are both refused.
    if (!perUse && !(vc > 0.0) && !(vh > 0.0)) {
      ShowInfo(L"Spülmenge des Verbrauchers ist nicht definiert.\nBitte prüfen.");
      continue;
    }
    // The volume per use serves as the target for whichever medium is drawn.
    if (perUse) vc = vh = c->spuelmenge;
    // The sections of the display list.
    vxNetTeilstreckeArray list;
    const auto takeCold = [&list](const vxNetFliessweg* p) {
      for (INT_PTR i = 0; p && i < p->getTeilstreckenCount(); ++i)
        if (vxNetTeilstrecke* s = p->getTeilstreckeAt(i); s && !s->hasMedium(MEDIUM_UNBEKANNT)) list.Add(s);
    };
    if (medium == 0) takeCold(cold);
    if (medium == 1 || medium == 2) {
      for (INT_PTR i = 0; hot && i < hot->getTeilstreckenCount(); ++i) {
        vxNetTeilstrecke* s = hot->getTeilstreckeAt(i);
        const vxNetBauteil* last = s ? LastOf(s) : nullptr;
        // Sections that end at the water heater are left out of the list, as are those of unknown
        // medium. For hot water alone, cold sections on the hot path are left out too.
        if (!s || s->hasMedium(MEDIUM_UNBEKANNT) || (last && last->getTypeCode() == BT_WASSERERWAERMER)) continue;
        if (medium == 1 && s->hasMedium(MEDIUM_KALT)) continue;
        list.Add(s);
      }
      if (medium == 2) takeCold(cold);
    }
    vxBasePoint3dArray a, b;
    int two = 0;
    if (medium == 0 || medium == 2) {
      BuildSpuelwegPolylinien(cold, vc, a, b, two);
      ShowSpuelwegInCad(a, b, two);
    }
    if (medium == 1 || medium == 2) {
      // BuildSpuelwegPolylinien appends to the arrays, and ShowSpuelwegInCad has turned them
      // round. Without clearing, the hot line would continue from the cold one.
      a.RemoveAll();
      b.RemoveAll();
      BuildSpuelwegPolylinien(hot, vh, a, b, two);
      ShowSpuelwegInCad(a, b, two);
    }
    if (list.GetSize() > 0) {
      HygieneSpuelmengenDlg dlg(owner);
      // The dialog gets the sections from the tap's whole flow path, not just the part up to the
      // target volume. It is modal, so the next pick waits until it is closed.
      for (INT_PTR i = 0; i < list.GetSize(); ++i) dlg.sections.push_back(list[i]);
      dlg.referenceConsumer = c;
      dlg.DoModal();
    }
  }
}
