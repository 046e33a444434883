// The installation graph: classification of the components, nodes and the edges walked between
// them, edge kinds, the branch-line peeling, lookups and the graph log.
#include "netmodel/CHzAnlagenGraph.h"

#include <algorithm>

#include <corebase/StringFormat.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CurrentReports.h>
#include <netframework/NamedLogs.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"

namespace {

// One switch shared by the capture log and the graph logs. It changes through
// SetHzCaptureLogging() and is overwritten by TakeHzCaptureLoggingFromBeta().
bool g_captureLogging = false;

bool Contains(const vxNetBauteilArray& list, const vxNetBauteil* component) {
  for (const vxNetBauteil* c : list)
    if (c == component) return true;
  return false;
}

}  // namespace

// A branch line is named as such whatever its kind. Otherwise the kind is the position in the
// table, so the order of the names must match the edge kinds: 1 gives VERBRAUCHER. Outside 0 to 4
// the name is empty.
CString GetEdgeKindName(int32_t kind, bool branchLine) {
  static const wchar_t* const kNames[] = {L"UNDEFINIERT", L"VERBRAUCHER", L"VORLAUF", L"R\u00dcCKLAUF", L"BYPASS"};
  if (branchLine) return L"STICHLEITUNG";
  return kind >= 0 && kind <= 4 ? CString(kNames[kind]) : CString();
}

// Gives back spare capacity once nothing more is added. Only the pointer arrays may move; the
// nodes and edges themselves stay where they are.
void CHzAnlagenGraph::compactArrays() {
  m_edges.shrink_to_fit();
  m_nodes.shrink_to_fit();
}

bool IsHzCaptureLogging() { return g_captureLogging; }
void SetHzCaptureLogging(bool on) { g_captureLogging = on; }

// Replaces the current switch, including a value set by hand. Without a CAD wrapper logging is
// turned off.
bool TakeHzCaptureLoggingFromBeta() {
  CADWrapper* cad = CadInterface::Get();
  g_captureLogging = cad && cad->isBetaFeatureEnabled(L"Quarvin") != 0;
  return g_captureLogging;
}

// ---- Node and edges

void Node::highlight(CHzAnlagenGraph& graph, bool on) {
  vxNetBauteil* c = graph.getBauteil(m_component);
  if (!c) return;
  if (on)
    c->highlight();
  else
    c->unhighlight();
}

// Takes a position in the node's own list, not an edge number. If the node holds the edges 4 and
// 7, position 1 returns edge 7 of the graph.
EdgeB* Node::getEdge(CHzAnlagenGraph& graph, size_t position) const {
  if (position >= m_edges.size()) return nullptr;
  return graph.getEdge(static_cast<int32_t>(m_edges[position]));
}

Node* EdgeB::getFromNode(CHzAnlagenGraph& graph) const { return graph.getNode(fromNode); }
Node* EdgeB::getToNode(CHzAnlagenGraph& graph) const { return graph.getNode(toNode); }

// Goes from the edge to its node and from there to the component. The node numbers are entered by
// linkNodesAndEdges(), so this is meaningful after a successful build.
vxNetBauteil* EdgeB::getFromBauteil(CHzAnlagenGraph& graph) const {
  Node* n = getFromNode(graph);
  return n ? graph.getBauteil(n->getComponentIndex()) : nullptr;
}

vxNetBauteil* EdgeB::getToBauteil(CHzAnlagenGraph& graph) const {
  Node* n = getToNode(graph);
  return n ? graph.getBauteil(n->getComponentIndex()) : nullptr;
}

// The first pipe counted from the fromNode end, so the answer can change after Edge1::reverse().
vxNetBauteil* EdgeB::getFirstRohr(CHzAnlagenGraph& graph) const {
  for (uint32_t i : components) {
    vxNetBauteil* c = graph.getBauteil(i);
    if (c && c->isRohr()) return c;
  }
  return nullptr;
}

// A consumer edge yields its consumers. Other edges yield something only as branch lines, namely
// their HZ_ENDBAUTEIL components, which isConsumer() leaves out. Finds are appended; the list is
// neither emptied nor checked for duplicates.
void EdgeB::collectEndBauteile(CHzAnlagenGraph& graph, vxNetBauteilArray& list) const {
  for (uint32_t i : components) {
    vxNetBauteil* c = graph.getBauteil(i);
    if (!c) continue;
    if (kind == kVerbraucher) {
      if (graph.isConsumer(c)) list.Add(c);
    } else if (branchLine && c->getTypeCode() == HZ_ENDBAUTEIL) {
      list.Add(c);
    }
  }
}

