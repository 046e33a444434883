// Flow paths on the installation graph and the checks of the circuit: distance labels, the
// traces to the main source, consumer, branch-line, generator and bypass paths.
#include <algorithm>

#include <corebase/StringFormat.h>
#include <netframework/TextHelpers.h>

#include "netmodel/CHzAnlagenGraph.h"
#include "netmodel/vxNetAnlage.h"
#include "heatnet/HzReportLevels.h"

namespace {

// Report headings go to report() as plain literals, while the message texts pass through Text() at
// the place of the call.
const wchar_t* const kGeometry = L"Fehlerhafte Netzgeometrie";
const wchar_t* const kGeometryError = L"Fehler Netzgeometrie";
const wchar_t* const kConstruction = L"Fehler Konstruktion";
const wchar_t* const kFaultyConstruction = L"Fehlerhafte Konstruktion";
const wchar_t* const kCircuit = L"Fehlerhafte hydraulische Schaltung";

// Side 2 (supply) passes no return edge, side 3 no supply edge.
bool IsOpposite(int kind, int side) {
  // Kinds that are neither supply nor return count as opposite to nothing and pass on both sides.
  // Code that must keep consumer edges out, such as labelFrom, therefore tests for them itself.
  return (side == EdgeB::kVorlauf && kind == EdgeB::kRuecklauf) ||
         (side == EdgeB::kRuecklauf && kind == EdgeB::kVorlauf);
}

bool Holds(const std::vector<Node*>& list, const Node* node) {
  return std::find(list.begin(), list.end(), node) != list.end();
}

CString Text(const wchar_t* text) { return TranslateModuleText(text); }

}  // namespace

// ---- Edges toward the source

EdgeB* EdgeB::pickEdgeAtNode(CHzAnlagenGraph& graph, Node* node, int side) {
  if (!node) return nullptr;
  EdgeB* best = nullptr;
  // The search starts from this edge's own label and accepts only smaller ones, so each step of a
  // trace gets strictly closer to label 0 and cannot circle. With own label 5 and neighbours 7, 3,
  // 3 and -1, the first edge labelled 3 wins; with no smaller neighbour the result is null.
  int32_t bestLabel = label;
  for (uint32_t i : node->getEdges()) {
    EdgeB* e = graph.getEdge(static_cast<int32_t>(i));
    // A negative label means that labelFrom never reached the edge. It would otherwise win every
    // comparison and lead the trace away from the source.
    if (!e || e == this || e->label < 0 || IsOpposite(e->kind, side)) continue;
    if (e->label < bestLabel) {
      best = e;
      bestLabel = e->label;
    }
  }
  return best;
}

// A consumer edge joins both sides of the circuit, so the node to leave it by depends on the side
// being traced. Any other edge may lie in either direction and is tried at both ends.
EdgeB* EdgeB::nextTowardSource(CHzAnlagenGraph& graph, int side) {
  if (kind == kVerbraucher) {
    Node* supply = nullptr;
    Node* ret = nullptr;
    findSupplyAndReturnNodes(graph, supply, ret);
    Node* at = side == kVorlauf ? supply : ret;
    return at ? pickEdgeAtNode(graph, at, side) : nullptr;
  }
  // The to-node is consulted only when the from-node offers no smaller label, so a smaller label
  // at the from-node is taken even if the to-node has a still lower one.
  if (EdgeB* e = pickEdgeAtNode(graph, getFromNode(graph), side)) return e;
  return pickEdgeAtNode(graph, getToNode(graph), side);
}

namespace {

// The answer of a consumer that stands for another component: its connection's system name.
int CopySide(const vxNetBauteil* c, int connection) {
  // The result uses the numbering of getMediumSide(), 1 for supply and 0 for return, and not the
  // edge kinds 2 and 3. -1 leaves the caller's nodes untouched.
  vxNetAnschluss* a = nullptr;
  if (!c->getAnschluss(connection, a) || !a) return -1;
  if (a->systemName == L"HSW_VFM") return 1;
  if (a->systemName == L"HRW_VFM") return 0;
  return -1;
}

bool HasCopySystemName(const vxNetBauteil* c) {
  for (int k = 0; k < c->getAnschlussCount(); ++k) {
    vxNetAnschluss* a = c->getAnschlussAt(k);
    if (a && (a->systemName == L"HSW_VFM" || a->systemName == L"HRW_VFM")) return true;
  }
  return false;
}

}  // namespace

