// The circulation walks of a capture: circulation sections, circulation flow
// paths and their draw-off flow paths.
#include <netframework/ModuleFunctions.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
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

// Callers may have no container at hand; the reports of the current network then take the message.
vxReportUtil* Reports(vxNetContainer* container) {
  return container ? &container->getReports() : GetCurrentNetReports();
}

// Null when nothing is connected at that index, so callers test the result before using it.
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

// Equal media fit, and so does a circulation with the water it returns, in either order: warm with
// warm circulation, cold with cold circulation. Warm beside cold does not.
bool MediaFit(uint16_t a, uint16_t b) {
  return a == b || (a == MEDIUM_ZIRK && b == MEDIUM_WARM) || (a == MEDIUM_WARM && b == MEDIUM_ZIRK) ||
         (a == MEDIUM_KALTZIRK && b == MEDIUM_KALT) || (a == MEDIUM_KALT && b == MEDIUM_KALTZIRK);
}

// The media at a branch: equal, or a circulation with its own water. False, reported and shown, otherwise.
bool CheckBranchMedia(vxNetContainer* container, vxNetBauteil* branch) {
  // The medium to compare with is the branch's own or, if that is none or unknown, the first known
  // one among its neighbours. For a branch without medium beside circulation, warm and cold,
  // circulation is adopted, warm fits it and cold is reported. The check ends at the first misfit.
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

// The last component of a circulation flow path that begins at the start; null otherwise.
const vxNetBauteil* ReturnPointOf(const vxNetFliessweg* circulation, const vxNetBauteil* start) {
  // The path must have at least one section; find makes sure of that before it calls.
  const vxNetTeilstrecke* firstSection = circulation->getTeilstreckeAt(0);
  const vxNetTeilstrecke* lastSection = circulation->getTeilstreckeAt(circulation->getTeilstreckenCount() - 1);
  if (!firstSection || !lastSection || firstSection->getBauteilCount() == 0 || lastSection->getBauteilCount() == 0)
    return nullptr;
  if (firstSection->getBauteilAt(0) != start) return nullptr;
  return lastSection->getBauteilAt(lastSection->getBauteilCount() - 1);
}

// The section that ends with the component; null when there is none.
const vxNetTeilstrecke* EndSectionBeside(const vxNetBauteil* neighbour) {
  const vxNetTeilstrecke* section = neighbour ? neighbour->getTeilstrecke() : nullptr;
  // Holding the neighbour is not enough: a section in which it lies at the beginning or in the
  // middle goes on past that point and is no end of a draw-off.
  if (!section || section->getBauteilCount() == 0 || section->getBauteilAt(section->getBauteilCount() - 1) != neighbour)
    return nullptr;
  return section;
}

bool Touches(const vxNetBauteil* c, const vxNetBauteil* other) {
  for (int i = 0; i < c->getAnschlussCount(); ++i)
    if (Neighbour(c, i) == other) return true;
  return false;
}

}  // namespace

vxZirkDrawOffIndex::vxZirkDrawOffIndex(vxNetContainer& container, const std::vector<const vxZirkAnlage*>& installations)
    : m_paths(container.getFliesswege()) {
  for (const vxZirkAnlage* z : installations) {
    const vxNetBauteil* start = z ? z->getStartBauteil() : nullptr;
    const vxNetBauteil* generator = z ? z->getGenerator() : nullptr;
    // Installations left out here have no entry in the index: indexOf gives -1 for them and find
    // returns null.
    if (!start || !generator) continue;
    // The number is the place the entry is about to get, so it must be read before the push.
    // Heater installations are looked up by the heater, the others by their start component;
    // several can share one key, hence the lists.
    const auto n = static_cast<uint32_t>(m_installations.size());
    const bool heater = IsWaterHeater(generator);
    m_installations.push_back({start, generator, heater});
    (heater ? m_byHeater[generator] : m_byStart[start]).push_back(n);
  }
}