void Edge1::highlight(CHzAnlagenGraph& graph, bool on) {
  for (uint32_t i : components)
    if (vxNetBauteil* c = graph.getBauteil(i)) {
      if (on)
        c->highlight();
      else
        c->unhighlight();
    }
}

void Edge1::setPipeColor(CHzAnlagenGraph& graph, int color) {
  for (uint32_t i : components)
    if (vxNetBauteil* c = graph.getBauteil(i); c && c->isRohr()) c->setResultColor(color);
}

void Edge1::restorePipeColor(CHzAnlagenGraph& graph) {
  for (uint32_t i : components)
    if (vxNetBauteil* c = graph.getBauteil(i); c && c->isRohr()) c->restoreColor();
}

// Both must turn together, so that the first component remains the one of fromNode. The nodes
// refer to the edge by its index and need no change.
void Edge1::reverse() {
  std::reverse(components.begin(), components.end());
  std::swap(fromNode, toNode);
}

// ---- The graph

CHzAnlagenGraph::~CHzAnlagenGraph() {
  // The components may be gone already: the sections not handed over go without touching them.
  for (vxNetTeilstrecke* s : m_ownSections) delete s;
  // Emptied before clear(), whose own loop over these sections would reach into their components.
  m_ownSections.RemoveAll();
  clear();
}

// Deletes what the graph owns and leaves it ready for a new build. Unlike the destructor it needs
// living components, because it resets their pointers to the sections it deletes.
void CHzAnlagenGraph::clear() {
  for (EdgeB* e : m_edges) delete e;
  m_edges.clear();
  for (Node* n : m_nodes) delete n;
  m_nodes.clear();
  for (FlowPath* p : m_paths) delete p;
  m_paths.clear();
  for (FlowPath* p : m_generatorPaths) delete p;
  m_generatorPaths.clear();
  for (vxNetTeilstrecke* s : m_ownSections) {
    for (vxNetBauteil* c : s->getBauteile())
      if (c->getTeilstrecke() == s) c->setTeilstrecke(nullptr);
    delete s;
  }
  m_ownSections.RemoveAll();
  m_nodeOfComponent.clear();
}

// Nodes and edges store positions in the installation's component list, not pointers. They hold
// only as long as that list keeps its order and content; after a change the graph has to be built
// again.
vxNetBauteil* CHzAnlagenGraph::getBauteil(uint32_t index) const {
  if (!m_anlage) return nullptr;
  const vxNetBauteilArray& all = m_anlage->getBauteile();
  if (index >= static_cast<uint64_t>(all.GetSize())) return nullptr;
  return all[static_cast<INT_PTR>(index)];
}

// The index is signed so that -1, meaning no node, gives null like any other index outside the
// list.
Node* CHzAnlagenGraph::getNode(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_nodes.size()) return nullptr;
  return m_nodes[static_cast<size_t>(index)];
}

EdgeB* CHzAnlagenGraph::getEdge(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_edges.size()) return nullptr;
  return m_edges[static_cast<size_t>(index)];
}

int32_t CHzAnlagenGraph::indexOfEdge(const EdgeB* edge) const {
  auto it = std::find(m_edges.begin(), m_edges.end(), edge);
  return it == m_edges.end() ? -1 : static_cast<int32_t>(it - m_edges.begin());
}

Node* CHzAnlagenGraph::findNode(const vxNetBauteil* component) const {
  if (!component) return nullptr;
  // The node list holds the node components in list order: the map answers at once.
  auto it = m_indices.find(component);
  if (it != m_indices.end() && it->second < m_nodeOfComponent.size()) {
    int32_t n = m_nodeOfComponent[it->second];
    // The stored node is accepted only if it really leads to the component asked for. A stale map
    // entry falls through to the scan below.
    if (n >= 0 && getBauteil(m_nodes[static_cast<size_t>(n)]->getComponentIndex()) == component)
      return m_nodes[static_cast<size_t>(n)];
  }
  for (Node* n : m_nodes)
    if (getBauteil(n->getComponentIndex()) == component) return n;
  return nullptr;
}