// The first pipe or consumer met from each end tells which medium is present there, and the node
// at that end is assigned accordingly. A pipe of side 1 at the front and one of side 0 at the back
// give supply = from-node and ret = to-node. A node that cannot be decided stays null, and callers
// use the nodes even when the result is false.
bool Edge1::findSupplyAndReturnNodes(CHzAnlagenGraph& graph, Node*& supply, Node*& ret) {
  supply = ret = nullptr;
  Node* from = getFromNode(graph);
  Node* to = getToNode(graph);
  auto decide = [&](int side, Node* node) {
    if (side == 1) supply = node;
    if (side == 0) ret = node;
  };
  // The last component is left to the backward scan. Writing the bound as k + 1 < size() also
  // keeps an empty list from wrapping around.
  for (size_t k = 0; k + 1 < components.size(); ++k) {
    vxNetBauteil* c = graph.getBauteil(components[k]);
    if (!c) continue;
    if (graph.isConsumer(c)) {
      if (c->hasCopySource()) decide(CopySide(c, 0), from);
      break;
    }
    if (c->isRohr()) {
      decide(c->getMediumSide(), from);
      break;
    }
  }
  // The decrement inside the condition lets the unsigned index reach 0 and then stop, so an empty
  // list runs no pass.
  for (size_t k = components.size(); k-- > 0;) {
    vxNetBauteil* c = graph.getBauteil(components[k]);
    if (!c) continue;
    if (c->isRohr()) {
      decide(c->getMediumSide(), to);
      break;
    }
    if (graph.isConsumer(c)) {
      // Connection 1 answers for the rear end here, as connection 0 does for the front end in the
      // scan above.
      if (c->hasCopySource()) decide(CopySide(c, 1), to);
      break;
    }
  }
  // If both ends report the same side, the second assignment replaces the first and the other node
  // stays null, which makes the result false.
  return supply && ret;
}

// A consumer edge should run from supply to return. The forward scan looks at the components ahead
// of the consumer: a return pipe there means the edge lies the wrong way round, a supply pipe
// means it is right. Only if that part settles nothing does the scan from the back decide, with
// the answers swapped.
bool Edge1::needsReversal(CHzAnlagenGraph& graph) const {
  if (kind != kVerbraucher) return false;
  for (uint32_t i : components) {
    vxNetBauteil* c = graph.getBauteil(i);
    if (!c) continue;
    if (graph.isConsumer(c)) {
      if (c->hasCopySource() && HasCopySystemName(c)) return true;
      // Past the consumer the pipes belong to its other side, so the forward scan must not read
      // them as the front end.
      break;
    }
    if (c->isRohr() && c->getMediumSide() == 0) return true;
    if (c->isRohr() && c->getMediumSide() == 1) return false;
  }
  for (size_t k = components.size(); k-- > 0;) {
    vxNetBauteil* c = graph.getBauteil(components[k]);
    if (!c) continue;
    if (graph.isConsumer(c)) return c->hasCopySource() && HasCopySystemName(c);
    if (c->isRohr() && c->getMediumSide() == 0) return false;
    if (c->isRohr() && c->getMediumSide() == 1) return true;
  }
  return false;
}

Node* EdgeB::findNodeWithEdgeOfKind(CHzAnlagenGraph& graph, int wanted) {
  for (Node* n : {getFromNode(graph), getToNode(graph)}) {
    // Nodes at a source are skipped because supply and return edges can both start there, so a
    // match at such a node would not show where this edge joins the net.
    if (!n || graph.isSource(graph.getBauteil(n->getComponentIndex()))) continue;
    for (uint32_t i : n->getEdges()) {
      EdgeB* e = graph.getEdge(static_cast<int32_t>(i));
      // The edge itself is excluded; otherwise an edge searching for its own kind, as the dead
      // ends in buildConsumerFlowPaths do, would find itself at its free end.
      if (e && e != this && e->kind == wanted) return n;
    }
  }
  return nullptr;
}