// An installation is recognised by its start and generator together. If its start changes after
// the index was made, as collectZirkulation can do for cold water, the entry no longer matches.
int vxZirkDrawOffIndex::indexOf(const vxZirkAnlage& installation) const {
  for (size_t i = 0; i < m_installations.size(); ++i)
    if (m_installations[i].start == installation.getStartBauteil() &&
        m_installations[i].generator == installation.getGenerator())
      return static_cast<int>(i);
  return -1;
}

// Adds to out the installations whose draw-off way begins at this section, each once. Without a
// heater, the section's last component must touch the installation's start. With one, the heater
// must be the first or last component of the section and touch the start itself.
void vxZirkDrawOffIndex::startsOf(const vxNetTeilstrecke* section, std::vector<uint32_t>& out) const {
  const INT_PTR count = section->getBauteilCount();
  if (count == 0) return;
  const vxNetBauteil* first = section->getBauteilAt(0);
  const vxNetBauteil* last = section->getBauteilAt(count - 1);
  if (!m_byStart.empty()) {
    for (int c = 0; c < last->getAnschlussCount(); ++c) {
      auto found = m_byStart.find(Neighbour(last, c));
      if (found == m_byStart.end()) continue;
      for (uint32_t z : found->second)
        if (std::find(out.begin(), out.end(), z) == out.end()) out.push_back(z);
    }
  }
  if (m_byHeater.empty()) return;
  // A heater's installation looks at the heater where it ends or begins the section.
  for (const vxNetBauteil* end : {first, last}) {
    auto found = m_byHeater.find(end);
    if (found == m_byHeater.end()) continue;
    for (uint32_t z : found->second)
      if (std::find(out.begin(), out.end(), z) == out.end() && Touches(end, m_installations[z].start)) out.push_back(z);
    // In a section of a single component both ends are the same one, and a second look would find
    // nothing new.
    if (first == last) break;
  }
}

// The places of a section form a chain through m_places: m_firstPlace holds the index of its head,
// next leads on, and kNone ends it. The chain holds at most one place per installation, so the
// first match is the only one.
const vxZirkDrawOffIndex::Place* vxZirkDrawOffIndex::placeOf(uint32_t installation,
                                                             const vxNetTeilstrecke* section) const {
  auto found = m_firstPlace.find(section);
  if (found == m_firstPlace.end()) return nullptr;
  for (uint32_t p = found->second; p != kNone; p = m_places[p].next)
    if (m_places[p].installation == installation) return &m_places[p];
  return nullptr;
}

