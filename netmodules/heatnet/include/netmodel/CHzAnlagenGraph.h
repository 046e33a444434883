// The topology graph of one heating installation: nodes (sources, tees, manifolds, end parts ...)
// and the edges of components between them, typed as consumer, supply, return or bypass; the
// flow paths traced on it and the checks of the circuit; the pipe sections cut from its edges
// and the installation's flow paths made from its paths.
#pragma once

#include <climits>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <afx/string.h>
#include <netframework/HookScope.h>

#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include <netframework/vxReportUtil.h>

class vxNetAnlage;
class CHzAnlagenGraph;
class EdgeB;

// "UNDEFINIERT", "VERBRAUCHER", "VORLAUF", "RÜCKLAUF", "BYPASS" by kind, "STICHLEITUNG" for a
// branch line whatever its kind, empty for another kind.
CString GetEdgeKindName(int32_t kind, bool branchLine);

class FlowPath;
// -1 when a has the greater drawn pipe length, +1 when b has, 0 when equal; a length that is not
// a number sorts after every number (two such compare equal).
int CompareHzFlowPathsByLength(const FlowPath* a, const FlowPath* b);

// The module-wide capture-log switch: the graph writes its log only while it is on.
bool IsHzCaptureLogging();
void SetHzCaptureLogging(bool on);
// The switch for a scope (or kept: set inside), as it was again after it.
using HzCaptureLoggingScope = vxSettingScope<bool, IsHzCaptureLogging, SetHzCaptureLogging>;
// Sets the switch from the beta switch of the capture log and answers it.
bool TakeHzCaptureLoggingFromBeta();

class Node {
 public:
  explicit Node(uint32_t component) : m_component(component) {}
  virtual ~Node() = default;
  virtual void highlight(CHzAnlagenGraph& graph, bool on);

  uint32_t getComponentIndex() const { return m_component; }
  void addEdge(uint32_t edge) { m_edges.push_back(edge); }
  // The edge at that position of the node's list; null out of range.
  EdgeB* getEdge(CHzAnlagenGraph& graph, size_t position) const;
  const std::vector<uint32_t>& getEdges() const { return m_edges; }
  size_t getEdgeCount() const { return m_edges.size(); }

 private:
  uint32_t m_component;
  std::vector<uint32_t> m_edges;
};

class EdgeB {
 public:
  enum Kind : int32_t { kUndefiniert = 0, kVerbraucher = 1, kVorlauf = 2, kRuecklauf = 3, kBypass = 4 };
  static constexpr int32_t kUnreachableLabel = INT32_MAX;

  virtual ~EdgeB() = default;
  virtual void highlight(CHzAnlagenGraph& graph, bool on) = 0;
  virtual void setPipeColor(CHzAnlagenGraph& graph, int color) = 0;
  virtual void restorePipeColor(CHzAnlagenGraph& graph) = 0;
  virtual EdgeB* nextTowardSource(CHzAnlagenGraph& graph, int side);
  virtual EdgeB* pickEdgeAtNode(CHzAnlagenGraph& graph, Node* node, int side);
  virtual bool findSupplyAndReturnNodes(CHzAnlagenGraph& graph, Node*& supply, Node*& ret) = 0;

  Node* getFromNode(CHzAnlagenGraph& graph) const;
  Node* getToNode(CHzAnlagenGraph& graph) const;
  vxNetBauteil* getFromBauteil(CHzAnlagenGraph& graph) const;
  vxNetBauteil* getToBauteil(CHzAnlagenGraph& graph) const;
  vxNetBauteil* getFirstRohr(CHzAnlagenGraph& graph) const;
  void collectEndBauteile(CHzAnlagenGraph& graph, vxNetBauteilArray& list) const;
  // The end node that is no source and carries another edge of the kind; null when none.
  Node* findNodeWithEdgeOfKind(CHzAnlagenGraph& graph, int kind);
  // The other unflagged edges of the from-node, else those of the to-node.
  void collectFreeNeighbours(CHzAnlagenGraph& graph, std::vector<EdgeB*>& list);

  std::vector<uint32_t> components;  // component indices, from-node to to-node
  vxNetTeilstreckeArray sections;    // not owned
  uint8_t onPath = 0;
  int32_t kind = kUndefiniert;
  uint8_t branchLine = 0;
  int32_t label = -1;
  int32_t fromNode = -1;
  int32_t toNode = -1;
};

class Edge1 : public EdgeB {
 public:
  void highlight(CHzAnlagenGraph& graph, bool on) override;
  void setPipeColor(CHzAnlagenGraph& graph, int color) override;
  void restorePipeColor(CHzAnlagenGraph& graph) override;
  bool findSupplyAndReturnNodes(CHzAnlagenGraph& graph, Node*& supply, Node*& ret) override;
  bool needsReversal(CHzAnlagenGraph& graph) const;
  void reverse();
};

// A path of edges: the supply and the return list (not owned) and the pipe length in metres.
class FlowPath {
 public:
  std::vector<EdgeB*> supply;
  std::vector<EdgeB*> ret;
  double length = 0.0;