// ---- Flow paths

void FlowPath::reverse() {
  // Traces are collected from the far end toward the source. After this call the source edge is at
  // the front and the consumer, branch line or bypass at the back, which is the order checkEnds,
  // orientEdges and the section code rely on. The components inside the edges are not turned.
  std::reverse(supply.begin(), supply.end());
  std::reverse(ret.begin(), ret.end());
}

// Only pipes contribute. A consumer edge ends both the supply and the return list, so its pipes
// enter the sum twice.
double FlowPath::sumPipeLength(CHzAnlagenGraph& graph) const {
  double sum = 0.0;
  for (const std::vector<EdgeB*>* list : {&supply, &ret})
    for (EdgeB* e : *list)
      for (uint32_t i : e->components)
        if (vxNetBauteil* c = graph.getBauteil(i); c && c->isRohr()) sum += c->calculateDrawnLength();
  return sum;
}

bool FlowPath::checkEnds(CHzAnlagenGraph& graph) {
  const CString unknown = Text(L"Unbekannter Fehler");
  if (supply.empty() && ret.empty()) {
    graph.report(kLevelFirst, kGeometryError, unknown, nullptr);
    return false;
  }
  for (const std::vector<EdgeB*>* list : {&supply, &ret}) {
    if (list->empty()) continue;
    const EdgeB* first = list->front();
    const EdgeB* last = list->back();
    // Either end of the first edge may hold the source, because the edges have not been oriented
    // when this test runs.
    const bool atSource = !first->components.empty() &&
                          (graph.isSourceAt(first->components.front()) || graph.isSourceAt(first->components.back()));
    // After reverse() the back of a list is the edge the trace started from, so it has to be a
    // consumer, a bypass or a branch line.
    const bool endsWell = last->kind == EdgeB::kVerbraucher || last->kind == EdgeB::kBypass || last->branchLine;
    if (!atSource || !endsWell) {
      graph.report(kLevelFirst, kGeometryError, unknown, nullptr);
      return false;
    }
  }
  return true;
}

// Whole component indices are compared (any installation size).
void FlowPath::orientEdges(CHzAnlagenGraph& graph, std::vector<EdgeB*>& list, bool supplyList) {
  // Each edge is turned so that its first component is the last one of the edge before it, which
  // makes the list one chain leading away from the source. If the previous edge ends in component
  // 7, an edge stored as 9, 8, 7 is reversed to 7, 8, 9. Return edges are turned the same way,
  // against their flow, and buildSections later reverses their sections.
  EdgeB* previous = nullptr;
  for (EdgeB* e : list) {
    // Consumer edges are left out of the chaining because their direction follows from the medium
    // at their ends and not from the neighbouring edge.
    if (e->kind == EdgeB::kVerbraucher || e->components.empty()) continue;
    auto* edge = static_cast<Edge1*>(e);
    if (!previous) {
      if (!graph.isSourceAt(edge->components.front())) edge->reverse();
    } else if (edge->components.front() != previous->components.back()) {
      edge->reverse();
    }
    previous = edge;
  }
  // The consumer edge is shared by both lists of a path, so it is turned in the supply pass alone.
  if (supplyList && !list.empty() && list.back()->kind == EdgeB::kVerbraucher) {
    auto* last = static_cast<Edge1*>(list.back());
    if (last->needsReversal(graph)) last->reverse();
  }
}

bool FlowPath::check(CHzAnlagenGraph& graph) {
  // Orientation takes the front edge as the anchor at the source, so the ends have to be checked
  // first.
  if (!checkEnds(graph)) return false;
  orientEdges(graph, supply, true);
  orientEdges(graph, ret, false);
  return true;
}

