// The circulation walks of a capture: circulation sections, circulation flow
// paths and their draw-off flow paths.
#include <netframework/ModuleFunctions.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CaptureSteps.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/PotableModule.h"

namespace {

vxReportUtil* Reports(vxNetContainer* container) {
  return container ? &container->getReports() : GetCurrentNetReports();
}

vxNetBauteil* Neighbour(const vxNetBauteil* c, int index) {
  vxNetBauteil* n = nullptr;
  c->getConnectedBauteil(index, n);
  return n;
}

// Where a circulation section ends: tee, manifold, flow divider, cross, or a wall plate with more than two connections.
bool IsBranch(const vxNetBauteil* c) {
  const int32_t type = c->getTypeCode();
  return type == BT_TSTUECK || type == BT_VERTEILER || type == BT_VENTURIDUESE || type == BT_TSTUECKKREUZ ||
         (type == BT_DOSE && c->getAnschlussCount() > 2);
}

bool MediaFit(uint16_t a, uint16_t b) {
  return a == b || (a == MEDIUM_ZIRK && b == MEDIUM_WARM) || (a == MEDIUM_WARM && b == MEDIUM_ZIRK) ||
         (a == MEDIUM_KALTZIRK && b == MEDIUM_KALT) || (a == MEDIUM_KALT && b == MEDIUM_KALTZIRK);
}

// The media at a branch: equal, or a circulation with its own water. False, reported and shown, otherwise.
bool CheckBranchMedia(vxNetContainer* container, vxNetBauteil* branch) {
  uint16_t m = branch->getMedium();
  for (int i = 0; i < branch->getAnschlussCount(); ++i) {
    const vxNetBauteil* y = Neighbour(branch, i);
    if (!y) continue;
    if (m == MEDIUM_NONE || m == MEDIUM_UNBEKANNT) {
      m = y->getMedium();
      continue;
    }
    if (MediaFit(y->getMedium(), m)) continue;
    const CString text = TranslateModuleText(L"Fehlerhafte Leitungsanbindung:\n") + GetMediumText(y->getMedium()) +
                         L" - " + GetMediumText(m);
    ReportTo(Reports(container), kReportError, kLevelFirst, TranslateModuleText(L"Fehlerhafte Leitungsanbindung"), text,
             {.component = branch});
    ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  return true;
}

bool IsWaterHeater(const vxNetBauteil* c) { return c && c->getTypeCode() == BT_WASSERERWAERMER; }

// Where the draw-off flow paths of circulation flow paths lie in the ordinary
// flow paths: per flow path the place of its start section, and the places
// after it of the sections a circulation flow path may end beside. One walk
// over the flow paths; only those places are kept.
class DrawOffIndex {
 public:
  DrawOffIndex(vxNetContainer& container, const vxNetBauteil* start, vxNetBauteil* generator,
               const std::vector<vxNetFliessweg*>& circulation)
      : m_paths(container.getFliesswege()), m_generator(generator) {
    vxPointerSet candidates;
    for (const vxNetFliessweg* f : circulation) {
      const vxNetBauteil* returnPoint = returnPointOf(f, start);
      for (int c = 0; returnPoint && c < returnPoint->getAnschlussCount(); ++c)
        if (const vxNetTeilstrecke* section = endSectionBeside(Neighbour(returnPoint, c)))
          if (candidates.insert(section)) m_places.try_emplace(section);
    }
    // The start section of each flow path: the first whose looked-at component touches the start.
    const INT_PTR pathCount = m_paths.GetSize();
    m_startOf.assign(static_cast<size_t>(pathCount), -1);
    const bool heater = IsWaterHeater(generator);
    vxPointerSet looked;
    vxPointerSet starts;
    auto isStart = [&](const vxNetTeilstrecke* section) {
      if (starts.contains(section)) return true;
      if (!looked.insert(section)) return false;
      if (touchesStart(section, start, heater)) {
        starts.insert(section);
        return true;
      }
      return false;
    };
    // The flow paths of a store share its pieces (a path is its parent's prefix and its own tail,
    // and the store's order keeps a path near its parent): the leading pieces that a flow path has
    // of the one before it are passed over while that one found no start section in them.
    std::vector<vxNetFliesswegSections::Piece> before;  // those of the flow path before
    for (INT_PTR q = 0; q < pathCount; ++q) {
      const vxNetFliesswegSections sections = m_paths[q]->getTeilstrecken();
      const vxNetFliesswegSections::Piece* pieces = sections.pieces();
      const size_t pieceCount = sections.pieceCount();
      INT_PTR& startAt = m_startOf[static_cast<size_t>(q)];
      size_t free = 0;
      INT_PTR i = 0;
      while (free < pieceCount && free < before.size() && pieces[free].data == before[free].data &&
             pieces[free].count <= before[free].count)
        i += pieces[free++].count;
      for (size_t p = free; p < pieceCount; i += pieces[p++].count) {
        INT_PTR k = 0;
        if (startAt < 0) {
          for (; k < pieces[p].count && startAt < 0; ++k)
            if (isStart(pieces[p].data[k])) startAt = i + k;
          if (startAt < 0) {
            free = p + 1;
            continue;
          }
        }
        for (; k < pieces[p].count; ++k)
          if (candidates.contains(pieces[p].data[k])) m_places[pieces[p].data[k]].push_back({q, i + k});
      }
      before.assign(pieces, pieces + free);
    }
  }

  // The draw-off flow path of a circulation flow path; new, or null.
  vxNetFliessweg* find(const vxNetFliessweg* circulation, const vxNetBauteil* start) const {
    const vxNetBauteil* returnPoint = returnPointOf(circulation, start);
    if (!returnPoint) return nullptr;
    // Candidate end sections: their last component touches the return point.
    INT_PTR bestPath = std::numeric_limits<INT_PTR>::max();
    INT_PTR bestEnd = 0;
    for (int c = 0; c < returnPoint->getAnschlussCount(); ++c) {
      auto holders = m_places.find(endSectionBeside(Neighbour(returnPoint, c)));
      if (holders == m_places.end()) continue;
      for (const Place& place : holders->second) {
        if (place.path < bestPath || (place.path == bestPath && place.position < bestEnd)) {
          bestPath = place.path;
          bestEnd = place.position;
        }
      }
    }
    if (bestPath == std::numeric_limits<INT_PTR>::max()) return nullptr;
    const vxNetFliessweg* q = m_paths[bestPath];
    INT_PTR from = m_startOf[static_cast<size_t>(bestPath)];
    const vxNetTeilstrecke* r = q->getTeilstreckeAt(from);
    const bool coolerOrLast = (m_generator && m_generator->getTypeCode() == BT_WASSERKUEHLER) ||
                              (r->getBauteilCount() > 0 && r->getBauteilAt(r->getBauteilCount() - 1) == m_generator);
    if (coolerOrLast) ++from;
    if (from > bestEnd) return nullptr;
    auto* drawOff = new vxNetFliessweg;
    for (INT_PTR i = from; i <= bestEnd; ++i) drawOff->appendTeilstrecke(q->getTeilstreckeAt(i));
    return drawOff;
  }

 private:
  struct Place {
    INT_PTR path;
    INT_PTR position;
  };

  // The last component of a circulation flow path that begins at the start; null otherwise.
  static const vxNetBauteil* returnPointOf(const vxNetFliessweg* circulation, const vxNetBauteil* start) {
    const vxNetTeilstrecke* firstSection = circulation->getTeilstreckeAt(0);
    const vxNetTeilstrecke* lastSection = circulation->getTeilstreckeAt(circulation->getTeilstreckenCount() - 1);
    if (!firstSection || !lastSection || firstSection->getBauteilCount() == 0 || lastSection->getBauteilCount() == 0)
      return nullptr;
    if (firstSection->getBauteilAt(0) != start) return nullptr;
    return lastSection->getBauteilAt(lastSection->getBauteilCount() - 1);
  }
  // The section that ends with the component; null when there is none.
  static const vxNetTeilstrecke* endSectionBeside(const vxNetBauteil* neighbour) {
    const vxNetTeilstrecke* section = neighbour ? neighbour->getTeilstrecke() : nullptr;
    if (!section || section->getBauteilCount() == 0 ||
        section->getBauteilAt(section->getBauteilCount() - 1) != neighbour)
      return nullptr;
    return section;
  }
  // Whether the section's looked-at component (its last, or the heater at either end) touches the start.
  bool touchesStart(const vxNetTeilstrecke* section, const vxNetBauteil* start, bool heater) const {
    if (section->getBauteilCount() == 0) return false;
    const vxNetBauteil* first = section->getBauteilAt(0);
    const vxNetBauteil* last = section->getBauteilAt(section->getBauteilCount() - 1);
    const vxNetBauteil* looked = last;
    if (heater) {
      if (last != m_generator && first != m_generator) return false;
      looked = m_generator;
    }
    for (int c = 0; c < looked->getAnschlussCount(); ++c)
      if (Neighbour(looked, c) == start) return true;
    return false;
  }

  const vxNetFliesswegArray& m_paths;
  vxNetBauteil* m_generator;
  // Per candidate end section its places after the start section, in flow-path order.
  std::unordered_map<const vxNetTeilstrecke*, std::vector<Place>> m_places;
  std::vector<INT_PTR> m_startOf;  // per flow path; -1 when it has no start section
};

}  // namespace

CString GetMediumText(int medium) {
  switch (medium) {
    case MEDIUM_KALT: return TranslateModuleText(L"Kaltwasser");
    case MEDIUM_WARM: return TranslateModuleText(L"Warmwasser");
    case MEDIUM_MISCH: return TranslateModuleText(L"Mischwasser");
    case MEDIUM_ZIRK: return TranslateModuleText(L"Zirkulation");
    case MEDIUM_KALTZIRK: return TranslateModuleText(L"Zirkulation (kalt)");
    default: return L"-";
  }
}

// The circulation sections built from the circulation list and handed to the container.
bool vxZirkAnlage::collectZirkulation(vxNetContainer* container, vxNetTeilstreckeArray& containerSections,
                                      smallbuffer& zirkList) {
  m_zirkTeilstrecken.RemoveAll();
  m_strangventile.RemoveAll();
  m_pumpen.RemoveAll();
  vxNetBauteil* start = getStartBauteil();
  if (zirkList.empty() || !start) {
    ReportTo(Reports(container), kReportError, kLevelFirst,
             TranslateModuleText(L"Zirkulationsanlage nicht ermittelbar"),
             TranslateModuleText(L"Es konnte ausgehend von diesem Bauteil keine Zirkulationsanlage aufgebaut "
                                 L"werden.\nMöglicherweise wurden mehrere dieser Bauteile an die Zirkulationsanlage "
                                 L"angeschlossen."),
             {.point = m_generator ? m_generator->getAxisMidPoint() : vxBasePoint3d()});
    return false;
  }

  // V: the circulation components connected to the start through circulation components.
  std::unordered_set<vxNetBauteil*> reachable{start};
  zirkList.remove(start);
  std::vector<vxNetBauteil*> stack{start};
  while (!stack.empty()) {
    vxNetBauteil* c = stack.back();
    stack.pop_back();
    for (int i = c->getAnschlussCount() - 1; i >= 0; --i) {
      vxNetBauteil* n = Neighbour(c, i);
      if (!n || !zirkList.remove(n)) continue;
      reachable.insert(n);
      stack.push_back(n);
    }
  }

  if (!isWarmwasserZirkulation()) {
    // The cold-water circulation starts where it meets the end of a draw-off section.
    std::unordered_set<const vxNetTeilstrecke*> looked;
    vxNetFliesswegArray& paths = container->getFliesswege();
    vxNetBauteil* found = nullptr;
    for (INT_PTR p = 0; p < paths.GetSize() && !found; ++p) {
      for (INT_PTR s = 0; s < paths[p]->getTeilstreckenCount() && !found; ++s) {
        vxNetTeilstrecke* section = paths[p]->getTeilstreckeAt(s);
        if (!looked.insert(section).second || section->getBauteilCount() == 0) continue;
        const vxNetBauteil* last = section->getBauteilAt(section->getBauteilCount() - 1);
        for (int c = last->getAnschlussCount() - 1; c >= 0 && !found; --c) {
          vxNetBauteil* n = Neighbour(last, c);
          if (n && reachable.count(n)) found = n;
        }
      }
    }
    if (found) setStartBauteil(found);
    for (vxNetBauteil* c : reachable)
      if (c->getMedium() & MEDIUM_ZIRK)
        c->setMedium(static_cast<uint16_t>((c->getMedium() & ~MEDIUM_ZIRK) | MEDIUM_KALTZIRK));
  }

  // The walk: a section runs from a component of W to the next branch, end or mixing point.
  vxNetFliessweg scratch;
  std::vector<vxNetTeilstrecke*> created;
  smallbuffer work;
  smallbuffer current;
  auto close = [&]() {
    if (vxNetTeilstrecke* section = scratch.addTeilstrecke(current)) {
      created.push_back(section);
      addTeilstrecke(section);
    }
    current.clear();
  };
  auto take = [&](vxNetBauteil* c) {
    current.insert(c);
    reachable.erase(c);
  };
  auto queueNeighbours = [&](vxNetBauteil* c) {
    for (int i = 0; i < c->getAnschlussCount(); ++i)
      if (vxNetBauteil* n = Neighbour(c, i); n && reachable.count(n)) work.insert(n);
  };
  // The sections made so far belong to the container also when the walk fails.
  auto handOver = [&]() {
    for (vxNetTeilstrecke* section : created) containerSections.Add(section);
  };

  work.insert(getStartBauteil());
  while (!reachable.empty() && !work.empty()) {
    vxNetBauteil* b = work.popFront();
    if (!reachable.count(b)) continue;
    take(b);
    if (IsBranch(b)) {
      close();
      queueNeighbours(b);
      continue;
    }
    while (true) {
      vxNetBauteil* n = nullptr;
      for (int i = 0; i < b->getAnschlussCount() && !n; ++i) {
        vxNetBauteil* candidate = Neighbour(b, i);
        if (candidate && reachable.count(candidate)) n = candidate;
      }
      if (!n) {
        close();
        break;
      }
      if (IsBranch(n)) {
        take(n);
        close();
        queueNeighbours(n);
        if (!CheckBranchMedia(container, n)) {
          handOver();
          return false;
        }
        break;
      }
      if (n->getAnschlussCount() == 1) {
        take(n);
        close();
        break;
      }
      if (n->hasDiameterChange()) {
        close();
        work.insert(n);
        break;
      }
      take(n);
      b = n;
    }
  }
  close();
  handOver();

  for (vxNetTeilstrecke* section : created) {
    for (INT_PTR i = 0; i < section->getBauteilCount(); ++i) {
      vxNetBauteil* c = section->getBauteilAt(i);
      m_zirkBauteile.Add(c);
      if (c->getTypeCode() == BT_PUMPE) m_pumpen.Add(c);
      if (c->getTypeCode() == BT_STRANGVENTIL) m_strangventile.Add(c);
    }
  }
  if (m_generator) m_pumpen.Add(m_generator);
  if (!created.empty()) return true;
  CString text;
  text.Format(TranslateModuleText(L"Teilstrecken konnten nicht erzeugt werden. Möglicherweise ist mehr als ein "
                                  L"Bauteil vom Typ %s an diesem Zirkulationsnetz angeschlossen."),
              m_generator ? m_generator->getDisplayName().GetString() : L"");
  ReportTo(Reports(container), kReportError, kLevelFirst,
           TranslateModuleText(L"Teilstrecke konnte nicht erzeugt werden"), text, {});
  return false;
}

// The circulation flow paths with their successor links and draw-off partners.
bool vxZirkAnlage::determineFliesswege(vxNetContainer* container) {
  m_zirkFliesswege.RemoveAll();
  m_entnahmeTeilstrecken.RemoveAll();
  m_entnahmeBauteile.RemoveAll();
  vxNetBauteil* start = getStartBauteil();
  if (!container || !start || !m_generator) {
    ReportTo(Reports(container), kReportError, kLevelFirst, TranslateModuleText(L"Fehler Zirkulation"),
             TranslateModuleText(L"Unerwarteter Fehler!"), {});
    return false;
  }

  // Successor links: from the last component of a section to the later sections holding its neighbours.
  std::unordered_map<const vxNetBauteil*, std::vector<INT_PTR>> holders;
  for (INT_PTR i = 0; i < m_zirkTeilstrecken.GetSize(); ++i)
    for (INT_PTR j = 0; j < m_zirkTeilstrecken[i]->getBauteilCount(); ++j)
      holders[m_zirkTeilstrecken[i]->getBauteilAt(j)].push_back(i);
  std::vector<int> predecessors(static_cast<size_t>(m_zirkTeilstrecken.GetSize()), 0);
  const bool heater = IsWaterHeater(m_generator);
  bool mesh = false;
  for (INT_PTR i = 0; i < m_zirkTeilstrecken.GetSize(); ++i) {
    vxNetTeilstrecke* s = m_zirkTeilstrecken[i];
    for (INT_PTR j = 0; j < s->getBauteilCount(); ++j) s->getBauteilAt(j)->setOwner(s);
    if (s->getBauteilCount() == 0) continue;
    const vxNetBauteil* last = s->getBauteilAt(s->getBauteilCount() - 1);
    for (int c = 0; c < last->getAnschlussCount(); ++c) {
      const vxNetBauteil* n = Neighbour(last, c);
      if (!n || s->containsBauteil(n) || (heater && n == m_generator)) continue;
      auto found = holders.find(n);
      if (found == holders.end()) continue;
      for (INT_PTR k : found->second) {
        if (k <= i) continue;
        s->addNachfolger(m_zirkTeilstrecken[k]);
        // A section reached from two sides closes a loop of circulation pipes.
        if (++predecessors[static_cast<size_t>(k)] > 1) mesh = true;
      }
    }
  }

  // Expansion: every way from the start section along the successors.
  std::vector<vxNetFliessweg*> paths;
  if (vxNetTeilstrecke* first = start->getTeilstrecke(); first && !mesh) {
    auto* root = new vxNetFliessweg;
    root->appendTeilstrecke(first);
    paths.push_back(root);
  }
  // Only the flow paths whose last section has successors take part in a pass.
  std::vector<size_t> active;
  for (size_t p = 0; p < paths.size(); ++p) active.push_back(p);
  for (INT_PTR pass = 0; !active.empty() && !mesh; ++pass) {
    if (pass > m_zirkTeilstrecken.GetSize()) mesh = true;  // successors always lie later: never reached
    for (size_t a = 0; a < active.size() && !mesh; ++a) {
      vxNetFliessweg* f = paths[active[a]];
      vxNetTeilstrecke* last = f->lastTeilstrecke();
      if (!last || last->getNachfolger().GetSize() == 0) continue;
      const vxNetTeilstreckeArray& next = last->getNachfolger();
      // The copies take the sections up to this last one.
      for (INT_PTR k = 1; k < next.GetSize(); ++k) {
        auto* branch = new vxNetFliessweg;
        branch->appendTeilstreckenOf(*f);
        branch->appendTeilstrecke(next[k]);
        paths.push_back(branch);
        active.push_back(paths.size() - 1);
      }
      f->appendTeilstrecke(next[0]);
    }
    std::vector<size_t> still;
    for (size_t p : active) {
      vxNetTeilstrecke* last = paths[p]->lastTeilstrecke();
      if (last && last->getNachfolger().GetSize() > 0) still.push_back(p);
    }
    active.swap(still);
  }

  // Every circulation flow path goes to the container, also on failure.
  auto handOver = [&](const std::vector<vxNetFliessweg*>& all) {
    for (vxNetFliessweg* f : all) {
      container->addZirkFliessweg(f);
      addFliessweg(f);
    }
  };
  if (mesh) {
    handOver(paths);
    AddMeshReport(*container);
    return false;
  }

  // Draw-off flow paths, from the last circulation flow path to the first.
  const DrawOffIndex drawOffs(*container, start, m_generator, paths);
  std::vector<vxNetFliessweg*> kept;
  std::vector<vxNetFliessweg*> aside;
  for (size_t p = paths.size(); p-- > 0;) {
    vxNetFliessweg* f = paths[p];
    vxNetFliessweg* partner = f->getTeilstreckenCount() > 0 ? drawOffs.find(f, start) : nullptr;
    if (!partner) {
      vxNetTeilstrecke* last = f->lastTeilstrecke();
      vxNetBauteil* end =
          last && last->getBauteilCount() > 0 ? last->getBauteilAt(last->getBauteilCount() - 1) : nullptr;
      if (end && end->getTypeCode() == BT_ABSCHLUSS) {
        aside.insert(aside.begin(), f);
        continue;
      }
      std::vector<vxNetFliessweg*> all(paths);
      handOver(all);
      if (end && (end->getAnschlussCount() == 1 || end->getTypeCode() == BT_VERBRAUCHER))
        ReportTo(Reports(container), kReportError, kLevelThird,
                 TranslateModuleText(L"Zirkulation endet an Verbraucher"),
                 TranslateModuleText(L"Der Zirkulations-Fließweg endet an dieser Stelle."), {.flowPath = f});
      else
        ReportTo(Reports(container), kReportError, kLevelThird,
                 TranslateModuleText(L"Zirkulation ohne Entnahme-Fließweg"),
                 TranslateModuleText(L"Es konnte zu einem Zirkulations-Fließweg kein Entnahme-Fließweg gefunden "
                                     L"werden.\nAbhilfe: Überprüfen Sie die Verbindung der Warmwasserstränge und "
                                     L"verbinden Sie diese gegebenenfalls."),
                 {.flowPath = f});
      return false;
    }
    m_ownedPartners.emplace_back(partner);
    f->setZirkPartner(partner);
    for (INT_PTR i = 0; i < partner->getTeilstreckenCount(); ++i) partner->getTeilstreckeAt(i)->setZirkPathMark(true);
    kept.insert(kept.begin(), f);
  }
  for (vxNetFliessweg* f : aside) kept.push_back(f);

  std::unordered_set<const vxNetTeilstrecke*> drawOffSections;
  for (vxNetFliessweg* f : kept) {
    container->addZirkFliessweg(f);
    addFliessweg(f);
    vxNetFliessweg* partner = f->getZirkPartner();
    for (INT_PTR i = 0; partner && i < partner->getTeilstreckenCount(); ++i) {
      vxNetTeilstrecke* section = partner->getTeilstreckeAt(i);
      if (!drawOffSections.insert(section).second) continue;
      m_entnahmeTeilstrecken.Add(section);
      for (INT_PTR j = 0; j < section->getBauteilCount(); ++j) {
        m_entnahmeBauteile.Add(section->getBauteilAt(j));
        section->getBauteilAt(j)->setOwner(section);
      }
    }
  }
  for (vxNetFliessweg* f : kept) {
    for (vxNetFliessweg* part : {f, f->getZirkPartner()}) {
      if (!part) continue;
      part->setOwner(this);
      for (INT_PTR i = 0; i < part->getTeilstreckenCount(); ++i) part->getTeilstreckeAt(i)->setOwner(part);
    }
  }
  if (!kept.empty()) return true;
  ReportTo(Reports(container), kReportError, kLevelFirst,
           TranslateModuleText(L"Zirkulationsfließwege konnten nicht ermittelt werden"), CString(), {});
  return false;
}

vxNetFliessweg* vxZirkAnlage::findEntnahmeFliessweg(vxNetContainer* container, vxNetFliessweg* path, bool recompute) {
  vxNetBauteil* start = getStartBauteil();
  if (!path || !m_generator || !start) return nullptr;
  if (!recompute) return path->getZirkPartner();
  if (!container || path->getTeilstreckenCount() == 0) return nullptr;
  return DrawOffIndex(*container, start, m_generator, {path}).find(path, start);
}
