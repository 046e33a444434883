// The connection search in the network listing: per pipe and component, the
// components linked at each of its connection points.
#pragma once

#include <vector>

#include <afx/string.h>
#include <netcommon/vxBaseGeometry.h>

#include "LineFile.h"

namespace vxbatch {

// One element of the network as the search sees it: a pipe with its two
// ends, a component with its connection points.
struct SearchElement {
  CString handle;
  bool consumer = false;
  std::vector<vxBasePoint3d> points;
};

// Runs the connection search (radius the drawing unit, factor the search
// radius setting) on the calling thread alone and adds the section
// "Verbindungen" to `lines`: per element in order, each connection point
// with the handle of its partner, "-" when it stayed open; then the number
// of links and of open points. Of the elements alone: nothing else is read.
void AppendConnectionListing(const std::vector<SearchElement>& elements, double radius, double factor, LineSink& lines);

}  // namespace vxbatch