void FlowPath::collectJunctionNodes(CHzAnlagenGraph& graph, std::vector<Node*>& supplyJunctions,
                                    std::vector<Node*>& returnJunctions) const {
  // Labels serve as marks here and not as distances: checkMultipleGenerators sets the edges of
  // generator paths to 1 and all others to 0 beforehand. A node qualifies when an edge that is
  // neither marked nor a branch line leaves it, meaning that the generator line meets the rest of
  // the net there. The lists grow over several calls, and Holds keeps a node from being entered
  // twice.
  auto collect = [&](const std::vector<EdgeB*>& list, std::vector<Node*>& junctions) {
    for (EdgeB* e : list)
      for (Node* n : {e->getFromNode(graph), e->getToNode(graph)}) {
        if (!n || Holds(junctions, n)) continue;
        for (uint32_t i : n->getEdges()) {
          EdgeB* other = graph.getEdge(static_cast<int32_t>(i));
          if (other && !other->branchLine && other->label <= 0) {
            junctions.push_back(n);
            break;
          }
        }
      }
  };
  collect(supply, supplyJunctions);
  collect(ret, returnJunctions);
}

// ---- Labels and traces

bool CHzAnlagenGraph::labelDistances(Node* source) {
  if (!source) return false;
  setAllDistances(-1);
  // Both passes write into the same label field. Return edges are still at -1 after the supply
  // pass because IsOpposite kept them out, so the second pass can label them from the same source.
  labelFrom(EdgeB::kVorlauf, source, nullptr);
  labelFrom(EdgeB::kRuecklauf, source, nullptr);
  for (EdgeB* e : m_edges)
    if (e->kind == EdgeB::kVerbraucher) e->label = EdgeB::kUnreachableLabel;
  return true;
}

// Depth-first labels as the recursive rule gives them, on a stack of its own. Labels are only ever
// set here, so an edge passed over at a node stays passed over: each node's edge list is scanned
// once per visit.
bool CHzAnlagenGraph::labelFrom(int side, Node* node, EdgeB* reachedFrom) {
  // The labels are depths along the path the search happened to take, not shortest distances.
  // Edges at the source get -1 + 1 = 0, the next ones 1, then 2. Each labelled edge thus has a
  // neighbour one lower, which is what the traces follow.
  if (!node) return true;
  struct Frame {
    Node* node;
    int32_t label;  // label of the edge the node was reached by, -1 for none
    size_t next;
  };
  std::vector<Frame> stack{Frame{node, reachedFrom ? reachedFrom->label : -1, 0}};
  while (!stack.empty()) {
    Frame& f = stack.back();
    const std::vector<uint32_t>& edges = f.node->getEdges();
    EdgeB* found = nullptr;
    while (f.next < edges.size()) {
      EdgeB* e = m_edges[edges[f.next++]];
      // Consumer edges are barred because a pass running through one would cross from the supply
      // side into the return side.
      if (e->label < 0 && e->kind != EdgeB::kVerbraucher && !IsOpposite(e->kind, side)) {
        found = e;
        break;
      }
    }
    if (!found) {
      stack.pop_back();
      continue;
    }
    found->label = f.label + 1;
    // A self-loop is labelled; its other end is this node, which has nothing new to offer
    // beyond the scan it is already in.
    Node* other = getNode(found->fromNode) == f.node ? getNode(found->toNode) : getNode(found->fromNode);
    // push_back may move the frames in memory, so the reference f must not be used after it; the
    // next pass fetches the top frame again.
    if (other) stack.push_back(Frame{other, found->label, 0});
  }
  return true;
}

bool CHzAnlagenGraph::traceToSource(int side, EdgeB* start, std::vector<EdgeB*>& list) {
  list.push_back(start);
  // A labelled trace goes down strictly, so it ends within the number of edges.
  for (size_t steps = 0; steps <= m_edges.size(); ++steps) {
    // From a consumer the list grows as consumer, 2, 1, 0 and the trace succeeds at label 0. A
    // start edge that already has label 0 finds nothing lower and yields false, leaving only
    // itself in the list.
    EdgeB* next = list.back()->nextTowardSource(*this, side);
    if (!next) return false;
    list.push_back(next);
    if (next->label <= 0) return true;
  }
  return false;
}

bool CHzAnlagenGraph::traceFromSourceNode(int side, Node* source, std::vector<EdgeB*>& list) {
  if (!source) return false;
  EdgeB* first = nullptr;
  // The first edge of the wanted kind at the source node starts the trace; side and kind share the
  // same numbering. This is meant for the further sources, since an edge at the main source has
  // label 0 and no lower neighbour.
  for (uint32_t i : source->getEdges())
    if (m_edges[i]->kind == side) {
      first = m_edges[i];
      break;
    }
  if (!first) return false;
  list.push_back(first);
  for (size_t steps = 0; steps <= m_edges.size(); ++steps) {
    EdgeB* next = list.back()->nextTowardSource(*this, side);
    if (!next) return false;
    list.push_back(next);
    if (next->label < 1) return true;
  }
  return false;
}