// An unknown component gives 0, which is also the index of the first component. Use hasIndex()
// where the two must be told apart.
uint32_t CHzAnlagenGraph::lookupIndex(const vxNetBauteil* component) const {
  auto it = m_indices.find(component);
  return it == m_indices.end() ? 0 : it->second;
}

bool CHzAnlagenGraph::hasIndex(const vxNetBauteil* component) const { return m_indices.count(component) != 0; }

// A heat exchanger joins two installations, so its role depends on this one: it is a source if it
// stands in the source list, otherwise isConsumer() takes it.
bool CHzAnlagenGraph::isSource(const vxNetBauteil* c) const {
  if (!c) return false;
  if (c->isNetStart()) return true;
  return c->isHeatExchanger() && m_anlage && Contains(m_anlage->getSources(), c);
}

// Net ends count as consumers except for HZ_ENDBAUTEIL, which merely closes a line. Without an
// installation there is no source list, and a heat exchanger counts as a consumer.
bool CHzAnlagenGraph::isConsumer(const vxNetBauteil* c) const {
  if (!c) return false;
  if (c->isNetEnd() && c->getTypeCode() != HZ_ENDBAUTEIL) return true;
  return c->isHeatExchanger() && !(m_anlage && Contains(m_anlage->getSources(), c));
}

// Decides where edges begin and end. A tee with 3 connections or a cap with 1 is a node, a pipe
// with 2 lies inside an edge. A heat exchanger that is not a source lies inside an edge too,
// however many connections it has, so that the edge runs through it from supply to return.
bool CHzAnlagenGraph::isNode(const vxNetBauteil* c) const {
  if (!c) return false;
  if (c->isNetStart()) return true;
  if (c->isHeatExchanger()) return m_anlage && Contains(m_anlage->getSources(), c);
  return c->getAnschlussCount() != 2;
}

void CHzAnlagenGraph::setAllDistances(int32_t value) {
  for (EdgeB* e : m_edges) e->label = value;
}

// Appends to the list and tells whether this call added something. A list that came in with three
// edges and gained none gives false.
bool CHzAnlagenGraph::collectEdgesOfKind(int kind, std::vector<EdgeB*>& list) const {
  const size_t before = list.size();
  for (EdgeB* e : m_edges)
    if (e->kind == kind) list.push_back(e);
  return list.size() > before;
}

// The title is translated here but the text is not, so callers pass the text already translated.
void CHzAnlagenGraph::report(ReportLevel level, const CString& title, const CString& text, vxNetBauteil* at,
                             bool merge) const {
  ReportTo(kReportError, level, TranslateModuleText(title), text, {.installation = m_anlage, .component = at}, merge);
}

// ---- Graph log

CString CHzAnlagenGraph::getLogName() const {
  CString name;
  name.Format(L"%d", m_anlage ? m_anlage->getNumber() : 0);
  return name;
}

// Must run before build(), which asks isLogging() once at its start and writes its node list under
// the heading printed last here. Installation 3 writes to nodes_and_edges_system3.log.
bool CHzAnlagenGraph::openLog(const CString& folder) {
  if (!IsHzCaptureLogging()) return false;
  CString file;
  file.Format(L"nodes_and_edges_system%d.log", m_anlage ? m_anlage->getNumber() : 0);
  OpenLogByName(getLogName(), folder + file);
  CLog* open = GetLogList().Find(getLogName());
  if (!open || !open->IsOpen()) return false;
  CString drawing;
  if (CADWrapper* cad = CadInterface::Get()) drawing = cad->getDrawingName(false);
  log(L"///////////////////Graph der Anlage///////////////////////////");
  log(L"\nDateiname: %s", static_cast<const wchar_t*>(drawing));
  log(L"\n");
  log(L"\n///////////////////Ausgabe der Knoten/////////////////////////");
  return true;
}

void CHzAnlagenGraph::closeLog() { CloseLogByName(getLogName()); }

// Stricter than the switch alone, as the log must also be open. The build uses it to skip the
// formatting of long component lists.
bool CHzAnlagenGraph::isLogging() const {
  if (!IsHzCaptureLogging()) return false;
  CLog* open = GetLogList().Find(getLogName());
  return open && open->IsOpen();
}