// One walk over the flow paths in their order. A path of a store is its parent's prefix and its own
// tail, and the store's order keeps a path near its parent: the leading sections a flow path shares,
// at the same places, with the one before it were looked at there (each section's first place after
// a start is the earliest flow path's), so only its starts within them are taken over.
void vxZirkDrawOffIndex::build() {
  // The walk runs once, at the first find that needs it; later finds on the same index only look
  // up the places it left.
  m_built = true;
  if (m_installations.empty()) return;
  struct Found {
    uint32_t installation;
    INT_PTR start;
  };
  std::vector<Found> found;  // of the flow path at hand, in the order of their starts
  std::vector<uint32_t> starts;
  std::vector<vxNetFliesswegSections::Piece> before;  // those of the flow path before
  const INT_PTR pathCount = m_paths.GetSize();
  for (INT_PTR q = 0; q < pathCount; ++q) {
    const vxNetFliesswegSections sections = m_paths[q]->getTeilstrecken();
    const vxNetFliesswegSections::Piece* pieces = sections.pieces();
    const size_t pieceCount = sections.pieceCount();
    size_t shared = 0;
    INT_PTR i = 0;
    // Pieces count as shared while they begin at the same address and are no longer than before.
    // After (A,5),(B,3) a path (A,5),(B,2),(C,4) shares both leading pieces; i becomes 7 and the
    // walk resumes with C. A shortened piece must end the comparison, since what follows it sits
    // at other positions than before.
    while (shared < pieceCount && shared < before.size() && pieces[shared].data == before[shared].data &&
           pieces[shared].count <= before[shared].count) {
      i += pieces[shared].count;
      const bool part = pieces[shared].count < before[shared].count;  // the rest of that piece is the other's
      ++shared;
      if (part) break;
    }
    while (!found.empty() && found.back().start >= i) found.pop_back();
    // By now found holds only the starts that lie within the shared sections. As it is ordered by
    // start, taking entries off its end was enough to drop those of the previous path's tail.
    for (size_t p = shared; p < pieceCount; i += pieces[p++].count) {
      for (INT_PTR k = 0; k < pieces[p].count; ++k) {
        const vxNetTeilstrecke* section = pieces[p].data[k];
        // The section is placed for the starts already known before its own starts are looked up,
        // so a place always lies behind its start: with the start at 2 the first place is at 3.
        if (!found.empty()) {
          auto [first, added] = m_firstPlace.try_emplace(section, kNone);
          for (const Found& f : found) {
            bool placed = false;
            // An installation that already has a place at this section keeps it. Since the paths
            // are walked in order, that place belongs to the earliest flow path.
            for (uint32_t e = first->second; e != kNone && !placed; e = m_places[e].next)
              placed = m_places[e].installation == f.installation;
            if (placed) continue;
            // The new place goes to the head of the chain and points to the old head. If the head
            // was 4 and the new entry gets index 9, entry 9 leads to 4 and the map now holds 9.
            m_places.push_back({f.installation, first->second, q, i + k, f.start});
            first->second = static_cast<uint32_t>(m_places.size() - 1);
          }
        }
        starts.clear();
        startsOf(section, starts);
        for (uint32_t z : starts) {
          bool known = false;
          // An installation keeps the first start met on the path; one found at section 1 and
          // again at 4 stays at 1.
          for (const Found& f : found) known = known || f.installation == z;
          if (!known) found.push_back({z, i + k});
        }
      }
    }
    before.assign(pieces, pieces + pieceCount);
  }
}

