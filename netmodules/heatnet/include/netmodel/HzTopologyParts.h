// The parts of an installation's topology that the network model owns: the graph, the hydraulic
// circuit nodes, the hydraulically independent sections and their balancing pairs. Their
// content comes with the installation topology; here they are held and owned.
#pragma once

#include <memory>
#include <vector>

#include "netmodel/CHzAnlagenGraph.h"
#include "netmodel/vxNetFliessweg.h"

class vxNetAnlage;

// A hydraulic-circuit node with its sections (not owned).
class HzBypass {
 public:
  vxNetTeilstreckeArray& getTeilstrecken() { return m_sections; }

 private:
  vxNetTeilstreckeArray m_sections;
};

// A balancing pair of an independent section.
class HzAbgleich {};

// A hydraulically independent part of an installation: its flow paths (owned) and sections (not
// owned).
class vxHzIndependSection {
 public:
  vxHzIndependSection() = default;
  vxHzIndependSection(const vxHzIndependSection&) = delete;
  vxHzIndependSection& operator=(const vxHzIndependSection&) = delete;
  ~vxHzIndependSection();

  // Takes ownership.
  void addFliessweg(vxNetFliessweg* path) { m_paths.Add(path); }
  const vxNetFliesswegArray& getFliesswege() const { return m_paths; }
  vxNetTeilstreckeArray& getTeilstrecken() { return m_sections; }
  const vxNetTeilstreckeArray& getTeilstrecken() const { return m_sections; }
  int32_t getConsumerPathCount() const;

 private:
  vxNetFliesswegArray m_paths;
  vxNetTeilstreckeArray m_sections;
};