template <class... Args>
void CHzAnlagenGraph::log(const wchar_t* format, Args... args) const {
  if (!IsHzCaptureLogging()) return;
  WriteToLogByName(GetLogList(), getLogName(), format, args...);
}

// ---- Build

bool CHzAnlagenGraph::build() {
  clear();
  if (!m_anlage) return false;
  const bool logging = isLogging();
  const vxNetBauteilArray& all = m_anlage->getBauteile();
  const uint32_t count = static_cast<uint32_t>(all.GetSize());
  m_nodeOfComponent.assign(count, -1);
  m_indices.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    vxNetBauteil* c = all[i];
    c->setVisited(false);
    // The collecting walk leaves heat exchangers without this number. Without setting it here the
    // edge walks, which skip components of a different number, would not enter them.
    c->setAnlagenNummer(m_anlage->getNumber());
    m_indices[c] = i;
    if (isNode(c)) {
      m_nodeOfComponent[i] = static_cast<int32_t>(m_nodes.size());
      m_nodes.push_back(new Node(i));
      if (logging)
        log(L"\nNode[%s, %s]", static_cast<const wchar_t*>(c->getId()),
            static_cast<const wchar_t*>(c->getDisplayName()));
    }
  }
  // All nodes must exist before the first walk. An edge is found from one of its ends: the walk
  // marks its inner components as visited, and the node at the other end then skips them.
  for (size_t n = 0; n < m_nodes.size(); ++n) buildEdgesFromNode(*m_nodes[n]);
  // The walks do not mark the nodes. Without this pass the nodes would be counted as unreached
  // below.
  for (EdgeB* e : m_edges)
    for (uint32_t i : e->components)
      if (vxNetBauteil* c = getBauteil(i)) c->setVisited(true);

  if (logging) {
    log(L"\n\n\n\n///////////////////Ausgabe der Kantenbauteile/////////////////////////");
    for (EdgeB* e : m_edges) {
      log(L"\n");
      for (size_t k = 0; k < e->components.size(); ++k) {
        vxNetBauteil* c = getBauteil(e->components[k]);
        const bool end = k == 0 || k + 1 == e->components.size();
        log(end ? L"\nNode[%s, %s]" : L"\nEdge[%s, %s]", static_cast<const wchar_t*>(c->getId()),
            static_cast<const wchar_t*>(c->getDisplayName()));
      }
    }
    log(L"\n\n\n\n///////////////////Bilanzierung/////////////////////////");
  }
  int unreached = 0;
  for (uint32_t i = 0; i < count; ++i)
    if (!all[i]->isVisited()) {
      ++unreached;
      if (logging)
        log(L"\n ... unbearbeitetes Bauteil[%s, %s]", static_cast<const wchar_t*>(all[i]->getId()),
            static_cast<const wchar_t*>(all[i]->getDisplayName()));
    }
  if (logging) {
    log(L"\n\nAnzahl unbearbeitete Bauteile (Fehler): %d", unreached);
    log(L"\nAnzahl Knoten: %d", static_cast<int>(m_nodes.size()));
    log(L"\nAnzahl Kanten: %d", static_cast<int>(m_edges.size()));
  }
  bool ok = true;
  const CString title = L"Fehler Netzgeometrie";
  if (m_edges.empty()) {
    report(kLevelFirst, title, TranslateModuleText(L"Netz hat keine Kanten."), nullptr);
    ok = false;
  }
  if (m_nodes.empty()) {
    report(kLevelFirst, title, TranslateModuleText(L"Netz hat keine Knoten."), nullptr);
    ok = false;
  }
  if (unreached > 0) {
    report(kLevelFirst, title,
           TranslateModuleText(L"Es konnten einige Bauteile \u00fcber die Knoten-Bauteile des Netzes nicht erreicht "
                               L"werden."),
           nullptr);
    ok = false;
  }
  if (!ok) {
    log(L"\nFehler: Abbruch");
    return false;
  }
  // Complete: edges, nodes and every component reached.
  compactArrays();
  if (!typeEdges()) {
    log(L"\nFehler: Abbruch");
    return false;
  }
  // Comes after the kinds because a graph with wrong edges is given up before it is linked.
  linkNodesAndEdges();
  if (logging) {
    log(L"\n\n\n///////////////////Ausgabe der Knoten/////////////////////////\n");
    for (size_t n = 0; n < m_nodes.size(); ++n) {
      vxNetBauteil* c = getBauteil(m_nodes[n]->getComponentIndex());
      log(L"\nNODE[Nr. %d, Kanten: %d, %s]", static_cast<int>(n + 1), static_cast<int>(m_nodes[n]->getEdgeCount()),
          static_cast<const wchar_t*>(c->getDisplayName()));
    }
  }
  return true;
}

