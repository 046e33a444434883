// Pipe sections cut from the graph's edges in flow direction, the installation's flow paths made
// from the graph's paths and the section kinds.
#include <algorithm>

#include "netmodel/CHzAnlagenGraph.h"
#include "netmodel/vxNetAnlage.h"

bool CHzAnlagenGraph::buildSections() {
  // An edge can lie on many paths but must be cut only once, hence the test for empty sections.
  // Cutting relies on the component order that checkTopology has established through orientEdges.
  for (FlowPath* p : m_paths) {
    for (EdgeB* e : p->supply)
      if (e->sections.IsEmpty()) buildEdgeSections(*e, true);
    for (EdgeB* e : p->ret)
      if (e->sections.IsEmpty()) buildEdgeSections(*e, false);
  }
  for (EdgeB* e : m_edges) {
    // Return edges were oriented away from the source, against their flow. Both the order of the
    // sections and the components within each are reversed, so that they run toward the source.
    if (e->kind == EdgeB::kRuecklauf) {
      vxNetTeilstreckeArray& s = e->sections;
      for (INT_PTR i = 0, j = s.GetSize() - 1; i < j; ++i, --j) std::swap(s[i], s[j]);
      for (vxNetTeilstrecke* section : s) section->reverseBauteile();
    } else if (e->kind == EdgeB::kVerbraucher && e->sections.GetSize() > 2) {
      moveConsumerEdgeValves(*e);
    }
  }
  return true;
}

// The section breaks behind the consumer of a consumer edge move to the front of the section that
// follows them, so that a valve after the consumer opens the section it regulates.
void CHzAnlagenGraph::moveConsumerEdgeValves(EdgeB& edge) {
  vxNetTeilstreckeArray& s = edge.sections;
  // The search runs backward for the section that ends with the consumer. If it is the last one,
  // nothing follows that could take over a component.
  INT_PTR k = s.GetSize() - 1;
  while (k >= 0 && !isConsumer(s[k]->lastBauteil())) --k;
  if (k == s.GetSize() - 1) return;
  const INT_PTR start = k + 1;
  INT_PTR i = start;
  // Each section hands its last component to the next: [p, v] [q, w] [r] becomes [p] [v, q] [w,
  // r]. The component's link to its section is updated along with the move.
  while (i + 1 < s.GetSize()) {
    vxNetTeilstrecke* from = s[i];
    vxNetTeilstrecke* to = s[i + 1];
    vxNetBauteil* moved = from->lastBauteil();
    if (moved) {
      from->removeBauteil(moved);
      to->insertBauteilFirst(moved);
      moved->setTeilstrecke(to);
    }
    // A section emptied by the move is taken out of both lists before it is deleted, so neither
    // keeps a dangling pointer. The index stays, because the following section has moved into this
    // place.
    if (from->getBauteilCount() == 0) {
      s.RemoveAt(i);
      auto own = std::find(m_ownSections.begin(), m_ownSections.end(), from);
      if (own != m_ownSections.end()) m_ownSections.RemoveAt(own - m_ownSections.begin());
      delete from;
      if (s.GetSize() < 2) return;
      continue;
    }
    ++i;
  }
}

void CHzAnlagenGraph::buildEdgeSections(EdgeB& edge, bool supplyList) {
  // The consumer edge is in both lists of a path and is cut from the supply side alone.
  if (!supplyList && edge.kind == EdgeB::kVerbraucher) return;
  auto* current = new vxNetTeilstrecke;
  const size_t n = edge.components.size();
  for (size_t k = 0; k < n; ++k) {
    vxNetBauteil* c = getBauteil(edge.components[k]);
    if (!c) continue;
    // Inner components close a section when they are linked; the two end components never do. For
    // S, p, v, q, T with source S and linked v, the supply side gives [S, p, v] and [q, T].
    if (k > 0 && k + 1 < n) {
      // A component with more than two connections is listed in the section but not tied to it,
      // since several sections can meet there.
      if (c->getAnschlussCount() <= 2) c->setTeilstrecke(current);
      current->addBauteil(c);
      if (c->isLinked()) {
        edge.sections.Add(current);
        m_ownSections.Add(current);
        current = new vxNetTeilstrecke;
      }
    } else if (!isSource(c)) {
      current->addBauteil(c);
      if (c->getAnschlussCount() != 3) c->setTeilstrecke(current);
    } else if (k == 0 && supplyList) {
      current->addBauteil(c);
    }
  }
  if (current->getBauteilCount() > 0) {
    edge.sections.Add(current);
    m_ownSections.Add(current);
  } else {
    delete current;
  }
}

