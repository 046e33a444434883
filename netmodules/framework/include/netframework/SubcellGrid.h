// The spatial connection search: links the free connection points of network
// components that lie within the search distance of each other, cell by cell
// of a grid over the drawing, the cells as parallel jobs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <afx/thread.h>
#include <corebase/WaitMessage.h>

#include "netcommon/vxBaseGeometry.h"

// The components as the search sees them: per component its connection
// points, whether it is a consumer, the partner of each connection and the
// mark that all its connections are linked. Components are added in list
// order, each followed by its connections.
class CConnectionNet {
 public:
  static constexpr int32_t kFree = -1;
  static constexpr int32_t kLinkedBefore = -2;  // partner set before the search

  void reserve(size_t components, size_t connections);
  // Appends a component; returns its index.
  int addComponent(bool consumer);
  // Appends a connection to the last component; a linked one is never linked again.
  void addConnection(const vxBasePoint3d& point, bool linked = false);

  int getComponentCount() const { return static_cast<int>(m_consumer.size()); }
  int getConnectionCount(int component) const { return m_first[component + 1] - m_first[component]; }
  const vxBasePoint3d& getPoint(int component, int connection) const {
    return m_points[m_first[component] + connection];
  }
  // The partner component's index, kFree or kLinkedBefore.
  int getPartner(int component, int connection) const { return m_partner[m_first[component] + connection]; }
  bool isConsumer(int component) const { return m_consumer[component] != 0; }
  // True when every connection of the component has a partner.
  bool isComplete(int component) const { return m_complete[component] != 0; }
  int getTotalConnectionCount() const { return static_cast<int>(m_points.size()); }

 private:
  friend class CSubcellGrid;
  std::vector<int32_t> m_first{0};  // connections of component c: [m_first[c], m_first[c + 1])
  std::vector<vxBasePoint3d> m_points;
  std::vector<int32_t> m_partner;
  std::vector<int32_t> m_owner;  // component of each connection
  std::vector<uint8_t> m_consumer;
  std::vector<uint8_t> m_complete;  // bytes: jobs write disjoint components at once
};

// One cell of the grid: its box and the components whose connection-point
// boxes lie strictly inside it, in the order they were put in.
class CSubcell {
 public:
  vxBaseExtents box;
  std::vector<int32_t> components;
};

// The search grid of one connection search.
//
// Within a cell, a coincidence run (tolerance 1e-10) and then a distance run
// link the connections: each component A in cell order that still has a free
// connection takes, for each free connection j in turn, the first free
// connection k of the first other component B (cell order, then connection
// order) whose point lies below the tolerance from j's, unless A and B are
// both consumers. Candidates come from a spatial hash of the free points, so
// a cell costs about its number of points. Components whose boxes cross a
// cell border stay outside every cell; then one more cell with all
// components, in list order, runs last on the calling thread.
class CSubcellGrid {
 public:
  static constexpr double kCoincidence = 1e-10;
  static constexpr double kCellSide = 30000.0;  // in drawing units × radius
  static constexpr double kMargin = 1000.0;     // widening of the box, × radius
  static constexpr int kMaxCells = 4096;        // cap for boxes of huge extents
  static constexpr unsigned kProgressMessage = WM_VX_WAITPROZENT;

  CSubcellGrid();
  ~CSubcellGrid();
  CSubcellGrid(const CSubcellGrid&) = delete;
  CSubcellGrid& operator=(const CSubcellGrid&) = delete;

  // Links the connections of the net; false without components or without
  // any connection. With parallel allowed and two or more cells, the cells
  // are processed by parallel jobs.
  bool findConnections(bool parallel, CConnectionNet& net, double radius, double factor);

  const vxBaseExtents& getExtents() const { return m_extents; }
  double getDistance() const { return m_distance; }
  // Cells that received components in the last search.
  int getCellCount() const { return static_cast<int>(m_cells.size()); }
  const CSubcell& getCell(int i) const { return *m_cells[i]; }
  // Jobs of the last search; 0 when it ran on the calling thread.
  int getJobCount() const { return m_jobs; }
  // Whether the last search ran the pass over all components.
  bool hadFinalPass() const { return m_finalPass; }

  // The processor count the job count is derived from; 0 asks corebase.
  void setProcessorNumber(int processors) { m_processors = processors; }
  // The wait message that shows the progress; jobs post to its window.
  void setWaitMessage(CWaitMessage* wait) { m_wait = wait; }

  // Jobs for a processor count and a cell count: the processors, two when
  // fewer than three, never more than the cells.
  static int JobCount(int processors, int cells);

 private:
  struct Scratch;
  void reset();
  void buildCells(const CConnectionNet& net, const std::vector<vxBaseExtents>& boxes);
  bool distribute(const std::vector<vxBaseExtents>& boxes);
  void connectCell(const CSubcell& cell, Scratch& scratch);
  void linkRun(const CSubcell& cell, double tolerance, Scratch& scratch);
  int claimNextCell(bool post);
  static UINT Job(LPVOID param);

  double m_radius = 1.0;
  double m_distance = 1.0;
  int m_cursor = 0;
  int m_axisCells[3] = {1, 1, 1};  // cells per axis before empty ones go
  vxBaseExtents m_extents;
  std::vector<std::unique_ptr<CSubcell>> m_cells;
  CCriticalSection m_lock;
  CConnectionNet* m_net = nullptr;
  CWaitMessage* m_wait = nullptr;
  int m_processors = 0;
  int m_jobs = 0;
  bool m_finalPass = false;
};