  // Both lists reversed.
  void reverse();
  double sumPipeLength(CHzAnlagenGraph& graph) const;
  bool check(CHzAnlagenGraph& graph);
  bool checkEnds(CHzAnlagenGraph& graph);
  void orientEdges(CHzAnlagenGraph& graph, std::vector<EdgeB*>& list, bool supplyList);
  void collectJunctionNodes(CHzAnlagenGraph& graph, std::vector<Node*>& supplyJunctions,
                            std::vector<Node*>& returnJunctions) const;
};

class CHzAnlagenGraph {
 public:
  explicit CHzAnlagenGraph(vxNetAnlage* installation = nullptr) : m_anlage(installation) {}
  ~CHzAnlagenGraph();
  CHzAnlagenGraph(const CHzAnlagenGraph&) = delete;
  CHzAnlagenGraph& operator=(const CHzAnlagenGraph&) = delete;

  vxNetAnlage* getAnlage() const { return m_anlage; }
  void setAnlage(vxNetAnlage* installation) { m_anlage = installation; }
  // Releases the spare capacity of the edge and node arrays; contents and order stay.
  void compactArrays();
  void clear();

  // The steps of the installation's build, each run only after the one before returned true.
  bool build();
  bool markBranchLines();
  bool checkTopology();
  bool buildSections();
  void buildEdgeSections(EdgeB& edge, bool supplyList);
  // One installation flow path per graph flow path, appended to the installation's list.
  void createFliesswege();
  // Hands the sections of every edge over to the installation's section list.
  void collectTeilstrecken();
  void setSectionKinds();

  // Component lookups; null (0 for the index) when the graph has none.
  vxNetBauteil* getBauteil(uint32_t index) const;
  Node* findNode(const vxNetBauteil* component) const;
  uint32_t lookupIndex(const vxNetBauteil* component) const;
  bool hasIndex(const vxNetBauteil* component) const;
  bool isNode(const vxNetBauteil* component) const;
  bool isSource(const vxNetBauteil* component) const;
  bool isConsumer(const vxNetBauteil* component) const;
  bool isNodeAt(uint32_t index) const { return isNode(getBauteil(index)); }
  bool isSourceAt(uint32_t index) const { return isSource(getBauteil(index)); }
  bool isConsumerAt(uint32_t index) const { return isConsumer(getBauteil(index)); }
  void setAllDistances(int32_t value);
  bool collectEdgesOfKind(int kind, std::vector<EdgeB*>& list) const;

  // Null out of range.
  Node* getNode(int32_t index) const;
  EdgeB* getEdge(int32_t index) const;
  const std::vector<Node*>& getNodes() const { return m_nodes; }
  const std::vector<EdgeB*>& getEdges() const { return m_edges; }
  const std::vector<FlowPath*>& getFlowPaths() const { return m_paths; }
  const std::vector<FlowPath*>& getGeneratorFlowPaths() const { return m_generatorPaths; }
  int32_t indexOfEdge(const EdgeB* edge) const;

  // The steps of checkTopology.
  bool labelDistances(Node* source);
  bool labelFrom(int side, Node* node, EdgeB* reachedFrom);
  bool traceToSource(int side, EdgeB* start, std::vector<EdgeB*>& list);
  bool traceFromSourceNode(int side, Node* source, std::vector<EdgeB*>& list);
  bool buildConsumerFlowPaths(Node* mainSource);
  void sortFlowPaths(std::vector<FlowPath*>& paths);
  bool buildGeneratorFlowPaths(const std::vector<Node*>& sources);
  bool checkMultipleGenerators();
  bool buildBypassFlowPaths();

  // The name of the graph's named log ("%d" of the installation number); its file is opened by
  // openLog in the folder (with a trailing separator) while the capture log is on.
  CString getLogName() const;
  bool openLog(const CString& folder);
  void closeLog();
  bool isLogging() const;

  // Adds an error (kind 0, no position) to the network's report list.
  void report(ReportLevel level, const CString& title, const CString& text, vxNetBauteil* at, bool merge = false) const;

 private:
  bool buildEdgesFromNode(Node& node);
  bool walkToNode(vxNetBauteil* previous, vxNetBauteil* current, std::vector<vxNetBauteil*>& list);
  bool typeEdges();
  void linkNodesAndEdges();
  bool isPeelable(const EdgeB& edge) const;
  void moveConsumerEdgeValves(EdgeB& edge);
  template <class... Args>
  void log(const wchar_t* format, Args... args) const;

  vxNetAnlage* m_anlage;
  std::vector<EdgeB*> m_edges;
  std::vector<Node*> m_nodes;
  std::vector<FlowPath*> m_paths;
  std::vector<FlowPath*> m_generatorPaths;
  std::unordered_map<const vxNetBauteil*, uint32_t> m_indices;
  std::vector<int32_t> m_nodeOfComponent;  // node index per component index, -1 for none
  vxNetTeilstreckeArray m_ownSections;     // cut and not yet handed over
};