// Builds the draw-off flow path that belongs to a circulation flow path: from the installation's
// start section to the section that ends beside the circulation's last component. The result is
// newly allocated and the caller owns it; null means that no such way was found.
vxNetFliessweg* vxZirkDrawOffIndex::find(const vxZirkAnlage& installation, const vxNetFliessweg* circulation) {
  const int z = indexOf(installation);
  if (z < 0 || !circulation || circulation->getTeilstreckenCount() == 0) return nullptr;
  if (!m_built) build();
  const Installation& at = m_installations[static_cast<size_t>(z)];
  const vxNetBauteil* returnPoint = ReturnPointOf(circulation, at.start);
  if (!returnPoint) return nullptr;
  // Candidate end sections: their last component touches the return point.
  const Place* best = nullptr;
  // Several end sections can lie beside the return point. The one on the lowest flow path wins,
  // and on the same path the one at the lowest position: path 1 at position 12 goes before path 3
  // at position 8.
  for (int c = 0; c < returnPoint->getAnschlussCount(); ++c) {
    const vxNetTeilstrecke* end = EndSectionBeside(Neighbour(returnPoint, c));
    const Place* place = end ? placeOf(static_cast<uint32_t>(z), end) : nullptr;
    if (place && (!best || place->path < best->path || (place->path == best->path && place->position < best->position)))
      best = place;
  }
  if (!best) return nullptr;
  const vxNetFliessweg* q = m_paths[best->path];
  INT_PTR from = best->start;
  const vxNetTeilstrecke* r = q->getTeilstreckeAt(from);
  // The start section lies before the generator when the generator closes it, and is then left
  // out, as it always is for a cooler. With the start at 2 and the end at 6, a heater at the end
  // of section 2 gives sections 3 to 6; a heater at its beginning gives 2 to 6.
  const bool coolerOrLast = (at.generator->getTypeCode() == BT_WASSERKUEHLER) ||
                            (r->getBauteilCount() > 0 && r->getBauteilAt(r->getBauteilCount() - 1) == at.generator);
  if (coolerOrLast) ++from;
  if (from > best->position) return nullptr;
  auto* drawOff = new vxNetFliessweg;
  for (INT_PTR i = from; i <= best->position; ++i) drawOff->appendTeilstrecke(q->getTeilstreckeAt(i));
  return drawOff;
}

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
  // Emptied before the first possible failure, so a call that gives up does not leave the
  // sections, valves and pumps of an earlier one behind.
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
  // remove tells whether the component was in the list, so the test and the taking are one step
  // below. Each component is visited once, which also ends the search in a loop of pipes. The
  // caller's list is changed: what remains in it is not connected to this start.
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

  // For cold water, the start and the media must be settled before the sections are walked,
  // because the walk sets out from getStartBauteil and compares media at the branches.
  if (!isWarmwasserZirkulation()) {
    // The cold-water circulation starts where it meets the end of a draw-off section.
    std::unordered_set<const vxNetTeilstrecke*> looked;
    // Flow paths share their leading sections; each section's end is examined once.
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
    // Only the circulation bit is exchanged, the other bits of the medium stay. Left as
    // MEDIUM_ZIRK, these components would not fit cold water in MediaFit, and CheckBranchMedia
    // would stop the walk at a tee between the two.
    for (vxNetBauteil* c : reachable)
      if (c->getMedium() & MEDIUM_ZIRK)
        c->setMedium(static_cast<uint16_t>((c->getMedium() & ~MEDIUM_ZIRK) | MEDIUM_KALTZIRK));
  }

  // The walk: a section runs from a component of W to the next branch, end or mixing point.
  vxNetFliessweg scratch;
  std::vector<vxNetTeilstrecke*> created;
  smallbuffer work;
  smallbuffer current;
  // Turns the gathered components into a section and empties the buffer in any case. When
  // addTeilstrecke returns null nothing is recorded, so created holds real sections only.
  auto close = [&]() {
    if (vxNetTeilstrecke* section = scratch.addTeilstrecke(current)) {
      created.push_back(section);
      addTeilstrecke(section);
    }
    current.clear();
  };
  // Entering a section and leaving the reachable set belong together: this keeps a component out
  // of a second section and lets the outer loop come to an end.
  auto take = [&](vxNetBauteil* c) {
    current.insert(c);
    reachable.erase(c);
  };
  // Each way out of a branch that has not been walked yet becomes the beginning of a later
  // section.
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
    // A queued component may have been taken by another section while it waited, for instance when
    // two branches lead to the same pipe.
    if (!reachable.count(b)) continue;
    take(b);
    // A branch that begins a section, as when two tees are joined directly or the start itself is
    // one, forms a section by itself.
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
      // The branch closes the section that arrives at it, and the sections leaving it begin with
      // the components beyond. Pipe a, tee T and pipes b and c give {a, T}, {b} and {c}.
      // determineFliesswege relies on this when it looks for successors beside a section's last
      // component.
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
      // A component with a single connection is the end of the pipe and still belongs to the
      // section.
      if (n->getAnschlussCount() == 1) {
        take(n);
        close();
        break;
      }
      // The component at which the diameter changes is not taken. It is queued and begins the next
      // section, so the sections are split in front of it.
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
  // The generator is listed with the pumps whatever its type.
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
bool vxZirkAnlage::determineFliesswege(vxNetContainer* container, vxZirkDrawOffIndex* drawOffs) {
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
  // The sections are entered in rising order, so a component's list of holders is sorted by
  // section index.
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
      // Neighbours within the same section are no successors, and the heater is where the
      // circulation closes; a link across it would lead out of the circulation again.
      if (!n || s->containsBauteil(n) || (heater && n == m_generator)) continue;
      auto found = holders.find(n);
      if (found == holders.end()) continue;
      for (INT_PTR k : found->second) {
        // Links lead only to sections with a higher index. That rules out cycles, and the
        // expansion below ends because of it.
        if (k <= i) continue;
        s->addNachfolger(m_zirkTeilstrecken[k]);
        // A section reached from two sides closes a loop of circulation pipes.
        if (++predecessors[static_cast<size_t>(k)] > 1) mesh = true;
      }
    }
  }

  // Expansion: every way from the start section along the successors.
  std::vector<vxNetFliessweg*> paths;
  // A mesh found among the links leaves the list of paths empty, since its ways would not be
  // unambiguous.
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
    // The list grows while it is walked: a copy added here still gets its turn in the same pass.
    // The paths are reached through pointers, so growth of the vectors does not disturb f.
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
    // A path whose last section has no successor is complete and drops out, so later passes do not
    // touch it.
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
  std::optional<vxZirkDrawOffIndex> own;
  // A shared index saves a walk over all flow paths per installation. If none is given, or it does
  // not hold this installation, one is built for this installation alone; own keeps it alive until
  // the function returns.
  if (!drawOffs || !drawOffs->holds(*this)) drawOffs = &own.emplace(*container, std::vector<const vxZirkAnlage*>{this});
  std::vector<vxNetFliessweg*> kept;
  std::vector<vxNetFliessweg*> aside;
  // Runs backwards, while kept and aside are filled at the front, so both end up in the original
  // order. When several paths lack a partner, the one reported is the last of them.
  for (size_t p = paths.size(); p-- > 0;) {
    vxNetFliessweg* f = paths[p];
    vxNetFliessweg* partner = drawOffs->find(*this, f);
    if (!partner) {
      vxNetTeilstrecke* last = f->lastTeilstrecke();
      vxNetBauteil* end =
          last && last->getBauteilCount() > 0 ? last->getBauteilAt(last->getBauteilCount() - 1) : nullptr;
      // A circulation path that ends in a BT_ABSCHLUSS may do without a draw-off path. It is set
      // aside and later follows the paths with a partner.
      if (end && end->getTypeCode() == BT_ABSCHLUSS) {
        aside.insert(aside.begin(), f);
        continue;
      }
      // Nothing has been handed over up to this point, so all paths go to the container exactly
      // once, including those that already have a partner.
      std::vector<vxNetFliessweg*> all(paths);
      handOver(all);
      // A path that stops at a dead end or a consumer gets its own message, as its end is the
      // thing to look at; otherwise the connection to the draw-off side is named.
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
    // The partner returned by find belongs to the installation from here on; the circulation path
    // only refers to it.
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
      // Partners share their leading sections, which are listed once: [3, 4, 5] and [3, 4, 6] add
      // 3, 4, 5 and 6.
      if (!drawOffSections.insert(section).second) continue;
      m_entnahmeTeilstrecken.Add(section);
      for (INT_PTR j = 0; j < section->getBauteilCount(); ++j) {
        m_entnahmeBauteile.Add(section->getBauteilAt(j));
        section->getBauteilAt(j)->setOwner(section);
      }
    }
  }
  // A separate loop after all sections are collected. A section on several flow paths gets a
  // setOwner call from each of them, the last one from the path that comes latest in kept, and a
  // partner's calls follow those of its circulation path.
  for (vxNetFliessweg* f : kept) {
    for (vxNetFliessweg* part : {f, f->getZirkPartner()}) {
      if (!part) continue;
      part->setOwner(this);
      for (INT_PTR i = 0; i < part->getTeilstreckenCount(); ++i) part->getTeilstreckeAt(i)->setOwner(part);
    }
  }
  // Paths that were set aside count too: an installation with nothing but such paths succeeds
  // without any draw-off section.
  if (!kept.empty()) return true;
  ReportTo(Reports(container), kReportError, kLevelFirst,
           TranslateModuleText(L"Zirkulationsfließwege konnten nicht ermittelt werden"), CString(), {});
  return false;
}

// Without recompute it returns the partner stored at the path, which the installation owns. With
// recompute it builds an index for this installation, which walks the container's flow paths anew,
// and returns a new path that the caller owns; the stored partner stays as it was.
vxNetFliessweg* vxZirkAnlage::findEntnahmeFliessweg(vxNetContainer* container, vxNetFliessweg* path, bool recompute) {
  vxNetBauteil* start = getStartBauteil();
  if (!path || !m_generator || !start) return nullptr;
  if (!recompute) return path->getZirkPartner();
  if (!container || path->getTeilstreckenCount() == 0) return nullptr;
  return vxZirkDrawOffIndex(*container, {this}).find(*this, path);
}