bool CHzAnlagenGraph::buildConsumerFlowPaths(Node* mainSource) {
  std::vector<EdgeB*> consumers;
  // The labels of labelDistances must be in place before this call, as the traces below have
  // nothing else to go by.
  if (!collectEdgesOfKind(EdgeB::kVerbraucher, consumers)) {
    report(kLevelFirst, kGeometry, Text(L"Kein Verbraucher ausgehend von diesem Erzeuger gefunden!"),
           getBauteil(mainSource->getComponentIndex()));
    return false;
  }
  bool result = true;
  for (EdgeB* e : consumers) {
    Node* supplyNode = nullptr;
    Node* returnNode = nullptr;
    e->findSupplyAndReturnNodes(*this, supplyNode, returnNode);
    std::vector<EdgeB*> supply, ret;
    // A consumer attached directly to a source may have no edge to step to, so the trace fails
    // although the connection is sound. The list then holds the consumer edge alone.
    const bool supplySound = supplyNode && (traceToSource(EdgeB::kVorlauf, e, supply) ||
                                            isSource(getBauteil(supplyNode->getComponentIndex())));
    const bool returnSound = returnNode && (traceToSource(EdgeB::kRuecklauf, e, ret) ||
                                            isSource(getBauteil(returnNode->getComponentIndex())));
    if (supplySound && returnSound) {
      auto* path = new FlowPath;
      path->supply = std::move(supply);
      path->ret = std::move(ret);
      path->reverse();
      m_paths.push_back(path);
      continue;
    }
    // The message is placed at the first node that is known, the supply node by preference, so
    // that it can point at a component even when neither side was decided.
    Node* at = supplyNode ? supplyNode : returnNode ? returnNode : e->getFromNode(*this);
    CString text = Text(L"Kein Erzeuger ausgehend von diesem Bauteil gefunden!");
    text += L"\n";
    text += Text(
        L"@zus\u00e4tzliche Informationen zu dem Fehler, das kein Erzeuger ausgehend von einem Bauteil gefunden "
        L"wurde@M\u00f6gliche Ursachen:\n- Kurzschluss von Vor- und R\u00fccklauf\n- Vermaschung im Netz\n\nHinweis: "
        L"Ursachen k\u00f6nnen auch an einem anderen Ort liegen, als hier gezeigt.");
    report(kLevelFirst, kGeometry, text, at ? getBauteil(at->getComponentIndex()) : nullptr, true);
    result = false;
  }
  for (EdgeB* e : m_edges) {
    Node* from = getNode(e->fromNode);
    Node* to = getNode(e->toNode);
    // A node with a single edge is a dead end, so this loop picks out the branch lines. They get a
    // path with only one list filled, according to the edge's kind.
    if (!((from && from->getEdgeCount() == 1) || (to && to->getEdgeCount() == 1))) continue;
    Node* junction = e->findNodeWithEdgeOfKind(*this, e->kind);
    if (!junction) {
      report(kLevelFirst, kGeometryError, Text(L"Unbekannter Fehler"), nullptr);
      result = false;
      continue;
    }
    std::vector<EdgeB*> list;
    if (traceToSource(e->kind, e, list)) {
      auto* path = new FlowPath;
      if (e->kind == EdgeB::kVorlauf)
        path->supply = std::move(list);
      else
        path->ret = std::move(list);
      path->reverse();
      m_paths.push_back(path);
    } else {
      report(kLevelFirst, kGeometry,
             Text(e->kind == EdgeB::kVorlauf
                      ? L"Von diesem Bauteil aus wurde kein Weg \u00fcber den Vorlauf zur\u00fcck zum Haupt-Erzeuger "
                        L"gefunden."
                      : L"Von diesem Bauteil aus wurde kein Weg \u00fcber den R\u00fccklauf zur\u00fcck zum "
                        L"Haupt-Erzeuger gefunden."),
             getBauteil(junction->getComponentIndex()));
    }
  }
  return result;
}