// Starts one walk per connection that leads to an unvisited component of this installation. The
// list begins with the start node and ends with the node reached, and linkNodesAndEdges() relies
// on this order. A failed walk is reported and ends the work on this node.
bool CHzAnlagenGraph::buildEdgesFromNode(Node& node) {
  vxNetBauteil* start = getBauteil(node.getComponentIndex());
  if (!start) return false;
  const int32_t number = m_anlage->getNumber();
  for (int k = 0; k < start->getAnschlussCount(); ++k) {
    vxNetBauteil* neighbour = nullptr;
    if (!start->getConnectedBauteil(k, neighbour) || !neighbour) continue;
    // A visited neighbour already lies in an edge that was walked from its other end or, for a
    // ring, from this same node. Skipping it keeps the edge from being created twice.
    if (neighbour->getAnlagenNummer() != number || neighbour->isVisited()) continue;
    std::vector<vxNetBauteil*> list{start};
    if (!walkToNode(start, neighbour, list)) {
      report(
          kLevelSecond, L"Fehlerhafte Netzgeometrie",
          TranslateModuleText(L"Ausgehend von diesem Bauteil konnte kein weiteres Knoten-Bauteil gefunden "
                              L"werden.\nBitte pr\u00fcfen Sie fehlende Fittinge oder fehlerhafte Netzverbindungen."),
          neighbour);
      return false;
    }
    auto* edge = new Edge1;
    edge->components.reserve(list.size());
    for (vxNetBauteil* c : list) edge->components.push_back(lookupIndex(c));
    m_edges.push_back(edge);
  }
  return true;
}

// The walk of the recursive rule (a node ends a chain; a component succeeds when exactly one of
// its onward walks does), kept on a stack of its own so that a long chain needs no call depth.
bool CHzAnlagenGraph::walkToNode(vxNetBauteil* previous, vxNetBauteil* current, std::vector<vxNetBauteil*>& list) {
  struct Frame {
    vxNetBauteil* previous;
    vxNetBauteil* current;
    int next;       // the connection to look at next
    int succeeded;  // onward walks that succeeded
  };
  const int32_t number = m_anlage->getNumber();
  std::vector<Frame> stack;
  bool result = false;  // the answer of the walk that returned last
  auto enter = [&](vxNetBauteil* prev, vxNetBauteil* cur) {
    list.push_back(cur);
    // A node ends the walk and is not marked, since further edges may end at it.
    if (isNode(cur)) {
      result = true;
      return;
    }
    cur->setVisited(true);
    stack.push_back(Frame{prev, cur, 0, 0});
  };
  enter(previous, current);
  // The neighbour was itself a node, so nothing was stacked. Such an edge has just two components,
  // and typeEdges() rejects it.
  if (stack.empty()) return result;
  bool returned = false;
  while (!stack.empty()) {
    Frame& f = stack.back();
    // The frame on top is now the parent of the walk that has just ended, and it is credited with
    // that result.
    if (returned) {
      if (result) ++f.succeeded;
      returned = false;
    }
    vxNetBauteil* neighbour = nullptr;
    bool descended = false;
    while (f.next < f.current->getAnschlussCount()) {
      const int k = f.next++;
      if (!f.current->getConnectedBauteil(k, neighbour) || !neighbour) continue;
      // The start node is not marked as visited, so the test against the previous component is
      // what keeps the walk from turning straight back into it. A ring that returns to the start
      // by another way is still accepted.
      if (neighbour->getAnlagenNummer() != number || neighbour == f.previous || neighbour->isVisited()) continue;
      const size_t depth = stack.size();
      enter(f.current, neighbour);
      // A node answers at once; anything else continues on the stack.
      if (stack.size() == depth) {
        if (result) ++stack.back().succeeded;
        continue;
      }
      descended = true;
      break;
    }
    if (descended) continue;
    // With 0 successes the chain has a dead end. With 2 it forks at a component that is not a
    // node, and no single chain can be given. Both count as failure.
    result = stack.back().succeeded == 1;
    stack.pop_back();
    returned = true;
  }
  return result;
}

