// The ring closures of a capture: the closure chains on the ring-closure layer
// become ring flow paths, each joined with the sections of the flow path that
// supplies both of its ends.
#include <netframework/TextHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>

#include <cmath>
#include <unordered_set>
#include <vector>

#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/PotableModule.h"

namespace {

void RingError(vxNetContainer& container, const wchar_t* text, vxNetFliessweg* path, vxNetBauteil* component) {
  ReportTo(&container.getReports(), kReportError, kLevelFirst,
           TranslateModuleText(L"Fehlerhafte Ringleitungskonstruktion"), TranslateModuleText(text),
           {.flowPath = path, .component = component});
}

bool IsRing(const vxNetBauteil* c) { return c && (c->getMedium() & MEDIUM_RING) != 0; }

vxNetBauteil* Neighbour(const vxNetBauteil* c, int index) {
  vxNetBauteil* n = nullptr;
  c->getConnectedBauteil(index, n);
  return n;
}

bool HasTwoConnections(const vxNetBauteil* c) { return c && c->getAnschlussCount() == 2; }

vxNetBauteil* FirstOf(const vxNetTeilstrecke* s) { return s->getBauteilCount() ? s->getBauteilAt(0) : nullptr; }
vxNetBauteil* LastOf(const vxNetTeilstrecke* s) {
  return s->getBauteilCount() ? s->getBauteilAt(s->getBauteilCount() - 1) : nullptr;
}

// A new closure section and a new closure flow path holding it, both registered in the network.
struct ClosureBuilder {
  vxNetContainer& container;
  vxNetFliessweg* path = nullptr;
  vxNetTeilstrecke* section = nullptr;

  void newPath() {
    path = new vxNetFliessweg;
    container.addRingFliessweg(path);
    newSection();
  }
  void newSection() {
    section = new vxNetTeilstrecke;
    container.getRingTeilstrecken().Add(section);
    path->appendTeilstrecke(section);
  }
};

}  // namespace

bool CaptureRingschluesse() {
  vxNetContainer* container = GetNetContainer();
  if (!container) return true;
  container->setAllBauteileVisited(false);

  // Closure candidates: the ring-layer pipes at the last component of every section.
  std::vector<vxNetBauteil*> candidates;
  const vxNetTeilstreckeArray& sections = container->getTeilstrecken();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    vxNetBauteil* last = LastOf(sections[i]);
    if (!last) continue;
    int ringNeighbours = 0;
    for (int k = 0; k < last->getAnschlussCount(); ++k) {
      vxNetBauteil* n = Neighbour(last, k);
      if (!IsRing(n)) continue;
      ++ringNeighbours;
      if (n->isRohr()) candidates.push_back(n);
    }
    const bool largeManifold = last->getTypeCode() == BT_VERTEILER && last->getAnschlussCount() >= 4;
    if (last->getAnschlussCount() > 2 && !largeManifold && ringNeighbours > 1) {
      RingError(*container, L"Dieses Bauteil ist mehr als einmal an einen Ringleitungsschluss gekoppelt.", nullptr,
                last);
      return false;
    }
  }

  for (vxNetBauteil* pipe : candidates) {
    if (pipe->isVisited()) continue;
    if (pipe->getAnschlussCount() != 2) {
      RingError(*container,
                L"Es dürfen nur Bauteile mit 2 Anschlüssen auf dem Layer Ringleitungsschluss eingesetzt werden.",
                nullptr, pipe);
      return false;
    }
    vxNetBauteil* a = Neighbour(pipe, 0);
    vxNetBauteil* b = Neighbour(pipe, 1);
    if (HasTwoConnections(a) == HasTwoConnections(b)) {
      // Both inside a chain: left for the chain's ends.
      if (HasTwoConnections(a)) continue;
      ClosureBuilder closure{*container};
      closure.newPath();
      closure.section->addBauteil(pipe);
      pipe->setVisited(true);
      continue;
    }
    // The chain from the pipe through its neighbour with two connections.
    std::vector<vxNetBauteil*> chain{pipe};
    std::unordered_set<const vxNetBauteil*> inChain{pipe};
    vxNetBauteil* previous = pipe;
    vxNetBauteil* current = HasTwoConnections(a) ? a : b;
    while (current && !inChain.count(current) &&
           ((HasTwoConnections(current) && !current->isRohr()) || (current->isRohr() && IsRing(current)))) {
      chain.push_back(current);
      inChain.insert(current);
      vxNetBauteil* next = nullptr;
      current->getOtherConnected(previous, next);
      previous = current;
      current = next;
    }
    ClosureBuilder closure{*container};
    closure.newPath();
    for (size_t i = chain.size(); i-- > 0;) {
      vxNetBauteil* member = chain[i];
      member->setVisited(true);
      closure.section->addBauteil(member);
      if (i != 0 && i + 1 != chain.size() && member->hasDiameterChange()) closure.newSection();
    }
  }

  for (vxNetBauteil* pipe : candidates) {
    if (pipe->isVisited()) continue;
    RingError(*container, L"Es wurde ein verwaistes Rohr auf dem Layer Ringleitungsschluss gefunden. Bitte bereinigen.",
              nullptr, pipe);
    return false;
  }
  for (const vxNetTeilstreckeArray* array : {&container->getTeilstrecken(), &container->getRingTeilstrecken()})
    for (INT_PTR i = 0; i < array->GetSize(); ++i)
      for (INT_PTR j = 0; j < (*array)[i]->getBauteilCount(); ++j) (*array)[i]->getBauteilAt(j)->setVisited(false);
  return true;
}