// The longer path sorts first: lengths 12 and 8 compare as -1. NaN goes behind every number and
// equals another NaN, because plain comparisons with NaN would break the consistent ordering that
// std::stable_sort requires.
int CompareHzFlowPathsByLength(const FlowPath* a, const FlowPath* b) {
  const double x = a->length, y = b->length;
  if (std::isnan(x) || std::isnan(y)) return std::isnan(x) == std::isnan(y) ? 0 : std::isnan(x) ? 1 : -1;
  return x > y ? -1 : y > x ? 1 : 0;
}

void CHzAnlagenGraph::sortFlowPaths(std::vector<FlowPath*>& paths) {
  // Paths ending in a consumer on both sides come first, then others with both lists, then those
  // with only one. Within a group the longest leads and equal lengths keep their order.
  // checkMultipleGenerators depends on this when it takes m_paths.front() as the longest consumer
  // circuit.
  std::vector<FlowPath*> groups[3];
  for (FlowPath* p : paths) {
    p->length = p->sumPipeLength(*this);
    const bool both = !p->supply.empty() && !p->ret.empty();
    const bool consumerEnds =
        both && p->supply.back()->kind == EdgeB::kVerbraucher && p->ret.back()->kind == EdgeB::kVerbraucher;
    groups[consumerEnds ? 0 : both ? 1 : 2].push_back(p);
  }
  paths.clear();
  for (std::vector<FlowPath*>& g : groups) {
    std::stable_sort(g.begin(), g.end(),
                     [](const FlowPath* a, const FlowPath* b) { return CompareHzFlowPathsByLength(a, b) < 0; });
    paths.insert(paths.end(), g.begin(), g.end());
  }
}

bool CHzAnlagenGraph::buildGeneratorFlowPaths(const std::vector<Node*>& sources) {
  if (sources.size() < 2) return true;
  bool result = true;
  std::vector<FlowPath*> kept;
  // Index 0 is the main source that all labels were measured from, so only the further sources
  // need a path to it.
  for (size_t s = 1; s < sources.size(); ++s) {
    std::vector<EdgeB*> supply, ret;
    vxNetBauteil* at = getBauteil(sources[s]->getComponentIndex());
    if (!traceFromSourceNode(EdgeB::kVorlauf, sources[s], supply)) {
      report(kHzLevelDesign, kGeometry,
             Text(L"Von diesem Erzeuger aus wurde kein Weg \u00fcber den Vorlauf zur\u00fcck zum Haupt-Erzeuger "
                  L"gefunden."),
             at);
      result = false;
    } else if (!traceFromSourceNode(EdgeB::kRuecklauf, sources[s], ret)) {
      report(kHzLevelDesign, kGeometry,
             Text(L"Von diesem Erzeuger aus wurde kein Weg \u00fcber den Vorlauf zur\u00fcck zum Ausgangserzeuger "
                  L"gefunden."),
             at);
      result = false;
    } else {
      auto* path = new FlowPath;
      path->supply = std::move(supply);
      path->ret = std::move(ret);
      // After the reversal the edges at the main source are in front and the further source's own
      // edge is at the back, where the walk in checkMultipleGenerators starts.
      path->reverse();
      kept.push_back(path);
    }
  }
  m_generatorPaths.insert(m_generatorPaths.end(), kept.begin(), kept.end());
  return result;
}