// Gives each edge a kind and checks it. Medium side 1 means supply and 0 return, other values say
// nothing. The loop goes on after a fault, so several edges can be reported in one run.
bool CHzAnlagenGraph::typeEdges() {
  // Consumer edges are settled first, because they may hold supply and return components alike and
  // would fail the check for mixed sides.
  for (EdgeB* e : m_edges)
    for (uint32_t i : e->components)
      if (isConsumerAt(i)) {
        e->kind = EdgeB::kVerbraucher;
        break;
      }
  log(L"\n\n\n\n///////////////////Pr\u00fcfung der Kanten/////////////////////////");
  bool ok = true;
  const CString wrong = L"Fehlerhafte Netzgeometrie";
  for (EdgeB* e : m_edges) {
    // An edge needs its two end nodes and something between them. Consumer edges are tested too,
    // and later code here may then rely on components[1].
    if (e->components.size() < 3) {
      vxNetBauteil* first = e->components.empty() ? nullptr : getBauteil(e->components[0]);
      const CString text = FormatText(
          TranslateModuleText(L"Im angrenzenden Zweig dieses Knotens (%s) sind mehr als 2 Bauteile "
                              L"erforderlich.\nHinweis: Zwischen 2 Knoten muss mindestens ein Rohr enthalten "
                              L"sein."),
          first ? first->getDisplayName() : CString());
      report(kLevelThird, L"Fehler Netzgeometrie", text, first);
      ok = false;
      continue;
    }
    if (e->kind != EdgeB::kUndefiniert) continue;
    for (uint32_t i : e->components) {
      vxNetBauteil* c = getBauteil(i);
      const int32_t side = c->getMediumSide();
      if (side != 0 && side != 1) continue;
      // The first component with a side decides, and later ones must agree. For the sides 1, 1, 0
      // the edge becomes supply at the first and is reported at the third; the break limits this
      // to one report per edge.
      if (e->kind == EdgeB::kUndefiniert) {
        e->kind = side == 1 ? EdgeB::kVorlauf : EdgeB::kRuecklauf;
        continue;
      }
      if ((e->kind == EdgeB::kVorlauf && side == 0) || (e->kind == EdgeB::kRuecklauf && side == 1)) {
        const CString place = FormatText(TranslateModuleText(L"- Element liegt nicht auf dem richtigen 1!%s"),
                                         IsRevitHost() ? CString(L"System") : TranslateModuleText(L"Layer"));
        CString text = TranslateModuleText(e->kind == EdgeB::kVorlauf
                                               ? L"In einer Vorlaufstrecke wurde ein R\u00fccklauf-Element gefunden."
                                               : L"In einer R\u00fccklaufstrecke wurde ein Vorlauf-Element gefunden.");
        text += L"\n";
        text += TranslateModuleText(
            L"@zus\u00e4tzliche Info zu der Meldung, das ein R\u00fccklauf-Element in einer Vorlaufstrecke oder "
            L"andersherum gefunden wurde@M\u00f6gliche Ursachen:\n- Wohnungsstationen sind nicht vollst\u00e4ndig "
            L"angeschlossen, z.B. fehlender Heizk\u00f6rper am Hochtemperaturabgang\n- Kurzschluss von Vor- und "
            L"R\u00fccklauf\n- Vermaschung im Netz");
        text += L"\n" + place + L"\n\n";
        text += TranslateModuleText(
            L"Hinweis: Ursachen k\u00f6nnen auch an einem anderen Ort liegen, als hier "
            L"gezeigt.");
        report(kLevelFourth, wrong, text, c);
        ok = false;
        break;
      }
    }
    // No component had side 0 or 1. The report points at the first component after the start node,
    // as the node itself also belongs to other edges.
    if (e->kind == EdgeB::kUndefiniert) {
      report(kLevelThird, wrong,
             TranslateModuleText(L"In diesem Zweig ist keine eindeutige Vor- oder R\u00fccklaufleitung zu finden."),
             getBauteil(e->components[1]));
      ok = false;
    }
  }
  if (isLogging()) {
    log(L"\n\n\n///////////////////Ausgabe der typisierten Kanten/////////////////////////\n");
    for (int kind = 0; kind <= 4; ++kind) {
      log(L"\n\nType: %s:", GetEdgeKindName(kind, false).GetString());
      int running = 0;
      for (EdgeB* e : m_edges)
        if (e->kind == kind)
          log(L"\nEDGE[%s, Nr. %d, Anz. Bt. %d]", GetEdgeKindName(e->kind, e->branchLine != 0).GetString(), ++running,
              static_cast<int>(e->components.size()));
    }
  }
  return ok;
}