void CHzAnlagenGraph::createFliesswege() {
  if (!m_anlage) return;
  const bool withDecouplers = m_anlage && m_anlage->getDecouplers().GetSize() > 0;
  for (FlowPath* p : m_paths) {
    vxNetTeilstreckeArray supplySections, returnSections;
    for (EdgeB* e : p->supply)
      for (vxNetTeilstrecke* s : e->sections) supplySections.Add(s);
    // The return edges are walked from the consumer back to the source, which together with the
    // reversal in buildSections yields flow order. Consumer and bypass edges are skipped because
    // the supply list already contributed their sections.
    for (size_t k = p->ret.size(); k-- > 0;) {
      EdgeB* e = p->ret[k];
      if (e->kind == EdgeB::kVerbraucher || e->kind == EdgeB::kBypass) continue;
      for (vxNetTeilstrecke* s : e->sections) returnSections.Add(s);
    }
    vxNetBauteilArray decouplers;
    if (withDecouplers) {
      auto collect = [&](const std::vector<EdgeB*>& list) {
        for (EdgeB* e : list) {
          vxNetBauteil* c = e->getToBauteil(*this);
          if (!c || !c->isHydraulicDecoupler()) continue;
          bool held = false;
          for (vxNetBauteil* d : decouplers) held = held || d == c;
          if (!held) decouplers.Add(c);
        }
      };
      collect(p->supply);
      if (p->supply.empty()) collect(p->ret);
    }
    // This guards the front() call below, which needs at least one edge in one of the lists.
    if (p->supply.empty() && p->ret.empty()) continue;
    auto* path = new vxNetFliessweg;
    m_anlage->addFliessweg(path);
    if (!supplySections.IsEmpty()) {
      p->supply.back()->collectEndBauteile(*this, path->getEndBauteile());
      for (vxNetTeilstrecke* s : supplySections) path->addTeilstrecke(s);
      for (vxNetTeilstrecke* s : returnSections) path->addTeilstrecke(s);
    } else if (!returnSections.IsEmpty()) {
      p->ret.back()->collectEndBauteile(*this, path->getEndBauteile());
      for (vxNetTeilstrecke* s : returnSections) path->addTeilstrecke(s);
    }
    EdgeB* first = p->supply.empty() ? p->ret.front() : p->supply.front();
    path->setSource(first->getFromBauteil(*this));
    for (vxNetBauteil* d : decouplers) path->getDecouplers().Add(d);
  }
}

void CHzAnlagenGraph::collectTeilstrecken() {
  if (!m_anlage) return;
  for (EdgeB* e : m_edges)
    for (vxNetTeilstrecke* s : e->sections) m_anlage->addTeilstrecke(s);
  // This drops the pointers without deleting the sections, which the edges and the installation go
  // on using.
  m_ownSections.RemoveAll();
}

void CHzAnlagenGraph::setSectionKinds() {
  HzLineKind value = kHzLineBranch;
  for (FlowPath* p : m_paths)
    for (const std::vector<EdgeB*>* list : {&p->supply, &p->ret})
      for (EdgeB* e : *list) {
        // The branch-line flag is tested before the kind, because a branch line also has the kind
        // of a supply or return edge and would otherwise be marked as a main line.
        if (e->branchLine)
          value = kHzLineBranch;
        else if (e->kind == EdgeB::kVerbraucher)
          value = kHzLineConsumerGroup;
        else if (e->kind == EdgeB::kVorlauf || e->kind == EdgeB::kRuecklauf)
          value = kHzLineMain;
        else if (e->kind == EdgeB::kBypass)
          value = kHzLineBypass;
        for (vxNetTeilstrecke* s : e->sections) s->setKind(value);
      }
  // This pass must come last: edges shared with the flow paths already have a kind, and the
  // generator kind replaces it.
  for (FlowPath* p : m_generatorPaths)
    for (const std::vector<EdgeB*>* list : {&p->supply, &p->ret})
      for (EdgeB* e : *list)
        for (vxNetTeilstrecke* s : e->sections) s->setKind(kHzLineGenerator);
}