bool CreateRingFliesswege() {
  vxNetContainer* container = GetNetContainer();
  if (!container || container->getTeilstrecken().GetSize() == 0 || container->getRingFliesswege().GetSize() == 0)
    return true;
  for (const vxNetTeilstreckeArray* array : {&container->getTeilstrecken(), &container->getRingTeilstrecken()})
    for (INT_PTR i = 0; i < array->GetSize(); ++i)
      for (INT_PTR j = 0; j < (*array)[i]->getBauteilCount(); ++j) (*array)[i]->getBauteilAt(j)->setOwner((*array)[i]);

  const vxNetFliesswegArray& rings = container->getRingFliesswege();
  const vxNetFliesswegArray& paths = container->getFliesswege();
  for (INT_PTR r = 0; r < rings.GetSize(); ++r) {
    vxNetFliessweg* ring = rings[r];
    std::unordered_set<const vxNetTeilstrecke*> own;
    for (INT_PTR i = 0; i < ring->getTeilstreckenCount(); ++i) own.insert(ring->getTeilstreckeAt(i));
    vxNetBauteil* first = ring->getTeilstreckenCount() ? FirstOf(ring->getTeilstreckeAt(0)) : nullptr;
    vxNetBauteil* last = ring->getTeilstreckenCount() ? LastOf(ring->lastTeilstrecke()) : nullptr;
    // The first neighbour outside the closure's own sections.
    auto outside = [&own](const vxNetBauteil* end) -> vxNetBauteil* {
      for (int k = 0; end && k < end->getAnschlussCount(); ++k) {
        vxNetBauteil* n = Neighbour(end, k);
        if (n && !own.count(n->getTeilstrecke())) return n;
      }
      return nullptr;
    };
    vxNetBauteil* entry = nullptr;
    vxNetBauteil* exit = nullptr;
    if (first && first == last) {
      entry = Neighbour(first, 0);
      exit = Neighbour(first, 1);
    } else {
      entry = outside(first);
      exit = outside(last);
    }
    if (!entry || !exit) {
      RingError(*container,
                L"Der Ringleitungsschluss ist nicht richtig in den Fließweg eingebunden.\nDie Ringleitung kann nicht "
                L"erzeugt werden.",
                ring, nullptr);
      return false;
    }
    if (entry == exit) {
      RingError(*container,
                L"Der Ringleitungsschluss mündet an beiden Enden am selben Bauteil.\nDie Ringleitung kann nicht "
                L"erzeugt werden.",
                ring, nullptr);
      return false;
    }
    vxNetFliessweg* supplying = nullptr;
    for (INT_PTR i = 0; i < paths.GetSize() && !supplying; ++i)
      if (paths[i]->containsBauteil(entry) && paths[i]->containsBauteil(exit)) supplying = paths[i];
    if (!supplying) {
      RingError(*container,
                L"Der Ringleitungsschluss ist nicht im selben Fließweg.\nRingleitung kann nicht erzeugt werden.", ring,
                nullptr);
      return false;
    }
    supplying->setZirkPartner(ring);
    // The supplying sections between the two ends: after the one that holds the first end, up to and with the
    // one that holds the second.
    bool copying = false;
    for (INT_PTR i = 0; i < supplying->getTeilstreckenCount(); ++i) {
      vxNetTeilstrecke* section = supplying->getTeilstreckeAt(i);
      const bool holdsEnd = section->containsBauteil(entry) || section->containsBauteil(exit);
      if (!copying) {
        copying = holdsEnd;
        continue;
      }
      ring->appendTeilstrecke(section);
      if (holdsEnd) break;
    }
  }
  return true;
}
