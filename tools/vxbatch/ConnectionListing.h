// The connection search in the network listing: per pipe and component, the
// components linked at each of its connection points.
#pragma once

#include <vector>

#include <afx/collections.h>
#include <afx/string.h>
#include <netcommon/vxBaseGeometry.h>

namespace vxbatch {

// One element of the network as the search sees it: a pipe with its two
// ends, a component with its connection points.
struct SearchElement {
  CString handle;
  bool consumer = false;
  std::vector<vxBasePoint3d> points;
};

// Runs the connection search (radius the drawing unit, factor the search
// radius setting) and appends the section "Verbindungen": per element in
// order, each connection point with the handle of its partner, "-" when
// it stayed open; then the number of links and of open points.
void AppendConnectionListing(const std::vector<SearchElement>& elements, double radius, double factor,
                             CStringArray& lines);

}  // namespace vxbatch