bool CHzAnlagenGraph::checkMultipleGenerators() {
  if (m_generatorPaths.empty()) return true;
  bool result = true;
  // The distance labels are overwritten with marks from here on, so nothing may trace toward the
  // source until labelDistances has run again.
  setAllDistances(0);
  for (FlowPath* p : m_generatorPaths)
    for (const std::vector<EdgeB*>* list : {&p->supply, &p->ret})
      for (EdgeB* e : *list) e->label = 1;
  std::vector<Node*> supplyJunctions, returnJunctions;
  vxNetBauteilArray decouplers;
  for (FlowPath* p : m_generatorPaths) {
    p->collectJunctionNodes(*this, supplyJunctions, returnJunctions);
    for (const std::vector<EdgeB*>* list : {&p->ret, &p->supply})
      for (EdgeB* e : *list)
        for (uint32_t i : e->components)
          if (vxNetBauteil* c = getBauteil(i); c && c->isHydraulicDecoupler()) decouplers.Add(c);
  }
  // Exactly one junction on each side means that all generators feed the consumers through one
  // common line. Two or more are ambiguous, and the first two are reported by component.
  if (!(supplyJunctions.size() == 1 && returnJunctions.size() == 1)) {
    const std::vector<Node*>* two = supplyJunctions.size() >= 2   ? &supplyJunctions
                                    : returnJunctions.size() >= 2 ? &returnJunctions
                                                                  : nullptr;
    if (two) {
      report(kHzLevelJunctionConstruction, kConstruction,
             Text(L"Anlagen mit mehreren Erzeugern m\u00fcssen \u00fcber eine gemeinsame Teilstrecke mit allen "
                  L"Verbrauchern verbunden sein.\nSiehe dazu auch folgende 2 Reports."),
             nullptr);
      for (size_t k = 0; k < 2; ++k) {
        vxNetBauteil* c = getBauteil((*two)[k]->getComponentIndex());
        const CString text = FormatText(Text(L"Mehrdeutige Verbindung zu den Verbrauchern \u00fcber Bauteil %s"),
                                        c ? c->getDisplayName() : CString());
        report(kHzLevelFlowPathConstruction, kFaultyConstruction, text, c);
      }
    } else {
      report(kLevelFourth, kConstruction,
             Text(L"Anlagen mit mehreren Erzeugern: Unbekannter Fehler im Bereich der Anbindung!"), nullptr);
    }
    result = false;
  }
  for (vxNetBauteil* d : decouplers) {
    report(kLevelFourth, kFaultyConstruction,
           Text(L"Anlage mit mehreren Erzeugern: Unzul\u00e4ssiges Bauteil in der Zuleitung eines Erzeugers"), d, true);
    result = false;
  }
  // The marks are cleared before the first path is marked, so that edges shared by both end up at
  // 1 and show where a generator path meets it.
  for (FlowPath* p : m_generatorPaths)
    for (const std::vector<EdgeB*>* list : {&p->supply, &p->ret})
      for (EdgeB* e : *list) e->label = 0;
  FlowPath* first = m_paths.empty() ? nullptr : m_paths.front();
  if (first)
    for (const std::vector<EdgeB*>* list : {&first->supply, &first->ret})
      for (EdgeB* e : *list) e->label = 1;
  std::vector<FlowPath*> joined;
  if (first) {
    for (FlowPath* p : m_generatorPaths) {
      // From the further source back to the edge where the first path is met.
      auto walk = [](const std::vector<EdgeB*>& from, std::vector<EdgeB*>& to) {
        for (size_t k = from.size(); k-- > 0;) {
          to.push_back(from[k]);
          if (from[k]->label > 0) break;
        }
      };
      std::vector<EdgeB*> supply, ret;
      walk(p->supply, supply);
      walk(p->ret, ret);
      if (supply.empty() || ret.empty()) continue;
      // The meeting edge is dropped and the rest of the first path is appended behind it. With a
      // generator path A, B, C, D and a first path A, B, X, K, the walk gives D, C, B and this
      // step turns it into D, C, X, K, the route from the further source to the consumer.
      auto extend = [](std::vector<EdgeB*>& list, const std::vector<EdgeB*>& firstList) {
        EdgeB* meeting = list.back();
        list.pop_back();
        auto at = std::find(firstList.begin(), firstList.end(), meeting);
        if (at != firstList.end()) list.insert(list.end(), at + 1, firstList.end());
      };
      extend(supply, first->supply);
      extend(ret, first->ret);
      auto* path = new FlowPath;
      path->supply = std::move(supply);
      path->ret = std::move(ret);
      joined.push_back(path);
    }
  }
  // The joined paths are added only after the loop and behind the sorted ones, so the first path
  // keeps its place at the front.
  m_paths.insert(m_paths.end(), joined.begin(), joined.end());
  return result;
}