// Whole component indices are compared, so that any number of components links correctly. The
// edges are taken in list order, which gives every node its edges in the same order as a pass
// over the edges per node.
void CHzAnlagenGraph::linkNodesAndEdges() {
  // The ends of the component list become fromNode and toNode, and both nodes note the edge. An
  // edge that returns to its own start node is entered there twice, so that node counts 2 edges
  // and is not taken for a line end.
  for (size_t e = 0; e < m_edges.size(); ++e) {
    EdgeB* edge = m_edges[e];
    if (edge->components.empty()) continue;
    const uint32_t first = edge->components.front(), last = edge->components.back();
    const int32_t from = first < m_nodeOfComponent.size() ? m_nodeOfComponent[first] : -1;
    const int32_t to = last < m_nodeOfComponent.size() ? m_nodeOfComponent[last] : -1;
    if (from >= 0) {
      m_nodes[static_cast<size_t>(from)]->addEdge(static_cast<uint32_t>(e));
      edge->fromNode = from;
    }
    if (to >= 0) {
      m_nodes[static_cast<size_t>(to)]->addEdge(static_cast<uint32_t>(e));
      edge->toNode = to;
    }
  }
}

// ---- Branch lines

void EdgeB::collectFreeNeighbours(CHzAnlagenGraph& graph, std::vector<EdgeB*>& list) {
  for (Node* n : {getFromNode(graph), getToNode(graph)}) {
    if (!n) continue;
    const size_t before = list.size();
    for (uint32_t i : n->getEdges()) {
      EdgeB* other = graph.getEdge(static_cast<int32_t>(i));
      if (other && other != this && !other->branchLine) list.push_back(other);
    }
    if (list.size() > before) return;
  }
}

// An edge can be peeled off when one of its nodes has no other unmarked edge. At a tee with the
// edges a, b and c, c becomes peelable once a and b are marked.
bool CHzAnlagenGraph::isPeelable(const EdgeB& edge) const {
  for (int32_t index : {edge.fromNode, edge.toNode}) {
    Node* n = getNode(index);
    if (!n) continue;
    bool other = false;
    for (uint32_t i : n->getEdges())
      if (m_edges[i] != &edge && !m_edges[i]->branchLine) {
        other = true;
        break;
      }
    if (!other) return true;
  }
  return false;
}

// Marks the lines that lead nowhere, from their ends inwards. Take two caps on one tee and an edge
// from that tee to the network: both cap edges are marked in the first pass, and the third edge
// follows from the work list. It needs the links made at the end of build(), because it starts
// from nodes with a single edge.
bool CHzAnlagenGraph::markBranchLines() {
  std::vector<EdgeB*> work;
  for (EdgeB* e : m_edges) {
    Node* from = getNode(e->fromNode);
    Node* to = getNode(e->toNode);
    if ((from && from->getEdgeCount() == 1) || (to && to->getEdgeCount() == 1)) {
      e->branchLine = 1;
      e->collectFreeNeighbours(*this, work);
    }
  }
  // The list grows during the loop, so it is read by index. An edge may stand in it several times
  // and is skipped once marked; one that cannot be peeled yet is queued again when another
  // neighbour is marked. The loop ends because an edge adds neighbours only at the moment it is
  // marked.
  for (size_t i = 0; i < work.size(); ++i) {
    EdgeB* e = work[i];
    if (e->branchLine || !isPeelable(*e)) continue;
    e->branchLine = 1;
    e->collectFreeNeighbours(*this, work);
  }
  return true;
}