bool CHzAnlagenGraph::buildBypassFlowPaths() {
  for (EdgeB* e : m_edges) e->onPath = 0;
  for (const std::vector<FlowPath*>* lists : {&m_paths, &m_generatorPaths})
    for (FlowPath* p : *lists)
      for (const std::vector<EdgeB*>* list : {&p->supply, &p->ret})
        for (EdgeB* e : *list) e->onPath = 1;
  std::vector<EdgeB*> bypasses;
  // What no path has used and is not a branch line must be a bypass. All of them are relabelled
  // before any is traced: with equal labels pickEdgeAtNode never steps from one bypass into
  // another.
  for (EdgeB* e : m_edges)
    if (!e->onPath && !e->branchLine) {
      e->label = EdgeB::kUnreachableLabel;
      e->kind = EdgeB::kBypass;
      bypasses.push_back(e);
    }
  for (EdgeB* e : bypasses) {
    vxNetBauteil* at = e->getFirstRohr(*this);
    if (!e->findNodeWithEdgeOfKind(*this, EdgeB::kVorlauf)) {
      report(kLevelFourth, kCircuit, Text(L"Von diesem Bypass aus wurde keine Vorlaufleitung gefunden."), at);
      continue;
    }
    if (!e->findNodeWithEdgeOfKind(*this, EdgeB::kRuecklauf)) {
      report(kLevelFifth, kCircuit, Text(L"Von diesem Bypass aus wurde keine R\u00fccklaufleitung gefunden."), at);
      continue;
    }
    std::vector<EdgeB*> supply, ret;
    // Both sides are traced even if the first fails, so each missing connection gets its own
    // report. A bypass without a full circuit is left out of m_paths, but the function still
    // returns true.
    const bool supplyOk = traceToSource(EdgeB::kVorlauf, e, supply);
    if (!supplyOk)
      report(kLevelSixth, kCircuit,
             Text(L"Von diesem Bypass aus wurde kein Weg \u00fcber den Vorlauf zum Erzeuger gefunden."), at);
    const bool returnOk = traceToSource(EdgeB::kRuecklauf, e, ret);
    if (!returnOk)
      report(kHzLevelDesign, kCircuit,
             Text(L"Von diesem Bypass aus wurde kein Weg \u00fcber den R\u00fccklauf zum Erzeuger gefunden."), at);
    if (supplyOk && returnOk) {
      auto* path = new FlowPath;
      path->supply = std::move(supply);
      path->ret = std::move(ret);
      path->reverse();
      m_paths.push_back(path);
    }
  }
  return true;
}

// The steps build on each other: labels first, then consumer paths, then sorting, since the
// generator check needs the longest path in front. Bypasses come after all other paths because
// they are found by what those leave unused.
bool CHzAnlagenGraph::checkTopology() {
  if (!m_anlage) return false;
  std::vector<Node*> sources;
  const vxNetBauteilArray& entries = m_anlage->getSources();
  for (vxNetBauteil* s : entries) {
    if (!hasIndex(s)) continue;
    if (Node* n = findNode(getBauteil(lookupIndex(s)))) sources.push_back(n);
  }
  // A source without an index or node is skipped above, so a smaller count shows that it belongs
  // to no net.
  if (sources.size() != static_cast<size_t>(entries.GetSize())) {
    report(kLevelSecond, kConstruction, Text(L"Es konnten nicht alle Erzeuger einem Netz zugeordnet werden."), nullptr);
    return false;
  }
  if (sources.empty()) {
    report(kLevelSecond, kConstruction, Text(L"Anlage hat keine(n) Erzeuger."), nullptr);
    return false;
  }
  Node* main = sources.front();
  labelDistances(main);
  if (!buildConsumerFlowPaths(main)) return false;
  sortFlowPaths(m_paths);
  if (!buildGeneratorFlowPaths(sources) || !checkMultipleGenerators()) return false;
  // checkMultipleGenerators has replaced the distances with marks, and the bypass traces need real
  // distances again. With a single source it returns early and the labels are still valid.
  if (sources.size() > 1) labelDistances(main);
  buildBypassFlowPaths();
  // Paths with only one list, the dead-end branch lines, are neither checked nor oriented here.
  for (FlowPath* p : m_paths)
    if (!p->supply.empty() && !p->ret.empty() && !p->check(*this)) return false;
  return true;
}
